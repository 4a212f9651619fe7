// The em75 recovery (its steps, the hit-point share and the rows), the timed repeat (its span and
// the +1755 gate), the side leap (take-off by side and mode, the turning frames, the landing, the
// hand-over by mode) and the root-motion charge (its objects, motion switch, sound byte, end and
// footstep cue).
#include <cmath>

#include "game/em75/actions/action_test_fixture.h"

#include "game_records/eboot/game_state.h"
#include "game_records/em75/em75_monster.h"

namespace {

using namespace em75_action_test;

// The neighbours are faked to add a name and one number to the log, mostly their a1, so one
// comparison checks which calls were made, their order and an argument. Each expected log holds
// the calls of the latest run alone.
class Em75RecoveryLeapChargeTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    motions();
    finishes();
    frame_tests();
    logged(gt::actor_set_byte_975::address, "975");
    logged(gt::actor_set_1604_from_kind::address, "1604");
    logged(gt::actor_load_kind_params::address, "rows");
    logged(gt::actor_add_hp_clamped::address, "hp");
    logged(gt::actor_add_clamped_1172::address, "1172");
    marked(gt::actor_clear_bytes_1324_1352::address, "clear");
    marked(em::em75_action_finish_0_25::address, "again");
    finishes_a2();
  }
  void finishes_a2() {
    // The log has room for one argument, so a2 is checked inside the fake.
    logged(em::em75_action_finish::address, "finish", [this] { EXPECT_EQ(reg(R_A2), 0u); });
  }
  // A neighbour whose a1 means nothing: logged with 0.
  void marked(u32 address, const char* what, std::function<void()> extra = {}) {
    // The name and the extra step are captured by value because the fake runs long after this
    // function has returned. The extra step comes after the log entry, so anything it logs follows
    // its own call.
    fake_fn(address, [this, what, extra] {
      EXPECT_EQ(reg(R_A0), MONSTER) << what;
      log.push_back({what, 0});
      if (extra) extra();
    });
  }
  void flt(u32 at, f32 v) { psp_store_float(MONSTER + at, v); }
  f32 flt(u32 at) { return psp_load_float(MONSTER + at); }
  u32 word(u32 at) { return psp_load_u32(MONSTER + at); }
};

