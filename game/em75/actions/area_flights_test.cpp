// The em75 area flights: the motion-18 sub-state action's variants and frame 60, the descent's
// starting-speed loop, landing curve, touch-down by landing choice and closing motion, the
// climb-out's step table, climb and cruise, the hand-over to the destination area and its retry,
// the lift-off's area numbers, the fly-out's first target and legs, the turn toward the target
// point with its height easing, the level-out's angle returns, and the floor clamp of every call.
#include <cmath>

#include "game/em75/actions/action_test_fixture.h"

#include "game/game_task/actor_core/actor_target.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"

namespace {

using namespace em75_action_test;

// Guest memory addresses that stand in for real objects. SetUp points the game's camera and menu
// globals at CAMERA and MENU, while POINT and TABLES are filled in by the fly-out's first-target
// test.
constexpr u32 CAMERA = 0x08C60000, MENU = 0x08C70000, POINT = 0x08C80000, TABLES = 0x08C90000;

// Replaces the routines that the area flights call with fakes that append a name and one value to
// the log. The tests compare the whole log, so an extra, missing or reordered call fails them. The
// log holds the calls of the latest run, and steps follow one another across runs through the
// state kept in the monster's memory. Because the movement fakes do not move the monster, tests
// place it by writing its position.
class Em75AreaFlightsTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    motions();
    finishes();
    frame_tests();
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    logged(em::em75_substate_set::address, "substate");
    // The answer comes from substate_done, which stays 0 until a test raises it, so the sub-state
    // keeps going by default.
    fake_fn(em::em75_substate_update::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back({"update", 0});
      reg(R_V0) = substate_done;
    });
    logged(em::em75_action_finish_group2::address, "group2");
    logged(em::em75_table_step::address, "table");
    logged(gt::actor_move_by_velocity::address, "move", [this] { moved_by = reg(R_A1); });
    marked(eb::actor_clear_velocity_acceleration::address, "clear");
    // Besides checking its arguments, this fake reads the monster's height at the moment of the
    // call. That lets the landing test prove that the height was corrected before the camera
    // record was filled from the actor.
    fake_fn(eb::record_2752_set_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A2), MONSTER);
      log.push_back({"camera", reg(R_A1)});
      camera_saw_y = psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y);  // the shake's source
    });
    // The yaw has to be measured from the monster's position to its target point, in that order.
    // The returned target_yaw is then the input to the turn targets and facings that the tests
    // expect.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
      log.push_back({"yaw", 0});
      reg(R_V0) = target_yaw;
    });
    // The turn target must already be stored when steering is called, as the difference between
    // wanted and current yaw wrapped to 16 bits. In the cruise test a wanted 0x3000 and a current
    // 0x1000 give 0x2000.
    logged(gt::actor_flight_steer::address, "steer", [this] {
      EXPECT_EQ(reg(R_A2), EM75_STEER_RECORD_A);
      EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), (target_yaw - psp_load_u32(MONSTER + GAME_ACTOR_YAW)) & 0xFFFF);
    });
    // Logs the answer it gives and not an argument, so {"inside", 1} in an expected log means that
    // the monster was still within its area's rectangle on that frame.
    fake_fn(gs::point_in_table_rect::address, [this] {
      EXPECT_EQ(reg(R_A0), psp_load_u16(MONSTER + GAME_ACTOR_AREA));
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      log.push_back({"inside", inside});
      reg(R_V0) = inside;
    });
    marked(gt::actor_enter_destination_area::address, "enter");
    fake_fn(eb::menu_context_byte_1399_update::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), MONSTER);
      log.push_back({"notice", 0});
    });
    logged(gt::actor_copy_slots_1284_to_1290::address, "slots", [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_TARGET_POINT);
    });
    logged(gt::actor_area_exit_point::address, "edge", [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_TARGET_POINT);
    });
    // The answer is either the address of a point or 0 for no point; the fly-out picks its first
    // target by it.
    logged(gt::actor_id_switch::address, "switch", [this] { reg(R_V0) = switch_answer; });
    logged(gt::actor_turn_toward_target::address, "turn", [this] {
      EXPECT_EQ(reg(R_A2), 1u);
      reg(R_V0) = turned;
    });
  }
  // For callees whose only checked argument is the monster in a0; the logged value is a plain 0.
  // The name is captured as a pointer, so callers must pass a string literal or something else
  // that outlives the fake.
  void marked(u32 address, const char* what) {
    fake_fn(address, [this, what] {
      EXPECT_EQ(reg(R_A0), MONSTER) << what;
      log.push_back({what, 0});
    });
  }
  void flt(u32 at, f32 v) { psp_store_float(MONSTER + at, v); }
  f32 flt(u32 at) { return psp_load_float(MONSTER + at); }
  u32 word(u32 at) { return psp_load_u32(MONSTER + at); }
  // The fakes read these when they are called, not when they are installed, so a test can change
  // an answer between two runs. gtest builds a new fixture for each test, which brings the
  // defaults back: inside the area, not turned, sub-state not done.
  u32 target_yaw = 0, inside = 1, switch_answer = 0, turned = 0, substate_done = 0, moved_by = 0;
  f32 camera_saw_y = 0.0f;
};

