// TextureSlotTable: the game's manager of VRAM (the WorkArea member behind TEXTURE_SLOT_TABLE_PTR),
// 46 TextureSlot records, VRAM in 128-byte units and 32 palette rows at the top of VRAM.
#pragma once

#include "host/core/types.h"

constexpr u32 TEXTURE_SLOT_COUNT = 46;
constexpr u32 TEXTURE_SLOT_SIZE = 24;
constexpr u32 TEXTURE_SLOT_TABLE_VRAM_BASE = 1104;     // u32
constexpr u32 TEXTURE_SLOT_TABLE_VRAM_SIZE = 1108;     // u32
constexpr u32 TEXTURE_SLOT_TABLE_VRAM_UNITS = 1112;    // 512 u32: one bit per 128 bytes, 1 in use
constexpr u32 TEXTURE_SLOT_TABLE_PALETTE_ROWS = 3160;  // u32: one bit per palette row
constexpr u32 VRAM_UNIT_COUNT = 16384;
constexpr u32 VRAM_UNIT_WORDS = 512;
constexpr u32 PALETTE_SLOT = 45;       // the block of the 32 palette rows
constexpr u32 PALETTE_ROW_BYTES = 1024;
constexpr u32 TEXTURE_SLOT_NONE = 255;

// TextureSlot.
constexpr u32 TEXTURE_SLOT_NUMBER = 0;          // u8
constexpr u32 TEXTURE_SLOT_STATE = 1;           // u8: 0 free, 3 texture, 5 raw block
constexpr u32 TEXTURE_SLOT_UNITS = 2;           // u16
constexpr u32 TEXTURE_SLOT_WIDTH = 4;           // u16 (a raw block: u32 size in bytes)
constexpr u32 TEXTURE_SLOT_HEIGHT = 6;          // u16
constexpr u32 TEXTURE_SLOT_ADDRESS = 8;         // u32
constexpr u32 TEXTURE_SLOT_FORMAT = 12;         // u16
constexpr u32 TEXTURE_SLOT_PALETTE = 16;        // u32
constexpr u32 TEXTURE_SLOT_PALETTE_FORMAT = 20; // u16
constexpr u32 TEXTURE_SLOT_STATE_TEXTURE = 3;
constexpr u32 TEXTURE_SLOT_STATE_RAW = 5;
