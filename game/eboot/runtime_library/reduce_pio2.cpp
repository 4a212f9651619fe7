// Reduction of a double modulo pi/2 (fdlibm's ieee754_rem_pio2): the quadrant n and the
// remainder as a head and a tail, y[0] + y[1] = x - n pi/2. Small arguments pass through,
// arguments below 3 pi/4 take one subtraction of pi/2 in two or three pieces, medium ones a
// rounded n and up to three correction steps with ever finer pieces of pi/2, huge ones the
// large-argument reduction. Every floating operation is one call of a software double
// routine, left operand first, in fdlibm's order; the constants are the game's data.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

inline s32 sgn(u32 v) { return static_cast<s32>(v); }


// The 112-byte frame: the pieces tx[0..2] of a huge x at +0, a temporary double at +32, e0 at
// +40, the result n at +44, fn at +48; s0-s7 at +64..+92, fp at +96, ra at +100.
constexpr u32 FRAME = 112;
constexpr u32 F_TX = 0, F_T = 32, F_E0 = 40, F_N = 44, F_FN = 48;

inline u32 sp() { return reg(R_SP); }
inline u64 ld64(u32 a) { return psp_load_u32(a) | (static_cast<u64>(psp_load_u32(a + 4)) << 32); }
inline void st64(u32 a, u64 v) {
  psp_store_u32(a, static_cast<u32>(v));
  psp_store_u32(a + 4, static_cast<u32>(v >> 32));
}
inline u64 pair(int low) { return reg(low) | (static_cast<u64>(reg(low + 1)) << 32); }
inline void set_pair(int low, u64 v) {
  reg(low) = static_cast<u32>(v);
  reg(low + 1) = static_cast<u32>(v >> 32);
}
inline void dargs(u64 a, u64 b) {
  set_pair(R_A0, a);
  set_pair(R_A2, b);
}
// Registers across the calls: s0 = y, s1 = hx, s2 = ix, s3 = x's low word; r in s4:s5 (z in
// the small and huge cases), w in s6:s7; the split loop's index in s6 and the piece count in s7.
inline u64 x() { return reg(R_S3) | (static_cast<u64>(reg(R_S1)) << 32); }
inline u64 vres() { return pair(R_V0); }
inline u64 r() { return pair(R_S4); }
inline u64 w() { return pair(R_S6); }
inline u64 y0() { return ld64(reg(R_S0)); }
inline void set_n(u32 n) { psp_store_u32(sp() + F_N, n); }
// The exponent distance between ix and the head of the remainder: the bits lost to cancellation.
inline s32 lost_bits() { return kit::as_signed((reg(R_S2) >> 20) - ((psp_load_u32(reg(R_S0) + 4) >> 20) & 0x7FF)); }

}  // namespace

#define RTL_CALL(n, F) KIT_CALL_NOADDR(n, F)
#define RTL_DOP(n, F, A, B) \
  do {                   \
    dargs((A), (B));     \
    RTL_CALL(n, F);      \
  } while (0)

// 0x088046e0 reduce_pio2: a0:a1 x, a2 the address of y[2]; v0 = n (signed), y[0] + y[1] =
// x - n pi/2 with |y[0]| about pi/4 at most.
constexpr kit::frame_layout REDUCE_PIO2_FRAME{
    FRAME, {{R_S0, 64}, {R_S1, 68}, {R_S2, 72}, {R_S3, 76}, {R_S4, 80}, {R_S5, 84}, {R_S6, 88}, {R_S7, 92}, {R_FP, 96},
         {R_RA, 100}}};
KIT_ENTRIES(reduce_pio2, inner(0x08804740), inner(0x08804950), inner(0x08804af0), inner(0x08804b08),
            inner(0x08804c28), inner(0x08804c8c));
