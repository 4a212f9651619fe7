// The exchange screen's offer panel (counter, rows, card), its row icon, and the table view (window,
// side label, help text by state, the chosen record's card).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/member_list_entry.h"
#include "game_records/lobby_task/member_list_menu.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Only SCREEN and STATE are read and written as memory here. CONTEXT and TEXT, like LOBBY and HELP
// below, are values stored behind the global pointers and compared by the fakes.
constexpr u32 SCREEN = 0x08A10000, STATE = 0x08A20000, CONTEXT = 0x08A90000, TEXT = 0x08AC0000;
constexpr u32 LOBBY = 0x08A40000, HELP = 0x08A50000;

using Log = std::vector<std::string>;

class ExchangePanelsTest : public GuestTest {
 protected:
  // One line per logged fake call, in call order, so a comparison checks the drawing order as well
  // as the arguments. The fakes for lobby_msg_text and exchange_available add no line.
  Log log;
  u32 roster_flag = 0, available = 1;

  // Prints as signed, so a sign-extended coordinate such as 0xFFFFFFFE reads -2.
  static std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }
  static u32 entry(u32 k) { return SCREEN + MEMBER_LIST_MENU_ENTRIES + MEMBER_LIST_ENTRY_SIZE * k; }
  // Turns a record pointer into table position: entry(1) + 8 becomes "entry1+8". The literals 120
  // and 112 are the strides of the entry and saved-record tables and must stay equal to the sizes
  // the code multiplies by.
  static std::string at(u32 a) {
    if (a >= entry(0) && a < entry(5)) return "entry" + std::to_string((a - entry(0)) / 120) + "+" + std::to_string((a - entry(0)) % 120);
    if (a >= STATE + GAME_STATE_SAVED_RECORDS) return "record" + std::to_string((a - STATE - GAME_STATE_SAVED_RECORDS) / 112);
    return n(a);
  }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_SUB_RECORDS_PTR, HELP);
    psp_store_u32(STATE + GAME_STATE_BALANCE, 123456);
    // The counter's x of 0xFFFE checks sign extension: offer_panel_draw must pass it to
    // text_printf as -2.
    const u16 panel[6] = {10, 20, 200, 120, 0xFFFE, 30};
    for (u32 i = 0; i < 6; ++i) psp_store_u16(EXCHANGE_OFFER_PANEL_LAYOUT + 2 * i, panel[i]);
    psp_store_u16(EXCHANGE_OFFER_LIST_X, 40);
    psp_store_u16(EXCHANGE_OFFER_LIST_Y, 60);
    psp_store_u16(EXCHANGE_OFFER_ROW_PITCH, 18);
    // In order: price offset (40 + 100 = 140), icon x (22, not relative to the list), icon y
    // offset and empty-text offset (40 + 8 = 48). The 0xFFFF acts as -1 once the sum is cut to 16
    // bits: 60 + 65535 gives 59.
    const u16 columns[4] = {100, 22, 0xFFFF, 8};
    for (u32 i = 0; i < 4; ++i) psp_store_u16(EXCHANGE_OFFER_ROW_COLUMNS + 2 * i, columns[i]);
    psp_store_u16(EXCHANGE_OFFER_CARD_POSITION, 250);
    psp_store_u16(EXCHANGE_OFFER_CARD_POSITION + 2, 40);
    const u8 pages[3] = {0, 4, 9};
    for (u32 p = 0; p < 3; ++p) psp_store_u8(EXCHANGE_TABLE_PAGE_FIRST + p, pages[p]);
    // Name number 3 maps to message 803, which the lobby_msg_text fake turns into the pointer
    // 0x09000000 + 803 and the text_printf fake turns back into "text 803".
    for (u32 id = 0; id < 8; ++id) psp_store_u16(LOBBY_NAME_IDS + 2 * id, 800 + id);
    fake_fn(eb::text_set_attr_pair::address, [this] { log.push_back("size " + n(reg(R_A1)) + "/" + n(reg(R_A2))); });
    fake_fn(eb::text_set_attr_302::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      log.push_back("colour " + n(reg(R_A1)));
    });
    fake_fn(eb::ui_text_box_draw_set64::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      log.push_back("frame " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " " + n(reg(R_A3)) + "x" + n(reg(R_T0)) + " a " + n(reg(R_T1)));
    });
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      // The format in a3 decides how t0 is read: a value for the number format, otherwise a string
      // pointer. The empty-row text is matched by address first because it does not come from the
      // lobby_msg_text fake.
      std::string what = reg(R_A3) == EXCHANGE_OFFER_NUMBER_FORMAT ? "number " + n(reg(R_T0))
                         : reg(R_T0) == EXCHANGE_OFFER_EMPTY_ROW_TEXT ? std::string("empty")
                                                             : "text " + n(reg(R_T0) - 0x09000000);
      if (reg(R_A3) != EXCHANGE_OFFER_NUMBER_FORMAT) { EXPECT_EQ(reg(R_A3), EXCHANGE_MENU_FORMAT); }
      log.push_back(what + " at " + n(reg(R_A1)) + "," + n(reg(R_A2)));
    });
    fake_fn(eb::ui_list_panel_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), EXCHANGE_OFFER_ROWS_ELEMENT);
      log.push_back("element " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " + n(reg(R_T1)));
    });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = 0x09000000 + reg(R_A1);
    });
    // The sprite number is passed on the stack, so it is read at sp while offer_row_icon_draw's
    // frame is still open.
    fake_fn(eb::ui_sprite_draw_rgb::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      log.push_back("icon " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " " + n(reg(R_A3)) + "x" + n(reg(R_T0)) + " rgb " +
                    n(reg(R_T1)) + " " + n(reg(R_T2)) + " " + n(reg(R_T3)) + " #" + n(psp_load_u32(reg(R_SP))));
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 93u);
      log.push_back("flag 93");
      // The extra 0x100 makes the caller look at the low byte only: a flag of 0 returns 0x100,
      // which must still count as not set.
      reg(R_V0) = 0x100 | roster_flag;
    });
    fake_fn(eb::ui_record_card_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      log.push_back("card " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " " + at(reg(R_A3)) + " " + n(reg(R_T0)));
    });
    fake_fn(eb::roster_panel_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      log.push_back("plain card " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " " + at(reg(R_A3)));
    });
    fake_fn(gs::partner_list_window_draw::address, [this] {
      log.push_back("window " + n(reg(R_A0)) + " " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " +
                    n(reg(R_T0)) + " " + n(reg(R_T1)));
    });
    fake_fn(gs::side_note_box_draw::address, [this] {
      log.push_back("label " + n(reg(R_A0)) + " " + n(reg(R_A1)) + " " + n(reg(R_A2)));
    });
    fake_fn(lt::exchange_available::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      reg(R_V0) = 0x100 | available;
    });
    fake_fn(gs::lobby_text_panel_build::address, [this] {
      EXPECT_EQ(reg(R_A0), HELP);
      log.push_back("help " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)));
    });
  }
  // Clears the log, so each expectation covers one call, and sets a0 again because the routines
  // overwrite it.
  void call_on(u32 address) {
    log.clear();
    reg(R_A0) = SCREEN;
    call(address);
  }
  // Fills the fields the row drawing reads. State 0 is drawn normally, 1 dimmed, and 2 as an empty
  // row; id indexes LOBBY_NAME_IDS.
  void row(u32 k, u32 state, u32 id, u32 price) {
    psp_store_u32(entry(k) + MEMBER_LIST_ENTRY_STATE, state);
    psp_store_u32(entry(k) + MEMBER_LIST_ENTRY_PRICE, price);
    psp_store_u8(entry(k) + MEMBER_LIST_ENTRY_MEMBER + 1, id);
  }
};

