// The overlay's VFPU square root and two-argument arc tangent.
#include <gtest/gtest.h>

#include <bit>

#include <cmath>
#include <limits>
#include <numbers>

#include "game/kit/guest_test.h"
#include "kit_gen/game_sub.h"

namespace {

namespace gs = game::game_sub;

// Calls the overlay's square root and arc tangent as guest code would, with operands in f12 and
// f13 and the result in f0. The answers are compared with known angles, with the C++ library over
// a grid and with the other copies of the same routines. Further tests pin down the stack words
// and the VFPU register that the routines leave behind.
constexpr f32 PI = std::numbers::pi_v<f32>;
constexpr f32 INF = std::numeric_limits<f32>::infinity();
constexpr f32 NAN_F = std::numeric_limits<f32>::quiet_NaN();

class VfpuTrigTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    // The routines are called by guest address, so their module is registered before any test body
    // runs.
    register_module(game::game_sub::kit_register_module);
  }
  // Takes y first, in f12, as the library function does. Inside the fixture this name hides the
  // library's, which is why the grid test writes std::atan2.
  f32 atan2(f32 y, f32 x) {
    guest_regs.f[12] = y;
    guest_regs.f[13] = x;
    call(gs::atan2f_vfpu::address);
    return guest_regs.f[0];
  }
  f32 sqrt(f32 x) {
    guest_regs.f[12] = x;
    call(gs::sqrtf_vfpu::address);
    return guest_regs.f[0];
  }
};

TEST_F(VfpuTrigTest, Atan2GivesTheAngleOfThePoint) {
  struct Case {
    f32 y, x, angle;
  };
  // Signed zeros differ from the C library in places: (-0, -1) gives π, not -π, and (0, -0) gives
  // 0, not π. With x at minus infinity the sign of y does count, so (-0, -INF) gives -π.
  const Case cases[] = {
      {0.0f, 1.0f, 0.0f},         {0.0f, -1.0f, PI},         {-0.0f, -1.0f, PI},
      {1.0f, 0.0f, PI / 2},       {-1.0f, 0.0f, -PI / 2},    {1.0f, -0.0f, PI / 2},
      {1.0f, 1.0f, PI / 4},       {1.0f, -1.0f, 3 * PI / 4}, {-1.0f, -1.0f, -3 * PI / 4},
      {-1.0f, 1.0f, -PI / 4},     {0.0f, 0.0f, 0.0f},        {-0.0f, -0.0f, 0.0f},
      {0.0f, -0.0f, 0.0f},        {3.0f, 4.0f, 0.6435011f},  {4.0f, -3.0f, 2.2142975f},
      {-0.5f, 2.0f, -0.2449787f}, {-7.0f, -0.1f, -1.5850810f},
      {1e30f, 1e-30f, PI / 2},    {-1e30f, -1e-30f, -PI / 2},  // the quotient overflows
      {1e-30f, -1e30f, PI},       {2.0f, 1e-40f, PI / 2},
      {INF, 1.0f, PI / 2},        {-INF, -5.0f, -PI / 2},
      {2.0f, INF, 0.0f},          {-2.0f, INF, 0.0f},
      {2.0f, -INF, PI},           {-2.0f, -INF, -PI},        {-0.0f, -INF, -PI},
      {0.0f, -INF, PI},
      {INF, INF, PI / 4},         {INF, -INF, 3 * PI / 4},
      {-INF, INF, -PI / 4},       {-INF, -INF, -3 * PI / 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "atan2(" << c.y << ", " << c.x << ")");
    EXPECT_NEAR(atan2(c.y, c.x), c.angle, 2e-6f);
  }
}

// Covers 625 points in all quadrants and on both axes. A zero index gives +0 here, so the
// signed-zero cases where the routine and the library part do not arise.
TEST_F(VfpuTrigTest, Atan2MatchesTheLibraryOverAGrid) {
  for (int i = -12; i <= 12; ++i) {
    for (int j = -12; j <= 12; ++j) {
      const f32 y = static_cast<f32>(i) * 0.37f, x = static_cast<f32>(j) * 0.53f;
      const f32 got = atan2(y, x);
      if (y == 0.0f && x == 0.0f) {
        EXPECT_EQ(got, 0.0f);
      } else {
        EXPECT_NEAR(got, std::atan2(y, x), 2e-6f) << y << ", " << x;
      }
    }
  }
}

