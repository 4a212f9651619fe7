#include "game/download_task/screens/page_view_test_fixture.h"

namespace dl = game::download_task;
using namespace page_view_test;

// Nothing is faked: the drag makes no calls.
class ScrollbarDragTest : public PageViewTest {
 protected:
  void SetUp() override {
    PageViewTest::SetUp();
    ts16(DL_TASK_STATE_VIEW_FLAGS, 0x07);
    ts32(DL_TASK_STATE_CONTENT_WIDTH, 1296);
    ts32(DL_TASK_STATE_CONTENT_HEIGHT, 2040);
    ts16(DL_TASK_STATE_VTHUMB_TOP, 100);
    ts16(DL_TASK_STATE_VTHUMB_LENGTH, 20);
    ts16(DL_TASK_STATE_HTHUMB_LEFT, 200);
    ts16(DL_TASK_STATE_HTHUMB_LENGTH, 30);
    scroll(600, 1000);
  }
  void run(s32 x, s32 y, bool new_press) {
    pointer(x, y);
    previous(new_press ? 0 : CROSS);
    call(dl::dl_scrollbar_drag::address);
  }
  void grab(s32 x, s32 y, s32 offset) {
    ui32(DL_PAGE_UI_STATE_GRAB_X, static_cast<u32>(x));
    ui32(DL_PAGE_UI_STATE_GRAB_Y, static_cast<u32>(y));
    ui32(DL_PAGE_UI_STATE_GRAB_OFFSET, static_cast<u32>(offset));
  }
  void expect_grab(s32 x, s32 y, s32 offset) {
    EXPECT_EQ(ui32(DL_PAGE_UI_STATE_GRAB_X), x);
    EXPECT_EQ(ui32(DL_PAGE_UI_STATE_GRAB_Y), y);
    EXPECT_EQ(ui32(DL_PAGE_UI_STATE_GRAB_OFFSET), offset);
  }
  // An open option list of `count` options owned by element 3 at (300, 50), 100 wide.
  void option_list(u32 count, u32 above) {
    element(3, 8, 1, 300.0f, 50.0f, 100.0f, 20.0f);
    ui32(DL_PAGE_UI_STATE_FOCUS, 3);
    ui8(DL_PAGE_UI_STATE_OPTION_COUNT, count);
    ui8(DL_PAGE_UI_STATE_OPENS_UP, above);
    ui8(DL_PAGE_UI_STATE_OPTION_FIRST, 2);
    ui16(DL_PAGE_UI_STATE_THUMB_TOP, 30);
    ui16(DL_PAGE_UI_STATE_THUMB_BOTTOM, 45);
    ui16(DL_PAGE_UI_STATE_THUMB_LENGTH, 15);
    scroll(100, 20);
  }
};

TEST_F(ScrollbarDragTest, NothingWithBarsButNoStatusFlag) {
  for (u32 flags : {0x02u, 0x03u}) {
    ts16(DL_TASK_STATE_VIEW_FLAGS, flags);
    option_list(8, 0);
    run(395, 70, true);  // on the list thumb
    expect_grab(0, 0, 0);
    ui8(DL_PAGE_UI_STATE_OPTION_COUNT, 0);
    run(470, 105, true);  // on the page thumb
    expect_grab(0, 0, 0);
  }
}

TEST_F(ScrollbarDragTest, OptionListGrab) {
  // right edge 300 - 100 + 100 = 300, strip 284..300; origin 50 - 20 + 18 = 48, thumb 78..93
  struct Case {
    u32 count, above;
    s32 x, y;
    bool grabbed;
  };
  const Case cases[] = {
      {6, 0, 290, 80, true},   {8, 0, 284, 78, true},  {8, 0, 300, 93, true},  {5, 0, 290, 80, false},
      {8, 0, 283, 80, false},  {8, 0, 301, 80, false}, {8, 0, 290, 77, false}, {8, 0, 290, 94, false},
      {8, 1, 290, -30, true},  // origin 50 - 20 - 90 = -60, thumb -30..-15
      {8, 1, 290, 80, false},
  };
  for (const Case& c : cases) {
    option_list(c.count, c.above);
    grab(0, 0, 0);
    run(c.x, c.y, true);
    if (c.grabbed) {
      expect_grab(c.x, c.y, c.y - 30);
    } else {
      expect_grab(0, 0, 0);
    }
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_THUMB_TOP), 30) << c.x << "," << c.y;
  }
}

