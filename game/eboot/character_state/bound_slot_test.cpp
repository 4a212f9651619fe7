// The bound pouch slot: the refresh of category, stock, capacity, fill and copy byte, the copy
// setters, and emptying a pouch slot with the bound slot repaired by the emptied item's class.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/item_data_table.h"

namespace {

namespace eb = game::eboot;

// Runs the bound-slot routines on hand-built guest memory: a character, a game state and an item
// storage address, each at its own fixed place. The slot pointer, item data and slot selection
// calls are faked, while the skill list, the copy setters and the refresh inside a clear run for
// real. Most tests walk a table of cases, planting recognisable values in the fields before each
// call so that both a wrong write and a missing one show. The fixture starts every test with a
// local character wearing kind-6 equipment.
constexpr u32 CHARACTER = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 STORAGE = 0x08C00000;
constexpr u32 EQUIP_ID = 33;

// A slot is four bytes, the item id in the first half and the count in the second.
u32 slot(u32 s) { return GAME_STATE + GAME_STATE_POUCH + 4 * s; }
u32 item_data(u32 id) { return ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * id; }
u32 field8(u32 offset) { return psp_load_u8(CHARACTER + offset); }
u32 field16(u32 offset) { return psp_load_u16(CHARACTER + offset); }

class BoundSlotTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    // The two equal indexes make the character local; tests change the character's index to make
    // it someone else's.
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_PLAYER_INDEX, 2);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_EQUIP_KIND, 6);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_EQUIP_ID, EQUIP_ID);
    // Equipment 33 points at capacity row 3, which is why the tests fill the table from 32 * 3.
    psp_store_u8(EQUIP_KIND6_TABLE + EQUIP_KIND6_RECORD_SIZE * EQUIP_ID + EQUIP_KIND6_RECORD_CAPACITY_ROW, 3);
    fake_fn(eb::pouch_slot_ptr::address, [] {
      // A slot number of 25 or more falls back to slot 0, which the case with bound slot 30 relies
      // on.
      const u32 s = guest_regs.r[R_A1] < 25 ? guest_regs.r[R_A1] : 0;
      guest_regs.r[R_V0] = guest_regs.r[R_A0] + GAME_STATE_POUCH + 4 * s;
    });
    fake_fn(eb::pouch_slot_item_data::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], STORAGE);
      const u32 s = guest_regs.r[R_A1] < 25 ? guest_regs.r[R_A1] : 0;
      guest_regs.r[R_V0] = item_data(psp_load_u16(slot(s)));
    });
    // The answer is read when the fake is called, so a test can change `selected` for each case.
    fake_logged(eb::pouch_category_slot_select::address, "", [this] { guest_regs.r[R_V0] = selected; });
  }
  static void put(u32 s, u32 id, u32 count) {
    psp_store_u16(slot(s), id);
    psp_store_u16(slot(s) + 2, count);
  }
  static void item(u32 id, u32 cls, u32 limit, u32 category) {
    psp_store_u8(item_data(id) + ITEM_DATA_TABLE_KIND, cls);
    psp_store_u8(item_data(id) + ITEM_DATA_TABLE_STACK_LIMIT, limit);
    // Written as 16 bits so that a value such as 0x105 puts a nonzero byte beside the category;
    // code reading more than the byte would not get 5.
    psp_store_u16(item_data(id) + ITEM_DATA_TABLE_CATEGORY, category);
  }
  void refresh() {
    reg(R_A0) = CHARACTER;
    call(eb::player_bound_slot_refresh::address);
  }
  u32 clear(u32 s) {
    reg(R_A0) = CHARACTER;
    reg(R_A1) = s;
    call(eb::pouch_slot_clear_local::address);
    return reg(R_V0);
  }
  // The skill list is read for real: skills 170 and 217 in entries 0 and 1.
  static void skills(bool with170, bool with217) {
    // The filler ids 1 and 2 match neither skill, so each flag alone decides whether its skill is
    // found.
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_SKILL_IDS, with170 ? 170 : 1);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_SKILL_IDS + 1, with217 ? 217 : 1);
    for (u32 i = 2; i < 6; ++i) psp_store_u8(CHARACTER + PLAYER_CHARACTER_SKILL_IDS + i, 2);
  }
  u32 selected = 0;
};

