// The double sine after fdlibm: the kernels (odd and even polynomials in z = x x for a reduced
// argument x + y in [-pi/4, pi/4]), the reduction modulo pi/2 (small, near pi/2, medium in up
// to three steps, huge through the large-argument reduction) and sin's choice of kernel and
// sign by quadrant. Every operation is one call of the software double routines, left operand
// first, in the grouping given; the constants are the game's data (words written |Cn| hold
// magnitudes, their signs applied by subtracting).
#include "game/kit/prelude.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 SIN_S6 = 0x08910050, SIN_S5 = 0x08910058, SIN_S4 = 0x08910060, SIN_S3 = 0x08910068,
              SIN_S2 = 0x08910070, SIN_S1 = 0x08910078, SIN_H = 0x08910080;
constexpr u32 COS_ONE = 0x0890ff78, COS_C6 = 0x0890ff80, COS_C5 = 0x0890ff88, COS_C4 = 0x0890ff90,
              COS_C3 = 0x0890ff98, COS_C2 = 0x0890ffa0, COS_C1 = 0x0890ffa8, COS_H = 0x0890ffb0,
              COS_QX = 0x0890ffb8, COS_A = 0x0890ffc0;

inline u32 sp() { return reg(R_SP); }
inline u64 ld64(u32 a) { return psp_load_u32(a) | (static_cast<u64>(psp_load_u32(a + 4)) << 32); }
inline void st64(u32 a, u64 v) {
  psp_store_u32(a, static_cast<u32>(v));
  psp_store_u32(a + 4, static_cast<u32>(v >> 32));
}
inline u64 pair(int lo) { return reg(lo) | (static_cast<u64>(reg(lo + 1)) << 32); }
inline void set_pair(int lo, u64 v) {
  reg(lo) = static_cast<u32>(v);
  reg(lo + 1) = static_cast<u32>(v >> 32);
}
inline u64 vres() { return pair(R_V0); }
inline void dargs(u64 a, u64 b) {
  set_pair(R_A0, a);
  set_pair(R_A2, b);
}

}  // namespace

#define RTL_CALL(F) KIT_CALL_NOADDR(__COUNTER__ + 1, F)
// One software double operation; the result in v0:v1.
#define RTL_DOP(F, A, B) \
  do {                   \
    dargs((A), (B));     \
    RTL_CALL(F);         \
  } while (0)

// 0x08806bdc sin_kernel: a0:a1 x, a2:a3 y, t0 the tail flag; v0:v1 = sin(x + y). Frame of 64
// bytes: v = z x at +0, y at +8. Across the calls x in s0:s1, z in s2:s3, r in s4:s5; the tail
// flag in s6 until it is tested, then s6:s7 the partial term.
KIT_BODY(sin_kernel) {
  KIT_BEGIN(sin_kernel);
  kit::frame_open(64);
  kit::save(R_S0, 16);
  kit::save(R_S1, 20);
  kit::save(R_S2, 24);
  kit::save(R_S3, 28);
  kit::save(R_S4, 32);
  kit::save(R_S5, 36);
  kit::save(R_S6, 40);
  kit::save(R_S7, 44);
  kit::save(R_RA, 48);
  set_pair(R_S0, pair(R_A0));
  st64(sp() + 8, pair(R_A2));
  reg(R_S6) = reg(R_T0);  // the tail flag, until the partial term needs s6
  if ((reg(R_S1) & 0x7FFFFFFF) < 0x3E400000) {
    dargs(pair(R_S0), 0);
    RTL_CALL(__fixdfsi);
    if (reg(R_V0) == 0) {
      set_pair(R_V0, pair(R_S0));
      goto leave;
    }
  }
  RTL_DOP(__muldf3, pair(R_S0), pair(R_S0));
  set_pair(R_S2, vres());
  RTL_DOP(__muldf3, pair(R_S2), pair(R_S0));
  st64(sp() + 0, vres());
  RTL_DOP(__muldf3, pair(R_S2), ld64(SIN_S6));
  RTL_DOP(__subdf3, vres(), ld64(SIN_S5));
  RTL_DOP(__muldf3, pair(R_S2), vres());
  RTL_DOP(__adddf3, vres(), ld64(SIN_S4));
  RTL_DOP(__muldf3, pair(R_S2), vres());
  RTL_DOP(__subdf3, vres(), ld64(SIN_S3));
  RTL_DOP(__muldf3, pair(R_S2), vres());
  RTL_DOP(__adddf3, vres(), ld64(SIN_S2));
  set_pair(R_S4, vres());
  if (reg(R_S6) == 0) {
    RTL_DOP(__muldf3, pair(R_S2), pair(R_S4));
    RTL_DOP(__subdf3, vres(), ld64(SIN_S1));
    RTL_DOP(__muldf3, ld64(sp() + 0), vres());
    RTL_DOP(__adddf3, pair(R_S0), vres());
    goto leave;
  }
  RTL_DOP(__muldf3, ld64(SIN_H), ld64(sp() + 8));
  set_pair(R_S6, vres());
  RTL_DOP(__muldf3, ld64(sp() + 0), pair(R_S4));
  RTL_DOP(__subdf3, pair(R_S6), vres());
  RTL_DOP(__muldf3, pair(R_S2), vres());
  RTL_DOP(__subdf3, vres(), ld64(sp() + 8));
  set_pair(R_S6, vres());
  RTL_DOP(__muldf3, ld64(sp() + 0), ld64(SIN_S1));
  RTL_DOP(__adddf3, pair(R_S6), vres());
  RTL_DOP(__subdf3, pair(R_S0), vres());
leave:
  kit::restore(R_S0, 16);
  kit::restore(R_S1, 20);
  kit::restore(R_S2, 24);
  kit::restore(R_S3, 28);
  kit::restore(R_S4, 32);
  kit::restore(R_S5, 36);
  kit::restore(R_S6, 40);
  kit::restore(R_S7, 44);
  kit::restore(R_RA, 48);
  kit::frame_close(64);
  KIT_RETURN();
  KIT_END();
}

