// The em20 flights toward the target point: the patrol's waypoints and legs, the glide's end
// near the point, the flights that request (2, 1) and wait, and the hover on curve 1.
#include "game/em20/monster/em20_handler_test_fixture.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "game_records/em20/em20_monster.h"

namespace {

using namespace em20_test;
namespace em = game::em20;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the flight handlers one step at a time against fake engine routines and compares the
// ordered list of calls, then the actor fields left in guest memory. Step 0 prepares a flight,
// step 1 flies it, and step 2 is where a flight waits or has ended. Three fakes also write memory
// or move the target point, so a handler that reads a field too early or too late gives a
// different log or record. Guest memory carries over between runs in one test, so later
// expectations depend on the earlier runs.
constexpr u32 MOTION = gt::actor_set_motion::address, SELECT = em::em20_enter_action_2_14_or_15::address,
              YAW = gt::yaw_between_points::address, STEER = gt::actor_flight_update::address,
              MOVE = gt::actor_move_by_velocity::address, TURN = gt::actor_turn_toward_target::address,
              PITCH = gt::actor_angle_to_point::address, CURVE = em::em20_curve_step::address,
              CLEARA = eb::actor_clear_acceleration::address, CLEARV = eb::actor_clear_velocity_acceleration::address,
              RESOLVE = gt::actor_resolve_target_point::address, SEEDED = gt::actor_change_action_seeded::address;
// The handlers fill this record before the move call: pitch at +0, yaw at +4, and a third word at
// +8 that the glide must zero.
constexpr u32 MOVE_RECORD = MONSTER + EM20_MONSTER_MOVE_ANGLES;

Call motion(u32 m) { return {MOTION, m}; }
const Call HEAD{YAW, MONSTER + GAME_ACTOR_POSITION, MONSTER + GAME_ACTOR_TARGET_POINT};
// The patrol and the cruise steer with flags 225, the flight that waits at the point with 229; the
// last argument is the same for both.
Call steer(u32 flags) { return {STEER, flags, 0x09D32618}; }
const Call MOVED{MOVE, MOVE_RECORD};
// One flown frame, in the order it must happen: heading to the point, steering by it, then the
// move along the steered angles.
std::vector<Call> steering(u32 flags) { return {HEAD, steer(flags), MOVED}; }
// Takes the first list by value, so a shared list such as the glide's flying calls can be extended
// repeatedly without changing.
std::vector<Call> cat(std::vector<Call> a, const std::vector<Call>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class Em20PointFlightsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    logs(MOTION, 1);
    logs(SELECT, 1);
    // Passed by address, so a test can choose the returned heading after SetUp has run.
    logs(YAW, 2, &heading);
    logs(MOVE, 1);
    logs(TURN, 2);
    logs(CURVE, 1);
    logs(CLEARA, 0);
    logs(CLEARV, 0);
    logs(SEEDED, 2);
    fake_fn(STEER, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // Sampled during the call: the turn target must already be stored when steering starts.
      relative = psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET);
      log.push_back({STEER, reg(R_A1), reg(R_A2)});
      // A recognisable pitch: finding 0x111 in the move record proves that it was copied after
      // steering, not before.
      psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 0x111);
    });
    fake_fn(PITCH, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(guest_regs.f[12], 0.0f);
      EXPECT_EQ(guest_regs.f[13], 0.0f);
      log.push_back({PITCH, reg(R_A1)});
      // The pitch goes straight to the address in a1, which the glide must point at the move
      // record.
      psp_store_u32(reg(R_A1), 0x222);
    });
    fake_fn(RESOLVE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_TARGET_POINT);
      // Logs the waypoint index as it is at the call, so an index advanced after the lookup would
      // show the old number.
      log.push_back({RESOLVE, psp_load_u16(MONSTER + GAME_ACTOR_CURRENT_INDEX)});
      // The point moves during the call, so a leg time worked out afterwards must use the distance
      // to the new waypoint.
      point(next_x, 0.0f);
    });
  }
  // Sets x and z and leaves the height word at +4 alone.
  void point(f32 x, f32 z) {
    set_fl(GAME_ACTOR_TARGET_POINT, x);
    set_fl(GAME_ACTOR_TARGET_POINT + 8, z);
  }
  u32 heading = 0, relative = 0;
  f32 next_x = 0;
};

