// The group-0 motion actions: the single-motion actions, the aimed action 10, the motion chains,
// the layered actions with their idle layers and cues, and the timed hand-over actions.
#include "game/em40/monster/em40_test_fixture.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Swaps the calls an action makes for fakes that append to one shared log, so a test compares both
// the calls and their order. Each test drives an action one step at a time through at(), after
// setting by hand the layer, gate or timer state that step reads.
class Group0MotionsTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    // The zero checks hold for every motion started in these tests, so an action that passes other
    // values in A2 or A3, as the leap does with 4 and 84, would fail here.
    logged(gt::actor_set_motion::address, "motion", [] {
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
    });
    noted(em::em40_action_finish_a::address, "finish");
    // The requested frame arrives in f12 and is logged as an integer, while the answer comes from
    // frame_reached, so a test decides when the frame counts as reached.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      log.push_back({"frame test", static_cast<u32>(guest_regs.f[12])});
      guest_regs.r[R_V0] = frame_reached;
    });
    // All bits start set so that expect_begin can show that the opening step clears bit 1 alone,
    // leaving 0xFFFFFFFD.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
  }
  void step(u32 s) { psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, s); }
  u32 step() { return psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES); }
  // Layer flag halfwords lie 64 bytes apart. The two values differ only in bit 0, so an ended
  // layer still has a nonzero halfword and the code under test has to look at the bit.
  void layer(u32 n, bool running) { psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS + 64 * n, running ? 0x8003 : 0x8002); }
  void blend(u32 v) { set_byte(GAME_ACTOR_ANIMATION_GATE, v); }
  // One call at step `s`: the calls it made and the step it left.
  std::vector<Call> at(u32 address, u32 s) {
    // Clearing the log and forcing the step make every call independent of the step left by the
    // one before; layers, timers and other actor bytes do carry over.
    log.clear();
    step(s);
    run(address);
    return log;
  }
  void expect_begin() {
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
  }
  u32 frame_reached = 0;
};

TEST_F(Group0MotionsTest, SingleMotionActions) {
  struct Case {
    u32 address, motion;
  };
  const Case CASES[] = {{em::em40_action_01::address, 1}, {em::em40_action_12::address, 29},
                        {em::em40_action_17::address, 51}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.motion);
    // Ground mode and flags are dirtied again for each case, because the previous case's opening
    // step already reset them and would hide a missing write.
    set_byte(GAME_ACTOR_GROUND, 2);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    EXPECT_EQ(at(c.address, 0), (std::vector<Call>{{"motion", c.motion}}));
    expect_begin();
    layer(0, true);
    EXPECT_EQ(at(c.address, 1), std::vector<Call>{});
    EXPECT_EQ(step(), 1u);
    layer(0, false);
    EXPECT_EQ(at(c.address, 1), (std::vector<Call>{{"finish", 0}}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(at(c.address, 2), std::vector<Call>{});
    // Steps past the last one must neither call anything nor move the step byte.
    EXPECT_EQ(at(c.address, 7), std::vector<Call>{});
    EXPECT_EQ(step(), 7u);
  }
}

TEST_F(Group0MotionsTest, ActionNinePicksItsMotionOnceFromTheRandomHalfword) {
  // The low bit picks the motion: odd 0x8001 gives 80 and even 0xFFFE gives 81. Both have bit 15
  // set, so the sign plays no part.
  psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, 0x8001);
  EXPECT_EQ(at(em::em40_action_09::address, 0), (std::vector<Call>{{"motion", 80}}));
  psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, 0xFFFE);
  EXPECT_EQ(at(em::em40_action_09::address, 0), (std::vector<Call>{{"motion", 81}}));
  layer(0, true);
  // An odd seed would now pick 80, yet step 1 starts nothing: the seed matters only in the opening
  // step.
  psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, 1);
  EXPECT_EQ(at(em::em40_action_09::address, 1), std::vector<Call>{});
  layer(0, false);
  EXPECT_EQ(at(em::em40_action_09::address, 1), (std::vector<Call>{{"finish", 0}}));
}

