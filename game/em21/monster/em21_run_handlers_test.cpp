/*
 * Runs the waypoint run and circle handlers one frame at a time and checks the calls they make, in
 * order, and what they leave in guest memory. The game routines are replaced by fakes that check
 * argument registers, note the call in the log and, for the pitch and the target point, write a
 * result that later code reads. A test puts the step and the fields it needs into the actor, calls
 * frame, which begins a fresh log, and compares that log with the expected list.
 */
#include "game/em21/monster/em21_handler_test_fixture.h"

#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"

namespace em = game::em21;
namespace gt = game::game_task;
namespace ge = game::eboot;
using namespace em21_test;

namespace {

constexpr u32 WORK = ACTOR + EM21_MONSTER_WORK;
constexpr u32 ANGLES = WORK + EM21_WORK_MOVE_ANGLES;

class Em21RunHandlersTest : public Em21HandlerTest {
 protected:
  // Collects f12 as each effect fake is entered. It is not emptied between frames, so it is
  // compared after a single frame.
  std::vector<f32> effect_sizes;
  // Runs on across frames, so the circle test sets it back to 0 for each circle.
  u32 moves = 0;
  f32 next_x = 0.0f;  // where the target resolution puts the next waypoint

  void SetUp() override {
    Em21HandlerTest::SetUp();
    logged({ge::actor_clear_acceleration::address, ge::actor_clear_velocity_acceleration::address,
            gt::actor_change_action_seeded::address});
    fake_fn(gt::actor_turn_toward_target::address, [this] {
      EXPECT_EQ(reg(R_A1), 512u);
      EXPECT_EQ(reg(R_A2), 0u);
      note(gt::actor_turn_toward_target::address);
    });
    // Writes only the X word. The move fake looks for the same 0x0777, which shows that the pitch
    // was taken before the move.
    fake_fn(gt::actor_angle_to_point::address, [this] {
      EXPECT_EQ(reg(R_A1), ANGLES);
      EXPECT_EQ(guest_regs.f[12], 0.0f);
      EXPECT_EQ(guest_regs.f[13], 0.0f);
      psp_store_u32(ANGLES, 0x0777);
      note(gt::actor_angle_to_point::address);
    });
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A1), ANGLES);
      EXPECT_EQ(psp_load_u32(ANGLES), 0x0777u);
      EXPECT_EQ(psp_load_u32(ANGLES + 4), psp_load_u32(ACTOR + GAME_ACTOR_YAW));
      EXPECT_EQ(psp_load_u32(ANGLES + 8), 0u);
      ++moves;
      note(gt::actor_move_by_velocity::address);
    });
    // Only X is written, so with the actor at the origin the new horizontal distance is next_x.
    fake_fn(gt::actor_resolve_target_point::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_TARGET_POINT);
      psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, next_x);
      note(gt::actor_resolve_target_point::address);
    });
    for (const u32 fn : {u32{em::em21_effect_kind2_with_sound::address}, u32{em::em21_effect_kind4::address}}) {
      fake_fn(fn, [this, fn] {
        note(fn);
        effect_sizes.push_back(guest_regs.f[12]);
        // A handler that loaded f12 once for both effects would record 8 and -1 here instead of 8
        // and 8.
        guest_regs.f[12] = -1.0f;  // an argument register the callee may change
      });
    }
    // A stale value in the Z angle, so that the 0 seen by the move fake must come from the
    // handler's own store.
    psp_store_u32(ANGLES + 8, 9);
  }
  // The second number is the height, which the arrival distance ignores; Z is left as it is.
  void target_at(f32 x, f32 y) {
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, x);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4, y);
  }
  static std::vector<u32> steer() {
    return {gt::actor_turn_toward_target::address, gt::actor_angle_to_point::address,
            gt::actor_move_by_velocity::address, em::em21_effect_kind2_with_sound::address,
            em::em21_effect_kind4::address};
  }
  static std::vector<u32> with(std::vector<u32> head, const std::vector<u32>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  }
};

TEST_F(Em21RunHandlersTest, RunStartPreparesTheSpeed) {
  // Below, exactly at and just above the minimum speed: the first is raised, the others keep their
  // value.
  const struct {
    f32 speed, after;
  } CASES[] = {{10.0f, 50.0f}, {50.0f, 50.0f}, {50.5f, 50.5f}};
  for (const u32 entry : {u32{em::em21_action_waypoint_run_next::address}, u32{em::em21_action_waypoint_run_prev::address}}) {
    for (const auto& c : CASES) {
      set_step(0);
      psp_store_u8(ACTOR + GAME_ACTOR_LAYER_NUMBER, 5);
      psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x2);
      psp_store_float(ACTOR + GAME_ACTOR_VELOCITY, 3.0f);
      psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 3.0f);
      psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, c.speed);
      frame(entry);
      EXPECT_EQ(fns(), (std::vector<u32>{em::em21_action_setup::address, gt::actor_set_motion::address,
                                         ge::actor_clear_acceleration::address}));
      EXPECT_EQ(log[0], setup(4, 0));
      EXPECT_EQ(log[1], motion(103));
      EXPECT_EQ(step(), 1u);
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAYER_NUMBER), 0u);
      EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
      EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_VELOCITY), 0.0f);
      EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), 0.0f);
      EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), c.after);
    }
  }
}

