/*
 * Runs the boot load, the task load and the prompt chain one frame at a time against faked game
 * routines. A test puts the SaveManager into a state, sets the result that a request, worker or
 * dialog would have left, and calls the step with the buttons pressed. It then compares the
 * ordered call log, the next state and the return value. State, cursor and flags stay in guest
 * memory between frames, so later calls in a test often depend on earlier ones.
 */
#include "game/eboot/savedata_dialogs/flow_test_fixture.h"
#include "game_records/eboot/work_area.h"

namespace {

using namespace flow_test;
namespace g = game::eboot;

// Guest address of the free-space record that SetUp links to the manager; its free kilobytes are
// at +8.
constexpr u32 MS_FREE = 0x09360000;

// What the wait box leaves in the log. The load steps draw it last, so it ends the expected log of
// a frame that is still waiting.
const Log WAIT = {"box 16 84 448 104", "text 240 96 0"};
// Takes the first log by value, so the shared constants such as WAIT stay unchanged.
Log then(Log l, const Log& tail) {
  l.insert(l.end(), tail.begin(), tail.end());
  return l;
}

class StartupFlowTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // The boot step jumps through this table, so entry n must be the label of state n. The order
    // is not that of the addresses: state 3 is 0x088bea7c, but state 4 is the lower 0x088be978.
    write_table(0x089322B8, {0x088be5d0, 0x088be600, 0x088be740, 0x088bea7c, 0x088be978, 0x088be8f0, 0x088be990,
                             0x088bea00, 0x088bec24, 0x088bec64, 0x088beda4, 0x088bee90});
    // The number is how many arguments go into the log line, so this one gives the text system and
    // the layer.
    logged(g::text_set_layer::address, "layer", 2);
    logged(g::ui_emit_2d_state::address, "2d", 1);
    logged(g::ge_texfilter_draw_by_kind::address, "filter", 2);
    logged(g::sound_mode_set::address, "sound_mode", 2);
    logged(g::sound_set_effect_level::address, "effect_level", 2);
    logged(g::sound_set_second_level::address, "second_level", 2);
    logged(g::ui_rotated_sprite_draw_b::address, "cursor_sprite", 8);
    fake_fn(g::block_checksum_verify::address, [this] {
      log.push_back("checksum");
      reg(R_V0) = checksum_ok;
    });
    psp_store_u32(MGR + SAVE_MANAGER_MS_FREE_RECORD, MS_FREE);
    // Present by default; otherwise state 10 would take its missing memory stick branch before
    // looking at the network or the buttons.
    psp_store_u8(MGR + SAVE_MANAGER_MEMSTICK_PRESENT, 1);
    // The current language, which store_language puts into the settings; tests look for this 3 at
    // GS + 0x6ADD8.
    psp_store_u32(WORK + WORK_AREA_LANGUAGE, 3);
  }
  u32 checksum_ok = 1;
  // The boot step's log after its frame start.
  u32 boot(std::vector<u32> buttons = {}) {
    const u32 v = frame(g::save_load_boot_step::address, buttons);
    const Log start = {"layer " + num(TEXT_SYS) + " 0", "2d " + num(MENU_CTX), "filter " + num(MENU_CTX) + " 9"};
    // The frame's drawing setup must come first whatever the state. The min keeps the range inside
    // a log shorter than three lines, which then fails the comparison.
    EXPECT_EQ(Log(log.begin(), log.begin() + std::min<size_t>(3, log.size())), start);
    EXPECT_EQ(psp_load_u8(MENU_CTX + 1332), 9u);
    // Removes the setup lines so that tests compare just what the state itself did.
    log.erase(log.begin(), log.begin() + std::min<size_t>(3, log.size()));
    return v;
  }
  u32 task(std::vector<u32> buttons = {}) { return frame(g::save_load_task_step::address, buttons); }
  u32 prompt(std::vector<u32> buttons = {}) { return frame(g::confirm_prompt_chain_step::address, buttons); }
};

