// FileCache: 43 numbered entries that hold whole game files in memory, entries 0 to 20 in blocks
// of the resource registry and 21 to 42 cut from the pool (the volatile memory the cache locks).
// One instance, a member of the WorkArea, whose address lies in FILE_CACHE_PTR.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"

constexpr u32 FILE_CACHE_ENTRIES = 0;          // 43 x FileCacheEntry
constexpr u32 FILE_CACHE_ENTRY_COUNT = 43;
constexpr u32 FILE_CACHE_ENTRY_SIZE = 12;
constexpr u32 FILE_CACHE_POOL_SIZE = 516;      // u32 bytes, 0 when no pool is held
constexpr u32 FILE_CACHE_POOL_BASE = 520;      // u32 guest address
constexpr u32 FILE_CACHE_POOL_CURSOR = 524;    // u32 where the next pool buffer starts
constexpr u32 FILE_CACHE_POOL_REMAINING = 528; // u32 bytes
constexpr u32 FILE_CACHE_POOL_HELD = 532;      // u8, 1 while the volatile memory is locked
constexpr u32 FILE_CACHE_POOL_ALLOWED = 533;   // u8, 0 while the machine suspends
constexpr u32 FILE_CACHE_POOL_ENABLE = 534;    // u8, the update locks the pool only while set

constexpr u32 FILE_CACHE_FIRST_POOL_ENTRY = 21;
constexpr u32 FILE_CACHE_LAST_POOL_ENTRY = 42;

// FileCacheEntry.
constexpr u32 CACHE_ENTRY_FLAGS = 0;    // u16: 0x1 loading, 0x2 loaded
constexpr u32 CACHE_ENTRY_FILE_ID = 2;  // u16, 0xFFFF after a reset
constexpr u32 CACHE_ENTRY_BUFFER = 4;   // u32, 0 when none
constexpr u32 CACHE_ENTRY_STATUS = 8;   // u32, 1 once the file system cancelled the read
constexpr u32 CACHE_ENTRY_LOADING = 0x1;
constexpr u32 CACHE_ENTRY_LOADED = 0x2;

// The registry block id of the heap entries.
constexpr u32 FILE_CACHE_BLOCK_ID = 20;
