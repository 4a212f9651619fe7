// The body push pass: who is tested against whom, the pair push by weight, and the body sphere
// sources.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace gt = game::game_task;

constexpr u32 ROSTER = 0x08C00000, PLAYERS = 0x08C10000, GAME_STATE = 0x08D00000, LIST = 0x08D20000,
              JOINTS = 0x08D30000;
constexpr u32 OBJECTS = 0x08C20000;  // object n at OBJECTS + 0x1000 n
constexpr u32 object(u32 n) { return OBJECTS + 0x1000 * n; }

class BodyPushTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
    psp_store_u32(0x09C121B0, ROSTER);
    psp_store_u32(0x09A4F0C4, PLAYERS);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u8(GAME_STATE + 40, 0);
    fake_fn(eb::player_table_get::address, [] {
      kit::reg(R_V0) = kit::reg(R_A1) < 6 ? psp_load_u32(PLAYERS + 12 + 4 * kit::reg(R_A1)) : 0;
    });
    fake_fn(eb::actor_id666_matches_record::address,
            [] { kit::reg(R_V0) = psp_load_u16(kit::reg(R_A0) + 666) == 5 ? 1 : 0; });
    // Kind 1's body parts: one sphere of radius 1000 at joint 0 (the origin, for every actor).
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 1 + ACTOR_KIND_PARAMS_ZONES, LIST);
    psp_store_u16(LIST, 0);
    psp_store_u16(LIST + 2, 0);
    psp_store_float(LIST + 12, 1000.0f);
    psp_store_u16(LIST + 40, 0xFFFF);
    const f32 m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (u32 k = 0; k < 16; ++k) psp_store_float(JOINTS + 208 + 4 * k, m[k]);
    fake_fn(gt::kind_record_vector_read::address, [] {
      const f32 v[5] = {0, 10, 0, 0, 20};
      for (u32 k = 0; k < 5; ++k) psp_store_float(kit::reg(R_A3) + 4 * k, v[k]);
      kit::reg(R_V0) = 1;
    });
    for (u32 k = 0; k < 20; k += 4) {
      psp_store_float(0x09CD37B0 + k, k == 16 ? 30.0f : 0.0f);  // life state 0: radius 30
      psp_store_float(0x09CD37D0 + k, k == 16 ? 5.0f : 0.0f);   // life state 2: radius 5
    }
  }
  // A participant at x with the given flags; scale 1, area 5.
  static u32 make(u32 n, f32 x, u32 kind = 1, u32 weight = 1) {
    const u32 o = object(n);
    psp_store_u32(o + 4, 0x2);
    psp_store_u8(o + 488, kind);
    psp_store_u8(o + 489, 0);
    psp_store_float(o + 512, x);
    for (u32 k = 0; k < 3; ++k) psp_store_float(o + 544 + 4 * k, 1.0f);
    psp_store_u16(o + 666, 5);
    psp_store_u8(o + 712, weight);
    psp_store_u8(o + 1755, 1);
    psp_store_u32(o + 1040, 0xFF);
    psp_store_u32(o + 400, JOINTS);
    // Body spheres (for a player character) of radius 10 at (500, 0, 0): inside kind 1's part.
    for (u32 s = 0; s < 2; ++s) {
      psp_store_float(o + 1184 + 32 * s, 500.0f);
      psp_store_float(o + 1184 + 32 * s + 16, 10.0f);
    }
    return o;
  }
  static void roster(u32 slot, u32 o) { psp_store_u32(ROSTER + 4640 + 4 * slot, o); }
  static f32 x(u32 o) { return psp_load_float(o + 512); }
  void run() {
    call(gs::body_push_pass::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  }
};