// Variant 0 plays motion 31 first and waits for it to end before motion 18; variant 1 goes
// straight to motion 18. From there both share the same steps.
TEST_F(Em75AreaFlightsTest, TheMotion18ActionPlaysItsVariantsAndDrivesTheSubstateFromFrame60) {
  // A non-zero start value, so that the 0 expected after motion 18 starts must have been written
  // by the action.
  psp_store_u8(MONSTER + EM75_MONSTER_GROUP2_FLAG, 9);
  run(em::em75_action_motion18_substate::address, 0x100);  // the low byte counts
  EXPECT_EQ(log, (Log{{"motion", 31}}));
  EXPECT_EQ(step(), 1u);
  running(true);
  run(em::em75_action_motion18_substate::address);
  EXPECT_TRUE(log.empty());
  running(false);
  run(em::em75_action_motion18_substate::address);
  EXPECT_EQ(log, (Log{{"motion", 18}, {"substate", 3}}));
  EXPECT_EQ(psp_load_u8(MONSTER + EM75_MONSTER_GROUP2_FLAG), 0u);
  EXPECT_EQ(step(), 2u);
  // Back to the start for variant 1, which reaches step 2 in a single call where variant 0 needed
  // its first motion to finish.
  set_step(0);
  run(em::em75_action_motion18_substate::address, 1);
  EXPECT_EQ(log, (Log{{"motion", 18}, {"substate", 3}}));
  EXPECT_EQ(step(), 2u);
  run(em::em75_action_motion18_substate::address);
  EXPECT_EQ(log, (Log{{"window", 60}}));
  // Answers yes for frame 60 alone. The sub-state update must run in the very call that sees the
  // window, not one frame later.
  window = [](f32 f) { return f == 60.0f ? 1u : 0u; };
  run(em::em75_action_motion18_substate::address);
  EXPECT_EQ(log, (Log{{"window", 60}, {"update", 0}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  running(true);
  run(em::em75_action_motion18_substate::address);
  EXPECT_EQ(log, (Log{{"update", 0}}));
  // The update still runs on the frame where the motion is found ended, before the finish is
  // called.
  running(false);
  run(em::em75_action_motion18_substate::address);
  EXPECT_EQ(log, (Log{{"update", 0}, {"group2", 0}}));
  EXPECT_EQ(step(), 4u);
}

// The speeds lie on a ladder that starts at -10 and goes down by 0.75, the same amount that the
// descent takes off again per frame. A surplus height of 100 gives -16, which is eight steps down.
// At or below the 1000 mark no step is taken. A huge height stops at -200.5, the first value on
// the ladder past -200.
TEST_F(Em75AreaFlightsTest, TheDescentWorksOutItsStartingSpeed) {
  struct Case {
    f32 above;  // over the landing height + 1000
    f32 speed;
  };
  const Case CASES[] = {{100.0f, -16.0f}, {0.0f, -10.0f}, {-50.0f, -10.0f}, {1e9f, -200.5f}};
  for (u32 choice : {0u, 2u}) {
    for (const Case& c : CASES) {
      SCOPED_TRACE(testing::Message() << choice << " " << c.above);
      set_step(0);
      flt(GAME_ACTOR_GROUND_HEIGHT, 100.0f);
      flt(GAME_ACTOR_TARGET_POINT + 4, 300.0f);
      // Choice 0 lands on the ground height and choice 2 on the target point's height. The two
      // differ by 200, so using the wrong one would change the expected speed.
      const f32 h = choice == 0 ? 100.0f : 300.0f;
      flt(GAME_ACTOR_POSITION_Y, h + 1000.0f + c.above);
      // Non-zero angles, so that the zeros checked after the call prove a write. The middle word
      // of the move angles is left out here because the descent fills it from the yaw when it
      // moves.
      psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 5);
      psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 5);
      psp_store_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES, 5);
      psp_store_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES + 8, 5);
      run(em::em75_action_descend_land::address, choice);
      EXPECT_EQ(log, (Log{{"motion", 15}, {"clear", 0}}));
      EXPECT_EQ(flt(GAME_ACTOR_LIFT_A), c.speed);
      EXPECT_EQ(step(), 1u);
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
      EXPECT_EQ(word(GAME_ACTOR_PITCH) | word(GAME_ACTOR_ROLL), 0u);
      EXPECT_EQ(word(EM75_MONSTER_MOVE_ANGLES) | word(EM75_MONSTER_MOVE_ANGLES + 8), 0u);
    }
  }
}

