// The point queries over a small ground grid: the probe's floor choice, the ceiling query and
// the flag-0x10 floor test.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_sub/collision_map/collision_test_map.h"
#include "game/kit/guest_test.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gs = game::game_sub;
using namespace collision_test;

constexpr u32 GRID = 0x08E10000, LIST = GRID + 0x200, POLYGONS = GRID + 0x400;
constexpr u32 POINT = 0x08C00000, REF = 0x08C00010, OUT = 0x08C00020, ATTR = 0x08C00030;
constexpr u32 AREA_MANAGER = 0x08D10000, AREA = 0x08D10100, AREA_VTABLE = 0x08D10200, STAGE = 0x08D10300,
              SURFACES = 0x08D10400, STAGE_RECORD_FN = 0x09C9B000;

class PointQueriesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
    const u32 grid[4] = {64, 64, 4, 4};
    for (u32 k = 0; k < 4; ++k) psp_store_u32(GRID + 4 * k, grid[k]);
    psp_store_u32(GRID + 24, GRID + 0x100);
    for (u32 i = 0; i < 16; ++i) psp_store_u32(GRID + 0x100 + 4 * i, LIST);
    psp_store_u32(LIST, 0xFFFFFFFF);
    psp_store_u32(COLLISION_MAP + 532, GRID);
    psp_store_float(COLLISION_MAP + 544, 1.0f / 64.0f);
    psp_store_float(COLLISION_MAP + 548, 1.0f / 64.0f);
    psp_store_u32(COLLISION_MAP_PTR, COLLISION_MAP);
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    psp_store_u32(AREA_MANAGER, AREA);
    psp_store_u32(AREA, AREA_VTABLE);
    psp_store_u32(AREA_VTABLE + 40, STAGE_RECORD_FN);
    psp_store_u32(STAGE + 12, SURFACES);
    fake_fn(STAGE_RECORD_FN, [] { kit::reg(R_V0) = STAGE; });
  }
  // A level polygon over the test area at height h, facing up (ny 1) or down (ny -1).
  void add(f32 h, u32 surface = 0, bool down = false) {
    const u32 poly = POLYGONS + 56 * polygons;
    psp_store_u8(poly, surface);
    psp_store_u8(poly + 1, 0x40 + polygons);
    psp_store_u16(poly + 2, 0x100 + polygons);
    // Corners of negative orientation for a face up, positive for a face down.
    const f32 up[9] = {0, h, 0, 0, h, 200, 200, h, 0}, dn[9] = {0, h, 0, 200, h, 0, 0, h, 200};
    for (u32 k = 0; k < 9; ++k) psp_store_float(poly + 4 + 4 * k, down ? dn[k] : up[k]);
    psp_store_float(poly + 40, 0);
    psp_store_float(poly + 44, down ? -1.0f : 1.0f);
    psp_store_float(poly + 48, 0);
    psp_store_float(poly + 52, down ? h : -h);
    psp_store_u32(LIST + 4 * polygons, poly);
    psp_store_u32(LIST + 4 * (polygons + 1), 0xFFFFFFFF);
    ++polygons;
  }
  void reset() {
    polygons = 0;
    psp_store_u32(LIST, 0xFFFFFFFF);
  }
  f32 probe(f32 y, bool with_ref = false, f32 ref_y = 0) {
    put(POINT, {20, y, 30, 0});
    put(REF, {0, ref_y, 0, 0});
    reg(R_A0) = COLLISION_MAP;
    reg(R_A1) = POINT;
    reg(R_A2) = with_ref ? REF : 0;
    call(gs::collision_probe_a::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    return guest_regs.f[0];
  }
  u32 polygons = 0;
};

