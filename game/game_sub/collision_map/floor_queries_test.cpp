// The x/z triangle tests and the floor-height queries over a small attached ground grid.
#include <gtest/gtest.h>

#include <bit>

#include <cmath>
#include <vector>

#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_sub/collision_map/ground_test_map.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;

constexpr u32 POINT = 0x08D00000;
constexpr u32 OUT = 0x08D00100;
constexpr u32 A = 0x08D00200, B = 0x08D00210, P = 0x08D00220;

using collision_test::V3;

// The shared ground map: one list for every cell, the surface table behind the area manager.
class FloorQueriesTest : public collision_test::GroundMapTest {
 protected:
  // A flat floor at height h under the whole test area (negative orientation, facing up).
  void add_floor(f32 h, u32 surface = 0) { add_polygon({0, h, 0}, {0, h, 200}, {200, h, 0}, surface); }
  f32 below(f32 x, f32 y, f32 z) {
    psp_store_float(POINT, x);
    psp_store_float(POINT + 4, y);
    psp_store_float(POINT + 8, z);
    reg(R_A0) = COLLISION_MAP;
    reg(R_A1) = POINT;
    call(gs::collision_floor_height_below::address);
    return guest_regs.f[0];
  }
  u32 at(f32 x, f32 z, f32 before) {
    psp_store_float(POINT, x);
    psp_store_float(POINT + 4, -999.0f);
    psp_store_float(POINT + 8, z);
    psp_store_float(OUT, before);
    reg(R_A0) = COLLISION_MAP;
    reg(R_A1) = OUT;
    reg(R_A2) = POINT;
    call(gs::collision_floor_height_at::address);
    return reg(R_V0);
  }
  static void pt(u32 at, f32 x, f32 z) {
    psp_store_float(at, x);
    psp_store_float(at + 4, z);
  }
};

TEST_F(FloorQueriesTest, CrossAndPointInTriangle) {
  constexpr u32 C = 0x08D00230;
  auto cross = [this](u32 a, u32 b, u32 p) {
    reg(R_A0) = a;
    reg(R_A1) = b;
    reg(R_A2) = p;
    call(gs::collision_cross_xz::address);
    return guest_regs.f[0];
  };
  auto inside = [this](u32 v0, u32 v1, u32 v2, f32 x, f32 z, f32 orientation) {
    pt(0x08D00300, x, z);
    reg(R_A0) = v0;
    reg(R_A1) = v1;
    reg(R_A2) = v2;
    reg(R_A3) = 0x08D00300;
    guest_regs.f[12] = orientation;
    call(gs::collision_point_in_triangle_xz::address);
    return reg(R_V0);
  };
  pt(A, 0, 0);
  pt(B, 0, 10);
  pt(C, 10, 0);
  EXPECT_EQ(cross(A, B, C), -100.0f);
  EXPECT_EQ(inside(A, B, C, 2, 2, -100.0f), 1u);
  EXPECT_EQ(inside(A, B, C, 0, 5, -100.0f), 1u);   // on an edge
  EXPECT_EQ(inside(A, B, C, 10, 0, -100.0f), 1u);  // on a corner
  EXPECT_EQ(inside(A, B, C, 6, 6, -100.0f), 0u);
  EXPECT_EQ(inside(A, B, C, -1, 5, -100.0f), 0u);
  EXPECT_EQ(cross(A, C, B), 100.0f);
  EXPECT_EQ(inside(A, C, B, 2, 2, 100.0f), 2u);
  EXPECT_EQ(inside(A, C, B, 0, 5, 100.0f), 2u);
  EXPECT_EQ(inside(A, C, B, 6, 6, 100.0f), 0u);
  EXPECT_EQ(inside(A, C, B, 2, 2, NAN), 2u);       // NaN counts as positive
  EXPECT_EQ(inside(A, C, B, 2, 2, 0.0f), 0u);
  EXPECT_EQ(inside(A, C, B, 2, 2, -0.0f), 0u);
  pt(C, 0, 20);  // collinear corners
  EXPECT_EQ(cross(A, B, C), 0.0f);
  // Products 2.0 and the float above it snap to an edge value of exactly 0.
  pt(A, 0, 0);
  pt(B, 1, 2);
  pt(P, 1, std::nextafter(2.0f, 3.0f));  // p = 1 x z(P), q = 1 x 2 ... and the reverse order
  const f32 e = cross(A, B, P);
  EXPECT_EQ(bits(e), 0u) << e;
  pt(P, 1, 2.5f);
  EXPECT_EQ(cross(A, B, P), 0.5f);
  // Tiny products whose bit patterns are one apart snap as well, either one the larger.
  for (const auto& [b_x, p_x] : {std::pair{6u, 5u}, {5u, 6u}}) {
    pt(B, std::bit_cast<f32>(b_x), 1);
    pt(P, std::bit_cast<f32>(p_x), 1);
    EXPECT_EQ(bits(cross(A, B, P)), 0u) << b_x;
  }
}

