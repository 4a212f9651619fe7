// The em01 glide dash: turn, motion 40, glide, fall, landing and the effects near its end.
#include "game/em01/monster/em01_test_fixture.h"
#include "game_records/em01/em01_monster.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;

// Steps the glide dash through its action one call at a time, with the turn, motion, sub-state,
// movement and effect functions faked. Each run() stands for one frame, and the "@n" in its log is
// the action step at the moment of the call. The fields turned and fall_to decide what the fakes
// report, so a test sets them before the frame that should react. The actor keeps its state
// between runs, so the order of the runs matters.
class Em01GlideDashTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_set_motion();
    fake_frame_tests();
    hit_layer = 0;  // every test is on layer 0
    actor_fake(em::em01_end_action::address, "end");
    actor_fake(em::em01_substate_set::address, "substate");
    actor_fake(em::em01_substate_update::address, "update", {});
    actor_fake(em::em01_spawn_class14_point10_every5::address, "effect", {});
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + EM01_MONSTER_MOVE_ANGLES);
      note("move");
      // Puts the actor at a height the test chose instead of integrating speed, so the landing
      // comparison that follows the call is under the test's control.
      psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, fall_to);
    });
    fake_fn(gt::actor_turn_to_target_step::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("turn " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," +
           std::to_string(reg(R_A3)) + "," + std::to_string(reg(R_T0)));
      // Zero means still turning and keeps the action in step 0.
      reg(R_V0) = turned;
    });
    // Motions count as running from the start, so the last wait ends only when a test clears layer
    // 0's flags.
    all_running();
  }
  static f32 left() { return psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT); }
  static void left(f32 d) { psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, d); }
  static f32 height() { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  static u32 ground() { return psp_load_u8(ACTOR + GAME_ACTOR_GROUND); }
  u32 turned = 0;
  // Above the floors used in these tests, so a fall does not land until a test lowers it.
  f32 fall_to = 100.0f;
};

// Follows one dash from the turn to the hand-over, each run relying on the state the one before
// left.
TEST_F(Em01GlideDashTest, TurnsGlidesFallsAndLands) {
  const u32 f = em::em01_act_glide_dash::address;
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  // Bits 2 and 4 are set; leaving the turn clears the start bit and must keep the other, giving 4.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 6);
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 0.0f);
  EXPECT_EQ(run(f), Log{"turn 3640,3,6,5 @0"});
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_SUBSTEP), 1u);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  turned = 1;
  EXPECT_EQ(run(f), (Log{"turn 3640,3,6,5 @0", "motion 40 @1", "substate 5 @1"}));
  EXPECT_EQ(ground(), 2u);  // only the opening sub-step writes the group
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 4u);
  pattern_fill(ACTOR + GAME_ACTOR_GROUND, 1);  // the airborne group must be written, not found
  EXPECT_EQ(run(f), Log{});
  // Picks the actor byte out of the pattern's 32-bit word: the address modulo 4, times 8, is the
  // shift.
  EXPECT_EQ(ground(), record_pattern(ACTOR + GAME_ACTOR_GROUND) >> (8 * ((ACTOR + GAME_ACTOR_GROUND) & 3)) & 0xFF);
  reached = {60.0f};
  // Logged at step 1 because the sub-state is updated before the step moves on to 2.
  EXPECT_EQ(run(f), Log{"update @1"});
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(ground(), 2u);
  // At 500 a frame this leaves 500.5, just over the effect distance, then 0.5, which is inside it,
  // then -499.5, which starts the fall. That last effect is logged at step 3 because the step
  // changes before the effect test.
  left(1000.5f);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 500.0f);
  EXPECT_EQ(run(f), Log{"update @2"});
  EXPECT_EQ(left(), 500.5f);
  EXPECT_EQ(run(f), (Log{"update @2", "effect @2"}));  // 0.5 left
  EXPECT_EQ(left(), 0.5f);
  EXPECT_EQ(run(f), (Log{"update @2", "effect @3"}));  // -499.5 left: the fall
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), -10.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x12345);
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 50.0f);
  // The 9s make the handler's zero writes to the outer two angles visible.
  psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES, 9);
  psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8, 9);
  EXPECT_EQ(run(f), (Log{"move @3", "effect @3"}));
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 4), 0x12345u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8), 0u);
  // Equal to the floor height: the landing test is "at or below", so this already counts.
  fall_to = 50.0f;  // at the floor: touch-down
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(run(f), (Log{"move @3", "effect @3", "motion 41 @4"}));
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(height(), 50.0f);
  // Step 4 waits while layer 0 is still running.
  EXPECT_EQ(run(f), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run(f), Log{"end 0 @5"});
  EXPECT_EQ(run(f), Log{});
}

// 500.25 is just over the 500 limit, so the fall makes no effect. The move ends at -80, below the
// floor at 20, and landing puts the height back to 20.
TEST_F(Em01GlideDashTest, FallFarFromTheEndMakesNoEffectAndLandsAtTheFloor) {
  set_step(3);
  left(500.25f);
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 20.0f);
  fall_to = -80.0f;
  EXPECT_EQ(run(em::em01_act_glide_dash::address), (Log{"move @3", "motion 41 @4"}));
  EXPECT_EQ(height(), 20.0f);
}

// With nothing left and no speed the distance stays 0, which already counts as spent, so one frame
// goes on to the fall.
TEST_F(Em01GlideDashTest, GlideAlreadySpentEndsAfterOneFrame) {
  set_step(2);
  left(0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 0.0f);
  EXPECT_EQ(run(em::em01_act_glide_dash::address), (Log{"update @2", "effect @3"}));
}

// Step 0 turns only in sub-steps 0 and 1, so with 2 the turn is not even asked, though it would
// report success.
TEST_F(Em01GlideDashTest, AnotherSubStepOnlyClampsTheHeight) {
  turned = 1;
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SUBSTEP, 2);
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 7.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 6.0f);
  EXPECT_EQ(run(em::em01_act_glide_dash::address), Log{});
  EXPECT_EQ(height(), 7.0f);
  // Step 1 is still waiting for its frame, and 5 and 9 have no branch, yet each call ends by
  // raising 6.5 to the floor at 7.
  for (u32 s : {1u, 5u, 9u}) {
    set_step(s);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 6.5f);
    run(em::em01_act_glide_dash::address);
    EXPECT_EQ(height(), 7.0f) << s;
  }
}

}  // namespace