TEST_F(StartupFlowTest, BootStartsTheLoadAndStopsPastTheTable) {
  psp_store_u8(MGR + SAVE_MANAGER_IMAGE_PREPARED, 1);
  EXPECT_EQ(boot(), 0u);
  // State 0 runs on into state 1 within the same call, and the request is still active there, so
  // the wait box follows at once.
  EXPECT_EQ(log, then({"clear " + FlowTest::hex(IMAGE) + " 1483008", "savedata " + num(MGR) + " 0"}, WAIT));
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(cursor(), 1u);
  EXPECT_EQ(psp_load_u8(MGR + SAVE_MANAGER_IMAGE_PREPARED), 0u);
  // The table has states 0 to 11, so 12 is the first value that must skip the jump; even cross
  // does nothing.
  set_state(12);
  EXPECT_EQ(boot({PAD_CROSS}), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(StartupFlowTest, BootMainLoadResultAndTheLanguage) {
  // Result 2 is decided by the abort status: 0 counts as success, 1 repeats the load and 2 is
  // reported as an error. Success goes straight to the wait box and leaves the language alone.
  struct Case {
    u32 result, abort_status;
    Log calls;
    u32 next;
    bool language;
  } cases[] = {
      {0, 0, {"verify " + num(MGR) + " 0 0"}, 2, false},
      {2, 0, {"verify " + num(MGR) + " 0 0"}, 2, false},
      {2, 1, {"clear " + FlowTest::hex(IMAGE) + " 1483008", "savedata " + num(MGR) + " 0"}, 1, true},
      {SAVEDATA_NO_DATA, 0, {}, 8, true},
      {SAVEDATA_BROKEN_B, 0, {}, 8, true},
      {SAVEDATA_BROKEN, 0, {"error " + num(MGR) + " " + num(SAVEDATA_BROKEN)}, 4, true},
      {2, 2, {"error " + num(MGR) + " 2"}, 4, true},
  };
  for (const Case& c : cases) {
    set_state(1);
    finish_savedata(c.result, c.abort_status);
    // A marker that differs from the language 3, so the check shows whether the step wrote this
    // byte.
    psp_store_u8(GS + 0x6ADD8, 0x77);
    EXPECT_EQ(boot(), 0u);
    EXPECT_EQ(log, then(c.calls, WAIT)) << c.result;
    EXPECT_EQ(state(), c.next);
    EXPECT_EQ(psp_load_u8(GS + 0x6ADD8), c.language ? 3u : 0x77u);
  }
}

TEST_F(StartupFlowTest, BootCheckAppliesTheSettings) {
  set_state(2);
  psp_store_u8(MGR + SAVE_MANAGER_WORKER_BUSY, 1);
  boot();
  EXPECT_EQ(log, WAIT);
  // A verdict of 0 means a bad image: message 2 is shown and state 4 waits for it to close.
  finish_worker(0);
  boot();
  EXPECT_EQ(log, then({"message 2"}, WAIT));
  EXPECT_EQ(state(), 4u);

  set_state(2);
  finish_worker(1);
  psp_store_u8(IMAGE + 0, 1);
  psp_store_u8(IMAGE + 1, 0xFF);  // sound mode -1
  // The levels are read as signed bytes: 0x85 is 133 - 256 = -123.
  psp_store_u8(IMAGE + 2, 0x85);
  psp_store_u8(IMAGE + 3, 100);
  // Status byte of a main character record. Any value but 0 counts as used here, while the import
  // scan accepts just 1.
  psp_store_u8(IMAGE + 0x6C112, 2);
  boot();
  // Both copies must come before the sound calls, because the three sound values are read back
  // from the game state and not from the image.
  EXPECT_EQ(log, then({"copy " + FlowTest::hex(GS + 0x6ADD8) + " " + FlowTest::hex(IMAGE) + " 14",
                       "copy " + FlowTest::hex(GS + 0x6ADE8) + " " + FlowTest::hex(IMAGE + 16) + " 20",
                       "sound_mode " + num(SOUND_MGR) + " -1", "effect_level " + num(SOUND_MGR) + " 100",
                       "second_level " + num(SOUND_MGR) + " -123", "sound 0 36"},
                      WAIT));
  EXPECT_EQ(state(), 5u);
  EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_COUNTDOWN), 90u);
  EXPECT_EQ(psp_load_u8(MGR + SAVE_MANAGER_IMAGE_PREPARED), 1u);
  EXPECT_EQ(psp_load_u8(GS + 0x6ADD8), 3u);  // the current language, whatever the save held

  // Without a used record the mark keeps its value.
  psp_store_u8(IMAGE + 0x6C112, 0);
  // State 2 can set the mark but does not clear it, so the test resets it before running the state
  // again.
  psp_store_u8(MGR + SAVE_MANAGER_IMAGE_PREPARED, 0);
  set_state(2);
  boot();
  EXPECT_EQ(psp_load_u8(MGR + SAVE_MANAGER_IMAGE_PREPARED), 0u);
}

