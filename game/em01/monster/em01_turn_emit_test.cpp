// The em01 turn-and-emit actions: their steps through the tables, the double step at frame 60, the
// emissions at frame 6 (layer 1, or first layer 0 for the airborne double volley), the settling
// and the floor clamp of every call.
#include "game/em01/monster/em01_test_fixture.h"

#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace gs = game::game_sub;

// Drives the four turn-and-emit actions through their steps with the callees faked, and compares
// the ordered call log of each run with the expected one. The step lives in the actor's memory and
// carries over from run to run, so the runs in a test form one sequence and their order matters.
// The suffix after @ is the step at the moment of the call, which shows whether a call comes
// before or after an advance. The tests choose which branch a step takes through window (the
// frames that hit), hit_layer (the layer they hit on) and layer_flags (whether a layer still
// runs).
constexpr u32 MANAGER = 0x08C70000;

// Sets up what the tests share: fakes that log their argument registers, the manager pointer, and
// the step table of em01_action_turn_and_emit. The other two table-driven actions read tables of
// their own, which their tests fill in.
class Em01TurnEmitTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_frame_tests(true);
    // The emission loads its first argument through this pointer, and the spawn fake below checks
    // that the same value arrives in a0.
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("motion " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    actor_fake(em::em01_substate_set::address, "substate");
    actor_fake(em::em01_substate_update::address, "update", {});
    actor_fake(em::em01_table_step::address, "table");
    actor_fake(em::em01_enter_action_2_14_or_15::address, "enter");
    actor_fake(em::em01_motion_frame_sound::address, "cue", {R_A1, R_A2, R_A3});
    actor_fake(gt::actor_turn_toward_target::address, "turn", {R_A1, R_A2});
    actor_fake(em::em01_step_forward_10::address, "step");
    actor_fake(gs::spawn_class11_at_joint::address, "class11", {R_A1, R_A2, R_A3});
    // Takes its own fake because a0 holds the manager and the actor comes in a1; the logged values
    // are a2, a3, t0, t1 and t2, so t1, the angle word, is the fourth number.
    fake_fn(gt::spawn_task_object_08::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      note("task " + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)) + "," + std::to_string(reg(R_T0)) +
           "," + std::to_string(reg(R_T1)) + "," + std::to_string(reg(R_T2)));
    });
    // Entries 2 and 6 both point at the exit block. Step 2 is passed over in a normal run, since
    // the opening advances twice, from 1 to 3; step 6 is where the action rests after the
    // hand-over.
    const u32 blocks[7] = {em::psp_func_09D23518::address, em::psp_func_09D2355C::address,
                           em::psp_func_09D23794::address, em::psp_func_09D235E0::address,
                           em::psp_func_09D2369C::address, em::psp_func_09D23760::address,
                           em::psp_func_09D23794::address};
    for (u32 k = 0; k < 7; ++k) psp_store_u32(EM01_TURN_EMIT_STEPS + 4 * k, blocks[k]);
    // The action reads only the low halfword, so 0x50200 must reach the turn as 0x0200 = 512; a
    // 32-bit load would log 328192.
    psp_store_u32(ACTOR + EM01_MONSTER_YAW_STEP, 0x50200);
    // With both layers running, no step leaves on a stopped layer until a test clears the flag.
    all_running();
  }
};

// Walks steps 0, 1, 3, 4, 5 and 6 in order, first holding most steps for a run without their exit
// condition to show that they wait.
TEST_F(Em01TurnEmitTest, StepsThroughTheTable) {
  const u32 f = em::em01_action_turn_and_emit::address;
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
  EXPECT_EQ(run(f), (Log{"motion 49,0,0 @1", "substate 13 @1"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  const Log turning{"cue 120,32,35 @1", "update @1", "turn 512,2 @1", "window 0@60 @1"};
  EXPECT_EQ(run(f), turning);
  window = {60.0f};
  Log turned = turning;
  turned.push_back("motion 46,0,0 @3");
  turned.push_back("substate 16 @3");
  EXPECT_EQ(run(f), turned);
  window = {};
  EXPECT_EQ(run(f), (Log{"update @3", "turn 512,2 @3", "window 1@6 @3"}));
  // A hit on layer 1 emits but does not advance: step 3 ends only when layer 0 stops, so the log
  // stays at @3.
  window = {6.0f};
  hit_layer = 1;
  EXPECT_EQ(run(f), (Log{"update @3", "turn 512,2 @3", "window 1@6 @3", "class11 36,1,0 @3", "class11 36,2,0 @3",
                         "task 34,0,2,7828,0 @3"}));
  window = {};
  layer_flags(0, 0);
  EXPECT_EQ(run(f), (Log{"update @3", "turn 512,2 @3", "window 1@6 @3", "motion 46,4,0 @4"}));
  // Frame 40 is tested on layer 0, while the emission of this step looks at layer 1, so this run
  // settles without emitting.
  hit_layer = 0;
  window = {40.0f};
  EXPECT_EQ(run(f), (Log{"update @4", "turn 512,2 @4", "window 1@6 @4", "window 0@40 @4", "motion 15,2,34 @5"}));
  // Layer 0 has been stopped since step 3, yet the step holds: the closing waits for layer 1
  // alone.
  EXPECT_EQ(run(f), Log{"table 1 @5"});
  layer_flags(1, 0);
  EXPECT_EQ(run(f), (Log{"table 1 @5", "enter 0 @6"}));
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 10.0f);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 10.0f);
  // 7 is the first step past the seven-entry table. The bound check must skip the table load, and
  // the height is still raised from 3 to the floor at 10.
  for (u32 s : {7u, 99u}) {
    set_step(s);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 3.0f);
    EXPECT_EQ(run(f), Log{});
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 10.0f);
  }
}

