// GameActor fields of the turning, target, latch and placement routines (the rest of the record
// is in game/game_task/actor_core). Byte offsets in guest memory.
#pragma once

#include "game/game_task/actor_core/actor_target.h"

constexpr u32 GAME_ACTOR_PITCH = 496;             // u32, low 16 bits an angle
constexpr u32 GAME_ACTOR_ROLL = 504;              // u32
constexpr u32 GAME_ACTOR_FINAL_MARKS = 696;       // u8; bit 0x01 set by the final state
constexpr u32 GAME_ACTOR_VARIANT_768 = 768;       // u8
constexpr u32 GAME_ACTOR_SIZE_VARIANT = 1198;     // s16
constexpr u32 GAME_ACTOR_STEP_FLAGS = 1211;       // u8; bit 0x80 set with the request bit
constexpr u32 GAME_ACTOR_HOLD_MARK_A = 1315;      // u8
constexpr u32 GAME_ACTOR_HOLD_MARK_B = 1325;      // u8
constexpr u32 GAME_ACTOR_DRAIN_B_EMPTY = 1323;    // u8 latch
constexpr u32 GAME_ACTOR_DRAIN_A_EMPTY = 1324;    // u8 latch
constexpr u32 GAME_ACTOR_LOW_HEALTH = 1350;       // u8 latch
constexpr u32 GAME_ACTOR_PLAYER_LINKED = 1351;    // u8
constexpr u32 GAME_ACTOR_DRAIN_A_NOTICE = 1352;   // u8
constexpr u32 GAME_ACTOR_DRAIN_B_NOTICE = 1353;   // u8
constexpr u32 GAME_ACTOR_DAMAGE_POINTS = 1390;    // s16
constexpr u32 GAME_ACTOR_DAMAGE_CAP = 1392;       // s16
constexpr u32 GAME_ACTOR_PART_SCALING = 1394;     // u16 bit i: part i rescaled
constexpr u32 GAME_ACTOR_REQUEST_DELAY = 1398;    // s8
constexpr u32 GAME_ACTOR_PARTS = 1404;            // 8-byte part records x 9
constexpr u32 GAME_ACTOR_PART_SIZE = 8;
constexpr u32 GAME_ACTOR_PART_COUNT = 9;
constexpr u32 PART_IN_USE = 0;                    // u8
constexpr u32 PART_VALUE = 4;                     // s16
constexpr u32 PART_LEVEL = 6;                     // u8
constexpr u32 GAME_ACTOR_CONDITIONS_APPLIED = 1908;   // u16
constexpr u32 GAME_ACTOR_CONDITIONS_REQUESTED = 1910; // u16
constexpr u32 GAME_ACTOR_FINAL_STATE = 0x4000;    // in GAME_ACTOR_MOTION_FLAGS
constexpr u32 GAME_ACTOR_DAMAGE_FULL = 0x400;     // in GAME_ACTOR_MOTION_FLAGS
constexpr u32 PLAYER_LINK = 4408;
constexpr u32 PLAY_STATE_PTR = 0x08A62C7C;        // PlayState
constexpr u32 PLAY_STATE_FLAGS = 40;              // u32
constexpr u32 PLAY_STATE_SCALE_ROW = 278;         // s8                 // u16 of a player

// ActorKindGroup: 8-byte records by ActorKindParams +338.
constexpr u32 ACTOR_KIND_GROUPS = 0x09BCCA88;
constexpr u32 ACTOR_KIND_GROUP_SIZE = 8;
constexpr u32 ACTOR_KIND_PARAMS_GROUP = 338;      // s8
constexpr u32 KIND_GROUP_LOW_HEALTH_CODE = 0;     // u8
constexpr u32 KIND_GROUP_DRAIN_A_LATCH = 1;       // u8
constexpr u32 KIND_GROUP_DRAIN_B_LATCH = 2;       // u8
constexpr u32 KIND_GROUP_BYTE_3 = 3;              // u8
constexpr u32 KIND_GROUP_LINK_CODE = 4;           // u8

// ActorKindParams fields of these routines.
constexpr u32 ACTOR_KIND_PARAMS_LINK_FLAGS = 92;   // u8; bit 0x02 the player link
constexpr u32 ACTOR_KIND_PARAMS_AREA_LIST = 424;   // u32 s16 areas ended by -1
constexpr u32 ACTOR_KIND_PARAMS_DAMAGE = 428;      // u32 damage factor record
constexpr u32 ACTOR_KIND_PARAMS_PART_BASES = 436;  // u32 nine s16
constexpr u32 ACTOR_KIND_PARAMS_TURN = 440;        // u32 ActorTurnParams
constexpr u32 ACTOR_KIND_PARAMS_SCALE_TABLE = 335; // s8

// Drain rate tables: 24-byte rows; +12 the rate in status 0, +16 otherwise.
constexpr u32 DRAIN_A_RATE_TABLE = 0x09BC7E90;
constexpr u32 DRAIN_B_RATE_TABLE = 0x09BC7F20;
constexpr u32 DRAIN_RATE_ROW = 24;
