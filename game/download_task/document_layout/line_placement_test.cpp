// Line alignment, the placing of fragments and value texts, the page bottom, the item chosen for
// a fragment by its link state and decoration flags, and the built link target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/download_task/document_layout/layout_test_fixture.h"
#include "game_records/download_task/dl_block.h"
#include "game_records/download_task/dl_line_extent.h"
#include "game_records/download_task/dl_text_cursor.h"

namespace {

namespace dt = game::download_task;

// SetUp stores this index as the current block, and BLOCK is derived from it, so the tests and the
// code work on the same record.
constexpr u32 BLOCK_INDEX = 3;
constexpr u32 BLOCK = LayoutTest::DOC + DL_DOC_STATE_BLOCKS + DL_BLOCK_SIZE * BLOCK_INDEX;
// Record 5 at 4 bytes a record. It has to agree with the line index set in SetUp, because the
// alignment finds the width through that index while dl_run_draw gets the record's address as an
// argument.
constexpr u32 EXTENT = LayoutTest::DOC + DL_DOC_STATE_LINE_EXTENTS + 4 * 5;
constexpr u32 CELL = LayoutTest::DOC + DL_DOC_STATE_CELL_CURSOR;
constexpr u32 PAGE = LayoutTest::DOC + DL_DOC_STATE_PAGE_CURSOR;

// One captured display item call. Fields that a kind does not pass stay 0 or empty, so a value
// text has just a position and its text.
struct Item {
  u32 kind;  // 1, 2, 17, 18 or 14
  u32 x, top, colour, height, right, bottom;
  std::string text, target, second;
  u32 font;
};

// Runs the real placement routines and fakes the display item calls at the end of the path, so
// each item they would add lands in `items` with its arguments decoded. Tests that set no pass
// mode count on the state starting in the drawing pass, mode 0. Texts are copied during the call,
// so a later change to the guest buffers does not alter a captured item.
class LinePlacementTest : public LayoutTest {
 protected:
  std::vector<Item> items;

  void SetUp() override {
    LayoutTest::SetUp();
    psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, BLOCK_INDEX);
    psp_store_u16(DOC + DL_DOC_STATE_LINE_INDEX, 5);
    // The text, link and decorated items share a0 to a3 and t0 to t2. They differ in t3 and the
    // stack words, which each fake reads for itself.
    auto common = [this](u32 kind) {
      Item i{kind, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), text(reg(R_T2)), "", "", 0};
      return i;
    };
    fake_fn(dt::dl_item_text::address, [this, common] {
      Item i = common(1);
      // A plain item carries the font selector in t3, where the other text kinds carry the
      // target's address.
      i.font = reg(R_T3);
      items.push_back(i);
    });
    fake_fn(dt::dl_item_link::address, [this, common] {
      Item i = common(2);
      i.target = text(reg(R_T3));
      // With t3 taken by the target, the font moves to stack word 0 and the second link text to
      // word 1. Both must be read while the caller's frame is still open.
      i.font = psp_load_u32(reg(R_SP));
      i.second = text(psp_load_u32(reg(R_SP) + 4));
      items.push_back(i);
    });
    for (u32 kind : {17u, 18u}) {
      // The kind is captured by value because the fake runs long after the loop variable is gone.
      fake_fn(kind == 17 ? u32{dt::dl_item_text_k17::address} : u32{dt::dl_item_text_k18::address}, [this, common, kind] {
        Item i = common(kind);
        i.target = text(reg(R_T3));
        i.font = psp_load_u32(reg(R_SP));
        items.push_back(i);
      });
    }
    fake_fn(dt::dl_item_value_text::address, [this] {
      items.push_back(Item{14, reg(R_A0), reg(R_A1), 0, 0, 0, 0, text(reg(R_A2)), "", "", 0});
    });
  }

  void place(u32 cursor) {
    reg(R_A0) = cursor;
    call(dt::dl_doc_block_place::address);
  }
  u32 shift() { return psp_load_u16(BLOCK + DL_BLOCK_LINE_OFFSET); }

  // A fragment at (x 40, top 100) of a line 20 high, 30 wide, glyphs 16 high.
  void draw() {
    psp_store_u16(EXTENT + DL_LINE_EXTENT_HEIGHT, 20);
    psp_store_u8(DOC + DL_DOC_STATE_FULL_ADVANCE, 16);
    // dl_run_draw takes the width from the page cursor, whichever cursor the fragment belongs to,
    // so setting it in the cell cursor would not move the right edge.
    psp_store_u16(DOC + DL_DOC_STATE_PAGE_CURSOR + DL_TEXT_CURSOR_FRAGMENT_WIDTH, 30);
    reg(R_A0) = 40;
    reg(R_A1) = 100;
    reg(R_A2) = EXTENT;
    call(dt::dl_run_draw::address);
  }
  void set_text_style() {
    // Depth 1 selects the second word of the colour table, hence the + 4 below.
    psp_store_u16(DOC + DL_DOC_STATE_STYLE_DEPTH, 1);
    psp_store_u32(DOC + DL_DOC_STATE_STYLE_COLOURS + 4, 0x112233);
    psp_store_u32(DOC + DL_DOC_STATE_LINK_COLOUR, 0x0000EE);
    psp_store_u8(BLOCK + DL_BLOCK_FONT, 1);
    put(DOC + DL_DOC_STATE_RUN_BUFFER, "word");
    // Drawing with link state 0 empties this text, so a test that draws repeatedly has to call
    // this helper again.
    put(DOC + DL_DOC_STATE_PLACE_TARGET, "#top");
    put(DOC + DL_DOC_STATE_DOC_TARGET, "page.html");
    put(DOC + DL_DOC_STATE_SECOND_LINK_TEXT, "2nd");
  }
};

