// The storage box's sort: the piece search, the sort key and the Shell sort, the item merge, and
// both boxes sorted and written back with their indices moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

constexpr u32 GAME_STATE = 0x08A00000;
// The 12000 bytes from here to ITEMS have room for 1000 records of 12 bytes, so a full box of the
// default 800 entries stays clear of the item slots.
constexpr u32 BOX = GAME_STATE + 1352;
constexpr u32 ITEMS = GAME_STATE + 13352;
constexpr u32 EQUIPPED = GAME_STATE + 17600;
constexpr u32 SETS = GAME_STATE + 18388;
constexpr u32 SCREEN = 0x08C00000;
// The list starts two bytes past a word boundary, so only byte and halfword accesses are aligned
// in it.
constexpr u32 WORK = SCREEN + 162;
constexpr u32 DATA = 0x08D00000;     // a data record per id: DATA + 64 id
constexpr u32 EQUIP_DATA = 0x08D80000;
constexpr u32 ARRAY = 0x08E00000;

class BoxSortTest : public GuestTest {
 protected:
  // The faked entry count of both boxes. The fake reads it at call time, so a test may change it
  // between two calls.
  u32 capacity = 800;
  // Counts calls of the faked equip_entry_record, which equip_sort_key makes once per key.
  u32 key_calls = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A62C54, EQUIP_DATA);
    fake_fn(eb::record_value_times_100::address, [this] { guest_regs.r[R_V0] = capacity; });
    fake_fn(eb::equip_entry_record::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], EQUIP_DATA);
      ++key_calls;
      guest_regs.r[R_V0] = DATA + 64 * psp_load_u16(guest_regs.r[R_A1] + 2);
    });
    // The low two bits of the id choose the attribute term. Bit 8 lies above the byte the key may
    // use: without the mask, id 3 would read term 259 instead of term 3.
    fake_fn(eb::equip_attr_byte::address, [] { guest_regs.r[R_V0] = 0x100 | (guest_regs.r[R_A2] & 3); });
    fake_fn(eb::equip_used_slot_count::address, [] {
      u32 n = 0;
      for (u32 i = 6; i < 12; i += 2) n += psp_load_u16(guest_regs.r[R_A1] + i) != 0;
      guest_regs.r[R_V0] = n;
    });
    // Byte 0 is left out of the comparison, so tests can tag otherwise equal records there. The
    // 0xAB00 in the result makes a caller that tests the whole register, not its low byte, miss
    // the match.
    fake_fn(eb::equip_record_equal::address, [] {
      bool equal = true;
      for (u32 i = 1; i < 12; ++i) equal = equal && psp_load_u8(guest_regs.r[R_A1] + i) == psp_load_u8(guest_regs.r[R_A2] + i);
      guest_regs.r[R_V0] = 0xAB00 | (equal ? 1 : 0);
    });
    fake_fn(eb::memset::address, [] {
      for (u32 i = 0; i < guest_regs.r[R_A2]; ++i) psp_store_u8(guest_regs.r[R_A0] + i, guest_regs.r[R_A1]);
    });
    fake_fn(eb::item_pairs_sort::address, [] {
      std::vector<std::pair<u32, u32>> v;
      for (u32 i = 0; i < guest_regs.r[R_A1]; ++i) {
        v.push_back({psp_load_u16(guest_regs.r[R_A0] + 4 * i), psp_load_u16(guest_regs.r[R_A0] + 4 * i + 2)});
      }
      // Ascending id, then the larger count first, which puts a full stack ahead of the remainder
      // of the same item.
      std::stable_sort(v.begin(), v.end(), [](auto a, auto b) { return a.first != b.first ? a.first < b.first : a.second > b.second; });
      for (u32 i = 0; i < v.size(); ++i) {
        psp_store_u16(guest_regs.r[R_A0] + 4 * i, v[i].first);
        psp_store_u16(guest_regs.r[R_A0] + 4 * i + 2, v[i].second);
      }
    });
    // With the bases of kinds 0 to 6 at zero, a key takes the attribute term and the kind's own
    // order field unless a test sets a base.
    for (u32 i = 0; i < 7 * 4; i += 4) psp_store_u32(0x09b0b0d8 + i, 0);
  }
  // The low three bits of attr enter the sort key. Slots not given are written as zero and so
  // count as unfilled.
  static void record(u32 at, u32 in_use, u32 kind, u32 id, u32 attr = 0, std::vector<u32> slots = {}) {
    psp_store_u8(at, in_use);
    psp_store_u8(at + 1, kind);
    psp_store_u16(at + 2, id);
    psp_store_u16(at + 4, attr);
    for (u32 i = 0; i < 3; ++i) psp_store_u16(at + 6 + 2 * i, i < slots.size() ? slots[i] : 0);
  }
  u32 key(u32 at) {
    reg(R_A1) = at;
    call(lt::equip_sort_key::address);
    return reg(R_V0);
  }
  static void item(u32 base, u32 i, u32 id, u32 count) {
    psp_store_u16(base + 4 * i, id);
    psp_store_u16(base + 4 * i + 2, count);
  }
  static std::vector<std::pair<u32, u32>> items(u32 base, u32 n) {
    std::vector<std::pair<u32, u32>> v;
    for (u32 i = 0; i < n; ++i) v.push_back({psp_load_u16(base + 4 * i), psp_load_u16(base + 4 * i + 2)});
    return v;
  }
  // A 255 in byte 3 of the item's 24-byte table record makes item_list_add skip the merge pass and
  // the limit of 99.
  static void unstacked(u32 id) { psp_store_u8(0x0899d198 + 24 * id + 3, 255); }
};

