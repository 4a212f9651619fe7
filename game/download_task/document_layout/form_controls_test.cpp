// Form controls through the three kind tables: sizes, widths, the line pass's heights, the
// measuring of a cell and the items with their rectangles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/download_task/document_layout/layout_test_fixture.h"
#include "game_records/download_task/dl_block.h"
#include "game_records/download_task/dl_control_attrs.h"
#include "game_records/download_task/dl_line_extent.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace {

namespace dt = game::download_task;

// Runs the control layout routine for each control kind on simulated guest memory, with box
// placing, text decoding and the item routines replaced by fakes. SetUp fills the three kind
// tables, so a kind number picks its handlers by table slot. A test then writes attributes to the
// scratch area, calls layout and reads back the log, cursors, line extent or block widths. The
// numbers share one setup: fragment x 10 plus indent 2 puts a box at x 12, and top 40 plus line
// height 30 puts the line's bottom at 70.
constexpr u32 SCRATCH = LayoutTest::DOC + DL_DOC_STATE_SCRATCH;
constexpr u32 PAGE = LayoutTest::DOC + DL_DOC_STATE_PAGE_CURSOR;
constexpr u32 CELL = LayoutTest::DOC + DL_DOC_STATE_CELL_CURSOR;
constexpr u32 BLOCK = LayoutTest::DOC + DL_DOC_STATE_BLOCKS;
constexpr u32 EXTENT = LayoutTest::DOC + DL_DOC_STATE_LINE_EXTENTS;