TEST_F(Em75RecoveryLeapChargeTest, TheRecoveryGivesBackAShareOfTheMaximum) {
  // All low bits are set so that the expected 0xFD shows bit 1 cleared and the others kept.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  run(em::em75_recover::address);
  EXPECT_EQ(log, (Log{{"975", 3}, {"motion", 58}, {"1604", 1}, {"rows", 1}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(word(GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
  // While the motion still plays, step 1 does nothing beyond the call made on every frame.
  running(true);
  run(em::em75_recover::address);
  EXPECT_EQ(log, (Log{{"975", 3}}));
  struct Case {
    u32 max, gain;
  };
  // The gains are the signed twentieth cut toward zero: 19 gives 0.95 and so 0, and 20 is the
  // first maximum to give a point. The last gain is -5 written as an unsigned word.
  const Case CASES[] = {{1000, 50}, {19, 0}, {20, 1}, {0xFF9C, 0xFFFFFFFBu}};  // -100: -5
  running(false);
  psp_store_u32(MONSTER + GAME_ACTOR_COUNTER_A_LIMIT, 100);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.max);
    // Each case moves the step on to 2, so it is put back before the next maximum is tried.
    set_step(1);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, c.max);
    run(em::em75_recover::address);
    EXPECT_EQ(log, (Log{{"975", 3}, {"motion", 59}, {"hp", c.gain}, {"1172", 100}, {"clear", 0}}));
    EXPECT_EQ(step(), 2u);
  }
  running(true);
  run(em::em75_recover::address);
  EXPECT_EQ(log, (Log{{"975", 3}}));
  running(false);
  run(em::em75_recover::address);
  EXPECT_EQ(log, (Log{{"975", 3}, {"1604", 0}, {"rows", 0}, {"finish", 0}}));
  EXPECT_EQ(step(), 3u);
  // Step 3 has no work left: a further call must not finish the action a second time.
  run(em::em75_recover::address);
  EXPECT_EQ(log, (Log{{"975", 3}}));
}

TEST_F(Em75RecoveryLeapChargeTest, TheTimedRepeatCountsCallsThenWaitsForTheGate) {
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 2);
  run(em::em75_timed_repeat::address);
  EXPECT_EQ(log, (Log{{"motion", 92}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 1u);
  EXPECT_EQ(word(GAME_ACTOR_COLLISION_FLAGS), 0u);
  EXPECT_EQ(timer(), 60);
  // The gate is open during the whole count, which shows that it cannot cut the 60 calls short.
  controlled(1);
  // Runs 59 calls, the timer going from 59 to 1 with no call logged; the run after the loop is the
  // 60th.
  for (int k = 59; k > 0; --k) {
    run(em::em75_timed_repeat::address);
    ASSERT_EQ(timer(), k);
    ASSERT_TRUE(log.empty());
  }
  run(em::em75_timed_repeat::address);  // 1 -> 0 restarts in the same call
  EXPECT_EQ(log, (Log{{"again", 0}}));
  EXPECT_EQ(step(), 3u);
  set_step(1);
  // One call is left on the timer and the gate is shut, so the count ends without a restart and
  // the step must hold at 2.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  controlled(0);
  run(em::em75_timed_repeat::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(), 2u);
  run(em::em75_timed_repeat::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(timer(), 0);  // step 2 counts no more
  controlled(1);
  run(em::em75_timed_repeat::address);
  EXPECT_EQ(log, (Log{{"again", 0}}));
  // A step with no branch must leave the monster alone.
  set_step(7);
  run(em::em75_timed_repeat::address);
  EXPECT_TRUE(log.empty());
}

// Adds the leap's own neighbours. Two of the fakes change the monster's speeds, so the order of
// the handler's stores and calls shows in the results.
class Em75SideLeapTest : public Em75RecoveryLeapChargeTest {
 protected:
  void SetUp() override {
    Em75RecoveryLeapChargeTest::SetUp();
    marked(eb::actor_clear_velocity_acceleration::address, "clear", [this] {
      // Leaves 99 behind on purpose: the expected 150 appears only if the take-off speed is stored
      // after this call.
      flt(GAME_ACTOR_FORWARD_SPEED, 99.0f);  // cleared before the take-off speeds
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
      log.push_back({"yaw", 0});
      reg(R_V0) = target_yaw;
    });
    logged(gt::actor_move_and_accelerate::address, "move", [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + EM75_MONSTER_MOVE_ANGLES);
      // Adds the vertical acceleration to the lift once per move, which the landing cases need in
      // order to see it taken back.
      flt(GAME_ACTOR_LIFT_A, flt(GAME_ACTOR_LIFT_A) + flt(GAME_ACTOR_ACCELERATION + 4));
    });
    logged(gt::actor_turn_toward_target::address, "turn", [this] { EXPECT_EQ(reg(R_A2), 1u); });
  }
  u32 target_yaw = 0;
};

TEST_F(Em75SideLeapTest, TheTakeOffBySideAndMode) {
  struct Case {
    u32 side, mode, yaw, target;
    u32 motion, heading, turn, side_byte;
    bool asks;
  };
  // The heading is yaw plus or minus 0x2000 and the turn is 1638 or 65536 - 1638 = 63898. The mode
  // 3 rows pass the side opposite to the one expected, so a handler that kept a1 would fail. With
  // yaw 0 the heading wraps to 0xFFFFE000.
  const Case CASES[] = {
      {0, 0, 0x10000, 0, 100, 0x12000, 63898, 0, false},
      {1, 1, 0x4000, 0, 117, 0x2000, 1638, 1, false},
      {0x101, 2, 0, 0, 117, 0xFFFFE000u, 1638, 1, false},  // the low byte counts
      {0, 3, 0x4000, 0xC000, 117, 0x2000, 1638, 1, true},  // exactly behind: d = 0x8000
      {1, 3, 0x4000, 0x4000, 100, 0x6000, 63898, 0, true},  // straight ahead: d = 0
      {1, 3, 0x14000, 0xBFFF, 100, 0x16000, 63898, 0, true},  // d = 0x7FFF
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.side << " " << c.mode << " " << c.target);
    set_step(0);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 6);
    // The outer angle words start at 5 so that the expected zeros prove they were written.
    psp_store_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES, 5);
    psp_store_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES + 8, 5);
    target_yaw = c.target;
    run(em::em75_side_leap_action::address, c.side, c.mode);
    Log want{{"clear", 0}};
    // The yaw is asked for in mode 3 alone, after the clear and before the motion is chosen by
    // side.
    if (c.asks) want.push_back({"yaw", 0});
    want.push_back({"motion", c.motion});
    EXPECT_EQ(log, want);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(word(GAME_ACTOR_COLLISION_FLAGS), 4u);
    EXPECT_EQ(word(EM75_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(word(EM75_MONSTER_MOVE_ANGLES + 4), c.heading);
    EXPECT_EQ(word(EM75_MONSTER_MOVE_ANGLES + 8), 0u);
    EXPECT_EQ(word(EM75_MONSTER_SCENE_TURN), c.turn);
    EXPECT_EQ(psp_load_u8(MONSTER + EM75_MONSTER_TURN_SIDE), c.side_byte);
    EXPECT_EQ(flt(GAME_ACTOR_FORWARD_SPEED), 150.0f);
    EXPECT_EQ(flt(GAME_ACTOR_LIFT_A), 20.0f);
    EXPECT_EQ(flt(GAME_ACTOR_ACCELERATION + 4), -5.0f);
    if (c.asks) { EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), c.target); }
  }
}

