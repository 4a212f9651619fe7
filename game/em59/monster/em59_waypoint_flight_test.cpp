// The em59 waypoint flight and flight to a point: the starts, the waypoint legs (the 3000-unit
// reach, the timer, the pass count, the next selector and its step timer, the restart), the
// flight to a point's reach, timer and landing request repeated under local control, the
// steering step's arguments and the ground clamp.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/em59/monster/em59_handler_test_fixture.h"
#include "game_records/em59/globals.h"

namespace {

using namespace em59_test;
namespace em = game::em59;
namespace gt = game::game_task;
namespace eb = game::eboot;

using Log = std::vector<Call>;
constexpr u32 WAYPOINT = em::em59_action_waypoint_flight::address, POINT = em::em59_action_fly_to_point::address;

// Drives both handlers with their neighbours replaced by logging fakes, so a test checks the calls
// and their order as well as the fields left in the monster. Arguments are checked inside the
// fakes, at the moment of the call.
class Em59WaypointFlightTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    logged(gt::yaw_between_points::address, "yaw", [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
      // The handler gets whatever heading the test chose, so no expectation depends on real angle
      // arithmetic.
      reg(R_V0) = toward;
    });
    logged(gt::actor_flight_steer::address, "steer", [this] {
      EXPECT_EQ(reg(R_A2), EM59_STEERING_RECORD);
      // 96 bytes for the waypoint flight, 64 for the flight to a point: ra +12, s1 +8, s0 +4.
      expect_frame(reg(R_A1) == 0xE1 ? 96 : 64, 12);
      expect_saved(8, R_S1);
      expect_saved(4, R_S0);
      // Read at the call, so the turn target must already hold the difference when steering
      // starts; a store after the call would leave an old value here.
      steered_difference = psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET);
    });
    logged(gt::actor_move_by_velocity::address, "move", [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + EM59_MONSTER_MOVE_ANGLES);
      // The angle record is copied at the time of the move, which shows that it was filled before
      // the call.
      for (u32 i = 0; i < 3; ++i) angles[i] = psp_load_u32(reg(R_A1) + 4 * i);
      // Stands in for a move that changes the height. The default of 300 equals the starting
      // height, while a value under the ground height of 20 makes the clamp after the move
      // visible.
      set_fl(GAME_ACTOR_POSITION_Y, sink_to);
    });
    logged(eb::actor_clear_acceleration::address, "clearacc");
    logged(eb::actor_clear_velocity_acceleration::address, "clearvel");
    logged(gt::actor_copy_slots_1290_to_1284::address, "copy", [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_TARGET_POINT);
      // Plays the selector's part: the new target lies at offset `next` from the monster, so the
      // next leg's length is known in advance.
      place(next[0], next[1], next[2]);
    });
    logged(em::em59_enter_group2_action::address, "enter2");
    set_fl(GAME_ACTOR_POSITION, 100.0f);
    set_fl(GAME_ACTOR_POSITION_Y, 300.0f);
    set_fl(GAME_ACTOR_POSITION_Z, -50.0f);
    // Well under the starting height of 300, so the clamp changes nothing until a test lowers the
    // monster.
    set_fl(GAME_ACTOR_GROUND_HEIGHT, 20.0f);
    psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 0x1234);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x20100);
  }
  // The target point (dx, dy, dz) from the monster.
  void place(f32 dx, f32 dy, f32 dz) {
    // Offsets are taken from the position at the time of the call, so set the position first if a
    // test changes it.
    set_fl(GAME_ACTOR_TARGET_POINT, fl(GAME_ACTOR_POSITION) + dx);
    set_fl(GAME_ACTOR_TARGET_POINT + 4, fl(GAME_ACTOR_POSITION_Y) + dy);
    set_fl(GAME_ACTOR_TARGET_POINT + 8, fl(GAME_ACTOR_POSITION_Z) + dz);
  }
  u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  void set_timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  u32 toward = 0x300;
  u32 steered_difference = 0;
  u32 angles[3] = {};
  f32 sink_to = 300.0f;
  f32 next[3] = {0.0f, 0.0f, 0.0f};
};

