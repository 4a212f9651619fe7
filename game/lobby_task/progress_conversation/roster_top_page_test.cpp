// The roster menu's top page and its entry actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/roster_menu_state.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

constexpr u32 MENU = 0x08C00000, GS = 0x08A00000, LOBBY = 0x08B10000, SUB = 0x08B20000, MENU_CONTEXT = 0x08B30000,
              STORAGE = 0x08B40000;
// The code addresses of the six entry actions in cursor order: status, reorder, setting, purchase,
// handover, transfer. They must match the inner labels of roster_menu_top_page.
const u32 ENTRY_CASES[] = {0x09a687c8, 0x09a687d4, 0x09a687e8, 0x09a687f8, 0x09a68844, 0x09a68880};

// Fixture that runs one frame of the top page per call to run. The fakes log their calls in order,
// and pad and rows supply the input and the collected row count.
class RosterTopPageTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GS);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, SUB);
    psp_store_u32(MENU_CONTEXT_PTR, MENU_CONTEXT);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    // The page jumps to the address it loads from this table at 4 times the cursor, so the table
    // must be filled before any cross on a valid entry.
    for (u32 i = 0; i < 6; ++i) psp_store_u32(ROSTER_ENTRY_TABLE + 4 * i, ENTRY_CASES[i]);
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = pad;
    });
    fake_fn(game::game_sub::roster_mastery_award::address, [this] {
      log.push_back(reg(R_A0) == SUB ? "notice" : "notice:bad");
    });
    // The bit above the low byte checks the narrowing: 0x104 must be stored as a record count of
    // 4.
    fake_fn(game::game_sub::game_state_byte_431868_get::address, [this] {
      log.push_back(reg(R_A0) == SUB ? "count" : "count:bad");
      reg(R_V0) = 0x104;
    });
    fake_fn(lt::lobby_menu_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      log.push_back("sound:" + std::to_string(reg(R_A1)));
    });
    // Returns 0x203, of which the cursor byte keeps 3. The cursor argument is logged as signed, so
    // 0xFE shows as -2.
    fake_fn(lt::cursor_step_wrap::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      log.push_back("wrap:" + std::to_string(kit::as_signed(reg(R_A1))) + "," + std::to_string(reg(R_A2)));
      reg(R_V0) = 0x203;
    });
    fake_fn(eb::item_stock_list_build::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      // A literal address instead of the constant, so a changed item table address fails here.
      EXPECT_EQ(reg(R_A1), 0x09B030B8u);
      EXPECT_EQ(reg(R_A2), 8u);
      EXPECT_EQ(reg(R_A3), MENU + ROSTER_MENU_STATE_ITEM_ROWS);
      log.push_back("collect");
      reg(R_V0) = rows;
    });
    // The handover takes the menu state, while the reset after it takes the menu context; the
    // ":bad" entries catch a swap.
    fake_fn(lt::roster_order_handover::address, [this] { log.push_back(reg(R_A0) == MENU ? "handover" : "handover:bad"); });
    fake_fn(eb::menu_state_bytes_reset::address, [this] {
      log.push_back(reg(R_A0) == MENU_CONTEXT ? "reset" : "reset:bad");
    });
  }
  // The log holds one frame at a time; menu bytes persist, so two runs in a row act as two
  // successive frames.
  void run() {
    log.clear();
    reg(R_A0) = MENU;
    call(lt::roster_menu_top_page::address);
  }
  static u32 field(u32 f) { return psp_load_u8(MENU + f); }
  static void set(u32 f, u32 v) { psp_store_u8(MENU + f, v); }

  Log log;
  u32 pad = 0, rows = 0;
};

TEST_F(RosterTopPageTest, FirstFrameChecksTheNoticeThenTakesThePad) {
  set(ROSTER_MENU_STATE_PAGE_STATE, 0);
  set(ROSTER_MENU_STATE_TOP_CURSOR, 0xFE);
  run();
  // The first frame does not end with the notice: it sets page state 1 and still handles the pad
  // in the same call.
  EXPECT_EQ(log, (Log{"notice", "wrap:-2,6"}));
  EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_STATE), 1u);
  EXPECT_EQ(field(ROSTER_MENU_STATE_TOP_CURSOR), 3u);
  run();
  // With page state 1 the notice is not repeated, and the cursor starts from the 3 stored by the
  // frame before.
  EXPECT_EQ(log, (Log{"wrap:3,6"}));
  // Other page states do nothing at all.
  for (u8 p : {2, 0x80, 0xFF}) {
    set(ROSTER_MENU_STATE_PAGE_STATE, p);
    // Cross and circle together, so a page state let through by mistake would play a sound or
    // write the menu state.
    pad = 0x6000;
    run();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_STATE), p);
    EXPECT_EQ(field(ROSTER_MENU_STATE_MENU_STATE), 0u);
  }
}

