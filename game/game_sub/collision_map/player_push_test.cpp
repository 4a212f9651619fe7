// The player push against a roster actor's body parts, with the shape builder and the push
// tests running for real.
#include <gtest/gtest.h>

#include <cmath>

#include "game/kit/guest_test.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gs = game::game_sub;

constexpr u32 PLAYER = 0x08C00000, ACTOR = 0x08C10000, JOINTS = 0x08C20000, LIST = 0x08C30000;
constexpr u32 KIND = 9;

class PlayerPushTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
    psp_store_u8(ACTOR + 488, KIND);
    psp_store_u32(ACTOR + 400, JOINTS);
    psp_store_float(ACTOR + 544, 1.0f);
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_ZONES, LIST);
    psp_store_u16(LIST, 0xFFFF);
    const f32 m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // joint 0 at the origin
    for (u32 k = 0; k < 16; ++k) psp_store_float(JOINTS + 208 + 4 * k, m[k]);
    // The player at x = 25 with two body spheres of radius 10 at y 0 and y 30.
    psp_store_float(PLAYER + 512, 25.0f);
    body(0, 25, 0);
    body(1, 25, 30);
    psp_store_u8(PLAYER + 712, 1);
    psp_store_u8(ACTOR + 712, 2);
    psp_store_float(PLAYER + 716, -1000.0f);
  }
  static void body(u32 s, f32 x, f32 y) {
    const u32 b = PLAYER + 1184 + 32 * s;
    psp_store_float(b, x);
    psp_store_float(b + 4, y);
    psp_store_float(b + 8, 0);
    psp_store_float(b + 16, 10.0f);
  }
  void add_sphere(f32 x, f32 y, f32 radius) {
    const u32 e = LIST + 40 * entries++;
    psp_store_u16(e, 0);
    psp_store_u16(e + 2, 0);
    psp_store_float(e + 12, radius);
    psp_store_float(e + 16, x);
    psp_store_float(e + 20, y);
    psp_store_u16(e + 40, 0xFFFF);
  }
  void add_capsule(f32 y0, f32 y1, f32 radius) {
    const u32 e = LIST + 40 * entries++;
    psp_store_u16(e, 0);
    psp_store_u16(e + 2, 1);
    psp_store_float(e + 12, radius);
    psp_store_float(e + 20, y0);
    psp_store_float(e + 32, y1);
    psp_store_u16(e + 40, 0xFFFF);
  }
  void run() {
    reg(R_A0) = PLAYER;
    reg(R_A1) = ACTOR;
    call(gs::player_body_push::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  }
  static f32 px() { return psp_load_float(PLAYER + 512); }
  static f32 ax() { return psp_load_float(ACTOR + 512); }
  u32 entries = 0;
};

TEST_F(PlayerPushTest, OneOverlapMovesTheLighterPlayer) {
  add_sphere(0, 0, 20);  // 30 - 25 = 5 deep against body sphere 0 only
  run();
  EXPECT_NEAR(px(), 30.0f, 1e-3f);
  EXPECT_EQ(ax(), 0.0f);
  EXPECT_NEAR(psp_load_float(PLAYER + 1184), 30.0f, 1e-3f);  // the body spheres follow
  EXPECT_NEAR(psp_load_float(PLAYER + 1216), 30.0f, 1e-3f);
  EXPECT_EQ(psp_load_u32(PLAYER + 1040) & 0x80, 0x80u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1040) & 0x80, 0u);
}

TEST_F(PlayerPushTest, WeightsDecideWhoMoves) {
  add_sphere(0, 0, 20);
  psp_store_u8(ACTOR + 712, 0);
  run();
  EXPECT_EQ(px(), 25.0f);
  EXPECT_NEAR(ax(), -5.0f, 1e-3f);
  EXPECT_EQ(psp_load_u32(PLAYER + 1040) & 0x80, 0u);
  psp_store_float(ACTOR + 512, 0);
  psp_store_u8(ACTOR + 712, 1);
  run();
  EXPECT_NEAR(px(), 27.5f, 1e-3f);
  EXPECT_NEAR(ax(), -2.5f, 1e-3f);
}

