// The segment collision query over a ground grid and a separate contact grid.
#include <gtest/gtest.h>

#include "game/game_sub/collision_map/ground_test_map.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
using collision_test::V3;

constexpr u32 ACTOR = 0x08C20000, A = 0x08C10000, B = 0x08C10010, QUAD = 0x08C10020;
constexpr u32 CONTACT = 0x08E10000, CONTACT_CELLS = CONTACT + 0x100, EMPTY = CONTACT + 0x200,
              CONTACT_LIST = CONTACT + 0x300, CELL_LISTS = CONTACT + 0x400;
constexpr u32 SURFACE_NOT_FLOOR = 1, SURFACE_MARKED = 2, SURFACE_OTHER = 3;

class SegmentQueryTest : public collision_test::GroundMapTest {
 protected:
  void SetUp() override {
    GroundMapTest::SetUp();
    const u32 grid[4] = {64, 64, 4, 4};
    for (u32 k = 0; k < 4; ++k) psp_store_u32(CONTACT + 4 * k, grid[k]);
    psp_store_u32(CONTACT + 24, CONTACT_CELLS);
    psp_store_u32(EMPTY, 0xFFFFFFFF);
    psp_store_u32(CONTACT_LIST, 0xFFFFFFFF);
    for (u32 i = 0; i < 16; ++i) psp_store_u32(CONTACT_CELLS + 4 * i, EMPTY);
    psp_store_u32(COLLISION_MAP + 528, CONTACT);
    psp_store_u8(SURFACES + 4 * SURFACE_NOT_FLOOR, 0x20);
    psp_store_u8(SURFACES + 4 * SURFACE_MARKED, 0x80);
    psp_store_u8(SURFACES + 4 * SURFACE_OTHER, 0x5F);  // every flag but the two the query reads
  }
  u32 query(V3 a, V3 b, u32 mask = 0, u32 kind = 0) {
    put3(A, a, 5.0f);
    put3(B, b, 6.0f);
    put3(QUAD, {9, 9, 9}, 9.0f);
    psp_store_u8(ACTOR + 488, kind);
    reg(R_A0) = COLLISION_MAP;
    reg(R_A1) = ACTOR;
    reg(R_A2) = A;
    reg(R_A3) = B;
    reg(R_T0) = QUAD;
    reg(R_T1) = mask;
    call(gs::collision_segment_query::address);
    return reg(R_V0);
  }
  static void expect_quad(V3 want) {
    const V3 got = get3(QUAD);
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
    EXPECT_EQ(bits(psp_load_float(QUAD + 12)), 0u);
  }
  // Moves the ground grid's polygons into the contact grid's shared list.
  void to_contact_grid() {
    for (u32 i = 0; i <= polygons; ++i) psp_store_u32(CONTACT_LIST + 4 * i, psp_load_u32(LIST + 4 * i));
    for (u32 i = 0; i < 16; ++i) psp_store_u32(CONTACT_CELLS + 4 * i, CONTACT_LIST);
    psp_store_u32(LIST, 0xFFFFFFFF);
  }
  // Cell (ix, iz) of the ground grid gets a list of its own holding `polygon`.
  void own_list(u32 ix, u32 iz, u32 polygon) {
    const u32 list = CELL_LISTS + 8 * (ix * 4 + iz);
    psp_store_u32(list, polygon);
    psp_store_u32(list + 4, 0xFFFFFFFF);
    psp_store_u32(CELLS + 4 * (ix * 4 + iz), list);
  }
};

TEST_F(SegmentQueryTest, EndsOutsideAGridAreTheHit) {
  add_floor(50.0f);
  EXPECT_EQ(query({4, 100, 40}, {300, 0, 40}), 1u);  // A outside the ground grid, whatever B
  expect_quad({4, 100, 40});
  EXPECT_EQ(query({40, 100, 40}, {40, 0, 250}), 1u);
  expect_quad({40, 0, 250});
  // A contact grid of 3 x 3 cells (192 wide): its margin box ends at 184.
  psp_store_u32(CONTACT + 8, 3);
  psp_store_u32(CONTACT + 12, 3);
  EXPECT_EQ(query({190, 100, 40}, {40, 0, 40}), 1u);
  expect_quad({190, 100, 40});
  EXPECT_EQ(query({40, 100, 40}, {40, 0, 190}), 1u);
  expect_quad({40, 0, 190});
  EXPECT_EQ(query({40, 100, 40}, {180, 0, 40}), 1u);  // both inside: the floor
  expect_quad({110, 50, 40});
}

