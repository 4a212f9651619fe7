// ResourceRegistry: the game heap over one arena of the work area and 512 entries that record
// each block under a small id.
#pragma once

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "host/core/types.h"
#include "game_records/eboot/resource_entry.h"
#include "game_records/eboot/resource_registry.h"

constexpr u32 RES_BLOCK_ALIGN = 16;
