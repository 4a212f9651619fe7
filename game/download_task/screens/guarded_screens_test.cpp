// The guarded questions, the question that moves its node and the fixed-line question.
#include "game/download_task/screens/screen_family_test_fixture.h"

namespace {

using namespace page_elements_test;

// Runs three question screens against a prepared window node and reads back the recorded draw
// calls, message words and node position. Each test first sets the node's rectangle, then the
// message mode or the asked question, and runs the screen by its guest address. The screens share
// two inputs in guest memory: the mode word, which decides whether question 23 moves its node, and
// the dialog byte, which decides whether questions 23 and 24 show their buttons.
class GuardedScreensTest : public ScreenFamilyTest {
 protected:
  void asked(u32 q) { psp_store_u8(CURSOR + DL_PAGE_UI_STATE_DIALOG, q); }
};

TEST_F(GuardedScreensTest, ChoiceTwentyThreeMovesTheNodeInModesTwoToFive) {
  struct Case {
    u32 mode;
    bool moves;
  } const CASES[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, true}, {5, true}, {6, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.mode);
    psp_store_u32(DL_TEXT_LANGUAGE, c.mode);
    window(40, 40, 400, 200);
    asked(23);
    run(dt::dl_screen_choice_23::address);
    EXPECT_EQ(fns(), (std::vector<u32>{dt::dl_draw_window_frame::address, dt::dl_draw_text_lines_centered::address,
                                       dt::dl_draw_yes_no_buttons::address, dt::dl_text_state_reset_thunk::address}));
    // The frame is drawn at the node's old y of 40, so the move to 70 happens after the frame and
    // shows only on the next run.
    EXPECT_EQ(drawn[0].f[1], 40.0f);
    // The text stays at 74 in moving and resting modes alike, so its place does not come from the
    // moved y.
    EXPECT_EQ(drawn[1].f[1], 74.0f);
    EXPECT_EQ(words, (std::vector<u32>{723}));
    EXPECT_EQ(psp_load_float(NODE + DL_PROC_NODE_Y), c.moves ? 70.0f : 40.0f);
  }
  // Again: the frame follows the moved node, which moves on.
  run(dt::dl_screen_choice_23::address);
  // Question 24 is asked while screen 23 runs: the buttons go, yet mode 3 still moves the node
  // from 70 to 100.
  asked(24);
  psp_store_u32(DL_TEXT_LANGUAGE, 3);
  window(40, 70, 400, 200);
  run(dt::dl_screen_choice_23::address);
  EXPECT_EQ(drawn[0].f[1], 70.0f);
  EXPECT_EQ(psp_load_float(NODE + DL_PROC_NODE_Y), 100.0f);
  EXPECT_EQ(fns().size(), 3u);  // not asked: no buttons
}

TEST_F(GuardedScreensTest, ChoiceTwentyFourShowsButtonsOnlyWhenAsked) {
  window(40, 20, 400, 200);
  for (u32 q : {24u, 23u, 0u}) {
    SCOPED_TRACE(q);
    asked(q);
    run(dt::dl_screen_choice_24::address);
    EXPECT_EQ(words, (std::vector<u32>{724}));
    EXPECT_EQ(drawn[1].f[1], 71.0f);
    EXPECT_EQ(of(dt::dl_draw_yes_no_buttons::address).size(), q == 24 ? 1u : 0u);
  }
}

TEST_F(GuardedScreensTest, ChoiceTwentyFiveCentresTheFixedLine) {
  window(40, 20, 400, 200);
  // At 8.5 pixels a character, ten characters take 85, and (480 - 85) / 2 gives 197 with the half
  // dropped. The 58 characters take 493, and -6.5 becomes -6, toward zero.
  struct Case {
    const char* line;
    f32 x;
  } const CASES[] = {{"0123456789", 197.0f}, {"", 240.0f},
                     {"0123456789012345678901234567890123456789012345678901234567", -6.0f}};  // (480 - 493) / 2
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.line);
    // The explicit zero ends the text in guest memory; without it the empty case could still show
    // the ten characters of the case before.
    put(DL_FIXED_LINE, std::string(c.line) + '\0');
    run(dt::dl_screen_choice_25::address);
    EXPECT_EQ(fns(), (std::vector<u32>{dt::dl_draw_window_frame::address, dt::dl_draw_text_lines_centered::address,
                                       dt::dl_draw_text_utf8::address, dt::dl_draw_yes_no_buttons::address,
                                       dt::dl_text_state_reset_thunk::address}));
    EXPECT_EQ(drawn[1].f[1], 20.0f);
    EXPECT_EQ(words, (std::vector<u32>{725}));
    EXPECT_EQ(drawn[2].t0, DL_FIXED_LINE);
    EXPECT_EQ(drawn[2].a2, 1u);
    EXPECT_EQ(drawn[2].f[0], c.x);
    EXPECT_EQ(drawn[2].f[1], 71.0f);
    // The colour field records the call's first argument, which for the buttons is the node.
    EXPECT_EQ(drawn[3].colour, NODE);
  }
}

}  // namespace
