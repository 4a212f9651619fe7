/*
 * Runs the press routine of an open option list against a select with twelve options, with the
 * arrow, thumb and service routines replaced by fakes that log their calls. A case sets the list
 * state directly, presses at a screen point and checks three things: the log, the value returned
 * in v0, and the UI and element fields. As the fakes change no state, a new first option comes
 * from the press routine itself. A press may zero the option count, so the list is set up again
 * before each one.
 */
#include "game/download_task/screens/page_view_test_fixture.h"

namespace dl = game::download_task;
using namespace page_view_test;

// The select is element 2 at page (120, 110), 100 wide; with the scroll (20, 10) its screen box is
// (100, 100) .. (200, 116), the scroll bar column 184 < x < 200.
class OptionListPressTest : public PageViewTest {
 protected:
  void SetUp() override {
    PageViewTest::SetUp();
    fake_fn(dl::dl_scroll_arrow_press::address, [this] {
      log.push_back("arrow " + std::to_string(static_cast<s32>(reg(R_A0))) + " " +
                    std::to_string(static_cast<s32>(reg(R_A1))) + " " + std::to_string(reg(R_A2)));
    });
    logged(dl::dl_optlist_thumb_update::address, "thumb");
    fake_fn(dl::dl_service_call::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("op " + std::to_string(reg(R_A0)));
    });
    element(0, 1, 1, 0, 0, 1, 1);
    element(1, 1, 1, 0, 0, 1, 1);
    element(2, 8, 11, 120.0f, 110.0f, 100.0f, 16.0f);
    target(2, "old");
    // Option i lies in slot 2 + i with its own number and text, so a wrong slot shows up in both
    // copied fields.
    for (u32 i = 1; i <= 12; ++i) {
      const u32 o = element(2 + i, 8, 1, 0, 0, 1, 1);
      psp_store_u8(o + DL_PROC_NODE_OPTION_NUMBER, static_cast<u8>(i));
      target(2 + i, "v" + std::to_string(i));
    }
    scroll(20, 10);
    // A choice reads the select's y through the focus, so it has to name element 2 here.
    ui32(DL_PAGE_UI_STATE_FOCUS, 2);
  }
  // The thumb's edges are set by hand because the routine that derives them is faked; 30 and 45
  // leave room for a page area on both sides of it.
  void list(u32 count, u32 first, u32 up, s32 thumb_top = 30, s32 thumb_bottom = 45) {
    ui8(DL_PAGE_UI_STATE_OPTION_COUNT, count);
    ui8(DL_PAGE_UI_STATE_OPTION_FIRST, first);
    ui8(DL_PAGE_UI_STATE_OPENS_UP, up);
    ui16(DL_PAGE_UI_STATE_THUMB_TOP, static_cast<u32>(thumb_top));
    ui16(DL_PAGE_UI_STATE_THUMB_BOTTOM, static_cast<u32>(thumb_bottom));
  }
  u32 press(s32 x, s32 y) {
    log.clear();
    pointer(x, y);
    reg(R_A0) = 2;
    reg(R_V0) = 0xBEEF;  // every answer is the routine's own
    call(dl::dl_optlist_press::address);
    return reg(R_V0);
  }
};

using Log = std::vector<std::string>;

TEST_F(OptionListPressTest, OutsideTheColumnCloses) {
  struct Case {
    s32 x;
    u32 result;
  };
  // Both edges themselves, 100 and 200, and one pixel beyond the left: the column is open at its
  // ends.
  for (const Case& c : {Case{100, 0}, Case{200, 0}, Case{99, 0}}) {
    list(3, 1, 0);
    EXPECT_EQ(press(c.x, 125), c.result) << c.x;
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_COUNT), 0u);
    EXPECT_TRUE(log.empty());
  }
  list(3, 1, 0);
  press(101, 125);  // one pixel inside: a row
  EXPECT_EQ(log, (Log{"op 4"}));
}

TEST_F(OptionListPressTest, ScrollBarBelow) {
  // top 100: up arrow 120 < y < 140, page up 140 <= y <= 150, thumb 150 < y < 165, page down
  // 165 <= y <= 192, down arrow 192 < y < 210
  struct Case {
    u32 first;
    s32 y;
    Log log;
    u32 efirst;
  };
  const Case cases[] = {
      {3, 121, {"arrow 0 -1 5"}, 3}, {1, 139, {"arrow 0 0 5"}, 1}, {2, 121, {"arrow 0 -1 5"}, 2},
      {5, 193, {"arrow 0 1 6"}, 5},
      {3, 140, {"thumb"}, 1},        {6, 150, {"thumb"}, 2},        {5, 145, {"thumb"}, 1},
      {3, 151, {}, 3},               {3, 164, {}, 3},
      {5, 165, {"thumb"}, 6},        {3, 192, {"thumb"}, 6},        {6, 170, {"thumb"}, 6},
      {3, 193, {"arrow 0 1 6"}, 3},  {6, 209, {"arrow 0 0 6"}, 3 + 3},
      {7, 209, {"arrow 0 0 6"}, 7},
  };
  // The arrow cases keep their first option, since only the step in a1 is the press routine's
  // work: at first 6 of 10 the down arrow gets 0. Page steps move it at once: 3 + 4 = 7 is held at
  // 10 - 4 = 6.
  for (const Case& c : cases) {
    list(10, c.first, 0);
    EXPECT_EQ(press(190, c.y), 2u) << c.first << " " << c.y;
    EXPECT_EQ(log, c.log) << c.first << " " << c.y;
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_FIRST), c.efirst) << c.first << " " << c.y;
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_COUNT), 10u);
  }
}

