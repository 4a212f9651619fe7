/*
 * Runs roster_order_price, roster_order_place and roster_order_handover on hand-built guest memory
 * and checks the registers, bytes and calls that result. A test stores the menu, table and
 * game-state fields the routine reads, sets the argument registers where it needs them, and calls
 * the routine by address. Callees are replaced by fakes that note their arguments and answer
 * through v0, so the checks cover what is passed on as well as what is stored. The handover tests
 * build on the base fixture with an order entry, its result set and a prefilled item list.
 */
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/game_sub/globals.h"
#include "game_records/lobby_task/roster_menu_state.h"

namespace lt = game::lobby_task;

namespace {

// The bases differ so that a fake can tell from a0 which object it was handed. STORAGE, MANAGER,
// SUB and PLAYER serve only as such values; the tests store no fields behind them.
constexpr u32 GS = 0x08A00000;
constexpr u32 MENU = 0x08B00000;
constexpr u32 STORAGE = 0x08B10000;
constexpr u32 MANAGER = 0x08B20000;
constexpr u32 SUB = 0x08B30000;
constexpr u32 PLAYER = 0x08B40000;

u32 record(u32 i) { return GS + GAME_STATE_ROSTER_RECORDS + ROSTER_RECORD_SIZE * i; }

class RosterOrdersTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    // The routines find these objects through global pointers, so the pointers must be in place
    // before a call.
    psp_store_u32(GAME_STATE_PTR, GS);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    psp_store_u32(PLAYER_MANAGER_PTR, MANAGER);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, SUB);
  }
  // order_item_index answers `index` (a byte) and notes the id it was asked for.
  void fake_index(u32 index) {
    // The id is read from a1, the second argument. All 32 bits of the answer are the test's
    // choice, which lets a test put junk above the byte that counts.
    fake_fn(lt::order_item_index::address, [this, index] {
      asked_id = reg(R_A1);
      reg(R_V0) = index;
    });
  }
  u32 asked_id = 0;
};

// ---- roster_order_price ----

struct PriceCase {
  u32 base, percent, level, quantity, expected;
};

// The price is base * percent / 100, cut to a whole number, then times the quantity. Case 2 gives
// 32, where multiplying first would give 33 * 50 * 2 / 100 = 33. In case 3, 637,500 - 9 * 65,536 =
// 47,676.
TEST_F(RosterOrdersTest, PriceDropsTheRemainderBeforeTheQuantity) {
  const PriceCase cases[] = {
      {100, 150, 4, 3, 450},
      {33, 50, 1, 2, 32},        // 1,650 / 100 = 16, then x 2
      {1000, 250, 9, 255, 47676},  // 2,500 x 255 = 637,500, kept to 16 bits
      {7, 100, 0x105, 0x203, 21},  // only the low bytes of the level and the quantity count
  };
  for (const PriceCase& c : cases) {
    SCOPED_TRACE(c.base);
    fake_index(0xFFFFFF02);  // entry 2, the upper bits ignored
    // An entry is 4 bytes with its base price in the upper halfword, so entry 2 has its price at
    // byte 10. The entries on both sides get 0xFFFF, so an index off by one changes the result.
    psp_store_u16(ROSTER_ORDER_ENTRIES + 2 + 4 * 2, c.base);
    psp_store_u16(ROSTER_ORDER_ENTRIES + 2 + 4 * 1, 0xFFFF);
    psp_store_u16(ROSTER_ORDER_ENTRIES + 2 + 4 * 3, 0xFFFF);
    // Levels count from 1, hence the - 1: level 0x105 is cut to 5 and uses byte 4 of the table.
    psp_store_u8(ROSTER_ORDER_LEVEL_PERCENTS - 1 + (c.level & 0xFF), c.percent);
    reg(R_A0) = MENU;
    reg(R_A1) = c.level;
    reg(R_A2) = 0x1234;
    reg(R_A3) = c.quantity;
    call(lt::roster_order_price::address);
    EXPECT_EQ(reg(R_V0), c.expected);
    EXPECT_EQ(asked_id, 0x1234u);
  }
}

