// The draw list's fills (weighted draws, a draw record, pick list c and d, the pair roll, the
// flagged record) and the check menu's open entries.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/lobby_check_service.h"

namespace {

namespace gs = game::game_sub;

// Runs the list fills and the check menu routines by address against prepared game state and
// compares what they leave in memory or v0. DrawListTest sets the pointers the code follows and
// dirties the whole list; a test then writes the source data, queues `randoms` in the order the
// fill will draw them, and reads the list back with entries(). CheckMenuTest adds a fake condition
// check whose answer each test sets. Fills that move ids empty their source, so a second run needs
// it written again.
constexpr u32 SERVICE = 0x09CFBC00, COUNT_SOURCE = 0x09B60000, CONDITIONS = 0x09CFB790;
using Entries = std::vector<std::pair<u32, u32>>;

class DrawListTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    psp_store_u32(LOBBY_DRAW_COUNT_SOURCE_PTR, COUNT_SOURCE);
    psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
    // A list full of leftovers: every fill clears it first.
    for (u32 k = 0; k < 32; ++k) {
      psp_store_u16(list(k), 0xEE00 + k);
      psp_store_u16(list(k) + 2, 0x77);
    }
  }
  static u32 list(u32 k) { return GAME_STATE + GAME_STATE_ITEM_LIST + 4 * k; }
  // The list's entries up to its last non-zero one.
  static Entries entries() {
    Entries e;
    for (u32 k = 0; k < 32; ++k) e.push_back({psp_load_u16(list(k)), psp_load_u16(list(k) + 2)});
    while (!e.empty() && e.back() == std::pair<u32, u32>{0, 0}) e.pop_back();
    // Trailing empties are trimmed but gaps stay, so a draw that picked nothing shows as {0, 0}
    // between others, and an uncleared leftover shows as an extra entry.
    return e;
  }
  void run_fill(u32 address, u32 a0 = 0) {
    reg(R_A0) = a0;
    call(address);
  }
};

TEST_F(DrawListTest, WeightedDrawsPickByTheirWeights) {
  // Base counts 0, 3 by the source's row; candidates of weights 30, 30, 30.
  psp_store_u32(0x09CD3208 + 4, 3);
  psp_store_u8(COUNT_SOURCE + 6, 1);
  const u32 ids[3] = {101, 102, 103};
  for (u32 c = 0; c < 3; ++c) {
    psp_store_u16(0x09CD12A8 + 4 * c, ids[c]);
    psp_store_u8(0x09CD12A8 + 4 * c + 2, 30);
    psp_store_u8(0x09CD12A8 + 4 * c + 3, c == 2 ? 0xFE : c + 1);  // -2: the count is signed
  }
  // Count 3 + 1; draws 70 (third), 199 (99: nothing), 10 (first), 135 (35: second).
  randoms = {1, 70, 199, 10, 135};
  // Each roll is taken modulo 100 and lowered by each weight it is not below: 70 goes to 40, then
  // 10, and 10 < 30 picks the third candidate; 199 gives 99, is down to 9 after three weights and
  // meets the id 0 that ends the candidates, so entry 1 stays empty.
  run_fill(gs::draw_list_fill_weighted::address);
  EXPECT_EQ(entries(), (Entries{{103, 0xFFFE}, {0, 0}, {101, 1}, {102, 2}}));
  EXPECT_TRUE(randoms.empty());
}

TEST_F(DrawListTest, NoWeightedDrawsWithACountOfZero) {
  psp_store_u8(COUNT_SOURCE + 6, 0);
  // The low bit of 2 is 0 and adds nothing to the base of 0, so the fill leaves after clearing,
  // having drawn just the count's bit.
  randoms = {2};
  run_fill(gs::draw_list_fill_weighted::address);
  EXPECT_TRUE(entries().empty());
  EXPECT_EQ(draws, 1u);
}

