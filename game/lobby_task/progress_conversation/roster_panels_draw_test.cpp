// The roster menu's status, reorder, setting and purchase page drawings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/eboot/ui_list_panel.h"
#include "game_records/eboot/ui_list_panel_template.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/roster_menu_state.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

// Guest addresses for the objects the drawings work on. SetUp stores all but MENU in the pointer
// globals; MENU goes in as a0. Each differs from the others, so a fake's check on a0 shows which
// object was passed.
constexpr u32 MENU = 0x08C00000, GS = 0x08A00000, LOBBY = 0x08B10000, MENU_CONTEXT = 0x08B20000,
              TEXT_SYSTEM = 0x08B30000, WORK = 0x08B40000;
// Ids are 16 bits wide, so answers stay below TEXTS + 0x10000, the range that text() turns back
// into "m" plus the id in decimal: id 0x10 gives TEXTS + 0x10 and logs as m16.
constexpr u32 TEXTS = 0x09AB0000;  // lobby_msg_text's fake answer: this + the id

// Values print as signed 32-bit numbers, so colours with the top bit set look negative in the
// logs: 0x80808080 appears as -2139062144, while 0x11223344 appears as 287454020.
std::string num(u32 v) { return std::to_string(kit::as_signed(v)); }
// Reads up to the zero byte or 300 characters, whichever comes first, so a string without a
// terminator can't run on through guest memory.
std::string guest_string(u32 a) {
  std::string s;
  for (u32 c; (c = psp_load_u8(a)) != 0 && s.size() < 300; ++a) s += static_cast<char>(c);
  return s;
}
// Writes the terminator too, so the target needs room for one byte more than the string's length.
void put_string(u32 a, const std::string& s) {
  for (char c : s) psp_store_u8(a++, static_cast<u8>(c));
  psp_store_u8(a, 0);
}
// Address of roster record i inside the fake game state. The index is the record's own number, not
// its position in the order list.
u32 active(u32 i) { return GS + GAME_STATE_ROSTER_RECORDS + ROSTER_RECORD_SIZE * i; }

