// ManagedClass05, the joint trail: 880 bytes; the mode byte +36 (0 to 7) picks the slot count,
// offsets, mesh group and colour; six ages of placements for up to two slots from +112. Its
// fields are in the record table; here the class's names for its base's class-defined fields.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class05.h"
#include "game_records/game_sub/managed_object.h"

constexpr u32 CLASS05_MODE_NOT_IN_ANY_MOTION = 2;  // not made while the actor may play any motion
constexpr u32 CLASS05_MODE_PERMANENT = 3;
constexpr u32 CLASS05_MODE_PROMOTED_FROM = 5;
constexpr u32 CLASS05_MODE_PROMOTED = 6;
