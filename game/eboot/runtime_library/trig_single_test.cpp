// Single-precision sine and cosine against the host's double-precision sin and cos of the
// same single, within two units in the last place (the single reduction carries pi/2 in
// three pieces, so results near a zero of the function lose a little more), with the
// published fdlibm single constants as the game's data; kernel paths and reduction quadrants.
#include <algorithm>
#include <cstdio>
#include <cmath>
#include <numbers>
#include <random>

#include "game/eboot/runtime_library/rtl_test_fixture.h"

namespace {

constexpr u32 SINF = 0x088084c4;
constexpr u32 COSF = 0x0880816c;
constexpr u32 SINF_KERNEL = 0x08807850;
constexpr u32 COSF_KERNEL = 0x08806ebc;
constexpr u32 REDUCE_PIO2F = 0x088055e8;

void store_bits(u32 address, u32 bits) { psp_store_u32(address, bits); }

class TrigSingleTest : public rtl_test::RtlTest {
 protected:
  void SetUp() override {
    RtlTest::SetUp();
    // sinf kernel: S6, |S5|, S4, |S3|, S2, |S1|, H.
    const u32 SIN[] = {0x2f2ec9d3, 0x32d72f34, 0x3638ef1b, 0x39500d01, 0x3c088889, 0x3e2aaaab, 0x3f000000};
    for (u32 i = 0; i < 7; ++i) store_bits(0x08910104 + 4 * i, SIN[i]);
    // cosf kernel: ONE, C6, C5, |C4|, C3, |C2|, C1, H, QX, A.
    const u32 COS[] = {0x3f800000, 0xad47d74e, 0x310f74f6, 0x3493f27c, 0x37d00d01,
                       0x3ab60b61, 0x3d2aaaab, 0x3f000000, 0x3e900000, 0x3f380000};
    for (u32 i = 0; i < 10; ++i) store_bits(0x08910088 + 4 * i, COS[i]);
    // reduce_pio2f: pio2_1, pio2_1t, pio2_2, pio2_2t, invpio2, half, -pio2_1, pio2_3, pio2_3t, two8.
    const u32 RED[] = {0x3fc90f80, 0x37354443, 0x37354400, 0x2e85a308, 0x3f22f984,
                       0x3f000000, 0xbfc90f80, 0x2e85a300, 0x248d3132, 0x43800000};
    for (u32 i = 0; i < 10; ++i) store_bits(0x0890ff4c + 4 * i, RED[i]);
    // npio2_hw: the high 24 bits of n pi/2 as singles.
    for (u32 n = 1; n <= 32; ++n) {
      const f32 v = static_cast<f32>(n * std::numbers::pi / 2);
      store_bits(0x0890fecc + 4 * (n - 1), std::bit_cast<u32>(v) & 0xFFFFFF00u);
    }
  }
  f32 run(u32 fn, f32 x) {
    guest_regs.f[12] = x;
    call(fn);
    return guest_regs.f[0];
  }
  static double ulps(f32 got, double want) {
    const f32 w = static_cast<f32>(want);
    const double ulp = std::fabs(std::nextafter(w, INFINITY) - w);
    return std::fabs(static_cast<double>(got) - want) / ulp;
  }
};

TEST_F(TrigSingleTest, SineAndCosineWithinTwoUlpsOfTheHost) {
  std::mt19937 rng(31);
  std::vector<f32> xs = {0.5f, 1.0f, 2.0f, 3.0f, 100.0f, 199.9f, -3.14159265f, 0.785398185f, 1.57079637f,
                         0.3f, 0.78125f, 0.8f, 1e-3f, 1e-8f};
  for (int i = 0; i < 20000; ++i) {
    const f32 mag = std::ldexp(static_cast<f32>(rng() & 0xFFFFFF) / 16777216.0f, static_cast<int>(rng() % 12) - 3);
    xs.push_back(i & 1 ? -mag : mag);
  }
  double worst = 0;
  for (f32 x : xs) {
    if (std::fabs(x) > 200.0f) continue;  // larger ones reach the large-argument reduction
    SCOPED_TRACE(x);
    worst = std::max({worst, ulps(run(SINF, x), std::sin(static_cast<double>(x))),
                      ulps(run(COSF, x), std::cos(static_cast<double>(x)))});
    ASSERT_LE(worst, 2.0);
  }
  RecordProperty("worst_ulps", std::to_string(worst));
  std::printf("worst error: %.3f ulp\n", worst);
}

TEST_F(TrigSingleTest, SpecialValuesAndKernelPaths) {
  EXPECT_EQ(std::bit_cast<u32>(run(SINF, 0.0f)), 0u);
  EXPECT_EQ(std::bit_cast<u32>(run(SINF, -0.0f)), 0x80000000u);
  EXPECT_EQ(run(COSF, 0.0f), 1.0f);
  for (f32 x : {INFINITY, -INFINITY, NAN}) {
    EXPECT_TRUE(std::isnan(run(SINF, x)));
    EXPECT_TRUE(std::isnan(run(COSF, x)));
  }
  // Below 2^-27 the sine kernel returns x itself, whatever y and the flag.
  const f32 tiny = std::bit_cast<f32>(0x31FFFFFFu);
  guest_regs.f[12] = tiny;
  guest_regs.f[13] = 1.0f;
  reg(R_A0) = 1;
  call(SINF_KERNEL);
  EXPECT_EQ(guest_regs.f[0], tiny);
  guest_regs.f[12] = tiny;
  call(COSF_KERNEL);
  EXPECT_EQ(guest_regs.f[0], 1.0f);
  // With the flag 0 the tail is ignored.
  guest_regs.f[12] = 0.5f;
  guest_regs.f[13] = 0.25f;
  reg(R_A0) = 0;
  call(SINF_KERNEL);
  const f32 without = guest_regs.f[0];
  guest_regs.f[12] = 0.5f;
  guest_regs.f[13] = 0.0f;
  reg(R_A0) = 0;
  call(SINF_KERNEL);
  EXPECT_EQ(guest_regs.f[0], without);
}

TEST_F(TrigSingleTest, ReductionQuadrants) {
  struct Case {
    f32 x;
    s32 n;
  };
  const Case CASES[] = {{0.5f, 0}, {2.0f, 1}, {-2.0f, -1}, {3.0f, 2}, {200.0f, 127}, {-100.0f, -64}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.x);
    guest_regs.f[12] = c.x;
    reg(R_A0) = rtl_test::DATA;
    psp_store_float(rtl_test::DATA, 9.0f);  // both halves written, the tail too
    psp_store_float(rtl_test::DATA + 4, 9.0f);
    call(REDUCE_PIO2F);
    EXPECT_EQ(static_cast<s32>(reg(R_V0)), c.n);
    const double rest = static_cast<double>(psp_load_float(rtl_test::DATA)) + psp_load_float(rtl_test::DATA + 4);
    EXPECT_NEAR(rest, static_cast<double>(c.x) - c.n * std::numbers::pi / 2, 1e-6);
    EXPECT_LE(std::fabs(rest), std::numbers::pi / 4 + 1e-6);
  }
  // Infinity and NaN: quadrant 0, both halves NaN.
  for (const f32 x : {INFINITY, -INFINITY, NAN}) {
    guest_regs.f[12] = x;
    reg(R_A0) = rtl_test::DATA;
    psp_store_float(rtl_test::DATA, 9.0f);
    psp_store_float(rtl_test::DATA + 4, 9.0f);
    call(REDUCE_PIO2F);
    EXPECT_EQ(reg(R_V0), 0u) << x;
    EXPECT_TRUE(std::isnan(psp_load_float(rtl_test::DATA))) << x;
    EXPECT_TRUE(std::isnan(psp_load_float(rtl_test::DATA + 4))) << x;
  }
}

