// GameHeap and HeapBlockHeader: the game heap's 40-byte control record and the 32-byte header in
// front of every block. Sizes inside a heap are 16-byte units.
#pragma once

#include "host/core/types.h"

constexpr u32 GAME_HEAP_RECORD_SIZE = 40;
constexpr u32 GAME_HEAP_SIZE = 0;       // arena size in bytes, as given to heap_init
constexpr u32 GAME_HEAP_BASE = 4;       // arena start: the anchor block's header
constexpr u32 GAME_HEAP_SENTINEL = 8;   // record + 8 acts as the free chain's pseudo-header
constexpr u32 GAME_HEAP_FREE_HEAD = 16; // = sentinel + HEAP_BLOCK_NEXT_FREE

constexpr u32 HEAP_BLOCK_HEADER_SIZE = 32;
constexpr u32 HEAP_BLOCK_NEXT = 0;          // next block in address order, 0 for the last
constexpr u32 HEAP_BLOCK_PREV = 4;          // previous block; 0 for the anchor and freed blocks
constexpr u32 HEAP_BLOCK_NEXT_FREE = 8;     // next member of the free chain (stale when out)
constexpr u32 HEAP_BLOCK_PREV_FREE = 12;    // previous member (the sentinel first), 0 when out
constexpr u32 HEAP_BLOCK_UNITS = 16;        // extent from the natural start, 16-byte units
constexpr u32 HEAP_BLOCK_FREE_UNITS = 20;   // free units behind the extent
constexpr u32 HEAP_BLOCK_DISPLACEMENT = 24; // bytes from the natural start to the header

static_assert(GAME_HEAP_SENTINEL + HEAP_BLOCK_NEXT_FREE == GAME_HEAP_FREE_HEAD);