TEST_F(BoundSlotTest, CopySettersWriteOnlyTheCopyByte) {
  psp_store_u16(CHARACTER + PLAYER_CHARACTER_BOUND_SLOT, 0x0117);
  reg(R_A0) = CHARACTER;
  call(eb::player_bound_copy_set::address);
  EXPECT_EQ(field8(PLAYER_CHARACTER_BOUND_COPY), 0x17u);
  EXPECT_EQ(field16(PLAYER_CHARACTER_BOUND_SLOT), 0x0117u);
  // The neighbouring bytes must still be zero, which shows the store is one byte wide.
  EXPECT_EQ(field8(PLAYER_CHARACTER_BOUND_COPY + 1), 0u);
  reg(R_A0) = CHARACTER;
  call(eb::player_bound_copy_clear::address);
  EXPECT_EQ(field8(PLAYER_CHARACTER_BOUND_COPY), 255u);
  EXPECT_EQ(field8(PLAYER_CHARACTER_BOUND_COPY - 1), 0u);
}

TEST_F(BoundSlotTest, RefreshTakesCategoryStockAndCapacityOfTheBoundSlot) {
  item(70, 2, 20, 0x105);  // category byte 5
  item(71, 2, 255, 6);
  for (u32 c = 0; c < 32; ++c) psp_store_u8(CAPACITY_TABLE + 32 * 3 + c, 10 + c);
  // The highest byte value, so that the extra unit from skill 170 wraps to 0 for item 72.
  psp_store_u8(CAPACITY_TABLE + 32 * 3 + 7, 255);
  item(72, 2, 9, 7);
  struct Case {
    u32 id, count; bool skill170;
    u32 category, stock, capacity;
  } const cases[] = {
      {70, 12, false, 5, 12, 15},
      {70, 0xFFFF, true, 5, 0xFFFF, 16},  // skill 170 adds one
      {71, 3, false, 6, 255, 16},         // a full-stack item: stock 255 whatever the count
      {72, 1, true, 7, 1, 0},             // 255 + 1 wraps to 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    put(4, c.id, c.count);
    skills(c.skill170, false);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_BOUND_SLOT, 4);
    // Fill must drop from 9 to 0 and the copy byte must stay 0x44, so both start from values the
    // refresh would not produce here.
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_BOUND_FILL, 9);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_BOUND_COPY, 0x44);
    refresh();
    EXPECT_EQ(field8(PLAYER_CHARACTER_BOUND_CATEGORY), c.category);
    EXPECT_EQ(field16(PLAYER_CHARACTER_BOUND_STOCK), c.stock);
    EXPECT_EQ(field8(PLAYER_CHARACTER_BOUND_CAPACITY), c.capacity);
    EXPECT_EQ(field8(PLAYER_CHARACTER_BOUND_FILL), 0u);
    EXPECT_EQ(field8(PLAYER_CHARACTER_BOUND_COPY), 0x44u);  // kinds other than 10 keep it
  }
}

