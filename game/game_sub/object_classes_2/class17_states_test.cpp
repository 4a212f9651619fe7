// The class-0x17 states: the variant pick and acceptance, the target search, appearing,
// roaming, the engagement's steps, the hold and hiding.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_sub/object_classes_2/class17_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

void st_speed(f32 v) { psp_store_float(0x08D00000 + 60, v); }

TEST_F(Class17Test, PickVariantWalksTheWeightsWithAnEightBitSum) {
  const u8 table[] = {30, 5, 40, 6, 200, 7, 255, 0};
  for (u32 k = 0; k < sizeof table; ++k) psp_store_u8(WEIGHTS + k, table[k]);
  struct Case {
    u32 draw, variant;
  };
  // r = draw mod 100; sums 30, 70, then (70 + 200) & 0xFF = 14.
  for (const Case& c : {Case{129, 5}, Case{30, 6}, Case{169, 6}, Case{70, 0}, Case{199, 0}}) {
    randoms = {c.draw};
    reg(R_A0) = OBJECT;
    run(gs::class17_pick_variant::address);
    EXPECT_EQ(reg(R_V0), c.variant) << c.draw;
  }
  EXPECT_EQ(streams, (std::vector<u32>{0, 0, 0, 0, 0}));
}

TEST_F(Class17Test, VariantAcceptsByKindValue) {
  const u32 outcomes[8] = {0x09c94ed0, 0x09c94ed8, 0x09c94f14, 0x09c94f38, 0x09c94f5c, 0x09c94ed0, 0x09c94ed8, 0x09c94f5c};
  for (u32 k = 0; k < 8; ++k) psp_store_u32(0x09CFA938 + 4 * (136 + k), outcomes[k]);
  struct Case {
    u32 kind, variant, accepts;
  };
  const Case cases[] = {
      {135, 99, 1}, {144, 99, 1}, {0x10088, 0, 0},  // outside 136..143 (low 16 bits: 136 -> table)
      {136, 4, 0},  {137, 4, 1},  {137, 9, 1},  {137, 11, 1}, {137, 12, 0}, {137, 0x104, 1},
      {138, 7, 1},  {138, 8, 1},  {138, 9, 0},  {139, 13, 1}, {139, 0xFFFFFF0D, 1}, {139, 12, 0},
      {140, 0, 1},  {143, 77, 1},
  };
  for (const Case& c : cases) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = c.kind;
    reg(R_A2) = c.variant;
    run(gs::class17_variant_accepts::address);
    EXPECT_EQ(reg(R_V0), c.accepts) << c.kind << " " << c.variant;
  }
}

class Class17TargetTest : public Class17Test {
 protected:
  u32 find(u32 close) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = close;
    run(gs::class17_find_target::address);
    return reg(R_V0);
  }
};

TEST_F(Class17TargetTest, TakesTheFirstFreeFloatAheadInTheArea) {
  EXPECT_EQ(find(0), FLOAT);
  EXPECT_EQ(psp_load_u32(OBJECT + 160), 0u);  // straight ahead: heading 0
  EXPECT_EQ(psp_load_u8(FLOAT + 43), 0u);
  // The close test claims only a float nearer than 30.
  EXPECT_EQ(find(1), FLOAT);
  EXPECT_EQ(psp_load_u8(FLOAT + 43), 1u);
  EXPECT_EQ(f(OBJECT + 148), 20.0f);
  psp_store_u8(FLOAT + 43, 0);
  put3(FLOAT + 16, 0.0f, 0.0f, 30.0f);
  EXPECT_EQ(find(1), 0u);
  EXPECT_EQ(f(OBJECT + 148), 30.0f);
  EXPECT_EQ(find(0), FLOAT);
  struct Case {
    const char* why;
    u32 field, value, bytes;
  };
  const Case refusals[] = {
      {"not a float", 32, 0x15000077, 4}, {"the small float", 36, 1, 1}, {"not floating", 41, 3, 1},
      {"claimed", 43, 1, 1},
  };
  for (const Case& c : refusals) {
    SCOPED_TRACE(c.why);
    const u32 before = psp_load_u32(FLOAT + c.field);
    c.bytes == 4 ? psp_store_u32(FLOAT + c.field, c.value) : psp_store_u8(FLOAT + c.field, c.value);
    EXPECT_EQ(find(0), 0u);
    psp_store_u32(FLOAT + c.field, before);
  }
  psp_store_u8(GAME_STATE + 40, 2);
  EXPECT_EQ(find(0), 0u);
  psp_store_u8(GAME_STATE + 40, 1);
  // Out of the area: exactly at the radius from the home is out.
  psp_store_float(OBJECT + 144, 30.0f);
  EXPECT_EQ(find(0), 0u);
  psp_store_float(OBJECT + 144, 30.5f);
  EXPECT_EQ(find(0), FLOAT);
  // The variant test: kind value 136 (table entry: none accepted).
  psp_store_u32(0x09CFA938 + 4 * 136, 0x09c94ed0);
  psp_store_u16(FLOAT_OWNER + 1684, 136);
  EXPECT_EQ(find(0), 0u);
  psp_store_u16(FLOAT_OWNER + 1684, 0);
}

