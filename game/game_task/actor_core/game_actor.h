// The records beside the GameActor that the actor core reads: the per-kind parameters and the
// motion table entries (MotionRecord). Their fields and the GameActor's own are in the record
// tables (generated game_records/eboot/game_actor.h and the others), included here for the actor
// core's users.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/game_task/motion_record.h"

// ActorKindParams: 464-byte records per actor kind in the task overlay's data.
constexpr u32 ACTOR_KIND_COUNT = 90;
constexpr u32 ACTOR_KIND_RESERVED_SLOTS = 0x4;