// Follows the descent from the slowing fall, through the landing motion, to touch-down. The height
// bound for the landing motion is strict, while touch-down includes the exact landing height.
TEST_F(Em75AreaFlightsTest, TheDescentComesDownAndLands) {
  flt(GAME_ACTOR_GROUND_HEIGHT, 100.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1234);
  set_step(1);
  flt(GAME_ACTOR_LIFT_A, -16.0f);
  // One unit under the floor + 2800, so the height already allows the next motion. The running
  // motion is what holds the step back here.
  flt(GAME_ACTOR_POSITION_Y, 2899.0f);
  running(true);
  run(em::em75_action_descend_land::address, 0);
  EXPECT_EQ(log, (Log{{"move", MONSTER + EM75_MONSTER_MOVE_ANGLES}}));
  EXPECT_EQ(word(EM75_MONSTER_MOVE_ANGLES + 4), 0x1234u);
  EXPECT_EQ(flt(GAME_ACTOR_LIFT_A), -15.25f);
  // -10 is the slowest fall: from here the speed is left alone, where -16 became -15.25 one call
  // earlier.
  flt(GAME_ACTOR_LIFT_A, -10.0f);
  running(false);
  flt(GAME_ACTOR_POSITION_Y, 2900.0f);
  run(em::em75_action_descend_land::address, 0);  // not below the floor + 2800
  EXPECT_EQ(flt(GAME_ACTOR_LIFT_A), -10.0f);
  EXPECT_EQ(step(), 1u);
  flt(GAME_ACTOR_POSITION_Y, 2899.0f);
  run(em::em75_action_descend_land::address, 0);
  EXPECT_EQ(log.back(), (Call{"motion", 11}));
  EXPECT_EQ(step(), 2u);
  // Half a unit above the landing height must not count as landed, so only the table step runs.
  flt(GAME_ACTOR_POSITION_Y, 100.5f);
  run(em::em75_action_descend_land::address, 0);
  EXPECT_EQ(log, (Log{{"table", 0}}));
  struct Case {
    u32 choice;
    Log log;
    u32 ground;
    f32 y;
  };
  // Choice 0 lands on the ground: ground state 0 and a camera record. Choice 1 lands at the target
  // height: ground state 4 and no camera call.
  const Case CASES[] = {
      {0, {{"table", 0}, {"motion", 19}, {"camera", 1}}, 0, 100.0f},
      {1, {{"table", 0}, {"motion", 19}}, 4, 300.0f},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.choice);
    set_step(2);
    flt(GAME_ACTOR_TARGET_POINT + 4, 300.0f);
    flt(GAME_ACTOR_POSITION_Y, c.y);  // exactly at the landing height
    psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 7);
    psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 7);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    run(em::em75_action_descend_land::address, c.choice);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(flt(GAME_ACTOR_POSITION_Y), c.y);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), c.ground);
    EXPECT_EQ(word(GAME_ACTOR_PITCH) | word(GAME_ACTOR_ROLL), 0u);
    // Below it: set on the landing height.
    set_step(2);
    flt(GAME_ACTOR_POSITION_Y, c.y - 1.0f);
    // Cleared so that a value left from the previous landing cannot satisfy the check below. The
    // camera fake must see the corrected height, c.y, and not c.y - 1.
    camera_saw_y = 0.0f;
    run(em::em75_action_descend_land::address, c.choice);
    EXPECT_EQ(flt(GAME_ACTOR_POSITION_Y), c.y);
    if (c.choice == 0) { EXPECT_EQ(camera_saw_y, c.y); }
  }
}

