// The pouch compaction with the character's slot references, the selected-slot fix, the
// combination checks and the pending gifts.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace ge = game::eboot;

constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 CONTEXT = 0x08A80000;
constexpr u32 CHARACTER = 0x08A90000;
constexpr u32 PLAYERS = 0x08A94000;
constexpr u32 STORAGE = 0x08A98000;
// A slot is 4 bytes, the item id and then the count. The 25 live slots end at +0x6AF0A, short of
// the flags word at +0x6AF14, so filling the pouch cannot disturb the flags.
constexpr u32 LIVE = GAME_STATE + 0x6AEA6;
constexpr u32 SAVED = GAME_STATE + GAME_STATE_SAVED_POUCH;

using Slots = std::vector<std::pair<u32, u32>>;  // {item, count}

// Runs the upkeep routines on a pouch laid out in guest memory, with the neighbouring routines
// faked. The fakes check their own arguments, so a wrong register set-up fails inside the call,
// even where the final result would look right.
class PouchUpkeepTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    // The compaction loads the player table's address from this word, and the fake of
    // player_table_get fails if anything but PLAYERS arrives in a0.
    psp_store_u32(0x09A4F0C4, PLAYERS);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
    psp_store_u32(CONTEXT + MENU_CONTEXT_PLAYER, CHARACTER);
    fake_fn(ge::player_table_get::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], PLAYERS);
      EXPECT_EQ(guest_regs.r[R_A1], 2u);
      guest_regs.r[R_V0] = CHARACTER;
    });
    fake_fn(ge::pouch_slot_ptr::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], GAME_STATE);
      // The comparison is signed and sends a slot of 25 or more to slot 0, the same rule live_item
      // applies, so both ways of reading a slot agree.
      const u32 s = kit::as_signed(guest_regs.r[R_A1]) < 25 ? guest_regs.r[R_A1] : 0;
      guest_regs.r[R_V0] = LIVE + 4 * s;
    });
  }
  // Slots beyond the given list are zeroed up to the 24th, so nothing is left over from an earlier
  // fill.
  static void fill(u32 list, const Slots& slots) {
    for (u32 i = 0; i < 24; ++i) {
      const auto s = i < slots.size() ? slots[i] : std::pair<u32, u32>{0, 0};
      psp_store_u16(list + 4 * i, static_cast<u16>(s.first));
      psp_store_u16(list + 4 * i + 2, static_cast<u16>(s.second));
    }
  }
  // Empty slots are dropped from the end alone. A gap in the middle stays visible in the
  // comparison, and so does an item with a count of 0.
  static Slots read(u32 list) {
    Slots s;
    for (u32 i = 0; i < 24; ++i) s.push_back({psp_load_u16(list + 4 * i), psp_load_u16(list + 4 * i + 2)});
    while (!s.empty() && s.back() == std::pair<u32, u32>{0, 0}) s.pop_back();
    return s;
  }
  // The compaction's neighbours: the sort as the game's (by id, equal ids by count descending),
  // the state query answering `bound`, the refresh clobbering the two kept bytes.
  void fake_neighbours(u32 bound) {
    fake_logged(ge::pouch_sort::address, "", [this] {
      Slots s;
      // Just the a1 entries that the caller reports as filled are sorted, so a wrong filled count
      // would leave the rest out of order.
      for (u32 i = 0; i < guest_regs.r[R_A1]; ++i) {
        s.push_back({psp_load_u16(guest_regs.r[R_A0] + 4 * i), psp_load_u16(guest_regs.r[R_A0] + 4 * i + 2)});
      }
      std::stable_sort(s.begin(), s.end(), [](auto a, auto b) {
        return a.first != b.first ? a.first < b.first : a.second > b.second;
      });
      for (u32 i = 0; i < s.size(); ++i) {
        psp_store_u16(guest_regs.r[R_A0] + 4 * i, static_cast<u16>(s[i].first));
        psp_store_u16(guest_regs.r[R_A0] + 4 * i + 2, static_cast<u16>(s[i].second));
      }
    });
    // Collects a1 of each sort call, the filled count; an empty list means the sort was never
    // reached.
    sorted.bind(call_log, ge::pouch_sort::address, 1);
    fake_fn(ge::player_state_value_get::address, [bound] {
      EXPECT_EQ(guest_regs.r[R_A0], CHARACTER);
      EXPECT_EQ(guest_regs.r[R_A2], 2u);
      // The extra 0x100 shows that the caller keeps the low byte alone: with bound at 7 the answer
      // is 0x107 and the stored slot must be 7.
      guest_regs.r[R_V0] = 0x100 | bound;
    });
    fake_fn(ge::player_item_state_refresh::address, [] {
      // Spoils both bytes so that the test passes only if the caller saves them before the refresh
      // and writes them back after it.
      psp_store_u8(CHARACTER + PLAYER_CHARACTER_BOUND_FILL, 0xEE);
      psp_store_u8(CHARACTER + PLAYER_CHARACTER_BOUND_COPY, 0xEE);
    });
    fake_fn(ge::pouch_load_copy::address, [] { EXPECT_EQ(guest_regs.r[R_A0], CHARACTER); });
  }
  void compact(u32 source) {
    // This value is handed on to player_pouch_selection_fix, which does not read a0, so it has no
    // effect on the result.
    reg(R_A0) = 0x1234;
    reg(R_A1) = source;
    call(ge::pouch_compact_keep_selection::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  }
  void references(u32 selected, u32 bound, u32 copy, u32 fill) {
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_POUCH_SLOT, static_cast<u16>(selected));
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_BOUND_SLOT, static_cast<u16>(bound));
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_BOUND_COPY, static_cast<u8>(copy));
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_BOUND_FILL, static_cast<u8>(fill));
  }
  callee_arg_list sorted;
};

