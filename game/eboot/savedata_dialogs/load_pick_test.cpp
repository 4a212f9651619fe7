/*
 * Tests the load-and-pick flow by running `load_pick_update` one frame at a time over simulated
 * memory. The fixture installs the ten state handlers in a table and replaces many of the
 * functions they call with fakes that write a line to a shared log. A test sets the state, the
 * records and the manager fields, runs a frame with some buttons held, and then compares the log,
 * the return value, the next state and the changed fields. Order inside the log matters, since
 * whole sequences of calls are compared.
 */
#include "game/eboot/savedata_dialogs/preview_test_world.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"

namespace {

using namespace flow_test;
namespace g = game::eboot;

// The strings behind both name tables. The first table needs 960 * 32 = 0x7800 bytes, so the
// second table's strings can start at +0x8000 without overlap.
constexpr u32 NAME_TEXTS = 0x09340000;
constexpr u32 INPUT = 0x09350000;

// The loop runs one step past the last character to write the terminator, which `get_string` needs
// in order to stop.
void put_string(u32 at, const std::string& s) {
  for (u32 k = 0; k <= s.size(); ++k) psp_store_u8(at + k, k < s.size() ? s[k] : 0);
}
std::string get_string(u32 at) {
  std::string s;
  for (u32 c; (c = psp_load_u8(at + s.size())) != 0;) s += static_cast<char>(c);
  return s;
}

class LoadPickTest : public PreviewWorld {
 protected:
  void SetUp() override {
    PreviewWorld::SetUp();
    quiet_slot_list();
    // The position in this list is the state number that the tests pass to `set_state`: 0 begins,
    // 3 is the list, 4 the question, 8 the check and 9 the message. Reordering it changes the
    // meaning of every state check below.
    write_table(0x08932258,
                {g::load_pick_begin::address, g::load_pick_load_poll::address, g::load_pick_prepare_wait::address,
                 g::load_pick_select::address, g::load_pick_confirm::address, g::load_pick_loaded::address,
                 g::load_pick_apply::address, g::load_pick_done::address, g::load_pick_check_wait::address,
                 g::load_pick_message_wait::address});
    psp_store_u32(INPUT_SYSTEM_PTR, INPUT);
    // The last argument is how many argument registers go into the log line, so "fs_request" shows
    // three numbers and "fs_clear" one.
    logged(g::state_word_168712_set::address, "fs_request", 3);
    logged(g::state_word_168712_clear::address, "fs_clear", 1);
    logged(g::equip_panel_draw::address, "equip", 3);
    logged(g::ui_button_hint_draw::address, "hint", 2);
    logged(g::text_set_attr_302::address, "attr302", 2);
    logged(g::sound_set_effect_level::address, "effect_level", 2);
    logged(g::sound_set_second_level::address, "second_level", 2);
    logged(g::work_area_halfword_sync::address, "sync", 1);
    // Register numbers are added only for further arguments that are not zero. A line of just
    // "sound_by_id 1 2" therefore also proves that a3 and t0 to t3 were zero.
    fake_fn(g::sound_request_by_id::address, [this] {
      std::string line = "sound_by_id " + num(reg(R_A1)) + " " + num(reg(R_A2));
      for (int r : {R_A3, R_T0, R_T1, R_T2, R_T3})
        if (reg(r) != 0) line += " r" + std::to_string(r);
      log.push_back(line);
    });
    fake_fn(g::voice_query_positive::address, [this] {
      log.push_back("voice_query " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)));
      reg(R_V0) = voice_positive;
    });
    // Only equality is modelled: 0 for equal, 1 for different, with no ordering.
    fake_fn(g::strcmp::address, [this] { reg(R_V0) = get_string(reg(R_A0)) == get_string(reg(R_A1)) ? 0 : 1; });
    fake_fn(g::strcpy::address, [this] {
      log.push_back("strcpy " + get_string(reg(R_A1)));
      put_string(reg(R_A0), get_string(reg(R_A1)));
    });
  }
  // One frame; the caller's stack above the flow's frame must come out as it was.
  u32 run(std::vector<u32> buttons = {}) {
    // Each word gets its own value, so a word overwritten with its neighbour's is noticed as well
    // as one that was cleared.
    for (u32 k = 0; k < 0x2000; k += 4) psp_store_u32(STACK_TOP + k, 0x5AFE0000 + k);
    // The flow returns 0 while it goes on, 1 once the character has been taken, and 2 when it ends
    // without one.
    const u32 v = frame(g::load_pick_update::address, buttons);
    for (u32 k = 0; k < 0x2000; k += 4) EXPECT_EQ(psp_load_u32(STACK_TOP + k), 0x5AFE0000 + k) << k;
    return v;
  }
  // Byte 18 of a record equal to 1 marks it as used. This only sets marks, so tests that loop over
  // cases must clear the three records first.
  void use_records(std::vector<u32> used) {
    for (u32 n : used) psp_store_u8(record(n) + 18, 1);
  }
  // The slot cursor picks the record. It is separate from SAVE_MANAGER_CURSOR, which holds the
  // answer to the question: 1 for yes, 0 for no.
  void set_cursor(u32 c) { psp_store_u32(MGR + SAVE_MANAGER_SLOT_CURSOR, c); }
  u32 slot() { return psp_load_u32(MGR + SAVE_MANAGER_SLOT_CURSOR); }
  // Name k of language block L of a table: a string of its own.
  static void write_names(u32 table, u32 count, const char* prefix) {
    for (u32 k = 0; k < count; ++k) {
      const u32 text = NAME_TEXTS + (table == FIRST_NAMES_SOURCE ? 0 : 0x8000) + 32 * k;
      psp_store_u32(table + 4 * k, text);
      put_string(text, prefix + std::to_string(k));
    }
  }
};

