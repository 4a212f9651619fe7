// The group C flights out of the area and back: the step arms of the flight out, the
// place-and-request step, the flight at the target point and the curve flight (their levelling
// said once as left out), the flight to the area's point, the curve start, the circuit leg and
// the climb, each with its countdown and the landing-height clamp.
#include "game/em54/monster/em54_action_test_fixture.h"

#include <cstdio>
#include <limits>

#include "game/kit/untranslatable.h"

#include "game/game_task/actor_core/actor_target.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/em54/em54_monster.h"
#include "game_records/em54/globals.h"
#include "game_records/game_task/globals.h"

namespace {

using namespace em54_test;
namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Guest addresses and indices that the fakes and the table writes share. The fixture stores MENU
// as the word at MENU_CONTEXT_PTR, so the ping fake can check that the action loaded the pointer
// from there.
constexpr u32 MENU = 0x08D20000;
// This number is stored as the actor's area and also picks the rectangle and height entries the
// tests fill, so both sides must use the same one.
constexpr u32 AREA = 7;
constexpr u32 KIND = 54;

// Replaces the game functions the actions call with fakes that append to log. A test then compares
// the ordered list of calls from one run with the expected one and reads the results back from
// guest memory.
class ExcursionsTest : public Em54ActionTest {
 protected:
  void SetUp() override {
    Em54ActionTest::SetUp();
    fake_request();
    logged(em::em54_move_curves_start::address, "curves start");
    noted(em::em54_move_curves_step::address, "curves step");
    logged(em::em54_change_action_2::address, "change 2");
    noted(eb::actor_clear_velocity_acceleration::address, "clear all");
    noted(eb::actor_clear_acceleration::address, "clear acceleration");
    noted(gt::actor_enter_area_at_edge::address, "place");
    // Checks the arguments only and writes no point, so after this call the target point still
    // holds what the test put there.
    fake_fn(gt::actor_area_edge_point::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + GAME_ACTOR_TARGET_POINT);
      log.push_back({"edge point", 0});
    });
    // Logs the request index as it stands at the moment of the call, which proves the action
    // stored it beforehand. It then writes next_x as the new target's x, so a distance measured
    // afterwards is to the new point.
    fake_fn(gt::actor_target_choice_switch::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + GAME_ACTOR_TARGET_POINT);
      log.push_back({"slots", psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX)});
      real(GAME_ACTOR_TARGET_POINT, next_x);
    });
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    fake_fn(eb::monster_map_ping_start::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MENU);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR);
      log.push_back({"ping", 0});
    });
    // The returned yaw comes from heading, not from the two positions, so moving the actor or its
    // target in a test does not alter the expected turn.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(guest_regs.r[R_A2], ACTOR + GAME_ACTOR_TARGET_POINT);
      guest_regs.r[R_V0] = heading;
    });
    // The turn target must be stored before this call, as the 16-bit difference between heading
    // and yaw: with the defaults, 0x1400 - 0x1000 = 0x0400. The pitch written here is a marker
    // that the move fake looks for.
    fake_fn(gt::actor_flight_update::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), (heading - word(GAME_ACTOR_YAW)) & 0xFFFF);
      log.push_back({"steer", guest_regs.r[R_A1]});
      table = guest_regs.r[R_A2];
      word(GAME_ACTOR_PITCH, 0x0123);
    });
    // The angles passed to the move must be pitch, yaw and zero, in that order. The pitch 0x0123
    // comes from the steering fake, so copying the angles before steering would fail here.
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + EM54_MONSTER_MOVE_ANGLES);
      EXPECT_EQ(word(EM54_MONSTER_MOVE_ANGLES), 0x0123u);
      EXPECT_EQ(word(EM54_MONSTER_MOVE_ANGLES + 4), word(GAME_ACTOR_YAW));
      EXPECT_EQ(word(EM54_MONSTER_MOVE_ANGLES + 8), 0u);
      log.push_back({"move", 0});
    });
    fake_fn(gs::point_in_table_rect::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], AREA);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + GAME_ACTOR_POSITION);
      log.push_back({"in area", 0});
      guest_regs.r[R_V0] = inside;
    });
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, AREA);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
    // At height 500 over a landing height of 10 the clamp changes nothing. Tests that want to see
    // it put the actor below 10 and expect exactly the landing height back.
    real(GAME_ACTOR_GROUND_HEIGHT, 10.0f);
    real(GAME_ACTOR_POSITION_Y, 500.0f);
    word(GAME_ACTOR_YAW, 0x1000);
  }
  // The two calls one steering step makes, in order; k is the second argument handed to the flight
  // update.
  Calls steer(u32 k) { return {{"steer", k}, {"move", 0}}; }
  // Puts the actor at x = z = 0 and the target on the x axis, so the horizontal distance is
  // exactly d with no rounding from a square root. Both heights are left as they were.
  void at_distance(f32 d) {
    real(GAME_ACTOR_POSITION, 0.0f);
    real(GAME_ACTOR_POSITION_Z, 0.0f);
    real(GAME_ACTOR_TARGET_POINT, d);
    real(GAME_ACTOR_TARGET_POINT + 8, 0.0f);
  }
  // Knobs and captures for the fakes: heading and inside are what the yaw and rectangle fakes
  // return, table keeps the third argument of the last steering call, and next_x is the x of the
  // next chosen target.
  u32 heading = 0x1400;
  u32 inside = 1;
  u32 table = 0;
  f32 next_x = 0.0f;
};