TEST_F(Em20PointFlightsTest, PatrolStartsAtFiftyOrMore) {
  // The start speed is the larger of the current speed and 50: 20 is raised, 50 and 70 stay.
  for (auto [speed, want] : {std::pair<f32, f32>{20.0f, 50.0f}, std::pair<f32, f32>{50.0f, 50.0f},
                             std::pair<f32, f32>{70.0f, 70.0f}}) {
    SCOPED_TRACE(speed);
    set_fl(GAME_ACTOR_FORWARD_SPEED, speed);
    set_fl(GAME_ACTOR_VELOCITY, 3.0f);
    set_fl(GAME_ACTOR_LIFT_A, 3.0f);
    psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 7);
    EXPECT_EQ(run_at(em::em20_patrol_flight::address, 0), (std::vector<Call>{motion(12), {CLEARA}}));
    EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), want);
    EXPECT_EQ(fl(GAME_ACTOR_VELOCITY), 0.0f);
    EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), 0.0f);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD), 1u);
  }
}

TEST_F(Em20PointFlightsTest, PatrolSteersTowardAFarWaypointAndStartsMotion14Once) {
  const u32 h = em::em20_patrol_flight::address;
  point(4000.0f, 0.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 10);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1000);
  heading = 0x0800;
  // Layer 0 has finished while layer 1 still runs, so a handler asking about the wrong layer would
  // not start motion 14.
  running(false, 0);
  running(true, 1);  // layer 0 decides
  EXPECT_EQ(run_at(h, 1), cat({motion(14)}, steering(225)));
  // 0x0800 - 0x1000 wraps to 0xF800 in the stored halfword.
  EXPECT_EQ(relative, 0xF800u) << "the heading relative to the yaw";
  EXPECT_EQ(psp_load_u32(MOVE_RECORD), 0x111u);
  EXPECT_EQ(psp_load_u32(MOVE_RECORD + 4), 0x1000u);
  EXPECT_EQ(timer(), 9u);
  EXPECT_EQ(run_at(h, 1), steering(225));
}

TEST_F(Em20PointFlightsTest, PatrolTakesTheNextWaypointOnArrival) {
  const u32 h = em::em20_patrol_flight::address;
  psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 1);
  psp_store_u8(MONSTER + EM20_MONSTER_GROUP2_MARK, 3);
  // The timer still has 50 frames when the leg ends, so distance alone counts as arrival here:
  // 2000 is near enough, while 4000 in the test above is not.
  psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_INDEX, 3);
  point(2000.0f, 0.0f);
  next_x = 1000.0f;
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 50);
  EXPECT_EQ(run_at(h, 1), cat({{RESOLVE, 0}, {SEEDED, 2, 6}}, steering(225)));
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_CURRENT_INDEX), 0u) << "3 wraps to 0";
  EXPECT_EQ(timer(), 30u);  // 1000 x 1.5 / 50
  EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_GROUP2_MARK), 2u);
  // far, but the timer ran out
  point(5000.0f, 0.0f);
  next_x = 5000.0f;
  // The patrol's timer counts down to 0 and ends the leg in the same frame. The new leg gets 5000
  // x 1.5 / 50 = 150 frames.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run_at(h, 1), cat({{RESOLVE, 1}, {SEEDED, 2, 6}}, steering(225)));
  EXPECT_EQ(timer(), 150u);
}

TEST_F(Em20PointFlightsTest, PatrolEndsWhenItsLegsRunOut) {
  psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 1);
  // On the last leg, arrival selects the next action instead of resolving another waypoint, and
  // the frame is still steered and moved.
  psp_store_u8(MONSTER + EM20_MONSTER_GROUP2_MARK, 1);
  point(100.0f, 0.0f);
  EXPECT_EQ(run_at(em::em20_patrol_flight::address, 1), cat({{SELECT, 1}}, steering(225)));
  // Step 2 lifts the monster from -5 back to 0.
  place(-5.0f, 0.0f);
  run_at(em::em20_patrol_flight::address, 2);
  EXPECT_EQ(height(), 0.0f);
}

TEST_F(Em20PointFlightsTest, GlidePitchesTowardThePointAndEndsTenFramesAhead) {
  const u32 h = em::em20_glide_to_point::address;
  psp_store_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD, 9);
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{motion(15)}));
  EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM20_MONSTER_TURN_STEP), 256u);
  set_fl(GAME_ACTOR_FORWARD_SPEED, 20.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x3333);
  // The glide ends within ten frames of travel: at speed 20 that is 200 units, so 201 flies on and
  // 200 ends it.
  point(0.0f, 201.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 5);
  guest_regs.f[12] = 9.0f;  // the pitch call must get 0.0
  guest_regs.f[13] = 9.0f;
  // A leftover value, to show that the handler clears the third word itself.
  psp_store_u32(MOVE_RECORD + 8, 9);
  const std::vector<Call> flying = {{TURN, 256, 1}, {PITCH, MOVE_RECORD}, MOVED, {CURVE, 1}};
  EXPECT_EQ(run_at(h, 1), flying);
  EXPECT_EQ(psp_load_u32(MOVE_RECORD), 0x222u);
  EXPECT_EQ(psp_load_u32(MOVE_RECORD + 4), 0x3333u);
  EXPECT_EQ(psp_load_u32(MOVE_RECORD + 8), 0u);
  point(0.0f, 200.0f);
  EXPECT_EQ(run_at(h, 1), cat(flying, {{CLEARV}, {SELECT, 0}}));
  EXPECT_EQ(step(), 2u);
  point(0.0f, 900.0f);
  // The other way to end: 900 is far outside the 200 units, but the timer runs out. The ending
  // frame still turns, pitches, moves and steps the curve first.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run_at(h, 1), cat(flying, {{CLEARV}, {SELECT, 0}}));
}

