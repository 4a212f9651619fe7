// The install screen's phases and install states through install_task_update,
// install_state_update and its state table, over faked drawing, sound, savedata service, file
// system and firmware; the size query's packing of the game files; the savedata record copy.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/demo_sub/front_end/call_log.h"
#include "game/eboot/savedata_dialogs/save_manager.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/install/globals.h"
#include "game_records/install/install_task_work.h"
#include "kit_gen/eboot.h"
#include "kit_gen/install.h"

namespace {

namespace in = game::install;
namespace eb = game::eboot;
namespace im = game::imports;

// Guest addresses for the fake objects, spaced so the fields written through one do not run into
// the next. FS_BUSY, FS_READ, FS_PENDING and FS_SIZE are code addresses: SetUp puts them in the
// vtable at FS_VTABLE and attaches fakes to them.
constexpr u32 TASK = 0x08A00000, GAME = 0x08800000, WORK = 0x08000000, FADE = 0x08C10000, SOUND = 0x08C20000,
              SAVE = 0x08C30000, FS = 0x08C80000, FS_VTABLE = 0x08C81000, FS_BUSY = 0x08C82000,
              FS_READ = 0x08C82100, FS_PENDING = 0x08C82200, FS_SIZE = 0x08C82300, REGISTRY = 0x08C90000;
// The result word inside the savedata service's own parameter area, not in the task's copy of the
// record. Tests write it to play the part of the finished utility.
constexpr u32 RESULT = SAVE + SAVE_MANAGER_SAVEDATA_PARAMS + 28;

// Fixture that runs one frame at a time. phase_frame enters through the whole task, state_frame
// through the install state machine alone. The fakes log name and arguments in call order, so a
// test can check both what a frame did and in which order.
class InstallTaskTest : public CallLogTest {
 protected:
  // Copied to FADE + 28 by phase_frame, but not by state_frame. In the tests 0 and 3 let a waiting
  // phase go on, while 1, 2 and 5 hold it.
  u32 fade_state = 0;
  // Keyed by file number. Being in the map is what makes a file present, so a file of 0 bytes
  // still counts as present, while a number left out is reported absent.
  std::map<u32, u32> file_sizes;  // present files and their sizes

