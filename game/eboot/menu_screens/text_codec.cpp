// The text codec's conversion routines: Shift-JIS to UTF-8, UTF-8 to 16-bit strings, the code
// range checks of the encoder and decoder, and the small string questions the text layout and
// the task overlays ask (16-bit length and search, lower-case test, UTF-8 byte length).
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/text_codec.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

// 0x088165fc sjis_code_to_unicode: a1 a character code; v0 its code point, 63 for an unmapped
// code, 0 for code 0 (the whole word is tested, the low 16 bits index).
KIT_BODY(sjis_code_to_unicode) {
  KIT_ENTER(sjis_code_to_unicode);
  if (reg(R_A1) == 0) {
    reg(R_V0) = 0;
  } else {
    reg(R_V0) = psp_load_u16(SJIS_UNICODE_TABLE + 2 * (reg(R_A1) & 0xFFFF));
    if (reg(R_V0) == 0) reg(R_V0) = UNMAPPED_CHARACTER;
  }
  KIT_RETURN();
}

// 0x08816638 sjis_to_utf8: a1 the destination, a2 its capacity in bytes (the terminator
// included), a3 the Shift-JIS source; v0 the characters converted. A character whose UTF-8 form
// does not fit whole ends the conversion; the output is terminated whenever the capacity is 1 or
// more. 48-byte frame: the source pointer +0, the encoder's write pointer +4, its scratch +8..+11,
// s0 +16 (the codec), s1 +20 (the destination), s2 +24 (the room left), s3 +28 (the count), s4
// +32 (the character, then its length), ra +36.
constexpr kit::frame_layout SJIS_TO_UTF8_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_RA, 36}}};
KIT_ENTRIES(sjis_to_utf8, inner(0x0881668c), inner(0x088166d4), inner(0x088166f0), inner(0x0881670c),
            inner(0x08816710), inner(0x08816714));
KIT_BODY(sjis_to_utf8) {
  KIT_BEGIN(sjis_to_utf8);
  KIT_FRAME_OPEN(SJIS_TO_UTF8_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S3) = 0;
  psp_store_u32(reg(R_SP), reg(R_A3));
  if (kit::slt(reg(R_A2), 1) != 0) goto count;
  reg(R_S2) = reg(R_A2) - 1;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP);
  KIT_CALL_NOADDR(1, sjis_next_char);
  reg(R_S4) = reg(R_V0) & 0xFFFF;
  if (reg(R_S4) == 0) goto terminate;
  for (;;) {
    KIT_LABEL(0x0881668c);  // map and encode the character in s4
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S4);
    KIT_CALL_NOADDR(2, sjis_code_to_unicode);
    if ((reg(R_V0) & 0xFFFF) == 0) goto terminate;
    psp_store_u32(reg(R_SP) + 4, reg(R_SP) + 8);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP) + 4;
    reg(R_A2) = reg(R_V0) & 0xFFFF;
    KIT_CALL_NOADDR(3, utf8_put_char);
    reg(R_S4) = psp_load_u32(reg(R_SP) + 4) - (reg(R_SP) + 8);
    if (kit::slt(reg(R_S2), reg(R_S4)) != 0) goto terminate;
    reg(R_S2) = reg(R_S2) - reg(R_S4);
    KIT_LABEL(0x088166d4);  // copy the s4 encoded bytes
    for (u32 i = 0; i < reg(R_S4); ++i) psp_store_u8(reg(R_S1) + i, psp_load_u8(reg(R_SP) + 8 + i));
    reg(R_S1) = reg(R_S1) + reg(R_S4);
    KIT_LABEL(0x088166f0);  // count it and read the next character
    reg(R_S3) = reg(R_S3) + 1;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP);
    KIT_CALL_NOADDR(4, sjis_next_char);
    reg(R_S4) = reg(R_V0) & 0xFFFF;
    if (reg(R_S4) == 0) break;
  }
