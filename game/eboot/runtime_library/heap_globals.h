// The library heap's globals in the game's data: the lock, the break over partition memory,
// the chunk bins and the heap's totals. Chunks are the two-word boundary-tag headers of the
// heap (size of the chunk below while that one is free, then size | in-use-below bit).
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

// Lock: nesting count and the suspension state of the outermost lock.

// Break over one block of partition memory.

// Bins and totals.

constexpr u32 CHUNK_PREV_SIZE = 0;
constexpr u32 CHUNK_SIZE = 4;
constexpr u32 CHUNK_FORWARD = 8;
constexpr u32 CHUNK_BACKWARD = 12;
constexpr u32 CHUNK_IN_USE_BELOW = 1;
constexpr u32 CHUNK_FLAG_BITS = 3;

}  // namespace game::eboot
