// Drawing a layer's icons: the icon sheet's texture state once, then one sprite per icon, cut
// from the sheet's rectangle of its number and stretched to the icon's size.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/text_font/text_sprite.h"
#include "game/eboot/text_font/text_system.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/pack_image_info.h"

namespace game::eboot {
namespace {

// Valid colour indices run from 0 to 47; the draw loop resets larger ones to 0.
constexpr u32 PALETTE_ENTRIES = 48;

// Frame: the sheet's PackImageInfo +16 (tagged_pack_entry_lookup fills it), the height's size
// exponent +40, s0 +44 (TextSystem), s1 +48 (icon record), s2 +52 (icons left), s3 +56 (chain),
// s4 +60 (list block), ra +76.
constexpr u32 FRAME = 80, SHEET = 16, HEIGHT_EXP = 40;
}  // namespace

// 0x08892a88 text_icons_draw: a0 = TextSystem, a1 = first TextIcon, a2 = count (byte), a3 =
// draw chain.
constexpr kit::frame_layout TEXT_ICONS_DRAW_FRAME{
    FRAME, {{R_RA, 76}, {R_S0, 44}, {R_S1, 48}, {R_S2, 52}, {R_S3, 56}, {R_S4, 60}}};
// Each block is built the same way: get the list pointer, write the words there, append them to
// the chain, then set the pointer past what was written. The state block has to be appended first,
// because the icon blocks carry no texture settings of their own.
KIT_BODY(text_icons_draw) {
  KIT_BEGIN(text_icons_draw);
  KIT_FRAME_OPEN(TEXT_ICONS_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  // A count of 0 still appends the texture state; only the loop is skipped.
  reg(R_S2) = reg(R_A2) & 0xFF;
  reg(R_S3) = reg(R_A3);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, res_registry_find);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  // The sheet's description is written to the frame here, and the size, address and palette loads
  // below depend on it.
  reg(R_T1) = reg(R_SP) + SHEET;
  KIT_CALL_NOADDR(2, tagged_pack_entry_lookup);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  KIT_CALL_NOADDR(3, gfx_list_ptr_get);
  reg(R_S4) = reg(R_V0);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = psp_load_u16(reg(R_SP) + SHEET + PACK_IMAGE_INFO_HEIGHT);
  KIT_CALL_NOADDR(4, pow2_exponent_ceil);
  // The next call overwrites v0, so the height's exponent is kept in the frame. The width's
  // exponent stays in v0 until the words are built, so no call may come between.
  psp_store_u32(reg(R_SP) + HEIGHT_EXP, reg(R_V0));
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = psp_load_u16(reg(R_SP) + SHEET + PACK_IMAGE_INFO_WIDTH);
  KIT_CALL_NOADDR(5, pow2_exponent_ceil);
  {
    const u32 sheet = reg(R_SP) + SHEET, p = reg(R_S4);
    const u32 texels = psp_load_u32(sheet + PACK_IMAGE_INFO_PIXELS), clut = psp_load_u32(sheet + PACK_IMAGE_INFO_PALETTE);
    // An address is split over two words: its low 24 bits in the first, its top byte in bits 16 to
    // 23 of the second. Texels at 0x08A12345 give 0xA0A12345 and 0xA8080000 with the width in the
    // low bits. Exponents 7 for height and 8 for width give 0xB8000708.
    const u32 words[22] = {
        0x23000000, 0xDE000000, 0x21000001, 0xDF000032, 0x22000001, 0xDBFF0003, 0xC9000100, 0xC0000000,
        0xC7000101, 0xC6000101, 0xC2000001,
        0xC3000000 | psp_load_u32(sheet + PACK_IMAGE_INFO_FORMAT),
        0xA0000000 | (texels & 0x00FFFFFF),
        0xA8000000 | ((texels >> 8) & 0x00FF0000) | psp_load_u16(sheet + PACK_IMAGE_INFO_WIDTH),
        0xB8000000 | (psp_load_u32(reg(R_SP) + HEIGHT_EXP) << 8) | reg(R_V0),
        0xC500FF00 | psp_load_u32(sheet + PACK_IMAGE_INFO_PALETTE_FORMAT),
        0xB0000000 | (clut & 0x00FFFFFF),
        0xB1000000 | ((clut >> 8) & 0x00FF0000),
        0xC4000000 | (psp_load_u32(sheet + PACK_IMAGE_INFO_COLOURS) >> 3),
        0xCB000000, 0x10000000, 0x08000000,
    };
    for (u32 i = 0; i < 22; ++i) psp_store_u32(p + 4 * i, words[i]);
  }
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = 22;
  reg(R_A3) = reg(R_S3);
  KIT_CALL_NOADDR(6, gfx_chain_append);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  // 22 words of 4 bytes are 88; the array size, the append count and this offset must change
  // together.
  reg(R_A1) = reg(R_S4) + 88;
  KIT_CALL_NOADDR(7, gfx_list_ptr_set);
  for (; reg(R_S2) != 0; reg(R_S2) -= 1, reg(R_S1) += TEXT_ICON_SIZE) {
    reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
    KIT_CALL_NOADDR(8, gfx_list_ptr_get);
    reg(R_S4) = reg(R_V0);
    {
      const u32 t = reg(R_S0), icon = reg(R_S1), q = reg(R_S4);
      const u32 n = psp_load_u8(icon + TEXT_ICON_NUMBER), rect = ICON_RECTS + 4 * n;
      u32 colour = 0xFFFFFFFF;
      // Only icons 10 and 11 are tinted; the others keep the white set above.
      if (n == 10 || n == 11) {
        u32 index = kit::sext8(psp_load_u8(icon + TEXT_ICON_COLOUR));
        // The index is a signed byte. 48 to 127 become 0, and that 0 is also written back into the
        // caller's icon record. Bytes 0x80 to 0xFF are negative and pick the pulse colour, so 0xFF
        // pulses while 0x30 ends as entry 0.
        if (kit::slt(PALETTE_ENTRIES - 1, index)) {
          psp_store_u8(icon + TEXT_ICON_COLOUR, 0);
          index = 0;
        }
        colour = kit::slt(index, 0) ? psp_load_u32(t + TEXT_SYSTEM_PULSE_COLOUR) : psp_load_u32(t + TEXT_SYSTEM_PALETTE + 4 * index);
        colour |= 0xFF000000;
      }
      const u32 u = psp_load_u8(rect), v = psp_load_u8(rect + 1), w = psp_load_u8(rect + 2), h = psp_load_u8(rect + 3);
      const u32 x = psp_load_u16(icon + TEXT_ICON_X), y = psp_load_u16(icon + TEXT_ICON_Y);
      const u32 size = psp_load_u16(icon + TEXT_ICON_ICON_SIZE), z = psp_load_u16(t + TEXT_SYSTEM_PEN_DEPTH);
      // Two opposite corners define the sprite. A rectangle of 16, 32, 24, 24 with size 32 at
      // (100, 50) maps texels (16, 32)-(40, 56) to the screen square (100, 50)-(132, 82).
      text_sprite_vertex(q, u, v, colour, x, y, z);
      text_sprite_vertex(q + 16, u + w, v + h, colour, x + size, y + size, z);
      // The first two words carry the vertices' address: q = 0x08A00040 gives 0x10080000 and
      // 0x01A00040.
      const u32 words[8] = {0x10000000 | ((q & 0xFF000000) >> 8), 0x01000000 | (q & 0x00FFFFFF), 0x1E000001, 0x50000001,
                            0x1280011E, 0x04060002, 0x10000000, 0x08000000};
      for (u32 i = 0; i < 8; ++i) psp_store_u32(q + 32 + 4 * i, words[i]);
    }
    reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
    // Only the eight words after the two 16-byte vertices join the chain; the vertices are reached
    // through their address.
    reg(R_A1) = reg(R_S4) + 32;
    reg(R_A2) = 8;
    reg(R_A3) = reg(R_S3);
    KIT_CALL_NOADDR(9, gfx_chain_append);
    reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
    // Steps over 32 bytes of vertices and 32 of words, so the next icon does not overwrite
    // vertices the list still refers to.
    reg(R_A1) = reg(R_S4) + 64;
    KIT_CALL_NOADDR(10, gfx_list_ptr_set);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
