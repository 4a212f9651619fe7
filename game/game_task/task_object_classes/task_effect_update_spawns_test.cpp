/*
 * Runs the drift, trail and flight steps one update at a time on a prepared object and checks the
 * memory they change and the calls they make. Fakes stand in for the spawn, motion and sound
 * functions and log their arguments as text, so a test compares one frame's calls, in order, with
 * a list of strings. step() picks the step, age and frame count, runs the update and hands back
 * that frame's log. The sound tests build on the same setup and add fakes for the flight step's
 * calls.
 */
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_effect_update_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

using Events = std::vector<std::string>;

constexpr u32 DRIFT = 0x09b79b78, DRIFT_FAST = 0x09b79cc4, TRAIL = 0x09b79e40;

// %g keeps six significant digits, so 1.3f logs as "1.3" and 2.0f as "2". Sizes given as bit
// patterns go through the same function on the expected side and need no typed decimals.
std::string f(f32 v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

class SpawnStepTest : public TaskEffectUpdateTest {
 protected:
  void SetUp() override {
    TaskEffectUpdateTest::SetUp();
    psp_store_u8(OWNER + 488, 9);
    // Both angle words have a bit set above the low 16, so a step that forgot to mask them would
    // log 11234 instead of 1234.
    psp_store_u32(OBJECT + 144, 0x11234);
    psp_store_u32(OBJECT + 148, 0x25678);
    // Position x, y, z and a fourth word become 100, 200, 300, 400; distinct values show which
    // component a step read or changed.
    for (u32 i = 0; i < 4; ++i) psp_store_float(OBJECT + 64 + 4 * i, 100.0f * (i + 1));
    fake_fn(game::game_sub::spawn_class11_at_position_c::address, [this] {
      log("spark " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + hex(reg(R_A3)) + " " + str(reg(R_T0)) + " " +
          f(guest_regs.f[12]) + (reg(R_A0) == OBJECT + 64 ? " own" : " copy") + " x=" + f(psp_load_float(reg(R_A0))));
      // Overwrites the size register as a real callee may, so the second spark of a frame has to
      // load its size again.
      guest_regs.f[12] = -1.0f;
    });
    // Does not move the object, so positions in the trail tests stay as set and the logged
    // coordinates can be constants.
    fake_fn(gt::task_object_integrate::address, [this] { log("integrate"); });
    fake_fn(0x09d1a298, [this] {
      log("overlay " + str(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)) + " " + f(guest_regs.f[12]) + " " +
          f(psp_load_float(reg(R_A0))) + " " + f(psp_load_float(reg(R_A0) + 4)) + " " + f(psp_load_float(reg(R_A0) + 8)));
    });
  }
  // The age is stored one lower because the update counts it up before the step runs. The entry
  // goes into the slot of the current kind, so a test must set kind before calling this.
  Events step(u32 entry, u32 age, u32 count) {
    psp_store_u32(KIND_STEPS + 4 * kind, entry);
    psp_store_u16(OBJECT + 194, age - 1);
    psp_store_u16(STATE + 28, count);
    update();
    return take();
  }
};

// The drifts: velocity by acceleration, position by a share of it, the first element spun.
TEST_F(SpawnStepTest, DriftMotion) {
  for (u32 i = 0; i < 4; ++i) {
    psp_store_float(OBJECT + 160 + 4 * i, 4.0f);
    psp_store_float(OBJECT + 176 + 4 * i, 4.0f);
  }
  psp_store_u16(element(0) + 20, 0xFFFF);
  step(DRIFT, 1, 1);
  EXPECT_EQ(psp_load_float(OBJECT + 160), 8.0f);
  // The drift covers three components; the fourth word of the velocity, like that of the position,
  // keeps its value.
  EXPECT_EQ(psp_load_float(OBJECT + 172), 4.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 64), 106.0f);  // 100 + 0.75 x 8
  EXPECT_EQ(psp_load_float(OBJECT + 72), 306.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 76), 400.0f);
  // The angle wraps at 16 bits: 0xFFFF + 910 leaves 909.
  EXPECT_EQ(psp_load_u16(element(0) + 20), 909u);
  EXPECT_EQ(psp_load_u16(element(0) + 22), 910u);
  step(DRIFT_FAST, 1, 1);
  // The second step raises the velocity from 8 to 12 before it moves the position.
  EXPECT_EQ(psp_load_float(OBJECT + 64), 106.0f + 1.3f * 12.0f);
}