// Once the landing motion has ended, kinds 75 and 81 with status 0 play motion 32 and go on to
// step 4. The other cases finish from step 3: choice 0 through the plain finish, choice 1 through
// the group 2 finish with 2. The finish fakes only log, so the step number stays at 3 there.
TEST_F(Em75AreaFlightsTest, TheLandingEndsByKindStatusAndChoice) {
  struct Case {
    u32 kind, status, choice;
    Log log;
    u32 step;
  };
  const Case CASES[] = {
      {75, 0, 0, {{"motion", 32}}, 4}, {81, 0, 1, {{"motion", 32}}, 4}, {76, 0, 0, {{"finish", 0}}, 3},
      {75, 1, 0, {{"finish", 0}}, 3},  {88, 0, 1, {{"group2", 2}}, 3},
  };
  flt(GAME_ACTOR_GROUND_HEIGHT, 0.0f);
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.status << " " << c.choice);
    set_kind(c.kind);
    psp_store_u8(MONSTER + GAME_ACTOR_STATUS, c.status);
    set_step(3);
    running(true);
    run(em::em75_action_descend_land::address, c.choice);
    EXPECT_TRUE(log.empty());
    running(false);
    run(em::em75_action_descend_land::address, c.choice);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(step(), c.step);
  }
  // The end of motion 32 leads to the group 2 finish for a non-zero choice too, so the closing
  // motion only delays that ending.
  set_step(4);
  run(em::em75_action_descend_land::address, 2);
  EXPECT_EQ(log, (Log{{"group2", 2}}));
  // Every call ends at the landing height or above: here the target height for a1 non-zero.
  set_step(9);
  flt(GAME_ACTOR_TARGET_POINT + 4, 50.0f);
  flt(GAME_ACTOR_POSITION_Y, 10.0f);
  run(em::em75_action_descend_land::address, 1);
  EXPECT_EQ(flt(GAME_ACTOR_POSITION_Y), 50.0f);
  flt(GAME_ACTOR_POSITION_Y, 60.0f);
  run(em::em75_action_descend_land::address, 1);
  EXPECT_EQ(flt(GAME_ACTOR_POSITION_Y), 60.0f);
}

// Runs the climb-out from its start to the idle step before the hand-over, which has its own test.
// The action finds its step code through a table of addresses in guest memory.
TEST_F(Em75AreaFlightsTest, TheClimbOutGoesThroughItsStepTable) {
  const u32 STEPS[] = {0x09d2aba0, 0x09d2ac00, 0x09d2acd8, 0x09d2ada0, 0x09d2adac, 0x09d2ae68};
  // The table must be in memory before the first run, one 4-byte address for each of steps 0 to 5.
  for (u32 k = 0; k < 6; ++k) psp_store_u32(EM75_CLIMB_OUT_STEPS + 4 * k, STEPS[k]);
  psp_store_u8(MONSTER + EM75_MONSTER_GROUP2_FLAG, 3);
  psp_store_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES, 9);
  psp_store_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES + 8, 9);
  run(em::em75_action_climb_out::address);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(word(EM75_MONSTER_MOVE_ANGLES) | word(EM75_MONSTER_MOVE_ANGLES + 8), 0u);
  EXPECT_EQ(log, (Log{{"motion", 15}, {"clear", 0}, {"edge", MONSTER + GAME_ACTOR_TARGET_POINT}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(flt(GAME_ACTOR_LIFT_A), 20.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + EM75_MONSTER_GROUP2_FLAG), 0u);
  // The climb: faster only more than 500 above the floor and below 100.
  struct Climb {
    f32 y, lift, next_lift;
  };
  // The limit is tested before 0.75 is added, so the speed may pass 100 once: 99.5 becomes 100.25
  // and then stays. Exactly 500 above the floor is not yet enough to speed up.
  const Climb CLIMBS[] = {{500.0f, 20.0f, 20.0f}, {500.5f, 20.0f, 20.75f}, {600.0f, 99.5f, 100.25f}, {600.0f, 100.25f, 100.25f}};
  flt(GAME_ACTOR_GROUND_HEIGHT, 0.0f);
  // Far above the heights in the climb cases, so none of them can end the climb and the step stays
  // at 1.
  flt(GAME_ACTOR_TARGET_POINT + 4, 5000.0f);
  for (const Climb& c : CLIMBS) {
    SCOPED_TRACE(c.y);
    set_step(1);
    flt(GAME_ACTOR_POSITION_Y, c.y);
    flt(GAME_ACTOR_LIFT_A, c.lift);
    run(em::em75_action_climb_out::address);
    EXPECT_EQ(log, (Log{{"move", MONSTER + GAME_ACTOR_PITCH}}));
    EXPECT_EQ(flt(GAME_ACTOR_LIFT_A), c.next_lift);
    EXPECT_EQ(step(), 1u);
  }
  // Reaching the target height exactly is enough to end the climb. The substep and ground state
  // are set to other values first, so the checks show that this call writes both.
  flt(GAME_ACTOR_POSITION_Y, 5000.0f);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 3);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
  run(em::em75_action_climb_out::address);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(log, (Log{{"move", MONSTER + GAME_ACTOR_PITCH}, {"clear", 0}, {"motion", 23}, {"substate", 7}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP), 0u);
  EXPECT_EQ(flt(GAME_ACTOR_FORWARD_SPEED), 50.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + EM75_MONSTER_GROUP2_FLAG), 1u);
  // The cruise: the sub-state until the motion has ended, then the steering, until outside.
  running(true);
  run(em::em75_action_climb_out::address);
  EXPECT_EQ(log, (Log{{"update", 0}, {"inside", 1}}));
  // The call that finds the motion ended still updates the sub-state and starts motion 14, but
  // does not steer yet. The next call steers although the motion is still reported as ended, so
  // the action itself has to remember that the change was made.
  running(false);
  run(em::em75_action_climb_out::address);
  EXPECT_EQ(log, (Log{{"update", 0}, {"motion", 14}, {"inside", 1}}));
  target_yaw = 0x3000;
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1000);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 0x77);
  // The area test comes after the move, so leaving the rectangle ends the cruise on the same frame
  // that steered.
  inside = 0;
  run(em::em75_action_climb_out::address);
  EXPECT_EQ(log, (Log{{"yaw", 0}, {"steer", 1249}, {"move", MONSTER + EM75_MONSTER_MOVE_ANGLES}, {"inside", 0}}));
  EXPECT_EQ(word(EM75_MONSTER_MOVE_ANGLES), 0x77u);
  EXPECT_EQ(word(EM75_MONSTER_MOVE_ANGLES + 4), 0x1000u);
  EXPECT_EQ(step(), 3u);
  // Step 3 spends one call doing nothing but advancing to step 4, where the hand-over happens.
  run(em::em75_action_climb_out::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(), 4u);
  // A step of 6 or more runs only the exit, which lifts the monster to the floor.
  set_step(6);
  flt(GAME_ACTOR_GROUND_HEIGHT, 40.0f);
  flt(GAME_ACTOR_POSITION_Y, 30.0f);
  run(em::em75_action_climb_out::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(flt(GAME_ACTOR_POSITION_Y), 40.0f);
}

