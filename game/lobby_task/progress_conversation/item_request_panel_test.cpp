// The item-request panel: drawn only for topic 83 past the typing delay, its row and colour by
// the counts held against the number asked, and the name, picture and class line of the item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Runs the panel routine against faked drawing and data calls that log their arguments, then
// compares the log with the expected sequence. The set-up plants the global pointers, the panel
// template, the item's class byte and the fakes; draw writes the context fields and the number
// asked for, then makes the call. Some arguments are checked inside the fakes, the rest through
// the logged text. The tests cover when the panel appears, how its row is coloured, and the exact
// arguments of the item lines.
constexpr u32 CTX = 0x09B10000, CHAR = 0x09B30000, STATE = 0x08C60000, MENU = 0x08C80000, TEXT = 0x08C90000;
constexpr u32 ID = 2, ITEM = 301;
// The number asked for, the halfword at +20 of the 112-byte roster record ID: for ID 2 that is 244
// bytes past the first record.
constexpr u32 NEED = STATE + 0x696FC + 112 * ID + 20;
// The class byte at +2 of the item's 24-byte entry: for item 301, 7226 bytes past the table's
// start.
constexpr u32 ITEM_CLASS = 0x0899D198 + 24 * ITEM + 2;

using Events = std::vector<std::string>;

class ItemRequestPanelTest : public GuestTest {
 protected:
  Events events;
  // Address of the template copy as the line-draw fake received it, kept so a test can place it in
  // the routine's frame after the return.
  u32 template_copy = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    // Ties the partner to roster record 2; without it the routine would read the number asked for
    // from a record other than the one NEED points into.
    psp_store_u16(CHAR + 486, ID);
    psp_store_u16(ITEM_GRADE_FORMAT, 0x4321);
    psp_store_u8(ITEM_CLASS, 6);
    // The template: distinct bytes, x 100, y 0xFFF0 (-16), line offset 3.
    for (u32 i = 0; i < 12; ++i) psp_store_u8(ITEM_REQUEST_PANEL_TEMPLATE + i, 0xA0 + i);
    psp_store_u16(ITEM_REQUEST_PANEL_TEMPLATE + 12, 100);
    psp_store_u16(ITEM_REQUEST_PANEL_TEMPLATE + 14, 0xFFF0);
    psp_store_u32(ITEM_REQUEST_PANEL_TEMPLATE + 16, 3);
    fake_fn(eb::text_set_layer::address, [this] { log("layer " + h(reg(R_A0)) + " " + n(reg(R_A1))); });
    fake_fn(eb::ui_emit_2d_state::address, [this] { log("2d " + h(reg(R_A0))); });
    fake_fn(eb::item_list_page_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      // The row list is handed over by address, so the requested item's halfword in the context
      // has to serve as its first entry.
      EXPECT_EQ(reg(R_T0), CTX + 0x12DA4);
      log("window " + n(reg(R_A1)) + " " + h(reg(R_A2)) + " " + n(reg(R_A3)) + " rows " + n(reg(R_T1)));
    });
    fake_fn(eb::ui_text_line_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      template_copy = reg(R_A1);
      // Each byte differs from its neighbours, so one that is skipped or copied to the wrong
      // offset shows up here.
      for (u32 i = 0; i < 12; ++i) EXPECT_EQ(psp_load_u8(reg(R_A1) + i), 0xA0 + i) << i;
      EXPECT_EQ(psp_load_u16(reg(R_A1) + 12), 100u);
      EXPECT_EQ(psp_load_u16(reg(R_A1) + 14), 0xFFF0u);
      EXPECT_EQ(psp_load_u32(reg(R_A1) + 16), 3u);
      log("line " + n(reg(R_A2)) + " " + n(reg(R_A3)));
    });
    fake_fn(eb::game_data_table2_record::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      log("name " + n(reg(R_A1)));
      // A marker address: it has to reappear in t0 of the layout call, which shows that the record
      // returned here is the name printed.
      reg(R_V0) = 0x09B70000;
    });
    fake_fn(eb::text_printf_layout::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      EXPECT_EQ(reg(R_A3), ITEM_REQUEST_NAME_FORMAT);
      log("layout " + h(reg(R_A1)) + " " + h(reg(R_A2)) + " " + h(reg(R_T0)));
    });
    fake_fn(eb::ui_equip_record_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      log("picture " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + h(reg(R_A3)) + " " + n(reg(R_T0)) + " " +
          n(reg(R_T1)) + " " + n(reg(R_T2)) + " " + n(reg(R_T3)));
    });
    fake_fn(eb::ui_byte_table_get::address, [this] {
      log("colour of " + n(reg(R_A1)));
      reg(R_V0) = 0x3F0;  // the byte 0xF0, passed on sign-extended
    });
    fake_fn(eb::text_set_attr_302::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      log("attr " + h(reg(R_A1)));
    });
    fake_fn(eb::text_set_attr_pair::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      log("pair " + n(reg(R_A1)) + " " + n(reg(R_A2)));
    });
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      log("format " + h(reg(R_A1)));
      // Returned as the format of the class line; the print fake expects this same address in a3.
      reg(R_V0) = 0x09B78000;
    });
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      EXPECT_EQ(reg(R_A3), 0x09B78000u);
      log("class " + h(reg(R_A1)) + " " + h(reg(R_A2)) + " " + n(reg(R_T0)));
    });
  }
  static std::string n(u32 v) { return std::to_string(v); }
  static std::string h(u32 v) {
    char b[16];
    std::snprintf(b, sizeof b, "%X", v);
    return b;
  }
  void log(const std::string& e) { events.push_back(e); }
  void draw(u32 topic, u32 typing, u32 item, u32 pouch, u32 box, u32 need) {
    events.clear();
    // Seeds the draw-layer byte, so a routine that leaves early can be told from one that stored
    // its layer of 10.
    psp_store_u8(MENU + 1332, 0x55);
    psp_store_u32(CTX + 4, topic);
    psp_store_u32(CTX + 52, typing);
    psp_store_u16(CTX + 0x12DA4, item);
    psp_store_u16(CTX + 0x12DA6, pouch);
    psp_store_u16(CTX + 0x12DA8, box);
    psp_store_u16(NEED, need);
    reg(R_A0) = CTX;
    reg(R_A1) = CHAR;
    call(lt::item_request_panel_draw::address);
  }
  // The four calls made whenever the panel is drawn, with or without an item row.
  static Events head(const std::string& colour, u32 rows) {
    return {"layer " + h(TEXT) + " 1", "2d " + h(MENU), "window 0 " + colour + " 2 rows " + n(rows), "line 0 255"};
  }
};

