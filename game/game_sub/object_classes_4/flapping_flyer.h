// AreaFlappingFlyer: the kind-26 area record. Two mirrored mesh groups of the area's model fly as
// one through a box: rolled the same angle in opposite senses, the roll swinging from side to
// side in short strokes that lift the flyer when they turn it down, sinking more the larger the
// roll, with a wandering speed and drift and bouts of turning; it arms its next state when it
// leaves the box.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 FLAPPING_FLYER_DRIFT = 56;         // f32 sideways an update
constexpr u32 FLAPPING_FLYER_SPEED = 60;         // f32 forward an update
constexpr u32 FLAPPING_FLYER_POSITION = 64;      // 4 x f32
constexpr u32 FLAPPING_FLYER_STROKE_LEFT = 80;   // u16 updates of the stroke
constexpr u32 FLAPPING_FLYER_BOUT_LEFT = 82;     // u16 updates of the turn bout
constexpr u32 FLAPPING_FLYER_YAW = 84;           // u16, 65,536 a turn
constexpr u32 FLAPPING_FLYER_ROLL = 86;          // s16
constexpr u32 FLAPPING_FLYER_ROLL_TARGET = 88;   // u16 at the stroke's end
constexpr u32 FLAPPING_FLYER_STROKE_PHASE = 90;  // byte: 0 choose, 1 stroking, 2 done
constexpr u32 FLAPPING_FLYER_TURN_MODE = 91;     // byte: 0 choose, 1 straight, 2 lower yaw, 3 higher

// Game data: the two groups' even scale, and the state-handler constants.
constexpr u32 FLAPPING_FLYER_LAYER = 5;

// Its creation record (game data).
constexpr u32 FLAPPING_FLYER_BOX_MIN = 0;      // 3 x f32
constexpr u32 FLAPPING_FLYER_BOX_MAX = 16;     // 3 x f32
constexpr u32 FLAPPING_FLYER_BASE = 32;        // 4 x f32
constexpr u32 FLAPPING_FLYER_SPREAD = 48;      // 3 x s32 widths of the random offset, 0 none
constexpr u32 FLAPPING_FLYER_FIRST_GROUP = 64; // s16; the second group is one higher
