/*
 * Checks dl_form_submit on a seven-element page that holds two forms, with its callees faked.
 * SetUp builds the page, submit() passes an index in a0 and runs the routine, and the log then
 * shows which callees ran, in what order and with which form index. State bytes are checked beside
 * the log, because the dialog branches and the refusals show no call beyond the blocked check.
 */
#include "game/download_task/screens/page_view_test_fixture.h"

namespace dl = game::download_task;
using namespace page_view_test;

namespace {

constexpr u32 TEXT = 0x08A30000;

}  // namespace

class FormSubmitTest : public PageViewTest {
 protected:
  // Returned in v0 by the faked check; any value but 0 ends the submission before the form search.
  u32 blocked = 0;
  void SetUp() override {
    PageViewTest::SetUp();
    fake_string_routines();
    // No two of these prefixes can match the same action, and the http actions below match none,
    // so they reach the send step.
    put_text(DL_LINK_PREFIX_A, "pa:");
    put_text(DL_LINK_PREFIX_B, "pb:");
    put_text(DL_FORM_PREFIX_C, "pc:");
    fake_fn(dl::dl_form_submit_blocked::address, [this] {
      log.push_back("blocked?");
      reg(R_V0) = blocked;
    });
    fake_fn(dl::dl_request_url_set::address, [this] { log.push_back("url " + text_at(reg(R_A0))); });
    logged(dl::dl_view_restart::address, "restart");
    fake_fn(dl::dl_form_query_build::address, [this] { log.push_back("query " + std::to_string(reg(R_A0))); });
    fake_fn(dl::dl_form_post_build::address, [this] { log.push_back("post " + std::to_string(reg(R_A0))); });
    // 0 plain, 1 plain, 2 form start, 3 text, 4 submit, 5 form start, 6 submit
    element(0, 1, 1, 0, 0, 1, 1);
    element(1, 1, 1, 0, 0, 1, 1);
    element(2, 19, 1, 0, 0, 1, 1);
    target(2, "http://act");
    element(3, 6, 1, 0, 0, 1, 1);
    // Elements lie 0x100 bytes apart, so 0x300 is element 3.
    psp_store_u32(ELEMENTS + 0x300 + DL_PROC_NODE_TEXT_BUFFER, TEXT);
    put_text(TEXT, "typed");
    element(4, 3, 1, 0, 0, 1, 1);
    element(5, 19, 1, 0, 0, 1, 1);
    target(5, "http://second");
    element(6, 3, 1, 0, 0, 1, 1);
  }
  // Clearing the log first makes each expectation cover one submission only.
  void submit(u32 n) {
    log.clear();
    reg(R_A0) = n;
    call(dl::dl_form_submit::address);
  }
  // On a form start the same byte holds the method, so a 1 there means post and not pressed.
  u32 pressed_mark(u32 n) { return psp_load_u8(ELEMENTS + 0x100 * n + DL_PROC_NODE_FORM_VALUE); }
};

using Log = std::vector<std::string>;

TEST_F(FormSubmitTest, SendsByTheMethod) {
  // The search steps back 4, 3, 2 and stops at the first kind 19, so index 2 is sent; its method
  // byte is 0, which selects the query.
  submit(4);
  EXPECT_EQ(log, (Log{"blocked?", "query 2"}));
  EXPECT_EQ(pressed_mark(4), 1u);
  EXPECT_EQ(ts16(DL_TASK_STATE_ARROW_COUNTDOWN), 6);
  psp_store_u8(ELEMENTS + 0x500 + DL_PROC_NODE_FORM_VALUE, 1);  // the second form posts
  submit(6);
  EXPECT_EQ(log, (Log{"blocked?", "post 5"}));
}

TEST_F(FormSubmitTest, RefusedSubmissions) {
  // The countdown is tested before the blocked check is called, hence the empty log.
  ts8(DL_TASK_STATE_START_COUNTDOWN, 1);
  submit(4);
  EXPECT_TRUE(log.empty());
  ts8(DL_TASK_STATE_START_COUNTDOWN, 0);
  blocked = 1;
  submit(4);
  EXPECT_EQ(log, (Log{"blocked?"}));
  blocked = 0;
  // Both fall below 1 in the signed comparison, 0xFFFFFFFF being -1, and leave before the table is
  // read.
  for (u32 n : {0u, 0xFFFFFFFFu}) {
    submit(n);
    EXPECT_EQ(log, (Log{"blocked?"}));
  }
  submit(1);  // no form start from 1 down: nothing, not even the countdown
  EXPECT_EQ(log, (Log{"blocked?"}));
  EXPECT_EQ(ts16(DL_TASK_STATE_ARROW_COUNTDOWN), 0);
  element(0, 19, 1, 0, 0, 1, 1);  // index 0 is never a form start
  // Stepping from 1 to 0 ends the search before entry 0's kind is looked at.
  submit(1);
  EXPECT_EQ(log, (Log{"blocked?"}));
  target(2, "");  // an empty action outside the address-entry page
  submit(4);
  EXPECT_EQ(log, (Log{"blocked?"}));
  EXPECT_EQ(ts16(DL_TASK_STATE_ARROW_COUNTDOWN), 0);
}

