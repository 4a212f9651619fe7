// The VFPU maths leaves: special values and the split point of the arc sine and cosine, the
// floor's saturation, the power's domain, quaternion matrices, and what memory they touch.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// Checks the guest's maths routines by placing arguments in the emulated registers and memory,
// calling each routine by address and reading the result back. Scalar routines go through one
// helper that also watches the stack around their frame, while the vector and quaternion tests set
// up their own memory. Results that must match the VFPU steps exactly are compared bit by bit;
// those set against rounded mathematical values get a small tolerance.
constexpr f32 PI_2 = std::bit_cast<f32>(0x3FC90FDBu);
constexpr f32 PI = std::bit_cast<f32>(0x40490FDBu);  // 2 x PI_2, exactly
// The float at which the arc sine and cosine change from the direct step to the one through the
// square root.
constexpr f32 SQRT_HALF = std::bit_cast<f32>(0x3F3504F3u);
const f32 NaN = std::bit_cast<f32>(0x7FC00000u);
const f32 INF = std::bit_cast<f32>(0x7F800000u);

// Registers the module's functions after the base set-up, so that call() can reach the routines by
// address.
class VfpuMathsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
  }
  // Runs a scalar routine; the words around its 16-byte frame must stay as they were.
  f32 scalar(u32 address, f32 x, f32 y = 0.0f) {
    const u32 sp = reg(R_SP);
    // A marker in the caller's word just above the frame; a routine that wrote past its 16 bytes
    // would destroy it.
    psp_store_u32(sp, 0xB2B2B2B2);
    guest_regs.f[12] = x;
    guest_regs.f[13] = y;
    // An unlikely start value, so a routine that never sets f0 cannot pass on an old result.
    guest_regs.f[0] = 12345.0f;
    call(address);
    EXPECT_EQ(psp_load_u32(sp - 20), GuestTest::stack_pattern(sp - 20));  // the dead stack call() left
    EXPECT_EQ(psp_load_u32(sp), 0xB2B2B2B2u);
    // The frame's first word lies at sp - 16 and still holds the result after the return, because
    // the routine stores it there before loading f0.
    EXPECT_EQ(psp_load_u32(sp - 16), std::bit_cast<u32>(guest_regs.f[0]));  // through the frame
    return guest_regs.f[0];
  }
  // Gives the VFPU's own arc sine in quarter turns, so callers multiply by PI_2 for radians.
  // Register 0x10 is in matrix 4, outside matrices 0-2 that the routines use.
  static f32 vfpu_asin_quarter(f32 x) {
    psp_vfpu_write_reg(0x10, std::bit_cast<u32>(x));
    psp_vfpu_vunary(17, 0x10, 0x10, 1);
    return std::bit_cast<f32>(psp_vfpu_read_reg(0x10));
  }
};

// Compares bits, so +0 and -0 differ, but accepts a NaN of any sign or payload.
void expect_same(f32 actual, f32 expected) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << actual;
  } else {
    EXPECT_EQ(std::bit_cast<u32>(actual), std::bit_cast<u32>(expected)) << actual << " vs " << expected;
  }
}

// Beyond ±1 the clamp does the work: for x = 2, 1 - 4 = -3 becomes 0, the far path gives one
// quarter turn, and the arc sine is π/2. For the arc cosine of -7 that quarter turn takes the sign
// of x, so (1 + 1) · π/2 = π. NaN fails the split comparison and travels through the far path.
TEST_F(VfpuMathsTest, ArcSineAndCosineSpecialValues) {
  struct Case {
    u32 routine;
    f32 x, expected;
  } const CASES[] = {
      {eb::asinf_vfpu::address, 1.0f, PI_2},   {eb::asinf_vfpu::address, 2.0f, PI_2},
      {eb::asinf_vfpu::address, -2.0f, -PI_2}, {eb::asinf_vfpu::address, -1.0f, -PI_2},
      {eb::asinf_vfpu::address, 0.0f, 0.0f},   {eb::asinf_vfpu::address, NaN, NaN},
      {eb::acosf_vfpu::address, -1.0f, PI},    {eb::acosf_vfpu::address, 1.5f, 0.0f},
      {eb::acosf_vfpu::address, 1.0f, 0.0f},   {eb::acosf_vfpu::address, 0.0f, PI_2},
      {eb::acosf_vfpu::address, -7.0f, PI},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.routine << " " << c.x);
    expect_same(scalar(c.routine, c.x), c.expected);
  }
  // 0.5 lies below the split and -0.9 above it in magnitude, so both paths are checked for each
  // routine.
  EXPECT_NEAR(scalar(eb::asinf_vfpu::address, 0.5f), 0.5235988f, 2e-6f);
  EXPECT_NEAR(scalar(eb::asinf_vfpu::address, -0.9f), -1.1197695f, 2e-6f);
  EXPECT_NEAR(scalar(eb::acosf_vfpu::address, 0.5f), 1.0471976f, 2e-6f);
  EXPECT_NEAR(scalar(eb::acosf_vfpu::address, -0.9f), 2.6905658f, 2e-6f);
}

