/*
 * Runs the jump and leap routines against actor and work fields written into PSP memory, with the
 * actor calls they make replaced by logged fakes. The first tests take the curve layer piece by
 * piece: the start that sets flags, kind and clock, the two velocity readers, and the step that
 * combines them, advances the clock and moves the actor. The later tests drive whole handlers,
 * where the byte at ACTOR + 469 picks the stage: take-off, flight, landing, and the handover to
 * the next action. Fields written in one stage carry over to the next, so the order of steps
 * inside a test matters.
 */
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 WORK = ACTOR + 1936;
// The two lists lie 0x100 bytes apart and a point takes 8 bytes, so a list at CURVE_V may hold at
// most 32 points, end marker included, before it runs into CURVE_F.
constexpr u32 CURVE_V = 0x08D00000;  // point lists the tables name
constexpr u32 CURVE_F = 0x08D00100;

// A call as the expectations name it: the callee and the arguments it reads, from call_log.
struct Call {
  u32 fn, a0, a1, a2, a3;
  f32 f12;
  bool operator==(const Call&) const = default;
};

class Fam1JumpsTest : public TaskCoreTest {
 protected:
  u32 reached = 0;             // what the frame test answers
  // Copied at the moment of the call, so a later write to the work area cannot change what the
  // test compares.
  u32 angles_at_move[3] = {};  // the work triple when the move ran

