// The airborne group-2 handlers: the area exit with its steps and the floor-clamp tail, the flight
// to the target point, the approach, the target cycle and the four short flights.
#include "game/em40/monster/em40_test_fixture.h"

#include "game/game_task/actor_core/actor_target.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/em40/globals.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// An address for the menu context. SetUp stores it behind MENU_CONTEXT_PTR, and the ping fake
// checks that exactly this value reaches it as the first argument.
constexpr u32 MENU_CONTEXT = 0x08CC0000;

// Shared base for the airborne handlers. It replaces the functions they call with fakes that write
// to one ordered log, so a test compares the whole sequence of calls and then reads the actor's
// fields from emulated memory. The move fake changes the height, which lets a handler that tests
// its height after moving see a real change.
class FlightTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    // The extra check runs on each motion start, so every handler tested here must pass zero in
    // both trailing arguments.
    logged(gt::actor_set_motion::address, "motion", [] {
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
    });
    logged(em::em40_enter_group2_action::address, "enter");
    noted(eb::actor_clear_velocity_acceleration::address, "clear");
    noted(eb::actor_clear_acceleration::address, "clear acceleration");
    // The result has bits above the low 16 on purpose. Handlers must cut 0x31000 down to 0x1000
    // before using it as an angle, and the yaw and turn target checks below would show a missing
    // mask.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(guest_regs.r[R_A2], ACTOR + GAME_ACTOR_TARGET_POINT);
      guest_regs.r[R_V0] = 0x31000;
    });
    // The turn target is the wanted yaw minus the current one, cut to 16 bits: 0x1000 - 0x234 =
    // 0xDCC. It must be stored before this call, and the actor's yaw must still be 0x234. The log
    // entry carries the parameter block in its name and the options as its value.
    fake_fn(gt::actor_flight_update::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), (0x1000u - 0x234u) & 0xFFFF);
      log.push_back({"steer " + std::to_string(guest_regs.r[R_A2]), guest_regs.r[R_A1]});
    });
    // Logs which angle block the handler passed, as an offset from the actor, then adds the lift
    // to the height. A test that wants height H after the move therefore starts at H minus the
    // lift.
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      log.push_back({"move", guest_regs.r[R_A1] - ACTOR});
      psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, height() + psp_load_float(ACTOR + GAME_ACTOR_LIFT_A));
    });
    // Returns the value of turned, so a test decides on which call the turn counts as complete.
    fake_fn(gt::actor_turn_toward_target::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A2], 1u);
      log.push_back({"turn", guest_regs.r[R_A1]});
      guest_regs.r[R_V0] = turned;
    });
    logged(em::em40_frame_curve_move::address, "curve move");
    // All bits are set so that expect_air_begin can show that bit 1 alone was cleared.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x234);
    psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 0x77);
    // The floor used by the clamp checks: a height below 100 must come back as 100. The start
    // height of 500 is well clear of it.
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
    height(500.0f);
    psp_store_u32(MENU_CONTEXT_PTR, MENU_CONTEXT);
    set_byte(EM40_MONSTER_FLAG_BYTE, 0x55);  // each set-up writes it
  }
  void step(u32 s) { psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, s); }
  u32 step() { return psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES); }
  // The top bit is set in both values, so a handler has to look at bit 0. Testing the whole word
  // for nonzero would take a stopped layer for a running one.
  void layer(bool running) { psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, running ? 0x8001 : 0x8000); }
  // Runs a handler once from a forced step and returns that call's log alone. The step a handler
  // leaves behind does not carry into the next at(), so tests read step() straight after the call.
  // The log itself stays filled until the next at(), which some tests rely on.
  std::vector<Call> at(u32 address, u32 s) {
    log.clear();
    step(s);
    run(address);
    return log;
  }
  void height(f32 y) { psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y); }
  f32 height() { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  void aim(f32 x, f32 y, f32 z) {
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, x);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4, y);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, z);
  }
  void timer(u32 v) { psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, v); }
  u32 timer() { return psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER); }
  // The state that the set-up step of the airborne actions leaves: step 1, ground byte 2, and
  // collision bit 1 cleared (0xFFFFFFFF becomes 0xFFFFFFFD). The flag byte differs between
  // actions, so the caller passes it. To prove the clearing again within one test, refill the
  // collision flags first.
  void expect_air_begin(u32 flag_byte) {
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
    EXPECT_EQ(byte(EM40_MONSTER_FLAG_BYTE), flag_byte);
  }
  // The arguments are in register order, options then parameter block, while the log entry holds
  // them the other way round.
  Call steer(u32 options, u32 params) { return {"steer " + std::to_string(params), options}; }
  Call move_by(u32 offset) { return {"move", offset}; }
  u32 turned = 0;
};

