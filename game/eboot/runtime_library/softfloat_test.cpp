// The software floating point against the host's IEEE 754 arithmetic, bit for bit, on a large
// random table and on the special cases (signed zeros, infinities, NaNs, subnormals, ties);
// products and quotients in the subnormal range may be one unit off, as the routines round
// twice there.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>

#include "game/eboot/runtime_library/unpacked_float.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

// Guest addresses of the routines under test. The fixture's helpers load the argument registers
// and pass one of these to call, so a wrong address would run other code with the same registers.
constexpr u32 FP_PACK_SINGLE = 0x08905008;
constexpr u32 FP_UNPACK_SINGLE = 0x08905190;
constexpr u32 FP_MAKE_SINGLE = 0x08905268;
constexpr u32 EXTENDSFDF2 = 0x08905294;
constexpr u32 FP_PACK_DOUBLE = 0x089052dc;
constexpr u32 FP_UNPACK_DOUBLE = 0x089055c0;
constexpr u32 FP_ADD_PARTS = 0x089056ec;
constexpr u32 SUBDF3 = 0x08905a2c;
constexpr u32 ADDDF3 = 0x08905aa4;
constexpr u32 MULDF3 = 0x08905b10;
constexpr u32 DIVDF3 = 0x08905e9c;
constexpr u32 EQDF2 = 0x08906220;
constexpr u32 NEDF2 = 0x089062a8;
constexpr u32 GTDF2 = 0x08906330;
constexpr u32 GEDF2 = 0x089063d0;
constexpr u32 LTDF2 = 0x08906470;
constexpr u32 FLOATSIDF = 0x089064f8;
constexpr u32 FIXDFSI = 0x089065e0;
constexpr u32 FP_MAKE_DOUBLE = 0x089066b0;
constexpr u32 TRUNCDFSF2 = 0x089066e0;

// Guest memory used by the tests: DATA holds a packed value to unpack, RECORD and RECORD2 hold
// unpacked operands, and SCRATCH is the third argument of FP_ADD_PARTS. They lie 0x100 bytes apart
// so that records cannot overlap.
constexpr u32 DATA = 0x08A00000;
constexpr u32 RECORD = 0x08A00100;
constexpr u32 RECORD2 = 0x08A00200;
constexpr u32 SCRATCH = 0x08A00300;

// The default NaN as this test's executable holds it: a quiet NaN record with fraction bit 51,
// so it packs to 0x7FFFFFFFFFFFFFFF.
constexpr u64 DEFAULT_NAN_BITS = 0x7FFFFFFFFFFFFFFFull;

u64 bits(double d) { return std::bit_cast<u64>(d); }
double from_bits(u64 b) { return std::bit_cast<double>(b); }
// Works on the raw bits, so no host floating point operation can alter the pattern first. The
// fraction test is what separates a NaN from infinity: 0x7FF0000000000000 gives false,
// 0x7FF0000000000001 gives true.
bool is_nan_bits(u64 b) { return ((b >> 52) & 0x7FF) == 0x7FF && (b & ((1ull << 52) - 1)) != 0; }

