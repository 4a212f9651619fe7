// The em15 group-2 flights: the area travel's legs, arrival and wait, the approaches' budgets
// and repeated requests, the flight family's endings, the empty actions, and the rise and the
// landing under sub-state 12 with their ground clamp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/em15/monster/em15_action_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em15.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/em15_monster.h"
#include "game_records/game_task/globals.h"

namespace {

using namespace em15_test;
namespace em = game::em15;
namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

// The tests read nothing behind these two addresses. They are stored in the context pointers so
// that the ping and camera calls can be checked for receiving exactly these values.
constexpr u32 MENU = 0x08A40000, CAMERA = 0x08A50000;
constexpr u32 AREA = 5;
// Entries are 32 bytes apart, so area 5 lies 160 bytes into the table, at 0x09CDEFE0.
constexpr u32 AREA_RECT = 0x09CDEF40 + 32 * AREA;  // the sub overlay's area rectangle
using Names = std::vector<std::string>;

// The functions the actions call are replaced by recorders, so a test sets up actor memory, runs
// one step of an action and compares the log for call order and arguments. The log is compared as
// the calls of the latest run alone, which is why an empty log proves that a step called none of
// the recorded functions.
class Em15FlightTest : public Em15ActionFixture {
 protected:
  // The fake reached test compares the frame asked for with this value, so raising it from 43 to
  // 44 moves an action past a frame gate without any animation data.
  f32 current = 0.0f;  // layer 0's current frame for the reached test

  // The base set-up comes first because the recorders and pointers here build on its state. The
  // number given to note matches how many arguments each logged call carries, and the extra true
  // on the pitch call makes its float argument show up in f12_seen.
  void SetUp() override {
    Em15ActionFixture::SetUp();
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, AREA);
    note(gt::actor_set_motion::address, "motion", 4);
    note(ge::actor_clear_velocity_acceleration::address, "clear_velocity", 1);
    note(gt::actor_area_route_search::address, "route", 1);
    note(gt::actor_area_edge_point::address, "edge_point", 2);
    note(gt::actor_enter_area_at_edge::address, "enter_area", 1);
    note(gt::actor_target_choice_switch::address, "choice", 2);
    note(ge::monster_map_ping_start::address, "ping", 2);
    note(gt::actor_turn_toward_target::address, "turn", 3);
    note(gt::actor_move_by_velocity::address, "move", 2);
    note(gs::point_in_table_rect::address, "in_rect", 2);
    note(gt::yaw_between_points::address, "yaw", 3);
    note(gt::actor_angle_to_point::address, "pitch", 2, true);
    note(em::em15_clear_tilt::address, "clear_tilt", 1);
    note(em::em15_frame_curve_move::address, "curve", 2);
    note(em::em15_action_end_to_2_14::address, "end_2_14", 1);
    note(em::em15_action_end_idle::address, "idle", 1);
    note(em::em15_substate_set::address, "substate_set", 2);
    note(em::em15_substate_update::address, "substate_update", 1);
    note(em::em15_spawn_point11_effect::address, "effect", 1);
    note(ge::camera_shake_from_actor::address, "camera", 3);
    // This one needs its own fake because its result depends on the float argument: it answers 1
    // once the requested frame is at or below current, so a request for 44 fails at 43 and passes
    // at 44.
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      log.push_back({"reached", {reg(R_A0), reg(R_A1)}});
      reg(R_V0) = guest_regs.f[12] <= current ? 1 : 0;
    });
    // By default the actor counts as inside its area, so an area leg keeps flying until a test
    // sets this answer to 0.
    answer["in_rect"] = 1;
  }
  // Height and ground are set together because the ground clamp compares them: a height below the
  // ground must come back equal to it if the step clamps.
  void place(f32 y, f32 ground) {
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y);
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, ground);
  }
  f32 y() { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  // Sets the level coordinates alone. Both heights keep their earlier values, so a test that
  // depends on the full distance has to store them itself.
  void at(f32 x, f32 z, f32 tx, f32 tz) {
    psp_store_float(ACTOR + GAME_ACTOR_POSITION, x);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Z, z);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, tx);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, tz);
  }
  // The second argument is the address of the angles to move along, which tells a move by the
  // actor's own angles from one by the separate rotation block.
  static Call move_by(u32 angles) { return {"move", {ACTOR, ACTOR + angles}}; }
  static Call turn(u32 step, u32 flags) { return {"turn", {ACTOR, step, flags}}; }
  static Call ping() { return {"ping", {MENU, ACTOR}}; }
};

