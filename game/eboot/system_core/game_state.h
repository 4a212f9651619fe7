// GameState: the game record behind the guest word GAME_STATE_PTR; only the fields the game
// system core uses.
#pragma once

#include "host/core/types.h"

constexpr u32 GAME_STATE_PTR = 0x089CC438;

constexpr u32 GAME_STATE_RANDOM_KEPT = 0x44BE;  // u16, the kept state of random stream 2
constexpr u32 GAME_STATE_FLAGS = 0x6AF14;       // u32; bit 0x200 promotes the game threads
