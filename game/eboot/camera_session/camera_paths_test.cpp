// The spline rails: the tridiagonal solve, the fit into the segment table and its evaluation,
// the eye on the rail, and the setup values the path camera reads.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "game/eboot/camera_session/camera_test_world.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace camera_test;

constexpr u32 WORK = 0x08EF0000;
constexpr u32 OUT = 0x08EF8000;

// Each case lays out guest memory, loads the argument registers, calls a routine by its address,
// then reads the result back from memory or from v0 and f0. The helpers below share one picture of
// the segment table, so a change of its layout must reach all three readers.
class PathsTest : public CameraWorld {
 protected:
  void SetUp() override {
    CameraWorld::SetUp();
    fake_fn(eb::vec4_add::address, [] {
      for (u32 i = 0; i < 4; ++i)
        psp_store_float(guest_regs.r[R_A0] + 4 * i, psp_load_float(guest_regs.r[R_A1] + 4 * i) +
                                                        psp_load_float(guest_regs.r[R_A2] + 4 * i));
    });
    fake_float(eb::powf_vfpu::address, [] { return std::pow(guest_regs.f[12], guest_regs.f[13]); });
  }
  // A key takes 16 bytes: x, y, z, and in w the length of the segment that starts there. The last
  // key starts no segment, so the fit checks do not use its w as a length.
  void keys(u32 at_address, const std::vector<std::array<f32, 4>>& k) {
    for (u32 i = 0; i < k.size(); ++i)
      for (u32 j = 0; j < 4; ++j) put(at_address + 16 * i + 4 * j, k[i][j]);
  }
  // The point of segment i at t, from the table.
  f32 poly(u32 i, u32 axis, f32 t) {
    // A segment is 64 bytes, four rows of four floats: cubic, square, linear and constant
    // coefficients at +0, +16, +32 and +48. The parameter t runs from 0 to the segment's length,
    // not from 0 to 1.
    const u32 s = SPLINE_SEGMENT_TABLE + 64 * i + 4 * axis;
    return ((at(s) * t + at(s + 16)) * t + at(s + 32)) * t + at(s + 48);
  }
  // First derivative of the same cubic, 3at² + 2bt + c, used to compare the two sides of a joint.
  f32 slope(u32 i, u32 axis, f32 t) {
    const u32 s = SPLINE_SEGMENT_TABLE + 64 * i + 4 * axis;
    return (3.0f * at(s) * t + 2.0f * at(s + 16)) * t + at(s + 32);
  }
  // Second derivative, 6at + 2b, which shows whether an end of the curve is free of bending.
  f32 curvature(u32 i, u32 axis, f32 t) {
    const u32 s = SPLINE_SEGMENT_TABLE + 64 * i + 4 * axis;
    return 6.0f * at(s) * t + 2.0f * at(s + 16);
  }
  // Solves with a below, b on and c above the diagonal, and d on the right; the answer lands at
  // WORK + 0x400. The row count comes from b, so the other vectors must be at least as long. The
  // arrays sit 0x100 bytes apart, which leaves room for 64 rows.
  void solve(const std::vector<f32>& a, const std::vector<f32>& b, const std::vector<f32>& c,
             const std::vector<f32>& d) {
    const u32 n = static_cast<u32>(b.size());
    for (u32 i = 0; i < n; ++i) {
      put(WORK + 4 * i, a[i]);
      put(WORK + 0x100 + 4 * i, b[i]);
      put(WORK + 0x200 + 4 * i, c[i]);
      put(WORK + 0x300 + 4 * i, d[i]);
    }
    reg(R_A1) = WORK + 0x400;
    reg(R_A2) = WORK;
    reg(R_A3) = WORK + 0x100;
    reg(R_T0) = WORK + 0x200;
    reg(R_T1) = WORK + 0x300;
    reg(R_T2) = n;
    call(eb::tridiagonal_solve::address);
  }
};

