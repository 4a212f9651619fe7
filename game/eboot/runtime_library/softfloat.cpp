// The software floating point: unpacking and packing between IEEE 754 values and UnpackedFloat
// records, double addition, subtraction, multiplication and division, comparisons, and the
// conversions between double, float and int. Rounding is always to nearest, ties to even; no
// routine reads or writes the FPU control word. Records live in guest memory (the routines'
// own frames), so a neighbour faked by address sees exactly what the guest code would.
#include "game/kit/prelude.h"

#include <bit>

#include "game/eboot/runtime_library/unpacked_float.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u64 BIT60 = 1ull << 60;
constexpr u64 BIT61 = 1ull << 61;
constexpr u64 MASK52 = (1ull << 52) - 1;

inline u64 load_u64(u32 p) { return psp_load_u32(p) | (static_cast<u64>(psp_load_u32(p + 4)) << 32); }
inline void store_u64(u32 p, u64 v) {
  psp_store_u32(p, static_cast<u32>(v));
  psp_store_u32(p + 4, static_cast<u32>(v >> 32));
}
inline u64 reg_pair(int lo, int hi) { return reg(lo) | (static_cast<u64>(reg(hi)) << 32); }
inline void set_reg_pair(int lo, int hi, u64 v) {
  reg(lo) = static_cast<u32>(v);
  reg(hi) = static_cast<u32>(v >> 32);
}

inline u32 rec_class(u32 r) { return psp_load_u32(r + UNPACKED_FLOAT_CLASS); }
inline u32 rec_sign(u32 r) { return psp_load_u32(r + UNPACKED_FLOAT_SIGN); }
inline s32 rec_exponent(u32 r) { return static_cast<s32>(psp_load_u32(r + UNPACKED_FLOAT_EXPONENT)); }
inline u64 rec_fraction(u32 r) { return load_u64(r + UNPACKED_FLOAT_FRACTION_LO); }
inline bool is_nan_class(u32 c) { return c < FP_CLASS_ZERO; }

// Right shift that keeps every bit shifted out as a sticky bit 0: the same as shifting by one
// place n times with fraction = (fraction >> 1) | (fraction & 1). n < 64.
inline u64 shift_sticky(u64 f, u32 n) {
  if (n == 0) return f;
  return (f >> n) | ((f & ((1ull << n) - 1)) != 0 ? 1u : 0u);
}

// Round to nearest even on the guard byte; nothing below it is consulted.
inline u64 round_double(u64 f) {
  if ((f & 0xFF) == 0x80) return (f & 0x100) != 0 ? f + 0x80 : f;
  return f + 0x7F;
}
inline u32 round_single(u32 f) {
  if ((f & 0x7F) == 0x40) return (f & 0x80) != 0 ? f + 0x40 : f;
  return f + 0x3F;
}

void unpack_double(u32 src, u32 rec) {
  const u32 lo = psp_load_u32(src);
  const u32 hi = psp_load_u32(src + 4);
  psp_store_u32(rec + UNPACKED_FLOAT_SIGN, hi >> 31);
  const u32 e = (hi >> 20) & 0x7FF;
  const u64 f = (static_cast<u64>(hi & 0xFFFFF) << 32) | lo;
  if (e == 0) {
    if (f == 0) {
      psp_store_u32(rec + UNPACKED_FLOAT_CLASS, FP_CLASS_ZERO);
      return;
    }
    psp_store_u32(rec + UNPACKED_FLOAT_CLASS, FP_CLASS_NUMBER);
    s32 exponent = -1022;
    u64 fraction = f << 8;
    while (fraction < BIT60) {
      fraction <<= 1;
      --exponent;
    }
    psp_store_u32(rec + UNPACKED_FLOAT_EXPONENT, static_cast<u32>(exponent));
    store_u64(rec + UNPACKED_FLOAT_FRACTION_LO, fraction);
  } else if (e == 0x7FF) {
    if (f == 0) {
      psp_store_u32(rec + UNPACKED_FLOAT_CLASS, FP_CLASS_INFINITY);
      return;
    }
    psp_store_u32(rec + UNPACKED_FLOAT_CLASS, (f >> 51) & 1 ? FP_CLASS_SNAN : FP_CLASS_QNAN);
    store_u64(rec + UNPACKED_FLOAT_FRACTION_LO, f);
  } else {
    psp_store_u32(rec + UNPACKED_FLOAT_CLASS, FP_CLASS_NUMBER);
    psp_store_u32(rec + UNPACKED_FLOAT_EXPONENT, e - 1023);
    store_u64(rec + UNPACKED_FLOAT_FRACTION_LO, (f << 8) | BIT60);
  }
}

