// The em01 area departures: the leave-area action's step blocks through its table (the climb and
// its boost, the flight out of the rectangle, the pause, the move with its two requests and the
// wait), the lift-off's rise, flight and area switch, and the height clamp of every frame.
#include "game/em01/monster/em01_test_fixture.h"

#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// Plays the two departure flights frame by frame: climb, flight out of the rectangle, then the
// move into the destination and the next action. The leave-area handler jumps through a table in
// memory, which the fixture fills with the block addresses, while the lift-off picks its step by
// comparing. The fakes log their calls with the current step, and some check that fields were
// written before the call. They do not move the actor, so a test places the height itself and only
// the handlers' own arithmetic changes it.
constexpr u32 MENU = 0x08C50000;

class Em01DeparturesTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_set_motion();
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    actor_fake(em::em01_enter_action_2_14_or_15::address, "enter");
    actor_fake(em::em01_table_step::address, "table");
    actor_fake(eb::actor_clear_velocity_acceleration::address, "clear", {});
    actor_fake(gt::actor_move_to_destination_area::address, "transfer", {});
    fake_fn(gt::actor_border_point_toward_area::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_TARGET_POINT);
      note("border");
    });
    fake_fn(gt::actor_copy_slots_1284_to_1290::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_TARGET_POINT);
      // The request fields are read at the moment of the call, so the log proves that the handler
      // stored them before asking for the copy.
      note("route " + std::to_string(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX)) + "," +
           std::to_string(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_MODE)));
    });
    fake_fn(eb::menu_context_byte_1399_update::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), ACTOR);
      note("notice");
    });
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Logs which angle block the move was given, as an offset into the actor: 496 is
      // GAME_ACTOR_PITCH, used in the climb, while the flight out passes the block at 2000.
      note("move " + std::to_string(reg(R_A1) - ACTOR));
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), ACTOR + GAME_ACTOR_TARGET_POINT);
      reg(R_V0) = 0x10100;
    });
    fake_fn(gt::actor_steer_step::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), EM01_STEER_RECORD_A);
      // The relative yaw is in place before the steering: 0x0100 - 0x0300.
      EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), 0xFE00u);
      note("steer " + std::to_string(reg(R_A1)));
      // A changed pitch stands for the result of the steering; finding 0x77 in the move angles
      // later shows that they were copied after this call and not before it.
      psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 0x77);
    });
    fake_fn(gs::point_in_table_rect::address, [this] {
      // The area passed is the actor's own, set to 6 at the end of this setup, and not the
      // destination.
      EXPECT_EQ(reg(R_A0), 6u);
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_POSITION);
      reg(R_V0) = inside;
    });
    fake_fn(gt::actor_turn_toward_target::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 1u);
      note("turn " + std::to_string(reg(R_A1)));
    });
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x300);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, 6);
    // The step table leads each step to its block.
    const u32 blocks[6] = {em::psp_func_09D1DE08::address, em::psp_func_09D1DE68::address,
                           em::psp_func_09D1DF2C::address, em::psp_func_09D1DFA8::address,
                           em::psp_func_09D1DFB4::address, em::psp_func_09D1E070::address};
    // The handler loads its jump target from this table with 4 bytes a step, so the entries must
    // be in place before the first run and in step order.
    for (u32 k = 0; k < 6; ++k) psp_store_u32(EM01_LEAVE_AREA_STEPS + 4 * k, blocks[k]);
  }
  static f32 y() { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  static void y(f32 v) { psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, v); }
  static f32 vy() { return psp_load_float(ACTOR + GAME_ACTOR_LIFT_A); }
  // Nonzero keeps the actor inside the area's rectangle; a test sets it to 0 to let the flight out
  // finish.
  u32 inside = 1;
};

