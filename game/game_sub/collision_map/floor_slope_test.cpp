// The floor slope slide over a small ground grid, the slope angle of a normal and the slide
// vector.
#include <gtest/gtest.h>

#include <bit>

#include <cmath>

#include "game/kit/guest_test.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/game_sub.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 GRID = 0x08E00000, LIST = GRID + 0x200, POLYGONS = GRID + 0x400;
constexpr u32 ACTOR = 0x08C00000, OUT = 0x08C10000, NORMAL = 0x08C10010, ANGLE = 0x08C10020;

struct V3 {
  f32 x, y, z;
};

class FloorSlopeTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
    psp_store_u32(GRID + 0, 64);
    psp_store_u32(GRID + 4, 64);
    psp_store_u32(GRID + 8, 4);
    psp_store_u32(GRID + 12, 4);
    psp_store_u32(GRID + 24, GRID + 0x100);
    for (u32 i = 0; i < 16; ++i) psp_store_u32(GRID + 0x100 + 4 * i, LIST);
    psp_store_u32(LIST, 0xFFFFFFFF);
    psp_store_u32(COLLISION_MAP + 532, GRID);
    psp_store_float(COLLISION_MAP + 544, 1.0f / 64.0f);
    psp_store_float(COLLISION_MAP + 548, 1.0f / 64.0f);
    fake_fn(eb::acosf_vfpu::address, [] { guest_regs.f[0] = std::acos(guest_regs.f[12]); });
  }
  // A polygon covering the test area (negative orientation) with the given unit normal and
  // height h at (x0, z0).
  void add_plane(V3 n, f32 h, f32 x0 = 20, f32 z0 = 20) {
    const u32 poly = POLYGONS + 56 * polygons;
    const f32 v[9] = {0, 0, 0, 0, 0, 200, 200, 0, 0};
    for (u32 k = 0; k < 9; ++k) psp_store_float(poly + 4 + 4 * k, v[k]);
    psp_store_float(poly + 40, n.x);
    psp_store_float(poly + 44, n.y);
    psp_store_float(poly + 48, n.z);
    psp_store_float(poly + 52, -(n.x * x0 + n.y * h + n.z * z0));
    psp_store_u32(LIST + 4 * polygons, poly);
    psp_store_u32(LIST + 4 * (polygons + 1), 0xFFFFFFFF);
    ++polygons;
  }
  u32 slide(V3 p, u32 apply) {
    psp_store_float(ACTOR + 512, p.x);
    psp_store_float(ACTOR + 516, p.y);
    psp_store_float(ACTOR + 520, p.z);
    for (u32 k = 0; k < 16; k += 4) psp_store_float(OUT + k, 9.0f);
    reg(R_A0) = COLLISION_MAP;
    reg(R_A1) = OUT;
    reg(R_A2) = ACTOR;
    reg(R_A3) = apply;
    call(gs::collision_floor_slope_slide::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    return reg(R_V0);
  }
  V3 out() const { return {psp_load_float(OUT), psp_load_float(OUT + 4), psp_load_float(OUT + 8)}; }
  V3 pos() const { return {psp_load_float(ACTOR + 512), psp_load_float(ACTOR + 516), psp_load_float(ACTOR + 520)}; }
  u32 polygons = 0;
};

TEST_F(FloorSlopeTest, NoFloorAndFloorBelow) {
  EXPECT_EQ(slide({2, 5, 20}, 1), 0xFFFFFFFFu);  // outside the grid
  EXPECT_EQ(out().x, 0.0f);
  EXPECT_EQ(psp_load_float(OUT + 12), 0.0f);
  EXPECT_EQ(slide({20, 5, 20}, 1), 0xFFFFFFFFu);  // an empty cell
  add_plane({0, 1, 0}, 0);
  EXPECT_EQ(slide({20, 5, 20}, 1), 1u);  // above its floor
  EXPECT_EQ(out().y, 0.0f);
  EXPECT_EQ(slide({20, 0, 20}, 1), 0u);  // on a flat floor: too gentle, nothing moves
  EXPECT_EQ(out().x, 0.0f);
  EXPECT_EQ(pos().y, 0.0f);
}

TEST_F(FloorSlopeTest, SteepFloorSlidesTheActor) {
  const f32 s = std::sqrt(0.5f);  // a 45-degree slope rising towards +x
  add_plane({-s, s, 0}, 10);
  EXPECT_EQ(slide({20, 10, 20}, 0), 0u);
  const V3 o = out();
  // angle 0x2000 = 8192: delta = 0.4 x 0.8192; the push along the normal is delta x ny.
  const f32 delta = 0.4f * (8192.0f / 10000.0f);
  EXPECT_NEAR(o.x, -s * delta * s, 1e-4f);
  EXPECT_NEAR(o.y, s * delta * s, 1e-4f);
  EXPECT_NEAR(o.z, 0.0f, 1e-6f);
  EXPECT_EQ(pos().x, 20.0f);  // not applied
  EXPECT_EQ(slide({20, 10, 20}, 1), 0u);
  EXPECT_NEAR(pos().x, 20.0f + o.x, 1e-5f);
  EXPECT_NEAR(pos().y, 10.0f + o.y, 1e-5f);
  // A slope rising towards +x and +z slides the actor along both.
  polygons = 0;
  add_plane({-0.5f, s, -0.5f}, 10);
  EXPECT_EQ(slide({20, 10, 20}, 1), 0u);
  const V3 d = out();
  EXPECT_LT(d.z, -1e-3f);
  EXPECT_NEAR(pos().x, 20.0f + d.x, 1e-5f);
  EXPECT_NEAR(pos().y, 10.0f + d.y, 1e-5f);
  EXPECT_NEAR(pos().z, 20.0f + d.z, 1e-5f);
}

