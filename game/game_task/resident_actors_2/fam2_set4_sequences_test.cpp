/*
 * Drives the set 4 actions one frame at a time against faked callees: a four-motion sequence, two
 * falls to the home height and a leap. A test seeds actor fields in guest memory, runs frames,
 * then compares the logged events, the step byte and the fields left behind. take() returns the
 * events logged so far and empties the log. The step byte carries an action from frame to frame,
 * so a test can enter midway by setting it, but must then seed what the earlier steps would have
 * left.
 */
#include <sstream>

#include "game/game_task/resident_actors_2/fam2_leap_test_fixture.h"

namespace gt = game::game_task;

namespace {

constexpr u32 LATCH = 471, END_FRAME = 156, GAUGE_EVENT = 1206, KIND = 488;
constexpr u32 SEQUENCE = 0x09aee2e8, LEAP = 0x09aeec20;

class Fam2Set4Test : public Fam2LeapTest {
 protected:
  void SetUp() override {
    Fam2LeapTest::SetUp();
    const u32 sequence_steps[] = {0x09aee328, 0x09aee3d8, 0x09aee424, 0x09aee4c4, 0x09aee518, 0x09aee59c};
    // The two tables of step addresses lie back to back: six words from 0x09C0D548 end at
    // 0x09C0D560, where the leap's eight begin. A sequence step of 6 looked up here would
    // therefore give the leap's first entry.
    for (u32 i = 0; i < 6; ++i) psp_store_u32(0x09C0D548 + 4 * i, sequence_steps[i]);
    const u32 leap_steps[] = {0x09aeec68, 0x09aeed08, 0x09aeed80, 0x09aeedf4,
                              0x09aeee28, 0x09aeee48, 0x09aeee7c, 0x09aeee9c};
    for (u32 i = 0; i < 8; ++i) psp_store_u32(0x09C0D560 + 4 * i, leap_steps[i]);
    track(gt::actor_begin_action::address, "begin");
    track(gt::fam2_enter_action_0_1::address, "enter01");
    // The arguments are split between a1 to a3 and the float registers f12 and f13. In "spawn 1 34
    // 23 150 3" the 23 is a3 and the 150 is f12.
    fake_fn(game::game_sub::spawn_class18::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      std::ostringstream s;
      s << "spawn " << reg(R_A1) << " " << reg(R_A2) << " " << reg(R_A3) << " " << guest_regs.f[12] << " "
        << guest_regs.f[13];
      log(s.str());
    });
    // a1 points to three floats in guest memory, so they are read here, while the call is running.
    fake_fn(gt::actor_emit_object_and_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 0u);
      std::ostringstream s;
      s << "emit " << psp_load_float(reg(R_A1)) << " " << psp_load_float(reg(R_A1) + 4) << " "
        << psp_load_float(reg(R_A1) + 8);
      log(s.str());
    });
  }
  void sequence(u32 variant) {
    // Set again for every frame, because the calls made during a frame reuse a1 for their own
    // arguments.
    reg(R_A1) = variant;
    step(SEQUENCE);
  }
  void leap(u32 variant) {
    reg(R_A1) = variant;
    step(LEAP);
  }
};

