// The block push and its limits, the table attributes copied into the block, a table's place
// at page level and inside a cell, and a cell's vertical content offset.
#include <gtest/gtest.h>

#include "game/download_task/document_layout/layout_test_fixture.h"
#include "game_records/download_task/dl_block.h"
#include "game_records/download_task/dl_table_attrs.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace {

namespace dt = game::download_task;

// Runs the push, table setup, table placement and cell offset routines on block records written
// straight into guest memory, then checks the fields they leave behind. Each test starts in the
// measuring pass and switches the pass mode where later behaviour matters. Arguments go in through
// A0 before each call, and the routines share the scratch attributes, cursors and block table.
// Values from one call therefore stay for the next, and several checks depend on that.
constexpr u32 SCRATCH = LayoutTest::DOC + DL_DOC_STATE_SCRATCH;

// Address of a record by index; index 0 is the page, the parent of blocks pushed at depth 1.
u32 block(u32 i) { return LayoutTest::DOC + DL_DOC_STATE_BLOCKS + DL_BLOCK_SIZE * i; }

class BlockPushTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    measuring();
  }
  // 0xF6 is the low byte of the sign-extended mode the routines compare with, -10 as a signed
  // byte.
  void measuring() { psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 0xF6); }
  void pass(u8 mode) { psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, mode); }
  // Bits above the low byte are set on purpose: the kind checks then show that only the low byte
  // reaches the record.
  u32 push(u32 kind) {
    reg(R_A0) = 0x300 | kind;  // the low 8 bits
    call(dt::dl_doc_block_push::address);
    return reg(R_V0);
  }
  // The block stays linked in the tree; only the depth drops, so the next push becomes its sibling
  // rather than its child.
  void close() {  // as the closers do: the depth goes down
    psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, psp_load_u8(DOC + DL_DOC_STATE_OPEN_DEPTH) - 1);
  }
  u32 depth() { return psp_load_u8(DOC + DL_DOC_STATE_OPEN_DEPTH); }
  u32 h(u32 at) { return psp_load_u16(at); }
  u32 b(u32 at) { return psp_load_u8(at); }
  u32 w(u32 at) { return psp_load_u32(at); }
};

TEST_F(BlockPushTest, PushesBuildTheTreeInTheMeasuringPass) {
  // Stale values that the push has to clear. Without the reset, the last sibling would still point
  // at 0x5555.
  for (u32 i = 1; i <= 3; ++i) {  // left by an earlier document
    psp_store_u32(block(i) + DL_BLOCK_NEXT, 0x5555);
    psp_store_u8(block(i) + DL_BLOCK_IMPLIED_FLAG, 1);
  }
  EXPECT_EQ(push(1), 0u);  // a table at depth 1
  EXPECT_EQ(push(2), 0u);  // its first row
  close();
  EXPECT_EQ(push(2), 0u);  // its second row
  EXPECT_EQ(h(DOC + DL_DOC_STATE_BLOCK_COUNT), 3u);
  EXPECT_EQ(h(DOC + DL_DOC_STATE_CURRENT_BLOCK), 3u);
  EXPECT_EQ(depth(), 2u);
  EXPECT_EQ(b(DOC + DL_DOC_STATE_DEEPEST_DEPTH), 2u);
  EXPECT_EQ(h(DOC + DL_DOC_STATE_OPEN_STACK + 2), 1u);
  // Offset 4 is the entry for depth 2. The second row has replaced the first there, while the
  // table keeps its entry at depth 1.
  EXPECT_EQ(h(DOC + DL_DOC_STATE_OPEN_STACK + 4), 3u);
  EXPECT_EQ(w(block(1) + DL_BLOCK_PARENT), block(0));
  EXPECT_EQ(w(block(0) + DL_BLOCK_FIRST_CHILD), block(1));
  EXPECT_EQ(w(block(0) + DL_BLOCK_LAST_CHILD), block(1));
  EXPECT_EQ(b(block(1) + DL_BLOCK_KIND), 1u);
  EXPECT_EQ(b(block(1) + DL_BLOCK_DEPTH), 1u);
  EXPECT_EQ(h(block(1) + DL_BLOCK_INDEX), 1u);
  EXPECT_EQ(w(block(2) + DL_BLOCK_PARENT), block(1));
  EXPECT_EQ(w(block(3) + DL_BLOCK_PARENT), block(1));
  EXPECT_EQ(w(block(2) + DL_BLOCK_PREV), 0u);
  EXPECT_EQ(w(block(2) + DL_BLOCK_NEXT), block(3));
  EXPECT_EQ(w(block(3) + DL_BLOCK_PREV), block(2));
  EXPECT_EQ(w(block(3) + DL_BLOCK_NEXT), 0u);
  EXPECT_EQ(w(block(1) + DL_BLOCK_FIRST_CHILD), block(2));
  EXPECT_EQ(w(block(1) + DL_BLOCK_LAST_CHILD), block(3));
  EXPECT_EQ(b(block(3) + DL_BLOCK_KIND), 2u);
  EXPECT_EQ(b(block(3) + DL_BLOCK_DEPTH), 2u);
  EXPECT_EQ(b(block(3) + DL_BLOCK_OPEN), 1u);
  for (u32 i = 1; i <= 3; ++i) EXPECT_EQ(b(block(i) + DL_BLOCK_IMPLIED_FLAG), 0u) << i;
  EXPECT_EQ(w(block(1) + DL_BLOCK_NEXT), 0u);
}

