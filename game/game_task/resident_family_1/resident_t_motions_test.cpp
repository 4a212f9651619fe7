/*
 * Drives the motion handlers one update at a time on a test actor and checks the calls they log
 * and the actor fields they write. update(fn, step) puts the actor at the given step first, so a
 * test can enter a step directly or repeat it, while again(fn) carries on from the step and timer
 * the last update left. The call log covers the latest update only, so an empty log means that
 * update called nothing. The playing state of layer 0, the animation frame and the turn result are
 * set by the test and stay as set until it changes them.
 */
#include "game/game_task/resident_family_1/resident_t_test_fixture.h"

using namespace rt_test;

namespace {

using Motions = std::vector<u32>;

// One row per handler built from the same macro. end_step is the step seen after the action ends:
// a handler given END_STEP 0 stores nothing then, so its row expects the 1 left from the start.
struct UntilStop {
  u32 fn, record;
  bool skip;
  u32 end_step;
};
const UntilStop UNTIL_STOP[] = {
    {gt::resident_d_play1_until_stop::address, 1, true, 1},    {gt::resident_d_play5_until_stop::address, 5, false, 1},
    {gt::resident_d_play6_until_stop::address, 6, false, 1},   {gt::resident_d_play30_until_stop::address, 30, false, 2},
    {gt::resident_d_play35_until_stop::address, 35, false, 2}, {gt::resident_d_play32_until_stop::address, 32, false, 1},
    {gt::resident_d_play31_until_stop::address, 31, false, 1},
};

TEST_F(ResidentTTest, UntilStopPlaysItsMotionAndEndsWhenLayer0Stops) {
  for (const UntilStop& c : UNTIL_STOP) {
    SCOPED_TRACE(c.record);
    psp_store_u16(ACTOR + 804, 1000 + c.record);  // the motion plays already
    update(c.fn, 0);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(motions(), c.skip ? Motions{} : Motions{c.record});
    EXPECT_EQ(ended(), 0);
    // A different motion number now plays, so even the handler that keeps its own motion has to
    // start it.
    psp_store_u16(ACTOR + 804, 1000 + c.record + 1);
    update(c.fn, 0);
    EXPECT_EQ(motions(), Motions{c.record});
    running(true);
    update(c.fn, 1);
    EXPECT_TRUE(call_log.empty());
    running(false);
    update(c.fn, 1);
    EXPECT_EQ(ended(), 1);
    EXPECT_EQ(call_log.size(), 1u);
    EXPECT_EQ(step(), c.end_step);
    // Step 2 has no branch in these handlers: nothing is called and the step stays put.
    update(c.fn, 2);
    EXPECT_TRUE(call_log.empty());
    EXPECT_EQ(step(), 2u);
  }
}

TEST_F(ResidentTTest, TimedMotionsEndWhenTheirSeededTimerRunsOut) {
  struct Case {
    u32 fn, record;
    bool skip;
    u32 seed, time;
  };
  // Only the low bits of the seed count: 0x000A & 7 is 2, giving 360 + 60 = 420, and 0x0006 & 3 is
  // 2, giving 180 + 60 = 240. The 0xFFFF rows give the longest times.
  const Case cases[] = {
      {gt::resident_d_play3_timed::address, 3, true, 0, 360},     // 360 + 30 x 0
      {gt::resident_d_play3_timed::address, 3, true, 0xFFFF, 570},  // 360 + 30 x 7
      {gt::resident_d_play3_timed::address, 3, true, 0x000A, 420},  // 360 + 30 x 2
      {gt::resident_d_play4_timed::address, 4, false, 0xFFFF, 270}, // 180 + 30 x 3
      {gt::resident_d_play4_timed::address, 4, false, 0x0006, 240}, // 180 + 30 x 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    psp_store_u16(ACTOR + 802, c.seed);
    psp_store_u16(ACTOR + 804, 1000 + c.record);
    update(c.fn, 0);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(timer(), c.time);
    EXPECT_EQ(motions(), c.skip ? Motions{} : Motions{c.record});
    running(false);  // the motion is not looked at
    // Runs time - 1 updates, which leaves the timer at 1. The next update takes it to 0 and ends
    // the action in that same update, so 360 means exactly 360 updates after the start.
    for (u32 n = 1; n < c.time; ++n) {
      again(c.fn);
      ASSERT_EQ(ended(), 0) << n;
    }
    EXPECT_EQ(timer(), 1u);
    again(c.fn);
    EXPECT_EQ(ended(), 1);
    EXPECT_EQ(timer(), 0u);
  }
  // The timer is compared as signed, so 0xFFFFFFF0 is -16. It is still counted down once, to -17.
  psp_store_u32(ACTOR + 1044, 0xFFFFFFF0);  // already below 0: ends at once
  update(gt::resident_d_play4_timed::address, 1);
  EXPECT_EQ(ended(), 1);
  EXPECT_EQ(timer(), 0xFFFFFFEFu);
}

TEST_F(ResidentTTest, PlayTwoThenSevenChainsTheMotions) {
  const u32 fn = gt::resident_d_play2_then_7_kept::address;
  // A nonzero start value makes the handler's reset of the timer to 0 visible; the 5 stored before
  // the handover to motion 7 does the same.
  psp_store_u32(ACTOR + 1044, 77);
  psp_store_u16(ACTOR + 804, 1002);
  update(fn, 0);
  EXPECT_EQ(motions(), Motions{});
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(timer(), 0u);
  psp_store_u16(ACTOR + 804, 1007);
  update(fn, 0);
  EXPECT_EQ(motions(), Motions{2});
  running(true);
  update(fn, 1);
  EXPECT_TRUE(call_log.empty());
  running(false);
  psp_store_u32(ACTOR + 1044, 5);
  update(fn, 1);
  EXPECT_EQ(motions(), Motions{7});
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 0u);
  EXPECT_EQ(ended(), 0);
  running(true);
  update(fn, 2);
  EXPECT_TRUE(call_log.empty());
  running(false);
  update(fn, 2);
  EXPECT_EQ(ended(), 1);
  update(fn, 3);
  EXPECT_TRUE(call_log.empty());