TEST_F(RosterTopPageTest, CircleLeavesTheMenuBeforeCross) {
  // Circle alone, circle with cross, and circle with a bit above the low 16: all three must leave
  // the menu.
  for (u32 buttons : {0x2000u, 0x6000u, 0x12000u}) {
    set(ROSTER_MENU_STATE_MENU_STATE, 1);
    set(ROSTER_MENU_STATE_PAGE_FLAG, 0);
    set(ROSTER_MENU_STATE_PAGE_STATE, 0);
    pad = buttons;
    run();
    EXPECT_EQ(log, (Log{"notice", "sound:3"}));
    EXPECT_EQ(field(ROSTER_MENU_STATE_MENU_STATE), 2u);
    EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_FLAG), 0u);
    // The notice path raises the page state to 1 first; the circle then puts it back to 0, so the
    // next visit begins with the notice check again.
    EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_STATE), 0u);
  }
  // A pad bit above the low 16 is not a circle.
  set(ROSTER_MENU_STATE_PAGE_STATE, 1);
  pad = 0x20000;
  run();
  EXPECT_EQ(log, (Log{"wrap:0,6"}));
  // Nor is any other bit a cross.
  pad = 0xFFFF ^ 0x6000;
  set(ROSTER_MENU_STATE_TOP_CURSOR, 0);
  // The pad is 0x9FFF, every low bit except cross and circle, and it must still end in the cursor
  // step.
  run();
  EXPECT_EQ(log, (Log{"wrap:0,6"}));
}

TEST_F(RosterTopPageTest, EntryActionsPrepareTheirPage) {
  struct Case {
    u8 entry, order;
    Log log;
    bool accepted;
  };
  // Purchase is accepted with order 0 and handover with order 2; the other four entries ignore the
  // order. Entries 6 and 0xFF fall outside the table: 0xFF is sign-extended and compared unsigned,
  // so it counts as too large and is refused.
  const Case cases[] = {
      {0, 1, {"count", "sound:0"}, true},
      {1, 1, {"count", "sound:0"}, true},
      {2, 1, {"count", "sound:0"}, true},
      {3, 0, {"count", "collect", "sound:0"}, true},
      {3, 1, {"count", "sound:7"}, false},
      {3, 2, {"count", "sound:7"}, false},
      {4, 2, {"count", "handover", "reset", "sound:0"}, true},
      {4, 0, {"count", "sound:7"}, false},
      {4, 1, {"count", "sound:7"}, false},
      {5, 1, {"count", "sound:0"}, true},
      {6, 0, {"count", "sound:7"}, false},
      {0xFF, 0, {"count", "sound:7"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry * 10 + c.order);
    // Each byte gets 0x50 plus its offset, so an untouched field can be recognised by value: the
    // list cursor at offset 8 reads 0x58.
    for (u32 f = 0; f < 40; ++f) set(f, 0x50 + f);
    psp_store_u32(MENU + ROSTER_MENU_STATE_ITEM_ROW_COUNT, 0x77);
    set(ROSTER_MENU_STATE_PAGE_FLAG, 0);
    set(ROSTER_MENU_STATE_PAGE_STATE, 1);
    set(ROSTER_MENU_STATE_TOP_CURSOR, c.entry);
    psp_store_u8(GS + GAME_STATE_OWN_MEMBER_FLAG, c.order);
    // No rows collected, yet purchase is still accepted: the row count does not decide.
    rows = 0;
    pad = 0x4000;
    run();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(field(ROSTER_MENU_STATE_RECORD_COUNT), 4u);  // written even when refused
    EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_FLAG), c.accepted ? 1u : 0u);
    // An accepted entry restarts the page state at 0 for the page it opens; a refused one keeps 1,
    // so the top page goes on without a new notice.
    EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_STATE), c.accepted ? 0u : 1u);
    EXPECT_EQ(field(ROSTER_MENU_STATE_MENU_STATE), 0x50u);
    // What each action prepares, and nothing when refused.
    const bool entered = c.accepted;
    EXPECT_EQ(field(ROSTER_MENU_STATE_LIST_CURSOR), entered && c.entry == 0 ? 0u : 0x58u);
    EXPECT_EQ(field(ROSTER_MENU_STATE_REORDER_CURSOR), entered && c.entry == 1 ? 0u : 0x56u);
    EXPECT_EQ(field(ROSTER_MENU_STATE_PICKED_POSITION), entered && c.entry == 1 ? 0xFFu : 0x57u);
    // Setting copies the setting byte, 0x61 from the fill at offset 17. Purchase and transfer
    // start at 0, and the rest leave the fill value 0x59.
    const u32 choice = !entered ? 0x59u : c.entry == 2 ? 0x61u : (c.entry == 3 || c.entry == 5) ? 0u : 0x59u;
    EXPECT_EQ(field(ROSTER_MENU_STATE_CHOICE), choice);
    EXPECT_EQ(field(ROSTER_MENU_STATE_ITEM_CURSOR), entered && c.entry == 3 ? 0u : 0x62u);
    EXPECT_EQ(field(ROSTER_MENU_STATE_WARNING_MODE), entered && c.entry == 5 ? 0u : 0x73u);
    EXPECT_EQ(psp_load_u32(MENU + ROSTER_MENU_STATE_ITEM_ROW_COUNT), entered && c.entry == 3 ? 0u : 0x77u);
  }
}

// The order byte is not set here, so the test depends on it reading 0 from the start; otherwise
// purchase would be refused.
TEST_F(RosterTopPageTest, PurchaseKeepsTheCollectedRowCount) {
  set(ROSTER_MENU_STATE_PAGE_STATE, 1);
  set(ROSTER_MENU_STATE_PAGE_FLAG, 3);
  set(ROSTER_MENU_STATE_TOP_CURSOR, 3);
  rows = 5;
  pad = 0x4000;
  run();
  EXPECT_EQ(psp_load_u32(MENU + ROSTER_MENU_STATE_ITEM_ROW_COUNT), 5u);
  // Starting from 3 shows that the flag is incremented, not set to 1.
  EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_FLAG), 4u);  // the sub-state counts up
}

}  // namespace
