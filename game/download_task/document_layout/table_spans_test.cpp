// Row-span lookups and placeholders (their closing, the fill at a row's end and the skip at a
// cell's start) and the column-span placeholders behind a spanning cell.
#include <gtest/gtest.h>

#include <vector>

#include "game/download_task/document_layout/layout_test_fixture.h"
#include "game_records/download_task/dl_block.h"

namespace {

namespace dt = game::download_task;

// Address of block record i in the state's block array. The tests use indices from 1, because a
// SPAN_OF of 0 stands for "no link".
u32 block(u32 i) { return LayoutTest::DOC + DL_DOC_STATE_BLOCKS + DL_BLOCK_SIZE * i; }

// Fixture that drives the span routines over hand-written block records. The neighbours they call
// are replaced by small fakes that keep the count, the open stack and the row's column counter
// consistent, so a test can check the records and that state after a call.
class TableSpanTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    // The mode is one byte that the routines compare sign-extended, so 0xF6 reads as 0xFFFFFFF6,
    // the measuring pass. Tests start there unless they call pass().
    psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 0xF6);
    // The neighbours, reduced to what the span routines rely on.
    fake_fn(dt::dl_cell_attrs_reset::address, [] {});
    // Numbers and nests a block as the span routines expect: with 20 blocks, depth 2 and row 20 on
    // top of the stack, the push makes block 21 at depth 3 with block 20 as parent. The record is
    // not cleared and no sibling links are set, so stale fields survive a push and the routine
    // under test has to overwrite them.
    fake_fn(dt::dl_doc_block_push::address, [this] {
      EXPECT_EQ(reg(R_A0), 4u);
      // Leaves before any state is written, so a test of a failed push can check that count, depth
      // and columns are untouched.
      if (fail_push) {
        reg(R_V0) = 0xFFFFFFFF;
        return;
      }
      // Both are incremented before use, so the new block's stack slot is its own depth and slot 0
      // is not written here.
      const u32 n = h(DOC + DL_DOC_STATE_BLOCK_COUNT) + 1, d = b(DOC + DL_DOC_STATE_OPEN_DEPTH) + 1;
      psp_store_u16(DOC + DL_DOC_STATE_BLOCK_COUNT, n);
      psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, n);
      psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, d);
      psp_store_u16(DOC + DL_DOC_STATE_OPEN_STACK + 2 * d, n);
      psp_store_u8(block(n) + DL_BLOCK_OPEN, 1);
      psp_store_u16(block(n) + DL_BLOCK_INDEX, n);
      // Slot d - 1 holds the block that was open before this push, which becomes the parent.
      psp_store_u32(block(n) + DL_BLOCK_PARENT, block(h(DOC + DL_DOC_STATE_OPEN_STACK + 2 * (d - 1))));
      pushed.push_back(n);
      reg(R_V0) = 0;
    });
    // Fills the two words the caller passes in a0 and a1 with the current block and its parent. A
    // block without a parent gives -1, which the routines treat as failure.
    fake_fn(dt::dl_doc_current_block::address, [this] {
      const u32 c = block(h(DOC + DL_DOC_STATE_CURRENT_BLOCK));
      psp_store_u32(reg(R_A0), c);
      psp_store_u32(reg(R_A1), psp_load_u32(c + DL_BLOCK_PARENT));
      reg(R_V0) = psp_load_u32(c + DL_BLOCK_PARENT) == 0 ? 0xFFFFFFFF : 0;
    });
    // The cell takes the row's next column and the row's counter moves on. The fill and the skip
    // rely on this to end: dl_table_row_span_above looks up the row's counter, so without the
    // increment it would find the same spanning cell again.
    fake_fn(dt::dl_table_cell_inherit::address, [this] {
      psp_store_u8(reg(R_A0) + DL_BLOCK_COLUMN, b(reg(R_A1) + DL_BLOCK_COLUMN));
      psp_store_u8(reg(R_A1) + DL_BLOCK_COLUMN, b(reg(R_A1) + DL_BLOCK_COLUMN) + 1);
    });
  }
  // Makes the next pushes fail until it is cleared.
  bool fail_push = false;
  // Indices of the blocks pushed, in order; tests clear it between runs.
  std::vector<u32> pushed;
  u32 h(u32 at) { return psp_load_u16(at); }
  u32 b(u32 at) { return psp_load_u8(at); }
  // 1 is the line pass; 0 is neither the line pass nor the measuring pass.
  void pass(u8 mode) { psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, mode); }
  // A table (block 1) at depth 1 whose first row (block 2) holds cells 3.. in columns 0.., each
  // with the given row span; the second row is block 20, open at depth 2.
  void rows_with_spans(const std::vector<u32>& spans) {
    // Each cell gets its own width and x (10 and 100, then 20 and 200) so that a value copied from
    // the wrong cell shows. The last cell's NEXT is not written, so a second call in one test
    // should not pass a shorter list: the old chain would stay linked behind it.
    const u32 t = block(1), r0 = block(2), r1 = block(20);
    psp_store_u32(r0 + DL_BLOCK_PARENT, t);
    psp_store_u32(r1 + DL_BLOCK_PARENT, t);
    psp_store_u32(r1 + DL_BLOCK_PREV, r0);
    psp_store_u8(r1 + DL_BLOCK_ROW, 1);
    for (u32 i = 0; i < spans.size(); ++i) {
      const u32 c = block(3 + i);
      psp_store_u32(c + DL_BLOCK_PARENT, r0);
      psp_store_u8(c + DL_BLOCK_COLUMN, i);
      psp_store_u8(c + DL_BLOCK_ROW_SPAN, spans[i]);
      psp_store_u16(c + DL_BLOCK_INDEX, 3 + i);
      psp_store_u16(c + DL_BLOCK_WIDTH, 10 * (i + 1));
      psp_store_u16(c + DL_BLOCK_X, 100 * (i + 1));
      if (i == 0) psp_store_u32(r0 + DL_BLOCK_FIRST_CHILD, c);
      if (i + 1 < spans.size()) psp_store_u32(c + DL_BLOCK_NEXT, block(4 + i));
    }
    psp_store_u16(DOC + DL_DOC_STATE_BLOCK_COUNT, 20);
    psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, 20);
    psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 2);
    // The stack entries are 16 bits wide, so byte offset 2 is depth 1 (the table) and 4 is depth 2
    // (the second row).
    psp_store_u16(DOC + DL_DOC_STATE_OPEN_STACK + 2, 1);
    psp_store_u16(DOC + DL_DOC_STATE_OPEN_STACK + 4, 20);
  }
  // Calls a routine with up to three arguments and returns v0; arguments not given are passed as
  // 0.
  u32 run(u32 fn, u32 a0, u32 a1 = 0, u32 a2 = 0) {
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(fn);
    return reg(R_V0);
  }
};

