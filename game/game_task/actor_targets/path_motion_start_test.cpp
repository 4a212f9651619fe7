// The start of a keyframed path.
#include <gtest/gtest.h>

#include <array>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;


class PathMotionStartTest : public TaskCoreTest {
 protected:
  // A path of keys (time, x, y, z) at `at`, entered as path n of the table.
  void path(u32 n, u32 at, std::initializer_list<std::array<f32, 4>> keys) {
    psp_store_u32(PATH_TABLE + 4 * n, at);
    u32 a = at;
    for (const auto& k : keys) {
      for (u32 i = 0; i < 4; ++i) psp_store_float(a + 4 * i, k[i]);
      a += 16;
    }
  }
  void start(u32 number) {
    reg(R_A0) = 0x08C00000;
    reg(R_A1) = number;
    run(gt::path_motion_start::address);
  }
  f32 f(u32 offset) { return psp_load_float(PATH_MOTION_STATE + offset); }
};

TEST_F(PathMotionStartTest, FirstSegmentFromKeys0And1) {
  path(0, 0x08C30000, {{0.0f, 1.0f, 2.0f, 3.0f}, {60.0f, 11.0f, -2.0f, 4.5f}, {-1.0f, 0, 0, 0}});
  path(1, 0x08C30100, {{10.0f, 100.0f, 0.0f, -50.0f}, {11.0f, 90.0f, 0.25f, -50.0f}});
  // The state of a path already running, finished or not: every field is replaced.
  psp_store_u16(PATH_MOTION_STATE + 12, 7);
  psp_store_u16(PATH_MOTION_STATE + 14, 1);
  start(0);
  EXPECT_EQ(psp_load_u32(PATH_MOTION_STATE + 28), 0x08C30000u);
  EXPECT_EQ(psp_load_u16(PATH_MOTION_STATE + 12), 0u);
  EXPECT_EQ(psp_load_u16(PATH_MOTION_STATE + 14), 0u);
  EXPECT_EQ(f(0), 0.0f);
  EXPECT_EQ(f(4), 30.0f);   // half the key's time
  EXPECT_EQ(f(8), 30.0f);
  EXPECT_EQ(f(16), 10.0f);
  EXPECT_EQ(f(20), -4.0f);
  EXPECT_EQ(f(24), 1.5f);
  // Only the low byte of a1 counts: 0x101 is path 1. Its second key's time is not tested.
  start(0x101);
  EXPECT_EQ(psp_load_u32(PATH_MOTION_STATE + 28), 0x08C30100u);
  EXPECT_EQ(f(0), 5.0f);
  EXPECT_EQ(f(4), 5.5f);
  EXPECT_EQ(f(8), 0.5f);
  EXPECT_EQ(f(16), -10.0f);
  EXPECT_EQ(f(20), 0.25f);
  EXPECT_EQ(f(24), 0.0f);
  // The number is a signed byte: 0xFF is path -1, the word before the table.
  path(0xFFFFFFFFu, 0x08C30200, {{-1.0f, 0, 0, 0}, {-1.0f, 0, 0, 0}});
  start(0xFF);
  EXPECT_EQ(psp_load_u32(PATH_MOTION_STATE + 28), 0x08C30200u);
  EXPECT_EQ(f(0), -0.5f);
  EXPECT_EQ(f(8), 0.0f);
}

}  // namespace