// Sparks from age 3 in the current area: slow 22 every sixth frame, fast every second; 23 every
// fourth frame for both.
TEST_F(SpawnStepTest, DriftSparks) {
  // Frame 12 is due for both sparks, so the empty log comes from the age alone.
  EXPECT_TRUE(step(DRIFT, 2, 12).empty());
  EXPECT_EQ(step(DRIFT, 3, 12), (Events{"spark 22 9 5678 0 1.3 copy x=100", "spark 23 9 5678 0 1.3 copy x=100"}));
  EXPECT_EQ(step(DRIFT, 3, 8), (Events{"spark 23 9 5678 0 1.3 copy x=100"}));
  EXPECT_EQ(step(DRIFT, 3, 6), (Events{"spark 22 9 5678 0 1.3 copy x=100"}));
  EXPECT_EQ(step(DRIFT_FAST, 3, 8), (Events{"spark 22 9 5678 0 1 copy x=100", "spark 23 9 5678 0 1 copy x=100"}));
  EXPECT_EQ(step(DRIFT_FAST, 3, 2), (Events{"spark 22 9 5678 0 1 copy x=100"}));
  kind = 38;
  EXPECT_EQ(step(DRIFT_FAST, 3, 1), Events{});
  EXPECT_EQ(step(DRIFT_FAST, 3, 4).at(1), "spark 23 9 5678 0 " + f(std::bit_cast<f32>(0x3F99999Au)) + " copy x=100");
  // Takes the object out of the current area, which silences a frame that gave two sparks above.
  psp_store_u16(OBJECT + 24, 6);
  EXPECT_TRUE(step(DRIFT, 3, 12).empty());
}

TEST_F(SpawnStepTest, Trail) {
  EXPECT_EQ(step(TRAIL, 2, 0), Events{"integrate"});
  struct Case {
    u32 kind, age;
    Events events;
  } const cases[] = {
      {25, 3, {"integrate", "spark 18 9 5678 1 " + f(std::bit_cast<f32>(0x3F8CCCCDu)) + " own x=100"}},
      {25, 4, {"integrate"}},
      {27, 5, {"integrate", "spark 18 9 5678 0 " + f(std::bit_cast<f32>(0x3FE66666u)) + " own x=100"}},
      {26, 5, {"integrate", "spark 18 9 5678 0 1.5 own x=100"}},
      {13, 5, {"integrate", "spark 18 9 5678 0 2 own x=100"}},
      {3, 5, {"integrate", "spark 18 9 5678 0 1 own x=100"}},
      {2, 5, {"integrate", "spark 18 9 5678 0 1 own x=100"}},
      {4, 5, {"integrate"}},
  };
  // Even ages and kinds without a size, such as 4, leave just the integration.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.age);
    kind = c.kind;
    EXPECT_EQ(step(TRAIL, c.age, 0), c.events);
  }
}

// Kinds 28 and 40: the overlay's effect each frame at a point jittered by two draws, x then y.
TEST_F(SpawnStepTest, OverlayTrail) {
  kind = 28;
  // Draws of 60 or more also exercise the remainder; z takes no draw and stays 300.
  randoms = {61, 119};  // 1 and 59: x - 29, y + 29
  EXPECT_EQ(step(TRAIL, 4, 0), (Events{"integrate", "overlay 0 1234 5678 " + f(1.5f * std::bit_cast<f32>(0x3FE66666u)) +
                                                       " 71 229 300"}));
  kind = 40;
  randoms = {30, 30};
  EXPECT_EQ(step(TRAIL, 3, 0), (Events{"integrate", "overlay 0 1234 5678 1.5 100 200 300"}));
  psp_store_u16(OBJECT + 24, 6);
  EXPECT_EQ(step(TRAIL, 3, 0), Events{"integrate"});
}

class TrailSoundsTest : public SpawnStepTest {
 protected:
  void SetUp() override {
    SpawnStepTest::SetUp();
    // 0xFD is a negative byte for owner kind 9; the sound request must receive it sign-extended,
    // as 0xFFFFFFFD.
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + 9, 0xFD);
    fake_fn(game::game_sub::spawn_class11_counted_at_position::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT + 64);
      log("trail " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + str(reg(R_A3)) + " " + str(reg(R_T0)));
    });
    fake_fn(game::eboot::object_sound_flags::address, [this] { reg(R_V0) = 0x41; });
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFDu);
      EXPECT_EQ(reg(R_A3), 0x41u);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(reg(R_T1), OBJECT + 64);
      log("sound " + str(reg(R_A1)) + " " + str(reg(R_T2)));
    });
    fake_fn(game::eboot::player_bearing_cosine::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), OBJECT + 160);
      EXPECT_EQ(reg(R_A2), OBJECT + 64);
      // The result must travel from f0 to f12, where the next fake logs it.
      guest_regs.f[0] = -0.5f;
      log("cosine");
    });
    fake_fn(game::eboot::sound_param_curve_flag_set::address, [this] { log("receding " + f(guest_regs.f[12])); });
  }
};

