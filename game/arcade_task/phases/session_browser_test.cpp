// The arcade task's session browser: the frame's head, tail and drawing, the list and its
// choosing action, the entry's fetch and load, the confirmation, the passcode, the join and the
// notices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/net_session.h"
#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_entry.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/screen_fade.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/peer_exchange.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

namespace {

namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace at = game::arcade_task;

// Made-up guest addresses for the objects the browser reaches through global pointers. They lie at
// least 0x1000 apart, so fields of one cannot land in another, and each value in a logged call
// shows which object was passed.
constexpr u32 TASK = 0x08E20000, STATE = 0x08D00000, SOUND = 0x08E90000, FADE = 0x08E80000, PANEL = 0x08E70000;
constexpr u32 SESSION = 0x08E60000, FILES = 0x08EA0000, VTABLE = 0x08EA1000, PLAYERS = 0x08EC0000;
constexpr u32 AVATAR = 0x08EC1000, ENTRY = 0x08ED8000, REGISTRY = 0x08EF0000, LOADER = 0x08EF8000;
constexpr u32 MENU = 0x08F00000, TEXT = 0x08F10000, BLOCK17 = 0x08F20000, BLOCK23 = 0x08F30000;
// MSG is never read as memory: the faked text look-up returns MSG plus the message id, so a
// pointer in the log can be traced back to its message. READ_STATUS is the address of a faked
// function, reached through the file system's vtable.
constexpr u32 MSG = 0x09000000, READ_STATUS = 0x09A7E000;
constexpr u32 HOSTS = SESSION + NET_SESSION_HOSTS;
// One update address per state, indexed by the state number; SetUp copies them into the guest's
// dispatch table. The last index is 13, so 14 is the first state without an update, and tests use
// it when they want a frame with no state logic.
constexpr u32 UPDATES[14] = {0x09a61884, 0x09a61890, 0x09a618d4, 0x09a61934, 0x09a625b8, 0x09a61cd0, 0x09a61e44,
                             0x09a61f9c, 0x09a622a8, 0x09a61ec8, 0x09a626c4, 0x09a62708, 0x09a627b4, 0x09a628c0};
constexpr u32 DRAW_FRAME = 0x09a62a8c, DRAW_LIST = 0x09a62a9c, DRAW_CONFIRM = 0x09a62aac, DRAW_END = 0x09a62b50;
// The drawing counterpart of UPDATES, with several states sharing an entry. DRAW_FRAME adds the
// message window, DRAW_LIST the session list, and DRAW_END nothing between the title and the text
// panel.
constexpr u32 DRAWS[14] = {DRAW_FRAME, DRAW_FRAME, DRAW_FRAME,   DRAW_LIST, DRAW_FRAME, DRAW_FRAME, DRAW_FRAME,
                           DRAW_FRAME, DRAW_END, DRAW_FRAME,   DRAW_END,  DRAW_END,   DRAW_FRAME, DRAW_FRAME};
constexpr u32 UP = 0x10, RIGHT = 0x20, DOWN = 0x40, LEFT = 0x80, CIRCLE = 0x2000, CROSS = 0x4000;

// The first word of each recorded call. Ids below 100 are recorded in log and ids from 100 up in
// draws, so a test can check a frame's logic and its drawing separately, each in exact order.
enum Id : u32 {
  WATCH = 1, CLOCK, SOUND_REQ, PANEL_INIT, PANEL_CLEAR, SCAN, LOOKUP, ALLOC, FIND, FREE, QUERY, FETCH, MEMCPY,
  MEMSET, LOADER_RESET, LOAD_STEP, ENTRY_FIND, JOIN, SLOTS_CLEAR, MOTION, TABLE_GET, FADE_BLACK, SCENE_RESET,
  READ, SPAWN,
  SCENE = 100, BACKDROP, TITLE, WINDOW, LIST, CHOICE, DETAIL, PANEL_DRAW, LAYER, STATE_2D, ATTR, PRINT, SPRITE
};
using Log = std::vector<std::vector<u32>>;

// Runs the real browser function in guest memory with its callees replaced by fakes. A test sets
// up guest fields and the fakes' return values, calls run() for one frame, then compares the
// recorded calls and the fields left behind. Calls are compared as ordered lists, so an added,
// dropped or swapped call fails even when the final state is right.
class ArcadeSessionBrowserTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(TEXT_PANEL_PTR, PANEL);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(FILE_SYSTEM_PTR, FILES);
    // The file system object's first word points to its vtable, and the slot at +56 is the status
    // call made by the frame's tail. Both stores are needed for that indirect call to reach the
    // READ fake.
    psp_store_u32(FILES, VTABLE);
    psp_store_u32(VTABLE + 56, READ_STATUS);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(PLAY_STATE_PTR, LOADER);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    for (u32 k = 0; k < 14; ++k) {
      psp_store_u32(ARCADE_BROWSER_STATES + 4 * k, UPDATES[k]);
      psp_store_u32(ARCADE_BROWSER_DRAWS + 4 * k, DRAWS[k]);
    }
    // Message index k maps to id 0x400 + k, so an index is never equal to its id and code that
    // skips the table is caught. Index 37, for example, becomes id 0x425 and text pointer MSG +
    // 0x425.
    for (u32 k = 0; k < 120; ++k) psp_store_u16(ARCADE_MSG_IDS + 2 * k, 0x400 + k);
    // Three distinct non-zero words stand for the current phase, so a test can tell a replaced
    // phase from one left alone.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i, 0x100 + i);
    psp_store_u16(UI_SPRITE_TABLE + 12 * 157 + 4, 0xFFF5);  // width -11: the halfwords are signed
    psp_store_u16(UI_SPRITE_TABLE + 12 * 157 + 6, 7);
    // Four sessions whose address bytes start at 0x10, 0x20, 0x30 and 0x40, so a copy from the
    // wrong row shows. Their ids, 20000 to 20003, are below the 60000 boundary for received
    // entries, and each has one of four places taken.
    for (u32 i = 0; i < 4; ++i) listing(i, 0x10 * (i + 1), 20000 + i, 4, 1);
    act(at::arcade_net_error_check::address, WATCH, 1, &watch);
    act(eb::play_clock_tick::address, CLOCK, 1);
    // The arguments that must be zero, including the one on the stack, are checked here, so a log
    // entry needs only A1 and A2. {SOUND_REQ, 0, 23} therefore means A1 = 0 and A2 = 23.
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      EXPECT_EQ(reg(R_A0), SOUND);
      for (u32 r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      log.push_back({SOUND_REQ, reg(R_A1), reg(R_A2)});
    });
    act(gs::text_panel_init::address, PANEL_INIT, 4);
    act(gs::text_panel_clear::address, PANEL_CLEAR, 1);
    fake_fn(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = MSG + reg(R_A1);
    });
    act(eb::lobby_session_post_kind7::address, SCAN, 1);
    // Returns whatever `listed` holds when the call is made. Setting `listed` to 0 makes the
    // chosen session vanish, and pointing it at another record makes that the one found.
    fake_fn(eb::net_state_byte4824_call::address, [this] {
      EXPECT_EQ(reg(R_A0), SESSION);
      EXPECT_EQ(reg(R_A1), TASK + ARCADE_TASK_OWN_ADDRESS);
      log.push_back({LOOKUP});
      reg(R_V0) = listed;
    });
    act(eb::res_registry_alloc::address, ALLOC, 3);
    // Only buffers 17 and 23 are known. Any other id yields 0xBAD, which then turns up in a later
    // call's arguments. Setting block17 or block23 to 0 plays the case where the buffer was not
    // allocated.
    fake_fn(eb::res_registry_find::address, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      log.push_back({FIND, reg(R_A1)});
      reg(R_V0) = reg(R_A1) == 17 ? block17 : reg(R_A1) == 23 ? block23 : 0xBAD;
    });
    act(eb::res_registry_free_id::address, FREE, 2);
    act(eb::host_join_by_key::address, QUERY, 2);
    act(eb::host_join_with_transfer::address, FETCH, 3);
    act(eb::memcpy::address, MEMCPY, 3);
    // Unlike the memcpy fake, which only records, this one really fills guest memory, because the
    // passcode test checks which bytes were cleared and which were left.
    fake_fn(eb::memset::address, [this] {
      log.push_back({MEMSET, reg(R_A0), reg(R_A1), reg(R_A2)});
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    act(eb::quest_data_load_reset::address, LOADER_RESET, 1);
    act(eb::quest_data_load_step::address, LOAD_STEP, 3, &loaded);
    act(at::arcade_entry_find::address, ENTRY_FIND, 2, &entry);
    act(eb::lobby_session_select_by_address::address, JOIN, 3);
    act(at::arcade_player_slots_clear::address, SLOTS_CLEAR, 1);
    act(at::arcade_own_char_motion_play::address, MOTION, 2);
    act(eb::player_table_get::address, TABLE_GET, 2, &avatar);
    act(eb::screen_fade_start_black::address, FADE_BLACK, 3);
    act(at::arcade_char_preview_begin::address, SCENE_RESET, 1);
    act(READ_STATUS, READ, 1, &read_status);
    act(at::arcade_player_spawn_step::address, SPAWN, 1, &spawned);
    // A phase is a three-word member pointer that the browser copies to its stack at SP + 16
    // before asking whether it is set. The stack checks pin that place and the frame size of 48
    // bytes. One non-zero word is enough: {0, 0x77, 0} counts as set.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0), reg(R_SP) + 16);
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 48);
      u32 any = 0;
      for (u32 i = 0; i < 3; ++i) any |= psp_load_u32(reg(R_A0) + 4 * i);
      reg(R_V0) = any != 0;
    });
    draw(at::arcade_scene_update::address, SCENE, 1);
    draw(at::arcade_backdrop_draw::address, BACKDROP, 2);
    draw(at::arcade_screen_title_draw::address, TITLE, 2);
    draw(at::arcade_msg_window_draw::address, WINDOW, 1);
    draw(at::arcade_member_list_draw::address, LIST, 1);
    draw(at::arcade_choice_prompt_draw::address, CHOICE, 3);
    draw(at::arcade_peer_entry_draw::address, DETAIL, 1);
    draw(gs::text_panel_draw::address, PANEL_DRAW, 1);
    draw(eb::text_set_layer::address, LAYER, 2);
    draw(eb::ui_emit_2d_state::address, STATE_2D, 1);
    draw(eb::text_set_attr_pair::address, ATTR, 3);
    fake_fn(eb::text_printf::address, [this] {
      draws.push_back({PRINT, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
    });
    fake_fn(eb::ui_sprite_draw_tinted::address, [this] {
      draws.push_back({SPRITE, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2),
                       reg(R_T3), psp_load_u32(reg(R_SP)), psp_load_u32(reg(R_SP) + 4),
                       psp_load_u32(reg(R_SP) + 8)});
      // The stacked words are the callee's to change: each request sets its own again.
      for (u32 i = 0; i < 3; ++i) psp_store_u32(reg(R_SP) + 4 * i, 0xDEADBEEF);
    });
  }
  // Installs a fake that records the id and the first `args` argument registers, of which there
  // can be at most four. The result is taken by pointer and read at each call, so a test can
  // change a field such as `loaded` between frames without installing the fake again. With no
  // pointer, V0 is left as it was.
  void act(u32 address, u32 id, u32 args, const u32* result = nullptr) {
    fake_fn(address, [this, id, args, result] {
      static constexpr int ARGS[] = {R_A0, R_A1, R_A2, R_A3};
      std::vector<u32> e = {id};
      for (u32 r = 0; r < args; ++r) e.push_back(reg(ARGS[r]));
      log.push_back(e);
      if (result != nullptr) reg(R_V0) = *result;
    });
  }
  // Same recording as act(), but into draws and without a return value.
  void draw(u32 address, u32 id, u32 args) {
    fake_fn(address, [this, id, args] {
      static constexpr int ARGS[] = {R_A0, R_A1, R_A2, R_A3};
      std::vector<u32> e = {id};
      for (u32 r = 0; r < args; ++r) e.push_back(reg(ARGS[r]));
      draws.push_back(e);
    });
  }
  // Listed session i: station address bytes first..first+5, bytes +6/+7, its entry id, room.
  void listing(u32 i, u32 first, u32 id, u32 capacity, u32 occupancy) {
    const u32 h = HOSTS + 100 * i;
    for (u32 b = 0; b < 8; ++b) psp_store_u8(h + b, first + b);
    // The upper half is filled with 0xABCD so that a read of the whole word gives a wrong id; only
    // the low 16 bits are the entry id.
    psp_store_u32(h + 80, 0xABCD0000 | id);
    psp_store_u8(h + 85, capacity);
    psp_store_u8(h + 86, occupancy);
  }
  // Plays one frame. The wanted state goes into the next-state field because the browser copies it
  // to the current state at the start of a frame. Both logs are emptied first, so expectations
  // after run() cover that frame alone, while guest memory carries over from earlier runs in the
  // same test.
  void run(u32 state, u32 buttons = 0) {
    psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, state);
    psp_store_u32(PAD_PRESSED_WORD, buttons);
    log.clear();
    draws.clear();
    reg(R_A0) = TASK;
    call(at::arcade_session_browser::address);
  }
  // The update's calls: without the watch and the play clock, and without the tail's build.
  Log update() const {
    Log l;
    for (const auto& e : log)
      if (e[0] != WATCH && e[0] != CLOCK && e[0] != READ && e[0] != SPAWN) l.push_back(e);
    return l;
  }
  // The expected call that shows message index k in the text panel. In these tests kind 1 goes
  // with the waiting messages, 2 with the notices and 0 with the passcode prompt.
  std::vector<u32> panel(u32 kind, u32 k) const { return {PANEL_INIT, PANEL, kind, MSG + 0x400 + k, 18}; }
  void t8(u32 f, u32 v) { psp_store_u8(TASK + f, v); }
  u32 t8(u32 f) const { return psp_load_u8(TASK + f); }
  u32 t32(u32 f) const { return psp_load_u32(TASK + f); }
  u32 next_state() const { return t8(ARCADE_TASK_NEXT_STATE); }
  void choose(u32 row) {
    t8(ARCADE_TASK_PEER_ROW, row);
    for (u32 b = 0; b < 8; ++b) t8(ARCADE_TASK_OWN_ADDRESS + b, psp_load_u8(HOSTS + 100 * row + b));
  }
  std::string code() const {
    std::string s;
    for (u32 i = 0; i < 4; ++i) s += static_cast<char>(t8(ARCADE_TASK_CODE_DIGITS + i));
    return s;
  }
  void set_code(const char* c) {
    for (u32 i = 0; i < 4; ++i) t8(ARCADE_TASK_CODE_DIGITS + i, static_cast<u8>(c[i]));
  }
  Log log, draws;
  // Return values for the fakes. The defaults describe the untroubled case: no network error, the
  // first session still listed and both buffers allocated. `loaded` and `spawned` start at 0,
  // meaning that step needs more frames.
  u32 watch = 0, listed = HOSTS, block17 = BLOCK17, block23 = BLOCK23, loaded = 0, entry = ENTRY;
  u32 avatar = AVATAR, read_status = 0, spawned = 0;
};