  // The fakes move nothing and start no motion. Heights, speeds and the step byte therefore change
  // only through the routine under test or the test's own stores, and a test can place the actor
  // above or below the ground at will.
  void SetUp() override {
    TaskCoreTest::SetUp();
    fake_logged(gt::fam1_enter_action_0_1::address);
    fake_logged(gt::actor_set_motion::address);
    fake_logged(ge::actor_clear_velocity_acceleration::address);
    fake_logged(gt::actor_move_and_accelerate::address, "", [this] {
      for (u32 i = 0; i < 3; ++i) angles_at_move[i] = psp_load_u32(reg(R_A1) + 4 * i);
    });
    // The fake reads the member when it is called, so a test can change the answer between two
    // steps without installing the fake again.
    fake_logged(ge::animation_frame_reached_test::address, "", [this] {
      reg(R_V0) = reached;
    });
  }
  // Writes each point as two floats, clock then value. It adds no end marker: the caller must
  // close the list with a point whose clock is 0, or the scan reads on into whatever memory
  // follows. The first point may have clock 0 without ending the list.
  void curve(u32 list, std::initializer_list<std::pair<f32, f32>> points) {
    u32 a = list;
    for (const auto& [clock, value] : points) {
      psp_store_float(a, clock);
      psp_store_float(a + 4, value);
      a += 8;
    }
  }
  // Stores the kind byte directly, without going through the curve start, and fills that kind's
  // entry in both pointer tables. Entries are 4 bytes, so kind 3 lies 12 bytes in. A pointer of 0
  // means the kind has no such curve.
  void kind_lists(u32 kind, u32 vertical, u32 forward) {
    psp_store_u8(WORK + 107, kind);
    psp_store_u32(FAM1_JUMPS_VERTICAL_CURVES + 4 * kind, vertical);
    psp_store_u32(FAM1_JUMPS_FORWARD_CURVES + 4 * kind, forward);
  }
  // The move reads a0/a1 only, the frame test a0/a1 and f12; the rest read no float argument.
  std::vector<Call> log() const {
    // Registers a callee does not read hold leftovers from the caller, so they are set to zero
    // here; otherwise the comparisons would depend on chance values.
    std::vector<Call> out;
    for (const guest_call& c : call_log) {
      Call e{c.fn, c.a[0], c.a[1], c.a[2], c.a[3], 0.0f};
      if (c.fn == gt::actor_move_and_accelerate::address || c.fn == ge::animation_frame_reached_test::address) e.a2 = e.a3 = 0;
      if (c.fn == ge::animation_frame_reached_test::address) e.f12 = c.f[0];
      out.push_back(e);
    }
    return out;
  }
  // Runs one frame of a handler in the given stage. The log is emptied first, so the expectations
  // cover this frame alone, while memory is kept from the frame before. The stack pointer check
  // catches a routine that returns without giving back its frame.
  void step(u32 fn, u32 step_byte, u32 a1 = WORK) {
    call_log.clear();
    psp_store_u8(ACTOR + 469, step_byte);
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(fn);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  f32 vy() const { return psp_load_float(ACTOR + 580); }
  f32 vz() const { return psp_load_float(ACTOR + 584); }
  static Call motion(u32 record) { return {gt::actor_set_motion::address, ACTOR, record, 0, 0, 0.0f}; }
  static Call frame_test(f32 frame) { return {ge::animation_frame_reached_test::address, ACTOR + 128, 0, 0, 0, frame}; }
  static Call move() { return {gt::actor_move_and_accelerate::address, ACTOR, WORK + 48, 0, 0, 0.0f}; }
  static Call enter() { return {gt::fam1_enter_action_0_1::address, ACTOR, 0, 0, 0, 0.0f}; }
  static Call cleared() { return {ge::actor_clear_velocity_acceleration::address, ACTOR, 0, 0, 0, 0.0f}; }
  // Compares function and a0, and the other arguments where the callee reads them.
  void expect_calls(const std::vector<Call>& expected) {
    // A failed ASSERT leaves only this helper, not the calling test. It is still needed here,
    // because the loop indexes the log by the expected length.
    ASSERT_EQ(log().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(log()[i].fn, expected[i].fn) << i;
      EXPECT_EQ(log()[i].a0, expected[i].a0) << i;
      if (expected[i].fn == gt::actor_set_motion::address) {
        // The whole record can be compared because log() leaves f12 at 0 for this callee, as
        // motion() does.
        EXPECT_EQ(log()[i], expected[i]) << i;
      }
      if (expected[i].fn == gt::actor_move_and_accelerate::address) {
        EXPECT_EQ(log()[i].a1, WORK + 48) << i;
      }
      if (expected[i].fn == ge::animation_frame_reached_test::address) {
        EXPECT_EQ(log()[i].a1, 0u) << i;
        EXPECT_EQ(log()[i].f12, expected[i].f12) << i;
      }
    }
  }
};

TEST_F(Fam1JumpsTest, CurveStartSelectsTheCurvesOfTheKind) {
  struct Row {
    u32 kind, vertical, forward, clock;
  };
  // Kinds 0 and 2 switch on both curves, 1 and 3 the vertical one alone. From 4 up both flags end
  // at 0 and the clock keeps its old value, yet the kind byte is still stored and the velocity
  // still cleared. 0x102 is cut to 2 and so behaves as kind 2.
  const Row rows[] = {{0, 1, 1, 22}, {1, 1, 0, 22}, {2, 1, 1, 22}, {3, 1, 0, 22},
                      {4, 0, 0, 0x4321}, {0xFF, 0, 0, 0x4321}, {0x102, 1, 1, 22}};  // only the low byte
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    // Non-zero filler shows that the three bytes are really written, also for the kinds that
    // switch nothing on.
    for (u32 a = WORK + 104; a < WORK + 107; ++a) psp_store_u8(a, 0x77);
    psp_store_u16(WORK + 108, 0x4321);
    call_log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = r.kind;
    run(gt::fam1_jump_curve_start::address);
    EXPECT_EQ(psp_load_u8(WORK + 104), 0u);
    EXPECT_EQ(psp_load_u8(WORK + 105), r.vertical);
    EXPECT_EQ(psp_load_u8(WORK + 106), r.forward);
    EXPECT_EQ(psp_load_u8(WORK + 107), r.kind & 0xFF);
    EXPECT_EQ(psp_load_u16(WORK + 108), r.clock);
    expect_calls({cleared()});
  }
}