const Log WAIT_BOX = {"box 16 84 448 104", "text 240 96 0"};
// The box goes at the end because the waiting states do their work first and draw afterwards in
// the same frame.
Log then_wait(Log l) {
  l.insert(l.end(), WAIT_BOX.begin(), WAIT_BOX.end());
  return l;
}

// With ten handlers the last valid state is 9, so 10 is the first value past the table.
TEST_F(LoadPickTest, StatePastTheTableReturnsZero) {
  set_state(10);
  EXPECT_EQ(run({PAD_CROSS}), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(LoadPickTest, FirstCallStartsTheLoadAndWaits) {
  // The panel field is a flag and not a copy: 5 here must give 1, and 0 further down must give 0.
  psp_store_u8(GS + 0x6ADDC, 5);
  // Values other than zero, so that the clearing of both stamp words can be seen.
  psp_store_u32(MGR + SAVE_MANAGER_EXPECTED_STAMP, 9);
  psp_store_u32(MGR + SAVE_MANAGER_EXPECTED_STAMP + 4, 10);
  EXPECT_EQ(run(), 0u);
  EXPECT_EQ(log, then_wait({"summaries_clear " + num(GS), "camera_set 089b4e70 089b4ea0 0.000000",
                            "clear " + hex(IMAGE) + " 1483008", "savedata " + num(MGR) + " 0"}));
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(cursor(), 1u);
  EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_SAVED_RECORD), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_EXPECTED_STAMP), 0u);
  EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_EXPECTED_STAMP + 4), 0u);
  EXPECT_EQ(psp_load_u8(MGR + SAVE_MANAGER_DETAILS_PANEL), 1u);
  psp_store_u8(GS + 0x6ADDC, 0);
  set_state(0);
  run();
  EXPECT_EQ(psp_load_u8(MGR + SAVE_MANAGER_DETAILS_PANEL), 0u);
}

