// The air actions: the hold, the turning holds with their timers, the three travels and their
// arrival tests, the take-off from frame 96 and the descent with its touch-down and landing; the
// floor tail after every update but the take-off's.
#include "game/em17/monster/em17_handler_test_fixture.h"

#include <limits>

#include "game_records/em17/em17_monster.h"

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
namespace gt = game::game_task;
using namespace em17_test;
using Strings = std::vector<std::string>;

// Stored in CAMERA_PTR during set-up; the faked camera shake expects to get it in a0.
constexpr u32 CAMERA = 0x08C70000;

// Replaces the functions that the air actions call with fakes that log a short name and an
// argument, so a test can compare the calls and their order. A few fakes also return a chosen
// value or change the monster, just enough to drive the next step.
class AirActionTest : public Em17Test {
 protected:
  void SetUp() override {
    Em17Test::SetUp();
    psp_store_u32(CAMERA_PTR, CAMERA);
    logged(gt::actor_set_motion::address, "motion");
    logged(em::em17_end_action_to_2_14::address, "hold");
    logged(em::em17_end_action::address, "ground");
    logged(em::em17_frame_curve_move::address, "curve");
    // The logged argument is the turn step from a1; a2 is checked here because the log has no room
    // for it.
    logged(gt::actor_turn_toward_target::address, "turn", [] { EXPECT_EQ(guest_regs.r[R_A2], 1u); });
    logged(gt::yaw_between_points::address, "yaw", [this] {
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(guest_regs.r[R_A2], MONSTER + GAME_ACTOR_TARGET_POINT);
      // The full 32 bits are returned, so a test can put junk in the high half and see that the
      // action keeps the low half only.
      guest_regs.r[R_V0] = bearing;
    });
    logged(gt::actor_angle_to_point::address, "pitch", [] {
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER + EM17_MONSTER_MOVE_ANGLES);
      EXPECT_EQ(guest_regs.f[12], 0.0f);
      EXPECT_EQ(guest_regs.f[13], 0.0f);
      // Leaves a mark in the first angle. The move's snapshot must contain it, which proves that
      // the pitch is worked out before the move.
      psp_store_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES, 0x0F00);
    });
    // Takes the angles as they are at the moment of the call, then applies the vertical speed
    // alone. Position x and z stay put, so the distances set by a test still hold when the arrival
    // is tested.
    logged(gt::actor_move_by_velocity::address, "move", [this] {
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER + EM17_MONSTER_MOVE_ANGLES);
      angles = {psp_load_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES), psp_load_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES + 4),
                psp_load_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES + 8)};
      psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y,
                      psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y) + psp_load_float(MONSTER + GAME_ACTOR_LIFT_A));
    });
    logged(eb::actor_clear_velocity_acceleration::address, "clear");
    logged(em::em17_move_curves_start::address, "curves");
    // A nonzero result tells the take-off that a curve has ended.
    logged(em::em17_move_curves_step::address, "curvestep", [this] { guest_regs.r[R_V0] = curve_end; });
    // Passes for one chosen frame and logs each frame asked for, which shows both the order of the
    // tests and where they stop. The frames are whole numbers, so comparing the floats exactly is
    // sound.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      log.push_back({"window", static_cast<u32>(guest_regs.f[12])});
      guest_regs.r[R_V0] = guest_regs.f[12] == passing ? 1 : 0;
    });
    fake_fn(eb::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CAMERA);
      EXPECT_EQ(guest_regs.r[R_A2], MONSTER);
      log.push_back({"camera", guest_regs.r[R_A1]});
    });
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x2345);
    // With the bits set beforehand, clearing the motion-starting bit shows as 0xFD; the survival
    // hold starts at 1 for the same reason.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    psp_store_u8(MONSTER + EM17_MONSTER_SURVIVAL_HOLD, 1);
  }
  void height(f32 y, f32 floor) {
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, y);
    psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, floor);
  }
  f32 y() { return psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y); }
  void timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  // Checks what the airborne starts share. Needs the log of the start update, with the motion call
  // as its first entry.
  void expect_air_start(u32 motion) {
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
    EXPECT_EQ(psp_load_u8(MONSTER + EM17_MONSTER_SURVIVAL_HOLD), 0u);
    EXPECT_EQ(log[0], (Call{"motion", motion}));
  }
  // Places the monster at 5 on each axis instead of at the origin, so a distance that left out the
  // monster's position would come out wrong.
  void target(f32 dx, f32 dy, f32 dz) {
    for (u32 c = 0; c < 3; ++c) psp_store_float(MONSTER + GAME_ACTOR_POSITION + 4 * c, 5.0f);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT, 5.0f + dx);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 4, 5.0f + dy);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8, 5.0f + dz);
  }
  u32 bearing = 0, curve_end = 0;
  // The default of -1 matches none of the frames the actions ask for, so no window passes until a
  // test sets this.
  f32 passing = -1.0f;
  std::vector<u32> angles;
};

