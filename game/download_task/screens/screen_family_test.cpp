// The family's skeleton members: frame, message blocks, content routine and the text state's
// reset, row by row of the family table; and the focused-element question's label line.
#include "game/download_task/screens/screen_family_test_fixture.h"

namespace {

using namespace page_elements_test;

constexpr u32 WHITE = 0xFFFFFFFF, RED = 0xFFFF0000;

// Each row must produce the window frame, one text call per block, the content routine if there is
// one, and last the text state reset, in that order.
TEST_F(ScreenFamilyTest, PlainMembersFollowTheirTableRow) {
  // NONE is no routine's address; a row with it expects nothing between the last block and the
  // reset.
  const u32 PAIR = dt::dl_draw_yes_no_buttons::address, OK = dt::dl_draw_ok_button::address,
            PROGRESS = dt::dl_draw_progress_panel::address, NONE = 0;
  struct Block {
    u32 kind, index, colour;
  };
  struct Row {
    u32 handler;
    std::vector<Block> blocks;
    f32 dy;
    u32 content;
  } const ROWS[] = {
      {dt::dl_screen_question::address, {{7, 0, WHITE}}, 51, PAIR},
      {dt::dl_screen_notice_a::address, {{7, 6, WHITE}}, 0, OK},
      {dt::dl_screen_notice_b::address, {{7, 8, WHITE}}, 0, OK},
      {dt::dl_screen_progress_7::address, {{7, 7, WHITE}}, 0, PROGRESS},
      {dt::dl_screen_message_10a::address, {{7, 10, WHITE}}, 0, NONE},
      {dt::dl_screen_notice_k8_0::address, {{8, 0, WHITE}}, 0, OK},
      {dt::dl_screen_notice_k8_2::address, {{8, 2, WHITE}}, 0, OK},
      {dt::dl_screen_choice_11::address, {{7, 11, WHITE}}, 51, PAIR},
      {dt::dl_screen_choice_12::address, {{7, 12, WHITE}, {7, 13, RED}}, 51, PAIR},
      {dt::dl_screen_choice_14::address, {{7, 14, WHITE}}, 51, PAIR},
      {dt::dl_screen_choice_18::address, {{7, 18, WHITE}}, 51, PAIR},
      {dt::dl_screen_two_messages_19::address, {{7, 19, WHITE}, {7, 21, RED}}, 51, NONE},
      {dt::dl_screen_two_messages_20::address, {{7, 20, WHITE}, {7, 21, RED}}, 51, NONE},
      {dt::dl_screen_notice_22::address, {{7, 22, WHITE}}, 51, OK},
      {dt::dl_screen_notice_26::address, {{7, 26, WHITE}}, 0, OK},
      {dt::dl_screen_notice_28::address, {{7, 28, WHITE}}, 0, OK},
      {dt::dl_screen_progress_27::address, {{7, 27, WHITE}}, 0, PROGRESS},
      {dt::dl_screen_message_10::address, {{7, 10, WHITE}}, 0, NONE},
      {dt::dl_screen_notice_32::address, {{7, 32, RED}}, 51, OK},
      {dt::dl_screen_choice_42::address, {{7, 42, WHITE}}, 0, PAIR},
  };
  // The fraction in y is exact in binary, so sums such as 20.75 + 51 = 71.75 can be compared
  // without a tolerance.
  window(40, 20.75f, 400, 220);
  for (const Row& r : ROWS) {
    SCOPED_TRACE(testing::Message() << std::hex << r.handler);
    run(r.handler);
    std::vector<u32> expect{dt::dl_draw_window_frame::address};
    for (size_t i = 0; i < r.blocks.size(); ++i) expect.push_back(dt::dl_draw_text_lines_centered::address);
    if (r.content != NONE) expect.push_back(r.content);
    expect.push_back(dt::dl_text_state_reset_thunk::address);
    EXPECT_EQ(fns(), expect);
    // Stops the test on a mismatch, because the checks below index into drawn and words.
    ASSERT_EQ(drawn.size(), expect.size());
    EXPECT_EQ(rect(drawn[0]), (std::array<f32, 4>{40, 20.75f, 440, 240.75f}));
    ASSERT_EQ(words.size(), r.blocks.size());
    for (size_t i = 0; i < r.blocks.size(); ++i) {
      const Drawn& d = drawn[1 + i];
      // The lookup is logged as kind * 100 + index, so kind 7, index 12 reads 712.
      EXPECT_EQ(words[i], r.blocks[i].kind * 100 + r.blocks[i].index);
      EXPECT_EQ(d.t0, message(r.blocks[i].kind, r.blocks[i].index));
      // For these calls the fixture records a0 in the colour field, so 13 is the first argument
      // and the real text colour is in a1.
      EXPECT_EQ(d.colour, 13u);
      EXPECT_EQ(d.a1, r.blocks[i].colour);
      EXPECT_EQ(d.a2, 0u);
      EXPECT_EQ(d.a3, 17u);
      EXPECT_EQ(d.f[1], 20.75f + r.dy);
    }
    if (r.content != NONE) {
      // The entry before the final reset is the content routine; its colour field again holds a0,
      // which must be the node.
      EXPECT_EQ(drawn[drawn.size() - 2].colour, NODE);
    }
  }
}

TEST_F(ScreenFamilyTest, EmptyFunctionsOfTheStretchReturnAtOnce) {
  for (u32 a : std::initializer_list<u32>{dt::psp_func_09A80708::address, dt::psp_func_09A80710::address, dt::psp_func_09A80718::address,
                dt::psp_func_09A80720::address, dt::psp_func_09A80728::address, dt::psp_func_09A80730::address,
                dt::psp_func_09A80738::address}) {
    // Markers in the return and first argument registers show that the function changes neither.
    reg(R_V0) = 0x12345678;
    reg(R_A0) = 0x1111;
    call(a);
    EXPECT_EQ(reg(R_V0), 0x12345678u);
    EXPECT_EQ(reg(R_A0), 0x1111u);
  }
}

// Adds a label and a text drawer that the test controls, on a window with whole-number edges so
// the expected positions are easy to work out by hand.
class FocusQuestionTest : public ScreenFamilyTest {
 protected:
  void SetUp() override {
    ScreenFamilyTest::SetUp();
    fake_label_and_text();
    window(40, 20, 400, 220);
  }
  // Returns copies of the text entries from the latest run, so call it again after each run().
  std::vector<Drawn> texts() const { return of(dt::dl_draw_text::address); }
};

TEST_F(FocusQuestionTest, LabelAndSuffixByMessageMode) {
  label = "abcdef";  // 6 columns
  psp_store_u32(DL_TEXT_LANGUAGE, 3);
  run(dt::dl_screen_focus_question::address);
  EXPECT_EQ(fns(), (std::vector<u32>{dt::dl_draw_window_frame::address, dt::dl_copy_focus_label::address,
                                     dt::dl_draw_text::address, dt::dl_draw_text::address,
                                     dt::dl_draw_text_lines_centered::address, dt::dl_draw_yes_no_buttons::address,
                                     dt::dl_text_state_reset_thunk::address}));
  const auto t = texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].text, "abcdef");
  EXPECT_EQ(t[0].colour, 0xFFFFFF00u);
  EXPECT_EQ(t[0].a3, 17u);
  // The 68 is the label's 6 columns plus 2 for the suffix, at 17 / 2 each: 8 * 17 / 2.
  EXPECT_EQ(t[0].f[0], 206.0f);  // 40 + (400 - 68) / 2
  EXPECT_EQ(t[0].f[1], 105.0f);
  EXPECT_EQ(t[1].t0, DL_FOCUS_SUFFIX);
  EXPECT_EQ(t[1].colour, 0xFFFFFFFFu);
  // The suffix starts where the label ends, 6 * 17 / 2 = 51 further right.
  EXPECT_EQ(t[1].f[0], 257.0f);  // 206 + 51
  EXPECT_EQ(t[1].f[1], 105.0f);
  EXPECT_EQ(words, (std::vector<u32>{705}));
  // Entry 4 is the message block, after the frame, the label copy and two texts. Its offset is 0,
  // so it starts at the window's top.
  EXPECT_EQ(drawn[4].f[1], 20.0f);
  // In mode 2 the adjustment of -2 cancels the suffix's two columns, so the label is centred on
  // its own 51 and no suffix is drawn.
  psp_store_u32(DL_TEXT_LANGUAGE, 2);
  run(dt::dl_screen_focus_question::address);
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_EQ(texts()[0].f[0], 214.5f);  // 40 + (400 - 51) / 2
  // An empty label in mode 3 centres the suffix alone.
  label = "";
  psp_store_u32(DL_TEXT_LANGUAGE, 3);
  run(dt::dl_screen_focus_question::address);
  // The empty label is still drawn, so there are two texts and the suffix is the second.
  ASSERT_EQ(texts().size(), 2u);
  EXPECT_EQ(texts()[1].f[0], 231.5f);  // 40 + (400 - 17) / 2
}