TEST_F(LoadPickTest, LoadResultIsSorted) {
  // Result 2 alone does not decide the outcome. With abort status 0 it is verified like a success,
  // with 1 the image is cleared and the load starts again, staying in state 1, and with 2 it is
  // reported as an error.
  struct Case {
    u32 result, abort_status;
    Log calls;
    u32 next;
  } cases[] = {
      {0, 0, {"verify " + num(MGR) + " 0 0"}, 8},
      {2, 0, {"verify " + num(MGR) + " 0 0"}, 8},
      {2, 1, {"clear " + hex(IMAGE) + " 1483008", "savedata " + num(MGR) + " 0"}, 1},
      {SAVEDATA_NO_DATA, 0, {"message 62"}, 9},
      {2, 2, {"error " + num(MGR) + " 2"}, 9},
      {SAVEDATA_BROKEN, 0, {"error " + num(MGR) + " " + num(SAVEDATA_BROKEN)}, 9},
  };
  for (const Case& c : cases) {
    set_state(1);
    finish_savedata(c.result, c.abort_status);
    EXPECT_EQ(run(), 0u);
    EXPECT_EQ(log, then_wait(c.calls)) << c.result;
    EXPECT_EQ(state(), c.next);
  }
}

TEST_F(LoadPickTest, CheckWaitScansTheRecords) {
  set_state(8);
  // While the worker is busy the frame only draws the box. Once it finishes with 0, message 2 is
  // raised and the flow goes to state 9.
  psp_store_u8(MGR + SAVE_MANAGER_WORKER_BUSY, 1);
  run();
  EXPECT_EQ(log, WAIT_BOX);
  finish_worker(0);
  run();
  EXPECT_EQ(log, then_wait({"message 2"}));
  EXPECT_EQ(state(), 9u);

  // `last` counts from 1. Values 1 to 3 give record `last` - 1 without looking at its mark, so {1,
  // 2} with 1 gives 0. Other values fall back to the lowest used record: {1, 2} with 0 gives 1,
  // and {2} with 4 gives 2.
  struct Case {
    std::vector<u32> used;
    u32 last, want;
  } cases[] = {{{0, 1}, 2, 1}, {{2}, 0, 2}, {{1, 2}, 0, 1}, {{0}, 9, 0}, {{0, 2}, 3, 2}, {{2}, 4, 2}, {{1, 2}, 1, 0}};
  for (const Case& c : cases) {
    for (u32 n = 0; n < 3; ++n) psp_store_u8(record(n) + 18, 0);
    use_records(c.used);
    psp_store_u32(IMAGE + 36, c.last);
    // The stamp lies inside the image, which is 1483008 = 0x16A100 bytes long, and is carried over
    // as two words.
    psp_store_u32(IMAGE + 0x16A0E0, 0x51);
    psp_store_u32(IMAGE + 0x16A0E4, 0x52);
    // With the details panel there are no previews to prepare, so the flow goes straight to the
    // list in state 3 instead of through state 2.
    psp_store_u8(MGR + SAVE_MANAGER_DETAILS_PANEL, 1);
    set_state(8);
    finish_worker(1);
    run();
    EXPECT_EQ(slot(), c.want) << c.last;
    EXPECT_EQ(log, then_wait({"sound 0 36"}));
    EXPECT_EQ(state(), 3u);
    EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_FRAME_COUNTER), 40u);
    EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_WRITTEN_STAMP), 0x51u);
    EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_WRITTEN_STAMP + 4), 0x52u);
  }
  // Previews: their preparation next.
  psp_store_u8(MGR + SAVE_MANAGER_DETAILS_PANEL, 0);
  // A leftover step, to show that preparation restarts from 0.
  psp_store_u32(MGR + SAVE_MANAGER_PREVIEW_STEP, 4);
  set_state(8);
  run();
  EXPECT_EQ(log, then_wait({"fs_request " + num(FILE_SYS) + " 3 0"}));
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_FRAME_COUNTER), 0u);
  EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_PREVIEW_STEP), 0u);
  // Status bytes other than 1 are not used records.
  for (u32 n = 0; n < 3; ++n) psp_store_u8(record(n) + 18, 2);
  // The image still names record 1 from the last case, yet message 11 comes up, so having no used
  // record outweighs the remembered one.
  set_state(8);
  run();
  EXPECT_EQ(log, then_wait({"message 11"}));
  EXPECT_EQ(state(), 9u);
}

