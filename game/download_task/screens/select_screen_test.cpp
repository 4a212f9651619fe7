// The six-choice screen: the frame by message mode, the name line, the cells and their labels,
// the hint row and the focus button.
#include "game/download_task/screens/screen_family_test_fixture.h"

namespace {

using namespace page_elements_test;

// Runs the whole select screen routine with its drawing calls recorded, on a window at (1, 20)
// sized 478 by 232. Each expected coordinate below is derived from those four numbers.
class SelectScreenTest : public ScreenFamilyTest {
 protected:
  void SetUp() override {
    ScreenFamilyTest::SetUp();
    fake_label_and_text();
    label = "abcd";
    // Width is the byte count here, so "abcd" measures 4 columns and the half-widths can be worked
    // out by hand.
    fake_fn(dt::dl_text_display_width::address, [this] { reg(R_V0) = static_cast<u32>(str(reg(R_A0)).size()); });
    fake_fn(dt::dl_choice_label_ptr::address, [this] { reg(R_V0) = DL_CHOICE_LABELS + 38 * reg(R_A0); });
    // Labels sit 38 bytes apart and cell i gets 2 * i letters, so each cell has its own centring
    // offset and cell 0 covers the empty label.
    for (u32 i = 0; i < 6; ++i) put(DL_CHOICE_LABELS + 38 * i, std::string(2 * i, 'c') + '\0');
    set_message(7, 17, "Name:");  // 5 columns: P = 42
    window(1, 20, 478, 232);
  }
};

TEST_F(SelectScreenTest, FrameByMessageMode) {
  // Modes 2, 3 and 5 stretch the frame: top 20 - 14 = 6 and bottom 20 + 232 + 10 = 262. The others
  // keep 20 and 252. The sides are 1 - 4 = -3 and 1 + 478 + 4 = 483 in either case.
  for (u32 m : {2u, 3u, 5u, 1u, 4u}) {
    SCOPED_TRACE(m);
    psp_store_u32(DL_TEXT_LANGUAGE, m);
    run(dt::dl_screen_select_15::address);
    const bool tall = m == 2 || m == 3 || m == 5;
    EXPECT_EQ(rect(drawn[0]), (std::array<f32, 4>{-3, tall ? 6.0f : 20.0f, 483, tall ? 262.0f : 252.0f}));
  }
}

TEST_F(SelectScreenTest, MessagesNameLineCellsHintAndFocus) {
  psp_store_u8(CURSOR + DL_PAGE_UI_STATE_OPTION_LINE, 4);
  psp_store_u8(NODE + DL_PROC_NODE_DRAW_STATE, 1);
  set_message(7, 2, "Back");
  run(dt::dl_screen_select_15::address);
  // Each entry reads as 100 * group + index, so 715 is message (7, 15). The order is the order of
  // lookup, with the hint row's (7, 2) last.
  EXPECT_EQ(words, (std::vector<u32>{715, 716, 717, 702}));
  const auto lines = of(dt::dl_draw_text_lines_centered::address);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].a1, 0xFFFFFFFFu);
  EXPECT_EQ(lines[1].a1, 0xFFFF0000u);
  EXPECT_EQ(lines[0].f[1], 24.0f);
  EXPECT_EQ(lines[1].f[1], 24.0f);
  // P = 42, L = (17 * 4) / 2 = 34: half = (478 - 76) / 2 = 201.
  const auto texts = of(dt::dl_draw_text::address);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Name:");
  EXPECT_EQ(texts[0].f[0], 202.0f);
  EXPECT_EQ(texts[0].f[1], 83.0f);
  EXPECT_EQ(texts[1].text, "abcd");
  EXPECT_EQ(texts[1].colour, 0xFFFFFF00u);
  // The label starts where the message ends: 1 + 42 + 201 = 244.
  EXPECT_EQ(texts[1].f[0], 244.0f);
  const auto cells = of(dt::dl_draw_wide_button::address);
  ASSERT_EQ(cells.size(), 6u);
  // Cells fill down a column before moving right: cell 4 has column 4 / 3 = 1 and row 4 % 3 = 1,
  // giving (240, 152).
  const s32 xs[6] = {0, 0, 0, 240, 240, 240}, ys[6] = {120, 152, 184, 120, 152, 184};
  const auto cell_texts = of(dt::dl_draw_text_utf8::address);
  // Six cell labels come first, then the two texts of the hint row at indexes 6 and 7.
  ASSERT_EQ(cell_texts.size(), 8u);
  for (u32 i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    // This routine takes x in a0, the register recorded as colour.
    EXPECT_EQ(static_cast<s32>(cells[i].colour), xs[i]);
    EXPECT_EQ(static_cast<s32>(cells[i].a1), ys[i]);
    EXPECT_EQ(cells[i].a2, 240u);
    EXPECT_EQ(cell_texts[i].a3, 16u);
    EXPECT_EQ(cell_texts[i].a2, 0u);
    EXPECT_EQ(cell_texts[i].text, std::string(2 * i, 'c'));
    // tx = (224 - 16 * 2i / 2) / 2
    EXPECT_EQ(cell_texts[i].f[0], static_cast<f32>(xs[i] + 8 + (224 - 16 * static_cast<s32>(i)) / 2));
    EXPECT_EQ(cell_texts[i].f[1], static_cast<f32>(ys[i] + 7));
  }
  ASSERT_EQ(sprites.size(), 1u);
  // The hint row's y is 20 + 185 + 7 = 212, and its texts sit 3 lower at 215.
  EXPECT_EQ(sprites[0].v, (std::array<s32, 8>{160, 212, 24, 24, 128, 0, 160, 32}));
  EXPECT_EQ(cell_texts[6].t0, DL_SELECT_HINT);
  EXPECT_EQ(cell_texts[6].f[0], 192.0f);
  EXPECT_EQ(cell_texts[6].f[1], 215.0f);
  EXPECT_EQ(cell_texts[7].text, "Back");
  EXPECT_EQ(cell_texts[7].f[0], 209.0f);
  const auto focus = of(dt::dl_draw_wide_button_focus::address);
  ASSERT_EQ(focus.size(), 1u);
  // Here a0 is the node's draw state, which shifts x, y and width to a1, a2 and a3.
  EXPECT_EQ(focus[0].colour, 1u);
  EXPECT_EQ(focus[0].a1, 240u);  // cell 3: column 1, top row
  EXPECT_EQ(focus[0].a2, 120u);
  EXPECT_EQ(focus[0].a3, 240u);
  EXPECT_EQ(fns().back(), dt::dl_text_state_reset_thunk::address);
}

