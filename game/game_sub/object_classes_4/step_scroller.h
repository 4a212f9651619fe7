// AreaStepScroller: the kind-44 area record. It draws part 10 of the area's model at a world
// point turned to a random heading, its texture sliding down the part; every 51 frames the
// slide restarts and the part jumps 330 units ahead. Leaving a fixed rectangle of the world
// switches its state.
#pragma once

#include "host/core/types.h"

constexpr u32 STEP_SCROLLER_VTABLE = 0x089BE610;
constexpr u32 STEP_SCROLLER_HEADING = 52;   // u16, 65,536 units per turn (no creation record)
constexpr u32 STEP_SCROLLER_SLIDE = 56;     // f32 texture v offset, 0 to just below 0.5
constexpr u32 STEP_SCROLLER_POSITION = 64;  // 3 x f32

// State-handler constants (game data).
constexpr u32 STEP_SCROLLER_RUNNING_STATE = 0x09CF9188;  // compared by the queueing
constexpr u32 STEP_SCROLLER_RUN_STATE = 0x09CF9198;      // installed by the start state
constexpr u32 STEP_SCROLLER_OUTSIDE_STATE = 0x09CF91A8;  // installed outside the rectangle
constexpr u32 STEP_SCROLLER_START_STATE = 0x09CF91B8;    // installed by the initialiser
constexpr u32 STEP_SCROLLER_LAYER = 7;
constexpr u32 STEP_SCROLLER_PART = 10;
