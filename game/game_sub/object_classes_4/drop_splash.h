// AreaDropSplash: the kind-27 area record. Near the camera, after a random wait, it picks a spot
// on the ground 450 to 1,473 units ahead within about 45 degrees of the view, and only inside one
// of its creation record's zones: a mesh group falls from 1,000 units above it in 30 frames,
// fading in, then a ring spreads flat from it for 60 frames, fading out.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 DROP_SPLASH_STATE = 56;     // u16: 0 waiting, 1 falling, 2 ring
constexpr u32 DROP_SPLASH_COUNTER = 58;   // s16, down while waiting, up while shown
constexpr u32 DROP_SPLASH_SPOT = 64;      // 4 x f32 (x, 0, z, 0)
constexpr u32 DROP_SPLASH_POSITION = 80;  // 4 x f32 drawn

constexpr u32 DROP_SPLASH_WAITING = 0;
constexpr u32 DROP_SPLASH_FALLING = 1;
constexpr u32 DROP_SPLASH_RING = 2;

// State-handler constants (game data).

// Its creation record (game data).
constexpr u32 DROP_SPLASH_DROP_GROUP = 0;  // s16
constexpr u32 DROP_SPLASH_RING_GROUP = 2;  // s16
constexpr u32 DROP_SPLASH_ZONES = 4;       // u16
constexpr u32 DROP_SPLASH_ZONE_TABLE = 8;  // u32, 32-byte zones: centre +0, squared radius +16
