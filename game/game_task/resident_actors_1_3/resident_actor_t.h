// ResidentActorT: a resident actor class of the task overlay (a GameActor of 2,048 bytes) that
// takes part in its area's alert network. Its own fields and the overlay's tables its code reads.
// Only with the CPU token, like all game code.
#pragma once

#include "game/kit/prelude.h"

constexpr u32 RESIDENT_ACTOR_T_VTABLE = 0x089BC560;
constexpr u32 RESIDENT_ACTOR_T_SIZE = 2048;

// The class block at +1936.
constexpr u32 RESIDENT_ACTOR_T_BLOCK = 1936;
constexpr u32 RESIDENT_ACTOR_T_INITIAL_POSITION = 1952;  // 3 x f32, the position at set-up
constexpr u32 RESIDENT_ACTOR_T_ALERT_POINT = 1984;       // the actor's own ProximityPoint
constexpr u32 RESIDENT_ACTOR_T_ALERT_POINT_STATE = 2016;  // u8 RESIDENT_T_POINT_*
constexpr u32 RESIDENT_ACTOR_T_PARTNER_BUSY = 2017;      // u8; set: reason-2 alerts are dropped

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
