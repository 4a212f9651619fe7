// The style attributes' reset, pushes within the depth limit and inside links, and the reset to
// the page's own style in each pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/download_task/document_layout/layout_test_fixture.h"
#include "game_records/download_task/dl_block.h"
#include "game_records/download_task/dl_style_attrs.h"

namespace {

namespace dt = game::download_task;

// Runs the three style routines against a document state prepared by hand and compares the levels
// they leave. The font metrics and view calls are replaced by fakes that append to a shared log,
// so the tests can check arguments, number of calls and their order. The push helper writes both
// scratch attributes itself, so a test needs no attribute reset before it.
constexpr u32 SCRATCH = LayoutTest::DOC + DL_DOC_STATE_SCRATCH;

class StyleStackTest : public LayoutTest {
 protected:
  std::vector<std::string> log;
  void SetUp() override {
    LayoutTest::SetUp();
    // The current block 2 has font 1 and record 0 has font 5, so the logged number tells which
    // block a routine read.
    psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, 2);
    psp_store_u8(DOC + DL_DOC_STATE_BLOCKS + DL_BLOCK_SIZE * 2 + DL_BLOCK_FONT, 1);
    psp_store_u8(DOC + DL_DOC_STATE_BLOCKS + DL_BLOCK_FONT, 5);  // record 0's
    // The size is read at the moment of the call, at the depth then stored. A selection made
    // before the depth moved would log the old level's size.
    fake_fn(dt::dl_font_metrics_select::address, [this] {
      log.push_back("metrics " + std::to_string(reg(R_A0)) + " size " +
                    std::to_string(psp_load_u8(DOC + DL_DOC_STATE_STYLE_SIZES + depth())));
    });
    fake_fn(dt::dl_view_set_background::address, [this] { log.push_back("background " + std::to_string(reg(R_A0))); });
    fake_fn(dt::dl_view_show_property_text::address, [this] { log.push_back("property " + text(reg(R_A0))); });
  }
  // Read unsigned: a stored 0xFFFF would show as 65535 here, though the push takes it as -1.
  u32 depth() { return psp_load_u16(DOC + DL_DOC_STATE_STYLE_DEPTH); }
  u32 colour(u32 i) { return psp_load_u32(DOC + DL_DOC_STATE_STYLE_COLOURS + 4 * i); }
  u32 size(u32 i) { return psp_load_u8(DOC + DL_DOC_STATE_STYLE_SIZES + i); }
  void push(u32 c, u32 s) {
    psp_store_u32(SCRATCH + DL_STYLE_ATTRS_COLOUR, c);
    psp_store_u8(SCRATCH + DL_STYLE_ATTRS_SIZE_GIVEN, s);
    call(dt::dl_style_push::address);
  }
};

TEST_F(StyleStackTest, AttributesResetToNotGiven) {
  // Twelve bytes are filled but the record has eight, so byte 8 must keep its 0x55.
  for (u32 i = 0; i < 12; ++i) psp_store_u8(SCRATCH + i, 0x55);
  call(dt::dl_style_attrs_reset::address);
  EXPECT_EQ(psp_load_u32(SCRATCH + DL_STYLE_ATTRS_COLOUR), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u8(SCRATCH + DL_STYLE_ATTRS_SIZE_GIVEN), 0xFFu);
  for (u32 i = 5; i < 8; ++i) EXPECT_EQ(psp_load_u8(SCRATCH + i), 0u);
  EXPECT_EQ(psp_load_u8(SCRATCH + 8), 0x55u);
}

TEST_F(StyleStackTest, PushTakesWhatTheTagGivesOverTheTopLevel) {
  psp_store_u32(DOC + DL_DOC_STATE_STYLE_COLOURS, 0x111111);
  psp_store_u8(DOC + DL_DOC_STATE_STYLE_SIZES, 3);
  push(0xFFFFFFFF, 0xFF);  // nothing given: a copy
  EXPECT_EQ(depth(), 1u);
  EXPECT_EQ(colour(1), 0x111111u);
  EXPECT_EQ(size(1), 3u);
  push(0, 0);  // black and size 0 are values
  EXPECT_EQ(colour(2), 0u);
  EXPECT_EQ(size(2), 0u);
  // Only bit 7 of the size byte counts: 0x80 takes size 0 from level 2, while the colour is the
  // tag's own.
  push(0xABCDEF, 0x80);  // a negative size byte is not given
  EXPECT_EQ(colour(3), 0xABCDEFu);
  EXPECT_EQ(size(3), 0u);
  // The reverse case: the colour's sign bit is set, so level 3's 0xABCDEF carries over and only
  // the size is new.
  push(0x80000000, 6);
  EXPECT_EQ(colour(4), 0xABCDEFu);
  EXPECT_EQ(size(4), 6u);
  // Font 1 comes from block 2, and size 6 is level 4's, so the metrics were selected after the
  // push took effect.
  EXPECT_EQ(log.back(), "metrics 1 size 6");
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_LINK_STYLE_COUNT), 0u);  // outside links not counted
}

