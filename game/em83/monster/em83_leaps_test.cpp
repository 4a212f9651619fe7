// The em83 leap actions: take-off, wind-up, flight with its surface crossing, landing and slide,
// and the sunken handover.
#include "game/em83/monster/em83_handler_test_fixture.h"

#include <cmath>

#include "game/game_task/actor_core/area_remap.h"
#include "game_records/em83/em83_monster.h"

namespace {

using namespace em83_test;
namespace em = game::em83;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Fixture for both leap actions. Its fakes log their calls, and each test compares that log and
// the monster's fields after one handler call at a given step and mode. The move fake really
// integrates height and speed, so the heights and velocities a test plants decide which branch the
// handler takes.
class Em83LeapTest : public Em83HandlerTest {
 protected:
  void SetUp() override {
    Em83HandlerTest::SetUp();
    fake_common();
    log_fn(eb::actor_clear_velocity_acceleration::address, "clear_va", 0);
    log_fn(em::em83_effect_burst_spawn::address, "burst", 1);
    fake_fn(em::em83_spawn_class42_object::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // The second argument points at three consecutive floats. std::to_string prints six
      // decimals, which is why the expected text reads 10.000000.
      log.push_back("obj42(" + std::to_string(psp_load_float(reg(R_A1))) + "," + std::to_string(psp_load_float(reg(R_A1) + 4)) +
                    "," + std::to_string(psp_load_float(reg(R_A1) + 8)) + ")");
    });
    // The answer is read from surface_bit at call time, so a test can change the surface between
    // two handler calls without installing a new fake.
    fake_fn(em::em83_flag20_or_away_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back("test(" + arg(reg(R_A1)) + ")");
      reg(R_V0) = surface_bit;
    });
    // The move: the vertical velocity added to the height, then the acceleration to the velocity.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      // The height takes the velocity from before this frame's acceleration: a launch at 130 from
      // height 0 stands at 130 after one frame, with the velocity then at 126.
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + EM83_MONSTER_MOVE_ANGLES);
      // The middle word of the move angles must already hold the yaw when the move runs, so the
      // handler has to copy it first.
      EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 4), psp_load_u32(MONSTER + GAME_ACTOR_YAW));
      set(GAME_ACTOR_POSITION_Y, get(GAME_ACTOR_POSITION_Y) + get(GAME_ACTOR_LIFT_A));
      set(GAME_ACTOR_LIFT_A, get(GAME_ACTOR_LIFT_A) + get(GAME_ACTOR_ACCELERATION + 4));
      set(GAME_ACTOR_FORWARD_SPEED, get(GAME_ACTOR_FORWARD_SPEED) + get(GAME_ACTOR_ACCELERATION + 8));
      log.push_back("move");
    });
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x4321);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 0xFFFF);
    set(GAME_ACTOR_REFERENCE_HEIGHT, 0.0f);
    set(GAME_ACTOR_GROUND_HEIGHT, -500.0f);
    set(GAME_ACTOR_DEPTH, 500.0f);
  }
  f32 get(u32 off) { return psp_load_float(MONSTER + off); }
  void set(u32 off, f32 v) { psp_store_float(MONSTER + off, v); }
  // Nonzero lets a fall through the surface land; zero lets it carry on down to the sunken height.
  u32 surface_bit = 1;
};