u64 pack_double(u32 rec) {
  const u32 cls = rec_class(rec);
  const u64 sign = rec_sign(rec) & 1;
  const s64 exponent = rec_exponent(rec);
  u64 fraction = rec_fraction(rec);
  u64 efield = 0;
  u64 ffield = 0;
  if (is_nan_class(cls)) {
    efield = 0x7FF;
    ffield = (fraction | 0x0007FFFFFFFFFFFFull) & MASK52;
  } else if (cls == FP_CLASS_INFINITY) {
    efield = 0x7FF;
  } else if (cls == FP_CLASS_ZERO || fraction == 0) {
    // a zero of the record's sign
  } else if (exponent < -1022) {
    const s64 s = -1022 - exponent;
    fraction = s <= 56 ? shift_sticky(fraction, static_cast<u32>(s)) : 0;
    fraction = round_double(fraction);
    efield = fraction >= BIT60 ? 1 : 0;
    ffield = (fraction >> 8) & MASK52;
  } else if (exponent > 1023) {
    efield = 0x7FF;
  } else {
    efield = static_cast<u64>(exponent + 1023);
    fraction = round_double(fraction);
    if (fraction >= BIT61) {
      fraction >>= 1;
      ++efield;
    }
    ffield = (fraction >> 8) & MASK52;
  }
  return (sign << 63) | (efield << 52) | ffield;
}

void unpack_single(u32 src, u32 rec) {
  const u32 w = psp_load_u32(src);
  psp_store_u32(rec + UNPACKED_FLOAT_SIGN, w >> 31);
  const u32 e = (w >> 23) & 0xFF;
  const u32 f = w & 0x7FFFFF;
  if (e == 0) {
    if (f == 0) {
      psp_store_u32(rec + UNPACKED_FLOAT_CLASS, FP_CLASS_ZERO);
      return;
    }
    psp_store_u32(rec + UNPACKED_FLOAT_CLASS, FP_CLASS_NUMBER);
    s32 exponent = -126;
    u32 fraction = f << 7;
    while (fraction < (1u << 30)) {
      fraction <<= 1;
      --exponent;
    }
    psp_store_u32(rec + UNPACKED_FLOAT_EXPONENT, static_cast<u32>(exponent));
    psp_store_u32(rec + UNPACKED_FLOAT_SINGLE_FRACTION, fraction);
  } else if (e == 0xFF) {
    if (f == 0) {
      psp_store_u32(rec + UNPACKED_FLOAT_CLASS, FP_CLASS_INFINITY);
      return;
    }
    // The NaN bit this library tests is fraction bit 20.
    psp_store_u32(rec + UNPACKED_FLOAT_CLASS, (f & 0x00100000) != 0 ? FP_CLASS_SNAN : FP_CLASS_QNAN);
    psp_store_u32(rec + UNPACKED_FLOAT_SINGLE_FRACTION, f);
  } else {
    psp_store_u32(rec + UNPACKED_FLOAT_CLASS, FP_CLASS_NUMBER);
    psp_store_u32(rec + UNPACKED_FLOAT_EXPONENT, e - 127);
    psp_store_u32(rec + UNPACKED_FLOAT_SINGLE_FRACTION, (f << 7) | (1u << 30));
  }
}

u32 pack_single(u32 rec) {
  const u32 cls = rec_class(rec);
  const u32 sign = rec_sign(rec) & 1;
  const s64 exponent = rec_exponent(rec);
  u32 fraction = psp_load_u32(rec + UNPACKED_FLOAT_SINGLE_FRACTION);
  u32 efield = 0;
  u32 ffield = 0;
  if (is_nan_class(cls)) {
    efield = 0xFF;
    ffield = (fraction | 0xFFFFF) & 0x7FFFFF;
  } else if (cls == FP_CLASS_INFINITY) {
    efield = 0xFF;
  } else if (cls == FP_CLASS_ZERO || fraction == 0) {
    // a zero of the record's sign
  } else if (exponent < -126) {
    const s64 s = -126 - exponent;
    if (s <= 25) {
      fraction = (fraction >> s) | ((fraction & ((1u << s) - 1)) != 0 ? 1u : 0u);
    } else {
      fraction = 0;
    }
    fraction = round_single(fraction);
    efield = fraction >= (1u << 30) ? 1 : 0;
    ffield = (fraction >> 7) & 0x7FFFFF;
  } else if (exponent > 127) {
    efield = 0xFF;
  } else {
    efield = static_cast<u32>(exponent + 127);
    fraction = round_single(fraction);
    if (fraction >= (1u << 31)) {
      fraction >>= 1;
      ++efield;
    }
    ffield = (fraction >> 7) & 0x7FFFFF;
  }
  return (sign << 31) | (efield << 23) | ffield;
}

void copy_record(u32 dst, u32 src) {
  for (u32 i = 0; i < UNPACKED_FLOAT_DOUBLE_SIZE; i += 4) psp_store_u32(dst + i, psp_load_u32(src + i));
}

