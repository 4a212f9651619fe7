// The point shop's offer page drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game/eboot/ui_drawing/ui_icons.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/list_menu_offer_entry.h"
#include "game_records/lobby_task/list_menu_state.h"
#include "game_records/lobby_task/offer_kind_info.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

constexpr u32 STATE = 0x08C00000, GS = 0x08A00000, LOBBY = 0x08B10000, MENU_CONTEXT = 0x08B20000,
              TEXT_SYSTEM = 0x08B30000, WORK = 0x08B40000;
// The fake text lookups answer base plus message id, so a pointer shows both the table and the id.
// The bases lie 0x10000 apart, which keeps the ranges separate for every 16-bit id.
constexpr u32 TEXTS = 0x09AB0000, NAMES = 0x09AC0000, DESCRIPTIONS = 0x09AD0000;

// Prints registers as signed, so a negative coordinate reads as -10 and not as 4294967286.
std::string num(u32 v) { return std::to_string(kit::as_signed(v)); }

// Runs the real page drawing, with its points box and marker helpers, against fake text and UI
// calls. SetUp fills the layouts, three offer kinds and three rows; draw then yields one log line
// per logged call, in drawing order, which the tests compare whole or by index.
class OfferDrawTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GS);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU_CONTEXT);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(GS + GAME_STATE_SECOND_BALANCE, 4321);
    psp_store_u16(OFFER_NAME_X, 20);
    psp_store_u16(OFFER_ROW_Y, 40);
    psp_store_u16(OFFER_ROW_PITCH, 18);
    // Negative, so the cost stands left of the name's x: 20 - 10 = 10 in the expected prints.
    psp_store_u16(OFFER_COST_DX, 0xFFF6);  // -10
    psp_store_u16(OFFER_ICON_X, 300);
    psp_store_u16(OFFER_PAGE_INDICATOR, 400);
    psp_store_u16(OFFER_PAGE_INDICATOR + 2, 10);
    // Halfword pairs in the order the drawing reads them. The detail holds the icon's x and y, the
    // description's x and y, then the note's centre x and its y; the rectangle is x, y, width,
    // height; the box is those four followed by the balance text's x and y.
    const u16 detail[] = {50, 200, 60, 210, 240, 250}, rect[] = {0, 260, 480, 12}, box[] = {350, 5, 120, 20, 360, 8};
    for (u32 i = 0; i < 6; ++i) psp_store_u16(OFFER_DETAIL_LAYOUT + 2 * i, detail[i]);
    for (u32 i = 0; i < 4; ++i) psp_store_u16(OFFER_CLOSING_RECT + 2 * i, rect[i]);
    for (u32 i = 0; i < 6; ++i) psp_store_u16(POINTS_BOX_LAYOUT + 2 * i, box[i]);
    psp_store_u16(POINT_SHOP_OFFER_DRAW_LOCKED_MESSAGE, 0x60);
    psp_store_u16(OWNED_NOTE_MSG_ID, 0x61);
    kind(2, 4, 6, 300);
    // Shape 255 has no icon and takes the marker path; its colour 0xFE is sign extended to -2.
    kind(5, 255, 0xFE, 500);
    kind(7, 1, 1, 700);
    // Four bytes a colour, so index -2 lands 8 bytes before the table; the marker of kind 5 must
    // come out as 11,22,33.
    psp_store_u8(UI_ICON_COLOURS - 8, 11);  // colour -2
    psp_store_u8(UI_ICON_COLOURS - 7, 22);
    psp_store_u8(UI_ICON_COLOURS - 6, 33);
    // One row for each main case: status 0 is plain, 3 is owned and 2 is locked.
    rows({{2, 0}, {5, 3}, {7, 2}});
    psp_store_u8(STATE + LIST_MENU_STATE_CURSOR_ROW, 1);
    psp_store_u16(STATE + LIST_MENU_STATE_PAGE_COUNT, 1);
    fake_fn(eb::text_set_attr_pair::address, [this] { log.push_back("pair:" + num(reg(R_A1)) + "," + num(reg(R_A2))); });
    fake_fn(eb::text_set_attr_302::address, [this] { log.push_back("attr:" + num(reg(R_A1))); });
    fake_fn(eb::ui_text_box_draw_set64::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      log.push_back("box:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + num(reg(R_A3)) + "," + num(reg(R_T0)) +
                    "," + num(reg(R_T1)));
    });
    // Only the first format argument is logged. It may be a text pointer or a plain number such as
    // a cost, and name() tells the two apart.
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      log.push_back("print:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + name(reg(R_A3)) + "," + name(reg(R_T0)));
    });
    fake_fn(eb::text_printf_layout::address, [this] {
      log.push_back("layout_print:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + name(reg(R_A3)) + "," +
                    name(reg(R_T0)));
    });
    fake_fn(eb::text_printf_attr::address, [this] {
      log.push_back("print_attr:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + num(reg(R_A3)) + "," +
                    name(reg(R_T0)) + "," + name(reg(R_T1)));
    });
    // A fixed width of 4 units puts the owned note at 240 - 7 * 4 = 212.
    fake_fn(eb::text_string_width::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      log.push_back("width:" + name(reg(R_A1)));
      reg(R_V0) = 4;
    });
    fake_fn(eb::ui_list_panel_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      EXPECT_EQ(reg(R_A1), OFFER_LIST_WINDOW);
      log.push_back("window:" + num(reg(R_A2)) + "," + num(reg(R_A3)) + "," + num(reg(R_T0)) + "," + num(reg(R_T1)));
    });
    fake_fn(eb::ui_count_label_draw::address, [this] {
      log.push_back("indicator:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + num(reg(R_A3)) + "," + num(reg(R_T0)));
    });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = TEXTS + (reg(R_A1) & 0xFFFF);
    });
    fake_fn(lt::lobby_msg_text_t1::address, [this] { reg(R_V0) = NAMES + reg(R_A1); });
    fake_fn(lt::lobby_msg_text_t2::address, [this] { reg(R_V0) = DESCRIPTIONS + reg(R_A1); });
    // Collects all eight placeholders, six from a2 to t3 and two from the stack at +0 and +4.
    // Nothing is written to the destination; its address is kept in buffer so that the following
    // print shows as "line".
    fake_fn(eb::sprintf::address, [this] {
      EXPECT_EQ(reg(R_A1), OFFER_LOCKED_FORMAT);
      const u32 args[] = {reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                          psp_load_u32(reg(R_SP)), psp_load_u32(reg(R_SP) + 4)};
      std::string line = "sprintf:";
      for (u32 a : args) line += name(a) + ";";
      log.push_back(line);
      buffer = reg(R_A0);
    });
    fake_fn(eb::ui_icon_code_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      log.push_back("icon:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + num(reg(R_A3)) + "," + num(reg(R_T0)) +
                    "," + num(reg(R_T1)) + "," + num(reg(R_T2)));
    });
    // The sprite number is the argument on the stack, at sp + 0.
    fake_fn(eb::ui_sprite_draw_rgb::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      log.push_back("marker:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + num(reg(R_A3)) + "," + num(reg(R_T0)) +
                    " rgb " + num(reg(R_T1)) + "," + num(reg(R_T2)) + "," + num(reg(R_T3)) + " sprite " +
                    num(psp_load_u32(reg(R_SP))));
    });
    // Alpha does not fit in the registers and is read from the stack at sp + 0.
    fake_fn(eb::ui_fill_rect_8888::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      log.push_back("rect:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + num(reg(R_A3)) + "," + num(reg(R_T0)) +
                    " " + num(reg(R_T1)) + "," + num(reg(R_T2)) + "," + num(reg(R_T3)) + "," +
                    num(psp_load_u32(reg(R_SP))));
    });
  }
  static void kind(u32 k, u32 shape, u32 colour, u32 cost) {
    const u32 info = OFFER_KIND_INFO + OFFER_KIND_INFO_SIZE * k;
    psp_store_u8(info + OFFER_KIND_INFO_SHAPE, shape);
    psp_store_u8(info + OFFER_KIND_INFO_COLOUR, colour);
    psp_store_u16(info + OFFER_KIND_INFO_COST, cost);
  }
  // Entries are packed without a gap between pages, so index 8 is the first row of the second
  // page. A shorter list leaves old entries in place; the stored length is what ends the drawing.
  static void rows(const std::vector<std::pair<u32, u32>>& list) {
    for (u32 i = 0; i < list.size(); ++i) {
      const u32 row = STATE + LIST_MENU_STATE_OFFER_ROWS + LIST_MENU_OFFER_ENTRY_SIZE * i;
      psp_store_u16(row + LIST_MENU_OFFER_ENTRY_KIND, list[i].first);
      psp_store_u32(row + LIST_MENU_OFFER_ENTRY_STATUS, list[i].second);
    }
    psp_store_u32(STATE + LIST_MENU_STATE_LIST_LENGTH, static_cast<u32>(list.size()));
  }
  // Turns a guest address into a readable token and falls back to the number. The zero test
  // matters because buffer is 0 until sprintf has run, and a zero argument would otherwise read as
  // "line".
  std::string name(u32 a) {
    if (a == LIST_MENU_ROW_FORMAT) return "ROW";
    if (a == POINTS_FORMAT) return "PF";
    if (a == POINTS_FORMAT_LANGUAGE_2) return "PF2";
    if (a == POINTS_FORMAT_LANGUAGE_5) return "PF5";
    if (a >= TEXTS && a < TEXTS + 0x10000) return "m" + num(a - TEXTS);
    if (a >= NAMES && a < NAMES + 0x10000) return "name" + num(a - NAMES);
    if (a >= DESCRIPTIONS && a < DESCRIPTIONS + 0x10000) return "desc" + num(a - DESCRIPTIONS);
    if (a != 0 && a == buffer) return "line";
    return num(a);
  }
  void draw() {
    log.clear();
    reg(R_A0) = STATE;
    call(lt::list_menu_offer_page_draw::address);
  }
  Log log;
  u32 buffer = 0;
};