TEST_F(LoadPickTest, PrepareWaitDrawsNothingUntilThePreviewsAreBuilt) {
  set_state(2);
  psp_store_u32(MGR + SAVE_MANAGER_PREVIEW_STEP, 1);
  // While a preview is still being built not even the waiting box is drawn.
  record_busy = 1;
  EXPECT_EQ(run(), 0u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(state(), 2u);
  // Step 5 means the previews are ready. This frame ends the request made on entering state 2,
  // resets the yaw and runs the first three preview steps, but not yet the fourth or the camera.
  psp_store_u32(MGR + SAVE_MANAGER_PREVIEW_STEP, 5);
  psp_store_u16(MGR + SAVE_MANAGER_PREVIEW_YAW, 99);
  EXPECT_EQ(run(), 0u);
  EXPECT_EQ(log, (Log{"camera_set 089b4e80 089b4eb0 0.000000", "fs_clear " + num(FILE_SYS), "sound 0 36",
                      "pm_step1 " + num(PM), "pm_step2 " + num(PM), "pm_step3 " + num(PM)}));
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(psp_load_u16(MGR + SAVE_MANAGER_PREVIEW_YAW), 0u);
}

TEST_F(LoadPickTest, ListMovesOverUsedRecords) {
  // Movement skips unused records and wraps: with {0, 2}, both up and down from 0 reach 2. A lone
  // record stays where it is. With both buttons held, up wins, since from 0 with all three used it
  // gives 2 where down would give 1.
  struct Case {
    std::vector<u32> used;
    u32 from, button, want;
  } cases[] = {
      {{0, 2}, 0, PAD_UP, 2},   {{0, 2}, 0, PAD_DOWN, 2}, {{0, 2}, 2, PAD_DOWN, 0}, {{1}, 1, PAD_UP, 1},
      {{1}, 1, PAD_DOWN, 1},    {{0, 1, 2}, 1, PAD_UP, 0}, {{0, 1, 2}, 0, PAD_UP | PAD_DOWN, 2},
  };
  psp_store_u8(MGR + SAVE_MANAGER_DETAILS_PANEL, 1);
  for (const Case& c : cases) {
    for (u32 n = 0; n < 3; ++n) psp_store_u8(record(n) + 18, 0);
    use_records(c.used);
    psp_store_u8(record(3) + 18, 1);  // what lies past the third record is no record
    set_state(3);
    set_cursor(c.from);
    EXPECT_EQ(run({c.button}), 0u);
    EXPECT_EQ(slot(), c.want);
    // The view already shows the new record in the frame of the button press, and the sound comes
    // before it only if the cursor really moved.
    const Log view = {"list " + num(c.want), "box 168 208 304 48", "text_at 176 216 25", "box 264 56 208 152",
                      "attr302 " + num(TEXT_SYS) + " 0", "text 368 64 26",
                      "equip " + num(MGR) + " " + num(record(c.want)) + " 0"};
    Log want = view;
    if (c.want != c.from) want.insert(want.begin(), "sound 0 23");
    EXPECT_EQ(drawn(), want) << c.from << " " << c.button;
    EXPECT_EQ(state(), 3u);
  }
}

TEST_F(LoadPickTest, ListCircleLeavesAndCrossAsks) {
  use_records({1});
  set_cursor(1);
  set_state(3);
  psp_store_u8(MGR + SAVE_MANAGER_DETAILS_PANEL, 1);
  // Circle wins over cross when both are pressed, and the state stays 3.
  EXPECT_EQ(run({PAD_CIRCLE, PAD_CROSS}), 2u);
  EXPECT_EQ(drawn()[0], "sound 0 20");
  EXPECT_EQ(state(), 3u);
  // Zeroed so that the 1 checked below can only come from the cross: the question opens on "yes".
  psp_store_u8(MGR + SAVE_MANAGER_CURSOR, 0);
  EXPECT_EQ(run({PAD_CROSS}), 0u);
  EXPECT_EQ(drawn()[0], "sound 0 19");
  EXPECT_EQ(state(), 4u);
  EXPECT_EQ(cursor(), 1u);
}

TEST_F(LoadPickTest, PreviewViewTurnsWithTheStick) {
  use_records({0});
  set_state(3);
  // The stick byte is read as signed and must go beyond 80 either way. Each frame then adds or
  // takes a fixed 1024, however far it is pushed. The yaw carries over between cases and wraps at
  // 16 bits: 0 - 1024 = 0xFC00, two frames inside the limit keep it, 81 brings it back to 0, and
  // 127 gives 1024.
  struct Case {
    u8 stick;
    u32 yaw;
  } cases[] = {{0xAF, 0xFC00}, {0xB0, 0xFC00}, {80, 0xFC00}, {81, 0}, {0x7F, 1024}};  // -81, -80, 80, 81, 127
  for (const Case& c : cases) {
    psp_store_u8(INPUT + 2, c.stick);
    run();
    EXPECT_EQ(psp_load_u16(MGR + SAVE_MANAGER_PREVIEW_YAW), c.yaw) << int(c.stick);
  }
  EXPECT_EQ(drawn(), (Log{"list 0", "box 168 208 304 48", "text_at 176 216 25", "hint " + num(MENU_CTX) + " 0",
                          "pm_step1 " + num(PM), "pm_step2 " + num(PM), "pm_step3 " + num(PM), "pm_step4 " + num(PM),
                          "camera " + num(CAMERA)}));
}

TEST_F(LoadPickTest, ConfirmDrawsFirstThenAnswers) {
  use_records({0, 1});
  set_cursor(1);
  psp_store_u8(MGR + SAVE_MANAGER_DETAILS_PANEL, 1);
  set_state(4);
  psp_store_u8(MGR + SAVE_MANAGER_CURSOR, 1);
  // "choices" still shows cursor 1 and the sound comes last, because the frame is drawn before the
  // button is handled. The move to "no" is first used by the next frame.
  EXPECT_EQ(run({PAD_RIGHT}), 0u);
  EXPECT_EQ(drawn(), (Log{"list 1", "box 168 208 304 48", "text_at 176 216 12", "choices 344 232 1 1",
                          "box 264 56 208 152", "attr302 " + num(TEXT_SYS) + " 0", "text 368 64 26",
                          "equip " + num(MGR) + " " + num(record(1)) + " 0", "sound 0 23"}));
  EXPECT_EQ(run({PAD_CROSS}), 0u);  // cross on "no": back to the list
  EXPECT_EQ(state(), 3u);
  set_state(4);
  psp_store_u8(MGR + SAVE_MANAGER_CURSOR, 1);
  psp_store_u16(MGR + SAVE_MANAGER_PREVIEW_YAW, 5);
  EXPECT_EQ(run({PAD_CROSS}), 0u);
  EXPECT_EQ(state(), 5u);
  EXPECT_EQ(psp_load_u16(MGR + SAVE_MANAGER_PREVIEW_YAW), 0u);
}

TEST_F(LoadPickTest, ConfirmWithPickAtOnceTakesTheCharacter) {
  use_records({2});
  set_cursor(2);
  psp_store_u8(MGR + SAVE_MANAGER_DETAILS_PANEL, 1);
  // With this flag, "yes" takes the character in the same frame and goes to state 7, passing over
  // the loaded message and the apply state.
  psp_store_u32(MGR + SAVE_MANAGER_FLOW_FLAGS, FLOW_FLAG_PICK_AT_ONCE);
  psp_store_u8(IMAGE + 3, 0xF0);  // effect level -16
  psp_store_u8(IMAGE + 2, 7);
  psp_store_u8(IMAGE + 0, 4);
  psp_store_u32(WORK + WORK_AREA_LANGUAGE, 2);
  psp_store_u32(MGR + SAVE_MANAGER_WRITTEN_STAMP, 0xE1);
  set_state(4);
  psp_store_u8(MGR + SAVE_MANAGER_CURSOR, 1);
  EXPECT_EQ(run({PAD_CROSS}), 1u);
  Log l = drawn();
  // Only the calls after the drawing are compared. The record's 436536 = 0x6A938 bytes land at GS
  // + 0x4A0 and end exactly at GS + 0x6ADD8, where the image's first 14 bytes follow.
  EXPECT_EQ(Log(l.end() - 7, l.end()),
            (Log{"sound 0 19", "copy " + hex(GS + 0x4A0) + " " + hex(record(2)) + " 436536",
                 "copy " + hex(GS + 0x6ADD8) + " " + hex(IMAGE) + " 14",
                 "copy " + hex(GS + 0x6ADE8) + " " + hex(IMAGE + 16) + " 20", "effect_level " + num(SOUND_MGR) + " -16",
                 "second_level " + num(SOUND_MGR) + " 7", "copy " + hex(MGR + 2432) + " " + hex(MGR + 2440) + " 8"}));
  EXPECT_EQ(state(), 7u);
  // The image holds 4 in this byte, so the 2 must be written after the copy.
  EXPECT_EQ(psp_load_u8(GS + 0x6ADD8), 2u);
  EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_SAVED_RECORD), 2u);
  // The last copy makes the stamp read from the image the expected one.
  EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_EXPECTED_STAMP), 0xE1u);
}

