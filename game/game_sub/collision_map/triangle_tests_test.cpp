// The working triangle, the point-in-triangle, segment-plane and point-segment tests, and the
// cell block around a point.
#include <gtest/gtest.h>

#include <cmath>

#include "game/kit/guest_test.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/game_sub.h"

namespace {

namespace gs = game::game_sub;

constexpr u32 TRI = 0x08C00000, POLY = 0x08C00100, P = 0x08C00200, Q = 0x08C00210,
              X = 0x08C00220, OUT = 0x08C00230, N = 0x08C00240, V = 0x08C00250;

struct Vf {
  f32 x, y, z, w;
};

class TriangleTestsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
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
  // Triangle vectors at TRI + 16: V0 (0,0,0), V1 (0,0,10), V2 (10,0,0), N up.
  void floor_triangle() {
    put(TRI + 16, {0, 0, 0, 1});
    put(TRI + 32, {0, 0, 10, 1});
    put(TRI + 48, {10, 0, 0, 1});
    put(TRI + 64, {0, 1, 0, 0});
  }
  u32 inside(f32 x, f32 y, f32 z) {
    put(X, {x, y, z, 1});
    reg(R_A0) = COLLISION_MAP;
    reg(R_A1) = X;
    reg(R_A2) = TRI + 16;
    call(gs::collision_point_in_triangle::address);
    return reg(R_V0);
  }
};

TEST_F(TriangleTestsTest, PolyExpand) {
  psp_store_u8(POLY, 7);
  psp_store_u8(POLY + 1, 9);
  psp_store_u16(POLY + 2, 0x8004);
  for (u32 k = 0; k < 12; ++k) psp_store_float(POLY + 4 + 4 * k, 1.0f + k);
  psp_store_u32(POLY + 52, 0x7FC00001);
  for (u32 k = 0; k < 84; k += 4) psp_store_u32(TRI + k, 0x55555555);
  reg(R_A0) = TRI;
  reg(R_A1) = POLY;
  call(gs::collision_poly_expand::address);
  EXPECT_EQ(psp_load_u8(TRI), 7u);
  EXPECT_EQ(psp_load_u8(TRI + 1), 9u);
  EXPECT_EQ(psp_load_u16(TRI + 2), 0x8004u);
  for (u32 k = 4; k < 16; k += 4) EXPECT_EQ(psp_load_u32(TRI + k), 0x55555555u);
  for (u32 i = 0; i < 4; ++i) {
    const Vf v = get(TRI + 16 + 16 * i);
    EXPECT_EQ(v.x, 1.0f + 3 * i);
    EXPECT_EQ(v.y, 2.0f + 3 * i);
    EXPECT_EQ(v.z, 3.0f + 3 * i);
    EXPECT_EQ(v.w, i < 3 ? 1.0f : 0.0f);
  }
  EXPECT_EQ(psp_load_u32(TRI + 80), 0x7FC00001u);
}

TEST_F(TriangleTestsTest, PointInTriangle) {
  floor_triangle();
  EXPECT_EQ(inside(2, 0, 2), 1u);
  EXPECT_EQ(inside(0, 0, 5), 1u);    // on an edge
  EXPECT_EQ(inside(10, 0, 0), 1u);   // on a corner
  EXPECT_EQ(inside(6, 0, 6), 0u);
  EXPECT_EQ(inside(-1, 0, 5), 0u);
  EXPECT_EQ(inside(2, -50, 2), 1u);  // the distance to the plane is not looked at
  put(TRI + 64, {0, -1, 0, 0});      // the other side: the interior is outside
  EXPECT_EQ(inside(2, 0, 2), 0u);
  put(TRI + 32, {0, 0, 0, 1});       // two equal vertices: every point inside
  put(TRI + 48, {0, 0, 0, 1});
  EXPECT_EQ(inside(50, 0, -50), 1u);
}

