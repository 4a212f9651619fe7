// Giving to and taking from the local player's pouch: stack limits, result codes, the obtained
// record, and the bound and second-slot upkeep that follows a change.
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

constexpr u32 CHARACTER = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 STORAGE = 0x08C00000;
constexpr u32 POUCH = 0x6AEA6;

u32 slot(u32 s) { return GAME_STATE + POUCH + 4 * s; }
u32 item_data(u32 id) { return ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * id; }

class ItemGiveTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 3);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_PLAYER_INDEX, 3);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_BOUND_SLOT, NO_POUCH_SLOT);
    // Slot 25 and above would give slot 0; the routines here ask only 0 to 23.
    fake_fn(eb::pouch_slot_ptr::address, [] {
      EXPECT_LT(guest_regs.r[R_A1], 24u);
      guest_regs.r[R_V0] = guest_regs.r[R_A0] + POUCH + 4 * guest_regs.r[R_A1];
    });
    fake_fn(eb::pouch_count_item::address, [] {
      guest_regs.r[R_V0] = 0;
      for (u32 s = 0; s < 24; ++s)
        if (psp_load_u16(slot(s)) == (guest_regs.r[R_A1] & 0xFFFF)) {
          guest_regs.r[R_V0] = kit::sext16(psp_load_u16(slot(s) + 2));
          break;
        }
    });
    fake_fn(eb::pouch_slot_item_data::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], STORAGE);
      guest_regs.r[R_V0] = item_data(psp_load_u16(slot(guest_regs.r[R_A1] % 25)));
    });
    fake_logged(eb::item_obtained_mark::address);
    fake_logged(eb::pouch_category_slot_select::address, "", [this] { guest_regs.r[R_V0] = selected; });
    fake_logged(eb::pouch_next_flagged_slot::address, "", [] { guest_regs.r[R_V0] = 17; });
  }
  // The logged calls to one neighbour: the marks recorded, the category slots selected and the
  // next flagged slots asked.
  std::vector<guest_call> calls_to(u32 fn) const {
    std::vector<guest_call> out;
    for (const guest_call& c : call_log)
      if (c.fn == fn) out.push_back(c);
    return out;
  }
  std::vector<guest_call> marks() const { return calls_to(eb::item_obtained_mark::address); }
  std::vector<guest_call> selects() const { return calls_to(eb::pouch_category_slot_select::address); }
  std::vector<guest_call> nexts() const { return calls_to(eb::pouch_next_flagged_slot::address); }
  static void put(u32 s, u32 id, u32 count) {
    psp_store_u16(slot(s), id);
    psp_store_u16(slot(s) + 2, count);
  }
  static void item(u32 id, u32 kind, u32 flags, u32 limit) {
    psp_store_u8(item_data(id) + ITEM_DATA_TABLE_KIND, kind);
    psp_store_u8(item_data(id) + ITEM_DATA_TABLE_USE_BITS, flags);
    psp_store_u8(item_data(id) + ITEM_DATA_TABLE_STACK_LIMIT, limit);
  }
  u32 give(u32 id, u32 count, u32 quiet = 0) {
    reg(R_A0) = CHARACTER;
    reg(R_A1) = id;
    reg(R_A2) = count;
    reg(R_A3) = quiet;
    call(eb::item_give_local::address);
    return reg(R_V0);
  }
  u32 selected = 0;
};