// The row lookup takes the column from the row's counter, the cell lookup from the cell itself, so
// both are set for each case. Spans 3 and 2 are found, 1 and 0 are below the threshold of 2, and
// column 4 runs off the end of the list.
TEST_F(TableSpanTest, LookupsFindTheFirstCellOfTheColumnWhenItSpans) {
  rows_with_spans({3, 1, 2, 0});
  const u32 r1 = block(20), e = block(30);
  psp_store_u32(e + DL_BLOCK_PARENT, r1);
  struct Case {
    u32 column, found;
  } const cases[] = {{0, block(3)}, {1, 0}, {2, block(5)}, {3, 0}, {4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    psp_store_u8(r1 + DL_BLOCK_COLUMN, c.column);
    EXPECT_EQ(run(dt::dl_table_row_span_above::address, r1), c.found);
    psp_store_u8(e + DL_BLOCK_COLUMN, c.column);
    EXPECT_EQ(run(dt::dl_table_cell_span_above::address, e), c.found);
  }
  // A second cell of column 0 behind the first is never looked at.
  psp_store_u8(block(6) + DL_BLOCK_COLUMN, 2);
  // Block 5 comes before block 6 in the list, so its span of 2 is the answer and the 5 is not
  // reached.
  psp_store_u8(block(6) + DL_BLOCK_ROW_SPAN, 5);
  psp_store_u8(r1 + DL_BLOCK_COLUMN, 2);
  EXPECT_EQ(run(dt::dl_table_row_span_above::address, r1), block(5));
  // The first row, a missing previous row or an empty one: nothing.
  psp_store_u8(e + DL_BLOCK_COLUMN, 0);
  // The previous row is still linked, so the row number 0 alone stops the cell lookup.
  psp_store_u8(r1 + DL_BLOCK_ROW, 0);
  EXPECT_EQ(run(dt::dl_table_cell_span_above::address, e), 0u);
  psp_store_u8(r1 + DL_BLOCK_ROW, 1);
  psp_store_u32(block(2) + DL_BLOCK_FIRST_CHILD, 0);
  EXPECT_EQ(run(dt::dl_table_cell_span_above::address, e), 0u);
  psp_store_u8(r1 + DL_BLOCK_COLUMN, 0);
  EXPECT_EQ(run(dt::dl_table_row_span_above::address, r1), 0u);
  psp_store_u32(r1 + DL_BLOCK_PREV, 0);
  EXPECT_EQ(run(dt::dl_table_row_span_above::address, r1), 0u);
  EXPECT_EQ(run(dt::dl_table_cell_span_above::address, e), 0u);
  psp_store_u32(e + DL_BLOCK_PARENT, 0);
  EXPECT_EQ(run(dt::dl_table_cell_span_above::address, e), 0u);
}

// The cell has no parent here, so the result can come only from its SPAN_OF index and not from a
// search of the row above.
TEST_F(TableSpanTest, LaterPassesFollowTheLink) {
  pass(1);
  const u32 e = block(30);
  EXPECT_EQ(run(dt::dl_table_cell_span_above::address, e), 0u);
  psp_store_u16(e + DL_BLOCK_SPAN_OF, 7);
  EXPECT_EQ(run(dt::dl_table_cell_span_above::address, e), block(7));
}

// The chain runs 9 to 6 to 4 and ends where SPAN_OF is 0. The result is the INDEX field of that
// last block, not its address, which is why block 4 needs its index set. A block without a link is
// its own origin.
TEST_F(TableSpanTest, SpanOriginFollowsTheChain) {
  psp_store_u16(block(9) + DL_BLOCK_SPAN_OF, 6);
  psp_store_u16(block(6) + DL_BLOCK_SPAN_OF, 4);
  psp_store_u16(block(4) + DL_BLOCK_INDEX, 4);
  psp_store_u16(block(9) + DL_BLOCK_INDEX, 9);
  EXPECT_EQ(run(dt::dl_table_span_origin::address, block(9)), 4u);
  EXPECT_EQ(run(dt::dl_table_span_origin::address, block(4)), 4u);
}

// The measuring pass copies the span data from the cell above, links the two blocks both ways and
// clears what the record held before. The x comes from the spanning cell, while the y comes from
// the row: 50 + 3 + 2 = 55.
TEST_F(TableSpanTest, ClosingAPlaceholderInTheMeasuringPass) {
  const u32 p = block(21), r = block(20), s = block(3);
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 3);
  psp_store_u16(p + DL_BLOCK_INDEX, 21);
  psp_store_u16(s + DL_BLOCK_INDEX, 3);
  psp_store_u8(s + DL_BLOCK_ROW_SPAN, 3);
  psp_store_u8(s + DL_BLOCK_SPAN_LAST, 0);
  psp_store_u16(s + DL_BLOCK_SPAN_FIRST, 3);
  psp_store_u16(s + DL_BLOCK_SPAN_HEIGHT, 70);
  psp_store_u16(s + DL_BLOCK_WIDTH, 30);
  psp_store_u16(s + DL_BLOCK_MIN_WIDTH, 12);
  psp_store_u8(s + DL_BLOCK_SIZE_FLAGS, 5);
  psp_store_u16(s + DL_BLOCK_X, 140);
  psp_store_u16(p + DL_BLOCK_HEIGHT, 9);
  psp_store_u8(p + DL_BLOCK_MARGIN, 2);
  psp_store_u8(p + DL_BLOCK_SPACING, 1);
  psp_store_u8(p + DL_BLOCK_OPEN, 1);
  psp_store_u16(p + DL_BLOCK_WORK, 7);  // left from the cell this block held in an earlier page
  psp_store_u8(p + DL_BLOCK_CELLS_PLACED, 7);
  psp_store_u16(p + DL_BLOCK_CONTENT_X, 7);
  psp_store_u16(p + DL_BLOCK_CONTENT_Y, 7);
  psp_store_u16(r + DL_BLOCK_Y, 50);
  psp_store_u16(r + DL_BLOCK_CONTENT_Y, 3);
  psp_store_u16(r + DL_BLOCK_CONTENT_X, 10);
  psp_store_u16(r + DL_BLOCK_MIN_WIDTH, 5);
  EXPECT_EQ(run(dt::dl_table_close_span_cell::address, p, r, s), 0u);
  EXPECT_EQ(h(p + DL_BLOCK_WORK), 0u);
  EXPECT_EQ(b(p + DL_BLOCK_CELLS_PLACED), 0u);
  EXPECT_EQ(h(p + DL_BLOCK_CONTENT_X), 0u);
  EXPECT_EQ(h(p + DL_BLOCK_CONTENT_Y), 0u);
  // One row of the span is used up per placeholder: 3 - 1.
  EXPECT_EQ(b(p + DL_BLOCK_ROW_SPAN), 2u);
  EXPECT_EQ(h(p + DL_BLOCK_SPAN_OF), 3u);
  EXPECT_EQ(h(s + DL_BLOCK_SPAN_NEXT), 21u);
  EXPECT_EQ(h(p + DL_BLOCK_SPAN_HEIGHT), 70u);
  EXPECT_EQ(h(p + DL_BLOCK_WIDTH), 30u);
  EXPECT_EQ(h(p + DL_BLOCK_HEIGHT), 0u);
  EXPECT_EQ(h(p + DL_BLOCK_MIN_WIDTH), 12u);
  EXPECT_EQ(b(p + DL_BLOCK_SIZE_FLAGS), 5u);
  EXPECT_EQ(h(p + DL_BLOCK_X), 140u);
  EXPECT_EQ(h(p + DL_BLOCK_Y), 55u);
  EXPECT_EQ(h(r + DL_BLOCK_CONTENT_X), 45u);  // 10 + 30 + 4 + 1
  // The minimum width grows by the same outer width as the pen: 5 + 35.
  EXPECT_EQ(h(r + DL_BLOCK_MIN_WIDTH), 40u);
  EXPECT_EQ(b(r + DL_BLOCK_CELLS_PLACED), 1u);
  EXPECT_EQ(b(p + DL_BLOCK_OPEN), 0u);
  EXPECT_EQ(b(DOC + DL_DOC_STATE_OPEN_DEPTH), 2u);
  // With nothing open the close returns -1 and leaves the depth at 0 rather than wrapping it to
  // 255. The depth is the last thing handled, so the placeholder and the row's pen have already
  // been written by then.
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 0);
  EXPECT_EQ(run(dt::dl_table_close_span_cell::address, p, r, s), 0xFFFFFFFFu);
  EXPECT_EQ(b(DOC + DL_DOC_STATE_OPEN_DEPTH), 0u);
}

