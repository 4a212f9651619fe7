// The em20 actions leaving the area: the take-off's step blocks through the overlay's table,
// the rise, the flight out of the inner rectangle, the change of area with its (2, 9) and (2, 13)
// paths and the repeat, the flight out by the area's middle, and the hand-over to (2, 15).
#include "game/em20/monster/em20_handler_test_fixture.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game/game_task/actor_core/actor_target.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/globals.h"

namespace {

using namespace em20_test;
namespace em = game::em20;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// MENU is the menu context handed to the map ping. POINTS stands for the kind's table set, and
// POINT is the record that the stubbed id switch returns when the kind has its own point for the
// area.
constexpr u32 MENU = 0x08A60000, POINTS = 0x08D00000, POINT = 0x08D01000;
constexpr u32 MOTION = gt::actor_set_motion::address, CLEARV = eb::actor_clear_velocity_acceleration::address,
              EDGE = gt::actor_area_edge_point::address, ENTER = gt::actor_enter_area_at_edge::address,
              MOVE = gt::actor_move_by_velocity::address, YAW = gt::yaw_between_points::address,
              STEER = gt::actor_flight_update::address, RECT = gs::point_in_table_rect::address,
              PING = eb::monster_map_ping_start::address, CHOOSE = gt::actor_target_choice_switch::address,
              SWITCH = gt::actor_id_switch::address, SELECT = em::em20_enter_action_2_14_or_15::address;
// These are the entry addresses of the step blocks, in step order. They have to match the inner
// labels of em20_take_off_and_leave, which jumps to whatever address the table holds.
constexpr u32 STEPS[6] = {0x09d203b8, 0x09d20418, 0x09d204dc, 0x09d20558, 0x09d20564, 0x09d20620};
constexpr u32 AREA = 7;

Call motion(u32 m) { return {MOTION, m}; }
const Call TO_POINT{EDGE, MONSTER + GAME_ACTOR_TARGET_POINT};
// One steering step makes three calls: the heading from the position to the target point, the
// flight update with the step's flags, and the move. The move takes the em20 move angles here,
// whereas the rise passes the actor's own pitch field.
std::vector<Call> steering(u32 flags) {
  return {{YAW, MONSTER + GAME_ACTOR_POSITION, MONSTER + GAME_ACTOR_TARGET_POINT},
          {STEER, flags, 0x09D32618},
          {MOVE, MONSTER + EM20_MONSTER_MOVE_ANGLES}};
}
std::vector<Call> cat(std::vector<Call> a, const std::vector<Call>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The fixture fills the overlay's step table and stubs the calls that leave the two handlers. Each
// test then runs single steps by number and compares the logged calls, the next step and the
// stored fields, so no test depends on flying the whole route.
class Em20AreaLeavingTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    for (u32 i = 0; i < 6; ++i) psp_store_u32(EM20_LEAVE_STEPS + 4 * i, STEPS[i]);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, AREA);
    logs(MOTION, 1);
    logs(CLEARV, 0);
    logs(EDGE, 1);
    logs(ENTER, 0);
    logs(MOVE, 1);
    logs(YAW, 2, &heading);
    logs(STEER, 2);
    logs(CHOOSE, 1);
    logs(SELECT, 1);
    // The stub is given the address of the member, so a test can change the returned point after
    // SetUp; zero means that the kind has no point for the area.
    logs(SWITCH, 1, &point);
    // Here a0 is the menu context and the actor travels in a1, so the expected calls read {PING,
    // MONSTER}.
    logs(PING, 1, nullptr, false, MENU);
    // This call takes the area number in a0 instead of the actor, so it has its own fake that
    // checks both arguments.
    fake_fn(RECT, [this] {
      EXPECT_EQ(reg(R_A0), AREA);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      log.push_back({RECT});
      reg(R_V0) = inside;
    });
  }
  // The upper half of heading is filled so that a test can see that just the low 16 bits reach the
  // yaw.
  u32 inside = 1, point = 0, heading = 0xABCD1357;
};

TEST_F(Em20AreaLeavingTest, TakeOffStartsRisingTowardTheExitPoint) {
  set_fl(GAME_ACTOR_LIFT_A, 3.0f);
  psp_store_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES, 9);
  psp_store_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES + 8, 9);
  psp_store_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD, 9);
  EXPECT_EQ(run_at(em::em20_take_off_and_leave::address, 0), (std::vector<Call>{motion(15), {CLEARV}, TO_POINT}));
  // The start step zeroes the first and third words of the move angles and does not touch the
  // second, so those two are the ones seeded.
  EXPECT_EQ(psp_load_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES + 8), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD), 0u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), 20.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
}

