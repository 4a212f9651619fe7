// The em01 area change: the start toward the kind's point or the area's centre, the two steered
// moves with their countdowns, the placement and the hand-over by the requested area.
#include "game/em01/monster/em01_test_fixture.h"

#include "game/game_task/actor_core/actor_target.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// WORD is the address stored in the kind's record and TABLE is the word found there. They differ
// so that a skipped load shows up as a wrong argument.
constexpr u32 KIND = 41, AREA = 6, WORD = 0x08C90000, TABLE = 0x08C91000, POINT = 0x08C92000, MENU = 0x08C93000;

// Fakes stand in for the movement, area and map calls and log their order. The number after "@" is
// the step at the moment of the call, so the logs also show whether the step was stored before or
// after it.
class Em01ChangeAreaTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_set_motion();
    actor_fake(eb::actor_clear_velocity_acceleration::address, "still", {});
    // a1 equals TABLE only if the handler followed both pointers from the kind's record. The
    // result is the test's point, and 0 selects the area's centre.
    fake_fn(gt::actor_id_switch::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), TABLE);
      note("switch");
      reg(R_V0) = point;
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), ACTOR + GAME_ACTOR_TARGET_POINT);
      note("yaw");
      reg(R_V0) = yaw_to;
    });
    // The option word goes into the log, which tells the two steered moves apart: 229 toward the
    // point and 225 on the way out.
    fake_fn(gt::actor_flight_update::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), EM01_STEER_RECORD_A);
      note("steer " + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + EM01_MONSTER_MOVE_ANGLES);
      note("move");
    });
    actor_fake(gt::actor_area_edge_point::address, "edge");
    // The area must arrive as its id and not as a record address. The test's value comes back in
    // v0, where 1 means inside.
    fake_fn(gs::point_in_table_rect::address, [this] {
      EXPECT_EQ(reg(R_A0), AREA);
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_POSITION);
      note("inside");
      reg(R_V0) = inside;
    });
    actor_fake(gt::actor_enter_area_at_edge::address, "enter", {});
    fake_fn(eb::monster_map_ping_start::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), ACTOR);
      note("ping");
    });
    actor_fake(gt::actor_target_choice_switch::address, "choose");
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, AREA);
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_TABLE_SET, WORD);
    psp_store_u32(WORD, TABLE);
    const u32 rect = AREA_RECTS + AREA_RECT_SIZE * AREA;
    // The extents and the base height all differ from the coordinates of the point, so each target
    // value checked later reveals its source.
    psp_store_float(rect + AREA_RECT_EXTENT_X, 3000.0f);
    psp_store_float(rect + AREA_RECT_EXTENT_Z, 5000.0f);
    psp_store_float(rect + AREA_RECT_BASE, 40.0f);
    psp_store_float(POINT, 111.0f);
    psp_store_float(POINT + 4, 222.0f);
    psp_store_float(POINT + 8, 333.0f);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    all_running();
  }
  // Reads x, y or z of the target point for k from 0 to 2.
  static f32 target(u32 k) { return psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4 * k); }
  static u32 timer() { return psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER); }
  static void timer(u32 t) { psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, t); }
  // By default the kind has a point and the actor is inside its area. The heading is wider than 16
  // bits to show that the handler cuts it.
  u32 point = POINT, yaw_to = 0x12345, inside = 1;
};

TEST_F(Em01ChangeAreaTest, StartFacesTheKindsPointOrTheCentre) {
  const u32 f = em::em01_act_change_area::address;
  // Bits 0 and 1 are both set, and the check for 1 below shows that the start clears just the bit
  // of value 2.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
  // All four calls carry step 1, so the step was stored before the first of them.
  EXPECT_EQ(run(f), (Log{"motion 15 @1", "still @1", "switch @1", "yaw @1"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_YAW_STEP), 256u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 80.0f);
  EXPECT_EQ(target(0), 111.0f);
  EXPECT_EQ(target(1), 40.0f);  // the area's height, not the point's
  EXPECT_EQ(target(2), 333.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x2345u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), 0x2345u);
  EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_MOVE_FLAG), 1u);
  EXPECT_EQ(timer(), 900u);
  // With no point for the kind the start runs again and must take half of each extent, 1500 and
  // 2500.
  point = 0;
  set_step(0);
  run(f);
  EXPECT_EQ(target(0), 1500.0f);
  EXPECT_EQ(target(2), 2500.0f);
}