// --- the area exit ---------------------------------------------------------------------------

class ExitAreaTest : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    // Fills one table word for each of steps 0 to 5. Steps from 6 on have no entry and are tested
    // separately.
    for (u32 s = 0; s < 6; ++s) psp_store_u32(EM40_EXIT_AREA_STEPS + 4 * s, STEP_ENTRIES[s]);
    logged(gt::actor_area_edge_point::address, "exit point");
    noted(gt::actor_enter_area_at_edge::address, "next area");
    // Checks that the handler asks about the actor's own area, 0x21 as stored below, and its
    // current position. The answer comes from inside, so a test can move the actor out of the area
    // without changing its position.
    fake_fn(gs::point_in_table_rect::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], 0x21u);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + GAME_ACTOR_POSITION);
      log.push_back({"in area", 0});
      guest_regs.r[R_V0] = inside;
    });
    fake_fn(eb::monster_map_ping_start::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MENU_CONTEXT);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR);
      log.push_back({"ping", 0});
    });
    // Request mode 3 must already be stored when the target is chosen, so the handler cannot move
    // that write after the call.
    logged(gt::actor_target_choice_switch::address, "target", [] {
      EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_MODE), 3u);
    });
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0x21);
  }
  static constexpr u32 STEP_ENTRIES[6] = {0x09d1fce8, 0x09d1fd48, 0x09d1fdfc, 0x09d1fe78, 0x09d1fe84, 0x09d1ff40};
  u32 inside = 1;
};

TEST_F(ExitAreaTest, SetUpAimsAtTheExitPoint) {
  psp_store_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES, 5);
  psp_store_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 8, 6);
  // Starts below the floor of 100. No move is logged in this step, so the corrected height comes
  // from the clamp at the end of the handler.
  height(50.0f);
  EXPECT_EQ(at(em::em40_exit_area_action::address, 0),
            (std::vector<Call>{{"motion", 15}, {"clear", 0}, {"exit point", ACTOR + GAME_ACTOR_TARGET_POINT}}));
  expect_air_begin(0);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), 20.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 8), 0u);
  EXPECT_EQ(height(), 100.0f);  // the floor clamp
}

TEST_F(ExitAreaTest, ClimbGainsSpeedAboveFiveHundred) {
  struct Case {
    f32 y, vy, after;
  };
  // Height after the move, lift before, lift after. With the ground at 100, 550 is 450 up and
  // gains nothing, while 630 is 530 up and gains 0.75. The limit of 100 is tested before adding,
  // so 99.5 may pass it and become 100.25, while 100 stays.
  const Case CASES[] = {{550.0f, 20.0f, 20.0f}, {630.0f, 20.0f, 20.75f}, {700.0f, 99.5f, 100.25f}, {700.0f, 100.0f, 100.0f}};
  // A target far above keeps the climb from ending while the speed cases run.
  aim(0.0f, 5000.0f, 0.0f);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.y);
    // The move fake adds the lift, which brings the actor to c.y when the handler tests it.
    height(c.y - c.vy);
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, c.vy);
    EXPECT_EQ(at(em::em40_exit_area_action::address, 1), (std::vector<Call>{move_by(GAME_ACTOR_PITCH)}));
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), c.after);
    EXPECT_EQ(step(), 1u);
  }
  // The move goes from 700 to 720, exactly the target height, and this already ends the climb. The
  // ground byte is zeroed first so that the later value of 2 must come from this step and not from
  // the set-up.
  aim(0.0f, 720.0f, 0.0f);
  height(700.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 20.0f);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 0);
  EXPECT_EQ(at(em::em40_exit_area_action::address, 1),
            (std::vector<Call>{move_by(GAME_ACTOR_PITCH), {"clear", 0}, {"motion", 12}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);  // airborne
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 50.0f);
  EXPECT_EQ(byte(EM40_MONSTER_FLAG_BYTE), 1u);
}