TEST_F(BlockPushTest, LaterPassesOnlyCountAndStack) {
  pass(1);
  psp_store_u8(block(1) + DL_BLOCK_IMPLIED_FLAG, 1);
  // A marker in the parent link: if it survives, the later pass has left the tree alone.
  psp_store_u32(block(1) + DL_BLOCK_PARENT, 0x1234);
  EXPECT_EQ(push(4), 0u);
  EXPECT_EQ(b(block(1) + DL_BLOCK_OPEN), 1u);
  EXPECT_EQ(w(block(1) + DL_BLOCK_PARENT), 0x1234u);
  EXPECT_EQ(b(block(1) + DL_BLOCK_KIND), 0u);
  EXPECT_EQ(b(block(1) + DL_BLOCK_IMPLIED_FLAG), 1u);
  EXPECT_EQ(w(block(0) + DL_BLOCK_FIRST_CHILD), 0u);
  EXPECT_EQ(h(DOC + DL_DOC_STATE_OPEN_STACK + 2), 1u);
}

TEST_F(BlockPushTest, LimitsOfTheTableAndTheStack) {
  // At the block limit the push must fail before touching either the count or the depth.
  psp_store_u16(DOC + DL_DOC_STATE_BLOCK_COUNT, 499);
  EXPECT_EQ(push(1), 0xFFFFFFFFu);
  EXPECT_EQ(h(DOC + DL_DOC_STATE_BLOCK_COUNT), 499u);
  EXPECT_EQ(depth(), 0u);
  psp_store_u16(DOC + DL_DOC_STATE_BLOCK_COUNT, 498);
  EXPECT_EQ(push(1), 0u);  // the 499th block
  // Now the depth is the limit: 15 + 1 reaches 16, so the push fails although records are left.
  psp_store_u16(DOC + DL_DOC_STATE_BLOCK_COUNT, 10);
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 15);
  psp_store_u8(DOC + DL_DOC_STATE_DEEPEST_DEPTH, 15);
  // A marker in the deepest stack entry, which the refused push must not overwrite.
  psp_store_u16(DOC + DL_DOC_STATE_OPEN_STACK + 2 * 15, 7);
  EXPECT_EQ(push(2), 0xFFFFFFFFu);
  EXPECT_EQ(depth(), 15u);
  EXPECT_EQ(b(DOC + DL_DOC_STATE_DEEPEST_DEPTH), 16u);
  // The count was raised before the depth check, so the refused push still consumed block 11. It
  // was never opened or given a kind.
  EXPECT_EQ(h(DOC + DL_DOC_STATE_BLOCK_COUNT), 11u);
  EXPECT_EQ(h(DOC + DL_DOC_STATE_CURRENT_BLOCK), 11u);
  EXPECT_EQ(b(block(11) + DL_BLOCK_OPEN), 0u);
  EXPECT_EQ(b(block(11) + DL_BLOCK_KIND), 0u);
  EXPECT_EQ(h(DOC + DL_DOC_STATE_OPEN_STACK + 2 * 15), 7u);
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 14);
  EXPECT_EQ(push(2), 0u);  // depth 15 is still allowed
  EXPECT_EQ(b(DOC + DL_DOC_STATE_DEEPEST_DEPTH), 16u);  // never lowered
}