TEST_F(Em01ChangeAreaTest, MovesToThePointThenOut) {
  const u32 f = em::em01_act_change_area::address;
  set_step(1);
  timer(5);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x100);
  yaw_to = 0x80;
  // Just the target's x is set, so the level distance is 1000.5, slightly over the limit, and the
  // actor keeps moving.
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 1000.5f);
  EXPECT_EQ(run(f), (Log{"yaw @1", "steer 229 @1", "move @1"}));
  // 0x80 minus 0x100 wraps to 0xFF80 in 16 bits.
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), 0xFF80u);
  EXPECT_EQ(timer(), 4u);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 1000.0f);  // exactly 1000: on
  EXPECT_EQ(run(f), (Log{"yaw @1", "steer 229 @1", "move @1", "edge " + std::to_string(ACTOR + GAME_ACTOR_TARGET_POINT) + " @2"}));
  // The timer is back at 900 for the second move and not counted down to 3.
  EXPECT_EQ(timer(), 900u);
  set_step(1);
  // The point is now far off, so the timer alone, dropping from 1 to 0, has to end the step.
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 9000.0f);
  timer(1);  // runs out: on as well
  run(f);
  EXPECT_EQ(step(), 2u);
  timer(3);
  EXPECT_EQ(run(f), (Log{"yaw @2", "steer 225 @2", "move @2", "inside @2"}));
  EXPECT_EQ(timer(), 2u);
  // Leaving the area ends step 2 although the timer has counts left.
  inside = 0;
  run(f);
  EXPECT_EQ(step(), 3u);
  set_step(2);
  inside = 1;
  // The other way out of step 2: still inside, but the last count is used up.
  timer(1);
  run(f);
  EXPECT_EQ(step(), 3u);
}

TEST_F(Em01ChangeAreaTest, HandOverByTheRequestedArea) {
  const u32 f = em::em01_act_change_area::address;
  psp_store_u16(ACTOR + GAME_ACTOR_DESTINATION_AREA, 9);
  // The destination is 9 before each case. The same area or 0xFFFF ends the journey, with the ping
  // ahead of the change to (2, 9). A further area changes to (2, 13) first and pings afterwards.
  // The last row is uncontrolled, so there is no target choice and the destination stays 9.
  const struct {
    u32 requested, controlled;
    Log calls;
    u32 destination;
  } CASES[] = {
      {9, 1, {"enter @4", "ping @4", "next 2,9,1 @4"}, 9},
      {0xFFFF, 1, {"enter @4", "ping @4", "next 2,9,1 @4"}, 9},
      {12, 1, {"enter @4", "choose " + std::to_string(ACTOR + GAME_ACTOR_TARGET_POINT) + " @4", "next 2,13,1 @4", "ping @4"}, 12},
      {13, 0, {"enter @4", "next 2,13,1 @4", "ping @4"}, 9},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.requested);
    psp_store_u16(ACTOR + GAME_ACTOR_DESTINATION_AREA, 9);
    psp_store_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA, c.requested);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, c.controlled);
    set_step(3);
    EXPECT_EQ(run(f), c.calls);
    EXPECT_EQ(timer(), 600u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_DESTINATION_AREA), c.destination);
    // Just the controlled case with a further area writes a request, so its fields are checked
    // there alone.
    if (c.destination == 12) {
      EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX), 12u);
      EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_MODE), 3u);
    }
  }
  // The last case left the actor uncontrolled, so step 4 makes no call and stays where it is.
  set_step(4);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(step(), 4u);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  run(f);
  EXPECT_EQ(step(), 3u);
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 8.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 1.0f);
  // No branch handles step 9, yet the height still rises from 1 to the ground's 8, which shows
  // that the floor clamp does not depend on the step.
  set_step(9);
  run(f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 8.0f);
}

}  // namespace