// One curve: the clock picks the segment whose end point is the first at or past it; its slope,
// scaled by the layer's frame step, is the speed.
TEST_F(Fam1JumpsTest, VelocityRoutinesReadTheSegmentOfTheClock) {
  // The closing point has a value of 999 that would stand out in any slope it entered. The largest
  // clock in the rows is 30, which still belongs to the segment ending at 30.
  curve(CURVE_V, {{0.0f, 5.0f}, {10.0f, 30.0f}, {30.0f, 50.0f}, {0.0f, 999.0f}});
  // Both tables name the same list, so one set of rows can check both routines.
  kind_lists(2, CURVE_V, CURVE_V);
  struct Row {
    s16 clock;
    f32 step;
    f32 speed;
  };
  // Clock 30 with step 1.5 uses the segment from 10 to 30: the value rises by 20, the length
  // becomes 20 / 1.5, and the speed is 1.5. Clock 2 with step 0.5 gives 25 / (10 / 0.5) = 1.25.
  // Clock -3 gets the first segment's slope of 2.5, not the starting speed, which the rows show
  // for clocks 0 and 1.
  const Row rows[] = {
      {0, 1.0f, 5.0f},                  {1, 2.0f, 5.0f},  // the starting speed, step unused
      {5, 1.0f, 25.0f / 10.0f},         {10, 1.0f, 2.5f},   // at a point: the segment ending there
      {11, 1.0f, 20.0f / 20.0f},        {30, 1.5f, 20.0f / (20.0f / 1.5f)},
      {-3, 1.0f, 2.5f},                 {2, 0.5f, 25.0f / 20.0f},
  };
  for (const u32 fn : std::initializer_list<u32>{gt::fam1_jump_vertical_velocity::address, gt::fam1_jump_forward_velocity::address}) {
    const u32 field = fn == gt::fam1_jump_vertical_velocity::address ? ACTOR + 580 : ACTOR + 584;
    for (const Row& r : rows) {
      SCOPED_TRACE(r.clock);
      psp_store_u16(WORK + 108, static_cast<u16>(r.clock));
      psp_store_float(ACTOR + 148, r.step);
      // A value that no row expects, so a routine that fails to write its speed cannot pass.
      psp_store_float(field, -7.0f);
      reg(R_A0) = ACTOR;
      reg(R_A1) = WORK;
      run(fn);
      EXPECT_EQ(reg(R_V0), 0u);
      EXPECT_FLOAT_EQ(psp_load_float(field), r.speed);
    }
  }
}

// Past the last point the vertical routine returns 2 and takes 1 off the speed while it is above
// -50. The comparison comes before the subtraction, so -49.5 becomes -50.5 and then stays there;
// the speed is not clamped to exactly -50.
TEST_F(Fam1JumpsTest, EndedVerticalCurveFallsToItsLimit) {
  curve(CURVE_V, {{0.0f, 5.0f}, {10.0f, 30.0f}, {0.0f, 0.0f}});
  kind_lists(1, CURVE_V, 0);
  psp_store_u16(WORK + 108, 11);
  const std::pair<f32, f32> rows[] = {{3.0f, 2.0f}, {-49.5f, -50.5f}, {-50.5f, -50.5f}, {-50.0f, -50.0f},
                                      {-49.0f, -50.0f}};
  for (const auto& [before, after] : rows) {
    SCOPED_TRACE(before);
    psp_store_float(ACTOR + 580, before);
    reg(R_A0) = ACTOR;
    reg(R_A1) = WORK;
    run(gt::fam1_jump_vertical_velocity::address);
    EXPECT_EQ(reg(R_V0), 2u);
    EXPECT_EQ(vy(), after);
  }
}

TEST_F(Fam1JumpsTest, ForwardCurveKeepsItsSpeedAtTheEndAndYieldsToTheBlockingBits) {
  curve(CURVE_F, {{0.0f, 8.0f}, {10.0f, 28.0f}, {0.0f, 0.0f}});
  kind_lists(0, 0, CURVE_F);
  struct Row {
    s16 clock;
    u32 lifted;
    u32 result;
    f32 speed;
  };
  // At clock 40 the list has ended: the result is 4 and the old 3.25 stays. At clock 5 the slope
  // is (28 - 8) / 10 = 2. A set bit in the lowest or highest four bits of the word at ACTOR + 632
  // forces the speed to 0 without changing the result, while 0x0FFFFFF0, which has none of those
  // bits, does not.
  const Row rows[] = {{40, 0, 4, 3.25f},         {40, 0x0FFFFFF0, 4, 3.25f}, {40, 0x10000000, 4, 0.0f},
                      {40, 0x00000008, 4, 0.0f}, {5, 0x80000000, 0, 0.0f},   {5, 0x0FFFFFF0, 0, 2.0f},
                      {1, 0x00000001, 0, 0.0f},  {1, 0, 0, 8.0f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.lifted);
    SCOPED_TRACE(r.clock);
    psp_store_u16(WORK + 108, static_cast<u16>(r.clock));
    psp_store_float(ACTOR + 148, 1.0f);
    psp_store_u32(ACTOR + 632, r.lifted);
    psp_store_float(ACTOR + 584, 3.25f);
    reg(R_A0) = ACTOR;
    reg(R_A1) = WORK;
    run(gt::fam1_jump_forward_velocity::address);
    EXPECT_EQ(reg(R_V0), r.result);
    EXPECT_EQ(vz(), r.speed);
  }
}