// A line moves when its width is below the room, 110 - 10 = 100. Width 93 leaves 7: a right shift
// of 7, or a centre shift of 7 >> 1 = 3. The centring byte and the header cell kind win over right
// alignment, and widths of 100 and 120 stay at 0.
TEST_F(LinePlacementTest, AlignmentShiftsNarrowLines) {
  psp_store_u16(CELL + DL_TEXT_CURSOR_LINE_LIMIT, 110);
  psp_store_u16(BLOCK + DL_BLOCK_INDENT, 10);  // room 100
  struct Case {
    u32 align, centring, kind, flags, width;
    s8 pass;
    u32 shift;
  } const cases[] = {
      {2, 0, 4, 0, 93, 0, 3},    {3, 0, 4, 0, 93, 0, 7},   {3, 0, 3, 0, 93, 0, 3},  // a header cell centres
      {0, 1, 4, 0, 60, 0, 20},   {3, 1, 4, 0, 60, 0, 20},  {1, 0, 4, 0, 60, 0, 0},
      {0, 0, 4, 0, 60, 0, 0},    {2, 0, 4, 0, 100, 0, 0},  {2, 0, 4, 0, 120, 0, 0},
      {3, 0, 4, 0, 99, 0, 1},    {2, 0, 4, 1, 60, 0, 0},   {2, 0, 4, 2, 60, 0, 20},  // only bit 0 stops it
      {2, 0, 4, 0, 60, -10, 0},  {2, 0, 4, 0, 60, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.align << " " << c.centring << " " << c.kind << " " << c.flags << " "
                                    << c.width << " " << int{c.pass});
    psp_store_u8(BLOCK + DL_BLOCK_HALIGN, c.align);
    psp_store_u8(BLOCK + DL_BLOCK_CENTRING, c.centring);
    psp_store_u8(BLOCK + DL_BLOCK_KIND, c.kind);
    psp_store_u8(BLOCK + DL_BLOCK_FLAGS, c.flags);
    psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, static_cast<u8>(c.pass));
    psp_store_u16(EXTENT + DL_LINE_EXTENT_WIDTH, c.width);
    // A stale value: the routine must zero the offset even where it returns early, as in the
    // passes that do not draw.
    psp_store_u16(BLOCK + DL_BLOCK_LINE_OFFSET, 0x5555);
    place(CELL);
    EXPECT_EQ(shift(), c.shift);
  }
}

