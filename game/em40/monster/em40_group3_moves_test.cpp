// The group-3 moving actions: the approach before motion 91, the jump of motion 41 and motion 111
// with its object at frame 28.
#include "game/em40/monster/em40_test_fixture.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 TASK_MANAGER = 0x08CD0000;
constexpr u32 CAMERA = 0x08CA0000;

// Runs the actions against fakes that append to `log`, so a test compares both which calls were
// made and their order. The fakes' answers come from `frame`, `next_height` and `curve_result`,
// which a test sets before each run.
class Group3MovesTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    logged(gt::actor_set_motion::address, "motion");
    noted(em::em40_action_finish_a::address, "finish");
    fake_fn(gt::actor_approach_step::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 64u);
      EXPECT_EQ(guest_regs.r[R_A2], 1u);
      log.push_back({"turn", 0});
      // Each turn step brings the target 100 nearer, which lets a test cross the 500 limit after a
      // known number of calls.
      psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT) - 100.0f);
    });
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASK_MANAGER);
    fake_fn(gt::spawn_task_object_em40::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], TASK_MANAGER);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR);
      log.push_back({"task", guest_regs.r[R_A2]});
    });
    logged(em::em40_curve_state_set::address, "curves");
    fake_fn(em::em40_velocity_curves_step::address, [this] {
      // Logs the ground byte as it stands during the call, so an entry of 2 shows the actor was
      // marked airborne before the curves moved it.
      log.push_back({"curve step", byte(GAME_ACTOR_GROUND)});
      psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, next_height);
      guest_regs.r[R_V0] = curve_result;
    });
    // This test stays true from the asked frame onwards, while the window test below holds only on
    // the exact frame.
    fake_fn(eb::animation_frame_reached_test::address, [this] { guest_regs.r[R_V0] = guest_regs.f[12] <= frame ? 1 : 0; });
    fake_fn(eb::animation_frame_window_test::address, [this] { guest_regs.r[R_V0] = guest_regs.f[12] == frame ? 1 : 0; });
    fake_fn(em::em40_landing_effect::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 100.0f);  // set down on the ground first
      log.push_back({"landing", 0});
    });
    noted(em::em40_spawn_managed_object::address, "object");
    psp_store_u32(CAMERA_PTR, CAMERA);
    fake_fn(eb::camera_shake_from_actor::address, [this] { log.push_back({"camera", guest_regs.r[R_A1]}); });
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
    // With all bits set beforehand, any bit that step 0 clears shows up in the result.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
  }
  // Bit 0 set means the motion is still playing; without it the actions see the layer as ended.
  void layer(bool running) { psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, running ? 0x8001 : 0x8000); }
  // Forces the step byte before running, so each call enters the chosen step, while timers, height
  // and the ground byte carry over from earlier calls.
  std::vector<Call> at(u32 address, u32 s) {
    log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, s);
    run(address);
    return log;
  }
  u32 step_byte() { return psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES); }
  f32 frame = 0.0f, next_height = 500.0f;
  u32 curve_result = 0;
};

TEST_F(Group3MovesTest, ApproachBeforeMotionNinetyOne) {
  EXPECT_EQ(at(em::em40_approach_motion_91::address, 0), (std::vector<Call>{{"motion", 17}}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
  // Not turning: the countdown alone.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 2);
  // 10 is well within 500, yet the timer still takes two calls (2, 1, 0) because the distance is
  // only looked at while turning.
  psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, 10.0f);
  EXPECT_EQ(at(em::em40_approach_motion_91::address, 1), std::vector<Call>{});
  EXPECT_EQ(at(em::em40_approach_motion_91::address, 1), (std::vector<Call>{{"motion", 91}, {"task", 36}}));
  EXPECT_EQ(step_byte(), 2u);
  // Turning: within 500 of the target the countdown is cut to 1.
  set_byte(GAME_ACTOR_APPROACH, 1);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 50);
  // The first call leaves 600, so the timer just drops from 50 to 49. The second leaves exactly
  // 500, which counts as near: the timer is set to 1 and runs out in the same call.
  psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, 700.0f);
  EXPECT_EQ(at(em::em40_approach_motion_91::address, 1), (std::vector<Call>{{"turn", 0}}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 49u);
  EXPECT_EQ(at(em::em40_approach_motion_91::address, 1), (std::vector<Call>{{"turn", 0}, {"motion", 91}, {"task", 36}}));
  layer(true);
  EXPECT_EQ(at(em::em40_approach_motion_91::address, 2), std::vector<Call>{});
  layer(false);
  EXPECT_EQ(at(em::em40_approach_motion_91::address, 2), (std::vector<Call>{{"finish", 0}}));
  EXPECT_EQ(step_byte(), 3u);
}

TEST_F(Group3MovesTest, JumpOfMotionFortyOne) {
  EXPECT_EQ(at(em::em40_jump_action_41::address, 0), (std::vector<Call>{{"motion", 41}, {"curves", 10}}));
  frame = 93.0f;
  EXPECT_EQ(at(em::em40_jump_action_41::address, 1), std::vector<Call>{});
  frame = 94.0f;
  curve_result = 2;
  // The limit is ground 100 plus 372, so 472.5 keeps the jump going and 472.0 starts the fall,
  // although the curve reports an end both times.
  next_height = 472.5f;
  EXPECT_EQ(at(em::em40_jump_action_41::address, 1), (std::vector<Call>{{"curve step", 2}}));
  next_height = 472.0f;
  EXPECT_EQ(at(em::em40_jump_action_41::address, 1), (std::vector<Call>{{"curve step", 2}, {"motion", 45}, {"curves", 11}}));
  EXPECT_EQ(step_byte(), 2u);
  next_height = 100.5f;
  EXPECT_EQ(at(em::em40_jump_action_41::address, 2), (std::vector<Call>{{"curve step", 2}}));
  // Below the ground at 100, so the landing has to lift the actor back before the effect runs.
  next_height = 40.0f;
  EXPECT_EQ(at(em::em40_jump_action_41::address, 2),
            (std::vector<Call>{{"curve step", 2}, {"motion", 87}, {"landing", 0}, {"camera", 2}}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 100.0f);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(step_byte(), 3u);
  layer(false);
  EXPECT_EQ(at(em::em40_jump_action_41::address, 3), (std::vector<Call>{{"finish", 0}}));
  EXPECT_EQ(step_byte(), 4u);
  // Step 4 has no branch of its own, but the floor clamp after the branches still raises 3 to 100.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 3.0f);
  at(em::em40_jump_action_41::address, 4);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 100.0f);
}

TEST_F(Group3MovesTest, MotionOneHundredElevenWithItsObject) {
  EXPECT_EQ(at(em::em40_motion111_spawn_20::address, 0), (std::vector<Call>{{"motion", 111}}));
  layer(true);
  frame = 27.0f;
  EXPECT_EQ(at(em::em40_motion111_spawn_20::address, 1), std::vector<Call>{});
  frame = 28.0f;
  EXPECT_EQ(at(em::em40_motion111_spawn_20::address, 1), (std::vector<Call>{{"object", 0}}));
  layer(false);
  // The frame is still 28, so the object is spawned again; the spawn and the end of the motion are
  // checked independently, in that order, within one call.
  EXPECT_EQ(at(em::em40_motion111_spawn_20::address, 1), (std::vector<Call>{{"object", 0}, {"finish", 0}}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(at(em::em40_motion111_spawn_20::address, 2), std::vector<Call>{});
}

}  // namespace
