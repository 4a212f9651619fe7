// FileSystem: the disc loader object (address in the guest word FILE_SYSTEM_PTR), and its 32-byte
// ring slot LoaderRequest. Their fields and virtual slots are in the record table
// (game/records/eboot.tsv, generated game_records/eboot/file_system.h and loader_request.h).
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/loader_request.h"

constexpr u32 LOADER_SECTOR_SIZE = 2048;
constexpr u32 LOADER_NO_FILE = 0xFFFF;