TEST_F(PathsTest, TheTridiagonalSolveAndItsZeroPivot) {
  // [2 1 0; 1 2 1; 0 1 2] x = (4, 8, 8): x = (1, 2, 3).
  solve({0, 1, 1}, {2, 2, 2}, {1, 1, 0}, {4, 8, 8});
  EXPECT_NEAR(at(WORK + 0x400), 1.0f, 1e-5f);
  EXPECT_NEAR(at(WORK + 0x404), 2.0f, 1e-5f);
  EXPECT_NEAR(at(WORK + 0x408), 3.0f, 1e-5f);
  // A zero first pivot: x0's factor is 0, and the rows after go on.
  solve({0, 1, 1}, {0, 2, 2}, {1, 1, 0}, {4, 8, 8});
  EXPECT_EQ(at(WORK + 0x400), 0.0f);  // 4 x 0, less gamma x1 with gamma = 1 x 0
  EXPECT_NEAR(at(WORK + 0x404), 4.0f - 0.5f * (8.0f - 4.0f) / 1.5f, 1e-4f);  // x1 = 8 / 2, less 0.5 x2
  EXPECT_NEAR(at(WORK + 0x408), (8.0f - 4.0f) / 1.5f, 1e-4f);
  // Twelve rows: eight back-substituted a pass, then one a pass, as the plain loop.
  std::vector<f32> a(12, 1.0f), b(12, 4.0f), c(12, 1.0f), d(12);
  // The first row has nothing to its left and the last nothing to its right, so these two corners
  // are zero.
  a[0] = 0;
  c[11] = 0;
  for (u32 i = 0; i < 12; ++i) d[i] = static_cast<f32>(i * i) - 3.0f;
  solve(a, b, c, d);
  std::vector<f32> g(12), x(12);
  f32 inv = 1.0f / b[0];
  x[0] = d[0] * inv;
  // Forward sweep of the reference. With b = 4 and c = 1 the first factor is 0.25, so the second
  // pivot is 4 - 0.25 = 3.75.
  for (u32 i = 1; i < 12; ++i) {
    g[i - 1] = c[i - 1] * inv;
    inv = 1.0f / (b[i] - g[i - 1] * a[i]);
    x[i] = (d[i] - x[i - 1] * a[i]) * inv;
  }
  // The test decrements before the body runs, so i goes from 10 down to 0; x[11] is already final
  // after the forward sweep.
  for (u32 i = 11; i-- > 0;) x[i] = x[i] - g[i] * x[i + 1];
  // Exact equality is meant here: the reference must keep this order of float operations, since a
  // regrouped formula could round differently.
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(at(WORK + 0x400 + 4 * i), x[i]) << i;
}

TEST_F(PathsTest, TheFitPassesThroughTheKeysSmoothly) {
  constexpr u32 KEYS = 0x08F00000;
  keys(KEYS, {{0, 0, 0, 2}, {10, 5, 0, 3}, {20, 0, 5, 1}, {25, -5, 10, 4}});
  // Marks the w word of the cubic row in four segments, one more than four keys can make, so a
  // stray write to the w lane or past the last segment shows up.
  for (u32 i = 0; i < 4; ++i) psp_store_u32(SPLINE_SEGMENT_TABLE + 64 * i + 12, 0xEEEEEEEE);
  reg(R_A1) = KEYS;
  reg(R_A2) = 4;
  call(eb::spline_fit::address);
  const f32 h[3] = {2, 3, 1};
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    for (u32 ax = 0; ax < 3; ++ax) {
      // At t = 0 only the constant row is left, so the start must match the key exactly; the far
      // end goes through the whole cubic and gets a tolerance.
      EXPECT_EQ(poly(i, ax, 0.0f), at(KEYS + 16 * i + 4 * ax));
      EXPECT_NEAR(poly(i, ax, h[i]), at(KEYS + 16 * (i + 1) + 4 * ax), 1e-3f);
      // Only the joints after segments 0 and 1 have a following segment to compare with.
      if (i < 2) {
        EXPECT_NEAR(slope(i, ax, h[i]), slope(i + 1, ax, 0.0f), 1e-3f);
      }
    }
    EXPECT_EQ(psp_load_u32(SPLINE_SEGMENT_TABLE + 64 * i + 12), 0xEEEEEEEEu);  // the w words stay
  }
  EXPECT_EQ(psp_load_u32(SPLINE_SEGMENT_TABLE + 64 * 3 + 12), 0xEEEEEEEEu);   // no fourth segment
  // Two keys: one segment whose ends have no curvature, a straight line here.
  keys(KEYS, {{0, 0, 0, 4}, {8, 4, -4, 1}});
  reg(R_A1) = KEYS;
  reg(R_A2) = 2;
  call(eb::spline_fit::address);
  EXPECT_NEAR(poly(0, 0, 2.0f), 4.0f, 1e-4f);
  EXPECT_NEAR(curvature(0, 1, 0.0f), 0.0f, 1e-4f);
  EXPECT_NEAR(curvature(0, 2, 4.0f), 0.0f, 1e-4f);
}

