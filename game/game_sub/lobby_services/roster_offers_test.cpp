// The offers of new members: unique ids, the tiered draws, the reward fill, the generation of
// the regular and special offers, the roll tallies, the admission of a member and the refresh
// at a game task's start.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Stored at ID_CONDITION_OBJECT_PTR in SetUp; the fakes then check that the code under test loads
// this pointer and passes it as their first argument.
constexpr u32 PROGRESS = 0x09CFB790;
constexpr u32 LISTS_AT = 0x09D40000;  // where the tests put the draw lists

// The progress checks are faked so that a test can steer them through flag37, c105 and level, and
// each question is logged in tests. A case can therefore assert the drawn value and also which
// checks were made, in what order, and where the chain stopped.
class RosterOffersTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    psp_store_u32(ID_CONDITION_OBJECT_PTR, PROGRESS);
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 37u);
      tests.push_back("F37");
      // Both answers carry a higher bit and differ only in the low byte. A caller that tested the
      // whole register would take 0x100 for true, so these values hold it to testing the byte.
      reg(R_V0) = flag37 ? 0x101 : 0x100;
    });
    fake_fn(gs::record_op_dispatch15::address, [this] {
      EXPECT_EQ(reg(R_A0), PROGRESS);
      tests.push_back("L" + std::to_string(reg(R_A1)));
      // A question with number N holds when level is at least N: at level 6, "L6" and "L5" hold
      // and "L8" fails.
      reg(R_V0) = reg(R_A1) <= level ? 0x201 : 0x200;
    });
    fake_fn(gs::id_condition_checks::address, [this] {
      EXPECT_EQ(reg(R_A0), PROGRESS);
      EXPECT_EQ(reg(R_A1), 105u);
      tests.push_back("C105");
      reg(R_V0) = c105 ? 0x301 : 0x300;
    });
  }
  // A list of tier T in LISTS/COUNTS holding VALUES.
  static void put_list(u32 lists, u32 counts, u32 t, const std::vector<u32>& values) {
    // The low bits of the table's own address keep lists of different tables apart, and 0x100 per
    // tier keeps the tiers apart. The list table at 0x09CCF360 with tier 2 gives 0x09D40000 +
    // 0x200 + 0xF360 = 0x09D4F560.
    const u32 at = LISTS_AT + 0x100 * t + (lists & 0xFFF0);
    // The pointer table has four bytes per tier and the count table one, so a list can hold at
    // most 255 values.
    psp_store_u32(lists + 4 * t, at);
    psp_store_u8(counts + t, values.size());
    for (u32 i = 0; i < values.size(); ++i) psp_store_u8(at + i, values[i]);
  }
  std::vector<std::string> tests;
  // With these defaults the category, preset and pattern draws get past their first check, and no
  // other check holds until a test raises level or sets c105.
  bool flag37 = true, c105 = false;
  u32 level = 0;
};

