#include <cstdlib>
#include <set>

#include "game/download_task/screens/page_view_test_fixture.h"

namespace dl = game::download_task;
namespace eb = game::eboot;
using namespace page_view_test;

namespace {

constexpr u32 POINTER_LEADS = 0x01, ANY_ROW = 0x02;

}  // namespace

class FocusMoveTest : public PageViewTest {
 protected:
  std::set<u32> takes_focus;
  void SetUp() override {
    PageViewTest::SetUp();
    fake_fn(dl::dl_focus_try::address, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      log.push_back("try " + std::to_string(reg(R_A0)));
      reg(R_V0) = takes_focus.count(reg(R_A0)) ? 0x77 : 0;  // any non-zero answer takes it
    });
    fake_fn(dl::dl_focus_element::address, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      log.push_back("focus " + std::to_string(reg(R_A0)));
    });
    fake_fn(dl::dl_service_call::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("op " + std::to_string(reg(R_A0)));
    });
    fake_fn(eb::abs::address, [] { guest_regs.r[R_V0] = static_cast<u32>(std::abs(static_cast<s32>(guest_regs.r[R_A0]))); });
    fake_fn(eb::strcmp::address, [this] {
      u32 a = reg(R_A0), b = reg(R_A1);
      while (psp_load_u8(a) != 0 && psp_load_u8(a) == psp_load_u8(b)) ++a, ++b;
      reg(R_V0) = psp_load_u8(a) - psp_load_u8(b);
    });
    ts16(DL_TASK_STATE_VIEW_FLAGS, ANY_ROW);
  }
  // A 20 x 20 button at (x, y).
  void button(u32 n, f32 x, f32 y, u32 kind = 5) { element(n, kind, 1, x, y, 20.0f, 20.0f); }
  u32 run(u32 buttons) {
    log.clear();
    held(buttons);
    call(dl::dl_focus_move::address);
    return reg(R_V0);
  }
};

using Log = std::vector<std::string>;

TEST_F(FocusMoveTest, NothingToStartFrom) {
  ts16(DL_TASK_STATE_HOVER_ELEMENT, 3);
  button(0, 0, 0);
  EXPECT_EQ(run(DOWN), 0u);  // table word 3 is 0
  EXPECT_TRUE(log.empty());
  psp_store_u32(DL_ELEM_TABLE, 0);
  ts16(DL_TASK_STATE_HOVER_ELEMENT, 0);
  EXPECT_EQ(run(DOWN), 0u);  // an empty table
  EXPECT_TRUE(log.empty());
}

TEST_F(FocusMoveTest, FirstFocusTriesInTableOrder) {
  for (u32 i = 0; i < 6; ++i) button(i, 0, 0);
  takes_focus = {3};
  EXPECT_EQ(run(DOWN), 1u);
  EXPECT_EQ(log, (Log{"try 1", "try 2", "try 3"}));
  takes_focus = {};
  EXPECT_EQ(run(0), 0u);
  EXPECT_EQ(log, (Log{"try 1", "try 2", "try 3", "try 4", "try 5"}));
  psp_store_u8(ELEMENTS + 0x100 * 2 + DL_PROC_NODE_SUB_KIND, 0);
  EXPECT_EQ(run(0), 0u);
  EXPECT_EQ(log, (Log{"try 1"}));
}

TEST_F(FocusMoveTest, FirstFocusStopsAtTheTablesEnd) {
  for (u32 i = 0; i < 759; ++i) button(i, 0, 0);
  psp_store_u32(DL_ELEM_TABLE + 4 * 759, ELEMENTS);  // past the table
  EXPECT_EQ(run(0), 0u);
  EXPECT_EQ(log.size(), 758u);
  EXPECT_EQ(log.back(), "try 758");
}

TEST_F(FocusMoveTest, NearestInTheHeldDirection) {
  // focused 1 at (100, 100): centre (110, 110)
  button(0, 500, 500, 1);  // plain content
  button(1, 100, 100);
  button(2, 100, 40);   // above, straight
  button(3, 100, 160);  // below, straight
  button(4, 40, 100);   // left
  button(5, 160, 100);  // right
  button(6, 100, 10);   // above, further
  ts16(DL_TASK_STATE_HOVER_ELEMENT, 1);
  struct Case {
    u32 buttons, best;
  };
  for (const Case& c : {Case{UP, 2}, Case{DOWN, 3}, Case{LEFT, 4}, Case{RIGHT, 5}}) {
    EXPECT_EQ(run(c.buttons), 1u) << c.buttons;
    EXPECT_EQ(log, (Log{"op 6", "focus " + std::to_string(c.best)})) << c.buttons;
    EXPECT_EQ(ts8(DL_TASK_STATE_PULSE_RESTART), 1u);
    ts8(DL_TASK_STATE_PULSE_RESTART, 0);
  }
}