TEST_F(ExchangePanelsTest, TheOfferPanelDrawsCounterRowsAndCard) {
  row(0, 0, 3, 1500);
  row(1, 1, 5, 2500);
  for (u32 k = 2; k < 5; ++k) row(k, 2, 0, 0);
  // The cursor shows up twice: as the list element's second number and as the entry behind the
  // card, here a dimmed one.
  psp_store_u8(SCREEN + MEMBER_LIST_MENU_LIST_CURSOR, 1);
  call_on(lt::offer_panel_draw::address);
  // Row y is 60 + 18 * row, so 60, 78, 96, 114 and 132. A dimmed row keeps its name, price and
  // icon, while an empty one stops after its text.
  EXPECT_EQ(log, (Log{"size 14/14", "colour 0", "frame 10,20 200x120 a 255", "number 123456 at -2,30",
                      "element 0 1 255 0",
                      "colour 0", "text 803 at 40,60", "number 1500 at 140,60", "icon 22,59 16x16 rgb 255 255 255 #239",
                      "colour 10", "text 805 at 40,78", "number 2500 at 140,78", "icon 22,77 16x16 rgb 255 255 255 #239",
                      "colour 10", "empty at 48,96", "colour 10", "empty at 48,114", "colour 10", "empty at 48,132",
                      "flag 93", "plain card 250,40 entry1+8"}));
}