// The climb-out and the fly-out share the same hand-over and retry, at steps 4 and 3. A next area
// of 0xFFFF, or one equal to the current destination, keeps the destination and asks for change(2,
// 9, 1). A different area asks for change(2, 13, 1), but it is stored as the destination only with
// the gate open.
TEST_F(Em75AreaFlightsTest, TheHandOverTakesTheNextDestinationOnlyThroughTheGate) {
  const u32 STEPS[] = {0x09d2aba0, 0x09d2ac00, 0x09d2acd8, 0x09d2ada0, 0x09d2adac, 0x09d2ae68};
  for (u32 k = 0; k < 6; ++k) psp_store_u32(EM75_CLIMB_OUT_STEPS + 4 * k, STEPS[k]);
  struct Case {
    u32 next, gate;
    Log log;
    u32 dest;
  };
  // The order of the notice differs: it comes before the change when there is no new area and
  // after it when there is one. The target slots are copied only when the new destination is
  // taken.
  const Case CASES[] = {
      {0xFFFF, 1, {{"enter", 0}, {"notice", 0}, change(2, 9, 1)}, 7},
      {7, 1, {{"enter", 0}, {"notice", 0}, change(2, 9, 1)}, 7},
      {12, 0, {{"enter", 0}, change(2, 13, 1), {"notice", 0}}, 7},
      {12, 1, {{"enter", 0}, {"slots", MONSTER + GAME_ACTOR_TARGET_POINT}, change(2, 13, 1), {"notice", 0}}, 12},
  };
  for (u32 fn : {u32{em::em75_action_climb_out::address}, u32{em::em75_action_fly_out_via_centre::address}}) {
    for (const Case& c : CASES) {
      SCOPED_TRACE(testing::Message() << std::hex << fn << std::dec << " " << c.next << " " << c.gate);
      const u32 at = fn == em::em75_action_climb_out::address ? 4 : 3;
      set_step(at);
      psp_store_u16(MONSTER + GAME_ACTOR_DESTINATION_AREA, 7);
      psp_store_u16(MONSTER + GAME_ACTOR_ROUTE_TARGET_AREA, c.next);
      // Cleared so that the mode of 3 expected with the new destination must come from this run.
      psp_store_u16(MONSTER + GAME_ACTOR_REQUEST_MODE, 0);
      controlled(c.gate);
      run(fn);
      EXPECT_EQ(log, c.log);
      EXPECT_EQ(step(), at + 1);
      EXPECT_EQ(timer(), 600);
      EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_DESTINATION_AREA), c.dest);
      if (c.dest == 12) {
        EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_INDEX), 12u);
        EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_MODE), 3u);
      }
      // The retry runs the hand-over again on the next frame, only through the gate.
      controlled(0);
      run(fn);
      EXPECT_EQ(step(), at + 1);
      controlled(1);
      run(fn);
      EXPECT_EQ(step(), at);
      EXPECT_TRUE(log.empty());
    }
  }
}

