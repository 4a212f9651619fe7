// The group-2 actions: the take-off, the leap with its descent and landing, the two hops, the
// high descent with its start velocity, the hovering turn and the waypoint cruise.
#include "game/em40/monster/em40_test_fixture.h"

#include <cmath>

#include "game_records/em40/globals.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 CAMERA = 0x08CA0000;

// Fixture for running one action step at a time. The functions the actions call are replaced by
// fakes that append to the log, so a test compares the exact calls and their order. Three fields
// steer the fakes: next_height is where a curve step puts the actor, curve_result is what it
// returns, and frame is what the two frame tests compare against.
class Group2ActionsTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    // Entries made with logged carry the second argument, here the motion number; the callback
    // also checks on every motion change that the third and fourth arguments are 0.
    logged(gt::actor_set_motion::address, "motion", [] {
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
    });
    // Entries made with noted carry 0 in place of an argument, as in {"finish", 0}.
    noted(em::em40_action_finish_a::address, "finish");
    logged(em::em40_curve_state_set::address, "curves");
    logged(em::em40_enter_group2_action::address, "enter");
    noted(eb::actor_clear_velocity_acceleration::address, "clear");
    // The entry holds the ground byte as it stands at the time of the call. A logged 2 therefore
    // proves that the action marked the actor airborne before it stepped the curves, not after.
    fake_fn(em::em40_velocity_curves_step::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      log.push_back({"curve step", byte(GAME_ACTOR_GROUND)});
      psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, next_height);
      guest_regs.r[R_V0] = curve_result;
    });
    // True from the asked frame onward: with frame at 60, the question for 50 answers 1 and the
    // one for 114 answers 0.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      const f32 f = guest_regs.f[12];
      log.push_back({"reached", static_cast<u32>(f)});
      guest_regs.r[R_V0] = f <= frame ? 1 : 0;
    });
    // True on the asked frame alone, unlike the reached fake, so a test must set frame to exactly
    // 38 to pass a window of 38.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      const f32 f = guest_regs.f[12];
      log.push_back({"window", static_cast<u32>(f)});
      guest_regs.r[R_V0] = f == frame ? 1 : 0;
    });
    fake_fn(gt::actor_turn_toward_target::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A2], 1u);
      log.push_back({"turn", guest_regs.r[R_A1]});
    });
    // Stands in for the movement by adding velocity y to the height once per call; x and z stay
    // put. The entry holds the yaw read back from the move angles, which shows that the action
    // filled them in before the call.
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + EM40_MONSTER_MOVE_ANGLES);
      EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 8), 0u);
      log.push_back({"move", psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 4)});
      psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, height() + psp_load_float(ACTOR + GAME_ACTOR_LIFT_A));
    });
    // The landing loads the camera through this pointer, so the fake expects the stored value, not
    // the address of the pointer, as first argument.
    psp_store_u32(CAMERA_PTR, CAMERA);
    fake_fn(eb::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CAMERA);
      EXPECT_EQ(guest_regs.r[R_A2], ACTOR);
      log.push_back({"camera", guest_regs.r[R_A1]});
    });
    // With every bit set, a step that clears one flag shows up as 0xFFFFFFFD, and a change to any
    // other bit would show as well.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x1234);
    // The ground at 100 is the base for the height limits in the tests: 730 for the low test of
    // the high descent, 900 for the leap's descent and 1100 for the start velocity.
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
    height(500.0f);
  }
  void step(u32 s) { psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, s); }
  u32 step() { return psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES); }
  // Bit 0 is what tells a running layer from an ended one here; the high bit is set in both cases.
  void layer(bool running) { psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, running ? 0x8001 : 0x8000); }
  // Runs the action once from step s and returns the calls of that run alone, because the log is
  // cleared first. Other actor state, such as height, timer and velocity, carries over from the
  // previous run, so tests refill what they depend on.
  std::vector<Call> at(u32 address, u32 s) {
    log.clear();
    step(s);
    run(address);
    return log;
  }
  // Sets next_height too, so a later curve step leaves the actor at this height unless the test
  // then assigns next_height by itself.
  void height(f32 y) {
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y);
    next_height = y;
  }
  f32 height() { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  f32 vy() { return psp_load_float(ACTOR + GAME_ACTOR_LIFT_A); }
  void timer(u32 v) { psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, v); }
  u32 timer() { return psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER); }
  f32 next_height = 0.0f;
  u32 curve_result = 0;
  f32 frame = 0.0f;  // the layer-0 frame the frame tests see
};