TEST_F(ScrollbarDragTest, OptionListDragMovesTheFirstOption) {
  struct Case {
    u32 count;
    s32 y, offset;
    s32 top, bottom;
    u32 first;
  };
  const Case cases[] = {
      {8, 90, 50, 40, 45, 4},    // (40 - 18) * 8 / 54 + 1
      {8, 68, 50, 18, 45, 1},    // (18 - 18) * 8 / 54 + 1
      {8, 67, 50, 18, 33, 1},    // above the track: pinned at 18, bottom 15 + 18
      {60, 120, 50, 70, 45, 58},  // no upper bound here
      {240, 400, 50, 350, 45, 196},  // 332 * 240 / 54 + 1 = 1476, stored as a byte
      {40, 98, 20, 78, 45, 45},  // (78 - 18) * 40 / 54 + 1 = 45
  };
  for (const Case& c : cases) {
    option_list(c.count, 0);
    grab(290, 75, c.offset);
    run(290, c.y, false);
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_THUMB_TOP), c.top) << c.y;
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_THUMB_BOTTOM), c.bottom) << c.y;
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_FIRST), c.first) << c.y;
  }
}

TEST_F(ScrollbarDragTest, OptionListFirstOptionByteWrapsToOne) {
  option_list(255, 0);
  grab(290, 75, 1);
  run(290, 75, false);  // at the grab y: nothing
  EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_FIRST), 2u);
  // (top - 18) * 255 / 54 + 1 = 256 needs (top - 18) * 255 in [13770, 14024]: top 72
  run(290, 73, false);
  EXPECT_EQ(ui16(DL_PAGE_UI_STATE_THUMB_TOP), 72);
  EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_FIRST), 1u);  // the byte 0 becomes 1
}

TEST_F(ScrollbarDragTest, OptionListHeldWithoutGrabOrAtTheGrabY) {
  option_list(8, 0);
  grab(290, 90, 0);
  run(290, 100, false);
  EXPECT_EQ(ui16(DL_PAGE_UI_STATE_THUMB_TOP), 30);
  grab(290, 90, 10);
  run(290, 90, false);
  EXPECT_EQ(ui16(DL_PAGE_UI_STATE_THUMB_TOP), 30);
  run(283, 100, false);  // outside the strip
  EXPECT_EQ(ui16(DL_PAGE_UI_STATE_THUMB_TOP), 30);
}

TEST_F(ScrollbarDragTest, PageThumbGrabs) {
  struct Case {
    s32 x, y;
    s32 gx, gy, offset;
  };
  const Case cases[] = {
      {465, 100, 465, 100, 0},   // the vertical thumb's top: offset 0 (no grab)
      {479, 110, 479, 110, 10},  // inside
      {470, 120, 470, 120, 20},  // the thumb's bottom edge
      {464, 110, 0, 0, 0},       // left of the column
      {480, 110, 0, 0, 0},
      {470, 121, 0, 0, 0},
      {210, 237, 210, 237, 10},  // horizontal thumb 200..230, row 237..271
      {230, 271, 230, 271, 30},
      {210, 236, 0, 0, 0},
      {210, 272, 0, 0, 0},
      {199, 240, 0, 0, 0},
  };
  for (const Case& c : cases) {
    grab(0, 0, 0);
    ts16(DL_TASK_STATE_HTHUMB_LEFT, 200);
    run(c.x, c.y, true);
    expect_grab(c.gx, c.gy, c.offset);
  }
  // On both thumbs at once the horizontal grab, tested second, wins.
  ts16(DL_TASK_STATE_HTHUMB_LEFT, 460);
  ts16(DL_TASK_STATE_VTHUMB_TOP, 230);
  run(470, 240, true);
  expect_grab(470, 240, 10);
}

TEST_F(ScrollbarDragTest, VerticalDragSetsTheOffset) {
  struct Case {
    s32 x, y, gx, gy;
    s32 top, scroll;
  };
  // scroll = (top - 16) * 2040 / 204; grab offset 10
  const Case cases[] = {
      {470, 60, 470, 110, 50, 340},
      {470, 17, 470, 110, 7, 0},      // then the clamp: top 16, scroll 0
      {470, 219, 470, 110, 200, 1804},  // 220 - 20 = 200 is not past: no clamp
      {470, 220, 470, 110, 100, 1000},  // out of the y range: pauses
      {470, 16, 470, 110, 100, 1000},
      {470, 150, 470, 150, 100, 1000},  // at the grab y
      {470, 150, 464, 110, 100, 1000},  // a grab made left of the column
      {464, 150, 470, 110, 100, 1000},
  };
  for (const Case& c : cases) {
    ts16(DL_TASK_STATE_VTHUMB_TOP, 100);
    scroll(600, 1000);
    grab(c.gx, c.gy, 10);
    run(c.x, c.y, false);
    EXPECT_EQ(ts16(DL_TASK_STATE_VTHUMB_TOP), c.top == 7 ? 16 : c.top) << c.x << "," << c.y;
    EXPECT_EQ(ts32(DL_TASK_STATE_SCROLL_Y), c.scroll) << c.x << "," << c.y;
  }
}

