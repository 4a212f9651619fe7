// AreaTriggeredDrop: the kind-20 area record. One model of the area stands at the position its
// variant's table entry gives. The variant-1 record drops: raised, it waits for the local
// player's actor in a rectangle of the map (or for that actor alone while a game-state flag is
// set), then sounds, spawns a task object, falls 1,750 units with a camera effect and up to three
// bounces, stays down at least 181 updates and while the actor shows motion 1027, and rises back.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 TRIGGERED_DROP_STATE = 52;     // byte, the states below
constexpr u32 TRIGGERED_DROP_BOUNCES = 53;   // byte, landings made while down
constexpr u32 TRIGGERED_DROP_COUNTER = 54;   // s16 updates while down
constexpr u32 TRIGGERED_DROP_SPEED = 56;     // f32 vertical, negative down
constexpr u32 TRIGGERED_DROP_VARIANT = 60;   // byte; only variant 1 moves
constexpr u32 TRIGGERED_DROP_POSITION = 64;  // 3 x f32

constexpr u32 TRIGGERED_DROP_WAITING = 0;
constexpr u32 TRIGGERED_DROP_FALLING = 1;
constexpr u32 TRIGGERED_DROP_DOWN = 2;
constexpr u32 TRIGGERED_DROP_RISING = 3;
constexpr u32 TRIGGERED_DROP_UP = 4;

// Its tables (game data), by variant.

// State-handler constants (game data).
constexpr u32 TRIGGERED_DROP_LAYER = 5;

// The game state's bits it reads (and sets at its start).
constexpr u32 TRIGGERED_DROP_ARMED = 0x2;     // in GAME_STATE_FLAGS
constexpr u32 TRIGGERED_DROP_BY_ACTOR = 0x2;  // in GAME_STATE_BYTE_1049

// The local actor's kinds, the motion that holds the drop down, and the sounds.
constexpr u32 TRIGGERED_DROP_ACTOR_KINDS[3] = {2, 36, 71};
constexpr u32 TRIGGERED_DROP_HOLD_MOTION = 1027;
constexpr u32 TRIGGERED_DROP_SOUNDS_FALL = 54;
constexpr u32 TRIGGERED_DROP_SOUNDS_RISE = 56;
