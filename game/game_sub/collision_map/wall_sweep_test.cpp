// The actors' wall sweeps against a one-wall map, with the gathering, contact and resolver
// routines running for real.
#include <gtest/gtest.h>

#include "game/game_sub/collision_map/collision_test_map.h"
#include "game/kit/guest_test.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/game_sub.h"

namespace {

namespace gs = game::game_sub;
using namespace collision_test;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000, START = 0x08C10000, END = 0x08C10010;
constexpr u32 AREA_MANAGER = 0x08D10000, AREA = 0x08D10100, AREA_VTABLE = 0x08D10200, STAGE = 0x08D10300,
              SURFACES = 0x08D10400, STAGE_RECORD_FN = 0x09C9B000;

class WallSweepTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
    make_wall_map(0x0010);
    psp_store_u8(WALL, 3);  // surface index
    psp_store_u8(WALL + 1, 0x5A);
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    psp_store_u32(AREA_MANAGER, AREA);
    psp_store_u32(AREA, AREA_VTABLE);
    psp_store_u32(AREA_VTABLE + 40, STAGE_RECORD_FN);
    psp_store_u32(STAGE + 12, SURFACES);
    fake_fn(STAGE_RECORD_FN, [] { kit::reg(R_V0) = STAGE; });
    fake_fn(eb::actor_action_pair_test::address, [this] { kit::reg(R_V0) = pair; });
    psp_store_u16(ACTOR + 486, 1);
  }
  void sweep(u32 fn, f32 x0, f32 x1, f32 radius, u32 mask) {
    const f32 s[4] = {x0, 10, 100, 1}, e[4] = {x1, 10, 100, 1};
    for (u32 k = 0; k < 4; ++k) {
      psp_store_float(START + 4 * k, s[k]);
      psp_store_float(END + 4 * k, e[k]);
      psp_store_float(ACTOR + 512 + 4 * k, e[k]);
    }
    reg(R_A0) = COLLISION_MAP;
    reg(R_A1) = START;
    reg(R_A2) = END;
    reg(R_A3) = mask;
    reg(R_T0) = ACTOR;
    guest_regs.f[12] = radius;
    call(fn);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  }
  static f32 x() { return psp_load_float(ACTOR + 512); }
  static u32 list(u32 k, u32 field) { return COLLISION_MAP + 132 + 12 * k + field; }
  u32 pair = 0;
};

TEST_F(WallSweepTest, NarrowSweepPushesAndRecords) {
  psp_store_u8(SURFACES + 4 * 3, 0x01);
  psp_store_u32(ACTOR + 632, 0x1);  // earlier bits of the frame stay
  psp_store_u16(list(1, 0), 0x7777);  // a stale entry past the new one: the end mark goes there
  sweep(gs::actor_wall_sweep::address, 80, 95, 10, 0x8004);
  EXPECT_NEAR(x(), 90.0f, 1e-3f);
  EXPECT_EQ(psp_load_u8(COLLISION_MAP + 552), 1u);
  EXPECT_EQ(psp_load_u8(COLLISION_MAP + 553), 1u);
  EXPECT_EQ(psp_load_u32(COLLISION_MAP + 600), WALL);
  EXPECT_EQ(psp_load_u16(list(0, 0)), 3u);      // in use, surface flag 0x01
  EXPECT_EQ(psp_load_u16(list(0, 2)), 0x4000u);  // on the actor's +x side, yaw 0
  EXPECT_EQ(psp_load_u32(list(0, 4)), WALL + 40);
  EXPECT_EQ(psp_load_u8(list(0, 8)), 0x5Au);
  EXPECT_EQ(psp_load_u16(list(1, 0)), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 632), 0x1u | (1u << 8));
}

TEST_F(WallSweepTest, NarrowSweepPutsAFrontSurfaceFirst) {
  // A second wall in the plane z = 110 facing -z, listed after the first in every cell; only
  // its surface (4) has flag 0x01, so its entry is swapped to the front of the list.
  constexpr u32 WALL2 = WALL + 0x80;
  psp_store_u32(WALL_LIST + 4, WALL2);
  psp_store_u32(WALL_LIST + 8, 0xFFFFFFFF);
  psp_store_u8(WALL2, 4);
  psp_store_u8(WALL2 + 1, 0x6B);
  const f32 wall2[13] = {0, 0, 110, 0, 200, 110, 200, 0, 110, 0, 0, -1, 110};
  for (u32 k = 0; k < 13; ++k) psp_store_float(WALL2 + 4 + 4 * k, wall2[k]);
  psp_store_u8(SURFACES + 4 * 3, 0x00);
  psp_store_u8(SURFACES + 4 * 4, 0x01);
  const f32 s[4] = {80, 10, 92, 1}, e[4] = {95, 10, 105, 1};
  for (u32 k = 0; k < 4; ++k) {
    psp_store_float(START + 4 * k, s[k]);
    psp_store_float(END + 4 * k, e[k]);
    psp_store_float(ACTOR + 512 + 4 * k, e[k]);
  }
  psp_store_u16(list(2, 0), 0x7777);
  reg(R_A0) = COLLISION_MAP;
  reg(R_A1) = START;
  reg(R_A2) = END;
  reg(R_A3) = 0x8004;
  reg(R_T0) = ACTOR;
  guest_regs.f[12] = 10.0f;
  call(gs::actor_wall_sweep::address);
  ASSERT_EQ(psp_load_u8(COLLISION_MAP + 553), 2u);
  EXPECT_EQ(psp_load_u8(COLLISION_MAP + 640), 0u);  // the first wall resolved first
  EXPECT_EQ(psp_load_u16(list(0, 0)), 3u);
  EXPECT_EQ(psp_load_u16(list(0, 2)), 0x12E5u);  // ahead along z, a little to +x
  EXPECT_EQ(psp_load_u32(list(0, 4)), WALL2 + 40);
  EXPECT_EQ(psp_load_u8(list(0, 8)), 0x6Bu);
  EXPECT_EQ(psp_load_u16(list(1, 0)), 1u);
  EXPECT_EQ(psp_load_u16(list(1, 2)), 0x2D1Du);
  EXPECT_EQ(psp_load_u32(list(1, 4)), WALL + 40);
  EXPECT_EQ(psp_load_u8(list(1, 8)), 0x5Au);
  EXPECT_EQ(psp_load_u16(list(2, 0)), 0u);
}

