/*
 * Drives the page's button handling as guest code and checks which routines it calls, and in what
 * order. A test sets view flags, pad bits, page state and texts in guest memory, then runs the
 * real frame routine, which jumps to the routine under test. Fakes of the callees add a name to
 * one log, and the test compares that log with the expected sequence. Settings stay in place from
 * one run to the next within a test, so the case tables write back the fields their rows depend
 * on.
 */
#include "game/download_task/screens/page_view_test_fixture.h"

namespace dl = game::download_task;
using namespace page_view_test;

namespace {

constexpr u32 CALLER_S0 = 0x5AFE0001;  // the frame routine's caller's s0, back after every case
constexpr u32 STEP_S0 = 0xBAD00050;   // what the view's step leaves in s0
constexpr u32 BUTTON_CASE = 6;        // the table index the step result names
constexpr u32 FLAG_CIRCLE = 0x08, FLAG_TRIANGLE = 0x10, FLAG_SQUARE = 0x40;

}  // namespace

// The cases run in the page frame routine's frame: the real routine opens it (ra +12, s0 +8),
// its step (faked) names the case through the game's table, and the case must release the frame
// and return to the routine's caller with its s0.
class PageButtonsTest : public PageViewTest {
 protected:
  u32 press_result = 0, next_exists = 0;
  u32 s0_in_case = 0;
  void SetUp() override {
    PageViewTest::SetUp();
    // The two loads check the frame layout that the cases rely on when they restore ra and s0 on
    // the way out. Overwriting s0 afterwards means that the caller's value can come back only from
    // the frame.
    fake_fn(dl::psp_func_09A70298::address, [this] {
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 8), CALLER_S0);
      reg(R_S0) = STEP_S0;
      reg(R_V0) = BUTTON_CASE;
    });
    fake_fn(dl::dl_service_call::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("op " + std::to_string(reg(R_A0)));
    });
    logged(dl::dl_elem13_b5_advance::address, "advance");
    logged(dl::dl_page_reload::address, "reload");
    logged(dl::dl_page_go_prev::address, "prev");
    logged(dl::dl_page_go_next::address, "next");
    fake_fn(dl::dl_page_next_exists::address, [this] {
      log.push_back("next?");
      reg(R_V0) = next_exists;
    });
    // The logged number is the text's offset in the task state, so the log shows which field was
    // followed: 578 is the circle text, 834 the L text and 1090 the R text.
    fake_fn(dl::dl_request_url_set::address, [this] {
      log.push_back("url " + std::to_string(reg(R_A0) - DL_TASK_STATE));
    });
    logged(dl::dl_view_restart::address, "restart");
    fake_fn(dl::dl_page_pointer_press::address, [this] {
      log.push_back("press");
      // Kept so that a test can see that the button step zeroed s0 before this call, in place of
      // the value the faked step left there.
      s0_in_case = reg(R_S0);
      reg(R_V0) = press_result;
    });
    logged(dl::dl_scrollbar_click::address, "click");
    logged(dl::dl_scrollbar_drag::address, "drag");
    logged(dl::dl_page_input_step::address, "input");
    logged(dl::dl_page_scroll_step::address, "scroll");
    logged(dl::dl_page_clamp::address, "clamp");
    logged(dl::dl_pointer_hover::address, "hover");
    // State 8 passes both the list-state test of square and triangle and the "8 or more" test of
    // the cross press.
    ts8(DL_TASK_STATE_PAGE_STATE, 8);
  }
  // Points the table entry for case 6 at `entry`; the frame routine scales the step result by 4 to
  // find it. The log is emptied first, so it holds the calls of this run alone.
  void run_case(u32 entry) {
    log.clear();
    psp_store_u32(DL_PAGE_FRAME_CASES + 4 * BUTTON_CASE, entry);
    reg(R_S0) = CALLER_S0;
    call(dl::dl_page_frame::address);
    EXPECT_EQ(reg(R_S0), CALLER_S0);
  }
  void run() { run_case(dl::dl_page_button_step::address); }
  void flags(u32 f) { ts16(DL_TASK_STATE_VIEW_FLAGS, f); }
  // Copies the terminator too, so an empty string writes a single zero byte. That is enough to
  // mean "no text", because the button step looks only at the first byte.
  void text(u32 field, const char* t) {
    for (u32 i = 0;; ++i) {
      psp_store_u8(DL_TASK_STATE + field + i, static_cast<u8>(t[i]));
      if (t[i] == 0) break;
    }
  }
};

