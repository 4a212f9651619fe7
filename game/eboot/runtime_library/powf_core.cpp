// x to the power y in single precision after fdlibm, without error reporting: special values,
// the log2 of |x| in head and tail pieces, the product with y split likewise, and 2 to that
// power with the final scaling. One rounded single operation at a time, in the order given.
#include "game/kit/prelude.h"

#include "game/eboot/runtime_library/float_bits.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;
using rtl::fbits;
using rtl::ffrom;

namespace {

// Computes x^y in stages that leave as soon as the answer is known: special y, special x, then the
// log, the product and the exponential. Results travel in f21 to the shared exit, except the
// square root, which leaves by a tail call. Constants are read from guest memory, so that data
// must be loaded before a call. Values needed after a label sit in guest registers, while locals
// serve only the stretches between labels.
inline f32 c(u32 address) { return psp_load_float(address); }
// Clears the low 12 bits, leaving 12 significant ones, so the product of two masked values fits a
// single's 24 bits and is exact within range.
inline f32 mask(f32 v) { return ffrom(fbits(v) & 0xFFFFF000u); }
inline bool less(f32 a, f32 b) {  // c.olt.s: false when either is a NaN
  kit::fpu_compare(4, a, b);
  return kit::fpu_condition();
}
inline bool less_equal(f32 a, f32 b) {
  kit::fpu_compare(6, a, b);
  return kit::fpu_condition();
}


}  // namespace

// 0x08804e40 powf_core: f12 x, f13 y; f0 = x^y. s0 = iy, s1 = hy, s2 = hx, s3 = ix, s4 = yisint
// (0 not whole, 1 odd, 2 even); f20 = x, later the sign s; f21 = y, later the result. Between
// the log and the final scaling the pieces t1, t2 live in f2, f3 and the exponent n in a1.
constexpr kit::frame_layout POWF_CORE_FRAME{48, {
    {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 20}, {kit::float_reg(20), 32},
    {kit::float_reg(21), 36}}};
// Each inner address has its KIT_LABEL in the body. Code after a label may rely only on guest
// registers, so a value cached in a local across one would be lost to an entry there.
KIT_ENTRIES(powf_core, inner(0x08804e9c), inner(0x08804ea0), inner(0x08804ed8), inner(0x08804ee4),
            inner(0x08804ee8), inner(0x08804f00), inner(0x0880503c), inner(0x08805378), inner(0x0880537c));
