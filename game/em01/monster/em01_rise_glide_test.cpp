// The em01 rise-and-glide: the switch frame alone, the emission at frame 90, the rise from frame
// 76, the back glide, the climb on motion 15 and the hand-over at its frame 74, and the clamp.
#include "game/em01/monster/em01_test_fixture.h"

#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the rise-and-glide handler frame by frame against fakes of the routines it calls, and
// compares each frame's log of calls and the height, speeds and flags left in the actor. A log
// entry ends in @ and the step byte at the time of the call, so it also pins the order of step
// changes. The frames form one chain: a run starts from the step and memory the one before left.
constexpr u32 MANAGER = 0x08C70000;

class Em01RiseGlideTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_frame_tests();
    hit_layer = 0;
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("motion " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    // The register list picks the arguments an entry shows: an empty list gives the bare name, and
    // without a list one argument appears, as in "substate 14".
    actor_fake(em::em01_substate_set::address, "substate");
    actor_fake(em::em01_substate_update::address, "update", {});
    actor_fake(em::em01_enter_action_2_14_or_15::address, "enter");
    actor_fake(eb::actor_clear_velocity_acceleration::address, "clear", {});
    actor_fake(gs::spawn_class11_at_joint::address, "class11", {R_A1, R_A2, R_A3});
    fake_fn(gt::spawn_task_object_08::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      note("task " + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)) + "," + std::to_string(reg(R_T0)) +
           "," + std::to_string(reg(R_T1)) + "," + std::to_string(reg(R_T2)));
    });
    // Compares the angles at the moment of the move with yaw as it stands then, so a test that
    // changes yaw must keep the actor's words in step.
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + EM01_MONSTER_MOVE_ANGLES);
      EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES), 0u);
      EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 4), yaw);
      EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8), 0u);
      note("move");
    });
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, yaw);
    all_running();
  }
  static f32 y() { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  static void y(f32 v) { psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, v); }
  u32 yaw = 0x321;
};

TEST_F(Em01RiseGlideTest, RisesGlidesAndHandsOver) {
  const u32 f = em::em01_action_rise_and_glide::address;
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
  EXPECT_EQ(run(f), (Log{"motion 52,0,0 @1", "substate 14 @1"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  EXPECT_EQ(run(f), Log{});
  window = {90.0f};
  EXPECT_EQ(run(f), (Log{"class11 36,1,0 @1", "class11 36,2,0 @1", "task 34,0,2,8738,0 @1"}));
  window = {};
  reached = {76.0f};
  y(10.0f);
  EXPECT_EQ(run(f), Log{"update @1"});
  EXPECT_EQ(y(), 16.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  // A layer at frame 144 is also past 76, so both are listed; the height staying at 16 shows that
  // the switch replaces that frame's rise of 6.
  reached = {76.0f, 144.0f};
  window = {90.0f};  // the switch frame does nothing else
  EXPECT_EQ(run(f), (Log{"motion 56,4,0 @2", "clear @2"}));
  EXPECT_EQ(y(), 16.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), 6.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), -12.0f);
  EXPECT_EQ(run(f), Log{"move @2"});
  EXPECT_EQ(y(), 22.0f);
  layer_flags(0, 0);
  psp_store_u8(ACTOR + EM01_MONSTER_MOVE_FLAG, 1);
  yaw = 0x456;  // taken again when motion 15 starts
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, yaw);
  // The next run moves before it starts motion 15, and the move's fake already expects 0x456, so
  // the angle word is set by hand.
  psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 4, yaw);
  EXPECT_EQ(run(f), (Log{"move @2", "motion 15,8,52 @3"}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), 13.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), -12.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_MOVE_FLAG), 0u);
  window = {};
  // Nothing has set layer 0 running again, yet step 3 goes on moving: it waits for the frame 74
  // window, not for the layer's end.
  EXPECT_EQ(run(f), Log{"move @3"});
  window = {74.0f};
  EXPECT_EQ(run(f), (Log{"move @3", "clear @4", "enter 0 @4"}));
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 50.0f);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(y(), 50.0f);
}

}  // namespace