TEST_F(AirActionTest, FloorTailRaisesOnlyAHeightBelowTheFloor) {
  // The tail raises 3 to a floor of 10, and leaves 10 and 12.5 as they are. The negative floor
  // shows that the comparison is with the floor and not with zero.
  const struct { u32 fn; f32 y, floor, after; } cases[] = {
      {em::em17_action_air_hold::address, 3.0f, 10.0f, 10.0f},
      {em::em17_action_air_hold::address, 10.0f, 10.0f, 10.0f},
      {em::em17_action_air_hold::address, 12.5f, 10.0f, 12.5f},
      {em::em17_action_fly_to_target::address, -1.0f, 0.0f, 0.0f},
      {em::em17_action_climb_above_target::address, -5.0f, -2.0f, -2.0f},
      {em::em17_action_descend_and_land::address, 1.0f, 2.0f, 2.0f},
      {em::em17_action_air_turn_timed::address, 1.0f, 2.0f, 2.0f},
      {em::em17_action_take_off::address, 1.0f, 2.0f, 1.0f},  // no floor tail
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.fn << std::dec << " " << c.y);
    set_step(9);  // no work: only the tail
    height(c.y, c.floor);
    run(c.fn);
    EXPECT_EQ(y(), c.after);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(AirActionTest, AirHoldPlaysMotion15ThenRestarts) {
  const u32 F = em::em17_action_air_hold::address;
  // The layer already counts as ended on the start update, yet the action must not finish before
  // the next one.
  running(false);
  run(F);
  expect_air_start(15);
  EXPECT_EQ(log.size(), 1u);  // the motion's end is tested on the next update only
  log.clear();
  running(true);
  run(F);
  EXPECT_TRUE(log.empty());
  running(false);
  run(F);
  EXPECT_EQ(whats(), (Strings{"hold"}));
  EXPECT_EQ(step(), 2u);
}

TEST_F(AirActionTest, AirTurnToTargetKeepsTheBearingAndRuns150Updates) {
  const u32 F = em::em17_action_air_turn_to_target::address;
  // The high half is dropped and the yaw taken off: 0x6345 - 0x2345 = 0x4000.
  bearing = 0xFFFF6345;  // yaw 0x2345 + a quarter turn
  run(F);
  expect_air_start(15);
  EXPECT_EQ(whats(), (Strings{"motion", "yaw"}));
  EXPECT_EQ(psp_load_u16(MONSTER + EM17_MONSTER_STORED_YAW), 0x4000u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM17_MONSTER_TURN_STEP), 256u);
  EXPECT_EQ(timer(), 150u);
  // These 149 updates bring the timer from 150 down to 1. The one after them reaches 0 and ends
  // the action, still moving and turning first.
  for (u32 i = 1; i < 150; ++i) {
    log.clear();
    run(F);
    EXPECT_EQ(log, (std::vector<Call>{{"curve", 1}, {"turn", 256}}));
  }
  log.clear();
  psp_store_u32(MONSTER + EM17_MONSTER_TURN_STEP, 0x10080);  // the low halfword is the step
  run(F);
  EXPECT_EQ(whats(), (Strings{"curve", "turn", "hold"}));
  EXPECT_EQ(log[1].arg, 0x80u);
  EXPECT_EQ(step(), 2u);
  bearing = 0x2345;
  set_step(0);
  run(F);
  EXPECT_EQ(psp_load_u16(MONSTER + EM17_MONSTER_STORED_YAW), 0u);  // straight ahead
}

