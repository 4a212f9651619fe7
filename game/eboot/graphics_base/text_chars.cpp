// One character of a byte string at a time for the text code: a Shift-JIS character read as its
// JIS code, a UTF-8 character read as a code point below 0x10000, a code point written as UTF-8.
// Each takes the guest address of a cursor word and stores the advanced cursor back.
#include "game/kit/prelude.h"

namespace game::eboot {
namespace {

constexpr u32 UNKNOWN = 63;  // '?'

}  // namespace

// 0x0881629c sjis_next_char: a1 the cursor word (a0 not read); v0 = a one-byte character as is,
// a two-byte one as its JIS code (row + 0x20, cell + 0x20; bit 15 for plane 2), '?' when it
// cannot be decoded. Reads at most two bytes.
KIT_BODY(sjis_next_char) {
  KIT_ENTER(sjis_next_char);
  u32 p = psp_load_u32(reg(R_A1));
  const u32 c = psp_load_u8(p);
  p += 1;
  u32 result = UNKNOWN;
  if (c < 0x80 || (c >= 0xA0 && c < 0xE0) || c >= 0xFD) {
    result = c;
  } else if (c != 0x80) {
    u32 row;
    bool plane2 = false;
    if (c < 0xA0) {
      row = 2 * c - 257;
    } else if (c < 0xF0) {
      row = 2 * c - 385;
    } else if (c < 0xF4) {
      row = 2 * c - 473;
      plane2 = true;
    } else {
      row = 2 * c - 411;
      plane2 = true;
    }
    const u32 d = psp_load_u8(p);
    p += 1;
    u32 cell = 0;
    bool valid = true;
    if (d >= 0x40 && d <= 0x7E) {
      cell = d - 63;
    } else if (d >= 0x80 && d <= 0x9E) {
      cell = d - 64;
    } else if (d >= 0x9F && d <= 0xFC) {
      cell = d - 158;
      row += 1;
    } else {
      valid = false;
    }
    if (valid) {
      if (plane2) {
        if (row == 7) {
          row = 1;
        } else if (row == 11) {
          row = 5;
        } else if (row == 77) {
          row = 15;
        }
      }
      result = (((row + 0x20) << 8) | (cell + 0x20) | (plane2 ? 0x8000u : 0)) & 0xFFFF;
    }
  }
  psp_store_u32(reg(R_A1), p);
  reg(R_V0) = result;
  KIT_RETURN();
}

// 0x08816460 utf8_next_char: a0 passed on to the code point check, a1 the cursor word; v0 = the
// code point's low 16 bits, or '?' for an invalid lead byte or a code point of 0x10000 or more.
// Continuation bytes are not checked. 16-byte frame: ra +12, s0 +8 (the code point). The
// continuation loop keeps the cursor in v1 and the limit in t0.
constexpr kit::frame_layout UTF8_NEXT_CHAR_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(utf8_next_char, inner(0x088164b0));
KIT_BODY(utf8_next_char) {
  KIT_BEGIN(utf8_next_char);
  KIT_FRAME_OPEN(UTF8_NEXT_CHAR_FRAME);
  reg(R_V1) = psp_load_u32(reg(R_A1));
  reg(R_S0) = psp_load_u8(reg(R_V1));
  reg(R_V1) += 1;
  if (reg(R_S0) >= 0x80) {
    if (reg(R_S0) < 0xC2 || reg(R_S0) >= 0xF5) {
      reg(R_S0) = UNKNOWN;
    } else {
      reg(R_S0) &= 0x7F;
      reg(R_T0) = 64;
      do {
        KIT_LABEL(0x088164b0);  // utf8_next_char_loop
        {
          const u32 b = psp_load_u8(reg(R_V1));
          reg(R_V1) += 1;
          reg(R_S0) = ((reg(R_S0) & (reg(R_T0) - 1)) << 6) | (b & 0x3F);
        }
        reg(R_T0) <<= 5;
      } while (reg(R_S0) >= reg(R_T0));
    }
  }
  psp_store_u32(reg(R_A1), reg(R_V1));
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, code_point_is_bmp);
  reg(R_V0) = (reg(R_V0) & 0xFF) == 0 ? UNKNOWN : reg(R_S0) & 0xFFFF;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08816508 utf8_put_char: a0 passed on to the code point check, a1 the output cursor word, a2
// the code point (a negative one is written as '?'); writes 1 to 6 bytes, no terminator. 16-byte
// frame: ra +12, s2 +8 (the code point), s1 +4 (the output), s0 +0 (the cursor word). The loops
// keep the byte count n in v0, the length limit in v1 and the byte index in t0.
constexpr kit::frame_layout UTF8_PUT_CHAR_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(utf8_put_char, inner(0x08816564), inner(0x088165a4));
KIT_BODY(utf8_put_char) {
  KIT_BEGIN(utf8_put_char);
  KIT_FRAME_OPEN(UTF8_PUT_CHAR_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = psp_load_u32(reg(R_S0));
  reg(R_S2) = reg(R_A2);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(1, code_point_is_non_negative);
  if ((reg(R_V0) & 0xFF) == 0) reg(R_S2) = UNKNOWN;
  if (reg(R_S2) < 0x80) {
    psp_store_u8(reg(R_S1), reg(R_S2));
    reg(R_V0) = 0;
  } else {
    reg(R_V1) = 0x800;
    reg(R_V0) = 1;
    KIT_LABEL(0x08816564);  // utf8_put_char_count_loop
    while (reg(R_S2) >= reg(R_V1)) {
      reg(R_V1) <<= 5;
      reg(R_V0) += 1;
    }
    reg(R_T0) = reg(R_V0);
    KIT_LABEL(0x088165a4);  // utf8_put_char_write_loop
    while (reg(R_T0) != 0) {
      psp_store_u8(reg(R_S1) + reg(R_T0), 0x80 | (reg(R_S2) & 0x3F));
      reg(R_S2) >>= 6;
      reg(R_T0) -= 1;
    }
    {
      const u32 m = kit::sll(1, 7 - reg(R_V0)) - 1;
      psp_store_u8(reg(R_S1), (~m & 0xFF) | (reg(R_S2) & (m >> 1)));
    }
  }
  psp_store_u32(reg(R_S0), reg(R_S1) + reg(R_V0) + 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
