// The records beside the GameActor that the actor core reads: the per-kind parameters and the
// motion table entries. The GameActor's own fields are in its record table (game/records/eboot.tsv,
// generated game_records/eboot/game_actor.h), included here for the actor core's users.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"

// ActorKindParams: 464-byte records per actor kind in the task overlay's data.
constexpr u32 ACTOR_KIND_COUNT = 90;
constexpr u32 ACTOR_KIND_RESERVED_SLOTS = 0x4;

// MotionRecord: 8 bytes per entry of an actor's motion table.
constexpr u32 MOTION_RECORD_SIZE = 8;
constexpr u32 MOTION_RECORD_NUMBER = 0;      // u8
constexpr u32 MOTION_RECORD_LAYER = 1;       // s8; 0..2 one layer, else every layer
constexpr u32 MOTION_RECORD_HOLD = 2;        // u8 hold entry, 0 none
constexpr u32 MOTION_RECORD_REDIRECT = 3;    // u8 record of the default table, 0 none
constexpr u32 MOTION_RECORD_START = 4;       // s16
constexpr u32 MOTION_RECORD_BLEND = 6;       // s8
constexpr u32 MOTION_RECORD_NEXT_BLEND = 7;  // s8
