// Closing a cell, a row and a table in each pass: sizes into the row, the table and what holds
// the table, the boxes, the stack, and the failures of the fix-up and the lookups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/download_task/document_layout/layout_test_fixture.h"
#include "game_records/download_task/dl_block.h"
#include "game_records/download_task/dl_line_extent.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace {

namespace dt = game::download_task;

// The three addresses the closers should pass on; the fakes below compare their arguments with
// them.
constexpr u32 PENDING = LayoutTest::DOC + DL_DOC_STATE_PENDING_TEXT;
constexpr u32 CELL = LayoutTest::DOC + DL_DOC_STATE_CELL_CURSOR;
constexpr u32 PAGE = LayoutTest::DOC + DL_DOC_STATE_PAGE_CURSOR;

// Address of block i in the document's block array. Block 0 is the page, and the tests use 1 for a
// table, 2 for a row and 3 for a cell.
u32 block(u32 i) { return LayoutTest::DOC + DL_DOC_STATE_BLOCKS + DL_BLOCK_SIZE * i; }

// Runs the real closers against fakes of the functions they call. Each fake but the block lookup
// writes a line to the log, so a test can check the order of the calls as well as the values left
// in the blocks.
class BlockCloseTest : public LayoutTest {
 protected:
  std::vector<std::string> log;
  // What the fakes return: 0 for success, 0xFFFFFFFE or 0xFFFFFFFF to drive the early exits, and a
  // width for the columns.
  u32 fix_result = 0, colspan_result = 0, columns_width = 0;
  void SetUp() override {
    LayoutTest::SetUp();
    // Measuring is the default, as it is the pass in which the closers store the most.
    pass(0xF6);
    // The 0x1234 from close() has to arrive here unchanged, which shows that the closers leave a0
    // alone before this call.
    fake_fn(dt::dl_table_fix_before_close::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x1234u);
      EXPECT_EQ(reg(R_A1), PENDING);
      log.push_back("fix " + std::to_string(reg(R_A2)));
      reg(R_V0) = fix_result;
    });
    // Goes by the stored current block, so a closer that did not select the top first would get
    // block 9. A zero parent gives -1, but both words are filled all the same.
    fake_fn(dt::dl_doc_current_block::address, [this] {
      const u32 c = block(h(DOC + DL_DOC_STATE_CURRENT_BLOCK));
      psp_store_u32(reg(R_A0), c);
      psp_store_u32(reg(R_A1), psp_load_u32(c + DL_BLOCK_PARENT));
      reg(R_V0) = psp_load_u32(c + DL_BLOCK_PARENT) == 0 ? 0xFFFFFFFF : 0;
    });
    fake_fn(dt::dl_font_metrics_select::address, [this] { log.push_back("metrics " + std::to_string(reg(R_A0))); });
    fake_fn(dt::dl_layout_step::address, [this] {
      EXPECT_EQ(reg(R_A0), PENDING);
      log.push_back("step " + std::to_string(reg(R_A1)));
    });
    fake_fn(dt::dl_cell_box_emit::address, [this] { log.push_back("cell box " + index_of(reg(R_A0))); });
    fake_fn(dt::dl_block_draw_box::address, [this] { log.push_back("table box " + index_of(reg(R_A0))); });
    // Logs the depth too, which shows that the cell is popped before this call.
    fake_fn(dt::dl_table_cell_close_colspan::address, [this] {
      log.push_back("colspan " + index_of(reg(R_A0)) + " depth " + std::to_string(depth()));
      reg(R_V0) = colspan_result;
    });
    // Logs 1 if the cell's cursor was passed and 0 for any other address; the page bottom fake
    // does the same for the page's cursor.
    fake_fn(dt::dl_doc_block_place::address, [this] { log.push_back("place " + std::to_string(reg(R_A0) == CELL)); });
    fake_fn(dt::dl_line_index_advance::address, [this] { log.push_back("line"); });
    fake_fn(dt::dl_page_bottom_update::address, [this] { log.push_back("bottom " + std::to_string(reg(R_A0) == PAGE)); });
    fake_fn(dt::dl_table_columns_layout::address, [this] {
      // Holds in every pass: the line pass test below gets here too, and the argument is still the
      // measuring mode.
      EXPECT_EQ(reg(R_A1), 0xFFFFFFF6u);
      log.push_back("columns " + index_of(reg(R_A0)));
      reg(R_V0) = columns_width;
    });
  }
  // Turns a block's address back into its index, so the log reads the same wherever the document
  // lies.
  std::string index_of(u32 b) { return std::to_string((b - block(0)) / DL_BLOCK_SIZE); }
  // Stored as one byte: 0xF6 measures, 1 is the line pass and 0 draws.
  void pass(u8 mode) { psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, mode); }
  u32 h(u32 at) { return psp_load_u16(at); }
  u32 b(u32 at) { return psp_load_u8(at); }
  u32 depth() { return b(DOC + DL_DOC_STATE_OPEN_DEPTH); }
  // The stack: table 1 at depth 1, row 2, cell 3 open at depth 3.
  void open_cell() {
    // Puts each block at the depth of its own index, with the block one lower as its parent; the
    // table's parent is the page.
    psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 3);
    for (u32 d = 1; d <= 3; ++d) {
      psp_store_u16(DOC + DL_DOC_STATE_OPEN_STACK + 2 * d, d);
      psp_store_u32(block(d) + DL_BLOCK_PARENT, block(d - 1));
      psp_store_u8(block(d) + DL_BLOCK_OPEN, 1);
    }
    psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, 9);  // the closers select the top themselves
  }
  // Puts fresh pending text in place before each call, so a test can see whether the closer
  // emptied it, and returns the closer's v0.
  u32 close(u32 fn) {
    put(PENDING, "text");
    psp_store_u32(DOC + DL_DOC_STATE_PENDING_LENGTH, 4);
    reg(R_A0) = 0x1234;
    reg(R_A1) = PENDING;
    call(fn);
    return reg(R_V0);
  }
};

