/*
 * Drives settings_save_update one call at a time and checks the state it leaves, its return value
 * and the ordered log of its calls. The usual path runs through states 0, 1, 4, 2, 3, 5, 7 and 6:
 * ask, read two files, load the old save, verify it, confirm, seal, save. A missing save goes from
 * 2 straight to 7; failures show a message in 9, which leads to a delete question or back to 0.
 * Tests enter the flow midway with set_state, so they first store the manager fields that matter
 * there.
 */
#include "game/eboot/savedata_dialogs/flow_test_fixture.h"

namespace {

using namespace flow_test;
namespace g = game::eboot;

class SettingsSaveTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // The position in this list is the state number, so the order must match the numbers used
    // below: settings_save_files_wait is 4, settings_save_ask_delete_broken is 13. State 12 is
    // expected to do nothing.
    write_table(0x08932280,
                {g::settings_save_begin::address, g::settings_save_ask::address, g::settings_save_load_poll::address,
                 g::settings_save_check_wait::address, g::settings_save_files_wait::address,
                 g::settings_save_confirm::address, g::settings_save_save_poll::address,
                 g::settings_save_seal_wait::address, g::settings_save_stick_wait::address,
                 g::settings_save_message_wait::address, g::settings_save_ask_delete_full::address,
                 g::settings_save_delete_wait::address, 0x08800000, g::settings_save_ask_delete_broken::address});
    logged(g::screen_fade_start_black::address, "fade", 3);
    psp_store_u8(MGR + SAVE_MANAGER_MEMSTICK_PRESENT, 1);
  }
  // The tests expect 0 while the flow goes on, 1 once the save has succeeded and 2 when the first
  // question is declined.
  u32 run(std::vector<u32> buttons = {}) { return frame(g::settings_save_update::address, buttons); }
  void expect_state(u32 s) { EXPECT_EQ(state(), s); }
};

const Log WAIT = {"box 16 84 448 104", "text 240 96 0"};
const Log SAVING = {"box 16 84 448 104", "text 240 112 20"};
Log then(Log l, const Log& tail) {
  l.insert(l.end(), tail.begin(), tail.end());
  return l;
}
// The expected lines in drawing order; choice is the highlighted answer.
Log question(u32 y, u32 text, u32 choice = 1) {
  return {"box 16 84 448 104", "text 240 " + num(y) + " " + num(text), "choices 184 160 " + num(choice) + " 1"};
}

TEST_F(SettingsSaveTest, StatesPastTheTableAndTheUnusedStateDoNothing) {
  for (u32 s : {12u, 14u, 99u}) {
    set_state(s);
    EXPECT_EQ(run({PAD_CROSS}), 0u);
    EXPECT_TRUE(log.empty());
    expect_state(s);
  }
}

TEST_F(SettingsSaveTest, FirstQuestionAndItsWordings) {
  EXPECT_EQ(run(), 0u);
  EXPECT_EQ(log, question(112, 23));
  expect_state(1);
  psp_store_u32(MGR + SAVE_MANAGER_FLOW_FLAGS, FLOW_FLAG_SECOND_WORDING | 1);
  // Declining returns 2 but leaves the state at 1, so the next call can still answer the question.
  EXPECT_EQ(run({PAD_CIRCLE}), 2u);
  EXPECT_EQ(log, then({"sound 0 20"}, question(112, 36)));
  expect_state(1);
  EXPECT_EQ(run({PAD_CROSS}), 0u);
  EXPECT_EQ(log, then({"sound 0 19", "read 12 " + FlowTest::hex(ICONS), "read 13 " + FlowTest::hex(PICTURE),
                       "clear " + FlowTest::hex(IMAGE) + " 1483008", "savedata " + num(MGR) + " 0"},
                      question(112, 36)));
  expect_state(4);
}

