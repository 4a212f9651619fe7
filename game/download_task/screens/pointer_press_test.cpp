/*
 * Drives the press routine with its callees replaced by fakes that append a line to a shared log,
 * then checks the answer in v0, the order of the calls and the bytes left in the task, page and
 * element records. Tests put elements under a fixed pointer, and the run helper clears the log
 * before each press so that it holds that press alone. Some fakes return values set by the test,
 * which steers the branches that depend on a callee's answer. The text field routine is also
 * called directly, because the press routine replaces its answer.
 */
#include "game/download_task/screens/page_view_test_fixture.h"

namespace dl = game::download_task;
namespace eb = game::eboot;
using namespace page_view_test;

namespace {

constexpr u32 BARS = 0x02, STATUS = 0x04;
constexpr u32 TEXT_BUFFER = 0x08A30000;

}  // namespace

class PointerPressTest : public PageViewTest {
 protected:
  // Answers the fakes give back. A non-zero link_state_after makes the link fake rewrite the
  // element's state byte; zero leaves it alone.
  u32 optlist_answer = 0, osk_answer = 0, link_state_after = 0;
  void SetUp() override {
    PageViewTest::SetUp();
    fake_fn(dl::dl_service_call::address, [this] {
      // The second argument must be 0 on every service call, including the check box path, which
      // sets it separately from the operation.
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("op " + std::to_string(reg(R_A0)));
    });
    fake_fn(dl::dl_optlist_press::address, [this] {
      log.push_back("list press " + std::to_string(reg(R_A0)));
      // The press routine stores this answer as the new focus, so 0 releases the list.
      reg(R_V0) = optlist_answer;
    });
    fake_fn(dl::dl_link_follow::address, [this] {
      log.push_back("follow " + std::to_string(reg(R_A0)));
      if (link_state_after != 0) psp_store_u8(ELEMENTS + 0x100 * reg(R_A0) + DL_PROC_NODE_SUB_KIND, static_cast<u8>(link_state_after));
    });
    fake_fn(dl::dl_form_submit::address, [this] { log.push_back("submit " + std::to_string(reg(R_A0))); });
    fake_fn(dl::dl_form_reset::address, [this] { log.push_back("reset " + std::to_string(reg(R_A0))); });
    fake_fn(dl::dl_optlist_toggle::address, [this] { log.push_back("toggle " + std::to_string(reg(R_A0))); });
    logged(dl::dl_view_exit::address, "exit");
    fake_fn(dl::dl_request_url_set::address, [this] {
      EXPECT_EQ(reg(R_A0), DL_SEND_REQUEST_URL);
      log.push_back("url");
    });
    logged(dl::dl_elem13_b5_advance::address, "advance");
    logged(dl::dl_view_restart::address, "restart");
    fake_fn(dl::dl_osk_open::address, [this] {
      // Logs the buffer as an offset from TEXT_BUFFER, then the field's form value and the input
      // type, so "osk 8 40 2" means offset 8, value 40, type 2.
      log.push_back("osk " + std::to_string(reg(R_A0) - TEXT_BUFFER) + " " + std::to_string(reg(R_A1)) + " " +
                    std::to_string(reg(R_A2)));
      reg(R_V0) = osk_answer;
    });
    // Works on the string addresses in a0 and a1 and leaves the byte difference in v0. The radio
    // scan tests only for zero, which means the same name.
    fake_fn(eb::strcmp::address, [this] {
      u32 a = reg(R_A0), b = reg(R_A1);
      while (psp_load_u8(a) != 0 && psp_load_u8(a) == psp_load_u8(b)) ++a, ++b;
      reg(R_V0) = psp_load_u8(a) - psp_load_u8(b);
    });
    insets(0, 0, 0, 0);
    pointer(100, 100);
  }
  // Element n under the pointer at (100, 100) unless moved; the ones before it, where the table
  // has none, elsewhere.
  u32 at(u32 n, u32 kind, u32 state = 1, const char* text = "t") {
    // Fills only empty slots, so elements placed earlier survive. Without these fillers the scan
    // would stop at the first zero word and not reach element n.
    for (u32 i = 0; i < n; ++i)
      if (psp_load_u32(DL_ELEM_TABLE + 4 * i) == 0) element(i, 1, 1, 0.0f, 0.0f, 1.0f, 1.0f);
    // The box spans 90 to 110 both ways, around the default pointer at (100, 100), provided the
    // page is not scrolled.
    const u32 e = element(n, kind, state, 90.0f, 90.0f, 20.0f, 20.0f);
    target(n, text);
    return e;
  }
  u32 run() {
    log.clear();
    call(dl::dl_page_pointer_press::address);
    return reg(R_V0);
  }
  u32 value(u32 n) { return psp_load_u8(ELEMENTS + 0x100 * n + DL_PROC_NODE_FORM_VALUE); }
};

