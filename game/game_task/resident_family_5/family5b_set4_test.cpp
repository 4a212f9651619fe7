// Family5ActorB's set-4 actions: the summon sequence, motion 60, the timed motions 65 and 66,
// drop-and-land and the class-0x18 effect action.
#include "game/game_task/resident_family_5/fam5_flight_test_fixture.h"

namespace {

using namespace fam5_flight_test;

// Fills the nine-entry step table in guest memory. The sequence jumps through it, using the step
// byte as the index, so the addresses must be in place before an update.
class Family5bSet4Test : public Fam5FlightTest {
 protected:
  void SetUp() override {
    Fam5FlightTest::SetUp();
    const u32 steps[9] = {0x09b54fd0, 0x09b5511c, 0x09b55154, 0x09b55188, 0x09b551bc,
                          0x09b551f0, 0x09b55224, 0x09b55258, 0x09b55278};
    for (u32 i = 0; i < 9; ++i) psp_store_u32(0x09C0F7B8 + 4 * i, steps[i]);
  }
};

// Step 0 turns the actor to 0x8000 + 0x8000 = 0x10000, the sum kept unmasked. Each later motion
// request needs an ended layer, and end_layer0 holds until +188 is written again, so the five
// motions in the loop come one per update.
TEST_F(Family5bSet4Test, SummonSequenceChainsItsMotions) {
  const u32 seq = gt::family5b_summon_sequence::address;
  psp_store_u16(ACTOR + 864, 0x8000);
  EXPECT_EQ(update(seq), (Log{"motion 61 0 0", "begin"}));
  EXPECT_EQ(yaw(), 0x10000u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(update(seq), Log{});
  end_layer0();
  // Mode 2 is stored so that the 0 set together with motion 62 can be seen.
  psp_store_u8(ACTOR + 640, 2);
  EXPECT_EQ(update(seq), Log{"motion 62 0 0"});
  EXPECT_EQ(mode(), 0u);
  const u32 motions[] = {63, 7, 8, 7, 8};
  for (u32 m : motions) {
    SCOPED_TRACE(m);
    EXPECT_EQ(update(seq), Log{"motion " + std::to_string(m) + " 0 0"});
  }
  EXPECT_EQ(step(), 7u);
  // Step 7 requests no motion. It waits for the layer to end and then moves silently to step 8.
  psp_store_u16(ACTOR + 188, 1);
  EXPECT_EQ(update(seq), Log{});
  end_layer0();
  EXPECT_EQ(update(seq), Log{});
  EXPECT_EQ(step(), 8u);
  psp_store_u8(ACTOR + 1206, 5);
  psp_store_u16(ACTOR + 188, 1);  // the final step has no end test
  EXPECT_EQ(update(seq), (Log{"count 14 8 3", "spawn17 8", "end"}));
  EXPECT_EQ(step(), 9u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1206), 0u);
  // Step 9 is past the table, so the bounds test skips the jump and nothing runs.
  EXPECT_EQ(update(seq), Log{});
}

// Each step entry does only its own step, even when the motion has already stopped.
TEST_F(Family5bSet4Test, SummonSequenceOneStepPerFrame) {
  end_layer0();
  EXPECT_EQ(update(gt::family5b_summon_sequence::address), (Log{"motion 61 0 0", "begin"}));
  EXPECT_EQ(step(), 1u);
  // Seven updates take the action from step 1 to step 8, one step each, because every entry leaves
  // through the common tail.
  for (u32 s = 2; s <= 8; ++s) {
    update(gt::family5b_summon_sequence::address);
    EXPECT_EQ(step(), s);
  }
}

// The emit needs an odd seed, a handle of -1 (0xFF) and a signed count above 0; 0x81 is -127 and
// fails. A handle other than -1 after the emit skips the summon, but all paths meet at the end
// action with step 9.
TEST_F(Family5bSet4Test, SummonSequenceFinalStep) {
  struct Case {
    u32 seed, handle, count, emitted, enough;
    Log log;
  };
  const Case CASES[] = {
      {1, 0xFF, 1, 0x04, 0, {"emit", "end"}},
      {1, 0xFF, 1, 0xFF, 0, {"emit", "count 14 8 3", "spawn17 8", "end"}},
      {1, 0xFF, 1, 0xFF, 1, {"emit", "count 14 8 3", "end"}},
      {0, 0xFF, 1, 0x04, 0, {"count 14 8 3", "spawn17 8", "end"}},
      {1, 0x02, 1, 0x04, 0, {"count 14 8 3", "spawn17 8", "end"}},
      {3, 0xFF, 0, 0x04, 0, {"count 14 8 3", "spawn17 8", "end"}},
      {1, 0xFF, 0x81, 0x04, 1, {"count 14 8 3", "end"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.seed);
    set_step(8);
    psp_store_u16(ACTOR + 802, c.seed);
    psp_store_u8(ACTOR + 1584, c.handle);
    psp_store_u8(ACTOR + 1585, c.count);
    emitted = c.emitted;
    enough = c.enough;
    EXPECT_EQ(update(gt::family5b_summon_sequence::address), c.log);
    EXPECT_EQ(step(), 9u);
  }
}

// The end action is called with the step still at 1; step 2 matches neither branch and does
// nothing.
TEST_F(Family5bSet4Test, PlayMotion60OnTheGround) {
  psp_store_u8(ACTOR + 640, 2);
  EXPECT_EQ(update(gt::family5b_play_motion_60::address), (Log{"begin", "motion 60 0 0"}));
  EXPECT_EQ(mode(), 0u);
  EXPECT_EQ(update(gt::family5b_play_motion_60::address), Log{});
  end_layer0();
  EXPECT_EQ(update(gt::family5b_play_motion_60::address), Log{"end"});
  set_step(2);
  EXPECT_EQ(update(gt::family5b_play_motion_60::address), Log{});
}

TEST_F(Family5bSet4Test, TimedMotions65And66) {
  const u32 act = gt::family5b_timed_motions_65_66::address;
  // The countdown runs before the step is tested. The first update takes 2 to 1 and starts motion
  // 65; the second takes 1 to 0 and in that same frame requests motion 66, so the two per-frame
  // calls happen twice.
  set_timer(2);
  psp_store_u16(ACTOR + 864, 0x9000);
  EXPECT_EQ(update(act), (Log{"kindfx 2", "b975 4", "motion 65 0 0", "begin"}));
  EXPECT_EQ(yaw(), 0x11000u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1315), 1u);
  EXPECT_EQ(timer(), 1u);
  EXPECT_EQ(update(act), (Log{"kindfx 2", "b975 4", "motion 66 0 0"}));
  EXPECT_EQ(timer(), 0u);
  EXPECT_EQ(update(act), Log{});
  end_layer0();
  EXPECT_EQ(update(act), Log{"req 0 13 4"});
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(update(act), Log{});
  // Step 3 repeats the request just while the byte at +1755 is nonzero.
  psp_store_u8(ACTOR + 1755, 1);
  EXPECT_EQ(update(act), Log{"req 0 13 4"});
  set_step(1);
  set_timer(5);
  EXPECT_EQ(update(act), (Log{"kindfx 2", "b975 4"}));
  // The timer is compared as signed, so 0xFFFFFFFF is -1: it counts as run out and is not
  // decremented.
  set_timer(0xFFFFFFFF);
  EXPECT_EQ(update(act), Log{"motion 66 0 0"});
  EXPECT_EQ(timer(), 0xFFFFFFFFu);
  set_step(4);
  EXPECT_EQ(update(act), Log{});
}

// Leftover values are planted in the acceleration and in the words at +1968 and +1976, so that the
// zeros read from those two words must come from the start of the fall.
TEST_F(Family5bSet4Test, DropAndLand) {
  const u32 act = gt::family5b_drop_and_land::address;
  st(ACTOR + 592, 3.0f);
  st(ACTOR + 600, 3.0f);
  psp_store_u32(ACTOR + 1968, 7);
  psp_store_u32(ACTOR + 1976, 7);
  EXPECT_EQ(update(act), (Log{"begin", "motion 69 0 0", "clearva"}));
  EXPECT_EQ(mode(), 2u);
  EXPECT_EQ(ld(ACTOR + 580), -5.0f);
  EXPECT_EQ(ld(ACTOR + 596), -1.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + 1968), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1976), 0u);
  // This fake moves the actor by its speed and then changes the speed, so the fall can be followed
  // by hand: 10 - 5 = 5, the speed becomes -6, and 5 - 6 = -1 is under the floor. It also checks
  // that the yaw was copied to +1972 before the call.
  fake_fn(gt::actor_move_and_accelerate::address, [this] {
    actor_arg();
    EXPECT_EQ(reg(R_A1), ACTOR + 1968);
    EXPECT_EQ(psp_load_u32(ACTOR + 1972), 0x12345u);
    add("move");
    st(ACTOR + 516, ld(ACTOR + 516) + ld(ACTOR + 580));
    st(ACTOR + 580, ld(ACTOR + 580) + ld(ACTOR + 596));
  });
  psp_store_u32(ACTOR + 500, 0x12345);
  place(10.0f, 0.0f);
  EXPECT_EQ(update(act), Log{"move"});
  EXPECT_EQ(height(), 5.0f);
  EXPECT_EQ(update(act), (Log{"move", "motion 70 0 0", "clearva"}));
  EXPECT_EQ(height(), 0.0f);  // -1 snapped to the floor
  EXPECT_EQ(mode(), 0u);
  EXPECT_EQ(update(act), Log{});
  end_layer0();
  EXPECT_EQ(update(act), Log{"motion 64 0 0"});
  EXPECT_EQ(update(act), (Log{"end", "clearva"}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(update(act), Log{});
  set_step(1);
  // A height that is not a number fails the floor test, so the fall goes on in step 1.
  place(std::nanf(""), 0.0f);
  EXPECT_EQ(update(act), Log{"move"});
  EXPECT_EQ(step(), 1u);
}

TEST_F(Family5bSet4Test, DropKeepsTheFamilyBlockInS1) {
  u32 s1 = 0;
  // s1 has to be read inside the call, since the frame restores the caller's value on return.
  fake_fn(gt::actor_set_motion::address, [&s1] { s1 = guest_regs.r[R_S1]; });
  update(gt::family5b_drop_and_land::address);
  EXPECT_EQ(s1, ACTOR + 1936);
}

// The fall starts at -5 unless the actor is already falling faster: -9 is kept, -4.9 becomes -5,
// and a speed that is not a number is replaced by -5.
TEST_F(Family5bSet4Test, DropKeepsAFasterFall) {
  fake_fn(eb::actor_clear_velocity_acceleration::address, [this] { add("clearva"); });  // leaves the velocity
  for (f32 v : {-5.0f, -9.0f}) {
    set_step(0);
    st(ACTOR + 580, v);
    update(gt::family5b_drop_and_land::address);
    EXPECT_EQ(ld(ACTOR + 580), v);
  }
  set_step(0);
  st(ACTOR + 580, std::nanf(""));
  update(gt::family5b_drop_and_land::address);
  EXPECT_EQ(ld(ACTOR + 580), -5.0f);
  set_step(0);
  st(ACTOR + 580, -4.9f);
  update(gt::family5b_drop_and_land::address);
  EXPECT_EQ(ld(ACTOR + 580), -5.0f);
}

// Kind 79 gets the larger pair of floats, 135 and 1.5; its neighbours 78 and 80 get 100 and 1. The
// duration is the low 16 bits of the timer read as signed, so 40000 is passed as 40000 - 65536 =
// -25536, while the timer itself is unchanged.
TEST_F(Family5bSet4Test, Class18EffectByKind) {
  struct Case {
    u32 kind, timer;
    const char* spawn;
  };
  const Case CASES[] = {{79, 40, "c18 1 0 40 135 1.5"}, {80, 40000, "c18 1 0 -25536 100 1"}, {78, 0, "c18 1 0 0 100 1"}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    set_step(0);
    psp_store_u8(ACTOR + 640, 2);
    psp_store_u8(ACTOR + 488, c.kind);
    set_timer(c.timer);
    EXPECT_EQ(update(gt::family5b_class18_effect_action::address), (Log{"motion 67 0 0", c.spawn}));
    EXPECT_EQ(mode(), 0u);
    EXPECT_EQ(timer(), c.timer);
  }
}

// Step 1 takes one off the timer in each frame, including the one that requests motion 62, so 3
// becomes 2 and then 1. Step 2 brings it to 0 and makes the request in that same frame.
TEST_F(Family5bSet4Test, Class18EffectCountsDownThroughItsMotions) {
  const u32 act = gt::family5b_class18_effect_action::address;
  set_step(1);
  set_timer(3);
  EXPECT_EQ(update(act), Log{});
  EXPECT_EQ(timer(), 2u);
  end_layer0();
  EXPECT_EQ(update(act), Log{"motion 62 0 0"});
  EXPECT_EQ(timer(), 1u);
  EXPECT_EQ(update(act), Log{"req 0 11 4"});
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(update(act), Log{});
  psp_store_u8(ACTOR + 1755, 1);
  EXPECT_EQ(update(act), Log{"req 0 11 4"});
  set_step(2);
  // With time left, step 2 just counts down and makes no request, although the layer has ended.
  set_timer(3);
  EXPECT_EQ(update(act), Log{});
  EXPECT_EQ(timer(), 2u);
  set_step(1);
  set_timer(0);
  update(act);
  EXPECT_EQ(timer(), 0xFFFFFFFFu);  // below 0 in motion 67
  set_step(4);
  EXPECT_EQ(update(act), Log{});
}

}  // namespace
