// The stored profile of a partner and the front partners' talk pages.
#include <gtest/gtest.h>

#include "game/eboot/menu_screens_b/record_sheet_list.h"
#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "game_records/eboot/partner_summary.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Drives the routines with register arguments and reads the answer from V0, over records written
// straight into emulated memory. The two tests on this fixture cover the key search and the
// page-in-use check; TalkPageChooseTest builds on it because the choice of a page depends on both
// the profile that was found and the pages already held.
class TalkPagesTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    // Stands in for memcmp and also measures the search: the length must be exactly 8, and each
    // call adds one to compares. Only zero against non-zero is modelled. Any difference gives
    // 0xFFFFFFFF, whichever side is larger, so a caller that needs the order of two keys can't be
    // tested with it.
    fake_fn(eb::memcmp::address, [this] {
      EXPECT_EQ(reg(R_A2), 8u);
      ++compares;
      reg(R_V0) = 0;
      for (u32 k = 0; k < 8; ++k)
        if (psp_load_u8(reg(R_A0) + k) != psp_load_u8(reg(R_A1) + k)) reg(R_V0) = 0xFFFFFFFF;
    });
  }
  // Sheets lie back to back in the game state. Index 96 is the own profile, just after the 96
  // stored ones (0 to 95) that the search covers.
  static u32 sheet(u32 i) { return GAME_STATE + GAME_STATE_SHEETS + RECORD_SHEET_SIZE * i; }
  // Writes eight consecutive byte values. Seed 0x40 gives 0x40 to 0x47 and seed 0x41 gives 0x41 to
  // 0x48, so the two keys already differ in their first byte.
  static void key(u32 at, u32 seed) {
    for (u32 k = 0; k < 8; ++k) psp_store_u8(at + k, seed + k);
  }
  // Clears the count first, so compares afterwards belongs to this one search. The result is the
  // address of the matching sheet, or 0 when none matches.
  u32 find(u32 partner) {
    compares = 0;
    reg(R_A1) = visitor(partner);
    call(gs::profile_find_by_key::address);
    return reg(R_V0);
  }
  u32 compares = 0;
};

TEST_F(TalkPagesTest, TheFirstStoredProfileWithThePartnersKey) {
  key(visitor(4) + ROSTER_RECORD_IDENTITY, 0x40);
  psp_store_u8(visitor(4) + ROSTER_RECORD_IDENTITY + 8, 0x99);  // past the key: not compared
  key(sheet(17) + RECORD_SHEET_KEY, 0x40);
  key(sheet(60) + RECORD_SHEET_KEY, 0x40);
  EXPECT_EQ(find(4), sheet(17));
  // One compare for each sheet from 0 to 17: the search goes upwards and stops at the first match,
  // so the equal key in sheet 60 is never reached.
  EXPECT_EQ(compares, 18u);
  key(sheet(17) + RECORD_SHEET_KEY, 0x41);
  EXPECT_EQ(find(4), sheet(60));
  key(sheet(60) + RECORD_SHEET_KEY, 0x41);
  key(sheet(96) + RECORD_SHEET_KEY, 0x40);  // the own profile is not searched
  EXPECT_EQ(find(4), 0u);
  // Sheets 0 to 95 are each compared once and fail. A count of 97 would mean that the own profile
  // at index 96 had been searched too.
  EXPECT_EQ(compares, 96u);
}

TEST_F(TalkPagesTest, OnlyNonEmptyFrontPartnersHoldPages) {
  // A page counts as in use only if the record's first byte is non-zero, its index is below 3 and
  // its page number is equal. The last three cases each break one of these: an empty record,
  // partner 3, and page 301 instead of 300.
  const struct {
    u32 i, state, page;
    u32 in_use;
  } cases[] = {{0, 1, 300, 1}, {2, 8, 300, 1}, {1, 0, 300, 0}, {3, 1, 300, 0}, {0, 1, 301, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.i);
    // Resets all 13 records, since a page left by the previous case would make the next one report
    // it as in use.
    for (u32 i = 0; i < 13; ++i) {
      psp_store_u8(visitor(i), 0);
      psp_store_u16(visitor(i) + ROSTER_RECORD_DRAWN_ID, 0);
    }
    psp_store_u8(visitor(c.i), c.state);
    psp_store_u16(visitor(c.i) + ROSTER_RECORD_DRAWN_ID, c.page);
    // The upper half holds extra bits on purpose: the page is a halfword, so 0xAB012C has to be
    // compared as 0x012C, which is 300.
    reg(R_A1) = 0xAB0000 | 300;
    call(gs::partner_talk_page_in_use::address);
    EXPECT_EQ(reg(R_V0), c.in_use);
  }
}

