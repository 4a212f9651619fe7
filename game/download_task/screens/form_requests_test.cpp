/*
 * Drives the two form senders, the query builder and the body builder, over a small element table,
 * and checks the exact order of what they do. The functions they call are replaced by fakes that
 * write to one shared log, so a test compares pairs, request URL and follow-up calls as a single
 * list. SetUp lays out the form start and the texts the builders read from guest memory; a test
 * then adds fields, ends the form and calls query() or post(). Both of these clear the log first,
 * so one test can run several forms in turn.
 */
#include "game/download_task/screens/page_view_test_fixture.h"

namespace dl = game::download_task;
using namespace page_view_test;

namespace {

constexpr u32 VALUES = 0x08A30000;  // element n's value text at + 0x100 n
constexpr u32 BODY = 0x08A38000;

}  // namespace

// Form start 2 with the action "act"; fields from 3 on. The body builder's appends are logged
// (and may refuse); the query's request URL is logged.
class FormRequestsTest : public PageViewTest {
 protected:
  // Counts the appends still accepted: from 2, the fake counts down to 1, 0 and -1, so the third
  // is refused.
  s32 refuse_after = 1000;
  // The answer of dl_win_open; 0 sends the body builder to its failure dialog instead of the
  // loading view.
  u32 win = 1;
  void SetUp() override {
    PageViewTest::SetUp();
    fake_string_routines();
    // The builder copies the action without a terminator; it clears its buffer beforehand, so the
    // strcat calls that follow find the end.
    fake_fn(game::eboot::memcpy::address, [] {
      for (u32 i = 0; i < guest_regs.r[R_A2]; ++i) psp_store_u8(guest_regs.r[R_A0] + i, psp_load_u8(guest_regs.r[R_A1] + i));
    });
    fake_fn(game::eboot::strcat::address, [] {
      put_text(guest_regs.r[R_A0], text_at(guest_regs.r[R_A0]) + text_at(guest_regs.r[R_A1]));
    });
    put_text(DL_QUERY_FIRST_SEPARATOR, "?");
    put_text(DL_QUERY_SEPARATOR, "&");
    put_text(DL_QUERY_JOINER, "=");
    put_text(DL_FIELD_NAME_FILTER, "url");
    put_text(DL_HIDDEN_NAME_1, "n1");
    put_text(DL_HIDDEN_NAME_2, "n2");
    put_text(DL_HIDDEN_SENT_NAME_1, "r1");
    put_text(DL_HIDDEN_SENT_NAME_2, "r2");
    // The text is read during the call because the query lives in the builder's own stack frame.
    fake_fn(dl::dl_request_url_set::address, [this] { log.push_back("url " + text_at(reg(R_A0))); });
    logged(dl::dl_elem13_b5_advance::address, "advance");
    logged(dl::dl_view_restart::address, "restart");
    logged(dl::dl_clear_buf4k::address, "clear");
    fake_fn(dl::dl_form_add_field::address, [this] {
      // Logged before the answer is chosen, so a refused pair shows in the log too.
      log.push_back(text_at(reg(R_A0)) + "=" + text_at(reg(R_A1)));
      reg(R_V0) = --refuse_after < 0 ? static_cast<u32>(-1) : 0;
    });
    fake_fn(dl::dl_make_console_token::address, [this] {
      EXPECT_EQ(reg(R_A1), 256u);
      // Two reserved hidden fields share one work buffer; this holds for the second only because
      // the builder clears it before each token.
      EXPECT_EQ(text_at(reg(R_A0)), "");
      put_text(reg(R_A0), "token");
    });
    logged(dl::dl_focus_save::address, "save");
    fake_fn(dl::dl_win_open::address, [this] {
      EXPECT_EQ(reg(R_A0), DL_TASK_STATE + DL_TASK_STATE_REQUEST_URL_PTR);
      log.push_back("open");
      reg(R_V0) = win;
    });
    logged(dl::dl_win_suspend_and_dialog7::address, "failed");
    logged(dl::dl_view_loading::address, "loading");
    element(0, 1, 1, 0, 0, 1, 1);
    element(1, 1, 1, 0, 0, 1, 1);
    element(2, 19, 1, 0, 0, 1, 1);
    target(2, "act");
    // Nonzero, so a test can tell a cleared focus from one left alone by an early exit.
    ui32(DL_PAGE_UI_STATE_FOCUS, 5);
  }
  // Field n of the kind with name and value.
  u32 field(u32 n, u32 kind, const std::string& name, const std::string& value, u32 state = 0) {
    const u32 e = element(n, kind, 1, 0, 0, 1, 1);
    target(n, name);
    psp_store_u32(e + DL_PROC_NODE_TEXT_BUFFER, VALUES + 0x100 * n);
    put_text(VALUES + 0x100 * n, value);
    // On or off for a two-state control; for a select, the distance to its chosen option, so 2 in
    // element 10 picks element 12.
    psp_store_u8(e + DL_PROC_NODE_FORM_VALUE, static_cast<u8>(state));
    return e;
  }
  void end_at(u32 n) { element(n, 19, 1, 0, 0, 1, 1); }
  void query() {
    log.clear();
    reg(R_A0) = 2;
    call(dl::dl_form_query_build::address);
  }
  void post() {
    log.clear();
    reg(R_A0) = 2;
    call(dl::dl_form_post_build::address);
  }
};

