// The display models' presentation poses: the kind table, the joint translations and turns of
// each pose, the attachment pose's calls and the common end with its skeleton recompute.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/eboot/model_world/matrix.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Each test runs model_build_matrix on a model in guest memory and compares the skeleton's joint
// matrices and the log of faked calls. SetUp plants the kind table, the skeleton pointers and the
// position tables, and fills each joint matrix with 7.0, so a word that still reads 7.0 was left
// alone. pose() writes the kind and sub kind, runs the call, and leaves the results for local()
// and lines(). A test that poses twice and checks untouched words has to call SetUp() again in
// between.
constexpr u32 MODEL = 0x08C00000;
constexpr u32 SKELETON = 0x08C40000;  // of the animator chosen by the kind
constexpr u32 SKELETON_TABLE = 0x08C80000;
constexpr u32 RECOMPUTE = 0x08C90000;  // the skeleton's virtual slot +12
constexpr u32 DESCRIPTOR = 0x08CA0000;

f32 fbits(u32 b) { return std::bit_cast<f32>(b); }
u32 joint(u32 j) { return SKELETON + 592 * j; }
// Words 0-2, 4-6 and 8-10 are the turn's rows and words 12-14 the translation, so local(1, 13)
// reads joint 1's y at 592 + 336 + 52.
f32 local(u32 j, u32 word) { return psp_load_float(joint(j) + 336 + 4 * word); }

class DisplayModelPoseTest : public CallLinesTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    const u32 cases[7] = {lt::model_pose_lift::address,      lt::model_pose_attach::address,
                          lt::model_pose_turn_a::address,    lt::model_pose_turn_b::address,
                          lt::model_pose_table_c::address,   lt::model_pose_by_subkind::address,
                          lt::model_pose_done::address};
    // The kind indexes this jump table, so the order of the cases is the order of kinds 0 to 6.
    for (u32 i = 0; i < 7; ++i) psp_store_u32(0x09b0f470 + 4 * i, cases[i]);
    // Both layers share one skeleton, so the matrices look alike whichever layer is used; only the
    // 128 or 3968 in the log tells them apart.
    psp_store_u32(MODEL + 128 + 272, SKELETON);
    psp_store_u32(MODEL + 3968 + 272, SKELETON);
    psp_store_u32(SKELETON, SKELETON_TABLE);
    psp_store_u32(SKELETON_TABLE + 12, RECOMPUTE);
    psp_store_u32(MODEL + 2036, DESCRIPTOR);
    // Each float is the table's base plus its byte offset: row 2, word 1 of the first table holds
    // 100 + 32 + 4 = 136. Nine rows in the third table would run over the start of the second,
    // hence the limit of six.
    for (u32 i = 0; i < 9 * 16; i += 4) {
      psp_store_float(0x09b08530 + i, 100.0f + i);
      psp_store_float(0x09b08490 + i, 200.0f + i);
      if (i < 6 * 16) psp_store_float(0x09b08420 + i, 300.0f + i);  // the third table ends where the second starts
    }
    for (u32 j = 0; j < 10; ++j) {
      for (u32 w = 0; w < 16; ++w) psp_store_float(joint(j) + 336 + 4 * w, 7.0f);
    }
    // The registers are checked inside the faked call, while they still hold its arguments.
    logged_line(RECOMPUTE, "recompute", {}, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], SKELETON);
      EXPECT_EQ(guest_regs.r[R_A1], guest_regs.r[R_A2]);
      EXPECT_EQ(psp_load_float(guest_regs.r[R_A1]), 1.0f);  // the identity root
      EXPECT_EQ(psp_load_float(guest_regs.r[R_A1] + 4), 0.0f);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      EXPECT_EQ(guest_regs.f[14], 1.0f);
    });
    logged_line(eb::object_attachments_apply::address, "attachments", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1) - MODEL);
    }, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MODEL);
      // 1984 is 3 * 592 + 208 and 800 is 592 + 208, so the two pointers are the same field of
      // joints 3 and 1.
      EXPECT_EQ(guest_regs.r[R_A2], SKELETON + 1984);
      EXPECT_EQ(guest_regs.r[R_A3], SKELETON + 800);
    });
    logged_line(eb::model_layer_frame_set::address, "frame set", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(0) - MODEL);
    }, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      EXPECT_EQ(guest_regs.f[13], 1.0f);
      EXPECT_EQ(guest_regs.f[14], 1.0f);
    });
    logged_line(eb::model_halfword288_call::address, "joints", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(0) - MODEL);
    });
  }
  void pose(u32 kind, u32 sub_kind = 0) {
    clear_log();
    psp_store_u8(MODEL + 4337, kind);
    psp_store_u8(MODEL + 4338, sub_kind);
    reg(R_A0) = MODEL;
    call(lt::model_build_matrix::address);
  }
  // The rows from the VFPU's sine and cosine, as the game computes them.
  static void expect_turn(u32 j, f32 x, f32 y, f32 z) {
    namespace mm = game::eboot::model_math;
    const f32 cx = mm::cos(x), sx = mm::sin(x), cy = mm::cos(y), sy = mm::sin(y), cz = mm::cos(z), sz = mm::sin(z);
    // Row vectors turned about x, then y, then z. With x = y = 0 the rows shrink to (cz, sz, 0),
    // (-sz, cz, 0) and (0, 0, 1).
    const f32 rows[9] = {cz * cy, sz * cy, -sy, sx * sy * cz - sz * cx, cx * cz + sx * sy * sz, sx * cy,
                         sx * sz + cx * sy * cz, cx * sy * sz - sx * cz, cx * cy};
    for (u32 r = 0; r < 3; ++r) {
      // Exact equality holds only because the sines and cosines come from the game's own routines;
      // std::sin may differ in the last bits.
      for (u32 c = 0; c < 3; ++c) EXPECT_EQ(local(j, 4 * r + c), rows[3 * r + c]) << j << " " << r << c;
      EXPECT_EQ(local(j, 4 * r + 3), 7.0f);  // the w words stay
    }
    EXPECT_EQ(local(j, 15), 7.0f);
  }
};

