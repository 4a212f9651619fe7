// Reduction of a huge argument modulo pi/2 (fdlibm's kernel_rem_pio2), for doubles with 24-bit
// pieces and for singles with 8-bit pieces: the argument, split by the caller into integer
// pieces, is multiplied by the pieces of 2/pi that matter, the quadrant separated from the
// fraction and the fraction turned back into a multiple of pi/2 in up to three parts. The
// double routine does every operation through the software double routines, left operand
// first; the single one does one rounded single operation of the FPU at a time, never fused.
// The sums are never reassociated; the constants are the game's data.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

inline s32 sgn(u32 v) { return static_cast<s32>(v); }
inline f32& f(int n) { return guest_regs.f[n]; }
inline f32 c(u32 address) { return psp_load_float(address); }


// The 400-byte frame: D[20] int32, A[20], R[20] and P[20] floats, V and the arguments y, p and
// T; the saved registers at +336..+372 and f20 at +384.
constexpr u32 FRAME = 400;
constexpr u32 F_D = 0, F_A = 80, F_R = 160, F_P = 240, F_V = 320, F_Y = 324, F_PREC = 328, F_T = 332;

inline u32 sp() { return reg(R_SP); }
inline u32 dw(u32 i) { return psp_load_u32(sp() + F_D + 4 * i); }
inline s32 d(u32 i) { return sgn(dw(i)); }
inline void set_d(u32 i, u32 v) { psp_store_u32(sp() + F_D + 4 * i, v); }
inline f32 a(u32 i) { return psp_load_float(sp() + F_A + 4 * i); }
inline void set_a(u32 i, f32 v) { psp_store_float(sp() + F_A + 4 * i, v); }
inline f32 r(u32 i) { return psp_load_float(sp() + F_R + 4 * i); }
inline void set_r(u32 i, f32 v) { psp_store_float(sp() + F_R + 4 * i, v); }
inline f32 p(u32 i) { return psp_load_float(sp() + F_P + 4 * i); }
inline void set_p(u32 i, f32 v) { psp_store_float(sp() + F_P + 4 * i, v); }
inline f32 x(u32 j) { return psp_load_float(reg(R_S7) + 4 * j); }
inline s32 table(u32 j) { return sgn(psp_load_u32(psp_load_u32(sp() + F_T) + 4 * j)); }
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
inline void set_J(u32 v) {
  reg(R_S0) = v;
  reg(R_S4) = kit::mul(4, v);
}
inline s32 L() { return sgn(reg(R_S1)); }
inline s32 K() { return sgn(reg(R_S2)); }
inline s32 Q() { return sgn(reg(R_S3)); }
inline s32 V() { return sgn(psp_load_u32(sp() + F_V)); }

// Loop state of the routine's loops (no call runs inside them): i in t2, j in t3, k in t4, the
// accumulator w in f2, the borrow of the fold in t9 (up to the scalbnf call of step 8).
inline s32 I() { return sgn(reg(R_T2)); }
inline s32 Jx() { return sgn(reg(R_T3)); }
inline s32 Kx() { return sgn(reg(R_T4)); }
inline f32& wf() { return f(2); }
inline void out_y(u32 index, f32 v) { psp_store_float(psp_load_u32(sp() + F_Y) + 4 * index, reg(R_S6) != 0 ? -v : v); }

}  // namespace

// 0x0880700c reduce_pio2f_large: a0 x (N floats, integers 0..255), a1 y, a2 E, a3 N, t0 the
// precision (0..2), t1 T (8-bit pieces of 2/pi); v0 = n & 7, y written. The registered
// addresses inside are the routine's own loop heads and join points, entered only from within.
constexpr kit::frame_layout REDUCE_PIO2F_LARGE_FRAME{
    FRAME, {{R_S0, 336}, {R_S1, 340}, {R_S2, 344}, {R_S3, 348}, {R_S4, 352}, {R_S5, 356}, {R_S6, 360}, {R_S7, 364},
         {R_FP, 368}, {R_RA, 372}}};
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
  KIT_FRAME_OPEN(REDUCE_PIO2F_LARGE_FRAME);
  psp_store_float(sp() + 384, f(20));
  reg(R_S7) = reg(R_A0);
  psp_store_u32(sp() + F_Y, reg(R_A1));
  psp_store_u32(sp() + F_PREC, reg(R_T0));
  psp_store_u32(sp() + F_T, reg(R_T1));
  reg(R_S2) = psp_load_u32(TERM_COUNT + 4 * reg(R_T0));
  reg(R_S1) = reg(R_A3) - 1;
  {
    const s32 e = sgn(reg(R_A2));
    s32 v = kit::as_signed(kit::sub(e, 3)) / 8;
    if (v < 0) v = 0;
    psp_store_u32(sp() + F_V, static_cast<u32>(v));
    reg(R_S3) = kit::sub(e, kit::mul(8, kit::add(v, 1)));
    reg(R_FP) = reg(R_S3) + 8;
  }
  // Step 2: A[i] for i = 0 .. L + K, from T[V - L] on (0.0 below T[0]).
  KIT_LABEL(0x08807094);
  reg(R_T2) = 0;
  reg(R_T3) = kit::sub(V(), L());
  for (;;) {
    KIT_LABEL(0x088070c0);
    if (I() > kit::as_signed(kit::add(L(), K()))) break;
    set_a(I(), Jx() < 0 ? 0.0f : static_cast<f32>(table(Jx())));
    reg(R_T2) += 1;
    reg(R_T3) += 1;
  }
  // Step 3: P[i] = the sum over j = 0 .. L of x[j] A[L + i - j], from j = 0, for i = 0 .. K.
  KIT_LABEL(0x088070ec);
  reg(R_T2) = 0;
  for (;;) {
    KIT_LABEL(0x088070f8);
    if (I() > K()) break;
    wf() = 0.0f;
    reg(R_T3) = 0;
    for (;;) {
      KIT_LABEL(0x08807118);
      if (Jx() > L()) break;
      wf() = wf() + x(Jx()) * a(kit::sub(kit::add(L(), I()), Jx()));
      reg(R_T3) += 1;
    }
    KIT_LABEL(0x0880713c);
    set_p(I(), wf());
    reg(R_T2) += 1;
  }
  KIT_LABEL(0x08807150);
  set_J(K());

