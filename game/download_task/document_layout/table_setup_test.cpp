// The current block, the row and cell inheritance and numbering, their origins, the cell's size
// attributes by pass and the cell cursor's set-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/download_task/document_layout/layout_test_fixture.h"
#include "game_records/download_task/dl_block.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace {

namespace dt = game::download_task;

// Calls the table set-up functions directly on block records in emulated memory and compares the
// stored fields with worked numbers. Blocks are filled by hand, by convention 1 as the table, 2 as
// the row and 3 as the cell, so each step is tried without the ones that normally come before it.
// The measuring pass is the default, and a test switches the mode to show what a later pass leaves
// alone. Fields are often filled with junk first, so that a missing store shows up.
constexpr u32 WORDS = 0x08A00000;
constexpr u32 CELL = LayoutTest::DOC + DL_DOC_STATE_CELL_CURSOR;

u32 block(u32 i) { return LayoutTest::DOC + DL_DOC_STATE_BLOCKS + DL_BLOCK_SIZE * i; }

class TableSetupTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    // The mode is stored as one byte; sign-extended it becomes the 0xFFFFFFF6 that the code
    // compares with.
    psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 0xF6);
  }
  void pass(u8 mode) { psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, mode); }
  // a0 is the child and a1 its parent, except for dl_doc_current_block, which takes the addresses
  // of its two result words.
  void run(u32 fn, u32 a0, u32 a1) {
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    call(fn);
  }
  u32 h(u32 at) { return psp_load_u16(at); }
  u32 b(u32 at) { return psp_load_u8(at); }
};

TEST_F(TableSetupTest, CurrentBlockAndItsParent) {
  // The words start out non-zero, so the 0 expected for the missing parent must really have been
  // stored.
  psp_store_u32(WORDS, 0x5555);
  psp_store_u32(WORDS + 4, 0x5555);
  run(dt::dl_doc_current_block::address, WORDS, WORDS + 4);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(WORDS), block(0));
  EXPECT_EQ(psp_load_u32(WORDS + 4), 0u);
  psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, 7);
  // The parent field holds the address of a record, whereas the current block is kept as an index.
  psp_store_u32(block(7) + DL_BLOCK_PARENT, block(6));
  run(dt::dl_doc_current_block::address, WORDS, WORDS + 4);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(WORDS), block(7));
  EXPECT_EQ(psp_load_u32(WORDS + 4), block(6));
}

