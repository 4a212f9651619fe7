// Action 2 of the flying family-5 actors: its dispatcher and tail, hover, height, turning, travel,
// circling, leap, rise, timed flight and drift.
#include "game/game_task/resident_family_5/fam5_flight_test_fixture.h"

namespace {

using namespace fam5_flight_test;

// The tests run a routine one update at a time and compare the calls it made, returned as a log,
// with the fields it left in the actor record. A test may store the step by hand to enter a
// routine midway, so the other fields that step reads must be set as well.
class Fam5Action2Test : public Fam5FlightTest {};

// What the shared hover start logs when another motion is playing. With motion code 1001 already
// set, the same start logs nothing.
const Log HOVER_START = {"motion 1 0 0", "bobreset"};

TEST_F(Fam5Action2Test, HoverClimbsUntilAbove400ThenLatches) {
  place(399.0f, 0.0f);
  // Nonzero filler in both bytes, so the zeros read back below can only come from the start
  // update.
  psp_store_u8(ACTOR + 470, 7);
  psp_store_u8(ACTOR + 471, 7);
  EXPECT_EQ(update(gt::fam5_act2_0_hover::address), HOVER_START);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(mode(), 2u);
  EXPECT_EQ(timer(), 29u);  // 30, counted once in the start update
  EXPECT_EQ(psp_load_u8(ACTOR + 471), 0u);
  EXPECT_EQ(height(), 417.0f);  // 399 + 18
  EXPECT_EQ(psp_load_u8(ACTOR + 470), 0u);
  // The second update finds 417 already over 400, so it sets the latch at +470 and leaves the
  // height alone.
  EXPECT_EQ(update(gt::fam5_act2_0_hover::address), Log{});
  EXPECT_EQ(height(), 417.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + 470), 1u);
  place(100.0f, 0.0f);  // latched: no climb even when low again
  update(gt::fam5_act2_0_hover::address);
  EXPECT_EQ(height(), 100.0f);
}

// The limit is measured from the ground, and 400 itself still climbs: 1400 over a ground of 1000
// goes to 1418, while 401 over 0 latches at once, within the start update.
TEST_F(Fam5Action2Test, HoverAt400ClimbsAndAbove401Latches) {
  place(1400.0f, 1000.0f);
  set_motion_code(1001);
  EXPECT_EQ(update(gt::fam5_act2_0_hover::address), Log{});  // the hover motion and its bob carry on
  EXPECT_EQ(height(), 1418.0f);
  place(401.0f, 0.0f);
  set_step(0);
  psp_store_u8(ACTOR + 470, 0);
  update(gt::fam5_act2_0_hover::address);
  EXPECT_EQ(height(), 401.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + 470), 1u);
}

// The update that counts the timer from 1 to 0 ends the hover without climbing, even though the
// actor is at ground height. A step outside the routine's own, here 5, does nothing.
TEST_F(Fam5Action2Test, HoverReentersWhenItsTimerRunsOut) {
  set_step(1);
  set_timer(1);
  place(0.0f, 0.0f);
  EXPECT_EQ(update(gt::fam5_act2_0_hover::address), Log{"enter20"});
  EXPECT_EQ(height(), 0.0f);
  set_step(5);
  EXPECT_EQ(update(gt::fam5_act2_0_hover::address), Log{});
}

TEST_F(Fam5Action2Test, PlayMotion3UntilLayerZeroStops) {
  EXPECT_EQ(update(gt::fam5_act2_1_play_motion3::address), Log{"motion 3 0 0"});
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(mode(), 2u);
  // While layer 0 still plays, step 1 only waits and logs nothing.
  EXPECT_EQ(update(gt::fam5_act2_1_play_motion3::address), Log{});
  end_layer0();
  EXPECT_EQ(update(gt::fam5_act2_1_play_motion3::address), Log{"enter20"});
  set_step(2);
  EXPECT_EQ(update(gt::fam5_act2_1_play_motion3::address), Log{});
}

