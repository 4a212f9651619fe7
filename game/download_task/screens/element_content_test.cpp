// dl_elem_draw through its view test and its case table: the case context, the text, link,
// label, rule and struck-text cases, the form controls (the buttons' spring-back, the label
// places, the input field's cut by bytes and by display columns, the mask text and the marks) and
// the image case (the placeholder, the still image, the looping animation, the selected-only
// animation and its cue requests by the markers in the image's name), over faked drawing and
// string routines.
#include "game/download_task/screens/page_elements_test_fixture.h"

namespace {

using namespace page_elements_test;

// An address planted in the case table and registered as a fake function. It is also stored as the
// fn of the recorded call, so a record from this case cannot be confused with one from a drawing
// routine.
constexpr u32 CONTEXT_CASE = 0x08E00000;
using R = std::array<f32, 4>;

// Replaces chosen entries of the case table, so that a test can watch the dispatch itself, and
// prepares text elements whose texts, style bytes and colour all differ, so that a wrong field
// shows up in the recorded call.
class ElementContentTest : public PageElementsTest {
 protected:
  void SetUp() override {
    PageElementsTest::SetUp();
    cases();
  }
  // Each text field gets its own string, so the recorded text tells which field a kind reads:
  // "one" comes from the target, "two" from the text buffer. The third text starts empty, which
  // keeps the link colour tests off until a test fills it.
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
    // The table holds one 4-byte address per kind, so kind 3 is patched at offset 12. The patch
    // has to come after SetUp has called cases(), and it replaces the real case for the rest of
    // the test.
    psp_store_u32(DL_ELEM_DRAW_CASES + 4 * kind, CONTEXT_CASE);
    fake_fn(CONTEXT_CASE, [this] {
      // The record's fields are borrowed for registers here: colour holds s0, a1 holds v1 and a2
      // holds a0. The six floats are left, top, right, bottom, width and height, in the order
      // CaseContextAndFrame compares them.
      drawn.push_back({CONTEXT_CASE, reg(R_S0), reg(R_V1), reg(R_A0), 0, 0,
                       {freg(23), freg(22), freg(21), freg(20), freg(14), freg(15)}, {}});
      // The case is entered inside dl_elem_draw's frame and must undo that frame itself. The stack
      // pointer is copied first because every saved register is read relative to it, and it is
      // moved only at the end.
      const u32 sp = reg(R_SP);
      // The offsets mirror the frame: f20 to f23 at 12 to 24, s0 to s3 at 28 to 40, ra at 44, 1008
      // bytes in total. If the frame of dl_elem_draw changes, these numbers must change with it,
      // or the caller gets back wrong registers.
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
  // Scroll is subtracted from the element's place: 110 - 10 = 100 and 70 - 20 = 50. Right and
  // bottom follow from the size, 100 + 30 = 130 and 50 + 12 = 62, and the unscrolled width and
  // height come last.
  EXPECT_EQ(drawn[0].f, (std::array<f32, 6>{100, 50, 130, 62, 30, 12}));
  EXPECT_TRUE(shown());
}

// Only kinds 3 and 13 are redirected to the recording case, so a record means that the view test
// let the element through to its case. The table's y values are page positions against a scroll of
// 100.
TEST_F(ElementContentTest, ViewTestByKindAndViewSize) {
  context_case(3);
  context_case(13);
  scroll(0, 100);
  // The right margin narrows the view: 480 - 16 = 464 is the last x that still passes, and 464.5
  // is out.
  psp_store_u16(STATE + DL_TASK_STATE_MARGIN_RIGHT, 16);
  struct Case {
    const char* what;
    u32 kind, st;
    f32 x, y;
    u32 flags;
    // The two results are separate because an image in state 6 or 7 is marked as shown without its
    // case being entered, even at 9000, 9000. States 0 and 1 skip the upper limit, while state 2
    // passes at y 80 because 80 + 20 just touches the scroll position 100, and state 3 at 79.5
    // fails.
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
    // Set beforehand, so that a rejected element passes only if the draw really clears the byte.
    u8_at(DL_PROC_NODE_DRAW_ON, 1);
    draw();
    EXPECT_EQ(drawn.size(), c.reached ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(ELEM + DL_PROC_NODE_DRAW_ON), c.shown ? 1u : 0u);
  }
}

TEST_F(ElementContentTest, KindsPastTheTableAreShownButNotDrawn) {
  // The element lies well inside the view, so it passes the view test and is marked as shown; it
  // is the kind alone that keeps any case from running.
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
  // Only bit 7 underlines: every other view flag set gives the text alone.
  psp_store_u16(STATE + DL_TASK_STATE_VIEW_FLAGS, 0xFF7F);
  draw();
  EXPECT_EQ(drawn.size(), 1u);
  psp_store_u16(STATE + DL_TASK_STATE_VIEW_FLAGS, 0x80);
  draw();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].fn, dt::dl_clip_rect_to_screen::address);
  // The underline takes the element's colour with the top byte forced to FF: 0x11223344 becomes
  // 0xFF223344.
  EXPECT_EQ(drawn[1].colour, 0xFF223344u);
  // The bar fills the last two rows of the element: its bottom is 40 + 20 = 60, so it runs from 58
  // to 60 over the full width from 30 to 130.
  EXPECT_EQ(rect(drawn[1]), (R{30, 58, 130, 60}));
}

TEST_F(ElementContentTest, LinkColourByVisitedListAndFlags) {
  text_element(2, 30, 40, 100, 20);
  const u32 target = text("07/page");
  u32_at(DL_PROC_NODE_TEXT3, target);
  // Writes one entry of the visited list with its terminator. Entries are 26 bytes apart, so entry
  // 6 lands at offset 156, directly behind the six that belong to the list.
  auto visited = [](u32 i, const std::string& s) {
    for (size_t k = 0; k <= s.size(); ++k)
      psp_store_u8(DL_SAVE_SLOT_NAMES + 26 * i + static_cast<u32>(k), k < s.size() ? static_cast<u8>(s[k]) : 0);
  };
  visited(0, "05/other");
  visited(1, "07/page/more");
  psp_store_u16(STATE + DL_TASK_STATE_VIEW_FLAGS, 0x80);
  // Page mode 2 selects the visited list as the source of the link colour; mode 7 further down
  // uses the flag word instead.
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
  // The last valid entry must still be found, which together with entry 6 above fixes the bound
  // from both sides.
  visited(5, "07/page");
  draw();
  EXPECT_EQ(drawn[0].colour, 0x00606060u);
  // The search ends at the first match.
  visited(2, "07/page");
  // The counter runs on over the whole test, so only the difference counts. Entries 0 and 1 fail
  // and entry 2 matches, which makes three compares; entry 5 would match too but is not reached.
  const u32 compares = calls(eb::strncmp::address);
  draw();
  EXPECT_EQ(calls(eb::strncmp::address), compares + 3);
  // An empty entry ends the list.
  visited(0, "");
  // Entries 2 and 5 still hold the target, so the element's own colour shows that the search
  // stopped at entry 0.
  draw();
  EXPECT_EQ(drawn[0].colour, 0x11223344u);
  // Mode 7: the target's two digits give the flag bit (07 and 39 both test bit 7).
  psp_store_u8(STATE + DL_TASK_STATE_PAGE_MODE, 7);
  // Clearing the view flags removes the underline, which is why each case below expects a single
  // call.
  psp_store_u16(STATE + DL_TASK_STATE_VIEW_FLAGS, 0);
  struct Case {
    const char* t;
    u32 flags;
    // A clear bit gives 0x00FFFF00 and a set bit leaves the element's colour. The bit number wraps
    // at 32, so "39" tests 39 - 32 = 7, and "31" and "00" cover both ends of the word.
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
  // With every flag clear, any numbered target would change colour in mode 7, so the unchanged
  // colour proves that the empty target skips the test.
  psp_store_u32(STATE + DL_TASK_STATE_LINK_FLAGS, 0);
  draw();
  EXPECT_EQ(drawn[0].colour, 0x11223344u);
  visited(0, "");
  psp_store_u8(STATE + DL_TASK_STATE_PAGE_MODE, 2);
  // With an empty visited list the colour cannot tell a skipped search from one that found
  // nothing. The unchanged strlen count can.
  const u32 scans = calls(eb::strlen::address);
  draw();
  EXPECT_EQ(drawn[0].colour, 0x11223344u);
  EXPECT_EQ(calls(eb::strlen::address), scans);
}

// The size picks the shape: a lone line, a pair of lines, small filled bars or a full frame. Calls
// are compared by index, so the order of drawing is part of what is fixed here.
TEST_F(ElementContentTest, RuleShapeBySize) {
  const u32 H = dt::dl_draw_hline::address, V = dt::dl_draw_vline::address, F = dt::dl_clip_rect_to_screen::address;
  constexpr u32 D = 0xFF000001, L = 0xFFD0D0D0;
  struct Case {
    f32 w, h;
    // Each pair is the drawing routine and its colour, matched with the rectangle at the same
    // index. For 100 x 30 at 10, 50 the dark lines are the top and left edges, and the light ones
    // lie at x 110 and at y 50 + 30 - 2 = 78.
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
    // At 200 x 4 both lines end two short of the right edge, 210 - 2 = 208, and the second lies at
    // 54 - 2 = 52, whereas 200 x 2 gives one line up to 210. The size 2.9 x 4.99 shows that a
    // fraction does not lift the element into the next shape.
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
  // The underline again covers the last two rows, 114 to 116. Its presence depends on the target
  // text, although the text drawn is the one from the text buffer.
  EXPECT_EQ(rect(drawn[2]), (R{20, 114, 100, 116}));
  u32_at(DL_PROC_NODE_TARGET, text(""));
  draw();
  ASSERT_EQ(drawn.size(), 2u);  // no text 1: the bar alone
  EXPECT_EQ(rect(drawn[1]), (R{20, 107, 100, 110}));
}


// The form control cases.
class FormControlsTest : public PageElementsTest {
 protected:
  void SetUp() override {
    PageElementsTest::SetUp();
    cases();
    // utf8_display_width counts one column per byte below 0x80 and two per 3-byte character.
    fake_fn(dt::utf8_display_width::address, [this] {
      u32 n = 0;
      for (u32 p = reg(R_A0); psp_load_u8(p) != 0;) {
        if (psp_load_u8(p) < 0x80) {
          n += 1, p += 1;
        } else {
          // Every byte from 0x80 up is taken as the start of a 3-byte character. Test strings must
          // therefore hold only ASCII and whole 3-byte characters, or the walk would step over the
          // terminator.
          n += 2, p += 3;
        }
      }
      reg(R_V0) = n;
    });
    // The cut keeps whole characters while the width is at most a2 - a3.
    fake_fn(dt::dl_utf8_cut_to_width::address, [this] {
      // a0 is the destination, a1 the source, a2 the pixel limit and a3 the width of one column.
      // With a2 = 92 and a3 = 8 the usable width is 84, room for ten narrow characters or five
      // wide ones.
      const u32 limit = reg(R_A2) - reg(R_A3), unit = reg(R_A3);
      u32 used = 0, p = reg(R_A1), kept = 0;
      while (psp_load_u8(p) != 0) {
        const bool wide = psp_load_u8(p) >= 0x80;
        used += wide ? 2 * unit : unit;
        // Leaving before p moves keeps the character that does not fit out of the copy, so a wide
        // character is never split.
        if (used > limit) break;
        p += wide ? 3 : 1;
        kept = p - reg(R_A1);
      }
      // Keeps the limit as it was passed, before a column is taken off, so that a test can check
      // the caller's own calculation.
      cut_limit = reg(R_A2);
      for (u32 i = 0; i < kept; ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
      psp_store_u8(reg(R_A0) + kept, 0);
      reg(R_V0) = 0;
    });
  }
  u32 cut_limit = 0;
  // Puts different strings in the target and the text buffer, because the value button shows the
  // first and the push button and text field show the second. The box at 20, 30 is the base of the
  // label places in the tests.
  void control(u32 kind, u32 st, const std::string& label) {
    element(kind, st, 20, 30, 100, 18);
    u8_at(DL_PROC_NODE_FONT_SIZE, 16);
    u32_at(DL_PROC_NODE_COLOUR, 0xFF0000FF);
    u32_at(DL_PROC_NODE_TARGET, text("caption"));
    u32_at(DL_PROC_NODE_TEXT_BUFFER, text(label));
  }
  void countdown(u32 v) { psp_store_u16(STATE + DL_TASK_STATE_ARROW_COUNTDOWN, v); }
};

// The status byte picks the sprite, 9 for pressed and 8 for released. A pressed button stays
// pressed while the countdown runs; at zero the draw clears the status first and then already
// draws the released sprite.
TEST_F(FormControlsTest, PushButtonPressedReleasedAndSprungBack) {
  control(3, 1, "OK");
  u8_at(DL_PROC_NODE_PICTURE_STATUS, 1);
  countdown(3);
  draw();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].fn, dt::dl_draw_sprite_kind::address);
  EXPECT_EQ(drawn[0].colour, 9u);
  EXPECT_EQ(drawn[0].a1, 0u);
  EXPECT_EQ(rect(drawn[0]), (std::array<f32, 4>{20, 30, 100, 18}));
  EXPECT_EQ(drawn[1].text, "OK");
  EXPECT_EQ(drawn[1].f[0], 23.0f);
  EXPECT_EQ(drawn[1].f[1], 32.0f);
  countdown(0);  // springs back in this very frame
  draw();
  EXPECT_EQ(psp_load_u8(ELEM + DL_PROC_NODE_PICTURE_STATUS), 0u);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].colour, 8u);
  EXPECT_EQ(drawn[1].f[0], 23.0f);
  // A one-character label stands at X0 + 6 on the released button, X0 + 3 on the pressed one.
  control(3, 1, "X");
  draw();
  EXPECT_EQ(drawn[1].f[0], 26.0f);
  // The countdown must be above zero before the button is set to pressed, or the next draw would
  // release it and put the label at 26 again.
  countdown(1);
  u8_at(DL_PROC_NODE_PICTURE_STATUS, 1);
  draw();
  EXPECT_EQ(drawn[1].f[0], 23.0f);
  // Status 2 is neither released nor pressed, and then not even the frame is drawn.
  u8_at(DL_PROC_NODE_PICTURE_STATUS, 2);
  draw();
  EXPECT_TRUE(drawn.empty());
}

