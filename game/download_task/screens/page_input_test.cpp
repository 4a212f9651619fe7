/*
 * Runs dl_page_input_step against fakes of the routines it calls and checks which ones it reached,
 * in what order and with which arguments. The fakes append to a shared log and answer in v0 from
 * fields that a test sets beforehand, so one test can steer the step down each branch. State goes
 * in through guest memory (task state, page UI state, pad snapshot, element table), and run() then
 * makes one call. Results are read from the log, the pointer position and the repeat counter.
 */
#include <set>

#include "game/download_task/screens/page_view_test_fixture.h"

namespace dl = game::download_task;
using namespace page_view_test;

namespace {

constexpr u32 SEQUENTIAL = 0x01, SPATIAL = 0x20, WHILE_LOADING = 0x200;

}  // namespace

// SetUp leaves the step with its gates open: page state 8 is not the loading state 1, and focus 5
// among used elements 0 to 11 leaves neighbours to try on both sides.
class PageInputTest : public PageViewTest {
 protected:
  // Both answers default to 1, which lets the step go on; a value whose low byte is 0 stops it at
  // that call.
  u32 hold_answer = 1, repeat_answer = 1;
  // Element indexes that accept the focus. While it is empty every try is refused, so a sequential
  // scan runs until its own end condition stops it.
  std::set<u32> takes_focus;
  void SetUp() override {
    PageViewTest::SetUp();
    fake_fn(dl::dl_optlist_hold_pointer::address, [this] {
      log.push_back("hold");
      reg(R_V0) = hold_answer;
    });
    logged(dl::dl_optlist_close::address, "close");
    logged(dl::dl_optlist_row_down::address, "row down");
    logged(dl::dl_optlist_row_up::address, "row up");
    fake_fn(dl::dl_key_repeat::address, [this] {
      log.push_back("repeat " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
      reg(R_V0) = repeat_answer;
    });
    logged(dl::dl_focus_move::address, "move");
    fake_fn(dl::dl_focus_try::address, [this] {
      // The sequential scans pass 1 in a1 on each try, so the check sits in the fake and covers
      // all tests.
      EXPECT_EQ(reg(R_A1), 1u);
      log.push_back("try " + std::to_string(reg(R_A0)));
      reg(R_V0) = takes_focus.count(reg(R_A0)) ? 1 : 0;
    });
    for (u32 i = 0; i < 12; ++i) element(i, 1, 1, 0, 0, 1, 1);
    ts8(DL_TASK_STATE_PAGE_STATE, 8);
    ts16(DL_TASK_STATE_HOVER_ELEMENT, 5);
    pointer(200, 100);
  }
  // The counter is set to 33 before each call, so a test can tell a cleared counter (0) from one
  // left alone (33).
  void run() {
    log.clear();
    ui16(DL_PAGE_UI_STATE_REPEAT_COUNTER, 33);
    call(dl::dl_page_input_step::address);
  }
  u32 counter() { return static_cast<u32>(ui16(DL_PAGE_UI_STATE_REPEAT_COUNTER)); }
};

using Log = std::vector<std::string>;

// Page state 1 stops the step unless the 0x200 flag is set, and modes 2, 3, 4 and 7 stop it in any
// state. A step that runs ends in "move" because the sequential bit is clear in both flag values
// used.
TEST_F(PageInputTest, Gates) {
  held(DOWN);
  struct Case {
    u32 state, flags, mode;
    bool runs;
  };
  const Case cases[] = {{1, 0, 0, false}, {1, WHILE_LOADING, 0, true}, {8, 0, 2, false}, {8, 0, 3, false},
                        {8, 0, 4, false}, {8, 0, 7, false},           {8, 0, 5, true},  {8, 0, 1, true}};
  for (const Case& c : cases) {
    ts8(DL_TASK_STATE_PAGE_STATE, c.state);
    ts16(DL_TASK_STATE_VIEW_FLAGS, c.flags);
    ts8(DL_TASK_STATE_PAGE_MODE, c.mode);
    run();
    EXPECT_EQ(log, c.runs ? (Log{"repeat 32 64 5", "move"}) : Log{}) << c.state << " " << c.mode;
  }
}

TEST_F(PageInputTest, StickMovesThePointer) {
  struct Case {
    u32 flags, level;
    s32 sx, sy, ex, ey;
  };
  // The step is twice the deflection divided by 32, rounded toward zero: -128 gives -8 (200 to
  // 192), 127 gives 6 (100 to 106), and 31 or -31 gives 0. One of the three low flag bits and a
  // nonzero level are both needed, so 0x18 or level 0 leaves the pointer at 200, 100.
  const Case cases[] = {{1, 1, -128, 127, 192, 106}, {2, 3, 31, -31, 200, 100}, {4, 1, 32, -32, 202, 98},
                        {0, 1, 127, 127, 200, 100},   {7, 0, 127, 127, 200, 100}, {0x18, 1, 127, 127, 200, 100}};
  for (const Case& c : cases) {
    ts16(DL_TASK_STATE_VIEW_FLAGS, c.flags);
    psp_store_u8(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_LEVEL, static_cast<u8>(c.level));
    psp_store_u8(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_STICK_X, static_cast<u8>(c.sx));
    psp_store_u8(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_STICK_Y, static_cast<u8>(c.sy));
    pointer(200, 100);
    run();
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_X), c.ex) << c.flags << " " << c.sx;
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_Y), c.ey) << c.flags << " " << c.sy;
  }
}