distil:  // step 5
  KIT_LABEL(0x08807158);
  f(20) = p(J());
  reg(R_T2) = 0;
  reg(R_T3) = static_cast<u32>(J());
  for (;;) {
    KIT_LABEL(0x08807184);
    if (Jx() <= 0) break;
    const f32 wd = static_cast<f32>(to_int(f(20) * c(TWO_M8)));
    set_d(I(), to_int(wd * c(NEG_TWO8) + f(20)));
    f(20) = wd + p(kit::sub(Jx(), 1));
    reg(R_T2) += 1;
    reg(R_T3) -= 1;
  }
  KIT_LABEL(0x088071b8);  // step 6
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
  if (Q() > 0) {  // step 7
    const u32 top = kit::sub(J(), 1);
    const u32 i = kit::sra(dw(top), kit::sub(8, Q()));
    reg(R_S5) += i;
    set_d(top, kit::sub(dw(top), kit::sll(i, kit::sub(8, Q()))));
    reg(R_S6) = kit::sra(dw(top), kit::sub(7, Q()));
  } else if (Q() == 0) {
    reg(R_S6) = kit::sra(dw(kit::sub(J(), 1)), 7);
  } else if (le(c(REDUCE_LARGE_HALF), f(20))) {
    reg(R_S6) = 2;
  }
  KIT_LABEL(0x08807230);  // step 8: the fraction is at least one half: fold
  if (sgn(reg(R_S6)) <= 0) goto zero_test;
  KIT_LABEL(0x08807238);
  reg(R_S5) += 1;
  reg(R_T9) = 0;
  reg(R_T2) = 0;
  for (;;) {
    KIT_LABEL(0x08807274);
    if (I() >= J()) break;
    reg(R_T3) = static_cast<u32>(d(I()));
    if (reg(R_T9) == 0) {
      if (reg(R_T3) != 0) {
        reg(R_T9) = 1;
        set_d(I(), kit::sub(0x100, reg(R_T3)));
      }
    } else {
      set_d(I(), kit::sub(0xFF, reg(R_T3)));
    }
    reg(R_T2) += 1;
  }
  KIT_LABEL(0x08807290);
  if (Q() == 1) set_d(kit::sub(J(), 1), dw(kit::sub(J(), 1)) & 0x7F);
  if (Q() == 2) set_d(kit::sub(J(), 1), dw(kit::sub(J(), 1)) & 0x3F);
  KIT_LABEL(0x088072a8);
  if (reg(R_S6) == 2) {
    f(20) = c(REDUCE_LARGE_ONE) - f(20);
    if (reg(R_T9) != 0) {
      f(12) = c(REDUCE_LARGE_ONE);
      reg(R_A0) = reg(R_S3);
      KIT_CALL_NOADDR(3, scalbnf);
      f(20) = f(20) - f(0);
    }
  }
zero_test:  // step 9
  KIT_LABEL(0x088072b4);
  if (!eq(f(20), 0.0f)) goto rescale;
  KIT_LABEL(0x088072b8);  // j = the OR of D[J - 1] down to D[K]
  reg(R_T3) = 0;
  reg(R_T2) = kit::sub(J(), 1);
  for (;;) {
    KIT_LABEL(0x088072cc);
    if (I() < K()) break;
    reg(R_T3) |= static_cast<u32>(d(I()));
    reg(R_T2) -= 1;
  }
  if (reg(R_T3) != 0) goto chop;
  KIT_LABEL(0x088072e8);  // more pieces of 2/pi are needed: k = the zero digits below D[K], plus one
  reg(R_T4) = 1;
  for (;;) {
    KIT_LABEL(0x08807308);
    if (d(kit::sub(K(), Kx())) != 0) break;
    reg(R_T4) += 1;
  }
  KIT_LABEL(0x08807320);
  reg(R_T2) = kit::add(J(), 1);
  for (;;) {
    KIT_LABEL(0x08807330);
    if (I() > kit::as_signed(kit::add(J(), Kx()))) break;
    set_a(kit::add(L(), I()), static_cast<f32>(table(kit::add(V(), I()))));
    KIT_LABEL(0x08807374);
    wf() = 0.0f;
    reg(R_T3) = 0;
    for (;;) {
      KIT_LABEL(0x08807398);
      if (Jx() > L()) break;
      wf() = wf() + x(Jx()) * a(kit::sub(kit::add(L(), I()), Jx()));
      reg(R_T3) += 1;
    }
    KIT_LABEL(0x088073bc);
    set_p(I(), wf());
    reg(R_T2) += 1;
  }
  set_J(kit::add(J(), Kx()));
  goto distil;