// With a null list both routines return 0 at every clock tried, even 500, so a missing curve is
// not reported as an ended one.
TEST_F(Fam1JumpsTest, KindWithoutAListWritesNothing) {
  kind_lists(3, 0, 0);
  psp_store_u32(ACTOR + 632, 0xFFFFFFFF);  // not even the blocking bits are looked at
  for (const u32 fn : std::initializer_list<u32>{gt::fam1_jump_vertical_velocity::address, gt::fam1_jump_forward_velocity::address}) {
    for (const s16 clock : {0, 1, 22, 500}) {
      psp_store_u16(WORK + 108, static_cast<u16>(clock));
      psp_store_float(ACTOR + 580, 12.5f);
      psp_store_float(ACTOR + 584, -12.5f);
      reg(R_A0) = ACTOR;
      reg(R_A1) = WORK;
      // Preset to a value other than 0, so the check below proves that the routine sets its result
      // itself.
      reg(R_V0) = 0x55;
      run(fn);
      EXPECT_EQ(reg(R_V0), 0u);
      EXPECT_EQ(vy(), 12.5f);
      EXPECT_EQ(vz(), -12.5f);
    }
  }
}

// Enters the routines at addresses inside their bodies, so the registers normally prepared by the
// code before those points must be set by hand.
TEST_F(Fam1JumpsTest, ScanAndCheckEntriesContinueTheReading) {
  curve(CURVE_F, {{0.0f, 8.0f}, {10.0f, 28.0f}, {20.0f, 38.0f}, {0.0f, 0.0f}});
  psp_store_float(ACTOR + 148, 1.0f);
  // The loop head with a2 at point 2 and the clock in f0: the second segment's slope.
  reg(R_A0) = ACTOR;
  reg(R_A1) = WORK;
  reg(R_A2) = CURVE_F + 16;
  guest_regs.f[0] = 15.0f;
  run(0x09b0c800);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(vz(), 1.0f);
  // Clock 25 is past the points at 10 and 20, so the scan reaches the end marker and returns the
  // vertical routine's 2.
  reg(R_A2) = CURVE_F + 8;
  guest_regs.f[0] = 25.0f;
  run(0x09b0c6e8);  // the vertical loop head: runs past the end of the list
  EXPECT_EQ(reg(R_V0), 2u);
  // The blocking check and the return keep v0.
  psp_store_u32(ACTOR + 632, 2);
  reg(R_V0) = 4;
  run(0x09b0c874);
  EXPECT_EQ(reg(R_V0), 4u);
  EXPECT_EQ(vz(), 0.0f);
  // The blocking bit is still set from above, but this entry lies behind the check, so the 9
  // survives.
  psp_store_float(ACTOR + 584, 9.0f);
  run(0x09b0c890);
  EXPECT_EQ(reg(R_V0), 4u);
  EXPECT_EQ(vz(), 9.0f);
  reg(R_V0) = 2;
  run(0x09b0c784);
  EXPECT_EQ(reg(R_V0), 2u);
}