TEST_F(TableSetupTest, RowsInheritFromTheirTableAndAreNumbered) {
  const u32 t = block(1);
  psp_store_u16(t + DL_BLOCK_WIDTH, 100);
  // Spacing, border and margin all differ, so a field copied from the wrong place would be
  // noticed.
  psp_store_u8(t + DL_BLOCK_SPACING, 2);
  psp_store_u8(t + DL_BLOCK_BORDER, 1);
  psp_store_u8(t + DL_BLOCK_MARGIN, 3);
  psp_store_u8(t + DL_BLOCK_COLUMN, 6);
  psp_store_u8(t + DL_BLOCK_SIZE_FLAGS, 5);
  psp_store_u32(DOC + DL_DOC_STATE_CELL_BG_COLOUR, 0xAB);
  psp_store_u8(DOC + DL_DOC_STATE_CELL_HALIGN, 0);
  psp_store_u8(DOC + DL_DOC_STATE_CELL_VALIGN, 3);
  // Blocks 2, 3 and 4 become rows 0, 1 and 2, and the table's own count stands at 3 afterwards.
  for (u32 i = 0; i < 3; ++i) {
    const u32 r = block(2 + i);
    // Left-over values, which the call has to set back to 0 for a new row.
    psp_store_u8(r + DL_BLOCK_CELLS_PLACED, 9);
    psp_store_u16(r + DL_BLOCK_MIN_WIDTH, 9);
    psp_store_u8(r + DL_BLOCK_HALIGN, 2);  // the document's alignment (0) replaces it
    run(dt::dl_table_row_inherit::address, r, t);
    EXPECT_EQ(b(r + DL_BLOCK_ROW), i);
    EXPECT_EQ(h(r + DL_BLOCK_WIDTH), 94u);  // 100 - 2 * (2 + 1)
    EXPECT_EQ(b(r + DL_BLOCK_COLUMN), 6u);
    EXPECT_EQ(b(r + DL_BLOCK_SPACING), 2u);
    EXPECT_EQ(b(r + DL_BLOCK_BORDER), 1u);
    EXPECT_EQ(b(r + DL_BLOCK_MARGIN), 3u);
    EXPECT_EQ(b(r + DL_BLOCK_SIZE_FLAGS), 5u);
    EXPECT_EQ(psp_load_u32(r + DL_BLOCK_COLOUR), 0xABu);
    EXPECT_EQ(b(r + DL_BLOCK_HALIGN), 0u);
    EXPECT_EQ(b(r + DL_BLOCK_VALIGN), 3u);
    EXPECT_EQ(b(r + DL_BLOCK_CELLS_PLACED), 0u);
    EXPECT_EQ(h(r + DL_BLOCK_MIN_WIDTH), 0u);
  }
  EXPECT_EQ(b(t + DL_BLOCK_ROW), 3u);
  // Outside the measuring pass neither the table's count nor the row's number may move.
  pass(1);
  psp_store_u8(block(2) + DL_BLOCK_ROW, 0);
  run(dt::dl_table_row_inherit::address, block(2), t);
  EXPECT_EQ(b(t + DL_BLOCK_ROW), 3u);
  EXPECT_EQ(b(block(2) + DL_BLOCK_ROW), 0u);
  psp_store_u16(t + DL_BLOCK_WIDTH, 5);  // narrower than the gaps: modulo 65536
  pass(0xF6);
  run(dt::dl_table_row_inherit::address, block(2), t);
  // 5 - 2 * (2 + 1) is -1, which is 0xFFFF in 16 bits.
  EXPECT_EQ(h(block(2) + DL_BLOCK_WIDTH), 0xFFFFu);
}

TEST_F(TableSetupTest, RowsAndCellsStandInsideTheirParent) {
  const u32 t = block(1), r = block(2), c = block(3);
  psp_store_u16(t + DL_BLOCK_X, 10);
  psp_store_u16(t + DL_BLOCK_Y, 20);
  psp_store_u16(t + DL_BLOCK_CONTENT_Y, 35);
  psp_store_u8(r + DL_BLOCK_SPACING, 2);
  // A row is moved in by its spacing, so this margin of 9 must have no effect.
  psp_store_u8(r + DL_BLOCK_MARGIN, 9);
  psp_store_u16(r + DL_BLOCK_CONTENT_X, 7);
  // Placing does not look at the pass mode, so any mode gives the same origins.
  pass(1);
  run(dt::dl_table_row_place::address, r, t);
  // 10 for the table's x, 0 for its content and 2 for the spacing; y is 20 + 35 + 2 = 57.
  EXPECT_EQ(h(r + DL_BLOCK_X), 12u);
  EXPECT_EQ(h(r + DL_BLOCK_Y), 57u);
  EXPECT_EQ(h(r + DL_BLOCK_CONTENT_X), 0u);
  EXPECT_EQ(h(r + DL_BLOCK_CONTENT_Y), 0u);
  psp_store_u16(r + DL_BLOCK_CONTENT_X, 40);
  psp_store_u8(c + DL_BLOCK_MARGIN, 3);
  // For a cell it is the other way round: the margin of 3 counts and this spacing does not.
  psp_store_u8(c + DL_BLOCK_SPACING, 8);
  psp_store_u16(c + DL_BLOCK_CONTENT_Y, 4);
  run(dt::dl_table_cell_place::address, c, r);
  // The row's x of 12, its content x of 40 and the margin of 3 make 55; y is 57 + 0 + 3 = 60, as
  // placing the row cleared its content y.
  EXPECT_EQ(h(c + DL_BLOCK_X), 55u);
  EXPECT_EQ(h(c + DL_BLOCK_Y), 60u);
  EXPECT_EQ(h(c + DL_BLOCK_CONTENT_Y), 0u);
}