chop:  // step 10 with z = 0: the zero digits at the top are dropped
  set_J(kit::sub(J(), 1));
  reg(R_FP) = reg(R_S3) - 8;
  for (;;) {
    KIT_LABEL(0x08807680);
    if (d(J()) != 0) break;
    set_J(kit::sub(J(), 1));
    reg(R_FP) -= 8;
  }
  goto scale;

rescale:  // step 10 with z != 0
  f(12) = f(20);
  reg(R_A0) = 0u - reg(R_S3);
  KIT_CALL_NOADDR(4, scalbnf);
  f(20) = f(0);
  if (le(c(REDUCE_LARGE_TWO8), f(20))) {
    const f32 wd = static_cast<f32>(to_int(f(20) * c(TWO_M8)));
    set_d(J(), to_int(wd * c(NEG_TWO8) + f(20)));
    set_J(kit::add(J(), 1));
    set_d(J(), to_int(wd));
  } else {
    set_d(J(), to_int(f(20)));
    reg(R_FP) = reg(R_S3);
  }
scale:  // step 11: P[i] = D[i] 2^F, 2^(F - 8), ...
  KIT_LABEL(0x08807448);
  f(12) = c(REDUCE_LARGE_ONE);
  reg(R_A0) = reg(R_FP);
  KIT_CALL_NOADDR(5, scalbnf);
  wf() = f(0);
  reg(R_T2) = static_cast<u32>(J());
  for (;;) {
    KIT_LABEL(0x08807480);
    if (I() < 0) break;
    set_p(I(), static_cast<f32>(d(I())) * wf());
    wf() = wf() * c(TWO_M8);
    reg(R_T2) -= 1;
  }
  // Step 12: R[J - i] = the sum over k of PH[k] P[i + k].
  reg(R_T2) = static_cast<u32>(J());
  goto times_pio2;
  for (;;) {
    KIT_LABEL(0x088074ac);
    set_r(kit::sub(J(), I()), wf());
    KIT_LABEL(0x088074b0);
    reg(R_T2) -= 1;
  times_pio2:
    KIT_LABEL(0x088074c0);
    if (I() < 0) break;
    wf() = 0.0f;
    reg(R_T4) = 0;
    for (;;) {
      KIT_LABEL(0x088074ec);
      if (Kx() > K() || Kx() > kit::as_signed(kit::sub(J(), I()))) break;
      wf() = wf() + c(PIO2_PIECES + 4 * reg(R_T4)) * p(kit::add(I(), Kx()));
      reg(R_T4) += 1;
    }
  }
  // Step 13: R[] compressed into y[] by the precision, negated when H is set.
  KIT_LABEL(0x0880752c);
  reg(R_T2) = static_cast<u32>(J());
  wf() = 0.0f;
  if (psp_load_u32(sp() + F_PREC) == 0) goto sum_one;
  if (psp_load_u32(sp() + F_PREC) == 3) goto three_parts;
  if (psp_load_u32(sp() + F_PREC) > 3) goto leave;
  for (;;) {
    KIT_LABEL(0x08807560);
    if (I() < 0) break;
    wf() = wf() + r(I());
    reg(R_T2) -= 1;
  }
  KIT_LABEL(0x08807574);
  out_y(0, wf());
  wf() = r(0) - wf();  // from the sum before its sign, not from y[0]
  reg(R_T2) = 1;
  for (;;) {
    KIT_LABEL(0x0880759c);
    if (I() > J()) break;
    wf() = wf() + r(I());
    reg(R_T2) += 1;
  }
  KIT_LABEL(0x088075b4);
  out_y(1, wf());
leave:  // step 14
  KIT_LABEL(0x088075c4);
  reg(R_V0) = reg(R_S5) & 7;
  KIT_LABEL(0x088075c8);
  f(20) = psp_load_float(sp() + 384);
  KIT_FRAME_RETURN();

