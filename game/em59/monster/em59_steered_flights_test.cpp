// The em59 steered flight, glide, levelling and climb of actions (2, 19) to (2, 26): each start,
// the hand-overs (within 1000 horizontally, ten updates' travel, the curves' end, 1000 above the
// target or the timer), the steering on the overlay's second record, the stack copies and the
// distances, the levelling steps past 0, the repeat of (2, 27) and the ground clamp.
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
constexpr u32 STEER = em::em59_action_steer_to_target::address, GLIDE = em::em59_action_glide_to_target::address;
constexpr u32 LEVEL = em::em59_action_level_out::address, CLIMB = em::em59_action_climb::address;

// The left log is taken by value, so joining does not change shared logs such as STEERING.
Log operator+(Log a, const Log& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// The calls of one steering update in their fixed order, each with the a1 it must receive.
const Log STEERING = {{"yaw", MONSTER + GAME_ACTOR_POSITION}, {"steer", 0xE1}, {"move", MONSTER + EM59_MONSTER_MOVE_ANGLES}};

// The stubs imitate just those side effects of the real calls that the handlers depend on, and
// they record the angles and the distance for the tests.
class Em59SteeredFlightsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    logged(gt::yaw_between_points::address, "yaw", [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
      // The answer is wider than 16 bits on purpose, so a handler that does not mask it is caught.
      reg(R_V0) = 0x24321;
    });
    // The stack copies exist only while the handler's frame is open, so they are read from inside
    // this call.
    logged(gt::actor_flight_steer::address, "steer", [this] {
      EXPECT_EQ(reg(R_A2), EM59_STEERING_RECORD_B);
      expect_frame(64, 12);
      expect_saved(8, R_S1);
      expect_saved(4, R_S0);
      // The copies of the position and the target point, y zeroed, and the distance at +60.
      EXPECT_EQ(psp_load_float(reg(R_SP) + 16), fl(GAME_ACTOR_POSITION));
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 16 + 4), 0u);
      EXPECT_EQ(psp_load_float(reg(R_SP) + 32 + 8), fl(GAME_ACTOR_TARGET_POINT + 8));
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 32 + 4), 0u);
      // This is 1.0, the fourth word given to the target in SetUp, and it shows that the copy
      // takes all 16 bytes.
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 32 + 12), 0x3F800000u);
      distance = psp_load_float(reg(R_SP) + 60);
    });
    logged(gt::actor_move_by_velocity::address, "move", [this] {
      for (u32 i = 0; i < 3; ++i) angles[i] = psp_load_u32(reg(R_A1) + 4 * i);
      // The lift is added to the height as a move would do, so the climb's test after the move
      // sees the new position.
      set_fl(GAME_ACTOR_POSITION_Y, fl(GAME_ACTOR_POSITION_Y) + fl(GAME_ACTOR_LIFT_A));
    });
    logged(gt::actor_angle_to_point::address, "pitch", [this] {
      EXPECT_EQ(guest_regs.f[12], 0.0f);
      EXPECT_EQ(guest_regs.f[13], 0.0f);
      // Writing the first angle here lets the glide test prove that the pitch is set before the
      // move and reaches it unchanged.
      psp_store_u32(reg(R_A1), 0xF000);
    });
    logged(eb::actor_clear_acceleration::address, "clearacc");
    // Zeroing the lift makes the order in the climb's start matter: a speed stored before this
    // call would be lost.
    logged(eb::actor_clear_velocity_acceleration::address, "clearvel", [this] { set_fl(GAME_ACTOR_LIFT_A, 0.0f); });
    logged(em::em59_action_finish_airborne::address, "finish2");
    logged(em::em59_move_block_setup::address, "curves");
    logged(em::em59_move_block_step::address, "curvestep", [this] { reg(R_V0) = curves_ended; });
    // The ground lies well below the usual heights, so the clamp shows only where a test puts the
    // monster at -900.
    set_fl(GAME_ACTOR_GROUND_HEIGHT, -500.0f);
    set_fl(GAME_ACTOR_TARGET_POINT + 12, 1.0f);
    psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 0x1111);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x2000);
  }
  // Offsets count from the current position, so this must be called after any change to the
  // position.
  void target_at(f32 dx, f32 dy, f32 dz) {
    set_fl(GAME_ACTOR_TARGET_POINT, fl(GAME_ACTOR_POSITION) + dx);
    set_fl(GAME_ACTOR_TARGET_POINT + 4, fl(GAME_ACTOR_POSITION_Y) + dy);
    set_fl(GAME_ACTOR_TARGET_POINT + 8, fl(GAME_ACTOR_POSITION_Z) + dz);
  }
  u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  void set_timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  f32 speed() { return fl(GAME_ACTOR_FORWARD_SPEED); }
  u32 angles[3] = {};
  u32 curves_ended = 0;
  f32 distance = 0.0f;
};

