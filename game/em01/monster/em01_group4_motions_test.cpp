// The em01 group-4 motion actions: the start with the action start and the motion, the hand-over
// at the motion's end, the kept motion, the hand-over to (2, 15) at once, and the 120-frame holds.
#include "game/em01/monster/em01_test_fixture.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;

// Checks the handlers through a log of faked calls, each with the step at which it was made. The
// action start is logged without arguments, the hand-over with a1 and a2.
class Em01Group4MotionsTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_set_motion();
    actor_fake(em::em01_end_action::address, "end", {R_A1, R_A2});
    actor_fake(gt::actor_begin_action::address, "begin", {});
    all_running();
  }
};

// One table drives the five handlers built from the same macro, so a wrong motion number in one of
// them fails under its own trace.
TEST_F(Em01Group4MotionsTest, OneMotionToItsEnd) {
  for (auto [f, record] : {std::pair<u32, u32>{em::em01_action_motion_60::address, 60},
                           {em::em01_action_motion_66::address, 66},
                           {em::em01_action_motion_63::address, 63},
                           {em::em01_action_motion_64::address, 64},
                           {em::em01_action_motion_61::address, 61}}) {
    SCOPED_TRACE(record);
    set_step(0);
    layer_flags(0, 0);  // an ended motion is first looked at on the next call
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
    // Step 1 is already stored when the action start runs, and the motion is set after it.
    EXPECT_EQ(run(f), (Log{"begin @1", "motion " + std::to_string(record) + " @1"}));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 1u);
    layer_flags(0, 1);
    EXPECT_EQ(run(f), Log{});
    layer_flags(0, 0);
    // Left over in a2 on purpose: the hand-over has to zero it.
    reg(R_A2) = 9;
    EXPECT_EQ(run(f), Log{"end 0,0 @2"});
    EXPECT_EQ(run(f), Log{});
  }
}

// This handler writes just the step at its start, so group 2 and flag word 3 must come through
// unchanged.
TEST_F(Em01Group4MotionsTest, HoldCurrentMotionKeepsTheMotionAndTheGroup) {
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
  // The motion has already ended, yet the first call just starts the action; the end is acted on
  // one call later.
  layer_flags(0, 0);
  EXPECT_EQ(run(em::em01_action_hold_current_motion::address), Log{"begin @1"});
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 3u);
  EXPECT_EQ(run(em::em01_action_hold_current_motion::address), Log{"end 0,0 @2"});
  EXPECT_EQ(run(em::em01_action_hold_current_motion::address), Log{});
}

// Records the return address seen by the callee, which tells a jump from a call.
TEST_F(Em01Group4MotionsTest, EndTo2_15IsAJumpWithChoice1) {
  u32 seen_ra = 0;
  fake_fn(em::em01_enter_action_2_14_or_15::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 1u);
    seen_ra = reg(R_RA);
  });
  // An arbitrary step that must still be 5 afterwards, as the handler neither reads nor writes it.
  set_step(5);
  run(em::em01_action_end_to_2_15::address);
  // The callee returns straight to the handler's caller, so no frame may be open at the jump.
  EXPECT_EQ(seen_ra, GuestTest::RETURN_POINT);
  EXPECT_EQ(step(), 5u);
}

TEST_F(Em01Group4MotionsTest, ThreeMotionsHoldTheMiddleOne120Frames) {
  for (auto [f, a, b, c] : {std::tuple<u32, u32, u32, u32>{em::em01_action_motions_69_70_71::address, 69, 70, 71},
                            {em::em01_action_motions_74_75_72::address, 74, 75, 72}}) {
    SCOPED_TRACE(a);
    set_step(0);
    layer_flags(0, 1);
    EXPECT_EQ(run(f), (Log{"begin @1", "motion " + std::to_string(a) + " @1"}));
    EXPECT_EQ(run(f), Log{});
    // A stale count: if it were not zeroed on entering step 2, the hold would last 43 calls
    // instead of 120.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 77);
    layer_flags(0, 0);
    EXPECT_EQ(run(f), Log{"motion " + std::to_string(b) + " @2"});
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 0u);
    // These 119 calls bring the counter to 119; the next one reaches 120 and starts the closing
    // motion.
    for (int k = 1; k < 120; ++k) ASSERT_EQ(run(f), Log{}) << k;
    EXPECT_EQ(run(f), Log{"motion " + std::to_string(c) + " @3"});
    layer_flags(0, 1);
    EXPECT_EQ(run(f), Log{});
    layer_flags(0, 0);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 4);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 9);
    // This fake changes the action number from 9 to 1, so the copied 1 proves that the pair is
    // read after the hand-over.
    fake_fn(em::em01_end_action::address, [this] {
      note("end");
      psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 1);  // the pair after the request is copied
    });
    EXPECT_EQ(run(f), Log{"end @4"});
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_GROUP), 4u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_SUBACTION), 1u);
    EXPECT_EQ(run(f), Log{});
    // Puts the logging fake back for the next handler in the table.
    actor_fake(em::em01_end_action::address, "end", {R_A1, R_A2});
  }
  // A counter already past 120 closes on the first call of step 2.
  set_step(2);
  // The comparison is "at least 120", so 501 closes too; a test for equality would miss it.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 500);
  EXPECT_EQ(run(em::em01_action_motions_69_70_71::address), Log{"motion 71 @3"});
  set_step(2);
  // This is -16 as a signed value and becomes -15, below 120. An unsigned comparison would close
  // at once.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0xFFFFFFF0);  // negative: counts on
  EXPECT_EQ(run(em::em01_action_motions_69_70_71::address), Log{});
}

}  // namespace