// The result joins the two routines' answers: 2 for an ended vertical curve, 4 for an ended
// forward one, 6 for both. A curve that is switched off adds nothing, even when the clock is past
// its end.
TEST_F(Fam1JumpsTest, CurveStepReportsEndedCurvesAdvancesTheClockAndMovesInModeTwo) {
  curve(CURVE_V, {{0.0f, 5.0f}, {10.0f, 30.0f}, {0.0f, 0.0f}});
  curve(CURVE_F, {{0.0f, 8.0f}, {20.0f, 28.0f}, {0.0f, 0.0f}});
  kind_lists(0, CURVE_V, CURVE_F);
  psp_store_u32(ACTOR + 500, 0x00019C73);
  struct Row {
    u32 vertical, forward;
    s16 clock;
    f32 step;
    u32 mode;
    u32 flags;
    s16 clock_after;
  };
  // The vertical curve ends after 10 and the forward one after 20, so clock 15 gives 2 and clock
  // 25 gives 6. The clock adds the frame step and drops the fraction toward zero: 25 + 2.9 becomes
  // 27, and -1 - 1.5 becomes -2. It is kept in 16 bits, so 0x7FFF + 1 wraps to -32768.
  const Row rows[] = {
      {1, 1, 5, 1.0f, 2, 0, 6},     {1, 1, 15, 1.0f, 2, 2, 16},  {1, 1, 25, 1.5f, 0, 6, 26},
      {0, 1, 25, 1.0f, 0, 4, 26},   {1, 0, 25, 2.9f, 2, 2, 27},  {0, 0, 25, 1.0f, 2, 0, 26},
      {1, 1, 15, 0.0f, 1, 2, 15},   {1, 1, -1, -1.5f, 2, 0, -2}, {1, 1, 0x7FFF, 1.0f, 0, 6, -32768},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.clock);
    psp_store_u8(WORK + 105, r.vertical);
    psp_store_u8(WORK + 106, r.forward);
    psp_store_u16(WORK + 108, static_cast<u16>(r.clock));
    psp_store_float(ACTOR + 148, r.step);
    psp_store_u8(ACTOR + 640, r.mode);
    psp_store_float(ACTOR + 580, -1.0f);
    psp_store_float(ACTOR + 584, -1.0f);
    // Filler for the angle triple: in mode 2 it must be replaced by 0, the yaw word and 0 before
    // the move runs, and in the other modes its middle word must stay.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(WORK + 48 + 4 * i, 0xAAAA);
    call_log.clear();
    reg(R_A0) = ACTOR;
    run(gt::fam1_jump_curve_step::address);
    EXPECT_EQ(reg(R_V0), r.flags);
    EXPECT_EQ(static_cast<s16>(psp_load_u16(WORK + 108)), r.clock_after);
    // A switched-off curve's speed is untouched.
    if (!r.vertical) {
      EXPECT_EQ(vy(), -1.0f);
    }
    if (!r.forward) {
      EXPECT_EQ(vz(), -1.0f);
    }
    if (r.vertical && r.clock == 5) {
      // Vertical slope at clock 5: (30 - 5) / 10 = 2.5. The forward one below is (28 - 8) / 20 =
      // 1.
      EXPECT_EQ(vy(), 2.5f);
    }
    if (r.forward && r.clock == 5) {
      EXPECT_EQ(vz(), 1.0f);
    }
    if (r.mode == 2) {
      expect_calls({move()});
      EXPECT_EQ(angles_at_move[0], 0u);
      EXPECT_EQ(angles_at_move[1], 0x00019C73u);
      EXPECT_EQ(angles_at_move[2], 0u);
    } else {
      EXPECT_TRUE(log().empty());
      EXPECT_EQ(psp_load_u32(WORK + 52), 0xAAAAu);
    }
  }
}