TEST_F(LoadPickTest, LoadedMessageWaitsForCross) {
  set_cursor(1);
  set_state(5);
  psp_store_u8(summary(1) + 16, 3);
  // Circle is ignored here; only cross moves on.
  EXPECT_EQ(run({PAD_CIRCLE}), 0u);
  const Log message = {"box 16 84 448 104", "text 240 96 13", "continue 156 160"};
  const Log show = {"pm_step1 " + num(PM), "pm_step2 " + num(PM), "pm_step3 " + num(PM), "pm_step4 " + num(PM),
                    "camera " + num(CAMERA)};
  Log want = message;
  want.insert(want.end(), show.begin(), show.end());
  EXPECT_EQ(log, want);
  EXPECT_EQ(state(), 5u);

  EXPECT_EQ(run({PAD_CROSS}), 0u);
  // The answer to cross is logged ahead of the message, which is still drawn in this last frame of
  // state 5.
  want = {"motion_pick 3 0", "motion_value " + hex(character(1)) + " -32763",
          "motion_start " + num(character(1)) + " -32763 119 -1", "camera_goal 089b4e90 089b4ec0 0.000000",
          "sound_by_id 1 2", "sound 6 46 r9=1"};
  want.insert(want.end(), message.begin(), message.end());
  want.insert(want.end(), show.begin(), show.end());
  EXPECT_EQ(log, want);
  EXPECT_EQ(state(), 6u);

  // With the details panel: no motion and no preview, the camera and sounds as before.
  psp_store_u8(MGR + SAVE_MANAGER_DETAILS_PANEL, 1);
  set_state(5);
  run({PAD_CROSS});
  want = {"camera_goal 089b4e90 089b4ec0 0.000000", "sound_by_id 1 2", "sound 6 46 r9=1"};
  want.insert(want.end(), message.begin(), message.end());
  EXPECT_EQ(log, want);
}

