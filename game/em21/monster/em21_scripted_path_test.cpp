/*
 * Drives the scripted-path action one frame at a time in guest memory, with fakes in place of the
 * routines it calls; the fakes check arguments, hand back chosen results and count calls. Each
 * frame starts from what the last one left in the actor and its work block, so the long test is
 * one continuous run up to step 14 and its blocks can't be reordered. The test sets the fakes'
 * switches before a frame and compares their counters after it. The second test enters at step 9
 * to check a single arrival.
 */
#include <cmath>

#include "game/em21/monster/em21_handler_test_fixture.h"

#include "game_records/eboot/globals.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"
#include "game_records/em21/globals.h"

namespace em = game::em21;
namespace gt = game::game_task;
namespace ge = game::eboot;
using namespace em21_test;

namespace {

constexpr u32 ANGLES = ACTOR + EM21_MONSTER_WORK + EM21_WORK_MOVE_ANGLES;
constexpr u32 GAME_STATE = 0x08D00000, MANAGER = 0x08D10000;
constexpr u32 STEP_ENTRIES[14] = {0x09D25B94, 0x09D25C90, 0x09D25CD0, 0x09D25DC0, 0x09D25DE8, 0x09D25EFC, 0x09D26004,
                                  0x09D260F0, 0x09D261E8, 0x09D262F8, 0x09D26404, 0x09D2647C, 0x09D2651C, 0x09D265E4};

class Em21ScriptedPathTest : public Em21HandlerTest {
 protected:
  u32 effects_a = 0, effects_b = 0, spawns = 0, moves = 0;
  u32 flag = 0;
  // Frames the window fake reports as crossed. They are matched with f12 by exact float equality,
  // and an empty list means nothing is crossed.
  std::vector<f32> crossing;
  void SetUp() override {
    Em21HandlerTest::SetUp();
    for (u32 i = 0; i < 14; ++i) psp_store_u32(EM21_SCRIPTED_PATH_STEPS + 4 * i, STEP_ENTRIES[i]);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    logged({ge::actor_clear_velocity_acceleration::address});
    // Returns 0x14000, wider than 16 bits, so the yaw of 0x4000 expected later shows that the
    // handler keeps just the low half.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), ACTOR + GAME_ACTOR_TARGET_POINT);
      reg(R_V0) = 0x14000;
    });
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A1), ANGLES);
      // The yaw must already be in the Y angle word when the mover runs, so it is checked inside
      // the call.
      EXPECT_EQ(psp_load_u32(ANGLES + 4), psp_load_u32(ACTOR + GAME_ACTOR_YAW));
      ++moves;
    });
    fake_fn(em::em21_effect_kind2_with_sound::address, [this] {
      EXPECT_EQ(guest_regs.f[12], 8.0f);
      ++effects_a;
    });
    fake_fn(em::em21_effect_kind5_with_sound::address, [this] {
      EXPECT_EQ(guest_regs.f[12], 8.0f);
      ++effects_b;
    });
    fake_fn(ge::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);  // layer 0 of the monster's animator
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = 0;
      for (const f32 f : crossing) {
        if (f == guest_regs.f[12]) reg(R_V0) = 1;
      }
    });
    fake_fn(gt::spawn_task_object_09::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      EXPECT_EQ(reg(R_A2), 34u);
      EXPECT_EQ(reg(R_A3), 1u);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(reg(R_T1), 1820u);
      EXPECT_EQ(reg(R_T2), 0u);
      EXPECT_EQ(reg(R_T3), 69u);  // 1.5 x 46
      ++spawns;
    });
    fake_fn(ge::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 331u);
      reg(R_V0) = flag;
    });
    // A speed other than 1 makes the scaling visible: at 1 the spawn would get a plain 46 instead
    // of 69.
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.5f);
  }
  void run() { frame(em::em21_action_scripted_path::address); }
  f32 pos(u32 k) const { return psp_load_float(ACTOR + GAME_ACTOR_POSITION + 4 * k); }
  f32 target(u32 k) const { return psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4 * k); }
  // Runs frames while the step is still the given one, and none if it has already left. The limit
  // ends the wait on a step that doesn't advance; it is left to the checks that follow to notice.
  void until_step_leaves(u32 from, int limit = 1000) {
    for (int i = 0; i < limit && step() == from; ++i) run();
  }
};