const Log POINT_BOX = {"pair:14,14", "attr:0", "box:350,5,120,20,255", "print:360,8,PF,4321"};

Log with_head(const Log& rest, const std::string& indicator = "indicator:400,10,0,1") {
  Log log = {"pair:14,14", "attr:0"};
  log.insert(log.end(), POINT_BOX.begin(), POINT_BOX.end());
  log.push_back("window:0,1,255,0");
  if (!indicator.empty()) log.push_back(indicator);
  log.insert(log.end(), rest.begin(), rest.end());
  log.push_back("rect:0,260,480,12 130,172,112,204");
  return log;
}

// Rows stand at y = 40 + 18 * row, giving 40, 58 and 76. The cursor row's detail is drawn inside
// the row loop, so it appears between the second and third rows.
TEST_F(OfferDrawTest, RowsByStatusAndTheCursorDetail) {
  draw();
  const std::string locked = "m96;";
  EXPECT_EQ(log, with_head({
                     "attr:0", "print:20,40,ROW,name2", "print:10,40,PF,300", "icon:4,6,300,40,16,16",
                     "attr:13", "print:20,58,ROW,name5", "print:10,58,PF,500", "marker:300,58,16,16 rgb 11,22,33 sprite 239",
                     "attr:0", "marker:50,200,24,24 rgb 11,22,33 sprite 239", "layout_print:60,210,ROW,desc5",
                     "width:m97", "print_attr:212,250,5,ROW,m97", "attr:0",
                     "attr:10", "sprintf:" + locked + locked + locked + locked + locked + locked + locked + locked,
                     "print:20,76,ROW,line",
                 }));
}

