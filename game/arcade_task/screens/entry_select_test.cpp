// The entry-select screen: its frame and dispatch, the preset choice and the leave question, the
// later cases, the lost-connection notice and the common part (loading step and drawing). Every case is entered as the game
// does, through the screen's state table from arcade_preset_select.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/net_session.h"
#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_loadout.h"
#include "game_records/arcade_task/arcade_msg_ids.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/notice_panel_state.h"
#include "game_records/eboot/player_character.h"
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

constexpr u32 TASK = 0x08E20000, SESSION = 0x08E60000, PANEL = 0x08E70000, FADE = 0x08E80000;
constexpr u32 SOUND = 0x08E90000, STATE = 0x08D00000, FILES = 0x08EA0000, VTABLE = 0x08EA1000;
constexpr u32 WORK = 0x08EB0000, PLAYERS = 0x08EC0000, PLAYER = 0x08EC1000, MENU = 0x08ED0000;
constexpr u32 NOTICE = 0x08EE0000, ENTRY = 0x08EF0000, IDS = 0x08EF8000;
constexpr u32 MSG = 0x09000000, NAME = 0x09100000, READ_STATUS = 0x09A7E000, RECORD = 0x09200000;

// The first word of a row in log. The 26 values run from 1 to 26 and Draw starts at 100, so a row
// put in the wrong list cannot be mistaken for one of the other kind; new entries have to stay
// below 100 to keep this.
enum Id : u32 {
  CHECK = 1, CLOCK, SOUND_REQ, FADE_BLACK, FADE_START, PAIR, PREVIEW_END, TABLE_GET, READ, ENTRY_STRING, STRCPY,
  REQUEST, RECORD_GET, PANEL_CLEAR, PANEL_INIT, PANEL_CHOICE, MEMSET, OP800, LEAVE, SLOTS_CLEAR, CANCEL, SPAWN,
  APPLY, PUBLISH, RESTORE, BYTE5
};
// The first word of a row in draws. KEYED draws nothing itself: it is the lookup of the local
// line's format, kept here because its place between the guide and PRINTF is part of what the
// drawing tests compare.
enum Draw : u32 {
  PREVIEW = 100, BACKDROP, WINDOW, TITLE, EQUIP, ITEMS, SLOT_GUIDE, ENTRY_GUIDE, CHOICE, KEYED, PRINTF, PANEL_DRAW
};
using Log = std::vector<std::vector<u32>>;

