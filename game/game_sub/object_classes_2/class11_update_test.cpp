// The class-0x11 general update: lifetime, variant steps, the record walk, the motion kinds
// and the ending step.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D10000, JOINT = 0x08D20000, SLOTS = 0x08D40000, WORK_AREA = 0x08D30000,
              CAMERA = 0x08D70000, GAME_STATE = 0x08D50000, LIST = 0x08D60000, CURVE_BASE = 0x08DA0000;
constexpr u32 NO_VARIANT_STEP = 0x09c81660, NO_RECORD_STEP = 0x09c8188c, NO_KIND = 0x09c827dc;
constexpr u32 D18 = 0x09c814b4;

u32 record(u32 i) { return OBJECT + 96 + 64 * i; }
u32 slot(u32 i) { return SLOTS + 48 * i; }

class Class11UpdateTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CC438, GAME_STATE);
    for (u32 r = 0; r < 3; ++r) psp_store_float(CAMERA + 3200 + 20 * r, 1.0f);
    for (u32 c = 0; c < 30; ++c) psp_store_u32(UPDATE_CURVES + 4 * c, CURVE_BASE + 16 * c);
    fake_fn(eb::random16::address, [this] {
      ++draws;
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.pop_front();
    });
    fake_fn(eb::key_lerp_vec3::address, [this] {
      curves.push_back((reg(R_A1) - CURVE_BASE) / 16);
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A2) + 4 * k, guest_regs.f[12] + static_cast<f32>(k));
    });
    fake_fn(eb::key_lerp_scalar::address, [this] {
      curves.push_back(100 + (reg(R_A1) - CURVE_BASE) / 16);
      psp_store_float(reg(R_A2), 0.25f);
    });
    put_handler(0x09CEDA78, 0x100);
    put_handler(0x09CEDA88, 0x200);
    psp_store_u32(OBJECT + 12, OWNER);
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, 100.0f * static_cast<f32>(k + 1));
    psp_store_float(OBJECT + 60, 2.0f);
    for (u32 i = 0; i < 5; ++i) psp_store_u32(record(i), slot(i));
  }
  // Variant V with N records, lifetime L, first curve C0, K curves per record; the steps given.
  void variant(u32 v, u32 n, u32 kind, u32 variant_step = D18, u32 record_step = NO_RECORD_STEP, u32 k = 2) {
    psp_store_u8(OBJECT + 36, v);
    psp_store_u16(CLASS11_COUNTS + 2 * v, n);
    psp_store_u16(CLASS11_UPDATE_LIFETIMES + 2 * v, 100);
    psp_store_u16(CLASS11_UPDATE_FIRST_CURVES + 2 * v, 3);
    psp_store_u16(CURVES_PER_RECORD + 2 * v, k);
    psp_store_u32(DURATION_LISTS + 4 * v, LIST);
    psp_store_u32(VARIANT_STEPS + 4 * v, variant_step);
    psp_store_u32(RECORD_STEPS + 4 * v, record_step);
    psp_store_u32(MOTION_KINDS + 4 * v, kind);
  }
  void update() {
    curves.clear();
    reg(R_A0) = OBJECT;
    run(gs::class11_update::address);
  }
  static bool shown(u32 i) { return (psp_load_u32(slot(i) + 4) & 4) == 0; }
  static f32 slot_at(u32 i, u32 c) { return psp_load_float(slot(i) + 16 + 4 * c); }
  static f32 rec_at(u32 i, u32 c) { return psp_load_float(record(i) + 32 + 4 * c); }
  std::deque<u32> randoms;
  std::vector<u32> curves;
  u32 draws = 0;
};

TEST_F(Class11UpdateTest, LifetimeAndTheFirstUpdate) {
  variant(7, 1, NO_KIND);
  psp_store_u16(CLASS11_UPDATE_LIFETIMES + 14, 2);
  update();  // age 1: the record (age 0) is at 1, shown at its position
  EXPECT_NE(psp_load_u32(OBJECT + 72) & 0x10, 0u);
  EXPECT_EQ(psp_load_u16(record(0) + 52), 1u);
  EXPECT_TRUE(shown(0));
  EXPECT_EQ(curves, (std::vector<u32>{3, 104}));
  EXPECT_EQ(psp_load_float(record(0) + 16), 1.0f);
  EXPECT_EQ(psp_load_float(record(0) + 48), 0.25f);
  update();  // age 2 is not below 2: over
  EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x10, 0u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x200u);
  EXPECT_EQ(psp_load_u16(record(0) + 52), 1u);  // no record stepped
}

