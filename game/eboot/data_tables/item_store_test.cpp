// The item store: putting (stack limit, preferred entry, top-ups, the empty entry, a full
// store), taking out from the front and from the back with a chosen entry, finding, the count
// and room queries against the capacity, the flags, the pair sort and the stock list.
#include "game/eboot/data_tables/data_tables_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/sound_driver/work_area_members.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace data_tables_test;

// An entry is four bytes, a halfword id followed by a halfword count, so entry i lies at STORE + 4
// * i. An id of 0 marks the entry as empty.
constexpr u32 STORE = GS + 0x3428;
constexpr u32 ITEM = 77, OTHER = 78, LOOSE = 79;  // LOOSE carries no count
constexpr u32 STORAGE = 0x08B80000;

// Replaces the capacity query and the flag setter with fakes, so each test controls how many
// entries the routines may look at and sees which puts raised a flag. The store itself is real
// emulated memory, written and read directly by the helpers below.
class ItemStoreTest : public DataTablesTest {
 protected:
  void SetUp() override {
    DataTablesTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GS);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    // The fake reads the member at the moment of the call, so a test can change the capacity
    // halfway through and the next routine run sees the new value.
    fake_fn(eb::record_value_times_100::address, [this] {
      ++capacity_calls;
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = capacity;
    });
    record(eb::record_bit_6ac54_set::address, flags_set);
    // Byte 3 of the 24-byte item record decides the stacking. With 10 there a stack ends at 99;
    // with 255 each put takes an entry of its own, holding up to 255.
    for (const u32 id : {ITEM, OTHER}) psp_store_u8(ITEM_DATA_TABLE + 24 * id + 3, 10);
    psp_store_u8(ITEM_DATA_TABLE + 24 * LOOSE + 3, 255);
  }
  static void put(u32 i, u32 id, u32 count) {
    psp_store_u16(STORE + 4 * i, id);
    psp_store_u16(STORE + 4 * i + 2, count);
  }
  static u32 id_at(u32 i) { return psp_load_u16(STORE + 4 * i); }
  static u32 count_at(u32 i) { return psp_load_u16(STORE + 4 * i + 2); }
  void fill_with_other(u32 n) {
    for (u32 i = 0; i < n; ++i) put(i, OTHER, 1);
  }
  // A preferred entry of 0xFFFF means none. The result is the part of the count that found no
  // place, so 0 means everything was stored.
  u32 store_put(u32 id, u32 count, u32 preferred = 0xFFFF) { return run(eb::item_store_put::address, GS, id, count, preferred); }
  u32 capacity = 800;
  u32 capacity_calls = 0;
  Calls flags_set;
};

TEST_F(ItemStoreTest, PutTopsUpThenTakesAnEmptyEntry) {
  put(0, ITEM, 99);
  put(1, OTHER, 5);
  put(2, ITEM, 98);
  put(4, ITEM, 98);
  // Entry 0 is already full and is passed over. Entry 3 is empty but stays so, because existing
  // stacks are filled before a new one is opened.
  EXPECT_EQ(store_put(ITEM, 2), 0u);  // entries at 98 get one each in index order
  EXPECT_EQ(count_at(0), 99u);
  EXPECT_EQ(count_at(2), 99u);
  EXPECT_EQ(count_at(4), 99u);
  // Only the first two arguments are checked; the other two are compared with themselves because
  // their values do not matter here.
  EXPECT_EQ(flags_set, (std::vector<Args>{{STORAGE, ITEM, flags_set[0].a2, flags_set[0].a3}}));
  // Both arguments are read as halfwords, so the high bits fall away. With all three stacks of the
  // item full, the 99 go into entry 3, the first empty one, and the 51 cut off are not reported as
  // left over.
  EXPECT_EQ(store_put(ITEM | 0x10000, 150 | 0x10000), 0u);  // cut to 99, one new entry
  EXPECT_EQ(id_at(3), ITEM);
  EXPECT_EQ(count_at(3), 99u);
  EXPECT_EQ(id_at(5), 0u);
  put(3, 0, 0);
  EXPECT_EQ(store_put(OTHER, 0), 0u);  // topping up entry 1 by nothing
  EXPECT_EQ(count_at(1), 5u);
  // The count is cut to 255, the limit for an item without stacking, and lands in entry 3, which
  // was just emptied.
  EXPECT_EQ(store_put(LOOSE, 300), 0u);  // no stacking: two entries of its own
  EXPECT_EQ(store_put(LOOSE, 7), 0u);
  EXPECT_EQ(id_at(3), LOOSE);
  EXPECT_EQ(count_at(3), 255u);
  EXPECT_EQ(id_at(5), LOOSE);
  EXPECT_EQ(count_at(5), 7u);
  // One flag call for each of the five puts so far, including the one that added nothing.
  EXPECT_EQ(flags_set.size(), 5u);
}