  const u32 fn2 = gt::resident_d_play2_then_7::address;  // set 2's: no kept motion, no timer
  psp_store_u16(ACTOR + 804, 1002);
  psp_store_u32(ACTOR + 1044, 9);
  update(fn2, 0);
  EXPECT_EQ(motions(), Motions{2});
  EXPECT_EQ(timer(), 9u);
  // Layer 0 is still stopped from the checks above, so motion 7 starts in this update.
  update(fn2, 1);
  EXPECT_EQ(motions(), Motions{7});
  EXPECT_EQ(step(), 2u);
  running(true);
  update(fn2, 1);
  EXPECT_TRUE(call_log.empty());
  update(fn2, 2);
  EXPECT_TRUE(call_log.empty());
  running(false);
  update(fn2, 2);
  EXPECT_EQ(ended(), 1);
  EXPECT_EQ(step(), 3u);
}

TEST_F(ResidentTTest, SlideDownEndsGauge0SlidesToFrame30AndEntersAction09) {
  const u32 fn = gt::resident_d_play63_slide_then_68::address;
  // The byte 975 call comes before the step is looked at, so it heads the log at step 0 and is
  // repeated in every later update.
  update(fn, 0);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{gt::actor_set_byte_975::address, gt::actor_set_motion::address,
                                            gt::actor_gauge0_end::address}));
  EXPECT_EQ(call_log[0].a[0], ACTOR);
  EXPECT_EQ(call_log[0].a[1], 2u);
  EXPECT_EQ(call_log[2].a[0], ACTOR);
  EXPECT_EQ(motions(), Motions{63});
  EXPECT_EQ(psp_load_u8(ACTOR + 1206), 2u);
  EXPECT_EQ(step(), 1u);

  // Step 1 slides 21.428572 x size along the heading until frame 30 is reached.
  psp_store_float(ACTOR + 544, 2.0f);
  // At yaw 0 the whole slide goes to x: 21.428572 x 2 = 42.857143, with z untouched.
  psp_store_u32(ACTOR + 500, 0);
  running(true);
  frame = 29.0f;
  update(fn, 1);
  EXPECT_EQ(frames_asked(), std::vector<float>{30.0f});
  EXPECT_FLOAT_EQ(psp_load_float(ACTOR + 512), 42.857143f);
  EXPECT_FLOAT_EQ(psp_load_float(ACTOR + 520), 0.0f);
  EXPECT_EQ(step(), 1u);
  psp_store_u32(ACTOR + 500, 0x4000);  // a quarter turn: the slide goes to -z
  update(fn, 1);
  EXPECT_NEAR(psp_load_float(ACTOR + 512), 42.857143f, 1e-3);
  EXPECT_NEAR(psp_load_float(ACTOR + 520), -42.857143f, 1e-3);
  psp_store_u8(ACTOR + 190, 1);  // gated: no slide
  update(fn, 1);
  EXPECT_NEAR(psp_load_float(ACTOR + 520), -42.857143f, 1e-3);
  psp_store_u8(ACTOR + 190, 0);
  // Reaching the frame stops only the slide. The check for the end of motion 63 still runs in the
  // same update, so motion 68 starts here.
  frame = 30.0f;  // reached: no slide
  running(false);
  update(fn, 1);
  EXPECT_NEAR(psp_load_float(ACTOR + 520), -42.857143f, 1e-3);
  EXPECT_EQ(motions(), Motions{68});
  EXPECT_EQ(step(), 2u);

  // Step 2 counts down what the timer holds, then (0, 9) in mode 4.
  psp_store_u8(ACTOR + 1206, 0);
  // The handler never sets this timer itself, so the test supplies it: 2 becomes 1 with no change
  // of action, then 0 with the change.
  psp_store_u32(ACTOR + 1044, 2);
  update(fn, 2);
  EXPECT_TRUE(change().empty());
  EXPECT_EQ(psp_load_u8(ACTOR + 1206), 2u);
  again(fn);
  EXPECT_EQ(change(), (std::vector<u32>{0, 9, 4}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(count(gt::actor_set_byte_975::address), 1);
  // Past the last step the handler still makes its byte 975 call, but no longer changes the
  // action.
  update(fn, 3);
  EXPECT_EQ(logged_fns(), std::vector<u32>{gt::actor_set_byte_975::address});
}

TEST_F(ResidentTTest, RaiseGauge0HoldsTheGaugeByteUntilMotion66Stops) {
  const u32 fn = gt::resident_d_play66_raise_gauge0::address;
  update(fn, 0);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{gt::actor_set_motion::address, gt::actor_gauge0_raise_threshold::address}));
  EXPECT_EQ(motions(), Motions{66});
  EXPECT_EQ(call_log[1].a[0], ACTOR);
  EXPECT_EQ(psp_load_u8(ACTOR + 1206), 2u);
  // 7 stands for a value written from elsewhere. Step 1 must put 2 back in each update while the
  // motion runs, whereas step 2 leaves the byte alone.
  psp_store_u8(ACTOR + 1206, 7);
  running(true);
  update(fn, 1);
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(psp_load_u8(ACTOR + 1206), 2u);
  running(false);
  update(fn, 1);
  EXPECT_EQ(ended(), 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1206), 0u);
  psp_store_u8(ACTOR + 1206, 7);
  update(fn, 2);
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(psp_load_u8(ACTOR + 1206), 7u);
}