TEST_F(TableSetupTest, CellsInheritAndTakeTheRowsAlignmentWhenNotGiven) {
  const u32 r = block(2), c = block(3);
  psp_store_u8(r + DL_BLOCK_COLUMN, 4);
  psp_store_u8(r + DL_BLOCK_ROW, 1);
  psp_store_u8(r + DL_BLOCK_BORDER, 1);
  psp_store_u8(r + DL_BLOCK_SPACING, 2);
  psp_store_u8(r + DL_BLOCK_MARGIN, 3);
  psp_store_u8(r + DL_BLOCK_HALIGN, 3);
  psp_store_u8(r + DL_BLOCK_VALIGN, 2);
  // The cell's own flag 1 and the layout state's 2 must combine to 3, not replace each other.
  psp_store_u8(c + DL_BLOCK_FLAGS, 1);
  psp_store_u8(c + DL_BLOCK_CELLS_PLACED, 9);
  psp_store_u8(DOC + DL_DOC_STATE_CELL_FLAGS, 2);
  psp_store_u32(DOC + DL_DOC_STATE_CELL_BG_COLOUR, 0xFFFFFFFF);
  // The vertical alignment is given and beats the row's 2. The horizontal one is left at 0, so the
  // cell takes the row's 3.
  psp_store_u8(DOC + DL_DOC_STATE_CELL_VALIGN, 3);
  psp_store_u16(DOC + DL_DOC_STATE_CELL_WIDTH, 44);
  run(dt::dl_table_cell_inherit::address, c, r);
  EXPECT_EQ(b(c + DL_BLOCK_COLUMN), 4u);
  EXPECT_EQ(b(c + DL_BLOCK_ROW), 1u);
  EXPECT_EQ(b(c + DL_BLOCK_BORDER), 1u);
  EXPECT_EQ(b(c + DL_BLOCK_SPACING), 2u);
  EXPECT_EQ(b(c + DL_BLOCK_MARGIN), 3u);
  EXPECT_EQ(b(c + DL_BLOCK_FLAGS), 3u);
  EXPECT_EQ(psp_load_u32(c + DL_BLOCK_COLOUR), 0xFFFFFFFFu);
  EXPECT_EQ(b(c + DL_BLOCK_HALIGN), 3u);
  EXPECT_EQ(b(c + DL_BLOCK_VALIGN), 3u);
  EXPECT_EQ(b(c + DL_BLOCK_CELLS_PLACED), 0u);
  EXPECT_EQ(h(c + DL_BLOCK_MIN_WIDTH), 44u);
  EXPECT_EQ(b(r + DL_BLOCK_COLUMN), 5u);
  // The reverse of the first call: now the horizontal alignment is given, and the vertical one
  // falls back to the row's 2.
  psp_store_u8(DOC + DL_DOC_STATE_CELL_HALIGN, 1);
  psp_store_u8(DOC + DL_DOC_STATE_CELL_VALIGN, 0);
  run(dt::dl_table_cell_inherit::address, c, r);
  EXPECT_EQ(b(c + DL_BLOCK_COLUMN), 5u);
  EXPECT_EQ(b(c + DL_BLOCK_HALIGN), 1u);
  EXPECT_EQ(b(c + DL_BLOCK_VALIGN), 2u);
  pass(0);  // later passes only count the cells
  run(dt::dl_table_cell_inherit::address, c, r);
  EXPECT_EQ(b(c + DL_BLOCK_COLUMN), 5u);
  // The second call brought the row's column to 6 and this one to 7, while the cell keeps the 5 it
  // took while measuring.
  EXPECT_EQ(b(r + DL_BLOCK_COLUMN), 7u);
}