TEST_F(PointQueriesTest, ProbeChoosesAFloor) {
  EXPECT_EQ(probe(10), 10.0f);  // no polygon: the point's own y
  struct Case {
    std::vector<f32> floors;
    f32 y;
    f32 want;
  };
  const Case cases[] = {{{500}, 10, 500}, {{0, 200}, 10, 0}, {{0, 200}, 150, 200}, {{300, 400}, 10, 300},
                        {{400, 300, 500}, 10, 300},
                        {{-0.0f}, 10, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    reset();
    for (f32 h : c.floors) add(h);
    const f32 got = probe(c.y);
    EXPECT_EQ(got, c.want);
    EXPECT_FALSE(std::signbit(got));
  }
  put(POINT, {2, 10, 30, 0});  // outside the grid: the point's own y
  reg(R_A0) = COLLISION_MAP;
  reg(R_A1) = POINT;
  reg(R_A2) = 0;
  call(gs::collision_probe_a::address);
  EXPECT_EQ(guest_regs.f[0], 10.0f);
  // A reference 30 above narrows the range; one at the same y makes the limit the point's y.
  reset();
  add(0);
  add(35);
  EXPECT_EQ(probe(10, true, 40), 35.0f);
  EXPECT_EQ(probe(10, true, 30), 0.0f);
  reset();
  add(10);
  add(5);
  EXPECT_EQ(probe(10, true, 10), 10.0f);  // a floor exactly at the limit is accepted
}

TEST_F(PointQueriesTest, ProbeSurfaceFlags) {
  psp_store_u8(SURFACES + 4 * 1, 0x20);
  psp_store_u8(SURFACES + 4 * 2, 0x40);
  psp_store_u8(SURFACES + 4 * 3, 0x80);
  add(5);
  add(8, 1);   // never a candidate
  add(9, 2);
  EXPECT_EQ(probe(10), 5.0f);
  add(-50, 3);  // ends the scan as the only candidate
  add(7);
  EXPECT_EQ(probe(10), -50.0f);
  reset();
  for (u32 i = 0; i < 5; ++i) add(1.0f + i);
  add(-50, 3);  // after the fifth candidate: too late
  EXPECT_EQ(probe(10), 5.0f);
}

TEST_F(PointQueriesTest, CeilingQuery) {
  auto query = [this](f32 before) {
    put(POINT, {20, 0, 30, 0});
    psp_store_float(OUT, before);
    psp_store_u32(ATTR, 0x77777777);
    reg(R_A0) = COLLISION_MAP;
    reg(R_A1) = POINT;
    reg(R_A2) = OUT;
    reg(R_A3) = ATTR;
    call(gs::collision_point_query::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    return reg(R_V0);
  };
  add(50);            // facing up: not a ceiling
  EXPECT_EQ(query(-0.0f), 0u);
  EXPECT_EQ(psp_load_u32(OUT), 0u);
  EXPECT_EQ(psp_load_u32(ATTR), 0x77777777u);
  add(80, 4, true);
  add(90, 5, true);   // the later one wins
  EXPECT_EQ(query(3.0f), 1u);
  EXPECT_EQ(psp_load_float(OUT), 90.0f);
  EXPECT_EQ(psp_load_u8(ATTR), 5u);
  EXPECT_EQ(psp_load_u8(ATTR + 1), 0x42u);
  EXPECT_EQ(psp_load_u16(ATTR + 2), 0x102u);
}

TEST_F(PointQueriesTest, Flag10Floor) {
  auto over = [this]() {
    put(POINT, {20, 0, 30, 0});
    reg(R_A0) = COLLISION_MAP;
    reg(R_A1) = POINT;
    call(gs::point_over_flag10_floor::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    return reg(R_V0);
  };
  psp_store_u8(SURFACES + 4 * 1, 0x10);
  psp_store_u8(SURFACES + 4 * 2, 0xEF);
  EXPECT_EQ(over(), 0u);
  add(5, 2);
  EXPECT_EQ(over(), 0u);
  add(6, 1);
  add(7, 2);
  EXPECT_EQ(over(), 1u);
  reset();
  add(6, 1, true);  // facing down: not a floor
  EXPECT_EQ(over(), 0u);
}

}  // namespace
