// The text system's start-up: its heap, the font, the grid of glyph cells derived from the
// font's largest glyph, the three cache textures with their colour tables, and the layer queues,
// glyph cache and palette made ready for the first frame.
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

// The colour tables live in the PALETTE words of the three font slots, their states in the
// PALETTE_FORMAT halfwords.
u32 font_slot(u32 table, u32 n) { return table + TEXTURE_SLOT_TABLE_SLOTS + TEXTURE_SLOT_SIZE * FONT_SLOTS[n]; }

void store8(u32 address, u32 v) { psp_store_u8(address, static_cast<u8>(v)); }

// 256 / pitch as the guest's signed divide (a pitch of 0 gives the hardware's answer).
u32 cells_along(u32 pitch) {
  kit::div(TEXTURE_SIZE, pitch);
  return guest_regs.lo;
}

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x088907d8 text_system_init: a0 = TextSystem (s0). 16-byte frame, ra +12, s0 +8.
KIT_BODY(text_system_init) {
  KIT_BEGIN(text_system_init);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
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
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

// texture_slot_setup(table in s0, font slot n, 256, 256, 4-bit indexed, 0, -1).
void slot_setup_args(u32 n) {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = FONT_SLOTS[n];
  reg(R_A2) = TEXTURE_SIZE;
  reg(R_A3) = TEXTURE_SIZE;
  reg(R_T0) = 4;
  reg(R_T1) = 0;
  reg(R_T2) = 0xFFFFFFFF;
}

// One colour-table copy loop: a1 halfwords copied so far, a2 the destination, a3 the source,
// eight halfwords a pass while a1 < 64.
void copy_colour_table() {
  while (kit::slt(reg(R_A1), COLOUR_UNITS)) {
    for (u32 k = 0; k < 8; ++k) psp_store_u16(reg(R_A2) + 2 * k, static_cast<u16>(psp_load_u16(reg(R_A3) + 2 * k)));
    reg(R_A1) += 8;
    reg(R_A2) += 16;
    reg(R_A3) += 16;
  }
}

// Font slot n's colour table made ready and its copy loop's registers set.
void next_colour_table(u32 n) {
  reg(R_V0) = psp_load_u32(TEXTURE_SLOT_TABLE_PTR);
  psp_store_u16(font_slot(reg(R_V0), n) + TEXTURE_SLOT_PALETTE_FORMAT, COLOUR_READY);
  reg(R_A2) = psp_load_u32(font_slot(reg(R_V0), n) + TEXTURE_SLOT_PALETTE);
  reg(R_A3) = TEXT_GRID_COLOUR_TABLE;
  reg(R_A1) = 0;
}

}  // namespace

// 0x088908fc font_textures_init (text_system_setup): 16-byte frame, ra +12, s0 +8 (s0 the
// TextureSlotTable, then the TextSystem). The three cache textures; the colour table copied into
// each font slot's buffer, slot 3 from 0x08890998, slot 4 from 0x08890a0c and slot 5 from
// 0x08890a80 (each loop head reached by the jump from the loop before it, a1-a3 its state); then
// the text system made ready to queue: the six layer queues' addresses, the rasteriser's
// centring, an empty glyph cache, a first frame start, the palette and the default glyphs pinned.
// Without the queue addresses every queued string would be written at guest 0.
KIT_ENTRIES(font_textures_init, inner(0x08890998), inner(0x08890a0c), inner(0x08890a80));
KIT_BODY(font_textures_init) {
  KIT_BEGIN(font_textures_init);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = psp_load_u32(TEXTURE_SLOT_TABLE_PTR);
  slot_setup_args(0);
  KIT_CALL_NOADDR(1, texture_slot_setup);
  slot_setup_args(1);
  KIT_CALL_NOADDR(2, texture_slot_setup);
  slot_setup_args(2);
  KIT_CALL_NOADDR(3, texture_slot_setup);
  next_colour_table(0);
  KIT_LABEL(0x08890998);
  copy_colour_table();
  next_colour_table(1);
  KIT_LABEL(0x08890a0c);
  copy_colour_table();
  next_colour_table(2);
  KIT_LABEL(0x08890a80);
  copy_colour_table();
  // The slot calls have clobbered a0 long before: the object is the one every caller finds
  // through its guest word.
  reg(R_S0) = psp_load_u32(TEXT_SYSTEM_PTR);
  for (u32 layer = 0; layer < TEXT_SYSTEM_LAYERS; ++layer) {
    psp_store_u32(reg(R_S0) + TEXT_SYSTEM_QUEUES + 4 * layer,
                  reg(R_S0) + TEXT_SYSTEM_QUEUE_BASE + TEXT_SYSTEM_QUEUE_BYTES * layer);
  }
  psp_store_u8(reg(R_S0) + TEXT_SYSTEM_CENTRING, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, glyph_cache_reset);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, text_frame_begin);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, text_palette_init);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, text_preload_default_glyphs);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
