// The segment hit walks over a grid whose cells all list the same polygons.
#include <gtest/gtest.h>

#include "game/game_sub/collision_map/ground_test_map.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
using collision_test::V3;

constexpr u32 S = 0x08C10000, T = 0x08C10010, OUT = 0x08C10020;

class SegmentWalksTest : public collision_test::GroundMapTest {
 protected:
  // Runs the walk at `fn` from s to t (t's w 7.0) with the output primed to 9s.
  u32 walk(u32 fn, V3 s, V3 t, u32 mask = 0) {
    put3(S, s, 5.0f);
    put3(T, t, 7.0f);
    put3(OUT, {9, 9, 9}, 9.0f);
    reg(R_A0) = COLLISION_MAP;
    reg(R_A1) = S;
    reg(R_A2) = T;
    reg(R_A3) = OUT;
    reg(R_T0) = mask;
    guest_regs.f[12] = 40.0f;  // not a radius: the walks pass their own
    call(fn);
    return reg(R_V0);
  }
  void expect_out(V3 want, f32 w) {
    const V3 got = get3(OUT);
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
    EXPECT_EQ(psp_load_float(OUT + 12), w);
  }
};

constexpr u32 WALKS[3] = {gs::collision_segment_hit::address, gs::collision_segment_hit_open::address,
                          gs::collision_contact_segment_hit::address};

TEST_F(SegmentWalksTest, FirstCrossingNearestTheStart) {
  for (u32 fn : WALKS) {
    SCOPED_TRACE(fn);
    for (u32 order = 0; order < 2; ++order) {
      clear_polygons();
      add_floor(order == 0 ? 0.0f : 50.0f);
      add_floor(order == 0 ? 50.0f : 0.0f);
      EXPECT_EQ(walk(fn, {40, 100, 60}, {60, -20, 40}), 1u);  // down through both floors
      expect_out({40 + 20 * 50.0f / 120.0f, 50, 60 - 20 * 50.0f / 120.0f}, 7.0f);
      EXPECT_EQ(walk(fn, {50, -20, 50}, {50, 100, 50}), 1u);  // up from below: the lower one
      expect_out({50, 0, 50}, 7.0f);
      // Each polygon is tested once however many cells list it.
      EXPECT_EQ(psp_load_u32(COLLISION_MAP + 596), 2u);
    }
  }
}

TEST_F(SegmentWalksTest, SegmentsThatPass) {
  struct Case {
    const char* what;
    V3 s, t;
    u32 want;
    V3 out;
  };
  const Case cases[] = {
      {"above both", {50, 100, 50}, {80, 60, 70}, 0, {80, 60, 70}},
      {"ends on the plane from the front", {50, 100, 50}, {50, 50, 50}, 0, {50, 50, 50}},
      {"ends on the plane from the back", {50, 20, 50}, {50, 50, 50}, 1, {50, 50, 50}},
      {"lies in the plane", {20, 50, 50}, {120, 50, 60}, 0, {120, 50, 60}},
      {"a single point", {50, 30, 50}, {50, 30, 50}, 0, {50, 30, 50}},
      {"crosses outside the triangle", {200, 100, 200}, {200, 20, 200}, 0, {200, 20, 200}},
  };
  for (u32 fn : WALKS) {
    clear_polygons();
    add_floor(50.0f);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << fn << " " << c.what);
      EXPECT_EQ(walk(fn, c.s, c.t), c.want);
      expect_out(c.out, 7.0f);
    }
  }
}

TEST_F(SegmentWalksTest, GroundWalksOutsideTheGridLeaveTheOutput) {
  add_floor(50.0f);
  for (u32 fn : {WALKS[0], WALKS[1]}) {
    SCOPED_TRACE(fn);
    EXPECT_EQ(walk(fn, {300, 100, 50}, {400, 0, 50}), 0u);  // the box lies past x = 248
    expect_out({9, 9, 9}, 9.0f);
    EXPECT_EQ(walk(fn, {-50, 100, 50}, {4, 0, 50}), 0u);
    expect_out({9, 9, 9}, 9.0f);
  }
}

