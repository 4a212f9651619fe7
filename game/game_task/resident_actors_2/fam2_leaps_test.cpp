/*
 * Runs the actor leap, dive, glide and hop routines one frame at a time and checks the step byte,
 * position, speeds and events they leave. A test seeds the emulated actor's fields, calls a
 * routine through step, and take() hands back the events gathered since the last take, in order.
 * The routines are state machines on the step byte, so a test either starts at step 0 or sets a
 * later step and its inputs directly. The three heights are the level height, the floor's depth
 * below it and the home height: 0, 100, -250 puts the floor at -100.
 */
#include "game/game_task/resident_actors_2/fam2_leap_test_fixture.h"

namespace gt = game::game_task;

namespace {

class Fam2LeapsTest : public Fam2LeapTest {
 protected:
  // The routine's second argument, which picks the fall's starting speed. gtest builds a new
  // fixture for each test, so it is 0 until a test changes it.
  u32 variant = 0;
  // Writes a1 again before each frame, because an argument register need not survive the previous
  // call under the MIPS convention.
  void breach(u32 address) {
    reg(R_A1) = variant;
    step(address);
  }
  // Fills the fields with values the setup step has to replace: flags 0x3 must come out as 0x1,
  // mode 9 as the routine's own mode, pitch and roll 5 as 0. A setup that skipped one of these
  // writes would therefore show up.
  void start_actor(f32 y0) {
    psp_store_float(ACTOR + Y, y0);
    psp_store_u32(ACTOR + YAW, 0x1234);
    psp_store_u32(ACTOR + FLAGS, 0x3);
    psp_store_u32(ACTOR + PITCH, 5);
    psp_store_u32(ACTOR + ROLL, 5);
    psp_store_u8(ACTOR + MODE, 9);
  }
};

// Flag 0 starts the fall at 50, flag 1 keeps the rise's 132: 10 against 27 more climbing frames.
TEST_F(Fam2LeapsTest, BreachLeapRisesBreachesAndLands) {
  struct Case {
    u32 flag;
    f32 fall_start;
    // The move uses the current speed and only then adds gravity. From 50 with -5 the climbing
    // moves are 50, 45, ... 5, which is 10; from 132 they are 132, 127, ... 2, which is 27. Adding
    // gravity first would give 9 and 26.
    int climbing;
  } cases[] = {{0, 50.0f, 10}, {1, 132.0f, 27}};
  for (const Case& c : cases) {
    variant = c.flag;
    set_step(0);
    heights(0.0f, 100.0f, 0.0f);
    start_actor(-300.0f);
    const u32 f = gt::fam2_action_breach_leap::address;
    // The step 0 call only sets up. The actor is still at -300 afterwards, which is why the next
    // two frames reach -168 and -36.
    breach(f);
    EXPECT_EQ(take(), (Events{"clear", "motion 119 0 0"}));
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), 4u);
    EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
    EXPECT_EQ(value(VY), 132.0f);
    EXPECT_EQ(value(VZ), 60.0f);
    EXPECT_EQ(psp_load_u32(ACTOR + PITCH), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + ROLL), 0u);
    breach(f);  // -168: still below the level floor
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(step_byte(), 1u);
    breach(f);  // -36: breached
    EXPECT_EQ(take(), (Events{"effect", "camera"}));
    EXPECT_EQ(step_byte(), 2u);
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), 2u);
    EXPECT_EQ(value(VY), c.fall_start);
    EXPECT_EQ(value(AY), -5.0f);
    int climbing = 0;
    int n = 0;
    // The cap of 100 ends the loop if the routine never leaves step 2; the count and event checks
    // below then report the failure instead of the test hanging.
    while (step_byte() == 2 && n < 100) {
      const f32 before = y();
      breach(f);
      if (y() > before) ++climbing;
      ++n;
    }
    EXPECT_EQ(climbing, c.climbing) << c.flag;
    // The event records the step and height at the moment of the request, so it shows that the
    // routine had already advanced to step 3 and put the actor on its home height before asking
    // for the change.
    EXPECT_EQ(take(), Events{"change 0 4 4 step 3 y 0"});
    EXPECT_EQ(y(), 0.0f);
  }
}