// Every motion ends at once: the untimed variants run through in five frames, the timed ones
// hold the second motion for the step timer's frames.
TEST_F(Fam2Set4Test, FourMotionSequenceByVariant) {
  // Variants 0 and 2 share one set of motions, 1 and 3 the other. From 2 up a spawn follows the
  // first motion, and the end is a change request instead of enter01. 0x10002 must act as 2: the
  // upper half of the word does not count.
  struct Case {
    u32 variant;
    Events events;
  } cases[] = {
      {0, {"begin", "motion 74 0 0", "motion 75 0 0", "motion 129 0 0", "motion 124 0 0", "enter01"}},
      {1, {"begin", "motion 69 0 0", "motion 70 0 0", "motion 128 0 0", "motion 71 0 0", "enter01"}},
      {2, {"begin", "motion 74 0 0", "spawn 1 34 23 150 3", "motion 75 0 0", "motion 129 0 0", "motion 124 0 0",
           "change 0 23 4 step 5 y 0"}},
      {3, {"begin", "motion 69 0 0", "spawn 1 34 23 150 3", "motion 70 0 0", "motion 128 0 0", "motion 71 0 0",
           "change 0 23 4 step 5 y 0"}},
      {0x10002, {"begin", "motion 74 0 0", "spawn 1 34 23 150 3", "motion 75 0 0", "motion 129 0 0",
                 "motion 124 0 0", "change 0 23 4 step 5 y 0"}},
  };
  for (const Case& c : cases) {
    set_step(0);
    playing(false);
    psp_store_u32(ACTOR + FLAGS, 0x3);
    psp_store_u32(ACTOR + TIMER, 3);
    psp_store_float(ACTOR + END_FRAME, 41.0f);
    psp_store_u8(ACTOR + 664, 4);
    psp_store_u8(ACTOR + 665, 0x11);
    psp_store_u8(ACTOR + 1120, 0);
    psp_store_u8(ACTOR + 1121, 0);
    const bool timed = (c.variant & 0xFFFF) >= 2;
    int frames = 0;
    // Events pile up over the frames, and the loop stops only when the newest one is a hand-over,
    // either enter01 or a change request.
    do {
      sequence(c.variant);
      ++frames;
    } while (events.empty() || (events.back() != "enter01" && events.back().rfind("change", 0) != 0));
    EXPECT_EQ(take(), c.events) << c.variant;
    // Untimed, each of the steps 0 to 4 takes one frame. With the timer at 3, step 2 takes three
    // frames instead of one, which gives 1 + 1 + 3 + 1 + 1 = 7.
    EXPECT_EQ(frames, timed ? 7 : 5) << c.variant;
    EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
    EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 0u);
    // The bytes seeded at 664 and 665 must turn up at 1120 and 1121, which were zeroed so that old
    // values cannot pass.
    EXPECT_EQ(psp_load_u8(ACTOR + 1120), 4u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1121), 0x11u);
    if (!timed) {
      EXPECT_EQ(step_byte(), 4u);  // no raise before the hand-over
    }
  }
}

TEST_F(Fam2Set4Test, TimedHoldLastsTheStepTimer) {
  struct Case {
    s32 timer;
    int hold_frames;
    u32 spawn_value;
  } cases[] = {{0, 1, 20}, {-4, 1, 16}, {1, 1, 21}, {2, 2, 22}, {10, 10, 30}};
  for (const Case& c : cases) {
    set_step(0);
    psp_store_u32(ACTOR + TIMER, static_cast<u32>(c.timer));
    psp_store_float(ACTOR + END_FRAME, 41.0f);
    playing(false);
    sequence(2);
    // Index 2 is the spawn, after "begin" and the first motion.
    EXPECT_EQ(take()[2], "spawn 1 34 " + std::to_string(c.spawn_value) + " 150 3");
    sequence(2);  // motion 75
    take();
    playing(true);  // the hold does not wait for the motion
    int n = 0;
    // The cap of 50 frames turns a hold that never ends into a failed count instead of a hang.
    while (step_byte() == 2 && n < 50) {
      sequence(2);
      ++n;
    }
    EXPECT_EQ(n, c.hold_frames) << c.timer;
    EXPECT_EQ(take(), Events{"motion 129 0 0"});
    EXPECT_EQ(psp_load_u8(ACTOR + LATCH), 1u);
  }
}

TEST_F(Fam2Set4Test, UntimedSecondStageWaitsForItsMotionNotAStaleLatch) {
  set_step(1);
  playing(false);
  // A latch left at 1 must be cleared when motion 75 starts; otherwise step 2 could take it for a
  // finished wait and move on while the motion still plays.
  psp_store_u8(ACTOR + LATCH, 1);
  sequence(0);
  EXPECT_EQ(take(), Events{"motion 75 0 0"});
  EXPECT_EQ(psp_load_u8(ACTOR + LATCH), 0u);
  playing(true);
  sequence(0);
  sequence(0);
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_TRUE(take().empty());
  playing(false);
  sequence(0);
  EXPECT_EQ(take(), Events{"motion 129 0 0"});
  playing(true);  // steps 3 and 4 wait for their motions
  sequence(0);
  sequence(0);
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_TRUE(take().empty());
}

TEST_F(Fam2Set4Test, SequenceRepeatsItsRequestAndIgnoresHighSteps) {
  refuse = true;
  // Step 5 is where the timed variants stand when they send their request. Entered directly, it
  // sends nothing until the CONTROLLED byte is set.
  set_step(5);
  sequence(3);
  EXPECT_TRUE(take().empty());
  psp_store_u8(ACTOR + CONTROLLED, 1);
  sequence(3);
  EXPECT_EQ(take(), Events{"change 0 23 4 step 5 y 0"});
  // The sequence has steps 0 to 5 only, so these must neither log anything nor change the step
  // byte.
  for (u32 s : {6u, 7u, 200u}) {
    set_step(s);
    sequence(2);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(step_byte(), s);
  }
}