// The hold call comes before circle and the direction keys, so a zero answer ends the step with
// both still unread. Closing also ends it, which is why the held DOWN produces no "repeat" in the
// second run.
TEST_F(PageInputTest, OpenListHoldsThePointerAndClosesOnCircle) {
  ui8(DL_PAGE_UI_STATE_OPTION_COUNT, 3);
  hold_answer = 0x100;  // read as a byte: 0, the edge scroll waits
  pressed(CIRCLE);
  held(DOWN);
  run();
  EXPECT_EQ(log, (Log{"hold"}));
  EXPECT_EQ(counter(), 33u);  // not cleared while the delay counts
  hold_answer = 1;
  run();
  EXPECT_EQ(log, (Log{"hold", "close"}));
  ui8(DL_PAGE_UI_STATE_OPTION_COUNT, 0);
  run();
  EXPECT_EQ(log, (Log{"repeat 32 64 5", "move"}));  // circle without a list: on to the keys
}

// The keys move list rows only when the focus word is nonzero and options exist. With focus 0 the
// list still gets its hold call, but the same key moves the focus instead.
TEST_F(PageInputTest, ListRowsNeedAnOwner) {
  ui8(DL_PAGE_UI_STATE_OPTION_COUNT, 3);
  ui32(DL_PAGE_UI_STATE_FOCUS, 4);
  held(RIGHT);
  run();
  EXPECT_EQ(log, (Log{"hold", "repeat 32 64 5", "row down"}));
  held(UP);
  run();
  EXPECT_EQ(log, (Log{"hold", "repeat 128 16 5", "row up"}));
  ui32(DL_PAGE_UI_STATE_FOCUS, 0);
  run();
  EXPECT_EQ(log, (Log{"hold", "repeat 128 16 5", "move"}));
}

TEST_F(PageInputTest, RepeatGatesTheKeys) {
  // Only the low byte of v0 is tested. The counter stays at 33 because a held direction never
  // reaches the clearing branch, even when the repeat refuses.
  repeat_answer = 0x200;  // a byte of 0
  held(DOWN);
  run();
  EXPECT_EQ(log, (Log{"repeat 32 64 5"}));
  held(LEFT);
  run();
  EXPECT_EQ(log, (Log{"repeat 128 16 5"}));
  EXPECT_EQ(counter(), 33u);
}

TEST_F(PageInputTest, NoDirectionClearsTheCounter) {
  held(CROSS | L);
  run();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(counter(), 0u);
}

