// Skeleton joints: set-up from a definition (scale before the rotations, halfword copies), the
// destructor's release rule, the world update's scale carrying and its calls through the joint
// table, the bind pose's inverse and the skin matrices, the layer blend's walk and weights, the
// basis rebuild, the displacement between two times and the motion length.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game_records/eboot/anim_curve.h"
#include "game_records/eboot/anim_key.h"
#include "game_records/eboot/anim_motion.h"
#include "game_records/eboot/anim_track.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/model_joint.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

// These constants are the guest addresses of the joint routines. The tests run them by address,
// with arguments placed in the guest registers first, so a routine that moves needs its number
// changed here as well. FIND_BY_ID is the exception: it is replaced by a fake and not called
// directly.
constexpr u32 MATRIX_BUILD = 0x0886005c;
constexpr u32 WORLD_UPDATE = 0x08860328;
constexpr u32 BIND_POSE = 0x0886053c;
constexpr u32 LIST_WALK = 0x08860648;
constexpr u32 SCALE_SET = 0x088606d0;
constexpr u32 SCALE_ADD = 0x088606e0;
constexpr u32 SCALE_Z_SET = 0x08860708;
constexpr u32 DESTRUCT = 0x08860710;
constexpr u32 PLACEMENT_NEW = 0x08860758;
constexpr u32 DELETE_NOOP = 0x08860760;
constexpr u32 BASIS = 0x0885fe44;
constexpr u32 TREE_BLEND = 0x0885fc9c;
constexpr u32 BLEND_BY_ID = 0x0885ff5c;
constexpr u32 FIND_BY_ID = 0x0885f928;
constexpr u32 DISPLACEMENT = 0x0885ffbc;
constexpr u32 FRAME_COUNT = 0x0886025c;

constexpr u32 JOINTS = 0x08B00000;  // joint n at JOINTS + 592 n
constexpr u32 DEF = 0x08B10000;
// MAT_A has its low four bits clear because matrix_basis_from_axes masks them off its destination;
// an unaligned address would be written lower than the place the test reads. A matrix is 16
// floats, 64 bytes, so MAT_B begins exactly where MAT_A ends.
constexpr u32 MAT_A = 0x08B20000;
constexpr u32 MAT_B = 0x08B20040;
constexpr u32 OTHER_VTABLE = 0x08B30000;
constexpr u32 FAKE_UPDATE = 0x08B40000;
// As a float this is not exactly a quarter turn, so a cosine that should be 0 comes out as a tiny
// remainder. That is why matrices are compared with a tolerance and not bit for bit.
constexpr f32 HALF_PI = 1.57079637f;

u32 joint(u32 n) { return JOINTS + MODEL_JOINT_SIZE * n; }
f32 f(u32 a) { return psp_load_float(a); }

// Sixteen floats row by row: elements 0, 4 and 8 start the axis rows and 12 to 14 are the
// translation. The vector's length is not checked, so a shorter one would be read past its end.
void put_matrix(u32 a, const std::vector<f32>& m) {
  for (u32 i = 0; i < 16; ++i) psp_store_float(a + 4 * i, m[i]);
}
void put_identity(u32 a) { put_matrix(a, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}); }
void expect_matrix(u32 a, const std::vector<f32>& m, f32 tolerance = 1e-6f) {
  for (u32 i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(f(a + 4 * i), m[i], tolerance);
  }
}

class JointsTest : public GuestTest {
 protected:
  // joint_world_update reaches children and siblings through the table named by each joint's first
  // word, so both the table entry and those words must exist before any pass runs. Joints 0 to 5
  // get the word; a test that uses a higher number has to set it itself.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(MODEL_JOINT_VTABLE + MODEL_JOINT_VT_WORLD_UPDATE, WORLD_UPDATE);
    for (u32 n = 0; n < 6; ++n) psp_store_u32(joint(n), MODEL_JOINT_VTABLE);
  }
  // The nine floats are not contiguous in a definition: the words at 40 and 56 lie between the
  // triples and are not written here. The offsets must match the list that model_matrix_build
  // reads.
  void definition(f32 sx, f32 sy, f32 sz, f32 rx, f32 ry, f32 rz, f32 tx, f32 ty, f32 tz) {
    const f32 v[9] = {sx, sy, sz, rx, ry, rz, tx, ty, tz};
    const u32 at[9] = {28, 32, 36, 44, 48, 52, 60, 64, 68};
    for (u32 i = 0; i < 9; ++i) psp_store_float(DEF + at[i], v[i]);
  }
  void build(u32 j) {
    reg(R_A0) = j;
    reg(R_A1) = DEF;
    call(MATRIX_BUILD);
  }
  // Scale and local matrix are stored independently and need not agree. The world update
  // multiplies the two, so its tests pass unscaled axes here, while the bind pose reads only the
  // matrix. The matrix goes to the very start of the slot, which relies on JOINT_POSE_LOCAL being
  // 0.
  static void set_pose(u32 j, f32 sx, f32 sy, f32 sz, const std::vector<f32>& local) {
    psp_store_float(j + MODEL_JOINT_SLOT0 + JOINT_POSE_SCALE, sx);
    psp_store_float(j + MODEL_JOINT_SLOT0 + JOINT_POSE_SCALE + 4, sy);
    psp_store_float(j + MODEL_JOINT_SLOT0 + JOINT_POSE_SCALE + 8, sz);
    put_matrix(j + MODEL_JOINT_SLOT0, local);
  }
};