// In a row below a cell that spans both ways, the whole group counts as one cell. Placeholders
// without SPAN_LAST leave the pen alone; the one with it advances by the outer width of the block
// named in SPAN_FIRST, here block 8, not by its own.
TEST_F(TableSpanTest, ColumnSpanningPlaceholderMovesThePenOnlyAtItsMark) {
  const u32 p = block(21), r = block(20), s = block(3), g = block(8);
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 3);
  psp_store_u8(s + DL_BLOCK_ROW_SPAN, 2);
  psp_store_u8(s + DL_BLOCK_COL_SPAN, 2);
  psp_store_u16(s + DL_BLOCK_SPAN_FIRST, 8);
  psp_store_u16(g + DL_BLOCK_WIDTH, 50);
  psp_store_u8(g + DL_BLOCK_MARGIN, 3);
  psp_store_u8(g + DL_BLOCK_SPACING, 2);
  run(dt::dl_table_close_span_cell::address, p, r, s);
  EXPECT_EQ(h(r + DL_BLOCK_CONTENT_X), 0u);
  psp_store_u8(s + DL_BLOCK_SPAN_LAST, 1);
  // The first close lowered the depth to 2, so it is raised again for the second.
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 3);
  run(dt::dl_table_close_span_cell::address, p, r, s);
  EXPECT_EQ(h(r + DL_BLOCK_CONTENT_X), 58u);  // the first cell's 50 + 6 + 2
  EXPECT_EQ(h(DOC + DL_DOC_STATE_SPAN_SCRATCH), 8u);
  EXPECT_EQ(b(r + DL_BLOCK_CELLS_PLACED), 1u);
}

