// Anchor points, script eye points and the named actor's matrix, the pitch-yaw frame, and the
// polynomial root finders with their dot products.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/eboot/camera_session/camera_test_world.h"
#include "game_records/eboot/camera_move.h"

namespace {

using namespace camera_test;

constexpr u32 OUT = 0x08E70000;
constexpr u32 V = CAM + CAMERA_VIEWS + 5 * CAMERA_CONTROLLER_SIZE;  // the script slot
constexpr u32 S = V + CAMERA_CONTROLLER_STATE;
constexpr u32 DIRECTORY = 0x08E80000;
constexpr u32 JOINTS = 0x08E90000;
constexpr u32 CMD = 0x08EC0000;  // a camera script command

class FramesTest : public CameraWorld {
 protected:
  void SetUp() override {
    CameraWorld::SetUp();
    // The focus actor's matrix: axes x -> (0, 0, -1), y -> (0, 1, 0), z -> (1, 0, 0), origin.
    const f32 m[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 100, 200, 300, 1};
    for (u32 i = 0; i < 16; ++i) put(ACTOR + 16 + 4 * i, m[i]);
    put3(ACTOR + GAME_ACTOR_POSITION, 10.0f, 20.0f, 30.0f);
    put(ACTOR + GAME_ACTOR_POSITION + 12, 7.0f);
    psp_store_u32(ACTOR + GAME_ACTOR_JOINTS, JOINTS);
    fake_fn(eb::vec4_add::address, [] {
      for (u32 i = 0; i < 4; ++i)
        psp_store_float(guest_regs.r[R_A0] + 4 * i, psp_load_float(guest_regs.r[R_A1] + 4 * i) +
                                                        psp_load_float(guest_regs.r[R_A2] + 4 * i));
    });
    fake_float(eb::powf_vfpu::address, [] {
      return guest_regs.f[12] == 0.0f ? 0.0f : std::pow(guest_regs.f[12], guest_regs.f[13]);
    });
  }
  // The eye space cases in reversed table order, a command holding the point (2, -3, 0.5), and
  // joint 2's matrix: the identity moved by (1000, 0, 0).
  void script_point_world() {
    const u32 cases[6] = {0x0888e808, 0x0888e854, 0x0888e880, 0x0888e894, 0x0888e8cc, 0x0888e8d8};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(0x08931A54 + 4 * i, cases[5 - i]);
    psp_store_u32(CMD + 4, 4096 * 2);
    psp_store_u32(CMD + 8, static_cast<u32>(-4096 * 3));
    psp_store_u32(CMD + 12, 2048);
    const u32 joint = JOINTS + 2 * 592 + 208;
    for (u32 i = 0; i < 16; ++i) put(joint + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
    put(joint + 48, 1000.0f);
  }
  void out4(f32 x, f32 y, f32 z, f32 w) {
    put3(OUT, x, y, z);
    put(OUT + 12, w);
  }
  void expect4(f32 x, f32 y, f32 z, f32 w) {
    EXPECT_NEAR(at(OUT), x, 1e-4f);
    EXPECT_NEAR(at(OUT + 4), y, 1e-4f);
    EXPECT_NEAR(at(OUT + 8), z, 1e-4f);
    EXPECT_EQ(at(OUT + 12), w);
  }
};

TEST_F(FramesTest, TheAnchorPointByModeThenTheKeptAxes) {
  put3(SETUP + 44, 1.0f, 2.0f, 3.0f);
  put3(SETUP + 56, 5.0f, 6.0f, 7.0f);
  put3(SETUP + 68, -1.0f, -2.0f, -3.0f);
  struct Case {
    u32 mode, keep;
    f32 x, y, z, w;
  };
  const Case CASES[] = {
      {0, 2, 1, 2, 3, 9},                       // w kept
      {1, 2, 100 + 7, 200 + 6, 300 - 5, 0},     // 5 (0,0,-1) + 6 (0,1,0) + 7 (1,0,0) + origin
      {2, 2, 9, 18, 27, 1},
      {3, 2, 4, 4, 4, 9},                       // untouched
      {3, 1, 1, 4, 3, 9},                       // the keep still applies
      {3, 0, 4, 2, 4, 9},
      {2, 1, 1, 18, 3, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.keep);
    psp_store_u8(SETUP + 4, c.mode);
    psp_store_u8(SETUP + 3, c.keep);
    out4(4, 4, 4, 9);
    reg(R_A1) = OUT;
    reg(R_A2) = SETUP;
    call(eb::camera_anchor_point_resolve::address);
    expect4(c.x, c.y, c.z, c.w);
  }
}

TEST_F(FramesTest, TheNamedActorMustStillBeListed) {
  psp_store_u32(0x09C121B0, DIRECTORY);
  psp_store_u32(DIRECTORY + 4640 + 4 * 19, 0x08EA0000);
  struct Case {
    u32 named, result, stop;
  };
  const Case CASES[] = {{0x08EA0000, 0x08EA0010, 0}, {0x08EB0000, 0, 1}, {0, 0, 1}};
  for (const Case& c : CASES) {
    psp_store_u32(S + 80, c.named);
    psp_store_u8(S + 153, 0);
    reg(R_A0) = V;
    call(eb::script_request_actor_matrix::address);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(psp_load_u8(S + 153), c.stop);
  }
}

// The command's point in 1/4096 units through the game's eye space table.
TEST_F(FramesTest, TheScriptEyePointInEachEyeSpace) {
  script_point_world();
  psp_store_u8(S + 75, 2);
  put3(S + 32, 0.5f, 0.5f, 0.5f);
  put(S + 44, 2.0f);
  psp_store_u32(0x09C121B0, DIRECTORY);
  psp_store_u32(S + 80, 0);  // no named actor: the point stays
  struct Case {
    u32 space;
    f32 x, y, z, w;
  };
  const Case CASES[] = {
      {0, 2, -3, 0.5f, 9},                  // world
      {1, 2.5f, -2.5f, 1.0f, 11},           // + the target start point
      {2, 2, -3, 0.5f, 9},                  // no named actor
      {3, 12, 17, 30.5f, 16},               // + the actor's position
      {4, 100.5f, 197, 298, 0},             // the actor's frame
      {5, 1002, -3, 0.5f, 0},               // joint 2
      {6, 2, -3, 0.5f, 9},                  // beyond the table
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.space);
    psp_store_u8(S + 73, c.space);
    out4(0, 0, 0, 9);
    reg(R_A0) = V;
    reg(R_A1) = OUT;
    reg(R_A2) = CMD;
    call(eb::script_eye_point_resolve::address);
    expect4(c.x, c.y, c.z, c.w);
  }
}

// The eye space and the target space are neighbouring bytes that the script's two space commands
// write: the eye point must follow the eye space whatever the target space says, so a swapped
// pair shows up as the joint's offset appearing or vanishing.
TEST_F(FramesTest, TheScriptEyePointFollowsTheEyeSpaceNotTheTargetSpace) {
  script_point_world();
  psp_store_u8(V + CAMERA_MOVE_JOINT_EYE, 2);
  const u32 JOINT_SPACE = 5, WORLD = 0;
  auto eye_point = [&](u32 eye_space, u32 target_space) {
    psp_store_u8(V + CAMERA_MOVE_EYE_SPACE, eye_space);
    psp_store_u8(V + CAMERA_MOVE_TARGET_SPACE, target_space);
    out4(0, 0, 0, 9);
    reg(R_A0) = V;
    reg(R_A1) = OUT;
    reg(R_A2) = CMD;
    call(eb::script_eye_point_resolve::address);
    return at(OUT);
  };
  EXPECT_NEAR(eye_point(WORLD, JOINT_SPACE), 2.0f, 1e-4f);
  EXPECT_NEAR(eye_point(JOINT_SPACE, WORLD), 1002.0f, 1e-4f);
}

TEST_F(FramesTest, TheEulerFrame) {
  constexpr u32 ORIGIN = 0x08ED0000;
  put3(ORIGIN, 1, 2, 3);
  put(ORIGIN + 12, 4);
  struct Case {
    u32 pitch, yaw;
    f32 z[3];
  };
  const Case CASES[] = {{0, 0, {0, 0, 1}}, {0, 0x4000, {1, 0, 0}}, {0x4000, 0, {0, -1, 0}},
                        {static_cast<u32>(-0x4000), 0, {0, 1, 0}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.yaw);
    for (u32 i = 0; i < 16; ++i) put(OUT + 4 * i, 77.0f);
    reg(R_A1) = OUT;
    reg(R_A2) = c.pitch;
    reg(R_A3) = c.yaw;
    reg(R_T0) = ORIGIN;
    call(eb::camera_euler_frame::address);
    for (u32 i = 0; i < 3; ++i) EXPECT_NEAR(at(OUT + 32 + 4 * i), c.z[i], 1e-5f) << i;
    EXPECT_EQ(at(OUT + 12), 0.0f);
    EXPECT_EQ(at(OUT + 28), 0.0f);
    EXPECT_EQ(at(OUT + 44), 0.0f);
    EXPECT_EQ(at(OUT + 4), 0.0f);  // row0 y
    EXPECT_EQ(at(OUT + 48), 1.0f);
    EXPECT_EQ(at(OUT + 56), 3.0f);
    EXPECT_EQ(at(OUT + 60), 1.0f);  // not the origin's w
  }
  // Zero angles: the identity rotation.
  reg(R_A1) = OUT;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = ORIGIN;
  call(eb::camera_euler_frame::address);
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(at(OUT + 4 * i), i % 5 == 0 ? 1.0f : 0.0f) << i;
}

TEST_F(FramesTest, DotProducts) {
  put3(OUT, 1.0f, 2.0f, 3.0f);
  put3(OUT + 16, 4.0f, 5.0f, 6.0f);
  reg(R_A1) = OUT;
  reg(R_A2) = OUT + 16;
  call(eb::vec3_dot::address);
  EXPECT_EQ(guest_regs.f[0], 32.0f);
  reg(R_A1) = OUT;
  reg(R_A2) = OUT + 16;
  call(eb::vec_dot_xz::address);
  EXPECT_EQ(guest_regs.f[0], 22.0f);
}

TEST_F(FramesTest, CubicRealRootsInClosedForm) {
  struct Case {
    f32 c[4];
    std::vector<f32> roots;
  };
  const Case CASES[] = {
      {{1, -6, 11, -6}, {1, 3, 2}},
      {{1, 0, -7, 6}, {-3, 2, 1}},
      {{1, 0, -7, -6}, {3, -2, -1}},
      {{1, 0, -3, 2}, {-2, 1}},
      {{2, -6, 6, -2}, {1}},        // triple root 1
      {{1, 0, 0, -8}, {2}},         // D > 0, q < 0
      {{1, 0, 3, 4}, {-1}},         // D > 0, p > 0
      {{1, 0, -3, 4}, {-2.1958f}},  // D > 0, p < 0, q > 0
  };
  constexpr u32 C = 0x08EE0000;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.c[2]);
    for (u32 i = 0; i < 4; ++i) put(C + 4 * i, c.c[i]);
    for (u32 i = 0; i < 3; ++i) put(OUT + 4 * i, 99.0f);
    reg(R_A1) = OUT;
    reg(R_A2) = C;
    call(eb::cubic_real_roots::address);
    ASSERT_EQ(reg(R_V0), c.roots.size());
    for (u32 i = 0; i < c.roots.size(); ++i) EXPECT_NEAR(at(OUT + 4 * i), c.roots[i], 2e-3f) << i;
    for (u32 i = static_cast<u32>(c.roots.size()); i < 3; ++i) EXPECT_EQ(at(OUT + 4 * i), 99.0f) << i;
  }
}

