// Item combination: finding a pair's record under its lower item with the mode test, the
// existence passes, the known bits, the success rate's adjustments and cap, the combination's
// draws, quantity walk and ingredients, the grade and the pair-list walk.
#include "game/eboot/data_tables/data_tables_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace data_tables_test;

// STORAGE stands in a0 of the tested calls and must reach entry_availability_check unchanged;
// CHARACTER is what the faked player table hands back.
constexpr u32 CHARACTER = 0x08C00000, STORAGE = 0x08B80000;

// Runs the real combination functions, which still call one another, over tables written straight
// into guest memory. The fakes answer from the sets below: a record is available, a skill held or
// a bonus saved when its number is in the set. The draws queue feeds random16, and checks and
// given keep the arguments for comparison.
class CombinationTest : public DataTablesTest {
 protected:
  void SetUp() override {
    DataTablesTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GS);
    psp_store_u32(WORK_AREA_PTR, 0x08400000);
    psp_store_u32(0x09A4F0C4, 0x08C10000);
    // The player index byte that character_args loads into a1, matched by the fake's expectation
    // of 2.
    psp_store_u8(GS + 40, 2);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08C10000u);
      EXPECT_EQ(reg(R_A1), 2u);
      ++characters;
      reg(R_V0) = CHARACTER;
    });
    fake_fn(eb::entry_availability_check::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), CHARACTER);
      checks.push_back({reg(R_A2), reg(R_A3), 0, 0});
      // Bit 9 is set in both answers, so a caller has to compare the low byte with 1: a plain
      // nonzero test would take 0x200 as available.
      reg(R_V0) = available.count(reg(R_A2)) ? 0x201 : 0x200;
    });
    fake_fn(eb::random16::address, [this] {
      // A draw beyond those a test queued fails here instead of reading the front of an empty
      // vector.
      ASSERT_FALSE(draws.empty());
      reg(R_V0) = draws.front();
      draws.erase(draws.begin());
    });
    fake_fn(eb::player_skill_list_contains::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARACTER);
      reg(R_V0) = skills.count(reg(R_A1)) ? 1 : 0;
    });
    fake_fn(eb::player_skill_value_get::address, [this] {
      EXPECT_EQ(reg(R_A1), 59u);
      reg(R_V0) = skill_value;
    });
    fake_fn(eb::player_save_list_contains::address, [this] { reg(R_V0) = saved.count(reg(R_A1)) ? 1 : 0; });
    fake_logged(eb::item_give_local::address);
    given.bind(call_log, eb::item_give_local::address);
    fake_fn(eb::record_value_times_100::address, [this] { reg(R_V0) = 800; });
  }
  static u32 record(u32 k) { return COMBINE_ENTRIES + 10 * k; }
  // Record k: partner, result, rate index, quantity kind, known bit, flags.
  static void make(u32 k, u32 partner, u32 result, u32 rate = 0, u32 kind = 0, u32 bit = 0, u32 flags = 0) {
    // Bytes +8 and +9 are not written, so they keep what memory held before.
    psp_store_u16(record(k), partner);
    psp_store_u16(record(k) + 2, result);
    psp_store_u8(record(k) + 4, rate);
    psp_store_u8(record(k) + 5, kind);
    psp_store_u8(record(k) + 6, bit);
    psp_store_u8(record(k) + 7, flags);
  }
  // An index entry is two bytes, the record count and then the number of the first record; the
  // records of one item must therefore be consecutive.
  static void file(u32 id, u32 count, u32 first) {
    psp_store_u8(COMBINATION_INDEX + 2 * id, count);
    psp_store_u8(COMBINATION_INDEX + 2 * id + 1, first);
  }
  u32 find(u32 a, u32 b, u32 skip, u32 argument, u32 mode) {
    // The fifth and sixth arguments travel in t0 and t1, which run does not take, so they are set
    // before it.
    reg(R_T0) = argument;
    reg(R_T1) = mode;
    return run(eb::item_combination_find::address, STORAGE, a, b, skip);
  }
  u32 characters = 0, skill_value = 0;
  std::set<u32> available, skills, saved;
  Calls given;
  std::vector<Args> checks;
  std::vector<u32> draws;
};

