// GameActor fields of the action change, action entry and movement (the rest of the record is in
// game_actor.h and actor_vitals.h). Byte offsets in guest memory.
#pragma once

#include "game/game_task/actor_core/actor_vitals.h"

constexpr u32 GAME_ACTOR_VELOCITY = 576;       // 3 x f32, body frame
constexpr u32 GAME_ACTOR_ACCELERATION = 592;   // 3 x f32
constexpr u32 GAME_ACTOR_FLAG_SET_LOW = 648;   // u32 low word of the 64-bit flag set
constexpr u32 GAME_ACTOR_FLAG_SET_HIGH = 652;  // u32
constexpr u32 GAME_ACTOR_ACTION_SET = 664;     // u8
constexpr u32 GAME_ACTOR_ACTION_NUMBER = 665;  // u8
constexpr u32 GAME_ACTOR_ACTION_SEED = 802;    // u16
constexpr u32 GAME_ACTOR_ACTION_CHANGED = 1207;  // u8 set by every change
constexpr u32 GAME_ACTOR_STEP_ENTRY = 1228;    // u32 current entry of the action's step table
constexpr u32 GAME_ACTOR_STEP_INDEX = 1280;    // u16
constexpr u32 GAME_ACTOR_PREVIOUS_AREA = 1342;  // u16, 0xFFFF none
constexpr u32 GAME_ACTOR_GOAL_AREA = 1344;     // u16, 0xFFFF none
constexpr u32 GAME_ACTOR_TURN_STATE = 1897;    // u8 state byte of the turning code
constexpr u32 GAME_ACTOR_ACTION_COUNTER = 1912;  // u16 per-action counter
constexpr u32 GAME_ACTOR_ENTRY_RESET_DUE = 0x10;  // in GAME_ACTOR_MOTION_FLAGS
constexpr u32 GAME_ACTOR_VT_METHOD_116 = 116;
