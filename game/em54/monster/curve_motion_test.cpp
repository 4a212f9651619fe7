// The em54 curve-driven motion: arming by set, the clock's dead values, the slope per frame step,
// the vertical channel's fall and stop, the forward end, a missing curve, and the step's result,
// clock and move by state.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em54/em54_monster.h"
#include "game_records/em54/globals.h"

namespace {

namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000, UP = 0x08C10000, AHEAD = 0x08C20000;

f32 fl(u32 a) { return psp_load_float(a); }

// Each test starts with set 1 selected, both its curves filled and a frame step of 1, so a slope
// reads directly as value change over time change. Tests that need other keys, another set or
// another step overwrite these.
class Em54CurveMotionTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    // The curve tables hold 4-byte pointers indexed by the set byte, so +4 is the entry for set 1.
    // Entry 2 is left unfilled, and the missing-curve test relies on it reading as 0.
    psp_store_u32(EM54_VERTICAL_CURVES + 4, UP);
    psp_store_u32(EM54_FORWARD_CURVES + 4, AHEAD);
    // up: (0, 0) (10, 50) (20, 50) then a stop marker; ahead: (0, 0) (40, 200) then the end
    keys(UP, {{0, 0}, {10, 50}, {20, 50}, {-1, 0}});
    keys(AHEAD, {{0, 0}, {40, 200}, {0, 0}});
    psp_store_u8(ACTOR + EM54_MONSTER_CURVE_SET, 1);
    psp_store_float(ACTOR + GAME_ACTOR_LAYER0_STEP, 1.0f);
  }
  // Each key takes 8 bytes, the time first and the value 4 bytes later. The search has no length
  // limit, so a list must end in a key that stops it: time 0 for either channel, or a negative
  // time for the vertical one only.
  static void keys(u32 at, std::vector<std::pair<f32, f32>> k) {
    for (u32 i = 0; i < k.size(); ++i) {
      psp_store_float(at + 8 * i, k[i].first);
      psp_store_float(at + 8 * i + 4, k[i].second);
    }
  }
  // Calls an evaluator directly, without setting the armed flags, because only the step reads
  // those.
  u32 eval(u32 entry, u16 clock) {
    psp_store_u16(ACTOR + EM54_MONSTER_CURVE_CLOCK, clock);
    reg(R_A0) = ACTOR;
    call(entry);
    return reg(R_V0);
  }
};

TEST_F(Em54CurveMotionTest, BeginArmsBySet) {
  fake_fn(eb::actor_clear_velocity_acceleration::address, [this] { EXPECT_EQ(reg(R_A0), ACTOR); });
  struct Case {
    u32 set;
    u32 vertical, forward;
    u16 clock;
  };
  // Set 3 arms nothing and leaves the clock at 77, though the old flags are still cleared. 0x105
  // is cut to its low byte, 5, and ends the same way.
  const Case CASES[] = {{0, 1, 0, 48}, {1, 1, 1, 0}, {2, 1, 1, 0}, {3, 0, 0, 77}, {0x105, 0, 0, 77}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.set);
    for (u32 k = 0; k < 4; ++k) psp_store_u8(ACTOR + EM54_MONSTER_CURVE_ARMED + k, 1);  // and the byte after
    psp_store_u16(ACTOR + EM54_MONSTER_CURVE_CLOCK, 77);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.set;
    call(em::em54_curve_motion_begin::address);
    EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_CURVE_SET), c.set & 0xFF);
    EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_CURVE_ARMED), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_CURVE_ARMED + 1), c.vertical);
    EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_CURVE_ARMED + 2), c.forward);
    EXPECT_EQ(psp_load_u16(ACTOR + EM54_MONSTER_CURVE_CLOCK), c.clock);
    EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_CURVE_ARMED + 3), 1u);
  }
  // The velocity clear runs once per case, even for the sets that arm nothing.
  EXPECT_EQ(calls(eb::actor_clear_velocity_acceleration::address), 5u);
}

