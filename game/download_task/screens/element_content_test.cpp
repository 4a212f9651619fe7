// dl_elem_draw's view test and case context, and the text, link, label, rule and struck-text
// cases over faked drawing and string routines.
#include "game/download_task/screens/page_elements_fixture.h"

namespace {

using namespace page_elements_test;

constexpr u32 CONTEXT_CASE = 0x08E00000;
using R = std::array<f32, 4>;

class ElementContentTest : public PageElementsTest {
 protected:
  void SetUp() override {
    PageElementsTest::SetUp();
    cases();
  }
  void text_element(u32 kind, f32 x, f32 y, f32 w, f32 h) {
    element(kind, 1, x, y, w, h);
    u8_at(DL_PROC_NODE_FONT_SIZE, 16);
    u8_at(DL_PROC_NODE_TEXT_STYLE, 0x21);
    u8_at(DL_PROC_NODE_FACING, 0x42);
    u32_at(DL_PROC_NODE_COLOUR, 0x11223344);
    u32_at(DL_PROC_NODE_TARGET, text("one"));
    u32_at(DL_PROC_NODE_TEXT_BUFFER, text("two"));
    u32_at(DL_PROC_NODE_TEXT3, text(""));
  }
  // A case that checks what dl_elem_draw hands it and leaves as the common exit does.
  void context_case(u32 kind) {
    psp_store_u32(DL_ELEM_DRAW_CASES + 4 * kind, CONTEXT_CASE);
    fake_fn(CONTEXT_CASE, [this] {
      drawn.push_back({CONTEXT_CASE, reg(R_S0), reg(R_V1), reg(R_A0), 0, 0,
                       {freg(23), freg(22), freg(21), freg(20), freg(14), freg(15)}, {}});
      const u32 sp = reg(R_SP);
      for (int i = 0; i < 4; ++i) freg(20 + i) = psp_load_float(sp + 12 + 4 * static_cast<u32>(i));
      for (int i = 0; i < 4; ++i) reg(R_S0 + i) = psp_load_u32(sp + 28 + 4 * static_cast<u32>(i));
      reg(R_RA) = psp_load_u32(sp + 44);
      reg(R_SP) = sp + 1008;
    });
  }
};

TEST_F(ElementContentTest, CaseContextAndFrame) {
  context_case(18);
  scroll(10, 20);
  element(18, 1, 110, 70, 30, 12);
  draw();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].colour, ELEM);  // s0
  EXPECT_EQ(drawn[0].a1, STATE);     // v1
  EXPECT_EQ(drawn[0].a2, 1u);        // a0
  EXPECT_EQ(drawn[0].f, (std::array<f32, 6>{100, 50, 130, 62, 30, 12}));
  EXPECT_TRUE(shown());
}