// Differs from the first test in the layer of the first emission and in a table of six entries,
// which puts the final step 6 outside the table.
TEST_F(Em01TurnEmitTest, AirDoubleVolleyFiresFirstOnLayer0) {
  const u32 f = em::em01_act_air_double_volley::address;
  const u32 blocks[6] = {em::psp_func_09D223D8::address, em::psp_func_09D2241C::address,
                         em::psp_func_09D22654::address, em::psp_func_09D224A0::address,
                         em::psp_func_09D2255C::address, em::psp_func_09D22620::address};
  for (u32 k = 0; k < 6; ++k) psp_store_u32(EM01_AIR_VOLLEY_STEPS + 4 * k, blocks[k]);
  // Starting from 6 rather than 2 shows that the start clears bit 1 only: 6 becomes 4.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 6);
  EXPECT_EQ(run(f), (Log{"motion 49,0,0 @1", "substate 13 @1"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 4u);
  window = {60.0f};
  EXPECT_EQ(run(f), (Log{"cue 120,32,35 @1", "update @1", "turn 512,2 @1", "window 0@60 @1", "motion 46,0,0 @3",
                         "substate 16 @3"}));
  window = {6.0f};
  hit_layer = 0;
  EXPECT_EQ(run(f), (Log{"update @3", "turn 512,2 @3", "window 0@6 @3", "class11 36,1,0 @3", "class11 36,2,0 @3",
                         "task 34,0,2,7828,0 @3"}));
  // The same frame on layer 1 must not emit here, because step 3 of this action asks about layer
  // 0.
  hit_layer = 1;
  EXPECT_EQ(run(f), (Log{"update @3", "turn 512,2 @3", "window 0@6 @3"}));
  window = {};
  layer_flags(0, 0);
  EXPECT_EQ(run(f), (Log{"update @3", "turn 512,2 @3", "window 0@6 @3", "motion 46,4,0 @4"}));
  window = {6.0f, 40.0f};  // the volley, then the closing motion
  // Here -1 lets the hits count on both layers, as this one call needs frame 6 on layer 1 and
  // frame 40 on layer 0.
  hit_layer = -1;
  EXPECT_EQ(run(f), (Log{"update @4", "turn 512,2 @4", "window 1@6 @4", "class11 36,1,0 @4", "class11 36,2,0 @4",
                         "task 34,0,2,7828,0 @4", "window 0@40 @4", "motion 15,2,34 @5"}));
  window = {};
  EXPECT_EQ(run(f), Log{"table 1 @5"});
  layer_flags(1, 0);
  EXPECT_EQ(run(f), (Log{"table 1 @5", "enter 0 @6"}));
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 10.0f);
  // Step 2 reaches the exit through its table entry, 6 and 9 through the bound check; the clamp
  // runs on both paths.
  for (u32 s : {2u, 6u, 9u}) {
    set_step(s);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 3.0f);
    EXPECT_EQ(run(f), Log{}) << s;
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 10.0f);
  }
}