// The network check comes before everything else. State 3 stays current although 7 was requested,
// which shows that even the copy of the next state is skipped, along with the play clock and all
// drawing.
TEST_F(ArcadeSessionBrowserTest, TheWatchEndsTheFrameAtOnceWithItsValue) {
  watch = 0x1234;
  t8(ARCADE_TASK_STATE, 3);
  run(7);
  EXPECT_EQ(reg(R_V0), 0x1234u);
  EXPECT_EQ(log, (Log{{WATCH, TASK}}));
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(t8(ARCADE_TASK_STATE), 3u);
}

TEST_F(ArcadeSessionBrowserTest, AStateOutsideTheTablesRunsOnlyTheTailAndTheDrawingEnd) {
  // 14 is the first value past the tables. 0x80 and 0xFF would be negative as signed bytes and
  // index before the table, so the bound has to hold for them too.
  for (u32 state : {14u, 0x7Fu, 0x80u, 0xFFu}) {
    SCOPED_TRACE(state);
    run(state, CROSS);
    EXPECT_EQ(t8(ARCADE_TASK_STATE), state);
    EXPECT_EQ(log, (Log{{WATCH, TASK}, {CLOCK, STATE}}));
    EXPECT_EQ(draws, (Log{{SCENE, TASK}, {BACKDROP, TASK, 3}, {TITLE, TASK, MSG + 0x400 + 98}, {PANEL_DRAW, PANEL}}));
  }
}

