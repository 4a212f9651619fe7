// ResidentActorY: the second resident actor class of the task overlay (a GameActor of at least
// 2,046 bytes), kept at or below a reference height by its placement mode. Its own fields and
// the overlay's tables its frame reads. Only with the CPU token, like all game code.
#pragma once

#include "host/core/types.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/resident_actor_y.h"

// Tables of the task overlay's data.
constexpr u32 RESY_REACTION_COUNT = 19;
constexpr u32 RESY_ACTION_COUNT = 8;
constexpr u32 RESY_PART_COUNT = 8;
