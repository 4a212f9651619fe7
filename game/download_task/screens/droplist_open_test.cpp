// The open drop-down list: the head search, the scroll thumb, the box by direction, the pointer
// row, the scroll bar and the option rows.
#include "game/download_task/screens/dialog_parts_test_fixture.h"

namespace {

using namespace page_elements_test;
using R = std::array<f32, 4>;

// Builds a list in the element table, places the pointer and runs dl_droplist_draw; the tests then
// read the recorded draw calls and the thumb fields left in the page state.
class DroplistOpenTest : public DialogPartsTest {
 protected:
  // A recorder stands in for the scroll bar's body, so the bar adds one entry with its right edge
  // and top instead of its own sprite calls.
  void SetUp() override {
    DialogPartsTest::SetUp();
    fake_fn(dt::dl_droplist_draw_scrollbar::address,
            [this] { record(dt::dl_droplist_draw_scrollbar::address, 0); });
  }
  // A list head at slot `head` with `n` options after it; the head at screen (100, 50), 120 wide.
  void list(u32 head, u32 n, u32 selected = 0) {
    // The head search ends at the first empty slot or dead element, so the slots before the head
    // must hold live elements of another kind.
    for (u32 i = 0; i < head; ++i) {
      const u32 at = ELEM + 0x100 * i;
      psp_store_u8(at, 1);
      psp_store_u8(at + DL_PROC_NODE_KIND, 1);
      psp_store_u32(DL_ELEM_TABLE + 4 * i, at);
    }
    const u32 h = ELEM + 0x100 * head;
    element(8, 10, 100, 50, 120, 18, h);
    // The row whose number equals this byte is tinted; 0 tints none, because a row numbered 0 ends
    // the drawing loop before the comparison.
    psp_store_u8(h + DL_PROC_NODE_PICTURE_STATUS, selected);
    psp_store_u32(DL_ELEM_TABLE + 4 * head, h);
    for (u32 k = 1; k <= n; ++k) {
      const u32 o = ELEM + 0x100 * (head + k);
      element(8, 20, 0, 0, 0, 0, o);
      psp_store_u8(o + DL_PROC_NODE_IMAGE_SLOT, k);
      psp_store_u8(o + DL_PROC_NODE_FONT_SIZE, 14);
      psp_store_u32(o + DL_PROC_NODE_TARGET, text("opt" + std::to_string(k)));
      psp_store_u32(DL_ELEM_TABLE + 4 * (head + k), o);
    }
    // This zero ends both the box's run of options and the row loop, even when an earlier call
    // built a longer list here.
    psp_store_u32(DL_ELEM_TABLE + 4 * (head + n + 1), 0);
    psp_store_u32(CURSOR + DL_PAGE_UI_STATE_FOCUS, head);
    psp_store_u8(CURSOR + DL_PAGE_UI_STATE_OPTION_COUNT, n);
    psp_store_u8(CURSOR + DL_PAGE_UI_STATE_OPTION_FIRST, 1);
    // x = 0 lies left of the rows, which start past 102, so no row is lit until a test moves the
    // pointer.
    pointer(0, 0);
  }
  void pointer(s16 x, s16 y) {
    // The drawing code sign-extends these 16 bits, so a y of -2 survives the unsigned store.
    psp_store_u16(CURSOR + DL_PAGE_UI_STATE_POINTER_X, static_cast<u16>(x));
    psp_store_u16(CURSOR + DL_PAGE_UI_STATE_POINTER_Y, static_cast<u16>(y));
  }
  // a0 only names the list whose selection is tinted; the list drawn is the one whose slot is in
  // the focus field.
  void open(u32 head, bool up = false) {
    psp_store_u8(CURSOR + DL_PAGE_UI_STATE_OPENS_UP, up ? 1 : 0);
    drawn.clear();
    reg(R_A0) = head;
    call(dt::dl_droplist_draw::address);
  }
  s32 thumb(u32 field) { return static_cast<s16>(psp_load_u16(CURSOR + field)); }
};

TEST_F(DroplistOpenTest, DownwardListOfThree) {
  list(2, 3, 2);
  open(2);
  // Fill and outline, one tint, three texts. A row's tint comes before its text, so the text lies
  // on top.
  ASSERT_EQ(drawn.size(), 2u + 1u + 3u);
  EXPECT_EQ(drawn[0].fn, dt::dl_clip_rect_to_screen::address);
  EXPECT_EQ(drawn[0].colour, 0xFFFFFFFFu);
  // Top 50 + 18 = 68, bottom 68 + 3 * 18 = 122; the left is x + 2 and the right 100 + 120.
  EXPECT_EQ(rect(drawn[0]), (R{102, 68, 220, 122}));
  EXPECT_EQ(drawn[1].fn, dt::dl_draw_view_rect_outline::address);
  EXPECT_EQ(drawn[1].colour, 0xFF000001u);
  EXPECT_EQ(rect(drawn[1]), (R{102, 68, 220, 122}));
  // Option 2 is selected: tinted over the full width (no scroll bar), then its text.
  EXPECT_EQ(drawn[2].text, "opt1");
  // Row 1 starts at 50 + 18 = 68, and downward text sits 2 pixels below its row's top.
  EXPECT_EQ(drawn[2].f[1], 70.0f);
  EXPECT_EQ(drawn[2].colour, 0xFF000001u);
  EXPECT_EQ(drawn[2].a3, 14u);
  EXPECT_EQ(drawn[2].f[0], 104.0f);
  EXPECT_EQ(drawn[3].colour, 0x6000FF00u);
  EXPECT_EQ(rect(drawn[3]), (R{102, 86, 220, 104}));
  EXPECT_EQ(drawn[4].text, "opt2");
  EXPECT_EQ(drawn[4].f[1], 88.0f);
  EXPECT_EQ(drawn[5].text, "opt3");
  EXPECT_EQ(drawn[5].f[1], 106.0f);
  // Three options: the thumb is the whole bar.
  EXPECT_EQ(thumb(DL_PAGE_UI_STATE_THUMB_TOP), 18);
  // 270 / 3 = 90 puts the bottom at 18 + 90 = 108, which is cut to 90. The length is stored before
  // the cut and so stays 90.
  EXPECT_EQ(thumb(DL_PAGE_UI_STATE_THUMB_BOTTOM), 90);
  EXPECT_EQ(thumb(DL_PAGE_UI_STATE_THUMB_LENGTH), 90);
}

TEST_F(DroplistOpenTest, UpwardListOfThree) {
  list(0, 3);
  open(0, true);
  ASSERT_EQ(drawn.size(), 5u);
  // The box grows upward from y + 1 = 51 by 3 * 18 to -3, so the second y is the smaller one.
  EXPECT_EQ(rect(drawn[0]), (R{102, 51, 220, -3}));
  std::vector<f32> ys;
  for (size_t i = 2; i < drawn.size(); ++i) ys.push_back(drawn[i].f[1]);
  // The row tops are -3, 15 and 33, as 51 - 18 * (3 - k + 1) for row k; upward text sits 1 pixel
  // lower.
  EXPECT_EQ(ys, (std::vector<f32>{-2, 16, 34}));
}

TEST_F(DroplistOpenTest, NothingWithoutAHeadOrOptions) {
  list(3, 3);
  psp_store_u32(DL_ELEM_TABLE + 4, 0);  // an empty slot before the head
  // A marker value: if it is still there afterwards, the draw returned before the thumb was
  // recomputed.
  psp_store_u16(CURSOR + DL_PAGE_UI_STATE_THUMB_TOP, 0x55);
  open(3);
  EXPECT_TRUE(drawn.empty());
  EXPECT_EQ(thumb(DL_PAGE_UI_STATE_THUMB_TOP), 0x55);
  list(3, 3);
  psp_store_u8(CURSOR + DL_PAGE_UI_STATE_OPTION_COUNT, 0);
  open(3);
  EXPECT_TRUE(drawn.empty());
  EXPECT_EQ(thumb(DL_PAGE_UI_STATE_THUMB_TOP), 0x55);
  list(3, 3);
  // The search passes the head in slot 3, which is not the focused slot, and ends at the empty
  // slot 7.
  psp_store_u32(CURSOR + DL_PAGE_UI_STATE_FOCUS, 9);  // no head at that slot
  open(3);
  EXPECT_TRUE(drawn.empty());
}

TEST_F(DroplistOpenTest, ThumbOfSevenOptions) {
  // The length is 270 / 7 = 38. First option 4 gives top 162 / 7 + 18 = 41 and bottom 79, past 72,
  // so the thumb moves to 34..72 and the first option becomes 7 - 4 = 3. First option 0 gives -54
  // / 7 + 18 = 11, so the top returns to 18 and the first option to 1.
  struct Case {
    u32 first;
    s32 top, bottom, length;
    u32 first_after;
  } const CASES[] = {{1, 18, 56, 38, 1}, {4, 34, 72, 38, 3}, {0, 18, 56, 38, 1}, {3, 33, 71, 38, 3}, {2, 25, 63, 38, 2}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.first);
    // Rebuilt for each case, because drawing can rewrite the first option.
    list(0, 7);
    psp_store_u8(CURSOR + DL_PAGE_UI_STATE_OPTION_FIRST, c.first);
    open(0);
    EXPECT_EQ(thumb(DL_PAGE_UI_STATE_THUMB_TOP), c.top);
    EXPECT_EQ(thumb(DL_PAGE_UI_STATE_THUMB_BOTTOM), c.bottom);
    EXPECT_EQ(thumb(DL_PAGE_UI_STATE_THUMB_LENGTH), c.length);
    EXPECT_EQ(psp_load_u8(CURSOR + DL_PAGE_UI_STATE_OPTION_FIRST), c.first_after);
  }
}

