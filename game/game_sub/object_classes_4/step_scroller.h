// AreaStepScroller: the kind-44 area record. It draws part 10 of the area's model at a world
// point turned to a random heading, its texture sliding down the part; every 51 frames the
// slide restarts and the part jumps 330 units ahead. Leaving a fixed rectangle of the world
// switches its state.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 STEP_SCROLLER_HEADING = 52;   // u16, 65,536 units per turn (no creation record)
constexpr u32 STEP_SCROLLER_SLIDE = 56;     // f32 texture v offset, 0 to just below 0.5
constexpr u32 STEP_SCROLLER_POSITION = 64;  // 3 x f32

// State-handler constants (game data).
constexpr u32 STEP_SCROLLER_LAYER = 7;
constexpr u32 STEP_SCROLLER_PART = 10;