TEST_F(CombinationTest, FindByTheLowerItem) {
  // Item 10 owns records 4 to 6. Two of them name partner 12 and differ in flag bit 0, so the mode
  // decides which one is found.
  file(10, 3, 4);
  make(4, 11, 100, 0, 0, 0, 1);
  make(5, 12, 101, 0, 0, 0, 1);
  make(6, 12, 102, 0, 0, 0, 0);
  file(12, 1, 7);
  make(7, 12, 103);
  EXPECT_EQ(find(10, 12, 0, 0, 1), record(5));
  EXPECT_EQ(find(12, 10, 0, 0, 1), record(5));
  // Only the low halves count: 0x1000C becomes 12 and 0x2000A becomes 10, which are then swapped
  // into order.
  EXPECT_EQ(find(0x1000C, 0x2000A, 0, 0, 1), record(5));
  EXPECT_EQ(find(10, 12, 0, 0, 0xFFFFFFFF), record(6));  // flag bit 0 of record 5 is set
  // Equal items are not swapped, and the pair is looked up under 12 itself.
  EXPECT_EQ(find(12, 12, 0, 0, 1), record(7));
  EXPECT_EQ(find(10, 13, 0, 0, 1), 0u);
  EXPECT_EQ(find(11, 12, 0, 0, 1), 0u);  // nothing filed under 11
  EXPECT_EQ(find(10, 12, 0, 0, 2), 0u);
  // Of the 3 in a3 only bit 0 is used; it skips the mode test, so even mode 2, which passes
  // nothing, yields a record.
  EXPECT_EQ(find(10, 12, 0x3, 0, 2), record(5));  // untested first record
  available = {record(6)};
  characters = 0;
  EXPECT_EQ(find(10, 12, 0, 7, 0), record(6));
  // Record 4 is missing from the list because the partner is compared before availability is
  // asked.
  EXPECT_EQ(checks, (std::vector<Args>{{record(5), 7, 0, 0}, {record(6), 7, 0, 0}}));
  EXPECT_EQ(characters, 2u);  // fetched again for each record
  // Negative ids index before the table.
  file(0, 0, 0);
  // As a signed half 0xFFFF is -1, lower than 5, so its entry lies two bytes before the index: one
  // record, number 8.
  psp_store_u8(COMBINATION_INDEX - 2, 1);
  psp_store_u8(COMBINATION_INDEX - 1, 8);
  make(8, 5, 104);
  EXPECT_EQ(find(5, 0xFFFF, 0, 0, 1), record(8));
}

TEST_F(CombinationTest, ExistsInEitherPass) {
  // Item 9 owns no records and appears only as the partner in record 0 under item 3 and record 2
  // under item 5.
  file(3, 1, 0);
  make(0, 9, 50, 0, 0, 0, 1);
  file(5, 2, 1);
  make(1, 7, 51);
  make(2, 9, 52, 0, 0, 0, 1);
  const auto exists = [this](u32 id, u32 mode, u32 argument = 0) {
    return run(eb::item_combination_exists::address, STORAGE, id, argument, mode);
  };
  EXPECT_EQ(exists(3, 1), 1u);
  EXPECT_EQ(exists(3, 0xFFFFFFFF), 0u);
  EXPECT_EQ(exists(9, 1), 1u);            // only as the higher member: the second pass
  EXPECT_EQ(exists(9, 0xFFFFFFFF), 0u);   // both of its records carry flag bit 0
  EXPECT_EQ(exists(7, 0xFFFFFFFF), 1u);
  EXPECT_EQ(exists(8, 1), 0u);
  EXPECT_EQ(exists(9, 2), 0u);
  available = {record(2)};
  checks.clear();
  EXPECT_EQ(exists(9, 0, 5), 1u);
  // The second pass climbs through the lower ids, so item 3's record is checked before item 5's;
  // record 1 names 7 and is passed over.
  EXPECT_EQ(checks, (std::vector<Args>{{record(0), 5, 0, 0}, {record(2), 5, 0, 0}}));
  file(0, 1, 3);
  make(3, 0, 53);
  EXPECT_EQ(exists(0, 1), 1u);
  file(0, 0, 0);
  EXPECT_EQ(exists(0, 1), 0u);  // item 0 has no second pass
  make(3, 0xFFFF, 53);
  // The id is read as -1, which is not above 0, so the second pass is skipped; its loop tests at
  // the end and would otherwise run at least once.
  EXPECT_EQ(exists(0xFFFF, 1), 0u);
}