// Runs the real screen procedure against faked callees. The fakes append their arguments to log
// (control and requests) or draws (drawing) in call order, so one comparison of a list checks the
// calls, their arguments and their order. A test prepares the task's bytes, the buttons and the
// fakes' answers, calls run with a state, and then reads the two lists and the task.
class ArcadeEntrySelectTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(TEXT_PANEL_PTR, PANEL);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(FILE_SYSTEM_PTR, FILES);
    // The read status is a call through the object: the first word of FILES leads to the table,
    // and the word at +56 there is the function's address. Both stores are needed for the fake at
    // READ_STATUS to be reached.
    psp_store_u32(FILES, VTABLE);
    psp_store_u32(VTABLE + 56, READ_STATUS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(NOTICE_PANEL_STATE_PTR, NOTICE);
    psp_store_u16(START_RECORD_INDEX, 0x77);
    psp_store_u32(TASK + ARCADE_TASK_SHOWN_LIST, IDS);
    // The table holds halfwords, hence 2 * k. Each id differs from its message number, so a raw
    // number passed on by mistake shows up: message 22 becomes 0x416, and its text address MSG +
    // 0x416. A message newly used by the screen needs its number here.
    for (u32 k : {22u, 37u, 38u, 39u, 87u, 324u}) psp_store_u16(ARCADE_MSG_IDS + 2 * k, 0x400 + k);
    // A recognisable non-zero pattern, 0x100 to 0x102, which lets camera_kept tell an untouched
    // vector from one overwritten, even by zeros.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i, 0x100 + i);
    // The position is the state number, and the procedure jumps to the word at 4 * state: state 8
    // reads +32, the leave question. The order therefore has to follow the state constants and not
    // the handlers' names or addresses.
    const u32 handlers[14] = {at::arcade_preset_select_setup::address, at::arcade_preset_select_choose::address,
                              at::arcade_entry_select_state2::address, at::arcade_entry_select_state3::address,
                              at::arcade_entry_select_state4::address, at::arcade_entry_select_state5::address,
                              at::arcade_entry_select_load_wait::address, at::arcade_entry_select_op_wait::address,
                              at::arcade_preset_select_leave_confirm::address, at::arcade_entry_select_state9::address,
                              at::arcade_entry_select_cross_wait::address, at::arcade_entry_select_state11::address,
                              at::arcade_entry_select_state12::address, at::arcade_entry_select_state13::address};
    for (u32 k = 0; k < 14; ++k) psp_store_u32(ARCADE_ENTRY_SELECT_STATES + 4 * k, handlers[k]);

    // The fakes capture this and read the answer when called, so a test may change failure,
    // player, read_status or spawned between two frames without installing the fake again.
    act(at::arcade_net_error_check::address, [this] {
      log.push_back({CHECK, reg(R_A0)});
      reg(R_V0) = failure;
    });
    act(eb::play_clock_tick::address, [this] { log.push_back({CLOCK, reg(R_A0)}); });
    // Nine arguments: eight in registers and the ninth in the stack word at sp + 0. The fake runs
    // without a frame of its own, so sp is still the screen's. The arguments that stay constant
    // are checked here, which leaves the two that tell the sounds apart for the row.
    act(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      EXPECT_EQ(reg(R_A0), SOUND);
      for (u32 r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      log.push_back({SOUND_REQ, reg(R_A1), reg(R_A2)});
    });
    // The row keeps the frame count and the direction: {16, 1} goes to black and {16, 0} comes
    // back from it.
    act(eb::screen_fade_start_black::address, [this] {
      EXPECT_EQ(reg(R_A0), FADE);
      log.push_back({FADE_BLACK, reg(R_A1), reg(R_A2)});
    });
    act(eb::screen_fade_start::address, [this] { log.push_back({FADE_START, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    act(eb::music_fade_out_both::address, [this] { log.push_back({PAIR, reg(R_A0), reg(R_A1)}); });
    act(at::arcade_char_preview_end::address, [this] { log.push_back({PREVIEW_END, reg(R_A0)}); });
    act(eb::player_table_get::address, [this] {
      log.push_back({TABLE_GET, reg(R_A0), reg(R_A1)});
      reg(R_V0) = player;
    });
    // Non-zero means that the file read is still going on, which holds back both the restart in
    // state 2 and the loading step.
    act(READ_STATUS, [this] {
      log.push_back({READ, reg(R_A0)});
      reg(R_V0) = read_status;
    });
    act(at::arcade_entry_string::address, [this] {
      log.push_back({ENTRY_STRING, reg(R_A0), reg(R_A1), reg(R_A2)});
      reg(R_V0) = NAME;
    });
    act(eb::strcpy::address, [this] { log.push_back({STRCPY, reg(R_A0), reg(R_A1)}); });
    act(eb::state_word_168712_set::address, [this] { log.push_back({REQUEST, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    act(eb::game_data_table0_record::address, [this] {
      log.push_back({RECORD_GET, reg(R_A0), reg(R_A1)});
      reg(R_V0) = RECORD;
    });
    act(gs::text_panel_clear::address, [this] { log.push_back({PANEL_CLEAR, reg(R_A0)}); });
    act(gs::text_panel_init::address, [this] { log.push_back({PANEL_INIT, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    act(gs::record_byte5_set::address, [this] { log.push_back({BYTE5, reg(R_A0), reg(R_A1)}); });
    act(gs::record_byte4_set::address, [this] { log.push_back({PANEL_CHOICE, reg(R_A0), reg(R_A1)}); });
    act(eb::memset::address, [this] { log.push_back({MEMSET, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    act(eb::session_mode_on_request::address, [this] { log.push_back({OP800, reg(R_A0)}); });
    act(eb::session_leave_request::address, [this] { log.push_back({LEAVE, reg(R_A0)}); });
    // The row also samples the two load flags at the moment of the call. An expected {SLOTS_CLEAR,
    // TASK, 0, 0} thus proves that they were cleared before the slots were, which a look at the
    // task after the frame could not show.
    act(at::arcade_player_slots_clear::address, [this] {
      log.push_back({SLOTS_CLEAR, reg(R_A0), psp_load_u8(TASK + ARCADE_TASK_LOAD_REQUEST), psp_load_u8(TASK + ARCADE_TASK_LOAD_DONE)});
    });
    // Samples the spawn slot in the same way: tests that set it to 2 or 3 expect 0 here, so it has
    // to be reset before the queue is cancelled.
    act(eb::request_queue_cancel_all::address,
        [this] { log.push_back({CANCEL, reg(R_A0), psp_load_u8(TASK + ARCADE_TASK_SPAWN_SLOT)}); });
    // Zero means that spawning has to go on in the next frame; a non-zero answer makes the loading
    // step set the done flag and drop the request.
    act(at::arcade_player_spawn_step::address, [this] {
      log.push_back({SPAWN, reg(R_A0)});
      reg(R_V0) = spawned;
    });
    act(at::arcade_loadout_apply::address, [this] { log.push_back({APPLY, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    act(at::arcade_own_record_publish::address, [this] { log.push_back({PUBLISH, reg(R_A0)}); });
    act(at::arcade_loadout_restore::address, [this] { log.push_back({RESTORE, reg(R_A0)}); });
    // Answers as a non-zero test over the three words of the copy, so a camera of all zeros counts
    // as not set and the task's vector stays. It leaves no row: tests see its effect in camera().
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0), reg(R_SP) + 32);  // the copy's place in the screen's frame
      u32 any = 0;
      for (u32 i = 0; i < 3; ++i) any |= psp_load_u32(reg(R_A0) + 4 * i);
      reg(R_V0) = any != 0;
    });
    // The text address carries the id, so the later rows of the title, the prompt, the panel and
    // the printf show which message was looked up. The lookup itself needs no row.
    fake_fn(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = MSG + reg(R_A1);
    });
    // Checks the entry id at every lookup, since the returned block is the same for any id and a
    // wrong one would otherwise go unnoticed.
    fake_fn(at::arcade_entry_data::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      EXPECT_EQ(reg(R_A1), psp_load_u16(TASK + ARCADE_TASK_ENTRY_ID));
      reg(R_V0) = ENTRY;
    });
    paint(at::arcade_char_preview_update::address, [this] { draws.push_back({PREVIEW, reg(R_A0)}); });
    paint(at::arcade_backdrop_draw::address, [this] { draws.push_back({BACKDROP, reg(R_A0), reg(R_A1)}); });
    paint(at::arcade_msg_window_draw::address, [this] { draws.push_back({WINDOW, reg(R_A0)}); });
    paint(at::arcade_screen_title_draw::address, [this] { draws.push_back({TITLE, reg(R_A0), reg(R_A1)}); });
    paint(at::arcade_loadout_equip_draw::address, [this] { draws.push_back({EQUIP, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    paint(at::arcade_loadout_items_draw::address, [this] { draws.push_back({ITEMS, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    paint(at::arcade_slot_guide_draw::address, [this] { draws.push_back({SLOT_GUIDE, reg(R_A0), reg(R_A1)}); });
    paint(at::arcade_entry_guide_draw::address, [this] { draws.push_back({ENTRY_GUIDE, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    paint(at::arcade_choice_prompt_draw::address, [this] { draws.push_back({CHOICE, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    // 0xC00 lies outside the ids given to messages in these tests (0x400 to 0x544), so the PRINTF
    // row shows whether the format came from here or from arcade_msg_text.
    fake_fn(at::arcade_msg_by_key_column::address, [this] {
      draws.push_back({KEYED, reg(R_A0), reg(R_A1), reg(R_A2)});
      reg(R_V0) = MSG + 0xC00;
    });
    paint(at::arcade_msg_window_printf_u8::address, [this] { draws.push_back({PRINTF, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    paint(gs::text_panel_draw::address, [this] { draws.push_back({PANEL_DRAW, reg(R_A0)}); });
  }
  // act and paint both pass straight on to fake_fn; the two names only tell the reader whether the
  // body writes to log or to draws.
  void act(u32 address, std::function<void()> body) { fake_fn(address, std::move(body)); }
  void paint(u32 address, std::function<void()> body) { fake_fn(address, std::move(body)); }
  // Empties both lists first, so expectations cover a single frame, while the task and the other
  // guest memory carry over from frame to frame. The argument register is loaded anew because the
  // call may have changed it.
  void frame() {
    log.clear();
    draws.clear();
    reg(R_A0) = TASK;
    call(at::arcade_preset_select::address);
  }
  // Sets the next state, not the current one: the procedure copies next over current at its start,
  // so a value put into the current state would be lost.
  void run(u32 state) {
    psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, state);
    frame();
  }
  // The upper half is set in both cases and just the lowest bit differs, so code that took the
  // whole word as a flag would see network play in both.
  void network(bool on) { psp_store_u32(WORK + WORK_AREA_FLAGS, on ? 0xFFFF0001u : 0xFFFF0000u); }
  void t8(u32 field, u32 v) { psp_store_u8(TASK + field, v); }
  // Reads back the plain byte: a slot stored as 0xFF returns 0xFF here, while the screen passes it
  // on sign-extended as 0xFFFFFFFF.
  u32 t8(u32 field) const { return psp_load_u8(TASK + field); }
  u32 next_state() const { return t8(ARCADE_TASK_NEXT_STATE); }
  u32 camera(u32 i) const { return psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i); }
  // Holds only while the pattern from SetUp is in place; a test that lets a camera be copied has
  // to write the pattern again before relying on it.
  bool camera_kept() const { return camera(0) == 0x100 && camera(1) == 0x101 && camera(2) == 0x102; }
  Log log, draws;
  // The defaults describe a quiet frame: no failure, a character in the slot, the read finished
  // and the spawning not yet complete.
  u32 failure = 0, player = PLAYER, read_status = 0, spawned = 0;
};

// What the common part draws while the screen shows its choice (state 0, 1, 2, ...), before the
// message window's line.
Log screen_draws(u32 cursor, u32 slot) {
  // Cursor and slot are compared as whole registers, so callers give negative ones sign-extended.
  // The guide, the line or prompt, and the closing PANEL_DRAW row are appended by the tests, as
  // they depend on the kind of play and the state.
  return {{PREVIEW, TASK}, {BACKDROP, TASK, 1}, {WINDOW, TASK}, {TITLE, TASK, MSG + 0x400 + 324},
          {EQUIP, TASK, cursor, slot}, {ITEMS, TASK, cursor, slot}};
}

// The check comes before the state copy, the clock and the event handling. So the requested state
// 3 does not reach the current state, the drop-out bit 0x400 stays set for a later frame, and not
// even the panel is drawn.
TEST_F(ArcadeEntrySelectTest, FailureEndsTheFrameAtOnce) {
  failure = 1;
  psp_store_u32(SESSION + NET_SESSION_EVENTS, 0x400);
  run(3);
  EXPECT_EQ(log, (Log{{CHECK, TASK}}));
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(t8(ARCADE_TASK_STATE), 0u);
  EXPECT_EQ(psp_load_u32(SESSION + NET_SESSION_EVENTS), 0x400u);
}

TEST_F(ArcadeEntrySelectTest, DropOutRunsTheNoticeForOneFrame) {
  psp_store_u32(SESSION + NET_SESSION_EVENTS, 0xFFFF);
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 1);  // the notice's wait then does nothing
  // A load is under way with its read still busy. The notice's set-up has to clear the request
  // before the common part, hence the zeros in the SLOTS_CLEAR row below.
  t8(ARCADE_TASK_LOAD_REQUEST, 1);
  t8(ARCADE_TASK_LOAD_PHASE, 0);
  read_status = 1;
  run(3);
  EXPECT_EQ(t8(ARCADE_TASK_STATE), 11u);
  // 0xFFFF without 0x0400 is 0xFBFF: the notice consumes its own bit and leaves the other events
  // for whoever handles them.
  EXPECT_EQ(psp_load_u32(SESSION + NET_SESSION_EVENTS), 0xFBFFu);
  EXPECT_EQ(log[0], (std::vector<u32>{CHECK, TASK}));
  EXPECT_EQ(log[1], (std::vector<u32>{CLOCK, STATE}));
  EXPECT_EQ(log[2], (std::vector<u32>{SLOTS_CLEAR, TASK, 0, 0}));  // the notice's set-up
  EXPECT_EQ(next_state(), 12u);
}

TEST_F(ArcadeEntrySelectTest, StatesOutsideTheTableGoToTheCommonPart) {
  // 14 is the first value past the table. 0x80 and 0xFF are sign-extended to 0xFFFFFF80 and
  // 0xFFFFFFFF, and the unsigned comparison with 14 turns them away as well, so no word before the
  // table is used as a jump target.
  for (u32 s : {14u, 0x7Fu, 0x80u, 0xFFu}) {
    SCOPED_TRACE(s);
    t8(ARCADE_TASK_LOAD_REQUEST, 1);
    // Has to be reset in each round, because the step raises the phase to 1 and the next frame
    // would then spawn instead of asking for the read status.
    t8(ARCADE_TASK_LOAD_PHASE, 0);
    read_status = 0;
    run(s);
    EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}, {READ, FILES}}));  // with the load request in v0
    EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_LOAD_PHASE), 1u);
    EXPECT_EQ(draws.back(), (std::vector<u32>{PANEL_DRAW, PANEL}));
  }
}

TEST_F(ArcadeEntrySelectTest, SetUpGoesOnChoosingInTheSameFrame) {
  t8(ARCADE_TASK_CHAR_SLOT, 2);
  // Right is already down in the set-up frame. State 0 runs on into state 1, so the slot moves
  // from 2 to 3 at once and a single sound is requested.
  psp_store_u32(PAD_PRESSED_WORD, 0x0020);
  run(0);
  EXPECT_EQ(t8(ARCADE_TASK_CHAR_SLOT), 3u);
  EXPECT_EQ(next_state(), 1u);
  EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}, {SOUND_REQ, 0, 23}}));
}

TEST_F(ArcadeEntrySelectTest, LeftAndRightStepRoundTheFivePresets) {
  struct Case {
    u32 slot, buttons, after;
  };
  // Wrapping: 0 - 1 is negative and becomes 4; 4 + 1 equals five and becomes 0. Order of the
  // tests: 0x00A0 holds Left and Right and Left wins, so 2 becomes 1; 0x4080 adds Cross to Left,
  // and the step from 1 to 0 keeps state 1 instead of confirming.
  const Case cases[] = {{0, 0x0080, 4}, {4, 0x0020, 0}, {2, 0x00A0, 1}, {3, 0x0020, 4}, {1, 0x4080, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot * 0x100000 + c.buttons);
    t8(ARCADE_TASK_CHAR_SLOT, c.slot);
    psp_store_u32(PAD_PRESSED_WORD, c.buttons);
    run(1);
    EXPECT_EQ(t8(ARCADE_TASK_CHAR_SLOT), c.after);
    EXPECT_EQ(t8(ARCADE_TASK_PREV_CURSOR), c.slot);
    EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}, {SOUND_REQ, 0, 23}}));
    EXPECT_EQ(next_state(), 1u);
  }
}

TEST_F(ArcadeEntrySelectTest, CircleInLocalPlayLeavesWithTheOwnLoadout) {
  network(false);
  t8(ARCADE_TASK_LOAD_REQUEST, 1);
  t8(ARCADE_TASK_LOAD_DONE, 1);
  t8(ARCADE_TASK_SPAWN_SLOT, 3);
  psp_store_u32(TASK + ARCADE_TASK_LOAD_PHASE, 1);
  psp_store_u32(PAD_PRESSED_WORD, 0x6000);  // Circle before Cross
  run(1);
  // The cancel has dropped the load request by the time the common part runs, so no SPAWN row
  // follows although the phase was 1. The loadout is restored after the cancel, and the sound
  // comes last.
  EXPECT_EQ(log, (Log{{CHECK, TASK},
                      {CLOCK, STATE},
                      {FADE_BLACK, 16, 1},
                      {SLOTS_CLEAR, TASK, 0, 0},
                      {CANCEL, FILES, 0},
                      {RESTORE, TASK},
                      {SOUND_REQ, 0, 20}}));
  EXPECT_EQ(next_state(), 2u);
}

TEST_F(ArcadeEntrySelectTest, CircleInNetworkPlayAsksFirst) {
  network(true);
  // The flag is tested against zero, so 0x80 counts as the starter just as 1 does and gets message
  // 38; 0 gets 39.
  for (u32 starter : {0u, 1u, 0x80u}) {
    SCOPED_TRACE(starter);
    t8(ARCADE_TASK_STARTER, starter);
    t8(ARCADE_TASK_YES_NO, 1);
    psp_store_u32(PAD_PRESSED_WORD, 0x2000);
    run(1);
    // RESTORE is already part of the frame that opens the question. Someone who then chooses to
    // stay is back in state 1 with the own loadout in place, until Cross or Start applies a preset
    // again.
    EXPECT_EQ(log, (Log{{CHECK, TASK},
                        {CLOCK, STATE},
                        {PANEL_INIT, PANEL, 3, MSG + 0x400 + (starter == 0 ? 39 : 38), 18},
                        {PANEL_CHOICE, PANEL, 1},
                        {RESTORE, TASK},
                        {SOUND_REQ, 0, 20}}));
    EXPECT_EQ(next_state(), 8u);
    EXPECT_EQ(t8(ARCADE_TASK_YES_NO), 0u);
  }
}

TEST_F(ArcadeEntrySelectTest, CrossTakesThePresetAndRecordsItsKind) {
  for (bool net : {false, true}) {
    SCOPED_TRACE(net);
    network(net);
    psp_store_u16(TASK + ARCADE_TASK_ENTRY_ID, 20011);
    t8(ARCADE_TASK_CHAR_SLOT, 3);
    t8(ARCADE_TASK_YES_NO, 1);
    // Loadouts are 154 bytes apart and the number is the byte at +1, so preset 3 has it at 3 * 154
    // + 1 = 463. 0xB7 has its top bit set: the word stored later must be 0xB7, not a sign-extended
    // 0xFFFFFFB7.
    psp_store_u8(ENTRY + 3 * 154 + 1, 0xB7);
    psp_store_u8(ENTRY + 3 * 154 + 2, 0xFF);  // the byte after the kind stays out
    psp_store_u32(NOTICE + NOTICE_PANEL_STATE_PERCENT, 0xFFFFFFFF);
    psp_store_u32(PAD_PRESSED_WORD, 0x4008);  // Cross before Start
    run(1);
    Log expected = {{CHECK, TASK}, {CLOCK, STATE}, {APPLY, TASK, 20011, 3}};
    if (net) {
      expected.push_back({PUBLISH, TASK});
      expected.push_back({PANEL_INIT, PANEL, 1, MSG + 0x400 + 37, 18});
    }
    expected.push_back({SOUND_REQ, 0, 19});
    EXPECT_EQ(log, expected);
    EXPECT_EQ(next_state(), net ? 6u : 3u);
    // The local branch puts the highlight on No before the confirmation. The network branch goes
    // to the wait of state 6 and leaves the byte as it was, so the 1 set above survives.
    EXPECT_EQ(t8(ARCADE_TASK_YES_NO), net ? 1u : 0u);
    EXPECT_EQ(psp_load_u32(NOTICE + NOTICE_PANEL_STATE_PERCENT), 0xB7u);
  }
}

TEST_F(ArcadeEntrySelectTest, StartTakesThePresetAndLeavesWhenTheSlotHasACharacter) {
  psp_store_u16(TASK + ARCADE_TASK_ENTRY_ID, 20002);
  t8(ARCADE_TASK_CHAR_SLOT, 4);
  t8(ARCADE_TASK_NEXT_STATE, 1);
  // The entry code is a halfword, so both of its bytes are marked and checked.
  for (u32 f : {MENU_CONTEXT_SUB_SCREEN, MENU_CONTEXT_MENU_CURSOR, MENU_CONTEXT_POUCH_CURSOR, MENU_CONTEXT_ENTRY_KIND,
                MENU_CONTEXT_DIALOG_DETAIL, MENU_CONTEXT_ENTRY_CODE, MENU_CONTEXT_ENTRY_CODE + 1})
    psp_store_u8(MENU + f, 0x5A);
  psp_store_u8(MENU + MENU_CONTEXT_SUB_SCREEN + 2, 0x5A);  // +1406, not cleared
  // An empty slot first: Start then does the lookup and nothing else, with no sound, no apply and
  // the menu bytes left at 0x5A.
  player = 0;
  psp_store_u32(PAD_PRESSED_WORD, 0x0008);
  // A single non-zero word is enough for the camera to count as set, and then the three words are
  // copied together: the zeros on either side replace 0x100 and 0x102.
  psp_store_u32(ARCADE_PRESET_SELECT_START_PHASE + 4, 0x09A60000);
  run(1);
  EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}, {TABLE_GET, PLAYERS, 4}}));
  EXPECT_EQ(next_state(), 1u);
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_SUB_SCREEN), 0x5Au);
  player = PLAYER;
  run(1);
  EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}, {TABLE_GET, PLAYERS, 4}, {APPLY, TASK, 20002, 4}, {SOUND_REQ, 0, 19}}));
  EXPECT_EQ(next_state(), 0u);
  for (u32 f : {MENU_CONTEXT_SUB_SCREEN, MENU_CONTEXT_MENU_CURSOR, MENU_CONTEXT_POUCH_CURSOR, MENU_CONTEXT_ENTRY_KIND,
                MENU_CONTEXT_DIALOG_DETAIL, MENU_CONTEXT_ENTRY_CODE, MENU_CONTEXT_ENTRY_CODE + 1})
    EXPECT_EQ(psp_load_u8(MENU + f), 0u) << f;
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_SUB_SCREEN + 2), 0x5Au);
  EXPECT_EQ(camera(0), 0u);
  EXPECT_EQ(camera(1), 0x09A60000u);
  EXPECT_EQ(camera(2), 0u);
}

TEST_F(ArcadeEntrySelectTest, ChoiceIgnoresOtherButtons) {
  t8(ARCADE_TASK_CHAR_SLOT, 2);
  // The sixteen bits without Left, Right, Circle, Cross and Start: 0xFFFF - 0x60A8 = 0x9F57.
  psp_store_u32(PAD_PRESSED_WORD, 0x9F57);
  run(1);
  EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}}));
  EXPECT_EQ(next_state(), 1u);
  EXPECT_EQ(t8(ARCADE_TASK_CHAR_SLOT), 2u);
}