class SoftFloatTest : public GuestTest {
 protected:
  // Besides registering the module, this fills in the two pieces of data that the routines read
  // from guest memory. The base SetUp runs first, and the stores repeat for every test, so a test
  // may overwrite them.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(FP_DEFAULT_NAN + UNPACKED_FLOAT_CLASS, FP_CLASS_QNAN);
    psp_store_u32(FP_DEFAULT_NAN + UNPACKED_FLOAT_SIGN, 0);
    psp_store_u32(FP_DEFAULT_NAN + UNPACKED_FLOAT_FRACTION_LO, 0);
    // Bit 19 of the high word is bit 51 of the whole fraction (32 + 19), the bit that
    // DEFAULT_NAN_BITS depends on.
    psp_store_u32(FP_DEFAULT_NAN + UNPACKED_FLOAT_FRACTION_HI, 0x00080000);
    // Low word first, the two stores form 0xC1E0000000000000, which is -2^31. FLOATSIDF is
    // expected to return this constant for 0x80000000, the one input whose magnitude does not fit
    // in a signed 32-bit integer.
    psp_store_u32(FP_INT_MIN_DOUBLE, 0);
    psp_store_u32(FP_INT_MIN_DOUBLE + 4, 0xC1E00000);
  }
  // Each double travels in a register pair, low word in the lower register: a in A0 and A1, b in
  // A2 and A3. The result comes back the same way in V0 and V1. For 1.0, A0 is 0 and A1 is
  // 0x3FF00000.
  u64 binary(u32 routine, u64 a, u64 b) {
    reg(R_A0) = static_cast<u32>(a);
    reg(R_A1) = static_cast<u32>(a >> 32);
    reg(R_A2) = static_cast<u32>(b);
    reg(R_A3) = static_cast<u32>(b >> 32);
    call(routine);
    return reg(R_V0) | (static_cast<u64>(reg(R_V1)) << 32);
  }
  // Takes its operands as binary does, but the answer is one signed word in V0, so it is cast to
  // s32 to let -1 compare as negative.
  s32 compare(u32 routine, u64 a, u64 b) {
    reg(R_A0) = static_cast<u32>(a);
    reg(R_A1) = static_cast<u32>(a >> 32);
    reg(R_A2) = static_cast<u32>(b);
    reg(R_A3) = static_cast<u32>(b >> 32);
    call(routine);
    return static_cast<s32>(reg(R_V0));
  }
  // Returns the V0 and V1 pair whatever the routine. When the routine yields a 32-bit integer,
  // only the low half means anything and the caller has to mask off the rest.
  u64 unary_double(u32 routine, u64 a) {
    reg(R_A0) = static_cast<u32>(a);
    reg(R_A1) = static_cast<u32>(a >> 32);
    call(routine);
    return reg(R_V0) | (static_cast<u64>(reg(R_V1)) << 32);
  }
  // The single precision result arrives in floating point register 0, not in V0, so the value
  // returned by unary_double is ignored and only its argument setup and call are used.
  u32 truncate(u64 a) {
    unary_double(TRUNCDFSF2, a);
    return std::bit_cast<u32>(guest_regs.f[0]);
  }
  u64 extend(u32 f) {
    guest_regs.f[12] = std::bit_cast<f32>(f);
    call(EXTENDSFDF2);
    return reg(R_V0) | (static_cast<u64>(reg(R_V1)) << 32);
  }
  u64 from_int(u32 n) {
    reg(R_A0) = n;
    call(FLOATSIDF);
    return reg(R_V0) | (static_cast<u64>(reg(R_V1)) << 32);
  }
  // The unpacking routine takes a pointer to the packed double, so the value goes through DATA,
  // low word at the lower address. Each call overwrites DATA, but the record stays valid as it is
  // a separate area.
  void unpack(u64 d, u32 record) {
    psp_store_u32(DATA, static_cast<u32>(d));
    psp_store_u32(DATA + 4, static_cast<u32>(d >> 32));
    reg(R_A0) = DATA;
    reg(R_A1) = record;
    call(FP_UNPACK_DOUBLE);
  }
  u64 pack(u32 record) {
    reg(R_A0) = record;
    call(FP_PACK_DOUBLE);
    return reg(R_V0) | (static_cast<u64>(reg(R_V1)) << 32);
  }
  // Writes every field directly, with no check, so a test can plant marker values or exponents and
  // guard bits that unpacking a double would never give.
  static void set_record(u32 r, u32 cls, u32 sign, s32 exponent, u64 fraction) {
    psp_store_u32(r + UNPACKED_FLOAT_CLASS, cls);
    psp_store_u32(r + UNPACKED_FLOAT_SIGN, sign);
    psp_store_u32(r + UNPACKED_FLOAT_EXPONENT, static_cast<u32>(exponent));
    psp_store_u32(r + UNPACKED_FLOAT_FRACTION_LO, static_cast<u32>(fraction));
    psp_store_u32(r + UNPACKED_FLOAT_FRACTION_HI, static_cast<u32>(fraction >> 32));
  }
  static u64 record_fraction(u32 r) {
    return psp_load_u32(r + UNPACKED_FLOAT_FRACTION_LO) | (static_cast<u64>(psp_load_u32(r + UNPACKED_FLOAT_FRACTION_HI)) << 32);
  }
};

// Doubles drawn over the whole exponent range, with runs of nearby exponents (cancellation,
// alignment shifts near 64), subnormals and exact small integers.
class DoubleSource {
 public:
  explicit DoubleSource(u64 seed) : rng_(seed) {}
  u64 next() {
    const u64 r = rng_();
    switch (static_cast<int>(rng_() % 6)) {  // test code: a host switch is fine here
      case 0: return r;  // any pattern
      // The mask keeps sign and fraction and clears the exponent field. The new field lies between
      // 991 and 1054, so magnitudes run from 2^-32 to just under 2^32 and two such operands
      // usually overlap or nearly do.
      case 1: return (r & 0x800FFFFFFFFFFFFFull) | (static_cast<u64>(1023 + rng_() % 64 - 32) << 52);
      case 2: return r & 0x800FFFFFFFFFFFFFull;  // subnormal or zero
      // Exponent fields 1 to 80 are the smallest normal numbers, so differences can fall into the
      // subnormal range and products underflow.
      case 3: return (r & 0x800FFFFFFFFFFFFFull) | (static_cast<u64>(1 + rng_() % 80) << 52);
      case 4: return bits(static_cast<double>(static_cast<s32>(r)));
      // Magnitudes from 1 to just under 256 with the low 20 fraction bits zero, which leaves at
      // most 33 significant bits.
      default: return (r & 0x800FFFFFFFF00000ull) | (static_cast<u64>(1023 + rng_() % 8) << 52);
    }
  }
  u64 near(u64 x) {  // an operand close to x in magnitude
    const s64 delta = static_cast<s64>(rng_() % 200) - 100;
    // Adds -100 to 99 to the magnitude as an integer, either in last-place units or, one time in
    // three, in steps of 2^50. Four such steps are 2^52, one exponent. Half the time the sign is
    // flipped too. The sum can leave the range of numbers: magnitude 0 with delta -1 becomes all
    // ones, a NaN pattern, which the arithmetic test skips.
    return (x & (1ull << 63)) ^ (rng_() & 1 ? 1ull << 63 : 0) ^ ((x & ~(1ull << 63)) + static_cast<u64>(delta) * (rng_() % 3 == 0 ? 1ull << 50 : 1ull));
  }