TEST_F(Fam2LeapsTest, BreachEndsOnTheLevelFloorItself) {
  struct Case {
    f32 y0;
    // With a rise of 132 and the floor at -100, -232 lands exactly on -100 and counts as breached,
    // while -233 reaches -101 and needs a second frame. The start at -50 is already above the
    // floor and still spends one frame in the step.
    int rising_frames;
  } cases[] = {{-232.0f, 1}, {-50.0f, 1}, {-233.0f, 2}};
  for (const Case& c : cases) {
    set_step(0);
    heights(0.0f, 100.0f, 0.0f);
    start_actor(c.y0);
    const u32 f = gt::fam2_action_breach_leap::address;
    breach(f);
    take();
    EXPECT_EQ(frames_in_step(f, 1), c.rising_frames) << c.y0;
    EXPECT_EQ(take(), (Events{"effect", "camera"})) << c.y0;
  }
}

// A refused change leaves the actor waiting on its home height; only a controlled actor asks again.
TEST_F(Fam2LeapsTest, RefusedLandingWaitsWithoutMoving) {
  struct Case {
    u32 routine, waiting;
    Events again;
  } cases[] = {
      {gt::fam2_action_breach_leap::address, 3, {"change 0 4 4 step 3 y 40"}},
      {gt::fam2_action_windup_breach_leap::address, 4, {"change 0 4 4 step 4 y 40"}},
      {gt::fam2_action_windup_hop::address, 3, {"change 0 4 4 step 3 y 40", "effect"}},
  };
  for (const Case& c : cases) {
    refuse = true;
    heights(0.0f, 100.0f, 40.0f);
    // Starts in the falling step just before the waiting one. The move from 50 by -20 gives 30,
    // below the home height of 40, so the landing is requested and refused in this frame.
    set_step(c.waiting - 1);
    psp_store_float(ACTOR + Y, 50.0f);
    psp_store_float(ACTOR + VY, -20.0f);
    psp_store_float(ACTOR + AY, 0.0f);
    reg(R_A1) = 0;
    step(c.routine);
    EXPECT_EQ(step_byte(), c.waiting);
    take();
    // Moves the actor off its home height so that the two waiting frames can be told apart:
    // uncontrolled it must stay at 12, controlled it is put back to 40 together with the new
    // request, with no move counted in either.
    psp_store_float(ACTOR + Y, 12.0f);
    moves = 0;
    reg(R_A1) = 0;
    step(c.routine);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(y(), 12.0f);
    psp_store_u8(ACTOR + CONTROLLED, 1);
    reg(R_A1) = 0;
    step(c.routine);
    EXPECT_EQ(take(), c.again);
    EXPECT_EQ(y(), 40.0f);
    EXPECT_EQ(moves, 0);
    psp_store_u8(ACTOR + CONTROLLED, 0);
  }
}

// Only a falling actor lands: one below its home height that still rises flies on.
TEST_F(Fam2LeapsTest, LandingNeedsAFallingActor) {
  struct Case {
    f32 vy;
    // The home height of 500 keeps the actor below it in all three cases, so only the sign of the
    // speed decides. A speed of exactly 0 does not count as falling.
    u32 step_after;
  } cases[] = {{10.0f, 2}, {0.0f, 2}, {-1.0f, 0}};  // 0: the change cleared the step
  for (const Case& c : cases) {
    heights(0.0f, 100.0f, 500.0f);
    set_step(2);
    psp_store_float(ACTOR + Y, 100.0f);
    psp_store_float(ACTOR + VY, c.vy);
    psp_store_float(ACTOR + AY, 0.0f);
    reg(R_A1) = 0;
    step(gt::fam2_action_breach_leap::address);
    EXPECT_EQ(step_byte(), c.step_after) << c.vy;
    take();
  }
}

