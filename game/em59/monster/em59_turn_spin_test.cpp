// The em59 turn and spin actions: the turn's start with its bonus and, for variant 1, the random
// point 500 away at the monster's height; its end with the facing flag cleared; the spin's
// turning window between frames 44 and 90 and its end on layer 1.
#include <gtest/gtest.h>

#include "game/em59/monster/em59_handler_test_fixture.h"
#include "game_records/em59/globals.h"

namespace {

using namespace em59_test;
namespace em = game::em59;
namespace gt = game::game_task;
namespace eb = game::eboot;

using Log = std::vector<Call>;

// Runs both actions against logged fakes of the core's calls. The fakes look at guest memory and
// the stack while the action's frame is still open, and they answer from done and frame. A case
// therefore sets those two before run, then compares the log, the step and the monster's fields.
class Em59TurnSpinTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    // Copying the target point at the moment of the call proves that the action stores it before
    // the core's turn starts.
    logged(gt::actor_turn_with_motion_b::address, "start", [this] {
      for (u32 i = 0; i < 3; ++i) point[i] = fl(GAME_ACTOR_TARGET_POINT + 4 * i);
      // The 32-byte frame: the direction at +0, s0 +16, s1 +20, ra +28.
      expect_frame(32, 28);
      expect_saved(16, R_S0);
      expect_saved(20, R_S1);
      // The direction lives in the action's own frame, so it is read through sp here, before that
      // frame closes.
      direction_y = psp_load_u32(reg(R_SP) + 4);
    });
    logged(gt::actor_turn_with_motion::address, "turn", [this] { reg(R_V0) = done; });
    logged(eb::actor_flags_clear::address, "clear");
    logged_any(eb::animation_frame_reached_test::address, "reached", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      log.back().arg = static_cast<u32>(guest_regs.f[12]);
      // The limit is inclusive: at 44.0 the first test passes and the spin turns, at 90.0 the
      // second passes too and the turning stops.
      reg(R_V0) = guest_regs.f[12] <= frame ? 1 : 0;
    });
    set_fl(GAME_ACTOR_POSITION, 100.0f);
    set_fl(GAME_ACTOR_POSITION_Y, 40.0f);
    set_fl(GAME_ACTOR_POSITION_Z, -60.0f);
  }
  u32 done = 0, direction_y = 0;
  f32 frame = 0.0f;
  f32 point[3] = {};
};

TEST_F(Em59TurnSpinTest, TurnStartsWithTheBonusAndVariant1sRandomPoint) {
  struct Case {
    u32 variant, seed;
    f32 x, y, z;
  };
  // A full turn is 65536 units, so seed 16384 is a quarter: sine 1 gives x = 100 + 500 = 600 and
  // cosine 0 leaves z at -60. Seed 32768 gives z = -60 - 500 = -560. Variant 0x101 acts as 1
  // because the action keeps only the low byte.
  const Case CASES[] = {
      {0, 16384, 1.0f, 2.0f, 3.0f},        // the start's point stays
      {2, 16384, 1.0f, 2.0f, 3.0f},
      {1, 0, 100.0f, 40.0f, 440.0f},       // along +z
      {1, 16384, 600.0f, 40.0f, -60.0f},   // along +x
      {0x101, 32768, 100.0f, 40.0f, -560.0f},
      {1, 49152, -400.0f, 40.0f, -60.0f},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    // Of the two bits set here, 0x2 must go and 0x4 must survive.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x6);
    psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, c.seed);
    set_fl(GAME_ACTOR_TARGET_POINT, 1.0f);
    set_fl(GAME_ACTOR_TARGET_POINT + 4, 2.0f);
    set_fl(GAME_ACTOR_TARGET_POINT + 8, 3.0f);
    run(em::em59_action_turn::address, c.variant);
    // The single entry also shows that step 0 does not run on into step 1's turn within the same
    // update.
    EXPECT_EQ(log, (Log{{"start", EM59_TURN_TABLE}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(ground(), 0u);
    EXPECT_EQ(collision(), 0x4u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_TURN_STATE), 30u);
    EXPECT_NEAR(point[0], c.x, 0.01f);
    EXPECT_EQ(point[1], c.y);
    // Other variants do not write the direction slots, so their stack word says nothing.
    if ((c.variant & 0xFF) == 1) {
      EXPECT_EQ(direction_y, 0u);  // the turned (0, 0, 500) keeps y = 0
    }
    EXPECT_NEAR(point[2], c.z, 0.01f);
  }
}

TEST_F(Em59TurnSpinTest, TurnEndsWhenTheCoreReportsItComplete) {
  struct Case {
    u32 done, step_after;
    Log log;
  };
  // 0x201 completes because its low byte is 1, while 2 does not: the action compares with 1 and
  // does not accept just any nonzero result.
  const Case CASES[] = {
      {0, 1, {{"turn", EM59_TURN_TABLE}}},
      {0x201, 2, {{"turn", EM59_TURN_TABLE}, {"clear", 0x20000}, {"idle", 0xDEAD0005}}},
      {2, 1, {{"turn", EM59_TURN_TABLE}}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(1);
    done = c.done;
    run(em::em59_action_turn::address, 1);
    EXPECT_EQ(step(), c.step_after);
    EXPECT_EQ(log, c.log);
  }
  set_step(2);
  run(em::em59_action_turn::address, 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em59TurnSpinTest, SpinTurnsBetweenFrames44And90) {
  set_step(0);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  run(em::em59_action_spin::address);
  EXPECT_EQ(log, (Log{{"motion", 7}}));
  EXPECT_EQ(collision(), 0u);
  struct Case {
    f32 frame;
    u32 yaw_after;
    Log log;
  };
  // The yaw is an unsigned word, so 1000 - 1424 wraps to 0xFFFFFE58, which is -424.
  const Case CASES[] = {
      {43.9f, 1000, {{"reached", 44}}},
      {44.0f, 1000u - 1424u, {{"reached", 44}, {"reached", 90}}},
      {89.9f, 1000u - 1424u, {{"reached", 44}, {"reached", 90}}},
      {90.0f, 1000, {{"reached", 44}, {"reached", 90}}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.frame);
    set_step(1);
    running(true, 1);
    frame = c.frame;
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 1000);
    run(em::em59_action_spin::address);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.yaw_after);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(step(), 1u);
  }
  // One frame an update from 44 to 89: 46 turns, 65,504 units, the word not reduced.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0);
  // The 120 updates cross both limits, so an extra or missing turn at either edge would change the
  // sum. The total is 32 units short of a full turn.
  for (u32 f = 0; f < 120; ++f) {
    frame = static_cast<f32>(f);
    run(em::em59_action_spin::address);
  }
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0u - 65504u);
  // The end of layer 1, not layer 0.
  running(false, 0);
  frame = 0.0f;
  run(em::em59_action_spin::address);
  EXPECT_EQ(step(), 1u);
  running(true, 0);
  running(false, 1);
  run(em::em59_action_spin::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log, (Log{{"reached", 44}, {"idle", 0xDEAD0005}}));
  // Step 2 matches neither branch, so a finished spin makes no further calls.
  run(em::em59_action_spin::address);
  EXPECT_TRUE(log.empty());
}

}  // namespace
