// The text system's start-up: its heap, the font, the grid of glyph cells derived from the
// font's largest glyph, and the three cache textures with their two colour tables.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/text_system.h"
#include "game_records/eboot/texture_slot.h"
#include "game_records/eboot/texture_slot_table.h"

namespace game::eboot {
namespace {

constexpr u32 START_ARENA_SIZE = 0x28000;
constexpr u32 COLOUR_UNITS = 64;
constexpr u32 COLOUR_READY = 2;
constexpr u32 FONT_SLOTS[] = {3, 4, 5};
constexpr u32 TEXTURE_SIZE = 256;

// The two colour tables live in the PALETTE words of the first two font slots, their states in
// the PALETTE_FORMAT halfwords.
u32 font_slot(u32 table, u32 n) { return table + TEXTURE_SLOT_TABLE_SLOTS + TEXTURE_SLOT_SIZE * FONT_SLOTS[n]; }

void store8(u32 address, u32 v) { psp_store_u8(address, static_cast<u8>(v)); }

// 256 / pitch as the guest's signed divide (a pitch of 0 gives the hardware's answer).
u32 cells_along(u32 pitch) {
  kit::div(TEXTURE_SIZE, pitch);
  return guest_regs.lo;
}

}  // namespace

// 0x088907d8 text_system_init: a0 = TextSystem (s0). 16-byte frame, ra +12, s0 +8.
KIT_BODY(text_system_init) {
  KIT_BEGIN(text_system_init);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = START_HEAP;
  reg(R_A1) = START_ARENA;
  reg(R_A2) = START_ARENA_SIZE;
  KIT_CALL_NOADDR(1, heap_init);
  psp_store_u32(FONT_MEM_IN_USE, 0);
  psp_store_u32(FONT_MEM_PEAK, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, text_font_setup);
  {
    const u32 t = reg(R_S0);
    store8(t + TEXT_SYSTEM_GLYPH_W, (psp_load_u8(t + TEXT_SYSTEM_FONT_MAX_GLYPH_WIDTH) + 1) & ~1u);
    store8(t + TEXT_SYSTEM_GLYPH_H, (psp_load_u8(t + TEXT_SYSTEM_FONT_MAX_GLYPH_HEIGHT) + 1) & ~1u);
    store8(t + TEXT_SYSTEM_GAP_X, 0);
    store8(t + TEXT_SYSTEM_GAP_Y, 2);
    store8(t + TEXT_SYSTEM_CELL_W, psp_load_u8(t + TEXT_SYSTEM_GLYPH_W) + psp_load_u8(t + TEXT_SYSTEM_GAP_X));
    store8(t + TEXT_SYSTEM_CELL_H, psp_load_u8(t + TEXT_SYSTEM_GLYPH_H) + psp_load_u8(t + TEXT_SYSTEM_GAP_Y));
    store8(t + TEXT_SYSTEM_CELLS_ACROSS, cells_along(psp_load_u8(t + TEXT_SYSTEM_CELL_W)));
    store8(t + TEXT_SYSTEM_CELLS_DOWN, cells_along(psp_load_u8(t + TEXT_SYSTEM_CELL_H)));
    psp_store_u16(t + TEXT_SYSTEM_CELLS_PER_PAGE,
                  static_cast<u16>(psp_load_u8(t + TEXT_SYSTEM_CELLS_ACROSS) * psp_load_u8(t + TEXT_SYSTEM_CELLS_DOWN)));
    psp_store_u16(t + TEXT_SYSTEM_GLYPH_CAPACITY, static_cast<u16>(3 * psp_load_u16(t + TEXT_SYSTEM_CELLS_PER_PAGE)));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, font_textures_init);
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088908fc font_textures_init: 16-byte frame, ra +12, s0 +8 (s0 the TextureSlotTable). The
// three cache textures, then the first colour table's state and the copy loops, entered with
// their state in a1-a3 after this frame is released: they return to our caller.
KIT_BODY(font_textures_init) {
  KIT_BEGIN(font_textures_init);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = psp_load_u32(TEXTURE_SLOT_TABLE_PTR);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = FONT_SLOTS[0];
  reg(R_A2) = TEXTURE_SIZE;
  reg(R_A3) = TEXTURE_SIZE;
  reg(R_T0) = 4;
  reg(R_T1) = 0;
  reg(R_T2) = 0xFFFFFFFF;
  KIT_CALL_NOADDR(1, texture_slot_setup);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = FONT_SLOTS[1];
  reg(R_A2) = TEXTURE_SIZE;
  reg(R_A3) = TEXTURE_SIZE;
  reg(R_T0) = 4;
  reg(R_T1) = 0;
  reg(R_T2) = 0xFFFFFFFF;
  KIT_CALL_NOADDR(2, texture_slot_setup);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = FONT_SLOTS[2];
  reg(R_A2) = TEXTURE_SIZE;
  reg(R_A3) = TEXTURE_SIZE;
  reg(R_T0) = 4;
  reg(R_T1) = 0;
  reg(R_T2) = 0xFFFFFFFF;
  KIT_CALL_NOADDR(3, texture_slot_setup);
  reg(R_V0) = psp_load_u32(TEXTURE_SLOT_TABLE_PTR);
  psp_store_u16(font_slot(reg(R_V0), 0) + TEXTURE_SLOT_PALETTE_FORMAT, COLOUR_READY);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(font_slot(reg(R_V0), 0) + TEXTURE_SLOT_PALETTE);
  reg(R_A3) = TEXT_GRID_COLOUR_TABLE;
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_TAIL(font_palette_copy);
  KIT_END();
}

// 0x08890998 font_palette_copy: a1 = halfwords copied, a2 = destination, a3 = source; copies
// the colour table into the first buffer 8 halfwords a pass, then sets up and runs the copy
// into the second (0x08890a0c, same registers), and returns (0x08890a80).
KIT_ENTRIES(font_palette_copy, inner(0x08890a0c), inner(0x08890a80));
KIT_BODY(font_palette_copy) {
  KIT_BEGIN(font_palette_copy);
  while (kit::slt(reg(R_A1), COLOUR_UNITS)) {
    for (u32 k = 0; k < 8; ++k) psp_store_u16(reg(R_A2) + 2 * k, static_cast<u16>(psp_load_u16(reg(R_A3) + 2 * k)));
    reg(R_A1) += 8;
    reg(R_A2) += 16;
    reg(R_A3) += 16;
  }
  reg(R_V0) = psp_load_u32(TEXTURE_SLOT_TABLE_PTR);
  psp_store_u16(font_slot(reg(R_V0), 1) + TEXTURE_SLOT_PALETTE_FORMAT, COLOUR_READY);
  reg(R_A2) = psp_load_u32(font_slot(reg(R_V0), 1) + TEXTURE_SLOT_PALETTE);
  reg(R_A3) = TEXT_GRID_COLOUR_TABLE;
  reg(R_A1) = 0;
  KIT_LABEL(0x08890a0c);
  while (kit::slt(reg(R_A1), COLOUR_UNITS)) {
    for (u32 k = 0; k < 8; ++k) psp_store_u16(reg(R_A2) + 2 * k, static_cast<u16>(psp_load_u16(reg(R_A3) + 2 * k)));
    reg(R_A1) += 8;
    reg(R_A2) += 16;
    reg(R_A3) += 16;
  }
  KIT_LABEL(0x08890a80);  // the text start-up carries on: back to font_textures_init's caller
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