TEST_F(BoxSortTest, SortKey) {
  psp_store_u32(0x09b0b0d8 + 4 * 2, 0x1000);  // kind 2 has a base
  // Three different order values, 5, 7 and 9, show which field of the data record a key was built
  // from.
  psp_store_u16(DATA + 64 * 3 + 28, 5);
  psp_store_u8(DATA + 64 * 3 + 21, 7);
  psp_store_u16(DATA + 64 * 3 + 14, 9);
  psp_store_u32(0x09b0b0f8 + 4 * 3, 0x40);  // the attribute term of attribute byte 3 (id 3)
  record(ARRAY, 1, 2, 3, 0xFFF5, {1, 0, 2});
  // 0xFFF5 & 7 is 5, giving 20; two of the three slots are filled. The 0x40 is absent because a
  // kind with a base takes no attribute term.
  EXPECT_EQ(key(ARRAY), 0x1000u + 5 * 4 + (5u << 15) + 2 + 3 * 32);
  record(ARRAY, 1, 5, 3, 0xFFF5, {1});
  EXPECT_EQ(key(ARRAY), (7u << 15) + 0x40 + 1 + 3 * 32);  // kind 5: no low attribute bits
  record(ARRAY, 1, 0, 3, 0x0003, {1, 1, 1});
  EXPECT_EQ(key(ARRAY), 3 * 4 + (9u << 15) + 0x40 + 3 + 3 * 32);
}

TEST_F(BoxSortTest, ShellSortOrdersByKey) {
  // kind 1 with base 0: key = (attr & 7) * 4 + 0 + attribute term 0 + slots + 32 id
  for (u32 n : {0u, 1u, 2u, 5u, 14u, 41u}) {
    SCOPED_TRACE(n);
    std::vector<u32> ids;
    for (u32 i = 0; i < n; ++i) {
      // 37 shares no factor with 50, so the ids are distinct for up to 50 records. The attribute
      // part of a key is at most 28, below the 32 that one id step adds, so key order is also id
      // order.
      const u32 id = (i * 37 + 11) % 50 + 1;
      ids.push_back(id);
      record(ARRAY + 12 * i, 1, 1, id, i & 7);
    }
    key_calls = 0;
    reg(R_A1) = ARRAY;
    // The gap grows to the first value not below the count and is then divided by 3: 14 records
    // start at gap 13, 41 at gap 40, and 2 at gap 1.
    reg(R_A2) = n;
    call(lt::equip_records_shell_sort::address);
    // Fewer than two records return before a key is computed.
    if (n < 2) { EXPECT_EQ(key_calls, 0u); }
    std::vector<u32> keys;
    for (u32 i = 0; i < n; ++i) keys.push_back(psp_load_u16(ARRAY + 12 * i + 2) * 32 + (psp_load_u16(ARRAY + 12 * i + 4) & 7) * 4);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    std::vector<u32> sorted_ids;
    for (u32 i = 0; i < n; ++i) sorted_ids.push_back(psp_load_u16(ARRAY + 12 * i + 2));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(sorted_ids, ids);
  }
}