TEST_F(OptionListPressTest, ScrollBarAbove) {
  // top 100: up arrow 10 < y < 28, page up 28 <= y <= 40, thumb 40 < y < 55, page down
  // 55 <= y <= 80, down arrow 80 < y < 99
  struct Case {
    s32 y;
    Log log;
  };
  const Case cases[] = {{11, {"arrow 0 -1 5"}}, {28, {"thumb"}}, {40, {"thumb"}}, {41, {}},
                        {55, {"thumb"}},        {80, {"thumb"}}, {81, {"arrow 0 1 6"}}, {98, {"arrow 0 1 6"}}};
  for (const Case& c : cases) {
    // First option 3 of 10 leaves hidden options on both sides, so both arrows must pass a real
    // step.
    list(10, 3, 1);
    EXPECT_EQ(press(190, c.y), 2u) << c.y;
    EXPECT_EQ(log, c.log) << c.y;
  }
}

TEST_F(OptionListPressTest, PageSteps) {
  struct Case {
    u32 count, first;
    s32 y;
    u32 efirst;
  };
  // 255 options from 251 reach 255, still within a byte, and are held at 251. 8 options from 2
  // reach 6 and come back to 4, while 10 from 1 reach 5 and need no correction.
  const Case cases[] = {{10, 5, 170, 6}, {10, 6, 145, 2}, {10, 5, 145, 1}, {10, 1, 170, 5},
                        {255, 251, 170, 251}, {8, 2, 170, 4}};
  for (const Case& c : cases) {
    list(c.count, c.first, 0);
    EXPECT_EQ(press(190, c.y), 2u);
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_FIRST), c.efirst) << c.count << " " << c.first << " " << c.y;
  }
}

TEST_F(OptionListPressTest, ShortListsHaveNoScrollBar) {
  list(5, 1, 0);
  // At five options the bar's column belongs to the rows: (125 - 118) / 18 truncates to row 0.
  EXPECT_EQ(press(190, 125), 0u);  // the row, chosen
  EXPECT_EQ(log, (Log{"op 4"}));
  list(10, 1, 0);
  EXPECT_EQ(press(185, 100), 0u);  // in the column, in no region: the row under it (-1) closes
  EXPECT_TRUE(log.empty());
  // A press that hits no row returns 0 without zeroing the count, unlike one beside the column.
  EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_COUNT), 10u);
}

TEST_F(OptionListPressTest, RowsBelowAndAbove) {
  struct Case {
    u32 count, first, up;
    s32 y;
    s32 row;  // -1 no choice
  };
  // below: r = trunc((y - 118) / 18); above: r = rows - trunc((101 - y) / 18 + 1)
  const Case cases[] = {
      {3, 1, 0, 101, 0},  {3, 1, 0, 100, -1}, {3, 1, 0, 135, 0},  {3, 1, 0, 136, 1},  {3, 1, 0, 171, 2},
      {3, 1, 0, 172, -1}, {10, 4, 0, 200, 4}, {10, 4, 0, 208, -1}, {3, 1, 1, 102, -1}, {3, 1, 1, 101, 2},
      {3, 1, 1, 84, 2},   {3, 1, 1, 83, 1},   {3, 1, 1, 48, 0},   {3, 1, 1, 47, -1},
  };
  // The x of 120 is left of the scroll bar, so the lists of ten go straight to the row search as
  // well.
  for (const Case& c : cases) {
    list(c.count, c.first, c.up);
    // Values that no case produces, so a press without a choice can be seen to have left them
    // alone.
    ui8(DL_PAGE_UI_STATE_OPTION_LINE, 99);
    target(2, "old");
    psp_store_u8(ELEMENTS + 0x200 + DL_PROC_NODE_FORM_VALUE, 99);
    EXPECT_EQ(press(120, c.y), 0u);
    SCOPED_TRACE(std::to_string(c.up) + " " + std::to_string(c.y));
    if (c.row < 0) {
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_COUNT), c.count);
      EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_LINE), 99u);
      continue;
    }
    // For first 4 and row 4 this is slot 10, which holds option 8.
    const u32 chosen = 2 + c.first + static_cast<u32>(c.row);
    EXPECT_EQ(log, (Log{"op 4"}));
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_LINE), chosen);
    EXPECT_EQ(psp_load_u32(ELEMENTS + 0x200 + DL_PROC_NODE_TARGET), STRINGS + 0x100 * chosen);  // the pointer, not a copy
    EXPECT_EQ(psp_load_u8(ELEMENTS + 0x200 + DL_PROC_NODE_FORM_VALUE), chosen - 2);
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_Y), 110);  // back on the select
    // Only the y is moved back; the x stays where the press was.
    EXPECT_EQ(ui16(DL_PAGE_UI_STATE_POINTER_X), 120);
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_COUNT), 0u);
  }
}

// The smallest list with a bar: the point that chose a row among five options is the up arrow
// here, with step 0 because the first option is already in view.
TEST_F(OptionListPressTest, SixOptionsHaveTheScrollBar) {
  list(6, 1, 0);
  EXPECT_EQ(press(190, 125), 2u);
  EXPECT_EQ(log, (Log{"arrow 0 0 5"}));
}