// partner_talk_page_choose: the comparison of the partner's profile P with the own profile O,
// the candidates and the draws. The jump table by kind is game data: unless a test says otherwise
// every kind reaches the block that yields the candidate's own page.
class TalkPageChooseTest : public TalkPagesTest {
 protected:
  static constexpr u32 MENU = 0x09CFA000;
  static constexpr u32 LOBBY = 0x09B30000;
  static constexpr u32 OWN_PAGE_BLOCK = 0x09c28404;
  static constexpr u32 PARTNER = 7;
  static constexpr u32 FOUND = 5;  // the stored profile that the found partner belongs to

  void SetUp() override {
    TalkPagesTest::SetUp();
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    // Kinds 0 to 16 have a slot in the jump table. Pointing all of them at one harmless block lets
    // a test redirect just the kind it examines.
    for (u32 k = 0; k < 17; ++k) psp_store_u32(PARTNER_TALK_PAGES_CASE_TABLE + 4 * k, OWN_PAGE_BLOCK);
    // The level is read when the call happens, so a test can change it between two calls of
    // choose. The assignment inside the expectation also records the value passed, which must be
    // the partner's halfword extended with zeros.
    fake_fn(eb::unit_code_class::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), points_seen = psp_load_u16(visitor(PARTNER) + ROSTER_RECORD_GROWTH_VALUE));
      reg(R_V0) = level;
    });
  }
  static u32 own() { return sheet(96); }
  // The partner judged on the own profile with the not-found table (its key is no stored one's).
  static void not_found() { key(visitor(PARTNER) + ROSTER_RECORD_IDENTITY, 0x40); }
  // The partner judged on stored profile FOUND with the found table.
  static void found() {
    key(visitor(PARTNER) + ROSTER_RECORD_IDENTITY, 0x40);
    key(sheet(FOUND) + RECORD_SHEET_KEY, 0x40);
  }
  // A condition entry is four bytes: the page as a halfword, the kind, then a mask with one bit
  // per level. The default 0x3F admits levels 0 to 5. An entry whose page is 0 ends the table.
  static void entry(u32 table, u32 n, u32 page, u32 kind, u32 mask = 0x3F) {
    psp_store_u16(table + 4 * n, page);
    psp_store_u8(table + 4 * n + 2, kind);
    psp_store_u8(table + 4 * n + 3, mask);
  }
  // Writes only the values given and leaves the rest of the eleven as they were. A shorter list
  // after a longer one therefore needs the chart cleared first.
  static void chart(u32 profile, const std::vector<u32>& values) {
    for (u32 i = 0; i < values.size(); ++i) psp_store_u16(profile + RECORD_SHEET_CHART + 2 * i, values[i]);
  }
  // Seven counters with the same value, so their sum is 7 times each: 7 gives 49 and 28 gives 196,
  // from which a case reaches a limit by changing a single counter.
  static void counters(u32 profile, u32 each) {
    for (u32 i = 0; i < 7; ++i) psp_store_u16(profile + RECORD_SHEET_COUNTERS + 2 * i, each);
  }
  // Fills from slot 12 downwards, so a routine that stopped at the first unused slot would miss
  // the entries. The count must not exceed 13, or the unsigned index wraps below slot 0.
  static void summaries(u32 profile, u32 count, u32 level_each) {
    for (u32 i = 0; i < count; ++i) {
      const u32 e = profile + RECORD_SHEET_NAMED_ENTRIES + PARTNER_SUMMARY_SIZE * (12 - i);
      psp_store_u8(e + PARTNER_SUMMARY_FLAGS, 0x80);
      psp_store_u8(e + PARTNER_SUMMARY_LEVEL, level_each);
    }
  }
  // Sets the lowest n bits across two words, the second one taking over from bit 32. Bits already
  // present stay set, so the total is n only if the flags were zero before.
  static void flag_bits(u32 profile, u32 n) {
    for (u32 b = 0; b < n; ++b) {
      const u32 w = profile + RECORD_SHEET_FLAGS + (b < 32 ? 0 : 4);
      psp_store_u32(w, psp_load_u32(w) | (1u << (b & 31)));
    }
  }
  u32 choose() {
    reg(R_A0) = MENU;
    reg(R_A1) = PARTNER;
    call(gs::partner_talk_page_choose::address);
    return reg(R_V0);
  }
  u32 level = 0;
  // Starts at a value that no halfword load can give, so a test can tell that the level function
  // was called at all.
  u32 points_seen = 0xFFFFFFFF;
};