u32 add_parts(u32 a, u32 b, u32 scratch) {
  const u32 ca = rec_class(a);
  const u32 cb = rec_class(b);
  if (is_nan_class(ca)) return a;
  if (is_nan_class(cb)) return b;
  if (ca == FP_CLASS_INFINITY) {
    if (cb == FP_CLASS_INFINITY && rec_sign(a) != rec_sign(b)) return FP_DEFAULT_NAN;
    return a;
  }
  if (cb == FP_CLASS_INFINITY) return b;
  if (cb == FP_CLASS_ZERO) {
    if (ca != FP_CLASS_ZERO) return a;
    copy_record(scratch, a);
    psp_store_u32(scratch + UNPACKED_FLOAT_SIGN, rec_sign(a) & rec_sign(b));
    return scratch;
  }
  if (ca == FP_CLASS_ZERO) return b;

  s64 ea = rec_exponent(a);
  s64 eb = rec_exponent(b);
  u64 fa = rec_fraction(a);
  u64 fb = rec_fraction(b);
  const s64 d = ea - eb;
  const u64 distance = d < 0 ? static_cast<u64>(-d) : static_cast<u64>(d);
  if (distance < 64) {
    if (d > 0) {
      fb = shift_sticky(fb, static_cast<u32>(distance));
      eb = ea;
    } else if (d < 0) {
      fa = shift_sticky(fa, static_cast<u32>(distance));
      ea = eb;
    }
  } else if (d > 0) {
    fb = 0;
    eb = ea;
  } else {
    fa = 0;
    ea = eb;
  }
  s64 exponent = ea;
  u32 sign = 0;
  u64 fraction = 0;
  if (rec_sign(a) == rec_sign(b)) {
    sign = rec_sign(a);
    fraction = fa + fb;
  } else {
    const u64 t = rec_sign(a) == 0 ? fa - fb : fb - fa;
    if (static_cast<s64>(t) >= 0) {
      fraction = t;
    } else {
      sign = 1;
      fraction = 0 - t;
    }
    while (fraction < BIT60 && fraction != 0) {
      fraction <<= 1;
      --exponent;
    }
  }
  if (fraction >= BIT61) {
    fraction = shift_sticky(fraction, 1);
    ++exponent;
  }
  psp_store_u32(scratch + UNPACKED_FLOAT_CLASS, FP_CLASS_NUMBER);
  psp_store_u32(scratch + UNPACKED_FLOAT_SIGN, sign);
  psp_store_u32(scratch + UNPACKED_FLOAT_EXPONENT, static_cast<u32>(exponent));
  store_u64(scratch + UNPACKED_FLOAT_FRACTION_LO, fraction);
  return scratch;
}

// The product's record for two unpacked operands (both may be rewritten: the sign rule).
u32 mul_parts(u32 a, u32 b, u32 result) {
  const u32 ca = rec_class(a);
  const u32 cb = rec_class(b);
  const u32 sign = rec_sign(a) != rec_sign(b) ? 1 : 0;
  if (is_nan_class(ca)) {
    psp_store_u32(a + UNPACKED_FLOAT_SIGN, sign);
    return a;
  }
  if (is_nan_class(cb)) {
    psp_store_u32(b + UNPACKED_FLOAT_SIGN, sign);
    return b;
  }
  if (ca == FP_CLASS_INFINITY) {
    if (cb == FP_CLASS_ZERO) return FP_DEFAULT_NAN;
    psp_store_u32(a + UNPACKED_FLOAT_SIGN, sign);
    return a;
  }
  if (cb == FP_CLASS_INFINITY) {
    if (ca == FP_CLASS_ZERO) return FP_DEFAULT_NAN;
    psp_store_u32(b + UNPACKED_FLOAT_SIGN, sign);
    return b;
  }
  if (ca == FP_CLASS_ZERO) {
    psp_store_u32(a + UNPACKED_FLOAT_SIGN, sign);
    return a;
  }
  if (cb == FP_CLASS_ZERO) {
    psp_store_u32(b + UNPACKED_FLOAT_SIGN, sign);
    return b;
  }
  const unsigned __int128 product =
      static_cast<unsigned __int128>(rec_fraction(a)) * rec_fraction(b);
  u64 high = static_cast<u64>(product >> 64);
  u64 low = static_cast<u64>(product);
  s64 exponent = static_cast<s64>(rec_exponent(a)) + static_cast<s64>(rec_exponent(b)) + 4;
  while (high >= BIT61) {
    ++exponent;
    if ((high & 1) != 0) low = (low >> 1) | (1ull << 63);
    high >>= 1;
  }
  while (high < BIT60 && (high | low) != 0) {
    --exponent;
    high = (high << 1) | (low >> 63);
    low <<= 1;
  }
  // A tie at the normal rounding position with more bits below it rounds up here; the packing
  // no longer sees the low half.
  if ((high & 0xFF) == 0x80 && (high & 0x100) == 0 && low != 0) high = (high + 0x80) & ~0xFFull;
  psp_store_u32(result + UNPACKED_FLOAT_CLASS, FP_CLASS_NUMBER);
  psp_store_u32(result + UNPACKED_FLOAT_SIGN, sign);
  psp_store_u32(result + UNPACKED_FLOAT_EXPONENT, static_cast<u32>(exponent));
  store_u64(result + UNPACKED_FLOAT_FRACTION_LO, high);
  return result;
}

