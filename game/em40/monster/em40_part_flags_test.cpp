// The part flags of a model group: the default value for every listed part, then each group's
// rules by list position.
#include "game/em40/monster/em40_test_fixture.h"
#include "game_records/game_task/actor_damage_gauge.h"

#include <map>

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace eb = game::eboot;

constexpr u32 MODEL = 0x08C60000;
// Base of the 16-byte part records. The flag is the byte at +3, so part 23 has its flag at PARTS +
// 371.
constexpr u32 PARTS = 0x08C70000;
constexpr u32 LIST = 0x08C68000;  // the list of the group in the test, part index 20 + p at p
// Differs from both 0 and the 0xEE fill, so a flag byte tells whether it was cleared, given the
// default or never written.
constexpr u32 DEFAULT_FLAG = 0x7D;

class PartFlagsTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    psp_store_u32(ACTOR + GAME_ACTOR_MODEL_DATA, MODEL);
    psp_store_u32(ACTOR + GAME_ACTOR_DRAWN_ENTRIES, PARTS);
    set_byte(GAME_ACTOR_FADE_LEVEL, DEFAULT_FLAG);
    fake_fn(eb::model_record_byte16::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MODEL);
      EXPECT_EQ(guest_regs.r[R_A1], group);
      guest_regs.r[R_V0] = 0xAB00 | count;  // only the low byte counts
    });
    fake_fn(eb::model_part_slot_ptr::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MODEL);
      EXPECT_EQ(guest_regs.r[R_A1], group);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      guest_regs.r[R_V0] = LIST;
    });
    for (u32 p = 0; p < 16; ++p) psp_store_u8(LIST + p, 20 + p);
    // Covers parts 0 to 47, more than the list can name (20 to 35), so the record just past the
    // list also holds the fill.
    for (u32 i = 0; i < 48; ++i) psp_store_u8(PARTS + 16 * i + 3, 0xEE);
  }
  // `g` is the group the fakes expect after sign extension, and `a1` the raw register value.
  // Leaving `a1` at 0xFFFFFFFF means the two are the same.
  void update(u32 g, u32 a1 = 0xFFFFFFFF) {
    group = g;
    reg(R_A1) = a1 == 0xFFFFFFFF ? g : a1;
    run(em::em40_part_flags_update::address);
  }
  // Assumes the list from SetUp, with part 20 + p at position p. A test that rewrites the list has
  // to read the records directly.
  u32 flag_at(u32 p) { return psp_load_u8(PARTS + 16 * (20 + p) + 3); }
  // Positions 0..count-1 with the default except those in `cleared`.
  void expect_flags(std::initializer_list<u32> cleared) {
    for (u32 p = 0; p < count; ++p) {
      bool c = false;
      for (u32 q : cleared) c = c || q == p;
      EXPECT_EQ(flag_at(p), c ? 0u : DEFAULT_FLAG) << "position " << p;
    }
    EXPECT_EQ(flag_at(count), 0xEEu);  // past the list: untouched
  }
  // Sets the four part states the rules read. Those of parts 0 and 1 lie 8 bytes apart.
  void states(u32 p0, u32 p1, u32 p2, u32 p6) {
    set_byte(GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, p0);
    set_byte(GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8, p1);
    set_byte(GAME_ACTOR_BYTE_1426, p2);
    set_byte(GAME_ACTOR_BYTE_1458, p6);
  }
  u32 group = 0;
  u32 count = 12;
};

TEST_F(PartFlagsTest, GroupZeroRules) {
  struct Case {
    u32 marks, p0, p1, p2;
    std::initializer_list<u32> cleared;
  };
  // 0xFE has every mark but bit 0, and position 5 is still cleared, so only that bit counts. State
  // 1 stays below the threshold of 2, and 255 passes it because the bytes are unsigned.
  const Case CASES[] = {
      {1, 0, 0, 0, {6}},       {0, 0, 0, 0, {5, 6}},    {0xFE, 0, 0, 0, {5, 6}},
      {1, 0, 2, 0, {6, 7}},    {1, 0, 1, 0, {6}},       {1, 0, 0, 2, {6, 8}},
      {1, 2, 0, 0, {6, 9}},    {1, 255, 255, 255, {6, 7, 8, 9}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.marks * 1000 + c.p0 * 100 + c.p1 * 10 + c.p2);
    set_byte(GAME_ACTOR_FINAL_MARKS, c.marks);
    states(c.p0, c.p1, c.p2, 9);
    update(0);
    expect_flags(c.cleared);
  }
}

