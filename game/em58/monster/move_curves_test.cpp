// Movement curves: set selection through the case table, the vertical and forward curve walks
// (missing lists, skipped times, segments, both kinds of end) and the per-frame move step.
#include <gtest/gtest.h>

#include <cmath>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em58/em58_monster.h"
#include "game_records/em58/globals.h"

namespace {

namespace em = game::em58;

constexpr u32 MONSTER = 0x08C00000;
constexpr u32 VLIST = 0x08C10000;
constexpr u32 FLIST = 0x08C10100;

// Case entries 0x09d1a23c + 16k; 0x09d1a27c and 0x09d1a28c set the forward flag.
u32 case_entry(u32 k) { return 0x09d1a23c + 16 * k; }

// Runs the real curve functions on one monster record in guest memory. The helpers write inputs
// straight into that record and the curve tables, so a test can drive one walk without selecting a
// set first.
class MoveCurvesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(em::kit_register_module);
    // Selection finds its case through this guest table of 13 words, so it has to be filled before
    // a test selects a set. Entries 4 and 5 come out as the two forward ones.
    for (u32 k = 0; k < 13; ++k) psp_store_u32(EM58_CURVE_SET_CASES + 4 * k, case_entry(k));
    // The fake has to clear the eight words from offset 576 to 604 as well as count the call,
    // because the selection tests expect zero lift speed and velocity afterwards.
    fake_fn(game::eboot::actor_clear_velocity_acceleration::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      for (u32 o = 576; o < 608; o += 4) psp_store_u32(MONSTER + o, 0);
    });
    psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, 1.0f);
  }
  // Stores (time, value) pairs 8 bytes apart and adds no end mark. Each caller has to close its
  // list with a point that ends the walk: time 0 for either curve, or a negative time for the
  // vertical one.
  void points(u32 list, std::initializer_list<std::pair<f32, f32>> pts) {
    u32 p = list;
    for (auto [x, y] : pts) {
      psp_store_float(p, x);
      psp_store_float(p + 4, y);
      p += 8;
    }
  }
  // The time is a signed halfword; the cast keeps the bit pattern, so -3 is stored as 0xFFFD.
  void set_time(s16 t) { psp_store_u16(MONSTER + EM58_MONSTER_CURVE_TIME, static_cast<u16>(t)); }
  f32 vy() { return psp_load_float(MONSTER + GAME_ACTOR_LIFT_A); }
  f32 fwd() { return psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED); }
  // Calls the vertical walk directly, bypassing the on flags and the time advance of the move
  // step. The result is 0 while a segment applies or nothing is done, and 2 once the walk reaches
  // an end.
  u32 vertical(u32 set) {
    psp_store_u8(MONSTER + EM58_MONSTER_CURVE_SET, set);
    psp_store_u32(EM58_VERTICAL_CURVES + 4 * set, VLIST);
    reg(R_A0) = MONSTER;
    call(em::em58_vertical_curve_step::address);
    return reg(R_V0);
  }
  // The forward counterpart reports its end as 4, a different bit, so the move step can OR both
  // results.
  u32 forward(u32 set) {
    psp_store_u8(MONSTER + EM58_MONSTER_CURVE_SET, set);
    psp_store_u32(EM58_FORWARD_CURVES + 4 * set, FLIST);
    reg(R_A0) = MONSTER;
    call(em::em58_forward_curve_step::address);
    return reg(R_V0);
  }
};

TEST_F(MoveCurvesTest, SelectSetsOneFlagAndRestartsTime) {
  for (u32 set = 0; set < 13; ++set) {
    SCOPED_TRACE(set);
    const bool fwd_set = set == 4 || set == 5;
    psp_store_u8(MONSTER + EM58_MONSTER_HOOK_FLAG, 1);
    psp_store_u8(MONSTER + EM58_MONSTER_VERTICAL_CURVE_ON, 1);
    psp_store_u8(MONSTER + EM58_MONSTER_FORWARD_CURVE_ON, 1);
    set_time(77);
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 3.0f);
    reg(R_A0) = MONSTER;
    // The upper half of the register holds rubbish that selection must drop before storing the set
    // and finding its case: 0xABCD0004 has to act as set 4.
    reg(R_A1) = 0xABCD0000 | set;
    call(em::em58_select_move_curve::address);
    EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_CURVE_SET), set);
    EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_HOOK_FLAG), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_VERTICAL_CURVE_ON), fwd_set ? 0u : 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_FORWARD_CURVE_ON), fwd_set ? 1u : 0u);
    EXPECT_EQ(psp_load_u16(MONSTER + EM58_MONSTER_CURVE_TIME), 0u);
    EXPECT_EQ(vy(), 0.0f);
  }
  EXPECT_EQ(calls(game::eboot::actor_clear_velocity_acceleration::address), 13u);
}

