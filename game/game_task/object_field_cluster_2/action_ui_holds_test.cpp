/*
 * Runs held actions one frame per tick and compares the calls logged by that tick, along with the
 * counters and flags left in the character. An action starts at step 0 and logs its start calls
 * there. Later ticks stay quiet until the motion stops, a wait byte or timer reaches 0, or a
 * record byte is cleared, and then a change call is logged. Cases share one character, so each
 * resets the step and the fields it depends on.
 */
#include "game/game_task/object_field_cluster_2/set0_test_fixture.h"

#include <string>
#include <vector>

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Log = std::vector<std::string>;

class UiHoldsTest : public Set0ActionTest {
 protected:
  void SetUp() override {
    Set0ActionTest::SetUp();
    fake_claim();
    pc_logged(gt::object_reset_1556::address, "reset_1556", {});
    // The Wait1800 test addresses its record with the same 3, at 140 * 3 + 48 = 468 bytes into
    // GAME_STATE.
    psp_store_u8(PC + 1518, 3);
  }
};

TEST_F(UiHoldsTest, TwinsPlayTheirMotionUnderTheHold) {
  const struct {
    u32 address, motion;
  } CASES[] = {{gt::action_motion61_ui_hold::address, 61}, {gt::action_motion640_ui_hold::address, 640}};
  for (const auto& c : CASES) {
    for (bool remote : {false, true}) {
      SCOPED_TRACE(std::to_string(c.motion) + " remote " + std::to_string(remote));
      // A +486 equal to LOCAL_INDEX makes the character the local player's. Both runs must log the
      // same calls, but only the local one makes a claim.
      psp_store_u16(PC + 486, remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
      set_step(0);
      motion_running(true);
      // Zeroed so that the 8 read back below must come from this case's first tick, not from the
      // case before.
      psp_store_u32(PC + 1556, 0);
      claims = 0;
      tick(c.address);
      EXPECT_EQ(log, (Log{"reset_1556", "anim 0 0 0", "timer_update 0", "motion " + std::to_string(c.motion) + " 4 0"}));
      EXPECT_EQ(psp_load_u32(PC + 1556), 8u);
      EXPECT_EQ(claims, remote ? 0 : 1);
      tick(c.address);
      EXPECT_EQ(log, (Log{"reset_1556"}));
      motion_running(false);
      tick(c.address);
      EXPECT_EQ(log, (Log{"reset_1556", "change 6"}));
    }
  }
}

TEST_F(UiHoldsTest, Wait60ArmsTheWaitByteForVariant0Only) {
  fake_mode();
  const struct {
    u32 variant, mode, motion_before;
    Log calls;
    u8 wait_after;
  } CASES[] = {
      {0, 0, 5, {"motion 1 6 0", "mode"}, 60},
      {0, 1, 5, {"motion 1 6 0", "mode"}, 9},
      {0, 0, 1, {"mode"}, 60},
      {1, 0, 5, {"motion 1 6 0"}, 9},
      {1, 0, 1, {}, 9},
  };
  for (const auto& c : CASES) {
    set_step(0);
    mode_answer = c.mode;
    psp_store_u16(PC + 804, c.motion_before);
    // The 9 is a marker: it survives when the action leaves the wait byte alone, which happens for
    // variant 1 and for variant 0 with mode 1.
    psp_store_u8(PC + 1362, 9);
    psp_store_u32(PC + 1044, 0);
    psp_store_u16(PC + 862, 0);
    tick(gt::action_motion1_wait60::address, c.variant);
    EXPECT_EQ(log, c.calls) << c.variant << c.mode << c.motion_before;
    EXPECT_EQ(psp_load_u8(PC + 1362), c.wait_after);
    EXPECT_EQ(psp_load_u32(PC + 1044), 60u);
    EXPECT_EQ(psp_load_u16(PC + 862), 3u);
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(UiHoldsTest, Wait60EndsWhenTheWaitByteRunsOut) {
  fake_mode();
  psp_store_u16(PC + 804, 1);
  tick(gt::action_motion1_wait60::address, 0);
  for (u32 left = 60; left > 0; --left) {
    // Cleared before each tick to show that the action stores 3 again on every held frame, not
    // just at the start.
    psp_store_u16(PC + 862, 0);
    tick(gt::action_motion1_wait60::address, 0);
    ASSERT_EQ(log, Log{}) << left;
    EXPECT_EQ(psp_load_u16(PC + 862), 3u);
    // After the pass with left 1 the byte is 0, so the tick after the loop is the first that may
    // end the action.
    psp_store_u8(PC + 1362, left - 1);  // counted down elsewhere
  }
  tick(gt::action_motion1_wait60::address, 0);
  EXPECT_EQ(log, (Log{"change 2"}));
  // Variant 1 with the byte already 0 ends on its second frame; so does a step above 2.
  set_step(0);
  tick(gt::action_motion1_wait60::address, 1);
  tick(gt::action_motion1_wait60::address, 1);
  EXPECT_EQ(log, (Log{"change 2"}));
  set_step(3);
  tick(gt::action_motion1_wait60::address, 1);
  EXPECT_EQ(log, (Log{"change 2"}));
}

TEST_F(UiHoldsTest, Wait60HoldsAnotherPlayersCharacter) {
  make_remote();
  psp_store_u16(PC + 804, 1);
  tick(gt::action_motion1_wait60::address, 1);
  // The local character goes to step 1 here; a remote one goes straight to step 2, where the wait
  // byte does not end the action.
  EXPECT_EQ(step(), 2u);
  tick(gt::action_motion1_wait60::address, 1);  // the byte is 0, but step 2 only waits
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(step(), 2u);
}

TEST_F(UiHoldsTest, Wait1800EndsOnTheTimerOrTheRecord) {
  psp_store_u16(PC + 804, 5);
  tick(gt::action_motion1_wait1800::address);
  EXPECT_EQ(log, (Log{"motion 1 6 0"}));
  EXPECT_EQ(psp_load_u16(PC + 1516), 1800u);
  EXPECT_EQ(psp_load_u16(PC + 862), 3u);
  psp_store_u8(GAME_STATE + 140 * 3 + 48, 1);
  // The starting tick leaves the full 1800, so 1799 quiet ticks follow and the 1800th after the
  // start brings the timer to 0.
  for (int n = 1; n < 1800; ++n) {
    tick(gt::action_motion1_wait1800::address);
    ASSERT_EQ(log, Log{}) << n;
  }
  tick(gt::action_motion1_wait1800::address);
  EXPECT_EQ(log, (Log{"change 2"}));
  EXPECT_EQ(psp_load_u16(PC + 1516), 0u);
  // The record's byte cleared ends it on the next frame.
  set_step(0);
  psp_store_u16(PC + 804, 1);  // motion 1 already runs
  tick(gt::action_motion1_wait1800::address);
  EXPECT_EQ(log, Log{});
  // Just one tick has passed since the restart, so the timer cannot be what ends the action here.
  psp_store_u8(GAME_STATE + 140 * 3 + 48, 0);
  tick(gt::action_motion1_wait1800::address);
  EXPECT_EQ(log, (Log{"change 2"}));
}

}  // namespace