TEST_F(SettingsSaveTest, FilesWaitThenLoadResult) {
  set_state(4);
  read_status = 3;
  run();
  EXPECT_EQ(log, WAIT);
  expect_state(4);
  read_status = 0;
  run();
  expect_state(2);

  // Result 2 is settled by the abort status: 0 goes on to verify as a success does, 1 clears the
  // image and opens the load again, 5 is an error. The two broken codes set the broken flag, the
  // other errors clear it.
  struct Case {
    u32 result, abort_status;
    Log calls;
    u32 next, broken;
  } cases[] = {
      {0, 0, {"verify " + num(MGR) + " 1 0"}, 3, 0},
      {2, 0, {"verify " + num(MGR) + " 1 0"}, 3, 0},
      {2, 1, {"clear " + FlowTest::hex(IMAGE) + " 1483008", "savedata " + num(MGR) + " 0"}, 2, 0},
      {SAVEDATA_BROKEN, 0, {"error " + num(MGR) + " " + num(SAVEDATA_BROKEN)}, 9, 1},
      {SAVEDATA_BROKEN_B, 0, {"error " + num(MGR) + " " + num(SAVEDATA_BROKEN_B)}, 9, 1},
      {SAVEDATA_FULL, 0, {"error " + num(MGR) + " " + num(SAVEDATA_FULL)}, 9, 0},
      {2, 5, {"error " + num(MGR) + " 2"}, 9, 0},
  };
  for (const Case& c : cases) {
    set_state(2);
    finish_savedata(c.result, c.abort_status);
    // 7 is never an expected value, so a field left unwritten would show.
    psp_store_u8(MGR + SAVE_MANAGER_BROKEN_IMAGE, 7);
    psp_store_u32(MGR + SAVE_MANAGER_LAST_RESULT, 7);
    EXPECT_EQ(run(), 0u);
    EXPECT_EQ(log, then(c.calls, WAIT)) << c.result;
    expect_state(c.next);
    if (c.next == 9) {
      EXPECT_EQ(psp_load_u8(MGR + SAVE_MANAGER_BROKEN_IMAGE), c.broken);
      EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_LAST_RESULT), c.result);
    }
  }
  set_state(2);
  psp_store_u8(MGR + SAVE_MANAGER_SAVEDATA_ACTIVE, 1);
  run();
  EXPECT_EQ(log, WAIT);
}

TEST_F(SettingsSaveTest, NoSaveMakesANewHeader) {
  set_state(2);
  finish_savedata(SAVEDATA_NO_DATA);
  run();
  // The 14 bytes go to the start of the image and the 20 bytes to offset 16, so bytes 14 and 15
  // are not copied. State 7 follows directly, without verifying or asking.
  EXPECT_EQ(log, then({"copy " + FlowTest::hex(IMAGE) + " " + FlowTest::hex(GS + 0x6ADD8) + " 14",
                       "copy " + FlowTest::hex(IMAGE + 16) + " " + FlowTest::hex(GS + 0x6ADE8) + " 20",
                       "seal " + num(MGR)},
                      WAIT));
  expect_state(7);
}

TEST_F(SettingsSaveTest, CheckWaitTakesTheVerdict) {
  set_state(3);
  psp_store_u8(MGR + SAVE_MANAGER_WORKER_BUSY, 1);
  run();
  EXPECT_EQ(log, WAIT);
  finish_worker(1);
  run();
  EXPECT_EQ(log, WAIT);
  expect_state(5);
  EXPECT_EQ(psp_load_u8(MGR + SAVE_MANAGER_FOUND_FLAG), 1u);
  set_state(3);
  finish_worker(0);
  // Verdict 0 marks the save as broken although the load itself was accepted; LAST_RESULT takes
  // the load result stored here.
  psp_store_u32(MGR + SAVE_MANAGER_SAVEDATA_RESULT, 2);
  run();
  EXPECT_EQ(log, then({"message 2"}, WAIT));
  expect_state(9);
  EXPECT_EQ(psp_load_u8(MGR + SAVE_MANAGER_BROKEN_IMAGE), 1u);
  EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_LAST_RESULT), 2u);
}