// Each closer is tried with an empty stack, with -2 from the fix-up and with -1. The first two
// return 0 and the last fails, and the depth is left alone each time.
TEST_F(BlockCloseTest, NothingOpenIsNoFailure) {
  for (u32 fn : {u32{dt::dl_cell_close::address}, u32{dt::dl_row_close::address}, u32{dt::dl_table_close::address}}) {
    log.clear();
    EXPECT_EQ(close(fn), 0u);
    EXPECT_TRUE(log.empty());
    open_cell();
    fix_result = 0xFFFFFFFE;
    EXPECT_EQ(close(fn), 0u);
    // The fix-up is the only call made; the closer leaves before it looks up the block.
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(depth(), 3u);
    fix_result = 0xFFFFFFFF;
    EXPECT_EQ(close(fn), 0xFFFFFFFFu);
    EXPECT_EQ(depth(), 3u);
    fix_result = 0;
    // Empties the stack again, because the next closer starts with the depth 0 case.
    psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 0);
  }
}

// An ordinary cell while measuring. The height has three candidates, 10 in the block, 25 in the
// work half and 30 from the cursor, and the largest wins.
TEST_F(BlockCloseTest, CellCloseSettlesTheCellAndItsRow) {
  open_cell();
  const u32 c = block(3), r = block(2);
  psp_store_u8(c + DL_BLOCK_FONT, 1);
  // Bit 0 keeps spaces and has to go; bit 1 is set as well to show that the other flags stay, so 3
  // becomes 2.
  psp_store_u8(c + DL_BLOCK_FLAGS, 3);
  psp_store_u8(DOC + DL_DOC_STATE_PREFORMATTED, 1);
  psp_store_u16(c + DL_BLOCK_WIDTH, 40);
  psp_store_u16(c + DL_BLOCK_MIN_WIDTH, 30);
  psp_store_u16(c + DL_BLOCK_MAX_WIDTH, 60);
  psp_store_u8(c + DL_BLOCK_MARGIN, 3);
  psp_store_u8(c + DL_BLOCK_SPACING, 2);
  psp_store_u16(c + DL_BLOCK_HEIGHT, 10);
  psp_store_u16(c + DL_BLOCK_WORK, 25);
  // The right edge is 300 + 40 = 340, which is under the page's 464 and so leaves the page width
  // alone.
  psp_store_u16(c + DL_BLOCK_X, 300);
  psp_store_u16(CELL + DL_TEXT_CURSOR_FRAGMENT_Y, 30);
  psp_store_u16(r + DL_BLOCK_HEIGHT, 20);
  psp_store_u16(r + DL_BLOCK_CONTENT_X, 5);
  psp_store_u16(r + DL_BLOCK_MIN_WIDTH, 7);
  psp_store_u16(r + DL_BLOCK_MAX_WIDTH, 8);
  psp_store_u16(DOC + DL_DOC_STATE_PAGE_WIDTH, 464);
  EXPECT_EQ(close(dt::dl_cell_close::address), 0u);
  // Metrics come before the step that lays the text, the box before the pop, and the line advance
  // between the two placements.
  EXPECT_EQ(log, (std::vector<std::string>{"fix 4", "metrics 1", "step 2", "cell box 3", "colspan 3 depth 2",
                                           "place 1", "line", "place 1"}));
  // The 9 from open_cell is replaced by the top of the stack.
  EXPECT_EQ(h(DOC + DL_DOC_STATE_CURRENT_BLOCK), 3u);
  EXPECT_EQ(b(c + DL_BLOCK_OPEN), 0u);
  EXPECT_EQ(b(c + DL_BLOCK_FLAGS), 2u);
  EXPECT_EQ(b(DOC + DL_DOC_STATE_PREFORMATTED), 0u);
  EXPECT_EQ(h(c + DL_BLOCK_WIDTH), 40u);
  EXPECT_EQ(h(c + DL_BLOCK_HEIGHT), 30u);
  EXPECT_EQ(h(c + DL_BLOCK_CONTENT_HEIGHT), 30u);
  EXPECT_EQ(h(r + DL_BLOCK_HEIGHT), 36u);         // 30 + 2 * 3
  EXPECT_EQ(h(r + DL_BLOCK_CONTENT_X), 5u + 48u);  // 40 + 6 + 2
  EXPECT_EQ(h(r + DL_BLOCK_MIN_WIDTH), 7u + 48u);
  EXPECT_EQ(b(r + DL_BLOCK_CELLS_PLACED), 1u);
  EXPECT_EQ(h(r + DL_BLOCK_MAX_WIDTH), 8u + 68u);  // 60 + 6 + 2
  EXPECT_EQ(h(DOC + DL_DOC_STATE_PAGE_WIDTH), 464u);
  EXPECT_EQ(depth(), 2u);
}

