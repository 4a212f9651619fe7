// The map reveal rules: which monsters are followed, the reveal flags of skill 57, the per-monster
// visibility codes with the kind table and the two-part maps' sections, the map's availability
// and the big map ping's conditions.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// GS spans the other records: its map byte at GS + 0x6AF10 lands at 0x08A8AF10, above MON. Check
// that address too before moving or enlarging a record.
constexpr u32 CTX = 0x08A00000, GS = 0x08A20000, PM = 0x08A30000, CHAR = 0x08A60000, SLOT1 = 0x08A68000;
constexpr u32 MON = 0x08A70000;

class MapRulesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x09A4F0C4, PM);
    psp_store_u32(CTX + 1328, CHAR);
    // The fakes read the fixture's members when they are called, so a test changes an answer by
    // assigning the member, without registering the fake again. They also check the arguments they
    // are given.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PM);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = slot1;
    });
    fake_fn(eb::object_half_table_test::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      EXPECT_EQ(reg(R_A1), 6u);
      reg(R_V0) = half_table;
    });
    fake_fn(eb::player_skill_list_contains::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      EXPECT_EQ(reg(R_A1), 150u);
      reg(R_V0) = has_150;
    });
    fake_fn(eb::player_skill_value_get::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      // An id other than 57 or 51 gets 0xBAD, a value no case sets, so asking for the wrong skill
      // can show up in the result.
      reg(R_V0) = reg(R_A1) == 57 ? skill57 : reg(R_A1) == 51 ? skill51 : 0xBAD;
    });
    fake_fn(eb::pouch_count_item::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      EXPECT_EQ(reg(R_A1), 863u);
      reg(R_V0) = pouch;
    });
  }

  // One follow rule each; 0 = none of them holds.
  void set_follow(u32 rule) {
    // Every field is rewritten on each call, so a rule chosen by an earlier case cannot linger
    // into the next.
    psp_store_u16(CHAR + 4342, rule == 1 ? 1 : 0);
    psp_store_u16(CHAR + 4344, rule == 2 ? 0x8000 : 0);
    psp_store_u16(CHAR + 1578, rule == 3 ? 2 : 0);
    // Rules 4, 5 and 6 share the slot 1 record. Rule 4 is the one that holds, with byte 12 and
    // halfword 3; rule 5 changes only the byte and rule 6 only the halfword, and either change is
    // enough to defeat it.
    slot1 = rule == 4 || rule == 5 || rule == 6 ? SLOT1 : 0;
    psp_store_u8(SLOT1 + 488, rule == 5 ? 11 : 12);
    psp_store_u16(SLOT1 + 4344, rule == 6 ? 0 : 3);
    half_table = rule == 7 ? 1 : 0;
  }

  u32 slot1 = 0, half_table = 0, has_150 = 0, skill57 = 0, skill51 = 0, pouch = 0;
};

TEST_F(MapRulesTest, TrackedTestFollowsTheRulesInOrder) {
  struct Case {
    u32 mark, rule, has_150, expect, table_calls, half_calls, list_calls;
  };
  // The call counts pin the order. A mark answers before any lookup, rules 1 to 4 after the player
  // table, rule 7 after the half table, and the skill list comes last. The list's answer is passed
  // on unchanged: 7 gives 7, not 1.
  const Case cases[] = {
      {1, 0, 0, 1, 0, 0, 0},  {0, 1, 0, 1, 1, 0, 0},  {0, 2, 0, 1, 1, 0, 0}, {0, 3, 0, 1, 1, 0, 0},
      {0, 4, 0, 1, 1, 0, 0},  {0, 5, 0, 0, 1, 1, 1},  {0, 6, 1, 1, 1, 1, 1}, {0, 7, 0, 1, 1, 1, 0},
      {0, 0, 0, 0, 1, 1, 1},  {0, 0, 1, 1, 1, 1, 1},  {0, 0, 7, 7, 1, 1, 1},
  };
  // The fakes' counters run on through the whole test, so the expected calls are summed rather
  // than compared per case.
  u32 table_calls = 0, half_calls = 0, list_calls = 0;
  for (const Case& c : cases) {
    psp_store_u8(MON + 976, c.mark);
    set_follow(c.rule);
    has_150 = c.has_150;
    reg(R_A0) = CTX;
    reg(R_A1) = MON;
    call(eb::monster_tracked_test::address);
    EXPECT_EQ(reg(R_V0), c.expect) << "rule " << c.rule;
    table_calls += c.table_calls;
    half_calls += c.half_calls;
    list_calls += c.list_calls;
    EXPECT_EQ(calls(eb::player_table_get::address), table_calls);
    EXPECT_EQ(calls(eb::object_half_table_test::address), half_calls);
    EXPECT_EQ(calls(eb::player_skill_list_contains::address), list_calls);
  }
}

