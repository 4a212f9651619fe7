// The em20 pose of joints 37 to 39: the counter's step by status and hit points, the kinds that
// are posed, and the three rebuilt joint matrices at the counter's ends and between.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em20/em20_monster.h"

namespace {

namespace em = game::em20;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Calls the pose routine on a small actor in guest memory and compares the counter and the three
// joint matrices with ones built here. The joint lookup is faked to return a block for each joint
// and to note its number, and the hit-point fraction is faked from a field that tests can change.
// The expected matrices come from angles in degrees and the standard sine and cosine, independent
// of the routine's radian constants. run() stores the counter before the call, so the pose
// compared belongs to the counter after its step.
constexpr u32 ACTOR = 0x08C00000, JOINTS = 0x08C40000, JOINT_SIZE = 0x400;
constexpr u32 H = em::em20_pose_joints_37_to_39::address;

struct M {
  f32 m[4][4];
};
constexpr f32 DEG = std::numbers::pi_v<f32> / 180.0f;
// Plain a times b. The routine multiplies each new turn on the right, so its first turn is the
// left factor here: y, then z is mul(ry, rz).
M mul(const M& a, const M& b) {
  M o{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k) o.m[i][j] += a.m[i][k] * b.m[k][j];
  return o;
}
// The sine signs match the routine's row layout, with +s above the diagonal; swapping them would
// turn the other way.
M rx(f32 d) {
  const f32 s = std::sin(d * DEG), c = std::cos(d * DEG);
  return M{{{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}};
}
M ry(f32 d) {
  const f32 s = std::sin(d * DEG), c = std::cos(d * DEG);
  return M{{{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}}};
}
M rz(f32 d) {
  const f32 s = std::sin(d * DEG), c = std::cos(d * DEG);
  return M{{{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

class Em20PoseJointsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em20::kit_register_module);
    fake_fn(eb::model_joint_at::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_GE(reg(R_A1), 37u);
      EXPECT_LE(reg(R_A1), 39u);
      joints.push_back(reg(R_A1));
      reg(R_V0) = joint(reg(R_A1));
    });
    fake_fn(gt::actor_kind_hp_fraction::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      guest_regs.f[0] = fraction;
    });
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 6);
    // With the default fraction 0.5 the counter's threshold is 500 hit points.
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 1000);
    for (u32 j = 37; j <= 39; ++j) {
      // Filler that no expected pose contains, so a matrix word left unwritten shows up.
      for (u32 i = 0; i < 16; ++i) psp_store_float(joint(j) + 336 + 4 * i, 9.0f);
      // The translation is the matrix's fourth row (336 + 48 = 384). Each joint gets its own
      // numbers, such as 380, 381, 382 for joint 38, so a mix-up between joints is caught.
      for (u32 i = 0; i < 3; ++i) psp_store_float(joint(j) + 384 + 4 * i, static_cast<f32>(10 * j + i));
    }
  }
  static u32 joint(u32 n) { return JOINTS + JOINT_SIZE * (n - 37); }
  u32 counter() const { return psp_load_u8(ACTOR + EM20_MONSTER_POSE_COUNTER); }
  void run(u32 status, s32 hp, u32 count) {
    joints.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_STATUS, status);
    // Stored as a halfword, so -1 becomes 0xFFFF and the routine must read it back as signed.
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, static_cast<u16>(hp));
    psp_store_u8(ACTOR + EM20_MONSTER_POSE_COUNTER, count);
    reg(R_A0) = ACTOR;
    call(H);
  }
  void expect_joint(u32 n, const M& want) {
    SCOPED_TRACE(n);
    // The rotation rows are compared with a tolerance because the two sides compute sines
    // differently; the translation and the corner 1.0 are copied values and must match exactly.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 4; ++j)
        EXPECT_NEAR(psp_load_float(joint(n) + 336 + 16 * i + 4 * j), want.m[i][j], 1e-5f) << i << "," << j;
    for (int j = 0; j < 3; ++j) EXPECT_EQ(psp_load_float(joint(n) + 384 + 4 * j), static_cast<f32>(10 * n + j));
    EXPECT_EQ(psp_load_float(joint(n) + 396), 1.0f);
  }
  f32 fraction = 0.5f;
  std::vector<u32> joints;
};

