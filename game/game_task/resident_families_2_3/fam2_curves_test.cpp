/*
 * Runs family 2's curve and yaw-move routines on an actor laid out in guest memory, with the calls
 * they make replaced by logged fakes. Starting a curve set writes its number, three axis switches
 * and a start frame into the work block. The y and z steps read the set and frame back, look up
 * that set's point list and write a speed into the actor. The combined step runs the axes that are
 * switched on, merges their end flags, advances the frame and moves the actor when it is airborne.
 * The tests poke the fields directly, so each routine is checked on its own.
 */
#include <cmath>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

constexpr u32 ACTOR = 0x08C00000;
// The work block inside the actor: three angle words at +48, the side, vertical and forward
// switches at +64 to +66, the set number at +67 and the signed 16-bit frame at +68.
constexpr u32 WORK = ACTOR + 1936;
constexpr u32 CURVE_V = 0x08D00000, CURVE_F = 0x08D00100;

class Family2CurvesTest : public TaskCoreTest {
 protected:
  u32 angles_at_move[3] = {};

  void SetUp() override {
    TaskCoreTest::SetUp();
    fake_logged(ge::actor_clear_velocity_acceleration::address, "clear", [this] { EXPECT_EQ(reg(R_A0), ACTOR); });
    // The angles are copied while the move is being called, so the tests compare what the callee
    // was handed and not what the block holds afterwards.
    fake_logged(gt::actor_move_and_accelerate::address, "move", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), WORK + 48);
      for (u32 i = 0; i < 3; ++i) angles_at_move[i] = psp_load_u32(reg(R_A1) + 4 * i);
    });
  }
  // Writes a point list as the routines read it: pairs of frame and value floats, 8 bytes a point.
  // Nothing is appended, so callers pass the closing point, whose frame is 0, themselves.
  void curve(u32 list, std::initializer_list<std::pair<f32, f32>> points) {
    u32 a = list;
    for (const auto& [frame, value] : points) {
      psp_store_float(a, frame);
      psp_store_float(a + 4, value);
      a += 8;
    }
  }
  // a1 defaults to the work block, which the axis steps expect there; the start routine takes the
  // set number in it instead. The stack pointer check catches a frame that was opened and not
  // closed.
  void call_with(u32 fn, u32 a1 = WORK) {
    call_log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(fn);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
};

TEST_F(Family2CurvesTest, StartSwitchesBothCurvesOnAtTheCasesFrame) {
  const u32 cases[7] = {0x09b11cec, 0x09b11d04, 0x09b11d1c, 0x09b11d34, 0x09b11d4c, 0x09b11d64, 0x09b11d78};
  const s16 frames[7] = {10, 10, 4, 6, 6, 0, 3};
  // Filling the table in reverse proves that the routine jumps through it: set 0 reaches case 6
  // and starts at frame 3, set 6 reaches case 0 and starts at frame 10.
  for (u32 s = 0; s < 7; ++s) psp_store_u32(FAM2_CURVES_SET_CASES + 4 * s, cases[6 - s]);  // set s reaches case 6 - s
  // Entry 7 holds a usable case, so set 7 leaving the switches off and the frame at 0x7777 shows
  // that the range check comes before the table read.
  psp_store_u32(FAM2_CURVES_SET_CASES + 28, cases[0]);
  for (const u32 set : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 0xFFu, 0x103u}) {
    SCOPED_TRACE(set);
    for (u32 o = 64; o < 67; ++o) psp_store_u8(WORK + o, 0x55);
    psp_store_u16(WORK + 68, 0x7777);
    call_with(gt::fam2_start_move_curves::address, set);
    // Just the low byte selects the set: 0x103 acts as set 3 and starts at frame 6. An
    // out-of-range number such as 0xFF is still stored, with the switches cleared.
    const u32 s = set & 0xFF;
    EXPECT_EQ(psp_load_u8(WORK + 67), s);
    EXPECT_EQ(psp_load_u8(WORK + 64), 0u);
    EXPECT_EQ(psp_load_u8(WORK + 65), s < 7 ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(WORK + 66), s < 7 ? 1u : 0u);
    EXPECT_EQ(psp_load_u16(WORK + 68), s < 7 ? static_cast<u16>(frames[6 - s]) : 0x7777u);
    EXPECT_EQ(logged_fns(), std::vector<u32>{ge::actor_clear_velocity_acceleration::address});
  }
}

