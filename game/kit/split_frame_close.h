// The close of a frame whose restores are split by an entry of the routine: ra is reloaded at one
// entry and the other registers are restored (and sp raised) at a later one, which other code
// jumps to with ra already set; where the release is an entry of its own, it comes third. Every
// part reads the layout the body opened with KIT_FRAME_OPEN, so a slot here cannot disagree with
// its save.
#pragma once

#include "game/kit/kit_core.h"

namespace kit {

consteval bool frame_saves_ra(const kit::frame_layout& l) {
  for (u32 i = 0; i < l.count; ++i) {
    if (l.slots[i].reg == R_RA) return true;
  }
  return false;
}

// ra from its slot of L.
template <kit::frame_layout L>
[[gnu::always_inline]] inline void frame_reload_ra() {
  static_assert(frame_saves_ra(L), "frame_reload_ra: the layout keeps no ra");
  for (u32 i = 0; i < L.count; ++i) {
    if (L.slots[i].reg == R_RA) restore_slot(L.slots[i]);
  }
}

// Every register of L but ra from its slot.
template <kit::frame_layout L>
[[gnu::always_inline]] inline void frame_restore_after_ra() {
  for (u32 i = 0; i < L.count; ++i) {
    if (L.slots[i].reg != R_RA) restore_slot(L.slots[i]);
  }
}

// The frame of L released, where the release is an entry of its own after the restores.
template <kit::frame_layout L>
[[gnu::always_inline]] inline void frame_release() {
  frame_close(L.size);
}

// Every register of L but ra from its slot, then the frame released.
template <kit::frame_layout L>
[[gnu::always_inline]] inline void frame_close_after_ra() {
  frame_restore_after_ra<L>();
  frame_release<L>();
}

}  // namespace kit