// 0x08805ab0 cos_kernel: a0:a1 x, a2:a3 y; v0:v1 = cos(x + y). Frame of 80 bytes: a at +0, q at
// +8 (0.0 on entry), y at +16. Across the calls z in s0:s1 (as the join point 0x08805c78 has
// it, where H z is formed), x in s2:s3, r in s4:s5, the partial term in s6:s7.
KIT_ENTRIES(cos_kernel, inner(0x08805c78));
KIT_BODY(cos_kernel) {
  KIT_BEGIN(cos_kernel);
  kit::frame_open(80);
  kit::save(R_S0, 32);
  kit::save(R_S1, 36);
  kit::save(R_S2, 40);
  kit::save(R_S3, 44);
  kit::save(R_S4, 48);
  kit::save(R_S5, 52);
  kit::save(R_S6, 56);
  kit::save(R_S7, 60);
  kit::save(R_RA, 64);
  set_pair(R_S2, pair(R_A0));
  st64(sp() + 16, pair(R_A2));
  st64(sp() + 8, 0);
  if ((reg(R_S3) & 0x7FFFFFFF) < 0x3E400000) {
    dargs(pair(R_S2), 0);
    RTL_CALL(__fixdfsi);
    if (reg(R_V0) == 0) {
      set_pair(R_V0, ld64(COS_ONE));
      goto leave;
    }
  }
  RTL_DOP(__muldf3, pair(R_S2), pair(R_S2));
  set_pair(R_S0, vres());
  RTL_DOP(__muldf3, pair(R_S0), ld64(COS_C6));
  RTL_DOP(__adddf3, vres(), ld64(COS_C5));
  RTL_DOP(__muldf3, pair(R_S0), vres());
  RTL_DOP(__subdf3, vres(), ld64(COS_C4));
  RTL_DOP(__muldf3, pair(R_S0), vres());
  RTL_DOP(__adddf3, vres(), ld64(COS_C3));
  RTL_DOP(__muldf3, pair(R_S0), vres());
  RTL_DOP(__subdf3, vres(), ld64(COS_C2));
  RTL_DOP(__muldf3, pair(R_S0), vres());
  RTL_DOP(__adddf3, vres(), ld64(COS_C1));
  RTL_DOP(__muldf3, pair(R_S0), vres());
  set_pair(R_S4, vres());
  {
    const u32 m = reg(R_S3) & 0x7FFFFFFF;
    if (m < 0x3FD33333) {
      st64(sp() + 0, ld64(COS_ONE));  // a = ONE and q stays 0.0: ONE - (H z - (z r - x y))
    } else if (m > 0x3FE90000) {
      st64(sp() + 8, ld64(COS_QX));
      st64(sp() + 0, ld64(COS_A));
    } else {
      st64(sp() + 8, static_cast<u64>(m - 0x00200000) << 32);
      RTL_DOP(__subdf3, ld64(COS_ONE), ld64(sp() + 8));
      st64(sp() + 0, vres());
    }
  }
  KIT_LABEL(0x08805c78);  // H z, less the quarter when there is one
  RTL_DOP(__muldf3, ld64(COS_H), pair(R_S0));
  set_pair(R_S6, vres());
  if ((reg(R_S3) & 0x7FFFFFFF) >= 0x3FD33333) {
    RTL_DOP(__subdf3, pair(R_S6), ld64(sp() + 8));
    set_pair(R_S6, vres());
  }
  RTL_DOP(__muldf3, pair(R_S0), pair(R_S4));
  set_pair(R_S4, vres());
  RTL_DOP(__muldf3, pair(R_S2), ld64(sp() + 16));
  RTL_DOP(__subdf3, pair(R_S4), vres());
  RTL_DOP(__subdf3, pair(R_S6), vres());
  RTL_DOP(__subdf3, ld64(sp() + 0), vres());
leave:
  kit::restore(R_S0, 32);
  kit::restore(R_S1, 36);
  kit::restore(R_S2, 40);
  kit::restore(R_S3, 44);
  kit::restore(R_S4, 48);
  kit::restore(R_S5, 52);
  kit::restore(R_S6, 56);
  kit::restore(R_S7, 60);
  kit::restore(R_RA, 64);
  kit::frame_close(80);
  KIT_RETURN();
  KIT_END();
}

