// The aim markers: the world point ahead of the player, the projection gate and the draw calls.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Guest addresses for the blocks that the routine reaches through pointers. JOINT stands for the
// matrix that the joint lookup returns.
constexpr u32 CAMERA = 0x08C40000, MENU = 0x08C48000, TEXT = 0x08C49000, JOINT = 0x08C4C000;

// Runs both draw routines against faked callees. The projection fake copies the world point into
// `point` and hands back `screen`, so a test checks the aim arithmetic through one and steers the
// gate and the marker position through the other.
class AimMarkerTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x08A631A8, TEXT);
    // Starts the layer byte at 3, not 9, so that a test can tell whether the routine wrote it.
    psp_store_u8(MENU + 1332, 3);
    // The projection reports the point and answers the screen point `screen`.
    fake_fn(eb::camera_world_to_screen::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), CAMERA);
      EXPECT_EQ(kit::reg(R_A1) % 16, 0u) << "vectors in the frame are quad-aligned";
      EXPECT_EQ(kit::reg(R_A2) % 16, 0u);
      for (u32 i = 0; i < 3; ++i) point[i] = psp_load_float(kit::reg(R_A2) + 4 * i);
      for (u32 i = 0; i < 4; ++i) psp_store_float(kit::reg(R_A1) + 4 * i, screen[i]);
    });
    logged(eb::text_set_layer::address, "text_layer", {R_A0, R_A1});
    logged(eb::ui_emit_2d_state::address, "2d_state", {R_A0});
    logged(eb::ui_sprite_cross_draw::address, "marker", {R_A0, R_A1, R_A2, R_A3});
    fake_fn(eb::actor_joint_plus208::address, [] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      EXPECT_EQ(kit::reg(R_A1), 14u);
      kit::reg(R_V0) = JOINT;
    });
  }
  // Angles are 65536 to the turn, so 16384 is 90 degrees. The yaw is stored as a full word and the
  // pitch as 16 bits, the widths the routine reads.
  void angles(s32 yaw, s16 pitch) {
    psp_store_u32(PC + 500, static_cast<u32>(yaw));
    psp_store_u16(PC + 1664, static_cast<u16>(pitch));
    reg(R_A0) = PC;
    run(gt::aim_marker_draw_from_angles::address);
  }
  void place(f32 x, f32 y, f32 z) {
    psp_store_float(PC + 512, x);
    psp_store_float(PC + 516, y);
    psp_store_float(PC + 520, z);
  }

  // Truncation goes toward zero: 123.9 gives 123 and -4.7 gives -4, where a floor would give -5.
  // The last entry is the depth that the gate tests.
  f32 screen[4] = {123.9f, -4.7f, 0.0f, 2.0f};
  f32 point[3] = {};
};

TEST_F(AimMarkerTest, PointFromHeadingAndPitch) {
  struct Case {
    s32 yaw;
    s16 pitch;
    f32 x, y, z;  // the point, from (10, 20, 30)
  };
  const Case cases[] = {
      {0, 0, 10, 120, 1030},            // ahead along +z, 100 up
      {16384, 0, 1010, 120, 30},        // a quarter turn: along +x
      {-16384, 0, -990, 120, 30},       // the heading is read signed
      {12345, 16384, 10, 1120, 30},     // straight up whatever the heading
      {0, -16384, 10, -880, 30},
      {32768 + 65536, 0, 10, 120, -970},  // the whole word counts, a turn more is the same
  };
  place(10, 20, 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.yaw) + " " + std::to_string(c.pitch));
    angles(c.yaw, c.pitch);
    EXPECT_NEAR(point[0], c.x, 0.05f);
    EXPECT_NEAR(point[1], c.y, 0.05f);
    EXPECT_NEAR(point[2], c.z, 0.05f);
  }
  // 45 degrees both ways: 1000 x (0.5, 0.7071, 0.5)
  angles(8192, 8192);
  // The horizontal part is sin 45 x cos 45 = 0.5, so x = 10 + 500. The height is 20 + 100 +
  // 707.107.
  EXPECT_NEAR(point[0], 510.0f, 0.05f);
  EXPECT_NEAR(point[1], 827.107f, 0.05f);
  EXPECT_NEAR(point[2], 530.0f, 0.05f);
}

TEST_F(AimMarkerTest, DrawsInFrontOfTheCameraOnly) {
  angles(0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"text_layer " + num(TEXT) + " 0", "2d_state " + num(MENU),
                                           "marker " + num(MENU) + " 123 -4 " + num(0xF0FF0000)}));
  EXPECT_EQ(psp_load_u8(MENU + 1332), 9u);

  // NaN belongs here because the gate is an ordered comparison: NaN > 0 is false, so nothing is
  // drawn and the layer byte keeps its 3.
  for (f32 w : {0.0f, -1.0f, std::nanf("")}) {
    SCOPED_TRACE(w);
    log.clear();
    psp_store_u8(MENU + 1332, 3);
    screen[3] = w;
    angles(0, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(psp_load_u8(MENU + 1332), 3u);
  }
}

TEST_F(AimMarkerTest, PointAlongTheJoint) {
  // z axis (0.6, 0, -0.8), position (5, 6, 7): the point is 1000 along -z.
  const f32 m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0.6f, 0.25f, -0.8f, 0, 5, 6, 7, 1};
  // Row 2 lands at +32 and row 3 at +48. The axis is scaled as it stands, without normalising, so
  // its y entry 0.25 moves the point by -250.
  for (u32 i = 0; i < 16; ++i) psp_store_float(JOINT + 4 * i, m[i]);
  screen[0] = 240.5f;
  screen[1] = 136.2f;
  reg(R_A0) = PC;
  run(gt::aim_marker_draw_from_joint::address);
  EXPECT_FLOAT_EQ(point[0], 5 - 600.0f);
  EXPECT_FLOAT_EQ(point[1], 6 - 250.0f);
  EXPECT_FLOAT_EQ(point[2], 7 + 800.0f);
  EXPECT_TRUE(has("marker " + num(MENU) + " 240 136 " + num(0xF0FF0000)));

  log.clear();
  screen[3] = -0.5f;
  reg(R_A0) = PC;
  run(gt::aim_marker_draw_from_joint::address);
  EXPECT_TRUE(log.empty());
}

}  // namespace