// The scene, backdrop and title come first and the text panel last; the state's own drawing goes
// between them. One state is tried for each of the window, the list and no extra drawing.
TEST_F(ArcadeSessionBrowserTest, EachStateDrawsThroughItsDrawEntry) {
  struct Case {
    u32 state;
    Log extra;
  };
  const Case cases[] = {
      {0, {{WINDOW, TASK}}},
      {3, {{LIST, TASK}}},
      {10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    avatar = AVATAR;
    psp_store_u16(AVATAR + PLAYER_CHARACTER_LAYER0_FLAGS, 1);  // state 10 keeps waiting
    psp_store_u32(SESSION + NET_SESSION_REQUESTS, 1);
    t8(ARCADE_TASK_STATE, c.state);
    psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, c.state);
    run(c.state);
    Log want = {{SCENE, TASK}, {BACKDROP, TASK, 3}, {TITLE, TASK, MSG + 0x400 + 98}};
    for (const auto& e : c.extra) want.push_back(e);
    want.push_back({PANEL_DRAW, PANEL});
    EXPECT_EQ(draws, want);
  }
}

// State 0 moves the cursor from row 2 to the top and then does the same work as state 1: it posts
// the scan, shows message 37 and moves to the wait in state 2.
TEST_F(ArcadeSessionBrowserTest, FreshStartSearchesWithTheCursorAtTheTop) {
  t8(ARCADE_TASK_PEER_ROW, 2);
  run(0);
  EXPECT_EQ(t8(ARCADE_TASK_PEER_ROW), 0u);
  EXPECT_EQ(update(), (Log{{SCAN, SESSION}, panel(1, 37)}));
  EXPECT_EQ(next_state(), 2u);
  run(1);
  EXPECT_EQ(update(), (Log{{SCAN, SESSION}, panel(1, 37)}));
  EXPECT_EQ(next_state(), 2u);
}

// Idle means that the whole request word is zero. With 0x40 pending the frame makes no calls; once
// it is zero, the panel is cleared and the list opens.
TEST_F(ArcadeSessionBrowserTest, SearchWaitEndsWhenTheSessionIsIdle) {
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x40);
  run(2);
  EXPECT_TRUE(update().empty());
  EXPECT_EQ(next_state(), 2u);
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0);
  run(2);
  EXPECT_EQ(update(), (Log{{PANEL_CLEAR, PANEL}, {SOUND_REQ, 0, 17}}));
  EXPECT_EQ(next_state(), 3u);
}

TEST_F(ArcadeSessionBrowserTest, ListCursorWrapsAndTheQueriedAddressIsCleared) {
  struct Case {
    u32 from, buttons, to;
  };
  // With four rows, Up from 0 gives 3 and Down from 3 gives 0. When both are pressed Up wins, so
  // row 1 goes to 0 and not to 2.
  const Case cases[] = {{0, UP, 3}, {2, UP, 1}, {3, DOWN, 0}, {1, DOWN, 2}, {1, UP | DOWN, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from * 0x100 + c.buttons);
    for (u32 b = 0; b < 8; ++b) psp_store_u8(SESSION + NET_SESSION_JOINED_HOST_KEY + b, 0x70 + b);
    // A guard byte just past the eight-byte key: moving the cursor must clear the key and nothing
    // after it.
    psp_store_u8(SESSION + NET_SESSION_JOINED_HOST_KEY + 8, 0x99);
    t8(ARCADE_TASK_PEER_ROW, c.from);
    run(3, c.buttons);
    EXPECT_EQ(t8(ARCADE_TASK_PEER_ROW), c.to);
    EXPECT_EQ(update(), (Log{{SOUND_REQ, 0, 23}}));
    for (u32 b = 0; b < 8; ++b) EXPECT_EQ(psp_load_u8(SESSION + NET_SESSION_JOINED_HOST_KEY + b), 0u);
    EXPECT_EQ(psp_load_u8(SESSION + NET_SESSION_JOINED_HOST_KEY + 8), 0x99u);
    EXPECT_EQ(next_state(), 3u);
  }
  run(3, RIGHT | LEFT);
  EXPECT_TRUE(update().empty());
}