// Set 7 normally leads to a vertical entry. Giving its word the address of entry 5 turns the
// forward curve on instead, so the choice follows the table's contents and not the set number.
TEST_F(MoveCurvesTest, CaseTableDecidesTheCurve) {
  psp_store_u32(EM58_CURVE_SET_CASES + 4 * 7, case_entry(5));  // set 7 names a forward entry
  reg(R_A0) = MONSTER;
  reg(R_A1) = 7;
  call(em::em58_select_move_curve::address);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_FORWARD_CURVE_ON), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_VERTICAL_CURVE_ON), 0u);
}

TEST_F(MoveCurvesTest, SetWithoutCaseOnlyStopsCurves) {
  // The table covers sets 0 to 12, so 13 is the first number past its end. As a signed byte 200
  // would be -56 and could slip under the bound.
  for (u32 set : {13u, 200u}) {
    SCOPED_TRACE(set);
    psp_store_u8(MONSTER + EM58_MONSTER_VERTICAL_CURVE_ON, 1);
    psp_store_u8(MONSTER + EM58_MONSTER_FORWARD_CURVE_ON, 1);
    psp_store_u8(MONSTER + EM58_MONSTER_HOOK_FLAG, 1);
    set_time(41);
    psp_store_float(MONSTER + GAME_ACTOR_VELOCITY, 5.0f);
    reg(R_A0) = MONSTER;
    reg(R_A1) = set;
    call(em::em58_select_move_curve::address);
    EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_CURVE_SET), set);
    EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_VERTICAL_CURVE_ON), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_FORWARD_CURVE_ON), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_HOOK_FLAG), 0u);
    // Without a case the time is not restarted, so 41 survives. The velocity is cleared all the
    // same, whether or not a case is found.
    EXPECT_EQ(psp_load_u16(MONSTER + EM58_MONSTER_CURVE_TIME), 41u);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_VELOCITY), 0.0f);
  }
}

TEST_F(MoveCurvesTest, HookStubReturnsZero) {
  reg(R_V0) = 0x1234;
  call(em::em58_move_hook_stub::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(MoveCurvesTest, MissingListOrSkippedTimeChangesNothing) {
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 7.0f);
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 8.0f);
  // Time 5 is late enough for a walk to act, so the zero results of the next two calls come from
  // the absent list and not from a skipped time.
  set_time(5);
  psp_store_u8(MONSTER + EM58_MONSTER_CURVE_SET, 3);
  reg(R_A0) = MONSTER;
  reg(R_V0) = 0x55;
  call(em::em58_vertical_curve_step::address);
  EXPECT_EQ(reg(R_V0), 0u);
  reg(R_V0) = 0x55;
  call(em::em58_forward_curve_step::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // Both lists end at their second point, so a completed walk would report 2 or 4. Results of 0
  // show that times 0 and 1 are left out.
  points(VLIST, {{0, 0}, {0.0f, 0}});
  points(FLIST, {{0, 0}, {0.0f, 0}});
  for (s16 t : {0, 1}) {
    SCOPED_TRACE(t);
    set_time(t);
    EXPECT_EQ(vertical(3), 0u);
    EXPECT_EQ(forward(3), 0u);
  }
  EXPECT_EQ(vy(), 7.0f);
  EXPECT_EQ(fwd(), 8.0f);
}

TEST_F(MoveCurvesTest, VerticalSegmentSpeed) {
  // Segments end at times 4, 10, 20; end with a stop point.
  points(VLIST, {{0, 0}, {4, 8}, {10, 20}, {20, 0}, {-1, 0}});
  // Speed is the segment's rise over its number of frames, which is its length divided by the
  // frame step. At 0.5 the first segment gives 8 / (4 / 0.5) = 1 and the last -20 / (10 / 0.5) =
  // -1.
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, 0.5f);
  // A time equal to a segment's end still belongs to that segment: 10 gives 1 and 11 gives -1.
  // Time -3 uses the first segment, so times compare as signed; unsigned it would be 65533, past
  // the last segment.
  struct Case { s16 t; f32 speed; } cases[] = {
      {2, 1.0f}, {4, 1.0f}, {5, 1.0f}, {10, 1.0f}, {11, -1.0f}, {20, -1.0f}, {-3, 1.0f}};
  for (auto c : cases) {
    SCOPED_TRACE(c.t);
    set_time(c.t);
    EXPECT_EQ(vertical(1), 0u);
    EXPECT_FLOAT_EQ(vy(), c.speed);
  }
}