// The limit and the indent are loaded as unsigned halves but subtracted and compared as signed
// words. Limit 10 with indent 20 gives -10, and even width 0 is not below that. Limit 0xFFF0
// counts as 65520, not as -16.
TEST_F(LinePlacementTest, RoomIsASignedDifference) {
  psp_store_u8(BLOCK + DL_BLOCK_HALIGN, 3);
  psp_store_u16(CELL + DL_TEXT_CURSOR_LINE_LIMIT, 10);
  psp_store_u16(BLOCK + DL_BLOCK_INDENT, 20);  // room -10: no line is narrower
  psp_store_u16(EXTENT + DL_LINE_EXTENT_WIDTH, 0);
  place(CELL);
  EXPECT_EQ(shift(), 0u);
  psp_store_u16(CELL + DL_TEXT_CURSOR_LINE_LIMIT, 0xFFF0);  // room 0xFFF0 - 20
  psp_store_u16(EXTENT + DL_LINE_EXTENT_WIDTH, 0x10);
  place(CELL);
  EXPECT_EQ(shift(), 0xFFCCu);  // 65500 - 16 = 65484
}

// The bottom comes from the line height and the top is measured back from it by the glyph height,
// so text of any size stands on the bottom of its line. Link state 0 also clears the place target.
TEST_F(LinePlacementTest, PlainTextIsAPlainItemAndEmptiesThePlaceTarget) {
  set_text_style();
  draw();
  ASSERT_EQ(items.size(), 1u);
  const Item& i = items[0];
  EXPECT_EQ(i.kind, 1u);
  EXPECT_EQ(i.x, 40u);
  EXPECT_EQ(i.top, 104u);     // 100 + 20 - 16
  EXPECT_EQ(i.bottom, 120u);  // 100 + 20
  EXPECT_EQ(i.right, 70u);    // 40 + 30
  EXPECT_EQ(i.colour, 0x112233u);
  EXPECT_EQ(i.height, 16u);
  EXPECT_EQ(i.text, "word");
  EXPECT_EQ(i.font, 1u);
  EXPECT_EQ(text(DOC + DL_DOC_STATE_PLACE_TARGET), "");
}

// Decoration A is tested before B, and both before the link item, so a decorated link keeps its
// target but passes no second text. The link colour applies while the style count is 0; with a
// count of 2 the style's own colour stays. State 3 skips the decorations and gives a plain item.
TEST_F(LinePlacementTest, ItemKindByLinkStateAndDecoration) {
  struct Case {
    u32 link, count, deco_a, deco_b, prefix;
    u32 kind, colour;
    const char* target;
    const char* second;
  } const cases[] = {
      {0, 0, 1, 0, 0, 17, 0x112233, "", ""},       {0, 0, 0, 1, 0, 18, 0x112233, "", ""},
      {0, 0, 1, 1, 0, 17, 0x112233, "", ""},       {1, 0, 0, 0, 0, 2, 0x0000EE, "#top", "2nd"},
      {1, 2, 0, 0, 0, 2, 0x112233, "#top", "2nd"}, {1, 0, 1, 0, 0, 17, 0x0000EE, "#top", ""},
      {1, 0, 0, 1, 0, 18, 0x0000EE, "#top", ""},   {2, 0, 0, 0, 0, 2, 0x0000EE, "page.html", "2nd"},
      {2, 0, 0, 0, 1, 2, 0x0000EE, "http://page.html", "2nd"},
      {2, 1, 0, 1, 1, 18, 0x112233, "http://page.html", ""},
      {3, 0, 1, 1, 0, 1, 0x112233, "", ""},
  };
  // The prefix is read from guest memory at a fixed address, so the test has to supply it.
  put(DL_LINK_PREFIX, "http://");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.link << " " << c.count << " " << c.deco_a << c.deco_b << c.prefix);
    items.clear();
    set_text_style();
    psp_store_u8(DOC + DL_DOC_STATE_LINK_STATE, c.link);
    psp_store_u8(DOC + DL_DOC_STATE_LINK_STYLE_COUNT, c.count);
    psp_store_u8(DOC + DL_DOC_STATE_DECORATION_A, c.deco_a);
    psp_store_u8(DOC + DL_DOC_STATE_DECORATION_B, c.deco_b);
    psp_store_u8(DOC + DL_DOC_STATE_LINK_PREFIX_ON, c.prefix);
    draw();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, c.kind);
    EXPECT_EQ(items[0].colour, c.colour);
    EXPECT_EQ(items[0].text, "word");
    EXPECT_EQ(items[0].top, 104u);
    EXPECT_EQ(items[0].right, 70u);
    EXPECT_EQ(items[0].bottom, 120u);
    EXPECT_EQ(items[0].font, 1u);
    EXPECT_EQ(items[0].height, 16u);
    // A plain item has no target argument to compare.
    if (c.kind != 1) {
      EXPECT_EQ(items[0].target, c.target);
      EXPECT_EQ(items[0].second, c.second);
    }
    // States other than 0 leave the place target alone, even state 2, whose target is built in the
    // token buffer.
    EXPECT_EQ(text(DOC + DL_DOC_STATE_PLACE_TARGET), c.link == 0 ? "" : "#top");
  }
}