TEST_F(Fam5Action2Test, Motion11RaiseByVariant) {
  struct Case {
    u32 variant;
    const char* motion;
    u32 mark;
  };
  // 0x102 behaves as variant 2, so only the low byte of the argument counts. Variant 0 alone
  // starts the motion with 90, and variant 2 alone clears the byte at +1315, which is preset to 5
  // for each case.
  const Case CASES[] = {{0, "motion 11 0 90", 5}, {1, "motion 11 0 0", 5}, {2, "motion 11 0 0", 0}, {0x102, "motion 11 0 0", 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant);
    set_step(0);
    // The previous case left frame 196 in this list, which would trigger the raise on the update
    // that has to stay quiet.
    crossed.clear();
    psp_store_u8(ACTOR + 640, 2);
    psp_store_u8(ACTOR + 1315, 5);
    place(10.0f, 0.0f);
    EXPECT_EQ(update(gt::fam5_act2_motion11_raise::address, c.variant), Log{c.motion});
    EXPECT_EQ(mode(), 0u);
    EXPECT_EQ(update(gt::fam5_act2_motion11_raise::address, c.variant), Log{});
    EXPECT_EQ(height(), 10.0f);
    crossed = {196.0f};
    EXPECT_EQ(update(gt::fam5_act2_motion11_raise::address, c.variant), (Log{"kindmotion 1 0 0", "enter20"}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(mode(), 2u);
    // The raise adds 400 to the height the actor had: 10 + 400 = 410. It happens in one update, at
    // frame 196.
    EXPECT_EQ(height(), 410.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + 1315), c.mark);
    // The test leaves frame 196 in place here, so it is the move to step 2 that stops a second
    // raise.
    EXPECT_EQ(update(gt::fam5_act2_motion11_raise::address, c.variant), Log{});  // once
    EXPECT_EQ(height(), 410.0f);
  }
}

TEST_F(Fam5Action2Test, TurnToYawSteps1088AndArrivesWithinIt) {
  struct Case {
    u32 yaw, travel, after;
    bool arrives;
  };
  // The difference is taken as a signed halfword, and -1088 to 1087 arrives, taking the wanted yaw
  // as it is. Otherwise the yaw moves by 1088 and is cut to 16 bits, so 0x10000 + 1088 becomes
  // 1088. From 0x10000, both -1088 and -1089 leave the same yaw, and only the step and the log
  // tell them apart.
  const Case CASES[] = {
      {0x0001FFF0, 0x0010, 0x00000010, true},   // d = 0x20
      {0x00010000, 1087, 1087, true},           // d = 1087
      {0x00010000, 1088, 1088, false},          // +1088 is a step
      {0x00010000, 0x10000 - 1088, 0x10000 - 1088, true},  // -1088 arrives
      {0x00010000, 0x10000 - 1089, 0x10000 - 1088, false},
      {0x00010000, 0x8000, 0x10000 - 1088, false},  // half a turn goes the negative way
      {0x00010000, 0x7FFF, 1088, false},
      {0x00000100, 0x4000, 0x100 + 1088, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.travel);
    set_step(1);
    psp_store_u32(ACTOR + 500, c.yaw);
    psp_store_u16(ACTOR + 1996, c.travel);
    // The 131072 in the expected log is 0x20000, one of the two bits set here, so arrival asks for
    // that bit alone to be cleared.
    psp_store_u32(ACTOR + 648, 0x30000);
    const Log l = update(gt::fam5_act2_turn_to_yaw::address);
    EXPECT_EQ(yaw(), c.after);
    EXPECT_EQ(l, c.arrives ? (Log{"fclr 131072", "enter20"}) : Log{});
    EXPECT_EQ(step(), c.arrives ? 2u : 1u);
  }
}

TEST_F(Fam5Action2Test, TurnToYawStartsTheHoverWithoutTurning) {
  // A quarter turn away, so any turning in the start update would show up as a yaw of 1088 instead
  // of 0.
  psp_store_u16(ACTOR + 1996, 0x4000);
  EXPECT_EQ(update(gt::fam5_act2_turn_to_yaw::address), HOVER_START);
  EXPECT_EQ(yaw(), 0u);
  EXPECT_EQ(mode(), 2u);
  set_step(0);
  set_motion_code(1001);
  EXPECT_EQ(update(gt::fam5_act2_turn_to_yaw::address), Log{});
  set_step(3);
  EXPECT_EQ(update(gt::fam5_act2_turn_to_yaw::address), Log{});
  EXPECT_EQ(yaw(), 0u);
}

TEST_F(Fam5Action2Test, ChangeHeightTowardTheSeededOrTargetHeight) {
  struct Case {
    u32 variant, seed;
    f32 target_y, height, after;
    Log log;
  };
  // Variant 0 aims at 600 less the seed, which wraps at 400: seed 399 gives 201, and seed 400
  // gives 600 again. Variant 1 aims at target_y, and 0x101 counts as 1. An actor under 180 is
  // first lifted to 180, which logs one enter20; arriving within 50 logs another, so 170 logs two.
  const Case CASES[] = {
      {0, 400, 0.0f, 300.0f, 318.0f, {}},    // 600 - 0
      {0, 0, 0.0f, 700.0f, 682.0f, {}},      // 600
      {0, 399, 0.0f, 300.0f, 282.0f, {}},    // 600 - 399 = 201
      {0, 399, 0.0f, 251.0f, 233.0f, {}},  // exactly 50 away is not within
      {0, 399, 0.0f, 250.9f, 250.9f, {"enter20"}},
      {0, 399, 0.0f, 200.0f, 200.0f, {"enter20"}},  // lifted to 180, then within 50 of 201
      {1, 0, 1000.0f, 949.0f, 967.0f, {}},
      {1, 0, 1000.0f, 950.0f, 968.0f, {}},
      {0, 399, 0.0f, 170.0f, 180.0f, {"enter20", "enter20"}},  // lifted, then within 50 of 201
      {0x101, 0, 1000.0f, 1100.0f, 1082.0f, {}},
      {1, 0, 1000.0f, 100.0f, 198.0f, {"enter20"}},  // lifted to 180 and still moved
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.height);
    set_step(1);
    set_timer(10);
    psp_store_u16(ACTOR + 802, c.seed);
    st(ACTOR + 1492, c.target_y);
    place(c.height, 0.0f);
    EXPECT_EQ(update(gt::fam5_act2_change_height::address, c.variant), c.log);
    EXPECT_FLOAT_EQ(height(), c.after);
    // The count goes from 10 to 9 in each case, including those where the update also ends the
    // action.
    EXPECT_EQ(timer(), 9u);
  }
}

