// The horizontal rule by pass, in a cell's measuring pass, its width rules and its centring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/download_task/document_layout/layout_test_fixture.h"
#include "game_records/download_task/dl_block.h"
#include "game_records/download_task/dl_line_extent.h"
#include "game_records/download_task/dl_rule_attrs.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace {

namespace dt = game::download_task;

// Runs dl_rule_layout on a prepared document state, with the three routines it calls replaced by
// fakes that log their arguments or just their turn. The cases vary the pass mode, the open depth
// and the output switch, then check the log, the cursor, the line extent and the block. Each case
// goes through rule(), which refills the scratch attributes that the layout itself changes.
constexpr u32 SCRATCH = LayoutTest::DOC + DL_DOC_STATE_SCRATCH;
constexpr u32 PAGE = LayoutTest::DOC + DL_DOC_STATE_PAGE_CURSOR;
constexpr u32 BLOCK = LayoutTest::DOC + DL_DOC_STATE_BLOCKS;
constexpr u32 EXTENT = LayoutTest::DOC + DL_DOC_STATE_LINE_EXTENTS + 4 * 3;

class RuleTest : public LayoutTest {
 protected:
  std::vector<std::string> log;
  void SetUp() override {
    LayoutTest::SetUp();
    psp_store_u16(DOC + DL_DOC_STATE_LINE_INDEX, 3);
    fake_fn(dt::dl_item_rule::address, [this] {
      log.push_back("rule " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                    std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
    });
    // Gives "bottom 1" only when the cursor passed on is the page's own.
    fake_fn(dt::dl_page_bottom_update::address, [this] { log.push_back("bottom " + std::to_string(reg(R_A0) == PAGE)); });
    // The line index is not moved here, so several rules in one test keep using the same extent
    // record.
    fake_fn(dt::dl_line_index_advance::address, [this] { log.push_back("line"); });
    psp_store_u16(PAGE + DL_TEXT_CURSOR_LINE_LIMIT, 464);
    psp_store_u16(PAGE + DL_TEXT_CURSOR_FRAGMENT_Y, 50);
    psp_store_u16(PAGE + DL_TEXT_CURSOR_LINE_Y, 50);
  }
  // Height and width are stored anew for each rule because the layout clears the height and writes
  // the resolved width back: a width of 0 would come back as 464. Clearing the log makes log[0]
  // this rule's first call.
  void rule(u32 height, u32 width, u32 centre) {
    psp_store_u16(SCRATCH + DL_RULE_ATTRS_BAR_HEIGHT, height);
    psp_store_u16(SCRATCH + DL_RULE_ATTRS_BAR_WIDTH, width);
    log.clear();
    reg(R_A0) = centre;
    call(dt::dl_rule_layout::address);
  }
  u32 h(u32 at) { return psp_load_u16(at); }
};

TEST_F(RuleTest, WholeLineRuleInTheDrawingPass) {
  psp_store_u8(DOC + DL_DOC_STATE_OUTPUT_ON, 1);
  rule(4, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"rule 0 60 464 64", "bottom 1", "line"}));
  // 50 + 10 above + 4 of bar + 10 below.
  EXPECT_EQ(h(PAGE + DL_TEXT_CURSOR_FRAGMENT_Y), 74u);
  EXPECT_EQ(h(PAGE + DL_TEXT_CURSOR_LINE_Y), 74u);
  EXPECT_EQ(h(SCRATCH + DL_RULE_ATTRS_BAR_WIDTH), 464u);
  EXPECT_EQ(h(SCRATCH + DL_RULE_ATTRS_BAR_HEIGHT), 0u);
}

