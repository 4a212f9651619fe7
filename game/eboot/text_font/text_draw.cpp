// Drawing queued text entries: a pen walks the entry's codes, and each shown character becomes
// one GE sprite cut from its glyph-cache cell, linked into the layer's draw chain.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/text_font/text_sprite.h"
#include "game/eboot/text_font/text_system.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/texture_slot.h"

namespace game::eboot {
namespace {

constexpr u32 LINE_FEED = 10;
// Glyph map value for a code with no cached cell; such a code is not drawn, but the pen still
// advances past it.
constexpr u32 NO_SLOT = 0xFFFF;
// Valid palette indexes are 0 to 47.
constexpr u32 PALETTE_ENTRIES = 48;
// Added to a glyph's page number to get its texture slot, so page 0 is in slot 3 and page 1 in
// slot 4.
constexpr u32 FIRST_PAGE_SLOT = 3;

// glyph_sprite_draw copies the glyph's TextureSlot into its frame.

bool shows_nothing(u32 c) { return c != LINE_FEED && text_code_is_blank(c); }

// How far an accented capital is raised, by the character height.
u32 capital_raise(u32 h) {
  // The results are negative numbers in two's complement, here -2. Added to the pen's y they wrap
  // and move the sprite up: with y 30 and height 20 the raise is -4 and the top lands on 26.
  if (h < 16) return 0xFFFFFFFE;
  if (h < 20) return 0xFFFFFFFD;
  if (h < 26) return 0xFFFFFFFC;
  if (h < 30) return 0xFFFFFFFB;
  return 0xFFFFFFFA;
}
}  // namespace

// 0x0889377c text_entry_draw: a0 = TextSystem (s0), a1 = TextEntry (s1). 32-byte frame, ra +28,
// s0 +24, s1 +20, s2 +16 (text cursor), s3 +12 (code), s4 +8 (width class).
constexpr kit::frame_layout FRAME_OF_TEXT_ENTRY_DRAW{
    32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}, {R_S4, 8}}};