 private:
  std::mt19937_64 rng_;
};

// min() is the smallest normal double, 2^-1022, so zero of either sign counts as well. That
// matters because a tiny result may round to zero on one side and to the smallest subnormal on the
// other.
bool subnormal_or_zero(double r) { return std::fabs(r) < std::numeric_limits<double>::min(); }

TEST_F(SoftFloatTest, ArithmeticMatchesHostOnRandomTable) {
  DoubleSource source(0x5EED1234);
  u32 checked = 0;
  for (int i = 0; i < 24000; ++i) {
    const u64 a = source.next();
    // Every third pair is close in magnitude, which makes sums and differences cancel and
    // exercises renormalisation after the leading bits vanish.
    const u64 b = i % 3 == 0 ? source.near(a) : source.next();
    if (is_nan_bits(a) || is_nan_bits(b)) continue;
    const double x = from_bits(a);
    const double y = from_bits(b);
    SCOPED_TRACE(testing::Message() << std::hex << "a=0x" << a << " b=0x" << b);
    const double sum = x + y;
    const double difference = x - y;
    const double product = x * y;
    const double quotient = x / y;
    // NaN operands are already out, so a NaN here comes from an invalid operation such as infinity
    // minus infinity. The host's NaN pattern need not equal DEFAULT_NAN_BITS, so those results are
    // left to the edge case tables.
    if (!std::isnan(sum)) {
      EXPECT_EQ(binary(ADDDF3, a, b), bits(sum));
    }
    if (!std::isnan(difference)) {
      EXPECT_EQ(binary(SUBDF3, a, b), bits(difference));
    }
    if (!std::isnan(product)) {
      const u64 got = binary(MULDF3, a, b);
      if (subnormal_or_zero(product)) {
        // The subtraction is unsigned and may wrap. With got 5 and 6 expected it gives all ones,
        // which reads as -1 once signed, so the distance is 1.
        EXPECT_LE(std::llabs(static_cast<long long>(got - bits(product))), 1);
      } else {
        EXPECT_EQ(got, bits(product));
      }
    }
    if (!std::isnan(quotient)) {
      const u64 got = binary(DIVDF3, a, b);
      if (subnormal_or_zero(quotient)) {
        EXPECT_LE(std::llabs(static_cast<long long>(got - bits(quotient))), 1);
      } else {
        EXPECT_EQ(got, bits(quotient));
      }
    }
    // Neither less nor greater means equal, as no NaN gets this far. So +0 and -0 give 0 even
    // though their bits differ.
    const s32 order = x < y ? -1 : x > y ? 1 : 0;
    EXPECT_EQ(compare(EQDF2, a, b), order);
    EXPECT_EQ(compare(LTDF2, a, b), order);
    EXPECT_EQ(compare(GEDF2, a, b), order);
    const float narrowed = static_cast<float>(x);
    EXPECT_EQ(truncate(a), std::bit_cast<u32>(narrowed));
    ++checked;
    // Stops at the first bad pair, so that one fault does not print thousands of failures. The
    // count below then also falls short, which is a consequence and not a second fault.
    if (HasFailure()) break;
  }
  // Guards against a filter or source that skips too many pairs and lets the test pass while
  // checking little.
  EXPECT_GT(checked, 20000u);
}