terminate:
  KIT_LABEL(0x0881670c);
  psp_store_u8(reg(R_S1), 0);
count:
  KIT_LABEL(0x08816710);
  reg(R_V0) = reg(R_S3);
  KIT_LABEL(0x08816714);  // the epilogue
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08816730 utf8_to_u16_string: a1 the destination, a2 its capacity in units (the terminator
// included), a3 the UTF-8 source; v0 the units stored. 32-byte frame: the source pointer +0, s0
// +4 (the codec), s1 +8 (the destination), s2 +12 (the room left), s3 +16 (the count), ra +20;
// the store loop (0x08816780) takes the character in v0.
constexpr kit::frame_layout UTF8_TO_U16_STRING_FRAME{32, {{R_S0, 4}, {R_S1, 8}, {R_S2, 12}, {R_S3, 16}, {R_RA, 20}}};
KIT_ENTRIES(utf8_to_u16_string, inner(0x08816780));
KIT_BODY(utf8_to_u16_string) {
  KIT_BEGIN(utf8_to_u16_string);
  KIT_FRAME_OPEN(UTF8_TO_U16_STRING_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S3) = 0;
  psp_store_u32(reg(R_SP), reg(R_A3));
  if (kit::slt(reg(R_A2), 1) == 0) {
    reg(R_S2) = reg(R_A2) - 1;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP);
    KIT_CALL_NOADDR(1, utf8_next_char);
    for (;;) {
      KIT_LABEL(0x08816780);  // the store loop
      if ((reg(R_V0) & 0xFFFF) == 0 || kit::slt(reg(R_S2), 1) != 0) break;
      psp_store_u16(reg(R_S1), reg(R_V0));
      reg(R_S1) = reg(R_S1) + 2;
      reg(R_S2) = reg(R_S2) - 1;
      reg(R_S3) = reg(R_S3) + 1;
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_SP);
      KIT_CALL_NOADDR(2, utf8_next_char);
    }
    psp_store_u16(reg(R_S1), 0);
  }
  reg(R_V0) = reg(R_S3);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088167d4 code_fits_31_bits
KIT_BODY(code_fits_31_bits) {
  KIT_ENTER(code_fits_31_bits);
  reg(R_V0) = kit::sltu(reg(R_A1), 0x80000000u);
  KIT_RETURN();
}

// 0x088167e0 code_fits_16_bits
KIT_BODY(code_fits_16_bits) {
  KIT_ENTER(code_fits_16_bits);
  reg(R_V0) = kit::sltu(reg(R_A1), 0x10000u);
  KIT_RETURN();
}

// 0x088167ec utf8_code_valid: continues into code_fits_31_bits.
KIT_BODY(utf8_code_valid) {
  KIT_ENTER(utf8_code_valid);
  KIT_TAIL(code_fits_31_bits);
}

// 0x088167f4 u16_string_length: a1 a 16-bit string; v0 the units before its 0 unit (counted in
// v0 by the loop at 0x08816800).
KIT_ENTRIES(u16_string_length, inner(0x08816800));
KIT_BODY(u16_string_length) {
  KIT_BEGIN(u16_string_length);
  reg(R_V0) = 0;
  KIT_LABEL(0x08816800);  // the counting loop
  while (psp_load_u16(reg(R_A1) + 2 * reg(R_V0)) != 0) reg(R_V0) = reg(R_V0) + 1;
  KIT_RETURN();
  KIT_END();
}