TEST_F(Group0MotionsTest, ActionTenAimsSnapsAndWaitsForLayerOne) {
  fake_fn(gt::yaw_between_points::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A1], ACTOR + GAME_ACTOR_POSITION);
    EXPECT_EQ(guest_regs.r[R_A2], ACTOR + GAME_ACTOR_TARGET_POINT);
    log.push_back({"yaw", 0});
    guest_regs.r[R_V0] = 0x2FFF0;  // kept to 16 bits
  });
  EXPECT_EQ(at(em::em40_action_10::address, 0), (std::vector<Call>{{"motion", 101}, {"yaw", 0}}));
  expect_begin();
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), 0xFFF0u);

  struct Case {
    u32 goal, yaw, after;
  };
  // The snap range is half open, from -512 to +511, taken on the 16-bit difference goal minus yaw.
  // For 65530 and 10 that is 65520, which reads as -16 and snaps. Outside the range the yaw stays
  // as it was, unlike em40_face_point_action, which then turns by 512.
  const Case CASES[] = {
      {65530, 10, 65530},        // a difference of -16 snaps
      {1000, 489, 1000},         // +511
      {1000, 488, 488},          // +512: outside
      {1000, 1512, 1000},        // -512
      {1000, 1513, 1513},        // -513: outside
      {0x8000, 0, 0},            // half a turn
      {100, 0x30064, 100},       // only the yaw's low half is compared; the snap writes the goal
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.goal * 100000 + c.yaw);
    // The goal is planted directly because step 0, which derives it from the two points, is not
    // run again for each case.
    psp_store_u16(ACTOR + GAME_ACTOR_TURN_TARGET, c.goal);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, c.yaw);
    frame_reached = 0;
    EXPECT_EQ(at(em::em40_action_10::address, 1), (std::vector<Call>{{"frame test", 60}}));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), c.after);
    EXPECT_EQ(step(), 1u);
  }
  frame_reached = 1;
  at(em::em40_action_10::address, 1);
  EXPECT_EQ(step(), 2u);
  // Layer 0 has ended while layer 1 still runs, so the silence that follows proves that only layer
  // 1 releases the finish.
  layer(1, true);
  layer(0, false);
  EXPECT_EQ(at(em::em40_action_10::address, 2), std::vector<Call>{});
  layer(1, false);
  EXPECT_EQ(at(em::em40_action_10::address, 2), (std::vector<Call>{{"finish", 0}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(at(em::em40_action_10::address, 3), std::vector<Call>{});
}

TEST_F(Group0MotionsTest, ChainsWaitForEndsAndBlends) {
  struct Case {
    u32 address, first, second;
  };
  // Both chains play first, 1, second, 1 and differ only in the order of 80 and 81. Steps 1 and 3
  // wait for layer 0 to end, steps 2 and 4 for the animation gate to reach zero.
  for (const Case& c : {Case{em::em40_action_15::address, 80, 81}, Case{em::em40_action_16::address, 81, 80}}) {
    SCOPED_TRACE(c.first);
    EXPECT_EQ(at(c.address, 0), (std::vector<Call>{{"motion", c.first}}));
    expect_begin();
    set_byte(GAME_ACTOR_GROUND, 2);
    layer(0, true);
    EXPECT_EQ(at(c.address, 1), std::vector<Call>{});
    layer(0, false);
    EXPECT_EQ(at(c.address, 1), (std::vector<Call>{{"motion", 1}}));
    EXPECT_EQ(step(), 2u);
    // Layer 0 is still marked ended here, so the nonzero gate alone holds the chain back.
    blend(3);
    EXPECT_EQ(at(c.address, 2), std::vector<Call>{});
    blend(0);
    EXPECT_EQ(at(c.address, 2), (std::vector<Call>{{"motion", c.second}}));
    EXPECT_EQ(step(), 3u);
    layer(0, true);
    EXPECT_EQ(at(c.address, 3), std::vector<Call>{});
    layer(0, false);
    EXPECT_EQ(at(c.address, 3), (std::vector<Call>{{"motion", 1}}));
    EXPECT_EQ(step(), 4u);
    blend(0xFF);
    EXPECT_EQ(at(c.address, 4), std::vector<Call>{});
    blend(0);
    EXPECT_EQ(at(c.address, 4), (std::vector<Call>{{"finish", 0}}));
    EXPECT_EQ(step(), 5u);
    EXPECT_EQ(at(c.address, 5), std::vector<Call>{});
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);  // only the begin sets the mode
  }
}

// --- layered actions -------------------------------------------------------------------------

class LayeredTest : public Group0MotionsTest {
 protected:
  void SetUp() override {
    Group0MotionsTest::SetUp();
    // The layer index from T0 goes into the entry's name and the motion from A1 into its value, so
    // layer 2 restarting reads as "idle 2" with 1401.
    fake_fn(gt::actor_set_layer_motion::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A2], 10u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      log.push_back({"idle " + std::to_string(guest_regs.r[R_T0]), guest_regs.r[R_A1]});
    });
    fake_fn(em::em40_layer_frame_sound::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A3], 35u);
      EXPECT_EQ(guest_regs.r[R_T0], 1u);
      log.push_back({"cue " + std::to_string(guest_regs.r[R_A2]), guest_regs.r[R_A1]});
    });
    // All three layers start out running, so an idle entry appears only for a layer that the test
    // itself ends.
    for (u32 n = 0; n < 3; ++n) layer(n, true);
  }
};

