// The em83 group-0 handlers: standing actions, single-motion hand-offs and ends, timed holds (with
// the heal) and the effect holds, step by step.
#include "game/em83/monster/em83_handler_test_fixture.h"

#include "game_records/eboot/game_actor.h"

namespace {

using namespace em83_test;
namespace em = game::em83;
namespace gt = game::game_task;

// Runs the group-0 handlers one step at a time against a single monster record and checks what
// each step does. run_at takes a handler, a step and sometimes an a1 value, and returns the calls
// logged by that run in order, so an expected Log fixes both the calls and their sequence. Results
// that are not calls are read back from the record: the step, timer, collision flags, gauge event
// and hit points. What running(), controlled() and set_timer() set carries over to later runs, so
// the order of lines within a test matters. The effect-hold tests extend this setup with a fake
// that also checks the arguments it receives.
class Em83Group0Test : public Em83HandlerTest {
 protected:
  void SetUp() override {
    Em83HandlerTest::SetUp();
    fake_common();
    // Starting from 0xFF makes a cleared bit 1 show up as 0xFD, while a handler that leaves the
    // flags alone still reads 0xFF.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  }
};

TEST_F(Em83Group0Test, IdleStartsOnlyMissingLayerMotions) {
  struct Case {
    u32 l0, l1, l2;
    Log want;
  };
  // Each layer is compared with its own motion (1001, 1201, 1401) independently of the others:
  // with {5, 1201, 1401} only layer 0 is started, and with all three matching nothing is.
  const Case cases[] = {
      {0, 0, 0, {"layer(1001,10,0,0)", "layer(1201,10,0,1)", "layer(1401,10,0,2)"}},
      {5, 1201, 1401, {"layer(1001,10,0,0)"}},
      {1001, 1201, 1401, {}},
      {1001, 7, 1401, {"layer(1201,10,0,1)"}},
  };
  for (const Case& c : cases) {
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, c.l0);
    // The layer motion ids are consecutive 16-bit values, so layers 1 and 2 sit 2 and 4 bytes
    // after layer 0.
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 2, c.l1);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 4, c.l2);
    // The previous case left bit 1 cleared. Without this reset the 0xFD check would pass even if
    // the handler did nothing.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    EXPECT_EQ(run_at(em::em83_action_idle::address, 0), c.want);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(collision(), 0xFDu);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 0u);
  }
}