TEST_F(AirActionTest, AirTurnTimedEndsByTheTimer) {
  const u32 F = em::em17_action_air_turn_timed::address;
  // The start must leave the timer alone, because its length is chosen before the action begins.
  timer(77);
  run(F);
  expect_air_start(15);
  EXPECT_EQ(timer(), 77u);  // the chooser set it
  EXPECT_EQ(psp_load_u32(MONSTER + EM17_MONSTER_TURN_STEP), 256u);
  struct Case { u32 timer; Strings calls; u8 step; };
  // The timer is counted down before it is tested. So 301 becomes 300 and hands over to the hold
  // with the step still 1, while 300 becomes 299 and passes the mark. Both 1 and 0 end at zero or
  // below, and the change is then requested before that update's turn.
  const Case cases[] = {
      {301, {"curve", "turn", "hold"}, 1},
      {300, {"curve", "turn"}, 1},
      {2, {"curve", "turn"}, 1},
      {1, {"curve", "change 2,1/1", "turn"}, 2},
      {0, {"curve", "change 2,1/1", "turn"}, 2},
      {0x80000000, {"curve", "turn"}, 1},  // the decrement wraps to a large positive value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    log.clear();
    set_step(1);
    timer(c.timer);
    run(F);
    Strings got;
    // Adds the mode to the change entries and drops the argument of the others. The search from
    // position 0 is a test for the prefix.
    for (const Call& k : log) got.push_back(k.what.rfind("change", 0) == 0 ? k.what + "/" + std::to_string(k.arg) : k.what);
    EXPECT_EQ(got, c.calls);
    EXPECT_EQ(step(), c.step);
  }
  log.clear();
  // After the change is requested, the monster keeps moving and turning, and no second change is
  // made.
  set_step(2);
  run(F);
  EXPECT_EQ(whats(), (Strings{"curve", "turn"}));
}

TEST_F(AirActionTest, FlyToTargetArrivesByLevelDistance) {
  const u32 F = em::em17_action_fly_to_target::address;
  run(F);
  expect_air_start(15);
  struct Case { f32 dx, dy, dz, speed; u32 timer; bool ends; };
  // The limit is ten times the forward speed, equality included: 10 x 4.9 = 49 falls short of the
  // distance 50. At speed -1 the limit is -10, which no distance can meet, so only the timer could
  // end that travel.
  const Case cases[] = {
      {30.0f, 0.0f, 40.0f, 5.0f, 9, true},         // 50 = 10 x 5: arrived
      {30.0f, 0.0f, 40.0f, 4.9f, 9, false},
      {0.0f, 9000.0f, 10.0f, 1.0f, 9, true},       // the height plays no part
      {300.0f, 0.0f, 0.0f, 1.0f, 1, true},         // the timer
      {0.0f, 0.0f, 0.0f, 0.0f, 9, true},           // on the point at speed 0
      {0.0f, 0.0f, 1.0f, -1.0f, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dz << " speed " << c.speed << " timer " << c.timer);
    log.clear();
    set_step(1);
    target(c.dx, c.dy, c.dz);
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 0.0f);
    psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, c.speed);
    // Junk in the third angle, which the update has to clear before the move.
    psp_store_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES + 8, 0x77);
    timer(c.timer);
    run(F);
    Strings expect{"turn", "pitch", "move", "curve"};
    if (c.ends) expect.insert(expect.end(), {"clear", "hold"});
    EXPECT_EQ(whats(), expect);
    EXPECT_EQ(angles, (std::vector<u32>{0x0F00, 0x2345, 0}));
    EXPECT_EQ(step(), c.ends ? 2u : 1u);
    // The timer goes down on arrival too, as the countdown is evaluated before the distance test.
    EXPECT_EQ(timer(), c.timer - 1);
  }
}

