// strtol: the leading part of a string as a signed 32-bit integer in a base, characters
// classified through the library's character-class table (taken as signed bytes), overflow
// clamped with error 34 in the record.
//
// Registers at strtol_r's registered entries: a0 the record, a1 the string, a2 the end-pointer
// address, a3 the base; t0 the cursor (the byte after c), t1 the character c, t2 1 for a
// negative number, t3 the cutoff, t4 the cut limit, t5 the accumulator, t6 0 before any digit,
// 1 after one, 0xFFFFFFFF after an overflow.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

#include "game/eboot/runtime_library/reent_record.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 CLASS_UPPER = 0x01;
constexpr u32 CLASS_LOWER = 0x02;
constexpr u32 CLASS_DIGIT = 0x04;
constexpr u32 CLASS_SPACE = 0x08;
constexpr u32 ERROR_RANGE = 34;

inline u32 char_class(u32 c) { return psp_load_u8(CHARACTER_CLASS_TABLE + kit::sext8(c)); }

// Reads the next character into t1 and advances the cursor.
inline void next_char() {
  reg(R_T1) = psp_load_u8(reg(R_T0));
  reg(R_T0) += 1;
}

}  // namespace

// 0x0880f404 strtol_r: a0 the record, a1 the string, a2 the end-pointer address or 0, a3 the
// base; v0 the value.
KIT_ENTRIES(strtol_r, inner(0x0880f41c), inner(0x0880f448), inner(0x0880f464), inner(0x0880f498),
            inner(0x0880f4f0), inner(0x0880f528), inner(0x0880f55c));
KIT_BODY(strtol_r) {
  KIT_BEGIN(strtol_r);
  reg(R_T0) = reg(R_A1);
  KIT_LABEL(0x0880f41c);  // white space
  do {
    next_char();
  } while ((char_class(reg(R_T1)) & CLASS_SPACE) != 0);
  KIT_LABEL(0x0880f448);  // the sign
  reg(R_T2) = 0;
  if (reg(R_T1) == '-') {
    reg(R_T2) = 1;
    next_char();
  } else if (reg(R_T1) == '+') {
    next_char();
  }
  KIT_LABEL(0x0880f464);  // the hexadecimal prefix
  if ((reg(R_A3) == 0 || reg(R_A3) == 16) && reg(R_T1) == '0' &&
      (psp_load_u8(reg(R_T0)) == 'x' || psp_load_u8(reg(R_T0)) == 'X')) {
    reg(R_T1) = psp_load_u8(reg(R_T0) + 1);
    reg(R_T0) += 2;
    reg(R_A3) = 16;
  }
  KIT_LABEL(0x0880f498);  // the base by the first digit
  if (reg(R_A3) == 0) reg(R_A3) = reg(R_T1) == '0' ? 8 : 10;
  {
    const u32 limit = reg(R_T2) != 0 ? 0x80000000u : 0x7FFFFFFFu;
    kit::divu(limit, reg(R_A3));
    reg(R_T3) = guest_regs.lo;
    reg(R_T4) = guest_regs.hi;
  }
  KIT_LABEL(0x0880f4f0);  // the digits
  reg(R_T5) = 0;
  reg(R_T6) = 0;
  KIT_LABEL(0x0880f528);  // one digit
  for (;;) {
    const u32 c = reg(R_T1);
    const u32 cls = char_class(c);
    u32 digit = 0;
    if ((cls & CLASS_DIGIT) != 0) {
      digit = c - 0x30;
    } else if ((cls & CLASS_UPPER) != 0) {
      digit = c - 55;
    } else if ((cls & CLASS_LOWER) != 0) {
      digit = c - 87;
    } else {
      break;
    }
    if (static_cast<s32>(digit) >= static_cast<s32>(reg(R_A3))) break;
    if (reg(R_T6) == 0xFFFFFFFFu || reg(R_T5) > reg(R_T3) || (reg(R_T5) == reg(R_T3) && digit > reg(R_T4))) {
      reg(R_T6) = 0xFFFFFFFFu;
    } else {
      reg(R_T6) = 1;
      reg(R_T5) = reg(R_T5) * reg(R_A3) + digit;
    }
    next_char();
  }
  KIT_LABEL(0x0880f55c);  // the result and the end pointer
  if (reg(R_T6) == 0xFFFFFFFFu) {
    reg(R_V0) = reg(R_T2) != 0 ? 0x80000000u : 0x7FFFFFFFu;
    psp_store_u32(reg(R_A0) + REENT_RECORD_ERRNO, ERROR_RANGE);
  } else {
    reg(R_V0) = reg(R_T2) != 0 ? 0u - reg(R_T5) : reg(R_T5);
  }
  if (reg(R_A2) != 0) psp_store_u32(reg(R_A2), reg(R_T6) != 0 ? reg(R_T0) - 1 : reg(R_A1));
  KIT_RETURN();
  KIT_END();
}

// 0x0880f5e4 strtol: a0 the string, a1 the end-pointer address or 0, a2 the base; strtol_r with
// the current record (the guest runs on into it). Frame of 16: s0 +0, s1 +4, s2 +8, ra +12
// keep the three arguments across the record fetch.
constexpr kit::frame_layout STRTOL_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_BODY(strtol) {
  KIT_BEGIN(strtol);
  KIT_FRAME_OPEN(STRTOL_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  KIT_CALL_NOADDR(1, current_reent);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_FRAME_CLOSE();
  KIT_TAIL(strtol_r);
  KIT_END();
}

}  // namespace game::eboot