TEST_F(DrawListTest, WeightedDrawsStopAtTheListsEnd) {
  psp_store_u32(0x09CD3208, 40);
  psp_store_u16(0x09CD12A8, 5);
  psp_store_u8(0x09CD12A8 + 2, 100);
  psp_store_u8(0x09CD12A8 + 3, 1);
  randoms.assign(33, 0);
  run_fill(gs::draw_list_fill_weighted::address);
  EXPECT_EQ(entries().size(), 32u);
  EXPECT_EQ(draws, 33u);  // the count's bit and 32 draws
  EXPECT_EQ(psp_load_u16(list(31) + 4), 0u);  // nothing past the list
}

TEST_F(DrawListTest, ARecordsSlotsMoveUpToTheFirstEmptyOne) {
  psp_store_u32(SERVICE + LOBBY_CHECK_SERVICE_DRAW_RECORD_INDEX, 2);
  // Records are 40 bytes, so index 2 starts at 80: kind at +0, row at +2, twelve ids from +4,
  // twelve count bytes from +28.
  const u32 record = GAME_STATE + GAME_STATE_DRAW_RECORDS + 80;
  psp_store_u16(record, 7);
  psp_store_u16(record + 2, 9);
  for (u32 s = 0; s < 4; ++s) {
    psp_store_u16(record + 4 + 2 * s, 300 + s);
    psp_store_u8(record + 28 + s, 0xF0 + s);  // counts unsigned
  }
  psp_store_u16(record + 4 + 2 * 5, 999);
  psp_store_u8(record + 28 + 5, 3);
  run_fill(gs::draw_list_fill_from_record::address, SERVICE);
  EXPECT_EQ(entries(), (Entries{{300, 0xF0}, {301, 0xF1}, {302, 0xF2}, {303, 0xF3}}));
  for (u32 s = 0; s < 4; ++s) {
    EXPECT_EQ(psp_load_u16(record + 4 + 2 * s), 0u);
    EXPECT_EQ(psp_load_u8(record + 28 + s), 0u);
  }
  EXPECT_EQ(psp_load_u16(record + 4 + 2 * 5), 999u);  // past the empty slot: left alone
  EXPECT_EQ(psp_load_u8(record + 28 + 5), 3u);
  EXPECT_EQ(psp_load_u16(record), 0u);
  EXPECT_EQ(psp_load_u16(record + 2), 0u);
}

TEST_F(DrawListTest, AFullRecordMovesTwelveSlots) {
  const u32 record = GAME_STATE + GAME_STATE_DRAW_RECORDS;
  for (u32 s = 0; s < 12; ++s) {
    psp_store_u16(record + 4 + 2 * s, 10 + s);
    psp_store_u8(record + 28 + s, 1);
  }
  psp_store_u16(record + 40 + 0, 55);  // the next record's kind
  run_fill(gs::draw_list_fill_from_record::address, SERVICE);
  EXPECT_EQ(entries().size(), 12u);
  EXPECT_EQ(psp_load_u16(record + 40), 55u);
}