// The origin (block 2) is deliberately not the cell above (block 3): the target height is measured
// from the origin's y, while the span height is copied from the cell above before the growth is
// worked out.
TEST_F(TableSpanTest, LinePassGrowsTheLastPlaceholderAndItsRow) {
  pass(1);
  const u32 p = block(21), r = block(20), s = block(3), o = block(2);
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 3);
  psp_store_u16(p + DL_BLOCK_SPAN_OF, 2);  // the origin is block 2
  psp_store_u16(o + DL_BLOCK_INDEX, 2);
  psp_store_u16(o + DL_BLOCK_Y, 10);
  psp_store_u8(p + DL_BLOCK_ROW_SPAN, 1);
  psp_store_u8(p + DL_BLOCK_MARGIN, 2);
  psp_store_u16(s + DL_BLOCK_SPAN_HEIGHT, 100);
  psp_store_u16(p + DL_BLOCK_HEIGHT, 20);
  psp_store_u16(r + DL_BLOCK_Y, 60);
  psp_store_u16(r + DL_BLOCK_HEIGHT, 24);
  // bottom 60 + 0 + 20 + 2 = 82, target 10 + 100 = 110: the placeholder grows by 28 to 48
  run(dt::dl_table_close_span_cell::address, p, r, s);
  EXPECT_EQ(h(p + DL_BLOCK_HEIGHT), 48u);
  // The row must hold the grown placeholder and both margins: 48 + 2 * 2 = 52, more than its 24.
  EXPECT_EQ(h(r + DL_BLOCK_HEIGHT), 52u);
  EXPECT_EQ(b(p + DL_BLOCK_ROW_SPAN), 1u);  // links and spans are the measuring pass's
  // Not the last row of the span: the placeholder fills its row.
  pass(0);
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 3);
  // Now 5 + 4 = 9 is less than the row's 52, so the placeholder is stretched to 52 - 4 = 48 and
  // the row keeps its height.
  psp_store_u8(p + DL_BLOCK_ROW_SPAN, 2);
  psp_store_u16(p + DL_BLOCK_HEIGHT, 5);
  run(dt::dl_table_close_span_cell::address, p, r, s);
  EXPECT_EQ(h(p + DL_BLOCK_HEIGHT), 48u);
  EXPECT_EQ(h(r + DL_BLOCK_HEIGHT), 52u);
}