three_parts:  // two renormalising passes, then the sum of R[2..J]
  for (;;) {
    KIT_LABEL(0x088076c4);
    if (I() < 1) break;
    f(4) = r(kit::sub(I(), 1)) + r(I());
    set_r(I(), r(I()) + (r(kit::sub(I(), 1)) - f(4)));
    set_r(kit::sub(I(), 1), f(4));
    reg(R_T2) -= 1;
  }
  KIT_LABEL(0x088076f4);
  reg(R_T2) = static_cast<u32>(J());
  for (;;) {
    KIT_LABEL(0x08807720);
    if (I() < 2) break;
    f(4) = r(kit::sub(I(), 1)) + r(I());
    set_r(I(), r(I()) + (r(kit::sub(I(), 1)) - f(4)));
    set_r(kit::sub(I(), 1), f(4));
    reg(R_T2) -= 1;
  }
  wf() = 0.0f;
  reg(R_T2) = static_cast<u32>(J());
  for (;;) {
    KIT_LABEL(0x08807758);
    if (I() < 2) break;
    wf() = wf() + r(I());
    reg(R_T2) -= 1;
  }
  KIT_LABEL(0x0880776c);
  out_y(0, r(0));
  out_y(1, r(1));
  out_y(2, wf());
  goto leave;

sum_one:  // precision 0: y[0] only
  for (;;) {
    KIT_LABEL(0x08807810);
    if (I() < 0) break;
    wf() = wf() + r(I());
    reg(R_T2) -= 1;
  }
  KIT_LABEL(0x08807824);
  out_y(0, wf());
  goto leave;
  KIT_END();
}

namespace {

// reduce_pio2_large's constants (doubles, low word first).

// The 688-byte frame: D[20] int32 at +0, A[20], R[20], P[20] doubles at +80, +240, +400, the
// named values at +560..+600, the arguments at +604..+616, the saved registers at +640..+676.
constexpr u32 DFRAME = 688;
constexpr u32 G_D = 0, G_A = 80, G_R = 240, G_P = 400, G_Q = 560, G_H = 576, G_F = 580, G_N = 584, G_K = 588,
              G_V = 592, G_L = 596, G_J = 600, G_X = 604, G_Y = 608, G_PREC = 612, G_T = 616;

inline u64 ld64(u32 a_) { return psp_load_u32(a_) | (static_cast<u64>(psp_load_u32(a_ + 4)) << 32); }
inline void st64(u32 a_, u64 v) {
  psp_store_u32(a_, static_cast<u32>(v));
  psp_store_u32(a_ + 4, static_cast<u32>(v >> 32));
}
inline u32 gwu(u32 off) { return psp_load_u32(sp() + off); }
inline s32 gw(u32 off) { return sgn(gwu(off)); }
inline void set_gw(u32 off, u32 v) { psp_store_u32(sp() + off, v); }
inline u32 frame_word_at(u32 off, u32 i) { return sp() + off + 4 * i; }
inline u32 frame_double_at(u32 off, u32 i) { return sp() + off + 8 * i; }
inline u32 gdigu(u32 i) { return psp_load_u32(frame_word_at(G_D, i)); }
inline s32 gdig(u32 i) { return sgn(gdigu(i)); }
inline void set_gdig(u32 i, u32 v) { psp_store_u32(frame_word_at(G_D, i), v); }
inline s32 gtable(u32 j) { return sgn(psp_load_u32(psp_load_u32(sp() + G_T) + 4 * j)); }
inline u64 vres() { return reg(R_V0) | (static_cast<u64>(reg(R_V1)) << 32); }
inline void dargs(u64 a_, u64 b_) {
  reg(R_A0) = static_cast<u32>(a_);
  reg(R_A1) = static_cast<u32>(a_ >> 32);
  reg(R_A2) = static_cast<u32>(b_);
  reg(R_A3) = static_cast<u32>(b_ >> 32);
}
// z in s4:s5 and w in s6:s7 (low word first) across the calls.
inline u64 z() { return reg(R_S4) | (static_cast<u64>(reg(R_S5)) << 32); }
inline void set_z(u64 v) {
  reg(R_S4) = static_cast<u32>(v);
  reg(R_S5) = static_cast<u32>(v >> 32);
}
inline u64 w() { return reg(R_S6) | (static_cast<u64>(reg(R_S7)) << 32); }
inline void set_w(u64 v) {
  reg(R_S6) = static_cast<u32>(v);
  reg(R_S7) = static_cast<u32>(v >> 32);
}
inline u64 signed_by_h(u64 v) { return psp_load_u32(sp() + G_H) != 0 ? v ^ (1ull << 63) : v; }

}  // namespace

#define RTL_CALL(n, F) KIT_CALL_NOADDR(n, F)
#define RTL_DOP(n, F, A, B) \
  do {                   \
    dargs((A), (B));     \
    RTL_CALL(n, F);      \
  } while (0)
#define RTL_TO_INT(n, A)                      \
  do {                                        \
    dargs((A), 0);                            \
    RTL_CALL(n, __fixdfsi);                   \
  } while (0)
#define RTL_TO_DOUBLE(n, I)     \
  do {                          \
    reg(R_A0) = static_cast<u32>(I); \
    RTL_CALL(n, __floatsidf);   \
  } while (0)
// One term of P[i], the sum over j = 0 .. L of x[j] A[L + i - j] from j = 0: w += x[j] A[L + i - j]
// (i in s0, j in s1).
#define RTL_PRODUCT_STEP(n1, n2)                                                                       \
  do {                                                                                             \
    RTL_DOP(n1, __muldf3, ld64(psp_load_u32(sp() + G_X) + 8 * reg(R_S1)),                               \
            ld64(frame_double_at(G_A, kit::sub(kit::add(gwu(G_L), reg(R_S0)), reg(R_S1)))));                           \
    RTL_DOP(n2, __adddf3, w(), vres());                                                            \
    set_w(vres());                                                                                 \
    reg(R_S1) += 1;                                                                                \
  } while (0)