// The order shows only when an uneven scale meets a rotation. With scale (2, 1, 1) and a quarter
// turn about z, scaling first doubles row 0 to (0, 2, 0) and leaves row 1 at (-1, 0, 0). Rotating
// first would give (0, 1, 0) and (-2, 0, 0).
TEST_F(JointsTest, MatrixBuildScalesBeforeRotating) {
  struct Case {
    f32 s[3], r[3];
    std::vector<f32> local;
  } const CASES[] = {
      {{1, 1, 1}, {0, 0, 0}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1}},
      {{2, 3, 4}, {0, 0, 0}, {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 5, 6, 7, 1}},
      {{1, 1, 1}, {HALF_PI, 0, 0}, {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 5, 6, 7, 1}},
      {{1, 1, 1}, {0, HALF_PI, 0}, {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 5, 6, 7, 1}},
      {{1, 1, 1}, {0, 0, HALF_PI}, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1}},
      {{2, 1, 1}, {0, 0, HALF_PI}, {0, 2, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1}},
      // x then y: the x axis goes to (0, 0, -1) under y; the y axis to z under x.
      {{1, 1, 1}, {HALF_PI, HALF_PI, 0}, {0, 0, -1, 0, 1, 0, 0, 0, 0, -1, 0, 0, 5, 6, 7, 1}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.s[0] + 10 * c.r[0] + 100 * c.r[1] + 1000 * c.r[2]);
    definition(c.s[0], c.s[1], c.s[2], c.r[0], c.r[1], c.r[2], 5, 6, 7);
    // Filled with 9s so that the identity found afterwards must have been stored by the build and
    // was not there from an earlier case.
    put_matrix(joint(0) + MODEL_JOINT_MODEL, std::vector<f32>(16, 9.0f));
    build(joint(0));
    expect_matrix(joint(0) + MODEL_JOINT_SLOT0, c.local);
    expect_matrix(joint(0) + MODEL_JOINT_MODEL, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(f(joint(0) + MODEL_JOINT_BASE + 4 * i), c.s[i]);
      EXPECT_EQ(f(joint(0) + MODEL_JOINT_SLOT0 + JOINT_POSE_SCALE + 4 * i), c.s[i]);
      // In the joint the nine values are packed without the definition's gaps: scale at +0,
      // rotation at +12, translation at +24. They are plain copies, so exact equality holds.
      EXPECT_EQ(f(joint(0) + MODEL_JOINT_BASE + 12 + 4 * i), c.r[i]);
      EXPECT_EQ(f(joint(0) + MODEL_JOINT_SLOT0 + JOINT_POSE_ROTATION + 4 * i), c.r[i]);
    }
    EXPECT_EQ(f(joint(0) + MODEL_JOINT_BASE + 24), 5.0f);
    EXPECT_EQ(f(joint(0) + MODEL_JOINT_SLOT0 + JOINT_POSE_TRANSLATION + 8), 7.0f);
  }
}

