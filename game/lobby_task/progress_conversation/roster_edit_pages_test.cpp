// The roster menu's reorder, setting, hand-over and purchase pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/roster_menu_state.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

constexpr u32 MENU = 0x08C00000, GS = 0x08A00000, LOBBY = 0x08B10000, MENU_CONTEXT = 0x08B20000;

// Signed decimal, so a sign-extended 0xFF shows as -1 in the expected lines.
std::string num(u32 v) { return std::to_string(kit::as_signed(v)); }

// The pages run for real while the functions they call are faked. The fakes check pointer
// arguments on the spot, log the numeric ones after a prefix such as "sound:", and answer from
// pad, answer and price, so a test sets those and the state fields, runs a page, then compares the
// lines and the fields.
class RosterEditPagesTest : public CallLinesTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GS);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU_CONTEXT);
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = pad;
    });
    logged_line(lt::lobby_menu_sound::address, "sound:", {}, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      note(num(reg(R_A1)));
    });
    logged_line(lt::cursor_step_wrap::address, "wrap:", {}, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      note(num(reg(R_A1)) + "," + num(reg(R_A2)));
      // Wider than a byte on purpose: the reorder cursor must end up as the low byte, 4.
      reg(R_V0) = 0x104;
    });
    logged_line(eb::menu_cursor_input::address, "cursor:", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      // The cursor's address is logged as an offset from the state, which keeps the expected line
      // independent of MENU.
      note(num(reg(R_A1) - MENU) + "," + num(reg(R_A2)) + "," + num(reg(R_A3)));
    });
    logged_line(eb::item_list_screen_update::address, "screen", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = answer;
    });
    logged_line(lt::price_id_index::address, "index:", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      note(num(reg(R_A1)));
      reg(R_V0) = answer;
    });
    logged_line(lt::roster_order_price::address, "price:", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      note(num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + num(reg(R_A3)));
      reg(R_V0) = price;
    });
    logged_line(lt::roster_order_place::address, "place:", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      note(num(reg(R_A1)));
    });
    logged_line(eb::menu_grid_cursor_input::address, "grid:", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      EXPECT_EQ(reg(R_A1), MENU + ROSTER_MENU_STATE_ITEM_CURSOR);
      note(num(reg(R_A2)) + "," + num(reg(R_A3)));
    });
    logged_line(eb::menu_button_latch_value::address, "latch:", {}, [this] {
      note(num(reg(R_A0)) + "," + num(reg(R_A1)));
      // The choice field must take just the low byte of this, 1.
      reg(R_V0) = 0x301;
    });
  }
  void run(u32 address) {
    clear_log();
    reg(R_A0) = MENU;
    call(address);
  }
  static u32 field(u32 f) { return psp_load_u8(MENU + f); }
  static void set(u32 f, u32 v) { psp_store_u8(MENU + f, v); }
  static u32 half(u32 f) { return psp_load_u16(MENU + f); }
  static void set_half(u32 f, u32 v) { psp_store_u16(MENU + f, v); }

  // Inputs for the fakes: pad is the button word, answer is returned by both
  // item_list_screen_update and price_id_index, and price by roster_order_price.
  u32 pad = 0, answer = 0, price = 0;
};

