// The em82 velocity curves: the curve-set cases and their default, the motion-curve vertical speed
// with its frame search and move, and the curve step with its vertical and forward curves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/em82/globals.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gt = game::game_task;

// The two guest addresses lie 0x50000 bytes apart, which keeps curve points apart from the
// monster's fields. The test with two curves puts the second at CURVE + 0x100, after room for 32
// points of 8 bytes.
constexpr u32 MONSTER = 0x08C00000, CURVE = 0x08C50000;

// Runs the curve code against guest memory with its three outside callees faked. The counters
// start at 0 for each test, since gtest builds a new fixture, and add up over the calls within one
// test.
class Em82CurvesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    // em82_curve_set_start changes a1 and v0 on its way but must leave a0 as the monster, because
    // it runs on into this function without setting its arguments again.
    fake_fn(eb::actor_clear_velocity_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      ++cleared;
    });
    // Both moves share one handler, so the count does not tell them apart: the motion curve makes
    // the first, the curve step the second.
    fake_fn(gt::actor_move_by_velocity::address, [this] { moved(); });
    fake_fn(gt::actor_move_and_accelerate::address, [this] { moved(); });
    // Slot words no curve writes, and a yaw of its own, so a slot left unset shows in the move.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 4 * i, 0xA5A50000 + i);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x2468);
  }
  // Both moves go along the yaw alone: angle slots (0, yaw, 0).
  void moved() {
    // These checks run at the moment of the call, so the slots must be filled before the move and
    // not merely by the time the routine returns.
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), MONSTER + EM82_MONSTER_ANGLE_SLOTS);
    EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 4), psp_load_u32(MONSTER + GAME_ACTOR_YAW));
    EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 8), 0u);
    ++moves;
  }
  // A curve at CURVE: points {x, y}, then the end point.
  void curve(u32 at, const std::vector<std::pair<f32, f32>>& points) {
    u32 p = at;
    // The first point may have frame 0.0 like the end point, because the searches start at the
    // second point.
    for (const auto& pt : points) {
      psp_store_float(p, pt.first);
      psp_store_float(p + 4, pt.second);
      p += 8;
    }
    psp_store_float(p, 0.0f);
    // An end is known by its frame alone. The value 999 would show up as a wild speed if a search
    // took the end point for a segment.
    psp_store_float(p + 4, 999.0f);
  }
  f32 lift() { return psp_load_float(MONSTER + GAME_ACTOR_LIFT_A); }
  int cleared = 0, moves = 0;
};

TEST_F(Em82CurvesTest, CurveSetCases) {
  const struct {
    u32 entry, vertical, forward, clock;
  } cases[] = {
      {0x09D22394, 1, 0, 38}, {0x09D223A8, 1, 0, 30}, {0x09D223BC, 1, 1, 60}, {0x09D223D4, 1, 1, 76},
      {0x09D223EC, 1, 1, 0},  {0x09D22400, 1, 1, 92}, {0x09D22418, 1, 0, 0},  {0x09D22428, 1, 0, 36},
      {0x09D2243C, 1, 0, 0},  {0x09D22448, 0, 0, 555},
  };
  // Every case entry is tried through table slot 9, rewritten for each row. The last row enters
  // the common tail directly, so both switches stay off and the clock keeps its 555.
  for (const auto& c : cases) {
    psp_store_u32(EM82_CURVE_SET_CASES + 4 * 9, c.entry);
    psp_store_u8(MONSTER + EM82_MONSTER_CURVE_CLEARED, 1);
    psp_store_u8(MONSTER + EM82_MONSTER_VERTICAL_CURVE_ON, 1);
    psp_store_u8(MONSTER + EM82_MONSTER_FORWARD_CURVE_ON, 1);
    // No case starts at 555, so the cases with clock 0 must really store it.
    psp_store_u16(MONSTER + EM82_MONSTER_CURVE_TIME, 555);
    reg(R_A0) = MONSTER;
    // The set is the low byte: 0x109 & 0xFF = 9. Unmasked, 265 would fail the bound of 15 and skip
    // the table.
    reg(R_A1) = 0x109;
    call(em::em82_curve_set_start::address);
    EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_CURVE_CLEARED), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_VERTICAL_CURVE_ON), c.vertical) << std::hex << c.entry;
    EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_FORWARD_CURVE_ON), c.forward) << std::hex << c.entry;
    EXPECT_EQ(psp_load_u16(MONSTER + EM82_MONSTER_CURVE_TIME), c.clock) << std::hex << c.entry;
    EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_CURVE_SET), 9u);
  }
  // 15 is the first set past the table and 255 the largest byte. Both are stored as the set, but
  // no case runs, so the switches stay off.
  for (u32 set : {15u, 255u}) {
    psp_store_u8(MONSTER + EM82_MONSTER_VERTICAL_CURVE_ON, 1);
    reg(R_A0) = MONSTER;
    reg(R_A1) = set;
    call(em::em82_curve_set_start::address);
    EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_VERTICAL_CURVE_ON), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_CURVE_SET), set);
  }
  // Ten table rows and two sets without a case, each ending in the clear once.
  EXPECT_EQ(cleared, 12);
}

