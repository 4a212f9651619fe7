// GraphicsSystem: the graphics part of the WorkArea (its first 0x801A4 bytes), with the globals
// of the frame pacing beside it. Two list areas of 256 KB, one per buffer; two frame list heads
// of 20 link pairs; the tails of the 20 draw chains of the head being filled.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"

constexpr u32 GFX_WORLD_SCALE = 0;          // f32
constexpr u32 GFX_BUFFER_INDEX = 4;         // u32, 0 or 1
constexpr u32 GFX_FRAME_HEADS = 8;          // two heads of 160 bytes
constexpr u32 GFX_FRAME_HEAD_SIZE = 160;
constexpr u32 GFX_CHAIN_TAILS = 328;        // u32 per chain: the pair that ends it
constexpr u32 GFX_LIST_AREAS = 408;         // two areas of 0x40000 bytes
constexpr u32 GFX_LIST_AREA_SIZE = 0x40000;
constexpr u32 GFX_LIST_FREE = 0x80198;      // u32, next free word of the current area
constexpr u32 GFX_GE_CALLBACK_ID = 0x8019C; // u32
constexpr u32 GFX_SWAP_SUPPRESSED = 0x801A0;  // u8

constexpr u32 GFX_CHAIN_COUNT = 20;
constexpr u32 GFX_LIST_AREA_WORDS = 65536;

// Globals of the frame pacing (bss of the main executable).

// Display lists in the game's data.
constexpr u32 GFX_SETUP_LIST_STRIDE = 48;

// The GE words that continue execution at T: BASE with T's top byte, then JUMP with its low 24 bits.
constexpr u32 gfx_link_base(u32 target) { return 0x10000000u | ((target >> 8) & 0x00FF0000u); }
constexpr u32 gfx_link_jump(u32 target) { return 0x08000000u | (target & 0x00FFFFFFu); }
