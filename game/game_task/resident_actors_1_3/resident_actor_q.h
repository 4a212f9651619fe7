// ResidentActorQ: the resident actor of the task overlay that keeps to its home point, idles
// through gestures and talks with the local player through prompts (a GameActor of 2,016 bytes).
// Its own fields, the GameActor fields only its code uses and the overlay's tables it reads.
// Only with the CPU token, like all game code.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/resident_actor_q.h"

// A GameActor byte this class gives its own meaning: 0, 1 or 2 choosing the rest action and
// motion. (The turn step turns toward GAME_ACTOR_HOME_YAW.)
constexpr u32 RESIDENT_Q_REST_VARIANT = GAME_ACTOR_HALF_1132;

// Tables of the task overlay's data.
constexpr u32 RESIDENT_Q_ACTION_COUNT = 8;
constexpr u32 RESIDENT_Q_MINOR_ACTION_COUNT = 12;
constexpr u32 RESIDENT_Q_CUE_COUNT = 13;
constexpr u32 RESIDENT_Q_EXCHANGE_LIST_SIZE = 656;
