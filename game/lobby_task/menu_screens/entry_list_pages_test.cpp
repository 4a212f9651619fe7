// The entry list screen's pages: the painter by state and its set-up, and the category list's
// rows, cursor row, marks and the rows after the list by list set, extra entry and condition.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// The guest addresses are spaced so that the fields stored here do not land on each other. The
// language word at WORK + 0xF7A574 falls at 0x099FA574, which is still below MENU.
constexpr u32 MENU = 0x09B40000, CTX = 0x08C80000, TEXT = 0x08C90000, WORK = 0x08A80000, LOBBY = 0x08CA0000;
constexpr u32 STATE = 0x08C60000, CONDITIONS = 0x08C70000;
// Taking MSG off a text pointer gives the message id back, so the log can show 512 instead of an
// address.
constexpr u32 MSG = 0x09B60000;  // lobby_msg_text's answer: MSG + id

using Events = std::vector<std::string>;
// Prints a register as a signed number, so 0xFFFFFFFF reads "-1" in the log.
std::string n(u32 v) { return std::to_string(kit::as_signed(v)); }

// The fakes of the drawing callees append one line each to events, so a test checks order,
// position and colour together by comparing lists of strings. The fields from rows to holding feed
// the fakes that answer questions, and a test sets them before it calls the painter.
class EntryListPagesTest : public GuestTest {
 protected:
  Events events;
  u32 rows = 3, limit = 6, below_two = 0, wrapper = 0;
  u32 rows_after_first = 0;  // the row count from the second question on, when not 0
  std::vector<u32> holding;  // conditions that hold

  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, CTX);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
    // The language indexes the two offset tables filled below: 1 picks 1001 for the third text and
    // -15 for the mark, while 0 would pick 1000 and -16.
    psp_store_u32(WORK + 0xF7A574, 1);  // the language
    // Every list set's layout item k: x 100 + 10k, y 20 + k, width 50, height 12, step 30.
    for (u32 set = 0; set < 5; ++set) {
      for (u32 k = 0; k < 6; ++k) {
        // A set takes 72 bytes, six items of 12, so item 3 of set 2 starts at 144 + 36 = 180. The
        // sets hold equal values, which lets one expected position serve for any of them.
        const u32 a = ENTRY_LIST_LAYOUTS + 72 * set + 12 * k;
        psp_store_u16(a, 100 + 10 * k);
        psp_store_u16(a + 2, 20 + k);
        psp_store_u16(a + 4, 50);
        psp_store_u16(a + 6, 12);
        psp_store_u32(a + 8, 30);
      }
    }
    // Each text table gets its own range of ids (500s, 600s, 700), so a printed id tells which
    // table and index it was read from.
    for (u32 i = 0; i < 16; ++i) psp_store_u16(ENTRY_CATEGORY_LABEL_IDS + 2 * i, 500 + i);
    for (u32 i = 0; i < 12; ++i) psp_store_u16(0x09B04E08 + 2 * i, 600 + i);
    psp_store_u16(ENTRY_MARK_TEXT_ID, 700);
    // The offsets are halfwords; those of the mark are negative, so the painter must sign-extend
    // them or the mark would land far to the right.
    for (u32 i = 0; i < 7; ++i) {
      psp_store_u16(ENTRY_THIRD_TEXT_OFFSETS + 2 * i, 1000 + i);
      psp_store_u16(ENTRY_MARK_OFFSETS + 2 * i, 0xFFF0 + i);  // -16 + i
    }
    fake_fn(eb::text_set_layer::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      log("layer " + n(reg(R_A1)));
    });
    fake_fn(eb::ui_emit_2d_state::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      log("2d");
    });
    fake_fn(eb::text_set_attr_302::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      log("attr302 " + n(reg(R_A1)));
    });
    fake_fn(lt::entry_info_panel_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      log("info panel");
    });
    fake_fn(lt::name_card_panel_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      log("name card");
    });
    // Bits above the low byte are set on purpose: a caller that used the whole word would see
    // 0x306 instead of 6 and dim nothing.
    fake_fn(lt::entry_category_limit::address, [this] { reg(R_V0) = 0x300 | (limit & 0xFF); });
    // The highlight receives this word split into bytes: 0x20, 0x40, 0x60 and then the top byte
    // 0xF0, logged as 32,64,96,240.
    fake_fn(eb::ui_cursor_pulse_colour::address, [this] { reg(R_V0) = 0xF0204060; });
    // Answers with bit 8 set, so only the low byte may count. The switch to rows_after_first comes
    // after the answer is stored, so the first question still gets the old count.
    fake_fn(lt::entry_category_row_count::address, [this] {
      reg(R_V0) = 0x100 | (rows & 0xFF);
      if (rows_after_first != 0) rows = rows_after_first;
    });
    fake_fn(lt::list_set_below_two::address, [this] { reg(R_V0) = below_two; });
    fake_fn(eb::ui_sprite_draw_at::address, [this] {
      EXPECT_EQ(reg(R_T1), 174u);
      log("bar " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " " + n(reg(R_A3)) + "x" + n(reg(R_T0)));
    });
    fake_fn(eb::ui_sprite_draw_scaled_rgb::address, [this] {
      EXPECT_EQ(reg(R_T3), 142u);
      log("highlight " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " " + n(reg(R_A3)) + "," + n(reg(R_T0)) + "," +
          n(reg(R_T1)) + "," + n(reg(R_T2)));
    });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = MSG + reg(R_A1);
    });
    fake_fn(eb::text_print_offset::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      log("print " + n(reg(R_T1) - MSG) + " " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " c" + n(reg(R_T0)));
    });
    fake_fn(eb::text_set_attr_pair::address, [this] { log("attr " + n(reg(R_A1)) + "," + n(reg(R_A2))); });
    // Answers 20 left of the middle with bit 16 set on top: a middle of 135 gives 0x10073, and the
    // print must come out at 115.
    fake_fn(eb::text_centred_left_x::address, [this] {
      EXPECT_EQ(reg(R_A3), 16u);
      log("centre " + n(reg(R_A1) - MSG) + " on " + n(reg(R_A2)));
      reg(R_V0) = 0x10000 | kit::sub(reg(R_A2), 20);  // the halfword, signed
    });
    // Logs the condition's number before answering, so a test sees which condition was asked for
    // as well as its effect.
    fake_fn(gs::id_condition_checks::address, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      log("C" + n(reg(R_A1)));
      reg(R_V0) = std::count(holding.begin(), holding.end(), reg(R_A1)) ? 1 : 0;
    });
    fake_fn(gs::id_condition_wrapper::address, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      log("W");
      reg(R_V0) = wrapper;
    });
  }
  void log(const std::string& e) { events.push_back(e); }
  // Clears the log first, so events holds the lines of this one draw. The list set is a byte and
  // the cursor a halfword in the menu.
  void draw_list(u32 set, u32 cursor) {
    events.clear();
    psp_store_u8(MENU + 105, set);
    psp_store_u16(MENU + 98, cursor);
    reg(R_A0) = MENU;
    call(lt::entry_category_list_draw::address);
  }
  // The events of the rows after the list, after their attribute pair and the list set's
  // condition test; the second row where SECOND.
  static Events after_rows(u32 r, u32 cursor, u32 label, u32 colour, bool second) {
    // The row under the cursor moves 8 to the left; the other row stays in place.
    const u32 shift = r == cursor ? 8 : 0, shift2 = r + 1 == cursor ? 8 : 0;
    // The bar comes from layout item 1 (110, 21) and goes down 30 a row: row 3 is at y 111.
    Events e = {"bar " + n(110 - shift) + "," + n(21 + 30 * r) + " 50x12"};
    // The highlight takes its place from item 0 and does not take the shift of 8, so its x stays
    // 100.
    if (r == cursor) e.push_back("highlight 100," + n(20 + 30 * r) + " 32,64,96,240");
    // The label is centred on the bar's middle, 110 + 50 / 2 = 135, less the shift.
    e.push_back("centre " + n(label) + " on " + n(135 - shift));
    // The x is the centring answer, 135 - 20 = 115. The y is 25 whatever r is, and the second
    // row's is 30 further down at 55; only the bar and highlight follow r.
    e.push_back("print " + n(label) + " " + n(115 - shift) + ",25 c" + n(colour));
    if (second) {
      e.push_back("attr 16,16");
      e.push_back("bar " + n(110 - shift2) + "," + n(21 + 30 * (r + 1)) + " 50x12");
      if (r + 1 == cursor) e.push_back("highlight 100," + n(20 + 30 * (r + 1)) + " 32,64,96,240");
      e.push_back("centre 515 on " + n(135 - shift2));
      e.push_back("print 515 " + n(115 - shift2) + ",55 c5");
    }
    return e;
  }
};