// The count drops before it is tested, and the test is for zero or below: 2 becomes 1 with no
// request, 1 becomes 0 with one, and 0 becomes 0xFFFFFFFF (-1) with one again.
TEST_F(Em83Group0Test, IdleCountdownRaisesTheRequestEveryFrame) {
  set_timer(2);
  run_at(em::em83_action_idle::address, 1);
  EXPECT_EQ(timer(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 0u);
  run_at(em::em83_action_idle::address, 1);
  EXPECT_EQ(timer(), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
  // Cleared by hand so that the next check proves the flag is written again, not merely left over.
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
  run_at(em::em83_action_idle::address, 1);
  EXPECT_EQ(timer(), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
  EXPECT_EQ(step(), 1u);
  set_timer(5);
  run_at(em::em83_action_idle::address, 2);  // other steps do nothing
  EXPECT_EQ(timer(), 5u);
}

TEST_F(Em83Group0Test, StandStartsOverWhenPermittedAtTheMotionEnd) {
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1001);
  EXPECT_EQ(run_at(em::em83_action_stand::address, 0),
            (Log{"stance(0,0)", "layer(1201,0,0,1)", "layer(1401,0,0,2)"}));
  EXPECT_EQ(collision(), 0xFDu);
  EXPECT_EQ(step(), 1u);
  struct Case {
    u32 permit;
    bool running;
    bool ends;
  };
  // Ending needs both a permit and a finished motion; either one alone keeps step 1. The 0x80 case
  // shows that any nonzero permit byte counts, not just bit 0.
  const Case cases[] = {{0, false, false}, {0, true, false}, {1, true, false}, {1, false, true}, {0x80, false, true}};
  for (const Case& c : cases) {
    controlled(c.permit);
    running(c.running);
    EXPECT_EQ(run_at(em::em83_action_stand::address, 1), c.ends ? Log{"end(0)"} : Log{});
    EXPECT_EQ(step(), c.ends ? 2u : 1u);
  }
  EXPECT_EQ(run_at(em::em83_action_stand::address, 2), Log{});
}

// Motion 25 plays out, motion 1 follows, and the end request comes when that one stops. While a
// motion is running, its step logs nothing.
TEST_F(Em83Group0Test, TwoMotionAction) {
  EXPECT_EQ(run_at(em::em83_action_m25_m1::address, 0), (Log{"stance(0,0)", "motion(25,0,0)"}));
  EXPECT_EQ(collision(), 0xFDu);
  running(true);
  EXPECT_EQ(run_at(em::em83_action_m25_m1::address, 1), Log{});
  running(false);
  EXPECT_EQ(run_at(em::em83_action_m25_m1::address, 1), Log{"motion(1,0,92)"});
  EXPECT_EQ(step(), 2u);
  running(true);
  EXPECT_EQ(run_at(em::em83_action_m25_m1::address, 2), Log{});
  running(false);
  EXPECT_EQ(run_at(em::em83_action_m25_m1::address, 2), Log{"end(0)"});
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(run_at(em::em83_action_m25_m1::address, 3), Log{});
}

TEST_F(Em83Group0Test, PauseCountsToZeroAndWaitsForPermission) {
  EXPECT_EQ(run_at(em::em83_action_pause::address, 0), Log{"flags_set(131072)"});
  EXPECT_EQ(timer(), 60u);
  EXPECT_EQ(collision(), 0xFDu);
  // Shortens the 60-frame count to its last frame. With no permission the count reaches 0 and the
  // handler stays in step 1.
  set_timer(1);
  controlled(0);
  EXPECT_EQ(run_at(em::em83_action_pause::address, 1), Log{});
  EXPECT_EQ(timer(), 0u);
  EXPECT_EQ(run_at(em::em83_action_pause::address, 1), Log{});
  EXPECT_EQ(timer(), 0u);  // never below 0
  // This is -16 as a signed value. It comes back unchanged, so the count is lowered only while it
  // is positive.
  set_timer(0xFFFFFFF0u);
  EXPECT_EQ(run_at(em::em83_action_pause::address, 1), Log{});
  EXPECT_EQ(timer(), 0xFFFFFFF0u);
  controlled(1);
  // With permission given, 2 becomes 1 and the pause goes on; the next run reaches 0 and ends in
  // that same frame.
  set_timer(2);
  EXPECT_EQ(run_at(em::em83_action_pause::address, 1), Log{});
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(run_at(em::em83_action_pause::address, 1), Log{"end(0)"});
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_at(em::em83_action_pause::address, 2), Log{});
}

TEST_F(Em83Group0Test, MotionThenHandOffTo7) {
  const std::pair<u32, u32> handlers[] = {{em::em83_action_m37_to_7::address, 37},
                                          {em::em83_action_m124_to_7::address, 124},
                                          {em::em83_action_m33_to_7::address, 33}};
  for (const auto& h : handlers) {
    SCOPED_TRACE(h.second);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    // 9 is a value the handler does not write, so the 2 read back must come from step 0. The same
    // seed before step 1 shows that 2 is written again while the motion runs.
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 9);
    EXPECT_EQ(run_at(h.first, 0, 0x55), (Log{"stance(0,0)", "motion(" + std::to_string(h.second) + ",0,0)"}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
    EXPECT_EQ(collision(), 0xFFu);
    EXPECT_EQ(step(), 1u);
    running(true);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 9);
    EXPECT_EQ(run_at(h.first, 1), Log{});
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
    running(false);
    EXPECT_EQ(run_at(h.first, 1), Log{"vchange(0,7,4)"});
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
    EXPECT_EQ(step(), 2u);
    // Step 2 repeats the hand-off request, but only while the monster may change action.
    controlled(0);
    EXPECT_EQ(run_at(h.first, 2), Log{});
    controlled(1);
    EXPECT_EQ(run_at(h.first, 2), Log{"vchange(0,7,4)"});
    EXPECT_EQ(run_at(h.first, 3), Log{});
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
  }
}

TEST_F(Em83Group0Test, MotionThenStand) {
  struct Case {
    u32 handler;
    Log start;
    u32 flags_after;
  };
  // The handlers differ in more than the motion number: the 124 one starts its motion before the
  // stance, the 25 one passes other start arguments, and the 62 one leaves collision bit 1 set.
  const Case cases[] = {
      {em::em83_action_m62_to_stand::address, {"stance(0,0)", "motion(62,0,0)"}, 0xFF},
      {em::em83_action_m124_to_stand::address, {"motion(124,0,0)", "stance(1,0)"}, 0xFD},
      {em::em83_action_m25_to_stand::address, {"stance(0,0)", "motion(25,6,100)"}, 0xFD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    EXPECT_EQ(run_at(c.handler, 0), c.start);
    EXPECT_EQ(collision(), c.flags_after);
    EXPECT_EQ(step(), 1u);
    running(true);
    EXPECT_EQ(run_at(c.handler, 1), Log{});
    EXPECT_EQ(step(), 1u);
    running(false);
    EXPECT_EQ(run_at(c.handler, 1), Log{"end(0)"});
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(run_at(c.handler, 2), Log{});
  }
}

TEST_F(Em83Group0Test, TwoMotionHolds) {
  struct Case {
    u32 handler, a1, to;
  };
  // The a1 value picks the target action: 0 gives 6 and nonzero gives 42. 0x100 has a zero low
  // byte and still gives 42, so more than that byte is tested.
  const Case cases[] = {{em::em83_action_hold_m38_to_6_or_42::address, 0, 6},
                        {em::em83_action_hold_m38_to_6_or_42::address, 1, 42},
                        {em::em83_action_hold_m38_to_6_or_42::address, 0x100, 42},
                        {em::em83_action_hold_m38_to_13::address, 0, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    const std::string hand = "vchange(0," + std::to_string(c.to) + ",4)";
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    EXPECT_EQ(run_at(c.handler, 0, c.a1), (Log{"b975(2)", "stance(0,1)", "motion(38,0,0)"}));
    EXPECT_EQ(collision(), 0xFDu);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
    running(true);
    EXPECT_EQ(run_at(c.handler, 1, c.a1), Log{"b975(2)"});
    running(false);
    EXPECT_EQ(run_at(c.handler, 1, c.a1), (Log{"b975(2)", "motion(34,0,0)"}));
    EXPECT_EQ(step(), 2u);
    set_timer(2);
    EXPECT_EQ(run_at(c.handler, 2, c.a1), Log{"b975(2)"});
    EXPECT_EQ(timer(), 1u);
    EXPECT_EQ(run_at(c.handler, 2, c.a1), (Log{"b975(2)", hand}));
    EXPECT_EQ(timer(), 0u);
    EXPECT_EQ(step(), 3u);
    controlled(0);
    // Zeroed to show that step 3 writes 2 again even on a frame without permission.
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    EXPECT_EQ(run_at(c.handler, 3, c.a1), Log{"b975(2)"});
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
    controlled(1);
    EXPECT_EQ(run_at(c.handler, 3, c.a1), (Log{"b975(2)", hand}));
    EXPECT_EQ(run_at(c.handler, 4, c.a1), Log{"b975(2)"});
    // The value is -5 and drops to -6, so this count keeps falling below zero, unlike the pause
    // count, which stops there.
    set_timer(0xFFFFFFFBu);  // already run out: hands off on the first counting frame
    EXPECT_EQ(run_at(c.handler, 2, c.a1), (Log{"b975(2)", hand}));
    EXPECT_EQ(timer(), 0xFFFFFFFAu);
  }
}

// Motions 75, 128 and 137 follow each other as each of the first two ends, then step 3 counts down
// to the hand-off. The b975(2) call comes first in each run, including the one past the last step.
TEST_F(Em83Group0Test, ThreeMotionHolds) {
  struct Case {
    u32 handler, stance, to;
  };
  const Case cases[] = {{em::em83_action_hold_m75_to_15::address, 1, 15},
                        {em::em83_action_hold_m75_to_17::address, 0, 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    const std::string hand = "vchange(0," + std::to_string(c.to) + ",4)";
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    EXPECT_EQ(run_at(c.handler, 0), (Log{"b975(2)", "stance(" + std::to_string(c.stance) + ",1)", "motion(75,0,0)"}));
    EXPECT_EQ(collision(), 0xFDu);
    running(true);
    EXPECT_EQ(run_at(c.handler, 1), Log{"b975(2)"});
    EXPECT_EQ(run_at(c.handler, 2), Log{"b975(2)"});
    running(false);
    EXPECT_EQ(run_at(c.handler, 1), (Log{"b975(2)", "motion(128,0,0)"}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(run_at(c.handler, 2), (Log{"b975(2)", "motion(137,0,0)"}));
    EXPECT_EQ(step(), 3u);
    set_timer(1);
    running(true);  // the count does not wait for motion 137
    EXPECT_EQ(run_at(c.handler, 3), (Log{"b975(2)", hand}));
    EXPECT_EQ(step(), 4u);
    set_timer(3);
    EXPECT_EQ(run_at(c.handler, 3), Log{"b975(2)"});
    EXPECT_EQ(timer(), 2u);
    controlled(0);
    EXPECT_EQ(run_at(c.handler, 4), Log{"b975(2)"});
    controlled(1);
    EXPECT_EQ(run_at(c.handler, 4), (Log{"b975(2)", hand}));
    EXPECT_EQ(run_at(c.handler, 5), Log{"b975(2)"});
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
  }
}

TEST_F(Em83Group0Test, HealHold) {
  EXPECT_EQ(run_at(em::em83_action_heal_m32_to_19::address, 0), (Log{"b975(2)", "stance(0,1)", "motion(32,0,0)"}));
  EXPECT_EQ(timer(), 1800u);
  EXPECT_EQ(collision(), 0xFDu);
  running(false);
  EXPECT_EQ(run_at(em::em83_action_heal_m32_to_19::address, 1), (Log{"b975(2)", "motion(31,0,0)"}));
  struct Case {
    u32 hp, max, after;
  };
  // One point is added per frame and the result is capped at the maximum, so 150 of 100 drops to
  // 100. The sum is cut to 16 bits before the comparison: 0xFFFF + 1 becomes 0, which is below 5
  // and is stored as 0.
  const Case cases[] = {{10, 100, 11}, {99, 100, 100}, {100, 100, 100}, {150, 100, 100}, {0xFFFF, 5, 0}, {0x7FFF, 0x8000, 0x8000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, c.hp);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, c.max);
    // Refilled for each case so that the count cannot run out here; 49 afterwards shows that
    // healing and counting share a frame.
    set_timer(50);
    EXPECT_EQ(run_at(em::em83_action_heal_m32_to_19::address, 2), Log{"b975(2)"});
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS), c.after);
    EXPECT_EQ(timer(), 49u);
  }
  psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, 10);
  psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, 100);
  set_timer(1);  // heals on the frame the count runs out too
  // clear1350 comes before the hand-off and only on the frame the count runs out; the repeated
  // request in step 3 does not include it.
  EXPECT_EQ(run_at(em::em83_action_heal_m32_to_19::address, 2), (Log{"b975(2)", "clear1350()", "vchange(0,19,4)"}));
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS), 11u);
  EXPECT_EQ(step(), 3u);
  controlled(0);
  EXPECT_EQ(run_at(em::em83_action_heal_m32_to_19::address, 3), Log{"b975(2)"});
  controlled(1);
  EXPECT_EQ(run_at(em::em83_action_heal_m32_to_19::address, 3), (Log{"b975(2)", "vchange(0,19,4)"}));
  EXPECT_EQ(run_at(em::em83_action_heal_m32_to_19::address, 4), Log{"b975(2)"});
}

