// The em14 movement curves: the frame curve, the curve start by kind, the vertical and forward
// steps with their ends, and the per-frame step with its counter and move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em14.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em14/em14_curve_point.h"
#include "game_records/em14/em14_monster.h"
#include "game_records/em14/globals.h"

namespace {

namespace em = game::em14;
namespace gt = game::game_task;
namespace eb = game::eboot;

// CURVE is scratch guest memory for the curve points; each test links it into the pointer table
// slot it needs.
constexpr u32 MONSTER = 0x08C00000, CURVE = 0x08CF0000;

// The move and clear routines are faked, so the tests see only what the curve code writes to the
// monster and what it passes on.
class Em14CurvesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em14::kit_register_module);
    // Logs the middle angle, which must be the yaw; the outer two must be 0. An empty `moved`
    // therefore means that the move was skipped.
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + EM14_MONSTER_MOVE_ANGLES);
      moved.push_back(psp_load_u32(reg(R_A1) + 4));
      EXPECT_EQ(psp_load_u32(reg(R_A1)), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_A1) + 8), 0u);
    });
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + EM14_MONSTER_MOVE_ANGLES);
      accelerated.push_back(psp_load_u32(reg(R_A1) + 4));
    });
    fake_fn(eb::actor_clear_velocity_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      ++cleared;
    });
    // With a frame step of 1 a segment's velocity equals its plain slope; tests that set another
    // step check the scaling.
    psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, 1.0f);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1234);
  }

  // A curve of (key, value) points at `at`.
  static void curve(u32 at, std::vector<std::pair<f32, f32>> points) {
    // The list must include its closing point with key 0, or a negative key for a vertical curve:
    // the scans stop only there and would otherwise run on into whatever follows.
    for (u32 k = 0; k < points.size(); ++k) {
      psp_store_float(at + EM14_CURVE_POINT_SIZE * k + EM14_CURVE_POINT_KEY, points[k].first);
      psp_store_float(at + EM14_CURVE_POINT_SIZE * k + EM14_CURVE_POINT_VALUE, points[k].second);
    }
  }
  static f32 vy() { return psp_load_float(MONSTER + GAME_ACTOR_LIFT_A); }
  static f32 vz() { return psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED); }
  // Read unsigned, although the curve steps treat the same 16 bits as signed.
  static u32 counter() { return psp_load_u16(MONSTER + EM14_MONSTER_CURVE_COUNTER); }

  // The result is whatever v0 holds, so it is meaningful only for the routines that set it.
  u32 run(u32 f, u32 a1 = 0) {
    reg(R_A0) = MONSTER;
    reg(R_A1) = a1;
    call(f);
    return reg(R_V0);
  }

  std::vector<u32> moved, accelerated;
  u32 cleared = 0;
};

// Index 3 reads slot +12. Frame 4 lies in the first segment: (25 - 5) / 10 = 2. Frame 10 still
// does, as the scan moves on only when the frame is greater than the key. 10.5 gives (15 - 25) /
// 20 = -0.5, and a step of 2 doubles that to -1. Frame 31 is past the last point: the velocity
// keeps its 77, but the move still runs.
TEST_F(Em14CurvesTest, FrameCurveVelocityBySegment) {
  psp_store_u32(EM14_FRAME_CURVES + 12, CURVE);
  curve(CURVE, {{0.0f, 5.0f}, {10.0f, 25.0f}, {30.0f, 15.0f}, {0.0f, 0.0f}});
  const struct {
    f32 frame, step, vy;
  } cases[] = {{0.0f, 1.0f, 5.0f},  {1.0f, 1.0f, 5.0f},  {4.0f, 1.0f, 2.0f},   {10.0f, 1.0f, 2.0f},
               {10.5f, 1.0f, -0.5f}, {30.0f, 2.0f, -1.0f}, {31.0f, 1.0f, 77.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    psp_store_float(MONSTER + GAME_ACTOR_LAYER0_FRAME, c.frame);
    psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, c.step);
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 77.0f);
    moved.clear();
    run(em::em14_frame_curve_move::address, 3);
    EXPECT_EQ(vy(), c.vy);
    EXPECT_EQ(moved, std::vector<u32>{0x1234u});
  }
}

// A null curve pointer and a nonzero gate each skip both the velocity write and the move.
TEST_F(Em14CurvesTest, FrameCurveDoesNothingWithoutCurveOrWhileGated) {
  psp_store_u32(EM14_FRAME_CURVES + 4, CURVE);
  curve(CURVE, {{0.0f, 5.0f}, {0.0f, 0.0f}});
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 9.0f);
  run(em::em14_frame_curve_move::address, 2);  // no curve
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 0xFF);
  run(em::em14_frame_curve_move::address, 1);  // gated
  EXPECT_TRUE(moved.empty());
  EXPECT_EQ(vy(), 9.0f);
}