TEST_F(TableSpanTest, RowEndFillsTheSpannedColumnsUpToTheFirstGap) {
  rows_with_spans({1, 3, 2, 0});
  const u32 r1 = block(20);
  psp_store_u8(r1 + DL_BLOCK_COLUMN, 1);  // one cell of the row was started
  // The caller passes the spanning cell it has already found, block 4 for column 1. After each
  // placeholder the fill looks up the row's next column itself: column 2 finds block 5, column 3
  // has span 0 and ends the loop.
  EXPECT_EQ(run(dt::dl_table_row_fill_spans::address, block(4), r1), 0u);
  EXPECT_EQ(pushed, (std::vector<u32>{21, 22}));
  EXPECT_EQ(b(block(21) + DL_BLOCK_COLUMN), 1u);
  EXPECT_EQ(b(block(22) + DL_BLOCK_COLUMN), 2u);
  EXPECT_EQ(h(block(21) + DL_BLOCK_SPAN_OF), 4u);
  EXPECT_EQ(h(block(22) + DL_BLOCK_SPAN_OF), 5u);
  EXPECT_EQ(b(block(22) + DL_BLOCK_ROW_SPAN), 1u);
  EXPECT_EQ(b(r1 + DL_BLOCK_COLUMN), 3u);
  EXPECT_EQ(b(DOC + DL_DOC_STATE_OPEN_DEPTH), 2u);
  EXPECT_EQ(b(DOC + DL_DOC_STATE_RUN_START), 1u);
  EXPECT_EQ(calls(dt::dl_cell_attrs_reset::address), 2u);
  pushed.clear();
  // Column 3 spans rows here, but column 2 does not, so the fill stops at the gap and makes one
  // placeholder. The block count is back at 20, so index 21 is used again.
  rows_with_spans({1, 3, 0, 2});
  psp_store_u8(r1 + DL_BLOCK_COLUMN, 1);
  EXPECT_EQ(run(dt::dl_table_row_fill_spans::address, block(4), r1), 0u);
  EXPECT_EQ(pushed, (std::vector<u32>{21}));
  fail_push = true;
  psp_store_u8(r1 + DL_BLOCK_COLUMN, 1);
  // The push fails before the cell inherits a column, so the row's counter stays at 1.
  EXPECT_EQ(run(dt::dl_table_row_fill_spans::address, block(4), r1), 0xFFFFFFFFu);
  EXPECT_EQ(b(r1 + DL_BLOCK_COLUMN), 1u);  // nothing took a column
}

