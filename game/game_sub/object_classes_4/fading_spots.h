// AreaFadingSpots: the kind-14 area record. One mesh group of the area's model shows at two
// spots at a time, each at a random point of its creation record's table: it fades in, stays,
// fades out and moves to another point with a new random duration, drifting along x or z while
// it shows when its options say so.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 FADING_SPOTS_OPTIONS = 40;     // u32, a copy of the creation record's first word
constexpr u32 FADING_SPOTS_POSITION = 64;    // 4 x f32, the queue position
constexpr u32 FADING_SPOTS_SPOTS = 80;       // two 6-byte spots
constexpr u32 FADING_SPOT_SIZE = 6;
constexpr u32 FADING_SPOT_POINT = 0;         // u16 index into the point table
constexpr u32 FADING_SPOT_PROGRESS = 2;      // u16 frames shown so far
constexpr u32 FADING_SPOT_DURATION = 4;      // u16 frames to show
constexpr u32 FADING_SPOTS_COUNT = 2;

constexpr u32 FADING_SPOTS_DRIFT_X = 0x1;
constexpr u32 FADING_SPOTS_DRIFT_Z = 0x2;    // when x does not drift
constexpr u32 FADING_SPOTS_WHITE = 0x4;      // the group's second colour set to white at the start

// State-handler constants (game data).
constexpr u32 FADING_SPOTS_LAYER = 6;

// Its creation record (game data).
constexpr u32 FADING_SPOTS_OPTION_WORD = 0;   // u32
constexpr u32 FADING_SPOTS_DRIFT = 4;         // f32 over a whole duration
constexpr u32 FADING_SPOTS_FADE = 8;          // u16 frames in and out
constexpr u32 FADING_SPOTS_HOLD = 10;         // u16 frames
constexpr u32 FADING_SPOTS_EXTRA = 12;        // u16 random extra range
constexpr u32 FADING_SPOTS_GROUP = 14;        // u16 mesh group; its low byte is the part drawn
constexpr u32 FADING_SPOTS_POINTS = 16;       // s16 points in the table
constexpr u32 FADING_SPOTS_TABLE = 20;        // u32, 16 bytes a point
constexpr u32 FADING_SPOTS_QUEUE_AT = 32;     // 4 x f32