TEST_F(TriangleTestsTest, SegmentPlaneCross) {
  put(N, {0, 1, 0, 0});
  put(V, {0, 2, 0, 1});
  auto cross = [this](Vf p, Vf q) {
    put(P, p);
    put(Q, q);
    put(OUT, {9, 9, 9, 9});
    reg(R_A0) = COLLISION_MAP;
    reg(R_A1) = P;
    reg(R_A2) = Q;
    reg(R_A3) = N;
    reg(R_T0) = V;
    reg(R_T1) = OUT;
    call(gs::collision_segment_plane_cross::address);
    return reg(R_V0);
  };
  EXPECT_EQ(cross({1, 6, 1, 5}, {3, -2, 5, 7}), 1u);
  EXPECT_NEAR(get(OUT).x, 2.0f, 1e-5f);
  EXPECT_NEAR(get(OUT).y, 2.0f, 1e-5f);
  EXPECT_NEAR(get(OUT).z, 3.0f, 1e-5f);
  EXPECT_EQ(get(OUT).w, 5.0f);
  EXPECT_EQ(cross({3, -2, 5, 7}, {1, 6, 1, 5}), 1u);  // the other way round: the same point
  EXPECT_NEAR(get(OUT).x, 2.0f, 1e-5f);
  EXPECT_NEAR(get(OUT).z, 3.0f, 1e-5f);
  EXPECT_EQ(cross({1, 6, 1, 0}, {3, 3, 5, 0}), 0u);   // both in front
  EXPECT_EQ(get(OUT).x, 9.0f);
  EXPECT_EQ(cross({1, 1, 1, 0}, {3, -3, 5, 0}), 0u);  // both behind
  EXPECT_EQ(cross({1, 2, 1, 0}, {3, -3, 5, 0}), 1u);  // P on the plane counts as front
  EXPECT_EQ(get(OUT).x, 1.0f);
  EXPECT_EQ(cross({1, 2, 1, 0}, {3, 2, 5, 0}), 0u);   // both on the plane
  EXPECT_EQ(cross({1, NAN, 1, 0}, {3, 5, 5, 0}), 1u); // a NaN side counts as behind
}

TEST_F(TriangleTestsTest, PointSegmentDistance) {
  struct Case {
    Vf p, q, x, want;
    f32 distance;
  };
  const Case cases[] = {
      {{0, 0, 0, 1}, {10, 0, 0, 2}, {5, 3, 0, 0}, {5, 0, 0, 1}, 3.0f},
      {{0, 0, 0, 1}, {10, 0, 0, 2}, {-4, 3, 0, 0}, {0, 0, 0, 1}, 5.0f},
      {{0, 0, 0, 1}, {10, 0, 0, 2}, {14, 3, 0, 0}, {10, 0, 0, 2}, 5.0f},
      {{0, 0, 0, 1}, {10, 0, 0, 2}, {10, 3, 0, 0}, {10, 0, 0, 2}, 3.0f},  // t = 1: Q
      {{1, 1, 1, 1}, {1, 1, 1.01f, 2}, {4, 5, 1, 0}, {1, 1, 1, 1}, 5.0f}, // too short: P
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x.x);
    put(P, c.p);
    put(Q, c.q);
    put(X, c.x);
    reg(R_A0) = OUT;
    reg(R_A1) = P;
    reg(R_A2) = Q;
    reg(R_A3) = X;
    call(gs::point_segment_distance::address);
    const Vf got = get(OUT);
    EXPECT_NEAR(got.x, c.want.x, 1e-5f);
    EXPECT_NEAR(got.y, c.want.y, 1e-5f);
    EXPECT_NEAR(got.z, c.want.z, 1e-5f);
    EXPECT_EQ(got.w, c.want.w);
    EXPECT_NEAR(guest_regs.f[0], c.distance, 1e-4f);
  }
}

TEST_F(TriangleTestsTest, CellsNearPoint) {
  constexpr u32 GRID = 0x08E00000;
  psp_store_u32(COLLISION_MAP + 528, GRID);
  psp_store_u32(GRID + 0, 100);
  psp_store_u32(GRID + 4, 50);
  psp_store_u32(GRID + 8, 5);
  psp_store_u32(GRID + 12, 4);
  psp_store_float(COLLISION_MAP + 536, 1.0f / 100.0f);
  psp_store_float(COLLISION_MAP + 540, 1.0f / 50.0f);
  struct Case {
    f32 x, z;
    u32 x0, z0, x1, z1;
  };
  const Case cases[] = {
      {260.0f, 60.0f, 2, 0, 3, 1},   // x upper half of 2, z lower half of 1
      {240.0f, 90.0f, 1, 1, 2, 2},   // x lower half of 2, z upper half of 1
      {20.0f, 20.0f, 0, 0, 0, 0},    // lower halves of cell 0
      {250.0f, 75.0f, 2, 1, 3, 2},   // exactly at the middle: upper half
      {480.0f, 190.0f, 4, 3, 4, 3},  // upper halves of the last cells: clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
    psp_store_float(X, c.x);
    psp_store_float(X + 8, c.z);
    reg(R_A0) = COLLISION_MAP;
    reg(R_A1) = X;
    call(gs::collision_cells_near_point::address);
    EXPECT_EQ(psp_load_u8(COLLISION_MAP + 2256), c.x0);
    EXPECT_EQ(psp_load_u8(COLLISION_MAP + 2257), c.z0);
    EXPECT_EQ(psp_load_u8(COLLISION_MAP + 2258), c.x1);
    EXPECT_EQ(psp_load_u8(COLLISION_MAP + 2259), c.z1);
  }
}

}  // namespace
