// Reduction of a huge single argument modulo pi/2 (fdlibm's kernel_rem_pio2 with 8-bit
// pieces): the argument, split by the caller into integer pieces, is multiplied by the pieces
// of 2/pi that matter, the quadrant separated from the fraction and the fraction turned back
// into a multiple of pi/2 in up to three parts. Every operation is one rounded single operation
// of the FPU, in the order given, never fused; the constants are the game's data.
#include "game/kit/prelude.h"

namespace game::eboot {

using kit::reg;

namespace {

inline s32 sgn(u32 v) { return static_cast<s32>(v); }
inline f32& f(int n) { return guest_regs.f[n]; }
inline f32 c(u32 address) { return psp_load_float(address); }

constexpr u32 PIO2_PIECES = 0x089100b0;  // 11 floats
constexpr u32 TERM_COUNT = 0x089100dc;   // 3 int32
constexpr u32 TWO_M8 = 0x089100e8, NEG_TWO8 = 0x089100ec, EIGHTH = 0x089100f0, NEG_EIGHT = 0x089100f4,
              HALF = 0x089100f8, ONE = 0x089100fc, TWO8 = 0x08910100;

// The 400-byte frame: D[20] int32, A[20], R[20] and P[20] floats, V and the arguments y, p and
// T; the saved registers at +336..+372 and f20 at +384.
constexpr u32 FRAME = 400;
constexpr u32 F_D = 0, F_A = 80, F_R = 160, F_P = 240, F_V = 320, F_Y = 324, F_PREC = 328, F_T = 332;

inline u32 sp() { return reg(R_SP); }
inline s32 d(s32 i) { return sgn(psp_load_u32(sp() + F_D + 4 * static_cast<u32>(i))); }
inline void set_d(s32 i, s32 v) { psp_store_u32(sp() + F_D + 4 * static_cast<u32>(i), static_cast<u32>(v)); }
inline f32 a(s32 i) { return psp_load_float(sp() + F_A + 4 * static_cast<u32>(i)); }
inline void set_a(s32 i, f32 v) { psp_store_float(sp() + F_A + 4 * static_cast<u32>(i), v); }
inline f32 r(s32 i) { return psp_load_float(sp() + F_R + 4 * static_cast<u32>(i)); }
inline void set_r(s32 i, f32 v) { psp_store_float(sp() + F_R + 4 * static_cast<u32>(i), v); }
inline f32 p(s32 i) { return psp_load_float(sp() + F_P + 4 * static_cast<u32>(i)); }
inline void set_p(s32 i, f32 v) { psp_store_float(sp() + F_P + 4 * static_cast<u32>(i), v); }
inline f32 x(s32 j) { return psp_load_float(reg(R_S7) + 4 * static_cast<u32>(j)); }
inline s32 table(s32 j) { return sgn(psp_load_u32(psp_load_u32(sp() + F_T) + 4 * static_cast<u32>(j))); }
inline s32 to_int(f32 v) { return sgn(kit::trunc_w(v)); }
inline bool le(f32 a_, f32 b_) {
  kit::fpu_compare(6, a_, b_);
  return kit::fpu_condition();
}
inline bool eq(f32 a_, f32 b_) {
  kit::fpu_compare(2, a_, b_);
  return kit::fpu_condition();
}

// Registers: s0 = J, s1 = L, s2 = K, s3 = Q, s4 = 4 J, s5 = n, s6 = H, s7 = x, fp = F, f20 = z.
inline s32 J() { return sgn(reg(R_S0)); }
inline void set_J(s32 v) {
  reg(R_S0) = static_cast<u32>(v);
  reg(R_S4) = static_cast<u32>(4 * v);
}
inline s32 L() { return sgn(reg(R_S1)); }
inline s32 K() { return sgn(reg(R_S2)); }
inline s32 Q() { return sgn(reg(R_S3)); }
inline s32 V() { return sgn(psp_load_u32(sp() + F_V)); }

// P[i] = the sum over j = 0 .. L of x[j] A[L + i - j], from j = 0.
inline void product_term(s32 i) {
  f32 w = 0.0f;
  for (s32 j = 0; j <= L(); ++j) w = w + x(j) * a(L() + i - j);
  set_p(i, w);
}

}  // namespace

// 0x0880700c reduce_pio2f_large: a0 x (N floats, integers 0..255), a1 y, a2 E, a3 N, t0 the
// precision (0..2), t1 T (8-bit pieces of 2/pi); v0 = n & 7, y written. The registered
// addresses inside are the routine's own loop heads and join points, entered only from within.
KIT_ENTRIES(reduce_pio2f_large,
    inner(0x08807094), inner(0x088070c0), inner(0x088070ec), inner(0x088070f8), inner(0x08807118),
    inner(0x0880713c), inner(0x08807150), inner(0x08807158), inner(0x08807184), inner(0x088071b8),
    inner(0x08807230), inner(0x08807238), inner(0x08807274), inner(0x08807290), inner(0x088072a8),
    inner(0x088072b4), inner(0x088072b8), inner(0x088072cc), inner(0x088072e8), inner(0x08807308),
    inner(0x08807320), inner(0x08807330), inner(0x08807374), inner(0x08807398), inner(0x088073bc),
    inner(0x08807448), inner(0x08807480), inner(0x088074ac), inner(0x088074b0), inner(0x088074c0),
    inner(0x088074ec), inner(0x0880752c), inner(0x08807560), inner(0x08807574), inner(0x0880759c),
    inner(0x088075b4), inner(0x088075c4), inner(0x088075c8), inner(0x08807680), inner(0x088076c4),
    inner(0x088076f4), inner(0x08807720), inner(0x08807758), inner(0x0880776c), inner(0x08807810),
    inner(0x08807824));
KIT_BODY(reduce_pio2f_large) {
  KIT_BEGIN(reduce_pio2f_large);
  kit::frame_open(FRAME);
  kit::save(R_S0, 336);
  kit::save(R_S1, 340);
  kit::save(R_S2, 344);
  kit::save(R_S3, 348);
  kit::save(R_S4, 352);
  kit::save(R_S5, 356);
  kit::save(R_S6, 360);
  kit::save(R_S7, 364);
  kit::save(R_FP, 368);
  kit::save(R_RA, 372);
  psp_store_float(sp() + 384, f(20));
  reg(R_S7) = reg(R_A0);
  psp_store_u32(sp() + F_Y, reg(R_A1));
  psp_store_u32(sp() + F_PREC, reg(R_T0));
  psp_store_u32(sp() + F_T, reg(R_T1));
  reg(R_S2) = psp_load_u32(TERM_COUNT + 4 * reg(R_T0));
  reg(R_S1) = reg(R_A3) - 1;
  {
    const s32 e = sgn(reg(R_A2));
    s32 v = (e - 3) / 8;
    if (v < 0) v = 0;
    psp_store_u32(sp() + F_V, static_cast<u32>(v));
    reg(R_S3) = static_cast<u32>(e - 8 * (v + 1));
    reg(R_FP) = reg(R_S3) + 8;
    for (s32 i = 0, j = v - L(); i <= L() + K(); ++i, ++j) set_a(i, j < 0 ? 0.0f : static_cast<f32>(table(j)));
    for (s32 i = 0; i <= K(); ++i) product_term(i);
  }
  set_J(K());

distil:
  f(20) = p(J());
  for (s32 i = 0, j = J(); j > 0; ++i, --j) {
    const f32 w = static_cast<f32>(to_int(f(20) * c(TWO_M8)));
    set_d(i, to_int(w * c(NEG_TWO8) + f(20)));
    f(20) = w + p(j - 1);
  }
  f(12) = f(20);
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(1, scalbnf);
  f(20) = f(0);
  f(12) = f(20) * c(EIGHTH);
  KIT_CALL_NOADDR(2, floorf);
  f(20) = f(20) + f(0) * c(NEG_EIGHT);
  reg(R_S5) = static_cast<u32>(to_int(f(20)));
  f(20) = f(20) - static_cast<f32>(sgn(reg(R_S5)));
  reg(R_S6) = 0;
  if (Q() > 0) {
    const s32 i = d(J() - 1) >> (8 - Q());
    reg(R_S5) += static_cast<u32>(i);
    set_d(J() - 1, d(J() - 1) - static_cast<s32>(static_cast<u32>(i) << (8 - Q())));
    reg(R_S6) = static_cast<u32>(d(J() - 1) >> (7 - Q()));
  } else if (Q() == 0) {
    reg(R_S6) = static_cast<u32>(d(J() - 1) >> 7);
  } else if (le(c(HALF), f(20))) {
    reg(R_S6) = 2;
  }
  if (sgn(reg(R_S6)) > 0) {  // the fraction is at least one half: fold
    reg(R_S5) += 1;
    reg(R_T9) = 0;  // the borrow c, kept in t9 up to the scalbnf call below
    for (s32 i = 0; i < J(); ++i) {
      const s32 j = d(i);
      if (reg(R_T9) == 0) {
        if (j != 0) {
          reg(R_T9) = 1;
          set_d(i, 0x100 - j);
        }
      } else {
        set_d(i, 0xFF - j);
      }
    }
    if (Q() == 1) set_d(J() - 1, d(J() - 1) & 0x7F);
    if (Q() == 2) set_d(J() - 1, d(J() - 1) & 0x3F);
    if (reg(R_S6) == 2) {
      f(20) = c(ONE) - f(20);
      if (reg(R_T9) != 0) {
        f(12) = c(ONE);
        reg(R_A0) = reg(R_S3);
        KIT_CALL_NOADDR(3, scalbnf);
        f(20) = f(20) - f(0);
      }
    }
  }
  if (eq(f(20), 0.0f)) {
    s32 j = 0;
    for (s32 i = J() - 1; i >= K(); --i) j |= d(i);
    if (j == 0) {  // more pieces of 2/pi are needed
      s32 k = 1;
      while (d(K() - k) == 0) ++k;
      for (s32 i = J() + 1; i <= J() + k; ++i) {
        set_a(L() + i, static_cast<f32>(table(V() + i)));
        product_term(i);
      }
      set_J(J() + k);
      goto distil;
    }
    set_J(J() - 1);
    reg(R_FP) = reg(R_S3) - 8;
    while (d(J()) == 0) {
      set_J(J() - 1);
      reg(R_FP) -= 8;
    }
  } else {
    f(12) = f(20);
    reg(R_A0) = 0u - reg(R_S3);
    KIT_CALL_NOADDR(4, scalbnf);
    f(20) = f(0);
    if (le(c(TWO8), f(20))) {
      const f32 w = static_cast<f32>(to_int(f(20) * c(TWO_M8)));
      set_d(J(), to_int(w * c(NEG_TWO8) + f(20)));
      set_J(J() + 1);
      set_d(J(), to_int(w));
    } else {
      set_d(J(), to_int(f(20)));
      reg(R_FP) = reg(R_S3);
    }
  }
  f(12) = c(ONE);
  reg(R_A0) = reg(R_FP);
  KIT_CALL_NOADDR(5, scalbnf);
  {
    f32 w = f(0);
    for (s32 i = J(); i >= 0; --i) {
      set_p(i, static_cast<f32>(d(i)) * w);
      w = w * c(TWO_M8);
    }
    for (s32 i = J(); i >= 0; --i) {
      w = 0.0f;
      for (s32 k = 0; k <= K() && k <= J() - i; ++k) w = w + c(PIO2_PIECES + 4 * static_cast<u32>(k)) * p(i + k);
      set_r(J() - i, w);
    }
    const u32 y = psp_load_u32(sp() + F_Y);
    const bool negate = reg(R_S6) != 0;
    auto out = [&](u32 index, f32 v) { psp_store_float(y + 4 * index, negate ? -v : v); };
    const u32 precision = psp_load_u32(sp() + F_PREC);
    if (precision == 0) {
      w = 0.0f;
      for (s32 i = J(); i >= 0; --i) w = w + r(i);
      out(0, w);
    } else if (precision == 1 || precision == 2) {
      w = 0.0f;
      for (s32 i = J(); i >= 0; --i) w = w + r(i);
      out(0, w);
      w = r(0) - w;  // from the sum before its sign, not from y[0]
      for (s32 i = 1; i <= J(); ++i) w = w + r(i);
      out(1, w);
    } else if (precision == 3) {
      for (s32 pass = 1; pass <= 2; ++pass) {
        for (s32 i = J(); i > pass - 1; --i) {
          const f32 s = r(i - 1) + r(i);
          set_r(i, r(i) + (r(i - 1) - s));
          set_r(i - 1, s);
        }
      }
      w = 0.0f;
      for (s32 i = J(); i >= 2; --i) w = w + r(i);
      out(0, r(0));
      out(1, r(1));
      out(2, w);
    }
  }
  reg(R_V0) = reg(R_S5) & 7;
  f(20) = psp_load_float(sp() + 384);
  kit::restore(R_S0, 336);
  kit::restore(R_S1, 340);
  kit::restore(R_S2, 344);
  kit::restore(R_S3, 348);
  kit::restore(R_S4, 352);
  kit::restore(R_S5, 356);
  kit::restore(R_S6, 360);
  kit::restore(R_S7, 364);
  kit::restore(R_FP, 368);
  kit::restore(R_RA, 372);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
