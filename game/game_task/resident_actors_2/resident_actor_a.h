// ResidentActorA: a resident actor class of the task overlay (a GameActor of 2,064 bytes) that
// follows a player, leaps, falls, is knocked down and takes one item from the local player's
// pouch. Its own block from +1936; several routines use the same bytes for different purposes,
// each as it finds them, so some offsets carry two names below (said where). Only with the CPU
// token, like all game code.
#pragma once

#include "host/core/types.h"

constexpr u32 RESIDENT_ACTOR_A_VTABLE = 0x089BC26C;

constexpr u32 RESIDENT_ACTOR_A_ACTION_OBJECT = 1936;          // u32, the take-item action's task object
constexpr u32 RESIDENT_ACTOR_A_TIMELINE_MOTION_CODE = 1940;   // s16, the motion code the sound timeline last saw
constexpr u32 RESIDENT_ACTOR_A_TAKEN_FROM_PLAYER = 1940;      // u32, the same bytes: the player an item came from
constexpr u32 RESIDENT_ACTOR_A_LOW_HEALTH_STATE = 1951;       // u8: 0 normal, 1 check, 2 low health, 3 recovery check
constexpr u32 RESIDENT_ACTOR_A_ANCHOR_POINT = 1952;           // 3 x f32, (x, 0, z) of the position at reset
constexpr u32 RESIDENT_ACTOR_A_LISTED_ENTRY = 1968;           // 32 bytes, the actor's record in the task's list
constexpr u32 RESIDENT_ACTOR_A_STEP_COUNTDOWN = 2004;         // u16
constexpr u32 RESIDENT_ACTOR_A_CLASS_COUNTDOWN = 2012;        // s16
constexpr u32 RESIDENT_ACTOR_A_CARRY_FLAG = 2014;             // u16, also the timer of slot channel 0
constexpr u32 RESIDENT_ACTOR_A_SLOT_STATE = 2022;             // 4 x (u8, u8), the slot channels' state bytes
constexpr u32 RESIDENT_ACTOR_A_TAKEN_ITEM_ID = 2022;          // s16, the same bytes as slot 0's: -1 none
constexpr u32 RESIDENT_ACTOR_A_TAKEN_ITEM_COUNT = 2024;       // s16, the same bytes as slot 1's
constexpr u32 RESIDENT_ACTOR_A_LISTED_STATE = 2027;           // u8, slot 2's second byte: 1 listed, 2 taken out

constexpr u32 RESIDENT_ACTOR_A_NO_ITEM = 0xFFFF;
constexpr u32 RESIDENT_ACTOR_A_SLOT_CHANNELS = 4;
