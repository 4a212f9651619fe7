// The glyph cache: the code map from character codes to cells of the three 4-bit glyph pages,
// the per-layer collection of the characters about to be drawn, the choice of a cell (with the
// replacement of slots unused for two frames), and the rasteriser that draws one character of
// the firmware font into its cell.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/text_font/text_system.h"
#include "game_records/eboot/font_char_info.h"
#include "game_records/eboot/font_glyph_image.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

constexpr u32 PENDING_BYTES = 864;
constexpr u32 NO_SLOT = 0xFFFF;
constexpr u32 REQUESTED_AGE = 2;
constexpr u32 FIRST_PAGE_SLOT = 3;
constexpr u32 PAGE_LINE_BYTES = 128;
constexpr u32 PAGE_SIZE = 256;

// The text render state that opens each layer's glyph sprites, ending in a BASE/JUMP pair that
// gfx_chain_append rewrites.
constexpr u32 TEXT_STATE_WORDS[12] = {0x23000000, 0xDE000000, 0x21000001, 0xDF000032,
                                      0x22000001, 0xDBFF0003, 0xC9000100, 0xC0000000,
                                      0xC7000000, 0xC6000101, 0x10000000, 0x08000000};

// The tables hold 432 slots; a font whose cells would make more is capped there.
u32 capacity(u32 text) {
  const u32 c = psp_load_u16(text + TEXT_SYSTEM_GLYPH_CAPACITY);
  return c < TEXT_SYSTEM_GLYPH_CAPACITY_MAX ? c : TEXT_SYSTEM_GLYPH_CAPACITY_MAX;
}

u32 quotient(u32 a, u32 b) {
  kit::divu(a, b);
  return guest_regs.lo;
}
u32 remainder(u32 a, u32 b) {
  kit::divu(a, b);
  return guest_regs.hi;
}

bool rasterize_blank(u32 c) { return c != 0x000A && text_code_is_blank(c); }

constexpr u32 SLOT_TEXELS = 8;  // texture slot record: texel address

// glyph_rasterize's frame.
constexpr u32 RAST_FRAME = 160, RAST_SLOT = 16, RAST_INFO = 40, RAST_IMAGE = 104;

}  // namespace

// 0x08892fb0 glyph_frame_prepare: a0 = TextSystem (s0). Opens the layer's draw chain with the
// text render state, then collects and rasterises the layer's new glyphs. 16-byte frame, ra +12,
// s0 +8, s1 +4 (chain), s2 +0 (list pointer).
constexpr kit::frame_layout GLYPH_FRAME_PREPARE_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}, {R_S2, 0}}};
KIT_BODY(glyph_frame_prepare) {
  KIT_BEGIN(glyph_frame_prepare);
  KIT_FRAME_OPEN(GLYPH_FRAME_PREPARE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, text_layer_chain);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  KIT_CALL_NOADDR(2, gfx_list_ptr_get);
  reg(R_S2) = reg(R_V0);
  for (u32 i = 0; i < 12; ++i) psp_store_u32(reg(R_S2) + 4 * i, TEXT_STATE_WORDS[i]);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = 12;
  reg(R_A3) = reg(R_S1);
  KIT_CALL_NOADDR(3, gfx_chain_append);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = reg(R_S2) + 48;
  KIT_CALL_NOADDR(4, gfx_list_ptr_set);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, glyph_cache_collect);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, glyph_cache_render_pending);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088930a0 text_layer_end_hook: returns at once.
KIT_BODY(text_layer_end_hook) {
  KIT_ENTER(text_layer_end_hook);
  KIT_RETURN();
}