TEST_F(Group2ActionsTest, TakeOffRidesTheCurvesIntoActionFourteen) {
  set_byte(EM40_MONSTER_FLAG_BYTE, 1);
  EXPECT_EQ(at(em::em40_takeoff_action::address, 0), (std::vector<Call>{{"motion", 18}, {"curves", 2}}));
  EXPECT_EQ(byte(EM40_MONSTER_FLAG_BYTE), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
  frame = 37.0f;
  EXPECT_EQ(at(em::em40_takeoff_action::address, 1), (std::vector<Call>{{"window", 38}}));
  frame = 38.0f;
  // The window opens, and the same call moves to step 2, marks the actor airborne and takes the
  // first curve step.
  EXPECT_EQ(at(em::em40_takeoff_action::address, 1), (std::vector<Call>{{"window", 38}, {"curve step", 2}}));
  EXPECT_EQ(step(), 2u);
  // The action looks at the low byte of the result only, so 0x100 counts as no curve ended and the
  // step stays at 2.
  curve_result = 0x100;
  EXPECT_EQ(at(em::em40_takeoff_action::address, 2), (std::vector<Call>{{"curve step", 2}}));
  curve_result = 4;
  EXPECT_EQ(at(em::em40_takeoff_action::address, 2), (std::vector<Call>{{"curve step", 2}, {"enter", 0}}));
  EXPECT_EQ(step(), 3u);
  // No floor clamp here.
  height(20.0f);
  EXPECT_EQ(at(em::em40_takeoff_action::address, 3), std::vector<Call>{});
  EXPECT_EQ(height(), 20.0f);
}

TEST_F(Group2ActionsTest, LeapTurnsBetweenFramesFiftyAndOneHundredFourteen) {
  set_byte(EM40_MONSTER_FLAG_BYTE, 0x55);
  EXPECT_EQ(at(em::em40_leap_land_action::address, 0),
            (std::vector<Call>{{"motion", 18}, {"clear", 0}, {"curves", 2}}));
  EXPECT_EQ(byte(EM40_MONSTER_FLAG_BYTE), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_TURN_RATE), 256u);
  psp_store_u32(ACTOR + EM40_MONSTER_TURN_RATE, 0x30100);  // only the low half is passed
  layer(true);
  // Frame 20 is before both limits. As 50 is not reached, the question for 114 is skipped, and
  // without frame 30 there is no curve step.
  frame = 20.0f;
  EXPECT_EQ(at(em::em40_leap_land_action::address, 1), (std::vector<Call>{{"reached", 50}, {"reached", 30}}));
  frame = 40.0f;
  EXPECT_EQ(at(em::em40_leap_land_action::address, 1),
            (std::vector<Call>{{"reached", 50}, {"reached", 30}, {"curve step", 2}}));
  // Between 50 and 114 the turn comes ahead of the curve step, with the rate 0x30100 cut to 0x100.
  frame = 60.0f;
  EXPECT_EQ(at(em::em40_leap_land_action::address, 1),
            (std::vector<Call>{{"reached", 50}, {"reached", 114}, {"turn", 0x100}, {"reached", 30}, {"curve step", 2}}));
  // Frame 114 itself already ends the turn. The ended layer moves the action to step 2 after the
  // curve step of the same call.
  frame = 114.0f;
  layer(false);
  EXPECT_EQ(at(em::em40_leap_land_action::address, 1),
            (std::vector<Call>{{"reached", 50}, {"reached", 114}, {"reached", 30}, {"curve step", 2}}));
  EXPECT_EQ(step(), 2u);
}