TEST_F(ItemStoreTest, PutPrefersTheNamedEntry) {
  put(0, ITEM, 50);
  put(6, ITEM, 90);
  EXPECT_EQ(store_put(ITEM, 5, 6), 0u);
  EXPECT_EQ(count_at(6), 95u);
  EXPECT_EQ(count_at(0), 50u);
  EXPECT_EQ(store_put(ITEM, 10, 6), 0u);  // 4 into entry 6, the other 6 into entry 0
  EXPECT_EQ(count_at(6), 99u);
  EXPECT_EQ(count_at(0), 56u);
  put(7, OTHER, 1);
  // Entry 7 holds another item, so the put falls back to index order and entry 0 goes from 56 to
  // 59.
  EXPECT_EQ(store_put(ITEM, 3, 7), 0u);  // another item's entry is ignored
  EXPECT_EQ(count_at(7), 1u);
  EXPECT_EQ(count_at(0), 59u);
  // The room is 99 - 120 = -21, so the 5 to be stored become 5 + 21 = 26, and these move on to
  // entry 0.
  put(8, ITEM, 120);  // over the limit: negative room, the entry drops to 99 and the rest grows
  put(1, 0, 0);
  EXPECT_EQ(store_put(ITEM, 5, 8), 0u);
  EXPECT_EQ(count_at(8), 99u);
  EXPECT_EQ(count_at(0), 85u);  // 59 + 26
  put(0, ITEM, 99);
  put(6, ITEM, 99);
  // Entries 0, 6 and 8 are all full at 99, so the preference gives nothing and the first empty
  // entry is opened.
  EXPECT_EQ(store_put(ITEM, 1, 6), 0u);
  EXPECT_EQ(id_at(1), ITEM);
  EXPECT_EQ(count_at(1), 1u);
}

TEST_F(ItemStoreTest, PutIntoAFullStore) {
  fill_with_other(800);
  put(3, ITEM, 97);
  // Entry 3 has room for 99 - 97 = 2, so 5 - 2 = 3 come back.
  EXPECT_EQ(store_put(ITEM, 5), 3u);  // the stack is topped up, the rest comes back
  EXPECT_EQ(count_at(3), 99u);
  EXPECT_EQ(id_at(800), 0u);          // past the capacity
  EXPECT_EQ(store_put(LOOSE, 5), 5u);
  // The flag is raised only when the whole count was placed: the first put stored 2 of its 5 and
  // still raised none.
  EXPECT_TRUE(flags_set.empty());
  capacity = 0;
  EXPECT_EQ(store_put(LOOSE, 5), 5u);
  EXPECT_EQ(id_at(0), OTHER);
}