// Circle wins over Cross here. The three words at ARCADE_TASK_CAMERA_VECTOR take the new phase, so
// the first becomes 0 and the second 0x77, and the next state goes back to 0 for that phase to
// start from.
TEST_F(ArcadeSessionBrowserTest, CircleLeavesTheListForItsPhase) {
  psp_store_u32(ARCADE_BROWSER_LEFT_PHASE + 4, 0x77);
  run(3, CIRCLE | CROSS);
  EXPECT_EQ(update(), (Log{{SOUND_REQ, 0, 20}}));
  EXPECT_EQ(next_state(), 0u);
  EXPECT_EQ(t32(ARCADE_TASK_CAMERA_VECTOR), 0u);
  EXPECT_EQ(t32(ARCADE_TASK_CAMERA_VECTOR + 4), 0x77u);
  // A null phase keeps the current one and still starts afresh.
  psp_store_u32(ARCADE_BROWSER_LEFT_PHASE + 4, 0);
  for (u32 i = 0; i < 3; ++i) psp_store_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i, 0x100 + i);
  run(3, CIRCLE);
  EXPECT_EQ(t32(ARCADE_TASK_CAMERA_VECTOR + 4), 0x101u);
  EXPECT_EQ(next_state(), 0u);
  EXPECT_EQ(update(), (Log{{SOUND_REQ, 0, 20}}));
}

// The checks run in order: an empty address, then the look-up, then the places taken. A session is
// full when occupancy is at least capacity, so 4 of 4 and 5 of 2 are refused while 3 of 4 passes.
// A refusal plays sound 21 and stays in the list.
TEST_F(ArcadeSessionBrowserTest, ChoosingRefusesEmptyVanishedAndFullSessions) {
  struct Case {
    const char* what;
    u32 row, capacity, occupancy;
    bool empty, vanished, refused;
  };
  const Case cases[] = {{"empty station address", 2, 4, 1, true, false, true},
                        {"vanished", 1, 4, 1, false, true, true},
                        {"full", 3, 4, 4, false, false, true},
                        {"over full", 3, 2, 5, false, false, true},
                        {"one below full", 3, 4, 3, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    listing(c.row, 0x40, 20000, c.capacity, c.occupancy);
    if (c.empty)
      for (u32 b = 0; b < 6; ++b) psp_store_u8(HOSTS + 100 * c.row + b, 0);  // +6, +7 stay non-zero
    listed = c.vanished ? 0 : HOSTS + 100 * c.row;
    t8(ARCADE_TASK_PEER_ROW, c.row);
    t8(ARCADE_TASK_YES_NO, 0);
    run(3, CROSS);
    // The address is copied before the checks, so it changes even when the choice is refused.
    for (u32 b = 0; b < 8; ++b) EXPECT_EQ(t8(ARCADE_TASK_OWN_ADDRESS + b), psp_load_u8(HOSTS + 100 * c.row + b));
    if (c.refused) {
      // An all-zero six-byte address is refused without a look-up, so LOOKUP is expected only in
      // the other refusals.
      const Log want = c.empty ? Log{{SOUND_REQ, 0, 21}} : Log{{LOOKUP}, {SOUND_REQ, 0, 21}};
      EXPECT_EQ(update(), want);
      EXPECT_EQ(next_state(), 3u);
      EXPECT_EQ(t8(ARCADE_TASK_YES_NO), 0u);
    } else {
      EXPECT_EQ(next_state(), 5u);
    }
  }
}

TEST_F(ArcadeSessionBrowserTest, ChoosingABuiltInEntryQueriesAndAReceivedOneFetches) {
  // The ids sit on both sides of the boundary: 59999 is the last built-in entry, 60000 the first
  // received one, and 65535 the largest a 16-bit field can hold.
  for (u32 id : {59999u, 60000u, 65535u}) {
    SCOPED_TRACE(id);
    listing(2, 0x21, id, 4, 0);
    listed = HOSTS + 200;
    t8(ARCADE_TASK_PEER_ROW, 2);
    psp_store_u16(TASK + ARCADE_TASK_SLOT_ENTRY_COUNT, 9);
    t8(ARCADE_TASK_YES_NO, 0);
    run(3, CROSS);
    for (u32 b = 0; b < 8; ++b) EXPECT_EQ(t8(ARCADE_TASK_OWN_ADDRESS + b), 0x21u + b);
    EXPECT_EQ(psp_load_u16(TASK + ARCADE_TASK_SLOT_ENTRY_COUNT), 0u);
    EXPECT_EQ(t8(ARCADE_TASK_YES_NO), 1u);
    EXPECT_EQ(psp_load_u16(TASK + ARCADE_TASK_ENTRY_ID), id);
    EXPECT_EQ(next_state(), 5u);
    // Buffer 17 is allocated before the request because a received entry is transferred straight
    // into it, which is why FIND precedes FETCH. The session is looked up a second time after the
    // allocation.
    Log want = {{LOOKUP}, {ALLOC, REGISTRY, 17, 0x6800}, {LOOKUP}};
    if (id < 60000) {
      want.push_back({QUERY, SESSION, TASK + ARCADE_TASK_OWN_ADDRESS});
    } else {
      want.push_back({FIND, 17});
      want.push_back({FETCH, SESSION, TASK + ARCADE_TASK_OWN_ADDRESS, BLOCK17});
    }
    want.push_back({SOUND_REQ, 0, 19});
    want.push_back(panel(1, 59));
    EXPECT_EQ(update(), want);
  }
}

TEST_F(ArcadeSessionBrowserTest, EveryRowCopiesItsOwnAddress) {
  for (u32 row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    // An unlisted session stops the choice right after the address copy, so only the copy is
    // tested. Row 2, for example, must give bytes 0x30 to 0x37.
    listed = 0;
    t8(ARCADE_TASK_PEER_ROW, row);
    run(3, CROSS);
    for (u32 b = 0; b < 8; ++b) EXPECT_EQ(t8(ARCADE_TASK_OWN_ADDRESS + b), 0x10 * (row + 1) + b);
  }
}

// The result byte counts only once the request word is zero: it is already 1 during the first
// frame, yet state 5 keeps waiting. Then 1 leads to loading in state 9, and 0 shows message 96,
// releases buffer 17 and goes to state 6.
TEST_F(ArcadeSessionBrowserTest, BuiltInEntryWaitsForTheQuery) {
  psp_store_u16(TASK + ARCADE_TASK_ENTRY_ID, 59999);
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x200);
  psp_store_u8(SESSION + NET_SESSION_RESULT, 1);
  run(5);
  EXPECT_TRUE(update().empty());
  EXPECT_EQ(next_state(), 5u);
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0);
  run(5);
  EXPECT_TRUE(update().empty());
  EXPECT_EQ(next_state(), 9u);
  psp_store_u8(SESSION + NET_SESSION_RESULT, 0);
  run(5);
  EXPECT_EQ(update(), (Log{panel(2, 96), {FIND, 17}, {FREE, REGISTRY, 17}}));
  EXPECT_EQ(next_state(), 6u);
  // With no buffer found, the notice is still shown but nothing is freed.
  block17 = 0;
  run(5);
  EXPECT_EQ(update(), (Log{panel(2, 96), {FIND, 17}}));
}

