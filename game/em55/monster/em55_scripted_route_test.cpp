// The em55 first scripted walk: each step's case through the overlay's table, the legs' ends, the
// turn, the two holds, the release and its end at flag 346, and the area tail's reset.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em55.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em55/globals.h"

namespace {

namespace em = game::em55;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Separate guest blocks 0x10000 bytes apart, so the actor, its function table and the two objects
// handed to callees can't overlap.
constexpr u32 MONSTER = 0x08C00000, VTABLE = 0x08C10000, CHANGE = 0x08C20000;
constexpr u32 MANAGER = 0x08C30000, STATE = 0x08C40000;
// Tags for the shared call log. They start at 0x100 so they can't be mistaken for the motion
// numbers (3, 13, 14) logged beside them.
enum : u32 { TURN_START = 0x100, TURN, FLAGS_CLEAR, REST, KIND_MOTION, CHANGE_ACTION, SPAWN, AREA };

// Runs the real route against fake callees. The fakes check their arguments, most of them append
// to `log`, and several return a value the test has set, so a test can assert both the outcome of
// a step and the order of its calls.
class Em55ScriptedRouteTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em55::kit_register_module);
    // The route jumps through a six-word table in guest memory indexed by the step, so the table
    // has to be filled before steps 0 to 5 can run.
    const u32 cases[6] = {em::psp_func_09D1D644::address, em::psp_func_09D1D724::address,
                          em::psp_func_09D1D80C::address, em::psp_func_09D1D878::address,
                          em::psp_func_09D1D8D0::address, em::psp_func_09D1D904::address};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(EM55_ROUTE_CASES + 4 * i, cases[i]);
    // The area reset calls the action change through the table that the monster's first word
    // points to; both links are needed to reach the fake at CHANGE.
    psp_store_u32(MONSTER, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(GAME_STATE_PTR, STATE);
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      log.push_back(reg(R_A1));
    });
    // Checking the target here, inside the call, proves that the turn point is stored before the
    // turn starts.
    fake_fn(gt::actor_turn_motion_start_away::address, [this] {
      EXPECT_EQ(reg(R_A1), EM55_TURN_TABLE_B);
      EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT), 11711.0f);
      EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8), 12920.0f);
      log.push_back(TURN_START);
    });
    fake_fn(gt::actor_turn_with_motion::address, [this] {
      EXPECT_EQ(reg(R_A1), EM55_TURN_TABLE_B);
      log.push_back(TURN);
      reg(R_V0) = turned;
    });
    fake_fn(eb::actor_flags_clear::address, [this] {
      EXPECT_EQ(reg(R_A1), 0x20000u);
      log.push_back(FLAGS_CLEAR);
    });
    // The 7 in x is a decoy: the legs may count only the z at +8.
    fake_fn(gt::actor_apply_model_scale::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 80);  // the 112-byte frame's vector
      psp_store_float(reg(R_A1), 7.0f);
      psp_store_float(reg(R_A1) + 8, z);
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
      reg(R_V0) = bearing;
    });
    fake_fn(em::em55_return_to_rest::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back(REST);
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 4.0f);
      reg(R_V0) = crossed;
    });
    // The fifth and sixth arguments travel in t0 and t1.
    fake_fn(gt::spawn_task_object_28::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), MONSTER);
      EXPECT_EQ(reg(R_A2), 3u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 0xE800u);
      EXPECT_EQ(reg(R_T1), 0x8000u);
      log.push_back(SPAWN);
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 346u);
      reg(R_V0) = flag;
    });
    fake_fn(gt::actor_step_area_query::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back(AREA);
      // Keeps the route's stack pointer so a test can look into its frame after the return.
      frame = reg(R_SP);
      reg(R_V0) = area;
    });
    fake_fn(gt::actor_set_motion_from_kind_table::address, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      log.push_back(KIND_MOTION);
    });
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 6u);
      EXPECT_EQ(reg(R_A2), 153u);
      EXPECT_EQ(reg(R_A3), 4u);
      log.push_back(CHANGE_ACTION);
    });
  }
  // Runs one update from a given step. The two hold fields are zeroed first and must both read 5
  // afterwards, whatever the step, because the route sets them before it picks a case.
  void run(u32 step_value) {
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step_value);
    psp_store_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
    log.clear();
    reg(R_A0) = MONSTER;
    call(em::em55_scripted_route::address);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), 5u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
  }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  f32 f(u32 offset) { return psp_load_float(MONSTER + offset); }
  void expect_at(u32 field, f32 x, f32 y, f32 z_) {
    EXPECT_EQ(f(field), x);
    EXPECT_EQ(f(field + 4), y);
    EXPECT_EQ(f(field + 8), z_);
  }
  f32 left() { return f(GAME_ACTOR_APPROACH_LEFT); }

  std::vector<u32> log;
  // With these zeros the turn is unfinished, frame 4 isn't crossed, the flag is clear and the tail
  // doesn't reset the monster.
  u32 turned = 0, bearing = 0, crossed = 0, flag = 0, area = 0, frame = 0;
  f32 z = 0;
};