namespace {

constexpr u32 RP_PIO2_1 = 0x0890fad0, RP_PIO2_1T = 0x0890fad8, RP_PIO2_2 = 0x0890fae0, RP_PIO2_2T = 0x0890fae8,
              RP_INVPIO2 = 0x0890faf0, RP_HALF = 0x0890faf8, RP_NEG_PIO2_1 = 0x0890fb00, RP_PIO2_3 = 0x0890fb08,
              RP_PIO2_3T = 0x0890fb10, RP_TWO24 = 0x0890fb18, RP_NPIO2_HW = 0x0890fa4c, RP_TWO_OVER_PI = 0x0890f944;
constexpr u64 SIGN = 1ull << 63;

// reduce_pio2's frame: tx[3] at +0, a temporary double at +32, e0 at +40, n at +44, fn at +48.
constexpr u32 RP_TX = 0, RP_T = 32, RP_E0 = 40, RP_N = 44, RP_FN = 48;
inline u64 y0() { return ld64(reg(R_S2)); }
inline u64 y1() { return ld64(reg(R_S2) + 8); }
inline void set_y0(u64 v) { st64(reg(R_S2), v); }
inline void set_y1(u64 v) { st64(reg(R_S2) + 8, v); }
// The exponent gap between the argument and the head so far.
inline s32 exponent_gap() { return static_cast<s32>(reg(R_S3) >> 20) - static_cast<s32>((psp_load_u32(reg(R_S2) + 4) >> 20) & 0x7FF); }

}  // namespace

// 0x088046e0 reduce_pio2: a0:a1 x, a2 the address of y[2]; v0 = n, y[0] + y[1] = x - n pi/2.
// Frame of 112 bytes as above. Across the calls x in s0:s1, y in s2, ix in s3, r in s4:s5, w
// in s6:s7. The registered addresses inside are join points of the routine itself.
KIT_ENTRIES(reduce_pio2, inner(0x08804740), inner(0x08804950), inner(0x08804af0), inner(0x08804b08),
            inner(0x08804c28), inner(0x08804c8c));