// One entry per step from 0 to 5, in step order. The order matters, because the action picks its
// arm by the step number.
constexpr u32 LEAVE_ARMS[] = {0x09d24b50, 0x09d24bac, 0x09d24bfc, 0x09d24c78, 0x09d24c84, 0x09d24d40};

class LeaveAreaTest : public ExcursionsTest {
 protected:
  void SetUp() override {
    ExcursionsTest::SetUp();
    // Six words of four bytes fill offsets 0 to 20. Offset 24 is the first word past the table,
    // which a later test fills with a bad address.
    for (u32 n = 0; n < 6; ++n) psp_store_u32(EM54_LEAVE_AREA_STEPS + 4 * n, LEAVE_ARMS[n]);
  }
};

TEST_F(LeaveAreaTest, LiftOffAndClimb) {
  const u32 c08 = em::em54_act_c08::address;
  psp_store_u8(ACTOR + EM54_MONSTER_AIR_STATE, 0);
  EXPECT_EQ(run_at(c08, 0), (Calls{{"clear all", 0}, motion(13), {"curves start", 1}, {"edge point", 0}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(selector(), 2u);
  // Only the bit with value 2 is cleared: 0xFFFFFFFF without it is 0xFFFFFFFD, so the other
  // collision flags must survive.
  EXPECT_EQ(collision(), 0xFFFFFFFDu);
  EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_AIR_STATE), 1u);
  // While the motion is still running, the step only advances the curves and stays where it is.
  // The change to motion 12 and the speed of 80 wait for the motion's end.
  EXPECT_EQ(run_at(c08, 1), (Calls{{"curves step", 0}}));
  EXPECT_EQ(step(), 1u);
  running(false, 0);
  real(GAME_ACTOR_POSITION_Y, 5.0f);
  real(GAME_ACTOR_GROUND_HEIGHT, 12.0f);  // the climb's own clamp takes the landing height anew
  EXPECT_EQ(run_at(c08, 1), (Calls{{"curves step", 0}, motion(12), {"clear all", 0}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(real(GAME_ACTOR_FORWARD_SPEED), 80.0f);
  EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 12.0f);
}

TEST_F(LeaveAreaTest, SteersUntilOutOfTheArea) {
  const u32 c08 = em::em54_act_c08::address;
  // The rectangle is asked after the move, so the decision uses the position the actor has just
  // reached. Both runs below make the same calls, and only the answer decides whether the step
  // advances.
  Calls inside_calls = steer(0x4E1);
  inside_calls.push_back({"in area", 0});
  EXPECT_EQ(run_at(c08, 2), inside_calls);
  EXPECT_EQ(table, EM54_STEERING_TABLE);
  EXPECT_EQ(step(), 2u);
  inside = 0;
  EXPECT_EQ(run_at(c08, 2), inside_calls);
  EXPECT_EQ(step(), 3u);
  // Step 3 makes no logged call and just passes on to step 4, so placing the actor happens one
  // call later than leaving the rectangle.
  EXPECT_EQ(run_at(c08, 3), Calls{});
  EXPECT_EQ(step(), 4u);
}

TEST_F(LeaveAreaTest, PlaceAndRequest) {
  const u32 c08 = em::em54_act_c08::address;
  struct Case {
    // The values stored before the call: pending goes to the route target area, next to the
    // destination area and controlled to the byte at +1755. next_after is the destination area
    // expected afterwards.
    u32 pending, next, controlled;
    Calls calls;
    u32 next_after;
  };
  // With nothing pending (0xFFFF), or a pending area equal to the destination, the step pings and
  // then requests (2, 9). A different pending area gives (2, 10) with the ping after it. Only if
  // the actor is also controlled does 12 become the request index, a target get chosen, and the
  // destination change from 9 to 12.
  const Case cases[] = {
      {0xFFFF, 9, 1, {{"place", 0}, {"ping", 0}, {"request 2,9", 1}}, 9},
      {9, 9, 1, {{"place", 0}, {"ping", 0}, {"request 2,9", 1}}, 9},
      {12, 9, 0, {{"place", 0}, {"request 2,10", 1}, {"ping", 0}}, 9},
      {12, 9, 1, {{"place", 0}, {"slots", 12}, {"request 2,10", 1}, {"ping", 0}}, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pending);
    psp_store_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA, c.pending);
    psp_store_u16(ACTOR + GAME_ACTOR_DESTINATION_AREA, c.next);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, c.controlled);
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_MODE, 0);
    // Cleared in each round so that a 600 left by the round before cannot satisfy the check below.
    word(GAME_ACTOR_STEP_TIMER, 0);
    EXPECT_EQ(run_at(c08, 4), c.calls);
    EXPECT_EQ(step(), 5u);
    EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 600u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_DESTINATION_AREA), c.next_after);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_MODE), c.controlled && c.pending == 12 ? 3u : 0u);
  }
}

