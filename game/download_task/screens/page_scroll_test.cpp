/*
 * Runs the guest bodies for pad scrolling and clamping on records written into guest memory. The
 * tests set view flags, margins, pointer and pad snapshot, then check the deltas logged by a faked
 * scroll routine and the offsets or pointer left in the records. The fake moves nothing, so an
 * offset that changes in a scroll step was written by the step itself. Memory carries over between
 * the cases of one test, so the loops set again the fields that their cases vary.
 */
#include "game/download_task/screens/page_view_test_fixture.h"

namespace dl = game::download_task;
using namespace page_view_test;

namespace {

constexpr u32 PAD_SCROLL = 0x01, BARS = 0x02, STATUS = 0x04;

}  // namespace

class PageScrollTest : public PageViewTest {
 protected:
  // The base set-up goes first, because it fills the pointer words through which the tested bodies
  // find both records.
  void SetUp() override {
    PageViewTest::SetUp();
    fake_fn(dl::dl_view_scroll_by::address, [this] {
      log.push_back(std::to_string(static_cast<s32>(reg(R_A0))) + "," + std::to_string(static_cast<s32>(reg(R_A1))));
    });
    logged(dl::dl_scroll_nop::address, "nop");
    // The x and y entries differ at each index, so a mix-up of the tables shows. The first eight x
    // steps are negative to cover sign extension: entry 0 is stored as 0xF8 and must be read as
    // -8.
    for (u32 i = 0; i < 16; ++i) {
      psp_store_u8(DL_SCROLL_STEPS_X + i, static_cast<u8>(i - 8));       // -8 .. 7
      psp_store_u8(DL_SCROLL_STEPS_Y + i, static_cast<u8>(3 * i + 1));   // 1 .. 46
    }
    ts16(DL_TASK_STATE_VIEW_FLAGS, PAD_SCROLL);
    insets(10, 20, 30, 40);
    // A resting place that pushes nothing: with these margins both edge checks stay quiet for x
    // from 31 to 432 and y from 11 to 244.
    pointer(200, 100);
  }
  void level(u32 v) { psp_store_u8(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_LEVEL, static_cast<u8>(v)); }
  void move(u32 lv, u32 dir) {
    psp_store_u8(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_MOVE_LEVEL, static_cast<u8>(lv));
    psp_store_u8(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_MOVE_DIRECTION, static_cast<u8>(dir));
  }
  void run() {
    log.clear();
    call(dl::dl_page_scroll_step::address);
  }
};

using Log = std::vector<std::string>;

// Every input is active and the pointer is in the corner, so the missing bit 0 alone must hold the
// step back.
TEST_F(PageScrollTest, NothingWithoutTheFlag) {
  ts16(DL_TASK_STATE_VIEW_FLAGS, BARS | STATUS);
  level(2);
  held(L | R);
  move(3, 1);
  pointer(0, 0);
  run();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(ts32(DL_TASK_STATE_SCROLL_X), 0);
}

// The copies are made before the flag is tested and stay readable below the stack pointer after
// the return: x steps at +32, y steps at +16.
TEST_F(PageScrollTest, StepTablesLandInTheFrame) {
  run();
  const u32 frame = STACK_TOP - 48;  // the step's frame below the caller's sp
  for (u32 i = 0; i < 16; ++i) {
    EXPECT_EQ(psp_load_u8(frame + 32 + i), static_cast<u8>(i - 8));
    EXPECT_EQ(psp_load_u8(frame + 16 + i), static_cast<u8>(3 * i + 1));
  }
}

// The two groups differ in limit and comparison. The level test includes the edge (x <= 30, x >=
// 436), while the button test needs to be past it (x < 30, x > 432). Button 0x1 is neither L nor
// R, so the triggers add no entries.
TEST_F(PageScrollTest, PointerAtTheEdges) {
  struct Case {
    s32 x, y;
    u32 level, held;
    Log log;
  };
  // insets: top 10, bottom 20, left 30, right 40
  const Case cases[] = {
      {30, 100, 1, 0, {"-20,0"}},                   // x == left with the stick: pushes
      {30, 100, 0, 0x1, {}},                        // with a button only it must be past the edge
      {29, 100, 0, 0x1, {"-20,0"}},
      {436, 100, 1, 0, {"20,0"}},                   // 476 - 40
      {435, 100, 1, 0, {}},
      {432, 100, 0, 0x1, {}},                       // 472 - 40 is not past
      {433, 100, 0, 0x1, {"20,0"}},
      {200, 10, 1, 0, {"0,-20"}},
      {200, 9, 0, 0x1, {"0,-20"}},
      {200, 10, 0, 0x1, {}},
      {200, 248, 1, 0, {"0,20"}},                   // 268 - 20
      {200, 244, 0, 0x1, {}},                       // 264 - 20
      {200, 245, 0, 0x1, {"0,20"}},
      {29, 9, 1, 0x1, {"-20,0", "0,-20", "-20,0", "0,-20"}},  // both groups, corner
  };
  for (const Case& c : cases) {
    pointer(c.x, c.y);
    level(c.level);
    held(c.held);
    run();
    EXPECT_EQ(log, c.log) << c.x << "," << c.y;
  }
}