// The two lookups cover separate records: one scans members and visitors, the other the five
// offers and the special offer. An id found by one is expected to be missed by the other.
TEST_F(RosterOffersTest, IdsInUseAreThoseOfOccupiedRecords) {
  psp_store_u8(member(2) + ROSTER_RECORD_STATE, 1);
  psp_store_u8(member(2) + ROSTER_RECORD_NAME_NUMBER, 40);
  psp_store_u8(member(3) + ROSTER_RECORD_NAME_NUMBER, 41);  // empty
  // State 0x20 shows that occupied does not mean exactly 1, and id 0xFF that the highest byte
  // value is still matched.
  psp_store_u8(visitor(12) + ROSTER_RECORD_STATE, 0x20);
  psp_store_u8(visitor(12) + ROSTER_RECORD_NAME_NUMBER, 0xFF);
  psp_store_u8(visitor(13) + ROSTER_RECORD_STATE, 1);  // past the visitors
  psp_store_u8(visitor(13) + ROSTER_RECORD_NAME_NUMBER, 42);
  const u32 offers = GAME_STATE + GAME_STATE_OFFERS, special = GAME_STATE + GAME_STATE_SPECIAL_OFFER;
  psp_store_u8(offers + 4 * ROSTER_RECORD_SIZE + ROSTER_RECORD_STATE, 1);
  psp_store_u8(offers + 4 * ROSTER_RECORD_SIZE + ROSTER_RECORD_NAME_NUMBER, 50);
  psp_store_u8(special + ROSTER_RECORD_STATE, 1);
  psp_store_u8(special + ROSTER_RECORD_NAME_NUMBER, 51);
  psp_store_u8(offers + 5 * ROSTER_RECORD_SIZE + ROSTER_RECORD_STATE, 1);  // the first visitor: no offer
  const struct {
    // The ids above 0xFF check that only the low byte is compared: 0x1FF finds the visitor with
    // 0xFF, and 0x133 finds the special offer with 0x33 = 51. Id 41 fails because its record is
    // empty, 42 because its record lies past the scanned visitors.
    u32 id, in_use, on_offer;
  } cases[] = {{40, 1, 0}, {41, 0, 0}, {0xFF, 1, 0}, {0x1FF, 1, 0}, {42, 0, 0}, {50, 0, 1}, {0x133, 0, 1}, {52, 0, 0}};
  for (const auto& c : cases) {
    run(gs::roster_id_in_use::address, c.id);
    EXPECT_EQ(reg(R_V0), c.in_use) << c.id;
    run(gs::roster_id_on_offer::address, c.id);
    EXPECT_EQ(reg(R_V0), c.on_offer) << c.id;
  }
}

