// AreaSwivelMount: the kind-30 area record. A two-part fixture of the area's model at a point:
// the lower part turns about the vertical axis, the upper part (100 up, 75 forward) also tips.
// While a player in one of two motions past its 66th frame stands within 200 units, both follow
// the player's yaw and the upper part the player's lean, with a sound for each change; otherwise
// it rests.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 SWIVEL_MOUNT_OPTIONS = 40;     // u32, a copy of the creation record's option word
constexpr u32 SWIVEL_MOUNT_TURN_QUIET = 56;  // byte frames until a turning sound may play
constexpr u32 SWIVEL_MOUNT_TIP_QUIET = 57;   // byte frames until a tipping sound may play
constexpr u32 SWIVEL_MOUNT_PITCH = 58;       // s16 of the upper part
constexpr u32 SWIVEL_MOUNT_YAW = 60;         // u16 of both parts

constexpr u32 SWIVEL_MOUNT_UNPLACED_SOUNDS = 0x1;  // in the options: sounds without a position

// State-handler constants (game data).
constexpr u32 SWIVEL_MOUNT_LAYER = 5;

// Its creation record (game data).
constexpr u32 SWIVEL_MOUNT_OPTION_WORD = 0;  // u32
constexpr u32 SWIVEL_MOUNT_LOWER_PART = 4;   // u8; the upper part's byte is 2 further
constexpr u32 SWIVEL_MOUNT_TURN_SOUND = 8;   // u8
constexpr u32 SWIVEL_MOUNT_TIP_SOUND = 9;    // u8
constexpr u32 SWIVEL_MOUNT_REST_YAW = 10;    // u16
constexpr u32 SWIVEL_MOUNT_POINT = 16;       // 4 x f32

// The motions that let a player steer it, each allowed by its bit of the GameState's flags.
constexpr u32 SWIVEL_MOUNT_MOTION_A = 414, SWIVEL_MOUNT_MOTION_A_BIT = 0x200;
constexpr u32 SWIVEL_MOUNT_MOTION_B = 1414, SWIVEL_MOUNT_MOTION_B_BIT = 0x1;
