/*
 * Plays the leap and the leap with a hover frame by frame, with the area test, the effect and the
 * move replaced by fakes. The move fake adds the speeds to the height and the accelerations to the
 * speeds, so the handlers' own limits and comparisons decide when a step changes. The area test's
 * answer is set by each scenario and picks between landing and sinking to the lowest height.
 * Longer tests start with launch(), which checks the take-off and leaves the handler in step 1;
 * the others set step, height and speed directly to hit one boundary.
 */
#include "game/em21/monster/em21_handler_test_fixture.h"

#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"

namespace em = game::em21;
namespace gt = game::game_task;
namespace ge = game::eboot;
using namespace em21_test;

namespace {

constexpr u32 ANGLES = ACTOR + EM21_MONSTER_WORK + EM21_WORK_MOVE_ANGLES;

class Em21LeapArcsTest : public Em21HandlerTest {
 protected:
  // The area test's answer. On 1 the handlers may land or hold the hover; on 0 they go on sinking
  // towards the lowest height.
  u32 out_of_area = 0;
  // The second argument of the last area test. It starts at 0xFF, which neither handler passes:
  // the leap passes 0 and the hover 1.
  u32 out_of_area_flag = 0xFF;
  u32 effects = 0;
  // Switched off for the hover's fall, the one step that moves without copying the yaw into the
  // middle angle first.
  bool check_yaw = true;

  void SetUp() override {
    Em21HandlerTest::SetUp();
    logged({ge::actor_clear_velocity_acceleration::address});
    fake_fn(em::em21_flag20_or_other_area_test::address, [this] {
      out_of_area_flag = reg(R_A1);
      reg(R_V0) = out_of_area;
    });
    fake_fn(em::em21_effect_kind5_with_sound::address, [this] {
      EXPECT_EQ(guest_regs.f[12], 8.0f);
      ++effects;
    });
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A1), ANGLES);
      EXPECT_EQ(psp_load_u32(ANGLES), 0u);
      if (check_yaw) {
        EXPECT_EQ(psp_load_u32(ANGLES + 4), psp_load_u32(ACTOR + GAME_ACTOR_YAW));
      }
      EXPECT_EQ(psp_load_u32(ANGLES + 8), 0u);
      note(gt::actor_move_and_accelerate::address);
      // The height uses the speed from before this frame's acceleration: from -50 at speed 100 the
      // first move gives 50, and the speed becomes 95. The handlers compare heights and speeds
      // after this update.
      psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y() + vy());
      psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, vy() + psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4));
      psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED,
                      psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED) + psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 8));
    });
    // The ground is at 0 and the lowest height at -500, so landing and sinking end at clearly
    // different heights.
    psp_store_float(ACTOR + GAME_ACTOR_REFERENCE_HEIGHT, 0.0f);
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, -500.0f);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x777);
    running(true);
  }
  f32 y() const { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  f32 vy() const { return psp_load_float(ACTOR + GAME_ACTOR_LIFT_A); }
  // Runs frames until the step changes or the limit is used up. It reports nothing itself, so
  // callers check the step afterwards.
  void until_step_leaves(u32 entry, u32 from, int limit = 400) {
    for (int i = 0; i < limit && step() == from; ++i) frame(entry);
  }
  // Runs step 0 and checks its results. The limit is the expected timer, 150 for the leap and 60
  // for the hover.
  void launch(u32 entry, u32 limit) {
    // Both low bits are set so that the check for 0x1 below shows that only bit 0x2 is cleared.
    // The angles get 5 because the take-off has to zero them before the first move.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x3);
    psp_store_u32(ANGLES, 5);
    psp_store_u32(ANGLES + 8, 5);
    frame(entry);
    EXPECT_EQ(log, (std::vector<Call>{motion(108), setup(4, 0),
                                      {ge::actor_clear_velocity_acceleration::address, ACTOR, log[2].a1, log[2].a2,
                                       log[2].a3}}));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
    EXPECT_EQ(vy(), 100.0f);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 100.0f);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), -5.0f);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), limit);
    EXPECT_EQ(step(), 1u);
  }
};