s32 compare_parts(u32 a, u32 b) {
  const u32 ca = rec_class(a);
  const u32 cb = rec_class(b);
  const u32 sa = rec_sign(a);
  const u32 sb = rec_sign(b);
  if (is_nan_class(ca) || is_nan_class(cb)) return 1;
  if (ca == FP_CLASS_INFINITY && cb == FP_CLASS_INFINITY) return static_cast<s32>(sb - sa);
  if (ca == FP_CLASS_INFINITY) return sa == 1 ? -1 : 1;
  if (cb == FP_CLASS_INFINITY) return sb == 1 ? 1 : -1;
  if (ca == FP_CLASS_ZERO && cb == FP_CLASS_ZERO) return 0;
  if (ca == FP_CLASS_ZERO) return sb == 1 ? 1 : -1;
  if (cb == FP_CLASS_ZERO) return sa == 1 ? -1 : 1;
  if (sa != sb) return sa == 1 ? -1 : 1;
  const s32 ea = rec_exponent(a);
  const s32 eb = rec_exponent(b);
  const u64 fa = rec_fraction(a);
  const u64 fb = rec_fraction(b);
  if (ea > eb || (ea == eb && fa > fb)) return sa == 1 ? -1 : 1;
  if (ea < eb || (ea == eb && fa < fb)) return sa == 1 ? 1 : -1;
  return 0;
}

}  // namespace

// 0x089055c0 fp_unpack_double: a0 packed double, a1 double-form record.
KIT_BODY(fp_unpack_double) {
  KIT_ENTER(fp_unpack_double);
  unpack_double(reg(R_A0), reg(R_A1));
  KIT_RETURN();
}

// 0x089052dc fp_pack_double: a0 double-form record; v0/v1 the packed double.
KIT_BODY(fp_pack_double) {
  KIT_ENTER(fp_pack_double);
  set_reg_pair(R_V0, R_V1, pack_double(reg(R_A0)));
  KIT_RETURN();
}

// 0x08905190 fp_unpack_single: a0 packed float word, a1 single-form record.
KIT_BODY(fp_unpack_single) {
  KIT_ENTER(fp_unpack_single);
  unpack_single(reg(R_A0), reg(R_A1));
  KIT_RETURN();
}

// 0x08905008 fp_pack_single: a0 single-form record; f0 the packed float.
KIT_BODY(fp_pack_single) {
  KIT_ENTER(fp_pack_single);
  guest_regs.f[0] = std::bit_cast<f32>(pack_single(reg(R_A0)));
  KIT_RETURN();
}

// 0x08905268 fp_make_single: a0 class, a1 sign, a2 exponent, a3 fraction; f0 the packed float.
// The record sits at sp + 0 of a 24-byte frame.
constexpr kit::frame_layout FP_MAKE_SINGLE_FRAME{24, {{R_RA, 16}}};
KIT_BODY(fp_make_single) {
  KIT_BEGIN(fp_make_single);
  KIT_FRAME_OPEN(FP_MAKE_SINGLE_FRAME);
  psp_store_u32(reg(R_SP) + UNPACKED_FLOAT_CLASS, reg(R_A0));
  psp_store_u32(reg(R_SP) + UNPACKED_FLOAT_SIGN, reg(R_A1));
  psp_store_u32(reg(R_SP) + UNPACKED_FLOAT_EXPONENT, reg(R_A2));
  psp_store_u32(reg(R_SP) + UNPACKED_FLOAT_SINGLE_FRACTION, reg(R_A3));
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(1, fp_pack_single);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x089056ec fp_add_parts: a0, a1 the unpacked operands, a2 a scratch record; v0 the record
// that holds the sum (an operand's, the scratch record or the default NaN).
KIT_BODY(fp_add_parts) {
  KIT_ENTER(fp_add_parts);
  reg(R_V0) = add_parts(reg(R_A0), reg(R_A1), reg(R_A2));
  KIT_RETURN();
}

// __adddf3 and __subdf3 share one frame of 104 bytes: the operands packed at sp + 0 and sp + 8,
// their records A at sp + 16 and B at sp + 40, the scratch record S at sp + 64, s0 (A) at
// sp + 88, s1 (B) at sp + 92, ra at sp + 96.
namespace {
constexpr u32 ADD_FRAME = 104;
constexpr u32 ADD_A = 16;
constexpr u32 ADD_B = 40;
constexpr u32 ADD_S = 64;
}  // namespace

// 0x08905aa4 __adddf3: a0/a1 + a2/a3 into v0/v1.
constexpr kit::frame_layout ADDDF3_FRAME{ADD_FRAME, {{R_RA, 96}, {R_S1, 92}, {R_S0, 88}}};
KIT_BODY(__adddf3) {
  KIT_BEGIN(__adddf3);
  KIT_FRAME_OPEN(ADDDF3_FRAME);
  kit::save(R_A0, 0);
  kit::save(R_A1, 4);
  kit::save(R_A2, 8);
  kit::save(R_A3, 12);
  reg(R_S0) = reg(R_SP) + ADD_A;
  reg(R_S1) = reg(R_SP) + ADD_B;
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, fp_unpack_double);
  reg(R_A0) = reg(R_SP) + 8;
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, fp_unpack_double);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_SP) + ADD_S;
  KIT_CALL_NOADDR(3, fp_add_parts);
  reg(R_A0) = reg(R_V0);
  KIT_CALL_NOADDR(4, fp_pack_double);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08905a2c __subdf3: a0/a1 - a2/a3 into v0/v1: the sum with the second operand's sign bit