TEST_F(JointsTest, MatrixBuildCopiesLowHalvesAndLeavesSlotOneAndLinks) {
  definition(1, 1, 1, 0, 0, 0, 0, 0, 0);
  // The high halves are filled with other values so that a copy of the wrong half would show:
  // 0x00070005 must arrive as 5 and 0xFFFF0009 as 9. Only the word at 76 is kept whole.
  psp_store_u32(DEF + 0, 0x00070005);
  psp_store_u32(DEF + 12, 0xFFFF0009);
  psp_store_u32(DEF + 76, 0xCAFE0001);
  psp_store_u32(DEF + 80, 65539);
  // Markers in a link and in slot 1: the build writes neither, so a joint placed in used memory
  // keeps whatever was there until something else sets them.
  psp_store_u32(joint(0) + MODEL_JOINT_PARENT, 0x1234);
  psp_store_u32(joint(0) + MODEL_JOINT_SLOT1, 0x5678);
  build(joint(0));
  EXPECT_EQ(psp_load_u16(joint(0) + MODEL_JOINT_HALF272), 5u);
  EXPECT_EQ(psp_load_u16(joint(0) + MODEL_JOINT_ID), 9u);
  EXPECT_EQ(psp_load_u32(joint(0) + MODEL_JOINT_WORD280), 0xCAFE0001u);
  EXPECT_EQ(psp_load_u16(joint(0) + MODEL_JOINT_LAYER_ID), 3u);  // 65539: high half 1, low half 3
  EXPECT_EQ(psp_load_u32(joint(0) + MODEL_JOINT_PARENT), 0x1234u);
  EXPECT_EQ(psp_load_u32(joint(0) + MODEL_JOINT_SLOT1), 0x5678u);
}

// The release step is the empty delete_noop of this part, so only the stores show.
TEST_F(JointsTest, DestructRestoresTheTableAndReturnsTheJoint) {
  // Only the low half of the flags counts, taken as signed: 0xFFFFFFFF gives -1 and 0x00010000
  // gives 0, so of these four values just 1 reaches the release.
  for (u32 flags : {0xFFFFFFFFu, 0x00010000u, 0u, 1u}) {
    SCOPED_TRACE(flags);
    // The table word is cleared on each round so that its return proves a store, and the word
    // after it is marked to show that the store is one word wide.
    psp_store_u32(joint(1), 0);
    psp_store_u32(joint(1) + 4, 0x77);
    reg(R_A0) = joint(1);
    reg(R_A1) = flags;
    call(DESTRUCT);
    EXPECT_EQ(reg(R_V0), joint(1));
    EXPECT_EQ(psp_load_u32(joint(1)), MODEL_JOINT_VTABLE);
    EXPECT_EQ(psp_load_u32(joint(1) + 4), 0x77u);
  }
  // A null joint returns before the table store, even with a flag that would ask for the release;
  // without that early exit the store would go to address 0.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(DESTRUCT);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(JointsTest, PlacementNewAndScaleSetters) {
  // The address comes back unchanged, 0 included, and the size plays no part in the result.
  for (u32 p : {0u, 0x08B00010u}) {
    reg(R_A0) = 592;
    reg(R_A1) = p;
    call(PLACEMENT_NEW);
    EXPECT_EQ(reg(R_V0), p);
  }
  call(DELETE_NOOP);
  const u32 s = joint(0) + MODEL_JOINT_SLOT0 + JOINT_POSE_SCALE;
  reg(R_A0) = joint(0);
  guest_regs.f[12] = 1.5f;
  guest_regs.f[13] = 2.5f;
  guest_regs.f[14] = 3.5f;
  call(SCALE_SET);
  EXPECT_EQ(f(s), 1.5f);
  EXPECT_EQ(f(s + 4), 2.5f);
  EXPECT_EQ(f(s + 8), 3.5f);
  // The sums are 1.5 + 1, 2.5 - 1 and 3.5 + 0.25. All of them are exact in binary, so no tolerance
  // is needed.
  guest_regs.f[12] = 1.0f;
  guest_regs.f[13] = -1.0f;
  guest_regs.f[14] = 0.25f;
  call(SCALE_ADD);
  EXPECT_EQ(f(s), 2.5f);
  EXPECT_EQ(f(s + 4), 1.5f);
  EXPECT_EQ(f(s + 8), 3.75f);
  // The z setter takes its value from the first float argument, f12, although it writes the third
  // component.
  guest_regs.f[12] = 9.0f;
  call(SCALE_Z_SET);
  EXPECT_EQ(f(s), 2.5f);
  EXPECT_EQ(f(s + 8), 9.0f);
}

