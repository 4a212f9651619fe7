// AreaBobbingShuttle: the kind-23 area record. One model of the area shuttles between the two
// points of its creation record: each run starts at one, faces the other and travels 10 units an
// update toward it, bobbing on a sine of random amplitude and period while its mesh group cycles
// through four; within 100 units of the far point it arms its next state, and the next start
// turns it back.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 BOBBING_SHUTTLE_FROM = 56;       // byte b: the run goes from point b to point 1 - b
constexpr u32 BOBBING_SHUTTLE_HALF_PERIOD = 57; // byte updates, 48 to 79
constexpr u32 BOBBING_SHUTTLE_STEP = 58;       // byte mesh-group step 0 to 3
constexpr u32 BOBBING_SHUTTLE_YAW = 60;        // u16, 65,536 a turn
constexpr u32 BOBBING_SHUTTLE_PHASE = 62;      // u16 bob phase
constexpr u32 BOBBING_SHUTTLE_AMPLITUDE = 64;  // f32
constexpr u32 BOBBING_SHUTTLE_BASE = 80;       // 4 x f32, the run's unbobbed position
constexpr u32 BOBBING_SHUTTLE_POSITION = 96;   // 4 x f32 drawn

// State-handler constants (game data).
constexpr u32 BOBBING_SHUTTLE_LAYER = 5;

// Its creation record (game data).
constexpr u32 BOBBING_SHUTTLE_FIRST_GROUP = 0;  // s16 of the four cycled
constexpr u32 BOBBING_SHUTTLE_POINTS = 16;      // two 16-byte points