// inverted after unpacking (so a NaN subtrahend comes back with its sign inverted).
constexpr kit::frame_layout SUBDF3_FRAME{ADD_FRAME, {{R_RA, 96}, {R_S1, 92}, {R_S0, 88}}};
KIT_BODY(__subdf3) {
  KIT_BEGIN(__subdf3);
  KIT_FRAME_OPEN(SUBDF3_FRAME);
  kit::save(R_A0, 0);
  kit::save(R_A1, 4);
  kit::save(R_A2, 8);
  kit::save(R_A3, 12);
  reg(R_S0) = reg(R_SP) + ADD_A;
  reg(R_S1) = reg(R_SP) + ADD_B;
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, fp_unpack_double);
  reg(R_A0) = reg(R_SP) + 8;
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, fp_unpack_double);
  psp_store_u32(reg(R_S1) + UNPACKED_FLOAT_SIGN, psp_load_u32(reg(R_S1) + UNPACKED_FLOAT_SIGN) ^ 1);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_SP) + ADD_S;
  KIT_CALL_NOADDR(3, fp_add_parts);
  reg(R_A0) = reg(R_V0);
  KIT_CALL_NOADDR(4, fp_pack_double);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08905b10 __muldf3: a0/a1 * a2/a3 into v0/v1. Same frame layout as the addition, with the
// result record R at sp + 64.
constexpr kit::frame_layout MULDF3_FRAME{ADD_FRAME, {{R_RA, 96}, {R_S1, 92}, {R_S0, 88}}};
KIT_BODY(__muldf3) {
  KIT_BEGIN(__muldf3);
  KIT_FRAME_OPEN(MULDF3_FRAME);
  kit::save(R_A0, 0);
  kit::save(R_A1, 4);
  kit::save(R_A2, 8);
  kit::save(R_A3, 12);
  reg(R_S0) = reg(R_SP) + ADD_A;
  reg(R_S1) = reg(R_SP) + ADD_B;
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, fp_unpack_double);
  reg(R_A0) = reg(R_SP) + 8;
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, fp_unpack_double);
  reg(R_A0) = mul_parts(reg(R_S0), reg(R_S1), reg(R_SP) + ADD_S);
  KIT_CALL_NOADDR(3, fp_pack_double);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08905e9c __divdf3: a0/a1 / a2/a3 into v0/v1. Frame of 80 bytes: dividend at sp + 0,
// divisor at sp + 8, A at sp + 16, B at sp + 40, s0 (A) at sp + 64, s1 (B) at sp + 68, ra at
// sp + 72. At the registered entries of the division the state is in registers: t4 the
// exponent, a0/a1 the numerator, a2/a3 the denominator, t0/t1 the quotient, t2/t3 the
// quotient bit, t5 the steps left; at the final packing a0 is the record to pack.
constexpr kit::frame_layout DIVDF3_FRAME{80, {{R_RA, 72}, {R_S1, 68}, {R_S0, 64}}};
KIT_ENTRIES(__divdf3, inner(0x08905f5c), inner(0x08905f60), inner(0x08905f70), inner(0x08905fa0),
            inner(0x08905fac), inner(0x08905fb0), inner(0x08906040));
