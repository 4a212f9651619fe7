// The em83 surfacing, sinking and travel actions, step by step.
#include "game/em83/monster/em83_handler_test_fixture.h"

#include <cmath>

#include "game_records/em83/em83_monster.h"
#include "game_records/em83/globals.h"

namespace {

using namespace em83_test;
namespace em = game::em83;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Handlers under test run for real while the game functions they call are replaced, so the Log a
// run returns is the list of those calls in order. A changed call order fails a test even where
// the final state is the same.
class Em83TravelTest : public Em83HandlerTest {
 protected:
  void SetUp() override {
    Em83HandlerTest::SetUp();
    fake_common();
    log_fn(eb::actor_clear_velocity_acceleration::address, "clear_va", 0);
    log_fn(eb::actor_clear_acceleration::address, "clear_a", 0);
    log_fn(em::em83_effect_burst_spawn::address, "burst", 1);
    log_fn(em::em83_offset_effect_spawn::address, "effect33", 1);
    log_fn(gt::actor_change_action_seeded::address, "seeded", 2);
    log_fn(gt::actor_turn_toward_target::address, "turn_to", 2);
    // Stands in for one frame of motion: the position moves by the old speed and only then does
    // the speed take the acceleration. The speeds expected further down depend on that order.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + EM83_MONSTER_MOVE_ANGLES);
      // The handler must copy the yaw into the second move angle before each such call; a copy
      // left from an earlier frame fails here.
      EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 4), psp_load_u32(MONSTER + GAME_ACTOR_YAW));
      set(GAME_ACTOR_POSITION_Y, get(GAME_ACTOR_POSITION_Y) + get(GAME_ACTOR_LIFT_A));
      set(GAME_ACTOR_LIFT_A, get(GAME_ACTOR_LIFT_A) + get(GAME_ACTOR_ACCELERATION + 4));
      log.push_back("move_acc");
    });
    // Writes a marker pitch through the pointer it is given. The velocity move below looks for
    // that marker, so a handler that moves before it computes the pitch is caught.
    fake_fn(gt::actor_angle_to_point::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + EM83_MONSTER_MOVE_ANGLES);
      EXPECT_EQ(guest_regs.f[12], 0.0f);
      EXPECT_EQ(guest_regs.f[13], 0.0f);
      psp_store_u32(reg(R_A1), 0x0222);
      log.push_back("pitch");
    });
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + EM83_MONSTER_MOVE_ANGLES);
      EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES), 0x0222u);
      EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 4), psp_load_u32(MONSTER + GAME_ACTOR_YAW));
      EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 8), 0u);
      log.push_back("move");
    });
    // The result comes from turn_result, which lets a test choose between a turn still under way
    // and a finished one.
    fake_fn(gt::actor_turn_toward_target_smoothed::address, [this] {
      log.push_back("smooth(" + arg(reg(R_A1)) + "," + arg(reg(R_A2)) + ")");
      reg(R_V0) = turn_result;
    });
    fake_fn(gt::actor_turn_with_motion_b::address, [this] {
      EXPECT_EQ(reg(R_A1), EM83_SUNKEN_TURN_RECORD);
      log.push_back("turn_start");
    });
    fake_fn(gt::actor_turn_with_motion::address, [this] {
      EXPECT_EQ(reg(R_A1), EM83_SUNKEN_TURN_RECORD);
      log.push_back("turn");
      reg(R_V0) = turn_result;
    });
    // A nonzero third angle to start from, so that a zero found there later shows the handler
    // cleared it.
    psp_store_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 8, 0x99);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x7777);
  }
  f32 get(u32 off) { return psp_load_float(MONSTER + off); }
  void set(u32 off, f32 v) { psp_store_float(MONSTER + off, v); }
  u32 turn_result = 0;
};