TEST_F(Em21RunHandlersTest, FarFromThePointTheRunOnlySteersWhileTimeIsLeft) {
  set_step(1);
  target_at(301.0f, 5000.0f);  // only X and Z count
  // The first frame lowers 2 to 1 and steers on at a distance of 301. The second reaches 0, which
  // counts as an arrival although the monster is no nearer.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 2);
  psp_store_u8(WORK + EM21_WORK_PASS_COUNT, 3);
  frame(em::em21_action_waypoint_run_next::address);
  EXPECT_EQ(fns(), steer());
  EXPECT_EQ(effect_sizes, (std::vector<f32>{8.0f, 8.0f}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 1u);
  EXPECT_EQ(psp_load_u8(WORK + EM21_WORK_PASS_COUNT), 3u);
  // the timer runs out: an arrival
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_INDEX, 3);
  next_x = 1000.0f;
  frame(em::em21_action_waypoint_run_next::address);
  EXPECT_EQ(fns(), with({gt::actor_resolve_target_point::address, gt::actor_change_action_seeded::address}, steer()));
  EXPECT_EQ(psp_load_u8(WORK + EM21_WORK_PASS_COUNT), 2u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_CURRENT_INDEX), 0u);  // 3 + 1 wraps
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 30u);    // 1000 x 1.5 / 50
  // A3 is compared with itself because the handler does not set it for this call, so its value is
  // left open.
  EXPECT_EQ(log[1], (Call{gt::actor_change_action_seeded::address, ACTOR, 2, 10, log[1].a3}));
}

TEST_F(Em21RunHandlersTest, ArrivalWithinTheDistanceTakesThePreviousWaypoint) {
  set_step(1);
  target_at(300.0f, 0.0f);  // exactly 300: arrived
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 100);
  psp_store_u8(WORK + EM21_WORK_PASS_COUNT, 2);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_INDEX, 0);
  next_x = 350.0f;
  frame(em::em21_action_waypoint_run_prev::address);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_CURRENT_INDEX), 3u);  // 0 - 1 wraps
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 10u);    // 10.5 truncated
  EXPECT_EQ(log[1], (Call{gt::actor_change_action_seeded::address, ACTOR, 2, 11, log[1].a3}));
  EXPECT_EQ(psp_load_u8(WORK + EM21_WORK_PASS_COUNT), 1u);
}

// With one pass left, the arrival lowers the count to 0, so no new point is resolved and the index
// stays 1. The steering still runs on that frame; the next one finds step 2, which has no branch,
// and calls nothing.
TEST_F(Em21RunHandlersTest, LastArrivalEndsTheRunAndStillMoves) {
  for (const u32 entry : {u32{em::em21_action_waypoint_run_next::address}, u32{em::em21_action_waypoint_run_prev::address}}) {
    set_step(1);
    target_at(10.0f, 0.0f);
    psp_store_u8(WORK + EM21_WORK_PASS_COUNT, 1);
    psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_INDEX, 1);
    frame(entry);
    EXPECT_EQ(fns(), with({em::em21_end_action_stance4::address}, steer()));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_CURRENT_INDEX), 1u);
    frame(entry);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Em21RunHandlersTest, PassCountZeroWrapsTo255) {
  set_step(1);
  target_at(10.0f, 0.0f);
  psp_store_u8(WORK + EM21_WORK_PASS_COUNT, 0);
  frame(em::em21_action_waypoint_run_next::address);
  EXPECT_EQ(psp_load_u8(WORK + EM21_WORK_PASS_COUNT), 255u);
  // The step stays 1 because the action change is only logged here and does not restart anything.
  EXPECT_EQ(step(), 1u);
}

TEST_F(Em21RunHandlersTest, CirclesTurnAndMoveFor132Frames) {
  const struct {
    u32 entry, motion, yaw, next_yaw;
  } CIRCLES[] = {{em::em21_action_circle_yaw_up::address, 114, 65300, 260},
                 {em::em21_action_circle_yaw_down::address, 115, 100, 65140}};
  for (const auto& c : CIRCLES) {
    SCOPED_TRACE(c.motion);
    set_step(0);
    moves = 0;
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x2);
    frame(c.entry);
    EXPECT_EQ(log, (std::vector<Call>{setup(4, 0), motion(c.motion),
                                      {ge::actor_clear_velocity_acceleration::address, ACTOR, log[2].a1, log[2].a2,
                                       log[2].a3}}));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 132u);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 40.0f);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, c.yaw);
    frame(c.entry);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), c.next_yaw);
    // The frame above was the first of step 1; this loop adds 130, for 131 in all, so the step is
    // still 1 when it ends.
    for (u32 i = 2; i < 132; ++i) frame(c.entry);
    EXPECT_EQ(step(), 1u);
    frame(c.entry);  // the 132nd: the end, and one more move
    EXPECT_EQ(fns(), (std::vector<u32>{em::em21_end_action_stance4::address, gt::actor_angle_to_point::address,
                                       gt::actor_move_by_velocity::address}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(moves, 132u);
    // 132 x 496 is 65472. The downward turn is written as 131072 - 65472 = 65600 to stay positive
    // in unsigned arithmetic. The yaw ends at 65236 going up from 65300 and at 164 going down from
    // 100.
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), (c.yaw + (c.motion == 114 ? 132u * 496u : 0x10000u * 2 - 132u * 496u)) & 0xFFFF);
    frame(c.entry);
    EXPECT_TRUE(log.empty());
  }
}

}  // namespace