// The four cases are a slow start, a start at exactly the limit with another motion playing, and a
// fast start with each of the two motions that are kept.
TEST_F(Em59SteeredFlightsTest, SteeredFlightStartsAtLeast50) {
  struct Case {
    f32 speed, after;
    u32 motion, phase;
    bool starts;
  };
  const Case CASES[] = {
      {40.0f, 50.0f, 1012, 0, true}, {50.0f, 50.0f, 1013, 1, true}, {60.0f, 60.0f, 1012, 1, false},
      {60.0f, 60.0f, 1014, 1, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(0);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, c.motion);
    set_fl(GAME_ACTOR_FORWARD_SPEED, c.speed);
    set_fl(GAME_ACTOR_VELOCITY, 3.0f);
    set_fl(GAME_ACTOR_LIFT_A, 4.0f);
    // In 0x6 bits 1 and 2 are set; only bit 1 may go, which leaves 0x4.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x6);
    // The value 7 is neither phase, so the check below proves that each branch writes one.
    psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 7);
    run(STEER);
    EXPECT_EQ(log, (c.starts ? Log{{"clearacc", 0xA1A1A1A1}, {"motion", 13}} : Log{{"clearacc", 0xA1A1A1A1}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(ground(), 2u);
    EXPECT_EQ(collision(), 0x4u);
    EXPECT_EQ(speed(), c.after);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER), c.phase);
    EXPECT_EQ(fl(GAME_ACTOR_VELOCITY), 0.0f);
    EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), 0.0f);
    EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG), 1u);
  }
}

// Hand-over by distance and by timer are tested apart, and the steering must follow in both.
TEST_F(Em59SteeredFlightsTest, SteeredFlightHandsOverWithin1000OrAtTheTimer) {
  struct Case {
    f32 dx, dy, dz;
    u32 timer;
    bool hands_over;
    u32 timer_after;
  };
  // Offsets 600 and 800 give exactly 1000, which hands over with the timer untouched; 600.5 lies
  // just outside, so the timer drops to 49. A timer of 0 wraps to 0xFFFFFFFF and still ends the
  // flight.
  const Case CASES[] = {
      {600.0f, 5000.0f, 800.0f, 50, true, 50},   // 1000 horizontally, the height ignored
      {600.5f, 0.0f, 800.0f, 50, false, 49},
      {600.5f, 0.0f, 800.0f, 1, true, 0},
      {6000.0f, 0.0f, 0.0f, 0, true, 0xFFFFFFFF},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(1);
    psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 1);
    target_at(c.dx, c.dy, c.dz);
    set_timer(c.timer);
    run(STEER);
    EXPECT_EQ(log, (c.hands_over ? Log{{"finish2", 1}} + STEERING : STEERING));
    EXPECT_EQ(step(), c.hands_over ? 2u : 1u);
    EXPECT_EQ(timer(), c.timer_after);
    EXPECT_NEAR(distance, std::sqrt(c.dx * c.dx + c.dz * c.dz), 0.01f);
    // The turn target is the remaining turn and not the yaw itself: 0x24321 - 0x2000 is 0x22321,
    // kept to 16 bits as 0x2321.
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), (0x24321u - 0x2000u) & 0xFFFF);
    // The move gets the monster's own pitch and yaw, not the direction of the target, so it flies
    // where it faces while it turns.
    EXPECT_EQ(angles[0], 0x1111u);
    EXPECT_EQ(angles[1], 0x2000u);
    EXPECT_EQ(angles[2], 0u);
  }
  // The start motion's end switches to motion 12 once.
  set_step(1);
  psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 0);
  running(false, 0);
  target_at(5000.0f, 0.0f, 0.0f);
  set_timer(9);
  run(STEER);
  EXPECT_EQ(log, (Log{{"motion", 12}} + STEERING));
  // The layer still counts as ended, yet no second motion is started, because the phase is now 1.
  run(STEER);
  EXPECT_EQ(log, STEERING);
  // Step 2 makes no calls, but the clamp still lifts the monster from -900 to the ground at -500.
  set_step(2);
  set_fl(GAME_ACTOR_POSITION_Y, -900.0f);
  run(STEER);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), -500.0f);
}