// The lift-off is airborne when its motion starts, and again after it, whatever the motion left.
TEST_F(Em75AreaFlightsTest, TheLiftOffIsAirborneAtItsMotionAndAfter) {
  u32 ground_at_motion = 0;
  // Takes the place of the fixture's motion fake. It notes the ground state at the call and then
  // overwrites it with 7, so a store made only before the motion would leave 7 and a store made
  // only after it would show 0 at the motion. The captured local has to outlive the runs that use
  // the fake.
  logged(gt::actor_set_motion::address, "motion", [&ground_at_motion] {
    ground_at_motion = psp_load_u8(MONSTER + GAME_ACTOR_GROUND);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 7);
  });
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
  run(em::em75_action_liftoff_area_switch::address);
  EXPECT_EQ(ground_at_motion, 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
}

// Walks through the rise, the flight out of the area and the swap of area numbers. The rise adds
// 100 to the height per call while the monster turns.
TEST_F(Em75AreaFlightsTest, TheLiftOffRisesLeavesAndSwitchesTheAreaNumber) {
  run(em::em75_action_liftoff_area_switch::address);
  EXPECT_EQ(log, (Log{{"motion", 15}, {"clear", 0}, {"edge", MONSTER + GAME_ACTOR_TARGET_POINT}}));
  EXPECT_EQ(word(EM75_MONSTER_SCENE_TURN), 256u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM75_MONSTER_GROUP2_FLAG), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  flt(GAME_ACTOR_TARGET_POINT + 4, 300.0f);
  // 199 + 100 = 299 is one short of the target height, so the rise needs a second call.
  flt(GAME_ACTOR_POSITION_Y, 199.0f);
  run(em::em75_action_liftoff_area_switch::address);
  EXPECT_EQ(log, (Log{{"turn", 256}, {"table", 1}}));
  EXPECT_EQ(flt(GAME_ACTOR_POSITION_Y), 299.0f);
  EXPECT_EQ(step(), 1u);
  run(em::em75_action_liftoff_area_switch::address);
  EXPECT_EQ(step(), 2u);  // 399 reaches 300
  run(em::em75_action_liftoff_area_switch::address);
  EXPECT_EQ(log, (Log{{"motion", 12}, {"yaw", 0}, {"steer", 1249}, {"move", MONSTER + EM75_MONSTER_MOVE_ANGLES}, {"inside", 1}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(flt(GAME_ACTOR_FORWARD_SPEED), 50.0f);
  // The previous call already started motion 12 and set the speed, so this one only has to find
  // the monster outside to move on.
  inside = 0;
  run(em::em75_action_liftoff_area_switch::address);
  EXPECT_EQ(step(), 4u);
  // Area 15 becomes 19, and both 19 and 3 become 15: the swap tests for 15 alone and treats the
  // other tested numbers alike.
  for (u32 area : {15u, 19u, 3u}) {
    SCOPED_TRACE(area);
    set_step(4);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, area);
    run(em::em75_action_liftoff_area_switch::address);
    EXPECT_EQ(log, (Log{{"enter", 0}, {"notice", 0}, {"group2", 1}}));
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_AREA), area == 15 ? 19u : 15u);
    EXPECT_EQ(step(), 5u);
  }
  run(em::em75_action_liftoff_area_switch::address);
  EXPECT_TRUE(log.empty());
}

