// The em01 matrix routines: the identity, the radians of 16-bit angles, the three rotations of the
// 3 x 3 block (in place too, the fourth column and row kept, the scratch frame) and the forward
// step along and against the heading.
#include <cmath>

#include "game/em01/monster/em01_test_fixture.h"

namespace {

using namespace em01_test;
namespace em = game::em01;

constexpr u32 M = 0x08C40000, SRC = 0x08C40100, OUT = 0x08C40200;

class Em01MatricesTest : public Em01Test {
 protected:
  static void fill(u32 at, f32 base) {
    for (u32 i = 0; i < 16; ++i) psp_store_float(at + 4 * i, base + static_cast<f32>(i));
  }
  static f32 at(u32 m, u32 r, u32 c) { return psp_load_float(m + 16 * r + 4 * c); }
};

TEST_F(Em01MatricesTest, IdentityAndRadians) {
  fill(M, 7.0f);
  psp_store_float(M + 64, 23.0f);
  reg(R_A0) = M;
  call(em::em01_matrix_identity::address);
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_float(M + 4 * i), i % 5 == 0 ? 1.0f : 0.0f) << i;
  EXPECT_EQ(psp_load_float(M + 64), 23.0f);  // 64 bytes, not one word more
  const u32 angles[3] = {0x4000, 0x00018000, 0xFFFF};
  for (u32 k = 0; k < 3; ++k) psp_store_u32(SRC + 4 * k, angles[k]);
  psp_store_u32(OUT + 12, 0xFFFFFFFF);
  reg(R_A0) = OUT;
  reg(R_A1) = SRC;
  call(em::em01_angles16_to_radians::address);
  EXPECT_EQ(psp_load_float(OUT), 1.5707964f);
  EXPECT_EQ(psp_load_float(OUT + 4), 3.1415927f);
  EXPECT_EQ(psp_load_float(OUT + 8), 6.2830896f);
  EXPECT_EQ(psp_load_u32(OUT + 12), 0u);
}

TEST_F(Em01MatricesTest, RotationsPreMultiplyTheBlock) {
  struct Case {
    u32 f;
    int axis;  // 0 x, 1 y, 2 z
  };
  for (const Case c : {Case{em::em01_matrix_rotate_x::address, 0}, Case{em::em01_matrix_rotate_y::address, 1},
                       Case{em::em01_matrix_rotate_z::address, 2}}) {
    SCOPED_TRACE(c.axis);
    // Angle 0 copies the block; the fourth column and row of the destination stay.
    fill(SRC, 1.0f);
    fill(OUT, 100.0f);
    reg(R_A0) = OUT;
    reg(R_A1) = SRC;
    guest_regs.f[12] = 0.0f;
    call(c.f);
    for (u32 r = 0; r < 4; ++r) {
      for (u32 k = 0; k < 4; ++k) {
        EXPECT_EQ(at(OUT, r, k), r < 3 && k < 3 ? at(SRC, r, k) : 100.0f + static_cast<f32>(4 * r + k)) << r << k;
      }
    }
    // A quarter turn of the identity, in place.
    reg(R_A0) = M;
    call(em::em01_matrix_identity::address);
    reg(R_A0) = M;
    reg(R_A1) = M;
    guest_regs.f[12] = 1.5707964f;
    call(c.f);
    const f32 expect[3][3][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // about x: rows (1,0,0), (0,c,s), (0,-s,c)
        {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},   // about y: rows (c,0,-s), (0,1,0), (s,0,c)
        {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}};  // about z: rows (c,s,0), (-s,c,0), (0,0,1)
    for (u32 r = 0; r < 3; ++r) {
      for (u32 k = 0; k < 3; ++k) EXPECT_NEAR(at(M, r, k), expect[c.axis][r][k], 1e-6) << r << k;
    }
    EXPECT_EQ(at(M, 3, 3), 1.0f);
    // The scratch frame below the caller's sp holds the rotation, the angle at +76.
    const u32 frame = GuestTest::STACK_TOP - 80;
    EXPECT_EQ(psp_load_float(frame + 76), 1.5707964f);
    EXPECT_EQ(psp_load_float(frame + 60), 1.0f);
    for (u32 k = 0; k < 3; ++k) {
      EXPECT_EQ(psp_load_float(frame + 16 * k + 12), 0.0f) << k;  // the scratch rotation's fourth column
      EXPECT_EQ(psp_load_float(frame + 48 + 4 * k), 0.0f) << k;   // and its fourth row
    }
    for (u32 r = 0; r < 3; ++r) {
      for (u32 k = 0; k < 3; ++k) EXPECT_NEAR(psp_load_float(frame + 16 * r + 4 * k), expect[c.axis][r][k], 1e-6);
    }
  }
}

TEST_F(Em01MatricesTest, RotationsCombineWithTheSource) {
  // Rotating a general block: about z by s/c applied row-wise.
  fill(SRC, 1.0f);
  reg(R_A0) = OUT;
  reg(R_A1) = SRC;
  const f32 theta = 0.5f;
  guest_regs.f[12] = theta;
  call(em::em01_matrix_rotate_z::address);
  const f32 c = std::cos(theta), s = std::sin(theta);
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_NEAR(at(OUT, 0, k), c * at(SRC, 0, k) + s * at(SRC, 1, k), 1e-4);
    EXPECT_NEAR(at(OUT, 1, k), -s * at(SRC, 0, k) + c * at(SRC, 1, k), 1e-4);
    EXPECT_NEAR(at(OUT, 2, k), at(SRC, 2, k), 1e-6);
  }
}

TEST_F(Em01MatricesTest, StepForwardMovesTenAlongOrAgainstTheHeading) {
  // The matrix routines run for real: they are this part's.
  const struct {
    u32 yaw, direction;
    f32 dx, dz;
  } cases[] = {{0, 0, 0.0f, 10.0f},       {0, 1, 0.0f, -10.0f},      {0x4000, 0, 10.0f, 0.0f},
               {0x14000, 0, 10.0f, 0.0f}, {0x4000, 0x100, 10.0f, 0.0f}, {0xC000, 2, 10.0f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yaw);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION, 100.0f);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 50.0f);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Z, 200.0f);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, c.yaw);
    // NaNs (with a nonzero low half, read as an angle) where the routine keeps its angles and
    // vectors: one it leaves unset spoils the move.
    for (u32 k = 4; k <= 512; k += 4) psp_store_u32(reg(R_SP) - k, 0x7FC01234);
    reg(R_A1) = c.direction;
    run(em::em01_step_forward_10::address);
    EXPECT_NEAR(psp_load_float(ACTOR + GAME_ACTOR_POSITION), 100.0f + c.dx, 1e-4);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 50.0f);
    EXPECT_NEAR(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Z), 200.0f + c.dz, 1e-4);
  }
}

}  // namespace
