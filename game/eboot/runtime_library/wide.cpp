// Wide (16-bit) characters to multibyte text by the library's character-set name: UTF-8,
// Shift JIS, EUC-JP, JIS with its shift state, or single bytes; wcrtomb and wcsrtombs with an
// explicit record, error 138 for a character that cannot be encoded.
#include "game/kit/prelude.h"

#include "game/eboot/runtime_library/reent_record.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 ERROR_ILLEGAL_SEQUENCE = 138;

inline bool in(u32 x, u32 lo, u32 hi) { return x >= lo && x <= hi; }

// Stores bytes at s0 from position 0 and returns the count in v0.
inline void store_bytes(std::initializer_list<u32> bytes) {
  u32 i = 0;
  for (u32 b : bytes) psp_store_u8(reg(R_S0) + i++, b);
  reg(R_V0) = i;
}

}  // namespace

// 0x088117c4 wctomb_r: a0 record (not read), a1 destination or 0, a2 wide character (low 16
// bits), a3 state; v0 bytes stored, 0 or -1. Frame of 32: s0 (destination) +0, s1 (character)
// +4, s2 (state) +8, ra +12; at the registered entries s0 and s1 hold them.
constexpr kit::frame_layout WCTOMB_R_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(wctomb_r, inner(0x088118a0), inner(0x088118a4), inner(0x088118a8), inner(0x088118cc));
KIT_BODY(wctomb_r) {
  KIT_BEGIN(wctomb_r);
  KIT_FRAME_OPEN(WCTOMB_R_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2) & 0xFFFF;
  reg(R_S2) = reg(R_A3);
  reg(R_A0) = CHARSET_NAME;
  KIT_CALL_NOADDR(1, strlen);
  if (reg(R_V0) < 2) goto single_byte;
  reg(R_A0) = CHARSET_NAME;
  reg(R_A1) = UTF8_NAME;
  KIT_CALL_NOADDR(2, strcmp);
  if (reg(R_V0) == 0) {
    const u32 w = reg(R_S1);
    if (reg(R_S0) == 0) goto return_zero;
    if (w < 0x80) goto one_byte;
    if (w < 0x800) {
      store_bytes({0xC0 | ((w >> 6) & 0x1F), 0x80 | (w & 0x3F)});
    } else if (in(w, 0xD800, 0xDFFF)) {
      reg(R_V0) = 0xFFFFFFFFu;
    } else {
      store_bytes({0xE0 | (w >> 12), 0x80 | ((w >> 6) & 0x3F), 0x80 | (w & 0x3F)});
    }
    goto done;
  }
  reg(R_A0) = CHARSET_NAME;
  reg(R_A1) = SJIS_NAME;
  KIT_CALL_NOADDR(3, strcmp);
  if (reg(R_V0) == 0) {
    const u32 c1 = reg(R_S1) >> 8;
    const u32 c2 = reg(R_S1) & 0xFF;
    if (reg(R_S0) == 0) goto return_zero;
    if (c1 == 0) goto one_byte;
    if ((in(c1, 0x81, 0x9F) || in(c1, 0xE0, 0xEF)) && (in(c2, 0x40, 0x7E) || in(c2, 0x80, 0xFC))) {
      store_bytes({c1, c2});
    } else {
      reg(R_V0) = 0xFFFFFFFFu;
    }
    goto done;
  }
  reg(R_A0) = CHARSET_NAME;
  reg(R_A1) = EUCJP_NAME;
  KIT_CALL_NOADDR(4, strcmp);
  if (reg(R_V0) == 0) {
    const u32 c1 = reg(R_S1) >> 8;
    const u32 c2 = reg(R_S1) & 0xFF;
    if (reg(R_S0) == 0) goto return_zero;
    if (c1 == 0) goto one_byte;
    if (in(c1, 0xA1, 0xFE) && in(c2, 0xA1, 0xFE)) {
      store_bytes({c1, c2});
    } else {
      reg(R_V0) = 0xFFFFFFFFu;
    }
    goto done;
  }
  reg(R_A0) = CHARSET_NAME;
  reg(R_A1) = JIS_NAME;
  KIT_CALL_NOADDR(5, strcmp);
  if (reg(R_V0) == 0) {
    const u32 c1 = reg(R_S1) >> 8;
    const u32 c2 = reg(R_S1) & 0xFF;
    if (reg(R_S0) == 0) {
      reg(R_V0) = 1;
      goto done;
    }
    if (c1 == 0) {
      if (psp_load_u32(reg(R_S2)) == 0) goto one_byte;
      psp_store_u32(reg(R_S2), 0);
      store_bytes({0x1B, '(', 'B', c2});
      goto done;
    }
    if (!in(c1, 0x21, 0x7E) || !in(c2, 0x21, 0x7E)) {
      reg(R_V0) = 0xFFFFFFFFu;
      goto done;
    }
    if (psp_load_u32(reg(R_S2)) == 0) {
      psp_store_u32(reg(R_S2), 1);
      store_bytes({0x1B, '$', 'B', c1, c2});
    } else {
      store_bytes({c1, c2});
    }
    goto done;
  }
single_byte:  // no range check
  if (reg(R_S0) == 0) goto return_zero;
one_byte:
  KIT_LABEL(0x088118a0);  // the low byte of s1 at s0
  psp_store_u8(reg(R_S0), reg(R_S1) & 0xFF);
  reg(R_V0) = 1;
done:
  KIT_LABEL(0x088118a4, 0x088118a8);  // return the count in v0
  KIT_FRAME_RETURN();
return_zero:
  KIT_LABEL(0x088118cc);
  reg(R_V0) = 0;
  goto done;
  KIT_END();
}