TEST_F(RosterEditPagesTest, ReorderPicksThenSwaps) {
  const u8 order[] = {4, 3, 2, 1, 0};
  for (u32 i = 0; i < 5; ++i) set(ROSTER_MENU_STATE_ORDER_LIST + i, order[i]);
  set(ROSTER_MENU_STATE_RECORD_COUNT, 5);
  set(ROSTER_MENU_STATE_PICKED_POSITION, 0xFF);
  set(ROSTER_MENU_STATE_REORDER_CURSOR, 1);
  pad = 0x4000;
  run(lt::roster_reorder_step::address);
  EXPECT_EQ(reg(R_V0), 2u);
  EXPECT_EQ(lines(), (Log{"sound:0"}));
  EXPECT_EQ(field(ROSTER_MENU_STATE_PICKED_POSITION), 1u);
  // The same position again is refused and keeps the pick.
  run(lt::roster_reorder_step::address);
  EXPECT_EQ(reg(R_V0), 2u);
  EXPECT_EQ(lines(), (Log{"sound:7"}));
  EXPECT_EQ(field(ROSTER_MENU_STATE_PICKED_POSITION), 1u);
  set(ROSTER_MENU_STATE_REORDER_CURSOR, 4);
  // Position 1 is still picked and the cursor is now on 4, so this press swaps the two entries,
  // drops the pick and returns 0.
  run(lt::roster_reorder_step::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(lines(), (Log{"sound:0"}));
  EXPECT_EQ(field(ROSTER_MENU_STATE_PICKED_POSITION), 0xFFu);
  // Positions 1 and 4 changed places: the 3 and the 0 moved and the others stayed.
  const u8 swapped[] = {4, 0, 2, 1, 3};
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(field(ROSTER_MENU_STATE_ORDER_LIST + i), swapped[i]) << i;
  EXPECT_EQ(field(ROSTER_MENU_STATE_SETTING), 0u);
}

TEST_F(RosterEditPagesTest, ReorderWithOneRecordOrBack) {
  set(ROSTER_MENU_STATE_RECORD_COUNT, 1);
  // The record count is tested before the pick, so one record is refused both with nothing picked
  // (0xFF) and with position 0 picked, and the pick is left as it was.
  for (u8 picked : {0xFF, 0}) {
    set(ROSTER_MENU_STATE_PICKED_POSITION, picked);
    pad = 0x4000;
    run(lt::roster_reorder_step::address);
    EXPECT_EQ(reg(R_V0), 2u);
    EXPECT_EQ(lines(), (Log{"sound:7"}));
    EXPECT_EQ(field(ROSTER_MENU_STATE_PICKED_POSITION), picked);
  }
  // Circle first drops the pick, then backs out; circle with cross counts as cross.
  set(ROSTER_MENU_STATE_RECORD_COUNT, 3);
  set(ROSTER_MENU_STATE_PICKED_POSITION, 2);
  pad = 0x2000;
  run(lt::roster_reorder_step::address);
  EXPECT_EQ(reg(R_V0), 2u);
  EXPECT_EQ(lines(), (Log{"sound:3"}));
  EXPECT_EQ(field(ROSTER_MENU_STATE_PICKED_POSITION), 0xFFu);
  run(lt::roster_reorder_step::address);
  EXPECT_EQ(reg(R_V0), 3u);
  EXPECT_EQ(lines(), (Log{"sound:3"}));
  // The pick is gone by now, so circle alone would return 3 with sound 3; the result 2 with sound
  // 0 comes from cross taking a new pick.
  pad = 0x6000;
  run(lt::roster_reorder_step::address);
  EXPECT_EQ(reg(R_V0), 2u);
  EXPECT_EQ(lines(), (Log{"sound:0"}));
  // Up and down through cursor_step_wrap over the record count.
  pad = 0x10040;
  set(ROSTER_MENU_STATE_REORDER_CURSOR, 0xFF);
  set(ROSTER_MENU_STATE_RECORD_COUNT, 0xFE);
  // Both bytes are sign-extended for the call, 0xFF to -1 and 0xFE to -2, and of the answer 0x104
  // the field keeps 4.
  run(lt::roster_reorder_step::address);
  EXPECT_EQ(reg(R_V0), 2u);
  EXPECT_EQ(lines(), (Log{"wrap:-1,-2"}));
  EXPECT_EQ(field(ROSTER_MENU_STATE_REORDER_CURSOR), 4u);
}

TEST_F(RosterEditPagesTest, ReorderPageStates) {
  set(ROSTER_MENU_STATE_PAGE_FLAG, 1);
  set(ROSTER_MENU_STATE_PICKED_POSITION, 0xFF);
  set(ROSTER_MENU_STATE_RECORD_COUNT, 3);
  pad = 0x4000;
  set(ROSTER_MENU_STATE_PAGE_STATE, 0);
  // State 0 moves to 1 and runs the swap step in the same call, so a press on the page's first
  // frame already picks.
  run(lt::roster_page_reorder::address);
  EXPECT_EQ(lines(), (Log{"sound:0"}));
  EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_STATE), 1u);
  // A swap keeps the page in state 1.
  set(ROSTER_MENU_STATE_REORDER_CURSOR, 2);
  run(lt::roster_page_reorder::address);
  EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_STATE), 1u);
  EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_FLAG), 1u);
  pad = 0x2000;
  // The swap dropped the pick, so a single circle makes the step return 3, the one result on which
  // the page clears its flag and state.
  run(lt::roster_page_reorder::address);
  EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_STATE), 0u);
  EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_FLAG), 0u);
  // Circle is still held here, but page states other than 0 and 1 skip the step, so no sound is
  // heard.
  for (u8 p : {2, 0xFF}) {
    set(ROSTER_MENU_STATE_PAGE_STATE, p);
    run(lt::roster_page_reorder::address);
    EXPECT_TRUE(lines().empty());
  }
}

