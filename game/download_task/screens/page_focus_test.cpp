/*
 * Checks the page's visibility test and focus placement against tables of positions. Each row puts
 * element 3 on the page with a given scroll, insets and view flags, calls the real guest routine,
 * and compares its answer with the memory it leaves behind. Many rows come in pairs just inside
 * and just outside a limit, so a changed comparison or constant shows up at once.
 */
#include "game/download_task/screens/page_view_test_fixture.h"

namespace dl = game::download_task;
using namespace page_view_test;

namespace {

constexpr u32 ANYWHERE = 0x01, BARS = 0x02, STATUS = 0x04;

}  // namespace

class PageFocusTest : public PageViewTest {
 protected:
  void SetUp() override {
    PageViewTest::SetUp();
    // The order is top, bottom, left, right. With zero insets the limits under test are the
    // routine's own constants.
    insets(0, 0, 0, 0);
  }
  // Both arguments go in unmasked, so a test can pass high bits that the routine has to ignore.
  u32 focus(u32 n, u32 mode) {
    reg(R_A0) = n;
    reg(R_A1) = mode;
    call(dl::dl_focus_element::address);
    return reg(R_V0);
  }
};

using Log = std::vector<std::string>;

TEST_F(PageFocusTest, InViewTests) {
  struct Case {
    u32 flags;
    f32 x, y;
    // 9 is the answer passed in a1, handed back when the element is in view; otherwise the result
    // is 0.
    u32 result;
  };
  // scroll (100, 50): dy in [20, 252], dx in [1, 460]
  const Case cases[] = {
      {0, 200.0f, 150.0f, 9}, {0, 200.0f, 70.0f, 9},  {0, 200.0f, 69.5f, 0},  {0, 200.0f, 302.0f, 9},
      {0, 200.0f, 302.5f, 0}, {0, 101.0f, 150.0f, 9}, {0, 100.5f, 150.0f, 0}, {0, 560.0f, 150.0f, 9},
      {0, 560.5f, 150.0f, 0}, {ANYWHERE, 9000.0f, -9000.0f, 9},
  };
  for (const Case& c : cases) {
    scroll(100, 50);
    ts16(DL_TASK_STATE_VIEW_FLAGS, c.flags);
    element(3, 6, 1, c.x, c.y, 1, 1);
    // Cleared before the call because the routine sets it even for an element out of view.
    ts8(DL_TASK_STATE_PULSE_RESTART, 0);
    // Only the low 16 bits name the element, so this is element 3.
    reg(R_A0) = 0x10003;
    reg(R_A1) = 9;
    call(dl::dl_elem_in_view::address);
    EXPECT_EQ(reg(R_V0), c.result) << c.x << "," << c.y;
    EXPECT_EQ(ts8(DL_TASK_STATE_PULSE_RESTART), 1u);
  }
}

TEST_F(PageFocusTest, ReachAndFirstScreenTests) {
  struct Case {
    u32 mode, flags;
    f32 x, y;
    u32 result;
    u32 focus;
  };
  // scroll (100, 50), bottom inset 10, right inset 20: first screen y <= 226, x <= 444
  const Case cases[] = {
      {1, 0, 560.0f, 302.0f, 1, 3},      // dx 460, dy 252: reachable
      {1, 0, 560.5f, 200.0f, 0, 99},     // refused: the focus stays
      {1, 0, 300.0f, 302.5f, 0, 99},
      {1, 0, 99.5f, 200.0f, 0, 99},
      {1, 0, 300.0f, 49.5f, 0, 99},
      {0x100, 0, 300.0f, 226.5f, 0, 0},  // the mode is its low byte
      {0, 0, 300.0f, 226.0f, 1, 3},
      {0, 0, 300.0f, 226.5f, 0, 0},      // the first-screen test clears the focus
      {0, 0, 444.5f, 100.0f, 0, 0},
      {1, 0, 300.0f, 226.5f, 1, 3},
      {1, ANYWHERE, 9000.0f, 9000.0f, 1, 3},
  };
  for (const Case& c : cases) {
    scroll(100, 50);
    insets(0, 10, 0, 20);
    ts16(DL_TASK_STATE_VIEW_FLAGS, c.flags);
    // A marker that tells the two refusals apart: the first-screen test writes 0 over it, the
    // visible-range test leaves it.
    ts16(DL_TASK_STATE_HOVER_ELEMENT, 99);
    element(3, 6, 1, c.x, c.y, 10, 10);
    EXPECT_EQ(focus(3, c.mode), c.result) << c.mode << " " << c.x << "," << c.y;
    EXPECT_EQ(static_cast<u32>(ts16(DL_TASK_STATE_HOVER_ELEMENT)), c.focus) << c.mode << " " << c.x << "," << c.y;
  }
}