TEST_F(ResidentTTest, FadeOutLowersTheOpacityThenLeavesTheList) {
  const u32 fn = gt::resident_d_play13_fade_out::address;
  psp_store_u16(ACTOR + 804, 1013);
  // With all bits set, the check after the fade can show that bit 0x8000 alone is cleared.
  psp_store_u32(ACTOR + 1592, 0xFFFFFFFF);
  update(fn, 0);
  EXPECT_TRUE(call_log.empty());  // motion 13 plays already
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(timer(), 100u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1315), 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + 862), 10u);
  EXPECT_EQ(psp_load_u16(ACTOR + 698), 10u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1204), 10u);
  psp_store_u16(ACTOR + 804, 0);
  update(fn, 0);
  EXPECT_EQ(motions(), Motions{13});

  // The timer is lowered before the opacity is worked out, and the result is truncated: 99 / 100 x
  // 255 = 252.45 gives 252, 127.5 gives 127 and 2.55 gives 2.
  const std::pair<u32, u32> alphas[] = {{100, 252}, {51, 127}, {2, 2}};  // t = timer - 1: 99, 50, 1
  for (const auto& [t, alpha] : alphas) {
    psp_store_u32(ACTOR + 1044, t);
    update(fn, 1);
    EXPECT_TRUE(call_log.empty());
    EXPECT_EQ(psp_load_u8(ACTOR + 560), alpha) << t;
  }
  // Cleared to show that the hold is written again in each update, not just at step 0.
  psp_store_u16(ACTOR + 862, 0);
  // State 1 is the only value that leads to the removal, which is passed the address of the point
  // inside the actor, not the actor itself.
  psp_store_u8(ACTOR + 2016, 1);
  psp_store_u8(ACTOR + 468, 0xFF);
  psp_store_u32(ACTOR + 1044, 1);
  update(fn, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + 560), 2u);  // not written when the timer reaches 0
  EXPECT_EQ(timer(), 0u);
  EXPECT_EQ(step(), 2u);
  ASSERT_EQ(logged_fns(), (std::vector<u32>{gt::task_set0_remove::address, ge::record_sequence_reset::address}));
  EXPECT_EQ(call_log[0].a[0], LIST);
  EXPECT_EQ(call_log[0].a[1], ACTOR + 1984);
  EXPECT_EQ(call_log[1].a[0], PLAY_STATE);
  EXPECT_EQ(call_log[1].a[1], ACTOR);
  EXPECT_EQ(psp_load_u8(ACTOR + 2016), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 468), 0u);  // 0xFF + 1, kept to a byte
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0xFFFF7FFFu);
  EXPECT_EQ(psp_load_u16(ACTOR + 862), 10u);

  // Not listed: no removal; a timer already at or below 0 closes at once, unchanged.
  psp_store_u8(ACTOR + 2016, 2);
  // As signed this is -5. The fade-out lowers only a timer above 0, unlike the timed motions,
  // which count down past it.
  psp_store_u32(ACTOR + 1044, 0xFFFFFFFB);
  update(fn, 1);
  EXPECT_EQ(logged_fns(), std::vector<u32>{ge::record_sequence_reset::address});
  EXPECT_EQ(psp_load_u8(ACTOR + 2016), 2u);
  EXPECT_EQ(timer(), 0xFFFFFFFBu);
  EXPECT_EQ(psp_load_u8(ACTOR + 468), 1u);
  update(fn, 2);
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(step(), 2u);
}