// Fixture for the panel drawings. SetUp fills guest memory with recognisable values and replaces
// the functions the drawings call with fakes that append one line each to the log. A test sets
// menu bytes, calls run() and compares the whole log, which checks arguments and drawing order
// together.
class RosterPanelsDrawTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GS);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU_CONTEXT);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    psp_store_u32(WORK_AREA_PTR, WORK);
    // Ids 0x10 to 0x13 show up as m16 to m19. The status page titles its window with m16; a row
    // with status 4 gets m17 and one with status 3 gets m18. The choice window reuses m18 for its
    // first row and has m19 for its second.
    for (u32 i = 0; i < 4; ++i) psp_store_u16(ROSTER_STATUS_MSG_IDS + 2 * i, 0x10 + i);
    psp_store_u16(ROSTER_REORDER_TITLE_ID, 0x20);
    psp_store_u16(ROSTER_SETTING_MSG_IDS, 0x30);
    psp_store_u16(ROSTER_SETTING_MSG_IDS + 2, 0x31);
    for (u32 n = 0; n < 8; ++n) psp_store_u16(LOBBY_NAME_IDS + 2 * n, 0x100 + n);
    for (u32 i = 0; i < 5; ++i) {
      // The reversed order makes a mix-up of position and record visible: cursor 1 must draw card
      // 3, and the first row must print the name of record 4, 0x100 + 4, logged as m260.
      psp_store_u8(MENU + ROSTER_MENU_STATE_ORDER_LIST + i, 4 - i);  // position p shows record 4 - p
      psp_store_u8(active(i) + ROSTER_RECORD_NAME_NUMBER, i);
    }
    // A plain colour that differs from the greyed 0x80808080, so the log tells whether a drawing
    // kept the template's colour or replaced it. The x values 12, 13 and 14 below tell which
    // template was used.
    psp_store_u32(ROSTER_STATUS_LIST_TEMPLATE + UI_LIST_PANEL_TEMPLATE_COLOUR, 0x11223344);
    psp_store_u16(ROSTER_STATUS_LIST_TEMPLATE + UI_LIST_PANEL_TEMPLATE_X, 12);
    psp_store_u16(ROSTER_REORDER_TEMPLATE + UI_LIST_PANEL_TEMPLATE_X, 13);
    psp_store_u16(ROSTER_CHOICE_TEMPLATE + UI_LIST_PANEL_TEMPLATE_X, 14);
    psp_store_u32(ROSTER_REORDER_TEMPLATE + UI_LIST_PANEL_TEMPLATE_COLOUR, 0x11223344);
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = TEXTS + (reg(R_A1) & 0xFFFF);
    });
    // Logs the template as it stands at the call, and where the layout and the template lie. "+76"
    // means the drawing passed a copy in its own frame; "data" means it passed the template in the
    // overlay's data directly.
    fake_fn(eb::ui_layout_copy_offset::address, [this] {
      const u32 t = reg(R_A1);
      log.push_back("layout:" + num(psp_load_u16(t + UI_LIST_PANEL_TEMPLATE_LINE_COUNT)) + "," +
                    num(psp_load_u32(t + UI_LIST_PANEL_TEMPLATE_COLOUR)) + "," + text(reg(R_A2)) + " x " +
                    num(psp_load_u16(t + UI_LIST_PANEL_TEMPLATE_X)) + " at " + frame_offset(reg(R_A0)) + "," +
                    frame_offset(t));
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 0u);
      // The layout is filled with fixed numbers rather than derived from the template. The odd
      // width 201 shows the halving rounds down, 100 + 201 / 2 = 200, and the title x starts at 0
      // so that a later 190 must have been stored by the drawing.
      const u16 fields[][2] = {{UI_LIST_PANEL_X, 100},        {UI_LIST_PANEL_WIDTH, 201},
                               {UI_LIST_PANEL_TEXT_X, 110},   {UI_LIST_PANEL_FIRST_LINE, 50},
                               {UI_LIST_PANEL_LINE_PITCH, 16}, {UI_LIST_PANEL_CURSOR_X, 105},
                               {UI_LIST_PANEL_CURSOR_Y, 48},     {UI_LIST_PANEL_CURSOR_WIDTH, 190},
                               {UI_LIST_PANEL_CURSOR_HEIGHT, 14},     {UI_LIST_PANEL_TITLE_X, 0}};
      for (const auto& f : fields) psp_store_u16(reg(R_A0) + f[0], f[1]);
      layout = reg(R_A0);
    });
    // Answers ten less than the centre it is given, so a centred position is easy to follow: 200
    // becomes the title x 190, and 264 becomes the status column's 254.
    fake_fn(eb::text_x_centered::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      EXPECT_EQ(reg(R_A3), 14u);
      log.push_back("centre:" + text(reg(R_A1)) + "," + num(reg(R_A2)));
      reg(R_V0) = reg(R_A2) - 10;
    });
    // Reads the layout at the moment of drawing, so changes made after the copy are seen. The
    // status page moves the bar from 105+190 to 233+62: its left edge shifts while its right edge
    // stays at 295.
    fake_fn(eb::ui_list_panel_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      EXPECT_EQ(reg(R_T0), 255u);
      EXPECT_EQ(reg(R_T1), 0u);
      const u32 l = reg(R_A1);
      log.push_back("window:" + text(reg(R_A2)) + "," + num(reg(R_A3)) + " title " +
                    num(kit::sext16(psp_load_u16(l + UI_LIST_PANEL_TITLE_X))) + " bar " +
                    num(psp_load_u16(l + UI_LIST_PANEL_CURSOR_X)) + "+" + num(psp_load_u16(l + UI_LIST_PANEL_CURSOR_WIDTH)));
    });
    fake_fn(eb::text_set_attr_302::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      log.push_back("attr:" + num(reg(R_A1)));
    });
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      log.push_back("print:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + text(reg(R_A3)));
    });
    // This variant takes the attribute in a3, which moves the text to t0. Its log lines therefore
    // have four values where text_printf's have three.
    fake_fn(eb::text_printf_attr::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      log.push_back("print:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + num(reg(R_A3)) + "," + text(reg(R_T0)));
    });
    // Turns the record pointer back into a record number, so "card:3" means record 3 whatever its
    // position in the list.
    fake_fn(lt::lobby_menu_slot_panel_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      log.push_back("card:" + num((reg(R_A1) - active(0)) / ROSTER_RECORD_SIZE));
    });
    fake_fn(lt::lobby_menu_note_draw::address, [this] { log.push_back(reg(R_A0) == MENU ? "notice" : "notice:bad"); });
    // Logs the layer argument together with the menu context's layer byte at that moment. SetUp
    // doesn't set the byte, so "layer:2/11" requires the drawing to have stored 11 before this
    // call.
    fake_fn(eb::text_set_layer::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      log.push_back("layer:" + num(reg(R_A1)) + "/" + num(psp_load_u8(MENU_CONTEXT + MENU_CONTEXT_DRAW_LAYER)));
    });
    fake_fn(eb::ui_emit_2d_state::address, [this] { log.push_back("2d"); });
    fake_fn(eb::ui_pulse_rect_draw::address, [this] {
      log.push_back("pulse:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + num(reg(R_A3)) + "," + num(reg(R_T0)) +
                    "," + num(reg(R_T1)));
    });
    fake_fn(lt::lobby_menu_help_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      log.push_back("hint:" + num(reg(R_A1)) + "," + num(reg(R_A2)));
    });
    fake_fn(lt::lobby_menu_top_draw::address, [this] { log.push_back("top:" + num(reg(R_A1))); });
  }
  // Where in the caller's frame an address lies, or "data".
  std::string frame_offset(u32 address) {
    // The subtraction is unsigned, so an address below the stack pointer wraps to a huge offset
    // and counts as "data", as does anything 0x200 bytes or more above it.
    const u32 offset = address - reg(R_SP);
    return offset < 0x200 ? "+" + num(offset) : "data";
  }
  std::string text(u32 address) {
    if (address == 0) return "0";
    if (address >= TEXTS && address < TEXTS + 0x10000) return "m" + num(address - TEXTS);
    return "@" + num(address);
  }
  // Clears the log first, so a test can draw several times and compare each drawing alone. a0 is
  // loaded again for each call because it is an argument register that the last drawing may have
  // changed.
  void run(u32 address) {
    log.clear();
    reg(R_A0) = MENU;
    call(address);
  }
  // Stores a single byte. The wider menu fields, such as the quantity, price and row count, are
  // written with their own 16-bit or 32-bit stores.
  static void set(u32 f, u32 v) { psp_store_u8(MENU + f, v); }

  Log log;
  u32 layout = 0;
};

