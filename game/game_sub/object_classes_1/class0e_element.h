// The particle records of the class-0x0e effect (up to seven at +96, 64 bytes apart) and the
// class's game-data constants that the element routines and the update's element stage read.
// Only with the CPU token.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub::class0e_element {

constexpr u32 ELEMENTS = 96;  // the first record
constexpr u32 SIZE = 64;
constexpr u32 MAX_ELEMENTS = 7;

constexpr u32 SHAPE = 0;      // 3 x f32, the 3-float curve's value
constexpr u32 OFFSET = 16;    // 4 x f32, offset from the object or a world position
constexpr u32 SLOT = 32;      // u32 ManagedSlot, 0 none
constexpr u32 CURVE1 = 36;    // f32, the 1-float curve's value
constexpr u32 FACTOR = 40;    // f32, 1.0 or 2.4
constexpr u32 RISE = 44;      // f32 per frame
constexpr u32 FRAME = 48;     // s16 texture frame
constexpr u32 AGE = 50;       // s16, negative: not born yet
constexpr u32 SUB_KIND = 52;  // s16 0-4, 255 fixed
constexpr u32 SPIN = 54;      // u16 angle
constexpr u32 SPIN_STEP = 56; // s16 per frame

// The object's own frame counter that the random step walks.
constexpr u32 OBJECT_FRAME = 56;  // s16

// Game data.
constexpr u32 START_SHAPE_COUNT = 5;

constexpr u32 CLASS_CODE = 0x0E;

inline u32 element_at(u32 object, u32 i) { return object + ELEMENTS + SIZE * i; }

}  // namespace game::game_sub::class0e_element