// One body checks both directions: sign flips the speed, the acceleration and the bound, and the
// surface run alone adds a burst. Steps go 0 start, 1 move, 2 wait for the end motion, 3 idle.
TEST_F(Em83TravelTest, SurfaceAndSinkRuns) {
  struct Case {
    u32 handler;
    f32 sign;
    u32 start, end;
    bool burst;
  };
  const Case cases[] = {{em::em83_surface_action::address, 1.0f, 104, 134, true},
                        {em::em83_sink_action::address, -1.0f, 105, 135, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    EXPECT_EQ(run_at(c.handler, 0), (Log{"stance(4,0)", "motion(" + std::to_string(c.start) + ",0,0)", "clear_va()"}));
    // Only the bit of value 2 is cleared: 0xFF becomes 0xFD and the other flags stay.
    EXPECT_EQ(collision(), 0xFDu);
    EXPECT_EQ(get(GAME_ACTOR_FORWARD_SPEED), 20.0f);
    EXPECT_EQ(get(GAME_ACTOR_LIFT_A), 2.0f * c.sign);
    EXPECT_EQ(get(GAME_ACTOR_ACCELERATION + 4), 4.0f * c.sign);
    EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 8), 0u);
    set(GAME_ACTOR_REFERENCE_HEIGHT, 10000.0f);
    set(GAME_ACTOR_GROUND_HEIGHT, -10000.0f);
    set(GAME_ACTOR_POSITION_Y, 0.0f);
    // The bounds at 10000 either way are out of reach here: the thirteen moves cover 2 + 6 + ... +
    // 46 + 50 = 338, so the speed limit is tested with no snap in between.
    psp_store_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 4, 0x55);  // the move takes the yaw of each frame
    // The 12th move leaves the speed exactly 50.0; the 13th cuts 54.0 to 50.0 with no acceleration.
    for (u32 k = 1; k <= 12; ++k) EXPECT_EQ(run_at(c.handler, 1), Log{"move_acc"});
    // From 2.0, twelve additions of 4.0 give 50.0. The limit is passed only above 50.0, so the
    // acceleration is still on.
    EXPECT_EQ(get(GAME_ACTOR_LIFT_A), 50.0f * c.sign);
    EXPECT_EQ(get(GAME_ACTOR_ACCELERATION + 4), 4.0f * c.sign);
    run_at(c.handler, 1);
    EXPECT_EQ(get(GAME_ACTOR_LIFT_A), 50.0f * c.sign);
    EXPECT_EQ(get(GAME_ACTOR_ACCELERATION + 4), 0.0f);
    // Past the bound: the snap, the end motion.
    set(GAME_ACTOR_REFERENCE_HEIGHT, 10.0f);
    set(GAME_ACTOR_GROUND_HEIGHT, -10.0f);
    set(GAME_ACTOR_POSITION_Y, 0.0f);
    // The height starts at 0 and moves by 50, well past the bound at 10, and must then be put back
    // exactly on the bound. The bound is tested after the move, in the same call.
    Log want{"move_acc", "motion(" + std::to_string(c.end) + ",0,0)"};
    if (c.burst) want.push_back("burst(0)");
    EXPECT_EQ(run_at(c.handler, 1), want);
    EXPECT_EQ(get(GAME_ACTOR_POSITION_Y), 10.0f * c.sign);
    EXPECT_EQ(step(), 2u);
    // While the end motion runs, step 2 makes no logged call; the action ends on the first call
    // after the motion has stopped.
    running(true);
    EXPECT_EQ(run_at(c.handler, 2), Log{});
    running(false);
    EXPECT_EQ(run_at(c.handler, 2), Log{"end4(0)"});
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(run_at(c.handler, 3), Log{});
  }
}

// Ordered comparisons with NaN are false, so neither bound counts as passed and the run stays in
// step 1. A condition rewritten in negated form, such as not (y <= height), would snap here.
TEST_F(Em83TravelTest, RunWithoutNumbersNeverSnaps) {
  set(GAME_ACTOR_POSITION_Y, std::nanf(""));
  set(GAME_ACTOR_LIFT_A, std::nanf(""));
  EXPECT_EQ(run_at(em::em83_surface_action::address, 1), Log{"move_acc"});
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(run_at(em::em83_sink_action::address, 1), Log{"move_acc"});
  EXPECT_EQ(step(), 1u);
}

