#pragma once
// BlockPool: the caller-owned descriptor of the first-fit block allocator, and the 12-byte node
// it keeps per block. The text system and the download task each place their own descriptors.
#include "host/core/types.h"
#include "game_records/eboot/globals.h"

constexpr u32 BLOCK_POOL_GRANULE = 0;     // s32, every block size is a multiple of it
constexpr u32 BLOCK_POOL_ARENA = 4;       // u32 guest address
constexpr u32 BLOCK_POOL_ARENA_SIZE = 8;  // s32 bytes
constexpr u32 BLOCK_POOL_NODES = 12;      // u32 guest address of the node array
constexpr u32 BLOCK_POOL_NODE_COUNT = 16; // s32, at least 2 (the two sentinels)
constexpr u32 BLOCK_POOL_LOCKED = 20;     // u16: 1 takes the shared semaphore around each call
constexpr u32 BLOCK_POOL_ID = 22;         // u16, the caller's own
constexpr u32 BLOCK_POOL_HEAD = 24;       // u32 node 0, the sentinel just below the arena
constexpr u32 BLOCK_POOL_TAIL = 28;       // u32 node 1, the sentinel just above the arena
constexpr u32 BLOCK_POOL_SPARE0 = 32;
constexpr u32 BLOCK_POOL_SPARE1 = 36;
constexpr u32 BLOCK_POOL_SIZE = 40;

constexpr u32 BLOCK_NODE_SIZE_FIELD = 0;  // s32 block bytes, 0 = node free
constexpr u32 BLOCK_NODE_ADDRESS = 4;     // u32 block address
constexpr u32 BLOCK_NODE_NEXT = 8;        // u32 next node in address order, 0 in the tail
constexpr u32 BLOCK_NODE_SIZE = 12;

