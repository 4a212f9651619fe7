// The line index and slot, a cursor's new line, the two line breaks and the inline box placing
// in each pass, in a table and on the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/download_task/document_layout/layout_test_fixture.h"
#include "game_records/download_task/dl_block.h"
#include "game_records/download_task/dl_line_extent.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace {

namespace dt = game::download_task;

// Block record 2 matches the current-block index that SetUp stores, so the block the placing code
// looks up is the one the tests fill. Change the two together.
constexpr u32 BLOCK = LayoutTest::DOC + DL_DOC_STATE_BLOCKS + DL_BLOCK_SIZE * 2;
constexpr u32 PAGE = LayoutTest::DOC + DL_DOC_STATE_PAGE_CURSOR;
constexpr u32 CELL = LayoutTest::DOC + DL_DOC_STATE_CELL_CURSOR;
// SLOT is a guest word that holds the address of the current extent record, and the routines
// advance it in place. XW and YW are the words through which a box's x and y go in and come back.
constexpr u32 SLOT = 0x08A00000, XW = 0x08A00010, YW = 0x08A00014;
constexpr u32 EXTENTS = LayoutTest::DOC + DL_DOC_STATE_LINE_EXTENTS;

// Runs the real line routines on guest memory, with the page bottom update and the block placing
// replaced by fakes that log the cursor they get as an offset from DOC. A test sets the pass, the
// line and a cursor, makes the call, then reads the results back from guest memory.
class LineAdvanceTest : public LayoutTest {
 protected:
  std::vector<std::string> log;
  void SetUp() override {
    LayoutTest::SetUp();
    psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, 2);
    fake_fn(dt::dl_page_bottom_update::address, [this] {
      log.push_back("bottom " + std::to_string(reg(R_A0) - DOC));
    });
    // Stores 6 in any pass, so a caller that reads the offset after the call shows it in its x, as
    // in 20 + 6 + 100 = 126.
    fake_fn(dt::dl_doc_block_place::address, [this] {
      log.push_back("place " + std::to_string(reg(R_A0) - DOC));
      psp_store_u16(BLOCK + DL_BLOCK_LINE_OFFSET, 6);  // the new line's shift
    });
  }
  // The index and the slot must name the same record, because dl_line_advance steps both without
  // comparing them. No record is written here, so k may lie past the last one.
  void set_line(u32 k) {
    psp_store_u16(DOC + DL_DOC_STATE_LINE_INDEX, k);
    psp_store_u32(SLOT, EXTENTS + 4 * k);
  }
  // The mode is a signed byte: -10 is stored as 0xF6, and the code compares it sign-extended, as
  // 0xFFFFFFF6.
  void pass(s8 mode) { psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, static_cast<u8>(mode)); }
  u32 line() { return psp_load_u16(DOC + DL_DOC_STATE_LINE_INDEX); }
  void cursor(u32 t, u32 frag_x, u32 frag_y, u32 pen, u32 line_y, u32 ox, u32 oy, u32 limit) {
    psp_store_u16(t + DL_TEXT_CURSOR_FRAGMENT_X, frag_x);
    psp_store_u16(t + DL_TEXT_CURSOR_FRAGMENT_Y, frag_y);
    psp_store_u16(t + DL_TEXT_CURSOR_PEN_X, pen);
    psp_store_u16(t + DL_TEXT_CURSOR_LINE_Y, line_y);
    psp_store_u16(t + DL_TEXT_CURSOR_X_ORIGIN, ox);
    psp_store_u16(t + DL_TEXT_CURSOR_Y_ORIGIN, oy);
    psp_store_u16(t + DL_TEXT_CURSOR_LINE_LIMIT, limit);
    // A nonzero start value, so that the clearing by a new line can be seen.
    psp_store_u8(t + DL_TEXT_CURSOR_LINE_USED, 9);
  }
  void box(u32 x, u32 y, u32 w) {
    psp_store_u32(XW, 0xAAAA0000 | x);  // only the halves are the box's
    psp_store_u16(YW, y);
    psp_store_u16(YW + 2, 0xBBBB);
    reg(R_A0) = XW;
    reg(R_A1) = YW;
    // The bits above the low half are junk that the routine has to mask off, or the width would
    // not be w.
    reg(R_A2) = 0x30000 | w;
    reg(R_A3) = SLOT;
    call(dt::dl_inline_box_place::address);
    // The y result must be stored as a halfword; a word store would overwrite this marker.
    EXPECT_EQ(psp_load_u16(YW + 2), 0xBBBBu);
  }
  u32 bx() { return psp_load_u16(XW); }
  u32 by() { return psp_load_u16(YW); }
};

