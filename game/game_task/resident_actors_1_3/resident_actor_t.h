// ResidentActorT: a resident actor class of the task overlay (a GameActor of 2,048 bytes) that
// takes part in its area's alert network. Its own fields and the overlay's tables its code reads.
// Only with the CPU token, like all game code.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/game_task/resident_actor_t.h"

// The states of RESIDENT_ACTOR_T_ALERT_POINT_STATE.
constexpr u32 RESIDENT_T_POINT_NEVER = 0;       // never registered
constexpr u32 RESIDENT_T_POINT_REGISTERED = 1;  // in the roster's point table A for one frame
constexpr u32 RESIDENT_T_POINT_FINISHED = 2;

// Tables of the task overlay's data.
constexpr u32 RESIDENT_T_KIND12_SCALES = 0x09BD9068;  // f32 by variant
constexpr u32 RESIDENT_T_KIND70_SCALES = 0x09BD9098;  // f32 by variant
constexpr u32 RESIDENT_T_REACTIONS = 0x09C0DB00;      // 19 reaction case entries by vitals result
constexpr u32 RESIDENT_T_REACTION_COUNT = 19;
constexpr u32 RESIDENT_T_ACTIONS = 0x09C0DB50;        // 8 case entries by action major
constexpr u32 RESIDENT_T_ACTION_COUNT = 8;