class FormControlTest : public LayoutTest {
 protected:
  // One string for each faked call, in call order, so a comparison with the whole vector also
  // proves that no other faked step ran.
  std::vector<std::string> log;
  u32 break_line = 0;  // the box placing breaks the line
  void SetUp() override {
    LayoutTest::SetUp();
    const u32 sizes[8] = {dt::dl_control_size_chars::address,    dt::dl_control_size_chars::address,
                          dt::dl_control_size_label::address,    dt::dl_control_size_label::address,
                          dt::dl_control_layout_finish::address, dt::dl_control_layout_finish::address,
                          dt::dl_control_layout_finish::address, dt::dl_control_size_picture::address};
    const u32 widths[8] = {dt::dl_control_width_chars::address, dt::dl_control_width_chars::address,
                           dt::dl_control_width_chars::address, dt::dl_control_width_chars::address,
                           dt::dl_control_width_mark::address,  dt::dl_control_width_mark::address,
                           dt::dl_control_emit::address,        dt::dl_control_width_given::address};
    const u32 emitters[8] = {dt::dl_control_emit_entry_a::address,  dt::dl_control_emit_entry_b::address,
                             dt::dl_control_emit_button_a::address, dt::dl_control_emit_button_b::address,
                             dt::dl_control_emit_mark_a::address,   dt::dl_control_emit_mark_b::address,
                             dt::dl_control_emit_hidden::address,   dt::dl_control_emit_picture::address};
    // The slots are 4-byte function addresses indexed by kind. Kind 6 has the emit step in its
    // place slot, which is how a hidden control reaches its item without a box being placed.
    for (u32 k = 0; k < 8; ++k) {
      psp_store_u32(DL_CONTROL_SIZE_TABLE + 4 * k, sizes[k]);
      psp_store_u32(DL_CONTROL_PLACE_TABLE + 4 * k, widths[k]);
      psp_store_u32(DL_CONTROL_EMIT_TABLE + 4 * k, emitters[k]);
    }
    // The x and y arrive as pointers to 16-bit values that the placing may rewrite, and a2 is the
    // width. The log keeps the values from before any rewrite.
    fake_fn(dt::dl_inline_box_place::address, [this] {
      log.push_back("box " + std::to_string(psp_load_u16(reg(R_A0))) + " " + std::to_string(psp_load_u16(reg(R_A1))) +
                    " " + std::to_string(reg(R_A2)));
      // Acts out a line break: new x 3 and y 77 go back through the pointers, the line extent
      // pointer steps on by one 4-byte extent, and the fragment starts again at 0.
      if (break_line != 0) {
        psp_store_u16(reg(R_A0), 3);
        psp_store_u16(reg(R_A1), 77);
        psp_store_u32(reg(R_A3), psp_load_u32(reg(R_A3)) + 4);
        psp_store_u16(PAGE + DL_TEXT_CURSOR_FRAGMENT_X, 0);
      }
    });
    // Each decoded character is the same full-width one, counted as two units. The expected 32 for
    // "abc" (three units) shows that ASCII letters are counted without this result.
    fake_fn(dt::utf8_decode_char::address, [this] { reg(R_V0) = 0x3042; });
    fake_fn(dt::char_width_class_thunk::address, [this] { reg(R_V0) = 0; });
    // Builds a fake item routine that logs its name. Only kinds whose first four arguments are a
    // rectangle log them; for marks and hidden controls some of those registers hold string
    // pointers.
    auto item = [this](const char* name, bool rect) {
      return [this, name, rect] {
        std::string s = name;
        if (rect) {
          s += " " + std::to_string(reg(R_A0)) + "," + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) +
               "," + std::to_string(reg(R_A3));
        }
        log.push_back(s);
        last = {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3)};
      };
    };
    fake_fn(dt::dl_item_entry_a::address, item("entry_a", true));
    fake_fn(dt::dl_item_entry_b::address, item("entry_b", true));
    fake_fn(dt::dl_item_button_a::address, item("button_a", true));
    fake_fn(dt::dl_item_button_b::address, item("button_b", true));
    fake_fn(dt::dl_item_mark_a::address, item("mark_a", false));
    fake_fn(dt::dl_item_mark_b::address, item("mark_b", false));
    fake_fn(dt::dl_item_hidden::address, item("hidden", false));
    fake_fn(dt::dl_item_picture_button::address, item("picture", true));
    psp_store_u16(PAGE + DL_TEXT_CURSOR_FRAGMENT_X, 10);
    psp_store_u16(PAGE + DL_TEXT_CURSOR_FRAGMENT_Y, 40);
    psp_store_u16(BLOCK + DL_BLOCK_INDENT, 2);
    psp_store_u16(EXTENT + DL_LINE_EXTENT_HEIGHT, 30);
    put(SCRATCH + DL_CONTROL_ATTRS_NAME, "name");
    put(SCRATCH + DL_CONTROL_ATTRS_VALUE, "abc");
  }
  // The eight argument registers of the latest item call, a0 to a3 and then t0 to t3. Slots past
  // an item's own arguments hold whatever the registers had left over.
  std::vector<u32> last;
  // Lays a control of this kind out at fragment x 10 of the page line.
  void layout(u32 kind) {
    // The page fragment x is set again for each call because a layout moves it past the control;
    // without that, the second control of a test would start further right. The attributes in the
    // scratch area stay as they were.
    log.clear();
    psp_store_u16(PAGE + DL_TEXT_CURSOR_FRAGMENT_X, 10);
    psp_store_u8(SCRATCH + DL_CONTROL_ATTRS_KIND, kind);
    call(dt::dl_control_layout::address);
  }
  u32 h(u32 at) { return psp_load_u16(at); }
};