TEST_F(CombinationTest, KnownBits) {
  make(1, 0, 0, 0, 0, 13);
  make(2, 0, 0, 0, 0, 255);
  // Bit 13 is in byte 13 >> 3 = 1 under mask 1 << 5 = 0x20; bit 255 is the top bit of byte 31.
  psp_store_u8(GS + 0x446C + 1, 0x20);
  psp_store_u8(GS + 0x446C + 31, 0x80);
  EXPECT_EQ(run(eb::item_combination_known::address, STORAGE, record(1), 1, 0), 1u);
  EXPECT_EQ(run(eb::item_combination_known::address, STORAGE, record(2), 1, 0), 1u);
  EXPECT_TRUE(checks.empty());
  EXPECT_EQ(run(eb::item_combination_known::address, STORAGE, record(1), 0, 4), 0u);  // not available
  available = {record(1)};
  // Only bit 0 of a2 turns the availability check off, so 2 still runs it.
  EXPECT_EQ(run(eb::item_combination_known::address, STORAGE, record(1), 2, 4), 1u);
  EXPECT_EQ(checks.back(), (Args{record(1), 4, 0, 0}));
  run(eb::combination_known_set::address, 0, record(3));  // bit 0
  EXPECT_EQ(psp_load_u8(GS + 0x446C), 0x01u);
  make(4, 0, 0, 0, 0, 14);
  run(eb::combination_known_set::address, 0, record(4));
  // Bit 14 adds 0x40 to the 0x20 already there: setting one bit must keep its neighbours.
  EXPECT_EQ(psp_load_u8(GS + 0x446C + 1), 0x60u);
  EXPECT_EQ(run(eb::item_combination_known::address, STORAGE, record(4), 1, 0), 1u);

  file(20, 1, 1);
  make(1, 21, 0, 0, 0, 13);
  available = {record(1)};
  EXPECT_EQ(run(eb::item_pair_known::address, STORAGE, 21, 20), 1u);
  available = {};
  // Bit 13 is still set, but the lookup runs in mode 0 and finds no available record, so the pair
  // counts as unknown.
  EXPECT_EQ(run(eb::item_pair_known::address, STORAGE, 21, 20), 0u);
  EXPECT_EQ(run(eb::item_pair_known::address, STORAGE, 21, 22), 0u);
}