TEST_F(FocusQuestionTest, ALongestLabelStaysInsideTheFrame) {
  // With its terminator this fills the 256-byte buffer exactly, from +32 to the end of the
  // 288-byte frame. One byte more would land in the caller's word checked below.
  label = std::string(255, 'w');
  psp_store_u32(DL_TEXT_LANGUAGE, 3);
  psp_store_u32(reg(R_SP), 0xCAFEF00D);  // the caller's word just above the frame
  run(dt::dl_screen_focus_question::address);
  EXPECT_EQ(psp_load_u32(reg(R_SP)), 0xCAFEF00Du);
  EXPECT_EQ(texts()[0].text, label);
}

TEST_F(FocusQuestionTest, ShiftJisLabelsAreMeasuredInBytes) {
  psp_store_u8(DL_TEXT_ENCODING, 1);
  // With the encoding byte set, the width must come from the byte count; reaching the column
  // measure fails the test.
  fake_fn(dt::utf8_display_width::address, [] { ADD_FAILURE() << "measured as UTF-8"; });
  // Three two-byte characters, 6 bytes in all, so the positions match those of the six-column
  // label "abcdef".
  label = "\x82\xa0\x82\xa2\x82\xa4";
  psp_store_u32(DL_TEXT_LANGUAGE, 3);
  run(dt::dl_screen_focus_question::address);
  ASSERT_EQ(texts().size(), 2u);
  EXPECT_EQ(texts()[0].f[0], 206.0f);
  EXPECT_EQ(texts()[1].f[0], 257.0f);
}

}  // namespace