KIT_BODY(reduce_pio2) {
  KIT_BEGIN(reduce_pio2);
  kit::frame_open(112);
  kit::save(R_S0, 64);
  kit::save(R_S1, 68);
  kit::save(R_S2, 72);
  kit::save(R_S3, 76);
  kit::save(R_S4, 80);
  kit::save(R_S5, 84);
  kit::save(R_S6, 88);
  kit::save(R_S7, 92);
  kit::save(R_FP, 96);
  kit::save(R_RA, 100);
  set_pair(R_S0, pair(R_A0));
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_S1) & 0x7FFFFFFF;
  if (reg(R_S3) <= 0x3FE921FB) {  // |x| up to about pi/4: as it is
    set_y0(pair(R_S0));
    set_y1(0);
    psp_store_u32(sp() + RP_N, 0);
    goto leave;
  }
  if (reg(R_S3) <= 0x4002D97B) {  // below 3 pi/4: one subtraction of pi/2 in pieces
    const bool positive = static_cast<s32>(reg(R_S1)) > 0;
    if (positive) {
      RTL_DOP(__subdf3, pair(R_S0), ld64(RP_PIO2_1));
    } else {
      RTL_DOP(__adddf3, pair(R_S0), ld64(RP_PIO2_1));
    }
    set_pair(R_S4, vres());
    reg(R_FP) = RP_PIO2_1T;
    if (reg(R_S3) == 0x3FF921FB) {  // near pi/2: 33 more bits
      if (static_cast<s32>(reg(R_S1)) > 0) {
        RTL_DOP(__subdf3, pair(R_S4), ld64(RP_PIO2_2));
      } else {
        RTL_DOP(__adddf3, pair(R_S4), ld64(RP_PIO2_2));
      }
      set_pair(R_S4, vres());
      reg(R_FP) = RP_PIO2_2T;
    }
    if (static_cast<s32>(reg(R_S1)) > 0) {
      RTL_DOP(__subdf3, pair(R_S4), ld64(reg(R_FP)));
      set_y0(vres());
      RTL_DOP(__subdf3, pair(R_S4), y0());
      RTL_DOP(__subdf3, vres(), ld64(reg(R_FP)));
      set_y1(vres());
      psp_store_u32(sp() + RP_N, 1);
    } else {
      RTL_DOP(__adddf3, pair(R_S4), ld64(reg(R_FP)));
      set_y0(vres());
      RTL_DOP(__subdf3, pair(R_S4), y0());
      RTL_DOP(__adddf3, vres(), ld64(reg(R_FP)));
      set_y1(vres());
      psp_store_u32(sp() + RP_N, 0xFFFFFFFFu);
    }
    goto leave;
  }
  if (reg(R_S3) <= 0x413921FB) {  // medium: n = nearest whole number to |x| 2/pi
    dargs(pair(R_S0), 0);
    RTL_CALL(fabs);
    st64(sp() + RP_T, vres());
    RTL_DOP(__muldf3, vres(), ld64(RP_INVPIO2));
    RTL_DOP(__adddf3, vres(), ld64(RP_HALF));
    dargs(vres(), 0);
    RTL_CALL(__fixdfsi);
    psp_store_u32(sp() + RP_N, reg(R_V0));
    reg(R_A0) = reg(R_V0);
    RTL_CALL(__floatsidf);
    st64(sp() + RP_FN, vres());
    RTL_DOP(__muldf3, vres(), ld64(RP_NEG_PIO2_1));
    RTL_DOP(__adddf3, ld64(sp() + RP_T), vres());
    set_pair(R_S4, vres());
    RTL_DOP(__muldf3, ld64(sp() + RP_FN), ld64(RP_PIO2_1T));
    set_pair(R_S6, vres());
    RTL_DOP(__subdf3, pair(R_S4), pair(R_S6));
    set_y0(vres());
    {
      const s32 n = static_cast<s32>(psp_load_u32(sp() + RP_N));
      const bool quick = n < 32 && reg(R_S3) != psp_load_u32(RP_NPIO2_HW + 4 * static_cast<u32>(n - 1));
      if (quick) goto medium_tail;
    }
    // More bits of pi/2 while the head lost more than 16 (then 49) bits to cancellation.
    for (reg(R_FP) = 0; reg(R_FP) < 2; reg(R_FP) += 1) {
      if (exponent_gap() <= (reg(R_FP) == 0 ? 16 : 49)) break;
      st64(sp() + RP_T, pair(R_S4));
      RTL_DOP(__muldf3, ld64(sp() + RP_FN), ld64(reg(R_FP) == 0 ? RP_PIO2_2 : RP_PIO2_3));
      set_pair(R_S6, vres());
      RTL_DOP(__subdf3, ld64(sp() + RP_T), pair(R_S6));
      set_pair(R_S4, vres());
      RTL_DOP(__subdf3, ld64(sp() + RP_T), pair(R_S4));
      RTL_DOP(__subdf3, vres(), pair(R_S6));
      st64(sp() + RP_T, vres());  // (t - r) - w
      RTL_DOP(__muldf3, ld64(sp() + RP_FN), ld64(reg(R_FP) == 0 ? RP_PIO2_2T : RP_PIO2_3T));
      RTL_DOP(__subdf3, vres(), ld64(sp() + RP_T));
      set_pair(R_S6, vres());
      RTL_DOP(__subdf3, pair(R_S4), pair(R_S6));
      set_y0(vres());
    }
  medium_tail:
    RTL_DOP(__subdf3, pair(R_S4), y0());
    RTL_DOP(__subdf3, vres(), pair(R_S6));
    set_y1(vres());
    goto sign_fix;
  }
  if (reg(R_S3) >= 0x7FF00000) {  // infinity or NaN
    RTL_DOP(__subdf3, pair(R_S0), pair(R_S0));
    set_y0(vres());
    set_y1(vres());
    psp_store_u32(sp() + RP_N, 0);
    goto leave;
  }
  // Huge: three 24-bit pieces of |x| scaled to [2^23, 2^24), then the large reduction.
  psp_store_u32(sp() + RP_E0, (reg(R_S3) >> 20) - 1046);
  set_pair(R_S4, reg(R_S0) | (static_cast<u64>(reg(R_S3) - (psp_load_u32(sp() + RP_E0) << 20)) << 32));
  for (reg(R_FP) = 0; reg(R_FP) < 2; reg(R_FP) += 1) {
    dargs(pair(R_S4), 0);
    RTL_CALL(__fixdfsi);
    reg(R_A0) = reg(R_V0);
    RTL_CALL(__floatsidf);
    st64(sp() + RP_TX + 8 * reg(R_FP), vres());
    RTL_DOP(__subdf3, pair(R_S4), vres());
    RTL_DOP(__muldf3, vres(), ld64(RP_TWO24));
    set_pair(R_S4, vres());
  }
  st64(sp() + RP_TX + 16, pair(R_S4));
  for (reg(R_FP) = 3;; reg(R_FP) -= 1) {
    RTL_DOP(__eqdf2, ld64(sp() + RP_TX + 8 * (reg(R_FP) - 1)), 0);
    if (reg(R_V0) != 0) break;
  }
  reg(R_A0) = sp() + RP_TX;
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = psp_load_u32(sp() + RP_E0);
  reg(R_A3) = reg(R_FP);
  reg(R_T0) = 2;
  reg(R_T1) = RP_TWO_OVER_PI;
  RTL_CALL(reduce_pio2_large);
  psp_store_u32(sp() + RP_N, reg(R_V0));
