// The em02 monster's movement steps and action ends: the frame-keyed height curve, the sub-state
// configurations, the Y and Z curves of the curve-driven movement with its count and move, and
// the two finishing routines.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em02.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em02/em02_curve_point.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace {

namespace em = game::em02;
namespace gt = game::game_task;
namespace eb = game::eboot;

using monster_test::MONSTER;
constexpr u32 VTABLE = 0x08D10000, REQUEST = 0x08D50000;
constexpr u32 CURVE = 0x08C40000, CURVE_Z = 0x08C41000;

// The move and stop routines are replaced by counting fakes, so a test sees only what the em02
// code itself stores: velocities, angles, flags and the count.
class Em02MovesTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em02::kit_register_module, VTABLE, REQUEST);
    psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, 1.0f);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x12345);
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + EM02_MONSTER_MOVE_ANGLES);
      ++moves;
    });
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + EM02_MONSTER_MOVE_ANGLES);
      ++moves;
    });
    fake_fn(eb::actor_clear_velocity_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      ++stops;
    });
  }

  // Adds no closing record: the caller must end the list with a key of 0, or a negative one for
  // the Y curve, or the search runs on past the last point. The first record may have key 0
  // because the search starts at record 1.
  void curve(u32 at, std::initializer_list<std::pair<f32, f32>> points) {
    u32 p = at;
    for (const auto& [k, v] : points) {
      psp_store_float(p + EM02_CURVE_POINT_KEY, k);
      psp_store_float(p + EM02_CURVE_POINT_VALUE, v);
      p += EM02_CURVE_POINT_SIZE;
    }
  }
  void angles_poisoned() {
    for (u32 k = 0; k < 3; ++k) psp_store_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 4 * k, 0x5555);
  }
  void expect_heading_angles() {
    EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 4), 0x12345u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 8), 0u);
  }
  f32 vy() const { return psp_load_float(MONSTER + GAME_ACTOR_LIFT_A); }
  f32 vz() const { return psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED); }
  u32 count() const { return psp_load_u16(MONSTER + EM02_MONSTER_SUBSTATE_TIMER); }

  u32 moves = 0, stops = 0;
};

// ---- the frame-keyed height curve ----

TEST_F(Em02MovesTest, HeightCurveByTheLayerFrame) {
  struct Case {
    f32 frame, step, vy;
  };
  // The search stops at the first key not below the frame, so frame 10 still uses the first
  // segment and frame 20 the second. Only exactly 0 and 1 take record 0's value; 0.5 already uses
  // the slope. At step 0.5 the velocity is 43 / (10 / 0.5) = 2.15.
  const Case cases[] = {
      {0.0f, 1.0f, 7.0f},   {1.0f, 1.0f, 7.0f},  // record 0
      {5.0f, 1.0f, 4.3f},   {10.0f, 1.0f, 4.3f},  // (50 - 7) / ((10 - 0) / 1)
      {15.0f, 1.0f, 0.0f},  {20.0f, 1.0f, 0.0f},
      {25.0f, 1.0f, -9.0f},  // the closing record: the velocity kept
      {5.0f, 0.5f, 2.15f},  {0.5f, 1.0f, 4.3f},
  };
  curve(CURVE, {{0.0f, 7.0f}, {10.0f, 50.0f}, {20.0f, 50.0f}, {0.0f, 99.0f}});
  psp_store_u32(EM02_FRAME_CURVES + 4 * 6, CURVE);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame << " " << c.step);
    moves = 0;
    angles_poisoned();
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, -9.0f);
    psp_store_float(MONSTER + GAME_ACTOR_LAYER0_FRAME, c.frame);
    psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, c.step);
    reg(R_A0) = MONSTER;
    reg(R_A1) = 6;
    call(em::em02_move_with_curve::address);
    EXPECT_EQ(vy(), c.vy);
    EXPECT_EQ(moves, 1u);
    expect_heading_angles();
  }
}