TEST_F(Em21ScriptedPathTest, RunsTheRouteToTheFlagWait) {
  // Bit 0 starts set so that the first frame can be seen to clear it (0x3 to 0x2) and the second
  // to set it again.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x3);
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 9);
  psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 9);
  run();
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_AREA_POINT_BLOCK), 5u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SCAN_HOLD), 5u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(pos(0), 14503.0f);
  EXPECT_EQ(target(2), 7088.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x4000u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), 0u);
  EXPECT_FLOAT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), std::sqrt(269.0f * 269.0f + 5939.0f * 5939.0f));
  EXPECT_EQ(log.back(), motion(130));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 180u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x2u);
  run();
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x3u);
  until_step_leaves(1);
  EXPECT_EQ(log.back(), motion(131));
  // The move from step 2 to 3 waits for the motion's end: while it runs the step stays at 2, and
  // the frame after it stops goes on.
  running(true);
  run();
  EXPECT_EQ(step(), 2u);
  running(false);
  psp_store_u32(ANGLES, 7);
  psp_store_u32(ANGLES + 8, 7);
  run();
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(pos(2), 13057.0f);
  EXPECT_EQ(log.back(), motion(102));
  EXPECT_EQ(psp_load_u32(ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(ANGLES + 8), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 30u);
  EXPECT_EQ(effects_a, 0u);
  until_step_leaves(3);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 30.0f);
  EXPECT_EQ(effects_a, 0u);
  // the runs: the effect every frame, also on the advancing one
  for (u32 s = 4; s <= 6; ++s) {
    SCOPED_TRACE(s);
    const u32 before = effects_a;
    moves = 0;
    until_step_leaves(s);
    EXPECT_EQ(effects_a - before, moves);
  }
  EXPECT_EQ(pos(0), 14376.0f);
  // 0x4000 - 12288 is 0x1000, and the first frame of step 7 adds 256 to give 0x1100.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x4000u - 12288u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 90u);
  run();  // step 7: the turn by 256
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x4000u - 12288u + 256u);
  until_step_leaves(7);
  EXPECT_EQ(pos(2), 7899.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 45u);
  // 0xFF00 + 0x180 is 0x10080, of which the yaw keeps the low 16 bits, 0x0080.
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0xFF00);
  run();  // step 8: the turn by 384 wraps
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x0080u);
  until_step_leaves(8);
  EXPECT_EQ(target(2), 9982.0f);
  EXPECT_EQ(log.back(), motion(108));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x4000u);
  // Spoils the yaw so that 0x4000 below shows it is set again by the end of step 9.
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x1234);
  until_step_leaves(9);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -5.0f);
  EXPECT_EQ(log.back(), motion(103));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x4000u);
  until_step_leaves(10);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 210u);
  until_step_leaves(11);
  EXPECT_EQ(pos(0), 15167.0f);
  EXPECT_EQ(log.back(), motion(117));
  // step 12: the task object at 114, the effect b at 30, and the end of the motion
  running(true);
  crossing = {30.0f};
  const u32 a_before = effects_a;
  run();
  EXPECT_EQ(effects_b, 1u);
  EXPECT_EQ(spawns, 0u);
  EXPECT_EQ(effects_a, a_before);
  // The crossing and the motion's end fall in the same frame, which must both spawn the object and
  // move the step on.
  crossing = {114.0f};
  running(false);
  run();
  EXPECT_EQ(spawns, 1u);
  EXPECT_EQ(step(), 13u);
  // Takes a1 to a3 from the logged call itself, so just the function and the actor are really
  // compared.
  EXPECT_EQ(log.back(), (Call{ge::actor_clear_velocity_acceleration::address, ACTOR, log.back().a1, log.back().a2,
                              log.back().a3}));
  run();
  EXPECT_EQ(step(), 13u);
  flag = 1;
  run();
  EXPECT_EQ(step(), 14u);
  EXPECT_EQ(log.back(), end4());
  run();
  EXPECT_TRUE(log.empty());
}

TEST_F(Em21ScriptedPathTest, RunEndsOnTheFrameTheSpeedCoversTheRest) {
  set_step(9);
  // A speed equal to the distance left already counts as arrival, and that last frame still plays
  // the effect.
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 50.0f);
  psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, 50.0f);
  run();
  EXPECT_EQ(step(), 10u);
  EXPECT_EQ(effects_a, 1u);
}

}  // namespace