// Adds a fake for the effect call that checks its arguments and logs "puff", which places the
// effect in order among the other logged calls.
class Em83EffectHoldTest : public Em83Group0Test {
 protected:
  void SetUp() override {
    Em83Group0Test::SetUp();
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 34u);
      EXPECT_EQ(guest_regs.f[12], 1.6f);
      // The three floats are read inside the fake because a2 points into the guest stack, where
      // they can be relied on only during the call.
      EXPECT_EQ(psp_load_float(reg(R_A2)), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 10.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 8), 200.0f);
      EXPECT_TRUE(reg(R_A2) < STACK_TOP && reg(R_A2) > STACK_TOP - 0x100);
      log.push_back("puff");
    });
  }
};

// The effect is logged on each run, while the sound depends on the timer, read as signed, being a
// multiple of 135: 270, 135, 0 and -135 sound; 7, 134 and -134 do not. The two handlers differ
// only in the action they hand off to.
TEST_F(Em83EffectHoldTest, StepsAndEffects) {
  const std::pair<u32, u32> handlers[] = {{em::em83_action_m97_to_4_19::address, 19},
                                          {em::em83_action_m97_to_4_20::address, 20}};
  for (const auto& h : handlers) {
    SCOPED_TRACE(h.second);
    const std::string hand = "vchange(4," + std::to_string(h.second) + ",3)";
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    set_timer(7);
    EXPECT_EQ(run_at(h.first, 0), (Log{"b975(2)", "stance(0,1)", "motion(97,0,0)", "puff"}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 5u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
    EXPECT_EQ(collision(), 0xFDu);
    set_timer(270);  // on step 0 the sound test sees the chooser's value
    EXPECT_EQ(run_at(h.first, 0), (Log{"b975(2)", "stance(0,1)", "motion(97,0,0)", "puff", "sound(87,35)"}));
    // Step 1 counts before the sound test, so 136 becomes 135 and sounds, and the next run sees
    // 134 and stays silent.
    set_timer(136);
    EXPECT_EQ(run_at(h.first, 1), (Log{"b975(2)", "puff", "sound(87,35)"}));
    EXPECT_EQ(run_at(h.first, 1), (Log{"b975(2)", "puff"}));
    // 1 becomes 0, which triggers the hand-off and, as a multiple of 135, the sound as well; the
    // hand-off is logged first.
    set_timer(1);
    EXPECT_EQ(run_at(h.first, 1), (Log{"b975(2)", hand, "puff", "sound(87,35)"}));
    EXPECT_EQ(step(), 2u);
    // Step 2 does not count, so the timer stays at 0 and the sound is logged in both runs, with or
    // without permission.
    controlled(0);
    EXPECT_EQ(run_at(h.first, 2), (Log{"b975(2)", "puff", "sound(87,35)"}));
    controlled(1);
    EXPECT_EQ(run_at(h.first, 2), (Log{"b975(2)", hand, "puff", "sound(87,35)"}));
    // The negative values tell a signed remainder from an unsigned one: taken as unsigned,
    // 0xFFFFFF79 is not a multiple of 135 and would give no sound.
    set_timer(0xFFFFFF79u);  // -135
    EXPECT_EQ(run_at(h.first, 3), (Log{"b975(2)", "puff", "sound(87,35)"}));
    set_timer(0xFFFFFF7Au);  // -134
    EXPECT_EQ(run_at(h.first, 3), (Log{"b975(2)", "puff"}));
  }
}

}  // namespace
