// Binary to decimal: the correctly rounded conversion of a double into its decimal digits and
// decimal exponent (David M. Gay's algorithm for IEEE doubles in 32-bit words) with its ten
// modes, the two attempts with doubles alone, and the exact big-integer path; and the digit
// step of that path (one quotient digit of b / S, b left as the remainder).
//
// Every double operation goes through the library's software double routines, so the digits
// are exactly those of the guest. The constants and the mode jump table are read from the
// game's data.
#include "game/kit/prelude.h"

#include "game/eboot/runtime_library/bigint.h"
#include "game/eboot/runtime_library/reent_record.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

inline u32 ld(u32 a) { return psp_load_u32(a); }
inline void st(u32 a, u32 v) { psp_store_u32(a, v); }
inline s32 sgn(u32 v) { return static_cast<s32>(v); }

// Constants in the game's data (doubles low word first).

// The 176-byte frame: working values at sp+16..sp+127, s0..s7 at sp+128..sp+156, fp at sp+160,
// ra at sp+164; the caller's first stack argument (rve) at sp+176. Registers across the calls:
// s0 the ReentRecord, s1 b, s2 S, s3 mplus, s4 mminus, s5 s (the next free byte), s6 k, s7 ilim,
// fp the exponent bits j of the floating-point path and the digit dig of the big-integer path.
constexpr u32 FRAME = 176;
constexpr u32 F_D = 16;  // d, two words
constexpr u32 F_MODE = 24;
constexpr u32 F_NDIGITS = 28;
constexpr u32 F_DECPT = 32;
constexpr u32 F_SIGN = 36;
constexpr u32 F_BE = 40;
constexpr u32 F_BBITS = 44;
constexpr u32 F_KCHECK = 48;
constexpr u32 F_DENORM = 52;
constexpr u32 F_B2 = 56;
constexpr u32 F_S2 = 60;
constexpr u32 F_B5 = 64;
constexpr u32 F_S5 = 68;
constexpr u32 F_ILIM1 = 72;
constexpr u32 F_LEFTRIGHT = 76;
constexpr u32 F_TRY_QUICK = 80;
constexpr u32 F_S0 = 84;
constexpr u32 F_I = 88;
constexpr u32 F_IEPS = 92;       // the floating-point path
constexpr u32 F_DS = 96;         // two words: the estimate, then the power of ten
constexpr u32 F_EPS = 104;       // two words
constexpr u32 F_SAVED_D = 112;   // two words
constexpr u32 F_SAVED_K = 120;
constexpr u32 F_SAVED_ILIM = 124;
constexpr u32 F_SPEC_CASE = 92;  // the big-integer path reuses the floating-point path's slots
constexpr u32 F_J = 96;
constexpr u32 F_J1 = 100;
constexpr u32 F_M2 = 104;
constexpr u32 F_M5 = 108;
constexpr u32 F_DELTA = 112;
constexpr u32 F_RVE = FRAME;

inline u32 sp() { return reg(R_SP); }
inline u32 fr(u32 off) { return ld(sp() + off); }
inline s32 frs(u32 off) { return sgn(ld(sp() + off)); }
inline void set_fr(u32 off, u32 v) { st(sp() + off, v); }
inline u64 ld64(u32 a) { return ld(a) | (static_cast<u64>(ld(a + 4)) << 32); }
inline void st64(u32 a, u64 v) {
  st(a, static_cast<u32>(v));
  st(a + 4, static_cast<u32>(v >> 32));
}
inline u64 frd(u32 off) { return ld64(sp() + off); }
inline void set_frd(u32 off, u64 v) { st64(sp() + off, v); }
inline u64 vres() { return reg(R_V0) | (static_cast<u64>(reg(R_V1)) << 32); }
inline void args(u64 a, u64 b) {
  reg(R_A0) = static_cast<u32>(a);
  reg(R_A1) = static_cast<u32>(a >> 32);
  reg(R_A2) = static_cast<u32>(b);
  reg(R_A3) = static_cast<u32>(b >> 32);
}
inline u64 tens(u32 n) { return ld64(DTOA_TENS + 8 * n); }
inline u64 bigtens(u32 n) { return ld64(BIGTENS + 8 * n); }
inline void put_char(u32 c) {
  psp_store_u8(reg(R_S5), c);
  reg(R_S5) += 1;
}

// One step of b -= m x S over the 16-bit halves with the product carry (t0) and the signed
// borrow (t1); t2 walks S, t3 walks b.
inline void subtract_multiple(u32 q) {
  const u32 s_word = ld(reg(R_T2));
  const u32 b_word = ld(reg(R_T3));
  const u32 ys = (s_word & 0xFFFF) * q + reg(R_T0);
  const u32 zs = (s_word >> 16) * q + (ys >> 16);
  reg(R_T0) = zs >> 16;
  const u32 y = kit::add(kit::sub(b_word & 0xFFFF, ys & 0xFFFF), reg(R_T1));
  const u32 yb = kit::sra(y, 16);
  const u32 z = kit::add(kit::sub(b_word >> 16, zs & 0xFFFF), yb);
  reg(R_T1) = kit::sra(z, 16);
  st(reg(R_T3), (z << 16) | (y & 0xFFFF));
  reg(R_T2) += 4;
  reg(R_T3) += 4;
}

// Whether the subtraction's S cursor (t2) is past S's word n - 1 (s3 holds n).
inline bool past_top() { return reg(R_T2) > reg(R_S1) + BIG_INT_RECORD_WORDS + 4 * (reg(R_S3) - 1); }
// b's word n - 1.
inline u32 b_top() { return ld(reg(R_S0) + BIG_INT_RECORD_WORDS + 4 * (reg(R_S3) - 1)); }
// The subtraction's carry, borrow and cursors at the low words.
inline void subtract_start() {
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = reg(R_S1) + BIG_INT_RECORD_WORDS;
  reg(R_T3) = reg(R_S0) + BIG_INT_RECORD_WORDS;
}

}  // namespace