TEST_F(TalkPageChooseTest, TheProfileDecidesTheTableAndTheValueTablesVariant) {
  // Block 0x09c28434 (step 0: P38 = 0) reads 0x09cd04d0, or 0x09cd04d8 for a found profile.
  psp_store_u32(PARTNER_TALK_PAGES_CASE_TABLE, 0x09c28434);
  psp_store_u16(0x09CD04D0, 610);
  psp_store_u16(0x09CD04D8, 620);
  entry(OWN_CONDITIONS, 0, 1, 0);
  entry(FOUND_CONDITIONS, 0, 2, 0);
  entry(NOT_FOUND_CONDITIONS, 0, 3, 0);
  randoms = {0, 0};  // the Pmin index (every value 0), the draw
  EXPECT_EQ(choose(), 610u);  // the partner's key (zeros) is the own profile's
  not_found();
  randoms = {0, 0};
  EXPECT_EQ(choose(), 610u);
  // While kind 0 leads to the value-table block, the page hides which condition table was read:
  // both earlier calls gave 610. With the own-page block the entry's page comes through instead,
  // and 3 or 2 names the table.
  psp_store_u32(PARTNER_TALK_PAGES_CASE_TABLE, OWN_PAGE_BLOCK);
  randoms = {0, 0};
  EXPECT_EQ(choose(), 3u);
  found();
  randoms = {0, 0};
  EXPECT_EQ(choose(), 2u);
  psp_store_u32(PARTNER_TALK_PAGES_CASE_TABLE, 0x09c28434);
  randoms = {0, 0};
  EXPECT_EQ(choose(), 620u);
  EXPECT_TRUE(randoms.empty());
}

TEST_F(TalkPageChooseTest, OnlyEntriesForThePartnersLevelAreCandidates) {
  // The top bit is set on purpose: a signed load would pass 0xFFFFF123 and fail the check in the
  // faked level function.
  psp_store_u16(visitor(PARTNER) + ROSTER_RECORD_GROWTH_VALUE, 0xF123);
  level = 3;
  entry(OWN_CONDITIONS, 0, 11, 0, 0x37);  // misses bit 3
  entry(OWN_CONDITIONS, 1, 12, 1, 0x08);
  entry(OWN_CONDITIONS, 2, 13, 2, 0xF7);
  entry(OWN_CONDITIONS, 3, 14, 3, 0x0C);
  entry(OWN_CONDITIONS, 5, 15, 3, 0xFF);  // after the end (a page of 0)
  randoms = {0, 5};  // 5 mod 2 candidates: the second, page 14
  EXPECT_EQ(choose(), 14u);
  EXPECT_EQ(points_seen, 0xF123u);
  level = 2;
  // At level 2 the mask 0x08 drops out while 0x37, 0xF7 and 0x0C stay in, so the list is 11, 13,
  // 14 and 5 mod 3 picks the last.
  randoms = {0, 5};  // 5 mod 3: 11, 13 and 14 hold bit 2
  EXPECT_EQ(choose(), 14u);
  randoms = {0, 3};
  EXPECT_EQ(choose(), 11u);
}

