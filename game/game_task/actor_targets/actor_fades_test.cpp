// The hidden wait, the two fades and the empty sub-actions.
#include "game/game_task/actor_targets/actor_step_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

using Events = std::vector<std::string>;

// Runs the hidden wait, the two fades and the empty sub-actions one pass at a time and follows the
// actor's bytes between passes. The two record functions are faked: each checks its arguments and
// logs its name, so the event list shows on which pass a fade ended or the wait asked again. The
// wait stays in step 0, while the fades go from step 0 to step 1 and remain there after their end,
// so a test that starts a fade afresh must set the step back.
class FadesTest : public ActorStepTest {
 protected:
  u32 back = 0;  // what record_mode46_value answers

  void SetUp() override {
    ActorStepTest::SetUp();
    fake_fn(eb::record_mode46_value::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("mode46");
      reg(R_V0) = back;
    });
    fake_fn(eb::record_sequence_reset::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("reset");
    });
  }
  // The fade level is a byte, so a negative result reads back as 256 more: -2 as 254.
  u32 level() { return psp_load_u8(ACTOR + 560); }
};

TEST_F(FadesTest, HiddenWaitUntilTheRecordLetsTheActorBack) {
  psp_store_u8(ACTOR + 468, 1);
  psp_store_u32(ACTOR + 1592, 0xFFFFFFFF);
  // Three passes give three questions, as the step byte stays at 0 and each pass asks anew.
  for (int i = 0; i < 3; ++i) step(gt::actor_subaction_hidden_wait::address);
  EXPECT_EQ(take(), (Events{"mode46", "mode46", "mode46"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 468), 2u);
  // Leaving the view clears bit 15 (0x8000) of +1592 and keeps the others.
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0xFFFF7FFFu);
  EXPECT_EQ(step_byte(), 0u);
  // Let back: action (0, 1) in mode 0, +468 and +1592 left alone.
  back = 0x100;
  // 7 differs from the 2 that a hidden pass stores, so a stray write would show. The answer 0x100
  // has a zero low byte, which proves that the whole word is tested.
  psp_store_u8(ACTOR + 468, 7);
  psp_store_u32(ACTOR + 1592, 0xFFFFFFFF);
  step(gt::actor_subaction_hidden_wait::address);
  EXPECT_EQ(take(), (Events{"mode46", "change 0 1 0"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 468), 7u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0xFFFFFFFFu);
  // A step byte of 1 or more: nothing at all.
  for (u32 s : {1u, 2u, 255u}) {
    set_step(s);
    step(gt::actor_subaction_hidden_wait::address);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(psp_load_u8(ACTOR + 468), 7u);
  }
}

TEST_F(FadesTest, LinearFadeOver100Passes) {
  psp_store_u8(ACTOR + 468, 1);
  psp_store_u32(ACTOR + 1592, 0xFFFFFFFF);
  psp_store_u8(ACTOR + 560, 255);
  // The first pass only loads the countdown and sets step 1; the level is not touched yet.
  step(gt::actor_subaction_fade_out_100::address);
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 100u);
  EXPECT_EQ(psp_load_u16(ACTOR + 862), 5u);
  EXPECT_EQ(level(), 255u);
  std::vector<u32> levels;
  for (int i = 0; i < 100; ++i) {
    // Cleared before each pass to prove that the mark is written every time, not just at the
    // start.
    psp_store_u16(ACTOR + 862, 0);
    step(gt::actor_subaction_fade_out_100::address);
    levels.push_back(level());
    EXPECT_EQ(psp_load_u16(ACTOR + 862), 5u);
    // The end belongs to the 100th counting pass alone, when the countdown reaches 0.
    if (i < 99) {
      EXPECT_TRUE(events.empty()) << i;
    }
  }
  // trunc(c / 100 x 255) for c = 99, 98, 97, ..., 1, 0.
  EXPECT_EQ(levels[0], 252u);
  EXPECT_EQ(levels[1], 249u);
  EXPECT_EQ(levels[2], 247u);
  // 50 / 100 x 255 = 127.5, cut to 127 and not rounded up.
  EXPECT_EQ(levels[49], 127u);  // c = 50
  EXPECT_EQ(levels[98], 2u);
  EXPECT_EQ(levels[99], 0u);
  EXPECT_EQ(take(), Events{"reset"});
  EXPECT_EQ(psp_load_u8(ACTOR + 468), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0xFFFF7FFFu);
  EXPECT_EQ(step_byte(), 1u);
  // Called again: the count goes on below 0 and the end runs on every such pass.
  step(gt::actor_subaction_fade_out_100::address);
  EXPECT_EQ(level(), 254u);  // c = -1: -2.55 truncates to -2
  step(gt::actor_subaction_fade_out_100::address);
  EXPECT_EQ(level(), 251u);  // -5.1
  EXPECT_EQ(take(), (Events{"reset", "reset"}));
  // Every end adds one to the mode byte: 2 after the first, then 3 and 4 for the two later passes.
  EXPECT_EQ(psp_load_u8(ACTOR + 468), 4u);
  // Step 2 matches neither branch, so the level keeps its last value and no end runs.
  set_step(2);
  step(gt::actor_subaction_fade_out_100::address);
  EXPECT_EQ(level(), 251u);
  EXPECT_TRUE(events.empty());
}

