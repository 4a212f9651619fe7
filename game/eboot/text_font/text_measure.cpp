// Measuring text in columns (2 for a full-width character, 1 for any other), corrected for the
// escape sequences; the full-width form of a UTF-8 text; the width classes of characters and the
// copy of a byte string into the string pool as 16-bit codes.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/work_area_members.h"
#include "game/eboot/text_font/text_system.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

constexpr u32 LINE_FEED = 10;
constexpr u32 LITERAL_TOGGLE = 0x08;         // high byte of the literal-mode control code

// Columns one character takes, from its width class.
u32 columns_of_class(u32 width_class) { return width_class == 0 ? 2 : 1; }

// A sequence cut short by the text's end: the parser steps by the sequence's nominal length, so
// its returned address can lie past the terminating zero.
bool crosses_end(u32 from, u32 to) {
  for (u32 q = from; q < to; ++q)
    if (psp_load_u8(q) == 0) return true;
  return false;
}

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_RA_S0_S1{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}}};

// 0x08890e48 text_string_width: a0 = TextSystem (s0), a1 = UTF-8 text. 32-byte frame, cursor
// +0, s1 +20 (columns), s0 +24, ra +28. The loop (0x08890e80) decodes the next character.
KIT_ENTRIES(text_string_width, inner(0x08890e80));
KIT_BODY(text_string_width) {
  KIT_BEGIN(text_string_width);
  KIT_FRAME_OPEN(FRAME32_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_SP), reg(R_A1));
  reg(R_S1) = 0;
  KIT_LABEL(0x08890e80);
  for (;;) {
    reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
    reg(R_A1) = reg(R_SP);
    KIT_CALL_NOADDR(1, utf8_next_char);
    if ((reg(R_V0) & 0xFFFF) == 0) break;
    reg(R_A1) = reg(R_V0) & 0xFFFF;
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, char_width_class);
    reg(R_S1) += columns_of_class(reg(R_V0));
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08890ed4 text_line_width: as text_string_width, ending also at the first line feed, which
// is not counted. Same frame; the loop (0x08890f10) decodes the next character.
KIT_ENTRIES(text_line_width, inner(0x08890f10));
KIT_BODY(text_line_width) {
  KIT_BEGIN(text_line_width);
  KIT_FRAME_OPEN(FRAME32_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_SP), reg(R_A1));
  reg(R_S1) = 0;
  KIT_LABEL(0x08890f10);
  for (;;) {
    reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
    reg(R_A1) = reg(R_SP);
    KIT_CALL_NOADDR(1, utf8_next_char);
    if ((reg(R_V0) & 0xFFFF) == 0 || (reg(R_V0) & 0xFFFF) == LINE_FEED) break;
    reg(R_A1) = reg(R_V0) & 0xFFFF;
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, char_width_class);
    reg(R_S1) += columns_of_class(reg(R_V0));
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08890f68 text_byte_length: strlen(a1).
KIT_BODY(text_byte_length) {
  KIT_BEGIN(text_byte_length);
  reg(R_A0) = reg(R_A1);
  KIT_TAIL(strlen);
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_RA_S0_S1_S2_S3{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}}};

// 0x08890f70 text_escaped_width: a0 = TextSystem (s0), a1 = UTF-8 text. 32-byte frame, the
// parser's result halfword at +0, s3 +12 (literal mode), s2 +16 (columns), s1 +20 (cursor),
// s0 +24, ra +28. The escape loop (0x08890fa8) starts at the test of the byte at s1.
KIT_ENTRIES(text_escaped_width, inner(0x08890fa8));
KIT_BODY(text_escaped_width) {
  KIT_BEGIN(text_escaped_width);
  KIT_FRAME_OPEN(FRAME32_RA_S0_S1_S2_S3);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, text_string_width);
  reg(R_S2) = reg(R_V0);
  reg(R_S3) = 0;
  KIT_LABEL(0x08890fa8);
  while (psp_load_u8(reg(R_S1)) != 0) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = TILDE_STRING;
    KIT_CALL_NOADDR(2, strstr);
    if (reg(R_V0) == 0) break;
    reg(R_S1) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_SP);
    reg(R_A3) = 0;
    reg(R_T0) = 1;
    KIT_CALL_NOADDR(3, text_escape_parse);
    if (((psp_load_u16(reg(R_SP)) >> 8) & 0xFF) != LITERAL_TOGGLE && reg(R_S3) == 1) {
      reg(R_S1) += 1;  // inside the literal section the sequence is measured as plain text
      continue;
    }
    if (((psp_load_u16(reg(R_SP)) >> 8) & 0xFF) == LITERAL_TOGGLE) reg(R_S3) = 1 - reg(R_S3);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_SP);
    reg(R_A3) = 1;
    reg(R_T0) = 1;
    KIT_CALL_NOADDR(4, text_escape_parse);
    if (crosses_end(reg(R_S1), reg(R_V0))) break;
    reg(R_S1) = reg(R_V0);
    reg(R_S2) += kit::sext16(psp_load_u16(reg(R_SP)));
  }
  reg(R_V0) = reg(R_S2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08891074 text_escaped_line_width: as text_escaped_width over the first line only, in the
// same frame. The escape loop's body (0x088910a8) searches the line end and the next tilde;
// its test (0x08891164) looks at the byte at s1; the exit (0x0889117c) gives v0 = s2 and the
// return (0x08891180) releases the frame.
constexpr kit::frame_layout TEXT_ESCAPED_LINE_WIDTH_FRAME{
    32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}, {R_S4, 8}}};