// The calls of these routines have no site in the tables: each gets its own synthetic return.
#define RTL_CALL(n, F) KIT_CALL_NOADDR(n, F)
// A software double operation on a and b; the result in v0:v1.
#define RTL_DOP(n, F, A, B) \
  do {                   \
    args((A), (B));      \
    RTL_CALL(n, F);      \
  } while (0)

// 0x08808cf0 bigint_quotient_digit: a0 b (s0), a1 S (s1); v0 the digit q (s2), b replaced by b -
// q x S. s3 = S's used count n, lowered with b's when b's top words become 0.
constexpr kit::frame_layout BIGINT_QUOTIENT_DIGIT_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_RA, 28}}};
KIT_ENTRIES(bigint_quotient_digit, inner(0x08808d6c), inner(0x08808d70), inner(0x08808d8c),
            inner(0x08808e00), inner(0x08808e40), inner(0x08808ed8), inner(0x08808f14));
KIT_BODY(bigint_quotient_digit) {
  KIT_BEGIN(bigint_quotient_digit);
  KIT_FRAME_OPEN(BIGINT_QUOTIENT_DIGIT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = 0;
  if (sgn(ld(reg(R_S0) + BIG_INT_RECORD_USED)) < sgn(ld(reg(R_S1) + BIG_INT_RECORD_USED))) goto done;
  reg(R_S3) = ld(reg(R_S1) + BIG_INT_RECORD_USED);
  kit::divu(ld(reg(R_S0) + BIG_INT_RECORD_WORDS + 4 * (reg(R_S3) - 1)),
            ld(reg(R_S1) + BIG_INT_RECORD_WORDS + 4 * (reg(R_S3) - 1)) + 1);
  reg(R_S2) = guest_regs.lo;
  if (reg(R_S2) == 0) goto compare;
  KIT_LABEL(0x08808d6c);  // b -= q x S
  subtract_start();
  for (;;) {
    KIT_LABEL(0x08808d70);
    if (past_top()) break;
    subtract_multiple(reg(R_S2));
  }
  KIT_LABEL(0x08808d8c);  // b's top words that became 0 leave the used count
  if (b_top() == 0) {
    for (;;) {
      KIT_LABEL(0x08808e00);
      if (reg(R_S3) <= 1 || b_top() != 0) break;
      reg(R_S3) -= 1;
    }
    st(reg(R_S0) + BIG_INT_RECORD_USED, reg(R_S3));
  }
compare:  // one more S when the rest is still S or more
  KIT_LABEL(0x08808e40);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  RTL_CALL(1, bigint_compare);
  if (sgn(reg(R_V0)) < 0) goto done;
  reg(R_S2) += 1;
  subtract_start();
  for (;;) {
    KIT_LABEL(0x08808ed8);
    if (past_top()) break;
    subtract_multiple(1);
  }
  if (b_top() == 0) {
    while (reg(R_S3) > 1 && b_top() == 0) reg(R_S3) -= 1;
    st(reg(R_S0) + BIG_INT_RECORD_USED, reg(R_S3));
  }
done:
  KIT_LABEL(0x08808f14);
  reg(R_V0) = reg(R_S2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08808f34 double_to_decimal: a0 the ReentRecord, a2:a3 d, t0 mode, t1 ndigits, t2 the
// decimal exponent's address, t3 the sign's address, caller's sp+0 the end pointer's address or
// 0; v0 the digit string. The mode cases of the jump table are labelled; the other registered
// addresses are the routine's own join points, entered only from within it.
constexpr kit::frame_layout DOUBLE_TO_DECIMAL_FRAME{
    FRAME, {{R_RA, 164}, {R_FP, 160}, {R_S7, 156}, {R_S6, 152}, {R_S5, 148}, {R_S4, 144}, {R_S3, 140}, {R_S2, 136},
         {R_S1, 132}, {R_S0, 128}}};
KIT_ENTRIES(double_to_decimal,
    inner(0x08808fb4), inner(0x0880900c), inner(0x08809088), inner(0x08809138), inner(0x088091a0),
    inner(0x088091bc), inner(0x08809224), inner(0x08809228), inner(0x08809308), inner(0x08809324),
    inner(0x08809338), inner(0x08809350), inner(0x088093ec), inner(0x08809428), inner(0x08809440),
    inner(0x08809470), inner(0x08809478), inner(0x0880951c), inner(0x08809520), inner(0x08809524),
    inner(0x08809630), inner(0x08809704), inner(0x08809708), inner(0x0880970c), inner(0x08809710),
    inner(0x08809748), inner(0x0880978c), inner(0x0880985c), inner(0x08809860), inner(0x08809864),
    inner(0x088098d4), inner(0x0880995c), inner(0x08809990), inner(0x08809994), inner(0x0880999c),
    inner(0x088099c8), inner(0x088099e8), inner(0x08809a2c), inner(0x08809a30), inner(0x08809a40),
    inner(0x08809a70), inner(0x08809ac8), inner(0x08809b78), inner(0x08809bbc), inner(0x08809c3c),
    inner(0x08809c40), inner(0x08809c44), inner(0x08809c88), inner(0x08809cc8), inner(0x08809ccc),
    inner(0x08809d9c), inner(0x08809f18), inner(0x08809f1c), inner(0x08809fa0), inner(0x0880a010),
    inner(0x0880a068), inner(0x0880a088), inner(0x0880a0b4), inner(0x0880a0c0), inner(0x0880a270),
    inner(0x0880a27c), inner(0x0880a280), inner(0x0880a288), inner(0x0880a28c), inner(0x0880a314),
    inner(0x0880a380), inner(0x0880a3f8));
KIT_BODY(double_to_decimal) {
  KIT_BEGIN(double_to_decimal);
  KIT_FRAME_OPEN(DOUBLE_TO_DECIMAL_FRAME);
  reg(R_S0) = reg(R_A0);
  set_fr(F_D, reg(R_A2));
  set_fr(F_D + 4, reg(R_A3));
  set_fr(F_MODE, reg(R_T0));
  set_fr(F_NDIGITS, reg(R_T1));
  set_fr(F_DECPT, reg(R_T2));
  set_fr(F_SIGN, reg(R_T3));
  reg(R_S1) = reg(R_S2) = reg(R_S3) = reg(R_S4) = 0;

  // Step 1: the previous call's string goes back to the pool, its header rewritten first.
  if (ld(reg(R_S0) + REENT_RECORD_RESULT) != 0) {
    reg(R_A1) = ld(reg(R_S0) + REENT_RECORD_RESULT);
    st(reg(R_A1) + BIG_INT_RECORD_K, ld(reg(R_S0) + REENT_RECORD_RESULT_K));
    st(reg(R_A1) + BIG_INT_RECORD_CAP, kit::sll(1, ld(reg(R_S0) + REENT_RECORD_RESULT_K)));
    reg(R_A0) = reg(R_S0);
    RTL_CALL(1, bigint_free);
    st(reg(R_S0) + REENT_RECORD_RESULT, 0);
  }
  KIT_LABEL(0x08808fb4);  // step 2: the sign
  if (fr(F_D + 4) & 0x80000000u) {
    st(fr(F_SIGN), 1);
    set_fr(F_D + 4, fr(F_D + 4) & 0x7FFFFFFF);
  } else {
    st(fr(F_SIGN), 0);
  }
  KIT_LABEL(0x0880900c);  // step 3: infinity and NaN
  if ((fr(F_D + 4) & 0x7FF00000) == 0x7FF00000) {
    st(fr(F_DECPT), 9999);
    reg(R_V0) = (fr(F_D) != 0 || (fr(F_D + 4) & 0x000FFFFF) != 0) ? TEXT_NAN : TEXT_INFINITY;
    if (fr(F_RVE) != 0) st(fr(F_RVE), reg(R_V0) + (psp_load_u8(reg(R_V0) + 3) != 0 ? 8 : 3));
    goto leave;
  }
  KIT_LABEL(0x08809088);  // step 4: zero
  RTL_DOP(2, __eqdf2, frd(F_D), 0);
  if (reg(R_V0) == 0) {
    st(fr(F_DECPT), 1);
    if (fr(F_RVE) != 0) st(fr(F_RVE), TEXT_ZERO + 1);
    reg(R_V0) = TEXT_ZERO;
    goto leave;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A2) = fr(F_D);
  reg(R_A3) = fr(F_D + 4);
  reg(R_T0) = sp() + F_BE;
  reg(R_T1) = sp() + F_BBITS;
  RTL_CALL(3, double_to_bigint);
  reg(R_S1) = reg(R_V0);

  // Step 6: d2 = d's fraction in [1, 2) (a subnormal's leading bits scaled alike), i its exponent.
  if (((fr(F_D + 4) >> 20) & 0x7FF) != 0) {
    set_fr(F_DS, fr(F_D));
    set_fr(F_DS + 4, (fr(F_D + 4) & 0x000FFFFF) | 0x3FF00000);
    set_fr(F_I, ((fr(F_D + 4) >> 20) & 0x7FF) - 1023);
    set_fr(F_DENORM, 0);
    goto estimate;
  }
  KIT_LABEL(0x08809138);  // a subnormal: its top 32 bits as an unsigned integer (kept in the i slot)
  set_fr(F_I, fr(F_BBITS) + fr(F_BE) + 1074);
  set_fr(F_I, sgn(fr(F_I)) > 32 ? kit::sll(fr(F_D + 4), 64 - fr(F_I)) | kit::srl(fr(F_D), fr(F_I) - 32)
                                 : kit::sll(fr(F_D), 32 - fr(F_I)));
  reg(R_A0) = fr(F_I);
  RTL_CALL(4, __floatsidf);
  set_frd(F_DS, vres());
  if (fr(F_I) & 0x80000000u) {
    RTL_DOP(5, __adddf3, frd(F_DS), ld64(TWO_POW_32));
    set_frd(F_DS, vres());
  }
  KIT_LABEL(0x088091a0);
  set_fr(F_DS + 4, fr(F_DS + 4) - 0x01F00000);
  set_fr(F_I, fr(F_BBITS) + fr(F_BE) - 1);
  set_fr(F_DENORM, 1);

estimate:
  // Step 7: ds = (d2 - C1) x C2 + C3 + i x C4, the decimal exponent's estimate.
  KIT_LABEL(0x088091bc);
  RTL_DOP(6, __subdf3, frd(F_DS), ld64(LOG_C1));
  RTL_DOP(7, __muldf3, vres(), ld64(LOG_C2));
  RTL_DOP(8, __adddf3, vres(), ld64(LOG_C3));
  set_frd(F_DS, vres());
  reg(R_A0) = fr(F_I);
  RTL_CALL(9, __floatsidf);
  RTL_DOP(10, __muldf3, vres(), ld64(LOG_C4));
  RTL_DOP(11, __adddf3, frd(F_DS), vres());
  set_frd(F_DS, vres());
  reg(R_A0) = static_cast<u32>(vres());
  reg(R_A1) = static_cast<u32>(vres() >> 32);
  RTL_CALL(12, __fixdfsi);
  reg(R_S6) = reg(R_V0);
  RTL_DOP(13, __ltdf2, frd(F_DS), 0);
  if (sgn(reg(R_V0)) >= 0) goto k_known;
  reg(R_A0) = reg(R_S6);
  RTL_CALL(14, __floatsidf);
  RTL_DOP(15, __nedf2, frd(F_DS), vres());
  if (reg(R_V0) == 0) goto k_known;
  KIT_LABEL(0x08809224);
  reg(R_S6) -= 1;
k_known:  // step 8
  KIT_LABEL(0x08809228);
  set_fr(F_KCHECK, 1);
  if (reg(R_S6) < 23) {
    RTL_DOP(16, __ltdf2, frd(F_D), tens(reg(R_S6)));
    if (sgn(reg(R_V0)) < 0) reg(R_S6) -= 1;
    set_fr(F_KCHECK, 0);
  }
  {  // step 9
    const u32 j = kit::sub(kit::sub(fr(F_BBITS), fr(F_I)), 1);
    u32 b2 = 0, s2 = 0, b5 = 0, s5 = 0;
    if (kit::as_signed(j) >= 0) s2 = j;
    else b2 = kit::neg(j);
    const u32 k = reg(R_S6);
    if (kit::as_signed(k) >= 0) {
      s5 = k;
      s2 = kit::add(s2, k);
    } else {
      b2 = kit::sub(b2, k);
      b5 = kit::neg(k);
    }
    set_fr(F_B2, b2);
    set_fr(F_S2, s2);
    set_fr(F_B5, b5);
    set_fr(F_S5, s5);
  }
  // Step 10: the mode, through the game's jump table.
  if (fr(F_MODE) >= 10) set_fr(F_MODE, 0);
  set_fr(F_TRY_QUICK, 1);
  if (sgn(fr(F_MODE)) > 5) {
    set_fr(F_MODE, fr(F_MODE) - 4);
    set_fr(F_TRY_QUICK, 0);
  }
  set_fr(F_LEFTRIGHT, 1);
  KIT_JUMP(ld(DTOA_MODE_TABLE + 4 * fr(F_MODE)));

  KIT_LABEL(0x08809308);  // modes 0 and 1: as many digits as it takes
  reg(R_S7) = 0xFFFFFFFFu;
  set_fr(F_ILIM1, 0xFFFFFFFFu);
  set_fr(F_I, 18);
  set_fr(F_NDIGITS, 0);

buffer:  // step 11: a result record of at least i + 1 bytes (size class in a1, its j in t0)
  KIT_LABEL(0x08809324);
  reg(R_A1) = 0;
  reg(R_T0) = 4;
  for (;;) {
    KIT_LABEL(0x08809338);
    if (sgn(20 + reg(R_T0)) > frs(F_I)) break;
    reg(R_A1) += 1;
    reg(R_T0) <<= 1;
  }
  KIT_LABEL(0x08809350);
  st(reg(R_S0) + REENT_RECORD_RESULT_K, reg(R_A1));
  reg(R_A0) = reg(R_S0);
  RTL_CALL(17, bigint_alloc);
  st(reg(R_S0) + REENT_RECORD_RESULT, reg(R_V0));
  set_fr(F_S0, reg(R_V0));
  reg(R_S5) = reg(R_V0);
  if (reg(R_S7) >= 15 || fr(F_TRY_QUICK) == 0) goto small_integer;

  // Step 12: doubles alone, with an error bound eps.
  KIT_LABEL(0x088093ec);
  set_frd(F_SAVED_D, frd(F_D));
  set_fr(F_SAVED_K, reg(R_S6));
  set_fr(F_SAVED_ILIM, reg(R_S7));
  set_fr(F_IEPS, 2);
  set_fr(F_I, 0);
  if (sgn(reg(R_S6)) <= 0) goto negative_k;
  KIT_LABEL(0x08809428);  // k > 0: d / 10^k with the powers of ten in ds
  set_frd(F_DS, tens(reg(R_S6) & 15));
  reg(R_FP) = kit::sra(reg(R_S6), 4);
  if (reg(R_FP) & 16) {
    KIT_LABEL(0x08809440);
    reg(R_FP) &= 15;
    RTL_DOP(18, __divdf3, frd(F_D), bigtens(4));
    set_frd(F_D, vres());
    set_fr(F_IEPS, 3);
  }
  for (;;) {
    KIT_LABEL(0x08809470);  // over the bits of j (fp)
    if (reg(R_FP) == 0) break;
    if (reg(R_FP) & 1) {
      KIT_LABEL(0x08809478);
      set_fr(F_IEPS, fr(F_IEPS) + 1);
      RTL_DOP(19, __muldf3, frd(F_DS), bigtens(fr(F_I)));
      set_frd(F_DS, vres());
    }
    reg(R_FP) >>= 1;
    set_fr(F_I, fr(F_I) + 1);
  }
  KIT_LABEL(0x0880951c);
  RTL_DOP(20, __divdf3, frd(F_D), frd(F_DS));
  set_frd(F_D, vres());
  goto k_scaled;
negative_k:  // k < 0: d x 10^-k
  if (reg(R_S6) == 0) goto k_scaled;
  RTL_DOP(21, __muldf3, frd(F_D), tens((0u - reg(R_S6)) & 15));
  set_frd(F_D, vres());
  reg(R_FP) = (0u - reg(R_S6)) >> 4;
  for (;;) {
    KIT_LABEL(0x08809520);  // over the bits of j1 >> 4 (fp)
    if (reg(R_FP) == 0) break;
    if (reg(R_FP) & 1) {
      set_fr(F_IEPS, fr(F_IEPS) + 1);
      RTL_DOP(22, __muldf3, frd(F_D), bigtens(fr(F_I)));
      set_frd(F_D, vres());
    }
    reg(R_FP) >>= 1;
    set_fr(F_I, fr(F_I) + 1);
  }
k_scaled:
  KIT_LABEL(0x08809524);
  if (fr(F_KCHECK) != 1) goto eps_bound;
  RTL_DOP(23, __ltdf2, frd(F_D), ld64(DTOA_ONE));
  if (sgn(reg(R_V0)) >= 0 || sgn(reg(R_S7)) <= 0) goto eps_bound;
  if (frs(F_ILIM1) <= 0) goto fast_failed;
  reg(R_S7) = fr(F_ILIM1);
  reg(R_S6) -= 1;
  KIT_LABEL(0x08809630);
  RTL_DOP(24, __muldf3, frd(F_D), ld64(DTOA_TEN));
  set_frd(F_D, vres());
  set_fr(F_IEPS, fr(F_IEPS) + 1);
eps_bound:
  KIT_LABEL(0x08809704);
  reg(R_A0) = fr(F_IEPS);
  RTL_CALL(25, __floatsidf);
  RTL_DOP(26, __muldf3, vres(), frd(F_D));
  RTL_DOP(27, __adddf3, vres(), ld64(DTOA_SEVEN));
  set_frd(F_EPS, vres() - (static_cast<u64>(0x03400000) << 32));
  if (reg(R_S7) == 0) {
    KIT_LABEL(0x08809708);  // no digit wanted: one or none, by d - 5 against eps
    reg(R_S2) = reg(R_S3) = 0;
    RTL_DOP(28, __subdf3, frd(F_D), ld64(DTOA_FIVE));
    set_frd(F_D, vres());
    RTL_DOP(29, __gtdf2, frd(F_D), frd(F_EPS));
    if (sgn(reg(R_V0)) > 0) goto one_digit;
    RTL_DOP(30, __ltdf2, frd(F_D), frd(F_EPS) ^ (1ull << 63));
    if (sgn(reg(R_V0)) < 0) goto no_digits;
    goto fast_failed;
  }
  if (fr(F_LEFTRIGHT) != 1) goto fixed_fast;
  // Digits until the rest lies within eps of a digit boundary.
  KIT_LABEL(0x0880970c);
  RTL_DOP(31, __divdf3, ld64(DTOA_HALF), tens(reg(R_S7) - 1));
  RTL_DOP(32, __subdf3, vres(), frd(F_EPS));
  set_frd(F_EPS, vres());
  set_fr(F_I, 0);
  for (;;) {
    KIT_LABEL(0x08809710);
    reg(R_A0) = fr(F_D);
    reg(R_A1) = fr(F_D + 4);
    RTL_CALL(33, __fixdfsi);
    put_char(0x30 + reg(R_V0));
    reg(R_A0) = reg(R_V0);
    RTL_CALL(34, __floatsidf);
    RTL_DOP(35, __subdf3, frd(F_D), vres());
    set_frd(F_D, vres());
    RTL_DOP(36, __gtdf2, frd(F_EPS), frd(F_D));
    if (sgn(reg(R_V0)) > 0) goto finish;
    RTL_DOP(37, __subdf3, ld64(DTOA_ONE), frd(F_D));
    RTL_DOP(38, __gtdf2, frd(F_EPS), vres());
    if (sgn(reg(R_V0)) > 0) goto bump;
    set_fr(F_I, fr(F_I) + 1);
    if (frs(F_I) >= sgn(reg(R_S7))) goto fast_failed;
    RTL_DOP(39, __muldf3, frd(F_EPS), ld64(DTOA_TEN));
    set_frd(F_EPS, vres());
    RTL_DOP(40, __muldf3, frd(F_D), ld64(DTOA_TEN));
    set_frd(F_D, vres());
  }
fixed_fast:  // ilim digits, then round by the rest
  KIT_LABEL(0x08809748);
  RTL_DOP(41, __muldf3, frd(F_EPS), tens(reg(R_S7) - 1));
  set_frd(F_EPS, vres());
  for (set_fr(F_I, 1);; set_fr(F_I, fr(F_I) + 1)) {
    KIT_LABEL(0x0880978c);
    reg(R_A0) = fr(F_D);
    reg(R_A1) = fr(F_D + 4);
    RTL_CALL(42, __fixdfsi);
    put_char(0x30 + reg(R_V0));
    reg(R_A0) = reg(R_V0);
    RTL_CALL(43, __floatsidf);
    RTL_DOP(44, __subdf3, frd(F_D), vres());
    set_frd(F_D, vres());
    if (fr(F_I) == reg(R_S7)) break;
    RTL_DOP(45, __muldf3, frd(F_D), ld64(DTOA_TEN));
    set_frd(F_D, vres());
  }
  RTL_DOP(46, __adddf3, ld64(DTOA_HALF), frd(F_EPS));
  RTL_DOP(47, __ltdf2, vres(), frd(F_D));
  if (sgn(reg(R_V0)) < 0) goto bump;
  RTL_DOP(48, __subdf3, ld64(DTOA_HALF), frd(F_EPS));
  RTL_DOP(49, __gtdf2, vres(), frd(F_D));
  if (sgn(reg(R_V0)) > 0) {
    for (;;) {
      KIT_LABEL(0x0880985c);  // trailing zeros
      if (psp_load_u8(reg(R_S5) - 1) != 0x30) break;
      reg(R_S5) -= 1;
    }
    goto finish;
  }
fast_failed:
  KIT_LABEL(0x08809860);
  reg(R_S5) = fr(F_S0);
  set_frd(F_D, frd(F_SAVED_D));
  reg(R_S6) = fr(F_SAVED_K);
  reg(R_S7) = fr(F_SAVED_ILIM);

small_integer:  // step 13: an integer below 10^15 is exact in doubles
  KIT_LABEL(0x08809864);
  if (frs(F_BE) < 0 || sgn(reg(R_S6)) > 14) goto big_integer;
  set_frd(F_DS, tens(reg(R_S6)));
  if (frs(F_NDIGITS) < 0 && sgn(reg(R_S7)) <= 0) {
    reg(R_S2) = reg(R_S3) = 0;
    if (sgn(reg(R_S7)) < 0) goto no_digits;
    RTL_DOP(50, __muldf3, ld64(DTOA_FIVE), frd(F_DS));
    RTL_DOP(51, __gtdf2, frd(F_D), vres());
    if (sgn(reg(R_V0)) <= 0) goto no_digits;
    goto one_digit;
  }
  for (set_fr(F_I, 1);; set_fr(F_I, fr(F_I) + 1)) {
    KIT_LABEL(0x088098d4);
    RTL_DOP(52, __divdf3, frd(F_D), frd(F_DS));
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_V1);
    RTL_CALL(53, __fixdfsi);
    reg(R_FP) = reg(R_V0);  // L
    put_char(0x30 + reg(R_FP));
    reg(R_A0) = reg(R_FP);
    RTL_CALL(54, __floatsidf);
    RTL_DOP(55, __muldf3, vres(), frd(F_DS));
    RTL_DOP(56, __subdf3, frd(F_D), vres());
    set_frd(F_D, vres());
    if (fr(F_I) == reg(R_S7)) {
      KIT_LABEL(0x0880995c);  // the last digit: round by twice the rest
      RTL_DOP(57, __adddf3, frd(F_D), frd(F_D));
      set_frd(F_D, vres());
      RTL_DOP(58, __gtdf2, frd(F_D), frd(F_DS));
      if (sgn(reg(R_V0)) > 0) goto bump;
      RTL_DOP(59, __eqdf2, frd(F_D), frd(F_DS));
      if (reg(R_V0) == 0 && (reg(R_FP) & 1)) goto bump;
      goto finish;
    }
    RTL_DOP(60, __muldf3, frd(F_D), ld64(DTOA_TEN));
    set_frd(F_D, vres());
    RTL_DOP(61, __eqdf2, frd(F_D), 0);
    if (reg(R_V0) == 0) goto finish;
  }

big_integer:
  // The exact path: b / S = d / 10^k; mplus and mminus the half-distances to d's neighbours.
  KIT_LABEL(0x08809990);
  set_fr(F_M2, fr(F_B2));
  set_fr(F_M5, fr(F_B5));
  reg(R_S3) = reg(R_S4) = 0;
  if (fr(F_LEFTRIGHT) != 1) goto margins_done;
  if (frs(F_MODE) < 2) {
    set_fr(F_I, fr(F_DENORM) == 1 ? fr(F_BE) + 1075 : 54 - fr(F_BBITS));
    goto margin_shift;
  }
  KIT_LABEL(0x08809994);  // modes 2 to 5: j = ilim - 1 (kept in the j slot)
  set_fr(F_J, reg(R_S7) - 1);
  if (frs(F_M5) >= frs(F_J)) {
    set_fr(F_M5, fr(F_M5) - fr(F_J));
  } else {
    set_fr(F_S5, fr(F_S5) + (fr(F_J) - fr(F_M5)));
    set_fr(F_B5, fr(F_B5) + (fr(F_J) - fr(F_M5)));
    set_fr(F_M5, 0);
  }
  set_fr(F_I, reg(R_S7));
  if (frs(F_I) < 0) {
    set_fr(F_M2, fr(F_M2) - fr(F_I));
    set_fr(F_I, 0);
  }
margin_shift:
  KIT_LABEL(0x0880999c);
  set_fr(F_B2, fr(F_B2) + fr(F_I));
  set_fr(F_S2, fr(F_S2) + fr(F_I));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  RTL_CALL(62, bigint_from_int);
  reg(R_S3) = reg(R_V0);
margins_done:
  KIT_LABEL(0x088099c8);
  if (frs(F_M2) > 0 && frs(F_S2) > 0) {
    set_fr(F_I, frs(F_M2) < frs(F_S2) ? fr(F_M2) : fr(F_S2));
    set_fr(F_B2, fr(F_B2) - fr(F_I));
    set_fr(F_M2, fr(F_M2) - fr(F_I));
    set_fr(F_S2, fr(F_S2) - fr(F_I));
  }
  KIT_LABEL(0x088099e8);
  if (frs(F_B5) > 0) {
    if (fr(F_LEFTRIGHT) == 1) {
      if (frs(F_M5) > 0) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S3);
        reg(R_A2) = fr(F_M5);
        RTL_CALL(63, bigint_mul_pow5);
        reg(R_S3) = reg(R_V0);
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S3);
        reg(R_A2) = reg(R_S1);
        RTL_CALL(64, bigint_mul);
        set_fr(F_DELTA, reg(R_V0));
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S1);
        RTL_CALL(65, bigint_free);
        reg(R_S1) = fr(F_DELTA);
      }
      if (fr(F_B5) != fr(F_M5)) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S1);
        reg(R_A2) = fr(F_B5) - fr(F_M5);
        RTL_CALL(66, bigint_mul_pow5);
        reg(R_S1) = reg(R_V0);
      }
    } else {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = fr(F_B5);
      RTL_CALL(67, bigint_mul_pow5);
      reg(R_S1) = reg(R_V0);
    }
  }
  // step 5
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  RTL_CALL(68, bigint_from_int);
  reg(R_S2) = reg(R_V0);
  if (frs(F_S5) > 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = fr(F_S5);
    RTL_CALL(69, bigint_mul_pow5);
    reg(R_S2) = reg(R_V0);
  }
  // Step 6: a power of two: its lower neighbour is twice as close as its upper one.
  KIT_LABEL(0x08809a2c);
  set_fr(F_SPEC_CASE, 0);
  if (frs(F_MODE) < 2 && fr(F_D) == 0 && (fr(F_D + 4) & 0x000FFFFF) == 0 && (fr(F_D + 4) & 0x7FF00000) != 0) {
    set_fr(F_B2, fr(F_B2) + 1);
    set_fr(F_S2, fr(F_S2) + 1);
    set_fr(F_SPEC_CASE, 1);
  }
  // Step 7: S's top word into [2^27, 2^28), so that one word division estimates each digit.
  KIT_LABEL(0x08809a30);
  if (fr(F_S5) != 0) {
    reg(R_A0) = ld(reg(R_S2) + BIG_INT_RECORD_WORDS + 4 * (ld(reg(R_S2) + BIG_INT_RECORD_USED) - 1));
    RTL_CALL(70, high_zero_bits);
    reg(R_V0) = 32 - reg(R_V0);
  } else {
    reg(R_V0) = 1;
  }
  {
    u32 i = (reg(R_V0) + fr(F_S2)) & 31;
    if (i != 0) i = 32 - i;
    if (i > 4) i -= 4;
    else if (i < 4) i += 28;
    else i = 0;
    set_fr(F_B2, fr(F_B2) + i);
    set_fr(F_M2, fr(F_M2) + i);
    set_fr(F_S2, fr(F_S2) + i);
  }
  KIT_LABEL(0x08809a40);  // step 8
  if (frs(F_B2) > 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = fr(F_B2);
    RTL_CALL(71, bigint_shift_left);
    reg(R_S1) = reg(R_V0);
  }
  if (frs(F_S2) > 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = fr(F_S2);
    RTL_CALL(72, bigint_shift_left);
    reg(R_S2) = reg(R_V0);
  }
  KIT_LABEL(0x08809a70);  // step 9
  if (fr(F_KCHECK) == 1) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S2);
    RTL_CALL(73, bigint_compare);
    if (sgn(reg(R_V0)) < 0) {
      reg(R_S6) -= 1;
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = 10;
      reg(R_A3) = 0;
      RTL_CALL(74, bigint_mul_add);
      reg(R_S1) = reg(R_V0);
      if (fr(F_LEFTRIGHT) == 1) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S3);
        reg(R_A2) = 10;
        reg(R_A3) = 0;
        RTL_CALL(75, bigint_mul_add);
        reg(R_S3) = reg(R_V0);
      }
      reg(R_S7) = fr(F_ILIM1);
    }
  }
  KIT_LABEL(0x08809ac8);  // step 10
  if (sgn(reg(R_S7)) <= 0 && frs(F_MODE) > 2) {
    if (sgn(reg(R_S7)) < 0) goto no_digits;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = 5;
    reg(R_A3) = 0;
    RTL_CALL(76, bigint_mul_add);
    reg(R_S2) = reg(R_V0);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S2);
    RTL_CALL(77, bigint_compare);
    if (sgn(reg(R_V0)) > 0) goto one_digit;
    goto no_digits;
  }
  if (fr(F_LEFTRIGHT) == 0) goto fixed_count;

  // Step 11: the shortest digits, with the margins.
  KIT_LABEL(0x08809b78);
  if (frs(F_M2) > 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S3);
    reg(R_A2) = fr(F_M2);
    RTL_CALL(78, bigint_shift_left);
    reg(R_S3) = reg(R_V0);
  }
  KIT_LABEL(0x08809bbc);
  reg(R_S4) = reg(R_S3);
  if (fr(F_SPEC_CASE) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = ld(reg(R_S4) + BIG_INT_RECORD_K);
    RTL_CALL(79, bigint_alloc);
    reg(R_S3) = reg(R_V0);
    reg(R_A0) = reg(R_S3) + BIG_INT_RECORD_SIGN;
    reg(R_A1) = reg(R_S4) + BIG_INT_RECORD_SIGN;
    reg(R_A2) = ld(reg(R_S4) + BIG_INT_RECORD_USED) * 4 + 8;
    RTL_CALL(80, memcpy);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S3);
    reg(R_A2) = 1;
    RTL_CALL(81, bigint_shift_left);
    reg(R_S3) = reg(R_V0);
  }
  for (set_fr(F_I, 1);; set_fr(F_I, fr(F_I) + 1)) {
    KIT_LABEL(0x08809c3c);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S2);
    RTL_CALL(82, bigint_quotient_digit);
    reg(R_FP) = 0x30 + reg(R_V0);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S4);
    RTL_CALL(83, bigint_compare);
    set_fr(F_J, reg(R_V0));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_S3);
    RTL_CALL(84, bigint_diff);
    set_fr(F_DELTA, reg(R_V0));
    set_fr(F_J1, 1);
    if (ld(fr(F_DELTA) + BIG_INT_RECORD_SIGN) == 0) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = fr(F_DELTA);
      RTL_CALL(85, bigint_compare);
      set_fr(F_J1, reg(R_V0));
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = fr(F_DELTA);
    RTL_CALL(86, bigint_free);
    if (fr(F_J1) == 0 && fr(F_MODE) == 0 && (fr(F_D) & 1) == 0) {
      if (reg(R_FP) == 0x39) goto round_nine_up;
      if (frs(F_J) > 0) reg(R_FP) += 1;
      put_char(reg(R_FP));
      goto release;
    }
    if (frs(F_J) < 0 || (fr(F_J) == 0 && fr(F_MODE) == 0 && (fr(F_D) & 1) == 0)) {
      if (frs(F_J1) > 0) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S1);
        reg(R_A2) = 1;
        RTL_CALL(87, bigint_shift_left);
        reg(R_S1) = reg(R_V0);
        reg(R_A0) = reg(R_S1);
        reg(R_A1) = reg(R_S2);
        RTL_CALL(88, bigint_compare);
        if (sgn(reg(R_V0)) > 0 || (reg(R_V0) == 0 && (reg(R_FP) & 1))) {
          if (reg(R_FP) == 0x39) goto round_nine_up;
          reg(R_FP) += 1;
        }
      }
      KIT_LABEL(0x08809c40);
      put_char(reg(R_FP));
      goto release;
    }
    if (frs(F_J1) > 0) {
      if (reg(R_FP) == 0x39) goto round_nine_up;
      put_char(reg(R_FP) + 1);
      goto release;
    }
    KIT_LABEL(0x08809c44);
    put_char(reg(R_FP));
    if (fr(F_I) == reg(R_S7)) goto final_rounding;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = 10;
    reg(R_A3) = 0;
    RTL_CALL(89, bigint_mul_add);
    reg(R_S1) = reg(R_V0);
    if (reg(R_S4) == reg(R_S3)) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S3);
      reg(R_A2) = 10;
      reg(R_A3) = 0;
      RTL_CALL(90, bigint_mul_add);
      reg(R_S3) = reg(R_S4) = reg(R_V0);
    } else {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S4);
      reg(R_A2) = 10;
      reg(R_A3) = 0;
      RTL_CALL(91, bigint_mul_add);
      reg(R_S4) = reg(R_V0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S3);
      reg(R_A2) = 10;
      reg(R_A3) = 0;
      RTL_CALL(92, bigint_mul_add);
      reg(R_S3) = reg(R_V0);
    }
  }