// This button keeps its position in the element's state, 11 for released and 12 for pressed,
// instead of the status byte. Unlike the push button it is drawn pressed once more when the
// countdown reaches zero, and the state goes back to 11 for the next frame.
TEST_F(FormControlsTest, ValueButtonStates) {
  control(8, 11, "x");
  draw();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].colour, 22u);
  EXPECT_EQ(drawn[1].text, "caption");
  EXPECT_EQ(drawn[1].f[0], 24.0f);
  EXPECT_EQ(drawn[1].f[1], 32.0f);
  // Offset 0 of the element is its state byte, the same one read back through ELEM below.
  u8_at(0, 12);
  countdown(2);
  draw();
  EXPECT_EQ(drawn[0].colour, 23u);
  EXPECT_EQ(psp_load_u8(ELEM), 12u);
  countdown(0);
  draw();
  EXPECT_EQ(drawn[0].colour, 23u);  // drawn pressed once
  EXPECT_EQ(psp_load_u8(ELEM), 11u);
  u8_at(0, 1);
  draw();
  EXPECT_TRUE(drawn.empty());
}

// With encoding 1 each byte counts as half the font size, and two spare columns are reserved. Text
// that fits is drawn straight from the element's buffer, which the pointer check proves; only text
// that is too long goes through a copy.
TEST_F(FormControlsTest, TextFieldCutByBytes) {
  psp_store_u8(DL_TEXT_ENCODING, 1);
  control(6, 1, "0123456789");  // need (10 + 2) * 16 / 2 = 96
  draw();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].colour, 7u);
  EXPECT_EQ(drawn[1].text, "0123456789");
  EXPECT_EQ(drawn[1].t0, psp_load_u32(ELEM + DL_PROC_NODE_TEXT_BUFFER));  // drawn whole, not copied
  EXPECT_TRUE(copied.empty());
  EXPECT_EQ(drawn[1].f[0], 24.0f);
  EXPECT_EQ(drawn[1].f[1], 33.0f);
  psp_store_float(ELEM + DL_PROC_NODE_WIDTH, 96.0f);  // exactly the need
  draw();
  EXPECT_EQ(drawn[1].t0, psp_load_u32(ELEM + DL_PROC_NODE_TEXT_BUFFER));
  EXPECT_TRUE(copied.empty());
  // Eleven bytes need (11 + 2) * 8 = 104, more than the width of 100. The cut is done in whole
  // columns: 100 / 8 gives 12, less the two spare ones leaves 10.
  control(6, 1, "0123456789A");  // need 104: 100 / 8 - 2 = 10 bytes
  draw();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].text, "0123456789");
  control(6, 1, "");
  draw();
  ASSERT_EQ(drawn.size(), 1u);  // the frame alone
  // A field narrower than its font: the count stays inside the text and the buffer.
  control(6, 1, "abcdef");
  // Here 7 / 8 is 0, and taking off two columns goes below zero. The copy length must still come
  // out as the text's own 6 bytes.
  psp_store_float(ELEM + DL_PROC_NODE_WIDTH, 7);
  copied.clear();
  draw();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].text, "abcdef");
  EXPECT_EQ(copied, (std::vector<u32>{6}));
  u8_at(DL_PROC_NODE_FONT_SIZE, 1);  // h = 0
  draw();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].text, "abcdef");
  control(6, 1, std::string(600, 'w'));
  psp_store_float(ELEM + DL_PROC_NODE_WIDTH, 7);
  draw();
  ASSERT_EQ(drawn.size(), 2u);
  // The copy stops at 479 characters, which with the terminator makes 480 bytes.
  EXPECT_EQ(drawn[1].text, std::string(479, 'w'));
}