// Kinds 4 and 14 have no start entry: both flags end at 0 and the counter keeps 555. The kind is
// stored as a byte and looked up from there, so 0x105 starts as kind 5. The velocity clear runs
// once for every kind, known or not.
TEST_F(Em14CurvesTest, CurveStartByKind) {
  const struct {
    u32 kind, vertical, forward, counter;
  } cases[] = {{2, 1, 0, 70}, {3, 1, 0, 30}, {5, 1, 1, 60}, {8, 1, 1, 76}, {9, 1, 1, 0},  {10, 1, 1, 92},
               {11, 1, 0, 0}, {12, 1, 0, 44}, {13, 1, 0, 0}, {4, 0, 0, 555}, {0x105, 1, 1, 60}, {14, 0, 0, 555}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    psp_store_u8(MONSTER + EM14_MONSTER_CURVE_HOOK, 1);
    psp_store_u8(MONSTER + EM14_MONSTER_CURVE_VERTICAL, 7);
    psp_store_u8(MONSTER + EM14_MONSTER_CURVE_FORWARD, 7);
    psp_store_u16(MONSTER + EM14_MONSTER_CURVE_COUNTER, 555);
    cleared = 0;
    run(em::em14_curve_start::address, c.kind);
    EXPECT_EQ(psp_load_u8(MONSTER + EM14_MONSTER_CURVE_HOOK), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM14_MONSTER_CURVE_KIND), c.kind & 0xFF);
    EXPECT_EQ(psp_load_u8(MONSTER + EM14_MONSTER_CURVE_VERTICAL), c.vertical);
    EXPECT_EQ(psp_load_u8(MONSTER + EM14_MONSTER_CURVE_FORWARD), c.forward);
    EXPECT_EQ(counter(), c.counter);
    EXPECT_EQ(cleared, 1u);
  }
}

TEST_F(Em14CurvesTest, HookGivesZero) { EXPECT_EQ(run(em::em14_curve_hook::address), 0u); }

TEST_F(Em14CurvesTest, VerticalStepSegmentsEndAndNegativeKey) {
  psp_store_u8(MONSTER + EM14_MONSTER_CURVE_KIND, 5);
  psp_store_u32(EM14_VERTICAL_CURVES + 20, CURVE);
  curve(CURVE, {{0.0f, 0.0f}, {10.0f, 20.0f}, {20.0f, 10.0f}, {0.0f, 0.0f}});
  const struct {
    u32 count;
    f32 before, after;
    u32 result;
  } cases[] = {{0, 9.0f, 9.0f, 0},     {1, 9.0f, 9.0f, 0},     {5, 9.0f, 2.0f, 0},  {10, 9.0f, 2.0f, 0},
               {11, 9.0f, -1.0f, 0},   {21, -49.5f, -50.5f, 2}, {21, -50.5f, -50.5f, 2}, {21, -50.0f, -50.0f, 2},
               {0xFFF6, 9.0f, 2.0f, 0}};  // -10: the first segment
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    psp_store_u16(MONSTER + EM14_MONSTER_CURVE_COUNTER, c.count);
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, c.before);
    EXPECT_EQ(run(em::em14_vertical_curve_step::address), c.result);
    EXPECT_EQ(vy(), c.after);
  }
  // A negative key: counter and velocity to 0, result 2.
  curve(CURVE, {{0.0f, 0.0f}, {10.0f, 20.0f}, {-1.0f, 0.0f}});
  // Counter 15 passes the key 10 and stops at the -1 point, since the scan goes on only over
  // positive keys.
  psp_store_u16(MONSTER + EM14_MONSTER_CURVE_COUNTER, 15);
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 3.0f);
  EXPECT_EQ(run(em::em14_vertical_curve_step::address), 2u);
  EXPECT_EQ(counter(), 0u);
  EXPECT_EQ(vy(), 0.0f);
  // No curve for the kind.
  psp_store_u8(MONSTER + EM14_MONSTER_CURVE_KIND, 6);
  // Without a curve the step returns 0 before it looks at the counter, and the velocity stays at
  // 3.
  psp_store_u16(MONSTER + EM14_MONSTER_CURVE_COUNTER, 15);
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 3.0f);
  EXPECT_EQ(run(em::em14_vertical_curve_step::address), 0u);
  EXPECT_EQ(vy(), 3.0f);
}