TEST_F(TableSetupTest, CellSizeInTheMeasuringPass) {
  struct Case {
    u32 width, height, row_span, col_span, margin, spacing;
    // Width 40 already exceeds the 30 that three columns need and stays. Width 0 is raised to 6 by
    // a span of 2 with a gap of 3, yet gets no flag because no width was given.
    u32 want_width, want_height, want_flags;
  } const cases[] = {
      {20, 0, 0, 3, 4, 2, 30, 0, 5},     // 3 * (8 + 2)
      {40, 0, 0, 3, 4, 2, 40, 0, 5},
      {0, 0, 0, 2, 1, 1, 6, 0, 0},
      {0, 100, 3, 0, 2, 2, 0, 29, 2},    // (100 - 2 * 6) / 3
      {0, 10, 3, 0, 2, 2, 0, 0, 2},      // below the gaps: 0
      {0, 12, 3, 0, 2, 2, 0, 0, 2},      // exactly the gaps: 0
      {0, 1, 3, 0, 2, 2, 0, 0, 2},       // one pixel spread over the gaps: 0
      {0, 50, 1, 0, 2, 2, 0, 50, 2},     // a span of 1 has no gaps
      {0, 0, 3, 0, 2, 2, 0, 0, 0},
      {7, 9, 0, 0, 0, 0, 7, 9, 7},
  };
  const u32 c = block(3);
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.width << " " << k.height << " " << k.row_span << " " << k.col_span);
    psp_store_u16(DOC + DL_DOC_STATE_CELL_WIDTH, k.width);
    psp_store_u16(DOC + DL_DOC_STATE_CELL_HEIGHT, k.height);
    psp_store_u8(DOC + DL_DOC_STATE_CELL_ROW_SPAN, k.row_span);
    psp_store_u8(DOC + DL_DOC_STATE_CELL_COL_SPAN, k.col_span);
    psp_store_u8(c + DL_BLOCK_MARGIN, k.margin);
    psp_store_u8(c + DL_BLOCK_SPACING, k.spacing);
    // Flags are only added by the call, so those of the previous case have to be cleared here.
    psp_store_u8(c + DL_BLOCK_SIZE_FLAGS, 0);
    run(dt::dl_table_cell_size::address, c, block(2));
    EXPECT_EQ(h(c + DL_BLOCK_WIDTH), k.want_width);
    // The attribute copies keep the given width, for instance 20 where the width itself became 30.
    EXPECT_EQ(h(c + DL_BLOCK_WIDTH_ATTR), k.width);
    EXPECT_EQ(h(c + DL_BLOCK_CELL_WIDTH_ATTR), k.width);
    EXPECT_EQ(h(c + DL_BLOCK_HEIGHT), k.want_height);
    EXPECT_EQ(b(c + DL_BLOCK_SIZE_FLAGS), k.want_flags);
    EXPECT_EQ(b(c + DL_BLOCK_ROW_SPAN), k.row_span);
    EXPECT_EQ(b(c + DL_BLOCK_COL_SPAN), k.col_span);
  }
}

TEST_F(TableSetupTest, LaterPassesStretchACellToItsRow) {
  const u32 c = block(3), r = block(2);
  pass(1);
  // The row's 40 less a margin of 3 on both sides leaves 34, more than the cell's 10, so the cell
  // grows to it.
  psp_store_u8(c + DL_BLOCK_MARGIN, 3);
  psp_store_u16(r + DL_BLOCK_HEIGHT, 40);
  psp_store_u16(c + DL_BLOCK_HEIGHT, 10);
  // A later pass does not read the width attribute again, so this value must come through
  // unchanged.
  psp_store_u16(c + DL_BLOCK_WIDTH, 99);
  run(dt::dl_table_cell_size::address, c, r);
  EXPECT_EQ(h(c + DL_BLOCK_HEIGHT), 34u);
  EXPECT_EQ(h(c + DL_BLOCK_WIDTH), 99u);
  // Taller than the 34 available, so the cell is not shrunk to its row.
  psp_store_u16(c + DL_BLOCK_HEIGHT, 50);
  run(dt::dl_table_cell_size::address, c, r);
  EXPECT_EQ(h(c + DL_BLOCK_HEIGHT), 50u);
  psp_store_u16(r + DL_BLOCK_HEIGHT, 4);  // a negative stretch does nothing
  psp_store_u16(c + DL_BLOCK_HEIGHT, 1);
  run(dt::dl_table_cell_size::address, c, r);
  EXPECT_EQ(h(c + DL_BLOCK_HEIGHT), 1u);
}

