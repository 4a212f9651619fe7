// The point-to-point sphere sweep and the grid-interior clip, against a one-wall map.
#include <gtest/gtest.h>

#include "game/game_sub/collision_map/collision_test_map.h"
#include "game/kit/guest_test.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/game_sub.h"

namespace {

namespace gs = game::game_sub;
using namespace collision_test;

constexpr u32 START = 0x08C10000, TARGET = 0x08C10010, OUT = 0x08C10020, POS = 0x08C10030, GAME_STATE = 0x08D00000;

class SphereSweepTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
    make_wall_map(0x4000);
    psp_store_u32(0x089CC438, GAME_STATE);
  }
  u32 clip(Vf start, Vf target) {
    put(START, start);
    put(TARGET, target);
    put(OUT, {9, 9, 9, 9});
    reg(R_A0) = COLLISION_MAP;
    reg(R_A1) = OUT;
    reg(R_A2) = TARGET;
    reg(R_A3) = START;
    call(gs::segment_clip_to_grid_interior::address);
    return reg(R_V0);
  }
  u32 sweep(Vf start, Vf target, u32 mask, f32 radius = 10.0f) {
    put(START, start);
    put(TARGET, target);
    put(POS, target);
    reg(R_A0) = COLLISION_MAP;
    reg(R_A1) = START;
    reg(R_A2) = TARGET;
    reg(R_A3) = POS;
    reg(R_T0) = mask;
    guest_regs.f[12] = radius;
    call(gs::sphere_sweep_resolve::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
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
  EXPECT_EQ(clip({50, 0, 8, 1}, {20, 0, 20, 3}), 0u);
  EXPECT_EQ(clip({50, 0, 50, 1}, {248, 0, 50, 3}), 0u);  // a target on the border stays
  // The clipped coordinate is the border itself, whatever the line's rounding gives.
  EXPECT_EQ(clip({15.6f, 0, 50, 1}, {-73.8f, 0, 50.7f, 3}), 1u);  // the line gives 7.9999995
  EXPECT_EQ(get(OUT).x, 8.0f);
  EXPECT_EQ(clip({7.9f, 0, 50, 1}, {20, 0, 20, 3}), 0xFFFFFFFFu);
  EXPECT_EQ(get(OUT).x, 9.0f);
  EXPECT_EQ(clip({50, 0, 50, 1}, {-50, 0, 50, 3}), 1u);
  EXPECT_EQ(get(OUT).x, 8.0f);
  EXPECT_EQ(clip({50, 0, 50, 1}, {50, 0, -50, 3}), 1u);  // and below the border along z
  EXPECT_EQ(get(OUT).z, 8.0f);
  EXPECT_EQ(get(OUT).x, 50.0f);
}

TEST_F(SphereSweepTest, SweepPushesInThreeDimensions) {
  EXPECT_EQ(sweep({80, 10, 100, 0}, {95, 10, 100, 0}, 0x8001), 1u);
  EXPECT_NEAR(get(POS).x, 90.0f, 1e-3f);
  EXPECT_EQ(psp_load_u8(COLLISION_MAP + 553), 1u);
  psp_store_u32(GAME_STATE + 0x6AF14, 0x2);  // the wall's flag 0x4000 is now excluded
  EXPECT_EQ(sweep({80, 10, 100, 0}, {95, 10, 100, 0}, 0x8001), 0u);
  EXPECT_EQ(get(POS).x, 95.0f);
  psp_store_u32(GAME_STATE + 0x6AF14, 0);
  EXPECT_EQ(sweep({20, 10, 100, 0}, {40, 10, 100, 0}, 0), 0u);  // nothing in reach
  EXPECT_EQ(get(POS).x, 40.0f);
  psp_store_u8(COLLISION_MAP + 552, 5);
  EXPECT_EQ(sweep({2, 10, 100, 0}, {40, 10, 100, 0}, 0), 0xFFFFFFFFu);  // start outside
  EXPECT_EQ(psp_load_u8(COLLISION_MAP + 552), 5u);
}

TEST_F(SphereSweepTest, WidenedBoxMissingTheInteriorSearchesNothing) {
  // A start and target inside the interior whose box, widened by a negative radius, ends before
  // the inner border (x + r < 8 or z + r < 8): 0, with the previous walk's counts, search block
  // and the position as they were.
  struct Case {
    Vf start, target;
    f32 radius;
  };
  const Case cases[] = {{{50, 10, 50, 0}, {60, 10, 55, 0}, -60.0f},    // x: 60 - 60 = 0 < 8
                        {{200, 10, 50, 0}, {210, 10, 40, 0}, -45.0f},  // z: 50 - 45 = 5 < 8
                        {{90, 10, 100, 0}, {95, 10, 100, 0}, -88.0f}};  // x only just: 95 - 88 = 7
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    psp_store_u8(COLLISION_MAP + 552, 3);
    psp_store_u8(COLLISION_MAP + 553, 2);
    psp_store_u32(COLLISION_MAP + 596, 7);
    psp_store_u32(COLLISION_MAP + 2256, 0x01020304);
    EXPECT_EQ(sweep(c.start, c.target, 0, c.radius), 0u);
    EXPECT_EQ(psp_load_u8(COLLISION_MAP + 552), 3u);
    EXPECT_EQ(psp_load_u8(COLLISION_MAP + 553), 2u);
    EXPECT_EQ(psp_load_u32(COLLISION_MAP + 596), 7u);
    EXPECT_EQ(psp_load_u32(COLLISION_MAP + 2256), 0x01020304u);
    EXPECT_EQ(get(POS).x, c.target.x);
    EXPECT_EQ(get(POS).z, c.target.z);
  }
  // The same segment with a radius that keeps the box inside is searched: the counts start again.
  EXPECT_EQ(sweep({90, 10, 100, 0}, {95, 10, 100, 0}, 0, -86.0f), 0u);  // 95 - 86 = 9: searched, no contact
  EXPECT_EQ(psp_load_u8(COLLISION_MAP + 552), 0u);
}

