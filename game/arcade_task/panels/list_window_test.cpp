// The numbered list window: the window, its heading, the two columns and the cursor.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/net_session.h"
#include "game/kit/guest_test.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace at = game::arcade_task;

// Checks the numbered list window by running its guest routine with faked callees and comparing
// the complete call log. SetUp supplies the pointers, the layout table and the heading id; draw()
// sets the row count and cursor bytes and makes the call. The expected log is head(), then three
// rows from add_row() for each list row, then the cursor sprite. The tests vary count and cursor
// to pin the column split and signed values.
constexpr u32 OWNER = 0x08E20000, MENU = 0x08E70000, TEXT = 0x08E80000, STATE = 0x08EA0000;
constexpr u32 SESSION = 0x08E60000;

using Log = std::vector<std::vector<u32>>;

// Heading y 20, left x 100, first y 50, step 20, left cursor x 90, right x 260, right cursor x 250.
const u32 LAYOUT[] = {20, 100, 50, 20, 90, 260, 250};

class ArcadeListWindowTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    for (u32 k = 0; k < 7; ++k) psp_store_u16(ARCADE_LIST_WINDOW_LAYOUT + 2 * k, LAYOUT[k]);
    // Index 50 is the heading's message; with the fake's 0x09000000 it becomes the 0x09000350 in
    // head().
    psp_store_u16(ARCADE_MSG_IDS + 2 * 50, 0x350);
    fake_fn(eb::text_set_layer::address, [this] { log.push_back({1, reg(R_A0), reg(R_A1)}); });
    // Also logs the layer byte as it stands at this call, so the 9 in head() proves it was stored
    // beforehand.
    fake_fn(eb::ui_emit_2d_state::address, [this] { log.push_back({2, reg(R_A0), psp_load_u8(MENU + 1332)}); });
    fake_fn(eb::ui_text_box_draw_set158::address,
            [this] { log.push_back({3, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)}); });
    fake_fn(eb::text_set_attr_302::address, [this] { log.push_back({4, reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::text_set_attr_pair::address, [this] { log.push_back({5, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    fake_fn(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = 0x09000000 + reg(R_A1);
    });
    fake_fn(eb::ui_text_block_centred_draw::address,
            [this] { log.push_back({6, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)}); });
    fake_fn(eb::menu_game_data_line::address, [this] {
      // Writes the row number into the caller's buffer, and the print fake reads it back at once.
      // The buffer is reused for each row, so its address alone would not show which row was
      // printed.
      psp_store_u32(reg(R_A2), 0x4E4F0000 + reg(R_A1));
      log.push_back({7, reg(R_A1)});
    });
    fake_fn(eb::text_printf::address, [this] {
      log.push_back({8, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), psp_load_u32(reg(R_T0))});
    });
    fake_fn(eb::ui_sprite_draw_rgb_flip::address, [this] {
      log.push_back({9, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3)});
    });
  }
  // Both values are single bytes that the routine sign-extends: 0x80 rows means -128 and cursor
  // 0xFF means -1.
  void draw(u32 rows, u32 cursor) {
    psp_store_u8(SESSION + NET_SESSION_SCAN_COUNT, rows);
    psp_store_u8(STATE + GAME_STATE_LIST_WINDOW_CURSOR, cursor);
    log.clear();
    reg(R_A0) = OWNER;
    call(at::arcade_list_window_draw::address);
  }
  static Log head() {
    return {{1, TEXT, 0}, {2, MENU, 9}, {3, MENU, 77, 6, 326, 260, 255}, {4, TEXT, 0}, {5, TEXT, 14, 14},
            {6, MENU, 240, 20, 0x09000350, 14, 16}};
  }
  // One list row makes three calls: attribute (2 on the cursor row, else 0), line text, print.
  static void add_row(Log& log, u32 i, bool cursor, u32 x, u32 y) {
    log.push_back({4, TEXT, cursor ? 2u : 0u});
    log.push_back({7, i});
    log.push_back({8, TEXT, x, y, ARCADE_STRING_FORMAT, 0x4E4F0000 + i});
  }
  static std::vector<u32> cursor_sprite(u32 x, u32 y) { return {9, MENU, x, y, 255, 0, 0, 142, 0}; }
  Log log;
};

// 5 >> 1 gives two rows on the left. Row 2 starts the right column again at y 50, and cursor row 3
// lies at 50 + (3 - 2) * 20 = 70.
TEST_F(ArcadeListWindowTest, FiveRowsSplitTwoLeftThreeRight) {
  draw(5, 3);
  Log expected = head();
  add_row(expected, 0, false, 100, 50);
  add_row(expected, 1, false, 100, 70);
  add_row(expected, 2, false, 260, 50);
  add_row(expected, 3, true, 260, 70);
  add_row(expected, 4, false, 260, 90);
  expected.push_back(cursor_sprite(250, 70));
  EXPECT_EQ(log, expected);
}

// 1 >> 1 is 0, so no row is below the split and even row 0 goes to the right column.
TEST_F(ArcadeListWindowTest, OneRowGoesRight) {
  draw(1, 0);
  Log expected = head();
  add_row(expected, 0, true, 260, 50);
  expected.push_back(cursor_sprite(250, 50));
  EXPECT_EQ(log, expected);
}

// A count below 1 skips the row loop but not the cursor. With 0 rows the split is 0, so cursor 2
// is on the right at 50 + 2 * 20 = 90.
TEST_F(ArcadeListWindowTest, NoRowsStillPlaceTheCursor) {
  for (u32 rows : {0u, 0x80u}) {
    SCOPED_TRACE(rows);
    draw(rows, 2);
    Log expected = head();
    // n = -128: h = -64, so cursor 2 is on the right at row 66.
    expected.push_back(cursor_sprite(250, rows == 0 ? 90u : 50u + 66u * 20u));
    EXPECT_EQ(log, expected);
  }
}

// Row -1 is below the split of 2, so the sprite goes to the left column at 50 - 20 = 30, above the
// first row. No row number equals -1, so each row keeps attribute 0.
TEST_F(ArcadeListWindowTest, ACursorOutsideTheRowsHighlightsNone) {
  draw(4, 0xFF);  // -1: left column, row -1
  Log expected = head();
  add_row(expected, 0, false, 100, 50);
  add_row(expected, 1, false, 100, 70);
  add_row(expected, 2, false, 260, 50);
  add_row(expected, 3, false, 260, 70);
  expected.push_back(cursor_sprite(90, 30));
  EXPECT_EQ(log, expected);
}

}  // namespace