TEST_F(RosterOffersTest, TypeTiersFollowTheUnlockBitsOrTheLevels) {
  // The first two values name their tier, so the result shows which list was used. The third,
  // 0xF0, is there for the sign extension case.
  for (u32 t = 0; t < 7; ++t) put_list(TYPE_LISTS, TYPE_COUNTS, t, {0x10 * t, 0x10 * t + 1, 0xF0});
  const struct {
    // With a nonzero flag the unlock bits decide and no level is asked: 6 gives tier 6, 2 gives
    // tier 5, 0 gives tier 4. With flag 0 the unlock bits are ignored and levels 6, 5 and 2 are
    // tried downwards for tiers 3, 2 and 1, with tier 0 as the last resort.
    u32 flag, unlock, level, draw, type;
    std::vector<std::string> asked;
  } cases[] = {
      {1, 6, 14, 0, 0x60, {}},          {1, 2, 14, 1, 0x51, {}},      {1, 0, 14, 0, 0x40, {}},
      {0x100, 4, 0, 2, 0xFFFFFFF0, {}},  // the whole word is the flag; the byte read signed
      {0, 6, 6, 0, 0x30, {"L6"}},      {0, 0, 5, 0, 0x20, {"L6", "L5"}},
      {0, 0, 2, 3, 0x10, {"L6", "L5", "L2"}}, {0, 0, 1, 4, 0x01, {"L6", "L5", "L2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flag " << c.flag << " unlock " << c.unlock << " level " << c.level);
    psp_store_u32(GAME_STATE + GAME_STATE_SAVE_FLAG_LAST, c.unlock);
    level = c.level;
    tests.clear();
    // The index is the draw modulo the count of 3. Since 0x30000 is a multiple of 3, draw 4 still
    // gives index 1, hence type 0x01 from tier 0.
    randoms = {0x30000 + c.draw};
    run(gs::offer_draw_type::address, c.flag);
    EXPECT_EQ(reg(R_V0), c.type);
    EXPECT_EQ(tests, c.asked);
  }
}

// These three draws share one chain of checks. A nonzero flag takes the top tier unasked, a failed
// flag 37 takes tier 0, and otherwise the first check that holds picks the tier, with tier 1 left
// when none does. The pattern draw has one more step, level 11, ahead of the others.
TEST_F(RosterOffersTest, CategoryPresetAndPatternTiers) {
  struct Draw {
    u32 address, lists, counts;
  };
  const Draw category{gs::offer_draw_category::address, 0x09CCF360, 0x09CCF378};
  const Draw preset{gs::offer_draw_reward_preset::address, 0x09CCF3F8, 0x09CCF410};
  const Draw pattern{gs::offer_draw_reward_pattern::address, 0x09CCFDD8, 0x09CCFDF8};
  // Six category and preset lists, seven pattern lists.
  for (const Draw& d : {category, preset, pattern})
    for (u32 t = 0; t < (d.address == pattern.address ? 7u : 6u); ++t)
      put_list(d.lists, d.counts, t, {0x10 * t + 1, 0x10 * t + 2});
  // Condition 105 holds at level 7 only.
  const struct {
    Draw draw;
    u32 flag;
    bool f37;
    u32 level, tier;
    std::vector<std::string> asked;
  } cases[] = {
      {category, 1, false, 0, 5, {}},
      {category, 0, false, 14, 0, {"F37"}},
      {category, 0, true, 8, 4, {"F37", "L8"}},
      {category, 0, true, 7, 4, {"F37", "L8", "C105"}},
      {category, 0, true, 6, 3, {"F37", "L8", "C105", "L6"}},
      {category, 0, true, 5, 2, {"F37", "L8", "C105", "L6", "L5"}},
      {category, 0, true, 4, 1, {"F37", "L8", "C105", "L6", "L5"}},
      {preset, 1, true, 14, 5, {}},
      {preset, 0, true, 6, 3, {"F37", "L8", "C105", "L6"}},
      {preset, 0, false, 6, 0, {"F37"}},
      {pattern, 1, true, 14, 6, {}},
      {pattern, 0, false, 14, 0, {"F37"}},
      {pattern, 0, true, 11, 5, {"F37", "L11"}},
      {pattern, 0, true, 10, 4, {"F37", "L11", "L8"}},
      {pattern, 0, true, 7, 4, {"F37", "L11", "L8", "C105"}},
      {pattern, 0, true, 6, 3, {"F37", "L11", "L8", "C105", "L6"}},
      {pattern, 0, true, 5, 2, {"F37", "L11", "L8", "C105", "L6", "L5"}},
      {pattern, 0, true, 0, 1, {"F37", "L11", "L8", "C105", "L6", "L5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.draw.address << std::dec << " level " << c.level);
    flag37 = c.f37;
    // At level 7 the level 8 check fails but condition 105 holds, which leads to the same tier 4.
    // Any other level leaves the condition false, so the chain goes on to levels 6 and 5.
    c105 = c.level == 7;
    level = c.level;
    tests.clear();
    // Two values per list, so 3 % 2 = 1 selects the second one, 0x10 * tier + 2.
    randoms = {3};
    run(c.draw.address, c.flag);
    EXPECT_EQ(reg(R_V0), 0x10 * c.tier + 2);
    EXPECT_EQ(tests, c.asked);
  }
}

// The level is a draw within a band. Level 8 or condition 105 gives 2 + draw % 2, level 5 gives 1
// + draw % 3, and anything lower gives 1 + draw % 2. For example, at level 5 a draw of 5 gives 1 +
// 2 = 3 and a draw of 3 gives 1.
TEST_F(RosterOffersTest, LevelDrawBands) {
  const struct {
    u32 level;
    bool c105;
    u32 draw, result;
    std::vector<std::string> asked;
  } cases[] = {
      {8, false, 0, 2, {"L8"}},        {8, false, 0x10001, 3, {"L8"}},
      {7, true, 1, 3, {"L8", "C105"}}, {5, false, 5, 3, {"L8", "C105", "L5"}},
      {5, false, 3, 1, {"L8", "C105", "L5"}}, {4, false, 7, 2, {"L8", "C105", "L5"}},
      {0, false, 6, 1, {"L8", "C105", "L5"}},
  };
  for (const auto& c : cases) {
    level = c.level;
    c105 = c.c105;
    tests.clear();
    randoms = {c.draw};
    // The argument of 1 does not skip the checks here, unlike the nonzero flag of the tiered
    // draws.
    run(gs::offer_draw_level::address, 1);
    EXPECT_EQ(reg(R_V0), c.result) << c.level << " " << c.draw;
    EXPECT_EQ(tests, c.asked);
  }
}

// The reward slots start at byte 7 of the record, and the last argument says how many of them to
// compare.
TEST_F(RosterOffersTest, RewardTakenComparesTheFirstSlotsSigned) {
  constexpr u32 R = 0x08B80000;
  psp_store_u8(R + 7, 5);
  psp_store_u8(R + 8, 0x90);
  psp_store_u8(R + 9, 7);
  const struct {
    // Id 7 sits in the third slot, so it is missed with n = 2 and found with n = 3. A count of 0
    // or -1 compares nothing. The id is cut to its low byte unsigned while slots are read signed,
    // so 0x90 (144) never equals the slot holding 0x90 (-112), yet 0x105 matches 5.
    u32 id, n, taken;
  } cases[] = {{5, 1, 1}, {7, 2, 0}, {7, 3, 1}, {5, 0, 0}, {5, 0xFFFFFFFF, 0}, {0x90, 3, 0}, {0x105, 1, 1}};
  for (const auto& c : cases) {
    reg(R_A0) = ROSTER;
    reg(R_A1) = R;
    reg(R_A2) = c.id;
    reg(R_A3) = c.n;
    call(gs::offer_reward_taken::address);
    EXPECT_EQ(reg(R_V0), c.taken) << c.id << " " << c.n;
  }
}

TEST_F(RosterOffersTest, FillRewardsRedrawsIdsEarlierSlotsHold) {
  constexpr u32 R = 0x08B80000;
  // Pattern -2 (0xFE read signed) would lie before the table: use pattern 3.
  const u32 entry = REWARD_PATTERNS + 6 * 3;
  // The first three bytes are numbers of reward lists to draw from; the last three are copied to
  // the record unchanged, as 0xFD shows.
  const u8 pattern[6] = {1, 1, 1, 0xFD, 4, 5};
  for (u32 i = 0; i < 6; ++i) psp_store_u8(entry + i, pattern[i]);
  psp_store_u32(REWARD_LISTS + 4, LISTS_AT);
  psp_store_u8(REWARD_COUNTS + 1, 3);
  // Three slots draw from this one list, so it needs at least three different ids. With fewer, the
  // redraw for the last slot would find no free id.
  for (u32 i = 0; i < 3; ++i) psp_store_u8(LISTS_AT + i, 0x21 + i);
  for (u32 i = 0; i < 6; ++i) psp_store_u8(R + 7 + i, 0xEE);
  // Slot 0: 0x22; slot 1: 0x22 again, then 0x21; slot 2: 0x22, 0x21, then 0x23.
  randoms = {1, 4, 0, 1, 3, 2};
  reg(R_A0) = ROSTER;
  reg(R_A1) = R;
  // Only the low byte counts as the pattern number, so 0x103 selects pattern 3.
  reg(R_A2) = 0x103;
  call(gs::offer_fill_rewards::address);
  EXPECT_TRUE(randoms.empty());
  const u32 want[6] = {0x22, 0x21, 0x23, 0xFD, 4, 5};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u8(R + 7 + i), want[i]) << i;
}

TEST_F(RosterOffersTest, UniqueIdAvoidsMembersVisitorsAndOffers) {
  psp_store_u8(member(0) + ROSTER_RECORD_STATE, 1);
  psp_store_u8(member(0) + ROSTER_RECORD_NAME_NUMBER, 10);
  psp_store_u8(visitor(3) + ROSTER_RECORD_STATE, 1);
  psp_store_u8(visitor(3) + ROSTER_RECORD_NAME_NUMBER, 11);
  psp_store_u8(GAME_STATE + GAME_STATE_SPECIAL_OFFER + ROSTER_RECORD_STATE, 1);
  psp_store_u8(GAME_STATE + GAME_STATE_SPECIAL_OFFER + ROSTER_RECORD_NAME_NUMBER, 12);
  // An id is the low part of the random number modulo 192. 10 belongs to a member, 203 becomes 11
  // and belongs to a visitor, and 0x1000C becomes 12, the special offer's. Taken modulo 192
  // without dropping the upper half, that last one would be 76, a free id, and the draw would end
  // too early.
  randoms = {10, 192 + 11, 0x10000 + 12, 13};
  reg(R_A0) = 1;
  call(gs::offer_draw_unique_id::address);
  EXPECT_EQ(reg(R_V0), 13u);
  EXPECT_TRUE(randoms.empty());
}

// Sets up every table an offer needs, with mostly one value per list. A draw then still consumes a
// random number, but its result depends only on the tier, so the tests can tell from a record
// which tier was used.
class OfferGenerateTest : public RosterOffersTest {
 protected:
  void SetUp() override {
    RosterOffersTest::SetUp();
    // High enough for every level check, so regular offers land in type tier 3 and category tier
    // 4.
    level = 14;
    for (u32 t = 0; t < 7; ++t) {
      put_list(0x09CCF2C8, 0x09CCF2E8, t, {0x30 + t});                // types
      if (t < 6) put_list(0x09CCF360, 0x09CCF378, t, {0x40 + t});  // categories
      if (t < 6) put_list(0x09CCF3F8, 0x09CCF410, t, {2});         // presets
      put_list(0x09CCFDD8, 0x09CCFDF8, t, {1});                      // patterns
    }
    // Pattern 1: its first three bytes name reward lists 0, 1 and 2, and the rest are the fixed
    // values 0x63, 0x64 and 0x65.
    for (u32 i = 0; i < 6; ++i) psp_store_u8(0x09CCFE00 + 6 + i, i < 3 ? i : 0x60 + i);
    for (u32 n = 0; n < 3; ++n) {
      psp_store_u32(0x09CCFEB8 + 4 * n, LISTS_AT + 0x800 + 0x10 * n);
      psp_store_u8(0x09CCFED0 + n, 1);
      psp_store_u8(LISTS_AT + 0x800 + 0x10 * n, 0x70 + n);
    }
    // A table of 16-bit points indexed by level; the distinct values let a test check that the
    // points match the level drawn.
    for (u32 l = 0; l < 10; ++l) psp_store_u16(0x09CCF876 + 2 * l, 1000 + l);
    // The fake really fills memory, because id checks and later assertions depend on the records
    // being cleared, and it also logs each address and size.
    fake_fn(eb::memset::address, [this] {
      cleared.push_back({reg(R_A0), reg(R_A2)});
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    fake_fn(eb::unit_template_get::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      // 2 is the sole value in each preset list above.
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = PRESET;
    });
    for (u32 i = 0; i < 6; ++i) psp_store_u8(PRESET + i, 0x80 + i);
    fake_fn(eb::unit_record_init::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A2), 0u);
      finished.push_back(reg(R_A1));
    });
  }
  static constexpr u32 PRESET = 0x089A0000;
  std::vector<std::pair<u32, u32>> cleared;
  std::vector<u32> finished;
};

