// The text system's printf-style formatter: literal characters copied whole in UTF-8 or
// Shift-JIS, each standard conversion cut out of the format and handed alone to the run-time
// library's sprintf, and two conversions of its own: binary digits and runs of percent signs.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/work_area_members.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

// 1,600-byte frame: the conversion copy at +16, the converted text at +784 (768 bytes each),
// s0-s7, fp and ra from +1552.
constexpr u32 FORMAT_FRAME = 1600;
constexpr u32 SPEC = 16;
constexpr u32 CONVERTED = 784;
constexpr u32 WORK_BYTES = 768;
constexpr u32 WORK_TEXT = 767;  // text a work buffer holds besides its terminating zero

u32 fmt_byte(u32 k) { return psp_load_u8(reg(R_S2) + k); }
u32 spec() { return reg(R_SP) + SPEC; }
u32 frame_converted() { return reg(R_SP) + CONVERTED; }
bool less_than_room(u32 length) { return kit::slt(length, reg(R_S1) - 1); }

bool spec_char(u32 c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == '#' || c == ' ';
}
bool standard_conversion(u32 c) {
  return c == 's' || c == 'c' || c == 'f' || c == 'o' || c == 'x' || c == 'X' || c == 'u' || c == 'd';
}

// The conversion from the percent sign, s5 bytes, into the conversion copy (cut to what the
// copy holds), zero-terminated.
void copy_spec() {
  const u32 n = reg(R_S5) < WORK_TEXT ? reg(R_S5) : WORK_TEXT;
  for (u32 k = 0; k < n; ++k) psp_store_u8(spec() + k, static_cast<u8>(fmt_byte(k)));
  psp_store_u8(spec() + n, 0);
}

// A string argument longer than the converted text holds.
bool too_long_for_the_work_buffer(u32 text) {
  for (u32 n = 0; n <= WORK_TEXT; ++n)
    if (psp_load_u8(text + n) == 0) return false;
  return true;
}

}  // namespace

// 0x08893c6c text_vformat: a0 = TextSystem (not used), a1 = destination (zero-filled by the
// caller), a2 = its size (s32), a3 = format, t0 = the first argument word, t1 = encoding flag
// (1 UTF-8, else Shift-JIS); v0 = the output length. The destination keeps what fitted, always
// terminated: a multi-byte character or a conversion goes in whole or not at all. s0 the
// destination, s1 its size, s2 the format pointer, s3 the output length, s4 running, s5 the
// conversion's length, s6 the flag, s7 the argument pointer; t2-t5 the binary and
// percent-run loops' values (value, digit weight, count, index).
constexpr kit::frame_layout TEXT_VFORMAT_FRAME{
    FORMAT_FRAME, {{R_RA, 1588}, {R_S7, 1584}, {R_S6, 1580}, {R_S5, 1576}, {R_S4, 1572}, {R_S3, 1568}, {R_S2, 1564},
         {R_S1, 1560}, {R_S0, 1556}}};
KIT_ENTRIES(text_vformat, inner(0x08893cb8), inner(0x08893cec), inner(0x08893ed0), inner(0x08893ff8),
            inner(0x08894008), inner(0x08894034), inner(0x08894038), inner(0x08894044), inner(0x08894048),
            inner(0x08894064), inner(0x08894090), inner(0x0889409c), inner(0x088940fc), inner(0x08894130),
            inner(0x08894164), inner(0x088941e0), inner(0x08894308), inner(0x08894318), inner(0x08894344),
            inner(0x08894348), inner(0x0889438c), inner(0x088943bc), inner(0x088943c0), inner(0x088943d4),
            inner(0x088943e8), inner(0x088943ec), inner(0x088943f8), inner(0x08894428), inner(0x088944ac),
            inner(0x0889451c), inner(0x08894718));