TEST_F(Em01DeparturesTest, LeaveAreaClimbsTowardTheBorderPoint) {
  psp_store_u8(ACTOR + EM01_MONSTER_MOVE_FLAG, 1);
  // Nonzero values are planted in the first and third move angles so that the start's clearing of
  // both can be seen.
  psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES, 9);
  psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8, 9);
  EXPECT_EQ(run(em::em01_act_leave_area::address), (Log{"motion 15 @1", "clear @1", "border @1"}));
  EXPECT_EQ(vy(), 20.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_MOVE_FLAG), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8), 0u);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_Y, 2000.0f);
  y(500.0f);  // not above the floor + 500: no boost
  EXPECT_EQ(run(em::em01_act_leave_area::address), Log{"move 496 @1"});
  EXPECT_EQ(vy(), 20.0f);
  // Half a unit above the limit is enough: the rise speed gains 0.75 and goes from 20.0 to 20.75.
  y(500.5f);
  EXPECT_EQ(run(em::em01_act_leave_area::address), Log{"move 496 @1"});
  EXPECT_EQ(vy(), 20.75f);
  // The limit of 100 is checked before adding, so 99.5 still gets its boost and ends at 100.25.
  // The next frame finds the speed no longer below 100 and leaves it, so a boost can pass the
  // limit by less than 0.75.
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 99.5f);
  EXPECT_EQ(run(em::em01_act_leave_area::address), Log{"move 496 @1"});
  EXPECT_EQ(vy(), 100.25f);
  EXPECT_EQ(run(em::em01_act_leave_area::address), Log{"move 496 @1"});
  EXPECT_EQ(vy(), 100.25f);
  // Exactly the target height counts as arrived, because the comparison is at or above.
  y(2000.0f);
  // The fields the arrival writes hold the pattern, not what the first step left there.
  pattern_fill(ACTOR + GAME_ACTOR_GROUND, 1);
  pattern_fill(ACTOR + EM01_MONSTER_MOVE_FLAG, 1);
  pattern_fill(ACTOR + GAME_ACTOR_FORWARD_SPEED, 4);
  // With all bits set beforehand, a start that wrote a constant or cleared too much would show up
  // in the check below.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
  EXPECT_EQ(run(em::em01_act_leave_area::address), (Log{"move 496 @1", "clear @2", "motion 12 @2"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), ~GAME_ACTOR_STATE_BIT_1);  // the start bit only
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 50.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_MOVE_FLAG), 1u);
}

TEST_F(Em01DeparturesTest, LeaveAreaFliesOutThenPausesAFrame) {
  set_step(2);
  EXPECT_EQ(run(em::em01_act_leave_area::address), (Log{"steer 1249 @2", "move 2000 @2"}));
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES), 0x77u);
  // The second angle is the actor's yaw as set up; the steering fake leaves it alone.
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 4), 0x300u);
  // The steering and the move still run in the frame that finds the actor outside, since the
  // rectangle is tested after them. That frame ends in step 3, and the next does nothing but go on
  // to step 4.
  inside = 0;
  EXPECT_EQ(run(em::em01_act_leave_area::address), (Log{"steer 1249 @2", "move 2000 @2"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(run(em::em01_act_leave_area::address), Log{});
  EXPECT_EQ(step(), 4u);
}

TEST_F(Em01DeparturesTest, LeaveAreaTransferRequestsByTheFinalDestination) {
  // The route target picks the branch: 0xFFFF or a value equal to the destination leads to action
  // (2, 9), a different one to (2, 13). With route 9 and destination 8, only a controlled actor
  // takes 9 over as its destination and asks for the slot copy; otherwise 8 stays. The order
  // differs as well: the notice comes before the action change in the first branch and after it in
  // the second.
  const struct {
    u32 final_area, destination, controlled;
    Log calls;
    u32 destination_after;
  } cases[] = {
      {0xFFFF, 8, 1, {"transfer @5", "notice @5", "next 2,9,1 @5"}, 8},
      {8, 8, 1, {"transfer @5", "notice @5", "next 2,9,1 @5"}, 8},
      {9, 8, 0, {"transfer @5", "next 2,13,1 @5", "notice @5"}, 8},
      {9, 8, 1, {"transfer @5", "route 9,3 @5", "next 2,13,1 @5", "notice @5"}, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.final_area);
    // Each case has to enter at step 4 again, as the block moves on to 5 before it does anything
    // else.
    set_step(4);
    psp_store_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA, c.final_area);
    psp_store_u16(ACTOR + GAME_ACTOR_DESTINATION_AREA, c.destination);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, c.controlled);
    EXPECT_EQ(run(em::em01_act_leave_area::address), c.calls);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 600u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_DESTINATION_AREA), c.destination_after);
  }
  // Step 5 goes back to the transfer while +1755 is set.
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
  // The step is still 5 from the last case. Without the controlled byte it waits there with no
  // calls; with it the step only goes back to 4, and the transfer itself would follow a frame
  // later.
  EXPECT_EQ(run(em::em01_act_leave_area::address), Log{});
  EXPECT_EQ(step(), 5u);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(run(em::em01_act_leave_area::address), Log{});
  EXPECT_EQ(step(), 4u);
}