TEST_F(Fam2Set4Test, FallsLandOnTheHomeHeight) {
  struct Case {
    u32 routine;
    f32 y0, vy;
    int frames;
    std::vector<u32> modes;
  } cases[] = {
      {gt::fam2_action_fall_to_home_height::address, 40.0f, 0.0f, 1, {0}},  // already below home: one move
      {gt::fam2_action_fall_to_home_height::address, 200.0f, -50.0f, 3, {2, 4, 0}},
      {gt::fam2_action_fall_to_home_height_b::address, 200.0f, 9.0f, 15, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 4, 0}},
  };
  for (const Case& c : cases) {
    heights(100.0f, 50.0f, 50.0f);
    set_step(0);
    psp_store_u32(ACTOR + FLAGS, 0x3);
    psp_store_float(ACTOR + Y, c.y0);
    psp_store_float(ACTOR + VY, c.vy);
    psp_store_float(ACTOR + 592, 7.0f);
    psp_store_float(ACTOR + AZ, 7.0f);
    psp_store_u32(ACTOR + PITCH, 5);
    psp_store_u32(ACTOR + ROLL, 5);
    // The opening frame only sets up the fall. No move is made yet, so the velocity can be
    // compared with its seed.
    step(c.routine);
    EXPECT_EQ(take(), (Events{"begin", "motion 126 0 0"}));
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), 2u);
    EXPECT_EQ(value(VY), c.vy);  // the velocity is kept
    EXPECT_EQ(value(592), 0.0f);
    EXPECT_EQ(value(AY), -3.0f);
    EXPECT_EQ(value(AZ), 0.0f);
    std::vector<u32> modes;
    int n = 0;
    while (step_byte() == 1 && n < 50) {
      step(c.routine);
      modes.push_back(psp_load_u8(ACTOR + MODE));
      ++n;
    }
    EXPECT_EQ(n, c.frames) << c.y0;
    EXPECT_EQ(modes, c.modes) << c.y0;
    // The request already sees step 2 and a height of 50, so both are written before it goes out.
    EXPECT_EQ(take(), Events{"change 4 16 2 step 2 y 50"});
    EXPECT_EQ(y(), 50.0f);
  }
}

TEST_F(Fam2Set4Test, FallBMarksGaugeEventInEveryStep) {
  for (u32 s : {0u, 1u, 2u, 9u}) {
    set_step(s);
    heights(100.0f, 50.0f, 50.0f);
    // Far above the landing height of 50, to keep step 1 in the air.
    psp_store_float(ACTOR + Y, 500.0f);
    psp_store_u8(ACTOR + GAUGE_EVENT, 0);
    step(gt::fam2_action_fall_to_home_height_b::address);
    EXPECT_EQ(psp_load_u8(ACTOR + GAUGE_EVENT), 2u) << s;
    psp_store_u8(ACTOR + GAUGE_EVENT, 0);
    step(gt::fam2_action_fall_to_home_height::address);
    EXPECT_EQ(psp_load_u8(ACTOR + GAUGE_EVENT), 0u) << s;
  }
  // Drops what the loop logged, so that the check below covers step 2 of the plain fall alone.
  take();
  set_step(2);
  step(gt::fam2_action_fall_to_home_height::address);
  EXPECT_TRUE(take().empty());
}