// Kind 8 reads slot +32. A step of 2 doubles the slopes: 8 / (4 / 2) = 4, then -8 / 2 = -4. At
// counter 9 the curve has ended and the speed keeps its 7; unlike the vertical step, this one
// applies no fall.
TEST_F(Em14CurvesTest, ForwardStepSegmentsAndEnd) {
  psp_store_u8(MONSTER + EM14_MONSTER_CURVE_KIND, 8);
  psp_store_u32(EM14_FORWARD_CURVES + 32, CURVE);
  curve(CURVE, {{0.0f, 0.0f}, {4.0f, 8.0f}, {8.0f, 0.0f}, {0.0f, 0.0f}});
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, 2.0f);
  const struct {
    u32 count;
    f32 after;
    u32 result;
  } cases[] = {{0, 7.0f, 0}, {1, 7.0f, 0}, {2, 4.0f, 0}, {4, 4.0f, 0}, {5, -4.0f, 0}, {9, 7.0f, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    psp_store_u16(MONSTER + EM14_MONSTER_CURVE_COUNTER, c.count);
    psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 7.0f);
    EXPECT_EQ(run(em::em14_forward_curve_step::address), c.result);
    EXPECT_EQ(vz(), c.after);
  }
  psp_store_u32(EM14_FORWARD_CURVES + 32, 0);
  psp_store_u16(MONSTER + EM14_MONSTER_CURVE_COUNTER, 5);
  EXPECT_EQ(run(em::em14_forward_curve_step::address), 0u);
}

// Both curves end at their second point, so an enabled vertical step gives 2, a forward one 4, and
// both together 6; the hook adds nothing.
TEST_F(Em14CurvesTest, MoveStepOrsResultsAdvancesAndMovesInModeTwo) {
  psp_store_u8(MONSTER + EM14_MONSTER_CURVE_KIND, 5);
  psp_store_u32(EM14_VERTICAL_CURVES + 20, CURVE);
  psp_store_u32(EM14_FORWARD_CURVES + 20, CURVE + 0x100);
  curve(CURVE, {{0.0f, 0.0f}, {0.0f, 0.0f}});          // the vertical curve has ended
  curve(CURVE + 0x100, {{0.0f, 0.0f}, {0.0f, 0.0f}});  // the forward one too
  psp_store_u16(MONSTER + EM14_MONSTER_CURVE_COUNTER, 5);
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, 3.7f);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  const struct {
    u32 hook, vertical, forward, result;
  } cases[] = {{0, 0, 0, 0}, {0, 1, 0, 2}, {0, 0, 1, 4}, {1, 1, 1, 6}, {1, 0, 0, 0}};
  u32 expect_counter = 5;
  for (const auto& c : cases) {
    // Tells the two rows with result 0 apart: 0 without the hook, 1 with it.
    SCOPED_TRACE(c.result * 10 + c.hook);
    psp_store_u8(MONSTER + EM14_MONSTER_CURVE_HOOK, c.hook);
    psp_store_u8(MONSTER + EM14_MONSTER_CURVE_VERTICAL, c.vertical);
    psp_store_u8(MONSTER + EM14_MONSTER_CURVE_FORWARD, c.forward);
    EXPECT_EQ(run(em::em14_curve_move_step::address), c.result);
    // The step of 3.7 is truncated to 3 before it is added, even when no curve is enabled.
    expect_counter += 3;
    EXPECT_EQ(counter(), expect_counter);
  }
  // One move for each of the five rows: it depends on the ground mode, not on the curve flags.
  EXPECT_EQ(accelerated.size(), 5u);
  // Other modes: no move; a step of 0.5 leaves the counter; the counter wraps at 16 bits.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
  // 0.5 truncates to 0, so the counter stands still.
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, 0.5f);
  run(em::em14_curve_move_step::address);
  EXPECT_EQ(counter(), expect_counter);
  // 0xFFFF + 2 is 0x10001, which is stored as 1.
  psp_store_u16(MONSTER + EM14_MONSTER_CURVE_COUNTER, 0xFFFF);
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_STEP, 2.0f);
  psp_store_u8(MONSTER + EM14_MONSTER_CURVE_VERTICAL, 0);
  psp_store_u8(MONSTER + EM14_MONSTER_CURVE_FORWARD, 0);
  run(em::em14_curve_move_step::address);
  EXPECT_EQ(counter(), 1u);
  // Still the five moves from mode 2; neither call in mode 4 added one.
  EXPECT_EQ(accelerated.size(), 5u);
}

}  // namespace