TEST_F(ExitAreaTest, SteerUntilOutsideTheArea) {
  // Move comes before the area test, so the test sees the new position. The same three calls are
  // expected inside and outside; the answer changes only the step.
  const std::vector<Call> steered{steer(1249, EM40_FLIGHT_PARAM_A), move_by(EM40_MONSTER_MOVE_ANGLES), {"in area", 0}};
  EXPECT_EQ(at(em::em40_exit_area_action::address, 2), steered);
  EXPECT_EQ(step(), 2u);
  // The actor's pitch and yaw are copied into the first two move angles, which are the block the
  // move call then receives.
  EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES), 0x77u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 4), 0x234u);
  inside = 0;
  EXPECT_EQ(at(em::em40_exit_area_action::address, 2), steered);
  EXPECT_EQ(step(), 3u);
  // Step 3 makes no logged call and simply passes on to step 4, so the hand-over happens one call
  // later.
  EXPECT_EQ(at(em::em40_exit_area_action::address, 3), std::vector<Call>{});
  EXPECT_EQ(step(), 4u);
}

TEST_F(ExitAreaTest, PlacementAndHandOver) {
  struct Case {
    const char* name;
    u32 destination, next, control;
    std::vector<Call> calls;
    u32 next_after;
  };
  // A route target equal to the destination area, or 0xFFFF, ends the route: ping, then action 9.
  // Another target asks for action 13, and here the ping follows the change. Choosing a target and
  // copying 0x44 into the destination area and request index also need the control byte; without
  // it the action is still asked for, but both fields keep their values.
  const Case CASES[] = {
      {"arrived", 0x30, 0x30, 1, {{"next area", 0}, {"ping", 0}, change(2, 9, 1)}, 0x30},
      {"nowhere", 0xFFFF, 0x30, 1, {{"next area", 0}, {"ping", 0}, change(2, 9, 1)}, 0x30},
      {"further", 0x44, 0x30, 1,
       {{"next area", 0}, {"target", ACTOR + GAME_ACTOR_TARGET_POINT}, change(2, 13, 1), {"ping", 0}}, 0x44},
      {"further, no control", 0x44, 0x30, 0, {{"next area", 0}, change(2, 13, 1), {"ping", 0}}, 0x30},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    psp_store_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA, c.destination);
    psp_store_u16(ACTOR + GAME_ACTOR_DESTINATION_AREA, c.next);
    // A value that no area in the cases uses, so an unwanted write to the index shows.
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX, 7);
    set_byte(GAME_ACTOR_CONTROLLED, c.control);
    timer(3);
    EXPECT_EQ(at(em::em40_exit_area_action::address, 4), c.calls);
    EXPECT_EQ(step(), 5u);
    // Each path restarts the wait at 600, whatever the timer held before (3 here).
    EXPECT_EQ(timer(), 600u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_DESTINATION_AREA), c.next_after);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX), c.next_after == 0x44 ? 0x44u : 7u);
  }
}

