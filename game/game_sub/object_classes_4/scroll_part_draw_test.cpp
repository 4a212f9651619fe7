// The scrolling area part's draw: the matrix from scale, rotations and position (and the
// camera's base matrix), the angle threshold, the scroll offsets and the GE words.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses for the fake blocks; SetUp links them through the pointers that the draw reads.
constexpr u32 RECORD = 0x08D00000, PLACEMENT = 0x08D40000, CAMERA = 0x08CA0000, GE = 0x08CB0000, MODEL = 0x08F00000;

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
// The command byte sits in the top 8 bits and the float loses its low 8 bits: 0.75 is 0x3F400000,
// so the word is 0x4A3F4000.
u32 U(f32 f) { return 0x4A000000 | (std::bit_cast<u32>(f) >> 8); }
u32 V(f32 f) { return 0x4B000000 | (std::bit_cast<u32>(f) >> 8); }

class ScrollPartDrawTest : public ManagedObjectsTest {
 protected:
  // Flags, rotations and periods are not written here, so the tests count on them reading 0 until
  // they set them.
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CC000, GE);
    psp_store_u32(RECORD + 44, MODEL);
    psp_store_u32(RECORD + 48, 0x08F10000);
    psp_store_u32(RECORD + 52, PLACEMENT);
    for (u32 k = 0; k < 3; ++k) {
      st(PLACEMENT + 16 + 4 * k, 10.0f + k);
      st(PLACEMENT + 48 + 4 * k, 2.0f + k);
    }
    psp_store_u8(PLACEMENT + 68, 0x2C);
    // Copies the matrix during the call, because it lies in the draw's stack frame, which is gone
    // once the draw returns.
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      for (u32 i = 0; i < 16; ++i) m[i] = ld(reg(R_A0) + 4 * i);
    });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0x08F10000u);
      EXPECT_EQ(reg(R_A3), 0x2Cu);
      // Stops at the cursor as it stands now, so the words that the draw emits after the model
      // stay out of at_draw.
      for (u32 a = GE; a < psp_load_u32(0x089CC000); a += 4) at_draw.push_back(psp_load_u32(a));
    });
  }
  void draw() {
    psp_store_u32(0x089CC000, GE);
    at_draw.clear();
    reg(R_A0) = RECORD;
    run(gs::scroll_part_draw::address);
  }
  f32 m[16] = {};
  std::vector<u32> at_draw;
};

TEST_F(ScrollPartDrawTest, PlainScaleAndPosition) {
  // Neither angle turns the matrix: 0.0005 is inside the threshold, and -0.001 lies exactly on it,
  // where the strict compare fails.
  st(PLACEMENT + 32, 0.0005f);
  st(PLACEMENT + 40, -0.001f);
  draw();
  const f32 want[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 10, 11, 12, 1};
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(m[i], want[i]) << i;
  EXPECT_EQ(at_draw, (std::vector<u32>{0xE7000001, 0xDBFF0006}));
  std::vector<u32> all;
  for (u32 a = GE; a < psp_load_u32(0x089CC000); a += 4) all.push_back(psp_load_u32(a));
  EXPECT_EQ(all, (std::vector<u32>{0xE7000001, 0xDBFF0006, 0x4A000000, 0x4B000000, 0xE7000000}));
}

TEST_F(ScrollPartDrawTest, RotationsOnTheLeftInOrder) {
  const f32 q = 1.5707964f;
  // A quarter turn about x, then about y: R_y R_x S.
  st(PLACEMENT + 32, q);
  st(PLACEMENT + 36, q);
  draw();
  // R_x S rows: (2, 0, 0), (0, 0, 4), (0, -3, 0); then R_y rows (0,0,-1),(0,1,0),(1,0,0) on the left.
  const f32 want[12] = {0, 3, 0, 0, 0, 0, 4, 0, 2, 0, 0, 0};
  // The cosine of the rounded quarter turn need not be exactly 0, hence the tolerance. The
  // position is stored after the turns, so it is compared exactly.
  for (u32 i = 0; i < 12; ++i) EXPECT_NEAR(m[i], want[i], 1e-5f) << i;
  EXPECT_EQ(m[12], 10.0f);
  EXPECT_EQ(m[15], 1.0f);
}

TEST_F(ScrollPartDrawTest, FromTheCameraBaseMatrix) {
  psp_store_u32(PLACEMENT, 1);
  for (u32 i = 0; i < 16; ++i) st(CAMERA + 3264 + 4 * i, static_cast<f32>(i + 1));
  draw();
  // Rows 0 to 2 scaled by 2, 3, 4 (all four elements); row 3's fourth element kept.
  for (u32 j = 0; j < 4; ++j) {
    EXPECT_EQ(m[j], 2.0f * (j + 1)) << j;
    EXPECT_EQ(m[4 + j], 3.0f * (j + 5)) << j;
    EXPECT_EQ(m[8 + j], 4.0f * (j + 9)) << j;
  }
  EXPECT_EQ(m[12], 10.0f);
  EXPECT_EQ(m[15], 16.0f);
}

TEST_F(ScrollPartDrawTest, ScrollOffsets) {
  // With period 4 and counter 3, u is 3 * 1/4 = 0.75. The v period of 0 skips the v word, whatever
  // its counter holds.
  psp_store_u16(PLACEMENT + 64, 4);
  psp_store_u16(PLACEMENT + 66, 0);
  psp_store_u16(RECORD + 56, 3);
  psp_store_u16(RECORD + 58, 9);
  draw();
  EXPECT_EQ(at_draw, (std::vector<u32>{0xE7000001, 0xDBFF0006, U(0.75f)}));
  psp_store_u16(PLACEMENT + 64, 0);
  // The period is read as signed, so v is 9 * -0.5 = -4.5, sent without wrapping.
  psp_store_u16(PLACEMENT + 66, 0xFFFE);  // -2
  draw();
  EXPECT_EQ(at_draw, (std::vector<u32>{0xE7000001, 0xDBFF0006, V(9.0f * (1.0f / -2.0f))}));
}

}  // namespace
