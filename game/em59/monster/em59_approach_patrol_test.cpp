// The em59 approach to the target and patrol: the approach's start with its speed cap, its arrival
// within 1000 (no steering, 50 at most) or at the timer with the landing request, and its repeat
// every 300 updates under local control; the patrol's start by speed and motion, its legs to the
// next selector with the timer + 150 and the request of itself, on its own steering record.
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
// Both are guest addresses that the tests pass to run; the step in the actor's memory, set by
// set_step, decides which part of the action executes.
constexpr u32 APPROACH = em::em59_action_approach_target::address, PATROL = em::em59_action_patrol_points::address;

// The left log is taken by value, so joining onto the shared STEERING constant leaves it unchanged
// for the next case.
Log operator+(Log a, const Log& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// One steering update as the log must show it. The tests compare whole vectors, so the order of
// the three calls counts as much as their arguments.
const Log STEERING = {{"yaw", MONSTER + GAME_ACTOR_POSITION}, {"steer", 0xE1}, {"move", MONSTER + EM59_MONSTER_MOVE_ANGLES}};

class Em59ApproachPatrolTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    logged(gt::yaw_between_points::address, "yaw", [] { guest_regs.r[R_V0] = 0; });
    // The a2 argument is kept in record because the log holds just one argument per call. The
    // stack frame and its saved registers are checked here because they exist only while the
    // action is still running.
    logged(gt::actor_flight_steer::address, "steer", [this] {
      record = reg(R_A2);
      expect_frame(16, 12);
      expect_saved(8, R_S1);
      expect_saved(4, R_S0);
    });
    logged(gt::actor_move_by_velocity::address, "move");
    logged(eb::actor_clear_acceleration::address, "clearacc");
    // The logged argument is replaced by the index in actor memory at the time of the call, which
    // proves that the patrol stores the next selector before it copies that selector's point. The
    // stub then moves the target, as the new leg's timer depends on the new distance: with
    // next_distance 2000 the offsets are 1200 and 1600, again 2000 apart.
    logged(gt::actor_copy_slots_1290_to_1284::address, "copy", [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_TARGET_POINT);
      log.back().arg = psp_load_u16(MONSTER + GAME_ACTOR_CURRENT_INDEX);
      target_at(next_distance * 0.6f, next_distance * 0.8f);
    });
    // A ground far below, which matters in the closing checks: an actor put at -2000 must be
    // lifted to exactly this height.
    set_fl(GAME_ACTOR_GROUND_HEIGHT, -1000.0f);
  }
  // Places the target by horizontal offsets from the actor. The height of 9999 is deliberately far
  // off: if it entered the distance, the cases meant to arrive at 1000 or 10 would not.
  void target_at(f32 dx, f32 dz) {
    set_fl(GAME_ACTOR_TARGET_POINT, fl(GAME_ACTOR_POSITION) + dx);
    set_fl(GAME_ACTOR_TARGET_POINT + 4, 9999.0f);
    set_fl(GAME_ACTOR_TARGET_POINT + 8, fl(GAME_ACTOR_POSITION_Z) + dz);
  }
  u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  void set_timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  f32 speed() { return fl(GAME_ACTOR_FORWARD_SPEED); }
  // No code here clears this between runs, so it proves a steering call only together with the log
  // check beside it.
  u32 record = 0;
  // Must be set before a leg ends; left at 0, the copy stub would put the new target on the actor
  // itself.
  f32 next_distance = 0.0f;
};