TEST_F(TableSpanTest, CellUnderASpanBecomesItsPlaceholder) {
  rows_with_spans({3, 2, 1});
  const u32 r1 = block(20), e = block(21);
  // The element's cell was pushed and took column 0.
  psp_store_u16(DOC + DL_DOC_STATE_BLOCK_COUNT, 21);
  psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, 21);
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 3);
  psp_store_u16(DOC + DL_DOC_STATE_OPEN_STACK + 6, 21);
  psp_store_u32(e + DL_BLOCK_PARENT, r1);
  psp_store_u16(e + DL_BLOCK_INDEX, 21);
  psp_store_u8(r1 + DL_BLOCK_COLUMN, 1);
  // Cell 21 in column 0 lies under block 3 and is closed as its placeholder. Block 22 takes column
  // 1, lies under block 4 and is closed too. Block 23 takes column 2, where the cell above has
  // span 1, so it stays open as the current cell.
  EXPECT_EQ(run(dt::dl_table_cell_skip_spans::address, e, r1), 0u);
  EXPECT_EQ(pushed, (std::vector<u32>{22, 23}));  // columns 1 and 2 spanned too; 2 takes the text
  EXPECT_EQ(h(e + DL_BLOCK_SPAN_OF), 3u);
  EXPECT_EQ(b(e + DL_BLOCK_ROW_SPAN), 2u);
  EXPECT_EQ(h(block(22) + DL_BLOCK_SPAN_OF), 4u);
  EXPECT_EQ(b(block(23) + DL_BLOCK_COLUMN), 2u);
  EXPECT_EQ(h(block(23) + DL_BLOCK_SPAN_OF), 0u);
  EXPECT_EQ(h(DOC + DL_DOC_STATE_CURRENT_BLOCK), 23u);
  // Each close is followed by one push, so the depth ends where it began.
  EXPECT_EQ(b(DOC + DL_DOC_STATE_OPEN_DEPTH), 3u);
  EXPECT_EQ(h(r1 + DL_BLOCK_CONTENT_X), 30u);  // past the two placeholders: 10 + 20
  // Not under a span: nothing happens.
  pushed.clear();
  psp_store_u8(block(23) + DL_BLOCK_COLUMN, 2);
  EXPECT_EQ(run(dt::dl_table_cell_skip_spans::address, block(23), r1), 0u);
  EXPECT_TRUE(pushed.empty());
  // A placeholder that cannot be closed (no open block) ends the skip.
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 0);
  psp_store_u8(block(23) + DL_BLOCK_COLUMN, 0);
  // The close fails before the next push, so no new cell is made.
  EXPECT_EQ(run(dt::dl_table_cell_skip_spans::address, block(23), r1), 0xFFFFFFFFu);
  EXPECT_TRUE(pushed.empty());
}

