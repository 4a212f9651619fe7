// The group C take-off, descent, hover, approach, spin and turn actions: each step's calls, the
// descent's start speed by the height, the touch-down, the approaches' two ends and the clamp.
#include "game/em54/monster/em54_action_test_fixture.h"

#include "game_records/em54/em54_monster.h"

namespace {

using namespace em54_test;
namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;


// Replaces the callees of the flight handlers with fakes that write to one log, so a test compares
// both the calls and their order. The fakes for move, turn, yaw and pitch also play back the
// results the handlers go on to read: the new height, V0 and the pitch word.
class GroupCFlightsTest : public Em54ActionTest {
 protected:
  void SetUp() override {
    Em54ActionTest::SetUp();
    // The entries made with logged carry the call's argument, as the kind in "change 2", while
    // those made with noted show 0 in the expected lists.
    logged(em::em54_move_curves_start::address, "curves start");
    noted(em::em54_move_curves_step::address, "curves step");
    logged(em::em54_change_action_2::address, "change 2");
    noted(eb::actor_clear_velocity_acceleration::address, "clear all");
    noted(eb::actor_clear_acceleration::address, "clear acceleration");
    // The move logs the yaw word at +4 of the angles it was given, then adds the vertical speed to
    // the height. That one addition is what lets the descent tests follow braking and landing by
    // hand.
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + EM54_MONSTER_MOVE_ANGLES);
      log.push_back({"move", word(EM54_MONSTER_MOVE_ANGLES + 4)});
      real(GAME_ACTOR_POSITION_Y, real(GAME_ACTOR_POSITION_Y) + real(GAME_ACTOR_LIFT_A));
    });
    fake_fn(gt::actor_turn_toward_target::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A2], 1u);
      log.push_back({"turn", guest_regs.r[R_A1]});
      // The handler tests just the low byte of this result, so a test can set bits above it to
      // show that they are ignored.
      guest_regs.r[R_V0] = turned;
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(guest_regs.r[R_A2], ACTOR + GAME_ACTOR_TARGET_POINT);
      log.push_back({"yaw", 0});
      guest_regs.r[R_V0] = heading;
    });
    fake_fn(gt::actor_angle_to_point::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + EM54_MONSTER_MOVE_ANGLES);
      EXPECT_EQ(guest_regs.f[12], 0.0f);
      EXPECT_EQ(guest_regs.f[13], 0.0f);
      log.push_back({"pitch", 0});
      // The pitch goes into the first word of the move angles. The yaw at +4 and the zero at +8
      // are stored by the handler before this call, so the fake must leave them alone.
      word(EM54_MONSTER_MOVE_ANGLES, 0xF000);
    });
    fake_camera();
    // With a landing height of 10 and a start at 500, the clamp stays out of the way unless a test
    // lowers the actor below 10.
    real(GAME_ACTOR_GROUND_HEIGHT, 10.0f);
    real(GAME_ACTOR_POSITION_Y, 500.0f);
  }
  // What the faked turn returns; 0 means still turning, so by default the turn goes on until the
  // countdown ends it.
  u32 turned = 0;
  // What the faked yaw_between_points returns, handed over unmasked so that the handlers' own cut
  // to 16 bits shows.
  u32 heading = 0;
};