TEST_F(ExitAreaTest, WaitAndStepsPastTheTable) {
  // Without the control byte the wait stays in step 5. With it, the wait ends and goes back to
  // step 4, which repeats the hand-over. The test does not set the timer itself, so the result
  // depends on the value the fixture leaves there.
  set_byte(GAME_ACTOR_CONTROLLED, 0);
  at(em::em40_exit_area_action::address, 5);
  EXPECT_EQ(step(), 5u);
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  at(em::em40_exit_area_action::address, 5);
  EXPECT_EQ(step(), 4u);
  // Steps beyond the table must call nothing and leave the step byte alone, yet the floor clamp
  // still runs: 10 becomes 100.
  for (u32 s : {6u, 200u}) {
    height(10.0f);
    EXPECT_EQ(at(em::em40_exit_area_action::address, s), std::vector<Call>{});
    EXPECT_EQ(height(), 100.0f);
    EXPECT_EQ(step(), s);
  }
}

// --- the crossing of the area ----------------------------------------------------------------

class CrossAreaTest : public ExitAreaTest {
 protected:
  static constexpr u32 KIND = 40;
  static constexpr u32 SET = 0x08CD0000, SWITCH = 0x08CD1000, POINT = 0x08CD2000;
  void SetUp() override {
    ExitAreaTest::SetUp();
    set_byte(GAME_ACTOR_KIND_BYTE, KIND);
    // Builds the chain the handler follows: the parameter record for kind 40 holds SET, and the
    // first word of SET holds SWITCH, which must arrive as the second argument of the id switch.
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_TABLE_SET, SET);
    psp_store_u32(SET, SWITCH);
    // The rectangle of area 0x21. Half its extents give the centre, 1500 and 2500, and its base
    // gives the target height of 750.
    const u32 rect = AREA_RECTS + AREA_RECT_SIZE * 0x21;
    psp_store_float(rect + AREA_RECT_EXTENT_X, 3000.0f);
    psp_store_float(rect + AREA_RECT_EXTENT_Z, 5000.0f);
    psp_store_float(rect + AREA_RECT_BASE, 750.0f);
    psp_store_float(POINT, 111.0f);
    psp_store_float(POINT + 4, 222.0f);
    psp_store_float(POINT + 8, 333.0f);
    fake_fn(gt::actor_id_switch::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      log.push_back({"switch", guest_regs.r[R_A1]});
      guest_regs.r[R_V0] = point;
    });
  }
  // Result of the id switch: 0 means the kind has no point of its own and the area centre is used.
  u32 point = 0;
};

TEST_F(CrossAreaTest, SetUpAimsAtTheCentreOrTheKindsPoint) {
  // The kind's point replaces X and Z only. Its own height of 222 is ignored and the target height
  // stays at the area's base, 750, in both cases.
  for (u32 p : {0u, POINT}) {
    SCOPED_TRACE(p);
    point = p;
    // Values neither case expects, so each coordinate must really be written on both passes.
    aim(-1.0f, -1.0f, -1.0f);
    height(50.0f);
    psp_store_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA, 5);
    EXPECT_EQ(at(em::em40_cross_area_action::address, 0), (std::vector<Call>{{"motion", 15}, {"clear", 0}, {"switch", SWITCH}}));
    expect_air_begin(1);
    EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_TURN_RATE), 256u);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 80.0f);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT), p ? 111.0f : 1500.0f);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4), 750.0f);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8), p ? 333.0f : 2500.0f);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x1000u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), 0x1000u);
    // Crossing keeps the route target, unlike the approach action, which overwrites it with
    // 0xFFFF.
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA), 5u);
    EXPECT_EQ(height(), 100.0f);  // the floor clamp
    // The set-up turned the actor to 0x1000. The old yaw goes back so that both passes start
    // alike.
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x234);
  }
}