TEST_F(JointsTest, WorldUpdateCarriesScaleAndLeavesTranslationUnscaled) {
  // Root with a child and a sibling; the parent scale is 2 on every axis.
  set_pose(joint(0), 1, 1, 1, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 4, 5, 1});
  set_pose(joint(1), 2, 1, 1, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1});
  set_pose(joint(2), 1, 1, 1, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 0, 0, 1});
  psp_store_u32(joint(0) + MODEL_JOINT_CHILD, joint(1));
  psp_store_u32(joint(0) + MODEL_JOINT_SIBLING, joint(2));
  // The two parent matrices differ by 100 along x, so a mix-up of world and model space would show
  // in every translation below.
  put_identity(MAT_A);
  put_matrix(MAT_B, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 100, 0, 0, 1});
  reg(R_A0) = joint(0);
  reg(R_A1) = MAT_B;  // world
  reg(R_A2) = MAT_A;  // model space
  guest_regs.f[12] = guest_regs.f[13] = guest_regs.f[14] = 2.0f;
  call(WORLD_UPDATE);
  // Root: 3 x 3 part 2 * 1 / 2 = identity, translation not scaled.
  expect_matrix(joint(0) + MODEL_JOINT_MODEL, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 4, 5, 1});
  expect_matrix(joint(0) + MODEL_JOINT_WORLD, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 103, 4, 5, 1});
  // Child: accumulated parent scale 2, own scale (2, 1, 1): row 0 = 4 * (0, 1, 0) / 2.
  expect_matrix(joint(1) + MODEL_JOINT_MODEL, {0, 2, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 4, 4, 5, 1});
  expect_matrix(joint(1) + MODEL_JOINT_WORLD, {0, 2, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 104, 4, 5, 1});
  // Sibling: the root's own parents and parent scale.
  expect_matrix(joint(2) + MODEL_JOINT_MODEL, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 0, 0, 1});
  // 107 is the sibling's own 7 plus the parent world's 100. Had the root's matrix been passed on
  // to its sibling, the root's 3 would have been added and x would be 110.
  expect_matrix(joint(2) + MODEL_JOINT_WORLD, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 107, 0, 0, 1});
}

TEST_F(JointsTest, WorldUpdateReachesChildrenThroughTheirTable) {
  set_pose(joint(0), 3, 1, 1, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  psp_store_u32(joint(0) + MODEL_JOINT_CHILD, joint(1));
  psp_store_u32(joint(0) + MODEL_JOINT_SIBLING, joint(2));
  // The child and the sibling get a different table from the root, so a direct call to the known
  // update would bypass the fake and leave the list empty. The root's own table is not consulted,
  // because the test calls the update by address.
  psp_store_u32(joint(1), OTHER_VTABLE);
  psp_store_u32(joint(2), OTHER_VTABLE);
  psp_store_u32(OTHER_VTABLE + 12, FAKE_UPDATE);
  struct Seen {
    u32 a0, a1, a2;
    f32 x, y, z;
  };
  std::vector<Seen> seen;
  fake_fn(FAKE_UPDATE, [&] {
    seen.push_back({reg(R_A0), reg(R_A1), reg(R_A2), guest_regs.f[12], guest_regs.f[13], guest_regs.f[14]});
  });
  put_identity(MAT_A);
  put_identity(MAT_B);
  reg(R_A0) = joint(0);
  reg(R_A1) = MAT_B;
  reg(R_A2) = MAT_A;
  // Three different parent scales, so that swapped axes would show. The child must receive its
  // parent's product, (3 * 1, 1 * 2, 1 * 4) = (3, 2, 4).
  guest_regs.f[12] = 1.0f;
  guest_regs.f[13] = 2.0f;
  guest_regs.f[14] = 4.0f;
  call(WORLD_UPDATE);
  // An assertion and not an expectation, since the checks that follow index both entries.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].a0, joint(1));
  EXPECT_EQ(seen[0].a1, joint(0) + MODEL_JOINT_WORLD);
  EXPECT_EQ(seen[0].a2, joint(0) + MODEL_JOINT_MODEL);
  EXPECT_EQ(seen[0].x, 3.0f);
  EXPECT_EQ(seen[0].y, 2.0f);
  EXPECT_EQ(seen[0].z, 4.0f);
  EXPECT_EQ(seen[1].a0, joint(2));
  EXPECT_EQ(seen[1].a1, MAT_B);
  EXPECT_EQ(seen[1].a2, MAT_A);
  // The sibling gets the untouched 1, 2, 4. The update keeps them in f20 to f22 because f12 to f14
  // were overwritten with the child's values.
  EXPECT_EQ(seen[1].x, 1.0f);
  EXPECT_EQ(seen[1].y, 2.0f);
  EXPECT_EQ(seen[1].z, 4.0f);
}

TEST_F(JointsTest, BindPoseInverseAndSkinMatrices) {
  // The factor 2 sits in row 0 of the local matrix because the bind pass ignores the scale vector.
  // The axes stay perpendicular, which the inverse depends on: it divides each row by its squared
  // length and does no general inversion.
  set_pose(joint(0), 1, 1, 1, {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 6, 8, 1});
  set_pose(joint(1), 1, 1, 1, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1});
  set_pose(joint(2), 1, 1, 1, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1});
  psp_store_u32(joint(0) + MODEL_JOINT_SIBLING, joint(2));
  psp_store_u32(joint(0) + MODEL_JOINT_CHILD, joint(1));
  put_matrix(MAT_A, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1});
  reg(R_A0) = joint(0);
  reg(R_A1) = MAT_A;
  call(BIND_POSE);
  expect_matrix(joint(0) + MODEL_JOINT_MODEL, {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 14, 6, 8, 1});
  // Row lengths 2, 1, 1: diagonal 0.5, 1, 1 and the translation -(r . t) / len / len.
  expect_matrix(joint(0) + MODEL_JOINT_INVERSE_BIND, {0.5, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -7, -6, -8, 1});
  // The child under the root's model matrix, the sibling under the root's parent.
  expect_matrix(joint(1) + MODEL_JOINT_MODEL, {0, 1, 0, 0, -2, 0, 0, 0, 0, 0, 1, 0, 16, 8, 11, 1});
  expect_matrix(joint(2) + MODEL_JOINT_MODEL, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 5, 1});
  // The walk only multiplies, so it needs the inverse and the model matrix that the bind pass has
  // just stored. While no joint has moved since then, each product is the identity.
  reg(R_A0) = joint(0);
  call(LIST_WALK);
  for (u32 n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    expect_matrix(joint(n) + MODEL_JOINT_SKIN, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 1e-5f);
  }
  // The walk forms inverse x model-space for a moved joint too.
  put_matrix(joint(2) + MODEL_JOINT_MODEL, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 3, 5, 1});
  // The inverse bind still describes the old place (10, 0, 5), so the skin matrix holds just the
  // movement: (10, 3, 5) - (10, 0, 5) = (0, 3, 0).
  reg(R_A0) = joint(2);
  call(LIST_WALK);
  expect_matrix(joint(2) + MODEL_JOINT_SKIN, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 3, 0, 1});
}