TEST_F(MoveCurvesTest, VerticalEndFallsToMinusFifty) {
  points(VLIST, {{0, 0}, {4, 8}, {0.0f, 0}});
  set_time(9);
  // The fall takes 1.0 off the speed while it is above -50. The limit is tested before the
  // subtraction, so -49.5 overshoots to -50.5, while -50 and -60 stay put.
  struct Case { f32 before, after; } cases[] = {{10.0f, 9.0f}, {-49.5f, -50.5f}, {-50.0f, -50.0f},
                                                {-60.0f, -60.0f}};
  for (auto c : cases) {
    SCOPED_TRACE(c.before);
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, c.before);
    EXPECT_EQ(vertical(2), 2u);
    EXPECT_EQ(vy(), c.after);
    EXPECT_EQ(psp_load_u16(MONSTER + EM58_MONSTER_CURVE_TIME), 9u);
  }
}

// A negative time is the other kind of vertical end: speed and time both go back to 0, but the
// result is 2, the same as for the falling end.
TEST_F(MoveCurvesTest, VerticalStopPointResets) {
  points(VLIST, {{0, 0}, {4, 8}, {-2.0f, 0}});
  set_time(6);
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 12.0f);
  EXPECT_EQ(vertical(0), 2u);
  EXPECT_EQ(vy(), 0.0f);
  EXPECT_EQ(psp_load_u16(MONSTER + EM58_MONSTER_CURVE_TIME), 0u);
}

TEST_F(MoveCurvesTest, ForwardWalksPastNegativeTimesAndEndsAtZero) {
  points(FLIST, {{0, 0}, {4, 4}, {-1, 100}, {10, 10}, {0.0f, 0}});
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, 2.0f);
  set_time(3);
  EXPECT_EQ(forward(6), 0u);
  EXPECT_FLOAT_EQ(fwd(), 2.0f);
  set_time(5);  // past 4, past -1 (not an end), stops at 10: slope (10-100)/(10+1)
  EXPECT_EQ(forward(6), 0u);
  // The point at -1 starts this segment and makes it 11 long, or 5.5 frames at step 2: -90 / 5.5
  // is about -16.36.
  EXPECT_FLOAT_EQ(fwd(), (10.0f - 100.0f) / ((10.0f + 1.0f) / 2.0f));
  set_time(11);
  // The forward end leaves the speed as it was, unlike the vertical ends; the preset 3.5 makes
  // that visible.
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 3.5f);
  EXPECT_EQ(forward(6), 4u);
  EXPECT_EQ(fwd(), 3.5f);
  EXPECT_EQ(vy(), 0.0f);
}

// Drives the whole move step on set 3 without a selection. The set-up turns no curve on, so each
// test stores the flags it needs.
class MoveStepTest : public MoveCurvesTest {
 protected:
  void SetUp() override {
    MoveCurvesTest::SetUp();
    // Both curves of set 3 are at their ends from time 2 on.
    points(VLIST, {{0, 0}, {0.0f, 0}});
    points(FLIST, {{0, 0}, {0.0f, 0}});
    psp_store_u8(MONSTER + EM58_MONSTER_CURVE_SET, 3);
    psp_store_u32(EM58_VERTICAL_CURVES + 4 * 3, VLIST);
    psp_store_u32(EM58_FORWARD_CURVES + 4 * 3, FLIST);
    fake_fn(game::game_task::actor_move_and_accelerate::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER + EM58_MONSTER_MOVE_ANGLES);
    });
  }
  u32 step() {
    reg(R_A0) = MONSTER;
    call(em::em58_move_curve_step::address);
    return reg(R_V0);
  }
};