// The bounds are strict: 5 + 5 lands on 10 and -5 - 5 on -10, and both runs go on. Changing the
// comparison to include equality would end them a frame early.
TEST_F(Em83TravelTest, RunStopsOnlyPastTheBound) {
  set(GAME_ACTOR_REFERENCE_HEIGHT, 10.0f);
  set(GAME_ACTOR_POSITION_Y, 5.0f);
  set(GAME_ACTOR_LIFT_A, 5.0f);
  set(GAME_ACTOR_ACCELERATION + 4, 0.0f);
  EXPECT_EQ(run_at(em::em83_surface_action::address, 1), Log{"move_acc"});  // exactly at the surface
  EXPECT_EQ(step(), 1u);
  set(GAME_ACTOR_GROUND_HEIGHT, -10.0f);
  set(GAME_ACTOR_POSITION_Y, -5.0f);
  set(GAME_ACTOR_LIFT_A, -5.0f);
  EXPECT_EQ(run_at(em::em83_sink_action::address, 1), Log{"move_acc"});  // exactly at the sunken height
  EXPECT_EQ(step(), 1u);
}

TEST_F(Em83TravelTest, SurfaceBurst) {
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  set(GAME_ACTOR_REFERENCE_HEIGHT, 33.0f);
  set(GAME_ACTOR_POSITION_Y, -400.0f);
  EXPECT_EQ(run_at(em::em83_surface_burst_action::address, 0), (Log{"stance(4,0)", "motion(121,0,0)", "clear_va()"}));
  // Step 0 places the actor at the surface height at once, from -400 to 33, with no rise in
  // between.
  EXPECT_EQ(get(GAME_ACTOR_POSITION_Y), 33.0f);
  EXPECT_EQ(collision(), 0xFDu);
  EXPECT_EQ(step(), 1u);
  // The fake holds this by reference, so assigning it later changes what the next window test
  // returns.
  u32 window = 0;
  fake_fn(eb::animation_frame_window_test::address, [this, &window] {
    EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(guest_regs.f[12], 10.0f);
    log.push_back("window");
    reg(R_V0) = window;
  });
  // Step 1 spawns the burst and goes on to the window test in the same call. The step is 2
  // afterwards even though the window is still closed, which keeps the burst from being spawned
  // again.
  EXPECT_EQ(run_at(em::em83_surface_burst_action::address, 1), (Log{"burst(0)", "window"}));
  EXPECT_EQ(step(), 2u);
  window = 1;
  EXPECT_EQ(run_at(em::em83_surface_burst_action::address, 2), (Log{"window", "end4(0)"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(run_at(em::em83_surface_burst_action::address, 3), Log{});
}

// The variant travels as the handler's second argument. Until the animation reaches frame 30.0,
// step 1 does the frame test and nothing else that is logged: no heading, no move.
TEST_F(Em83TravelTest, ApproachStartAndWaitForFrame30) {
  u32 reached = 0;
  fake_fn(eb::animation_frame_reached_test::address, [this, &reached] {
    EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
    EXPECT_EQ(guest_regs.f[12], 30.0f);
    log.push_back("reached");
    reg(R_V0) = reached;
  });
  const u32 variants[] = {0, 1, 2};
  for (u32 v : variants) {
    SCOPED_TRACE(v);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    psp_store_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT, 9);
    EXPECT_EQ(run_at(em::em83_approach_action::address, 0, v), (Log{"stance(4,0)", "motion(103,0,0)", "clear_va()"}));
    // Variant 1 also clears the bit of value 1, giving 0xFC; the end of the approach sets that bit
    // again.
    EXPECT_EQ(collision(), v == 1 ? 0xFCu : 0xFDu);
    EXPECT_EQ(get(GAME_ACTOR_FORWARD_SPEED), 30.0f);
    EXPECT_EQ(get(GAME_ACTOR_ACCELERATION + 8), 10.0f);
    // Variant 0 leaves the lockout at the 9 stored above; variants 1 and 2 overwrite it with 2.
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), v ? 2u : 9u);
    reached = 0;
    EXPECT_EQ(run_at(em::em83_approach_action::address, 1, v), Log{"reached"});
    EXPECT_EQ(run_at(em::em83_approach_action::address, 5, v), Log{});
  }
}

