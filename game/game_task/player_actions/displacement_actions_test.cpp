// The hop, the backward slide and the forward walk: how far and which way each moves the
// character, when, and the follow-ups.
#include <gtest/gtest.h>

#include <cmath>

#include "game/game_task/player_actions/player_actions_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

using Log = std::vector<std::string>;

// The default facing (0.6, 0, 0.8) has length 1, so a move of d along it shows up as 0.6 d in x
// and 0.8 d in z, with both axes distinguishable in the expectations.
class DisplacementTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    logged(eb::model_object_position_step::address, "position_step", {});
    // The listed registers follow the name in the log entry, which is how the slide's two spawns
    // can be told apart: "spawn0d 5 9" and "spawn0d 8 9".
    logged(gs::spawn_class0d_at_entity_unit::address, "spawn0d", {R_A1, R_A2});
    facing(0.6f, 0.8f);
  }
  // Orientation rows: sideways (+16) and up (+32) unit rows, facing (+48) = (x, 0, z).
  void facing(f32 x, f32 z) {
    // Each row takes four words, the last one zero, so the twelve values fill +16 to +63. The
    // sideways row (z, 0, -x) is perpendicular to the facing row; all three are unit rows only if
    // x² + z² = 1.
    const f32 rows[12] = {z, 0, -x, 0, 0, 1, 0, 0, x, 0, z, 0};
    for (u32 i = 0; i < 12; ++i) set_f(16 + 4 * i, rows[i]);
  }
  void place(f32 x, f32 y, f32 z) {
    set_f(512, x);
    set_f(516, y);
    set_f(520, z);
  }
};

TEST_F(DisplacementTest, HopVelocityAlongTheFacingAngle) {
  struct Case {
    u32 variant, facing, flags;
    f32 vx, vz;
    const char* motion;
  };
  // The velocity is d (sin yaw, 0, cos yaw) with d = 4 for a nonzero variant and -4 for 0. Facing
  // 0x4000 is a quarter turn, so it gives x only; at 0x8000 the cosine is -1 and the backward hop
  // comes out as z = +4. Variant 7 shows that the test is for nonzero, not for 1, and flag 8
  // selects motion 1211.
  const Case CASES[] = {
      {1, 0x4000, 0, 4.0f, 0.0f, "motion 201 0 0"},  {0, 0x4000, 0, -4.0f, 0.0f, "motion 201 0 0"},
      {7, 0x0000, 8, 0.0f, 4.0f, "motion 1211 0 0"}, {0, 0x8000, 8, 0.0f, 4.0f, "motion 1211 0 0"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant * 0x10000 + c.facing);
    set_step(0);
    psp_store_u16(PC + 800, c.facing);
    psp_store_u32(PC + 1040, c.flags);
    // Nonzero values go into the fourth and y words first, so the zeros expected below prove that
    // the action writes them.
    psp_store_u32(PC + 588, 0x1234);
    psp_store_float(PC + 580, 9.0f);
    tick(gt::player_hop_action::address, c.variant);
    EXPECT_EQ(log, (Log{"timer_update 0", c.motion, "anim 0 0 1"}));
    EXPECT_EQ(step(), 1u);
    EXPECT_NEAR(f(576), c.vx, 1e-5);
    EXPECT_NEAR(f(580), 0.0f, 1e-6);
    EXPECT_NEAR(f(584), c.vz, 1e-5);
    EXPECT_EQ(psp_load_u32(PC + 588), 0u);
    // The frame: angle words (0, facing, 0, 0), angles (0, radians, 0) twice, local (0, 0, d, 0).
    const f32 yaw = static_cast<f32>(c.facing) * 9.58738e-5f;
    EXPECT_EQ(psp_load_u32(frame_sp + 96), 0u);
    EXPECT_EQ(psp_load_u32(frame_sp + 100), c.facing);
    EXPECT_EQ(psp_load_u32(frame_sp + 104), 0u);
    EXPECT_EQ(psp_load_u32(frame_sp + 108), 0u);
    for (u32 base : {16u, 132u}) {
      EXPECT_EQ(frame_float(base), 0.0f);
      EXPECT_NEAR(frame_float(base + 4), yaw, 1e-5);
      EXPECT_EQ(frame_float(base + 8), 0.0f);
    }
    // Only the first copy of the angles has a fourth word: the second starts at 132 and its three
    // floats end at 144, the size of the frame.
    EXPECT_EQ(psp_load_u32(frame_sp + 28), 0u);
    EXPECT_EQ(frame_float(112), 0.0f);
    EXPECT_EQ(frame_float(116), 0.0f);
    EXPECT_EQ(frame_float(120), c.variant ? 4.0f : -4.0f);
    EXPECT_EQ(psp_load_u32(frame_sp + 124), 0u);
  }
}