// First a cell spanning columns and rows while measuring, then the same block in the drawing pass
// without its column span.
TEST_F(BlockCloseTest, CellCloseInLaterPassesAndWithSpans) {
  open_cell();
  const u32 c = block(3), r = block(2);
  psp_store_u16(c + DL_BLOCK_WIDTH, 10);
  psp_store_u16(c + DL_BLOCK_MIN_WIDTH, 0);
  psp_store_u8(c + DL_BLOCK_MARGIN, 2);
  psp_store_u8(c + DL_BLOCK_SPACING, 2);
  psp_store_u8(c + DL_BLOCK_COL_SPAN, 3);
  psp_store_u8(c + DL_BLOCK_ROW_SPAN, 2);
  psp_store_u16(c + DL_BLOCK_HEIGHT, 10);
  // Close to the page's right edge: the width grows from 10 to 12, and 460 + 12 = 472 passes 464.
  psp_store_u16(c + DL_BLOCK_X, 460);
  psp_store_u16(CELL + DL_TEXT_CURSOR_FRAGMENT_Y, 50);
  psp_store_u16(DOC + DL_DOC_STATE_PAGE_WIDTH, 464);
  EXPECT_EQ(close(dt::dl_cell_close::address), 0u);
  EXPECT_EQ(h(c + DL_BLOCK_MIN_WIDTH), 12u);  // (3 - 1) * (4 + 2)
  EXPECT_EQ(h(c + DL_BLOCK_WIDTH), 12u);
  EXPECT_EQ(h(c + DL_BLOCK_HEIGHT), 10u);  // a row-spanning cell keeps its height
  EXPECT_EQ(h(c + DL_BLOCK_SPAN_HEIGHT), 50u);
  EXPECT_EQ(h(r + DL_BLOCK_CONTENT_X), 0u);  // the column-span routine moves the pen
  // The minimum width of a column-spanning cell is not added to the row here.
  EXPECT_EQ(h(r + DL_BLOCK_MIN_WIDTH), 0u);
  EXPECT_EQ(h(DOC + DL_DOC_STATE_PAGE_WIDTH), 472u);
  // Only the stack, the parents and the open marks are set again; the cell keeps the width 12 and
  // span height 50 from the first close.
  open_cell();
  pass(0);
  psp_store_u16(CELL + DL_TEXT_CURSOR_FRAGMENT_Y, 70);
  psp_store_u8(c + DL_BLOCK_COL_SPAN, 0);
  // The first close added 2 * 2 + 2 = 6 here even with the column span, so it is cleared to show
  // that drawing adds nothing.
  psp_store_u16(r + DL_BLOCK_MAX_WIDTH, 0);
  EXPECT_EQ(close(dt::dl_cell_close::address), 0u);
  // The row span is still set, so the height is not raised either; the 70 shows only in the
  // content height.
  EXPECT_EQ(h(c + DL_BLOCK_SPAN_HEIGHT), 50u);   // not in the drawing pass
  EXPECT_EQ(h(c + DL_BLOCK_CONTENT_HEIGHT), 70u);
  EXPECT_EQ(h(r + DL_BLOCK_CONTENT_X), 18u);     // 12 + 2 * 2 + 2
  EXPECT_EQ(h(r + DL_BLOCK_MIN_WIDTH), 0u);      // the sums only while measuring
  EXPECT_EQ(h(r + DL_BLOCK_MAX_WIDTH), 0u);
}

