// The pulsing cursor, the message menu list and the menu context reset.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/work_area.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace at = game::arcade_task;

// Runs the arcade cursor, menu list and context reset routines with functions of the main
// executable faked. A drawing or text fake appends a row to a shared log, its tag number first and
// then argument registers, so one comparison checks both the order of the calls and their values.
// The list fixture builds on the cursor fixture, so the cursor sprite of a list lands in the same
// log after the rows. The context reset is checked by the bytes it leaves in guest memory.
constexpr u32 MENU = 0x08E00000, TEXT = 0x08E10000, WORK = 0x08E40000, OWNER = 0x08E20000;
constexpr u32 IDS = 0x08E30000;

using Log = std::vector<std::vector<u32>>;

class ArcadeMenusTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(WORK_AREA_PTR, WORK);
    fake_fn(eb::ui_sprite_draw_rgba::address, [this] {
      // In these rows index 2 is x, index 3 is y and index 5, from t0, is the pulsing green.
      log.push_back({1, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3)});
    });
  }
  // The pulse phase comes from the work area's frame counter, not from an argument, so the counter
  // is stored before the call.
  void cursor(u32 frame, u32 x, u32 y) {
    psp_store_u32(WORK + WORK_AREA_FRAME_COUNTER, frame);
    reg(R_A0) = OWNER;
    reg(R_A1) = x;
    reg(R_A2) = y;
    call(at::arcade_cursor_draw::address);
  }
  Log log;
};

TEST_F(ArcadeMenusTest, CursorGreenPulsesOverSixtyFourFrames) {
  // A full pulse swings green by 48 either side of 175: a quarter turn at frame 16 gives 223,
  // three quarters at frame 48 gives 127. 0x10030 is 1024 whole turns plus 48 frames, hence 127
  // again.
  struct Case { u32 frame, green; } const CASES[] = {
      {0, 175}, {16, 223}, {32, 175}, {48, 127}, {64, 175}, {80, 223}, {0x10030, 127},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.frame);
    log.clear();
    cursor(c.frame, 0x10064, 0xFFFF0020);  // only the low 16 bits of the position count
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], (std::vector<u32>{1, MENU, 100, 0xFFFF & 0xFFFF0020, 32, c.green, 32, 240, 142}));
  }
  cursor(8, 0, 0);  // sin(45 degrees) x 48 = 33.9: 175 + 33
  EXPECT_EQ(log.back()[5], 208u);
  // Frame 40 is 225 degrees. Rounding down instead of toward zero would give 175 - 34 = 141, so
  // this case tells the two apart.
  cursor(40, 0, 0);  // -33.9 truncated toward zero: 175 - 33
  EXPECT_EQ(log.back()[5], 142u);
}

