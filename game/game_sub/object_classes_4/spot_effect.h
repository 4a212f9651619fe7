// AreaSpotEffect: the kind-3 area record. After a random wait it plays a short camera-facing
// animation at a random spot of its table, creating a kind-12 area record and class-0x0d
// objects there on the way.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 SPOT_EFFECT_COUNTER = 56;   // s16, down while waiting, up while playing
constexpr u32 SPOT_EFFECT_SPOT = 58;      // s16 the spot being played
constexpr u32 SPOT_EFFECT_POSITION = 64;  // 4 x f32, the spot's quad while playing

// State-handler constants (game data).
constexpr u32 SPOT_EFFECT_LAYER = 7;

// Its placement parameters (game data).
constexpr u32 SPOT_EFFECT_PART = 0;         // u8 part of the area model
constexpr u32 SPOT_EFFECT_PLAY_LENGTH = 2;  // u16 frames
constexpr u32 SPOT_EFFECT_SPOTS = 4;        // s16 spots in the table
constexpr u32 SPOT_EFFECT_TABLE = 8;        // u32, one 16-byte position quad per spot

// The camera's matrix whose axes the drawing faces along.
constexpr u32 SPOT_EFFECT_CAMERA_AXES = 3200;