TEST_F(ArcadeSessionBrowserTest, ReceivedEntryFollowsTheTransferStatus) {
  struct Case {
    u32 status;
    Log want;
    u32 next;
  };
  // Status 0 means the entry has arrived: it is copied to the quest data area and the confirmation
  // opens, without passing through state 9. Statuses 3 and 2 give different notices, and other
  // values keep waiting. 0x103 shows that the whole word is compared, since its low byte alone
  // would match 3.
  const Case cases[] = {
      {3, {panel(2, 96)}, 6},
      {2, {panel(2, 95)}, 6},
      {0, {{FIND, 17}, {MEMCPY, QUEST_DATA_AREA, BLOCK17, 0x6800}, {PANEL_CLEAR, PANEL}}, 7},
      {1, {}, 5},
      {4, {}, 5},
      {0x103, {}, 5},
  };
  psp_store_u16(TASK + ARCADE_TASK_ENTRY_ID, 60000);
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x200);  // not consulted for a received entry
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    psp_store_u32(SESSION + NET_SESSION_TRANSFER + PEER_EXCHANGE_STATUS, c.status);
    run(5);
    EXPECT_EQ(update(), c.want);
    EXPECT_EQ(next_state(), c.next);
  }
}

// The failure notice answers only to Cross. Leaving it looks buffer 17 up and frees it if it is
// still there, so the next choice can allocate it again.
TEST_F(ArcadeSessionBrowserTest, FailedFetchGoesBackToTheListOnCross) {
  run(6, CIRCLE);
  EXPECT_TRUE(update().empty());
  EXPECT_EQ(next_state(), 6u);
  run(6, CROSS);
  EXPECT_EQ(update(), (Log{{PANEL_CLEAR, PANEL}, {SOUND_REQ, 0, 19}, {FIND, 17}, {FREE, REGISTRY, 17}}));
  EXPECT_EQ(next_state(), 3u);
}

TEST_F(ArcadeSessionBrowserTest, BuiltInEntryLoadsIntoTheEntryBuffer) {
  // The id passed to the loader comes from the listing found this frame: the record holds
  // 0xABCD3039, whose low half is 12345. The task's own entry id is not set in this test.
  listing(1, 0x30, 12345, 4, 0);
  listed = HOSTS + 100;
  run(9);
  EXPECT_EQ(update(), (Log{{FIND, 17}, {LOOKUP}, {LOAD_STEP, LOADER, 12345, BLOCK17}}));
  EXPECT_EQ(next_state(), 9u);
  // The load step is called once a frame until it returns non-zero; only then is the panel cleared
  // and the confirmation opened.
  loaded = 1;
  run(9);
  EXPECT_EQ(update(), (Log{{FIND, 17}, {LOOKUP}, {LOAD_STEP, LOADER, 12345, BLOCK17}, {PANEL_CLEAR, PANEL}}));
  EXPECT_EQ(next_state(), 7u);
}

// The loader is reset and buffer 23 freed if it exists, but buffer 17 is kept: the notice in state
// 12 frees it when the player presses Cross. Result 0x8014 goes with message 74.
TEST_F(ArcadeSessionBrowserTest, SessionVanishingWhileLoadingResetsTheLoader) {
  listed = 0;
  run(9);
  EXPECT_EQ(update(), (Log{{FIND, 17}, {LOOKUP}, panel(2, 74), {FIND, 23}, {FREE, REGISTRY, 23}, {LOADER_RESET, LOADER}}));
  EXPECT_EQ(t32(ARCADE_TASK_CREATE_RESULT), 0x8014u);
  EXPECT_EQ(next_state(), 12u);
  block23 = 0;
  run(9);
  EXPECT_EQ(update(), (Log{{FIND, 17}, {LOOKUP}, panel(2, 74), {FIND, 23}, {LOADER_RESET, LOADER}}));
}

TEST_F(ArcadeSessionBrowserTest, ConfirmationVanishedSessionDropsTheLostBit) {
  listed = 0;
  // Only bit 0x200 may be dropped: 0x10201 becomes 0x10001, with the other events kept. Cross is
  // pressed as well, to show that the vanished session is handled before the buttons.
  psp_store_u32(SESSION + NET_SESSION_EVENTS, 0x10201);
  run(7, CROSS);
  EXPECT_EQ(update(), (Log{{LOOKUP}, panel(2, 74)}));
  EXPECT_EQ(psp_load_u32(SESSION + NET_SESSION_EVENTS), 0x10001u);
  EXPECT_EQ(t32(ARCADE_TASK_CREATE_RESULT), 0x8014u);
  EXPECT_EQ(next_state(), 12u);
}

TEST_F(ArcadeSessionBrowserTest, ConfirmationChoiceMovesWithASoundOnlyWhenItChanges) {
  struct Case {
    u32 from, buttons, to;
    bool sound;
  };
  // Left selects 1; Right and Circle select 0, and Left wins over Right. The sound plays only when
  // the value changes, so {1, LEFT} is silent.
  const Case cases[] = {{0, LEFT, 1, true},   {1, LEFT, 1, false},  {1, RIGHT, 0, true}, {0, RIGHT, 0, false},
                        {1, CIRCLE, 0, true}, {0, CIRCLE, 0, false}, {0, LEFT | RIGHT, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from * 0x10000 + c.buttons);
    t8(ARCADE_TASK_YES_NO, c.from);
    // Cross is added to each case, yet the state stays 7: a direction or Circle uses up the frame,
    // even when the choice does not change.
    run(7, c.buttons | CROSS);
    EXPECT_EQ(t8(ARCADE_TASK_YES_NO), c.to);
    EXPECT_EQ(update(), (c.sound ? Log{{LOOKUP}, {SOUND_REQ, 0, 23}} : Log{{LOOKUP}}));
    EXPECT_EQ(next_state(), 7u);
  }
}

TEST_F(ArcadeSessionBrowserTest, CrossOnBackReturnsToTheList) {
  t8(ARCADE_TASK_YES_NO, 0);
  run(7, CROSS);
  EXPECT_EQ(update(), (Log{{LOOKUP}, {SOUND_REQ, 0, 20}}));
  EXPECT_EQ(next_state(), 3u);
}

TEST_F(ArcadeSessionBrowserTest, RequirementIsStrictAndAMissingRecordMeetsIt) {
  struct Case {
    u32 have, need;
    bool record, met;
  };
  // The session is refused only when `have` is below `need`, so 3 against 3 passes. The bytes
  // compare as unsigned: 0x80 meets 0x7F, and 0x7F fails 0x80. With no entry record there is no
  // requirement, even though the unused byte holds 0xFF.
  const Case cases[] = {{2, 3, true, false}, {3, 3, true, true}, {4, 3, true, true}, {0, 0xFF, false, true},
                        {0x80, 0x7F, true, true}, {0x7F, 0x80, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.have * 0x1000 + c.need);
    entry = c.record ? ENTRY : 0;
    psp_store_u8(ENTRY + ARCADE_ENTRY_EXTRA_LINE, c.need);
    psp_store_u8(STATE + GAME_STATE_OWN_NAME_COLOUR, c.have);
    psp_store_u16(TASK + ARCADE_TASK_ENTRY_ID, 20002);
    t8(ARCADE_TASK_YES_NO, 1);
    run(7, CROSS);
    if (c.met) {
      EXPECT_EQ(next_state(), 4u);
    } else {
      EXPECT_EQ(update(), (Log{{LOOKUP}, {ENTRY_FIND, TASK, 20002}, panel(2, 119), {SOUND_REQ, 0, 19}}));
      EXPECT_EQ(next_state(), 13u);
    }
  }
}