TEST_F(Fam5Action2Test, ChangeHeightNaNAndTimer) {
  set_step(1);
  set_timer(0);
  place(100.0f, 0.0f);
  EXPECT_EQ(update(gt::fam5_act2_change_height::address, 0), Log{"enter20"});  // runs out at once
  // 100 lies below the 180 to which low actors are lifted, so the unchanged height shows that the
  // timer is checked before the lift and the move.
  EXPECT_EQ(height(), 100.0f);
  // The step is not set again because running out the timer left it at 1; at step 2 the next call
  // would log nothing.
  set_timer(5);
  place(300.0f, 0.0f);
  st(ACTOR + 1492, std::nanf(""));
  EXPECT_EQ(update(gt::fam5_act2_change_height::address, 1), Log{"enter20"});  // unordered counts as near
  set_step(0);
  EXPECT_EQ(update(gt::fam5_act2_change_height::address, 1), HOVER_START);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(mode(), 2u);
  EXPECT_EQ(timer(), 4u);  // untouched by the start
  set_step(2);
  EXPECT_EQ(update(gt::fam5_act2_change_height::address, 1), Log{});
}

TEST_F(Fam5Action2Test, TravelStartsAndFliesStraightWithoutTarget) {
  st(ACTOR + 1992, 1000.0f);
  st(ACTOR + 596, 3.0f);
  // The start update already flies: it moves 45 and takes that off the distance at +1992, so 1000
  // becomes 955. It also clears the leftover acceleration at +596.
  EXPECT_EQ(update(gt::fam5_act2_travel::address, 0), (Log{"motion 4 0 0", "clearva", "move 0 45"}));
  EXPECT_EQ(mode(), 2u);
  EXPECT_EQ(ld(ACTOR + 596), 0.0f);
  EXPECT_EQ(ld(ACTOR + 1992), 955.0f);
  u32 updates = 1;
  // The bound of 40 makes a travel that does not arrive fail the count below instead of looping
  // forever. After 22 updates 1000 - 990 = 10 is left, and the 23rd takes the distance below zero.
  while (step() == 1 && updates < 40) {
    update(gt::fam5_act2_travel::address, 0);
    ++updates;
  }
  EXPECT_EQ(updates, 23u);  // 1000 / 45, the start update included
  EXPECT_EQ(yaw(), 0u);
  EXPECT_EQ(step(), 2u);
  EXPECT_FLOAT_EQ(ld(ACTOR + 584), 36.0f);  // 45 * 0.8
  EXPECT_EQ(update(gt::fam5_act2_travel::address, 0), Log{"move 0 36"});
  // With layer 0 stopped, the braking step makes its request and no longer moves.
  end_layer0();
  EXPECT_EQ(update(gt::fam5_act2_travel::address, 0), Log{"req 2 1 0"});
}