TEST_F(BoundSlotTest, RefreshDoesNothingOutsideItsCase) {
  item(70, 2, 20, 5);
  put(4, 70, 12);
  // Each case breaks one condition: another player's character, equipment kind 5, equipment kind
  // 7, and no slot bound.
  struct Case { u32 player, equip_kind, bound; } const cases[] = {{3, 6, 4}, {2, 5, 4}, {2, 7, 4}, {2, 6, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.player << " " << c.equip_kind << " " << c.bound);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_PLAYER_INDEX, c.player);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_EQUIP_KIND, c.equip_kind);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_BOUND_SLOT, c.bound);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_BOUND_FILL, 9);
    refresh();
    EXPECT_EQ(field8(PLAYER_CHARACTER_BOUND_CATEGORY), 0u);
    EXPECT_EQ(field16(PLAYER_CHARACTER_BOUND_STOCK), 0u);
    // The planted 9 survives only if the refresh left before its reset of the fill.
    EXPECT_EQ(field8(PLAYER_CHARACTER_BOUND_FILL), 9u);
  }
}

TEST_F(BoundSlotTest, KindTenWithSkill217CopiesTheBoundSlot) {
  item(70, 2, 20, 5);
  item(128, 2, 20, 8);
  // Item 0 has a category of its own, so reading an empty slot in place of the filled one would
  // give 9 instead of 5 or 8.
  item(0, 0, 0, 9);
  struct Case {
    u32 bound, id; bool skill217;
    u32 copy, category;
  } const cases[] = {
      {4, 70, true, 4, 5},
      {4, 128, true, 255, 8},   // item 128 is never copied
      {4, 70, false, 255, 5},
      {24, 70, true, 24, 5},    // slot 24 of the wide pouch
      {30, 70, true, 30, 5},    // past the pouch: slot 0 is read, as the slot pointer does
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bound << " " << c.id << " " << c.skill217);
    // Empties the whole pouch so that an item left by the previous case cannot be read by mistake.
    for (u32 s = 0; s < 25; ++s) put(s, 0, 0);
    put(c.bound < 25 ? c.bound : 0, c.id, 2);
    skills(false, c.skill217);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_KIND, 10);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_BOUND_SLOT, c.bound);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_BOUND_COPY, 0x44);
    refresh();
    EXPECT_EQ(field8(PLAYER_CHARACTER_BOUND_COPY), c.copy);
    EXPECT_EQ(field8(PLAYER_CHARACTER_BOUND_CATEGORY), c.category);
  }
  // An empty bound slot is not copied either.
  for (u32 s = 0; s < 25; ++s) put(s, 0, 0);
  // The character is still kind 10 and the last case left 30 in the copy byte, so the 255 below
  // has to come from this refresh.
  psp_store_u16(CHARACTER + PLAYER_CHARACTER_BOUND_SLOT, 4);
  skills(false, true);
  refresh();
  EXPECT_EQ(field8(PLAYER_CHARACTER_BOUND_COPY), 255u);
}

TEST_F(BoundSlotTest, ClearRefusesOtherPlayersAndSlotsOutsideTheFirst24) {
  put(0, 70, 3);
  put(23, 71, 3);
  put(24, 72, 3);
  // 0xFFFF and 0x8000 are negative as 16-bit numbers and 0x7FFF is far too large; slot 24 is the
  // first one past the limit.
  struct Case { u32 player, s, result; } const cases[] = {
      {3, 0, 2}, {2, 24, 2}, {2, 0x7FFF, 2}, {2, 0xFFFF, 2}, {2, 0x8000, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.player << " " << c.s);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_PLAYER_INDEX, c.player);
    EXPECT_EQ(clear(c.s), c.result);
  }
  // Read as one little-endian word, the id is the low half and the count the high half.
  EXPECT_EQ(psp_load_u32(slot(0)), 70u | 3u << 16);
  EXPECT_EQ(psp_load_u32(slot(24)), 72u | 3u << 16);
  psp_store_u16(CHARACTER + PLAYER_CHARACTER_PLAYER_INDEX, 2);
  EXPECT_EQ(clear(0x10017), 1u);  // 16 bits: slot 23
  EXPECT_EQ(psp_load_u32(slot(23)), 0u);
  put(5, 0, 7);
  EXPECT_EQ(clear(5), 0u);  // already empty: the count is zeroed all the same
  EXPECT_EQ(psp_load_u32(slot(5)), 0u);
  // No item data is set up in this test, so the emptied item has class 0 and no selection is asked
  // for.
  EXPECT_TRUE(call_log.empty());
}

