// FileCache: 43 numbered entries that hold whole game files in memory, entries 0 to 20 in blocks
// of the resource registry and 21 to 42 cut from the pool (the volatile memory the cache locks).
// One instance, a member of the WorkArea, whose address lies in FILE_CACHE_PTR.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