TEST_F(ArcadeEntrySelectTest, LeaveQuestion) {
  struct Case {
    u32 cursor, buttons;
    Log expected;
    u32 cursor_after, next;
  };
  // Cursor 0 is the right-hand choice, to stay, and the panel's byte is its opposite: moving to 1
  // sends 0. Circle on 1 merely moves back to stay, and a second press closes the question. In
  // 0x4080 and 0x4020 the direction wins over Cross, so a press of both does not answer.
  const Case cases[] = {
      {0, 0x4080, {{PANEL_CHOICE, PANEL, 0}, {SOUND_REQ, 0, 23}}, 1, 8},
      {1, 0x4020, {{PANEL_CHOICE, PANEL, 1}, {SOUND_REQ, 0, 23}}, 0, 8},
      {1, 0x2000, {{PANEL_CHOICE, PANEL, 1}, {SOUND_REQ, 0, 23}}, 0, 8},
      {1, 0x4000,
       {{LEAVE, SESSION}, {SOUND_REQ, 0, 19}, {PANEL_CLEAR, PANEL}, {SLOTS_CLEAR, TASK, 0, 0}, {CANCEL, FILES, 0}},
       1, 9},
      {0, 0x2000, {{SOUND_REQ, 0, 20}, {PANEL_CLEAR, PANEL}}, 0, 1},
      {0, 0x4000, {{SOUND_REQ, 0, 20}, {PANEL_CLEAR, PANEL}}, 0, 1},
      {0, 0x0020, {}, 0, 8},
      {1, 0x0080, {}, 1, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor * 0x100000 + c.buttons);
    t8(ARCADE_TASK_YES_NO, c.cursor);
    // Every round starts with a load in its spawning phase. Leaving the session is the one answer
    // that cancels it; after the others the common part still takes its spawn step.
    t8(ARCADE_TASK_LOAD_REQUEST, 1);
    t8(ARCADE_TASK_LOAD_DONE, 1);
    t8(ARCADE_TASK_SPAWN_SLOT, 2);
    psp_store_u32(TASK + ARCADE_TASK_LOAD_PHASE, 1);
    psp_store_u32(PAD_PRESSED_WORD, c.buttons);
    run(8);
    Log expected = {{CHECK, TASK}, {CLOCK, STATE}};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    if (c.next != 9) expected.push_back({SPAWN, TASK});  // the load step of the common part
    EXPECT_EQ(log, expected);
    EXPECT_EQ(t8(ARCADE_TASK_YES_NO), c.cursor_after);
    EXPECT_EQ(next_state(), c.next);
  }
}