TEST_F(AirActionTest, FlyAtTargetPointCountsTheHeight) {
  const u32 F = em::em17_action_fly_at_target_point::address;
  run(F);
  expect_air_start(15);
  EXPECT_EQ(psp_load_u32(MONSTER + EM17_MONSTER_TURN_STEP), 256u);
  struct Case { f32 dy, speed; u32 timer; bool ends; };
  // The target is straight above, so the level distance is 0 and would end the first case at once.
  // In space 250 is beyond 10 x 20 = 200, and exactly 200 counts as arrived.
  const Case cases[] = {{250.0f, 20.0f, 9, false}, {200.0f, 20.0f, 9, true}, {250.0f, 20.0f, 1, true}};
  bearing = 0xABCD1234;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dy << " timer " << c.timer);
    log.clear();
    set_step(1);
    target(0.0f, c.dy, 0.0f);
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 0.0f);
    psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, c.speed);
    psp_store_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES + 8, 0x77);
    timer(c.timer);
    run(F);
    Strings expect{"yaw", "pitch", "move"};
    if (c.ends) expect.insert(expect.end(), {"clear", "hold"});
    EXPECT_EQ(whats(), expect);
    EXPECT_EQ(angles, (std::vector<u32>{0x0F00, 0x1234, 0}));
    // The flight direction follows the bearing, but the body keeps its own yaw.
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x2345u);
  }
}

TEST_F(AirActionTest, ClimbRisesUntilMoreThan1000AboveTheTarget) {
  const u32 F = em::em17_action_climb_above_target::address;
  // Nonzero values that the start must clear: the later updates write the yaw alone, so leftovers
  // here would still show in the move's angles.
  psp_store_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES, 9);
  psp_store_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES + 8, 9);
  run(F);
  expect_air_start(15);
  EXPECT_EQ(whats(), (Strings{"motion", "clear"}));
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), 20.0f);
  psp_store_float(MONSTER + GAME_ACTOR_TARGET_Y, 100.0f);
  // A floor far below keeps the floor tail from lifting the monster in the cases that follow.
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, -9999.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x12345678);
  struct Case { f32 y; u32 timer; bool ends; };
  // The move adds 20 before the test, so 1080 becomes 1100, which is not more than 100 + 1000,
  // while 1081 becomes 1101 and ends the climb. A NaN height compares false and keeps climbing
  // until the timer runs out.
  const Case cases[] = {{1080.0f, 9, false} /* 1100 after the move: exactly 1000 above */, {1081.0f, 9, true},
                        {0.0f, 1, true}, {std::numeric_limits<f32>::quiet_NaN(), 9, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    log.clear();
    set_step(1);
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 20.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, c.y);
    timer(c.timer);
    run(F);
    EXPECT_EQ(angles, (std::vector<u32>{0, 0x5678, 0}));
    EXPECT_EQ(whats(), (c.ends ? Strings{"move", "clear", "hold"} : Strings{"move"}));
  }
}