KIT_BODY(__divdf3) {
  KIT_BEGIN(__divdf3);
  KIT_FRAME_OPEN(DIVDF3_FRAME);
  kit::save(R_A0, 0);
  kit::save(R_A1, 4);
  kit::save(R_A2, 8);
  kit::save(R_A3, 12);
  reg(R_S0) = reg(R_SP) + 16;
  reg(R_S1) = reg(R_SP) + 40;
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, fp_unpack_double);
  reg(R_A0) = reg(R_SP) + 8;
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, fp_unpack_double);
  {
    const u32 a = reg(R_S0);
    const u32 b = reg(R_S1);
    const u32 ca = rec_class(a);
    const u32 cb = rec_class(b);
    reg(R_A0) = a;
    if (is_nan_class(ca)) goto pack;
    if (is_nan_class(cb)) {
      reg(R_A0) = b;
      goto pack;
    }
    psp_store_u32(a + UNPACKED_FLOAT_SIGN, rec_sign(a) ^ rec_sign(b));
    if (ca == FP_CLASS_INFINITY || ca == FP_CLASS_ZERO) {
      if (cb == ca) reg(R_A0) = FP_DEFAULT_NAN;
      goto pack;
    }
    if (cb == FP_CLASS_INFINITY) {
      store_u64(a + UNPACKED_FLOAT_FRACTION_LO, 0);
      psp_store_u32(a + UNPACKED_FLOAT_EXPONENT, 0);
      goto pack;
    }
    if (cb == FP_CLASS_ZERO) {
      psp_store_u32(a + UNPACKED_FLOAT_CLASS, FP_CLASS_INFINITY);
      goto pack;
    }
  }
  KIT_LABEL(0x08905f5c);  // loop set-up: the exponent
  reg(R_T4) = psp_load_u32(reg(R_S0) + UNPACKED_FLOAT_EXPONENT) - psp_load_u32(reg(R_S1) + UNPACKED_FLOAT_EXPONENT);
  KIT_LABEL(0x08905f60);  // numerator and denominator
  set_reg_pair(R_A0, R_A1, rec_fraction(reg(R_S0)));
  set_reg_pair(R_A2, R_A3, rec_fraction(reg(R_S1)));
  KIT_LABEL(0x08905f70);  // the numerator brought into [denominator, 2 * denominator)
  if (reg_pair(R_A0, R_A1) < reg_pair(R_A2, R_A3)) {
    set_reg_pair(R_A0, R_A1, reg_pair(R_A0, R_A1) << 1);
    reg(R_T4) -= 1;
  }
  KIT_LABEL(0x08905fa0);  // quotient 0, bit 2^60, 61 steps
  set_reg_pair(R_T0, R_T1, 0);
  set_reg_pair(R_T2, R_T3, BIT60);
  reg(R_T5) = 61;
  KIT_LABEL(0x08905fac);  // loop head
  while (reg(R_T5) != 0) {
    KIT_LABEL(0x08905fb0);  // one quotient bit
    {
      const u64 denominator = reg_pair(R_A2, R_A3);
      u64 numerator = reg_pair(R_A0, R_A1);
      u64 bit = reg_pair(R_T2, R_T3);
      if (numerator >= denominator) {
        set_reg_pair(R_T0, R_T1, reg_pair(R_T0, R_T1) | bit);
        numerator -= denominator;
      }
      bit >>= 1;
      numerator <<= 1;
      set_reg_pair(R_A0, R_A1, numerator);
      set_reg_pair(R_T2, R_T3, bit);
      reg(R_T5) -= 1;
    }
  }
  {
    // A tie at the normal rounding position with a remainder rounds up here; the packing no
    // longer sees the remainder.
    u64 quotient = reg_pair(R_T0, R_T1);
    if ((quotient & 0xFF) == 0x80 && (quotient & 0x100) == 0 && reg_pair(R_A0, R_A1) != 0) {
      quotient = (quotient + 0x80) & ~0xFFull;
    }
    psp_store_u32(reg(R_S0) + UNPACKED_FLOAT_EXPONENT, reg(R_T4));
    store_u64(reg(R_S0) + UNPACKED_FLOAT_FRACTION_LO, quotient);
    reg(R_A0) = reg(R_S0);
  }
pack:
  KIT_LABEL(0x08906040);  // the final packing of the record in a0
  KIT_CALL_NOADDR(3, fp_pack_double);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x089060fc fp_compare_parts: a0, a1 double-form records; v0 -1, 0 or 1 (1 for a NaN). Its
// registered return paths return v0 as it stands, the first after setting the NaN answer.
KIT_ENTRIES(fp_compare_parts, inner(0x08906150), inner(0x08906158), inner(0x08906174),
            inner(0x089061e0), inner(0x089061f0), inner(0x08906200));
KIT_BODY(fp_compare_parts) {
  KIT_BEGIN(fp_compare_parts);
  reg(R_V0) = static_cast<u32>(compare_parts(reg(R_A0), reg(R_A1)));
  KIT_RETURN();
  KIT_LABEL(0x08906150);
  reg(R_V0) = 1;
  // The other return paths return v0 as the tests left it: one point.
  KIT_LABEL(0x08906158, 0x08906174, 0x089061e0, 0x089061f0, 0x08906200);
  KIT_RETURN();
  KIT_END();
}