TEST_F(PageFocusTest, PlacesThePointerAndScrolls) {
  struct Case {
    u32 flags;
    s32 top, left;
    s32 sx, sy;
    f32 x, y, w;
    // The expected pointer (px, py), then the expected scroll (ex, ey).
    s32 px, py, ex, ey;
  };
  // For y 400 the pointer would be 400 - 50 + 10 = 360, past 273, so it stops at 272 and the
  // scroll becomes 50 + (400 - 322 + 10) = 138. For x 600 and width 100 the pointer stops at 464
  // with scroll 146; the right edge is still 700 - 610 = 90 too far, so the pointer goes back to
  // 374 and the scroll on to 236.
  const Case cases[] = {
      {0, 0, 0, 100, 50, 300.0f, 200.0f, 10.0f, 210, 160, 100, 50},
      {ANYWHERE, 0, 0, 100, 50, 300.0f, 400.0f, 10.0f, 210, 272, 100, 138},          // past 273
      {ANYWHERE | BARS | STATUS, 0, 0, 100, 50, 300.0f, 300.0f, 10.0f, 210, 216, 100, 94},
      {ANYWHERE | BARS | STATUS, 0, 0, 100, 50, 300.0f, 257.0f, 10.0f, 210, 216, 100, 51},  // 217 + 20 >= 237
      {ANYWHERE | BARS | STATUS, 0, 0, 100, 50, 300.0f, 256.0f, 10.0f, 210, 216, 100, 50},
      {ANYWHERE | BARS | STATUS, 0, 0, 100, 50, 300.0f, 45.0f, 10.0f, 210, 20, 100, 35},  // above the top
      {ANYWHERE | BARS, 0, 0, 100, 50, 300.0f, 300.0f, 10.0f, 210, 232, 100, 78},
      {ANYWHERE | BARS, 0, 0, 100, 50, 300.0f, 272.0f, 10.0f, 210, 232, 100, 50},         // 232 + 40 < 273
      {ANYWHERE | BARS, 0, 0, 100, 50, 300.0f, 273.0f, 10.0f, 210, 232, 100, 51},
      {ANYWHERE | BARS, 20, 0, 100, 50, 300.0f, 65.0f, 10.0f, 210, 40, 100, 55},          // 25 - 10 < 20
      {ANYWHERE, 30, 0, 100, 50, 300.0f, 60.0f, 10.0f, 210, 40, 100, 30},                 // the top inset
      {ANYWHERE, 0, 0, 0, 0, 300.0f, 5.0f, 10.0f, 310, 11, 0, 0},                         // y <= 10
      {ANYWHERE, 0, 0, 0, 0, 300.0f, 10.0f, 10.0f, 310, 11, 0, 0},
      {ANYWHERE, 0, 0, 0, 0, 300.0f, 10.5f, 10.0f, 310, 20, 0, 0},
      {ANYWHERE, 0, 0, 100, 0, 600.0f, 100.0f, 10.0f, 464, 110, 146, 0},                  // right limit
      {ANYWHERE, 0, 0, 100, 0, 600.0f, 100.0f, 20.0f, 464, 110, 146, 0},                  // not wider than 20
      {ANYWHERE, 0, 0, 100, 0, 600.0f, 100.0f, 100.0f, 374, 110, 236, 0},                 // right edge meets it
      {ANYWHERE, 0, 0, 100, 0, 554.0f, 100.0f, 100.0f, 464, 110, 100, 0},                 // 464 exactly: no move
      {ANYWHERE, 0, 0, 100, 0, 555.0f, 100.0f, 100.0f, 374, 110, 191, 0},  // 101, then 90 more
      {ANYWHERE, 0, 30, 100, 0, 110.0f, 100.0f, 10.0f, 40, 110, 80, 0},                   // the left inset
  };
  for (const Case& c : cases) {
    ts16(DL_TASK_STATE_VIEW_FLAGS, c.flags);
    insets(c.top, 0, c.left, 0);
    scroll(c.sx, c.sy);
    element(3, 6, 1, c.x, c.y, c.w, 10.0f);
    // Mode 1 skips the first-screen test, which would refuse rows such as y 400 or x 600.
    EXPECT_EQ(focus(3, 1), 1u);
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_X), c.px) << c.flags << " " << c.x << "," << c.y;
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_Y), c.py) << c.flags << " " << c.x << "," << c.y;
    EXPECT_EQ(ts32(DL_TASK_STATE_SCROLL_X), c.ex) << c.flags << " " << c.x << "," << c.y;
    EXPECT_EQ(ts32(DL_TASK_STATE_SCROLL_Y), c.ey) << c.flags << " " << c.x << "," << c.y;
    EXPECT_EQ(ts16(DL_TASK_STATE_HOVER_ELEMENT), 3);
  }
}