TEST_F(ArcadeEntrySelectTest, RestartWaitsForTheFadeAndTheReadThenTakesTheCameraOfThePlay) {
  psp_store_u32(TASK + ARCADE_TASK_PREVIEW_ANGLE, 0x4000);
  t8(ARCADE_TASK_CHAR_SLOT, 0xFF);  // read signed
  // Fade state 2 counts as running: the yaw is written all the same, but the frame stops before
  // the read status is asked. State 3 counts as finished, so the next run gets as far as READ.
  // With player at 0 the yaw store is skipped.
  psp_store_u32(FADE + SCREEN_FADE_STATE, 2);
  run(2);
  EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}, {TABLE_GET, PLAYERS, 0xFFFFFFFF}}));
  EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_YAW), 0x4000u);
  psp_store_u32(FADE + SCREEN_FADE_STATE, 3);
  read_status = 1;
  player = 0;
  run(2);
  EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}, {TABLE_GET, PLAYERS, 0xFFFFFFFF}, {READ, FILES}}));
  EXPECT_EQ(next_state(), 2u);

  struct Case {
    bool net;
    u32 starter, vector, next;
  };
  const Case cases[] = {{false, 1, ARCADE_ENTRY_SELECT_LOCAL_VECTOR, 0},
                        {true, 1, ARCADE_ENTRY_SELECT_STARTER_VECTOR, 0},
                        {true, 0, ARCADE_ENTRY_SELECT_MEMBER_VECTOR, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vector);
    read_status = 0;
    network(c.net);
    t8(ARCADE_TASK_STARTER, c.starter);
    psp_store_u32(TASK + ARCADE_TASK_LOCAL_RESTART, 0x55);
    // Just the vector expected for this kind of play is non-zero. Had another one been chosen, it
    // would count as not set and the pattern would stay, so camera(2) tells which of the three was
    // used.
    for (u32 v : {ARCADE_ENTRY_SELECT_LOCAL_VECTOR, ARCADE_ENTRY_SELECT_STARTER_VECTOR, ARCADE_ENTRY_SELECT_MEMBER_VECTOR})
      psp_store_u32(v + 8, v == c.vector ? 0x3F800000u : 0u);
    psp_store_u32(FADE + SCREEN_FADE_STATE, 0);
    run(2);
    EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}, {TABLE_GET, PLAYERS, 0xFFFFFFFF}, {READ, FILES}, {FADE_BLACK, 16, 0},
                        {PREVIEW_END, TASK}}));
    EXPECT_EQ(next_state(), c.next);
    EXPECT_EQ(camera(0), 0u);
    EXPECT_EQ(camera(2), 0x3F800000u);
    EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_LOCAL_RESTART), c.net ? 0x55u : 0u);
    // Puts the pattern back, so the next round cannot pass on the camera copied in this one.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i, 0x100 + i);
  }
}