TEST_F(Fam2LeapsTest, WindupBreachLeapWaitsForTheWindupThenSpawns) {
  const u32 f = gt::fam2_action_windup_breach_leap::address;
  heights(0.0f, 100.0f, 0.0f);
  start_actor(-300.0f);
  step(f);
  EXPECT_EQ(take(), (Events{"clear", "motion 120 0 0"}));
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 4u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
  EXPECT_EQ(value(VY), 132.0f);
  EXPECT_EQ(value(VZ), 60.0f);
  playing(true);
  step(f);
  step(f);
  EXPECT_TRUE(take().empty());
  // The frame that sees the motion end does not move the actor either: the rise after it still
  // needs two frames, -168 and -36, to pass the floor at -100.
  EXPECT_EQ(y(), -300.0f);  // the wind-up does not move the actor
  playing(false);
  step(f);
  EXPECT_EQ(take(), (Events{"motion 119 10 60", "spawn 24"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(frames_in_step(f, 2), 2);
  EXPECT_EQ(take(), (Events{"effect", "camera"}));
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 2u);
  EXPECT_EQ(value(VY), 50.0f);
  EXPECT_EQ(value(AY), -5.0f);
  frames_in_step(f, 3);
  EXPECT_EQ(take(), (Events{"change 0 4 4 step 4 y 0", "effect"}));
}

TEST_F(Fam2LeapsTest, WindupHopLeapsFromWhereItStands) {
  const u32 f = gt::fam2_action_windup_hop::address;
  heights(0.0f, 100.0f, 0.0f);
  start_actor(0.0f);
  step(f);
  EXPECT_EQ(take(), (Events{"motion 120 0 0", "clear"}));
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
  playing(true);
  step(f);
  EXPECT_TRUE(take().empty());
  playing(false);
  step(f);
  EXPECT_EQ(take(), (Events{"motion 119 0 0", "effect"}));
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 2u);
  EXPECT_EQ(value(VY), 50.0f);
  EXPECT_EQ(value(VZ), 100.0f);
  EXPECT_EQ(value(AY), -4.0f);
  psp_store_u32(ACTOR + PITCH, 5);  // the air step levels the angles itself
  psp_store_u32(ACTOR + ROLL, 5);
  // The speeds 50, 46, ... 2 add up to 338 and -2, ... -50 bring the actor back to exactly 0. That
  // 26th frame does not land, so the landing test is strictly below the home height, and the 27th
  // frame ends the step.
  EXPECT_EQ(frames_in_step(f, 2), 27);  // 13 up to 338, 13 down to 0, then below
  EXPECT_EQ(take(), (Events{"change 0 4 4 step 3 y 0", "effect"}));
  EXPECT_EQ(y(), 0.0f);
}

// --- The diving leaps.

TEST_F(Fam2LeapsTest, WindupLeapDiveSlidesOutsideTheArea) {
  const u32 f = gt::fam2_action_windup_leap_dive::address;
  in_area(false);
  // A depth of 0 puts the floor at the level height, and the home height of -200 lies far below
  // it. Outside the area the floor therefore has to stop the fall, and a landing on the home
  // height would be noticed.
  heights(0.0f, 0.0f, -200.0f);
  start_actor(0.0f);
  step(f);
  EXPECT_EQ(take(), (Events{"motion 120 0 0", "clear"}));
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
  playing(true);
  step(f);
  EXPECT_TRUE(take().empty());
  playing(false);
  step(f);
  EXPECT_EQ(take(), (Events{"motion 119 0 0", "effect"}));
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 2u);
  EXPECT_EQ(value(VY), 50.0f);
  EXPECT_EQ(value(VZ), 80.0f);
  EXPECT_EQ(value(AY), -4.0f);
  psp_store_u32(ACTOR + PITCH, 5);
  psp_store_u32(ACTOR + ROLL, 5);
  // 13 frames up to 338, 13 down to exactly 0 (mode 4, no dive), then below.
  EXPECT_EQ(frames_in_step(f, 2, 25), 25);
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 2u);
  step(f);
  EXPECT_EQ(y(), 0.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 4u);
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_TRUE(take().empty());
  step(f);
  EXPECT_EQ(take(), (Events{"motion 103 10 0", "effect"}));
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(y(), 0.0f);
  EXPECT_EQ(value(VY), 0.0f);
  EXPECT_EQ(value(AY), 0.0f);
  EXPECT_EQ(value(LEFT), 1000.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 60u);
  // This is distance = speed * t + a * t * t / 2 solved for a, with 1000 units in 60 frames: (1000
  // - 4800) / 1800, about -2.11 per frame.
  EXPECT_EQ(value(AZ), (1000.0f - 80.0f * 60.0f) / 1800.0f);
  // The slide ends on distance, well before 60 frames. The speed drops before it is subtracted, so
  // 17 frames cover 17 * 80 - 2.11 * 153, about 1037, which leaves -37; after 16 frames about 7
  // would still be left.
  EXPECT_EQ(frames_in_step(f, 3), 17);
  EXPECT_EQ(take(), Events{"enter20 step 4"});
  EXPECT_NEAR(value(LEFT), -37.0f, 0.1f);
  EXPECT_NEAR(value(VZ), 44.1f, 0.1f);
}