TEST_F(Group2ActionsTest, LeapDescendsWithinEightHundredAndLands) {
  curve_result = 2;
  // A curve has ended, but the limit is 100 + 800 = 900, so at 930.5 the action stays on the
  // curves.
  next_height = 930.5f;  // 830.5 above the ground
  EXPECT_EQ(at(em::em40_leap_land_action::address, 2), (std::vector<Call>{{"curve step", 0}}));
  EXPECT_EQ(step(), 2u);
  // The reverse case: 900 is just within the limit, but no curve has ended, so the descent must
  // not start.
  curve_result = 0;
  next_height = 900.0f;
  at(em::em40_leap_land_action::address, 2);
  EXPECT_EQ(step(), 2u);
  curve_result = 6;
  EXPECT_EQ(at(em::em40_leap_land_action::address, 2), (std::vector<Call>{{"curve step", 0}, {"motion", 11}, {"clear", 0}}));
  EXPECT_EQ(step(), 3u);
  // The approach covers the gap in 30 calls: (100 - 900) / 30, about -26.67 per call.
  EXPECT_EQ(vy(), -800.0f / 30.0f);
  // At or below the ground when the descent starts: -10.0.
  next_height = 100.0f;
  at(em::em40_leap_land_action::address, 2);
  // The gap is 0, which is not negative, so the fallback is used. This -10.0 stays in the actor
  // and drives the moves that follow.
  EXPECT_EQ(vy(), -10.0f);
  // The straight descent until the ground.
  height(115.0f);
  EXPECT_EQ(at(em::em40_leap_land_action::address, 3), (std::vector<Call>{{"move", 0x1234}}));
  EXPECT_EQ(height(), 105.0f);
  // Set to airborne by hand, since the runs began at step 2; otherwise the 0 written by the
  // landing could not be told from the starting value.
  set_byte(GAME_ACTOR_GROUND, 2);
  // The move goes from 105 to 95, past the ground, and the landing puts the actor back at exactly
  // 100.
  EXPECT_EQ(at(em::em40_leap_land_action::address, 3), (std::vector<Call>{{"move", 0x1234}, {"motion", 19}, {"camera", 2}}));
  EXPECT_EQ(height(), 100.0f);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(step(), 4u);
  layer(true);
  EXPECT_EQ(at(em::em40_leap_land_action::address, 4), std::vector<Call>{});
  EXPECT_EQ(psp_load_u16(ACTOR + EM40_MONSTER_COUNTDOWN), 0u);  // not at the landing
  layer(false);
  EXPECT_EQ(at(em::em40_leap_land_action::address, 4), (std::vector<Call>{{"finish", 0}}));
  EXPECT_EQ(psp_load_u16(ACTOR + EM40_MONSTER_COUNTDOWN), 150u);
  EXPECT_EQ(step(), 5u);
  // Step 5 has no branch of its own, but the floor clamp after the branches still runs and lifts
  // the actor from 50 to 100.
  height(50.0f);
  EXPECT_EQ(at(em::em40_leap_land_action::address, 5), std::vector<Call>{});
  EXPECT_EQ(height(), 100.0f);
}