// Below 999 the index and the slot move together. At 999 both stay, and from 1200 the index is
// pulled back to 999 while the slot keeps its address.
TEST_F(LineAdvanceTest, LineIndexIsHeldAtTheLastRecord) {
  for (u32 k : {0u, 998u, 999u, 1200u}) {
    SCOPED_TRACE(k);
    set_line(k);
    call(dt::dl_line_index_advance::address);
    EXPECT_EQ(line(), k < 999 ? k + 1 : 999u);
    // The first call has already changed the index, so the line is set again before the second
    // routine runs.
    set_line(k);
    reg(R_A0) = SLOT;
    call(dt::dl_line_advance::address);
    EXPECT_EQ(line(), k < 999 ? k + 1 : 999u);
    EXPECT_EQ(psp_load_u32(SLOT), EXTENTS + 4 * k + (k < 999 ? 4 : 0));
  }
}

// The height comes from the record the slot points to, record 4 at byte 16. 0xFFF8 + 18 = 0x1000A,
// which leaves 10 in the halfword. The fragment start takes over the new pen and line y, while the
// origin stays.
TEST_F(LineAdvanceTest, NewLineStartsOneLineHeightLower) {
  set_line(4);
  psp_store_u16(EXTENTS + 16 + DL_LINE_EXTENT_HEIGHT, 18);
  cursor(CELL, 33, 1, 77, 0xFFF8, 5, 6, 100);
  reg(R_A0) = CELL;
  reg(R_A1) = SLOT;
  call(dt::dl_cursor_new_line::address);
  EXPECT_EQ(psp_load_u16(CELL + DL_TEXT_CURSOR_PEN_X), 0u);
  EXPECT_EQ(psp_load_u16(CELL + DL_TEXT_CURSOR_LINE_Y), 10u);  // wraps at 16 bits
  EXPECT_EQ(psp_load_u16(CELL + DL_TEXT_CURSOR_FRAGMENT_X), 0u);
  EXPECT_EQ(psp_load_u16(CELL + DL_TEXT_CURSOR_FRAGMENT_Y), 10u);
  EXPECT_EQ(psp_load_u8(CELL + DL_TEXT_CURSOR_LINE_USED), 0u);
  EXPECT_EQ(psp_load_u16(CELL + DL_TEXT_CURSOR_X_ORIGIN), 5u);
}