TEST_F(MoveStepTest, ResultIsOrOfRunningCurves) {
  // The hook adds nothing because its stub returns 0. A vertical end gives 2 and a forward end 4,
  // so both together give 6.
  struct Case { u8 hook, v, f; u32 result; } cases[] = {
      {0, 0, 0, 0}, {0, 1, 0, 2}, {0, 0, 1, 4}, {0, 1, 1, 6}, {1, 0, 0, 0}, {1, 1, 1, 6}};
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.hook) << int(c.v) << int(c.f));
    set_time(5);
    psp_store_u8(MONSTER + EM58_MONSTER_HOOK_FLAG, c.hook);
    psp_store_u8(MONSTER + EM58_MONSTER_VERTICAL_CURVE_ON, c.v);
    psp_store_u8(MONSTER + EM58_MONSTER_FORWARD_CURVE_ON, c.f);
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 0.0f);
    EXPECT_EQ(step(), c.result);
    EXPECT_EQ(vy(), c.v ? -1.0f : 0.0f);  // only a running vertical curve falls
  }
}

TEST_F(MoveStepTest, AdvancesTimeByTruncatedStep) {
  // The step is cut toward zero before it is added: 1.9 adds 1 and -1.5 takes 1 away. The sum
  // keeps 16 bits, so 0x7FFF + 1 becomes 0x8000, a negative time when read as signed.
  struct Case { s16 before; f32 step; u16 after; } cases[] = {
      {0, 1.0f, 1}, {5, 1.9f, 6}, {5, -1.5f, 4}, {-1, 2.0f, 1}, {0x7FFF, 1.0f, 0x8000}};
  for (auto c : cases) {
    SCOPED_TRACE(c.before);
    set_time(c.before);
    psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, c.step);
    step();
    EXPECT_EQ(psp_load_u16(MONSTER + EM58_MONSTER_CURVE_TIME), c.after);
  }
}

TEST_F(MoveStepTest, MovesOnlyInStanceTwo) {
  // A yaw wider than 16 bits shows that the whole word is copied to the movement angles, unmasked.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1C000);
  for (u32 stance : {0u, 1u, 3u}) {
    SCOPED_TRACE(stance);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, stance);
    psp_store_u32(MONSTER + EM58_MONSTER_MOVE_ANGLES + 4, 0x77);
    step();
    EXPECT_EQ(psp_load_u32(MONSTER + EM58_MONSTER_MOVE_ANGLES + 4), 0x77u);
  }
  EXPECT_EQ(calls(game::game_task::actor_move_and_accelerate::address), 0u);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  psp_store_u32(MONSTER + EM58_MONSTER_MOVE_ANGLES, 9);
  psp_store_u32(MONSTER + EM58_MONSTER_MOVE_ANGLES + 8, 9);
  step();
  EXPECT_EQ(calls(game::game_task::actor_move_and_accelerate::address), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM58_MONSTER_MOVE_ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM58_MONSTER_MOVE_ANGLES + 4), 0x1C000u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM58_MONSTER_MOVE_ANGLES + 8), 0u);
}

// The real curves under the step: a fresh set acts from time 2 at frame step 1.
TEST_F(MoveCurvesTest, FreshSetActsFromTimeTwo) {
  fake_fn(game::game_task::actor_move_and_accelerate::address, [] {});
  points(VLIST, {{0, 0}, {10, 20}, {-1, 0}});
  psp_store_u32(EM58_VERTICAL_CURVES + 4 * 0, VLIST);
  reg(R_A0) = MONSTER;
  reg(R_A1) = 0;
  call(em::em58_select_move_curve::address);
  // The step advances the time after walking the curves, so these calls run at times 0, 1 and 2.
  // The first two are skipped; the third gives 20 / 10 = 2.
  f32 seen[3];
  for (f32& s : seen) {
    reg(R_A0) = MONSTER;
    call(em::em58_move_curve_step::address);
    s = vy();
  }
  EXPECT_EQ(seen[0], 0.0f);
  EXPECT_EQ(seen[1], 0.0f);
  EXPECT_FLOAT_EQ(seen[2], 2.0f);
}

}  // namespace

