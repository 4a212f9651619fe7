#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace gt = game::game_task;

namespace {

using PartnerBodyPointsTest = PcLogTest;

TEST_F(PartnerBodyPointsTest, MidpointsOfTheTwoJointPairs) {
  constexpr u32 JOINTS = 0x08C40000;
  psp_store_u32(PC + 400, JOINTS);
  auto place = [&](u32 joint, f32 x, f32 y, f32 z) {
    psp_store_float(JOINTS + 592 * joint + 256, x);
    psp_store_float(JOINTS + 592 * joint + 260, y);
    psp_store_float(JOINTS + 592 * joint + 264, z);
  };
  place(13, 1.0f, 2.0f, -3.0f);
  place(15, 3.0f, 2.0f, 4.0f);
  place(4, 0.25f, 8.0f, 1e30f);
  place(7, 0.25f, -8.0f, 1e30f);
  place(14, 100.0f, 100.0f, 100.0f);  // neighbours of the pairs do not count
  place(5, 100.0f, 100.0f, 100.0f);
  psp_store_u32(PC + 1196, 0xFFFFFFFF);
  reg(R_A0) = PC;
  run(gt::partner_update_joint_midpoints::address);
  EXPECT_EQ(psp_load_float(PC + 1184), 2.0f);
  EXPECT_EQ(psp_load_float(PC + 1188), 2.0f);
  EXPECT_EQ(psp_load_float(PC + 1192), 0.5f);
  EXPECT_EQ(psp_load_float(PC + 1216), 0.25f);
  EXPECT_EQ(psp_load_float(PC + 1220), 0.0f);
  // The sum is scaled after it is taken, so two large values overflow as on the guest.
  EXPECT_EQ(psp_load_float(PC + 1224), (1e30f + 1e30f) * 0.5f);
  EXPECT_EQ(psp_load_u32(PC + 1196), 0u);
}

}  // namespace