TEST_F(Class11UpdateTest, RecordWindowAndCurveNumbers) {
  variant(7, 3, NO_KIND, 0x09c81538);  // D = 6
  psp_store_u16(record(0) + 52, 0xFFFD);  // -3: waits
  psp_store_u16(record(1) + 52, 5);       // 6 is not below D: over
  update();
  EXPECT_FALSE(shown(0));
  EXPECT_FALSE(shown(1));
  EXPECT_TRUE(shown(2));
  EXPECT_EQ(curves, (std::vector<u32>{7, 108}));  // 3 + 2 + 2
  for (u32 n = 0; n < 2; ++n) update();
  EXPECT_FALSE(shown(0));
  update();
  EXPECT_TRUE(shown(0));  // age 1 on the fourth call
}

TEST_F(Class11UpdateTest, NoAlphaCurveForSomeVariantsOrOneCurve) {
  for (u32 v : {15u, 22u, 24u, 26u, 29u, 30u, 32u, 33u}) {
    SCOPED_TRACE(v);
    variant(v, 1, NO_KIND);
    psp_store_u16(record(0) + 52, 0);
    psp_store_u16(OBJECT + 56, 0);
    update();
    EXPECT_EQ(curves, (std::vector<u32>{3}));
  }
  variant(7, 1, NO_KIND, D18, NO_RECORD_STEP, 1);
  psp_store_u16(record(0) + 52, 0);
  psp_store_u16(OBJECT + 56, 0);
  update();
  EXPECT_EQ(curves, (std::vector<u32>{3}));
}

TEST_F(Class11UpdateTest, VariantSteps) {
  struct Case {
    u32 entry;
    s16 last_shown_age;  // the largest record age that is still shown
  };
  const Case cases[] = {{0x09c814b4, 17}, {0x09c814dc, 37}, {0x09c814e4, 23}, {0x09c81538, 5},
                        {0x09c81654, 14}, {0x09c8165c, 17}, {0x09c81540, 99}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    variant(7, 1, NO_KIND, c.entry);
    for (s16 a : {c.last_shown_age, static_cast<s16>(c.last_shown_age + 1)}) {
      psp_store_u16(OBJECT + 56, 0);
      psp_store_u16(record(0) + 52, static_cast<u16>(a - 1));
      update();
      EXPECT_EQ(shown(0), a == c.last_shown_age) << a;
    }
  }
  // the count of variant 3 from +41, 0 counting as 1
  variant(3, 0, NO_KIND, 0x09c814bc);
  psp_store_u8(OBJECT + 41, 0);
  psp_store_u16(OBJECT + 56, 0);
  psp_store_u16(record(0) + 52, 0);
  psp_store_u16(record(1) + 52, 0);
  update();
  EXPECT_EQ(psp_load_u16(record(0) + 52), 1u);
  EXPECT_EQ(psp_load_u16(record(1) + 52), 0u);
}

TEST_F(Class11UpdateTest, OwnerSteps) {
  u32 matches = 1, placed = 0;
  fake_fn(gs::class11_owner_action_matches::address, [&] { reg(R_V0) = matches; });
  fake_fn(gs::class11_place_at_owner_joint::address, [&] { ++placed; });
  variant(7, 0, NO_KIND, 0x09c814ec);
  update();
  EXPECT_EQ(placed, 1u);
  matches = 0;
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 255u);
  matches = 1;
  update();
  EXPECT_EQ(placed, 1u);  // for good
  // the joint-following step
  fake_fn(eb::actor_joint_plus208::address, [] {
    EXPECT_EQ(guest_regs.r[R_A1], 0xFFFFFFFEu);
    guest_regs.r[R_V0] = JOINT;
  });
  for (u32 r = 0; r < 3; ++r) psp_store_float(JOINT + 20 * r, 1.0f);
  psp_store_float(JOINT + 48, 5.0f);
  psp_store_u16(OBJECT + 58, 0xFFFE);
  variant(9, 0, NO_KIND, 0x09c81548);
  update();
  EXPECT_EQ(psp_load_float(OBJECT + 16), 5.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 20), -50.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 24), 100.0f);
  psp_store_u8(OWNER + 468, 3);
  const u32 age = psp_load_u16(OBJECT + 56);
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x10, 0u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x100u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), age);
}

