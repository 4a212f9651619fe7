// Escape sequences of message texts (a tilde, a type letter and up to two digits): the control
// code a sequence stands for, its column correction and its shown characters, and the text an
// inserting sequence produces.
#include "game/kit/prelude.h"

#include "game/eboot/text_font/text_system.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

constexpr u32 PARSE_FRAME = 800, PARSE_BUFFER = 32;
constexpr u32 INSERT_FRAME = 784, INSERT_SOURCE = 16;

// Digits compare as signed bytes, so bytes 0x80-0xFF are never digits.
bool is_digit(u32 b) { return !kit::slt(kit::sext8(b), 0x30) && !kit::slt(0x39, kit::sext8(b)); }

// The number of one or two digits from p + 2; the address after them in *after.
u32 sequence_number(u32 p, u32* after) {
  u32 q = p + 2, n = 0;
  for (u32 k = 0; k < 2 && is_digit(psp_load_u8(q)); ++k, ++q) n = n * 10 + psp_load_u8(q) - 0x30;
  *after = q;
  return n;
}

}  // namespace

// 0x08894b0c text_escape_parse: a0 = TextSystem (s0), a1 = the tilde's address (s1), a2 =
// address of the 16-bit result (s2), a3 = mode (s3: 0 the control code, 1 the column correction,
// 2 the shown characters), t0 = encoding flag (s4, 1 UTF-8); v0 = where the caller continues.
// 800-byte frame: the inserted text's buffer at +32, s5 +4 (the address returned), s4 +8,
// s3 +12, s2 +16, s1 +20, s0 +24, ra +28.
constexpr kit::frame_layout TEXT_ESCAPE_PARSE_FRAME{
    PARSE_FRAME, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}, {R_S4, 8}, {R_S5, 4}}};
KIT_BODY(text_escape_parse) {
  KIT_BEGIN(text_escape_parse);
  KIT_FRAME_OPEN(TEXT_ESCAPE_PARSE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = kit::sext16(reg(R_A3) & 0xFFFF);
  reg(R_S4) = reg(R_T0) & 0xFF;
  psp_store_u16(reg(R_S2), 0);
  {
    const u32 p = reg(R_S1), type = psp_load_u8(p + 1), mode = reg(R_S3);
    u32 after = 0;
    const u32 n = sequence_number(p, &after);
    u32 value = 0;
    bool insert = false;
    reg(R_S5) = p + 1;
    if (type == '%') {
      value = mode == 0 ? 0x0800 : mode == 1 ? 0xFFFE : 0;
      reg(R_S5) = p + 2;
    } else if (type == 'B') {
      value = mode == 0 ? 0x0400 + n : mode == 1 ? 0xFFFE : mode == 2 ? 1 : 0;
      reg(R_S5) = mode == 0 ? after : (mode == 1 || mode == 2) ? p + 4 : p + 2;
    } else if (type == 'A') {
      if (mode == 0) value = 0x0200 + n;
      insert = mode == 1 || mode == 2;
      reg(R_S5) = after;
    } else if (type == 'C') {
      value = mode == 0 ? 0x0100 + n : mode == 1 ? 0xFFFC : 0;
      reg(R_S5) = mode == 0 ? after : (mode == 1 || mode == 2) ? p + 4 : p + 2;
    } else if (type == '~') {
      value = mode == 1 ? 0xFFFF : mode == 2 ? 1 : 0;
      reg(R_S5) = (mode == 1 || mode == 2) ? p + 2 : p + 1;
    } else {
      value = mode == 1 ? 0xFFFF : 0;
    }
    psp_store_u16(reg(R_S2), static_cast<u16>(value));
    if (!insert) goto done;
    // An inserting sequence with no text of its own (a number other than 0 to 2) measures empty.
    psp_store_u8(reg(R_SP) + PARSE_BUFFER, 0);
    reg(R_A2) = n;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + PARSE_BUFFER;
  reg(R_A3) = reg(R_S4);
  KIT_CALL_NOADDR(1, text_escape_insert);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + PARSE_BUFFER;
  if (reg(R_S3) == 1) {
    if (reg(R_S4) == 1) {
      KIT_CALL_NOADDR(2, text_string_width);
    } else {
      KIT_CALL_NOADDR(3, text_byte_length);
    }
    psp_store_u16(reg(R_S2), static_cast<u16>(reg(R_V0) - 4));
  } else {
    if (reg(R_S4) == 1) {
      KIT_CALL_NOADDR(4, text_count_chars);
    } else {
      KIT_CALL_NOADDR(5, text_count_chars_sjis);
    }
    psp_store_u16(reg(R_S2), static_cast<u16>(reg(R_V0)));
  }
done:;
  reg(R_V0) = reg(R_S5);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08894ee4 text_escape_insert: a1 = destination, a2 = n (s16), a3 = encoding flag. n = 0 and
// 1 print the numbers 1824 and 580, n = 2 a full-width zero; other numbers write nothing.
// 784-byte frame: the one-character source +16, ra +780.
constexpr kit::frame_layout TEXT_ESCAPE_INSERT_FRAME{INSERT_FRAME, {{R_RA, 780}}};
KIT_BODY(text_escape_insert) {
  KIT_BEGIN(text_escape_insert);
  KIT_FRAME_OPEN(TEXT_ESCAPE_INSERT_FRAME);
  {
    const u32 n = kit::sext16(reg(R_A2) & 0xFFFF);
    if (n == 2) {
      psp_store_u8(reg(R_SP) + INSERT_SOURCE, 0x30);
      psp_store_u8(reg(R_SP) + INSERT_SOURCE + 1, 0);
      reg(R_A2) = reg(R_A1);
      reg(R_A1) = reg(R_SP) + INSERT_SOURCE;
      if ((reg(R_A3) & 0xFF) == 1) {
        KIT_CALL_NOADDR(1, text_to_fullwidth_utf8);
      } else {
        KIT_CALL_NOADDR(2, text_to_fullwidth);
      }
    } else if (n == 0 || n == 1) {
      reg(R_A0) = reg(R_A1);
      reg(R_A1) = INSERT_FORMAT;
      reg(R_A2) = n == 0 ? 1824 : 580;
      KIT_CALL_NOADDR(3, sprintf);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
