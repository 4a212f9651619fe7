// The guest words that hold the long-lived objects the main loop and the initialisation drive,
// and the game data they use. Each word holds the object's address; read anew at every use.
#pragma once

#include "game/eboot/records/file_system.h"  // FILE_SYSTEM_PTR, with the record
#include "host/core/types.h"
#include "game_records/eboot/globals.h"

constexpr u32 EXIT_CALLBACK_UID = 0x08A631A4;     // u32 uid of the exit callback

// FileSystem virtual table offsets called here.

// Texts in the game's data.
constexpr u32 EXIT_THREAD_NAME = 0x089AD230;
constexpr u32 EXIT_CALLBACK_NAME = 0x089AD240;

constexpr u32 RESOURCE_ARENA_SIZE = 0x0083C000;
