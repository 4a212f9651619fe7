/*
 * Checks the order of calls in the previous, next and reload steps of the page list, with each
 * routine they call replaced by a logging fake. The test and open fakes answer from two fields, so
 * a case can refuse the step, fail the opening or let it reach loading. The reload tests also
 * watch three bytes of view state, which must be cleared on success and kept otherwise.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace dl = game::download_task;

namespace {

constexpr u32 UI = 0x08A00000;
// Stands for the address an open routine returns. Being nonzero it means success, and the URL fake
// checks that it arrives unchanged in a0.
constexpr u32 PAGE_TEXT = 0x08A20004;

}  // namespace

class PageListTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  u32 test_answer = 1, open_answer = PAGE_TEXT;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    // The reload reaches its state through these two pointers, so they must be set before any call
    // that reads the countdown or clears the option list.
    psp_store_u32(DL_SCREEN_STATE_PTR, DL_TASK_STATE);
    psp_store_u32(DL_PAGE_UI_PTR, UI);
    // Holds a pointer to the answer, not its value, so a test can change test_answer or
    // open_answer after SetUp and the next call sees it.
    const auto answer = [this](const char* name, u32* value) {
      return [this, name, value] {
        log.push_back(name);
        reg(R_V0) = *value;
      };
    };
    fake_fn(dl::dl_hist_has_newer::address, answer("newer?", &test_answer));
    fake_fn(dl::dl_hist_has_older::address, answer("older?", &test_answer));
    fake_fn(dl::dl_hist_can_reload::address, answer("reload?", &test_answer));
    fake_fn(dl::dl_win_open_newer::address, answer("open newer", &open_answer));
    fake_fn(dl::dl_win_open_older::address, answer("open older", &open_answer));
    fake_fn(dl::dl_win_open_reload::address, answer("open current", &open_answer));
    fake_fn(dl::dl_view_failure::address, [this] { log.push_back("failure"); });
    fake_fn(dl::dl_view_loading::address, [this] { log.push_back("loading"); });
    fake_fn(dl::dl_request_url_set::address, [this] {
      EXPECT_EQ(reg(R_A0), PAGE_TEXT);
      log.push_back("url");
    });
  }
  void run(u32 entry) {
    log.clear();
    call(entry);
  }
};

// A refused test leaves v0 at 0, which skips the opening and is then read as the failure result.
// Refusal and a failed opening therefore both end in "failure", differing only in whether the open
// call was logged.
TEST_F(PageListTest, PrevAndNext) {
  struct Case {
    u32 entry;
    const char *test, *open;
  };
  for (const Case& c : {Case{dl::dl_page_go_prev::address, "newer?", "open newer"},
                        Case{dl::dl_page_go_next::address, "older?", "open older"}}) {
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_START_COUNTDOWN, 4);  // not looked at here
    test_answer = 1;
    open_answer = PAGE_TEXT;
    run(c.entry);
    EXPECT_EQ(log, (std::vector<std::string>{c.test, c.open, "url", "loading"}));
    open_answer = 0;
    run(c.entry);
    EXPECT_EQ(log, (std::vector<std::string>{c.test, c.open, "failure"}));
    test_answer = 0;
    run(c.entry);
    EXPECT_EQ(log, (std::vector<std::string>{c.test, "failure"}));
  }
}

// Uses the default answers, so both the test and the opening succeed. All three bytes start
// nonzero to show that the reload itself clears them.
TEST_F(PageListTest, ReloadClearsTheOptionListAndLoads) {
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_OPTION_BOX_REQUEST, 1);
  psp_store_u8(UI + DL_PAGE_UI_STATE_DIALOG, 2);
  psp_store_u8(UI + DL_PAGE_UI_STATE_OPTION_COUNT, 5);
  run(dl::dl_page_reload::address);
  EXPECT_EQ(log, (std::vector<std::string>{"reload?", "open current", "url", "loading"}));
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_OPTION_BOX_REQUEST), 0u);
  EXPECT_EQ(psp_load_u8(UI + DL_PAGE_UI_STATE_DIALOG), 0u);
  EXPECT_EQ(psp_load_u8(UI + DL_PAGE_UI_STATE_OPTION_COUNT), 0u);
}

TEST_F(PageListTest, ReloadRefusedOrFailing) {
  struct Case {
    u32 allowed, hold, open;
    std::vector<std::string> log;
  };
  // A refusal or a nonzero countdown ends the reload after its first call, without a failure. Only
  // the last case gets as far as opening the page, and the 0 it returns leads to "failure".
  const Case cases[] = {
      {0, 0, PAGE_TEXT, {"reload?"}},
      {0, 3, PAGE_TEXT, {"reload?"}},
      {1, 3, PAGE_TEXT, {"reload?"}},
      {1, 0, 0, {"reload?", "open current", "failure"}},
  };
  for (const Case& c : cases) {
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_OPTION_BOX_REQUEST, 1);
    psp_store_u8(UI + DL_PAGE_UI_STATE_DIALOG, 2);
    psp_store_u8(UI + DL_PAGE_UI_STATE_OPTION_COUNT, 5);
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_START_COUNTDOWN, static_cast<u8>(c.hold));
    test_answer = c.allowed;
    open_answer = c.open;
    run(dl::dl_page_reload::address);
    EXPECT_EQ(log, c.log);
    // The values 1, 2 and 5 survive even the failed opening, because the reload clears them only
    // after the open routine has returned an address.
    EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_OPTION_BOX_REQUEST), 1u);
    EXPECT_EQ(psp_load_u8(UI + DL_PAGE_UI_STATE_DIALOG), 2u);
    EXPECT_EQ(psp_load_u8(UI + DL_PAGE_UI_STATE_OPTION_COUNT), 5u);
  }
}
