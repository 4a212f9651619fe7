/*
 * Runs the five prompt steps against fakes of the functions they call and checks two things: the
 * calls made, in order, and the bytes left in the page UI and task state. A test sets the decision
 * and the memory-stick result, then run() seeds the state and calls one entry. The fakes append to
 * a shared log, which run() clears, so each comparison covers a single call of a step.
 */
#include "game/download_task/screens/page_view_test_fixture.h"

namespace dl = game::download_task;
namespace eb = game::eboot;
using namespace page_view_test;

namespace {

// Only the address matters: the file-name fake returns it and the memcpy fake expects it as the
// source, so no text is placed there.
constexpr u32 FILE_NAME = 0x08A30000;

}  // namespace

class PromptStepsTest : public PageViewTest {
 protected:
  u32 decision = 0, memstick = 0;
  void SetUp() override {
    PageViewTest::SetUp();
    fake_fn(dl::dl_memstick_check::address, [this] {
      log.push_back("memstick");
      reg(R_V0) = memstick;
    });
    fake_fn(dl::dl_cursor_step_list::address, [this] { log.push_back("cursor " + std::to_string(reg(R_A0))); });
    // Returns the whole word, which lets a test set bits above the low byte. It is not logged, so
    // the decision call does not show in the expected logs.
    fake_fn(dl::dl_prompt_decide::address, [this] { reg(R_V0) = decision; });
    fake_fn(dl::dl_prompt_close::address, [this] {
      log.push_back("close " + std::to_string(reg(R_A0)));
      // Clearing the dialog byte lets the request fake below tell whether the close came first.
      ui8(DL_PAGE_UI_STATE_DIALOG, 0);
    });
    fake_fn(dl::dl_service_call::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("op " + std::to_string(reg(R_A0)));
    });
    logged(dl::dl_download_request_reset::address, "reset");
    fake_fn(dl::dl_download_file_name::address, [] { guest_regs.r[R_V0] = FILE_NAME; });
    // Checks the arguments and logs the length, but copies nothing.
    fake_fn(eb::memcpy::address, [this] {
      EXPECT_EQ(reg(R_A0), DL_TASK_STATE + DL_TASK_STATE_DOWNLOAD_NAME);
      EXPECT_EQ(reg(R_A1), FILE_NAME);
      log.push_back("memcpy " + std::to_string(reg(R_A2)));
    });
    fake_fn(dl::dl_request_url_set::address, [this] {
      EXPECT_EQ(reg(R_A0), DL_FIXED_REQUEST_URL);
      log.push_back(ui8(DL_PAGE_UI_STATE_DIALOG) == 0 ? "url after close" : "url");
    });
    logged(dl::dl_view_restart::address, "restart");
  }
  // Seeds each byte with a value the steps do not write there, so an untouched byte can be told
  // from a written one. The decision and memory-stick result must be set before the call.
  void run(u32 entry) {
    log.clear();
    ui8(DL_PAGE_UI_STATE_DIALOG, 7);
    ts8(DL_TASK_STATE_PANEL_REQUEST, 6);
    ts8(DL_TASK_STATE_SAVEDATA_STEP, 99);
    ts8(DL_TASK_STATE_STEP, 3);
    ui8(DL_PAGE_UI_STATE_OPTION_LINE, 1);
    ts8(DL_TASK_STATE_SAVE_SLOT, 4);
    call(entry);
  }
  void expect_dialog(u32 step, u32 code) {
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_DIALOG), step);
    EXPECT_EQ(ts8(DL_TASK_STATE_PANEL_REQUEST), code);
  }
};

using Log = std::vector<std::string>;

