// The point shop's caption line, choice text, quantity and item page rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/list_menu_item_entry.h"
#include "game_records/lobby_task/list_menu_offer_entry.h"
#include "game_records/lobby_task/list_menu_state.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

// Drives the point shop's caption, quantity and item page routines on a list state written into
// guest memory. The text, sprite and purchase-check routines are fakes that append a short line to
// the log, while the string routines are small working versions, because the caption really is
// assembled in the routine's stack buffer. The quantity routine is not faked, so a caption drawn
// in state 8 runs through it as well. ItemPageDrawTest reuses this set-up and adds the item list's
// positions and drawing calls.
constexpr u32 STATE = 0x08C00000, GS = 0x08A00000, LOBBY = 0x08B10000, MENU_CONTEXT = 0x08B20000,
              TEXT_SYSTEM = 0x08B30000, WORK = 0x08B40000, CAPTION = 0x08B50000;
constexpr u32 TEXTS = 0x09AB0000;

std::string num(u32 v) { return std::to_string(kit::as_signed(v)); }
// Stops at the zero byte or after 300 characters, so a buffer without an end cannot keep the test
// reading.
std::string guest_string(u32 a) {
  std::string s;
  for (u32 c; (c = psp_load_u8(a)) != 0 && s.size() < 300; ++a) s += static_cast<char>(c);
  return s;
}
void put_string(u32 a, const std::string& s) {
  for (char c : s) psp_store_u8(a++, static_cast<u8>(c));
  psp_store_u8(a, 0);
}

class CaptionTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GS);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU_CONTEXT);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    psp_store_u32(WORK_AREA_PTR, WORK);
    // The window's x, y, width and height. The choice's text is placed from the far corner: 100 +
    // 180 - 8 = 272 across and 200 + 40 - 22 = 218 down.
    const u16 line[] = {100, 200, 180, 40};
    for (u32 i = 0; i < 4; ++i) psp_store_u16(CAPTION_LINE + 2 * i, line[i]);
    // Three x, y pairs: the digits, the up arrow, then the down arrow.
    const u16 layout[] = {300, 150, 310, 140, 310, 170};
    for (u32 i = 0; i < 6; ++i) psp_store_u16(QUANTITY_LAYOUT + 2 * i, layout[i]);
    // Digit d has text id 112 + d, so a logged m113 is a 1.
    for (u32 d = 0; d < 10; ++d) psp_store_u16(NUMBER_TEXT_IDS + 2 * d, 0x70 + d);
    // Entry 157 is the scroll arrow. Its width 12 and height 9 come back as the size in each arrow
    // line.
    psp_store_u16(UI_SPRITE_TABLE + UI_SPRITE_SIZE * 157 + 4, 12);
    psp_store_u16(UI_SPRITE_TABLE + UI_SPRITE_SIZE * 157 + 6, 9);
    // The fake record lookup adds 0x1000, so choice 0 is logged as 4129 and choice 1 as 4130.
    psp_store_u16(CHOICE_RECORD_IDS, 0x21);
    psp_store_u16(CHOICE_RECORD_IDS + 2, 0x22);
    // Offer row 2 costs 700; item row 2 is id 0x123 at 45 a unit.
    psp_store_u32(STATE + LIST_MENU_STATE_SELECTED_INDEX, 2);
    // The offer and item tables are both indexed by the selected row, but with different entry
    // sizes. Setting row 2 in each shows that the right size is used and that the top cursor picks
    // the right table.
    psp_store_u32(STATE + LIST_MENU_STATE_OFFER_ROWS + 2 * LIST_MENU_OFFER_ENTRY_SIZE + LIST_MENU_OFFER_ENTRY_COST, 700);
    psp_store_u32(STATE + LIST_MENU_STATE_ITEM_ROWS + 2 * LIST_MENU_ITEM_ENTRY_SIZE + LIST_MENU_ITEM_ENTRY_PRICE, 45);
    psp_store_u16(STATE + LIST_MENU_STATE_ITEM_ROWS + 2 * LIST_MENU_ITEM_ENTRY_SIZE + LIST_MENU_ITEM_ENTRY_ITEM_ID, 0x123);
    psp_store_u32(STATE + LIST_MENU_STATE_MESSAGE_TEXT, CAPTION);
    put_string(CAPTION, "Buy for $ points?");
    fake_fn(eb::strcpy::address, [] { put_string(kit::reg(R_A0), guest_string(kit::reg(R_A1))); });
    // Returns a guest address, or 0 when the character is missing, which makes the routine leave
    // the copied caption unchanged.
    fake_fn(eb::strrchr::address, [] {
      const std::string s = guest_string(kit::reg(R_A0));
      const size_t at = s.rfind(static_cast<char>(kit::reg(R_A1)));
      kit::reg(R_V0) = at == std::string::npos ? 0 : kit::reg(R_A0) + static_cast<u32>(at);
    });
    // The brackets show where the price went. As with the real routine, the end mark written after
    // it cuts off the rest of the copy, which is why the caption's tail must then be appended from
    // the source text.
    fake_fn(eb::sprintf::address, [] {
      EXPECT_EQ(kit::reg(R_A1), CAPTION_PRICE_FORMAT);
      put_string(kit::reg(R_A0), "<" + num(kit::reg(R_A2)) + ">");
    });
    fake_fn(eb::strcat::address, [] {
      const u32 to = kit::reg(R_A0);
      put_string(to + static_cast<u32>(guest_string(to).size()), guest_string(kit::reg(R_A1)));
    });
    fake_fn(eb::ui_text_line_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      EXPECT_EQ(reg(R_A1), CAPTION_LINE);
      EXPECT_EQ(reg(R_A3), 255u);
      log.push_back("caption:" + guest_string(reg(R_A2)));
    });
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = 0x1000 + reg(R_A1);
    });
    // Returns an x 30 to the left of the edge it was given, so the choice line must show 242 and
    // not 272.
    fake_fn(eb::text_x_right_aligned::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      EXPECT_EQ(reg(R_A3), 14u);
      log.push_back("align:" + num(reg(R_A1)) + "," + num(reg(R_A2)));
      reg(R_V0) = reg(R_A2) - 30;
    });
    fake_fn(eb::text_printf_layout::address, [this] {
      EXPECT_EQ(reg(R_A3), LIST_MENU_ROW_FORMAT);
      log.push_back("choice:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + num(reg(R_T0)));
    });
    fake_fn(eb::text_set_attr_pair::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      EXPECT_EQ(reg(R_A1), 14u);
      EXPECT_EQ(reg(R_A2), 14u);
      log.push_back("pair");
    });
    fake_fn(lt::lobby_msg_text::address, [this] { reg(R_V0) = TEXTS + (reg(R_A1) & 0xFFFF); });
    fake_fn(eb::text_printf_attr::address, [this] {
      EXPECT_EQ(reg(R_T0), POINT_SHOP_QUANTITY_FORMAT);
      log.push_back("digits:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + num(reg(R_A3)) + ",m" +
                    num(reg(R_T1) - TEXTS) + ",m" + num(reg(R_T2) - TEXTS));
    });
    // The logged quantity is the one after the next press up, current + 1. The answer comes from
    // can_buy, which a test sets before drawing.
    fake_fn(lt::list_menu_item_can_buy::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      log.push_back("can_buy:" + num(reg(R_A1)) + "," + num(reg(R_A2)));
      reg(R_V0) = can_buy;
    });
    // The last three arguments are on the stack: opacity, sprite number and orientation, 0 for up
    // and 4 for down.
    fake_fn(eb::ui_sprite_draw_tinted::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      log.push_back("arrow:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + num(reg(R_A3)) + "," + num(reg(R_T0)) +
                    " " + num(reg(R_T1)) + "," + num(reg(R_T2)) + "," + num(reg(R_T3)) + " " +
                    num(psp_load_u32(reg(R_SP))) + "," + num(psp_load_u32(reg(R_SP) + 4)) + "," +
                    num(psp_load_u32(reg(R_SP) + 8)));
    });
  }
  // A page of 0 takes the price from the offer row; any other value takes it from the item row
  // times the quantity.
  void draw(u8 state, u8 page, u8 quantity, u16 flags) {
    psp_store_u8(STATE + LIST_MENU_STATE_STATE, state);
    psp_store_u8(STATE + LIST_MENU_STATE_TOP_CURSOR, page);
    psp_store_u8(STATE + LIST_MENU_STATE_QUANTITY, quantity);
    psp_store_u16(STATE + LIST_MENU_STATE_FLAGS, flags);
    log.clear();
    reg(R_A0) = STATE;
    call(lt::list_menu_caption_draw::address);
  }
  Log log;
  u32 can_buy = 1;
};

TEST_F(CaptionTest, PriceAtTheLastDollarAndTheChoice) {
  // On the offer page the quantity 9 must not multiply the cost: the price stays 700.
  draw(5, 0, 9, 1);
  EXPECT_EQ(log, (Log{"caption:Buy for <700> points?", "align:4129,272", "choice:242,218,4129"}));
  psp_store_u8(STATE + LIST_MENU_STATE_YES_NO_CHOICE, 1);
  put_string(CAPTION, "A$B$C");
  draw(9, 1, 3, 0xFFFF);
  // Only the last '$' is replaced; the first stays as ordinary text.
  EXPECT_EQ(log[0], "caption:A$B<135>C");  // 45 x 3 on the item page
  EXPECT_EQ(log[2], "choice:242,218,4130");
  put_string(CAPTION, "no price");
  draw(4, 0, 1, 0);
  EXPECT_EQ(log, (Log{"caption:no price"}));
}