TEST_F(CrossAreaTest, ApproachThenOutOfTheArea) {
  const std::vector<Call> steered{steer(229, EM40_FLIGHT_PARAM_A), move_by(EM40_MONSTER_MOVE_ANGLES)};
  std::vector<Call> done = steered;
  done.push_back({"exit point", ACTOR + GAME_ACTOR_TARGET_POINT});
  // Just outside the arrival distance: 1000.5 flies on and 1000 arrives. The target height differs
  // from the actor's, so only the horizontal distance can count.
  aim(1000.5f, 0.0f, 0.0f);
  timer(5);
  EXPECT_EQ(at(em::em40_cross_area_action::address, 1), steered);
  EXPECT_EQ(timer(), 4u);
  EXPECT_EQ(step(), 1u);
  timer(1);
  EXPECT_EQ(at(em::em40_cross_area_action::address, 1), steered);  // a timer of 0 goes on
  EXPECT_EQ(step(), 1u);
  timer(0);
  EXPECT_EQ(at(em::em40_cross_area_action::address, 1), done);  // the timer fell below 0
  EXPECT_EQ(step(), 2u);
  // With time left, this arrival comes from the distance alone. The timer is still counted down on
  // that call, from 5 to 4.
  timer(5);
  aim(0.0f, 0.0f, 1000.0f);
  EXPECT_EQ(at(em::em40_cross_area_action::address, 1), done);
  EXPECT_EQ(timer(), 4u);
  const std::vector<Call> leaving{steer(225, EM40_FLIGHT_PARAM_A), move_by(EM40_MONSTER_MOVE_ANGLES), {"in area", 0}};
  EXPECT_EQ(at(em::em40_cross_area_action::address, 2), leaving);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES), 0x77u);
  inside = 0;
  height(10.0f);
  EXPECT_EQ(at(em::em40_cross_area_action::address, 2), leaving);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(height(), 100.0f);
}

TEST_F(CrossAreaTest, HandOverAndItsRepeat) {
  psp_store_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA, 0x44);
  psp_store_u16(ACTOR + GAME_ACTOR_DESTINATION_AREA, 0x30);
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(at(em::em40_cross_area_action::address, 3),
            (std::vector<Call>{{"next area", 0}, {"target", ACTOR + GAME_ACTOR_TARGET_POINT}, change(2, 13, 1), {"ping", 0}}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(timer(), 600u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_DESTINATION_AREA), 0x44u);
  // The first hand-over made 0x44 the destination area, so the same route target now counts as
  // arrived and takes the path with action 9.
  psp_store_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA, 0x44);
  EXPECT_EQ(at(em::em40_cross_area_action::address, 3), (std::vector<Call>{{"next area", 0}, {"ping", 0}, change(2, 9, 1)}));
  // The timer stands still without the control byte. With it, 2 becomes 1 and the wait goes on,
  // then 1 becomes 0 and the hand-over is repeated. Here reaching 0 is enough, whereas the
  // approach step needs the timer to fall below 0.
  timer(2);
  set_byte(GAME_ACTOR_CONTROLLED, 0);
  at(em::em40_cross_area_action::address, 4);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(timer(), 2u);
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  at(em::em40_cross_area_action::address, 4);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(timer(), 1u);
  at(em::em40_cross_area_action::address, 4);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(timer(), 0u);
  height(10.0f);
  EXPECT_EQ(at(em::em40_cross_area_action::address, 5), std::vector<Call>{});
  EXPECT_EQ(height(), 100.0f);
}

// --- the flight to the point -----------------------------------------------------------------

