/*
 * Drives the scroll bar press handler against the fixture's task and page state, with the arrow
 * routine replaced by a recorder of its arguments. A test sets insets, flags, offsets and thumbs,
 * then run() places the pointer, calls the handler once, and the log, request bytes, offsets and
 * thumbs are compared. State carries over from one run to the next, so the table loops first write
 * again what an earlier case may have changed.
 */
#include "game/download_task/screens/page_view_test_fixture.h"

namespace dl = game::download_task;
using namespace page_view_test;

class ScrollbarClickTest : public PageViewTest {
 protected:
  void SetUp() override {
    PageViewTest::SetUp();
    // The signed casts make a step of -20 read as -20. The fake scrolls nothing, so arrow presses
    // leave the offsets alone.
    fake_fn(dl::dl_scroll_arrow_press::address, [this] {
      log.push_back(std::to_string(static_cast<s32>(reg(R_A0))) + "," + std::to_string(static_cast<s32>(reg(R_A1))) +
                    " arrow " + std::to_string(reg(R_A2)));
    });
    ts16(DL_TASK_STATE_VIEW_FLAGS, 0x07);
    ts32(DL_TASK_STATE_CONTENT_WIDTH, 1200);
    ts32(DL_TASK_STATE_CONTENT_HEIGHT, 2040);
    insets(0, 0, 0, 0);
    // Neither start place matches its offset: 1000 * 204 / 2040 + 16 is 116 and 600 * 432 / 1200 +
    // 16 is 232. A thumb still at 100 or 200 was therefore not placed again.
    ts16(DL_TASK_STATE_VTHUMB_TOP, 100);
    ts16(DL_TASK_STATE_VTHUMB_LENGTH, 20);
    ts16(DL_TASK_STATE_HTHUMB_LEFT, 200);
    ts16(DL_TASK_STATE_HTHUMB_LENGTH, 30);
    scroll(600, 1000);
  }
  void run(s32 x, s32 y) {
    log.clear();
    pointer(x, y);
    call(dl::dl_scrollbar_click::address);
  }
};

using Log = std::vector<std::string>;

TEST_F(ScrollbarClickTest, RefusedStates) {
  struct Case {
    u32 count, flags;
    s32 w, h;
  };
  // Each row breaks one condition: an open option list, zero width, zero height, flag 0x01 clear,
  // flag 0x02 clear. The pointer at (470, 5) is on the up arrow, so without the refusal the log
  // would gain an entry.
  const Case cases[] = {{1, 7, 1200, 2040}, {0, 7, 0, 2040}, {0, 7, 1200, 0}, {0, 6, 1200, 2040}, {0, 5, 1200, 2040}};
  for (const Case& c : cases) {
    ui8(DL_PAGE_UI_STATE_OPTION_COUNT, c.count);
    ts16(DL_TASK_STATE_VIEW_FLAGS, c.flags);
    ts32(DL_TASK_STATE_CONTENT_WIDTH, static_cast<u32>(c.w));
    ts32(DL_TASK_STATE_CONTENT_HEIGHT, static_cast<u32>(c.h));
    run(470, 5);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ts8(DL_TASK_STATE_VSCROLL_REQUEST), 0u);
    EXPECT_EQ(ts16(DL_TASK_STATE_VTHUMB_TOP), 100);
  }
}

// The inset moves both ends of the up arrow but just the lower end of the down arrow: with top 10
// they cover y 10 to 25 and 221 to 245.
TEST_F(ScrollbarClickTest, VerticalArrows) {
  struct Case {
    s32 top, x, y;
    Log log;
    u32 request;
  };
  const Case cases[] = {
      {0, 470, 0, {"0,-20 arrow 1"}, 3},
      {0, 470, 15, {"0,-20 arrow 1"}, 3},
      {0, 470, 16, {}, 0},  // past the up arrow, not yet the track
      {0, 470, 221, {"0,20 arrow 2"}, 4},
      {0, 470, 235, {"0,20 arrow 2"}, 4},
      {0, 470, 236, {}, 0},
      {0, 470, 220, {}, 0},  // neither the track nor the arrow
      {0, 464, 5, {}, 0},    // left of the column
      {0, 480, 5, {}, 0},
      {10, 470, 9, {}, 0},   // above the top inset
      {10, 470, 25, {"0,-20 arrow 1"}, 3},
      {10, 470, 245, {"0,20 arrow 2"}, 4},
  };
  for (const Case& c : cases) {
    insets(c.top, 0, 0, 0);
    ts8(DL_TASK_STATE_VSCROLL_REQUEST, 0);
    ts16(DL_TASK_STATE_VIEW_FLAGS, 3);  // no horizontal bar
    run(c.x, c.y);
    EXPECT_EQ(log, c.log) << c.top << " " << c.x << "," << c.y;
    EXPECT_EQ(ts8(DL_TASK_STATE_VSCROLL_REQUEST), c.request);
  }
}