KIT_BODY(powf_core) {
  KIT_BEGIN(powf_core);
  KIT_FRAME_OPEN(POWF_CORE_FRAME);
  guest_regs.f[20] = guest_regs.f[12];
  guest_regs.f[21] = guest_regs.f[13];
  reg(R_S2) = fbits(guest_regs.f[20]);
  reg(R_S1) = fbits(guest_regs.f[21]);
  reg(R_S3) = reg(R_S2) & 0x7FFFFFFF;
  reg(R_S0) = reg(R_S1) & 0x7FFFFFFF;
  // Tested before the NaN check, so NaN to the power 0 gives 1.
  if (reg(R_S0) == 0) {
    guest_regs.f[21] = c(POWF_CORE_ONE);
    goto result;
  }
  if (reg(R_S3) > 0x7F800000 || reg(R_S0) > 0x7F800000) {
    guest_regs.f[21] = guest_regs.f[21] + guest_regs.f[20];
    goto result;
  }
  reg(R_S4) = 0;
  if (static_cast<s32>(reg(R_S2)) < 0) {
    // From 2^24 up a single is an even whole number. Below that, shifting out the fraction bits
    // and back shows whether any were set: 3.0 is 0x40400000, sh = 22, j = 0x101, nothing lost and
    // j odd, so s4 = 1; 2.5 loses a bit and stays 0.
    if (reg(R_S0) > 0x4B7FFFFF) {
      reg(R_S4) = 2;
    } else if (reg(R_S0) >= 0x3F800000) {
      const u32 sh = (150 - (reg(R_S0) >> 23)) & 31;
      const u32 j = reg(R_S0) >> sh;
      if ((j << sh) == reg(R_S0)) reg(R_S4) = 2 - (j & 1);
    }
  }
  KIT_LABEL(0x08804ed8);  // special values of y
  if (reg(R_S0) == 0x7F800000) {
    if (reg(R_S3) == 0x3F800000) {
      // Infinity minus infinity, so |x| = 1 gives NaN.
      guest_regs.f[21] = guest_regs.f[21] - guest_regs.f[21];
    } else if (reg(R_S3) > 0x3F800000) {
      if (static_cast<s32>(reg(R_S1)) < 0) guest_regs.f[21] = 0.0f;
    } else {
      guest_regs.f[21] = static_cast<s32>(reg(R_S1)) < 0 ? -guest_regs.f[21] : 0.0f;
    }
    goto result;
  }
  reg(R_V0) = 0x3F800000;
  KIT_LABEL(0x08804ee4);
  // Set again because an entry at the label above skips the first assignment; one at the next
  // label must bring v0 itself.
  reg(R_V0) = 0x3F800000;
  KIT_LABEL(0x08804ee8);
  if (reg(R_S0) == reg(R_V0)) {
    if (static_cast<s32>(reg(R_S1)) < 0) guest_regs.f[20] = c(POWF_CORE_ONE) / guest_regs.f[20];
    guest_regs.f[21] = guest_regs.f[20];
    goto result;
  }
  if (reg(R_S1) == 0x40000000) {
    guest_regs.f[21] = guest_regs.f[20] * guest_regs.f[20];
    goto result;
  }
  if (reg(R_S1) == 0x3F000000 && static_cast<s32>(reg(R_S2)) >= 0) {  // the square root
    // The argument must move to f12 before the frame closes, since closing restores the caller's
    // f20.
    guest_regs.f[12] = guest_regs.f[20];
    KIT_FRAME_CLOSE();
    KIT_TAIL(sqrtf_core);
  }
  KIT_LABEL(0x08804f00);
  guest_regs.f[12] = guest_regs.f[20];
  KIT_CALL_NOADDR(1, fabsf);  // ax in f0
  // For |x| of 0, 1 or infinity the magnitude is |x| or its reciprocal, and only the sign is left:
  // -0 to the power -3 gives 1/0, then s4 = 1 makes it minus infinity.
  if (reg(R_S3) == 0x7F800000 || reg(R_S3) == 0 || reg(R_S3) == 0x3F800000) {
    if (static_cast<s32>(reg(R_S1)) < 0) guest_regs.f[0] = c(POWF_CORE_ONE) / guest_regs.f[0];
    KIT_LABEL(0x0880503c);  // the sign, z in f0
    if (static_cast<s32>(reg(R_S2)) < 0) {
      if (((reg(R_S3) - 0x3F800000) | reg(R_S4)) == 0) {
        guest_regs.f[0] = (guest_regs.f[0] - guest_regs.f[0]) / (guest_regs.f[0] - guest_regs.f[0]);
      } else if (reg(R_S4) == 1) {
        guest_regs.f[0] = -guest_regs.f[0];
      }
    }
    guest_regs.f[21] = guest_regs.f[0];
    goto result;
  }
  if (static_cast<s32>(reg(R_S2)) < 0 && reg(R_S4) == 0) {  // a negative number to a non-whole power
    guest_regs.f[21] = (guest_regs.f[20] - guest_regs.f[20]) / (guest_regs.f[20] - guest_regs.f[20]);
    goto result;
  }
  {
    f32 ax = guest_regs.f[0];
    const f32 y = guest_regs.f[21];
    f32 t1, t2;
    if (reg(R_S0) > 0x4D000000) {  // |y| > 2^27
      // No sign is applied here: a y this large is an even whole number.
      if (reg(R_S3) <= 0x3F7FFFF7) {
        guest_regs.f[21] = static_cast<s32>(reg(R_S1)) < 0 ? c(POWF_CORE_BIG) : 0.0f;
        goto result;
      }
      if (reg(R_S3) > 0x3F800007) {
        guest_regs.f[21] = static_cast<s32>(reg(R_S1)) > 0 ? c(POWF_CORE_BIG) : 0.0f;
        goto result;
      }
      // x is within a few units of 1, so four terms of the series for log(1 + t) are enough; w
      // holds those after the first, negated.
      const f32 t = ax - c(POWF_CORE_ONE);
      const f32 w = (t * t) * (c(POWF_CORE_HALF) - (t * c(MINUS_QUARTER) + c(POWF_CORE_THIRD)) * t);
      const f32 u = t * c(IVLN2_H);
      const f32 v = t * c(IVLN2_L) + w * c(MINUS_IVLN2);
      t1 = mask(v + u);
      t2 = v - (t1 - u);
    } else {
      s32 n = 0;
      u32 ix = reg(R_S3);
      // A subnormal has no usable exponent field, so it is scaled up and n takes back the 24.
      if (ix < 0x00800000) {
        ax = ax * c(POWF_CORE_TWO24);
        n -= 24;
        ix = fbits(ax);
      }
      n = kit::as_signed(kit::add(n, kit::sub(ix >> 23, 127)));
      const u32 j = ix & 0x007FFFFF;
      ix = j | 0x3F800000;
      u32 k;
      // Brings ax near bp, 1 or 1.5, to keep s small. For 1.75, j = 0x600000 passes both limits,
      // so ax becomes 0.875, k = 0 and n grows by 1.
      if (j <= 0x1CC471) {
        k = 0;
      } else if (j <= 0x5DB3D6) {
        k = 1;
      } else {
        k = 0;
        n += 1;
        ix -= 0x00800000;
      }
      ax = ffrom(ix);
      const f32 bp = c(POWF_CORE_BP + 4 * k);
      const f32 u = ax - bp;
      const f32 v = c(POWF_CORE_ONE) / (ax + bp);
      const f32 s = u * v;
      const f32 s_h = mask(s);
      f32 t_h = ffrom(((ix >> 1) | 0x20000000) + 0x00040000 + (k << 21));
      f32 t_l = ax - (t_h - bp);
      const f32 s_l = v * ((u - s_h * t_h) - s_h * t_l);
      f32 s2 = s * s;
      f32 q = c(POWF_CORE_L6) * s2 + c(POWF_CORE_L5);
      q = s2 * q + c(POWF_CORE_L4);
      q = q * s2 + c(POWF_CORE_THIRD);  // L3
      q = q * s2 + c(POWF_CORE_L2);
      q = s2 * q + c(POWF_CORE_L1);
      const f32 r = q * (s2 * s2) + (s_h + s) * s_l;
      s2 = s_h * s_h;
      t_h = mask(r + (s2 + c(POWF_CORE_THREE)));
      t_l = r - ((t_h - c(POWF_CORE_THREE)) - s2);
      const f32 u2 = s_h * t_h;
      const f32 v2 = t_h * s_l + s * t_l;
      const f32 p_h = mask(v2 + u2);
      const f32 p_l = v2 - (p_h - u2);
      const f32 z_h = p_h * c(POWF_CORE_CP_H);
      const f32 z_l = (p_l * c(POWF_CORE_CP) + c(POWF_CORE_CP_L) * p_h) + c(POWF_CORE_DP_L + 4 * k);
      const f32 t = static_cast<f32>(n);
      t1 = mask(((z_l + z_h) + c(POWF_CORE_DP_H + 4 * k)) + t);
      // Subtracts in the reverse order of the sum above to recover what masking t1 dropped;
      // regrouping would lose the tail.
      t2 = z_l - (((t1 - t) - c(POWF_CORE_DP_H + 4 * k)) - z_h);
    }
    // The sign of the result, then y * log2|x| in head and tail.
    guest_regs.f[20] = static_cast<s32>(reg(R_S2)) < 0 && reg(R_S4) == 1 ? c(MINUS_ONE) : c(POWF_CORE_ONE);
    const f32 y1 = mask(y);
    const f32 p_l = (y - y1) * t1 + y * t2;
    f32 p_h = y1 * t1;
    const f32 z = p_l + p_h;
    const u32 jz = fbits(z);
    const u32 i = jz & 0x7FFFFFFF;
    if (static_cast<s32>(jz) > 0) {
      // 0x43000000 is 128.0. At exactly 128 the rounded sum cannot decide, so the tail does: 2^128
      // has p_l = 0 and overflows.
      if (i > 0x43000000 || (i == 0x43000000 && less(z - p_h, p_l + c(POWF_CORE_OVT)))) {
        guest_regs.f[21] = (c(POWF_CORE_HUGE) * guest_regs.f[20]) * c(POWF_CORE_HUGE);
        goto result;
      }
    } else if (i > 0x43160000 || (i == 0x43160000 && less_equal(p_l, z - p_h))) {
      guest_regs.f[21] = (c(POWF_CORE_TINY) * guest_regs.f[20]) * c(POWF_CORE_TINY);
      goto result;
    }
    reg(R_V1) = i;
    reg(R_A2) = jz;
    guest_regs.f[4] = p_h;
    guest_regs.f[3] = p_l;
  }
  KIT_LABEL(0x08805378);
  reg(R_V0) = kit::slt(0x3F000000, reg(R_V1));
  KIT_LABEL(0x0880537c);  // i in v1, j in a2, p_h in f4, p_l in f3
  reg(R_A1) = 0;  // n
  if (reg(R_V0) != 0) {
    // Rounds z to a whole n by adding half in the bit pattern. For 1.75 (0x3FE00000), adding
    // 0x00400000 gives 0x40200000, hence t = 2.0 and n = 2, leaving -0.25.
    u32 k = (reg(R_V1) >> 23) - 127;
    u32 n = reg(R_A2) + kit::srl(0x00800000, k + 1);
    k = ((n & 0x7FFFFFFF) >> 23) - 127;
    const f32 t = ffrom(n & ~kit::srl(0x007FFFFF, k));
    n = kit::srl((n & 0x007FFFFF) | 0x00800000, 23 - k);
    if (static_cast<s32>(reg(R_A2)) < 0) n = 0u - n;
    reg(R_A1) = n;
    guest_regs.f[4] = guest_regs.f[4] - t;
  }
  {
    const f32 p_h = guest_regs.f[4];
    const f32 p_l = guest_regs.f[3];
    f32 t = mask(p_h + p_l);
    const f32 u = t * c(POWF_CORE_LG2_H);
    const f32 v = (p_l - (t - p_h)) * c(POWF_CORE_LG2) + t * c(POWF_CORE_LG2_L);
    f32 z = v + u;
    const f32 w = v - (z - u);
    t = z * z;
    // P4 and P2 are stored negated, hence the subtractions.
    f32 q = c(POWF_CORE_P5) * t - c(NEG_P4);
    q = t * q + c(POWF_CORE_P3);
    q = t * q - c(NEG_P2);
    q = t * q + c(POWF_CORE_P1);
    const f32 t1 = z - t * q;
    const f32 r = (t1 * z) / (t1 - c(POWF_CORE_TWO)) - (w + z * w);
    z = c(POWF_CORE_ONE) - (r - z);
    // Adds n to the exponent field: 1.5 with n = 3 goes from 0x3FC00000 to 0x41400000, which is
    // 12. A result at or below 0x007FFFFF has left the normal range and goes to scalbnf instead.
    const u32 j = fbits(z) + (reg(R_A1) << 23);
    if (static_cast<s32>(j) > 0x007FFFFF) {
      guest_regs.f[21] = ffrom(j) * guest_regs.f[20];
      goto result;
    }
    guest_regs.f[12] = z;
    reg(R_A0) = reg(R_A1);
  }
  KIT_CALL_NOADDR(2, scalbnf);
  guest_regs.f[21] = guest_regs.f[0] * guest_regs.f[20];
result:
  KIT_LABEL(0x08804e9c);
  guest_regs.f[0] = guest_regs.f[21];
  KIT_LABEL(0x08804ea0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
