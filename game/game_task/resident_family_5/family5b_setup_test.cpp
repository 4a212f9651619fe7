// Family5ActorB's set-up: fields, the kind-79 path, the arms of +1198 and the variant draw.
#include "game/game_task/resident_family_5/fam5_k79_test_fixture.h"

namespace {

using namespace fam5_flight_test;

// The set-up ends by calling the method at +244 of the virtual table. This made-up address fills
// that slot, so "done" as the last log entry proves the common tail ran.
constexpr u32 SETUP_DONE = 0x08D30000;
constexpr u32 WORK_AREA = 0x08CD0000;

// The calls into other code are replaced by fakes that check their arguments and either log or
// answer from the fields at the end of the class. A test therefore steers the draw by setting
// numbers, with no real random source behind it.
class Family5bSetupTest : public Fam5K79Test {
 protected:
  void SetUp() override {
    Fam5K79Test::SetUp();
    psp_store_u32(VTABLE + 244, SETUP_DONE);
    // The random16 fake expects this same word in a0, so the address must be the one from which
    // the set-up loads the work area pointer.
    psp_store_u32(0x08A631A0, WORK_AREA);
    // Entries 2 and 5 point just behind the spawn calls of the arms at 0x09b51f80 and 0x09b51e48,
    // so they take the variant without spawning. Entry 4 is the common tail itself.
    const u32 arms[6] = {0x09b51e48, 0x09b51f80, 0x09b51f8c, 0x09b51f9c, 0x09b51fc8, 0x09b51e54};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(0x09C0F660 + 4 * i, arms[i]);
    simple(SETUP_DONE, "done");
    simple(gt::actor_set_flag_1755::address, "1755");
    simple(gt::actor_apply_size_percent::address, "size");
    fake_fn(gt::kind_value_scaled::address, [this] {
      actor_arg();
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = 0x1F4;
    });
    fake_fn(gs::spawn_class07_for_actor::address, [this] {
      actor_arg();
      add("vcall " + n(reg(R_A1)));
    });
    // The set-up asks for word 1 first and word 0 second. Word 1 is the divisor of the ratio and
    // word 0 the numerator, so the answer depends on a1 and not on the call order.
    fake_fn(eb::obj_or_linked_word16::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY_STATE);
      reg(R_V0) = reg(R_A1) == 1 ? divisor : numerator;
    });
    fake_fn(eb::halfword668_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY_STATE);
      EXPECT_EQ(reg(R_A1), psp_load_u8(ACTOR + 488));
      reg(R_V0) = kind_count;
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = roll;
    });
    st(ACTOR + 512, 11.0f);
    st(ACTOR + 520, 33.0f);
    // The middle word of the home point starts non-zero, so reading 0 there later shows that it
    // was cleared and not just left alone.
    psp_store_u32(ACTOR + 1956, 0x12345678);
  }
  // The byte at +1170 is preset to 9, which no arm writes: the arms store 0, 1 or 2. Reading 9
  // afterwards means that the arm left the variant untouched.
  Log setup() {
    psp_store_u8(ACTOR + 1170, 9);
    return update(gt::family5b_setup::address);
  }
  u32 variant() { return psp_load_u8(ACTOR + 1170); }

  // With these defaults the ratio is 0, the chance 100 and the roll 0, so an unchanged fixture
  // keeps the seed's variant.
  u32 divisor = 100, numerator = 0, kind_count = 0, roll = 0;
};

TEST_F(Family5bSetupTest, TheCommonFields) {
  // Filling the fields with non-zero values first makes the zero checks below prove a store.
  for (u32 o : {1206u, 976u, 2003u}) psp_store_u8(ACTOR + o, 5);
  psp_store_u16(ACTOR + 1948, 5);
  psp_store_u16(ACTOR + 1950, 5);
  psp_store_u8(ACTOR + 640, 2);
  psp_store_u16(ACTOR + 1198, 4);  // the common tail
  EXPECT_EQ(setup(), (Log{"1755", "kindmotion 1 0 0", "done"}));
  EXPECT_EQ(psp_load_u16(ACTOR + 740), 0x1F4u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1054), 0x1F4u);
  for (u32 o : {1206u, 976u, 2003u, 640u}) EXPECT_EQ(psp_load_u8(ACTOR + o), 0u) << o;
  EXPECT_EQ(psp_load_u16(ACTOR + 1948), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1950), 0u);
  EXPECT_EQ(ld(ACTOR + 1952), 11.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + 1956), 0u);
  EXPECT_EQ(ld(ACTOR + 1960), 33.0f);
  EXPECT_EQ(variant(), 9u);
}