TEST_F(DroplistOpenTest, SevenOptionsShowFiveRowsAndTheScrollBar) {
  list(0, 7, 3);
  psp_store_u8(CURSOR + DL_PAGE_UI_STATE_OPTION_FIRST, 2);
  open(0);
  // The box spans the run of options numbered 1 to 5.
  EXPECT_EQ(rect(drawn[0]), (R{102, 68, 220, 158}));
  const auto bar = of(dt::dl_droplist_draw_scrollbar::address);
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_EQ(bar[0].f[0], 220.0f);
  EXPECT_EQ(bar[0].f[1], 68.0f);
  const auto texts = of(dt::dl_draw_text::address);
  ASSERT_EQ(texts.size(), 5u);
  // Rows start at the first visible option, 2, and the loop stops on reaching a sixth row, so opt7
  // is not drawn.
  EXPECT_EQ(texts[0].text, "opt2");
  EXPECT_EQ(texts[4].text, "opt6");
  const auto tint = of(dt::dl_clip_rect_to_screen::address);
  ASSERT_EQ(tint.size(), 2u);  // the box and the selected option 3, left of the bar
  // Option 3 is the second visible row: top 50 + 2 * 18 = 86, with the right edge at 220 - 16 =
  // 204.
  EXPECT_EQ(rect(tint[1]), (R{102, 86, 204, 104}));
  open(0, true);
  EXPECT_EQ(of(dt::dl_droplist_draw_scrollbar::address)[0].f[1], -39.0f);  // 51 - 90
  const auto up = of(dt::dl_draw_text::address);
  ASSERT_EQ(up.size(), 5u);
  EXPECT_EQ(up[0].f[1], 51.0f - 90.0f + 1.0f);  // row 1's top: y + 1 - 18 * 5
}

