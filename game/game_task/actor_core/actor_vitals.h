// GameActor fields of the vitals, status, counters and slot triple (the rest of the record is in
// game_actor.h). Byte offsets in guest memory.
#pragma once

#include "game/game_task/actor_core/game_actor.h"

constexpr u32 GAME_ACTOR_COUNTDOWN_698 = 698;    // u16, stops at 0
constexpr u32 GAME_ACTOR_HIT_POINTS = 740;       // i16
constexpr u32 GAME_ACTOR_COUNTDOWN_862 = 862;    // u16, stops at 0
constexpr u32 GAME_ACTOR_REACTION_CLASS = 975;   // u8
constexpr u32 GAME_ACTOR_MARKER = 976;           // u8; 0 and 255 none
constexpr u32 GAME_ACTOR_MARKER_COUNTDOWN = 978;  // i16
constexpr u32 GAME_ACTOR_HIT_POINTS_MAX = 1054;  // i16
constexpr u32 GAME_ACTOR_GAUGE0_A = 1094;        // i16 halfwords of status gauge 0
constexpr u32 GAME_ACTOR_GAUGE0_B = 1096;
constexpr u32 GAME_ACTOR_GAUGE1_A = 1100;        // i16 halfwords of status gauge 1
constexpr u32 GAME_ACTOR_GAUGE1_B = 1102;
constexpr u32 GAME_ACTOR_COUNTDOWN_1128 = 1128;  // i16; any non-zero value counts down
// Three bounded counters; the limits are crossed (+1172 pairs with +1188, +1176 with +1184).
constexpr u32 GAME_ACTOR_COUNTER_A = 1172;       // i32
constexpr u32 GAME_ACTOR_COUNTER_B = 1176;       // i32
constexpr u32 GAME_ACTOR_COUNTER_C = 1180;       // i32
constexpr u32 GAME_ACTOR_COUNTER_B_LIMIT = 1184;
constexpr u32 GAME_ACTOR_COUNTER_A_LIMIT = 1188;
constexpr u32 GAME_ACTOR_COUNTER_C_LIMIT = 1192;
constexpr u32 GAME_ACTOR_STATUS = 1209;          // u8
// Slot triple A: +1286 the code, +1284 and +1288 its values.
constexpr u32 GAME_ACTOR_SLOT_VALUE_A1 = 1284;   // u16
constexpr u32 GAME_ACTOR_SLOT_CODE_A = 1286;     // u16
constexpr u32 GAME_ACTOR_SLOT_VALUE_A2 = 1288;   // u16
constexpr u32 GAME_ACTOR_LEVEL_REQUEST_64 = 1354;  // u8
constexpr u32 GAME_ACTOR_PLAYER_VALUES = 1364;   // i32 x 4 player slots
constexpr u32 GAME_ACTOR_TARGET_POINT = 1488;    // 3 x f32
constexpr u32 GAME_ACTOR_PLAYER_SCORES = 1672;   // i32 x 4 player slots
constexpr u32 GAME_ACTOR_SLOT_SOURCE = 1914;     // i16 value for the slot triple

// ActorKindParams fields of the counter reductions.
constexpr u32 ACTOR_KIND_PARAMS_REDUCTION_A = 333;  // i8 index into reduction table A
constexpr u32 ACTOR_KIND_PARAMS_REDUCTION_B = 334;  // i8 index into reduction table B

// Fields of the gauge, level and target queries.
constexpr u32 GAME_ACTOR_SIZE_PERCENT = 628;     // u16; 100 the base size
constexpr u32 GAME_ACTOR_MOTION_SUBSTATE = 640;  // u8
constexpr u32 GAME_ACTOR_LAST_HIT_TYPE = 970;    // u16
constexpr u32 GAME_ACTOR_ACTION_FLAGS = 1217;    // u8 eight level bits
constexpr u32 GAME_ACTOR_GAUGE_CODE = 1313;      // u8: 1 gauge 1, 2 gauge 0, 4 gauge 2, 5 gauge 3 in effect
constexpr u32 GAME_ACTOR_GAUGE_FULL = 1314;      // u8: 0x01 gauge 1, 0x02 gauge 0, 0x04 gauge 4, 0x08 gauge 2, 0x10 gauge 3
constexpr u32 GAME_ACTOR_TARGET_PLAYER = 1346;   // u8 player slot, 255 none
constexpr u32 GAME_ACTOR_PARTNER = 1476;         // u32 linked partner actor, 0 none
constexpr u32 GAME_ACTOR_PENDING_LEVEL = 1758;   // u8: 0 none, 1 or 2 (1 takes precedence)
constexpr u32 GAME_ACTOR_ACTIVE = 0x1;           // in GAME_ACTOR_FLAGS