TEST_F(PouchUpkeepTest, CompactionKeepsTheReferencesOnTheirItems) {
  fake_neighbours(7);
  Slots pouch(24, {0, 0});
  pouch[0] = {30, 1};
  pouch[3] = {10, 5};
  pouch[7] = {20, 2};
  pouch[9] = {20, 4};
  pouch[12] = {40, 0};  // a count of 0 with an item stays
  fill(LIVE, pouch);
  // The selection and the bound slot both start on the stack {20, 2} in slot 7. Closing the gaps
  // gives 30, 10, 20, 20, 40, and the sort then puts the stack of 4 before the stack of 2.
  // References are found again by item id alone, so both end on slot 1, the first slot holding
  // item 20.
  references(7, 255, 3, 0x42);  // +1670 comes back as 7 (the state query)
  compact(0);
  EXPECT_EQ(read(LIVE), (Slots{{10, 5}, {20, 4}, {20, 2}, {30, 1}, {40, 0}}));
  EXPECT_EQ(sorted, std::vector<u32>{5});
  EXPECT_EQ(psp_load_u16(CHARACTER + PLAYER_CHARACTER_POUCH_SLOT), 1u);  // item 20: the first of the two
  EXPECT_EQ(psp_load_u16(CHARACTER + PLAYER_CHARACTER_BOUND_SLOT), 1u);   // slot 7 held item 20
  EXPECT_EQ(psp_load_u8(CHARACTER + PLAYER_CHARACTER_BOUND_COPY), 0u);    // slot 3 held item 10
  EXPECT_EQ(psp_load_u8(CHARACTER + PLAYER_CHARACTER_BOUND_FILL), 0x42u); // kept across the refresh
  EXPECT_EQ(calls(ge::player_item_state_refresh::address), 1u);
  EXPECT_EQ(calls(ge::pouch_load_copy::address), 0u);
}