TEST_F(StyleStackTest, DepthIsHeldAtFourteen) {
  // The fourteenth push reaches depth 14; the fifteenth writes level 15 without raising the depth.
  for (u32 i = 1; i <= 15; ++i) push(i, i & 7);
  EXPECT_EQ(depth(), 14u);
  EXPECT_EQ(colour(14), 14u);
  EXPECT_EQ(colour(15), 15u);  // written, never used
  // The depth is cut to 14 before the write, so the colour lands in level 15 and not in level 21.
  psp_store_u16(DOC + DL_DOC_STATE_STYLE_DEPTH, 20);  // beyond the limit: taken as 14
  push(0x77, 1);
  EXPECT_EQ(depth(), 14u);
  EXPECT_EQ(colour(15), 0x77u);
  // 15 is the lowest depth that gets cut.
  psp_store_u16(DOC + DL_DOC_STATE_STYLE_DEPTH, 15);
  push(0x78, 1);
  EXPECT_EQ(depth(), 14u);
  EXPECT_EQ(colour(15), 0x78u);
}

TEST_F(StyleStackTest, NegativeDepthIsSignedAndPushedToLevelZero) {
  // As -1 this is under the limit, so the push writes level -1 + 1 = 0 and stores depth 0. Both
  // attributes are given, so nothing is inherited from below level 0.
  psp_store_u16(DOC + DL_DOC_STATE_STYLE_DEPTH, 0xFFFF);
  push(0x99, 2);
  EXPECT_EQ(depth(), 0u);
  EXPECT_EQ(colour(0), 0x99u);
}

TEST_F(StyleStackTest, PushesInsideALinkAreCounted) {
  psp_store_u8(DOC + DL_DOC_STATE_LINK_STATE, 2);
  psp_store_u8(DOC + DL_DOC_STATE_LINK_STYLE_COUNT, 255);
  push(1, 1);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_LINK_STYLE_COUNT), 0u);  // a byte: wraps
  push(1, 1);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_LINK_STYLE_COUNT), 1u);
}

TEST_F(StyleStackTest, ResetToBodyTakesThePageColoursThatAreGiven) {
  // Each starting value differs from the expected result, so a store that was skipped would show.
  psp_store_u16(DOC + DL_DOC_STATE_STYLE_DEPTH, 5);
  psp_store_u8(DOC + DL_DOC_STATE_STYLE_SIZES, 7);
  psp_store_u8(DOC + DL_DOC_STATE_BASE_SIZE, 1);
  psp_store_u32(DOC + DL_DOC_STATE_STYLE_COLOURS, 0x1);
  psp_store_u32(DOC + DL_DOC_STATE_BACKGROUND_COLOUR, 0x2);
  psp_store_u32(DOC + DL_DOC_STATE_LINK_COLOUR, 0x3);
  // Three cases in one run: a given text colour, a background not given that keeps 0x2, and a link
  // colour of 0 that is taken as black.
  psp_store_u32(DOC + DL_DOC_STATE_PAGE_TEXT_COLOUR, 0x100);
  psp_store_u32(DOC + DL_DOC_STATE_PAGE_BACKGROUND, 0xFFFFFFFF);
  psp_store_u32(DOC + DL_DOC_STATE_PAGE_LINK_COLOUR, 0);
  put(DOC + DL_DOC_STATE_PROPERTY_TEXT, "prop");
  call(dt::dl_style_reset_to_body::address);
  EXPECT_EQ(depth(), 0u);
  EXPECT_EQ(size(0), 3u);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_BASE_SIZE), 3u);
  EXPECT_EQ(colour(0), 0x100u);
  EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_BACKGROUND_COLOUR), 0x2u);
  EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_LINK_COLOUR), 0u);
  // Font 5 is record 0's, although block 2 is current.
  EXPECT_EQ(log, std::vector<std::string>{"metrics 5 size 3"});  // no output: nothing shown
  log.clear();
  psp_store_u8(DOC + DL_DOC_STATE_OUTPUT_ON, 1);
  // The second run swaps the cases: text and link colours are not given and keep the first run's
  // results, while the background is given.
  psp_store_u32(DOC + DL_DOC_STATE_PAGE_TEXT_COLOUR, 0x80000000);
  psp_store_u32(DOC + DL_DOC_STATE_PAGE_BACKGROUND, 0x445566);
  psp_store_u32(DOC + DL_DOC_STATE_PAGE_LINK_COLOUR, 0xFFFFFFFF);
  call(dt::dl_style_reset_to_body::address);
  EXPECT_EQ(colour(0), 0x100u);
  EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_LINK_COLOUR), 0u);
  // The background is logged in decimal: 0x445566 is 4478310. The list also fixes the order of
  // metrics, background, then property text.
  EXPECT_EQ(log, (std::vector<std::string>{"metrics 5 size 3", "background 4478310", "property prop"}));
}

}  // namespace