TEST_F(AirActionTest, TakeOffLiftsFromFrame96) {
  const u32 F = em::em17_action_take_off::address;
  // Starts from the air stance, so that the change to the ground stance can be seen.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  run(F);
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 18}, {"curves", 2}}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM17_MONSTER_SURVIVAL_HOLD), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
  log.clear();
  run(F);
  EXPECT_EQ(log, (std::vector<Call>{{"window", 96}}));
  EXPECT_EQ(step(), 1u);
  passing = 96.0f;
  curve_end = 2;  // ignored on the update that passes frame 96
  log.clear();
  run(F);
  // The first curve step belongs to the same update that passes the frame, not to the next one.
  EXPECT_EQ(whats(), (Strings{"window", "curvestep"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  curve_end = 0;
  log.clear();
  run(F);
  EXPECT_EQ(whats(), (Strings{"curvestep"}));
  // Another nonzero value than before: the action tests for nonzero and not for a particular
  // curve.
  curve_end = 4;
  log.clear();
  run(F);
  EXPECT_EQ(whats(), (Strings{"curvestep", "hold"}));
  EXPECT_EQ(step(), 3u);
}

TEST_F(AirActionTest, DescentDropsThenTestsItsFrames) {
  const u32 F = em::em17_action_descend_and_land::address;
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 5);
  psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 6);
  height(1000.0f, 0.0f);
  run(F);
  expect_air_start(15);
  EXPECT_EQ(whats(), (Strings{"motion", "clear"}));
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), -10.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), 0u);
  // 37 drops of 10 bring the height from 1000 to exactly 630. The limit is strict, so no frame is
  // tested yet.
  for (u32 i = 0; i < 37; ++i) {
    log.clear();
    run(F);
    EXPECT_EQ(whats(), (Strings{"move"}));
  }
  EXPECT_EQ(y(), 630.0f);
  EXPECT_EQ(angles, (std::vector<u32>{0, 0x2345, 0}));
  log.clear();
  run(F);  // 620 above: the frames are tested
  // The move's argument is compared with itself, which leaves it out of the check.
  EXPECT_EQ(log, (std::vector<Call>{{"move", log[0].arg}, {"window", 10}, {"window", 86}, {"window", 160}}));
  // Frame 10 fails and 86 passes, so 160 is not asked for any more.
  passing = 86.0f;
  log.clear();
  run(F);
  EXPECT_EQ(log, (std::vector<Call>{{"move", log[0].arg}, {"window", 10}, {"window", 86}, {"motion", 11}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 30u);
  // The move comes before the speed is set: the height is 620 - 10 = 610, to be covered in 30
  // updates.
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), -610.0f / 30.0f);
}

TEST_F(AirActionTest, TouchDownSpeedAndLanding) {
  const u32 F = em::em17_action_descend_and_land::address;
  // The height above the floor is spread over 30 updates: 300 gives -10 and 150 gives -5. At or
  // below the floor the speed is -10 instead.
  const struct { f32 above, speed; } cases[] = {{300.0f, -10.0f}, {150.0f, -5.0f}, {0.0f, -10.0f}, {-5.0f, -10.0f}};
  passing = 10.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.above);
    set_step(1);
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 0.0f);
    height(50.0f + c.above, 50.0f);
    run(F);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), c.speed);
  }
  height(350.0f, 50.0f);
  set_step(1);
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 0.0f);
  run(F);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 5);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  // 30 updates at -10 cover the 300 exactly. The timer is then 0, and landing waits until it is
  // negative, so the step is still 2.
  for (u32 i = 0; i < 30; ++i) {
    log.clear();
    run(F);
    EXPECT_EQ(whats(), (Strings{"move"}));
  }
  EXPECT_EQ(y(), 50.0f);
  EXPECT_EQ(step(), 2u);
  log.clear();
  // This move lifts the monster to 53. The floor tail only raises, so ending at 50 proves that the
  // landing itself sets the height to the floor.
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 3.0f);
  run(F);  // the 31st update of the pause lands
  EXPECT_EQ(log, (std::vector<Call>{{"move", log[0].arg}, {"motion", 19}, {"camera", 1}}));
  EXPECT_EQ(y(), 50.0f);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  log.clear();
  // While motion 19 still plays, the landed monster just waits; the ground action follows once the
  // layer has ended.
  running(true);
  run(F);
  EXPECT_TRUE(log.empty());
  running(false);
  run(F);
  EXPECT_EQ(whats(), (Strings{"ground"}));
  EXPECT_EQ(step(), 4u);
}

}  // namespace
