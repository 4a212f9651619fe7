// Actor sync messages of network play: the ActorSyncMessage that the peers exchange (category 8,
// types 1 to 5, at most 64 bytes, little-endian), the actor's two ActorStateRecords that hold a
// type-1 image of it, and the GameActor fields they carry (the rest of the record is in
// game_actor.h, actor_vitals.h, actor_action.h, actor_target.h and player_zone.h). Byte offsets.
#pragma once

#include "game/game_task/actor_core/player_zone.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/actor_kind_params.h"

// ActorSyncMessage: the network layer's 4-byte header, then the payload.
constexpr u32 SYNC_MESSAGE_SIZE = 64;
constexpr u32 SYNC_CATEGORY = 8;           // header byte 3 of every actor sync message
constexpr u32 SYNC_TYPE_COUNT = 6;         // types 1 to 5; 0 is never sent
constexpr u32 SYNC_ACTOR_SLOT = 4;         // u8 low byte of the actor's task slot
constexpr u32 SYNC_SLOT_CODE = 5;          // u8
constexpr u32 SYNC_SLOT_VALUE_6 = 6;       // u16
constexpr u32 SYNC_SLOT_VALUE_8 = 8;       // u16
constexpr u32 SYNC_HIT_POINTS = 10;        // i16
constexpr u32 SYNC_POSITION = 12;          // 3 x f32
constexpr u32 SYNC_ANGLES = 24;            // 3 x u16
constexpr u32 SYNC_FLAGS = 32;             // u8 sync flag byte (type 4: the +1908 bits)
constexpr u32 SYNC_GAUGES = 34;            // 18 bytes of packed part gauges
constexpr u32 SYNC_GAUGES_SIZE = 18;

// ActorStateRecord: two 64-byte records; the other bytes sit at their type-1 message offsets.
constexpr u32 STATE_RECORD_SIZE = 64;
constexpr u32 STATE_RECORD_COUNT = 2;
constexpr u32 STATE_RECORD_COUNTDOWN = 0;  // i16, 0 free
constexpr u32 STATE_RECORD_ORIGIN = 2;     // u8, only 0 is replayed
constexpr u32 STATE_RECORD_ACTION_SET = 54;     // u8
constexpr u32 STATE_RECORD_ACTION_NUMBER = 55;  // u8
constexpr u32 STATE_RECORD_STEP_TIMER = 56;     // i16
constexpr u32 STATE_RECORD_SEED = 58;           // u16
constexpr u32 STATE_RECORD_AREA = 62;           // u8, low nibble the area list index

// GameActor fields of the sync.

constexpr u32 TASK_HANDOVER_PENDING = 4728;        // u8 of the TaskWorld (TASK_ACTOR_SLOTS_PTR)
