// The arcade task's entry selection phase: the source question, the saved entries, the entry
// list and its start, the leaving states and the common tail.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_content_slot.h"
#include "game_records/arcade_task/arcade_entry.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/player_manager.h"
#include "game_records/eboot/save_op_state.h"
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

constexpr u32 TASK = 0x08E20000, STATE = 0x08D00000, SOUND = 0x08E90000, FADE = 0x08E80000, PANEL = 0x08E70000;
constexpr u32 WORK = 0x08EB0000, JOB = 0x08EC0000, BUFFER = 0x08F00000, PLAYERS = 0x08ED0000, AVATAR = 0x08ED1000;
constexpr u32 RECORD = 0x08EE0000, MSG = 0x09000000, FILES = 0x08EF0000, READ_STATUS = 0x09A7E000;
// The handler addresses in state order, 0 to 7. The phase jumps through a table in guest memory,
// so SetUp has to write them there before any run. The slot loop's head and the no-data branch are
// also entries of the function but not states, so they are absent.
constexpr u32 STATE_ENTRIES[8] = {0x09a63944, 0x09a63984, 0x09a63b5c, 0x09a63c84, 0x09a63ce8, 0x09a640fc, 0x09a64140, 0x09a64208};

// Ids below 100 go to the action log and those from SCENE on to the draw log. Keeping two logs
// lets a test compare what a state did without listing the common tail's drawing.
enum Id : u32 {
  WATCH = 1, SOUND_REQ, SETUP, STEP, SLOT, FREE, PANEL_INIT, PANEL_CLEAR, FIND, MOTION, SLOTS_CLEAR, MEMCPY, TABLE_GET,
  FADE_BLACK, SCENE_RESET, SCENE = 100, BACKDROP, WINDOW, TITLE, LIST, HELP, DETAIL, DETAIL_NET, PANEL_DRAW
};
using Log = std::vector<std::vector<u32>>;

class ArcadeEntryPhaseTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(TEXT_PANEL_PTR, PANEL);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(SAVEDATA_SYSTEM_PTR, JOB);
    psp_store_u32(JOB + SAVE_OP_STATE_DATA_BUFFER, BUFFER);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    // The build step in the common tail asks for the read status through this chain: the object's
    // first word leads to a table, whose entry at +56 is the function to call. Without it, a run
    // that sets the load request would call through an empty pointer.
    psp_store_u32(FILE_SYSTEM_PTR, FILES);
    psp_store_u32(FILES, FILES + 0x100);
    psp_store_u32(FILES + 0x100 + 56, READ_STATUS);
    fake_fn(READ_STATUS, [] { guest_regs.r[R_V0] = 1; });  // a read in progress: the build waits
    list({21001});
    for (u32 k = 0; k < 8; ++k) psp_store_u32(ARCADE_ENTRY_PHASE_STATES + 4 * k, STATE_ENTRIES[k]);
    // Message k has id 0x400 + k, and the text fake adds MSG, so a title with message 91 is logged
    // as MSG + 0x400 + 91.
    for (u32 k = 0; k < 130; ++k) psp_store_u16(ARCADE_MSG_IDS + 2 * k, 0x400 + k);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i, 0x100 + i);
    act(at::arcade_net_error_check::address, WATCH, 1, &watch);
    fake_fn(eb::play_clock_tick::address, [this] { EXPECT_EQ(reg(R_A0), STATE); });
    fake_fn(eb::sound_effect_request::address, [this] {
      // The ninth argument, passed on the stack, must be 0 for every sound. Only a1 and a2 are
      // logged, which tell the sounds apart.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      log.push_back({SOUND_REQ, reg(R_A1), reg(R_A2)});
    });
    act(eb::resource_block_setup::address, SETUP, 3);
    act(eb::save_load_task_step::address, STEP, 1, &job_result);
    // Answers with the slot's header address, where 0 means that the slot holds no entry. Tests
    // fill single elements of headers to choose the occupied slots.
    fake_fn(at::arcade_slot_entry_get::address, [this] {
      log.push_back({SLOT, reg(R_A1)});
      reg(R_V0) = headers[reg(R_A1)];
    });
    act(eb::resource_free_by_block::address, FREE, 1);
    act(gs::text_panel_init::address, PANEL_INIT, 4);
    act(gs::text_panel_clear::address, PANEL_CLEAR, 1);
    act(at::arcade_entry_find::address, FIND, 2, &record);
    act(at::arcade_own_char_motion_play::address, MOTION, 2);
    fake_fn(at::arcade_player_slots_clear::address, [this] {
      // The load request is sampled at the moment of the call. It has to be 0 here, since the
      // start lowers it before the records are cleared and raises it only after the load states
      // are reset.
      log.push_back({SLOTS_CLEAR, reg(R_A0), psp_load_u8(TASK + ARCADE_TASK_LOAD_REQUEST)});
    });
    act(eb::memcpy::address, MEMCPY, 3);
    act(eb::player_table_get::address, TABLE_GET, 2, &avatar);
    act(eb::screen_fade_start_black::address, FADE_BLACK, 3);
    act(at::arcade_char_preview_begin::address, SCENE_RESET, 1);
    fake_fn(eb::member_pointer_is_set::address, [this] {
      // The phase's copy sits at +16 of the frame. Any non-zero word of the three counts as set,
      // so a test can mark a phase by writing just one of its words.
      EXPECT_EQ(reg(R_A0), reg(R_SP) + 16);
      u32 any = 0;
      for (u32 i = 0; i < 3; ++i) any |= psp_load_u32(reg(R_A0) + 4 * i);
      reg(R_V0) = any != 0;
    });
    fake_fn(at::arcade_msg_text::address, [this] { reg(R_V0) = MSG + reg(R_A1); });
    // Texts looked up by key get another base than texts looked up by id, so a logged help line
    // also shows which of the two lookups supplied it.
    fake_fn(at::arcade_msg_by_key::address, [this] { reg(R_V0) = 0x09500000 + reg(R_A1); });
    paint(at::arcade_scene_update::address, [this] { draws.push_back({SCENE}); });
    paint(at::arcade_backdrop_draw::address, [this] { draws.push_back({BACKDROP, reg(R_A1)}); });
    paint(at::arcade_msg_window_draw::address, [this] { draws.push_back({WINDOW}); });
    paint(at::arcade_screen_title_draw::address, [this] { draws.push_back({TITLE, reg(R_A1)}); });
    paint(at::arcade_menu_list_draw::address, [this] {
      EXPECT_EQ(reg(R_T2), reg(R_SP) + 8);
      // The two row ids live in the phase's own stack frame, so they are read during the call;
      // after the return the frame is closed.
      draws.push_back({LIST, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), psp_load_u16(reg(R_T2)), psp_load_u16(reg(R_T2) + 2)});
    });
    paint(at::arcade_msg_window_text::address, [this] { draws.push_back({HELP, reg(R_A1)}); });
    paint(at::arcade_entry_detail_draw::address, [this] { draws.push_back({DETAIL, reg(R_A1)}); });
    paint(at::arcade_entry_detail_draw_net::address, [this] { draws.push_back({DETAIL_NET, reg(R_A1)}); });
    paint(gs::text_panel_draw::address, [this] { draws.push_back({PANEL_DRAW, reg(R_A0)}); });
  }
  // Fakes a function that logs its id and its first args arguments, at most four. The result is
  // read through the pointer at each call, so a test can change job_result, record or avatar
  // between runs. Without a pointer v0 stays as it was.
  void act(u32 address, u32 id, u32 args, const u32* result = nullptr) {
    fake_fn(address, [this, id, args, result] {
      static constexpr int ARGS[] = {R_A0, R_A1, R_A2, R_A3};
      std::vector<u32> e = {id};
      for (u32 r = 0; r < args; ++r) e.push_back(reg(ARGS[r]));
      log.push_back(e);
      if (result != nullptr) reg(R_V0) = *result;
    });
  }
  void paint(u32 address, std::function<void()> body) { fake_fn(address, std::move(body)); }
  void run(u32 state) {
    // The state goes into the next-state byte because the phase copies that byte over the current
    // state at the start of each frame; a value written to the current state would be lost.
    psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, state);
    log.clear();
    draws.clear();
    reg(R_A0) = TASK;
    call(at::arcade_entry_select_phase::address);
  }
  // Drops the network watch, which is called at the start of every frame, so that the tests can
  // list just the state's own actions.
  Log update() const {
    Log l;
    for (const auto& e : log)
      if (e[0] != WATCH) l.push_back(e);
    return l;
  }
  void network(bool on) { psp_store_u32(WORK + WORK_AREA_FLAGS, on ? 1u : 0u); }
  // The word stays set until the next press, so several runs in a row see the same key as newly
  // pressed.
  void press(u32 b) { psp_store_u32(PAD_PRESSED_WORD, b); }
  u32 next_state() const { return psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE); }
  // The last of the phase's three words; the tests that use it mark the source phase at +8.
  u32 phase() const { return psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 8); }
  // Ids are halfwords, 2 bytes apart, while the count is a full word. The list is shown from the
  // task's second id list, so a test that expects another list can see the pointer change.
  void list(const std::vector<u32>& ids) {
    psp_store_u32(TASK + ARCADE_TASK_SHOWN_LIST, TASK + ARCADE_TASK_LIST2_IDS);
    for (u32 i = 0; i < ids.size(); ++i) psp_store_u16(TASK + ARCADE_TASK_LIST2_IDS + 2 * i, ids[i]);
    psp_store_u32(TASK + ARCADE_TASK_SHOWN_COUNT, static_cast<u32>(ids.size()));
  }
  Log log, draws;
  u32 watch = 0, job_result = 0, record = RECORD, avatar = AVATAR;
  u32 headers[6] = {0, 0, 0, 0, 0, 0};
};

