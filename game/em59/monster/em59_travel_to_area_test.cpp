// The em59 area travel: the start aiming at the kind's area point (or the rectangle's centre),
// facing it at once, the flight to it within 1000 or 900 updates, the flight out of the area,
// the entry into the destination with the next action by the further destination and local
// control, and the wait that enters again after 600 updates.
#include <gtest/gtest.h>

#include <limits>

#include "game/em59/monster/em59_handler_test_fixture.h"
#include "game/game_task/actor_core/actor_target.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"
#include "game_records/em59/globals.h"

namespace {

using namespace em59_test;
namespace em = game::em59;
namespace gt = game::game_task;
namespace eb = game::eboot;

using Log = std::vector<Call>;
constexpr u32 TRAVEL = em::em59_action_travel_to_area::address;
// Guest addresses for the menu context and for the chain the start step follows: kind record,
// target list, area point table. POINT is the record the id switch may return.
constexpr u32 MENU = 0x08C60000, TARGETS = 0x08C90000, AREA_POINTS = 0x08C90100, POINT = 0x08C90200;
constexpr u32 KIND = 0x3B, AREA = 12;

// The left log is taken by value, so the shared steering logs below stay unchanged when a test
// appends to them.
Log operator+(Log a, const Log& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// The calls of one steering update, in order: yaw to the target, steer, move. Steps 1 and 2 differ
// only in the steering argument, 0xE5 toward the point and 0xE1 on the way out.
const Log STEER_POINT = {{"yaw", MONSTER + GAME_ACTOR_POSITION}, {"steer", 0xE5}, {"move", MONSTER + EM59_MONSTER_MOVE_ANGLES}};
const Log STEER_OUT = {{"yaw", MONSTER + GAME_ACTOR_POSITION}, {"steer", 0xE1}, {"move", MONSTER + EM59_MONSTER_MOVE_ANGLES}};

// Builds the guest tables the travel handler reads and records its callees. A test picks the
// branch through the step byte, the timer, and the answers held in point and inside.
class Em59TravelToAreaTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, KIND);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, AREA);
    // The handler indexes the kind records by the kind byte, loads the target list from the
    // record, then loads that list's first word. Both loads must succeed for the id switch to
    // receive AREA_POINTS.
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_TABLE_SET, TARGETS);
    psp_store_u32(TARGETS, AREA_POINTS);
    const u32 rect = AREA_RECTS + AREA_RECT_SIZE * AREA;
    // Half of these extents gives the fallback target, 1500 and 2500; the base of 750 becomes the
    // target height whether or not a point is found.
    psp_store_float(rect + AREA_RECT_EXTENT_X, 3000.0f);
    psp_store_float(rect + AREA_RECT_EXTENT_Z, 5000.0f);
    psp_store_float(rect + AREA_RECT_BASE, 750.0f);
    psp_store_float(POINT, 111.0f);
    // The point's own height is never copied, so 222 must not show up in the target.
    psp_store_float(POINT + 4, 222.0f);
    psp_store_float(POINT + 8, 333.0f);
    logged(eb::actor_clear_velocity_acceleration::address, "clearvel");
    logged(gt::actor_id_switch::address, "switch", [this] { reg(R_V0) = point; });
    logged(gt::yaw_between_points::address, "yaw", [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
      // The answer has bits above the low 16, so the test sees the handler cut 0x3ABCD down to
      // 0xABCD before it stores the yaw.
      reg(R_V0) = 0x3ABCD;
    });
    logged(gt::actor_flight_steer::address, "steer", [this] {
      EXPECT_EQ(reg(R_A2), EM59_STEERING_RECORD);
      expect_frame(16, 12);
    });
    logged(gt::actor_move_by_velocity::address, "move");
    logged(gt::actor_area_exit_point::address, "exit");
    logged_any(game::game_sub::point_in_table_rect::address, "rect", [this] {
      EXPECT_EQ(reg(R_A0), AREA);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      reg(R_V0) = inside;
    });
    logged(gt::actor_enter_destination_area::address, "enterarea");
    logged(gt::actor_copy_slots_1284_to_1290::address, "copy", [this] {
      // The request index is logged in place of the register argument, because the handler has to
      // store the index and mode 3 before it calls the copy.
      log.back().arg = psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_INDEX);
      EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_MODE), 3u);
    });
    logged_any(eb::menu_context_notice_set::address, "notice", [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      log.back().arg = reg(R_A1);
    });
    // Every update ends in the ground clamp; a ground this low keeps it from lifting the monster
    // in the other tests.
    set_fl(GAME_ACTOR_GROUND_HEIGHT, -1000.0f);
  }
  u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  void set_timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  void target_at(f32 dx, f32 dz) {
    set_fl(GAME_ACTOR_POSITION, 500.0f);
    set_fl(GAME_ACTOR_POSITION_Z, 700.0f);
    set_fl(GAME_ACTOR_TARGET_POINT, 500.0f + dx);
    // The target's height is far off on purpose: a distance that counted it would exceed 1000 in
    // every case, so only x and z may matter.
    set_fl(GAME_ACTOR_TARGET_POINT + 4, 9999.0f);
    set_fl(GAME_ACTOR_TARGET_POINT + 8, 700.0f + dz);
  }
  // A point of 0 means that no area point was found, and inside is the rectangle test's answer,
  // where only 1 counts as still in the area.
  u32 point = 0, inside = 1;
};