// The travel routines keep the family block (actor + 1936) in s0 while they run.
TEST_F(Fam5Action2Test, TravelAndFlightHoldTheFamilyBlockInS0) {
  u32 seen = 0;
  // The fakes stand in for functions called by the routines, so they run while the caller is still
  // in its frame and see the s0 it holds at that moment.
  fake_fn(gt::actor_move_and_accelerate::address, [&seen] { seen = guest_regs.r[R_S0]; });
  fake_fn(gt::angles16_to_radians::address, [&seen] { seen = guest_regs.r[R_S0]; });
  set_step(1);
  st(ACTOR + 1992, 1000.0f);
  update(gt::fam5_act2_travel::address, 0);
  EXPECT_EQ(seen, ACTOR + 1936);
  // Reset, so the value seen during the travel cannot satisfy the check on the second routine.
  seen = 0;
  update(gt::fam5_act2_fly_to_target::address);
  EXPECT_EQ(seen, ACTOR + 1936);
}

TEST_F(Fam5Action2Test, TravelArrivalLogShowsTheBrake) {
  set_step(1);
  st(ACTOR + 584, 45.0f);
  // The distance left equals one update's move, so it ends at exactly 0, which already counts as
  // arrived. The log has the move before the change to motion 4.
  st(ACTOR + 1992, 45.0f);
  EXPECT_EQ(update(gt::fam5_act2_travel::address, 1), (Log{"move 0 45", "motion 4 0 0"}));
  EXPECT_EQ(ld(ACTOR + 1992), 0.0f);
  EXPECT_EQ(step(), 2u);
  set_step(3);
  EXPECT_EQ(update(gt::fam5_act2_travel::address, 1), Log{});
}

TEST_F(Fam5Action2Test, TravelTurnsTowardTheTargetBy256) {
  struct Case {
    u32 yaw, toward, after;
  };
  // The difference is a signed halfword limited to 256, but here the sum stays a full word. A full
  // step back is subtracted: 0x10000 - 256 = 0xFF00. A shorter one is added as an unsigned
  // halfword, so 0x10000 toward 0xFF01 gives 0x1FF01: the low half is right and the high half has
  // grown by one.
  const Case CASES[] = {
      {0, 0x8000, 256},                 // half a turn: the positive way
      {0, 0x8001, 0xFFFFFF00u},         // the negative way
      {0x0000FFF0, 0x10010, 0x00010010},  // unmasked sum, only the toward's low half counts
      {0x100, 0x1FF, 0x1FF},
      {0x100, 0x200, 0x200},
      {0x100, 0x201, 0x200},
      {0x10000, 0xFF01, 0x1FF01},
      {0x10000, 0xFF00, 0x10000 - 256},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.toward);
    set_step(1);
    psp_store_u8(ACTOR + 1999, 1);
    psp_store_u32(ACTOR + 500, c.yaw);
    toward = c.toward;
    st(ACTOR + 1992, 1000.0f);
    update(gt::fam5_act2_travel::address, 0);
    EXPECT_EQ(yaw(), c.after);
  }
  // With the byte at +1999 clear the yaw is left alone, although the direction from the last case
  // still differs from it.
  psp_store_u8(ACTOR + 1999, 0);
  psp_store_u32(ACTOR + 500, 5);
  update(gt::fam5_act2_travel::address, 0);
  EXPECT_EQ(yaw(), 5u);
}

TEST_F(Fam5Action2Test, TravelTowardAPlayerArrivesNearOrOnItsTimer) {
  // Toward a player the routine goes by the real distance to the target position at +1488 and by
  // the timer. The distance counter at +1992 is then neither used nor reduced, which is why it
  // still reads 1000 below.
  psp_store_u16(ACTOR + 1290, 1);
  st(ACTOR + 1488, 299.0f);
  st(ACTOR + 1992, 1000.0f);
  set_step(1);
  set_timer(5);
  st(ACTOR + 584, 45.0f);
  update(gt::fam5_act2_travel::address, 0);
  EXPECT_EQ(step(), 2u);  // within 300 after the move
  // Arriving by nearness leaves the timer uncounted, so the distance is tested first.
  EXPECT_EQ(timer(), 5u);
  EXPECT_EQ(ld(ACTOR + 1992), 1000.0f);
  struct Case {
    f32 x;
    u32 sub, timer, step;
  };
  // A distance of exactly 300 is not near, so the first case flies on and the second ends only
  // because its timer goes from 1 to 0. In the third, the 1 at +1292 means the target is no
  // player: a distance of 0 does not end the travel, and 1000 - 45 = 955 is left.
  const Case CASES[] = {{300.0f, 0, 5, 1}, {300.0f, 0, 1, 2}, {0.0f, 1, 5, 1}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.timer);
    set_step(1);
    st(ACTOR + 1488, c.x);
    psp_store_u16(ACTOR + 1292, c.sub);
    set_timer(c.timer);
    st(ACTOR + 584, 45.0f);
    update(gt::fam5_act2_travel::address, 0);
    EXPECT_EQ(step(), c.step);
  }
  EXPECT_EQ(ld(ACTOR + 1992), 955.0f);  // not a player: the distance counts
}