sign_fix:
  if (static_cast<s32>(reg(R_S1)) < 0) {
    set_y0(y0() ^ SIGN);
    set_y1(y1() ^ SIGN);
    psp_store_u32(sp() + RP_N, 0u - psp_load_u32(sp() + RP_N));
  }
leave:
  KIT_LABEL(0x08804740);
  reg(R_V0) = psp_load_u32(sp() + RP_N);
  kit::restore(R_S0, 64);
  kit::restore(R_S1, 68);
  kit::restore(R_S2, 72);
  kit::restore(R_S3, 76);
  kit::restore(R_S4, 80);
  kit::restore(R_S5, 84);
  kit::restore(R_S6, 88);
  kit::restore(R_S7, 92);
  kit::restore(R_FP, 96);
  kit::restore(R_RA, 100);
  kit::frame_close(112);
  KIT_RETURN();
  KIT_END();
}

// 0x08808024 sin: a0:a1 x; v0:v1 = sin x. Frame of 32 bytes: y[2] at +0, ra at +16; every path
// leaves its result in a2:a3 for the shared exit.
KIT_ENTRIES(sin, inner(0x08808068));
KIT_BODY(sin) {
  KIT_BEGIN(sin);
  kit::frame_open(32);
  kit::save(R_RA, 16);
  {
    const u32 m = reg(R_A1) & 0x7FFFFFFF;
    if (m <= 0x3FE921FB) {
      reg(R_A2) = reg(R_A3) = 0;
      reg(R_T0) = 0;
      RTL_CALL(sin_kernel);
      set_pair(R_A2, vres());
      goto done;
    }
    if (m > 0x7FEFFFFF) {
      reg(R_A2) = reg(R_A0);
      reg(R_A3) = reg(R_A1);
      RTL_CALL(__subdf3);
      set_pair(R_A2, vres());
      goto done;
    }
  }
  reg(R_A2) = sp();
  RTL_CALL(reduce_pio2);
  {
    const u32 quadrant = reg(R_V0) & 3;
    set_pair(R_A0, ld64(sp()));
    set_pair(R_A2, ld64(sp() + 8));
    reg(R_T0) = 1;
    if (quadrant == 0) goto sine;
    if (quadrant == 1) goto cosine;
    if (quadrant == 2) goto minus_sine;
    goto minus_cosine;
  }
sine:
  RTL_CALL(sin_kernel);
  set_pair(R_A2, vres());
  goto done;
cosine:
  RTL_CALL(cos_kernel);
  set_pair(R_A2, vres());
  goto done;
minus_sine:
  RTL_CALL(sin_kernel);
  set_pair(R_A2, vres());
  reg(R_A3) -= 0x80000000u;
  goto done;
minus_cosine:
  RTL_CALL(cos_kernel);
  set_pair(R_A2, vres());
  reg(R_A3) -= 0x80000000u;
done:
  KIT_LABEL(0x08808068);
  set_pair(R_V0, pair(R_A2));
  kit::restore(R_RA, 16);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

#undef RTL_DOP
#undef RTL_CALL

}  // namespace game::eboot
