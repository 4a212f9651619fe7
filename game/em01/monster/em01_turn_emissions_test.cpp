// The em01 turn-in-place emission actions: the turn, the emissions at their frames with their
// pitches, the effect band on every fourth frame, and the end or the repeat by the counter.
#include "game/em01/monster/em01_test_fixture.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 MANAGER = 0x08C70000, GAME_STATE = 0x08C60000, WORK = 0x08C80000;

class Em01TurnEmissionsTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_frame_tests();
    hit_layer = 0;
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK);
    fake_set_motion();
    fake_fn(gt::actor_turn_to_target_step::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("turn " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)) +
           "," + std::to_string(reg(R_T0)));
      reg(R_V0) = turned;
    });
    actor_fake(gs::spawn_class11_at_joint::address, "class11", {R_A1, R_A2, R_A3});
    fake_fn(gt::spawn_task_object_08::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      note("task " + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_T0)) + "," + std::to_string(reg(R_T1)) +
           "," + std::to_string(reg(R_T2)));
    });
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 26u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      note("effect " + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = roll;
    });
    actor_fake(em::em01_end_action::address, "end", {R_A1, R_A2});
    actor_fake(gt::actor_target_yaw_update::address, "retarget", {});
    actor_fake(gt::actor_change_action_seeded::address, "seeded", {R_A1, R_A2});
    all_running();
  }
  static void frame_count(u32 c) { psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, c); }
  u32 turned = 0, roll = 0;
};

Log emission(u32 pitch, u32 yaw) {
  return {"class11 36,1,0 @2", "class11 36,2,0 @2", "task 34,0," + std::to_string(pitch) + "," + std::to_string(yaw) + " @2"};
}

TEST_F(Em01TurnEmissionsTest, TurnThenThreeEmissions) {
  const u32 f = em::em01_action_turn_emit_three::address;
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(run(f), Log{"turn 3640,3,6,5 @1"});
  turned = 1;
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
  EXPECT_EQ(run(f), (Log{"turn 3640,3,6,5 @1", "motion 50 @2"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  for (auto [seed, p78, p120, p164] : {std::tuple<u32, u32, u32, u32>{0, 728, 910, 1092}, {1, 1092, 1274, 1456}}) {
    psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, seed);
    window = {78.0f, 120.0f, 164.0f};
    Log all = emission(p78, 0);
    for (const auto& e : emission(p120, 0xF1C8)) all.push_back(e);
    for (const auto& e : emission(p164, 2549)) all.push_back(e);
    EXPECT_EQ(run(f), all) << seed;
  }
  window = {};
  frame_count(8);
  reached = {256.0f};
  EXPECT_EQ(run(f), Log{"effect 1 @2"});
  frame_count(9);
  EXPECT_EQ(run(f), Log{});
  frame_count(12);
  reached = {256.0f, 316.0f};
  EXPECT_EQ(run(f), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run(f), Log{"end 0,0 @3"});
  EXPECT_EQ(run(f), Log{});
}

TEST_F(Em01TurnEmissionsTest, TwinsAndTheVolleyEmitOutsideTheBandAndRepeat) {
  for (auto [f, pitch, number] : {std::tuple<u32, u32, u32>{em::em01_action_turn_emit_repeat_a::address, 3641, 24},
                                  {em::em01_action_turn_emit_repeat_b::address, 0xF1C8, 25},
                                  {em::em01_act_volley::address, 0, 4}}) {
    SCOPED_TRACE(number);
    set_step(0);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    EXPECT_EQ(run(f), Log{});
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    set_step(1);
    turned = 1;
    layer_flags(0, 1);
    EXPECT_EQ(run(f), (Log{"turn 3640,3,6,5 @1", "motion 47 @2"}));
    window = {78.0f};
    reached = {};
    EXPECT_EQ(run(f), emission(pitch, 0));
    reached = {154.0f};
    frame_count(4);
    roll = 0x1235;
    EXPECT_EQ(run(f), Log{"effect 1 @2"});  // in the band: no emission test
    roll = 0x1234;
    EXPECT_EQ(run(f), Log{"effect 0 @2"});
    frame_count(5);
    EXPECT_EQ(run(f), Log{});
    reached = {154.0f, 276.0f};
    window = {};
    const struct {
      u32 counter;
      Log end;
      u32 left;
    } ends[] = {{2, {"retarget @3", "seeded 3," + std::to_string(number) + " @3"}, 1},
                {1, {"end 0,0 @3"}, 0},
                {0, {"end 0,0 @3"}, 0xFF}};
    for (const auto& e : ends) {
      set_step(2);
      layer_flags(0, 0);
      psp_store_u8(ACTOR + EM01_MONSTER_VOLLEY_COUNT, e.counter);
      psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
      EXPECT_EQ(run(f), e.end) << e.counter;
      EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_VOLLEY_COUNT), e.left);
      EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
    }
  }
}

}  // namespace