TEST_F(PlayerPushTest, TwoOverlapsTakeTheSumsDirectionAndTheLargerDepth) {
  add_capsule(-10, 40, 20);  // both body spheres 5 deep against one capsule entry
  add_sphere(0, 0, 100);     // never reached: the walk stops at two hits
  run();
  EXPECT_NEAR(px(), 30.0f, 1e-3f);
  EXPECT_EQ(psp_load_float(PLAYER + 516), 0.0f);  // motion state not 2: no vertical part
}

TEST_F(PlayerPushTest, NothingWithoutOverlapAndTheFloorBand) {
  run();  // an empty list
  EXPECT_EQ(px(), 25.0f);
  EXPECT_EQ(psp_load_u32(PLAYER + 1040), 0u);
  add_sphere(0, 0, 20);
  psp_store_float(PLAYER + 516, -5.0f);
  psp_store_float(PLAYER + 716, 0.0f);  // below its floor: raised to it after the push
  run();
  EXPECT_EQ(psp_load_float(PLAYER + 516), 0.0f);
  EXPECT_NEAR(psp_load_float(PLAYER + 1188), 5.0f, 1e-4f);  // the spheres follow the lift
}

TEST_F(PlayerPushTest, FlaggedEntriesMakeNoPush) {
  add_sphere(0, 0, 20);
  const struct {
    u32 byte, bits;
  } flags[] = {{8, 0x04}, {9, 0x02}, {9, 0x08}, {10, 0x08}, {10, 0x02}, {11, 0x04}, {11, 0x01}, {8, 0}};
  for (const auto& f : flags) {
    SCOPED_TRACE(testing::Message() << f.byte << " " << f.bits);
    psp_store_float(PLAYER + 512, 25.0f);
    body(0, 25, 0);
    body(1, 25, 30);
    psp_store_u8(LIST + f.byte, f.bits);
    run();
    if (f.bits != 0) {
      EXPECT_EQ(px(), 25.0f);
    } else {
      EXPECT_NE(px(), 25.0f);  // the same sphere unflagged pushes
    }
    psp_store_u8(LIST + f.byte, 0);
  }
}

TEST_F(PlayerPushTest, TwoEntriesMergeIntoTheSumsDirectionAtTheLargerDepth) {
  add_sphere(0, 0, 20);                 // body sphere 0: 5 deep along +x
  add_sphere(25, 30, 10);               // body sphere 1, 12 behind it along z: 8 deep along -z
  psp_store_float(LIST + 40 + 24, 12.0f);
  run();
  const f32 n = std::sqrt(5.0f * 5.0f + 8.0f * 8.0f);
  EXPECT_NEAR(px(), 25.0f + 8.0f * 5.0f / n, 1e-3f);
  EXPECT_NEAR(psp_load_float(PLAYER + 520), -8.0f * 8.0f / n, 1e-3f);
}

TEST_F(PlayerPushTest, APushThroughTheFloorBandStopsAtItsTop) {
  // In motion state 2 the push lifts the player from just below 480 over the floor past it.
  add_sphere(25, -15, 10);
  psp_store_float(PLAYER + 716, 0.0f);
  psp_store_float(PLAYER + 516, 479.0f);
  psp_store_float(PLAYER + 520, 3.0f);
  // Out of motion state 2 the same overlap pushes nothing upwards.
  psp_store_u8(PLAYER + 640, 0);
  run();
  EXPECT_EQ(psp_load_float(PLAYER + 516), 479.0f);
  EXPECT_EQ(px(), 25.0f);
  psp_store_u8(PLAYER + 640, 2);
  run();
  EXPECT_EQ(psp_load_float(PLAYER + 516), 480.0f);
  EXPECT_EQ(psp_load_float(PLAYER + 520), 3.0f);
}

}  // namespace
