// AreaDartingWanderer: the kind-35 area record. One part of the area's model roams a box: from a
// random start point and heading it darts forward (speed up, hold, brake, cruise), turns and
// rises or sinks in timed spells, drawn turned to its heading at twice its size; outside the box
// it arms its next state.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 DARTING_WANDERER_SPEED_PHASE = 56;  // byte 0 cruise, 1 speed up, 2 hold, 3 brake
constexpr u32 DARTING_WANDERER_TURN_MODE = 57;    // byte, the block the jump table picks
constexpr u32 DARTING_WANDERER_CLIMB_MODE = 58;   // byte 0 choose, 1 level, 2 rise, 3 sink
constexpr u32 DARTING_WANDERER_TURN_TIMER = 60;   // u16
constexpr u32 DARTING_WANDERER_HEADING = 62;      // u16, 65,536 a turn
constexpr u32 DARTING_WANDERER_SPEED_TIMER = 64;  // s16
constexpr u32 DARTING_WANDERER_CLIMB_TIMER = 66;  // s16
constexpr u32 DARTING_WANDERER_POSITION = 80;     // 4 x f32
constexpr u32 DARTING_WANDERER_VELOCITY = 96;     // 4 x f32 in its own frame: sideways, up, forward

// Game data: the turn modes' blocks, and the state-handler constants.
constexpr u32 DARTING_WANDERER_TURN_MODES = 6;
constexpr u32 DARTING_WANDERER_LAYER = 5;

// Its creation record (game data).
constexpr u32 DARTING_WANDERER_PART = 0;      // u8
constexpr u32 DARTING_WANDERER_BOX_MIN = 16;  // 3 x f32
constexpr u32 DARTING_WANDERER_BOX_MAX = 32;  // 3 x f32
constexpr u32 DARTING_WANDERER_EXTENT = 48;   // 3 x f32 of the spawn from the minimum