TEST_F(Fam5Action2Test, TravelBeatOfMotion12) {
  set_step(1);
  st(ACTOR + 584, 45.0f);
  st(ACTOR + 1992, 1000.0f);
  // Code 1012 is motion 12 playing. Only under that code does travel spawn at frame 24 and start
  // the motion again, from 8, when layer 0 ends; under 1004 the same state gives a plain move.
  set_motion_code(1012);
  EXPECT_EQ(update(gt::fam5_act2_travel::address, 0), Log{"move 0 45"});
  crossed = {24.0f};
  EXPECT_EQ(update(gt::fam5_act2_travel::address, 0), (Log{"move 0 45", "spawn08 19 24 0 15474 0"}));
  end_layer0();
  EXPECT_EQ(update(gt::fam5_act2_travel::address, 0), (Log{"move 0 45", "motion 12 8 0"}));
  set_motion_code(1004);
  EXPECT_EQ(update(gt::fam5_act2_travel::address, 0), Log{"move 0 45"});
  set_step(0);
  // Only the first entry is compared: it shows that variant 1 starts travel with motion 12, where
  // variant 0 starts with motion 4.
  EXPECT_EQ(update(gt::fam5_act2_travel::address, 1)[0], "motion 12 0 0");
}

TEST_F(Fam5Action2Test, CircleBySpeedAndSense) {
  struct Case {
    u32 p, q, motion;
    f32 speed;
    u32 turn;
  };
  // The first argument picks the speed and the size of the turn, the second its direction, and the
  // motion is 6 + 2p + q. Only the low bytes count, so 0x100 and 0x200 act as 0 and 0.
  const Case CASES[] = {{0, 0, 6, 24.0f, 512}, {0, 1, 7, 24.0f, 0xFE00}, {1, 0, 8, 33.75f, 1024},
                        {1, 1, 9, 33.75f, 0xFC00}, {0x100, 0x200, 6, 24.0f, 512}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.motion);
    set_step(0);
    psp_store_u32(ACTOR + 500, 0x10000);
    const std::string speed = Fam5FlightTest::f(c.speed);
    EXPECT_EQ(update(gt::fam5_act2_circle::address, c.p, c.q),
              (Log{"clearva", "motion " + std::to_string(c.motion) + " 0 0", "move 0 " + speed}));
    EXPECT_EQ(mode(), 2u);
    EXPECT_EQ(timer(), 30u);
    for (u32 i = 1; i < 30; ++i) EXPECT_EQ(update(gt::fam5_act2_circle::address, c.p, c.q), Log{"move 0 " + speed});
    EXPECT_EQ(update(gt::fam5_act2_circle::address, c.p, c.q), (Log{"move 0 " + speed, "req 2 2 0"}));
    // There are 31 updates that move but only 30 turns. For a turn of 0xFE00 the sum is 0x10000 +
    // 30 * 0xFE00 = 0x1EC400, whose low half 0xC400 is the same angle as -30 * 512; the high half
    // just grows.
    EXPECT_EQ(yaw(), 0x10000 + 30 * c.turn);  // each turn added as an unsigned halfword
  }
  set_step(2);
  EXPECT_EQ(update(gt::fam5_act2_circle::address, 0, 0), Log{});
}