TEST_F(Em15FlightTest, FlyToNextAreaLegs) {
  const u32 fn = em::em15_action_fly_to_next_area::address;
  // A nonzero value beforehand makes the clearing in step 0 visible.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
  run(fn, 0);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 40.0f);
  EXPECT_EQ(log, (std::vector<Call>{{"clear_velocity", {ACTOR}}, motion(15), {"route", {ACTOR}},
                                    {"edge_point", {ACTOR, ACTOR + GAME_ACTOR_TARGET_POINT}}}));
  // The upper half is set on purpose: the turn must receive 0x180, which shows that just the low
  // 16 bits of this word are used as the turn step.
  psp_store_u32(ACTOR + EM15_MONSTER_WORD_1988, 0x00010180);
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 0x111);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x222);
  // The move goes along a rotation block rebuilt in the same run: pitch and yaw are copied from
  // the actor and the third angle is zeroed, so the leftover 9 must disappear.
  psp_store_u32(ACTOR + EM15_MONSTER_ROTATION + 8, 9);
  run(fn, 1);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(log, (std::vector<Call>{turn(0x180, 0), move_by(EM15_MONSTER_ROTATION),
                                    {"in_rect", {AREA, ACTOR + GAME_ACTOR_POSITION}}}));
  EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_ROTATION), 0x111u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_ROTATION + 4), 0x222u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_ROTATION + 8), 0u);
  // Leaving the area rectangle is what ends this leg, with no distance or timer involved.
  answer["in_rect"] = 0;
  run(fn, 1);
  EXPECT_EQ(step(), 2u);
  // Step 2 makes no recorded call and just advances, so the arrival work happens in step 3.
  run(fn, 2);
  EXPECT_EQ(step(), 3u);
  EXPECT_TRUE(log.empty());
}

// Both area travel actions must behave the same from step 3 on, so each case runs against both of
// them.
TEST_F(Em15FlightTest, ArrivalRequestsTheNextLegOrTheEnd) {
  for (const u32 fn : std::initializer_list<u32>{em::em15_action_fly_to_next_area::address, em::em15_action_fly_via_centre_to_next_area::address}) {
    SCOPED_TRACE(fn);
    // Here destination is the route's target area and next is the area the actor is about to
    // enter. The tail lists the calls expected after enter_area, and next_after is what the
    // destination area field holds at the end.
    struct Case { u32 destination, next; bool controlled; std::vector<Call> tail; u32 next_after; };
    const Call choice{"choice", {ACTOR, ACTOR + GAME_ACTOR_TARGET_POINT}};
    // With target 9 and next area 7 the journey goes on and 2, 13 is requested before the ping.
    // When both are 7, or the target is 0xFFFF, it is over: the ping comes first and 2, 9 is
    // requested. The first two cases differ just in the controlled flag, without which no choice
    // is made and the field stays at 7.
    const Case cases[] = {{9, 7, true, {choice, request(2, 13, 1), ping()}, 9},
                          {9, 7, false, {request(2, 13, 1), ping()}, 7},
                          {7, 7, true, {ping(), request(2, 9, 1)}, 7},
                          {0xFFFF, 7, true, {ping(), request(2, 9, 1)}, 7}};
    for (const Case& c : cases) {
      psp_store_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA, c.destination);
      psp_store_u16(ACTOR + GAME_ACTOR_DESTINATION_AREA, c.next);
      // 0xEE marks both request fields so that a case which must not write them can be told from
      // one that does.
      psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX, 0xEE);
      psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_MODE, 0xEE);
      controlled(c.controlled);
      place(10.0f, 100.0f);
      run(fn, 3);
      EXPECT_EQ(step(), 4u);
      EXPECT_EQ(timer(), 600u);
      std::vector<Call> expected{{"enter_area", {ACTOR}}};
      expected.insert(expected.end(), c.tail.begin(), c.tail.end());
      EXPECT_EQ(log, expected) << c.destination << c.controlled;
      EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_DESTINATION_AREA), c.next_after);
      // The destination field changes in the first case alone, from 7 to 9, and that is also the
      // case that fills the request fields, with index 9 and mode 3.
      const bool slots = c.next_after != c.next;
      EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX), slots ? c.destination : 0xEEu);
      EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_MODE), slots ? 3u : 0xEEu);
      EXPECT_EQ(y(), 100.0f);  // the ground clamp after the request
    }
    // The wait counts only while controlled; at 0 the arrival comes again.
    controlled(false);
    // A timer of 1 would run out on the next count, so staying at 1 in step 4 proves that nothing
    // was counted.
    set_timer(1);
    run(fn, 4);
    EXPECT_EQ(step(), 4u);
    EXPECT_EQ(timer(), 1u);
    controlled(true);
    // From 2 the first run leaves 1 and stays in step 4; the second reaches 0 and goes back to
    // step 3.
    set_timer(2);
    run(fn, 4);
    EXPECT_EQ(step(), 4u);
    EXPECT_EQ(timer(), 1u);
    run(fn, 4);
    EXPECT_EQ(step(), 3u);
    EXPECT_TRUE(log.empty());
    place(10.0f, 100.0f);
    // A step past the last one does no work of its own, yet the clamp still lifts the actor from
    // 10 to 100.
    run(fn, 5);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(y(), 100.0f);
  }
}