TEST_F(DrawListTest, PickListEntriesMoveWithACountOfOne) {
  const struct {
    u32 address, choice_field, list_field, size, ids;
  } cases[] = {{gs::draw_list_fill_from_pick_c::address, GAME_STATE_PICK_C_CHOICE, GAME_STATE_PICK_LIST_C, 16, 8},
               {gs::draw_list_fill_from_pick_d::address, GAME_STATE_PICK_D_CHOICE, GAME_STATE_PICK_LIST_D, 12, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    // Choices count from 1, so 2 selects the entry one size past the start of the list.
    psp_store_u8(GAME_STATE + c.choice_field, 2);
    const u32 source = GAME_STATE + c.list_field + c.size;
    for (u32 k = 0; k < c.ids; ++k) psp_store_u16(source + 2 * k, 40 + k);
    // An entry is exactly its ids (8 x 2 = 16 bytes, 6 x 2 = 12), so the 77 sits where one id too
    // many would be read; being non-zero, it leaves the id limit to stop the loop.
    psp_store_u16(source + c.size, 77);  // the next entry
    run_fill(c.address);
    Entries expected;
    for (u32 k = 0; k < c.ids; ++k) expected.push_back({40 + k, 1});
    EXPECT_EQ(entries(), expected);
    for (u32 k = 0; k < c.ids; ++k) EXPECT_EQ(psp_load_u16(source + 2 * k), 0u);
    EXPECT_EQ(psp_load_u16(source + c.size), 77u);
    // Up to the first id 0.
    psp_store_u16(source, 5);
    psp_store_u16(source + 2, 0);
    psp_store_u16(source + 4, 6);
    run_fill(c.address);
    EXPECT_EQ(entries(), (Entries{{5, 1}}));
    EXPECT_EQ(psp_load_u16(source + 4), 6u);
  }
}

TEST_F(DrawListTest, ThePairRollCountsItsTrials) {
  psp_store_u8(0x09CD3218, 16);
  psp_store_u8(0x09CD3219, 1);
  psp_store_u8(0x09CD321A, 0xFF);  // -1: never
  // Trials: 15 < 16 yes, 32 & 31 = 0 < 1 yes, 0 < -1 no; then one more entry: 159 % 100 = 59.
  randoms = {15, 32, 0, 159};
  run_fill(gs::draw_list_fill_pair_roll::address);
  EXPECT_EQ(entries(), (Entries{{774, 1}, {774, 1}}));
  // 16 < 16, 3 < 1 and 0 < -1 all fail, so the count is 0 and the fourth number stays undrawn.
  randoms = {16, 3, 0, 60};
  run_fill(gs::draw_list_fill_pair_roll::address);
  EXPECT_TRUE(entries().empty());
  EXPECT_EQ(randoms.size(), 1u);
  randoms.clear();
  psp_store_u8(0x09CD321A, 32);
  // A chance of 32 is above the largest five-bit roll, 31, so all three trials hold. Entry 0 is
  // 774 without a roll; 60 is not below 60 and gives 775, 259 % 100 = 59 gives 774.
  randoms = {0, 0, 31, 60, 259};
  run_fill(gs::draw_list_fill_pair_roll::address);
  EXPECT_EQ(entries(), (Entries{{774, 1}, {775, 1}, {774, 1}}));
}

TEST_F(DrawListTest, TheFlaggedRecordsSlotsMove) {
  const u32 record = GAME_STATE + GAME_STATE_FLAGGED_DRAW_RECORD;
  // This first halfword is no slot and must survive, whereas a lobby draw record has its own
  // cleared.
  psp_store_u16(record, 0x1234);
  for (u32 s = 0; s < 3; ++s) {
    psp_store_u16(record + 4 + 2 * s, 500 + s);
    // Counts are sign-extended here: 0xFD is -3 and lands as 0xFFFD, while
    // draw_list_fill_from_record would store 0x00FD.
    psp_store_u8(record + 20 + s, s == 1 ? 0xFD : 2);
  }
  run_fill(gs::draw_list_fill_from_flagged::address);
  EXPECT_EQ(entries(), (Entries{{500, 2}, {501, 0xFFFD}, {502, 2}}));
  for (u32 s = 0; s < 3; ++s) EXPECT_EQ(psp_load_u16(record + 4 + 2 * s), 0u);
  EXPECT_EQ(psp_load_u8(record + 21), 0u);
  EXPECT_EQ(psp_load_u16(record), 0x1234u);
  for (u32 s = 0; s < 8; ++s) psp_store_u16(record + 4 + 2 * s, 600 + s);
  run_fill(gs::draw_list_fill_from_flagged::address);
  EXPECT_EQ(entries().size(), 8u);
}

class CheckMenuTest : public DrawListTest {
 protected:
  void SetUp() override {
    DrawListTest::SetUp();
    fake_fn(gs::id_condition_checks::address, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      EXPECT_EQ(reg(R_A1), 95u);
      reg(R_V0) = condition;
    });
  }
  u32 update() {
    run_fill(gs::check_menu_flags_update::address, SERVICE);
    return reg(R_V0);
  }
  static u32 open() { return psp_load_u16(SERVICE + LOBBY_CHECK_SERVICE_OPEN_ENTRIES); }
  u32 condition = 0;
};