TEST_F(FlightTest, FlyToPointTurnsPitchesAndMoves) {
  EXPECT_EQ(at(em::em40_fly_to_point::address, 0), (std::vector<Call>{{"motion", 15}}));
  expect_air_begin(0);
  EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_TURN_RATE), 256u);
  fake_fn(gt::actor_angle_to_point::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A1], ACTOR + EM40_MONSTER_MOVE_ANGLES);
    EXPECT_EQ(guest_regs.f[12], 0.0f);
    EXPECT_EQ(guest_regs.f[13], 0.0f);
    log.push_back({"pitch", 0});
  });
  // Only the low 16 bits of the turn rate may reach the turn call: 0x10100 is passed as 0x100.
  psp_store_u32(ACTOR + EM40_MONSTER_TURN_RATE, 0x10100);
  psp_store_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 8, 6);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 30.0f);  // within 300: an arrival
  aim(400.0f, 0.0f, 0.0f);
  timer(5);
  const std::vector<Call> flying{{"turn", 0x100}, {"pitch", 0}, move_by(EM40_MONSTER_MOVE_ANGLES), {"curve move", 1}};
  EXPECT_EQ(at(em::em40_fly_to_point::address, 1), flying);
  EXPECT_EQ(timer(), 4u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 4), 0x234u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 8), 0u);
  // Arrives although the target is 9000 high, so height plays no part in the distance.
  aim(300.0f, 9000.0f, 0.0f);
  std::vector<Call> arriving = flying;
  arriving.push_back({"clear", 0});
  arriving.push_back({"enter", 0});
  EXPECT_EQ(at(em::em40_fly_to_point::address, 1), arriving);
  EXPECT_EQ(step(), 2u);
  // Far away with the timer at 1: the countdown reaching 0 ends the flight with the same calls as
  // an arrival.
  aim(9000.0f, 0.0f, 0.0f);
  timer(1);
  EXPECT_EQ(at(em::em40_fly_to_point::address, 1), arriving);
  // Speed and distance are both 0, and this must still count as an arrival. The timer of 9 rules
  // out the countdown as the cause.
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 0.0f);
  timer(9);
  aim(0.0f, 9000.0f, 0.0f);  // right above the point: distance 0
  psp_store_float(ACTOR + GAME_ACTOR_POSITION, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Z, 0.0f);
  EXPECT_EQ(at(em::em40_fly_to_point::address, 1), arriving);
  height(-5.0f);
  EXPECT_EQ(at(em::em40_fly_to_point::address, 2), std::vector<Call>{});
  EXPECT_EQ(height(), 100.0f);
}

// --- the approach and the cycle --------------------------------------------------------------

TEST_F(FlightTest, ApproachFacesThePointAndAsksForActionOne) {
  psp_store_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA, 5);
  EXPECT_EQ(at(em::em40_approach_point_action::address, 0), (std::vector<Call>{{"motion", 15}, {"clear", 0}}));
  expect_air_begin(1);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 80.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x1000u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), 0x1000u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA), 0xFFFFu);
  // The set-up left the yaw at 0x1000, which would make the turn difference 0 and fail the check
  // in the steering fake.
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x234);
  const std::vector<Call> steered{steer(229, EM40_FLIGHT_PARAM_A), move_by(EM40_MONSTER_MOVE_ANGLES)};
  aim(1000.5f, 0.0f, 0.0f);
  timer(0);
  std::vector<Call> asked = steered;
  asked.push_back(change(2, 1, 1));
  EXPECT_EQ(at(em::em40_approach_point_action::address, 1), asked);  // the timer fell below 0
  EXPECT_EQ(timer(), 600u);
  EXPECT_EQ(step(), 2u);
  timer(5);
  EXPECT_EQ(at(em::em40_approach_point_action::address, 1), steered);
  EXPECT_EQ(timer(), 4u);
  aim(1000.0f, 0.0f, 0.0f);
  EXPECT_EQ(at(em::em40_approach_point_action::address, 1), asked);
  // The repeat every 600 calls while +1755 is set.
  timer(1);
  EXPECT_EQ(at(em::em40_approach_point_action::address, 2), std::vector<Call>{});
  EXPECT_EQ(timer(), 1u);
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  timer(2);
  EXPECT_EQ(at(em::em40_approach_point_action::address, 2), std::vector<Call>{});
  EXPECT_EQ(at(em::em40_approach_point_action::address, 2), (std::vector<Call>{change(2, 1, 1)}));
  EXPECT_EQ(timer(), 600u);
  height(-5.0f);
  at(em::em40_approach_point_action::address, 3);
  EXPECT_EQ(height(), -5.0f);  // no floor clamp
}