TEST_F(Fam2LeapsTest, BreachLeapDiveRisesAtAConstantSpeedThenSlides) {
  const u32 f = gt::fam2_action_breach_leap_dive::address;
  in_area(false);
  heights(0.0f, 100.0f, 0.0f);
  start_actor(-350.0f);
  step(f);
  EXPECT_EQ(take(), (Events{"clear", "motion 119 0 0"}));
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 4u);
  EXPECT_EQ(value(VY), 100.0f);
  EXPECT_EQ(value(VZ), 60.0f);
  EXPECT_EQ(value(AY), -8.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + PITCH), 0u);
  step(f);
  step(f);
  EXPECT_EQ(value(VY), 100.0f);  // no gravity while rising
  EXPECT_EQ(y(), -150.0f);
  EXPECT_TRUE(take().empty());
  step(f);
  EXPECT_EQ(take(), (Events{"effect", "camera"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 2u);
  // The home height is 0 here, yet the actor falls past it to the floor at -100, because the home
  // landing does not apply outside the area.
  frames_in_step(f, 2);
  EXPECT_EQ(take(), (Events{"motion 103 10 0", "effect"}));
  EXPECT_EQ(y(), -100.0f);
  EXPECT_EQ(frames_in_step(f, 3), 24);
  EXPECT_EQ(take(), Events{"enter20 step 4"});
  EXPECT_NEAR(value(LEFT), -6.7f, 0.1f);
  EXPECT_NEAR(value(VZ), 25.3f, 0.1f);
}

TEST_F(Fam2LeapsTest, BreachLeapDiveNeedsToPassAboveTheFloor) {
  const u32 f = gt::fam2_action_breach_leap_dive::address;
  heights(0.0f, 100.0f, 0.0f);
  set_step(1);
  psp_store_float(ACTOR + Y, -200.0f);
  // The comparison is strict here, unlike in the plain breach leap, where reaching -100 exactly is
  // enough to leave the rise.
  psp_store_float(ACTOR + VY, 100.0f);  // to -100: on the floor is not above it
  step(f);
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_TRUE(take().empty());
}

// The fall choice on a falling frame of step 2, by area, flag bit 6 and height.
TEST_F(Fam2LeapsTest, FallChoiceByAreaFlagAndHeight) {
  struct Case {
    u32 routine;
    bool area;
    u32 flags;
    f32 y0, vy;
    u32 mode, step;
    Events events;
  } cases[] = {
      // to -100, exactly on the floor: the windup leap takes mode 4, the breach leap does not
      {gt::fam2_action_windup_leap_dive::address, false, 0, -90.0f, -10.0f, 4, 2, {}},
      {gt::fam2_action_breach_leap_dive::address, false, 0, -90.0f, -10.0f, 2, 2, {}},
      // below the floor: out of the area it dives
      {gt::fam2_action_windup_leap_dive::address, false, 0, -90.0f, -20.0f, 4, 3, {"motion 103 10 0", "effect"}},
      {gt::fam2_action_breach_leap_dive::address, false, 0, -90.0f, -20.0f, 4, 3, {"motion 103 10 0", "effect"}},
      // rising below the floor: no choice
      {gt::fam2_action_breach_leap_dive::address, false, 0, -300.0f, 10.0f, 4, 2, {}},
      {gt::fam2_action_windup_leap_dive::address, false, 0, -300.0f, 0.0f, 4, 2, {}},
      // in the area with bit 6 clear: lands below the home height (-250), never dives
      {gt::fam2_action_breach_leap_dive::address, true, 0, -90.0f, -20.0f, 4, 2, {}},
      {gt::fam2_action_breach_leap_dive::address, true, 0xBF, -240.0f, -20.0f, 4, 0,
       {"change 0 4 4 step 99 y -250", "effect"}},
      {gt::fam2_action_windup_leap_dive::address, true, 0, -240.0f, -20.0f, 4, 0,
       {"change 0 4 4 step 99 y -250", "effect"}},
      // in the area with bit 6 set: dives
      {gt::fam2_action_windup_leap_dive::address, true, 0x40, -90.0f, -20.0f, 4, 3, {"motion 103 10 0", "effect"}},
      {gt::fam2_action_windup_leap_dive::address, true, 0x40, -240.0f, -20.0f, 4, 3, {"motion 103 10 0", "effect"}},
  };
  for (const Case& c : cases) {
    in_area(c.area);
    // Floor at -100 and home at -250. With no gravity set, the height after the move is simply y0
    // + vy, so each case places the actor exactly where its comparison matters, for example -90 -
    // 20 = -110.
    heights(0.0f, 100.0f, -250.0f);
    set_step(2);
    psp_store_u8(ACTOR + MODE, 2);
    psp_store_u32(ACTOR + FLAGS, c.flags);
    psp_store_float(ACTOR + Y, c.y0);
    psp_store_float(ACTOR + VY, c.vy);
    psp_store_float(ACTOR + AY, 0.0f);
    psp_store_float(ACTOR + VZ, 30.0f);
    step(c.routine);
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), c.mode) << c.y0 << " " << c.vy << " area " << c.area;
    EXPECT_EQ(step_byte(), c.step) << c.y0 << " " << c.vy << " area " << c.area;
    EXPECT_EQ(take(), c.events) << c.y0 << " " << c.vy << " area " << c.area;
    // A dive puts the actor back on the floor, whatever depth the move had reached: both -110 and
    // -260 end at -100.
    if (c.step == 3) {
      EXPECT_EQ(y(), -100.0f);
    }
  }
}

