// ManagedClass02, a short-lived model effect: 112 bytes, one render slot, a variant byte +36
// (0 to 12) that chooses its setup case, its lifetime and its draw style.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 CLASS02_SIZE = 112;
constexpr u32 CLASS02_CODE = 0x02;

constexpr u32 CLASS02_AGE = 56;           // i16: 0 or a negative start delay, +2 per frame
constexpr u32 CLASS02_ANGLE = 58;         // u16, 65536 a full turn
constexpr u32 CLASS02_KIND = 64;          // u8 the owner's kind when its life state is 1, else 0
constexpr u32 CLASS02_RENDER_LAYER = 96;  // u8: 0 until positioned, then 5 or 7

constexpr u32 CLASS02_SLOT_TAG = 2;
