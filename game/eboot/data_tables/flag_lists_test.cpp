// Id-list conditions (single lists, groups, all twenty), the fixed list, the count over the
// eleven lists, the 64-bit event mask, and the small state queries.
#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/data_tables/data_tables_test_fixture.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/sound_driver/work_area_members.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace data_tables_test;

// Runs the flag and state routines one at a time on guest memory that each test fills.
// record_id_flag_test is replaced by a fake that answers from the set flagged, and tested collects
// the ids it was asked for, so a list test checks the result as well as which ids were looked up,
// in what order and where the search stopped. Lists are laid out from LISTS by list; the later
// tests write state words and bytes directly. tested grows from run to run, so it must be empty
// before a run whose lookups are compared.
constexpr u32 LISTS = 0x08B00000;

class FlagListsTest : public DataTablesTest {
 protected:
  void SetUp() override {
    DataTablesTest::SetUp();
    fake_logged(eb::record_id_flag_test::address, "", [this] {
      EXPECT_EQ(reg(R_A0), GS);
      // Both answers have bit 8 set, so a routine that tests the whole register would take a clear
      // flag (0x100) for a set one.
      reg(R_V0) = flagged.count(reg(R_A1)) != 0 ? 0x101 : 0x100;  // only the low byte counts
    });
    tested.bind(call_log, eb::record_id_flag_test::address, 1);
  }
  // List n of a table of list addresses, its ids ended by 0.
  static void list(u32 table, u32 n, std::initializer_list<u32> ids) {
    // Each list gets 0x100 bytes, room for 127 ids and the closing 0. The offsets 0, 16 and 32
    // keep the lists of different tables apart: list 3 of the table at 0x089B1E90 goes to LISTS +
    // 0x1300.
    const u32 at = LISTS + 0x100 * (n + (table == 0x089B1EBC ? 0 : table == 0x089B1E90 ? 16 : 32));
    psp_store_u32(table + 4 * n, at);
    u32 i = 0;
    for (const u32 id : ids) psp_store_u16(at + 2 * i++, id);
    psp_store_u16(at + 2 * i, 0);
  }
  std::set<u32> flagged;
  callee_arg_list tested;
};

TEST_F(FlagListsTest, SingleLists) {
  list(ENTRY_MAIN_LISTS_NINE, 3, {10, 11, 12});
  list(ENTRY_MAIN_LISTS_ELEVEN, 7, {20});
  list(ENTRY_MAIN_LISTS_NINE, 4, {});
  flagged = {10, 11, 12, 20};
  EXPECT_EQ(run(eb::flag_list_a_all_set::address, GS, 3), 1u);
  EXPECT_EQ(tested, (std::vector<u32>{10, 11, 12}));
  EXPECT_EQ(run(eb::flag_list_b_all_set::address, GS, 7), 1u);
  tested.clear();
  EXPECT_EQ(run(eb::flag_list_a_all_set::address, GS, 4), 1u);  // empty: no test
  EXPECT_TRUE(tested.empty());
  flagged = {10, 12};
  EXPECT_EQ(run(eb::flag_list_a_all_set::address, GS, 3), 0u);
  EXPECT_EQ(tested, (std::vector<u32>{10, 11}));  // stops at the first clear flag
  EXPECT_EQ(run(eb::flag_list_b_all_set::address, GS, 7), 0u);
}