TEST_F(RosterEditPagesTest, SettingPage) {
  struct Case {
    u32 pad;
    // The cursor value goes into ROSTER_MENU_STATE_CHOICE; the field named after is the setting
    // expected once the page has run.
    u8 setting, cursor;
    Log log;
    u8 menu_state, flag, page_state, after;
  };
  // The page state is preset to 5, which this page does not read. Circle goes through leave_page
  // and clears it to 0, while the apply path clears the page flag but leaves the 5. Cross on the
  // value already set is refused and changes nothing.
  const Case cases[] = {
      {0x2000, 0, 1, {"sound:3"}, 1, 0, 0, 0},
      {0x6000, 0, 1, {"sound:3"}, 1, 0, 0, 0},  // circle first on this page
      {0x4000, 0, 1, {"sound:0"}, 2, 0, 5, 1},
      {0x4000, 1, 1, {"sound:7"}, 1, 1, 5, 1},
      {0x40, 0, 1, {"cursor:9,64,2"}, 1, 1, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pad);
    set(ROSTER_MENU_STATE_MENU_STATE, 1);
    set(ROSTER_MENU_STATE_PAGE_FLAG, 1);
    set(ROSTER_MENU_STATE_PAGE_STATE, 5);
    set(ROSTER_MENU_STATE_SETTING, c.setting);
    set(ROSTER_MENU_STATE_CHOICE, c.cursor);
    pad = c.pad;
    run(lt::roster_page_setting::address);
    EXPECT_EQ(lines(), c.log);
    EXPECT_EQ(field(ROSTER_MENU_STATE_MENU_STATE), c.menu_state);
    EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_FLAG), c.flag);
    EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_STATE), c.page_state);
    EXPECT_EQ(field(ROSTER_MENU_STATE_SETTING), c.after);
  }
}

TEST_F(RosterEditPagesTest, HandoverEndsWithTheScreen) {
  // The page looks at the low byte of the screen's answer: 1 keeps the screen running, while 0x100
  // has a low byte of 0 and ends it.
  for (u32 r : {1u, 0x100u}) {
    set(ROSTER_MENU_STATE_MENU_STATE, 1);
    set(ROSTER_MENU_STATE_PAGE_FLAG, 1);
    // Starts non-zero so that the clearing at the end of the screen can be seen.
    psp_store_u8(GS + GAME_STATE_OWN_MEMBER_FLAG, 2);
    answer = r;
    run(lt::roster_page_handover::address);
    EXPECT_EQ(lines(), (Log{"screen"}));
    const bool ended = (r & 0xFF) == 0;
    EXPECT_EQ(psp_load_u8(GS + GAME_STATE_OWN_MEMBER_FLAG), ended ? 0u : 2u);
    EXPECT_EQ(field(ROSTER_MENU_STATE_MENU_STATE), ended ? 2u : 1u);
    EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_FLAG), ended ? 0u : 1u);
  }
}

// Adds a small item list to the fixture and a helper that enters the purchase page at a chosen
// page state, so each step can be tested without pressing through the earlier ones.
class PurchasePageTest : public RosterEditPagesTest {
 protected:
  void SetUp() override {
    RosterEditPagesTest::SetUp();
    set(ROSTER_MENU_STATE_MENU_STATE, 1);
    set(ROSTER_MENU_STATE_PAGE_FLAG, 1);
    // Three rows: {id, pouch, box}.
    const u16 rows[][3] = {{0x101, 2, 3}, {0x102, 9, 5}, {0x103, 0, 1}};
    for (u32 r = 0; r < 3; ++r) {
      for (u32 k = 0; k < 3; ++k) {
        // Rows are 6 bytes apart, with the id at +0, the pouch count at +2 and the box count at
        // +4.
        psp_store_u16(MENU + ROSTER_MENU_STATE_ITEM_ROWS + 6 * r + 2 * k, rows[r][k]);
      }
    }
    psp_store_u32(MENU + ROSTER_MENU_STATE_ITEM_ROW_COUNT, 3);
  }
  // Sets the page state before each run, but the other fields carry over from the previous call
  // within a test.
  void purchase(u32 state, u32 buttons) {
    set(ROSTER_MENU_STATE_PAGE_STATE, state);
    pad = buttons;
    run(lt::roster_page_purchase::address);
  }
  static u32 page_state() { return field(ROSTER_MENU_STATE_PAGE_STATE); }
};