TEST_F(PathsTest, TheCubicEvaluationAndTheEyeOnTheRail) {
  constexpr u32 SEG = 0x08F10000;
  for (u32 i = 0; i < 4; ++i) {
    put(SEG + 4 * i, 1.0f);         // a
    put(SEG + 16 + 4 * i, -2.0f);   // b
    put(SEG + 32 + 4 * i, 3.0f);    // c
    put(SEG + 48 + 4 * i, 10.0f * i);
  }
  reg(R_A1) = OUT;
  reg(R_A2) = SEG;
  guest_regs.f[12] = 2.0f;
  call(eb::vec4_cubic_eval::address);
  // The polynomial part is ((2 - 2) x 2 + 3) x 2 = 6 in each lane, so the results are 6, 16, 26
  // and 36.
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(at(OUT + 4 * i), ((2.0f - 2.0f) * 2.0f + 3.0f) * 2.0f + 10.0f * i) << i;
  // The eye rail at segment 1, fraction 0.5 of its length 4.
  keys(SETUP + 32, {{0, 0, 0, 2}, {10, 0, 0, 4}, {20, 0, 0, 1}});
  psp_store_u8(SETUP + 640, 3);
  // Segment index at +2720 and fraction at +2716. The fraction is scaled by the segment's length,
  // so 0.5 of 4 is evaluated at t = 2.
  psp_store_u8(CAM + 2720, 1);
  put(CAM + 2716, 0.5f);
  reg(R_A1) = OUT;
  reg(R_A2) = SETUP;
  call(eb::camera_path_eye_point::address);
  EXPECT_NEAR(at(OUT), poly(1, 0, 2.0f), 1e-5f);
  // The expected point above comes from the table itself, so a table of zeros would agree with a
  // zero result; these bounds tie the eye to the keys at 10 and 20.
  EXPECT_GT(at(OUT), 10.0f);
  EXPECT_LT(at(OUT), 20.0f);
}

TEST_F(PathsTest, TheAnchorPointByModeThenTheKeptAxes) {
  constexpr u32 IN = 0x08F20000;
  put3(IN, 1, 2, 3);
  put(IN + 12, 4);
  // Rows are the images of the x, y and z axes, then the origin. The offset (5, 6, 7) becomes 5 x
  // (0, 0, -1) + 6 x (0, 1, 0) + 7 x (1, 0, 0) + (100, 200, 300) = (107, 206, 295).
  const f32 m[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 100, 200, 300, 1};
  for (u32 i = 0; i < 16; ++i) put(ACTOR + 16 + 4 * i, m[i]);
  put3(ACTOR + GAME_ACTOR_POSITION, 10, 20, 30);
  put(ACTOR + GAME_ACTOR_POSITION + 12, 7);
  put3(SETUP + 656, 5, 6, 7);
  put3(SETUP + 668, -1, -2, -3);
  struct Case {
    u32 mode, keep;
    f32 x, y, z, w;
  };
  // Mode 0 takes the input point, 1 the offset through the actor's matrix, 2 the actor's position
  // plus the second offset, and 5 writes nothing. Afterwards keep 0 puts the input's y back, keep
  // 1 its x and z, and keep 2 leaves the point alone.
  const Case CASES[] = {
      {0, 2, 1, 2, 3, 4},   {0, 0, 1, 2, 3, 4},   {0, 1, 1, 2, 3, 4},
      {1, 2, 107, 206, 295, 0},  {2, 2, 9, 18, 27, 7}, {5, 2, 9, 9, 9, 9},
      {5, 1, 1, 9, 3, 9},   {2, 0, 9, 2, 27, 7},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.mode << c.keep);
    psp_store_u8(SETUP + 4, c.mode);
    psp_store_u8(SETUP + 3, c.keep);
    // The 9s make lanes that a mode does not write visible in the expected values.
    for (u32 i = 0; i < 4; ++i) put(OUT + 4 * i, 9.0f);
    reg(R_A1) = OUT;
    reg(R_A2) = SETUP;
    reg(R_A3) = IN;
    call(eb::camera_path_anchor_point::address);
    EXPECT_EQ(at(OUT), c.x);
    EXPECT_EQ(at(OUT + 4), c.y);
    EXPECT_EQ(at(OUT + 8), c.z);
    EXPECT_EQ(at(OUT + 12), c.w);
  }
}