TEST_F(CombinationTest, RecordRate) {
  psp_store_u8(RATE_TABLE + 3, 60);
  make(1, 0, 0, 3);
  const u32 adjust[6] = {0x0885bf34, 0x0885bf40, 0x0885bf4c, 0x0885bf58, 0x0885bf64, 0x0885bf70};
  // The skill adjustment jumps through a table in guest memory, indexed by the skill value less
  // 153, so the table must hold the entry labels in this order.
  for (u32 i = 0; i < 6; ++i) psp_store_u32(0x08931474 + 4 * i, adjust[i]);
  for (u32 i = 0; i < 5; ++i) psp_store_u16(0x089A5B60 + 2 * i, 300 + i);
  // The bonuses are 1, 3, 5, 7, 9 and 11, so each count of held items gives a different rate.
  for (u32 i = 0; i < 6; ++i) psp_store_u8(0x089A5B6C + i, 2 * i + 1);
  const auto rate = [this](u32 mode) { return run(eb::combination_record_rate::address, STORAGE, record(1), mode); };
  EXPECT_EQ(rate(0), 0xFFFFFFFFu);
  available = {record(1)};
  EXPECT_EQ(rate(0), 61u);  // the base and bonus[0]
  EXPECT_EQ(rate(2), 60u);  // no bonus items in other modes
  // The check's argument is 1 for mode 1 and 0 for the other modes.
  EXPECT_EQ(checks.back(), (Args{record(1), 0, 0, 0}));
  rate(1);
  EXPECT_EQ(checks.back(), (Args{record(1), 1, 0, 0}));
  const s32 ADJUST[6] = {15, 25, 45, -5, -10, -15};
  for (u32 v = 153; v < 159; ++v) {
    skill_value = 0x100 + v;  // only the low byte counts
    // The base of 60 becomes 75, 85, 105 cut to 100, 55, 50 and 45.
    EXPECT_EQ(rate(2), std::min<u32>(static_cast<u32>(60 + ADJUST[v - 153]), 100)) << v;
  }
  skill_value = 159;
  // 159 - 153 = 6 is just past the six table entries, so nothing is added.
  EXPECT_EQ(rate(2), 60u);
  saved = {15, 16};
  EXPECT_EQ(rate(2), 75u);
  saved = {};
  // Bonus items: only the leading run held counts.
  for (const u32 slot_item : {300u, 301u, 303u}) {
    static u32 s = 0;
    psp_store_u16(GS + 0x6AEA6 + 4 * s, slot_item);
    psp_store_u16(GS + 0x6AEA6 + 4 * s + 2, 1);
    ++s;
  }
  // 302 is not held, so the count stops at 2 although 303 is in the pouch: 60 + 5.
  EXPECT_EQ(rate(0), 65u);  // bonus[2]
  // Mode 1 also counts the item store when the flag word's bit 0 is set.
  psp_store_u16(GS + 0x3428, 302);
  psp_store_u16(GS + 0x342A, 1);
  EXPECT_EQ(rate(1), 65u);
  psp_store_u32(GS + 0x6AF14, 1);
  EXPECT_EQ(rate(1), 69u);  // 300..303 held: bonus[4]
  EXPECT_EQ(rate(0), 65u);
  // Wrapping below zero is capped at 100; sure skills give 100.
  psp_store_u8(RATE_TABLE + 3, 10);
  skill_value = 158;
  // 10 - 15 is kept as a byte, 251, which the cap then turns into 100.
  EXPECT_EQ(rate(2), 100u);
  skill_value = 0;
  psp_store_u8(RATE_TABLE + 3, 95);
  skill_value = 153;
  saved = {15, 16};
  // 95 + 15 + 10 + 5 = 125, cut to 100.
  EXPECT_EQ(rate(2), 100u);
  saved = {};
  skill_value = 0;
  psp_store_u8(RATE_TABLE + 3, 20);
  skills = {69, 194};
  // Holding the skills is not enough: skill 69 needs record flag 0x02 and skill 194 needs flag
  // 0x10.
  EXPECT_EQ(rate(2), 20u);
  make(1, 0, 0, 3, 0, 0, 0x02);
  EXPECT_EQ(rate(2), 100u);
  make(1, 0, 0, 3, 0, 0, 0x10);
  EXPECT_EQ(rate(2), 100u);
  skills = {69};
  EXPECT_EQ(rate(2), 20u);
}