TEST_F(Class17TargetTest, AcceptsOnlyWithinTheObjectsFieldOfView) {
  struct Case {
    u32 heading;
    bool found;
  };
  // The float lies at heading 0; it is taken while 0 - heading + 0x3000 < 0x6000.
  for (const Case& c : {Case{0xD001, true}, Case{0xD000, false}, Case{0x3000, true}, Case{0x3001, false},
                        Case{0x13000, true}}) {
    psp_store_u32(OBJECT + 180, c.heading);
    EXPECT_EQ(find(0) != 0, c.found) << std::hex << c.heading;
  }
  // The first of two good floats wins; an empty slot ends the walk.
  constexpr u32 OTHER = 0x08D02000;
  for (u32 k = 0; k < 48; k += 4) psp_store_u32(OTHER + k, psp_load_u32(FLOAT + k));
  psp_store_u32(OBJECT + 180, 0);
  set_list({OTHER, FLOAT});
  EXPECT_EQ(find(0), OTHER);
  set_list({0, FLOAT});
  EXPECT_EQ(find(0), 0u);
  // A record of another class first: the walk goes on to the float.
  psp_store_u32(OTHER + 32, 0x18000001);
  set_list({OTHER, FLOAT});
  EXPECT_EQ(find(0), FLOAT);
  // Headings: the float at +x is 0x4000; behind the object 0x8000.
  set_list({FLOAT});
  psp_store_u32(OBJECT + 180, 0x4000);
  put3(FLOAT + 16, 20.0f, 0.0f, 0.0f);
  EXPECT_EQ(find(0), FLOAT);
  EXPECT_EQ(psp_load_u32(OBJECT + 160), 0x4000u);
}

TEST_F(Class17Test, AppearPlacesTheObjectAndGrowsIt) {
  const u8 table[] = {100, 1, 255, 0};
  for (u32 k = 0; k < sizeof table; ++k) psp_store_u8(WEIGHTS + k, table[k]);
  at(0, 0);
  psp_store_u8(OBJECT + 193, 1);
  psp_store_u8(OBJECT + 192, 0x77);
  psp_store_u32(OBJECT + 168, 0x4444);
  psp_store_u32(OBJECT + 176, 0x5555);
  psp_store_u32(OBJECT + 184, 0x6666);
  // pick; dist 25 mod 50; angle a quarter turn; heading draw 0x13.
  randoms = {5, 25, 0x4000, 0x13};
  reg(R_A0) = OBJECT;
  run(gs::class17_state_appear::address);
  EXPECT_EQ(streams, (std::vector<u32>{0, 1, 1, 1}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + 193), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 192), 1u);
  EXPECT_NEAR(f(OBJECT + 16), 25.0f, 1e-4f);
  EXPECT_EQ(f(OBJECT + 20), 5.0f);
  EXPECT_NEAR(f(OBJECT + 24), 0.0f, 1e-4f);
  EXPECT_EQ(timer(), 10);
  EXPECT_EQ(psp_load_u32(OBJECT + 180), 0x3000u);
  EXPECT_EQ(psp_load_u32(OBJECT + 160), 0x3000u);
  EXPECT_EQ(psp_load_u32(OBJECT + 164), 32u);
  EXPECT_EQ(psp_load_u32(OBJECT + 168), 0u);  // wobble, pitch and roll start level
  EXPECT_EQ(psp_load_u32(OBJECT + 176), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 184), 0u);
  EXPECT_EQ(f(OBJECT + 128), 0.1f);
  EXPECT_EQ(f(OBJECT + 140), 0.0f);
  // Ten frames of growth toward the full scale 2.0, exactly 2.0 on the last.
  for (u32 i = 0; i < 9; ++i) {
    reg(R_A0) = OBJECT;
    run(gs::class17_state_appear::address);
  }
  EXPECT_EQ(state(), 0u);
  EXPECT_NEAR(f(OBJECT + 128), 0.1f + 9 * 0.2f, 1e-5f);
  randoms = {0x25};
  reg(R_A0) = OBJECT;
  run(gs::class17_state_appear::address);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(timer(), 5 + 10);
  EXPECT_EQ(f(OBJECT + 128), 2.0f);
  EXPECT_EQ(f(OBJECT + 136), 2.0f);
  // Variant 0: only its record; a radius below 2 divides by 0 and keeps the draw.
  psp_store_u8(WEIGHTS, 0);
  at(0, 0);
  put3(OBJECT + 16, 7.0f, 7.0f, 7.0f);
  randoms = {5};
  reg(R_A0) = OBJECT;
  run(gs::class17_state_appear::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 76), 0x2570u);
  EXPECT_EQ(f(OBJECT + 16), 7.0f);
  psp_store_u8(WEIGHTS, 100);
  psp_store_float(OBJECT + 144, 1.5f);
  at(0, 0);
  randoms = {5, 300, 0, 0};
  reg(R_A0) = OBJECT;
  run(gs::class17_state_appear::address);
  EXPECT_NEAR(f(OBJECT + 24), 300.0f, 1e-3f);
}