TEST_F(BoundSlotTest, ClearRepairsTheBoundSlotByTheItemsClass) {
  // One item for each path: class 2, class 3, and a class that leaves the binding alone.
  item(80, 2, 9, 1);
  item(81, 3, 9, 1);
  item(82, 4, 9, 1);
  // Category 1 gives 41, the capacity expected after the rebind.
  for (u32 c = 0; c < 32; ++c) psp_store_u8(CAPACITY_TABLE + 32 * 3 + c, 40 + c);
  skills(false, false);
  struct Case {
    u32 id, kind, bound, select_answer;
    u32 selects, select_a1, select_a2, bound_after, stock_after, capacity_after, fill_after, copy_after;
  } const cases[] = {
      {80, 1, 6, 3, 1, 6, 1, 6, 0, 0, 0, 0x44},        // another allowed item: bound stays, fields cleared
      {80, 1, 9, 3, 1, 9, 1, 9, 7, 8, 9, 0x44},        // another slot is bound
      {80, 1, 6, 0x1FF, 1, 6, 1, 255, 0, 0, 0, 0x44},  // none left: unbound
      {80, 9, 6, 255, 1, 6, 1, 6, 7, 8, 9, 0x44},      // kinds 9 and 10 keep everything
      {80, 10, 6, 255, 1, 6, 1, 6, 7, 8, 9, 0x44},
      {81, 1, 6, 0x10012, 1, 24, 2, 0x12, 5, 41, 0, 255},  // rebound from slot 24 forward, then refreshed
      {81, 1, 9, 3, 0, 0, 0, 9, 7, 8, 9, 0x44},        // another slot is bound
      {82, 1, 6, 3, 0, 0, 0, 6, 7, 8, 9, 0x44},        // other classes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.kind << " " << c.bound);
    put(6, c.id, 2);
    // The rebind to slot 0x12 then gives stock 5 from this count, where the planted stock is 7.
    put(0x12, 80, 5);  // what the rebind finds
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_KIND, c.kind);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_BOUND_SLOT, c.bound);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_BOUND_STOCK, 7);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_BOUND_CAPACITY, 8);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_BOUND_FILL, 9);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_BOUND_COPY, 0x44);
    // Logged calls pile up across cases; clearing them makes entry 0 the call of the current case.
    call_log.clear();
    // Answers wider than needed check the widths: 0x1FF must count as none, and 0x10012 must be
    // stored as 0x12.
    selected = c.select_answer;
    EXPECT_EQ(clear(6), 1u);
    EXPECT_EQ(psp_load_u32(slot(6)), 0u);
    // An assertion that stops the test, because the lines below index the log and need the entry
    // to exist.
    ASSERT_EQ(call_log.size(), c.selects);
    if (c.selects) {
      EXPECT_EQ(call_log[0].arg(0), CHARACTER);
      EXPECT_EQ(call_log[0].arg(1), c.select_a1);
      EXPECT_EQ(call_log[0].arg(2), c.select_a2);
    }
    EXPECT_EQ(field16(PLAYER_CHARACTER_BOUND_SLOT), c.bound_after);
    EXPECT_EQ(field16(PLAYER_CHARACTER_BOUND_STOCK), c.stock_after);
    EXPECT_EQ(field8(PLAYER_CHARACTER_BOUND_CAPACITY), c.capacity_after);
    EXPECT_EQ(field8(PLAYER_CHARACTER_BOUND_FILL), c.fill_after);
    // In the rebind case the character is kind 1, whose copy byte the refresh does not touch, so
    // the 255 comes from the clear made before it.
    EXPECT_EQ(field8(PLAYER_CHARACTER_BOUND_COPY), c.copy_after);
  }
}

}  // namespace