// With encoding 0 the width is counted in display columns and only one spare column is reserved,
// so 11 columns need (11 + 1) * 8 = 96 and still fit, where 11 bytes in the other encoding did
// not.
TEST_F(FormControlsTest, TextFieldCutByColumns) {
  psp_store_u8(DL_TEXT_ENCODING, 0);
  control(6, 1, "0123456789A");  // 11 columns: need 96
  draw();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].text, "0123456789A");
  EXPECT_EQ(drawn[1].t0, psp_load_u32(ELEM + DL_PROC_NODE_TEXT_BUFFER));
  control(6, 1, "0123456789AB");  // 12 columns: need 104, cut to 84 / 8 = 10
  draw();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].text, "0123456789");
  // The limit handed to the cut is the field's width less one column, 100 - 8 = 92; the cut takes
  // off another column itself and arrives at 84.
  EXPECT_EQ(cut_limit, 92u);
  EXPECT_EQ(drawn[1].f[0], 24.0f);
  EXPECT_EQ(drawn[1].f[1], 33.0f);
  const std::string wide = "\xE3\x81\x82";
  control(6, 1, wide + wide + wide + wide + wide + wide);  // 12 columns, 16 pixels each
  draw();
  // Twelve columns are too many, and 84 / 16 leaves five whole characters with 4 pixels unused.
  EXPECT_EQ(drawn[1].text, wide + wide + wide + wide + wide);
  control(6, 1, "01234567890");  // 11 columns, width 96: exactly the need
  psp_store_float(ELEM + DL_PROC_NODE_WIDTH, 96.0f);
  draw();
  EXPECT_EQ(drawn[1].text, "01234567890");
  control(6, 1, "01234567890");  // 11 columns, width 95.9: 95 < 96
  // The width loses its fraction before the comparison, so 95.9 counts as 95 and falls just short
  // of the 96 needed.
  psp_store_float(ELEM + DL_PROC_NODE_WIDTH, 95.9f);
  draw();
  EXPECT_NE(drawn[1].text, "01234567890");
}