using Log = std::vector<std::string>;
const Log QUERY_TAIL = {"advance", "restart"};

TEST_F(FormRequestsTest, QueryOfEachKind) {
  field(3, 6, "t", "v1");
  field(4, 7, "p", "v2");
  field(5, 20, "h", "v3");
  field(6, 3, "s", "go", 0);   // not pressed
  field(7, 3, "s2", "go", 1);  // pressed
  field(8, 11, "r", "on", 1);
  field(9, 12, "c", "no", 0);
  field(10, 8, "shown", "sel", 2);  // a select: name +68, the value of element 12
  field(11, 8, "o1", "x");
  // Elements lie 0x100 bytes apart, so 0xB00 is element 11. A nonzero option number marks an
  // option, which sends no pair of its own.
  psp_store_u8(ELEMENTS + 0xB00 + DL_PROC_NODE_OPTION_NUMBER, 1);
  field(12, 8, "o2", "y");
  psp_store_u8(ELEMENTS + 0xC00 + DL_PROC_NODE_OPTION_NUMBER, 2);
  field(13, 5, "b", "ignored", 1);
  field(14, 6, "", "empty name");
  end_at(15);
  field(16, 6, "after", "x");
  query();
  EXPECT_EQ(log, (Log{"url act?t=v1&p=v2&h=v3&s2=go&r=on&sel=y", "advance", "restart"}));
  EXPECT_EQ(ui32(DL_PAGE_UI_STATE_FOCUS), 0);
}

TEST_F(FormRequestsTest, QueryEndsAtAnUnusedElementOrTheTable) {
  field(3, 6, "a", "1");
  // Sub-kind 0 marks the element unused, which ends the walk before field 5.
  element(4, 6, 0, 0, 0, 1, 1);
  field(5, 6, "b", "2");
  query();
  EXPECT_EQ(log.front(), "url act?a=1");
  field(4, 6, "m", "3");
  psp_store_u32(DL_ELEM_TABLE + 4 * 5, 0);
  query();
  EXPECT_EQ(log.front(), "url act?a=1&m=3");
}

TEST_F(FormRequestsTest, QuerySizeLimit) {
  // The space starts at 255 - 250, keeping the last of the 256 bytes for the terminator.
  target(2, std::string(250, 'a'));  // 5 left
  field(3, 6, "b", "cd");            // 1 + 2 + 2 = 5: fits
  end_at(4);
  query();
  EXPECT_EQ(log.front(), "url " + std::string(250, 'a') + "?b=cd");
  field(3, 6, "b", "cde");  // 6: no request at all
  query();
  // The early exit also skips the advance and the restart.
  EXPECT_TRUE(log.empty());
  field(3, 6, "", "cdef");  // 6: the size test comes before the empty-name test
  query();
  EXPECT_TRUE(log.empty());
  // 0 + 2 + 2 = 4 passes the size test, then the empty name drops the pair and the action goes out
  // alone.
  field(3, 6, "", "cd");
  query();
  EXPECT_EQ(log, (Log{"url " + std::string(250, 'a'), "advance", "restart"}));
}

