// Class 0x04's kill, destructor and owner-joint point.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class04.h"
#include "game_records/game_sub/managed_class04_element.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Drives the class's kill, destructor, joint point and camera-facing basis through guest state
// alone. A case lays its object, matrix or point out at these guest addresses, loads the argument
// registers, runs the routine by its address and reads the registers or guest memory back. Callees
// replaced by fake_fn check the arguments they receive, and the joint fake also supplies v0, the
// address of the matrix to use. Cells that a case does not write are expected to read as zero, as
// the unset parts of the joint matrix and the position do.
constexpr u32 OBJECT = 0x08D00000;
constexpr u32 OWNER = 0x08D10000;
constexpr u32 JOINT = 0x08D40000;
constexpr u32 POINT = 0x08D50000;
constexpr u32 OUT = 0x08D60000;

using Class04LifeTest = ManagedObjectsTest;

TEST_F(Class04LifeTest, KillReturnsTheElementsSlotsThenKills) {
  std::vector<u32> freed;
  fake_fn(gs::managed_slots_free::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    EXPECT_EQ(reg(R_A2), 1u);
    freed.push_back(reg(R_A1));
  });
  // Variant 3 selects the halfword at 2 x 3 = 6 in the count table, which the next line sets to
  // three elements.
  psp_store_u8(OBJECT + 36, 3);
  psp_store_u16(0x09CE6DF0 + 6, 3);
  // Elements lie 96 bytes apart, so these are the slot words of elements 0, 2 and 3. Element 1
  // keeps a zero slot and must be skipped without ending the loop.
  psp_store_u32(OBJECT + 96, 0x08D70000);
  psp_store_u32(OBJECT + 96 + 192, 0x08D70030);
  psp_store_u32(OBJECT + 96 + 288, 0x08D70060);  // past the count
  psp_store_u32(OBJECT + 72, 0x11);
  reg(R_A0) = OBJECT;
  run(gs::class04_kill::address);
  EXPECT_EQ(freed, (std::vector<u32>{0x08D70000, 0x08D70030}));
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x10u);
  EXPECT_EQ(psp_load_u32(OBJECT + 96), 0x08D70000u);  // the slot words stay
  // With a count of zero the loop body is skipped, yet the flag word must still go from 0x11 to
  // 0x10.
  psp_store_u16(0x09CE6DF0 + 6, 0);
  psp_store_u32(OBJECT + 72, 0x11);
  reg(R_A0) = OBJECT;
  run(gs::class04_kill::address);
  EXPECT_EQ(freed.size(), 2u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x10u);
}

TEST_F(Class04LifeTest, JointPointTurnsThePointIntoTheJointsFrame) {
  fake_fn(eb::actor_joint_plus208::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], OWNER);
    EXPECT_EQ(guest_regs.r[R_A1], 34u);
    guest_regs.r[R_V0] = JOINT;
  });
  // Rows: R0 (0, 1, 0), R1 (-1, 0, 0), R2 (0, 0, 2); T (10, 20, 30).
  psp_store_float(JOINT + 4, 1.0f);
  psp_store_float(JOINT + 16, -1.0f);
  psp_store_float(JOINT + 40, 2.0f);
  psp_store_float(JOINT + 48, 10.0f);
  psp_store_float(JOINT + 52, 20.0f);
  psp_store_float(JOINT + 56, 30.0f);
  psp_store_float(POINT, 1.0f);
  psp_store_float(POINT + 4, 2.0f);
  psp_store_float(POINT + 8, 3.0f);
  // A marker in the fourth word: the result is copied out as three words, so whatever follows z
  // must survive.
  psp_store_u32(OUT + 12, 0xEEEEEEEE);
  psp_store_u32(OBJECT + 12, OWNER);
  reg(R_A0) = OBJECT;
  reg(R_A1) = OUT;
  reg(R_A2) = POINT + 4;  // a quad: the low four bits are ignored
  reg(R_A3) = 34;
  run(gs::class04_joint_point_world::address);
  EXPECT_EQ(psp_load_float(OUT), 8.0f);       // 1 x 0 + 2 x -1 + 10
  EXPECT_EQ(psp_load_float(OUT + 4), 21.0f);  // 1 x 1 + 20
  EXPECT_EQ(psp_load_float(OUT + 8), 36.0f);  // 3 x 2 + 30
  EXPECT_EQ(psp_load_u32(OUT + 12), 0xEEEEEEEEu);
}