TEST_F(DisplayModelPoseTest, KindsPastTheTableOnlyRecompute) {
  // 7 is the first kind without a table entry and 255 the largest a byte can hold.
  for (u32 kind : {7u, 8u, 255u}) {
    pose(kind);
    EXPECT_EQ(lines(), (std::vector<std::string>{"frame set 3968", "joints 3968"})) << kind;
    EXPECT_EQ(local(1, 12), 7.0f);
  }
}

TEST_F(DisplayModelPoseTest, LiftRaisesTheFirstThreeJoints) {
  pose(0);
  EXPECT_EQ(lines(), (std::vector<std::string>{"frame set 128", "joints 128"}));
  // Joint 3 keeps the fill and so marks the end of the lifted range.
  for (u32 j = 0; j < 4; ++j) EXPECT_EQ(local(j, 13), j < 3 ? 22.0f : 7.0f) << j;
  EXPECT_EQ(local(0, 12), 7.0f);
}

TEST_F(DisplayModelPoseTest, AttachPlacesJoint1AroundTheAttachments) {
  pose(1);
  // The order matters here: one recompute comes before the attachments are applied and another
  // after.
  EXPECT_EQ(lines(), (std::vector<std::string>{"recompute", "attachments 128", "recompute", "frame set 128",
                                           "joints 128"}));
  EXPECT_EQ(local(1, 12), 0.0f);
  // About -42.7 and 3.5, but each a few bits off the nearest float, so a decimal literal would
  // fail the exact comparison.
  EXPECT_EQ(local(1, 13), fbits(0xC22ACCC9));
  EXPECT_EQ(local(1, 14), fbits(0x405FFFFC));
}

TEST_F(DisplayModelPoseTest, TurnAThenTableA) {
  pose(2);
  const f32 deg = 3.14159265f / 180.0f;
  expect_turn(4, 0, 0, fbits(0xBEB2B8C3));  // -20 and -70 degrees
  expect_turn(5, 0, 0, fbits(0xBF9C61AB));
  expect_turn(7, 0, 0, fbits(0x3F9C61AB));
  // Joint j takes row j - 1, so joint 9 gets x = 100 + 128 = 228. The row's fourth word is not
  // copied, which is why word 15 keeps 7.0.
  for (u32 j = 1; j <= 9; ++j) {
    EXPECT_EQ(local(j, 12), 100.0f + 16 * (j - 1)) << j;
    EXPECT_EQ(local(j, 13), 104.0f + 16 * (j - 1));
    EXPECT_EQ(local(j, 14), 108.0f + 16 * (j - 1));
    EXPECT_EQ(local(j, 15), 7.0f);
  }
  // std::cos is an independent check on the angle in degrees, so it needs a tolerance.
  EXPECT_NEAR(local(6, 0), std::cos(20 * deg), 1e-5);
  EXPECT_NEAR(local(6, 1), std::sin(20 * deg), 1e-5);
  EXPECT_EQ(local(6, 2), -0.0f);
  EXPECT_NEAR(local(7, 1), std::sin(70 * deg), 1e-5);
  EXPECT_EQ(local(0, 12), 7.0f);
  EXPECT_EQ(local(2, 0), 7.0f);  // joint 2 is not turned
  EXPECT_EQ(lines(), (std::vector<std::string>{"frame set 128", "joints 128"}));
}