// Kinds 0 and 11 slow from frame 31 on: the velocity divided by 1, 2, 3 ... of the frames past 30.
TEST_F(TrailSoundsTest, SlowsDown) {
  kind = 0;
  // A lifetime of 60 keeps the update running past frame 30 and differs from the fixed start of
  // 30.
  psp_store_u16(BURST_LIFE, 60);
  psp_store_u16(OBJECT + 24, 6);  // quiet
  psp_store_float(OBJECT + 164, 12.0f);
  psp_store_float(OBJECT + 172, 12.0f);
  psp_store_float(OBJECT + 176, 5.0f);
  for (u32 age = 29; age <= 33; ++age) step(0x09b795d4, age, 0);
  EXPECT_EQ(psp_load_float(OBJECT + 164), 2.0f);  // 12 / 1 / 2 / 3
  EXPECT_EQ(psp_load_float(OBJECT + 172), 2.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 176), 5.0f);  // the acceleration is not slowed
  kind = 11;
  psp_store_u16(BURST_LIFE + 2 * 11, 60);
  psp_store_float(OBJECT + 164, 12.0f);
  // The divisor comes from the age, not from earlier steps: a lone frame 32 halves 12 to 6.
  step(0x09b795d4, 32, 0);
  EXPECT_EQ(psp_load_float(OBJECT + 164), 6.0f);
  kind = 5;
  psp_store_u16(BURST_LIFE + 2 * 5, 20);
  psp_store_float(OBJECT + 164, 12.0f);
  // Other kinds start slowing after their lifetime, and age 20 is not yet past 20.
  step(0x09b795d4, 20, 0);
  EXPECT_EQ(psp_load_float(OBJECT + 164), 12.0f);
  step(0x09b795d4, 21, 0);
  EXPECT_EQ(psp_load_float(OBJECT + 164), 12.0f);  // ended by the lifetime before the step
}

// The trail on frames 1 to 14 of a lifetime of 20, a3 = 2 on 4, 7, 10, 13; the passing sound
// every fifth frame, receding by the cosine to the own player.
TEST_F(TrailSoundsTest, TrailAndPassingSound) {
  psp_store_u16(BURST_LIFE + 2 * kind, 20);
  for (u32 age = 1; age <= 16; ++age) {
    SCOPED_TRACE(age);
    Events want = {"integrate"};
    if (age <= 14) want.push_back("trail 1234 5678 " + str(age % 3 == 1 && age != 1 ? 2 : 0) + " 9");
    if (age % 5 == 0) {
      want.push_back("cosine");
      want.push_back("receding -0.5");
      want.push_back("sound 58 17");
    }
    EXPECT_EQ(step(0x09b795d4, age, 0), want);
  }
  psp_store_u16(OBJECT + 24, 6);
  EXPECT_EQ(step(0x09b795d4, 5, 0), Events{"integrate"});
}

// Kind 12 passing down through 3000: sound 66, then on a fifth frame sound 59.
TEST_F(TrailSoundsTest, Kind12Crossing) {
  kind = 12;
  // With a lifetime of 5 the trail limit is age 0, so no trail event mixes with the sounds.
  psp_store_u16(BURST_LIFE + 2 * kind, 5);
  psp_store_float(OBJECT + 84, 3010.0f);
  psp_store_float(OBJECT + 68, 2990.0f);
  EXPECT_EQ(step(0x09b795d4, 5, 0), (Events{"integrate", "sound 66 8", "cosine", "receding -0.5", "sound 59 17"}));
  // A comparison with NaN is false, so an unusable earlier height gives no crossing.
  psp_store_float(OBJECT + 84, std::numeric_limits<f32>::quiet_NaN());
  EXPECT_EQ(step(0x09b795d4, 4, 0), Events{"integrate"});
  // The earlier height may equal 3000, but the new one must be below it; resting at 3000 is
  // silent.
  psp_store_float(OBJECT + 84, 3000.0f);
  psp_store_float(OBJECT + 68, 3000.0f);
  EXPECT_EQ(step(0x09b795d4, 4, 0), Events{"integrate"});
}

}  // namespace