// A non-zero answer ends the frame at once: it is returned unchanged in v0, and neither the
// state's work nor the common tail runs.
TEST_F(ArcadeEntryPhaseTest, WatchTakesTheFrameOver) {
  watch = 2;
  run(1);
  EXPECT_EQ(log, (Log{{WATCH, TASK}}));
  EXPECT_EQ(reg(R_V0), 2u);
  EXPECT_TRUE(draws.empty());
}

// State 0 sets the list state and calls the whole phase again. The outer call then returns without
// the common tail, so the watch appears twice but the drawing once. Group 1 selects title message
// 91, and cursor 1 the help for 21002.
TEST_F(ArcadeEntryPhaseTest, StartOutsideNetworkPlayRunsAWholeFrameOfTheList) {
  network(false);
  list({21001, 21002});
  psp_store_u8(TASK + ARCADE_TASK_LIST_CURSOR, 1);
  psp_store_u8(TASK + ARCADE_TASK_MENU_CURSOR, 1);
  press(0);
  run(0);
  EXPECT_EQ(log, (Log{{WATCH, TASK}, {WATCH, TASK}}));  // the inner frame's watch
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_STATE), 4u);
  EXPECT_EQ(draws, (Log{{SCENE}, {BACKDROP, 0}, {WINDOW}, {TITLE, MSG + 0x400 + 91}, {DETAIL, 1}, {HELP, 0x09500000 + 21002},
                        {PANEL_DRAW, PANEL}}));  // drawn once
}

