// The four menu pages' input, the lobby gate, the reset, and the equipment slot record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace eb = game::eboot;

// The context, game state and player record sit in separate stretches of guest memory. The largest
// state offset used here, 0x6AF14, ends up at 0x08AEAF14, still below CTX.
constexpr u32 CTX = 0x08B00000;
constexpr u32 STATE = 0x08A80000;
constexpr u32 PLAYER = 0x08B10000;

// Log entries are decimal, so buttons written in hex in a test appear converted: 0x20 is logged as
// "32".
std::string n(u32 v) { return std::to_string(v); }

// Runs the real page handlers against guest memory while the functions they call are replaced by
// fakes. Each fake appends a line to one shared log, so a single vector comparison checks which
// calls were made, their arguments and their order.
class MenuPagesAdTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(CTX + MENU_CONTEXT_PLAYER, PLAYER);
    fake_fn(eb::sound_effect_request::address, [this] { seen.push_back("sound " + n(reg(R_A2))); });
  }
  // Passes the context in a0 and the buttons in a1. The v0 it returns is, for the page handlers,
  // the set of buttons left for the caller; 0 means the page consumed the press.
  u32 run(u32 function, u32 buttons) {
    reg(R_A0) = CTX;
    reg(R_A1) = buttons;
    call(function);
    return reg(R_V0);
  }
  // run() does not empty this log, so a test that makes several calls must clear it between them.
  std::vector<std::string> seen;
};

TEST_F(MenuPagesAdTest, ResetClearsCursorsAndShowsGroupTwo) {
  // One word store covers the four byte fields +1406 to +1409. The reset clears the first two,
  // which are the low half in little-endian order, hence 0xFFFF0000 afterwards.
  psp_store_u32(CTX + 1406, 0xFFFFFFFF);
  psp_store_u8(CTX + 1467, 9);
  psp_store_u8(CTX + 1497, 9);
  psp_store_u32(CTX + 1448, 0x08C00000);
  psp_store_u32(CTX + 1512, 0x100);
  psp_store_u16(CTX + 1532, 7);
  EXPECT_EQ(run(eb::menu_context_reset_a::address, 0), 0u);
  EXPECT_EQ(psp_load_u32(CTX + 1406), 0xFFFF0000u);  // +1408 and +1409 untouched
  // The OR is zero only if all three fields were cleared.
  EXPECT_EQ(psp_load_u8(CTX + 1467) | psp_load_u8(CTX + 1497) | psp_load_u32(CTX + 1448), 0u);
  // Starting from 0x100 shows that the reset adds bit 0x4 and keeps the other bits.
  EXPECT_EQ(psp_load_u32(CTX + 1512), 0x104u);
  EXPECT_EQ(psp_load_u8(CTX + 1534), 2u);
  EXPECT_EQ(psp_load_u16(CTX + 1532), 0u);
}

// Adds fakes for page D's callees. Some also change memory or return a value, so the tests can see
// what the page does after each call.
class PageDTest : public MenuPagesAdTest {
 protected:
  void SetUp() override {
    MenuPagesAdTest::SetUp();
    // Moves the cursor itself. A later check for 2 at +1532 therefore proves that the page reads
    // the cursor after this call, not before it.
    fake_fn(eb::menu_cursor_input::address, [this] {
      EXPECT_EQ(reg(R_A1), CTX + 1407);
      EXPECT_EQ(reg(R_A3), 3u);
      seen.push_back("cursor");
      psp_store_u8(CTX + 1407, 2);
    });
    // Logs the two fields as they stand at the moment of the call, so "rebuild 0 8" shows that
    // page D had already set them when it asked for the rebuild.
    fake_fn(eb::storage_list_rebuild::address, [this] {
      seen.push_back("rebuild " + n(psp_load_u16(CTX + 1472)) + " " + n(psp_load_u8(CTX + 1474)));
    });
    // The result 33 is a marker: it must turn up in +1497 when choice 1 is opened.
    fake_fn(eb::flag62_step::address, [this] {
      seen.push_back("step " + n(reg(R_A1)) + " " + n(reg(R_A2)));
      reg(R_V0) = 33;
    });
    fake_fn(eb::storage_list_update::address, [this] { seen.push_back("list " + n(reg(R_A1))); });
    fake_fn(eb::bitset62_select_update::address, [this] { seen.push_back("set " + n(reg(R_A1))); });
  }
};