TEST_F(DroplistOpenTest, SixOptionsGetTheScrollBarAndManyOptionsKeepTheirFirst) {
  list(0, 6);
  open(0);
  EXPECT_EQ(of(dt::dl_droplist_draw_scrollbar::address).size(), 1u);
  // Five is the largest count without a scroll bar.
  list(0, 5);
  open(0);
  EXPECT_EQ(of(dt::dl_droplist_draw_scrollbar::address).size(), 0u);
  // Sixty options from the second: (1 * 54) / 60 = 0, the top is 18 without a clamp.
  list(0, 5);
  // The thumb takes its option count from this byte, not from the table, so five elements are
  // enough here.
  psp_store_u8(CURSOR + DL_PAGE_UI_STATE_OPTION_COUNT, 60);
  psp_store_u8(CURSOR + DL_PAGE_UI_STATE_OPTION_FIRST, 2);
  open(0);
  EXPECT_EQ(thumb(DL_PAGE_UI_STATE_THUMB_TOP), 18);
  // The bottom is 18 + 270 / 60 = 22, so neither clamp fires and the first option is not
  // rewritten.
  EXPECT_EQ(psp_load_u8(CURSOR + DL_PAGE_UI_STATE_OPTION_FIRST), 2u);
}

TEST_F(DroplistOpenTest, ThumbOfSixOptionsIsClamped) {
  list(0, 6);
  psp_store_u8(CURSOR + DL_PAGE_UI_STATE_OPTION_FIRST, 3);  // (2 * 54) / 6 = 18: top 36, bottom 81
  open(0);
  // The length is 270 / 6 = 45, so the clamped top is 72 - 45 = 27 and the first option becomes 6
  // - 4 = 2.
  EXPECT_EQ(thumb(DL_PAGE_UI_STATE_THUMB_TOP), 27);
  EXPECT_EQ(thumb(DL_PAGE_UI_STATE_THUMB_BOTTOM), 72);
  EXPECT_EQ(psp_load_u8(CURSOR + DL_PAGE_UI_STATE_OPTION_FIRST), 2u);
}