TEST_F(PartFlagsTest, GroupsOneAndTwoRules) {
  states(9, 9, 9, 0);
  update(1);
  expect_flags({1});
  struct Case {
    u32 p6;
    std::initializer_list<u32> cleared;
  };
  // Position 3 is cleared from state 2 and position 4 from state 3. As a signed byte 200 would be
  // negative and clear only position 0.
  for (const Case& c : {Case{0, {0}}, Case{1, {0}}, Case{2, {0, 3}}, Case{3, {0, 3, 4}}, Case{200, {0, 3, 4}}}) {
    SCOPED_TRACE(c.p6);
    states(9, 9, 9, c.p6);
    update(2);
    expect_flags(c.cleared);
  }
}

TEST_F(PartFlagsTest, GroupThreeRulesAreTheNegations) {
  struct Case {
    u32 p0, p1, p2, p6;
    std::initializer_list<u32> cleared;
  };
  // In the last case p1 = 0 and p2 = 1 are below 2 and clear positions 1 and 3, while p0 = 2 keeps
  // position 4 and p6 = 3 keeps 0 and 2.
  const Case CASES[] = {
      {0, 0, 0, 0, {0, 1, 2, 3, 4}}, {0, 0, 0, 2, {1, 2, 3, 4}}, {0, 0, 0, 3, {1, 3, 4}},
      {2, 2, 2, 3, {}},              {0, 2, 0, 3, {3, 4}},       {2, 0, 1, 3, {1, 3}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.p0 * 1000 + c.p1 * 100 + c.p2 * 10 + c.p6);
    states(c.p0, c.p1, c.p2, c.p6);
    update(3);
    expect_flags(c.cleared);
  }
}

TEST_F(PartFlagsTest, OtherGroupsOnlyTakeTheDefault) {
  // With these states group 3 would clear positions 0 to 4, so a rule applied to the wrong group
  // would show.
  states(0, 0, 0, 0);
  for (u32 g : {4u, 100u}) {
    update(g);
    expect_flags({});
  }
  // The group is the signed low halfword: 0x10003 is group 3, 0xFFFF is -1 (no rules).
  group = 3;
  update(3, 0x10003);
  expect_flags({0, 1, 2, 3, 4});
  group = 0xFFFFFFFF;
  update(0xFFFFFFFF, 0xFFFF);
  expect_flags({});
}

TEST_F(PartFlagsTest, AnEmptyGroupOrAZeroDefault) {
  // The fake then returns 0xAB00, whose low byte is 0, so the loop must be skipped without a
  // single write.
  count = 0;
  update(0);
  EXPECT_EQ(flag_at(0), 0xEEu);
  count = 3;
  set_byte(GAME_ACTOR_FADE_LEVEL, 0);
  update(4);
  for (u32 p = 0; p < 3; ++p) EXPECT_EQ(flag_at(p), 0u);
}

TEST_F(PartFlagsTest, RulesFollowThePositionNotThePart) {
  // Group 1 with part 23 listed at positions 0 and 1: the later position clears it.
  count = 2;
  psp_store_u8(LIST, 23);
  psp_store_u8(LIST + 1, 23);
  update(1);
  EXPECT_EQ(psp_load_u8(PARTS + 16 * 23 + 3), 0u);
  // Listed at 1 and then 2, the default wins.
  count = 3;
  psp_store_u8(LIST + 1, 23);
  psp_store_u8(LIST + 2, 23);
  // Moves position 0 to another part, so part 23 is written only by position 1, which clears it,
  // and then by position 2, which stores the default again.
  psp_store_u8(LIST, 30);
  update(1);
  EXPECT_EQ(psp_load_u8(PARTS + 16 * 23 + 3), DEFAULT_FLAG);
}

}  // namespace