// The pop brings the depth to 0, which is no failure: the check for an empty stack comes before
// it, and the calls after it still run.
TEST_F(BlockCloseTest, CellAtDepthOneIsClosedToTheBottom) {
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 1);
  psp_store_u16(DOC + DL_DOC_STATE_OPEN_STACK + 2, 3);
  psp_store_u32(block(3) + DL_BLOCK_PARENT, block(2));
  EXPECT_EQ(close(dt::dl_cell_close::address), 0u);
  EXPECT_EQ(depth(), 0u);
  EXPECT_EQ(log.back(), "place 1");
}

TEST_F(BlockCloseTest, CellCloseFailures) {
  open_cell();
  colspan_result = 0xFFFFFFFF;
  EXPECT_EQ(close(dt::dl_cell_close::address), 0xFFFFFFFFu);
  // The failure comes after the pop, so the depth is already 2, and neither the placements nor the
  // line advance follow.
  EXPECT_EQ(log.back(), "colspan 3 depth 2");
  colspan_result = 0;
  open_cell();
  // Without a parent the lookup fails. That is before the font, the text and the open mark, so the
  // cell is still marked open.
  psp_store_u32(block(3) + DL_BLOCK_PARENT, 0);
  log.clear();
  EXPECT_EQ(close(dt::dl_cell_close::address), 0xFFFFFFFFu);
  EXPECT_EQ(log, std::vector<std::string>{"fix 4"});
  EXPECT_EQ(b(block(3) + DL_BLOCK_OPEN), 1u);
}