TEST_F(LeaveAreaTest, RepeatsWhileControlledAndClampsPastItsSteps) {
  const u32 c08 = em::em54_act_c08::address;
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
  // An uncontrolled actor waits in step 5. A controlled one is sent back to step 4 without a
  // request in this call; the request is repeated when step 4 runs next.
  EXPECT_EQ(run_at(c08, 5), Calls{});
  EXPECT_EQ(step(), 5u);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(run_at(c08, 5), Calls{});
  EXPECT_EQ(step(), 4u);
  // Past the table: the clamp only, the table not read.
  psp_store_u32(EM54_LEAVE_AREA_STEPS + 24, 0x12345678);
  // A height of -3 is raised to the landing height 10 although step 6 has no arm, so the clamp
  // runs outside the step dispatch.
  real(GAME_ACTOR_POSITION_Y, -3.0f);
  EXPECT_EQ(run_at(c08, 6), Calls{});
  EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 10.0f);
  EXPECT_EQ(run_at(c08, 255), Calls{});
  EXPECT_EQ(step(), 255u);
}

// The levelling line each curve flight says once, for the first of its calls that levels.
std::string levelling_line(const char* name, u32 address) {
  char text[240];
  // The tests compare this text with the captured stderr as a whole, so the wording, the eight
  // uppercase hex digits and the final newline must all match. snprintf cuts the text at the
  // buffer's size rather than writing past it.
  std::snprintf(text, sizeof text,
                "skql: %s (0x%08X): its levelling step (the tilt angles +496 and +504 brought back by the step "
                "words +1984 and +1992) is not given; left out\n",
                name, address);
  return text;
}

TEST_F(ExcursionsTest, TargetFlightStart) {
  const u32 c09 = em::em54_act_c09::address;
  heading = 0x9468;  // zero-extended into the yaw
  // The fields are filled with values that differ from the expected results, so the checks after
  // the run prove that step 0 wrote them.
  word(EM54_MONSTER_TURN_STEP, 0x77);
  // The high half is set so that a store of only 16 bits would show. The result must be
  // 0x00009468; sign extension would give 0xFFFF9468, because the top bit of 0x9468 is set.
  word(GAME_ACTOR_YAW, 0xFFFF0001);
  psp_store_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA, 12);
  psp_store_u16(ACTOR + GAME_ACTOR_TURN_TARGET, 0x1111);
  psp_store_u8(ACTOR + EM54_MONSTER_AIR_STATE, 0);
  real(GAME_ACTOR_FORWARD_SPEED, 3.0f);
  word(GAME_ACTOR_STEP_TIMER, 33);
  blend = 0xB1E0;
  EXPECT_EQ(run_at(c09, 0), (Calls{motion(12), {"clear all", 0}}));
  EXPECT_EQ(blend, 0u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(selector(), 2u);
  EXPECT_EQ(collision(), 0xFFFFFFFDu);
  EXPECT_EQ(word(EM54_MONSTER_TURN_STEP), 256u);
  EXPECT_EQ(real(GAME_ACTOR_FORWARD_SPEED), 80.0f);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), 0x9468u);
  EXPECT_EQ(word(GAME_ACTOR_YAW), 0x9468u);
  // 0xFFFF stands for no pending area, the same value the place-and-request step tests for, so
  // starting this flight drops the 12 set above.
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA), 0xFFFFu);
  EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_AIR_STATE), 1u);
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 33u);  // the countdown is the action's own
}