TEST_F(Em20PointFlightsTest, FlyToPointFacesItAndRequestsOnArrival) {
  const u32 h = em::em20_fly_to_point_and_wait::address;
  // Only the low halfword of the returned heading may reach the yaw, hence 0x4321.
  heading = 0xABCD4321;
  psp_store_u32(MONSTER + EM20_MONSTER_TURN_STEP, 9);
  psp_store_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD, 9);
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{motion(15), {CLEARV}, HEAD}));
  EXPECT_EQ(psp_load_u32(MONSTER + EM20_MONSTER_TURN_STEP), 256u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x4321u);
  EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), 80.0f);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_ROUTE_TARGET_AREA), 0xFFFFu);
  point(1500.0f, 0.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);  // a stored 0 still flies one more frame
  EXPECT_EQ(run_at(h, 1), steering(229));
  EXPECT_EQ(run_at(h, 1), cat(steering(229), {start(2, 1, 1)}));
  EXPECT_EQ(timer(), 600u);
  point(1000.0f, 0.0f);
  // With 50 frames left on the timer, being 1000 away is enough to request, while 1500 was not.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 50);
  EXPECT_EQ(run_at(h, 1), cat(steering(229), {start(2, 1, 1)}));
  place(-9.0f, 0.0f);
  // Without control the wait does nothing: the timer stays at 1 and no request goes out. With
  // control the same timer expires at once, requests and reloads 600.
  controlled(false);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_TRUE(run_at(h, 2).empty());
  EXPECT_EQ(timer(), 1u);
  EXPECT_EQ(height(), -9.0f) << "no floor clamp";
  controlled(true);
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{start(2, 1, 1)}));
  EXPECT_EQ(timer(), 600u);
  EXPECT_TRUE(run_at(h, 2).empty());
  EXPECT_EQ(timer(), 599u);
}

TEST_F(Em20PointFlightsTest, CruiseCapsItsSpeedAndRequestsOnArrival) {
  const u32 h = em::em20_cruise_to_point::address;
  // The start speed is the smaller of the current speed and 100.
  for (auto [speed, want] : {std::pair<f32, f32>{150.0f, 100.0f}, std::pair<f32, f32>{60.0f, 60.0f}}) {
    set_fl(GAME_ACTOR_FORWARD_SPEED, speed);
    psp_store_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD, 9);
    EXPECT_EQ(run_at(h, 0), (std::vector<Call>{motion(12)}));
    EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD), 1u);
    EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), want);
  }
  // Arrival inside 1000 requests without steering or moving in that frame, and lowers the speed to
  // at most 50: 60 drops to 50, while 40 below stays.
  point(999.0f, 0.0f);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{start(2, 1, 1)}));
  EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), 50.0f);
  EXPECT_EQ(timer(), 300u);
  set_fl(GAME_ACTOR_FORWARD_SPEED, 40.0f);
  run_at(h, 1);
  EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), 40.0f);
  point(5000.0f, 0.0f);
  // The timer goes 2, 1, 0 and the request comes in the frame that reaches 0, after the steering.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_EQ(run_at(h, 1), steering(225));
  EXPECT_EQ(run_at(h, 1), cat(steering(225), {start(2, 1, 1)}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 0u) << "not reloaded here";
  // Unlike the wait at the point, this step keeps flying and reloads its timer without control;
  // just the request is held back.
  controlled(false);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run_at(h, 2), steering(225));
  EXPECT_EQ(timer(), 300u);
  controlled(true);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run_at(h, 2), cat(steering(225), {start(2, 1, 1)}));
}

TEST_F(Em20PointFlightsTest, HoverOnCurveEndsWithItsMotion) {
  const u32 h = em::em20_hover_on_curve::address;
  psp_store_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD, 9);
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{motion(15)}));
  EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  // The curve is stepped in both runs, also in the frame where the motion has ended and the next
  // action is selected.
  running(true, 0);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{CURVE, 1}}));
  running(false, 0);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{CURVE, 1}, {SELECT, 0}}));
  EXPECT_EQ(step(), 2u);
}

}  // namespace