TEST_F(TalkPageChooseTest, EachKindPassesExactlyWhenItsConditionHolds) {
  // Entry 0 of the kind under test (page 100) and entry 1 of kind 0 (page 200); the draw 0
  // takes the first candidate: 100 when the kind passed.
  struct Case {
    const char* what;
    u32 kind;
    // A plain function pointer accepts only lambdas without captures, which is why the fixture's
    // helpers used in the setups are static.
    void (*setup)();
    bool passes;
  };
  // Values sit on both sides of each limit. Kind 15 compares the sums of the seven counters: P has
  // 7, so O at 58 differs by 51 and passes, while 57 differs by 50 and fails; the sign doesn't
  // matter. Kinds 12 and 13 pass at 0 and at 30 but fail at 1 and 29. Kind 14 looks at six words
  // 20 bytes apart and passes when all or none of them reach 0x8000, so the word at offset 4 has
  // no effect.
  static const Case cases[] = {
      {"kind 5 always", 5, [] {}, true},
      {"kind 6 never", 6, [] {}, false},
      {"kind 17 never", 17, [] {}, false},
      {"kind 7 both two", 7, [] { summaries(own(), 2, 0); summaries(sheet(FOUND), 2, 0); }, true},
      {"kind 7 own one", 7, [] { summaries(own(), 1, 0); summaries(sheet(FOUND), 3, 0); }, false},
      {"kind 7 P one", 7, [] { summaries(own(), 3, 0); summaries(sheet(FOUND), 1, 0); }, false},
      {"kind 8 P two", 8, [] { summaries(sheet(FOUND), 2, 0); }, true},
      {"kind 8 P one", 8, [] { summaries(sheet(FOUND), 1, 9); summaries(own(), 5, 0); }, false},
      {"kind 9 both", 9, [] { chart(sheet(FOUND), {0, 1}); chart(own(), {0, 0, 1}); }, true},
      {"kind 9 O zero", 9, [] { chart(sheet(FOUND), {0, 1}); }, false},
      {"kind 9 P zero", 9, [] { chart(own(), {0, 1}); }, false},
      {"kind 10 P", 10, [] { chart(sheet(FOUND), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}); }, true},
      {"kind 10 zero", 10, [] { chart(own(), {4}); }, false},
      {"kind 11 Pmin 10", 11, [] { chart(sheet(FOUND), {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}); }, true},
      {"kind 11 Pmin 11", 11, [] { chart(sheet(FOUND), {11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11}); }, false},
      {"kind 12 P38 0", 12, [] { psp_store_u16(sheet(FOUND) + RECORD_SHEET_COUNTERS + 6, 0); }, true},
      {"kind 12 P38 29", 12, [] { psp_store_u16(sheet(FOUND) + RECORD_SHEET_COUNTERS + 6, 29); }, false},
      {"kind 12 P38 30", 12, [] { psp_store_u16(sheet(FOUND) + RECORD_SHEET_COUNTERS + 6, 30); }, true},
      {"kind 12 P38 1", 12, [] { psp_store_u16(sheet(FOUND) + RECORD_SHEET_COUNTERS + 6, 1); }, false},
      {"kind 13 P40 0", 13, [] { psp_store_u16(sheet(FOUND) + RECORD_SHEET_COUNTERS + 8, 0); }, true},
      {"kind 13 P40 29", 13, [] { psp_store_u16(sheet(FOUND) + RECORD_SHEET_COUNTERS + 8, 29); }, false},
      {"kind 13 P40 30", 13, [] { psp_store_u16(sheet(FOUND) + RECORD_SHEET_COUNTERS + 8, 30); }, true},
      {"kind 13 P40 1", 13, [] { psp_store_u16(sheet(FOUND) + RECORD_SHEET_COUNTERS + 8, 1); }, false},
      {"kind 14 none", 14, [] { psp_store_u32(sheet(FOUND) + RECORD_SHEET_RANK_TIMES + 4, 0x8000); }, true},
      {"kind 14 one", 14, [] { psp_store_u32(sheet(FOUND) + RECORD_SHEET_RANK_TIMES + 20, 0x8000); }, false},
      {"kind 14 below", 14, [] { psp_store_u32(sheet(FOUND) + RECORD_SHEET_RANK_TIMES, 0x7FFF); }, true},
      {"kind 14 all six", 14, [] { for (u32 e = 0; e < 6; ++e) psp_store_u32(sheet(FOUND) + RECORD_SHEET_RANK_TIMES + 20 * e, 0x8000 + e); }, true},
      {"kind 14 five", 14, [] { for (u32 e = 1; e < 6; ++e) psp_store_u32(sheet(FOUND) + RECORD_SHEET_RANK_TIMES + 20 * e, 0xFFFFFFFF); }, false},
      {"kind 15 diff 51", 15, [] { counters(sheet(FOUND), 1); psp_store_u16(own() + RECORD_SHEET_COUNTERS, 58); }, true},
      {"kind 15 diff 50", 15, [] { counters(sheet(FOUND), 1); psp_store_u16(own() + RECORD_SHEET_COUNTERS + 12, 57); }, false},
      {"kind 15 diff -51", 15, [] { psp_store_u16(sheet(FOUND) + RECORD_SHEET_COUNTERS + 12, 51); }, true},
      {"kind 15 diff -50", 15, [] { psp_store_u16(sheet(FOUND) + RECORD_SHEET_COUNTERS, 50); }, false},
      {"kind 16 Omax 30", 16, [] { chart(own(), {0, 30}); }, true},
      {"kind 16 Omax 29", 16, [] { chart(own(), {29}); chart(sheet(FOUND), {40}); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case relies on starting from fresh memory, because the helpers write only their own
    // fields and an earlier chart or counter would count in the next case. The framework has
    // already run SetUp once before the body, so the fixture must bear being set up again without
    // a TearDown in between.
    SetUp();
    found();
    entry(FOUND_CONDITIONS, 0, 100, c.kind);
    // The fallback keeps the list from being empty, so a rejected kind shows as page 200.
    entry(FOUND_CONDITIONS, 1, 200, 0);
    c.setup();
    randoms = {0, 0};
    EXPECT_EQ(choose(), c.passes ? 100u : 200u);
    TearDown();
  }
}

TEST_F(TalkPageChooseTest, TheCaseBlocksWorkThePageOut) {
  struct Case {
    const char* what;
    u32 block;
    void (*setup)();
    u32 page;
  };
  // Value tables: entry k of the table at T holds T's low 12 bits x 16 + k, so a page names
  // its table and index.
  static const u32 tables[] = {0x09CD04A0, 0x09CD04B8, 0x09CD04D0, 0x09CD04D8, 0x09CD04E0, 0x09CD04E8,
                               0x09CD04F0, 0x09CD04F8, 0x09CD0500, 0x09CD0508, 0x09CD0510, 0x09CD0518,
                               0x09CD0520, 0x09CD0528, 0x09CD0530, 0x09CD0538, 0x09CD0550};
  // Index 3 of the table at 0x09CD04B8 becomes 0x4B83. The index takes the low four bits, enough
  // for the twelve entries written per table.
  auto at = [](u32 table, u32 k) { return ((table & 0xFFF) << 4) + k; };
  // Each block maps a quantity to an index, and the cases bracket the steps. Psum moves up at 50,
  // 200 and 500: six counters of 28 and one of 32 make 200. Pscore moves up at 53 and 222: four
  // entries of level 12 give 4 + 48 = 52, two of level 110 give 2 + 220 = 222. Flag bits count
  // only up to 48, so the upper half of the second word adds nothing. A repeated maximum resolves
  // to its first position, as {1, 9, 3, 9} gives index 1.
  static const Case cases[] = {
      {"own page", 0x09c28404, [] {}, 100},
      {"Omax index", 0x09c2840c, [] { chart(own(), {1, 9, 3, 9}); }, 0x4A01},
      {"Omax unset", 0x09c2840c, [] {}, 0x4A00},
      {"Pmin index", 0x09c28428, [] { chart(sheet(FOUND), {9, 9, 9, 2, 9, 9, 9, 9, 9, 9, 9}); }, 0x4B83},
      {"P38 30", 0x09c28434, [] { psp_store_u16(sheet(FOUND) + RECORD_SHEET_COUNTERS + 6, 30); }, 0x4D81},
      {"P38 0", 0x09c28434, [] {}, 0x4D80},
      {"times all", 0x09c2848c, [] { for (u32 i = 0; i < 23; ++i) psp_store_u32(sheet(FOUND) + RECORD_SHEET_TIMES + 4 * i, 0x8000); }, 0x4E82},
      {"times 22", 0x09c2848c, [] { for (u32 i = 1; i < 23; ++i) psp_store_u32(sheet(FOUND) + RECORD_SHEET_TIMES + 4 * i, 0x8000); psp_store_u32(sheet(FOUND) + RECORD_SHEET_TIMES, 0x7FFF); }, 0x4E80},
      {"P40 30", 0x09c2848c, [] { psp_store_u16(sheet(FOUND) + RECORD_SHEET_COUNTERS + 8, 30); }, 0x4E81},
      {"all six", 0x09c28530, [] { for (u32 e = 0; e < 6; ++e) psp_store_u32(sheet(FOUND) + RECORD_SHEET_RANK_TIMES + 20 * e, 0x8000); }, 0x4F81},
      {"none of six", 0x09c28530, [] {}, 0x4F80},
      {"Psum 49", 0x09c2858c, [] { counters(sheet(FOUND), 7); }, 0x5080},
      {"Psum 50", 0x09c2858c, [] { counters(sheet(FOUND), 7); psp_store_u16(sheet(FOUND) + RECORD_SHEET_COUNTERS, 8); }, 0x5081},
      {"Psum 200", 0x09c2858c, [] { counters(sheet(FOUND), 28); psp_store_u16(sheet(FOUND) + RECORD_SHEET_COUNTERS, 32); }, 0x5082},
      {"Psum 199", 0x09c2858c, [] { counters(sheet(FOUND), 28); psp_store_u16(sheet(FOUND) + RECORD_SHEET_COUNTERS, 31); }, 0x5081},
      {"Psum 500", 0x09c2858c, [] { psp_store_u16(sheet(FOUND) + RECORD_SHEET_COUNTERS + 12, 500); }, 0x5083},
      {"Psum 499", 0x09c2858c, [] { psp_store_u16(sheet(FOUND) + RECORD_SHEET_COUNTERS + 12, 499); }, 0x5082},
      {"bits 6", 0x09c28604, [] { flag_bits(sheet(FOUND), 6); psp_store_u32(sheet(FOUND) + RECORD_SHEET_FLAGS + 4, 0xFFFF0000); }, 0x5180},
      {"bits 7", 0x09c28604, [] { flag_bits(sheet(FOUND), 7); }, 0x5181},
      {"bits 23", 0x09c28604, [] { flag_bits(sheet(FOUND), 23); }, 0x5181},
      {"bits 24", 0x09c28604, [] { flag_bits(sheet(FOUND), 24); }, 0x5182},
      {"bits 47", 0x09c28604, [] { flag_bits(sheet(FOUND), 47); }, 0x5182},
      {"bits 48", 0x09c28604, [] { flag_bits(sheet(FOUND), 48); }, 0x5183},
      {"byte 151 2", 0x09c286c0, [] { psp_store_u8(sheet(FOUND) + RECORD_SHEET_NUMBER, 2); }, 0x5280},
      {"byte 151 3", 0x09c286c0, [] { psp_store_u8(sheet(FOUND) + RECORD_SHEET_NUMBER, 3); }, 0x5281},
      {"byte 151 5", 0x09c286c0, [] { psp_store_u8(sheet(FOUND) + RECORD_SHEET_NUMBER, 5); }, 0x5281},
      {"byte 151 6", 0x09c286c0, [] { psp_store_u8(sheet(FOUND) + RECORD_SHEET_NUMBER, 6); }, 0x5282},
      // Pscore = entries + their levels; both variants read 0x09cd0530.
      {"Pscore 52", 0x09c28720, [] { summaries(sheet(FOUND), 4, 12); }, 0x5300},
      {"Pscore 53", 0x09c28720, [] { summaries(sheet(FOUND), 1, 52); }, 0x5301},
      {"Pscore 221", 0x09c28720, [] { summaries(sheet(FOUND), 13, 16); }, 0x5301},
      {"Pscore 222", 0x09c28720, [] { summaries(sheet(FOUND), 2, 110); }, 0x5302},
      {"Pmax index", 0x09c2875c, [] { chart(sheet(FOUND), {1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 3}); }, 0x538A},
      {"Pmin index b", 0x09c28774, [] { chart(sheet(FOUND), {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 1}); }, 0x550A},
      {"diff 1", 0x09c28780, [] { psp_store_u16(own() + RECORD_SHEET_COUNTERS, 1); }, 346},
      {"diff 0", 0x09c28780, [] {}, 343},
      {"diff -1", 0x09c28780, [] { psp_store_u16(sheet(FOUND) + RECORD_SHEET_COUNTERS, 1); }, 343},
      {"Obits below", 0x09c28794, [] { flag_bits(own(), 2); flag_bits(sheet(FOUND), 40); }, 349},
      {"Obits equal", 0x09c28794, [] { flag_bits(own(), 33); flag_bits(sheet(FOUND), 33); }, 351},
      {"Obits above", 0x09c28794, [] { flag_bits(own(), 48); flag_bits(sheet(FOUND), 47); }, 353},
      {"bits past 47", 0x09c28794, [] { psp_store_u32(own() + RECORD_SHEET_FLAGS + 4, 0xFFFF0000); }, 351},
      {"Oscore below", 0x09c28850, [] { summaries(own(), 1, 1); summaries(sheet(FOUND), 1, 2); }, 356},
      {"Oscore equal", 0x09c28850, [] { summaries(own(), 2, 1); summaries(sheet(FOUND), 1, 3); }, 359},
      {"Oscore above", 0x09c28850, [] { summaries(own(), 2, 0); summaries(sheet(FOUND), 1, 0); }, 362},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // The tables must be filled in ascending order. Twelve halfwords take 24 bytes, but several
    // tables start only 8 bytes apart, so each one spills into its successors until their own
    // values overwrite it. In the other order, the first entry at 0x09CD04D8 would end up naming
    // 0x09CD04D0.
    for (const u32 t : tables)
      for (u32 k = 0; k < 12; ++k) psp_store_u16(t + 2 * k, at(t, k));
    found();
    // The slot of kind 3, which accepts its entry under each of these setups. The block alone then
    // decides the page, and 100 appears only where the block returns the entry's own page.
    psp_store_u32(PARTNER_TALK_PAGES_CASE_TABLE + 4 * 3, c.block);
    entry(FOUND_CONDITIONS, 0, 100, 3);
    c.setup();
    randoms = {0, 0};
    EXPECT_EQ(choose(), c.page);
    TearDown();
  }
}

TEST_F(TalkPageChooseTest, TheMinimumsIndexIsDrawnAmongItsEqualValues) {
  // With no stored match the partner is judged on the own profile, so the charts below are written
  // to own() although they act as P.
  not_found();
  psp_store_u32(PARTNER_TALK_PAGES_CASE_TABLE, 0x09c28428);
  // Page minus 700 is the index that the block used.
  for (u32 k = 0; k < 11; ++k) psp_store_u16(0x09CD04B8 + 2 * k, 700 + k);
  entry(NOT_FOUND_CONDITIONS, 0, 1, 0);
  chart(own(), {8, 3, 4, 3, 300, 3, 9, 9, 9, 9, 3});  // the 3s at 1, 3, 5 and 10
  randoms = {6, 0};  // 6 mod 4: the third
  EXPECT_EQ(choose(), 705u);
  randoms = {7, 0};
  EXPECT_EQ(choose(), 710u);
  // Every value above 255: no index to draw, no number drawn, index 0.
  chart(own(), {256, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300});
  randoms = {0};
  EXPECT_EQ(choose(), 700u);
  // 255 is the start, so values of 255 are the minimum's.
  chart(own(), {256, 255, 300, 300, 300, 300, 300, 300, 300, 300, 255});
  // The equal values are at 1 and 10, and 1 mod 2 takes the second, giving 700 + 10.
  randoms = {1, 0};
  EXPECT_EQ(choose(), 710u);
  EXPECT_TRUE(randoms.empty());
}

TEST_F(TalkPageChooseTest, TheComparisonBlockStoresBothIndexesInTheLobbyContext) {
  found();
  psp_store_u32(PARTNER_TALK_PAGES_CASE_TABLE + 4 * 9, 0x09c2888c);
  entry(FOUND_CONDITIONS, 0, 100, 9);
  // Here a and b are the positions of the largest values in the two charts, with position 5 turned
  // into 1. The page follows the positions and not the values: 7 and 2, both at position 10, still
  // give 367 as equals. Each chart holds a non-zero value because kind 9 would otherwise reject
  // the entry.
  const struct {
    std::vector<u32> p, o;
    u32 a, b, page;
  } cases[] = {
      {{0, 0, 0, 0, 0, 7}, {0, 7}, 1, 1, 367},  // 5 counts as 1
      {{0, 7}, {0, 0, 7}, 1, 2, 365},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, 10, 10, 367},
  };
  for (const auto& c : cases) {
    // Without clearing, the 7 at index 5 from the first case would remain behind the second case's
    // two-value list.
    chart(sheet(FOUND), std::vector<u32>(11, 0));
    chart(own(), std::vector<u32>(11, 0));
    chart(sheet(FOUND), c.p);
    chart(own(), c.o);
    randoms = {0, 0};
    EXPECT_EQ(choose(), c.page);
    EXPECT_EQ(psp_load_u16(LOBBY + LOBBY_CONTEXT_INSERT_INDEX_FIRST), c.a);
    EXPECT_EQ(psp_load_u16(LOBBY + LOBBY_CONTEXT_INSERT_INDEX_SECOND), c.b);
  }
}