TEST_F(Em83TravelTest, ApproachHeadsAndEnds) {
  // Frame 30 counts as reached throughout this test, and the fake logs nothing, so the expected
  // logs hold just the heading calls.
  fake_fn(eb::animation_frame_reached_test::address, [this] { reg(R_V0) = 1; });
  struct Case {
    u32 v, flags;
    const char* end;
    bool effect;
  };
  // The argument of the end call depends on variant and flags. Variant 1 passes 1 with flag 0x40
  // set and 0 with it clear; variant 0 passes 0 despite the flag, and variant 2 passes 1 without
  // it.
  const Case cases[] = {{0, 0x40, "end4(0)", true},  {1, 0x40, "end4(1)", false},
                        {1, 0x00, "end4(0)", false}, {2, 0x00, "end4(1)", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, c.flags);
    set(GAME_ACTOR_FORWARD_SPEED, 120.0f);
    turn_result = 0;
    Log want{"pitch", "move", "smooth(64,2)"};
    if (c.effect) want.push_back("effect33(1)");
    EXPECT_EQ(run_at(em::em83_approach_action::address, 1, c.v), want);
    // The forward speed is cut from 120 to the limit of 100. The last lines of the test show that
    // 99.5, below the limit, is left alone.
    EXPECT_EQ(get(GAME_ACTOR_FORWARD_SPEED), 100.0f);
    EXPECT_EQ(step(), 1u);
    // The value 0x201 must end the approach although it is not equal to 1, so comparing the whole
    // result with 1 would fail here.
    turn_result = 0x201;
    want = {"pitch", "move", "smooth(64,2)", c.end};
    // On the last frame the effect still follows, after the end call.
    if (c.effect) want.push_back("effect33(1)");
    EXPECT_EQ(run_at(em::em83_approach_action::address, 1, c.v), want);
    EXPECT_EQ(step(), 2u);
    // The bit of value 1 is set at the end and the other flags are kept: 0x40 becomes 0x41, and 0
    // becomes 1.
    EXPECT_EQ(collision(), c.flags | 1u);
  }
  set(GAME_ACTOR_FORWARD_SPEED, 99.5f);
  turn_result = 0;
  run_at(em::em83_approach_action::address, 1, 1);
  EXPECT_EQ(get(GAME_ACTOR_FORWARD_SPEED), 99.5f);
}

// Adds a known layout of target slots. The actor stands at x 0 and z 0, and the slots lie on the x
// axis, so a target's x is its level distance.
class Em83LegsTest : public Em83TravelTest {
 protected:
  void SetUp() override {
    Em83TravelTest::SetUp();
    fake_fn(gt::actor_copy_slots_1290_to_1284::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_TARGET_POINT);
      // The slot is read from the actor when the copy is made, so the handler must store the new
      // index before it asks for the point.
      const u32 slot = psp_load_u16(MONSTER + GAME_ACTOR_CURRENT_INDEX);
      set(GAME_ACTOR_TARGET_POINT, 1000.0f * static_cast<f32>(slot + 1));  // slot k at x 1000 (k + 1)
      set(GAME_ACTOR_TARGET_POINT + 8, 0.0f);
      log.push_back("slot(" + std::to_string(slot) + ")");
    });
    set(GAME_ACTOR_POSITION, 0.0f);
    set(GAME_ACTOR_POSITION_Y, 77.0f);
    set(GAME_ACTOR_POSITION_Z, 0.0f);
  }
};