TEST_F(Fam1JumpsTest, GroupSwitchesPickTheHandlerOfTheAction) {
  struct Row {
    u32 fn, action, first_record;
    u32 block;  // the leaps mark GAME_ACTOR_AREA_POINT_BLOCK on every frame
  };
  // The handlers are told apart by what their first frame leaves behind: the motion record, the
  // block byte and, for the leaps, the upward speed. Record 3 alone would not do, since five of
  // the six rows share it.
  const Row rows[] = {
      {gt::fam1_jump_group_switch::address, 0, 3, 0},  {gt::fam1_jump_group_switch::address, 1, 4, 0},
      {gt::fam1_jump_group_switch::address, 2, 3, 5},  {gt::fam1_leap_group_switch::address, 0, 3, 5},
      {gt::fam1_leap_group_switch::address, 1, 3, 5},  {gt::fam1_leap_group_switch::address, 2, 3, 5},
  };
  const f32 leap_speed_y[3] = {70.0f, 50.0f, 80.0f};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.action);
    psp_store_u8(ACTOR + 665, r.action);
    psp_store_u8(ACTOR + 1204, 0);
    step(r.fn, 0);
    ASSERT_FALSE(log().empty());
    EXPECT_EQ(log()[0], motion(r.first_record));
    EXPECT_EQ(psp_load_u8(ACTOR + 469), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1204), r.block);
    if (r.fn == gt::fam1_leap_group_switch::address) {
      EXPECT_EQ(vy(), leap_speed_y[r.action]);
    }
    if (r.fn == gt::fam1_jump_group_switch::address && r.action == 2) {
      EXPECT_EQ(vy(), 60.0f);
    }
  }
  for (const u32 fn : std::initializer_list<u32>{gt::fam1_jump_group_switch::address, gt::fam1_leap_group_switch::address}) {
    // Actions above 2 have no handler: nothing is called and the step byte stays 0.
    for (const u32 action : std::initializer_list<u32>{3u, 4u, 0xFFu}) {
      psp_store_u8(ACTOR + 665, action);
      step(fn, 0);
      EXPECT_TRUE(log().empty());
      EXPECT_EQ(psp_load_u8(ACTOR + 469), 0u);
    }
  }
}

class Fam1CurveJumpTest : public Fam1JumpsTest,
                          public ::testing::WithParamInterface<bool> {};  // true: fam1_jump_forward

// Both curve jumps go through the same stages and differ in motion record, start frame, kind and
// whether the landing corrects the height. Landing needs two things in one frame: an ended curve,
// and a height at or below the ground.
TEST_P(Fam1CurveJumpTest, TakesOffFliesAndLandsOnlyWhenACurveHasEnded) {
  const bool forward = GetParam();
  const u32 fn = forward ? u32{gt::fam1_jump_forward::address} : u32{gt::fam1_jump_vertical::address};
  const u32 take_off = forward ? 3 : 4;
  const f32 start_frame = forward ? 10.0f : 22.0f;
  const u32 kind = forward ? 2 : 3;
  // Curves long enough that the clock (22 at the start) ends them only when the test says so.
  curve(CURVE_V, {{0.0f, 0.0f}, {40.0f, 18.0f}, {0.0f, 0.0f}});
  // The forward list is set for kind 3 as well, although the curve start leaves that kind's
  // forward flag at 0.
  curve(CURVE_F, {{0.0f, 0.0f}, {40.0f, 36.0f}, {0.0f, 0.0f}});
  psp_store_u32(FAM1_JUMPS_VERTICAL_CURVES + 4 * kind, CURVE_V);
  psp_store_u32(FAM1_JUMPS_FORWARD_CURVES + 4 * kind, CURVE_F);
  psp_store_float(ACTOR + 148, 1.0f);
  psp_store_u32(ACTOR + 1040, 0x7);
  psp_store_u8(ACTOR + 640, 9);

  step(fn, 0);
  expect_calls({motion(take_off), cleared()});
  EXPECT_EQ(psp_load_u8(ACTOR + 469), 1u);
  // Take-off clears bit 1 of this word and leaves its neighbours: 0x7 becomes 0x5.
  EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0x5u);
  EXPECT_EQ(psp_load_u8(WORK + 107), kind);
  EXPECT_EQ(psp_load_u8(WORK + 105), 1u);
  EXPECT_EQ(psp_load_u8(WORK + 106), forward ? 1u : 0u);
  EXPECT_EQ(psp_load_u16(WORK + 108), 22u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 9u);

  // Before the start frame: nothing moves and the clock stands.
  reached = 0;
  step(fn, 1);
  expect_calls({frame_test(start_frame)});
  EXPECT_EQ(psp_load_u16(WORK + 108), 22u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 9u);

  // Flying below the ground: no landing while the curves go on.
  reached = 1;
  psp_store_float(ACTOR + 516, -100.0f);
  psp_store_float(ACTOR + 716, 0.0f);
  step(fn, 1);
  expect_calls({frame_test(start_frame), move()});
  // The mode is already 2 in the frame that logs the first move; the curve step moves the actor in
  // no other mode tried above.
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + 469), 1u);
  EXPECT_EQ(psp_load_u16(WORK + 108), 23u);
  EXPECT_FLOAT_EQ(vy(), 18.0f / 40.0f);

  // A curve has ended but the actor is still above the ground.
  psp_store_u16(WORK + 108, 50);
  psp_store_float(ACTOR + 516, 0.5f);
  step(fn, 1);
  expect_calls({frame_test(start_frame), move()});
  EXPECT_EQ(psp_load_u8(ACTOR + 469), 1u);

  // Ended and at the ground: the landing.
  psp_store_float(ACTOR + 516, -3.0f);
  psp_store_float(ACTOR + 716, -2.0f);
  step(fn, 1);
  expect_calls({frame_test(start_frame), move(), motion(5)});
  EXPECT_EQ(psp_load_u8(ACTOR + 469), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  // The forward jump puts the actor on the ground height, while the vertical jump leaves it where
  // the frame ended, here 1 below.
  EXPECT_EQ(psp_load_float(ACTOR + 516), forward ? -2.0f : -3.0f);

  // Exactly at the ground height lands too.
  psp_store_float(ACTOR + 516, -2.0f);
  step(fn, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + 469), 2u);

  // In stage 2 the value 1 holds the actor back, and 0xFFFE, where only bit 0 is clear, lets it
  // enter the next action. The step byte stays 2 after that, unlike in the leaps, which go on to
  // 3.
  psp_store_u16(ACTOR + 188, 0x0001);
  step(fn, 2);
  EXPECT_TRUE(log().empty());
  psp_store_u16(ACTOR + 188, 0xFFFE);
  step(fn, 2);
  expect_calls({enter()});
  EXPECT_EQ(psp_load_u8(ACTOR + 469), 2u);
  psp_store_u16(ACTOR + 188, 0);
  step(fn, 3);
  EXPECT_TRUE(log().empty());
}