TEST_F(Em83LeapTest, ForwardTakeOffByMode) {
  // All low bits are set so that the expected 0xFD shows exactly one cleared, value 2. The 0x55
  // angles and the timer of 7 are likewise planted so that the zeros expected below must have been
  // written by the take-off.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  psp_store_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES, 0x55);
  psp_store_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 8, 0x55);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 7);
  // Mode 0 has no wind-up: it launches at once and goes straight from step 0 to the flight, step
  // 3.
  EXPECT_EQ(run_at(em::em83_forward_leap_action::address, 0, 0), (Log{"stance(4,0)", "clear_va()", "motion(119,0,0)"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(collision(), 0xFDu);
  EXPECT_EQ(get(GAME_ACTOR_LIFT_A), 130.0f);
  EXPECT_EQ(get(GAME_ACTOR_FORWARD_SPEED), 70.0f);
  EXPECT_EQ(get(GAME_ACTOR_ACCELERATION + 4), -4.0f);
  EXPECT_EQ(timer(), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 8), 0u);
  psp_store_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT, 0);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
  // Mode 1 plays another motion and holds for 20 frames in step 1, with no forward speed yet.
  EXPECT_EQ(run_at(em::em83_forward_leap_action::address, 0, 1), (Log{"stance(4,0)", "clear_va()", "motion(100,0,0)"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(timer(), 20u);
  EXPECT_EQ(get(GAME_ACTOR_FORWARD_SPEED), 0.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);  // the fake stance call leaves it
}

TEST_F(Em83LeapTest, HighJumpAreaLowersTheLaunch) {
  struct Case {
    u32 area, variant_flag, alt;
    f32 up;
  };
  // With the side flag set, the area is swapped for its counterpart before the comparison with
  // 114, unless the counterpart is 0xFFFF. So area 20 with flag 1 and counterpart 114 gets the low
  // launch of 104, while area 114 with flag 1 and counterpart 7 gets the full 130.
  const Case cases[] = {{114, 0, 0xFFFF, 104.0f}, {113, 0, 0xFFFF, 130.0f}, {20, 1, 114, 104.0f}, {20, 0, 114, 130.0f},
                        {114, 1, 0xFFFF, 104.0f}, {114, 1, 7, 130.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, c.area);
    // Both tables hold one halfword per area, hence the offset of twice the area number.
    psp_store_u16(AREA_SIDE_TABLE + 2 * c.area, c.variant_flag);
    psp_store_u16(AREA_COUNTERPART_TABLE + 2 * c.area, c.alt);
    run_at(em::em83_forward_leap_action::address, 0, 0);
    EXPECT_EQ(get(GAME_ACTOR_LIFT_A), c.up);
  }
}

TEST_F(Em83LeapTest, WindUpLeavesAnObjectAndCountsDown) {
  set(GAME_ACTOR_POSITION, 10.0f);
  set(GAME_ACTOR_POSITION_Y, -30.0f);
  set(GAME_ACTOR_POSITION_Z, 20.0f);
  set(GAME_ACTOR_REFERENCE_HEIGHT, 5.0f);
  set_timer(2);
  // The object takes the monster's x and z but the reference height, 5, in place of the monster's
  // own height of -30.
  EXPECT_EQ(run_at(em::em83_forward_leap_action::address, 1, 1), Log{"obj42(10.000000,5.000000,20.000000)"});
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 1u);  // counted on the object's frame too
  psp_store_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT, 0);
  // The count left at 1 runs out on this call, which starts the flight motion and moves on to step
  // 3.
  EXPECT_EQ(run_at(em::em83_forward_leap_action::address, 2, 1), Log{"motion(119,0,0)"});
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 2u);
}