TEST_F(FloorSlopeTest, ChoiceAmongFloors) {
  const f32 s = std::sqrt(0.5f);
  add_plane({0, 1, 0}, 70);        // the lowest of two out of the window
  add_plane({-s, s, 0}, 80);
  EXPECT_EQ(slide({20, 10, 20}, 0), 0u);
  EXPECT_EQ(out().x, 0.0f);        // the flat one was chosen: no slide
  polygons = 0;
  add_plane({-s, s, 0}, 20);       // the only one within the window
  add_plane({0, 1, 0}, 70);
  EXPECT_EQ(slide({20, 10, 20}, 0), 0u);
  EXPECT_LT(out().x, 0.0f);
  polygons = 0;
  add_plane({0, 1, 0}, 5);         // both within: the higher, here below the actor
  add_plane({-s, s, 0}, 8);
  EXPECT_EQ(slide({20, 10, 20}, 0), 1u);
  polygons = 0;
  add_plane({-s, s, 0}, 60);       // exactly at the window's top: still within, and the higher
  add_plane({0, 1, 0}, 5);
  EXPECT_EQ(slide({20, 10, 20}, 0), 0u);
  EXPECT_LT(out().x, 0.0f);
  // Out of the window the lowest of the floors found, never a slot past them.
  for (u32 a = STACK_TOP - 0x400; a < STACK_TOP; a += 4) psp_store_float(a, -2.0f);
  polygons = 0;
  add_plane({0, 1, 0}, 70);
  add_plane({-s, s, 0}, 80);
  EXPECT_EQ(slide({20, 10, 20}, 0), 0u);
  EXPECT_EQ(out().x, 0.0f);
}

TEST_F(FloorSlopeTest, SlopeAngleAndSlideVector) {
  struct Case {
    f32 y;
    u32 want;
  };
  const Case cases[] = {{1.0f, 0}, {1.0001f, 0}, {0.0f, 0x4000}, {std::sqrt(0.5f), 0x2000}, {-1.0f, 0x8000}};
  for (const Case& c : cases) {
    psp_store_float(NORMAL, 0.3f);
    psp_store_float(NORMAL + 4, c.y);
    psp_store_float(NORMAL + 8, 0.3f);
    reg(R_A1) = NORMAL;
    call(gs::normal_slope_angle16::address);
    EXPECT_EQ(reg(R_V0), c.want) << c.y;
  }
  add_plane({0, 1, 0}, 0);
  psp_store_float(ACTOR + 512, 20);
  psp_store_float(ACTOR + 516, 0);
  psp_store_float(ACTOR + 520, 20);
  struct Slide {
    u32 angle, want, stored;
  };
  for (const Slide& s : {Slide{0x14FF, 0, 0x14FF}, Slide{0x1500, 1, 0x1500}, Slide{0x4000, 1, 0}, Slide{0xFFFFFFFF, 0, 0xFFFFFFFF}}) {
    psp_store_u32(ANGLE, s.angle);
    psp_store_float(OUT, 9.0f);
    reg(R_A1) = OUT;
    reg(R_A2) = POLYGONS;
    reg(R_A3) = ACTOR;
    reg(R_T0) = ANGLE;
    call(gs::slope_slide_vector::address);
    EXPECT_EQ(reg(R_V0), s.want) << s.angle;
    EXPECT_EQ(psp_load_u32(ANGLE), s.stored);
    if (s.angle == 0x1500) {
      EXPECT_NEAR(psp_load_float(OUT + 4), 0.4f * (5376.0f / 10000.0f), 1e-6f);
    }
    if (s.angle == 0x4000) {
      EXPECT_EQ(psp_load_float(OUT + 4), 0.0f);  // its angle became 0: no lowering
    }
    if (s.want == 0) {
      EXPECT_EQ(psp_load_float(OUT), 9.0f);
    }
  }
  // On a plane tilted about x all three components move the point onto it along the normal.
  polygons = 0;
  const f32 r = std::sqrt(0.5f);
  add_plane({0, r, r}, 0);
  psp_store_u32(ANGLE, 0x1500);
  for (u32 k = 0; k < 12; k += 4) psp_store_float(OUT + k, 9.0f);
  reg(R_A1) = OUT;
  reg(R_A2) = POLYGONS;
  reg(R_A3) = ACTOR;
  reg(R_T0) = ANGLE;
  call(gs::slope_slide_vector::address);
  const f32 delta = 0.4f * (5376.0f / 10000.0f);
  const f32 d = psp_load_float(POLYGONS + 52);
  const f32 dist = ((r * (0.0f - delta) + 0.0f * 20.0f) + r * 20.0f) + d;
  const f32 len2 = (0.0f + r * r) + r * r;
  EXPECT_EQ(psp_load_float(OUT), -(0.0f * dist / len2));
  EXPECT_EQ(psp_load_float(OUT + 4), -(r * dist / len2));
  EXPECT_EQ(psp_load_float(OUT + 8), -(r * dist / len2));
}

}  // namespace