TEST_F(Em75SideLeapTest, TheAirStepsTurnBetweenFramesFortyAndSixty) {
  psp_store_u32(MONSTER + EM75_MONSTER_SCENE_TURN, 63898);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x10000);
  // Far above the floor, so the landing branch cannot run and the step stays in the air.
  flt(GAME_ACTOR_POSITION_Y, 500.0f);
  flt(GAME_ACTOR_GROUND_HEIGHT, 0.0f);
  set_step(1);
  run(em::em75_side_leap_action::address);
  EXPECT_EQ(log, (Log{{"window", 40}}));
  EXPECT_EQ(step(), 1u);
  window = [](f32 f) { return f == 40.0f ? 1u : 0u; };
  run(em::em75_side_leap_action::address);  // the wind-up runs on into the air step
  // With neither frame reached, the two outer tests fail and their inner tests are skipped, which
  // leaves one entry for 40 and one for 50.
  EXPECT_EQ(log, (Log{{"window", 40}, {"move", MONSTER + EM75_MONSTER_MOVE_ANGLES}, {"reached", 40}, {"reached", 50}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  struct Case {
    f32 frame;
    Log log;
    u32 yaw;
  };
  // The second test of 50 in a row is the start of the next span. At 45 the inner 50 fails and the
  // turn is added; at 55 the inner 50 passes, 60 fails, and the turn comes with the call toward
  // the target; at 65 both spans are over.
  const Case CASES[] = {
      {39.0f, {{"reached", 40}, {"reached", 50}}, 0x10000},
      {45.0f, {{"reached", 40}, {"reached", 50}, {"reached", 50}}, 0x10000 + 63898},
      {55.0f, {{"reached", 40}, {"reached", 50}, {"reached", 50}, {"reached", 60}, {"turn", 3276}}, 0x10000 + 63898},
      {65.0f, {{"reached", 40}, {"reached", 50}, {"reached", 50}, {"reached", 60}}, 0x10000},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.frame);
    const f32 f = c.frame;
    reached = [f](f32 x) { return f >= x ? 1u : 0u; };
    // Put back for each case, since a turning case changes it and the expected yaw counts a single
    // step.
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x10000);
    run(em::em75_side_leap_action::address);
    Log want{{"move", MONSTER + EM75_MONSTER_MOVE_ANGLES}};
    want.insert(want.end(), c.log.begin(), c.log.end());
    EXPECT_EQ(log, want);
    EXPECT_EQ(word(GAME_ACTOR_YAW), c.yaw);  // a plain 32-bit sum
    EXPECT_EQ(step(), 2u);                   // still in the air
  }
}