TEST_F(Fam5Action2Test, LeapBackWaitsForFrame40ThenFalls) {
  struct Case {
    u32 v;
    f32 up, back;
  };
  // Variant 1 leaps higher and farther back. 0x100 gives the values of variant 0, as only the low
  // byte is looked at.
  const Case CASES[] = {{0, 30.0f, -30.0f}, {1, 32.0f, -40.0f}, {0x100, 30.0f, -30.0f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.v);
    set_step(0);
    psp_store_u16(ACTOR + 188, 1);
    // Without this, frame 40 from the previous case would launch the leap on the update that
    // should still be waiting.
    crossed.clear();
    EXPECT_EQ(update(gt::fam5_act2_leap_back::address, c.v), (Log{"clearva", "motion 10 0 0"}));
    EXPECT_EQ(mode(), 2u);
    EXPECT_EQ(update(gt::fam5_act2_leap_back::address, c.v), Log{});
    crossed = {40.0f};
    EXPECT_EQ(update(gt::fam5_act2_leap_back::address, c.v), Log{});  // launched, not moved
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(ld(ACTOR + 580), c.up);
    EXPECT_FLOAT_EQ(ld(ACTOR + 596), -0.8f);
    EXPECT_EQ(ld(ACTOR + 584), c.back);
    EXPECT_EQ(update(gt::fam5_act2_leap_back::address, c.v).size(), 1u);
    end_layer0();
    EXPECT_EQ(update(gt::fam5_act2_leap_back::address, c.v).back(), "enter20");
  }
  set_step(3);
  EXPECT_EQ(update(gt::fam5_act2_leap_back::address, 0), Log{});
}

TEST_F(Fam5Action2Test, FlyToTargetStepsAlongTheYaw) {
  set_motion_code(1001);
  EXPECT_EQ(update(gt::fam5_act2_fly_to_target::address), Log{});
  EXPECT_EQ(mode(), 2u);
  // Set after the start update, so the whole 600 is left for the counted flight.
  st(ACTOR + 1992, 600.0f);
  place(50.0f, 0.0f);
  st(ACTOR + 1492, 900.0f);
  psp_store_u32(ACTOR + 500, 0x14000);  // a quarter turn: forward is +x
  const Log first = update(gt::fam5_act2_fly_to_target::address);
  EXPECT_EQ(first, (Log{"radians", "roty 1.5708", "rotx 0", "rotz 0"}));
  EXPECT_NEAR(ld(ACTOR + 512), 20.0f, 1e-4f);
  EXPECT_NEAR(ld(ACTOR + 520), 0.0f, 1e-4f);
  // The target is at 900, yet the height stays at 50: the flight is horizontal and ignores the
  // target's height.
  EXPECT_EQ(height(), 50.0f);
  EXPECT_EQ(ld(ACTOR + 580), 0.0f);
  u32 updates = 1;
  while (step() == 1 && updates < 40) {
    update(gt::fam5_act2_fly_to_target::address);
    ++updates;
  }
  // The 30th update brings the distance to exactly 0, and that counts as arrival, so there is no
  // 31st.
  EXPECT_EQ(updates, 30u);  // 600 / 20
  EXPECT_EQ(log.back(), "enter20");
  EXPECT_EQ(step(), 2u);
  // Step 2 is not idle in this routine: it logs enter20 again on a further update.
  EXPECT_EQ(update(gt::fam5_act2_fly_to_target::address), Log{"enter20"});
  set_step(0);
  // Code 1 is not the 1001 of a hover in progress, so the start plays the motion and resets the
  // bob.
  set_motion_code(1);
  EXPECT_EQ(update(gt::fam5_act2_fly_to_target::address), HOVER_START);
}

TEST_F(Fam5Action2Test, FlyToTargetTurnsBy640) {
  struct Case {
    u32 toward, after;
  };
  // Turns of up to 639 either way land on the wanted direction, the negative ones added as an
  // unsigned halfword: -639 gives 0xFD81. A full step back is subtracted from the word, so -640
  // gives 0xFFFFFD80.
  const Case CASES[] = {{639, 639}, {640, 640}, {641, 640}, {0xFD81, 0xFD81}, {0xFD80, 0xFFFFFD80u}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.toward);
    set_step(1);
    psp_store_u8(ACTOR + 1999, 1);
    psp_store_u32(ACTOR + 500, 0);
    st(ACTOR + 1992, 600.0f);
    toward = c.toward;
    update(gt::fam5_act2_fly_to_target::address);
    EXPECT_EQ(yaw(), c.after);
  }
  psp_store_u16(ACTOR + 1290, 1);
  st(ACTOR + 1488, 1000.0f);
  set_timer(1);
  update(gt::fam5_act2_fly_to_target::address);
  EXPECT_EQ(log.back(), "enter20");  // the player target's timer
  set_step(1);
  set_timer(5);
  psp_store_u8(ACTOR + 1999, 0);
  psp_store_u32(ACTOR + 500, 0);
  // The earlier updates have moved the actor, and the distance worked out below needs it to start
  // from the origin.
  st(ACTOR + 512, 0.0f);
  st(ACTOR + 520, 0.0f);
  st(ACTOR + 1488, 0.0f);
  // At yaw 0 the step is 20 along z, so 319 becomes 299, under the limit of 300. The timer stays
  // at 5 because nearness is tested before it is counted.
  st(ACTOR + 1496, 319.0f);  // 299 after the step
  update(gt::fam5_act2_fly_to_target::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 5u);
}

