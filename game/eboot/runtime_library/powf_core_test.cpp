// powf_core against the host's double-precision pow of the same singles, with the published
// fdlibm single constants as the game's data, and the special cases. The routine is not
// correctly rounded (its log2 is carried in single-precision head and tail pieces): the bound
// is 8 units in the last place; the worst seen on these inputs is about 5.4.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "game/eboot/runtime_library/rtl_test_fixture.h"

namespace {

constexpr u32 POWF_CORE = 0x08804e40;

class PowfCoreTest : public rtl_test::RtlTest {
 protected:
  void SetUp() override {
    RtlTest::SetUp();
    const u32 CONSTANTS[] = {
        0x00000000, 0x3f15c000,              // dp_h
        0x00000000, 0x35d1cfdc,              // dp_l
        0x3f800000, 0x3fc00000,              // bp
        0x3f800000, 0x7f800000,              // one, the |y| > 2^27 overflow value
        0x3fb8aa00, 0x36eca570,              // ivln2_h, ivln2_l
        0xbe800000, 0x3eaaaaab, 0x3f000000,  // -0.25, 1/3 (L3), 0.5
        0xbfb8aa3b, 0x4b800000,              // -ivln2, two24
        0x3e53f142, 0x3e6c3255, 0x3e8ba305, 0x3edb6db7, 0x3f19999a,  // L6, L5, L4, L2, L1
        0x40400000,                          // 3.0
        0x3f763800, 0x369dc3a0, 0x3f76384f,  // cp_h, cp_l, cp
        0xbf800000,                          // -one
        0x7149f2ca, 0x3338aa3c, 0x0da24260,  // huge, ovt, tiny
        0x3f317200, 0x3f317218, 0x35bfbe8c,  // lg2_h, lg2, lg2_l
        0x3331bb4c, 0x35ddea0e, 0x388ab355, 0x3b360b61, 0x3e2aaaab,  // P5, -P4, P3, -P2, P1
        0x40000000};                         // two
    for (u32 i = 0; i < sizeof CONSTANTS / 4; ++i) psp_store_u32(0x0890fb20 + 4 * i, CONSTANTS[i]);
    // scalbnf's constants (the final scaling of subnormal results).
    psp_store_float(0x0891016c, 0x1p25f);
    psp_store_float(0x08910170, 1e-30f);
    psp_store_float(0x08910174, 1e30f);
    psp_store_float(0x08910178, 0x1p-25f);
  }
  f32 powf(f32 x, f32 y) {
    guest_regs.f[12] = x;
    guest_regs.f[13] = y;
    call(POWF_CORE);
    return guest_regs.f[0];
  }
  static double ulps(f32 got, double want) {
    const f32 w = static_cast<f32>(want);
    if (got == w) return 0;
    const double ulp = std::fabs(std::nextafter(w, INFINITY) - w);
    return std::fabs(static_cast<double>(got) - want) / ulp;
  }
};

TEST_F(PowfCoreTest, WithinEightUlpsOfTheHost) {
  std::mt19937 rng(41);
  double worst = 0;
  for (int i = 0; i < 20000; ++i) {
    f32 x = std::ldexp(static_cast<f32>(rng() & 0xFFFFFF) / 16777216.0f + 0.5f, static_cast<int>(rng() % 16) - 8);
    f32 y = (static_cast<f32>(rng() & 0xFFFFFF) / 16777216.0f - 0.5f) * 40.0f;
    if (i % 4 == 0) {  // negative bases with whole powers
      x = -x;
      y = std::round(y);
    }
    if (i % 7 == 0) x = 1.0f + static_cast<f32>(static_cast<s32>(rng() % 200) - 100) * 0x1p-23f;  // near 1
    const double want = std::pow(static_cast<double>(x), static_cast<double>(y));
    if (!std::isfinite(static_cast<f32>(want)) || std::fabs(want) < 1e-37) continue;
    SCOPED_TRACE(testing::Message() << x << " ^ " << y);
    worst = std::max(worst, ulps(powf(x, y), want));
    ASSERT_LE(worst, 8.0);
  }
  std::printf("worst error: %.3f ulp\n", worst);
}

TEST_F(PowfCoreTest, SpecialCases) {
  struct Case {
    f32 x, y, want;
  };
  const Case CASES[] = {{NAN, 0.0f, 1.0f},       {5.0f, 0.0f, 1.0f},         {-2.0f, 3.0f, -8.0f},
                        {-2.0f, 2.0f, 4.0f},     {0.5f, INFINITY, 0.0f},     {0.5f, -INFINITY, INFINITY},
                        {0.0f, -1.0f, INFINITY}, {-0.0f, -3.0f, -INFINITY},  {2.0f, 0x1p28f, INFINITY},
                        {0.5f, 0x1p28f, 0.0f},   {2.0f, 128.0f, INFINITY},   {2.0f, -150.0f, 0.0f},
                        {2.0f, 0.5f, std::sqrt(2.0f)}, {3.0f, 1.0f, 3.0f},   {4.0f, -1.0f, 0.25f},
                        {2.0f, -130.0f, 0x1p-130f}, {10.0f, 2.0f, 100.0f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.x << " ^ " << c.y);
    EXPECT_EQ(std::bit_cast<u32>(powf(c.x, c.y)), std::bit_cast<u32>(c.want));
  }
  for (auto [x, y] : {std::pair{NAN, 1.0f}, {-8.0f, 1.0f / 3.0f}, {1.0f, INFINITY}, {-4.0f, 0.5f}}) {
    SCOPED_TRACE(testing::Message() << x << " ^ " << y);
    EXPECT_TRUE(std::isnan(powf(x, y)));
  }
}

}  // namespace