// The second vector only has to lie in the xy-plane. For (1, 1, 0) beside x = (1, 0, 0), z = x
// cross b points along (0, 0, 1), and y = z cross x becomes (0, 1, 0). A zero first vector
// normalises to zero rather than NaN, which zeroes all three rows.
TEST_F(JointsTest, BasisFromAxes) {
  struct Case {
    f32 a[3], b[3];
    std::vector<f32> rows;
  } const CASES[] = {
      {{2, 0, 0}, {1, 1, 0}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}},
      {{0, 3, 0}, {-1, 0, 0}, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0}},
      {{0, 0, 0}, {1, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : CASES) {
    put_matrix(MAT_A, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 7, 8, 6, 5});
    for (u32 i = 0; i < 3; ++i) {
      psp_store_float(MAT_B + 4 * i, c.a[i]);
      psp_store_float(MAT_B + 16 + 4 * i, c.b[i]);
    }
    reg(R_A0) = MAT_A;
    reg(R_A1) = MAT_B;
    reg(R_A2) = MAT_B + 16;
    call(BASIS);
    std::vector<f32> expected = c.rows;
    // Of the last row only the final element changes, from 5 to 1. joint_tree_blend relies on
    // this: it stores the blended translation before it has the axes rebuilt.
    expected.insert(expected.end(), {7, 8, 6, 1});
    expect_matrix(MAT_A, expected);
  }
}