// The steering step's calls with option bits o.
Log steering(u32 o) {
  return {{"yaw", MONSTER + GAME_ACTOR_POSITION}, {"steer", o}, {"move", MONSTER + EM59_MONSTER_MOVE_ANGLES}};
}

// Joins expected logs, so that a test can put the calls of one case before or after the common
// steering calls. The left log is taken by value and neither operand changes.
Log operator+(Log a, const Log& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(Em59WaypointFlightTest, WaypointStartKeepsAtLeast50) {
  const f32 NaN = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 speed, after;
  };
  const Case CASES[] = {{40.0f, 50.0f}, {70.0f, 70.0f}, {50.0f, 50.0f}, {-3.0f, 50.0f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.speed);
    set_step(0);
    // Starts nonzero so that the expected 0 proves a write.
    psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 7);
    // Bits 0 and 1 set: the start must clear bit 1 and keep bit 0, leaving 0x1.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x3);
    set_fl(GAME_ACTOR_VELOCITY, 5.0f);
    set_fl(GAME_ACTOR_LIFT_A, 6.0f);
    set_fl(GAME_ACTOR_FORWARD_SPEED, c.speed);
    set_fl(GAME_ACTOR_POSITION_Y, 10.0f);  // below the ground: clamped even in the first update
    run(WAYPOINT);
    EXPECT_EQ(log, (Log{{"motion", 13}, {"clearacc", 0xDEAD0005}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER), 0u);
    EXPECT_EQ(ground(), 2u);
    EXPECT_EQ(collision(), 0x1u);
    EXPECT_EQ(fl(GAME_ACTOR_VELOCITY), 0.0f);
    EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), 0.0f);
    EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), c.after);
    EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG), 1u);
    EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 20.0f);
  }
  set_step(0);
  set_fl(GAME_ACTOR_FORWARD_SPEED, NaN);  // not "50.0 or less"
  run(WAYPOINT);
  EXPECT_TRUE(std::isnan(fl(GAME_ACTOR_FORWARD_SPEED)));
}

TEST_F(Em59WaypointFlightTest, WaypointLegsEndAtTheReachOrTheTimer) {
  struct Case {
    f32 distance;
    u32 timer, passes;
    bool leg_over;
    u32 timer_after;
  };
  // The reach is inclusive: 3000 ends the leg and 3000.5 does not. The timer ends it on falling to
  // 0 (1 to 0), and it is compared as signed, so 0xFFFFFFFF counts as already run out. A finished
  // leg shows the next leg's timer, 60.
  const Case CASES[] = {
      {3000.5f, 5, 3, false, 4},  {3000.0f, 5, 3, true, 60}, {100.0f, 5, 3, true, 60},
      {5000.0f, 2, 3, false, 1},  {5000.0f, 1, 3, true, 60}, {5000.0f, 0xFFFFFFFF, 3, true, 60},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(1);
    psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 1);
    // The factors 0.6 and 0.8 make the level distance equal c.distance. With the height counted,
    // the 3000 case would measure about 3132 and wrongly miss the reach.
    place(c.distance * 0.6f, 900.0f, c.distance * 0.8f);  // the height does not count
    set_timer(c.timer);
    psp_store_u8(MONSTER + EM59_MONSTER_PASS_COUNT, c.passes);
    psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_INDEX, 3);
    next[0] = 1200.0f;  // the next leg: 2000 away
    next[1] = 5.0f;
    next[2] = -1600.0f;
    run(WAYPOINT);
    EXPECT_EQ(timer(), c.timer_after);
    if (c.leg_over) {
      // The new target and the action change come before the steering, so the update that ends a
      // leg already steers toward the next point.
      EXPECT_EQ(log, (Log{{"copy", MONSTER + GAME_ACTOR_TARGET_POINT}, {"change2,6", 0}} + steering(0xE1)));
      EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_PASS_COUNT), c.passes - 1);
      EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_CURRENT_INDEX), 0u);  // (3 + 1) AND 3
    } else {
      EXPECT_EQ(log, steering(0xE1));
      EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_PASS_COUNT), c.passes);
    }
  }
}

