/*
 * Steps the motion 8 hold through its two ways in and its steady state, comparing logged calls and
 * fields after each tick. Variant 1 goes from step 0 straight to 2, while the others pass through
 * the lead-in at step 1. After that the transition check is the one call made per frame.
 */
#include "game/game_task/player_actions/player_actions_test_fixture.h"

#include <string>
#include <vector>

namespace gt = game::game_task;
namespace gs = game::game_sub;

namespace {

using Log = std::vector<std::string>;

class ActionMotion8HoldTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    pc_logged(gs::managed_object_attach_joint::address, "attach", {R_A1});
    pc_logged(gt::transition_check_a::address, "transition", {});
  }
  void frame(u32 variant) {
    // Bit 4 is seeded so that the result, 0x10 | 0x4 = 0x14, also proves the other flags survive.
    psp_store_u32(PC + 1556, 0x10);
    tick(gt::action_motion8_hold::address, variant);
    EXPECT_EQ(psp_load_u32(PC + 1556), 0x14u);  // bit 2 set on every frame
  }
};

TEST_F(ActionMotion8HoldTest, VariantOneStartsMotionEightAtOnce) {
  // Motion 412 gets a blend of 8 and its neighbour 411 the usual 2. 32769 is HOLD_MODE, 0x8001.
  const struct {
    u32 from;
    Log calls;
  } CASES[] = {
      {412, {"motion 8 8 0", "timer_update 0", "anim 32769 0 0"}},
      {411, {"motion 8 2 0", "timer_update 0", "anim 32769 0 0"}},
      {0, {"motion 8 2 0", "timer_update 0", "anim 32769 0 0"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.from);
    set_step(0);
    psp_store_u16(PC + 804, c.from);
    psp_store_u32(PC + 1040, 0xFF);
    psp_store_u16(PC + 4408, 9);
    psp_store_u32(PC + 1012, 33);
    frame(1);
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u32(PC + 1040), 0xF7u);
    EXPECT_EQ(psp_load_u16(PC + 4408), 9u);  // only the lead-in serves the request
    EXPECT_EQ(psp_load_u32(PC + 1012), 33u);
  }
}

TEST_F(ActionMotion8HoldTest, OtherVariantsPlayTheLeadInFirst) {
  // A waiting request is used up by the lead-in: 5 is cleared to 0 and causes one attach, while 0
  // causes none.
  for (u32 request : {0u, 5u}) {
    SCOPED_TRACE(request);
    set_step(0);
    psp_store_u16(PC + 804, 412);
    psp_store_u32(PC + 1040, 0xFF);
    psp_store_u16(PC + 4408, request);
    psp_store_u32(PC + 1012, 33);
    frame(0);
    Log expected{"motion 7 2 0", "anim 0 0 0"};
    if (request != 0) expected.push_back("attach 4");
    EXPECT_EQ(log, expected);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u32(PC + 1040), 0xF7u);
    EXPECT_EQ(psp_load_u16(PC + 4408), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  }
  motion_running(true);
  frame(0);
  EXPECT_EQ(log, Log{});
  motion_running(false);
  // The variant matters at step 0 alone, so passing 2 here changes nothing. This path sets the
  // control mode before the timer update, the reverse of variant 1.
  frame(2);
  EXPECT_EQ(log, (Log{"motion 8 6 0", "anim 32769 0 0", "timer_update 0"}));
  EXPECT_EQ(step(), 2u);
}

TEST_F(ActionMotion8HoldTest, HoldHandsTheDecisionToTheTransitionCheck) {
  // Every step above 1 counts as the hold, and a motion that has ended does not stop it.
  for (u32 s : {2u, 3u, 255u}) {
    SCOPED_TRACE(s);
    set_step(s);
    motion_running(false);
    frame(1);
    EXPECT_EQ(log, Log{"transition"});
    EXPECT_EQ(step(), s);
  }
}

}  // namespace