// An unknown state ends after the geometry is worked out and before any item call. The empty run
// ends earlier still, so it does not touch the place target either.
TEST_F(LinePlacementTest, UnknownLinkStateAndEmptyRunDrawNothing) {
  set_text_style();
  psp_store_u8(DOC + DL_DOC_STATE_LINK_STATE, 4);
  draw();
  EXPECT_TRUE(items.empty());
  psp_store_u8(DOC + DL_DOC_STATE_LINK_STATE, 0);
  put(DOC + DL_DOC_STATE_RUN_BUFFER, "");
  draw();
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(text(DOC + DL_DOC_STATE_PLACE_TARGET), "#top");  // returned before the target is emptied
  psp_store_u8(DOC + DL_DOC_STATE_PAGE_OPTION, 1);  // with the option byte the empty run is drawn
  draw();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].text, "");
}

// The edges are cut to 16 bits: the bottom is 4 + 20 = 24, the top 24 - 30 = -6 or 0xFFFA, and the
// right 0xFFF0 + 0x20 = 0x10010, which leaves 0x10. The registers are set by hand because draw()
// would store its own height and width.
TEST_F(LinePlacementTest, CoordinatesWrapAt16Bits) {
  set_text_style();
  psp_store_u16(EXTENT + DL_LINE_EXTENT_HEIGHT, 20);
  psp_store_u8(DOC + DL_DOC_STATE_FULL_ADVANCE, 30);
  psp_store_u16(DOC + DL_DOC_STATE_PAGE_CURSOR + DL_TEXT_CURSOR_FRAGMENT_WIDTH, 0x20);
  reg(R_A0) = 0xFFF0;
  reg(R_A1) = 4;
  reg(R_A2) = EXTENT;
  call(dt::dl_run_draw::address);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].top, 0xFFFAu);  // 4 + 20 - 30
  EXPECT_EQ(items[0].right, 0x10u);
}