TEST_F(ArcadeEntryPhaseTest, SourceQuestion) {
  network(true);
  // Up and Down together, 0x0010 and 0x0040, still flip the source only once, from 0 to 1.
  press(0x0050);
  run(0);  // state 1 in the same frame
  EXPECT_EQ(update(), (Log{{SOUND_REQ, 0, 23}}));
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_LOCAL_RESTART), 1u);
  // Entries 0 to 3 are the scene, backdrop, window and title. The list already shows row 1 as
  // chosen because the tail draws after the key was handled.
  EXPECT_EQ(draws[4], (std::vector<u32>{LIST, 312, 24, 36, 1, 2, 0x400 + 53, 0x400 + 54}));
  EXPECT_EQ(draws[5], (std::vector<u32>{HELP, MSG + 0x400 + 85}));
  // Cross on the built-in list.
  psp_store_u32(TASK + ARCADE_TASK_LOCAL_RESTART, 0);
  // Halfword 5 of the counts, at byte 10, belongs to the fifth id list, which is the one shown for
  // the built-in source.
  psp_store_u16(TASK + ARCADE_TASK_LIST_COUNTS + 10, 4);
  psp_store_u16(TASK + ARCADE_TASK_SLOT_ENTRY_COUNT, 3);
  psp_store_u8(TASK + ARCADE_TASK_LIST_CURSOR, 2);
  press(0x4000);
  run(1);
  EXPECT_EQ(update(), (Log{{SOUND_REQ, 0, 19}}));
  EXPECT_EQ(next_state(), 4u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_LIST_CURSOR), 0u);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_SHOWN_LIST), TASK + ARCADE_TASK_LIST5_IDS);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_SHOWN_COUNT), 4u);
  EXPECT_EQ(psp_load_u16(TASK + ARCADE_TASK_SLOT_ENTRY_COUNT), 0u);
  // Cross on the save data.
  psp_store_u32(TASK + ARCADE_TASK_LOCAL_RESTART, 1);
  // Cross is still pressed from the run before; only the source differs, so this run starts the
  // save-data job instead of showing the list.
  run(1);
  EXPECT_EQ(update(), (Log{{SOUND_REQ, 0, 19}, {SETUP, JOB, 0, 0}}));
  EXPECT_EQ(next_state(), 2u);
  // Circle.
  psp_store_u32(ARCADE_SOURCE_PHASE_NET_BACK, 0x55);
  press(0x2000);
  run(1);
  EXPECT_EQ(update(), (Log{{SOUND_REQ, 0, 20}}));
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR), 0x55u);
  EXPECT_EQ(next_state(), 0u);
}

// Occupied slots 1 and 4 move to places 0 and 1 of the packed arrays, but each keeps a base
// computed from its original slot number: first + 1 * size and first + 4 * size. Ids, headers and
// bases share one index, which is why the list cursor can later pick the right base.
TEST_F(ArcadeEntryPhaseTest, SavedEntriesArePackedInSlotOrder) {
  network(true);
  headers[1] = 0x08F10000;
  headers[4] = 0x08F20000;
  psp_store_u16(headers[1] + ARCADE_ENTRY_ID, 60001);
  psp_store_u16(headers[4] + ARCADE_ENTRY_ID, 60004);
  // The job's answer is still 0, running, so no slot is read and the state stays at loading.
  run(2);
  EXPECT_EQ(update(), (Log{{STEP, JOB}}));
  EXPECT_EQ(next_state(), 2u);
  job_result = 1;
  psp_store_u16(TASK + ARCADE_TASK_SLOT_ENTRY_COUNT, 3);  // a count left from before: counted afresh
  psp_store_u8(TASK + ARCADE_TASK_LIST_CURSOR, 2);
  run(2);
  EXPECT_EQ(update(), (Log{{STEP, JOB}, {SLOT, 0}, {SLOT, 1}, {SLOT, 2}, {SLOT, 3}, {SLOT, 4}, {SLOT, 5}}));
  EXPECT_EQ(psp_load_u16(TASK + ARCADE_TASK_SLOT_ENTRY_COUNT), 2u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_LIST_CURSOR), 0u);
  EXPECT_EQ(psp_load_u16(TASK + ARCADE_TASK_SLOT_ENTRY_IDS), 60001u);
  EXPECT_EQ(psp_load_u16(TASK + ARCADE_TASK_SLOT_ENTRY_IDS + 2), 60004u);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_SLOT_ENTRIES + 4), headers[4]);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_SLOT_ENTRY_BASES), BUFFER + ARCADE_CONTENT_SLOT_FIRST + ARCADE_CONTENT_SLOT_SIZE);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_SLOT_ENTRY_BASES + 4), BUFFER + ARCADE_CONTENT_SLOT_FIRST + 4 * ARCADE_CONTENT_SLOT_SIZE);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_SHOWN_LIST), TASK + ARCADE_TASK_SLOT_ENTRY_IDS);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_SHOWN_COUNT), 2u);
  EXPECT_EQ(next_state(), 4u);
}

