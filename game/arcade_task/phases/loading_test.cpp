// The arcade task's loading phase: its twelve steps, their waits and the finish.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/player_manager.h"
#include "game_records/eboot/screen_fade.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

namespace {

namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace at = game::arcade_task;

constexpr u32 TASK = 0x08E20000, STATE = 0x08D00000, SOUND = 0x08E90000, FILES = 0x08EA0000, VTABLE = 0x08EA1000;
constexpr u32 LOADER = 0x08EB0000, PLAYERS = 0x08EC0000, OWN = 0x08EC1000, OWN_VTABLE = 0x08EC2000;
constexpr u32 REGISTRY = 0x08ED0000, MUSIC = 0x08ED1000, FADE = 0x08E80000, WORK = 0x08EE0000, PANEL = 0x08E70000;
constexpr u32 READ_STATUS = 0x09A7E000, FILE_SIZE = 0x09A7E010, FILE_READ = 0x09A7E020;
constexpr u32 MOTION_VALUE = 0x09A7E030, MOTION_START = 0x09A7E040, BUFFER = 0x09300000, MSG = 0x09000000;
// The phase's inner entries in step order, written to the guest jump table by SetUp. The clearing
// loop's head 0x09a5f8d4 and the finish 0x09a5fb74 are left out, because no step number below 12
// jumps to them through the table.
constexpr u32 STEP_ENTRIES[12] = {0x09a5f6fc, 0x09a5f74c, 0x09a5f79c, 0x09a5f86c, 0x09a5f89c, 0x09a5f904,
                                  0x09a5f948, 0x09a5f98c, 0x09a5f9d0, 0x09a5fa14, 0x09a5fabc, 0x09a5fb44};

// Ids that head the rows of a Log, so an expected call reads as a name followed by its arguments.
enum Id : u32 {
  REQUEST = 1, ENTRY_LOAD, ENTRY_CHECK, SLOT_STEP, CREATE, VALUE, START, ALLOC, READ, SIZE, BUSY, RECORD, SLOT_CLEAR,
  LAYER, READ_STATUS_Q, REQUEST_CLEAR, BACKUP, MSG_TEXT, PANEL_INIT, FADE_BLACK, CAMERA, LISTS, PLAY
};
using Log = std::vector<std::vector<u32>>;

// Runs the phase one call at a time against fakes of its callees. A test sets the result fields
// and guest memory, calls run() with a step number, then compares log() and the step left in the
// task. Guest memory and result fields carry over from one run to the next within a test.
class ArcadeLoadingTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(FILE_SYSTEM_PTR, FILES);
    psp_store_u32(FILES, VTABLE);
    // The phase finds its file calls through the object's first word and then a table slot, so
    // these fakes are planted in the slots instead of being registered under a named function.
    psp_store_u32(VTABLE + 56, READ_STATUS);
    psp_store_u32(VTABLE + 24, FILE_SIZE);
    psp_store_u32(VTABLE + 52, FILE_READ);
    psp_store_u32(FILE_CACHE_PTR, LOADER);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(MUSIC_TABLE_PTR, MUSIC);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(TEXT_PANEL_PTR, PANEL);
    psp_store_u32(OWN, OWN_VTABLE);
    // Step 2 reads the new character's vtable in the same way: one slot gives the motion value,
    // the next starts the motion with it.
    psp_store_u32(OWN_VTABLE + 32, MOTION_VALUE);
    psp_store_u32(OWN_VTABLE + 36, MOTION_START);
    // A recognisable id in the slot that the network branch of the finish reads; it must come back
    // as the second argument of MSG_TEXT.
    psp_store_u16(ARCADE_MSG_IDS + 2 * 59, 0x43B);
    // Steps below 12 are dispatched by a jump through this table at step * 4, so it has to be
    // filled before any run.
    for (u32 k = 0; k < 12; ++k) psp_store_u32(ARCADE_LOADING_STEPS + 4 * k, STEP_ENTRIES[k]);
    // Non-zero words in the task's current phase, so that a switch that was skipped can be told
    // from one that copied zeros.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i, 0x100 + i);