TEST_F(Em83LegsTest, Start) {
  const u32 handlers[] = {em::em83_target_legs_action_a::address, em::em83_target_legs_action_b::address};
  for (u32 h : handlers) {
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 5);
    set(GAME_ACTOR_VELOCITY, 3.0f);
    set(GAME_ACTOR_LIFT_A, 3.0f);
    set(GAME_ACTOR_FORWARD_SPEED, 20.0f);
    // Only the acceleration is cleared by a call here, so the zero velocity and lift checked below
    // come from the handler's own stores.
    EXPECT_EQ(run_at(h, 0), (Log{"stance(4,0)", "motion(103,0,0)", "clear_a()"}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER), 0u);
    EXPECT_EQ(collision(), 0xFDu);
    EXPECT_EQ(get(GAME_ACTOR_VELOCITY), 0.0f);
    EXPECT_EQ(get(GAME_ACTOR_LIFT_A), 0.0f);
    // The speed is raised to a minimum of 50: 20 becomes 50, while the 60 tried next is kept.
    EXPECT_EQ(get(GAME_ACTOR_FORWARD_SPEED), 50.0f);
    set(GAME_ACTOR_FORWARD_SPEED, 60.0f);
    run_at(h, 0);
    EXPECT_EQ(get(GAME_ACTOR_FORWARD_SPEED), 60.0f);
  }
}

// At 300.5 the target is just beyond the near limit of 300, so the timer drops from 2 to 1 and the
// leg goes on. A NaN distance fails the near test and counts as far: 5 becomes 4.
TEST_F(Em83LegsTest, FarAwayCountsTheTimer) {
  set(GAME_ACTOR_TARGET_POINT, 300.5f);
  set_timer(2);
  const Log heading{"turn_to(512,0)", "pitch", "move", "effect33(1)"};
  EXPECT_EQ(run_at(em::em83_target_legs_action_a::address, 1), heading);
  EXPECT_EQ(timer(), 1u);
  set(GAME_ACTOR_TARGET_POINT, std::nanf(""));
  set_timer(5);
  EXPECT_EQ(run_at(em::em83_target_legs_action_a::address, 1), heading);
  EXPECT_EQ(timer(), 4u);
}