TEST_F(Group2ActionsTest, HopsLandAfterACurveEndsAtTheGround) {
  struct Case {
    u32 address;
    f32 speed;
  };
  // Both hops run on the same actor, so the flag byte and the countdown are reset at the top of
  // each pass to keep the first hop from satisfying the checks of the second.
  for (const Case& c : {Case{em::em40_hop_land_action_a::address, 20.0f}, Case{em::em40_hop_land_action_b::address, -20.0f}}) {
    SCOPED_TRACE(c.speed);
    set_byte(EM40_MONSTER_FLAG_BYTE, 1);
    psp_store_u16(ACTOR + EM40_MONSTER_COUNTDOWN, 0);
    EXPECT_EQ(at(c.address, 0), (std::vector<Call>{{"motion", 18}, {"curves", 3}}));
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), c.speed);
    EXPECT_EQ(byte(EM40_MONSTER_FLAG_BYTE), 0u);
    frame = 29.0f;
    EXPECT_EQ(at(c.address, 1), (std::vector<Call>{{"reached", 30}}));
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
    frame = 31.0f;
    // At the ground before any curve ends: the clamp holds it there.
    curve_result = 0;
    // The curve step puts the actor 40 below the ground; the clamp lifts it to 100, but without a
    // curve end the action stays in step 1.
    next_height = 60.0f;
    EXPECT_EQ(at(c.address, 1), (std::vector<Call>{{"reached", 30}, {"curve step", 2}}));
    EXPECT_EQ(height(), 100.0f);
    EXPECT_EQ(step(), 1u);
    curve_result = 2;
    // Now a curve has ended, but 120 is above the ground, so there is still no landing.
    next_height = 120.0f;
    at(c.address, 1);
    EXPECT_EQ(step(), 1u);
    // Exactly at the ground is enough, because the comparison is less than or equal.
    next_height = 100.0f;
    EXPECT_EQ(at(c.address, 1), (std::vector<Call>{{"reached", 30}, {"curve step", 2}, {"motion", 19}, {"camera", 2}}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
    layer(true);
    EXPECT_EQ(at(c.address, 2), std::vector<Call>{});
    layer(false);
    EXPECT_EQ(at(c.address, 2), (std::vector<Call>{{"finish", 0}}));
    EXPECT_EQ(psp_load_u16(ACTOR + EM40_MONSTER_COUNTDOWN), 150u);
    EXPECT_EQ(step(), 3u);
  }
}

// --- the high descent ------------------------------------------------------------------------

TEST_F(Group2ActionsTest, DescentStartVelocityFromTheHeight) {
  struct Case {
    f32 above;  // above ground + 1000
    f32 vy;
  };
  // An excess of 0 or less skips the loop and keeps -10. From 20, the first pass gives -10.75 with
  // 9.25 left, the second -11.5 with -2.25 left, which ends it. From 9, one pass is enough. A huge
  // excess stops at the speed limit: after 254 passes the velocity is -10 - 190.5 = -200.5, the
  // first value below -200.
  const Case CASES[] = {{-500.0f, -10.0f}, {0.0f, -10.0f}, {20.0f, -11.5f}, {9.0f, -10.75f}, {1.0e6f, -200.5f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.above);
    // 1100 is the ground at 100 plus the 1000 from which the excess is counted.
    height(1100.0f + c.above);
    // The byte starts at 0 and the angles at 5, so every pass shows that step 0 itself writes
    // them.
    set_byte(GAME_ACTOR_GROUND, 0);
    psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 5);
    psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 5);
    psp_store_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES, 5);
    psp_store_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 8, 5);
    set_byte(EM40_MONSTER_FLAG_BYTE, 0x55);
    EXPECT_EQ(at(em::em40_high_descent_action::address, 0), (std::vector<Call>{{"motion", 15}, {"clear", 0}}));
    EXPECT_EQ(byte(EM40_MONSTER_FLAG_BYTE), 0u);
    EXPECT_EQ(vy(), c.vy);
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 8), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
  }
}