TEST_F(LoadPickTest, ApplyWaitsThenTakesTheCharacterAndLocalisesTheNames) {
  write_names(FIRST_NAMES_SOURCE, 960, "F");
  write_names(SECOND_NAMES_SOURCE, 170, "S");
  // The names come with the character's data.
  put_string(record(0) + 0x6A210 - 0x4A0, "F" + std::to_string(2 * 192 + 17));  // name 17 of language 3
  put_string(record(0) + 0x6A224 - 0x4A0, "S" + std::to_string(33));             // name 33 of language 1
  psp_store_u32(WORK + WORK_AREA_LANGUAGE, 2);
  psp_store_u8(MGR + SAVE_MANAGER_DETAILS_PANEL, 1);
  use_records({0});
  set_cursor(0);
  set_state(6);
  // At 40 the frame only counts up. From 41 on the voice is queried, and a positive answer holds
  // the flow back without taking anything.
  psp_store_u32(MGR + SAVE_MANAGER_FRAME_COUNTER, 40);
  EXPECT_EQ(run(), 0u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_FRAME_COUNTER), 41u);
  voice_positive = 1;
  EXPECT_EQ(run(), 0u);
  EXPECT_EQ(log, (Log{"voice_query 6 0 1"}));
  voice_positive = 0;
  // The first names form five blocks of 192 and the second names five blocks of 34, one for each
  // language. F401 is entry 17 of block 3, so language 2 gives 192 + 17 = F209. S33 is entry 33 of
  // block 1 and becomes 34 + 33 = S67.
  EXPECT_EQ(run(), 1u);
  EXPECT_EQ(Log(log.begin() + 6, log.end()),
            (Log{"sync " + num(WORK), "copy " + hex(MGR + 2432) + " " + hex(MGR + 2440) + " 8",
                 "clear " + hex(GS + 0x6A210) + " 19", "strcpy F209", "clear " + hex(GS + 0x6A224) + " 16",
                 "strcpy S67"}));
  EXPECT_EQ(get_string(GS + 0x6A210), "F209");
  EXPECT_EQ(get_string(GS + 0x6A224), "S67");
  EXPECT_EQ(state(), 7u);
  EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_SAVED_RECORD), 0u);
}