TEST_F(StartupFlowTest, BootLoadedMessageCountsDown) {
  set_state(5);
  psp_store_u32(MGR + SAVE_MANAGER_COUNTDOWN, 90);
  const Log message = {"box 16 84 448 104", "text 240 128 21", "continue 156 160"};
  // The count is lowered before it is tested: 89 calls take it from 90 to 1, and the next one
  // reaches 0 and returns 1.
  for (int k = 0; k < 89; ++k) {
    EXPECT_EQ(boot(), 0u);
    EXPECT_EQ(log, message);
  }
  EXPECT_EQ(boot(), 1u);
  EXPECT_EQ(log, then(message, {"sound 0 19"}));
  // The state is not left, so the count goes on to -1; the signed comparison still ends the flow.
  EXPECT_EQ(boot(), 1u);
  psp_store_u32(MGR + SAVE_MANAGER_COUNTDOWN, 50);
  EXPECT_EQ(boot({PAD_CROSS}), 1u);
  EXPECT_EQ(state(), 5u);
}

TEST_F(StartupFlowTest, BootMessageWaitsAndRetryPrompt) {
  // Both states wait for a message dialog to close, draw nothing meanwhile and lead to the retry
  // prompt.
  for (u32 s : {4u, 11u}) {
    set_state(s);
    psp_store_u8(MGR + SAVE_MANAGER_MSG_ACTIVE, 1);
    EXPECT_EQ(boot(), 0u);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(state(), s);
    psp_store_u8(MGR + SAVE_MANAGER_MSG_ACTIVE, 0);
    boot();
    EXPECT_EQ(state(), 3u);
  }
  // The boot step does not reset the cursor on its way from state 4 or 11 to the prompt, so the
  // test puts it on the first choice.
  psp_store_u8(MGR + SAVE_MANAGER_CURSOR, 1);
  const Log prompt = {"box 16 84 448 104", "text 240 96 22", "choices 184 160 1 1"};
  EXPECT_EQ(boot({PAD_CROSS}), 2u);
  // The prompt reads the buttons before it draws, so the sound comes ahead of the box.
  EXPECT_EQ(log, then({"sound 0 19"}, prompt));
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(boot({PAD_CIRCLE}), 0u);
  EXPECT_EQ(state(), 0u);
}

TEST_F(StartupFlowTest, BootFreeSpaceCheck) {
  struct Case {
    // The limit is 1824 kilobytes, so 1823 stops at the message and 1824 passes. 0x80000000 passes
    // because the comparison is unsigned. With result 0 the free space is not looked at, so 10 is
    // enough.
    u32 result, free_kb, want_state, want_result;
  } cases[] = {{SAVEDATA_NO_SAVE_FOLDER, 1823, 7, 0}, {SAVEDATA_NO_SAVE_FOLDER, 1824, 6, 2},
               {SAVEDATA_NO_SAVE_FOLDER, 0x80000000, 6, 2}, {0, 10, 6, 2}};
  set_state(6);
  finish_savedata(SAVEDATA_NO_SAVE_FOLDER);
  // While the request is active its result must be ignored, although it already names the missing
  // folder.
  psp_store_u8(MGR + SAVE_MANAGER_SAVEDATA_ACTIVE, 1);
  EXPECT_EQ(boot(), 0u);
  EXPECT_EQ(log, WAIT);
  EXPECT_EQ(state(), 6u);
  for (const Case& c : cases) {
    set_state(6);
    finish_savedata(c.result);
    psp_store_u32(MS_FREE + 8, c.free_kb);
    EXPECT_EQ(boot(), c.want_result);
    EXPECT_EQ(log, WAIT);
    EXPECT_EQ(state(), c.want_state);
  }
  set_state(7);
  const Log message = {"box 16 84 448 104", "text 240 112 3", "continue 156 160"};
  EXPECT_EQ(boot(), 0u);
  EXPECT_EQ(log, message);
  EXPECT_EQ(boot({PAD_CROSS}), 0u);
  EXPECT_EQ(log, then(message, {"sound 0 19"}));
  EXPECT_EQ(state(), 3u);
}