TEST_F(ItemStoreTest, RemoveFromTheFrontOrTheBack) {
  // Seven of the item in two entries, rewritten before most cases so that each starts from the
  // same 3 and 4.
  const auto setup = [] {
    put(10, ITEM, 3);
    put(20, ITEM, 4);
  };
  setup();
  // From the front, entry 10 gives its 3 and is cleared, then entry 20 gives the other 2 and keeps
  // 2.
  EXPECT_EQ(run(eb::item_store_remove::address, STORAGE, ITEM, 5), 0u);
  EXPECT_EQ(id_at(10), 0u);
  EXPECT_EQ(count_at(20), 2u);
  setup();
  // Without a chosen entry this routine works from the back: entry 20 gives 4 and is cleared,
  // entry 10 gives 1 and keeps 2.
  EXPECT_EQ(run(eb::item_store_remove_at::address, STORAGE, ITEM, 5, 0xFFFF), 0u);
  EXPECT_EQ(id_at(20), 0u);
  EXPECT_EQ(count_at(10), 2u);
  setup();
  EXPECT_EQ(run(eb::item_store_remove_at::address, STORAGE, ITEM, 2, 10), 0u);
  EXPECT_EQ(count_at(10), 1u);
  EXPECT_EQ(id_at(10), ITEM);
  EXPECT_EQ(count_at(20), 4u);
  setup();
  // The entry index is cut to a halfword, so 0x1000A means entry 10. It gives its 3 first, and the
  // remaining 2 come from the back.
  EXPECT_EQ(run(eb::item_store_remove_at::address, STORAGE, ITEM, 5, 0x1000A), 0u);
  EXPECT_EQ(id_at(10), 0u);
  EXPECT_EQ(count_at(20), 2u);
  setup();
  put(30, ITEM, 0);  // a chosen entry with no count: as with no entry, from the back
  EXPECT_EQ(run(eb::item_store_remove_at::address, STORAGE, ITEM, 1, 30), 0u);
  EXPECT_EQ(count_at(20), 3u);
  put(30, OTHER, 9);  // holding another item: the same
  EXPECT_EQ(run(eb::item_store_remove_at::address, STORAGE, ITEM, 1, 30), 0u);
  EXPECT_EQ(count_at(20), 2u);
  EXPECT_EQ(count_at(30), 9u);
  setup();
  // The store holds only 3 + 4 = 7, so the result is the 2 that could not be taken.
  EXPECT_EQ(run(eb::item_store_remove::address, STORAGE, ITEM, 9), 2u);
  EXPECT_EQ(id_at(10) | id_at(20), 0u);
  setup();
  EXPECT_EQ(run(eb::item_store_remove_at::address, STORAGE, ITEM, 9, 20), 2u);
  EXPECT_EQ(id_at(10) | id_at(20), 0u);
  put(800, ITEM, 5);  // past the capacity
  EXPECT_EQ(run(eb::item_store_remove::address, STORAGE, ITEM, 1), 1u);
  EXPECT_EQ(run(eb::item_store_remove_at::address, STORAGE, ITEM, 1, 0xFFFF), 1u);
  EXPECT_EQ(count_at(800), 5u);
  capacity = 0;
  EXPECT_EQ(run(eb::item_store_remove::address, STORAGE, ITEM, 4), 4u);
}

TEST_F(ItemStoreTest, RemoveRefusalsAndZeroCounts) {
  put(10, ITEM, 3);
  put(11, LOOSE, 3);
  for (const u32 routine : {u32{eb::item_store_remove::address}, u32{eb::item_store_remove_at::address}}) {
    SCOPED_TRACE(routine);
    capacity_calls = 0;
    // The count is a signed halfword, so 0x8001 is negative and is refused. The result is 0, the
    // same as for a full removal, so callers cannot tell the two apart.
    EXPECT_EQ(run(routine, STORAGE, ITEM, 0x8001, 0xFFFF), 0u);
    // The id is cut to a halfword and becomes 0, the empty item, which is refused.
    EXPECT_EQ(run(routine, STORAGE, 0x10000, 1, 0xFFFF), 0u);
    EXPECT_EQ(run(routine, STORAGE, LOOSE, 1, 0xFFFF), 0u);
    // The refusals come before the store is looked at, so the capacity is not even asked for.
    EXPECT_EQ(capacity_calls, 0u);
    EXPECT_EQ(count_at(10), 3u);
    EXPECT_EQ(count_at(11), 3u);
  }
  // A count of 0 stops at the first entry of the item, emptied only when it holds none.
  put(5, ITEM, 0);
  psp_store_u16(STORE + 4 * 5 + 2, 0);
  EXPECT_EQ(run(eb::item_store_remove::address, STORAGE, ITEM, 0x10000), 0u);
  EXPECT_EQ(id_at(5), 0u);
  EXPECT_EQ(run(eb::item_store_remove::address, STORAGE, ITEM, 0), 0u);
  EXPECT_EQ(id_at(10), ITEM);
  EXPECT_EQ(count_at(10), 3u);
  // A negative count in an entry adds to what is left to take, and the entry is emptied.
  put(4, ITEM, 0xFFFE);
  // The count 0xFFFE is -2, so entry 4 raises the 2 wanted to 4. Entry 10 then gives its 3, and 1
  // is left over.
  EXPECT_EQ(run(eb::item_store_remove::address, STORAGE, ITEM, 2), 1u);
  EXPECT_EQ(id_at(4), 0u);
  EXPECT_EQ(id_at(10), 0u);
}

