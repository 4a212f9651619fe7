// ResidentActorT: a resident actor class of the task overlay (a GameActor of 2,048 bytes) that
// takes part in its area's alert network. Its own fields and the overlay's tables its code reads.
// Only with the CPU token, like all game code.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/game_task/resident_actor_t.h"
#include "game_records/game_task/globals.h"

// The states of RESIDENT_ACTOR_T_ALERT_POINT_STATE.
constexpr u32 RESIDENT_T_POINT_NEVER = 0;       // never registered
constexpr u32 RESIDENT_T_POINT_REGISTERED = 1;  // in the roster's point table A for one frame
constexpr u32 RESIDENT_T_POINT_FINISHED = 2;

// Tables of the task overlay's data.
constexpr u32 RESIDENT_T_REACTION_COUNT = 19;
constexpr u32 RESIDENT_T_ACTION_COUNT = 8;