TEST_F(PageDTest, ChoiceListMovesOrOpens) {
  // Bit 0x8 takes priority: the 0x40 pressed with it is dropped from the result and the cursor
  // input is not called.
  EXPECT_EQ(run(eb::menu_page_update_d::address, 0x0048), 8u);  // start
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(run(eb::menu_page_update_d::address, 0x2040), 0x2040u);  // circle goes to the driver
  EXPECT_EQ(psp_load_u32(CTX + 1512), 0x4u);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(run(eb::menu_page_update_d::address, 0x0040), 0x0040u);
  EXPECT_EQ(seen, (std::vector<std::string>{"cursor"}));
  EXPECT_EQ(psp_load_u16(CTX + 1532), 2u);
  struct Case {
    u32 cursor;
    std::vector<std::string> calls;
  } cases[] = {
      {0, {"rebuild 0 8", "sound 19", "list 0"}},
      {1, {"step " + n(0xFFFFFFFF) + " 0", "sound 19", "set 0"}},
      {2, {"sound 19"}},
  };
  // Opens each of the three choices from the list state, with the fields preset to values that the
  // opening has to change or must leave alone.
  for (const Case& c : cases) {
    seen.clear();
    psp_store_u8(CTX + 1406, 0);
    psp_store_u8(CTX + 1407, c.cursor);
    // The byte 0xFF reaches the step function sign-extended, as 0xFFFFFFFF. Only choice 1 replaces
    // it with the step's result.
    psp_store_u8(CTX + 1497, 0xFF);
    psp_store_u16(CTX + 1472, 5);
    psp_store_u16(CTX + 4616, 0x20);
    psp_store_u32(CTX + 1512, 0);
    // The sub-page already runs within the opening call, but with buttons 0 ("list 0", "set 0"),
    // so the press that opened it does not act inside it as well.
    EXPECT_EQ(run(eb::menu_page_update_d::address, 0x4000), 0u) << c.cursor;
    EXPECT_EQ(seen, c.calls) << c.cursor;
    EXPECT_EQ(psp_load_u8(CTX + 1406), 1u);
    EXPECT_EQ(psp_load_u16(CTX + 4616), 0u);
    EXPECT_EQ(psp_load_u32(CTX + 1512), 0u);  // the sub-page turned the help line off again
    EXPECT_EQ(psp_load_u8(CTX + 1497), c.cursor == 1 ? 33u : 0xFFu);
  }
}

// With +1406 at 1, the cursor byte at +1407 selects which sub-page gets the buttons: 1 goes to the
// set update, 0 to the list update.
TEST_F(PageDTest, SubPageRunsUntilCircle) {
  psp_store_u8(CTX + 1406, 1);
  psp_store_u8(CTX + 1407, 1);
  psp_store_u32(CTX + 1512, 0x4);
  EXPECT_EQ(run(eb::menu_page_update_d::address, 0x4010), 0x4010u);
  EXPECT_EQ(seen, (std::vector<std::string>{"set " + n(0x4010)}));
  EXPECT_EQ(psp_load_u32(CTX + 1512), 0u);
  seen.clear();
  // Leaving must clear bit 0x800 only, so 0x801 becomes 0x1.
  psp_store_u32(CTX + 1320, 0x801);
  // 0x6000 holds both 0x2000 and 0x4000. Leaving wins: the sub-page is not run, the result is 0
  // and the cursor stays at 1, which is then copied to +1532.
  EXPECT_EQ(run(eb::menu_page_update_d::address, 0x6000), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{"sound 20"}));
  EXPECT_EQ(psp_load_u8(CTX + 1406), 0u);
  EXPECT_EQ(psp_load_u32(CTX + 1320), 0x1u);
  EXPECT_EQ(psp_load_u32(CTX + 1512), 0x4u);
  EXPECT_EQ(psp_load_u8(CTX + 1534), 2u);
  EXPECT_EQ(psp_load_u16(CTX + 1532), 1u);
  seen.clear();
  psp_store_u8(CTX + 1406, 2);  // any other sub-state passes the buttons through
  EXPECT_EQ(run(eb::menu_page_update_d::address, 0x6000), 0x6000u);
  EXPECT_TRUE(seen.empty());
  psp_store_u8(CTX + 1406, 1);
  psp_store_u8(CTX + 1407, 0);
  EXPECT_EQ(run(eb::menu_page_update_d::address, 0x0020), 0x0020u);
  EXPECT_EQ(seen, (std::vector<std::string>{"list 32"}));
}