TEST_F(CheckMenuTest, EachEntryHasItsSource) {
  // Entry 1 needs a low byte of exactly 1: 0x101 opens it, 2 does not. A bound of 1 opens entry 3,
  // and a bound of 3 opens entry 4 as well: 1 + 8 + 16 = 0x019.
  const struct {
    u32 condition, flags, bound, d, c, bits;
  } cases[] = {
      {0, 0, 0, 0, 0, 0x001},    {1, 0, 0, 0, 0, 0x003},    {0x101, 0, 0, 0, 0, 0x003}, {2, 0, 0, 0, 0, 0x001},
      {0, 0x08, 0, 0, 0, 0x005}, {0, 0, 1, 0, 0, 0x009},    {0, 0, 3, 0, 0, 0x019},     {0, 0x02, 0, 0, 0, 0x021},
      {0, 0x04, 0, 0, 0, 0x041}, {0, 0x01, 0, 0, 0, 0x081}, {0, 0, 0, 1, 0, 0x101},     {0, 0, 0, 0, 3, 0x201},
      {1, 0x0F, 5, 2, 1, 0x3FF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.bits);
    condition = c.condition;
    psp_store_u8(GAME_STATE + GAME_STATE_AREA_VARIANT_FLAGS, c.flags);
    psp_store_u8(GAME_STATE + GAME_STATE_AREA_VARIANT_LEVEL, c.bound);
    psp_store_u8(GAME_STATE + GAME_STATE_PICK_D_CHOICE, c.d);
    psp_store_u8(GAME_STATE + GAME_STATE_PICK_C_CHOICE, c.c);
    // Bits above the ten entries, which must vanish: the routine stores 1 before it ORs the others
    // in.
    psp_store_u16(SERVICE + LOBBY_CHECK_SERVICE_OPEN_ENTRIES, 0xFC00);
    EXPECT_EQ(update(), c.bits);
    EXPECT_EQ(open(), c.bits);
  }
}

TEST_F(CheckMenuTest, ClosedEntriesAreTakenOutOfTheAnswerOnly) {
  condition = 1;
  psp_store_u16(GAME_STATE + GAME_STATE_CHECK_MENU_CLOSED, 0x0002);
  EXPECT_EQ(update(), 0x0001u);
  EXPECT_EQ(open(), 0x0003u);
  psp_store_u16(GAME_STATE + GAME_STATE_CHECK_MENU_CLOSED, 1023);
  // With 1023 all ten entries are closed and the routine returns 0 before it builds anything, so
  // this marker survives and the condition is not asked a second time.
  psp_store_u16(SERVICE + LOBBY_CHECK_SERVICE_OPEN_ENTRIES, 0x1234);
  EXPECT_EQ(update(), 0u);
  EXPECT_EQ(open(), 0x1234u);
  EXPECT_EQ(calls(gs::id_condition_checks::address), 1u);
}

TEST_F(CheckMenuTest, TheFirstOpenEntry) {
  // 0x0006 less 0x0002 leaves bit 2. 0x0400 is non-zero but its bit 10 lies beyond entries 0..9,
  // so the scan runs out and answers -1; 0x0003 with both closed leaves 0 and skips the scan.
  const struct {
    u32 open, closed, first;
  } cases[] = {{0x0006, 0x0002, 2}, {0x0400, 0, 0xFFFFFFFF}, {0, 0, 0xFFFFFFFF}, {0x0001, 0, 0},
               {0x0200, 0, 9},      {0x0300, 0x0100, 9},     {0x0003, 0x0003, 0xFFFFFFFF}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.open);
    psp_store_u16(SERVICE + LOBBY_CHECK_SERVICE_OPEN_ENTRIES, c.open);
    psp_store_u16(GAME_STATE + GAME_STATE_CHECK_MENU_CLOSED, c.closed);
    run_fill(gs::check_menu_first_open::address, SERVICE);
    EXPECT_EQ(reg(R_V0), c.first);
  }
}

}  // namespace