TEST_F(Em82CurvesTest, MotionCurveVerticalSpeed) {
  // Entry 1 of a table of 4-byte pointers, matching the curve number passed in a1.
  psp_store_u32(EM82_MOTION_CURVES + 4, CURVE);
  curve(CURVE, {{0.0f, 7.0f}, {10.0f, 20.0f}, {20.0f, 0.0f}});
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, 2.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1234);
  const struct {
    f32 frame, speed;
  } cases[] = {
      {0.0f, 7.0f}, {1.0f, 7.0f},             // row 0's value
      {5.0f, 13.0f / 5.0f}, {10.0f, 13.0f / 5.0f},  // (20 - 7) / ((10 - 0) / 2)
      {10.5f, -4.0f}, {20.0f, -4.0f},         // (0 - 20) / ((20 - 10) / 2)
      {25.0f, 123.0f},                        // past the last row: kept
      {NAN, 13.0f / 5.0f},                    // not below: the first segment
  };
  for (const auto& c : cases) {
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 123.0f);
    psp_store_float(MONSTER + GAME_ACTOR_LAYER0_FRAME, c.frame);
    psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS, 9);
    psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 8, 9);
    // Reset for each row, since the move must follow on every path here, even at frame 25, where
    // the speed is kept.
    moves = 0;
    reg(R_A0) = MONSTER;
    reg(R_A1) = 1;
    call(em::em82_move_by_motion_curve::address);
    EXPECT_EQ(lift(), c.speed) << c.frame;
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 4), 0x1234u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 8), 0u);
  }
}

TEST_F(Em82CurvesTest, MotionCurveDoesNothingWithoutCurveOrWhileBlending) {
  psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 4, 5);
  reg(R_A0) = MONSTER;
  reg(R_A1) = 1;
  // The first call must find entry 1 of the curve table reading 0, which ends the routine before
  // the gate or the frame is looked at.
  call(em::em82_move_by_motion_curve::address);
  EXPECT_EQ(moves, 0);
  psp_store_u32(EM82_MOTION_CURVES + 4, CURVE);
  curve(CURVE, {{0.0f, 7.0f}});
  // The gate is compared with 0 as a whole byte, so the top bit alone closes it.
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 0x80);
  reg(R_A0) = MONSTER;
  reg(R_A1) = 1;
  call(em::em82_move_by_motion_curve::address);
  EXPECT_EQ(moves, 0);
  // The move step would have put the yaw here, so the 5 shows that the routine returned before it.
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 4), 5u);
}

