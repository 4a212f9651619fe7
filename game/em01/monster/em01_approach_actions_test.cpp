// The em01 single-motion actions on motions 83 and 35 and the two approaches on motion 17.
#include "game/em01/monster/em01_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;

// Drives the single-motion and approach handlers one frame per run() and compares the calls that
// reached the fakes with an expected list. Each entry ends in @ and the step number held at the
// time of the call, so the lists also pin that the step moves on before a motion, spawn or
// hand-over call. Step and timer live in actor memory and carry over from one run to the next, so
// the order of runs within a test matters.
constexpr u32 TASK_MANAGER = 0x08D20000;

class Em01ApproachActionsTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 0u);
      note("motion " + std::to_string(reg(R_A1)) + "/" + std::to_string(reg(R_A3)));
    });
    actor_fake(em::em01_end_action::address, "end");
    fake_fn(gt::actor_approach_step::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("approach " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)));
      // The distance is written during the call, so a handler that read it before turning would
      // see the old value instead of left_after.
      psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, left_after);
      reg(R_V0) = used_up;
    });
    fake_fn(gt::spawn_task_object_02::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK_MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      note("task02 " + std::to_string(reg(R_A2)));
    });
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASK_MANAGER);
    all_running();
  }
  static void timer(u32 t) { psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, t); }
  static u32 timer() { return psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER); }
  u32 used_up = 0;
  // Far outside the 500 limit by default, so the spawn is reached by distance only where a test
  // lowers this.
  f32 left_after = 9000.0f;
};

TEST_F(Em01ApproachActionsTest, SingleMotionsStartClearedAndEndWithTheirMotion) {
  const struct {
    u32 f, motion;
  } CASES[] = {{em::em01_act_single_motion_83::address, 83}, {em::em01_act_single_motion_35::address, 35}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.motion);
    set_step(0);
    layer_flags(0, 1);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    // 3 has the bits 1 and 2 set; the start has to drop the 2 alone, which leaves 1.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
    EXPECT_EQ(run(c.f), Log{"motion " + std::to_string(c.motion) + "/0 @1"});
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 1u);
    EXPECT_EQ(run(c.f), Log{});
    layer_flags(0, 0);
    EXPECT_EQ(run(c.f), Log{"end 0 @2"});
    EXPECT_EQ(run(c.f), Log{});
  }
}

TEST_F(Em01ApproachActionsTest, WideApproachEndsOnItsCounterOrTheUsedUpDistance) {
  const u32 f = em::em01_act_approach_target_turn128::address;
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
  EXPECT_EQ(run(f), Log{"motion 17/0 @1"});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  timer(3);
  EXPECT_EQ(run(f), Log{"approach 128,1 @1"});
  EXPECT_EQ(timer(), 2u);
  used_up = 2;  // only 1 means used up
  EXPECT_EQ(run(f), Log{"approach 128,1 @1"});
  EXPECT_EQ(timer(), 1u);
  // With 50 frames left only the used-up answer can end the action, and the timer still has to
  // finish at 0 rather than 49.
  timer(50);
  used_up = 1;
  EXPECT_EQ(run(f), (Log{"approach 128,1 @1", "end 0 @2"}));
  EXPECT_EQ(timer(), 0u);
  EXPECT_EQ(run(f), Log{});
}

TEST_F(Em01ApproachActionsTest, WideApproachEnteredWithNoCountEndsAtOnce) {
  // 0xFFFFFFF0 is -16 as a signed number: a count at or below zero ends on the first frame just as
  // 1 does, after one approach call.
  for (u32 t : {0u, 0xFFFFFFF0u, 1u}) {
    SCOPED_TRACE(t);
    set_step(1);
    timer(t);
    EXPECT_EQ(run(em::em01_act_approach_target_turn128::address), (Log{"approach 128,1 @1", "end 0 @2"}));
  }
}

TEST_F(Em01ApproachActionsTest, NarrowApproachSpawnsWithin500ThenPlaysMotion99) {
  const u32 f = em::em01_act_approach_then_spawn::address;
  EXPECT_EQ(run(f), Log{"motion 17/0 @1"});
  timer(10);
  used_up = 1;  // not looked at
  // The limit is inclusive: 500.25 keeps approaching, while 500.0 spawns.
  left_after = 500.25f;
  EXPECT_EQ(run(f), Log{"approach 64,1 @1"});
  EXPECT_EQ(timer(), 9u);
  left_after = 500.0f;  // the distance read after the turn of the same frame
  psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, 9000.0f);
  EXPECT_EQ(run(f), (Log{"approach 64,1 @1", "motion 91/0 @2", "task02 36 @2"}));
  EXPECT_EQ(timer(), 0u);
  EXPECT_EQ(run(f), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run(f), Log{"motion 99/2 @3"});
  layer_flags(0, 1);
  EXPECT_EQ(run(f), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run(f), Log{"end 0 @4"});
  EXPECT_EQ(run(f), Log{});
}

TEST_F(Em01ApproachActionsTest, NarrowApproachEndsOnItsCounterFarAway) {
  const u32 f = em::em01_act_approach_then_spawn::address;
  set_step(1);
  // The count goes from 2 to 1 to 0 while the distance stays at 9000, so this spawn comes from the
  // count alone.
  timer(2);
  EXPECT_EQ(run(f), Log{"approach 64,1 @1"});
  EXPECT_EQ(run(f), (Log{"approach 64,1 @1", "motion 91/0 @2", "task02 36 @2"}));
}

}  // namespace