TEST_F(DisplayModelPoseTest, TurnBThenTableB) {
  pose(3);
  const f32 deg = 3.14159265f / 180.0f;
  for (u32 r = 0; r < 3; ++r) {
    for (u32 c = 0; c < 3; ++c) EXPECT_EQ(local(1, 4 * r + c), r == c ? 1.0f : 0.0f);  // an identity turn
  }
  EXPECT_NEAR(local(2, 0), std::cos(-20 * deg), 1e-5);
  // Word 6 is row 1, column 2, which is sx * cy: it shows the 90 degree turn about x.
  EXPECT_NEAR(local(3, 6), std::sin(90 * deg) * std::cos(0.0f), 1e-5);
  EXPECT_NEAR(local(3, 0), std::cos(-70 * deg), 1e-5);
  // With y at 0 the second term drops out and cos(90) brings the first to about 0.
  EXPECT_NEAR(local(7, 5), std::cos(90 * deg) * std::cos(70 * deg) + 1 * 0 * std::sin(70 * deg), 1e-5);
  EXPECT_EQ(local(4, 0), 7.0f);
  EXPECT_EQ(local(9, 12), 200.0f + 16 * 8);
  EXPECT_EQ(local(1, 14), 208.0f);
}

TEST_F(DisplayModelPoseTest, TableCPlacesSixJoints) {
  pose(4);
  // Joint 6 takes the last row, x = 380, and joint 7 keeps the fill.
  for (u32 j = 1; j <= 6; ++j) EXPECT_EQ(local(j, 12), 300.0f + 16 * (j - 1)) << j;
  EXPECT_EQ(local(7, 12), 7.0f);
  EXPECT_EQ(lines(), (std::vector<std::string>{"frame set 128", "joints 128"}));
}

TEST_F(DisplayModelPoseTest, BySubKind) {
  // With this byte at 2, sub kind 1 finds its angles at offset 64 of one table and sub kind 10 its
  // angle at offset 160 of the other.
  psp_store_u8(DESCRIPTOR + 5, 2);
  psp_store_float(0x089af9e0 + 64, 0.5f);
  psp_store_float(0x089af9e0 + 68, -0.25f);
  psp_store_float(0x089af9e0 + 72, 1.0f);
  psp_store_float(0x089afc50 + 160, 90.0f);
  pose(5, 1);
  expect_turn(2, 0.5f, -0.25f, 1.0f);
  EXPECT_EQ(lines(), (std::vector<std::string>{"frame set 3968", "joints 3968"}));
  // A fresh fill, after which the descriptor byte and the table entry have to be planted again.
  SetUp();
  psp_store_u8(DESCRIPTOR + 5, 2);
  psp_store_float(0x089afc50 + 160, 90.0f);
  pose(5, 10);
  // Sub kind 10 stores degrees and turns about x only: 90 / 360 of a full circle is about 1.5708.
  expect_turn(2, 90.0f / 360.0f * 6.2831855f, 0, 0);
  SetUp();
  pose(5, 0);
  // A scale of 2.6, 1 and 2.5 on joint 3. Unlike the turns it writes the w words too, while the
  // translation keeps the fill.
  const f32 expected[16] = {fbits(0x40266666), 0, 0, 0, 0, 1, 0, 0, 0, 0, fbits(0x40200000), 0, 7, 7, 7, 1};
  for (u32 w = 0; w < 16; ++w) EXPECT_EQ(local(3, w), expected[w]) << w;
  // These sub kinds leave both joint 2 and joint 3 untouched.
  for (u32 sub : {5u, 2u, 11u}) {
    SetUp();
    pose(5, sub);
    for (u32 w = 0; w < 16; ++w) EXPECT_EQ(local(2, w), 7.0f);
    for (u32 w = 0; w < 16; ++w) EXPECT_EQ(local(3, w), 7.0f);
  }
}

TEST_F(DisplayModelPoseTest, DoneOnlyRecomputes) {
  pose(6);
  // Kind 6 has a table entry, yet ends with the same two calls as the kinds past the table.
  EXPECT_EQ(lines(), (std::vector<std::string>{"frame set 3968", "joints 3968"}));
  for (u32 j = 0; j < 10; ++j) EXPECT_EQ(local(j, 12), 7.0f);
}

}  // namespace
