// AreaCyclicSpawner: the kind-28 area record. Every 300 frames, in the window a game clock
// allows, it takes the clock's point of its creation record's list and there either plays a
// 16-frame camera-facing sprite of random size or creates a class-0x29 object and a task object,
// as its mode says.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 CYCLIC_SPAWNER_COUNTDOWN = 56;  // s16 to the next event
constexpr u32 CYCLIC_SPAWNER_FRAME = 58;      // s16 sprite frame 0 to 15, -1 none
constexpr u32 CYCLIC_SPAWNER_SIZE = 60;       // f32 sprite scale
constexpr u32 CYCLIC_SPAWNER_POINT = 64;      // 4 x f32

constexpr u32 CYCLIC_SPAWNER_SPAWNS = 0;  // modes
constexpr u32 CYCLIC_SPAWNER_SPRITE = 1;

// State-handler constants (game data).
constexpr u32 CYCLIC_SPAWNER_LAYER = 7;

// Its creation record (game data).
constexpr u32 CYCLIC_SPAWNER_MODE = 0;    // u16
constexpr u32 CYCLIC_SPAWNER_GROUP = 2;   // u16 the sprite's mesh group; its low byte is the part
constexpr u32 CYCLIC_SPAWNER_COUNT = 4;   // u32 points
constexpr u32 CYCLIC_SPAWNER_POINTS = 8;  // u32, 16 bytes a point