// The kind's parameters lead to a table whose first word is passed to the switch. If that answers
// with a point, its x and z are used. If it answers 0, half of the rectangle's extents are used:
// 3000 and 5000 give 1500 and 2500.
TEST_F(Em75AreaFlightsTest, TheFlyOutTakesTheKindsPointOrTheAreasMiddle) {
  constexpr u32 AREA = 5, KIND = 81;
  const u32 rect = AREA_RECTS + AREA_RECT_SIZE * AREA;
  psp_store_float(rect + AREA_RECT_EXTENT_X, 3000.0f);
  psp_store_float(rect + AREA_RECT_EXTENT_Z, 5000.0f);
  psp_store_float(rect + AREA_RECT_BASE, 700.0f);
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, AREA);
  set_kind(KIND);
  psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_TABLE_SET, TABLES);
  psp_store_u32(TABLES, 0x0ABC);
  psp_store_float(POINT, 11.0f);
  psp_store_float(POINT + 8, 33.0f);
  // Wider than 16 bits on purpose: only the low half, 0x2345, may reach the stored yaw.
  target_yaw = 0x12345;
  for (u32 answer : {POINT, 0u}) {
    SCOPED_TRACE(answer);
    set_step(0);
    switch_answer = answer;
    // Cleared on each pass, so the second pass cannot succeed on what the first one wrote.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
    psp_store_u32(MONSTER + EM75_MONSTER_SCENE_TURN, 0);
    run(em::em75_action_fly_out_via_centre::address);
    EXPECT_EQ(log, (Log{{"clear", 0}, {"switch", 0x0ABC}, {"yaw", 0}}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(word(EM75_MONSTER_SCENE_TURN), 256u);
    EXPECT_EQ(flt(GAME_ACTOR_TARGET_POINT), answer ? 11.0f : 1500.0f);
    // The height is the rectangle's base value in both cases; the point supplies only x and z.
    EXPECT_EQ(flt(GAME_ACTOR_TARGET_POINT + 4), 700.0f);
    EXPECT_EQ(flt(GAME_ACTOR_TARGET_POINT + 8), answer ? 33.0f : 2500.0f);
    EXPECT_EQ(word(GAME_ACTOR_YAW), 0x2345u);  // faces the target at once
    EXPECT_EQ(flt(GAME_ACTOR_FORWARD_SPEED), 80.0f);
    EXPECT_EQ(timer(), 900);
    EXPECT_EQ(step(), 1u);
  }
}

// Both legs can end by place or by time, and each ending is provoked separately. A countdown of 2
// survives one call as 1 and ends the leg on the next.
TEST_F(Em75AreaFlightsTest, TheFlyOutLegsEndNearTheTargetOutsideOrOnTheCountdown) {
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0);
  // Leg 1: near the target (height ignored), or the countdown out.
  flt(GAME_ACTOR_TARGET_POINT, 600.0f);
  // The target is 5000 high but 600 and 800 away on the ground, which makes exactly 1000. Counting
  // the height would put it far out of reach.
  flt(GAME_ACTOR_TARGET_POINT + 4, 5000.0f);
  flt(GAME_ACTOR_TARGET_POINT + 8, 800.0f);  // 1000 away in x and z
  set_step(1);
  // Enough time left that the countdown cannot be what ends the leg. Ending it also starts a new
  // countdown of 900 for leg 2.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 7);
  run(em::em75_action_fly_out_via_centre::address);
  EXPECT_EQ(log, (Log{{"yaw", 0}, {"steer", 229}, {"move", MONSTER + EM75_MONSTER_MOVE_ANGLES}, {"edge", MONSTER + GAME_ACTOR_TARGET_POINT}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 900);
  set_step(1);
  // Just over 1000 away now, so distance no longer ends the leg and only the countdown can.
  flt(GAME_ACTOR_TARGET_POINT + 8, 801.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 2);
  run(em::em75_action_fly_out_via_centre::address);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(timer(), 1);
  run(em::em75_action_fly_out_via_centre::address);
  EXPECT_EQ(step(), 2u);
  // Leg 2: outside the rectangle, or the countdown out.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 2);
  run(em::em75_action_fly_out_via_centre::address);
  EXPECT_EQ(log, (Log{{"yaw", 0}, {"steer", 225}, {"move", MONSTER + EM75_MONSTER_MOVE_ANGLES}, {"inside", 1}}));
  EXPECT_EQ(step(), 2u);
  run(em::em75_action_fly_out_via_centre::address);
  EXPECT_EQ(step(), 3u);
  set_step(2);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 50);
  // Leaving the area ends leg 2 at once, and the countdown stays at 50 because it is not run on
  // that frame.
  inside = 0;
  run(em::em75_action_fly_out_via_centre::address);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(timer(), 50);
}

// Choice 0 ends as soon as the turn reports that it is done. Choice 1 uses its full countdown, so
// that the height change can finish.
TEST_F(Em75AreaFlightsTest, TheTurnEndsWhenTurnedOrAfter150Frames) {
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1015);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1000);
  // 0x0800 - 0x1000 is negative and wraps to the 0xF800 expected as the turn target.
  target_yaw = 0x0800;
  run(em::em75_action_turn_to_point::address, 0);
  EXPECT_EQ(log, (Log{{"yaw", 0}}));  // motion 15 already plays
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), 0xF800u);
  EXPECT_EQ(word(EM75_MONSTER_SCENE_TURN), 384u);
  EXPECT_EQ(timer(), 150);
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1012);
  set_step(0);
  run(em::em75_action_turn_to_point::address, 1);
  EXPECT_EQ(log, (Log{{"motion", 15}, {"yaw", 0}}));
  run(em::em75_action_turn_to_point::address, 0);
  EXPECT_EQ(log, (Log{{"table", 1}, {"turn", 384}}));
  EXPECT_EQ(timer(), 149);
  turned = 1;
  run(em::em75_action_turn_to_point::address, 0);
  EXPECT_EQ(log, (Log{{"table", 1}, {"turn", 384}, {"group2", 0}}));
  EXPECT_EQ(step(), 2u);
  // With a1 = 1 the turn's answer is dropped and the height eases to 1000 over the target.
  set_step(1);
  // Each call covers the remaining height divided by the frames left. The goal is 500 + 1000 =
  // 1500, so the steps are 1500 / 3, 1000 / 2 and 500 / 1, and the height arrives exactly as the
  // countdown runs out. The turn fake still answers 1 here, yet the step must stay at 1.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 3);
  flt(GAME_ACTOR_TARGET_POINT + 4, 500.0f);
  flt(GAME_ACTOR_POSITION_Y, 0.0f);
  // Well below the start height, so that the floor limit cannot lift the monster and hide the
  // easing.
  flt(GAME_ACTOR_GROUND_HEIGHT, -1000.0f);
  run(em::em75_action_turn_to_point::address, 1);
  EXPECT_EQ(flt(GAME_ACTOR_POSITION_Y), 500.0f);  // 1500 / 3
  EXPECT_EQ(step(), 1u);
  run(em::em75_action_turn_to_point::address, 1);
  EXPECT_EQ(flt(GAME_ACTOR_POSITION_Y), 1000.0f);
  run(em::em75_action_turn_to_point::address, 1);
  EXPECT_EQ(flt(GAME_ACTOR_POSITION_Y), 1500.0f);
  EXPECT_EQ(log.back(), (Call{"group2", 0}));
  EXPECT_EQ(step(), 2u);
  run(em::em75_action_turn_to_point::address, 1);
  EXPECT_TRUE(log.empty());
}