KIT_BODY(text_entry_draw) {
  KIT_BEGIN(text_entry_draw);
  KIT_FRAME_OPEN(FRAME_OF_TEXT_ENTRY_DRAW);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u16(reg(R_S0) + TEXT_SYSTEM_PEN_X, psp_load_u16(reg(R_S1) + TEXT_ENTRY_X));
  psp_store_u16(reg(R_S0) + TEXT_SYSTEM_PEN_Y, psp_load_u16(reg(R_S1) + TEXT_ENTRY_Y));
  // The depth is copied once per entry, so all its sprites share the same z.
  psp_store_u16(reg(R_S0) + TEXT_SYSTEM_PEN_DEPTH, psp_load_u16(reg(R_S0) + TEXT_SYSTEM_DEPTH));
  reg(R_S2) = psp_load_u32(reg(R_S1) + TEXT_ENTRY_STRING);
  for (;;) {
    // Codes are 16-bit units and the cursor moves on before the test, so a zero unit ends the text
    // even when it comes first.
    reg(R_S3) = psp_load_u16(reg(R_S2));
    reg(R_S2) += 2;
    if (reg(R_S3) == 0) break;
    if (reg(R_S3) == LINE_FEED) {
      // A line feed returns the pen to the entry's own x and moves y down by the line height. The
      // continue skips the advance, so the new line starts exactly at that x.
      psp_store_u16(reg(R_S0) + TEXT_SYSTEM_PEN_X, psp_load_u16(reg(R_S1) + TEXT_ENTRY_X));
      psp_store_u16(reg(R_S0) + TEXT_SYSTEM_PEN_Y,
                    static_cast<u16>(psp_load_u16(reg(R_S0) + TEXT_SYSTEM_PEN_Y) + psp_load_u8(reg(R_S1) + TEXT_ENTRY_LINE_H)));
      continue;
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(1, char_width_class);
    // Kept in a saved register because both the sprite call and the advance call need it, and v0
    // does not survive the first of them.
    reg(R_S4) = reg(R_V0);
    // Blank codes skip only the sprite; the advance below still runs, which is what leaves the
    // gap.
    if (!shows_nothing(reg(R_S3))) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S3);
      reg(R_A2) = reg(R_S4);
      reg(R_A3) = reg(R_S1);
      KIT_CALL_NOADDR(2, glyph_sprite_draw);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S3);
    reg(R_A2) = reg(R_S4);
    reg(R_A3) = psp_load_u8(reg(R_S1) + TEXT_ENTRY_CHAR_W);
    KIT_CALL_NOADDR(3, text_char_advance);
    // The sum is cut to 16 bits, so a pen pushed past 65535 wraps.
    psp_store_u16(reg(R_S0) + TEXT_SYSTEM_PEN_X, static_cast<u16>(psp_load_u16(reg(R_S0) + TEXT_SYSTEM_PEN_X) + reg(R_V0)));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08893894 glyph_sprite_draw: a0 = TextSystem (s0), a1 = code (s1), a2 = width class, a3 =
// TextEntry (s2). Emits the character's sprite at the pen. 96-byte frame: the page's slot
// record +16, the height's size exponent +44, the colour table half +48, s7 +60 (the list
// block), s6 +64 (raise), s5 +68 (chain), s4 +72 (sprite width), s3 +76 (slot), s2 +80, s1 +84,
// s0 +88, ra +92.
constexpr kit::frame_layout GLYPH_SPRITE_DRAW_FRAME{
    96, {{R_RA, 92}, {R_S0, 88}, {R_S1, 84}, {R_S2, 80}, {R_S3, 76}, {R_S4, 72}, {R_S5, 68}, {R_S6, 64}, {R_S7, 60}}};
KIT_BODY(glyph_sprite_draw) {
  KIT_BEGIN(glyph_sprite_draw);
  KIT_FRAME_OPEN(GLYPH_SPRITE_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A3);
  // The bound must be tested before the map is read, since the code is used directly as an index
  // of 16-bit entries.
  if (reg(R_S1) >= TEXT_SYSTEM_GLYPH_MAP_UNITS) goto done;
  reg(R_S3) = psp_load_u16(reg(R_S0) + TEXT_SYSTEM_GLYPH_MAP + 2 * reg(R_S1));
  if (reg(R_S3) == NO_SLOT) goto done;
  {
    const u32 w = psp_load_u8(reg(R_S2) + TEXT_ENTRY_CHAR_W);
    // Classes 0 and 2 are drawn at the full width byte, the others at half of it rounded down: 20
    // gives 10, 21 also gives 10.
    reg(R_S4) = (reg(R_A2) == 0 || reg(R_A2) == 2) ? w : w / 2;
  }
  reg(R_A0) = psp_load_u32(TEXTURE_SLOT_TABLE_PTR);
  kit::divu(reg(R_S3), psp_load_u16(reg(R_S0) + TEXT_SYSTEM_CELLS_PER_PAGE));
  // The quotient is the page: with 90 cells per page, slot 93 is on page 1 and asks for texture
  // slot 4.
  reg(R_A1) = (guest_regs.lo + FIRST_PAGE_SLOT) & 0xFF;
  reg(R_A2) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(1, texture_slot_get);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, text_layer_chain);
  reg(R_S5) = reg(R_V0);
  reg(R_S6) = 0;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, char_is_accented_capital);
  // The raise stays 0 unless the answer is exactly 1.
  if (reg(R_V0) == 1) reg(R_S6) = capital_raise(psp_load_u8(reg(R_S2) + TEXT_ENTRY_CHAR_H));
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  KIT_CALL_NOADDR(4, gfx_list_ptr_get);
  // The block is written in place at this address; the list pointer moves only at the end, once
  // all 104 bytes are filled.
  reg(R_S7) = reg(R_V0);  // P, the block's address
  {
    const u32 t = reg(R_S0), e = reg(R_S2), p = reg(R_S7), s = reg(R_S3);
    // The byte is signed. 0xFF becomes -1 and takes the pulse colour, 0 to 47 index the palette,
    // and 48 to 127 fall back to 0, which is also written into the entry and so lasts beyond this
    // draw.
    u32 index = kit::sext8(psp_load_u8(e + TEXT_ENTRY_COLOUR));
    if (kit::slt(PALETTE_ENTRIES - 1, index)) {
      psp_store_u8(e + TEXT_ENTRY_COLOUR, 0);
      index = 0;
    }
    const u32 colour = kit::slt(index, 0) ? psp_load_u32(t + TEXT_SYSTEM_PULSE_COLOUR) : psp_load_u32(t + TEXT_SYSTEM_PALETTE + 4 * index);
    // The colour's top byte is not used as alpha: zero or nonzero picks the half of the colour
    // table, and the vertex colour then gets 0xFF in its place.
    psp_store_u32(reg(R_SP) + 48, (colour >> 24) != 0 ? 1 : 0);  // half of the colour table
    const u32 vcolour = (colour & 0x00FFFFFF) | 0xFF000000;
    const u32 across = psp_load_u8(t + TEXT_SYSTEM_CELLS_ACROSS);
    kit::divu(s, across);
    // Read before the next division, which overwrites hi. With 10 across and 9 down, slot 93 gives
    // column 3, then 9 modulo 9 gives row 0 on its page.
    const u32 column = guest_regs.hi;
    kit::divu(guest_regs.lo, psp_load_u8(t + TEXT_SYSTEM_CELLS_DOWN));
    const u32 row = guest_regs.hi;
    const u32 cw = psp_load_u8(t + TEXT_SYSTEM_CELL_W), ch = psp_load_u8(t + TEXT_SYSTEM_CELL_H);
    const u32 u = cw * column, v = ch * row;
    const u32 x = psp_load_u16(t + TEXT_SYSTEM_PEN_X), y = psp_load_u16(t + TEXT_SYSTEM_PEN_Y), z = psp_load_u16(t + TEXT_SYSTEM_PEN_DEPTH);
    const u32 h = psp_load_u8(e + TEXT_ENTRY_CHAR_H), r = reg(R_S6);
    // The raise is added to both corners, so the sprite shifts without changing height. Each
    // vertex takes 16 bytes, which puts the command words at +32.
    text_sprite_vertex(p, u, v, vcolour, x, y + r, z);
    text_sprite_vertex(p + 16, u + cw, v + ch, vcolour, x + reg(R_S4), y + h + r, z);
  }
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = psp_load_u16(reg(R_SP) + 16 + TEXTURE_SLOT_HEIGHT);
  KIT_CALL_NOADDR(5, pow2_exponent_ceil);
  // Saved in the frame because the width's call below returns its own exponent in the same
  // register.
  psp_store_u32(reg(R_SP) + 44, reg(R_V0));
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = psp_load_u16(reg(R_SP) + 16 + TEXTURE_SLOT_WIDTH);
  KIT_CALL_NOADDR(6, pow2_exponent_ceil);
  {
    const u32 p = reg(R_S7), slot = reg(R_SP) + 16;
    const u32 texels = psp_load_u32(slot + TEXTURE_SLOT_ADDRESS), clut = psp_load_u32(slot + TEXTURE_SLOT_PALETTE);
    // Addresses are split, since a command word has only 24 bits beside its command byte. Vertices
    // at 0x08A50000 give 0x10080000 for the top byte and 0x01A50000 for the rest; the texel and
    // colour table addresses are divided in the same way.
    const u32 words[18] = {
        0x10000000 | ((p & 0xFF000000) >> 8),
        0x01000000 | (p & 0x00FFFFFF),
        0xC2000000,
        0xC3000000 | psp_load_u16(slot + TEXTURE_SLOT_FORMAT),
        0xA0000000 | (texels & 0x00FFFFFF),
        0xA8000000 | ((texels >> 8) & 0x00FF0000) | psp_load_u16(slot + TEXTURE_SLOT_WIDTH),
        0xB8000000 | (psp_load_u32(reg(R_SP) + 44) << 8) | reg(R_V0),
        0xC5000000 | (psp_load_u32(reg(R_SP) + 48) << 16) | 0xFF00 | psp_load_u16(slot + TEXTURE_SLOT_PALETTE_FORMAT),
        0xB0000000 | (clut & 0x00FFFFFF),
        0xB1000000 | ((clut >> 8) & 0x00FF0000),
        0xC4000000 | 4,
        0xCB000000,
        0x1E000001,
        0x50000001,
        0x1280011E,
        0x04060002,
        0x10000000,
        0x08000000,
    };
    for (u32 i = 0; i < 18; ++i) psp_store_u32(p + 32 + 4 * i, words[i]);
  }
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  // The chain receives the address of the 18 command words, past the two vertices.
  reg(R_A1) = reg(R_S7) + 32;
  reg(R_A2) = 18;
  reg(R_A3) = reg(R_S5);
  KIT_CALL_NOADDR(7, gfx_chain_append);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  // 32 bytes of vertices plus 18 words of 4 bytes make 104, so the next block starts right behind
  // this one.
  reg(R_A1) = reg(R_S7) + 104;
  KIT_CALL_NOADDR(8, gfx_list_ptr_set);
// The early exits land here before anything is written, leaving the list pointer and the chain as
// they were.
done:;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
