/*
 * Checks the motion-26 action step by step: step 0 starts the motion, step 1 asks the move check
 * and goes idle only on a zero answer, and step 2 goes idle when the motion ends. The move check
 * is stubbed to return move_answer.
 */
#include "game/game_task/player_actions/player_actions_test_fixture.h"

#include <string>
#include <vector>

namespace gt = game::game_task;

namespace {

class ActionMotion26Test : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    logged(gt::cx_move_request_check::address, "move_check", {}, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      return move_answer;
    });
  }
  // The junk in a1 shows that the action takes no variant.
  void frame() { tick(gt::action_motion26_move_or_idle::address, 0xDEAD0077); }
  u32 move_answer = 0;
};

using Log = std::vector<std::string>;

TEST_F(ActionMotion26Test, StartsMotion26ThenDecidesOnTheNextFrame) {
  set_step(0);
  frame();
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(log, (Log{"motion 26 6 0", "anim 0 0 0"}));
  const struct {
    u32 answer;
    Log calls;
  } CASES[] = {
      {0, {"move_check", "change 8"}},
      {1, {"move_check"}},
      {0x100, {"move_check"}},  // any non-zero answer
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.answer);
    set_step(1);
    motion_running(true);  // the decision does not wait for the motion's end
    move_answer = c.answer;
    frame();
    EXPECT_EQ(log, c.calls);
  }
}

// The action itself stores no step beyond 1, so these steps are seeded by hand, and the step must
// come out unchanged.
TEST_F(ActionMotion26Test, StepTwoWaitsForTheMotionsEndAndHigherStepsDoNothing) {
  const struct {
    u32 step;
    bool running;
    Log calls;
  } CASES[] = {{2, true, {}}, {2, false, {"change 8"}}, {3, false, {}}, {255, false, {}}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.step);
    set_step(c.step);
    motion_running(c.running);
    frame();
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(step(), c.step);
  }
}

}  // namespace
