// ResidentActorP: a resident actor class of the task overlay (a GameActor of 2,064 bytes) that
// several actor kinds share, kind 8 with extra behaviour. Its own fields and the overlay's tables
// its code reads. Only with the CPU token, like all game code.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/game_task/globals.h"

constexpr u32 RESIDENT_ACTOR_P_SIZE = 2064;

// A GameActor byte only this class's code names: cleared by the major-0 change of minor 22.
constexpr u32 RESIDENT_P_BYTE_1522 = 1522;
// A GameActor byte its materials read: the part state (below 2, or 2 and above).
constexpr u32 RESIDENT_P_PART_STATE = 1410;

// The class's fields.
constexpr u32 RESIDENT_P_BLOCK = 1936;         // the class block the methods address from
constexpr u32 RESIDENT_P_EVENT_MOTION = 1940;  // s16 the motion code the frame events last saw
constexpr u32 RESIDENT_P_ROUTE_STATE = 1943;   // u8
constexpr u32 RESIDENT_P_POSE_MODE = 1951;     // u8 0 to 3
constexpr u32 RESIDENT_P_ACTION3_FLAG = 1955;  // u8
constexpr u32 RESIDENT_P_JOINT_ANGLES = 2030;  // 4 x (u16 x, u16 y): joints 37, 38, 39, 16

// Tables of the task overlay's data.
constexpr u32 RESIDENT_P_CHANGE_COUNT = 8;
constexpr u32 RESIDENT_P_MAJOR3_CASE_COUNT = 10;