TEST_F(SphereSweepTest, AcceptedWallEntersTheContactPolygonList) {
  psp_store_u32(COLLISION_MAP + 600, 0x12345678);
  EXPECT_EQ(sweep({80, 10, 100, 0}, {95, 10, 100, 0}, 0), 1u);
  EXPECT_EQ(psp_load_u32(COLLISION_MAP + 600), WALL);
  psp_store_u32(COLLISION_MAP + 600, 0x12345678);
  EXPECT_EQ(sweep({20, 10, 100, 0}, {40, 10, 100, 0}, 0), 0u);  // out of reach: listed nowhere
  EXPECT_EQ(psp_load_u32(COLLISION_MAP + 600), 0x12345678u);
}

TEST_F(SphereSweepTest, PushAlongASlopedWallIsThreeDimensional) {
  // The wall tilted to face -x and down (normal (-0.8, -0.6, 0) through the line x = 100, y = 0):
  // the push out of it has a downward part, which a horizontal push would not have.
  const f32 wall[13] = {100, 0, 0, 100, 0, 200, -50, 200, 0, -0.8f, -0.6f, 0, 80};
  for (u32 k = 0; k < 13; ++k) psp_store_float(WALL + 4 + 4 * k, wall[k]);
  EXPECT_EQ(sweep({80, 10, 100, 0}, {95, 10, 100, 0}, 0), 1u);
  EXPECT_LT(get(POS).y, 9.0f);
  EXPECT_LT(get(POS).x, 95.0f);
}

TEST_F(SphereSweepTest, MaskKeepsItsLow16Bits) {
  // A wall flagged 0x0001: excluded by the mask's low bits, whatever lies above them; the state
  // bit adds only 0x4000.
  make_wall_map(0x0001);
  EXPECT_EQ(sweep({80, 10, 100, 0}, {95, 10, 100, 0}, 0x10001), 0u);
  EXPECT_EQ(sweep({80, 10, 100, 0}, {95, 10, 100, 0}, 0x10000), 1u);
  psp_store_u32(GAME_STATE + 0x6AF14, 0x2);
  EXPECT_EQ(sweep({80, 10, 100, 0}, {95, 10, 100, 0}, 0), 1u);
  psp_store_u32(GAME_STATE + 0x6AF14, 0);
}

}  // namespace
