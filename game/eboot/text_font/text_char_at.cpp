// One shown character out of a text: by index from a byte string (UTF-8 or Shift-JIS), and by
// index as an escaped message text shows it (escape sequences counted by what they produce).
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/work_area_members.h"
#include "game/eboot/text_font/text_system.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

constexpr u32 TILDE = 0x7E;
constexpr u32 RESULT_HALF = 0, RESULT_FULL = 1, RESULT_ICON = 2, RESULT_END = 4;

bool sjis_lead(u32 b) { return (b >= 0x81 && b <= 0x9F) || b >= 0xE0; }

// A character's length from its lead byte, cut at the text's terminating zero.
u32 cut_at_zero(u32 s, u32 length) {
  for (u32 k = 0; k < length; ++k)
    if (psp_load_u8(s + k) == 0) return k;
  return length;
}

void copy_char(u32 dest, u32 s, u32 length) {
  for (u32 k = 0; k < length; ++k) psp_store_u8(dest + k, static_cast<u8>(psp_load_u8(s + k)));
  psp_store_u8(dest + length, 0);
}

}  // namespace

// 0x08894f7c text_char_extract: a0 = TextSystem, a1 = index (s16), a2 = destination (5 bytes),
// a3 = address of the word holding the string address (rewritten), t0 = encoding flag (1 UTF-8,
// else Shift-JIS). v0 = 1 full width, 0 half width, 4 the string ended first (the destination
// empty, the word on the terminating zero). A character cut short by the terminating zero ends
// at it: the walk never steps past the zero. s0 TextSystem, s1 index, s2 destination, s3 the
// word's address, s4 flag, s5 the cursor, s6 the count, s7 the character's length, t0 the copy
// index; 48-byte frame, s0-s7 at +0..+28, ra +44.
constexpr kit::frame_layout TEXT_CHAR_EXTRACT_FRAME{
    48, {{R_RA, 44}, {R_S7, 28}, {R_S6, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(text_char_extract, inner(0x08894fcc), inner(0x0889503c), inner(0x08895090), inner(0x08895094),
            inner(0x0889509c), inner(0x088950b8), inner(0x088950bc), inner(0x088950dc), inner(0x08895118),
            resume(0x08895128), inner(0x0889512c), inner(0x08895134), inner(0x08895144), resume(0x08895148),
            inner(0x08895150), inner(0x088951dc), inner(0x088951e8), inner(0x088951f4));
KIT_BODY(text_char_extract) {
  KIT_BEGIN(text_char_extract);
  KIT_FRAME_OPEN(TEXT_CHAR_EXTRACT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1));
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0) & 0xFF;
  reg(R_S5) = psp_load_u32(reg(R_S3));
  reg(R_S6) = 0;
  if (psp_load_u8(reg(R_S5)) == 0) goto end_of_string;
next_char:
  KIT_LABEL(0x08894fcc);  // the character loop
  if (reg(R_S4) == 1) goto utf8;
  KIT_LABEL(0x0889503c);  // Shift-JIS: one byte, or two after a lead byte
  reg(R_S7) = cut_at_zero(reg(R_S5), sjis_lead(psp_load_u8(reg(R_S5))) ? 2 : 1);
  if (reg(R_S6) != reg(R_S1)) goto sjis_skip;
  KIT_LABEL(0x08895090);  // the copy
  reg(R_T0) = 0;
  KIT_LABEL(0x08895094);  // the copy loop
  while (reg(R_T0) < reg(R_S7)) {
    psp_store_u8(reg(R_S2) + reg(R_T0), static_cast<u8>(psp_load_u8(reg(R_S5) + reg(R_T0))));
    reg(R_T0) += 1;
  }
  KIT_LABEL(0x0889509c);  // the copied character
  psp_store_u8(reg(R_S2) + reg(R_S7), 0);
  psp_store_u32(reg(R_S3), reg(R_S5) + reg(R_S7));
  reg(R_V0) = sjis_lead(psp_load_u8(reg(R_S5))) ? RESULT_FULL : RESULT_HALF;
  goto done;
sjis_skip:
  KIT_LABEL(0x088950b8);  // the skip
  reg(R_S5) += reg(R_S7);
  KIT_LABEL(0x088950bc);
  reg(R_S6) = kit::sext16(reg(R_S6) + 1);
  KIT_LABEL(0x088950dc);  // the string's end after a skipped character
  if (psp_load_u8(reg(R_S5)) == 0) goto end_of_string;
  goto next_char;
utf8:
  KIT_LABEL(0x08895118);  // UTF-8: the sequence's length from its lead byte
  reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S5));
  KIT_CALL(0x08895120, utf8_sequence_length);
  reg(R_S7) = cut_at_zero(reg(R_S5), reg(R_V0));
  KIT_LABEL(0x0889512c);
  if (reg(R_S6) == reg(R_S1)) goto utf8_copy;
  KIT_LABEL(0x08895134);  // the skip: a byte that opens no sequence counts without moving
  reg(R_S5) += reg(R_S7);
  reg(R_S6) = kit::sext16(reg(R_S6) + 1);
  if (psp_load_u8(reg(R_S5)) == 0) goto end_of_string;
  goto next_char;
