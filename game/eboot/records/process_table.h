// ProcessTable (behind the guest word PROCESS_TABLE_PTR): the game's four process slots, each
// a GameProcess or 0, with its own game heap; and the GameProcess fields the start-up sets.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/process_table.h"

constexpr u32 GAME_PROCESS_SIZE = 32;
constexpr u32 GAME_PROCESS_SLOT = 16;            // u8
constexpr u32 GAME_PROCESS_RUN_STATE = 17;       // u8, 2 running
constexpr u32 GAME_PROCESS_BYTE_18 = 18;         // u8
constexpr u32 GAME_PROCESS_VTABLE = 0;          // u32 virtual table
constexpr u32 GAME_PROCESS_VECTOR = 4;          // 3 x f32
constexpr u32 GAME_PROCESS_KIND = 20;            // u32
constexpr u32 GAME_PROCESS_NEXT_KIND = 24;       // u32, built in the slot after this one ends
