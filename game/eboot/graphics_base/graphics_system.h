// GraphicsSystem: the graphics part of the WorkArea (its first 0x801A4 bytes), with the globals
// of the frame pacing beside it. Two list areas of 256 KB, one per buffer; two frame list heads
// of 20 link pairs; the tails of the 20 draw chains of the head being filled.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/graphics_system.h"

// Globals of the frame pacing (bss of the main executable).

// Display lists in the game's data.
constexpr u32 GFX_SETUP_LIST_STRIDE = 48;

// The GE words that continue execution at T: BASE with T's top byte, then JUMP with its low 24 bits.
constexpr u32 gfx_link_base(u32 target) { return 0x10000000u | ((target >> 8) & 0x00FF0000u); }
constexpr u32 gfx_link_jump(u32 target) { return 0x08000000u | (target & 0x00FFFFFFu); }
