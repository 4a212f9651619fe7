// The guest words that hold the long-lived objects the main loop and the initialisation drive,
// and the game data they use. Each word holds the object's address; read anew at every use.
#pragma once

#include "game/eboot/records/file_system.h"  // FILE_SYSTEM_PTR, with the record
#include "host/core/types.h"
#include "game_records/eboot/globals.h"


// FileSystem virtual table offsets called here.

// Texts in the game's data.

constexpr u32 RESOURCE_ARENA_SIZE = 0x0083C000;