TEST_F(OfferGenerateTest, RegularOffersAreClearedThenGeneratedWithFreshIds) {
  const u32 offers = GAME_STATE + GAME_STATE_OFFERS;
  // The old offers now look occupied and all hold id 0xAA. Drawing 0xAA first succeeds only if all
  // five are cleared before any id is drawn.
  for (u32 i = 0; i < 5 * ROSTER_RECORD_SIZE; ++i) psp_store_u8(offers + i, 0xAA);
  psp_store_u8(GAME_STATE + GAME_STATE_SPECIAL_OFFER + ROSTER_RECORD_STATE, 1);
  psp_store_u8(GAME_STATE + GAME_STATE_SPECIAL_OFFER + ROSTER_RECORD_NAME_NUMBER, 7);
  // Per offer: id, level, reward path (then pattern: 3 reward draws; preset: 1 preset draw).
  // Type and category draws take one number each too.
  // Per offer: the id (and its redraws), type, level, category, the reward path, then the
  // pattern and its three reward ids, or the preset.
  randoms = {
      0xAA, 1, 0, 0, 1, 1, 1, 1, 1,  // id 170: free since the old offers were cleared; level 2
      7, 8, 1, 1, 0, 0, 4,           // 7 is the special offer's, then 8; level 3; the preset
      8, 9, 1, 2, 0, 1, 0, 0, 0, 0,  // 8 is offer 1's, then 9; level 2
      10, 1, 3, 1, 3, 0, 0, 0, 0,    // level 3
      11, 1, 0, 1, 2, 0, 0, 0, 0,    // level 2
  };
  // Each offer uses its numbers in a fixed order, so a draw added, dropped or moved would shift
  // all later ones. For the second offer, 7 is refused, 8 is the id, 1 the type, 1 gives level 2 +
  // 1 = 3, 0 the category, 0 chooses the preset path and 4 draws the preset. Path values 1, 2 and
  // 3 lead to the pattern.
  run(gs::offers_regenerate::address);
  EXPECT_TRUE(randoms.empty()) << randoms.size();
  // One call clears all five records, 5 * 112 = 560 bytes, and stops short of the special offer,
  // whose id must stay reserved.
  EXPECT_EQ(cleared, (std::vector<std::pair<u32, u32>>{{offers, 560}}));
  const u32 ids[5] = {0xAA, 8, 9, 10, 11};
  for (u32 i = 0; i < 5; ++i) {
    const u32 r = offers + ROSTER_RECORD_SIZE * i;
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_u8(r + ROSTER_RECORD_STATE), 1u);
    EXPECT_EQ(psp_load_u8(r + ROSTER_RECORD_NAME_NUMBER), ids[i]);
    EXPECT_EQ(psp_load_u8(r + ROSTER_RECORD_TYPE), 0x33u);      // level 14: tier 3
    EXPECT_EQ(psp_load_u8(r + ROSTER_RECORD_CATEGORY), 0x44u);  // tier 4
    EXPECT_EQ(psp_load_u8(r + ROSTER_RECORD_JOIN_FLAG), 0u);
    const u32 lv = psp_load_u8(r + ROSTER_RECORD_LEVEL);
    EXPECT_TRUE(lv == 2 || lv == 3) << lv;
    EXPECT_EQ(psp_load_u16(r + ROSTER_RECORD_POINTS), 1000 + lv);
    EXPECT_EQ(psp_load_u8(r + 16), 0u);  // the rest as cleared
  }
  // Offer 1 took the preset, the others the pattern.
  for (u32 k = 0; k < 3; ++k) {
    // The six preset bytes go in order into the six slots from byte 7 on.
    EXPECT_EQ(psp_load_u8(offers + ROSTER_RECORD_SIZE + 7 + k), 0x80 + k);
    EXPECT_EQ(psp_load_u8(offers + ROSTER_RECORD_SIZE + 10 + k), 0x83 + k);
    EXPECT_EQ(psp_load_u8(offers + 7 + k), 0x70 + k);
    EXPECT_EQ(psp_load_u8(offers + 10 + k), 0x63 + k);
  }
  // Each record is handed on for its final setup once, in order, 112 bytes apart.
  EXPECT_EQ(finished, (std::vector<u32>{offers, offers + 112, offers + 224, offers + 336, offers + 448}));
}