TEST_F(LoadPickTest, NamesStayWithoutAMatchAnEmptyFirstNameOrAnUnknownLanguage) {
  write_names(FIRST_NAMES_SOURCE, 960, "F");
  write_names(SECOND_NAMES_SOURCE, 170, "S");
  psp_store_u8(MGR + SAVE_MANAGER_DETAILS_PANEL, 1);
  // The names are looked up separately, so an unknown first name does not stop S40 = 34 + 6 from
  // becoming S6. An empty first name leaves both alone, as do languages 0 and 6, which lie outside
  // 1 to 5. F959 is already in block 5 and stays the same.
  struct Case {
    std::string first, second;
    u32 language;
    std::string first_after, second_after;
  } cases[] = {
      {"nobody", "S40", 1, "nobody", "S6"},
      {"", "S40", 1, "", "S40"},
      {"F5", "S1", 0, "F5", "S1"},
      {"F5", "S1", 6, "F5", "S1"},
      {"F959", "none", 5, "F959", "none"},
  };
  for (const Case& c : cases) {
    // The offset in the record is the target offset less 0x4A0, because the record is copied to GS
    // + 0x4A0 before the names are looked up.
    put_string(record(0) + 0x6A210 - 0x4A0, c.first);
    put_string(record(0) + 0x6A224 - 0x4A0, c.second);
    psp_store_u32(WORK + WORK_AREA_LANGUAGE, c.language);
    set_state(6);
    // Starts past the wait, so a single frame applies the character.
    psp_store_u32(MGR + SAVE_MANAGER_FRAME_COUNTER, 41);
    EXPECT_EQ(run(), 1u);
    EXPECT_EQ(get_string(GS + 0x6A210), c.first_after) << c.first;
    EXPECT_EQ(get_string(GS + 0x6A224), c.second_after) << c.first;
  }
}

TEST_F(LoadPickTest, DoneAndMessageWait) {
  set_state(7);
  // State 7 keeps returning 0. With the panel it does nothing, and without it the previews go on
  // being drawn.
  psp_store_u8(MGR + SAVE_MANAGER_DETAILS_PANEL, 1);
  EXPECT_EQ(run(), 0u);
  EXPECT_TRUE(log.empty());
  psp_store_u8(MGR + SAVE_MANAGER_DETAILS_PANEL, 0);
  run();
  EXPECT_EQ(log.back(), "camera " + num(CAMERA));
  set_state(9);
  psp_store_u8(MGR + SAVE_MANAGER_MSG_ACTIVE, 1);
  EXPECT_EQ(run(), 0u);
  psp_store_u8(MGR + SAVE_MANAGER_MSG_ACTIVE, 0);
  // Once the message is gone, each further frame returns 2 again and the state stays 9, so the
  // caller has to stop the flow.
  EXPECT_EQ(run(), 2u);
  EXPECT_EQ(run(), 2u);
  EXPECT_EQ(state(), 9u);
  EXPECT_TRUE(log.empty());
}

}  // namespace
