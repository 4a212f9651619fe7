// The image attributes' reset and the image's placing by pass, on the page and in a cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/download_task/document_layout/layout_test_fixture.h"
#include "game_records/download_task/dl_block.h"
#include "game_records/download_task/dl_image_attrs.h"
#include "game_records/download_task/dl_line_extent.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace {

namespace dt = game::download_task;

constexpr u32 SCRATCH = LayoutTest::DOC + DL_DOC_STATE_SCRATCH;
constexpr u32 PAGE = LayoutTest::DOC + DL_DOC_STATE_PAGE_CURSOR;
constexpr u32 CELL = LayoutTest::DOC + DL_DOC_STATE_CELL_CURSOR;
// BLOCK and EXTENT are entry 0 of their arrays, matching a current block and line index of 0;
// these tests set neither index.
constexpr u32 BLOCK = LayoutTest::DOC + DL_DOC_STATE_BLOCKS;
constexpr u32 EXTENT = LayoutTest::DOC + DL_DOC_STATE_LINE_EXTENTS;

// Runs the real placing code with its three callees faked, so the log shows which were called, in
// what order and with which coordinates.
class ImagePlaceTest : public LayoutTest {
 protected:
  std::vector<std::string> log;
  void SetUp() override {
    LayoutTest::SetUp();
    // The last number is the line's index, worked out from the extent address at 4 bytes an entry:
    // 0 for the starting line, 1 after one break.
    fake_fn(dt::dl_image_emit::address, [this] {
      log.push_back("emit " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                    std::to_string((reg(R_A2) - EXTENT) / 4));
    });
    // Acts out a break: fragment x returns to 0 and the caller's slot moves on by one extent. The
    // result has a bit set above the low 16, so an x of 7 in the log proves that the upper half is
    // dropped.
    fake_fn(dt::dl_line_break_plain::address, [this] {
      log.push_back("break " + std::to_string(reg(R_A3)));
      psp_store_u16(reg(R_A2) + DL_TEXT_CURSOR_FRAGMENT_X, 0);
      psp_store_u32(reg(R_A1), psp_load_u32(reg(R_A1)) + 4);
      reg(R_V0) = 0x10007;
    });
    // The line offset becomes 5 only during this call, so a placing that read it beforehand would
    // miss it.
    fake_fn(dt::dl_doc_block_place::address, [this] {
      log.push_back("place");
      psp_store_u16(BLOCK + DL_BLOCK_LINE_OFFSET, 5);
    });
    psp_store_u16(SCRATCH + DL_IMAGE_ATTRS_WIDTH, 40);
    psp_store_u16(SCRATCH + DL_IMAGE_ATTRS_HEIGHT, 25);
    psp_store_u16(PAGE + DL_TEXT_CURSOR_LINE_LIMIT, 100);
    psp_store_u16(PAGE + DL_TEXT_CURSOR_X_ORIGIN, 3);
    psp_store_u16(PAGE + DL_TEXT_CURSOR_Y_ORIGIN, 50);
    psp_store_u16(PAGE + DL_TEXT_CURSOR_FRAGMENT_Y, 20);
    psp_store_u16(BLOCK + DL_BLOCK_INDENT, 2);
    psp_store_u16(BLOCK + DL_BLOCK_VALIGN_OFFSET, 4);
  }
  // Clears the log first, so each expectation sees a single placing. It sets the page cursor only;
  // the cell test calls the function directly.
  void place(u32 fragment_x) {
    log.clear();
    psp_store_u16(PAGE + DL_TEXT_CURSOR_FRAGMENT_X, fragment_x);
    call(dt::dl_image_place::address);
  }
  void pass(u8 mode) { psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, mode); }
  u32 h(u32 at) { return psp_load_u16(at); }
};

TEST_F(ImagePlaceTest, ResetGivesAThirtyPixelPicture) {
  // A nonzero fill makes every zero found later proof of a write, and it reaches past the 768
  // bytes of the three texts so that untouched fields can be checked too.
  for (u32 i = 0; i < 800; ++i) psp_store_u8(SCRATCH + i, 0x55);
  fake_fn(game::eboot::memset::address, [this] {
    for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    reg(R_V0) = reg(R_A0);
  });
  call(dt::dl_image_attrs_reset::address);
  // Three texts of 256 bytes each, lying back to back from the start of the scratch area.
  for (u32 i = 0; i < 768; ++i) {
    if (psp_load_u8(SCRATCH + i) != 0) ADD_FAILURE() << "byte " << i;
  }
  EXPECT_EQ(h(SCRATCH + DL_IMAGE_ATTRS_WIDTH), 30u);
  EXPECT_EQ(h(SCRATCH + DL_IMAGE_ATTRS_HEIGHT), 30u);
  EXPECT_EQ(psp_load_u8(SCRATCH + DL_IMAGE_ATTRS_OPTION), 0u);
  // The byte after the option and the x0 field keep the fill, so the reset does not clear the
  // whole record.
  EXPECT_EQ(psp_load_u8(SCRATCH + DL_IMAGE_ATTRS_OPTION + 1), 0x55u);
  EXPECT_EQ(h(SCRATCH + DL_IMAGE_ATTRS_X0), 0x5555u);
}