// Step 1 counts down on every call and ends within 1000.0 or once the countdown is below 0.
TEST_F(ExcursionsTest, TargetFlightUntilNearOrCountedOut) {
  const u32 c09 = em::em54_act_c09::address;
  Calls on = steer(0xE5);
  Calls ends = steer(0xE5);
  // On the ending call the steering and the move still come first; motion 14 and its curves start
  // after them within the same call.
  ends.insert(ends.end(), {motion(14), {"curves start", 2}});
  const struct {
    // The countdown is lowered once and then read as signed: 0 becomes 0xFFFFFFFF, which is -1,
    // and ends the flight. 0x80000000 wraps to the positive 0x7FFFFFFF, so that row ends by its
    // distance of 999 alone.
    f32 distance;
    u32 countdown, after;
    bool ended;
  } cases[] = {
      {1001.0f, 1, 0, false},          // at 0 it goes on
      {1001.0f, 0, 0xFFFFFFFF, true},  // below 0 it ends
      {1000.0f, 50, 49, true},         // exactly at 1000.0
      {999.0f, 0x80000000, 0x7FFFFFFF, true},
      {std::numeric_limits<f32>::quiet_NaN(), 5, 4, false},  // a NaN is far
      {5000.0f, 0x7FFFFFFF, 0x7FFFFFFE, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    at_distance(c.distance);
    word(GAME_ACTOR_STEP_TIMER, c.countdown);
    // A marker that survives unless a motion is started, since starting motion 14 passes a blend
    // of 0.
    blend = 0xB1E0;
    EXPECT_EQ(run_at(c09, 1), c.ended ? ends : on);
    EXPECT_EQ(blend, c.ended ? 0u : 0xB1E0u);
    EXPECT_EQ(table, EM54_STEERING_TABLE);
    EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), c.after);
    EXPECT_EQ(step(), c.ended ? 2u : 1u);
  }
}

// Step 2 follows the curves (the levelling left out, said once) until motion 14 ends, then
// requests (2, 1) with the countdown 600; step 3 repeats it while +1755 is set.
TEST_F(ExcursionsTest, TargetFlightCurveAndRequest) {
  const u32 c09 = em::em54_act_c09::address;
  // The count rises with each call that leaves the levelling out, while the message is printed for
  // the first one only. The test therefore checks the two separately.
  const u64 left_out = kit::not_given_count();
  testing::internal::CaptureStderr();
  EXPECT_EQ(run_at(c09, 2), (Calls{{"curves step", 0}}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), levelling_line("em54_act_c09", c09));
  EXPECT_EQ(step(), 2u);
  word(GAME_ACTOR_STEP_TIMER, 7);
  running(false, 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(run_at(c09, 2), (Calls{{"curves step", 0}, {"request 2,1", 1}}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(kit::not_given_count(), left_out + 2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 600u);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
  word(GAME_ACTOR_STEP_TIMER, 9);
  EXPECT_EQ(run_at(c09, 3), Calls{});
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 9u);
  // The value 4 shows that the byte is tested for being nonzero, not for being 1.
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 4);
  EXPECT_EQ(run_at(c09, 3), (Calls{{"request 2,1", 1}}));
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 600u);
  EXPECT_EQ(step(), 3u);
  for (const u32 s : {2u, 3u, 4u, 9u}) {
    real(GAME_ACTOR_POSITION_Y, -4.0f);
    run_at(c09, s);
    EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 10.0f) << s;  // the clamp on every call
  }
  // Of the four steps in the loop only step 2 reaches the levelling, so the count grows by one,
  // from 2 to 3.
  EXPECT_EQ(kit::not_given_count(), left_out + 3);
}

