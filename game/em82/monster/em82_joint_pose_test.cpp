// The em82 pose of joints 37 to 39: the counter's step by status, flag, hit points and the kind's
// share of the maximum (its low 16 bits signed), and the three joint matrices at counters 0, 30
// and 60: rotations about x and y with each joint's translation kept and the bottom row
// (0, 0, 0, 1).
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em82/em82_monster.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000, JOINTS = 0x08C50000;
constexpr u32 RAISED = 0x20;
constexpr double PI = 3.14159265358979323846;

u32 joint(u32 n) { return JOINTS + 0x400 * (n - 37); }

class Em82JointPoseTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    fake_logged(gt::actor_kind_hp_fraction::address, "share", [this] { guest_regs.f[0] = factor; });
    fake_logged(eb::model_joint_at::address, "joint", [this] {
      EXPECT_EQ(reg(R_S0), ACTOR + EM82_MONSTER_BLOCK);  // the own block, as the routine keeps it
      reg(R_V0) = joint(reg(R_A1));
    });
    for (u32 n = 37; n <= 39; ++n) {
      for (u32 k = 0; k < 16; ++k) psp_store_float(joint(n) + 336 + 4 * k, 9.0f);  // the animation's pose
      psp_store_float(joint(n) + 384, 1.0f * n);
      psp_store_float(joint(n) + 388, -2.0f);
      psp_store_float(joint(n) + 392, 0.5f * n);
    }
  }

  struct State {
    u32 status, flags, counter;
    s32 hp = 100, maximum = 100;
  };
  u32 run(const State& st) {
    psp_store_u8(ACTOR + GAME_ACTOR_STATUS, st.status);
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, st.flags | 0x1000);
    psp_store_u8(ACTOR + EM82_MONSTER_POSE_COUNTER, st.counter);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, static_cast<u32>(st.hp) & 0xFFFF);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, static_cast<u32>(st.maximum) & 0xFFFF);
    call_log.clear();
    reg(R_A0) = ACTOR;
    call(em::em82_joint_pose_update::address);
    return psp_load_u8(ACTOR + EM82_MONSTER_POSE_COUNTER);
  }
  f32 m(u32 n, u32 row, u32 column) { return psp_load_float(joint(n) + 336 + 16 * column + 4 * row); }
  // The joint's matrix against rows R (3 x 3) and its translation.
  void expect_matrix(u32 n, const double r[3][3]) {
    SCOPED_TRACE("joint " + std::to_string(n));
    for (u32 i = 0; i < 3; ++i) {
      for (u32 j = 0; j < 3; ++j) EXPECT_NEAR(m(n, i, j), r[i][j], 2e-6) << i << "," << j;
      EXPECT_EQ(m(n, 3, i), 0.0f);
    }
    EXPECT_EQ(m(n, 0, 3), 1.0f * n);
    EXPECT_EQ(m(n, 1, 3), -2.0f);
    EXPECT_EQ(m(n, 2, 3), 0.5f * n);
    EXPECT_EQ(m(n, 3, 3), 1.0f);
  }

  // The calls in order: 0 for the kind's share (asked of the actor), the joint number for each
  // joint asked of the animator.
  std::vector<u32> calls() const {
    std::vector<u32> out;
    for (const guest_call& c : call_log) {
      if (c.name == "share") {
        EXPECT_EQ(c.arg(0), ACTOR);
        out.push_back(0);
      } else {
        EXPECT_EQ(c.arg(0), ACTOR + GAME_ACTOR_ANIMATOR);
        out.push_back(c.arg(1));
      }
    }
    return out;
  }

  f32 factor = 0.5f;
};

