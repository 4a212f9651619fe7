// Exponent scaling, rounding to whole numbers and the single-precision square root of the math
// library, after fdlibm. Double arithmetic is one call of a software double routine per
// operation; single arithmetic is the FPU's, one rounded operation at a time.
#include "game/kit/prelude.h"

#include "game/eboot/runtime_library/float_bits.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;
using rtl::fbits;
using rtl::ffrom;

namespace {

// Constants of the game's data, loaded at every use.

// A double of the game's data into a register pair, low word first.
inline void load_pair(int low_reg, u32 address) {
  reg(low_reg) = psp_load_u32(address);
  reg(low_reg + 1) = psp_load_u32(address + 4);
}

}  // namespace

// 0x08807e50 scalbn: a0:a1 x, a2 n; v0:v1 = x * 2^n. n is kept in s0, x's high word in s1;
// every exit puts the result in t0:t1 and leaves through 0x08807ee8.
constexpr kit::frame_layout SCALBN_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};
KIT_ENTRIES(scalbn, inner(0x08807ee8));
KIT_BODY(scalbn) {
  KIT_BEGIN(scalbn);
  KIT_FRAME_OPEN(SCALBN_FRAME);
  reg(R_S0) = reg(R_A2);
  reg(R_S1) = reg(R_A1);
  reg(R_T2) = (reg(R_S1) >> 20) & 0x7FF;  // k
  if (reg(R_T2) == 0) {
    if (((reg(R_S1) & 0x7FFFFFFF) | reg(R_A0)) == 0) {  // a signed zero
      reg(R_T0) = reg(R_A0);
      reg(R_T1) = reg(R_A1);
      goto done;
    }
    load_pair(R_A2, SCALBN_TWO54);
    KIT_CALL_NOADDR(1, __muldf3);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_V1);
    reg(R_S1) = reg(R_V1);
    if (static_cast<s32>(reg(R_S0)) < -50000) {
      load_pair(R_A2, SCALBN_TINY);
      goto multiply;
    }
    reg(R_T2) = ((reg(R_S1) >> 20) & 0x7FF) - 54;
  }
  if (reg(R_T2) == 0x7FF) {  // infinity or NaN
    reg(R_A2) = reg(R_A0);
    reg(R_A3) = reg(R_A1);
    KIT_CALL_NOADDR(2, __adddf3);
    goto result;
  }
  reg(R_T2) += reg(R_S0);
  if (static_cast<s32>(reg(R_T2)) > 0x7FE) goto overflow;
  if (static_cast<s32>(reg(R_T2)) > 0) {
    reg(R_T0) = reg(R_A0);
    reg(R_T1) = (reg(R_S1) & 0x800FFFFF) | (reg(R_T2) << 20);
    goto done;
  }
  if (static_cast<s32>(reg(R_T2)) <= -54) {
    if (static_cast<s32>(reg(R_S0)) > 50000) goto overflow;
    // tiny * copysign(tiny, x): a zero with the sign of x.
    reg(R_A2) = reg(R_A0);
    reg(R_A3) = reg(R_A1);
    load_pair(R_A0, SCALBN_TINY);
    KIT_CALL_NOADDR(3, copysign);
    reg(R_A2) = reg(R_V0);
    reg(R_A3) = reg(R_V1);
    load_pair(R_A0, SCALBN_TINY);
    goto multiply;
  }
  // A subnormal result: the exponent set 54 higher, then one rounding multiplication.
  reg(R_A1) = (reg(R_S1) & 0x800FFFFF) | ((reg(R_T2) + 54) << 20);
  load_pair(R_A2, SCALBN_TWOM54);
  goto multiply;
overflow:
  reg(R_A2) = reg(R_A0);
  reg(R_A3) = reg(R_A1);
  load_pair(R_A0, SCALBN_HUGE);
  KIT_CALL_NOADDR(4, copysign);
  reg(R_A2) = reg(R_V0);
  reg(R_A3) = reg(R_V1);
  load_pair(R_A0, SCALBN_HUGE);
