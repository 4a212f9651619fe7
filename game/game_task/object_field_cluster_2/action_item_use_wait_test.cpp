/*
 * Runs action_item_use_wait frame by frame with the item's application logged, checking that step
 * 0 applies the item and that later steps just watch the motion.
 */
#include "game/game_task/player_actions/player_actions_test_fixture.h"

#include <string>
#include <vector>

namespace gt = game::game_task;

namespace {

class ActionItemUseWaitTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    pc_logged(gt::item_use_apply_by_id::address, "apply", {});
  }
  // The action does not read its second argument, so this value must have no influence.
  void frame() { tick(gt::action_item_use_wait::address, 0xDEAD0077); }
};

TEST_F(ActionItemUseWaitTest, FirstFrameAppliesTheItemForTheLocalPlayerOnly) {
  for (bool local : {true, false}) {
    SCOPED_TRACE(local);
    if (!local) make_remote();
    set_step(0);
    motion_running(false);  // already ended: the first frame still does not end the action
    frame();
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(log, local ? std::vector<std::string>{"apply"} : std::vector<std::string>{});
  }
}

TEST_F(ActionItemUseWaitTest, LaterFramesWaitForTheMotionsEnd) {
  const struct {
    u32 step;
    bool running;
    std::vector<std::string> calls;
  } CASES[] = {
      {1, true, {}},
      {1, false, {"change 8"}},
      {7, false, {"change 8"}},  // a step above 1 waits as step 1 does
      {255, true, {}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.step);
    set_step(c.step);
    motion_running(c.running);
    frame();
    EXPECT_EQ(log, c.calls);
    // The change is logged and not carried out, and waiting writes no step, so the case's own
    // value must still be there.
    EXPECT_EQ(step(), c.step);
  }
}

}  // namespace