round_nine_up:
  KIT_LABEL(0x08809c88);
  put_char(0x39);
  goto carry;

fixed_count:  // step 12: ilim digits
  for (set_fr(F_I, 1);; set_fr(F_I, fr(F_I) + 1)) {
    KIT_LABEL(0x08809cc8);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S2);
    RTL_CALL(93, bigint_quotient_digit);
    reg(R_FP) = 0x30 + reg(R_V0);
    put_char(reg(R_FP));
    if (frs(F_I) >= sgn(reg(R_S7))) break;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = 10;
    reg(R_A3) = 0;
    RTL_CALL(94, bigint_mul_add);
    reg(R_S1) = reg(R_V0);
  }

final_rounding:  // step 13
  KIT_LABEL(0x08809ccc);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 1;
  RTL_CALL(95, bigint_shift_left);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S2);
  RTL_CALL(96, bigint_compare);
  if (sgn(reg(R_V0)) > 0 || (reg(R_V0) == 0 && (reg(R_FP) & 1))) goto carry;
  for (;;) {
    KIT_LABEL(0x08809d9c);  // trim
    if (psp_load_u8(reg(R_S5) - 1) != 0x30) break;
    reg(R_S5) -= 1;
  }
  goto release;

carry:
  for (;;) {
    KIT_LABEL(0x08809f18);
    if (psp_load_u8(reg(R_S5) - 1) != 0x39) {
      psp_store_u8(reg(R_S5) - 1, psp_load_u8(reg(R_S5) - 1) + 1);
      break;
    }
    if (reg(R_S5) - 1 == fr(F_S0)) {
      psp_store_u8(reg(R_S5) - 1, 0x31);
      reg(R_S6) += 1;
      break;
    }
    reg(R_S5) -= 1;
  }
  goto release;