// The index byte 0xFF means -1. A price is planted just where entry -1 would have it, along with
// 100 percent for level 1, so a lookup without the range check would answer 100 instead of 0.
TEST_F(RosterOrdersTest, PriceOfAnItemOutsideTheTableIsZero) {
  fake_index(0xFF);
  psp_store_u16(ROSTER_ORDER_ENTRIES + 2 - 4, 100);
  psp_store_u8(ROSTER_ORDER_LEVEL_PERCENTS, 100);
  reg(R_A1) = 1;
  reg(R_A3) = 1;
  call(lt::roster_order_price::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

// ---- roster_order_place ----

struct PlaceCase {
  // `left` is the menu's quantity afterwards: it drops by the pouch's share only. Ordering 5 with
  // 3 in the pouch leaves 2, although the box then supplies those 2.
  u32 quantity, in_pouch, pouch_taken, box_taken, left;
};

TEST_F(RosterOrdersTest, PlaceTakesThePouchFirstThenTheBoxAndPays) {
  const PlaceCase cases[] = {
      {5, 3, 3, 2, 2},
      {5, 7, 5, 0, 0},
      {5, 0, 0, 5, 5},
      {4, 4, 4, 0, 0},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.in_pouch);
    std::vector<u32> pouch, box, paid, player;
    u32 reloaded = 0;
    fake_index(6);
    // The pouch is reduced by adding a negative count: taking 3 arrives here as 0xFFFFFFFD.
    fake_fn(game::eboot::pouch_save_add_item::address, [&] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), 0x0321u);
      pouch.push_back(reg(R_A2));
    });
    // The player index stored in the game state must arrive in a1, and the record answered here
    // must be what pouch_load_copy receives.
    fake_fn(game::eboot::player_table_get::address, [&] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      player.push_back(reg(R_A1));
      reg(R_V0) = PLAYER;
    });
    fake_fn(game::eboot::pouch_load_copy::address, [&] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      ++reloaded;
    });
    // Unlike the pouch call, the box call takes its count as a positive number.
    fake_fn(game::eboot::item_box_take::address, [&] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), 0x0321u);
      box.push_back(reg(R_A2));
    });
    fake_fn(game::eboot::counter_696f0_add_capped::address, [&] {
      EXPECT_EQ(reg(R_A0), GS);
      paid.push_back(reg(R_A1));
    });
    psp_store_u8(GS + GAME_STATE_PLAYER_INDEX, 3);
    // Positions 0 and 1 swapped by a pending reorder: position 1 shows record 0.
    psp_store_u8(MENU + ROSTER_MENU_STATE_ORDER_LIST + 0, 1);
    psp_store_u8(MENU + ROSTER_MENU_STATE_ORDER_LIST + 1, 0);
    psp_store_u8(record(0) + ROSTER_RECORD_LEVEL, 7);
    psp_store_u8(record(1) + ROSTER_RECORD_LEVEL, 2);
    psp_store_u8(MENU + ROSTER_MENU_STATE_ITEM_CURSOR, 2);
    psp_store_u16(MENU + ROSTER_MENU_STATE_ITEM_ID, 0x0321);
    psp_store_u16(MENU + ROSTER_MENU_STATE_QUANTITY, c.quantity);
    psp_store_u16(MENU + ROSTER_MENU_STATE_PRICE, 450);
    // The pouch count comes from the row under the item cursor, which is row 2 here.
    psp_store_u16(MENU + ROSTER_MENU_STATE_ITEM_ROWS + 2 * ROSTER_MENU_STATE_ITEM_ROW_SIZE +
                      ROSTER_MENU_STATE_ITEM_ROW_POUCH_COUNT,
                  c.in_pouch);
    psp_store_u16(MENU + ROSTER_MENU_STATE_ITEM_ROWS + 1 * ROSTER_MENU_STATE_ITEM_ROW_SIZE +
                      ROSTER_MENU_STATE_ITEM_ROW_POUCH_COUNT,
                  9);  // a neighbouring row
    reg(R_A0) = MENU;
    // Only the low byte of the position counts, so 0x101 selects position 1.
    reg(R_A1) = 0x101;  // position 1
    call(lt::roster_order_place::address);
    EXPECT_EQ(psp_load_u8(GS + GAME_STATE_OWN_MEMBER_FLAG), 1u);
    EXPECT_EQ(psp_load_u8(GS + GAME_STATE_ROLL_ENTRY), 6u);
    EXPECT_EQ(asked_id, 0x0321u);
    EXPECT_EQ(psp_load_u8(GS + GAME_STATE_ROLL_COUNT), c.quantity);
    // The stored target is the record index looked up in the order list, not the list position;
    // the level 7 checked next belongs to record 0 as well.
    EXPECT_EQ(psp_load_u8(GS + GAME_STATE_OWN_MEMBER_INDEX), 0u);
    EXPECT_EQ(psp_load_u8(GS + GAME_STATE_ROLL_LEVEL), 7u);
    EXPECT_EQ(psp_load_u8(MENU + ROSTER_MENU_STATE_ORDER_FLAG), 1u);
    EXPECT_EQ(psp_load_u16(MENU + ROSTER_MENU_STATE_QUANTITY), c.left);
    if (c.pouch_taken != 0) {
      // Comparing with a one-element vector also proves that the call was made exactly once.
      EXPECT_EQ(pouch, std::vector<u32>{0u - c.pouch_taken});
      EXPECT_EQ(player, std::vector<u32>{3u});
      EXPECT_EQ(reloaded, 1u);
    } else {
      EXPECT_TRUE(pouch.empty());
      EXPECT_EQ(reloaded, 0u);
    }
    if (c.box_taken != 0) {
      EXPECT_EQ(box, std::vector<u32>{c.box_taken});
    } else {
      EXPECT_TRUE(box.empty());
    }
    // The menu's price already covers the whole order, so 450 is taken off once, however the items
    // split between pouch and box.
    EXPECT_EQ(paid, std::vector<u32>{0u - 450u});
  }
}