// Runs the whole sequence once per direction byte. The direction step replaces the turn in the
// log, and the task objects carry the angle word 11651 instead of 7828.
TEST_F(Em01TurnEmitTest, MoveAndEmitWithTheTableStepsByItsDirection) {
  const u32 f = em::em01_action_move_and_emit_t::address;
  const u32 blocks[7] = {em::em01_move_emit_step_begin::address, em::em01_move_emit_step_move::address,
                         em::em01_floor_clamp_exit_c::address,   em::em01_move_emit_step_emit_a::address,
                         em::em01_move_emit_step_emit_b::address, em::em01_move_emit_step_settle::address,
                         em::em01_floor_clamp_exit_c::address};
  for (u32 k = 0; k < 7; ++k) psp_store_u32(EM01_MOVE_EMIT_STEPS + 4 * k, blocks[k]);
  for (u32 direction : {0u, 1u}) {
    SCOPED_TRACE(direction);
    const std::string d = std::to_string(direction);
    set_step(0);
    all_running();
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
    // The action copies a1 to s0 on entry and then reuses a1 for its own calls, so the direction
    // has to be set again before each run that moves.
    reg(R_A1) = direction;
    EXPECT_EQ(run(f), (Log{"motion 49,0,0 @1", "substate 13 @1"}));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
    window = {60.0f};
    reg(R_A1) = direction;
    EXPECT_EQ(run(f), (Log{"cue 120,32,35 @1", "update @1", "step " + d + " @1", "window 0@60 @1",
                           "motion 46,0,0 @3", "substate 16 @3"}));
    window = {6.0f};
    hit_layer = 1;
    reg(R_A1) = direction;
    EXPECT_EQ(run(f), (Log{"update @3", "step " + d + " @3", "window 1@6 @3", "class11 36,1,0 @3",
                           "class11 36,2,0 @3", "task 34,0,2,11651,0 @3"}));
    window = {};
    layer_flags(0, 0);
    reg(R_A1) = direction;
    EXPECT_EQ(run(f), (Log{"update @3", "step " + d + " @3", "window 1@6 @3", "motion 46,4,0 @4"}));
    hit_layer = 0;
    window = {40.0f};
    reg(R_A1) = direction;
    EXPECT_EQ(run(f), (Log{"update @4", "step " + d + " @4", "window 1@6 @4", "window 0@40 @4",
                           "motion 15,2,34 @5"}));
    layer_flags(1, 0);
    reg(R_A1) = direction;
    EXPECT_EQ(run(f), (Log{"table 1 @5", "enter 0 @6"}));
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 10.0f);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 3.0f);
    EXPECT_EQ(run(f), Log{});
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 10.0f);
    set_step(7);  // past the table: the clamp only
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 3.0f);
    EXPECT_EQ(run(f), Log{});
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 10.0f);
  }
}

// This variant has no table: it advances once at frame 60, to step 2, plays the cue in that step
// too, and spawns its task object with 1 in t0 where the others pass 2.
TEST_F(Em01TurnEmitTest, MoveAndEmitByComparisonsEmitsOnceOnLayer0) {
  const u32 f = em::em01_action_move_and_emit::address;
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
  reg(R_A1) = 1;
  EXPECT_EQ(run(f), (Log{"motion 49,0,0 @1", "substate 13 @1"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  const Log moving{"cue 120,32,35 @1", "update @1", "step 1 @1", "window 0@60 @1"};
  reg(R_A1) = 1;
  EXPECT_EQ(run(f), moving);
  window = {60.0f};
  Log moved = moving;
  moved.insert(moved.end(), {"motion 46,0,0 @2", "substate 16 @2"});
  reg(R_A1) = 1;
  EXPECT_EQ(run(f), moved);  // one step on
  // Both frames are tested on layer 0 in the same step, so a single call emits at @2 and then
  // moves on to motion 15 at @3.
  window = {6.0f, 40.0f};
  hit_layer = 0;
  reg(R_A1) = 1;
  EXPECT_EQ(run(f), (Log{"cue 120,32,35 @2", "update @2", "step 1 @2", "window 0@6 @2", "class11 36,1,0 @2",
                         "class11 36,2,0 @2", "task 34,0,1,11651,0 @2", "window 0@40 @2", "motion 15,2,34 @3"}));
  window = {};
  layer_flags(1, 0);  // layer 1 does not settle it
  EXPECT_EQ(run(f), Log{"table 1 @3"});
  // Layer 0 ends the closing here, the reverse of the table-driven actions, which wait for layer
  // 1.
  layer_flags(0, 0);
  EXPECT_EQ(run(f), (Log{"table 1 @3", "enter 0 @4"}));
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 10.0f);
  // Steps 4 and 9 match none of the comparisons, so only the floor clamp after them acts.
  for (u32 s : {4u, 9u}) {
    set_step(s);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 3.0f);
    EXPECT_EQ(run(f), Log{}) << s;
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 10.0f);
  }
}

}  // namespace
