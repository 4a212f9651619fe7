// The single-motion and timed-loop actions: the begun start, the finish after the motion, the
// hold by kind and variant, and the action pair noted after the finish.
#include "game/em75/monster/step_test_fixture.h"

namespace {

using namespace em75_test;
namespace em = game::em75;
namespace gt = game::game_task;

// Walks each action through its steps with a chosen step and a motion set as running or ended,
// then compares the ordered log of faked calls with the expected one. Single motions go from start
// to finish; timed loops add a looping motion held by a countdown and a closing motion. The
// actor's record carries over between calls, so the step and timer left by one call are checked
// before the next. The faked finish rewrites the action pair, which shows when the loops read it.
class SingleMotionActionsTest : public Em75StepTest {
 protected:
  void SetUp() override {
    Em75StepTest::SetUp();
    noted(gt::actor_begin_action::address, "begin");
    logged(gt::actor_emit_object_and_sound::address, "emit", [] {
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
    });
    // The finish changes the action pair, which the timed loops note after it returns.
    fake_fn(em::em75_action_finish::address, [this] {
      log.push_back(FINISH);
      set_byte(GAME_ACTOR_ACTION_SET, 0);
      set_byte(GAME_ACTOR_ACTION_NUMBER, 1);
    });
  }
  // Signed, so that a hold counted below zero reads as -1 or -6 and not as a huge count.
  s32 timer() { return static_cast<s32>(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER)); }
};

TEST_F(SingleMotionActionsTest, SingleMotionsFinishAfterTheirMotion) {
  for (auto [address, m] : {std::pair<u32, u32>{em::em75_action_play_motion_60::address, 60},
                            {em::em75_action_play_motion_61::address, 61},
                            {em::em75_action_play_motion_63::address, 63},
                            {em::em75_action_play_motion_64::address, 64},
                            {em::em75_action_play_motion_66::address, 66},
                            {em::em75_action_play_motion_61_b::address, 61}}) {
    SCOPED_TRACE(m);
    dirty_start();
    running(false);
    EXPECT_EQ(at(address, 0), (Log{{"begin", 0}, motion(m)}));
    expect_started();
    EXPECT_EQ(step(), 1u);
    running(true);
    EXPECT_EQ(at(address, 1), Log{});
    running(false);
    EXPECT_EQ(at(address, 1), Log{FINISH});
    EXPECT_EQ(step(), 2u);
    // Step 2 and an arbitrary later step must log nothing, so the finish is not repeated.
    EXPECT_EQ(at(address, 2), Log{});
    EXPECT_EQ(at(address, 7), Log{});
  }
}

TEST_F(SingleMotionActionsTest, TimedLoopsHoldByKindAndVariant) {
  struct Case {
    u32 address, variant, kind, open, loop, close;
    s32 hold;
    bool emits;
  };
  // In the first routine variant 1 holds 180 and emits whatever the kind; its other variants hold
  // 240 for kind 88 and 120 for kind 75. The second routine's variant 1 row holds 120 and emits
  // nothing.
  for (const Case& c : {Case{em::em75_action_timed_loop_a::address, 0, 75, 69, 70, 71, 120, false},
                        Case{em::em75_action_timed_loop_a::address, 0, 88, 69, 70, 71, 240, false},
                        Case{em::em75_action_timed_loop_a::address, 2, 88, 69, 70, 71, 240, false},
                        Case{em::em75_action_timed_loop_a::address, 1, 88, 69, 70, 71, 180, true},
                        Case{em::em75_action_timed_loop_a::address, 1, 76, 69, 70, 71, 180, true},
                        Case{em::em75_action_timed_loop_b::address, 1, 76, 74, 75, 72, 120, false},
                        Case{em::em75_action_timed_loop_b::address, 0, 88, 74, 75, 72, 240, false}}) {
    SCOPED_TRACE(testing::Message() << c.open << " variant " << c.variant << " kind " << c.kind);
    kind(c.kind);
    // The pair 4 and 9 differs from the 0 and 1 the finish writes, and 0xEE from both, so a pair
    // noted too early or not at all shows up.
    set_byte(GAME_ACTOR_ACTION_SET, 4);
    set_byte(GAME_ACTOR_ACTION_NUMBER, 9);
    set_byte(GAME_ACTOR_LAST_GROUP, 0xEE);
    set_byte(GAME_ACTOR_LAST_SUBACTION, 0xEE);
    dirty_start();
    EXPECT_EQ(at(c.address, 0, c.variant), (Log{{"begin", 0}, motion(c.open)}));
    expect_started();
    running(true);
    EXPECT_EQ(at(c.address, 1, c.variant), Log{});
    running(false);
    EXPECT_EQ(at(c.address, 1, c.variant),
              c.emits ? (Log{motion(c.loop), {"emit", ACTOR + GAME_ACTOR_POSITION}}) : Log{motion(c.loop)});
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(timer(), c.hold);
    // The count drops before it is tested: a hold of 120 gives 119 silent calls, leaving 1, and
    // the 120th reaches 0 and starts the closing motion.
    for (s32 k = 1; k < c.hold; ++k) ASSERT_EQ(at(c.address, 2, c.variant), Log{}) << k;
    EXPECT_EQ(at(c.address, 2, c.variant), Log{motion(c.close)});  // the hold-th call
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(timer(), 0);
    running(true);
    EXPECT_EQ(at(c.address, 3, c.variant), Log{});
    // Still the seeded value, since nothing may be noted while the closing motion plays.
    EXPECT_EQ(byte(GAME_ACTOR_LAST_GROUP), 0xEEu);
    running(false);
    EXPECT_EQ(at(c.address, 3, c.variant), Log{FINISH});
    EXPECT_EQ(step(), 4u);
    EXPECT_EQ(byte(GAME_ACTOR_LAST_GROUP), 0u);  // the pair as the finish left it
    EXPECT_EQ(byte(GAME_ACTOR_LAST_SUBACTION), 1u);
    EXPECT_EQ(at(c.address, 4, c.variant), Log{});
  }
}

TEST_F(SingleMotionActionsTest, AHoldLoweredElsewhereEndsOnTheNextCall) {
  // The hold ends at zero or below after the decrement, not only at exactly zero: 1 becomes 0, 0
  // becomes -1 and -5 becomes -6, and each starts the closing motion.
  for (s32 t : {1, 0, -5}) {
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, static_cast<u32>(t));
    EXPECT_EQ(at(em::em75_action_timed_loop_b::address, 2), Log{motion(72)});
    EXPECT_EQ(timer(), t - 1);
  }
  // The nearest value that must not end: 2 drops to 1 and the step stays 2.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_EQ(at(em::em75_action_timed_loop_b::address, 2), Log{});
  EXPECT_EQ(step(), 2u);
}

}  // namespace