TEST_F(SoftFloatTest, ConversionsMatchHostOnRandomTable) {
  std::mt19937_64 rng(77);
  DoubleSource source(0xC0FFEE);
  for (int i = 0; i < 6000; ++i) {
    // Shifting by 0 to 31 spreads the values over all bit lengths. Unshifted, half of them would
    // have the top bit set and small integers would hardly occur.
    const u32 n = static_cast<u32>(rng()) >> (rng() % 32);
    // Negates in unsigned arithmetic, where wrapping is defined: 5 becomes 0xFFFFFFFB, which is
    // -5, and 0x80000000 stays as it is.
    const u32 signed_n = rng() & 1 ? 0u - n : n;
    SCOPED_TRACE(testing::Message() << std::hex << "n=0x" << signed_n);
    EXPECT_EQ(from_int(signed_n), bits(static_cast<double>(static_cast<s32>(signed_n))));

    const u32 f = static_cast<u32>(rng());
    if (!std::isnan(std::bit_cast<float>(f))) {
      EXPECT_EQ(extend(f), bits(static_cast<double>(std::bit_cast<float>(f))));
    }

    const u64 d = source.next();
    if (!is_nan_bits(d)) {
      const double x = from_bits(d);
      const double t = std::trunc(x);
      // The limits are tested before the cast because converting an out of range double to s32 is
      // undefined on the host. Infinities take these branches too. A value of -2147483648.5
      // truncates to -2147483648.0 and gives 0x80000000.
      const u32 expected = t >= 2147483647.0 ? 0x7FFFFFFFu
                           : t <= -2147483648.0 ? 0x80000000u
                                                : static_cast<u32>(static_cast<s32>(t));
      // The integer is in V0 alone. V1 holds whatever the routine left there, so the mask drops
      // it.
      EXPECT_EQ(unary_double(FIXDFSI, d) & 0xFFFFFFFFu, expected);
    }
    if (HasFailure()) break;
  }
}

TEST_F(SoftFloatTest, AdditionEdgeCases) {
  struct Case {
    u32 routine;
    u64 a, b, expected;
  };
  // Ties depend on the spacing of doubles near the result. At 2^53 the spacing is 2, so adding 1
  // is exactly half a step: 2^53 stays, its last bit being even, while 2^53 + 2 goes up to 2^53 +
  // 4. Just below 1 the spacing is 2^-53, so 1 - 2^-54 is also a tie and returns to 1.
  const Case CASES[] = {
      {ADDDF3, 0x3FF0000000000000, 0x3CA0000000000000, 0x3FF0000000000000},  // 1 + 2^-53: tie to even
      {ADDDF3, 0x3FF0000000000000, 0x3CA0000000000001, 0x3FF0000000000001},  // sticky decides
      {SUBDF3, 0x3FF0000000000000, 0x3C90000000000000, 0x3FF0000000000000},  // 1 - 2^-54
      {ADDDF3, 0x4340000000000000, 0x3FF0000000000000, 0x4340000000000000},  // 2^53 + 1
      {ADDDF3, 0x4340000000000001, 0x3FF0000000000000, 0x4340000000000002},  // tie up to even
      {ADDDF3, 0x4340000000000000, 0x4000000000000000, 0x4340000000000001},
      {ADDDF3, 0x3FF0000000000000, 0x39B0000000000000, 0x3FF0000000000000},  // 1 + 2^-100
      {ADDDF3, 0x7FEFFFFFFFFFFFFF, 0x7FEFFFFFFFFFFFFF, 0x7FF0000000000000},
      {SUBDF3, 0x0010000000000001, 0x0010000000000000, 0x0000000000000001},
      {ADDDF3, 0x3FF0000000000000, 0xBFF0000000000000, 0x0000000000000000},  // exact cancellation
      {ADDDF3, 0x8000000000000000, 0x8000000000000000, 0x8000000000000000},
      {ADDDF3, 0x0000000000000000, 0x8000000000000000, 0x0000000000000000},
      {SUBDF3, 0x8000000000000000, 0x0000000000000000, 0x8000000000000000},
      {SUBDF3, 0x0000000000000000, 0x0000000000000000, 0x0000000000000000},
      {ADDDF3, 0x7FF0000000000000, 0xFFF0000000000000, DEFAULT_NAN_BITS},
      {SUBDF3, 0x7FF0000000000000, 0x7FF0000000000000, DEFAULT_NAN_BITS},
      {ADDDF3, 0x7FF0000000000000, 0x7FF0000000000000, 0x7FF0000000000000},
      {ADDDF3, 0x7FF0000000000001, 0x3FF0000000000000, 0x7FF7FFFFFFFFFFFF},  // NaN passes, bits 0-50 set
      {SUBDF3, 0x3FF0000000000000, 0x7FF0000000000001, 0xFFF7FFFFFFFFFFFF},  // sign of the subtrahend inverted
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << "a=0x" << c.a << " b=0x" << c.b);
    EXPECT_EQ(binary(c.routine, c.a, c.b), c.expected);
  }
}

TEST_F(SoftFloatTest, AddPartsReturnsOperandRecordsAndWritesScratchOnlyWhenUsed) {
  unpack(0x3FF0000000000000, RECORD);   // 1.0
  unpack(0x0000000000000000, RECORD2);  // +0
  // Marker values that no real result would have, so that a write to the scratch record shows.
  set_record(SCRATCH, 0x11, 0x22, 0x33, 0x4444);
  reg(R_A0) = RECORD;
  reg(R_A1) = RECORD2;
  reg(R_A2) = SCRATCH;
  call(FP_ADD_PARTS);
  EXPECT_EQ(reg(R_V0), RECORD);  // b zero: a itself
  EXPECT_EQ(psp_load_u32(SCRATCH), 0x11u);
  // Opposite infinities have no sum. The returned pointer must then be the shared default NaN
  // record, not either operand or the scratch record.
  unpack(0x7FF0000000000000, RECORD);
  unpack(0xFFF0000000000000, RECORD2);
  reg(R_A0) = RECORD;
  reg(R_A1) = RECORD2;
  reg(R_A2) = SCRATCH;
  call(FP_ADD_PARTS);
  EXPECT_EQ(reg(R_V0), FP_DEFAULT_NAN);
}