TEST_F(BoxSortTest, EqualKeysKeepTheirOrderInTheLastPass) {
  record(ARRAY, 1, 1, 4, 0, {});
  record(ARRAY + 12, 1, 1, 2, 0, {});
  record(ARRAY + 24, 7, 1, 2, 0, {});  // equal key, told apart by the in-use byte
  reg(R_A1) = ARRAY;
  reg(R_A2) = 3;
  call(lt::equip_records_shell_sort::address);
  // The shift moves a record only when its key is strictly greater, so the held 7 stops behind the
  // equal 1. With "not less" the two would change places.
  EXPECT_EQ(psp_load_u8(ARRAY), 1u);
  EXPECT_EQ(psp_load_u8(ARRAY + 12), 7u);
  EXPECT_EQ(psp_load_u16(ARRAY + 24 + 2), 4u);
}

TEST_F(BoxSortTest, FirstGapOfFiveIsFour) {
  // keys 5, 1, 1, 1, 1 (told apart by the in-use byte): gap 4 then 1 leaves the equal ones as the
  // gap-4 step moved them
  record(ARRAY, 1, 1, 5);
  for (u32 i = 1; i < 5; ++i) record(ARRAY + 12 * i, 10 + i, 1, 1);
  reg(R_A1) = ARRAY;
  reg(R_A2) = 5;
  call(lt::equip_records_shell_sort::address);
  // Gap 4 compares only records 0 and 4 and swaps them, which brings 14 to the front; gap 1 then
  // finds nothing to move. Starting at gap 1 would give 11, 12, 13, 14, 1.
  const u32 order[5] = {14, 11, 12, 13, 1};
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(psp_load_u8(ARRAY + 12 * i), order[i]) << i;
}

TEST_F(BoxSortTest, FindEqual) {
  record(ARRAY, 1, 1, 4);
  record(ARRAY + 12, 0, 1, 5);
  record(ARRAY + 24, 2, 1, 5);
  record(ARRAY + 36, 1, 1, 5);
  record(0x08E80000, 9, 1, 5);  // differs only in byte +0
  const auto find = [this](u32 sought) {
    reg(R_A1) = ARRAY;
    reg(R_A2) = sought;
    call(lt::equip_box_find_equal::address);
    return reg(R_V0);
  };
  // Entry 1 matches in the compared bytes but is not in use, so the search passes it and stops at
  // entry 2, before the equal entry 3.
  EXPECT_EQ(find(0x08E80000), 2u);
  record(0x08E80000, 0, 1, 5);
  EXPECT_EQ(find(0x08E80000), 0xFFFFu);
  EXPECT_EQ(calls(eb::equip_record_equal::address), 2u);  // entries 0 and 2; none for an empty record sought
  record(0x08E80000, 1, 1, 6);
  EXPECT_EQ(find(0x08E80000), 0xFFFFu);
  record(0x08E80000, 1, 1, 5);
  // The match at index 2 now lies outside the searched entries 0 and 1.
  capacity = 2;
  EXPECT_EQ(find(0x08E80000), 0xFFFFu);
  capacity = 0;
  EXPECT_EQ(find(0x08E80000), 0xFFFFu);
}