// The value decides only whether the mask is drawn: an empty one leaves the bare frame, and 19
// characters still give the same four stars, so the length of the value does not show.
TEST_F(FormControlsTest, MaskedFieldShowsTheMaskText) {
  for (u32 i = 0; i < 4; ++i) psp_store_u8(DL_MASK_TEXT + i, '*');
  control(7, 1, "");
  draw();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].colour, 7u);
  control(7, 1, "secret that is long");
  draw();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].text, "****");
  EXPECT_EQ(drawn[1].f[0], 24.0f);
  EXPECT_EQ(drawn[1].f[1], 33.0f);
}

TEST_F(FormControlsTest, MarksShowTheirIcons) {
  struct Case {
    // Only a status of exactly 1 gives the second icon of each pair; 2 falls back to the first, so
    // the status is not tested as a plain true or false.
    u32 kind, on, icon;
  } const CASES[] = {{10, 0, 24}, {10, 1, 25}, {10, 2, 24}, {11, 0, 26}, {11, 1, 27}, {11, 2, 26}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.on);
    control(c.kind, 1, "");
    u8_at(DL_PROC_NODE_PICTURE_STATUS, c.on);
    draw();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].fn, dt::dl_draw_icon::address);
    EXPECT_EQ(drawn[0].colour, c.icon);
    EXPECT_EQ(drawn[0].f[0], 20.0f);
    EXPECT_EQ(drawn[0].f[1], 30.0f);
  }
}


