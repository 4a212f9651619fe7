// The particle records of the class-0x0e effect (up to seven at +96, 64 bytes apart) and the
// class's game-data constants that the element routines and the update's element stage read.
// Only with the CPU token.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_object0e.h"
#include "game_records/game_sub/particle0e.h"

namespace game::game_sub::class0e_element {

// Game data.
constexpr u32 START_SHAPE_COUNT = 5;

inline u32 element_at(u32 object, u32 i) { return object + MANAGED_OBJECT0E_PARTICLES + PARTICLE0E_SIZE * i; }

}  // namespace game::game_sub::class0e_element