TEST_F(MenuPagesAdTest, PageCFollowsTheLobbyGate) {
  psp_store_u8(CTX + 1409, 5);
  fake_fn(eb::menu_context_input_b::address, [this] {
    EXPECT_EQ(reg(R_A1), CTX + 1407);
    seen.push_back("input " + n(reg(R_A2)) + " " + n(reg(R_A3)));
  });
  // Captured by reference, so each case can change the fake's answer without installing it again.
  u32 permits = 0;
  psp_store_u32(0x09B22D70, 0x08C10000);
  fake_fn(game::lobby_task::lobby_flag_or_mode_3to5::address, [&] {
    EXPECT_EQ(reg(R_A0), 0x08C10000u);
    seen.push_back("lobby");
    reg(R_V0) = permits;
  });
  struct Case {
    u32 lobby, permits;
    std::vector<std::string> calls;
    u32 granted;
  } cases[] = {
      {0, 0, {"input 32 5"}, 0x40},
      {1, 1, {"lobby", "input 32 5"}, 0x40},
      {1, 0x100, {"lobby"}, 0},  // only the low byte counts
  };
  for (const Case& c : cases) {
    seen.clear();
    permits = c.permits;
    psp_store_u32(STATE + 0x6AF14, c.lobby);
    // The flag starts as the opposite of the expected result, so the page has to set 0x40 when the
    // gate grants and clear it when it refuses.
    psp_store_u32(CTX + 1320, c.granted != 0 ? 0 : 0x40);
    psp_store_u32(CTX + 1512, 0x5);
    EXPECT_EQ(run(eb::menu_page_update_c::address, 0x20), 0x20u);
    EXPECT_EQ(seen, c.calls) << c.lobby << " " << c.permits;
    EXPECT_EQ(psp_load_u32(CTX + 1320), c.granted);
    EXPECT_EQ(psp_load_u32(CTX + 1512), 0x1u);
    // Calls the gate on its own as well. The log has been compared by now, so the extra "lobby"
    // entry does no harm.
    reg(R_A0) = CTX;
    call(eb::menu_lobby_gate::address);
    EXPECT_EQ(reg(R_V0), c.granted != 0 ? 1u : 0u);
  }
}

// The cursor has pages + 2 positions. With 1 page it runs 0 to 2, so 0x20 at 2 wraps to 0 and 0x80
// at 0 wraps to 2; when both are held, 0x20 wins. Only bits 0x2008 are returned.
TEST_F(MenuPagesAdTest, PageBWrapsOverPagesAndTwoMore) {
  u32 pages = 1;
  fake_fn(eb::skill_totals_page_count::address, [&] {
    EXPECT_EQ(reg(R_A0), CTX);
    EXPECT_EQ(reg(R_A1), 9u);
    reg(R_V0) = pages;
  });
  struct Case {
    u32 pages, cursor, buttons, after, result;
    bool sound;
  } cases[] = {
      {1, 0, 0x20, 1, 0, true},      {1, 2, 0x20, 0, 0, true},       {1, 0, 0x80, 2, 0, true},
      {3, 4, 0xA0, 0, 0, true},      {3, 3, 0x80, 2, 0, true},       {1, 1, 0x2008, 1, 0x2008, false},
      {1, 1, 0x1F05F, 1, 0x2008, false},  // neither left nor right; 16 bits of buttons
      {2, 3, 0x12028, 0, 0x2008, true},
  };
  for (const Case& c : cases) {
    seen.clear();
    pages = c.pages;
    psp_store_u8(CTX + 1407, c.cursor);
    EXPECT_EQ(run(eb::menu_page_update_b::address, c.buttons), c.result) << c.cursor << " " << c.buttons;
    EXPECT_EQ(psp_load_u8(CTX + 1407), c.after) << c.cursor << " " << c.buttons;
    EXPECT_EQ(seen, c.sound ? std::vector<std::string>{"sound 17"} : std::vector<std::string>{});
  }
}

// The detail cursor at +1410 is handled only when the selected slot holds something. It is cut to
// the last row first: 5 with 3 rows becomes 2, and with 0 rows it becomes 255, which is -1 in a
// byte.
TEST_F(MenuPagesAdTest, PageAClampsTheDetailCursorOfAFilledSlot) {
  fake_fn(eb::menu_cursor_input::address, [this] {
    EXPECT_EQ(reg(R_A1), CTX + 1407);
    EXPECT_EQ(reg(R_A3), 6u);
    seen.push_back("cursor " + n(reg(R_A2)));
  });
  // the weapon always present; armour kind 1 (slot 1's case) empty
  for (u32 k = 0; k < 6; ++k) psp_store_u32(0x089309BC + 4 * k, k == 0 ? 0x0881ED98 : 0x0881EDE0);
  psp_store_u16(PLAYER + 1258, 40);
  u32 rows = 3;
  fake_fn(eb::ui_equip_card_page_count::address, [&] {
    EXPECT_EQ(psp_load_u16(reg(R_A1) + 2), 40u);
    EXPECT_EQ(reg(R_A2), 256u);
    EXPECT_EQ(reg(R_A3), 0u);
    // The extra 0x100 checks that only the low byte is taken as the row count: 0x103 counts as 3.
    reg(R_V0) = 0x100 | rows;
  });
  // Logs the detail cursor on entry, which shows that the clamp comes before the input handling.
  fake_fn(eb::menu_context_input_b::address, [this] {
    EXPECT_EQ(reg(R_A1), CTX + 1410);
    seen.push_back("detail " + n(psp_load_u8(CTX + 1410)) + " of " + n(reg(R_A3)));
  });
  struct Case {
    u32 slot, rows, detail;
    std::vector<std::string> calls;
    u32 detail_after, count_after;
  } cases[] = {
      {0, 3, 5, {"cursor 16", "detail 2 of 3"}, 2, 3},
      {0, 3, 1, {"cursor 16", "detail 1 of 3"}, 1, 3},
      {0, 0, 0, {"cursor 16", "detail 255 of 0"}, 255, 0},
      {1, 3, 5, {"cursor 16"}, 5, 9},
  };
  for (const Case& c : cases) {
    seen.clear();
    rows = c.rows;
    psp_store_u8(CTX + 1407, c.slot);
    psp_store_u8(CTX + 1410, c.detail);
    // For an empty slot this 9 must survive, as the row count is not written.
    psp_store_u8(CTX + 1411, 9);
    EXPECT_EQ(run(eb::menu_page_update_a::address, 16), 16u);
    EXPECT_EQ(seen, c.calls) << c.slot << " " << c.detail;
    EXPECT_EQ(psp_load_u8(CTX + 1410), c.detail_after);
    EXPECT_EQ(psp_load_u8(CTX + 1411), c.count_after);
  }
}