TEST_F(ScrollbarDragTest, HorizontalDragSetsTheOffset) {
  struct Case {
    s32 x, y, gx, gy;
    s32 left, scroll;
  };
  // scroll = (left - 16) * 1296 / 432; grab offset 10
  const Case cases[] = {
      {110, 240, 210, 240, 100, 252},
      {17, 240, 210, 240, 16, 0},      // 7: clamped to 16
      {447, 240, 210, 240, 418, 832},  // 437 is past 448 - 30: the row's clamp, 1296 - 464
      {448, 240, 210, 240, 200, 600},   // out of the x range
      {110, 236, 210, 240, 200, 600},
      {110, 240, 210, 236, 200, 600},   // a grab made above the row
      {210, 240, 210, 240, 200, 600},   // at the grab x
  };
  for (const Case& c : cases) {
    ts16(DL_TASK_STATE_HTHUMB_LEFT, 200);
    scroll(600, 1000);
    grab(c.gx, c.gy, 10);
    run(c.x, c.y, false);
    EXPECT_EQ(ts16(DL_TASK_STATE_HTHUMB_LEFT), c.left) << c.x << "," << c.y;
    EXPECT_EQ(ts32(DL_TASK_STATE_SCROLL_X), c.scroll) << c.x << "," << c.y;
  }
}

TEST_F(ScrollbarDragTest, ThumbClampsOnlyRightOfOrBelowThePage) {
  struct Case {
    s32 x, y;
    s32 vtop, htop, vscroll, hscroll;
  };
  // insets 0: the page area ends at x 464 and y 236
  const Case cases[] = {
      {463, 235, 300, -5, 1000, 600},  // inside the page: no clamps
      {464, 0, 200, 16, 1804, 0},      // 220 - 20, 2040 - 236; left 16, scroll 0
      {0, 236, 200, 16, 1804, 0},
  };
  for (const Case& c : cases) {
    ts16(DL_TASK_STATE_VTHUMB_TOP, 300);
    ts16(DL_TASK_STATE_HTHUMB_LEFT, static_cast<u32>(-5));
    scroll(600, 1000);
    grab(0, 0, 0);
    run(c.x, c.y, true);
    EXPECT_EQ(ts16(DL_TASK_STATE_VTHUMB_TOP), c.vtop) << c.x << "," << c.y;
    EXPECT_EQ(ts16(DL_TASK_STATE_HTHUMB_LEFT), c.htop);
    EXPECT_EQ(ts32(DL_TASK_STATE_SCROLL_Y), c.vscroll);
    EXPECT_EQ(ts32(DL_TASK_STATE_SCROLL_X), c.hscroll);
  }
  ts16(DL_TASK_STATE_VTHUMB_TOP, 3);
  ts16(DL_TASK_STATE_HTHUMB_LEFT, 430);
  run(470, 250, true);
  EXPECT_EQ(ts16(DL_TASK_STATE_VTHUMB_TOP), 16);
  EXPECT_EQ(ts32(DL_TASK_STATE_SCROLL_Y), 0);
  EXPECT_EQ(ts16(DL_TASK_STATE_HTHUMB_LEFT), 418);
  EXPECT_EQ(ts32(DL_TASK_STATE_SCROLL_X), 832);  // 1296 - 464
  // A held cross without a grab returns before the clamps.
  ts16(DL_TASK_STATE_VTHUMB_TOP, 3);
  run(470, 250, false);
  EXPECT_EQ(ts16(DL_TASK_STATE_VTHUMB_TOP), 3);
}

TEST_F(ScrollbarDragTest, OtherFlagsStillDrag) {
  for (u32 flags : {0x00u, 0x01u, 0x04u, 0x06u}) {
    ts16(DL_TASK_STATE_VIEW_FLAGS, flags);
    grab(0, 0, 0);
    run(470, 110, true);
    expect_grab(470, 110, 10);
  }
}