TEST_F(RosterPanelsDrawTest, StatusPageWithTheChoiceWindow) {
  set(ROSTER_MENU_STATE_RECORD_COUNT, 2);
  set(ROSTER_MENU_STATE_PAGE_STATE, 2);
  set(ROSTER_MENU_STATE_LIST_CURSOR, 1);
  set(ROSTER_MENU_STATE_CHOICE, 1);
  set(ROSTER_MENU_STATE_REFUSAL_BITS, 2);
  // Position 0 shows record 4 and position 1 shows record 3, so the first row must get the text
  // for status 3 (m18) and the second the one for status 4 (m17).
  psp_store_u8(active(4) + ROSTER_RECORD_STATE, 3);
  psp_store_u8(active(3) + ROSTER_RECORD_STATE, 4);
  run(lt::roster_status_panel_draw::address);
  // In page state 2 the list is greyed and the choice window follows on its own layer. Refusal
  // bits of 2 have only bit 1 set, so choice 0 prints with attribute 0 and choice 1 with 9.
  EXPECT_EQ(log, (Log{"layout:2,-2139062144,m16 x 12 at +36,+76",
                      "centre:m16,200",  // 100 + 201 / 2
                      "window:m16,1 title 190 bar 233+62",
                      "attr:0",
                      "print:110,50,m260",
                      "centre:m18,264",  // 233 + 62 / 2
                      "print:254,50,m18",
                      "print:110,66,m259",
                      "centre:m17,264",
                      "print:254,66,m17",
                      "card:3",
                      "notice",
                      "layer:2/11",
                      "2d",
                      "layout:0,0,0 x 14 at +40,data",
                      "window:0,1 title 0 bar 105+190",
                      "print:110,50,0,m18",
                      "print:110,66,9,m19"}));
  // The template in the overlay's data is left as it was.
  EXPECT_EQ(psp_load_u32(ROSTER_STATUS_LIST_TEMPLATE + UI_LIST_PANEL_TEMPLATE_COLOUR), 0x11223344u);
}

