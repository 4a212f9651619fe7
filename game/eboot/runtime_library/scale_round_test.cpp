// Scaling, rounding and the square root against the host's IEEE results: the software double
// routines are faked with host doubles (round to nearest, as they are specified), the game's
// constants are the published fdlibm values.
#include <cfenv>
#include <cmath>
#include <random>

#include "game/eboot/runtime_library/rtl_test_fixture.h"

namespace {

// Calls guest routines by address and compares their results with the host's, mostly as raw bits
// so that signed zeros and subnormals count. SetUp must run first, because it stores the constants
// and installs the fakes for double arithmetic. The helpers load the argument registers, run the
// routine and read back the result: doubles travel in register pairs, floats in f12 and f0. NaN
// results are checked with isnan instead, since their payloads may differ.
constexpr u32 SCALBN = 0x08807e50;
constexpr u32 SCALBNF = 0x08808378;
constexpr u32 FLOOR = 0x0880795c;
constexpr u32 FLOORF = 0x08808278;
constexpr u32 RINT = 0x08807c30;
constexpr u32 MATHERR = 0x08807c28;
constexpr u32 SQRTF_CORE = 0x08805978;
constexpr u32 SUBDF3 = 0x08905a2c;
constexpr u32 ADDDF3 = 0x08905aa4;
constexpr u32 MULDF3 = 0x08905b10;
constexpr u32 GTDF2 = 0x08906330;

class ScaleRoundTest : public rtl_test::RtlTest {
 protected:
  void SetUp() override {
    RtlTest::SetUp();
    store_double(0x08910148, 0x1p54);
    store_double(0x08910150, 1e-300);
    store_double(0x08910158, 1e300);
    store_double(0x08910160, 0x1p-54);
    psp_store_float(0x0891016c, 0x1p25f);
    psp_store_float(0x08910170, 1e-30f);
    psp_store_float(0x08910174, 1e30f);
    psp_store_float(0x08910178, 0x1p-25f);
    store_double(0x08910120, 1e300);
    // At a magnitude of 2^52 neighbouring doubles are 1 apart, so adding this and taking it off
    // again rounds a smaller value to an integer. The negative twin serves negative inputs.
    store_double(0x08910138, 0x1p52);
    store_double(0x08910140, -0x1p52);
    psp_store_float(0x08910168, 1e30f);
    // The fakes run after SetUp has returned, so each keeps its own copy of the function pointer;
    // a reference to op would dangle.
    auto binary = [this](u32 address, double (*op)(double, double)) {
      fake_fn(address, [op] {
        set_double(R_V0, op(get_double(R_A0), get_double(R_A2)));
      }, {regs(R_V0, R_V1)});
    };
    binary(ADDDF3, [](double a, double b) { return a + b; });
    binary(SUBDF3, [](double a, double b) { return a - b; });
    binary(MULDF3, [](double a, double b) { return a * b; });
    fake_fn(GTDF2, [] {
      const double a = get_double(R_A0), b = get_double(R_A2);
      // A NaN answers -1, as __gtdf2 does, so a caller testing for a result above 0 sees "not
      // greater". 2.0 against 1.0 gives 1, equal values give 0.
      guest_regs.r[R_V0] = std::isnan(a) || std::isnan(b) ? 0xFFFFFFFFu : a > b ? 1u : a == b ? 0u : 0xFFFFFFFFu;
    });
  }
  // x fills a0:a1, so n goes in a2; in scalbnf x travels in f12 and n takes a0.
  double scalbn(double x, s32 n) {
    set_double(R_A0, x);
    reg(R_A2) = static_cast<u32>(n);
    call(SCALBN);
    return get_double(R_V0);
  }
  f32 scalbnf(f32 x, s32 n) {
    guest_regs.f[12] = x;
    reg(R_A0) = static_cast<u32>(n);
    call(SCALBNF);
    return guest_regs.f[0];
  }
  double unary(u32 fn, double x) {
    set_double(R_A0, x);
    call(fn);
    return get_double(R_V0);
  }
  f32 unaryf(u32 fn, f32 x) {
    guest_regs.f[12] = x;
    call(fn);
    return guest_regs.f[0];
  }
  // Comparing bits tells -0.0 from 0.0, which == would accept as equal.
  static u64 bits(double x) { return std::bit_cast<u64>(x); }
  static u32 bitsf(f32 x) { return std::bit_cast<u32>(x); }
};

TEST_F(ScaleRoundTest, ScalbnMatchesLdexp) {
  std::mt19937_64 rng(3);
  std::vector<double> xs = {1.0, -1.0, 5e-324, -2.5e-310, 1.5, 0x1.fffffffffffffp1023, 0.0, -0.0};
  // The mask clears the sign and the lowest exponent bit, so the exponent field is at most 0x7FE
  // and no infinity or NaN appears. Odd indices are negated.
  for (int i = 0; i < 200; ++i) xs.push_back(std::bit_cast<double>(rng() & 0x7FEFFFFFFFFFFFFFull) * (i & 1 ? -1 : 1));
  // From 1.0, 1023 still fits and 1024 overflows; -1074 gives the smallest subnormal and -1100
  // gives zero.
  const s32 ns[] = {0, 1, -1, 1023, 1024, -1074, -1100, 5000, -5000, 60000, -60000, 54, -54, 300, -1022};
  for (double x : xs) {
    for (s32 n : ns) {
      SCOPED_TRACE(testing::Message() << x << " " << n);
      ASSERT_EQ(bits(scalbn(x, n)), bits(std::ldexp(x, n)));
    }
  }
  EXPECT_TRUE(std::isnan(scalbn(NAN, 3)));
  EXPECT_EQ(scalbn(-INFINITY, -3), -INFINITY);
}

TEST_F(ScaleRoundTest, ScalbnfMatchesLdexpfAboveTheCut) {
  std::mt19937 rng(4);
  std::vector<f32> xs = {1.0f, -1.0f, 1.5f, 1e-45f, -3e-39f, 0x1.fffffep127f};
  for (int i = 0; i < 200; ++i) xs.push_back(std::bit_cast<f32>(static_cast<u32>(rng() & 0x7F7FFFFFu)) * (i & 1 ? -1.0f : 1.0f));
  for (f32 x : xs) {
    for (s32 n : {0, 1, -1, 127, 128, -126, -149, -150, 300, -300, 60000, -60000}) {
      SCOPED_TRACE(testing::Message() << x << " " << n);
      const f32 want = std::ldexp(x, n);
      const f32 got = scalbnf(x, n);
      // Normal inputs scaled to a result whose exponent k would be below -22 come back as a
      // signed zero instead of the host's subnormal.
      const int k = static_cast<int>((bitsf(x) >> 23) & 0xFF);
      // k is the biased exponent. For 1.5f it is 127, so n = -150 gives -23: the host rounds to
      // 2^-149 while the guest returns zero. Subnormal inputs (k = 0) must match the host
      // throughout.
      if (k != 0 && k + n < -22 && std::fabs(want) != 0) {
        ASSERT_EQ(bitsf(got), bitsf(x) & 0x80000000u);
      } else {
        ASSERT_EQ(bitsf(got), bitsf(want));
      }
    }
  }
  EXPECT_EQ(scalbnf(1.0f, -149), 0x1p-149f);
  // 2^-150 lies halfway between 0 and 2^-149, and the tie goes to the even 0, so host and guest
  // agree here.
  EXPECT_EQ(bitsf(scalbnf(1.0f, -150)), 0u);
  EXPECT_EQ(scalbnf(1.5f, -148), 1.5f * 0x1p-148f);
  EXPECT_EQ(scalbnf(1.0f, 128), INFINITY);
}

TEST_F(ScaleRoundTest, FloorAndRintMatchTheHost) {
  std::mt19937_64 rng(6);
  // The halves test ties to even: 2.5 gives 2 and 3.5 gives 4. The last value is 2^52 - 0.5, the
  // largest double with a fractional part.
  std::vector<double> xs = {-0.5, 0.5, -0.0, 0.0, -2.5, -1.5, -1048576.5, -2097153.5, 0x1p52 + 1, 524288.75,
                            1.5, 2.5, 3.5, INFINITY, -INFINITY, 1e-310, -1e-310, 4503599627370495.5};
  for (int i = 0; i < 2000; ++i) {
    // A 53-bit integer converts exactly, and dividing by up to 2^59 moves the binary point through
    // the whole fraction.
    const double mag = std::ldexp(static_cast<double>(rng() >> 11), -static_cast<int>(rng() % 60));
    xs.push_back(i & 1 ? -mag : mag);
  }
  // nearbyint and the faked additions follow the host's rounding mode, so it must be to nearest.
  std::fesetround(FE_TONEAREST);
  for (double x : xs) {
    SCOPED_TRACE(x);
    ASSERT_EQ(bits(unary(FLOOR, x)), bits(std::floor(x)));
    ASSERT_EQ(bits(unary(RINT, x)), bits(std::nearbyint(x)));
  }
  EXPECT_TRUE(std::isnan(unary(FLOOR, NAN)));
  EXPECT_TRUE(std::isnan(unary(RINT, NAN)));
}

TEST_F(ScaleRoundTest, FloorfMatchesTheHost) {
  std::mt19937 rng(8);
  std::vector<f32> xs = {-0.25f, -1.0f, 8388607.5f, -0.0f, 0.0f, INFINITY, -INFINITY, -1e-40f};
  // Clearing bits 28 and 29 leaves exponent fields 0-31 and 128-159: either tiny values or
  // magnitudes from 2 up to 2^33, where fractions run out.
  for (int i = 0; i < 3000; ++i) xs.push_back(std::bit_cast<f32>(static_cast<u32>(rng() & 0xCFFFFFFFu)));
  for (f32 x : xs) {
    SCOPED_TRACE(x);
    if (std::isnan(x)) continue;
    ASSERT_EQ(bitsf(unaryf(FLOORF, x)), bitsf(std::floor(x)));
  }
  EXPECT_TRUE(std::isnan(unaryf(FLOORF, NAN)));
}

TEST_F(ScaleRoundTest, SqrtfIsCorrectlyRounded) {
  std::mt19937 rng(10);
  std::vector<u32> patterns = {0x40800000u, 0x40000000u, 0x80000000u, 0x00000001u, 0x7F800000u, 0x007FFFFFu,
                               0x7F7FFFFFu, 0x3F800000u};
  // The mask also clears the sign, so negative inputs stay out of the bitwise comparison.
  for (int i = 0; i < 20000; ++i) patterns.push_back(rng() & 0x7F7FFFFFu);
  for (u32 p : patterns) {
    SCOPED_TRACE(p);
    const f32 x = std::bit_cast<f32>(p);
    ASSERT_EQ(bitsf(unaryf(SQRTF_CORE, x)), bitsf(std::sqrt(x)));
  }
  EXPECT_EQ(bitsf(unaryf(SQRTF_CORE, 2.0f)), 0x3FB504F3u);
  // The root of 2^-149 is sqrt(2) * 2^-75: exponent field 52 with the same fraction bits as
  // sqrt(2) above.
  EXPECT_EQ(bitsf(unaryf(SQRTF_CORE, std::bit_cast<f32>(1u))), 0x1A3504F3u);
  EXPECT_TRUE(std::isnan(unaryf(SQRTF_CORE, -1.0f)));
  call(MATHERR);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