TEST_F(CombinationTest, Combine) {
  constexpr u32 Q = 0x08B00000;
  file(40, 1, 2);
  make(2, 41, 0xFFF0, 3, 2);  // result -16 as an id
  available = {record(2)};
  psp_store_u8(RATE_TABLE + 3, 50);
  psp_store_u32(0x089A5B34 + 8, 0x08B10000);
  // The first byte is the starting quantity and the rest are weights. A draw of 49 is below 50 and
  // leaves 1; a draw of 50 uses up that weight, raises the quantity to 2 and stops at 100.
  const u8 list[] = {1, 50, 100};
  for (u32 i = 0; i < 3; ++i) psp_store_u8(0x08B10000 + i, list[i]);
  psp_store_u8(0x089A5B50 + 2, 7);
  psp_store_u8(0x089A5B6C, 0);
  struct Case {
    std::vector<u32> draws;
    u32 mode, result, quantity;
    std::set<u32> skills;
  };
  // The first draw, modulo 100, must be below the rate of 50. 0x10031 counts as 0x31 = 49 because
  // the upper half is dropped. Skill 159 takes the fixed quantity 7 and makes no second draw.
  const Case CASES[] = {{{49, 49}, 0, 0xFFFFFFF0, 1, {}},      {{149, 50}, 0, 0xFFFFFFF0, 2, {}},
                        {{0x10031, 99}, 0, 0xFFFFFFF0, 2, {}},  {{50}, 0, 0xFFFFFFFF, 0, {}},
                        {{49}, 0, 0xFFFFFFF0, 7, {159}},        {{50}, 3, 0xFFFFFFFF, 0, {}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.draws[0] * 10 + c.mode);
    draws = c.draws;
    skills = c.skills;
    given.clear();
    // A filler value, so that the 0 written on a failed combination can be told from no write.
    psp_store_u8(Q, 0xEE);
    reg(R_A3) = 40;
    reg(R_T0) = 41;
    reg(R_T1) = c.mode;
    reg(R_A0) = STORAGE;
    reg(R_A1) = Q;
    reg(R_A2) = CHARACTER;
    dirty_stack();
    call(eb::item_combine::address);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(psp_load_u8(Q), c.quantity);
    EXPECT_TRUE(draws.empty());
    if (c.mode == 0) {
      // In mode 0 one of each item is taken, in argument order, on failure as well as on success.
      EXPECT_EQ(given, (std::vector<Args>{{CHARACTER, 40, 0xFFFFFFFF, 0}, {CHARACTER, 41, 0xFFFFFFFF, 0}}));
    } else {
      EXPECT_TRUE(given.empty());
    }
  }
  // No record: -1, nothing drawn, written or taken.
  draws = {};
  given.clear();
  psp_store_u8(Q, 0xEE);
  reg(R_A0) = STORAGE;
  reg(R_A1) = Q;
  reg(R_A2) = CHARACTER;
  reg(R_A3) = 40;
  reg(R_T0) = 42;
  reg(R_T1) = 0;
  call(eb::item_combine::address);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u8(Q), 0xEEu);
  EXPECT_TRUE(given.empty());
}

TEST_F(CombinationTest, RateOfAPair) {
  file(40, 2, 2);
  make(2, 41, 0, 3, 0, 0, 1);
  make(3, 41, 0, 4);
  psp_store_u8(RATE_TABLE + 3, 33);
  psp_store_u8(RATE_TABLE + 4, 44);
  EXPECT_EQ(run(eb::item_combination_rate::address, STORAGE, 40, 41, 0), 0xFFFFFFFFu);  // none available
  available = {record(2), record(3)};
  EXPECT_EQ(run(eb::item_combination_rate::address, STORAGE, 41, 40, 0), 33u);
  EXPECT_EQ(run(eb::item_combination_rate::address, STORAGE, 41, 40, 1), 33u);
  available = {record(3)};
  EXPECT_EQ(run(eb::item_combination_rate::address, STORAGE, 41, 40, 2), 44u);
  // Mode 1 takes record 2 without a test, and the rate function then rejects it; the search does
  // not go on to the available record 3.
  EXPECT_EQ(run(eb::item_combination_rate::address, STORAGE, 41, 40, 1), 0xFFFFFFFFu);  // first record, unavailable
  EXPECT_EQ(run(eb::item_combination_rate::address, STORAGE, 41, 42, 1), 0xFFFFFFFFu);
}

