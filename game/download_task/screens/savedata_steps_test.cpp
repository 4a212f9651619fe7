/*
 * Drives four savedata step routines against a faked service switch and checks what each one asks
 * for and what it leaves in the task and page state. The step byte picks the branch: 0 starts an
 * operation, 1 polls its result, -100 waits for a message to end and -110 waits for the operation
 * to end. A test sets that byte and the fake's answers, calls run(), then compares the log, the
 * step byte and the state bytes. run() clears the log and plants marker values first, so an
 * expected value equal to its marker means the routine left that byte as it was. The step byte is
 * not reset by run(), so two runs in a row continue one sequence.
 */
#include "game/download_task/screens/page_view_test_fixture.h"

namespace dl = game::download_task;
using namespace page_view_test;

namespace {

// Guest addresses handed to the steps as the request block and the name pointer. The fake logs
// pointers as distances from these, so "0 0" in a record entry means both arrived unshifted.
constexpr u32 DATA_BLOCK = 0x08A30000;
constexpr u32 NAME = 0x08A31000;
// Negative steps held as u32 for the setter. The state keeps one byte, so -100 is stored as 0x9C
// and -110 as 0x92.
constexpr u32 MESSAGE = static_cast<u32>(-100), WAIT_END = static_cast<u32>(-110);

}  // namespace

// The service switch is faked: operation 13 answers from busy/result, 17 from message_busy, 14
// writes check_answer to the check word it is given. Every call is logged with its argument
// (addresses as frame offsets or names).
class SavedataStepsTest : public PageViewTest {
 protected:
  // The fake reads these at the moment of each call, so a test can change them between two runs
  // and the next poll sees the new answer.
  u32 busy = 0, result = 0, message_busy = 0, check_answer = 1;
  u32 frame = 0;  // the step's sp, seen in its calls
  void SetUp() override {
    PageViewTest::SetUp();
    fake_fn(dl::dl_service_call::address, [this] {
      const u32 op = reg(R_A0), arg = reg(R_A1);
      frame = reg(R_SP);
      std::string a = std::to_string(arg);
      // A stack argument is logged as its distance from sp, within 64 bytes. The expected strings
      // therefore pin where each step keeps its block in its frame, as "sp+40" does.
      if (arg >= reg(R_SP) && arg < reg(R_SP) + 64) a = "sp+" + std::to_string(arg - reg(R_SP));
      if (arg == DL_LOAD_CHECK_A) a = "check a";
      if (arg == DL_LOAD_CHECK_B) a = "check b";
      if (arg == DL_TASK_STATE + DL_TASK_STATE_LINK_FLAGS) a = "link flags";
      log.push_back("op " + std::to_string(op) + " " + a);
      // The polled block is two words: the busy word, then the result at +4.
      if (op == 13) {
        psp_store_u32(arg, busy);
        psp_store_u32(arg + 4, result);
      }
      if (op == 17) psp_store_u32(arg, message_busy);
      if (op == 14) psp_store_u32(arg, check_answer);
      // These two operations add a second entry with the three words of their record. The first is
      // printed as signed, so an index of -1 reads as "-1".
      if (op == 11 || op == 10) {
        log.push_back("record " + std::to_string(static_cast<s32>(psp_load_u32(arg))) + " " +
                      std::to_string(psp_load_u32(arg + 4) - DATA_BLOCK) + " " + std::to_string(psp_load_u32(arg + 8) - NAME));
      }
    });
    logged(dl::dl_download_request_reset::address, "reset");
    fake_fn(dl::dl_prompt_close::address, [this] { log.push_back("close " + std::to_string(reg(R_A0))); });
    logged(dl::dl_save_slots_scan::address, "scan");
    ts32(DL_TASK_STATE_DOWNLOAD_REQUEST, DATA_BLOCK);
    psp_store_u32(DL_DOWNLOAD_NAME_PTR, NAME);
  }
  void step(u32 s) { ts8(DL_TASK_STATE_SAVEDATA_STEP, s); }
  // Sign-extends the stored byte, so 0x9C reads back as -100 and compares directly with the
  // tables.
  s32 step() { return static_cast<s8>(ts8(DL_TASK_STATE_SAVEDATA_STEP)); }
  // Markers are 7, 6, 9 and 0. Set the step byte, flags and fake answers before calling this,
  // since the routine runs inside it.
  void run(u32 entry) {
    log.clear();
    ui8(DL_PAGE_UI_STATE_DIALOG, 7);
    ts8(DL_TASK_STATE_PANEL_REQUEST, 6);
    ui8(DL_PAGE_UI_STATE_OPTION_LINE, 9);
    ui8(DL_PAGE_UI_STATE_PENDING_LINE, 0);
    call(entry);
  }
  // With 7 and 6 this asserts that the dialog and panel request still hold run()'s markers.
  void expect_dialog(u32 step, u32 code) {
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_DIALOG), step);
    EXPECT_EQ(ts8(DL_TASK_STATE_PANEL_REQUEST), code);
  }
};