TEST_F(SegmentQueryTest, CrossingsAndFreePaths) {
  struct Case {
    const char* what;
    V3 a, b;
    u32 want;
    V3 quad;
  };
  const Case cases[] = {
      {"down the diagonal", {40, 100, 40}, {200, 0, 200}, 1, {120, 50, 120}},
      {"straight down", {60, 80, 70}, {60, 20, 70}, 1, {60, 50, 70}},
      {"straight up", {60, 20, 70}, {60, 80, 70}, 1, {60, 50, 70}},
      {"ends on the plane from above", {60, 80, 70}, {60, 50, 70}, 0, {60, 50, 70}},
      {"above the floor", {30, 80, 30}, {220, 60, 30}, 0, {220, 60, 30}},
      {"a single point", {30, 60, 30}, {30, 60, 30}, 0, {30, 60, 30}},
      {"back along x", {220, 20, 10}, {20, 80, 10}, 1, {120, 50, 10}},
      {"outside the triangle", {200, 100, 200}, {200, 0, 200}, 0, {200, 0, 200}},
  };
  add_floor(50.0f);
  for (u32 grid = 0; grid < 2; ++grid) {
    if (grid == 1) to_contact_grid();
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (grid ? "contact grid: " : "ground grid: ") << c.what);
      EXPECT_EQ(query(c.a, c.b), c.want);
      expect_quad(c.quad);
    }
  }
}

TEST_F(SegmentQueryTest, FirstCrossingInWalkOrderAndTheNearTest) {
  // The floor at 20 reaches to x + z = 512, so that the diagonal's crossing (182, 182) lies on it.
  const u32 low = add_polygon({0, 20, 0}, {0, 20, 512}, {512, 20, 0}), high = add_floor(80.0f);
  clear_polygons();  // the shared list is empty; cells get their own
  // From x cell 3 back to 0 along z cell 0: cell 3 is walked first, so the floor at 20 (the
  // crossing further from A) ends the query.
  own_list(3, 0, low);
  own_list(0, 0, high);
  EXPECT_EQ(query({220, 100, 20}, {20, 0, 20}), 1u);
  expect_quad({220 - 200 * 80.0f / 100.0f, 20, 20});
  EXPECT_EQ(query({20, 100, 20}, {220, 0, 20}), 1u);  // and the other way
  expect_quad({20 + 200 * 20.0f / 100.0f, 80, 20});
  own_list(3, 0, high);  // walking down x: only cell 0 crosses, reached at the walk's end
  psp_store_u32(CELLS + 4 * 12, LIST);
  EXPECT_EQ(query({220, 100, 20}, {20, 0, 20}), 1u);
  expect_quad({220 - 200 * 20.0f / 100.0f, 80, 20});
  own_list(3, 0, low);
  // Along the diagonal: cell (3, 0)'s centre (224, 32) lies 135.8 from the line, beyond the near
  // limit of 90.5 + 6 + 6; cell (2, 0)'s (160, 32) lies 90.5 from it.
  psp_store_u32(CELLS, LIST);
  psp_store_u32(CELLS + 4 * 12, LIST);
  own_list(3, 0, low);
  EXPECT_EQ(query({30, 100, 30}, {220, 0, 220}), 0u);
  expect_quad({220, 0, 220});
  own_list(2, 0, low);
  EXPECT_EQ(query({30, 100, 30}, {220, 0, 220}), 1u);
  expect_quad({30 + 190 * 80.0f / 100.0f, 20, 30 + 190 * 80.0f / 100.0f});
  // Just inside the limit: on the line x = z - 16.25, cell (2, 0)'s centre lies 102.0 from it
  // (the limit is 90.5 plus a tenth of each cell side, 6 + 6).
  psp_store_u32(CELLS + 4 * 12, LIST);
  EXPECT_EQ(query({30, 100, 46.25f}, {203.75f, 0, 220}), 1u);
  expect_quad({30 + 173.75f * 0.8f, 20, 46.25f + 173.75f * 0.8f});
}

