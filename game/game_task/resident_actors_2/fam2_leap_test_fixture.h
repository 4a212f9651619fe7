// The fixture of the family's leap tests: the moves as plain physics (position += velocity, and
// for the accelerating move velocity += acceleration afterwards; the angles are checked, not
// applied), and the level effects, camera requests, spawns and hand-overs logged.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"

// Closes the loop between a leap and its physics: the routine under test writes speeds into actor
// memory, the faked move applies them there, and the routine compares the new height to choose its
// next step.
class Fam2LeapTest : public ActorStepTest {
 protected:
  static constexpr u32 MODE = 640, FLAGS = 1040, TIMER = 1044, CONTROLLED = 1755, YAW = 500, AREA = 666;
  // Position, velocity and acceleration start at 512, 576 and 592 with x, y and z four bytes
  // apart, so each Y field is its base plus 4.
  static constexpr u32 Y = 516, VY = 580, VZ = 584, AY = 596, AZ = 600;
  static constexpr u32 LEVEL = 672, DEPTH = 680, HOME = 716, LEFT = 2000;
  static constexpr u32 PITCH = 1968, MYAW = 1972, ROLL = 1976;
  static constexpr u32 GAME_STATE = 0x08B40000, SHAKE_CAMERA = 0x08B80000;
  using Events = std::vector<std::string>;

  bool refuse = false;  // the change-action method leaves the action (network play, +1755 zero)

  void SetUp() override {
    ActorStepTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x089CBBE4, SHAKE_CAMERA);
    in_area(true);
    fake_fn(game::eboot::actor_clear_velocity_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Eight words cover both vectors, 576 to 588 and 592 to 604. Speeds stored before this call
      // would be lost, so a leap has to write its launch values after it.
      for (u32 o = 576; o <= 604; o += 4) psp_store_u32(ACTOR + o, 0);
      log("clear");
    });
    fake_fn(game::game_task::actor_move_by_velocity::address, [this] { move(false); });
    fake_fn(game::game_task::actor_move_and_accelerate::address, [this] { move(true); });
    fake_fn(game::game_task::resident_a_level_effect_with_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(guest_regs.f[12], 8.0f);
      log("effect");
    });
    fake_fn(game::eboot::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), SHAKE_CAMERA);
      EXPECT_EQ(reg(R_A1), 3u);
      EXPECT_EQ(reg(R_A2), ACTOR);
      log("camera");
    });
    fake_fn(game::game_task::resident_a_spawn_linked_task_object::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("spawn " + str(reg(R_A1)));
    });
    fake_fn(game::game_task::fam2_enter_action_2_0::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("enter20 step " + str(step_byte()));
      // Step 0 stands for the new action's start and ends a frames_in_step run.
      set_step(0);
    });
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The height at the time of the request shows whether the actor was put on the home height
      // first.
      log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " step " + str(step_byte()) +
          " y " + std::to_string(static_cast<int>(std::lround(y()))));
      // With refuse set the step stays, so a test can reach the waiting step that follows a
      // landing.
      if (!refuse) set_step(0);
    });
  }
  void move(bool accelerate) {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), ACTOR + PITCH);
    // The yaw must be copied afresh before each move. These checks compare bits, so a pitch or
    // roll of -0.0f would fail too.
    EXPECT_EQ(psp_load_u32(ACTOR + MYAW), psp_load_u32(ACTOR + YAW));
    EXPECT_EQ(psp_load_u32(ACTOR + PITCH), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + ROLL), 0u);
    for (u32 i = 0; i < 12; i += 4) {
      // The position takes the speed from before the acceleration: a rise of 50 with -5 adds 50,
      // then 45, then 40.
      psp_store_float(ACTOR + 512 + i, psp_load_float(ACTOR + 512 + i) + psp_load_float(ACTOR + 576 + i));
      if (accelerate) {
        psp_store_float(ACTOR + 576 + i, psp_load_float(ACTOR + 576 + i) + psp_load_float(ACTOR + 592 + i));
      }
    }
    ++moves;
  }
  void in_area(bool in) {
    psp_store_u16(ACTOR + AREA, 7);
    psp_store_u16(GAME_STATE + 0x6AF0E, in ? 7 : 8);
  }
  // Level height, level depth and home height.
  void heights(f32 level, f32 depth, f32 home) {
    // The leaps take level minus depth as the level floor: 100 and 30 put it at 70.
    psp_store_float(ACTOR + LEVEL, level);
    psp_store_float(ACTOR + DEPTH, depth);
    psp_store_float(ACTOR + HOME, home);
  }
  f32 y() { return psp_load_float(ACTOR + Y); }
  f32 value(u32 field) { return psp_load_float(ACTOR + field); }
  // Runs frames until the step byte leaves `step` (or `limit` frames); the frames run.
  int frames_in_step(u32 address, u32 step, int limit = 200) {
    int n = 0;
    // The limit ends the loop when the step never changes, so a result equal to it can mean a
    // stuck action.
    while (step_byte() == step && n < limit) {
      // The parameter hides the inherited step method, hence this->.
      this->step(address);
      ++n;
    }
    return n;
  }

  // Adds up over all frames of a test, and both kinds of move count.
  int moves = 0;
};