// A zero camera skips the copy alone; the change of state goes ahead as usual.
TEST_F(ArcadeEntrySelectTest, RestartWithAZeroCameraKeepsTheVector) {
  network(false);
  run(2);
  EXPECT_EQ(next_state(), 0u);
  EXPECT_TRUE(camera_kept());
  EXPECT_EQ(psp_load_u32(TASK + 16), 0u);
}

TEST_F(ArcadeEntrySelectTest, Confirmation) {
  struct Case {
    u32 cursor, buttons;
    Log expected;
    u32 cursor_after, next;
  };
  // With Cross and Circle together, 0x6000, Cross on Yes is tested first and starts the hand-over.
  // Cross on No and Circle on either choice go back to state 1; Circle leaves the cursor at 1, and
  // the next local Cross there resets it. 0x9F5F is all sixteen bits except Left, Right, Cross and
  // Circle, so Start does nothing here.
  const Case cases[] = {
      {0, 0x4080, {{SOUND_REQ, 0, 23}}, 1, 3},
      {1, 0x4080, {}, 1, 3},  // Left on Yes stops the tests: Cross is not taken
      {1, 0x4020, {{SOUND_REQ, 0, 23}}, 0, 3},
      {0, 0x4020, {}, 0, 3},
      {1, 0x6000, {{FADE_BLACK, 16, 1}, {PAIR, SOUND, 16}, {SOUND_REQ, 0, 19}}, 1, 4},
      {0, 0x4000, {{SOUND_REQ, 0, 20}}, 0, 1},
      {1, 0x2000, {{SOUND_REQ, 0, 20}}, 1, 1},
      {0, 0x9F5F, {}, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor * 0x100000 + c.buttons);
    t8(ARCADE_TASK_YES_NO, c.cursor);
    psp_store_u32(PAD_PRESSED_WORD, c.buttons);
    run(3);
    Log expected = {{CHECK, TASK}, {CLOCK, STATE}};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(log, expected);
    EXPECT_EQ(t8(ARCADE_TASK_YES_NO), c.cursor_after);
    EXPECT_EQ(next_state(), c.next);
  }
}