// Beyond the medium range the argument goes to the large-argument reduction as three 8-bit
// pieces in the frame, scaled by 2^-e0, with the trailing zero pieces dropped; a negative x
// turns both halves and the quadrant.
TEST_F(TrigSingleTest, HugeArgumentsGoToTheLargeReductionInPieces) {
  constexpr u32 REDUCE_PIO2F_LARGE = 0x0880700c;
  constexpr u32 FRAME = STACK_TOP - 32;
  struct Case {
    u32 x;
    u32 e0, count;
    f32 pieces[3];
  };
  const Case CASES[] = {
      {0x71ABCDEF, 93, 3, {171.0f, 205.0f, 239.0f}},  // 0xABCDEF * 2^77
      {0xF1ABCDEF, 93, 3, {171.0f, 205.0f, 239.0f}},
      {0x71C00000, 93, 1, {192.0f, 0.0f, 0.0f}},  // 1.5 * 2^100: two zero pieces dropped
      {0x7F7FFFFF, 120, 3, {255.0f, 255.0f, 255.0f}},  // the largest finite single
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.x);
    u32 entered = 0;
    fake_fn(REDUCE_PIO2F_LARGE, [&] {
      ++entered;
      EXPECT_EQ(reg(R_A0), FRAME);
      for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(FRAME + 4 * i), c.pieces[i]) << i;
      EXPECT_EQ(reg(R_A1), rtl_test::DATA);
      EXPECT_EQ(reg(R_A2), c.e0);
      EXPECT_EQ(reg(R_A3), c.count);
      EXPECT_EQ(reg(R_T0), 2u);
      EXPECT_EQ(reg(R_T1), RF_TWO_OVER_PI);
      psp_store_float(reg(R_A1), 0.5f);
      psp_store_float(reg(R_A1) + 4, 0.25f);
      reg(R_V0) = 7;
    });
    guest_regs.f[12] = std::bit_cast<f32>(c.x);
    reg(R_A0) = rtl_test::DATA;
    psp_store_float(rtl_test::DATA, 9.0f);
    psp_store_float(rtl_test::DATA + 4, 9.0f);
    call(REDUCE_PIO2F);
    EXPECT_EQ(entered, 1u);
    const bool negative = (c.x >> 31) != 0;
    EXPECT_EQ(reg(R_V0), negative ? 0u - 7u : 7u);
    EXPECT_EQ(psp_load_float(rtl_test::DATA), negative ? -0.5f : 0.5f);
    EXPECT_EQ(psp_load_float(rtl_test::DATA + 4), negative ? -0.25f : 0.25f);
  }
}

}  // namespace
