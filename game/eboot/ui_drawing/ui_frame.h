// The saves and restores of a run of consecutive guest registers (s0 to s7, say) at consecutive
// words of the guest frame, as the UI routines' prologues and epilogues lay them out.
#pragma once

#include "game/kit/prelude.h"

inline void ui_save_range(int first, int last, u32 at) {
  for (int r = first; r <= last; ++r) kit::save(r, at + 4 * static_cast<u32>(r - first));
}
inline void ui_restore_range(int first, int last, u32 at) {
  for (int r = first; r <= last; ++r) kit::restore(r, at + 4 * static_cast<u32>(r - first));
}
