// AreaLaunchedGlider: the kind-25 area record. Each run launches one model of the area from a
// random point of its creation record's table along a tabled yaw with a small spread, and flies
// it through five timed phases (a climb, a slowing climb, a pitching dive, a glide, a rest of 30
// to 45 updates), its mesh group cycling through four every second update.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 LAUNCHED_GLIDER_PHASE = 56;      // u16 0 to 4
constexpr u32 LAUNCHED_GLIDER_COUNTER = 58;    // u16 updates of the run
constexpr u32 LAUNCHED_GLIDER_PITCH = 60;      // u16, 65,536 a turn
constexpr u32 LAUNCHED_GLIDER_YAW = 62;        // u16
constexpr u32 LAUNCHED_GLIDER_COUNTDOWN = 64;  // u16 of the phase
constexpr u32 LAUNCHED_GLIDER_VELOCITY = 80;   // 4 x f32 an update
constexpr u32 LAUNCHED_GLIDER_POSITION = 96;   // 4 x f32

constexpr u32 LAUNCHED_GLIDER_CLIMB = 0;
constexpr u32 LAUNCHED_GLIDER_SLOWING = 1;
constexpr u32 LAUNCHED_GLIDER_DIVE = 2;
constexpr u32 LAUNCHED_GLIDER_GLIDE = 3;
constexpr u32 LAUNCHED_GLIDER_REST = 4;

// State-handler constants (game data).
constexpr u32 LAUNCHED_GLIDER_LAYER = 5;

// Its creation record (game data).
constexpr u32 LAUNCHED_GLIDER_FIRST_GROUP = 0;  // s16 of the four cycled
constexpr u32 LAUNCHED_GLIDER_INDEX_MASK = 2;   // u16
constexpr u32 LAUNCHED_GLIDER_YAWS = 4;         // u32, u16 entries: i the base, i + 1 the spread's end
constexpr u32 LAUNCHED_GLIDER_POINTS = 8;       // u32, 16-byte launch points