class ArcadeMenuListTest : public ArcadeMenusTest {
 protected:
  void SetUp() override {
    ArcadeMenusTest::SetUp();
    fake_fn(eb::text_set_layer::address, [this] { log.push_back({2, reg(R_A0), reg(R_A1)}); });
    // The layer byte is read while the call runs, so the row shows 11 only if the layer was stored
    // before the state is emitted.
    fake_fn(eb::ui_emit_2d_state::address,
            [this] { log.push_back({3, reg(R_A0), psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER)}); });
    fake_fn(eb::text_set_attr_302::address, [this] { log.push_back({4, reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::text_set_attr_pair::address, [this] { log.push_back({5, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    fake_fn(eb::ui_capped_bar_draw::address,
            [this] { log.push_back({6, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
    // The returned address carries the id, so message 30 reaches the printf as 0x0900001E. The
    // lookup adds no row of its own.
    fake_fn(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = 0x09000000 + reg(R_A1);
    });
    fake_fn(eb::text_printf::address, [this] { log.push_back({7, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    // At frame 0 the sine is zero, which fixes the cursor's green at 175 in the list tests.
    psp_store_u32(WORK + WORK_AREA_FRAME_COUNTER, 0);
  }
  void draw(u32 x, u32 y, u32 step, u32 cursor_row, u32 rows) {
    reg(R_A0) = OWNER;
    reg(R_A1) = x;
    reg(R_A2) = y;
    reg(R_A3) = step;
    reg(R_T0) = cursor_row;
    reg(R_T1) = rows;
    reg(R_T2) = IDS;
    call(at::arcade_menu_list_draw::address);
  }
  // The set-up rows a list begins with, whatever its row count: text layer 2, state emitted in
  // draw layer 11, plain attribute, 14 x 14 characters.
  static const Log& head() {
    static const Log h = {{2, TEXT, 2}, {3, MENU, 11}, {4, TEXT, 0}, {5, TEXT, 14, 14}};
    return h;
  }
};

TEST_F(ArcadeMenuListTest, RowsAreBarsWithTheirMessagesAndTheCursorStandsLeft) {
  psp_store_u16(IDS, 30);
  psp_store_u16(IDS + 2, 31);
  psp_store_u16(IDS + 4, 32);
  draw(312, 24, 36, 2, 3);
  Log expected = head();
  // Text sits 4 right of and 5 below its bar's corner. With a step of 36 the bars are at y 24, 60
  // and 96, the texts at 29, 65 and 101.
  for (u32 i = 0; i < 3; ++i) {
    expected.push_back({6, MENU, 312, 24 + 36 * i, 138, 24});
    expected.push_back({7, TEXT, 316, 29 + 36 * i, 0x09000000 + 30 + i});
  }
  expected.push_back({1, MENU, 300, 24 + 4 + 72, 32, 175, 32, 240, 142});  // (312 - 12, 24 + 4 + 2 x 36)
  EXPECT_EQ(log, expected);
}

TEST_F(ArcadeMenuListTest, OneRowIsDrawn) {
  psp_store_u16(IDS, 44);
  draw(312, 24, 36, 0, 1);
  Log expected = head();
  expected.push_back({6, MENU, 312, 24, 138, 24});
  expected.push_back({7, TEXT, 316, 29, 0x09000000 + 44});
  expected.push_back({1, MENU, 300, 28, 32, 175, 32, 240, 142});
  EXPECT_EQ(log, expected);
}

TEST_F(ArcadeMenuListTest, NoRowsStillSetsUpAndDrawsTheCursor) {
  // 0xFFFFFFFF is -1 as a signed count, and like 0 it draws no row.
  for (u32 rows : {0u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(rows);
    log.clear();
    draw(312, 16, 32, 7, rows);  // a cursor row past the rows is not checked
    Log expected = head();
    expected.push_back({1, MENU, 300, 16 + 4 + 7 * 32, 32, 175, 32, 240, 142});
    EXPECT_EQ(log, expected);
  }
}

TEST_F(ArcadeMenuListTest, PositionsWrapAsSixteenBitValues) {
  psp_store_u16(IDS, 30);
  psp_store_u16(IDS + 2, 31);
  draw(10, 32765, 0, 1, 2);  // a step of 0 stacks the rows
  // Four set-up rows, then bar, text, bar, text and the cursor, which is therefore log[8].
  ASSERT_EQ(log.size(), head().size() + 5);
  // The bar keeps the unsigned position, the text the signed one: 32765 + 5 = 32770 = -32766.
  EXPECT_EQ(log[4], (std::vector<u32>{6, MENU, 10, 32765, 138, 24}));
  EXPECT_EQ(log[5], (std::vector<u32>{7, TEXT, 14, 0xFFFF8002, 0x09000000 + 30}));
  EXPECT_EQ(log[6], (std::vector<u32>{6, MENU, 10, 32765, 138, 24}));
  // The cursor at x -2 and y 32769 = -32767, both signed, reaches the sprite as 16-bit values.
  EXPECT_EQ(log[8][2], 0xFFFEu);
  EXPECT_EQ(log[8][3], 0x8001u);
}

TEST_F(ArcadeMenusTest, ContextResetTouchesOnlyItsFields) {
  // The 0xA5 fill differs from the values 0, 7 and 255 the reset stores, so a field it missed
  // would show.
  for (u32 i = 1300; i < 1540; ++i) psp_store_u8(MENU + i, 0xA5);
  psp_store_u32(MENU + MENU_CONTEXT_UI_FLAGS, 0xFFFFFFFF);
  call(at::arcade_menu_context_reset::address);
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_ENTRY_KIND), 7u);
  EXPECT_EQ(psp_load_u16(MENU + MENU_CONTEXT_ENTRY_CODE), 0u);
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DIALOG_DETAIL), 0u);
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_POUCH_CURSOR), 0u);
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_PAGE_STATE_C), 255u);
  // Bit 4 alone is cleared; the other flags keep their value.
  EXPECT_EQ(psp_load_u32(MENU + MENU_CONTEXT_UI_FLAGS), 0xFFFFFFEFu);
  // Byte offsets the reset may write. The six fields checked above are 10 bytes wide together, as
  // many as are listed here; a further field written between 1300 and 1539 needs its bytes added.
  const u32 touched[] = {1320, 1321, 1322, 1323, 1408, 1414, 1498, 1532, 1533, 1534};
  for (u32 i = 1300; i < 1540; ++i) {
    if (std::find(std::begin(touched), std::end(touched), i) != std::end(touched)) continue;
    EXPECT_EQ(psp_load_u8(MENU + i), 0xA5u) << i;
  }
}

}  // namespace