TEST_F(TableSetupTest, CellBeginPointsTheCellCursorAtTheCell) {
  std::vector<std::string> log;
  fake_fn(dt::dl_block_valign::address, [&] {
    log.push_back("valign " + std::to_string(reg(R_A0) == block(3)));
    // Stands for a computed offset. That 12 is still there at the end shows that the offset is
    // cleared before this call and not after it.
    psp_store_u16(block(3) + DL_BLOCK_VALIGN_OFFSET, 12);
  });
  fake_fn(dt::dl_doc_block_place::address, [&] { log.push_back("place " + std::to_string(reg(R_A0) == CELL)); });
  const u32 c = block(3);
  // Of these three modes only 0 takes the drawing branch; the cursor set-up is the same in all of
  // them.
  for (u8 mode : {u8{0xF6}, u8{1}, u8{0}}) {
    SCOPED_TRACE(int{mode});
    log.clear();
    pass(mode);
    psp_store_u16(c + DL_BLOCK_X, 55);
    psp_store_u16(c + DL_BLOCK_Y, 60);
    psp_store_u16(c + DL_BLOCK_WIDTH, 80);
    psp_store_u16(c + DL_BLOCK_LINE_OFFSET, 9);
    psp_store_u16(c + DL_BLOCK_VALIGN_OFFSET, 9);
    // Fills the whole cursor with a pattern, so cleared fields differ from those left alone; the
    // fragment width must still read 0x7777 afterwards.
    for (u32 i = 0; i < DL_TEXT_CURSOR_SIZE; ++i) psp_store_u8(CELL + i, 0x77);
    psp_store_u16(DOC + DL_DOC_STATE_RUN_WIDTH, 5);
    reg(R_A0) = c;
    call(dt::dl_table_cell_begin::address);
    EXPECT_EQ(h(CELL + DL_TEXT_CURSOR_X_ORIGIN), 55u);
    EXPECT_EQ(h(CELL + DL_TEXT_CURSOR_Y_ORIGIN), 60u);
    EXPECT_EQ(h(CELL + DL_TEXT_CURSOR_PEN_X), 0u);
    EXPECT_EQ(h(CELL + DL_TEXT_CURSOR_FRAGMENT_X), 0u);
    EXPECT_EQ(h(CELL + DL_TEXT_CURSOR_LINE_Y), 0u);
    EXPECT_EQ(h(CELL + DL_TEXT_CURSOR_FRAGMENT_Y), 0u);
    EXPECT_EQ(h(CELL + DL_TEXT_CURSOR_LINE_LIMIT), 80u);
    EXPECT_EQ(b(CELL + DL_TEXT_CURSOR_LINE_USED), 0u);
    EXPECT_EQ(h(CELL + DL_TEXT_CURSOR_FRAGMENT_WIDTH), 0x7777u);
    EXPECT_EQ(h(DOC + DL_DOC_STATE_RUN_WIDTH), 0u);
    EXPECT_EQ(h(c + DL_BLOCK_LINE_OFFSET), 0u);
    EXPECT_EQ(h(c + DL_BLOCK_VALIGN_OFFSET), mode == 0 ? 12u : 0u);
    // In the drawing pass the cell is aligned first and its cursor placed next, each call getting
    // its own argument. The other modes make neither call.
    EXPECT_EQ(log, mode == 0 ? (std::vector<std::string>{"valign 1", "place 1"}) : std::vector<std::string>{});
  }
}

}  // namespace
