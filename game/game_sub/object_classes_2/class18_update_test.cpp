// The class-0x18 ring's per-frame update: the end conditions in their order, the tick, and the
// sprites placed on the turning ring.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D10000, JOINT = 0x08D20000, SLOTS = 0x08D40000,
              SOUND_MANAGER = 0x08D50000;
constexpr f32 TOLERANCE = 0.01f;
constexpr double TURN = 6.283185307179586 / 65536.0;

u32 slot(u32 i) { return SLOTS + 48 * i; }

class Class18UpdateTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    for (u32 r : {STATE_END_FLAGS, STATE_END_OWNER, STATE_END_ACTION, STATE_END_TIME, STATE_END_COUNT}) put_handler(r, r & 0xFFFF);
    fake_fn(eb::actor_byte_pair_equals::address, [] {
      const u32 owner = guest_regs.r[R_A0];
      guest_regs.r[R_V0] = psp_load_u8(owner + 664) == guest_regs.r[R_A1] && psp_load_u8(owner + 665) == guest_regs.r[R_A2];
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = in_area ? 0x101 : 0x100;
    });
    fake_fn(eb::actor_joint_plus208::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], OWNER);
      EXPECT_EQ(guest_regs.r[R_A1], 14u);
      guest_regs.r[R_V0] = JOINT;
    });
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 56u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 96u);
      EXPECT_EQ(reg(R_T1), 0x18u);
      EXPECT_EQ(reg(R_T2), OWNER + 512);
      EXPECT_EQ(reg(R_T3), 1u);
      for (u32 k = 0; k < 12; k += 4) EXPECT_EQ(psp_load_u32(reg(R_SP) + k), 0u);
      ticks.push_back(psp_load_u16(OBJECT + 56));
    });
    // The joint turned a quarter turn about z: its x axis is world y, its y axis world -x.
    const f32 m[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 100, 200, 300, 1};
    for (u32 k = 0; k < 16; ++k) psp_store_float(JOINT + 4 * k, m[k]);
    psp_store_u32(OBJECT + 32, 0x18000005);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u32(OBJECT + 72, 0x15);
    psp_store_u16(OBJECT + 112, 4);
    psp_store_u16(OBJECT + 114, 6);
    psp_store_u8(OWNER + 664, 4);
    psp_store_u8(OWNER + 665, 6);
    psp_store_u16(OWNER + 1220, 10);
    psp_store_u16(OBJECT + 116, 14);
    psp_store_u16(OBJECT + 118, 50);
    psp_store_float(OBJECT + 28, 9.0f);
    const f32 offset[4] = {0.0f, 30.0f, 25.0f, 0.5f};
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 96 + 4 * k, offset[k]);
    for (u32 i = 0; i < 5; ++i) {
      psp_store_u32(OBJECT + 120 + 4 * i, slot(i));
      psp_store_u32(slot(i) + 32, i);
    }
  }
  void update() {
    reg(R_A0) = OBJECT;
    run(gs::class18_update::address);
  }
  static bool hidden(u32 i) { return (psp_load_u32(slot(i) + 4) & 4) != 0; }
  // Where sprite i of n sits at ring angle a, in the joint's axes or world axes.
  static void expect_sprite(u32 i, u32 n, u32 angle, bool joint_axes) {
    const double r = (static_cast<s16>(angle) + static_cast<double>(i * (65536 / n))) * TURN;
    const double x = 25.0 * std::sin(r), y = 30.0, z = 25.0 * std::cos(r);
    const double p[3] = {joint_axes ? -y : x, joint_axes ? x : y, z};
    for (u32 k = 0; k < 3; ++k) {
      EXPECT_NEAR(psp_load_float(slot(i) + 16 + 4 * k), p[k] + 100.0 * (k + 1), TOLERANCE) << i << " " << k;
    }
    EXPECT_EQ(psp_load_float(slot(i) + 28), 0.5f);
    EXPECT_EQ(psp_load_u32(slot(i) + 32), i);
    EXPECT_FALSE(hidden(i)) << i;
  }
  bool in_area = true;
  std::vector<u32> ticks;
};

