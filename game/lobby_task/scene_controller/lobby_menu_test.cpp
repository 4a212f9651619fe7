/*
 * Runs the lobby menu's drawing functions and the price index lookup as guest code and checks the
 * calls they make or the value they return. The fixture points four global pointers at fixed
 * addresses and replaces the text, window and price functions with fakes that log their arguments.
 * A test fills id tables and state in guest memory, sets the argument registers, makes the call
 * and compares the log. The layout fake fills a window and remembers its address; the window fake
 * checks that address and logs the colour it finds there.
 */
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/lobby_menu_screen.h"
#include "game_records/lobby_task/globals.h"

namespace lt = game::lobby_task;

namespace {

constexpr u32 SCREEN = 0x08A10000;
constexpr u32 MENU = 0x08A20000;
constexpr u32 TEXTS = 0x08A30000;
constexpr u32 LOBBY = 0x08A40000;
constexpr u32 STATE = 0x08A50000;
constexpr u32 TEXT_BASE = 0x08C00000;  // lobby_msg_text answers TEXT_BASE + id

// Prints the word as signed: 0xFFFFFFFF appears as -1 and 0x80808080 as a negative number.
// Expectations use the same function, so both sides match.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }
std::string text(u32 id) { return "t" + std::to_string(id); }

}  // namespace

class LobbyMenuTest : public CallLinesTest {
 protected:
  u32 price = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    // Id 0xFFFF has no text and answers 0. Another id becomes an address that name() can turn
    // back: id 100 gives 0x08C00064, logged as t100.
    fake_fn(0x09a7b790, [this] {  // lobby_msg_text
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = reg(R_A1) == 0xFFFF ? 0 : TEXT_BASE + reg(R_A1);
    });
    // The drawing code takes its coordinates from these fields, so row i is expected at y 40 + 16
    // * i, which puts row 3 at 88.
    logged_line(0x0882fa24, "layout", {}, [this] {  // ui_layout_copy_offset: a window with x 20, text x 30, first line 40, pitch 16
      const u32 w = reg(R_A0);
      psp_store_u16(w + UI_LIST_PANEL_TEXT_X, 30);
      psp_store_u16(w + UI_LIST_PANEL_FIRST_LINE, 40);
      psp_store_u16(w + UI_LIST_PANEL_LINE_PITCH, 16);
      psp_store_u32(w + UI_LIST_PANEL_COLOUR, 0x11223344);
      // Template addresses from 0x09F00000 up are taken as stack copies. Their 20 bytes are saved
      // during the call, because that stack space may be reused once the drawing function returns.
      if (reg(R_A1) >= 0x09F00000) {
        copied.clear();
        for (u32 i = 0; i < 20; ++i) copied.push_back(psp_load_u8(reg(R_A1) + i));
      }
      note(" " + n(reg(R_A1)) + " " + name(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) +
                    (reg(R_A1) < 0x09F00000 ? "" : " rows " + n(psp_load_u16(reg(R_A1) + 10))));
      window = w;
    });
    logged_line(0x0882f580, "window", {}, [this] {  // ui_window_draw
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), window);
      // The colour is read at the time of the draw, so a dim colour written after the layout shows
      // in this line.
      note(" " + name(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " + n(reg(R_T1)) +
                    " colour " + n(psp_load_u32(reg(R_A1) + UI_LIST_PANEL_COLOUR)));
    });
    logged_line(0x088915b0, "row", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + name(c.arg(4));
    }, [this] {  // text_printf_attr
      EXPECT_EQ(reg(R_A0), TEXTS);
    });
    logged_line(0x0882fc50, "line", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + name(c.arg(2)) + " " + n(c.arg(3));
    }, [this] {  // ui_text_line_draw
      EXPECT_EQ(reg(R_A0), MENU);
    });
    logged_line(0x09a6a5f0, "price", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3));
    }, [this] {  // slot_price
      EXPECT_EQ(reg(R_A0), SCREEN);
      reg(R_V0) = price;
    });
    logged_line(0x08890e38, "attr", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {  // text_set_attr_302
      EXPECT_EQ(reg(R_A0), TEXTS);
    });
    logged_line(0x08891474, "printf", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + name(c.arg(3)) + " " + name(c.arg(4));
    }, [this] {  // text_printf
      EXPECT_EQ(reg(R_A0), TEXTS);
    });
  }
  u32 window = 0;
  std::vector<u32> copied;  // the template copy a layout on the stack was handed
  // Addresses in the 0x10000 bytes from TEXT_BASE print as their text, anything else as a number,
  // so a missing text logs as 0.
  static std::string name(u32 v) {
    if (v >= TEXT_BASE && v < TEXT_BASE + 0x10000) return text(v - TEXT_BASE);
    return n(v);
  }
  void ids(u32 at, std::vector<u32> v) {
    for (u32 i = 0; i < v.size(); ++i) psp_store_u16(at + 2 * i, v[i]);
  }
};