INSTANTIATE_TEST_SUITE_P(BothCurveJumps, Fam1CurveJumpTest, ::testing::Bool());

struct Leap {
  u32 fn;
  // The two speeds are set at take-off, pull_z is the forward acceleration, and lowest_z is the
  // floor at which the forward speed is held. The downward acceleration of -4 and the fall limit
  // of -50 are the same for all four leaps.
  f32 speed_y, speed_z, pull_z, lowest_z;
  bool leap_forward;  // the jump group's leap
};

class Fam1LeapTest : public Fam1JumpsTest, public ::testing::WithParamInterface<Leap> {};

// The leaps use constant accelerations instead of curves, so landing depends on the sign of the
// vertical speed, not on an ended curve.
TEST_P(Fam1LeapTest, FliesFromFrameTenHeldAtItsLimitsAndLandsWhileFalling) {
  const Leap& l = GetParam();
  psp_store_u32(ACTOR + 1040, 0xFFFFFFFF);
  psp_store_u8(ACTOR + 640, 7);
  psp_store_u8(ACTOR + 560, 9);
  psp_store_u32(ACTOR + 500, 0x4000);
  for (u32 i = 0; i < 3; ++i) psp_store_u32(WORK + 48 + 4 * i, 0x1111);
  psp_store_u8(ACTOR + 1204, 0);

  step(l.fn, 0);
  expect_calls({motion(3), cleared()});
  EXPECT_EQ(psp_load_u8(ACTOR + 469), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1204), 5u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0xFFFFFFFDu);
  EXPECT_EQ(vy(), l.speed_y);
  EXPECT_EQ(vz(), l.speed_z);
  EXPECT_EQ(psp_load_float(ACTOR + 596), -4.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 600), l.pull_z);
  EXPECT_EQ(psp_load_u32(WORK + 48), 0u);
  // Take-off clears the outer two angles only. The yaw is filled in later, in the frames that
  // move, so a turn made after take-off still counts.
  EXPECT_EQ(psp_load_u32(WORK + 52), 0x1111u);
  EXPECT_EQ(psp_load_u32(WORK + 56), 0u);
  // The jump group's leap resets the mode and leaves the byte at ACTOR + 560 alone; the other
  // three do the reverse and set that byte to 255.
  EXPECT_EQ(psp_load_u8(ACTOR + 640), l.leap_forward ? 0u : 7u);
  EXPECT_EQ(psp_load_u8(ACTOR + 560), l.leap_forward ? 9u : 255u);

  // Before frame 10: no move, but the limits and the landing test run.
  reached = 0;
  psp_store_u8(ACTOR + 640, 0);
  // Both speeds start below their limits, -60 against -50 and half a unit under lowest_z. Each
  // must be raised to its limit and its acceleration set to 0, or it would drift below again.
  psp_store_float(ACTOR + 580, -60.0f);
  psp_store_float(ACTOR + 596, -4.0f);
  psp_store_float(ACTOR + 584, l.lowest_z - 0.5f);
  psp_store_float(ACTOR + 600, -1.0f);
  psp_store_float(ACTOR + 516, 100.0f);
  psp_store_float(ACTOR + 716, 0.0f);
  step(l.fn, 1);
  expect_calls({frame_test(10.0f)});
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  EXPECT_EQ(vy(), -50.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 596), 0.0f);
  EXPECT_EQ(vz(), l.lowest_z);
  EXPECT_EQ(psp_load_float(ACTOR + 600), 0.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + 469), 1u);

  // From frame 10 it moves along its yaw; speeds at their limits stay.
  reached = 1;
  psp_store_u32(ACTOR + 500, 0x12345);
  psp_store_float(ACTOR + 580, -50.0f);
  psp_store_float(ACTOR + 596, -4.0f);
  psp_store_float(ACTOR + 584, l.lowest_z);
  psp_store_float(ACTOR + 600, -1.0f);
  step(l.fn, 1);
  expect_calls({frame_test(10.0f), move()});
  EXPECT_EQ(angles_at_move[1], 0x12345u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);
  EXPECT_EQ(psp_load_float(ACTOR + 596), -4.0f);  // not below the limit: kept
  EXPECT_EQ(psp_load_float(ACTOR + 600), -1.0f);

  // Below the ground but rising: no landing.
  psp_store_float(ACTOR + 580, 3.0f);
  psp_store_float(ACTOR + 516, -10.0f);
  step(l.fn, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + 469), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);
  // Still at zero speed: not falling yet.
  psp_store_float(ACTOR + 580, 0.0f);
  step(l.fn, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + 469), 1u);

  // Falling to the ground height: lands exactly on it.
  psp_store_float(ACTOR + 580, -1.0f);
  psp_store_float(ACTOR + 516, -10.0f);
  psp_store_float(ACTOR + 716, -4.0f);
  step(l.fn, 1);
  // The landing motion comes after the move, in the same frame.
  expect_calls({frame_test(10.0f), move(), motion(5)});
  EXPECT_EQ(psp_load_u8(ACTOR + 469), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + 516), -4.0f);

  psp_store_u16(ACTOR + 188, 1);
  psp_store_u8(ACTOR + 1204, 0);
  step(l.fn, 2);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(psp_load_u8(ACTOR + 1204), 5u);
  psp_store_u16(ACTOR + 188, 0xFFFE);
  step(l.fn, 2);
  expect_calls({enter()});
  EXPECT_EQ(psp_load_u8(ACTOR + 469), 3u);
  // On the frame that enters the next action the three leaps of the leap group clear the block
  // byte, while the jump group's leap keeps it at 5. One more frame in stage 3 writes 5 again for
  // all of them.
  EXPECT_EQ(psp_load_u8(ACTOR + 1204), l.leap_forward ? 5u : 0u);
  step(l.fn, 3);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(psp_load_u8(ACTOR + 1204), 5u);
}

INSTANTIATE_TEST_SUITE_P(
    AllLeaps, Fam1LeapTest,
    ::testing::Values(Leap{gt::fam1_leap_forward::address, 60.0f, 50.0f, -1.0f, 20.0f, true},
                      Leap{gt::fam1_leap_70::address, 70.0f, 50.0f, -1.0f, 20.0f, false},
                      Leap{gt::fam1_leap_50::address, 50.0f, 30.0f, -1.0f, 10.0f, false},
                      Leap{gt::fam1_leap_80::address, 80.0f, 50.0f, -0.5f, 30.0f, false}));

}  // namespace
