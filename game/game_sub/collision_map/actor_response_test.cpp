// The per-step actor collision against a one-wall map, with the sweeps running for real.
#include <gtest/gtest.h>

#include <cmath>

#include "game/game_sub/collision_map/collision_test_map.h"
#include "game/kit/guest_test.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/game_sub.h"

namespace {

namespace gs = game::game_sub;
using namespace collision_test;
namespace eb = game::eboot;
namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000, GAME_STATE = 0x08D00000;
constexpr u32 AREA_MANAGER = 0x08D10000, AREA = 0x08D10100, AREA_VTABLE = 0x08D10200, STAGE = 0x08D10300,
              SURFACES = 0x08D10400, STAGE_RECORD_FN = 0x09C9B000;

class ActorResponseTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
    make_wall_map(0x0010);
    psp_store_u32(0x09D1A060, COLLISION_MAP);
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    psp_store_u32(AREA_MANAGER, AREA);
    psp_store_u32(AREA, AREA_VTABLE);
    psp_store_u32(AREA_VTABLE + 40, STAGE_RECORD_FN);
    psp_store_u32(STAGE + 12, SURFACES);
    fake_fn(STAGE_RECORD_FN, [] { kit::reg(R_V0) = STAGE; });
    fake_fn(eb::actor_action_pair_test::address, [] { kit::reg(R_V0) = 0; });
    fake_fn(eb::actor_id666_matches_record::address, [this] { kit::reg(R_V0) = in_area; });
    fake_fn(gt::kind_record_vector_read::address, [this] {
      EXPECT_EQ(kit::reg(R_A2), 0u) << "the body sphere's selector";
      for (u32 k = 0; k < 16; k += 4) psp_store_float(kit::reg(R_A3) + k, 0.0f);
      psp_store_float(kit::reg(R_A3) + 4, probe_y);
      psp_store_float(kit::reg(R_A3) + 8, probe_z);
      psp_store_float(kit::reg(R_A3) + 16, 10.0f);
      kit::reg(R_V0) = 1;
    });
    psp_store_u32(0x089CC438, GAME_STATE);
    // Body sphere source of life state 0: radius 10 at the position.
    psp_store_float(0x09CD37B0 + 16, 10.0f);
    psp_store_u32(ACTOR + 1040, 0x1);
    psp_store_u8(ACTOR + 488, 1);
    for (u32 k = 0; k < 3; ++k) psp_store_float(ACTOR + 544 + 4 * k, 1.0f);
  }
  void run(u32 flag) {
    const f32 prev[3] = {80, 10, 100}, cur[3] = {95, 10, 100};
    for (u32 k = 0; k < 3; ++k) {
      psp_store_float(ACTOR + 528 + 4 * k, prev[k]);
      psp_store_float(ACTOR + 512 + 4 * k, cur[k]);
    }
    reg(R_A0) = ACTOR;
    reg(R_A1) = flag;
    call(gs::actor_collision_response::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  }
  static f32 x() { return psp_load_float(ACTOR + 512); }
  u32 in_area = 1;
  f32 probe_y = 0.0f, probe_z = 0.0f;  // the kind sphere's offset along y and z
};

TEST_F(ActorResponseTest, APlayerCharacterIsSweptNarrow) {
  psp_store_u32(ACTOR + 632, 0x80000000);
  psp_store_u16(COLLISION_MAP + 0 + 0, 7);  // slot 0's contact list
  run(0);
  EXPECT_NEAR(x(), 90.0f, 1e-3f);
  EXPECT_EQ(psp_load_u32(ACTOR + 632), 1u << 8);  // cleared, then the wall's direction
  EXPECT_EQ(psp_load_u16(COLLISION_MAP), 1u);
  psp_store_u32(ACTOR + 632, 0x80000000);
  run(1);
  EXPECT_EQ(psp_load_u32(ACTOR + 632), 0x80000000u | (1u << 8));
}

TEST_F(ActorResponseTest, WhenNothingIsSwept) {
  psp_store_u32(ACTOR + 1040, 0);  // collision off: only the clear
  psp_store_u32(ACTOR + 632, 5);
  run(0);
  EXPECT_EQ(x(), 95.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + 632), 0u);
  psp_store_u32(ACTOR + 1040, 1);
  in_area = 0;
  run(1);
  EXPECT_EQ(x(), 95.0f);
  in_area = 1;
  // Without a probe no sweep runs: the slot's contact list and the wall bits stay.
  psp_store_u16(COLLISION_MAP, 7);
  psp_store_u32(ACTOR + 632, 5);
  psp_store_u8(ACTOR + 489, 3);  // no probe record
  // The frame's probe offset left as a caller's zeros: only the radius word tells "no probe".
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(GuestTest::STACK_TOP - 224 + 16 + k, 0);
  run(1);
  EXPECT_EQ(x(), 95.0f);
  EXPECT_EQ(psp_load_u16(COLLISION_MAP), 7u);
  EXPECT_EQ(psp_load_u32(ACTOR + 632), 5u);
  psp_store_u8(ACTOR + 489, 0);
  psp_store_float(0x09CD37B0 + 16, -1.0f);  // a probe of radius -1
  run(1);
  EXPECT_EQ(x(), 95.0f);
  EXPECT_EQ(psp_load_u16(COLLISION_MAP), 7u);
  EXPECT_EQ(psp_load_u32(ACTOR + 632), 5u);
}