TEST_F(CombinationTest, GradeBytesAndListWalk) {
  const u8 grades[6] = {90, 70, 50, 30, 10, 1};
  for (u32 i = 0; i < 6; ++i) psp_store_u8(RATE_TABLE + i, grades[i]);
  // The thresholds fall, so the first one reached is the grade: 89 misses 90 but reaches 70.
  // 0xFFFFFFFF is compared as -1 and reaches none.
  const u32 CASES[][2] = {{100, 0}, {90, 0}, {89, 1}, {50, 2}, {1, 5}, {0, 6}, {0xFFFFFFFF, 6}};
  for (const auto& c : CASES) EXPECT_EQ(run(eb::combination_rate_grade::address, c[0]), c[1]) << c[0];
  make(5, 0, 0, 0, 3);
  psp_store_u8(0x089A5B50 + 3, 0x33);
  EXPECT_EQ(run(eb::combination_quantity_byte::address, 0, record(5)), 0x33u);
  psp_store_u8(record(6) + 8, 0x88);
  // The record number is cut to 16 bits, so 0x10006 reads record 6.
  EXPECT_EQ(run(eb::combination_record_byte8::address, 0, 0x10006), 0x88u);

  constexpr u32 POS = 0x08B00000, OUT_A = 0x08B00010, OUT_B = 0x08B00020;
  // Pair p is (p + 1, 500), filed under p + 1 when it passes.
  const auto passes = [](std::set<u32> positions) {
    // Each call rewrites every pair and empties its index entry, so no walk sees what an earlier
    // case filed.
    for (u32 p = 0; p < 172; ++p) {
      psp_store_u16(0x089A5864 + 4 * p, p + 1);
      psp_store_u16(0x089A5864 + 4 * p + 2, 500);
      file(p + 1, 0, 0);
    }
    for (const u32 p : positions) {
      file(p + 1, 1, p);
      make(p, 500, 0);
    }
  };
  const auto next = [this](u32 pos, u32 step) {
    psp_store_u8(POS, pos);
    psp_store_u16(OUT_A, 0xEEEE);
    psp_store_u16(OUT_B, 0xEEEE);
    reg(R_T0) = OUT_B;
    reg(R_T1) = 1;  // the first record of the pair, untested
    return run(eb::combination_list_next::address, STORAGE, POS, step, OUT_A);
  };
  struct Case {
    std::set<u32> passing;
    u32 from, step, record, to;
  };
  // Step 0 stays on a passing pair and otherwise walks on by 1. Past either end the walk restarts
  // at the opposite end, whatever the overshoot: 1 - 3 = -2 goes to 171, not 170. Only the step's
  // low byte counts, so 0x1FD is also -3, and 0xF6 is -10.
  const Case WALKS[] = {{{7}, 5, 1, 7, 7},       {{7}, 7, 0, 7, 7},     {{7}, 5, 0, 7, 7},
                        {{0}, 171, 1, 0, 0},     {{171}, 0, 0xFF, 171, 171}, {{168, 171}, 1, 0xFD, 171, 171},
                        {{168}, 1, 0x1FD, 168, 168}, {{5}, 15, 0xF6, 5, 5}};
  for (const Case& w : WALKS) {
    SCOPED_TRACE(w.from * 1000 + w.step);
    passes(w.passing);
    EXPECT_EQ(next(w.from, w.step), record(w.record));
    EXPECT_EQ(psp_load_u8(POS), w.to);
    EXPECT_EQ(psp_load_u16(OUT_A), w.to + 1);
    EXPECT_EQ(psp_load_u16(OUT_B), 500u);
  }
  passes({});
  // With nothing passing, the walk gives up after 172 tests and must leave the position and both
  // outputs as they were.
  for (const u32 step : {0u, 1u, 0xFFu}) {
    EXPECT_EQ(next(5, step), 0u);
    EXPECT_EQ(psp_load_u8(POS), 5u);
    EXPECT_EQ(psp_load_u16(OUT_A), 0xEEEEu);
  }
}

}  // namespace