// Steps of 6 and more must skip the table, which has only six words, and still reach the area
// query. Step 6 is also what the route leaves behind when it ends.
TEST_F(Em55ScriptedRouteTest, StepsOutOfRangeRunOnlyTheTail) {
  for (u32 s : {6u, 7u, 255u}) {
    run(s);
    EXPECT_EQ(step(), s);
    EXPECT_EQ(log, (std::vector<u32>{AREA}));
  }
}

TEST_F(Em55ScriptedRouteTest, StartPlacesTheFirstLegFacingAway) {
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 9);
  // The bearing is cut to 16 bits before half a turn is added: 0x12345 gives 0x2345, then 0xA345.
  bearing = 0x12345;
  run(0);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 150u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 0u);
  expect_at(GAME_ACTOR_POSITION, 5875.0f, -266.0f, 10253.0f);
  expect_at(GAME_ACTOR_TARGET_POINT, 7127.0f, -266.0f, 10005.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0xA345u);
  // The leg is measured in x and z only: 5875 - 7127 = -1252 and 10253 - 10005 = 248, about 1276.3
  // long.
  EXPECT_EQ(left(), std::sqrt(1252.0f * 1252.0f + 248.0f * 248.0f));
  EXPECT_EQ(log, (std::vector<u32>{3, AREA}));
  // The leg's set-up in the frame: the point and the position with y = 0, then the length.
  const f32 copies[6] = {7127.0f, 0.0f, 10005.0f, 5875.0f, 0.0f, 10253.0f};
  // The frame is already released here; the values can be read because nothing has written over
  // them since.
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(psp_load_float(frame + 16 + 4 * i), copies[i]);
    EXPECT_EQ(psp_load_float(frame + 32 + 4 * i), copies[3 + i]);
  }
  EXPECT_EQ(psp_load_float(frame + 104), left());
  bearing = 0x9000;  // turned past a full turn: kept to 16 bits
  run(0);
  // 0x9000 + 0x8000 = 0x11000, which is cut to 0x1000.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x1000u);
}

// The walk goes backward, so z is added to the distance and the leg ends when the sum is 0 or
// less: 10 - 4 = 6 goes on, 10 - 10 = 0 ends, and -1 + 0.5 ends despite the positive z. NaN fails
// the comparison, so that leg goes on.
TEST_F(Em55ScriptedRouteTest, FirstLegEndsAtZeroOrLessAndPlacesTheSecond) {
  const struct {
    f32 left, z;
    bool over;
  } cases[] = {{10.0f, -4.0f, false}, {10.0f, -10.0f, true}, {0.0f, 0.0f, true}, {5.0f, 0.0f, false},
               {5.0f, 1.0f, false}, {NAN, -100.0f, false}, {-1.0f, 0.5f, true}};
  for (const auto& c : cases) {
    // A marker: it survives while the leg goes on and is replaced by the second start when it
    // ends.
    psp_store_float(MONSTER + GAME_ACTOR_POSITION, 1.0f);
    psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, c.left);
    z = c.z;
    bearing = 0x100;
    run(1);
    EXPECT_EQ(step(), c.over ? 2u : 1u) << c.left << " " << c.z;
    if (!c.over) {
      EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION), 1.0f);
      // NaN is unequal even to itself, so that case can't be compared.
      if (!std::isnan(c.left)) { EXPECT_EQ(left(), c.left + c.z); }
      continue;
    }
    expect_at(GAME_ACTOR_POSITION, 9907.0f, -266.0f, 9164.0f);
    expect_at(GAME_ACTOR_TARGET_POINT, 12961.0f, -266.0f, 10152.0f);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x8100u);
    // The new length comes from the second leg's own points, -3054 in x and -988 in z, about
    // 3209.8, and not from what was left of the first.
    EXPECT_EQ(left(), std::sqrt(3054.0f * 3054.0f + 988.0f * 988.0f));
  }
}