TEST_F(StartupFlowTest, BootImportSearch) {
  set_state(8);
  // Non-zero values in both words, so the checks below prove that state 8 clears the whole 64-bit
  // stamp.
  psp_store_u32(MGR + SAVE_MANAGER_EXPECTED_STAMP, 4);
  psp_store_u32(MGR + SAVE_MANAGER_EXPECTED_STAMP + 4, 5);
  EXPECT_EQ(boot(), 0u);
  EXPECT_EQ(log, then({"clear " + FlowTest::hex(SECOND) + " 1483008", "import " + num(MGR) + " 1"}, WAIT));
  EXPECT_EQ(state(), 9u);
  EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_SAVED_RECORD), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_EXPECTED_STAMP), 0u);
  EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_EXPECTED_STAMP + 4), 0u);

  const std::string sizes = "sizes " + num(MGR);
  struct Case {
    u32 result, abort_status, checksum;
    int used;  // the used import record, -1 none
    Log calls;
    u32 next;
  } cases[] = {
      {0, 0, 1, 2, {"checksum", "sound 0 36"}, 10}, {2, 0, 1, 0, {"checksum", "sound 0 36"}, 10},
      {0, 0, 0, 1, {"checksum", sizes}, 6},         {0, 0, 1, -1, {"checksum", sizes}, 6},
      {2, 1, 1, 1, {}, 8},                          {SAVEDATA_NO_DATA, 0, 1, 1, {sizes}, 6},
      {2, 3, 1, 1, {sizes}, 6},
  };
  for (const Case& c : cases) {
    // Record n starts at 4096 + n * 0x15000, so record 2 is at 0x2B000. Record 1 gets status 2
    // when it is not the used one, to show that the scan wants exactly 1.
    for (u32 n = 0; n < 3; ++n) psp_store_u8(SECOND + 4096 + n * 0x15000, n == 1 && c.used != 1 ? 2 : 0);
    if (c.used >= 0) psp_store_u8(SECOND + 4096 + c.used * 0x15000, 1);
    set_state(9);
    finish_savedata(c.result, c.abort_status);
    checksum_ok = c.checksum;
    // Cleared for every case, since the step sets the flag on a find but does not clear it on a
    // miss.
    psp_store_u8(MGR + SAVE_MANAGER_FOUND_FLAG, 0);
    EXPECT_EQ(boot(), 0u);
    EXPECT_EQ(log, then(c.calls, WAIT)) << c.result << " " << c.used;
    EXPECT_EQ(state(), c.next);
    EXPECT_EQ(psp_load_u8(MGR + SAVE_MANAGER_FOUND_FLAG), c.next == 10 ? 1u : 0u);
  }
}