TEST_F(Em82CurvesTest, CurveStepVertical) {
  psp_store_u8(MONSTER + EM82_MONSTER_CURVE_SET, 3);
  psp_store_u32(EM82_VERTICAL_CURVES + 12, CURVE);
  psp_store_u8(MONSTER + EM82_MONSTER_VERTICAL_CURVE_ON, 1);
  curve(CURVE, {{0.0f, 0.0f}, {10.0f, 30.0f}, {20.0f, 30.0f}});
  // The slope uses the full 1.5, but the clock advances by its truncation, 1. The speed is read
  // before the advance, so clock 10 still falls in the first segment and gives 4.5.
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, 1.5f);
  const struct {
    u32 clock;
    f32 before, after;
    u32 result, clock_after;
  } cases[] = {
      {0, 9.0f, 9.0f, 0, 1},          // clocks 0 and 1 leave the speed
      {1, 9.0f, 9.0f, 0, 2},
      {10, 9.0f, 4.5f, 0, 11},        // 30 / (10 / 1.5)
      {15, 9.0f, 0.0f, 0, 16},
      {25, 0.0f, -1.0f, 2, 26},       // past the end: sinking
      {25, -49.5f, -50.5f, 2, 26},
      {25, -50.0f, -50.0f, 2, 26},
      {0xFFFF, 9.0f, 4.5f, 0, 0},     // clock -1: the first segment
  };
  // The sink limit is tested before the subtraction: -49.5 is above -50 and drops to -50.5, while
  // -50 stays. Clock 0xFFFF is read as -1 for the search, and its advance wraps to 0.
  for (const auto& c : cases) {
    psp_store_u16(MONSTER + EM82_MONSTER_CURVE_TIME, c.clock);
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, c.before);
    reg(R_A0) = MONSTER;
    call(em::em82_curve_motion_step::address);
    EXPECT_EQ(reg(R_V0), c.result) << c.clock;
    EXPECT_EQ(lift(), c.after) << c.clock;
    EXPECT_EQ(psp_load_u16(MONSTER + EM82_MONSTER_CURVE_TIME), c.clock_after) << c.clock;
  }
  // a point of negative frame starts the curve over
  curve(CURVE, {{0.0f, 0.0f}, {10.0f, 30.0f}, {-1.0f, 0.0f}});
  // Clock 12 is past frame 10, and the vertical search stops at the next point because its frame
  // is not above 0.
  psp_store_u16(MONSTER + EM82_MONSTER_CURVE_TIME, 12);
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 3.0f);
  reg(R_A0) = MONSTER;
  call(em::em82_curve_motion_step::address);
  EXPECT_EQ(reg(R_V0), 2u);
  EXPECT_EQ(lift(), 0.0f);
  EXPECT_EQ(psp_load_u16(MONSTER + EM82_MONSTER_CURVE_TIME), 1u);  // 0, then the step
  // The ground byte is never set to 2 in this test, so the step changes speeds without moving.
  EXPECT_EQ(moves, 0);
}

TEST_F(Em82CurvesTest, CurveStepForwardAndBoth) {
  psp_store_u8(MONSTER + EM82_MONSTER_CURVE_SET, 2);
  psp_store_u32(EM82_FORWARD_CURVES + 8, CURVE);
  psp_store_u32(EM82_VERTICAL_CURVES + 8, CURVE + 0x100);
  curve(CURVE, {{0.0f, 0.0f}, {-5.0f, 1.0f}, {10.0f, 40.0f}});
  curve(CURVE + 0x100, {{0.0f, 0.0f}, {4.0f, 8.0f}});
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, 2.0f);
  // The vertical switch stays off, so the set's vertical curve adds nothing to the first result.
  psp_store_u8(MONSTER + EM82_MONSTER_FORWARD_CURVE_ON, 1);
  psp_store_u16(MONSTER + EM82_MONSTER_CURVE_TIME, 8);
  reg(R_A0) = MONSTER;
  call(em::em82_curve_motion_step::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // At clock 8 the search passes frame -5 and stops at 10, but the slope still starts from the
  // passed point: (40 - 1) / ((10 + 5) / 2) = 5.2.
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), 39.0f / (15.0f / 2.0f));  // over the negative point
  EXPECT_EQ(psp_load_u16(MONSTER + EM82_MONSTER_CURVE_TIME), 10u);
  // Clock 12 is past both curves, which end after frames 10 and 4, so the result is 2 | 4 = 6.
  psp_store_u16(MONSTER + EM82_MONSTER_CURVE_TIME, 12);
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 6.0f);
  psp_store_u8(MONSTER + EM82_MONSTER_VERTICAL_CURVE_ON, 1);
  // The value 2 is what lets the step fill the angle slots and move.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x4444);
  reg(R_A0) = MONSTER;
  call(em::em82_curve_motion_step::address);
  EXPECT_EQ(reg(R_V0), 6u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), 6.0f);  // kept past the end
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 4), 0x4444u);
  // no curve for the set: nothing changes, no result
  psp_store_u8(MONSTER + EM82_MONSTER_CURVE_SET, 7);
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, 0.5f);  // truncates to 0: the clock stays
  reg(R_A0) = MONSTER;
  call(em::em82_curve_motion_step::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // The 14 is left from the call before, 12 + 2.
  EXPECT_EQ(psp_load_u16(MONSTER + EM82_MONSTER_CURVE_TIME), 14u);
  reg(R_A0) = MONSTER;
  // A stale v0 must not survive the early return, because the curve step ORs v0 into its own
  // result.
  reg(R_V0) = 0x55;
  call(em::em82_curve_forward_speed::address);
  EXPECT_EQ(reg(R_V0), 0u);  // no forward curve: result 0
}

}  // namespace