TEST_F(Em54CurveMotionTest, SlopesPerFrameStep) {
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 9.0f);
  EXPECT_EQ(eval(em::em54_curve_eval_vertical::address, 0), 0u);
  EXPECT_EQ(eval(em::em54_curve_eval_vertical::address, 1), 0u);
  EXPECT_EQ(fl(ACTOR + GAME_ACTOR_LIFT_A), 9.0f);  // clocks 0 and 1 change nothing
  EXPECT_EQ(eval(em::em54_curve_eval_vertical::address, 5), 0u);
  EXPECT_EQ(fl(ACTOR + GAME_ACTOR_LIFT_A), 5.0f);  // 50 over 10 frames
  EXPECT_EQ(eval(em::em54_curve_eval_vertical::address, 10), 0u);
  EXPECT_EQ(fl(ACTOR + GAME_ACTOR_LIFT_A), 5.0f);  // the clock on the key itself
  // Clock 15 is past key 1 at time 10 and stops at key 2 at time 20, so the slope is (50 - 50) /
  // 10 = 0.
  EXPECT_EQ(eval(em::em54_curve_eval_vertical::address, 15), 0u);
  EXPECT_EQ(fl(ACTOR + GAME_ACTOR_LIFT_A), 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LAYER0_STEP, 2.0f);
  EXPECT_EQ(eval(em::em54_curve_eval_forward::address, 7), 0u);
  EXPECT_EQ(fl(ACTOR + GAME_ACTOR_FORWARD_SPEED), 10.0f);  // 200 / (40 / 2)
  // The clock is read as signed 16-bit. Read as unsigned, 65534 would run past the key at 40 and
  // return 4.
  EXPECT_EQ(eval(em::em54_curve_eval_forward::address, 0xFFFE), 0u);  // -2: before key 1
  EXPECT_EQ(fl(ACTOR + GAME_ACTOR_FORWARD_SPEED), 10.0f);
}

TEST_F(Em54CurveMotionTest, TheVerticalStopAndFallAndTheForwardEnd) {
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 3.0f);
  EXPECT_EQ(eval(em::em54_curve_eval_vertical::address, 25), 2u);  // the stop marker
  EXPECT_EQ(psp_load_u16(ACTOR + EM54_MONSTER_CURVE_CLOCK), 0u);
  EXPECT_EQ(fl(ACTOR + GAME_ACTOR_LIFT_A), 0.0f);
  // With a closing time of 0 instead of -1, the same clock takes the fall branch instead of the
  // stop.
  keys(UP, {{0, 0}, {10, 50}, {0, 0}});
  for (f32 vy : {3.0f, -49.5f, -50.0f, -60.0f}) {
    SCOPED_TRACE(vy);
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, vy);
    EXPECT_EQ(eval(em::em54_curve_eval_vertical::address, 25), 2u);
    // The limit is tested before the subtraction, so -49.5 still drops to -50.5, while -50 and -60
    // stay as they are.
    EXPECT_EQ(fl(ACTOR + GAME_ACTOR_LIFT_A), vy > -50.0f ? vy - 1.0f : vy);
    EXPECT_EQ(psp_load_u16(ACTOR + EM54_MONSTER_CURVE_CLOCK), 25u);
  }
  // a negative forward time does not stop the search: the key after it does
  keys(AHEAD, {{0, 0}, {-5, 100}, {40, 300}, {0, 0}});
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 1.0f);
  // Key 1 at -5 is neither at or past 20 nor exactly 0, so the search goes on to key 2 at 40. The
  // slope is then (300 - 100) / (40 - -5).
  EXPECT_EQ(eval(em::em54_curve_eval_forward::address, 20), 0u);
  EXPECT_EQ(fl(ACTOR + GAME_ACTOR_FORWARD_SPEED), 200.0f / 45.0f);
  EXPECT_EQ(eval(em::em54_curve_eval_forward::address, 50), 4u);
  EXPECT_EQ(fl(ACTOR + GAME_ACTOR_FORWARD_SPEED), 200.0f / 45.0f);
  call(em::em54_curve_eval_none::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(Em54CurveMotionTest, AMissingCurveChangesNothing) {
  // The clock of 5 used below is a live value, so it is the null curve pointer that makes both
  // evaluators return early.
  psp_store_u8(ACTOR + EM54_MONSTER_CURVE_SET, 2);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 4.0f);
  EXPECT_EQ(eval(em::em54_curve_eval_vertical::address, 5), 0u);
  EXPECT_EQ(eval(em::em54_curve_eval_forward::address, 5), 0u);
  EXPECT_EQ(fl(ACTOR + GAME_ACTOR_LIFT_A), 4.0f);
}