TEST_F(ArcadeSessionBrowserTest, SessionWithAPasscodeAsksForIt) {
  // The byte at +84 marks a session that needs a passcode. With it set, Cross leads to the
  // passcode screen and no join is sent yet.
  psp_store_u8(HOSTS + 84, 1);
  t8(ARCADE_TASK_YES_NO, 1);
  psp_store_u32(TASK + ARCADE_TASK_CODE_DIGIT, 3);
  // Twenty bytes are filled with 0x55 but only 18 may be cleared, so byte 18 shows an overrun. The
  // first four are then set to the character '0', giving "0000", and the cursor returns to the
  // first digit.
  for (u32 i = 0; i < 20; ++i) t8(ARCADE_TASK_CODE_DIGITS + i, 0x55);
  run(7, CROSS);
  EXPECT_EQ(update(), (Log{{LOOKUP}, {ENTRY_FIND, TASK, 0}, {MEMSET, TASK + ARCADE_TASK_CODE_DIGITS, 0, 18},
                           panel(0, 71), {SOUND_REQ, 0, 19}}));
  EXPECT_EQ(next_state(), 8u);
  EXPECT_EQ(code(), "0000");
  for (u32 i = 4; i < 18; ++i) EXPECT_EQ(t8(ARCADE_TASK_CODE_DIGITS + i), 0u);
  EXPECT_EQ(t8(ARCADE_TASK_CODE_DIGITS + 18), 0x55u);
  EXPECT_EQ(t32(ARCADE_TASK_CODE_DIGIT), 0u);
}

TEST_F(ArcadeSessionBrowserTest, JoinWithoutPasscodeArmsThePlayerBuild) {
  t8(ARCADE_TASK_YES_NO, 1);
  t8(ARCADE_TASK_LOAD_DONE, 1);
  t8(ARCADE_TASK_SPAWN_SLOT, 3);
  psp_store_u32(TASK + ARCADE_TASK_LOAD_PHASE, 7);
  read_status = 1;  // the file system stays busy, so the tail leaves the build's phase at 0
  // Eight marked words around the range that the join clears. Words 1 to 6 (offsets 36 to 56) must
  // become zero, while word 0 at 32 and word 7 at 60 keep their marks.
  for (u32 w = 0; w < 8; ++w) psp_store_u32(PLAYERS + 32 + 4 * w, 0x900 + w);
  run(7, CROSS);
  // The third JOIN argument is 0 because there is no passcode. The player slots are cleared and
  // the build fields reset in the same frame, so the build starts from slot 0 with nothing left
  // from an earlier one.
  EXPECT_EQ(update(), (Log{{LOOKUP}, {ENTRY_FIND, TASK, 0}, {JOIN, SESSION, TASK + ARCADE_TASK_OWN_ADDRESS, 0},
                           {SLOTS_CLEAR, TASK}, panel(1, 37), {SOUND_REQ, 0, 19}}));
  EXPECT_EQ(next_state(), 4u);
  EXPECT_EQ(t8(ARCADE_TASK_LOAD_REQUEST), 1u);
  EXPECT_EQ(t8(ARCADE_TASK_LOAD_DONE), 0u);
  EXPECT_EQ(t8(ARCADE_TASK_SPAWN_SLOT), 0u);
  EXPECT_EQ(t8(ARCADE_TASK_SPAWN_COUNT), 5u);
  EXPECT_EQ(t32(ARCADE_TASK_LOAD_PHASE), 0u);
  EXPECT_EQ(psp_load_u32(PLAYERS + 32), 0x900u);
  for (u32 w = 1; w < 7; ++w) EXPECT_EQ(psp_load_u32(PLAYERS + 32 + 4 * w), 0u);
  EXPECT_EQ(psp_load_u32(PLAYERS + 60), 0x907u);
}

// Unlike the confirmation, this state leaves bit 0x200 set. The notice in state 12 then looks the
// session up again, shows message 74 once more and clears the bit itself.
TEST_F(ArcadeSessionBrowserTest, PasscodeVanishedSessionKeepsTheFlags) {
  listed = 0;
  psp_store_u32(SESSION + NET_SESSION_EVENTS, 0x200);
  run(8, CROSS);
  EXPECT_EQ(update(), (Log{{LOOKUP}, panel(2, 74)}));
  EXPECT_EQ(psp_load_u32(SESSION + NET_SESSION_EVENTS), 0x200u);
  EXPECT_EQ(t32(ARCADE_TASK_CREATE_RESULT), 0x8014u);
  EXPECT_EQ(next_state(), 12u);
}

TEST_F(ArcadeSessionBrowserTest, PasscodeCursorAndDigitsWrap) {
  struct Case {
    u32 cursor, buttons;
    const char *before, *after;
    u32 cursor_after;
  };
  // The cursor wraps over four places and each digit over '0' to '9'. Left or Right wins over Up
  // or Down, so {1, LEFT | UP} moves the cursor and leaves "1234" alone. Down wins over Up, so {2,
  // DOWN | UP} turns 3 into 2.
  const Case cases[] = {{0, LEFT, "1234", "1234", 3},  {3, RIGHT, "1234", "1234", 0}, {1, LEFT, "1234", "1234", 0},
                        {2, RIGHT, "1234", "1234", 3}, {0, DOWN, "0234", "9234", 0},  {1, DOWN, "1234", "1134", 1},
                        {3, UP, "1239", "1230", 3},    {2, UP, "1234", "1244", 2},    {1, LEFT | UP, "1234", "1234", 0},
                        {2, DOWN | UP, "1234", "1224", 2},
                        // Bytes above 0x7F are negative characters: Up keeps them below '0' + 10,
                        // Down takes them below '0' and round to '9'.
                        {0, UP, "\xB0" "234", "\xB1" "234", 0}, {0, DOWN, "\xB0" "234", "9234", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor * 0x10000 + c.buttons);
    psp_store_u32(TASK + ARCADE_TASK_CODE_DIGIT, c.cursor);
    set_code(c.before);
    run(8, c.buttons);
    EXPECT_EQ(code(), c.after);
    EXPECT_EQ(t32(ARCADE_TASK_CODE_DIGIT), c.cursor_after);
    EXPECT_EQ(update(), (Log{{LOOKUP}, {SOUND_REQ, 0, 23}}));
    EXPECT_EQ(next_state(), 8u);
  }
}