TEST_F(ItemGiveTest, StacksFollowTheLimitAndReportWhatHappened) {
  struct Case {
    u32 before_count;  // 0: not in the pouch
    u32 limit, give;
    u32 result, after_id, after_count;
  } const cases[] = {
      {0, 3, 5, 0, 40, 3},            // a new stack cut to the limit
      {0, 3, 2, 0, 40, 2},
      {3, 3, 5, 3, 40, 3},            // already full
      {3, 3, 1, 3, 40, 3},
      {5, 3, 1, 3, 40, 3},            // above the limit: full, brought down to it
      {2, 3, 2, 2, 40, 3},            // cut back
      {1, 3, 1, 1, 40, 2},
      {2, 3, 1, 1, 40, 3},            // exactly the limit
      {2, 3, 0xFFFE, 4, 0, 0},        // taken to 0: emptied
      {2, 3, 0xFFFD, 4, 0, 0},        // below 0: emptied
      {3, 3, 0xFFFF, 1, 40, 2},
      {5, 3, 0xFFFF, 2, 40, 3},       // a stack above the limit is cut even when taking
      {0, 3, 0xFFFF, 5, 0, 0},        // taking what is not there
      {0, 3, 0, 5, 0, 0},             // nothing to place
      {0, 255, 0xFFFF, 0, 40, 255},   // a full-stack item: any count gives 255
      {0, 255, 1, 0, 40, 255},
      {7, 255, 0xFFF0, 2, 40, 255},
      {255, 255, 1, 3, 40, 255},
      {1, 99, 0x10001, 1, 40, 2},     // only 16 bits of the count count
  };
  item(40, 0, 1, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before_count << " " << c.limit << " " << c.give);
    for (u32 s = 0; s < 24; ++s) put(s, s < 6 ? 100 + s : 0, s < 6 ? 1 : 0);
    if (c.before_count != 0) put(9, 40, c.before_count);
    psp_store_u8(item_data(40) + ITEM_DATA_TABLE_STACK_LIMIT, c.limit);
    call_log.clear();
    const u32 where = c.before_count != 0 ? 9 : 6;
    EXPECT_EQ(give(40, c.give), c.result);
    EXPECT_EQ(psp_load_u16(slot(where)), c.after_id);
    EXPECT_EQ(psp_load_u16(slot(where) + 2), c.after_count);
    const bool recorded = c.result <= 3;
    ASSERT_EQ(marks().size(), recorded ? 1u : 0u);
    if (recorded) {
      EXPECT_EQ(marks()[0].arg(0), STORAGE);
      EXPECT_EQ(marks()[0].arg(1), 40u);
    }
  }
}

TEST_F(ItemGiveTest, RefusalsChangeNothingAndAnswerZero) {
  item(128, 0, 0, 9);
  item(1260, 0, 0, 9);
  item(1261, 0, 0, 9);
  struct Case { u32 player, id, result; } const cases[] = {
      {2, 40, 0}, {3, 128, 0}, {3, 0x10080, 0}, {3, 1261, 0}, {3, 0xFFFF, 0}, {3, 1260, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_PLAYER_INDEX, c.player);
    put(0, 0, 0);
    EXPECT_EQ(give(c.id, 1), c.result);
    const bool placed = c.id == 1260;
    EXPECT_EQ(psp_load_u16(slot(0)), placed ? 1260u : 0u);
    EXPECT_EQ(marks().size(), placed ? 1u : 0u);
    call_log.clear();
  }
}

TEST_F(ItemGiveTest, QuietGivesAreNotRecordedAndAFullPouchLosesTheUnits) {
  item(40, 0, 1, 9);
  EXPECT_EQ(give(40, 1, 0x101), 0u);  // low byte set: quiet
  EXPECT_EQ(give(40, 1, 0x1), 1u);
  EXPECT_TRUE(marks().empty());
  EXPECT_EQ(give(40, 1, 0x100), 1u);  // low byte 0
  EXPECT_EQ(marks().size(), 1u);
  for (u32 s = 0; s < 24; ++s) put(s, 200 + s, 1);
  item(41, 0, 1, 9);
  EXPECT_EQ(give(41, 2), 5u);
  for (u32 s = 0; s < 24; ++s) EXPECT_EQ(psp_load_u16(slot(s)), 200 + s);
  EXPECT_EQ(marks().size(), 1u);
}

TEST_F(ItemGiveTest, EmptyingClearsTheSlotWhileItStillHoldsTheItem) {
  // The slot clear rebinds when the emptied item of class 3 sat in the bound slot; it can tell
  // the class only while the slot still names the item.
  item(40, 3, 1, 9);
  put(4, 40, 2);
  psp_store_u16(CHARACTER + PLAYER_CHARACTER_BOUND_SLOT, 4);
  selected = 7;
  EXPECT_EQ(give(40, 0xFFFE), 4u);
  ASSERT_EQ(selects().size(), 1u);
  EXPECT_EQ(selects()[0].arg(0), CHARACTER);
  EXPECT_EQ(selects()[0].arg(1), 24u);
  EXPECT_EQ(selects()[0].arg(2), 2u);
  EXPECT_EQ(psp_load_u16(CHARACTER + PLAYER_CHARACTER_BOUND_SLOT), 7u);
  EXPECT_EQ(psp_load_u32(slot(4)), 0u);
  EXPECT_TRUE(marks().empty());
}