class BlendTest : public JointsTest {
 protected:
  // Root 0 (layer 0) with children 1 (layer 1) and 3 (layer 1); 1 has child 2 (layer 2) and
  // 2 has child 4 (layer 1). Every joint's slot 0 is scaled by 2, slot 1 a translation.
  void SetUp() override {
    JointsTest::SetUp();
    build_tree();
  }
  // Called again between cases because a blend writes its result over slot 0; without a reset the
  // joints of one case would still look blended in the next.
  static void build_tree() {
    const u32 layer[5] = {0, 1, 2, 1, 1};
    for (u32 n = 0; n < 5; ++n) {
      psp_store_u16(joint(n) + MODEL_JOINT_LAYER_ID, layer[n]);
      set_pose(joint(n), 1, 1, 1, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1});
      put_matrix(joint(n) + MODEL_JOINT_SLOT1, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1});
      for (u32 k = 0; k < 3; ++k) psp_store_float(joint(n) + MODEL_JOINT_SLOT1 + JOINT_POSE_SCALE + 4 * k, 5.0f);
    }
    link(0, 1);
    link(1, 2);
    link(2, 4);
    // link sets only a first child, so joint 3 is hung on by hand. It needs the parent link too:
    // the walk climbs through parents and stops only on reaching the joint it started from.
    psp_store_u32(joint(1) + MODEL_JOINT_SIBLING, joint(3));
    psp_store_u32(joint(3) + MODEL_JOINT_PARENT, joint(0));
  }
  static void link(u32 parent, u32 child) {
    psp_store_u32(joint(parent) + MODEL_JOINT_CHILD, joint(child));
    psp_store_u32(joint(child) + MODEL_JOINT_PARENT, joint(parent));
  }
  void blend(u32 root, u32 id, f32 wa, f32 wb) {
    reg(R_A0) = joint(root);
    reg(R_A1) = id;
    guest_regs.f[12] = wa;
    guest_regs.f[13] = wb;
    call(TREE_BLEND);
  }
  // Works only on a tree fresh from build_tree, where row 0 starts as (2, 0, 0). A blend rebuilds
  // the axes at unit length, so the 2 cannot survive the weights used with this check.
  static bool blended(u32 n) { return f(joint(n) + MODEL_JOINT_SLOT0) != 2.0f; }
};

TEST_F(BlendTest, WeightsAndRebuiltAxes) {
  blend(1, 1, 1.0f, 0.0f);  // slot 0 alone: the axes come back unit length
  expect_matrix(joint(1) + MODEL_JOINT_SLOT0, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1});
  EXPECT_EQ(f(joint(1) + MODEL_JOINT_SLOT0 + JOINT_POSE_SCALE), 1.0f);
  // Joint 3 is its own starting point here, so the result of the first blend on joint 1 has no
  // influence on it.
  blend(3, 1, 0.0f, 1.0f);  // slot 1 alone
  expect_matrix(joint(3) + MODEL_JOINT_SLOT0, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1});
  EXPECT_EQ(f(joint(3) + MODEL_JOINT_SLOT0 + JOINT_POSE_SCALE + 8), 5.0f);
  // Slot 1 and the vectors of both slots are left.
  EXPECT_EQ(f(joint(3) + MODEL_JOINT_SLOT1 + 48), 10.0f);
  EXPECT_EQ(f(joint(3) + MODEL_JOINT_SLOT1 + JOINT_POSE_SCALE), 5.0f);
  blend(4, 1, 0.5f, 0.25f);  // weights need not add up to 1
  EXPECT_EQ(f(joint(4) + MODEL_JOINT_SLOT0 + JOINT_POSE_SCALE), 1.75f);  // 0.5 + 1.25
  EXPECT_EQ(f(joint(4) + MODEL_JOINT_SLOT0 + 48), 3.0f);           // 0.5 + 2.5
  EXPECT_EQ(f(joint(4) + MODEL_JOINT_SLOT0 + 56), 9.0f);           // 1.5 + 7.5
}

TEST_F(BlendTest, WalkEntersOnlyBelowSelectedJoints) {
  // With id -1 from joint 0 the order is 0, 1, 2, 4; then the walk climbs from 4 through 2 to 1,
  // whose sibling 3 comes last. An unselected joint is skipped together with everything below it,
  // whatever ids are found there.
  struct Case {
    u32 root, id;
    bool blended[5];
  } const CASES[] = {
      {0, 0xFFFFFFFF, {true, true, true, true, true}},
      {0, 0, {true, false, false, false, false}},    // children carry other ids
      {0, 1, {false, false, false, false, false}},   // the root's id differs
      {1, 1, {false, true, false, false, false}},    // 2 is layer 2: 4 is not reached; 3 is the root's sibling
      {2, 2, {false, false, true, false, false}},
      {1, 0xFFFFFFFF, {false, true, true, false, true}},  // never the root's siblings
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.root * 100 + (c.id & 0xFF));
    build_tree();
    blend(c.root, c.id, 1.0f, 0.0f);
    for (u32 n = 0; n < 5; ++n) EXPECT_EQ(blended(n), c.blended[n]) << n;
  }
}