// The comparison wrappers: frame of 80 bytes, operands packed at sp + 0 and sp + 8, records A
// at sp + 16 (s0) and B at sp + 40 (s1), s0, s1 and ra saved at sp + 64, 68 and 72. They leave
// v0 = the NaN answer when an operand is a NaN, else fp_compare_parts(A, B).
constexpr kit::frame_layout COMPARE_FRAME{80, {{R_RA, 72}, {R_S1, 68}, {R_S0, 64}}};
#define RTL_COMPARE_WRAPPER(F, NAN_ANSWER, NAN_LABEL)          \
  KIT_BODY(F) {                                                \
    KIT_BEGIN(F);                                              \
    KIT_FRAME_OPEN(COMPARE_FRAME);                             \
    kit::save(R_A0, 0);                                        \
    kit::save(R_A1, 4);                                        \
    kit::save(R_A2, 8);                                        \
    kit::save(R_A3, 12);                                       \
    reg(R_S0) = reg(R_SP) + 16;                                \
    reg(R_S1) = reg(R_SP) + 40;                                \
    reg(R_A0) = reg(R_SP);                                     \
    reg(R_A1) = reg(R_S0);                                     \
    KIT_CALL_NOADDR(1, fp_unpack_double);                      \
    reg(R_A0) = reg(R_SP) + 8;                                 \
    reg(R_A1) = reg(R_S1);                                     \
    KIT_CALL_NOADDR(2, fp_unpack_double);                      \
    if (is_nan_class(rec_class(reg(R_S0))) || is_nan_class(rec_class(reg(R_S1)))) goto nan; \
    reg(R_A0) = reg(R_S0);                                     \
    reg(R_A1) = reg(R_S1);                                     \
    KIT_CALL_NOADDR(3, fp_compare_parts);                      \
    goto done;                                                 \
  nan:                                                         \
    NAN_LABEL                                                  \
    reg(R_V0) = (NAN_ANSWER);                                  \
  done:                                                        \
    KIT_FRAME_RETURN();                                        \
    KIT_END();                                                 \
  }

// 0x08906220 __eqdf2
RTL_COMPARE_WRAPPER(__eqdf2, 1u, )
// 0x089062a8 __nedf2
RTL_COMPARE_WRAPPER(__nedf2, 1u, )
// 0x08906330 __gtdf2; 0x08906380 its NaN return (on the open frame)
KIT_ENTRIES(__gtdf2, inner(0x08906380));
RTL_COMPARE_WRAPPER(__gtdf2, 0xFFFFFFFFu, KIT_LABEL(0x08906380);)
// 0x089063d0 __gedf2; 0x08906420 its NaN return (on the open frame)
KIT_ENTRIES(__gedf2, inner(0x08906420));
RTL_COMPARE_WRAPPER(__gedf2, 0xFFFFFFFFu, KIT_LABEL(0x08906420);)
// 0x08906470 __ltdf2
RTL_COMPARE_WRAPPER(__ltdf2, 1u, )

#undef RTL_COMPARE_WRAPPER

// 0x089064f8 __floatsidf: a0 a signed int; v0/v1 the double, exact. Frame of 48 bytes, the
// record at sp + 0, ra at sp + 32. At the registered entries the state is the frame record.
constexpr kit::frame_layout FLOATSIDF_FRAME{48, {{R_RA, 32}}};
KIT_ENTRIES(__floatsidf, inner(0x0890651c), resume(0x08906528), inner(0x08906554), inner(0x08906570));
KIT_BODY(__floatsidf) {
  KIT_BEGIN(__floatsidf);
  KIT_FRAME_OPEN(FLOATSIDF_FRAME);
  psp_store_u32(reg(R_SP) + UNPACKED_FLOAT_CLASS, FP_CLASS_NUMBER);
  psp_store_u32(reg(R_SP) + UNPACKED_FLOAT_SIGN, reg(R_A0) >> 31);
  if (reg(R_A0) == 0) {
    psp_store_u32(reg(R_SP) + UNPACKED_FLOAT_CLASS, FP_CLASS_ZERO);
    goto pack;
  }
  psp_store_u32(reg(R_SP) + UNPACKED_FLOAT_EXPONENT, 60);
  if (reg(R_A0) == 0x80000000u) {
    reg(R_V0) = psp_load_u32(FP_INT_MIN_DOUBLE);
    reg(R_V1) = psp_load_u32(FP_INT_MIN_DOUBLE + 4);
    goto done;
  }
  store_u64(reg(R_SP) + UNPACKED_FLOAT_FRACTION_LO,
            (reg(R_A0) >> 31) != 0 ? static_cast<u64>(0u - reg(R_A0)) : static_cast<u64>(reg(R_A0)));
  goto normalise;
pack:
  KIT_LABEL(0x0890651c);  // packing the frame record
  reg(R_A0) = reg(R_SP);
  KIT_CALL(0x08906520, fp_pack_double);
done:
  KIT_FRAME_RETURN();
normalise:
  KIT_LABEL(0x08906554);  // normalisation test
  while (rec_fraction(reg(R_SP)) < BIT60) {
    KIT_LABEL(0x08906570);  // one step
    store_u64(reg(R_SP) + UNPACKED_FLOAT_FRACTION_LO, rec_fraction(reg(R_SP)) << 1);
    psp_store_u32(reg(R_SP) + UNPACKED_FLOAT_EXPONENT, psp_load_u32(reg(R_SP) + UNPACKED_FLOAT_EXPONENT) - 1);
  }
  goto pack;
  KIT_END();
}

