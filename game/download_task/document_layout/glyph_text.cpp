// The download task's system-font text: the glyph cache (220 cells of a two-page glyph texture,
// a used list ordered by recency and a free list of never-used entries), the text scale, the
// character width classes, the string drawing that renders missing glyphs into their cells and
// draws the whole string as one run of quads, and the font's shutdown and memory wrappers.
// Only the download task's drawing thread uses any of it; there is no lock.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_char_info.h"
#include "game_records/download_task/dl_glyph_entry.h"
#include "game_records/download_task/dl_glyph_image.h"
#include "game_records/download_task/dl_placed_glyph.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {
namespace {


constexpr u32 CELLS_PER_PAGE = 110;
constexpr u32 CELLS_PER_ROW = 11;
constexpr u32 CELL_WIDTH = 22;
constexpr u32 CELL_HEIGHT = 24;
constexpr u32 PAGE_BYTES = 32768;
constexpr u32 AGE_USED = 1;
constexpr u32 AGE_STALE = 2;
constexpr u32 SERVICE_ALLOC = 2;
constexpr u32 SERVICE_FREE = 3;
constexpr u32 WIDE_GLYPH_CODE = 0xBF;  // drawn from a larger rectangle than its cell's
constexpr u32 LINE_FEED = 0x0A;
constexpr u32 SJIS_TWO_BYTE_BASE = 160;  // the two-byte characters' first index in DL_CHAR_TABLE

// The entry at the head of the used list: the old head's PREV and the entry's links.
void link_at_head(u32 e) {
  const u32 head = psp_load_u32(DL_GLYPH_USED_HEAD);
  psp_store_u32(head + DL_GLYPH_ENTRY_PREV, e);
  psp_store_u32(e + DL_GLYPH_ENTRY_NEXT, head);
  psp_store_u32(e + DL_GLYPH_ENTRY_PREV, 0);
  psp_store_u32(DL_GLYPH_USED_HEAD, e);
}

void mark_taken(u32 e, u32 code, u32 cls) {
  psp_store_u16(e + DL_GLYPH_ENTRY_CODE, code);
  psp_store_u8(e + DL_GLYPH_ENTRY_WIDTH_CLASS, cls);
  psp_store_u8(e + DL_GLYPH_ENTRY_AGE, AGE_USED);
}

// An unsigned word as a float: values of 2^31 and above are halved (the low bit kept),
// converted signed and doubled, as the guest's conversion does.
f32 unsigned_to_float(u32 x) {
  if ((x & 0x80000000u) == 0) return static_cast<f32>(kit::as_signed(x));
  const f32 half = static_cast<f32>(kit::as_signed((x >> 1) | (x & 1)));
  return half + half;
}

}  // namespace

// 0x09a69140 dl_text_state_reset
KIT_BODY(dl_text_state_reset) {
  KIT_ENTER(dl_text_state_reset);
  psp_store_u32(DL_GLYPH_RUN + DL_PLACED_GLYPH_ENTRY, 0);
  KIT_RETURN();
}

// 0x09a69150 dl_glyph_run_put: a0 the item, a1 its entry word, a2 the class, f12/f13 the pen.
KIT_BODY(dl_glyph_run_put) {
  KIT_ENTER(dl_glyph_run_put);
  const u32 item = reg(R_A0);
  psp_store_u32(item + DL_PLACED_GLYPH_ENTRY, reg(R_A1));
  psp_store_u32(item + DL_PLACED_GLYPH_WIDTH_CLASS, reg(R_A2));
  psp_store_float(item + DL_PLACED_GLYPH_X, freg(12));
  psp_store_float(item + DL_PLACED_GLYPH_Y, freg(13));
  psp_store_u32(item + DL_PLACED_GLYPH_SIZE + DL_PLACED_GLYPH_ENTRY, 0);
  KIT_RETURN();
}