TEST_F(SettingsSaveTest, ConfirmMergesTheHeader) {
  // The five words are joined by bitwise OR: 0xF0 and 0x0F give 0xFF. The equal pair 0x5 and 0x5
  // must stay 0x5, where a sum would give 0xA. The result has to reach both the game state and the
  // image.
  const u32 ours[5] = {0x1, 0x0, 0xF0, 0x80000000, 0x5};
  const u32 saved[5] = {0x2, 0x0, 0x0F, 0x1, 0x5};
  for (u32 i = 0; i < 5; ++i) {
    psp_store_u32(GS + 0x6ADE8 + 4 * i, ours[i]);
    psp_store_u32(IMAGE + 16 + 4 * i, saved[i]);
  }
  set_state(5);
  psp_store_u8(MGR + SAVE_MANAGER_CURSOR, 1);
  psp_store_u8(MGR + SAVE_MANAGER_FOUND_FLAG, 1);
  run();
  EXPECT_EQ(log, question(96, 24));
  expect_state(5);
  run({PAD_CROSS});
  EXPECT_EQ(log, then({"sound 0 19", "copy " + FlowTest::hex(IMAGE) + " " + FlowTest::hex(GS + 0x6ADD8) + " 14",
                       "seal " + num(MGR)},
                      question(96, 24)));
  expect_state(7);
  EXPECT_EQ(psp_load_u8(MGR + SAVE_MANAGER_FOUND_FLAG), 0u);
  const u32 merged[5] = {0x3, 0x0, 0xFF, 0x80000001, 0x5};
  for (u32 i = 0; i < 5; ++i) {
    EXPECT_EQ(psp_load_u32(GS + 0x6ADE8 + 4 * i), merged[i]);
    EXPECT_EQ(psp_load_u32(IMAGE + 16 + 4 * i), merged[i]);
  }
}

TEST_F(SettingsSaveTest, ConfirmAnswersAStickANetworkEventAndNo) {
  psp_store_u8(MGR + SAVE_MANAGER_FOUND_FLAG, 1);
  set_state(5);
  psp_store_u8(MGR + SAVE_MANAGER_CURSOR, 1);
  // This byte overrides a yes: the cross leads back to state 0 and nothing is sealed.
  psp_store_u8(NET_MONITOR + 13, 1);
  run({PAD_CROSS});
  expect_state(0);
  EXPECT_EQ(psp_load_u8(MGR + SAVE_MANAGER_FOUND_FLAG), 0u);
  EXPECT_FALSE(logged_line("seal " + num(MGR)));
  psp_store_u8(NET_MONITOR + 13, 0);
  set_state(5);
  psp_store_u8(MGR + SAVE_MANAGER_FOUND_FLAG, 1);
  run({PAD_CIRCLE});
  expect_state(0);
  EXPECT_EQ(psp_load_u8(MGR + SAVE_MANAGER_FOUND_FLAG), 0u);
  // No memory stick: any answer is ignored, then 30 calls of waiting.
  set_state(5);
  psp_store_u8(MGR + SAVE_MANAGER_MEMSTICK_PRESENT, 0);
  psp_store_u8(MGR + SAVE_MANAGER_FOUND_FLAG, 1);
  run({PAD_CROSS});
  expect_state(8);
  EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_COUNTDOWN), 30u);
  // The call that found no stick only set the count to 30. These 29 calls bring it to 1, and the
  // next one reaches 0 and gives up.
  for (int k = 0; k < 29; ++k) {
    run({PAD_CROSS});
    EXPECT_EQ(log, question(96, 24, 1));
    expect_state(8);
  }
  // Left at 1, this flag would make state 9 go on to the broken-save question.
  psp_store_u8(MGR + SAVE_MANAGER_BROKEN_IMAGE, 1);
  run();
  EXPECT_EQ(log, then({"message 61"}, question(96, 24)));
  expect_state(9);
  EXPECT_EQ(psp_load_u8(MGR + SAVE_MANAGER_BROKEN_IMAGE), 0u);
  EXPECT_EQ(psp_load_u8(MGR + SAVE_MANAGER_FOUND_FLAG), 0u);
  // The stick back in time returns to the question.
  set_state(8);
  // The count drops even in the call that finds the stick again, hence 9.
  psp_store_u32(MGR + SAVE_MANAGER_COUNTDOWN, 10);
  psp_store_u8(MGR + SAVE_MANAGER_MEMSTICK_PRESENT, 1);
  run();
  expect_state(5);
  EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_COUNTDOWN), 9u);
}

