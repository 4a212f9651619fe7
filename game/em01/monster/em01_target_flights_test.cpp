// The em01 flights to the target point: the steered flights' speed floor and opening motions,
// their arrival (the next route point and its countdown, or action (2, 15)), the straight flight
// in three dimensions, and the turn to the point with its countdown and inner entries.
#include "game/em01/monster/em01_test_fixture.h"

#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Drives the em01 flight and turn handlers one call at a time and compares the ordered log of
// faked calls, each entry tagged with the step byte at that moment. The fakes check their argument
// registers and hand back chosen results, so a test steers a handler through the target point, the
// step timer and the two members below. Because memory carries over between runs, consecutive runs
// in a test stand for consecutive frames, and a later block relies on the index, timer and step
// left by the earlier one.
class Em01TargetFlightsTest : public Em01Test {
 protected:
  // The base set-up has to come first, since it builds the monster that the stores at the end
  // write to. A test may register a second fake at the same address to replace one made here.
  void SetUp() override {
    Em01Test::SetUp();
    fake_set_motion();
    actor_fake(em::em01_enter_action_2_14_or_15::address, "enter");
    actor_fake(em::em01_table_step::address, "table");
    actor_fake(eb::actor_clear_velocity_acceleration::address, "clear", {});
    actor_fake(eb::actor_clear_acceleration::address, "clear acceleration", {});
    actor_fake(gt::actor_change_action_seeded::address, "seeded", {R_A1, R_A2});
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), ACTOR + GAME_ACTOR_TARGET_POINT);
      // Bits above the low 16 are set on purpose: the handlers must keep only 0x0100 of 0x30100.
      // With the yaw of 0x40 stored below, the turn target becomes 0x0100 - 0x40 = 0x00C0.
      reg(R_V0) = 0x30100;
    });
    fake_fn(gt::actor_steer_step::address, [this] {
      EXPECT_EQ(reg(R_A2), EM01_STEER_RECORD_B);
      // Checked inside the fake, so the turn target has to be stored before the steering call, not
      // merely by the end of the frame.
      EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), 0x0100u - 0x40u);
      note("steer " + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + EM01_MONSTER_MOVE_ANGLES);
      note("move");
    });
    fake_fn(gt::actor_copy_slots_1290_to_1284::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_TARGET_POINT);
      // The index is logged as it stands during the call, which shows that the handler advances it
      // before copying the route point.
      note("route " + std::to_string(psp_load_u16(ACTOR + GAME_ACTOR_CURRENT_INDEX)));
      // Stands in for the copied route point: the distance measured after this call is next_point,
      // and the new countdown is worked out from it.
      point(next_point);
    });
    fake_fn(gt::actor_turn_toward_target::address, [this] {
      EXPECT_EQ(reg(R_A2), 1u);
      note("turn " + std::to_string(reg(R_A1)));
      reg(R_V0) = facing;
    });
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x40);
    // With each layer flagged as running, motion 14 is not started unless a test clears layer 0's
    // flags.
    all_running();
  }
  // Places the target d away from the origin on the ground plane: 0.6 and 0.8 are the sides of a
  // right triangle with hypotenuse 1, so 5000 gives (3000, 4000). The height word between them is
  // left alone.
  static void point(f32 d) {
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, d * 0.6f);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, d * 0.8f);
  }
  static f32 speed() { return psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED); }
  f32 next_point = 0.0f;
  // The turn fake's answer, read at each call, so a test can change it between frames.
  u32 facing = 0;
};

// Motion 12 is skipped only when the speed is already at least 50 and layer 0 plays 1012 or 1014.
// The layer-number byte then serves as a flag: 0 after motion 12 leaves motion 14 still to be
// started in step 1, 1 means it needs no start.
TEST_F(Em01TargetFlightsTest, SteeredFlightsOpenWithMotion12AtLeastAt50) {
  const struct {
    f32 before;
    u32 code;
    Log calls;
    f32 after;
    u32 opened;
  } cases[] = {{30.0f, 1014, {"clear acceleration @1", "motion 12 @1"}, 50.0f, 0},
               {50.0f, 1014, {"clear acceleration @1"}, 50.0f, 1},
               {60.0f, 1012, {"clear acceleration @1"}, 60.0f, 1},
               {60.0f, 1015, {"clear acceleration @1", "motion 12 @1"}, 60.0f, 1}};
  for (u32 f : {u32{em::em01_act_fly_to_target_then_2_17::address}, u32{em::em01_act_fly_to_target_then_2_15::address}}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.before);
      set_step(0);
      psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, c.before);
      // Non-zero values make the clearing visible; the check below ORs the raw words, so both must
      // be exactly zero bits.
      psp_store_float(ACTOR + GAME_ACTOR_VELOCITY, 4.0f);
      psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 4.0f);
      layer_code(0, c.code);
      EXPECT_EQ(run(f), c.calls);
      EXPECT_EQ(speed(), c.after);
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAYER_NUMBER), c.opened);
      EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_VELOCITY) | psp_load_u32(ACTOR + GAME_ACTOR_LIFT_A), 0u);
      EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_MOVE_FLAG), 1u);
    }
  }
}

