// Whole-string routines: the full-width Shift-JIS copy, the pinned preload of a string's glyphs
// and the character counts of UTF-8 and Shift-JIS texts (line feeds not counted).
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/work_area_members.h"
#include "game/eboot/text_font/text_system.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

constexpr u32 PENDING_BYTES = 864;
constexpr u32 LINE_FEED = 0x0A;

bool sjis_lead(u32 b) { return (b >= 0x81 && b <= 0x9F) || b >= 0xE0; }

// The terminator's address when the decoder stepped over it, else `to`: a character cut short by
// the end of the text ends the walk at its terminating zero.
u32 clamp_to_end(u32 from, u32 to) {
  for (u32 q = from; q < to; ++q)
    if (psp_load_u8(q) == 0) return q;
  return to;
}

}  // namespace

// 0x08891d4c text_to_fullwidth: a1 = Shift-JIS source, a2 = destination; printable ASCII bytes
// become their two-byte full-width forms.
KIT_BODY(text_to_fullwidth) {
  KIT_ENTER(text_to_fullwidth);
  u32 s = reg(R_A1), d = reg(R_A2);
  if (psp_load_u8(s) != 0) {
    const u32 table = psp_load_u32(SJIS_FULLWIDTH_TABLE_PTR);
    for (u32 c; (c = psp_load_u8(s)) != 0;) {
      if (sjis_lead(c)) {
        psp_store_u8(d, static_cast<u8>(c));
        const u32 second = psp_load_u8(s + 1);
        if (second == 0) {
          d += 1;
          break;
        }
        psp_store_u8(d + 1, static_cast<u8>(second));
        s += 2;
        d += 2;
      } else if (c >= 0x20 && c <= 0x7E) {
        psp_store_u8(d, static_cast<u8>(psp_load_u8(table + 2 * c)));
        psp_store_u8(d + 1, static_cast<u8>(psp_load_u8(table + 2 * c + 1)));
        s += 1;
        d += 2;
      } else {
        psp_store_u8(d, static_cast<u8>(c));
        s += 1;
        d += 1;
      }
    }
  }
  psp_store_u8(d, 0);
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_RA_S0_S1{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}}};

// 0x08891e0c text_prepare_string_glyphs: a0 = TextSystem (s0), a1 = Shift-JIS string. Requests
// a glyph for each shown character and pins those that got a new slot, up to the cache's
// capacity less one. 32-byte frame: cursor +0, s1 +20 (cursor before the character), s0 +24,
// ra +28.
KIT_BODY(text_prepare_string_glyphs) {
  KIT_BEGIN(text_prepare_string_glyphs);
  KIT_FRAME_OPEN(FRAME32_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_SP), reg(R_A1));
  reg(R_A0) = reg(R_S0) + TEXT_SYSTEM_GLYPH_PENDING;
  reg(R_A1) = 0;
  reg(R_A2) = PENDING_BYTES;
  KIT_CALL_NOADDR(1, memset);
  while (psp_load_u8(psp_load_u32(reg(R_SP))) != 0) {
    reg(R_S1) = psp_load_u32(reg(R_SP));
    reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
    reg(R_A1) = reg(R_SP);
    KIT_CALL_NOADDR(2, sjis_next_char);
    psp_store_u32(reg(R_SP), clamp_to_end(reg(R_S1), psp_load_u32(reg(R_SP))));
    reg(R_A1) = reg(R_V0) & 0xFFFF;
    reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
    KIT_CALL_NOADDR(3, sjis_code_to_unicode);
    if ((reg(R_V0) & 0xFFFF) == 0) break;
    if (text_code_is_blank(reg(R_V0) & 0xFFFF)) continue;
    if (kit::slt(psp_load_u16(reg(R_S0) + TEXT_SYSTEM_GLYPHS_PINNED), psp_load_u16(reg(R_S0) + TEXT_SYSTEM_GLYPH_CAPACITY) - 1)) {
      reg(R_A1) = reg(R_V0) & 0xFFFF;
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, glyph_cache_request);
      if (reg(R_V0) != 0)
        psp_store_u16(reg(R_S0) + TEXT_SYSTEM_GLYPHS_PINNED,
                      static_cast<u16>(psp_load_u16(reg(R_S0) + TEXT_SYSTEM_GLYPHS_PINNED) + 1));
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, glyph_cache_render_pending);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08891f1c text_count_chars: a1 = UTF-8 text; v0 = its characters, line feeds not counted.
// 32-byte frame: cursor +0, s1 +20 (cursor before the character), s0 +24 (count), ra +28.
KIT_BODY(text_count_chars) {
  KIT_BEGIN(text_count_chars);
  KIT_FRAME_OPEN(FRAME32_RA_S0_S1);
  reg(R_S0) = 0;
  psp_store_u32(reg(R_SP), reg(R_A1));
  for (;;) {
    reg(R_S1) = psp_load_u32(reg(R_SP));
    const u32 b = psp_load_u8(reg(R_S1));
    if (b == 0) break;
    if (b == LINE_FEED) {
      psp_store_u32(reg(R_SP), reg(R_S1) + 1);
      continue;
    }
    reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
    reg(R_A1) = reg(R_SP);
    KIT_CALL_NOADDR(1, utf8_next_char);
    reg(R_S0) += 1;
    psp_store_u32(reg(R_SP), clamp_to_end(reg(R_S1), psp_load_u32(reg(R_SP))));
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08891f88 text_count_chars_sjis: a1 = Shift-JIS text; v0 = its characters, line feeds not
// counted.
KIT_BODY(text_count_chars_sjis) {
  KIT_ENTER(text_count_chars_sjis);
  u32 s = reg(R_A1), n = 0;
  for (u32 c; (c = psp_load_u8(s)) != 0;) {
    if (sjis_lead(c)) {
      n += 1;
      if (psp_load_u8(s + 1) == 0) break;
      s += 2;
    } else {
      if (c != LINE_FEED) n += 1;
      s += 1;
    }
  }
  reg(R_V0) = n;
  KIT_RETURN();
}

}  // namespace game::eboot
