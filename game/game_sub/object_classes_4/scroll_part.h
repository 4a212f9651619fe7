// AreaScrollPart: the kind-0 area record, a model part drawn at its placement with a texture that
// scrolls in u and v; and its placement record (game data).
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 SCROLL_PART_U_COUNTER = 56;  // u16, 0 .. period - 1
constexpr u32 SCROLL_PART_V_COUNTER = 58;  // u16

// State-handler constants (game data): the initialiser's (the start state), the one the start
// state installs and the one the queueing compares with (both the running state).
constexpr u32 SCROLL_PART_LAYER = 7;

// The placement of a kind-0 record.
constexpr u32 SCROLL_PLACEMENT_FLAGS = 0;      // u32, bit 0: start from the camera's base matrix
constexpr u32 SCROLL_PLACEMENT_POSITION = 16;  // 3 x f32
constexpr u32 SCROLL_PLACEMENT_ROTATION = 32;  // 3 x f32 radians about x, y, z
constexpr u32 SCROLL_PLACEMENT_SCALE = 48;     // 3 x f32
constexpr u32 SCROLL_PLACEMENT_U_PERIOD = 64;  // s16 frames, 0: no u scroll
constexpr u32 SCROLL_PLACEMENT_V_PERIOD = 66;  // s16 frames, 0: no v scroll
constexpr u32 SCROLL_PLACEMENT_PART = 68;      // u8 model part