// The slide ends once the distance is spent, or as soon as the forward speed is gone.
TEST_F(Fam2LeapsTest, SlideEndsOnDistanceOrStop) {
  struct Case {
    f32 left, vz, az;
    bool ends;
  } cases[] = {{1000.0f, 1.0f, -2.0f, true},   // speed -1 after the move
               {1000.0f, 2.0f, -2.0f, true},   // speed exactly 0
               {1000.0f, 3.0f, -2.0f, false},
               {10.0f, 12.0f, -2.0f, true},    // 10 - 10: exactly spent
               {10.0f, 11.0f, -2.0f, false}};  // 1 left
  for (u32 routine : {u32{gt::fam2_action_windup_leap_dive::address}, u32{gt::fam2_action_breach_leap_dive::address}}) {
    for (const Case& c : cases) {
      set_step(3);
      psp_store_float(ACTOR + LEFT, c.left);
      psp_store_float(ACTOR + VZ, c.vz);
      psp_store_float(ACTOR + AZ, c.az);
      step(routine);
      EXPECT_EQ(take(), c.ends ? Events{"enter20 step 4"} : Events{}) << c.left << " " << c.vz;
      // The distance is reduced by the speed after braking. With 1000 left and a speed of 1 braked
      // by 2 the remainder grows to 1001, and the slide still ends because the forward speed is
      // gone.
      EXPECT_EQ(value(LEFT), c.left - (c.vz + c.az));
    }
  }
}