// This entry takes the same arguments as em58_select_move_curve and has the same effect: set 4
// turns the forward curve on, the time restarts and the clearing function is called once.
TEST_F(MoveCurvesTest, OverlayStartRunsOnIntoTheSelection) {
  set_time(9);
  reg(R_A0) = MONSTER;
  reg(R_A1) = 4;
  call(em::psp_func_09D1A1C0::address);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_CURVE_SET), 4u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_FORWARD_CURVE_ON), 1u);
  EXPECT_EQ(psp_load_u16(MONSTER + EM58_MONSTER_CURVE_TIME), 0u);
  EXPECT_EQ(calls(game::eboot::actor_clear_velocity_acceleration::address), 1u);
}

class AimTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(em::kit_register_module);
  }
  void aim(f32 px, f32 py, f32 pz, f32 tx, f32 ty, f32 tz) {
    psp_store_float(MONSTER + GAME_ACTOR_POSITION, px);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, py);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Z, pz);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT, tx);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_Y, ty);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8, tz);
    // A non-zero third angle beforehand shows that aiming clears it.
    psp_store_u32(MONSTER + EM58_MONSTER_MOVE_ANGLES + 8, 0x12345678);
    reg(R_A0) = MONSTER;
    call(em::em58_aim_at_point::address);
  }
  u32 angle(u32 i) { return psp_load_u32(MONSTER + EM58_MONSTER_MOVE_ANGLES + 4 * i); }
};

TEST_F(AimTest, AnglesTowardThePoint) {
  struct Case { f32 px, py, pz, tx, ty, tz; u32 pitch, yaw; };
  // A(u, w) = trunc(atan2(-w, u) in 65536ths + 0.5) & 0xFFFF, so -pi/2 gives 0xC001;
  // pitch = 0x10000 - A(length, dy), yaw = A(dx, dz) - 0x4000.
  const Case CASES[] = {
      {0, 0, 0, 0, 0, 0, 0x10000, 0xFFFFC000},           // at the point: A(0, 0) = 0 both times
      {0, 0, 100, 0, 0, 0, 0x10000, 0x8001},             // dz = 100: A = 0xC001
      {100, 0, 0, 0, 0, 0, 0x10000, 0xFFFFC000},         // dx = 100: A = 0
      {0, 0, -100, 0, 0, 0, 0x10000, 0},                 // dz = -100: A = 0x4000
      {0, 100, 0, 0, 0, 0, 0x1FFF, 0xFFFFC000},          // straight above: A(100, 100) = 0xE001
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.px << "," << c.py << "," << c.pz);
    aim(c.px, c.py, c.pz, c.tx, c.ty, c.tz);
    // Both angles are compared as full words because neither subtraction is masked: a zero A gives
    // pitch 0x10000, not 0, and yaw 0xFFFFC000, not 0xC000.
    EXPECT_EQ(angle(0), c.pitch);
    EXPECT_EQ(angle(1), c.yaw);
    EXPECT_EQ(angle(2), 0u);
  }
}

TEST_F(AimTest, YawMatchesYawBetweenPointsInItsLowHalf) {
  aim(-300, 50, 120, 40, -10, 400);
  const u32 yaw = angle(1);
  // dx = -340, dz = -280: atan2(0.636, -0.772) is about 2.452 rad = 25,577 units, less 0x4000.
  EXPECT_NEAR(static_cast<double>(yaw & 0xFFFF), 25577.0 - 16384.0, 40.0);
  // Here A is above 0x4000, so subtracting the quarter turn does not borrow and the upper half
  // stays clear.
  EXPECT_LT(yaw, 0x10000u);
}

TEST_F(AimTest, PitchFromTheStraightLineLength) {
  // P - T = (300, 500, 400): L = sqrt(500000); A(L, 500) = atan2(-500, L) in 65536ths.
  aim(300, 500, 400, 0, 0, 0);
  const double l = std::sqrt(500000.0);
  const double units = std::atan2(-500.0, l) * 65536.0 / (2 * 3.14159265358979) + 0.5;
  // The value is negative, about -6420, and converting a negative double straight to unsigned is
  // undefined, so it goes through s32 before the mask.
  const u32 a = static_cast<u32>(static_cast<s32>(units)) & 0xFFFF;
  EXPECT_NEAR(static_cast<double>(angle(0)), static_cast<double>(0x10000 - a), 3.0);
  // Without the x part the length would be 640.3 and the pitch about 350 units larger.
  EXPECT_NEAR(static_cast<double>(angle(0)), 6420.0, 10.0);
}