// 0x09a69168 dl_glyph_cache_take_free: a0 the free-list head (not 0), a1 code, a2 class.
KIT_BODY(dl_glyph_cache_take_free) {
  KIT_ENTER(dl_glyph_cache_take_free);
  const u32 e = reg(R_A0);
  psp_store_u32(DL_GLYPH_FREE_HEAD, psp_load_u32(e + DL_GLYPH_ENTRY_PREV));
  mark_taken(e, reg(R_A1), reg(R_A2));
  if (psp_load_u32(DL_GLYPH_USED_HEAD) == 0) {
    psp_store_u32(DL_GLYPH_USED_HEAD, e);
    psp_store_u32(DL_GLYPH_USED_TAIL, e);
    psp_store_u32(e + DL_GLYPH_ENTRY_NEXT, 0);
    psp_store_u32(e + DL_GLYPH_ENTRY_PREV, 0);
  } else {
    link_at_head(e);
  }
  reg(R_V0) = e;
  KIT_RETURN();
}

// 0x09a691d0 dl_glyph_cache_touch: a0 an entry of the used list, moved to its head.
KIT_BODY(dl_glyph_cache_touch) {
  KIT_ENTER(dl_glyph_cache_touch);
  const u32 e = reg(R_A0);
  const u32 prev = psp_load_u32(e + DL_GLYPH_ENTRY_PREV);
  if (prev != 0) {
    const u32 next = psp_load_u32(e + DL_GLYPH_ENTRY_NEXT);
    if (next == 0) {
      psp_store_u32(prev + DL_GLYPH_ENTRY_NEXT, 0);
      psp_store_u32(DL_GLYPH_USED_TAIL, prev);
    } else {
      psp_store_u32(next + DL_GLYPH_ENTRY_PREV, prev);
      psp_store_u32(prev + DL_GLYPH_ENTRY_NEXT, next);
    }
    link_at_head(e);
  }
  KIT_RETURN();
}

// 0x09a69238 dl_glyph_cache_find: a0 the used-list head, a1 code, a2 class -> the entry or 0.
KIT_BODY(dl_glyph_cache_find) {
  KIT_ENTER(dl_glyph_cache_find);
  const u32 code = reg(R_A1) & 0xFFFF;
  const u32 cls = reg(R_A2) & 0xFF;
  u32 e = reg(R_A0);
  while (e != 0) {
    if (psp_load_u16(e + DL_GLYPH_ENTRY_CODE) == code && psp_load_u8(e + DL_GLYPH_ENTRY_WIDTH_CLASS) == cls) {
      psp_store_u8(e + DL_GLYPH_ENTRY_AGE, AGE_USED);
      break;
    }
    e = psp_load_u32(e + DL_GLYPH_ENTRY_NEXT);
  }
  reg(R_V0) = e;
  KIT_RETURN();
}

// 0x09a69278 dl_glyph_cache_reuse: a0 the used-list tail (may be 0), a1 code, a2 class -> the
// entry of age 2 nearest the tail, its cell cleared and moved to the head, or 0. s0 the entry.
constexpr kit::frame_layout GLYPH_CACHE_REUSE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(dl_glyph_cache_reuse);
KIT_BODY(dl_glyph_cache_reuse) {
  KIT_BEGIN(dl_glyph_cache_reuse);
  u32 e = reg(R_A0);  // a local: the calls below have no resume entries
  while (e != 0 && psp_load_u8(e + DL_GLYPH_ENTRY_AGE) != AGE_STALE) e = psp_load_u32(e + DL_GLYPH_ENTRY_PREV);
  if (e == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(GLYPH_CACHE_REUSE_FRAME);
  reg(R_S0) = e;
  mark_taken(e, reg(R_A1), reg(R_A2));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, dl_glyph_cell_clear);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, dl_glyph_cache_touch);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a692e8 dl_font_set_scale: a0 character width, a1 line height (pixels, unsigned).
KIT_BODY(dl_font_set_scale) {
  KIT_ENTER(dl_font_set_scale);
  const f32 w = unsigned_to_float(reg(R_A0));
  const f32 h = unsigned_to_float(reg(R_A1));
  psp_store_float(DL_FONT_SCALE_X, kit::div_s(w, 22.0f));
  psp_store_float(DL_FONT_SCALE_Y, kit::div_s(h, 22.0f));
  psp_store_float(DL_FONT_HALF_BASE, kit::div_s(w * 0.5f + w * 0.5f, 22.0f));
  KIT_RETURN();
}