TEST_F(BodyPushTest, PlayersAgainstTheRoster) {
  // Equal weights: a tested actor moves by half of the push along x.
  const u32 p = make(1, 500), q = make(2, 500, 12), a = make(3, 100), b = make(4, 200), c = make(5, 300);
  psp_store_u32(PLAYERS + 12, p);      // the local player, slot 0
  psp_store_u32(PLAYERS + 16, q);      // slot 1, kind 12
  roster(0, a);
  roster(3, b);
  roster(19, c);
  psp_store_u16(b + 698, 1);           // b takes part in nothing
  psp_store_u16(c + 666, 6);           // c is in another area
  psp_store_u8(a + 1755, 0);           // no actor pairs
  psp_store_u8(b + 1755, 0);
  psp_store_u8(c + 1755, 0);
  psp_store_u32(q + 1040, 0);          // set again only by its own push
  run();
  EXPECT_LT(x(a), 0.0f);               // pushed away by both players
  EXPECT_EQ(x(b), 200.0f);
  EXPECT_EQ(x(c), 300.0f);
  for (u32 o : {p, q, a}) EXPECT_EQ(psp_load_u32(o + 1040) & 0x80, 0x80u) << std::hex << o;
  for (u32 o : {b, c}) EXPECT_EQ(psp_load_u32(o + 1040) & 0x80, 0u) << std::hex << o;
  // A slot-1 character of another kind is not tested and keeps its pushed bit.
  make(2, 500, 11);
  psp_store_u32(q + 1040, 0x80);
  psp_store_float(q + 512, 500.0f);
  run();
  EXPECT_EQ(psp_load_u32(q + 1040) & 0x80, 0x80u);
  EXPECT_EQ(x(q), 500.0f);
  EXPECT_GT(x(p), 500.0f);
}

TEST_F(BodyPushTest, PairsByWeightAndKind) {
  const u32 a = make(1, 0, 1, 1), b = make(2, 40, 1, 2);  // radius 30 each: 20 deep
  roster(2, a);
  roster(5, b);
  run();
  EXPECT_NEAR(x(a), -20.0f, 1e-3f);  // the lighter one moves
  EXPECT_EQ(x(b), 40.0f);
  EXPECT_EQ(psp_load_u32(a + 1040), 0xFFu);
  EXPECT_EQ(psp_load_u32(b + 1040), 0x7Fu);
  // Equal weights: both by half.
  make(1, 0, 1, 2);
  make(2, 40, 1, 2);
  run();
  EXPECT_NEAR(x(a), -10.0f, 1e-3f);
  EXPECT_NEAR(x(b), 50.0f, 1e-3f);
  // Held by +700 unless one of the two is of kind 29; two of kind 29 never.
  make(1, 0);
  make(2, 40, 1, 2);
  psp_store_u16(a + 700, 1);
  run();
  EXPECT_EQ(x(a), 0.0f);
  make(1, 0, 29);
  make(2, 40, 1, 2);
  psp_store_u16(a + 700, 1);
  run();
  EXPECT_NEAR(x(a), -20.0f, 1e-3f);
  make(1, 0, 29);
  make(2, 40, 29, 2);
  run();
  EXPECT_EQ(x(a), 0.0f);
  // The first member must stand in the current area.
  make(1, 0);
  make(2, 40, 1, 2);
  psp_store_u16(a + 666, 7);
  psp_store_u16(b + 666, 7);
  run();
  EXPECT_EQ(x(a), 0.0f);
  // The second member must take part in pair pushes too.
  make(1, 0);
  make(2, 40, 1, 2);
  psp_store_u16(a + 700, 0);
  run();
  EXPECT_NEAR(x(a), -20.0f, 1e-3f);
  make(1, 0);
  make(2, 40, 1, 2);
  psp_store_u8(b + 1755, 0);
  run();
  EXPECT_EQ(x(a), 0.0f);
}

TEST_F(BodyPushTest, APlayerThatTakesNoPartLosesItsPushedBit) {
  const u32 p = make(1, 500);
  psp_store_u32(PLAYERS + 12, p);
  psp_store_u32(p + 4, 0);  // out of the body pushes
  psp_store_u32(p + 1040, 0x80);
  run();
  EXPECT_EQ(psp_load_u32(p + 1040) & 0x80, 0u);
}