TEST_F(RosterOrdersTest, PlaceRecordsTheFullQuantityByteAndTheTargetsLevel) {
  fake_index(0xFF);  // not in the table: the index is stored as -1
  fake_fn(game::eboot::item_box_take::address, [] {});
  fake_fn(game::eboot::counter_696f0_add_capped::address, [] {});
  psp_store_u8(MENU + ROSTER_MENU_STATE_ORDER_LIST + 4, 3);
  psp_store_u8(record(3) + ROSTER_RECORD_LEVEL, 9);
  psp_store_u16(MENU + ROSTER_MENU_STATE_QUANTITY, 0x0105);
  reg(R_A0) = MENU;
  reg(R_A1) = 4;
  call(lt::roster_order_place::address);
  EXPECT_EQ(psp_load_u8(GS + GAME_STATE_ROLL_ENTRY), 0xFFu);
  EXPECT_EQ(psp_load_u8(GS + GAME_STATE_ROLL_COUNT), 0x05u);
  EXPECT_EQ(psp_load_u8(GS + GAME_STATE_OWN_MEMBER_INDEX), 3u);
  EXPECT_EQ(psp_load_u8(GS + GAME_STATE_ROLL_LEVEL), 9u);
  // The recorded count is cut to the byte 0x05, while the menu keeps its full halfword, since
  // nothing came from the pouch.
  EXPECT_EQ(psp_load_u16(MENU + ROSTER_MENU_STATE_QUANTITY), 0x0105u);
}

// ---- roster_order_handover ----

class RosterHandoverTest : public RosterOrdersTest {
 protected:
  void SetUp() override {
    RosterOrdersTest::SetUp();
    psp_store_u8(GS + GAME_STATE_ROLL_ENTRY, 5);
    // The first byte of an entry names its result set. A set is four halfword item ids, 8 bytes,
    // so set 3 starts at byte 24 and holds 0x100 to 0x103.
    psp_store_u8(ROSTER_ORDER_ENTRIES + 4 * 5, 3);  // entry 5 uses result set 3
    for (u32 n = 0; n < 4; ++n) psp_store_u16(ROSTER_ORDER_RESULT_SETS + 8 * 3 + 2 * n, 0x100 + n);
    // The list is filled with junk so that the checks show the unused slots being zeroed, not just
    // left alone. Its 64 halfwords take 128 bytes, and the marker behind them catches a write past
    // the end.
    for (u32 i = 0; i < 64; ++i) psp_store_u16(GS + GAME_STATE_ITEM_LIST + 2 * i, 0xBEEF);
    psp_store_u16(GS + GAME_STATE_ITEM_LIST + 128, 0x7777);  // past the list
    fake_fn(game::game_sub::roster_record_add_exp::address, [this] {
      EXPECT_EQ(reg(R_A0), SUB);
      exp.push_back({reg(R_A1), reg(R_A2)});
      reg(R_V0) = exp_answer;
    });
    fake_fn(game::game_sub::roster_levelup_notice::address, [this] {
      EXPECT_EQ(reg(R_A0), SUB);
      notices.push_back(reg(R_A1));
    });
  }
  // `pairs` is the flat list of item id, count, item id, count; every halfword after it must be 0.
  void expect_results(const std::vector<u32>& pairs) {
    for (u32 i = 0; i < 64; ++i)
      EXPECT_EQ(psp_load_u16(GS + GAME_STATE_ITEM_LIST + 2 * i), i < pairs.size() ? pairs[i] : 0u) << i;
    EXPECT_EQ(psp_load_u16(GS + GAME_STATE_ITEM_LIST + 128), 0x7777u);
  }
  // Each element is one experience call: the record index, then the amount.
  std::vector<std::vector<u32>> exp;
  std::vector<u32> notices;
  u32 exp_answer = 0;
};

