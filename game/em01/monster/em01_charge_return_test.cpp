// The em01 charge and return: facing, the turn's time-out, the wind-up's length, the charge's
// speed control and clamps, the flight home and the waiting steps.
#include "game/em01/monster/em01_test_fixture.h"
#include "game_records/em01/em01_monster.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Drives the charge-and-return action one call at a time against fakes of the functions it uses,
// then checks the call log, the step and the monster's fields in guest memory. The fakes assert
// the registers they are handed and write the results the action goes on to read, such as the
// relative angle or the player's position. A log entry carries the step current at that call, so
// the logs also pin whether a step changes before or after it. Tests enter at a later step by
// storing the step, timer and positions themselves.
class Em01ChargeReturnTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_set_motion();
    fake_frame_tests();
    hit_layer = 0;
    fake_fn(gt::actor_turn_toward_target::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0x200u);
      EXPECT_EQ(reg(R_A2), 2u);
      note("turn");
    });
    fake_fn(gt::actor_turn_delta_to_target_player::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      psp_store_u16(ACTOR + GAME_ACTOR_TURN_TARGET, relative);
      // The action judges its facing by this half-word, so setting relative steers the outcome of
      // a turn without any geometry.
      note("delta");
    });
    // The empty list keeps arguments out of the log, which is why it reads "still @2" but "table 1
    // @1".
    actor_fake(eb::actor_clear_velocity_acceleration::address, "still", {});
    actor_fake(em::em01_table_step::address, "table");
    actor_fake(em::em01_enter_action_2_14_or_15::address, "enter");
    fake_fn(gt::actor_angle_to_target_player::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + EM01_MONSTER_MOVE_ANGLES);
      EXPECT_EQ(guest_regs.f[12], -200.0f);
      EXPECT_EQ(guest_regs.f[13], -300.0f);
      // A marker: the clamp test reads 0xFF00 back, so the charge must leave this word alone after
      // aiming.
      psp_store_u32(reg(R_A1), 0xFF00);
      note("aim");
    });
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + EM01_MONSTER_MOVE_ANGLES);
      note("accelerate");
    });
    fake_fn(gt::target_slot_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A3), 0u);
      note("scan " + std::to_string(reg(R_A1)));
      // Without a player the output stays unwritten, so the action has to go by the returned 0 and
      // not use the height.
      if (player_found) {
        psp_store_float(reg(R_A2), 1.0f);
        psp_store_float(reg(R_A2) + 4, player_y);
        psp_store_float(reg(R_A2) + 8, 3.0f);
      }
      reg(R_V0) = player_found;
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), ACTOR + EM01_MONSTER_START_POINT);
      note("yaw");
      reg(R_V0) = 0x18000;  // the low 16 bits, sign-extended
    });
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + EM01_MONSTER_MOVE_ANGLES);
      note("move");
    });
    // Must agree with the 0x200 the turn fake expects in A1.
    psp_store_u32(ACTOR + EM01_MONSTER_YAW_STEP, 0x200);
    all_running();
  }
  static u32 timer() { return psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER); }
  static void timer(u32 t) { psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, t); }
  static void at(f32 x, f32 y, f32 z) {
    psp_store_float(ACTOR + GAME_ACTOR_POSITION, x);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION + 4, y);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION + 8, z);
  }
  static void target(f32 x, f32 z) {
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, x);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, z);
  }
  static f32 speed() { return psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED); }
  static f32 height() { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  Log hold_log(u32 s) const {
    return {"motion 53 @" + std::to_string(s), "still @2"};
  }
  // 0x4000 lies outside the facing window, so a test that leaves it alone starts out turning.
  u32 relative = 0x4000, player_found = 1;
  f32 player_y = 0.0f;
};