TEST_F(Em59TravelToAreaTest, StartAimsAtTheAreasPointAndFacesIt) {
  struct Case {
    u32 point;
    f32 x, z;
  };
  const Case CASES[] = {{0, 1500.0f, 2500.0f}, {POINT, 111.0f, 333.0f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.point);
    set_step(0);
    point = c.point;
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x2);
    // The high half starts set because the yaw is stored as a whole word; a halfword store would
    // leave 0xFFFFABCD behind.
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0xFFFF0000);
    run(TRAVEL);
    EXPECT_EQ(log, (Log{{"motion", 18}, {"clearvel", 0xDEAD0005}, {"switch", AREA_POINTS},
                        {"yaw", MONSTER + GAME_ACTOR_POSITION}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(ground(), 2u);
    EXPECT_EQ(collision(), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM59_MONSTER_TURN_RATE), 256u);
    EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), 80.0f);
    EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT), c.x);
    EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT + 4), 750.0f);
    EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT + 8), c.z);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), 0xABCDu);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0xABCDu);
    EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG), 1u);
    EXPECT_EQ(timer(), 900u);
  }
}

TEST_F(Em59TravelToAreaTest, FliesToThePointThenOutOfTheArea) {
  const f32 NaN = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 distance;
    u32 timer;
    bool next;
    u32 timer_after;
  };
  // Exactly 1000 counts as reached, and the timer is then not counted down but set to 900 for the
  // next leg. At 1000.5 a timer of 2 drops to 1 and the flight goes on, while 1 drops to 0 and
  // ends it. NaN is never within reach, so only the timer ends that leg; from 0 it becomes -1,
  // which as a signed value also counts as run out.
  const Case CASES[] = {
      {1000.0f, 50, true, 900}, {1000.5f, 50, false, 49}, {1000.5f, 2, false, 1}, {1000.5f, 1, true, 900},
      {NaN, 5, false, 4},       {NaN, 0, true, 900},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(1);
    // The factors 0.6 and 0.8 make a right triangle whose long side is the distance: 1000 gives
    // 600 and 800.
    target_at(c.distance * 0.6f, c.distance * 0.8f);
    set_timer(c.timer);
    run(TRAVEL);
    // The steering calls come first even on the update that ends the leg. The exit point call then
    // gets the address of the target point, which step 2 steers by.
    EXPECT_EQ(log, (c.next ? STEER_POINT + Log{{"exit", MONSTER + GAME_ACTOR_TARGET_POINT}} : STEER_POINT));
    EXPECT_EQ(step(), c.next ? 2u : 1u);
    EXPECT_EQ(timer(), c.timer_after);
  }
  struct Out {
    u32 inside, timer;
    bool next;
    u32 timer_after;
  };
  // The timer counts only while the answer is 1, so leaving with 5 keeps 5. Running out moves on
  // as well, with the timer left at 0, since step 3 sets it anew.
  const Out OUTS[] = {{1, 5, false, 4}, {1, 1, true, 0}, {0, 5, true, 5}, {2, 5, true, 5}};
  for (const Out& o : OUTS) {
    SCOPED_TRACE(o.inside);
    set_step(2);
    inside = o.inside;
    set_timer(o.timer);
    run(TRAVEL);
    EXPECT_EQ(log, (STEER_OUT + Log{{"rect", MONSTER + GAME_ACTOR_POSITION}}));
    EXPECT_EQ(step(), o.next ? 3u : 2u);
    EXPECT_EQ(timer(), o.timer_after);
  }
}