// The target is appended to whatever the token buffer holds, so the buffer must be emptied first.
// The result is the buffer's own address, and the next build overwrites the text.
TEST_F(LinePlacementTest, LinkTargetIsBuiltInTheTokenBuffer) {
  put(DL_LINK_PREFIX, "pre/");
  // Left-over text that would appear in front of the target if the buffer were not cleared.
  put(DOC + DL_DOC_STATE_TOKEN_BUFFER, "stale");
  put(DOC + DL_DOC_STATE_DOC_TARGET, "doc");
  call(dt::dl_link_target_build::address);
  EXPECT_EQ(reg(R_V0), DOC + DL_DOC_STATE_TOKEN_BUFFER);
  EXPECT_EQ(text(reg(R_V0)), "doc");
  psp_store_u8(DOC + DL_DOC_STATE_LINK_PREFIX_ON, 1);
  call(dt::dl_link_target_build::address);
  EXPECT_EQ(text(reg(R_V0)), "pre/doc");
  // A target that with the prefix would not fit is cut at 255 bytes, inside the buffer.
  put(DOC + DL_DOC_STATE_DOC_TARGET, std::string(253, 't'));
  psp_store_u8(DOC + DL_DOC_STATE_TOKEN_BUFFER + 255, 'x');  // the cut writes its own terminator
  // A marker just past the terminator's place: 4 + 253 = 257 is over 255, so 251 bytes of the
  // target are kept and the zero goes to byte 255.
  psp_store_u8(DOC + DL_DOC_STATE_TOKEN_BUFFER + 256, 0x77);
  call(dt::dl_link_target_build::address);
  EXPECT_EQ(text(reg(R_V0)), "pre/" + std::string(251, 't'));
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_TOKEN_BUFFER + 256), 0x77u);
  // 4 + 251 = 255 is not over the room, so this takes the plain append and gives the same text as
  // the cut.
  put(DOC + DL_DOC_STATE_DOC_TARGET, std::string(251, 't'));  // exactly 255
  call(dt::dl_link_target_build::address);
  EXPECT_EQ(text(reg(R_V0)), "pre/" + std::string(251, 't'));
}

// The cursor comes in as an argument: the open depth is 0 here, and the cell cursor is used all
// the same. The position is worked out after the alignment, because the block's line offset is
// part of x.
TEST_F(LinePlacementTest, RunEmitPlacesTheFragmentAtItsAlignedPosition) {
  set_text_style();
  psp_store_u16(CELL + DL_TEXT_CURSOR_X_ORIGIN, 100);
  psp_store_u16(CELL + DL_TEXT_CURSOR_FRAGMENT_X, 7);
  psp_store_u16(CELL + DL_TEXT_CURSOR_FRAGMENT_Y, 50);
  psp_store_u16(CELL + DL_TEXT_CURSOR_Y_ORIGIN, 200);
  psp_store_u16(CELL + DL_TEXT_CURSOR_LINE_LIMIT, 110);
  psp_store_u16(BLOCK + DL_BLOCK_INDENT, 10);
  psp_store_u16(BLOCK + DL_BLOCK_VALIGN_OFFSET, 5);
  psp_store_u8(BLOCK + DL_BLOCK_HALIGN, 3);
  // Room 110 - 10 = 100 less width 60 gives the 40.
  psp_store_u16(EXTENT + DL_LINE_EXTENT_WIDTH, 60);  // right aligned: shift 40
  psp_store_u16(EXTENT + DL_LINE_EXTENT_HEIGHT, 20);
  psp_store_u8(DOC + DL_DOC_STATE_FULL_ADVANCE, 16);
  psp_store_u16(DOC + DL_DOC_STATE_PAGE_CURSOR + DL_TEXT_CURSOR_FRAGMENT_WIDTH, 30);
  reg(R_A0) = EXTENT;
  reg(R_A1) = CELL;
  call(dt::dl_run_emit::address);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].x, 157u);    // 100 + 10 + 7 + 40
  EXPECT_EQ(items[0].top, 259u);  // 50 + 200 + 5 + 20 - 16
  EXPECT_EQ(shift(), 40u);
  items.clear();
  // The argument registers are not set again for this call; outside the drawing pass the routine
  // returns before it reads them.
  psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 1);
  call(dt::dl_run_emit::address);
  EXPECT_TRUE(items.empty());
}