TEST_F(FlagListsTest, GroupsAndAll) {
  for (u32 n = 0; n < 9; ++n) list(ENTRY_MAIN_LISTS_NINE, n, {100 + n});
  // Id 100 ends each B list and is also the whole of list A0, so a B list takes two lookups and
  // twelve lists share one flag.
  for (u32 n = 0; n < 11; ++n) list(ENTRY_MAIN_LISTS_ELEVEN, n, {200 + n, 100});
  for (u32 n = 0; n < 9; ++n) flagged.insert(100 + n);
  for (u32 n = 0; n < 11; ++n) flagged.insert(200 + n);
  struct Case {
    u32 routine;
    std::vector<u32> ids;
  };
  const Case CASES[] = {{eb::flag_lists_a0_a1_set::address, {100, 101}},
                        {eb::flag_lists_a2_a3_set::address, {102, 103}},
                        {eb::flag_list_a4_set::address, {104}},
                        {eb::flag_lists_a0_to_a5_set::address, {100, 101, 102, 103, 104, 105}},
                        {eb::flag_list_a6_set::address, {106}},
                        {eb::flag_list_a7_set::address, {107}},
                        {eb::flag_list_a8_set::address, {108}},
                        {eb::flag_lists_b0_b1_set::address, {200, 100, 201, 100}},
                        {eb::flag_lists_b2_to_b4_set::address, {202, 100, 203, 100, 204, 100}},
                        {eb::flag_lists_b5_to_b7_set::address, {205, 100, 206, 100, 207, 100}},
                        {eb::flag_list_b8_set::address, {208, 100}},
                        {eb::flag_list_b9_set::address, {209, 100}},
                        {eb::flag_list_b10_set::address, {210, 100}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.routine);
    tested.clear();
    flagged.insert(c.ids.front());
    EXPECT_EQ(run(c.routine, GS), 1u);
    EXPECT_EQ(tested, c.ids);
    tested.clear();
    // Clears the last id that is not the shared 100, such as 201 in {200, 100, 201, 100}. The
    // routine must then pass its earlier lists and still fail on its last one; clearing 100 would
    // already fail the first.
    flagged.erase(c.ids.back() == 100 ? c.ids[c.ids.size() - 2] : c.ids.back());
    EXPECT_EQ(run(c.routine, GS), 0u);
    flagged.insert(c.ids.back() == 100 ? c.ids[c.ids.size() - 2] : c.ids.back());
  }
  tested.clear();
  EXPECT_EQ(run(eb::flag_lists_all_set::address, GS), 1u);
  EXPECT_EQ(tested.size(), 9u + 22u);
  // Any one incomplete list fails the whole; the tests stop there.
  for (u32 id = 100; id < 211; ++id) {
    // Leaves 101 to 108 and 200 to 210. The ids 109 to 199 are in no list, and 100 is in twelve,
    // so it gets its own check at the end.
    if (!flagged.count(id) || id == 100 || (id > 108 && id < 200)) continue;
    SCOPED_TRACE(id);
    flagged.erase(id);
    tested.clear();
    EXPECT_EQ(run(eb::flag_lists_all_set::address, GS), 0u);
    EXPECT_EQ(tested.back(), id);
    flagged.insert(id);
  }
  flagged.erase(210);
  tested.clear();
  EXPECT_EQ(run(eb::flag_lists_all_set::address, GS), 0u);
  // The last list fails at its first id, 210, so its 100 is not looked up: 31 - 1 = 30.
  EXPECT_EQ(tested.size(), 9u + 21u);
  flagged.erase(100);
  tested.clear();
  EXPECT_EQ(run(eb::flag_lists_all_set::address, GS), 0u);
  EXPECT_EQ(tested, (std::vector<u32>{100}));
}