// √½ itself takes the path through √(1 − x²): its result is that path's, not A(x) · π/2.
TEST_F(VfpuMathsTest, SplitPointTakesTheSecondPath) {
  const f32 direct = vfpu_asin_quarter(SQRT_HALF);
  // The square root here is the host's and not the VFPU's, hence the tolerance in the two checks
  // that use this value.
  const f32 far = 1.0f - vfpu_asin_quarter(std::sqrt(1.0f - SQRT_HALF * SQRT_HALF));
  const f32 asin = scalar(eb::asinf_vfpu::address, SQRT_HALF);
  const f32 acos = scalar(eb::acosf_vfpu::address, SQRT_HALF);
  EXPECT_NEAR(asin, far * PI_2, 1e-6f);
  EXPECT_NEAR(acos, (1.0f - far) * PI_2, 1e-6f);
  // Just below the split the direct arc sine is used.
  const f32 below = std::bit_cast<f32>(0x3F3504F2u);
  expect_same(scalar(eb::asinf_vfpu::address, below), vfpu_asin_quarter(below) * PI_2);
  expect_same(scalar(eb::acosf_vfpu::address, -below), (1.0f - vfpu_asin_quarter(-below)) * PI_2);
  // The two paths can only be told apart if they give different values at this point.
  if (direct != far) {
    EXPECT_NE(std::bit_cast<u32>(asin), std::bit_cast<u32>(direct * PI_2));
  }
}

TEST_F(VfpuMathsTest, ArcTangent) {
  expect_same(scalar(eb::atanf_vfpu::address, NaN), NaN);
  expect_same(scalar(eb::atanf_vfpu::address, 0.0f), 0.0f);
  // For an infinity, x² times the reciprocal of x² + 1 is infinity times zero, a NaN, which the
  // routine catches to return π/2 with the sign of x.
  expect_same(scalar(eb::atanf_vfpu::address, INF), PI_2);
  expect_same(scalar(eb::atanf_vfpu::address, -INF), -PI_2);
  struct Case {
    f32 x, expected;
  } const CASES[] = {{0.5f, 0.4636476f}, {-0.999f, -0.7848981f}, {1.0f, 0.7853982f},
                     {-10.0f, -1.4711277f}, {3.0e9f, 1.5707964f}};
  // 1.0 already takes the second branch: u = 1/2, the arc sine of √½ is half a quarter turn, and
  // the result is π/4. For 3.0e9 the square is still finite and u rounds to about 1, giving π/2
  // without the special case.
  for (const Case& c : CASES) EXPECT_NEAR(scalar(eb::atanf_vfpu::address, c.x), c.expected, 3e-6f) << c.x;
}

TEST_F(VfpuMathsTest, FloorSaturates) {
  struct Case {
    f32 x, expected;
  } const CASES[] = {{-0.5f, -1.0f},       {2.5f, 2.0f},          {-2.5f, -3.0f},
                     {3.0f, 3.0f},         {0.0f, 0.0f},          {3.0e9f, 2147483648.0f},
                     {-3.0e9f, -2147483648.0f}, {NaN, 2147483648.0f}, {INF, 2147483648.0f}};
  // The value passes through a signed 32-bit word: 3.0e9 saturates to 0x7FFFFFFF, which rounds up
  // to 2147483648 when turned back into a float. NaN takes the same word.
  for (const Case& c : CASES) expect_same(scalar(eb::floorf_vfpu::address, c.x), c.expected);
}

TEST_F(VfpuMathsTest, PowerThroughBaseTwo) {
  EXPECT_NEAR(scalar(eb::powf_vfpu::address, 2.0f, 10.0f), 1024.0f, 1e-3f);
  EXPECT_NEAR(scalar(eb::powf_vfpu::address, 9.0f, 0.5f), 3.0f, 1e-5f);
  EXPECT_NEAR(scalar(eb::powf_vfpu::address, 10.0f, -2.0f), 0.01f, 1e-7f);
  // The logarithm of 0 is minus infinity; doubled and raised again it gives exactly 0.
  expect_same(scalar(eb::powf_vfpu::address, 0.0f, 2.0f), 0.0f);
  expect_same(scalar(eb::powf_vfpu::address, 5.0f, 0.0f), 1.0f);
  // The logarithm of a negative base is NaN, so whole exponents fail too, and even exponent 0 does
  // not give 1 as std::pow would.
  for (f32 y : {0.0f, 1.0f, 2.0f, -3.0f}) expect_same(scalar(eb::powf_vfpu::address, -8.0f, y), NaN);
}

TEST_F(VfpuMathsTest, SmallOperators) {
  reg(R_A0) = 64;
  reg(R_A1) = 0x09000000;
  call(eb::placement_new::address);
  EXPECT_EQ(reg(R_V0), 0x09000000u);

  // The routine returns nothing, so v0 must come back as it was.
  reg(R_V0) = 0x77;
  call(eb::noop_call::address);
  EXPECT_EQ(reg(R_V0), 0x77u);

  guest_regs.fcr31 = 0x01800003;
  reg(R_A0) = 0x00000001;
  call(eb::fpu_control_swap::address);
  EXPECT_EQ(reg(R_V0), 0x01800003u);
  EXPECT_EQ(guest_regs.fcr31, 1u);
}