TEST_F(PromptStepsTest, NoDecisionOnlyMovesTheCursor) {
  for (u32 entry : std::vector<u32>{dl::dl_step_prompt_run_and_end::address, dl::dl_step_prompt_run_and_end_entry::address,
                    dl::dl_step_prompt_view21::address, dl::dl_step_prompt_restart_fixed::address}) {
    // None of these is 1 or 2, so they count as no decision and the state keeps its seeds.
    for (u32 d : {0u, 3u, 0xFFu}) {
      decision = d;
      run(entry);
      EXPECT_EQ(log, (Log{"cursor 2"}));
      expect_dialog(7, 6);
    }
  }
  for (u32 entry : std::vector<u32>{dl::dl_step_prompt_take_name_back::address, dl::dl_step_prompt_start_step39::address}) {
    // A confirm is already waiting here, so the log shows that the failed memory-stick check stops
    // the step before the prompt.
    decision = 1;
    memstick = 1;
    run(entry);
    EXPECT_EQ(log, (Log{"memstick"}));
    expect_dialog(7, 6);
    memstick = 0;
    decision = 0;
    run(entry);
    EXPECT_EQ(log, (Log{"memstick", "cursor 2"}));
    expect_dialog(7, 6);
  }
}

TEST_F(PromptStepsTest, TakeNameBack) {
  decision = 2;
  run(dl::dl_step_prompt_take_name_back::address);
  EXPECT_EQ(log, (Log{"memstick", "cursor 2", "op 5"}));
  expect_dialog(18, 15);
  EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_LINE), 4u);  // the chosen slot
  EXPECT_EQ(ts8(DL_TASK_STATE_SAVE_SLOT), 0u);
  // The low byte of 0x101 is 1, which is a confirm.
  decision = 0x101;  // read as a byte
  run(dl::dl_step_prompt_take_name_back::address);
  EXPECT_EQ(log, (Log{"memstick", "cursor 2", "memcpy 257"}));
  expect_dialog(21, 18);
  EXPECT_EQ(ts8(DL_TASK_STATE_SAVEDATA_STEP), 0u);
  // A confirm keeps the slot, which dl_step_savedata_save_a reads later; only the decline clears
  // it.
  EXPECT_EQ(ts8(DL_TASK_STATE_SAVE_SLOT), 4u);
}

TEST_F(PromptStepsTest, RunAndEndFromBothEntries) {
  for (u32 entry : std::vector<u32>{dl::dl_step_prompt_run_and_end::address, dl::dl_step_prompt_run_and_end_entry::address}) {
    decision = 1;
    run(entry);
    EXPECT_EQ(log, (Log{"cursor 2", "op 12"}));
    // The 6 is run()'s seed: this confirm changes the dialog but not the panel request.
    expect_dialog(21, 6);
    EXPECT_EQ(ts8(DL_TASK_STATE_SAVEDATA_STEP), 0x92u);  // -110
    decision = 2;
    run(entry);
    EXPECT_EQ(log, (Log{"cursor 2", "reset", "close 0"}));
  }
}

TEST_F(PromptStepsTest, View21) {
  decision = 1;
  run(dl::dl_step_prompt_view21::address);
  EXPECT_EQ(log, (Log{"cursor 2"}));
  expect_dialog(28, 24);
  EXPECT_EQ(ts8(DL_TASK_STATE_STEP), 21u);
  decision = 2;
  run(dl::dl_step_prompt_view21::address);
  EXPECT_EQ(log, (Log{"cursor 2", "close 0"}));
  // run() put the 3 back before this second call, so the 21 of the confirm above does not carry
  // over.
  EXPECT_EQ(ts8(DL_TASK_STATE_STEP), 3u);
}

TEST_F(PromptStepsTest, RestartFixedClosesFirst) {
  decision = 1;
  run(dl::dl_step_prompt_restart_fixed::address);
  EXPECT_EQ(log, (Log{"cursor 2", "close 0", "url after close", "restart"}));
  decision = 2;
  run(dl::dl_step_prompt_restart_fixed::address);
  EXPECT_EQ(log, (Log{"cursor 2", "close 0"}));
}

TEST_F(PromptStepsTest, StartStep39) {
  decision = 1;
  run(dl::dl_step_prompt_start_step39::address);
  EXPECT_EQ(log, (Log{"memstick", "cursor 2"}));
  expect_dialog(39, 18);
  EXPECT_EQ(ts8(DL_TASK_STATE_SAVEDATA_STEP), 0u);
  decision = 2;
  run(dl::dl_step_prompt_start_step39::address);
  EXPECT_EQ(log, (Log{"memstick", "cursor 2", "reset", "close 0"}));
  // The decline leaves the savedata step at its seed, so no savedata operation is set up.
  EXPECT_EQ(ts8(DL_TASK_STATE_SAVEDATA_STEP), 99u);
}