TEST_F(ArcadeEntrySelectTest, HandOverAfterTheFade) {
  psp_store_u16(TASK + ARCADE_TASK_ENTRY_ID, 20005);
  psp_store_u32(STATE + GAME_STATE_WORD_1148, 9);
  // While the fade to black runs, nothing is handed over and the GameState keeps its old values.
  psp_store_u32(FADE + SCREEN_FADE_STATE, 1);
  run(4);
  EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}}));
  EXPECT_EQ(next_state(), 4u);
  psp_store_u32(FADE + SCREEN_FADE_STATE, 0);
  run(4);
  // The request of kind 0 has to come before the one of kind 2 that carries the record looked up
  // by index 0x77. The last row is a fade of one frame.
  EXPECT_EQ(log, (Log{{CHECK, TASK},
                      {CLOCK, STATE},
                      {ENTRY_STRING, TASK, 20005, 0},
                      {STRCPY, STATE + GAME_STATE_POSTED_RECORD, NAME},
                      {REQUEST, FILES, 0, 0},
                      {RECORD_GET, STATE, 0x77},
                      {REQUEST, FILES, 2, RECORD},
                      {FADE_START, FADE, 1, 0, 0}}));
  EXPECT_EQ(psp_load_u16(STATE + GAME_STATE_PLAY_DATA), 20005u);
  EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_WORD_1148), 0u);
  EXPECT_EQ(next_state(), 5u);
}

TEST_F(ArcadeEntrySelectTest, LeavesOnceTheCharactersAreLoaded) {
  psp_store_u32(ARCADE_ENTRY_SELECT_LEAVE_VECTOR, 0x09A61111);
  run(5);
  EXPECT_EQ(t8(ARCADE_TASK_LEAVE), 0u);
  EXPECT_TRUE(camera_kept());
  EXPECT_EQ(draws, (Log{{PANEL_DRAW, PANEL}}));  // while handing over only the panel
  t8(ARCADE_TASK_LOAD_DONE, 1);
  run(5);
  EXPECT_EQ(t8(ARCADE_TASK_LEAVE), 1u);
  EXPECT_EQ(camera(0), 0x09A61111u);
  // State 5 does not move itself on: with the load done it sets the leave flag and the camera
  // again in each frame it runs.
  EXPECT_EQ(next_state(), 5u);
}