TEST_F(SoftFloatTest, MultiplicationEdgeCases) {
  struct Case {
    u64 a, b, expected;
  };
  // In the third row the part below the last place is about 0.5017 of a unit. Its first eight bits
  // are 0x80, just like a tie, and the kept fraction ends in the even digit E. Only the lower
  // product bits show that it is above half, so losing them would give 0x...BEE instead of
  // 0x...BEF.
  const Case CASES[] = {
      {0x3FF8000000000000, 0x4000000000000000, 0x4008000000000000},  // 1.5 * 2
      {0x3FF0000000000001, 0x3FF0000000000001, 0x3FF0000000000002},
      {0x3FF000AC44400000, 0x3FF0000000000BEE, 0x3FF000AC44400BEF},  // tie with low half: up
      {0x7FEFFFFFFFFFFFFF, 0x4000000000000000, 0x7FF0000000000000},
      {0x0010000000000000, 0x3FE0000000000000, 0x0008000000000000},
      {0x21267E8314D6784E, 0x9EB703DBE65940F4, 0x80040B6929C04F36},  // double rounding: one below
      {0x7FF0000000000000, 0x0000000000000000, DEFAULT_NAN_BITS},
      {0x0000000000000000, 0x7FF0000000000000, DEFAULT_NAN_BITS},
      {0x0000000000000000, 0xFFF0000000000000, DEFAULT_NAN_BITS},
      {0xFFF0000000000000, 0x4000000000000000, 0xFFF0000000000000},
      {0x8000000000000000, 0x4014000000000000, 0x8000000000000000},  // -0 * 5
      {0x7FF0000000000001, 0xBFF0000000000000, 0xFFF7FFFFFFFFFFFF},  // NaN takes the sign rule
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << "a=0x" << c.a << " b=0x" << c.b);
    // No tolerance here, unlike the random table: the double rounding rows pin the exact value the
    // routine gives, even where the host would differ.
    EXPECT_EQ(binary(MULDF3, c.a, c.b), c.expected);
  }
}

TEST_F(SoftFloatTest, DivisionEdgeCases) {
  struct Case {
    u64 a, b, expected;
  };
  // Zero and infinity results take the combined sign of both operands, so 7 / -0 is negative
  // infinity. A NaN does not: 0x7FF0000000000001 with -1 keeps its positive sign here, but turns
  // negative in the multiplication table.
  const Case CASES[] = {
      {0x3FF0000000000000, 0x4008000000000000, 0x3FD5555555555555},  // 1 / 3
      {0x4000000000000000, 0x4008000000000000, 0x3FE5555555555555},  // 2 / 3
      {0x3FF0000000000000, 0x4024000000000000, 0x3FB999999999999A},  // 1 / 10
      {0xBFF8000000000000, 0x3FE0000000000000, 0xC008000000000000},  // -1.5 / 0.5
      {0x401C000000000000, 0x0000000000000000, 0x7FF0000000000000},  // 7 / 0
      {0xC01C000000000000, 0x0000000000000000, 0xFFF0000000000000},
      {0x401C000000000000, 0x8000000000000000, 0xFFF0000000000000},
      {0x0000000000000000, 0xC014000000000000, 0x8000000000000000},
      {0x4014000000000000, 0x7FF0000000000000, 0x0000000000000000},
      {0xC014000000000000, 0x7FF0000000000000, 0x8000000000000000},
      {0x7FF0000000000000, 0x8000000000000000, 0xFFF0000000000000},
      {0x0000000000000000, 0x8000000000000000, DEFAULT_NAN_BITS},
      {0xFFF0000000000000, 0x7FF0000000000000, DEFAULT_NAN_BITS},
      {0x7FF0000000000001, 0xBFF0000000000000, 0x7FF7FFFFFFFFFFFF},  // NaN keeps its sign
      {0xBFF0000000000000, 0xFFF0000000000001, 0xFFF7FFFFFFFFFFFF},
      {0x7FEFFFFFFFFFFFFF, 0x0000000000000001, 0x7FF0000000000000},
      {0x0000000000000001, 0x7FEFFFFFFFFFFFFF, 0x0000000000000000},
      {0x0010000000000000, 0x4000000000000000, 0x0008000000000000},
      {0x0010000000000000, 0x4010000000000000, 0x0004000000000000},
      {0x82CA6CCBE324746B, 0x42B5EC23E6E10173, 0x8009A4A185F5F082},  // double rounding: one below
      {0x0232EA343F437B60, 0x422243EF9216B985, 0x000848D2C87A2012},  // double rounding: one above
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << "a=0x" << c.a << " b=0x" << c.b);
    EXPECT_EQ(binary(DIVDF3, c.a, c.b), c.expected);
  }
}