TEST_F(ItemStoreTest, Find) {
  put(3, ITEM, 0);
  put(4, ITEM, 0xFFFF);
  put(9, ITEM, 2);
  // Entries 3 and 4 carry the id but counts of 0 and -1, and a match needs a count above zero.
  EXPECT_EQ(run(eb::item_store_find::address, 0, ITEM | 0x10000), 9u);
  EXPECT_EQ(capacity_calls, 10u);  // once, then after each entry passed over
  capacity_calls = 0;
  // The id 0xFFFF gives the not-found result at once, without asking for the capacity.
  EXPECT_EQ(run(eb::item_store_find::address, 0, 0xFFFF), 0xFFFFu);
  EXPECT_EQ(capacity_calls, 0u);
  put(9, 0, 0);
  put(800, ITEM, 2);
  EXPECT_EQ(run(eb::item_store_find::address, 0, ITEM), 0xFFFFu);
  put(799, ITEM, 1);
  EXPECT_EQ(run(eb::item_store_find::address, 0, ITEM), 799u);
  capacity = 0;
  EXPECT_EQ(run(eb::item_store_find::address, 0, ITEM), 0xFFFFu);
}

TEST_F(ItemStoreTest, CountsAndRoom) {
  put(0, OTHER, 5);
  put(2, ITEM, 99);
  put(5, ITEM, 99);
  put(7, ITEM, 5);
  // The total adds all stacks, 99 + 99 + 5, while the first-count query below stops at the first
  // entry with the id.
  EXPECT_EQ(run(eb::item_store_total::address, 0, ITEM), 203u);
  EXPECT_EQ(run(eb::item_store_first_count::address, 0, ITEM), 99u);
  EXPECT_EQ(run(eb::item_store_first_count::address, 0, 0), 0u);  // entry 1 is empty: its count
  put(1, 0, 0xFFFE);
  // The count is sign-extended, so 0xFFFE comes back as -2 in 32 bits.
  EXPECT_EQ(run(eb::item_store_first_count::address, 0, 0), 0xFFFFFFFEu);
  put(799, LOOSE, 1);
  put(800, OTHER, 50);
  // An item without stacking reports a fixed 999 once it is found, whatever count its entry holds.
  EXPECT_EQ(run(eb::item_store_first_count::address, 0, LOOSE), 999u);
  EXPECT_EQ(run(eb::item_store_total::address, 0, LOOSE), 999u);
  EXPECT_EQ(run(eb::item_store_total::address, 0, OTHER), 5u);
  EXPECT_EQ(run(eb::item_store_free_room::address, 0, LOOSE), 0u);
  EXPECT_EQ(run(eb::item_store_first_count::address, 0, 123), 0u);
  EXPECT_EQ(run(eb::item_store_free_room::address, 0, 0), 0u);
  // The id is cut to 0, and this query answers -1 for the empty item where the uncapped one
  // answers 0.
  EXPECT_EQ(run(eb::item_store_room_capped::address, 0, 0x10000), 0xFFFFFFFFu);
  capacity = 1;
  put(0, 0, 0);
  EXPECT_EQ(run(eb::item_store_room_capped::address, 0, ITEM), 99u);
  capacity = 0;
  EXPECT_EQ(run(eb::item_store_total::address, 0, ITEM), 0u);
  EXPECT_EQ(run(eb::item_store_first_count::address, 0, ITEM), 0u);
  EXPECT_EQ(run(eb::item_store_room_capped::address, 0, ITEM), 0u);
  EXPECT_EQ(run(eb::item_store_free_room::address, 0, ITEM), 0u);
}