no_digits:
  KIT_LABEL(0x08809f1c);
  reg(R_S6) = 0u - 1 - fr(F_NDIGITS);
  goto release;

one_digit:
  KIT_LABEL(0x08809fa0);
  put_char(0x31);
  reg(R_S6) += 1;
  goto release;

bump:
  for (;;) {
    KIT_LABEL(0x0880a010);
    if (psp_load_u8(reg(R_S5) - 1) != 0x39) {
      psp_store_u8(reg(R_S5) - 1, psp_load_u8(reg(R_S5) - 1) + 1);
      break;
    }
    if (reg(R_S5) - 1 == fr(F_S0)) {
      // All nines: the first digit becomes 0 and then 1, one decade up.
      psp_store_u8(reg(R_S5) - 1, 0x31);
      reg(R_S6) += 1;
      break;
    }
    reg(R_S5) -= 1;
  }
  goto finish;

  KIT_LABEL(0x0880a068);  // mode 2: significant digits
  set_fr(F_LEFTRIGHT, 0);
  KIT_LABEL(0x0880a0b4);  // mode 4
  if (frs(F_NDIGITS) <= 0) set_fr(F_NDIGITS, 1);
  reg(R_S7) = fr(F_NDIGITS);
  set_fr(F_ILIM1, fr(F_NDIGITS));
  set_fr(F_I, fr(F_NDIGITS));
  goto buffer;

  KIT_LABEL(0x0880a088);  // mode 3: digits after the decimal point
  set_fr(F_LEFTRIGHT, 0);
  KIT_LABEL(0x0880a0c0);  // mode 5
  reg(R_S7) = fr(F_NDIGITS) + reg(R_S6) + 1;
  set_fr(F_ILIM1, reg(R_S7) - 1);
  set_fr(F_I, sgn(reg(R_S7)) <= 0 ? 1 : reg(R_S7));
  goto buffer;

release:  // S and the margins back to the pool
  KIT_LABEL(0x0880a270);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  RTL_CALL(97, bigint_free);
  KIT_LABEL(0x0880a27c);
  if (reg(R_S3) == 0) goto finish;
  KIT_LABEL(0x0880a280);
  if (reg(R_S4) == 0 || reg(R_S4) == reg(R_S3)) goto free_mplus;
  KIT_LABEL(0x0880a288);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S4);
  RTL_CALL(98, bigint_free);
free_mplus:
  KIT_LABEL(0x0880a28c);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S3);
  RTL_CALL(99, bigint_free);

finish:
  KIT_LABEL(0x0880a314);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  RTL_CALL(100, bigint_free);
  psp_store_u8(reg(R_S5), 0);
  st(fr(F_DECPT), reg(R_S6) + 1);
  if (fr(F_RVE) != 0) st(fr(F_RVE), reg(R_S5));
  KIT_LABEL(0x0880a380);
  reg(R_V0) = fr(F_S0);

leave:
  KIT_LABEL(0x0880a3f8);
  KIT_FRAME_RETURN();
  KIT_END();
}


#undef RTL_DOP
#undef RTL_CALL

}  // namespace game::eboot