TEST_F(PageInputTest, SpatialMoves) {
  struct Case {
    u32 flags, held;
    Log log;
  };
  const Case cases[] = {
      {0, RIGHT, {"repeat 32 64 5", "move"}},
      {0, DOWN | UP, {"repeat 32 64 5", "move"}},  // right/down first
      {0, LEFT, {"repeat 128 16 5", "move"}},
      {SEQUENTIAL | SPATIAL, UP, {"repeat 128 16 5", "move"}},
      {SPATIAL, DOWN, {"repeat 32 64 5", "move"}},
  };
  for (const Case& c : cases) {
    ts16(DL_TASK_STATE_VIEW_FLAGS, c.flags);
    held(c.held);
    run();
    EXPECT_EQ(log, c.log) << c.flags << " " << c.held;
  }
}

// From focus 5 the scan tries neighbours one at a time and stops at the first that accepts: 6, 7,
// 8 going down, or 4, 3, 2 going up. RIGHT or LEFT held as well ends the step after the repeat
// call, without a scan.
TEST_F(PageInputTest, SequentialMoves) {
  ts16(DL_TASK_STATE_VIEW_FLAGS, SEQUENTIAL);
  takes_focus = {8};
  held(DOWN);
  run();
  EXPECT_EQ(log, (Log{"repeat 32 64 5", "try 6", "try 7", "try 8"}));
  held(RIGHT | DOWN);
  run();
  EXPECT_EQ(log, (Log{"repeat 32 64 5"}));
  takes_focus = {2};
  held(UP);
  run();
  EXPECT_EQ(log, (Log{"repeat 128 16 5", "try 4", "try 3", "try 2"}));
  held(UP | LEFT);
  run();
  EXPECT_EQ(log, (Log{"repeat 128 16 5"}));
  takes_focus = {};
  run();
  held(UP);
  run();
  EXPECT_EQ(log, (Log{"repeat 128 16 5", "try 4", "try 3", "try 2", "try 1"}));  // never index 0
  // Elements lie 0x100 bytes apart, so this marks element 3 unused. The scan from 5 tries 4 and
  // then ends at 3; it does not skip over it to 2.
  psp_store_u8(ELEMENTS + 0x100 * 3 + DL_PROC_NODE_SUB_KIND, 0);  // an unused element ends the scan
  run();
  EXPECT_EQ(log, (Log{"repeat 128 16 5", "try 4"}));
  held(DOWN);
  psp_store_u32(DL_ELEM_TABLE + 4 * 9, 0);  // so does an empty slot, read no further
  // The slot's pointer has to be tested for zero before the element behind it is read, so the bad
  // access count must not change.
  const u64 bad = psp_bad_access_count();
  run();
  EXPECT_EQ(log, (Log{"repeat 32 64 5", "try 6", "try 7", "try 8"}));
  EXPECT_EQ(psp_bad_access_count(), bad);
}

TEST_F(PageInputTest, SequentialEnds) {
  ts16(DL_TASK_STATE_VIEW_FLAGS, SEQUENTIAL);
  for (u32 i = 0; i < 759; ++i) element(i, 1, 1, 0, 0, 1, 1);
  // Slot 759 holds a used element, so only the index limit can stop the scan after 758.
  psp_store_u32(DL_ELEM_TABLE + 4 * 759, ELEMENTS);  // past the table
  ts16(DL_TASK_STATE_HOVER_ELEMENT, 756);
  held(DOWN);
  run();
  EXPECT_EQ(log, (Log{"repeat 32 64 5", "try 757", "try 758"}));
  psp_store_u32(DL_ELEM_TABLE - 4, ELEMENTS);  // a used element just before the table: -1 is no index
  // UP from focus 0 starts at index -1 and from focus 1 at index 0. The upward scan needs an index
  // above 0 in a signed comparison, so neither tries anything, although the slot before the table
  // looks used.
  for (u32 focus : {0u, 1u}) {
    ts16(DL_TASK_STATE_HOVER_ELEMENT, focus);
    held(UP);
    run();
    EXPECT_EQ(log, (Log{"repeat 128 16 5"}));
  }
  ts16(DL_TASK_STATE_HOVER_ELEMENT, 0);
  held(DOWN);
  run();
  // One repeat entry plus 758 tries makes 759; nothing accepts the focus, so the scan covers the
  // rest of the table.
  EXPECT_EQ(log.size(), 759u);  // 1 .. 758 after the repeat
}