TEST_F(Em59TravelToAreaTest, EntersTheDestinationAndGoesOn) {
  struct Case {
    u32 next, destination;
    bool controlled;
    Log log;
    u32 destination_after;
  };
  // With no further destination (0xFFFF), or one equal to the present destination, the next action
  // is (2, 9). Otherwise it is (2, 13), another travel: under local control the destination first
  // becomes 9 and the request is copied, without control both are left alone.
  const Case CASES[] = {
      {0xFFFF, 7, true, {{"enterarea", 0xA1A1A1A1}, {"notice", MONSTER}, {"change2,9", 1}}, 7},
      {7, 7, true, {{"enterarea", 0xA1A1A1A1}, {"notice", MONSTER}, {"change2,9", 1}}, 7},
      {9, 7, true, {{"enterarea", 0xA1A1A1A1}, {"copy", 9}, {"change2,13", 1}, {"notice", MONSTER}}, 9},
      {9, 7, false, {{"enterarea", 0xA1A1A1A1}, {"change2,13", 1}, {"notice", MONSTER}}, 7},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(3);
    controlled(c.controlled);
    set_timer(5);
    psp_store_u16(MONSTER + GAME_ACTOR_ROUTE_TARGET_AREA, c.next);
    psp_store_u16(MONSTER + GAME_ACTOR_DESTINATION_AREA, c.destination);
    // Marker values that show a stray write: the parameter must keep 0x77 in every case, the index
    // and mode wherever the destination stays the same.
    psp_store_u16(MONSTER + GAME_ACTOR_REQUEST_INDEX, 0x55);
    psp_store_u16(MONSTER + GAME_ACTOR_REQUEST_MODE, 0x66);
    psp_store_u16(MONSTER + GAME_ACTOR_REQUEST_PARAM, 0x77);
    run(TRAVEL);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(step(), 4u);
    EXPECT_EQ(timer(), 600u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_DESTINATION_AREA), c.destination_after);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_PARAM), 0x77u);
    if (c.destination_after == c.destination) {
      EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_INDEX), 0x55u);
      EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_MODE), 0x66u);
    }
  }
}

TEST_F(Em59TravelToAreaTest, WaitEntersAgainAfter600Updates) {
  controlled(true);
  set_step(4);
  set_timer(600);
  u32 updates = 0;
  // The bound of 1000 ends the loop should the step never change. From 600, update 599 leaves the
  // timer at 1 and update 600 brings it to 0, which returns to step 3.
  while (step() == 4 && updates < 1000) {
    run(TRAVEL);
    ++updates;
  }
  EXPECT_EQ(updates, 600u);
  EXPECT_EQ(step(), 3u);
  // Without local control the wait does not count at all, so even a timer of 1 stays at 1.
  controlled(false);
  set_step(4);
  set_timer(1);
  run(TRAVEL);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(timer(), 1u);
  // Step 5 matches no branch and makes no call, yet the clamp at the end still lifts the monster
  // from -2000 to the ground at -1000.
  set_step(5);
  set_fl(GAME_ACTOR_POSITION_Y, -2000.0f);
  run(TRAVEL);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), -1000.0f);
}

}  // namespace