multiply:
  KIT_CALL_NOADDR(5, __muldf3);
result:
  reg(R_T0) = reg(R_V0);
  reg(R_T1) = reg(R_V1);
done:
  KIT_LABEL(0x08807ee8);
  KIT_FRAME_CLOSE();
  reg(R_V0) = reg(R_T0);
  reg(R_V1) = reg(R_T1);
  KIT_RETURN();
  KIT_END();
}

// 0x08808378 scalbnf: f12 x, a0 n; f0 = x * 2^n. Results below 2^-146 scaled down from a normal
// number are cut to a signed zero (the exponent test is k < -22). Every exit puts the result in
// f12 and leaves through 0x088083f4; f20 holds the constant across the copysignf call.
constexpr kit::frame_layout SCALBNF_FRAME{32, {{R_RA, 16}, {kit::float_reg(20), 20}}};
KIT_ENTRIES(scalbnf, inner(0x088083f4));
KIT_BODY(scalbnf) {
  KIT_BEGIN(scalbnf);
  KIT_FRAME_OPEN(SCALBNF_FRAME);
  reg(R_A1) = fbits(guest_regs.f[12]);            // ix
  reg(R_A2) = reg(R_A1) & 0x7FFFFFFF;             // hx
  reg(R_A3) = reg(R_A2) >> 23;                    // k
  if (reg(R_A2) == 0) goto done;
  if (reg(R_A2) > 0x7F7FFFFF) {
    guest_regs.f[12] = guest_regs.f[12] + guest_regs.f[12];
    goto done;
  }
  if (reg(R_A2) < 0x00800000) {  // subnormal
    guest_regs.f[12] = guest_regs.f[12] * psp_load_float(SCALBNF_TWO25);
    reg(R_A1) = fbits(guest_regs.f[12]);
    reg(R_A3) = ((reg(R_A1) >> 23) & 0xFF) - 25;
    if (static_cast<s32>(reg(R_A0)) < -50000) {
      guest_regs.f[12] = psp_load_float(SCALBNF_TINY) * guest_regs.f[12];
      goto done;
    }
  }
  reg(R_A3) += reg(R_A0);
  if (static_cast<s32>(reg(R_A3)) > 254) goto overflow;
  if (static_cast<s32>(reg(R_A3)) > 0) {
    guest_regs.f[12] = ffrom((reg(R_A1) & 0x807FFFFF) | (reg(R_A3) << 23));
    goto done;
  }
  if (static_cast<s32>(reg(R_A3)) < -22) {
    if (static_cast<s32>(reg(R_A0)) > 50000) goto overflow;
    guest_regs.f[20] = psp_load_float(SCALBNF_TINY);
    goto signed_constant;
  }
  guest_regs.f[12] = ffrom((reg(R_A1) & 0x807FFFFF) | ((reg(R_A3) + 25) << 23)) * psp_load_float(SCALBNF_TWOM25);
  goto done;
overflow:
  guest_regs.f[20] = psp_load_float(SCALBNF_HUGE);
signed_constant:
  guest_regs.f[13] = guest_regs.f[12];
  guest_regs.f[12] = guest_regs.f[20];
  KIT_CALL_NOADDR(1, copysignf);
  guest_regs.f[12] = guest_regs.f[20] * guest_regs.f[0];
done:
  KIT_LABEL(0x088083f4);
  guest_regs.f[0] = guest_regs.f[12];
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880795c floor: a0:a1 x; v0:v1 = the largest whole number not above x. s0 = i0 (high
// word), s1 = i1 (low word), s2 = j0, s5 the fraction mask; the result is built in s3 (high)
// and s4 (low) and leaves through a2:a3.
constexpr kit::frame_layout FLOOR_FRAME{48, {
    {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_S7, 28}, {R_FP, 32},
    {R_RA, 36}}};
KIT_ENTRIES(floor, inner(0x08807a0c), inner(0x08807a10), inner(0x08807a14), inner(0x08807a18));
KIT_BODY(floor) {
  KIT_BEGIN(floor);
  KIT_FRAME_OPEN(FLOOR_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A0);
  reg(R_S3) = reg(R_S0);
  reg(R_S4) = reg(R_S1);
  reg(R_S2) = ((reg(R_S0) >> 20) & 0x7FF) - 0x3FF;
  if (static_cast<s32>(reg(R_S2)) > 51) {
    if (reg(R_S2) == 0x400) {  // infinity or NaN: x + x
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = reg(R_S1);
      reg(R_A3) = reg(R_S0);
      KIT_CALL_NOADDR(1, __adddf3);
      reg(R_S3) = reg(R_V1);
      reg(R_S4) = reg(R_V0);
    }
    goto result;
  }
  if (static_cast<s32>(reg(R_S2)) < 20) {
    if (static_cast<s32>(reg(R_S2)) >= 0) {
      reg(R_S5) = 0x000FFFFFu >> reg(R_S2);
      if (((reg(R_S0) & reg(R_S5)) | reg(R_S1)) == 0) goto result;  // already whole
    }
  } else {
    reg(R_S5) = 0xFFFFFFFFu >> (reg(R_S2) - 20);
    if ((reg(R_S1) & reg(R_S5)) == 0) goto result;
  }
  // The inexact guard: huge + x > 0.
  load_pair(R_A0, FLOOR_HUGE);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(2, __adddf3);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_V1);
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(3, __gtdf2);
  if (static_cast<s32>(reg(R_V0)) <= 0) goto result;
  if (static_cast<s32>(reg(R_S2)) < 0) {  // |x| < 1
    if (static_cast<s32>(reg(R_S0)) >= 0) {
      reg(R_S3) = 0;
      reg(R_S4) = 0;
    } else if (((reg(R_S0) & 0x7FFFFFFF) | reg(R_S1)) != 0) {
      reg(R_S3) = 0xBFF00000u;
      reg(R_S4) = 0;
    }
  } else if (static_cast<s32>(reg(R_S2)) < 20) {
    if (static_cast<s32>(reg(R_S0)) < 0) reg(R_S3) += 0x00100000u >> reg(R_S2);
    reg(R_S3) &= ~reg(R_S5);
    reg(R_S4) = 0;
  } else {
    if (static_cast<s32>(reg(R_S0)) < 0) {
      if (reg(R_S2) == 20) {
        reg(R_S3) += 1;
      } else {
        reg(R_T0) = reg(R_S4) + (1u << (52 - reg(R_S2)));
        if (reg(R_T0) < reg(R_S4)) reg(R_S3) += 1;  // carry
        reg(R_S4) = reg(R_T0);
      }
    }
    reg(R_S4) &= ~reg(R_S5);
  }
result:
  KIT_LABEL(0x08807a0c);
  reg(R_A2) = reg(R_S4);
  KIT_LABEL(0x08807a10);
  reg(R_A3) = reg(R_S3);
  KIT_LABEL(0x08807a14);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x08807a18);
  KIT_FRAME_CLOSE_AFTER_RA();
  reg(R_V0) = reg(R_A2);
  reg(R_V1) = reg(R_A3);
  KIT_RETURN();
  KIT_END();
}