TEST_F(Em59SteeredFlightsTest, GlideEndsWithinTenUpdatesOfTravel) {
  set_step(0);
  psp_store_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG, 1);
  run(GLIDE);
  EXPECT_EQ(log, (Log{{"motion", 18}}));
  EXPECT_EQ(psp_load_u32(MONSTER + EM59_MONSTER_TURN_RATE), 256u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG), 0u);
  EXPECT_EQ(ground(), 2u);
  struct Case {
    f32 speed, distance;
    u32 timer;
    bool ends;
  };
  // Speed 20 gives a limit of 200, which is itself inside. At speed 0 the limit is 0, so a
  // distance of 1 goes on until the timer ends.
  const Case CASES[] = {
      {20.0f, 200.0f, 50, true}, {20.0f, 200.5f, 50, false}, {20.0f, 5000.0f, 1, true},
      {0.0f, 0.0f, 50, true},    {0.0f, 1.0f, 50, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(1);
    set_fl(GAME_ACTOR_FORWARD_SPEED, c.speed);
    // The squares of the three factors sum to 1, so the full distance is c.distance. Without the
    // height, 200.5 would measure only 160.4 and end the glide too early.
    target_at(c.distance * 0.48f, c.distance * 0.6f, c.distance * 0.64f);  // the height counts
    set_timer(c.timer);
    // The preset shows that the third angle is cleared in each update of the glide and not just at
    // its start.
    psp_store_u32(MONSTER + EM59_MONSTER_MOVE_ANGLES + 8, 0xFFFFFFFF);
    run(GLIDE);
    const Log GLIDING = {{"yaw", MONSTER + GAME_ACTOR_POSITION}, {"pitch", MONSTER + EM59_MONSTER_MOVE_ANGLES},
                         {"move", MONSTER + EM59_MONSTER_MOVE_ANGLES}};
    EXPECT_EQ(log, (c.ends ? GLIDING + Log{{"clearvel", 0xDEAD0005}, {"finish2", 0}} : GLIDING));
    EXPECT_EQ(angles[0], 0xF000u);
    EXPECT_EQ(angles[1], 0x4321u);
    EXPECT_EQ(angles[2], 0u);
    EXPECT_EQ(step(), c.ends ? 2u : 1u);
  }
}

// Pitch and roll get the same angle and rate, so one table checks both.
TEST_F(Em59SteeredFlightsTest, LevelOutWalksPitchAndRollPastZero) {
  set_step(0);
  psp_store_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG, 1);
  run(LEVEL);
  EXPECT_EQ(log, (Log{{"motion", 16}, {"curves", 2}}));
  EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG), 0u);
  psp_store_u32(MONSTER + EM59_MONSTER_PITCH_LEVEL_RATE, 0x100);
  psp_store_u32(MONSTER + EM59_MONSTER_ROLL_LEVEL_RATE, 0x100);
  struct Case {
    u32 angle, after;
  };
  // The pairs cover both sides of the half turn at 0x8000 and both ways of passing 0: 0xFF80 +
  // 0x100 wraps to 0x0080, and 0x0080 - 0x100 wraps to 0xFF80.
  const Case CASES[] = {{0x7F80, 0x7E80}, {0x8080, 0x8180}, {0xFF80, 0x0080}, {0x0080, 0xFF80}, {0, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.angle);
    set_step(1);
    psp_store_u32(MONSTER + GAME_ACTOR_PITCH, c.angle);
    psp_store_u32(MONSTER + GAME_ACTOR_ROLL, c.angle);
    run(LEVEL);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), c.after);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), c.after);
    EXPECT_EQ(log, (Log{{"curvestep", 0xA1A1A1A1}}));
  }
  // An answer of 2 instead of 1 shows that the handler takes any value other than 0 as the end.
  curves_ended = 2;
  run(LEVEL);
  EXPECT_EQ(log, (Log{{"curvestep", 0xA1A1A1A1}, {"clearvel", 0xDEAD0005}, {"finish2", 0}}));
  EXPECT_EQ(step(), 2u);
  run(LEVEL);  // step 2 keeps the program running
  EXPECT_EQ(log, (Log{{"curvestep", 0xA1A1A1A1}}));
}

