// AreaRingFlash: the kind-22 area record. After a random pause it shows a short flash far out in
// the area: one of its looks, at a random point of a ring of radius 21,700 around the map point
// (10,000, 10,000), seven updates long as a camera-facing part turned in the view plane, its part
// switching after two updates and fading out over its last three.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 RING_FLASH_LOOK = 52;      // byte 0 to 4 (5 draws in layer 7 and spawns effects)
constexpr u32 RING_FLASH_STATE = 53;     // byte: 0 hidden, 1 shown
constexpr u32 RING_FLASH_COUNTER = 54;   // s16
constexpr u32 RING_FLASH_TURN = 56;      // s16 in the view plane, 65,536 a turn
constexpr u32 RING_FLASH_SCALE = 60;     // f32
constexpr u32 RING_FLASH_POSITION = 64;  // 4 x f32

constexpr u32 RING_FLASH_HIDDEN = 0;
constexpr u32 RING_FLASH_SHOWN = 1;
constexpr u32 RING_FLASH_SPAWNING_LOOK = 5;

// The update's setup blocks by look (game data: six code addresses).
constexpr u32 RING_FLASH_LOOKS = 6;

// State-handler constants (game data).