// The row's values go up in order: its height moves the table's pen, its minimum sets its own
// width, and that width then sets the table's.
TEST_F(BlockCloseTest, RowCloseMovesTheTablesPenAndWidensIt) {
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 2);
  psp_store_u16(DOC + DL_DOC_STATE_OPEN_STACK + 2, 1);
  psp_store_u16(DOC + DL_DOC_STATE_OPEN_STACK + 4, 2);
  const u32 r = block(2), t = block(1);
  psp_store_u32(r + DL_BLOCK_PARENT, t);
  psp_store_u8(r + DL_BLOCK_OPEN, 1);
  psp_store_u16(r + DL_BLOCK_HEIGHT, 20);
  psp_store_u8(r + DL_BLOCK_SPACING, 2);
  psp_store_u8(r + DL_BLOCK_BORDER, 1);
  psp_store_u16(r + DL_BLOCK_MIN_WIDTH, 100);
  psp_store_u16(r + DL_BLOCK_WIDTH, 50);
  psp_store_u16(r + DL_BLOCK_X, 400);
  psp_store_u16(t + DL_BLOCK_CONTENT_Y, 10);
  psp_store_u16(t + DL_BLOCK_WIDTH, 60);
  psp_store_u16(DOC + DL_DOC_STATE_PAGE_WIDTH, 464);
  EXPECT_EQ(close(dt::dl_row_close::address), 0u);
  // Closing a row lays no text and emits no box; the fix-up is the only logged call.
  EXPECT_EQ(log, std::vector<std::string>{"fix 2"});
  EXPECT_EQ(b(r + DL_BLOCK_OPEN), 0u);
  EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_PENDING_LENGTH), 0u);
  EXPECT_EQ(text(PENDING), "");
  EXPECT_EQ(h(t + DL_BLOCK_CONTENT_Y), 32u);  // 10 + 20 + 2
  EXPECT_EQ(h(t + DL_BLOCK_WORK), 32u);
  EXPECT_EQ(h(r + DL_BLOCK_WIDTH), 98u);      // 100 - 2
  EXPECT_EQ(h(t + DL_BLOCK_WIDTH), 104u);     // 98 + 4 + 2
  // The row's right edge, 400 + 98, is beyond the page's 464.
  EXPECT_EQ(h(DOC + DL_DOC_STATE_PAGE_WIDTH), 498u);
  EXPECT_EQ(depth(), 1u);
  // The stack now ends at the table, but the current block is not selected anew by the pop.
  EXPECT_EQ(h(DOC + DL_DOC_STATE_CURRENT_BLOCK), 2u);
  // Cells narrower than the spacing leave the row's width.
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 2);
  // 1 - 2 is -1, and the signed comparison keeps the 3.
  psp_store_u16(r + DL_BLOCK_MIN_WIDTH, 1);
  psp_store_u16(r + DL_BLOCK_WIDTH, 3);
  pass(1);
  EXPECT_EQ(close(dt::dl_row_close::address), 0u);
  EXPECT_EQ(h(r + DL_BLOCK_WIDTH), 3u);
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 2);
  psp_store_u32(r + DL_BLOCK_PARENT, 0);
  EXPECT_EQ(close(dt::dl_row_close::address), 0xFFFFFFFFu);
}