TEST_F(Em59WaypointFlightTest, WaypointNextLegTimerAndTheCircuitsEnd) {
  struct Case {
    f32 next_distance;
    u32 timer;
  };
  // The expected timers fit the distance times 0.03 with the fraction dropped: 2020 gives 60.6 and
  // so 60, 2034 gives 61.02 and so 61.
  const Case CASES[] = {{2000.0f, 60}, {2010.0f, 60}, {2020.0f, 60}, {2034.0f, 61}, {0.0f, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.next_distance);
    set_step(1);
    // Inside the reach, so the leg ends whatever timer the previous case left behind.
    place(10.0f, 0.0f, 0.0f);
    psp_store_u8(MONSTER + EM59_MONSTER_PASS_COUNT, 0);  // 0 - 1 = 255 legs more
    next[0] = 0.0f;
    next[1] = 0.0f;
    next[2] = c.next_distance;
    run(WAYPOINT);
    EXPECT_EQ(timer(), c.timer);
    EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_PASS_COUNT), 255u);
  }
  // The last pass in the update the cruising motion starts: on to (2, 15) all the same.
  set_step(1);
  place(10.0f, 0.0f, 0.0f);
  psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 0);
  running(false, 0);
  psp_store_u8(MONSTER + EM59_MONSTER_PASS_COUNT, 1);
  run(WAYPOINT);
  // Neither a new target nor a (2, 6) change is expected here: the last pass replaces them with
  // the group-2 action.
  EXPECT_EQ(log, (Log{{"motion", 12}, {"enter2", 1}} + steering(0xE1)));
  // Back to the cruising stage; otherwise the next run would start motion 12 again.
  psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 1);
  // The last pass: on to (2, 15), and the steering still runs.
  set_step(1);
  place(10.0f, 0.0f, 0.0f);
  set_timer(9);
  psp_store_u8(MONSTER + EM59_MONSTER_PASS_COUNT, 1);
  run(WAYPOINT);
  EXPECT_EQ(log, (Log{{"enter2", 1}} + steering(0xE1)));
  EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_PASS_COUNT), 0u);
  // Still 9: a leg ended by the reach does not count the timer down, and the last pass sets no new
  // one.
  EXPECT_EQ(timer(), 9u);
}

TEST_F(Em59WaypointFlightTest, CruisingMotionAfterTheStartMotionAndTheSteeringStep) {
  set_step(1);
  place(5000.0f, 0.0f, 0.0f);
  // Large enough to outlast the updates below, so no leg ends and the logs hold only motion and
  // steering calls.
  set_timer(50);
  psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 0);
  // While the start motion still plays, the monster steers but motion 12 has to wait.
  running(true, 0);
  run(WAYPOINT);
  EXPECT_EQ(log, steering(0xE1));
  running(false, 0);
  toward = 0x10050;  // the difference from the yaw's 0x20100, kept to 16 bits
  sink_to = 5.0f;
  run(WAYPOINT);
  EXPECT_EQ(log, (Log{{"motion", 12}} + steering(0xE1)));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER), 1u);
  // 0x10050 - 0x20100 is 0xFFFEFF50 in 32 bits, stored as 0xFF50.
  EXPECT_EQ(steered_difference, (0x10050u - 0x20100u) & 0xFFFF);
  EXPECT_EQ(angles[0], 0x1234u);
  EXPECT_EQ(angles[1], 0x20100u);
  EXPECT_EQ(angles[2], 0u);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 20.0f);  // clamped after the move
  // Layer 0 still reads as ended, yet motion 12 is not started again, because the layer number is
  // now 1.
  run(WAYPOINT);
  EXPECT_EQ(log, steering(0xE1));
  // Other steps: the ground clamp only.
  set_step(2);
  set_fl(GAME_ACTOR_POSITION_Y, -7.0f);
  run(WAYPOINT);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 20.0f);
}