TEST_F(ExchangePanelsTest, TheHandOverShowsNoPrices) {
  for (u32 k = 0; k < 5; ++k) row(k, 0, k, 100 * k);
  psp_store_u8(SCREEN + MEMBER_LIST_MENU_VIEW, 1);
  reg(R_A0) = SCREEN;
  call_on(lt::offer_rows_draw::address);
  for (const std::string& line : log) EXPECT_EQ(line.rfind("number", 0), std::string::npos) << line;
  // One list element, then colour, name and icon for each of the five rows: 16 lines.
  EXPECT_EQ(log.size(), 1u + 5 * 3);
}

TEST_F(ExchangePanelsTest, TheCardIsFullOnlyForThePricedListInRosterMode) {
  psp_store_u8(SCREEN + MEMBER_LIST_MENU_LIST_CURSOR, 2);
  roster_flag = 1;
  call_on(lt::offer_card_draw::address);
  EXPECT_EQ(log, (Log{"flag 93", "card 250,40 entry2+8 1"}));
  // A nonzero flag is not enough: only a low byte of exactly 1 selects the full card.
  roster_flag = 2;
  call_on(lt::offer_card_draw::address);
  EXPECT_EQ(log, (Log{"flag 93", "plain card 250,40 entry2+8"}));
  roster_flag = 1;
  // With a nonzero source the flag is not even asked for, hence no "flag 93" line.
  psp_store_u8(SCREEN + MEMBER_LIST_MENU_SOURCE, 1);
  call_on(lt::offer_card_draw::address);
  EXPECT_EQ(log, (Log{"plain card 250,40 entry2+8"}));
}

TEST_F(ExchangePanelsTest, TheTableViewByState) {
  struct Case {
    u32 state, available;
    // Availability is tested before the state, so state 6 with available 0 gets text 33 instead of
    // 101, yet its window argument stays 4. State 5 matches neither help state, and null means no
    // help line.
    const char* help;
  } const cases[] = {{6, 1, "help 24 101 200"}, {4, 1, "help 8 100 0"}, {6, 0, "help 8 33 0"}, {5, 1, nullptr}};
  psp_store_u8(SCREEN + MEMBER_LIST_MENU_ROSTER_PAGE, 2);
  psp_store_u8(SCREEN + MEMBER_LIST_MENU_LIST_CURSOR, 1);
  // Sign extension would turn 200 into -56 in the help line.
  psp_store_u8(SCREEN + MEMBER_LIST_MENU_CAPTION_ITEM, 200);  // an unsigned byte
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state * 10 + c.available);
    psp_store_u8(SCREEN + MEMBER_LIST_MENU_STEP, c.state);
    available = c.available;
    call_on(lt::exchange_table_panel_draw::address);
    Log expected{"size 14/14", "colour 0", "window 4 1 " + std::to_string(c.state == 6 ? 4 : 3) + " -1 2 0", "label 4 4 0"};
    if (c.help != nullptr) expected.push_back(c.help);
    // The record is the page's first plus the cursor: 9 + 1 = 10.
    expected.push_back("card 16,2 record10 0");  // page 2 starts at record 9
    EXPECT_EQ(log, expected);
  }
}

}  // namespace
