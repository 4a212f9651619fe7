// The download task's system-font text: the font start-up, the glyph cache's reset, cell clearing
// and per-frame ageing, the drawing of a glyph list as textured rectangles, and the Shift-JIS
// classification and glyph indices the text layout looks characters up by. Runs on the thread of
// the download task's frame loop; nothing is locked.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_glyph_entry.h"
#include "game_records/download_task/dl_glyph_image.h"
#include "game_records/download_task/dl_placed_glyph.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;

namespace {

constexpr u32 GLYPH_BUFFER_SIZE = 0x10000;
constexpr u32 PAGE_SIZE = 0x8000;
constexpr u32 CELLS_PER_PAGE = 110;
constexpr u32 CELLS_ACROSS = 11;
constexpr u32 CELL_ROWS = 24;
constexpr u32 CELL_ROW_BYTES = 11;
constexpr u32 PAGE_ROW_BYTES = 128;
constexpr u32 TEXTURE_MAPPING = 9;
constexpr u32 VERTEX_TYPE = 0x800102;  // 16-bit texels and positions, through mode
constexpr u32 TRIANGLE_STRIP = 4;
constexpr u32 VERTEX_SIZE = 10;
constexpr u32 SERVICE_ALLOC = 2;
constexpr u32 ERROR_RESULT = 0xFFFFFFFF;

// The font start-up's frame (ours), 232 bytes: the library parameters +0..+43, the error word +44,
// the memory request +48/+52, the style record +56..+223, ra +224.
constexpr u32 START_PARAMS = 0;
constexpr u32 START_ERROR = 44;
constexpr u32 START_REQUEST = 48;
constexpr u32 START_STYLE = 56;
constexpr u32 STYLE_SIZE = 168;
constexpr u32 STYLE_H_SIZE = 0;
constexpr u32 STYLE_V_SIZE = 4;
constexpr u32 STYLE_FAMILY = 20;
constexpr u32 STYLE_STYLE = 22;
constexpr u32 STYLE_LANGUAGE = 26;

u32 entry_address(u32 index) { return DL_GLYPH_ENTRIES + index * DL_GLYPH_ENTRY_SIZE; }

void put_vertex(u32 at, u32 u, u32 v, u32 x, u32 y) {
  psp_store_u16(at + 0, static_cast<u16>(u));
  psp_store_u16(at + 2, static_cast<u16>(v));
  psp_store_u16(at + 4, static_cast<u16>(x));
  psp_store_u16(at + 6, static_cast<u16>(y));
  psp_store_u16(at + 8, 0);
}

// A JIS X 0208 row with the empty rows 0x29-0x2C and 0x2E-0x2F closed up.
u32 compact_row(u32 row) {
  if (row < 0x2D) return row;
  if (row < 0x30) return kit::sub(row, 4);
  return kit::sub(row, 6);
}

}  // namespace

