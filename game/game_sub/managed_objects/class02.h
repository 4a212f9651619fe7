// ManagedClass02, a short-lived model effect: 112 bytes, one render slot, a variant byte +36
// (0 to 12) that chooses its setup case, its lifetime and its draw style.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class02.h"
#include "game_records/game_sub/managed_object.h"

constexpr u32 CLASS02_CODE = 0x02;

constexpr u32 CLASS02_AGE = MANAGED_OBJECT_HALF_56;    // 0 or a negative start delay, +2 per frame
constexpr u32 CLASS02_ANGLE = MANAGED_OBJECT_HALF_58;  // 65536 a full turn
constexpr u32 CLASS02_KIND = MANAGED_OBJECT_BYTE_64;   // the owner's kind when its life state is 1, else 0

constexpr u32 CLASS02_SLOT_TAG = 2;