TEST_F(EntryListPagesTest, PainterByState) {
  // The painter name is null for the states in which nothing may be drawn; 0xFF and 17 lie outside
  // the states that have a painter.
  const struct {
    u32 state;
    const char* painter;
  } cases[] = {{0, nullptr}, {1, nullptr}, {2, nullptr}, {4, nullptr}, {6, "info panel"}, {16, "info panel"},
               {9, "name card"}, {0xFF, nullptr}, {17, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    events.clear();
    // A marker value: finding 0x55 afterwards shows that the set-up did not run, as it stores 10
    // here.
    psp_store_u8(CTX + 1332, 0x55);
    psp_store_u8(MENU + 102, c.state);
    reg(R_A0) = MENU;
    call(lt::entry_list_menu_draw::address);
    if (c.painter == nullptr) {
      EXPECT_TRUE(events.empty());
      EXPECT_EQ(psp_load_u8(CTX + 1332), 0x55u);
    } else {
      EXPECT_EQ(events, (Events{"layer 1", "2d", "attr302 0", c.painter}));
      EXPECT_EQ(psp_load_u8(CTX + 1332), 10u);
    }
  }
  // State 3: the category list after the set-up.
  events.clear();
  psp_store_u8(MENU + 102, 3);
  rows = 0;
  below_two = 1;
  reg(R_A0) = MENU;
  call(lt::entry_list_menu_draw::address);
  // Stops the test if the log is short, since begin() + 4 would then run past the end. Only the
  // set-up and the list's first line are compared here.
  ASSERT_GE(events.size(), 4u);
  EXPECT_EQ(Events(events.begin(), events.begin() + 4), (Events{"layer 1", "2d", "attr302 0", "attr 16,16"}));
}

TEST_F(EntryListPagesTest, CategoryRowsOfListSet3) {
  // Categories 5, 6, 7 with labels 5, 6, 7; limit 6 dims category 7; 6 exhausted, 7 complete.
  psp_store_u8(MENU + 2208 + 6, 1);
  // The marks are byte arrays indexed by category, exhausted from 2208 and complete from 2221.
  // Category 6 is set in both to show which one takes precedence.
  psp_store_u8(MENU + 2221 + 7, 1);
  psp_store_u8(MENU + 2221 + 6, 1);
  holding = {43};
  draw_list(3, 1);
  Events expected = {"attr 16,16"};
  // Colour 9 is the dimmed one: category 7 is above the limit of 6, while 6 itself is not.
  const u32 colours[3] = {5, 5, 9};
  for (u32 r = 0; r < 3; ++r) {
    const u32 c = 5 + r, shift = r == 1 ? 8 : 0;
    const std::string colour = " c" + n(colours[r]);
    expected.push_back("bar " + n(110 - shift) + "," + n(21 + 30 * r) + " 50x12");
    if (r == 1) expected.push_back("highlight 100,50 32,64,96,240");
    expected.push_back("attr 18,16");
    expected.push_back("print " + n(500 + c) + " " + n(120 - shift) + "," + n(22 + 30 * r) + colour);
    expected.push_back("attr 16,16");
    expected.push_back("print 512 " + n(130 - shift) + "," + n(23 + 30 * r) + colour);
    // The third text's index is the category less one, so category 5 prints 604. Its x is item 3's
    // 130 plus the language offset 1001.
    expected.push_back("print " + n(600 + c - 1) + " " + n(130 - shift + 1001) + "," + n(23 + 30 * r) + colour);
    expected.push_back("attr 18,16");
    // Item 4 gives 140; less the shift of 8 and the offset of 15 the mark is at x 117, with y 24 +
    // 30 = 54. Colour 7 stands for exhausted and 2 for complete.
    if (r == 1) expected.push_back("print 700 " + n(140 - shift - 15) + ",54 c7");  // exhausted wins
    if (r == 2) expected.push_back("print 700 " + n(140 - 15) + ",84 c2");
  }
  expected.push_back("attr 16,16");
  expected.push_back("C43");
  // Condition 43 holds, so the first row after the list has label 514 in colour 9. It is row 3,
  // directly below the three categories.
  const Events after = after_rows(3, 1, 514, 9, true);
  expected.insert(expected.end(), after.begin(), after.end());
  EXPECT_EQ(events, expected);
}

TEST_F(EntryListPagesTest, ThirdTextsOfTheFirstCategories) {
  // List set 2: categories 0, 1 and 2 all show third text 1.
  rows = 3;
  limit = 10;
  // Cursor 9 is on none of the rows, so no highlight or shift comes into it.
  draw_list(2, 9);
  u32 third = 0;
  // rfind at position 0 is a prefix test, and the space after 601 keeps longer numbers from
  // matching.
  for (const auto& e : events) third += e.rfind("print 601 ", 0) == 0;
  EXPECT_EQ(third, 3u);
}

TEST_F(EntryListPagesTest, AfterListRows) {
  // Label 513 appears only with neither the extra entry nor the condition. The extra entry alone
  // gives 514 in colour 2, and a condition that holds turns that to colour 9.
  const struct {
    u32 set, extra;
    bool condition;
    u32 label, colour;
  } cases[] = {
      {0, 0, false, 513, 9}, {0, 0, true, 514, 9}, {0, 1, false, 514, 2}, {0, 1, true, 514, 9},
      {1, 1, false, 514, 2}, {4, 1, false, 514, 2}, {2, 0, true, 514, 9},
  };
  rows = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    psp_store_u16(MENU + 2250, c.extra);
    // The true answer is 0x201 rather than 1, so the painter may not compare the whole word with
    // 1.
    wrapper = c.set == 0 && c.condition ? 0x201 : 0;
    holding = c.set == 2 && c.condition ? std::vector<u32>{36} : std::vector<u32>{};
    below_two = c.set < 2 ? 1 : 0;
    draw_list(c.set, 1);
    // No category rows: the after-list attribute pair follows the list's own.
    Events expected = {"attr 16,16", "attr 16,16"};
    if (c.set == 0) expected.push_back("W");
    if (c.set == 2) expected.push_back("C36");
    // Sets 2 and up have a second row, and cursor 1 is on it; for sets 0 and 1 the cursor is past
    // the only row, so nothing is highlighted.
    const Events after = after_rows(0, 1, c.label, c.colour, c.set >= 2);
    expected.insert(expected.end(), after.begin(), after.end());
    EXPECT_EQ(events, expected);
  }
}