// Cross wins when both buttons are pressed. The join gets a pointer to the typed digits in the
// task, so they must stay in place for the call. Circle keeps the digits, but accepting again in
// state 7 resets them to "0000".
TEST_F(ArcadeSessionBrowserTest, PasscodeCrossJoinsWithTheTypedCodeAndCircleGoesBack) {
  set_code("4821");
  run(8, CROSS | CIRCLE);
  EXPECT_EQ(update(), (Log{{LOOKUP}, {PANEL_CLEAR, PANEL}, {JOIN, SESSION, TASK + ARCADE_TASK_OWN_ADDRESS, TASK + ARCADE_TASK_CODE_DIGITS},
                           {SLOTS_CLEAR, TASK}, panel(1, 37), {SOUND_REQ, 0, 19}}));
  EXPECT_EQ(next_state(), 4u);
  EXPECT_EQ(t8(ARCADE_TASK_LOAD_REQUEST), 1u);
  run(8, CIRCLE);
  EXPECT_EQ(update(), (Log{{LOOKUP}, {PANEL_CLEAR, PANEL}, {SOUND_REQ, 0, 20}}));
  EXPECT_EQ(next_state(), 7u);
  EXPECT_EQ(code(), "4821");
  run(8);
  EXPECT_EQ(update(), (Log{{LOOKUP}}));
}

TEST_F(ArcadeSessionBrowserTest, JoinWaitShowsTheResult) {
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x100);
  psp_store_u8(SESSION + NET_SESSION_RESULT, 1);
  run(4, CROSS);
  EXPECT_TRUE(update().empty());
  EXPECT_EQ(next_state(), 4u);
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0);
  run(4);
  EXPECT_EQ(update(), (Log{{PANEL_CLEAR, PANEL}, {MOTION, TASK, 699}, {SOUND_REQ, 7, 112}}));
  EXPECT_EQ(next_state(), 10u);
  struct Case {
    u32 code, msg;
  };
  // The join failure code picks the message. 0x8013 shares message 75 with codes not listed, and
  // 0x18014 gets 75 rather than 74 because all 32 bits are compared. The code is kept in the task
  // unchanged.
  const Case cases[] = {{0x8014, 74}, {0x8012, 72}, {0x8011, 73}, {0x8013, 75}, {0, 75}, {0x18014, 75}};
  psp_store_u8(SESSION + NET_SESSION_RESULT, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    psp_store_u32(SESSION + NET_SESSION_RESULT_CODE, c.code);
    run(4);
    EXPECT_EQ(update(), (Log{{PANEL_CLEAR, PANEL}, panel(2, c.msg)}));
    EXPECT_EQ(t32(ARCADE_TASK_CREATE_RESULT), c.code);
    EXPECT_EQ(next_state(), 12u);
  }
}

// The browser waits while bit 0 of the flags of the character in table slot 5 is set. 0x8001 waits
// and 0x8000 does not, so the other bits have no say.
TEST_F(ArcadeSessionBrowserTest, AvatarWaitStartsTheFadeOnceTheMotionEnds) {
  psp_store_u16(AVATAR + PLAYER_CHARACTER_LAYER0_FLAGS, 0x8001);
  run(10);
  EXPECT_EQ(update(), (Log{{TABLE_GET, PLAYERS, 5}}));
  EXPECT_EQ(next_state(), 10u);
  psp_store_u16(AVATAR + PLAYER_CHARACTER_LAYER0_FLAGS, 0x8000);
  run(10);
  EXPECT_EQ(update(), (Log{{TABLE_GET, PLAYERS, 5}, {FADE_BLACK, FADE, 16, 1}}));
  EXPECT_EQ(next_state(), 11u);
  avatar = 0;  // no avatar: nothing to wait for
  run(10);
  EXPECT_EQ(update(), (Log{{TABLE_GET, PLAYERS, 5}, {FADE_BLACK, FADE, 16, 1}}));
}

TEST_F(ArcadeSessionBrowserTest, CloseWaitsForTheFadeThenSwitchesPhase) {
  // Fade states 1 and 2 keep state 11 waiting; 0 and 3 let it finish. The phase then changes, the
  // three selection bytes are cleared, and a second fade is requested with last argument 0 where
  // state 10 passed 1.
  for (u32 fade : {1u, 2u}) {
    psp_store_u32(FADE + SCREEN_FADE_STATE, fade);
    run(11);
    EXPECT_TRUE(update().empty());
    EXPECT_EQ(next_state(), 11u);
  }
  // Only the third word is non-zero, so the phase still counts as set and the word must arrive at
  // ARCADE_TASK_CAMERA_VECTOR + 8.
  psp_store_u32(ARCADE_BROWSER_JOINED_PHASE + 8, 0x55);
  for (u32 fade : {0u, 3u}) {
    SCOPED_TRACE(fade);
    psp_store_u32(FADE + SCREEN_FADE_STATE, fade);
    t8(ARCADE_TASK_CHAR_SLOT, 4);
    t8(ARCADE_TASK_LIST_CURSOR, 2);
    t8(ARCADE_TASK_STARTER, 1);
    run(11);
    EXPECT_EQ(update(), (Log{{SCENE_RESET, TASK}, {FADE_BLACK, FADE, 16, 0}}));
    EXPECT_EQ(t8(ARCADE_TASK_CHAR_SLOT), 0u);
    EXPECT_EQ(t8(ARCADE_TASK_LIST_CURSOR), 0u);
    EXPECT_EQ(t8(ARCADE_TASK_STARTER), 0u);
    EXPECT_EQ(t32(ARCADE_TASK_CAMERA_VECTOR + 8), 0x55u);
    EXPECT_EQ(next_state(), 0u);
  }
}

// The look-up happens only while bit 0x200 is set. If the session is still listed, the bit stays
// and the notice is left as it is. If it is gone, message 74 replaces the notice, result 0x8014
// replaces 0x8011 and the bit is cleared, so this happens once.
TEST_F(ArcadeSessionBrowserTest, NoticesTurnALostSessionIntoItsNoticeAndLeaveOnCross) {
  for (u32 state : {12u, 13u}) {
    SCOPED_TRACE(state);
    psp_store_u32(TASK + ARCADE_TASK_CREATE_RESULT, 0x8011);
    psp_store_u32(SESSION + NET_SESSION_EVENTS, 0x201);
    listed = HOSTS;
    run(state);
    EXPECT_EQ(update(), (Log{{LOOKUP}}));
    EXPECT_EQ(psp_load_u32(SESSION + NET_SESSION_EVENTS), 0x201u);
    listed = 0;
    run(state);
    EXPECT_EQ(update(), (Log{{LOOKUP}, {PANEL_CLEAR, PANEL}, panel(2, 74)}));
    EXPECT_EQ(psp_load_u32(SESSION + NET_SESSION_EVENTS), 0x1u);
    EXPECT_EQ(t32(ARCADE_TASK_CREATE_RESULT), 0x8014u);
    EXPECT_EQ(next_state(), state);
    run(state);  // the bit is gone: no look-up
    EXPECT_TRUE(update().empty());
    run(state, CROSS);
    EXPECT_EQ(update(), (Log{{PANEL_CLEAR, PANEL}, {SOUND_REQ, 0, 19}, {FIND, 17}, {FREE, REGISTRY, 17}}));
    EXPECT_EQ(next_state(), 3u);
  }
}

