// The network slots' step numbers (DlNetSlot STEP) and the substeps of the two transfer steps
// (DlNetSlot SUBSTEP), shared by the step routines and their tests.
#pragma once

#include "game/kit/prelude.h"

namespace game::download_task {

inline constexpr u32 STEP_SEND = 4;
inline constexpr u32 STEP_RECEIVE = 5;
inline constexpr u32 STEP_CLEANUP = 9;
inline constexpr u32 STEP_FAIL = 11;
inline constexpr u32 STEP_FAIL_DONE = 12;

inline constexpr u32 SUBSTEP_START = 0;
inline constexpr u32 SUBSTEP_WAIT = 1;
inline constexpr u32 SUBSTEP_ENDED = 2;
inline constexpr u32 SUBSTEP_ABORTED = 10;
inline constexpr u32 SUBSTEP_TIMED_OUT = 11;

}  // namespace game::download_task