TEST_F(Class17Test, RoamRestsTurningThenDashes) {
  at(1, 0);
  psp_store_u16(OBJECT + 56, 5);
  psp_store_u32(OBJECT + 164, 32);
  psp_store_u32(OBJECT + 160, 0x8000);  // exactly opposite: turned downward
  psp_store_u32(OBJECT + 180, 0);
  reg(R_A0) = OBJECT;
  run(gs::class17_state_roam::address);
  EXPECT_EQ(timer(), 4);
  EXPECT_EQ(psp_load_u32(OBJECT + 180), static_cast<u32>(-32));
  // The rate eases toward 32 by an eighth (toward zero).
  psp_store_u32(OBJECT + 164, 100);
  reg(R_A0) = OBJECT;
  run(gs::class17_state_roam::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 164), 100u - 8u);  // (32 - 100) / 8 = -8
  // The timer out: the dash starts; the float ahead becomes the goal.
  psp_store_u16(OBJECT + 56, 1);
  psp_store_u32(OBJECT + 180, 0);
  psp_store_u32(OBJECT + 160, 0x100);
  reg(R_A0) = OBJECT;
  run(gs::class17_state_roam::address);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(f(OBJECT + 60), 3.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + 168), 256u);
  EXPECT_EQ(psp_load_u32(OBJECT + 160), 0u);
  EXPECT_TRUE(streams.empty());
  // No float: back toward home within a quarter turn.
  set_list({});
  at(1, 0);
  put3(OBJECT + 16, 0.0f, 5.0f, -50.0f);  // home lies at heading 0
  psp_store_u16(OBJECT + 56, 1);
  randoms = {3};
  reg(R_A0) = OBJECT;
  run(gs::class17_state_roam::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 160) & 0xFFFF, (0u - 0x4000u + 3 * 0x800) & 0xFFFF);
}

TEST_F(Class17Test, DashMovesWobblesDecaysAndEngages) {
  at(1, 1);
  st_speed(3.0f);
  psp_store_u32(OBJECT + 168, 256);
  psp_store_u32(OBJECT + 180, 0x4000);
  psp_store_u32(OBJECT + 160, 0x4000);
  put3(OBJECT + 16, 0.0f, 5.0f, 0.0f);
  set_list({});
  std::vector<s32> wobble;
  for (u32 i = 0; i < 4; ++i) {
    reg(R_A0) = OBJECT;
    run(gs::class17_state_roam::address);
    wobble.push_back(static_cast<s32>(psp_load_u32(OBJECT + 168)));
  }
  EXPECT_EQ(wobble, (std::vector<s32>{-128, 64, -32, 16}));
  EXPECT_NEAR(f(OBJECT + 16), 3.0f + 2.9f + 2.8f + 2.7f, 1e-4f);
  EXPECT_NEAR(f(OBJECT + 24), 0.0f, 1e-4f);
  EXPECT_NEAR(f(OBJECT + 60), 2.6f, 1e-5f);
  // The speed runs out: rest again.
  st_speed(0.05f);
  randoms = {0x3F};
  reg(R_A0) = OBJECT;
  run(gs::class17_state_roam::address);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(timer(), 0x1F + 10);
  EXPECT_EQ(psp_load_u32(OBJECT + 168), 0u);
  // A claimed float whose owner waits: the engagement; one whose owner does not stays claimed.
  set_list({FLOAT});
  put3(OBJECT + 16, 0.0f, 5.0f, 0.0f);
  psp_store_u32(OBJECT + 180, 0);
  at(1, 1);
  st_speed(0.05f);
  reg(R_A0) = OBJECT;
  run(gs::class17_state_roam::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 96), FLOAT);
  EXPECT_EQ(psp_load_u8(FLOAT + 43), 1u);
  EXPECT_EQ(state(), 1u);
  psp_store_u8(FLOAT + 43, 0);
  psp_store_u16(FLOAT_OWNER + 1680, 1);
  at(1, 1);
  st_speed(0.05f);
  psp_store_u32(OBJECT + 168, 77);
  reg(R_A0) = OBJECT;
  run(gs::class17_state_roam::address);
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(timer(), 3);
  EXPECT_EQ(psp_load_u32(OBJECT + 168), 0u);
}