TEST_F(FormControlTest, WidthsByKindAndSize) {
  psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 1);
  struct Case {
    u32 kind, size_given;
    std::string label;
    u32 width;
  } const cases[] = {
      {0, 0, "", 136},  {1, 1, "", 24},  {0, 5, "", 48},                  // chars: 8 * max(n, 2) + 8
      {2, 0, "abc", 32}, {3, 0, "\xE3\x81\x82\xE3\x81\x82", 40}, {2, 0, "", 24}, {3, 10, "xyz", 88},
      {4, 0, "", 20},   {5, 0, "", 20},  {7, 0, "", 30},
  };
  // The default entry is 16 characters wide: 8 * 16 + 8 = 136. A given size replaces the label's
  // length, so "xyz" with size 10 gives 88, and two full-width characters count four units, giving
  // 40.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.size_given << " " << c.label);
    psp_store_u16(SCRATCH + DL_CONTROL_ATTRS_SIZE_GIVEN, c.size_given);
    psp_store_u16(SCRATCH + DL_CONTROL_ATTRS_PICTURE_WIDTH, 30);
    put(SCRATCH + DL_CONTROL_ATTRS_VALUE, c.label);
    psp_store_u16(PAGE + DL_TEXT_CURSOR_FRAGMENT_X, 10);
    layout(c.kind);
    EXPECT_EQ(log, std::vector<std::string>{"box 12 40 " + std::to_string(c.width)});
    // The pen advances from the fragment x and not from the indented box x: a width of 136 ends at
    // 146, although the box starts at 12.
    EXPECT_EQ(h(PAGE + DL_TEXT_CURSOR_PEN_X), 10 + c.width);
    EXPECT_EQ(h(PAGE + DL_TEXT_CURSOR_FRAGMENT_X), 10 + c.width);
  }
  psp_store_u8(DOC + DL_DOC_STATE_DOUBLE_BYTE, 1);
  put(SCRATCH + DL_CONTROL_ATTRS_VALUE, "\x81\x40z");
  psp_store_u16(SCRATCH + DL_CONTROL_ATTRS_SIZE_GIVEN, 0);
  layout(2);
  EXPECT_EQ(log, std::vector<std::string>{"box 12 40 32"});  // 3 bytes, 3 units
  layout(6);  // hidden: not placed, no width
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(h(PAGE + DL_TEXT_CURSOR_PEN_X), 10u);
  // Kind 8 lies past the eight table slots. The pen starts at 5, unlike the fragment x of 10, so a
  // layout that merely added no width would show up as 10.
  psp_store_u16(PAGE + DL_TEXT_CURSOR_PEN_X, 5);
  layout(8);  // not laid out at all
  EXPECT_EQ(h(PAGE + DL_TEXT_CURSOR_PEN_X), 5u);
}

TEST_F(FormControlTest, LinePassRaisesTheLineHeight) {
  psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 1);
  // The extent only grows. A mark of height 20 raises 10 to 20, the picture raises it to 50, and
  // the entry of height 20 that follows leaves it there.
  psp_store_u16(EXTENT + DL_LINE_EXTENT_HEIGHT, 10);
  layout(4);
  EXPECT_EQ(h(EXTENT + DL_LINE_EXTENT_HEIGHT), 20u);
  psp_store_u16(SCRATCH + DL_CONTROL_ATTRS_PICTURE_HEIGHT, 50);
  layout(7);
  EXPECT_EQ(h(EXTENT + DL_LINE_EXTENT_HEIGHT), 50u);
  layout(0);
  EXPECT_EQ(h(EXTENT + DL_LINE_EXTENT_HEIGHT), 50u);
}

TEST_F(FormControlTest, ItemsStandOnTheLinesBottom) {
  psp_store_u8(DOC + DL_DOC_STATE_OUTPUT_ON, 1);
  psp_store_u16(SCRATCH + DL_CONTROL_ATTRS_MAX_LENGTH, 99);
  psp_store_u8(SCRATCH + DL_CONTROL_ATTRS_CHECKED, 1);
  psp_store_u16(SCRATCH + DL_CONTROL_ATTRS_PICTURE_WIDTH, 30);
  psp_store_u16(SCRATCH + DL_CONTROL_ATTRS_PICTURE_HEIGHT, 50);
  psp_store_u8(SCRATCH + DL_CONTROL_ATTRS_PICTURE_OPTION, 6);
  // The rectangles are left, top, right, bottom. An entry of width 136 and height 20 spans 12 to
  // 148 and 50 to 70.
  struct Case {
    u32 kind;
    const char* item;
  } const cases[] = {
      {0, "entry_a 12,50,148,70"}, {1, "entry_b 12,50,148,70"}, {2, "button_a 12,50,44,70"},
      {3, "button_b 12,50,44,70"}, {4, "mark_a"},                {5, "mark_b"},
      {6, "hidden"},               {7, "picture 12,20,42,70"},  // bottom 40 + 30, top 70 - 50
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    put(SCRATCH + DL_CONTROL_ATTRS_VALUE, "abc");
    psp_store_u16(PAGE + DL_TEXT_CURSOR_FRAGMENT_X, 10);
    layout(c.kind);
    ASSERT_FALSE(log.empty());
    // The box placing is logged ahead of the item for the kinds that are placed, so the item is
    // the last entry.
    EXPECT_EQ(log.back(), c.item);
  }
  // The arguments past the rectangle.
  layout(0);
  EXPECT_EQ(text(last[4]), "name");
  EXPECT_EQ(text(last[5]), "abc");
  EXPECT_EQ(last[6], 99u);
  EXPECT_EQ(last[7], 0u);
  // A mark takes a corner instead of a rectangle, so its checked state, name and value move up
  // into a2, a3 and t0. Its y is 70 - 20 = 50.
  layout(4);
  EXPECT_EQ(last[0], 12u);
  EXPECT_EQ(last[1], 50u);
  EXPECT_EQ(last[2], 1u);
  EXPECT_EQ(text(last[3]), "name");
  EXPECT_EQ(text(last[4]), "abc");
  EXPECT_EQ(last[5], 0u);
  layout(6);
  EXPECT_EQ(text(last[0]), "name");
  EXPECT_EQ(text(last[1]), "abc");
  put(SCRATCH + DL_CONTROL_ATTRS_PICTURE_TEXT_A, "on.png");
  put(SCRATCH + DL_CONTROL_ATTRS_PICTURE_TEXT_B, "off.png");
  // A picture button passes its two picture texts and its option where an entry passes value,
  // maximum length and 0.
  layout(7);
  EXPECT_EQ(text(last[5]), "on.png");
  EXPECT_EQ(text(last[6]), "off.png");
  EXPECT_EQ(last[7], 6u);
}