// 0x08811520 wcrtomb_r: a0 record, a1 destination or 0, a2 wide character, a3 state; v0 bytes
// stored or -1 (then error 138 and the shift state cleared). Without a destination the local
// buffer at sp + 0 takes the character 0, which closes a JIS shift. Frame of 32: the buffer
// +0, s0 (state) +16, s1 (record) +20, ra +24.
constexpr kit::frame_layout WCRTOMB_R_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 24}}};
KIT_ENTRIES(wcrtomb_r, resume(0x08811550));
KIT_BODY(wcrtomb_r) {
  KIT_BEGIN(wcrtomb_r);
  KIT_FRAME_OPEN(WCRTOMB_R_FRAME);
  reg(R_S0) = reg(R_A3);
  reg(R_S1) = reg(R_A0);
  if (reg(R_A1) == 0) {
    reg(R_A1) = reg(R_SP);
    reg(R_A2) = 0;
  }
  KIT_CALL(0x08811548, wctomb_r);
  if (reg(R_V0) == 0xFFFFFFFFu) {
    psp_store_u32(reg(R_S0), 0);
    psp_store_u32(reg(R_S1) + REENT_RECORD_ERRNO, ERROR_ILLEGAL_SEQUENCE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088115e0 wcsrtombs_r: a0 record, a1 destination or 0 (count only), a2 address of the source
// cursor word, a3 byte limit, t0 state; v0 bytes stored (or needed) without the terminator, or
// -1. Frame of 80: a 16-byte buffer +0, the record +16, s0-s7 +20 to +48, ra +52. At the
// registered entries: s0 the destination cursor, s1 the cursor word's address, s2 the limit,
// s3 the count, s4 the state, s5 the current character's address, s6/s7 the state words kept
// before it, v0 its bytes.
constexpr kit::frame_layout WCSRTOMBS_R_FRAME{
    80, {{R_S0, 20}, {R_S1, 24}, {R_S2, 28}, {R_S3, 32}, {R_S4, 36}, {R_S5, 40}, {R_S6, 44}, {R_S7, 48}, {R_RA, 52}}};
KIT_ENTRIES(wcsrtombs_r, inner(0x08811630), inner(0x08811634), inner(0x08811670), inner(0x088116c0),
            inner(0x088116d8), inner(0x088116e4));
KIT_BODY(wcsrtombs_r) {
  KIT_BEGIN(wcsrtombs_r);
  KIT_FRAME_OPEN(WCSRTOMBS_R_FRAME);
  psp_store_u32(reg(R_SP) + 16, reg(R_A0));
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A1) == 0 ? 0xFFFFFFFFu : reg(R_A3);
  reg(R_S3) = 0;
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = psp_load_u32(reg(R_A2));
  reg(R_V0) = 0;
  if (reg(R_S2) == 0) goto leave;
  KIT_LABEL(0x08811670);  // one character
  for (;;) {
    reg(R_S6) = psp_load_u32(reg(R_S4));
    reg(R_S7) = psp_load_u32(reg(R_S4) + 4);
    reg(R_A0) = psp_load_u32(reg(R_SP) + 16);
    reg(R_A1) = reg(R_SP);
    reg(R_A2) = psp_load_u16(reg(R_S5));
    reg(R_A3) = reg(R_S4);
    KIT_CALL_NOADDR(1, wcrtomb_r);
    if (reg(R_V0) == 0xFFFFFFFFu) {
      psp_store_u32(psp_load_u32(reg(R_SP) + 16) + REENT_RECORD_ERRNO, ERROR_ILLEGAL_SEQUENCE);
      psp_store_u32(reg(R_S4), 0);
      goto leave;
    }
    if (reg(R_S3) + reg(R_V0) > reg(R_S2)) {  // does not fit: the state as before it
      psp_store_u32(reg(R_S4), reg(R_S6));
      psp_store_u32(reg(R_S4) + 4, reg(R_S7));
      reg(R_V0) = reg(R_S3);
      goto leave;
    }
    reg(R_S3) += reg(R_V0);
    if (reg(R_S0) != 0) {
      KIT_LABEL(0x088116c0);  // the bytes to the destination
      for (u32 i = 0; i < reg(R_V0); ++i) psp_store_u8(reg(R_S0) + i, psp_load_u8(reg(R_SP) + i));
      reg(R_S0) += reg(R_V0);
      KIT_LABEL(0x088116d8);  // the cursor word
      psp_store_u32(reg(R_S1), psp_load_u32(reg(R_S1)) + 2);
    }
    KIT_LABEL(0x088116e4);  // the end of the string
    if (psp_load_u16(reg(R_S5)) == 0) {
      if (reg(R_S0) != 0) psp_store_u32(reg(R_S1), 0);
      psp_store_u32(reg(R_S4), 0);
      reg(R_V0) = reg(R_S3) - 1;
      goto leave;
    }
    reg(R_S5) += 2;
    if (reg(R_S3) >= reg(R_S2)) {
      reg(R_V0) = reg(R_S3);
      goto leave;
    }
  }
leave:
  KIT_LABEL(0x08811630, 0x08811634);  // return v0
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
