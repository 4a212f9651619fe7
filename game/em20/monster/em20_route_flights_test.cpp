// The em20 waypoint and approach flights (start speed, motions 12 and 14, arrival and its leg)
// and the two levelling pattern flights (the levelling, the pattern's end and the waiting step).
#include "game/em20/monster/em20_handler_test_fixture.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "game_records/em20/em20_monster.h"

namespace {

using namespace em20_test;
namespace em = game::em20;
namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 MOTION = gt::actor_set_motion::address, CLEARA = eb::actor_clear_acceleration::address,
              CLEARV = eb::actor_clear_velocity_acceleration::address, YAW = gt::yaw_between_points::address,
              STEER = gt::actor_flight_update::address, MOVE = gt::actor_move_by_velocity::address,
              RESOLVE = gt::actor_resolve_target_point::address, SEEDED = gt::actor_change_action_seeded::address,
              PSTART = em::em20_pattern_start::address, PSTEP = em::em20_pattern_update::address,
              SELECT = em::em20_enter_action_2_14_or_15::address;

Call motion(u32 m) { return {MOTION, m}; }
// The three steering calls in their required order: the yaw from the position to the target, the
// flight update with the flags and the second steering record, then the move. They are expected on
// step 1, on arrival as well.
std::vector<Call> steering(u32 flags) {
  return {{YAW, MONSTER + GAME_ACTOR_POSITION, MONSTER + GAME_ACTOR_TARGET_POINT},
          {STEER, flags, 0x09D32678},
          {MOVE, MONSTER + EM20_MONSTER_MOVE_ANGLES}};
}
// Takes the first list by value and appends to that copy, so calls made before the steering can be
// put in front of it in one expression.
std::vector<Call> cat(std::vector<Call> a, const std::vector<Call>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Logs the calls of the four flights. The results a test has to steer are members: pattern_done is
// what the pattern update returns, next_x where the next waypoint lies.
class Em20RouteFlightsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    logs(MOTION, 1);
    logs(CLEARA, 0);
    logs(CLEARV, 0);
    logs(YAW, 2);
    logs(STEER, 2);
    logs(MOVE, 1);
    logs(SEEDED, 2);
    logs(PSTART, 1);
    logs(PSTEP, 0, &pattern_done);
    logs(SELECT, 1);
    // Logs the waypoint index as it stands during the call, which proves that the flight advances
    // it first. It then moves the target's x, because the flight measures the new leg from the
    // target point right after this call.
    fake_fn(RESOLVE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_TARGET_POINT);
      EXPECT_EQ(reg(R_S1), MONSTER + 1936) << "the work block in s1";
      log.push_back({RESOLVE, psp_load_u16(MONSTER + GAME_ACTOR_CURRENT_INDEX)});
      set_fl(GAME_ACTOR_TARGET_POINT, next_x);
    });
  }
  u32 pattern_done = 0;
  f32 next_x = 0;
};

// Step 0 of both flights. Below 50 the speed is raised to 50 and motion 12 restarts even if it is
// playing; from 50 up the speed is kept, and motion 12 starts only when neither flight motion is
// playing.
TEST_F(Em20RouteFlightsTest, FlightsStartAtFiftyOrMore) {
  for (u32 h : std::initializer_list<u32>{em::em20_waypoint_flight::address, em::em20_approach_flight::address}) {
    // The code is the motion already playing. The flag is the layer number left behind: 0 lets
    // step 1 go on to motion 14 when layer 0 ends, 1 rules that out.
    struct Case {
      f32 speed, after;
      u32 code, flag;
      bool restart;
    };
    for (const Case& c : {Case{49.0f, 50.0f, 1012, 0, true}, Case{50.0f, 50.0f, 1003, 1, true},
                          Case{60.0f, 60.0f, 1012, 1, false}, Case{60.0f, 60.0f, 1014, 1, false}}) {
      SCOPED_TRACE(testing::Message() << h << " " << c.speed << " " << c.code);
      set_fl(GAME_ACTOR_FORWARD_SPEED, c.speed);
      psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, c.code);
      set_fl(GAME_ACTOR_VELOCITY, 4.0f);
      set_fl(GAME_ACTOR_LIFT_A, 4.0f);
      std::vector<Call> want = {{CLEARA}};
      if (c.restart) want.push_back(motion(12));
      EXPECT_EQ(run_at(h, 0), want);
      EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), c.after);
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER), c.flag);
      EXPECT_EQ(fl(GAME_ACTOR_VELOCITY), 0.0f);
      EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), 0.0f);
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
      EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD), 1u);
    }
  }
}