// The option line counts from 1. For 0 the index is -1, and signed division gives column 0 and row
// -1, so y = 120 - 32 = 88.
TEST_F(SelectScreenTest, FocusPlaces) {
  struct Case {
    u32 k;
    s32 x, y;
  } const CASES[] = {{1, 0, 120}, {4, 240, 120}, {6, 240, 184}, {3, 0, 184}, {0, 0, 88}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.k);
    psp_store_u8(CURSOR + DL_PAGE_UI_STATE_OPTION_LINE, c.k);
    run(dt::dl_screen_select_15::address);
    const auto focus = of(dt::dl_draw_wide_button_focus::address);
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(static_cast<s32>(focus[0].a1), c.x);
    EXPECT_EQ(static_cast<s32>(focus[0].a2), c.y);
  }
}

TEST_F(SelectScreenTest, LongLabelsAreCutToTheBuffer) {
  label = std::string(200, 'L');
  // The label buffer ends exactly where the 112-byte frame does (64 + 48), so one byte too many
  // would change this word.
  psp_store_u32(reg(R_SP), 0xCAFEF00D);  // the caller's word just above the frame
  run(dt::dl_screen_select_15::address);
  EXPECT_EQ(psp_load_u32(reg(R_SP)), 0xCAFEF00Du);
  const auto texts = of(dt::dl_draw_text::address);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].text, std::string(47, 'L'));
  label = "";
  run(dt::dl_screen_select_15::address);
  EXPECT_EQ(of(dt::dl_draw_text::address)[0].f[0], 219.0f);  // 1 + (478 - 42) / 2
}

}  // namespace
