// GameActor fields of the vitals, status, counters and slot triple (the rest of the record is in
// game_actor.h). Byte offsets in guest memory.
#pragma once

#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/game_task/actor_damage_gauge.h"

// ActorKindParams fields of the counter reductions.

// ActorKindParams fields of the kind values and step timers.

// Player objects as the actor core reads them.
constexpr u32 PLAYER_FLAGS = 4;        // u32; bit 0x1 present
constexpr u32 PLAYER_HELD_FLAGS = 4380;  // u32; bit 0x1 held by an actor
constexpr u32 OBJECT_AREA = 666;       // u16 area id of players and actors alike