// This routine takes just the text and finds the cursor itself, by the open depth. With no
// alignment set the stale 9 is replaced by 0, so x is the plain sum of origin, indent and fragment
// start.
TEST_F(LinePlacementTest, ValueTextGoesToTheCurrentCursorUnlessTheOptionByteIsSet) {
  constexpr u32 VALUE = 0x08A00000;
  put(VALUE, "value");
  psp_store_u16(PAGE + DL_TEXT_CURSOR_X_ORIGIN, 2);
  psp_store_u16(PAGE + DL_TEXT_CURSOR_FRAGMENT_X, 3);
  psp_store_u16(PAGE + DL_TEXT_CURSOR_FRAGMENT_Y, 4);
  psp_store_u16(PAGE + DL_TEXT_CURSOR_Y_ORIGIN, 5);
  psp_store_u16(CELL + DL_TEXT_CURSOR_X_ORIGIN, 20);
  psp_store_u16(CELL + DL_TEXT_CURSOR_FRAGMENT_Y, 40);
  psp_store_u16(BLOCK + DL_BLOCK_INDENT, 1);
  psp_store_u16(BLOCK + DL_BLOCK_VALIGN_OFFSET, 6);
  psp_store_u16(BLOCK + DL_BLOCK_LINE_OFFSET, 9);  // a stale shift: the line is aligned anew
  reg(R_A0) = VALUE;
  call(dt::dl_value_text_place::address);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].kind, 14u);
  EXPECT_EQ(items[0].x, 6u);     // 2 + 1 + 3
  EXPECT_EQ(items[0].top, 15u);  // 4 + 5 + 6
  EXPECT_EQ(items[0].text, "value");
  // A nonzero depth switches to the cell cursor: x 20 + 1 + 0 = 21, y 40 + 0 + 6 = 46.
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 1);
  // Set before each call because the routine reuses a0 for the x of the item.
  reg(R_A0) = VALUE;
  call(dt::dl_value_text_place::address);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].x, 21u);
  EXPECT_EQ(items[1].top, 46u);
  // The option byte is tested after the alignment, so it holds back the item but not the update of
  // the line offset.
  psp_store_u8(DOC + DL_DOC_STATE_PAGE_OPTION, 1);
  reg(R_A0) = VALUE;
  call(dt::dl_value_text_place::address);
  psp_store_u8(DOC + DL_DOC_STATE_PAGE_OPTION, 0);
  psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 0xF6);
  reg(R_A0) = VALUE;
  call(dt::dl_value_text_place::address);
  EXPECT_EQ(items.size(), 2u);
}

// The bottom is line y plus y origin and replaces the stored one when larger: 200 + 37 = 237 beats
// 236, and 236 then leaves 237 in place. The routine just reads a0, so the cursor set once serves
// the later calls.
TEST_F(LinePlacementTest, PageBottomGrowsInTheDrawingPassOnly) {
  psp_store_u16(DOC + DL_DOC_STATE_PAGE_BOTTOM, 236);
  psp_store_u16(CELL + DL_TEXT_CURSOR_LINE_Y, 200);
  psp_store_u16(CELL + DL_TEXT_CURSOR_Y_ORIGIN, 37);
  reg(R_A0) = CELL;
  call(dt::dl_page_bottom_update::address);
  EXPECT_EQ(psp_load_u16(DOC + DL_DOC_STATE_PAGE_BOTTOM), 237u);
  psp_store_u16(CELL + DL_TEXT_CURSOR_Y_ORIGIN, 36);
  call(dt::dl_page_bottom_update::address);
  EXPECT_EQ(psp_load_u16(DOC + DL_DOC_STATE_PAGE_BOTTOM), 237u);
  // 200 + 0x8000 = 0x80C8, which would be the larger number if the halves were compared unsigned.
  psp_store_u16(CELL + DL_TEXT_CURSOR_Y_ORIGIN, 0x8000);  // negative as a signed half: not taken
  call(dt::dl_page_bottom_update::address);
  EXPECT_EQ(psp_load_u16(DOC + DL_DOC_STATE_PAGE_BOTTOM), 237u);
  // 200 + 100 = 300 would raise the bottom, so the pass mode alone holds it at 237.
  psp_store_u16(CELL + DL_TEXT_CURSOR_Y_ORIGIN, 100);
  psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 1);
  call(dt::dl_page_bottom_update::address);
  EXPECT_EQ(psp_load_u16(DOC + DL_DOC_STATE_PAGE_BOTTOM), 237u);
}

}  // namespace