TEST_F(Fam2Set4Test, LeapRisesLeavesTheLevelAndLands) {
  heights(0.0f, 100.0f, 30.0f);
  psp_store_u8(ACTOR + KIND, 8);
  psp_store_float(ACTOR + 512, 11.0f);
  psp_store_float(ACTOR + 520, 13.0f);
  psp_store_float(ACTOR + Y, -300.0f);
  psp_store_u32(ACTOR + YAW, 0x4321);
  psp_store_u32(ACTOR + FLAGS, 0x3);
  psp_store_float(ACTOR + VZ, 9.0f);
  psp_store_u32(ACTOR + PITCH, 7);  // left from an earlier move: the opening clears them
  psp_store_u32(ACTOR + ROLL, 7);
  leap(1);
  // The emit position takes x and z from the actor, 11 and 13, but its height is 0, not the
  // actor's -300.
  EXPECT_EQ(take(), (Events{"begin", "motion 126 0 0", "clear", "emit 11 0 13"}));
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
  EXPECT_EQ(value(VY), 100.0f);
  EXPECT_EQ(value(AY), -2.75f);
  EXPECT_EQ(value(VZ), 0.0f);
  // Two rising moves of 100 go from -300 to -100. The velocity stays at 100, so no acceleration is
  // applied during this stage.
  leap(1);
  leap(1);
  EXPECT_EQ(y(), -100.0f);
  EXPECT_EQ(value(VY), 100.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 4u);
  EXPECT_TRUE(take().empty());
  leap(1);  // on the floor: out of it
  EXPECT_EQ(take(), Events{"effect"});
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 2u);
  // The velocity drops to 80 for this move: -100 + 80 = -20, and then 80 - 2.75 = 77.25.
  EXPECT_EQ(y(), -20.0f);
  EXPECT_EQ(value(VY), 77.25f);
  EXPECT_EQ(step_byte(), 2u);
  int n = 0;
  while (step_byte() == 2 && n < 200) {
    psp_store_u32(ACTOR + YAW, 0x4321 + n);  // turned in the air: each frame's move takes the new yaw
    leap(1);
    ++n;
  }
  EXPECT_EQ(take(), Events{"motion 121 0 0"});
  EXPECT_EQ(y(), 30.0f);  // on the home height, above the level height it fell below
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);
  playing(true);
  leap(1);
  EXPECT_TRUE(take().empty());
  playing(false);
  // Four frames take the step byte to 7 but log three events, so one of them passes without an
  // event.
  for (int i = 0; i < 4; ++i) leap(1);
  EXPECT_EQ(take(), (Events{"motion 75 0 0", "motion 71 0 0", "enter01"}));
  EXPECT_EQ(step_byte(), 7u);
  leap(1);
  EXPECT_TRUE(take().empty());
  // Three rising moves plus the n moves in the air; the opening and the steps after landing move
  // nothing.
  EXPECT_EQ(moves, 0 + n + 3);
}

TEST_F(Fam2Set4Test, LeapEffectObjectOnlyForKind8WithVariant1) {
  struct Case {
    // 0x101 still emits, so only the low byte of the variant is compared. Without the emit the
    // opening logs three events: begin, motion and clear.
    u32 kind, variant;
    bool emits;
  } cases[] = {{8, 1, true}, {8, 0x101, true}, {8, 0, false}, {9, 1, false}, {8, 2, false}};
  for (const Case& c : cases) {
    set_step(0);
    psp_store_u8(ACTOR + KIND, c.kind);
    leap(c.variant);
    const Events e = take();
    EXPECT_EQ(e.size(), c.emits ? 4u : 3u) << c.kind << " " << c.variant;
  }
}

TEST_F(Fam2Set4Test, LeapWithNanHeightKeepsRising) {
  heights(0.0f, 100.0f, 30.0f);
  set_step(1);
  // A comparison with NaN is false, so the test for having reached the floor never passes and step
  // 1 goes on.
  psp_store_float(ACTOR + Y, std::nanf(""));
  psp_store_float(ACTOR + VY, 100.0f);
  leap(0);
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 4u);
  set_step(2);  // and lands only below the level height while falling
  psp_store_float(ACTOR + Y, -5.0f);
  psp_store_float(ACTOR + VY, 3.0f);
  psp_store_float(ACTOR + AY, -2.75f);
  // The move gives a height of -5 + 3 = -2, still below the level of 0, but the velocity is 0.25
  // and so the actor does not land.
  leap(0);
  EXPECT_EQ(step_byte(), 2u);
  psp_store_float(ACTOR + VY, 2.75f);  // 0 after the move: not falling
  leap(0);
  EXPECT_EQ(step_byte(), 2u);
  psp_store_float(ACTOR + Y, -5.0f);
  // Now the velocity goes from 0 to -2.75 with the height at -5, so both conditions for landing
  // hold.
  leap(0);
  EXPECT_EQ(step_byte(), 3u);
  // 7 is the finished state and 8 and 99 lie past the eight table entries; none of them may change
  // the step byte.
  for (u32 s : {7u, 8u, 99u}) {
    set_step(s);
    leap(0);
    EXPECT_EQ(step_byte(), s);
  }
}

}  // namespace