TEST_F(ArcadeEntrySelectTest, NetworkWaits) {
  // The operation's wait, then the restart.
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x800);
  // Any non-zero request word blocks the wait; the screen does not look at single bits.
  run(7);
  EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}}));
  EXPECT_EQ(next_state(), 7u);
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0);
  run(7);
  EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}, {FADE_BLACK, 16, 1}, {MEMSET, SESSION + NET_SESSION_JOINED_HOST_KEY, 0, 8},
                      {SOUND_REQ, 3, 29}}));
  EXPECT_EQ(next_state(), 2u);
  // The load's wait, then the report.
  run(6);
  EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}}));
  EXPECT_EQ(next_state(), 6u);
  t8(ARCADE_TASK_LOAD_DONE, 1);
  run(6);
  EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}, {OP800, SESSION}}));
  EXPECT_EQ(next_state(), 7u);
  // Cross gives the load up.
  t8(ARCADE_TASK_LOAD_REQUEST, 1);
  // The load is in its spawning phase again. The first run of state 10 has everything but Cross
  // pressed and still spawns, as the common part goes on loading; the second has Cross, which
  // drops the request, so its rows end with the sound and hold no SPAWN.
  t8(ARCADE_TASK_SPAWN_SLOT, 3);
  psp_store_u32(TASK + ARCADE_TASK_LOAD_PHASE, 1);
  psp_store_u32(PAD_PRESSED_WORD, 0xBFFF);
  run(10);
  EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}, {SPAWN, TASK}}));
  EXPECT_EQ(next_state(), 10u);
  psp_store_u32(PAD_PRESSED_WORD, 0x4000);
  run(10);
  EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}, {PANEL_CLEAR, PANEL}, {FADE_BLACK, 16, 1}, {SLOTS_CLEAR, TASK, 0, 0},
                      {CANCEL, FILES, 0}, {SOUND_REQ, 0, 19}}));
  EXPECT_EQ(next_state(), 2u);
}

TEST_F(ArcadeEntrySelectTest, RestartOnceTheSessionIsLeft) {
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x400);
  run(9);
  EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}}));
  EXPECT_EQ(next_state(), 9u);
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0);
  psp_store_u32(ARCADE_ENTRY_SELECT_RESTART_VECTOR + 4, 7);
  // Goes straight to state 0 with its camera, without the fade and the wait of state 2, so there
  // is no FADE_BLACK row.
  run(9);
  EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}, {PANEL_CLEAR, PANEL}, {SOUND_REQ, 3, 30}}));
  EXPECT_EQ(next_state(), 0u);
  EXPECT_EQ(camera(1), 7u);
}

TEST_F(ArcadeEntrySelectTest, LoadStepCountsThePhaseOnceThenSpawns) {
  t8(ARCADE_TASK_LOAD_REQUEST, 1);
  psp_store_u32(PAD_PRESSED_WORD, 0);
  // A busy read keeps the phase at 0 and the status is asked again in the next frame. Once it is
  // finished the phase becomes 1, and from then on the steps spawn without reading the status or
  // counting further.
  read_status = 1;
  run(1);
  EXPECT_EQ(log.back(), (std::vector<u32>{READ, FILES}));
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_LOAD_PHASE), 0u);
  read_status = 0;
  run(1);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_LOAD_PHASE), 1u);
  run(1);
  EXPECT_EQ(log.back(), (std::vector<u32>{SPAWN, TASK}));
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_LOAD_PHASE), 1u);
  EXPECT_EQ(t8(ARCADE_TASK_LOAD_DONE), 0u);
  spawned = 1;
  run(1);
  EXPECT_EQ(t8(ARCADE_TASK_LOAD_DONE), 1u);
  // Done is raised and the request dropped in the same step. States 5 and 6 wait for the first
  // flag, and the second keeps the common part from stepping again.
  EXPECT_EQ(t8(ARCADE_TASK_LOAD_REQUEST), 0u);
  run(1);
  EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}}));  // no request: no step
}

TEST_F(ArcadeEntrySelectTest, DrawingOfTheChoice) {
  // Local play: the entry's guide and the keyed line of the entry-id list's element.
  network(false);
  psp_store_u32(TASK + ARCADE_TASK_SHOWN_LIST, IDS);
  // The local line is keyed by the id in the shown list, at halfword index 2 (the list cursor),
  // whereas the number printed comes from the task's own entry id. Both are 20017 here, as the
  // entry shown is the one chosen.
  psp_store_u16(IDS + 2 * 2, 20017);
  psp_store_u16(TASK + ARCADE_TASK_ENTRY_ID, 20017);
  t8(ARCADE_TASK_LIST_CURSOR, 2);
  t8(ARCADE_TASK_CHAR_SLOT, 3);
  psp_store_u8(ENTRY + 3 * 154 + 1, 42);
  psp_store_u32(PAD_PRESSED_WORD, 0);
  run(1);
  Log expected = screen_draws(2, 3);
  expected.push_back({ENTRY_GUIDE, TASK, 2, 3});
  expected.push_back({KEYED, TASK, 20017, 3});
  expected.push_back({PRINTF, TASK, MSG + 0xC00, 42});
  expected.push_back({PANEL_DRAW, PANEL});
  EXPECT_EQ(draws, expected);
  // Network play: the slot's guide and message 87's line.
  network(true);
  t8(ARCADE_TASK_CHAR_SLOT, 0);
  // Slot 0 now, so the number sits at ENTRY + 1 and the 42 of slot 3 must not appear.
  psp_store_u8(ENTRY + 1, 7);
  run(1);
  expected = screen_draws(2, 0);
  expected.push_back({SLOT_GUIDE, TASK, 0});
  expected.push_back({PRINTF, TASK, MSG + 0x400 + 87, 7});
  expected.push_back({PANEL_DRAW, PANEL});
  EXPECT_EQ(draws, expected);
}

TEST_F(ArcadeEntrySelectTest, DrawingOfTheQuestion) {
  for (u32 s : {3u, 4u}) {
    SCOPED_TRACE(s);
    network(true);
    t8(ARCADE_TASK_LIST_CURSOR, 0xFE);  // both cursors signed
    t8(ARCADE_TASK_CHAR_SLOT, 1);
    t8(ARCADE_TASK_YES_NO, 1);
    psp_store_u32(PAD_PRESSED_WORD, 0);
    // Needed for state 4: with the fade finished it would move on to state 5 within this frame,
    // and the common part would then draw the panel alone. State 3 does not look at the fade.
    psp_store_u32(FADE + SCREEN_FADE_STATE, 1);
    run(s);
    Log expected = screen_draws(0xFFFFFFFE, 1);
    // The kind of play still picks the guide in these states, but the prompt takes the place of
    // the window's line, so no KEYED or PRINTF row follows.
    expected.push_back({SLOT_GUIDE, TASK, 1});
    expected.push_back({CHOICE, TASK, MSG + 0x400 + 22, 1});
    expected.push_back({PANEL_DRAW, PANEL});
    EXPECT_EQ(draws, expected);
  }
}

