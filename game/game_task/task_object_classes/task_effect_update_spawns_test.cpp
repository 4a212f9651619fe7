#include <cstdio>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_effect_update_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Events = std::vector<std::string>;

constexpr u32 DRIFT = 0x09b79b78, DRIFT_FAST = 0x09b79cc4, TRAIL = 0x09b79e40;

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
    psp_store_u32(OBJECT + 144, 0x11234);
    psp_store_u32(OBJECT + 148, 0x25678);
    for (u32 i = 0; i < 4; ++i) psp_store_float(OBJECT + 64 + 4 * i, 100.0f * (i + 1));
    fake_fn(game::game_sub::spawn_class11_at_position_c::address, [this] {
      log("spark " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + hex(reg(R_A3)) + " " + str(reg(R_T0)) + " " +
          f(guest_regs.f[12]) + (reg(R_A0) == OBJECT + 64 ? " own" : " copy") + " x=" + f(psp_load_float(reg(R_A0))));
      guest_regs.f[12] = -1.0f;
    });
    fake_fn(gt::task_object_integrate::address, [this] { log("integrate"); });
    fake_fn(0x09d1a298, [this] {
      log("overlay " + str(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)) + " " + f(guest_regs.f[12]) + " " +
          f(psp_load_float(reg(R_A0))) + " " + f(psp_load_float(reg(R_A0) + 4)) + " " + f(psp_load_float(reg(R_A0) + 8)));
    });
  }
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
  EXPECT_EQ(psp_load_float(OBJECT + 172), 4.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 64), 106.0f);  // 100 + 0.75 x 8
  EXPECT_EQ(psp_load_float(OBJECT + 72), 306.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 76), 400.0f);
  EXPECT_EQ(psp_load_u16(element(0) + 20), 909u);
  EXPECT_EQ(psp_load_u16(element(0) + 22), 910u);
  step(DRIFT_FAST, 1, 1);
  EXPECT_EQ(psp_load_float(OBJECT + 64), 106.0f + 1.3f * 12.0f);
}

// Sparks from age 3 in the current area: slow 22 every sixth frame, fast every second; 23 every
// fourth frame for both.
TEST_F(SpawnStepTest, DriftSparks) {
  EXPECT_TRUE(step(DRIFT, 2, 12).empty());
  EXPECT_EQ(step(DRIFT, 3, 12), (Events{"spark 22 9 5678 0 1.3 copy x=100", "spark 23 9 5678 0 1.3 copy x=100"}));
  EXPECT_EQ(step(DRIFT, 3, 8), (Events{"spark 23 9 5678 0 1.3 copy x=100"}));
  EXPECT_EQ(step(DRIFT, 3, 6), (Events{"spark 22 9 5678 0 1.3 copy x=100"}));
  EXPECT_EQ(step(DRIFT_FAST, 3, 8), (Events{"spark 22 9 5678 0 1 copy x=100", "spark 23 9 5678 0 1 copy x=100"}));
  EXPECT_EQ(step(DRIFT_FAST, 3, 2), (Events{"spark 22 9 5678 0 1 copy x=100"}));
  kind = 38;
  EXPECT_EQ(step(DRIFT_FAST, 3, 1), Events{});
  EXPECT_EQ(step(DRIFT_FAST, 3, 4).at(1), "spark 23 9 5678 0 " + f(std::bit_cast<f32>(0x3F99999Au)) + " copy x=100");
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.age);
    kind = c.kind;
    EXPECT_EQ(step(TRAIL, c.age, 0), c.events);
  }
}

// Kinds 28 and 40: the overlay's effect each frame at a point jittered by two draws, x then y.
TEST_F(SpawnStepTest, OverlayTrail) {
  kind = 28;
  randoms = {61, 119};  // 1 and 59: x - 29, y + 29
  EXPECT_EQ(step(TRAIL, 4, 0), (Events{"integrate", "overlay 0 1234 5678 " + f(1.5f * std::bit_cast<f32>(0x3FE66666u)) +
                                                       " 71 229 300"}));
  kind = 40;
  randoms = {30, 30};
  EXPECT_EQ(step(TRAIL, 3, 0), (Events{"integrate", "overlay 0 1234 5678 1.5 100 200 300"}));
  psp_store_u16(OBJECT + 24, 6);
  EXPECT_EQ(step(TRAIL, 3, 0), Events{"integrate"});
}

}  // namespace
