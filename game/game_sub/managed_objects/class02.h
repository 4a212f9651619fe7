// ManagedClass02, a short-lived model effect: 112 bytes, one render slot, a variant byte +36
// (0 to 12) that chooses its setup case, its lifetime and its draw style.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class02.h"
#include "game_records/game_sub/managed_object.h"

constexpr u32 CLASS02_CODE = 0x02;

constexpr u32 CLASS02_SLOT_TAG = 2;