// The end conditions, tested in order; the first that holds picks the record, the object is no
// longer drawn and nothing is placed.
TEST_F(Class18UpdateTest, EndConditionsInOrder) {
  struct Case {
    const char* what;
    u32 variant, flags, group, count;
    u16 countdown, age, duration;
    u32 record, age_after;
  };
  const Case cases[] = {
      {"superseded", 1, 0x08, 4, 3, 10, 3, 50, STATE_END_FLAGS, 3},
      {"owner gone", 2, 0x02, 5, 3, 0, 3, 50, STATE_END_FLAGS, 3},
      {"group 5", 2, 0, 5, 3, 10, 3, 50, STATE_END_OWNER, 3},
      {"countdown 0", 2, 0, 4, 3, 0, 3, 50, STATE_END_OWNER, 3},
      {"countdown negative", 2, 0, 4, 3, 0xFFFF, 3, 50, STATE_END_OWNER, 3},
      {"countdown 1", 2, 0, 4, 3, 1, 50, 50, STATE_END_TIME, 51},
      {"pair changed", 1, 0, 9, 3, 10, 3, 50, STATE_END_ACTION, 3},
      {"pair changed count", 0, 0, 9, 3, 10, 3, 50, STATE_END_ACTION, 3},
      {"duration over", 1, 0, 4, 3, 10, 50, 50, STATE_END_TIME, 51},
      {"duration over 2", 2, 0, 4, 3, 10, 50, 50, STATE_END_TIME, 51},
      {"signed age", 1, 0, 4, 3, 10, 0xFFFE, 0xFFFD, STATE_END_TIME, 0xFFFF},
      {"count 0", 0, 0, 4, 0, 10, 3, 50, STATE_END_COUNT, 4},
      {"count 0 world", 3, 0, 4, 0, 10, 3, 50, STATE_END_COUNT, 4},
  };
  for (const Case& c : cases) {
    put_handler(OBJECT + 76, 0x700);
    psp_store_u8(OBJECT + 36, c.variant);
    psp_store_u32(OBJECT + 72, 0x05 | c.flags);
    psp_store_u8(OWNER + 664, c.group);
    psp_store_u8(OWNER + 471, c.count);
    psp_store_u16(OWNER + 1220, c.countdown);
    psp_store_u16(OBJECT + 56, c.age);
    psp_store_u16(OBJECT + 118, c.duration);
    psp_store_u32(slot(0) + 4, 0);
    update();
    EXPECT_EQ(state_word(OBJECT, 0), c.record & 0xFFFF) << c.what;
    EXPECT_EQ(state_word(OBJECT, 2), (c.record & 0xFFFF) + 2) << c.what;
    EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x05 | c.flags) << c.what;
    EXPECT_EQ(psp_load_u16(OBJECT + 56), c.age_after) << c.what;
    EXPECT_EQ(psp_load_u32(slot(0) + 4), 0u) << c.what;
  }
  // An unset end record leaves the state alone but still stops the drawing.
  put_handler(STATE_END_COUNT, 0);
  put_handler(OBJECT + 76, 0x700);
  psp_store_u32(OBJECT + 72, 0x15);
  update();
  EXPECT_EQ(state_word(OBJECT, 0), 0x700u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x05u);
}

// A timed ring shows five sprites for its whole duration, in the joint's axes, a fifth of a turn
// apart, the ring turning by 2048 a frame; the centre follows the joint and keeps its w.
TEST_F(Class18UpdateTest, TimedRingFollowsTheJoint) {
  psp_store_u8(OBJECT + 36, 1);
  psp_store_u16(OBJECT + 118, 51);
  psp_store_u16(OBJECT + 56, 49);
  psp_store_u16(OBJECT + 58, 0xF800);
  psp_store_u32(OBJECT + 128, 0);
  psp_store_u32(OBJECT + 72, 0x05);  // not drawn before: a running update draws it
  update();
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 50u);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x15u);
  EXPECT_EQ(psp_load_float(OBJECT + 16), 100.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 20), 200.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 24), 300.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 28), 9.0f);
  for (u32 i : {0u, 1u, 3u, 4u}) expect_sprite(i, 5, 0, true);
  // The empty slot word keeps its place on the ring and nothing is written for it (a store
  // through it would fail the test as a bad guest access).
  EXPECT_TRUE(ticks.empty());
  psp_store_u16(OBJECT + 58, 0x7000);
  update();
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x7800u);
  for (u32 i : {0u, 1u, 3u, 4u}) expect_sprite(i, 5, 0x7800, true);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 51u);
}

// A count ring shows the owner's count (at most five) and hides the rest; variant 3 stays in
// world axes; the tick sounds at ages 1, 24, 47 while the owner is in the area.
TEST_F(Class18UpdateTest, CountRingShowsTheOwnersCount) {
  struct Case {
    u32 variant, count, shown;
  };
  for (const Case& c : {Case{0, 3, 3}, Case{3, 2, 2}, Case{0, 7, 5}, Case{3, 5, 5}, Case{0, 1, 1}}) {
    psp_store_u8(OBJECT + 36, c.variant);
    psp_store_u8(OWNER + 471, c.count);
    psp_store_u16(OBJECT + 58, 0x1000);
    for (u32 i = 0; i < 5; ++i) psp_store_u32(slot(i) + 4, 0x3);
    update();
    EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x15u);
    for (u32 i = 0; i < 5; ++i) {
      if (i < c.shown) {
        expect_sprite(i, c.shown, 0x1800, c.variant == 0);
      } else {
        EXPECT_EQ(psp_load_u32(slot(i) + 4), 0x7u) << c.variant << " " << c.count << " " << i;
      }
    }
  }
  psp_store_u8(OBJECT + 36, 0);
  psp_store_u8(OWNER + 471, 2);
  ticks.clear();
  psp_store_u16(OBJECT + 56, 0);
  for (u32 f = 0; f < 48; ++f) {
    in_area = f != 23;
    update();
  }
  EXPECT_EQ(ticks, (std::vector<u32>{1, 47}));
  // A count of 0 at a tick age still ticks before the ring ends.
  psp_store_u8(OWNER + 471, 0);
  psp_store_u16(OBJECT + 56, 69);
  update();
  EXPECT_EQ(ticks, (std::vector<u32>{1, 47, 70}));
  EXPECT_EQ(state_word(OBJECT, 0), STATE_END_COUNT & 0xFFFF);
}

// A variant no caller passes, with an owner action pair that still matches: it shows nothing and
// ends.
TEST_F(Class18UpdateTest, UnknownVariantEnds) {
  psp_store_u8(OBJECT + 36, 4);
  update();
  EXPECT_EQ(state_word(OBJECT, 0), STATE_END_COUNT & 0xFFFF);
  EXPECT_TRUE(ticks.empty());
}

}  // namespace