TEST_F(BodyPushTest, PairPushAlongZAndKindSpheres) {
  // Along z, equal weights; then both of life state 1 with the kind's sphere (radius 20).
  const u32 a = make(1, 0, 1, 1), b = make(2, 0, 1, 1);
  psp_store_float(b + 520, 40.0f);
  reg(R_A0) = a;
  reg(R_A1) = b;
  call(gs::actor_pair_body_push::address);
  EXPECT_NEAR(psp_load_float(a + 520), -10.0f, 1e-3f);
  EXPECT_NEAR(psp_load_float(b + 520), 50.0f, 1e-3f);
  make(1, 0, 1, 1);
  make(2, 30, 1, 1);
  psp_store_float(a + 520, 0.0f);
  psp_store_float(b + 520, 0.0f);
  psp_store_u8(a + 489, 1);
  psp_store_u8(b + 489, 1);
  reg(R_A0) = a;
  reg(R_A1) = b;
  call(gs::actor_pair_body_push::address);
  EXPECT_NEAR(x(a), -5.0f, 1e-3f);  // 40 - 30 = 10 deep, half each
  make(1, 0, 90, 1);                  // a kind past the game task's table (0 to 89): no sphere
  psp_store_u8(a + 489, 1);
  reg(R_A0) = a;
  reg(R_A1) = b;
  call(gs::actor_pair_body_push::address);
  EXPECT_EQ(x(a), 0.0f);
  // Life state 2: game_sub's second sphere, radius 5 each, 2 deep; state 3 has none.
  for (const u32 state : {2u, 3u}) {
    make(1, 0, 1, 1);
    make(2, 8, 1, 1);
    psp_store_u8(a + 489, state);
    psp_store_u8(b + 489, state);
    reg(R_A0) = a;
    reg(R_A1) = b;
    call(gs::actor_pair_body_push::address);
    EXPECT_NEAR(x(a), state == 2 ? -1.0f : 0.0f, 1e-3f) << state;
  }
}

TEST_F(BodyPushTest, PairPushDirectAndSphereSources) {
  const u32 a = make(1, 0, 1, 1), b = make(2, 40, 1, 1);
  psp_store_float(a + 516, 10.0f);
  psp_store_u8(a + 640, 2);  // a may move vertically, b not
  reg(R_A0) = a;
  reg(R_A1) = b;
  call(gs::actor_pair_body_push::address);
  // d = sqrt(40^2 + 10^2), push = (A - B) (60 - d) / d, half each; only a keeps the y part.
  const f32 d = std::sqrt(1700.0f), k = (60.0f - d) / d;
  EXPECT_NEAR(x(a), -20.0f * k, 1e-3f);
  EXPECT_NEAR(psp_load_float(a + 516), 10.0f + 5.0f * k, 1e-3f);
  EXPECT_NEAR(x(b), 40.0f + 20.0f * k, 1e-3f);
  EXPECT_EQ(psp_load_float(b + 516), 0.0f);
  // Life state 1: the kind's sphere from the game task (offset y 10, radius 20) scaled by +544.
  constexpr u32 OUT = 0x08D10000;
  psp_store_u8(a + 489, 1);
  reg(R_A0) = a;
  reg(R_A1) = 1;
  reg(R_A2) = OUT;
  call(gs::actor_body_sphere_get::address);
  EXPECT_EQ(psp_load_float(OUT + 4), 10.0f);
  EXPECT_EQ(psp_load_float(OUT + 16), 20.0f);
  psp_store_u8(a + 489, 2);
  reg(R_A0) = a;
  reg(R_A2) = OUT;
  call(gs::actor_body_sphere_get::address);
  EXPECT_EQ(psp_load_float(OUT + 16), 5.0f);
  psp_store_u8(a + 489, 3);
  psp_store_float(OUT + 16, 77.0f);
  reg(R_A0) = a;
  reg(R_A2) = OUT;
  call(gs::actor_body_sphere_get::address);
  EXPECT_EQ(psp_load_float(OUT + 16), 77.0f);  // nothing written
  // Without a sphere the pair is left alone.
  const f32 before = x(a);
  reg(R_A0) = a;
  reg(R_A1) = b;
  call(gs::actor_pair_body_push::address);
  EXPECT_EQ(x(a), before);
}

}  // namespace
