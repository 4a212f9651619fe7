/*
 * Runs the routine that opens or closes a select's option list, and the one that places its scroll
 * thumb, on page elements laid out in guest memory. A case builds a select and its run of options
 * in the element table, puts the select's index in a0, calls the routine by address and reads back
 * the UI state and the element records. The close routine is replaced by a logger, so a case can
 * tell whether it was reached. Focus outlives a call: toggling the select that holds it closes the
 * list, so a case that opens twice must clear it in between.
 */
#include "game/download_task/screens/page_view_test_fixture.h"

namespace dl = game::download_task;
using namespace page_view_test;

// The select is element 2 at page (120, 110), 100 wide, its options follow it; with the scroll
// (20, 10) its screen box starts at (100, 100).
class OptionListOpenTest : public PageViewTest {
 protected:
  void SetUp() override {
    PageViewTest::SetUp();
    logged(dl::dl_optlist_close::address, "close");
    element(0, 1, 1, 0, 0, 1, 1);
    element(1, 1, 1, 0, 0, 1, 1);
    scroll(20, 10);
    pointer(0, 0);
  }
  // Option i goes to slot 2 + i and carries the number i. The closing element of another kind
  // matters when a shorter list follows a longer one: without it the old options behind the new
  // run would still be counted.
  u32 select(u32 options, u32 selected, f32 y = 110.0f, f32 width = 100.0f) {
    const u32 e = element(2, 8, 11, 120.0f, y, width, 16.0f);
    psp_store_u8(e + DL_PROC_NODE_FORM_VALUE, static_cast<u8>(selected));
    for (u32 i = 1; i <= options; ++i) {
      const u32 o = element(2 + i, 8, 1, 0, 0, 1, 1);
      psp_store_u8(o + DL_PROC_NODE_OPTION_NUMBER, static_cast<u8>(i));
    }
    element(3 + options, 1, 1, 0, 0, 1, 1);  // the run ends at another kind
    return e;
  }
  void toggle(u32 s) {
    log.clear();
    reg(R_A0) = s;
    call(dl::dl_optlist_toggle::address);
  }
};

using Log = std::vector<std::string>;

TEST_F(OptionListOpenTest, OpensWithCountFirstDirectionAndPointer) {
  struct Case {
    u32 options, selected;
    f32 y;
    u32 first, up;
    s32 py;
  };
  // screen top 100 (y 110); rows below from 100 + 9 + 18 a, above 100 + 9 - 18 k
  const Case cases[] = {
      {4, 2, 110.0f, 1, 0, 145},    // all visible: row 2
      {10, 8, 110.0f, 6, 0, 163},   // 10 - 8 < 4: first 6, option 8 on the third row
      {10, 3, 110.0f, 3, 0, 127},   // first 3: the top row
      {10, 1, 110.0f, 1, 0, 127},   // option 1: the search finds it at once
      {10, 9, 110.0f, 6, 0, 181},
      {10, 10, 110.0f, 6, 0, 199},
      {4, 2, 121.0f, 1, 1, 66},     // top 111 + 126 > 236: above; 120 - 18 (4 + 1 - 2)
      {4, 2, 120.0f, 1, 0, 155},    // top 110 + 126 = 236: below
      {10, 3, 121.0f, 3, 1, 30},    // above, long: k = 6 - 1 = 5
      {5, 5, 110.0f, 1, 0, 199},    // five options: first 1 (n - sel = 0 < 4 gives 5 - 4 = 1)
  };
  for (const Case& c : cases) {
    select(c.options, c.selected, c.y);
    // The previous case left the focus on element 2, and with it this toggle would close instead
    // of open.
    ui32(DL_PAGE_UI_STATE_FOCUS, 0);
    toggle(2);
    SCOPED_TRACE(std::to_string(c.options) + " " + std::to_string(c.selected) + " " + std::to_string(c.y));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ui32(DL_PAGE_UI_STATE_FOCUS), 2);
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_LINE), c.selected);
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_COUNT), c.options);
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_FIRST), c.first);
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPENS_UP), c.up);
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_Y), c.py);
    // 120 - 20 + 10: ten pixels inside the select's left edge, whatever the row.
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_X), 110);
  }
}