TEST_F(BlendTest, BlendByIdFindsTheFirstJointOfTheLayer) {
  // The finder is faked to return joint 3 though joint 1 has the same layer, which proves that the
  // blend starts at whatever joint the finder returns. The fake reads both variables by reference,
  // so changing them later changes its answer.
  u32 found = joint(3);
  u32 id = 1;
  fake_fn(FIND_BY_ID, [&] {
    EXPECT_EQ(reg(R_A1), joint(0));
    EXPECT_EQ(reg(R_A2), id);
    reg(R_V0) = found;
  });
  reg(R_A0) = joint(0);
  reg(R_A1) = 1;
  guest_regs.f[12] = 1.0f;
  guest_regs.f[13] = 0.0f;
  call(BLEND_BY_ID);
  EXPECT_TRUE(blended(3));
  EXPECT_FALSE(blended(1));
  // A finder result of 0 must end the call without a blend; otherwise the tree walk would start at
  // address 0.
  found = 0;
  id = 7;
  build_tree();
  reg(R_A0) = joint(0);
  reg(R_A1) = 7;
  call(BLEND_BY_ID);
  for (u32 n = 0; n < 5; ++n) EXPECT_FALSE(blended(n));
}

// The poses come from the real curve code: translation x from 0 at frame 0 to 32 at frame 10
// (units of 1/16), so the translation moves by 2 x 16 / 16 per 10 frames.
TEST_F(JointsTest, DisplacementIsTheTranslationMovedBetweenTwoTimes) {
  constexpr u32 TRACK = 0x08B60000;
  psp_store_u32(CURVE_SLOT_TABLE + 4 * 6, 6);
  // Bit 6 of the mask, 0x40, goes with channel 6 in the curve below. The curve takes 28 bytes: a
  // 12-byte header and two keys of 8.
  psp_store_u32(TRACK + ANIM_TRACK_MASK, 0x40);
  psp_store_u32(TRACK + ANIM_TRACK_CURVE_COUNT, 1);
  const u32 c = TRACK + ANIM_TRACK_FIRST_CURVE;
  psp_store_u16(c + ANIM_CURVE_CHANNEL, 6);
  psp_store_u32(c + ANIM_CURVE_KEY_COUNT, 2);
  psp_store_u32(c + ANIM_CURVE_SIZE, 28);
  psp_store_u16(c + 12 + 8 + ANIM_KEY_VALUE, 32);
  psp_store_u16(c + 12 + 8 + ANIM_KEY_FRAME, 10);
  for (u32 selector : {0u, 1u}) {
    SCOPED_TRACE(selector);
    const u32 slot = joint(0) + (selector == 0 ? MODEL_JOINT_SLOT0 : MODEL_JOINT_SLOT1);
    // Only the selected slot gets a track. If the other slot were read, both times would give the
    // same base translation and the displacement would be 0.
    psp_store_u32(joint(0) + MODEL_JOINT_SLOT0 + JOINT_POSE_TRACK, selector == 0 ? TRACK : 0);
    psp_store_u32(joint(0) + MODEL_JOINT_SLOT1 + JOINT_POSE_TRACK, selector == 0 ? 0 : TRACK);
    for (u32 i = 0; i < 9; ++i) psp_store_float(joint(0) + MODEL_JOINT_BASE + 4 * i, i < 3 ? 1.0f : 0.5f);
    // The later start comes first on purpose of the sequence: the second round asks for time 0
    // after the slot's stored hints were last used at time 10, so the lookup also has to work
    // backwards.
    for (f32 a : {2.0f, 0.0f}) {
      reg(R_A0) = joint(0);
      reg(R_A1) = MAT_A;
      reg(R_A2) = selector;
      guest_regs.f[12] = a;
      guest_regs.f[13] = 10.0f;
      call(DISPLACEMENT);
      const f32 from = a == 0.0f ? 0.0f : 0.2f;  // 3 s^2 - 2 s^3 at s = 0.2 is 0.104
      // From frame 2 the curve has already covered 2 * 0.104 = 0.208, which leaves 1.792; from
      // frame 0 the full 2 remains. The base translation of 0.5 is in both matrices and cancels.
      EXPECT_NEAR(f(MAT_A), 2.0f - (a == 0.0f ? 0.0f : 2.0f * 0.104f), 1e-5f) << from;
      EXPECT_NEAR(f(MAT_A + 4), 0.0f, 1e-6f);
      EXPECT_NEAR(f(MAT_A + 8), 0.0f, 1e-6f);
      EXPECT_EQ(f(MAT_A + 12), 0.0f);
    }
    EXPECT_EQ(psp_load_u16(slot + JOINT_POSE_HINTS + 12), 1u);
    reg(R_A0) = joint(0);
    reg(R_A1) = MAT_A;
    reg(R_A2) = selector;
    guest_regs.f[12] = guest_regs.f[13] = 4.0f;
    call(DISPLACEMENT);
    EXPECT_EQ(f(MAT_A), 0.0f);
  }
}