utf8_copy:
  KIT_LABEL(0x08895144);  // the wanted character's width, then its bytes
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S5);
  KIT_CALL(0x08895140, text_first_char_width);
  reg(R_T1) = reg(R_V0);
  KIT_LABEL(0x08895150);
  copy_char(reg(R_S2), reg(R_S5), reg(R_S7));
  reg(R_S5) += reg(R_S7);
  psp_store_u32(reg(R_S3), reg(R_S5));
  reg(R_V0) = reg(R_T1) == 2 ? RESULT_FULL : RESULT_HALF;
  goto done;
end_of_string:
  KIT_LABEL(0x088951dc);  // the string ended first
  psp_store_u8(reg(R_S2), 0);
  psp_store_u32(reg(R_S3), reg(R_S5));
  reg(R_V0) = RESULT_END;
done:
  KIT_LABEL(0x088951e8);  // the result, as a 16-bit value
  reg(R_V0) = kit::sext16(reg(R_V0));
  KIT_LABEL(0x088951f4);  // the epilogue
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {
constexpr u32 CHAR_AT_FRAME = 832;
constexpr u32 CODE_WORD = 16;      // u16 parse result
constexpr u32 POINTER_WORD = 20;   // the inserted text's cursor
constexpr u32 INSERT_BUFFER = 32;  // 768 bytes
u32 code() { return psp_load_u16(reg(R_SP) + CODE_WORD); }
}  // namespace

// 0x08892708 text_char_at: a0 = TextSystem, a1 = index (s16), a2 = output (5 bytes), a3 = UTF-8
// message text, t0 = address of the resume word. The index counts characters as the text shows
// them: a tilde pair and an icon count one, an inserted number its characters, colours and the
// literal marker none. v0 = 0 half width (or a shown tilde), 1 full width, 2 an icon (its
// number in the output), 4 the text ended first, or text_char_extract's answer inside an
// inserted number, whose resume word is then the address after the escape. s0 TextSystem,
// s1 the index, s2 the output, s3 the read position, s4 the resume word's address, s5 the
// running index, s6 the literal flag, s7 the address after an escape; 832-byte frame, the result
// word +16, the pointer word +20, the inserted text +32, s0-s7 at +800..+828, ra +796.
constexpr kit::frame_layout TEXT_CHAR_AT_FRAME{
    CHAR_AT_FRAME, {{R_RA, 796}, {R_S7, 828}, {R_S6, 824}, {R_S5, 820}, {R_S4, 816}, {R_S3, 812}, {R_S2, 808},
         {R_S1, 804}, {R_S0, 800}}};