TEST_F(TalkPageChooseTest, PagesInUseOrZeroAreDrawnAgainUpTo32Times) {
  entry(OWN_CONDITIONS, 0, 300, 0);
  entry(OWN_CONDITIONS, 1, 301, 1);
  // The largest page a halfword can hold; it has to come back as 0xFFFF without sign extension.
  entry(OWN_CONDITIONS, 2, 0x10000 - 1, 2);
  // The in-use check applies to the page the block works out and not to the entry's number: nobody
  // holds 301, yet this candidate is refused while partner 2 holds 343.
  psp_store_u32(PARTNER_TALK_PAGES_CASE_TABLE + 4 * 1, 0x09c28780);  // 343 (diff 0)
  psp_store_u8(visitor(1), 1);
  psp_store_u16(visitor(1) + ROSTER_RECORD_DRAWN_ID, 300);
  psp_store_u8(visitor(2), 1);
  psp_store_u16(visitor(2) + ROSTER_RECORD_DRAWN_ID, 343);
  psp_store_u16(visitor(3) + ROSTER_RECORD_DRAWN_ID, 0xFFFF);  // partner 3: not a front partner
  psp_store_u8(visitor(3), 1);
  // The first number goes to the minimum's index. The draws then give 300, held by partner 1, 343,
  // held by partner 2, and finally 0xFFFF, which is free because only partner 3 holds it.
  randoms = {0, 0, 1, 2};
  EXPECT_EQ(choose(), 0xFFFFu);
  EXPECT_TRUE(randoms.empty());
  // A page of 0 is drawn again.
  entry(OWN_CONDITIONS, 2, 0, 2);  // now the end of the table: two candidates
  // Partner 2 now holds 5, which releases 343 for the second draw.
  psp_store_u16(visitor(2) + ROSTER_RECORD_DRAWN_ID, 5);
  randoms = {0, 0, 1};
  EXPECT_EQ(choose(), 343u);
  // Thirty-two draws of a page in use: the last one's page is returned.
  psp_store_u16(visitor(2) + ROSTER_RECORD_DRAWN_ID, 343);
  randoms = {0};
  for (u32 k = 0; k < 32; ++k) randoms.push_back(k);
  // The counter runs on across calls, so it is reset to count this one alone: one number for the
  // minimum's index plus 32 draws makes 33.
  draws = 0;
  EXPECT_EQ(choose(), 343u);  // draw 31 is odd: 343
  EXPECT_EQ(draws, 33u);
  // A held page in an empty front record is free.
  psp_store_u8(visitor(1), 0);
  randoms = {0, 0};
  EXPECT_EQ(choose(), 300u);
}

TEST_F(TalkPageChooseTest, WithoutCandidatesNoDrawIsMadeAndNoPageGiven) {
  // The two entries fail for different reasons: kind 6 never passes, and the mask 0x3E of the
  // second lacks bit 0 while the level is 0.
  entry(OWN_CONDITIONS, 0, 300, 6);
  entry(OWN_CONDITIONS, 1, 301, 0, 0x3E);  // not level 0
  randoms = {0};  // only the minimum's index
  EXPECT_EQ(choose(), 0u);
  EXPECT_TRUE(randoms.empty());
}

TEST_F(TalkPageChooseTest, AListOfMoreThan45AcceptedEntriesKeepsTheFirst45) {
  for (u32 n = 0; n < 50; ++n) entry(OWN_CONDITIONS, n, 1000 + n, 0);
  randoms = {0, 44};
  EXPECT_EQ(choose(), 1044u);
  // This separates the limit from a longer list: with all 50 entries kept, 45 would pick page
  // 1045.
  randoms = {0, 45};  // 45 mod 45
  EXPECT_EQ(choose(), 1000u);
  EXPECT_EQ(psp_load_u32(0x09CD0280 + 4 * 50), 0u);
}

}  // namespace