TEST_F(Fam5Action2Test, MatrixIdentityIgnoresTheLowBits) {
  for (u32 i = 0; i < 20; ++i) st(0x08C10000 + 4 * i, 7.0f);
  // Filling the registers with 7 makes any element the routine fails to set show up as a 7 in the
  // matrix.
  for (u32 r = 0; r < 128; ++r) psp_vfpu_write_reg(r, 0x40E00000);  // 7.0 in every VFPU register
  // The address is 4 past a 16-byte boundary, yet the matrix lands at 0x08C10000. The word at
  // 0x08C10040, just past its 64 bytes, has to keep its 7.
  reg(R_A0) = 0x08C10004;
  call(gt::fam5_matrix_identity::address);
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(ld(0x08C10000 + 4 * i), i % 5 == 0 ? 1.0f : 0.0f) << i;
  EXPECT_EQ(ld(0x08C10040), 7.0f);
}

TEST_F(Fam5Action2Test, RiseClimbsThenPlaysMotion26) {
  place(0.0f, 0.0f);
  // Unlike the hover start, this one does not reset the bob, and it does not climb until the next
  // update.
  EXPECT_EQ(update(gt::fam5_act2_16_rise::address), Log{"motion 1 0 0"});
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(mode(), 2u);
  EXPECT_EQ(height(), 0.0f);
  place(400.0f, 0.0f);
  EXPECT_EQ(update(gt::fam5_act2_16_rise::address), Log{});
  // 400 is not yet above the limit, so one more climb of 24 is made; the next update sees 424 and
  // changes to motion 26 without moving.
  EXPECT_EQ(height(), 424.0f);
  EXPECT_EQ(update(gt::fam5_act2_16_rise::address), Log{"motion 26 0 0"});
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(height(), 424.0f);
  EXPECT_EQ(update(gt::fam5_act2_16_rise::address), Log{});
  end_layer0();
  EXPECT_EQ(update(gt::fam5_act2_16_rise::address), Log{"enter20"});
  set_step(3);
  EXPECT_EQ(update(gt::fam5_act2_16_rise::address), Log{});
}

TEST_F(Fam5Action2Test, RiseStartAboveOrWhileHovering) {
  // 400.5 above the ground is already over the limit, so the start skips the climb and goes
  // straight to step 2. At exactly 400 it goes to step 1 instead.
  place(1400.5f, 1000.0f);
  EXPECT_EQ(update(gt::fam5_act2_16_rise::address), Log{"motion 26 0 0"});
  EXPECT_EQ(step(), 2u);
  set_step(0);
  place(1400.0f, 1000.0f);
  set_motion_code(1001);
  EXPECT_EQ(update(gt::fam5_act2_16_rise::address), Log{});
  EXPECT_EQ(step(), 1u);
}

TEST_F(Fam5Action2Test, TimedFlightBySeed) {
  for (u32 seed = 0; seed < 5; ++seed) {
    SCOPED_TRACE(seed);
    set_step(0);
    set_motion_code(1001);
    // Only the two lowest bits of the seed count, so the added 0x100 changes nothing. The times
    // are 30, 45, 60 and 75, and seed 4 gives 30 again.
    psp_store_u16(ACTOR + 802, seed | 0x100);
    st(ACTOR + 576, 3.0f);
    // The motion is started even though code 1001 is already set, so this start does not share the
    // check that keeps a running hover.
    EXPECT_EQ(update(gt::fam5_act2_17_timed_flight::address), (Log{"motion 1 0 0", "clearva"}));
    EXPECT_EQ(mode(), 2u);
    EXPECT_EQ(timer(), ((seed & 3) + 2) * 15);
    EXPECT_EQ(ld(ACTOR + 576), 0.0f);
    EXPECT_EQ(ld(ACTOR + 584), 20.0f);
    u32 updates = 0;
    while (step() == 1 && updates < 100) {
      update(gt::fam5_act2_17_timed_flight::address);
      ++updates;
    }
    // With the timer run down to 0, the sum is just the time it started with, such as 0 + 30 for
    // seed 0.
    EXPECT_EQ(updates, timer() + ((seed & 3) + 2) * 15);
    // The log is that of the last update, which still turns and moves before it ends the flight.
    EXPECT_EQ(log, (Log{"turn 1456 0", "turnedmove", "enter20"}));
    EXPECT_EQ(step(), 2u);
  }
  set_step(2);
  EXPECT_EQ(update(gt::fam5_act2_17_timed_flight::address), Log{});
}