KIT_BODY(text_char_at) {
  KIT_BEGIN(text_char_at);
  KIT_FRAME_OPEN(TEXT_CHAR_AT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1));
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = 0;
  reg(R_S6) = 0;
  for (;;) {
    if (psp_load_u8(reg(R_S3)) == 0) {
      psp_store_u8(reg(R_S2), 0);
      psp_store_u32(reg(R_S4), reg(R_S3));
      reg(R_V0) = RESULT_END;
      break;
    }
    if (psp_load_u8(reg(R_S3)) == TILDE) {
      KIT_CALL_NOADDR_WITH(1, text_escape_parse, reg(R_S0), reg(R_S3), reg(R_SP) + CODE_WORD, 0, 1);
      if ((code() >> 8) == 0x08) {
        reg(R_S6) ^= 1;
        reg(R_S3) = reg(R_V0);
        continue;
      }
      if (reg(R_S6) == 0) {
        KIT_CALL_NOADDR_WITH(2, text_escape_parse, reg(R_S0), reg(R_S3), reg(R_SP) + CODE_WORD, 2, 1);
        reg(R_S7) = reg(R_V0);
        if (!kit::slt(reg(R_S1), kit::add(reg(R_S5), kit::sext16(code())))) {
          reg(R_S5) = kit::sext16(reg(R_S5) + code());
          reg(R_S3) = reg(R_S7);
          continue;
        }
        KIT_CALL_NOADDR_WITH(3, text_escape_parse, reg(R_S0), reg(R_S3), reg(R_SP) + CODE_WORD, 0, 1);
        if ((code() >> 8) == 0x04) {
          psp_store_u8(reg(R_S2), static_cast<u8>(code()));
          psp_store_u8(reg(R_S2) + 1, 0);
          psp_store_u32(reg(R_S4), reg(R_S7));
          reg(R_V0) = RESULT_ICON;
          break;
        }
        if ((code() >> 8) == 0x02) {
          psp_store_u8(reg(R_SP) + INSERT_BUFFER, 0);  // a number with no text inserts nothing
          reg(R_A0) = reg(R_S0);
          reg(R_A1) = reg(R_SP) + INSERT_BUFFER;
          reg(R_A2) = code() & 0xFF;
          reg(R_A3) = 1;
          KIT_CALL_NOADDR(4, text_escape_insert);
          psp_store_u32(reg(R_SP) + POINTER_WORD, reg(R_SP) + INSERT_BUFFER);
          reg(R_A0) = reg(R_S0);
          reg(R_A1) = reg(R_S1) - reg(R_S5);
          reg(R_A2) = reg(R_S2);
          reg(R_A3) = reg(R_SP) + POINTER_WORD;
          reg(R_T0) = 1;
          KIT_CALL_NOADDR(5, text_char_extract);
          // The pointer word points into this frame's buffer, which does not outlive the call:
          // the caller resumes after the escape.
          psp_store_u32(reg(R_S4), reg(R_S7));
          reg(R_V0) = kit::sext16(reg(R_V0));
          break;
        }
        if ((code() >> 8) == 0x01) {
          reg(R_S3) = reg(R_S7);
          continue;
        }
        KIT_CALL_NOADDR_WITH(6, text_escape_parse, reg(R_S0), reg(R_S3), reg(R_SP) + CODE_WORD, 2, 1);
        if (code() == 0) {
          reg(R_S3) = reg(R_S7);
          continue;
        }
        psp_store_u8(reg(R_S2), TILDE);
        psp_store_u8(reg(R_S2) + 1, 0);
        psp_store_u32(reg(R_S4), reg(R_S7));
        reg(R_V0) = RESULT_HALF;
        break;
      }
    }
    // An ordinary character; a byte that opens no sequence counts without moving on.
    reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
    reg(R_A1) = psp_load_u8(reg(R_S3));
    KIT_CALL_NOADDR(7, utf8_sequence_length);
    reg(R_S7) = cut_at_zero(reg(R_S3), reg(R_V0));
    if (reg(R_S5) != reg(R_S1)) {
      reg(R_S3) += reg(R_S7);
      reg(R_S5) = kit::sext16(reg(R_S5) + 1);
      continue;
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(8, text_first_char_width);
    copy_char(reg(R_S2), reg(R_S3), reg(R_S7));
    psp_store_u32(reg(R_S4), reg(R_S3) + reg(R_S7));
    reg(R_V0) = reg(R_V0) == 2 ? RESULT_FULL : RESULT_HALF;
    break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