TEST_F(MenuPagesAdTest, EquipSlotRecordOfEachSlot) {
  constexpr u32 SLOT = 0x08B20000;
  for (u32 k = 0; k < 6; ++k)
    psp_store_u32(0x089309BC + 4 * k, std::vector<u32>{0x0881ED98, 0x0881EDE0, 0x0881EDEC, 0x0881EDF8, 0x0881EE04,
                                                          0x0881EE10}[k]);
  // the weapon: bytes 7, 9 and values 100..; armour kind k: id 200 + k (kind 2 empty)
  psp_store_u8(PLAYER + 1256, 7);
  // The weapon's second byte, 9, is copied to the record. Its first byte, 7, is not: byte 0 of the
  // result is 1 for a filled slot.
  psp_store_u8(PLAYER + 1257, 9);
  for (u32 h = 0; h < 5; ++h) psp_store_u16(PLAYER + 1258 + 2 * h, 100 + h);
  // Armour records are 12 bytes each and follow the weapon's directly. The 0xEE bytes must not
  // reach the result, whose byte 1 is the kind number instead.
  for (u32 k = 0; k < 5; ++k) {
    psp_store_u8(PLAYER + 1268 + 12 * k, 0xEE);
    psp_store_u8(PLAYER + 1268 + 12 * k + 1, 0xEE);
    for (u32 h = 0; h < 5; ++h) psp_store_u16(PLAYER + 1268 + 12 * k + 2 + 2 * h, k == 2 ? 0 : 200 + 10 * k + h);
  }
  // Fills the output and v0 with 0x55 patterns first, so a field that the function leaves
  // unwritten can be recognised, then returns the record as two bytes and five halfwords.
  auto fill = [&](u32 number) {
    for (u32 b = 0; b < 12; ++b) psp_store_u8(SLOT + b, 0x55);
    reg(R_V0) = 0x5555;
    reg(R_A1) = SLOT;
    reg(R_A2) = number;
    reg(R_A3) = PLAYER;
    call(eb::equip_slot_entry_get::address);
    std::vector<u32> got = {psp_load_u8(SLOT), psp_load_u8(SLOT + 1)};
    for (u32 h = 0; h < 5; ++h) got.push_back(psp_load_u16(SLOT + 2 + 2 * h));
    return got;
  };
  EXPECT_EQ(fill(0), (std::vector<u32>{1, 9, 100, 101, 102, 103, 104}));
  EXPECT_EQ(reg(R_V0), SLOT);
  EXPECT_EQ(fill(1), (std::vector<u32>{1, 1, 210, 211, 212, 213, 214}));
  EXPECT_EQ(reg(R_V0), SLOT);
  // Slots 1 to 4 use the armour kind of the same number, while slot 5 uses kind 0.
  EXPECT_EQ(fill(5), (std::vector<u32>{1, 0, 200, 201, 202, 203, 204}));
  EXPECT_EQ(fill(4), (std::vector<u32>{1, 4, 240, 241, 242, 243, 244}));
  // An empty slot returns null yet still writes byte 0, the kind and a zero in the second
  // halfword. An out-of-range number such as 6 leaves the kind byte unwritten too.
  EXPECT_EQ(fill(2), (std::vector<u32>{0, 2, 0x5555, 0, 0x5555, 0x5555, 0x5555}));  // empty
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(fill(6), (std::vector<u32>{0, 0x55, 0x5555, 0, 0x5555, 0x5555, 0x5555}));
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(fill(0x103), (std::vector<u32>{1, 3, 230, 231, 232, 233, 234}));  // the number is a byte
}

}  // namespace