TEST_F(Fam5Action2Test, TimedFlightKeepsAboveTheGround) {
  set_step(1);
  set_timer(10);
  place(-1.0f, 0.0f);
  EXPECT_EQ(update(gt::fam5_act2_17_timed_flight::address), (Log{"turn 1456 0", "turnedmove"}));
  EXPECT_EQ(height(), 0.0f);
  place(5.0f, 0.0f);
  update(gt::fam5_act2_17_timed_flight::address);
  EXPECT_EQ(height(), 5.0f);
}

TEST_F(Fam5Action2Test, DriftByDirection) {
  struct Case {
    u32 d;
    f32 vx, vy, vz;
  };
  // Directions 0 to 4 each have their own velocity, and 4 rises while it goes back. 5 and 0xFF are
  // outside that range and stand still, though they still take the full 40 updates; 0x100 acts as
  // 0.
  const Case CASES[] = {{0, 0, 0, 20}, {1, 0, 0, -23}, {2, 20, 0, 0}, {3, -20, 0, 0}, {4, 0, 20, -23}, {5, 0, 0, 0},
                        {0xFF, 0, 0, 0}, {0x100, 0, 0, 20}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.d);
    set_step(0);
    set_motion_code(1001);
    for (u32 o = 512; o < 524; o += 4) st(ACTOR + o, 100.0f);
    EXPECT_EQ(update(gt::fam5_act2_drift::address, c.d), Log{"clearva"});
    EXPECT_EQ(timer(), 40u);
    EXPECT_EQ(mode(), 2u);
    EXPECT_EQ(ld(ACTOR + 576), c.vx);
    EXPECT_EQ(ld(ACTOR + 580), c.vy);
    EXPECT_EQ(ld(ACTOR + 584), c.vz);
    // The start update only sets the velocity; the position first changes here, by exactly one
    // velocity.
    update(gt::fam5_act2_drift::address, c.d);  // yaw 0: the velocity itself
    EXPECT_EQ(ld(ACTOR + 512), 100.0f + c.vx);
    EXPECT_EQ(ld(ACTOR + 516), 100.0f + c.vy);
    EXPECT_EQ(ld(ACTOR + 520), 100.0f + c.vz);
    u32 updates = 1;
    while (step() == 1 && updates < 100) {
      update(gt::fam5_act2_drift::address, c.d);
      ++updates;
    }
    EXPECT_EQ(updates, 40u);
    EXPECT_EQ(log.back(), "enter20");
    // The timer has run out and the step is 2, yet enter20 is logged once more; step 3 is the
    // first that does nothing.
    EXPECT_EQ(update(gt::fam5_act2_drift::address, c.d), Log{"enter20"});
  }
  set_step(3);
  EXPECT_EQ(update(gt::fam5_act2_drift::address, 0), Log{});
}

TEST_F(Fam5Action2Test, DriftTurnsByTheYaw) {
  set_step(0);
  EXPECT_EQ(update(gt::fam5_act2_drift::address, 2), (Log{"motion 1 0 0", "bobreset", "clearva"}));
  psp_store_u32(ACTOR + 500, 0x24000);  // a quarter turn in the low half
  EXPECT_EQ(update(gt::fam5_act2_drift::address, 2), (Log{"radians", "roty 1.5708", "rotx 0", "rotz 0"}));
  EXPECT_NEAR(ld(ACTOR + 512), 0.0f, 1e-4f);
  EXPECT_NEAR(ld(ACTOR + 520), -20.0f, 1e-4f);  // x velocity turns to -z
  set_step(0);
  update(gt::fam5_act2_drift::address, 0);
  // The first drift left z at -20, so the position is cleared to read the second drift's move on
  // its own.
  st(ACTOR + 512, 0.0f);
  st(ACTOR + 520, 0.0f);
  update(gt::fam5_act2_drift::address, 0);
  EXPECT_NEAR(ld(ACTOR + 512), 20.0f, 1e-4f);  // z velocity turns to +x
  EXPECT_NEAR(ld(ACTOR + 520), 0.0f, 1e-4f);
}

}  // namespace