TEST_F(BlockPushTest, TableSetupCopiesTheAttributes) {
  const u32 t = block(2);
  psp_store_u32(t + DL_BLOCK_PARENT, block(1));
  psp_store_u16(block(1) + DL_BLOCK_CELL_WIDTH_ATTR, 150);  // a cell's width for a table without one
  psp_store_u8(t + DL_BLOCK_COLUMN, 9);
  psp_store_u8(t + DL_BLOCK_ROW, 9);
  psp_store_u8(t + DL_BLOCK_CELLS_PLACED, 9);
  // A margin of 1 is below the 2 that a bordered table gets, so it has to be raised.
  psp_store_u16(SCRATCH + DL_TABLE_ATTRS_MARGIN, 1);
  psp_store_u16(SCRATCH + DL_TABLE_ATTRS_SPACING, 0x103);
  psp_store_u16(SCRATCH + DL_TABLE_ATTRS_HEIGHT, 40);
  psp_store_u8(SCRATCH + DL_TABLE_ATTRS_BORDER, 1);
  reg(R_A0) = t;
  call(dt::dl_table_block_setup::address);
  EXPECT_EQ(h(t + DL_BLOCK_WIDTH), 150u);
  EXPECT_EQ(h(t + DL_BLOCK_WIDTH_ATTR), 150u);
  EXPECT_EQ(h(t + DL_BLOCK_MIN_WIDTH), 150u);
  EXPECT_EQ(h(t + DL_BLOCK_HEIGHT), 40u);
  // 7 joins the width bits, 5, with the height bit, 2. The width counts as given even though it
  // came from the parent.
  EXPECT_EQ(b(t + DL_BLOCK_SIZE_FLAGS), 7u);
  EXPECT_EQ(b(t + DL_BLOCK_BORDER), 1u);
  EXPECT_EQ(b(t + DL_BLOCK_SPACING), 3u);  // the low byte
  EXPECT_EQ(b(t + DL_BLOCK_MARGIN), 2u);   // a bordered table while the parser switch is 0
  EXPECT_EQ(b(t + DL_BLOCK_COLUMN), 0u);
  EXPECT_EQ(b(t + DL_BLOCK_ROW), 0u);
  EXPECT_EQ(b(t + DL_BLOCK_CELLS_PLACED), 0u);
}

