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
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/game_task/actor_state_record.h"
#include "game_records/game_task/actor_sync_message.h"

// ActorSyncMessage: the network layer's 4-byte header, then the payload.
constexpr u32 SYNC_CATEGORY = 8;           // header byte 3 of every actor sync message
constexpr u32 SYNC_TYPE_COUNT = 6;         // types 1 to 5; 0 is never sent
constexpr u32 SYNC_GAUGES_SIZE = 18;      // bytes of packed part gauges

// GameActor fields of the sync.

