// The cell range of a swept box and the one-cell list look-ups.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/game_sub.h"

namespace {

namespace gs = game::game_sub;

constexpr u32 SECOND = 0x08E00000, MAIN = 0x08E10000, P = 0x08C00000, Q = 0x08C00010;

class CellRangesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
    // Second grid: 5 x 4 cells of 100 x 50; main grid: 2 x 3 cells of 64.
    const u32 second[4] = {100, 50, 5, 4}, main[4] = {64, 64, 2, 3};
    for (u32 k = 0; k < 4; ++k) {
      psp_store_u32(SECOND + 4 * k, second[k]);
      psp_store_u32(MAIN + 4 * k, main[k]);
    }
    psp_store_u32(SECOND + 24, SECOND + 0x100);
    psp_store_u32(MAIN + 24, MAIN + 0x100);
    for (u32 i = 0; i < 20; ++i) psp_store_u32(SECOND + 0x100 + 4 * i, 0x0A000000 + i);
    for (u32 i = 0; i < 6; ++i) psp_store_u32(MAIN + 0x100 + 4 * i, 0x0B000000 + i);
    psp_store_u32(COLLISION_MAP + 528, SECOND);
    psp_store_u32(COLLISION_MAP + 532, MAIN);
    psp_store_float(COLLISION_MAP + 536, 1.0f / 100.0f);
    psp_store_float(COLLISION_MAP + 540, 1.0f / 50.0f);
    psp_store_u32(COLLISION_MAP + 2256, 0x77777777);
  }
  u32 range(u32 fn, f32 px, f32 pz, f32 qx, f32 qz, f32 r) {
    psp_store_float(P, px);
    psp_store_float(P + 8, pz);
    psp_store_float(Q, qx);
    psp_store_float(Q + 8, qz);
    reg(R_A0) = COLLISION_MAP;
    reg(R_A1) = P;
    reg(R_A2) = Q;
    reg(R_A3) = 0xDEADBEEF;
    guest_regs.f[12] = r;
    guest_regs.f[13] = 1000.0f;  // not the radius
    call(fn);
    return reg(R_V0);
  }
  static u32 bytes() { return psp_load_u32(COLLISION_MAP + 2256); }
};

TEST_F(CellRangesTest, RangeOnTheSecondGrid) {
  struct Case {
    f32 px, pz, qx, qz, r;
    u32 want, block;  // bytes x0 | z0 << 8 | x1 << 16 | z1 << 24
  };
  const Case cases[] = {
      {250, 60, 150, 120, 10, 1, 1 | 1 << 8 | 2 << 16 | 2 << 24},   // 140..260, 50..130
      {250, 60, 250, 60, 0, 1, 2 | 1 << 8 | 2 << 16 | 1 << 24},     // one cell
      {-100, 60, 7, 60, 0.5f, 0, 0x77777777},                        // left of 8.0
      {-100, 60, 7.5f, 60, 0.5f, 1, 0 | 1 << 8 | 0 << 16 | 1 << 24}, // right edge exactly at 8.0
      {250, 192, 250, 300, 0, 1, 2 | 3 << 8 | 2 << 16 | 3 << 24},    // left edge exactly at 200 - 8
      {250, 193, 250, 300, 0, 0, 0x77777777},                        // beyond 200 - 8 in z
      {-500, -500, 900, 900, 0, 1, 0 | 0 << 8 | 4 << 16 | 3 << 24},  // clipped to the inner area
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.px << ", " << c.pz << " to " << c.qx << ", " << c.qz);
    psp_store_u32(COLLISION_MAP + 2256, 0x77777777);
    EXPECT_EQ(range(gs::collision_cell_range_second_grid::address, c.px, c.pz, c.qx, c.qz, c.r), c.want);
    EXPECT_EQ(bytes(), c.block);
  }
}

TEST_F(CellRangesTest, MainGridUsesItsExtentsWithTheSecondGridsScales) {
  // Main grid: 128 x 192; the point (100, 160) gives trunc(100 / 100) = 1 and trunc(160 / 50) = 3;
  // the last z is clamped to 3 - 1, the first is not.
  EXPECT_EQ(range(gs::collision_cell_range_main_grid::address, 100, 160, 100, 160, 0), 1u);
  EXPECT_EQ(bytes(), 1u | 3u << 8 | 1u << 16 | 2u << 24);
  EXPECT_EQ(range(gs::collision_cell_range_main_grid::address, 121, 150, 130, 150, 0), 0u);  // past 120
  // Direct, with the grid in a3.
  psp_store_float(P, 20);
  psp_store_float(P + 8, 20);
  psp_store_float(Q, 20);
  psp_store_float(Q + 8, 20);
  reg(R_A0) = COLLISION_MAP;
  reg(R_A1) = P;
  reg(R_A2) = Q;
  reg(R_A3) = SECOND;
  guest_regs.f[12] = 0;
  call(gs::collision_cell_range::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(bytes(), 0u);
}

TEST_F(CellRangesTest, CellLists) {
  reg(R_A0) = COLLISION_MAP;
  reg(R_A1) = 3;
  reg(R_A2) = 2;
  call(gs::collision_second_grid_cell_list::address);
  EXPECT_EQ(reg(R_V0), 0x0A000000u + 3 * 4 + 2);
  reg(R_A0) = COLLISION_MAP;
  reg(R_A1) = 1;
  reg(R_A2) = 2;
  call(gs::collision_main_grid_cell_list::address);
  EXPECT_EQ(reg(R_V0), 0x0B000000u + 1 * 3 + 2);
}

}  // namespace
