// The choice list's opening, the option texts counted and trimmed, and the box by pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/download_task/document_layout/layout_test_fixture.h"
#include "game_records/download_task/dl_block.h"
#include "game_records/download_task/dl_line_extent.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace {

namespace dt = game::download_task;

// Runs the choice list bodies against guest memory and checks the widths, trimmed text and
// positions they leave. Fakes installed in SetUp stand for the page view items, the character
// decoder and the line break, and append what they receive to one log, so a test can check both
// the order and the arguments of the calls. The three steps share the layout state: the opening
// clears the widest count, option texts raise it, and the box derives its width from it. Tests set
// the output switch, pass mode and open depth to choose the path taken.
constexpr u32 TEXT = 0x08A00000;
constexpr u32 PAGE = LayoutTest::DOC + DL_DOC_STATE_PAGE_CURSOR;
constexpr u32 CELL = LayoutTest::DOC + DL_DOC_STATE_CELL_CURSOR;
constexpr u32 BLOCK = LayoutTest::DOC + DL_DOC_STATE_BLOCKS;
constexpr u32 EXTENT = LayoutTest::DOC + DL_DOC_STATE_LINE_EXTENTS;

class ChoiceListTest : public LayoutTest {
 protected:
  std::vector<std::string> log;
  void SetUp() override {
    LayoutTest::SetUp();
    // 2 is the class bit that the leading-blank skip tests. The trailing cut compares with space
    // and tab directly and does not consult this table.
    psp_store_u8(DL_CHAR_CLASS_TABLE + ' ', 2);
    fake_fn(dt::dl_item_list_begin::address, [this] { log.push_back("begin " + text(reg(R_A0))); });
    // The text is copied into the log during the call, because the next option overwrites the same
    // buffer.
    fake_fn(dt::dl_item_list_option::address, [this] {
      log.push_back("option " + text(reg(R_A0)) + "|" + text(reg(R_A1)) + "|" + std::to_string(reg(R_A2)));
    });
    fake_fn(dt::dl_item_list_box::address, [this] {
      log.push_back("box " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                    std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
    });
    // A three-byte lead (0xE0 to 0xEF) decodes to a wide character and any other lead to a narrow
    // one; with the width class fake below, that gives 2 units and 1 unit.
    fake_fn(dt::utf8_decode_char::address, [this] {
      const u32 b0 = psp_load_u8(reg(R_A0));
      reg(R_V0) = (b0 & 0xF0) == 0xE0 ? 0x3042 : 0xE9;
    });
    fake_fn(dt::char_width_class_thunk::address, [this] { reg(R_V0) = reg(R_A0) >= 0x3000 ? 0 : 1; });
    // Mimics the effects the box code relies on after a break: the cursor's X values restart at 0
    // and the caller's slot word moves on to the next line extent. The result has a bit above the
    // low 16 set, so the expected left edge of 9 also shows that the caller masks it.
    fake_fn(dt::dl_line_break_plain::address, [this] {
      log.push_back("break " + std::to_string(reg(R_A3)));
      psp_store_u16(reg(R_A2) + DL_TEXT_CURSOR_FRAGMENT_X, 0);
      psp_store_u16(reg(R_A2) + DL_TEXT_CURSOR_PEN_X, 0);
      psp_store_u32(reg(R_A1), psp_load_u32(reg(R_A1)) + 4);
      reg(R_V0) = 0x10009;
    });
    fake_fn(dt::dl_doc_block_place::address, [this] { log.push_back("place"); });
    put(DOC + DL_DOC_STATE_LIST_NAME, "list");
    put(DOC + DL_DOC_STATE_OPTION_VALUE, "val");
  }
  u32 widest() { return psp_load_u16(DOC + DL_DOC_STATE_LIST_WIDEST); }
  void option(const std::string& s) {
    put(TEXT, s);
    reg(R_A0) = TEXT;
    call(dt::dl_list_option_text::address);
  }
  // Clearing the log first lets each check index the calls of this box alone.
  void box() {
    log.clear();
    call(dt::dl_list_box_place::address);
  }
  u32 h(u32 at) { return psp_load_u16(at); }
};

// Units are counted after the leading blanks are skipped but before the trailing ones are cut, so
// "  ab  " counts 4 and not 2. Skipping only advances a pointer, which is why leading blanks stay
// in the buffer, and an all-blank text counts 0 and is left as it was.
TEST_F(ChoiceListTest, OptionsAreCountedInWidthUnits) {
  psp_store_u16(DOC + DL_DOC_STATE_LIST_WIDEST, 9);
  call(dt::dl_list_begin::address);
  EXPECT_EQ(widest(), 0u);
  EXPECT_TRUE(log.empty());
  struct Case {
    std::string in;
    u32 units;
    std::string left;
  } const cases[] = {
      {"a", 1, "a"},      {"abc", 3, "abc"},  {"\xE3\x81\x82\xE3\x81\x82", 4, "\xE3\x81\x82\xE3\x81\x82"},
      {"\xC3\xA9x", 2, "\xC3\xA9x"}, {"   ", 0, "   "}, {"  ab  ", 4, "  ab"}, {"ab\t \t", 5, "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    // Has to be reset for each case, since an option can raise the widest count but not lower it.
    psp_store_u16(DOC + DL_DOC_STATE_LIST_WIDEST, 0);
    option(c.in);
    EXPECT_EQ(widest(), c.units);
    EXPECT_EQ(text(TEXT), c.left);
  }
  // With this flag set the count is the byte length, so the two-byte character plus "z" gives 3.
  psp_store_u8(DOC + DL_DOC_STATE_DOUBLE_BYTE, 1);
  psp_store_u16(DOC + DL_DOC_STATE_LIST_WIDEST, 0);
  option("\x81\x40z");
  EXPECT_EQ(widest(), 3u);
  option("q");
  EXPECT_EQ(widest(), 3u);  // only raised
}

TEST_F(ChoiceListTest, ItemsGoOutWithTheOutputSwitchOnly) {
  // The selected mark is consumed only when an item goes out: it survives the option handled with
  // output off, then marks "one" and is cleared before "two".
  psp_store_u8(DOC + DL_DOC_STATE_OPTION_SELECTED, 1);
  option("x");
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_OPTION_SELECTED), 1u);
  psp_store_u8(DOC + DL_DOC_STATE_OUTPUT_ON, 1);
  call(dt::dl_list_begin::address);
  option(" one ");
  option("two");
  EXPECT_EQ(log, (std::vector<std::string>{"begin list", "option one|val|1", "option two|val|0"}));
  psp_store_u8(DL_CHAR_CLASS_TABLE + '\t', 0);
  // A tab just before the text would be cut too if the backward scan ran past the text's first
  // byte.
  psp_store_u8(TEXT - 1, '\t');
  option("\t");  // a lone tab that is no blank to skip: the cut stops at the text's start
  EXPECT_EQ(psp_load_u8(TEXT - 1), '\t');
}