// A span of 3 gives two placeholders, in columns 1 and 2. They keep width 0, and the pen moves
// once at the end, by the spanning cell's outer width.
TEST_F(TableSpanTest, ColumnSpanGetsPlaceholdersAndOneAdvance) {
  const u32 r = block(2), e = block(3);
  psp_store_u32(r + DL_BLOCK_PARENT, block(1));
  psp_store_u32(e + DL_BLOCK_PARENT, r);
  psp_store_u16(DOC + DL_DOC_STATE_BLOCK_COUNT, 3);
  // The cell's close lowered the depth but left it as the current block; the routine finds the
  // spanning cell through this index and records it as SPAN_FIRST.
  psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, 3);
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 2);  // the cell's close has lowered the depth
  psp_store_u16(DOC + DL_DOC_STATE_OPEN_STACK + 4, 2);
  psp_store_u8(e + DL_BLOCK_COL_SPAN, 3);
  psp_store_u8(e + DL_BLOCK_ROW_SPAN, 2);
  psp_store_u16(e + DL_BLOCK_WIDTH, 40);
  psp_store_u16(e + DL_BLOCK_HEIGHT, 33);
  psp_store_u8(e + DL_BLOCK_MARGIN, 2);
  psp_store_u8(e + DL_BLOCK_SPACING, 1);
  psp_store_u8(r + DL_BLOCK_COLUMN, 1);
  psp_store_u8(r + DL_BLOCK_MARGIN, 2);
  psp_store_u16(r + DL_BLOCK_X, 10);
  psp_store_u16(r + DL_BLOCK_CONTENT_X, 6);
  // The fake push keeps these, so the checks below prove that the routine resets them.
  psp_store_u16(block(4) + DL_BLOCK_WIDTH, 99);  // stale values of the records pushed
  psp_store_u16(block(4) + DL_BLOCK_CONTENT_X, 99);
  psp_store_u16(block(4) + DL_BLOCK_CONTENT_Y, 99);
  for (u32 i : {4u, 5u}) {
    psp_store_u8(block(i) + DL_BLOCK_CELLS_PLACED, 99);
    psp_store_u16(block(i) + DL_BLOCK_MIN_WIDTH, 99);
  }
  psp_store_u8(r + DL_BLOCK_ROW, 4);  // what the placeholders take from the row and the cell
  psp_store_u8(r + DL_BLOCK_BORDER, 3);
  // Differs from the cell's spacing of 1 on purpose: the placeholders copy the row's 5, but the
  // pen advance uses the cell's 1, giving 51 and not 55.
  psp_store_u8(r + DL_BLOCK_SPACING, 5);
  psp_store_u16(r + DL_BLOCK_Y, 100);
  psp_store_u16(r + DL_BLOCK_CONTENT_Y, 5);
  psp_store_u16(e + DL_BLOCK_WORK, 11);
  psp_store_u8(e + DL_BLOCK_SIZE_FLAGS, 6);
  EXPECT_EQ(run(dt::dl_table_cell_close_colspan::address, e), 0u);
  EXPECT_EQ(pushed, (std::vector<u32>{4, 5}));
  EXPECT_EQ(h(block(4) + DL_BLOCK_CONTENT_X), 0u);
  EXPECT_EQ(h(block(4) + DL_BLOCK_CONTENT_Y), 0u);
  EXPECT_EQ(h(e + DL_BLOCK_SPAN_FIRST), 3u);
  for (u32 i : {4u, 5u}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(h(block(i) + DL_BLOCK_WIDTH), 0u);
    EXPECT_EQ(h(block(i) + DL_BLOCK_HEIGHT), 33u);
    EXPECT_EQ(b(block(i) + DL_BLOCK_ROW_SPAN), 2u);
    EXPECT_EQ(h(block(i) + DL_BLOCK_SPAN_FIRST), 3u);
    EXPECT_EQ(h(block(i) + DL_BLOCK_X), 18u);  // all at the spanning cell's x: 10 + 6 + 2
    EXPECT_EQ(h(block(i) + DL_BLOCK_Y), 107u);  // 100 + 5 + 2
    EXPECT_EQ(b(block(i) + DL_BLOCK_ROW), 4u);
    EXPECT_EQ(b(block(i) + DL_BLOCK_BORDER), 3u);
    EXPECT_EQ(b(block(i) + DL_BLOCK_SPACING), 5u);
    EXPECT_EQ(b(block(i) + DL_BLOCK_CELLS_PLACED), 0u);
    EXPECT_EQ(h(block(i) + DL_BLOCK_MIN_WIDTH), 0u);
    EXPECT_EQ(h(block(i) + DL_BLOCK_WORK), 11u);
    EXPECT_EQ(b(block(i) + DL_BLOCK_SIZE_FLAGS), 6u);
  }
  EXPECT_EQ(b(block(4) + DL_BLOCK_COLUMN), 1u);
  EXPECT_EQ(b(block(5) + DL_BLOCK_COLUMN), 2u);
  EXPECT_EQ(b(block(4) + DL_BLOCK_SPAN_LAST), 0u);
  // Only the last block of the group carries the mark, which dl_table_close_span_cell later uses
  // to decide when the pen moves in the rows below.
  EXPECT_EQ(b(block(5) + DL_BLOCK_SPAN_LAST), 1u);
  EXPECT_EQ(b(e + DL_BLOCK_SPAN_LAST), 0u);
  EXPECT_EQ(b(r + DL_BLOCK_COLUMN), 3u);
  EXPECT_EQ(h(r + DL_BLOCK_CONTENT_X), 51u);  // 6 + 40 + 4 + 1
  EXPECT_EQ(h(r + DL_BLOCK_MIN_WIDTH), 45u);
  EXPECT_EQ(b(r + DL_BLOCK_CELLS_PLACED), 1u);
  EXPECT_EQ(b(DOC + DL_DOC_STATE_OPEN_DEPTH), 2u);
}