TEST_F(LayeredTest, IdleRestartByLayer) {
  for (u32 n = 0; n < 3; ++n) layer(n, false);
  // The idle motions are 200 apart, 1001 + 200 * n, so layer 2 gives 1401.
  const u32 ids[3] = {1001, 1201, 1401};
  for (u32 n = 0; n < 3; ++n) {
    log.clear();
    reg(R_A1) = n;
    run(em::em40_layer_idle_restart::address);
    EXPECT_EQ(log, (std::vector<Call>{{"idle " + std::to_string(n), ids[n]}}));
  }
  log.clear();
  // Layer 3 looks ended, with bit 0 clear, but has no idle motion and must be skipped. The running
  // layer 1 must be skipped too, and the one empty log at the end covers both.
  psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS + 64 * 3, 0);
  reg(R_A1) = 3;
  run(em::em40_layer_idle_restart::address);
  layer(1, true);
  reg(R_A1) = 1;
  run(em::em40_layer_idle_restart::address);
  EXPECT_EQ(log, std::vector<Call>{});
}

TEST_F(LayeredTest, LayeredActionsRunTheirTailOnEveryCall) {
  struct Case {
    // In each pair s is the A2 value that the fake puts into the cue's name, and f is the A1 value
    // logged beside it.
    u32 address, motion, f1, s1, f2, s2;
  };
  const Case CASES[] = {{em::em40_action_11::address, 28, 56, 33, 104, 31},
                        {em::em40_action_13::address, 20, 2, 32, 74, 31}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.motion);
    const Call cue1{"cue " + std::to_string(c.s1), c.f1}, cue2{"cue " + std::to_string(c.s2), c.f2};
    layer(0, true);
    layer(1, true);
    layer(2, true);
    EXPECT_EQ(at(c.address, 0), (std::vector<Call>{{"motion", c.motion}, cue1, cue2}));
    expect_begin();
    layer(0, false);
    // The end of layer 0 only restarts its idle motion; the action stays in step 1.
    EXPECT_EQ(at(c.address, 1), (std::vector<Call>{{"idle 0", 1001}, cue1, cue2}));
    EXPECT_EQ(step(), 1u);
    layer(0, true);
    layer(2, false);
    layer(1, false);
    // Layer 1 ending finishes the action, and the finish comes before the tail. The tail restarts
    // layer 2 in the same call but logs no "idle 1", although layer 1 has ended as well.
    EXPECT_EQ(at(c.address, 1), (std::vector<Call>{{"finish", 0}, {"idle 2", 1401}, cue1, cue2}));
    EXPECT_EQ(step(), 2u);
    layer(2, true);
    EXPECT_EQ(at(c.address, 2), (std::vector<Call>{cue1, cue2}));
  }
}

// --- timed actions ---------------------------------------------------------------------------

class TimedTest : public Group0MotionsTest {
 protected:
  void SetUp() override {
    Group0MotionsTest::SetUp();
    logged(gt::actor_set_byte_975::address, "975");
    fake_fn(gt::actor_hp_regen_step::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], 1u);
      EXPECT_EQ(guest_regs.r[R_A3], 9u);
      // A2 carries the hit point cap, the only argument that varies between tests; with the
      // maximum of 1000 set below it is 350.
      log.push_back({"hp", guest_regs.r[R_A2]});
    });
    noted(gt::actor_clear_byte_1350::address, "1350");
    logged(gt::actor_set_1604_from_kind::address, "1604");
    logged(gt::actor_load_kind_params::address, "kind row");
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 1000);
  }
  void timer(u32 v) { psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, v); }
  u32 timer() { return psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER); }
};

TEST_F(TimedTest, OpeningsAndSecondMotion) {
  struct Case {
    u32 address, motion;
    std::vector<Call> setup;
    u32 timer_after;
  };
  const Case CASES[] = {
      {em::em40_action_18::address, 39, {{"1604", 1}}, 5400},
      {em::em40_action_20::address, 38, {{"kind row", 1}}, 77},
      {em::em40_action_21::address, 38, {{"kind row", 1}}, 5400},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.motion * 100 + c.timer_after);
    // The planted 77 tells an untouched timer from a loaded one: action 20 keeps it, while 18 and
    // 21 load 5400.
    timer(77);
    set_byte(GAME_ACTOR_GAUGE_EVENT, 0);
    std::vector<Call> want{{"975", 2}, {"motion", c.motion}};
    want.insert(want.end(), c.setup.begin(), c.setup.end());
    EXPECT_EQ(at(c.address, 0), want);
    expect_begin();
    EXPECT_EQ(timer(), c.timer_after);
    EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 2u);
    layer(0, true);
    EXPECT_EQ(at(c.address, 1), (std::vector<Call>{{"975", 2}}));
    layer(0, false);
    EXPECT_EQ(at(c.address, 1), (std::vector<Call>{{"975", 2}, {"motion", 34}}));
    EXPECT_EQ(step(), 2u);
  }
}