class Class17EngageTest : public Class17Test {
 protected:
  void SetUp() override {
    Class17Test::SetUp();
    const u32 steps[9] = {0x09c95fd8, 0x09c960c0, 0x09c96360, 0x09c965b8, 0x09c96764,
                          0x09c96360, 0x09c965b8, 0x09c96788, 0x09c96810};
    for (u32 i = 0; i < 9; ++i) psp_store_u32(0x09CFAB78 + 4 * i, steps[i]);
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      EXPECT_EQ(reg(R_A0), FLOAT_OWNER);
      pairs.push_back(reg(R_A1) << 8 | reg(R_A2));
      reg(R_V0) = psp_load_u8(FLOAT_OWNER + 664) == reg(R_A1) && psp_load_u8(FLOAT_OWNER + 665) == reg(R_A2);
    });
    fake_fn(eb::player_skill_list_contains::address, [this] {
      EXPECT_EQ(reg(R_A0), FLOAT_OWNER);
      EXPECT_EQ(reg(R_A1), 148u);
      reg(R_V0) = skilled;
    });
    fake_fn(gs::spawn_class08_at_position::address, [this] {
      EXPECT_EQ(reg(R_A1), 7u);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(guest_regs.f[12], 0.5f);
      effects.push_back(f(reg(R_A0) + 4));
    });
    psp_store_u32(OBJECT + 96, FLOAT);
    psp_store_float(FLOAT + 144, -8.0f);
    put3(OBJECT + 16, 0.0f, 5.0f, 0.0f);
    at(2, 0);
  }
  void engage() {
    pairs.clear();
    reg(R_A0) = OBJECT;
    run(gs::class17_state_engage::address);
  }
  static void pair(u8 a, u8 b) {
    psp_store_u8(FLOAT_OWNER + 664, a);
    psp_store_u8(FLOAT_OWNER + 665, b);
  }
  std::vector<u32> pairs;
  std::vector<f32> effects;
  u32 skilled = 0;
};

