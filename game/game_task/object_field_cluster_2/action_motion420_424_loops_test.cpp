/*
 * Checks how action_motion420_424_loops counts passes of the end frame and when it asks for the
 * next action. The crossed-frame set decides whether a tick counts as a pass, and the count is
 * read back from byte 470. The logged requests do not change the step, so later ticks show what
 * the action does while it stays active.
 */
#include "game/game_task/object_field_cluster_2/set0_test_fixture.h"

#include <string>
#include <vector>

namespace gt = game::game_task;

namespace {

using Log = std::vector<std::string>;

class Motion420424Test : public Set0ActionTest {
 protected:
  void SetUp() override {
    Set0ActionTest::SetUp();
    fake_crossing();
    // The action reads its end frame from the character's record, so this value appears in the log
    // as "window 90".
    set_f(156, 90.0f);  // the end frame
  }
  void loop_tick(u32 variant) { tick(gt::action_motion420_424_loops::address, variant); }
  u32 passes() const { return psp_load_u8(PC + 470); }
};

TEST_F(Motion420424Test, FirstFrameStartsTheLoopingMotion) {
  const struct {
    u32 variant;
    Log calls;
  } CASES[] = {{0, {"anim 0 0 0", "motion 420 4 0", "flags_set 0x10000"}}, {1, {"anim 0 0 0", "motion 424 4 0"}}};
  for (const auto& c : CASES) {
    set_step(0);
    // A stale count of 2 would make variant 1 leave at its first pass, so the start has to clear
    // it.
    psp_store_u8(PC + 470, 2);
    psp_store_u32(PC + 1012, 5);
    loop_tick(c.variant);
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(passes(), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  }
}

TEST_F(Motion420424Test, Variant1LeavesAtTheSecondPass) {
  set_step(1);
  loop_tick(1);
  EXPECT_EQ(log, (Log{"window 90"}));
  EXPECT_EQ(passes(), 0u);
  crossing.insert(90.0f);
  loop_tick(1);
  EXPECT_EQ(log, (Log{"window 90"}));
  EXPECT_EQ(passes(), 1u);
  // The count goes from 1 to 2 and the request follows in the same tick, unlike variant 0.
  loop_tick(1);
  EXPECT_EQ(log, (Log{"window 90", "request 0 99 0"}));
  EXPECT_EQ(passes(), 2u);
  // A refused request is made again at the next pass.
  loop_tick(1);
  EXPECT_EQ(log, (Log{"window 90", "request 0 99 0"}));
  EXPECT_EQ(passes(), 3u);
}

TEST_F(Motion420424Test, Variant0LeavesTheFrameAfterTheThirdPass) {
  set_step(1);
  // Frame 10 is before 44, so the exit input cannot end the loop and only the count matters.
  at_frame(10.0f);
  crossing.insert(90.0f);
  for (u32 pass = 1; pass <= 3; ++pass) {
    loop_tick(0);
    EXPECT_EQ(log, (Log{"reached 44", "window 90"})) << pass;
    EXPECT_EQ(passes(), pass);
  }
  for (int again = 0; again < 2; ++again) {
    loop_tick(0);
    // The count is tested before either frame test, so no "reached" or "window" call is logged and
    // the count stays at 3.
    EXPECT_EQ(log, (Log{"request 0 95 0"}));
    EXPECT_EQ(passes(), 3u);
  }
}

TEST_F(Motion420424Test, Variant0ExitInputCountsFromFrame44) {
  const struct {
    f32 frame;
    u32 pressed;
    Log calls;
    u32 passes_after;
  } CASES[] = {
      {43.0f, 0x4000, {"reached 44", "window 90"}, 1},
      {44.0f, 0x4000, {"reached 44", "request 0 95 0"}, 0},
      {60.0f, 0xFFFF & ~0x4000u, {"reached 44", "window 90"}, 1},
      {60.0f, 0x4000, {"reached 44", "request 0 95 0"}, 0},
  };
  // The end frame is crossed in all cases, so a count of 0 afterwards shows that the exit input
  // returned before the pass was counted.
  crossing.insert(90.0f);
  for (const auto& c : CASES) {
    set_step(1);
    psp_store_u8(PC + 470, 0);
    psp_store_u32(PC + 1156, c.pressed);
    at_frame(c.frame);
    loop_tick(0);
    EXPECT_EQ(log, c.calls) << c.frame;
    EXPECT_EQ(passes(), c.passes_after) << c.frame;
  }
}

}  // namespace