TEST_F(ScrollbarClickTest, VerticalTrackPagesAndPlacesTheThumb) {
  struct Case {
    s32 y, scroll, thumb;
  };
  // thumb = scroll * 204 / 2040 + 16
  const Case cases[] = {{50, 782, 94}, {130, 1218, 137}, {110, 1000, 116}, {17, 782, 94}, {219, 1218, 137}};
  for (const Case& c : cases) {
    scroll(600, 1000);
    ts16(DL_TASK_STATE_VTHUMB_TOP, 100);
    ts16(DL_TASK_STATE_VIEW_FLAGS, 3);
    run(470, c.y);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ts32(DL_TASK_STATE_SCROLL_Y), c.scroll) << c.y;
    EXPECT_EQ(ts16(DL_TASK_STATE_VTHUMB_TOP), c.thumb) << c.y;
  }
  scroll(0, 100);  // a page up past the top: placed from the negative offset
  ts16(DL_TASK_STATE_VTHUMB_TOP, 100);
  run(470, 50);
  EXPECT_EQ(ts32(DL_TASK_STATE_SCROLL_Y), -118);
  EXPECT_EQ(ts16(DL_TASK_STATE_VTHUMB_TOP), 5);  // -118 * 204 / 2040 truncates to -11
}

// A page is 384 here: 600 - 384 = 216 gives 77 + 16 = 93. With right inset 10 the right arrow
// takes x 449 to 473 and the track 27 to 457; the arrow is tested first, so it gets 450.
TEST_F(ScrollbarClickTest, HorizontalBarFromTheRightInset) {
  struct Case {
    s32 right, bottom, x, y;
    Log log;
    u32 request;
    s32 scroll, thumb;
  };
  // thumb = scroll * 432 / 1200 + 16; row: 236 < y < 252 - bottom
  const Case cases[] = {
      {0, 0, 0, 240, {"-20,0 arrow 3"}, 3, 600, 200},
      {0, 0, 15, 240, {"-20,0 arrow 3"}, 3, 600, 200},
      {0, 0, 16, 240, {}, 0, 600, 200},  // past the left arrow, not yet the track
      {0, 0, 449, 240, {"20,0 arrow 4"}, 4, 600, 200},
      {0, 0, 463, 240, {"20,0 arrow 4"}, 4, 600, 200},
      {0, 0, 464, 240, {}, 0, 600, 200},
      {0, 0, 100, 237, {}, 0, 216, 93},                      // the row's first line
      {10, 0, 450, 240, {"20,0 arrow 4"}, 4, 600, 200},      // the right arrow over the track's end
      {0, 0, 100, 240, {}, 0, 216, 93},
      {0, 0, 300, 240, {}, 0, 984, 370},
      {0, 0, 210, 240, {}, 0, 600, 232},
      {0, 0, 448, 240, {}, 0, 600, 200},   // past the track
      {0, 0, 100, 236, {}, 0, 600, 200},   // above the row
      {0, 0, 100, 251, {}, 0, 216, 93},
      {0, 4, 100, 248, {}, 0, 600, 200},   // below the row with a bottom inset
      {10, 0, 9, 240, {}, 0, 600, 200},
      {10, 0, 10, 240, {"-20,0 arrow 3"}, 3, 600, 200},
      {10, 0, 473, 240, {"20,0 arrow 4"}, 4, 600, 200},
      {10, 0, 27, 240, {}, 0, 216, 93},
  };
  for (const Case& c : cases) {
    insets(0, c.bottom, 0, c.right);
    scroll(600, 1000);
    ts16(DL_TASK_STATE_HTHUMB_LEFT, 200);
    ts8(DL_TASK_STATE_HSCROLL_REQUEST, 0);
    run(c.x, c.y);
    EXPECT_EQ(log, c.log) << c.right << " " << c.x << "," << c.y;
    EXPECT_EQ(ts8(DL_TASK_STATE_HSCROLL_REQUEST), c.request);
    EXPECT_EQ(ts32(DL_TASK_STATE_SCROLL_X), c.scroll) << c.x;
    EXPECT_EQ(ts16(DL_TASK_STATE_HTHUMB_LEFT), c.thumb) << c.x;
  }
}

TEST_F(ScrollbarClickTest, HorizontalNeedsItsFlag) {
  ts16(DL_TASK_STATE_VIEW_FLAGS, 3);
  run(100, 240);
  EXPECT_EQ(ts32(DL_TASK_STATE_SCROLL_X), 600);
  EXPECT_EQ(ts16(DL_TASK_STATE_HTHUMB_LEFT), 200);
}

// In the column it is an arrow hit that ends the handler early. At y 240 neither arrow nor the
// track matches, so the row is tested too.
TEST_F(ScrollbarClickTest, ColumnMissFallsThroughToTheRow) {
  insets(0, 0, 0, 5);  // column 464 < x < 475, right arrow 449 <= x < 469
  run(466, 240);       // in the column below the down arrow, in the row on the right arrow
  EXPECT_EQ(log, (Log{"20,0 arrow 4"}));
  EXPECT_EQ(ts8(DL_TASK_STATE_VSCROLL_REQUEST), 0u);
  EXPECT_EQ(ts8(DL_TASK_STATE_HSCROLL_REQUEST), 4u);
}