TEST_F(ArcadeEntryPhaseTest, NoSavedEntryOrNoSaveData) {
  network(true);
  job_result = 1;
  // All six slots are empty, so the last action is the notice. The job's block is kept until Cross
  // closes the notice in state 3.
  run(2);
  EXPECT_EQ(update().back(), (std::vector<u32>{PANEL_INIT, PANEL, 2, MSG + 0x400 + 94, 18}));
  EXPECT_EQ(next_state(), 3u);
  // Answer 2 means the job ended without data: its block is freed at once and the question comes
  // back, with no slot read.
  job_result = 2;
  run(2);
  EXPECT_EQ(update(), (Log{{STEP, JOB}, {FREE, JOB}}));
  EXPECT_EQ(next_state(), 1u);
  // Every button bit except Cross, 0x4000, so no other key may close the notice.
  press(0xBFFF);
  run(3);
  EXPECT_TRUE(update().empty());
  press(0x4000);
  run(3);
  EXPECT_EQ(update(), (Log{{PANEL_CLEAR, PANEL}, {FREE, JOB}, {SOUND_REQ, 0, 19}}));
  EXPECT_EQ(next_state(), 0u);
}

// The sound depends on the cursor having changed, not on the key. With one entry Left gives -1,
// which wraps to 0, the old place, so nothing is heard. With three entries Left from 0 gives 2,
// and Right from 2 gives 3, which wraps to 0.
TEST_F(ArcadeEntryPhaseTest, ListCursorWrapsAndTheSingleEntryStays) {
  network(false);
  struct Case {
    u32 n, from, buttons, to;
    bool sound;
  };
  for (const Case& c : {Case{3, 0, 0x80, 2, true}, Case{3, 2, 0x20, 0, true}, Case{1, 0, 0x80, 0, false}, Case{1, 0, 0x20, 0, false},
                        Case{3, 1, 0x01, 1, false}}) {  // Select is no Right
    // Puts the case into one number: count 3, cursor 0 and Left read 301.
    SCOPED_TRACE(c.n * 100 + c.from * 10 + (c.buttons == 0x80));
    list(std::vector<u32>(c.n, 21001));
    psp_store_u8(TASK + ARCADE_TASK_LIST_CURSOR, c.from);
    press(c.buttons);
    run(4);
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_LIST_CURSOR), c.to);
    EXPECT_EQ(update(), (c.sound ? Log{{SOUND_REQ, 0, 23}} : Log{}));
  }
}

TEST_F(ArcadeEntryPhaseTest, CrossOutsideNetworkPlayStartsTheEntry) {
  network(false);
  list({21001, 21005});
  psp_store_u8(TASK + ARCADE_TASK_LIST_CURSOR, 1);
  for (u32 i = 0; i < 6; ++i) psp_store_u32(PLAYERS + PLAYER_MANAGER_LOAD_STATES + 4 * i, 9);
  // The word after the six load states is a guard: the reset covers 24 bytes, and this 9 must
  // survive.
  psp_store_u32(PLAYERS + PLAYER_MANAGER_LOAD_STATES + 24, 9);
  psp_store_u32(TASK + ARCADE_TASK_LOAD_PHASE, 3);
  press(0x4000);
  run(4);
  // The motion and both sounds come before the records are cleared, and the clear sees a load
  // request of 0.
  EXPECT_EQ(update(), (Log{{MOTION, TASK, 699}, {SOUND_REQ, 0, 19}, {SOUND_REQ, 7, 112}, {SLOTS_CLEAR, TASK, 0}}));
  EXPECT_EQ(next_state(), 5u);
  EXPECT_EQ(psp_load_u16(TASK + ARCADE_TASK_ENTRY_ID), 21005u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SPAWN_COUNT), 5u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_LOAD_REQUEST), 1u);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_LOAD_PHASE), 0u);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u32(PLAYERS + PLAYER_MANAGER_LOAD_STATES + 4 * i), 0u);
  EXPECT_EQ(psp_load_u32(PLAYERS + PLAYER_MANAGER_LOAD_STATES + 24), 9u);
}