TEST_F(Em75SideLeapTest, OnTheGroundTheLandingComesAtFrameSixty) {
  set_step(2);
  flt(GAME_ACTOR_ACCELERATION + 4, -5.0f);
  flt(GAME_ACTOR_ACCELERATION + 8, 1.0f);
  struct Case {
    f32 y, floor, frame;
    u32 side, step;
    f32 lift;
  };
  // Each move takes the lift from 20 to 15. In the air, or with a NaN height, it stays 15; on the
  // floor at frame 59 the 5 is given back; at frame 60 the landing sets it to 0. Height equal to
  // the floor already counts as ground.
  const Case CASES[] = {
      {0.5f, 0.0f, 70.0f, 0, 2, 15.0f},  // above the floor: the move only
      {NAN, 0.0f, 70.0f, 0, 2, 15.0f},
      {0.0f, 0.0f, 59.0f, 0, 2, 20.0f},  // on the floor before frame 60: the acceleration taken back
      {-1.0f, 0.0f, 60.0f, 0, 3, 0.0f},
      {-1.0f, 0.0f, 60.0f, 1, 3, 0.0f},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.y << " " << c.frame << " " << c.side);
    set_step(2);
    flt(GAME_ACTOR_LIFT_A, 20.0f);
    flt(GAME_ACTOR_ACCELERATION + 4, -5.0f);
    flt(GAME_ACTOR_POSITION_Y, c.y);
    flt(GAME_ACTOR_GROUND_HEIGHT, c.floor);
    psp_store_u8(MONSTER + EM75_MONSTER_TURN_SIDE, c.side);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    const f32 f = c.frame;
    reached = [f](f32 x) { return f >= x ? 1u : 0u; };
    run(em::em75_side_leap_action::address);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(flt(GAME_ACTOR_LIFT_A), c.lift);
    if (c.step == 3) {
      // The landing motion must be the last call of the run, after the move and the frame tests.
      EXPECT_EQ(log.back(), (Call{"motion", c.side == 0 ? 101u : 118u}));
      EXPECT_EQ(flt(GAME_ACTOR_ACCELERATION + 4), 0.0f);
      EXPECT_EQ(flt(GAME_ACTOR_ACCELERATION + 8), -10.0f);
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    } else {
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
    }
  }
}