TEST_F(Em20PoseJointsTest, CounterRisesInStatus1WithEnoughHitPoints) {
  struct Case {
    u32 status;
    s32 hp;
    u32 before, after;
  };
  // At the threshold of 500, 500 rises and 499 falls. The counter stops at 30 and at 0, a status
  // other than 1 falls despite 900 points, and -1 must count as below the threshold, not as 65535.
  const Case cases[] = {{1, 500, 4, 5}, {1, 499, 4, 3}, {1, 900, 30, 30}, {2, 900, 4, 3}, {0, 900, 0, 0},
                        {1, 499, 0, 0}, {1, -1, 30, 29}, {2, 900, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.status << " " << c.hp << " " << c.before);
    run(c.status, c.hp, c.before);
    EXPECT_EQ(counter(), c.after);
    // Each joint is looked up twice, for its translation and for storing the result, even when the
    // counter did not move.
    EXPECT_EQ(joints, (std::vector<u32>{37, 37, 38, 38, 39, 39}));
  }
}

TEST_F(Em20PoseJointsTest, ThresholdIsTruncatedAndSignExtended) {
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 999);
  fraction = 0.5f;  // 499.5 -> 499
  run(1, 499, 4);
  EXPECT_EQ(counter(), 5u);
  // A negative maximum gives the threshold -10, so -10 still rises and -11 falls.
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 0xFFF6);  // -10
  fraction = 1.0f;
  run(1, -10, 4);
  EXPECT_EQ(counter(), 5u);
  run(1, -11, 4);
  EXPECT_EQ(counter(), 3u);
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 1000);
  // 1000 x 70 = 70000 does not fit a halfword; 70000 - 65536 = 4464 is what the hit points are
  // compared with.
  fraction = 70.0f;  // 70000 -> 4464 as a halfword
  run(1, 4464, 4);
  EXPECT_EQ(counter(), 5u);
  run(1, 4463, 4);
  EXPECT_EQ(counter(), 3u);
}

TEST_F(Em20PoseJointsTest, OnlyKinds6_38_40_78AreTouched) {
  // 39 and 77 sit right beside posed kinds, so a range check in place of the exact list would
  // fail.
  for (u32 kind : {20u, 39u, 0u, 77u}) {
    SCOPED_TRACE(kind);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    run(1, 900, 4);
    EXPECT_EQ(counter(), 4u);
    EXPECT_TRUE(joints.empty());
    EXPECT_EQ(psp_load_float(joint(37) + 336), 9.0f);
  }
  for (u32 kind : {6u, 38u, 40u, 78u}) {
    SCOPED_TRACE(kind);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    run(1, 900, 4);
    EXPECT_EQ(counter(), 5u);
  }
}

TEST_F(Em20PoseJointsTest, PoseAtTheTopAndTheBottomAndBetween) {
  // At 30: x is 30 x 2.5 - 75 = 0, y is 30 - 30 = 0, and z is 50 - 30 x 50/12 = -75, with the
  // opposite sign for joint 39.
  run(1, 900, 30);
  expect_joint(37, rx(0));
  expect_joint(38, mul(ry(0), rz(-75)));
  expect_joint(39, mul(ry(0), rz(75)));
  run(2, 900, 0);
  expect_joint(37, rx(-75));
  expect_joint(38, mul(ry(30), rz(50)));
  expect_joint(39, mul(ry(-30), rz(-50)));
  // The counter steps to 12 before posing: x is 30 - 75 = -45, y is 30 - 12 = 18, and z is 50 - 50
  // = 0.
  run(1, 900, 11);  // counter 12
  expect_joint(37, rx(-45));
  expect_joint(38, mul(ry(18), rz(0)));
  expect_joint(39, mul(ry(-18), rz(0)));
}

TEST_F(Em20PoseJointsTest, FrameAndSavedRegisters) {
  // The routine keeps the counter in f20, so the caller's f20 and f21 must be saved in the frame
  // and be back after the return.
  guest_regs.f[20] = 3.5f;
  guest_regs.f[21] = -2.0f;
  fake_fn(gt::actor_kind_hp_fraction::address, [this] {
    EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 128);
    EXPECT_EQ(psp_load_u32(reg(R_SP) + 28), GuestTest::RETURN_POINT);
    EXPECT_EQ(psp_load_float(reg(R_SP) + 8), 3.5f);
    EXPECT_EQ(psp_load_float(reg(R_SP) + 12), -2.0f);
    EXPECT_EQ(reg(R_S1), ACTOR);
    EXPECT_EQ(reg(R_S0), ACTOR + 1936);
    guest_regs.f[0] = 0.5f;
  });
  fake_fn(eb::model_joint_at::address, [this] {
    // the second lookup of each joint finds the rebuilt matrix in the frame
    if (joints.size() % 2 == 1) { EXPECT_EQ(psp_load_float(reg(R_SP) + 32 + 60), 1.0f); }
    joints.push_back(reg(R_A1));
    reg(R_V0) = joint(reg(R_A1));
  });
  run(1, 900, 4);
  EXPECT_EQ(guest_regs.f[20], 3.5f);
  EXPECT_EQ(guest_regs.f[21], -2.0f);
}

}  // namespace