using Log = std::vector<std::string>;

const u32 LOAD_A = dl::dl_step_savedata_load_a::address;
const u32 LOAD_B = dl::dl_step_savedata_load_b::address;
const u32 SAVE_A = dl::dl_step_savedata_save_a::address;
const u32 SAVE_B = dl::dl_step_savedata_save_b::address;

TEST_F(SavedataStepsTest, OtherStepsDoNothing) {
  for (u32 entry : {LOAD_A, LOAD_B, SAVE_A, SAVE_B}) {
    // None of these is a handled step; 0xFF and 0x80 are -1 and -128 as signed bytes. The empty
    // log shows that not even a poll is made.
    for (u32 s : {2u, 5u, 0xFFu, 0x80u}) {
      step(s);
      run(entry);
      EXPECT_TRUE(log.empty());
      expect_dialog(7, 6);
      EXPECT_EQ(ts8(DL_TASK_STATE_SAVEDATA_STEP), s);
    }
  }
}

TEST_F(SavedataStepsTest, WaitForTheEndThenClose) {
  struct Case {
    u32 entry;
    std::string record;
  };
  for (const Case& c : {Case{LOAD_A, "sp+24"}, Case{LOAD_B, "sp+24"}, Case{SAVE_A, "sp+28"}, Case{SAVE_B, "sp+24"}}) {
    step(WAIT_END);
    busy = 1;
    run(c.entry);
    EXPECT_EQ(log, (Log{"op 13 " + c.record}));
    busy = 0;
    run(c.entry);
    EXPECT_EQ(log, (Log{"op 13 " + c.record, "reset", "close 0"}));
    // Closing does not move the step on: it is still -110 after the reset.
    EXPECT_EQ(step(), -110);
  }
}

TEST_F(SavedataStepsTest, StartThenRunning) {
  struct Case {
    u32 entry, absent;
    Log log;
  };
  // The absent word selects the save operation: SAVE_A uses 10 for 0 and 11 for 1, SAVE_B uses 31
  // and 32. Both loads start with operation 9. Slot 3 reaches SAVE_A's record as index 2, one
  // less.
  const Case cases[] = {
      {LOAD_A, 0, {"op 9 0"}},
      {LOAD_B, 1, {"op 9 0"}},
      {SAVE_A, 0, {"op 10 sp+52", "record 2 0 0"}},
      {SAVE_A, 1, {"op 11 sp+52", "record 2 0 0"}},
      {SAVE_B, 0, {"op 31 " + std::to_string(DATA_BLOCK)}},
      {SAVE_B, 1, {"op 32 " + std::to_string(DATA_BLOCK)}},
  };
  for (const Case& c : cases) {
    step(0);
    ts8(DL_TASK_STATE_SAVE_SLOT, 3);
    psp_store_u32(DL_SAVEDATA_ABSENT, c.absent);
    run(c.entry);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(step(), 1);
    busy = 1;  // then polled while busy: nothing
    run(c.entry);
    EXPECT_EQ(log.size(), 1u);
    // Compares just the operation, because the block's offset differs between steps: sp+44 in
    // SAVE_A, sp+40 in the others.
    EXPECT_EQ(log[0].substr(0, 6), "op 13 ");
    EXPECT_EQ(step(), 1);
    expect_dialog(7, 6);
    busy = 0;
  }
  step(0);
  ts8(DL_TASK_STATE_SAVE_SLOT, 0);  // no slot: the index -1
  run(SAVE_A);
  EXPECT_EQ(log[1], "record -1 0 0");
}