TEST_F(FormControlTest, ABreakMovesTheItemToTheNewLine) {
  psp_store_u8(DOC + DL_DOC_STATE_OUTPUT_ON, 1);
  // The second line's extent gets a height unlike the first one's 30. An item still using the old
  // line would land at 77 + 30 - 20 = 87 instead of 82.
  psp_store_u16(EXTENT + 4 + DL_LINE_EXTENT_HEIGHT, 25);
  break_line = 1;
  layout(4);
  EXPECT_EQ(log, (std::vector<std::string>{"box 12 40 20", "mark_a"}));
  EXPECT_EQ(last[0], 3u);
  EXPECT_EQ(last[1], 82u);  // 77 + 25 - 20
  EXPECT_EQ(h(PAGE + DL_TEXT_CURSOR_PEN_X), 20u);  // from the new line's start
}

TEST_F(FormControlTest, MeasuredInACellAndOnThePage) {
  psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 0xF6);
  // With an open depth of 1 the cell cursor is used. The helper resets only the page cursor, so
  // the cell's fragment x of 4 holds for both layouts.
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 1);
  psp_store_u16(CELL + DL_TEXT_CURSOR_FRAGMENT_X, 4);
  psp_store_u16(DOC + DL_DOC_STATE_RUN_WIDTH, 10);
  layout(4);  // x = 4 + 2 = 6
  // The run grows by the mark's width, 10 + 20. The maximum width takes the whole run, 6 + 30 =
  // 36, while the minimum takes the control alone, 6 + 20 = 26.
  EXPECT_EQ(h(DOC + DL_DOC_STATE_RUN_WIDTH), 30u);
  EXPECT_EQ(psp_load_u8(CELL + DL_TEXT_CURSOR_LINE_USED), 1u);
  EXPECT_EQ(h(BLOCK + DL_BLOCK_MAX_WIDTH), 36u);
  EXPECT_EQ(h(BLOCK + DL_BLOCK_MIN_WIDTH), 26u);
  EXPECT_EQ(h(CELL + DL_TEXT_CURSOR_PEN_X), 0u);  // the pen does not move
  // With this flag the minimum width follows the whole run as well: the run is now 30 + 20 = 50,
  // and 6 + 50 = 56.
  psp_store_u8(BLOCK + DL_BLOCK_FLAGS, 2);
  layout(4);
  EXPECT_EQ(h(BLOCK + DL_BLOCK_MIN_WIDTH), 56u);
  // At depth 0 the same layout measures the page instead, and its width rises from 20 to 37.
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 0);
  psp_store_u16(PAGE + DL_TEXT_CURSOR_X_ORIGIN, 7);
  psp_store_u16(DOC + DL_DOC_STATE_PAGE_WIDTH, 20);
  layout(4);
  EXPECT_EQ(h(DOC + DL_DOC_STATE_PAGE_WIDTH), 37u);  // pen 30 + origin 7
}

}  // namespace