TEST_F(RosterPanelsDrawTest, StatusPageWithoutRows) {
  set(ROSTER_MENU_STATE_RECORD_COUNT, 0);
  set(ROSTER_MENU_STATE_PAGE_STATE, 1);
  set(ROSTER_MENU_STATE_LIST_CURSOR, 0);
  // With no records the window, its title and the card of position 0's record are still drawn;
  // only the rows are missing. Page state 1 keeps the template's own colour and adds no choice
  // window.
  run(lt::roster_status_panel_draw::address);
  EXPECT_EQ(log, (Log{"layout:0,287454020,m16 x 12 at +36,+76", "centre:m16,200", "window:m16,0 title 190 bar 233+62", "attr:0",
                      "card:4", "notice", "layer:2/11", "2d"}));
  // Refusal bits pick the choices' attributes.
  for (u8 bits : {0, 1, 3}) {
    set(ROSTER_MENU_STATE_PAGE_STATE, 5);
    set(ROSTER_MENU_STATE_REFUSAL_BITS, bits);
    // Called directly, the choice window is drawn in page state 5 as well, so the decision to show
    // it only in state 2 belongs to the status panel.
    run(lt::roster_status_choice_draw::address);
    // Entries 0 and 1 are the layout and the window, so the two choices are entries 2 and 3. Bits
    // 3, which the status lock sets, give both choices attribute 9.
    EXPECT_EQ(log[2], "print:110,50," + num(bits & 1 ? 9 : 0) + ",m18");
    EXPECT_EQ(log[3], "print:110,66," + num(bits & 2 ? 9 : 0) + ",m19");
  }
}

TEST_F(RosterPanelsDrawTest, ReorderPage) {
  set(ROSTER_MENU_STATE_RECORD_COUNT, 1);
  set(ROSTER_MENU_STATE_REORDER_CURSOR, 0);
  set(ROSTER_MENU_STATE_PICKED_POSITION, 0xFF);
  // A single record greys the window and prints its row with attribute 9. 0xFF as the picked
  // position means none is picked: no pulse is drawn and the hint is 6.
  run(lt::roster_reorder_panel_draw::address);
  EXPECT_EQ(log, (Log{"layout:1,-2139062144,m32 x 13 at +20,+60", "centre:m32,200", "window:m32,0 title 190 bar 105+190", "attr:9",
                      "print:110,50,m260", "card:4", "hint:6,1"}));
  set(ROSTER_MENU_STATE_RECORD_COUNT, 2);
  set(ROSTER_MENU_STATE_REORDER_CURSOR, 1);
  set(ROSTER_MENU_STATE_PICKED_POSITION, 1);
  // Two records bring back the template's colour and attribute 0. The picked position 1 pulses at
  // y 48 + 16 * 1 = 64, after the window and before the rows, and the hint becomes 7.
  run(lt::roster_reorder_panel_draw::address);
  EXPECT_EQ(log, (Log{"layout:2,287454020,m32 x 13 at +20,+60", "centre:m32,200", "window:m32,1 title 190 bar 105+190",
                      "pulse:105,64,190,14,4194304", "attr:0", "print:110,50,m260", "print:110,66,m259", "card:3",
                      "hint:7,1"}));
  set(ROSTER_MENU_STATE_RECORD_COUNT, 0xFF);  // a count read signed: greyed, no rows
  set(ROSTER_MENU_STATE_PICKED_POSITION, 0xFF);
  // 0xFF becomes -1 and reaches the template's 16-bit line count as 65535. The cursor is still 1,
  // so the card is still record 3.
  run(lt::roster_reorder_panel_draw::address);
  EXPECT_EQ(log, (Log{"layout:65535,-2139062144,m32 x 13 at +20,+60", "centre:m32,200",
                      "window:m32,1 title 190 bar 105+190", "attr:9", "card:3", "hint:6,1"}));
  set(ROSTER_MENU_STATE_RECORD_COUNT, 0);
  set(ROSTER_MENU_STATE_PICKED_POSITION, 0);
  // The pulse depends on the picked position alone: with no rows it is still drawn, at the first
  // line's y of 48.
  run(lt::roster_reorder_panel_draw::address);
  EXPECT_EQ(log, (Log{"layout:0,-2139062144,m32 x 13 at +20,+60", "centre:m32,200", "window:m32,1 title 190 bar 105+190",
                      "pulse:105,48,190,14,4194304", "attr:9", "card:3", "hint:7,1"}));
}