TEST_F(FadesTest, FadeBySteps) {
  // Each pass takes off 4.25 and stores the truncated byte, so the level really falls by 5: 255 -
  // 4.25 = 250.75 is kept as 250. The fade ends only when the stored level is exactly 0. From 3
  // the result is -1.25, stored as 255, and the descent starts over, which is why 253 needs 102
  // passes and 0 needs 103.
  const struct {
    u32 start;
    u32 passes;  // passes of step 1 until the end
    std::vector<u32> first;  // the first levels
  } cases[] = {
      {255, 51, {250, 245, 240}},
      {253, 50 + 1 + 51, {248, 243, 238}},  // 248 .. 3 (50 passes), then 255, and 250 .. 0 (51 more)
      {4, 1, {0}},                          // -0.25 truncates to 0
      {5, 1, {0}},                          // 0.75 truncates to 0
      {0, 1 + 50 + 1 + 50 + 1, {252, 247, 242}},  // -4 stored as 252, .. 2, then 254, .. 4, 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    events.clear();
    // The row before left the step at 1, which would skip the first pass checked below.
    set_step(0);
    psp_store_u8(ACTOR + 468, 1);
    psp_store_u8(ACTOR + 560, c.start);
    step(gt::actor_subaction_fade_out_steps::address);
    EXPECT_EQ(level(), c.start);  // the first pass only sets step 1
    EXPECT_EQ(step_byte(), 1u);
    std::vector<u32> seen;
    u32 n = 0;
    // The reset event ends the loop; the limit of 500, well above the longest row's 103 passes,
    // stops a fade that never ends.
    while (events.empty() && n < 500) {
      step(gt::actor_subaction_fade_out_steps::address);
      seen.push_back(level());
      ++n;
    }
    EXPECT_EQ(n, c.passes);
    // Keeps just the first levels, as many as the row lists.
    seen.resize(c.first.size());
    EXPECT_EQ(seen, c.first);
    EXPECT_EQ(level(), 0u);
    EXPECT_EQ(take(), Events{"reset"});
    EXPECT_EQ(psp_load_u8(ACTOR + 468), 2u);
    EXPECT_EQ(step_byte(), 1u);
  }
}

TEST_F(FadesTest, EmptySubactionsTouchNothing) {
  for (u32 routine : {u32{gt::actor_subaction_nop_6_1::address}, u32{gt::actor_subaction_nop_6_2::address}}) {
    reg(R_V0) = 0x1234;
    step(routine);
    EXPECT_EQ(reg(R_V0), 0x1234u);
    EXPECT_EQ(step_byte(), 0u);
  }
}

}  // namespace