using Log = std::vector<std::string>;
// What runs when no button is taken: input because cross is not newly pressed, scroll because no
// option list is open, hover because the focus word is 0. The clamp has no condition of its own
// here.
const Log FRAME_STEPS = {"input", "scroll", "clamp", "hover"};

TEST_F(PageButtonsTest, OtherCasesReturnThroughTheFrame) {
  // The report of an unbalanced frame is looked for on stderr, so the capture must start before
  // the case runs.
  testing::internal::CaptureStderr();
  run_case(dl::dl_page_result_op34::address);
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("UNBALANCED"), std::string::npos);  // a frame released, not leaked
  EXPECT_EQ(log, (Log{"op 34"}));
  run_case(dl::dl_page_result_none::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(PageButtonsTest, NoButtonRunsTheFrameSteps) {
  run();
  EXPECT_EQ(log, FRAME_STEPS);
}

TEST_F(PageButtonsTest, SquareReloadsInTheListStates) {
  struct Case {
    u32 flag, state, hold;
    Log log;
  };
  // A press with its flag set ends the step even when it is refused, so states 7 and 9 log nothing
  // at all, not even the frame steps.
  const Case cases[] = {
      {FLAG_SQUARE, 8, 0, {"advance", "reload", "op 5"}},
      {FLAG_SQUARE, 10, 0, {"advance", "reload", "op 5"}},
      {FLAG_SQUARE, 9, 0, {}},
      {FLAG_SQUARE, 7, 0, {}},
      {FLAG_SQUARE, 8, 1, {}},                                   // the hold refuses every action
      {0, 8, 0, FRAME_STEPS},  // no flag: on to the later steps
  };
  for (const Case& c : cases) {
    flags(c.flag);
    ts8(DL_TASK_STATE_PAGE_STATE, c.state);
    ts8(DL_TASK_STATE_START_COUNTDOWN, c.hold);
    pressed(SQUARE);
    run();
    EXPECT_EQ(log, c.log) << c.state << " " << c.hold;
  }
}

TEST_F(PageButtonsTest, TriangleGoesBack) {
  flags(FLAG_TRIANGLE);
  pressed(TRIANGLE);
  run();
  EXPECT_EQ(log, (Log{"advance", "prev"}));
  ts8(DL_TASK_STATE_PAGE_STATE, 11);
  run();
  EXPECT_TRUE(log.empty());
  // State 10 alone would be accepted, so the empty log that follows comes from the hold. The hold
  // is still 3 in the last run, but it is read only inside a button's branch, which the cleared
  // flag skips.
  ts8(DL_TASK_STATE_PAGE_STATE, 10);
  ts8(DL_TASK_STATE_START_COUNTDOWN, 3);
  run();
  EXPECT_TRUE(log.empty());
  flags(0);  // the flag clear: the press reaches the frame steps
  run();
  EXPECT_EQ(log, FRAME_STEPS);
}

TEST_F(PageButtonsTest, CircleFollowsItsTextOrTheNextPage) {
  struct Case {
    const char* text;
    u32 state, next, hold;
    Log log;
    // The circle mark is set once the hold lets the press through, before text and state are
    // looked at. Hence the row with no text in state 9 calls nothing and still expects 1.
    u32 accepted;
  };
  // Without a text, state 10 goes on without asking whether a next page exists, while state 8 asks
  // first and stops on 0. With a text the state does not matter, as the row with state 3 shows.
  const Case cases[] = {
      {"http://c", 3, 0, 0, {"url 578", "advance", "restart", "op 5"}, 1},
      {"http://c", 10, 1, 0, {"url 578", "advance", "restart", "op 5"}, 1},  // the text wins over the list
      {"", 10, 0, 0, {"advance", "next", "op 5"}, 1},
      {"", 8, 1, 0, {"next?", "advance", "next", "op 5"}, 1},
      {"", 8, 0, 0, {"next?"}, 1},
      {"", 9, 1, 0, {}, 1},
      {"http://c", 8, 0, 2, {}, 0},
  };
  for (const Case& c : cases) {
    flags(FLAG_CIRCLE);
    pressed(CIRCLE);
    text(DL_TASK_STATE_PAGE_STRING1, c.text);
    ts8(DL_TASK_STATE_PAGE_STATE, c.state);
    ts8(DL_TASK_STATE_START_COUNTDOWN, c.hold);
    // The step only ever sets this mark, so without the reset the last row would still read the 1
    // of the row before it.
    ts8(DL_TASK_STATE_CIRCLE_PRESSED, 0);
    next_exists = c.next;
    run();
    EXPECT_EQ(log, c.log) << c.state;
    EXPECT_EQ(ts8(DL_TASK_STATE_CIRCLE_PRESSED), c.accepted);
  }
}

TEST_F(PageButtonsTest, CircleLAndRWaitWhileCrossIsHeldOrAListIsOpen) {
  flags(FLAG_CIRCLE);
  text(DL_TASK_STATE_PAGE_STRING1, "c");
  text(DL_TASK_STATE_PAGE_STRING2, "l");
  text(DL_TASK_STATE_PAGE_STRING3, "r");
  for (u32 button : {CIRCLE, L, R}) {
    pressed(button);
    // Cross is held but not newly pressed, so the drag step runs and the input step is not
    // skipped.
    held(button | CROSS);
    run();
    EXPECT_EQ(log, (Log{"drag", "input", "scroll", "clamp", "hover"})) << button;
    // Cross is let go so that the open list alone keeps the key from acting.
    held(button);
    ui8(DL_PAGE_UI_STATE_OPTION_COUNT, 3);
    run();
    EXPECT_EQ(log, (Log{"input", "clamp", "hover"})) << button;  // no scroll step under an open list
    ui8(DL_PAGE_UI_STATE_OPTION_COUNT, 0);
  }
  EXPECT_EQ(ts8(DL_TASK_STATE_CIRCLE_PRESSED), 0u);
}

TEST_F(PageButtonsTest, LinkKeysInPagedScreenModes) {
  struct Case {
    u32 button, mode;
    s32 scroll;
    const char* text;
    Log log;
  };
  // Modes 2 and 3 act only when (scroll + 544) % 544 is 0: 1088 gives 1632 % 544 = 0, 1089 gives
  // 1, and -545 gives -1. Mode 4 is not paged, so 1089 is followed there. An empty text asks for
  // op 37 on a boundary in a paged mode and does nothing in mode 1.
  const Case cases[] = {
      {L, 0, 5, "l", {"op 30", "url 834", "advance", "restart"}},
      {R, 0, 5, "r", {"op 30", "url 1090", "advance", "restart"}},
      {L, 2, 1088, "l", {"op 30", "url 834", "advance", "restart"}},
      {L, 2, 1089, "l", {}},
      {R, 3, -544, "r", {"op 30", "url 1090", "advance", "restart"}},
      {R, 3, -545, "r", {}},  // the remainder keeps the dividend's sign
      {L, 4, 1089, "l", {"op 30", "url 834", "advance", "restart"}},
      {L, 2, 544, "", {"op 37"}},
      {L, 2, 545, "", {}},
      {R, 3, 0, "", {"op 37"}},
      {R, 1, 0, "", {}},
  };
  for (const Case& c : cases) {
    // The other key gets a text of its own, so reading the wrong field would change the log, above
    // all in the rows where the tested key's text is empty.
    text(DL_TASK_STATE_PAGE_STRING2, c.button == L ? c.text : "x");
    text(DL_TASK_STATE_PAGE_STRING3, c.button == R ? c.text : "x");
    ts8(DL_TASK_STATE_PAGE_MODE, c.mode);
    scroll(0, c.scroll);
    pressed(c.button);
    run();
    EXPECT_EQ(log, c.log) << c.button << " " << c.mode << " " << c.scroll;
  }
  ts8(DL_TASK_STATE_START_COUNTDOWN, 1);
  ts8(DL_TASK_STATE_PAGE_MODE, 0);
  for (u32 button : {L, R}) {
    pressed(button);
    run();
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(PageButtonsTest, LTakesPrecedenceOverR) {
  text(DL_TASK_STATE_PAGE_STRING2, "l");
  text(DL_TASK_STATE_PAGE_STRING3, "r");
  // Both bits arrive in one press; the L branch is tested first and leaves the step, so the R text
  // is not requested.
  pressed(L | R);
  run();
  EXPECT_EQ(log, (Log{"op 30", "url 834", "advance", "restart"}));
}

TEST_F(PageButtonsTest, CrossPressesTheInnerSteps) {
  struct Case {
    u32 pressed, held, state, press, focus;
    Log log;
    s32 grab;
  };
  // The press result is narrowed to a signed byte, so 0x100 counts as 0 and the later steps still
  // run. State 7 is below 8 and skips the press call, which leaves the result of 1 unused. A
  // nonzero focus word drops the hover step.
  const Case cases[] = {
      {CROSS, CROSS, 8, 0, 0, {"press", "click", "drag", "scroll", "clamp", "hover"}, 0},
      {CROSS, CROSS, 8, 1, 0, {"press", "click", "drag"}, 0},        // consumed
      {CROSS, CROSS, 8, 0x100, 0, {"press", "click", "drag", "scroll", "clamp", "hover"}, 0},  // a byte
      {CROSS, CROSS, 7, 1, 0, {"click", "drag", "scroll", "clamp", "hover"}, 0},
      {CROSS, 0, 200, 0, 4, {"press", "click", "scroll", "clamp"}, 0},
      {0, CROSS, 8, 1, 0, {"drag", "input", "scroll", "clamp", "hover"}, 77},
  };
  for (const Case& c : cases) {
    pressed(c.pressed);
    held(c.held);
    ts8(DL_TASK_STATE_PAGE_STATE, c.state);
    // 77 is a marker: a new cross press zeroes the grab offset, while merely holding cross must
    // leave it alone.
    ui32(DL_PAGE_UI_STATE_GRAB_OFFSET, 77);
    ui32(DL_PAGE_UI_STATE_FOCUS, c.focus);
    press_result = c.press;
    run();
    EXPECT_EQ(log, c.log) << c.state << " " << c.press;
    EXPECT_EQ(ui32(DL_PAGE_UI_STATE_GRAB_OFFSET), c.grab);
    if (c.state == 8 && c.pressed != 0) {
      EXPECT_EQ(s0_in_case, 0u);
    }
  }
}

TEST_F(PageButtonsTest, OtherButtonsDoNothing) {
  flags(FLAG_SQUARE | FLAG_TRIANGLE | FLAG_CIRCLE);
  text(DL_TASK_STATE_PAGE_STRING1, "c");
  text(DL_TASK_STATE_PAGE_STRING2, "l");
  text(DL_TASK_STATE_PAGE_STRING3, "r");
  // The flags and texts would let square, triangle, circle, L and R act, so only the pad bits keep
  // their branches from being taken.
  pressed(0x0001 | 0x0008);  // select and start
  held(0x0001 | 0x0008);
  run();
  EXPECT_EQ(log, FRAME_STEPS);
  EXPECT_EQ(ts8(DL_TASK_STATE_CIRCLE_PRESSED), 0u);
}