TEST_F(Group2ActionsTest, DescentSlowsAndWaitsForALowFrame) {
  // Far above 730, so the matching frame 86 is not even asked about.
  height(2000.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -12.0f);
  frame = 86.0f;
  EXPECT_EQ(at(em::em40_high_descent_action::address, 1), (std::vector<Call>{{"move", 0x1234}}));
  // The slowing of 0.75 comes after the move, so this call still moved by the full -12.
  EXPECT_EQ(vy(), -11.25f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -10.0f);
  at(em::em40_high_descent_action::address, 1);
  // The slowing stops at -10. Start velocities are -10 minus whole multiples of 0.75, so they come
  // back to exactly -10.
  EXPECT_EQ(vy(), -10.0f);
  // Below ground + 630 (after the move 720 - 10 = 710 < 730): the frame tests in order.
  height(720.0f);
  // A frame that matches none of the three, so each window is asked in turn and the descent goes
  // on in step 1.
  frame = 5.0f;
  EXPECT_EQ(at(em::em40_high_descent_action::address, 1),
            (std::vector<Call>{{"move", 0x1234}, {"window", 10}, {"window", 86}, {"window", 160}}));
  EXPECT_EQ(step(), 1u);
  for (f32 f : {10.0f, 86.0f, 160.0f}) {
    height(400.0f);
    // The previous pass left its approach speed here, which would change the height after the
    // move.
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -10.0f);
    frame = f;
    at(em::em40_high_descent_action::address, 1);
    EXPECT_EQ(step(), 2u) << f;
    EXPECT_EQ(log.back(), (Call{"motion", 11}));
    // The approach speed is taken from the height after the move, 400 - 10 = 390.
    EXPECT_EQ(vy(), (100.0f - 390.0f) / 30.0f);
    EXPECT_EQ(timer(), 30u);
  }
  // Exactly at ground + 630 after the move: no test.
  height(740.0f);
  // 740 - 10 = 730 is not below the limit, so no window is asked although frame 10 would match.
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -10.0f);
  frame = 10.0f;
  EXPECT_EQ(at(em::em40_high_descent_action::address, 1), (std::vector<Call>{{"move", 0x1234}}));
}

TEST_F(Group2ActionsTest, DescentApproachLastsThirtyOneCalls) {
  timer(30);
  height(400.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -1.0f);
  set_byte(GAME_ACTOR_GROUND, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 7);
  psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 8);
  int calls = 0;
  // The step byte is set by at(), so it is not yet 2 before the first run; the test on calls lets
  // the loop start.
  while (step() == 2 || calls == 0) {
    at(em::em40_high_descent_action::address, 2);
    ++calls;
    // Ends the loop if the step never leaves 2, so the count check fails instead of the test
    // hanging.
    if (calls > 40) break;
  }
  // The timer is reduced before it is tested for a negative value: 30 calls bring it from 30 to 0
  // and the 31st to -1. At -1.0 per call the actor has come down only to 369 by then, so it is the
  // timer that triggers the landing, which then sets the height to the ground.
  EXPECT_EQ(calls, 31);
  EXPECT_EQ(log, (std::vector<Call>{{"move", 0x1234}, {"motion", 19}, {"camera", 1}}));
  EXPECT_EQ(height(), 100.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), 0u);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  layer(true);
  EXPECT_EQ(at(em::em40_high_descent_action::address, 3), std::vector<Call>{});
  layer(false);
  // Unlike the leap and the hops, this finish does not write the 150 countdown.
  EXPECT_EQ(at(em::em40_high_descent_action::address, 3), (std::vector<Call>{{"finish", 0}}));
  EXPECT_EQ(step(), 4u);
  height(10.0f);
  at(em::em40_high_descent_action::address, 4);
  EXPECT_EQ(height(), 100.0f);
}

// --- the hovering turn -----------------------------------------------------------------------

TEST_F(Group2ActionsTest, HoverTurnsAndCountsDown) {
  logged(em::em40_frame_curve_move::address, "curve move");
  set_byte(EM40_MONSTER_FLAG_BYTE, 0x55);
  EXPECT_EQ(at(em::em40_hover_turn_action::address, 0), (std::vector<Call>{{"motion", 15}}));
  EXPECT_EQ(byte(EM40_MONSTER_FLAG_BYTE), 0u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_TURN_RATE), 256u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
  // The countdown runs before the comparison, so 301 becomes 300 in this call and triggers the
  // handover.
  timer(301);
  EXPECT_EQ(at(em::em40_hover_turn_action::address, 1),
            (std::vector<Call>{{"curve move", 1}, {"turn", 256}, {"enter", 0}}));
  // The timer is now 299. The comparison is for equality, so the handover is requested once while
  // the hover itself goes on in step 1.
  EXPECT_EQ(at(em::em40_hover_turn_action::address, 1), (std::vector<Call>{{"curve move", 1}, {"turn", 256}}));
  timer(1);
  // The timer runs out and the change is requested between the move and the turn; the turn still
  // takes place in that call.
  EXPECT_EQ(at(em::em40_hover_turn_action::address, 1),
            (std::vector<Call>{{"curve move", 1}, change(2, 1, 1), {"turn", 256}}));
  EXPECT_EQ(step(), 2u);
  // Step 2 keeps moving and turning without touching the timer, so the change is not requested
  // again.
  EXPECT_EQ(at(em::em40_hover_turn_action::address, 2), (std::vector<Call>{{"curve move", 1}, {"turn", 256}}));
  height(0.0f);
  at(em::em40_hover_turn_action::address, 3);
  EXPECT_EQ(height(), 100.0f);
}