TEST_F(FocusMoveTest, NothingInTheDirection) {
  button(0, 500, 500, 1);
  button(1, 100, 100);
  button(2, 100, 160);
  ts16(DL_TASK_STATE_HOVER_ELEMENT, 1);
  EXPECT_EQ(run(UP), 0u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(ts8(DL_TASK_STATE_PULSE_RESTART), 0u);
}

TEST_F(FocusMoveTest, SecondaryAxisAndTies) {
  button(0, 500, 500, 1);
  button(1, 100, 100);
  button(2, 130, 40);  // dx 30, dy 60
  button(3, 100, 20);  // dx 0, dy 80: on the primary axis nearer
  ts16(DL_TASK_STATE_HOVER_ELEMENT, 1);
  EXPECT_EQ(run(UP), 1u);
  EXPECT_EQ(log.back(), "focus 3");
  button(4, 100, 20);  // an exact tie: the later one wins
  EXPECT_EQ(run(UP), 1u);
  EXPECT_EQ(log.back(), "focus 4");
}

TEST_F(FocusMoveTest, FartherSidewaysNeedsOverlapToWin) {
  button(0, 500, 500, 1);
  button(1, 100, 100);
  button(2, 100, 20);  // dx 0, dy 80
  button(3, 115, 60);  // dx 15, dy 40: nearer on y and overlapping the reference's x span
  ts16(DL_TASK_STATE_HOVER_ELEMENT, 1);
  EXPECT_EQ(run(UP), 1u);
  EXPECT_EQ(log.back(), "focus 3");
  button(3, 125, 60);  // dx 25: no overlap (125 > 100 + 20)
  EXPECT_EQ(run(UP), 1u);
  EXPECT_EQ(log.back(), "focus 2");
}

TEST_F(FocusMoveTest, NearerSidewaysBeatsANonOverlappingBest) {
  button(0, 500, 500, 1);
  button(1, 100, 100);
  button(2, 140, 60);  // dx 40, dy 40, no overlap: first accepted
  button(3, 100, 20);  // dx 0 but dy 80: wins only because 2 does not overlap
  ts16(DL_TASK_STATE_HOVER_ELEMENT, 1);
  EXPECT_EQ(run(UP), 1u);
  EXPECT_EQ(log.back(), "focus 3");
  button(2, 115, 60);  // dx 15, overlapping: stays best
  EXPECT_EQ(run(UP), 1u);
  EXPECT_EQ(log.back(), "focus 2");
}

TEST_F(FocusMoveTest, HorizontalModeExchangesTheAxes) {
  button(0, 500, 500, 1);
  button(1, 100, 100);
  button(2, 20, 100);  // dy 0, dx 80
  button(3, 60, 115);  // dy 15, dx 40, overlapping on y
  ts16(DL_TASK_STATE_HOVER_ELEMENT, 1);
  EXPECT_EQ(run(LEFT), 1u);
  EXPECT_EQ(log.back(), "focus 3");
  button(3, 60, 125);  // no overlap on y
  EXPECT_EQ(run(LEFT), 1u);
  EXPECT_EQ(log.back(), "focus 2");
  EXPECT_EQ(run(0), 1u);  // no direction: nearest of all in the horizontal sense
}

TEST_F(FocusMoveTest, OnlyFocusableKinds) {
  struct Case {
    u32 kind, sub_kind;
    const char* text;
    bool chosen;
  };
  const Case cases[] = {{3, 1, "", true},  {4, 1, "", true},   {6, 1, "", true},   {7, 1, "", true},
                        {11, 1, "", true}, {12, 1, "", true},  {8, 11, "", true},  {8, 1, "", false},
                        {13, 3, "", true}, {13, 5, "", true},  {13, 2, "", false}, {17, 1, "a", true},
                        {17, 1, "", false}, {18, 1, "a", true}, {18, 1, "", false}, {14, 1, "a", false},
                        {2, 1, "a", true}, {1, 1, "a", false}, {19, 1, "a", false}};
  for (const Case& c : cases) {
    button(0, 500, 500, 1);
    button(1, 100, 100);
    button(2, 300, 300, 1);  // a separator before the candidate
    element(3, c.kind, c.sub_kind, 100, 40, 20, 20);
    target(3, c.text);
    ts16(DL_TASK_STATE_HOVER_ELEMENT, 1);
    EXPECT_EQ(run(UP), c.chosen ? 1u : 0u) << c.kind << "/" << c.sub_kind;
  }
}

TEST_F(FocusMoveTest, LinkPiecesAfterTheFirstAreSkipped) {
  button(0, 500, 500, 1);
  button(1, 100, 100);
  element(2, 2, 1, 300, 300, 20, 20);
  target(2, "same");
  element(3, 2, 1, 100, 40, 20, 20);
  target(3, "same");
  ts16(DL_TASK_STATE_HOVER_ELEMENT, 1);
  EXPECT_EQ(run(UP), 0u);
  target(3, "other");
  EXPECT_EQ(run(UP), 1u);
  EXPECT_EQ(log.back(), "focus 3");
  target(3, "same");
  psp_store_u8(ELEMENTS + 0x200 + DL_PROC_NODE_SUB_KIND, 0);  // the piece before unused: ends the scan there
  EXPECT_EQ(run(UP), 0u);
}

TEST_F(FocusMoveTest, OnScreenTestWithoutTheFlag) {
  button(0, 500, 500, 1);
  button(1, 100, 300);
  scroll(0, 250);
  button(2, 100, 240);  // above the screen's top: y - 250 < 0
  button(3, 100, 250);  // at the top
  ts16(DL_TASK_STATE_HOVER_ELEMENT, 1);
  ts16(DL_TASK_STATE_VIEW_FLAGS, 0);
  EXPECT_EQ(run(UP), 1u);
  EXPECT_EQ(log.back(), "focus 3");
  psp_store_float(ELEMENTS + 0x300 + DL_PROC_NODE_Y, 249.5f);
  EXPECT_EQ(run(UP), 0u);
  ts16(DL_TASK_STATE_VIEW_FLAGS, ANY_ROW);
  EXPECT_EQ(run(UP), 1u);
  EXPECT_EQ(log.back(), "focus 3");
  scroll(0, 0);
  button(1, 100, 600);
  button(2, 100, 100);
  button(3, 100, 272);
  ts16(DL_TASK_STATE_VIEW_FLAGS, 0);
  EXPECT_EQ(run(UP), 1u);
  EXPECT_EQ(log.back(), "focus 3");  // 272 below the top: still on the screen
  psp_store_float(ELEMENTS + 0x300 + DL_PROC_NODE_Y, 272.5f);
  EXPECT_EQ(run(UP), 1u);
  EXPECT_EQ(log.back(), "focus 2");
}

TEST_F(FocusMoveTest, BestIndexZeroMovesNothing) {
  button(0, 100, 40);  // element 0 above: accepted, but a best index of 0 moves nothing
  button(1, 100, 100);
  ts16(DL_TASK_STATE_HOVER_ELEMENT, 1);
  EXPECT_EQ(run(UP), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(FocusMoveTest, PointerLeadsFromEmptySpace) {
  // focused 1 at (100, 100); the pointer at screen (300, 50), the scroll (10, 20): page (310, 70)
  ts16(DL_TASK_STATE_VIEW_FLAGS, ANY_ROW | POINTER_LEADS);
  scroll(10, 20);
  pointer(300, 50);
  button(0, 500, 500, 1);
  button(1, 100, 100);
  button(2, 310, 120);  // below the pointer's box (centre y 130 > 70)
  button(3, 100, 140);  // below the focused element, far from the pointer
  ts16(DL_TASK_STATE_HOVER_ELEMENT, 1);
  EXPECT_EQ(run(DOWN), 1u);
  EXPECT_EQ(log.back(), "focus 2");
  ts16(DL_TASK_STATE_VIEW_FLAGS, ANY_ROW);  // the pointer may not lead: from the focused element
  EXPECT_EQ(run(DOWN), 1u);
  EXPECT_EQ(log.back(), "focus 3");
}

TEST_F(FocusMoveTest, PointerOnAFocusableElementKeepsTheFocusedReference) {
  ts16(DL_TASK_STATE_VIEW_FLAGS, ANY_ROW | POINTER_LEADS);
  pointer(305, 55);
  button(0, 500, 500, 1);
  button(1, 100, 100);
  button(2, 310, 120);
  button(3, 100, 140);
  ts16(DL_TASK_STATE_HOVER_ELEMENT, 1);
  struct Case {
    u32 kind, sub_kind;
    const char* text;
    u32 expected;
  };
  // element 4 under the pointer at (300, 50); 5 behind it, focusable: a passed-over list finds it
  const Case cases[] = {{5, 1, "", 3},  {8, 11, "", 3}, {8, 1, "", 3}, {13, 3, "", 3}, {13, 2, "", 2},
                        {17, 1, "a", 3}, {17, 1, "", 2}, {18, 1, "a", 3}, {18, 1, "", 2}, {1, 1, "", 2}};
  for (const Case& c : cases) {
    element(4, c.kind, c.sub_kind, 300, 50, 10, 10);
    target(4, c.text);
    element(5, 5, 1, 300, 50, 10, 10);  // behind it; never chosen (its centre is not below 110)
    EXPECT_EQ(run(DOWN), 1u) << c.kind;
    EXPECT_EQ(log.back(), "focus " + std::to_string(c.expected)) << c.kind << "/" << c.sub_kind;
  }
}

TEST_F(FocusMoveTest, HorizontalNearerSidewaysBeatsANonOverlappingBest) {
  button(0, 500, 500, 1);
  button(1, 100, 100);
  button(2, 60, 140);  // dy 40, dx 40, below the reference's span: first accepted
  button(3, 20, 100);  // dy 0 but dx 80: wins only because 2 does not overlap
  ts16(DL_TASK_STATE_HOVER_ELEMENT, 1);
  EXPECT_EQ(run(LEFT), 1u);
  EXPECT_EQ(log.back(), "focus 3");
}

TEST_F(FocusMoveTest, HorizontalFartherBothWaysLosesThoughOverlapping) {
  button(0, 500, 500, 1);
  button(1, 100, 100);
  button(2, 40, 100);  // dy 0, dx 60
  button(3, 20, 105);  // dy 5, dx 80, overlapping on y: farther on both axes
  ts16(DL_TASK_STATE_HOVER_ELEMENT, 1);
  EXPECT_EQ(run(LEFT), 1u);
  EXPECT_EQ(log.back(), "focus 2");
}

TEST_F(FocusMoveTest, EqualSecondaryDecidesWhenNearer) {
  button(0, 500, 500, 1);
  button(1, 100, 100);
  button(2, 60, 102);  // centre (70, 112): dy 2, dx 40
  button(3, 60, 101);  // centre (70, 111): dy 1, dx 40: nearer, the same sideways
  ts16(DL_TASK_STATE_HOVER_ELEMENT, 1);
  EXPECT_EQ(run(LEFT), 1u);
  EXPECT_EQ(log.back(), "focus 3");
}

TEST_F(FocusMoveTest, PointerBoxIsTheReference) {
  // the pointer at screen (300, 200), the scroll (10, 20): the box from page (310, 220) to (330, 240)
  ts16(DL_TASK_STATE_VIEW_FLAGS, ANY_ROW | POINTER_LEADS);
  scroll(10, 20);
  pointer(300, 200);
  button(0, 500, 500, 1);
  button(1, 100, 100);
  button(2, 310, 140);  // centre y 150: above the pointer, below the focused element
  button(3, 310, 260);
  ts16(DL_TASK_STATE_HOVER_ELEMENT, 1);
  EXPECT_EQ(run(DOWN), 1u);
  EXPECT_EQ(log.back(), "focus 3");
  button(2, 310, 100);  // centre (320, 110): dx 10, dy 110
  button(3, 325, 180);  // centre (335, 190): dx 25, dy 30, overlapping the box's x span
  EXPECT_EQ(run(UP), 1u);
  EXPECT_EQ(log.back(), "focus 3");
}

TEST_F(FocusMoveTest, ALinkFirstInTheTableReadsNoWordBeforeIt) {
  element(0, 2, 1, 100, 40, 20, 20);
  target(0, "l");
  button(1, 100, 100);
  ts16(DL_TASK_STATE_HOVER_ELEMENT, 1);
  const u64 bad = psp_bad_access_count();
  EXPECT_EQ(run(UP), 0u);  // element 0 is accepted, but index 0 moves nothing
  EXPECT_EQ(psp_bad_access_count(), bad);
}

TEST_F(FocusMoveTest, PointerBoxSpansTheOverlapSideways) {
  // the box from page (310, 220) to (330, 240)
  ts16(DL_TASK_STATE_VIEW_FLAGS, ANY_ROW | POINTER_LEADS);
  scroll(10, 20);
  pointer(300, 200);
  button(0, 500, 500, 1);
  button(1, 100, 100);
  button(2, 200, 215);  // centre (210, 225): dy 5, dx 100
  button(3, 250, 235);  // centre (260, 245): dy 25, dx 50, overlapping the box's y span
  ts16(DL_TASK_STATE_HOVER_ELEMENT, 1);
  EXPECT_EQ(run(LEFT), 1u);
  EXPECT_EQ(log.back(), "focus 3");
}