// The fourth float is cleared, not taken as a difference: a pose angle that is not a number
// (sin and cos of NaN) leaves NaN in both matrices' last element, and the displacement's w is
// still 0 while its translation part is the plain difference.
TEST_F(JointsTest, DisplacementClearsTheFourthFloatOfAPoseWithoutAnAngle) {
  for (u32 i = 0; i < 9; ++i) psp_store_float(joint(0) + MODEL_JOINT_BASE + 4 * i, i < 3 ? 1.0f : 0.5f);
  psp_store_float(joint(0) + MODEL_JOINT_BASE + 12, std::nanf(""));  // the x angle
  // Without a track both times yield the base pose, so the NaN angle reaches both matrices while
  // the translations stay ordinary numbers.
  psp_store_u32(joint(0) + MODEL_JOINT_SLOT0 + JOINT_POSE_TRACK, 0);
  psp_store_float(MAT_A + 12, 9.0f);
  reg(R_A0) = joint(0);
  reg(R_A1) = MAT_A;
  reg(R_A2) = 0;
  guest_regs.f[12] = 2.0f;
  guest_regs.f[13] = 8.0f;
  call(DISPLACEMENT);
  EXPECT_EQ(f(MAT_A), 0.0f);  // 0.5 - 0.5: no track moves the translation
  EXPECT_EQ(f(MAT_A + 4), 0.0f);
  EXPECT_EQ(f(MAT_A + 8), 0.0f);
  EXPECT_EQ(f(MAT_A + 12), 0.0f);  // not NaN - NaN
}

TEST_F(JointsTest, FrameCountIsTheLargestLastKey) {
  // Motion: two tracks; track 0 with curves ending at 30 and 45, track 1 with one ending at 12.
  constexpr u32 M = 0x08B50000;
  psp_store_u32(M + ANIM_MOTION_TRACK_COUNT, 2);
  u32 track = M + ANIM_MOTION_FIRST_TRACK;
  const std::vector<std::vector<s16>> LAST = {{30, 45}, {12}};
  for (const auto& curves : LAST) {
    psp_store_u32(track + ANIM_TRACK_CURVE_COUNT, curves.size());
    u32 curve = track + ANIM_TRACK_FIRST_CURVE;
    for (s16 last : curves) {
      psp_store_u32(curve + ANIM_CURVE_KEY_COUNT, 2);
      psp_store_u32(curve + ANIM_CURVE_SIZE, 12 + 16);
      psp_store_u16(curve + 12 + 2, 0);
      psp_store_u16(curve + 12 + 8 + 2, static_cast<u16>(last));
      curve += 28;
    }
    // The counter steps from track to track by this size, so it must span the track's header and
    // all of its curves; each curve's own size does the same one level down.
    psp_store_u32(track + ANIM_TRACK_SIZE, curve - track);
    track = curve;
  }
  reg(R_A1) = M;
  call(FRAME_COUNT);
  EXPECT_EQ(guest_regs.f[0], 45.0f);
  // The offset passes the first curve (28), the header (12) and the first key (8) to the frame at
  // +2. Frames are signed: read as unsigned, -3 would become 65533 and win.
  psp_store_u16(M + ANIM_MOTION_FIRST_TRACK + ANIM_TRACK_FIRST_CURVE + 28 + 12 + 10, static_cast<u16>(-3));
  psp_store_u16(M + ANIM_MOTION_FIRST_TRACK + ANIM_TRACK_FIRST_CURVE + 12 + 10, static_cast<u16>(-3));
  // Leaves out the second track, whose last key at 12 would otherwise be the result. The motion
  // address in a1 is still in place, since the counter does not write that register.
  psp_store_u32(M + ANIM_MOTION_TRACK_COUNT, 1);
  call(FRAME_COUNT);
  EXPECT_EQ(guest_regs.f[0], 0.0f);  // only negative frames: 0 stays
  psp_store_u32(M + ANIM_MOTION_TRACK_COUNT, 0);
  call(FRAME_COUNT);
  EXPECT_EQ(guest_regs.f[0], 0.0f);
}

}  // namespace