TEST_F(BoxSortTest, ItemListAdd) {
  const auto add = [this](u32 id, u32 count, u32 entries) {
    reg(R_A1) = ARRAY;
    reg(R_A2) = id;
    reg(R_A3) = count;
    reg(R_T0) = entries;
    call(lt::item_list_add::address);
    return reg(R_V0);
  };
  item(ARRAY, 0, 7, 60);
  item(ARRAY, 1, 7, 0xFFFF);  // negative: passed over
  item(ARRAY, 2, 7, 99);
  item(ARRAY, 3, 0, 0);
  // 39 of the 70 fill entry 0 to 99. The full and negative stacks take nothing, and the remaining
  // 31 go to the first empty entry, 3.
  EXPECT_EQ(add(7, 70, 5), 0u);
  EXPECT_EQ(items(ARRAY, 5), (std::vector<std::pair<u32, u32>>{{7, 99}, {7, 0xFFFF}, {7, 99}, {7, 31}, {0, 0}}));
  EXPECT_EQ(add(7, 500, 4), 31u);  // cut to 99: 68 fill entry 3, no empty entry for the rest
  EXPECT_EQ(items(ARRAY, 4)[3], (std::pair<u32, u32>{7, 99}));
  // With no entries to search, the count comes back already cut to 99.
  EXPECT_EQ(add(7, 500, 0), 99u);
  EXPECT_EQ(add(8, 5, 5), 0u);
  EXPECT_EQ(items(ARRAY, 5)[4], (std::pair<u32, u32>{8, 5}));
  unstacked(9);
  item(ARRAY, 5, 9, 10);
  item(ARRAY, 6, 0, 0);
  // The stack of 10 is not topped up, and all 300 go into the empty entry 6 as one stack.
  EXPECT_EQ(add(9, 300, 7), 0u);
  EXPECT_EQ(items(ARRAY, 7)[5], (std::pair<u32, u32>{9, 10}));
  EXPECT_EQ(items(ARRAY, 7)[6], (std::pair<u32, u32>{9, 300}));
  EXPECT_EQ(add(9, 300, 7), 300u);
  EXPECT_EQ(add(7, 0x10005, 7), 5u);  // the low halfword of the count; every entry full
  // A stack with room for the whole count takes it.
  item(ARRAY, 0, 7, 50);
  EXPECT_EQ(add(7, 20, 1), 0u);
  EXPECT_EQ(items(ARRAY, 1)[0], (std::pair<u32, u32>{7, 70}));
}

TEST_F(BoxSortTest, ItemBoxSorted) {
  capacity = 8;
  unstacked(3);
  item(ITEMS, 0, 5, 60);
  item(ITEMS, 2, 3, 7);
  item(ITEMS, 3, 5, 70);
  item(ITEMS, 4, 3, 9);
  item(ITEMS, 5, 2, 150);
  item(ITEMS, 8, 1, 1);  // past the capacity
  // Stale non-zero ids would make every slot look occupied, so this passes only if the build
  // clears the list before adding.
  for (u32 i = 0; i < 8; ++i) item(WORK, i, 0xEEEE, 0xEEEE);
  reg(R_A0) = SCREEN;
  reg(R_A1) = 0x100;  // the low byte: the item box
  call(lt::box_sort_commit::address);
  // The 60 and 70 of item 5 merge into 99 and 31, while the unstacked item 3 keeps its two entries
  // apart. Slot 8 lies past the capacity and is not written.
  EXPECT_EQ(items(ITEMS, 9), (std::vector<std::pair<u32, u32>>{
                                 {2, 99}, {3, 9}, {3, 7}, {5, 99}, {5, 31}, {0, 0}, {0, 0}, {0, 0}, {1, 1}}));
}