TEST_F(Em75SideLeapTest, TheLandingEndsOrHandsOverByMode) {
  struct Case {
    u32 mode, side;
    Call call;
  };
  // The side matters in mode 1 alone, which chooses between 72 and 102. The runs below pass side 0
  // in a1 throughout, so the 102 row shows that the stored byte decides.
  const Case CASES[] = {
      {1, 0, change(3, 72, 4)}, {1, 1, change(3, 102, 4)}, {2, 1, change(3, 1, 4)}, {3, 0, change(3, 25, 4)},
  };
  window = [](f32 f) { return f == 58.0f ? 1u : 0u; };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.side);
    psp_store_u8(MONSTER + EM75_MONSTER_TURN_SIDE, c.side);
    set_step(3);
    // The window is shut first, to show that step 3 waits and asks for nothing.
    window = [](f32) { return 0u; };
    run(em::em75_side_leap_action::address, 0, c.mode);
    EXPECT_EQ(log, (Log{{"window", 58}}));
    EXPECT_EQ(step(), 3u);
    window = [](f32 f) { return f == 58.0f ? 1u : 0u; };
    run(em::em75_side_leap_action::address, 0, c.mode);
    EXPECT_EQ(log, (Log{{"window", 58}, c.call}));
    EXPECT_EQ(step(), 4u);
    // With the gate shut step 4 is silent; with it open the same request as at frame 58 comes
    // again.
    controlled(0);
    run(em::em75_side_leap_action::address, 0, c.mode);
    EXPECT_TRUE(log.empty());
    controlled(1);
    run(em::em75_side_leap_action::address, 0, c.mode);
    EXPECT_EQ(log, (Log{c.call}));
  }
  // Mode 0 waits for the motion's end, then finishes; other modes do nothing.
  set_step(3);
  running(true);
  run(em::em75_side_leap_action::address, 0, 0);
  EXPECT_TRUE(log.empty());
  running(false);
  run(em::em75_side_leap_action::address, 0, 0);
  EXPECT_EQ(log, (Log{{"finish", 0}}));
  EXPECT_EQ(step(), 4u);
  controlled(1);
  // At step 4 neither mode has an action to hand over to, even with the gate open.
  for (u32 mode : {0u, 4u}) {
    run(em::em75_side_leap_action::address, 0, mode);
    EXPECT_TRUE(log.empty());
  }
  // Mode 4 does not even test the frame at step 3, and the step stays where it is.
  set_step(3);
  run(em::em75_side_leap_action::address, 0, 4);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(), 3u);
  set_step(5);
  run(em::em75_side_leap_action::address, 0, 1);
  EXPECT_TRUE(log.empty());
}

// The managers get three different addresses, so a call handed the wrong one fails. The root fake
// keeps the address it was given, and the cosine fake checks that it receives the same one.
class Em75ChargeTest : public Em75RecoveryLeapChargeTest {
 protected:
  static constexpr u32 SOUNDS = 0x08C60000, CAMERA = 0x08C70000, TASKS = 0x08C80000;
  void SetUp() override {
    Em75RecoveryLeapChargeTest::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASKS);
    marked(eb::actor_clear_acceleration::address, "clear acc");
    fake_fn(gt::spawn_task_object_em75_a::address, [this] {
      EXPECT_EQ(reg(R_A0), TASKS);
      EXPECT_EQ(reg(R_A1), MONSTER);
      log.push_back({"task", reg(R_A2)});
    });
    marked(em::em75_spawn_class3d_on_entity::address, "3d");
    marked(gt::actor_root_motion_get::address, "root", [this] {
      quad = reg(R_A1);
      EXPECT_EQ(quad, reg(R_SP) + 16);
    });
    fake_fn(eb::direction_cosine_to_local_player::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), quad);
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_POSITION);
      guest_regs.f[0] = cosine;
    });
    fake_fn(eb::sound_level_byte_set::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      // The log names the sign of the value passed on, with 0 counted as toward. The check after
      // it makes sure the cosine itself arrives in f12 unchanged.
      log.push_back({guest_regs.f[12] < 0.0f ? "away" : "toward", 0});
      EXPECT_EQ(guest_regs.f[12], cosine);
    });
    logged(gt::actor_turn_and_walk_distance::address, "walk", [this] {
      EXPECT_EQ(reg(R_A2), 0u);
      // The result is a whole word, which lets a case set bits above the low byte.
      reg(R_V0) = covered;
    });
    fake_fn(eb::record_2752_set_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A2), MONSTER);
      log.push_back({"camera", reg(R_A1)});
    });
    logged(em::em75_sound_at_joint::address, "step sound", [this] { EXPECT_EQ(reg(R_A2), 33u); });
  }
  u32 quad = 0, covered = 0;
  f32 cosine = 0.5f;
};