TEST_F(Em20RouteFlightsTest, WaypointFlightTakesTheNextLegOnArrival) {
  const u32 h = em::em20_waypoint_flight::address;
  psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 0);
  running(false, 0);
  set_fl(GAME_ACTOR_TARGET_POINT, 2000.0f);
  // At distance 2000 only the timer could end the leg. It goes from 2 to 1, which is still above
  // 0, so the flight goes on.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_EQ(run_at(h, 1), cat({motion(14)}, steering(801)));
  EXPECT_EQ(timer(), 1u) << "1 left: still flying";
  // The index wraps within four waypoints: (3 + 1) & 3 is 0, the value the resolve call must see.
  psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_INDEX, 3);
  // Exactly 1000 already counts as arrival, since the flight continues only while the distance is
  // greater.
  set_fl(GAME_ACTOR_TARGET_POINT, 1000.0f);
  set_fl(GAME_ACTOR_TARGET_POINT + 4, 5000.0f);  // heights do not count
  next_x = 500.0f;
  EXPECT_EQ(run_at(h, 1), cat({{RESOLVE, 0}, {SEEDED, 2, 17}}, steering(801)));
  EXPECT_EQ(timer(), 165u);  // 500 x 1.5 / 50 + 150
  // Now the timer ends the leg: the target is 3000 away but 1 counts down to 0. The next waypoint
  // is at distance 0, so the new timer is just the 150 to spare.
  next_x = 0.0f;
  set_fl(GAME_ACTOR_TARGET_POINT, 3000.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run_at(h, 1), cat({{RESOLVE, 1}, {SEEDED, 2, 17}}, steering(801)));
  EXPECT_EQ(timer(), 150u);
  // A step that is neither 0 nor 1 makes no calls, but the floor clamp after the branches still
  // lifts the monster from -3 to 0.
  place(-3.0f, 0.0f);
  EXPECT_TRUE(run_at(h, 2).empty());
  EXPECT_EQ(height(), 0.0f);
}

// At 999 the distance test fails first, so the timer is not touched. No waypoint is resolved
// either; the approach flight only asks for the next action.
TEST_F(Em20RouteFlightsTest, ApproachFlightRequests2_15OnArrival) {
  const u32 h = em::em20_approach_flight::address;
  psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 1);
  set_fl(GAME_ACTOR_TARGET_POINT, 999.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 40);
  EXPECT_EQ(run_at(h, 1), cat({{SEEDED, 2, 15}}, steering(289)));
  EXPECT_EQ(timer(), 40u) << "not counted on arrival";
}

TEST_F(Em20RouteFlightsTest, LevellingBringsPitchAndRollTowardZero) {
  const u32 h = em::em20_level_pattern::address;
  psp_store_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD, 1);
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{motion(90), {PSTART, 9}}));
  EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD), 0u);
  // The amounts taken off or added per call: 256 for the pitch and 100 for the roll.
  psp_store_u32(MONSTER + EM20_MONSTER_WORD_1968, 256);
  psp_store_u32(MONSTER + EM20_MONSTER_WORD_1976, 100);
  struct Case {
    u32 pitch, pitch_after, roll, roll_after;
  };
  // Angles below 0x8000 go down and the others go up, kept to 16 bits. A small angle passes level:
  // 100 - 256 is -156, or 65380, and the next case brings it back to 100. Only an exact 0 is left
  // alone. 0xFFFFFF00 is negative as a signed word, so it goes down to 0xFE00.
  for (const Case& c : {Case{100, 65380, 0, 0}, Case{65380, 100, 0xFFFF, 99}, Case{512, 256, 0x8000, 0x8064},
                        Case{256, 0, 150, 50}, Case{0xFFFFFF00, 0xFE00, 0x7FFF, 0x7F9B}}) {  // a signed test
    SCOPED_TRACE(c.pitch);
    psp_store_u32(MONSTER + GAME_ACTOR_PITCH, c.pitch);
    psp_store_u32(MONSTER + GAME_ACTOR_ROLL, c.roll);
    EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{PSTEP}}));
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), c.pitch_after);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), c.roll_after);
  }
}

// Both levelling flights share step 0. The fields start at values other than the expected ones, so
// each check proves a write.
TEST_F(Em20RouteFlightsTest, LevelFlightsStartAirborneOnPattern9) {
  for (u32 h : {u32{em::em20_level_pattern::address}, u32{em::em20_level_pattern_then_wait::address}}) {
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 3);
    psp_store_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD, 9);
    EXPECT_EQ(run_at(h, 0), (std::vector<Call>{motion(90), {PSTART, 9}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD), 0u);
  }
}

TEST_F(Em20RouteFlightsTest, LevelPatternEndsWithTheHandOverAndNoClamp) {
  const u32 h = em::em20_level_pattern::address;
  // Any nonzero low byte from the pattern update means the end, so 4 serves as well as 1.
  pattern_done = 4;
  place(-5.0f, 0.0f);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{PSTEP}, {CLEARV}, {SELECT, 0}}));
  EXPECT_EQ(step(), 2u);
  // After the hand-over step 2 keeps calling the pattern update and ignores its result. The height
  // stays at -5 because this flight is built without the floor clamp.
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{{PSTEP}}));
  EXPECT_EQ(height(), -5.0f);
}

TEST_F(Em20RouteFlightsTest, LevelPatternThenWaitRepeatsEvery300Frames) {
  const u32 h = em::em20_level_pattern_then_wait::address;
  pattern_done = 2;
  // The request at the pattern's end does not look at the control switch, so it is expected even
  // with control off. The repeats in step 2 do look at it.
  controlled(false);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{PSTEP}, {CLEARV}, motion(15), start(2, 1, 1)}));
  EXPECT_EQ(timer(), 300u);
  // Going from 2 to 1 does nothing. The next call reaches 0, reloads 300 and replays motion 15,
  // with no request while control is off.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_TRUE(run_at(h, 2).empty());
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{motion(15)}));
  EXPECT_EQ(timer(), 300u);
  controlled(true);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{motion(15), start(2, 1, 1)}));
  // Step 3 matches no branch, which leaves only the floor clamp that this flight, unlike the
  // other, runs on every call.
  place(-5.0f, 0.0f);
  run_at(h, 3);
  EXPECT_EQ(height(), 0.0f);
}

}  // namespace