// Curve 1 has no table entry, which relies on guest memory starting as zero; curve 2 exists but
// its gate byte is set. For curve 2 a missed early exit would store 7 at frame 0 and call the
// move.
TEST_F(Em02MovesTest, NoCurveOrTheGateMovesNothing) {
  curve(CURVE, {{0.0f, 7.0f}, {10.0f, 50.0f}, {0.0f, 0.0f}});
  psp_store_u32(EM02_FRAME_CURVES + 4 * 2, CURVE);
  for (u32 number : {1u, 2u}) {
    SCOPED_TRACE(number);
    angles_poisoned();
    psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, number == 2 ? 1 : 0);
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, -9.0f);
    psp_store_float(MONSTER + GAME_ACTOR_LAYER0_FRAME, 0.0f);
    reg(R_A0) = MONSTER;
    reg(R_A1) = number;
    call(em::em02_move_with_curve::address);
    EXPECT_EQ(vy(), -9.0f);
    EXPECT_EQ(moves, 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 4), 0x5555u);
  }
}

// ---- the sub-state configurations ----

TEST_F(Em02MovesTest, SubstateConfigurations) {
  struct Case {
    u32 entry, a, b, count;
  };
  const Case cases[] = {{0x09d1f144, 1, 0, 134}, {0x09d1f158, 1, 0, 0},     {0x09d1f168, 1, 1, 70},
                        {0x09d1f180, 0, 1, 70},  {0x09d1f194, 1, 1, 60},    {0x09d1f1a8, 0, 0, 0x4321}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    stops = 0;
    psp_store_u32(EM02_SUBSTATE_CASES + 4 * 3, c.entry);
    for (u32 k = 0; k < 3; ++k) psp_store_u8(MONSTER + EM02_MONSTER_CURVE_FLAGS + k, 9);
    psp_store_u16(MONSTER + EM02_MONSTER_SUBSTATE_TIMER, 0x4321);
    reg(R_A0) = MONSTER;
    reg(R_A1) = 0x103;  // the low byte counts
    call(em::em02_substate_set::address);
    EXPECT_EQ(psp_load_u8(MONSTER + EM02_MONSTER_CURVE_FLAGS), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM02_MONSTER_CURVE_Y_ON), c.a);
    EXPECT_EQ(psp_load_u8(MONSTER + EM02_MONSTER_CURVE_Z_ON), c.b);
    EXPECT_EQ(psp_load_u8(MONSTER + EM02_MONSTER_SUBSTATE), 3u);
    EXPECT_EQ(count(), c.count);
    EXPECT_EQ(stops, 1u);
  }
}

// Numbers of 7 and above must skip the jump table. Its seven slots all lead to the entry that sets
// the Y flag and count 134, so a number wrapped into range, such as 9 to 2, would fail the checks.
TEST_F(Em02MovesTest, SubstatesFrom7OnOnlyStop) {
  for (u32 k = 0; k < 7; ++k) psp_store_u32(EM02_SUBSTATE_CASES + 4 * k, 0x09d1f144);
  for (u32 s : {7u, 9u, 255u}) {
    SCOPED_TRACE(s);
    stops = 0;
    for (u32 k = 0; k < 3; ++k) psp_store_u8(MONSTER + EM02_MONSTER_CURVE_FLAGS + k, 9);
    psp_store_u16(MONSTER + EM02_MONSTER_SUBSTATE_TIMER, 0x4321);
    reg(R_A0) = MONSTER;
    reg(R_A1) = s;
    call(em::em02_substate_set::address);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_u8(MONSTER + EM02_MONSTER_CURVE_FLAGS + k), 0u);
    // The number is stored before the range check, so even one without a configuration remains in
    // the monster.
    EXPECT_EQ(psp_load_u8(MONSTER + EM02_MONSTER_SUBSTATE), s);
    EXPECT_EQ(count(), 0x4321u);
    EXPECT_EQ(stops, 1u);
  }
}

// ---- the curve-driven movement ----