// With no message the routine skips the choice too, though the yes/no flag is set. At quantity 1
// the check asks about 2, and only the up arrow appears.
TEST_F(CaptionTest, NoCaptionStillShowsTheQuantity) {
  psp_store_u32(STATE + LIST_MENU_STATE_MESSAGE_TEXT, 0);
  draw(8, 1, 1, 1);
  EXPECT_EQ(log, (Log{"pair", "digits:300,150,0,m112,m113", "can_buy:291,2",
                      "arrow:310,140,12,9 0,192,64 255,157,0"}));
}

TEST_F(CaptionTest, QuantityDigitsAndArrows) {
  psp_store_u32(STATE + LIST_MENU_STATE_MESSAGE_TEXT, 0);
  // The answer 0x100 counts as no, since only its low byte is compared with 1. The quantity is a
  // signed byte, so 0x7F + 1 reaches the check as -128. The down arrow depends on the quantity
  // alone and starts at 2.
  const struct {
    u8 q;
    u32 can;
    Log log;
  } cases[] = {
      {10, 0, {"pair", "digits:300,150,0,m113,m112", "can_buy:291,11", "arrow:310,170,12,9 0,192,64 255,157,4"}},
      {1, 0x100, {"pair", "digits:300,150,0,m112,m113", "can_buy:291,2"}},
      {2, 1, {"pair", "digits:300,150,0,m112,m114", "can_buy:291,3", "arrow:310,140,12,9 0,192,64 255,157,0",
              "arrow:310,170,12,9 0,192,64 255,157,4"}},
      {0x7F, 0, {"pair", "digits:300,150,0,m0,m119", "can_buy:291,-128", "arrow:310,170,12,9 0,192,64 255,157,4"}},
  };
  for (const auto& c : cases) {
    can_buy = c.can;
    draw(8, 1, c.q, 0);
    EXPECT_EQ(log, c.log) << int(c.q);
  }
  // Only state 8 shows it.
  draw(9, 1, 3, 0);
  EXPECT_TRUE(log.empty());
}

// The length scan gives up at 240, so 240 characters are already too many and 239 is the longest
// caption shown. Leaving out the caption does not leave out the yes/no text.
TEST_F(CaptionTest, CaptionTooLongForTheBufferIsLeftOut) {
  put_string(CAPTION, std::string(300, 'y'));
  draw(5, 0, 1, 1);
  EXPECT_EQ(log, (Log{"align:4129,272", "choice:242,218,4129"}));
  put_string(CAPTION, std::string(240, 'y'));
  draw(5, 0, 1, 0);
  EXPECT_TRUE(log.empty());
  put_string(CAPTION, std::string(239, 'y'));
  draw(5, 0, 1, 0);
  EXPECT_EQ(log, (Log{"caption:" + std::string(239, 'y')}));
}

// The quantity routine does not look at the state byte; the test for state 8 is in the caption
// routine that calls it.
TEST_F(CaptionTest, QuantityDrawOnItsOwn) {
  psp_store_u8(STATE + LIST_MENU_STATE_QUANTITY, 2);
  log.clear();
  reg(R_A0) = STATE;
  call(lt::list_menu_count_draw::address);  // keeps the caller's s0..s3
  EXPECT_EQ(log, (Log{"pair", "digits:300,150,0,m112,m114", "can_buy:291,3", "arrow:310,140,12,9 0,192,64 255,157,0",
                      "arrow:310,170,12,9 0,192,64 255,157,4"}));
}