TEST_F(VfpuMathsTest, VectorAddInPlaceAndAligned) {
  constexpr u32 A = 0x08B00000, B = 0x08B00010;
  const f32 a[4] = {1.0f, -2.0f, 0.5f, 1e30f}, b[4] = {0.25f, 2.0f, -0.5f, 1e30f};
  for (u32 i = 0; i < 4; ++i) {
    psp_store_float(A + 4 * i, a[i]);
    psp_store_float(B + 4 * i, b[i]);
  }
  // A + 4 is taken as A and B + 12 as B, so the sum overwrites the first operand, while v0 still
  // returns the pointer as passed.
  reg(R_A0) = A + 4;  // the quad moves ignore the low four bits
  reg(R_A1) = A;
  reg(R_A2) = B + 12;
  call(eb::vec4_add::address);
  EXPECT_EQ(reg(R_V0), A + 4);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(A + 4 * i), a[i] + b[i]) << i;
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(B + 4 * i), b[i]) << i;
}

TEST_F(VfpuMathsTest, QuaternionToMatrix) {
  constexpr u32 Q = 0x08B00000, M = 0x08B00040;
  struct Case {
    f32 q[4];
    f32 m[16];
  } const CASES[] = {
      {{0, 0, 0, 1}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
      {{0, 0, 0, 2}, {4, 0, 0, 0, 0, 4, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}},
      {{1, 0, 0, 0}, {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1}},
      // (1, 2, 3, 4): w²+x²−y²−z² = 4, 2(xy+wz) = 28, 2(xz−wy) = -10, 2(xy−wz) = -20, ...
      {{1, 2, 3, 4}, {4, 28, -10, 0, -20, 10, 20, 0, 22, 4, 20, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : CASES) {
    // Filling the output with 99 shows any float the routine fails to write, the constant last row
    // and column included.
    for (u32 i = 0; i < 16; ++i) psp_store_float(M + 4 * i, 99.0f);
    for (u32 i = 0; i < 4; ++i) psp_store_float(Q + 4 * i, c.q[i]);
    reg(R_A0) = M;
    reg(R_A1) = Q;
    call(eb::quat_to_matrix::address);
    EXPECT_EQ(reg(R_V0), M);
    // The quaternion is not normalised: (0, 0, 0, 2) scales the 3x3 part by w² = 4 while the
    // corner stays 1.
    for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_float(M + 4 * i), c.m[i]) << c.q[0] << " float " << i;
  }
}

TEST_F(VfpuMathsTest, QuaternionFromAxisAngle) {
  constexpr u32 AXIS = 0x08B00000, OUT = 0x08B00020;
  const f32 axis[4] = {0.0f, 0.0f, 2.0f, 55.0f};  // the fourth float is ignored
  for (u32 i = 0; i < 4; ++i) psp_store_float(AXIS + 4 * i, axis[i]);
  reg(R_A0) = OUT;
  reg(R_A1) = AXIS;
  // θ/π = 1 quarter turn, with sine 1 and cosine 0. The axis has length 2, so z becomes 2 · 1/2 ·
  // 1 = 1.
  guest_regs.f[12] = PI;
  call(eb::quat_from_axis_angle::address);
  EXPECT_EQ(reg(R_V0), OUT);
  EXPECT_EQ(psp_load_float(OUT), 0.0f);
  EXPECT_EQ(psp_load_float(OUT + 4), 0.0f);
  EXPECT_NEAR(psp_load_float(OUT + 8), 1.0f, 1e-6f);
  EXPECT_NEAR(psp_load_float(OUT + 12), 0.0f, 1e-6f);

  const f32 tilted[4] = {3.0f, 0.0f, 4.0f, 0.0f};  // length 5, θ = π/3
  for (u32 i = 0; i < 4; ++i) psp_store_float(AXIS + 4 * i, tilted[i]);
  guest_regs.f[12] = PI / 3.0f;
  // a0 and a1 are not set again; this call and the next rely on the routine leaving them alone.
  call(eb::quat_from_axis_angle::address);
  EXPECT_NEAR(psp_load_float(OUT), 0.3f, 1e-6f);  // 3/5 x sin(π/6)
  EXPECT_EQ(psp_load_float(OUT + 4), 0.0f);
  EXPECT_NEAR(psp_load_float(OUT + 8), 0.4f, 1e-6f);
  EXPECT_NEAR(psp_load_float(OUT + 12), 0.8660254f, 1e-6f);

  // A zero axis makes the reciprocal root infinite, and 0 times infinity is NaN in x, y and z. The
  // angle is still π/3 from the call before, so the sine is not zero.
  for (u32 i = 0; i < 4; ++i) psp_store_float(AXIS + 4 * i, 0.0f);
  call(eb::quat_from_axis_angle::address);
  for (u32 i = 0; i < 3; ++i) EXPECT_TRUE(std::isnan(psp_load_float(OUT + 4 * i))) << i;
}

}  // namespace