TEST_F(Em59ApproachPatrolTest, ApproachStartCapsItsSpeed) {
  const f32 NaN = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 speed, after;
  };
  // Above, at and below the cap of 100: only 120 is cut, and a slower actor is not sped up to it.
  const Case CASES[] = {{120.0f, 100.0f}, {100.0f, 100.0f}, {30.0f, 30.0f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.speed);
    set_step(0);
    set_timer(77);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x2);
    set_fl(GAME_ACTOR_FORWARD_SPEED, c.speed);
    run(APPROACH);
    EXPECT_EQ(log, (Log{{"motion", 12}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(ground(), 2u);
    EXPECT_EQ(collision(), 0u);
    EXPECT_EQ(speed(), c.after);
    EXPECT_EQ(timer(), 77u);  // the start's timer stands
    EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG), 1u);
  }
  set_step(0);
  // NaN fails every ordered comparison, so a cap that acts only when the speed is greater than 100
  // leaves it alone. A minimum written the other way round could turn it into 100.
  set_fl(GAME_ACTOR_FORWARD_SPEED, NaN);
  run(APPROACH);
  EXPECT_TRUE(std::isnan(speed()));
}

TEST_F(Em59ApproachPatrolTest, ApproachArrivesWithin1000OrAtTheTimer) {
  const f32 NaN = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 distance, speed;
    u32 timer;
    bool steers, arrives;
    f32 speed_after;
    u32 timer_after;
  };
  // The limit is inclusive: 1000 arrives, 1000.5 does not. Arrival by distance skips steering and
  // cuts 120 to 50 but leaves 30. Arrival by timer (1 counts down to 0) happens after steering and
  // keeps the speed of 70. A NaN distance counts as not arrived, so only the timer can end that
  // approach.
  const Case CASES[] = {
      {1000.0f, 120.0f, 50, false, true, 50.0f, 300}, {10.0f, 30.0f, 50, false, true, 30.0f, 300},
      {1000.5f, 120.0f, 50, true, false, 120.0f, 49}, {1000.5f, 70.0f, 1, true, true, 70.0f, 300},
      {NaN, 70.0f, 2, true, false, 70.0f, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(1);
    // The factors 0.8 and 0.6 make the horizontal distance equal c.distance: 1000 gives offsets of
    // 800 and 600.
    target_at(c.distance * 0.8f, c.distance * 0.6f);
    set_fl(GAME_ACTOR_FORWARD_SPEED, c.speed);
    set_timer(c.timer);
    run(APPROACH);
    Log want = c.steers ? STEERING : Log{};
    // The request is expected last, after any steering of the same update.
    if (c.arrives) want.push_back({"change2,1", 1});
    EXPECT_EQ(log, want);
    EXPECT_EQ(step(), c.arrives ? 2u : 1u);
    EXPECT_EQ(speed(), c.speed_after);
    EXPECT_EQ(timer(), c.timer_after);
  }
}

TEST_F(Em59ApproachPatrolTest, ApproachRepeatsTheLandingEvery300Updates) {
  struct Case {
    bool controlled;
    u32 timer, timer_after;
    bool asks;
  };
  // The timer is lowered first and reloaded with 300 once it is no longer positive, so a timer of
  // 0 reloads too instead of wrapping. Without local control the reload still happens and only the
  // request is left out.
  const Case CASES[] = {{true, 300, 299, false}, {true, 1, 300, true}, {false, 1, 300, false}, {true, 0, 300, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(2);
    controlled(c.controlled);
    set_timer(c.timer);
    run(APPROACH);
    EXPECT_EQ(log, (c.asks ? STEERING + Log{{"change2,1", 1}} : STEERING));
    EXPECT_EQ(timer(), c.timer_after);
    EXPECT_EQ(record, EM59_STEERING_RECORD);
    EXPECT_EQ(step(), 2u);
  }
  // Past its last step the action makes no calls, yet the ground limit still applies.
  set_step(3);
  set_fl(GAME_ACTOR_POSITION_Y, -2000.0f);
  run(APPROACH);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), -1000.0f);
}

