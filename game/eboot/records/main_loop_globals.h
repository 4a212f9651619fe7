// The guest words that hold the long-lived objects the main loop and the initialisation drive,
// and the game data they use. Each word holds the object's address; read anew at every use.
#pragma once

#include "game/eboot/records/file_system.h"  // FILE_SYSTEM_PTR, with the record
#include "host/core/types.h"

constexpr u32 GRAPHICS_SYSTEM_PTR = 0x08A62C40;
constexpr u32 INPUT_SYSTEM_PTR = 0x08A62C64;
constexpr u32 TEXT_SYSTEM_PTR = 0x08A631A8;
constexpr u32 RESIDENT_COPY_TABLE_PTR = 0x09A4F0D0;
constexpr u32 RENDER_SYSTEM_PTR = 0x089CBFFC;
constexpr u32 SOUND_MANAGER_PTR = 0x08A62D8C;
constexpr u32 TEXTURE_SLOT_TABLE_PTR = 0x089CBBE0;
constexpr u32 CAMERA_PTR = 0x089CBBE4;
constexpr u32 RESOURCE_REGISTRY_PTR = 0x09A0B540;
constexpr u32 ADHOC_LAYER_PTR = 0x09A1FDDC;
constexpr u32 SAVEDATA_SYSTEM_PTR = 0x09A44C60;
constexpr u32 EXIT_CALLBACK_UID = 0x08A631A4;     // u32 uid of the exit callback

// FileSystem virtual table offsets called here.
constexpr u32 FILE_SYSTEM_VT_INIT = 12;
constexpr u32 FILE_SYSTEM_VT_FRAME = 20;
constexpr u32 FILE_SYSTEM_VT_SETUP = 68;

// Texts in the game's data.
constexpr u32 EXIT_THREAD_NAME = 0x089AD230;
constexpr u32 EXIT_CALLBACK_NAME = 0x089AD240;

constexpr u32 RESOURCE_ARENA_SIZE = 0x0083C000;