TEST_F(Fam2LeapsTest, DiveWaitingStepAsksWhileControlled) {
  for (u32 routine : {u32{gt::fam2_action_windup_leap_dive::address}, u32{gt::fam2_action_breach_leap_dive::address}}) {
    refuse = true;
    heights(0.0f, 100.0f, -250.0f);
    set_step(99);
    psp_store_float(ACTOR + Y, 3.0f);
    // The previous pass of the loop leaves the actor controlled, so this has to be cleared for the
    // second routine's silent frame.
    psp_store_u8(ACTOR + CONTROLLED, 0);
    step(routine);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(y(), 3.0f);
    psp_store_u8(ACTOR + CONTROLLED, 1);
    step(routine);
    EXPECT_EQ(take(), (Events{"change 0 4 4 step 99 y -250", "effect"}));
    set_step(4);  // after the slide: nothing
    step(routine);
    EXPECT_TRUE(take().empty());
  }
}

// --- The set-3 rise, glide and land, and the forward hop.

class Fam2GlideTest : public Fam2LeapsTest {
 protected:
  // What the two animation fakes answer. Both start false, so a test that leaves them alone never
  // sees frame 54 crossed or frame 84 reached.
  bool crosses_54 = false, reached_84 = false;
  void SetUp() override {
    Fam2LeapsTest::SetUp();
    // The fakes also check their arguments: the animator inside the actor, layer 0 and the exact
    // frame. A routine that asked about another frame would fail the test even if its result
    // looked right.
    fake_fn(game::eboot::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 54.0f);
      reg(R_V0) = crosses_54 ? 1 : 0;
    });
    fake_fn(game::eboot::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 84.0f);
      reg(R_V0) = reached_84 ? 1 : 0;
    });
  }
  void glide(u32 a1) {
    reg(R_A1) = a1;
    step(gt::fam2_action_rise_glide_land::address);
  }
  // Counts the frame that leaves the step as well, and passes a1 anew on each frame because the
  // glide's length depends on it. The limit only guards against a step that never ends.
  int glide_frames(u32 a1, u32 in_step, int limit = 200) {
    int n = 0;
    while (step_byte() == in_step && n < limit) {
      glide(a1);
      ++n;
    }
    return n;
  }
};

// Out of the area: rise through the floor and above the level height, glide by the variant's
// timer, fall to the floor and slide to (2,0).
TEST_F(Fam2GlideTest, RiseGlideFallAndSlide) {
  struct Case {
    u32 a1;
    // The values 1 and 5 both glide for 12 frames, so a nonzero variant is not compared with 1
    // alone.
    int glide;
  } cases[] = {{0, 30}, {1, 12}, {5, 12}};
  for (const Case& c : cases) {
    in_area(false);
    set_step(0);
    heights(0.0f, 100.0f, -50.0f);
    start_actor(-300.0f);
    glide(c.a1);
    EXPECT_EQ(take(), (Events{"motion 108 0 0", "clear"}));
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), 4u);
    EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
    EXPECT_EQ(value(VZ), 100.0f);
    EXPECT_EQ(value(VY), 80.0f);
    EXPECT_EQ(value(AY), -4.5f);
    EXPECT_EQ(psp_load_u32(ACTOR + PITCH), 0u);
    EXPECT_EQ(glide_frames(c.a1, 1), 3);  // -220, -140, -60
    EXPECT_EQ(take(), (Events{"effect", "camera"}));
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), 2u);
    EXPECT_EQ(value(VY), 80.0f);  // no gravity yet
    // The rise at 80 per frame goes on from -60 to 20, the first height above the level height of
    // 0. The vertical speed is then cleared, which is why the whole glide stays at 20.
    EXPECT_EQ(glide_frames(c.a1, 2), 1);  // 20
    EXPECT_EQ(value(VY), 0.0f);
    EXPECT_EQ(psp_load_u32(ACTOR + TIMER), static_cast<u32>(c.glide));
    EXPECT_EQ(glide_frames(c.a1, 3), c.glide);
    EXPECT_EQ(y(), 20.0f);
    glide_frames(c.a1, 4);
    EXPECT_EQ(take(), (Events{"motion 103 10 0", "effect"}));
    EXPECT_LE(y(), -100.0f);
    EXPECT_NE(y(), -100.0f);  // not put on the floor
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), 4u);
    EXPECT_EQ(value(VY), 0.0f);
    EXPECT_EQ(value(AY), 0.0f);
    EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 60u);
    EXPECT_EQ(value(AZ), (1000.0f - 100.0f * 60.0f) / 1800.0f);
    EXPECT_EQ(glide_frames(c.a1, 5), 13);
    EXPECT_EQ(take(), Events{"enter20 step 6"});
    EXPECT_NEAR(value(LEFT), -47.2f, 0.1f);
  }
}