TEST_F(PurchasePageTest, ItemListTakesAnOrderableRow) {
  set(ROSTER_MENU_STATE_ITEM_CURSOR, 1);
  // The page sign-extends the low byte of the answer, so 0x105 counts as 5 and is accepted, while
  // the 0x80 used further down counts as -128 and is refused.
  answer = 0x105;  // index 5
  purchase(0, 0x4000);
  // 258 is 0x102, the id in row 1: the lookup gets the item id, not the cursor.
  EXPECT_EQ(lines(), (Log{"index:258", "sound:0"}));
  EXPECT_EQ(page_state(), 1u);
  EXPECT_EQ(half(ROSTER_MENU_STATE_ITEM_ID), 0x102u);
  EXPECT_EQ(half(ROSTER_MENU_STATE_QUANTITY), 1u);
  EXPECT_EQ(half(ROSTER_MENU_STATE_QUANTITY_LIMIT), 10u);  // 9 + 5 capped
  set(ROSTER_MENU_STATE_ITEM_CURSOR, 0);
  purchase(0, 0x4000);
  EXPECT_EQ(half(ROSTER_MENU_STATE_QUANTITY_LIMIT), 5u);
  // Not orderable, or past the rows: refused.
  answer = 0x80;
  purchase(0, 0x4000);
  EXPECT_EQ(lines(), (Log{"index:257", "sound:7"}));
  EXPECT_EQ(page_state(), 0u);
  answer = 0;
  // With three rows the last valid cursor is 2. The range check comes before the price lookup, so
  // no index line is logged, and the cursor is read unsigned: 0xFF is 255 and not -1, which would
  // pass a signed comparison.
  for (u8 cursor : {3, 8, 0xFF}) {
    set(ROSTER_MENU_STATE_ITEM_CURSOR, cursor);
    purchase(0, 0x4000);
    EXPECT_EQ(lines(), (Log{"sound:7"}));
    EXPECT_EQ(page_state(), 0u);
  }
  psp_store_u32(MENU + ROSTER_MENU_STATE_ITEM_ROW_COUNT, 0);
  set(ROSTER_MENU_STATE_ITEM_CURSOR, 0);
  // With no rows even cursor 0 is past the end.
  purchase(0, 0x4000);
  EXPECT_EQ(lines(), (Log{"sound:7"}));
}

TEST_F(PurchasePageTest, ItemListLimitsAndMoves) {
  // The two counts are added, cut to 16 bits and then capped at 10. So 6 + 5 = 11 gives 10, but
  // 0xFFFF + 2 = 0x10001 is cut to 1 first and gives 1.
  const struct {
    u16 pouch, box, limit;
  } cases[] = {{10, 0, 10}, {6, 5, 10}, {0, 0, 0}, {0xFFFF, 2, 1}, {3, 7, 10}, {0, 9, 9}};
  answer = 0;
  for (const auto& c : cases) {
    psp_store_u16(MENU + ROSTER_MENU_STATE_ITEM_ROWS + 2, c.pouch);
    psp_store_u16(MENU + ROSTER_MENU_STATE_ITEM_ROWS + 4, c.box);
    set(ROSTER_MENU_STATE_ITEM_CURSOR, 0);
    purchase(0, 0x4000);
    EXPECT_EQ(half(ROSTER_MENU_STATE_QUANTITY_LIMIT), c.limit) << c.pouch << " " << c.box;
  }
  // The grid size is the row count rounded up to whole groups of 8: 9 rows are one full group and
  // a remainder, so 2 * 8 = 16, and 0 rows stay 0.
  const struct {
    u32 rows, total;
  } grids[] = {{0, 0}, {1, 8}, {8, 8}, {9, 16}, {3, 8}};
  for (const auto& g : grids) {
    psp_store_u32(MENU + ROSTER_MENU_STATE_ITEM_ROW_COUNT, g.rows);
    // Bit 0x10000 lies outside the 16 button bits the page keeps, so the grid call sees 0x80,
    // logged as 128.
    purchase(0, 0x10080);
    EXPECT_EQ(lines(), (Log{"grid:128," + num(g.total)}));
  }
  // Circle is tested before cross here, so both together leave the page without a price lookup.
  purchase(0, 0x6000);
  EXPECT_EQ(lines(), (Log{"sound:3"}));
  EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_FLAG), 0u);
  EXPECT_EQ(page_state(), 0u);
}

