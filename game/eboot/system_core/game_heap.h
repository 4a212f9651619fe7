// GameHeap and HeapBlockHeader: the game heap's control record and the header in front of every
// block come from the tables; this header brings them along and keeps the one relation between
// them that the free chain relies on.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_heap.h"
#include "game_records/eboot/heap_block_header.h"

// The sentinel is a pseudo-header whose next-free word is the chain's head.
static_assert(GAME_HEAP_SENTINEL + HEAP_BLOCK_HEADER_NEXT_FREE == GAME_HEAP_FREE_HEAD);