// R[i - 1], R[i] = their sum w and the part of R[i] the sum lost (i in s0).
#define RTL_RENORMALISE(n1, n2, n3)                                                                        \
  do {                                                                                             \
    RTL_DOP(n1, __adddf3, ld64(frame_double_at(G_R, kit::sub(reg(R_S0), 1))), ld64(frame_double_at(G_R, sgn(reg(R_S0)))));     \
    set_w(vres());                                                                                 \
    RTL_DOP(n2, __subdf3, ld64(frame_double_at(G_R, kit::sub(reg(R_S0), 1))), w());                                  \
    RTL_DOP(n3, __adddf3, ld64(frame_double_at(G_R, sgn(reg(R_S0)))), vres());                                   \
    st64(frame_double_at(G_R, sgn(reg(R_S0))), vres());                                                      \
    st64(frame_double_at(G_R, kit::sub(reg(R_S0), 1)), w());                                                     \
  } while (0)

// 0x08805e70 reduce_pio2_large: a0 x (N doubles, integers 0..2^24-1), a1 y, a2 E, a3 N, t0 the
// precision (0..3), t1 T (24-bit pieces of 2/pi); v0 = n & 7, y written. Loop indices i, j, k
// in s0, s1, s2, the borrow of the fold in s3; z and w in s4:s5 and s6:s7. The registered
// addresses inside are the routine's own loop heads and join points, entered only from within.
constexpr kit::frame_layout REDUCE_PIO2_LARGE_FRAME{
    DFRAME, {{R_S0, 640}, {R_S1, 644}, {R_S2, 648}, {R_S3, 652}, {R_S4, 656}, {R_S5, 660}, {R_S6, 664}, {R_S7, 668},
         {R_FP, 672}, {R_RA, 676}}};
KIT_ENTRIES(reduce_pio2_large,
    inner(0x08805f08), inner(0x08805f44), inner(0x08805f80), inner(0x08805f90), inner(0x08805fb8),
    inner(0x08806000), inner(0x0880601c), inner(0x08806028), inner(0x0880604c), inner(0x088060f4),
    inner(0x088061ec), inner(0x088061f8), inner(0x08806248), inner(0x08806268), inner(0x08806288),
    inner(0x08806298), inner(0x0880629c), inner(0x088062b8), inner(0x088062e0), inner(0x08806300),
    inner(0x0880631c), inner(0x0880632c), inner(0x08806380), inner(0x088063b8), inner(0x08806400),
    inner(0x08806508), inner(0x0880654c), inner(0x088065ac), inner(0x088065c4), inner(0x088065fc),
    inner(0x08806664), inner(0x0880669c), inner(0x088066c4), inner(0x08806718), inner(0x08806748),
    inner(0x08806768), inner(0x0880676c), inner(0x08806854), inner(0x088068b0), inner(0x0880693c),
    inner(0x08806980), inner(0x08806a0c), inner(0x08806a38), inner(0x08806b60), inner(0x08806b88));