  void SetUp() override {
    CallLogTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(in::kit_register_module);
    // The code under test finds its objects through these global words, so they must point at the
    // fake objects before a frame runs.
    psp_store_u32(GAME_STATE_PTR, GAME);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(SAVEDATA_SYSTEM_PTR, SAVE);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(FILE_SYSTEM_PTR, FS);
    // File system calls go through the object's table. With these four slots pointing at the FS_*
    // addresses, the virtual calls land in the fakes registered below.
    psp_store_u32(FS + FILE_SYSTEM_VTABLE, FS_VTABLE);
    psp_store_u32(FS_VTABLE + FILE_SYSTEM_VT_IS_BUSY, FS_BUSY);
    psp_store_u32(FS_VTABLE + FILE_SYSTEM_VT_READ_REQUEST, FS_READ);
    psp_store_u32(FS_VTABLE + FILE_SYSTEM_VT_ID_PENDING, FS_PENDING);
    psp_store_u32(FS_VTABLE + FILE_SYSTEM_VT_FILE_SIZE, FS_SIZE);
    // The index is the state number used throughout the tests: 2 waits for the size query, 13
    // makes the save, 16 fills, 20 finishes, 21 resumes. Slot 1 has no handler, and no test enters
    // that state. Moving an entry renumbers the states after it.
    const u32 handlers[22] = {
        in::install_state_size_query::address,   0,
        in::install_state_size_wait::address,    in::install_state_overwrite_prompt::address,
        in::install_state_notice_first::address, in::install_state_notice_second::address,
        in::install_state_delete_prompt::address, in::install_state_delete_wait::address,
        in::install_state_error::address,        in::install_state_error_wait::address,
        in::install_state_cancel_prompt::address, in::install_state_wait_read::address,
        in::install_state_start::address,        in::install_state_make_save::address,
        in::install_state_make_wait::address,    in::install_state_fill_begin::address,
        in::install_state_fill::address,         in::install_state_write_wait::address,
        in::install_state_write_start::address,  in::install_state_write_next::address,
        in::install_state_finish::address,       in::install_state_resume::address};
    for (u32 i = 0; i < 22; ++i) psp_store_u32(INSTALL_STATE_TABLE + 4 * i, handlers[i]);
    // The number is how many arguments are logged, and the exact argument vectors in the tests
    // depend on it. A test can script a return value through answers under the same name.
    fn("task_draw", in::install_task_draw::address, 1);
    fn("progress_draw", in::install_progress_draw::address, 1);
    fn("box", eb::menu_text_block_draw::address, 4);
    fn("line", eb::menu_number_draw::address, 3);
    fn("choice", eb::menu_item_text_draw::address, 4);
    // Written out by hand because the call has nine arguments: eight travel in registers a0-a3 and
    // t0-t3, and the ninth is read from the stack at sp.
    fake_fn(eb::sound_effect_request::address, [this] {
      events.push_back({"sound", {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2),
                                  reg(R_T3), psp_load_u32(reg(R_SP))}});
    });
    fn("fade", eb::screen_fade_start_black::address, 3);
    fn("record_update", eb::sound_record_update::address, 5);
    fn("music_stop", eb::sound_record_reset::address, 2);
    fn("music_play", eb::sound_play_by_category::address, 3);
    fn("music_fade", eb::sound_entry_set_pair_global::address, 3);
    fn("voice_call", eb::sound_file_voice_call::address, 1);
    fn("busy_set", eb::state_word_168712_set::address, 3);
    fn("busy_clear", eb::state_word_168712_clear::address, 1);
    fn("fs_read", FS_READ, 7);
    fn("fs_pending", FS_PENDING, 2);
    fn("fs_busy", FS_BUSY, 1);
    fn("block_setup", eb::resource_block_setup::address, 3);
    fn("service_step", eb::savedata_service_step::address, 1);
    fn("free_block", eb::resource_free_by_block::address, 1);
    fn("free_id", eb::res_registry_free_id::address, 2);
    fn("utility_start", eb::savedata_utility_start::address, 2);
    fn("error_dialog", eb::msg_dialog_error_start::address, 2);
    fn("vblank", eb::vblank_subintr_set::address, 3);
    hle("init_start", im::sceUtilitySavedataInitStart::nid, 1);
    // The 64-bit time comes back in two registers, low word in v0 and high word in v1, here
    // 0x311112222. Two different non-zero halves let the resume test check that both are stored.
    fake_hle(im::sceKernelGetSystemTimeWide::nid, [this] {
      events.push_back({"time", {}});
      reg(R_V0) = 0x11112222;
      reg(R_V1) = 0x3;
    }, {regs(R_V0, R_V1)});
    // The C library as the main executable has it.
    fake_fn(eb::memset::address, [this] {
      // Really fills guest memory, since the size query test plants 0x55 bytes and expects them to
      // be gone. It logs nothing, so clears do not show up in the expected call lists.
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    fake_fn(eb::strcpy::address, [this] {
      // The index moves on inside the loop condition, after the byte has been copied, so the
      // terminating zero is copied too.
      u32 i = 0;
      do psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
      while (psp_load_u8(reg(R_A1) + i++) != 0);
    });
    fake_fn(eb::sprintf::address, [this] {
      // Logs destination, format address and first value, then writes a single letter in place of
      // the formatted text: value 3 gives 'D'. The tests check the calls, not the resulting names.
      events.push_back({"sprintf", {reg(R_A0), reg(R_A1), reg(R_A2)}});
      psp_store_u8(reg(R_A0), 'A' + reg(R_A2));
    });
    // Not logged; the answer depends only on whether the file number in a1 is a key of file_sizes.
    fake_fn(eb::file_entry_present::address, [this] { reg(R_V0) = file_sizes.count(reg(R_A1)) ? 1 : 0; });
    // Counts the question and uses at(), which throws for a number not in the map. Asking for the
    // size of an absent file therefore cannot pass unnoticed.
    fake_fn(FS_SIZE, [this] {
      ++size_asks;
      reg(R_V0) = file_sizes.at(reg(R_A1));
    });
  }
  // Runs on over all frames of one test; gtest builds a new fixture for each test, which starts it
  // at 0 again.
  u32 size_asks = 0;

  // Runs one frame of the task in the given phase. The log is emptied first, so expectations cover
  // this frame alone. The phase is forced, but page, cursor, state and pad keep what earlier
  // frames left, so a test can re-enter a phase the task has just left.
  void phase_frame(u32 phase) {
    events.clear();
    psp_store_u32(FADE + 28, fade_state);
    psp_store_u32(TASK + INSTALL_TASK_WORK_PHASE, phase);
    reg(R_A0) = TASK;
    call(in::install_task_entry::address);
  }
  // Runs one frame of the install states and hands back the update's result: 0 to go on, 1 when
  // the install ended without completing, 2 when it finished. Phase 20 acts on these same values.
  u32 state_frame(u32 state) {
    events.clear();
    psp_store_u32(TASK + INSTALL_TASK_WORK_STATE, state);
    reg(R_A0) = TASK;
    call(in::install_state_update::address);
    return reg(R_V0);
  }
  // The word stays set until the next press, so several frames in a row see the same button as
  // newly pressed. Bits used here: 0x4000 Cross, 0x2000 Circle, 0x0080 left, 0x0020 right.
  void press(u32 buttons) { psp_store_u32(PAD_PRESSED_WORD, buttons); }
  u32 phase() { return psp_load_u32(TASK + INSTALL_TASK_WORK_PHASE); }
  u32 state() { return psp_load_u32(TASK + INSTALL_TASK_WORK_STATE); }
  u32 page() { return psp_load_u32(TASK + INSTALL_TASK_WORK_PAGE); }
  // A single byte: 1 is the left choice, 0 the right one.
  u32 cursor() { return psp_load_u8(TASK + INSTALL_TASK_WORK_CURSOR); }
  void cursor_at(u32 c) { psp_store_u8(TASK + INSTALL_TASK_WORK_CURSOR, c); }
  // The effect numbers of this frame, in order. The tests see 23 for a cursor move, 19 for going
  // ahead, 20 for declining or going back, and 36 on entering the pages and on completion.
  std::vector<u32> sounds() {
    std::vector<u32> out;
    for (const LoggedCall& e : named("sound")) out.push_back(e.args[2]);
    return out;
  }
  // The text numbers drawn in this frame, in order; the first two arguments of the draw call are
  // the position.
  std::vector<u32> lines() {
    std::vector<u32> out;
    for (const LoggedCall& e : named("line")) out.push_back(e.args[2]);
    return out;
  }
  // Leaving the screen takes both writes: the run state byte at 1 and the next process kind at 3.
  bool ended() {
    return psp_load_u8(TASK + GAME_PROCESS_RUN_STATE) == 1 && psp_load_u32(TASK + GAME_PROCESS_NEXT_KIND) == 3;
  }
  // Entries are 24 bytes apart and begin with a 64-bit size, low word first; the name follows at
  // +8.
  u64 entry_size(u32 n) {
    const u32 e = TASK + INSTALL_TASK_WORK_SIZE_ENTRIES + 24 * n;
    return psp_load_u32(e) | static_cast<u64>(psp_load_u32(e + 4)) << 32;
  }
};

// Phase 0 starts the fade, the music and the read of file 37; phase 1 then waits for fade, sound
// and read in that order. Each check is made only once the one before it has passed, which is why
// the expected call list grows by one name per step.
TEST_F(InstallTaskTest, StartReadsTheIconPackAndWaitsForFadeSoundAndRead) {
  phase_frame(0);
  EXPECT_EQ(events, (std::vector<LoggedCall>{{"fade", {FADE, 16, 0}},
                                             {"record_update", {SOUND, 7, 6651, 0, 0}},
                                             {"busy_set", {FS, 0, 0}},
                                             {"fs_read", {FS, 37, TASK + INSTALL_TASK_WORK_ICON_PACK, 0xFFFFFFFF, 0, 0, 1}},
                                             {"task_draw", {TASK}}}));
  EXPECT_EQ(phase(), 1u);
  EXPECT_EQ(psp_load_u32(TASK + INSTALL_TASK_WORK_FILE_COUNT), 6657u);
  fade_state = 5;
  phase_frame(1);
  EXPECT_EQ(names(), (std::vector<std::string>{"task_draw"}));
  fade_state = 3;
  // Busy with a zero low byte: the wait has to look at more than the low 8 bits of the answer.
  answers["voice_call"] = [] { return 0x100u; };
  phase_frame(1);
  EXPECT_EQ(names(), (std::vector<std::string>{"voice_call", "task_draw"}));
  answers["voice_call"] = [] { return 0u; };
  answers["fs_pending"] = [] { return 1u; };
  phase_frame(1);
  EXPECT_EQ(names(), (std::vector<std::string>{"voice_call", "fs_pending", "task_draw"}));
  EXPECT_EQ(named("fs_pending")[0].args, (std::vector<u32>{FS, 37}));
  answers["fs_pending"] = [] { return 0u; };
  // A page number that is not 0, so that the reset on entering phase 2 can be seen.
  psp_store_u32(TASK + INSTALL_TASK_WORK_PAGE, 9);
  phase_frame(1);
  EXPECT_EQ(names(), (std::vector<std::string>{"voice_call", "fs_pending", "busy_clear", "sound", "task_draw"}));
  EXPECT_EQ(named("sound")[0].args, (std::vector<u32>{SOUND, 0, 36, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(page(), 0u);
  EXPECT_EQ(phase(), 2u);
}

// The pages are 0 to 2 and the first line drawn is 73 plus the page. Cross goes forward and, past
// page 2, opens the question; Circle goes back and, from page 0, starts the fade out.
TEST_F(InstallTaskTest, PagesGoForwardToTheQuestionAndBackOutOfTheScreen) {
  psp_store_u32(TASK + INSTALL_TASK_WORK_PAGE, 0);
  press(0);
  phase_frame(2);
  EXPECT_EQ(named("box")[0].args, (std::vector<u32>{16, 52, 448, 214}));
  EXPECT_EQ(lines(), (std::vector<u32>{73, 48}));
  EXPECT_EQ(named("line")[0].args, (std::vector<u32>{240, 80, 73}));
  EXPECT_EQ(named("line")[1].args, (std::vector<u32>{240, 240, 48}));
  press(0x4000);
  phase_frame(2);
  phase_frame(2);
  EXPECT_EQ(lines(), (std::vector<u32>{75, 48}));
  EXPECT_EQ(phase(), 2u);
  // Planted on the left choice, so that the move to the right choice on opening the question can
  // be seen.
  cursor_at(1);
  phase_frame(2);  // past the last page: the question, on the right choice
  EXPECT_EQ(phase(), 10u);
  EXPECT_EQ(page(), 2u);
  EXPECT_EQ(cursor(), 0u);
  EXPECT_EQ(lines(), (std::vector<u32>{75, 48}));
  // phase_frame forces phase 2 again, so this starts from page 2 and goes back to 1.
  press(0x2000);
  phase_frame(2);
  EXPECT_EQ(page(), 1u);
  EXPECT_EQ(sounds(), std::vector<u32>{20});
  psp_store_u32(TASK + INSTALL_TASK_WORK_PAGE, 0);
  phase_frame(2);
  EXPECT_EQ(phase(), 3u);
  EXPECT_EQ(page(), 0u);
  EXPECT_EQ(named("fade")[0].args, (std::vector<u32>{FADE, 16, 1}));
  // While the fade is still running, phase 3 keeps drawing the page and does not end the task.
  fade_state = 2;
  phase_frame(3);
  EXPECT_FALSE(ended());
  EXPECT_EQ(lines(), (std::vector<u32>{73, 48}));
  fade_state = 0;
  phase_frame(3);
  EXPECT_TRUE(ended());
  EXPECT_EQ(named("music_stop")[0].args, (std::vector<u32>{SOUND, 0}));
  EXPECT_EQ(names().back(), "task_draw");
}

// In phase 10, Cross on the left choice starts the install at state 0, Cross on the right one
// fades out through phase 11, and Circle returns to the pages.
TEST_F(InstallTaskTest, QuestionChoosesInstallsOrLeaves) {
  // Set to 1 so both effects of starting can be seen: the option is kept in the task's saved byte
  // and then switched off for the time of the install.
  psp_store_u8(GAME + GAME_STATE_INSTALL_DATA_ON, 1);
  cursor_at(0);
  press(0x0080);
  phase_frame(10);
  EXPECT_EQ(cursor(), 1u);
  EXPECT_EQ(sounds(), std::vector<u32>{23});
  EXPECT_EQ(named("choice")[0].args, (std::vector<u32>{184, 112, 1, 1}));
  EXPECT_EQ(named("box"), (std::vector<LoggedCall>{{"box", {16, 52, 448, 214}}}));
  EXPECT_EQ(lines(), std::vector<u32>{76});
  press(0x0080 | 0x4000);  // already left: the press falls through to Cross
  // Left over from an imagined earlier run; starting the install must put the state back to 0.
  psp_store_u32(TASK + INSTALL_TASK_WORK_STATE, 7);
  phase_frame(10);
  EXPECT_EQ(phase(), 20u);
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(sounds(), std::vector<u32>{19});
  EXPECT_EQ(psp_load_u8(TASK + INSTALL_TASK_WORK_SAVED_OPTION), 1u);
  EXPECT_EQ(psp_load_u8(GAME + GAME_STATE_INSTALL_DATA_ON), 0u);
  press(0x0020);
  phase_frame(10);
  EXPECT_EQ(cursor(), 0u);
  press(0x4000);
  phase_frame(10);
  EXPECT_EQ(phase(), 11u);
  EXPECT_EQ(sounds(), std::vector<u32>{20});
  EXPECT_EQ(named("fade")[0].args, (std::vector<u32>{FADE, 16, 1}));
  press(0x2000);
  phase_frame(10);
  EXPECT_EQ(phase(), 2u);
  fade_state = 1;
  phase_frame(11);
  EXPECT_FALSE(ended());
  fade_state = 3;
  phase_frame(11);
  EXPECT_TRUE(ended());
  EXPECT_EQ(names(), (std::vector<std::string>{"music_stop", "task_draw"}));
}

// Follows phase 20 through its three results, then the closing phases: 30 shows a message until
// Cross, 31 steps the savedata service, 32 shows the last message until Cross, and 33 ends the
// task once the fade allows it.
TEST_F(InstallTaskTest, InstallResultsAndTheClosingMessages) {
  // A value the code would not produce by itself, so finding it in the game state after result 1
  // proves the saved option was put back rather than a fixed 0 or 1 written.
  psp_store_u8(TASK + INSTALL_TASK_WORK_SAVED_OPTION, 0x42);
  psp_store_u32(TASK + INSTALL_TASK_WORK_STATE, 30);  // no state: the update just returns 0
  phase_frame(20);
  EXPECT_EQ(phase(), 20u);
  psp_store_u32(TASK + INSTALL_TASK_WORK_STATE, 9);  // the dialog is closed: result 1
  cursor_at(1);
  phase_frame(20);
  EXPECT_EQ(phase(), 10u);
  EXPECT_EQ(page(), 2u);
  EXPECT_EQ(cursor(), 0u);
  EXPECT_EQ(psp_load_u8(GAME + GAME_STATE_INSTALL_DATA_ON), 0x42u);
  // Without this flag state 20 returns 0 and phase 20 would not leave. On result 2 the option
  // becomes 1 whatever was saved.
  psp_store_u8(TASK + INSTALL_TASK_WORK_BEAT_END, 1);
  psp_store_u32(TASK + INSTALL_TASK_WORK_STATE, 20);  // finished: result 2
  phase_frame(20);
  EXPECT_EQ(phase(), 30u);
  EXPECT_EQ(psp_load_u8(GAME + GAME_STATE_INSTALL_DATA_ON), 1u);
  EXPECT_EQ(sounds(), std::vector<u32>{36});
  press(0);
  phase_frame(30);
  EXPECT_EQ(lines(), (std::vector<u32>{79, 81}));
  EXPECT_EQ(named("line")[1].args, (std::vector<u32>{240, 176, 81}));
  press(0x4000);
  phase_frame(30);
  EXPECT_EQ(phase(), 31u);
  EXPECT_EQ(named("block_setup")[0].args, (std::vector<u32>{SAVE, 0, 0}));
  // Only 2 among the tried answers ends the wait; with 0 and 3 the phase stays, and the resource
  // block is not freed before that.
  for (u32 r : {0u, 3u}) {
    answers["service_step"] = [r] { return r; };
    phase_frame(31);
    EXPECT_EQ(phase(), 31u);
  }
  answers["service_step"] = [] { return 2u; };
  phase_frame(31);
  EXPECT_EQ(phase(), 32u);
  EXPECT_EQ(names(), (std::vector<std::string>{"service_step", "free_block", "task_draw"}));
  // Cross is still set from the earlier press, so this one frame both draws the message and moves
  // on to phase 33.
  phase_frame(32);
  EXPECT_EQ(lines(), (std::vector<u32>{80, 81}));
  EXPECT_EQ(phase(), 33u);
  phase_frame(33);
  EXPECT_TRUE(ended());
}

TEST_F(InstallTaskTest, UnknownPhaseDrawsOnlyTheFrame) {
  phase_frame(4);
  EXPECT_EQ(names(), (std::vector<std::string>{"task_draw"}));
}

TEST_F(InstallTaskTest, SizeQueryPacksTheFilesIntoPartsAndStartsTheUtility) {
  // An entry holds up to 0x370000 bytes. File 1 would bring entry 0 to 0x400000, so it opens entry
  // 1, where file 3 still fits at 0x300000. File 4 opens entry 2, and file 5 would make it
  // 0x370001, one byte too many, so it opens entry 3.
  file_sizes = {{0, 0x200000}, {1, 0x200000}, {3, 0x100000}, {4, 0x170000}, {5, 0x200001}};
  psp_store_u32(TASK + INSTALL_TASK_WORK_FILE_COUNT, 6);
  psp_store_u8(TASK + INSTALL_TASK_WORK_PARAMS + 1000, 0x55);  // cleared first
  psp_store_u32(TASK + INSTALL_TASK_WORK_SIZE_INFO + 36, 0x55);
  psp_store_u32(TASK + INSTALL_TASK_WORK_SIZE_ENTRIES + 24 * 7, 0x55);
  EXPECT_EQ(state_frame(0), 0u);
  EXPECT_EQ(state(), 2u);
  // {0x200000}, {0x200000 + 0x100000 + ...}: file 4 makes 0x470000, opens entry 2; file 5 entry 3
  EXPECT_EQ(entry_size(0), 0x200000u);
  EXPECT_EQ(entry_size(1), 0x300000u);
  EXPECT_EQ(entry_size(2), 0x170000u);
  EXPECT_EQ(entry_size(3), 0x200001u);
  EXPECT_EQ(psp_load_u32(TASK + INSTALL_TASK_WORK_SIZE_NORMAL_COUNT), 4u);
  EXPECT_EQ(size_asks, 5u);  // file 2 is not present: its size is not asked for
  EXPECT_EQ(named("sprintf").size(), 4u);
  // Entry 3 starts at 3 * 24 = 72 and its name is 8 bytes in.
  EXPECT_EQ(named("sprintf")[3].args, (std::vector<u32>{TASK + INSTALL_TASK_WORK_SIZE_ENTRIES + 72 + 8,
                                                       INSTALL_ENTRY_NAME_FORMAT, 3}));
  const u32 p = TASK + INSTALL_TASK_WORK_PARAMS;
  EXPECT_EQ(psp_load_u32(p), 1536u);
  EXPECT_EQ(psp_load_u32(p + 4), 0u);  // language
  EXPECT_EQ(psp_load_u32(p + 8), 0u);  // button swap
  EXPECT_EQ(psp_load_u32(p + 12), 42u);
  EXPECT_EQ(psp_load_u32(p + 16), 44u);
  EXPECT_EQ(psp_load_u32(p + 20), 43u);
  EXPECT_EQ(psp_load_u32(p + 24), 41u);
  EXPECT_EQ(psp_load_u32(p + 48), 22u);
  EXPECT_EQ(psp_load_u32(p + 56), 1u);
  EXPECT_EQ(psp_load_u32(p + 1412), 0x08800000u);
  EXPECT_EQ(psp_load_u32(p + 1416), 0x7000u);
  EXPECT_EQ(psp_load_u32(p + 1420), 0x7000u);
  EXPECT_EQ(psp_load_u32(p + 1444), 0x08800000u);
  EXPECT_EQ(psp_load_u32(p + 1448), 0x3E800u);
  EXPECT_EQ(psp_load_u32(p + 1452), 0x3E800u);
  // The last word of the 1536-byte record points to the size info, whose list pointer in turn
  // leads to the packed entries.
  EXPECT_EQ(psp_load_u32(p + 1532), TASK + INSTALL_TASK_WORK_SIZE_INFO);
  EXPECT_EQ(psp_load_u32(TASK + INSTALL_TASK_WORK_SIZE_NORMAL_LIST), TASK + INSTALL_TASK_WORK_SIZE_ENTRIES);
  EXPECT_EQ(psp_load_u8(p + 1000), 0u);
  EXPECT_EQ(psp_load_u32(TASK + INSTALL_TASK_WORK_SIZE_INFO + 36), 0u);
  EXPECT_EQ(entry_size(7), 0u);
  EXPECT_EQ(named("init_start"), (std::vector<LoggedCall>{{"init_start", {SAVE + 24}}}));
  EXPECT_EQ(psp_load_u32(SAVE + 24 + 48), 22u);  // the record was copied into the service's area
  EXPECT_EQ(psp_load_u8(SAVE + SAVE_MANAGER_SAVEDATA_ACTIVE), 1u);
  EXPECT_EQ(named("progress_draw").size(), 0u);
}

TEST_F(InstallTaskTest, SizeQueryEdgeCases) {
  struct Case {
    std::map<u32, u32> files;
    // The number of entries reported. A last entry with a size of 0 is not counted, but an empty
    // one before it is: with files of 0x400000 and 1, entry 0 stays empty and the count is still
    // 3.
    u32 count;
    std::vector<u64> sizes;
  };
  const Case cases[] = {
      {{{0, 0x370000}}, 1, {0x370000}},                 // exactly the limit stays
      {{{0, 0x36FFFF}, {1, 2}}, 2, {0x36FFFF, 2}},      // one more opens the next
      {{{0, 0x400000}, {1, 1}}, 3, {0, 0x400000, 1}},   // a big first file leaves entry 0 empty
      {{}, 0, {0}},                                     // no present file: no entry
      {{{0, 0x80000000}}, 1, {0xFFFFFFFF80000000}},     // a size taken as signed: the high word too
      {{{0, 0x100}, {1, 0xFFFFFF00}}, 0, {0}},          // the low word's carry cancels the high word
  };
  for (const Case& c : cases) {
    file_sizes = c.files;
    // The count is 2 in all cases; those with fewer files leave the other numbers absent, and
    // these are skipped.
    psp_store_u32(TASK + INSTALL_TASK_WORK_FILE_COUNT, 2);
    state_frame(0);
    EXPECT_EQ(psp_load_u32(TASK + INSTALL_TASK_WORK_SIZE_NORMAL_COUNT), c.count);
    for (u32 i = 0; i < c.sizes.size(); ++i) EXPECT_EQ(entry_size(i), c.sizes[i]) << i;
  }
  // An entry still at 0 bytes is named again by the next file (its name is not looked at).
  file_sizes = {{0, 0}, {1, 5}};
  state_frame(0);
  EXPECT_EQ(named("sprintf").size(), 2u);
  EXPECT_EQ(entry_size(0), 5u);
  psp_store_u32(TASK + INSTALL_TASK_WORK_FILE_COUNT, 0);  // no file loop at all
  file_sizes = {{0, 5}};
  state_frame(0);
  EXPECT_EQ(psp_load_u32(TASK + INSTALL_TASK_WORK_SIZE_NORMAL_COUNT), 0u);
}

// With result 0 or 0x80110327, a need for space leads to the notice (4). Without it, 0 asks about
// overwriting (3) and 0x80110327 starts at once (12). The other finished results tried go to the
// error state (8).
TEST_F(InstallTaskTest, SizeWaitChoosesByResultAndSizes) {
  struct Case {
    u32 result, needed, state, cursor;
  };
  const Case cases[] = {{0x80110327, 5, 4, 9}, {0x80110327, 0, 12, 9}, {0, 5, 4, 9},
                        {0, 0, 3, 0},          {0x80110001, 0, 8, 9},  {1, 0, 8, 9}};
  for (const Case& c : cases) {
    psp_store_u32(RESULT, c.result);
    psp_store_u32(TASK + INSTALL_TASK_WORK_SIZE_NEEDED_KB, c.needed);
    // Neither choice uses 9, so the cursor shows whether it was written: opening the overwrite
    // prompt sets it to 0, the other outcomes leave it alone.
    cursor_at(9);
    EXPECT_EQ(state_frame(2), 0u);
    EXPECT_EQ(state(), c.state) << std::hex << c.result;
    EXPECT_EQ(cursor(), c.cursor);
    EXPECT_EQ(named("box")[0].args, (std::vector<u32>{16, 84, 448, 104}));
    EXPECT_EQ(named("line")[0].args, (std::vector<u32>{240, 96, 0}));
  }
  psp_store_u32(RESULT, 2);  // busy again: start once more
  state_frame(2);
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(named("init_start").size(), 1u);
  EXPECT_EQ(psp_load_u8(SAVE + SAVE_MANAGER_SAVEDATA_ACTIVE), 1u);
  // The restart set the active flag, so although the result word still reads 2, nothing is started
  // a second time.
  state_frame(2);  // busy: only the box
  EXPECT_EQ(names(), (std::vector<std::string>{"box", "line"}));
}

// States 3, 6 and 10 move the cursor alike. Circle does not cancel here: it moves to the right
// choice, and the decision itself takes Cross.
TEST_F(InstallTaskTest, OverwritePromptAndTheDeletePromptShareTheirMoves) {
  for (u32 s : {3u, 6u, 10u}) {
    cursor_at(0);
    press(0x0080);
    state_frame(s);
    EXPECT_EQ(cursor(), 1u) << s;
    press(0x2000);  // Circle moves right
    state_frame(s);
    EXPECT_EQ(cursor(), 0u) << s;
    EXPECT_EQ(sounds(), std::vector<u32>{23});
    press(0x2000);  // already right: nothing
    state_frame(s);
    EXPECT_TRUE(sounds().empty()) << s;
    EXPECT_EQ(state(), s);
    EXPECT_EQ(named("box").size(), 1u) << s;
    EXPECT_EQ(named("choice")[0].args[2], 0u) << s;
  }
  // Cross on the right choice declines the overwrite and returns 1. On the left choice the space
  // needed for overwriting decides: 0 KB starts the install (12), 7 KB leads to the notice (4).
  press(0x4000);
  cursor_at(0);
  EXPECT_EQ(state_frame(3), 1u);
  EXPECT_EQ(sounds(), std::vector<u32>{20});
  EXPECT_EQ(lines(), std::vector<u32>{82});
  EXPECT_EQ(named("choice")[0].args, (std::vector<u32>{184, 160, 0, 1}));
  cursor_at(1);
  psp_store_u32(TASK + INSTALL_TASK_WORK_SIZE_OVERWRITE_KB, 0);
  EXPECT_EQ(state_frame(3), 0u);
  EXPECT_EQ(state(), 12u);
  EXPECT_EQ(sounds(), std::vector<u32>{19});
  psp_store_u32(TASK + INSTALL_TASK_WORK_SIZE_OVERWRITE_KB, 7);
  state_frame(3);
  EXPECT_EQ(state(), 4u);
}

// The first notice ignores Circle and leaves on Cross. The second opens the delete prompt, which
// starts on the left choice, unlike the overwrite prompt.
TEST_F(InstallTaskTest, NoticesThenTheDeletePrompt) {
  press(0x2000);
  state_frame(4);
  EXPECT_EQ(state(), 4u);
  EXPECT_EQ(lines(), (std::vector<u32>{3, 81}));
  press(0x4000);
  state_frame(4);
  EXPECT_EQ(state(), 5u);
  EXPECT_EQ(sounds(), std::vector<u32>{19});
  cursor_at(0);
  state_frame(5);
  EXPECT_EQ(named("box")[0].args, (std::vector<u32>{16, 84, 448, 120}));
  EXPECT_EQ(named("line")[0].args, (std::vector<u32>{240, 96, 83}));
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(cursor(), 1u);
  // The table holds one 16-bit line count per language, so language 2 is read at byte 4. With 3
  // lines the box is 16 * 3 + 104 = 152 high and the choices sit at 16 * (3 + 4) + 96 = 208.
  psp_store_u32(WORK + WORK_AREA_LANGUAGE, 2);
  psp_store_u16(INSTALL_PROMPT_LINES + 4, 3);
  press(0);
  state_frame(6);
  EXPECT_EQ(named("box")[0].args, (std::vector<u32>{16, 84, 448, 16 * 3 + 104}));
  EXPECT_EQ(named("choice")[0].args, (std::vector<u32>{184, 16 * 7 + 96, 1, 1}));
  press(0x4000);
  state_frame(6);
  // The prompt is still drawn in the frame that starts the delete utility, after the state has
  // been chosen.
  EXPECT_EQ(names(), (std::vector<std::string>{"utility_start", "fade", "sound", "box", "line", "choice"}));
  EXPECT_EQ(named("utility_start")[0].args, (std::vector<u32>{SAVE, 7}));
  EXPECT_EQ(named("fade")[0].args, (std::vector<u32>{FADE, 4, 1}));
  EXPECT_EQ(psp_load_u8(FADE + 41), 192u);
  EXPECT_EQ(state(), 7u);
  cursor_at(0);
  EXPECT_EQ(state_frame(6), 1u);
  EXPECT_EQ(sounds(), std::vector<u32>{20});
  // The halfword at frame +62 comes right after the copied table and must still hold the stack
  // fill. It is the upper half of the little-endian word at STACK_TOP - 4, hence the shift.
  EXPECT_EQ(psp_load_u16(STACK_TOP - 2), stack_pattern(STACK_TOP - 4) >> 16);  // the copy stays in its 14 bytes (frame +48..+61)
  // State 7 waits while the service is active, then starts the opposite fade (last argument 0) and
  // returns 1.
  psp_store_u8(SAVE + SAVE_MANAGER_SAVEDATA_ACTIVE, 1);
  EXPECT_EQ(state_frame(7), 0u);
  psp_store_u8(SAVE + SAVE_MANAGER_SAVEDATA_ACTIVE, 0);
  EXPECT_EQ(state_frame(7), 1u);
  EXPECT_EQ(named("fade")[0].args, (std::vector<u32>{FADE, 4, 0}));
}

// State 8 opens the error dialog with the utility's result, then releases what the install had
// taken: busy mark, registry id, vblank handler and music. State 9 returns 1 once the dialog is no
// longer active.
TEST_F(InstallTaskTest, ErrorExitShowsTheResultAndUndoesTheInstall) {
  psp_store_u32(RESULT, 0x80110385);
  psp_store_u8(SAVE + SAVE_MANAGER_MSG_ACTIVE, 1);
  EXPECT_EQ(state_frame(8), 0u);
  EXPECT_EQ(events, (std::vector<LoggedCall>{{"error_dialog", {SAVE, 0x80110385}},
                                             {"busy_clear", {FS}},
                                             {"free_id", {REGISTRY, 25}},
                                             {"vblank", {1, 0, 0}},
                                             {"music_fade", {SOUND, 0, 10}}}));
  EXPECT_EQ(psp_load_u8(FS + FILE_SYSTEM_DATA_SCRAMBLED), 1u);
  EXPECT_EQ(state(), 9u);
  psp_store_u8(SAVE + SAVE_MANAGER_MSG_ACTIVE, 0);
  EXPECT_EQ(state_frame(9), 1u);
  // The state does not move on by itself; it is the returned 1 that makes phase 20 leave the
  // install.
  EXPECT_EQ(state(), 9u);
}

// State 20 draws the meter until the beat end flag is set, then does the same clean-up as the
// error exit, but without a dialog, and returns 2. The meter is drawn in that last frame too.
TEST_F(InstallTaskTest, FinishWaitsForTheClosingBeats) {
  EXPECT_EQ(state_frame(20), 0u);
  EXPECT_EQ(names(), (std::vector<std::string>{"progress_draw"}));
  psp_store_u8(TASK + INSTALL_TASK_WORK_BEAT_END, 1);
  EXPECT_EQ(state_frame(20), 2u);
  EXPECT_EQ(names(), (std::vector<std::string>{"busy_clear", "free_id", "music_fade", "vblank", "progress_draw"}));
  EXPECT_EQ(named("busy_clear")[0].args, std::vector<u32>{FS});
  EXPECT_EQ(named("free_id")[0].args, (std::vector<u32>{REGISTRY, 25}));
  EXPECT_EQ(named("music_fade")[0].args, (std::vector<u32>{SOUND, 0, 10}));
  EXPECT_EQ(named("vblank")[0].args, (std::vector<u32>{1, 0, 0}));
  EXPECT_EQ(named("progress_draw")[0].args, std::vector<u32>{TASK});
  EXPECT_EQ(psp_load_u8(FS + FILE_SYSTEM_DATA_SCRAMBLED), 1u);
  EXPECT_EQ(state(), 20u);
}

// Circle is checked against the state left after the handler has run. Resume first puts the
// interrupted state back, so in the same frame 13 carries on while 16 is interrupted at once.
TEST_F(InstallTaskTest, CircleDuringTheCopyOpensTheQuitPromptAndCrossResumes) {
  press(0x2000);
  state_frame(20);  // 20 is not interruptible
  EXPECT_EQ(state(), 20u);
  psp_store_u32(TASK + INSTALL_TASK_WORK_INTERRUPTED_STATE, 13);
  state_frame(21);  // back to 13, which is not interruptible either; the meter is drawn
  EXPECT_EQ(state(), 13u);
  EXPECT_EQ(names(), (std::vector<std::string>{"progress_draw"}));
  psp_store_u32(TASK + INSTALL_TASK_WORK_INTERRUPTED_STATE, 16);
  cursor_at(1);
  state_frame(21);  // back to 16 with Circle held: the quit prompt
  // Pausing fades the music, removes the vblank handler and clears the busy mark; the meter is not
  // drawn in this frame. The answer Cross on the right choice sets all three up again below.
  EXPECT_EQ(names(), (std::vector<std::string>{"music_fade", "vblank", "busy_clear", "sound"}));
  EXPECT_EQ(named("music_fade")[0].args, (std::vector<u32>{SOUND, 0, 10}));
  EXPECT_EQ(state(), 10u);
  EXPECT_EQ(psp_load_u32(TASK + INSTALL_TASK_WORK_INTERRUPTED_STATE), 16u);
  EXPECT_EQ(cursor(), 0u);
  press(0x4000);
  // Planted so the reset can be seen: step, shown and the accumulator's high word go to 0, while
  // its low word becomes 600000. The beat thus starts afresh instead of going on from where it
  // stopped.
  for (u32 field : {INSTALL_TASK_WORK_BEAT_STEP, INSTALL_TASK_WORK_BEAT_SHOWN, INSTALL_TASK_WORK_BEAT_ACCUMULATOR + 4})
    psp_store_u32(TASK + field, 7);  // where the beat stood when the prompt opened
  state_frame(10);
  EXPECT_EQ(state(), 21u);
  for (u32 field : {INSTALL_TASK_WORK_BEAT_STEP, INSTALL_TASK_WORK_BEAT_SHOWN, INSTALL_TASK_WORK_BEAT_ACCUMULATOR + 4})
    EXPECT_EQ(psp_load_u32(TASK + field), 0u) << field;
  EXPECT_EQ(names(), (std::vector<std::string>{"sound", "music_play", "time", "vblank", "busy_set", "progress_draw"}));
  // The tick gets the task address as its argument; the clean-up calls pass 0 for both handler and
  // argument.
  EXPECT_EQ(named("vblank")[0].args, (std::vector<u32>{1, in::install_beat_tick::address, TASK}));
  EXPECT_EQ(named("music_play")[0].args, (std::vector<u32>{SOUND, 0, 6651}));
  EXPECT_EQ(psp_load_u32(TASK + INSTALL_TASK_WORK_LAST_TIME), 0x11112222u);
  EXPECT_EQ(psp_load_u32(TASK + INSTALL_TASK_WORK_LAST_TIME + 4), 3u);
  EXPECT_EQ(psp_load_u32(TASK + INSTALL_TASK_WORK_BEAT_ACCUMULATOR), 600000u);
  state_frame(21);
  EXPECT_EQ(state(), 16u);
  // In this prompt the left choice quits. State 11 then holds while the file system or the
  // savedata service is busy, and goes to the error state (8) for the clean-up once both are idle.
  cursor_at(1);
  state_frame(10);
  EXPECT_EQ(state(), 11u);
  EXPECT_TRUE(named("box").empty());  // no prompt in the frame of the decision
  answers["fs_busy"] = [] { return 1u; };
  state_frame(11);
  EXPECT_EQ(state(), 11u);
  answers["fs_busy"] = [] { return 0u; };
  psp_store_u8(SAVE + SAVE_MANAGER_SAVEDATA_ACTIVE, 1);
  state_frame(11);
  EXPECT_EQ(state(), 11u);
  psp_store_u8(SAVE + SAVE_MANAGER_SAVEDATA_ACTIVE, 0);
  state_frame(11);
  EXPECT_EQ(state(), 8u);
}

TEST_F(InstallTaskTest, ParamCopyCopiesEveryByte) {
  constexpr u32 SRC = 0x08B00000, DST = 0x08B10000;
  // 7 is odd, so i * 7 + 3 takes 256 different values before it repeats; neighbouring bytes
  // differ, and a skipped or swapped byte shows.
  for (u32 i = 0; i < 1536; ++i) psp_store_u8(SRC + i, (i * 7 + 3) & 0xFF);
  reg(R_A0) = DST;
  reg(R_A1) = SRC;
  call(in::savedata_param_copy::address);
  EXPECT_EQ(reg(R_V0), DST);
  for (u32 i = 0; i < 1536; ++i) ASSERT_EQ(psp_load_u8(DST + i), (i * 7 + 3) & 0xFF) << i;
  // The word right after the record must stay 0: the copy may not run past 1536 bytes.
  EXPECT_EQ(psp_load_u32(DST + 1536), 0u);
  // Copying a record onto itself must leave it unchanged. Both registers are loaded again because
  // the call before may have changed them.
  reg(R_A0) = SRC;
  reg(R_A1) = SRC;
  call(in::savedata_param_copy::address);
  for (u32 i = 0; i < 1536; ++i) ASSERT_EQ(psp_load_u8(SRC + i), (i * 7 + 3) & 0xFF) << i;
}

}  // namespace