    fake(eb::state_word_168712_set::address, REQUEST, 3);
    fake(eb::file_entry_load::address, ENTRY_LOAD, 4);
    // Results are handed over by address, so a test can change the field between two runs without
    // registering the fake again.
    fake(eb::resource_record_check::address, ENTRY_CHECK, 2, &entry_pending);
    fake(eb::player_slot_model_load_step::address, SLOT_STEP, 2, &slot_ready);
    fake(eb::player_character_create::address, CREATE, 2, &created);
    fake(MOTION_VALUE, VALUE, 2, &motion_value);
    fake(MOTION_START, START, 4);
    fake(eb::res_registry_alloc::address, ALLOC, 3, &buffer);
    fake(FILE_READ, READ, 7);
    fake(FILE_SIZE, SIZE, 2, &file_size);
    fake(eb::sound_load_busy::address, BUSY, 1, &sound_busy);
    fake(eb::sound_record_update::address, RECORD, 5);
    fake(eb::music_slot_clear::address, SLOT_CLEAR, 2);
    fake(eb::voice_channel_load_request::address, LAYER, 5);
    fake(READ_STATUS, READ_STATUS_Q, 1, &read_status);
    fake(eb::state_word_168712_clear::address, REQUEST_CLEAR, 1);
    fake(at::arcade_loadout_backup::address, BACKUP, 1);
    fake(at::arcade_msg_text::address, MSG_TEXT, 2, &msg_text);
    fake(gs::text_panel_init::address, PANEL_INIT, 4);
    fake(eb::screen_fade_start_black::address, FADE_BLACK, 3);
    fake(at::arcade_camera_preset_set::address, CAMERA, 2);
    fake(at::arcade_entry_lists_build::address, LISTS, 1);
    fake(eb::music_play::address, PLAY, 3);
    // Answers whether the phase pointer's copy is set, meaning any of its three words is non-zero.
    // It also pins the frame: the copy must sit at sp + 0, with sp exactly 32 bytes below the
    // stack top. It has no row and does not appear in the expected logs.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0), reg(R_SP));
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 32);  // the phase's 32-byte frame
      u32 any = 0;
      for (u32 i = 0; i < 3; ++i) any |= psp_load_u32(reg(R_A0) + 4 * i);
      reg(R_V0) = any != 0;
    });
  }
  // A neighbour logged with its first `args` argument registers (t0.. after a3); `result`, when
  // given, is its v0.
  void fake(u32 address, u32 id, u32 args, const u32* result = nullptr) {
    // log() looks the callee up by address, so the row has to exist before the call is translated.
    rows[address] = {id, args};
    // The pointer is read at each call, not here. Without a result, v0 stays as the caller left
    // it.
    fake_logged(address, "", [this, result] {
      if (result != nullptr) reg(R_V0) = *result;
    });
  }
  // The calls of call_log as {id, the logged argument registers...}.
  Log log() const {
    // rows.at throws for a logged callee that has no row, so an unexpected neighbour cannot slip
    // through as an empty entry.
    Log out;
    for (const guest_call& c : call_log) {
      const Row& row = rows.at(c.fn);
      std::vector<u32> e = {row.id};
      for (u32 n = 0; n < row.args; ++n) e.push_back(c.arg(static_cast<int>(n)));
      out.push_back(e);
    }
    return out;
  }
  // One call stands for one frame. The step is stored as a byte, so values up to 255 reach the
  // phase unchanged, and clearing the log first makes log() cover this run alone.
  void run(u32 step) {
    psp_store_u8(TASK + ARCADE_TASK_STATE, step);
    call_log.clear();
    reg(R_A0) = TASK;
    call(at::arcade_loading_phase::address);
  }
  u32 step() const { return psp_load_u8(TASK + ARCADE_TASK_STATE); }
  // Replaces the whole flags word, so bits from an earlier case do not linger.
  void mode(u32 flags) { psp_store_u32(STATE + GAME_STATE_FLAGS, flags); }
  struct Row {
    u32 id, args;
  };
  std::map<u32, Row> rows;  // by callee: its id and how many argument registers it logs
  u32 msg_text = MSG;
  // The defaults let every step go on at once. The senses differ: slot_ready must have a low byte
  // of 1 to proceed, while a non-zero entry_pending or read_status, or a sound_busy with a low
  // byte of 1, holds the step.
  u32 entry_pending = 0, slot_ready = 1, created = OWN, motion_value = 0x55, buffer = BUFFER, file_size = 0x1234;
  u32 sound_busy = 0, read_status = 0;
};