// The landing tests of the fall (step 4), after its move.
TEST_F(Fam2GlideTest, FallLandsOrSlidesByAreaAndFlag) {
  struct Case {
    bool area;
    u32 flags;
    f32 y0, vy;
    u32 step;
    // Floor at -100, home at -200. Inside the area with bit 6 clear only the height counts, so
    // -250 + 10 = -240 lands although it is rising, unlike in the leaps above. Outside the area
    // the actor must be falling, and it slides even from -301.
    Events events;
  } cases[] = {
      {true, 0, -150.0f, -10.0f, 4, {}},                                       // below the floor, above home
      {true, 0, -190.0f, -20.0f, 0, {"change 0 4 4 step 99 y -200", "effect"}},
      {true, 0, -190.0f, 5.0f, 4, {}},                                          // rising: above home after the move
      {true, 0, -199.0f, 0.0f, 4, {}},
      {true, 0, -250.0f, 10.0f, 0, {"change 0 4 4 step 99 y -200", "effect"}},  // below home while rising
      {true, 0x40, -90.0f, -10.0f, 5, {"motion 103 10 0", "effect"}},          // exactly on the floor
      {true, 0x40, -89.0f, -10.0f, 4, {}},
      {false, 0, -150.0f, 10.0f, 4, {}},                                        // rising below the floor
      {false, 0, -150.0f, 0.0f, 4, {}},
      {false, 0, -300.0f, -1.0f, 5, {"motion 103 10 0", "effect"}},            // never the home test
  };
  for (const Case& c : cases) {
    in_area(c.area);
    heights(0.0f, 100.0f, -200.0f);
    set_step(4);
    psp_store_u32(ACTOR + FLAGS, c.flags);
    psp_store_float(ACTOR + Y, c.y0);
    psp_store_float(ACTOR + VY, c.vy);
    psp_store_float(ACTOR + AY, 0.0f);
    glide(0);
    EXPECT_EQ(step_byte(), c.step) << c.y0 << " " << c.vy << " area " << c.area;
    EXPECT_EQ(take(), c.events) << c.y0 << " " << c.vy << " area " << c.area;
  }
}

TEST_F(Fam2GlideTest, NanHeightKeepsTheRise) {
  heights(0.0f, 100.0f, -200.0f);
  for (u32 s : {1u, 2u}) {
    set_step(s);
    // Every ordered comparison with NaN is false, so the rise goes on only if leaving it requires
    // "above" to be true. Rewriting the condition as "not at or below" would leave the step here.
    psp_store_float(ACTOR + Y, std::nanf(""));
    glide(0);
    EXPECT_EQ(step_byte(), s);
  }
  EXPECT_TRUE(take().empty());
}

TEST_F(Fam2GlideTest, GlideWaitingStepAndSlideStop) {
  refuse = true;
  heights(0.0f, 100.0f, -200.0f);
  set_step(99);
  psp_store_float(ACTOR + Y, 5.0f);
  glide(0);
  EXPECT_TRUE(take().empty());
  psp_store_u8(ACTOR + CONTROLLED, 1);
  glide(0);
  EXPECT_EQ(take(), (Events{"change 0 4 4 step 99 y -200", "effect"}));
  set_step(5);
  psp_store_float(ACTOR + LEFT, 500.0f);
  psp_store_float(ACTOR + VZ, 1.0f);
  psp_store_float(ACTOR + AZ, -1.0f);
  glide(0);
  EXPECT_EQ(take(), Events{"enter20 step 6"});
}