TEST_F(ActorResponseTest, AMonsterIsSweptWideWithItsMask) {
  psp_store_u8(ACTOR + 489, 1);
  psp_store_u8(ACTOR + 638, 9);
  run(1);
  EXPECT_NEAR(x(), 90.0f, 1e-3f);
  EXPECT_EQ(psp_load_u8(ACTOR + 638), 0u);  // the wide sweep's wall flag
  psp_store_u16(ACTOR + 636, 0x0010);        // its own mask excludes the wall
  run(1);
  EXPECT_EQ(x(), 95.0f);
  // A uniform scale of 3 from +624 while +628 is in 60..200: radius 30.
  psp_store_u16(ACTOR + 636, 0);
  psp_store_u16(ACTOR + 628, 200);
  psp_store_float(ACTOR + 624, 3.0f);
  run(1);
  EXPECT_NEAR(x(), 70.0f, 1e-3f);
  psp_store_u16(ACTOR + 628, 201);
  run(1);
  EXPECT_NEAR(x(), 90.0f, 1e-3f);
}

TEST_F(ActorResponseTest, MasksByKindAreaAndMotion) {
  // A wall flagged 0x0080: the mask 0x8086 of a kind-12 actor in one of its areas passes it by,
  // the default 0x8004 stops at it.
  make_wall_map(0x0080);
  struct Case {
    u32 kind, area;
    f32 x;
  };
  for (const Case c : {Case{12, 36, 95}, Case{12, 246, 95}, Case{12, 37, 90}, Case{1, 36, 90}}) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.area);
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u16(ACTOR + 666, c.area);
    run(1);
    EXPECT_NEAR(x(), c.x, 1e-3f);
  }
  // A monster in motion state 2 adds 0x0200 to its own mask.
  make_wall_map(0x0200);
  psp_store_u8(ACTOR + 488, 1);
  psp_store_u8(ACTOR + 489, 1);
  psp_store_u8(ACTOR + 640, 2);
  run(1);
  EXPECT_EQ(x(), 95.0f);
  psp_store_u8(ACTOR + 640, 4);
  run(1);
  EXPECT_NEAR(x(), 90.0f, 1e-3f);
}

TEST_F(ActorResponseTest, TurnedMonstersTurnTheirSphereOffsetByTheirYaw) {
  // A monster's sphere 5 ahead along z; kinds 7 and 50 turn it by their yaw (a quarter turn puts
  // it along x, against the wall), the other kinds keep it along z.
  psp_store_u8(ACTOR + 489, 1);
  probe_z = 5.0f;
  psp_store_u16(ACTOR + 500, 0x4000);
  for (const u32 kind : {7u, 50u, 1u}) {
    SCOPED_TRACE(kind);
    psp_store_u8(ACTOR + 488, kind);
    run(1);
    EXPECT_NEAR(x(), kind == 1 ? 90.0f : 85.0f, 1e-3f);  // turned, the sphere sits 5 further along x
    EXPECT_NEAR(psp_load_float(ACTOR + 516), 10.0f, 1e-3f);
    EXPECT_NEAR(psp_load_float(ACTOR + 520), 100.0f, 1e-3f);
  }
  // An offset along y stays along y: the angle triplet turns about y only (turned about z
  // first, by no yaw, it would reach the wall along x).
  probe_z = 0.0f;
  probe_y = 4.0f;
  psp_store_u16(ACTOR + 500, 0);
  psp_store_u8(ACTOR + 488, 7);
  run(1);
  EXPECT_NEAR(x(), 90.0f, 1e-3f);
  EXPECT_NEAR(psp_load_float(ACTOR + 516), 10.0f, 1e-3f);
  probe_y = 0.0f;
  probe_z = 5.0f;
  // Without a yaw the turned kinds keep it along z too.
  psp_store_u16(ACTOR + 500, 0);
  psp_store_u8(ACTOR + 488, 7);
  run(1);
  EXPECT_NEAR(x(), 90.0f, 1e-3f);
}

TEST_F(ActorResponseTest, TheGameStatesCollisionBitAddsItsMask) {
  // A wall flagged 0x4000 is passed by only while bit 2 of the GameState's flag word is set.
  make_wall_map(0x4000);
  for (const u32 flags : {0u, 2u, 0xFFFFFFFDu}) {
    SCOPED_TRACE(flags);
    psp_store_u32(GAME_STATE + 438036, flags);
    run(1);
    EXPECT_NEAR(x(), (flags & 2) != 0 ? 95.0f : 90.0f, 1e-3f);
  }
}

}  // namespace
