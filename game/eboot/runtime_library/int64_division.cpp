// Unsigned 64-bit division and remainder: long division in 32-bit digits with half-word
// quotient estimates, as the compiler's support routines do. Leaves; the leading-zero count
// reads the bit-length table in the executable's data.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

// Byte i = the number of significant bits of i.

struct DivResult {
  u64 quotient;
  u64 remainder;
};

u32 leading_zeros(u32 x) {
  const u32 s = x >= (1u << 24) ? 24 : x >= (1u << 16) ? 16 : x >= (1u << 8) ? 8 : 0;
  return 32 - (psp_load_u8(BIT_LENGTH_TABLE + (x >> s)) + s);
}

struct HalfDiv {
  u32 q;
  u32 r;
};

// One half-word step: the estimate q (from the divide by e's high half, remainder r) corrected
// at most twice against e's low half; returns the new remainder.
u32 half_step(u32 r, u32 next_half, u32 e, u32& q) {
  const u32 m = q * (e & 0xFFFF);
  r = (r << 16) | next_half;
  if (r < m) {
    --q;
    r += e;
    if (r >= e && r < m) {  // the addition did not carry past 32 bits
      --q;
      r += e;
    }
  }
  return r - m;
}
// (h, l) / e for a normalised e and h < e: quotient and remainder, in two half-word steps.
// A 32-bit divide with the hardware's answers for 0 (only a broken bit-length table in the
// executable's data can make the divisor 0 here).
inline u32 quotient32(u32 a, u32 b) { return b == 0 ? 0xFFFFFFFFu : a / b; }
inline u32 remainder32(u32 a, u32 b) { return b == 0 ? a : a % b; }

HalfDiv divide_two_words(u32 h, u32 l, u32 e) {
  const u32 eh = e >> 16;
  u32 q1 = quotient32(h, eh);
  u32 r = half_step(remainder32(h, eh), l >> 16, e, q1);
  u32 q0 = quotient32(r, eh);
  r = half_step(remainder32(r, eh), l & 0xFFFF, e, q0);
  return {(q1 << 16) | q0, r};
}

DivResult divide(u32 n0, u32 n1, u32 d0, u32 d1, u32 routine) {
  if (d1 == 0) {
    if (d0 > n1) {
      const u32 k = leading_zeros(d0);
      if (k != 0) {
        d0 = kit::sll(d0, k);
        n1 = kit::sll(n1, k) | kit::srl(n0, 32 - k);
        n0 = kit::sll(n0, k);
      }
      const HalfDiv qr = divide_two_words(n1, n0, d0);
      return {qr.q, kit::srl(qr.r, k)};
    }
    if (d0 == 0) {
      // 1 / 0 with the 32-bit divide: the break after it is reported, the hardware's answer kept.
      psp_unimplemented_instruction(routine, "break");
      d0 = 0xFFFFFFFFu;
    }
    const u32 k = leading_zeros(d0);
    u32 q1 = 0;
    if (k == 0) {
      n1 -= d0;
      q1 = 1;
    } else {
      d0 = kit::sll(d0, k);
      const u32 n2 = kit::srl(n1, 32 - k);
      n1 = kit::sll(n1, k) | kit::srl(n0, 32 - k);
      n0 = kit::sll(n0, k);
      const HalfDiv qr = divide_two_words(n2, n1, d0);
      q1 = qr.q;
      n1 = qr.r;
    }
    const HalfDiv qr = divide_two_words(n1, n0, d0);
    return {(static_cast<u64>(q1) << 32) | qr.q, kit::srl(qr.r, k)};
  }
  const u64 n = (static_cast<u64>(n1) << 32) | n0;
  if (d1 > n1) return {0, n};
  const u32 k = leading_zeros(d1);
  if (k == 0) {
    if (n1 > d1 || n0 >= d0) return {1, n - ((static_cast<u64>(d1) << 32) | d0)};
    return {0, n};
  }
  d1 = kit::sll(d1, k) | kit::srl(d0, 32 - k);
  d0 = kit::sll(d0, k);
  const u32 n2 = kit::srl(n1, 32 - k);
  n1 = kit::sll(n1, k) | kit::srl(n0, 32 - k);
  n0 = kit::sll(n0, k);
  const HalfDiv qr = divide_two_words(n2, n1, d1);
  u32 q0 = qr.q;
  n1 = qr.r;
  u64 m = static_cast<u64>(q0) * d0;
  const u64 shifted_n = (static_cast<u64>(n1) << 32) | n0;
  if (m > shifted_n) {
    --q0;
    m -= (static_cast<u64>(d1) << 32) | d0;
  }
  return {q0, (shifted_n - m) >> (k & 63)};
}

}  // namespace

// 0x08904394 __udivdi3: a0/a1 / a2/a3 into v0/v1.
KIT_BODY(__udivdi3) {
  KIT_ENTER(__udivdi3);
  const DivResult r = divide(reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), kit_self::address);
  reg(R_V0) = static_cast<u32>(r.quotient);
  reg(R_V1) = static_cast<u32>(r.quotient >> 32);
  KIT_RETURN();
}

// 0x089049a4 __umoddi3: a0/a1 mod a2/a3 into v0/v1.
KIT_BODY(__umoddi3) {
  KIT_ENTER(__umoddi3);
  const DivResult r = divide(reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), kit_self::address);
  reg(R_V0) = static_cast<u32>(r.remainder);
  reg(R_V1) = static_cast<u32>(r.remainder >> 32);
  KIT_RETURN();
}

}  // namespace game::eboot
