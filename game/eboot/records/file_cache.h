// FileCache: 43 numbered entries that hold whole game files in memory, entries 0 to 20 in blocks
// of the resource registry and 21 to 42 cut from the pool (the volatile memory the cache locks).
// One instance, a member of the WorkArea, whose address lies in FILE_CACHE_PTR.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/file_cache.h"

// FileCacheEntry.
constexpr u32 CACHE_ENTRY_FLAGS = 0;    // u16: 0x1 loading, 0x2 loaded
constexpr u32 CACHE_ENTRY_FILE_ID = 2;  // u16, 0xFFFF after a reset
constexpr u32 CACHE_ENTRY_BUFFER = 4;   // u32, 0 when none
constexpr u32 CACHE_ENTRY_STATUS = 8;   // u32, 1 once the file system cancelled the read
constexpr u32 CACHE_ENTRY_LOADING = 0x1;
constexpr u32 CACHE_ENTRY_LOADED = 0x2;