TEST_F(Em21LeapArcsTest, LeapArcsLandsAndSlides) {
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, -50.0f);
  launch(em::em21_action_leap::address, 150);
  frame(em::em21_action_leap::address);  // -50 + 100: above
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  out_of_area = 1;
  // From height 50 at speed 95 with -5 a frame, the 39th move is back at 50 and the 40th reaches
  // -50, well inside the limit of 150. The landing then sets the height to the ground, so 0 is
  // expected below and not -50.
  until_step_leaves(em::em21_action_leap::address, 2);
  EXPECT_EQ(out_of_area_flag, 0u);
  ASSERT_EQ(step(), 3u);
  EXPECT_EQ(y(), 0.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 4u);
  EXPECT_EQ(vy(), 0.0f);
  EXPECT_EQ(log.back(), (Call{gt::actor_set_motion::address, ACTOR, 103, 10, 0}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), 1000.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 60u);
  // The deceleration follows from distance = speed * 60 + a * 1800: at speed 100 it is -5000 /
  // 1800, about -2.78 a frame.
  EXPECT_FLOAT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 8), (1000.0f - 6000.0f) / 1800.0f);
  EXPECT_EQ(effects, 1u);
  // The slide ends on the distance: after 12 frames about 983 of the 1000 units are used, and the
  // 13th passes 1000 while the speed is still above 60.
  until_step_leaves(em::em21_action_leap::address, 3);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(log.back(), end4());
}

// Speed 10 with no deceleration uses up the remaining 10 in one frame, so the distance alone ends
// the slide. The slide is step 3 in the leap and step 5 in the hover.
TEST_F(Em21LeapArcsTest, SlideEndsWhenTheDistanceIsUsedWhileStillMoving) {
  for (const u32 entry : {u32{em::em21_action_leap::address}, u32{em::em21_action_leap_hover::address}}) {
    set_step(entry == em::em21_action_leap::address ? 3 : 5);
    psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 10.0f);
    psp_store_float(ACTOR + GAME_ACTOR_ACCELERATION + 8, 0.0f);
    psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, 10.0f);
    frame(entry);
    EXPECT_EQ(step(), entry == em::em21_action_leap::address ? 4u : 6u);
    EXPECT_EQ(log.back(), end4());
  }
}

// 10 - 10 is exactly 0, and the leap lands at or below the ground; the hover's fall needs a height
// strictly below it.
TEST_F(Em21LeapArcsTest, LeapLandsExactlyAtTheGroundHeight) {
  set_step(2);
  out_of_area = 1;
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 10.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -10.0f);
  psp_store_float(ACTOR + GAME_ACTOR_ACCELERATION + 4, 0.0f);
  frame(em::em21_action_leap::address);
  EXPECT_EQ(step(), 3u);
}

TEST_F(Em21LeapArcsTest, LeapWithoutLandingRestsAndIsAbandoned) {
  launch(em::em21_action_leap::address, 150);
  // Shortens the 150-frame limit. Step 1 leaves the timer alone, so all 3 counts are left for step
  // 2.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 3);
  frame(em::em21_action_leap::address);
  EXPECT_EQ(step(), 2u);
  out_of_area = 0;
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, -499.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -10.0f);
  frame(em::em21_action_leap::address);  // below the lowest height: held there
  EXPECT_EQ(y(), -500.0f);
  // Only the acceleration is cleared. The speed stays at -15, so later frames move below -500
  // again and are put back each time.
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), 0.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 2u);
  frame(em::em21_action_leap::address);
  // The timer goes 2, 1, 0 over these two frames, and running out abandons the leap.
  frame(em::em21_action_leap::address);
  EXPECT_EQ(step(), 99u);
  EXPECT_EQ(log.back(), change(0, 4, 4));
  EXPECT_EQ(y(), -500.0f);
  frame(em::em21_action_leap::address);
  EXPECT_TRUE(log.empty());
  controlled(1);
  // A height of 3 shows that step 99 itself puts the actor back to -500 before it requests the
  // change again.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 3.0f);
  frame(em::em21_action_leap::address);
  EXPECT_EQ(log, (std::vector<Call>{change(0, 4, 4)}));
  EXPECT_EQ(y(), -500.0f);
}

TEST_F(Em21LeapArcsTest, LeapWhoseMotionStopsEndsInStance4) {
  launch(em::em21_action_leap::address, 150);
  // -1000 + 100 is still below the ground, so the motion's end is met during the rise, before step
  // 2 is reached.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, -1000.0f);
  running(false);
  frame(em::em21_action_leap::address);
  EXPECT_EQ(step(), 99u);
  EXPECT_EQ(log.back(), end4());
}