TEST_F(Family2CurvesTest, CurveStepsReadTheSegmentOfTheFrame) {
  // The closing point's 999 must never turn up in a speed. The slopes are (30 - 5) / 10 = 2.5 up
  // to frame 10 and (50 - 30) / 20 = 1.0 up to frame 30.
  curve(CURVE_V, {{0.0f, 5.0f}, {10.0f, 30.0f}, {30.0f, 50.0f}, {0.0f, 999.0f}});
  psp_store_u8(WORK + 67, 3);
  psp_store_u32(FAM2_CURVES_VERTICAL_CURVES + 12, CURVE_V);
  psp_store_u32(FAM2_CURVES_FORWARD_CURVES + 12, CURVE_V);
  struct Row {
    s16 frame;
    f32 step;
    u32 result;
    f32 speed;  // -7 = unchanged
  };
  // Frames 0 and 1 give the first value as it is, 5.0 even with a step of 3. Otherwise the speed
  // is slope times step: frame 2 at step 0.5 gives 1.25. A point's own frame belongs to the
  // segment before it, so frame 10 still gives 2.5, and -3 falls in the first segment. Past frame
  // 30 the speed field keeps its -7.
  const Row rows[] = {{0, 1.0f, 0, 5.0f},   {1, 3.0f, 0, 5.0f},   {5, 1.0f, 0, 2.5f},  {10, 1.0f, 0, 2.5f},
                      {11, 1.0f, 0, 1.0f},  {30, 1.5f, 0, 1.5f},  {-3, 1.0f, 0, 2.5f}, {2, 0.5f, 0, 1.25f},
                      {31, 1.0f, 0, -7.0f}, {500, 1.0f, 0, -7.0f}};
  for (const auto& [fn, field, flag] : {std::tuple<u32, u32, u32>{gt::fam2_move_curve_y_step::address, 580, 2},
                                        std::tuple<u32, u32, u32>{gt::fam2_move_curve_z_step::address, 584, 4}}) {
    for (const Row& r : rows) {
      SCOPED_TRACE(r.frame);
      psp_store_u16(WORK + 68, static_cast<u16>(r.frame));
      psp_store_float(ACTOR + 148, r.step);
      psp_store_float(ACTOR + field, -7.0f);
      call_with(fn);
      EXPECT_EQ(reg(R_V0), r.frame > 30 ? flag : 0u);
      EXPECT_FLOAT_EQ(psp_load_float(ACTOR + field), r.speed);
    }
  }
  // No list for the set: nothing written, v0 = 0.
  psp_store_u8(WORK + 67, 4);
  for (const u32 fn : {u32{gt::fam2_move_curve_y_step::address}, u32{gt::fam2_move_curve_z_step::address}}) {
    // Frame 40 would lie past the end of the earlier list, so v0 = 0 here comes from the missing
    // list. The 0x77 put in v0 beforehand shows that the zero is really written.
    psp_store_u16(WORK + 68, 40);
    psp_store_float(ACTOR + 580, 9.0f);
    psp_store_float(ACTOR + 584, 9.0f);
    reg(R_V0) = 0x77;
    call_with(fn);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(psp_load_float(ACTOR + 580), 9.0f);
    EXPECT_EQ(psp_load_float(ACTOR + 584), 9.0f);
  }
  // The side step reads nothing and answers 0.
  reg(R_V0) = 0x77;
  call_with(gt::fam2_move_curve_x_step::address, 0);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(Family2CurvesTest, LoopEntriesContinueTheScan) {
  curve(CURVE_F, {{0.0f, 8.0f}, {10.0f, 28.0f}, {20.0f, 38.0f}, {0.0f, 0.0f}});
  psp_store_float(ACTOR + 148, 1.0f);
  // a2 is the point under test and f0 the frame. At the point for frame 20 with frame 15, the
  // segment starts 8 bytes earlier, so the speed is (38 - 28) / 10 = 1.0.
  reg(R_A2) = CURVE_F + 16;
  guest_regs.f[0] = 15.0f;
  call_with(0x09b11f00);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + 584), 1.0f);
  // Frame 25 lies beyond the remaining points, so this vertical entry scans to the closing point
  // and answers its end flag, 2.
  reg(R_A2) = CURVE_F + 8;
  guest_regs.f[0] = 25.0f;
  call_with(0x09b11e10);
  EXPECT_EQ(reg(R_V0), 2u);
  // Entered at these two addresses, the routines return with v0 as it was.
  for (const u32 ret : {0x09b11e84u, 0x09b11f74u}) {
    reg(R_V0) = 6;
    call_with(ret);
    EXPECT_EQ(reg(R_V0), 6u);
  }
}