// Follows the same curves as the target flight's step 2, but when motion 14 ends it changes the
// action to (2, 0) directly instead of making a request and waiting for it.
TEST_F(ExcursionsTest, CurveFlightThenFollowUp) {
  const u32 c12 = em::em54_act_c12::address;
  psp_store_u8(ACTOR + EM54_MONSTER_AIR_STATE, 0);
  blend = 0xB1E0;
  EXPECT_EQ(run_at(c12, 0), (Calls{motion(14), {"curves start", 2}}));
  EXPECT_EQ(blend, 0u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(selector(), 2u);
  EXPECT_EQ(collision(), 0xFFFFFFFDu);
  EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_AIR_STATE), 1u);
  // Taken after step 0, so the three counted below are the three runs of step 1: two with the
  // motion running and one after it ended.
  const u64 left_out = kit::not_given_count();
  for (const bool first : {true, false}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_at(c12, 1), (Calls{{"curves step", 0}}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), first ? levelling_line("em54_act_c12", c12) : "");
    EXPECT_EQ(step(), 1u);
  }
  running(false, 0);
  EXPECT_EQ(run_at(c12, 1), (Calls{{"curves step", 0}, {"change 2", 0}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(kit::not_given_count(), left_out + 3);
  real(GAME_ACTOR_POSITION_Y, -4.0f);
  EXPECT_EQ(run_at(c12, 2), Calls{});
  EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 10.0f);
  EXPECT_EQ(step(), 2u);
}

TEST_F(ExcursionsTest, AreaPointFromTheKindsList) {
  const u32 c10 = em::em54_act_c10::address;
  // Rectangle records lie one after another, indexed by area number. The default target is half of
  // each extent, 3000 / 2 = 1500 and 5000 / 2 = 2500, with the record's base value 777 as its
  // height.
  const u32 rect = AREA_RECTS + AREA_RECT_SIZE * AREA;
  psp_store_float(rect + AREA_RECT_EXTENT_X, 3000.0f);
  psp_store_float(rect + AREA_RECT_EXTENT_Z, 5000.0f);
  psp_store_float(rect + AREA_RECT_BASE, 777.0f);
  // The action has to follow two pointers: the kind's parameter record gives SET, and the first
  // word at SET gives LIST, which the fake below expects as its second argument.
  constexpr u32 SET = 0x08D30000, LIST = 0x08D31000, POINT = 0x08D32000;
  psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_TABLE_SET, SET);
  psp_store_u32(SET, LIST);
  // Zero means the list has no point for this actor, and the step falls back to the middle of the
  // rectangle. The fake captures the variable by reference, so changing it later changes the
  // answer.
  u32 found = 0;
  fake_fn(gt::actor_id_switch::address, [&] {
    EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
    EXPECT_EQ(guest_regs.r[R_A1], LIST);
    log.push_back({"switch", 0});
    guest_regs.r[R_V0] = found;
  });
  heading = 0x2468;
  EXPECT_EQ(run_at(c10, 0), (Calls{motion(12), {"clear all", 0}, {"switch", 0}}));
  EXPECT_EQ(real(GAME_ACTOR_TARGET_POINT), 1500.0f);
  EXPECT_EQ(real(GAME_ACTOR_TARGET_Y), 777.0f);
  EXPECT_EQ(real(GAME_ACTOR_TARGET_POINT + 8), 2500.0f);
  EXPECT_EQ(word(GAME_ACTOR_YAW), 0x2468u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), 0x2468u);
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 900u);
  EXPECT_EQ(word(EM54_MONSTER_TURN_STEP), 256u);
  EXPECT_EQ(real(GAME_ACTOR_FORWARD_SPEED), 80.0f);
  EXPECT_EQ(selector(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_AIR_STATE), 1u);
  EXPECT_EQ(step(), 1u);
  found = POINT;
  psp_store_float(POINT, 11.0f);
  // A point taken from the list has its x at offset 0 and its z at offset 8, and replaces the 1500
  // and 2500 of the first run.
  psp_store_float(POINT + 8, 33.0f);
  run_at(c10, 0);
  EXPECT_EQ(real(GAME_ACTOR_TARGET_POINT), 11.0f);
  EXPECT_EQ(real(GAME_ACTOR_TARGET_POINT + 8), 33.0f);
}