TEST_F(SettingsSaveTest, SealWaitAndSaveResult) {
  set_state(7);
  psp_store_u8(MGR + SAVE_MANAGER_WORKER_BUSY, 1);
  run();
  EXPECT_EQ(log, SAVING);
  // Unlike in state 3, a worker result of 0 is no failure here: the save is opened.
  finish_worker(0);
  run();
  EXPECT_EQ(log, then({"savedata " + num(MGR) + " 1"}, SAVING));
  expect_state(6);
  EXPECT_EQ(run(), 0u);
  EXPECT_EQ(log, SAVING);
  finish_savedata(2, 1);
  EXPECT_EQ(run(), 0u);
  EXPECT_EQ(log, then({"savedata " + num(MGR) + " 1"}, SAVING));
  finish_savedata(0);
  // Success does not leave state 6, so a second call plays the sound and returns 1 again.
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(run(), 1u);
    EXPECT_EQ(log, then({"sound 0 36"}, SAVING));
    expect_state(6);
  }
  finish_savedata(SAVEDATA_FULL);
  psp_store_u8(MGR + SAVE_MANAGER_BROKEN_IMAGE, 1);
  EXPECT_EQ(run(), 0u);
  EXPECT_EQ(log, then({"error " + num(MGR) + " " + num(SAVEDATA_FULL)}, SAVING));
  expect_state(9);
  EXPECT_EQ(psp_load_u8(MGR + SAVE_MANAGER_BROKEN_IMAGE), 0u);
  EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_LAST_RESULT), SAVEDATA_FULL);
}

TEST_F(SettingsSaveTest, MessageWaitLeadsToTheDeleteQuestions) {
  // The broken flag outranks the result: together with SAVEDATA_FULL it still gives 13. Without it
  // SAVEDATA_FULL gives 10 and the other code returns to 0. The cursor starts at 0, so the move to
  // 1 for the two questions can be seen.
  struct Case {
    u32 broken, last, next, cursor;
  } cases[] = {{1, 0, 13, 1}, {1, SAVEDATA_FULL, 13, 1}, {0, SAVEDATA_FULL, 10, 1}, {0, 0x80110385, 0, 0}};
  for (const Case& c : cases) {
    set_state(9);
    psp_store_u8(MGR + SAVE_MANAGER_CURSOR, 0);
    psp_store_u8(MGR + SAVE_MANAGER_BROKEN_IMAGE, c.broken);
    psp_store_u32(MGR + SAVE_MANAGER_LAST_RESULT, c.last);
    psp_store_u8(MGR + SAVE_MANAGER_MSG_ACTIVE, 1);
    run();
    expect_state(9);
    psp_store_u8(MGR + SAVE_MANAGER_MSG_ACTIVE, 0);
    EXPECT_EQ(run(), 0u);
    EXPECT_TRUE(log.empty());
    expect_state(c.next);
    EXPECT_EQ(cursor(), c.cursor);
  }
}

TEST_F(SettingsSaveTest, DeleteQuestionsOpenTheDeleteDialogOverADimmedScreen) {
  for (u32 s : {10u, 13u}) {
    const u32 y = s == 10 ? 96 : 112, text = s == 10 ? 5 : 35;
    set_state(s);
    psp_store_u8(MGR + SAVE_MANAGER_CURSOR, 1);
    run();
    EXPECT_EQ(log, question(y, text));
    run({PAD_CIRCLE});
    expect_state(0);
    set_state(s);
    psp_store_u8(FADE + 41, 0);
    run({PAD_CROSS});
    EXPECT_EQ(log, then({"sound 0 19", "savedata " + num(MGR) + " 7", "fade " + num(FADE) + " 4 1"}, question(y, text)));
    expect_state(11);
    EXPECT_EQ(psp_load_u8(FADE + 41), 192u);
  }
  // The last round left state 11 with the dialog active. Nothing is drawn until the active flag
  // clears; then the fade is called with 0 and the flow returns to state 0.
  EXPECT_EQ(run(), 0u);
  EXPECT_TRUE(log.empty());
  expect_state(11);
  psp_store_u8(MGR + SAVE_MANAGER_SAVEDATA_ACTIVE, 0);
  EXPECT_EQ(run(), 0u);
  EXPECT_EQ(log, (Log{"fade " + num(FADE) + " 4 0"}));
  expect_state(0);
}

}  // namespace