TEST_F(Em59WaypointFlightTest, FlyToPointFacesTheTargetAtOnce) {
  set_step(0);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x6);
  psp_store_u16(MONSTER + GAME_ACTOR_ROUTE_TARGET_AREA, 3);
  // Wider than 16 bits on purpose: the turn target keeps 0xABCD, and the yaw is replaced as a
  // whole word by that cut value, which also drops the high bits of the old 0x20100.
  toward = 0x1ABCD;
  run(POINT);
  // No steer or move call: the start update only turns the monster and sets its speed.
  EXPECT_EQ(log, (Log{{"motion", 18}, {"clearvel", 0xDEAD0005}, {"yaw", MONSTER + GAME_ACTOR_POSITION}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(ground(), 2u);
  EXPECT_EQ(collision(), 0x4u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM59_MONSTER_TURN_RATE), 256u);
  EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), 80.0f);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), 0xABCDu);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0xABCDu);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_ROUTE_TARGET_AREA), 0xFFFFu);
  EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG), 1u);
}

TEST_F(Em59WaypointFlightTest, FlyToPointLandsWithinReachOrWhenTheTimerRunsOut) {
  const f32 NaN = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 distance;
    u32 timer;
    bool lands;
    u32 timer_after;
  };
  // This timer must pass below 0, unlike a waypoint leg's: 1 falls to 0 and the flight goes on, 0
  // falls to -1 and it lands. A NaN distance is never within reach, so only the timer can end that
  // flight.
  const Case CASES[] = {
      {1000.0f, 50, true, 600}, {1000.5f, 50, false, 49}, {1000.5f, 1, false, 0}, {1000.5f, 0, true, 600},
      {NaN, 50, false, 49},     {NaN, 0, true, 600},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(1);
    // The 90 units of height must not count, or the 1000 case would measure about 1004 and miss
    // the reach.
    place(0.0f, -90.0f, c.distance);
    set_timer(c.timer);
    run(POINT);
    // Here the request follows the steering, the reverse of the waypoint flight's order.
    EXPECT_EQ(log, (c.lands ? steering(0xE5) + Log{{"change2,1", 1}} : steering(0xE5)));
    EXPECT_EQ(step(), c.lands ? 2u : 1u);
    EXPECT_EQ(timer(), c.timer_after);
  }
  // Step 2 repeats the landing every 600 updates while this machine controls the monster.
  struct Wait {
    bool controlled;
    u32 timer, timer_after;
    bool asks;
  };
  // In this step the timer asks on reaching 0 or less as signed, so 1 and 0xFFFFFFF0 both ask and
  // refill to 600. Without local control it is not even counted down, and 1 stays 1.
  const Wait WAITS[] = {{true, 600, 599, false}, {true, 2, 1, false}, {true, 1, 600, true},
                        {true, 0xFFFFFFF0, 600, true}, {false, 1, 1, false}};
  for (const Wait& w : WAITS) {
    SCOPED_TRACE(w.timer);
    set_step(2);
    controlled(w.controlled);
    set_timer(w.timer);
    run(POINT);
    EXPECT_EQ(log, (w.asks ? Log{{"change2,1", 1}} : Log{}));
    EXPECT_EQ(timer(), w.timer_after);
    EXPECT_EQ(step(), 2u);
  }
  set_step(3);
  set_fl(GAME_ACTOR_POSITION_Y, 0.0f);
  run(POINT);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 20.0f);
}

}  // namespace