TEST_F(ExcursionsTest, AreaFlightThenOut) {
  const u32 c10 = em::em54_act_c10::address;
  at_distance(1001.0f);
  // This countdown ends the flight on reaching 0, one call sooner than the target flight's, which
  // goes on at 0. From 2 the first call leaves 1 and continues, and the second leaves 0 and ends.
  word(GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_EQ(run_at(c10, 1), steer(0xE5));
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 1u);
  Calls out = steer(0xE5);
  out.push_back({"edge point", 0});
  EXPECT_EQ(run_at(c10, 1), out);  // the countdown reached 0
  EXPECT_EQ(step(), 2u);
  // The ending call sets the countdown to 900 again for step 2, whether the flight ended by time
  // or, as below, by distance with 49 or 50 calls still to go.
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 900u);
  at_distance(1000.0f);
  word(GAME_ACTOR_STEP_TIMER, 50);
  EXPECT_EQ(run_at(c10, 1), out);
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 900u);
  // Step 2: inside the rectangle until the countdown runs out.
  Calls in = steer(0xE1);
  in.push_back({"in area", 0});
  word(GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_EQ(run_at(c10, 2), in);
  EXPECT_EQ(step(), 2u);
  // The second call takes the countdown from 1 to 0 and advances although the rectangle fake still
  // answers that the actor is inside.
  EXPECT_EQ(run_at(c10, 2), in);
  EXPECT_EQ(step(), 3u);
  inside = 0;
  // Outside the rectangle the step advances without using up the countdown, which must still read
  // 50 afterwards.
  word(GAME_ACTOR_STEP_TIMER, 50);
  EXPECT_EQ(run_at(c10, 2), in);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 50u);
  // With nothing pending, step 3 makes the same calls as the first case of the place-and-request
  // test. Step 4 then waits, or goes back to step 3, by the controlled byte.
  psp_store_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA, 0xFFFF);
  EXPECT_EQ(run_at(c10, 3), (Calls{{"place", 0}, {"ping", 0}, {"request 2,9", 1}}));
  EXPECT_EQ(step(), 4u);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
  EXPECT_EQ(run_at(c10, 4), Calls{});
  EXPECT_EQ(step(), 4u);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 2);
  EXPECT_EQ(run_at(c10, 4), Calls{});
  EXPECT_EQ(step(), 3u);
  real(GAME_ACTOR_POSITION_Y, 0.0f);
  EXPECT_EQ(run_at(c10, 5), Calls{});
  EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 10.0f);
}

TEST_F(ExcursionsTest, CurveStartThenSteeringFlight) {
  const u32 c11 = em::em54_act_c11::address;
  // With motion code 1013 step 0 starts neither a motion nor curves and goes straight to the
  // steering in step 2. With 1012 it starts motion 13 and follows its curves in step 1 first.
  motion_code(1013);
  EXPECT_EQ(run_at(c11, 0), Calls{});
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_AIR_STATE), 1u);
  motion_code(1012);
  EXPECT_EQ(run_at(c11, 0), (Calls{motion(13), {"curves start", 1}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(selector(), 2u);
  EXPECT_EQ(run_at(c11, 1), (Calls{{"curves step", 0}}));
  running(false, 0);
  word(GAME_ACTOR_VELOCITY, 0x1111);
  word(GAME_ACTOR_LIFT_A, 0x2222);
  EXPECT_EQ(run_at(c11, 1), (Calls{{"curves step", 0}, {"clear acceleration", 0}, motion(12)}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(word(GAME_ACTOR_VELOCITY), 0u);
  EXPECT_EQ(word(GAME_ACTOR_LIFT_A), 0u);
  EXPECT_EQ(real(GAME_ACTOR_FORWARD_SPEED), 80.0f);
  at_distance(2000.0f);
  word(GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_EQ(run_at(c11, 2), steer(0x121));
  EXPECT_EQ(table, EM54_STEERING_TABLE_B);
  // Here the request comes before the steering and the move of the same call, the reverse of the
  // flights above, where the ending calls follow the move.
  Calls ask{{"request 2,12", 1}};
  ask.insert(ask.end(), {{"steer", 0x121}, {"move", 0}});
  EXPECT_EQ(run_at(c11, 2), ask);
  EXPECT_EQ(step(), 3u);
  at_distance(1000.0f);
  word(GAME_ACTOR_STEP_TIMER, 50);
  EXPECT_EQ(run_at(c11, 2), ask);
  // Within 1000.0 the flight ends by distance and the countdown is left alone, so it is still 50
  // and not 49.
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 50u);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
  EXPECT_EQ(run_at(c11, 3), Calls{});
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  // Step 3 repeats the request itself and stays in step 3, unlike the area flights, which go back
  // one step to place the actor again.
  EXPECT_EQ(run_at(c11, 3), (Calls{{"request 2,12", 1}}));
  EXPECT_EQ(step(), 3u);
  real(GAME_ACTOR_POSITION_Y, -4.0f);
  EXPECT_EQ(run_at(c11, 4), Calls{});
  EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 10.0f);  // the clamp on every call
}

TEST_F(ExcursionsTest, CircuitLegStart) {
  const u32 c13 = em::em54_act_c13::address;
  // The speed is raised to at least 80 but never lowered: 50 becomes 80, while 80 and 95 stay as
  // they are.
  for (auto [speed, after] : {std::pair<f32, f32>{50.0f, 80.0f}, std::pair<f32, f32>{80.0f, 80.0f},
                              std::pair<f32, f32>{95.0f, 95.0f}}) {
    real(GAME_ACTOR_FORWARD_SPEED, speed);
    psp_store_u8(ACTOR + GAME_ACTOR_LAYER_NUMBER, 3);
    word(GAME_ACTOR_VELOCITY, 0x1111);
    word(GAME_ACTOR_LIFT_A, 0x2222);
    // The round before has already cleared a bit, so the flags are filled again to show that this
    // run clears it.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    EXPECT_EQ(run_at(c13, 0), (Calls{motion(12), {"clear acceleration", 0}}));
    EXPECT_EQ(word(GAME_ACTOR_LIFT_A), 0u);
    EXPECT_EQ(collision(), 0xFFFFFFFDu);
    EXPECT_EQ(real(GAME_ACTOR_FORWARD_SPEED), after);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAYER_NUMBER), 0u);
    EXPECT_EQ(word(GAME_ACTOR_VELOCITY), 0u);
    EXPECT_EQ(selector(), 2u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_AIR_STATE), 1u);
  }
}