TEST_F(OfferDrawTest, CursorOnALockedOrPlainOffer) {
  psp_store_u8(STATE + LIST_MENU_STATE_CURSOR_ROW, 2);
  draw();
  // The last line is the closing rectangle, so size - 2 is the final line of the rows.
  EXPECT_EQ(log[log.size() - 2], "attr:0");  // no detail after the locked line's reset
  EXPECT_EQ(log[log.size() - 3], "print:20,76,ROW,line");
  psp_store_u8(STATE + LIST_MENU_STATE_CURSOR_ROW, 0);
  draw();
  const Log detail = {"attr:0", "icon:4,6,50,200,24,24", "layout_print:60,210,ROW,desc2"};
  EXPECT_EQ(Log(log.begin() + 12, log.begin() + 15), detail);
  EXPECT_EQ(log[15], "attr:13");  // a plain offer has no note
  // A cursor past the rows shows no detail.
  psp_store_u8(STATE + LIST_MENU_STATE_CURSOR_ROW, 5);
  draw();
  for (const auto& line : log) EXPECT_EQ(line.find("layout_print"), std::string::npos);
}

TEST_F(OfferDrawTest, PagesLanguagesAndAnEmptyList) {
  // The second page starts at row 8; its rows are counted from the list index.
  std::vector<std::pair<u32, u32>> list(10, {2, 1});
  // The first eight entries are fillers of another kind and status; if the page offset were
  // ignored, name2 would show in place of name7.
  list[8] = {7, 0};
  list[9] = {5, 0};
  rows(list);
  psp_store_u16(STATE + LIST_MENU_STATE_PAGE_INDEX, 1);
  psp_store_u16(STATE + LIST_MENU_STATE_PAGE_COUNT, 2);
  // Page 1 holds only list indexes 8 and 9, so a cursor on row 7 meets no drawn row and no detail
  // adds to the count.
  psp_store_u8(STATE + LIST_MENU_STATE_CURSOR_ROW, 7);
  psp_store_u32(WORK + WORK_AREA_LANGUAGE, 5);
  draw();
  EXPECT_EQ(log[5], "print:360,8,PF5,4321");
  EXPECT_EQ(log[7], "indicator:400,10,1,2");
  EXPECT_EQ(log[8], "attr:0");
  EXPECT_EQ(log[9], "print:20,40,ROW,name7");
  EXPECT_EQ(log[10], "print:10,40,PF5,700");
  EXPECT_EQ(log[13], "print:20,58,ROW,name5");
  // Eight head lines, two rows of four lines each and the rectangle: 8 + 8 + 1 = 17.
  EXPECT_EQ(log.size(), 17u);  // two rows, the rectangle
  psp_store_u32(WORK + WORK_AREA_LANGUAGE, 2);
  rows({});
  // A page count of zero suppresses the indicator, hence the head without that line below.
  psp_store_u16(STATE + LIST_MENU_STATE_PAGE_COUNT, 0);
  // Back to row 1, which the window line in with_head expects.
  psp_store_u8(STATE + LIST_MENU_STATE_CURSOR_ROW, 1);
  draw();
  Log empty = with_head({}, "");
  // Index 5 is the balance print, the only head line here that depends on the language.
  empty[5] = "print:360,8,PF2,4321";
  EXPECT_EQ(log, empty);
}

// Any status other than plain, owned or locked is dimmed, yet it keeps its real name and cost,
// unlike a locked row. The cursor on row 3 is past the single row, which keeps the detail out.
TEST_F(OfferDrawTest, StatusOneAndOthersAreDimmed) {
  for (u32 status : {1u, 4u, 0xFFFFFFFFu}) {
    rows({{2, status}});
    psp_store_u8(STATE + LIST_MENU_STATE_CURSOR_ROW, 3);
    draw();
    EXPECT_EQ(log[8], "attr:10") << status;
    EXPECT_EQ(log[10], "print:10,40,PF,300");
  }
}

}  // namespace