TEST_F(MapRulesTest, PingStartsOnlyWithNoMenuAndTheMapShown) {
  struct Case {
    u32 tracked, menu, no_map, reduced;
    bool starts;
  };
  // Only the low byte of the tracking answer starts a ping: 0x100 does not, 0x101 does, yet both
  // come back whole in v0. A no_map of 2 shows that values other than 1 block it too.
  const Case cases[] = {
      {1, 0, 0, 0, true},  {0x100, 0, 0, 0, false}, {0x101, 0, 0, 0, true}, {1, 1, 0, 0, false},
      {1, 0, 2, 0, false}, {1, 0, 0, 1, false},     {0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    // The mark at MON + 976 is not written in this test; it has to read zero for has_150 to
    // decide.
    set_follow(0);
    has_150 = c.tracked;  // the tracking answer, from the last of its rules
    // Seeded again for each case, so a refusal must leave 3 in place and a 26 can only come from
    // this call.
    psp_store_u8(CTX + 1399, 3);
    psp_store_u8(CTX + 1325, c.menu);
    psp_store_u8(CTX + 1501, c.no_map);
    psp_store_u8(CTX + 1499, c.reduced);
    reg(R_A0) = CTX;
    reg(R_A1) = MON;
    call(eb::monster_map_ping_start::address);
    EXPECT_EQ(reg(R_V0), c.tracked);
    EXPECT_EQ(psp_load_u8(CTX + 1399), c.starts ? 26u : 3u) << c.tracked << c.menu << c.no_map << c.reduced;
  }
}

TEST_F(MapRulesTest, RevealFlagsFromSkill57AndTheFollowRules) {
  struct Case {
    u32 skill57, rule, expect;
  };
  // Bit 0 is a follow rule, bit 1 a skill low byte from 1 to 149, bit 2 one of 150. So 0x196
  // counts as 150 and gives 4, 0x100 counts as 0, and skill 1 with rule 1 gives 2 + 1 = 3.
  const Case cases[] = {
      {0, 0, 0}, {150, 0, 4}, {149, 0, 2}, {0x196, 0, 4}, {0x100, 0, 0}, {1, 1, 3},
      {150, 2, 5}, {0, 3, 1}, {0, 4, 1}, {0, 5, 0}, {0, 6, 0}, {150, 7, 5},
  };
  for (const Case& c : cases) {
    // The stale high bits must vanish, which shows the byte is rebuilt and not merged with its old
    // value.
    psp_store_u8(CTX + 1511, 0xF0);
    skill57 = c.skill57;
    set_follow(c.rule);
    reg(R_A0) = CTX;
    reg(R_A1) = CHAR;
    call(eb::map_reveal_flags_update::address);
    EXPECT_EQ(psp_load_u8(CTX + 1511), c.expect) << c.skill57 << " rule " << c.rule;
  }
}

TEST_F(MapRulesTest, SectionsOfTheTwoPartMaps) {
  struct Case {
    u32 map, area, expect;
  };
  // The area is taken as 16 bits: 0x1007B is 0x10000 + 123 and gives section 1 like 123.
  const Case cases[] = {
      {15, 123, 1}, {15, 122, 1}, {14, 121, 1}, {14, 120, 2}, {15, 124, 2}, {15, 0x1007B, 1},
      {13, 123, 0}, {16, 121, 0}, {14, 0, 2},
  };
  for (const Case& c : cases) {
    psp_store_u8(GS + 0x6AF10, c.map);
    reg(R_A1) = c.area;
    call(eb::area_map_section_get::address);
    EXPECT_EQ(reg(R_V0), c.expect) << c.map << " " << c.area;
    psp_store_u16(CHAR + 666, c.area);
    // 9 is no section number, so a skipped write would fail the check.
    psp_store_u8(CTX + 1400, 9);
    reg(R_A0) = CTX;
    call(eb::viewer_map_section_update::address);
    EXPECT_EQ(psp_load_u8(CTX + 1400), c.expect);
  }
}

TEST_F(MapRulesTest, MonsterVisibilityCodes) {
  struct Case {
    u32 flags, kind_byte, mark, reveal, section, expect;
  };
  // Bit 0 of the flags is required. With kind byte 0 the mark acts as bit 0 of the code: reveal 2
  // gives 3 with it and 0 without, reveal 4 gives 5 or 4. Kind byte 0xFF ignores reveal 5 but
  // still obeys the mark; with reveal 1 and no mark, 0xC0 shows the monster and 0xBF does not.
  const Case cases[] = {
      {0, 0, 1, 1, 0, 0},      {2, 0, 1, 1, 0, 0},       {1, 0xFF, 1, 0, 0, 1},   {1, 0xFF, 0, 5, 0, 0},
      {1, 0x80, 1, 0, 0, 1},   {1, 0xBF, 0, 1, 0, 0},    {1, 0xC0, 0, 1, 0, 1},   {1, 0x40, 1, 0, 0, 1},
      {1, 0, 0, 2, 0, 0},      {1, 0, 1, 2, 0, 3},       {1, 0, 0, 4, 0, 4},      {1, 0, 1, 4, 0, 5},
      {1, 0, 0, 3, 0, 3},      {1, 0, 1, 1, 1, 0},       {1, 0, 1, 1, 2, 1},      {1, 0, 0, 0, 0, 0},
  };
  psp_store_u8(0x0893914C + 7, 0);
  for (const Case& c : cases) {
    psp_store_u32(MON + 4, c.flags);
    psp_store_u8(MON + 488, 7);
    // The table is indexed by the byte at MON + 488, so both must use the same 7.
    psp_store_u8(0x0893914C + 7, c.kind_byte);
    psp_store_u8(MON + 976, c.mark);
    psp_store_u8(CTX + 1511, c.reveal);
    // section 0: a one-part map (viewer section 0); 1: a two-part map, the viewer in section 2
    // and the monster in 1; 2: both in section 1.
    psp_store_u8(GS + 0x6AF10, c.section == 0 ? 3 : c.section == 1 ? 15 : 14);
    psp_store_u8(CTX + 1400, c.section == 0 ? 0 : c.section == 1 ? 2 : 1);
    psp_store_u16(MON + 666, c.section == 0 ? 121 : 122);
    reg(R_A0) = CTX;
    reg(R_A1) = MON;
    call(eb::monster_map_visibility::address);
    EXPECT_EQ(reg(R_V0), c.expect) << std::hex << c.flags << " " << c.kind_byte << " " << c.mark << " "
                                   << c.reveal << " " << c.section;
  }
  // A null monster must give 0: the map views' slot loops pass the slot's pointer here before
  // reading any of its fields.
  reg(R_A0) = CTX;
  reg(R_A1) = 0;
  call(eb::monster_map_visibility::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(MapRulesTest, MapAvailableBySkill51OrItem863) {
  struct Case {
    u32 skill51, pouch, expect, pouch_calls;
  };
  // The skill's low byte decides first: 133 is enough, while 132 refuses even with 5 items and
  // never asks the pouch. Only a low byte of 0 falls through to the count, which is tested as a
  // full word, so 0x10000 still counts.
  const Case cases[] = {
      {133, 0, 1, 0}, {132, 5, 0, 0}, {0x185, 0, 1, 0}, {0, 1, 1, 1}, {0, 0, 0, 1}, {0x100, 0x10000, 1, 1},
  };
  u32 pouch_calls = 0;
  for (const Case& c : cases) {
    skill51 = c.skill51;
    pouch = c.pouch;
    // A junk context shows that the answer depends on the character in a1 alone.
    reg(R_A0) = 0x12345678;
    reg(R_A1) = CHAR;
    call(eb::map_available_test::address);
    EXPECT_EQ(reg(R_V0), c.expect) << c.skill51 << " " << c.pouch;
    pouch_calls += c.pouch_calls;
    EXPECT_EQ(calls(eb::pouch_count_item::address), pouch_calls);
  }
}

}  // namespace