TEST_F(Em59SteeredFlightsTest, ClimbRisesToAThousandAboveTheTarget) {
  // Both action numbers run through the same cases; only the hold, the bonus and the hand-over may
  // differ.
  for (const u32 code : {24u, 26u}) {
    SCOPED_TRACE(code);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, code);
    set_step(0);
    psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
    psp_store_u8(MONSTER + GAME_ACTOR_TURN_STATE, 0);
    // The first and third angles start at 9, so that the clearing in step 0 can be seen.
    psp_store_u32(MONSTER + EM59_MONSTER_MOVE_ANGLES, 9);
    psp_store_u32(MONSTER + EM59_MONSTER_MOVE_ANGLES + 8, 9);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
    psp_store_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG, 1);
    run(CLIMB);
    EXPECT_EQ(log, (Log{{"motion", 18}, {"clearvel", 0xDEAD0005}}));
    EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG), 0u);
    EXPECT_EQ(ground(), 2u);
    EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), 20.0f);
    EXPECT_EQ(psp_load_u32(MONSTER + EM59_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM59_MONSTER_MOVE_ANGLES + 8), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_TURN_STATE), code == 26 ? 100u : 0u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), code == 26 ? 5u : 0u);
    const Log NEXT = code == 26 ? Log{{"clearvel", 0xDEAD0005}, {"change2,27", 1}} : Log{{"clearvel", 0xDEAD0005}, {"finish2", 0}};
    const Log CLIMBING = {{"yaw", MONSTER + GAME_ACTOR_POSITION}, {"move", MONSTER + EM59_MONSTER_MOVE_ANGLES}};
    struct Case {
      f32 y, target_y;
      u32 timer;
      bool ends;
    };
    // The move stub adds 20 before the test: 960 becomes 980 and goes on, 990 becomes 1010 and
    // ends, and 980 becomes exactly 1000, which is not above the limit. The third case ends by its
    // timer alone.
    const Case CASES[] = {{960.0f, 0.0f, 50, false}, {990.0f, 0.0f, 50, true}, {0.0f, 0.0f, 1, true}, {980.0f, 0.0f, 50, false}};
    for (const Case& c : CASES) {
      SCOPED_TRACE(&c - CASES);
      set_step(1);
      set_fl(GAME_ACTOR_POSITION_Y, c.y);
      set_fl(GAME_ACTOR_TARGET_Y, c.target_y);
      // The lift is set again for each case, because the velocity clear at the end of an earlier
      // one has zeroed it.
      set_fl(GAME_ACTOR_LIFT_A, 20.0f);
      set_timer(c.timer);
      run(CLIMB);
      EXPECT_EQ(log, (c.ends ? CLIMBING + NEXT : CLIMBING));
      EXPECT_EQ(angles[1], 0x4321u);
      EXPECT_EQ(step(), c.ends ? 2u : 1u);
    }
    // The change to action 27 is expected for both codes here, since step 2 asks only whether the
    // monster is controlled.
    for (const bool on : {true, false}) {
      set_step(2);
      controlled(on);
      run(CLIMB);
      EXPECT_EQ(log, (on ? Log{{"change2,27", 1}} : Log{}));
    }
  }
}

TEST_F(Em59SteeredFlightsTest, EmptyActionsTouchNothing) {
  for (const u32 address : {u32{em::em59_action_empty_c::address}, u32{em::em59_action_empty_d::address}}) {
    set_step(0);
    // A height below the ground shows that the empty actions leave out even the clamp that the
    // other handlers run.
    set_fl(GAME_ACTOR_POSITION_Y, -900.0f);
    run(address);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), -900.0f);
  }
}

}  // namespace
