// The single-motion actions with their own start writes, the hold of motion 56 before motion 58,
// and the plain entry into the side leap.
#include "game/em75/monster/step_test_fixture.h"

namespace {

using namespace em75_test;
namespace em = game::em75;
namespace gt = game::game_task;

// Records the calls an action makes in order, so each test can compare one update's whole log with
// the calls its step allows.
class FixedHoldActionsTest : public Em75StepTest {
 protected:
  void SetUp() override {
    Em75StepTest::SetUp();
    noted(gt::actor_begin_action::address, "begin");
    // The expected log entry carries the position address passed in a1, so the zero in a2 is
    // checked inside the callback.
    logged(gt::actor_emit_object_and_sound::address, "emit", [] { EXPECT_EQ(guest_regs.r[R_A2], 0u); });
  }
  const Call BEGIN{"begin", 0};
};

TEST_F(FixedHoldActionsTest, SingleMotionsWithTheirStartWrites) {
  // begins expects actor_begin_action before the motion, grounds expects the ground byte to go
  // from 2 to 0, clears expects flag bit 1 to be dropped, and end_step is the step left after the
  // finish.
  struct Case {
    u32 address, motion;
    bool begins, grounds, clears;
    u32 end_step;
  };
  for (const Case& c : {Case{em::em75_action_play_motion_83::address, 83, true, false, false, 1},
                        Case{em::em75_action_play_motion_89::address, 89, false, true, false, 2},
                        Case{em::em75_action_play_motion_89_b::address, 89, true, true, false, 2},
                        Case{em::em75_action_play_motion_61_c::address, 61, true, true, true, 2}}) {
    SCOPED_TRACE(c.address);
    dirty_start();
    running(false);
    EXPECT_EQ(at(c.address, 0), c.begins ? (Log{BEGIN, motion(c.motion)}) : Log{motion(c.motion)});
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), c.grounds ? 0u : 2u);
    // 0xFFFFFFFD is all ones without bit 1; among these four, just the standard start of motion 61
    // clears it.
    EXPECT_EQ(flags(), c.clears ? 0xFFFFFFFDu : 0xFFFFFFFFu);
    running(true);
    // At step 1 with the motion still running neither branch is taken, so no call is logged.
    EXPECT_EQ(at(c.address, 1), Log{});
    running(false);
    EXPECT_EQ(at(c.address, 1), Log{FINISH});
    EXPECT_EQ(step(), c.end_step);
    EXPECT_EQ(at(c.address, 2), c.end_step == 2 ? Log{} : Log{});
    // Step 5 matches neither the start nor the end branch, so the action does nothing.
    EXPECT_EQ(at(c.address, 5), Log{});
  }
  // Motion 83 finishes again on each call while it stays at step 1.
  running(false);
  EXPECT_EQ(at(em::em75_action_play_motion_83::address, 1), Log{FINISH});
  EXPECT_EQ(at(em::em75_action_play_motion_83::address, 1), Log{FINISH});
}

TEST_F(FixedHoldActionsTest, HoldOf56Then58) {
  const u32 F = em::em75_action_hold_56_then_58::address;
  // 75 and 88 lie on either side of 76, which shows that the emit depends on equality and not on a
  // range.
  for (u32 k : {76u, 75u, 88u}) {
    SCOPED_TRACE(k);
    kind(k);
    dirty_start();
    EXPECT_EQ(at(F, 0), k == 76 ? (Log{BEGIN, motion(56), {"emit", ACTOR + GAME_ACTOR_POSITION}})
                                : (Log{BEGIN, motion(56)}));
    EXPECT_EQ(step(), 1u);
    // The hold's start writes neither ground nor flags, so the values left by dirty_start must
    // survive.
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(flags(), 0xFFFFFFFFu);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 300u);
    running(false);  // not tested during the hold
    // The timer starts at 300: 299 updates pass without a call and the 300th brings it to zero and
    // starts motion 58.
    for (u32 i = 1; i < 300; ++i) ASSERT_EQ(at(F, 1), Log{}) << i;
    EXPECT_EQ(at(F, 1), Log{motion(58)});
    EXPECT_EQ(step(), 2u);
    running(true);
    EXPECT_EQ(at(F, 2), Log{});
    running(false);
    EXPECT_EQ(at(F, 2), Log{FINISH});
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(at(F, 3), Log{});
  }
  // 0xFFFFFFF0 is -16 when read as signed. The hold must end on the next update, so the countdown
  // has to treat a negative timer as run out.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0xFFFFFFF0);
  EXPECT_EQ(at(F, 1), Log{motion(58)});
}

TEST_F(FixedHoldActionsTest, PlainSideLeapGoesOnWithZeroArguments) {
  fake_fn(em::em75_side_leap_action::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
    EXPECT_EQ(guest_regs.r[R_A1], 0u);
    EXPECT_EQ(guest_regs.r[R_A2], 0u);
    log.push_back({"leap", 0});
  });
  // Garbage in a2 shows that the entry itself writes the zero before it jumps.
  reg(R_A2) = 0xDEAD0006;
  EXPECT_EQ(at(em::em75_action_block_d_plain::address, 3, 7), (Log{{"leap", 0}}));
  // The entry writes no step of its own, so the 3 passed in is still there.
  EXPECT_EQ(step(), 3u);
}

}  // namespace
