/*
 * Steps the far leap with faked engine calls and checks the launch values, the length of the
 * flight and the repeated request. The fakes log events in call order and check their arguments at
 * the moment of the call, so they also pin which fields must be stored beforehand. The fake move
 * is simple enough for heights to be worked out by hand.
 */
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"

namespace gt = game::game_task;

namespace {

// Byte offsets from the actor. The bare numbers used below are position at 512, velocity at 576,
// acceleration at 592 and the target point at 1488, each as x, y, z floats.
constexpr u32 MODE = 640, FLAGS = 1040, TIMER = 1044, CONTROLLED = 1755, YAW = 500;
constexpr u32 PITCH = 1968, MYAW = 1972, ROLL = 1976;

using Events = std::vector<std::string>;

class Fam2FarLeapTest : public ActorStepTest {
 protected:
  void SetUp() override {
    ActorStepTest::SetUp();
    fake_fn(game::eboot::actor_clear_velocity_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Wipes velocity and acceleration, so the routine has to call this before it stores its
      // launch speeds.
      for (u32 o = 576; o <= 604; o += 4) psp_store_u32(ACTOR + o, 0);
      log("clear");
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      EXPECT_EQ(reg(R_A2), ACTOR + 1488);
      EXPECT_EQ(psp_load_float(ACTOR + 1488), 6000.0f);
      EXPECT_EQ(psp_load_float(ACTOR + 1492), -1000.0f);
      EXPECT_EQ(psp_load_float(ACTOR + 1496), 10000.0f);
      reg(R_V0) = 0xABCD1234;  // only the low 16 bits count
      log("yaw");
    });
    // The move without the rotation: position += velocity (z on z), velocity += acceleration.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + PITCH);
      EXPECT_EQ(psp_load_u32(ACTOR + MYAW), psp_load_u32(ACTOR + YAW));
      EXPECT_EQ(psp_load_u32(ACTOR + PITCH), 0u);
      EXPECT_EQ(psp_load_u32(ACTOR + ROLL), 0u);
      for (u32 i = 0; i < 12; i += 4) {
        // Position takes the old velocity before the acceleration is added; the 150 units left
        // over in the last test come from this order.
        psp_store_float(ACTOR + 512 + i, psp_load_float(ACTOR + 512 + i) + psp_load_float(ACTOR + 576 + i));
        psp_store_float(ACTOR + 576 + i, psp_load_float(ACTOR + 576 + i) + psp_load_float(ACTOR + 592 + i));
      }
    });
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " y " +
          std::to_string(static_cast<int>(psp_load_float(ACTOR + 516))));
    });
  }
};

TEST_F(Fam2FarLeapTest, LaunchAimsAtTheFarPoint) {
  psp_store_u8(ACTOR + MODE, 0);
  psp_store_u32(ACTOR + FLAGS, 0x3);
  psp_store_float(ACTOR + 512, 6000.0f - 3000.0f);
  psp_store_float(ACTOR + 516, 500.0f);
  psp_store_float(ACTOR + 520, 10000.0f - 4000.0f);  // 5000 away in x-z
  psp_store_u32(ACTOR + PITCH, 7);
  psp_store_u32(ACTOR + ROLL, 7);
  step(gt::fam2_action_leap_to_far_point::address);
  EXPECT_EQ(take(), (Events{"clear", "motion 119 0 0", "yaw"}));
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 150u);
  EXPECT_EQ(psp_load_u32(ACTOR + YAW), 0x1234u);
  EXPECT_EQ(psp_load_float(ACTOR + 596), -2.0f);
  // The lift is (-1000 - 500) / 150 - (150 * -2) / 2 = -10 + 150 = 140.
  EXPECT_EQ(psp_load_float(ACTOR + 580), -1500.0f / 150.0f + 150.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 584), 5000.0f / 150.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + PITCH), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + ROLL), 0u);
}

TEST_F(Fam2FarLeapTest, FlightOf150FramesThenTheRequest) {
  const u32 f = gt::fam2_action_leap_to_far_point::address;
  psp_store_float(ACTOR + 512, 6000.0f);
  psp_store_float(ACTOR + 516, 0.0f);
  psp_store_float(ACTOR + 520, 10000.0f);
  step(f);
  take();
  EXPECT_EQ(psp_load_float(ACTOR + 584), 0.0f);  // standing under the point: no forward speed
  // The launch step does not count down, so 149 flight steps leave the timer at 1 and the next one
  // ends the leap.
  for (int i = 0; i < 149; ++i) step(f);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 1u);
  step(f);
  EXPECT_EQ(take(), Events{"change 2 0 4 y -1000"});
  EXPECT_EQ(step_byte(), 2u);
  psp_store_float(ACTOR + 516, 5.0f);
  // In step 2 an actor not controlled here is left alone: no request, and its height is not
  // forced.
  step(f);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(psp_load_float(ACTOR + 516), 5.0f);
  psp_store_u8(ACTOR + CONTROLLED, 1);
  step(f);
  EXPECT_EQ(take(), Events{"change 2 0 4 y -1000"});
  set_step(3);
  step(f);
  EXPECT_TRUE(take().empty());
}

// The height the flight ends at before it is forced: 150 above the far point's.
TEST_F(Fam2FarLeapTest, FlightEnds150AboveTheTarget) {
  const u32 f = gt::fam2_action_leap_to_far_point::address;
  psp_store_float(ACTOR + 516, 200.0f);
  f32 y_before_force = 0.0f;
  fake_fn(CHANGE, [&] { y_before_force = psp_load_float(ACTOR + 516); });
  // Run the flight; the change sees the forced height, so note the height after frame 149.
  step(f);
  for (int i = 0; i < 149; ++i) step(f);
  const f32 vy = psp_load_float(ACTOR + 580);
  const f32 y149 = psp_load_float(ACTOR + 516);
  step(f);
  // The lift is -1200 / 150 + 150 = 142. After 149 moves the height is -694 and the speed -156, so
  // move 150 reaches -850.
  EXPECT_NEAR(y149 + vy, -850.0f, 0.5f);
  EXPECT_EQ(y_before_force, -1000.0f);
}

}  // namespace