TEST_F(FlightTest, CycleTargetBegins) {
  // A speed below 50 is raised to 50 and gives layer number 0; a higher speed is kept and gives 1.
  // At speed 60, motions 1012 and 1014 are left running, while 1013 is replaced by motion 12.
  for (auto [speed, motion_id, calls] : {std::tuple{30.0f, 1001u, std::vector<Call>{{"clear acceleration", 0}, {"motion", 12}}},
                                          std::tuple{60.0f, 1014u, std::vector<Call>{{"clear acceleration", 0}}},
                                          std::tuple{60.0f, 1012u, std::vector<Call>{{"clear acceleration", 0}}},
                                          std::tuple{60.0f, 1013u, std::vector<Call>{{"clear acceleration", 0}, {"motion", 12}}}}) {
    SCOPED_TRACE(motion_id);
    psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, speed);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, motion_id);
    psp_store_float(ACTOR + GAME_ACTOR_VELOCITY, 4.0f);
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 3.0f);
    set_byte(GAME_ACTOR_LAYER_NUMBER, 7);
    EXPECT_EQ(at(em::em40_cycle_target_action::address, 0), calls);
    expect_air_begin(1);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), speed < 50.0f ? 50.0f : speed);
    EXPECT_EQ(byte(GAME_ACTOR_LAYER_NUMBER), speed < 50.0f ? 0u : 1u);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_VELOCITY), 0.0f);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), 0.0f);
  }
}

TEST_F(FlightTest, CycleTargetTakesTheNextPoint) {
  fake_fn(gt::actor_resolve_target_point::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A1], ACTOR + GAME_ACTOR_TARGET_POINT);
    // Logs the index as it stands during the call, which proves that the handler advances it
    // before asking for the point.
    log.push_back({"next point", psp_load_u16(ACTOR + GAME_ACTOR_CURRENT_INDEX)});
    aim(1800.0f, 0.0f, 2400.0f);  // 3000 away: 3000 x 1.5 / 50 + 150 = 240
  });
  fake_fn(gt::actor_change_action_seeded::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
    log.push_back(change(guest_regs.r[R_A1], guest_regs.r[R_A2], 0));
  });
  // Layer number 0 with a stopped layer starts motion 14 ahead of the steering. The next call
  // expects no second start, although the test leaves both settings alone.
  set_byte(GAME_ACTOR_LAYER_NUMBER, 0);
  layer(false);
  aim(5000.0f, 0.0f, 0.0f);
  timer(10);
  const std::vector<Call> steered{steer(801, EM40_FLIGHT_PARAM_B), move_by(EM40_MONSTER_MOVE_ANGLES)};
  std::vector<Call> want{{"motion", 14}};
  want.insert(want.end(), steered.begin(), steered.end());
  EXPECT_EQ(at(em::em40_cycle_target_action::address, 1), want);
  EXPECT_EQ(timer(), 9u);
  // The index wraps after 3: the next point is 0, and the later call that runs out of time takes
  // 1. Steering follows in the same call, already toward the new point, and the timer is set from
  // the distance to that point.
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_INDEX, 3);
  aim(600.0f, 0.0f, 800.0f);  // 1000 away: near, the timer not counted
  want = {{"next point", 0}, change(2, 17, 0)};
  want.insert(want.end(), steered.begin(), steered.end());
  EXPECT_EQ(at(em::em40_cycle_target_action::address, 1), want);
  EXPECT_EQ(timer(), 240u);
  EXPECT_EQ(step(), 2u);
  aim(5000.0f, 0.0f, 0.0f);
  timer(1);
  at(em::em40_cycle_target_action::address, 1);
  EXPECT_EQ(log[0], (Call{"next point", 1}));
  height(0.0f);
  EXPECT_EQ(at(em::em40_cycle_target_action::address, 2), std::vector<Call>{});
  EXPECT_EQ(height(), 100.0f);
}

// --- the short flights -----------------------------------------------------------------------