TEST_F(ArcadeEntryPhaseTest, CrossInNetworkPlayChecksTheRequirement) {
  network(true);
  list({60002});
  // The player's value 3 is below the entry's 4, so the notice with message 118 appears and
  // nothing is started. The next run lowers the entry's value to 3, and equal is enough.
  psp_store_u8(STATE + GAME_STATE_OWN_NAME_COLOUR, 3);
  psp_store_u8(RECORD + ARCADE_ENTRY_EXTRA_LINE, 4);
  press(0x4000);
  run(4);
  EXPECT_EQ(update(), (Log{{FIND, TASK, 60002}, {SOUND_REQ, 0, 19}, {PANEL_INIT, PANEL, 2, MSG + 0x400 + 118, 18}}));
  EXPECT_EQ(next_state(), 7u);
  // Met (equal), from the save data: the entry's data copied, the buffers freed.
  psp_store_u8(RECORD + ARCADE_ENTRY_EXTRA_LINE, 3);
  psp_store_u32(TASK + ARCADE_TASK_LOCAL_RESTART, 1);
  psp_store_u32(TASK + ARCADE_TASK_SLOT_ENTRY_BASES, 0x08F30000);
  psp_store_u32(ARCADE_ENTRY_LIST_PHASE_NET + 8, 0x77);
  run(4);
  // The copy has to come before the free, because a saved entry's base points into the job's data
  // buffer. The records are cleared last.
  EXPECT_EQ(update(), (Log{{FIND, TASK, 60002}, {SOUND_REQ, 0, 19}, {MEMCPY, QUEST_DATA_AREA, 0x08F30000, 0x6800},
                           {FREE, JOB}, {SLOTS_CLEAR, TASK, 0}}));
  EXPECT_EQ(phase(), 0x77u);
  EXPECT_EQ(next_state(), 0u);
  // No record: the requirement counts as 0.
  record = 0;
  psp_store_u32(TASK + ARCADE_TASK_LOCAL_RESTART, 0);
  psp_store_u8(STATE + GAME_STATE_OWN_NAME_COLOUR, 0);
  run(4);
  EXPECT_EQ(update(), (Log{{FIND, TASK, 60002}, {SOUND_REQ, 0, 19}, {SLOTS_CLEAR, TASK, 0}}));
}

// In network play Circle returns to state 0 and frees the job's block because the source is the
// save data. Outside it the phase is handed over instead, and the block is not freed although the
// source flag is still 1.
TEST_F(ArcadeEntryPhaseTest, CircleOnTheList) {
  list({21001});
  network(true);
  psp_store_u32(TASK + ARCADE_TASK_LOCAL_RESTART, 1);
  press(0x2000);
  run(4);
  EXPECT_EQ(update(), (Log{{SOUND_REQ, 0, 20}, {FREE, JOB}}));
  EXPECT_EQ(next_state(), 0u);
  network(false);
  psp_store_u32(ARCADE_ENTRY_LIST_PHASE_BACK + 4, 0x66);
  run(4);
  EXPECT_EQ(update(), (Log{{SOUND_REQ, 0, 20}}));
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4), 0x66u);
}

// Cross is accepted only with a count above 0. The state stays at the list, and no sound is
// requested.
TEST_F(ArcadeEntryPhaseTest, EmptyListStartsNothing) {
  network(false);
  list({});
  press(0x4000);
  run(4);
  EXPECT_TRUE(update().empty());
  EXPECT_EQ(next_state(), 4u);
}