// --- the waypoint cruise ---------------------------------------------------------------------

class CruiseTest : public Group2ActionsTest {
 protected:
  void SetUp() override {
    Group2ActionsTest::SetUp();
    noted(eb::actor_clear_acceleration::address, "clear acceleration");
    // Logs the index at the time of the call, which shows that it was advanced first, then moves
    // the target so that the new timer is computed from the new distance.
    fake_fn(gt::actor_resolve_target_point::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + GAME_ACTOR_TARGET_POINT);
      log.push_back({"next point", psp_load_u16(ACTOR + GAME_ACTOR_CURRENT_INDEX)});
      aim(next_point[0], next_point[1], next_point[2]);
    });
    fake_fn(gt::actor_change_action_seeded::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      // The third value is a fixed 0 that fills the mode place of the entry; it is not read from
      // the call.
      log.push_back(change(guest_regs.r[R_A1], guest_regs.r[R_A2], 0));
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(guest_regs.r[R_A2], ACTOR + GAME_ACTOR_TARGET_POINT);
      // The bits above the low 16 are there to be dropped: the action must keep 0x1000.
      guest_regs.r[R_V0] = 0x21000;
    });
    fake_fn(gt::actor_flight_update::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A2], EM40_FLIGHT_PARAM_A);
      log.push_back({"steer", guest_regs.r[R_A1]});
      // The turn target must already be relative to the yaw when the steering runs. 0x1000 -
      // 0x1234 is negative and wraps to 0xFDCC in 16 bits.
      EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), (0x1000u - 0x1234u) & 0xFFFF);
    });
    // With the actor at the origin, the x and z given to aim are directly the horizontal offsets.
    for (u32 i = 0; i < 3; ++i) psp_store_float(ACTOR + GAME_ACTOR_POSITION + 4 * i, 0.0f);
    psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 0x77);
  }
  void aim(f32 x, f32 y, f32 z) {
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, x);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4, y);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, z);
  }
  // Step 1 ends with steering and a move whether or not a point was reached, so these two entries
  // close each expected list.
  std::vector<Call> tail() { return {{"steer", 225}, {"move", 0x1234}}; }
  f32 next_point[3] = {0, 0, 0};
};

TEST_F(CruiseTest, BeginKeepsAForwardSpeedOfFifty) {
  // Below, at and above the minimum: a speed of 50 or less becomes 50, and a faster one is kept.
  for (auto [before, after] : {std::pair{30.0f, 50.0f}, std::pair{50.0f, 50.0f}, std::pair{70.0f, 70.0f}}) {
    psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, before);
    psp_store_float(ACTOR + GAME_ACTOR_VELOCITY, 3.0f);
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 3.0f);
    set_byte(GAME_ACTOR_LAYER_NUMBER, 1);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    EXPECT_EQ(at(em::em40_waypoint_cruise::address, 0), (std::vector<Call>{{"motion", 12}, {"clear acceleration", 0}}));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), ~GAME_ACTOR_STATE_BIT_1);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), after);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_VELOCITY), 0.0f);
    EXPECT_EQ(vy(), 0.0f);
    EXPECT_EQ(byte(GAME_ACTOR_LAYER_NUMBER), 0u);
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(byte(EM40_MONSTER_FLAG_BYTE), 1u);
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(CruiseTest, SecondMotionOncePerPass) {
  // Beyond the arrival distance of 3000, and with time left, so no arrival mixes into the list.
  aim(5000.0f, 0.0f, 0.0f);
  timer(100);
  layer(false);
  std::vector<Call> want{{"motion", 14}};
  { const std::vector<Call> t = tail(); want.insert(want.end(), t.begin(), t.end()); }
  EXPECT_EQ(at(em::em40_waypoint_cruise::address, 1), want);
  EXPECT_EQ(byte(GAME_ACTOR_LAYER_NUMBER), 1u);
  // The layer still reads as ended, but the layer number is now 1, which keeps motion 14 from
  // being restarted on every call.
  EXPECT_EQ(at(em::em40_waypoint_cruise::address, 1), tail());
  EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES), 0x77u);  // the x angle
}