TEST_F(Em82JointPoseTest, TheCounterStepsTowardItsTarget) {
  struct Case {
    u32 status, flags, counter;
    s32 hp, maximum;
    f32 factor;
    u32 after;
    bool asks;  // the kind's share is asked for
  };
  const Case cases[] = {
      {0, 0, 5, 100, 100, 0.5f, 4, false},        // status 0, flag clear: lower
      {0, 0, 0, 100, 100, 0.5f, 0, false},
      {0, 0, 61, 100, 100, 0.5f, 60, false},      // above 60 too
      {0, RAISED, 60, 100, 100, 0.5f, 60, true},  // raise, held at 60
      {0, RAISED, 59, 100, 100, 0.5f, 60, true},
      {0, RAISED, 70, 100, 100, 0.5f, 70, true},  // above 60: left
      {3, 0, 29, 100, 100, 0.5f, 30, true},       // toward 30
      {3, 0, 30, 100, 100, 0.5f, 30, true},
      {3, 0, 31, 100, 100, 0.5f, 30, true},
      {3, 0, 0, 100, 100, 0.5f, 1, true},
      {3, 0, 70, 100, 100, 0.5f, 69, true},
      {3, RAISED, 10, 49, 100, 0.5f, 9, true},    // below the share: lower
      {3, RAISED, 0, 49, 100, 0.5f, 0, true},
      {3, 0, 40, 49, 100, 0.5f, 39, true},
      {3, RAISED, 10, 50, 100, 0.5f, 11, true},   // at the share: not lower
      {3, RAISED, 10, 500, 1001, 0.5f, 11, true}, // 500.5 truncates to 500
      {3, RAISED, 10, 499, 1001, 0.5f, 9, true},
      {3, RAISED, 10, 100, 30000, 2.0f, 11, true},  // 60000 reads as -5536: not lower
      {3, RAISED, 10, -6000, 30000, 2.0f, 9, true},
      {3, RAISED, 10, -6, 10, -0.55f, 9, true},     // -5.5 truncates toward zero: -6 is below -5
      {3, RAISED, 10, -5, 10, -0.55f, 11, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("status " + std::to_string(c.status) + " flags " + std::to_string(c.flags) + " counter " +
                 std::to_string(c.counter) + " hp " + std::to_string(c.hp) + "/" + std::to_string(c.maximum));
    factor = c.factor;
    State st{c.status, c.flags, c.counter};
    st.hp = c.hp;
    st.maximum = c.maximum;
    EXPECT_EQ(run(st), c.after);
    const std::vector<u32> joints = {37, 37, 38, 38, 39, 39};
    std::vector<u32> expected = joints;
    if (c.asks) expected.insert(expected.begin(), 0);
    EXPECT_EQ(calls(), expected);
  }
}

TEST_F(Em82JointPoseTest, MatricesFollowTheCounter) {
  struct Case {
    State st;
    double a1, a2, a3;  // degrees: joint 37 about x, joints 38/39 about x, joint 38 about y
  };
  const Case cases[] = {
      {{0, 0, 0}, -30, -15, 10},                   // held at 0
      {{3, 0, 30}, 0, 0, 0},                       // held at 30
      {{0, RAISED, 60}, 30, 15, -10},              // held at 60
      {{3, 0, 44}, 13, 6.5, 10 - 43.0 / 3},        // 44 - 1 = 43
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.st.counter);
    run(c.st);
    const double t1 = c.a1 * PI / 180, t2 = c.a2 * PI / 180, t3 = c.a3 * PI / 180;
    const double rx1[3][3] = {{1, 0, 0}, {0, std::cos(t1), -std::sin(t1)}, {0, std::sin(t1), std::cos(t1)}};
    expect_matrix(37, rx1);
    // Ry(t) . Rx(t2)
    auto yx = [&](double t, double out[3][3]) {
      const double ry[3][3] = {{std::cos(t), 0, std::sin(t)}, {0, 1, 0}, {-std::sin(t), 0, std::cos(t)}};
      const double rx[3][3] = {{1, 0, 0}, {0, std::cos(t2), -std::sin(t2)}, {0, std::sin(t2), std::cos(t2)}};
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
          out[i][j] = 0;
          for (int k = 0; k < 3; ++k) out[i][j] += ry[i][k] * rx[k][j];
        }
    };
    double j38[3][3], j39[3][3];
    yx(t3, j38);
    yx(-t3, j39);
    expect_matrix(38, j38);
    expect_matrix(39, j39);
  }
}

TEST_F(Em82JointPoseTest, TheAnglesLieInTheFrame) {
  run({3, 0, 30});
  // The five angle words, 128 bytes below the caller's sp at +108 to +124.
  const u32 frame = GuestTest::STACK_TOP - 128;
  EXPECT_EQ(psp_load_float(frame + 124), 30.0f * 0.017453292f - 0.52359879f);
  EXPECT_EQ(psp_load_float(frame + 120), 30.0f * 0.0087266462f + -0.26179939f);
  EXPECT_EQ(psp_load_float(frame + 116), 0.17453294f - 30.0f * 0.0058177644f);
  EXPECT_EQ(psp_load_float(frame + 112), 30.0f * 0.0087266462f + -0.26179939f);
  EXPECT_EQ(psp_load_float(frame + 108), 30.0f * 0.0058177644f - 0.17453294f);
  // Words the routine does not use keep the dirty stack: +12 and +96 to +104.
  for (u32 off : {12u, 96u, 100u, 104u})
    EXPECT_EQ(psp_load_u32(frame + off), GuestTest::stack_pattern(frame + off)) << off;
  // The working matrix at +32 holds joint 39's, as it was copied out.
  for (u32 k = 0; k < 16; ++k) EXPECT_EQ(psp_load_u32(frame + 32 + 4 * k), psp_load_u32(joint(39) + 336 + 4 * k)) << k;
}

// Entered at the fix-up of a converted counter whose top bit was set, f0 gains 2^32 before the
// angle of joint 37 is formed; the rest of the run follows the counter in memory.
TEST_F(Em82JointPoseTest, TheTopBitFixUpAddsTwoToThe32) {
  psp_store_u8(ACTOR + EM82_MONSTER_POSE_COUNTER, 30);
  // The routine's frame as it stands at that point, below the caller's sp.
  const u32 frame = GuestTest::STACK_TOP - 128;
  reg(R_SP) = frame;
  psp_store_u32(frame + 28, GuestTest::RETURN_POINT);
  psp_store_u32(frame + 16, 0x1600);
  psp_store_u32(frame + 20, 0x1601);
  psp_store_u32(frame + 24, 0x1602);
  for (u32 off : {0u, 4u, 8u}) psp_store_float(frame + off, 5.0f);
  for (u32 k = 0; k < 16; ++k) psp_store_float(frame + 32 + 4 * k, k % 5 == 0 ? 1.0f : 0.0f);
  reg(R_S1) = ACTOR;
  reg(R_V0) = joint(37);
  guest_regs.f[0] = -2147483648.0f;  // the word 0x80000000 converted as signed
  guest_regs.f[1] = 7.0f;
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    call(0x09d2cd14);
  }
  // call() reports the registers that came back from the frame as they were set up there.
  EXPECT_GT(results.size(), 0);
  EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP);
  EXPECT_EQ(reg(R_S1), 0x1601u);
  EXPECT_EQ(guest_regs.f[20], 5.0f);
  EXPECT_EQ(psp_load_float(frame + 124), 2147483648.0f * 0.017453292f - 0.52359879f);
  // The joints after it take the counter (30) from memory.
  EXPECT_EQ(psp_load_float(frame + 120), 30.0f * 0.0087266462f + -0.26179939f);
  EXPECT_EQ(calls(), (std::vector<u32>{37, 38, 38, 39, 39}));
}

}  // namespace
