/*
 * Runs each dialog step on guest memory and compares the calls it makes, in order, with a log
 * filled by the fakes. A test sets the pad bits, the faked decision and the task state fields,
 * runs one step, then checks both the log and the fields the step wrote. The service, prompt, view
 * and string routines are faked, while the request reset and the steps are real, so a step that
 * calls another is tested together with it.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_pad_snapshot.h"
#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace dl = game::download_task;
namespace eb = game::eboot;

namespace {

// Guest addresses, spaced apart so that a write through the wrong pointer does not land in another
// block.
constexpr u32 UI = 0x08A00000;
constexpr u32 ELEMENT = 0x08A10000;
constexpr u32 TARGET = 0x08A20000;
// An address here, unlike the frame offset of the same name in the steps' source.
constexpr u32 REQUEST_WORD = 0x08A30000;
constexpr u32 FILE_NAME = 0x08A40000;
constexpr u32 CROSS = 0x4000, CIRCLE = 0x2000;

}  // namespace

// The prompt keys, the memory-stick check and the view switches are faked and logged.
class DialogStepsTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  // By default nothing is decided and the memory-stick check passes. The prefix length is a
  // made-up value that strlen's fake returns.
  u32 decision = 0, memstick = 0, prefix_length = 7;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    // The pointer leads to the fixed task state block, so the helpers below can read the fields
    // directly while the steps go through the pointer.
    psp_store_u32(DL_SCREEN_STATE_PTR, DL_TASK_STATE);
    psp_store_u32(DL_PAGE_UI_PTR, UI);
    fake_fn(dl::dl_service_call::address, [this] {
      // operation 7 is the download request reset's own call
      log.push_back(reg(R_A0) == 7 ? "reset" : "op " + std::to_string(reg(R_A0)));
      // Operation 7 answers through the pointer in a1; for all other operations the fake insists
      // on a zero argument.
      if (reg(R_A0) == 7) psp_store_u32(reg(R_A1), REQUEST_WORD);
      else EXPECT_EQ(reg(R_A1), 0u);
    });
    fake_fn(dl::dl_cursor_step_list::address, [this] { log.push_back("cursor " + std::to_string(reg(R_A0))); });
    // Not logged, so "cursor 2" alone stands for a prompt that was run.
    fake_fn(dl::dl_prompt_decide::address, [this] { reg(R_V0) = decision; });
    fake_fn(dl::dl_prompt_close::address, [this] { log.push_back("close " + std::to_string(reg(R_A0))); });
    fake_fn(dl::dl_memstick_check::address, [this] {
      log.push_back("memstick");
      reg(R_V0) = memstick;
    });
    fake_fn(dl::dl_view_exit::address, [this] { log.push_back("exit"); });
    fake_fn(dl::dl_view_restart_step16::address, [this] { log.push_back("restart16"); });
    // Logs the distance from the target's start, which makes the skipped prefix visible as "url
    // 7".
    fake_fn(dl::dl_request_url_set::address, [this] { log.push_back("url " + std::to_string(reg(R_A0) - TARGET)); });
    fake_fn(dl::dl_download_file_name::address, [this] { reg(R_V0) = FILE_NAME; });
    // The text is never read: the log names which prefix was passed, and "strlen ?" would show any
    // other pointer.
    fake_fn(eb::strlen::address, [this] {
      log.push_back(reg(R_A0) == DL_LINK_PREFIX_A ? "strlen a" : reg(R_A0) == DL_LINK_PREFIX_B ? "strlen b" : "strlen ?");
      reg(R_V0) = prefix_length;
    });
    // Checks the pointers and logs the size but copies nothing, so no test here sees the name
    // itself arrive.
    fake_fn(eb::memcpy::address, [this] {
      EXPECT_EQ(reg(R_A0), DL_TASK_STATE + DL_TASK_STATE_DOWNLOAD_NAME);
      EXPECT_EQ(reg(R_A1), FILE_NAME);
      log.push_back("memcpy " + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::memset::address, [this] {
      EXPECT_EQ(reg(R_A2), 4u);
      // Really fills the memory, because the reset test reads the request word afterwards.
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, static_cast<u8>(reg(R_A1)));
    });
  }
  // The bits stay set until the next call of this helper, so several runs can share one press.
  void pressed(u32 p) { psp_store_u16(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_PRESSED, static_cast<u16>(p)); }
  u8 ts8(u32 f) { return psp_load_u8(DL_TASK_STATE + f); }
  void ts8(u32 f, u32 v) { psp_store_u8(DL_TASK_STATE + f, static_cast<u8>(v)); }
  u8 ui8(u32 f) { return psp_load_u8(UI + f); }
  // Clears the log first, so an expectation covers a single run.
  void run(u32 entry) {
    log.clear();
    call(entry);
  }
};

TEST_F(DialogStepsTest, RequestResetDropsTheDownload) {
  // Starts with all bits set, so the zero found later must come from the reset.
  psp_store_u32(REQUEST_WORD, 0xFFFFFFFF);
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_LINK_ELEMENT, 12);
  ts8(DL_TASK_STATE_DOWNLOAD_NAME, 'a');
  ts8(DL_TASK_STATE_DOWNLOAD_NAME + 1, 'b');
  ts8(DL_TASK_STATE_SAVE_SLOT, 3);
  run(dl::dl_download_request_reset::address);
  EXPECT_EQ(log, (std::vector<std::string>{"reset"}));
  // The task state receives the word's address, and the word itself is zeroed.
  EXPECT_EQ(psp_load_u32(DL_TASK_STATE + DL_TASK_STATE_DOWNLOAD_REQUEST), REQUEST_WORD);
  EXPECT_EQ(psp_load_u32(REQUEST_WORD), 0u);
  EXPECT_EQ(psp_load_u16(DL_TASK_STATE + DL_TASK_STATE_LINK_ELEMENT), 0xFFFFu);
  EXPECT_EQ(ts8(DL_TASK_STATE_DOWNLOAD_NAME), 0u);
  // The second byte survives: emptying the name touches its first byte alone.
  EXPECT_EQ(ts8(DL_TASK_STATE_DOWNLOAD_NAME + 1), 'b');
  EXPECT_EQ(ts8(DL_TASK_STATE_SAVE_SLOT), 0u);
}

TEST_F(DialogStepsTest, LeavePrompt) {
  struct Case {
    u32 decision;
    std::vector<std::string> log;
    u32 hold;
  };
  // 1 and 2 act; 0 and 3 just step the cursor and leave the hold at 0.
  const Case cases[] = {{2, {"cursor 2", "close 0"}, 0},
                        {0x102, {"cursor 2", "close 0"}, 0},  // the decision is read as a byte
                        {1, {"cursor 2", "exit", "op 36"}, 30},
                        {0, {"cursor 2"}, 0},
                        {3, {"cursor 2"}, 0}};
  for (const Case& c : cases) {
    // Clears the hold left by the case that confirms.
    ts8(DL_TASK_STATE_START_COUNTDOWN, 0);
    decision = c.decision;
    run(dl::dl_step_prompt_leave::address);
    EXPECT_EQ(log, c.log) << c.decision;
    EXPECT_EQ(ts8(DL_TASK_STATE_START_COUNTDOWN), c.hold);
  }
}

TEST_F(DialogStepsTest, LeaveNoticeWaitsForTheHold) {
  ts8(DL_TASK_STATE_START_COUNTDOWN, 2);
  ts8(DL_TASK_STATE_LEAVE_KIND, 2);
  // CROSS is down from the first frame, so it is the hold that keeps the log empty.
  pressed(CROSS);
  run(dl::dl_step_notice_leave::address);
  EXPECT_EQ(ts8(DL_TASK_STATE_PANEL_REQUEST), 11u);
  EXPECT_EQ(ts8(DL_TASK_STATE_START_COUNTDOWN), 1u);
  run(dl::dl_step_notice_leave::address);  // the frame that brings it to 0 still ignores input
  EXPECT_EQ(ts8(DL_TASK_STATE_START_COUNTDOWN), 0u);
  EXPECT_TRUE(log.empty());
  // Kind 1 takes the other panel, 5, and also keeps the leave flag down, which needs kind 0.
  ts8(DL_TASK_STATE_LEAVE_KIND, 1);
  run(dl::dl_step_notice_leave::address);
  EXPECT_EQ(ts8(DL_TASK_STATE_PANEL_REQUEST), 5u);
  EXPECT_EQ(log, (std::vector<std::string>{"op 4", "exit"}));
  EXPECT_EQ(ts8(DL_TASK_STATE_FAILURE_SHOWN), 1u);
  EXPECT_EQ(ts8(DL_TASK_STATE_LEAVE_FLAG), 0u);
}

TEST_F(DialogStepsTest, LeaveNoticeFlagAfterAFailure) {
  struct Case {
    u32 shown, kind, flag;
  };
  // 0x7F is the largest value that counts as shown; 0x80 is negative as a signed byte. The last
  // case fails on its kind alone.
  const Case cases[] = {{1, 0, 1}, {0x7F, 0, 1}, {0x80, 0, 0}, {0, 0, 0}, {1, 1, 0}};
  // CIRCLE does not leave the notice, so the flag is seen to change with no call made.
  pressed(CIRCLE);
  for (const Case& c : cases) {
    ts8(DL_TASK_STATE_LEAVE_FLAG, 0);
    ts8(DL_TASK_STATE_FAILURE_SHOWN, c.shown);
    ts8(DL_TASK_STATE_LEAVE_KIND, c.kind);
    run(dl::dl_step_notice_leave::address);
    EXPECT_EQ(ts8(DL_TASK_STATE_LEAVE_FLAG), c.flag) << c.shown << " " << c.kind;
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(DialogStepsTest, LinkOpenPrompt) {
  psp_store_u32(DL_ELEM_TABLE + 4 * 3, ELEMENT);
  psp_store_u32(ELEMENT + DL_PROC_NODE_TARGET, TARGET);
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_LINK_ELEMENT, 3);
  decision = 1;
  // The mode picks the prefix that is measured; everything after that is the same for both.
  for (u32 mode : {0u, 1u}) {
    ts8(DL_TASK_STATE_LINK_MODE, mode);
    run(dl::dl_step_prompt_link_open::address);
    EXPECT_EQ(log, (std::vector<std::string>{"cursor 2", mode == 0 ? "strlen a" : "strlen b", "url 7", "restart16"}));
    EXPECT_EQ(ts8(DL_TASK_STATE_PANEL_REQUEST), 8u);
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_DIALOG), 11u);
  }
  // This run also resets the link element to 0xFFFF, which does no harm to the last run: without a
  // decision the element is not read.
  decision = 2;
  run(dl::dl_step_prompt_link_open::address);
  EXPECT_EQ(log, (std::vector<std::string>{"cursor 2", "reset", "close 0"}));
  decision = 0;
  run(dl::dl_step_prompt_link_open::address);
  EXPECT_EQ(log, (std::vector<std::string>{"cursor 2"}));
}

TEST_F(DialogStepsTest, ConfirmContinue) {
  // A press of another button returns before the panel is looked at.
  pressed(CIRCLE);
  run(dl::dl_step_confirm_continue::address);
  EXPECT_TRUE(log.empty());
  pressed(CROSS);
  ts8(DL_TASK_STATE_PANEL_REQUEST, 9);
  run(dl::dl_step_confirm_continue::address);
  EXPECT_EQ(log, (std::vector<std::string>{"op 5", "reset", "close 1"}));
  EXPECT_EQ(ts8(DL_TASK_STATE_STEP), 5u);
  // Mode 2 stands for any non-zero mode, which leads to dialog 37.
  for (u32 mode : {0u, 2u}) {
    // Cleared so that the check at the end shows this path leaves STEP alone.
    ts8(DL_TASK_STATE_STEP, 0);
    ts8(DL_TASK_STATE_PANEL_REQUEST, 3);
    ts8(DL_TASK_STATE_LINK_MODE, mode);
    // The option line and the savedata step start non-zero, so their zeros below are the step's
    // own writes.
    psp_store_u8(UI + DL_PAGE_UI_STATE_OPTION_LINE, 2);
    ts8(DL_TASK_STATE_SAVEDATA_STEP, 4);
    run(dl::dl_step_confirm_continue::address);
    EXPECT_EQ(log, (std::vector<std::string>{"op 4"}));
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_DIALOG), mode == 0 ? 20u : 37u);
    EXPECT_EQ(ts8(DL_TASK_STATE_PANEL_REQUEST), 17u);
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_LINE), 0u);
    EXPECT_EQ(ts8(DL_TASK_STATE_SAVEDATA_STEP), 0u);
    EXPECT_EQ(ts8(DL_TASK_STATE_STEP), 0u);
  }
}

TEST_F(DialogStepsTest, CancelNoticeOnce) {
  for (u32 other : {CROSS, 0x0001u, 0x1000u, 0x8000u}) {  // only CIRCLE's own bit counts
    pressed(other);
    run(dl::dl_step_cancel_notice::address);
    EXPECT_TRUE(log.empty()) << other;
  }
  pressed(CIRCLE);
  run(dl::dl_step_cancel_notice::address);
  EXPECT_EQ(log, (std::vector<std::string>{"op 5", "reset"}));
  EXPECT_EQ(ts8(DL_TASK_STATE_PANEL_REQUEST), 10u);
  EXPECT_EQ(ui8(DL_PAGE_UI_STATE_DIALOG), 13u);
  EXPECT_EQ(psp_load_u16(DL_TASK_STATE + DL_TASK_STATE_NOTICE_FRAMES), 90u);
  EXPECT_EQ(ts8(DL_TASK_STATE_PAGE_STATE), 10u);
  EXPECT_EQ(ts8(DL_TASK_STATE_STEP), 5u);
  // CIRCLE is still pressed, but PAGE_STATE is now 10 and the step returns at once.
  run(dl::dl_step_cancel_notice::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(DialogStepsTest, TimedNoticeClosesOnThe90thFrame) {
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_NOTICE_FRAMES, 90);
  // Calls 1 to 89 leave the log empty; call 90 takes the count from 1 to 0 and closes.
  for (int frame = 1; frame <= 90; ++frame) {
    run(dl::dl_step_close_after_delay::address);
    EXPECT_EQ(log.empty(), frame < 90) << frame;
  }
  EXPECT_EQ(log, (std::vector<std::string>{"close 3"}));
  run(dl::dl_step_close_after_delay::address);  // below 0 it closes again
  EXPECT_EQ(log, (std::vector<std::string>{"close 3"}));
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_NOTICE_FRAMES, 0x8000);  // wraps to 32767
  run(dl::dl_step_close_after_delay::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(DialogStepsTest, TakeName) {
  // The decision is already to confirm, so the failed check is what stops the prompt.
  memstick = 1;
  decision = 1;
  run(dl::dl_step_prompt_take_name::address);
  EXPECT_EQ(log, (std::vector<std::string>{"memstick"}));
  memstick = 0;
  ts8(DL_TASK_STATE_SAVEDATA_STEP, 3);
  // The entry routine jumps to the step, so both must leave the same log and fields.
  for (u32 entry : std::vector<u32>{dl::dl_step_prompt_take_name::address, dl::dl_step_prompt_take_name_entry::address}) {
    run(entry);
    EXPECT_EQ(log, (std::vector<std::string>{"memstick", "cursor 2", "memcpy 257"}));
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_DIALOG), 21u);
    EXPECT_EQ(ts8(DL_TASK_STATE_PANEL_REQUEST), 18u);
    EXPECT_EQ(ts8(DL_TASK_STATE_SAVEDATA_STEP), 0u);
  }
  decision = 2;
  run(dl::dl_step_prompt_take_name::address);
  EXPECT_EQ(log, (std::vector<std::string>{"memstick", "cursor 2", "reset", "close 0"}));
}

TEST_F(DialogStepsTest, TakeNameChecked) {
  // A single "memstick" shows that the inner step was not entered.
  memstick = 1;
  run(dl::dl_step_prompt_take_name_checked::address);
  EXPECT_EQ(log, (std::vector<std::string>{"memstick"}));
  memstick = 0;
  run(dl::dl_step_prompt_take_name_checked::address);  // the step checks once more
  EXPECT_EQ(log, (std::vector<std::string>{"memstick", "memstick", "cursor 2"}));
}

TEST_F(DialogStepsTest, EmptySteps) {
  for (u32 entry : std::vector<u32>{dl::psp_func_09A71B30::address, dl::dl_nop_d::address, dl::dl_nop_e::address}) {
    // A mark in v0: the empty steps must return without changing it.
    reg(R_V0) = 5;
    run(entry);
    EXPECT_EQ(reg(R_V0), 5u);
  }
  EXPECT_TRUE(log.empty());
}