// 0x09a693b0 char_width_class: a0 a code point -> 0 full width, 1 half width, 3 half-width kana.
KIT_BODY(char_width_class) {
  KIT_ENTER(char_width_class);
  const u32 c = reg(R_A0) & 0xFFFF;
  u32 cls = 0;
  if (c < 0x300) {
    const bool wide = c == 0xA7 || c == 0xA8 || c == 0xB0 || c == 0xB1 || c == 0xB4 || c == 0xB6 ||
                      c == 0xD7 || c == 0xF7;
    cls = wide ? 0 : 1;
  } else if (c >= 0xFF61 && c <= 0xFF9F) {
    cls = 3;
  }
  reg(R_V0) = cls;
  KIT_RETURN();
}

// 0x09a69460 dl_text_draw: a0 the string, a1 colour, a2 handed on, a3 encoding (0 Shift JIS,
// else UTF-8), f12/f13 the first cell. 128-byte frame: the character information block at +0,
// s0 (string) +64, s1 (colour) +68, s2 (a2) +72, s3 (encoding) +76, s4 (output item) +80, s5
// (item count) +84, s6 (code) +88, s7 (class) +92, ra +96, fp (the entry) +100, f20 (full
// advance) +104, f21 (line height) +108, f22 (half-width base) +112, f23 (line start x) +116,
// f24 (pen x) +120, f25 (pen y) +124.
constexpr kit::frame_layout DL_TEXT_DRAW_FRAME{
    128, {{R_S0, 64}, {R_S1, 68}, {R_S2, 72}, {R_S3, 76}, {R_S4, 80}, {R_S5, 84}, {R_S6, 88}, {R_S7, 92}, {R_RA, 96},
          {R_FP, 100}, {kit::float_reg(20), 104}, {kit::float_reg(21), 108}, {kit::float_reg(22), 112},
          {kit::float_reg(23), 116}, {kit::float_reg(24), 120}, {kit::float_reg(25), 124}}};