TEST_F(OptionListOpenTest, SelectedBeyondTheVisibleRowsLeavesThePointersY) {
  select(10, 3);  // options numbered 11 .. 20: the search for 3 runs to the table's end
  for (u32 i = 1; i <= 10; ++i) psp_store_u8(ELEMENTS + 0x100 * (2 + i) + DL_PROC_NODE_OPTION_NUMBER, static_cast<u8>(10 + i));
  // Every slot up to 758 is filled with a number other than 3, so neither a match nor an empty
  // word stops the search early.
  for (u32 i = 13; i < 759; ++i) psp_store_u8(element(i, 1, 1, 0, 0, 1, 1) + DL_PROC_NODE_OPTION_NUMBER, 9);
  const u32 past = element(759, 8, 1, 0, 0, 1, 1);  // the word past the table: never read
  psp_store_u8(past + DL_PROC_NODE_OPTION_NUMBER, 5);
  pointer(0, 77);
  toggle(2);
  // The search stops at 2 + 757 = 759, and only the low byte of 757 is stored, 245. The row search
  // then starts at slot 247, which is no option, so it ends before it can move the pointer's y.
  EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_FIRST), (759u - 2) & 0xFF);
  EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_Y), 77);
  EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_COUNT), 10u);
  // The x is set after the row search, whether or not a row matched.
  EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_X), 110);
}

TEST_F(OptionListOpenTest, CountStopsAtTheRunsEnd) {
  select(3, 1);
  // Element records lie 0x100 apart, so this is element 4. The number 0 ends the run although
  // another option follows it.
  psp_store_u8(ELEMENTS + 0x400 + DL_PROC_NODE_OPTION_NUMBER, 0);  // the second option numbered 0
  toggle(2);
  EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_COUNT), 1u);
  select(3, 1);
  // The same slot as an empty word: it ends the count before any field is read through it.
  psp_store_u32(DL_ELEM_TABLE + 4 * 4, 0);
  ui32(DL_PAGE_UI_STATE_FOCUS, 0);
  toggle(2);
  EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_COUNT), 1u);
}

TEST_F(OptionListOpenTest, NoOptionsCloses) {
  element(2, 8, 11, 120.0f, 110.0f, 100.0f, 16.0f);
  element(3, 1, 1, 0, 0, 1, 1);
  pointer(33, 44);
  toggle(2);
  EXPECT_EQ(log, (Log{"close"}));
  // The empty list leaves right after the close call, ahead of both pointer stores and the arrow
  // test.
  EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_X), 33);
  EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_Y), 44);
}

TEST_F(OptionListOpenTest, SecondPressClosesAndTheArrowAreaLightsUp) {
  // The right edge is 120, so the arrow area is 104 < x < 120 and the x of 110 set by opening
  // falls in it.
  const u32 e = select(3, 2, 110.0f, 20.0f);  // 20 wide: the pointer at 10 in is in its arrow area
  toggle(2);
  EXPECT_EQ(psp_load_u8(e + DL_PROC_NODE_SUB_KIND), 12u);
  EXPECT_EQ(ts16(DL_TASK_STATE_ARROW_COUNTDOWN), 6);
  // Put back so that the 12 expected below can come only from the second toggle.
  psp_store_u8(e + DL_PROC_NODE_SUB_KIND, 11);
  ts16(DL_TASK_STATE_ARROW_COUNTDOWN, 0);
  pointer(110, 50);
  toggle(2);  // the owner again: closed
  EXPECT_EQ(ui32(DL_PAGE_UI_STATE_FOCUS), 0);
  EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_LINE), 0u);
  EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_Y), 50);
  EXPECT_EQ(psp_load_u8(e + DL_PROC_NODE_SUB_KIND), 12u);
  const u32 wide = select(3, 2, 110.0f, 100.0f);
  psp_store_u8(wide + DL_PROC_NODE_SUB_KIND, 11);
  struct Case {
    s32 x;
    bool lit;
  };
  for (const Case& c : {Case{184, false}, Case{185, true}, Case{199, true}, Case{200, false}}) {
    psp_store_u8(wide + DL_PROC_NODE_SUB_KIND, 11);
    // With the focus already here the toggle takes the closing path, which keeps the x under test;
    // opening would move it to 110.
    ui32(DL_PAGE_UI_STATE_FOCUS, 2);
    pointer(c.x, 50);
    toggle(2);
    EXPECT_EQ(psp_load_u8(wide + DL_PROC_NODE_SUB_KIND), c.lit ? 12u : 11u) << c.x;
  }
}