TEST_F(Em83LeapTest, ForwardFlightCrossingAndLanding) {
  // The real take-off supplies the lift of 130 and the acceleration of -4 that the first flight
  // frames use.
  run_at(em::em83_forward_leap_action::address, 0, 0);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
  set(GAME_ACTOR_POSITION_Y, 0.0f);  // at the surface: the first frame counts as crossing
  // The move carries the height from 0 to 130, so the monster is above the surface after this
  // frame; the crossing bursts and changes the ground byte from 4 to 2.
  EXPECT_EQ(run_at(em::em83_forward_leap_action::address, 3, 0), (Log{"move", "burst(0)"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(get(GAME_ACTOR_POSITION_Y), 130.0f);
  EXPECT_EQ(run_at(em::em83_forward_leap_action::address, 3, 0), Log{"move"});  // once only
  // Falling above the surface: asks the test, nothing more.
  set(GAME_ACTOR_LIFT_A, -10.0f);
  set(GAME_ACTOR_POSITION_Y, 50.0f);
  // From 50 the move reaches 40, still above the reference height of 0. The test is asked because
  // the velocity is now downward; the two rising frames before did not ask it.
  EXPECT_EQ(run_at(em::em83_forward_leap_action::address, 3, 0), (Log{"move", "test(1)"}));
  EXPECT_EQ(step(), 3u);
  // Falling onto exactly the surface height is not below it: no landing yet.
  set(GAME_ACTOR_LIFT_A, -10.0f);
  set(GAME_ACTOR_POSITION_Y, 10.0f);
  // 10 - 10 gives exactly 0, and the landing needs a height strictly below the reference.
  EXPECT_EQ(run_at(em::em83_forward_leap_action::address, 3, 0), (Log{"move", "test(1)"}));
  EXPECT_EQ(step(), 3u);
  set(GAME_ACTOR_LIFT_A, -10.0f);
  // Through the surface with the bit set: the landing and the slide.
  set(GAME_ACTOR_POSITION_Y, 5.0f);
  set(GAME_ACTOR_FORWARD_SPEED, 70.0f);
  set(GAME_ACTOR_ACCELERATION + 8, 0.0f);
  // 5 - 10 gives -5, below the surface, and the height is then put back to 0. The speed was set to
  // 70 with no forward acceleration so that the move leaves it at 70 for the slide's calculation.
  EXPECT_EQ(run_at(em::em83_forward_leap_action::address, 3, 0), (Log{"move", "test(1)", "motion(103,10,0)", "burst(0)"}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(get(GAME_ACTOR_POSITION_Y), 0.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 4u);
  EXPECT_EQ(get(GAME_ACTOR_LIFT_A), 0.0f);
  EXPECT_EQ(get(GAME_ACTOR_ACCELERATION + 4), 0.0f);
  EXPECT_EQ(timer(), 60u);
  EXPECT_EQ(get(GAME_ACTOR_APPROACH_LEFT), 1000.0f);
  // Constant deceleration that covers 1000 in 60 frames from a speed of 70: 2 * (1000 - 70 * 60) /
  // 60^2 = -3200 / 1800, about -1.78 a frame.
  EXPECT_FLOAT_EQ(get(GAME_ACTOR_ACCELERATION + 8), (1000.0f - 4200.0f) / 1800.0f);
  // The slide: ends on its 20th frame with the speed still about 34.4.
  u32 frames = 0;
  // The cap of 100 makes a slide that never ends fail the count below instead of hanging the test.
  while (step() == 4 && frames < 100) {
    ++frames;
    run_at(em::em83_forward_leap_action::address, 4, 0);
  }
  // The slide ends on distance, not on the 60-frame plan. Each frame takes off the speed after its
  // acceleration: 19 frames cover about 992.2 and leave 7.8, and the 20th brings the total to
  // about 1026.7, which gives the -26.7 left over.
  EXPECT_EQ(frames, 20u);
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(log.back(), "end4(0)");
  EXPECT_NEAR(get(GAME_ACTOR_FORWARD_SPEED), 34.4f, 0.1f);
  EXPECT_NEAR(get(GAME_ACTOR_APPROACH_LEFT), -26.7f, 0.1f);
}

TEST_F(Em83LeapTest, ModeOneFlightSoundsAndKeepsTheLockout) {
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
  set(GAME_ACTOR_POSITION_Y, -20.0f);
  set(GAME_ACTOR_LIFT_A, 30.0f);
  psp_store_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT, 0);
  // -20 + 30 gives 10, so this frame crosses the surface. Mode 1 marks that with a sound where
  // mode 0 has the burst.
  EXPECT_EQ(run_at(em::em83_forward_leap_action::address, 3, 1), (Log{"move", "sound(30,0)"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  psp_store_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT, 0);
  EXPECT_EQ(run_at(em::em83_forward_leap_action::address, 3, 1), Log{"move"});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 0u);  // only before the crossing
  // Landing in mode 1: no burst; the slide ends with the stance-4 end of the mode.
  set(GAME_ACTOR_LIFT_A, -10.0f);
  set(GAME_ACTOR_POSITION_Y, 3.0f);
  // 3 - 10 gives -7, below the surface with the bit set, so this is a landing.
  EXPECT_EQ(run_at(em::em83_forward_leap_action::address, 3, 1), (Log{"move", "test(1)", "motion(103,10,0)"}));
  set(GAME_ACTOR_FORWARD_SPEED, 0.0f);
  set(GAME_ACTOR_ACCELERATION + 8, 0.0f);
  // With speed and acceleration both zero the slide ends on its first frame, and the mode is
  // passed on to the stance-4 end.
  EXPECT_EQ(run_at(em::em83_forward_leap_action::address, 4, 1), (Log{"move", "end4(1)"}));
}

TEST_F(Em83LeapTest, SinksWithoutTheSurfaceBit) {
  surface_bit = 0;
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 1);
  set(GAME_ACTOR_LIFT_A, -10.0f);
  set(GAME_ACTOR_POSITION_Y, -400.0f);
  EXPECT_EQ(run_at(em::em83_forward_leap_action::address, 3, 0), (Log{"move", "test(1)"}));  // -410: not below -500
  EXPECT_EQ(step(), 3u);
  set(GAME_ACTOR_POSITION_Y, -495.0f);
  // The fall passes -500 with the bit clear: the height is held at -500, the change is requested
  // and the action parks in step 99.
  EXPECT_EQ(run_at(em::em83_forward_leap_action::address, 3, 0), (Log{"move", "test(1)", "vchange(1,4,4)"}));
  EXPECT_EQ(step(), 99u);
  EXPECT_EQ(get(GAME_ACTOR_POSITION_Y), -500.0f);
  set(GAME_ACTOR_POSITION_Y, -600.0f);
  controlled(0);
  // Step 99 does nothing while the monster is not controlled, not even correct the height. Once
  // controlled, it puts the height back to -500 and makes the request again.
  EXPECT_EQ(run_at(em::em83_forward_leap_action::address, 99, 0), Log{});
  EXPECT_EQ(get(GAME_ACTOR_POSITION_Y), -600.0f);
  controlled(1);
  EXPECT_EQ(run_at(em::em83_forward_leap_action::address, 99, 0), Log{"vchange(1,4,4)"});
  EXPECT_EQ(get(GAME_ACTOR_POSITION_Y), -500.0f);
  // Step 5, where the slide ends, has no work of its own.
  EXPECT_EQ(run_at(em::em83_forward_leap_action::address, 5, 0), Log{});
  // With the bit set the sunken height does not count: below it, but not landing either.
  surface_bit = 1;
  set(GAME_ACTOR_POSITION_Y, std::nanf(""));
  // Comparisons with NaN are false, so neither the landing nor the sinking may fire. A landing
  // check rewritten as "not at or above the surface" would land here.
  EXPECT_EQ(run_at(em::em83_forward_leap_action::address, 3, 0), (Log{"move", "test(1)"}));
  EXPECT_EQ(step(), 3u);
}

TEST_F(Em83LeapTest, AimedCrouchAndTakeOff) {
  fake_fn(gt::yaw_between_points::address, [this] {
    EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
    EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
    log.push_back("yaw");
    // The answer is wider than 16 bits on purpose: the stored yaw must keep just the low half,
    // 0xABCD.
    reg(R_V0) = 0x3ABCD;
  });
  EXPECT_EQ(run_at(em::em83_aimed_leap_action::address, 0, 1), (Log{"stance(0,0)", "motion(120,0,0)", "clear_va()", "yaw"}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0xABCDu);
  EXPECT_EQ(step(), 1u);
  // Variant 2 crouches without turning to the target, so no yaw call is expected.
  EXPECT_EQ(run_at(em::em83_aimed_leap_action::address, 0, 2), (Log{"stance(0,0)", "motion(120,0,0)", "clear_va()"}));
  running(true);
  // The crouch waits in step 1 for as long as its motion is still running.
  EXPECT_EQ(run_at(em::em83_aimed_leap_action::address, 1, 0), Log{});
  struct Case {
    u32 variant;
    f32 up, forward;
  };
  // Target 3000 away on the ground (x 1800, z 2400), heights ignored.
  const Case cases[] = {{0, 50.0f, 100.0f}, {1, 120.0f, 50.0f}, {2, 60.0f, 100.0f}};
  // The offsets 1800 and 2400 make a distance of 3000. With gravity 4, a launch stays up about 2 *
  // up / 4 frames: variant 1 has 60 frames at 50 and variant 2 has 30 at 100, both 3000; variant 0
  // has 25 at 100, which is 2500.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    set(GAME_ACTOR_POSITION, 100.0f);
    set(GAME_ACTOR_POSITION_Y, 999.0f);
    set(GAME_ACTOR_POSITION_Z, -100.0f);
    set(GAME_ACTOR_TARGET_POINT, 1900.0f);
    set(GAME_ACTOR_TARGET_POINT + 4, -7777.0f);
    set(GAME_ACTOR_TARGET_POINT + 8, 2300.0f);
    running(false);
    EXPECT_EQ(run_at(em::em83_aimed_leap_action::address, 1, c.variant), Log{"motion(119,0,0)"});
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(get(GAME_ACTOR_ACCELERATION + 4), -4.0f);
    EXPECT_FLOAT_EQ(get(GAME_ACTOR_LIFT_A), c.up);
    EXPECT_FLOAT_EQ(get(GAME_ACTOR_FORWARD_SPEED), c.forward);
  }
}

TEST_F(Em83LeapTest, AimedFlightSplashLandingAndSlide) {
  const u32 variants[] = {0, 1, 2};
  for (u32 v : variants) {
    SCOPED_TRACE(v);
    // Substep 0 means the splash has not happened yet, so each variant must start from it again.
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 0);
    psp_store_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES, 0x55);
    psp_store_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 8, 0x55);
    set(GAME_ACTOR_LIFT_A, 20.0f);
    set(GAME_ACTOR_ACCELERATION + 4, -4.0f);
    set(GAME_ACTOR_POSITION_Y, 600.0f);  // above +672 + +680
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    // 600 + 20 gives 620, above the limit of 500 (reference height 0 plus depth 500), so the
    // surface test is not asked yet.
    EXPECT_EQ(run_at(em::em83_aimed_leap_action::address, 2, v), Log{"move"});
    EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 8), 0u);
    set(GAME_ACTOR_POSITION_Y, 400.0f);
    surface_bit = 0;  // the splash needs the test
    // The lift has dropped to 16, so the height becomes 416, under the limit. The test is now
    // asked, but its zero answer holds the splash back, to be tried again next frame.
    EXPECT_EQ(run_at(em::em83_aimed_leap_action::address, 2, v), (Log{"move", "test(0)"}));
    surface_bit = 1;
    EXPECT_EQ(run_at(em::em83_aimed_leap_action::address, 2, v), (Log{"move", "test(0)", "burst(0)"}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
    set(GAME_ACTOR_LIFT_A, -10.0f);
    set(GAME_ACTOR_POSITION_Y, 5.0f);
    set(GAME_ACTOR_FORWARD_SPEED, 50.0f);
    set(GAME_ACTOR_ACCELERATION + 8, 0.0f);
    // The landing asks the test with 1 for variant 0 and with 0 for the others. Unlike the forward
    // leap in mode 0, it has no burst, as the splash was already made on the way.
    EXPECT_EQ(run_at(em::em83_aimed_leap_action::address, 2, v),
              (Log{"move", "test(" + std::to_string(v == 0 ? 1 : 0) + ")", "motion(103,10,0)"}));
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(get(GAME_ACTOR_POSITION_Y), 0.0f);
    EXPECT_EQ(get(GAME_ACTOR_LIFT_A), 0.0f);
    EXPECT_EQ(get(GAME_ACTOR_ACCELERATION + 4), 0.0f);
    // Variant 1 is given no slide distance, so its first slide frame already ends the action; the
    // others have 1000 to cover and stay in step 3.
    EXPECT_EQ(get(GAME_ACTOR_APPROACH_LEFT), v == 1 ? 0.0f : 1000.0f);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 4u);
    EXPECT_EQ(run_at(em::em83_aimed_leap_action::address, 3, v), v == 1 ? (Log{"move", "end4(0)"}) : Log{"move"});
    EXPECT_EQ(step(), v == 1 ? 4u : 3u);
  }
}

TEST_F(Em83LeapTest, AimedSinksAndWaits) {
  surface_bit = 0;
  set(GAME_ACTOR_LIFT_A, -10.0f);
  set(GAME_ACTOR_POSITION_Y, -495.0f);
  // The splash is marked as done, so the single test call in the log belongs to the descent.
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 1);
  EXPECT_EQ(run_at(em::em83_aimed_leap_action::address, 2, 2), (Log{"move", "test(0)", "vchange(1,4,4)"}));
  EXPECT_EQ(step(), 99u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 4u);
  controlled(0);
  EXPECT_EQ(run_at(em::em83_aimed_leap_action::address, 99, 2), Log{});
  controlled(1);
  EXPECT_EQ(run_at(em::em83_aimed_leap_action::address, 99, 2), Log{"vchange(1,4,4)"});
  // The aimed leap's slide ends in step 4, one earlier than the forward leap's, and that step does
  // nothing either.
  EXPECT_EQ(run_at(em::em83_aimed_leap_action::address, 4, 2), Log{});
}

}  // namespace