TEST_F(Em75ChargeTest, TheChargeStartsAndMakesItsObjectsOnce) {
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 3);
  // The three speeds start at 9 so that the zeros expected below must come from the handler.
  for (u32 at : {GAME_ACTOR_VELOCITY, GAME_ACTOR_LIFT_A, GAME_ACTOR_FORWARD_SPEED}) flt(at, 9.0f);
  run(em::em75_action_root_motion_charge::address);
  EXPECT_EQ(log, (Log{{"motion", 84}, {"clear acc", 0}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 4u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_TURN_STATE), 10u);
  EXPECT_EQ(word(GAME_ACTOR_COLLISION_FLAGS), 1u);
  for (u32 at : {GAME_ACTOR_VELOCITY, GAME_ACTOR_LIFT_A, GAME_ACTOR_FORWARD_SPEED}) EXPECT_EQ(flt(at), 0.0f);
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1084);
  running(true);
  // Frame 3 is no multiple of 8, so the footstep cue stays out of this log.
  psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, 3);
  run(em::em75_action_root_motion_charge::address);
  // The objects and the first stretch of the charge belong to the same call. The motion still
  // plays, so 84 is not yet replaced.
  EXPECT_EQ(log, (Log{{"task", 29}, {"3d", 0}, {"root", 0}, {"toward", 0}, {"walk", 64}}));
  EXPECT_EQ(step(), 2u);
}

TEST_F(Em75ChargeTest, TheChargeRunsUntilTheDistanceIsCoveredAndTheMotionEnded) {
  struct Case {
    u32 code;
    bool running;
    u32 covered;
    f32 cosine;
    u32 frame;
    Log log;
    u32 step;
  };
  // Code 1084 with the motion over switches to 87, while 1087 does not switch again. The end needs
  // both the motion over and a low byte of 1: 0x101 ends the charge, 2 does not. Frames 8 and 16
  // give the cue, and the last row shows it following the request in the same call.
  const Case CASES[] = {
      {1084, true, 1, 0.5f, 1, {{"toward", 0}, {"walk", 64}}, 2},
      {1084, false, 0, 0.0f, 1, {{"motion", 87}, {"toward", 0}, {"walk", 64}}, 2},
      {1087, false, 0, -0.001f, 1, {{"away", 0}, {"walk", 64}}, 2},
      {1087, false, 0x101, 0.5f, 1, {{"toward", 0}, {"walk", 64}, change(1, 28, 4)}, 3},
      {1087, false, 2, 0.5f, 1, {{"toward", 0}, {"walk", 64}}, 2},
      {1087, true, 1, 0.5f, 8, {{"toward", 0}, {"walk", 64}, {"camera", 5}, {"step sound", 60}}, 2},
      {1087, false, 1, 0.5f, 0x10, {{"toward", 0}, {"walk", 64}, change(1, 28, 4), {"camera", 5}, {"step sound", 60}}, 3},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.running << " " << c.covered << " " << c.frame);
    set_step(2);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, c.code);
    running(c.running);
    covered = c.covered;
    cosine = c.cosine;
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, c.frame);
    run(em::em75_action_root_motion_charge::address);
    Log want = c.log;
    // The root movement is read in every case, so it is left out of the table and put in here:
    // first, or just after the motion switch where there is one.
    want.insert(want.begin() + (want.front().what == "motion" ? 1 : 0), {"root", 0});
    EXPECT_EQ(log, want);
    EXPECT_EQ(step(), c.step);
  }
  // Step 3 makes no move and no sound; it waits for the gate and then repeats the closing request.
  set_step(3);
  controlled(0);
  run(em::em75_action_root_motion_charge::address);
  EXPECT_TRUE(log.empty());
  controlled(1);
  run(em::em75_action_root_motion_charge::address);
  EXPECT_EQ(log, (Log{change(1, 28, 4)}));
}

}  // namespace