class ItemPageDrawTest : public CaptionTest {
 protected:
  void SetUp() override {
    CaptionTest::SetUp();
    psp_store_u16(ITEM_NAME_X, 20);
    psp_store_u16(ITEM_ROW_Y, 40);
    psp_store_u16(ITEM_ROW_PITCH, 18);
    // The price's offset is added to the name's x, 20 + 150 = 170, whereas the icon's x is used as
    // it is.
    psp_store_u16(ITEM_PRICE_DX, 150);
    psp_store_u16(ITEM_ICON_X, 300);
    // This is -2 as a signed halfword, so a blank row's text starts at 20 - 2 = 18.
    psp_store_u16(ITEM_BLANK_DX, 0xFFFE);
    psp_store_u16(ITEM_PAGE_INDICATOR, 400);
    psp_store_u16(ITEM_PAGE_INDICATOR + 2, 8);
    fake_fn(eb::text_set_attr_302::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      log.push_back("attr:" + num(reg(R_A1)));
    });
    fake_fn(lt::list_menu_points_box_draw::address, [this] { log.push_back("points"); });
    fake_fn(eb::ui_list_panel_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      EXPECT_EQ(reg(R_A1), ITEM_LIST_WINDOW);
      log.push_back("window:" + num(reg(R_A3)));
    });
    fake_fn(eb::ui_count_label_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      log.push_back("indicator:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + num(reg(R_A3)) + "," + num(reg(R_T0)));
    });
    // Names the format and the blank text by comparing addresses, so a row line printed with the
    // price format, or the reverse, fails the comparison.
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      const std::string what = reg(R_A3) == LIST_MENU_ROW_FORMAT ? "ROW" : reg(R_A3) == POINTS_FORMAT ? "PF" : "?";
      const std::string arg = reg(R_T0) == ITEM_BLANK_TEXT ? "blank" : num(reg(R_T0));
      log.push_back("print:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + what + "," + arg);
    });
    fake_fn(eb::ui_equip_record_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      log.push_back("icon:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + num(reg(R_A3)) + "," + num(reg(R_T0)) +
                    "," + num(reg(R_T1)) + "," + num(reg(R_T2)) + "," + num(reg(R_T3)));
    });
  }
  // Status 0 is drawn plain and 1 dimmed; 2 is dimmed as well and shows only the blank text, with
  // no price or icon.
  static void item(u32 index, u32 id, u32 price, u32 status) {
    const u32 row = STATE + LIST_MENU_STATE_ITEM_ROWS + LIST_MENU_ITEM_ENTRY_SIZE * index;
    psp_store_u16(row + LIST_MENU_ITEM_ENTRY_ITEM_ID, id);
    psp_store_u32(row + LIST_MENU_ITEM_ENTRY_PRICE, price);
    psp_store_u32(row + LIST_MENU_ITEM_ENTRY_NAME_RECORD, 0x5000 + id);
    psp_store_u16(row + LIST_MENU_ITEM_ENTRY_STATUS, status);
  }
  void page() {
    log.clear();
    reg(R_A0) = STATE;
    call(lt::list_menu_item_page_draw::address);
  }
};

TEST_F(ItemPageDrawTest, RowsByStatus) {
  // Page 1 begins at entry 8, so 11 entries leave three rows, one for each status. The loop ends
  // at row 3 because 8 + 3 reaches the list's length.
  for (u32 i = 0; i < 11; ++i) item(i, 10 + i, 100 + i, 0);
  item(8, 30, 5, 1);
  item(9, 31, 6, 2);
  psp_store_u32(STATE + LIST_MENU_STATE_LIST_LENGTH, 11);
  psp_store_u16(STATE + LIST_MENU_STATE_PAGE_INDEX, 1);
  psp_store_u16(STATE + LIST_MENU_STATE_PAGE_COUNT, 2);
  // The cursor byte is sign-extended, so 0xFF reaches the window as -1.
  psp_store_u8(STATE + LIST_MENU_STATE_CURSOR_ROW, 0xFF);
  page();
  // The attribute is set again for each row; without that the plain third row would keep the
  // dimming of the two before it.
  EXPECT_EQ(log, (Log{"attr:0", "pair", "points", "window:-1", "indicator:400,8,1,2",
                      "attr:10", "print:20,40,ROW,20510", "print:170,40,PF,5", "icon:30,300,40,16,16,1,255",
                      "attr:10", "print:18,58,ROW,blank",
                      "attr:0", "print:20,76,ROW,20500", "print:170,76,PF,110", "icon:20,300,76,16,16,1,255"}));
  // An empty list: the box, the window; no indicator with a page count of 0.
  psp_store_u32(STATE + LIST_MENU_STATE_LIST_LENGTH, 0);
  psp_store_u16(STATE + LIST_MENU_STATE_PAGE_INDEX, 0);
  psp_store_u16(STATE + LIST_MENU_STATE_PAGE_COUNT, 0);
  psp_store_u8(STATE + LIST_MENU_STATE_CURSOR_ROW, 2);
  psp_store_u32(WORK + WORK_AREA_LANGUAGE, 2);
  page();
  EXPECT_EQ(log, (Log{"attr:0", "pair", "points", "window:2"}));
}

TEST_F(ItemPageDrawTest, AFullPageStopsAtEightRows) {
  for (u32 i = 0; i < 12; ++i) item(i, 10 + i, 100 + i, 0);
  psp_store_u32(STATE + LIST_MENU_STATE_LIST_LENGTH, 12);
  psp_store_u16(STATE + LIST_MENU_STATE_PAGE_COUNT, 2);
  page();
  // Five lines come before the rows (attribute, text size, point box, window, indicator), then
  // four for each of the eight rows. The remaining four entries belong to the next page.
  EXPECT_EQ(log.size(), 5u + 8 * 4);
  EXPECT_EQ(log.back(), "icon:17,300,166,16,16,1,255");  // row 7 at 40 + 7 x 18
}

}  // namespace