// A column span of 0 returns 0 at once, with no placeholder and no pen movement. A span of 2 makes
// a single placeholder, which also takes the SPAN_LAST mark.
TEST_F(TableSpanTest, ColumnSpanOfTwoAndNone) {
  const u32 r = block(2), e = block(3);
  psp_store_u32(r + DL_BLOCK_PARENT, block(1));
  psp_store_u32(e + DL_BLOCK_PARENT, r);
  psp_store_u16(DOC + DL_DOC_STATE_BLOCK_COUNT, 3);
  psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, 3);
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 2);
  psp_store_u16(DOC + DL_DOC_STATE_OPEN_STACK + 4, 2);
  psp_store_u16(e + DL_BLOCK_WIDTH, 20);
  EXPECT_EQ(run(dt::dl_table_cell_close_colspan::address, e), 0u);
  EXPECT_TRUE(pushed.empty());
  EXPECT_EQ(b(e + DL_BLOCK_SPAN_LAST), 0u);
  EXPECT_EQ(h(r + DL_BLOCK_CONTENT_X), 0u);
  psp_store_u8(e + DL_BLOCK_COL_SPAN, 2);
  psp_store_u16(e + DL_BLOCK_WIDTH, 20);
  EXPECT_EQ(run(dt::dl_table_cell_close_colspan::address, e), 0u);
  EXPECT_EQ(pushed, (std::vector<u32>{4}));
  EXPECT_EQ(b(block(4) + DL_BLOCK_SPAN_LAST), 1u);
  EXPECT_EQ(h(r + DL_BLOCK_CONTENT_X), 20u);
  pushed.clear();
  fail_push = true;
  psp_store_u16(r + DL_BLOCK_CONTENT_X, 0);
  // The current block is still 4 from the run before, and it carries the copied column span of 2,
  // so the loop is entered and its first push fails. That path skips the mark and the advance.
  EXPECT_EQ(run(dt::dl_table_cell_close_colspan::address, e), 0xFFFFFFFFu);
  EXPECT_EQ(h(r + DL_BLOCK_CONTENT_X), 0u);  // a failure moves no pen
}

}  // namespace