TEST_F(Class11UpdateTest, VariantFiveSpawnsOnce) {
  std::vector<u32> spawned;
  fake_fn(gs::spawn_class06_at_position::address, [&] {
    EXPECT_EQ(reg(R_A0), 0u);
    EXPECT_EQ(reg(R_A1), 12u);
    EXPECT_EQ(reg(R_A3), OBJECT + 16);
    EXPECT_EQ(guest_regs.f[12], 3.5f);
    spawned.push_back(psp_load_u16(OBJECT + 56));
  });
  variant(5, 0, NO_KIND);
  psp_store_u8(OBJECT + 418, 1);
  for (u32 n = 0; n < 8; ++n) update();
  EXPECT_EQ(spawned, (std::vector<u32>{6}));
}

TEST_F(Class11UpdateTest, RecordSteps) {
  variant(7, 3, NO_KIND, D18, 0x09c81824);  // every record from curve 3
  update();
  EXPECT_EQ(curves, (std::vector<u32>{3, 104, 3, 104, 3, 104}));
  psp_store_u16(LIST, 1);
  psp_store_u16(LIST + 2, 2);
  psp_store_u16(LIST + 4, 3);
  for (u32 i = 0; i < 3; ++i) psp_store_u16(record(i) + 52, 0);
  variant(7, 3, NO_KIND, D18, 0x09c8183c);  // D from the list: 1, 2, 3
  update();
  EXPECT_FALSE(shown(0));
  EXPECT_TRUE(shown(1));
  const u32 durations[][2] = {{0x09c81850, 10}, {0x09c81870, 15}};
  for (const auto& d : durations) {
    for (u32 i = 0; i < 3; ++i) psp_store_u16(record(i) + 52, static_cast<u16>(d[1] - 1));
    variant(7, 3, NO_KIND, D18, d[0]);
    update();
    EXPECT_FALSE(shown(0));
    EXPECT_TRUE(shown(1));
  }
}

TEST_F(Class11UpdateTest, SlotPlacementByVariant) {
  // kind 4 leaves W = (0, 0, 5 i) along the camera's z axis
  variant(4, 2, 0x09c81b88);
  update();
  EXPECT_EQ(slot_at(1, 2), 300.0f + 5.0f);
  EXPECT_EQ(psp_load_float(slot(1) + 28), 400.0f);
  // variants 5 and 16: the record's position is a velocity
  variant(16, 1, NO_KIND);
  psp_store_u16(OBJECT + 56, 0);
  psp_store_u16(record(0) + 52, 2);
  for (u32 k = 0; k < 4; ++k) psp_store_float(record(0) + 32 + 4 * k, 1.0f);
  update();
  EXPECT_EQ(slot_at(0, 0), 100.0f + 3.0f);
  EXPECT_EQ(psp_load_float(slot(0) + 28), 3.0f);
  // any other: the record's position
  variant(7, 1, NO_KIND);
  update();
  EXPECT_EQ(slot_at(0, 0), 1.0f);
}

TEST_F(Class11UpdateTest, OwnMotionKinds) {
  psp_store_u16(OBJECT + 58, 0x4000);  // a quarter turn
  variant(7, 1, 0x09c81930);           // kind 1: 80 / D per frame along the yaw (D = 18)
  update();
  EXPECT_NEAR(rec_at(0, 0), 100.0f + 80.0f / 18.0f, 1e-4);
  EXPECT_NEAR(rec_at(0, 2), 300.0f, 1e-4);
  psp_store_u16(record(0) + 58, 0xFFFF);
  psp_store_u16(record(0) + 54, 2);
  variant(7, 1, 0x09c81a0c);  // kind 2: spin
  update();
  EXPECT_EQ(psp_load_u16(record(0) + 58), 1u);
  psp_store_u16(OBJECT + 58, 0);
  psp_store_u16(record(1) + 4, 1);
  psp_store_u16(record(1) + 52, 0);
  variant(7, 2, 0x09c81a20);  // kind 3: record 1 shifted, mirrored and sized
  psp_store_u16(record(0) + 52, 0xFFF0);
  update();
  EXPECT_EQ(curves, (std::vector<u32>{5, 6, 107}));  // scale 5, the kind's curve 6, alpha 7
  EXPECT_EQ(rec_at(1, 0), 100.0f + -(1.0f - 40.0f) * 2.0f);
  EXPECT_EQ(rec_at(1, 1), 200.0f + 2.0f * 2.0f);
  psp_store_u16(record(0) + 52, 0);
  psp_store_u16(record(1) + 52, 0);
  variant(7, 2, 0x09c81c00);  // kind 5: z 120 - 50 a / D for record 0, -30 a / D for the others
  update();
  EXPECT_NEAR(rec_at(0, 2), 300.0f + 120.0f - 50.0f / 18.0f, 1e-4);
  EXPECT_NEAR(rec_at(1, 2), 300.0f - 30.0f / 18.0f, 1e-4);
}