TEST_F(ItemRequestPanelTest, OnlyTopic83PastTheDelay) {
  for (const u32 topic : {82u, 84u, 0u}) {
    draw(topic, 500, ITEM, 3, 3, 5);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(psp_load_u8(MENU + 1332), 0x55u);
  }
  for (const u32 typing : {0u, 1u, 127u}) {
    draw(83, typing, ITEM, 3, 3, 5);
    EXPECT_TRUE(events.empty());
  }
  // 128 is the first value that draws, and 0xFFFFFFFF passes because the comparison is unsigned.
  // Twelve events are the four of the head and eight for the item.
  for (const u32 typing : {128u, 5000u, 0xFFFFFFFFu}) {
    draw(83, typing, ITEM, 3, 3, 5);
    EXPECT_EQ(events.size(), 12u);
    EXPECT_EQ(psp_load_u8(MENU + 1332), 10u);
  }
}

// Grey means held is at least asked: 3 + 2 against 5 is grey, 3 + 1 is not. The number asked is
// signed, so 0xFFFF is -1 and one held is enough, while the counts are unsigned, so 0xFFFF held is
// 65535. Item 0 or nothing held gives no row.
TEST_F(ItemRequestPanelTest, RowAndColour) {
  const struct {
    u32 item, pouch, box, need;
    const char* colour;
    u32 rows;
  } cases[] = {
      {ITEM, 3, 2, 5, "80808080", 1}, {ITEM, 3, 1, 5, "0", 1},   {ITEM, 0, 1, 0, "80808080", 1},
      {ITEM, 1, 0, 0xFFFF, "80808080", 1}, {ITEM, 0, 0, 5, "0", 0}, {0, 5, 5, 5, "0", 0},
      {ITEM, 0xFFFF, 0, 1, "80808080", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pouch);
    draw(83, 200, c.item, c.pouch, c.box, c.need);
    if (c.rows == 0) {
      // Without a row the whole log has to match, so no name, picture or class call may follow the
      // head.
      EXPECT_EQ(events, head(c.colour, 0));
    } else {
      EXPECT_EQ(Events(events.begin(), events.begin() + 4), head(c.colour, 1));
    }
  }
}

// Text positions are sign-extended but the picture's are not, so the same y of -16 appears as
// FFFFFFF0 in the layout line and FFF0 in the picture line. In hex, 100 + 42 is 8E and 100 - 2 is
// 62; the class y is -16 + 8 = -8.
TEST_F(ItemRequestPanelTest, NamePictureAndClassLine) {
  draw(83, 200, ITEM, 4, 0, 2);
  Events expected = head("80808080", 1);
  const Events rest = {"name 301",
                       "layout 8E FFFFFFF0 9B70000",  // x + 42, y as s16
                       "picture 301 100 FFF0 32 32 1 255",
                       "colour of 6",
                       "attr FFFFFFF0",
                       "pair 12 12",
                       "format 4321",
                       "class 62 FFFFFFF8 7"};  // x - 2, y + 2 x (3 + 1), class + 1
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(events, expected);
  // The stack pointer is back at its value before the call, so the frame began 48 below it and the
  // copy lay 28 into that frame.
  EXPECT_EQ(template_copy, reg(R_SP) - 48 + 28);  // the copy in the 48-byte frame
}

}  // namespace
