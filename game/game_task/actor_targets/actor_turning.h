// GameActor fields of the turning, target, latch and placement routines (the rest of the record
// is in game/game_task/actor_core). Byte offsets in guest memory.
#pragma once

#include "game/game_task/actor_core/actor_target.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/actor_kind_params.h"

constexpr u32 PART_IN_USE = 0;                    // u8
constexpr u32 PART_VALUE = 4;                     // s16
constexpr u32 PART_LEVEL = 6;                     // u8
constexpr u32 PLAY_STATE_FLAGS = 40;              // u32
constexpr u32 PLAY_STATE_SCALE_ROW = 278;         // s8                 // u16 of a player

// ActorKindGroup: 8-byte records by ActorKindParams +338.
constexpr u32 ACTOR_KIND_GROUP_SIZE = 8;
constexpr u32 KIND_GROUP_LOW_HEALTH_CODE = 0;     // u8
constexpr u32 KIND_GROUP_DRAIN_A_LATCH = 1;       // u8
constexpr u32 KIND_GROUP_DRAIN_B_LATCH = 2;       // u8
constexpr u32 KIND_GROUP_BYTE_3 = 3;              // u8
constexpr u32 KIND_GROUP_LINK_CODE = 4;           // u8

// ActorKindParams fields of these routines.

// Drain rate tables: 24-byte rows; +12 the rate in status 0, +16 otherwise.
constexpr u32 DRAIN_RATE_ROW = 24;
