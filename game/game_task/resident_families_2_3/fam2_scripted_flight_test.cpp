#include <bit>
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

constexpr u32 FLAGS = 4, STEP = 469, YAW = 500, X = 512, Y = 516, Z = 520, FADE = 560, VX = 576, VY = 580, VZ = 584;
constexpr u32 MODE = 640, HOLD_862 = 862, COLLISION = 1040, TIMER = 1044, HOLD_1204 = 1204, MOTION_FLAGS = 1592;
constexpr u32 HANDLERS[] = {0x09b14014, 0x09b1407c, 0x09b140cc, 0x09b1416c, 0x09b14210, 0x09b14260, 0x09b142e4,
                            0x09b14338, 0x09b143bc, 0x09b14400, 0x09b14464, 0x09b144f8, 0x09b14578};

using Events = std::vector<std::string>;

class ScriptedFlightTest : public ActorStepTest {
 protected:
  int moves = 0;
  void SetUp() override {
    ActorStepTest::SetUp();
    for (u32 i = 0; i < 13; ++i) psp_store_u32(FAM2_SCRIPTED_FLIGHT_STEPS + 4 * i, HANDLERS[i]);
    track(gt::actor_set_size_percent::address, "size");
    fake_fn(game::eboot::actor_clear_velocity_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      for (u32 o = VX; o <= 604; o += 4) psp_store_u32(ACTOR + o, 0);
      log("clear");
    });
    // position += velocity (the turn by the angle triple left out)
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 496);
      for (u32 i = 0; i < 12; i += 4) {
        psp_store_float(ACTOR + X + i, psp_load_float(ACTOR + X + i) + psp_load_float(ACTOR + VX + i));
      }
      ++moves;
    });
    fake_fn(gt::actor_set_layer_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("layer " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " + str(reg(R_T0)));
    });
  }
  void frame() { step(gt::fam2_scripted_flight::address); }
  // Frames until the step byte moves on (at most `limit`).
  u32 frames_of_step() {
    const u32 s = step_byte();
    u32 n = 0;
    while (step_byte() == s && n < 1000) {
      frame();
      ++n;
    }
    return n;
  }
  f32 at(u32 o) { return psp_load_float(ACTOR + o); }
  void expect_place(f32 x, f32 y, f32 z) {
    EXPECT_EQ(at(X), x);
    EXPECT_EQ(at(Y), y);
    EXPECT_EQ(at(Z), z);
  }
  void expect_velocity(f32 x, f32 y, f32 z) {
    EXPECT_EQ(at(VX), x);
    EXPECT_EQ(at(VY), y);
    EXPECT_EQ(at(VZ), z);
  }
};

// The holds are set on every frame; a step of 13 or more does nothing else, and the table (not
// the step's number) decides which handler runs.
TEST_F(ScriptedFlightTest, DispatchesThroughTheTable) {
  for (u32 s : {13u, 14u, 255u}) {
    set_step(s);
    psp_store_u8(ACTOR + HOLD_1204, 0);
    psp_store_u16(ACTOR + HOLD_862, 0);
    psp_store_u32(ACTOR + TIMER, 1);
    frame();
    EXPECT_EQ(psp_load_u8(ACTOR + HOLD_1204), 5u);
    EXPECT_EQ(psp_load_u16(ACTOR + HOLD_862), 5u);
    EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 1u);
    EXPECT_EQ(step_byte(), s);
    EXPECT_EQ(reg(R_A1), 5u);
    EXPECT_EQ(reg(R_A2), FAM2_SCRIPTED_FLIGHT_STEPS);
    EXPECT_EQ(reg(R_A3), s);
  }
  EXPECT_TRUE(take().empty());
  psp_store_u32(FAM2_SCRIPTED_FLIGHT_STEPS + 4 * 3, HANDLERS[0]);  // step 3 served by the start: its step + 1 is 4
  set_step(3);
  frame();
  EXPECT_EQ(take(), (Events{"size", "motion 2 0 0"}));
  EXPECT_EQ(step_byte(), 4u);
}