TEST_F(PouchUpkeepTest, CompactionOfNoneAndOfTheCopy) {
  fake_neighbours(255);
  // A bound slot of 255 becomes the first empty slot; a copy byte of 255 stays.
  fill(LIVE, {{5, 1}, {0, 0}, {6, 1}});
  // With the bound slot at 255 the remembered item is 0, and the search for item 0 stops at the
  // first empty slot, which is 2 after compaction. The copy byte has its own test for 255 and
  // skips the search.
  references(2, 255, 255, 0);
  compact(0);
  EXPECT_EQ(read(LIVE), (Slots{{5, 1}, {6, 1}}));
  EXPECT_EQ(psp_load_u16(CHARACTER + PLAYER_CHARACTER_POUCH_SLOT), 1u);
  EXPECT_EQ(psp_load_u16(CHARACTER + PLAYER_CHARACTER_BOUND_SLOT), 2u);
  EXPECT_EQ(psp_load_u8(CHARACTER + PLAYER_CHARACTER_BOUND_COPY), 255u);

  // All 24 filled: 255 stays 255.
  Slots full;
  // No slot holds item 0 here, so the search runs to 24 and nothing is stored over the 255 that
  // the state query gave.
  for (u32 i = 0; i < 24; ++i) full.push_back({100 + i, 1});
  fill(LIVE, full);
  references(0, 255, 255, 0);
  compact(0);
  EXPECT_EQ(psp_load_u16(CHARACTER + PLAYER_CHARACTER_BOUND_SLOT), 255u);

  // An empty pouch: nothing compacted or re-pointed.
  sorted.clear();
  // The selection fix returns -1 for an empty pouch, and the routine leaves before the state query
  // and the sort. The query count of 2 comes from the two compactions above.
  fill(LIVE, {});
  references(4, 9, 9, 0);
  compact(0);
  EXPECT_TRUE(sorted.empty());
  EXPECT_EQ(psp_load_u16(CHARACTER + PLAYER_CHARACTER_BOUND_SLOT), 9u);
  EXPECT_EQ(calls(ge::player_state_value_get::address), 2u);

  // The copy in the keep case: compacted and sorted, not copied back, no re-find.
  fill(LIVE, {{5, 1}});
  fill(SAVED, {{0, 0}, {9, 2}, {0, 0}, {3, 1}});
  references(0, 255, 255, 0);
  compact(1);
  EXPECT_EQ(read(SAVED), (Slots{{3, 1}, {9, 2}}));
  EXPECT_EQ(psp_load_u16(CHARACTER + PLAYER_CHARACTER_BOUND_SLOT), 255u);
  EXPECT_EQ(calls(ge::pouch_load_copy::address), 0u);

  // Lobby mode (bit 0) or bit 3: the copy is compacted and loaded back, no reference touched.
  for (const u32 flags : {1u, 8u}) {
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, flags);
    fill(SAVED, {{0, 0}, {9, 2}});
    references(5, 6, 7, 8);
    const u32 before = calls(ge::player_state_value_get::address);
    compact(1);
    EXPECT_EQ(read(SAVED), (Slots{{9, 2}}));
    EXPECT_EQ(calls(ge::player_state_value_get::address), before);
    EXPECT_EQ(psp_load_u16(CHARACTER + PLAYER_CHARACTER_POUCH_SLOT), 5u);
    EXPECT_EQ(psp_load_u16(CHARACTER + PLAYER_CHARACTER_BOUND_SLOT), 6u);
  }
  // One load for each of the two flag values; the earlier compaction of the copy with no flag set
  // added none.
  EXPECT_EQ(calls(ge::pouch_load_copy::address), 2u);
  // The live pouch in lobby mode: compacted, nothing loaded.
  fill(LIVE, {{0, 0}, {4, 4}});
  // The flags word still holds 8 from the last pass of the loop, and both bits lead to the same
  // branch. That branch loads the copy back only for a non-zero source, so the count stays at 2.
  compact(0);
  EXPECT_EQ(read(LIVE), (Slots{{4, 4}}));
  EXPECT_EQ(calls(ge::pouch_load_copy::address), 2u);
}