// Arrival is tested before steering, and the frame that arrives still steers and moves, already in
// step 2. The distance limit includes 1000 itself.
TEST_F(Em01TargetFlightsTest, SteeredFlightMovesOnToTheNextRoutePoint) {
  const u32 f = em::em01_act_fly_to_target_then_2_17::address;
  set_step(1);
  psp_store_u8(ACTOR + GAME_ACTOR_LAYER_NUMBER, 0);
  layer_flags(0, 0);
  point(5000.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 10);
  EXPECT_EQ(run(f), (Log{"motion 14 @1", "steer 801 @1", "move @1"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAYER_NUMBER), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 9u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 4), 0x40u);
  EXPECT_EQ(run(f), (Log{"steer 801 @1", "move @1"}));  // motion 14 is started once
  point(1000.0f);
  // The index wraps from 3 to 0, so the copy logs route 0; the second arrival below logs route 1.
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_INDEX, 3);
  next_point = 3000.0f;
  EXPECT_EQ(run(f), (Log{"route 0 @1", "seeded 2,17 @2", "steer 801 @2", "move @2"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 240u);  // 3000 x 1.5 / 50 + 150
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER + 0), 240u);
  EXPECT_EQ(run(f), Log{});
  // The countdown ends the flight far from the point too; near it the count stands.
  set_step(1);
  point(5000.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  // A next point at distance 0 leaves just the constant part of the countdown, 150.
  next_point = 0.0f;
  EXPECT_EQ(run(f), (Log{"route 1 @1", "seeded 2,17 @2", "steer 801 @2", "move @2"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 150u);
}

// Shares the opening with the other steered flight but steers by 289 instead of 801 and enters an
// action on arrival, with no route copy. The timer stays at 10 because a frame near the point does
// not count down.
TEST_F(Em01TargetFlightsTest, SteeredFlightToward2_15) {
  const u32 f = em::em01_act_fly_to_target_then_2_15::address;
  set_step(1);
  psp_store_u8(ACTOR + GAME_ACTOR_LAYER_NUMBER, 1);
  point(999.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 10);
  EXPECT_EQ(run(f), (Log{"enter 1 @2", "steer 289 @2", "move @2"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 10u);
}

// Unlike the steered flights, this one aims and moves first and tests arrival afterwards, so the
// last frame still moves before the velocity is cleared. Height counts in the distance, and 300
// itself is close enough.
TEST_F(Em01TargetFlightsTest, StraightFlightAimsInThreeDimensions) {
  fake_fn(gt::actor_angle_to_point::address, [this] {
    EXPECT_EQ(reg(R_A1), ACTOR + EM01_MONSTER_MOVE_ANGLES);
    // The yaw, cut to 16 bits, must be in the move angles before the aim call receives them.
    EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 4), 0x0100u);
    note("aim");
  });
  const u32 f = em::em01_act_fly_straight_to_target::address;
  psp_store_u8(ACTOR + EM01_MONSTER_MOVE_FLAG, 1);
  EXPECT_EQ(run(f), Log{"motion 15 @1"});
  EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_MOVE_FLAG), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_YAW_STEP), 256u);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 30.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_Y, 301.0f);  // 301 away in height alone
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 5);
  // A stray value in the third angle shows that the handler zeroes it each flight frame.
  psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8, 9);
  EXPECT_EQ(run(f), (Log{"aim @1", "move @1"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x40u);  // the yaw word is not written
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 4u);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_Y, 300.0f);
  EXPECT_EQ(run(f), (Log{"aim @1", "move @1", "clear @2", "enter 0 @2"}));
  set_step(1);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_Y, 5000.0f);
  // Far from the point, a timer of 1 drops to 0 and ends the flight by the same calls as arrival.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run(f), (Log{"aim @1", "move @1", "clear @2", "enter 0 @2"}));
}

