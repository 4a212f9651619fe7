// The library heap's globals in the game's data: the lock, the break over partition memory,
// the chunk bins and the heap's totals. Chunks are the two-word boundary-tag headers of the
// heap (size of the chunk below while that one is free, then size | in-use-below bit).
#pragma once

#include "game/kit/prelude.h"

namespace game::eboot {

// Lock: nesting count and the suspension state of the outermost lock.
constexpr u32 HEAP_LOCK_COUNT = 0x089cbad8;
constexpr u32 HEAP_LOCK_STATE = 0x089cbad4;

// Break over one block of partition memory.
constexpr u32 HEAP_BREAK = 0x089cba90;
constexpr u32 HEAP_BASE = 0x089cba94;
constexpr u32 HEAP_LIMIT = 0x089cba98;
constexpr u32 HEAP_BLOCK_ID = 0x089cba9c;
constexpr u32 HEAP_SIZE_KB = 0x089b5380;   // read only, the executable's heap size
constexpr u32 HEAP_BLOCK_NAME = 0x0890f938;
constexpr u32 HEAP_SUSPEND_WORD = 0x09a4f064;  // start-up skips its sbrk(0) when set

// Bins and totals.
constexpr u32 HEAP_BINS = 0x08933664;       // bin i's header at +8i; only +8/+12 belong to it
constexpr u32 HEAP_BINBLOCKS = 0x08933668;  // bitmap: bit b = bins 4b..4b+3 may hold chunks
constexpr u32 HEAP_TOP = 0x0893366c;        // address of the top chunk
constexpr u32 HEAP_LAST_REMAINDER = 0x0893366c;  // bin 1's header
constexpr u32 HEAP_SBRK_BASE = 0x0893365c;
constexpr u32 HEAP_TRIM_THRESHOLD = 0x08933660;
constexpr u32 HEAP_SBRKED_TOTAL = 0x089cbaa0;
constexpr u32 HEAP_TOP_PAD = 0x089cbad0;
constexpr u32 HEAP_MAX_TOTAL = 0x089cbac8;
constexpr u32 HEAP_MAX_SBRKED = 0x089cbacc;

constexpr u32 CHUNK_PREV_SIZE = 0;
constexpr u32 CHUNK_SIZE = 4;
constexpr u32 CHUNK_FORWARD = 8;
constexpr u32 CHUNK_BACKWARD = 12;
constexpr u32 CHUNK_IN_USE_BELOW = 1;
constexpr u32 CHUNK_FLAG_BITS = 3;

}  // namespace game::eboot