TEST_F(Fam2GlideTest, HopForwardStartsWithTheCameraRequest) {
  const u32 f = gt::fam2_action_hop_forward::address;
  start_actor(0.0f);
  step(f);
  EXPECT_EQ(take(), (Events{"motion 113 0 0", "clear", "camera"}));
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
  EXPECT_EQ(value(VY), 16.0f);
  EXPECT_EQ(value(VZ), 100.0f);
  EXPECT_EQ(value(AY), -0.8f);
  EXPECT_EQ(psp_load_u32(ACTOR + PITCH), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + ROLL), 0u);
}

TEST_F(Fam2GlideTest, HopForwardBrakesClampsAndHandsOver) {
  const u32 f = gt::fam2_action_hop_forward::address;
  struct Case {
    bool crosses, reached, playing;
    // The inputs of one frame. The expected values after it follow as y1, vz1 and az1; the timer
    // is seeded with 7, so any other value shows that braking began.
    f32 y0, vy, vz, az;
    f32 y1, vz1, az1;
    u32 timer;
    Events events;
  } cases[] = {
      {false, false, true, 0.0f, 5.0f, 100.0f, 0.0f, 5.0f, 100.0f, 0.0f, 7, {}},
      {true, false, true, 0.0f, 5.0f, 90.0f, 0.0f, 5.0f, 85.0f, -5.0f, 18, {}},      // braking from 90
      {false, true, true, -100.0f, -5.0f, 10.0f, 0.0f, -100.0f, 10.0f, 0.0f, 7, {}},  // on the floor: stops
      {false, true, true, -99.0f, -5.0f, 10.0f, 0.0f, -104.0f, 10.0f, 0.0f, 7, {}},   // above it: falls on
      {false, false, true, -100.0f, -5.0f, 10.0f, 0.0f, -105.0f, 10.0f, 0.0f, 7, {}}, // before 84: falls on
      {false, false, true, 0.0f, 0.0f, 1.0f, -2.0f, 0.0f, 0.0f, 0.0f, 7, {}},         // stopped: held at 0
      {false, false, true, 0.0f, 0.0f, 2.0f, -2.0f, 0.0f, 0.0f, 0.0f, 7, {}},
      {false, false, true, 0.0f, 0.0f, 3.0f, -2.0f, 0.0f, 1.0f, -2.0f, 7, {}},
      {false, false, false, 0.0f, 0.0f, 3.0f, 0.0f, 0.0f, 3.0f, 0.0f, 7, {"enter20 step 2"}},
  };
  for (const Case& c : cases) {
    crosses_54 = c.crosses;
    reached_84 = c.reached;
    playing(c.playing);
    heights(0.0f, 100.0f, 0.0f);
    set_step(1);
    psp_store_u8(ACTOR + MODE, 2);
    psp_store_u32(ACTOR + TIMER, 7);
    psp_store_float(ACTOR + Y, c.y0);
    psp_store_float(ACTOR + VY, c.vy);
    psp_store_float(ACTOR + AY, -0.5f);
    psp_store_float(ACTOR + VZ, c.vz);
    psp_store_float(ACTOR + AZ, c.az);
    step(f);
    // The floor test uses the height before the move. From -100 the actor stops at once, while
    // from -99 it still falls by 5 to -104.
    const bool clamped = c.reached && c.y0 <= -100.0f;  // no vertical motion from then on
    EXPECT_EQ(value(VY), clamped ? 0.0f : c.vy - 0.5f) << c.y0;
    EXPECT_EQ(value(AY), clamped ? 0.0f : -0.5f) << c.y0;
    EXPECT_EQ(y(), c.y1) << c.y0 << " " << c.vz;
    EXPECT_EQ(value(VZ), c.vz1) << c.y0 << " " << c.vz;
    EXPECT_EQ(value(AZ), c.az1) << c.y0 << " " << c.vz;
    EXPECT_EQ(psp_load_u32(ACTOR + TIMER), c.timer) << c.y0 << " " << c.vz;
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), c.playing ? 2u : 4u);
    EXPECT_EQ(take(), c.events) << c.y0 << " " << c.vz;
  }
}

}  // namespace