// 0x08816818 u16_string_find: a1 the string searched, a2 the string sought; v0 the address of
// its first occurrence in a1, or 0 (also for an empty sought string). The nested calls get the
// codec from its guest word. s0 +0 (the scan position), s1 +4 (the sought string), s2 +8 (the
// units left), s3 +12 (the sought length), ra +16 of a 32-byte frame; the result in v0 at
// 0x088168d8.
constexpr kit::frame_layout U16_STRING_FIND_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(u16_string_find, inner(0x08816888), inner(0x088168d8));
KIT_BODY(u16_string_find) {
  KIT_BEGIN(u16_string_find);
  KIT_FRAME_OPEN(U16_STRING_FIND_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, u16_string_length);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, u16_string_length);
  reg(R_S3) = reg(R_V0);
  reg(R_V0) = 0;
  if (kit::slt(reg(R_S2), reg(R_S3)) == 0 && psp_load_u16(reg(R_S0)) != 0) {
    for (;;) {
      KIT_LABEL(0x08816888);  // the comparison loop
      if (psp_load_u16(reg(R_S0)) == psp_load_u16(reg(R_S1))) {
        if (kit::slt(reg(R_S2), reg(R_S3)) != 0) {
          reg(R_V0) = 0;
          break;
        }
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S1);
        reg(R_A2) = 2 * reg(R_S3);
        KIT_CALL_NOADDR(3, memcmp);
        if (reg(R_V0) == 0) {
          reg(R_V0) = reg(R_S0);
          break;
        }
      }
      reg(R_S2) = reg(R_S2) - 1;
      reg(R_S0) = reg(R_S0) + 2;
      if (psp_load_u16(reg(R_S0)) == 0) {
        reg(R_V0) = 0;
        break;
      }
    }
  }
  KIT_LABEL(0x088168d8);  // return the result held in v0
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08816900 is_ascii_lowercase: a1 a code (low 16 bits); v0 = 1 for 'a'..'z'.
KIT_BODY(is_ascii_lowercase) {
  KIT_ENTER(is_ascii_lowercase);
  reg(R_V0) = kit::sltu((reg(R_A1) & 0xFFFF) - 97, 26);
  KIT_RETURN();
}

// 0x08816930 utf8_sequence_length: a1 a lead byte (low 8 bits); v0 = the length of the UTF-8
// sequence it opens: 0 for the terminator, 1 below 0x80, 2, 3 and 4 for 110xxxxx, 1110xxxx and
// 11110xxx, and 0 for a byte that opens none (a continuation byte, 0xF8-0xFF).
KIT_BODY(utf8_sequence_length) {
  KIT_ENTER(utf8_sequence_length);
  {
    const u32 b = reg(R_A1) & 0xFF;
    reg(R_V0) = b == 0 ? 0 : b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
  }
  KIT_RETURN();
}

// 0x088169fc utf8_string_bytes: a1 a UTF-8 string; v0 the sum of its sequence lengths up to the
// 0 byte. A byte that opens no sequence, or a sequence cut short by the terminator, ends the walk
// (counting only the bytes before the terminator), so the walk never stalls or passes the end.
// s0 +0 (the codec), s1 +4 (the position), s2 +8 (the total), ra +12 of a 16-byte frame;
// 0x08816a24 steps past a sequence (its length in v0), 0x08816a28 is the loop's head.
constexpr kit::frame_layout UTF8_STRING_BYTES_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(utf8_string_bytes, inner(0x08816a24), inner(0x08816a28));
KIT_BODY(utf8_string_bytes) {
  KIT_BEGIN(utf8_string_bytes);
  KIT_FRAME_OPEN(UTF8_STRING_BYTES_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = 0;
  reg(R_V0) = 0;
  for (;;) {
    KIT_LABEL(0x08816a24);  // past the sequence
    reg(R_S1) = reg(R_S1) + reg(R_V0);
    KIT_LABEL(0x08816a28);  // the loop's head
    if (psp_load_u8(reg(R_S1)) == 0) break;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(reg(R_S1));
    KIT_CALL_NOADDR(1, utf8_sequence_length);
    if (reg(R_V0) == 0) break;
    {
      u32 present = 1;
      while (present < reg(R_V0) && psp_load_u8(reg(R_S1) + present) != 0) present += 1;
      reg(R_S2) = reg(R_S2) + present;
      if (present < reg(R_V0)) break;
    }
  }
  reg(R_V0) = reg(R_S2);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