TEST_F(PouchUpkeepTest, SelectionFixMovesToTheNextFilledSlot) {
  struct Case {
    u32 selected;
    Slots pouch;
    u32 result, stored;
  };
  Slots last(24, {0, 0});
  last[2] = {8, 1};
  Slots filled22(24, {0, 0});
  filled22[22] = {8, 1};
  // Slot 3 is filled and stays, and slot 1 steps over 2 to 3. Slot 5 runs past 23 and wraps round
  // to 2. Slot 23 with only 22 filled needs all 24 tries, the longest successful search. With an
  // empty pouch the result is -1 and the stored selection stays 6.
  for (const Case& c : {Case{3, {{1, 1}, {0, 0}, {0, 0}, {4, 1}}, 3, 3}, Case{1, {{1, 1}, {0, 0}, {0, 0}, {4, 1}}, 3, 3},
                        Case{5, last, 2, 2}, Case{23, filled22, 22, 22}, Case{6, {}, 0xFFFFFFFF, 6}}) {
    fill(LIVE, c.pouch);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_POUCH_SLOT, static_cast<u16>(c.selected));
    reg(R_A1) = CHARACTER;
    call(ge::player_pouch_selection_fix::address);
    EXPECT_EQ(reg(R_V0), c.result) << c.selected;
    EXPECT_EQ(psp_load_u16(CHARACTER + PLAYER_CHARACTER_POUCH_SLOT), c.stored);
  }
}

TEST_F(PouchUpkeepTest, SlotHoldsAvailableItem) {
  fill(LIVE, {{7, 2}, {7, 0}, {8, 1}});
  u32 answer = 1;
  fake_fn(ge::item_storage_item_query::address, [&answer] {
    EXPECT_EQ(guest_regs.r[R_A0], STORAGE);
    EXPECT_EQ(guest_regs.r[R_A1], 7u);
    EXPECT_EQ(guest_regs.r[R_A2] | guest_regs.r[R_A3], 0u);
    guest_regs.r[R_V0] = answer;
  });
  struct Case {
    u32 slot, item, answer, result;
  };
  // Slot and item are cut to their low 8 and 16 bits, so slot 0x100 means slot 0 and item 0x10007
  // means 7. The query's answer also counts by its low byte, which makes 0x100 a no.
  for (const Case c : {Case{0, 7, 1, 1}, Case{0, 0x10007, 1, 1}, Case{0, 7, 0x100, 0}, Case{1, 7, 1, 0},
                       Case{2, 7, 1, 0}, Case{255, 7, 1, 0}, Case{0x100, 7, 1, 1}}) {
    answer = c.answer;
    reg(R_A1) = c.slot;
    reg(R_A2) = c.item;
    call(ge::pouch_slot_holds_available_item::address);
    EXPECT_EQ(reg(R_V0), c.result) << c.slot << " " << c.item;
  }
  // The rows with an empty count, another item or slot 255 are settled before the query, which
  // leaves four of the seven rows to reach it.
  EXPECT_EQ(calls(ge::item_storage_item_query::address), 4u);
}