TEST_F(DroplistOpenTest, OptionRowsStopAtAnElementOfAnotherKind) {
  list(0, 3);
  const u32 other = ELEM + 0x100 * 4;
  element(1, 1, 0, 0, 0, 0, other);
  // The number 4 would continue the run of 1 to 5, so only the element's kind can end the box and
  // the rows.
  psp_store_u8(other + DL_PROC_NODE_IMAGE_SLOT, 4);
  psp_store_u32(DL_ELEM_TABLE + 4 * 4, other);
  open(0);
  EXPECT_EQ(of(dt::dl_draw_text::address).size(), 3u);
  EXPECT_EQ(rect(drawn[0]), (R{102, 68, 220, 122}));
}

TEST_F(DroplistOpenTest, TheSearchEndsWithTheTable) {
  // Every slot live and of another kind; a list head just past the table is not found.
  const u32 filler = ELEM + 0x8000;
  element(1, 1, 0, 0, 0, 0, filler);
  for (u32 i = 0; i < 759; ++i) psp_store_u32(DL_ELEM_TABLE + 4 * i, filler);
  const u32 head = ELEM + 0x8100;
  element(8, 10, 100, 50, 120, 18, head);
  // The word after the table is borrowed for the test and put back at the end.
  const u32 past = DL_ELEM_TABLE + 4 * 759, kept = psp_load_u32(past);
  psp_store_u32(past, head);
  // Slot 759 would match both kind and focus, so only the bound check made before the slot is read
  // keeps the list from being drawn.
  psp_store_u32(CURSOR + DL_PAGE_UI_STATE_FOCUS, 759);
  psp_store_u8(CURSOR + DL_PAGE_UI_STATE_OPTION_COUNT, 3);
  open(759);
  EXPECT_TRUE(drawn.empty());
  psp_store_u32(past, kept);
}

TEST_F(DroplistOpenTest, PointerRow) {
  // Both y bounds are strict: 68 and 122 miss a box of 68..122. Beside a bar, x may reach 204
  // inclusive. Upward, the first test lets y down to just above 51 - 4 * 18 = -21, one row beyond
  // the box, so -10 passes it but matches none of the three rows.
  struct Case {
    const char* what;
    u32 n;
    bool up;
    s16 px, py;
    bool lit;
    R at;
  } const CASES[] = {
      {"on the box's top edge", 3, false, 150, 68, false, {}},
      {"one pixel into the first row", 3, false, 150, 69, true, {102, 68, 220, 86}},
      {"in the third row", 3, false, 150, 121, true, {102, 104, 220, 122}},
      {"below the box", 3, false, 150, 122, false, {}},
      {"right edge, no bar", 3, false, 219, 80, true, {102, 68, 220, 86}},
      {"at the right edge", 3, false, 220, 80, false, {}},
      {"left of x + 2", 3, false, 102, 80, false, {}},
      {"over the bar column", 7, false, 205, 80, false, {}},
      {"left of the bar", 7, false, 204, 80, true, {102, 68, 220, 86}},
      {"up: bottom row", 3, true, 150, 50, true, {102, 33, 220, 51}},
      {"up: at y + 1", 3, true, 150, 51, false, {}},
      {"up: top row", 3, true, 150, -2, true, {102, -3, 220, 15}},
      {"up: the band above the top row", 3, true, 150, -10, false, {0, 0, 0, 0}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    list(0, c.n);
    pointer(c.px, c.py);
    open(0, c.up);
    std::vector<Drawn> lit;
    // The box fill goes through the same function, so the colour picks out the pointed row.
    for (const Drawn& d : of(dt::dl_clip_rect_to_screen::address))
      if (d.colour == 0x600000FF) lit.push_back(d);
    EXPECT_EQ(lit.size(), c.lit ? 1u : 0u);
    EXPECT_EQ(lit.empty() ? R{} : rect(lit[0]), c.lit ? c.at : R{});
  }
}

}  // namespace