// No argument registers are set here, so the menu object and the 1 in a1 must come from the page
// function itself; 0x5A shows that the callee's result is passed back.
TEST_F(LobbyMenuTest, Page4IsTheResidentScreenInVariant1) {
  fake_fn(0x08824b14, [this] {
    EXPECT_EQ(reg(R_A0), MENU);
    EXPECT_EQ(reg(R_A1), 1u);
    reg(R_V0) = 0x5A;
  });
  call(lt::lobby_menu_page4_draw::address);
  EXPECT_EQ(reg(R_V0), 0x5Au);
  EXPECT_EQ(calls(0x08824b14), 1u);
}

// The fourth and fifth rows depend on the member flag: 0 gives the fifth attribute 10, 2 gives it
// to the fourth, and 1 or 255 to both. The title and the first five rows take their ids from one
// table, the sixth row from another.
TEST_F(LobbyMenuTest, TopMenuRowsAndTheirAttributes) {
  ids(0x09B05500, {100, 101, 102, 103, 104, 105});
  ids(0x09B05CF0, {106});
  psp_store_u8(SCREEN + LOBBY_MENU_SCREEN_CURSOR, 0xFF);  // -1
  const struct {
    u32 state, attr3, attr4;
  } cases[] = {{0, 0, 10}, {2, 10, 0}, {1, 10, 10}, {255, 10, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    psp_store_u8(STATE + GAME_STATE_OWN_MEMBER_FLAG, c.state);
    for (const u32 dim : {0u, 0x100u, 1u}) {
      clear_log();
      reg(R_A0) = SCREEN;
      reg(R_A1) = dim;
      call(lt::lobby_menu_top_draw::address);
      // A dim argument of 0x100 has a zero low byte and keeps the layout's colour; 1 replaces it
      // with 0x80808080.
      const std::string colour = (dim & 0xFF) != 0 ? n(0x80808080) : n(0x11223344);
      const std::vector<std::string> want = {
          "layout " + n(0x09B03180) + " t100 0 0", "window t100 -1 255 0 colour " + colour,
          "row 30 40 0 t101", "row 30 56 0 t102", "row 30 72 0 t103", "row 30 88 " + n(c.attr3) + " t104",
          "row 30 104 " + n(c.attr4) + " t105", "row 30 120 0 t106"};
      EXPECT_EQ(lines(), want);
    }
  }
}

// The layout argument picks one of two 20-byte templates, and 0x101 picks the same one as 1. A
// negative index gives text 0. The junk in a0 shows that the result does not depend on it.
TEST_F(LobbyMenuTest, HelpLineByIndexAndLayout) {
  ids(0x09B05528, {200, 201, 202, 203, 204, 205, 206});
  const struct {
    u32 index, layout;
    std::string line;
  } cases[] = {{0, 0, "line " + n(0x09B03198) + " t200 255"},
               {6, 1, "line " + n(0x09B03198 + 20) + " t206 255"},
               {3, 0x101, "line " + n(0x09B03198 + 20) + " t203 255"},
               {0xFFFFFFFF, 0, "line " + n(0x09B03198) + " 0 255"},
               {0x80000000, 1, "line " + n(0x09B03198 + 20) + " 0 255"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    clear_log();
    reg(R_A0) = 0xDEAD;
    reg(R_A1) = c.index;
    reg(R_A2) = c.layout;
    call(lt::lobby_menu_help_draw::address);
    EXPECT_EQ(lines(), std::vector<std::string>{c.line});
  }
}

// The pointer passed in a1 goes on to the panel as its fourth argument. The note's text starts 10
// in from its box on both axes: 312 + 10 = 322 and 136 + 10 = 146.
TEST_F(LobbyMenuTest, SlotPanelAndNote) {
  logged_line(0x0883d6d0, "panel", {}, [this] {
    EXPECT_EQ(reg(R_A0), MENU);
    EXPECT_EQ(reg(R_A1), 16u);
    EXPECT_EQ(reg(R_A2), 16u);
    EXPECT_EQ(reg(R_A3), 0x08A77000u);
  });
  reg(R_A1) = 0x08A77000;
  call(lt::lobby_menu_slot_panel_draw::address);
  EXPECT_EQ(lines(), std::vector<std::string>{"panel"});
  clear_log();
  ids(0x09B05560, {300});
  logged_line(0x0882dca8, "box", [](const guest_call& c) {
    return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(4)) + " " +
                  n(c.arg(5));
  }, [this] {
    EXPECT_EQ(reg(R_A0), MENU);
  });
  logged_line(0x08890de8, "attrs", [](const guest_call& c) {
    return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2));
  }, [this] {
    EXPECT_EQ(reg(R_A0), TEXTS);
  });
  logged_line(0x08892148, "note", [](const guest_call& c) {
    return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(4)) + " " +
                  name(c.arg(5));
  }, [this] {
    EXPECT_EQ(reg(R_A0), TEXTS);
  });
  call(lt::lobby_menu_note_draw::address);
  EXPECT_EQ(lines(), (std::vector<std::string>{"box 312 136 160 32 255", "attrs 14 14",
                                           "note 322 146 0 " + n(0x09B03130) + " t300"}));
}

