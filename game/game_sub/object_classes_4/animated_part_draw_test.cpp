// The animated part's draw: the cycle's part at its position, swaying about the vertical.
#include <gtest/gtest.h>

#include <cmath>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the draw on a hand-filled record while fakes stand in for the matrix load and the model
// draw. The fakes check the arguments passed and keep the matrix and the part index in the
// fixture. Each test sets the flags at +40, the frame at +68 and the sway phase at +70, calls
// draw(), then reads both captures.
constexpr u32 RECORD = 0x08D00000, MODEL = 0x08F00000, SET = 0x08F10000;

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }

class AnimatedPartDrawTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(RECORD + 44, MODEL);
    psp_store_u32(RECORD + 48, SET);
    st(RECORD + 80, 5.0f);
    st(RECORD + 84, 6.0f);
    st(RECORD + 88, 7.0f);
    // The base at +54 is added to the frame, so frame 3 must draw part 13.
    psp_store_u16(RECORD + 54, 10);
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      for (u32 k = 0; k < 16; ++k) m[k] = ld(reg(R_A0) + 4 * k);
    });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), SET);
      part = reg(R_A3);
    });
  }
  void draw() {
    reg(R_A0) = RECORD;
    run(gs::animated_part_draw::address);
  }
  f32 m[16] = {};
  u32 part = 0;
};

TEST_F(AnimatedPartDrawTest, CyclePartAtItsPosition) {
  psp_store_u32(RECORD + 40, 0x05);  // no sway
  psp_store_u16(RECORD + 68, 3);
  // Phase 64 would give the full swing, so an exact identity rotation proves that the clear flag
  // bit 0x02 alone stops the sway.
  psp_store_u16(RECORD + 70, 64);
  draw();
  const f32 want[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
  for (u32 k = 0; k < 16; ++k) EXPECT_EQ(m[k], want[k]) << k;
  EXPECT_EQ(part, 13u);
  psp_store_u16(RECORD + 68, 0xFFFE);  // signed: 10 - 2
  draw();
  EXPECT_EQ(part, 8u);
}

TEST_F(AnimatedPartDrawTest, SwaysUpToThirtyDegrees) {
  psp_store_u32(RECORD + 40, 0x02);
  struct Case {
    u32 phase;
    double sway;  // in radians
  };
  // 64 steps of 256 are a quarter of the period: sin 1 turn/4 = 1, the full 30 degrees.
  const Case CASES[] = {{0, 0.0}, {64, M_PI / 6}, {192, -M_PI / 6}, {32, std::sin(M_PI / 4) * M_PI / 6}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.phase);
    // Phase 192 is three quarters of the period, so the sine is -1 and the angle -30 degrees;
    // phase 32 gives 0.707 * 30, about 21.2 degrees.
    psp_store_u16(RECORD + 70, c.phase);
    draw();
    EXPECT_NEAR(m[0], std::cos(c.sway), 1e-5);
    EXPECT_NEAR(m[2], -std::sin(c.sway), 1e-5);
    EXPECT_NEAR(m[8], std::sin(c.sway), 1e-5);
    EXPECT_EQ(m[5], 1.0f);
    EXPECT_EQ(m[12], 5.0f);
    EXPECT_EQ(m[14], 7.0f);
  }
}

}  // namespace
