// The em54 matrix and angle helpers: each axis's rotation on the left of the block with row 3 and
// column 3 untouched (also in place), the identity, and the angle conversion with its halfword
// reads.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/kit/guest_test.h"
#include "kit_gen/em54.h"

namespace {

namespace em = game::em54;

constexpr u32 OUT = 0x08C00000, IN = 0x08C10000, ANGLES = 0x08C20000;
constexpr f32 HALF_PI = 1.5707964f;

class Em54MatrixTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
  }
  // in = rows (1 2 3 40) (4 5 6 41) (7 8 9 42) (50 51 52 53)
  void fill_in(u32 m) {
    for (u32 i = 0; i < 4; ++i)
      for (u32 j = 0; j < 4; ++j)
        psp_store_float(m + 16 * i + 4 * j, i == 3 ? 50.0f + j : j == 3 ? 40.0f + i : 3.0f * i + j + 1);
  }
  void rotate(u32 entry, u32 out, f32 angle) {
    reg(R_A0) = out;
    reg(R_A1) = IN;
    guest_regs.f[12] = angle;
    call(entry);
  }
  f32 at(u32 m, u32 i, u32 j) { return psp_load_float(m + 16 * i + 4 * j); }
};

TEST_F(Em54MatrixTest, QuarterTurnsOnTheLeft) {
  struct Case {
    u32 entry;
    f32 expected[3][3];
  };
  // R(90) x in: Rz rows (0 1 0) (-1 0 0) (0 0 1); Rx (1 0 0) (0 0 1) (0 -1 0); Ry (0 0 -1) (0 1 0) (1 0 0)
  const Case CASES[] = {
      {em::em54_matrix_rotate_z::address, {{4, 5, 6}, {-1, -2, -3}, {7, 8, 9}}},
      {em::em54_matrix_rotate_x::address, {{1, 2, 3}, {7, 8, 9}, {-4, -5, -6}}},
      {em::em54_matrix_rotate_y::address, {{-7, -8, -9}, {4, 5, 6}, {1, 2, 3}}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.entry);
    fill_in(IN);
    for (u32 k = 0; k < 16; ++k) psp_store_float(OUT + 4 * k, 99.0f);
    rotate(c.entry, OUT, HALF_PI);
    for (u32 i = 0; i < 3; ++i)
      for (u32 j = 0; j < 3; ++j) EXPECT_NEAR(at(OUT, i, j), c.expected[i][j], 1e-5) << i << j;
    for (u32 k = 0; k < 4; ++k) {
      EXPECT_EQ(at(OUT, 3, k), 99.0f);
      EXPECT_EQ(at(OUT, k, 3), 99.0f);
    }
    // in place: the input is read whole first
    fill_in(IN);
    reg(R_A0) = IN;
    reg(R_A1) = IN;
    guest_regs.f[12] = HALF_PI;
    call(c.entry);
    for (u32 i = 0; i < 3; ++i)
      for (u32 j = 0; j < 3; ++j) EXPECT_NEAR(at(IN, i, j), c.expected[i][j], 1e-5) << i << j;
    EXPECT_EQ(at(IN, 0, 3), 40.0f);
    EXPECT_EQ(at(IN, 3, 0), 50.0f);
  }
}

TEST_F(Em54MatrixTest, IdentityAndAZeroTurn) {
  for (u32 k = 0; k < 16; ++k) psp_store_float(IN + 4 * k, 7.0f);
  psp_store_float(IN + 64, 7.0f);  // the word after the matrix
  reg(R_A0) = IN;
  call(em::em54_matrix_identity::address);
  EXPECT_EQ(psp_load_float(IN + 64), 7.0f);
  for (u32 i = 0; i < 4; ++i)
    for (u32 j = 0; j < 4; ++j) EXPECT_EQ(at(IN, i, j), i == j ? 1.0f : 0.0f);
  rotate(em::em54_matrix_rotate_y::address, IN, 0.0f);
  for (u32 i = 0; i < 4; ++i)
    for (u32 j = 0; j < 4; ++j) EXPECT_EQ(at(IN, i, j), i == j ? 1.0f : 0.0f);
}

TEST_F(Em54MatrixTest, AnglesToRadians) {
  psp_store_u32(ANGLES, 0xABCD8000);      // the low halfword 0x8000: pi
  psp_store_u32(ANGLES + 4, 0x0000FFFF);  // just under 2 pi
  psp_store_u32(ANGLES + 8, 0x12340000);  // 0
  psp_store_float(OUT + 12, 5.0f);
  reg(R_A0) = OUT;
  reg(R_A1) = ANGLES;
  call(em::em54_angles_to_radians::address);
  const f32 unit = std::bit_cast<f32>(0x38C90FDBu);
  EXPECT_EQ(psp_load_float(OUT), 32768.0f * unit);
  EXPECT_NEAR(psp_load_float(OUT), 3.14159f, 1e-5);
  EXPECT_EQ(psp_load_float(OUT + 4), 65535.0f * unit);
  EXPECT_EQ(psp_load_float(OUT + 8), 0.0f);
  EXPECT_EQ(psp_load_float(OUT + 12), 0.0f);
}

}  // namespace