TEST_F(GroupCFlightsTest, TakeOff) {
  const u32 c00 = em::em54_act_c00::address;
  // Starts at 1 so that the handler's store of 0 can be seen.
  psp_store_u8(ACTOR + EM54_MONSTER_AIR_STATE, 1);
  // Makes the actor count as being in motion 1, which sends the take-off through motion 30 first.
  // The code 1010 further down skips that and goes straight to step 2.
  motion_code(1001);
  EXPECT_EQ(run_at(c00, 0), (Calls{motion(30)}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(selector(), 0u);
  EXPECT_EQ(collision(), 0xFFFFFFFDu);
  EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_AIR_STATE), 0u);
  EXPECT_EQ(run_at(c00, 1), Calls{});
  running(false, 0);
  EXPECT_EQ(run_at(c00, 1), (Calls{motion(10), {"curves start", 0}}));
  EXPECT_EQ(step(), 2u);
  motion_code(1010);
  EXPECT_EQ(run_at(c00, 0), (Calls{motion(10), {"curves start", 0}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_at(c00, 2), (Calls{crossed(48)}));
  crossing = 48.0f;
  // The call that finds frame 48 crossed already takes the first curve step; waiting for step 3
  // would lose one call of movement.
  EXPECT_EQ(run_at(c00, 2), (Calls{crossed(48), {"curves step", 0}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(selector(), 2u);
  running(true, 0);
  EXPECT_EQ(run_at(c00, 3), (Calls{{"curves step", 0}}));
  running(false, 0);
  real(GAME_ACTOR_POSITION_Y, 1.0f);  // no clamp here
  // The curve step comes before the check for the motion's end, so the last call still moves the
  // actor.
  EXPECT_EQ(run_at(c00, 3), (Calls{{"curves step", 0}, {"change 2", 0}}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(run_at(c00, 4), Calls{});
  EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 1.0f);
}

// The loop adds -0.75 to the speed and the new speed to the height above 1000 until that height is
// used up or the speed falls below -200. Each start value must therefore give the speed of the
// last round.
TEST_F(GroupCFlightsTest, DescentStartSpeedByTheHeight) {
  struct Case {
    f32 above, speed;
  };
  // At 1000 nothing is left over and the loop is skipped. At 1005 one round of -10.75 uses up the
  // 5. At 2000, 39 rounds cover 975 of the 1000 and the 40th, at -40, covers the rest.
  const Case cases[] = {{1000.0f, -10.0f}, {-50.0f, -10.0f}, {1005.0f, -10.75f}, {2000.0f, -40.0f},
                        {27829.0f, -200.5f}, {100000.0f, -200.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.above);
    real(GAME_ACTOR_POSITION_Y, 10.0f + c.above);
    // The angles and the air state get values other than 0 beforehand, so the zeros expected below
    // must come from the handler.
    word(GAME_ACTOR_PITCH, 5);
    word(GAME_ACTOR_ROLL, 6);
    word(EM54_MONSTER_MOVE_ANGLES, 7);
    word(EM54_MONSTER_MOVE_ANGLES + 8, 8);
    psp_store_u8(ACTOR + EM54_MONSTER_AIR_STATE, 1);
    EXPECT_EQ(run_at(em::em54_act_c01::address, 0), (Calls{motion(11), {"clear all", 0}}));
    EXPECT_EQ(real(GAME_ACTOR_LIFT_A), c.speed);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(selector(), 2u);
    EXPECT_EQ(collision(), 0xFFFFFFFDu);
    EXPECT_EQ(word(GAME_ACTOR_PITCH), 0u);
    EXPECT_EQ(word(GAME_ACTOR_ROLL), 0u);
    EXPECT_EQ(word(EM54_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(word(EM54_MONSTER_MOVE_ANGLES + 8), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_AIR_STATE), 0u);
  }
}

TEST_F(GroupCFlightsTest, DescentBrakesLandsAndTouchesDown) {
  const u32 c01 = em::em54_act_c01::address;
  word(GAME_ACTOR_YAW, 0x1234);
  real(GAME_ACTOR_POSITION_Y, 40.0f);
  real(GAME_ACTOR_LIFT_A, -12.0f);
  // The move runs before the brake: the height falls by the old speed, 40 - 12 = 28, and then the
  // speed becomes -11.25.
  EXPECT_EQ(run_at(c01, 1), (Calls{{"move", 0x1234}}));
  EXPECT_EQ(real(GAME_ACTOR_LIFT_A), -11.25f);
  EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 28.0f);
  real(GAME_ACTOR_LIFT_A, -10.0f);
  run_at(c01, 1);
  EXPECT_EQ(real(GAME_ACTOR_LIFT_A), -10.0f);  // no braking at -10
  // Landed while motion 11 plays: the speed is 0 and the monster waits on the ground.
  run_at(c01, 1);
  EXPECT_EQ(real(GAME_ACTOR_LIFT_A), 0.0f);
  EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 10.0f);
  EXPECT_EQ(step(), 1u);
  // The previous calls went 28, 18, 8, and the 8 was put back to 10 with the speed at 0. Ending
  // motion 11 now meets the second condition, so this call touches down.
  running(false, 0);
  selector(2);
  word(GAME_ACTOR_PITCH, 5);
  word(GAME_ACTOR_ROLL, 6);
  EXPECT_EQ(run_at(c01, 1), (Calls{{"move", 0x1234}, motion(17), {"camera", 1}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(selector(), 0u);
  EXPECT_EQ(word(GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(word(GAME_ACTOR_ROLL), 0u);
  EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 10.0f);
}

TEST_F(GroupCFlightsTest, TheTouchDownStandsOnTheLandingHeight) {
  const u32 c01 = em::em54_act_c01::address;
  running(false, 0);
  // Landing in the frame motion 11 ends: on the ground before the camera is shaken.
  f32 y_at_shake = 0.0f;
  // Takes the place of the fixture's camera fake to record the height at the moment of the shake;
  // checking it after the handler returns could not tell which store or clamp had set it.
  fake_fn(eb::camera_shake_from_actor::address, [this, &y_at_shake] {
    y_at_shake = real(GAME_ACTOR_POSITION_Y);
    log.push_back({"camera", guest_regs.r[R_A1]});
  });
  // The move takes 15 to 5, the landing branch puts the height at 10 with speed 0, and the
  // touch-down follows in the same call.
  real(GAME_ACTOR_POSITION_Y, 15.0f);
  real(GAME_ACTOR_LIFT_A, -10.0f);
  EXPECT_EQ(run_at(c01, 1), (Calls{{"move", 0}, motion(17), {"camera", 1}}));
  EXPECT_EQ(y_at_shake, 10.0f);
  EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 10.0f);
  // Stopped above the ground when the motion ends: put down onto it.
  set_step(1);
  real(GAME_ACTOR_POSITION_Y, 100.0f);
  real(GAME_ACTOR_LIFT_A, 0.0f);
  EXPECT_EQ(run_at(c01, 1), (Calls{{"move", 0}, motion(17), {"camera", 1}}));
  // The landing branch does not run at 100 and the clamp just raises, so this value comes from the
  // store after the camera call.
  EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 10.0f);
}

TEST_F(GroupCFlightsTest, DescentWaitsForMotion11AndAStop) {
  const u32 c01 = em::em54_act_c01::address;
  running(false, 0);
  real(GAME_ACTOR_POSITION_Y, 100.0f);
  real(GAME_ACTOR_LIFT_A, -10.0f);
  // The move leaves the actor at 90 with speed -10, so the ended motion alone does not bring the
  // touch-down.
  EXPECT_EQ(run_at(c01, 1), (Calls{{"move", 0}}));
  EXPECT_EQ(step(), 1u);
  // A NaN landing height counts as not landed.
  real(GAME_ACTOR_GROUND_HEIGHT, std::numeric_limits<f32>::quiet_NaN());
  // Comparing with NaN is false, so the landing branch does not zero the speed; the touch-down
  // rests on this value alone.
  real(GAME_ACTOR_LIFT_A, -0.0f);
  real(GAME_ACTOR_POSITION_Y, 100.0f);
  EXPECT_EQ(run_at(c01, 1), (Calls{{"move", 0}, motion(17), {"camera", 1}}));  // -0.0 equals 0.0
}

TEST_F(GroupCFlightsTest, DescentEndsByTheVariant) {
  const u32 c01 = em::em54_act_c01::address;
  // Variant 0 does not look at the frame: at 146 with the motion still playing it makes no call,
  // not even the frame check.
  current = 146.0f;
  EXPECT_EQ(run_at(c01, 2, 0), Calls{});
  running(false, 0);
  EXPECT_EQ(run_at(c01, 2, 0), (Calls{end()}));
  EXPECT_EQ(step(), 3u);
  running(true, 0);
  current = 145.0f;
  EXPECT_EQ(run_at(c01, 2, 1), (Calls{reached(146)}));
  current = 146.0f;
  // For the other variants the frame decides, and the end comes while motion 17 is still playing.
  EXPECT_EQ(run_at(c01, 2, 1), (Calls{reached(146), end()}));
  EXPECT_EQ(step(), 3u);
  real(GAME_ACTOR_POSITION_Y, 3.0f);
  // Step 3 has no branch of its own, so a finished descent makes no more calls but still has its
  // height clamped.
  EXPECT_EQ(run_at(c01, 3, 1), Calls{});
  EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 10.0f);
}

TEST_F(GroupCFlightsTest, HoverAndGlide) {
  struct Case {
    // Here kind is the value passed to em54_change_action_2, and it also picks the expected speeds
    // below: the handler with kind 1 clears the sideways and vertical speed, the one with kind 0
    // leaves them.
    u32 handler, motion, kind, air;
    Calls start;
  };
  const Case cases[] = {{em::em54_act_c02::address, 11, 0, 0, {motion(11)}},
                        {em::em54_act_c03::address, 12, 1, 1, {motion(12), {"clear acceleration", 0}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.motion);
    running(true, 0);
    // 7 is neither of the two expected states, so a missing store would fail in both cases.
    psp_store_u8(ACTOR + EM54_MONSTER_AIR_STATE, 7);
    real(GAME_ACTOR_VELOCITY, 3.0f);
    real(GAME_ACTOR_LIFT_A, 4.0f);
    real(GAME_ACTOR_FORWARD_SPEED, 5.0f);
    real(GAME_ACTOR_POSITION_Y, 2.0f);
    EXPECT_EQ(run_at(c.handler, 0), c.start);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(selector(), 2u);
    EXPECT_EQ(collision(), 0xFFFFFFFDu);
    EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_AIR_STATE), c.air);
    EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 10.0f);
    EXPECT_EQ(real(GAME_ACTOR_VELOCITY), c.kind == 1 ? 0.0f : 3.0f);
    EXPECT_EQ(real(GAME_ACTOR_LIFT_A), c.kind == 1 ? 0.0f : 4.0f);
    EXPECT_EQ(real(GAME_ACTOR_FORWARD_SPEED), 5.0f);
    EXPECT_EQ(run_at(c.handler, 1), Calls{});
    running(false, 0);
    EXPECT_EQ(run_at(c.handler, 1), (Calls{{"change 2", c.kind}}));
    EXPECT_EQ(step(), 2u);
    real(GAME_ACTOR_POSITION_Y, -5.0f);
    EXPECT_EQ(run_at(c.handler, 2), Calls{});
    EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 10.0f);
    // The clamp raises but never lowers: -5 became 10, while 11 stays.
    real(GAME_ACTOR_POSITION_Y, 11.0f);
    run_at(c.handler, 2);
    EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 11.0f);
  }
}

TEST_F(GroupCFlightsTest, ApproachesStart) {
  for (u32 h : std::initializer_list<u32>{em::em54_act_c04::address, em::em54_act_c05::address}) {
    psp_store_u8(ACTOR + EM54_MONSTER_AIR_STATE, 7);
    EXPECT_EQ(run_at(h, 0), (Calls{motion(11)}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(selector(), 2u);
    EXPECT_EQ(collision(), 0xFFFFFFFDu);
    // Both approaches store the turn step, although c05 makes no turn call.
    EXPECT_EQ(word(EM54_MONSTER_TURN_STEP), 256u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_AIR_STATE), 0u);
  }
}

TEST_F(GroupCFlightsTest, LevelApproachMeasuresWithoutTheHeights) {
  const u32 c04 = em::em54_act_c04::address;
  word(EM54_MONSTER_TURN_STEP, 0x50100);  // read as its low halfword
  word(GAME_ACTOR_YAW, 0x2222);
  real(GAME_ACTOR_POSITION_Y, 500.0f);
  real(GAME_ACTOR_TARGET_Y, 9000.0f);   // straight above
  // The horizontal distance is 0 and the limit is 10 x 0, so equality counts as near. Measured
  // with the heights, the target would be 8500 away and the approach would go on.
  real(GAME_ACTOR_FORWARD_SPEED, 0.0f);
  word(GAME_ACTOR_STEP_TIMER, 50);
  real(GAME_ACTOR_LIFT_A, 0.0f);
  EXPECT_EQ(run_at(c04, 1), (Calls{{"turn", 0x100}, {"move", 0x2222}, {"clear all", 0}, {"change 2", 0}}));
  EXPECT_EQ(step(), 2u);
  // The countdown is the first operand of the condition, so it is lowered even on a call that ends
  // by nearness.
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 49u);
  // Far off: the countdown ends it.
  real(GAME_ACTOR_TARGET_POINT, 300.0f);
  real(GAME_ACTOR_FORWARD_SPEED, 20.0f);  // 300 > 10 x 20
  // 2 becomes 1, which is still above 0, and the approach goes on; the next call reaches 0 and
  // ends it.
  word(GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_EQ(run_at(c04, 1), (Calls{{"turn", 0x100}, {"move", 0x2222}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(run_at(c04, 1), (Calls{{"turn", 0x100}, {"move", 0x2222}, {"clear all", 0}, {"change 2", 0}}));
  // Within ten frames' travel.
  real(GAME_ACTOR_FORWARD_SPEED, 30.0f);
  word(GAME_ACTOR_STEP_TIMER, 100);
  EXPECT_EQ(run_at(c04, 1).size(), 4u);
  real(GAME_ACTOR_FORWARD_SPEED, 29.0f);
  EXPECT_EQ(run_at(c04, 1).size(), 2u);
  EXPECT_EQ(step(), 1u);
}

TEST_F(GroupCFlightsTest, DirectApproachMeasuresWithTheHeights) {
  const u32 c05 = em::em54_act_c05::address;
  word(GAME_ACTOR_YAW, 0x2222);
  // Has a bit above the low 16, so the move must show 0xABCD.
  heading = 0x1ABCD;
  real(GAME_ACTOR_POSITION_Y, 500.0f);
  // The horizontal distance is 0 here, so an approach measured on the level would end at once. The
  // height difference of 300 against 10 x 29 = 290 keeps this one going.
  real(GAME_ACTOR_TARGET_Y, 800.0f);  // 300 above
  real(GAME_ACTOR_FORWARD_SPEED, 29.0f);
  word(GAME_ACTOR_STEP_TIMER, 50);
  real(GAME_ACTOR_LIFT_A, 0.0f);
  word(EM54_MONSTER_MOVE_ANGLES + 8, 9);
  EXPECT_EQ(run_at(c05, 1), (Calls{{"yaw", 0}, {"pitch", 0}, {"move", 0xABCD}}));
  EXPECT_EQ(word(EM54_MONSTER_MOVE_ANGLES), 0xF000u);
  EXPECT_EQ(word(EM54_MONSTER_MOVE_ANGLES + 8), 0u);
  EXPECT_EQ(word(GAME_ACTOR_YAW), 0x2222u);
  EXPECT_EQ(step(), 1u);
  real(GAME_ACTOR_FORWARD_SPEED, 30.0f);
  EXPECT_EQ(run_at(c05, 1), (Calls{{"yaw", 0}, {"pitch", 0}, {"move", 0xABCD}, {"clear all", 0}, {"change 2", 0}}));
  EXPECT_EQ(step(), 2u);
  word(GAME_ACTOR_STEP_TIMER, 1);
  // A negative speed makes the limit -10, which no distance can meet, so the end must come from
  // the countdown going from 1 to 0.
  real(GAME_ACTOR_FORWARD_SPEED, -1.0f);
  EXPECT_EQ(run_at(c05, 1).size(), 5u);
}

TEST_F(GroupCFlightsTest, SpinInTheAir) {
  const u32 c06 = em::em54_act_c06::address;
  EXPECT_EQ(run_at(c06, 0), (Calls{motion(18)}));
  EXPECT_EQ(selector(), 2u);
  EXPECT_EQ(collision(), 0xFFFFFFFDu);
  word(GAME_ACTOR_YAW, 100);
  current = 6.0f;
  EXPECT_EQ(run_at(c06, 1), (Calls{reached(6), reached(54)}));
  // Frame 6 is inside the span. The yaw is a 32-bit word that wraps below 0 and is not cut to 16
  // bits.
  EXPECT_EQ(word(GAME_ACTOR_YAW), 100u - 1365u);
  current = 5.0f;
  // Before frame 6 the second check is not made, and the yaw stays as it was.
  EXPECT_EQ(run_at(c06, 1), (Calls{reached(6)}));
  current = 54.0f;
  running(false, 0);
  // Frame 54 is outside the span: both checks are made but no turn follows, and the end of the
  // motion is handled in the same call.
  EXPECT_EQ(run_at(c06, 1), (Calls{reached(6), reached(54), {"change 2", 2}}));
  EXPECT_EQ(word(GAME_ACTOR_YAW), 100u - 1365u);
  EXPECT_EQ(step(), 2u);
  real(GAME_ACTOR_POSITION_Y, 0.0f);
  EXPECT_EQ(run_at(c06, 2), Calls{});
  EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 10.0f);
}

TEST_F(GroupCFlightsTest, TurnInTheAir) {
  const u32 c07 = em::em54_act_c07::address;
  word(GAME_ACTOR_YAW, 0x10100);
  heading = 0x0050;
  psp_store_u8(ACTOR + EM54_MONSTER_AIR_STATE, 7);
  EXPECT_EQ(run_at(c07, 0), (Calls{motion(11), {"yaw", 0}}));
  EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_AIR_STATE), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), 0xFF50u);  // (0x50 - 0x10100) & 0xFFFF
  EXPECT_EQ(word(EM54_MONSTER_TURN_STEP), 384u);
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 150u);
  EXPECT_EQ(selector(), 2u);
  EXPECT_EQ(collision(), 0xFFFFFFFDu);
  // The countdown starts at 150, so 149 calls leave it at 1 and the next one ends the turn.
  for (u32 k = 1; k < 150; ++k) ASSERT_EQ(run_at(c07, 1), (Calls{{"turn", 384}})) << k;
  EXPECT_EQ(run_at(c07, 1), (Calls{{"turn", 384}, {"change 2", 0}}));
  EXPECT_EQ(step(), 2u);
  word(GAME_ACTOR_STEP_TIMER, 150);
  turned = 0x100;  // only the low byte counts
  EXPECT_EQ(run_at(c07, 1), (Calls{{"turn", 384}}));
  // A finished turn ends the action at once, with most of the countdown left.
  turned = 1;
  EXPECT_EQ(run_at(c07, 1), (Calls{{"turn", 384}, {"change 2", 0}}));
}

}  // namespace