TEST_F(ItemGiveTest, SecondSlotMovesOnUnlessItsItemKeepsIt) {
  item(40, 0, 0, 9);
  item(50, 0, 1, 9);  // the flag value 1 keeps the second slot
  item(51, 0, 3, 9);  // other flag values do not
  struct Case { u32 second_item, moves; } const cases[] = {{50, 0}, {51, 1}, {0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second_item);
    for (u32 s = 0; s < 24; ++s) put(s, 0, 0);
    put(2, c.second_item, c.second_item ? 1 : 0);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_POUCH_SLOT, 2);
    call_log.clear();
    EXPECT_EQ(give(40, 1), 0u);
    ASSERT_EQ(nexts().size(), c.moves);
    EXPECT_EQ(psp_load_u16(CHARACTER + PLAYER_CHARACTER_POUCH_SLOT), c.moves ? 17u : 2u);
    if (c.moves) {
      EXPECT_EQ(nexts()[0].arg(0), CHARACTER);
      EXPECT_EQ(nexts()[0].arg(1), 2u);
      EXPECT_EQ(nexts()[0].arg(2), 0u);
    }
  }
  // An existing stack leaves the second slot alone.
  call_log.clear();
  EXPECT_EQ(give(40, 1), 1u);
  EXPECT_TRUE(nexts().empty());
}

TEST_F(ItemGiveTest, ANewBoundItemReselectsTheBoundSlot) {
  item(60, ITEM_DATA_TABLE_BOUND_KIND, 1, 9);  // bound kind; flag 1 so the second slot stays
  item(61, ITEM_DATA_TABLE_BOUND_KIND, 1, 9);
  item(62, 0, 1, 9);
  struct Case {
    u32 kind, bound, bound_item;  // bound_item: what sits in the bound slot (slot 3)
    u32 select_a1, select_a2;     // 0xFFFF: no select
  } const cases[] = {
      {0, 0, 0, 0, 2},             // the new stack lands in the bound slot itself (slot 0)
      {1, NO_POUCH_SLOT, 0, 0, 2}, // kind 1 with no bound slot
      {5, NO_POUCH_SLOT, 0, 0, 2},
      {1, 3, 62, 3, 0},            // the bound slot holds an item of another kind
      {5, 3, 61, 0xFFFF, 0},       // the bound slot already holds a bound item
      {2, NO_POUCH_SLOT, 0, 0xFFFF, 0},  // other character kinds keep it
      {0, 3, 62, 0xFFFF, 0},
  };
  // The refresh after a reselection runs for real on the slot chosen (11): it takes that slot's
  // stock and the capacity of its category and zeroes the fill.
  psp_store_u8(CHARACTER + PLAYER_CHARACTER_EQUIP_KIND, 6);
  psp_store_u8(0x089786F8, 0x42);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.bound << " " << c.bound_item);
    for (u32 s = 0; s < 24; ++s) put(s, 0, 0);
    put(11, 61, 0x34);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_BOUND_FILL, 9);
    if (c.bound_item) put(3, c.bound_item, 1);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_KIND, c.kind);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_BOUND_SLOT, c.bound);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_POUCH_SLOT, 3);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_BOUND_STOCK, 0x1234);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_BOUND_STOCK_COPY, 0x5555);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_BOUND_CAPACITY, 0x42);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_BOUND_CAP_COPY, 0x77);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_BOUND_FILL_MIRROR, 0x66);
    call_log.clear();
    selected = 11;
    EXPECT_EQ(give(60, 1), 0u);
    const bool reselected = c.select_a1 != 0xFFFF;
    ASSERT_EQ(selects().size(), reselected ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(CHARACTER + PLAYER_CHARACTER_BOUND_FILL), reselected ? 0u : 9u);
    EXPECT_EQ(psp_load_u16(CHARACTER + PLAYER_CHARACTER_BOUND_STOCK), reselected ? 0x34u : 0x1234u);
    EXPECT_EQ(psp_load_u16(CHARACTER + PLAYER_CHARACTER_BOUND_SLOT), reselected ? 11u : c.bound);
    if (reselected) {
      EXPECT_EQ(selects()[0].arg(0), CHARACTER);
      EXPECT_EQ(selects()[0].arg(1), c.select_a1);
      EXPECT_EQ(selects()[0].arg(2), c.select_a2);
    }
    const bool own_slot = c.bound == 0;  // the copies are taken only then
    EXPECT_EQ(psp_load_u16(CHARACTER + PLAYER_CHARACTER_BOUND_STOCK_COPY), own_slot ? 0x34u : 0x5555u);
    EXPECT_EQ(psp_load_u8(CHARACTER + PLAYER_CHARACTER_BOUND_CAP_COPY), own_slot ? 0x42u : 0x77u);
    EXPECT_EQ(psp_load_u8(CHARACTER + PLAYER_CHARACTER_BOUND_FILL_MIRROR), own_slot ? 0u : 0x66u);
  }
  // An item not of the bound kind never touches the bound slot.
  call_log.clear();
  for (u32 s = 0; s < 24; ++s) put(s, 0, 0);
  psp_store_u8(CHARACTER + PLAYER_CHARACTER_KIND, 1);
  psp_store_u16(CHARACTER + PLAYER_CHARACTER_BOUND_SLOT, NO_POUCH_SLOT);
  EXPECT_EQ(give(62, 1), 0u);
  EXPECT_TRUE(selects().empty());
}