KIT_BODY(reduce_pio2_large) {
  KIT_BEGIN(reduce_pio2_large);
  KIT_FRAME_OPEN(REDUCE_PIO2_LARGE_FRAME);
  psp_store_u32(sp() + G_X, reg(R_A0));
  psp_store_u32(sp() + G_Y, reg(R_A1));
  psp_store_u32(sp() + G_PREC, reg(R_T0));
  psp_store_u32(sp() + G_T, reg(R_T1));
  set_gw(G_K, sgn(psp_load_u32(D_TERM_COUNT + 4 * reg(R_T0))));
  set_gw(G_L, kit::sub(reg(R_A3), 1));
  {
    const s32 e = sgn(reg(R_A2));
    s32 v = kit::as_signed(kit::sub(e, 3)) / 24;
    if (v < 0) v = 0;
    set_gw(G_V, v);
    set_gw(G_Q, kit::sub(e, kit::mul(24, kit::add(v, 1))));
    set_gw(G_F, kit::add(gwu(G_Q), 24));
  }
  // Step 2: A[i] for i = 0 .. L + K, from T[V - L] on (0.0 below T[0]).
  KIT_LABEL(0x08805f08);
  reg(R_S0) = 0;
  reg(R_S1) = kit::sub(gwu(G_V), gwu(G_L));
  for (;;) {
    KIT_LABEL(0x08805f44);
    if (sgn(reg(R_S0)) > kit::as_signed(kit::add(gwu(G_L), gwu(G_K)))) break;
    if (sgn(reg(R_S1)) < 0) {
      st64(frame_double_at(G_A, sgn(reg(R_S0))), 0);
    } else {
      RTL_TO_DOUBLE(1, gtable(sgn(reg(R_S1))));
      st64(frame_double_at(G_A, sgn(reg(R_S0))), vres());
    }
    reg(R_S0) += 1;
    reg(R_S1) += 1;
  }
  // Step 3: P[i] for i = 0 .. K.
  KIT_LABEL(0x08805f80);
  reg(R_S0) = 0;
  for (;;) {
    KIT_LABEL(0x08805f90);
    if (sgn(reg(R_S0)) > gw(G_K)) break;
    set_w(0);
    reg(R_S1) = 0;
    for (;;) {
      KIT_LABEL(0x08805fb8);
      if (sgn(reg(R_S1)) > gw(G_L)) break;
      RTL_PRODUCT_STEP(2, 3);
    }
    KIT_LABEL(0x08806000);
    st64(frame_double_at(G_P, sgn(reg(R_S0))), w());
    reg(R_S0) += 1;
  }
  KIT_LABEL(0x0880601c);
  set_gw(G_J, gw(G_K));

distil:  // step 5
  KIT_LABEL(0x08806028);
  set_z(ld64(frame_double_at(G_P, gw(G_J))));
  reg(R_S0) = 0;
  reg(R_S1) = static_cast<u32>(gw(G_J));
  for (;;) {
    KIT_LABEL(0x0880604c);
    if (sgn(reg(R_S1)) <= 0) break;
    RTL_DOP(4, __muldf3, z(), ld64(D_TWO_M24));
    RTL_TO_INT(5, vres());
    RTL_TO_DOUBLE(6, reg(R_V0));
    set_w(vres());
    RTL_DOP(7, __muldf3, w(), ld64(D_NEG_TWO24));
    RTL_DOP(8, __adddf3, z(), vres());
    RTL_TO_INT(9, vres());
    set_gdig(sgn(reg(R_S0)), sgn(reg(R_V0)));
    RTL_DOP(10, __adddf3, ld64(frame_double_at(G_P, kit::sub(reg(R_S1), 1))), w());
    set_z(vres());
    reg(R_S0) += 1;
    reg(R_S1) -= 1;
  }
  KIT_LABEL(0x088060f4);  // step 6
  dargs(z(), 0);
  reg(R_A2) = static_cast<u32>(gw(G_Q));
  RTL_CALL(11, scalbn);
  set_z(vres());
  RTL_DOP(12, __muldf3, z(), ld64(D_EIGHTH));
  dargs(vres(), 0);
  RTL_CALL(13, floor);
  RTL_DOP(14, __muldf3, vres(), ld64(D_NEG_EIGHT));
  RTL_DOP(15, __adddf3, z(), vres());
  set_z(vres());
  RTL_TO_INT(16, z());
  set_gw(G_N, sgn(reg(R_V0)));
  RTL_TO_DOUBLE(17, reg(R_V0));
  RTL_DOP(18, __subdf3, z(), vres());
  set_z(vres());
  set_gw(G_H, 0);
  {  // step 7
    const u32 q = gwu(G_Q);
    const u32 top = kit::sub(gwu(G_J), 1);
    if (kit::as_signed(q) > 0) {
      const u32 i = kit::sra(gdigu(top), kit::sub(24, q));
      set_gw(G_N, kit::add(gwu(G_N), i));
      set_gdig(top, kit::sub(gdigu(top), kit::sll(i, kit::sub(24, q))));
      set_gw(G_H, kit::sra(gdigu(top), kit::sub(23, q)));
      goto half_known;
    }
    if (q == 0) {
      set_gw(G_H, kit::sra(gdigu(top), 23));
      goto half_known;
    }
  }
  RTL_DOP(19, __gedf2, z(), ld64(D_HALF));
  if (sgn(reg(R_V0)) >= 0) set_gw(G_H, 2);
half_known:  // step 8: the fraction is at least one half: fold
  KIT_LABEL(0x088061ec);
  if (gw(G_H) <= 0) goto zero_test;
  KIT_LABEL(0x088061f8);
  set_gw(G_N, kit::add(gwu(G_N), 1));
  reg(R_S3) = 0;
  reg(R_S0) = 0;
  for (;;) {
    KIT_LABEL(0x08806248);
    if (sgn(reg(R_S0)) >= gw(G_J)) break;
    reg(R_S1) = static_cast<u32>(gdig(sgn(reg(R_S0))));
    if (reg(R_S3) == 0) {
      if (reg(R_S1) != 0) {
        reg(R_S3) = 1;
        set_gdig(reg(R_S0), kit::sub(0x1000000, reg(R_S1)));
      }
    } else {
      set_gdig(reg(R_S0), kit::sub(0xFFFFFF, reg(R_S1)));
    }
    reg(R_S0) += 1;
  }
  KIT_LABEL(0x08806268);
  if (gw(G_Q) == 1) set_gdig(kit::sub(gwu(G_J), 1), gdig(kit::sub(gwu(G_J), 1)) & 0x7FFFFF);
  if (gw(G_Q) == 2) set_gdig(kit::sub(gwu(G_J), 1), gdig(kit::sub(gwu(G_J), 1)) & 0x3FFFFF);
  KIT_LABEL(0x08806288);
  if (gw(G_H) == 2) {
    RTL_DOP(20, __subdf3, ld64(REDUCE_LARGE_D_ONE), z());
    set_z(vres());
    if (reg(R_S3) != 0) {
      dargs(ld64(REDUCE_LARGE_D_ONE), 0);
      reg(R_A2) = static_cast<u32>(gw(G_Q));
      RTL_CALL(21, scalbn);
      RTL_DOP(22, __subdf3, z(), vres());
      set_z(vres());
    }
  }
zero_test:  // step 9
  KIT_LABEL(0x08806298);
  RTL_DOP(23, __eqdf2, z(), 0);
  if (reg(R_V0) != 0) goto rescale;
  KIT_LABEL(0x0880629c);  // j (s1) = the OR of D[J - 1] down to D[K]
  reg(R_S1) = 0;
  reg(R_S0) = kit::sub(gwu(G_J), 1);
  for (;;) {
    KIT_LABEL(0x088062b8);
    if (sgn(reg(R_S0)) < gw(G_K)) break;
    reg(R_S1) |= static_cast<u32>(gdig(sgn(reg(R_S0))));
    reg(R_S0) -= 1;
  }
  if (reg(R_S1) != 0) goto chop;
  KIT_LABEL(0x088062e0);  // more pieces of 2/pi are needed: k = the zero digits below D[K], plus one
  reg(R_S2) = 1;
  for (;;) {
    KIT_LABEL(0x08806300);
    if (gdig(kit::sub(gwu(G_K), reg(R_S2))) != 0) break;
    reg(R_S2) += 1;
  }
  KIT_LABEL(0x0880631c);
  reg(R_S0) = kit::add(gwu(G_J), 1);
  for (;;) {
    KIT_LABEL(0x0880632c);
    if (sgn(reg(R_S0)) > kit::as_signed(kit::add(gwu(G_J), reg(R_S2)))) break;
    RTL_TO_DOUBLE(24, gtable(kit::add(gwu(G_V), reg(R_S0))));
    st64(frame_double_at(G_A, kit::add(gwu(G_L), reg(R_S0))), vres());
    KIT_LABEL(0x08806380);
    set_w(0);
    reg(R_S1) = 0;
    for (;;) {
      KIT_LABEL(0x088063b8);
      if (sgn(reg(R_S1)) > gw(G_L)) break;
      RTL_PRODUCT_STEP(25, 26);
    }
    KIT_LABEL(0x08806400);
    st64(frame_double_at(G_P, sgn(reg(R_S0))), w());
    reg(R_S0) += 1;
  }
  set_gw(G_J, kit::add(gwu(G_J), reg(R_S2)));
  goto distil;

chop:  // step 10 with z = 0: the zero digits at the top are dropped
  set_gw(G_J, kit::sub(gwu(G_J), 1));
  set_gw(G_F, kit::sub(gwu(G_Q), 24));
  for (;;) {
    KIT_LABEL(0x08806854);
    if (gdig(gw(G_J)) != 0) break;
    set_gw(G_J, kit::sub(gwu(G_J), 1));
    set_gw(G_F, kit::sub(gwu(G_F), 24));
  }
  goto scale;

rescale:  // step 10 with z != 0
  dargs(z(), 0);
  reg(R_A2) = 0u - static_cast<u32>(gw(G_Q));
  RTL_CALL(27, scalbn);
  set_z(vres());
  RTL_DOP(28, __gedf2, z(), ld64(D_TWO24));
  if (sgn(reg(R_V0)) >= 0) {
    RTL_DOP(29, __muldf3, z(), ld64(D_TWO_M24));
    RTL_TO_INT(30, vres());
    RTL_TO_DOUBLE(31, reg(R_V0));
    set_w(vres());
    RTL_DOP(32, __muldf3, w(), ld64(D_NEG_TWO24));
    RTL_DOP(33, __adddf3, z(), vres());
    RTL_TO_INT(34, vres());
    set_gdig(gw(G_J), sgn(reg(R_V0)));
    set_gw(G_J, kit::add(gwu(G_J), 1));
    RTL_TO_INT(35, w());
    set_gdig(gw(G_J), sgn(reg(R_V0)));
  } else {
    RTL_TO_INT(36, z());
    set_gdig(gw(G_J), sgn(reg(R_V0)));
    set_gw(G_F, gw(G_Q));
  }
scale:  // step 11: P[i] = D[i] 2^F, 2^(F - 24), ...
  KIT_LABEL(0x08806508);
  dargs(ld64(REDUCE_LARGE_D_ONE), 0);
  reg(R_A2) = static_cast<u32>(gw(G_F));
  RTL_CALL(37, scalbn);
  set_w(vres());
  reg(R_S0) = static_cast<u32>(gw(G_J));
  for (;;) {
    KIT_LABEL(0x0880654c);
    if (sgn(reg(R_S0)) < 0) break;
    RTL_TO_DOUBLE(38, gdig(sgn(reg(R_S0))));
    RTL_DOP(39, __muldf3, w(), vres());
    st64(frame_double_at(G_P, sgn(reg(R_S0))), vres());
    RTL_DOP(40, __muldf3, w(), ld64(D_TWO_M24));
    set_w(vres());
    reg(R_S0) -= 1;
  }
  // Step 12: R[J - i] = the sum over k of PH[k] P[i + k] (i in s0, k in s2).
  reg(R_S0) = static_cast<u32>(gw(G_J));
  goto times_pio2;
  for (;;) {
    KIT_LABEL(0x088065ac);
    st64(frame_double_at(G_R, kit::sub(gwu(G_J), reg(R_S0))), w());
    reg(R_S0) -= 1;
  times_pio2:
    KIT_LABEL(0x088065c4);
    if (sgn(reg(R_S0)) < 0) break;
    set_w(0);
    reg(R_S2) = 0;
    for (;;) {
      KIT_LABEL(0x088065fc);
      if (sgn(reg(R_S2)) > gw(G_K) || sgn(reg(R_S2)) > kit::as_signed(kit::sub(gwu(G_J), reg(R_S0)))) break;
      RTL_DOP(41, __muldf3, ld64(D_PIO2_PIECES + 8 * reg(R_S2)), ld64(frame_double_at(G_P, kit::add(reg(R_S0), reg(R_S2)))));
      RTL_DOP(42, __adddf3, w(), vres());
      set_w(vres());
      reg(R_S2) += 1;
    }
  }
  // Step 13: R[] compressed into y[] by the precision, the sign flipped when H is set.
  KIT_LABEL(0x08806664);
  reg(R_S0) = static_cast<u32>(gw(G_J));
  set_w(0);
  if (psp_load_u32(sp() + G_PREC) == 0) goto sum_one;
  if (psp_load_u32(sp() + G_PREC) == 3) goto three_parts;
  if (psp_load_u32(sp() + G_PREC) > 3) goto leave;
  for (;;) {
    KIT_LABEL(0x0880669c);
    if (sgn(reg(R_S0)) < 0) break;
    RTL_DOP(43, __adddf3, w(), ld64(frame_double_at(G_R, sgn(reg(R_S0)))));
    set_w(vres());
    reg(R_S0) -= 1;
  }
  KIT_LABEL(0x088066c4);
  st64(psp_load_u32(sp() + G_Y), signed_by_h(w()));
  RTL_DOP(44, __subdf3, ld64(frame_double_at(G_R, 0)), w());  // from the sum before its sign, not from y[0]
  set_w(vres());
  reg(R_S0) = 1;
  for (;;) {
    KIT_LABEL(0x08806718);
    if (sgn(reg(R_S0)) > gw(G_J)) break;
    RTL_DOP(45, __adddf3, w(), ld64(frame_double_at(G_R, sgn(reg(R_S0)))));
    set_w(vres());
    reg(R_S0) += 1;
  }
  KIT_LABEL(0x08806748);
  st64(psp_load_u32(sp() + G_Y) + 8, signed_by_h(w()));
leave:  // step 14
  KIT_LABEL(0x08806768);
  reg(R_V0) = static_cast<u32>(gw(G_N)) & 7;
  KIT_LABEL(0x0880676c);
  KIT_FRAME_RETURN();

three_parts:  // two renormalising passes, then the sum of R[2..J]
  for (;;) {
    KIT_LABEL(0x088068b0);
    if (sgn(reg(R_S0)) < 1) break;
    RTL_RENORMALISE(46, 47, 48);
    reg(R_S0) -= 1;
  }
  KIT_LABEL(0x0880693c);
  reg(R_S0) = static_cast<u32>(gw(G_J));
  for (;;) {
    KIT_LABEL(0x08806980);
    if (sgn(reg(R_S0)) < 2) break;
    RTL_RENORMALISE(49, 50, 51);
    reg(R_S0) -= 1;
  }
  set_w(0);
  reg(R_S0) = static_cast<u32>(gw(G_J));
  for (;;) {
    KIT_LABEL(0x08806a0c);
    if (sgn(reg(R_S0)) < 2) break;
    RTL_DOP(52, __adddf3, w(), ld64(frame_double_at(G_R, sgn(reg(R_S0)))));
    set_w(vres());
    reg(R_S0) -= 1;
  }
  KIT_LABEL(0x08806a38);
  st64(psp_load_u32(sp() + G_Y), signed_by_h(ld64(frame_double_at(G_R, 0))));
  st64(psp_load_u32(sp() + G_Y) + 8, signed_by_h(ld64(frame_double_at(G_R, 1))));
  st64(psp_load_u32(sp() + G_Y) + 16, signed_by_h(w()));
  goto leave;

sum_one:  // precision 0: y[0] only
  for (;;) {
    KIT_LABEL(0x08806b60);
    if (sgn(reg(R_S0)) < 0) break;
    RTL_DOP(53, __adddf3, w(), ld64(frame_double_at(G_R, sgn(reg(R_S0)))));
    set_w(vres());
    reg(R_S0) -= 1;
  }
  KIT_LABEL(0x08806b88);
  st64(psp_load_u32(sp() + G_Y), signed_by_h(w()));
  goto leave;
  KIT_END();
}

#undef RTL_RENORMALISE
#undef RTL_PRODUCT_STEP
#undef RTL_TO_DOUBLE
#undef RTL_TO_INT
#undef RTL_DOP
#undef RTL_CALL

}  // namespace game::eboot