// Both breaks write the width in pass 1, the plain one just at open depth 0, and the plain one
// does not place the block. The width and the height belong to the ended line, so they must be
// used before the slot moves on: record 7 gets 98, and the slot ends at record 8.
TEST_F(LineAdvanceTest, LineBreaksRecordTheWidthAndStartTheNextLine) {
  struct Case {
    bool plain;
    s8 mode;
    u32 depth;
    bool width_written, placed;
  } const cases[] = {
      {false, 1, 0, true, true},  {false, 1, 1, true, true},   {false, 0, 0, false, true},
      {false, -10, 1, false, true}, {true, 1, 0, true, false}, {true, 1, 1, false, false},
      {true, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.plain << " " << int{c.mode} << " " << c.depth);
    log.clear();
    pass(c.mode);
    psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, c.depth);
    set_line(7);
    // A marker no case would compute, so an unwritten width reads back as 1.
    psp_store_u16(EXTENTS + 28 + DL_LINE_EXTENT_WIDTH, 1);
    psp_store_u16(EXTENTS + 28 + DL_LINE_EXTENT_HEIGHT, 20);
    psp_store_u32(DOC + DL_DOC_STATE_RUN_LENGTH, 12);
    cursor(PAGE, 40, 0, 50, 100, 8, 3, 200);
    psp_store_u16(BLOCK + DL_BLOCK_INDENT, 4);
    reg(R_A0) = BLOCK;
    reg(R_A1) = SLOT;
    reg(R_A2) = PAGE;
    reg(R_A3) = 90;
    call(c.plain ? u32{dt::dl_line_break_plain::address} : u32{dt::dl_line_break::address});
    EXPECT_EQ(reg(R_V0), 12u);  // fragment x 0 + origin 8 + indent 4
    EXPECT_EQ(psp_load_u16(EXTENTS + 28 + DL_LINE_EXTENT_WIDTH), c.width_written ? 98u : 1u);  // 90 + 8
    EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_RUN_LENGTH), 0u);
    EXPECT_EQ(psp_load_u16(PAGE + DL_TEXT_CURSOR_LINE_Y), 120u);
    EXPECT_EQ(line(), 8u);
    EXPECT_EQ(psp_load_u32(SLOT), EXTENTS + 32);
    // 52402 is the page cursor's offset in the state. The bottom update comes before the placing,
    // with the cursor already on its new line.
    std::vector<std::string> expected{"bottom 52402"};
    if (c.placed) expected.push_back("place 52402");
    EXPECT_EQ(log, expected);
  }
}

// In a table the pen, not the fragment x, tells whether the line has begun; the fragment x is 0 in
// these rows, yet lines still break. The line pass also copies the cursor's line y to the block's
// content height: 60 without a break, 60 + 20 = 80 after one.
TEST_F(LineAdvanceTest, BoxInATableFollowsThePass) {
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 1);
  psp_store_u16(BLOCK + DL_BLOCK_LINE_OFFSET, 3);
  psp_store_u16(BLOCK + DL_BLOCK_VALIGN_OFFSET, 5);
  set_line(0);
  struct Case {
    s8 mode;
    u32 pen, flags, x, w;
    u32 want_x, want_y, content;
    bool broke;
  } const cases[] = {
      {-10, 10, 0, 20, 500, 20, 7, 0, false},          // measuring: untouched
      {0, 10, 0, 20, 27, 123, 7 + 5 + 200, 0, false},  // 20 + 3 + 100; 23 + 27 = 50 fits
      {1, 10, 0, 20, 30, 120, 7 + 5 + 200, 60, false},
      {1, 10, 0, 20, 31, 100, 0 + 200 + 80, 80, true},  // 20 + 31 > 50: the line pass takes no offset
      {0, 10, 0, 20, 28, 100, 5 + 200 + 80, 0, true},   // 20 + 3 + 28 > 50
      {1, 0, 0, 20, 500, 120, 212, 60, false},          // at the line's start: overhangs
      {1, 10, 2, 20, 500, 120, 212, 60, false},         // no wrapping
      {1, 10, 1, 20, 31, 100, 280, 80, true},           // only bit 1 stops it
  };
  // The block's line offset is set once, before the loop. A row that breaks leaves the fake's 6
  // there for the rows after it, so the order of the rows matters to the drawing pass.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.mode} << " " << c.pen << " " << c.flags << " " << c.w);
    log.clear();
    pass(c.mode);
    set_line(0);
    psp_store_u16(EXTENTS + DL_LINE_EXTENT_HEIGHT, 20);
    psp_store_u8(BLOCK + DL_BLOCK_FLAGS, c.flags);
    psp_store_u16(BLOCK + DL_BLOCK_CONTENT_HEIGHT, 0);
    cursor(CELL, 0, 40, c.pen, 60, 100, 200, 50);
    box(c.x, 7, c.w);
    EXPECT_EQ(bx(), c.want_x);
    EXPECT_EQ(by(), c.want_y);
    EXPECT_EQ(psp_load_u16(BLOCK + DL_BLOCK_CONTENT_HEIGHT), c.content);
    EXPECT_EQ(line(), c.broke ? 1u : 0u);
  }
}