// A NaN must win even beside an infinity, which has fixed angles of its own with ordinary
// operands.
TEST_F(VfpuTrigTest, Atan2OfNaNIsNaN) {
  EXPECT_TRUE(std::isnan(atan2(NAN_F, 1.0f)));
  EXPECT_TRUE(std::isnan(atan2(1.0f, NAN_F)));
  EXPECT_TRUE(std::isnan(atan2(NAN_F, INF)));
  EXPECT_TRUE(std::isnan(atan2(INF, NAN_F)));
}

TEST_F(VfpuTrigTest, ResultsPassThroughTheFrameOnly) {
  // The 16-byte frame below sp carries the operands; nothing above sp is touched.
  psp_store_u32(STACK_TOP, 0x5EED5EED);
  EXPECT_NEAR(atan2(1.0f, 1.0f), PI / 4, 2e-6f);
  // The frame starts 16 bytes below sp, with y at +0 and x at +4.
  EXPECT_EQ(psp_load_float(STACK_TOP - 16), 1.0f);
  EXPECT_EQ(psp_load_float(STACK_TOP - 12), 1.0f);
  EXPECT_EQ(psp_load_u32(STACK_TOP), 0x5EED5EEDu);
  EXPECT_EQ(sqrt(9.0f), 3.0f);
  // The square root uses one word for operand and result, so the 9 stored there has become 3.
  EXPECT_EQ(psp_load_float(STACK_TOP - 16), 3.0f);
  // Both leave their result in S000, as the guest code does; callers keep nothing there.
  EXPECT_EQ(psp_vfpu_read_reg(0), std::bit_cast<u32>(3.0f));
  EXPECT_NEAR(atan2(1.0f, 1.0f), PI / 4, 2e-6f);
  EXPECT_NEAR(std::bit_cast<f32>(psp_vfpu_read_reg(0)), PI / 4, 2e-6f);
}

// Exact squares must come out exact; the small operand's tolerance is scaled to its root of 0.001.
TEST_F(VfpuTrigTest, SqrtOfTheOperand) {
  EXPECT_EQ(sqrt(16.0f), 4.0f);
  EXPECT_EQ(sqrt(0.0f), 0.0f);
  EXPECT_NEAR(sqrt(2.0f), std::numbers::sqrt2_v<f32>, 1e-6f);
  EXPECT_NEAR(sqrt(1e-6f), 1e-3f, 1e-9f);
}

TEST_F(VfpuTrigTest, TheCopiesAnswerAlike) {
  const u32 atan2s[] = {gs::float_atan2_b::address, gs::float_atan2::address};
  const u32 sqrts[] = {gs::float_sqrt_b::address, gs::float_sqrt::address};
  const f32 values[] = {-3.0f, -1.0f, -0.25f, 0.0f, 0.5f, 2.0f, 100.0f, INF};
  for (const f32 y : values) {
    for (const f32 x : values) {
      const f32 want = atan2(y, x);
      for (const u32 a : atan2s) {
        guest_regs.f[12] = y;
        guest_regs.f[13] = x;
        call(a);
        // Comparing bits also tells +0 from -0, which a float comparison would let pass.
        EXPECT_EQ(std::bit_cast<u32>(guest_regs.f[0]), std::bit_cast<u32>(want)) << y << " " << x;
      }
    }
    // Negative values serve the arc tangent alone; they have no real square root to compare.
    if (y < 0.0f) continue;
    const f32 root = sqrt(y);
    for (const u32 a : sqrts) {
      guest_regs.f[12] = y;
      call(a);
      EXPECT_EQ(guest_regs.f[0], root) << y;
    }
  }
}

}  // namespace
