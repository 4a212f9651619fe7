// TextureSlotTable: the game's manager of VRAM (the WorkArea member behind TEXTURE_SLOT_TABLE_PTR),
// 46 TextureSlot records, VRAM in 128-byte units and 32 palette rows at the top of VRAM.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/texture_slot.h"
#include "game_records/eboot/texture_slot_table.h"

constexpr u32 VRAM_UNIT_COUNT = 16384;
constexpr u32 VRAM_UNIT_WORDS = 512;
constexpr u32 PALETTE_SLOT = 45;       // the block of the 32 palette rows
constexpr u32 PALETTE_ROW_BYTES = 1024;