TEST_F(Em20AreaLeavingTest, RiseGainsSpeedAbove500AndLevelsOutAtThePointsHeight) {
  const u32 h = em::em20_take_off_and_leave::address;
  set_fl(GAME_ACTOR_TARGET_POINT + 4, 2000.0f);
  struct Case {
    f32 y, speed, after;
  };
  // The gain needs a height strictly above floor + 500, so 500 keeps 20 and 500.5 gives 20 + 0.75.
  // The limit is compared before the addition: 99.5 still gains and ends at 100.25, while 100
  // stays.
  for (const Case& c : {Case{500.0f, 20.0f, 20.0f}, Case{500.5f, 20.0f, 20.75f}, Case{900.0f, 99.5f, 100.25f},
                        Case{900.0f, 100.0f, 100.0f}}) {
    SCOPED_TRACE(c.y);
    place(c.y, 0.0f);
    set_fl(GAME_ACTOR_LIFT_A, c.speed);
    EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{MOVE, MONSTER + GAME_ACTOR_PITCH}}));
    EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), c.after);
    EXPECT_EQ(step(), 1u);
  }
  // Exactly the exit point's height is enough, since the comparison is >=. The move still comes
  // first in that call, and only then is the velocity cleared for level flight.
  place(2000.0f, 0.0f);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{MOVE, MONSTER + GAME_ACTOR_PITCH}, {CLEARV}, motion(12)}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), 50.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD), 1u);
}

TEST_F(Em20AreaLeavingTest, FlyOutLeavesTheRectangleThenPassesOneFrame) {
  const u32 h = em::em20_take_off_and_leave::address;
  inside = 1;
  EXPECT_EQ(run_at(h, 2), cat(steering(1249), {{RECT}}));
  EXPECT_EQ(step(), 2u);
  inside = 0x100;  // a byte: 0
  run_at(h, 2);
  EXPECT_EQ(step(), 3u);
  // Step 3 calls nothing and only sets step 4, which puts one frame between leaving the rectangle
  // and the change of area.
  EXPECT_TRUE(run_at(h, 3).empty());
  EXPECT_EQ(step(), 4u);
  place(-5.0f, 0.0f);
  // Step 6 is past the six table entries, so the handler goes to the clamp without reading the
  // table, and the height rises from -5 to the floor at 0.
  EXPECT_TRUE(run_at(h, 6).empty());
  EXPECT_EQ(height(), 0.0f) << "a later step: only the clamp";
}

TEST_F(Em20AreaLeavingTest, ChangeOfAreaWithoutAnOnwardAreaRequests2_9) {
  // There are two ways to have no onward area: the marker 0xFFFF, or a route target equal to the
  // destination, here 12.
  for (u32 onward : {0xFFFFu, 12u}) {
    SCOPED_TRACE(onward);
    psp_store_u16(MONSTER + GAME_ACTOR_DESTINATION_AREA, 12);
    psp_store_u16(MONSTER + GAME_ACTOR_ROUTE_TARGET_AREA, onward);
    // On this path the ping comes before the action request; with an onward area it comes after.
    EXPECT_EQ(run_at(em::em20_take_off_and_leave::address, 4), (std::vector<Call>{{ENTER}, {PING, MONSTER}, start(2, 9, 1)}));
    EXPECT_EQ(step(), 5u);
    EXPECT_EQ(timer(), 600u);
  }
}

TEST_F(Em20AreaLeavingTest, ChangeOfAreaWithAnOnwardAreaRequests2_13) {
  psp_store_u16(MONSTER + GAME_ACTOR_DESTINATION_AREA, 12);
  psp_store_u16(MONSTER + GAME_ACTOR_ROUTE_TARGET_AREA, 13);
  psp_store_u16(MONSTER + GAME_ACTOR_REQUEST_MODE, 1);
  // With the switch clear, the destination and request fields stay as they were, but (2, 13) is
  // requested all the same.
  controlled(false);
  EXPECT_EQ(run_at(em::em20_take_off_and_leave::address, 4), (std::vector<Call>{{ENTER}, start(2, 13, 1), {PING, MONSTER}}));
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_DESTINATION_AREA), 12u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_MODE), 1u);
  controlled(true);
  // The other handler shares the change-area code with different step numbers: it changes area in
  // step 3 and waits in step 4. The target choice must follow the stores of the new destination
  // and request, and it precedes the action change.
  EXPECT_EQ(run_at(em::em20_fly_out_of_area::address, 3),
            (std::vector<Call>{{ENTER}, {CHOOSE, MONSTER + GAME_ACTOR_TARGET_POINT}, start(2, 13, 1), {PING, MONSTER}}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_DESTINATION_AREA), 13u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_INDEX), 13u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_MODE), 3u);
}

