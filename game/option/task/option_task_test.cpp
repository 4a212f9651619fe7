// The options screen's state machine through option_task_update and its state table, the value
// step with its wraps and sound levels, and the two option comparisons, over faked sound,
// save-data service, fades, text and front-end reloads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/demo_sub/front_end/call_log.h"
#include "game/eboot/savedata_dialogs/save_manager.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/input_system.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/work_area.h"
#include "game_records/option/globals.h"
#include "game_records/option/option_task_work.h"
#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"
#include "kit_gen/option.h"

namespace {

namespace op = game::option;
namespace ds = game::demo_sub;
namespace eb = game::eboot;

// Each constant is the base of its own block in the emulated memory, spaced so that the fields the
// tests write do not run into each other. FS_BUSY is different: it is used purely as a code
// address, where a fake is registered.
constexpr u32 TASK = 0x08C00000, GAME = 0x08800000, WORK = 0x08000000, FADE = 0x08C10000, SOUND = 0x08C20000,
              SAVE = 0x08C30000, INPUT = 0x08C40000, MENU = 0x08C50000, TEXT = 0x08C60000, FE = 0x08C70000,
              FS = 0x08C80000, FS_VTABLE = 0x08C81000, FS_BUSY = 0x08C82000;
// The option bytes sit one after another, and a byte's offset equals its row on the screen, with
// the language at 0. The seven options are offsets 0 to 6.
constexpr u32 OPTIONS = GAME + GAME_STATE_SETTINGS;

// Drives one frame or one value step at a time. The fakes append their name and leading arguments
// to events in call order, so a comparison with the whole list also proves that nothing else faked
// was called. An entry in answers sets what a fake returns.
class OptionTaskTest : public CallLogTest {
 protected:
  // Copied into the fade object before each frame. The tests show that opening goes on at 3 and
  // waits at 1, while applying goes on at 0 and waits at 2.
  u32 fade_state = 0;
  void SetUp() override {
    CallLogTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(op::kit_register_module);
    // The code under test finds its objects through global pointers, so each one must point at its
    // block before the first frame runs.
    psp_store_u32(GAME_STATE_PTR, GAME);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(SAVEDATA_SYSTEM_PTR, SAVE);
    psp_store_u32(INPUT_SYSTEM_PTR, INPUT);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(FE_RESOURCE_STATE_PTR, FE);
    psp_store_u32(FILE_SYSTEM_PTR, FS);
    // The busy query is a virtual call: object to table, table to function. All three links are
    // needed for the call to land on the fake at FS_BUSY.
    psp_store_u32(FS + FILE_SYSTEM_VTABLE, FS_VTABLE);
    psp_store_u32(FS_VTABLE + FILE_SYSTEM_VT_IS_BUSY, FS_BUSY);
    // The position in this list is the state number: open is 0, the menu 4, the save question 8
    // and the linger 14. Moving an entry would make frame_in run a different handler for the same
    // number.
    const u32 handlers[] = {
        op::option_state_open::address,       op::option_state_wait_sound::address,
        op::option_state_query_result::address, op::option_state_message_wait::address,
        op::option_state_menu::address,       op::option_state_notice::address,
        op::option_state_leave_check::address, op::option_state_save_begin::address,
        op::option_state_save::address,       op::option_state_apply::address,
        op::option_state_language_check::address, op::option_state_pack_reload::address,
        op::option_state_lang_reload::address, op::option_state_tables_wait::address,
        op::option_state_save_linger::address};
    // Fifteen entries fill states 0 to 14, which is why 15 is the first number that must not reach
    // the table.
    for (u32 i = 0; i < 15; ++i) psp_store_u32(OPTION_STATE_TABLE + 4 * i, handlers[i]);
    // Ranges of rows 1..6: {0, 3}, {0, 10}, {0, 10}, {1, 4}, {0, 2}, {0, 1}.
    const s8 ranges[] = {1, 5, 0, 3, 0, 10, 0, 10, 1, 4, 0, 2, 0, 1};
    // Row r has its minimum at offset 2 * r and its maximum one byte later, both signed. Row 4,
    // for example, reads offsets 8 and 9 and gets 1 and 4.
    for (u32 i = 0; i < 14; ++i) psp_store_u8(OPTION_RANGES + i, static_cast<u8>(ranges[i]));
    fn("draw", op::option_screen_draw::address, 1);
    fn("fade", eb::screen_fade_start_black::address, 3);
    fn("record_update", eb::sound_record_update::address, 5);
    fn("voice_call", eb::sound_file_voice_call::address, 1);
    fn("play", eb::sound_play_by_category::address, 3);
    // This call takes nine arguments, so the last one is on the stack. The log leaves out the
    // first register and keeps the other seven plus the stack word, so an expected list starts at
    // the second argument.
    fake_fn(eb::sound_effect_request::address, [this] {
      events.push_back({"effect", {reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                                   psp_load_u32(reg(R_SP))}});
    });
    fn("reset_defaults", eb::options_reset_defaults::address, 2);
    fn("level_apply", eb::sound_stream_level_apply::address, 3);
    fn("fade_out_music", eb::sound_entry_set_pair_global::address, 3);
    fn("second_level", eb::sound_set_second_level::address, 2);
    fn("effect_level", eb::sound_set_effect_level::address, 2);
    fn("block_setup", eb::resource_block_setup::address, 3);
    fn("query_start", eb::savedata_list_query_start::address, 1);
    fn("list_check", eb::savedata_list_check::address, 1);
    fn("free_block", eb::resource_free_by_block::address, 1);
    fn("table18", eb::game_data_table18_record::address, 2);
    fn("sprintf", eb::sprintf::address, 3);
    fn("msg_dialog", eb::msg_dialog_params_init::address, 2);
    fn("settings_match", eb::settings_match_saved_copy::address, 2);
    fn("service_step", eb::savedata_service_step::address, 1);
    fn("text_layer", eb::text_set_layer::address, 2);
    fn("ui_2d", eb::ui_emit_2d_state::address, 1);
    fn("sound_mode", eb::sound_mode_set::address, 2);
    fn("music_stop", eb::sound_record_reset::address, 2);
    fn("language_apply", eb::language_apply::address, 1);
    fn("tables_reload", eb::game_data_tables_reload::address, 0);
    fn("fe_free", ds::fe_res_free::address, 1);
    fn("fe_load", ds::fe_res_load::address, 1);
    fn("lang_reload", ds::fe_lang_reload_step::address, 1);
    fn("fs_busy", FS_BUSY, 1);
    // The returned address carries the record number, so a later argument shows which text was
    // picked: record 67 comes back as 0x08D00043.
    answers["table18"] = [this] { return 0x08D00000 + reg(R_A1); };
  }
  // Forces the state and runs one frame of the task, so a test can start in the middle of the
  // machine. Events are cleared first and describe this frame alone, while other task fields keep
  // what the previous frames left in them.
  void frame_in(u32 state) {
    events.clear();
    psp_store_u32(FADE + 28, fade_state);
    psp_store_u32(TASK + OPTION_TASK_WORK_STATE, state);
    reg(R_A0) = TASK;
    call(op::option_task_entry::address);
  }
  // Sets the two button words apart from each other: the menu takes Cross and Circle from the
  // first and the directions from the second. Both stay set for later frames until the next call.
  void press(u32 pressed, u32 repeat) {
    psp_store_u32(PAD_PRESSED_WORD, pressed);
    psp_store_u32(PAD_LATCHED_PTR, repeat);
  }
  u32 state() { return psp_load_u32(TASK + OPTION_TASK_WORK_STATE); }
  s32 cursor() { return static_cast<s32>(psp_load_u32(TASK + OPTION_TASK_WORK_CURSOR)); }
  // Writes just as many bytes as it is given. A short list leaves the later rows at their earlier
  // values.
  void set_options(std::vector<s8> v) {
    for (u32 i = 0; i < v.size(); ++i) psp_store_u8(OPTIONS + i, static_cast<u8>(v[i]));
  }
  // The defaults are a second run of bytes in the same order as the options, starting at the
  // language, so index i here is compared with row i.
  void set_defaults(std::vector<s8> v) {
    for (u32 i = 0; i < v.size(); ++i) psp_store_u8(LANGUAGE_COPY_BYTE + i, static_cast<u8>(v[i]));
  }
  // Options are signed bytes, so a stored 0xFF reads as -1 here.
  s32 option(u32 row) { return static_cast<s8>(psp_load_u8(OPTIONS + row)); }
  // Calls the value step directly, without the menu state. The step is 1 or 0xFFFFFFFF, which is
  // -1 as a signed word.
  void step(u32 row, u32 by) {
    events.clear();
    reg(R_A0) = TASK;
    reg(R_A1) = row;
    reg(R_A2) = by;
    call(op::option_value_step::address);
  }
};

TEST_F(OptionTaskTest, OpenTakesTheSnapshotAndWaitsForTheFadeAndTheSound) {
  set_options({2, 1, 5, 6, 2, 1, 1});
  psp_store_u32(WORK + WORK_AREA_LANGUAGE, 2);
  // Both flags start at 1 so that the zeros checked below can come only from the opening state
  // clearing them.
  psp_store_u8(TASK + OPTION_TASK_WORK_NOTICE, 1);
  psp_store_u8(TASK + OPTION_TASK_WORK_LEAVING, 1);
  frame_in(0);
  EXPECT_EQ(events, (std::vector<LoggedCall>{{"fade", {FADE, 16, 0}},
                                             {"record_update", {SOUND, 6, 0x1A00, 0, 0}},
                                             {"draw", {TASK}}}));
  for (u32 i = 0; i < 7; ++i) EXPECT_EQ(psp_load_u8(TASK + OPTION_TASK_WORK_SNAPSHOT + i), psp_load_u8(OPTIONS + i));
  EXPECT_EQ(psp_load_u8(TASK + OPTION_TASK_WORK_NOTICE), 0u);
  EXPECT_EQ(psp_load_u8(TASK + OPTION_TASK_WORK_LEAVING), 0u);
  EXPECT_EQ(psp_load_u32(TASK + OPTION_TASK_WORK_ENTRY_LANGUAGE), 2u);
  EXPECT_EQ(state(), 1u);
  // With the fade unfinished, the sound is not even asked about: the frame logs the draw and
  // nothing else.
  fade_state = 1;
  frame_in(1);
  EXPECT_EQ(names(), (std::vector<std::string>{"draw"}));
  fade_state = 3;
  // The low byte of 0x101 is 1, so the voice still counts as busy and the state stays at 1. The
  // next answer, 0x100, is nonzero as a word but has a zero low byte, and lets the music start.
  answers["voice_call"] = [] { return 0x101u; };
  frame_in(1);
  EXPECT_EQ(names(), (std::vector<std::string>{"voice_call", "draw"}));
  EXPECT_EQ(state(), 1u);
  answers["voice_call"] = [] { return 0x100u; };  // only the low byte counts
  frame_in(1);
  EXPECT_EQ(events, (std::vector<LoggedCall>{{"voice_call", {SOUND}}, {"play", {SOUND, 0, 0x1A00}}, {"draw", {TASK}}}));
  EXPECT_EQ(state(), 4u);
}

TEST_F(OptionTaskTest, AStateOfFifteenOrMoreEndsTheTaskWithoutDrawing) {
  // The second value is -1 when read as signed. A signed check against 15 would let it through and
  // load a handler from before the table, so the limit has to be unsigned.
  for (u32 s : {15u, 0xFFFFFFFFu}) {
    // Starts from a value other than 1, so the 1 checked below must have been written in this
    // frame.
    psp_store_u8(TASK + GAME_PROCESS_RUN_STATE, 3);
    frame_in(s);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(psp_load_u8(TASK + GAME_PROCESS_RUN_STATE), 1u);
    EXPECT_EQ(psp_load_u32(TASK + GAME_PROCESS_NEXT_KIND), 3u);
  }
}

// The cursor runs over rows 0 to 7, and row 7 restores the defaults. That row can be reached only
// while some option other than the language differs from its default.
TEST_F(OptionTaskTest, CursorSkipsTheDefaultsRowWhileNothingDiffers) {
  set_defaults({3, 1, 5, 5, 2, 1, 0});
  set_options({1, 1, 5, 5, 2, 1, 0});  // the language alone differs: still all default
  // Up from row 0 wraps to 7, which is skipped while all is default, so the cursor lands on 6.
  // Down from 6 likewise passes 7 and lands on 0.
  press(0, 0x10);
  frame_in(4);
  EXPECT_EQ(cursor(), 6);
  EXPECT_EQ(events[0], (LoggedCall{"effect", {1, 114, 0, 0, 0, 0, 0, 0}}));
  press(0, 0x40);
  frame_in(4);
  EXPECT_EQ(cursor(), 0);
  // Row 3 now holds 4 against a default of 5, so row 7 becomes reachable and Up from 0 stops
  // there.
  set_options({1, 1, 5, 4, 2, 1, 0});
  press(0, 0x10);
  frame_in(4);
  EXPECT_EQ(cursor(), 7);
  press(0, 0x40);
  frame_in(4);
  EXPECT_EQ(cursor(), 0);  // 8 wraps to 0
  psp_store_u32(TASK + OPTION_TASK_WORK_CURSOR, 6);
  frame_in(4);
  EXPECT_EQ(cursor(), 7);
  // With the defaults back in place, the same Down press from row 6 skips row 7 again.
  set_options({1, 1, 5, 5, 2, 1, 0});
  psp_store_u32(TASK + OPTION_TASK_WORK_CURSOR, 6);
  frame_in(4);
  EXPECT_EQ(cursor(), 0);
  press(0, 0x50);  // Up wins over Down
  psp_store_u32(TASK + OPTION_TASK_WORK_CURSOR, 3);
  frame_in(4);
  EXPECT_EQ(cursor(), 2);
}

TEST_F(OptionTaskTest, CrossRestoresTheDefaultsOnlyOnTheLastRowAndConsumesTheFrame) {
  psp_store_u32(TASK + OPTION_TASK_WORK_CURSOR, 3);
  // Up is set together with Cross. The cursor staying on 3 shows that Cross ends the input
  // handling for the frame even on a row where it does nothing.
  press(0x4000, 0x10);
  frame_in(4);
  EXPECT_EQ(names(), (std::vector<std::string>{"draw"}));
  EXPECT_EQ(cursor(), 3);
  psp_store_u32(TASK + OPTION_TASK_WORK_CURSOR, 7);
  frame_in(4);
  // The reset is a fake, so the option bytes do not change here. What is checked is the order: the
  // effect, then the reset, then the sound level applied again, which has to follow the reset to
  // use the restored values.
  EXPECT_EQ(events, (std::vector<LoggedCall>{{"effect", {0, 19, 0, 0, 1, 0, 0, 0}},
                                             {"reset_defaults", {GAME, 0}},
                                             {"level_apply", {SOUND, 0, 127}},
                                             {"draw", {TASK}}}));
  EXPECT_EQ(cursor(), 7);
}

TEST_F(OptionTaskTest, CircleLeavesWithTheNoticeForSoundModesTwoAndThree) {
  // Mode 4 is above the maximum of 3 for this row. It shows that the notice is tied to the values
  // 2 and 3 and not to everything from 2 up.
  for (s8 mode : {0, 1, 2, 3, 4}) {
    set_options({1, mode});
    // The menu sets this flag but does not clear it on the other path. Without this line, mode 4
    // would still see the 1 left by mode 3.
    psp_store_u8(TASK + OPTION_TASK_WORK_NOTICE, 0);
    press(0x2000, 0);
    frame_in(4);
    EXPECT_EQ(events[0], (LoggedCall{"effect", {0, 20, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(events[1], (LoggedCall{"fade_out_music", {SOUND, 0, 16}}));
    const bool notice = mode == 2 || mode == 3;
    EXPECT_EQ(state(), notice ? 5u : 6u) << int(mode);
    EXPECT_EQ(psp_load_u8(TASK + OPTION_TASK_WORK_NOTICE), notice ? 1u : 0u);
    if (notice) {
      EXPECT_EQ(psp_load_u32(TASK + OPTION_TASK_WORK_NOTICE_TIMER), 150u);
    }
  }
}

// Right (0x20) adds one and Left (0x80) takes one away. Row 6 is special: when the step leaves it
// at 1, the save-data list is queried before the menu goes on, and a step to 0 needs no query.
TEST_F(OptionTaskTest, SidewaysStepsTheRowAndRowSixStartsTheQuery) {
  set_options({1, 0, 0, 0, 1, 0, 0});
  psp_store_u32(TASK + OPTION_TASK_WORK_CURSOR, 4);
  press(0, 0x20);
  frame_in(4);
  EXPECT_EQ(option(4), 2);
  EXPECT_EQ(state(), 4u);
  press(0, 0x80);
  frame_in(4);
  EXPECT_EQ(option(4), 1);
  psp_store_u32(TASK + OPTION_TASK_WORK_CURSOR, 6);
  press(0, 0x20);
  frame_in(4);
  EXPECT_EQ(option(6), 1);
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(named("block_setup")[0].args, (std::vector<u32>{SAVE, 128, 0}));
  EXPECT_EQ(named("query_start")[0].args, (std::vector<u32>{SAVE}));
  press(0, 0x80);
  frame_in(4);  // stepped back to 0: no query
  EXPECT_EQ(option(6), 0);
  EXPECT_EQ(state(), 4u);
  EXPECT_TRUE(named("query_start").empty());
}

// The option in row 6 survives only if the query reports 0 and the list check passes. Otherwise it
// is put back to 0, a message is built from record 64 and the chosen text, and the pad is locked
// while the dialog is up.
TEST_F(OptionTaskTest, QueryResultPassesOrShowsTheMessageOfTheError) {
  struct Case {
    u32 result, check, message;  // message 0: the overlay's own text
  };
  // A result of 0 still fails when the list check returns 0, and it shares message 67 with
  // 0x80110326. A code that is not singled out, such as the last one, falls back to the fixed
  // text.
  const Case cases[] = {{0, 0, 67}, {0x80110321, 0, 69}, {0x80110322, 0, 69}, {0x80110327, 0, 70},
                        {0x80110326, 0, 67}, {0x80110001, 0, 0}};
  for (const Case& c : cases) {
    psp_store_u32(SAVE + SAVE_MANAGER_SAVEDATA_PARAMS + 28, c.result);
    answers["list_check"] = [&c] { return c.check; };
    // Row 6 must be set to 1 again on each pass, because the failure before it has already put it
    // back to 0.
    set_options({1, 0, 0, 0, 0, 0, 1});
    frame_in(2);
    const u32 arg = c.message == 0 ? OPTION_NO_MESSAGE_TEXT : 0x08D00000 + c.message;
    EXPECT_EQ(named("sprintf"), (std::vector<LoggedCall>{{"sprintf", {OPTION_MESSAGE_BUFFER, 0x08D00000 + 64, arg}}}))
        << std::hex << c.result;
    EXPECT_EQ(named("msg_dialog"), (std::vector<LoggedCall>{{"msg_dialog", {SAVE, OPTION_MESSAGE_BUFFER}}}));
    EXPECT_EQ(psp_load_u8(INPUT + INPUT_SYSTEM_LOCK), 1u);
    EXPECT_EQ(option(6), 0);
    EXPECT_EQ(state(), 3u);
  }
  // The passing case: the block is freed, the option stays at 1 and the menu resumes with no
  // dialog.
  psp_store_u32(SAVE + SAVE_MANAGER_SAVEDATA_PARAMS + 28, 0);
  answers["list_check"] = [] { return 1u; };
  set_options({1, 0, 0, 0, 0, 0, 1});
  frame_in(2);
  EXPECT_EQ(names(), (std::vector<std::string>{"list_check", "free_block", "draw"}));
  EXPECT_EQ(named("list_check")[0].args, (std::vector<u32>{SAVE}));
  EXPECT_EQ(named("free_block")[0].args, (std::vector<u32>{SAVE}));
  EXPECT_EQ(option(6), 1);
  EXPECT_EQ(state(), 4u);
  // While the service is still active, the state only draws. It must not read the result or free
  // the block yet, even though the faked check would pass.
  psp_store_u8(SAVE + SAVE_MANAGER_SAVEDATA_ACTIVE, 1);
  frame_in(2);
  EXPECT_EQ(names(), (std::vector<std::string>{"draw"}));
  EXPECT_EQ(state(), 2u);
}

// This undoes what the query result state set up: the lock and the block are held while the dialog
// is active, and both are released in the frame that finds it closed.
TEST_F(OptionTaskTest, MessageWaitUnlocksThePadWhenTheDialogHasClosed) {
  psp_store_u8(INPUT + INPUT_SYSTEM_LOCK, 1);
  psp_store_u8(SAVE + SAVE_MANAGER_MSG_ACTIVE, 1);
  frame_in(3);
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(psp_load_u8(INPUT + INPUT_SYSTEM_LOCK), 1u);
  psp_store_u8(SAVE + SAVE_MANAGER_MSG_ACTIVE, 0);
  frame_in(3);
  EXPECT_EQ(events, (std::vector<LoggedCall>{{"free_block", {SAVE}}, {"draw", {TASK}}}));
  EXPECT_EQ(psp_load_u8(INPUT + INPUT_SYSTEM_LOCK), 0u);
  EXPECT_EQ(state(), 4u);
}

// The timer counts down from 150, and a press counts once it is below 120. That keeps the notice
// up for its first thirty frames even if a button is held.
TEST_F(OptionTaskTest, NoticeLastsOneHundredFiftyFramesOrUntilAPressAfterThirty) {
  psp_store_u32(TASK + OPTION_TASK_WORK_NOTICE_TIMER, 150);
  // The button is placed in the second word alone, so the notice reads the same word as the
  // directions, unlike Cross in the menu.
  press(0, 0x4000);
  frame_in(5);
  EXPECT_EQ(psp_load_u32(TASK + OPTION_TASK_WORK_NOTICE_TIMER), 149u);  // not yet below 120
  // This frame brings 120 down to 119, so the press is accepted: the timer drops to 0 and the
  // state moves on in the same frame.
  psp_store_u32(TASK + OPTION_TASK_WORK_NOTICE_TIMER, 120);
  frame_in(5);
  EXPECT_EQ(psp_load_u32(TASK + OPTION_TASK_WORK_NOTICE_TIMER), 0u);
  EXPECT_EQ(state(), 6u);
  press(0, 0);
  // With no press, 2 becomes 1 and the notice stays. The next frame reaches 0 and leaves.
  psp_store_u32(TASK + OPTION_TASK_WORK_NOTICE_TIMER, 2);
  frame_in(5);
  EXPECT_EQ(state(), 5u);
  frame_in(5);
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(names(), (std::vector<std::string>{"draw"}));
}

// Two comparisons decide whether to save: the options against the snapshot taken on opening, then
// the settings against the saved copy. The save is skipped only when both agree.
TEST_F(OptionTaskTest, LeaveCheckSavesOnlyWhatChanged) {
  set_options({1, 1, 2, 3, 4, 5, 0});
  for (u32 i = 0; i < 7; ++i) psp_store_u8(TASK + OPTION_TASK_WORK_SNAPSHOT + i, psp_load_u8(OPTIONS + i));
  psp_store_u8(TASK + OPTION_TASK_WORK_SNAPSHOT, 4);  // the language is not compared
  answers["settings_match"] = [] { return 0x101u; };
  frame_in(6);
  EXPECT_EQ(events, (std::vector<LoggedCall>{{"settings_match", {GAME, 1}}, {"fade", {FADE, 16, 1}}, {"draw", {TASK}}}));
  EXPECT_EQ(state(), 9u);
  answers["settings_match"] = [] { return 0u; };
  psp_store_u8(TASK + OPTION_TASK_WORK_NOTICE, 1);
  // State 8 is reached in one call: the block is set up and the first step of the save question
  // also runs, so no frame is drawn without the question.
  frame_in(6);  // the settings differ from the saved copy: the question, in this frame
  EXPECT_EQ(names(), (std::vector<std::string>{"settings_match", "block_setup", "text_layer", "ui_2d", "service_step",
                                               "draw"}));
  EXPECT_EQ(named("block_setup")[0].args, (std::vector<u32>{SAVE, 0, 0}));
  EXPECT_EQ(psp_load_u8(TASK + OPTION_TASK_WORK_NOTICE), 0u);
  EXPECT_EQ(psp_load_u8(TASK + OPTION_TASK_WORK_LEAVING), 1u);
  EXPECT_EQ(state(), 8u);
  // Snapshot byte 6 is now 1 while the option is 0. The first comparison already fails, so the
  // second is not made.
  psp_store_u8(TASK + OPTION_TASK_WORK_SNAPSHOT + 6, 1);
  frame_in(6);  // a changed option: no need to ask the saved copy
  EXPECT_TRUE(named("settings_match").empty());
  EXPECT_EQ(state(), 8u);
}

// The service step answers 0 to keep going, 1 to linger before leaving and 2 to leave at once.
// Both ways out free the block and start the fade before state 9.
TEST_F(OptionTaskTest, SaveQuestionLingersAfterASaveAndFadesOutOnDecline) {
  frame_in(8);
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 10u);
  EXPECT_EQ(named("text_layer")[0].args, (std::vector<u32>{TEXT, 1}));
  EXPECT_EQ(state(), 8u);
  answers["service_step"] = [] { return 1u; };
  frame_in(8);
  EXPECT_EQ(state(), 14u);
  EXPECT_EQ(psp_load_u32(TASK + OPTION_TASK_WORK_SAVE_TIMER), 20u);
  // The timer starts at 20. Nineteen frames take it from 19 down to 1 and only draw, and the
  // twentieth reaches 0, frees the block and starts the fade.
  for (u32 left = 19; left > 0; --left) {
    frame_in(14);
    EXPECT_EQ(names(), (std::vector<std::string>{"draw"}));
    EXPECT_EQ(psp_load_u32(TASK + OPTION_TASK_WORK_SAVE_TIMER), left);
  }
  frame_in(14);
  EXPECT_EQ(names(), (std::vector<std::string>{"free_block", "fade", "draw"}));
  EXPECT_EQ(state(), 9u);
  // Here the block is freed and the fade started in the same frame as the answer, without passing
  // through state 14.
  answers["service_step"] = [] { return 2u; };
  frame_in(8);
  EXPECT_EQ(names(), (std::vector<std::string>{"text_layer", "ui_2d", "service_step", "free_block", "fade", "draw"}));
  EXPECT_EQ(state(), 9u);
}

TEST_F(OptionTaskTest, ApplyThenReloadWhenTheLanguageChanged) {
  // The sound mode of -2 is stored as the byte 0xFE and must arrive as 0xFFFFFFFE, which shows
  // that it is sign-extended before the call.
  set_options({4, -2});
  // Nothing may be applied while the fade is still running, so this frame only draws and stays in
  // state 9.
  fade_state = 2;
  frame_in(9);
  EXPECT_EQ(names(), (std::vector<std::string>{"draw"}));
  fade_state = 0;
  frame_in(9);
  EXPECT_EQ(events, (std::vector<LoggedCall>{{"sound_mode", {SOUND, 0xFFFFFFFE}},
                                             {"music_stop", {SOUND, 0}},
                                             {"language_apply", {WORK}},
                                             {"draw", {TASK}}}));
  EXPECT_EQ(psp_load_u32(WORK + WORK_AREA_LANGUAGE), 4u);
  EXPECT_EQ(psp_load_u32(NET_GAME_LANGUAGE), 4u);
  EXPECT_EQ(state(), 10u);
  // The language on entry was 1 and is now 4, so the front end is reloaded. The old resources are
  // freed first, and the screen is no longer drawn from this state on.
  psp_store_u32(TASK + OPTION_TASK_WORK_ENTRY_LANGUAGE, 1);
  frame_in(10);
  EXPECT_EQ(events, (std::vector<LoggedCall>{{"fe_free", {FE}}}));
  EXPECT_EQ(state(), 11u);
  // The load is polled once per frame: the state holds at 11 while the answer is 0 and moves on
  // when it is 1. The language reload in state 12 works the same way.
  frame_in(11);
  EXPECT_EQ(state(), 11u);
  answers["fe_load"] = [] { return 1u; };
  frame_in(11);
  EXPECT_EQ(state(), 12u);
  frame_in(12);
  EXPECT_EQ(state(), 12u);
  answers["lang_reload"] = [] { return 0x201u; };
  frame_in(12);
  // The tables reload starts in the very frame in which the language reload reports that it is
  // done.
  EXPECT_EQ(names(), (std::vector<std::string>{"lang_reload", "tables_reload"}));
  EXPECT_EQ(state(), 13u);
  // The task may not end while the file system is busy, so the run state stays at 0 until the
  // query returns 0.
  answers["fs_busy"] = [] { return 1u; };
  frame_in(13);
  EXPECT_EQ(psp_load_u8(TASK + GAME_PROCESS_RUN_STATE), 0u);
  answers["fs_busy"] = [] { return 0u; };
  frame_in(13);
  EXPECT_EQ(psp_load_u8(TASK + GAME_PROCESS_RUN_STATE), 1u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_PROCESS_NEXT_KIND), 3u);
  EXPECT_TRUE(named("draw").empty());
}

// The present language is compared with the one stored on opening. When they match, the task ends
// in that frame with the same run state and next kind as at the end of a reload.
TEST_F(OptionTaskTest, SameLanguageEndsTheTaskAtOnce) {
  psp_store_u32(WORK + WORK_AREA_LANGUAGE, 3);
  psp_store_u32(TASK + OPTION_TASK_WORK_ENTRY_LANGUAGE, 3);
  frame_in(10);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(psp_load_u8(TASK + GAME_PROCESS_RUN_STATE), 1u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_PROCESS_NEXT_KIND), 3u);
}

TEST_F(OptionTaskTest, LanguageRowCyclesOneToFiveAndWalksBackIntoRange) {
  struct Case {
    s8 from;
    u32 step;
    s8 to;
  };
  // Bits 1 to 5 of 0x3E stand for the accepted languages, and a shift uses only the low five bits
  // of the value. Stepping down from 9 passes 8, 7 and 6, whose bits are clear, and stops at 5.
  const Case cases[] = {{5, 1, 1}, {1, 0xFFFFFFFF, 5}, {0, 1, 1}, {9, 0xFFFFFFFF, 5}, {3, 1, 4}, {-100, 0xFFFFFFFF, 5},
                        {37, 0xFFFFFFFF, 36}};  // 36 & 31 = 4: a set bit of 0x3E ends the walk
  for (const Case& c : cases) {
    set_options({c.from});
    step(0, c.step);
    EXPECT_EQ(option(0), c.to) << int(c.from);
    // However far the value moves, a step plays the effect once.
    EXPECT_EQ(events, (std::vector<LoggedCall>{{"effect", {1, 114, 0, 0, 0, 0, 0, 0}}}));
  }
}

TEST_F(OptionTaskTest, OtherRowsWrapAtTheirRangeAndApplyTheSoundLevels) {
  struct Case {
    u32 row;
    s8 from;
    u32 step;
    s8 to;
  };
  // Up past the maximum goes to the minimum, and down past the minimum goes to the maximum. Row 4
  // runs from 1 to 4, so 4 wraps to 1 and not to 0.
  const Case cases[] = {{1, 3, 1, 0}, {1, 0, 0xFFFFFFFF, 3}, {4, 4, 1, 1}, {4, 1, 0xFFFFFFFF, 4},
                        {5, 9, 0xFFFFFFFF, 8},  // above the maximum, stepped down: stays above
                        {6, 0, 1, 1}, {6, 1, 1, 0}, {3, 10, 1, 0}, {2, 0, 0xFFFFFFFF, 10}};
  for (const Case& c : cases) {
    psp_store_u8(OPTIONS + c.row, static_cast<u8>(c.from));
    step(c.row, c.step);
    EXPECT_EQ(option(c.row), c.to) << c.row << " " << int(c.from);
  }
  psp_store_u8(OPTIONS + 2, 4);
  step(2, 1);
  // The new value 5 is handed to the sound manager before the level is applied, so the apply works
  // with the new setting. The effect comes last.
  EXPECT_EQ(events, (std::vector<LoggedCall>{{"second_level", {SOUND, 5}},
                                             {"level_apply", {SOUND, 0, 127}},
                                             {"effect", {1, 114, 0, 0, 0, 0, 0, 0}}}));
  // The byte must be read as signed: -1 plus 1 gives 0. Read as 255 it would pass the maximum of
  // 10 and wrap to the minimum, which is lowered to -2 here because the usual 0 would hide the
  // difference.
  psp_store_u8(OPTIONS + 3, 0xFF);
  psp_store_u8(OPTION_RANGES + 6, 0xFE);  // row 3 from -2
  step(3, 1);
  EXPECT_EQ(events, (std::vector<LoggedCall>{{"effect_level", {SOUND, 0}}, {"effect", {1, 114, 0, 0, 0, 0, 0, 0}}}));
}

// Row 7 has no value of its own, and its offset would hit the byte just after the options. The
// step must leave that byte alone and make no sound.
TEST_F(OptionTaskTest, RowsSevenAndEightChangeNothing) {
  psp_store_u8(OPTIONS + 7, 3);
  for (u32 row : {7u, 8u}) {
    step(row, 1);
    EXPECT_TRUE(events.empty());
  }
  EXPECT_EQ(option(7), 3);
}

TEST_F(OptionTaskTest, ComparisonsLeaveTheLanguageOut) {
  set_defaults({1, 2, 3, 4, 5, 6, 7});
  set_options({5, 2, 3, 4, 5, 6, 7});
  for (u32 i = 0; i < 7; ++i) psp_store_u8(TASK + OPTION_TASK_WORK_SNAPSHOT + i, psp_load_u8(OPTIONS + i));
  // The language now differs from both the defaults (5 against 1) and the snapshot (5 against 0),
  // yet both comparisons still return 1.
  psp_store_u8(TASK + OPTION_TASK_WORK_SNAPSHOT, 0);
  call(op::option_values_are_default::address);
  EXPECT_EQ(reg(R_V0), 1u);
  reg(R_A0) = TASK;
  call(op::option_values_unchanged::address);
  EXPECT_EQ(reg(R_V0), 1u);
  // Changes one row at a time to show that each of rows 1 to 6 counts in both comparisons. The
  // loop then restores row + 1, the value set at the start, so that the next pass has a single
  // difference.
  for (u32 row = 1; row < 7; ++row) {
    psp_store_u8(OPTIONS + row, 0x80);
    call(op::option_values_are_default::address);
    EXPECT_EQ(reg(R_V0), 0u) << row;
    reg(R_A0) = TASK;
    call(op::option_values_unchanged::address);
    EXPECT_EQ(reg(R_V0), 0u) << row;
    psp_store_u8(OPTIONS + row, row + 1);
  }
  psp_store_u8(OPTIONS + 7, 0);  // past the last option: not compared
  call(op::option_values_are_default::address);
  EXPECT_EQ(reg(R_V0), 1u);
}

}  // namespace