TEST_F(Em54CurveMotionTest, TheStepEvaluatesAdvancesAndMovesInStatesOneAndTwo) {
  // Ends the vertical curve in a fall, since a stop marker would zero the clock before the step
  // advances it.
  keys(UP, {{0, 0}, {10, 50}, {0, 0}});
  std::vector<u32> moves;
  // The angles are checked inside the fake because they must already be in place when the move is
  // called. The recorded yaw also shows how often it ran.
  fake_fn(gt::actor_move_and_accelerate::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), ACTOR + EM54_MONSTER_MOVE_ANGLES);
    EXPECT_EQ(psp_load_u32(ACTOR + EM54_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM54_MONSTER_MOVE_ANGLES + 8), 0u);
    moves.push_back(psp_load_u32(ACTOR + EM54_MONSTER_MOVE_ANGLES + 4));
  });
  struct Case {
    u32 vertical, forward, state;
    u16 clock;
    f32 step;
    u32 result;
    u16 clock_after;
    bool moved;
  };
  // The result ORs 2 for the vertical end with 4 for the forward end, so both give 6. The clock
  // adds the truncated step, 45 + 1.5 giving 46, and wraps at 16 bits from 0xFFFF to 0.
  const Case CASES[] = {
      {1, 1, 1, 45, 1.0f, 6, 46, true},  // both ended
      {1, 0, 2, 45, 1.5f, 2, 46, true},
      {0, 1, 0, 45, 2.0f, 4, 47, false},
      {1, 1, 1, 30, 1.0f, 2, 31, true},  // the forward curve still runs
      {1, 1, 3, 5, 0.5f, 0, 5, false},  // a step under 1 stops the clock
      {0, 0, 1, 0xFFFF, 1.0f, 0, 0, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.clock);
    moves.clear();
    // The first channel is armed in every case, yet its evaluator returns 0 and so never shows in
    // the result.
    psp_store_u8(ACTOR + EM54_MONSTER_CURVE_ARMED, 1);
    psp_store_u8(ACTOR + EM54_MONSTER_CURVE_ARMED + 1, c.vertical);
    psp_store_u8(ACTOR + EM54_MONSTER_CURVE_ARMED + 2, c.forward);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, c.state);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x12345);
    // Nonzero values here prove that the zeros seen by the fake were written by the step.
    psp_store_u32(ACTOR + EM54_MONSTER_MOVE_ANGLES, 9);
    psp_store_u32(ACTOR + EM54_MONSTER_MOVE_ANGLES + 8, 9);
    psp_store_float(ACTOR + GAME_ACTOR_LAYER0_STEP, c.step);
    psp_store_u16(ACTOR + EM54_MONSTER_CURVE_CLOCK, c.clock);
    reg(R_A0) = ACTOR;
    call(em::em54_curve_motion_step::address);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(psp_load_u16(ACTOR + EM54_MONSTER_CURVE_CLOCK), c.clock_after);
    EXPECT_EQ(moves, c.moved ? std::vector<u32>{0x12345} : std::vector<u32>{});
  }
}

}  // namespace