// The whole flight from step 0: the frames of each step, the placements, yaws and velocities set
// at each transition, the moves and turns of the flying steps, and the hand-over to (5,2).
TEST_F(ScriptedFlightTest, FliesTheWholeScript) {
  set_step(0);
  psp_store_u32(ACTOR + COLLISION, 0x7);
  psp_store_u32(ACTOR + MOTION_FLAGS, 0x18000);
  psp_store_u32(ACTOR + FLAGS, 0x10);
  psp_store_u8(ACTOR + FADE, 255);
  frame();  // step 0, one frame
  EXPECT_EQ(take(), (Events{"size", "motion 2 0 0"}));
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + COLLISION), 0x5u);
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 2u);
  expect_place(11447.0f, 153.0f, 8839.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + YAW), 0x89F5u);
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 190u);

  EXPECT_EQ(frames_of_step(), 190u);  // step 1
  EXPECT_EQ(take(), (Events{"clear"}));
  expect_velocity(-0.1f, 2.7f, 0.6f);
  EXPECT_EQ(moves, 0);

  const struct {
    u32 frames;
    u32 turn;
    Events events;
    f32 x, y, z;
    u32 yaw;
    f32 vx, vy, vz;
  } legs[] = {
      {254, 0xFF6F, {"motion 1 0 0", "clear"}, 11534.0f, 788.0f, 10929.0f, 0xA88A, 0.0f, -3.0f, 10.0f},
      {182, 0xFFC1, {"motion 1 0 0", "clear"}, 12785.0f, 343.0f, 12101.0f, 4642, 0.0f, 1.0f, 12.0f},
  };
  for (const auto& leg : legs) {
    moves = 0;
    const u32 yaw0 = psp_load_u32(ACTOR + YAW);
    for (u32 i = 1; i < leg.frames; ++i) frame();
    EXPECT_EQ(psp_load_u32(ACTOR + YAW), yaw0 + (leg.frames - 1) * leg.turn);
    frame();  // the last frame moves and turns before the transition
    EXPECT_EQ(moves, static_cast<int>(leg.frames));
    EXPECT_EQ(take(), leg.events);
    expect_place(leg.x, leg.y, leg.z);
    EXPECT_EQ(psp_load_u32(ACTOR + YAW), leg.yaw);
    expect_velocity(leg.vx, leg.vy, leg.vz);
  }
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 121u);

  moves = 0;
  EXPECT_EQ(frames_of_step(), 121u);  // step 4: flies, then parked below
  EXPECT_EQ(moves, 121);
  EXPECT_EQ(at(Y), -10000.0f);
  expect_velocity(0.0f, 1.0f, 12.0f);  // kept
  EXPECT_EQ(psp_load_u32(ACTOR + YAW), 4642u + 121 * 382);

  moves = 0;
  EXPECT_EQ(frames_of_step(), 35u);  // step 5: waits, then the relaunch
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(take(), (Events{"motion 1 0 0", "clear"}));
  EXPECT_EQ(psp_load_u32(ACTOR + X), 0x4647C400u);
  EXPECT_EQ(psp_load_u32(ACTOR + Y), 0x43ABE666u);
  EXPECT_EQ(psp_load_u32(ACTOR + Z), 0x463D1666u);
  EXPECT_EQ(psp_load_u32(ACTOR + YAW), 4642u);
  expect_velocity(-2.0f, 3.5f, 18.0f);

  moves = 0;
  EXPECT_EQ(frames_of_step(), 71u);  // step 6: flies, then parked aside
  EXPECT_EQ(moves, 71);
  EXPECT_EQ(at(X), -10000.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + YAW), 4642u + 71 * 0xFE4C);
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 86u);

  EXPECT_EQ(frames_of_step(), 86u);  // step 7
  EXPECT_EQ(take(), (Events{"layer 1002 0 0 0", "clear"}));
  expect_place(9739.2f, 768.3f, 9295.7f);
  EXPECT_EQ(psp_load_u32(ACTOR + YAW), 11469u);
  expect_velocity(0.0f, -3.0f, 3.0f);

  moves = 0;
  EXPECT_EQ(frames_of_step(), 41u);  // step 8: moves on all 41 frames, no turn
  EXPECT_EQ(moves, 41);
  EXPECT_EQ(at(X), -10000.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + YAW), 11469u);

  EXPECT_EQ(frames_of_step(), 29u);  // step 9
  EXPECT_EQ(take(), (Events{"motion 1 0 0"}));
  expect_place(9519.083f, 715.66f, 6975.73f);
  EXPECT_EQ(psp_load_u32(ACTOR + YAW), 52157u);

  EXPECT_EQ(frames_of_step(), 18u);  // step 10
  EXPECT_EQ(take(), (Events{"motion 1 0 0", "clear"}));
  expect_place(7831.9f - -100.0f, 226.7f - 200.0f, 8794.3f);
  EXPECT_EQ(at(X), 7931.9f);
  expect_velocity(-100.0f, 200.0f, 0.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + YAW), 52157u);

  // step 11: still for 17 frames, then an eighth of the velocity on each of the last 8
  f32 x = at(X), y = at(Y);
  for (u32 i = 1; i <= 25; ++i) {
    if (i > 17) {
      x = x + -100.0f * 0.125f;
      y = y + 200.0f / 8.0f;
    }
    frame();
    EXPECT_EQ(at(X), x) << i;
    EXPECT_EQ(at(Y), y) << i;
    EXPECT_EQ(step_byte(), i == 25 ? 12u : 11u);
  }
  EXPECT_NEAR(at(X), 7831.9f, 0.01f);
  EXPECT_NEAR(at(Y), 226.7f, 0.01f);
  EXPECT_EQ(take(), (Events{"layer 1015 5 0 0"}));

  EXPECT_EQ(frames_of_step(), 75u);  // step 12
  EXPECT_EQ(take(), (Events{"change 5 2 4"}));
  EXPECT_EQ(steps_at_change.back(), 13u);
  EXPECT_EQ(psp_load_u32(ACTOR + MOTION_FLAGS), 0x10000u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x14u);
  EXPECT_EQ(psp_load_u8(ACTOR + FADE), 0u);
}

// A timer already at or below 0 ends a waiting or a flying step on its first frame.
TEST_F(ScriptedFlightTest, SpentTimerEndsAStepAtOnce) {
  for (u32 s = 1; s <= 12; ++s) {
    for (u32 t : {0u, 0xFFFFFFF0u, 1u}) {
      set_step(s);
      psp_store_u32(ACTOR + TIMER, t);
      frame();
      EXPECT_EQ(s == 12 ? steps_at_change.back() : step_byte(), s + 1) << s << " " << t;  // 12's change resets it
      take();
    }
  }
}

}  // namespace
