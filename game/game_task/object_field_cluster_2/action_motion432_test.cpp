/*
 * Checks the three actions around motion 432 by ticking each one and comparing the logged calls
 * and the character's fields. Whether the character is local, the frame reached, the skills and
 * the linked-object answer are set between ticks to pick a branch. The order of log entries
 * matters as much as their presence, since a later action change overrides an earlier one.
 */
#include "game/game_task/player_actions/player_actions_test_fixture.h"

#include <string>
#include <vector>

namespace gt = game::game_task;

namespace {

using Log = std::vector<std::string>;

class Motion432Test : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    pc_logged(gt::skill_motion_bonus_apply::address, "boost", {});
    pc_logged(gt::item_use_place_object::address, "item_object", {});
    pc_logged(gt::item_use_apply::address, "item_effect", {});
    // The lambda reads the member at call time, so a test can change the answer between ticks.
    logged(gt::player_linked_actor_flag_test::address, "linked", {}, [this] { return linked; });
    pc_logged(gt::pc_set_action::address, "pca", {R_A1, R_A2, R_A3});
  }
  u32 linked = 0;
};

TEST_F(Motion432Test, FromItsStartToAction112) {
  psp_store_u32(PC + 1012, 4);
  psp_store_u32(PC + 1044, 4);
  tick(gt::action_motion432_to_112::address);
  EXPECT_EQ(log, (Log{"motion 432 6 0", "anim 0 0 0", "boost"}));
  EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
  at_frame(77.0f);
  tick(gt::action_motion432_to_112::address);
  EXPECT_EQ(log, (Log{"reached 78"}));
  at_frame(78.0f);
  // Step 3 takes the same frame test as step 1. The local player's step stays at 3, because the
  // request alone moves the action on.
  set_step(3);
  tick(gt::action_motion432_to_112::address);
  EXPECT_EQ(log, (Log{"reached 78", "request 0 112 12"}));
  EXPECT_EQ(step(), 3u);
  // Another player's character advances from step 1 to 2 instead of making a request. From then on
  // each tick sets motion 432 at frame 78 again and skips the frame test.
  make_remote();
  set_step(1);
  tick(gt::action_motion432_to_112::address);
  EXPECT_EQ(log, (Log{"reached 78"}));
  EXPECT_EQ(step(), 2u);
  for (int n = 0; n < 2; ++n) {
    tick(gt::action_motion432_to_112::address);
    EXPECT_EQ(log, (Log{"motion 432 0 78"}));
  }
}

TEST_F(Motion432Test, ItemObjectAndTheLinkedObjectChange) {
  psp_store_u32(PC + 1012, 4);
  psp_store_u32(PC + 1044, 4);
  tick(gt::action_motion432_item_object::address);
  EXPECT_EQ(log, (Log{"motion 432 0 78", "anim 0 0 0", "timer_update 0", "item_object", "boost", "linked"}));
  EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
  make_remote();
  set_step(0);
  // Placing the object is left to the local player, but the linked-object change applies to a
  // remote character too, even on its first frame.
  linked = 1;
  tick(gt::action_motion432_item_object::address);
  EXPECT_EQ(log, (Log{"motion 432 0 78", "anim 0 0 0", "timer_update 0", "boost", "linked", "pca 2 7 0"}));
  linked = 0;
  tick(gt::action_motion432_item_object::address);
  EXPECT_EQ(log, (Log{"linked"}));
  motion_running(false);
  linked = 1;
  tick(gt::action_motion432_item_object::address);
  // Both changes happen in one tick: the return to idle first, then the linked-object action,
  // which must come last to win.
  EXPECT_EQ(log, (Log{"change 8", "linked", "pca 2 7 0"}));
}

TEST_F(Motion432Test, ItemEffectUseSetsTheSpeedForVariant0) {
  for (bool remote : {false, true}) {
    // Any index at +486 other than LOCAL_INDEX makes the character remote, which drops the item
    // effect but keeps the rest of the start.
    psp_store_u16(PC + 486, remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    set_step(0);
    psp_store_u32(PC + 1012, 3);
    tick(gt::action_item_effect_use::address, 0);
    EXPECT_EQ(log, remote ? (Log{"anim 0 0 0"}) : (Log{"anim 0 0 0", "item_effect"}));
    EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  }
  // The step is still 1 from the loop above, so these ticks reach the speed branch. With 60 fps
  // on, each speed is half its usual value. Variant 1 keeps the seeded 9.0 even with the skill.
  const struct {
    u32 variant;
    bool skilled, fps60;
    f32 step;
  } CASES[] = {
      {0, true, false, 3.4f}, {0, true, true, 1.7f}, {0, false, false, 2.0f}, {0, false, true, 1.0f},
      {1, true, false, 9.0f},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.variant) + " skilled " + std::to_string(c.skilled) + " fps60 " + std::to_string(c.fps60));
    skills = c.skilled ? std::set<u32>{173} : std::set<u32>{};
    psp_set_fps60_enabled(c.fps60);
    set_f(148, 9.0f);
    set_f(212, 9.0f);
    tick(gt::action_item_effect_use::address, c.variant);
    EXPECT_EQ(f(148), c.step);
    EXPECT_EQ(f(212), c.step);
  }
  motion_running(false);
  set_f(148, 9.0f);
  tick(gt::action_item_effect_use::address, 0);
  EXPECT_EQ(log, (Log{"change 4"}));
  EXPECT_EQ(f(148), 9.0f);  // no speed on the frame that ends
}

}  // namespace