TEST_F(BlockPushTest, TableSetupEdgeCases) {
  // The wanted width is the larger of the attribute and 2 * (border + spacing): 10 against 14
  // gives 14, 20 against 14 stays 20. A width of 0 raised to 2 by the border alone sets no width
  // flags, since these follow the attribute.
  struct Case {
    u32 width, border, spacing, margin, parser, parent, flags_in;
    u32 want_width, want_margin, want_flags;
  } const cases[] = {
      {0, 1, 0, 0, 0, 0, 0, 2, 2, 0},    {0, 1, 0, 0, 1, 0, 0, 2, 0, 0},   // the switch set: no margin
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},    {0, 1, 0, 3, 0, 0, 0, 2, 3, 0},
      {10, 4, 3, 0, 1, 0, 0, 14, 0, 5},  {20, 4, 3, 0, 1, 0, 0x10, 20, 0, 0x15},
      {0, 2, 2, 1, 0, 1, 0, 150, 2, 5},  // the parent's cell width is taken
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " " << c.border << " " << c.spacing << " " << c.margin << " "
                                    << c.parser << " " << c.parent);
    const u32 t = block(2);
    psp_store_u32(t + DL_BLOCK_PARENT, c.parent != 0 ? block(1) : 0);
    psp_store_u16(block(1) + DL_BLOCK_CELL_WIDTH_ATTR, 150);
    // Setup only adds flag bits, so each case needs its own starting value.
    psp_store_u8(t + DL_BLOCK_SIZE_FLAGS, c.flags_in);
    // Setup writes an inherited width and a raised margin back into the scratch attributes, so
    // these are refilled for each case.
    psp_store_u16(SCRATCH + DL_TABLE_ATTRS_WIDTH, c.width);
    psp_store_u16(SCRATCH + DL_TABLE_ATTRS_HEIGHT, 0);
    psp_store_u16(SCRATCH + DL_TABLE_ATTRS_SPACING, c.spacing);
    psp_store_u16(SCRATCH + DL_TABLE_ATTRS_MARGIN, c.margin);
    psp_store_u8(SCRATCH + DL_TABLE_ATTRS_BORDER, c.border);
    psp_store_u8(DOC + DL_DOC_STATE_PARSER_SWITCH, c.parser);
    reg(R_A0) = t;
    call(dt::dl_table_block_setup::address);
    EXPECT_EQ(h(t + DL_BLOCK_WIDTH), c.want_width);
    EXPECT_EQ(b(t + DL_BLOCK_MARGIN), c.want_margin);
    EXPECT_EQ(b(t + DL_BLOCK_SIZE_FLAGS), c.want_flags);
  }
  // A height alone sets bit 1 only.
  psp_store_u16(SCRATCH + DL_TABLE_ATTRS_WIDTH, 0);
  psp_store_u16(SCRATCH + DL_TABLE_ATTRS_HEIGHT, 9);
  psp_store_u32(block(2) + DL_BLOCK_PARENT, 0);
  psp_store_u8(block(2) + DL_BLOCK_SIZE_FLAGS, 0);
  reg(R_A0) = block(2);
  call(dt::dl_table_block_setup::address);
  EXPECT_EQ(b(block(2) + DL_BLOCK_SIZE_FLAGS), 2u);
  pass(0);  // only the measuring pass sets a table up
  psp_store_u16(block(2) + DL_BLOCK_WIDTH, 77);
  reg(R_A0) = block(2);
  call(dt::dl_table_block_setup::address);
  EXPECT_EQ(h(block(2) + DL_BLOCK_WIDTH), 77u);
}

TEST_F(BlockPushTest, PageLevelTableStandsAtThePenAndIsCentredWhenDrawn) {
  const u32 t = block(1);
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 1);
  psp_store_u32(SCRATCH + DL_TABLE_ATTRS_COLOUR, 0xC0);
  psp_store_u32(SCRATCH + DL_TABLE_ATTRS_SECOND_COLOUR, 0xC1);
  // The pen's X of 5 and the page's indent of 8 give the uncentred X of 13 used throughout this
  // test.
  psp_store_u16(DOC + DL_DOC_STATE_PAGE_CURSOR + DL_TEXT_CURSOR_FRAGMENT_X, 5);
  psp_store_u16(DOC + DL_DOC_STATE_PAGE_CURSOR + DL_TEXT_CURSOR_FRAGMENT_Y, 70);
  psp_store_u16(block(0) + DL_BLOCK_INDENT, 8);
  psp_store_u8(block(0) + DL_BLOCK_CENTRING, 1);
  psp_store_u16(DOC + DL_DOC_STATE_AVAILABLE_WIDTH, 464);
  psp_store_u16(t + DL_BLOCK_WIDTH, 101);
  psp_store_u8(t + DL_BLOCK_BORDER, 3);
  reg(R_A0) = t;
  call(dt::dl_table_place::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(w(t + DL_BLOCK_COLOUR), 0xC0u);
  EXPECT_EQ(w(t + DL_BLOCK_SECOND_COLOUR), 0xC1u);
  EXPECT_EQ(h(t + DL_BLOCK_X), 13u);  // measuring: not centred
  EXPECT_EQ(h(t + DL_BLOCK_Y), 70u);
  EXPECT_EQ(h(t + DL_BLOCK_CONTENT_X), 3u);
  EXPECT_EQ(h(t + DL_BLOCK_CONTENT_Y), 3u);
  // In a drawing pass the page's centring flag, set all along, takes effect.
  pass(0);
  // A changed colour that must not reach the record, because colours are copied only while
  // measuring.
  psp_store_u32(SCRATCH + DL_TABLE_ATTRS_COLOUR, 0xD0);
  reg(R_A0) = t;
  call(dt::dl_table_place::address);
  EXPECT_EQ(w(t + DL_BLOCK_COLOUR), 0xC0u);  // colours only while measuring
  EXPECT_EQ(h(t + DL_BLOCK_X), 13u + 177u);  // (464 - 101 - 8) / 2
  psp_store_u16(t + DL_BLOCK_WIDTH, 500);   // wider than the page: moved left, toward zero
  reg(R_A0) = t;
  call(dt::dl_table_place::address);
  EXPECT_EQ(h(t + DL_BLOCK_X), (13u - 22u) & 0xFFFF);  // (464 - 500 - 8) / 2 = -22
  // X returns to exactly 13, which shows that the earlier centring offsets were not kept.
  psp_store_u8(block(0) + DL_BLOCK_CENTRING, 0);
  reg(R_A0) = t;
  call(dt::dl_table_place::address);
  EXPECT_EQ(h(t + DL_BLOCK_X), 13u);
}

