// The target state of a GameActor that script opcodes write and the target choice reads: the
// requested and current target triples, the chosen player slot and the per-player scores and
// weights. Byte offsets; only the game task's guest thread touches them.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_actor.h"

constexpr u32 NO_PLAYER_SLOT = 255;
constexpr u32 PLAYER_SLOTS = 4;

constexpr u32 TARGET_MODE_PLAYER = 1;
constexpr u32 TARGET_MODE_ID = 3;
constexpr u32 TARGET_MODE_CHOSEN_ID = 10;
constexpr u32 TARGET_MODE_SLOT_ACTOR = 13;