// The image case.
constexpr u32 TEXTURE = 0x08E00000;

// Sets up one image element in picture slot 3 and reads back which cell each draw picked. The
// animation counters live in the element, so consecutive draws continue one sequence until image()
// resets them.
class ImageElementsTest : public PageElementsTest {
 protected:
  void SetUp() override {
    PageElementsTest::SetUp();
    cases();
    put(DL_IMAGE_MARKER_1, "_m1");
    put(DL_IMAGE_MARKER_2, "_m2");
    put(DL_IMAGE_MARKER_3, "_m3");
    // The cue table of marker 2: restart, 24, 25, 26, then the plain cell.
    const u32 steps[10] = {0, dt::dl_image_cue2_op24::address, dt::dl_image_cue2_op25::address,
                           dt::dl_image_cue2_op26::address, dt::dl_image_cue2_restart::address,
                           dt::dl_image_draw_current_cell::address, 0, 0, 0, 0};
    // The step counter is raised before the table is read, so a counter starting at 0 uses entry 1
    // first. Entry 4 sends request 24 again and sets the counter back, which makes the cycle 24,
    // 25, 26.
    for (u32 i = 0; i < 10; ++i) psp_store_u32(DL_IMAGE_CUE_STEPS + 4 * i, steps[i]);
  }
  static void put(u32 at, const std::string& s) {
    for (size_t i = 0; i <= s.size(); ++i) psp_store_u8(at + static_cast<u32>(i), i < s.size() ? s[i] : 0);
  }
  // iw and ih are the size of the whole picture, cw and ch the size of the element and so of one
  // cell; d is the period, where 0 means a still image. Status 2 together with a texture address
  // makes the picture drawable.
  void image(u32 st, u32 d, const std::string& name, u16 iw = 64, u16 ih = 32, f32 cw = 32, f32 ch = 32) {
    element(13, st, 40, 50, cw, ch);
    u8_at(DL_PROC_NODE_PICTURE_STATUS, 2);
    u8_at(DL_PROC_NODE_IMAGE_SLOT, 3);
    // Clears the frame, tick, selection and step counters, so each call starts the animation from
    // the beginning.
    for (u32 f : {DL_PROC_NODE_FRAME, DL_PROC_NODE_TICKS, DL_PROC_NODE_RANDOM_TURN, DL_PROC_NODE_SPEED}) u16_at(f, 0);
    u8_at(DL_PROC_NODE_PERIOD, d);
    u8_at(DL_PROC_NODE_FONT_SIZE, 12);
    u32_at(DL_PROC_NODE_COLOUR, 0xFF123456);
    u32_at(DL_PROC_NODE_TEXT_BUFFER, text(name));
    u32_at(DL_PROC_NODE_TEXT3, text("alt"));
    // Slot 3 gives the offsets: 3 * 4 = 12 in the address table and 3 * 2 = 6 in the tables of
    // 16-bit widths and heights.
    psp_store_u32(STATE + DL_TASK_STATE_PICTURES + 12, TEXTURE);
    psp_store_u16(STATE + DL_TASK_STATE_PICTURE_WIDTHS + 6, iw);
    psp_store_u16(STATE + DL_TASK_STATE_PICTURE_HEIGHTS + 6, ih);
  }
  // The cell drawn by one draw (-1 for none).
  s32 frame(bool selected = false) {
    // A draw consumes the selection mark, so it has to be set again before every draw that should
    // count as selected.
    if (selected) u16_at(DL_PROC_NODE_RANDOM_TURN, 1);
    draw();
    const auto cells = of(dt::dl_draw_screen_image_cell::address);
    if (cells.size() != 1) return -1;
    EXPECT_EQ(cells[0].colour, 3u);
    EXPECT_EQ(cells[0].a1, psp_load_u16(STATE + DL_TASK_STATE_PICTURE_WIDTHS + 6));
    EXPECT_EQ(cells[0].a2, psp_load_u16(STATE + DL_TASK_STATE_PICTURE_HEIGHTS + 6));
    EXPECT_EQ(cells[0].f[0], 40.0f);
    EXPECT_EQ(cells[0].f[1], 50.0f);
    EXPECT_EQ(cells[0].f[2], psp_load_float(ELEM + DL_PROC_NODE_WIDTH));
    EXPECT_EQ(cells[0].f[3], psp_load_float(ELEM + DL_PROC_NODE_HEIGHT));
    return static_cast<s32>(cells[0].a3);
  }
};