TEST_F(ChoiceListTest, BoxOnThePage) {
  psp_store_u8(DOC + DL_DOC_STATE_OUTPUT_ON, 1);
  psp_store_u16(DOC + DL_DOC_STATE_LIST_WIDEST, 3);  // 8 * 3 + 24 = 48
  psp_store_u16(EXTENT + DL_LINE_EXTENT_HEIGHT, 30);
  psp_store_u16(PAGE + DL_TEXT_CURSOR_LINE_LIMIT, 100);
  psp_store_u16(PAGE + DL_TEXT_CURSOR_X_ORIGIN, 4);
  psp_store_u16(PAGE + DL_TEXT_CURSOR_Y_ORIGIN, 200);
  psp_store_u16(PAGE + DL_TEXT_CURSOR_FRAGMENT_X, 10);
  psp_store_u16(PAGE + DL_TEXT_CURSOR_PEN_X, 10);
  psp_store_u16(PAGE + DL_TEXT_CURSOR_FRAGMENT_Y, 40);
  psp_store_u16(BLOCK + DL_BLOCK_INDENT, 2);
  psp_store_u16(BLOCK + DL_BLOCK_VALIGN_OFFSET, 1);
  // The right edge is the advanced pen plus origin and indent, 58 + 4 + 2 = 64, and the top is the
  // bottom less the box height, 271 - 20 = 251.
  box();
  // X = 4 + 2 + 10; bottom = 200 + 1 + 40 + 30
  EXPECT_EQ(log, (std::vector<std::string>{"place", "box 16 251 64 271"}));
  EXPECT_EQ(h(PAGE + DL_TEXT_CURSOR_PEN_X), 58u);
  EXPECT_EQ(h(PAGE + DL_TEXT_CURSOR_FRAGMENT_X), 58u);
  EXPECT_EQ(psp_load_u8(PAGE + DL_TEXT_CURSOR_LINE_USED), 1u);
  box();  // 2 + 58 + 48 > 100: a new line first
  EXPECT_EQ(log[0], "break 60");
  // The pen restarts at 0 and advances by 48, so the right edge is 48 + 4 + 2 = 54, while the left
  // edge is the break's result.
  EXPECT_EQ(log[2], "box 9 221 54 241");  // the new line's x; its extent (0 high) is the next
  // The run width grows only while the open depth is nonzero.
  EXPECT_EQ(h(DOC + DL_DOC_STATE_RUN_WIDTH), 0u);
  psp_store_u8(BLOCK + DL_BLOCK_FLAGS, 2);  // no wrapping
  box();
  EXPECT_EQ(log[0], "place");
}