// A table directly on the page, closed first while measuring and then in the line pass with the
// same block.
TEST_F(BlockCloseTest, PageLevelTableHandsItsSizeToThePage) {
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 1);
  psp_store_u16(DOC + DL_DOC_STATE_OPEN_STACK + 2, 1);
  const u32 t = block(1);
  psp_store_u32(t + DL_BLOCK_PARENT, block(0));
  psp_store_u32(t + DL_BLOCK_FIRST_CHILD, block(2));
  psp_store_u8(t + DL_BLOCK_OPEN, 1);
  psp_store_u8(t + DL_BLOCK_SPACING, 2);
  psp_store_u8(t + DL_BLOCK_BORDER, 1);
  psp_store_u16(t + DL_BLOCK_WIDTH, 100);
  psp_store_u16(t + DL_BLOCK_WORK, 50);
  psp_store_u16(t + DL_BLOCK_HEIGHT, 10);
  psp_store_u16(t + DL_BLOCK_X, 8);
  psp_store_u16(t + DL_BLOCK_Y, 40);
  // The page's font and its keep-spaces bit, which the closer has to bring back after the table.
  psp_store_u8(block(0) + DL_BLOCK_FONT, 7);
  psp_store_u8(block(0) + DL_BLOCK_FLAGS, 1);
  psp_store_u16(PAGE + DL_TEXT_CURSOR_LINE_Y, 40);
  psp_store_u16(DOC + DL_DOC_STATE_PAGE_WIDTH, 150);
  columns_width = 196;  // 2 + 2 + 196 = 200
  EXPECT_EQ(close(dt::dl_table_close::address), 0u);
  // The box comes last, after the page's cursor, line and font are settled.
  EXPECT_EQ(log, (std::vector<std::string>{"fix 1", "columns 2", "bottom 1", "line", "metrics 7", "table box 1"}));
  EXPECT_EQ(h(t + DL_BLOCK_WIDTH), 200u);
  EXPECT_EQ(h(t + DL_BLOCK_HEIGHT), 53u);  // 50 + 2 + 1
  EXPECT_EQ(b(t + DL_BLOCK_OPEN), 0u);
  EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_PENDING_LENGTH), 0u);  // the pending text is dropped
  EXPECT_EQ(b(PENDING), 0u);
  // x 8 plus the new width 200, so the columns are measured before the page is widened.
  EXPECT_EQ(h(DOC + DL_DOC_STATE_PAGE_WIDTH), 208u);
  // The line moves down by the table's new height: 40 + 53.
  EXPECT_EQ(h(PAGE + DL_TEXT_CURSOR_LINE_Y), 93u);
  EXPECT_EQ(h(PAGE + DL_TEXT_CURSOR_FRAGMENT_Y), 93u);
  EXPECT_EQ(b(DOC + DL_DOC_STATE_PREFORMATTED), 1u);
  EXPECT_EQ(depth(), 0u);
  EXPECT_EQ(h(DOC + DL_DOC_STATE_CURRENT_BLOCK), 0u);
  // The line pass writes the table's extent into the current line.
  pass(1);
  log.clear();
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 1);
  psp_store_u16(DOC + DL_DOC_STATE_LINE_INDEX, 4);
  // The table's candidate width is then 2 + 2 + 0 = 4, and raising never lowers the 200 already
  // there.
  columns_width = 0;
  EXPECT_EQ(close(dt::dl_table_close::address), 0u);
  EXPECT_EQ(h(DOC + DL_DOC_STATE_LINE_EXTENTS + 16 + DL_LINE_EXTENT_WIDTH), 208u);
  // Counted from the block's own y of 40, not from the page cursor, which the first close moved to
  // 93.
  EXPECT_EQ(h(DOC + DL_DOC_STATE_LINE_EXTENTS + 16 + DL_LINE_EXTENT_HEIGHT), 93u);  // 40 + 53
  EXPECT_EQ(h(t + DL_BLOCK_WIDTH), 200u);
}