TEST_F(Em20AreaLeavingTest, WaitRepeatsTheChangeEvery600FramesWhileControlled) {
  for (auto [h, wait, back] : {std::tuple<u32, u32, u32>{em::em20_take_off_and_leave::address, 5, 4},
                               std::tuple<u32, u32, u32>{em::em20_fly_out_of_area::address, 4, 3}}) {
    SCOPED_TRACE(wait);
    controlled(false);
    // Without the switch the condition stops before the countdown, so the timer keeps its 1 and
    // the wait does not run down.
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
    EXPECT_TRUE(run_at(h, wait).empty());
    EXPECT_EQ(timer(), 1u);
    controlled(true);
    // The timer is lowered first and then compared with <= 0: 2 becomes 1 and the step stays, then
    // 1 becomes 0 and the handler goes back to the change of area.
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 2);
    run_at(h, wait);
    EXPECT_EQ(step(), wait);
    run_at(h, wait);
    EXPECT_EQ(step(), back);
  }
}

TEST_F(Em20AreaLeavingTest, FlyOutOfAreaHeadsForTheMiddleOrTheKindsPoint) {
  // An area record is 32 bytes. The extents are halved for the middle, giving 150 and 250, and the
  // base is the flight height.
  const u32 rect = AREA_RECTS + 32 * AREA;
  psp_store_float(rect + AREA_RECT_EXTENT_X, 300.0f);
  psp_store_float(rect + AREA_RECT_EXTENT_Z, 500.0f);
  psp_store_float(rect + AREA_RECT_BASE, 77.0f);
  psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 3);
  const u32 kind = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 3;
  // The handler loads twice: the kind's record leads to POINTS, and the first word there,
  // 0x08D02000, is the table passed to the id switch.
  psp_store_u32(kind + ACTOR_KIND_PARAMS_TABLE_SET, POINTS);
  psp_store_u32(kind + ACTOR_KIND_PARAMS_GROUP_A + 16, 0x08D03000);   // a float of the kind, not the tables
  psp_store_u32(POINTS, 0x08D02000);
  // With 0 the target is the middle of the area; with POINT the first and third words are copied
  // from it. The height comes from the area's base, 77, in both cases.
  for (u32 p : {0u, POINT}) {
    SCOPED_TRACE(p);
    point = p;
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 3);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x9999);
    psp_store_float(POINT, 11.0f);
    psp_store_float(POINT + 8, 22.0f);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
    psp_store_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD, 9);
    EXPECT_EQ(run_at(em::em20_fly_out_of_area::address, 0),
              (std::vector<Call>{motion(15), {CLEARV}, {SWITCH, 0x08D02000},
                                 {YAW, MONSTER + GAME_ACTOR_POSITION, MONSTER + GAME_ACTOR_TARGET_POINT}}));
    EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT + 4), 77.0f);
    EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT), p ? 11.0f : 150.0f);
    EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT + 8), p ? 22.0f : 250.0f);
    EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), 80.0f);
    EXPECT_EQ(psp_load_u32(MONSTER + EM20_MONSTER_TURN_STEP), 256u);
    EXPECT_EQ(step(), 1u);
    // Only bit 1 is cleared, so 3 becomes 1.
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 1u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x1357u) << "facing the point at once";
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD), 1u);
  }
}

TEST_F(Em20AreaLeavingTest, FlyOutOfAreaTurnsToTheExitPointNearTheMiddle) {
  const u32 h = em::em20_fly_out_of_area::address;
  // At 1500 the monster is outside the 1000 radius, so only the timer can end the step. It needs a
  // value below zero here, unlike the wait step: 1 becomes 0 and the flight goes on, then -1 asks
  // for the exit point.
  set_fl(GAME_ACTOR_TARGET_POINT, 1500.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run_at(h, 1), steering(229));
  EXPECT_EQ(run_at(h, 1), cat(steering(229), {TO_POINT}));
  EXPECT_EQ(step(), 2u);
  // A distance of exactly 1000 counts as near, so the step ends although the timer still has time
  // left.
  set_fl(GAME_ACTOR_TARGET_POINT, 1000.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 50);
  EXPECT_EQ(run_at(h, 1), cat(steering(229), {TO_POINT}));
  inside = 1;
  EXPECT_EQ(run_at(h, 2), cat(steering(225), {{RECT}}));
  EXPECT_EQ(step(), 2u);
  inside = 0;
  run_at(h, 2);
  EXPECT_EQ(step(), 3u);
  place(-1.0f, 0.0f);
  // Step 9 matches no branch, but the floor clamp after the chain still runs and lifts -1 to 0.
  run_at(h, 9);
  EXPECT_EQ(height(), 0.0f);
}

TEST_F(Em20AreaLeavingTest, EndSelectOneHandsOverTo2_15) {
  fake_fn(SELECT, [] {
    EXPECT_EQ(kit::reg(R_A1), 1u);
    // The hand-over is a tail jump, so the callee must see the test's own return address; an
    // ordinary call would have replaced it.
    EXPECT_EQ(kit::reg(R_RA), GuestTest::RETURN_POINT);
  });
  run_at(em::em20_end_select_one::address, 3);
  EXPECT_EQ(calls(SELECT), 1u);
}

}  // namespace
