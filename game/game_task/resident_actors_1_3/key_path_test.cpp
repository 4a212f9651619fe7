// The key-frame path step: segments by halved key times, the overshoot into the next segment,
// the end key and the routine's idle cases.
#include "game/game_task/resident_actors_1_3/resx_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;

constexpr u32 KEYS = 0x08C30000;

class KeyPathTest : public ResxTest {
 protected:
  struct Key {
    f32 time, x, y, z;
  };
  // The path as key_path_start leaves it: on its first segment.
  void start(std::initializer_list<Key> keys) {
    u32 a = KEYS;
    for (const Key& k : keys) {
      psp_store_float(a, k.time);
      psp_store_float(a + 4, k.x);
      psp_store_float(a + 8, k.y);
      psp_store_float(a + 12, k.z);
      a += 16;
    }
    const Key k0 = *keys.begin(), k1 = *(keys.begin() + 1);
    psp_store_float(PATH_MOTION_STATE + 0, k0.time / 2);
    psp_store_float(PATH_MOTION_STATE + 4, k1.time / 2);
    psp_store_float(PATH_MOTION_STATE + 8, k1.time / 2 - k0.time / 2);
    psp_store_u16(PATH_MOTION_STATE + 12, 0);
    psp_store_u16(PATH_MOTION_STATE + 14, 0);
    psp_store_float(PATH_MOTION_STATE + 16, k1.x - k0.x);
    psp_store_float(PATH_MOTION_STATE + 20, k1.y - k0.y);
    psp_store_float(PATH_MOTION_STATE + 24, k1.z - k0.z);
    psp_store_u32(PATH_MOTION_STATE + 28, KEYS);
  }
  void velocity(f32 x, f32 y, f32 z) {
    psp_store_float(ACTOR + 576, x);
    psp_store_float(ACTOR + 580, y);
    psp_store_float(ACTOR + 584, z);
  }
  void expect_velocity(f32 x, f32 y, f32 z) {
    EXPECT_EQ(f(576), x);
    EXPECT_EQ(f(580), y);
    EXPECT_EQ(f(584), z);
  }
  void advance() {
    psp_store_u32(ACTOR + 588, 0xDEAD0006);
    step(gt::key_path_step::address);
    EXPECT_EQ(u32_at(588), 0xDEAD0006u);  // only x, y and z
  }
};

TEST_F(KeyPathTest, WholeFrameKeysMoveTheLastStepThenStartTheNextSegment) {
  start({{0, 0, 0, 0}, {4, 10, 20, 30}, {8, 10, 20, 50}, {-1, 0, 0, 0}});
  advance();  // t = 1 of the segment ending at 2
  expect_velocity(5, 10, 15);
  advance();  // t = 2 reaches the key: no overshoot, the old segment's step again
  expect_velocity(5, 10, 15);
  EXPECT_EQ(psp_load_u16(PATH_MOTION_STATE + 12), 1u);
  EXPECT_EQ(psp_load_float(PATH_MOTION_STATE + 4), 4.0f);
  EXPECT_EQ(psp_load_float(PATH_MOTION_STATE + 8), 2.0f);  // 8 / 2 - 4 / 2
  EXPECT_EQ(psp_load_float(PATH_MOTION_STATE + 24), 20.0f);
  advance();
  expect_velocity(0, 0, 10);
  advance();  // reaches the last key: the path ends, the velocity of this frame stays
  expect_velocity(0, 0, 10);
  EXPECT_EQ(psp_load_u16(PATH_MOTION_STATE + 14), 1u);
  EXPECT_EQ(psp_load_float(PATH_MOTION_STATE + 4), -1.0f);
  velocity(7, 7, 7);
  advance();
  expect_velocity(7, 7, 7);
  EXPECT_EQ(psp_load_float(PATH_MOTION_STATE + 0), 4.0f);
}

TEST_F(KeyPathTest, OvershootCarriesIntoTheNextSegment) {
  start({{0, 0, 0, 0}, {3, 3, 6, 9}, {7, 7, 6, 1}, {-1, 0, 0, 0}});
  advance();
  const f32 r = 1.0f / 1.5f;
  expect_velocity(3 * r, 6 * r, 9 * r);
  advance();  // t = 2, half a frame past the key at 1.5
  const f32 q = 0.5f / 2.0f;  // the new segment: 3.5 - 1.5
  expect_velocity(4 * q, 0 * q, -8 * q);
  EXPECT_EQ(psp_load_float(PATH_MOTION_STATE + 8), 2.0f);
  EXPECT_EQ(psp_load_u16(PATH_MOTION_STATE + 14), 0u);
}

TEST_F(KeyPathTest, OvershootOnTheLastKeyKeepsTheOldSegmentsScaledStep) {
  start({{0, 0, 0, 0}, {3, 3, 6, 9}, {-1, 0, 0, 0}});
  advance();
  advance();  // t = 2: o = 0.5 on the last segment, then the end key
  const f32 q = 0.5f / 1.5f;
  expect_velocity(3 * q, 6 * q, 9 * q);
  EXPECT_EQ(psp_load_u16(PATH_MOTION_STATE + 14), 1u);
}

TEST_F(KeyPathTest, NoPathOrAFinishedPathLeavesEverything) {
  start({{0, 0, 0, 0}, {4, 10, 20, 30}, {-1, 0, 0, 0}});
  velocity(1, 2, 3);
  psp_store_u16(PATH_MOTION_STATE + 14, 1);
  advance();
  expect_velocity(1, 2, 3);
  EXPECT_EQ(psp_load_float(PATH_MOTION_STATE), 0.0f);
  psp_store_u16(PATH_MOTION_STATE + 14, 0);
  psp_store_u32(PATH_MOTION_STATE + 28, 0);
  advance();
  expect_velocity(1, 2, 3);
  EXPECT_EQ(psp_load_float(PATH_MOTION_STATE), 0.0f);
  psp_store_u16(PATH_MOTION_STATE + 14, 2);  // only 1 is finished
  psp_store_u32(PATH_MOTION_STATE + 28, KEYS);
  advance();
  expect_velocity(5, 10, 15);
}

}  // namespace
