// ModelPool: the 512 KB arena of character and lobby models behind the guest word
// MEMORY_OBJECT_PTR, with its pool heap, 15 object lists, 48 file-backed resource slots (six groups
// of eight) and the two memory regions the slots take memory from. Offsets from the pool.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"

constexpr u32 POOL_ARENA_SIZE = 0x80000;
constexpr u32 POOL_HEAP = 0x80000;           // heap record over the arena
constexpr u32 POOL_LIST_HEADS = 0x80028;     // 15 x u32 first object
constexpr u32 POOL_LIST_TAILS = 0x80064;     // 15 x u32 last object
constexpr u32 POOL_LIST_COUNT = 15;
constexpr u32 POOL_OBJECT_COUNT = 0x800A0;   // u32
constexpr u32 POOL_KEEP_REGION_A = 0x800A4;  // u8
constexpr u32 POOL_DESCRIPTORS = 0x800A8;    // 48 x SlotDescriptor
constexpr u32 POOL_SLOT_DATA = 0x80258;      // 48 x u32
constexpr u32 POOL_SLOT_SIZE = 0x80318;      // 48 x u32
constexpr u32 POOL_SLOT_STATE = 0x803D8;     // 48 x u8: 0 empty, 1 memory, 2 reading, 3 loaded
constexpr u32 POOL_SLOT_FILE = 0x80408;      // 48 x u16, 0xFFFF = none
constexpr u32 POOL_SLOTS = 48;

// The two regions: six words each.
constexpr u32 REGION_A = 0x80228;
constexpr u32 REGION_B = 0x80240;
constexpr u32 REGION_MAIN_SIZE = 0;
constexpr u32 REGION_MAIN_TAKEN = 4;
constexpr u32 REGION_MAIN_BASE = 8;   // 0 = closed
constexpr u32 REGION_TEX_SIZE = 12;
constexpr u32 REGION_TEX_USED = 16;
constexpr u32 REGION_TEX_BASE = 20;

// SlotDescriptor (8 bytes): kind 0 none, 1 region A, 2 region B; size or 0xFFFFFFFF (taken
// when the file's size is known).
constexpr u32 DESCRIPTOR_KIND = 0;
constexpr u32 DESCRIPTOR_SIZE_FIELD = 4;
constexpr u32 DESCRIPTOR_SIZE = 8;
constexpr u32 SIZE_AT_LOAD = 0xFFFFFFFF;

// Pool objects (scene objects allocated from the pool heap).
constexpr u32 POOL_OBJECT_FLAGS = 4;  // bit 0 drawn, bit 2 suppressed
constexpr u32 POOL_OBJECT_NEXT = 452;
