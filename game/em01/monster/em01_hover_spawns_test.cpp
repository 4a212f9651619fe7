// The em01 hover spawn attacks: the four phases, the volley at frame 6, the skipped step of the
// second form and the floor clamp.
#include "game/em01/monster/em01_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace gs = game::game_sub;

// Runs both hover spawn attacks phase by phase against fakes that log their arguments and the step
// at the time of the call. The window list names the frames at which the faked frame test answers
// yes, so a test picks the event for the next call by filling or emptying it. Clearing the layer
// flags ends the last motion.
constexpr u32 TASK_MANAGER = 0x08D20000;

// Holds the fakes common to both forms, so their logs can be compared directly: they differ in the
// cue, the order of turn and update, the step numbers and the volley variant.
class Em01HoverSpawnsTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_frame_tests();
    // Logs all three motion arguments, because the last motion starts with 2 and 34 where the
    // earlier ones pass zeros.
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("motion " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," +
           std::to_string(reg(R_A3)));
    });
    actor_fake(em::em01_substate_set::address, "substate");
    actor_fake(em::em01_substate_update::address, "update", {});
    actor_fake(em::em01_motion_frame_sound::address, "cue", {R_A1, R_A2, R_A3});
    actor_fake(gt::actor_turn_toward_target::address, "turn", {R_A1, R_A2});
    actor_fake(em::em01_table_step::address, "table");
    actor_fake(em::em01_enter_action_2_14_or_15::address, "enter");
    actor_fake(gs::spawn_class11_at_joint::address, "class11", {R_A1, R_A2, R_A3});
    // This call takes the manager in a0 and the actor in a1, so it checks both itself; the volley
    // variant arrives in t0.
    fake_fn(gt::spawn_task_object_08::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK_MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      note("task08 " + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)) + "," +
           std::to_string(reg(R_T0)) + "," + std::to_string(reg(R_T1)) + "," + std::to_string(reg(R_T2)));
    });
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASK_MANAGER);
    // 0x30200 has the low halfword 0x200, so the turn logs 512; reading the whole word would give
    // 197120.
    psp_store_u32(ACTOR + EM01_MONSTER_YAW_STEP, 0x30200);  // the low halfword is the rate
    all_running();
  }
};

TEST_F(Em01HoverSpawnsTest, FirstFormRunsItsFourPhases) {
  const u32 f = em::em01_act_hover_spawn_attack::address;
  // 7 becomes 5 because the opening clears only the bit of value 2.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 7);
  EXPECT_EQ(run(f), (Log{"motion 49,0,0 @1", "substate 13 @1"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 5u);
  const Log first{"cue 120,32,35 @1", "turn 512,2 @1", "update @1"};
  EXPECT_EQ(run(f), first);
  // Frame 60 adds the change of motion after the usual cue, turn and update, and the step is
  // raised before the motion is set, hence @2.
  window = {60.0f};
  Log changed = first;
  changed.insert(changed.end(), {"motion 46,0,0 @2", "substate 16 @2"});
  EXPECT_EQ(run(f), changed);
  window = {};
  const Log second{"cue 120,32,35 @2", "turn 512,2 @2", "update @2"};
  EXPECT_EQ(run(f), second);
  // Both frames hit in one call: the volley is logged at step 2, and motion 15 at step 3 after the
  // raise.
  window = {6.0f, 40.0f};  // the spawns come first, then the step
  Log spawned = second;
  spawned.insert(spawned.end(), {"class11 36,1,0 @2", "class11 36,2,0 @2", "task08 34,0,1,7828,0 @2",
                                 "motion 15,2,34 @3"});
  EXPECT_EQ(run(f), spawned);
  window = {};
  EXPECT_EQ(run(f), Log{"table 1 @3"});
  // The table step still runs on the call that finds layer 0 stopped; only then is the step raised
  // to 4 and the next action entered.
  layer_flags(0, 0);
  EXPECT_EQ(run(f), (Log{"table 1 @3", "enter 0 @4"}));
  EXPECT_EQ(run(f), Log{});
}

TEST_F(Em01HoverSpawnsTest, SecondFormSkipsAStepAndHasNoCueWhileSpawning) {
  const u32 f = em::em01_act_hover_spawn_attack_b::address;
  EXPECT_EQ(run(f), (Log{"motion 49,0,0 @1", "substate 13 @1"}));
  // The second form raises the step twice at frame 60, from 1 to 3, so its own path never stops at
  // step 2.
  window = {60.0f};
  EXPECT_EQ(run(f), (Log{"cue 120,32,35 @1", "turn 512,2 @1", "update @1", "motion 46,0,0 @3", "substate 16 @3"}));
  // Here the update comes before the turn, and the task object gets variant 2 where the first form
  // passes 1.
  window = {6.0f};
  EXPECT_EQ(run(f), (Log{"update @3", "turn 512,2 @3", "class11 36,1,0 @3", "class11 36,2,0 @3",
                         "task08 34,0,2,7828,0 @3"}));
  window = {40.0f};
  EXPECT_EQ(run(f), (Log{"update @3", "turn 512,2 @3", "motion 15,2,34 @4"}));
  window = {};
  EXPECT_EQ(run(f), Log{"table 1 @4"});
  layer_flags(0, 0);
  EXPECT_EQ(run(f), (Log{"table 1 @4", "enter 0 @5"}));
  EXPECT_EQ(run(f), Log{});
  // Step 2 has to be set by hand; it shares the branch of step 3 and raises the step by one, to 3,
  // not to the last phase at 4.
  set_step(2);  // step 2 runs the spawn phase too
  window = {40.0f};
  EXPECT_EQ(run(f), (Log{"update @2", "turn 512,2 @2", "motion 15,2,34 @3"}));
}

// The clamp sits after the step branches, so it must also act where no branch matches: step 4 of
// the first form and step 9 of the second.
TEST_F(Em01HoverSpawnsTest, EveryCallEndsAtOrAboveTheFloor) {
  const struct {
    u32 f, step;
  } CASES[] = {{em::em01_act_hover_spawn_attack::address, 0}, {em::em01_act_hover_spawn_attack::address, 1},
               {em::em01_act_hover_spawn_attack::address, 2}, {em::em01_act_hover_spawn_attack::address, 3},
               {em::em01_act_hover_spawn_attack::address, 4}, {em::em01_act_hover_spawn_attack_b::address, 3},
               {em::em01_act_hover_spawn_attack_b::address, 4}, {em::em01_act_hover_spawn_attack_b::address, 9}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.step);
    set_step(c.step);
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 12.5f);
    // 12.0 is below the floor at 12.5 and is raised to it; 40.0 further down is above and must
    // stay.
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 12.0f);
    run(c.f);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 12.5f);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 40.0f);
    // The first run can raise the step, as step 0 does, so it is set again to test the same phase.
    set_step(c.step);
    run(c.f);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 40.0f);
  }
}

}  // namespace