// As a signed half-word 0xFF00 is -256, the edge of the window, so a single call goes from step 0
// to step 2 and the turning step is skipped.
TEST_F(Em01ChargeReturnTest, StartFacingHoldsAtOnceAndSavesTheStartPoint) {
  const u32 f = em::em01_act_charge_and_return::address;
  at(10.0f, 20.0f, 30.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 2.0f);
  relative = 0xFF00;
  EXPECT_EQ(run(f), (Log{"turn @0", "delta @0", "motion 53 @2", "still @2"}));
  EXPECT_EQ(timer(), 45u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  // 3 becomes 1: bit 1 is cleared and bit 0 must survive.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 1u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
  // The saved point is four floats, the position followed by 1.0; the flight home later steers by
  // it.
  const f32 saved[4] = {10.0f, 20.0f, 30.0f, 1.0f};
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_float(ACTOR + EM01_MONSTER_START_POINT + 4 * k), saved[k]) << k;
}

// The angle wraps as a signed 16-bit value: 0xFF00 is -256 and still faces, 0xFEFF is -257 and
// does not. Both edges are inclusive.
TEST_F(Em01ChargeReturnTest, FacingWindowIs256EitherSide) {
  const struct {
    u32 relative;
    bool facing;
  } CASES[] = {{0, true}, {256, true}, {257, false}, {0xFEFF, false}, {0xFF00, true}, {0xFFFF, true}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.relative);
    set_step(0);
    relative = c.relative;
    run(em::em01_act_charge_and_return::address);
    EXPECT_EQ(step(), c.facing ? 2u : 1u);
  }
}

TEST_F(Em01ChargeReturnTest, TurningStartsMotion15UnlessItPlaysAndTimesOut) {
  const u32 f = em::em01_act_charge_and_return::address;
  EXPECT_EQ(run(f), (Log{"turn @0", "delta @0", "motion 15 @1"}));
  EXPECT_EQ(timer(), 120u);
  set_step(0);
  // Layer 0 now reports motion 15 as playing, so the second start must not restart it.
  layer_code(0, 1015);
  EXPECT_EQ(run(f), (Log{"turn @0", "delta @0"}));
  timer(2);
  EXPECT_EQ(run(f), (Log{"table 1 @1", "turn @1", "delta @1"}));
  EXPECT_EQ(timer(), 1u);
  // The count goes from 1 to 0 here, and the time-out is taken before the turn: neither "turn" nor
  // "delta" is logged. The action asks for its next one from step 98 with 300 frames on the timer.
  EXPECT_EQ(run(f), (Log{"table 1 @1", "next 2,1,1 @98"}));
  EXPECT_EQ(timer(), 300u);
  set_step(1);
  timer(5);
  // Facing within the time limit leads to the same hold as facing at once, with the timer reloaded
  // from 4 to 45.
  relative = 3;
  EXPECT_EQ(run(f), (Log{"table 1 @1", "turn @1", "delta @1", "motion 53 @2", "still @2"}));
  EXPECT_EQ(timer(), 45u);
  // The call after the hold begins has already moved to step 3 by the time it turns.
  EXPECT_EQ(run(f), Log{"turn @3"});
}

// The distance left is the distance to the target less 300, and not below 0. The frames needed are
// n = (sqrt(v * v + 2 * a * left) - v) / a with v = 100 and a = 10. The charge starts once n + 1
// reaches the timer as it stands after this call's decrement.
TEST_F(Em01ChargeReturnTest, WindUpLastsTheFramesTheChargeNeeds) {
  const u32 f = em::em01_act_charge_and_return::address;
  const struct {
    f32 target_x;
    u32 timer;
    u32 step;
    f32 left;
  } CASES[] = {
      {1800.0f, 12, 4, 1500.0f},  // sqrt(100^2 + 2 * 10 * 1500) = 200: n = 10, 11 >= 11
      {1800.0f, 13, 3, 1500.0f},  // 11 < 12
      {200.0f, 2, 4, 0.0f},       // within 300: n = 0, 1 >= 1
      {200.0f, 3, 3, 0.0f},
      {200.0f, 0x80000000u, 3, 0.0f},  // read signed, 0x7FFFFFFF holds the wind-up
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.timer);
    set_step(3);
    at(0.0f, 0.0f, 0.0f);
    target(c.target_x, 0.0f);
    timer(c.timer);
    // The turn is logged at step 3 even in the cases that end at step 4, so it comes before the
    // decision to charge.
    EXPECT_EQ(run(f), Log{"turn @3"});
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(timer(), c.timer - 1);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_DISTANCE), c.left);
    EXPECT_EQ(speed(), 100.0f);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 8), 10.0f);
  }
}