KIT_BODY(reduce_pio2) {
  KIT_BEGIN(reduce_pio2);
  KIT_FRAME_OPEN(REDUCE_PIO2_FRAME);
  reg(R_S0) = reg(R_A2);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A1) & 0x7FFFFFFF;
  reg(R_S3) = reg(R_A0);
  if (reg(R_S2) <= 0x3FE921FB) {  // |x| <= about pi/4: nothing to reduce
    st64(reg(R_S0), x());
    st64(reg(R_S0) + 8, 0);
    set_n(0);
    goto epilogue;
  }
  if (reg(R_S2) <= 0x4002D97B) {  // |x| < 3 pi/4: n = +-1
    // Near pi/2 the first 33 bits cancel, so the second pair of pieces follows.
    if (sgn(reg(R_S1)) > 0) {
      RTL_DOP(1, __subdf3, x(), ld64(PIO2_1));
      set_pair(R_S4, vres());
      if (reg(R_S2) != 0x3FF921FB) {
        RTL_DOP(2, __subdf3, r(), ld64(PIO2_1T));
        st64(reg(R_S0), vres());
        RTL_DOP(3, __subdf3, r(), y0());
        RTL_DOP(4, __subdf3, vres(), ld64(PIO2_1T));
        st64(reg(R_S0) + 8, vres());
      } else {
        RTL_DOP(5, __subdf3, r(), ld64(PIO2_2));
        set_pair(R_S4, vres());
        RTL_DOP(6, __subdf3, r(), ld64(PIO2_2T));
        st64(reg(R_S0), vres());
        RTL_DOP(7, __subdf3, r(), y0());
        RTL_DOP(8, __subdf3, vres(), ld64(PIO2_2T));
        st64(reg(R_S0) + 8, vres());
      }
      set_n(1);
    } else {
      RTL_DOP(9, __adddf3, x(), ld64(PIO2_1));
      set_pair(R_S4, vres());
      if (reg(R_S2) != 0x3FF921FB) {
        RTL_DOP(10, __adddf3, r(), ld64(PIO2_1T));
        st64(reg(R_S0), vres());
        RTL_DOP(11, __subdf3, r(), y0());
        RTL_DOP(12, __adddf3, vres(), ld64(PIO2_1T));
        st64(reg(R_S0) + 8, vres());
      } else {
        RTL_DOP(13, __adddf3, r(), ld64(PIO2_2));
        set_pair(R_S4, vres());
        RTL_DOP(14, __adddf3, r(), ld64(PIO2_2T));
        st64(reg(R_S0), vres());
        RTL_DOP(15, __subdf3, r(), y0());
        RTL_DOP(16, __adddf3, vres(), ld64(PIO2_2T));
        st64(reg(R_S0) + 8, vres());
      }
      set_n(0xFFFFFFFFu);
    }
    goto epilogue;
  }
  if (reg(R_S2) <= 0x413921FB) {  // medium, |x| < about 2^19 pi/2: n = the nearest whole number
    set_pair(R_A0, x());
    RTL_CALL(17, fabs);
    st64(sp() + F_T, vres());  // t = |x|
    RTL_DOP(18, __muldf3, vres(), ld64(INVPIO2));
    RTL_DOP(19, __adddf3, vres(), ld64(REDUCE_PIO2_HALF));
    RTL_DOP(20, __fixdfsi, vres(), 0);
    set_n(reg(R_V0));
    reg(R_A0) = reg(R_V0);
    RTL_CALL(21, __floatsidf);
    st64(sp() + F_FN, vres());
    RTL_DOP(22, __muldf3, vres(), ld64(NEG_PIO2_1));
    RTL_DOP(23, __adddf3, ld64(sp() + F_T), vres());
    set_pair(R_S4, vres());
    RTL_DOP(24, __muldf3, ld64(sp() + F_FN), ld64(PIO2_1T));
    set_pair(R_S6, vres());
    // The quick check: away from the multiples of pi/2 that share ix's high word, the first
    // step cannot cancel enough bits to need another.
    if (sgn(psp_load_u32(sp() + F_N)) < 32 &&
        reg(R_S2) != psp_load_u32(NPIO2_HW + 4 * (psp_load_u32(sp() + F_N) - 1))) {
      goto quick;
    }
    KIT_LABEL(0x08804950);
    RTL_DOP(25, __subdf3, r(), w());
    st64(reg(R_S0), vres());
    if (lost_bits() > 16) {  // second step: 33 more bits of pi/2
      st64(sp() + F_T, r());
      RTL_DOP(26, __muldf3, ld64(sp() + F_FN), ld64(PIO2_2));
      set_pair(R_S6, vres());
      RTL_DOP(27, __subdf3, ld64(sp() + F_T), w());
      set_pair(R_S4, vres());
      RTL_DOP(28, __subdf3, ld64(sp() + F_T), r());
      RTL_DOP(29, __subdf3, vres(), w());
      st64(sp() + F_T, vres());
      RTL_DOP(30, __muldf3, ld64(sp() + F_FN), ld64(PIO2_2T));
      RTL_DOP(31, __subdf3, vres(), ld64(sp() + F_T));
      set_pair(R_S6, vres());
      RTL_DOP(32, __subdf3, r(), w());
      st64(reg(R_S0), vres());
      if (lost_bits() > 49) {  // third step, for the worst cancellations
        st64(sp() + F_T, r());
        RTL_DOP(33, __muldf3, ld64(sp() + F_FN), ld64(PIO2_3));
        set_pair(R_S6, vres());
        RTL_DOP(34, __subdf3, ld64(sp() + F_T), w());
        set_pair(R_S4, vres());
        RTL_DOP(35, __subdf3, ld64(sp() + F_T), r());
        RTL_DOP(36, __subdf3, vres(), w());
        st64(sp() + F_T, vres());
        RTL_DOP(37, __muldf3, ld64(sp() + F_FN), ld64(PIO2_3T));
        RTL_DOP(38, __subdf3, vres(), ld64(sp() + F_T));
        set_pair(R_S6, vres());
        RTL_DOP(39, __subdf3, r(), w());
        st64(reg(R_S0), vres());
      }
    }
    goto tail;
  quick:
    KIT_LABEL(0x08804af0);
    RTL_DOP(40, __subdf3, r(), w());
    st64(reg(R_S0), vres());
  tail:
    KIT_LABEL(0x08804b08);
    RTL_DOP(41, __subdf3, r(), y0());
    RTL_DOP(42, __subdf3, vres(), w());
    st64(reg(R_S0) + 8, vres());
    if (sgn(reg(R_S1)) < 0) {
      psp_store_u32(reg(R_S0) + 4, psp_load_u32(reg(R_S0) + 4) ^ 0x80000000u);
      psp_store_u32(reg(R_S0) + 12, psp_load_u32(reg(R_S0) + 12) ^ 0x80000000u);
      set_n(0u - psp_load_u32(sp() + F_N));
    }
    goto epilogue;
  }
  if (reg(R_S2) >= 0x7FF00000) {  // infinity or NaN: y = NaN
    RTL_DOP(43, __subdf3, x(), x());
    st64(reg(R_S0), vres());
    st64(reg(R_S0) + 8, vres());
    set_n(0);
    goto epilogue;
  }
  // Huge: z = |x| 2^-e0 in [2^23, 2^24), split into three 24-bit pieces.
  psp_store_u32(sp() + F_E0, (reg(R_S2) >> 20) - 1046);
  reg(R_S4) = reg(R_S3);
  reg(R_S5) = reg(R_S2) - (psp_load_u32(sp() + F_E0) << 20);
  reg(R_S6) = 0;
  KIT_LABEL(0x08804c28);  // the split loop, s6 the piece index
  while (sgn(reg(R_S6)) < 2) {
    RTL_DOP(44, __fixdfsi, r(), 0);
    reg(R_A0) = reg(R_V0);
    RTL_CALL(45, __floatsidf);
    st64(sp() + F_TX + 8 * reg(R_S6), vres());
    RTL_DOP(46, __subdf3, r(), vres());
    RTL_DOP(47, __muldf3, vres(), ld64(REDUCE_PIO2_TWO24));
    set_pair(R_S4, vres());
    reg(R_S6) += 1;
  }
  st64(sp() + F_TX + 16, r());
  reg(R_S7) = 3;
  KIT_LABEL(0x08804c8c);  // drop zero pieces at the end, then reduce
  for (;;) {
    RTL_DOP(48, __eqdf2, ld64(sp() + F_TX + 8 * (reg(R_S7) - 1)), 0);
    if (reg(R_V0) != 0) break;
    reg(R_S7) -= 1;
  }
  reg(R_A0) = sp() + F_TX;
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = psp_load_u32(sp() + F_E0);
  reg(R_A3) = reg(R_S7);
  reg(R_T0) = 2;
  reg(R_T1) = REDUCE_PIO2_TWO_OVER_PI;
  RTL_CALL(49, reduce_pio2_large);
  set_n(reg(R_V0));
  if (sgn(reg(R_S1)) < 0) {
    psp_store_u32(reg(R_S0) + 4, psp_load_u32(reg(R_S0) + 4) ^ 0x80000000u);
    psp_store_u32(reg(R_S0) + 12, psp_load_u32(reg(R_S0) + 12) ^ 0x80000000u);
    set_n(0u - psp_load_u32(sp() + F_N));
  }
epilogue:
  KIT_LABEL(0x08804740);
  reg(R_V0) = psp_load_u32(sp() + F_N);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef RTL_DOP
#undef RTL_CALL

}  // namespace game::eboot