// 0x089065e0 __fixdfsi: a0/a1 a double; v0 the value truncated toward zero, saturated. Frame of
// 48 bytes: the operand at sp + 0, its record at sp + 8, ra at sp + 32.
constexpr kit::frame_layout FIXDFSI_FRAME{48, {{R_RA, 32}}};
KIT_ENTRIES(__fixdfsi, inner(0x08906620), inner(0x0890662c));
KIT_BODY(__fixdfsi) {
  KIT_BEGIN(__fixdfsi);
  KIT_FRAME_OPEN(FIXDFSI_FRAME);
  kit::save(R_A0, 0);
  kit::save(R_A1, 4);
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = reg(R_SP) + 8;
  KIT_CALL_NOADDR(1, fp_unpack_double);
  {
    const u32 r = reg(R_SP) + 8;
    const u32 cls = rec_class(r);
    const s32 exponent = rec_exponent(r);
    reg(R_V0) = 0;
    if (cls == FP_CLASS_ZERO || is_nan_class(cls)) goto done;
    if (cls == FP_CLASS_INFINITY || exponent >= 31) goto saturate;
    if (exponent < 0) goto done;
    const u32 magnitude = static_cast<u32>(rec_fraction(r) >> (60 - exponent));
    reg(R_V0) = rec_sign(r) != 0 ? 0u - magnitude : magnitude;
    goto done;
  }
saturate:
  KIT_LABEL(0x08906620);  // saturation by the record's sign
  reg(R_V0) = rec_sign(reg(R_SP) + 8) != 0 ? 0x80000000u : 0x7FFFFFFFu;
done:
  KIT_LABEL(0x0890662c);  // return
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x089066b0 fp_make_double: a0 class, a1 sign, a2 exponent, t0/t1 fraction; v0/v1 the packed
// double. The record at sp + 0 of a 48-byte frame (its unused word not written), ra at sp + 32.
constexpr kit::frame_layout FP_MAKE_DOUBLE_FRAME{48, {{R_RA, 32}}};
KIT_BODY(fp_make_double) {
  KIT_BEGIN(fp_make_double);
  KIT_FRAME_OPEN(FP_MAKE_DOUBLE_FRAME);
  kit::save(R_A0, UNPACKED_FLOAT_CLASS);
  kit::save(R_A1, UNPACKED_FLOAT_SIGN);
  kit::save(R_A2, UNPACKED_FLOAT_EXPONENT);
  kit::save(R_T0, UNPACKED_FLOAT_FRACTION_LO);
  kit::save(R_T1, UNPACKED_FLOAT_FRACTION_HI);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(1, fp_pack_double);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x089066e0 __truncdfsf2: a0/a1 a double; f0 the float, rounded to nearest even. Frame of 48
// bytes: the operand at sp + 0, its record at sp + 8, ra at sp + 32.
constexpr kit::frame_layout TRUNCDFSF2_FRAME{48, {{R_RA, 32}}};
KIT_BODY(__truncdfsf2) {
  KIT_BEGIN(__truncdfsf2);
  KIT_FRAME_OPEN(TRUNCDFSF2_FRAME);
  kit::save(R_A0, 0);
  kit::save(R_A1, 4);
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = reg(R_SP) + 8;
  KIT_CALL_NOADDR(1, fp_unpack_double);
  {
    const u32 r = reg(R_SP) + 8;
    const u64 fraction = rec_fraction(r);
    // Bits 30-61 of the fraction; everything below folds into bit 0 for the single rounding.
    reg(R_A3) = static_cast<u32>(fraction >> 30) | ((fraction & ((1ull << 30) - 1)) != 0 ? 1u : 0u);
    reg(R_A0) = rec_class(r);
    reg(R_A1) = rec_sign(r);
    reg(R_A2) = static_cast<u32>(rec_exponent(r));
  }
  KIT_CALL_NOADDR(2, fp_make_single);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08905294 __extendsfdf2: f12 a float; v0/v1 the double, exact. Frame of 40 bytes: the float
// word at sp + 0, its single-form record at sp + 8, ra at sp + 32.
constexpr kit::frame_layout EXTENDSFDF2_FRAME{40, {{R_RA, 32}}};
KIT_BODY(__extendsfdf2) {
  KIT_BEGIN(__extendsfdf2);
  KIT_FRAME_OPEN(EXTENDSFDF2_FRAME);
  psp_store_u32(reg(R_SP), std::bit_cast<u32>(guest_regs.f[12]));
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = reg(R_SP) + 8;
  KIT_CALL_NOADDR(1, fp_unpack_single);
  {
    const u32 r = reg(R_SP) + 8;
    const u32 fraction = psp_load_u32(r + UNPACKED_FLOAT_SINGLE_FRACTION);
    reg(R_A0) = rec_class(r);
    reg(R_A1) = rec_sign(r);
    reg(R_A2) = psp_load_u32(r + UNPACKED_FLOAT_EXPONENT);
    reg(R_T0) = fraction << 30;
    reg(R_T1) = fraction >> 2;
  }
  KIT_CALL_NOADDR(2, fp_make_double);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