TEST_F(ItemStoreTest, RoomOverTheWholeStore) {
  fill_with_other(800);
  put(10, ITEM, 90);
  put(20, ITEM, 95);
  put(30, 0, 0);
  put(40, 0, 0);
  // Room in the two stacks is 9 + 4, and the two empty entries add 99 each: 13 + 198 = 211. The
  // capped query stops at one stack's worth.
  EXPECT_EQ(run(eb::item_store_free_room::address, 0, ITEM), 211u);
  EXPECT_EQ(run(eb::item_store_room_capped::address, 0, ITEM), 99u);
  put(30, OTHER, 1);
  put(40, OTHER, 1);
  EXPECT_EQ(run(eb::item_store_room_capped::address, 0, ITEM), 13u);
  put(20, OTHER, 1);
  put(10, ITEM, 40);
  EXPECT_EQ(run(eb::item_store_room_capped::address, 0, ITEM), 59u);
  put(10, OTHER, 1);
  EXPECT_EQ(run(eb::item_store_room_capped::address, 0, ITEM), 0u);
  put(10, LOOSE, 1);
  // The item's own entry offers no room when it does not stack; only an empty entry does, and then
  // for 255.
  EXPECT_EQ(run(eb::item_store_room_capped::address, 0, LOOSE), 0u);
  put(500, 0, 0);
  EXPECT_EQ(run(eb::item_store_room_capped::address, 0, LOOSE), 255u);
  put(10, ITEM, 0);  // room for 99 in its own stack: L at once
  put(500, OTHER, 0);
  EXPECT_EQ(run(eb::item_store_room_capped::address, 0, ITEM), 99u);
  put(800, 0, 0);
  // 798 * 98 + 99 = 78303. Entry 800 is empty but lies past the capacity and adds nothing.
  EXPECT_EQ(run(eb::item_store_free_room::address, 0, OTHER), 78303u);  // 798 stacks of 1 and one of 0
}

TEST_F(ItemStoreTest, FlagsAndRecords) {
  Calls sets, tests;
  record(eb::item_flag_bit_set::address, sets);
  record(eb::item_flag_bit_test::address, tests, [](const Args&) { return 1; });
  run(eb::item_flag_set::address, STORAGE, 1260);
  EXPECT_EQ(sets, (std::vector<Args>{{GS + 0x4A0, 1260, sets[0].a2, sets[0].a3}}));
  EXPECT_EQ(run(eb::item_flag_test::address, STORAGE, 1260), 1u);
  EXPECT_EQ(tests, (std::vector<Args>{{GS + 0x4A0, 1260, tests[0].a2, tests[0].a3}}));
  // 1260 is the last id accepted. Larger ones give 0 without reaching the bit test, which is why
  // it was called only once.
  EXPECT_EQ(run(eb::item_flag_test::address, STORAGE, 1261), 0u);
  EXPECT_EQ(run(eb::item_flag_test::address, STORAGE, 0xFFFF), 0u);
  EXPECT_EQ(tests.size(), 1u);

  psp_store_u16(GS + 0x6AEA6 + 4 * 3, ITEM);
  EXPECT_EQ(run(eb::pouch_slot_item_data::address, STORAGE, 3), ITEM_DATA_TABLE + 24 * ITEM);
  EXPECT_EQ(run(eb::pouch_slot_item_data::address, STORAGE, 4), ITEM_DATA_TABLE);
  // The low byte of 0x100 is zero, so this passes only if the whole halfword is tested.
  psp_store_u16(ITEM_DATA_TABLE + 24 * ITEM + 22, 0x100);
  EXPECT_EQ(run(eb::item_word22_nonzero::address, STORAGE, ITEM | 0x10000), 1u);
  EXPECT_EQ(run(eb::item_word22_nonzero::address, STORAGE, OTHER), 0u);
}