// 0x08808278 floorf: f12 x; f0. A leaf: the result pattern goes through a2 into f12.
KIT_ENTRIES(floorf, inner(0x088082d8), inner(0x088082dc));
KIT_BODY(floorf) {
  KIT_BEGIN(floorf);
  reg(R_A2) = fbits(guest_regs.f[12]);          // i0
  reg(R_A3) = reg(R_A2) & 0x7FFFFFFF;           // ix
  reg(R_T0) = (reg(R_A3) >> 23) - 0x7F;         // j0
  if (static_cast<s32>(reg(R_T0)) >= 23) {
    if (reg(R_A3) > 0x7F7FFFFF) guest_regs.f[12] = guest_regs.f[12] + guest_regs.f[12];
    goto result;
  }
  if (static_cast<s32>(reg(R_T0)) >= 0) {
    reg(R_T1) = 0x007FFFFFu >> reg(R_T0);
    if ((reg(R_A2) & reg(R_T1)) == 0) goto result;
  }
  kit::fpu_compare(4, 0.0f, psp_load_float(FLOORF_HUGE) + guest_regs.f[12]);  // 0 < huge + x
  if (!kit::fpu_condition()) goto result;
  if (static_cast<s32>(reg(R_T0)) < 0) {
    if (static_cast<s32>(reg(R_A2)) >= 0) {
      reg(R_A2) = 0;
    } else if (reg(R_A3) != 0) {
      reg(R_A2) = 0xBF800000u;
    }
  } else {
    if (static_cast<s32>(reg(R_A2)) < 0) reg(R_A2) += 0x00800000u >> reg(R_T0);
    reg(R_A2) &= ~reg(R_T1);
  }
  KIT_LABEL(0x088082d8);
  guest_regs.f[12] = ffrom(reg(R_A2));
result:
  KIT_LABEL(0x088082dc);
  guest_regs.f[0] = guest_regs.f[12];
  KIT_RETURN();
  KIT_END();
}