TEST_F(ExcursionsTest, CircuitLegEnds) {
  const u32 c13 = em::em54_act_c13::address;
  std::vector<u32> seeded;
  // Logs the action pair with its first number in the name and its second as the value, so (2, 13)
  // reads as "seeded 2", 13.
  fake_fn(gt::actor_change_action_seeded::address, [&] {
    EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
    log.push_back({"seeded " + std::to_string(guest_regs.r[R_A1]), guest_regs.r[R_A2]});
  });
  // The layer number also marks whether motion 14 has been started on this leg: 0 lets the step
  // start it when the current motion ends, and the 1 it then stores prevents a second start.
  psp_store_u8(ACTOR + GAME_ACTOR_LAYER_NUMBER, 0);
  at_distance(3001.0f);
  word(GAME_ACTOR_STEP_TIMER, 5);
  EXPECT_EQ(run_at(c13, 1), steer(0xE1));
  running(false, 0);
  EXPECT_EQ(run_at(c13, 1), (Calls{motion(14), {"steer", 0xE1}, {"move", 0}}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAYER_NUMBER), 1u);
  EXPECT_EQ(run_at(c13, 1), steer(0xE1));  // motion 14 only once
  // The last leg: the counter at 1 gives (2, 3).
  at_distance(3000.0f);
  // The counter is lowered when a leg ends, and reaching 0 means there are no more legs. From 1 it
  // reaches 0 and the action changes to (2, 3).
  psp_store_u8(ACTOR + EM54_MONSTER_APPROACH, 1);
  EXPECT_EQ(run_at(c13, 1), (Calls{{"change 2", 1}, {"steer", 0xE1}, {"move", 0}}));
  EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_APPROACH), 0u);
  // Another leg: the next point, its countdown (5000 x 1.5 / 50) and (2, 13) again; 0 wraps.
  next_x = 5000.0f;
  // A nonzero index shows that starting another leg resets it to 0.
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_INDEX, 3);
  EXPECT_EQ(run_at(c13, 1), (Calls{{"slots", 0}, {"seeded 2", 13}, {"steer", 0xE1}, {"move", 0}}));
  EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_APPROACH), 255u);
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 150u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_CURRENT_INDEX), 0u);
  // The countdown's end ends a leg too.
  at_distance(9000.0f);
  next_x = 100.0f;
  // The distance of 9000 is far outside the 3000 limit, so this leg can end only by the countdown
  // going from 1 to 0.
  word(GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run_at(c13, 1), (Calls{{"slots", 0}, {"seeded 2", 13}, {"steer", 0xE1}, {"move", 0}}));
  EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 3u);  // 100 x 1.5 / 50
  EXPECT_EQ(step(), 1u);
}

// The climb passes the actor's own angles, starting at the pitch, to the move instead of the
// separate triple the steering flights build. The move fake is therefore replaced after the base
// set-up has installed its own.
class ClimbTest : public ExcursionsTest {
 protected:
  void SetUp() override {
    ExcursionsTest::SetUp();
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + GAME_ACTOR_PITCH);
      log.push_back({"move", 0});
    });
  }
};

TEST_F(ClimbTest, Start) {
  EXPECT_EQ(run_at(em::em54_act_c15::address, 0, 1), (Calls{motion(11), {"clear all", 0}}));
  EXPECT_EQ(real(GAME_ACTOR_LIFT_A), 10.0f);
  EXPECT_EQ(word(EM54_MONSTER_TURN_STEP), 256u);
  EXPECT_EQ(selector(), 2u);
  EXPECT_EQ(collision(), 0xFFFFFFFDu);
  EXPECT_EQ(step(), 1u);
}