// 0x09a685c0 dl_glyph_cache_reset: the glyph buffer cleared and every cache entry free, the free
// list in index order. 16-byte frame (ours): ra +0.
constexpr kit::frame_layout DL_GLYPH_CACHE_RESET_FRAME{16, {{R_RA, 0}}};
KIT_BODY(dl_glyph_cache_reset) {
  KIT_BEGIN(dl_glyph_cache_reset);
  KIT_FRAME_OPEN(DL_GLYPH_CACHE_RESET_FRAME);
  reg(R_A0) = psp_load_u32(DL_GLYPH_TEXTURE);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(DL_GLYPH_TEXTURE_SIZE);
  KIT_CALL_NOADDR(1, eboot::memset);
  reg(R_A0) = DL_GLYPH_ENTRIES;
  reg(R_A1) = 0;
  reg(R_A2) = DL_GLYPH_ENTRY_SIZE * DL_GLYPH_ENTRY_COUNT;
  KIT_CALL_NOADDR(2, eboot::memset);
  psp_store_u32(entry_address(0) + DL_GLYPH_ENTRY_NEXT, 0);
  psp_store_u16(entry_address(0) + DL_GLYPH_ENTRY_INDEX, 0);
  for (u32 i = 1; i < DL_GLYPH_ENTRY_COUNT; ++i) {
    psp_store_u16(entry_address(i) + DL_GLYPH_ENTRY_INDEX, static_cast<u16>(i));
    psp_store_u32(entry_address(i - 1) + DL_GLYPH_ENTRY_PREV, entry_address(i));
    psp_store_u32(entry_address(i) + DL_GLYPH_ENTRY_NEXT, entry_address(i - 1));
  }
  psp_store_u32(entry_address(DL_GLYPH_ENTRY_COUNT - 1) + DL_GLYPH_ENTRY_PREV, 0);
  psp_store_u32(DL_GLYPH_USED_HEAD, 0);
  psp_store_u32(DL_GLYPH_FREE_HEAD, entry_address(0));
  psp_store_u32(DL_GLYPH_USED_TAIL, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a687d0 dl_font_start: opens the system font (library, glyph buffer, best font for a 10-point
// Japanese style, its information) and resets the glyph cache; v0 = 0, or -1 after the first
// failure, which prints one line and undoes nothing.
constexpr kit::frame_layout DL_FONT_START_FRAME{232, {{R_RA, 224}}};
KIT_BODY(dl_font_start) {
  KIT_BEGIN(dl_font_start);
  KIT_FRAME_OPEN(DL_FONT_START_FRAME);
  for (u32 i = 0; i < 11; ++i)
    psp_store_u32(reg(R_SP) + START_PARAMS + 4 * i, psp_load_u32(DL_FONT_LIB_PARAMS + 4 * i));
  reg(R_A0) = reg(R_SP) + START_PARAMS;
  reg(R_A1) = reg(R_SP) + START_ERROR;
  KIT_IMPORT_NOADDR(1, sceFontNewLib);
  psp_store_u32(DL_FONT_LIB_HANDLE, reg(R_V0));
  if (psp_load_u32(reg(R_SP) + START_ERROR) != 0) {
    reg(R_A0) = DL_FMT_FONT_LIB_FAILED;
    reg(R_A1) = psp_load_u32(reg(R_SP) + START_ERROR);
    KIT_CALL_NOADDR(2, eboot::printf);
    reg(R_V0) = ERROR_RESULT;
    goto out;
  }
  psp_store_u32(DL_GLYPH_TEXTURE_SIZE, GLYPH_BUFFER_SIZE);
  psp_store_u32(reg(R_SP) + START_REQUEST, GLYPH_BUFFER_SIZE);
  reg(R_A0) = SERVICE_ALLOC;
  reg(R_A1) = reg(R_SP) + START_REQUEST;
  KIT_CALL_NOADDR(3, dl_service_call);
  psp_store_u32(DL_GLYPH_TEXTURE, psp_load_u32(reg(R_SP) + START_REQUEST + 4));
  if (psp_load_u32(DL_GLYPH_TEXTURE) == 0) {
    reg(R_A0) = DL_FMT_GLYPH_BUFFER_FAILED;
    KIT_CALL_NOADDR(4, eboot::printf);
    reg(R_V0) = ERROR_RESULT;
    goto out;
  }
  for (u32 i = 0; i < STYLE_SIZE; i += 4) psp_store_u32(reg(R_SP) + START_STYLE + i, 0);
  psp_store_float(reg(R_SP) + START_STYLE + STYLE_V_SIZE, 10.0f);
  psp_store_float(reg(R_SP) + START_STYLE + STYLE_H_SIZE, 10.0f);
  psp_store_u16(reg(R_SP) + START_STYLE + STYLE_LANGUAGE, 1);
  psp_store_u16(reg(R_SP) + START_STYLE + STYLE_FAMILY, 0);
  psp_store_u16(reg(R_SP) + START_STYLE + STYLE_STYLE, 0);
  reg(R_A0) = psp_load_u32(DL_FONT_LIB_HANDLE);
  reg(R_A1) = reg(R_SP) + START_STYLE;
  reg(R_A2) = reg(R_SP) + START_ERROR;
  KIT_IMPORT_NOADDR(5, sceFontFindOptimumFont);
  if (psp_load_u32(reg(R_SP) + START_ERROR) != 0) {
    reg(R_A0) = DL_FMT_FONT_FIND_FAILED;
    reg(R_A1) = psp_load_u32(reg(R_SP) + START_ERROR);
    KIT_CALL_NOADDR(6, eboot::printf);
    reg(R_V0) = ERROR_RESULT;
    goto out;
  }
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(DL_FONT_LIB_HANDLE);
  reg(R_A2) = 0;
  reg(R_A3) = reg(R_SP) + START_ERROR;
  KIT_IMPORT_NOADDR(7, sceFontOpen);
  psp_store_u32(DL_FONT_HANDLE, reg(R_V0));
  if (psp_load_u32(reg(R_SP) + START_ERROR) != 0) {
    reg(R_A0) = DL_FMT_FONT_OPEN_FAILED;
    reg(R_A1) = psp_load_u32(reg(R_SP) + START_ERROR);
    KIT_CALL_NOADDR(8, eboot::printf);
    reg(R_V0) = ERROR_RESULT;
    goto out;
  }
  reg(R_A0) = psp_load_u32(DL_FONT_HANDLE);
  reg(R_A1) = DL_FONT_INFO;
  KIT_IMPORT_NOADDR(9, sceFontGetFontInfo);
  psp_store_u32(reg(R_SP) + START_ERROR, reg(R_V0));
  if (reg(R_V0) != 0) {
    reg(R_A0) = DL_FMT_FONT_INFO_FAILED;
    reg(R_A1) = psp_load_u32(reg(R_SP) + START_ERROR);
    KIT_CALL_NOADDR(10, eboot::printf);
    reg(R_V0) = ERROR_RESULT;
    goto out;
  }
  KIT_CALL_NOADDR(11, dl_glyph_cache_reset);
  reg(R_V0) = 0;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a689b0 dl_glyph_cell_clear: a0 entry; the 24 rows of 11 bytes of its cell set to 0.
KIT_BODY(dl_glyph_cell_clear) {
  KIT_ENTER(dl_glyph_cell_clear);
  const u32 cell = psp_load_u8(reg(R_A0) + DL_GLYPH_ENTRY_CELL);
  u32 at = psp_load_u32(DL_GLYPH_TEXTURE) + psp_load_u8(reg(R_A0) + DL_GLYPH_ENTRY_PAGE) * PAGE_SIZE +
           (cell / CELLS_ACROSS) * (CELL_ROWS * PAGE_ROW_BYTES) + (cell % CELLS_ACROSS) * CELL_ROW_BYTES;
  for (u32 row = 0; row < CELL_ROWS; ++row, at += PAGE_ROW_BYTES)
    for (u32 i = 0; i < CELL_ROW_BYTES; ++i) psp_store_u8(at + i, 0);
  KIT_RETURN();
}

// 0x09a68a78 dl_glyph_cache_age: once a frame, before any text: the glyph image record's fixed
// fields set, then every used entry ages one step (used since the last pass: to the newest end,
// 0; unused for a pass: 2, may be taken back). 16-byte frame (ours): s0 +0 (the entry), s1 +4
// (the next older entry, read first), ra +8. 0x09a68ac8 is the walk's head (s0 the entry).
constexpr kit::frame_layout DL_GLYPH_CACHE_AGE_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(dl_glyph_cache_age, inner(0x09a68ac8));
KIT_BODY(dl_glyph_cache_age) {
  KIT_BEGIN(dl_glyph_cache_age);
  KIT_FRAME_OPEN(DL_GLYPH_CACHE_AGE_FRAME);
  psp_store_u32(DL_GLYPH_IMAGE + DL_GLYPH_IMAGE_PIXEL_FORMAT, 0);
  psp_store_u16(DL_GLYPH_IMAGE + DL_GLYPH_IMAGE_BUFFER_WIDTH, 256);
  psp_store_u16(DL_GLYPH_IMAGE + DL_GLYPH_IMAGE_BUFFER_HEIGHT, 256);
  psp_store_u16(DL_GLYPH_IMAGE + DL_GLYPH_IMAGE_BYTES_PER_ROW, PAGE_ROW_BYTES);
  psp_store_u16(DL_GLYPH_IMAGE + DL_GLYPH_IMAGE_RESERVED, 0);
  reg(R_S0) = psp_load_u32(DL_GLYPH_USED_HEAD);
  for (;;) {
    KIT_LABEL(0x09a68ac8);  // the walk
    if (reg(R_S0) == 0) break;
    reg(R_S1) = psp_load_u32(reg(R_S0) + DL_GLYPH_ENTRY_NEXT);
    reg(R_V1) = kit::sext8(psp_load_u8(reg(R_S0) + DL_GLYPH_ENTRY_AGE));
    if (reg(R_V1) == 1) {
      psp_store_u8(reg(R_S0) + DL_GLYPH_ENTRY_AGE, 0);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(1, dl_glyph_cache_touch);
    } else if (reg(R_V1) == 0) {
      psp_store_u8(reg(R_S0) + DL_GLYPH_ENTRY_AGE, 2);
    }
    reg(R_S0) = reg(R_S1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a68b18 dl_sjis_is_single: a0 byte; 1 for a character of its own (0x00-0x7F, 0xA0-0xDF),
// 0 for a lead byte.
KIT_BODY(dl_sjis_is_single) {
  KIT_ENTER(dl_sjis_is_single);
  const u32 b = reg(R_A0) & 0xFF;
  reg(R_V0) = (b < 0x80 || (b >= 0xA0 && b <= 0xDF)) ? 1 : 0;
  KIT_RETURN();
}

// 0x09a68b68 dl_sjis_single_glyph: a0 byte, a1 mode; the glyph position of a single byte, or with
// mode 1 its character code.
KIT_BODY(dl_sjis_single_glyph) {
  KIT_ENTER(dl_sjis_single_glyph);
  const u32 b = reg(R_A0) & 0xFF;
  if (reg(R_A1) == 1) {
    if (b < 0x21)
      reg(R_V0) = 0x20;
    else if (b == 0x5C)
      reg(R_V0) = 0xFF3C;
    else
      reg(R_V0) = psp_load_u16(DL_CHAR_TABLE + 2 * (b - 0x20));
  } else if (b >= 0x20 && b <= 0x7E) {
    reg(R_V0) = b - 0x20;
  } else if (b >= 0xA0 && b <= 0xDF) {
    reg(R_V0) = b - 0x40;
  } else {
    reg(R_V0) = 0;
  }
  KIT_RETURN();
}

// 0x09a68c08 dl_sjis_to_jis: a0 Shift-JIS pair; v0 = the JIS code (row << 8) | cell, 16 bits.
KIT_BODY(dl_sjis_to_jis) {
  KIT_ENTER(dl_sjis_to_jis);
  const u32 lead = (reg(R_A0) >> 8) & 0xFF;
  u32 cell = reg(R_A0) & 0xFF;
  u32 row = kit::add(kit::mul(kit::sub(lead, lead < 0xA0 ? 0x71 : 0xB1), 2), 1) & 0xFFFF;
  if (cell >= 0x80) cell = kit::sub(cell, 1);
  if (cell < 0x9E) {
    cell = kit::sub(cell, 0x1F);
  } else {
    cell = kit::sub(cell, 0x7D);
    row = kit::add(row, 1);
  }
  reg(R_V0) = ((row << 8) | cell) & 0xFFFF;
  KIT_RETURN();
}

// 0x09a68c98 dl_sjis_glyph_index: a0 Shift-JIS pair; v0 = its compact glyph index (codes past the
// last JIS X 0208 one count as the ideographic space). 16-byte frame (ours): ra +0.
constexpr kit::frame_layout DL_SJIS_GLYPH_INDEX_FRAME{16, {{R_RA, 0}}};
KIT_BODY(dl_sjis_glyph_index) {
  KIT_BEGIN(dl_sjis_glyph_index);
  KIT_FRAME_OPEN(DL_SJIS_GLYPH_INDEX_FRAME);
  KIT_CALL_NOADDR(1, dl_sjis_to_jis);
  if (reg(R_V0) >= 0x7427) reg(R_V0) = 0x2121;
  reg(R_V0) = kit::add(kit::mul(kit::sub(compact_row(reg(R_V0) >> 8), 0x21), 94), kit::sub(reg(R_V0) & 0xFF, 0x21)) & 0xFFFF;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a68d28 dl_glyph_quad_draw: a0 x, a1 y, a2 width, a3 height, t0-t3 the texel rectangle
// (left, top, right, bottom), 16 bits each; one textured rectangle as a 4-vertex strip in the
// display list. 48-byte frame (ours): s0-s7 +0..+28 (the arguments), ra +32.
constexpr kit::frame_layout DL_GLYPH_QUAD_DRAW_FRAME{
    48, {{R_RA, 32}, {R_S7, 28}, {R_S6, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(dl_glyph_quad_draw) {
  KIT_BEGIN(dl_glyph_quad_draw);
  KIT_FRAME_OPEN(DL_GLYPH_QUAD_DRAW_FRAME);
  reg(R_S0) = reg(R_A0) & 0xFFFF;
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A2) & 0xFFFF;
  reg(R_S3) = reg(R_A3) & 0xFFFF;
  reg(R_S4) = reg(R_T0) & 0xFFFF;
  reg(R_S5) = reg(R_T1) & 0xFFFF;
  reg(R_S6) = reg(R_T2) & 0xFFFF;
  reg(R_S7) = reg(R_T3) & 0xFFFF;
  reg(R_A0) = 4 * VERTEX_SIZE;
  KIT_CALL_NOADDR(1, eboot::gelib_list_reserve);
  {
    const u32 x1 = kit::add(reg(R_S0), reg(R_S2)) & 0xFFFF, y1 = kit::add(reg(R_S1), reg(R_S3)) & 0xFFFF;
    put_vertex(reg(R_V0) + 0 * VERTEX_SIZE, reg(R_S4), reg(R_S7), reg(R_S0), y1);
    put_vertex(reg(R_V0) + 1 * VERTEX_SIZE, reg(R_S4), reg(R_S5), reg(R_S0), reg(R_S1));
    put_vertex(reg(R_V0) + 2 * VERTEX_SIZE, reg(R_S6), reg(R_S7), x1, y1);
    put_vertex(reg(R_V0) + 3 * VERTEX_SIZE, reg(R_S6), reg(R_S5), x1, reg(R_S1));
  }
  reg(R_S0) = reg(R_V0);
  KIT_IMPORT_NOADDR(2, sceKernelDcacheWritebackAll);
  reg(R_A0) = TRIANGLE_STRIP;
  reg(R_A1) = VERTEX_TYPE;
  reg(R_A2) = 4;
  reg(R_A3) = 0;
  reg(R_T0) = reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::gelib_draw_array);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a68e30 dl_glyph_list_draw: a0 first draw record, a1 text colour (0xAABBGGRR, drawn opaque);
// 4-bit palette texturing set up once, then one rectangle per record that names a cache entry,
// from its cell, at the current glyph size (half as wide for kind 1); texturing off at the end.
// 16-byte frame (ours): s0 +0 (the record), s1 +4 (the width), s2 +8 (the height), ra +12.
constexpr kit::frame_layout DL_GLYPH_LIST_DRAW_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(dl_glyph_list_draw) {
  KIT_BEGIN(dl_glyph_list_draw);
  KIT_FRAME_OPEN(DL_GLYPH_LIST_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);  // the colour until the material is set
  reg(R_A0) = TEXTURE_MAPPING;
  KIT_CALL_NOADDR(1, eboot::gelib_enable);
  reg(R_A0) = reg(R_S1) | 0xFF000000;
  KIT_CALL_NOADDR(2, eboot::gelib_material_set);
  reg(R_A0) = 2;
  reg(R_A1) = 0;
  reg(R_A2) = 0xFF;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(3, eboot::gelib_clut_mode_set);
  reg(R_A0) = 3;
  reg(R_A1) = DL_GLYPH_PALETTE;
  KIT_CALL_NOADDR(4, eboot::gelib_clut_load);
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(5, eboot::gelib_tex_func_set);
  reg(R_A0) = 4;
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(6, eboot::gelib_tex_mode_set);
  reg(R_A0) = 1;
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(7, eboot::gelib_tex_filter_set);
  {
    const f32 sx = psp_load_float(DL_FONT_SCALE_X), sy = psp_load_float(DL_FONT_SCALE_Y);
    reg(R_S1) = kit::trunc_w(sx * 22.0f) & 0xFFFF;
    reg(R_S2) = kit::trunc_w(sy < 1.0f ? sy * 24.0f : sy * 22.0f) & 0xFFFF;
  }
  for (; psp_load_u32(reg(R_S0) + DL_PLACED_GLYPH_ENTRY) != 0; reg(R_S0) = kit::add(reg(R_S0), DL_PLACED_GLYPH_SIZE)) {
    if (kit::as_signed(psp_load_u32(reg(R_S0) + DL_PLACED_GLYPH_ENTRY)) < 0) continue;
    reg(R_A0) = 0;
    reg(R_A1) = 256;
    reg(R_A2) = 256;
    reg(R_A3) = 256;
    reg(R_T0) = psp_load_u32(DL_GLYPH_TEXTURE) +
                psp_load_u8(entry_address(psp_load_u32(reg(R_S0) + DL_PLACED_GLYPH_ENTRY) - 1) + DL_GLYPH_ENTRY_PAGE) *
                    PAGE_SIZE;
    KIT_CALL_NOADDR(8, eboot::gelib_tex_image_set);
    {
      const u32 e = entry_address(psp_load_u32(reg(R_S0) + DL_PLACED_GLYPH_ENTRY) - 1);
      const u32 left = psp_load_u16(e + DL_GLYPH_ENTRY_U), top = psp_load_u16(e + DL_GLYPH_ENTRY_V);
      reg(R_A0) = kit::trunc_w(psp_load_float(reg(R_S0) + DL_PLACED_GLYPH_X));
      reg(R_A1) = kit::trunc_w(psp_load_float(reg(R_S0) + DL_PLACED_GLYPH_Y));
      reg(R_A2) = psp_load_u32(reg(R_S0) + DL_PLACED_GLYPH_WIDTH_CLASS) == 1
                      ? kit::trunc_w(static_cast<f32>(kit::as_signed(reg(R_S1))) * 0.5f)
                      : reg(R_S1);
      reg(R_A3) = reg(R_S2);
      reg(R_T0) = left;
      reg(R_T1) = top;
      reg(R_T2) = kit::add(left, psp_load_u16(e + DL_GLYPH_ENTRY_WIDTH)) & 0xFFFF;
      reg(R_T3) = kit::add(top, psp_load_u16(e + DL_GLYPH_ENTRY_HEIGHT)) & 0xFFFF;
    }
    KIT_CALL_NOADDR(9, dl_glyph_quad_draw);
  }
  reg(R_A0) = TEXTURE_MAPPING;
  KIT_CALL_NOADDR(10, eboot::gelib_disable);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