TEST_F(PurchasePageTest, QuantitySteps) {
  struct Case {
    u32 pad;
    u16 q, limit, after;
    Log log;
    u8 state;
  };
  // Left goes to 1, right to the limit, and up and down move by one: with limit 5, right from 2
  // gives 5 but up from 2 gives 3. The new quantity is stored before the refusal is sounded, so
  // right from 7 plays sound 7 and still leaves 5. A button that is neither a direction, circle
  // nor cross does nothing.
  const Case cases[] = {
      {0x2000, 3, 5, 3, {"sound:3"}, 0},
      {0x6000, 3, 5, 3, {"sound:3"}, 0},
      {0x4000, 3, 5, 3, {"sound:0"}, 2},
      {0x80, 3, 5, 1, {"sound:1"}, 1},
      {0x80, 1, 5, 1, {"sound:7"}, 1},
      {0x80, 0, 5, 1, {"sound:7"}, 1},  // refused, and still stored
      {0x20, 2, 5, 5, {"sound:1"}, 1},
      {0x20, 5, 5, 5, {"sound:7"}, 1},
      {0x20, 7, 5, 5, {"sound:7"}, 1},
      {0x10, 2, 5, 3, {"sound:1"}, 1},
      {0x10, 5, 5, 5, {"sound:7"}, 1},
      {0x40, 3, 5, 2, {"sound:1"}, 1},
      {0x40, 1, 5, 1, {"sound:7"}, 1},
      {0xA0, 3, 5, 1, {"sound:1"}, 1},  // left first
      {0x30, 3, 5, 5, {"sound:1"}, 1},  // right before up
      {0x80, 1, 0, 1, {"sound:7"}, 1},
      {0x20, 0, 0, 0, {"sound:7"}, 1},
      {0x8000, 3, 5, 3, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pad * 100 + c.q);
    set_half(ROSTER_MENU_STATE_QUANTITY, c.q);
    set_half(ROSTER_MENU_STATE_QUANTITY_LIMIT, c.limit);
    purchase(1, c.pad);
    EXPECT_EQ(lines(), c.log);
    EXPECT_EQ(half(ROSTER_MENU_STATE_QUANTITY), c.after);
    EXPECT_EQ(page_state(), c.state);
  }
}

TEST_F(PurchasePageTest, TargetAndPrice) {
  // List position 2 holds active record 4 of level 7.
  set(ROSTER_MENU_STATE_ORDER_LIST + 2, 4);
  // The choice is a position in the order list, so the level must come from record 4, the entry at
  // position 2, and not from record 2.
  psp_store_u8(GS + GAME_STATE_ROSTER_RECORDS + 4 * ROSTER_RECORD_SIZE + ROSTER_RECORD_LEVEL, 7);
  set(ROSTER_MENU_STATE_CHOICE, 2);
  set_half(ROSTER_MENU_STATE_ITEM_ID, 0x150);
  // The price call gets the low byte of the quantity, so 0x304 is logged as 4; the 336 in that
  // line is the item id 0x150.
  set_half(ROSTER_MENU_STATE_QUANTITY, 0x304);
  // A balance equal to the price is enough. The comparison is signed, so 0x80000000 is negative
  // and cannot pay 1. The price is cut to 16 bits before it is compared: 0x1FFFF becomes 0xFFFF,
  // which a balance of 0x10000 covers.
  const struct {
    u32 balance, price;
    bool taken;
  } cases[] = {{500, 500, true}, {499, 500, false}, {0x80000000, 1, false}, {0x10000, 0x1FFFF, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.balance);
    psp_store_u32(GS + GAME_STATE_BALANCE, c.balance);
    price = c.price;
    set(ROSTER_MENU_STATE_YES_NO_CHOICE, 1);
    purchase(2, 0x4000);
    EXPECT_EQ(lines(), (Log{"price:7,336,4", c.taken ? "sound:0" : "sound:7"}));
    // The price is stored before the balance is checked, so it is there after a refusal too.
    EXPECT_EQ(half(ROSTER_MENU_STATE_PRICE), c.price & 0xFFFF);
    EXPECT_EQ(page_state(), c.taken ? 3u : 2u);
    // The choice was preset to 1; going on to yes/no resets it to 0, and a refusal leaves it.
    EXPECT_EQ(field(ROSTER_MENU_STATE_YES_NO_CHOICE), c.taken ? 0u : 1u);
  }
  purchase(2, 0x6000);
  EXPECT_EQ(lines(), (Log{"sound:3"}));
  EXPECT_EQ(page_state(), 1u);
}