TEST_F(ResidentTTest, EndAtOnceEndsOnlyFromStep0) {
  const u32 fn = gt::resident_d_end_action_at_once::address;
  update(fn, 0);
  EXPECT_EQ(ended(), 1);
  EXPECT_EQ(step(), 1u);
  update(fn, 1);
  EXPECT_TRUE(call_log.empty());
}

TEST_F(ResidentTTest, TurnWithTurnMotionsEndsOnTheLowByteOfTheTurnsAnswer) {
  const u32 fn = gt::resident_d_turn_with_turn_motions::address;
  update(fn, 0);
  ASSERT_EQ(logged_fns(), std::vector<u32>{gt::actor_turn_motion_start_toward::address});
  EXPECT_EQ(call_log[0].a[0], ACTOR);
  EXPECT_EQ(call_log[0].a[1], 0x09BD90C8u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1897), 50u);
  EXPECT_EQ(step(), 1u);
  // Only a low byte of exactly 1 ends the turn: 0x100 has low byte 0 and carries on, while 0x101
  // further down ends it.
  for (const u32 r : {0u, 2u, 0x100u}) {
    turn_result = r;
    update(fn, 1);
    EXPECT_EQ(logged_fns(), std::vector<u32>{gt::actor_turn_with_motion::address}) << r;
    EXPECT_EQ(call_log[0].a[1], 0x09BD90C8u);
  }
  turn_result = 0x101;
  update(fn, 1);
  EXPECT_EQ(ended(), 1);
  update(fn, 2);
  EXPECT_TRUE(call_log.empty());
}