TEST_F(Em59ApproachPatrolTest, PatrolStartBySpeedAndMotion) {
  struct Case {
    f32 speed, after;
    u32 motion, phase;
    bool starts;
  };
  // Below 50 the speed is raised to 50, motion 13 starts whatever the current motion, and the
  // layer number becomes 0. At 50 or more the layer number is 1, and motion 13 starts only if the
  // current motion is neither 1012 nor 1013.
  const Case CASES[] = {
      {40.0f, 50.0f, 1012, 0, true}, {50.0f, 50.0f, 1000, 1, true}, {50.0f, 50.0f, 1012, 1, false},
      {70.0f, 70.0f, 1013, 1, false}, {70.0f, 70.0f, 1014, 1, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(0);
    // A value the action does not write itself, so both results, 0 and 1, must come from a real
    // store.
    psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 9);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, c.motion);
    set_fl(GAME_ACTOR_FORWARD_SPEED, c.speed);
    set_fl(GAME_ACTOR_VELOCITY, 3.0f);
    set_fl(GAME_ACTOR_LIFT_A, 4.0f);
    run(PATROL);
    EXPECT_EQ(log, (c.starts ? Log{{"clearacc", 0xA1A1A1A1}, {"motion", 13}} : Log{{"clearacc", 0xA1A1A1A1}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(ground(), 2u);
    EXPECT_EQ(speed(), c.after);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER), c.phase);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_VELOCITY), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_LIFT_A), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG), 1u);
  }
}

TEST_F(Em59ApproachPatrolTest, PatrolLegsGoToTheNextSelector) {
  struct Case {
    f32 distance;
    u32 timer, selector;
    bool leg_over;
    u32 selector_after, timer_after;
  };
  // The selector runs through 0 to 3 and wraps, so 3 is followed by 0. A leg ends at a distance of
  // 1000 or less, or when the lowered timer is no longer positive, as with 1 and 0.
  const Case CASES[] = {
      {1000.0f, 50, 3, true, 0, 210},     // 2000 away: 60 + 150
      {1000.5f, 50, 1, false, 1, 49},
      {1000.5f, 1, 1, true, 2, 210},
      {5000.0f, 0, 2, true, 3, 210},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(1);
    psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 1);
    target_at(c.distance, 0.0f);
    set_timer(c.timer);
    psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_INDEX, c.selector);
    next_distance = 2000.0f;
    run(PATROL);
    // Unlike the approach, the patrol steers in the update that ends a leg too, after the copy,
    // and so already towards the new point.
    EXPECT_EQ(log, (c.leg_over ? Log{{"copy", c.selector_after}, {"change2,17", 0}} + STEERING : STEERING));
    EXPECT_EQ(record, EM59_STEERING_RECORD_B);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_CURRENT_INDEX), c.selector_after);
    EXPECT_EQ(timer(), c.timer_after);
    EXPECT_EQ(step(), c.leg_over ? 2u : 1u);
  }
  // The start motion running out on layer 0 (not layer 1) switches to the cruise motion once, in
  // the update of a leg's end as well.
  set_step(1);
  psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 0);
  running(true, 0);
  running(false, 1);
  target_at(5000.0f, 0.0f);
  set_timer(50);
  run(PATROL);
  EXPECT_EQ(log, STEERING);
  psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_INDEX, 0);
  running(false, 0);
  // The timer still has 49 left from the run before, so this leg ends by distance alone.
  target_at(10.0f, 0.0f);
  run(PATROL);
  EXPECT_EQ(log, (Log{{"motion", 12}, {"copy", 1}, {"change2,17", 0}} + STEERING));
  set_step(1);
  psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 0);
  running(false, 0);
  target_at(5000.0f, 0.0f);
  set_timer(50);
  run(PATROL);
  EXPECT_EQ(log, (Log{{"motion", 12}} + STEERING));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER), 1u);
  // Layer 0 is still stopped, but the layer number is now 1, which keeps motion 12 from being
  // started again.
  run(PATROL);
  EXPECT_EQ(log, STEERING);
  set_step(2);
  set_fl(GAME_ACTOR_POSITION_Y, -2000.0f);
  run(PATROL);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), -1000.0f);
}

}  // namespace