// Follows the way out across frames: state 5 waits while bit 0 of the avatar's flags is set, then
// starts the fade and moves to state 6, which waits for the fade to end before it hands over.
TEST_F(ArcadeEntryPhaseTest, AvatarFadeAndHandOver) {
  network(false);
  psp_store_u16(AVATAR + PLAYER_CHARACTER_LAYER0_FLAGS, 1);
  run(5);
  EXPECT_EQ(update(), (Log{{TABLE_GET, PLAYERS, 5}}));
  psp_store_u16(AVATAR + PLAYER_CHARACTER_LAYER0_FLAGS, 0);
  run(5);
  EXPECT_EQ(update(), (Log{{TABLE_GET, PLAYERS, 5}, {FADE_BLACK, FADE, 16, 1}}));
  EXPECT_EQ(next_state(), 6u);
  // With fade state 2 the fade still counts as running, so state 6 does nothing.
  psp_store_u32(FADE + SCREEN_FADE_STATE, 2);
  run(6);
  EXPECT_TRUE(update().empty());
  psp_store_u32(FADE + SCREEN_FADE_STATE, 0);
  // Once the fade state is 0, the parked state is put back before the second fade is requested.
  // The faked fade leaves the field alone, so the 3 can be checked afterwards.
  psp_store_u32(FADE + SCREEN_FADE_PARKED_STATE, 3);
  psp_store_u8(TASK + ARCADE_TASK_LIST_CURSOR, 2);
  psp_store_u8(TASK + ARCADE_TASK_CHAR_SLOT, 4);
  psp_store_u32(ARCADE_ENTRY_LIST_PHASE_PLAY, 0x44);
  run(6);
  EXPECT_EQ(update(), (Log{{SCENE_RESET, TASK}, {FADE_BLACK, FADE, 16, 0}}));
  EXPECT_EQ(psp_load_u32(FADE + SCREEN_FADE_STATE), 3u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_START_MARK), 2u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_CHAR_SLOT), 0u);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR), 0x44u);
  EXPECT_EQ(next_state(), 0u);
}

TEST_F(ArcadeEntryPhaseTest, RequirementNoticeUntilCross) {
  // Without Cross the notice stays up, and no key means no action at all.
  press(0);
  run(7);
  EXPECT_TRUE(update().empty());
  press(0x4000);
  run(7);
  EXPECT_EQ(update(), (Log{{PANEL_CLEAR, PANEL}, {SOUND_REQ, 0, 19}}));
  EXPECT_EQ(next_state(), 4u);
}

TEST_F(ArcadeEntryPhaseTest, TailDrawsByStateAndPlay) {
  network(true);
  list({21001});
  psp_store_u8(TASK + ARCADE_TASK_STARTER, 1);
  psp_store_u8(TASK + ARCADE_TASK_LIST_CURSOR, 0);
  // State 8 is one past the table, so the phase skips the jump and goes straight to the tail. The
  // tail still draws the entry's detail, because it shows the source question only for states
  // below 4.
  run(8);
  EXPECT_EQ(draws, (Log{{SCENE}, {BACKDROP, 3}, {WINDOW}, {TITLE, MSG + 0x400 + 97}, {DETAIL_NET, 0}, {HELP, MSG + 0x400 + 86},
                        {PANEL_DRAW, PANEL}}));
  psp_store_u8(TASK + ARCADE_TASK_STARTER, 0);
  // As a signed byte this is -1, which the unsigned comparison with the table size also sends to
  // the tail.
  run(0xFF);
  EXPECT_EQ(draws[3], (std::vector<u32>{TITLE, MSG + 0x400 + 98}));
  network(false);
  // Group 0 has title message 3, and any value other than 0 and 1 gets message 120, including
  // 0xFF, which is read as -1.
  for (u32 g : {0u, 2u, 0xFFu}) {
    psp_store_u8(TASK + ARCADE_TASK_MENU_CURSOR, g);
    run(9);
    EXPECT_EQ(draws[3], (std::vector<u32>{TITLE, MSG + 0x400 + (g == 0 ? 3u : 120u)}));
  }
}

}  // namespace