TEST_F(ElementContentTest, ViewTestByKindAndViewSize) {
  context_case(3);
  context_case(13);
  scroll(0, 100);
  psp_store_u16(STATE + DL_TASK_STATE_MARGIN_RIGHT, 16);
  struct Case {
    const char* what;
    u32 kind, st;
    f32 x, y;
    u32 flags;
    bool reached, shown;
  } const CASES[] = {
      {"text 30 above the top", 3, 1, 10, 70, 0, true, true},
      {"text 36 above the top", 3, 1, 10, 64, 0, false, false},
      {"text at sy + 252", 3, 1, 10, 352, 0, true, true},
      {"text below sy + 252", 3, 1, 10, 352.5f, 0, false, false},
      {"tall view: sy + 260", 3, 1, 10, 360, 2, true, true},
      {"tall view: sy + 272", 3, 1, 10, 372, 2, true, true},
      {"tall view: past sy + 272", 3, 1, 10, 372.5f, 2, false, false},
      {"both bits: sy + 260", 3, 1, 10, 360, 6, false, false},
      {"bit 2 only: sy + 260", 3, 1, 10, 360, 4, false, false},
      {"x at the right limit", 3, 1, 464, 150, 0, true, true},
      {"x past the right limit", 3, 1, 464.5f, 150, 0, false, false},
      {"x at -width", 3, 1, -40, 150, 0, true, true},
      {"x left of -width", 3, 1, -40.5f, 150, 0, false, false},
      {"image state 7", 13, 7, 9000, 9000, 0, false, true},
      {"image state 6", 13, 6, 9000, 9000, 0, false, true},
      {"image state 4", 13, 4, 10, 150, 0, false, false},
      {"image state 0 far above", 13, 0, 10, 0, 0, true, true},
      {"image state 1 far above", 13, 1, 10, 0, 0, true, true},
      {"image state 2 above by its height", 13, 2, 10, 80, 0, true, true},
      {"image state 3 further above", 13, 3, 10, 79.5f, 0, false, false},
      {"image state 5 far below", 13, 5, 10, 400, 0, false, false},
      {"box", 15, 1, 10, 150, 0, false, false},
      {"panel", 16, 1, 10, 150, 0, false, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    element(c.kind, c.st, c.x, c.y, 40, 20);
    psp_store_u16(STATE + DL_TASK_STATE_VIEW_FLAGS, c.flags);
    u8_at(DL_PROC_NODE_DRAW_ON, 1);
    draw();
    EXPECT_EQ(drawn.size(), c.reached ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(ELEM + DL_PROC_NODE_DRAW_ON), c.shown ? 1u : 0u);
  }
}

TEST_F(ElementContentTest, KindsPastTheTableAreShownButNotDrawn) {
  element(19, 1, 10, 10, 20, 20);
  draw();
  EXPECT_TRUE(drawn.empty());
  EXPECT_TRUE(shown());
}

TEST_F(ElementContentTest, PlainTextAndLabel) {
  text_element(1, 30, 40, 100, 20);
  draw();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].fn, dt::dl_draw_text::address);
  EXPECT_EQ(drawn[0].colour, 0x11223344u);
  EXPECT_EQ(drawn[0].a3, 16u);
  EXPECT_EQ(drawn[0].text, "one");
  EXPECT_EQ(drawn[0].f[0], 30.0f);
  EXPECT_EQ(drawn[0].f[1], 40.0f);
  text_element(4, 30, 40, 100, 20);
  draw();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, "two");
  psp_store_u16(STATE + DL_TASK_STATE_VIEW_FLAGS, 0x80);
  draw();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].fn, dt::dl_clip_rect_to_screen::address);
  EXPECT_EQ(drawn[1].colour, 0xFF223344u);
  EXPECT_EQ(rect(drawn[1]), (R{30, 58, 130, 60}));
}