TEST_F(StartupFlowTest, BootImportFound) {
  const Log panel = {"box 16 29 448 214", "text 240 70 60"};
  set_state(10);
  psp_store_u8(MGR + SAVE_MANAGER_FOUND_FLAG, 1);
  psp_store_u8(MGR + SAVE_MANAGER_MEMSTICK_PRESENT, 0);
  boot();
  EXPECT_EQ(log, then({"message 61"}, panel));
  EXPECT_EQ(state(), 11u);
  EXPECT_EQ(psp_load_u8(MGR + SAVE_MANAGER_FOUND_FLAG), 0u);

  set_state(10);
  psp_store_u8(MGR + SAVE_MANAGER_FOUND_FLAG, 1);
  psp_store_u8(MGR + SAVE_MANAGER_MEMSTICK_PRESENT, 1);
  // Link loss is tested before the buttons, so cross in the same frame gives neither a sound nor a
  // sizes request, and the flow starts over.
  psp_store_u8(NET_MONITOR + 13, 1);
  boot({PAD_CROSS});
  EXPECT_EQ(log, panel);
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(psp_load_u8(MGR + SAVE_MANAGER_FOUND_FLAG), 0u);

  set_state(10);
  psp_store_u8(MGR + SAVE_MANAGER_FOUND_FLAG, 1);
  psp_store_u8(NET_MONITOR + 13, 0);
  // With the stick present, the link up and no button, the panel is just drawn again.
  boot();
  EXPECT_EQ(log, panel);
  EXPECT_EQ(state(), 10u);
  boot({PAD_CROSS});
  EXPECT_EQ(log, then({"sound 0 19", "sizes " + num(MGR)}, panel));
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(psp_load_u8(MGR + SAVE_MANAGER_FOUND_FLAG), 0u);
}