TEST_F(Class17EngageTest, TargetGoneScaredOrCaught) {
  set_list({});
  randoms = {0x21};
  engage();
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(timer(), 1 + 10);
  // The float found behind another object of the list: the engagement goes on.
  constexpr u32 OTHER = 0x08D03000;
  psp_store_u32(OTHER + 32, 0x16000078);  // a float, but not this one
  set_list({OTHER, FLOAT});
  at(2, 9);
  engage();
  EXPECT_EQ(state(), 2u);
  reg(R_A0) = OBJECT;
  at(3, 9);
  run(gs::class17_state_hold::address);
  EXPECT_EQ(state(), 3u);
  at(2, 0);
  set_list({FLOAT});
  struct Case {
    const char* why;
    bool mode;
    u8 a, b;
    u32 state;
  };
  const Case cases[] = {
      {"lobby scare", true, 8, 7, 1}, {"quest scare 100", false, 0, 100, 1}, {"quest scare 84", false, 0, 84, 1},
      {"lobby catch", true, 8, 6, 3}, {"quest catch", false, 0, 83, 3},    {"the other mode's pair", true, 0, 83, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    at(2, 2);
    psp_store_u16(OBJECT + 56, 5);
    psp_store_u32(GAME_STATE + 0x6AF14, c.mode ? 1 : 0);
    psp_store_u16(FLOAT_OWNER + 1682, 0);
    pair(c.a, c.b);
    engage();
    EXPECT_EQ(state(), c.state);
    if (c.state == 3) {
      EXPECT_EQ(step(), 0u);
      EXPECT_EQ(psp_load_u16(FLOAT_OWNER + 1682), 0x101u);  // variant 1's value
    }
  }
  // Caught only while nothing is held and before the flee.
  psp_store_u32(GAME_STATE + 0x6AF14, 0);
  pair(0, 83);
  psp_store_u16(FLOAT_OWNER + 1682, 5);
  at(2, 2);
  engage();
  EXPECT_EQ(state(), 2u);
  psp_store_u16(FLOAT_OWNER + 1682, 0);
  at(2, 8);
  st_speed(5.0f);
  engage();
  EXPECT_EQ(state(), 2u);
  // A float going away, or a record not of a float any more.
  pair(0, 0);
  psp_store_u8(FLOAT + 40, 2);
  engage();
  EXPECT_EQ(state(), 1u);
}

TEST_F(Class17EngageTest, BeginCountsTheLunges) {
  struct Case {
    u16 kind;
    u32 skilled;
    bool mode;
    u32 draw;
    s16 lunges_after_aim;
    u32 step;
  };
  // After begin the aim runs in the same frame: the count less one.
  const Case cases[] = {
      {143, 0, true, 0, -1, 5},   {7, 1, false, 0, -1, 5},  {139, 1, false, 4, 1, 1},  // (4 mod 3) + 1
      {7, 0, false, 3, 0, 1},     {7, 0, true, 9, 0, 1},    {7, 0, true, 10, 1, 1},    // thresholds 10, 40, 90
      {7, 0, true, 89, 2, 1},     {7, 0, true, 95, 6, 1},   // none reached: the count stays (7 - 1)
  };
  psp_store_u8(0x09CF2540, 10);
  psp_store_u8(0x09CF2541, 40);
  psp_store_u8(0x09CF2542, 90);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.draw);
    at(2, 0);
    psp_store_u16(OBJECT + 156, 7);
    psp_store_u16(FLOAT_OWNER + 1684, c.kind);
    skilled = c.skilled;
    psp_store_u32(GAME_STATE + 0x6AF14, c.mode ? 1 : 0);
    randoms = {c.draw};
    psp_store_u32(OBJECT + 160, 0x1234);
    psp_store_u32(OBJECT + 180, 0x1234);
    engage();
    EXPECT_EQ(static_cast<s16>(psp_load_u16(OBJECT + 156)), c.lunges_after_aim);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(timer(), 5);
    EXPECT_NEAR(f(OBJECT + 60), 4.0f, 1e-5f);  // 20 / 5
    EXPECT_EQ(psp_load_u32(OBJECT + 180), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 160), 0u);  // the goal: the same heading
  }
}

TEST_F(Class17EngageTest, LungeRecoilPauseReleaseAndFlee) {
  // A lunge: five frames straight at the float, then the effect and the recoil.
  at(2, 2);
  psp_store_u16(OBJECT + 56, 2);
  st_speed(4.0f);
  engage();
  EXPECT_NEAR(f(OBJECT + 24), 4.0f, 1e-5f);
  EXPECT_EQ(step(), 2u);
  engage();
  EXPECT_EQ(effects, std::vector<f32>{2.0f});  // 10 above the float's +144
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(f(OBJECT + 60), -5.0f);
  EXPECT_EQ(f(OBJECT + 152), 0.5f);
  // The recoil: back until the speed is no longer negative, then a 20-frame pause.
  u32 frames = 0;
  while (step() == 3 && frames < 20) {
    engage();
    ++frames;
  }
  EXPECT_EQ(frames, 10u);  // -5.0 + 10 x 0.5 = 0
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(timer(), 20);
  psp_store_u16(OBJECT + 56, 1);
  engage();
  EXPECT_EQ(step(), 1u);
  // The final lunge hands the owner its pull count and, one time in four, clears its wait.
  psp_store_u16(0x09CF2530 + 4, 7);
  psp_store_u16(FLOAT_OWNER + 1680, 9);
  at(2, 5);
  psp_store_u16(OBJECT + 56, 1);
  randoms = {2, 4};
  engage();
  EXPECT_EQ(psp_load_u8(FLOAT_OWNER + 1520), 11u + 7u);
  EXPECT_EQ(psp_load_u16(FLOAT_OWNER + 1680), 0u);
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(effects.size(), 1u);
  at(2, 5);
  psp_store_u16(OBJECT + 56, 1);
  psp_store_u16(FLOAT_OWNER + 1680, 9);
  randoms = {2, 5};
  engage();
  EXPECT_EQ(psp_load_u16(FLOAT_OWNER + 1680), 9u);
  // The release frees the float and turns away; the flee slows and ends in roaming.
  at(2, 7);
  psp_store_u16(OBJECT + 56, 1);
  psp_store_u8(FLOAT + 43, 1);
  psp_store_u32(OBJECT + 180, 0x100);
  randoms = {0x1F, 3};
  engage();
  EXPECT_EQ(step(), 8u);
  EXPECT_EQ(timer(), 0x1F + 60);
  EXPECT_EQ(psp_load_u8(FLOAT + 43), 0u);
  EXPECT_EQ(f(OBJECT + 60), 8.0f);
  EXPECT_EQ(f(OBJECT + 152), -0.3f);
  EXPECT_EQ(psp_load_u32(OBJECT + 160), 0x3100u);
  EXPECT_EQ(psp_load_u32(OBJECT + 180), 0x200u);  // the engagement turn, 256 at most
  st_speed(0.2f);
  randoms = {4};
  engage();
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(timer(), 14);
  // Steps past the table only turn.
  at(2, 9);
  psp_store_u32(OBJECT + 180, 0);
  psp_store_u32(OBJECT + 160, 0x1000);
  put3(OBJECT + 16, 1.0f, 5.0f, 1.0f);
  engage();
  EXPECT_EQ(psp_load_u32(OBJECT + 180), 256u);
  EXPECT_EQ(f(OBJECT + 16), 1.0f);
}