TEST_F(ResidentTTest, SixThenThirtySixHandsOverAtFrame102) {
  const u32 fn = gt::resident_d_play6_then_36::address;
  update(fn, 0);
  EXPECT_EQ(motions(), Motions{6});
  // The handover depends on the frame alone, so motion 6 having stopped must not bring it on
  // early.
  running(false);
  frame = 100.0f;
  frame_step = 2.0f;  // [100, 102): not crossed
  update(fn, 1);
  EXPECT_EQ(frames_asked(), std::vector<float>{102.0f});
  EXPECT_EQ(motions(), Motions{});
  EXPECT_EQ(step(), 1u);
  // The window is now [101, 103), which contains 102.
  frame = 101.0f;
  update(fn, 1);
  EXPECT_EQ(motions(), Motions{36});
  EXPECT_EQ(step(), 2u);
  running(true);
  update(fn, 2);
  EXPECT_TRUE(call_log.empty());
  running(false);
  update(fn, 2);
  EXPECT_EQ(ended(), 1);
  EXPECT_EQ(step(), 3u);
}

TEST_F(ResidentTTest, TurnInPlace37TurnsUpToFrame128WithoutWrapping) {
  const u32 fn = gt::resident_d_turn_in_place_37::address;
  update(fn, 0);
  EXPECT_EQ(motions(), Motions{37});
  // Close to a full turn of 65536, so one step of 455 passes it and a wrapped yaw would show.
  psp_store_u32(ACTOR + 500, 65500);
  running(true);
  frame = 127.0f;
  update(fn, 1);
  EXPECT_EQ(frames_asked(), std::vector<float>{128.0f});
  EXPECT_EQ(yaw(), 65955u);  // 65500 + 455, not wrapped
  EXPECT_EQ(ended(), 0);
  psp_store_u8(ACTOR + 190, 1);
  update(fn, 1);
  EXPECT_EQ(yaw(), 65955u);
  psp_store_u8(ACTOR + 190, 0);
  running(false);  // the same update turns and ends
  update(fn, 1);
  EXPECT_EQ(yaw(), 66410u);
  EXPECT_EQ(ended(), 1);
  EXPECT_EQ(step(), 1u);
  // The turn stops at this frame, but the action still ends because layer 0 is not running.
  frame = 128.0f;
  update(fn, 1);
  EXPECT_EQ(yaw(), 66410u);
  update(fn, 2);
  EXPECT_TRUE(call_log.empty());
}

// Unlike the turn on motion 37, this handler stores step 2 before it ends, so a further update at
// that step does nothing.
TEST_F(ResidentTTest, Play36EndsWhenItStops) {
  const u32 fn = gt::resident_d_play36::address;
  update(fn, 0);
  EXPECT_EQ(motions(), Motions{36});
  running(true);
  update(fn, 1);
  EXPECT_TRUE(call_log.empty());
  running(false);
  update(fn, 1);
  EXPECT_EQ(ended(), 1);
  EXPECT_EQ(step(), 2u);
  update(fn, 2);
  EXPECT_TRUE(call_log.empty());
}

}  // namespace