// The notice follows the answer's low part: 0x201 brings one as 1 does, while 2 brings none, so a
// plain non-zero test would be wrong.
TEST_F(RosterHandoverTest, TargetGainsTheQuantityAndTheResultsArePacked) {
  struct Case {
    u32 answer, notices;
  };
  for (const Case c : {Case{1, 1}, Case{0, 0}, Case{0x201, 1}, Case{2, 0}}) {
    SCOPED_TRACE(c.answer);
    exp.clear();
    notices.clear();
    exp_answer = c.answer;
    psp_store_u8(record(1) + ROSTER_RECORD_STATE, 1);
    psp_store_u8(record(2) + ROSTER_RECORD_STATE, 0x80);  // negative status: occupied too
    // The handover resets the target to 0xFF once the experience is given, so each case has to set
    // it again.
    psp_store_u8(GS + GAME_STATE_OWN_MEMBER_INDEX, 2);
    // 0xC8 has its top bit set: the amount must arrive as 200, not sign-extended to a negative
    // number.
    psp_store_u8(GS + GAME_STATE_ROLL_COUNT, 0xC8);
    // Zero counts are skipped and the rest close up: tallies 3, 0, 1, 0 become item 0x100 three
    // times, then item 0x102 once, with no gap between them.
    const u8 counts[4] = {3, 0, 1, 0};
    for (u32 n = 0; n < 4; ++n) psp_store_u8(GS + GAME_STATE_ROLL_TALLIES + n, counts[n]);
    call(lt::roster_order_handover::address);
    EXPECT_EQ(exp, (std::vector<std::vector<u32>>{{2, 0xC8}}));
    EXPECT_EQ(notices, c.notices ? std::vector<u32>{2} : std::vector<u32>{});
    EXPECT_EQ(psp_load_u8(GS + GAME_STATE_OWN_MEMBER_INDEX), 0xFFu);
    EXPECT_EQ(psp_load_u8(GS + GAME_STATE_OWN_MEMBER_FLAG), 0u);  // the state stays for the page
    expect_results({0x100, 3, 0x102, 1});
  }
}

// The three targets are no target, a record with state 0, and an index past the five records. The
// results are still handed out, and the target byte keeps its value because no experience was
// given.
TEST_F(RosterHandoverTest, NoTargetOrAnEmptySlotGivesNoExperience) {
  for (const u32 target : {0xFFu, 3u, 5u}) {
    SCOPED_TRACE(target);
    psp_store_u8(record(1) + ROSTER_RECORD_STATE, 1);
    psp_store_u8(record(3) + ROSTER_RECORD_STATE, 0);
    psp_store_u8(GS + GAME_STATE_ROLL_COUNT, 4);
    psp_store_u8(GS + GAME_STATE_OWN_MEMBER_INDEX, target);
    // The byte where a sixth record would start (the order state) is not a record's status.
    psp_store_u8(record(5) + ROSTER_RECORD_STATE, 2);
    for (u32 n = 0; n < 4; ++n) psp_store_u8(GS + GAME_STATE_ROLL_TALLIES + n, n + 1);
    call(lt::roster_order_handover::address);
    EXPECT_TRUE(exp.empty());
    EXPECT_EQ(psp_load_u8(GS + GAME_STATE_OWN_MEMBER_INDEX), target);
    expect_results({0x100, 1, 0x101, 2, 0x102, 3, 0x103, 4});
  }
}

TEST_F(RosterHandoverTest, OnlyTheFirstPassingRecordIsScanned) {
  // Record 0 is the target and occupied: the scan stops there even with records after it.
  for (u32 i = 0; i < 5; ++i) psp_store_u8(record(i) + ROSTER_RECORD_STATE, 1);
  psp_store_u8(GS + GAME_STATE_OWN_MEMBER_INDEX, 0);
  psp_store_u8(GS + GAME_STATE_ROLL_COUNT, 9);
  call(lt::roster_order_handover::address);
  EXPECT_EQ(exp, (std::vector<std::vector<u32>>{{0, 9}}));
  // No tally was set, so the whole list must come out as zeros in place of the junk from SetUp.
  expect_results({});
}

}  // namespace