TEST_F(Em15FlightTest, FlyViaCentre) {
  const u32 fn = em::em15_action_fly_via_centre_to_next_area::address;
  // The centre is half of the two extents, 3000 / 2 = 1500 and 1000 / 2 = 500, while the third
  // value, 250, becomes the target height unhalved.
  psp_store_float(AREA_RECT + 16, 3000.0f);
  psp_store_float(AREA_RECT + 20, 1000.0f);
  psp_store_float(AREA_RECT + 24, 250.0f);
  // The upper half has to be dropped: 0xABCD9876 must arrive as 0x9876 in both the 16-bit angle
  // and the 32-bit yaw.
  answer["yaw"] = 0xABCD9876;
  run(fn, 0);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_WORD_1988), 256u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 40.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT), 1500.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_Y), 250.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8), 500.0f);
  EXPECT_EQ(psp_load_u16(ACTOR + EM15_MONSTER_ANGLE_1956), 0x9876u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x9876u);
  EXPECT_EQ(names(), (Names{"motion", "clear_velocity", "yaw"}));
  EXPECT_EQ(log.back(), (Call{"yaw", {ACTOR, ACTOR + GAME_ACTOR_POSITION, ACTOR + GAME_ACTOR_TARGET_POINT}}));
  struct Case { f32 x; u32 budget; bool leaves; u32 left; };
  // The budget is counted down first and the leg ends when the result is negative, so 1 becomes 0
  // and flies on, while 0 becomes 0xFFFFFFFF and leaves. Starting from 0xFFFFFFFF leaves too, so
  // the test is for a signed value below zero, not for one exact value. By distance, x = 1000 is
  // 500 from the centre and leaves; x = 999 is 501 away and stays.
  const Case cases[] = {{0.0f, 5, false, 4}, {0.0f, 1, false, 0}, {0.0f, 0, true, 0xFFFFFFFF},
                        {0.0f, 0xFFFFFFFF, true, 0xFFFFFFFE},
                        {1000.0f, 50, true, 49}, {999.0f, 50, false, 49}};  // 500 away ends the leg
  for (const Case& c : cases) {
    at(c.x, 500.0f, 1500.0f, 500.0f);
    set_timer(c.budget);
    run(fn, 1);
    EXPECT_EQ(step(), c.leaves ? 2u : 1u) << c.x << " " << c.budget;
    EXPECT_EQ(timer(), kit::sub(c.budget, 1));
    Names expected{"turn", "move"};
    // The route to the next area is looked up in the run that ends the leg, after that run's turn
    // and move, so the target point is ready for step 2.
    if (c.leaves) expected.insert(expected.end(), {"route", "edge_point"});
    EXPECT_EQ(names(), expected);
  }
  // Past the budget the leg ends far from the centre too.
  set_timer(0);
  at(0.0f, 0.0f, 5000.0f, 0.0f);
  run(fn, 1);
  EXPECT_EQ(step(), 2u);
  answer["in_rect"] = 0;
  run(fn, 2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(names(), (Names{"turn", "move", "in_rect"}));
}