// 0x08807c30 rint: a0:a1 x; v0:v1 = x rounded to the nearest whole number, ties to even, by the
// software add and subtract of 2^52 with x's sign. s0 = i0, s1 = i1, s2 = the sign bit; the
// result leaves through a2:a3.
constexpr kit::frame_layout RINT_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(rint, inner(0x08807cb8), inner(0x08807d0c), inner(0x08807d10));
KIT_BODY(rint) {
  KIT_BEGIN(rint);
  KIT_FRAME_OPEN(RINT_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_S0) >> 31;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  reg(R_T0) = ((reg(R_S0) >> 20) & 0x7FF) - 0x3FF;  // j0
  if (static_cast<s32>(reg(R_T0)) < 0) {
    if (((reg(R_S0) & 0x7FFFFFFF) | reg(R_S1)) == 0) goto result;
    {
      const u32 m = reg(R_S1) | (reg(R_S0) & 0x000FFFFF);
      reg(R_S0) = (reg(R_S0) & 0xFFFE0000u) | (((m | (0u - m)) >> 12) & 0x00080000u);
    }
    load_pair(R_A0, RINT_TWO52 + 8 * reg(R_S2));
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = reg(R_S0);
    KIT_CALL_NOADDR(1, __adddf3);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_V1);
    load_pair(R_A2, RINT_TWO52 + 8 * reg(R_S2));
    KIT_CALL_NOADDR(2, __subdf3);
    reg(R_A2) = reg(R_V0);
    reg(R_A3) = (reg(R_V1) & 0x7FFFFFFF) | (reg(R_S2) << 31);
    goto result;
  }
  if (static_cast<s32>(reg(R_T0)) < 20) {
    reg(R_T1) = 0x000FFFFFu >> reg(R_T0);
    if (((reg(R_S0) & reg(R_T1)) | reg(R_S1)) == 0) goto result;
    reg(R_T1) >>= 1;
    if (((reg(R_S0) & reg(R_T1)) | reg(R_S1)) != 0) {
      if (reg(R_T0) == 19) {
        reg(R_S1) = 0x40000000u;
      } else {
        reg(R_S0) = (reg(R_S0) & ~reg(R_T1)) | (0x00020000u >> reg(R_T0));
      }
    }
  } else if (static_cast<s32>(reg(R_T0)) > 51) {
    if (reg(R_T0) == 0x400) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(3, __adddf3);
      reg(R_A2) = reg(R_V0);
      reg(R_A3) = reg(R_V1);
    }
    goto result;
  } else {
    reg(R_T1) = 0xFFFFFFFFu >> (reg(R_T0) - 20);
    if ((reg(R_S1) & reg(R_T1)) == 0) goto result;
    reg(R_T1) >>= 1;
    if ((reg(R_S1) & reg(R_T1)) != 0) {
      reg(R_S1) = (reg(R_S1) & ~reg(R_T1)) | (0x40000000u >> (reg(R_T0) - 20));
    }
  }
  KIT_LABEL(0x08807cb8);  // TWO52[sign] + (i0, i1) - TWO52[sign]
  load_pair(R_A0, RINT_TWO52 + 8 * reg(R_S2));
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(4, __adddf3);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_V1);
  load_pair(R_A2, RINT_TWO52 + 8 * reg(R_S2));
  KIT_CALL_NOADDR(5, __subdf3);
  reg(R_A2) = reg(R_V0);
  reg(R_A3) = reg(R_V1);
