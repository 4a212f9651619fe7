// The path tracking along a guide path and the progress kept in the Camera: the nearest key's
// segment, the stationary parameters of a segment, the parameter picked, the step onto a
// neighbouring segment, and the jump, the approach and the walk with its half-unit budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/eboot/camera_session/camera_test_world.h"

namespace {

using namespace camera_test;

constexpr u32 AREA = SETUP + 32;            // the key area P
constexpr u32 GUIDE = AREA + 256;
constexpr u32 PROGRESS = CAM + CAMERA_PATH_PROGRESS;
constexpr u32 LIST = 0x08F30000;
constexpr u32 Q = 0x08F31000;

class TrackingTest : public CameraWorld {
 protected:
  void SetUp() override {
    CameraWorld::SetUp();
    fake_float(eb::powf_vfpu::address, [] { return std::pow(guest_regs.f[12], guest_regs.f[13]); });
    fake_fn(eb::vec4_add::address, [] {});
  }
  // A straight guide path along x: keys at x = 0, 10, ... with lengths 10, so the fitted
  // segments are t -> (x_i + t, 0, 0) and the nearest parameter is the point's x less x_i.
  void straight(u32 n) {
    for (u32 i = 0; i < n; ++i) {
      put3(GUIDE + 16 * i, 10.0f * i, 0.0f, 0.0f);
      put(GUIDE + 16 * i + 12, 10.0f);
    }
    psp_store_u8(AREA + 608, n);
    psp_store_u8(AREA + 609, 1);
  }
  f32 param() { return at(PROGRESS); }
  u32 seg() { return psp_load_u8(PROGRESS + 8); }
};

TEST_F(TrackingTest, TheNearestKeysSegment) {
  straight(4);
  struct Case {
    f32 x;
    u32 segment;
  };
  const Case CASES[] = {{-5, 0}, {1, 0}, {8, 0}, {12, 1}, {18, 1}, {22, 2}, {29, 2}, {99, 2}};
  for (const Case& c : CASES) {
    put3(Q, c.x, 1.0f, 0.0f);
    reg(R_A1) = AREA;
    reg(R_A2) = Q;
    call(eb::camera_path_nearest_segment::address);
    EXPECT_EQ(reg(R_V0), c.segment) << c.x;
  }
}

TEST_F(TrackingTest, ThePickedParameterAndItsSide) {
  constexpr u32 KEY = 0x08F32000;
  put(KEY + 12, 4.0f);
  struct Case {
    std::vector<f32> candidates;
    f32 param;
    s32 side;
  };
  const Case CASES[] = {
      {{2.0f}, 2.0f, 0},          {{4.0f}, 4.0f, 0},          {{-1.0f}, 0.0f, -1},
      {{5.0f}, 4.0f, 1},          {{-1.0f, 6.0f}, 0.0f, -1},  {{-3.0f, 5.0f}, 4.0f, 1},
      {{-1.0f, 3.0f, 9.0f}, 3.0f, 0},  {{-2.0f, 6.0f}, 0.0f, -1},  // a tie keeps the earlier
      {{NAN}, NAN, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.candidates[0]);
    for (u32 i = 0; i < c.candidates.size(); ++i) put(LIST + 4 * i, c.candidates[i]);
    put(PROGRESS, 99.0f);
    reg(R_A1) = PROGRESS;
    reg(R_A2) = KEY;
    reg(R_A3) = LIST;
    reg(R_T0) = static_cast<u32>(c.candidates.size());
    call(eb::camera_path_pick_param::address);
    EXPECT_EQ(static_cast<s32>(reg(R_V0)), c.side);
    if (std::isnan(c.param)) {
      EXPECT_TRUE(std::isnan(param()));
    } else {
      EXPECT_EQ(param(), c.param);
    }
  }
}

TEST_F(TrackingTest, StationaryParametersByTheSegmentsDegree) {
  constexpr u32 SEG = 0x08F33000;
  auto run = [&](u32 mode) {
    reg(R_A1) = LIST;
    reg(R_A2) = SEG;
    reg(R_A3) = Q;
    reg(R_T0) = mode;
    call(eb::spline_segment_nearest_params::address);
    return reg(R_V0);
  };
  for (u32 i = 0; i < 16; ++i) put(SEG + 4 * i, 0.0f);
  EXPECT_EQ(run(1), 0u);  // degenerate: no candidate
  // Linear: c = (2, 0, 0), d = (1, 0, 0); nearest to x = 5 at t = 2.
  put3(SEG + 32, 2.0f, 0.0f, 0.0f);
  put3(SEG + 48, 1.0f, 0.0f, 0.0f);
  put3(Q, 5.0f, 7.0f, 0.0f);
  EXPECT_EQ(run(1), 1u);
  EXPECT_FLOAT_EQ(at(LIST), 2.0f);
  // Horizontal mode: a purely vertical c is negligible for the roots but not for the test.
  put3(SEG + 32, 0.0f, 0.0f, 2.0f);
  put3(Q, 0.0f, 100.0f, 5.0f);
  EXPECT_EQ(run(0), 1u);
  EXPECT_FLOAT_EQ(at(LIST), 2.5f);  // 2 t = 5 in z alone
  // Quadratic (b set): the cubic's real roots, here one.
  put3(SEG + 16, 1.0f, 0.0f, 0.0f);
  put3(SEG + 32, 0.0f, 0.0f, 0.0f);
  put3(SEG + 48, 0.0f, 0.0f, 0.0f);
  put3(Q, 4.0f, 0.0f, 0.0f);  // 2 t^3 - 8 t = 0: the stationary points -2, 2 and 0
  ASSERT_EQ(run(1), 3u);
  std::vector<f32> roots{at(LIST), at(LIST + 4), at(LIST + 8)};
  std::sort(roots.begin(), roots.end());
  EXPECT_NEAR(roots[0], -2.0f, 1e-3f);
  EXPECT_NEAR(roots[1], 0.0f, 1e-3f);
  EXPECT_NEAR(roots[2], 2.0f, 1e-3f);
}

TEST_F(TrackingTest, FollowingStepsOntoTheNeighbouringSegment) {
  straight(4);
  struct Case {
    u32 start;
    f32 x;
    u32 segment;
    f32 param;
  };
  const Case CASES[] = {
      {1, 13.0f, 1, 3.0f},   // inside
      {1, 23.0f, 2, 3.0f},   // past the end: onto segment 2
      {1, 7.0f, 0, 7.0f},    // before the start: back onto segment 0
      {2, 45.0f, 2, 10.0f},  // past the last segment: clamped to its length
      {0, -4.0f, 0, 0.0f},   // before the first: clamped to 0
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.x);
    psp_store_u8(PROGRESS + 8, c.start);
    put3(Q, c.x, 0.0f, 0.0f);
    reg(R_A1) = PROGRESS;
    reg(R_A2) = AREA;
    reg(R_A3) = Q;
    call(eb::camera_path_follow::address);
    EXPECT_EQ(reg(R_V0), 1u);
    EXPECT_EQ(seg(), c.segment);
    EXPECT_NEAR(param(), c.param, 1e-4f);
  }
  // A degenerate guide path (all keys at one point): no candidate.
  for (u32 i = 0; i < 4; ++i) put3(GUIDE + 16 * i, 0.0f, 0.0f, 0.0f);
  put(PROGRESS, 5.0f);
  reg(R_A1) = PROGRESS;
  reg(R_A2) = AREA;
  reg(R_A3) = Q;
  call(eb::camera_path_follow::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(param(), 0.0f);
}

TEST_F(TrackingTest, TheProgressJumpsOrApproachesByHalfAUnit) {
  straight(4);
  auto update = [&](f32 x, u32 approach) {
    put3(Q, x, 0.0f, 0.0f);
    reg(R_A0) = CAM + CAMERA_VIEWS + 2 * CAMERA_CONTROLLER_SIZE;
    reg(R_A1) = Q;
    reg(R_A2) = approach;
    call(eb::camera_path_progress_update::address);
    return reg(R_V0);
  };
  EXPECT_EQ(update(13.0f, 0), 1u);
  EXPECT_EQ(seg(), 1u);
  EXPECT_NEAR(param(), 3.0f, 1e-4f);
  EXPECT_NEAR(at(PROGRESS + 4), 0.3f, 1e-5f);
  // Same segment, 2.0 ahead: 0.5 a call, four calls to arrive; exactly 0.5 arrives at once.
  for (u32 i = 1; i <= 4; ++i) {
    EXPECT_EQ(update(15.0f, 1), 1u);
    EXPECT_NEAR(param(), 3.0f + 0.5f * i, 1e-4f) << i;
  }
  EXPECT_EQ(update(14.5f, 1), 1u);
  EXPECT_NEAR(param(), 4.5f, 1e-4f);
  // The next segment with 0.2 left: over the border, then 0.3 more at most.
  put(PROGRESS, 9.8f);
  EXPECT_EQ(update(25.0f, 1), 1u);
  EXPECT_EQ(seg(), 2u);
  EXPECT_NEAR(param(), 0.3f, 1e-4f);
  EXPECT_NEAR(at(PROGRESS + 4), 0.03f, 1e-5f);
  // Backward one segment: the parameter becomes the destination's length, less the rest.
  psp_store_u8(PROGRESS + 8, 2);
  put(PROGRESS, 0.1f);
  EXPECT_EQ(update(15.0f, 1), 1u);
  EXPECT_EQ(seg(), 1u);
  EXPECT_NEAR(param(), 10.0f - 0.4f, 1e-4f);
  // No setup record: nothing changes.
  psp_store_u32(CAM + CAMERA_ZONE_ENTRY, 0);
  put(PROGRESS, 1.0f);
  EXPECT_EQ(update(15.0f, 1), 0u);
  EXPECT_EQ(param(), 1.0f);
}

TEST_F(TrackingTest, AFailedJumpClearsTheProgressAndAFailedApproachKeepsIt) {
  straight(4);
  for (u32 i = 0; i < 4; ++i) put3(GUIDE + 16 * i, 0.0f, 0.0f, 0.0f);  // degenerate
  put3(Q, 5.0f, 0.0f, 0.0f);
  put(PROGRESS, 2.0f);
  put(PROGRESS + 4, 0.2f);
  reg(R_A0) = 0;
  reg(R_A1) = PROGRESS;
  reg(R_A2) = AREA;
  reg(R_A3) = Q;
  call(eb::camera_path_progress_approach::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(param(), 2.0f);
  EXPECT_EQ(at(PROGRESS + 4), 0.2f);
  reg(R_A0) = 0;
  reg(R_A1) = PROGRESS;
  reg(R_A2) = AREA;
  reg(R_A3) = Q;
  psp_store_u8(PROGRESS + 8, 3);  // the jump starts from the nearest segment, here the first
  call(eb::camera_path_progress_jump::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u8(PROGRESS + 8), 0u);
  EXPECT_EQ(param(), 0.0f);
  EXPECT_EQ(at(PROGRESS + 4), 0.0f);
}

TEST_F(TrackingTest, TheWalkCrossesShortSegmentsWithinItsBudget) {
  // Lengths 0.1, 0.1, 5: from segment 0 at 0.05 to segment 2 at 3.0: 0.05 + 0.1 spent, 0.35 left.
  put(GUIDE + 12, 0.1f);
  put(GUIDE + 16 + 12, 0.1f);
  put(GUIDE + 32 + 12, 5.0f);
  psp_store_u8(PROGRESS + 8, 0);
  put(PROGRESS, 0.05f);
  reg(R_A1) = PROGRESS;
  reg(R_A2) = AREA;
  reg(R_A3) = 2;
  guest_regs.f[12] = 3.0f;
  call(eb::camera_path_progress_walk::address);
  EXPECT_EQ(seg(), 2u);
  EXPECT_NEAR(param(), 0.35f, 1e-5f);
  // Close enough: the destination parameter itself.
  psp_store_u8(PROGRESS + 8, 1);
  put(PROGRESS, 0.05f);
  reg(R_A1) = PROGRESS;
  reg(R_A2) = AREA;
  reg(R_A3) = 2;
  guest_regs.f[12] = 0.1f;
  call(eb::camera_path_progress_walk::address);
  EXPECT_EQ(seg(), 2u);
  EXPECT_NEAR(param(), 0.1f, 1e-6f);
  // Back from segment 2 at 0.2 to segment 1 at 0.01: 0.2 spent, the destination's length 0.1
  // less 0.3 reaches past it: the destination parameter.
  psp_store_u8(PROGRESS + 8, 2);
  put(PROGRESS, 0.2f);
  reg(R_A1) = PROGRESS;
  reg(R_A2) = AREA;
  reg(R_A3) = 1;
  guest_regs.f[12] = 0.01f;
  call(eb::camera_path_progress_walk::address);
  EXPECT_EQ(seg(), 1u);
  EXPECT_NEAR(param(), 0.01f, 1e-6f);
  // Not enough budget to leave the segment: only the parameter moves.
  psp_store_u8(PROGRESS + 8, 2);
  put(PROGRESS, 4.0f);
  reg(R_A1) = PROGRESS;
  reg(R_A2) = AREA;
  reg(R_A3) = 1;
  guest_regs.f[12] = 0.01f;
  call(eb::camera_path_progress_walk::address);
  EXPECT_EQ(seg(), 2u);
  EXPECT_NEAR(param(), 3.5f, 1e-6f);
}

}  // namespace