TEST_F(BoxSortTest, ItemBoxKeptWhenAStackFindsNoPlace) {
  const auto build = [this] {
    reg(R_A0) = SCREEN;
    reg(R_A1) = 0;
    call(lt::box_sort_build::address);
    return reg(R_V0);
  };
  capacity = 2;
  item(ITEMS, 0, 5, 50);
  item(ITEMS, 1, 5, 60);  // 99 + 11: fits
  EXPECT_EQ(build(), WORK);
  unstacked(5);
  item(ITEMS, 1, 6, 1);
  capacity = 1;
  EXPECT_EQ(build(), WORK);
  fake_fn(eb::memset::address, [] {});  // a stale entry stays in the list: no place for the item
  psp_store_u16(WORK, 9);
  // The returned pointer is the item box itself, so box_sort_commit would copy each slot onto
  // itself and leave the box as it was.
  EXPECT_EQ(build(), ITEMS);
}

TEST_F(BoxSortTest, EquipmentBoxSortedWithItsIndices) {
  capacity = 6;
  psp_store_u32(0x09b0b0d8 + 4 * 1, 0);
  record(BOX, 1, 1, 9);
  record(BOX + 12, 0, 1, 1);
  record(BOX + 24, 1, 1, 3);
  record(BOX + 36, 1, 1, 3);  // equal to entry 2
  record(BOX + 48, 1, 1, 5);
  record(BOX + 60, 0, 0, 0);
  record(BOX + 72, 1, 1, 1);  // past the capacity
  const u32 equipped[6] = {0, 2, 3, 0xFFFF, 1, 4};
  for (u32 k = 0; k < 6; ++k) psp_store_u16(EQUIPPED + 2 * k, equipped[k]);
  // Every set index is first marked empty, since a zero would name box entry 0 and be moved like a
  // real one.
  for (u32 s = 0; s < 20; ++s) {
    for (u32 k = 0; k < 6; ++k) psp_store_u16(SETS + 32 * s + 2 * k, 0xFFFF);
  }
  // The sixth index of the last set and the first index of set 0 cover both ends of the loop over
  // sets.
  psp_store_u16(SETS + 32 * 19 + 10, 4);
  psp_store_u16(SETS + 32 * 0, 3);
  // The build must zero the records behind the four used ones, or these bytes would be copied into
  // box entries 4 and 5.
  for (u32 i = 0; i < 12 * 6; ++i) psp_store_u8(WORK + i, 0xEE);  // a stale list
  reg(R_A0) = SCREEN;
  reg(R_A1) = 1;
  call(lt::box_sort_commit::address);
  const u32 ids[7] = {3, 3, 5, 9, 0, 0, 1};
  for (u32 i = 0; i < 7; ++i) EXPECT_EQ(psp_load_u16(BOX + 12 * i + 2), ids[i]) << i;
  EXPECT_EQ(psp_load_u8(BOX + 48), 0u);
  // Old index 0, id 9, moves to 3, and old 4, id 5, to 2. Index 1 named an entry not in use, so
  // its search gives 0xFFFF. These lookups read the old box through the old indices, so they have
  // to come before the copy back.
  const u32 moved[6] = {3, 0, 0, 0xFFFF, 0xFFFF, 2};  // 2 and 3 both name the first of the equal two
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(psp_load_u16(EQUIPPED + 2 * k), moved[k]) << k;
  EXPECT_EQ(psp_load_u16(SETS + 32 * 19 + 10), 2u);
  EXPECT_EQ(psp_load_u16(SETS), 0u);
  EXPECT_EQ(psp_load_u16(SETS + 2), 0xFFFFu);
}

TEST_F(BoxSortTest, EmptyEquipmentBox) {
  capacity = 3;
  // The records are not in use but hold non-zero bytes, so the zero check below shows that the
  // whole box was cleared, not just the in-use bytes.
  for (u32 i = 0; i < 3; ++i) record(BOX + 12 * i, 0, 1, 4, 3);
  psp_store_u16(EQUIPPED, 1);
  reg(R_A0) = SCREEN;
  // Any kind with a non-zero low byte selects the equipment box.
  reg(R_A1) = 2;
  call(lt::box_sort_commit::address);
  for (u32 i = 0; i < 36; ++i) EXPECT_EQ(psp_load_u8(BOX + i), 0u) << i;
  EXPECT_EQ(psp_load_u16(EQUIPPED), 0xFFFFu);
}

}  // namespace
