// A moving sphere against one polygon: face, edge and vertex contacts, the one-sided and
// in-plane rules, and the resting sphere pushed out of a face.
#include <gtest/gtest.h>

#include <cmath>

#include "game/game_sub/collision_map/collision_test_map.h"
#include "game/kit/guest_test.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/game_sub.h"

namespace {

namespace gs = game::game_sub;
using namespace collision_test;

constexpr u32 QUERY = 0x08C00000, OUT = 0x08C00100, EDGE = 0x08C00200, VERTS = 0x08C00300;

class MovingSphereTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
    make_wall_map();  // the wall in the plane x = 100 facing -x
  }
  u32 sweep(Vf s, Vf e, f32 r) {
    put(QUERY, e);
    put(QUERY + 16, s);
    psp_store_float(QUERY + 32, r);
    put(OUT, {99, 99, 99, 99});
    reg(R_A0) = COLLISION_MAP;
    reg(R_A1) = OUT;
    reg(R_A2) = QUERY;
    reg(R_A3) = WALL;
    call(gs::collision_sweep_sphere_triangle::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    return reg(R_V0);
  }
  static void expect_near(Vf got, Vf want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
    EXPECT_EQ(got.w, want.w);
  }
};

TEST_F(MovingSphereTest, FaceContact) {
  EXPECT_EQ(sweep({50, 20, 30, 1}, {150, 20, 30, 7}, 10), 1u);
  expect_near(get(OUT), {90, 20, 30, 7});  // stopped r in front of the face
  EXPECT_EQ(psp_load_u8(COLLISION_MAP + 552), 1u);
  EXPECT_EQ(sweep({50, 20, 30, 1}, {90, 20, 30, 7}, 10), 0u);   // t = 1: not stopped
  EXPECT_EQ(sweep({95, 20, 30, 1}, {150, 20, 30, 7}, 10), 0u);  // starts within r: passes
  EXPECT_EQ(sweep({101, 20, 30, 1}, {50, 20, 30, 7}, 10), 0u);  // starts behind: one-sided
  EXPECT_EQ(sweep({95, 20, 30, 1}, {50, 20, 30, 7}, 10), 0u);   // within r, moving away
  EXPECT_EQ(sweep({50, 20, 30, 1}, {50, 90, 30, 7}, 10), 0u);   // parallel to the face
  expect_near(get(OUT), {99, 99, 99, 99});
  EXPECT_EQ(psp_load_u8(COLLISION_MAP + 552), 1u);
}

TEST_F(MovingSphereTest, RestingSphereIsPushedOut) {
  EXPECT_EQ(sweep({90.5f, 20, 30, 1}, {90.5f, 20, 30, 7}, 10), 1u);
  expect_near(get(OUT), {90, 20, 30, 7});
  EXPECT_EQ(sweep({89, 20, 30, 1}, {89, 20, 30, 7}, 10), 0u);  // farther out than r
  EXPECT_EQ(sweep({91.5f, 20, 30, 1}, {91.5f, 20, 30, 7}, 10), 0u);  // sunk a unit or more
}

TEST_F(MovingSphereTest, EdgeAndVertexContacts) {
  // Past the wall's top edge (y + z = 200 side): the sphere brushes the edge V1-V2.
  EXPECT_EQ(sweep({50, 110, 95, 1}, {150, 110, 95, 7}, 10), 1u);
  const Vf h = get(OUT);
  EXPECT_LT(h.x, 100.0f);
  EXPECT_NEAR(std::fabs((h.y + h.z - 200.0f) / std::sqrt(2.0f)) * std::fabs((h.y + h.z - 200.0f) / std::sqrt(2.0f)) +
                  (100.0f - h.x) * (100.0f - h.x),
              100.0f, 0.05f);
  // Past the corner V1 (100, 0, 200): only the vertex can stop it.
  EXPECT_EQ(sweep({50, -5, 205, 1}, {150, -5, 205, 7}, 10), 1u);
  const Vf v = get(OUT);
  EXPECT_NEAR((v.x - 100) * (v.x - 100) + 25 + 25, 100.0f, 0.05f);
  // Below the bottom edge V0-V1 (y = 0): the first edge stops it.
  EXPECT_EQ(sweep({50, -5, 95, 1}, {150, -5, 95, 7}, 10), 1u);
  const Vf b = get(OUT);
  EXPECT_NEAR((100.0f - b.x) * (100.0f - b.x) + 25.0f, 100.0f, 0.05f);
  // Wide of everything.
  EXPECT_EQ(sweep({50, -20, 230, 1}, {150, -20, 230, 7}, 10), 0u);
}