TEST_F(CruiseTest, ArrivalByDistanceOrTimer) {
  // Marks the second motion as already started, which keeps motion 14 out of the lists below.
  set_byte(GAME_ACTOR_LAYER_NUMBER, 1);
  set_byte(EM40_MONSTER_LEG_COUNTER, 3);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_INDEX, 3);
  next_point[0] = 3600.0f;
  next_point[1] = 9999.0f;
  next_point[2] = 4800.0f;  // 6000 away horizontally: 6000 x 1.5 / 50 = 180
  // Far away: the timer counts down.
  aim(3000.0f, 0.0f, 10.0f);
  // The target is about 3000.02 away, just past the limit, so the timer decides.
  timer(5);
  EXPECT_EQ(at(em::em40_waypoint_cruise::address, 1), tail());
  EXPECT_EQ(timer(), 4u);
  // Exactly 3000 away, whatever the height: an arrival, the timer untouched until the new leg.
  aim(1800.0f, -5000.0f, 2400.0f);
  std::vector<Call> want{{"next point", 0}, change(2, 6, 0)};
  { const std::vector<Call> t = tail(); want.insert(want.end(), t.begin(), t.end()); }
  EXPECT_EQ(at(em::em40_waypoint_cruise::address, 1), want);
  // The new leg gets one and a half times the time needed at speed 50: 6000 x 1.5 / 50.
  EXPECT_EQ(timer(), 180u);
  EXPECT_EQ(byte(EM40_MONSTER_LEG_COUNTER), 2u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_CURRENT_INDEX), 0u);  // 3 wraps to 0
  // Far away with a timer of 1: an arrival.
  aim(9000.0f, 0.0f, 0.0f);
  // The countdown reaches its end in this call, which counts as an arrival even at 9000.
  timer(1);
  at(em::em40_waypoint_cruise::address, 1);
  EXPECT_EQ(byte(EM40_MONSTER_LEG_COUNTER), 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_CURRENT_INDEX), 1u);
  // The last leg hands over to (2, 15).
  aim(10.0f, 0.0f, 0.0f);
  // The counter goes from 1 to 0, so no new point is taken and no timer is set; the steering still
  // follows in the same call.
  want = {{"enter", 1}};
  { const std::vector<Call> t = tail(); want.insert(want.end(), t.begin(), t.end()); }
  EXPECT_EQ(at(em::em40_waypoint_cruise::address, 1), want);
  EXPECT_EQ(byte(EM40_MONSTER_LEG_COUNTER), 0u);
  // A counter of 0 at an arrival becomes 255 and goes on.
  at(em::em40_waypoint_cruise::address, 1);
  EXPECT_EQ(byte(EM40_MONSTER_LEG_COUNTER), 255u);
  // The last leg left the target 10 away, so this call arrives again at once and the index moves
  // from 1 to 2.
  EXPECT_EQ(log[0], (Call{"next point", 2}));
}

TEST_F(CruiseTest, ClampAndLaterSteps) {
  height(40.0f);
  // Steps after 1 neither steer nor move; what remains is the clamp, from 40 up to 100.
  EXPECT_EQ(at(em::em40_waypoint_cruise::address, 2), std::vector<Call>{});
  EXPECT_EQ(height(), 100.0f);
}

}  // namespace
