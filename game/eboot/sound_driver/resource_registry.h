// ResourceRegistry: the game heap over one arena of the work area and 512 entries that record
// each block under a small id. Byte offsets from the registry's address.
#pragma once

#include "game/eboot/records/main_loop_globals.h"  // RESOURCE_REGISTRY_PTR, RESOURCE_ARENA_SIZE
#include "host/core/types.h"

constexpr u32 RES_REGISTRY_HEAP = 0;           // the heap's control record
constexpr u32 RES_REGISTRY_ARENA = 0x30;
constexpr u32 RES_REGISTRY_ENTRIES = 0x83C030; // ResourceEntry x 512
constexpr u32 RES_REGISTRY_ENTRY_COUNT = 512;
constexpr u32 RES_ENTRY_ID = 0;    // s32, -1 = free
constexpr u32 RES_ENTRY_DATA = 4;  // u32 the block
constexpr u32 RES_ENTRY_SIZE = 8;  // u32 bytes asked for
constexpr u32 RES_ENTRY_STRIDE = 12;
constexpr u32 RES_ID_FREE = 0xFFFFFFFF;
constexpr u32 RES_BLOCK_ALIGN = 16;