TEST_F(MovingSphereTest, EdgeWritesItsCentreEvenPastTheEnds) {
  put(EDGE, {0, 0, 0, 1});
  put(EDGE + 16, {0, 0, 10, 1});
  put(QUERY, {20, 0, 30, 5});  // E: passes the edge's line beyond B
  put(QUERY + 16, {-20, 0, 30, 3});
  psp_store_float(QUERY + 32, 2);
  put(OUT, {99, 99, 99, 99});
  reg(R_A1) = QUERY;
  reg(R_A2) = EDGE;
  reg(R_A3) = OUT;
  call(gs::collision_sweep_sphere_edge::address);
  EXPECT_EQ(reg(R_V0), 0u);
  expect_near(get(OUT), {-2, 0, 30, 5});
  put(QUERY, {20, 0, 5, 5});
  put(QUERY + 16, {-20, 0, 5, 3});
  call(gs::collision_sweep_sphere_edge::address);
  EXPECT_EQ(reg(R_V0), 1u);
  expect_near(get(OUT), {-2, 0, 5, 5});
  // Vertices: the earliest wins; a graze counts.
  put(VERTS, {0, 0, 0, 1});
  put(VERTS + 16, {-5, 0, 0, 1});
  put(VERTS + 32, {0, 2, 0, 1});
  put(QUERY, {20, 0, 0, 5});
  put(QUERY + 16, {-20, 0, 0, 3});
  reg(R_A1) = QUERY;
  reg(R_A2) = VERTS;
  reg(R_A3) = OUT;
  call(gs::collision_sweep_sphere_vertices::address);
  EXPECT_EQ(reg(R_V0), 1u);
  expect_near(get(OUT), {-7, 0, 0, 5});
}

}  // namespace

namespace {

class MapSphereSweepTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
    make_wall_map(0x0001);
    psp_store_u32(0x089CC438, 0x08D00000);
  }
  u32 sweep(Vf s, Vf e, u32 mask) {
    put(START, s);
    put(END, e);
    put(OUT, {99, 99, 99, 99});
    reg(R_A0) = COLLISION_MAP;
    reg(R_A1) = START;
    reg(R_A2) = END;
    reg(R_A3) = OUT;
    reg(R_T0) = mask;
    guest_regs.f[12] = 10.0f;
    call(gs::collision_sphere_sweep::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    return reg(R_V0);
  }
  static constexpr u32 START = 0x08C00400, END = 0x08C00410;
};

TEST_F(MapSphereSweepTest, StopsAtTheWall) {
  EXPECT_EQ(sweep({50, 20, 30, 1}, {150, 20, 30, 7}, 0x8000), 1u);
  EXPECT_NEAR(get(OUT).x, 90.0f, 1e-3f);
  EXPECT_EQ(psp_load_u32(COLLISION_MAP + 600), WALL);
  EXPECT_EQ(psp_load_u32(COLLISION_MAP + 596), 1u);  // the wall is tested once, then listed
  EXPECT_EQ(psp_load_u32(COLLISION_MAP + 556), WALL);
  EXPECT_EQ(get(START).x, 50.0f);  // the points are not changed
  EXPECT_EQ(get(END).x, 150.0f);
  EXPECT_EQ(sweep({50, 20, 30, 1}, {150, 20, 30, 7}, 0x0001), 0u);  // the wall's flag excluded
  EXPECT_EQ(get(OUT).x, 99.0f);
  EXPECT_EQ(sweep({7.99f, 20, 30, 1}, {150, 20, 30, 7}, 0), 0u);  // a start outside the interior
  EXPECT_EQ(sweep({8, 20, 30, 1}, {150, 20, 30, 7}, 0), 1u);
  psp_store_u32(0x08D00000 + 0x6AF14, 0x2);
  make_wall_map(0x4000);
  EXPECT_EQ(sweep({50, 20, 30, 1}, {150, 20, 30, 7}, 0), 0u);  // 0x4000 excluded by the state bit
  make_wall_map(0x0001);
  EXPECT_EQ(sweep({50, 20, 30, 1}, {150, 20, 30, 7}, 0), 1u);  // the state bit adds 0x4000 alone
  psp_store_u32(0x08D00000 + 0x6AF14, 0x1);                    // bit 0 is not the state bit
  make_wall_map(0x4000);
  EXPECT_EQ(sweep({50, 20, 30, 1}, {150, 20, 30, 7}, 0), 1u);
}

}  // namespace