TEST_F(ImagePlaceTest, PlacedAtThePenOrOnANewLine) {
  pass(1);
  place(0);  // the first thing on the line: never moved, even when too wide
  EXPECT_EQ(log, std::vector<std::string>{"emit 5 70 0"});  // 0 + 2 + 3; 0 + 50 + 20
  EXPECT_EQ(h(PAGE + DL_TEXT_CURSOR_PEN_X), 40u);
  EXPECT_EQ(h(PAGE + DL_TEXT_CURSOR_FRAGMENT_X), 40u);
  EXPECT_EQ(psp_load_u8(PAGE + DL_TEXT_CURSOR_LINE_USED), 1u);
  place(58);  // 60 + 40 = 100 fits
  EXPECT_EQ(log, std::vector<std::string>{"emit 63 70 0"});
  place(59);  // 61 + 40 passes: the next line
  EXPECT_EQ(log, (std::vector<std::string>{"break 61", "emit 7 70 1"}));
  EXPECT_EQ(h(PAGE + DL_TEXT_CURSOR_PEN_X), 40u);  // from the new line's fragment x
  // Flag 2 forbids wrapping, so the same position that just broke now stays: 59 + 2 + 3 = 64.
  psp_store_u8(BLOCK + DL_BLOCK_FLAGS, 2);
  place(59);  // no wrapping
  EXPECT_EQ(log, std::vector<std::string>{"emit 64 70 0"});
  psp_store_u8(BLOCK + DL_BLOCK_FLAGS, 1);
  place(59);  // keeping spaces alone still breaks
  EXPECT_EQ(log[0], "break 61");
}

TEST_F(ImagePlaceTest, DrawingPassAlignsFirst) {
  pass(0);
  // Before alignment x is 10 + 2 + 3 = 15; the fake's line offset and the block's vertical offset
  // of 4 are added only in this pass.
  place(10);
  EXPECT_EQ(log, (std::vector<std::string>{"place", "emit 20 74 0"}));  // 15 + 5; 4 + 50 + 20
}

TEST_F(ImagePlaceTest, LinePassAndMeasuringPassOnThePage) {
  pass(1);
  // Starts below the image's height of 25, so the extent has to be raised.
  psp_store_u16(EXTENT + DL_LINE_EXTENT_HEIGHT, 10);
  place(0);
  EXPECT_EQ(h(EXTENT + DL_LINE_EXTENT_WIDTH), 40u);
  EXPECT_EQ(h(EXTENT + DL_LINE_EXTENT_HEIGHT), 25u);
  EXPECT_EQ(h(BLOCK + DL_BLOCK_CONTENT_HEIGHT), 0u);  // not in a cell
  // The byte form of the measuring mode, which the code sees sign-extended.
  pass(0xF6);
  psp_store_u16(DOC + DL_DOC_STATE_PAGE_WIDTH, 20);
  place(0);
  // The image's right edge: indent 2, origin 3 and width 40. The wider 464 below must survive the
  // same placing.
  EXPECT_EQ(h(DOC + DL_DOC_STATE_PAGE_WIDTH), 45u);
  psp_store_u16(DOC + DL_DOC_STATE_PAGE_WIDTH, 464);
  place(0);
  EXPECT_EQ(h(DOC + DL_DOC_STATE_PAGE_WIDTH), 464u);
}

TEST_F(ImagePlaceTest, InACell) {
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 1);
  pass(0xF6);
  psp_store_u16(BLOCK + DL_BLOCK_INDENT, 4);
  psp_store_u16(DOC + DL_DOC_STATE_RUN_WIDTH, 10);
  psp_store_u8(CELL + DL_TEXT_CURSOR_LINE_USED, 250);
  call(dt::dl_image_place::address);
  // The cell's measuring branch returns before dl_image_emit.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(h(DOC + DL_DOC_STATE_RUN_WIDTH), 50u);
  EXPECT_EQ(psp_load_u8(CELL + DL_TEXT_CURSOR_LINE_USED), 34u);  // 250 + 40, modulo 256
  EXPECT_EQ(h(BLOCK + DL_BLOCK_MAX_WIDTH), 54u);
  EXPECT_EQ(h(BLOCK + DL_BLOCK_MIN_WIDTH), 44u);
  psp_store_u8(BLOCK + DL_BLOCK_FLAGS, 2);
  call(dt::dl_image_place::address);
  // The second image brings the run to 90, and the indent of 4 makes 94 for both maximum and
  // minimum.
  EXPECT_EQ(h(BLOCK + DL_BLOCK_MIN_WIDTH), 94u);  // no wrapping: the widest line
  psp_store_u8(BLOCK + DL_BLOCK_FLAGS, 0);
  pass(1);
  // Wide enough that the images placed in the cell from here on stay on their line.
  psp_store_u16(CELL + DL_TEXT_CURSOR_LINE_LIMIT, 500);
  psp_store_u16(CELL + DL_TEXT_CURSOR_LINE_Y, 33);
  psp_store_u16(DOC + DL_DOC_STATE_RUN_WIDTH, 0);
  call(dt::dl_image_place::address);
  EXPECT_EQ(h(DOC + DL_DOC_STATE_RUN_WIDTH), 40u);
  // Comes from the cell cursor's line y, not from the image's height of 25.
  EXPECT_EQ(h(BLOCK + DL_BLOCK_CONTENT_HEIGHT), 33u);
  psp_store_u16(SCRATCH + DL_IMAGE_ATTRS_WIDTH, 0);  // a zero-wide image in a cell leaves the byte
  psp_store_u8(CELL + DL_TEXT_CURSOR_LINE_USED, 0);
  call(dt::dl_image_place::address);
  EXPECT_EQ(psp_load_u8(CELL + DL_TEXT_CURSOR_LINE_USED), 0u);
}

}  // namespace