TEST_F(RosterPanelsDrawTest, SettingPage) {
  psp_store_u16(ROSTER_SETTING_TEMPLATE + UI_LIST_PANEL_TEMPLATE_X, 40);
  psp_store_u16(ROSTER_SETTING_TEMPLATE + UI_LIST_PANEL_TEMPLATE_WIDTH_UNITS, 9);
  // The row equal to the current setting prints with attribute 5, separately from the cursor,
  // which stays on row 1. Setting 2 matches neither row, so both get 0.
  for (u8 setting : {0, 1, 2}) {
    set(ROSTER_MENU_STATE_SETTING, setting);
    set(ROSTER_MENU_STATE_CHOICE, 1);
    run(lt::roster_setting_panel_draw::address);
    EXPECT_EQ(log, (Log{"top:1", "layout:0,0,0 x 40 at +40,data", "window:0,1 title 0 bar 105+190",
                        "print:110,50," + num(setting == 0 ? 5 : 0) + ",m48",
                        "print:110,66," + num(setting == 1 ? 5 : 0) + ",m49", "hint:8,0"}));
  }
  EXPECT_EQ(psp_load_u16(ROSTER_SETTING_TEMPLATE + UI_LIST_PANEL_TEMPLATE_X), 40u);
  // Language 5 makes the drawing write a new x and width into the template in the overlay's data,
  // unlike the status page, which changes only its frame copy. The check before this one shows
  // that the earlier draws left the template alone.
  psp_store_u32(WORK + WORK_AREA_LANGUAGE, 5);
  run(lt::roster_setting_panel_draw::address);
  EXPECT_EQ(psp_load_u16(ROSTER_SETTING_TEMPLATE + UI_LIST_PANEL_TEMPLATE_X), 232u);
  EXPECT_EQ(psp_load_u16(ROSTER_SETTING_TEMPLATE + UI_LIST_PANEL_TEMPLATE_WIDTH_UNITS), 13u);
}

// Adds the purchase page's calls. The string fakes do real work on guest memory, because the page
// builds its confirmation text there and the test reads back the finished string.
class PurchaseDrawTest : public RosterPanelsDrawTest {
 protected:
  void SetUp() override {
    RosterPanelsDrawTest::SetUp();
    fake_fn(eb::text_set_attr_pair::address, [this] { log.push_back("pair:" + num(reg(R_A1)) + "," + num(reg(R_A2))); });
    fake_fn(eb::strcpy::address, [] { put_string(kit::reg(R_A0), guest_string(kit::reg(R_A1))); });
    // Gives the guest address of the last match, or 0 when there is none; the 0 is what leads the
    // page to print a message without a price.
    fake_fn(eb::strrchr::address, [] {
      const std::string s = guest_string(kit::reg(R_A0));
      const size_t at = s.rfind(static_cast<char>(kit::reg(R_A1)));
      kit::reg(R_V0) = at == std::string::npos ? 0 : kit::reg(R_A0) + static_cast<u32>(at);
    });
    // The angle brackets mark where the formatted price landed. The format string itself is only
    // checked by address, not interpreted.
    fake_fn(eb::sprintf::address, [] {
      EXPECT_EQ(kit::reg(R_A1), ROSTER_PRICE_FORMAT);
      put_string(kit::reg(R_A0), "<" + std::to_string(kit::reg(R_A2)) + ">");
    });
    fake_fn(eb::strcat::address, [] {
      const u32 to = kit::reg(R_A0);
      put_string(to + static_cast<u32>(guest_string(to).size()), guest_string(kit::reg(R_A1)));
    });
    // For the format at this one address the argument in t0 is logged instead of the text; it is
    // the record that the table fake returned. Any other a3 is read as a finished string.
    fake_fn(eb::text_printf_layout::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      const std::string what = reg(R_A3) == 0x09B03130 ? "line " + num(reg(R_T0)) : guest_string(reg(R_A3));
      log.push_back("layout_print:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + what);
    });
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = 0x1000 + reg(R_A1);
    });
    // The cursor byte 0xC2 must appear as 194, not -62, so it has to arrive zero-extended. The
    // same holds for the choice byte 0xFE, which the price list logs as 254.
    fake_fn(eb::item_list_page_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), MENU + ROSTER_MENU_STATE_ITEM_ROWS);
      log.push_back("items:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + num(reg(R_T1)));
    });
    fake_fn(eb::ui_number_box_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      log.push_back("quantity:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + num(reg(R_A3)) + "," +
                    num(reg(R_T0)) + "," + num(reg(R_T1)));
    });
    fake_fn(lt::roster_price_list_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      log.push_back("prices:" + num(reg(R_A1)) + "," + num(reg(R_A2)));
    });
    fake_fn(eb::money_panel_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      log.push_back("money:" + num(reg(R_A1)) + "," + num(reg(R_A2)));
    });
    set(ROSTER_MENU_STATE_ITEM_CURSOR, 0xC2);
    set(ROSTER_MENU_STATE_CHOICE, 0xFE);
    psp_store_u32(MENU + ROSTER_MENU_STATE_ITEM_ROW_COUNT, 5);
    psp_store_u16(MENU + ROSTER_MENU_STATE_QUANTITY, 3);
    psp_store_u16(MENU + ROSTER_MENU_STATE_QUANTITY_LIMIT, 7);
    // The top bit is set on purpose for the check: the price must print as 33059, which a signed
    // 16-bit read would turn into a negative number.
    psp_store_u16(MENU + ROSTER_MENU_STATE_PRICE, 0x8123);
    psp_store_u16(ROSTER_CONFIRM_MSG_ID, 0x40);
    // The yes/no choice picks one of these ids: 0 gives record 0x1021 and 1 gives 0x1022 after the
    // table fake adds 0x1000.
    psp_store_u16(CHOICE_RECORD_IDS, 0x21);
    psp_store_u16(CHOICE_RECORD_IDS + 2, 0x22);
  }
};

