// The double sine and cosine kernels after fdlibm: odd and even polynomials in z = x x for a
// reduced argument x + y in [-pi/4, pi/4] (the reduction and sin itself are in reduce_pio2.cpp
// and sin_double.cpp). Every operation is one call of the software double routines, left operand
// first, in the grouping given; the constants are the game's data (words written |Cn| hold
// magnitudes, their signs applied by subtracting).
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {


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

#define RTL_CALL(n, F) KIT_CALL_NOADDR(n, F)
// One software double operation; the result in v0:v1.
#define RTL_DOP(n, F, A, B) \
  do {                   \
    dargs((A), (B));     \
    RTL_CALL(n, F);      \
  } while (0)

// 0x08806bdc sin_kernel: a0:a1 x, a2:a3 y, t0 the tail flag; v0:v1 = sin(x + y). Frame of 64
// bytes: v = z x at +0, y at +8. Across the calls x in s0:s1, z in s2:s3, r in s4:s5; the tail
// flag in s6 until it is tested, then s6:s7 the partial term.
constexpr kit::frame_layout SIN_KERNEL_FRAME{
    64, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}, {R_S6, 40}, {R_S7, 44}, {R_RA, 48}}};
KIT_BODY(sin_kernel) {
  KIT_BEGIN(sin_kernel);
  KIT_FRAME_OPEN(SIN_KERNEL_FRAME);
  set_pair(R_S0, pair(R_A0));
  st64(sp() + 8, pair(R_A2));
  reg(R_S6) = reg(R_T0);  // the tail flag, until the partial term needs s6
  if ((reg(R_S1) & 0x7FFFFFFF) < 0x3E400000) {
    dargs(pair(R_S0), 0);
    RTL_CALL(1, __fixdfsi);
    if (reg(R_V0) == 0) {
      set_pair(R_V0, pair(R_S0));
      goto leave;
    }
  }
  RTL_DOP(2, __muldf3, pair(R_S0), pair(R_S0));
  set_pair(R_S2, vres());
  RTL_DOP(3, __muldf3, pair(R_S2), pair(R_S0));
  st64(sp() + 0, vres());
  RTL_DOP(4, __muldf3, pair(R_S2), ld64(SIN_S6));
  RTL_DOP(5, __subdf3, vres(), ld64(SIN_S5));
  RTL_DOP(6, __muldf3, pair(R_S2), vres());
  RTL_DOP(7, __adddf3, vres(), ld64(SIN_S4));
  RTL_DOP(8, __muldf3, pair(R_S2), vres());
  RTL_DOP(9, __subdf3, vres(), ld64(SIN_S3));
  RTL_DOP(10, __muldf3, pair(R_S2), vres());
  RTL_DOP(11, __adddf3, vres(), ld64(SIN_S2));
  set_pair(R_S4, vres());
  if (reg(R_S6) == 0) {
    RTL_DOP(12, __muldf3, pair(R_S2), pair(R_S4));
    RTL_DOP(13, __subdf3, vres(), ld64(SIN_S1));
    RTL_DOP(14, __muldf3, ld64(sp() + 0), vres());
    RTL_DOP(15, __adddf3, pair(R_S0), vres());
    goto leave;
  }
  RTL_DOP(16, __muldf3, ld64(TRIG_DOUBLE_SIN_H), ld64(sp() + 8));
  set_pair(R_S6, vres());
  RTL_DOP(17, __muldf3, ld64(sp() + 0), pair(R_S4));
  RTL_DOP(18, __subdf3, pair(R_S6), vres());
  RTL_DOP(19, __muldf3, pair(R_S2), vres());
  RTL_DOP(20, __subdf3, vres(), ld64(sp() + 8));
  set_pair(R_S6, vres());
  RTL_DOP(21, __muldf3, ld64(sp() + 0), ld64(SIN_S1));
  RTL_DOP(22, __adddf3, pair(R_S6), vres());
  RTL_DOP(23, __subdf3, pair(R_S0), vres());
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08805ab0 cos_kernel: a0:a1 x, a2:a3 y; v0:v1 = cos(x + y). Frame of 80 bytes: a at +0, q at
// +8 (0.0 on entry), y at +16. Across the calls z in s0:s1 (as the join point 0x08805c78 has
// it, where H z is formed), x in s2:s3, r in s4:s5, the partial term in s6:s7.
constexpr kit::frame_layout COS_KERNEL_FRAME{
    80, {{R_S0, 32}, {R_S1, 36}, {R_S2, 40}, {R_S3, 44}, {R_S4, 48}, {R_S5, 52}, {R_S6, 56}, {R_S7, 60}, {R_RA, 64}}};
KIT_ENTRIES(cos_kernel, inner(0x08805c78));
KIT_BODY(cos_kernel) {
  KIT_BEGIN(cos_kernel);
  KIT_FRAME_OPEN(COS_KERNEL_FRAME);
  set_pair(R_S2, pair(R_A0));
  st64(sp() + 16, pair(R_A2));
  st64(sp() + 8, 0);
  if ((reg(R_S3) & 0x7FFFFFFF) < 0x3E400000) {
    dargs(pair(R_S2), 0);
    RTL_CALL(1, __fixdfsi);
    if (reg(R_V0) == 0) {
      set_pair(R_V0, ld64(COS_ONE));
      goto leave;
    }
  }
  RTL_DOP(2, __muldf3, pair(R_S2), pair(R_S2));
  set_pair(R_S0, vres());
  RTL_DOP(3, __muldf3, pair(R_S0), ld64(COS_C6));
  RTL_DOP(4, __adddf3, vres(), ld64(COS_C5));
  RTL_DOP(5, __muldf3, pair(R_S0), vres());
  RTL_DOP(6, __subdf3, vres(), ld64(COS_C4));
  RTL_DOP(7, __muldf3, pair(R_S0), vres());
  RTL_DOP(8, __adddf3, vres(), ld64(COS_C3));
  RTL_DOP(9, __muldf3, pair(R_S0), vres());
  RTL_DOP(10, __subdf3, vres(), ld64(COS_C2));
  RTL_DOP(11, __muldf3, pair(R_S0), vres());
  RTL_DOP(12, __adddf3, vres(), ld64(COS_C1));
  RTL_DOP(13, __muldf3, pair(R_S0), vres());
  set_pair(R_S4, vres());
  {
    const u32 m = reg(R_S3) & 0x7FFFFFFF;
    if (m < 0x3FD33333) {
      st64(sp() + 0, ld64(COS_ONE));  // a = ONE and q stays 0.0: ONE - (H z - (z r - x y))
    } else if (m > 0x3FE90000) {
      st64(sp() + 8, ld64(COS_QX));
      st64(sp() + 0, ld64(TRIG_DOUBLE_COS_A));
    } else {
      st64(sp() + 8, static_cast<u64>(m - 0x00200000) << 32);
      RTL_DOP(14, __subdf3, ld64(COS_ONE), ld64(sp() + 8));
      st64(sp() + 0, vres());
    }
  }
  KIT_LABEL(0x08805c78);  // H z, less the quarter when there is one
  RTL_DOP(15, __muldf3, ld64(TRIG_DOUBLE_COS_H), pair(R_S0));
  set_pair(R_S6, vres());
  if ((reg(R_S3) & 0x7FFFFFFF) >= 0x3FD33333) {
    RTL_DOP(16, __subdf3, pair(R_S6), ld64(sp() + 8));
    set_pair(R_S6, vres());
  }
  RTL_DOP(17, __muldf3, pair(R_S0), pair(R_S4));
  set_pair(R_S4, vres());
  RTL_DOP(18, __muldf3, pair(R_S2), ld64(sp() + 16));
  RTL_DOP(19, __subdf3, pair(R_S4), vres());
  RTL_DOP(20, __subdf3, pair(R_S6), vres());
  RTL_DOP(21, __subdf3, ld64(sp() + 0), vres());
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef RTL_DOP
#undef RTL_CALL

}  // namespace game::eboot