TEST_F(Em01ChargeReturnTest, ChargeHoldsOnTheGateAndStopsAtFrame90) {
  const u32 f = em::em01_act_charge_and_return::address;
  set_step(4);
  // With the gate set, both frames count as reached and still nothing ends: the gate is tested
  // ahead of them.
  psp_store_u8(ACTOR + GAME_ACTOR_ANIMATION_GATE, 1);
  reached = {90.0f, 120.0f};
  EXPECT_EQ(run(f), Log{"turn @4"});
  psp_store_u8(ACTOR + GAME_ACTOR_ANIMATION_GATE, 0);
  // From frame 90 the charge still turns, but the aim, acceleration and player scan seen in the
  // clamp test are gone. It stays in step 4 until frame 120.
  reached = {90.0f};
  EXPECT_EQ(run(f), Log{"turn @4"});
  reached = {90.0f, 120.0f};
  // A leftover count that must be replaced by 55, the frames given to the flight home.
  timer(7);
  EXPECT_EQ(run(f), (Log{"turn @4", "still @5"}));
  EXPECT_EQ(timer(), 55u);
}

// With t the timer before the call, g = (distance - 300) / t is the speed that covers the rest in
// time. Control applies when t is below 5 as a signed number and not 0; it zeroes the acceleration
// and counts t down. Outside that range the speed, timer and acceleration stay as they were.
TEST_F(Em01ChargeReturnTest, ChargeControlsItsSpeedInItsLastFourFrames) {
  const u32 f = em::em01_act_charge_and_return::address;
  const struct {
    u32 timer;
    f32 target_x, speed_before, speed_after;
    u32 timer_after;
    f32 acceleration;
  } CASES[] = {
      {3, 450.0f, 100.0f, 50.0f, 2, 0.0f},    // g = 150 / 3 = 50 <= 80: the speed is g
      {3, 540.0f, 100.0f, 80.0f, 2, 0.0f},    // g = 80 <= 80
      {3, 900.0f, 100.0f, 100.0f * 1.2f, 2, 0.0f},  // g = 200 > 80 and above v: * 1.2
      {4, 700.0f, 100.0f, 80.0f, 3, 0.0f},    // g = 100: v >= g, * 0.8
      {5, 900.0f, 100.0f, 100.0f, 5, 10.0f},  // 5: no control
      {0, 900.0f, 100.0f, 100.0f, 0, 10.0f},  // 0: none
      {0xFFFFFFFF, 900.0f, 100.0f, -600.0f, 0xFFFFFFFE, 0.0f},  // -1 is below 5: g = 600 / -1
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.target_x);
    set_step(4);
    at(0.0f, 0.0f, 0.0f);
    target(c.target_x, 0.0f);
    timer(c.timer);
    psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, c.speed_before);
    psp_store_float(ACTOR + GAME_ACTOR_ACCELERATION + 8, 10.0f);
    // A stale value: a speed taken from it would be -1 / 3 in the first case instead of 50, so the
    // distance has to be measured anew.
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_DISTANCE, -1.0f);
    run(f);
    // The comparison is exact, which is why the table writes 100.0f * 1.2f and not a rounded
    // literal.
    EXPECT_EQ(speed(), c.speed_after);
    EXPECT_EQ(timer(), c.timer_after);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 8), c.acceleration);
  }
}