TEST_F(OfferGenerateTest, SpecialOfferNeedsAnUnlockBit) {
  const u32 special = GAME_STATE + GAME_STATE_SPECIAL_OFFER;
  for (u32 i = 0; i < ROSTER_RECORD_SIZE; ++i) psp_store_u8(special + i, 0xAA);
  // All bits but the lowest three are set. Those three alone unlock the special offer, so nothing
  // is cleared or drawn and the old record stays.
  psp_store_u32(GAME_STATE + GAME_STATE_SAVE_FLAG_LAST, 0xFFFFFFF8);
  run(gs::special_offer_generate::address);
  EXPECT_TRUE(cleared.empty());
  EXPECT_EQ(psp_load_u8(special + ROSTER_RECORD_NAME_NUMBER), 0xAAu);
  psp_store_u32(GAME_STATE + GAME_STATE_SAVE_FLAG_LAST, 1);
  randoms = {20, 0, 0, 0, 1, 0, 0, 0, 0};
  run(gs::special_offer_generate::address);
  EXPECT_TRUE(randoms.empty());
  EXPECT_EQ(cleared, (std::vector<std::pair<u32, u32>>{{special, 112}}));
  EXPECT_EQ(psp_load_u8(special + ROSTER_RECORD_STATE), 1u);
  EXPECT_EQ(psp_load_u8(special + ROSTER_RECORD_NAME_NUMBER), 20u);
  EXPECT_EQ(psp_load_u8(special + ROSTER_RECORD_TYPE), 0x34u);      // unlock bit 1 only: tier 4
  EXPECT_EQ(psp_load_u8(special + ROSTER_RECORD_CATEGORY), 0x45u);  // tier 5
  // The special offer is generated with flag 1, which selects the upper tiers and is also stored
  // as the join flag; regular offers store 0.
  EXPECT_EQ(psp_load_u8(special + ROSTER_RECORD_JOIN_FLAG), 1u);
  EXPECT_EQ(psp_load_u8(special + 7), 0x70u);
  EXPECT_EQ(finished, std::vector<u32>{special});
}