TEST_F(SegmentQueryTest, WalksAlongZAndPastPolygonsItDoesNotCross) {
  // Cell (0, 3) alone lists the floor: the walk from z cell 0 to 3 at x cell 0 reaches it.
  const u32 floor = add_floor(50.0f);
  clear_polygons();
  own_list(0, 3, floor);
  EXPECT_EQ(query({20, 100, 20}, {20, 0, 220}), 1u);
  expect_quad({20, 50, 120});
  psp_store_u32(CELLS + 4 * 3, LIST);  // cell (0, 3) back on the shared list
  // A cell whose list holds a floor above the path first, then the one it crosses.
  clear_polygons();
  add_floor(200.0f);
  add_floor(50.0f);
  EXPECT_EQ(query({60, 100, 70}, {60, 0, 70}), 1u);
  expect_quad({60, 50, 70});
  to_contact_grid();
  EXPECT_EQ(query({60, 100, 70}, {60, 0, 70}), 1u);
  expect_quad({60, 50, 70});
}

TEST_F(SegmentQueryTest, PolygonFilters) {
  struct Case {
    u32 surface, flags, mask, kind;
    bool ground_stops, contact_stops;
  };
  const Case cases[] = {
      {0, 0, 0, 0, true, true},
      {SURFACE_NOT_FLOOR, 0, 0, 0, false, true},  // the surface table means nothing to the contact grid
      {SURFACE_MARKED, 0, 0, 0, true, true},
      {SURFACE_MARKED, 0, 0, 8, false, true},
      {SURFACE_MARKED, 0, 0, 14, false, true},
      {SURFACE_MARKED, 0, 0, 26, false, true},
      {SURFACE_MARKED, 0, 0, 34, false, true},
      {SURFACE_MARKED, 0, 0, 9, true, true},
      {0, 0, 0, 8, true, true},
      {SURFACE_OTHER, 0, 0, 8, true, true},
      {0, 0x0100, 0x0100, 0, true, false},  // the mask means nothing to the ground grid
      {0, 0x4000, 0x0100, 0, true, true},
      {0, 0x4000, 0x4100, 0, true, false},
      {0, 0x0001, 0x10001, 0, true, false},
      {0, 0x0001, 0x10000, 0, true, true},  // only the mask's low 16 bits count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.surface << " " << std::hex << c.flags << " " << c.mask << std::dec << " kind "
                                    << c.kind);
    clear_polygons();
    for (u32 i = 0; i < 16; ++i) psp_store_u32(CONTACT_CELLS + 4 * i, EMPTY);
    add_floor(50.0f, c.surface, c.flags);
    EXPECT_EQ(query({60, 80, 70}, {60, 20, 70}, c.mask, c.kind), c.ground_stops ? 1u : 0u);
    to_contact_grid();
    EXPECT_EQ(query({60, 80, 70}, {60, 20, 70}, c.mask, c.kind), c.contact_stops ? 1u : 0u);
  }
}

TEST_F(SegmentQueryTest, GroundGridBeforeContactGrid) {
  const u32 high = add_floor(80.0f);
  add_floor(20.0f);
  psp_store_u32(LIST, psp_load_u32(LIST + 4));  // the ground list: the floor at 20 alone
  psp_store_u32(LIST + 4, 0xFFFFFFFF);
  psp_store_u32(CONTACT_LIST, high);
  for (u32 i = 0; i < 16; ++i) psp_store_u32(CONTACT_CELLS + 4 * i, CONTACT_LIST);
  EXPECT_EQ(query({60, 100, 70}, {60, 0, 70}), 1u);
  expect_quad({60, 20, 70});
  psp_store_u32(LIST, 0xFFFFFFFF);  // an empty ground list goes on to the contact list
  EXPECT_EQ(query({60, 100, 70}, {60, 0, 70}), 1u);
  expect_quad({60, 80, 70});
  EXPECT_EQ(calls(STAGE_RECORD_FN), 1u);  // once per ground polygon tested
}

}  // namespace