TEST_F(ImageElementsTest, PlaceholderUntilTheImageIsThere) {
  image(1, 0, "a.png", 64, 32, 60, 30);
  // The texture address is present here, so status 3 alone is enough to bring up the placeholder.
  u8_at(DL_PROC_NODE_PICTURE_STATUS, 3);
  draw();
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0].fn, dt::dl_draw_view_rect_outline::address);
  EXPECT_EQ(drawn[0].colour, 0xFF000001u);
  // The outline ends on the last pixel inside the box: 40 + 60 - 1 = 99 and 50 + 30 - 1 = 79. The
  // two light lines lie one pixel further in, at x 98 and y 78.
  EXPECT_EQ(rect(drawn[0]), (std::array<f32, 4>{40, 50, 99, 79}));
  EXPECT_EQ(drawn[1].fn, dt::dl_draw_vline::address);
  EXPECT_EQ(drawn[1].colour, 0xFFD0D0D0u);
  EXPECT_EQ(rect(drawn[1]), (std::array<f32, 4>{98, 50, 98, 80}));
  EXPECT_EQ(drawn[2].fn, dt::dl_draw_hline::address);
  EXPECT_EQ(rect(drawn[2]), (std::array<f32, 4>{40, 78, 100, 78}));
  EXPECT_EQ(drawn[3].text, "alt");
  EXPECT_EQ(drawn[3].colour, 0xFF123456u);
  EXPECT_EQ(drawn[3].a3, 12u);
  EXPECT_EQ(drawn[3].f[0], 44.0f);
  EXPECT_EQ(drawn[3].f[1], 52.0f);
  // Known but not loaded: the same box.
  u8_at(DL_PROC_NODE_PICTURE_STATUS, 2);
  psp_store_u32(STATE + DL_TASK_STATE_PICTURES + 12, 0);
  draw();
  EXPECT_EQ(drawn.size(), 4u);
  u32_at(DL_PROC_NODE_TEXT3, 0);
  draw();
  EXPECT_EQ(drawn.size(), 3u);  // no alternative text
  // Bit 7 of this byte suppresses the placeholder; 0x7F below, with all the other bits set, does
  // not.
  u8_at(DL_PROC_NODE_FACING, 0x80);
  draw();
  EXPECT_TRUE(drawn.empty());
  u8_at(DL_PROC_NODE_FACING, 0x7F);
  // Page modes 4 and 5 suppress the box as well. Mode 3 afterwards brings back three calls, not
  // four, because the alternative text was removed above.
  for (u32 mode : {4u, 5u}) {
    psp_store_u8(STATE + DL_TASK_STATE_PAGE_MODE, mode);
    draw();
    EXPECT_TRUE(drawn.empty());
  }
  psp_store_u8(STATE + DL_TASK_STATE_PAGE_MODE, 3);
  draw();
  EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(ImageElementsTest, StillImageAndEmptyName) {
  // The texture is loaded and the status is right, so the empty name alone stops the drawing, and
  // no placeholder takes its place.
  image(1, 0, "", 64, 32, 60, 30);
  draw();
  EXPECT_TRUE(drawn.empty());
  image(1, 0, "a.png", 64, 32, 60, 30);
  draw();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].fn, dt::dl_draw_screen_image::address);
  EXPECT_EQ(drawn[0].colour, 3u);
  EXPECT_EQ(drawn[0].a1, 64u);
  EXPECT_EQ(drawn[0].a2, 32u);
  // A period of 0 draws the whole 64 x 32 picture into the element's 60 x 30 box, without any
  // cells.
  EXPECT_EQ(rect(drawn[0]), (std::array<f32, 4>{40, 50, 60, 30}));
}

