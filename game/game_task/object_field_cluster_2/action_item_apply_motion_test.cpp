/*
 * Drives action_item_apply_motion frame by frame and checks its logged calls, step and hold
 * counter. The tests follow the action's course: the first frame for each variant and player, the
 * counted hold of variant 0, and the closing calls once a motion ends.
 */
#include "game/game_task/player_actions/player_actions_test_fixture.h"

#include <string>
#include <vector>

namespace gt = game::game_task;

namespace {

using Log = std::vector<std::string>;

class ActionItemApplyTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    pc_logged(gt::item_use_spawn_kind_object::address, "apply", {});
    logged(gt::skill_motion_bonus_apply::address, "boost", {}, [this] { return boost; });
  }
  void frame(u32 variant) { tick(gt::action_item_apply_motion::address, variant); }
  // The answer of the faked skill test. The fake reads it when called, so a case can change it
  // between frames.
  u32 boost = 0;
};

TEST_F(ActionItemApplyTest, FirstFrameStartsTheVariantAndAppliesTheLocalItem) {
  // Variant 7 behaves as variant 0 because the action compares the variant only with 1.
  const struct {
    u32 variant;
    bool remote;
    u32 boost;
    Log calls;
    u32 step, counter;
  } CASES[] = {
      {0, false, 0, {"motion 8 6 0", "anim 0 0 0", "timer_update 0", "apply", "boost"}, 1, 0},
      {0, false, 1, {"motion 8 6 0", "anim 0 0 0", "timer_update 0", "apply", "boost"}, 1, 14},
      {7, true, 0, {"motion 8 6 0", "anim 0 0 0", "timer_update 0", "boost"}, 1, 0},
      {1, false, 0, {"anim 1 0 0", "motion 409 0 20", "timer_update 0", "apply", "boost"}, 3, 0},
      {1, true, 1, {"anim 1 0 0", "motion 409 0 20", "timer_update 0", "boost"}, 3, 14},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.variant) + " remote " + std::to_string(c.remote) + " boost " + std::to_string(c.boost));
    psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    set_step(0);
    boost = c.boost;
    // Both timers start at 9 to show that the first frame resets them; the second then becomes 14
    // only when the skill answers 1.
    psp_store_u32(PC + 1012, 9);
    psp_store_u32(PC + 1044, 9);
    frame(c.variant);
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1044), c.counter);
  }
}

TEST_F(ActionItemApplyTest, HoldLastsFourteenFramesWithoutTheSpeedUp) {
  for (u32 b : {0u, 1u}) {
    SCOPED_TRACE(b);
    boost = b;
    set_step(0);
    frame(0);
    int frames = 0;
    // The limit of 50 ends the loop if the step never leaves 1.
    while (step() == 1 && frames < 50) {
      frame(0);
      ++frames;
    }
    // From 0 the counter reaches 14 on the 14th hold frame. With the speed-up it starts at 14, and
    // the first hold frame makes it 15, which already passes the limit.
    EXPECT_EQ(frames, b ? 1 : 14);
    EXPECT_EQ(log, (Log{"motion 9 0 0"}));
    EXPECT_EQ(step(), 2u);
  }
  // A negative counter holds on.
  set_step(1);
  // One more is 0x80000001, still negative as a signed number and so below 14.
  psp_store_u32(PC + 1044, 0x80000000u);
  frame(0);
  EXPECT_EQ(step(), 1u);
}

TEST_F(ActionItemApplyTest, MotionEndsCloseByStep) {
  const struct {
    u32 step;
    const char* end;
  } CASES[] = {{2, "change 2"}, {4, "change 2"}, {200, "change 2"}, {3, "request 0 29 2"}};
  // Steps 4 and 200 share the closing branch of step 2; only step 3 makes the handover request.
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.step);
    set_step(c.step);
    motion_running(true);
    frame(1);
    EXPECT_EQ(log, Log{});
    motion_running(false);
    frame(0);  // the step decides, not the variant
    EXPECT_EQ(log, (Log{c.end}));
  }
}

}  // namespace
