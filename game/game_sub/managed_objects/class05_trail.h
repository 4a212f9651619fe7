// ManagedClass05, the joint trail: 880 bytes; the mode byte +36 (0 to 7) picks the slot count,
// offsets, mesh group and colour; six ages of placements for up to two slots from +112.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 CLASS05_SIZE = 880;

constexpr u32 CLASS05_LIFETIME = 56;        // i16 frames left, -1 unlimited
constexpr u32 CLASS05_MOTION = 58;          // u16 the owner's motion code at spawn time
constexpr u32 CLASS05_RAMP = 60;            // f32 scratch of the colour ramp
constexpr u32 CLASS05_ENTRY_INDEX = 96;     // i16, -1 none
constexpr u32 CLASS05_SECOND_MOTION = 98;   // u16 a second accepted motion code
constexpr u32 CLASS05_HISTORY = 112;        // matrix [age 0..5][slot 0..1], 64 bytes each
constexpr u32 CLASS05_HISTORY_AGE_STRIDE = 128;
constexpr u32 CLASS05_HISTORY_AGES = 6;

constexpr u32 CLASS05_MODE_NOT_IN_ANY_MOTION = 2;  // not made while the actor may play any motion
constexpr u32 CLASS05_MODE_PERMANENT = 3;
constexpr u32 CLASS05_MODE_PROMOTED_FROM = 5;
constexpr u32 CLASS05_MODE_PROMOTED = 6;