TEST_F(Class11UpdateTest, StepsLaidOutApart) {
  struct Case {
    u32 entry;
    std::vector<u32> randoms;
    f32 x, y, z;
  };
  psp_store_u16(record(0) + 52, 23);  // age 24
  psp_store_u16(OBJECT + 58, 0);
  const Case cases[] = {
      {0x09c81df4, {0x3FF}, 100.0f, 200.0f, 300.0f},        // kind 7 at the object
      {0x09c81e40, {0x1234, 0}, 100.0f, 200.0f, 300.0f},    // kind 8
      {0x09c81ecc, {}, 100.0f, 200.0f, 300.0f + 20.0f},     // kind 9, record 0
      {0x09c81f50, {}, 100.0f, 200.0f, 300.0f - 1000.0f},   // kind 10
      {0x09c82250, {}, 100.0f, 200.0f, 300.0f},             // kind 15
      {0x09c827cc, {}, 100.0f, 200.0f, 300.0f},             // kind 20
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    variant(7, 1, c.entry, 0x09c81540);  // D = L = 100
    psp_store_u16(OBJECT + 56, 0);
    psp_store_u16(record(0) + 52, 23);
    randoms.assign(c.randoms.begin(), c.randoms.end());
    draws = 0;
    update();
    EXPECT_EQ(draws, c.randoms.size());
    EXPECT_FLOAT_EQ(rec_at(0, 0), c.x);
    EXPECT_FLOAT_EQ(rec_at(0, 1), c.y);
    EXPECT_FLOAT_EQ(rec_at(0, 2), c.z);
    EXPECT_TRUE(shown(0));
  }
  EXPECT_FLOAT_EQ(psp_load_float(record(0) + 48), 0.25f);  // the alpha curve after kind 20
  // kind 8 fades from age 24: (D - a) / 13, overwritten by the alpha curve unless K < 2
  variant(7, 1, 0x09c81e40, 0x09c81540, NO_RECORD_STEP, 1);
  psp_store_u16(OBJECT + 56, 0);
  psp_store_u16(record(0) + 52, 23);
  update();
  EXPECT_FLOAT_EQ(psp_load_float(record(0) + 48), (100.0f - 24.0f) / 13.0f);
  // kind 19: thrown; the object falls with it
  psp_store_float(record(0) + 60, 0.0f);
  variant(7, 1, 0x09c8249c, 0x09c81540, NO_RECORD_STEP, 1);
  psp_store_u16(OBJECT + 56, 0);
  psp_store_u16(record(0) + 52, 0);
  const f32 y0 = psp_load_float(OBJECT + 20);
  update();
  EXPECT_EQ(psp_load_float(record(0) + 60), -3.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 20), y0 - 3.0f);
  EXPECT_EQ(curves, (std::vector<u32>{3}));  // kind 19 uses up a curve number: nothing read
}