TEST_F(Em15FlightTest, FaceAndFlyToPoint) {
  const u32 fn = em::em15_action_face_and_fly_to_point::address;
  answer["yaw"] = 0x00031234;
  run(fn, 0);
  EXPECT_EQ(log.at(2), (Call{"yaw", {ACTOR, ACTOR + GAME_ACTOR_POSITION, ACTOR + GAME_ACTOR_TARGET_POINT}}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x1234u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA), 0xFFFFu);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 40.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_WORD_1988), 256u);
  at(0.0f, 0.0f, 3000.0f, 0.0f);
  // 3000 away with budget left, the actor must stay in step 1 without any request.
  set_timer(3);
  run(fn, 1);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(names(), (Names{"turn", "move"}));
  // The flag is cleared before arriving to show that the arrival request is made regardless of it,
  // unlike the repeated request in step 2.
  controlled(false);
  at(0.0f, 0.0f, 300.0f, 400.0f);  // exactly 500 away
  run(fn, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 600u);
  EXPECT_EQ(log.back(), request(2, 1, 1));
  place(0.0f, 100.0f);
  run(fn, 2);  // no counting while not controlled, and no ground clamp here
  EXPECT_EQ(timer(), 600u);
  EXPECT_EQ(y(), 0.0f);
  controlled(true);
  // The first run counts 2 down to 1 silently. The second reaches 0, reloads 600 and sends the 2,
  // 9 request, so the request repeats for as long as the actor waits here.
  set_timer(2);
  run(fn, 2);
  EXPECT_TRUE(log.empty());
  run(fn, 2);
  EXPECT_EQ(timer(), 600u);
  EXPECT_EQ(log, std::vector<Call>{request(2, 9, 1)});
}

TEST_F(Em15FlightTest, ApproachPoint) {
  const u32 fn = em::em15_action_approach_point::address;
  // A speed other than 40 beforehand shows that step 0 writes it. The 70 stored further down does
  // the same for the arrival, which sets the speed back to 40.
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 55.0f);
  run(fn, 0);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 40.0f);
  EXPECT_EQ(log, std::vector<Call>{motion(15)});
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 70.0f);
  at(0.0f, 0.0f, 600.0f, 800.0f);  // exactly 1000: near
  // The distance is tested before flying: a near run sends its request without a turn or a move.
  run(fn, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 300u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 40.0f);
  EXPECT_EQ(log, std::vector<Call>{request(2, 1, 1)});
  // Just over 1000 away, so the budget decides: 2 becomes 1 and the approach goes on, then 1
  // becomes 0 and ends it. This budget ends at 0, whereas the flight via the centre still flies on
  // at 0.
  at(0.0f, 0.0f, 600.0f, 801.0f);
  set_timer(2);
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 0x77);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x88);
  psp_store_u32(ACTOR + EM15_MONSTER_ROTATION + 8, 5);
  run(fn, 1);
  EXPECT_EQ(names(), (Names{"turn", "move"}));
  EXPECT_EQ(log[1], move_by(EM15_MONSTER_ROTATION));
  EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_ROTATION), 0x77u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_ROTATION + 4), 0x88u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_ROTATION + 8), 0u);
  EXPECT_EQ(step(), 1u);
  run(fn, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 0u);  // left as it ran out
  EXPECT_EQ(names(), (Names{"turn", "move", "request"}));
  controlled(false);
  // The timer enters this run at 0, so it drops below zero before it is reloaded to 300; a reload
  // that looked for exactly 0 after counting would miss this case.
  run(fn, 2);  // counted anyway, the request needs the flag
  EXPECT_EQ(timer(), 300u);
  EXPECT_EQ(names(), (Names{"turn", "move"}));
  controlled(true);
  set_timer(1);
  place(0.0f, 100.0f);
  run(fn, 2);
  EXPECT_EQ(timer(), 300u);
  EXPECT_EQ(names(), (Names{"turn", "move", "request"}));
  EXPECT_EQ(y(), 100.0f);
}