TEST_F(ClimbTest, SpeedGrowsAboveTheLandingHeight) {
  const u32 c15 = em::em54_act_c15::address;
  real(GAME_ACTOR_LIFT_A, 10.0f);
  // Exactly 500 above the landing height is not yet high enough, so the lift stays at 10. At 511
  // it starts to grow.
  real(GAME_ACTOR_POSITION_Y, 510.0f);  // the landing height + 500
  run_at(c15, 1, 5);
  EXPECT_EQ(real(GAME_ACTOR_LIFT_A), 10.0f);
  real(GAME_ACTOR_POSITION_Y, 511.0f);
  // The move is faked and does not change the height, so the condition holds on all 130 calls.
  // They are enough to take the lift from 10 to its limit of 100, where it must stop.
  for (int k = 0; k < 130; ++k) run_at(c15, 1, 5);
  EXPECT_EQ(real(GAME_ACTOR_LIFT_A), 100.0f);
  EXPECT_EQ(step(), 1u);  // variant 5 has no goal
}

TEST_F(ClimbTest, GoalByTheVariant) {
  const u32 c15 = em::em54_act_c15::address;
  psp_store_float(AREA_HEIGHTS + 4 * AREA, 3000.0f);
  real(GAME_ACTOR_TARGET_Y, 1200.0f);
  struct Case {
    u32 variant;
    f32 below, at;
  };
  // The goal is the area's table height for variant 0, 4500 in this area for variant 1, and the
  // target's height for variant 2. Being exactly at the goal counts as reached, and one unit below
  // does not.
  for (const Case& c : {Case{0, 2999.0f, 3000.0f}, Case{1, 4499.0f, 4500.0f}, Case{2, 1199.0f, 1200.0f}}) {
    SCOPED_TRACE(c.variant);
    real(GAME_ACTOR_POSITION_Y, c.below);
    EXPECT_EQ(run_at(c15, 1, c.variant), (Calls{{"move", 0}}));
    EXPECT_EQ(step(), 1u);
    real(GAME_ACTOR_POSITION_Y, c.at);
    EXPECT_EQ(run_at(c15, 1, c.variant), (Calls{{"move", 0}, {"clear all", 0}}));
    EXPECT_EQ(step(), 2u);
  }
  // After the goal the climb waits for its motion to end before changing the action to (2, 0). The
  // step after that only applies the clamp.
  running(true, 0);
  EXPECT_EQ(run_at(c15, 2, 0), Calls{});
  running(false, 0);
  EXPECT_EQ(run_at(c15, 2, 0), (Calls{{"change 2", 0}}));
  EXPECT_EQ(step(), 3u);
  real(GAME_ACTOR_POSITION_Y, 1.0f);
  EXPECT_EQ(run_at(c15, 3, 0), Calls{});
  EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 10.0f);
}

TEST_F(ClimbTest, LowCeilingByTheMappedArea) {
  const u32 c15 = em::em54_act_c15::address;
  struct Case {
    u32 area, side, counterpart;
    f32 goal;
  };
  // Side 1 swaps the area for its counterpart unless that is 0xFFFF, and a resulting area of 176
  // lowers the goal from 4500 to 2200. So 97 on side 1 maps to 176 and gets 2200, while 176 on
  // side 1 with counterpart 97 gets 4500.
  const Case cases[] = {{176, 0, 0, 2200.0f},  {97, 1, 176, 2200.0f},  {176, 1, 0xFFFF, 2200.0f},
                        {176, 1, 97, 4500.0f},  {97, 0, 176, 4500.0f},  {94, 0, 0, 4500.0f},
                        {0xFFFF, 1, 176, 4500.0f}};  // no area: no mapping
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, c.area);
    // Both tables hold 16-bit entries indexed by the actor's own area, not the mapped one, hence
    // the factor of 2.
    psp_store_u16(AREA_SIDE_TABLE + 2 * c.area, c.side);
    psp_store_u16(AREA_COUNTERPART_TABLE + 2 * c.area, c.counterpart);
    // Variant 1 is run one unit below the goal and then at it. For the 4500 rows, staying in step
    // 1 at 4499 also shows that the lower goal of 2200 was not applied.
    real(GAME_ACTOR_POSITION_Y, c.goal - 1.0f);
    run_at(c15, 1, 1);
    EXPECT_EQ(step(), 1u);
    real(GAME_ACTOR_POSITION_Y, c.goal);
    run_at(c15, 1, 1);
    EXPECT_EQ(step(), 2u);
  }
}

}  // namespace