TEST_F(FloorQueriesTest, FloorBelowChoosesAmongCandidates) {
  struct Case {
    std::vector<f32> floors;
    f32 y, want;
  };
  const Case cases[] = {
      {{}, 17.0f, 17.0f},
      {{217.0f}, 17.0f, 217.0f},             // one candidate: taken however far above
      {{7.0f, 47.0f}, 17.0f, 47.0f},         // the highest within 50 above
      {{77.0f, 97.0f}, 17.0f, 77.0f},        // none within: the lowest
      {{67.5f, 0.0f, 5.0f}, 17.0f, 5.0f},
      {{67.0f, 60.0f, 40.0f, 50.0f, 66.0f, 67.0f}, 17.0f, 67.0f},  // exactly at the limit: taken
      {{67.0f, 90.0f, 80.0f, 70.0f, 68.0f, -50.0f}, 17.0f, 67.0f}, // the sixth is ignored
      {{}, -0.0f, 0.0f},
      {{-0.0f}, 5.0f, 0.0f},
      {{10.0f, 20.0f, 30.0f}, 17.0f, 30.0f},
      {{5.0f, 6.0f}, 17.0f, 6.0f},  // the third window slot still holds 30 from the call before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.floors.size() << " floors, y " << c.y);
    polygons = 0;
    psp_store_u32(LIST, 0xFFFFFFFF);
    for (f32 h : c.floors) add_floor(h);
    const f32 got = below(20.0f, c.y, 30.0f);
    EXPECT_EQ(got, c.want);
    EXPECT_EQ(bits(got), bits(c.want));
  }
}

TEST_F(FloorQueriesTest, FloorAcceptance) {
  add_polygon({0, 100, 0}, {200, 100, 0}, {0, 100, 200});       // facing down: never taken
  add_polygon({0, 0, 0}, {0, 0, 10}, {10, 0, 0});               // the point is outside it
  add_polygon({0, 0, 0}, {0, 200, 200}, {200, 0, 0});           // a slope, y = z
  EXPECT_EQ(below(20.0f, 5.0f, 30.0f), 30.0f);
  // Outside the grid's margin: the point's own y, no polygon looked at.
  EXPECT_EQ(below(7.0f, 5.0f, 30.0f), 5.0f);
  EXPECT_EQ(below(20.0f, 5.0f, 248.0f), 5.0f);
  // A tiny upward triangle with 0 < E < 1 is never taken; one with E >= 1 is.
  polygons = 0;
  psp_store_u32(LIST, 0xFFFFFFFF);
  add_polygon({20, 9, 30}, {20, 9, 30.5f}, {21.5f, 9, 30});  // E = -0.75: negative, taken
  EXPECT_EQ(below(20.2f, 5.0f, 30.1f), 9.0f);
  polygons = 0;
  psp_store_u32(LIST, 0xFFFFFFFF);
  // Positive orientation with an upward normal cannot come from three corners and their own
  // normal, so the normal is written by hand: E = 0.5 (expected 1, answer 2) and E = 2.
  add_polygon({20, 9, 30}, {21, 9, 30}, {20, 9, 30.5f});
  psp_store_float(POLYGONS + 44, 1.0f);
  psp_store_float(POLYGONS + 52, -9.0f);
  EXPECT_EQ(below(20.2f, 5.0f, 30.1f), 5.0f);
  psp_store_float(POLYGONS + 40, 0.0f);
  psp_store_float(POLYGONS + 48, 0.0f);
  psp_store_float(POLYGONS + 28, 24.0f);  // V2 = (24, 32): E = 1 x 2 - 4 x 0 = 2
  psp_store_float(POLYGONS + 36, 32.0f);
  EXPECT_EQ(below(20.2f, 5.0f, 30.1f), 9.0f);
}

TEST_F(FloorQueriesTest, FloorAtTakesTheLastFlaggedSurface) {
  psp_store_u8(SURFACES + 4 * 1, 0x20);
  psp_store_u8(SURFACES + 4 * 2, 0x20 | 0x80);
  psp_store_u8(SURFACES + 4 * 3, 0xDF);
  add_floor(40.0f, 1);
  add_floor(-10.0f, 2);
  add_floor(90.0f, 3);  // not flagged
  EXPECT_EQ(at(20.0f, 30.0f, 5.0f), 1u);
  EXPECT_EQ(psp_load_float(OUT), -10.0f);  // the later flagged one, whatever the heights
  EXPECT_EQ(calls(STAGE_RECORD_FN), 3u);   // asked anew for every accepted polygon
  polygons = 0;
  psp_store_u32(LIST, 0xFFFFFFFF);
  add_floor(90.0f, 3);
  EXPECT_EQ(at(20.0f, 30.0f, 5.0f), 0u);
  EXPECT_EQ(psp_load_float(OUT), 5.0f);
  EXPECT_EQ(at(20.0f, 30.0f, -0.0f), 0u);
  EXPECT_EQ(psp_load_u32(OUT), 0u);  // a stored -0.0 becomes +0.0
  EXPECT_EQ(at(2.0f, 30.0f, -0.0f), 0u);  // outside the grid: the same rule
  EXPECT_EQ(psp_load_u32(OUT), 0u);
  add_floor(-0.0f, 1);
  EXPECT_EQ(at(20.0f, 30.0f, 5.0f), 1u);
  EXPECT_EQ(psp_load_u32(OUT), 0u);
}

}  // namespace