// The factor is 4 at level 3 exactly and 2 at the other levels, 4 included. Level 3 with direction
// 9 takes x step 1 and y step 28, giving 4 and 112; level 4 gives 2 and 56.
TEST_F(PageScrollTest, SecondInputStepsByTheTables) {
  struct Case {
    u32 level, dir;
    s32 dx, dy;
  };
  const Case cases[] = {{1, 0, -16, 2}, {2, 15, 14, 92}, {3, 0, -32, 4}, {3, 9, 4, 112}, {4, 9, 2, 56}};
  for (const Case& c : cases) {
    scroll(100, 200);
    ui8(DL_PAGE_UI_STATE_OPTION_COUNT, 5);
    move(c.level, c.dir);
    run();
    EXPECT_EQ(log, (Log{"nop"}));
    EXPECT_EQ(ts32(DL_TASK_STATE_SCROLL_X), 100 + c.dx) << c.level << " " << c.dir;
    EXPECT_EQ(ts32(DL_TASK_STATE_SCROLL_Y), 200 + c.dy);
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_COUNT), 5u);  // not through the scroll by a delta
  }
}

// L is handled before R and neither cancels the other, so holding both logs two opposite calls.
TEST_F(PageScrollTest, TriggersScrollUpAndDown) {
  held(0x0001);  // select: no trigger
  run();
  EXPECT_TRUE(log.empty());
  held(L);
  run();
  EXPECT_EQ(log, (Log{"0,-20"}));
  held(R);
  run();
  EXPECT_EQ(log, (Log{"0,20"}));
  held(L | R);
  run();
  EXPECT_EQ(log, (Log{"0,-20", "0,20"}));
}

// Only bars without the status bit give the 272-high view; the other combinations use 236. Short
// content is not held at zero: with width 100 the limit is 100 - 464 = -364, and since the upper
// limit is applied last, an offset of 50 ends there.
TEST_F(PageScrollTest, ClampKeepsOffsetsAndPointerInside) {
  struct Case {
    u32 flags;
    s32 w, h, sx, sy, px, py;
    s32 ex, ey, epx, epy;
  };
  // insets: top 10, bottom 20, left 30, right 40
  const Case cases[] = {
      {0, 1000, 1000, -5, -7, 200, 100, 0, 0, 200, 100},
      {0, 1000, 1000, 600, 900, 200, 100, 536, 764, 200, 100},        // 1000 - 464, 1000 - 236
      {BARS, 1000, 1000, 600, 900, 200, 100, 536, 728, 200, 100},     // 1000 - 272
      {BARS | STATUS, 1000, 1000, 600, 900, 200, 100, 536, 764, 200, 100},
      {STATUS, 1000, 1000, 536, 764, 200, 100, 536, 764, 200, 100},
      {PAD_SCROLL, 1000, 1000, 600, 900, 200, 100, 536, 764, 200, 100},  // bit 0 is not the bars'
      {PAD_SCROLL | BARS, 1000, 1000, 600, 900, 200, 100, 536, 728, 200, 100},  // nor the status bar's
      {0, 100, 100, 50, 50, 0, 0, -364, -136, 30, 10},                // short content: negative
      {0, 1000, 1000, 0, 0, 500, 300, 0, 0, 430, 242},                // 470 - 40, 262 - 20
      {0, 1000, 1000, 0, 0, 430, 242, 0, 0, 430, 242},
  };
  for (const Case& c : cases) {
    ts16(DL_TASK_STATE_VIEW_FLAGS, c.flags);
    ts32(DL_TASK_STATE_CONTENT_WIDTH, static_cast<u32>(c.w));
    ts32(DL_TASK_STATE_CONTENT_HEIGHT, static_cast<u32>(c.h));
    scroll(c.sx, c.sy);
    pointer(c.px, c.py);
    call(dl::dl_page_clamp::address);
    EXPECT_EQ(ts32(DL_TASK_STATE_SCROLL_X), c.ex) << c.flags << " " << c.sx;
    EXPECT_EQ(ts32(DL_TASK_STATE_SCROLL_Y), c.ey) << c.flags << " " << c.sy;
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_X), c.epx);
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_Y), c.epy);
  }
}

// The lower bound is applied first and the upper one last, so the upper one wins: x = 0 is raised
// to 450, then cut to 430, and y = 0 goes to 250, then 242. The reverse order would leave 450 and
// 250.
TEST_F(PageScrollTest, ClampOrderWhenTheInsetsCross) {
  insets(250, 20, 450, 40);  // left 450 > 470 - 40, top 250 > 262 - 20
  ts32(DL_TASK_STATE_CONTENT_WIDTH, 1000);
  ts32(DL_TASK_STATE_CONTENT_HEIGHT, 1000);
  for (s32 x : {0, 440, 500}) {
    pointer(x, x);
    call(dl::dl_page_clamp::address);
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_X), 430);
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_Y), 242);
  }
}
