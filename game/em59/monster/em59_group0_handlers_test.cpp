// The em59 group-0 handlers: each one-shot's step 0 (motion record, +640, bit 1 of +1040), the
// waits for a layer to run out, the idles' same-update end under local control, the turn's snap
// window and frame-60 test, the chain of code 34 to the take-off, and the layered hold's layers
// and its timer.
#include <gtest/gtest.h>

#include "game/em59/monster/em59_handler_test_fixture.h"

namespace {

using namespace em59_test;
namespace em = game::em59;
namespace gt = game::game_task;

using Log = std::vector<Call>;

// Tests the step machines one update at a time: each case sets the step and the inputs, runs the
// handler once, then checks the step it left and the calls it made.
class Em59Group0HandlersTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    // Each layer call leaves two log entries, the motion and then "on" with the layer number from
    // t0, so a motion sent to the wrong layer shows up.
    logged(gt::actor_set_layer_motion::address, "layer", [this] {
      EXPECT_EQ(reg(R_A2), 10u);
      EXPECT_EQ(reg(R_A3), 0u);
      log.push_back({"on", reg(R_T0)});
      // Bit 1 of +1040 is clear while the layers are set.
      EXPECT_EQ(collision() & 2, 0u);
    });
    logged(gt::yaw_between_points::address, "yaw", [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
      // The extra bit 16 shows that only the low halfword of the returned yaw reaches the turn
      // target.
      reg(R_V0) = 0x10000 | 0x2345;
    });
    logged_any(game::eboot::animation_frame_reached_test::address, "frame", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 60.0f);
      reg(R_V0) = frame_reached;
    });
  }
  // The answer of the frame test; zero holds the turn handler at step 1.
  u32 frame_reached = 0;
};

TEST_F(Em59Group0HandlersTest, StepZeroStartsTheMotion) {
  struct Case {
    u32 address, record, collision_after;
  };
  // The idles set bit 1 of the collision flags and the other handlers clear it, so 0xF1 or 0xF3
  // ends as 0xF3 for the idles and 0xF1 for the rest. The other bits must stay as they were.
  const Case CASES[] = {
      {em::em59_action_idle::address, 1, 0xF3},       {em::em59_action_idle_b::address, 31, 0xF3},
      {em::em59_action_face_target_point::address, 32, 0xF1}, {em::em59_action_motion34_chain::address, 34, 0xF1},
      {em::em59_action_motion34::address, 34, 0xF1},  {em::em59_action_motion33::address, 33, 0xF1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.record);
    // Both starting values are tried, so a handler that toggled the bit or left it alone would
    // fail.
    for (const u32 before : {0xF1u, 0xF3u}) {
      set_step(0);
      psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
      psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, before);
      // Layer 0 has already run out, yet the step must end at 1: the update that starts the motion
      // does not also test for its end.
      running(false, 0);
      run(c.address);
      EXPECT_EQ(step(), 1u);
      EXPECT_EQ(ground(), 0u);
      EXPECT_EQ(collision(), c.collision_after);
      ASSERT_FALSE(log.empty());
      EXPECT_EQ(log[0], (Call{"motion", c.record}));
    }
  }
  EXPECT_EQ(log, (Log{{"motion", 33}}));
}

TEST_F(Em59Group0HandlersTest, IdlesEndInTheUpdateTheirMotionRunsOut) {
  for (const u32 address : {u32{em::em59_action_idle::address}, u32{em::em59_action_idle_b::address}}) {
    struct Case {
      u32 step;
      bool playing, controlled;
      u32 step_after;
      bool idle;
    };
    // With the motion over and local control, step 1 reaches 3 in one call, because the test for
    // step 2 follows the move to 2 instead of being its alternative. Without control it stops at
    // 2. From step 2 only control matters, so a playing layer no longer holds it back. Steps 3 and
    // 9 do nothing.
    const Case CASES[] = {
        {1, true, true, 1, false},  {1, false, true, 3, true}, {1, false, false, 2, false},
        {2, true, true, 3, true},   {2, true, false, 2, false}, {3, false, true, 3, false},
        {9, false, true, 9, false},
    };
    for (const Case& c : CASES) {
      SCOPED_TRACE(&c - CASES);
      set_step(c.step);
      running(c.playing, 0);
      controlled(c.controlled);
      run(address);
      EXPECT_EQ(step(), c.step_after);
      EXPECT_EQ(log, (c.idle ? Log{{"idle", 0xA1A1A1A1}} : Log{}));
    }
  }
}