TEST_F(ImageElementsTest, LoopingAnimationHoldsEachCellForStepPlusOneDraws) {
  image(1, 2, "a.png");  // 64 x 32 in 32 x 32 cells: N = 2
  std::vector<s32> seen;
  for (int i = 0; i < 8; ++i) seen.push_back(frame());
  // The tick counter starts at 0, which makes the very first draw step from cell 0 to cell 1. With
  // a period of 2 each cell then stays for three draws, and the step after cell 1 wraps to 0.
  EXPECT_EQ(seen, (std::vector<s32>{1, 1, 1, 0, 0, 0, 1, 1}));
  // A 100-pixel-wide image with 32-pixel cells counts 4 columns.
  image(1, 1, "a.png", 100, 32);
  u16_at(DL_PROC_NODE_FRAME, 3);
  EXPECT_EQ(frame(), 0);  // 3 + 1 = 4 = N wraps
  u16_at(DL_PROC_NODE_FRAME, 2);
  u16_at(DL_PROC_NODE_TICKS, 0);
  EXPECT_EQ(frame(), 3);
  // Only the low byte of the cell is passed.
  image(1, 5, "a.png", 32 * 300, 32);
  u16_at(DL_PROC_NODE_FRAME, 300);
  // Tick 3 of a period of 5 holds the cell, so the frame stays 300 and is not wrapped. What
  // reaches the drawing call is 300 - 256 = 44.
  u16_at(DL_PROC_NODE_TICKS, 3);
  EXPECT_EQ(frame(), 44);
}