TEST_F(FormRequestsTest, QueryOfAnEmptyFormOrAction) {
  end_at(3);
  query();
  EXPECT_EQ(log, (Log{"url act", "advance", "restart"}));
  target(2, "");
  query();
  EXPECT_EQ(log, QUERY_TAIL);  // the request URL stays as it was
  target(2, std::string(260, 'z'));  // counted in a byte: 4 characters
  query();
  EXPECT_EQ(log.front(), "url zzzz");
}

TEST_F(FormRequestsTest, QuerySelectRules) {
  field(3, 8, "shown", "own", 0);  // offset 0: its own value as both
  field(4, 8, "shown", "", 0);     // an empty name (+68): skipped
  end_at(5);
  query();
  EXPECT_EQ(log.front(), "url act?own=own");
}

TEST_F(FormRequestsTest, BodyOfEachKind) {
  field(3, 6, "t", "v1");
  field(4, 7, "urlx", "v2");
  field(5, 20, "h", "v3");
  field(6, 3, "s", "go", 0);
  field(7, 12, "c", "on", 1);
  field(8, 11, "", "on", 1);  // an empty name
  field(9, 8, "shown", "sel", 1);
  field(10, 8, "o1", "x");
  psp_store_u8(ELEMENTS + 0xA00 + DL_PROC_NODE_OPTION_NUMBER, 1);
  // For a select the body builder tests the shown text at +64, while the query builder tests the
  // name it sends, at +68.
  field(11, 8, "", "named", 0);  // shown text empty: skipped though its name +68 is set
  // A reserved name is swapped for its sent name and the field's own value is replaced by the
  // token.
  field(12, 20, "n1", "secret");
  field(13, 20, "n2", "secret");
  end_at(14);
  post();
  EXPECT_EQ(log, (Log{"clear", "t=v1", "urlx=v2", "h=v3", "c=on", "sel=x", "r1=token", "r2=token", "url act",
                      "advance", "save", "open", "loading"}));
  EXPECT_EQ(ui32(DL_PAGE_UI_STATE_FOCUS), 0);
}

TEST_F(FormRequestsTest, BodyOnTheAddressEntryPageFiltersTextFields) {
  ts8(DL_TASK_STATE_ADDRESS_ENTRY, 1);
  field(3, 6, "myurl", "a");
  field(4, 7, "other", "b");
  field(5, 20, "urlhidden", "c");  // hidden fields are not filtered
  end_at(6);
  post();
  EXPECT_EQ(log, (Log{"clear", "other=b", "urlhidden=c", "url act", "advance", "save", "open", "loading"}));
}

TEST_F(FormRequestsTest, BodyFullStopsAndNoWindowFails) {
  field(3, 6, "a", "1");
  field(4, 6, "b", "2");
  field(5, 6, "c", "3");
  end_at(6);
  refuse_after = 2;  // the third append finds no room
  post();
  EXPECT_EQ(log, (Log{"clear", "a=1", "b=2", "c=3"}));
  // The refusal leaves before the focus is cleared.
  EXPECT_EQ(ui32(DL_PAGE_UI_STATE_FOCUS), 5);
  refuse_after = 1000;
  win = 0;
  post();
  EXPECT_EQ(log, (Log{"clear", "a=1", "b=2", "c=3", "url act", "advance", "save", "open", "failed"}));
}

TEST_F(FormRequestsTest, BodyWalkStaysInTheTable) {
  // No unused element or form start is left to stop the walk, so only the index bound does; kind 1
  // adds no pair.
  for (u32 i = 3; i < 759; ++i) element(i, 1, 1, 0, 0, 1, 1);
  field(759, 6, "past", "x");  // the word past the table: never read
  post();
  EXPECT_EQ(log, (Log{"clear", "url act", "advance", "save", "open", "loading"}));
}
