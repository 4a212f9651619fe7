// The lunge: the start by variant, the throw at frame 38 with the climb of variant 1, the moves
// to the end of motion 119, the braking moves of motion 120 and the finish.
#include <cmath>

#include "game/em75/monster/step_test_fixture.h"
#include "game_records/em75/em75_monster.h"

namespace {

using namespace em75_test;
namespace em = game::em75;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Drives the lunge handler against fakes that change guest memory as well as the log, so each step
// sees the speed, lift and acceleration that earlier ones left.
class LungeTest : public Em75StepTest {
 protected:
  void SetUp() override {
    Em75StepTest::SetUp();
    // Zeroes the 32 bytes from the velocity on, the lift among them, so a handler that stored the
    // lift before this call would lose it.
    fake_fn(eb::actor_clear_velocity_acceleration::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      for (u32 o = GAME_ACTOR_VELOCITY; o < GAME_ACTOR_VELOCITY + 32; o += 4) psp_store_u32(ACTOR + o, 0);
      log.push_back(CLEAR);
    });
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + EM75_MONSTER_MOVE_ANGLES);
      // The speed is logged before the acceleration is added: with -5 in force, a move logged as
      // 60 leaves 55.
      log.push_back({"move", static_cast<u32>(f(GAME_ACTOR_FORWARD_SPEED))});
      set_f(GAME_ACTOR_FORWARD_SPEED, f(GAME_ACTOR_FORWARD_SPEED) + f(GAME_ACTOR_ACCELERATION + 8));
    });
  }
  f32 f(u32 offset) { return psp_load_float(ACTOR + offset); }
  void set_f(u32 offset, f32 v) { psp_store_float(ACTOR + offset, v); }
  const Call CLEAR{"clear", 0};
};

TEST_F(LungeTest, ThrowMovesAndBrakes) {
  const u32 F = em::em75_action_lunge::address;
  for (u32 variant : {0u, 1u}) {
    SCOPED_TRACE(variant);
    dirty_start();
    set_byte(GAME_ACTOR_FRAME_MARK, 0);
    EXPECT_EQ(at(F, 0, variant), Log{motion(119)});
    expect_started(variant == 1 ? 4 : 0);
    EXPECT_EQ(byte(GAME_ACTOR_FRAME_MARK), variant);
    running(false);  // the end of motion 119 is not tested in step 1
    crossed = {};
    EXPECT_EQ(at(F, 1, variant), Log{});
    EXPECT_EQ(step(), 1u);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x12345);
    // The non-zero fill proves that all three angles are written, the two zeros as well as the
    // copied yaw.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES + 4 * i, 0x777);
    set_f(GAME_ACTOR_LIFT_A, 9.0f);
    set_f(GAME_ACTOR_POSITION_Y, 100.0f);
    set_f(GAME_ACTOR_GROUND_HEIGHT, 270.0f);
    crossed = {38.0f};
    running(true);
    // Step 2 is tested by a separate if after step 1's branch, so the update that crosses frame 38
    // also makes the first move.
    EXPECT_EQ(at(F, 1, variant), (Log{CLEAR, {"move", 60}}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(f(GAME_ACTOR_LIFT_A), variant == 1 ? 10.0f : 0.0f);  // (270 - 100) / 17, else as cleared
    EXPECT_EQ(psp_load_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES + 4), 0x12345u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM75_MONSTER_MOVE_ANGLES + 8), 0u);
    crossed = {};
    EXPECT_EQ(at(F, 2, variant), (Log{{"move", 60}}));
    running(false);
    // The move precedes the end test and the braking is stored after it, so step 3 still begins at
    // 60.
    EXPECT_EQ(at(F, 2, variant), (Log{{"move", 60}, motion(120)}));
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(f(GAME_ACTOR_ACCELERATION + 8), -5.0f);
    running(true);
    // Twelve moves, from 60 down to 5; the last leaves 0, which the handler's speed test then
    // refuses.
    for (u32 v = 60; v > 0; v -= 5) ASSERT_EQ(at(F, 3, variant), (Log{{"move", v}})) << v;
    EXPECT_EQ(at(F, 3, variant), Log{});  // the speed is spent
    running(false);
    EXPECT_EQ(at(F, 3, variant), Log{FINISH});
    EXPECT_EQ(step(), 4u);
    EXPECT_EQ(byte(GAME_ACTOR_FRAME_MARK), 0u);
    EXPECT_EQ(at(F, 4, variant), Log{});
  }
}

TEST_F(LungeTest, FrameAndEndInOneUpdateAndANaNSpeed) {
  const u32 F = em::em75_action_lunge::address;
  crossed = {38.0f};
  running(false);
  // One update may run from step 1 to step 3, but step 3 is the else of step 2, so braking moves
  // wait for the next update.
  EXPECT_EQ(at(F, 1, 0), (Log{CLEAR, {"move", 60}, motion(120)}));
  EXPECT_EQ(step(), 3u);
  set_f(GAME_ACTOR_FORWARD_SPEED, NAN);
  running(true);
  // NaN > 0 is false, so no move is made, just as for a speed of 0.
  EXPECT_EQ(at(F, 3, 0), Log{});
  set_f(GAME_ACTOR_FORWARD_SPEED, 0.0f);
  EXPECT_EQ(at(F, 3, 0), Log{});
  // Variant 1 above its height descends.
  set_f(GAME_ACTOR_POSITION_Y, 134.0f);
  set_f(GAME_ACTOR_GROUND_HEIGHT, 100.0f);
  EXPECT_EQ(at(F, 1, 1), (Log{CLEAR, {"move", 60}}));
  // (100 - 134) / 17 = -2: the lift takes the sign of the height difference.
  EXPECT_EQ(f(GAME_ACTOR_LIFT_A), -2.0f);
}

}  // namespace