TEST_F(FormSubmitTest, TheFormStartItself) {
  // The search tests the starting element first, so a form start finds itself, and kind 19 gets no
  // pressed mark.
  submit(2);
  EXPECT_EQ(log, (Log{"blocked?", "query 2"}));
  EXPECT_EQ(pressed_mark(2), 0u);
}

TEST_F(FormSubmitTest, OnlyButtonsAreMarked) {
  element(4, 13, 5, 0, 0, 1, 1);
  submit(4);
  EXPECT_EQ(pressed_mark(4), 0u);
  element(4, 4, 1, 0, 0, 1, 1);
  submit(4);
  EXPECT_EQ(pressed_mark(4), 1u);
}

TEST_F(FormSubmitTest, SpecialPrefixesOpenDialogs) {
  struct Case {
    const char* action;
    u32 mode, code, step;
  };
  // In the third row mode 7 is the preset value: that branch leaves the link mode and link element
  // alone, and the preset 0xFFFF reads back as -1.
  for (const Case& c : {Case{"pa:x", 0, 6, 9}, Case{"pb:x", 1, 37, 9}, Case{"pc:x", 7, 22, 26}}) {
    target(2, c.action);
    ui32(DL_PAGE_UI_STATE_FOCUS, 9);
    ts8(DL_TASK_STATE_LINK_MODE, 7);
    ts16(DL_TASK_STATE_LINK_ELEMENT, 0xFFFF);
    ts8(DL_TASK_STATE_ADDRESS_ENTRY, 1);  // the prefixes come first
    ui8(DL_PAGE_UI_STATE_OPTION_LINE, 0);
    submit(4);
    EXPECT_EQ(log, (Log{"blocked?"})) << c.action;
    EXPECT_EQ(ui32(DL_PAGE_UI_STATE_FOCUS), 0);
    EXPECT_EQ(ts8(DL_TASK_STATE_LINK_MODE), c.mode);
    EXPECT_EQ(ts16(DL_TASK_STATE_LINK_ELEMENT), c.step == 9 ? 2 : -1);
    EXPECT_EQ(ts8(DL_TASK_STATE_PANEL_REQUEST), c.code);
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_DIALOG), c.step);
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_LINE), 2u);
    EXPECT_EQ(pressed_mark(4), 0u);
  }
}

TEST_F(FormSubmitTest, AddressEntryOpensTheFirstTextField) {
  ts8(DL_TASK_STATE_ADDRESS_ENTRY, 1);
  // An empty action is let through here because the address-entry flag is set.
  target(2, "");
  submit(4);
  EXPECT_EQ(log, (Log{"blocked?", "url typed", "restart"}));
  EXPECT_EQ(pressed_mark(4), 0u);
  element(3, 1, 0, 0, 0, 1, 1);  // no text field in the form: the one after the next start
  element(7, 6, 0, 0, 0, 1, 1);  // unused and beyond the next form start: still found
  psp_store_u32(ELEMENTS + 0x700 + DL_PROC_NODE_TEXT_BUFFER, TEXT);
  submit(4);
  EXPECT_EQ(log, (Log{"blocked?", "url typed", "restart"}));
  // The scan walks 2 to 6, meets the zero word at 7 and falls through to the send step with the
  // form index restored to 2.
  psp_store_u32(DL_ELEM_TABLE + 4 * 7, 0);  // none before the table's end: sent as a form
  const u64 bad = psp_bad_access_count();
  submit(4);
  EXPECT_EQ(log, (Log{"blocked?", "query 2"}));
  EXPECT_EQ(psp_bad_access_count(), bad);  // the scan ends at the empty word
}

TEST_F(FormSubmitTest, AddressEntryScanStaysInTheTable) {
  ts8(DL_TASK_STATE_ADDRESS_ENTRY, 1);
  element(3, 1, 1, 0, 0, 1, 1);  // no text field in the table
  // With 7 to 758 filled no empty word ends the scan, so only the index limit keeps it from the
  // text field at 759.
  for (u32 i = 7; i < 759; ++i) element(i, 1, 1, 0, 0, 1, 1);
  element(759, 6, 1, 0, 0, 1, 1);  // past the table: never taken
  psp_store_u32(ELEMENTS + 0x100 * 759 + DL_PROC_NODE_TEXT_BUFFER, TEXT);
  submit(4);
  EXPECT_EQ(log, (Log{"blocked?", "query 2"}));
}