TEST_F(ArcadeLoadingTest, StepZeroParksTheFadeAndRequestsTheDataFile) {
  // State 3 must move to the parked field before the state is zeroed; the finish later takes it
  // back from there.
  psp_store_u32(FADE + SCREEN_FADE_STATE, 3);
  run(0);
  EXPECT_EQ(log(), (Log{{REQUEST, FILES, 0, 0}, {ENTRY_LOAD, LOADER, 7, 5400, 0}}));
  EXPECT_EQ(psp_load_u32(FADE + SCREEN_FADE_PARKED_STATE), 3u);
  EXPECT_EQ(psp_load_u32(FADE + SCREEN_FADE_STATE), 0u);
  EXPECT_EQ(step(), 1u);
}

TEST_F(ArcadeLoadingTest, StepOneHandsTheLoadedBufferToThePlayerManager) {
  // Entry 7 of the file cache: the flags halfword is at +0 and the buffer pointer at +4.
  const u32 entry = LOADER + FILE_CACHE_ENTRIES + FILE_CACHE_ENTRY_SIZE * 7;
  psp_store_u32(entry + 4, 0x09400000);
  // A marker that shows the field is not touched while the entry is still pending.
  psp_store_u32(PLAYERS + PLAYER_MANAGER_COMMON_FILE, 0xFFFFFFFF);
  entry_pending = 1;
  run(1);
  EXPECT_EQ(log(), (Log{{ENTRY_CHECK, LOADER, 7}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(PLAYERS + PLAYER_MANAGER_COMMON_FILE), 0xFFFFFFFFu);
  entry_pending = 0;
  psp_store_u16(entry, 0xFFFD);  // finished without the loaded bit
  run(1);
  // An entry that finished without bit 1 gives the player manager null, and the step still moves
  // on instead of waiting or asking again.
  EXPECT_EQ(psp_load_u32(PLAYERS + PLAYER_MANAGER_COMMON_FILE), 0u);
  EXPECT_EQ(step(), 2u);
  psp_store_u16(entry, 0x0002);
  run(1);
  EXPECT_EQ(psp_load_u32(PLAYERS + PLAYER_MANAGER_COMMON_FILE), 0x09400000u);
}

TEST_F(ArcadeLoadingTest, StepTwoBuildsTheOwnCharacterAndReadsThePicture) {
  slot_ready = 0x100;  // the low byte counts
  run(2);
  EXPECT_EQ(log(), (Log{{SLOT_STEP, PLAYERS, 5}}));
  EXPECT_EQ(step(), 2u);
  // 0xFF01 & 0xFF is 1, so the upper bits do not keep the step waiting.
  slot_ready = 0xFF01;
  psp_store_u32(OWN + PLAYER_CHARACTER_MAIN_FLAGS, 0xFFFFFFFF);
  run(2);
  // The order matters as values are passed on: CREATE's result is the object of both motion calls,
  // VALUE's 0x55 is the third argument of START, and ALLOC's buffer is the target of READ.
  EXPECT_EQ(log(), (Log{{SLOT_STEP, PLAYERS, 5},
                      {CREATE, PLAYERS, 5},
                      {VALUE, OWN, 697},
                      {START, OWN, 697, 0x55, 0xFFFFFFFF},
                      {ALLOC, REGISTRY, 15, 0x51500},
                      {READ, FILES, 35, BUFFER, 0xFFFFFFFF, 0, 0, 1}}));
  // Only bit 0x400 is dropped: 0xFFFFFFFF & ~0x400 = 0xFFFFFBFF.
  EXPECT_EQ(psp_load_u32(OWN + PLAYER_CHARACTER_MAIN_FLAGS), 0xFFFFFBFFu);
  EXPECT_EQ(psp_load_u32(OWN + PLAYER_CHARACTER_YAW), 2048u);
  EXPECT_EQ(step(), 3u);
}

TEST_F(ArcadeLoadingTest, ReadWaits) {
  // Steps 3 and 11 have the same shape: ask for the read status, stay on any non-zero answer,
  // otherwise advance without starting anything.
  for (u32 s : {3u, 11u}) {
    SCOPED_TRACE(s);
    read_status = 1;
    run(s);
    EXPECT_EQ(log(), (Log{{READ_STATUS_Q, FILES}}));
    EXPECT_EQ(step(), s);
    read_status = 0;
    run(s);
    EXPECT_EQ(step(), s + 1);
  }
}

TEST_F(ArcadeLoadingTest, StepFourSetsUpTheMenuSoundAndClearsEntriesSevenToTwenty) {
  sound_busy = 0xFF01;
  run(4);
  EXPECT_EQ(log(), (Log{{BUSY, SOUND}}));
  EXPECT_EQ(step(), 4u);
  sound_busy = 0x0100;  // only the low byte tells
  run(4);
  Log expected = {{BUSY, SOUND}, {RECORD, SOUND, 6, 6650, 0, 0}};
  // Both ends are included, which makes 14 calls: the loop goes on while the index is below 21.
  for (u32 i = 7; i <= 20; ++i) expected.push_back({SLOT_CLEAR, MUSIC, i});
  EXPECT_EQ(log(), expected);
  EXPECT_EQ(step(), 5u);
}

TEST_F(ArcadeLoadingTest, VoiceLayerSteps) {
  struct Case {
    u32 step, layer, a, b, c;
  };
  // The three file ids go to the request in the order given, which is not sorted: 5431 comes
  // before 5430, and layer 6 counts down from 5455.
  const Case cases[] = {{5, 1, 5431, 5430, 5432}, {6, 3, 5463, 5462, 5464}, {7, 6, 5455, 5454, 5453}, {8, 7, 5515, 5514, 5516}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    sound_busy = 1;
    run(c.step);
    EXPECT_EQ(log(), (Log{{BUSY, SOUND}}));
    EXPECT_EQ(step(), c.step);
    // Busy means a low byte equal to 1, not merely non-zero, so 2 lets the request through.
    sound_busy = 2;
    run(c.step);
    EXPECT_EQ(log(), (Log{{BUSY, SOUND}, {LAYER, SOUND, c.layer, c.a, c.b, c.c}}));
    EXPECT_EQ(step(), c.step + 1);
  }
}

TEST_F(ArcadeLoadingTest, StepNineReadsTheMessageFileOfTheLanguage) {
  // The table holds halfwords, so language 2 reads the id at byte offset 4, where the next line
  // puts 5390.
  psp_store_u32(WORK + WORK_AREA_LANGUAGE, 2);
  psp_store_u16(ARCADE_MSG_FILE_IDS + 4, 5390);
  sound_busy = 1;
  run(9);
  EXPECT_EQ(log(), (Log{{BUSY, SOUND}}));
  sound_busy = 0;
  run(9);
  // The size 0x1234 reported for the file becomes the size of block 4, and the block's address
  // becomes the read target. This step waits on the sound manager, since step 8 before it started
  // a voice layer and not a file read.
  EXPECT_EQ(log(), (Log{{BUSY, SOUND}, {SIZE, FILES, 5390}, {ALLOC, REGISTRY, 4, 0x1234}, {READ, FILES, 5390, BUFFER, 0xFFFFFFFF, 0, 0, 1}}));
  EXPECT_EQ(step(), 10u);
}

// The status awaited here is that of the message file from step 9; only then is the entry list
// sized, allocated as block 16 and read.
TEST_F(ArcadeLoadingTest, StepTenReadsTheEntryList) {
  read_status = 1;
  run(10);
  EXPECT_EQ(log(), (Log{{READ_STATUS_Q, FILES}}));
  read_status = 0;
  buffer = 0;  // a failed allocation goes to the read unchecked
  run(10);
  EXPECT_EQ(log(), (Log{{READ_STATUS_Q, FILES}, {SIZE, FILES, 5354}, {ALLOC, REGISTRY, 16, 0x1234}, {READ, FILES, 5354, 0, 0xFFFFFFFF, 0, 0, 1}}));
  EXPECT_EQ(step(), 11u);
}

TEST_F(ArcadeLoadingTest, StepElevenWaitsForTheEntryListAndLeavesTheFinishToTheNextFrame) {
  read_status = 1;
  run(11);
  EXPECT_EQ(log(), (Log{{READ_STATUS_Q, FILES}}));
  EXPECT_EQ(step(), 11u);
  read_status = 0;
  run(11);
  // No REQUEST_CLEAR yet: step 11 only raises the number to 12, and the finish runs on the
  // following call.
  EXPECT_EQ(log(), (Log{{READ_STATUS_Q, FILES}}));
  EXPECT_EQ(step(), 12u);
}

TEST_F(ArcadeLoadingTest, FinishPicksTheFirstScreen) {
  struct Case {
    u32 flags, mark;
    bool net;
    u32 phase, next, flags_after;
  };
  // Flags before and after: the network branch adds 0x80, so 0x104 becomes 0x184 and keeps bit 8,
  // while the return branch removes 0x100, leaving 0x004. The plain branch does not touch the
  // flags.
  const Case cases[] = {
      {0x1F0, 0, true, ARCADE_START_PHASE_PLAIN, 0, 0x1F0},   // bit 2 clear wins over network play
      {0x104, 1, true, ARCADE_START_PHASE_PLAIN, 0, 0x104},   // so does the commit mark
      {0x104, 0, true, ARCADE_START_PHASE_NETWORK, 7, 0x184},  // network play wins over bit 8
      {0x104, 0, false, ARCADE_START_PHASE_RETURN, 0, 0x004},
      {0x004, 0, false, ARCADE_START_PHASE_MENU, 0, 0x004},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    // Only the third word is set, which is enough for the check over all three words, so the
    // expected phase counts as set and the others as null.
    for (u32 p : {ARCADE_START_PHASE_PLAIN, ARCADE_START_PHASE_MENU, ARCADE_START_PHASE_RETURN, ARCADE_START_PHASE_NETWORK})
      psp_store_u32(p + 8, p == c.phase ? 0x09A60000u : 0u);
    mode(c.flags);
    psp_store_u8(STATE + GAME_STATE_COMMIT_MARK, c.mark);
    // The finish branches on screen_network_play(); this word is the input varied for it.
    psp_store_u32(WORK + WORK_AREA_FLAGS, c.net ? 1u : 0u);
    // Non-zero markers here and in the three cursor bytes below show that the finish really writes
    // its values, even where the value is 0.
    psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, 0x55);
    psp_store_u8(TASK + ARCADE_TASK_MENU_CURSOR, 3);
    psp_store_u8(TASK + ARCADE_TASK_PHASE_CURSOR, 3);
    psp_store_u8(TASK + ARCADE_TASK_CURSOR_MOVED + 1, 7);
    run(12);
    Log expected = {{REQUEST_CLEAR, FILES}, {BACKUP, TASK}};
    // Next state 7 occurs in the network branch alone, so it selects the two extra calls. The text
    // pointer returned by MSG_TEXT is handed to the panel.
    if (c.next == 7) {
      expected.push_back({MSG_TEXT, TASK, 0x43B});
      expected.push_back({PANEL_INIT, PANEL, 1, MSG, 18});
    }
    // These calls follow the branch and are the same for every first screen; the music comes last.
    const Log tail = {{FADE_BLACK, FADE, 16, 0}, {CAMERA, TASK, 0}, {LISTS, TASK}, {PLAY, SOUND, 0, 6650}};
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(log(), expected);
    EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 8), 0x09A60000u);
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE), c.next);
    EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_FLAGS), c.flags_after);
    // Zero in every case: the plain branch clears the mark, and the other branches are reached
    // only when it is already 0.
    EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_COMMIT_MARK), 0u);
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_MENU_CURSOR), 0u);
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_PHASE_CURSOR), 0u);
    // This byte follows bit 2 alone, not the chosen phase: the case with the commit mark takes the
    // plain phase yet gets 0. No branch changes bit 2, so the flags from before the run can be
    // used here.
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_CURSOR_MOVED + 1), (c.flags & 4) == 0 ? 1u : 0u);
    EXPECT_EQ(step(), 12u);  // the finish leaves the step
  }
}

TEST_F(ArcadeLoadingTest, FinishPutsTheParkedFadeBackOnlyWhenIdle) {
  psp_store_u32(FADE + SCREEN_FADE_PARKED_STATE, 3);
  psp_store_u32(FADE + SCREEN_FADE_STATE, 2);
  // Any step from 12 up runs the finish. The fade is at 2, so the parked 3 must not overwrite it.
  run(200);
  EXPECT_EQ(psp_load_u32(FADE + SCREEN_FADE_STATE), 2u);
  psp_store_u32(FADE + SCREEN_FADE_STATE, 0);
  run(255);  // read unsigned: the finish
  EXPECT_EQ(psp_load_u32(FADE + SCREEN_FADE_STATE), 3u);
  EXPECT_EQ(log().front(), (std::vector<u32>{REQUEST_CLEAR, FILES}));
}

TEST_F(ArcadeLoadingTest, NullPhaseKeepsTheCurrentOne) {
  // Flags 0 lead to the plain branch. Its phase record is not written in this test and has to read
  // as zeros, so the set check answers 0 and the task keeps the words from SetUp.
  mode(0);
  run(12);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR), 0x100u);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 8), 0x102u);
}

}  // namespace