TEST_F(Em01ChargeReturnTest, ChargeMovesAimedAndClampsToThePlayerAndTheFloor) {
  const u32 f = em::em01_act_charge_and_return::address;
  set_step(4);
  // 30 is outside the range of the speed control, so these calls show the plain movement.
  timer(30);
  psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x1234);
  psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8, 7);
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 40.0f);
  // The height ends as the largest of the actor's own, the floor's 40 and, if a player is found,
  // the player's. In the third case that is the largest of 10, 40 and 20, so 40.
  const struct {
    f32 y;
    u32 found;
    f32 player_y, after;
  } CASES[] = {{10.0f, 1, 500.0f, 500.0f}, {600.0f, 1, 500.0f, 600.0f}, {10.0f, 1, 20.0f, 40.0f},
               {10.0f, 0, 500.0f, 40.0f}, {100.0f, 0, 500.0f, 100.0f}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.after);
    at(0.0f, c.y, 0.0f);
    player_found = c.found;
    player_y = c.player_y;
    EXPECT_EQ(run(f), (Log{"turn @4", "aim @4", "accelerate @4", "scan 2 @4"}));
    EXPECT_EQ(height(), c.after);
  }
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES), 0xFF00u);
  // The second angle comes from the actor's yaw, and the third is reset from the 7 stored above.
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 4), 0x1234u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8), 0u);
}

// Speeds are divided by the timer before it is decremented, so 4 and not 3 is the divisor below.
TEST_F(Em01ChargeReturnTest, ReturnFliesHomeInTheTimersFrames) {
  const u32 f = em::em01_act_charge_and_return::address;
  set_step(5);
  timer(4);
  at(30.0f, 140.0f, 40.0f);  // home (0, 20, 0): d = sqrt(900 + 14400 + 1600) = 130
  psp_store_float(ACTOR + EM01_MONSTER_START_POINT + 4, 20.0f);
  psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES, 5);
  psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8, 6);
  EXPECT_EQ(run(f), (Log{"yaw @5", "move @5"}));
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8), 0u);
  EXPECT_EQ(speed(), 32.5f);  // 130 / 4
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_VELOCITY + 4), -30.0f);  // (20 - 140) / 4
  EXPECT_EQ(timer(), 3u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES), 0u);
  // The fake returned 0x18000; its low half 0x8000 has the sign bit set and widens to 0xFFFF8000.
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 4), 0xFFFF8000u);
  // At 0 there is no division and no move, and the forward speed keeps its value while the action
  // waits for the motion on layer 0 to end.
  timer(0);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 9.0f);
  EXPECT_EQ(run(f), Log{"yaw @5"});
  EXPECT_EQ(speed(), 9.0f);
  layer_flags(0, 0);
  EXPECT_EQ(run(f), (Log{"yaw @5", "still @6", "enter 0 @6"}));
  // Step 6 does nothing more, so the hand-over is made once.
  EXPECT_EQ(run(f), Log{});
}

// Both steps count down and reload 300 at 0 whether or not the actor is controlled. The flag
// decides just whether the next action is requested at that moment, and the step number does not
// change.
TEST_F(Em01ChargeReturnTest, WaitingStepsRetryEvery300FramesWhenControlled) {
  const u32 f = em::em01_act_charge_and_return::address;
  for (u32 s : {98u, 99u}) {
    SCOPED_TRACE(s);
    set_step(s);
    timer(2);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
    EXPECT_EQ(run(f), Log{});
    EXPECT_EQ(timer(), 1u);
    EXPECT_EQ(run(f), Log{});
    EXPECT_EQ(timer(), 300u);
    timer(1);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
    EXPECT_EQ(run(f), Log{"next 2,1,1 @" + std::to_string(s)});
    EXPECT_EQ(timer(), 300u);
  }
}

}  // namespace
