/*
 * Runs the two return actions one frame at a time against faked callees and compares the calls
 * logged in that frame, in order, with the actor bytes left behind. The fakes check the argument
 * registers, and the query fake hands `answer` back as its result, so a test sets `answer`, the
 * motion state and the actor's bytes before it calls frame().
 */
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"

namespace gt = game::game_task;

namespace {

// Byte offsets from the actor. MODE is the byte the actions write through GAME_ACTOR_GROUND, while
// LIFE is the one they write through GAME_ACTOR_MODE.
constexpr u32 MODE = 640, FLAGS = 1040, CONTROLLED = 1755, LIFE = 468;

using Events = std::vector<std::string>;

class Fam2AfterFadeTest : public ActorStepTest {
 protected:
  u32 answer = 0;

  void SetUp() override {
    ActorStepTest::SetUp();
    fake_fn(game::eboot::record_mode46_value::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("query");
      reg(R_V0) = answer;
    });
    fake_fn(gt::fam2_enter_action_2_0::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Logging the step at the call shows that the step is advanced before the hand-over, not
      // after it.
      log("enter20 step " + str(step_byte()));
    });
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The mode is read during the call, so "mode 4" proves that the byte is stored before the
      // action changes.
      log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " mode " +
          str(psp_load_u8(ACTOR + MODE)));
    });
  }
  Events frame(u32 address, bool play) {
    playing(play);
    step(address);
    return take();
  }
};

TEST_F(Fam2AfterFadeTest, AfterFadeBranch) {
  const u32 f = gt::fam2_action_after_fade_branch::address;
  // 7 is a value neither path writes, so finding it again shows that answer 0 leaves this byte
  // alone.
  psp_store_u8(ACTOR + MODE, 7);
  answer = 0;
  EXPECT_EQ(frame(f, true), Events{"query"});
  EXPECT_EQ(psp_load_u8(ACTOR + LIFE), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 7u);
  EXPECT_EQ(step_byte(), 0u);
  psp_store_u8(ACTOR + LIFE, 1);
  answer = 1;
  EXPECT_EQ(frame(f, true), (Events{"query", "change 2 0 0 mode 4"}));
  EXPECT_EQ(psp_load_u8(ACTOR + LIFE), 1u);
  EXPECT_EQ(step_byte(), 0u);
  // The answer is still 1 here, so it is the step test alone that keeps the query from being made.
  set_step(1);
  EXPECT_EQ(frame(f, true), Events{});
}

// The frame keeps s0 at +8: the slot below it is left as the caller's pattern.
TEST_F(Fam2AfterFadeTest, FrameKeepsS0AtEight) {
  // The slot and its pattern start out different, so the last check fails if the fake never runs.
  u32 s0_slot = 0, low_slot = 0, low_pattern = 1;
  fake_fn(game::eboot::record_mode46_value::address, [&] {
    s0_slot = psp_load_u32(reg(R_SP) + 8);
    low_slot = psp_load_u32(reg(R_SP) + 0);
    low_pattern = stack_pattern(reg(R_SP) + 0);
  });
  const u32 s0 = reg(R_S0);
  frame(gt::fam2_action_after_fade_branch::address, true);
  EXPECT_EQ(s0_slot, s0);
  EXPECT_EQ(low_slot, low_pattern);
}

TEST_F(Fam2AfterFadeTest, Motion100Set7) {
  const u32 f = gt::fam2_action_play_motion_100_set7::address;
  psp_store_u8(ACTOR + MODE, 0);
  psp_store_u32(ACTOR + FLAGS, 0x3);
  EXPECT_EQ(frame(f, false), Events{"motion 100 0 0"});
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 4u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
  EXPECT_EQ(frame(f, false), Events{});
  // The frame before had the motion ended without control, the next has control with the motion
  // still playing; the hand-over needs both.
  psp_store_u8(ACTOR + CONTROLLED, 1);
  EXPECT_EQ(frame(f, true), Events{});
  EXPECT_EQ(frame(f, false), Events{"enter20 step 2"});
  EXPECT_EQ(frame(f, false), Events{});
}

}  // namespace