TEST_F(ElementContentTest, LinkColourByVisitedListAndFlags) {
  text_element(2, 30, 40, 100, 20);
  const u32 target = text("07/page");
  u32_at(DL_PROC_NODE_TEXT3, target);
  auto visited = [](u32 i, const std::string& s) {
    for (size_t k = 0; k <= s.size(); ++k)
      psp_store_u8(DL_SAVE_SLOT_NAMES + 26 * i + static_cast<u32>(k), k < s.size() ? static_cast<u8>(s[k]) : 0);
  };
  visited(0, "05/other");
  visited(1, "07/page/more");
  psp_store_u16(STATE + DL_TASK_STATE_VIEW_FLAGS, 0x80);
  psp_store_u8(STATE + DL_TASK_STATE_PAGE_MODE, 2);
  draw();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].colour, 0x00606060u);  // grey: an entry begins with the target
  EXPECT_EQ(drawn[0].text, "two");
  EXPECT_EQ(drawn[1].colour, 0xFF223344u);  // the underline keeps the element colour
  // The list has six entries: what lies after them is not searched.
  for (u32 i = 0; i < 6; ++i) visited(i, "99/no");
  visited(6, "07/page");
  draw();
  EXPECT_EQ(drawn[0].colour, 0x11223344u);
  visited(5, "07/page");
  draw();
  EXPECT_EQ(drawn[0].colour, 0x00606060u);
  // The search ends at the first match.
  visited(2, "07/page");
  const u32 compares = calls(eb::strncmp::address);
  draw();
  EXPECT_EQ(calls(eb::strncmp::address), compares + 3);
  // An empty entry ends the list.
  visited(0, "");
  draw();
  EXPECT_EQ(drawn[0].colour, 0x11223344u);
  // Mode 7: the target's two digits give the flag bit (07 and 39 both test bit 7).
  psp_store_u8(STATE + DL_TASK_STATE_PAGE_MODE, 7);
  psp_store_u16(STATE + DL_TASK_STATE_VIEW_FLAGS, 0);
  struct Case {
    const char* t;
    u32 flags;
    u32 colour;
  } const CASES[] = {
      {"07", 0xFFFFFF7F, 0x00FFFF00}, {"07", 0x00000080, 0x11223344}, {"39", 0xFFFFFF7F, 0x00FFFF00},
      {"39", 0x00000080, 0x11223344}, {"31", 0x80000000, 0x11223344}, {"31", 0x7FFFFFFF, 0x00FFFF00},
      {"00", 0x00000001, 0x11223344},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.t);
    u32_at(DL_PROC_NODE_TEXT3, text(c.t));
    psp_store_u32(STATE + DL_TASK_STATE_LINK_FLAGS, c.flags);
    draw();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].colour, c.colour);
  }
  // Without a target neither test runs.
  u32_at(DL_PROC_NODE_TEXT3, text(""));
  psp_store_u32(STATE + DL_TASK_STATE_LINK_FLAGS, 0);
  draw();
  EXPECT_EQ(drawn[0].colour, 0x11223344u);
  visited(0, "");
  psp_store_u8(STATE + DL_TASK_STATE_PAGE_MODE, 2);
  const u32 scans = calls(eb::strlen::address);
  draw();
  EXPECT_EQ(drawn[0].colour, 0x11223344u);
  EXPECT_EQ(calls(eb::strlen::address), scans);
}

TEST_F(ElementContentTest, RuleShapeBySize) {
  const u32 H = dt::dl_draw_hline::address, V = dt::dl_draw_vline::address, F = dt::dl_clip_rect_to_screen::address;
  constexpr u32 D = 0xFF000001, L = 0xFFD0D0D0;
  struct Case {
    f32 w, h;
    std::vector<std::pair<u32, u32>> calls;
    std::vector<R> rects;
  } const CASES[] = {
      {200, 4, {{H, D}, {H, L}}, {{10, 50, 208, 50}, {10, 52, 208, 52}}},
      {200, 2, {{H, D}}, {{10, 50, 210, 50}}},
      {2, 40, {{F, L}}, {{10, 50, 11, 88}}},
      {2.9f, 4.99f, {{F, D}, {F, L}}, {{10, 50, 11, 51}, {10, 52, 11, 53}}},
      {2, 2, {{F, D}}, {{10, 50, 11, 51}}},
      {100, 30, {{H, D}, {H, L}, {V, L}, {V, D}}, {{10, 50, 110, 50}, {10, 78, 110, 78}, {110, 50, 110, 78}, {10, 50, 10, 78}}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    element(5, 1, 10, 50, c.w, c.h);
    draw();
    ASSERT_EQ(drawn.size(), c.calls.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(drawn[i].fn, c.calls[i].first);
      EXPECT_EQ(drawn[i].colour, c.calls[i].second);
      EXPECT_EQ(rect(drawn[i]), c.rects[i]);
    }
  }
}

TEST_F(ElementContentTest, StruckTextBarAndUnderline) {
  text_element(9, 20, 100, 80, 16);
  draw();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].text, "two");
  EXPECT_EQ(drawn[1].colour, 0xFF223344u);
  EXPECT_EQ(rect(drawn[1]), (R{20, 107, 100, 110}));  // m = 116 - 8
  EXPECT_EQ(rect(drawn[2]), (R{20, 114, 100, 116}));
  u32_at(DL_PROC_NODE_TARGET, text(""));
  draw();
  ASSERT_EQ(drawn.size(), 2u);  // no text 1: the bar alone
  EXPECT_EQ(rect(drawn[1]), (R{20, 107, 100, 110}));
}

}  // namespace