TEST_F(SavedataStepsTest, LoadResults) {
  struct Case {
    u32 entry, result, check;
    Log log;
    s32 step;
    u32 dialog, code, cursor, flag, absent;
  };
  const u32 absent_unchanged = 7;
  // Result 0 leads to operation 14, whose answer decides between going on and the message step.
  // 0x80110307 goes on without that check and sets absent to 1. Result 2 returns to step 0 with
  // the flag untouched. The other codes go to operation 15 and step -100, with the flag telling
  // them apart: 0 for 0x80110306, 1 for 0x80110308. When LOAD_B goes on it also opens dialog 38,
  // with code 14 after result 0 and 12 after 0x80110307.
  const Case cases[] = {
      {LOAD_A, 0, 1, {"op 13 sp+40", "op 14 check a", "scan", "op 4 0"}, 1, 7, 6, 9, 1, 0},
      {LOAD_A, 0, 0, {"op 13 sp+40", "op 14 check a", "op 16 0"}, -100, 7, 6, 9, 0, absent_unchanged},
      {LOAD_A, 2, 1, {"op 13 sp+40"}, 0, 7, 6, 9, 5, absent_unchanged},
      {LOAD_A, 0x80110307, 1, {"op 13 sp+40", "scan", "op 4 0"}, 1, 7, 6, 9, 1, 1},
      {LOAD_A, 0x80110306, 1, {"op 13 sp+40", "op 15 sp+40"}, -100, 7, 6, 9, 0, absent_unchanged},
      {LOAD_A, 0x80110309, 1, {"op 13 sp+40", "op 15 sp+40"}, -100, 7, 6, 9, 0, absent_unchanged},
      {LOAD_A, 0x80110308, 1, {"op 13 sp+40", "op 15 sp+40"}, -100, 7, 6, 9, 1, absent_unchanged},
      {LOAD_B, 0, 1, {"op 13 sp+40", "op 14 check b", "op 4 0", "op 33 link flags"}, 1, 38, 14, 2, 1, 0},
      {LOAD_B, 0, 0, {"op 13 sp+40", "op 14 check b", "op 16 0"}, -100, 7, 6, 9, 0, absent_unchanged},
      {LOAD_B, 2, 1, {"op 13 sp+40"}, 0, 7, 6, 9, 5, absent_unchanged},
      {LOAD_B, 0x80110307, 1, {"op 13 sp+40", "op 4 0"}, 1, 38, 12, 2, 1, 1},
      {LOAD_B, 0x80110306, 1, {"op 13 sp+40", "op 15 sp+40"}, -100, 7, 6, 9, 0, absent_unchanged},
      {LOAD_B, 1, 1, {"op 13 sp+40", "op 15 sp+40"}, -100, 7, 6, 9, 1, absent_unchanged},
  };
  for (const Case& c : cases) {
    step(1);
    result = c.result;
    check_answer = c.check;
    const u32 flag = c.entry == LOAD_A ? DL_LOAD_CHECK_A : DL_LOAD_CHECK_B;
    // 5 is neither 0 nor 1, so finding it afterwards proves the flag was not written.
    psp_store_u32(flag, 5);
    psp_store_u32(DL_SAVEDATA_ABSENT, absent_unchanged);
    run(c.entry);
    SCOPED_TRACE(c.result);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(step(), c.step);
    expect_dialog(c.dialog, c.code);
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_LINE), c.cursor);
    EXPECT_EQ(psp_load_u32(flag), c.flag);
    EXPECT_EQ(psp_load_u32(DL_SAVEDATA_ABSENT), c.absent);
  }
}