// The two rows name roster records 3 and 1, which are 112 bytes apiece. A record's name number
// picks the first text (4 gives t404); its level picks the level text (2 gives t502) and is also
// the first price argument. Only the low byte of the quantity is passed on, so 0x0205 is priced as
// 5.
TEST_F(LobbyMenuTest, PricedListRowsGreyPastTheBalance) {
  ids(0x09B05300, {400, 401, 402, 403, 404});
  ids(0x09B04E08, {500, 501, 502, 503});
  ids(0x09B05558, {600});
  psp_store_u8(SCREEN + LOBBY_MENU_SCREEN_ROW_COUNT, 2);
  psp_store_u8(SCREEN + LOBBY_MENU_SCREEN_ROW_RECORDS, 3);
  psp_store_u8(SCREEN + LOBBY_MENU_SCREEN_ROW_RECORDS + 1, 1);
  psp_store_u16(SCREEN + LOBBY_MENU_SCREEN_ITEM_NUMBER, 0x1234);
  psp_store_u16(SCREEN + LOBBY_MENU_SCREEN_QUANTITY, 0x0205);
  const u32 r3 = STATE + GAME_STATE_ROSTER_RECORDS + 112 * 3, r1 = STATE + GAME_STATE_ROSTER_RECORDS + 112;
  psp_store_u8(r3 + ROSTER_RECORD_NAME_NUMBER, 4);
  psp_store_u8(r3 + ROSTER_RECORD_LEVEL, 2);
  psp_store_u8(r1 + ROSTER_RECORD_NAME_NUMBER, 0);
  psp_store_u8(r1 + ROSTER_RECORD_LEVEL, 3);
  // The balance compares as signed, and an equal balance is enough: 500 against 500 gives
  // attribute 0, 500 against 501 gives 10, and 0xFFFFFFFF is -1, which is below even a price of 0.
  const struct {
    u32 balance, price, attr;
  } cases[] = {{500, 500, 0}, {500, 501, 10}, {0xFFFFFFFF, 0, 10}, {0x7FFFFFFF, 0xFFFF, 0}};
  // The bytes all differ, so a shifted or short copy would show up. Bytes 10 and 11 are the row
  // count, which the function overwrites in its copy.
  for (u32 i = 0; i < 20; ++i) psp_store_u8(PRICED_TEMPLATE + i, 0x40 + i);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.price);
    psp_store_u32(STATE + GAME_STATE_BALANCE, c.balance);
    price = c.price | 0x70000;  // only its low 16 bits count
    for (const u32 dim : {0u, 1u}) {
      clear_log();
      reg(R_A0) = SCREEN;
      reg(R_A1) = 0x1FF;  // row 255
      reg(R_A2) = dim;
      call(lt::lobby_menu_priced_list_draw::address);
      const std::string a = n(c.attr);
      // The first entry only keeps size and indexes in step with the log. The address of the stack
      // copy is not fixed, so the real first line is checked by its last 13 characters.
      const std::vector<std::string> want = {
          "layout 0 0 0 0",  // the copy on the stack; no title
          "window 0 255 255 0 colour " + n(dim != 0 ? 0x80808080 : 0x11223344),
          "price 2 4660 5", "attr " + a, "printf 30 40 t404 " + n(0xDEAD0008), "printf 149 40 t600 t502",
          "printf 191 40 " + n(0x09B031D8) + " " + n(c.price),
          "price 3 4660 5", "attr " + a, "printf 30 56 t400 " + n(0xDEAD0008), "printf 149 56 t600 t503",
          "printf 191 56 " + n(0x09B031D8) + " " + n(c.price)};
      ASSERT_EQ(lines().size(), want.size());
      EXPECT_EQ(lines()[0].substr(lines()[0].size() - 13), " 0 0 0 rows 2");  // the copy with the row count
      ASSERT_EQ(copied.size(), 20u);
      for (u32 i = 0; i < 20; ++i) {
        if (i != 10 && i != 11) { EXPECT_EQ(copied[i], 0x40 + i) << i; }  // the rest as the template has it
      }
      for (size_t i = 1; i < want.size(); ++i) EXPECT_EQ(lines()[i], want[i]) << i;
    }
  }
}

