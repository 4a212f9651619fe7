// ResidentActorP: a resident actor class of the task overlay (a GameActor of 2,064 bytes) that
// several actor kinds share, kind 8 with extra behaviour. Its own fields and the overlay's tables
// its code reads. Only with the CPU token, like all game code.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/resident_actor_p.h"

// A GameActor byte its materials read as the part state (below 2, or 2 and above).
constexpr u32 RESIDENT_P_PART_STATE = GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS;

// Tables of the task overlay's data.
constexpr u32 RESIDENT_P_CHANGE_COUNT = 8;
constexpr u32 RESIDENT_P_MAJOR3_CASE_COUNT = 10;