using Log = std::vector<std::string>;

TEST_F(PointerPressTest, ScreenModesIgnoreThePress) {
  at(4, 6);
  ui32(DL_PAGE_UI_STATE_FOCUS, 4);
  ui8(DL_PAGE_UI_STATE_OPTION_COUNT, 3);
  // The mode byte is read signed, so 0xFF becomes -1 and matches none of the three ignored modes.
  for (u32 mode : {2u, 3u, 7u, 0xFFu}) {
    ts8(DL_TASK_STATE_PAGE_MODE, mode);
    const u32 result = run();
    if (mode == 0xFF) continue;  // -1: pressed normally (the owner takes it)
    EXPECT_EQ(result, 0u);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ui32(DL_PAGE_UI_STATE_FOCUS), 4);
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_COUNT), 3u);
  }
}

// Two limits apply. Below the bottom line less the bottom inset, the press is ignored and the
// focus stays; outside the page rectangle but above that line, focus and option count are cleared.
// With both flags set the line is 252 and the page height 236, so y 237 clears while y 253 changes
// nothing.
TEST_F(PointerPressTest, PageArea) {
  struct Case {
    u32 flags;
    s32 top, bottom, left, x, y;
    u32 result;
    bool cleared;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 100, 272, 1, false},    {0, 0, 0, 0, 100, 273, 0, false},    // below L - bottom: nothing
      {0, 0, 10, 0, 100, 262, 1, false},   {0, 0, 10, 0, 100, 263, 0, false},
      {BARS | STATUS, 0, 0, 0, 100, 236, 1, false}, {BARS | STATUS, 0, 0, 0, 100, 237, 0, true},  // H 236
      {BARS | STATUS, 0, 0, 0, 100, 253, 0, false}, {BARS, 0, 0, 0, 100, 272, 1, false},
      {0, 0, 0, 10, 9, 100, 0, true},      {0, 0, 0, 10, 10, 100, 1, false},    // the left inset
      {0, 0, 0, 10, 474, 100, 1, false},   {0, 0, 0, 10, 475, 100, 0, true},
      {0, 20, 0, 0, 100, 19, 0, true},     {0, 20, 0, 0, 100, 20, 1, false},
  };
  for (const Case& c : cases) {
    ts16(DL_TASK_STATE_VIEW_FLAGS, c.flags);
    insets(c.top, c.bottom, c.left, 0);
    // Set again for each case because a clearing case leaves both fields at 0.
    ui32(DL_PAGE_UI_STATE_FOCUS, 4);
    ui8(DL_PAGE_UI_STATE_OPTION_COUNT, 3);
    at(4, 6);  // the owner: a text field, which takes every press
    pointer(c.x, c.y);
    EXPECT_EQ(run(), c.result) << c.flags << " " << c.x << "," << c.y;
    EXPECT_EQ(ui32(DL_PAGE_UI_STATE_FOCUS), c.cleared ? 0 : 4) << c.x << "," << c.y;
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_COUNT), c.cleared ? 0u : 3u);
    EXPECT_TRUE(log.empty());
  }
}