TEST_F(Em83LegsTest, LegEndsNearOrOnTheTimer) {
  struct Case {
    u32 handler, slot_before, slot_after, index;
    f32 target_x;
    u32 timer_before;
  };
  // Action a steps one slot up and action b one slot down in a ring of four: 3 goes to 0, 0 goes
  // to 3, and an index of 6 gives 5 modulo 4, which is 1.
  const Case cases[] = {
      {em::em83_target_legs_action_a::address, 3, 0, 10, 300.0f, 50},  // near: the timer is not counted
      {em::em83_target_legs_action_a::address, 1, 2, 10, 900.0f, 1},   // far, the timer runs out
      {em::em83_target_legs_action_b::address, 0, 3, 11, 10.0f, 50},
      {em::em83_target_legs_action_b::address, 6, 1, 11, 10.0f, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot_before);
    set(GAME_ACTOR_TARGET_POINT, c.target_x);
    set(GAME_ACTOR_TARGET_POINT + 8, 0.0f);
    psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_INDEX, c.slot_before);
    psp_store_u8(MONSTER + EM83_MONSTER_BYTE_1943, 3);
    set_timer(c.timer_before);
    // The new slot is chosen before the heading calls, so the actor already turns toward the new
    // target in the frame that ends the old leg.
    EXPECT_EQ(run_at(c.handler, 1), (Log{"slot(" + std::to_string(c.slot_after) + ")", "seeded(2," + std::to_string(c.index) + ")",
                                      "turn_to(512,0)", "pitch", "move", "effect33(1)"}));
    EXPECT_EQ(psp_load_u8(MONSTER + EM83_MONSTER_BYTE_1943), 2u);
    // The new slot at x 1000 (k + 1): timer = trunc(d * 1.5 / 50).
    EXPECT_EQ(timer(), static_cast<u32>(1000.0f * static_cast<f32>(c.slot_after + 1) * 1.5f / 50.0f));
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(Em83LegsTest, LegCounterEndsOrWraps) {
  set(GAME_ACTOR_TARGET_POINT, 10.0f);
  psp_store_u8(MONSTER + EM83_MONSTER_BYTE_1943, 1);
  set_timer(50);
  // The counter falls from 1 to 0, so the action ends without picking a slot or setting the timer,
  // yet this frame still turns and moves.
  EXPECT_EQ(run_at(em::em83_target_legs_action_a::address, 1), (Log{"end4(0)", "turn_to(512,0)", "pitch", "move", "effect33(1)"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM83_MONSTER_BYTE_1943), 0u);
  EXPECT_EQ(timer(), 50u);
  EXPECT_EQ(run_at(em::em83_target_legs_action_a::address, 2), Log{});
  psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_INDEX, 0);
  run_at(em::em83_target_legs_action_b::address, 1);  // 0 wraps to 255: no end
  EXPECT_EQ(psp_load_u8(MONSTER + EM83_MONSTER_BYTE_1943), 255u);
  EXPECT_EQ(step(), 1u);
}

TEST_F(Em83TravelTest, Circles) {
  struct Case {
    u32 handler, motion;
    u32 turn;
  };
  // The second turn is -496 as a 16-bit angle, so the two actions circle in opposite directions.
  const Case cases[] = {{em::em83_circle_action_a::address, 114, 496}, {em::em83_circle_action_b::address, 115, 0x10000 - 496}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.motion);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    EXPECT_EQ(run_at(c.handler, 0), (Log{"stance(4,0)", "motion(" + std::to_string(c.motion) + ",0,0)", "clear_va()"}));
    EXPECT_EQ(timer(), 132u);
    EXPECT_EQ(get(GAME_ACTOR_FORWARD_SPEED), 40.0f);
    EXPECT_EQ(collision(), 0xFDu);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0xFF00);
    EXPECT_EQ(run_at(c.handler, 1), (Log{"pitch", "move"}));
    // The yaw wraps at 16 bits: 0xFF00 + 496 = 65776, which leaves 240.
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), (0xFF00 + c.turn) & 0xFFFF);
    u32 frames = 1;
    // The first frame was run above, hence the count from 1. The limit of 200 stops the loop if
    // the handler never leaves step 1.
    while (step() == 1 && frames < 200) {
      run_at(c.handler, 1);
      ++frames;
    }
    EXPECT_EQ(frames, 132u);
    EXPECT_EQ(log, (Log{"end4(0)", "pitch", "move"}));  // the last frame still turns and moves
    // 132 turns of 496 make 65472, 64 short of a full circle, so action a finishes at 0xFEC0 and
    // action b at 0xFF40.
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), (0xFF00 + 132 * c.turn) & 0xFFFF);
    EXPECT_EQ(run_at(c.handler, 2), Log{});
  }
}

TEST_F(Em83TravelTest, TurnInPlaceBelowTheSurface) {
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  EXPECT_EQ(run_at(em::em83_turn_in_place_action::address, 0), (Log{"stance(4,0)", "turn_start"}));
  EXPECT_EQ(collision(), 0xFDu);
  // A result of 2 keeps the turn going and 1 finishes it, so testing merely for nonzero would end
  // it too soon.
  turn_result = 2;
  EXPECT_EQ(run_at(em::em83_turn_in_place_action::address, 1), Log{"turn"});
  turn_result = 1;
  EXPECT_EQ(run_at(em::em83_turn_in_place_action::address, 1), (Log{"turn", "vchange(2,10,3)"}));
  EXPECT_EQ(step(), 2u);
  // Step 2 asks for the same action change again on a call where control is held, and stays silent
  // otherwise; step 3 does nothing.
  controlled(0);
  EXPECT_EQ(run_at(em::em83_turn_in_place_action::address, 2), Log{});
  controlled(1);
  EXPECT_EQ(run_at(em::em83_turn_in_place_action::address, 2), Log{"vchange(2,10,3)"});
  EXPECT_EQ(run_at(em::em83_turn_in_place_action::address, 3), Log{});
}

}  // namespace