TEST_F(Em15FlightTest, FlightFamilyEndings) {
  // The step1 list holds the calls of an ordinary flying run, to which an ending adds
  // clear_velocity and end_2_14. Actions marked level measure arrival without the height
  // difference.
  struct Case { u32 fn; Names step1; bool clears; bool level; };
  const Case cases[] = {
      {em::em15_action_fly_level_to_point::address, {"turn", "move"}, true, true},
      {em::em15_action_fly_pitched_to_point::address, {"turn", "pitch", "move", "curve"}, true, true},
      {em::em15_action_fly_straight_to_point::address, {"yaw", "pitch", "move"}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    // Cleared for each action, so the 256 found afterwards must come from its own step 0 and not
    // from the previous loop round.
    psp_store_u32(ACTOR + EM15_MONSTER_WORD_1988, 0);
    run(c.fn, 0);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_WORD_1988), 256u);
    EXPECT_EQ(log.at(0), motion(15));
    psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 40.0f);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 0.0f);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_Y, 300.0f);
    at(0.0f, 0.0f, 400.0f, 0.0f);  // level distance 400 = 10 x 40; the full one is 500
    set_timer(50);
    run(c.fn, 1);
    Names expected = c.step1;
    if (c.level) expected.insert(expected.end(), {"clear_velocity", "end_2_14"});
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(step(), c.level ? 2u : 1u);
    // With the heights now equal both ways of measuring give 401, just over the limit of 400, so
    // none of the three actions may end.
    at(0.0f, 0.0f, 401.0f, 0.0f);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_Y, 0.0f);
    run(c.fn, 1);
    EXPECT_EQ(names(), c.step1);
    // A budget of 1 counts down to 0 and ends the flight at once, although the actor is still 401
    // away.
    set_timer(1);
    run(c.fn, 1);  // the budget runs out
    expected = c.step1;
    expected.insert(expected.end(), {"clear_velocity", "end_2_14"});
    EXPECT_EQ(names(), expected);
    place(0.0f, 100.0f);
    run(c.fn, 2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(y(), 100.0f);
  }
}

TEST_F(Em15FlightTest, FlightFamilyAngles) {
  // The low half, 0x100, must reach the turn as its step. This family passes 1 as the turn's last
  // argument, where the area travel passes 0.
  psp_store_u32(ACTOR + EM15_MONSTER_WORD_1988, 0x30100);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x4321);
  set_timer(50);
  // The target is far beyond 10 x 40 = 400, so no ending calls get mixed into the logs checked by
  // position.
  at(0.0f, 0.0f, 9000.0f, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 40.0f);
  run(em::em15_action_fly_level_to_point::address, 1);
  EXPECT_EQ(log.at(0), turn(0x100, 1));
  EXPECT_EQ(log.at(1), move_by(GAME_ACTOR_PITCH));
  // The pitched flight fills the rotation block from three sources: the pitch call is handed its
  // first word, the yaw is copied from the actor, and the third angle is zeroed, which the 7 makes
  // visible.
  psp_store_u32(ACTOR + EM15_MONSTER_ROTATION + 8, 7);
  run(em::em15_action_fly_pitched_to_point::address, 1);
  EXPECT_EQ(log.at(1), (Call{"pitch", {ACTOR, ACTOR + EM15_MONSTER_ROTATION}}));
  EXPECT_EQ(f12_seen, std::vector<f32>{0.0f});
  EXPECT_EQ(log.at(2), move_by(EM15_MONSTER_ROTATION));
  EXPECT_EQ(log.at(3), (Call{"curve", {ACTOR, 1}}));
  EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_ROTATION + 4), 0x4321u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_ROTATION + 8), 0u);
  // The yaw must be cut to 16 bits without sign extension, so 0xFFFF8001 is stored as 0x8001.
  answer["yaw"] = 0xFFFF8001;
  psp_store_u32(ACTOR + EM15_MONSTER_ROTATION + 8, 7);
  run(em::em15_action_fly_straight_to_point::address, 1);
  EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_ROTATION + 4), 0x8001u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_ROTATION + 8), 0u);
  run(em::em15_action_fly_level_to_point::address, 0);
  EXPECT_EQ(names(), (Names{"motion", "clear_tilt"}));
}