TEST_F(Em01DeparturesTest, LeaveAreaClampsEveryFrameAndIgnoresLaterSteps) {
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 30.0f);
  // Step 3 goes through the table, while 6, 7 and 200 are past its six entries and skip the jump.
  // They still reach the shared tail, which lifts a height below the floor up to it, here from -1
  // to 30.
  for (u32 s : {3u, 6u, 7u, 200u}) {
    set_step(s);
    y(-1.0f);
    run(em::em01_act_leave_area::address);
    EXPECT_EQ(y(), 30.0f) << s;
  }
  EXPECT_EQ(step(), 200u);
  // A height above the floor is left as it is, so the clamp works in one direction only.
  y(31.0f);
  run(em::em01_act_leave_area::address);
  EXPECT_EQ(y(), 31.0f);
}

TEST_F(Em01DeparturesTest, LiftOffRisesFliesOutAndSwitchesTheArea) {
  psp_store_u8(ACTOR + EM01_MONSTER_MOVE_FLAG, 0);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 0);
  EXPECT_EQ(run(em::em01_act_lift_off_leave::address), (Log{"motion 15 @1", "clear @1", "border @1"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_YAW_STEP), 256u);
  EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_MOVE_FLAG), 1u);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_Y, 250.0f);
  // The rise is 100 a frame: 100 becomes 200, still below the target of 250, and the next frame
  // reaches 300 and moves to step 2.
  y(100.0f);
  EXPECT_EQ(run(em::em01_act_lift_off_leave::address), (Log{"turn 256 @1", "table 1 @1"}));
  EXPECT_EQ(y(), 200.0f);
  EXPECT_EQ(run(em::em01_act_lift_off_leave::address), (Log{"turn 256 @1", "table 1 @1"}));
  EXPECT_EQ(step(), 2u);
  // Step 2 sets speed and motion once, then falls into the flight code in the same frame, so all
  // three calls carry step 3.
  EXPECT_EQ(run(em::em01_act_lift_off_leave::address), (Log{"motion 12 @3", "steer 1249 @3", "move 2000 @3"}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 50.0f);
  inside = 0;
  EXPECT_EQ(run(em::em01_act_lift_off_leave::address), (Log{"steer 1249 @3", "move 2000 @3"}));
  EXPECT_EQ(step(), 4u);
  // Only 15 turns into 19; every other area, 6 included, turns into 15.
  for (auto [area, after] : {std::pair<u32, u32>{15, 19}, {19, 15}, {6, 15}}) {
    set_step(4);
    // The transfer fake writes the area itself, so the expected result comes out only if the
    // handler reads the area after the transfer.
    fake_fn(gt::actor_move_to_destination_area::address, [this, area] {
      note("transfer");
      psp_store_u16(ACTOR + GAME_ACTOR_AREA, area);
    });
    EXPECT_EQ(run(em::em01_act_lift_off_leave::address), (Log{"transfer @5", "notice @5", "enter 1 @5"}));
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_AREA), after) << area;
  }
  EXPECT_EQ(run(em::em01_act_lift_off_leave::address), Log{});
}

}  // namespace