TEST_F(FlagListsTest, FixedListAndCount) {
  const u32 ids[] = {5, 6, 7, 0};
  for (u32 i = 0; i < 4; ++i) psp_store_u16(FIXED_LIST + 2 * i, ids[i]);
  flagged = {5, 6, 7};
  EXPECT_EQ(run(eb::flag_list_all_set::address, GS), 1u);
  EXPECT_EQ(tested, (std::vector<u32>{5, 6, 7}));
  flagged = {5, 7};
  tested.clear();
  EXPECT_EQ(run(eb::flag_list_all_set::address, GS), 0u);
  EXPECT_EQ(tested, (std::vector<u32>{5, 6}));
  // A 0 in the first place empties the list although 6 and 7 still follow it, and an empty list
  // passes.
  psp_store_u16(FIXED_LIST, 0);
  tested.clear();
  EXPECT_EQ(run(eb::flag_list_all_set::address, GS), 1u);
  EXPECT_TRUE(tested.empty());
  // No 0 stands among these 31 ids, so the length limit has to end the scan. All are flagged and
  // the result is 1 either way; the 30 lookups show that 330 was left out.
  for (u32 i = 0; i < 31; ++i) psp_store_u16(FIXED_LIST + 2 * i, 300 + i);  // 30 ids at most
  for (u32 i = 0; i < 31; ++i) flagged.insert(300 + i);
  tested.clear();
  EXPECT_EQ(run(eb::flag_list_all_set::address, GS), 1u);
  EXPECT_EQ(tested.size(), 30u);

  for (u32 k = 0; k < 11; ++k) list(FLAG_COUNTED_LISTS, k, {600 + k});
  flagged = {600, 601, 602, 603, 604, 605, 606, 607, 608, 609, 610};
  EXPECT_EQ(run(eb::flag_lists_count_set::address, GS), 11u);
  for (u32 k = 0; k < 11; ++k) list(FLAG_COUNTED_LISTS, k, {});
  list(FLAG_COUNTED_LISTS, 0, {1, 2, 4001, 3});
  list(FLAG_COUNTED_LISTS, 10, {4007, 4008, 2, 4000});
  list(FLAG_COUNTED_LISTS, 5, {9});
  // 4001 and 4007 are flagged yet are neither looked up nor counted, while 4000 and 4008, just
  // outside them, are.
  flagged = {1, 2, 4001, 4007, 4008, 4000};
  tested.clear();
  // The set lookups are 1, 2, 4008, 2 and 4000. An id in two lists counts twice, and the clear 3
  // and 9 add nothing but do not end the scan.
  EXPECT_EQ(run(eb::flag_lists_count_set::address, GS), 5u);
  EXPECT_EQ(tested, (std::vector<u32>{1, 2, 3, 9, 4008, 2, 4000}));
}

TEST_F(FlagListsTest, EventMask) {
  // The value arrives with its low half in a0 and its high half in a1, and goes back the same way
  // in v0 and v1. Bit 32 depends on this, as its mask has a zero low word.
  fake_fn(eb::u64_shift_left::address, [this] {
    const u64 v = (static_cast<u64>(reg(R_A1)) << 32 | reg(R_A0)) << (reg(R_A2) & 63);
    reg(R_V0) = static_cast<u32>(v);
    reg(R_V1) = static_cast<u32>(v >> 32);
  }, {regs(R_V0, R_V1)});
  Calls stamps;
  record(eb::stamp_local_time::address, stamps);
  // Bit 4 is set beforehand to show that setting a bit keeps the others: bit 0 makes the low word
  // 0x11, and bit 32 becomes bit 0 of the next word.
  psp_store_u32(GS + 0x678A0, 0x10);
  run(eb::save_mask64_set_bit::address, GS, 32);
  run(eb::save_mask64_set_bit::address, GS, 0);
  run(eb::save_mask64_set_bit::address, GS, 4);  // already set: logged all the same
  EXPECT_EQ(psp_load_u32(GS + 0x678A0), 0x11u);
  EXPECT_EQ(psp_load_u32(GS + 0x678A4), 0x1u);
  // Each a3 is compared with itself, which leaves it unchecked.
  EXPECT_EQ(stamps, (std::vector<Args>{{GS, 8, 32, stamps[0].a3}, {GS, 8, 0, stamps[1].a3}, {GS, 8, 4, stamps[2].a3}}));
  const u32 CASES[][2] = {{32, 1}, {0, 1}, {4, 1}, {1, 0}, {33, 0}, {63, 0}};
  for (const auto& c : CASES) EXPECT_EQ(run(eb::save_mask64_test_bit::address, GS, c[0]), c[1]) << c[0];
  psp_store_u32(GS + 0x678A4, 0x80000000);
  EXPECT_EQ(run(eb::save_mask64_test_bit::address, GS, 63), 1u);
}