TEST_F(WallSweepTest, NarrowSweepExclusionAndOutside) {
  sweep(gs::actor_wall_sweep::address, 80, 95, 10, 0x0010);  // the wall's flag is excluded
  EXPECT_EQ(x(), 95.0f);
  EXPECT_EQ(psp_load_u8(COLLISION_MAP + 552), 0u);
  EXPECT_EQ(psp_load_u16(list(0, 0)), 0u);
  pair = 1;  // an accepted actor: the mask loses 0x8000 only
  psp_store_u16(WALL + 2, 0x8000);
  sweep(gs::actor_wall_sweep::address, 80, 95, 10, 0x8004);
  EXPECT_NEAR(x(), 90.0f, 1e-3f);
  // An end point outside the grid's interior: nothing is written at all.
  psp_store_u8(COLLISION_MAP + 552, 7);
  psp_store_u32(ACTOR + 632, 0);
  sweep(gs::actor_wall_sweep::address, 2, 4, 10, 0);
  EXPECT_EQ(psp_load_u8(COLLISION_MAP + 552), 7u);
  EXPECT_EQ(psp_load_u32(ACTOR + 632), 0u);
}

TEST_F(WallSweepTest, WideSweepRaisesTheWallFlag) {
  psp_store_u8(SURFACES + 4 * 3, 0x02);
  psp_store_u8(ACTOR + 638, 9);
  psp_store_u32(ACTOR + 632, 0x1);
  sweep(gs::actor_wall_sweep_wide::address, 50, 75, 40, 0x8004);
  EXPECT_NEAR(x(), 60.0f, 1e-3f);
  EXPECT_EQ(psp_load_u8(ACTOR + 638), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + 632), 0x1u | (1u << 8));  // the wall on the +x side, yaw 0
  EXPECT_EQ(psp_load_u8(COLLISION_MAP + 2256), 0u);  // n = 1: x from trunc(75 / 64) - 1
  EXPECT_EQ(psp_load_u8(COLLISION_MAP + 2258), 2u);
  psp_store_u8(SURFACES + 4 * 3, 0x01);
  // Near the far z edge the block's last row is clamped to the grid: z 200 gives rows 2 to 3.
  psp_store_float(START + 8, 200.0f);
  psp_store_float(END + 8, 200.0f);
  reg(R_A0) = COLLISION_MAP;
  reg(R_A1) = START;
  reg(R_A2) = END;
  reg(R_A3) = 0;
  reg(R_T0) = ACTOR;
  guest_regs.f[12] = 40.0f;
  call(gs::actor_wall_sweep_wide::address);
  EXPECT_EQ(psp_load_u8(COLLISION_MAP + 2257), 2u);
  EXPECT_EQ(psp_load_u8(COLLISION_MAP + 2259), 3u);
  // Near column 0 the first column is raised to 0: x 20 gives columns 0 to 2.
  psp_store_float(START, 20.0f);
  psp_store_float(END, 20.0f);
  reg(R_A0) = COLLISION_MAP;
  reg(R_A1) = START;
  reg(R_A2) = END;
  reg(R_A3) = 0;
  reg(R_T0) = ACTOR;
  guest_regs.f[12] = 40.0f;
  call(gs::actor_wall_sweep_wide::address);
  EXPECT_EQ(psp_load_u8(COLLISION_MAP + 2256), 0u);
  EXPECT_EQ(psp_load_u8(COLLISION_MAP + 2258), 2u);
  sweep(gs::actor_wall_sweep_wide::address, 50, 55, 40, 0x8004);  // 45 away: no contact
  EXPECT_EQ(psp_load_u8(ACTOR + 638), 0u);
  EXPECT_EQ(x(), 55.0f);
}

}  // namespace