TEST_F(PouchUpkeepTest, CombinationLookupAndFit) {
  static constexpr u32 REC = 0x089A47D0 + 10 * 3;
  // The id 0xFFF0 has its top bit set, so the search must receive it sign-extended as 0xFFFFFFF0.
  fill(LIVE, {{0xFFF0, 1}, {40, 0}, {50, 2}});
  u32 record = REC, usable = 1;
  fake_fn(ge::combine_record_find::address, [&record] {
    EXPECT_EQ(guest_regs.r[R_A0], STORAGE);
    EXPECT_EQ(guest_regs.r[R_A1], 50u);           // item of slot b
    EXPECT_EQ(guest_regs.r[R_A2], 0xFFFFFFF0u);   // item of slot a, signed
    EXPECT_EQ(guest_regs.r[R_A3] | guest_regs.r[R_T0] | guest_regs.r[R_T1], 0u);
    guest_regs.r[R_V0] = record;
  });
  fake_fn(ge::combine_record_usable::address, [&usable] {
    EXPECT_EQ(guest_regs.r[R_A1], REC);
    EXPECT_EQ(guest_regs.r[R_A2] | guest_regs.r[R_A3], 0u);
    guest_regs.r[R_V0] = usable;
  });
  // The halfword at +2 of the record is the product: the lookup copies it to the context, and the
  // fit check compares it with the entry's item.
  psp_store_u16(REC + 2, 60);
  auto lookup = [this](u32 a, u32 b) {
    reg(R_A0) = CONTEXT;
    reg(R_A1) = a;
    reg(R_A2) = b;
    call(ge::menu_combine_lookup::address);
    return reg(R_V0);
  };
  // Marker values that a lookup ending before the record search must leave alone.
  psp_store_u32(CONTEXT + MENU_CONTEXT_PENDING_RECORD, 0x11);
  psp_store_u16(CONTEXT + MENU_CONTEXT_COMBINE_RESULT, 0x22);
  EXPECT_EQ(lookup(255, 2), 0u);
  EXPECT_EQ(lookup(2, 0x102), 0u);  // the same slot as bytes
  EXPECT_EQ(lookup(1, 2), 0u);      // slot a's count is 0
  EXPECT_EQ(psp_load_u32(CONTEXT + MENU_CONTEXT_PENDING_RECORD), 0x11u);
  EXPECT_EQ(psp_load_u16(CONTEXT + MENU_CONTEXT_COMBINE_RESULT), 0x22u);
  EXPECT_EQ(lookup(0, 2), 1u);
  EXPECT_EQ(psp_load_u32(CONTEXT + MENU_CONTEXT_PENDING_RECORD), REC);
  EXPECT_EQ(psp_load_u16(CONTEXT + MENU_CONTEXT_COMBINE_RESULT), 60u);
  // An unusable record still counts as found: the lookup returns 1 and keeps the record, and the
  // product becomes 0xFFFF.
  usable = 0;
  EXPECT_EQ(lookup(0, 2), 1u);
  EXPECT_EQ(psp_load_u16(CONTEXT + MENU_CONTEXT_COMBINE_RESULT), 0xFFFFu);
  // The search's answer is stored before it is tested, so a failed search clears the pending
  // record.
  record = 0;
  EXPECT_EQ(lookup(0, 2), 0u);
  EXPECT_EQ(psp_load_u32(CONTEXT + MENU_CONTEXT_PENDING_RECORD), 0u);

  // The fit of an entry: room = stack limit - count against the yield.
  psp_store_u32(CONTEXT + MENU_CONTEXT_PENDING_RECORD, REC);
  psp_store_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * 60 + ITEM_DATA_TABLE_STACK_LIMIT, 10);
  fake_fn(ge::combine_record_yield::address, [] {
    EXPECT_EQ(guest_regs.r[R_A1], REC);
    guest_regs.r[R_V0] = 5;
  });
  const u32 entry = 0x08A9C000;
  struct Case {
    u32 item, count, usable, result;
  };
  // With a limit of 10 and a yield of 5, counts of 10 and 12 leave room for 0 and -2, so nothing
  // fits. A count of 7 leaves 3, less than the yield, and gives 1. Counts of 5 and 4 leave 5 and 6
  // and give 2. Item 61 is not the product, and the last row's record is unusable, so both give
  // -1.
  for (const Case c : {Case{60, 10, 1, 0}, Case{60, 12, 1, 0}, Case{60, 7, 1, 1}, Case{60, 5, 1, 2}, Case{60, 4, 1, 2},
                       Case{61, 0, 1, 0xFFFFFFFF}, Case{60, 5, 0, 0xFFFFFFFF}}) {
    usable = c.usable;
    psp_store_u16(entry, static_cast<u16>(c.item));
    psp_store_u16(entry + 2, static_cast<u16>(c.count));
    reg(R_A0) = CONTEXT;
    reg(R_A1) = entry;
    call(ge::menu_combine_fit_check::address);
    EXPECT_EQ(reg(R_V0), c.result) << c.item << " " << c.count;
  }
  psp_store_u32(CONTEXT + MENU_CONTEXT_PENDING_RECORD, 0);
  reg(R_A0) = CONTEXT;
  reg(R_A1) = entry;
  call(ge::menu_combine_fit_check::address);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
}

