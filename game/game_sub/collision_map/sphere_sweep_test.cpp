// The point-to-point sphere sweep and the grid-interior clip, against a one-wall map.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/game_sub.h"

namespace {

namespace gs = game::game_sub;

constexpr u32 MAP = 0x09D19780, GRID = 0x08E00000, LIST = GRID + 0x200, WALL = GRID + 0x400;
constexpr u32 START = 0x08C10000, TARGET = 0x08C10010, OUT = 0x08C10020, POS = 0x08C10030, GAME_STATE = 0x08D00000;

struct Vf {
  f32 x, y, z, w;
};

class SphereSweepTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
    // A dirty stack: a frame slot the code forgets to write shows.
    for (u32 a = STACK_TOP - 0x800; a < STACK_TOP; a += 4) psp_store_u32(a, 0xEEEEEEEE);
    const u32 grid[4] = {64, 64, 4, 4};  // 256 x 256
    for (u32 k = 0; k < 4; ++k) psp_store_u32(GRID + 4 * k, grid[k]);
    psp_store_u32(GRID + 24, GRID + 0x100);
    for (u32 i = 0; i < 16; ++i) psp_store_u32(GRID + 0x100 + 4 * i, LIST);
    psp_store_u32(LIST, WALL);
    psp_store_u32(LIST + 4, 0xFFFFFFFF);
    psp_store_u16(WALL + 2, 0x4000);
    const f32 wall[13] = {100, 0, 0, 100, 0, 200, 100, 200, 0, -1, 0, 0, 100};
    for (u32 k = 0; k < 13; ++k) psp_store_float(WALL + 4 + 4 * k, wall[k]);
    psp_store_u32(MAP + 528, GRID);
    psp_store_float(MAP + 536, 1.0f / 64.0f);
    psp_store_float(MAP + 540, 1.0f / 64.0f);
    psp_store_u32(0x089CC438, GAME_STATE);
    for (u32 k = 0; k < 4; ++k) psp_store_u8(0x09CD37F0 + k, 0xFF);
  }
  static void put(u32 at, Vf v) {
    psp_store_float(at, v.x);
    psp_store_float(at + 4, v.y);
    psp_store_float(at + 8, v.z);
    psp_store_float(at + 12, v.w);
  }
  static Vf get(u32 at) {
    return {psp_load_float(at), psp_load_float(at + 4), psp_load_float(at + 8), psp_load_float(at + 12)};
  }
  u32 clip(Vf start, Vf target) {
    put(START, start);
    put(TARGET, target);
    put(OUT, {9, 9, 9, 9});
    reg(R_A0) = MAP;
    reg(R_A1) = OUT;
    reg(R_A2) = TARGET;
    reg(R_A3) = START;
    call(gs::segment_clip_to_grid_interior::address);
    return reg(R_V0);
  }
  u32 sweep(Vf start, Vf target, u32 mask) {
    put(START, start);
    put(TARGET, target);
    put(POS, target);
    reg(R_A0) = MAP;
    reg(R_A1) = START;
    reg(R_A2) = TARGET;
    reg(R_A3) = POS;
    reg(R_T0) = mask;
    guest_regs.f[12] = 10.0f;
    call(gs::sphere_sweep_resolve::address);
    EXPECT_EQ(reg(R_RA), 0u);
    return reg(R_V0);
  }
};

TEST_F(SphereSweepTest, Clip) {
  EXPECT_EQ(clip({50, 0, 50, 1}, {60, 5, 70, 3}), 0u);
  EXPECT_EQ(get(OUT).x, 60.0f);
  EXPECT_EQ(get(OUT).w, 3.0f);
  EXPECT_EQ(clip({50, 0, 50, 1}, {298, 0, 50, 3}), 1u);  // pulled back to x = 248
  EXPECT_EQ(get(OUT).x, 248.0f);
  EXPECT_EQ(get(OUT).z, 50.0f);
  EXPECT_EQ(clip({50, 0, 50, 1}, {300, 10, 300, 3}), 1u);  // then z too, on the same line
  EXPECT_EQ(get(OUT).z, 248.0f);
  EXPECT_NEAR(get(OUT).x, 248.0f, 1e-3f);
  EXPECT_EQ(get(OUT).w, 3.0f);
  EXPECT_EQ(clip({8, 0, 248, 1}, {20, 0, 20, 3}), 0u);  // a start on the border is inside
  EXPECT_EQ(clip({7.9f, 0, 50, 1}, {20, 0, 20, 3}), 0xFFFFFFFFu);
  EXPECT_EQ(get(OUT).x, 9.0f);
  EXPECT_EQ(clip({50, 0, 50, 1}, {-50, 0, 50, 3}), 1u);
  EXPECT_EQ(get(OUT).x, 8.0f);
}

TEST_F(SphereSweepTest, SweepPushesInThreeDimensions) {
  EXPECT_EQ(sweep({80, 10, 100, 0}, {95, 10, 100, 0}, 0x8001), 1u);
  EXPECT_NEAR(get(POS).x, 90.0f, 1e-3f);
  EXPECT_EQ(psp_load_u8(MAP + 553), 1u);
  psp_store_u32(GAME_STATE + 0x6AF14, 0x2);  // the wall's flag 0x4000 is now excluded
  EXPECT_EQ(sweep({80, 10, 100, 0}, {95, 10, 100, 0}, 0x8001), 0u);
  EXPECT_EQ(get(POS).x, 95.0f);
  psp_store_u32(GAME_STATE + 0x6AF14, 0);
  EXPECT_EQ(sweep({20, 10, 100, 0}, {40, 10, 100, 0}, 0), 0u);  // nothing in reach
  EXPECT_EQ(get(POS).x, 40.0f);
  psp_store_u8(MAP + 552, 5);
  EXPECT_EQ(sweep({2, 10, 100, 0}, {40, 10, 100, 0}, 0), 0xFFFFFFFFu);  // start outside
  EXPECT_EQ(psp_load_u8(MAP + 552), 5u);
}

}  // namespace