// Called on its own (not from the two generators, which pass it the roster they keep in s0
// themselves), it still hands the caller's saved registers back.
TEST_F(OfferGenerateTest, OneOfferOnItsOwn) {
  const u32 record = GAME_STATE + GAME_STATE_SPECIAL_OFFER;
  psp_store_u32(GAME_STATE + GAME_STATE_SAVE_FLAG_LAST, 1);
  randoms = {20, 0, 0, 0, 1, 0, 0, 0, 0};
  run(gs::offer_generate::address, record, 1);
  EXPECT_TRUE(randoms.empty());
  EXPECT_EQ(psp_load_u8(record + ROSTER_RECORD_STATE), 1u);
  EXPECT_EQ(psp_load_u8(record + ROSTER_RECORD_NAME_NUMBER), 20u);
  EXPECT_EQ(psp_load_u8(record + ROSTER_RECORD_JOIN_FLAG), 1u);
  EXPECT_EQ(finished, std::vector<u32>{record});
}

// Each roll is a draw modulo 100 set against the running sum of the first three weights, and
// outcome 3 takes what they leave. With 30, 30, 30 the limits are 30, 60 and 90, so 29 counts for
// outcome 0, 30 for outcome 1, 90 for outcome 3, and 145 becomes 45, outcome 1.
TEST_F(RosterOffersTest, RollTalliesCountOutcomesByTheWeights) {
  psp_store_u8(ROSTER_ORDER_ENTRIES + 4 * 3 + 1, 2);  // entry 3: weight set 2
  psp_store_u8(ROSTER_ORDER_ENTRIES + 4 * 3, 0xFE);
  const struct {
    u32 w0, w1, w2;
    std::vector<u32> draws;
    std::vector<u32> tallies;
  } cases[] = {
      {30, 30, 30, {0, 29, 30, 59, 60, 89, 90, 99, 100 + 45}, {2, 3, 2, 2}},
      {100, 0, 0, {99, 0, 50}, {3, 0, 0, 0}},
      {0, 0, 0, {0, 99}, {0, 0, 0, 2}},
      {10, 200, 0, {9, 10, 95}, {1, 2, 0, 0}},
  };
  for (const auto& c : cases) {
    psp_store_u8(GAME_STATE + GAME_STATE_ROLL_ENTRY, 3);
    psp_store_u8(GAME_STATE + GAME_STATE_ROLL_LEVEL, 4);
    // A weight set takes 36 bytes, nine levels of four, and levels count from 1, so level 4 is row
    // 3.
    const u32 row = ROLL_WEIGHTS + 36 * 2 + 4 * 3;
    psp_store_u8(row, c.w0);
    psp_store_u8(row + 1, c.w1);
    psp_store_u8(row + 2, c.w2);
    psp_store_u8(row + 3, 100);
    psp_store_u8(GAME_STATE + GAME_STATE_OWN_MEMBER_FLAG, 1);
    psp_store_u8(GAME_STATE + GAME_STATE_ROLL_COUNT, c.draws.size());
    // Stale tallies, which must be reset before counting or every sum would be too high by 0x50.
    for (u32 k = 0; k < 4; ++k) psp_store_u8(GAME_STATE + GAME_STATE_ROLL_TALLIES + k, 0x50);
    run(gs::roster_roll_code::address);
    // While the rolls are pending (flag 1) the code is the entry's first byte read signed: 0xFE
    // gives -2. Once they are made the flag is 2 and the answer is -1.
    EXPECT_EQ(reg(R_V0), 0xFFFFFFFEu);
    randoms = {c.draws.begin(), c.draws.end()};
    call(gs::roster_roll_tallies::address);
    EXPECT_EQ(reg(R_V0), 1u);
    EXPECT_TRUE(randoms.empty());
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_ROLL_TALLIES + k), c.tallies[k]) << k;
    EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_OWN_MEMBER_FLAG), 2u);
    run(gs::roster_roll_code::address);
    EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  }
  // Made rolls (or none pending) answer 0 and keep the tallies; a count of 0 draws nothing.
  for (const u32 flag : {0u, 2u, 3u}) {
    psp_store_u8(GAME_STATE + GAME_STATE_OWN_MEMBER_FLAG, flag);
    call(gs::roster_roll_tallies::address);
    EXPECT_EQ(reg(R_V0), 0u);
    // The 1 is left from the last case above, whose tallies were 1, 2, 0, 0.
    EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_ROLL_TALLIES), 1u);
    EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_OWN_MEMBER_FLAG), flag);
  }
  psp_store_u8(GAME_STATE + GAME_STATE_OWN_MEMBER_FLAG, 1);
  psp_store_u8(GAME_STATE + GAME_STATE_ROLL_COUNT, 0);
  psp_store_u8(GAME_STATE + GAME_STATE_ROLL_TALLIES + 3, 9);
  call(gs::roster_roll_tallies::address);
  EXPECT_EQ(reg(R_V0), 1u);
  // The cases above drew 9 + 3 + 2 + 3 = 17 numbers, so the total shows that a count of 0 added
  // none, although the tallies were still reset.
  EXPECT_EQ(draws, 17u);
  EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_ROLL_TALLIES + 3), 0u);
}

TEST_F(RosterOffersTest, RollTalliesOf255Rolls) {
  psp_store_u8(0x09CD0080, 50);
  psp_store_u8(0x09CD0081, 50);
  psp_store_u8(GAME_STATE + GAME_STATE_ROLL_LEVEL, 1);
  psp_store_u8(GAME_STATE + GAME_STATE_OWN_MEMBER_FLAG, 1);
  // The largest count a byte holds. Read signed it would be -1 and no roll would be made.
  psp_store_u8(GAME_STATE + GAME_STATE_ROLL_COUNT, 255);
  for (u32 i = 0; i < 255; ++i) randoms.push_back(i);
  call(gs::roster_roll_tallies::address);
  u32 sum = 0;
  for (u32 k = 0; k < 4; ++k) sum += psp_load_u8(GAME_STATE + GAME_STATE_ROLL_TALLIES + k);
  // No tally may wrap: at weights 50 and 50, draws 0 to 254 split into 150 for outcome 0 and 105
  // for outcome 1.
  EXPECT_EQ(sum, 255u);
  EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_ROLL_TALLIES + 2), 0u);
}

}  // namespace