KIT_BODY(text_vformat) {
  KIT_BEGIN(text_vformat);
  KIT_FRAME_OPEN(TEXT_VFORMAT_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_S7) = reg(R_T0);
  reg(R_S6) = reg(R_T1) & 0xFF;
  reg(R_S3) = 0;
  reg(R_S4) = 1;
loop_head:
  KIT_LABEL(0x08893cb8);  // the per-character loop
  if (fmt_byte(0) == '%') {
    psp_store_u8(frame_converted(), 0);
    reg(R_S5) = 1;
    goto scan;
  }
  if (fmt_byte(0) == 0) {
    psp_store_u8(reg(R_S0) + reg(R_S3), 0);
    reg(R_S4) = 0;
    goto loop_test;
  }
  goto literal;

scan:
  KIT_LABEL(0x08893cec);  // the next conversion character
  reg(R_V1) = fmt_byte(reg(R_S5));
  if (reg(R_V1) == 0) goto cut_short;
  if (reg(R_V1) == '%') goto percent_run;
  if (reg(R_V1) == 'f') goto floating;
  if (reg(R_V1) == 'c') goto character;
  if (reg(R_V1) == 's') goto string;
  if (reg(R_V1) == 'b') goto binary;
  goto other;

binary:
  KIT_LABEL(0x08893ed0);  // binary digits: the width from the characters after the percent sign
  reg(R_T2) = 0;  // the width
  reg(R_T3) = 1;  // the weight of the character at s5 - 1 - t5
  reg(R_T5) = 0;  // characters read, from the last one back
  if (reg(R_S5) == 1) {
    reg(R_T2) = 32;
    goto binary_clamp;
  }
  KIT_LABEL(0x08893ff8);  // eight characters a pass
  while (reg(R_T5) + 8 <= reg(R_S5) - 1) {
    for (u32 k = 0; k < 8; ++k) {
      reg(R_T2) += kit::mul(fmt_byte(reg(R_S5) - 1 - reg(R_T5)) - 0x30, reg(R_T3));
      reg(R_T3) = kit::mul(reg(R_T3), 10);
      reg(R_T5) += 1;
    }
  }
  KIT_LABEL(0x08894008);  // the rest
  if (reg(R_T5) == reg(R_S5) - 1) goto binary_clamp;
  KIT_LABEL(0x08894034);  // one character a pass
  while (reg(R_T5) < reg(R_S5) - 1) {
    reg(R_T2) += kit::mul(fmt_byte(reg(R_S5) - 1 - reg(R_T5)) - 0x30, reg(R_T3));
    reg(R_T3) = kit::mul(reg(R_T3), 10);
    reg(R_T5) += 1;
  }
  KIT_LABEL(0x08894038);
  reg(R_T5) = 0;
binary_clamp:
  KIT_LABEL(0x08894044);  // at most 32 digits
  if (kit::slt(32, reg(R_T2))) reg(R_T2) = 32;
  KIT_LABEL(0x08894048);  // the digits, the most significant first
  reg(R_T4) = psp_load_u32(reg(R_S7));
  reg(R_S7) += 4;
  reg(R_T5) = 0;
  KIT_LABEL(0x08894064);
  while (kit::slt(reg(R_T5), reg(R_T2))) {
    psp_store_u8(frame_converted() + reg(R_T5), ((reg(R_T4) >> ((reg(R_T2) - 1 - reg(R_T5)) & 31)) & 1) ? '1' : '0');
    reg(R_T5) += 1;
  }
  KIT_LABEL(0x08894090);
  psp_store_u8(frame_converted() + (kit::slt(reg(R_T2), 0) ? 0 : reg(R_T2)), 0);
  reg(R_S5) += 1;
  goto append;

floating:
  KIT_LABEL(0x0889409c);  // the next 8-byte-aligned pair of words
  reg(R_S5) += 1;
  copy_spec();
  reg(R_S7) = (reg(R_S7) + 7) & ~7u;
  reg(R_A0) = frame_converted();
  reg(R_A1) = spec();
  reg(R_A2) = psp_load_u32(reg(R_S7));
  reg(R_A3) = psp_load_u32(reg(R_S7) + 4);
  reg(R_S7) += 8;
  KIT_CALL_NOADDR(1, sprintf);
  goto append;

character:
  KIT_LABEL(0x088940fc);  // the low byte of the next word, sign-extended
  reg(R_S5) += 1;
  copy_spec();
  reg(R_A0) = frame_converted();
  reg(R_A1) = spec();
  reg(R_A2) = kit::sext8(psp_load_u32(reg(R_S7)));
  reg(R_S7) += 4;
  KIT_CALL_NOADDR(2, sprintf);
  goto append;

string:
  KIT_LABEL(0x08894130);  // the next word, an address
  reg(R_S5) += 1;
  if (too_long_for_the_work_buffer(psp_load_u32(reg(R_S7)))) {
    // Its text could never fit (no destination holds more than 767 bytes of text here), and the
    // library's sprintf would write it past the end of the converted-text buffer: formatting
    // ends as for any conversion that does not fit.
    psp_store_u8(reg(R_S0) + reg(R_S3), 0);
    reg(R_S4) = 0;
    goto loop_test;
  }
  copy_spec();
  reg(R_A0) = frame_converted();
  reg(R_A1) = spec();
  reg(R_A2) = psp_load_u32(reg(R_S7));
  reg(R_S7) += 4;
  KIT_CALL_NOADDR(3, sprintf);
  goto append;

percent_run:
  KIT_LABEL(0x08894164);  // the count from the characters between the two percent signs
  reg(R_T2) = 0;
  reg(R_T3) = 1;
  reg(R_T5) = 0;
  if (reg(R_S5) == 1) {
    reg(R_T2) = 1;
    goto percent_counted;
  }
  KIT_LABEL(0x088941e0);  // eight characters a pass
  while (reg(R_T5) + 8 <= reg(R_S5) - 1) {
    for (u32 k = 0; k < 8; ++k) {
      reg(R_T2) += kit::mul(fmt_byte(reg(R_S5) - 1 - reg(R_T5)) - 0x30, reg(R_T3));
      reg(R_T3) = kit::mul(reg(R_T3), 10);
      reg(R_T5) += 1;
    }
  }
  KIT_LABEL(0x08894308);  // the rest
  if (reg(R_T5) == reg(R_S5) - 1) goto percent_counted;
  KIT_LABEL(0x08894318);  // one character a pass
  while (reg(R_T5) < reg(R_S5) - 1) {
    reg(R_T2) += kit::mul(fmt_byte(reg(R_S5) - 1 - reg(R_T5)) - 0x30, reg(R_T3));
    reg(R_T3) = kit::mul(reg(R_T3), 10);
    reg(R_T5) += 1;
  }
percent_counted:
  KIT_LABEL(0x08894344);  // no more than the converted text holds
  if (kit::slt(WORK_TEXT, reg(R_T2))) reg(R_T2) = WORK_TEXT;
  KIT_LABEL(0x08894348);  // the percent signs
  reg(R_T5) = 0;
  KIT_LABEL(0x0889438c);  // eight a pass
  while (kit::slt(reg(R_T5) + 7, reg(R_T2))) {
    for (u32 k = 0; k < 8; ++k) psp_store_u8(frame_converted() + reg(R_T5) + k, '%');
    reg(R_T5) += 8;
  }
  KIT_LABEL(0x088943bc);
  if (!kit::slt(reg(R_T5), reg(R_T2))) goto percent_done;
  KIT_LABEL(0x088943c0);  // one a pass
  while (kit::slt(reg(R_T5), reg(R_T2))) {
    psp_store_u8(frame_converted() + reg(R_T5), '%');
    reg(R_T5) += 1;
  }
  KIT_LABEL(0x088943d4);
  reg(R_T5) = reg(R_T2);
percent_done:
  KIT_LABEL(0x088943e8);
  psp_store_u8(frame_converted() + (kit::slt(reg(R_T2), 0) ? 0 : reg(R_T2)), 0);
  KIT_LABEL(0x088943ec);
  reg(R_S5) += 1;
  goto append;

cut_short:
  KIT_LABEL(0x088943f8);  // the format ended inside the conversion: it is the text
  reg(R_S5) += 1;
  copy_spec();
  reg(R_A0) = frame_converted();
  reg(R_A1) = spec();
  KIT_CALL_NOADDR(4, strcpy);
  reg(R_S4) = 0;
  goto append;

other:
  KIT_LABEL(0x08894428);  // a flag or digit, an integer conversion, or no conversion at all
  reg(R_S5) += 1;
  if (spec_char(reg(R_V1))) goto scan;
  copy_spec();
  if (standard_conversion(reg(R_V1))) {
    reg(R_A0) = frame_converted();
    reg(R_A1) = spec();
    reg(R_A2) = psp_load_u32(reg(R_S7));
    reg(R_S7) += 4;
    KIT_CALL_NOADDR(5, sprintf);
  } else {
    reg(R_A0) = frame_converted();
    reg(R_A1) = spec();
    KIT_CALL_NOADDR(6, strcpy);
  }

append:
  KIT_LABEL(0x088944ac);  // the converted text goes in whole or not at all
  psp_store_u8(frame_converted() + WORK_TEXT, 0);
  reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
  reg(R_A1) = frame_converted();
  if (reg(R_S6) == 1) {
    KIT_CALL_NOADDR(7, utf8_string_bytes);  // byte_list_lookup
    {
      // A malformed text would be measured short or past its zero: the byte length it is.
      u32 bytes = 0;
      while (psp_load_u8(frame_converted() + bytes) != 0) ++bytes;
      if (reg(R_V0) != bytes) reg(R_V0) = bytes;
    }
  } else {
    reg(R_A0) = frame_converted();
    KIT_CALL_NOADDR(8, strlen);
  }
  if (less_than_room(reg(R_V0) + reg(R_S3))) {
    reg(R_S3) += reg(R_V0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = frame_converted();
    KIT_CALL_NOADDR(9, strcat);
    reg(R_S2) += reg(R_S5);
  } else {
    psp_store_u8(reg(R_S0) + reg(R_S3), 0);
    reg(R_S4) = 0;
  }
  goto loop_test;

literal:
  KIT_LABEL(0x0889451c);  // one literal character, copied whole
  if (reg(R_S6) == 1) {
    reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
    reg(R_A1) = fmt_byte(0);
    KIT_CALL_NOADDR(10, utf8_sequence_length);
    if (reg(R_V0) == 1) {
      psp_store_u8(reg(R_S0) + reg(R_S3), static_cast<u8>(fmt_byte(0)));
      reg(R_S3) += 1;
    } else if (reg(R_V0) >= 2 && reg(R_V0) <= 4) {
      if (less_than_room(reg(R_S3) + reg(R_V0))) {
        // A character cut short by the format's end is copied up to and with its zero.
        for (u32 k = 0; k < reg(R_V0); ++k) {
          psp_store_u8(reg(R_S0) + reg(R_S3), static_cast<u8>(fmt_byte(k)));
          reg(R_S3) += 1;
          if (fmt_byte(k) == 0) {
            reg(R_S4) = 0;
            break;
          }
        }
      } else {
        psp_store_u8(reg(R_S0) + reg(R_S3), 0);
        reg(R_S4) = 0;
      }
    } else {
      psp_store_u8(reg(R_S0) + reg(R_S3), 0);
      reg(R_S4) = 0;
    }
    reg(R_S2) += reg(R_V0);
  } else {
    const u32 c = fmt_byte(0);
    if ((c >= 0x81 && c <= 0x9F) || c >= 0xE0) {
      if (less_than_room(reg(R_S3) + 2)) {
        psp_store_u8(reg(R_S0) + reg(R_S3), static_cast<u8>(c));
        psp_store_u8(reg(R_S0) + reg(R_S3) + 1, static_cast<u8>(fmt_byte(1)));
        reg(R_S3) += 2;
        if (fmt_byte(1) == 0) reg(R_S4) = 0;
      } else {
        psp_store_u8(reg(R_S0) + reg(R_S3), 0);
        reg(R_S4) = 0;
      }
      reg(R_S2) += 2;
    } else {
      psp_store_u8(reg(R_S0) + reg(R_S3), static_cast<u8>(c));
      reg(R_S3) += 1;
      reg(R_S2) += 1;
    }
  }
  if (!less_than_room(reg(R_S3))) {
    reg(R_S3) = reg(R_S1) - 1;
    psp_store_u8(reg(R_S0) + reg(R_S1) - 1, 0);
    reg(R_S4) = 0;
  }

loop_test:
  KIT_LABEL(0x08894718);  // on while running; v0 the length
  if (reg(R_S4) != 0) goto loop_head;
  reg(R_V0) = reg(R_S3);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