TEST_F(ArcadeEntrySelectTest, HandOverDrawsOnlyThePanel) {
  // The next state 5 alone is enough.
  psp_store_u32(FADE + SCREEN_FADE_STATE, 0);
  // State 4 sets the next state before the common part runs, and that part checks the next state
  // as well as the current one. The preview and the windows are thus gone from the very frame of
  // the hand-over.
  run(4);
  EXPECT_EQ(next_state(), 5u);
  EXPECT_EQ(draws, (Log{{PANEL_DRAW, PANEL}}));
}

// The lost-connection notice: states 11 to 13.
TEST_F(ArcadeEntrySelectTest, NoticeSetUpStopsTheLoadingLeavesTheSessionAndShowsTheNotice) {
  psp_store_u16(ARCADE_MSG_IDS + 2 * ARCADE_MSG_IDS_LOST_CONNECTION, 0x42A);
  t8(ARCADE_TASK_LOAD_REQUEST, 1);
  t8(ARCADE_TASK_LOAD_DONE, 1);
  t8(ARCADE_TASK_SPAWN_SLOT, 3);
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x400);  // the leave is pending: the wait does nothing yet
  run(11);
  // The load is stopped before the session is left, so no spawning goes on for a session that is
  // being given up. The panel is cleared before it is filled, and the sound is last. State 12 runs
  // in the same frame but adds no row while the leave is pending.
  EXPECT_EQ(log, (Log{{CHECK, TASK},
                      {CLOCK, STATE},
                      {SLOTS_CLEAR, TASK, 0, 0},
                      {CANCEL, FILES, 0},
                      {LEAVE, SESSION},
                      {PANEL_CLEAR, PANEL},
                      {PANEL_INIT, PANEL, 2, MSG + 0x42A, 18},
                      {BYTE5, PANEL, 0},
                      {MEMSET, SESSION + NET_SESSION_JOINED_HOST_KEY, 0, 8},
                      {SOUND_REQ, 3, 29}}));
  EXPECT_EQ(next_state(), 12u);
  EXPECT_EQ(t8(ARCADE_TASK_LOAD_REQUEST), 0u);
  EXPECT_EQ(t8(ARCADE_TASK_LOAD_DONE), 0u);
  EXPECT_EQ(t8(ARCADE_TASK_SPAWN_SLOT), 0u);
  EXPECT_EQ(draws.back(), (std::vector<u32>{PANEL_DRAW, PANEL}));
}

TEST_F(ArcadeEntrySelectTest, NoticeWaitTakesCrossOnlyOnceTheLeaveIsDone) {
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x400);
  psp_store_u32(PAD_PRESSED_WORD, 0x4000);
  run(12);
  EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}}));  // pending: Cross ignored, extra part hidden
  EXPECT_EQ(next_state(), 12u);
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0);
  psp_store_u32(PAD_PRESSED_WORD, 0xBFFF);  // everything but Cross
  run(12);
  EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}, {BYTE5, PANEL, 1}}));
  EXPECT_EQ(next_state(), 12u);
  // The wait sets the panel's byte to 1 in every frame with nothing pending, so that row comes
  // again before the ones that Cross causes.
  psp_store_u32(PAD_PRESSED_WORD, 0x4000);
  run(12);
  EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}, {BYTE5, PANEL, 1}, {PANEL_CLEAR, PANEL}, {FADE_BLACK, 16, 1}, {SOUND_REQ, 0, 19}}));
  EXPECT_EQ(next_state(), 13u);
  EXPECT_EQ(draws.back(), (std::vector<u32>{PANEL_DRAW, PANEL}));
}

TEST_F(ArcadeEntrySelectTest, NoticeRestoreWaitsForTheFadeThenReturnsToStateZero) {
  for (u32 i = 0; i < 3; ++i) psp_store_u32(ARCADE_ENTRY_SELECT_NOTICE_VECTOR + 4 * i, 0x3F800000 + i);
  // A marker in the word right after the camera, to show that the copy stops at twelve bytes.
  psp_store_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 12, 0x5A5A5A5A);
  // States 1 and 2 count as a running fade and hold the restore back; 0 and 3, in the second loop,
  // let it through.
  for (u32 fade : {1u, 2u}) {
    SCOPED_TRACE(fade);
    psp_store_u32(FADE + SCREEN_FADE_STATE, fade);
    run(13);
    EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}}));
    EXPECT_EQ(next_state(), 13u);
    EXPECT_TRUE(camera_kept());
  }
  for (u32 fade : {0u, 3u}) {
    SCOPED_TRACE(fade);
    psp_store_u32(FADE + SCREEN_FADE_STATE, fade);
    run(13);
    EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}, {PREVIEW_END, TASK}, {RESTORE, TASK}, {FADE_BLACK, 16, 0}}));
    EXPECT_EQ(next_state(), 0u);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(camera(i), 0x3F800000u + i);
    EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 12), 0x5A5A5A5Au);  // three words only
    // After the call sp is the caller's again, so sp - 128 is where the screen's frame began. The
    // camera copy takes +32 to +43, and +44 must still hold the stack's fill pattern.
    const u32 after_copy = reg(R_SP) - 128 + 44;                                     // the frame's +44
    EXPECT_EQ(psp_load_u32(after_copy), stack_pattern(after_copy));
    EXPECT_EQ(draws.back(), (std::vector<u32>{PANEL_DRAW, PANEL}));
  }
}

// As in the restart of state 2, a camera of three zeros leaves the task's vector alone but does
// not stop the return to state 0.
TEST_F(ArcadeEntrySelectTest, NoticeRestoreWithAZeroCameraKeepsTheVector) {
  for (u32 i = 0; i < 3; ++i) psp_store_u32(ARCADE_ENTRY_SELECT_NOTICE_VECTOR + 4 * i, 0);
  psp_store_u32(FADE + SCREEN_FADE_STATE, 3);
  run(13);
  EXPECT_EQ(next_state(), 0u);
  EXPECT_TRUE(camera_kept());
}

}  // namespace