TEST_F(Em15FlightTest, ClimbAbovePoint) {
  const u32 fn = em::em15_action_climb_above_point::address;
  // Nonzero angles show that step 0 clears the first and third; the second is filled from the yaw
  // call in step 1.
  psp_store_u32(ACTOR + EM15_MONSTER_ROTATION, 5);
  psp_store_u32(ACTOR + EM15_MONSTER_ROTATION + 8, 6);
  run(fn, 0);
  EXPECT_EQ(names(), (Names{"motion", "clear_velocity"}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), 20.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_ROTATION), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_ROTATION + 8), 0u);
  answer["yaw"] = 0x12345;
  // The climb ends above target height plus 3000, here 3100. The comparison is strict: 3100 keeps
  // climbing and 3100.5 ends it.
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_Y, 100.0f);
  set_timer(10);
  place(3100.0f, 0.0f);  // equal: still climbing
  run(fn, 1);
  EXPECT_EQ(names(), (Names{"yaw", "move"}));
  EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_ROTATION + 4), 0x2345u);
  place(3100.5f, 0.0f);
  run(fn, 1);
  EXPECT_EQ(names(), (Names{"yaw", "move", "clear_velocity", "end_2_14"}));
  place(0.0f, 0.0f);
  // At height 0 the climb is far from done, so it is the budget going from 1 to 0 that ends it.
  set_timer(1);
  run(fn, 1);
  EXPECT_EQ(step(), 2u);
}

TEST_F(Em15FlightTest, TurnInAirAndHover) {
  const u32 fn = em::em15_action_turn_to_point_in_air::address;
  // The stored angle is the signed turn still to make, wrapped to 16 bits: 0x1000 - 0x3000 =
  // -0x2000, which is 0xE000.
  answer["yaw"] = 0x1000;
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x3000);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 0);
  run(fn, 0);
  EXPECT_EQ(names(), (Names{"motion", "yaw"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u16(ACTOR + EM15_MONSTER_ANGLE_1956), 0xE000u);
  EXPECT_EQ(timer(), 300u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_WORD_1988), 256u);
  answer["turn"] = 0;
  // 299 runs bring the timer from 300 to 1 without an ending, so the run after the loop is the one
  // that reaches 0. ASSERT stops at the first early exit rather than reporting it again for each
  // later round.
  for (int i = 1; i < 300; ++i) {
    run(fn, 1);
    ASSERT_EQ(step(), 1u) << i;
  }
  EXPECT_EQ(names(), (Names{"curve", "turn"}));
  run(fn, 1);
  EXPECT_EQ(names(), (Names{"curve", "turn", "end_2_14"}));  // no velocity clearing
  // With plenty of budget left, a nonzero answer from the turn ends the action by itself.
  set_timer(100);
  answer["turn"] = 1;
  run(fn, 1);
  EXPECT_EQ(step(), 2u);
  const u32 hover = em::em15_action_hover_until_motion_end::address;
  run(hover, 0);
  EXPECT_EQ(log, std::vector<Call>{motion(15)});
  // While the motion runs, the hover applies just its curve. Once it has ended, the same step
  // still moves by the curve first and then ends the action.
  running(true, 0);
  run(hover, 1);
  EXPECT_EQ(log, (std::vector<Call>{{"curve", {ACTOR, 1}}}));
  running(false, 0);
  place(10.0f, 100.0f);
  run(hover, 1);
  EXPECT_EQ(names(), (Names{"curve", "end_2_14"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(y(), 100.0f);
}

TEST_F(Em15FlightTest, EmptyActionsTouchNothing) {
  for (const u32 fn : std::initializer_list<u32>{em::psp_func_09D22608::address, em::psp_func_09D22610::address,
                       em::psp_func_09D22618::address, em::psp_func_09D228C8::address}) {
    // The actor is put below the ground and must stay at 0, which shows that these actions do not
    // clamp. The preset result register must also come back unchanged.
    place(0.0f, 100.0f);
    reg(R_V0) = 0x1234;
    run(fn, 0);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(y(), 0.0f);
    EXPECT_EQ(reg(R_V0), 0x1234u);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Em15FlightTest, RiseToFlightHeight) {
  const u32 fn = em::em15_action_rise_to_flight_height::address;
  run(fn, 0);
  EXPECT_EQ(names(), (Names{"motion", "clear_velocity"}));
  EXPECT_EQ(log.at(0), motion(11));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), 10.0f);
  // The rise stops at this area height, and reaching it exactly is enough, as the last case shows.
  psp_store_float(AREA_HEIGHTS + 4 * AREA, 2000.0f);
  struct Case { f32 y, vy, vy_after; bool stops; };
  // Lift grows by 0.75 per run when the actor is more than 500 above the ground and the speed is
  // below 100. The limit is tested before adding, so 99.5 may end at 100.25, while 100 gains
  // nothing. The last case still reads 10.75 because clear_velocity is only recorded here and
  // clears nothing.
  const Case cases[] = {{600.0f, 10.0f, 10.0f, false},   // exactly 500 above: no gain
                        {600.5f, 10.0f, 10.75f, false},
                        {700.0f, 99.5f, 100.25f, false},
                        {700.0f, 100.0f, 100.0f, false},
                        {2000.0f, 10.0f, 10.75f, true}};
  for (const Case& c : cases) {
    place(c.y, 100.0f);
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, c.vy);
    run(fn, 1);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), c.vy_after) << c.y;
    EXPECT_EQ(step(), c.stops ? 2u : 1u);
    Names expected{"move"};
    if (c.stops) expected.push_back("clear_velocity");
    EXPECT_EQ(names(), expected);
  }
  // After the height is reached the action waits for its motion to end before handing over.
  running(true, 0);
  run(fn, 2);
  EXPECT_TRUE(log.empty());
  running(false, 0);
  run(fn, 2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(names(), Names{"end_2_14"});
}

