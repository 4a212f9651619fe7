// Matrix and angle routines: rotations about each axis against the product written out, the
// untouched fourth column and row, in-place use, a quarter turn, the identity and 16-bit angles.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;

constexpr u32 IN = 0x08C00000;
constexpr u32 OUT = 0x08C00100;
// A bit pattern that none of these routines would store here, so a word still holding it was left
// unwritten.
constexpr u32 GUARD = 0x7F7F7F7F;

class MatrixAnglesTest : public TaskCoreTest {
 protected:
  // Element i is 1 + i/2, from 1.0 to 8.5: all distinct and exact in a float, so a misplaced
  // element shows up.
  void fill_input(u32 at) {
    for (u32 i = 0; i < 16; ++i) psp_store_float(at + 4 * i, 1.0f + static_cast<f32>(i) * 0.5f);
  }
  // The angle goes in f12, where the routines read it; a0 and a1 carry the output and input
  // addresses.
  void rotate(u32 routine, u32 out, u32 in, f32 angle) {
    reg(R_A0) = out;
    reg(R_A1) = in;
    guest_regs.f[12] = angle;
    run(routine);
  }
  f32 at(u32 m, u32 row, u32 col) { return psp_load_float(m + 16 * row + 4 * col); }
};

TEST_F(MatrixAnglesTest, RotationsCombineTheFirstThreeRows) {
  const f32 theta = 0.7f;
  const f32 s = std::sin(theta), c = std::cos(theta);
  const struct {
    u32 routine;
    f32 a[3][3];
  } cases[] = {
      {gt::matrix_rotate_z::address, {{c, s, 0}, {-s, c, 0}, {0, 0, 1}}},
      {gt::matrix_rotate_x::address, {{1, 0, 0}, {0, c, s}, {0, -s, c}}},
      {gt::matrix_rotate_y::address, {{c, 0, -s}, {0, 1, 0}, {s, 0, c}}},
  };
  for (const auto& r : cases) {
    fill_input(IN);
    // Refilled for each routine, since OUT still holds the previous one's result.
    for (u32 i = 0; i < 16; ++i) psp_store_u32(OUT + 4 * i, GUARD);
    rotate(r.routine, OUT, IN, theta);
    for (u32 i = 0; i < 3; ++i) {
      for (u32 j = 0; j < 3; ++j) {
        const f32 want = r.a[i][0] * at(IN, 0, j) + r.a[i][1] * at(IN, 1, j) + r.a[i][2] * at(IN, 2, j);
        // A tolerance is needed because the expected values use the host's sine and cosine, the
        // routine its own vsin and vcos.
        EXPECT_NEAR(at(OUT, i, j), want, 2e-5f) << std::hex << r.routine << " " << i << "," << j;
      }
      EXPECT_EQ(psp_load_u32(OUT + 16 * i + 12), GUARD);
    }
    for (u32 j = 0; j < 4; ++j) {
      EXPECT_EQ(psp_load_u32(OUT + 48 + 4 * j), GUARD);
    }

    // In place gives the same floats, bit for bit.
    rotate(r.routine, IN, IN, theta);
    // OUT still holds the result of the separate run. Storing row 0 before reading the whole input
    // would feed rotated values into the later rows.
    for (u32 i = 0; i < 3; ++i) {
      for (u32 j = 0; j < 3; ++j) {
        EXPECT_EQ(psp_load_u32(IN + 16 * i + 4 * j), psp_load_u32(OUT + 16 * i + 4 * j));
      }
    }
    // The fourth column and row keep their fill: 1 + 3/2 = 2.5 and 1 + 15/2 = 8.5.
    EXPECT_EQ(at(IN, 0, 3), 2.5f);
    EXPECT_EQ(at(IN, 3, 3), 8.5f);
  }
}

TEST_F(MatrixAnglesTest, AngleZeroCopiesAndAQuarterTurnSwapsRows) {
  fill_input(IN);
  rotate(gt::matrix_rotate_z::address, OUT, IN, 0.0f);
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) {
      EXPECT_EQ(at(OUT, i, j), at(IN, i, j));
    }
  }
  rotate(gt::matrix_rotate_z::address, OUT, IN, 1.5707964f);
  for (u32 j = 0; j < 3; ++j) {
    // With c near 0 and s near 1, row 0 becomes the input's row 1 and row 1 the negated row 0: the
    // first column 1, 3, 5 turns into 3, -1, 5.
    EXPECT_NEAR(at(OUT, 0, j), at(IN, 1, j), 1e-5f);
    EXPECT_NEAR(at(OUT, 1, j), -at(IN, 0, j), 1e-5f);
    EXPECT_EQ(at(OUT, 2, j), at(IN, 2, j));
  }
  // An unaligned input is read from the address rounded down.
  rotate(gt::matrix_rotate_z::address, OUT, IN + 4, 0.0f);
  // IN + 4 rounds down to IN, so this is 1.0; reading from the unrounded address would give 1.5.
  EXPECT_EQ(at(OUT, 0, 0), at(IN, 0, 0));
}

TEST_F(MatrixAnglesTest, IdentityFillsAllSixteen) {
  for (u32 i = 0; i < 16; ++i) psp_store_u32(OUT + 4 * i, GUARD);
  reg(R_A0) = OUT;
  run(gt::psp_func_09AB9F60::address);
  for (u32 i = 0; i < 16; ++i) {
    EXPECT_EQ(psp_load_float(OUT + 4 * i), i % 5 == 0 ? 1.0f : 0.0f) << i;
  }
}

TEST_F(MatrixAnglesTest, AnglesUseTheLowHalfwords) {
  // The upper halfword, 1, must be dropped, leaving 0x8000, a half turn.
  psp_store_u32(IN, 0x00018000);
  psp_store_u32(IN + 4, 0xFFFF);
  psp_store_u32(IN + 8, 0x4000);
  psp_store_u32(OUT + 12, GUARD);
  reg(R_A0) = OUT;
  reg(R_A1) = IN;
  run(gt::angles16_to_radians::address);
  // Pi / 32768, given as bits so that the products below can be compared exactly.
  const f32 unit = std::bit_cast<f32>(0x38C90FDBu);
  EXPECT_EQ(psp_load_float(OUT), 32768.0f * unit);
  EXPECT_NEAR(psp_load_float(OUT), 3.14159265f, 1e-6f);
  // 0xFFFF counts as unsigned: just under a full turn, not a small negative angle.
  EXPECT_EQ(psp_load_float(OUT + 4), 65535.0f * unit);
  EXPECT_EQ(psp_load_float(OUT + 8), 16384.0f * unit);
  EXPECT_EQ(psp_load_u32(OUT + 12), 0u);
}

}  // namespace