TEST_F(ItemGiveTest, AChangedBoundStackUpdatesTheStockAndLowersTheFill) {
  item(60, ITEM_DATA_TABLE_BOUND_KIND, 1, 9);
  struct Case {
    u32 bound, before, give, fill;
    u32 stock, fill_after, mirror_after;
  } const cases[] = {
      {5, 4, 0xFFFF, 6, 3, 3, 3},      // fell below the fill: both lowered
      {5, 4, 0xFFFF, 3, 3, 3, 0x99},   // equal: kept
      {5, 4, 2, 9, 6, 6, 6},
      {5, 4, 0xFFFC, 2, 0, 0, 0x99},   // emptied: the slot clear zeroes stock and fill first
      {6, 4, 0xFFFF, 6, 0x1111, 6, 0x99},  // another slot is bound
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bound << " " << c.before << " " << c.give);
    for (u32 s = 0; s < 24; ++s) put(s, 0, 0);
    put(5, 60, c.before);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_BOUND_SLOT, c.bound);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_BOUND_STOCK, 0x1111);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_BOUND_STOCK_COPY, 0x1111);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_BOUND_FILL, c.fill);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_BOUND_FILL_MIRROR, 0x99);
    give(60, c.give);
    EXPECT_EQ(psp_load_u16(CHARACTER + PLAYER_CHARACTER_BOUND_STOCK), c.stock);
    EXPECT_EQ(psp_load_u16(CHARACTER + PLAYER_CHARACTER_BOUND_STOCK_COPY), c.stock);
    EXPECT_EQ(psp_load_u8(CHARACTER + PLAYER_CHARACTER_BOUND_FILL), c.fill_after);
    EXPECT_EQ(psp_load_u8(CHARACTER + PLAYER_CHARACTER_BOUND_FILL_MIRROR), c.mirror_after);
  }
  ASSERT_EQ(selects().size(), 1u);  // only the slot clear of the emptied stack asks
  EXPECT_EQ(selects()[0].arg(1), 5u);
  EXPECT_EQ(selects()[0].arg(2), 1u);
}

TEST_F(ItemGiveTest, FreeSlotIsAskedOnlyForTheLocalPlayer) {
  struct Case { u32 player, empty_slot, expected; } const cases[] = {
      {3, 0, 1}, {3, 23, 1}, {3, 24, 0}, {3, 99, 0}, {4, 99, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.player << " " << c.empty_slot);
    for (u32 s = 0; s < 25; ++s) put(s, s == c.empty_slot ? 0 : 300 + s, 0);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_PLAYER_INDEX, c.player);
    reg(R_A0) = CHARACTER;
    call(eb::pouch_has_free_slot::address);
    EXPECT_EQ(reg(R_V0), c.expected);
  }
}

}  // namespace