TEST_F(StartupFlowTest, TaskLoadVerifiesAndRetries) {
  EXPECT_EQ(task(), 0u);
  EXPECT_EQ(log, then({"clear " + FlowTest::hex(IMAGE) + " 1483008", "savedata " + num(MGR) + " 0"}, WAIT));
  EXPECT_EQ(state(), 1u);
  struct Case {
    u32 result, abort_status;
    Log calls;
    u32 next;
  } cases[] = {
      {0, 0, {"verify " + num(MGR) + " 0 0"}, 2},
      {2, 1, {"clear " + FlowTest::hex(IMAGE) + " 1483008", "savedata " + num(MGR) + " 0"}, 1},
      {SAVEDATA_NO_DATA, 0, {"error " + num(MGR) + " " + num(SAVEDATA_NO_DATA)}, 4},
      {SAVEDATA_BROKEN_B, 0, {"error " + num(MGR) + " " + num(SAVEDATA_BROKEN_B)}, 4},
  };
  for (const Case& c : cases) {
    set_state(1);
    finish_savedata(c.result, c.abort_status);
    EXPECT_EQ(task(), 0u);
    EXPECT_EQ(log, then(c.calls, WAIT));
    EXPECT_EQ(state(), c.next);
  }
  set_state(2);
  psp_store_u8(MGR + SAVE_MANAGER_WORKER_BUSY, 1);
  EXPECT_EQ(task(), 0u);
  EXPECT_EQ(log, WAIT);
  finish_worker(1);
  // Success does not change the state, so another call returns 1 and plays the sound again; the
  // caller has to stop at the first 1.
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(task(), 1u);
    EXPECT_EQ(log, then({"sound 0 36"}, WAIT));
    EXPECT_EQ(state(), 2u);
  }
  finish_worker(0);
  EXPECT_EQ(task(), 0u);
  EXPECT_EQ(log, then({"message 2"}, WAIT));
  EXPECT_EQ(state(), 4u);

  psp_store_u8(MGR + SAVE_MANAGER_MSG_ACTIVE, 1);
  EXPECT_EQ(task(), 0u);
  EXPECT_TRUE(log.empty());
  psp_store_u8(MGR + SAVE_MANAGER_MSG_ACTIVE, 0);
  // Set to the second choice first, to show that this flow puts the cursor back on the first
  // choice when the message closes.
  psp_store_u8(MGR + SAVE_MANAGER_CURSOR, 0);
  EXPECT_EQ(task(), 0u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(cursor(), 1u);
  const Log prompt = {"box 16 84 448 104", "text 240 112 29", "choices 184 160 1 1"};
  // Unlike in the boot step, the first choice also sets the state back to 0, so the next call
  // would begin a new load.
  EXPECT_EQ(task({PAD_CROSS}), 2u);
  EXPECT_EQ(log, then({"sound 0 19"}, prompt));
  EXPECT_EQ(state(), 0u);
  set_state(3);
  EXPECT_EQ(task({PAD_CIRCLE}), 0u);
  EXPECT_EQ(state(), 0u);
  // State 4 is the last one handled; a higher value draws nothing, ignores cross and returns 0.
  set_state(5);
  EXPECT_EQ(task({PAD_CROSS}), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(StartupFlowTest, PromptChain) {
  psp_store_u32(MGR + SAVE_MANAGER_FLOW_FLAGS, 1);
  // State 0 must move the cursor back to the first choice; if it stayed at 0, cross would not
  // return 1 here.
  psp_store_u8(MGR + SAVE_MANAGER_CURSOR, 0);
  EXPECT_EQ(prompt({PAD_CROSS}), 1u);  // the first call already reads input, with the first choice
  EXPECT_EQ(log, (Log{"sound 0 19", "box 16 84 448 104", "text 240 112 4", "choices 184 160 1 1"}));
  EXPECT_EQ(state(), 1u);
  psp_store_u32(MGR + SAVE_MANAGER_FLOW_FLAGS, 0);
  // The returned answer left state 1 in place, so the question goes on. With flag bit 0 clear it
  // uses the lower box, and the choices already show the moved cursor because input comes before
  // drawing.
  EXPECT_EQ(prompt({PAD_RIGHT}), 0u);
  EXPECT_EQ(log, (Log{"sound 0 23", "box 16 192 448 72", "text 240 204 6", "choices 184 236 0 1"}));
  EXPECT_EQ(prompt({PAD_CROSS}), 0u);
  EXPECT_EQ(state(), 2u);
  // Question 2 draws before its input.
  EXPECT_EQ(prompt({PAD_LEFT}), 0u);
  // The row still shows cursor 0 although left was pressed in this frame; the move is seen on the
  // next draw.
  EXPECT_EQ(log, (Log{"box 16 84 448 104", "text 240 112 33", "choices 184 160 0 1", "sound 0 23"}));
  // Circle gives the second choice even though the cursor is now on the first.
  EXPECT_EQ(prompt({PAD_CIRCLE}), 2u);
  EXPECT_EQ(state(), 2u);
  psp_store_u8(MGR + SAVE_MANAGER_CURSOR, 1);
  EXPECT_EQ(prompt({PAD_CROSS}), 0u);
  EXPECT_EQ(state(), 3u);
  // Question 3.
  const std::string sprite_yes = "cursor_sprite " + num(MENU_CTX) + " 114 158 98 16 0 128 0";
  const std::string sprite_no = "cursor_sprite " + num(MENU_CTX) + " 212 158 168 16 0 128 0";
  EXPECT_EQ(prompt({PAD_CROSS}), 1u);
  EXPECT_EQ(log, (Log{"box 16 84 448 104", "text 240 96 34", "text 240 160 37", sprite_yes, "sound 0 19"}));
  // A direction pressed together with cross wins: the cursor moves, the answer is not taken and
  // the result stays 0.
  EXPECT_EQ(prompt({PAD_RIGHT, PAD_CROSS}), 0u);
  EXPECT_EQ(cursor(), 0u);
  EXPECT_EQ(log.back(), "sound 0 23");
  // Cross on the second choice returns 3 and keeps state 3, while circle below goes back to
  // question 2 with another sound.
  EXPECT_EQ(prompt({PAD_CROSS}), 3u);
  EXPECT_EQ(log, (Log{"box 16 84 448 104", "text 240 96 34", "text 240 160 37", sprite_no, "sound 0 19"}));
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(prompt({PAD_CIRCLE}), 0u);
  EXPECT_EQ(log.back(), "sound 0 20");
  EXPECT_EQ(state(), 2u);
  // No question has state 4, so the step neither draws nor reads input.
  set_state(4);
  EXPECT_EQ(prompt({PAD_CROSS}), 0u);
  EXPECT_TRUE(log.empty());
}

}  // namespace