TEST_F(Class11UpdateTest, KindsAlongTheCurve) {
  psp_store_u16(OBJECT + 58, 0);
  const u32 entries[] = {0x09c81fc0, 0x09c822e4, 0x09c82714};  // kinds 11 and 17 (twice)
  for (u32 e : entries) {
    SCOPED_TRACE(e);
    variant(7, 1, e, 0x09c81540, NO_RECORD_STEP, 1);
    psp_store_u16(OBJECT + 56, 0);
    psp_store_u16(record(0) + 52, 0);
    psp_store_float(record(0) + 44, -1.0f);
    update();
    EXPECT_EQ(curves, (std::vector<u32>{3, 4}));
    const f32 f = e == 0x09c81fc0 ? 2.0f : 1.0f;  // kind 11 sizes the curve
    EXPECT_EQ(rec_at(0, 0), 100.0f + 1.0f * f);
    EXPECT_EQ(rec_at(0, 2), 300.0f + 3.0f * f);
    EXPECT_EQ(rec_at(0, 3), e == 0x09c81fc0 ? -1.0f : 400.0f);  // kind 17 takes the object's fourth word
  }
  // Kind 18: the curve risen by the size factor / 30 per frame of age, yawed by the record's
  // angle (0 here), about the object; the fourth word the object's.
  variant(7, 1, 0x09c8239c, 0x09c81540, NO_RECORD_STEP, 1);
  psp_store_u16(OBJECT + 56, 0);
  psp_store_u16(record(0) + 52, 0);
  psp_store_u16(record(0) + 54, 0);
  psp_store_float(record(0) + 60, 30.0f);
  psp_store_float(record(0) + 44, -1.0f);
  update();
  EXPECT_EQ(rec_at(0, 0), 101.0f);
  EXPECT_EQ(rec_at(0, 1), 203.0f);  // 200 + (1 + 1 x 30 / 30)
  EXPECT_EQ(rec_at(0, 2), 303.0f);
  EXPECT_EQ(rec_at(0, 3), 400.0f);
}

TEST_F(Class11UpdateTest, SpinsOfKindsEightAndFifteenAndKindSixteenAtTheObject) {
  psp_store_u16(OBJECT + 58, 0);
  // kind 8: a fresh random spin
  variant(7, 1, 0x09c81e40, 0x09c81540);
  psp_store_u16(OBJECT + 56, 0);
  psp_store_u16(record(0) + 52, 0);
  psp_store_u16(record(0) + 58, 0x7777);
  randoms = {0x1234, 0};
  update();
  EXPECT_EQ(psp_load_u16(record(0) + 58), 0x1234u);
  // kind 15: turned back by 256 less the object's byte +42
  variant(7, 1, 0x09c82250, 0x09c81540);
  psp_store_u16(OBJECT + 56, 0);
  psp_store_u16(record(0) + 52, 0);
  psp_store_u16(record(0) + 58, 0x1000);
  psp_store_u8(OBJECT + 42, 0x10);
  update();
  EXPECT_EQ(psp_load_u16(record(0) + 58), 0x0F10u);
  // kind 16: at the object, the offset along the camera's z for the slot
  variant(7, 1, 0x09c82284, 0x09c81540);
  psp_store_u16(OBJECT + 56, 0);
  psp_store_u16(record(0) + 52, 0);
  for (u32 k = 0; k < 3; ++k) psp_store_float(record(0) + 32 + 4 * k, -1.0f);
  update();
  EXPECT_EQ(rec_at(0, 0), 100.0f);
  EXPECT_EQ(rec_at(0, 1), 200.0f);
  EXPECT_EQ(rec_at(0, 2), 300.0f);
  EXPECT_TRUE(shown(0));
}

// Kind 13 turns its curve by the joint the joint-following step fetched.
TEST_F(Class11UpdateTest, KindThirteenTurnsByTheFollowedJoint) {
  fake_fn(eb::actor_joint_plus208::address, [] { guest_regs.r[R_V0] = JOINT; });
  // rows (0, 1, 0), (1, 0, 0), (0, 0, 1): x and y swap places
  psp_store_float(JOINT + 4, 1.0f);
  psp_store_float(JOINT + 16, 1.0f);
  psp_store_float(JOINT + 40, 1.0f);
  psp_store_float(JOINT + 48, 5.0f);
  psp_store_u16(OBJECT + 58, 0);
  variant(9, 1, 0x09c82094, 0x09c81548, NO_RECORD_STEP, 1);
  psp_store_u16(record(0) + 52, 0);
  update();
  // the object: joint origin (5, 0, 0) - 50 x row 1 + 100 x row 2 = (-45, 0, 100)
  EXPECT_EQ(psp_load_float(OBJECT + 16), -45.0f);
  EXPECT_EQ(rec_at(0, 0), 2.0f - 45.0f);
  EXPECT_EQ(rec_at(0, 1), 1.0f);
  EXPECT_EQ(rec_at(0, 2), 3.0f + 100.0f);
}

}  // namespace