TEST_F(DisplacementTest, HopMovesFromFrame16AndEndsWithTheMotion) {
  set_step(1);
  at_frame(15.5f);
  tick(gt::player_hop_action::address, 1);
  EXPECT_EQ(log, Log{"reached 16"});
  at_frame(16.0f);
  tick(gt::player_hop_action::address, 1);
  EXPECT_EQ(log, (Log{"reached 16", "position_step"}));
  motion_running(false);
  // The frame test now fails although the frame is still 16, so no position step is logged. The
  // change to action 6 still comes, because the end of the motion is checked independently of the
  // frame test.
  psp_store_u8(PC + 190, 1);  // the gate: no frame passes
  tick(gt::player_hop_action::address, 1);
  EXPECT_EQ(log, (Log{"reached 16", "change 6"}));
}

TEST_F(DisplacementTest, SlideSpeedFollowsTheFrame) {
  struct Case {
    f32 frame, speed;  // 18 cos(90 (frame / 42) / 360 x 2 pi)
  };
  // At frame 21 the angle is 45 degrees, giving 18 x 0.7071 = 12.7279. Frame 39 is the last whole
  // frame before the stop at 40; it is reachable in step 1 because variant 0 does not break off at
  // 28.
  const Case CASES[] = {{0.0f, 18.0f}, {21.0f, 12.7279f}, {39.0f, 18.0f * std::cos(39.0f / 42.0f * 1.5707963f)}};
  set_step(0);
  // Step 2 counts in this byte, so the start must clear a leftover value.
  psp_store_u8(PC + 470, 5);
  tick(gt::player_slide_back_action::address, 0);
  EXPECT_EQ(log, (Log{"motion 218 4 0", "timer_update 0", "anim 0 0 1"}));
  EXPECT_EQ(psp_load_u8(PC + 470), 0u);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.frame);
    at_frame(c.frame);
    place(100.0f, 50.0f, 200.0f);
    // 3 is not a multiple of 7, which keeps the spawns out of the expected log.
    psp_store_u32(PC + 1012, 3);
    tick(gt::player_slide_back_action::address, 0);
    EXPECT_EQ(log, (Log{"reached 28", "reached 40"}));
    EXPECT_EQ(step(), 1u);
    EXPECT_NEAR(f(512), 100.0f - 0.6f * c.speed, 1e-3);
    EXPECT_EQ(f(516), 50.0f);
    EXPECT_NEAR(f(520), 200.0f - 0.8f * c.speed, 1e-3);
    EXPECT_NEAR(frame_float(60), c.frame / 42.0f * 1.5707963f, 1e-5);  // the angle
    EXPECT_NEAR(frame_float(56), c.speed / 18.0f, 1e-4);                 // its cosine
    // The slide leaves the fourth words of both vectors unwritten, unlike the walk, so they are
    // not checked here.
    EXPECT_EQ(frame_float(32), 0.0f);
    EXPECT_NEAR(frame_float(40), -c.speed, 1e-3);
    EXPECT_NEAR(frame_float(16), -0.6f * c.speed, 1e-3);
    EXPECT_NEAR(frame_float(24), -0.8f * c.speed, 1e-3);
  }
}

TEST_F(DisplacementTest, SlideSpawnsWhenTheMotionTimerIsAMultipleOf7) {
  // The remainder is signed: -7 spawns, while the same bits read as unsigned, 4294967289, leave 4
  // when divided by 7.
  for (u32 timer : {0u, 14u, static_cast<u32>(-7), 3u, static_cast<u32>(-8)}) {
    SCOPED_TRACE(static_cast<s32>(timer));
    set_step(1);
    at_frame(5.0f);
    psp_store_u32(PC + 1012, timer);
    tick(gt::player_slide_back_action::address, 0);
    const bool spawns = static_cast<s32>(timer) % 7 == 0;
    EXPECT_EQ(only("spawn0d"), spawns ? (Log{"spawn0d 5 9", "spawn0d 8 9"}) : Log{});
  }
}