TEST_F(SoftFloatTest, ComparisonsAndTheirNanAnswers) {
  struct Case {
    u64 a, b;
    s32 expected;
  };
  const Case CASES[] = {
      {0x3FF0000000000000, 0x3FF0000000000000, 0},  {0x3FF0000000000000, 0x4000000000000000, -1},
      {0x4000000000000000, 0x3FF0000000000000, 1},  {0x0000000000000000, 0x8000000000000000, 0},
      {0xBFF0000000000000, 0xC000000000000000, 1},  {0xC000000000000000, 0xBFF0000000000000, -1},
      {0x7FF0000000000000, 0x7FF0000000000000, 0},  {0x7FF0000000000000, 0xFFF0000000000000, 1},
      {0xFFF0000000000000, 0x7FF0000000000000, -1}, {0x0000000000000001, 0x0000000000000000, 1},
      {0x8000000000000001, 0x0000000000000000, -1}, {0x0000000000000000, 0x0000000000000001, -1},
      {0x3FF0000000000000, 0x7FF0000000000000, -1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << "a=0x" << c.a << " b=0x" << c.b);
    // With no NaN involved, all five routines give the same three-way answer, so one expected
    // value serves them all.
    for (u32 routine : {EQDF2, NEDF2, GTDF2, GEDF2, LTDF2}) EXPECT_EQ(compare(routine, c.a, c.b), c.expected);
  }
  // A NaN is unordered, and each answer is picked so that the caller's test against zero comes out
  // false. Equal and less-than get 1, so == 0 and < 0 fail. Greater-than and greater-or-equal get
  // -1, so > 0 and >= 0 fail. Not-equal gets 1, which makes != 0 true.
  for (u64 nan : {0x7FF8000000000000ull, 0xFFF0000000000001ull}) {
    for (bool first : {true, false}) {
      const u64 a = first ? nan : 0x3FF0000000000000;
      const u64 b = first ? 0x3FF0000000000000 : nan;
      EXPECT_EQ(compare(EQDF2, a, b), 1);
      EXPECT_EQ(compare(NEDF2, a, b), 1);
      EXPECT_EQ(compare(LTDF2, a, b), 1);
      EXPECT_EQ(compare(GTDF2, a, b), -1);
      EXPECT_EQ(compare(GEDF2, a, b), -1);
    }
  }
}

TEST_F(SoftFloatTest, IntConversions) {
  const std::pair<u32, u64> FROM_INT[] = {
      {0, 0x0000000000000000},          {1, 0x3FF0000000000000},          {0xFFFFFFFF, 0xBFF0000000000000},
      {5, 0x4014000000000000},          {0xFFFFFFF9, 0xC01C000000000000}, {0x7FFFFFFF, 0x41DFFFFFFFC00000},
      {0x80000001, 0xC1DFFFFFFFC00000}, {0x80000000, 0xC1E0000000000000},  // the executable's constant
  };
  // The frame record's class slot preset to the other answer, so the class the body stores is
  // what packs (a number's class left to the caller's leftover would read as zero).
  constexpr u32 FRAME_CLASS = STACK_TOP - 48 + UNPACKED_FLOAT_CLASS;
  for (const auto& [n, expected] : FROM_INT) {
    psp_store_u32(FRAME_CLASS, n == 0 ? FP_CLASS_NUMBER : FP_CLASS_ZERO);
    EXPECT_EQ(from_int(n), expected) << std::hex << n;
  }
  // Has to follow the loop, whose 0x80000000 row needs the true constant.
  psp_store_u32(FP_INT_MIN_DOUBLE + 4, 0x12345678);  // -2^31 comes from the data, not computed
  EXPECT_EQ(from_int(0x80000000) >> 32, 0x12345678u);

  // Conversion truncates toward zero, so -2.9 gives -2, or 0xFFFFFFFE. Out of range values and
  // infinities stop at the nearest limit, and NaN gives 0.
  const std::pair<double, u32> TO_INT[] = {
      {2.9, 2},           {-2.9, 0xFFFFFFFE},           {-0.5, 0},          {0.99, 0},
      {2147483647.9, 0x7FFFFFFF}, {2147483648.0, 0x7FFFFFFF}, {1e300, 0x7FFFFFFF},
      {-2147483648.0, 0x80000000}, {-2147483649.0, 0x80000000},
      {INFINITY, 0x7FFFFFFF},     {-INFINITY, 0x80000000},     {NAN, 0},
      {std::numeric_limits<double>::denorm_min(), 0},
  };
  for (const auto& [x, expected] : TO_INT) EXPECT_EQ(unary_double(FIXDFSI, bits(x)) & 0xFFFFFFFF, expected) << x;
}