TEST_F(RuleTest, WidthsAndCentring) {
  psp_store_u8(DOC + DL_DOC_STATE_OUTPUT_ON, 1);
  psp_store_u16(PAGE + DL_TEXT_CURSOR_X_ORIGIN, 5);
  psp_store_u16(PAGE + DL_TEXT_CURSOR_FRAGMENT_X, 6);
  psp_store_u16(BLOCK + DL_BLOCK_INDENT, 7);
  psp_store_u16(BLOCK + DL_BLOCK_VALIGN_OFFSET, 3);
  psp_store_u16(PAGE + DL_TEXT_CURSOR_Y_ORIGIN, 100);
  rule(2, 1, 0);  // 1 becomes 2
  EXPECT_EQ(log[0], "rule 18 163 20 165");  // x = 6 + 5 + 7; y0 = 100 + 3 + 60
  psp_store_u16(EXTENT + DL_LINE_EXTENT_WIDTH, 64);
  rule(2, 100, 1);  // centred in the room after the recorded edge: (464 - 64) / 2 = 200
  // The first rule left the cursor at 60 + 2 + 10 = 72, so here y0 = 100 + 3 + 82 = 185.
  EXPECT_EQ(log[0], "rule 218 185 318 187");
  psp_store_u16(EXTENT + DL_LINE_EXTENT_WIDTH, 500);
  rule(2, 100, 1);  // no room left: not moved
  EXPECT_EQ(log[0], "rule 18 207 118 209");
  rule(2, 0, 0);  // the line from the indent on
  EXPECT_EQ(h(SCRATCH + DL_RULE_ATTRS_BAR_WIDTH), 457u);
}

TEST_F(RuleTest, LinePassRecordsTheLineAndOtherPassesDrawNothing) {
  psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 1);
  rule(4, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"bottom 1", "line"}));
  EXPECT_EQ(h(EXTENT + DL_LINE_EXTENT_WIDTH), 464u);
  EXPECT_EQ(h(EXTENT + DL_LINE_EXTENT_HEIGHT), 24u);
  EXPECT_EQ(h(BLOCK + DL_BLOCK_CONTENT_HEIGHT), 74u);
  EXPECT_EQ(h(SCRATCH + DL_RULE_ATTRS_BAR_WIDTH), 464u);  // 464 outside the drawing pass
  psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 0xF6);
  // A limit other than 464 lets the width check below tell the fixed page width from the cursor's
  // limit.
  psp_store_u16(PAGE + DL_TEXT_CURSOR_LINE_LIMIT, 300);
  rule(4, 0, 0);  // measuring on the page: moves on as well
  EXPECT_EQ(log, (std::vector<std::string>{"bottom 1", "line"}));
  EXPECT_EQ(h(SCRATCH + DL_RULE_ATTRS_BAR_WIDTH), 464u);
  EXPECT_EQ(h(PAGE + DL_TEXT_CURSOR_LINE_Y), 98u);
  EXPECT_EQ(h(DOC + DL_DOC_STATE_PAGE_WIDTH), 0u);
}

TEST_F(RuleTest, MeasuredInACellOnly) {
  psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 0xF6);
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 1);
  psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, 2);
  const u32 b = BLOCK + 2 * DL_BLOCK_SIZE;
  psp_store_u16(b + DL_BLOCK_INDENT, 10);
  psp_store_u16(b + DL_BLOCK_MIN_WIDTH, 5);
  psp_store_u16(b + DL_BLOCK_MAX_WIDTH, 300);
  rule(4, 200, 0);
  EXPECT_TRUE(log.empty());
  // 200 + 10 of indent raises the minimum from 5, while the maximum of 300 is already larger and
  // stays.
  EXPECT_EQ(h(b + DL_BLOCK_MIN_WIDTH), 210u);
  EXPECT_EQ(h(b + DL_BLOCK_MAX_WIDTH), 300u);
  // The measuring branch leaves before the height is cleared and before the cursor is moved.
  EXPECT_EQ(h(SCRATCH + DL_RULE_ATTRS_BAR_HEIGHT), 4u);
  EXPECT_EQ(h(DOC + DL_DOC_STATE_CELL_CURSOR + DL_TEXT_CURSOR_FRAGMENT_Y), 0u);
}

}  // namespace