TEST_F(ItemStoreTest, PairSort) {
  constexpr u32 PAIRS = 0x08B00000;
  // Sorts the first n pairs in place but reads back all of them, so pairs beyond n can be seen to
  // stay put.
  const auto sort = [this](std::vector<std::pair<u32, u32>> in, u32 n) {
    for (u32 i = 0; i < in.size(); ++i) {
      psp_store_u16(PAIRS + 4 * i, in[i].first);
      psp_store_u16(PAIRS + 4 * i + 2, in[i].second);
    }
    run(eb::item_pairs_sort::address, PAIRS, n);
    std::vector<std::pair<u32, u32>> out;
    for (u32 i = 0; i < in.size(); ++i) out.push_back({psp_load_u16(PAIRS + 4 * i), psp_load_u16(PAIRS + 4 * i + 2)});
    return out;
  };
  using V = std::vector<std::pair<u32, u32>>;
  EXPECT_EQ(sort({{5, 3}, {2, 7}, {5, 9}, {0, 0}}, 4), (V{{0, 0}, {2, 7}, {5, 9}, {5, 3}}));
  EXPECT_EQ(sort({{5, 3}, {2, 7}}, 1), (V{{5, 3}, {2, 7}}));
  EXPECT_EQ(sort({{5, 3}, {2, 7}}, 0), (V{{5, 3}, {2, 7}}));
  EXPECT_EQ(sort({{5, 3}, {2, 7}}, 2), (V{{2, 7}, {5, 3}}));
  // The first halfword is compared unsigned, so 0x8000 follows 0x7FFF. The second is compared
  // signed and descending, so 0 comes before 0xFFFF, which is -1.
  EXPECT_EQ(sort({{0x8000, 1}, {1, 0xFFFF}, {1, 0}, {0x7FFF, 2}}, 4), (V{{1, 0}, {1, 0xFFFF}, {0x7FFF, 2}, {0x8000, 1}}));
  V many;
  // The 23 different keys repeat with rising second values, so the sort has to reverse every group
  // of equal keys.
  for (u32 i = 0; i < 50; ++i) many.push_back({(i * 37) % 23, i});
  V sorted = sort(many, 50);
  for (u32 i = 1; i < 50; ++i) {
    const bool ordered = sorted[i - 1].first < sorted[i].first ||
                         (sorted[i - 1].first == sorted[i].first && sorted[i - 1].second >= sorted[i].second);
    EXPECT_TRUE(ordered) << i;
  }
}

TEST_F(ItemStoreTest, StockList) {
  constexpr u32 IDS = 0x08B00000, ROWS = 0x08B10000;
  const u32 ids[] = {ITEM, OTHER, 90, LOOSE, 91, 92};
  for (u32 i = 0; i < 6; ++i) psp_store_u16(IDS + 2 * i, ids[i]);
  fake_fn(eb::record_pair_table_lookup::address, [this] {
    EXPECT_EQ(reg(R_A0), STORAGE);
    const u32 id = reg(R_A1);
    reg(R_V0) = id == ITEM ? 3 : id == 91 ? 0xFFFFFFFE : id == 92 ? 1 : 0;
  });
  put(0, OTHER, 4);
  put(1, LOOSE, 1);
  put(2, 91, 2);
  // Item 90 has nothing in either source, and for 91 the looked-up -2 and the stored 2 cancel out,
  // so both get no row.
  EXPECT_EQ(run(eb::item_stock_list_build::address, STORAGE, IDS, 6, ROWS), 4u);
  // Each row is three halfwords: the id, the looked-up count and the store total.
  const u32 rows[][3] = {{ITEM, 3, 0}, {OTHER, 0, 4}, {LOOSE, 0, 999}, {92, 1, 0}};
  for (u32 r = 0; r < 4; ++r) {
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_u16(ROWS + 6 * r + 2 * k), rows[r][k]) << r << k;
  }
  EXPECT_EQ(psp_load_u16(ROWS + 24), 0u);
  // The number of ids is signed, so -1 builds no rows.
  EXPECT_EQ(run(eb::item_stock_list_build::address, STORAGE, IDS, 0xFFFFFFFF, ROWS), 0u);
}

}  // namespace