TEST_F(SoftFloatTest, FloatConversions) {
  // Narrowing drops 29 fraction bits, so 0x10000000 is exactly half a unit. 0x3FF0000010000000 is
  // a tie and stays at the even 0x3F800000, one more bit tips it up, and 0x30000000 is a tie above
  // an odd value and goes up to 0x3F800002. In the NaN rows, fraction bits 51 and 50 arrive as
  // bits 21 and 20 and bits 0 to 19 come out set.
  const std::pair<u64, u32> NARROW[] = {
      {0x3FF0000000000000, 0x3F800000}, {0xC004000000000000, 0xC0200000},
      {0x3FF0000010000000, 0x3F800000}, {0x3FF0000010000001, 0x3F800001},
      {0x3FF0000030000000, 0x3F800002}, {bits(1e39), 0x7F800000},
      {0x47EFFFFFF0000000, 0x7F800000}, {bits(std::ldexp(1.0, -149)), 0x00000001},
      {bits(std::ldexp(1.0, -150)), 0x00000000}, {bits(-std::ldexp(1.0, -150)), 0x80000000},
      {bits(std::ldexp(1.5, -149)), 0x00000002}, {bits(std::ldexp(2.5, -149)), 0x00000002},
      {0x7FF8000000000000, 0x7FAFFFFF}, {0x7FF0000000000001, 0x7F8FFFFF},
      {0xFFF4000000000000, 0xFF9FFFFF},
  };
  for (const auto& [d, expected] : NARROW) EXPECT_EQ(truncate(d), expected) << std::hex << d;

  // Every single fits a double exactly, so no row rounds; the subnormal 0x00000001 becomes the
  // normal number 2^-149.
  const std::pair<u32, u64> WIDEN[] = {
      {0x3F800000, 0x3FF0000000000000}, {0x00000001, 0x36A0000000000000},
      {0x7F7FFFFF, 0x47EFFFFFE0000000}, {0x80000000, 0x8000000000000000},
      {0xFF800000, 0xFFF0000000000000}, {0x7FC00000, 0x7FF7FFFFFFFFFFFF},
      {0x7FA00000, 0x7FFFFFFFFFFFFFFF}, {0xFFC00001, 0xFFF7FFFFFFFFFFFF},
  };
  for (const auto& [f, expected] : WIDEN) EXPECT_EQ(extend(f), expected) << std::hex << f;
}

TEST_F(SoftFloatTest, UnpackAndPackDouble) {
  // Every non-NaN value comes back bit for bit.
  DoubleSource source(99);
  for (int i = 0; i < 3000; ++i) {
    const u64 d = source.next();
    if (is_nan_bits(d)) continue;
    unpack(d, RECORD);
    // ASSERT ends the test at the first mismatch, since the checks below mean little if the round
    // trip is broken.
    ASSERT_EQ(pack(RECORD), d) << std::hex << d;
  }
  unpack(0x0000000000000001, RECORD);
  // Unpacking normalises subnormals: the single bit of 2^-1074 moves up to bit 60 and the exponent
  // takes up the shift. The largest subnormal has its top bit one place below a normal's, hence
  // -1023.
  EXPECT_EQ(psp_load_u32(RECORD + UNPACKED_FLOAT_CLASS), FP_CLASS_NUMBER);
  EXPECT_EQ(static_cast<s32>(psp_load_u32(RECORD + UNPACKED_FLOAT_EXPONENT)), -1074);
  EXPECT_EQ(record_fraction(RECORD), 1ull << 60);
  unpack(0x000FFFFFFFFFFFFF, RECORD);
  EXPECT_EQ(static_cast<s32>(psp_load_u32(RECORD + UNPACKED_FLOAT_EXPONENT)), -1023);

  set_record(RECORD, 0x77, 0x77, 0x1234, 0x5678);  // zero and infinity leave exponent and fraction
  unpack(0x8000000000000000, RECORD);
  EXPECT_EQ(psp_load_u32(RECORD + UNPACKED_FLOAT_CLASS), FP_CLASS_ZERO);
  EXPECT_EQ(psp_load_u32(RECORD + UNPACKED_FLOAT_SIGN), 1u);
  EXPECT_EQ(psp_load_u32(RECORD + UNPACKED_FLOAT_EXPONENT), 0x1234u);
  EXPECT_EQ(record_fraction(RECORD), 0x5678u);

  struct NanCase {
    u64 in;
    u32 cls;
    u64 packed;
  };
  // A set fraction bit 51 gives FP_CLASS_SNAN here and a clear one FP_CLASS_QNAN, the reverse of
  // what x86 hosts use. Code that relies on the host's notion of a quiet NaN would get these
  // backwards.
  const NanCase NANS[] = {
      {0x7FF8000000000000, FP_CLASS_SNAN, 0x7FFFFFFFFFFFFFFF},
      {0x7FF0000000000001, FP_CLASS_QNAN, 0x7FF7FFFFFFFFFFFF},
      {0xFFF8000000000001, FP_CLASS_SNAN, 0xFFFFFFFFFFFFFFFF},
  };
  for (const NanCase& c : NANS) {
    unpack(c.in, RECORD);
    EXPECT_EQ(psp_load_u32(RECORD + UNPACKED_FLOAT_CLASS), c.cls);
    EXPECT_EQ(pack(RECORD), c.packed);
  }

  struct PackCase {
    u32 sign;
    s32 exponent;
    u64 fraction, packed;
  };
  // A normalised fraction has its leading one at bit 60, and a double keeps 52 bits after it, so
  // the low 8 bits are guard bits and 0x80 is half a unit. 0x180 is one unit and a half: the tie
  // goes to the even 2. At exponent -1075 the value is half the smallest subnormal, so it rounds
  // to 0 unless a lower bit is set.
  const PackCase PACKS[] = {
      {1, 1024, 1ull << 60, 0xFFF0000000000000},               // overflow keeps the sign
      {0, 1023, (1ull << 61) - 1, 0x7FF0000000000000},         // rounds up into infinity
      {0, -1023, 1ull << 60, 0x0008000000000000},
      {0, -1075, 1ull << 60, 0x0000000000000000},              // exact tie to even 0
      {0, -1075, (1ull << 60) + 1, 0x0000000000000001},
      {1, -1076, (1ull << 61) - 1, 0x8000000000000000},
      {0, 0, (1ull << 60) | 0x80, 0x3FF0000000000000},         // tie, bit 8 clear
      {0, 0, (1ull << 60) | 0x180, 0x3FF0000000000002},        // tie, bit 8 set
      {0, 0, (1ull << 60) | 0x81, 0x3FF0000000000001},
      {0, 0, (1ull << 60) | 0x7F, 0x3FF0000000000000},
  };
  for (const PackCase& c : PACKS) {
    set_record(RECORD, FP_CLASS_NUMBER, c.sign, c.exponent, c.fraction);
    EXPECT_EQ(pack(RECORD), c.packed) << c.exponent << " " << std::hex << c.fraction;
  }
}