class Em02CurveStepTest : public Em02MovesTest {
 protected:
  // Both curve tables are indexed by the sub-state, so the slot filled in each must match the
  // stored number. Y rises 3 per count up to 10, then is flat to 20.
  void SetUp() override {
    Em02MovesTest::SetUp();
    psp_store_u8(MONSTER + EM02_MONSTER_SUBSTATE, 4);
    psp_store_u32(EM02_Y_CURVES + 4 * 4, CURVE);
    psp_store_u32(EM02_Z_CURVES + 4 * 4, CURVE_Z);
    curve(CURVE, {{0.0f, 0.0f}, {10.0f, 30.0f}, {20.0f, 30.0f}, {0.0f, 0.0f}});
    curve(CURVE_Z, {{0.0f, 0.0f}, {-5.0f, 1.0f}, {10.0f, 20.0f}, {0.0f, 0.0f}});
  }
  // Runs one update with the given Y flag, Z flag, count and ground byte, and returns the end
  // bits. The hook flag and the velocities stay as the test set them.
  u32 step(u32 flags_a, u32 flags_b, u32 c, u32 ground = 0) {
    psp_store_u8(MONSTER + EM02_MONSTER_CURVE_Y_ON, flags_a);
    psp_store_u8(MONSTER + EM02_MONSTER_CURVE_Z_ON, flags_b);
    psp_store_u16(MONSTER + EM02_MONSTER_SUBSTATE_TIMER, c);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, ground);
    reg(R_A0) = MONSTER;
    call(em::em02_move_on_curves::address);
    return reg(R_V0);
  }
};

TEST_F(Em02CurveStepTest, TheYCurveBySubstateCount) {
  struct Case {
    u32 count;
    f32 before, vy;
    u32 result;
  };
  // The fall takes 1 off while the velocity is above -50, so -49.5 goes on to -50.5 and stays
  // there. With count -1 the search stops at key 10 at once, which gives the first slope, 3.
  const Case cases[] = {
      {5, 9.0f, 3.0f, 0},      // 30 / 10
      {15, 9.0f, 0.0f, 0},
      {25, 9.0f, 8.0f, 2},     // the fall
      {25, -49.5f, -50.5f, 2},
      {25, -50.5f, -50.5f, 2},
      {0, 9.0f, 9.0f, 0},      // counts 0 and 1 leave the velocity
      {1, 9.0f, 9.0f, 0},
      {0xFFFF, 9.0f, 3.0f, 0},  // count -1: the first key is not below it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, c.before);
    EXPECT_EQ(step(1, 0, c.count), c.result);
    EXPECT_EQ(vy(), c.vy);
    // The count advances after the curves have read it, also when a curve has ended, and wraps
    // from 0xFFFF to 0.
    EXPECT_EQ(count(), (c.count + 1) & 0xFFFF);
  }
}

// At count 15 the search passes key 10 and stops at -1, since the Y loop goes on only over
// positive keys. That branch clears velocity and count, and the common advance then adds 2.9 cut
// to 2.
TEST_F(Em02CurveStepTest, ANegativeKeyStopsTheYCurve) {
  curve(CURVE, {{0.0f, 0.0f}, {10.0f, 30.0f}, {-1.0f, 0.0f}});
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, 2.9f);
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 9.0f);
  EXPECT_EQ(step(1, 0, 15), 2u);
  EXPECT_EQ(vy(), 0.0f);
  EXPECT_EQ(count(), 2u);  // 0, then the truncated step
}

// The Z loop stops only at key 0 or at a key not below the count, so -5 serves as a normal point
// and starts the segment to 10. At count 12 key 10 is passed too, the closing record ends the
// curve, and the speed stays 7.
TEST_F(Em02CurveStepTest, TheZCurvePassesNegativeKeys) {
  struct Case {
    u32 count;
    f32 vz;
    u32 result;
  };
  const Case cases[] = {
      {5, 1.9f, 0},  // (20 - 1) / ((10 - -5) / 1.5)
      {12, 7.0f, 4},
      {1, 7.0f, 0},
  };
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, 1.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 7.0f);
    EXPECT_EQ(step(0, 1, c.count), c.result);
    EXPECT_FLOAT_EQ(vz(), c.vz);
  }
}