TEST_F(FlightTest, HeightCurveAndCoast) {
  EXPECT_EQ(at(em::em40_height_curve_action::address, 0), (std::vector<Call>{{"motion", 15}}));
  expect_air_begin(0);
  layer(true);
  // The curve move runs before the layer is tested, so the call that finds the layer stopped still
  // moves the actor once.
  EXPECT_EQ(at(em::em40_height_curve_action::address, 1), (std::vector<Call>{{"curve move", 1}}));
  layer(false);
  EXPECT_EQ(at(em::em40_height_curve_action::address, 1), (std::vector<Call>{{"curve move", 1}, {"enter", 0}}));
  EXPECT_EQ(step(), 2u);

  // The height curve set-up already cleared the collision bit and set the ground byte. Both are
  // reset so that the coast set-up has to do it again.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 33.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 3.0f);
  psp_store_float(ACTOR + GAME_ACTOR_VELOCITY, 4.0f);
  set_byte(GAME_ACTOR_GROUND, 0);
  EXPECT_EQ(at(em::em40_coast_action::address, 0), (std::vector<Call>{{"motion", 12}, {"clear acceleration", 0}}));
  expect_air_begin(1);
  // Coasting keeps the forward speed of 33 and drops the lift and the velocity.
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 33.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), 0.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_VELOCITY), 0.0f);
  layer(true);
  EXPECT_EQ(at(em::em40_coast_action::address, 1), std::vector<Call>{});
  layer(false);
  EXPECT_EQ(at(em::em40_coast_action::address, 1), (std::vector<Call>{{"enter", 1}}));
  height(0.0f);
  at(em::em40_coast_action::address, 2);
  EXPECT_EQ(height(), 100.0f);
}

TEST_F(FlightTest, CurveTurnForAtMostOneHundredFiftyCalls) {
  EXPECT_EQ(at(em::em40_curve_turn_action::address, 0), (std::vector<Call>{{"motion", 15}}));
  expect_air_begin(0);
  EXPECT_EQ(timer(), 150u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), (0x1000u - 0x234u) & 0xFFFF);
  int calls = 0;
  // The cap of 200 ends the loop if the handler never leaves step 1; the count check then fails
  // instead of the test hanging.
  while (step() == 1 && calls < 200) {
    at(em::em40_curve_turn_action::address, 1);
    ++calls;
  }
  EXPECT_EQ(calls, 150);
  // at() clears the log each time, so this holds the 150th call alone. It still moves and turns
  // before the next action is entered.
  EXPECT_EQ(log, (std::vector<Call>{{"curve move", 1}, {"turn", 256}, {"enter", 0}}));
  // A completed turn ends the action early, with 49 calls left on the timer.
  turned = 1;
  timer(50);
  EXPECT_EQ(at(em::em40_curve_turn_action::address, 1), (std::vector<Call>{{"curve move", 1}, {"turn", 256}, {"enter", 0}}));
  EXPECT_EQ(timer(), 49u);
}

TEST_F(FlightTest, RiseUntilAThousandAboveTheTarget) {
  psp_store_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES, 5);
  psp_store_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 8, 6);
  EXPECT_EQ(at(em::em40_rise_action::address, 0), (std::vector<Call>{{"motion", 15}, {"clear", 0}}));
  expect_air_begin(0);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), 20.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 8), 0u);
  aim(0.0f, 0.0f, 0.0f);
  timer(100);
  // The lift of 20 from the set-up brings the actor to 1000, then to 1020 on the second call. The
  // rise ends only above 1000, not at it.
  height(980.0f);  // 1000 after the move: not above
  EXPECT_EQ(at(em::em40_rise_action::address, 1), (std::vector<Call>{move_by(EM40_MONSTER_MOVE_ANGLES)}));
  EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 4), 0x234u);
  EXPECT_EQ(at(em::em40_rise_action::address, 1),
            (std::vector<Call>{move_by(EM40_MONSTER_MOVE_ANGLES), {"clear", 0}, {"enter", 0}}));
  EXPECT_EQ(step(), 2u);
  // At 220 after the move the actor is far below the limit, so here the timer reaching 0 ends the
  // rise.
  timer(1);
  height(200.0f);
  EXPECT_EQ(at(em::em40_rise_action::address, 1),
            (std::vector<Call>{move_by(EM40_MONSTER_MOVE_ANGLES), {"clear", 0}, {"enter", 0}}));
}

}  // namespace