TEST_F(ArcadeSessionBrowserTest, TailBuildsThePlayerRecordsAfterTheFileSystemIsIdle) {
  struct Case {
    u32 request, phase, status, done;
    Log calls;
    u32 phase_after, request_after, done_after;
  };
  // With a request, phase 0 polls the file system, and an idle answer only moves to phase 1;
  // spawning starts on a later frame. Any non-zero phase runs the spawn step until it returns
  // non-zero. The request is then dropped and done set to 1, while the phase stays as it was, 2 in
  // the last case.
  const Case cases[] = {
      {0, 0, 0, 0, {}, 0, 0, 0},
      {1, 0, 1, 0, {{READ, FILES}}, 0, 1, 0},
      {1, 0, 0, 0, {{READ, FILES}}, 1, 1, 0},
      {1, 1, 0, 0, {{SPAWN, TASK}}, 1, 1, 0},
      {1, 2, 0, 1, {{SPAWN, TASK}}, 2, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request * 0x100 + c.phase * 0x10 + c.status);
    t8(ARCADE_TASK_LOAD_REQUEST, c.request);
    psp_store_u32(TASK + ARCADE_TASK_LOAD_PHASE, c.phase);
    t8(ARCADE_TASK_LOAD_DONE, 0);
    read_status = c.status;
    spawned = c.done;
    run(14);
    Log want = {{WATCH, TASK}, {CLOCK, STATE}};
    for (const auto& e : c.calls) want.push_back(e);
    EXPECT_EQ(log, want);
    EXPECT_EQ(t32(ARCADE_TASK_LOAD_PHASE), c.phase_after);
    EXPECT_EQ(t8(ARCADE_TASK_LOAD_REQUEST), c.request_after);
    EXPECT_EQ(t8(ARCADE_TASK_LOAD_DONE), c.done_after);
  }
}

TEST_F(ArcadeSessionBrowserTest, ConfirmationDrawKeepsTheEntryBufferOnlyForStatesThatNeedIt) {
  // Draw state 7's entry for every next state; the update (state 14) changes nothing.
  psp_store_u32(ARCADE_BROWSER_DRAWS + 4 * 13, DRAW_CONFIRM);
  for (u32 next = 0; next < 14; ++next) {
    SCOPED_TRACE(next);
    // Alternating the choice with the state number shows that the prompt gets the task's current
    // value, both 0 and 1.
    t8(ARCADE_TASK_YES_NO, next & 1);
    psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, next);
    t8(ARCADE_TASK_STATE, 13);
    log.clear();
    draws.clear();
    psp_store_u32(PAD_PRESSED_WORD, 0);
    psp_store_u32(SESSION + NET_SESSION_EVENTS, 0);
    // Enter with next = 13 so that state 13's notice runs quietly, then set the next state.
    psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, 13);
    reg(R_A0) = TASK;
    const u32 want_next = next;
    // The title is drawn after the update and before the state's draw entry, so its fake is the
    // place to change the next state between them. The entry still comes from current state 13,
    // which shows that drawing dispatches on the current state and only the buffer decision reads
    // the next one.
    fake_fn(at::arcade_screen_title_draw::address, [this, want_next] {
      draws.push_back({TITLE, reg(R_A0), reg(R_A1)});
      psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, want_next);
    });
    call(at::arcade_session_browser::address);
    // These next states leave buffer 17 alone; after the others are chosen, drawing frees it.
    // State 12 is among those kept because that notice frees the buffer itself on Cross.
    const bool keep = next == 5 || next == 7 || next == 8 || next == 10 || next == 11 || next == 12;
    Log want = {{SCENE, TASK}, {BACKDROP, TASK, 3}, {TITLE, TASK, MSG + 0x400 + 98},
                {CHOICE, TASK, MSG + 0x400 + 70, next & 1}, {DETAIL, TASK}, {WINDOW, TASK}, {PANEL_DRAW, PANEL}};
    EXPECT_EQ(draws, want);
    Log frees;
    for (const auto& e : log)
      if (e[0] == FIND || e[0] == FREE) frees.push_back(e);
    EXPECT_EQ(frees, (keep ? Log{} : Log{{FIND, 17}, {FREE, REGISTRY, 17}}));
  }
}

TEST_F(ArcadeSessionBrowserTest, PasscodeIsDrawnOnlyInStateEight) {
  set_code("4821");
  psp_store_u32(TASK + ARCADE_TASK_CODE_DIGIT, 2);
  listed = HOSTS;
  psp_store_u32(ARCADE_BROWSER_DRAWS + 4 * 8, DRAW_FRAME);  // whatever the table holds for state 8
  run(8);
  Log want = {{SCENE, TASK}, {BACKDROP, TASK, 3}, {TITLE, TASK, MSG + 0x400 + 98}, {WINDOW, TASK},
              {PANEL_DRAW, PANEL}, {LAYER, TEXT, 5}, {STATE_2D, MENU}, {ATTR, TEXT, 16, 16}};
  // The digits are drawn after the panel, 16 units apart, so they start at x = 212, 228, 244 and
  // 260. The two marks for cursor 2 sit at x = 209 + 32 = 241, one above and one below the digit,
  // and differ in the last argument, 0 against 4.
  for (u32 i = 0; i < 4; ++i) want.push_back({PRINT, TEXT, 212 + 16 * i, 128, ARCADE_DIGIT_FORMAT, u32("4821"[i])});
  want.push_back({SPRITE, MENU, 209 + 32, 112, 0xFFFFFFF5, 7, 0, 192, 64, 255, 157, 0});
  want.push_back({SPRITE, MENU, 209 + 32, 144, 0xFFFFFFF5, 7, 0, 192, 64, 255, 157, 4});
  EXPECT_EQ(draws, want);
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 14u);
  // A digit drawn as a signed character.
  t8(ARCADE_TASK_CODE_DIGITS + 1, 0xB0);
  run(8);
  // Entry 9 is the second digit: the list has five frame calls, three text and 2D set-up calls and
  // the first digit before it. 0xB0 is passed on sign-extended as 0xFFFFFFB0.
  EXPECT_EQ(draws[9], (std::vector<u32>{PRINT, TEXT, 228, 128, ARCADE_DIGIT_FORMAT, 0xFFFFFFB0}));
  psp_store_u8(MENU + MENU_CONTEXT_DRAW_LAYER, 0);
  // State 9 must end with the panel and leave the menu's draw layer at 0, showing that the
  // passcode drawing depends on the current state and not on the typed digits still in the task.
  run(9);
  EXPECT_EQ(draws.back(), (std::vector<u32>{PANEL_DRAW, PANEL}));
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 0u);
}

}  // namespace