// 0x088930a8 glyph_cache_collect: a0 = TextSystem (s0); requests a glyph for every shown
// character of the entries of the layer being drawn. 32-byte frame, ra +28, s0 +24, s1 +20
// (entry index), s2 +16 (text cursor).
constexpr kit::frame_layout GLYPH_CACHE_COLLECT_FRAME{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}}};
KIT_BODY(glyph_cache_collect) {
  KIT_BEGIN(glyph_cache_collect);
  KIT_FRAME_OPEN(GLYPH_CACHE_COLLECT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_S0) + TEXT_SYSTEM_GLYPH_PENDING;
  reg(R_A1) = 0;
  reg(R_A2) = PENDING_BYTES;
  KIT_CALL_NOADDR(1, memset);
  for (reg(R_S1) = 0;; reg(R_S1) += 1) {
    const u32 layer = kit::sext8(psp_load_u8(reg(R_S0) + TEXT_SYSTEM_DRAW_LAYER));
    if (reg(R_S1) >= psp_load_u8(reg(R_S0) + TEXT_SYSTEM_ENTRY_COUNTS + layer)) break;
    const u32 e = psp_load_u32(reg(R_S0) + TEXT_SYSTEM_QUEUES + 4 * layer) + TEXT_ENTRY_SIZE * reg(R_S1);
    for (reg(R_S2) = psp_load_u32(e + TEXT_ENTRY_STRING); psp_load_u16(reg(R_S2)) != 0; reg(R_S2) += 2) {
      if (text_code_is_blank(psp_load_u16(reg(R_S2)))) continue;
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = psp_load_u16(reg(R_S2));
      KIT_CALL_NOADDR(2, glyph_cache_request);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08893198 glyph_cache_request: a0 = TextSystem (s0), a1 = code (s1, low 16 bits). v0 = 1
// when the code took a new slot (now pending), 0 when it was cached (its age renewed) or cannot
// be cached. 16-byte frame, ra +12, s0 +8, s1 +4.
constexpr kit::frame_layout GLYPH_CACHE_REQUEST_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(glyph_cache_request) {
  KIT_BEGIN(glyph_cache_request);
  KIT_FRAME_OPEN(GLYPH_CACHE_REQUEST_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_V0) = 0;
  if (reg(R_S1) < TEXT_SYSTEM_GLYPH_MAP_UNITS) {
    const u32 slot = psp_load_u16(reg(R_S0) + TEXT_SYSTEM_GLYPH_MAP + 2 * reg(R_S1));
    if (slot != NO_SLOT) {
      psp_store_u8(reg(R_S0) + TEXT_SYSTEM_GLYPH_AGES + slot, REQUESTED_AGE);
    } else {
      KIT_CALL_NOADDR(1, glyph_cache_take_slot);
      const u32 t = reg(R_S0), s = reg(R_V0) & 0xFFFF, cap = capacity(t);
      psp_store_u16(t + TEXT_SYSTEM_GLYPH_CURSOR, static_cast<u16>(s));
      psp_store_u16(t + TEXT_SYSTEM_GLYPH_MAP + 2 * reg(R_S1), static_cast<u16>(s));
      psp_store_u16(t + TEXT_SYSTEM_GLYPH_PENDING + 2 * s, static_cast<u16>(reg(R_S1)));
      psp_store_u8(t + TEXT_SYSTEM_GLYPH_AGES + s, REQUESTED_AGE);
      u32 used = psp_load_u16(t + TEXT_SYSTEM_GLYPHS_USED) + 1;
      if (used > cap) used = cap;
      psp_store_u16(t + TEXT_SYSTEM_GLYPHS_USED, static_cast<u16>(used));
      if (used < cap) psp_store_u16(t + TEXT_SYSTEM_GLYPH_CURSOR, static_cast<u16>(psp_load_u16(t + TEXT_SYSTEM_GLYPH_CURSOR) + 1));
      reg(R_V0) = 1;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088932a8 glyph_cache_take_slot: v0 = the slot for a new code: the next never-used one while
// the cache is not full; else the lowest unpinned slot unused for two frames, else the last
// pinned slot (unpinned), else slot 0, whose old code is unmapped.
KIT_BODY(glyph_cache_take_slot) {
  KIT_ENTER(glyph_cache_take_slot);
  const u32 t = reg(R_A0), cap = capacity(t);
  if (psp_load_u16(t + TEXT_SYSTEM_GLYPHS_USED) < cap) {
    reg(R_V0) = psp_load_u16(t + TEXT_SYSTEM_GLYPH_CURSOR);
    KIT_RETURN();
  }
  u32 s = psp_load_u16(t + TEXT_SYSTEM_GLYPHS_PINNED);
  while (s < cap && psp_load_u8(t + TEXT_SYSTEM_GLYPH_AGES + s) != 0) ++s;
  if (s >= cap) {
    const u32 pinned = psp_load_u16(t + TEXT_SYSTEM_GLYPHS_PINNED);
    s = 0;
    if (pinned != 0) {
      s = pinned - 1;
      psp_store_u16(t + TEXT_SYSTEM_GLYPHS_PINNED, static_cast<u16>(s));
    }
  }
  for (u32 code = 0; code < TEXT_SYSTEM_GLYPH_MAP_UNITS; ++code) {
    if (psp_load_u16(t + TEXT_SYSTEM_GLYPH_MAP + 2 * code) == s) {
      psp_store_u16(t + TEXT_SYSTEM_GLYPH_MAP + 2 * code, NO_SLOT);
      break;
    }
  }
  reg(R_V0) = s;
  KIT_RETURN();
}

// 0x08893390 glyph_cache_render_pending: a0 = TextSystem (s0); rasterises every pending code
// into its slot's cell. 32-byte frame, ra +28, s0 +24, s1 +20 (slot).
constexpr kit::frame_layout GLYPH_CACHE_RENDER_PENDING_FRAME{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}}};
KIT_BODY(glyph_cache_render_pending) {
  KIT_BEGIN(glyph_cache_render_pending);
  KIT_FRAME_OPEN(GLYPH_CACHE_RENDER_PENDING_FRAME);
  reg(R_S0) = reg(R_A0);
  for (reg(R_S1) = 0; reg(R_S1) < capacity(reg(R_S0)); reg(R_S1) += 1) {
    const u32 t = reg(R_S0), s = reg(R_S1);
    const u32 code = psp_load_u16(t + TEXT_SYSTEM_GLYPH_PENDING + 2 * s);
    if (code == 0) continue;
    const u32 across = psp_load_u8(t + TEXT_SYSTEM_CELLS_ACROSS);
    const u32 column = remainder(s, across);
    const u32 row = remainder(quotient(s, across), psp_load_u8(t + TEXT_SYSTEM_CELLS_DOWN));
    reg(R_A2) = quotient(s, psp_load_u16(t + TEXT_SYSTEM_CELLS_PER_PAGE));
    reg(R_A0) = t;
    reg(R_A1) = code;
    reg(R_A3) = psp_load_u8(t + TEXT_SYSTEM_CELL_W) * column;
    reg(R_T0) = psp_load_u8(t + TEXT_SYSTEM_CELL_H) * row;
    KIT_CALL_NOADDR(1, glyph_rasterize);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08893444 glyph_rasterize: a0 = TextSystem (s0), a1 = code (s1), a2 = page, a3 = cell x (s2),
// t0 = cell y (s3). Clears the cell and draws the character's bitmap into it, positions in
// 1/64 pixel. 160-byte frame: the page's slot record +16, the character information +40, the
// glyph image record +104, s0 +132, s1 +136, s2 +140, s3 +144, s4 +148 (width class), ra
// +156.
constexpr kit::frame_layout GLYPH_RASTERIZE_FRAME{
    RAST_FRAME, {{R_RA, 156}, {R_S0, 132}, {R_S1, 136}, {R_S2, 140}, {R_S3, 144}, {R_S4, 148}}};
KIT_BODY(glyph_rasterize) {
  KIT_BEGIN(glyph_rasterize);
  KIT_FRAME_OPEN(GLYPH_RASTERIZE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = reg(R_T0);
  reg(R_A1) = (reg(R_A2) + FIRST_PAGE_SLOT) & 0xFF;
  reg(R_A0) = psp_load_u32(TEXTURE_SLOT_TABLE_PTR);
  reg(R_A2) = reg(R_SP) + RAST_SLOT;
  KIT_CALL_NOADDR(1, texture_slot_get);
  {
    const u32 sp = reg(R_SP), t = reg(R_S0);
    const u32 image = sp + RAST_IMAGE, texels = psp_load_u32(sp + RAST_SLOT + SLOT_TEXELS);
    psp_store_u32(image + FONT_GLYPH_IMAGE_FORMAT, 0);
    psp_store_u16(image + FONT_GLYPH_IMAGE_BUF_W, PAGE_SIZE);
    psp_store_u16(image + FONT_GLYPH_IMAGE_BUF_H, PAGE_SIZE);
    psp_store_u16(image + FONT_GLYPH_IMAGE_PITCH, PAGE_LINE_BYTES);
    psp_store_u16(image + FONT_GLYPH_IMAGE_PAD, 0);
    psp_store_u32(image + FONT_GLYPH_IMAGE_BUFFER, texels);
    kit::div(reg(R_S2), 2);
    u32 line = texels + PAGE_LINE_BYTES * reg(R_S3) + guest_regs.lo;
    const u32 cell_w = psp_load_u8(t + TEXT_SYSTEM_CELL_W), cell_h = psp_load_u8(t + TEXT_SYSTEM_CELL_H);
    for (u32 row = 0; row < cell_h; ++row, line += PAGE_LINE_BYTES)
      for (u32 b = 0; b < cell_w / 2; ++b) psp_store_u8(line + b, 0);
  }
  if (rasterize_blank(reg(R_S1))) goto done;
  if (reg(R_S1) == 0x5C) reg(R_S1) = 0x3035;  // the backslash is drawn from the library's 0x3035
  reg(R_A0) = psp_load_u32(reg(R_S0) + TEXT_SYSTEM_FONT_HANDLE);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_SP) + RAST_INFO;
  KIT_IMPORT_NOADDR(2, sceFontGetCharInfo);
  if (reg(R_V0) != 0) goto done;
  {
    const u32 sp = reg(R_SP), t = reg(R_S0), info = sp + RAST_INFO;
    const u32 pad_x = psp_load_u8(t + TEXT_SYSTEM_GAP_X) / 2, pad_y = psp_load_u8(t + TEXT_SYSTEM_GAP_Y) / 2;
    const u32 ascender = psp_load_u32(t + TEXT_SYSTEM_FONT_ASCENDER);
    const u32 bm_left = psp_load_u32(info + FONT_CHAR_INFO_BITMAP_LEFT), bm_top = psp_load_u32(info + FONT_CHAR_INFO_BITMAP_TOP);
    const u32 area_x = (pad_x + reg(R_S2)) * 64, area_y = (pad_y + reg(R_S3)) * 64;
    psp_store_u32(sp + RAST_IMAGE + FONT_GLYPH_IMAGE_X, area_x + bm_left * 64);
    psp_store_u32(sp + RAST_IMAGE + FONT_GLYPH_IMAGE_Y, area_y + ascender - bm_top * 64);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, char_width_class);
  {
    const u32 sp = reg(R_SP), t = reg(R_S0), info = sp + RAST_INFO, code = reg(R_S1);
    const u32 pad_x = psp_load_u8(t + TEXT_SYSTEM_GAP_X) / 2, pad_y = psp_load_u8(t + TEXT_SYSTEM_GAP_Y) / 2;
    const u32 area_x = (pad_x + reg(R_S2)) * 64, area_y = (pad_y + reg(R_S3)) * 64;
    const u32 glyph_w = psp_load_u8(t + TEXT_SYSTEM_GLYPH_W), glyph_h = psp_load_u8(t + TEXT_SYSTEM_GLYPH_H);
    const u32 bm_w = psp_load_u32(info + FONT_CHAR_INFO_BITMAP_W), bm_h = psp_load_u32(info + FONT_CHAR_INFO_BITMAP_H);
    const u32 bm_top = psp_load_u32(info + FONT_CHAR_INFO_BITMAP_TOP);
    const u32 ascender = psp_load_u32(t + TEXT_SYSTEM_FONT_ASCENDER);
    if (reg(R_V0) == 1 && psp_load_u8(t + TEXT_SYSTEM_CENTRING) == 0)
      psp_store_u32(sp + RAST_IMAGE + FONT_GLYPH_IMAGE_X, area_x + kit::sra(glyph_w - bm_w, 1) * 64);
    const bool font0 = psp_load_u32(t + TEXT_SYSTEM_FONT_INDEX) == 0;
    if (font0 && kit::slt(ascender + pad_y * 64 - bm_top * 64, 0))
      psp_store_u32(sp + RAST_IMAGE + FONT_GLYPH_IMAGE_Y, area_y + (glyph_h - bm_h) * 64);
    if (code == 42 || code == 215)
      psp_store_u32(sp + RAST_IMAGE + FONT_GLYPH_IMAGE_Y, area_y + (((glyph_h - bm_h) * 32) & ~63u));
    if (code == 198 || code == 208 || code == 216)
      psp_store_u32(sp + RAST_IMAGE + FONT_GLYPH_IMAGE_Y, area_y + (glyph_h - bm_h) * 64);
    reg(R_S4) = reg(R_V0);  // the width class, for the second draw
  }
  reg(R_A0) = psp_load_u32(reg(R_S0) + TEXT_SYSTEM_FONT_HANDLE);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_SP) + RAST_IMAGE;
  KIT_IMPORT_NOADDR(4, sceFontGetCharGlyphImage);
  if (reg(R_V0) != 0) goto done;
  if (psp_load_u32(reg(R_S0) + TEXT_SYSTEM_FONT_INDEX) == 0 && reg(R_S4) == 1) {
    // The main font's narrow glyphs are drawn again 31/64 pixel to the left, which thickens them.
    psp_store_u32(reg(R_SP) + RAST_IMAGE + FONT_GLYPH_IMAGE_X, psp_load_u32(reg(R_SP) + RAST_IMAGE + FONT_GLYPH_IMAGE_X) - 31);
    reg(R_A0) = psp_load_u32(reg(R_S0) + TEXT_SYSTEM_FONT_HANDLE);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_SP) + RAST_IMAGE;
    KIT_IMPORT_NOADDR(5, sceFontGetCharGlyphImage);
  }
done:;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