TEST_F(BlockPushTest, NestedTableTakesItsCellsAlignment) {
  const u32 t = block(5), p = block(4);
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 4);
  // At depth 4 a table needs a parent to be placed in, so a parent link of 0 gives the failure
  // result.
  reg(R_A0) = t;
  call(dt::dl_table_place::address);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);  // no parent
  psp_store_u32(t + DL_BLOCK_PARENT, p);
  psp_store_u16(p + DL_BLOCK_X, 100);
  psp_store_u16(p + DL_BLOCK_Y, 200);
  psp_store_u16(p + DL_BLOCK_CONTENT_X, 4);
  psp_store_u16(p + DL_BLOCK_INDENT, 6);
  // The cell cursor's line becomes the cell's content Y, putting the table at 200 + 30 = 230
  // before alignment.
  psp_store_u16(DOC + DL_DOC_STATE_CELL_CURSOR + DL_TEXT_CURSOR_LINE_Y, 30);
  psp_store_u8(p + DL_BLOCK_HALIGN, 3);
  psp_store_u8(p + DL_BLOCK_VALIGN, 3);
  psp_store_u16(p + DL_BLOCK_WIDTH, 120);
  psp_store_u16(p + DL_BLOCK_HEIGHT, 90);
  psp_store_u16(p + DL_BLOCK_CONTENT_HEIGHT, 50);
  psp_store_u16(t + DL_BLOCK_WIDTH, 80);
  psp_store_u16(t + DL_BLOCK_CONTENT_HEIGHT, 20);
  psp_store_u32(SCRATCH + DL_TABLE_ATTRS_COLOUR, 0xC0);
  psp_store_u32(SCRATCH + DL_TABLE_ATTRS_SECOND_COLOUR, 0xC1);
  reg(R_A0) = t;
  call(dt::dl_table_place::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(w(t + DL_BLOCK_COLOUR), 0xC0u);  // measuring: the colours too
  EXPECT_EQ(w(t + DL_BLOCK_SECOND_COLOUR), 0xC1u);
  EXPECT_EQ(b(t + DL_BLOCK_HALIGN), 3u);
  EXPECT_EQ(b(t + DL_BLOCK_VALIGN), 3u);
  EXPECT_EQ(h(p + DL_BLOCK_CONTENT_Y), 30u);
  EXPECT_EQ(h(t + DL_BLOCK_X), 110u);  // measuring: 100 + 4 + 6, not aligned
  EXPECT_EQ(h(t + DL_BLOCK_Y), 230u);
  // Drawing starts from X 110 and Y 230. The cell leaves 120 - 80 = 40 across and 90 - 50 = 40
  // down, taken whole for right or bottom and halved for centre or middle. With a row span the 80
  // replaces the 90, leaving 30, or 15 when halved.
  struct Case {
    u32 halign, valign, centring, width_attr, row_span;
    u32 x, y;
  } const cases[] = {
      {3, 3, 0, 0, 0, 150, 270},    // right: + 120 - 0 - 80; bottom: + 90 - 50
      {2, 2, 0, 0, 0, 130, 230},    // centre: + 20; top: nothing
      {1, 1, 0, 0, 0, 110, 250},    // left; middle: + 20
      {1, 1, 1, 0, 0, 130, 250},    // the cell's centring switch
      {3, 3, 0, 100, 0, 130, 270},  // the cell's width attribute comes first
      {3, 3, 0, 60, 0, 110, 270},   // not narrower than that: not moved
      {3, 3, 0, 0, 2, 150, 260},    // a spanning cell: its alignment height 80 - 50
      {1, 1, 0, 0, 2, 110, 245},
  };
  pass(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.halign << " " << c.valign << " " << c.centring << " " << c.width_attr
                                    << " " << c.row_span);
    // Only the cell's alignment is set, since placement copies it into the table on each call
    // before using it.
    psp_store_u8(p + DL_BLOCK_HALIGN, c.halign);
    psp_store_u8(p + DL_BLOCK_VALIGN, c.valign);
    psp_store_u8(p + DL_BLOCK_CENTRING, c.centring);
    psp_store_u16(p + DL_BLOCK_WIDTH_ATTR, c.width_attr);
    psp_store_u8(p + DL_BLOCK_ROW_SPAN, c.row_span);
    // Set in each case, so the cases without a row span also show that it is ignored there: bottom
    // gives 270 rather than 260.
    psp_store_u16(p + DL_BLOCK_SPAN_HEIGHT, 80);
    reg(R_A0) = t;
    call(dt::dl_table_place::address);
    EXPECT_EQ(h(t + DL_BLOCK_X), c.x);
    EXPECT_EQ(h(t + DL_BLOCK_Y), c.y);
  }
  // The last case's middle alignment and row span are still in force and would give 245. Equal
  // heights fail the strict comparison, so Y stays at 230.
  psp_store_u16(t + DL_BLOCK_CONTENT_HEIGHT, 90);  // as high as the cell: not moved down
  reg(R_A0) = t;
  call(dt::dl_table_place::address);
  EXPECT_EQ(h(t + DL_BLOCK_Y), 230u);
}