// Focus 0 stands for no open list, so index 0 matches it at once and takes the closing path,
// before any option is counted.
TEST_F(OptionListOpenTest, IndexZeroNeverOpens) {
  element(0, 8, 11, 0, 0, 1, 1);
  toggle(0);
  EXPECT_EQ(ui32(DL_PAGE_UI_STATE_FOCUS), 0);
  EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_COUNT), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(OptionListOpenTest, ThumbFromTheFirstOption) {
  struct Case {
    u32 count, first;
    s32 top, bottom, length;
  };
  // top = 54 (first - 1) / n + 18, bottom = top + 270 / n
  const Case cases[] = {{10, 1, 18, 45, 27}, {10, 6, 45, 72, 27}, {7, 3, 33, 71, 38}, {255, 251, 70, 71, 1}};
  // The divisions drop the remainder: for 7 options from the third, 54 * 2 / 7 = 15 gives top 33,
  // and 270 / 7 = 38 gives bottom 71. At 255 options, the most a byte can count, the thumb is
  // still one pixel long.
  for (const Case& c : cases) {
    ui8(DL_PAGE_UI_STATE_OPTION_COUNT, c.count);
    ui8(DL_PAGE_UI_STATE_OPTION_FIRST, c.first);
    pointer(0, 100);
    call(dl::dl_optlist_thumb_update::address);
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_THUMB_TOP), c.top) << c.count << " " << c.first;
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_THUMB_BOTTOM), c.bottom);
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_THUMB_LENGTH), c.length);
    EXPECT_EQ(ui32(DL_PAGE_UI_STATE_GRAB_OFFSET), 100 - c.top);
  }
}

TEST_F(OptionListOpenTest, RowSearchStaysInTheTable) {
  for (u32 i = 2; i < 755; ++i) element(i, 1, 1, 0, 0, 1, 1);
  const u32 e = element(755, 8, 11, 120.0f, 110.0f, 100.0f, 16.0f);
  psp_store_u8(e + DL_PROC_NODE_FORM_VALUE, 4);  // no option 4 among the three
  for (u32 i = 1; i <= 3; ++i) psp_store_u8(element(755 + i, 8, 1, 0, 0, 1, 1) + DL_PROC_NODE_OPTION_NUMBER, static_cast<u8>(i));
  // Both the count and the row search would accept this element, giving a count of 4 and a moved
  // pointer if either went past slot 758.
  psp_store_u8(element(759, 8, 1, 0, 0, 1, 1) + DL_PROC_NODE_OPTION_NUMBER, 4);  // past the table
  pointer(0, 77);
  toggle(755);
  EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_COUNT), 3u);
  EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_Y), 77);
}

TEST_F(OptionListOpenTest, FirstMatchingRowTakesThePointer) {
  select(3, 2);
  // Element 5 is the third option; had the last match won, the y would be 109 + 54 = 163.
  psp_store_u8(ELEMENTS + 0x500 + DL_PROC_NODE_OPTION_NUMBER, 2);  // options 1, 2, 2
  toggle(2);
  EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_Y), 145);  // the second row, 109 + 36
}

TEST_F(OptionListOpenTest, PositionSearchEndsAtAnEmptyWord) {
  select(10, 3);  // options numbered 11 .. 20, then an empty word
  for (u32 i = 1; i <= 10; ++i) psp_store_u8(ELEMENTS + 0x100 * (2 + i) + DL_PROC_NODE_OPTION_NUMBER, static_cast<u8>(10 + i));
  psp_store_u32(DL_ELEM_TABLE + 4 * 13, 0);
  const u64 bad = psp_bad_access_count();
  toggle(2);
  // The search steps from slot 3 to the empty slot 13, and 13 - 2 = 11. The bad access count shows
  // that the zero word was not followed as an address.
  EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_FIRST), 11u);
  EXPECT_EQ(psp_bad_access_count(), bad);
}