KIT_ENTRIES(dl_text_draw);
KIT_BODY(dl_text_draw) {
  KIT_BEGIN(dl_text_draw);
  KIT_FRAME_OPEN(DL_TEXT_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  freg(20) = psp_load_float(DL_FONT_SCALE_X) * 22.0f;
  freg(21) = psp_load_float(DL_FONT_SCALE_Y) * 22.0f;
  freg(22) = psp_load_float(DL_FONT_HALF_BASE) * 22.0f;
  freg(23) = freg(12);
  freg(24) = freg(12);
  freg(25) = freg(13);
  KIT_CALL_NOADDR(1, dl_text_state_reset);
  reg(R_S4) = DL_GLYPH_RUN;
  reg(R_S5) = 0;
  for (;;) {
    if (psp_load_u8(reg(R_S0)) == 0 || reg(R_S5) == DL_PLACED_GLYPH_MAX_ITEMS) break;
    if (psp_load_u8(reg(R_S0)) == LINE_FEED) {
      freg(25) = freg(25) + freg(21);
      freg(24) = freg(23);
      reg(R_S0) = kit::add(reg(R_S0), 1);
      continue;
    }
    if (reg(R_S3) != 0) {
      // UTF-8: continuation bytes are taken as they come, whatever their top bits.
      const u32 b = psp_load_u8(reg(R_S0));
      if (b < 0x80) {
        reg(R_A0) = b;
        reg(R_A1) = 1;
        KIT_CALL_NOADDR(2, dl_char_code);
        reg(R_S6) = reg(R_V0);
        reg(R_S7) = 1;
      } else {
        const u32 b2 = psp_load_u8(reg(R_S0) + 1);
        if (b2 == 0) break;
        if ((b & 0xE0) == 0xC0) {
          reg(R_A0) = ((b & 0x1F) << 6) | (b2 & 0x3F);
          reg(R_S0) = kit::add(reg(R_S0), 1);
        } else {
          const u32 b3 = psp_load_u8(reg(R_S0) + 2);
          if (b3 == 0) break;
          reg(R_A0) = ((b & 0x0F) << 12) | ((b2 & 0x3F) << 6) | (b3 & 0x3F);
          reg(R_S0) = kit::add(reg(R_S0), 2);
        }
        reg(R_S6) = reg(R_A0);
        KIT_CALL_NOADDR(3, char_width_class);
        reg(R_S7) = reg(R_V0);
      }
    } else {
      reg(R_A0) = psp_load_u8(reg(R_S0));
      KIT_CALL_NOADDR(4, dl_sjis_is_single_byte);
      if (reg(R_V0) != 0) {
        reg(R_S7) = psp_load_u8(reg(R_S0)) < 0xA1 ? 1 : 3;
        reg(R_A0) = psp_load_u8(reg(R_S0));
        reg(R_A1) = 0;
        KIT_CALL_NOADDR(5, dl_char_code);
        reg(R_S6) = reg(R_V0);
      } else {
        if (psp_load_u8(reg(R_S0) + 1) == 0) break;
        reg(R_A0) = (psp_load_u8(reg(R_S0)) << 8) | psp_load_u8(reg(R_S0) + 1);
        reg(R_S0) = kit::add(reg(R_S0), 1);
        KIT_CALL_NOADDR(6, dl_sjis_pair_index);
        reg(R_S6) = kit::add(reg(R_V0), SJIS_TWO_BYTE_BASE);
        reg(R_S7) = 0;
      }
      reg(R_S6) = psp_load_u16(DL_CHAR_TABLE + kit::mul(reg(R_S6), 2));
      if (reg(R_S6) < 0x80) reg(R_S7) = 3;
    }
    reg(R_V0) = 0;
    if (psp_load_u32(DL_GLYPH_USED_HEAD) != 0) {
      reg(R_A0) = psp_load_u32(DL_GLYPH_USED_HEAD);
      reg(R_A1) = reg(R_S6);
      reg(R_A2) = reg(R_S7);
      KIT_CALL_NOADDR(7, dl_glyph_cache_find);
    }
    if (reg(R_V0) == 0) {
      reg(R_A1) = reg(R_S6);
      reg(R_A2) = reg(R_S7);
      if (psp_load_u32(DL_GLYPH_FREE_HEAD) != 0) {
        reg(R_A0) = psp_load_u32(DL_GLYPH_FREE_HEAD);
        KIT_CALL_NOADDR(8, dl_glyph_cache_take_free);
      } else {
        reg(R_A0) = psp_load_u32(DL_GLYPH_USED_TAIL);
        KIT_CALL_NOADDR(9, dl_glyph_cache_reuse);
      }
      reg(R_FP) = reg(R_V0);
      if (reg(R_FP) == 0) {
        reg(R_A1) = 0xFFFFFFFFu;
        goto put;
      }
      // Render the glyph into the entry's cell.
      reg(R_A0) = psp_load_u32(DL_FONT_HANDLE);
      reg(R_A1) = reg(R_S6);
      reg(R_A2) = reg(R_SP);
      KIT_IMPORT_NOADDR(10, sceFontGetCharInfo);
      if (reg(R_V0) != 0) {
        reg(R_A2) = reg(R_V0);
        reg(R_A1) = psp_load_u16(reg(R_FP) + DL_GLYPH_ENTRY_INDEX);
        reg(R_A0) = DL_FMT_CHAR_INFO_FAILED;
        KIT_CALL_NOADDR(11, eboot::printf);
        goto leave;
      }
      {
        const u32 index = psp_load_u16(reg(R_FP) + DL_GLYPH_ENTRY_INDEX);
        const u32 page = index / CELLS_PER_PAGE;
        const u32 cell = index % CELLS_PER_PAGE;
        psp_store_u8(reg(R_FP) + DL_GLYPH_ENTRY_PAGE, page);
        psp_store_u8(reg(R_FP) + DL_GLYPH_ENTRY_CELL, cell);
        psp_store_u32(DL_GLYPH_IMAGE + DL_GLYPH_IMAGE_BUFFER,
                      kit::add(psp_load_u32(DL_GLYPH_TEXTURE), kit::mul(page, PAGE_BYTES)));
        u32 left = psp_load_u32(reg(R_SP) + DL_CHAR_INFO_BITMAP_LEFT);
        if (kit::slt(left, 0) != 0) left = 0;
        const u32 top = psp_load_u32(reg(R_SP) + DL_CHAR_INFO_BITMAP_TOP);
        psp_store_u32(DL_GLYPH_IMAGE + DL_GLYPH_IMAGE_X,
                      kit::mul(kit::add(kit::add(left, 1), CELL_WIDTH * (cell % CELLS_PER_ROW)), 64));
        psp_store_u32(DL_GLYPH_IMAGE + DL_GLYPH_IMAGE_Y,
                      kit::sub(kit::add(1536 * (cell / CELLS_PER_ROW), psp_load_u32(DL_FONT_MAX_BASELINE)),
                               kit::mul(top, 64)));
      }
      reg(R_A0) = psp_load_u32(DL_FONT_HANDLE);
      reg(R_A1) = reg(R_S6);
      reg(R_A2) = DL_GLYPH_IMAGE;
      KIT_IMPORT_NOADDR(12, sceFontGetCharGlyphImage);
      if (reg(R_V0) != 0) goto image_failed;
      if (reg(R_S7) == 1) {
        // Half width: a second impression one pixel to the right makes the strokes bolder.
        psp_store_u32(DL_GLYPH_IMAGE + DL_GLYPH_IMAGE_X, kit::add(psp_load_u32(DL_GLYPH_IMAGE + DL_GLYPH_IMAGE_X), 64));
        reg(R_A0) = psp_load_u32(DL_FONT_HANDLE);
        reg(R_A1) = reg(R_S6);
        reg(R_A2) = DL_GLYPH_IMAGE;
        KIT_IMPORT_NOADDR(13, sceFontGetCharGlyphImage);
        if (reg(R_V0) != 0) goto image_failed;
      }
      {
        const u32 cell = psp_load_u8(reg(R_FP) + DL_GLYPH_ENTRY_CELL);
        u32 u = CELL_WIDTH * (cell % CELLS_PER_ROW);
        u32 v = CELL_HEIGHT * (cell / CELLS_PER_ROW);
        u32 w = 21;
        u32 h = 23;
        if (reg(R_S6) == WIDE_GLYPH_CODE) {
          u = kit::sub(u, 2);
          v = kit::add(v, 1);
          w = 24;
          h = 24;
        }
        psp_store_u16(reg(R_FP) + DL_GLYPH_ENTRY_U, u);
        psp_store_u16(reg(R_FP) + DL_GLYPH_ENTRY_V, v);
        psp_store_u16(reg(R_FP) + DL_GLYPH_ENTRY_WIDTH, w);
        psp_store_u16(reg(R_FP) + DL_GLYPH_ENTRY_HEIGHT, h);
      }
      reg(R_V0) = reg(R_FP);
    }
    reg(R_A1) = kit::add(psp_load_u16(reg(R_V0) + DL_GLYPH_ENTRY_INDEX), 1);
  put:
    reg(R_A0) = reg(R_S4);
    reg(R_A2) = reg(R_S7);
    freg(12) = freg(24);
    freg(13) = freg(25);
    KIT_CALL_NOADDR(14, dl_glyph_run_put);
    if ((reg(R_S7) & 1) == 0) {
      freg(24) = freg(24) + freg(20);
    } else {
      freg(24) = freg(24) + freg(22) * 0.5f;
    }
    reg(R_S4) = kit::add(reg(R_S4), DL_PLACED_GLYPH_SIZE);
    reg(R_S5) = kit::add(reg(R_S5), 1);
    reg(R_S0) = kit::add(reg(R_S0), 1);
  }
  if (psp_load_u32(DL_GLYPH_RUN + DL_PLACED_GLYPH_ENTRY) != 0) {
    reg(R_A0) = DL_GLYPH_RUN;
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
    KIT_CALL_NOADDR(15, dl_glyph_run_flush);
  }
  goto leave;
image_failed:
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = DL_FMT_GLYPH_IMAGE_FAILED;
  KIT_CALL_NOADDR(16, eboot::printf);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a69a50 dl_text_draw_utf8
KIT_BODY(dl_text_draw_utf8) {
  KIT_ENTER(dl_text_draw_utf8);
  reg(R_A3) = 1;
  KIT_TAIL(dl_text_draw);
}

// 0x09a69a58 dl_text_draw_by_encoding: UTF-8 unless the task's encoding flag names Shift JIS.
KIT_BODY(dl_text_draw_by_encoding) {
  KIT_ENTER(dl_text_draw_by_encoding);
  reg(R_A3) = psp_load_u8(DL_TEXT_ENCODING) == 0 ? 1 : 0;
  KIT_TAIL(dl_text_draw);
}

// 0x09a69a98 dl_font_shutdown: the texture back to the service switch, then the font and the
// library closed; a failed close skips the library. 16-byte frame: ra at +12.
constexpr kit::frame_layout DL_FONT_SHUTDOWN_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(dl_font_shutdown);
KIT_BODY(dl_font_shutdown) {
  KIT_BEGIN(dl_font_shutdown);
  KIT_FRAME_OPEN(DL_FONT_SHUTDOWN_FRAME);
  if (psp_load_u32(DL_GLYPH_TEXTURE) != 0) {
    reg(R_A0) = SERVICE_FREE;
    reg(R_A1) = psp_load_u32(DL_GLYPH_TEXTURE);
    KIT_CALL_NOADDR(1, dl_service_call);
  }
  reg(R_A0) = psp_load_u32(DL_FONT_HANDLE);
  KIT_IMPORT_NOADDR(2, sceFontClose);
  if (reg(R_V0) != 0) {
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = DL_FMT_FONT_CLOSE_FAILED;
    KIT_CALL_NOADDR(3, eboot::printf);
  } else {
    reg(R_A0) = psp_load_u32(DL_FONT_LIB_HANDLE);
    KIT_IMPORT_NOADDR(4, sceFontDoneLib);
    if (reg(R_V0) != 0) {
      reg(R_A1) = reg(R_V0);
      reg(R_A0) = DL_FMT_FONT_DONE_FAILED;
      KIT_CALL_NOADDR(5, eboot::printf);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a69b10 dl_service_alloc: a0 size -> the block or 0. The frame holds the request {size,
// result} at +0.
constexpr kit::frame_layout SERVICE_ALLOC_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(dl_service_alloc);
KIT_BODY(dl_service_alloc) {
  KIT_BEGIN(dl_service_alloc);
  KIT_FRAME_OPEN(SERVICE_ALLOC_FRAME);
  psp_store_u32(reg(R_SP) + 0, reg(R_A0));
  reg(R_A0) = SERVICE_ALLOC;
  reg(R_A1) = reg(R_SP);
  KIT_CALL_NOADDR(1, dl_service_call);
  reg(R_V0) = psp_load_u32(reg(R_SP) + 4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a69b38 dl_service_free: a0 a block -> the service's result.
KIT_BODY(dl_service_free) {
  KIT_ENTER(dl_service_free);
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = SERVICE_FREE;
  KIT_TAIL(dl_service_call);
}

// 0x09a69b48 dl_font_lib_alloc: the font library's allocation callback (a0 context, a1 size).
KIT_BODY(dl_font_lib_alloc) {
  KIT_ENTER(dl_font_lib_alloc);
  reg(R_A0) = reg(R_A1);
  KIT_TAIL(dl_service_alloc);
}

// 0x09a69b50 dl_font_lib_free: the font library's release callback (a0 context, a1 block).
KIT_BODY(dl_font_lib_free) {
  KIT_ENTER(dl_font_lib_free);
  reg(R_A0) = reg(R_A1);
  KIT_TAIL(dl_service_free);
}

}  // namespace game::download_task