TEST_F(SavedataStepsTest, SaveResults) {
  struct Case {
    u32 entry, result;
    Log log;
    s32 step;
    u32 dialog, code, flag;
  };
  // Results 0 and 2 leave the step at 1 and differ in the operation sent, 35 or 46; 0 also opens a
  // dialog. Other results go to step -100 and set the failure flag, 1 for 0x80110383 and 0 for
  // 0x80110384 or 3.
  const Case cases[] = {
      {SAVE_A, 0, {"op 13 sp+44", "op 35 0"}, 1, 22, 19, 5},
      {SAVE_A, 2, {"op 13 sp+44", "op 46 0"}, 1, 7, 6, 5},
      {SAVE_A, 0x80110383, {"op 13 sp+44", "op 15 sp+44"}, -100, 7, 6, 1},
      {SAVE_A, 0x80110384, {"op 13 sp+44", "op 15 sp+44"}, -100, 7, 6, 0},
      {SAVE_B, 0, {"op 13 sp+40", "op 35 0"}, 1, 40, 19, 5},
      {SAVE_B, 2, {"op 13 sp+40", "op 46 0"}, 1, 7, 6, 5},
      {SAVE_B, 0x80110383, {"op 13 sp+40", "op 15 sp+40"}, -100, 7, 6, 1},
      {SAVE_B, 3, {"op 13 sp+40", "op 15 sp+40"}, -100, 7, 6, 0},
  };
  for (const Case& c : cases) {
    step(1);
    result = c.result;
    const u32 flag = c.entry == SAVE_A ? DL_SAVE_FAIL_A : DL_SAVE_FAIL_B;
    psp_store_u32(flag, 5);
    // The block's first word and the link flags hold different bits, so a merge shows: after
    // SAVE_B succeeds 0x1 and 0x4 give 0x5, while the other rows keep 0x1.
    psp_store_u32(DATA_BLOCK, 0x4);
    ts32(DL_TASK_STATE_LINK_FLAGS, 0x1);
    run(c.entry);
    SCOPED_TRACE(c.result);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(step(), c.step);
    expect_dialog(c.dialog, c.code);
    EXPECT_EQ(psp_load_u32(flag), c.flag);
    EXPECT_EQ(ts32(DL_TASK_STATE_LINK_FLAGS), c.entry == SAVE_B && c.result == 0 ? 0x5 : 0x1);
  }
}

TEST_F(SavedataStepsTest, MessageOver) {
  struct Case {
    u32 entry, flag_value;
    std::string poll;
    Log after;
    u32 dialog, code, line;
  };
  // The flag left by the result step picks the ending, with opposite senses: a load opens its
  // dialog on 0, a save on 1. The other value resets and closes, leaving the dialog bytes alone.
  const Case cases[] = {
      {LOAD_A, 0, "sp+32", {}, 24, 21, 2},
      {LOAD_A, 1, "sp+32", {"reset", "close 0"}, 7, 6, 0},
      {LOAD_B, 0, "sp+32", {}, 24, 21, 2},
      {LOAD_B, 1, "sp+32", {"reset", "close 0"}, 7, 6, 0},
      {SAVE_A, 1, "sp+36", {}, 23, 20, 2},
      {SAVE_A, 0, "sp+36", {"reset", "close 0"}, 7, 6, 0},
      {SAVE_B, 1, "sp+32", {}, 23, 20, 2},
      {SAVE_B, 0, "sp+32", {"reset", "close 0"}, 7, 6, 0},
  };
  for (const Case& c : cases) {
    const u32 flag = c.entry == LOAD_A   ? DL_LOAD_CHECK_A
                     : c.entry == LOAD_B ? DL_LOAD_CHECK_B
                     : c.entry == SAVE_A ? DL_SAVE_FAIL_A
                                         : DL_SAVE_FAIL_B;
    psp_store_u32(flag, c.flag_value);
    step(MESSAGE);
    message_busy = 1;
    run(c.entry);
    EXPECT_EQ(log, (Log{"op 17 " + c.poll}));
    expect_dialog(7, 6);
    message_busy = 0;
    run(c.entry);
    Log expected{"op 17 " + c.poll};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(log, expected);
    expect_dialog(c.dialog, c.code);
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_PENDING_LINE), c.line);
    // Both endings leave the step at -100.
    EXPECT_EQ(step(), -100);
  }
}