// A focused select gets the press through dl_optlist_press, and the press counts as taken even
// when that answers 0. Other focused kinds take it without a call and keep the focus.
TEST_F(PointerPressTest, TheOwnerTakesThePress) {
  at(3, 8);
  ui32(DL_PAGE_UI_STATE_FOCUS, 3);
  optlist_answer = 0;
  EXPECT_EQ(run(), 1u);
  EXPECT_EQ(log, (Log{"list press 3"}));
  EXPECT_EQ(ui32(DL_PAGE_UI_STATE_FOCUS), 0);
  at(3, 7);  // a text field under entry: swallowed
  ui32(DL_PAGE_UI_STATE_FOCUS, 3);
  EXPECT_EQ(run(), 1u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(ui32(DL_PAGE_UI_STATE_FOCUS), 3);
}

TEST_F(PointerPressTest, ScanFindsTheFirstElementHit) {
  at(0, 1, 0);  // unused
  element(1, 3, 1, 0.0f, 0.0f, 10.0f, 10.0f);  // elsewhere
  at(2, 13, 2);  // a skipped picture: transparent
  at(3, 4);
  at(4, 3);
  EXPECT_EQ(run(), 1u);
  EXPECT_EQ(log, (Log{"op 4", "reset 3"}));
  // Offset 12 is slot 3. Slots 0 to 2 do not match, so the scan meets the zero word and answers 0
  // although element 4 lies under the pointer.
  psp_store_u32(DL_ELEM_TABLE + 12, 0);  // a zero word ends the scan
  EXPECT_EQ(run(), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(PointerPressTest, HitEdges) {
  struct Case {
    s32 x, y;
    bool hit;
  };
  // element box on screen: (90, 90) .. (110, 110) with the scroll (20, 10) taken off page (110, 100)
  const Case cases[] = {{90, 100, true}, {110, 100, true}, {89, 100, false}, {111, 100, false},
                        {100, 90, false}, {100, 91, true}, {100, 109, true}, {100, 110, false}};
  for (const Case& c : cases) {
    scroll(20, 10);
    element(0, 4, 1, 110.0f, 100.0f, 20.0f, 20.0f);
    pointer(c.x, c.y);
    EXPECT_EQ(run(), c.hit ? 1u : 0u) << c.x << "," << c.y;
  }
}

// The index runs from 0 to 758. Using up the table takes a separate exit that also writes 0 to the
// focus before answering 0.
TEST_F(PointerPressTest, ScanEndsAfterTheTable) {
  for (u32 i = 0; i < 759; ++i) element(i, 4, 1, 0.0f, 0.0f, 1.0f, 1.0f);
  psp_store_u32(DL_ELEM_TABLE + 4 * 759, ELEMENTS);  // past the table: never read as an element
  psp_store_u8(ELEMENTS + DL_PROC_NODE_KIND, 4);
  EXPECT_EQ(run(), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(PointerPressTest, KindActions) {
  struct Case {
    u32 kind, state;
    const char* text;
    u32 result;
    Log log;
  };
  // Kind 8 logs "op 4" twice when it has text: once from the shared lead-in and once from its own
  // action. Without text only its own remains. A picture in state 3 is followed even with empty
  // text, but answers 0 while its state stays 3. Kinds without an action still answer 1.
  const Case cases[] = {
      {2, 1, "t", 1, {"op 4", "follow 5"}},  {2, 1, "", 0, {}},  {17, 1, "t", 1, {"op 4", "follow 5"}},
      {18, 1, "", 0, {}},                    {3, 1, "", 1, {"op 4", "submit 5"}},
      {4, 1, "", 1, {"op 4", "reset 5"}},    {8, 1, "t", 1, {"op 4", "op 4", "toggle 5"}},
      {8, 1, "", 1, {"op 4", "toggle 5"}},   {13, 5, "", 1, {"op 4", "submit 5"}},
      {13, 3, "t", 0, {"op 4", "follow 5"}}, {13, 3, "", 0, {"follow 5"}},
      {13, 4, "t", 0, {}},                   {19, 1, "t", 1, {}},  {1, 1, "t", 1, {}},  {14, 1, "t", 1, {}},
  };
  for (const Case& c : cases) {
    at(5, c.kind, c.state, c.text);
    EXPECT_EQ(run(), c.result) << c.kind << "/" << c.state;
    EXPECT_EQ(log, c.log) << c.kind << "/" << c.state;
  }
}

TEST_F(PointerPressTest, APictureLinkThatBecomesASubmit) {
  at(5, 13, 3, "t");
  // The state is read again after the link call, so a change from 3 to 5 goes on to the submit and
  // turns the answer into 1.
  link_state_after = 5;
  EXPECT_EQ(run(), 1u);
  EXPECT_EQ(log, (Log{"op 4", "follow 5", "submit 5"}));
}

TEST_F(PointerPressTest, TheHoldSkipsTheLeadIn) {
  // A non-zero countdown suppresses only the shared lead-in. The submit button therefore makes no
  // service call, while the check box still makes the one in its own action.
  ts8(DL_TASK_STATE_START_COUNTDOWN, 3);
  at(5, 3);
  EXPECT_EQ(run(), 1u);
  EXPECT_EQ(log, (Log{"submit 5"}));
  at(5, 12);
  EXPECT_EQ(run(), 1u);
  EXPECT_EQ(log, (Log{"op 4"}));
}

TEST_F(PointerPressTest, Buttons) {
  struct Case {
    u32 variant;
    Log log;
    u32 value, countdown, dialog;
  };
  // Variant 0 sets the URL, clears the dialog byte, stores form value 1 and countdown 6, then
  // advances and restarts. Variant 1 only exits. Variant 2 does nothing beyond the lead-in, yet
  // the press is taken.
  const Case cases[] = {{1, {"op 4", "exit"}, 0, 0, 9},
                        {0, {"op 4", "url", "advance", "restart"}, 1, 6, 0},
                        {2, {"op 4"}, 0, 0, 9}};
  for (const Case& c : cases) {
    const u32 e = at(5, 5);
    psp_store_u8(e + DL_PROC_NODE_BUTTON_VARIANT, static_cast<u8>(c.variant));
    psp_store_u8(e + DL_PROC_NODE_FORM_VALUE, 0);
    ts16(DL_TASK_STATE_ARROW_COUNTDOWN, 0);
    // Seeded with 9 so that the 0 written by variant 0 can be told from an untouched byte.
    ui8(DL_PAGE_UI_STATE_DIALOG, 9);
    EXPECT_EQ(run(), 1u);
    EXPECT_EQ(log, c.log) << c.variant;
    EXPECT_EQ(value(5), c.value);
    EXPECT_EQ(static_cast<u32>(ts16(DL_TASK_STATE_ARROW_COUNTDOWN)), c.countdown);
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_DIALOG), c.dialog);
  }
}

TEST_F(PointerPressTest, CheckBoxToggles) {
  struct Case {
    u32 before, after;
  };
  // Only a value of exactly 1 switches off; 0 and 7 both become 1.
  for (const Case& c : {Case{1, 0}, Case{0, 1}, Case{7, 1}}) {
    // Empty text keeps the shared lead-in out, leaving a single "op 4".
    const u32 e = at(5, 12, 1, "");
    psp_store_u8(e + DL_PROC_NODE_FORM_VALUE, static_cast<u8>(c.before));
    EXPECT_EQ(run(), 1u);
    EXPECT_EQ(log, (Log{"op 4"}));
    EXPECT_EQ(value(5), c.after);
  }
}

TEST_F(PointerPressTest, RadioGroups) {
  // 0 a b 2 a(pressed) a 19 a ; 3 is a check box named a
  const char* names[] = {"a", "a", "b", "a", "a", "a", "x", "a"};
  const u32 kinds[] = {11, 11, 11, 12, 11, 11, 19, 11};
  for (u32 i = 0; i < 8; ++i) {
    const u32 e = element(i, kinds[i], 1, 0.0f, 0.0f, 1.0f, 1.0f);
    target(i, names[i]);
    // All start switched on, so each 0 found afterwards was written by the scan.
    psp_store_u8(e + DL_PROC_NODE_FORM_VALUE, 1);
  }
  // Offset 0x400 is element 4, the one pressed. Going forward, 5 shares its name and is cleared,
  // then kind 19 at 6 stops the scan before 7. Going back, the check box at 3 and the name "b" at
  // 2 are passed over, and 1 is cleared.
  psp_store_float(ELEMENTS + 0x400 + DL_PROC_NODE_X, 90.0f);
  psp_store_float(ELEMENTS + 0x400 + DL_PROC_NODE_Y, 90.0f);
  psp_store_float(ELEMENTS + 0x400 + DL_PROC_NODE_WIDTH, 20.0f);
  psp_store_float(ELEMENTS + 0x400 + DL_PROC_NODE_HEIGHT, 20.0f);
  EXPECT_EQ(run(), 1u);
  EXPECT_EQ(log, (Log{"op 4", "op 4"}));
  const u32 expected[] = {1, 0, 1, 1, 1, 0, 1, 1};  // index 0 is never examined; 19 ends the group
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(value(i), expected[i]) << i;
}

TEST_F(PointerPressTest, RadioGroupEndsAtAnEmptySlot) {
  element(0, 1, 1, 0.0f, 0.0f, 1.0f, 1.0f);
  // Slot 3 stays zero. From element 1 the forward scan clears 2 and breaks at slot 3, so 4 keeps
  // its value.
  for (u32 i : {1u, 2u, 4u}) {
    element(i, 11, 1, 0.0f, 0.0f, 1.0f, 1.0f);
    target(i, "g");
    psp_store_u8(ELEMENTS + 0x100 * i + DL_PROC_NODE_FORM_VALUE, 1);
  }
  psp_store_float(ELEMENTS + 0x100 + DL_PROC_NODE_X, 90.0f);  // element 1 under the pointer
  psp_store_float(ELEMENTS + 0x100 + DL_PROC_NODE_Y, 90.0f);
  psp_store_float(ELEMENTS + 0x100 + DL_PROC_NODE_WIDTH, 20.0f);
  psp_store_float(ELEMENTS + 0x100 + DL_PROC_NODE_HEIGHT, 20.0f);
  EXPECT_EQ(run(), 1u);
  EXPECT_EQ(value(1), 1u);
  EXPECT_EQ(value(2), 0u);
  EXPECT_EQ(value(4), 1u);  // beyond the empty slot 3
}

TEST_F(PointerPressTest, TextFieldsStartTheKeyboard) {
  struct Case {
    u32 kind;
    s32 answer;
    u32 input;
  };
  // Kind 6 asks for input type 2 and kind 7 for type 5. Only a negative answer counts as not
  // started, so 5 is handled like 0.
  for (const Case& c : {Case{6, 0, 2}, Case{7, 0, 5}, Case{6, -1, 2}, Case{7, 5, 5}}) {
    const u32 e = at(5, c.kind);
    psp_store_u32(e + DL_PROC_NODE_TEXT_BUFFER, TEXT_BUFFER + 8);
    psp_store_u8(e + DL_PROC_NODE_FORM_VALUE, 40);
    // Besides exposing the later write, a zero focus is needed for the press to reach the scan: a
    // text field left focused by the previous case would swallow it.
    ui32(DL_PAGE_UI_STATE_FOCUS, 0);
    ts16(DL_TASK_STATE_HOVER_ELEMENT, 0);
    ts8(DL_TASK_STATE_TEXT_ENTRY_REQUEST, 0);
    ui8(DL_PAGE_UI_STATE_DIALOG, 0);
    osk_answer = static_cast<u32>(c.answer);
    // The press is taken even when the keyboard does not start.
    EXPECT_EQ(run(), 1u);
    EXPECT_EQ(log, (Log{"op 4", "osk 8 40 " + std::to_string(c.input)}));
    const bool started = c.answer >= 0;
    EXPECT_EQ(ui32(DL_PAGE_UI_STATE_FOCUS), started ? 5 : 0);
    EXPECT_EQ(ts16(DL_TASK_STATE_HOVER_ELEMENT), started ? 5 : 0);
    EXPECT_EQ(ts8(DL_TASK_STATE_TEXT_ENTRY_REQUEST), started ? 1u : 0u);
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_DIALOG), started ? 1u : 0u);
  }
}

TEST_F(PointerPressTest, TextFieldEditAnswersTheKeyboard) {
  const u32 e = at(5, 7);
  psp_store_u32(e + DL_PROC_NODE_TEXT_BUFFER, TEXT_BUFFER);
  psp_store_u8(e + DL_PROC_NODE_FORM_VALUE, 12);
  osk_answer = static_cast<u32>(-1);
  reg(R_A0) = 5;
  call(dl::dl_text_field_edit::address);
  // The keyboard's answer passes through in v0 unchanged, and a negative one skips the focus and
  // dialog writes.
  EXPECT_EQ(reg(R_V0), static_cast<u32>(-1));
  EXPECT_EQ(log, (Log{"osk 0 12 5"}));
}

TEST_F(PointerPressTest, RadioScanPassesOtherGroups) {
  element(0, 1, 1, 0.0f, 0.0f, 1.0f, 1.0f);
  const char* names[] = {"", "g", "h", "g", "g"};
  for (u32 i = 1; i < 5; ++i) {
    element(i, 11, 1, 0.0f, 0.0f, 1.0f, 1.0f);
    target(i, names[i]);
    psp_store_u8(ELEMENTS + 0x100 * i + DL_PROC_NODE_FORM_VALUE, 1);
  }
  element(5, 19, 1, 0.0f, 0.0f, 1.0f, 1.0f);
  psp_store_u8(ELEMENTS + 0x200 + DL_PROC_NODE_FORM_VALUE, 0);  // element 2 pressed, off until now
  psp_store_float(ELEMENTS + 0x200 + DL_PROC_NODE_X, 90.0f);
  psp_store_float(ELEMENTS + 0x200 + DL_PROC_NODE_Y, 90.0f);
  psp_store_float(ELEMENTS + 0x200 + DL_PROC_NODE_WIDTH, 20.0f);
  psp_store_float(ELEMENTS + 0x200 + DL_PROC_NODE_HEIGHT, 20.0f);
  // Replaces the names given in the loop: elements 1 to 4 are now g, g, h, g. A different name is
  // skipped and does not end the group, so 4 is still reached.
  target(2, "g");
  target(3, "h");  // another group's button between
  EXPECT_EQ(run(), 1u);
  EXPECT_EQ(value(2), 1u);  // switched on
  EXPECT_EQ(value(1), 0u);
  EXPECT_EQ(value(3), 1u);
  EXPECT_EQ(value(4), 0u);  // found past the other group's button
}

TEST_F(PointerPressTest, RadioScanStaysInTheTable) {
  for (u32 i = 0; i < 758; ++i) element(i, 1, 1, 0.0f, 0.0f, 1.0f, 1.0f);
  // The pressed button fills the last slot, so the forward scan starts at index 759 and its loop
  // does not run.
  at(758, 11, 1, "g");
  element(759, 11, 1, 0.0f, 0.0f, 1.0f, 1.0f);  // past the table: never in the group
  target(759, "g");
  psp_store_u8(ELEMENTS + 0x100 * 759 + DL_PROC_NODE_FORM_VALUE, 1);
  EXPECT_EQ(run(), 1u);
  EXPECT_EQ(value(758), 1u);
  EXPECT_EQ(value(759), 1u);
}