// Each state adds to the one before: 0 has the item list alone, 1 greys it and opens the quantity
// box, 2 adds the price list and changes the box's last argument from 0 to 1. The money panel
// comes last in each.
TEST_F(PurchaseDrawTest, ByPageState) {
  const struct {
    u8 state;
    Log log;
  } cases[] = {
      {0, {"pair:14,14", "items:194,-2147434432,5", "hint:9,0", "money:0,0"}},
      {1, {"pair:14,14", "items:194,-2139062144,5", "quantity:198,40,3,7,0", "hint:10,0", "money:0,0"}},
      {2, {"pair:14,14", "items:194,-2139062144,5", "quantity:198,40,3,7,1", "prices:254,0", "hint:11,0",
           "money:0,0"}},
  };
  for (const auto& c : cases) {
    set(ROSTER_MENU_STATE_PAGE_STATE, c.state);
    run(lt::roster_purchase_panel_draw::address);
    EXPECT_EQ(log, c.log) << int(c.state);
  }
  // Outside 0..3: the defaults, and the caller's s0 as the hint.
  set(ROSTER_MENU_STATE_PAGE_STATE, 4);
  run(lt::roster_purchase_panel_draw::address);
  EXPECT_EQ(log.back(), "money:0,0");
  // The hint is the entry just before the money panel. Its expected value is the fixture's
  // starting value for s0, which shows that nothing on this path sets the register first.
  EXPECT_EQ(log[log.size() - 2], "hint:" + num(0x5EED0000 + R_S0) + ",0");  // the fixture's s0
}

TEST_F(PurchaseDrawTest, ConfirmationPutsThePriceForTheLastDollar) {
  // Only the last dollar sign is replaced, and the text after it is kept: "A$B$C" becomes "A$B",
  // the price, then "C". A message without one is shown unchanged.
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {{"Pay $ points?", "Pay <33059> points?"},
               {"A$B$C", "A$B<33059>C"},
               {"no price", "no price"},
               {"$", "<33059>"}};
  for (const auto& c : cases) {
    put_string(TEXTS + 0x40, c.message);
    set(ROSTER_MENU_STATE_PAGE_STATE, 3);
    set(ROSTER_MENU_STATE_YES_NO_CHOICE, 1);
    run(lt::roster_purchase_panel_draw::address);
    // In state 3 the message and the choice line come before the item list. The price list's last
    // argument is now 1 and the hint is -1.
    EXPECT_EQ(log, (Log{"pair:14,14", std::string("layout_print:224,213,") + c.shown,
                        "layout_print:320,245,line " + num(0x1022), "items:194,-2139062144,5",
                        "quantity:198,40,3,7,1", "prices:254,1", "hint:-1,0", "money:0,0"}))
        << c.message;
  }
}

TEST_F(PurchaseDrawTest, ConfirmationTooLongForTheBufferIsLeftOut) {
  // 300 characters are too many, so the message is skipped and the choice line moves up to entry
  // 1. The rest of the page is still drawn.
  put_string(TEXTS + 0x40, std::string(300, 'x'));
  set(ROSTER_MENU_STATE_PAGE_STATE, 3);
  set(ROSTER_MENU_STATE_YES_NO_CHOICE, 0);
  run(lt::roster_purchase_panel_draw::address);
  EXPECT_EQ(log[1], "layout_print:320,245,line " + num(0x1021));
  // 239 characters plus the terminator take 240 bytes and still print in full. The lengths between
  // 239 and 300 are not pinned down here.
  put_string(TEXTS + 0x40, std::string(239, 'x'));
  run(lt::roster_purchase_panel_draw::address);
  EXPECT_EQ(log[1], "layout_print:224,213," + std::string(239, 'x'));
}

}  // namespace