// On the page the fragment x takes the pen's part: with fragment x 0 a width of 500 stays on its
// line although the pen is 10. Outside the drawing pass a box that fits keeps its x and y, with no
// origin added, and the measuring pass can break lines here.
TEST_F(LineAdvanceTest, BoxOnThePage) {
  psp_store_u16(BLOCK + DL_BLOCK_LINE_OFFSET, 3);
  psp_store_u16(BLOCK + DL_BLOCK_INDENT, 1);
  struct Case {
    s8 mode;
    u32 frag_x, x, w;
    u32 want_x, want_y;
    bool broke;
  } const cases[] = {
      {1, 10, 20, 30, 20, 7, false},   {-10, 10, 20, 30, 20, 7, false},
      {1, 10, 20, 31, 101, 280, true},  // fragment x 0 after the break + origin 100 + indent 1; 60 + 20 + 200
      {-10, 10, 20, 31, 101, 280, true}, {1, 0, 20, 500, 20, 7, false},
      {0, 10, 20, 30, 0, 0, true},     // 20 + 6 + 100 = 126 > 50
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.mode} << " " << c.frag_x << " " << c.w);
    log.clear();
    pass(c.mode);
    set_line(0);
    psp_store_u16(EXTENTS + DL_LINE_EXTENT_HEIGHT, 20);
    psp_store_u16(BLOCK + DL_BLOCK_CONTENT_HEIGHT, 0);
    cursor(PAGE, c.frag_x, 40, 10, 60, 100, 200, 50);
    box(c.x, 7, c.w);
    // The drawing row just shows that the line breaks; its position is checked in the next test.
    if (c.mode != 0) {
      EXPECT_EQ(bx(), c.want_x);
      EXPECT_EQ(by(), c.want_y);
    }
    EXPECT_EQ(psp_load_u16(BLOCK + DL_BLOCK_CONTENT_HEIGHT), 0u);
    EXPECT_EQ(line(), c.broke ? 1u : 0u);
    // The line pass records the ended line: the box's x there and the origin.
    EXPECT_EQ(psp_load_u16(EXTENTS + DL_LINE_EXTENT_WIDTH), c.broke && c.mode == 1 ? 120u : 0u);
    // The cases share record 0, so a width left by one would show up in the next.
    psp_store_u16(EXTENTS + DL_LINE_EXTENT_WIDTH, 0);
  }
}

// Here the block is placed before the fit is tested, so the x compared with the limit already
// holds the shift and the origin. A box that fits keeps its y. After a break the x is rebuilt as 0
// + 100 + 1, without the shift.
TEST_F(LineAdvanceTest, BoxOnThePageInTheDrawingPassIsAlignedFirst) {
  pass(0);
  set_line(0);
  psp_store_u16(EXTENTS + DL_LINE_EXTENT_HEIGHT, 20);
  psp_store_u16(BLOCK + DL_BLOCK_INDENT, 1);
  cursor(PAGE, 10, 40, 10, 60, 100, 200, 300);
  box(20, 7, 30);  // 20 + 6 (the shift set by the alignment) + 100 = 126, fits in 300
  EXPECT_EQ(bx(), 126u);
  EXPECT_EQ(by(), 7u);
  EXPECT_EQ(log, std::vector<std::string>{"place 52402"});
  log.clear();
  // The first box did not break, so the line is still 0 and its height of 20 gives y 60 + 20 + 200
  // = 280.
  cursor(PAGE, 10, 40, 10, 60, 100, 200, 150);
  box(20, 7, 30);  // 126 + 30 > 150: the break gets x 126
  EXPECT_EQ(bx(), 101u);
  EXPECT_EQ(by(), 280u);
  // The first placing aligns the old line; the second comes from inside dl_line_break, for the new
  // one.
  EXPECT_EQ(log, (std::vector<std::string>{"place 52402", "bottom 52402", "place 52402"}));
}

}  // namespace