TEST_F(PurchasePageTest, TargetCursorWraps) {
  struct Case {
    u32 pad;
    u8 count, from, to;
    Log log;
  };
  // Up from 0 of 3 gives -1 and wraps to 2, and down from 2 gives 3 and wraps to 0. With one
  // record the cursor lands where it was and no move sound is played. Up is tested before down, so
  // 0x50 moves up.
  const Case cases[] = {
      {0x10, 3, 1, 0, {"sound:1"}},  {0x10, 3, 0, 2, {"sound:1"}}, {0x40, 3, 2, 0, {"sound:1"}},
      {0x40, 3, 0, 1, {"sound:1"}},  {0x10, 1, 0, 0, {}},          {0x40, 1, 0, 0, {}},
      {0x50, 3, 1, 0, {"sound:1"}},  {0x20, 3, 1, 1, {}},          {0x10, 0, 0, 0xFF, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pad * 100 + c.count * 10 + c.from);
    set(ROSTER_MENU_STATE_RECORD_COUNT, c.count);
    set(ROSTER_MENU_STATE_CHOICE, c.from);
    purchase(2, c.pad);
    EXPECT_EQ(lines(), c.log);
    EXPECT_EQ(field(ROSTER_MENU_STATE_CHOICE), c.to);
    EXPECT_EQ(page_state(), 2u);
  }
}

TEST_F(PurchasePageTest, YesPlacesTheOrder) {
  set(ROSTER_MENU_STATE_CHOICE, 0xFE);
  set(ROSTER_MENU_STATE_YES_NO_CHOICE, 0);
  purchase(3, 0x4000);
  // The choice is passed on sign-extended, so 0xFE arrives as -2. The order is placed before its
  // sound is played.
  EXPECT_EQ(lines(), (Log{"place:-2", "sound:8"}));
  EXPECT_EQ(field(ROSTER_MENU_STATE_MENU_STATE), 2u);
  EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_FLAG), 0u);
  // Starting the apply sequence sets the menu state and clears the page flag, but does not touch
  // the page state.
  EXPECT_EQ(page_state(), 3u);
  // No, or circle: back to the target.
  for (u32 buttons : {0x4000u, 0x2000u, 0x6000u}) {
    set(ROSTER_MENU_STATE_MENU_STATE, 1);
    set(ROSTER_MENU_STATE_YES_NO_CHOICE, buttons == 0x4000 ? 1 : 0);
    // 0x4000 runs with the choice on no; the two with circle run with it on yes, which shows that
    // circle wins over a confirming cross and no order is placed.
    purchase(3, buttons);
    EXPECT_EQ(lines(), (Log{"sound:3"}));
    EXPECT_EQ(page_state(), 2u);
    EXPECT_EQ(field(ROSTER_MENU_STATE_MENU_STATE), 1u);
  }
  set(ROSTER_MENU_STATE_YES_NO_CHOICE, 0);
  // Of the buttons held, the page hands on left and right alone, 0x80 + 0x20 = 160, and of the
  // answer 0x301 it stores 1.
  purchase(3, 0xFF);
  EXPECT_EQ(lines(), (Log{"latch:0,160"}));
  EXPECT_EQ(field(ROSTER_MENU_STATE_YES_NO_CHOICE), 1u);
  // Other page states do nothing.
  for (u8 p : {4, 0xFF}) {
    // Circle and cross are both held, yet a page state outside 0 to 3 reaches none of the steps.
    purchase(p, 0x6000);
    EXPECT_TRUE(lines().empty());
  }
}

}  // namespace