namespace {

using namespace em54_test;
namespace em = game::em54;

TEST_F(GroupCFlightsTest, DescentFromAboveStartsAsTheDescent) {
  // Takes the same loop as c01: an excess of 1 already costs a whole round and gives -10.75, and
  // 30000 runs into the limit.
  for (auto [above, speed] : {std::pair<f32, f32>{1000.0f, -10.0f}, std::pair<f32, f32>{1001.0f, -10.75f},
                              std::pair<f32, f32>{2000.0f, -40.0f}, std::pair<f32, f32>{30000.0f, -200.5f}}) {
    SCOPED_TRACE(above);
    real(GAME_ACTOR_POSITION_Y, 10.0f + above);
    selector(0);
    EXPECT_EQ(run_at(em::em54_act_descend::address, 0, 16), (Calls{motion(11), {"clear all", 0}}));
    EXPECT_EQ(real(GAME_ACTOR_LIFT_A), speed);
    EXPECT_EQ(selector(), 2u);
    EXPECT_EQ(step(), 1u);
  }
  real(GAME_ACTOR_POSITION_Y, 15.0f);  // one step of -10 lands
  real(GAME_ACTOR_LIFT_A, -10.0f);
  running(false, 0);
  EXPECT_EQ(run_at(em::em54_act_descend::address, 1, 16), (Calls{{"move", 0}, motion(17), {"camera", 1}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(selector(), 0u);
}

TEST_F(GroupCFlightsTest, DescentFromAboveEndsBySizeVariant) {
  const u32 descend = em::em54_act_descend::address;
  current = 146.0f;
  // This handler picks its end by the halfword in the actor, so the tests pass an a1 that would
  // choose the other way.
  psp_store_u16(ACTOR + GAME_ACTOR_SIZE_VARIANT, 0);
  EXPECT_EQ(run_at(descend, 2, 1), Calls{});  // a1 is not read
  running(false, 0);
  EXPECT_EQ(run_at(descend, 2, 1), (Calls{end()}));
  EXPECT_EQ(step(), 3u);
  running(true, 0);
  // Any value but 0 selects the end at frame 146, here the largest a halfword can hold.
  psp_store_u16(ACTOR + GAME_ACTOR_SIZE_VARIANT, 0xFFFF);
  EXPECT_EQ(run_at(descend, 2, 0), (Calls{reached(146), end()}));
  current = 145.0f;
  EXPECT_EQ(run_at(descend, 2, 0), (Calls{reached(146)}));
  EXPECT_EQ(step(), 2u);
  real(GAME_ACTOR_POSITION_Y, 0.0f);
  EXPECT_EQ(run_at(descend, 3, 0), Calls{});
  EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 10.0f);
}

}  // namespace