TEST_F(BlockPushTest, CellContentOffsetByVerticalAlignment) {
  const u32 c = block(3);
  psp_store_u16(DOC + DL_DOC_STATE_CELL_CURSOR + DL_TEXT_CURSOR_LINE_Y, 7);
  // The offset starts from height + 7 - content: 50 + 7 - 20 = 37 for bottom, 18 for middle.
  // Alignment 0 acts like 1, as middle. Flag bit 0 forces 0, while bit 1 has no effect. A row span
  // uses 70 instead of 50, giving 57. A height of 0 with content 10 gives -3, stored as 0xFFFD.
  struct Case {
    u32 flags, valign, height, span_height, row_span, content;
    u32 offset;
  } const cases[] = {
      {0, 2, 50, 0, 0, 20, 0},    {0, 3, 50, 0, 0, 20, 37},   {0, 1, 50, 0, 0, 20, 18},
      {0, 0, 50, 0, 0, 20, 18},   {1, 3, 50, 0, 0, 20, 0},    {2, 3, 50, 0, 0, 20, 37},
      {0, 3, 50, 70, 1, 20, 57},  {0, 1, 0, 0, 0, 10, 0xFFFF},  // E = -3 halves to -1
      {0, 3, 0, 0, 0, 10, 0xFFFD},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.flags << " " << k.valign << " " << k.row_span << " " << k.content);
    psp_store_u8(c + DL_BLOCK_FLAGS, k.flags);
    psp_store_u8(c + DL_BLOCK_VALIGN, k.valign);
    psp_store_u16(c + DL_BLOCK_HEIGHT, k.height);
    psp_store_u16(c + DL_BLOCK_SPAN_HEIGHT, k.span_height);
    psp_store_u8(c + DL_BLOCK_ROW_SPAN, k.row_span);
    psp_store_u16(c + DL_BLOCK_CONTENT_HEIGHT, k.content);
    // A marker, so that an expected 0 proves the routine wrote it.
    psp_store_u16(c + DL_BLOCK_VALIGN_OFFSET, 0x5555);
    reg(R_A0) = c;
    call(dt::dl_block_valign::address);
    EXPECT_EQ(h(c + DL_BLOCK_VALIGN_OFFSET), k.offset);
  }
}

}  // namespace