result:
  KIT_LABEL(0x08807d0c);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x08807d10);
  KIT_FRAME_CLOSE_AFTER_RA();
  reg(R_V0) = reg(R_A2);
  reg(R_V1) = reg(R_A3);
  KIT_RETURN();
  KIT_END();
}

// 0x08807c28 matherr: the library's error hook declines every record.
KIT_BODY(matherr) {
  KIT_ENTER(matherr);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x08805978 sqrtf_core: f12 x; f0 = the correctly rounded square root, digit by digit on the
// bits (the final rounding takes no floating test). v1 the exponent, a2 the mantissa bits, a3
// the subnormal shift count; the digit loop keeps q, s, r and its count in t0-t3.
KIT_ENTRIES(sqrtf_core, inner(0x088059a0), inner(0x088059c8), inner(0x088059fc), inner(0x08805a44),
            inner(0x08805a84), inner(0x08805a94));
KIT_BODY(sqrtf_core) {
  KIT_BEGIN(sqrtf_core);
  reg(R_A2) = fbits(guest_regs.f[12]);
  reg(R_A3) = reg(R_A2) & 0x7FFFFFFF;
  if (reg(R_A3) > 0x7F7FFFFF) {  // infinity or NaN: x + x * x
    guest_regs.f[12] = guest_regs.f[12] + guest_regs.f[12] * guest_regs.f[12];
    goto result;
  }
  if (reg(R_A3) == 0) {
    KIT_LABEL(0x088059a0);  // a signed zero is its own root
    guest_regs.f[0] = guest_regs.f[12];
    KIT_RETURN();
  }
  if (static_cast<s32>(reg(R_A2)) < 0) {
    guest_regs.f[12] = (guest_regs.f[12] - guest_regs.f[12]) / (guest_regs.f[12] - guest_regs.f[12]);
    goto result;
  }
  reg(R_V1) = reg(R_A2) >> 23;
  if (reg(R_A3) <= 0x007FFFFF) {  // subnormal: normalise
    reg(R_A3) = 0;
    do {
      KIT_LABEL(0x08805a84);
      reg(R_A3) += 1;
      reg(R_A2) <<= 1;
    } while ((reg(R_A2) & 0x00800000) == 0);
    KIT_LABEL(0x08805a94);
    reg(R_V1) = reg(R_V1) - reg(R_A3) + 1;
  }
  KIT_LABEL(0x088059c8);
  reg(R_V1) -= 127;
  reg(R_A2) = (reg(R_A2) & 0x007FFFFF) | 0x00800000;
  if ((reg(R_V1) & 1) != 0) reg(R_A2) <<= 1;
  reg(R_V1) = kit::sra(reg(R_V1), 1);
  reg(R_A2) <<= 1;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 0x01000000;
  reg(R_T3) = 25;
  KIT_LABEL(0x088059fc);
  while (reg(R_T3) != 0) {
    const u32 t = reg(R_T1) + reg(R_T2);
    if (static_cast<s32>(t) <= static_cast<s32>(reg(R_A2))) {
      reg(R_T1) = t + reg(R_T2);
      reg(R_A2) -= t;
      reg(R_T0) += reg(R_T2);
    }
    reg(R_A2) <<= 1;
    reg(R_T2) >>= 1;
    reg(R_T3) -= 1;
  }
  if (reg(R_A2) != 0) reg(R_T0) += reg(R_T0) & 1;
  guest_regs.f[12] = ffrom((reg(R_T0) >> 1) + 0x3F000000 + (reg(R_V1) << 23));
result:
  KIT_LABEL(0x08805a44);
  guest_regs.f[0] = guest_regs.f[12];
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