TEST_F(DisplacementTest, SlideStepsByFrameAndVariant) {
  struct Case {
    u32 variant, step;
    f32 frame;
    u32 step_after;
    Log log;
  };
  // The frame 28 test comes first, so variant 1 at frame 40 still goes straight to step 3 and
  // never asks about 40. In step 2 variant 1 leaves at once from frame 44, while variant 2 meets
  // neither exit condition and stays.
  const Case CASES[] = {
      {1, 1, 28.0f, 3, {"reached 28", "motion 226 6 20"}},
      {0, 1, 40.0f, 2, {"reached 28", "reached 40"}},
      {1, 1, 40.0f, 3, {"reached 28", "motion 226 6 20"}},
      {1, 2, 43.0f, 2, {"reached 44"}},
      {1, 2, 44.0f, 3, {"reached 44", "motion 226 2 0"}},
      {2, 2, 44.0f, 2, {"reached 44"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant * 100 + c.step * 10);
    set_step(c.step);
    at_frame(c.frame);
    psp_store_u8(PC + 470, 0);
    place(1.0f, 2.0f, 3.0f);
    tick(gt::player_slide_back_action::address, c.variant);
    EXPECT_EQ(step(), c.step_after);
    EXPECT_EQ(log, c.log);
    // Both exits from step 1 jump past the move, so the character stays put on the tick that
    // changes the step.
    EXPECT_EQ(f(512), 1.0f);
  }
}

TEST_F(DisplacementTest, SlideVariant0NeedsTwoFramesPastFrame44ThenEnds) {
  set_step(2);
  at_frame(44.0f);
  psp_store_u8(PC + 470, 0);
  // The first tick raises +470 from 0 to 1, which is short of the 2 that variant 0 needs; the
  // second raises it to 2 and starts motion 226.
  tick(gt::player_slide_back_action::address, 0);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(PC + 470), 1u);
  tick(gt::player_slide_back_action::address, 0);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log, (Log{"reached 44", "motion 226 2 0"}));
  tick(gt::player_slide_back_action::address, 0);
  EXPECT_TRUE(log.empty());
  motion_running(false);
  tick(gt::player_slide_back_action::address, 0);
  EXPECT_EQ(log, Log{"change 12"});
}

TEST_F(DisplacementTest, WalkStepsForwardCountsDownAndSpawnsEveryTenthFrame) {
  psp_store_u16(PC + 4422, 0);  // the common checks (mode 1) end the state gauge every frame
  // The spawn check follows both branches of the action, so a multiple of 10 here makes even the
  // starting tick spawn.
  psp_store_u16(GAME_STATE + 28, 20);
  set_step(0);
  tick(gt::player_walk_forward_action::address);
  EXPECT_EQ(log, (Log{"motion 52 4 0", "timer_update 0", "anim 0 0 0", "flags_set 4096", "spawn1b 1"}));
  EXPECT_EQ(psp_load_u32(PC + 1044), 20u);
  EXPECT_EQ(psp_load_u16(PC + 1584), 30u);
  psp_store_u16(GAME_STATE + 28, 21);
  place(10.0f, 20.0f, 30.0f);
  // Twenty ticks bring the countdown to 0 and two more show that it does not wrap below it, while
  // the character keeps moving on all 22.
  for (u32 k = 1; k <= 22; ++k) tick(gt::player_walk_forward_action::address);
  EXPECT_EQ(log, Log{"request 2 28 0"});
  EXPECT_EQ(psp_load_u32(PC + 1044), 0u);  // 20 down to 0, then held
  EXPECT_NEAR(f(512), 10.0f + 22 * 2.0f * 0.6f, 1e-3);
  EXPECT_EQ(f(516), 20.0f);
  EXPECT_NEAR(f(520), 30.0f + 22 * 2.0f * 0.8f, 1e-3);
  // Read as a signed halfword this would be -6, which is not a multiple of 10, so the spawn proves
  // the unsigned load.
  psp_store_u16(GAME_STATE + 28, 0xFFFA);  // 65530, a multiple of 10 unsigned
  tick(gt::player_walk_forward_action::address);
  EXPECT_EQ(log, (Log{"request 2 28 0", "spawn1b 1"}));
  // The frame: the displacement (2 x the facing row, 0) and the local vector (0, 0, 2, 0).
  const f32 frame[8] = {1.2f, 0.0f, 1.6f, 0.0f, 0.0f, 0.0f, 2.0f, 0.0f};
  for (u32 i = 0; i < 8; ++i) {
    EXPECT_NEAR(frame_float(16 + 4 * i), frame[i], 1e-6) << i;
  }
  // The loop's tolerance would accept a tiny nonzero bit pattern; comparing the word demands exact
  // zero bits.
  EXPECT_EQ(psp_load_u32(frame_sp + 44), 0u);
}

}  // namespace