TEST_F(PouchUpkeepTest, PendingGiftsAndThePairTest) {
  callee_arg_list given;
  fake_logged(ge::item_give_local::address, "", [] {
    EXPECT_EQ(guest_regs.r[R_A0], CHARACTER);
    EXPECT_EQ(guest_regs.r[R_A2], 1u);
    EXPECT_EQ(guest_regs.r[R_A3], 0u);
  });
  // Collects a1 of each call, the item given, in call order.
  given.bind(call_log, ge::item_give_local::address, 1);
  fake_fn(ge::pouch_save_copy::address, [] { EXPECT_EQ(guest_regs.r[R_A0], CHARACTER); });
  struct Case {
    u32 flags, a, b, lobby;
    std::vector<u32> given;
    u32 both;
  };
  // An id of 0xFFFF is passed over without stopping the loop, so the second gift is still given in
  // the first row. In the third row flag 0x8 is clear: nothing is given or saved although both ids
  // are set, and the both-set test still answers 1 because it does not look at the flag.
  for (const Case& c : {Case{0x8, 0xFFFF, 77, 0, {77}, 0}, Case{0x18, 5, 6, 1, {5, 6}, 1}, Case{0x10, 5, 6, 1, {}, 1},
                        Case{0x8, 0xFFFF, 0xFFFF, 0, {}, 0}, Case{0x8, 5, 0xFFFF, 0, {5}, 0}}) {
    given.clear();
    const u32 saves = calls(ge::pouch_save_copy::address);
    psp_store_u32(CONTEXT + MENU_CONTEXT_UI_FLAGS, c.flags);
    psp_store_u16(CONTEXT + MENU_CONTEXT_GIFT_A, static_cast<u16>(c.a));
    psp_store_u16(CONTEXT + MENU_CONTEXT_GIFT_B, static_cast<u16>(c.b));
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, c.lobby);
    reg(R_A0) = CONTEXT;
    call(ge::menu_pending_items_flush::address);
    EXPECT_EQ(given, c.given);
    // Only bit 0x8 is dropped, so 0x18 becomes 0x10.
    EXPECT_EQ(psp_load_u32(CONTEXT + MENU_CONTEXT_UI_FLAGS), c.flags & ~8u);
    EXPECT_EQ(psp_load_u16(CONTEXT + MENU_CONTEXT_GIFT_A), c.a);  // left as they are
    EXPECT_EQ(calls(ge::pouch_save_copy::address) - saves, (c.flags & 8) != 0 && c.lobby != 0 ? 1u : 0u);
    reg(R_A0) = CONTEXT;
    call(ge::menu_pending_items_both_set::address);
    EXPECT_EQ(reg(R_V0), c.both);
  }
  psp_store_u8(CONTEXT + MENU_CONTEXT_PAIR_VALUE_A, 3);
  psp_store_u8(CONTEXT + MENU_CONTEXT_PAIR_VALUE_B, 9);
  // The value is cut to 16 bits, not 8: 0x10009 becomes 9 and matches, while 0x109 stays 265 and
  // can equal neither byte.
  for (const auto& [value, result] : std::vector<std::pair<u32, u32>>{{3, 1}, {9, 1}, {0x10009, 1}, {0x109, 0}, {4, 0}}) {
    reg(R_A0) = CONTEXT;
    reg(R_A1) = value;
    call(ge::menu_byte_pair_contains::address);
    EXPECT_EQ(reg(R_V0), result) << value;
  }
}

}  // namespace