KIT_ENTRIES(text_escaped_line_width, inner(0x088910a8), inner(0x08891164), inner(0x0889117c),
            inner(0x08891180));
KIT_BODY(text_escaped_line_width) {
  KIT_BEGIN(text_escaped_line_width);
  KIT_FRAME_OPEN(TEXT_ESCAPED_LINE_WIDTH_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, text_line_width);
  reg(R_S2) = reg(R_V0);
  reg(R_S3) = 0;
  goto test;
  for (;;) {
    KIT_LABEL(0x088910a8);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = LINE_END_STRING;
    KIT_CALL_NOADDR(2, strstr);
    reg(R_S4) = reg(R_V0);  // the line end, 0 when there is none
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = TILDE_STRING;
    KIT_CALL_NOADDR(3, strstr);
    if (reg(R_V0) == 0 || reg(R_V0) >= reg(R_S4)) break;
    reg(R_S1) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_SP);
    reg(R_A3) = 0;
    reg(R_T0) = 1;
    KIT_CALL_NOADDR(4, text_escape_parse);
    if (((psp_load_u16(reg(R_SP)) >> 8) & 0xFF) != LITERAL_TOGGLE && reg(R_S3) == 1) {
      reg(R_S1) += 1;
    } else {
      if (((psp_load_u16(reg(R_SP)) >> 8) & 0xFF) == LITERAL_TOGGLE) reg(R_S3) = 1 - reg(R_S3);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = reg(R_SP);
      reg(R_A3) = 1;
      reg(R_T0) = 1;
      KIT_CALL_NOADDR(5, text_escape_parse);
      if (crosses_end(reg(R_S1), reg(R_V0))) break;
      reg(R_S1) = reg(R_V0);
      reg(R_S2) += kit::sext16(psp_load_u16(reg(R_SP)));
    }
  test:;
    KIT_LABEL(0x08891164);
    if (psp_load_u8(reg(R_S1)) == 0 || psp_load_u8(reg(R_S1)) == LINE_FEED) break;
  }
  KIT_LABEL(0x0889117c);
  reg(R_V0) = reg(R_S2);
  KIT_LABEL(0x08891180);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08891b5c text_first_char_width: a0 = TextSystem (s0), a1 = UTF-8 text or 0. 32-byte frame,