// Each list set's first category and label: the print after each row's (18, 16) pair is its label.
TEST_F(EntryListPagesTest, LabelsByListSet) {
  psp_store_u32(WORK + 0xF7A574, 0);
  const struct {
    u32 set, rows;
    std::vector<u32> labels;
  } cases[] = {
      {0, 6, {500, 501, 502, 503, 504, 505}}, {1, 3, {506, 507, 508}}, {2, 5, {500, 501, 502, 503, 504}},
      {4, 3, {509, 510, 511}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    rows = c.rows;
    limit = 20;
    below_two = c.set < 2 ? 1 : 0;
    // Cursor 0xFF is outside the list, which keeps the x positions unshifted, as the 1130 below
    // needs.
    draw_list(c.set, 0xFF);
    std::vector<u32> labels;
    // Written as i + 1 < size so that the look at the next event stays in range and an empty log
    // gives no turns.
    for (u32 i = 0; i + 1 < events.size(); ++i) {
      if (events[i] == "attr 18,16" && events[i + 1].rfind("print ", 0) == 0) {
        // Skips the six characters of "print "; stoul then stops at the space, so "print 500
        // 120,22" gives 500.
        labels.push_back(std::stoul(events[i + 1].substr(6)));
      }
    }
    EXPECT_EQ(labels, c.labels);
    if (c.set == 2) {
      // Category 0's third text (index 1) at the language-0 offset.
      EXPECT_NE(std::find(events.begin(), events.end(), "print 601 1130,23 c5"), events.end());
    }
  }
}

// The row count is a signed byte, asked before the first row and after each one.
TEST_F(EntryListPagesTest, NegativeRowCountsEndTheList) {
  below_two = 1;
  // With the fake's bit 8 the answer is 0x1FF, whose low byte is -1 when signed, so no category
  // row is drawn.
  rows = 0xFF;
  draw_list(0, 9);
  u32 bars = 0;
  for (const auto& e : events) bars += e.rfind("bar ", 0) == 0;
  EXPECT_EQ(bars, 1u);  // only the row after the list
  rows = 2;
  // The first question gets 2 and lets row 0 through; the next gets 0x80, which is -128, and ends
  // the list before row 1.
  rows_after_first = 0x80;
  draw_list(0, 9);
  bars = 0;
  for (const auto& e : events) bars += e.rfind("bar ", 0) == 0;
  EXPECT_EQ(bars, 2u);  // one category row, then the row after the list
}

}  // namespace