TEST_F(Em59Group0HandlersTest, FaceTargetPointSnapsWithinHalfAWindowAndWaitsForLayer1) {
  set_step(0);
  run(em::em59_action_face_target_point::address);
  EXPECT_EQ(log, (Log{{"motion", 32}, {"yaw", MONSTER + GAME_ACTOR_POSITION}}));
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), 0x2345u);  // the low 16 bits
  struct Case {
    u32 target, yaw, yaw_after;
  };
  // The handler snaps when (target - yaw + 512) & 0xFFFF is below 1024, that is for differences
  // from -512 to 511. A difference of 512 gives 1024 and fails; -512 gives 0 and passes. For
  // 0x00FF against 0xFF00 the difference wraps to 511, giving 1023. A snap writes the whole yaw
  // word, so the upper half 0xABCD is lost; without one it stays.
  const Case CASES[] = {
      {0x1200, 0x1000, 0x1000},      // the target 512 above the yaw: no snap
      {0x1000, 0x1200, 0x1000},      // 512 below: snap
      {0x11FF, 0x1000, 0x11FF},      // 511 above: snap
      {0x0DFF, 0x1000, 0x1000},      // 513 below: no snap
      {0x1000, 0x1000, 0x1000},
      {0x00FF, 0xABCDFF00, 0x00FF},  // across the full turn; only the yaw's low 16 bits count
      {0x0100, 0xABCDFF00, 0xABCDFF00},
      {0x8000, 0x0000, 0x0000},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(1);
    psp_store_u16(MONSTER + GAME_ACTOR_TURN_TARGET, c.target);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    // Keeps the handler at step 1, so each case shows the snap alone.
    frame_reached = 0;
    run(em::em59_action_face_target_point::address);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.yaw_after);
    EXPECT_EQ(step(), 1u);
  }
  // The step is still 1 from the last case. Both layers are playing, so the move to 2 comes from
  // the frame test alone.
  frame_reached = 1;
  running(true, 0);
  running(true, 1);
  run(em::em59_action_face_target_point::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log, (Log{{"frame", 0}}));
  // Step 2 waits for layer 1, not layer 0.
  running(false, 0);
  run(em::em59_action_face_target_point::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_TRUE(log.empty());
  running(true, 0);
  running(false, 1);
  run(em::em59_action_face_target_point::address);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log, (Log{{"idle", 0xA1A1A1A1}}));
  // Step 3 matches no branch, so the return to idle is asked for only once.
  run(em::em59_action_face_target_point::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em59Group0HandlersTest, SingleMotionsGoOnWhenLayer0RunsOut) {
  struct Case {
    u32 address, code, step;
    bool playing, controlled;
    u32 step_after;
    Log log;
  };
  const u32 CHAIN = em::em59_action_motion34_chain::address, M34 = em::em59_action_motion34::address,
            M33 = em::em59_action_motion33::address;
  // In the chain handler the action number decides only at step 1: 34 asks for the take-off, with
  // or without control, and 4 returns to idle. At step 2 the number is not read, so code 4 asks
  // for the take-off too, but only under local control. The last handler stays at step 1 after its
  // call, unlike the one before it, which moves to 2.
  const Case CASES[] = {
      {CHAIN, 4, 1, true, true, 1, {}},
      {CHAIN, 4, 1, false, true, 2, {{"idle", 0xA1A1A1A1}}},
      {CHAIN, 34, 1, false, false, 2, {{"change2,25", 1}}},
      {CHAIN, 34, 2, true, true, 2, {{"change2,25", 1}}},  // asked again while the action stands
      {CHAIN, 4, 2, true, true, 2, {{"change2,25", 1}}},
      {CHAIN, 34, 2, false, false, 2, {}},
      {CHAIN, 34, 3, false, true, 3, {}},
      {M34, 5, 1, true, true, 1, {}},
      {M34, 35, 1, false, false, 2, {{"idle", 0xA1A1A1A1}}},
      {M34, 5, 2, false, true, 2, {}},
      {M33, 9, 1, true, true, 1, {}},
      {M33, 9, 1, false, false, 1, {{"idle", 0xA1A1A1A1}}},
      {M33, 9, 2, false, true, 2, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, c.code);
    set_step(c.step);
    running(c.playing, 0);
    controlled(c.controlled);
    run(c.address);
    EXPECT_EQ(step(), c.step_after);
    EXPECT_EQ(log, c.log);
  }
}

TEST_F(Em59Group0HandlersTest, LayeredHoldSetsTheLayersThenCountsDown) {
  struct Case {
    u32 motion0, motion1;
    Log log;
  };
  // Each layer's motion halfword is compared on its own, and only a layer not yet on its motion is
  // set. With 1001 and 1200, layer 0 is left alone and layer 1 gets 1201.
  const Case CASES[] = {
      {1001, 1200, {{"layer", 1201}, {"on", 1}}},
      {1000, 1201, {{"layer", 1001}, {"on", 0}}},
      {1001, 1201, {}},
      {0, 0, {{"layer", 1001}, {"on", 0}, {"layer", 1201}, {"on", 1}}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(0);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, c.motion0);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 2, c.motion1);
    // Bit 1 starts clear and must be set at the end even when neither layer needed a motion: 0x10
    // becomes 0x12.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x10);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    run(em::em59_action_layered_hold::address);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(collision(), 0x12u);
    EXPECT_EQ(ground(), 2u);  // the hold leaves +640 alone
  }
  // The last case left the step at 1, so the runs below go straight to the countdown.
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 2);
  // From 2, the first update leaves 1 and no end flag; the second leaves 0 and sets it. The timer
  // is not stopped at zero but goes on to -1 and -2, with the flag still set.
  const u32 LEFT[] = {1, 0, 0xFFFFFFFF, 0xFFFFFFFE};
  for (const u32 left : LEFT) {
    run(em::em59_action_layered_hold::address);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), left);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), left == 1 ? 0u : 1u);
  }
  // Subtracting 1 gives 0x7FFFFFFF, which is positive as a signed value, so the end flag stays 0.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 0x80000000);  // the most negative: wraps to positive
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
  run(em::em59_action_layered_hold::address);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 0u);
  // Past step 1 the hold no longer touches the timer.
  set_step(2);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  run(em::em59_action_layered_hold::address);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 1u);
  EXPECT_TRUE(log.empty());
}

}  // namespace