TEST_F(PathsTest, TheRangeMapAndTheKeyLerps) {
  struct Case {
    f32 x0, x1, y0, y1, x, y;
  };
  const Case CASES[] = {
      {100, 200, 1, 3, 100, 1}, {100, 200, 1, 3, 200, 3}, {100, 200, 1, 3, 150, 2},
      {100, 200, 1, 3, 50, 1},  {100, 200, 1, 3, 900, 3}, {100, 100, 1, 3, 99, 1},
      {100, 100, 1, 3, 101, 3}, {200, 100, 1, 3, 150, 1},  // the first test wins
  };
  for (const Case& c : CASES) {
    put(SETUP + 8, c.x0);
    put(SETUP + 12, c.x1);
    put(SETUP + 16, c.y0);
    put(SETUP + 20, c.y1);
    reg(R_A1) = SETUP;
    guest_regs.f[12] = c.x;
    call(eb::range_map_clamped::address);
    EXPECT_EQ(guest_regs.f[0], c.y) << c.x;
  }
  // NaN passes both clamps and x0 = x1 gives the mean.
  put(SETUP + 8, 100);
  put(SETUP + 12, 100);
  reg(R_A1) = SETUP;
  guest_regs.f[12] = NAN;
  call(eb::range_map_clamped::address);
  EXPECT_EQ(guest_regs.f[0], 2.0f);

  constexpr u32 BASE = SETUP + 32;
  // Key 2 and key 3 of the float row at +512; the lerp reads the indexed key and the one after it.
  put(BASE + 512 + 8, 10.0f);
  put(BASE + 512 + 12, 30.0f);
  for (const f32 f : {0.0f, 0.25f, 1.0f}) {
    reg(R_A1) = BASE;
    reg(R_A2) = 2;
    guest_regs.f[12] = f;
    call(eb::path_key_float_lerp::address);
    EXPECT_EQ(guest_regs.f[0], 10.0f * (1.0f - f) + 30.0f * f) << f;
  }
  struct Angle {
    s16 a, b;
    f32 f;
    s16 v;
  };
  // The angles blend as plain signed numbers, not the short way round: halfway from -28672 to
  // 28672 is 0, and a quarter of the way from 30000 to -30000 is 15000.
  const Angle ANGLES[] = {{-28672, 28672, 0.5f, 0}, {100, 200, 0.0f, 100}, {100, 200, 1.0f, 200},
                          {30000, -30000, 0.25f, 15000}, {0, 1000, 0.5f, 500}};
  for (const Angle& c : ANGLES) {
    SCOPED_TRACE(c.v);
    psp_store_u16(BASE + 576 + 2 * 3, static_cast<u16>(c.a));
    psp_store_u16(BASE + 576 + 2 * 4, static_cast<u16>(c.b));
    reg(R_A1) = BASE;
    reg(R_A2) = 3;
    guest_regs.f[12] = c.f;
    call(eb::path_key_angle_lerp::address);
    // The result comes back twice: the whole-number angle in v0 and the same angle scaled to a
    // float in f0.
    EXPECT_EQ(static_cast<s32>(reg(R_V0)), c.v);
    EXPECT_EQ(guest_regs.f[0], static_cast<f32>(c.v) * std::bit_cast<f32>(0x38C90FDBu));
  }
}

}  // namespace