// The angles step back toward 0 while the sub-state runs. When it reports done, the action asks
// for a change and then repeats the request on later frames while the gate is open.
TEST_F(Em75AreaFlightsTest, TheLevelOutReturnsPitchAndRollThenAsksForAction21) {
  run(em::em75_action_level_out::address);
  EXPECT_EQ(log, (Log{{"motion", 90}, {"substate", 4}}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  psp_store_u32(MONSTER + EM75_MONSTER_PITCH_RETURN_RATE, 256);
  psp_store_u32(MONSTER + EM75_MONSTER_ROLL_RETURN_RATE, 16);
  struct Case {
    u32 pitch, roll, pitch2, roll2;
  };
  // An angle of 0 is left alone, one below 0x8000 goes down by its rate and one from 0x8000 up
  // goes up, with the result cut to 16 bits. There is no stop at 0: a pitch of 5 less 256 becomes
  // 0xFF05. The side is judged on the whole signed word, so a roll of 0xFFFFFFFF counts as -1 and
  // goes down to 0xFFEF.
  const Case CASES[] = {{0, 0, 0, 0}, {0xFF00, 0x7FFF, 0, 0x7FEF}, {0x100, 0x8000, 0, 0x8010}, {5, 0xFFFFFFFF, 0xFF05, 0xFFEF}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.pitch);
    psp_store_u32(MONSTER + GAME_ACTOR_PITCH, c.pitch);
    psp_store_u32(MONSTER + GAME_ACTOR_ROLL, c.roll);
    run(em::em75_action_level_out::address);
    EXPECT_EQ(log, (Log{{"update", 0}}));
    EXPECT_EQ(word(GAME_ACTOR_PITCH), c.pitch2);
    EXPECT_EQ(word(GAME_ACTOR_ROLL), c.roll2);
  }
  substate_done = 0x100;  // only the low byte counts
  run(em::em75_action_level_out::address);
  EXPECT_EQ(step(), 1u);
  substate_done = 1;
  run(em::em75_action_level_out::address);
  EXPECT_EQ(log, (Log{{"update", 0}, {"clear", 0}, {"motion", 15}, change(2, 1, 1)}));
  EXPECT_EQ(timer(), 300);
  EXPECT_EQ(step(), 2u);
  // With the gate closed the waiting step makes no request; opening it brings the same change(2,
  // 1, 1) again.
  controlled(0);
  run(em::em75_action_level_out::address);
  EXPECT_TRUE(log.empty());
  controlled(1);
  run(em::em75_action_level_out::address);
  EXPECT_EQ(log, (Log{change(2, 1, 1)}));
}

}  // namespace