TEST_F(Family5bSetupTest, Kind79IsEnlargedAndReady) {
  psp_store_u8(ACTOR + 488, 79);
  // Selector 0 would lead to the arm that spawns and draws. The log has no "vcall", which shows
  // that kind 79 goes to the tail before the table is looked at.
  psp_store_u16(ACTOR + 1198, 0);
  EXPECT_EQ(setup(), (Log{"1755", "kindmotion 1 0 0", "size", "done"}));
  for (u32 o : {544u, 548u, 552u, 624u}) EXPECT_EQ(psp_load_u32(ACTOR + o), 0x3FA66666u) << o;
  EXPECT_EQ(psp_load_u8(ACTOR + 2018), 1u);
  EXPECT_EQ(variant(), 9u);
}

TEST_F(Family5bSetupTest, TheArms) {
  struct Case {
    u32 arm;
    Log log;
    u32 variant;
    bool enlarged;
  };
  // The seed in the loop is odd, so a variant of 1 means the seed's bit was stored. Selector 6 is
  // the first value past the table, and 0xFFFF becomes 0xFFFFFFFF after sign extension, which the
  // unsigned compare with 6 also turns away.
  const Case CASES[] = {
      {1, {"1755", "kindmotion 1 0 0", "vcall 3", "done"}, 1, false},
      {2, {"1755", "kindmotion 1 0 0", "done"}, 1, false},
      {3, {"1755", "kindmotion 1 0 0", "vcall 4", "size", "done"}, 9, true},
      {6, {"1755", "kindmotion 1 0 0", "done"}, 9, false},
      {0xFFFF, {"1755", "kindmotion 1 0 0", "done"}, 9, false},  // negative: the common tail
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.arm);
    psp_store_u16(ACTOR + 1198, c.arm);
    psp_store_u16(ACTOR + 802, 0x8001);
    // The size is cleared in each round because the case with selector 3 leaves 1.3 behind, which
    // would spoil the check of the cases after it.
    psp_store_u32(ACTOR + 544, 0);
    EXPECT_EQ(setup(), c.log);
    EXPECT_EQ(variant(), c.variant);
    EXPECT_EQ(psp_load_u32(ACTOR + 544), c.enlarged ? 0x3FA66666u : 0u);
    // Arm 3 enlarges the actor just as kind 79 does, but the byte at +2018 is set on the kind-79
    // path alone.
    EXPECT_EQ(psp_load_u8(ACTOR + 2018), 0u);
  }
}

TEST_F(Family5bSetupTest, TheVariantDraw) {
  struct Case {
    u32 numerator, divisor, count, roll, seed, variant;
  };
  // The seed's bit is kept while roll mod 100 is not above the chance, so the chance itself still
  // keeps it: at 70 a roll of 70 keeps and 71 gives variant 2. In the row with count 4 and roll
  // 61, ratio 100 gives 40, the count adds 20, and 61 is above 60, so the variant is 2.
  const Case CASES[] = {
      {32, 100, 0, 99, 1, 1},          // ratio below 33: chance 100
      {33, 100, 0, 71, 0, 2},          // 70
      {33, 100, 0, 70, 0, 0},
      {66, 100, 0, 41, 1, 2},          // 40
      {66, 100, 0, 40, 1, 1},
      {100, 100, 0, 140, 1, 1},        // 140 mod 100
      {100, 100, 4, 61, 0, 2},         // 40 + 20
      {100, 100, 4, 60, 0, 0},
      {0, 100, 0x10004, 99, 0, 0},     // 100 + 20 capped at 100
      {5, 0, 0, 41, 0, 2},             // infinite: 40
      {0, 0, 0, 41, 0, 2},             // not a number: 40
      {0xFFFFFFFF, 0, 0, 99, 1, 1},    // minus infinity: 0, chance 100
      {0xFFFFFFFF, 100, 3, 99, 0, 0},  // negative: 0
      {200, 100, 0, 41, 1, 2},         // clamped to 100
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.numerator);
    SCOPED_TRACE(c.roll);
    psp_store_u16(ACTOR + 1198, 0);
    psp_store_u16(ACTOR + 802, c.seed);
    numerator = c.numerator;
    divisor = c.divisor;
    kind_count = c.count;
    roll = c.roll | 0xABCD0000;  // only the halfword counts
    EXPECT_EQ(setup(), (Log{"1755", "kindmotion 1 0 0", "vcall 3", "done"}));
    EXPECT_EQ(variant(), c.variant);
  }
}

// The second entry only hands over to the set-up, so its log must equal the one of a direct call
// with the same selector.
TEST_F(Family5bSetupTest, TheEntryRunsTheSetUp) {
  psp_store_u16(ACTOR + 1198, 4);
  EXPECT_EQ(update(gt::family5b_setup_entry::address), (Log{"1755", "kindmotion 1 0 0", "done"}));
}

}  // namespace