TEST_F(FramesTest, QuinticRootsBySimultaneousIteration) {
  // Start points on a circle and the exponents 1/i, as the game's data holds them.
  for (u32 j = 0; j < 5; ++j) {
    const f32 a = 0.4f + 1.2566371f * j;
    put(0x089AD1DC + 8 * j, std::cos(a));
    put(0x089AD1DC + 8 * j + 4, std::sin(a));
  }
  for (u32 i = 2; i <= 5; ++i) put(0x089AD204 + 4 * i, 1.0f / i);
  constexpr u32 C = 0x08EE0000;
  // 2 (x - 1)(x - 2)(x + 3)(x^2 + 1) = 2 (x^5 - 6x^3 + 6x^2 - 7x + 6).
  const f32 c[6] = {2, 0, -12, 12, -14, 12};  // 2 (x^3 - 7x + 6)(x^2 + 1)
  for (u32 i = 0; i < 6; ++i) put(C + 4 * i, c[i]);
  reg(R_A1) = OUT;
  reg(R_A2) = C;
  call(eb::quintic_roots::address);
  std::vector<f32> real;
  u32 complex = 0;
  for (u32 j = 0; j < 5; ++j) {
    const f32 re = at(OUT + 8 * j), im = at(OUT + 8 * j + 4);
    if (std::fabs(im) < 1e-3f) {
      real.push_back(re);
    } else {
      ++complex;
      EXPECT_NEAR(std::fabs(im), 1.0f, 1e-3f);
      EXPECT_NEAR(re, 0.0f, 1e-3f);
    }
  }
  std::sort(real.begin(), real.end());
  ASSERT_EQ(real.size(), 3u);
  EXPECT_EQ(complex, 2u);
  EXPECT_NEAR(real[0], -3.0f, 1e-3f);
  EXPECT_NEAR(real[1], 1.0f, 1e-3f);
  EXPECT_NEAR(real[2], 2.0f, 1e-3f);
}

}  // namespace
