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

// Fields of the status, the rank-scaled kind values and the damage gauges.
constexpr u32 GAME_ACTOR_SCALE = 544;            // 3 x f32 (GAME_ACTOR_SIZE of game_actor.h)
constexpr u32 GAME_ACTOR_BASE_SCALE = 624;       // f32
constexpr u32 GAME_ACTOR_STEP_TIMER = 1044;      // i32
constexpr u32 GAME_ACTOR_HELD_PLAYERS = 1210;    // u8 mask of player slots
constexpr u32 GAME_ACTOR_RANK_ROW = 1212;        // i8
constexpr u32 GAME_ACTOR_STATUS_TIMER = 1214;    // i16 frames
constexpr u32 GAME_ACTOR_GAUGE_MODEL = 1218;     // u8 damage gauge model
constexpr u32 GAME_ACTOR_CONTACT_BITS = 1283;    // u8 mask of player slots
constexpr u32 GAME_ACTOR_ZONE_BITS = 1299;       // u8 mask of player slots
constexpr u32 GAME_ACTOR_CONTACT_TIMES = 1300;   // i16 x 4 player slots
constexpr u32 GAME_ACTOR_DAMAGE_GAUGES = 1404;   // ActorDamageGauge x 9

// ActorDamageGauge: 8-byte slots of a GameActor.
constexpr u32 ACTOR_DAMAGE_GAUGE_SIZE = 8;
constexpr u32 ACTOR_DAMAGE_GAUGE_COUNT = 9;
constexpr u32 ACTOR_DAMAGE_GAUGE_ACTIVE = 0;   // u8 0 or 1
constexpr u32 ACTOR_DAMAGE_GAUGE_INDEX = 1;    // u8
constexpr u32 ACTOR_DAMAGE_GAUGE_BYTE_2 = 2;   // u8
constexpr u32 ACTOR_DAMAGE_GAUGE_BYTE_3 = 3;   // u8
constexpr u32 ACTOR_DAMAGE_GAUGE_VALUE = 4;    // i16
constexpr u32 ACTOR_DAMAGE_GAUGE_BREAKS = 6;   // u8

// ActorKindParams fields of the kind values and step timers.
constexpr u32 ACTOR_KIND_PARAMS_VALUES = 256;        // i16 array
constexpr u32 ACTOR_KIND_PARAMS_STEP_TIMER_A = 278;  // i16
constexpr u32 ACTOR_KIND_PARAMS_STEP_TIMER_C = 298;  // i16
constexpr u32 ACTOR_KIND_PARAMS_STEP_TIMER_E = 308;  // i16
constexpr u32 ACTOR_KIND_PARAMS_FACTOR_CLASS = 335;  // i8
constexpr u32 ACTOR_KIND_PARAMS_GAUGE_LIST = 436;    // u32 address of ten i16

// Player objects as the actor core reads them.
constexpr u32 PLAYER_MANAGER_PTR = 0x09A4F0C4;
constexpr u32 PLAYER_FLAGS = 4;        // u32; bit 0x1 present
constexpr u32 PLAYER_HELD_FLAGS = 4380;  // u32; bit 0x1 held by an actor
constexpr u32 OBJECT_AREA = 666;       // u16 area id of players and actors alike