TEST_F(Class17EngageTest, HoldFollowsTheFloatUntilItGoes) {
  at(3, 0);
  put3(OBJECT + 16, 0.0f, 5.0f, 0.0f);
  put3(FLOAT + 16, 3.0f, -7.0f, 4.0f);
  psp_store_u32(OBJECT + 180, 0);
  reg(R_A0) = OBJECT;
  run(gs::class17_state_hold::address);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(timer(), 9);
  EXPECT_EQ(f(OBJECT + 16), 3.0f);
  EXPECT_EQ(f(OBJECT + 20), 5.0f);
  EXPECT_EQ(f(OBJECT + 24), 4.0f);
  // Facing home from home itself: the heading of no difference, 0xC000, turning 2048 a frame.
  EXPECT_EQ(psp_load_u32(OBJECT + 180), static_cast<u32>(-2048));
  psp_store_u16(OBJECT + 56, 1);
  psp_store_u8(FLOAT + 41, 4);
  reg(R_A0) = OBJECT;
  run(gs::class17_state_hold::address);
  EXPECT_EQ(timer(), 10);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(OBJECT + 193), 1u);
  reg(R_A0) = OBJECT;
  run(gs::class17_state_hold::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 176), static_cast<u32>(-0x4000));
  EXPECT_EQ(f(OBJECT + 20), -7.0f);
  psp_store_u8(FLOAT + 40, 2);
  reg(R_A0) = OBJECT;
  run(gs::class17_state_hold::address);
  EXPECT_EQ(state(), 4u);
  EXPECT_EQ(step(), 0u);
}

TEST_F(Class17Test, HideAtTheCentreThenAppearAgain) {
  psp_store_u8(0x09CF2538 + 2, 2);
  at(4, 0);
  psp_store_u8(OBJECT + 193, 1);
  put3(OBJECT + 128, 1.0f, 1.0f, 1.0f);
  psp_store_float(OBJECT + 124, 0.5f);
  randoms = {6};
  reg(R_A0) = OBJECT;
  run(gs::class17_state_hide::address);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(timer(), 60);
  EXPECT_EQ(psp_load_u8(OBJECT + 193), 0u);
  EXPECT_EQ(f(OBJECT + 128), 0.0f);
  EXPECT_EQ(f(OBJECT + 20), 5.0f);
  EXPECT_EQ(f(OBJECT + 28), 0.5f);
  psp_store_u16(OBJECT + 56, 2);
  reg(R_A0) = OBJECT;
  run(gs::class17_state_hide::address);
  EXPECT_EQ(state(), 4u);
  reg(R_A0) = OBJECT;
  run(gs::class17_state_hide::address);
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(step(), 0u);
  // A negative table byte gives a negative time: out on the next frame.
  psp_store_u8(0x09CF2538 + 1, 0xFF);
  at(4, 0);
  randoms = {1};
  reg(R_A0) = OBJECT;
  run(gs::class17_state_hide::address);
  EXPECT_EQ(timer(), -30);
}

}  // namespace
