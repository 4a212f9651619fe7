/*
 * Runs action_motion28_to_action2 one frame at a time and compares the logged calls and the stored
 * step with the expected ones. The step selects the stage: 0 resets and starts a motion, 1 waits
 * for the lead-in to end, 2 and later wait for frame 10. The log holds the calls of the latest
 * frame alone, so the expected lists don't accumulate.
 */
#include "game/game_task/player_actions/player_actions_test_fixture.h"

#include <string>
#include <vector>

namespace gt = game::game_task;
namespace gs = game::game_sub;

namespace {

using Log = std::vector<std::string>;

class ActionMotion28Test : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    pc_logged(gt::object_reset_1556::address, "reset_1556", {});
    pc_logged(gs::entity_sound_request_alt::address, "sound", {});
    pc_logged(gs::managed_object_attach_joint::address, "attach", {R_A1});
  }
  void frame(u32 variant) { tick(gt::action_motion28_to_action2::address, variant); }
};

TEST_F(ActionMotion28Test, FirstFrameResetsAndStartsByTheVariant) {
  const struct {
    // Variant 0 starts motion 28 at once and lands in step 2; 1 and 7 play motion 22 first and
    // land in step 1.
    u32 variant, request;
    Log calls;
    u32 step;
  } CASES[] = {
      {0, 0, {"reset_1556", "anim 0 0 0", "sound", "motion 28 2 0"}, 2},
      {1, 0, {"reset_1556", "anim 0 0 0", "sound", "motion 22 0 0"}, 1},
      {7, 3, {"reset_1556", "anim 0 0 0", "sound", "attach 4", "motion 22 0 0"}, 1},
      {0, 0xFFFF, {"reset_1556", "anim 0 0 0", "sound", "attach 4", "motion 28 2 0"}, 2},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.variant);
    set_step(0);
    psp_store_u32(PC + 1012, 5);
    psp_store_u32(PC + 1044, 6);
    // A nonzero halfword here adds the attach call, with 3 and 0xFFFF alike, and is back at 0
    // after the frame.
    psp_store_u16(PC + 4408, c.request);
    frame(c.variant);
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
    EXPECT_EQ(psp_load_u16(PC + 4408), 0u);
  }
}

TEST_F(ActionMotion28Test, LeadInStartsMotion28WhenItEnds) {
  set_step(1);
  motion_running(true);
  frame(1);
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(step(), 1u);
  motion_running(false);
  frame(1);
  EXPECT_EQ(log, (Log{"motion 28 0 6"}));
  EXPECT_EQ(step(), 2u);
}

TEST_F(ActionMotion28Test, HandsOverToActionTwoInTheFrameThatPassesFrameTen) {
  // Step 200 shows that the last stage is not tied to the exact values 2 and 3.
  for (u32 s : {2u, 3u, 200u}) {
    SCOPED_TRACE(s);
    set_step(s);
    motion_running(false);  // the motion's end alone does not end the action
    window = 0;
    frame(3);  // a1 = the variant on entry: the test gets layer 0 whatever it is
    EXPECT_EQ(log, (Log{"window 10"}));
    window = 1;
    frame(3);  // a1 = the variant on entry: the test gets layer 0 whatever it is
    EXPECT_EQ(log, (Log{"window 10", "request 0 2 12"}));
    // The request leaves the step alone.
    EXPECT_EQ(step(), s);
  }
}

}  // namespace