TEST_F(Em21LeapArcsTest, HoverClimbsHoversFallsAndLands) {
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, -300.0f);
  // This field is the climb above the ground that step 2 must reach before the hover starts.
  psp_store_float(ACTOR + GAME_ACTOR_DEPTH, 400.0f);
  launch(em::em21_action_leap_hover::address, 60);
  // step 1: the climb speed is kept at 50 at least
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 20.0f);
  frame(em::em21_action_leap_hover::address);  // -300 + 20 = -280, speed 15 -> 50
  EXPECT_EQ(vy(), 50.0f);
  EXPECT_EQ(step(), 1u);
  // The speed is raised back to 50 after each move, so the height goes from -280 to 20 in six
  // frames.
  until_step_leaves(em::em21_action_leap_hover::address, 1);
  ASSERT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  // step 2: at least 10, at most 30 once at the climb height (0 + 400)
  until_step_leaves(em::em21_action_leap_hover::address, 2);
  ASSERT_EQ(step(), 3u);
  EXPECT_GE(y(), 400.0f);
  // In this run the speed falls by 5 a frame to the minimum of 10 and reaches 400 at that speed,
  // so the check holds without the cap of 30 taking effect.
  EXPECT_LE(vy(), 30.0f);
  // step 3: the hover holds while landing is allowed
  out_of_area = 1;
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -3.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 2);
  frame(em::em21_action_leap_hover::address);
  EXPECT_EQ(out_of_area_flag, 1u);
  // The move takes the speed from -3 to -8, and the hover then stops both speed and acceleration
  // because the area test gave 1.
  EXPECT_EQ(vy(), 0.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), 0.0f);
  frame(em::em21_action_leap_hover::address);
  EXPECT_EQ(step(), 4u);
  // Gravity has to be restored as the timer runs out; the hover had set it to 0 and the fall does
  // not set it.
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), -5.0f);
  // step 4: the fall keeps the last Y angle, lands strictly below the ground
  check_yaw = false;
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x999);
  // The fall starts at 397 from rest: the 13th move gives 7 and the 14th -58, which lands.
  until_step_leaves(em::em21_action_leap_hover::address, 4);
  ASSERT_EQ(step(), 5u);
  EXPECT_EQ(psp_load_u32(ANGLES + 4), 0x777u);
  EXPECT_EQ(y(), 0.0f);
  EXPECT_EQ(effects, 1u);
  check_yaw = true;
  until_step_leaves(em::em21_action_leap_hover::address, 5);
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(log.back(), end4());
}

// Without a landing, the hover gets gravity back while above -500, and at or below it both speed
// and acceleration are cleared. In step 4 the same sinking abandons the action at once, with no
// timer: -400 - 200 is below -500.
TEST_F(Em21LeapArcsTest, HoverWithoutLandingSinksOrFallsToTheLowestHeight) {
  set_step(3);
  out_of_area = 0;
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 100.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_ACCELERATION + 4, 0.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 100);
  frame(em::em21_action_leap_hover::address);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), -5.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, -600.0f);
  frame(em::em21_action_leap_hover::address);
  EXPECT_EQ(y(), -500.0f);
  EXPECT_EQ(vy(), 0.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), 0.0f);
  set_step(4);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, -400.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -200.0f);
  frame(em::em21_action_leap_hover::address);
  EXPECT_EQ(step(), 99u);
  EXPECT_EQ(y(), -500.0f);
  EXPECT_EQ(log.back(), change(0, 4, 4));
}

// A stopped motion leads to step 98 from the rise and to step 97 from the climb. Step 98 repeats
// the end call once a decision is set.
TEST_F(Em21LeapArcsTest, HoverWhoseMotionStopsEndsThroughItsWaitingSteps) {
  launch(em::em21_action_leap_hover::address, 60);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, -1000.0f);
  running(false);
  frame(em::em21_action_leap_hover::address);
  EXPECT_EQ(step(), 98u);
  EXPECT_EQ(log.back(), end4());
  frame(em::em21_action_leap_hover::address);
  EXPECT_TRUE(log.empty());
  controlled(1);
  frame(em::em21_action_leap_hover::address);
  EXPECT_EQ(log, (std::vector<Call>{end4()}));
  // stopped while climbing: step 97, then 98 once back at the ground height
  controlled(0);
  set_step(2);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 10.0f);
  // A climb height far out of reach keeps step 2 from moving on to the hover, so only the stopped
  // motion can change the step.
  psp_store_float(ACTOR + GAME_ACTOR_DEPTH, 10000.0f);
  frame(em::em21_action_leap_hover::address);
  EXPECT_EQ(step(), 97u);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 50.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -40.0f);
  psp_store_float(ACTOR + GAME_ACTOR_ACCELERATION + 4, 0.0f);
  frame(em::em21_action_leap_hover::address);  // 10: still above
  EXPECT_EQ(step(), 97u);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -10.0f);
  psp_store_float(ACTOR + GAME_ACTOR_ACCELERATION + 4, 0.0f);
  frame(em::em21_action_leap_hover::address);
  // Step 97 leaves by adding 1, so the two waiting steps must keep adjacent numbers. The move from
  // 10 to exactly 0 is enough to leave.
  EXPECT_EQ(step(), 98u);
  EXPECT_EQ(log.back(), end4());
}

}  // namespace
