/*
 * Checks the open option list's pointer hold, edge delay, close and row moves against one fixed
 * owner, so each expected coordinate follows from screen left 100 and top 50. A test sets the
 * list's count, first visible row and direction, places the pointer, calls a routine by its
 * address, then reads back the pointer, first row and repeat counter. The service call is faked to
 * log its operation, which also shows when a routine should stay silent. Most case tables pair a
 * value on a limit with one just past it.
 */
#include "game/download_task/screens/page_view_test_fixture.h"

namespace dl = game::download_task;
using namespace page_view_test;

// The open list's owner is element 3 at page (120, 60), 120 wide; with the scroll (20, 10) its
// screen left is 100 and its top 50. A list below it has its rows from y 70, 18 high.
class OptionListKeysTest : public PageViewTest {
 protected:
  void SetUp() override {
    PageViewTest::SetUp();
    fake_fn(dl::dl_service_call::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("op " + std::to_string(reg(R_A0)));
      // An arbitrary answer that the close test looks for, to show that the routine passes the
      // service's result through.
      reg(R_V0) = 0x77;
    });
    element(3, 8, 11, 120.0f, 60.0f, 120.0f, 16.0f);
    scroll(20, 10);
    ui32(DL_PAGE_UI_STATE_FOCUS, 3);
  }
  // The first row counts from 1, and the list counts as long from six options, of which five are
  // visible.
  void list(u32 count, u32 first, u32 up) {
    ui8(DL_PAGE_UI_STATE_OPTION_COUNT, count);
    ui8(DL_PAGE_UI_STATE_OPTION_FIRST, first);
    ui8(DL_PAGE_UI_STATE_OPENS_UP, up);
  }
  u32 first() { return ui8(DL_PAGE_UI_STATE_OPTION_FIRST); }
  u32 hold(s32 x, s32 y) {
    log.clear();
    pointer(x, y);
    call(dl::dl_optlist_hold_pointer::address);
    return reg(R_V0);
  }
  void row(u32 entry, s32 y) {
    log.clear();
    // x 300 lies right of the column, so reading back 110 shows that a row move resets x even when
    // no row changes.
    pointer(300, y);
    call(entry);
  }
};

using Log = std::vector<std::string>;

// The column runs from 100 + 10 to 100 + 120 - 10, so 110 and 210 themselves are kept. With three
// rows y may range from 79 to 115, which leaves y 100 alone.
TEST_F(OptionListKeysTest, HoldKeepsThePointerInTheColumn) {
  list(3, 1, 0);
  struct Case {
    s32 x, ex;
  };
  for (const Case& c : {Case{105, 110}, Case{110, 110}, Case{215, 210}, Case{210, 210}, Case{150, 150}}) {
    EXPECT_EQ(hold(c.x, 100), 1u);
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_X), c.ex) << c.x;
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_Y), 100);
  }
}

TEST_F(OptionListKeysTest, HoldBetweenTheVisibleRows) {
  struct Case {
    u32 count, up;
    s32 y, ey;
  };
  const Case cases[] = {
      {3, 0, 60, 79},  {3, 0, 79, 79},   {3, 0, 120, 115}, {3, 0, 115, 115},  // 70 + 54 - 9
      {8, 0, 160, 151},                                                        // five rows: 70 + 90 - 9
      {3, 1, -10, 5},  {3, 1, 5, 5},     {3, 1, 45, 41},   {5, 1, -40, -31},   // above: 50 - 45, 50 - 9
      {3, 1, 20, 20},
  };
  for (const Case& c : cases) {
    // First row 4 of 8 is already the last scroll position (8 - 4), so holding at the lower edge
    // answers 1 at once and no delay gets in the way.
    list(c.count, c.count >= 6 ? 4 : 1, c.up);
    EXPECT_EQ(hold(150, c.y), 1u);
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_Y), c.ey) << c.count << " " << c.up << " " << c.y;
    EXPECT_TRUE(log.empty());
  }
}

// The result is 0 only while a possible scroll waits for its delay. The counter moves only when
// the pointer is held at an edge and the list can scroll that way. Once it reaches 5, each further
// call scrolls a row: 10 becomes 11 and first goes from 3 to 4.
TEST_F(OptionListKeysTest, HoldScrollsALongListAfterTheDelay) {
  struct Case {
    u32 up, first;
    s32 y, counter;
    u32 result, efirst;
    s32 ecounter;
  };
  const Case cases[] = {
      {0, 3, 60, 4, 1, 2, 5},   // the upper edge: the fifth frame scrolls
      {0, 3, 60, 0, 0, 3, 1},   // still waiting
      {0, 1, 60, 4, 1, 1, 4},   // first at 1: no scroll, no count
      {0, 2, 60, 4, 1, 1, 5},
      {0, 3, 160, 10, 1, 4, 11},  // the lower edge
      {0, 4, 160, 10, 1, 4, 10},  // first = count - 4: no scroll
      {0, 3, 160, 1001, 1, 4, 16},
      {1, 3, -40, 4, 1, 2, 5},
      {1, 3, 45, 4, 1, 4, 5},
      {0, 3, 100, 4, 1, 3, 4},  // inside: nothing
  };
  for (const Case& c : cases) {
    list(8, c.first, c.up);
    ui16(DL_PAGE_UI_STATE_REPEAT_COUNTER, static_cast<u32>(c.counter));
    EXPECT_EQ(hold(150, c.y), c.result) << c.first << " " << c.y;
    EXPECT_EQ(first(), c.efirst) << c.first << " " << c.y;
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_REPEAT_COUNTER), c.ecounter) << c.first << " " << c.y;
    EXPECT_TRUE(log.empty());
  }
}