TEST_F(Class04LifeTest, CameraFacingBasisTurnsAboutTheThirdAxis) {
  constexpr u32 CAMERA = 0x08D80000, M = 0x08D90000;
  psp_store_u32(0x089CBBE4, CAMERA);
  psp_store_float(CAMERA + 3232, 10.0f);  // the camera along +x from the position
  // Marker values show which cells are written: the nines in rows 0 and 1 must all go, while the 5
  // and the sevens must stay.
  const f32 START[16] = {9, 9, 9, 9, 9, 9, 9, 9, 0, 0, 1, 5, 7, 7, 7, 7};
  for (u32 i = 0; i < 16; ++i) psp_store_float(M + 4 * i, START[i]);
  reg(R_A1) = M;
  reg(R_A2) = POINT;
  run(gs::class04_camera_facing_basis::address);
  // D = (10, 0, 0), Z = (0, 0, 1): X = D x Z = (0, -10, 0) -> (0, -1, 0); Y = Z x X = (1, 0, 0);
  // row 0 = Y x Z = (0, -1, 0), row 1 = Y.
  const f32 EXPECTED[16] = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 5, 7, 7, 7, 7};
  // A tolerance is needed because X is scaled by the VFPU reciprocal square root.
  for (u32 i = 0; i < 16; ++i) {
    EXPECT_NEAR(psp_load_float(M + 4 * i), EXPECTED[i], 1e-5f) << i;
  }
  // The camera along +y: X = (1, 0, 0), Y = (0, 1, 0), all of the basis's length in Y's second
  // component.
  psp_store_float(CAMERA + 3232, 0.0f);
  psp_store_float(CAMERA + 3236, 10.0f);
  for (u32 i = 0; i < 16; ++i) psp_store_float(M + 4 * i, START[i]);
  reg(R_A1) = M;
  reg(R_A2) = POINT;
  run(gs::class04_camera_facing_basis::address);
  const f32 FACING_Y[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 5, 7, 7, 7, 7};
  for (u32 i = 0; i < 16; ++i) {
    EXPECT_NEAR(psp_load_float(M + 4 * i), FACING_Y[i], 1e-5f) << i;
  }
  psp_store_float(CAMERA + 3236, 0.0f);
  // The camera straight along the third axis: left unchanged.
  psp_store_float(CAMERA + 3240, 10.0f);
  // D is parallel to Z here, so X is zero, its inverse length is taken as 0 and Y has length 0.
  // That fails the smallest-basis test before any store, hence the exact comparison.
  for (u32 i = 0; i < 16; ++i) psp_store_float(M + 4 * i, START[i]);
  reg(R_A1) = M;
  reg(R_A2) = POINT;
  run(gs::class04_camera_facing_basis::address);
  for (u32 i = 0; i < 16; ++i) {
    EXPECT_EQ(psp_load_float(M + 4 * i), START[i]) << i;
  }
}

TEST_F(Class04LifeTest, CameraFacingBasisInGeneral) {
  constexpr u32 CAMERA = 0x08D80000, M = 0x08D90000;
  psp_store_u32(0x089CBBE4, CAMERA);
  // Z has unit length (0.36 + 0.64 = 1) but is not at right angles to D = (3, -4, 4). X is (-5.6,
  // -2.4, 1.8) before scaling, so a wrong sign, order or normalisation shows up.
  const f32 EYE[3] = {4.0f, -2.0f, 7.0f}, AT[3] = {1.0f, 2.0f, 3.0f}, Z[3] = {0.0f, 0.6f, 0.8f};
  for (u32 c = 0; c < 3; ++c) {
    psp_store_float(CAMERA + 3232 + 4 * c, EYE[c]);
    psp_store_float(POINT + 4 * c, AT[c]);
    psp_store_float(M + 32 + 4 * c, Z[c]);
  }
  reg(R_A1) = M;
  reg(R_A2) = POINT;
  run(gs::class04_camera_facing_basis::address);
  // The same steps in double: X = D x Z normalised, Y = Z x X, row 0 = Y x Z, row 1 = Y.
  auto cross = [](const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
  };
  const double d[3] = {EYE[0] - AT[0], EYE[1] - AT[1], EYE[2] - AT[2]}, z[3] = {Z[0], Z[1], Z[2]};
  double x[3], y[3], r0[3];
  cross(d, z, x);
  const double n = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
  for (double& e : x) e /= n;
  cross(z, x, y);
  cross(y, z, r0);
  for (u32 c = 0; c < 3; ++c) {
    EXPECT_NEAR(psp_load_float(M + 4 * c), r0[c], 1e-4) << c;
    EXPECT_NEAR(psp_load_float(M + 16 + 4 * c), y[c], 1e-4) << c;
  }
}

TEST_F(Class04LifeTest, DestructorRestoresTheClassTable) {
  // The check runs inside the base destructor's fake, so the table must already be stored when
  // that call is made.
  fake_fn(gs::managed_object_destruct::address, [] { EXPECT_EQ(psp_load_u32(OBJECT), CLASS04_VTABLE); });
  reg(R_A0) = OBJECT;
  reg(R_A1) = 1;
  run(gs::class04_destruct::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  // A null object returns null without reaching the base destructor, so the call count stays at
  // one from the first run.
  reg(R_A0) = 0;
  run(gs::class04_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(gs::managed_object_destruct::address), 1u);
}

}  // namespace