TEST_F(Em01TargetFlightsTest, TurnToThePointForAtMost150Frames) {
  const u32 f = em::em01_act_turn_to_target_point::address;
  psp_store_u8(ACTOR + EM01_MONSTER_MOVE_FLAG, 1);
  EXPECT_EQ(run(f), Log{"motion 15 @1"});
  EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_MOVE_FLAG), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_YAW_STEP), 384u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), 0x00C0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 150u);
  // The count goes from 150 down to 1 over these 149 frames; the next frame brings it to 0 and
  // leaves, though the turn has not reported facing.
  for (int k = 0; k < 149; ++k) ASSERT_EQ(run(f), (Log{"table 1 @1", "turn 384 @1"})) << k;
  EXPECT_EQ(run(f), (Log{"table 1 @1", "turn 384 @1", "enter 0 @2"}));
  set_step(1);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 50);
  // Facing is accepted with a bit set above the low byte. The timer still drops from 50 to 49 in
  // that frame, as the count is lowered even when the turn ends it.
  facing = 0x101;
  EXPECT_EQ(run(f), (Log{"table 1 @1", "turn 384 @1", "enter 0 @2"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 49u);
}

TEST_F(Em01TargetFlightsTest, TurnToThePointInnerEntries) {
  // The fake returns into another entry of the handler, whose rest releases the handler's frame
  // and returns from it: the fake's call site then sees sp come back above where it was.
  allow_unbalanced_stack();
  // Step 0 from the group's store takes the group from v0; the clamp and the return entries only
  // end the call.
  const struct {
    u32 entry, v0;
    Log calls;
    u32 group;
  } cases[] = {{em::psp_func_09D1EE84::address, 7, {"table @1", "motion 15 @0"}, 7},
               {em::psp_func_09D1EF20::address, 7, {"table @1"}, 0},
               {em::psp_func_09D1EF44::address, 7, {"table @1"}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // Replaces the logged table fake with one that rewrites ra, so its return lands on the chosen
    // entry. The note precedes the step store and so reads @1; the motion that follows reads @0,
    // since this entry lies past the step's own advance.
    fake_fn(em::em01_table_step::address, [this, c] {
      note("table");
      set_step(0);
      reg(R_V0) = c.v0;
      reg(R_RA) = c.entry;
    });
    set_step(1);
    // Starting from 0 tells the entry that stores v0 as the group, leaving 7, from the two that
    // skip the store.
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 0);
    EXPECT_EQ(run(em::em01_act_turn_to_target_point::address), c.calls);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), c.group);
  }
}

// Stays in step 1 from waypoint to waypoint, where the steered flights move on to step 2. The lap
// byte drops at each waypoint reached, not just when the index wraps.
TEST_F(Em01TargetFlightsTest, WaypointRunGoesRoundTheCircuit) {
  // This handler passes steering record A, so the shared fake, which insists on record B, has to
  // be replaced.
  fake_fn(gt::actor_steer_step::address, [this] {
    EXPECT_EQ(reg(R_A2), EM01_STEER_RECORD_A);
    note("steer " + std::to_string(reg(R_A1)));
  });
  const u32 f = em::em01_act_waypoint_run::address;
  for (auto [before, after] : {std::pair<f32, f32>{80.0f, 80.0f}, {20.0f, 50.0f}, {50.0f, 50.0f}}) {
    set_step(0);
    psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, before);
    psp_store_u8(ACTOR + GAME_ACTOR_LAYER_NUMBER, 1);
    // Of the bits in 6, only the one worth 2 is cleared; the 4 must survive.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 6);
    psp_store_float(ACTOR + GAME_ACTOR_VELOCITY, 3.0f);
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 3.0f);
    psp_store_u8(ACTOR + EM01_MONSTER_MOVE_FLAG, 0);
    EXPECT_EQ(run(f), (Log{"motion 12 @0", "clear acceleration @1"}));
    EXPECT_EQ(speed(), after);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 4u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_VELOCITY) | psp_load_u32(ACTOR + GAME_ACTOR_LIFT_A), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_MOVE_FLAG), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAYER_NUMBER), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  }
  point(5000.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 3);
  layer_flags(0, 0);
  EXPECT_EQ(run(f), (Log{"motion 14 @1", "steer 225 @1", "move @1"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAYER_NUMBER), 1u);
  EXPECT_EQ(run(f), (Log{"steer 225 @1", "move @1"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 1u);
  // The counter runs out: the next waypoint, 2000 away, gets 60 frames.
  psp_store_u8(ACTOR + EM01_MONSTER_LAP_COUNT, 3);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_INDEX, 3);
  // 2000 x 1.5 / 50 = 60, without the 150 frames that the steered flight adds.
  next_point = 2000.0f;
  EXPECT_EQ(run(f), (Log{"route 0 @1", "seeded 2,6 @1", "steer 225 @1", "move @1"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 60u);
  EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_LAP_COUNT), 2u);
  // Within 3000 the counter stands; the last lap ends the circuit.
  point(3000.0f);
  // A count of 1 reaches 0 and enters the action instead of copying a route point. The index stays
  // at 0, which is why the next copy logs route 1.
  psp_store_u8(ACTOR + EM01_MONSTER_LAP_COUNT, 1);
  EXPECT_EQ(run(f), (Log{"enter 1 @1", "steer 225 @1", "move @1"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 60u);
  psp_store_u8(ACTOR + EM01_MONSTER_LAP_COUNT, 0);  // wraps to 255 and goes on
  // 10 x 1.5 / 50 = 0.3, which is cut to a timer of 0.
  next_point = 10.0f;
  EXPECT_EQ(run(f), (Log{"route 1 @1", "seeded 2,6 @1", "steer 225 @1", "move @1"}));
  EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_LAP_COUNT), 255u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 0u);
  set_step(2);
  EXPECT_EQ(run(f), Log{});
}

}  // namespace