TEST_F(SoftFloatTest, UnpackAndPackSingle) {
  // Leaves the unpacked record in RECORD, and the checks after the loop read it there, so each
  // must come before the next round trip.
  auto round_trip = [&](u32 f) {
    psp_store_u32(DATA, f);
    reg(R_A0) = DATA;
    reg(R_A1) = RECORD;
    call(FP_UNPACK_SINGLE);
    reg(R_A0) = RECORD;
    call(FP_PACK_SINGLE);
    return std::bit_cast<u32>(guest_regs.f[0]);
  };
  std::mt19937 rng(5);
  for (int i = 0; i < 3000; ++i) {
    // The shift by 9 clears the sign and all eight exponent bits, leaving only the 23 fraction
    // bits.
    const u32 f = rng() >> (rng() % 2 ? 0 : 9);  // half of them subnormal
    if (std::isnan(std::bit_cast<float>(f))) continue;
    ASSERT_EQ(round_trip(f), f) << std::hex << f;
  }
  EXPECT_EQ(round_trip(0x7FC00000), 0x7FCFFFFFu);
  EXPECT_EQ(psp_load_u32(RECORD + UNPACKED_FLOAT_CLASS), FP_CLASS_QNAN);  // bit 20 clear
  EXPECT_EQ(round_trip(0x7F900000), 0x7F9FFFFFu);
  EXPECT_EQ(psp_load_u32(RECORD + UNPACKED_FLOAT_CLASS), FP_CLASS_SNAN);
  round_trip(0x00000001);
  EXPECT_EQ(static_cast<s32>(psp_load_u32(RECORD + UNPACKED_FLOAT_EXPONENT)), -149);

  // Single records have their leading one at bit 30. Exponent -127 is one below the normal range
  // and gives the subnormal 0x00400000, 128 overflows to infinity, and 2^-151 is a quarter of the
  // smallest subnormal and becomes zero.
  const std::pair<s32, u32> MAKE[] = {{-127, 0x00400000}, {128, 0x7F800000}, {-151, 0x00000000}};
  for (const auto& [exponent, expected] : MAKE) {
    reg(R_A0) = FP_CLASS_NUMBER;
    reg(R_A1) = 0;
    reg(R_A2) = static_cast<u32>(exponent);
    reg(R_A3) = 1u << 30;
    call(FP_MAKE_SINGLE);
    EXPECT_EQ(std::bit_cast<u32>(guest_regs.f[0]), expected) << exponent;
  }
  reg(R_A0) = FP_CLASS_NUMBER;
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  // The 64-bit fraction goes in T0 (low) and T1 (high), and A3 is not set. Bit 28 of the high word
  // is bit 60 of the fraction, so with sign 1 and exponent 0 the record is -1.0.
  reg(R_T0) = 0;
  reg(R_T1) = 1u << 28;
  call(FP_MAKE_DOUBLE);
  EXPECT_EQ(reg(R_V1), 0xBFF00000u);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