TEST_F(BlockCloseTest, NestedTableMovesItsCellsPen) {
  open_cell();  // cell 3 at depth 3 holds table 4 at depth 4
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 4);
  psp_store_u16(DOC + DL_DOC_STATE_OPEN_STACK + 8, 4);
  const u32 t = block(4), p = block(3);
  psp_store_u32(t + DL_BLOCK_PARENT, p);
  // Table 4 has no first child, spacing or border, so its size stays 70 by 30 and the columns are
  // not laid.
  psp_store_u16(t + DL_BLOCK_WIDTH, 70);
  psp_store_u16(t + DL_BLOCK_HEIGHT, 30);
  psp_store_u16(p + DL_BLOCK_INDENT, 10);
  psp_store_u16(p + DL_BLOCK_WORK, 5);
  psp_store_u16(p + DL_BLOCK_CONTENT_Y, 6);
  psp_store_u16(p + DL_BLOCK_MIN_WIDTH, 20);
  psp_store_u16(p + DL_BLOCK_X, 111);
  psp_store_u16(p + DL_BLOCK_Y, 222);
  psp_store_u8(p + DL_BLOCK_FLAGS, 1);
  psp_store_u16(DOC + DL_DOC_STATE_RUN_WIDTH, 9);
  // Fills the whole cursor with a value other than 0, so the zeros expected below must come from
  // the closer.
  for (u32 i = 0; i < DL_TEXT_CURSOR_SIZE; ++i) psp_store_u8(CELL + i, 0x77);
  EXPECT_EQ(close(dt::dl_table_close::address), 0u);
  // No page bottom, line or metrics call: those belong to a table on the page.
  EXPECT_EQ(log, (std::vector<std::string>{"fix 1", "table box 4"}));
  EXPECT_EQ(h(CELL + DL_TEXT_CURSOR_PEN_X), 0u);
  EXPECT_EQ(h(CELL + DL_TEXT_CURSOR_FRAGMENT_X), 0u);
  EXPECT_EQ(b(CELL + DL_TEXT_CURSOR_LINE_USED), 0u);
  // The table's height 30 moves both of the cell's halves: 5 to 35 and 6 to 36.
  EXPECT_EQ(h(p + DL_BLOCK_WORK), 35u);
  EXPECT_EQ(h(p + DL_BLOCK_CONTENT_Y), 36u);
  // Indent 10 plus table width 70; this beats the old minimum of 20, and the line limit below
  // takes it over.
  EXPECT_EQ(h(p + DL_BLOCK_MIN_WIDTH), 80u);
  EXPECT_EQ(b(p + DL_BLOCK_CELLS_PLACED), 1u);
  EXPECT_EQ(depth(), 3u);
  EXPECT_EQ(h(DOC + DL_DOC_STATE_CURRENT_BLOCK), 3u);
  EXPECT_EQ(b(DOC + DL_DOC_STATE_PREFORMATTED), 1u);
  EXPECT_EQ(h(DOC + DL_DOC_STATE_RUN_WIDTH), 0u);
  EXPECT_EQ(h(CELL + DL_TEXT_CURSOR_FRAGMENT_Y), 36u);
  EXPECT_EQ(h(CELL + DL_TEXT_CURSOR_LINE_Y), 36u);
  EXPECT_EQ(h(CELL + DL_TEXT_CURSOR_X_ORIGIN), 111u);
  EXPECT_EQ(h(CELL + DL_TEXT_CURSOR_Y_ORIGIN), 222u);
  EXPECT_EQ(h(CELL + DL_TEXT_CURSOR_LINE_LIMIT), 80u);
  // A table at depth 2 is nested in what stands at depth 1.
  log.clear();
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 2);
  psp_store_u16(DOC + DL_DOC_STATE_OPEN_STACK + 4, 4);
  psp_store_u16(DOC + DL_DOC_STATE_OPEN_STACK + 2, 3);
  EXPECT_EQ(close(dt::dl_table_close::address), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"fix 1", "table box 4"}));
  EXPECT_EQ(depth(), 1u);
  // The pen moves on by the same height again, 36 + 30. At depth 1 after the pop, the cell's
  // cursor is not set up anew.
  EXPECT_EQ(h(p + DL_BLOCK_CONTENT_Y), 66u);
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 4);
  psp_store_u16(DOC + DL_DOC_STATE_OPEN_STACK + 8, 4);
  psp_store_u32(t + DL_BLOCK_PARENT, 0);
  // Marked open again, as the earlier close cleared it and the last check would otherwise prove
  // nothing.
  psp_store_u8(t + DL_BLOCK_OPEN, 1);
  EXPECT_EQ(close(dt::dl_table_close::address), 0xFFFFFFFFu);
  EXPECT_EQ(b(t + DL_BLOCK_OPEN), 0u);  // marked closed before the failure
}

}  // namespace