// Count 25 is past the last key of both curves, so bits 2 and 4 combine to 6.
TEST_F(Em02CurveStepTest, ResultsCombineAndTheMoveNeedsTheAirborneState) {
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, 1.0f);
  angles_poisoned();
  EXPECT_EQ(step(1, 1, 25, 0), 6u);
  EXPECT_EQ(moves, 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 4), 0x5555u);
  EXPECT_EQ(step(1, 1, 25, 2), 6u);
  EXPECT_EQ(moves, 1u);
  expect_heading_angles();
  EXPECT_EQ(step(0, 0, 25, 2), 0u);
  EXPECT_EQ(moves, 2u);
}

// The hook's 0 is only the starting value, and the Y and Z bits are ORed in after it. A step of
// 0.7 is cut to 0 for the count but still scales the velocity.
TEST_F(Em02CurveStepTest, TheHookClearsTheResultAndASlowStepKeepsTheCount) {
  psp_store_u8(MONSTER + EM02_MONSTER_CURVE_FLAGS, 1);
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, 0.7f);
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 9.0f);
  EXPECT_EQ(step(1, 0, 5), 0u);
  EXPECT_EQ(count(), 5u);
  EXPECT_FLOAT_EQ(vy(), 2.1f);  // 30 / (10 / 0.7)
}

// A zero table entry returns before the count is looked at. With the curves from the set-up, count
// 25 would give 6 and lower the vertical velocity to 8.
TEST_F(Em02CurveStepTest, AMissingCurveAddsNothing) {
  psp_store_u32(EM02_Y_CURVES + 4 * 4, 0);
  psp_store_u32(EM02_Z_CURVES + 4 * 4, 0);
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 9.0f);
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 7.0f);
  EXPECT_EQ(step(1, 1, 25), 0u);
  EXPECT_EQ(vy(), 9.0f);
  EXPECT_EQ(vz(), 7.0f);
}

// ---- the finishing routines ----

TEST_F(Em02MovesTest, FinishRequestsZeroOneWithTheSpeedRestored) {
  // These checks run at the moment of the request, so the speed and the end flag must be stored
  // before the jump.
  fake_fn(REQUEST, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 1u);
    EXPECT_EQ(reg(R_A3), 0u);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
    // The routine jumps to the request and runs nothing after it, so this v0 reaches the caller
    // unchanged.
    reg(R_V0) = 0x77;
  });
  psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 2.5f);
  reg(R_A0) = MONSTER;
  reg(R_A1) = 0x55;
  reg(R_A2) = 0x66;
  reg(R_A3) = 0x77;
  call(em::em02_action_finish::address);
  EXPECT_EQ(reg(R_V0), 0x77u);
  EXPECT_EQ(calls(REQUEST), 1u);
}

TEST_F(Em02MovesTest, FinishToTwoTwoUnlessTheFlagIsSet) {
  fake_fn(REQUEST, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 2u);
    EXPECT_EQ(reg(R_A2), 2u);
    EXPECT_EQ(reg(R_A3), 0u);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
  });
  struct Case {
    u32 flag, requests;
  };
  // Only the low byte counts as the flag: 0x100 becomes 0 and requests, while 0x80 is nonzero and
  // does not.
  const Case cases[] = {{0, 1}, {0x100, 1}, {1, 0}, {0x80, 0}};
  u32 expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 2.5f);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
    reg(R_A0) = MONSTER;
    reg(R_A1) = c.flag;
    call(em::em02_action_finish_to_2_2::address);
    expected += c.requests;
    EXPECT_EQ(calls(REQUEST), expected);
    // The speed and the end flag are written before the flag byte is tested, so they hold without
    // a request too.
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
  }
}

}  // namespace