// cursor +0, s0 +24, ra +28.
constexpr kit::frame_layout TEXT_FIRST_CHAR_WIDTH_FRAME{32, {{R_RA, 28}, {R_S0, 24}}};
KIT_BODY(text_first_char_width) {
  KIT_BEGIN(text_first_char_width);
  KIT_FRAME_OPEN(TEXT_FIRST_CHAR_WIDTH_FRAME);
  reg(R_S0) = reg(R_A0);
  if (reg(R_A1) == 0 || psp_load_u8(reg(R_A1)) == 0) {
    reg(R_V0) = 0;
  } else {
    psp_store_u32(reg(R_SP), reg(R_A1));
    reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
    reg(R_A1) = reg(R_SP);
    KIT_CALL_NOADDR(1, utf8_next_char);
    reg(R_A1) = reg(R_V0) & 0xFFFF;
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, char_width_class);
    reg(R_V0) = columns_of_class(reg(R_V0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08891bc8 text_to_fullwidth_utf8: a1 = UTF-8 source (s0), a2 = destination (s1); printable
// ASCII becomes its three-byte full-width form. 32-byte frame, s3 +12 (copy index), s2 +16
// (sequence length), s1 +20, s0 +24, ra +28. Entries: the loop (0x08891be8), the sequence copy
// (0x08891cac), its next-byte step (0x08891d00), the copy's test (0x08891d04), the step past the
// sequence (0x08891d0c), the single-byte copy (0x08891d28), the terminating zero (0x08891d2c)
// and the return (0x08891d38).
KIT_ENTRIES(text_to_fullwidth_utf8, inner(0x08891be8), inner(0x08891cac), inner(0x08891d00),
            inner(0x08891d04), inner(0x08891d0c), inner(0x08891d28), inner(0x08891d2c),
            inner(0x08891d38));
KIT_BODY(text_to_fullwidth_utf8) {
  KIT_BEGIN(text_to_fullwidth_utf8);
  KIT_FRAME_OPEN(FRAME32_RA_S0_S1_S2_S3);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  for (;;) {
    KIT_LABEL(0x08891be8);
    if (psp_load_u8(reg(R_S0)) == 0) break;
    reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
    reg(R_A1) = psp_load_u8(reg(R_S0));
    KIT_CALL_NOADDR(1, utf8_seq_length);
    reg(R_S2) = reg(R_V0);
    if (reg(R_S2) == 0) break;  // an invalid lead byte ends the output
    if (reg(R_S2) == 1) {
      const u32 b = psp_load_u8(reg(R_S0));
      if (b >= 0x20 && b <= 0x7E) {
        for (u32 k = 0; k < 3; ++k) psp_store_u8(reg(R_S1) + k, psp_load_u8(FULLWIDTH_TABLE + 3 * b + k));
        reg(R_S0) += 1;
        reg(R_S1) += 3;
        continue;
      }
      goto single;
    }
    KIT_LABEL(0x08891cac);
    reg(R_S3) = 0;
    goto copy_test;
    for (;;) {
      KIT_LABEL(0x08891d00);
      // A sequence cut short by the terminator stops the copy there.
      if (psp_load_u8(reg(R_S0) + reg(R_S3)) == 0) {
        reg(R_S1) += reg(R_S3);
        goto end;
      }
      psp_store_u8(reg(R_S1) + reg(R_S3), psp_load_u8(reg(R_S0) + reg(R_S3)));
      reg(R_S3) += 1;
    copy_test:;
      KIT_LABEL(0x08891d04);
      if (reg(R_S3) >= reg(R_S2)) break;
    }
    KIT_LABEL(0x08891d0c);
    reg(R_S0) += reg(R_S2);
    reg(R_S1) += reg(R_S2);
    continue;
  single:;
    KIT_LABEL(0x08891d28);
    psp_store_u8(reg(R_S1), psp_load_u8(reg(R_S0)));
    reg(R_S0) += 1;
    reg(R_S1) += 1;
  }
end:;
  KIT_LABEL(0x08891d2c);
  psp_store_u8(reg(R_S1), 0);
  KIT_LABEL(0x08891d38);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08894874 char_width_class: a1 = character code (low 16 bits); v0 = 0 full width, 1 half
// width, 2 the half-width forms.
KIT_BODY(char_width_class) {
  KIT_ENTER(char_width_class);
  const u32 c = reg(R_A1) & 0xFFFF;
  u32 cls = 0;
  if (c == 0x3035 || c <= 0x024F || (c >= 0x2000 && c <= 0x206F) || (c >= 0x20A0 && c <= 0x20CF) || c >= 0xFFF0)
    cls = 1;
  else if (c >= 0xFF60 && c <= 0xFFDF)
    cls = 2;
  reg(R_V0) = cls;
  KIT_RETURN();
}

// 0x08894754 text_pool_append: a0 = TextSystem (s0), a1 = byte string, a2 = encoding flag (1
// UTF-8). 32-byte frame, string cursor +0, s3 +12 (flag), s2 +16 (units dropped), s1 +20 (pool
// write address), s0 +24, ra +28. The character loop (0x0889479c) decodes the next character.
KIT_ENTRIES(text_pool_append, inner(0x0889479c));
KIT_BODY(text_pool_append) {
  KIT_BEGIN(text_pool_append);
  KIT_FRAME_OPEN(FRAME32_RA_S0_S1_S2_S3);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_SP), reg(R_A1));
  reg(R_S3) = reg(R_A2) & 0xFF;
  reg(R_S1) = reg(R_S0) + TEXT_SYSTEM_POOL + psp_load_u16(reg(R_S0) + TEXT_SYSTEM_POOL_OFFSET);
  reg(R_S2) = 0;
  if (psp_load_u8(psp_load_u32(reg(R_SP))) != 0) {
    KIT_LABEL(0x0889479c);
    do {
      reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
      reg(R_A1) = reg(R_SP);
      if (reg(R_S3) == 1) {
        KIT_CALL_NOADDR(1, utf8_next_char);
      } else {
        KIT_CALL_NOADDR(2, sjis_next_char);
        reg(R_A1) = reg(R_V0) & 0xFFFF;
        reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
        KIT_CALL_NOADDR(3, sjis_code_to_unicode);
      }
      psp_store_u16(reg(R_S1), static_cast<u16>(reg(R_V0)));
      {
        u32 o = psp_load_u16(reg(R_S0) + TEXT_SYSTEM_POOL_OFFSET) + 2;
        if (o >= TEXT_SYSTEM_POOL_END) {
          o = TEXT_SYSTEM_POOL_LAST;
          reg(R_S2) += 1;
          reg(R_S1) = reg(R_S0) + TEXT_SYSTEM_POOL + TEXT_SYSTEM_POOL_LAST;
        } else {
          reg(R_S1) += 2;
        }
        psp_store_u16(reg(R_S0) + TEXT_SYSTEM_POOL_OFFSET, static_cast<u16>(o));
      }
    } while (psp_load_u8(psp_load_u32(reg(R_SP))) != 0);
  }
  psp_store_u16(reg(R_S1), 0);
  if (reg(R_S2) == 0) {
    u32 o = psp_load_u16(reg(R_S0) + TEXT_SYSTEM_POOL_OFFSET) + 2;
    if (o >= TEXT_SYSTEM_POOL_END) o = TEXT_SYSTEM_POOL_LAST;
    psp_store_u16(reg(R_S0) + TEXT_SYSTEM_POOL_OFFSET, static_cast<u16>(o));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