TEST_F(ChoiceListTest, LinePassAndCells) {
  psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 1);
  psp_store_u16(PAGE + DL_TEXT_CURSOR_LINE_LIMIT, 100);
  // No option has been counted, so the box has just its fixed extra width of 24.
  box();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(h(EXTENT + DL_LINE_EXTENT_WIDTH), 24u);
  EXPECT_EQ(h(EXTENT + DL_LINE_EXTENT_HEIGHT), 20u);
  // Measuring a cell: widths only.
  psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 0xF6);
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 1);
  psp_store_u16(DOC + DL_DOC_STATE_LIST_WIDEST, 1);  // 32
  psp_store_u16(DOC + DL_DOC_STATE_RUN_WIDTH, 10);
  psp_store_u16(BLOCK + DL_BLOCK_INDENT, 3);
  // Run width 10 + 32 = 42; the maximum adds the indent, 42 + 3 = 45, and the minimum is the
  // indent plus this box alone, 3 + 32 = 35. This path returns before the pen is touched.
  box();
  EXPECT_EQ(h(DOC + DL_DOC_STATE_RUN_WIDTH), 42u);
  EXPECT_EQ(psp_load_u8(CELL + DL_TEXT_CURSOR_LINE_USED), 1u);
  EXPECT_EQ(h(BLOCK + DL_BLOCK_MAX_WIDTH), 45u);
  EXPECT_EQ(h(BLOCK + DL_BLOCK_MIN_WIDTH), 35u);
  EXPECT_EQ(h(CELL + DL_TEXT_CURSOR_PEN_X), 0u);
  psp_store_u8(BLOCK + DL_BLOCK_FLAGS, 2);
  // The run grows to 74 and the maximum to 77, which the minimum must match when the line cannot
  // wrap.
  box();
  EXPECT_EQ(h(BLOCK + DL_BLOCK_MIN_WIDTH), 77u);  // a no-wrap cell: its widest line
  // The line pass in a cell records the content height and the cell line width.
  psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 1);
  psp_store_u8(BLOCK + DL_BLOCK_FLAGS, 0);
  psp_store_u16(CELL + DL_TEXT_CURSOR_LINE_LIMIT, 500);
  psp_store_u16(CELL + DL_TEXT_CURSOR_LINE_Y, 17);
  psp_store_u16(DOC + DL_DOC_STATE_RUN_WIDTH, 0);
  box();
  EXPECT_EQ(h(BLOCK + DL_BLOCK_CONTENT_HEIGHT), 17u);
  EXPECT_EQ(h(DOC + DL_DOC_STATE_RUN_WIDTH), 32u);
}

}  // namespace