// The wrap is tested before the increment, so 1000 may become 1001, and the next call restarts at
// 15 and leaves 16. Restarting above 5 keeps the answer at 1 across the wrap. The counter is
// signed, so -5 is still waiting.
TEST_F(OptionListKeysTest, EdgeDelay) {
  struct Case {
    s32 counter, next;
    u32 result;
  };
  for (const Case& c : {Case{0, 1, 0}, Case{3, 4, 0}, Case{4, 5, 1}, Case{9, 10, 1}, Case{1000, 1001, 1},
                        Case{1001, 16, 1}, Case{-5, -4, 0}, Case{-1, 0, 0}}) {
    ui16(DL_PAGE_UI_STATE_REPEAT_COUNTER, static_cast<u32>(c.counter));
    call(dl::dl_optlist_edge_delay::address);
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_REPEAT_COUNTER), c.next) << c.counter;
    EXPECT_EQ(reg(R_V0), c.result) << c.counter;
  }
}

TEST_F(OptionListKeysTest, CloseMovesOnlyThePointersY) {
  list(8, 3, 0);
  pointer(333, 222);
  call(dl::dl_optlist_close::address);
  EXPECT_EQ(log, (Log{"op 5"}));
  EXPECT_EQ(reg(R_V0), 0x77u);  // the service switch's answer
  EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_X), 333);
  // Owner top 50 plus 10. The owner is found through the focus, so y has to be worked out before
  // the focus is cleared.
  EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_Y), 60);
  EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_COUNT), 0u);
  EXPECT_EQ(ui32(DL_PAGE_UI_STATE_FOCUS), 0);
  EXPECT_EQ(first(), 3u);
}

// Below the owner the pointer steps 18 while it is above the last visible row's top: 70 + 36 for
// three options, 70 + 72 for a long list. From there only a long list scrolls, as long as first is
// at most count - 5, so 3 of 8 moves on and 4 does not. The service hears of a move only when
// something changed.
TEST_F(OptionListKeysTest, RowDown) {
  struct Case {
    u32 count, first, up;
    s32 y, ey;
    u32 efirst;
    bool moved;
  };
  const Case cases[] = {
      {3, 1, 0, 97, 115, 1, true},  {3, 1, 0, 105, 123, 1, true},  {3, 1, 0, 106, 106, 1, false},  // 70 + 36
      {8, 3, 0, 141, 159, 3, true}, {8, 3, 0, 142, 142, 4, true},  {8, 4, 0, 142, 142, 4, false},  // 70 + 72
      {3, 1, 1, 32, 50, 1, true},   {3, 1, 1, 33, 33, 1, false},   {8, 3, 1, 33, 33, 4, true},     // 50 - 18
      {8, 4, 1, 33, 33, 4, false},
      {6, 1, 0, 142, 142, 2, true},  // six options already scroll
  };
  for (const Case& c : cases) {
    list(c.count, c.first, c.up);
    row(dl::dl_optlist_row_down::address, c.y);
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_X), 110);
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_Y), c.ey) << c.count << " " << c.up << " " << c.y;
    EXPECT_EQ(first(), c.efirst) << c.count << " " << c.up << " " << c.y;
    EXPECT_EQ(log, c.moved ? Log{"op 6"} : Log{});
  }
}

// Above the owner the limit is 50 - 36 = 14 for three options, so y 15 still steps, to -3, and 14
// stays. A short list there never scrolls, even with first at 2, while below its owner the same
// list goes back to 1.
TEST_F(OptionListKeysTest, RowUp) {
  struct Case {
    u32 count, first, up;
    s32 y, ey;
    u32 efirst;
    bool moved;
  };
  const Case cases[] = {
      {3, 1, 0, 88, 70, 1, true},   {3, 2, 0, 87, 87, 1, true},   {3, 1, 0, 87, 87, 1, false},  // 70 + 18
      {8, 3, 0, 87, 87, 2, true},
      {3, 2, 1, 15, -3, 2, true},   {3, 2, 1, 14, 14, 2, false},                                 // 50 - 36
      {8, 3, 1, -21, -39, 3, true}, {8, 3, 1, -22, -22, 2, true},  {8, 1, 1, -22, -22, 1, false},  // 50 - 72
      {6, 2, 1, -22, -22, 1, true},
  };
  for (const Case& c : cases) {
    list(c.count, c.first, c.up);
    row(dl::dl_optlist_row_up::address, c.y);
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_X), 110);
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_Y), c.ey) << c.count << " " << c.up << " " << c.y;
    EXPECT_EQ(first(), c.efirst) << c.count << " " << c.up << " " << c.y;
    EXPECT_EQ(log, c.moved ? Log{"op 6"} : Log{});
  }
}