TEST_F(TimedTest, CountdownRaisesHitPointsAndHandsOver) {
  struct Case {
    u32 address;
    bool hp, clears;
    u32 next;
  };
  const Case CASES[] = {{em::em40_action_18::address, true, true, 23},
                        {em::em40_action_20::address, false, false, 24},
                        {em::em40_action_21::address, true, false, 24}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.next * 10 + c.hp);
    timer(3);
    std::vector<Call> counting{{"975", 2}};
    if (c.hp) counting.push_back({"hp", 350});
    EXPECT_EQ(at(c.address, 2), counting);
    EXPECT_EQ(timer(), 2u);
    // Takes the timer from 2 to 1 unchecked, so that the next call is the one that reaches zero.
    at(c.address, 2);
    // The call that ends the countdown still does its regular work first; the hand-over request
    // comes last.
    std::vector<Call> last = counting;
    if (c.clears) last.push_back({"1350", 0});
    last.push_back(change(0, c.next, 4));
    EXPECT_EQ(at(c.address, 2), last);
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(timer(), 0u);
    // The last state repeats the request only while +1755 is set.
    set_byte(GAME_ACTOR_CONTROLLED, 0);
    EXPECT_EQ(at(c.address, 3), (std::vector<Call>{{"975", 2}}));
    set_byte(GAME_ACTOR_CONTROLLED, 1);
    EXPECT_EQ(at(c.address, 3), (std::vector<Call>{{"975", 2}, change(0, c.next, 4)}));
    set_byte(GAME_ACTOR_CONTROLLED, 0);
  }
}

TEST_F(TimedTest, CountdownAtOrBelowZeroHandsOverAtOnce) {
  // The timer is decremented first and then compared as signed: 1 becomes 0, 0 becomes -1 and
  // 0xFFFFFFF0, which is -16, becomes -17. All three hand over in the same call.
  for (u32 t : {1u, 0u, 0xFFFFFFF0u}) {
    timer(t);
    const std::vector<Call> calls = at(em::em40_action_20::address, 2);
    EXPECT_EQ(calls.back(), change(0, 24, 4)) << t;
    EXPECT_EQ(step(), 3u);
  }
  timer(0x80000000);  // -2^31 - 1 wraps to the largest count
  at(em::em40_action_20::address, 2);
  EXPECT_EQ(step(), 2u);
}

TEST_F(TimedTest, HitPointCapIsThirtyFivePercent) {
  struct Case {
    u32 max, cap;
  };
  // The maximum is read as a signed halfword and the result drops its fraction: 999 * 35 / 100 is
  // 349.65, giving 349, and 0xFFEC is -20, giving -7 or 0xFFFFFFF9.
  for (const Case& c : {Case{1000, 350}, Case{999, 349}, Case{20, 7}, Case{0, 0}, Case{0xFFEC, 0xFFFFFFF9}}) {
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, c.max);
    timer(9);
    // Entry 0 is the "975" call, so the cap is in entry 1. A timer of 9 keeps the countdown from
    // ending during the call.
    EXPECT_EQ(at(em::em40_action_21::address, 2)[1], (Call{"hp", c.cap})) << c.max;
  }
}

TEST_F(TimedTest, ActionNineteenHandsOverAtFrameTwoHundred) {
  EXPECT_EQ(at(em::em40_action_19::address, 0),
            (std::vector<Call>{{"975", 3}, {"motion", 79}, {"1604", 1}, {"kind row", 1}}));
  expect_begin();
  // Cleared after the opening call, so the check at the end covers steps 1 to 3.
  set_byte(GAME_ACTOR_GAUGE_EVENT, 0);
  EXPECT_EQ(at(em::em40_action_19::address, 1), (std::vector<Call>{{"975", 3}, {"frame test", 200}}));
  EXPECT_EQ(step(), 1u);
  frame_reached = 1;
  EXPECT_EQ(at(em::em40_action_19::address, 1),
            (std::vector<Call>{{"975", 3}, {"frame test", 200}, change(0, 40, 4)}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(at(em::em40_action_19::address, 2), (std::vector<Call>{{"975", 3}}));
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(at(em::em40_action_19::address, 2), (std::vector<Call>{{"975", 3}, change(0, 40, 4)}));
  // The controlled byte is still 1, so this shows that the request repeats in step 2 only, while
  // the "975" call goes on even past the last step.
  EXPECT_EQ(at(em::em40_action_19::address, 3), (std::vector<Call>{{"975", 3}}));
  EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 0u);  // action 19 leaves +1206 alone
}

}  // namespace