TEST_F(FlagListsTest, PendingCounterAndQueries) {
  Calls adds;
  record(eb::counter_696f0_add_capped::address, adds);
  run(eb::counter_696f0_flush_pending::address, GS);
  EXPECT_TRUE(adds.empty());
  psp_store_u32(GS + 1148, 5);
  run(eb::counter_696f0_flush_pending::address, GS);
  EXPECT_EQ(adds, (std::vector<Args>{{GS, 5, adds[0].a2, adds[0].a3}}));
  // The pending amount is cleared once handed over, so another flush cannot add the 5 again.
  EXPECT_EQ(psp_load_u32(GS + 1148), 0u);

  constexpr u32 PLAYER = 0x08C00000;
  psp_store_u32(PLAY_STATE_PTR, PLAYER);
  // First each bit except bit 4, then bit 4 alone, so no other bit can sway the answer.
  psp_store_u32(PLAYER + 40, 0xFFFFFFEF);
  EXPECT_EQ(run(eb::status_word_bit4_test::address), 0u);
  psp_store_u32(PLAYER + 40, 0x10);
  EXPECT_EQ(run(eb::status_word_bit4_test::address), 1u);

  constexpr u32 MANAGER = 0x08C10000;
  psp_store_u32(0x09A4F060, MANAGER);
  psp_store_u32(MANAGER + 644, 3);
  psp_store_u32(0x09CE470C + 24, 0x08C20000);
  psp_store_u16(0x08C20000, 0x4321);
  // Areas 124 and 197 have answers of their own; 125 gets the 0x4321 stored through the pointer
  // above.
  const u32 AREAS[][2] = {{124, 84}, {197, 127}, {125, 0x4321}, {0x10000 + 124, 84}};
  for (const auto& a : AREAS) {
    psp_store_u16(GS + 0x6AF0E, a[0]);
    EXPECT_EQ(run(eb::stage_param_by_area::address, GS), a[1]) << a[0];
  }
}

TEST_F(FlagListsTest, FiveByteLists) {
  constexpr u32 WA = 0x08400000;
  psp_store_u32(WORK_AREA_PTR, WA);
  const u8 local[5] = {3, 0, 9, 0, 29};
  for (u32 i = 0; i < 5; ++i) psp_store_u8(GS + 0x69942 + i, local[i]);
  psp_store_u8(GS + 0x69942 + 5, 44);
  // Zero entries match like other values, so 0 is found. Only the low byte of the id is compared:
  // 0x109 finds the 9. The 44 lies one past the five bytes.
  const u32 LOCAL[][2] = {{29, 1}, {0, 1}, {0x109, 1}, {44, 0}, {7, 0}};
  for (const auto& c : LOCAL) {
    EXPECT_EQ(run(eb::player_save_list5_contains::address, GS, c[0]), c[1]) << c[0];
    EXPECT_EQ(run(eb::player_list5_contains_any::address, GS, c[0]), c[1]) << c[0];
  }
  psp_store_u32(WA + WORK_AREA_FLAGS, 1);  // network play: the records, not the local list
  // Records are 140 bytes long from GS + 48, each with its five-byte list at +121.
  psp_store_u8(GS + 48 + 140 * 2 + 121 + 4, 77);
  psp_store_u8(GS + 48 + 140 * 5 + 121 + 1, 88);
  // A record takes part only when its first byte is not 0. Record 5 is switched on here and record
  // 2 further down, so 77 is missed at first and found later.
  psp_store_u8(GS + 48 + 140 * 5, 1);
  for (u32 p = 0; p < 6; ++p) {
    for (u32 i = 0; i < 5; ++i) {
      // Zero bytes become 1 so that asking for 0 has nothing to match; 77 and 88 stay.
      if (psp_load_u8(GS + 48 + 140 * p + 121 + i) == 0) psp_store_u8(GS + 48 + 140 * p + 121 + i, 1);
    }
  }
  psp_store_u8(GS + 48 + 140 * 6 + 121, 66);  // past the sixth record
  const u32 NET[][2] = {{29, 0}, {77, 0}, {88, 1}, {66, 0}, {0, 0}};
  for (const auto& c : NET) EXPECT_EQ(run(eb::player_list5_contains_any::address, GS, c[0]), c[1]) << c[0];
  psp_store_u8(GS + 48 + 140 * 2, 1);
  EXPECT_EQ(run(eb::player_list5_contains_any::address, GS, 0x14D), 1u);  // 77 in record 2
  psp_store_u8(GS + 48 + 140 * 2 + 121, 55);  // a record list's first byte counts too
  EXPECT_EQ(run(eb::player_list5_contains_any::address, GS, 55), 1u);
}

}  // namespace