TEST_F(Family2CurvesTest, StepReportsEndedCurvesAdvancesTheFrameAndMovesInFlight) {
  curve(CURVE_V, {{0.0f, 5.0f}, {10.0f, 30.0f}, {0.0f, 0.0f}});
  curve(CURVE_F, {{0.0f, 8.0f}, {20.0f, 28.0f}, {0.0f, 0.0f}});
  psp_store_u8(WORK + 67, 1);
  psp_store_u32(FAM2_CURVES_VERTICAL_CURVES + 4, CURVE_V);
  psp_store_u32(FAM2_CURVES_FORWARD_CURVES + 4, CURVE_F);
  psp_store_u32(ACTOR + 500, 0x00019C73);
  struct Row {
    u32 side, vertical, forward;
    s16 frame;
    f32 step;
    u32 mode, flags;
    s16 after;
  };
  // The flags are 2 for an ended vertical curve and 4 for an ended forward one, and a switched-off
  // axis adds none. The frame plus the step is cut toward zero: 25 + 2.9 gives 27 and -1 - 1.5
  // gives -2. It is stored in 16 bits, so 0x7FFF + 1 wraps to -32768.
  const Row rows[] = {
      {0, 1, 1, 5, 1.0f, 2, 0, 6},     {1, 1, 1, 15, 1.0f, 2, 2, 16},  {0, 1, 1, 25, 1.5f, 0, 6, 26},
      {1, 0, 1, 25, 1.0f, 0, 4, 26},   {0, 1, 0, 25, 2.9f, 2, 2, 27},  {1, 0, 0, 25, 1.0f, 2, 0, 26},
      {0, 1, 1, 15, 0.0f, 1, 2, 15},   {0, 1, 1, -1, -1.5f, 2, 0, -2}, {0, 1, 1, 0x7FFF, 1.0f, 0, 6, -32768},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.frame);
    psp_store_u8(WORK + 64, r.side);
    psp_store_u8(WORK + 65, r.vertical);
    psp_store_u8(WORK + 66, r.forward);
    psp_store_u16(WORK + 68, static_cast<u16>(r.frame));
    psp_store_float(ACTOR + 148, r.step);
    psp_store_u8(ACTOR + 640, r.mode);
    psp_store_float(ACTOR + 580, -1.0f);
    psp_store_float(ACTOR + 584, -1.0f);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(WORK + 48 + 4 * i, 0xAAAA);
    reg(R_A0) = ACTOR;
    call_log.clear();
    run(gt::fam2_step_move_curves::address);
    EXPECT_EQ(reg(R_V0), r.flags);
    EXPECT_EQ(static_cast<s16>(psp_load_u16(WORK + 68)), r.after);
    if (!r.vertical) {
      EXPECT_EQ(psp_load_float(ACTOR + 580), -1.0f);
    }
    if (!r.forward) {
      EXPECT_EQ(psp_load_float(ACTOR + 584), -1.0f);
    }
    // Just the first row has frame 5: vertical (30 - 5) / 10 = 2.5, forward (28 - 8) / 20 = 1.0.
    if (r.vertical && r.frame == 5) {
      EXPECT_EQ(psp_load_float(ACTOR + 580), 2.5f);
      EXPECT_EQ(psp_load_float(ACTOR + 584), 1.0f);
    }
    // Mode 2 is airborne: the angles become (0, yaw, 0) and one move follows. In other modes the
    // marker left in the angle words must survive.
    if (r.mode == 2) {
      EXPECT_EQ(logged_fns(), std::vector<u32>{gt::actor_move_and_accelerate::address});
      EXPECT_EQ(angles_at_move[0], 0u);
      EXPECT_EQ(angles_at_move[1], 0x00019C73u);
      EXPECT_EQ(angles_at_move[2], 0u);
    } else {
      EXPECT_TRUE(call_log.empty());
      EXPECT_EQ(psp_load_u32(WORK + 52), 0xAAAAu);
    }
  }
}

TEST_F(Family2CurvesTest, MoveAlongTheYawTurnsTheVelocityOnly) {
  struct Row {
    u32 yaw;
    f32 x, z;  // the move of a velocity (3, 7, 5)
  };
  // 0x4000 is a quarter turn. The move is x cos + z sin and z cos - x sin, so 0x2000 gives (3 + 5)
  // * 0.7071 = 5.6569 and (5 - 3) * 0.7071 = 1.4142. A full turn, 0x10000, equals yaw 0.
  const Row rows[] = {{0, 3.0f, 5.0f},          {0x4000, 5.0f, -3.0f},      {0x8000, -3.0f, -5.0f},
                      {0xFFFFC000, -5.0f, 3.0f}, {0x00010000, 3.0f, 5.0f}, {0x2000, 5.6568542f, 1.4142135f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.yaw);
    psp_store_u32(ACTOR + 500, r.yaw);
    psp_store_float(ACTOR + 512, 100.0f);
    psp_store_float(ACTOR + 516, 200.0f);
    psp_store_float(ACTOR + 520, 300.0f);
    psp_store_float(ACTOR + 576, 3.0f);
    psp_store_float(ACTOR + 580, 7.0f);
    psp_store_float(ACTOR + 584, 5.0f);
    call_with(gt::fam2_move_by_velocity_yaw::address, 0);
    EXPECT_NEAR(psp_load_float(ACTOR + 512), 100.0f + r.x, 2e-3);
    // The height gains the 7 unturned, so it is compared exactly, while the turned axes get a
    // tolerance. The velocity itself must stay in the actor's own directions.
    EXPECT_EQ(psp_load_float(ACTOR + 516), 207.0f);
    EXPECT_NEAR(psp_load_float(ACTOR + 520), 300.0f + r.z, 2e-3);
    EXPECT_EQ(psp_load_float(ACTOR + 576), 3.0f);
    EXPECT_EQ(psp_load_float(ACTOR + 580), 7.0f);
    EXPECT_EQ(psp_load_float(ACTOR + 584), 5.0f);
    EXPECT_TRUE(call_log.empty());
  }
}

}  // namespace