// The row count is a signed byte: 0x80 and 0xFF are negative and draw no rows, just like 0. The
// layout and the window still appear.
TEST_F(LobbyMenuTest, PricedListWithNoRows) {
  for (const u32 count : {0u, 0x80u, 0xFFu}) {
    psp_store_u8(SCREEN + LOBBY_MENU_SCREEN_ROW_COUNT, count);
    clear_log();
    reg(R_A0) = SCREEN;
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    call(lt::lobby_menu_priced_list_draw::address);
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(lines()[1], "window 0 0 255 0 colour " + n(0x11223344));
  }
}

// Id 20 stands at 1 and 3, and the lower index wins. Items compare by their low 16 bits, so
// 0x10032 is looked up as 50 and gives 4; an id that is not in the eight entries gives -1.
TEST_F(LobbyMenuTest, PriceIndexFindsTheFirstKey) {
  ids(ORDER_ITEM_IDS, {10, 20, 30, 20, 50, 60, 70, 80});
  const struct {
    u32 item, index;
  } cases[] = {{10, 0}, {20, 1}, {30, 2}, {80, 7}, {0x10032, 4}, {90, 0xFFFFFFFF}, {0, 0xFFFFFFFF}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    reg(R_A0) = 0xDEAD;
    reg(R_A1) = c.item;
    psp_store_u16(ORDER_ITEM_IDS + 16, 90);  // past the table: never a match
    call(lt::price_id_index::address);
    EXPECT_EQ(reg(R_V0), c.index);
  }
}