TEST_F(SegmentWalksTest, OpenWalkPassesFlaggedSurfaces) {
  const u32 cases[][2] = {{0x20, 0}, {0x40, 0}, {0x60, 0}, {0x10, 50}, {0x80, 50}, {0x00, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    clear_polygons();
    add_floor(0.0f);
    add_floor(50.0f, 2);
    psp_store_u8(SURFACES + 4 * 2, c[0]);
    EXPECT_EQ(walk(WALKS[1], {50, 100, 50}, {50, -20, 50}), 1u);
    expect_out({50, static_cast<f32>(c[1]), 50}, 7.0f);
    // The surface flags mean nothing to the other ground walk.
    EXPECT_EQ(walk(WALKS[0], {50, 100, 50}, {50, -20, 50}), 1u);
    expect_out({50, 50, 50}, 7.0f);
  }
  EXPECT_EQ(calls(STAGE_RECORD_FN), 6u);  // once per walk, not per polygon
  clear_polygons();
  add_floor(50.0f, 2);
  psp_store_u8(SURFACES + 4 * 2, 0x20);
  EXPECT_EQ(walk(WALKS[1], {50, 100, 50}, {50, -20, 50}), 0u);  // passed, and nothing behind
  expect_out({50, -20, 50}, 7.0f);
}

TEST_F(SegmentWalksTest, ContactWalkMasksAndEnds) {
  add_floor(0.0f, 0, 0x0001);
  add_floor(50.0f, 0, 0x4004);
  const u32 fn = WALKS[2];
  struct Case {
    u32 mask, state;
    f32 y;
  };
  const Case cases[] = {
      {0x0000, 0, 50}, {0x0004, 0, 0}, {0x0008, 0, 50}, {0x0000, 2, 0}, {0x0001, 2, -20},
      {0x0005, 0, -20}, {0x10001, 0, 50},  // the polygons' 16 bits only meet the mask's
      {0x0001, 0xFFFFFFFD, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.mask << " state " << c.state);
    psp_store_u32(GAME_STATE + 0x6AF14, c.state);
    EXPECT_EQ(walk(fn, {50, 100, 50}, {50, -20, 50}, c.mask), c.y != -20 ? 1u : 0u);
    expect_out({50, c.y, 50}, 7.0f);
  }
  psp_store_u32(GAME_STATE + 0x6AF14, 0);
  // An end outside the contact grid's margin box is the hit, S first.
  EXPECT_EQ(walk(fn, {4, 100, 50}, {300, -20, 50}), 1u);
  expect_out({4, 100, 50}, 5.0f);
  EXPECT_EQ(walk(fn, {50, 100, 50}, {50, -20, 250}), 1u);
  expect_out({50, -20, 250}, 7.0f);
  EXPECT_EQ(walk(fn, {50, 100, 7.9f}, {50, -20, 50}), 1u);
  expect_out({50, 100, 7.9f}, 5.0f);
}

TEST_F(SegmentWalksTest, WalksOnlyTheirGridsCells) {
  // Cell (1, 2) of one grid lists a floor at 50; every other cell of that grid lists one at 70,
  // which any cell visited outside the segment's box (x 64..127, z 128..191) would show. The
  // other grid lists nothing.
  constexpr u32 OTHER = GRID + 0x800, OTHER_CELLS = OTHER + 0x100, EMPTY = OTHER + 0x200;
  constexpr u32 HIGH_LIST = LIST + 0x20;
  const u32 floor = add_floor(50.0f);
  const u32 high = add_floor(70.0f);
  psp_store_u32(LIST + 4, 0xFFFFFFFF);  // the shared list: the floor at 50 alone
  psp_store_u32(HIGH_LIST, high);
  psp_store_u32(HIGH_LIST + 4, 0xFFFFFFFF);
  for (u32 i = 0; i < 16; ++i) psp_store_u32(CELLS + 4 * i, HIGH_LIST);
  psp_store_u32(CELLS + 4 * (1 * 4 + 2), LIST);
  EXPECT_EQ(psp_load_u32(LIST), floor);
  const u32 grid[4] = {64, 64, 4, 4};
  for (u32 k = 0; k < 4; ++k) psp_store_u32(OTHER + 4 * k, grid[k]);
  psp_store_u32(OTHER + 24, OTHER_CELLS);
  psp_store_u32(EMPTY, 0xFFFFFFFF);
  for (u32 i = 0; i < 16; ++i) psp_store_u32(OTHER_CELLS + 4 * i, EMPTY);
  const V3 s{70, 100, 130}, t{100, -20, 150};
  // The ground walks read the ground grid (+532), the contact walk the contact grid (+528).
  for (u32 ground = 0; ground < 2; ++ground) {
    SCOPED_TRACE(ground);
    psp_store_u32(COLLISION_MAP + 532, ground != 0 ? GRID : OTHER);
    psp_store_u32(COLLISION_MAP + 528, ground != 0 ? OTHER : GRID);
    for (u32 fn : WALKS) {
      const bool reads_grid = (fn == WALKS[2]) == (ground == 0);
      EXPECT_EQ(walk(fn, s, t), reads_grid ? 1u : 0u);
      if (reads_grid) expect_out({70 + 30 * 50.0f / 120.0f, 50, 130 + 20 * 50.0f / 120.0f}, 7.0f);
    }
  }
}

TEST_F(SegmentWalksTest, PolygonsListedInManyCellsAreTestedOnce) {
  add_floor(0.0f);
  add_floor(50.0f);
  for (u32 fn : WALKS) {
    SCOPED_TRACE(fn);
    // Boxes of three and of nine cells, each cell listing both floors.
    EXPECT_EQ(walk(fn, {20, 100, 30}, {150, -20, 40}), 1u);
    EXPECT_EQ(psp_load_u32(COLLISION_MAP + 596), 2u);
    expect_out({20 + 130 * 50.0f / 120.0f, 50, 30 + 10 * 50.0f / 120.0f}, 7.0f);
    EXPECT_EQ(walk(fn, {20, 100, 30}, {150, 80, 140}), 0u);
    EXPECT_EQ(psp_load_u32(COLLISION_MAP + 596), 2u);
  }
}

}  // namespace