// Cell 0 is the resting picture and is left out of the running animation: with three cells the
// sequence goes 1, 2, 1. A period of 2 holds each cell for two draws here, one fewer than in the
// looping animation.
TEST_F(ImageElementsTest, SelectedOnlyAnimation) {
  image(5, 2, "a.png", 96, 32);  // N = 3
  std::vector<s32> seen;
  for (int i = 0; i < 6; ++i) seen.push_back(frame(true));
  EXPECT_EQ(seen, (std::vector<s32>{1, 1, 2, 2, 1, 1}));
  EXPECT_EQ(psp_load_u16(ELEM + DL_PROC_NODE_RANDOM_TURN), 0u);
  // The first draw without the mark shows the resting cell and clears the tick and step counters,
  // so the next selection starts again at cell 1.
  EXPECT_EQ(frame(false), 0);  // the selection ended
  EXPECT_EQ(psp_load_u16(ELEM + DL_PROC_NODE_TICKS), 0u);
  EXPECT_EQ(psp_load_u16(ELEM + DL_PROC_NODE_SPEED), 0u);
  EXPECT_EQ(frame(true), 1);
  image(5, 2, "a.png", 64, 32);  // N = 2: stays on cell 1
  seen.clear();
  for (int i = 0; i < 5; ++i) seen.push_back(frame(true));
  EXPECT_EQ(seen, (std::vector<s32>{1, 1, 1, 1, 1}));
  // The name holds no marker, so none of the steps above may have sent a cue request.
  EXPECT_TRUE(services.empty());
}

TEST_F(ImageElementsTest, CueRequestsByMarker) {
  struct Case {
    const char* name;
    // Marker 1 sends its request on every second step, marker 3 alternates between 28 and 29, and
    // a name with both behaves as marker 1 alone.
    std::vector<u32> requests;  // after 8 steps (d = 1: a step each draw)
  } const CASES[] = {
      {"x_m1.png", {27, 27, 27, 27}},
      {"x_m3.png", {28, 29, 28, 29, 28, 29, 28}},
      {"x_m1_m3.png", {27, 27, 27, 27}},
      {"x_m2.png", {24, 25, 26, 24, 25, 26, 24, 25}},  // the fourth step restarts the counter
      {"x.png", {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    image(5, 1, c.name, 96, 32);
    services.clear();
    // A cue request must not replace the picture: each draw still has to produce exactly one cell,
    // and not the resting one.
    for (int i = 0; i < 8; ++i) EXPECT_GE(frame(true), 1);
    EXPECT_EQ(services, c.requests);
  }
  // Marker 2 past the cue table draws the plain cell.
  image(5, 1, "x_m2.png", 96, 32);
  // The counter goes from 9 to 10, the first index behind the table's ten entries 0 to 9. The cell
  // must still be drawn, with no request sent and the raised counter kept.
  u16_at(DL_PROC_NODE_SPEED, 9);
  services.clear();
  EXPECT_GE(frame(true), 1);
  EXPECT_TRUE(services.empty());
  EXPECT_EQ(psp_load_u16(ELEM + DL_PROC_NODE_SPEED), 10u);
}

TEST_F(ImageElementsTest, CellSizeBelowOneGivesTheHardwareQuotient) {
  // The cell width of 0.5 becomes 0 as a whole number. The huge quotient must be compared as
  // unsigned; taken as -1 it would make frame 8 wrap to 0.
  image(1, 1, "a.png", 64, 32, 0.5f, 32);
  u16_at(DL_PROC_NODE_FRAME, 7);
  // Divisor 0: cols = 0xFFFFFFFF, N = 0xFFFFFFFF; cell 8 does not wrap.
  EXPECT_EQ(frame(), 8);
}

}  // namespace