TEST_F(Em15FlightTest, DescendWithSubstateAndLand) {
  const u32 fn = em::em15_action_descend_with_substate_and_land::address;
  run(fn, 0);
  EXPECT_EQ(log, (std::vector<Call>{motion(84), {"substate_set", {ACTOR, 12}}}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  // Before its frame is reached, step 1 makes no sub-state update and leaves the ground state at
  // 0. Frame 43 is still too early and 44 is enough.
  current = 43.0f;
  place(500.0f, 100.0f);
  run(fn, 1);
  EXPECT_EQ(names(), Names{"reached"});
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  current = 44.0f;
  answer["substate_update"] = 1;
  run(fn, 1);  // curves ended but still above the ground
  EXPECT_EQ(names(), (Names{"reached", "substate_update"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(step(), 1u);
  // The opposite half of the landing condition: the actor is at the ground but the update answers
  // 0, so it stays in step 1. Landing needs both.
  place(90.0f, 100.0f);
  answer["substate_update"] = 0;
  run(fn, 1);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(y(), 100.0f);  // the clamp
  answer["substate_update"] = 4;
  f32 effect_y = 0.0f;
  // The height is sampled inside the call because the clamp at the end of the run would give 100
  // anyway; reading it afterwards could not show that the actor was set down before the effect.
  fake_fn(em::em15_spawn_point11_effect::address, [this, &effect_y] {
    log.push_back({"effect", {reg(R_A0)}});
    effect_y = y();
  });
  // The earlier clamp left the height at 100, equal to the ground, so touching the ground counts
  // as landing. The update's answer of 4 shows that a nonzero value other than 1 is accepted.
  run(fn, 1);
  EXPECT_EQ(step(), 2u);
  place(80.0f, 100.0f);  // below the ground: set onto it before the landing effect
  // Set to 2 so that the 0 read afterwards must have been written by the landing.
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  run(fn, 1);
  EXPECT_EQ(effect_y, 100.0f);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(names(), (Names{"reached", "substate_update", "effect", "camera"}));
  EXPECT_EQ(log[2], (Call{"effect", {ACTOR}}));
  EXPECT_EQ(log.back(), (Call{"camera", {CAMERA, 2, ACTOR}}));
  running(false, 0);
  run(fn, 2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(names(), Names{"idle"});
}

}  // namespace