// Two updates of -2 take 3 to 1 and then to -1, so the second one ends the leg. Unlike the first
// leg's end, this one doesn't place the monster anew, so the 42 stays.
TEST_F(Em55ScriptedRouteTest, SecondLegEndsInTheTurnAway) {
  psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 3.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION, 42.0f);
  z = -2.0f;
  run(2);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log, (std::vector<u32>{AREA}));
  run(2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION), 42.0f);
  EXPECT_EQ(log, (std::vector<u32>{TURN_START, AREA}));
}

TEST_F(Em55ScriptedRouteTest, TurnThenHoldThenMotion14) {
  turned = 0x100;  // only the low byte counts
  run(3);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log, (std::vector<u32>{TURN, AREA}));
  // The low byte of 0x201 is 1, so the turn counts as finished although the whole word isn't 1.
  turned = 0x201;
  run(3);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 300u);
  EXPECT_EQ(log, (std::vector<u32>{TURN, FLAGS_CLEAR, 13, AREA}));
  // The hold ends below 0, not at 0: 1 goes to 0 and stays in step 4, and the next update wraps to
  // 0xFFFFFFFF and moves on. A timer of 300 therefore lasts 301 updates.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  run(4);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0u);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(log, (std::vector<u32>{AREA}));
  run(4);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0xFFFFFFFFu);
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(log, (std::vector<u32>{14, AREA}));
}

// The release and the end are independent: the object may be spawned in the same update that ends
// the route, and the flag ends it without a spawn too. The flag's result must be exactly 1, so 2
// keeps the route in step 5.
TEST_F(Em55ScriptedRouteTest, ReleaseAtFrameFourAndEndAtFlag346) {
  const struct {
    u32 crossed, flag;
    std::vector<u32> calls;
    u32 step;
  } cases[] = {{0, 0, {AREA}, 5},
               {1, 0, {SPAWN, AREA}, 5},
               {0, 2, {AREA}, 5},
               {1, 1, {SPAWN, REST}, 6},
               {0, 1, {REST}, 6}};
  for (const auto& c : cases) {
    crossed = c.crossed;
    flag = c.flag;
    area = 1;  // the end skips the tail, reset and all
    run(5);
    EXPECT_EQ(step(), c.step);
    std::vector<u32> calls = c.calls;
    // With `area` at 1, each case that reaches the tail must also log the reset's two calls; those
    // that end in REST must not.
    if (calls.back() == AREA) calls.insert(calls.end(), {KIND_MOTION, CHANGE_ACTION});
    EXPECT_EQ(log, calls) << c.crossed << " " << c.flag;
  }
}

// The leg ends in this update (1 - 5 = -4) and places the second start, then the tail overwrites
// position and yaw. The reset itself leaves the step at 2, since the action change is only a fake
// here.
TEST_F(Em55ScriptedRouteTest, AreaResetAfterTheStepsOwnWork) {
  psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 1.0f);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 1);
  z = -5.0f;
  // Only the low byte of the answer counts: 0x301 resets, while 0x100 below does not.
  area = 0x301;
  run(1);
  EXPECT_EQ(step(), 2u);  // the leg ended, then the reset moved the monster away
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION), 0x464AE066u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION_Y), 0xC3856666u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION_Z), 0x461EBD33u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 28319u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  // No plain motion number is logged: the reset picks its motion through the kind table, and does
  // so before it changes the action.
  EXPECT_EQ(log, (std::vector<u32>{AREA, KIND_MOTION, CHANGE_ACTION}));
  area = 0x100;
  run(7);
  EXPECT_EQ(log, (std::vector<u32>{AREA}));
}

}  // namespace
