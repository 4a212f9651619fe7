// The arcade task's session-create screen: the form, the passcode entry, the create, query and
// leaving sub-states and the common frame work.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/net_session.h"
#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_entry.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/screen_fade.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

namespace {

namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace at = game::arcade_task;

// Drives arcade_session_create one frame at a time against faked game calls and compares the calls
// it makes, the task fields it writes and the state it selects next. SetUp fills the global
// pointers, tables and fakes; a test then seeds task fields, sets the pad word and calls
// run(state). Update calls land in log and drawing calls in draws, both in call order and both
// emptied by each run. Guest memory is not reset between runs, so the later steps of a test build
// on what the earlier ones left there.
constexpr u32 TASK = 0x08E20000, STATE = 0x08D00000, SOUND = 0x08E90000, FADE = 0x08E80000, PANEL = 0x08E70000;
constexpr u32 SESSION = 0x08E60000, FILES = 0x08EA0000, VTABLE = 0x08EA1000, WORK = 0x08EB0000, PLAYERS = 0x08EC0000;
constexpr u32 AVATAR = 0x08EC1000, PRESETS = 0x08ED0000, ENTRY = 0x08ED8000, IDS = 0x08EE0000, LOBBY = 0x08EF0000;
constexpr u32 MSG = 0x09000000, READ_STATUS = 0x09A7E000;
// SetUp writes these in order to ARCADE_SESSION_CREATE_STATES, four bytes apart, so an address's
// position here is its state number, 0 to 8.
constexpr u32 HANDLERS[9] = {0x09a645b8, 0x09a65064, 0x09a64628, 0x09a64acc, 0x09a64e70,
                             0x09a64eb4, 0x09a64d00, 0x09a64e04, 0x09a64f7c};

// First word of every logged entry. Ids below 100 are recorded in log; those from SCENE on are
// recorded in draws.
enum Id : u32 {
  WATCH = 1, SOUND_REQ, FADE_BLACK, PANEL_INIT, PANEL_CLEAR, MEMSET, MEMCPY, SLOTS_CLEAR, CANCEL, FIND, RANDOM, CREATE,
  LOBBY_STATE, INDEX, QUERY, MOTION, TABLE_GET, SCENE_RESET, READ, SPAWN,
  SCENE = 100, BACKDROP, WINDOW, TITLE, FORM, HELP, PANEL_DRAW
};
using Log = std::vector<std::vector<u32>>;

class ArcadeSessionCreateTest : public GuestTest {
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
    // The file system is reached through a method table: its first word points to VTABLE, whose
    // word at +56 is the read status function faked below as READ.
    psp_store_u32(FILES, VTABLE);
    psp_store_u32(VTABLE + 56, READ_STATUS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(TASK + ARCADE_TASK_SHOWN_LIST, IDS);
    psp_store_u16(TASK + ARCADE_TASK_ENTRY_ID, 20004);
    // With a count of 3 the type row holds 0 to 2, which is why the reset test expects 2 and the
    // type test wraps between 2 and 0.
    psp_store_u8(PRESETS, 3);  // three session types
    for (u32 k = 0; k < 9; ++k) psp_store_u32(ARCADE_SESSION_CREATE_STATES + 4 * k, HANDLERS[k]);
    // Message k gets id 0x400 + k and the arcade_msg_text fake returns MSG plus the id, so MSG +
    // 0x400 + 37 in an expectation means entry 37 of this table.
    for (u32 k = 0; k < 120; ++k) psp_store_u16(ARCADE_MSG_IDS + 2 * k, 0x400 + k);
    // Recognisable filler for the three words that the leaving paths overwrite with a phase; a
    // test that expects 0x77 or 0x44 there can't pass on the old contents.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i, 0x100 + i);
    act(at::arcade_net_error_check::address, WATCH, 1, &watch);
    fake_fn(eb::play_clock_tick::address, [] {});
    // Checks the arguments that stay zero, one on the stack and five in registers, here once, so
    // log entries need just the two that vary: bank and sound id.
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      EXPECT_EQ(reg(R_A0), SOUND);
      for (u32 r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      log.push_back({SOUND_REQ, reg(R_A1), reg(R_A2)});
    });
    act(eb::screen_fade_start_black::address, FADE_BLACK, 3);
    act(gs::text_panel_init::address, PANEL_INIT, 4);
    act(gs::text_panel_clear::address, PANEL_CLEAR, 1);
    // Writes the bytes as well as logging the call, because tests read the passcode buffers back
    // afterwards. The memcpy fake does the same.
    fake_fn(eb::memset::address, [this] {
      log.push_back({MEMSET, reg(R_A0), reg(R_A1), reg(R_A2)});
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    fake_fn(eb::memcpy::address, [this] {
      log.push_back({MEMCPY, reg(R_A0), reg(R_A1), reg(R_A2)});
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
    act(at::arcade_player_slots_clear::address, SLOTS_CLEAR, 1);
    act(eb::request_queue_cancel_all::address, CANCEL, 1);
    fake_fn(at::arcade_entry_data::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      EXPECT_EQ(reg(R_A1), 20004u);
      reg(R_V0) = PRESETS;
    });
    act(at::arcade_entry_find::address, FIND, 2, &entry);
    // Returns 0xA100, 0xA101 and so on. The low byte counts the calls, so the bytes of the create
    // request show which draw filled which place.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back({RANDOM});
      reg(R_V0) = 0xA100 + next_random++;
    });
    // Logs five argument registers and then the eight bytes T1 points at. They must be copied
    // during the call, since the buffer lies in the caller's stack frame at SP + 8.
    fake_fn(eb::lobby_session_send::address, [this] {
      std::vector<u32> e = {CREATE, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T2)};
      for (u32 i = 0; i < 8; ++i) e.push_back(psp_load_u8(reg(R_T1) + i));
      EXPECT_EQ(reg(R_T1), reg(R_SP) + 8);
      log.push_back(e);
    });
    act(eb::net_lobby_state_get::address, LOBBY_STATE, 0, &lobby);
    act(eb::host_list_index_of::address, INDEX, 2, &index);
    act(eb::host_join_by_index::address, QUERY, 2);
    act(at::arcade_own_char_motion_play::address, MOTION, 2);
    act(eb::player_table_get::address, TABLE_GET, 2, &avatar);
    act(at::arcade_char_preview_begin::address, SCENE_RESET, 1);
    act(READ_STATUS, READ, 1, &read_status);
    act(at::arcade_player_spawn_step::address, SPAWN, 1, &spawned);
    // Tests a three-word value that the caller has copied to SP + 16: it counts as set if one of
    // its words is nonzero. The stack pointer check also pins the caller's frame at 48 bytes.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0), reg(R_SP) + 16);
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 48);
      u32 any = 0;
      for (u32 i = 0; i < 3; ++i) any |= psp_load_u32(reg(R_A0) + 4 * i);
      reg(R_V0) = any != 0;
    });
    fake_fn(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = MSG + reg(R_A1);
    });
    // Drawing goes to a list of its own, so state tests can compare update calls exactly without
    // repeating the draws of the frame.
    fake_fn(at::arcade_scene_update::address, [this] { draws.push_back({SCENE, reg(R_A0)}); });
    fake_fn(at::arcade_backdrop_draw::address, [this] { draws.push_back({BACKDROP, reg(R_A0), reg(R_A1)}); });
    fake_fn(at::arcade_msg_window_draw::address, [this] { draws.push_back({WINDOW, reg(R_A0)}); });
    fake_fn(at::arcade_screen_title_draw::address, [this] { draws.push_back({TITLE, reg(R_A0), reg(R_A1)}); });
    fake_fn(at::arcade_code_settings_draw::address, [this] { draws.push_back({FORM, reg(R_A0)}); });
    fake_fn(at::arcade_msg_window_text::address, [this] { draws.push_back({HELP, reg(R_A0), reg(R_A1)}); });
    fake_fn(gs::text_panel_draw::address, [this] { draws.push_back({PANEL_DRAW, reg(R_A0)}); });
  }
  // Installs a fake that logs id and the first args argument registers, at most four. The result
  // is read through the pointer at call time, so a test can change the member between runs; the
  // pointed-to value must outlive the fake. With a null result V0 is left as it was.
  void act(u32 address, u32 id, u32 args, const u32* result = nullptr) {
    fake_fn(address, [this, id, args, result] {
      static constexpr int ARGS[] = {R_A0, R_A1, R_A2, R_A3};
      std::vector<u32> e = {id};
      for (u32 r = 0; r < args; ++r) e.push_back(reg(ARGS[r]));
      log.push_back(e);
      if (result != nullptr) reg(R_V0) = *result;
    });
  }
  // Selects the state through the next-state field, the same field next_state() reads back, so an
  // unchanged value after the run means the state is still waiting.
  void run(u32 state) {
    psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, state);
    log.clear();
    draws.clear();
    reg(R_A0) = TASK;
    call(at::arcade_session_create::address);
  }
  // Drops the error check's entry only when it comes first. If another call ran before it, the
  // entry stays and the comparison fails, so the order is tested too.
  Log update() const {
    Log l = log;
    if (!l.empty() && l.front()[0] == WATCH) l.erase(l.begin());
    return l;
  }
  void press(u32 b) { psp_store_u32(PAD_PRESSED_WORD, b); }
  void t8(u32 f, u32 v) { psp_store_u8(TASK + f, v); }
  u32 t8(u32 f) const { return psp_load_u8(TASK + f); }
  u32 t32(u32 f) const { return psp_load_u32(TASK + f); }
  u32 next_state() const { return t8(ARCADE_TASK_NEXT_STATE); }
  std::string code(u32 f) const {
    std::string s;
    for (u32 i = 0; i < 4; ++i) s += static_cast<char>(psp_load_u8(TASK + f + i));
    return s;
  }
  void set_code(u32 f, const char* c) {
    for (u32 i = 0; i < 4; ++i) psp_store_u8(TASK + f + i, static_cast<u8>(c[i]));
  }
  Log log, draws;
  // SetUp hands act() the addresses of most of these, so assigning one in a test changes what the
  // fake returns from the next call on.
  u32 watch = 0, entry = ENTRY, lobby = LOBBY, index = 2, avatar = AVATAR, read_status = 0, spawned = 0, next_random = 0;
};

// A nonzero result from the error check stops everything: no draws, no further calls, and
// ARCADE_TASK_STATE keeps its 3 although state 2 was requested.
TEST_F(ArcadeSessionCreateTest, FailureEndsTheFrameAtOnce) {
  watch = 1;
  t8(ARCADE_TASK_STATE, 3);
  run(2);
  EXPECT_EQ(log, (Log{{WATCH, TASK}}));
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(t8(ARCADE_TASK_STATE), 3u);
}

TEST_F(ArcadeSessionCreateTest, SetUpResetsTheFormAndGoesOnIntoIt) {
  psp_store_u32(TASK + ARCADE_TASK_CODE_ROW, 3);
  psp_store_u32(TASK + ARCADE_TASK_CODE_DIGIT, 2);
  t8(ARCADE_TASK_CODE_ON, 1);
  // Nonzero filler over all 18 bytes of both buffers, so the zeros read back at offsets 4 and 17
  // prove the clearing reaches past the four digits.
  for (u32 i = 0; i < 18; ++i) {
    psp_store_u8(TASK + ARCADE_TASK_CODE_DIGITS + i, 0x55);
    psp_store_u8(TASK + ARCADE_TASK_CODE_BACKUP + i, 0x66);
  }
  press(0);
  run(0);
  EXPECT_EQ(update(), (Log{{MEMSET, TASK + ARCADE_TASK_CODE_DIGITS, 0, 18}, {MEMSET, TASK + ARCADE_TASK_CODE_BACKUP, 0, 18}}));
  EXPECT_EQ(t32(ARCADE_TASK_CODE_ROW), 0u);
  EXPECT_EQ(t8(ARCADE_TASK_CODE_ROW0_VALUE), 2u);  // the last type
  EXPECT_EQ(t8(ARCADE_TASK_CODE_ON), 0u);
  EXPECT_EQ(t32(ARCADE_TASK_CODE_DIGIT), 0u);
  // The digits are stored as characters: after the memset the first four bytes become '0', not
  // zero, and the rest stay zero.
  EXPECT_EQ(code(ARCADE_TASK_CODE_DIGITS), "0000");
  EXPECT_EQ(code(ARCADE_TASK_CODE_BACKUP), "0000");
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_CODE_DIGITS + 4), 0u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_CODE_BACKUP + 17), 0u);
  EXPECT_EQ(next_state(), 2u);
}

TEST_F(ArcadeSessionCreateTest, RowsSkipTheCodeWhileTheSwitchIsOff) {
  struct Case {
    u32 on, from, buttons, to;
  };
  // The four rows wrap round. With the switch off row 2 is passed over: up (0x10) from 3 gives 1
  // and down (0x40) from 1 gives 3. In the last case both are pressed and up wins, 2 to 1.
  const Case cases[] = {{0, 0, 0x10, 3}, {0, 3, 0x10, 1}, {1, 3, 0x10, 2}, {0, 1, 0x40, 3}, {1, 1, 0x40, 2},
                        {0, 3, 0x40, 0}, {1, 2, 0x50, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.on * 0x1000 + c.from * 0x100 + c.buttons);
    t8(ARCADE_TASK_CODE_ON, c.on);
    t8(ARCADE_TASK_CODE_ROW0_VALUE, 1);
    psp_store_u32(TASK + ARCADE_TASK_CODE_ROW, c.from);
    press(c.buttons);
    run(2);
    EXPECT_EQ(t32(ARCADE_TASK_CODE_ROW), c.to);
    EXPECT_EQ(update(), (Log{{SOUND_REQ, 0, 23}}));
  }
}

TEST_F(ArcadeSessionCreateTest, CircleLeavesTheScreenAndGivesTheLoadUp) {
  psp_store_u32(ARCADE_SESSION_CREATE_LEFT_PHASE, 0x77);
  t8(ARCADE_TASK_LOAD_REQUEST, 1);
  t8(ARCADE_TASK_SPAWN_SLOT, 2);
  // In load phase 1 a pending request would call the spawn step in the common frame work. No SPAWN
  // entry is expected below, so the request has to be dropped before that step.
  psp_store_u32(TASK + ARCADE_TASK_LOAD_PHASE, 1);
  // Circle and cross together: circle is taken, and no confirm sound 19 is heard.
  press(0x6000);
  run(2);
  EXPECT_EQ(update(), (Log{{SOUND_REQ, 0, 20}, {SLOTS_CLEAR, TASK}, {CANCEL, FILES}}));
  EXPECT_EQ(next_state(), 0u);
  EXPECT_EQ(t32(ARCADE_TASK_CAMERA_VECTOR), 0x77u);
  EXPECT_EQ(t8(ARCADE_TASK_LOAD_REQUEST), 0u);
  EXPECT_EQ(t8(ARCADE_TASK_SPAWN_SLOT), 0u);
}

TEST_F(ArcadeSessionCreateTest, SessionTypeStepsRoundAndTypeZeroHasNoPasscode) {
  struct Case {
    u32 from, buttons, to, on_after;
    bool sound;
  };
  // Right (0x20) steps up and left (0x80) down, wrapping within 0 to 2; with both pressed right
  // wins, 1 to 2. The last two cases press nothing: type 0 still turns the passcode off, silently,
  // while type 2 leaves it on.
  const Case cases[] = {{2, 0x20, 0, 0, true}, {0, 0x80, 2, 1, true}, {1, 0x20, 2, 1, true}, {1, 0x80, 0, 0, true},
                        {1, 0xA0, 2, 1, true}, {0, 0x00, 0, 0, false}, {2, 0x00, 2, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from * 0x100 + c.buttons);
    psp_store_u32(TASK + ARCADE_TASK_CODE_ROW, 0);
    t8(ARCADE_TASK_CODE_ROW0_VALUE, c.from);
    t8(ARCADE_TASK_CODE_ON, 1);
    press(c.buttons);
    run(2);
    EXPECT_EQ(t8(ARCADE_TASK_CODE_ROW0_VALUE), c.to);
    EXPECT_EQ(t8(ARCADE_TASK_CODE_ON), c.on_after);
    EXPECT_EQ(update(), (c.sound ? Log{{SOUND_REQ, 0, 23}} : Log{}));
  }
}

TEST_F(ArcadeSessionCreateTest, PasscodeSwitchOnlyForTypesAboveZero) {
  psp_store_u32(TASK + ARCADE_TASK_CODE_ROW, 1);
  t8(ARCADE_TASK_CODE_ROW0_VALUE, 0);
  press(0x20);
  run(2);
  EXPECT_EQ(t8(ARCADE_TASK_CODE_ON), 0u);
  EXPECT_TRUE(update().empty());
  t8(ARCADE_TASK_CODE_ROW0_VALUE, 2);
  // Either direction toggles: right takes the switch from 0 to 1, then left takes it back to 0.
  for (u32 b : {0x20u, 0x80u}) {
    const u32 before = t8(ARCADE_TASK_CODE_ON);
    press(b);
    run(2);
    EXPECT_EQ(t8(ARCADE_TASK_CODE_ON), before ? 0u : 1u);
    EXPECT_EQ(update(), (Log{{SOUND_REQ, 0, 23}}));
  }
  // Cross has no effect on the switch row, not even a sound.
  press(0x4000);
  run(2);
  EXPECT_TRUE(update().empty());
}

// The code is copied to the backup before editing starts, which is what lets circle restore it in
// state 3. The cursor goes back from 3 to the first digit.
TEST_F(ArcadeSessionCreateTest, CrossOnTheCodeRowBeginsItsEntry) {
  psp_store_u32(TASK + ARCADE_TASK_CODE_ROW, 2);
  psp_store_u32(TASK + ARCADE_TASK_CODE_DIGIT, 3);
  set_code(ARCADE_TASK_CODE_DIGITS, "4821");
  press(0x4000);
  run(2);
  EXPECT_EQ(update(), (Log{{MEMCPY, TASK + ARCADE_TASK_CODE_BACKUP, TASK + ARCADE_TASK_CODE_DIGITS, 4}, {SOUND_REQ, 0, 19}}));
  EXPECT_EQ(t32(ARCADE_TASK_CODE_DIGIT), 0u);
  EXPECT_EQ(code(ARCADE_TASK_CODE_BACKUP), "4821");
  EXPECT_EQ(next_state(), 3u);
}

TEST_F(ArcadeSessionCreateTest, StartSendsTheCreateRequest) {
  for (u32 on : {0u, 1u}) {
    SCOPED_TRACE(on);
    // Restarts the random sequence so that both passes expect the same bytes 0 to 3 in the
    // request.
    next_random = 0;
    psp_store_u32(TASK + ARCADE_TASK_CODE_ROW, 3);
    t8(ARCADE_TASK_CODE_ON, on);
    t8(ARCADE_TASK_CODE_ROW0_VALUE, 2);
    t8(ARCADE_TASK_LIST_CURSOR, 1);
    // The shown list holds 16-bit ids, so cursor 1 reads the one at byte 2. That id, 20011, is
    // what the entry lookup must receive.
    psp_store_u16(IDS + 2, 20011);
    psp_store_u8(ENTRY + ARCADE_ENTRY_KIND, 0x9C);
    psp_store_u16(ENTRY + ARCADE_ENTRY_ID, 20011);
    // Dirties the stack where the request's bytes will be built. Without it, the zeros expected at
    // bytes 1, 6 and 7 could be untouched memory instead of values the code wrote.
    for (u32 i = 0; i < 32; ++i) psp_store_u8(reg(R_SP) - 48 + i, 0xEE);
    press(0x4000);
    run(2);
    // The passcode argument is the digits' address with the switch on and null with it off. The
    // last eight values are the bytes at T1: the entry kind 0x9C, a zero, the low bytes of the
    // four random draws in order, and two zeros.
    EXPECT_EQ(update(), (Log{{PANEL_INIT, PANEL, 1, MSG + 0x400 + 37, 18},
                             {FIND, TASK, 20011},
                             {RANDOM},
                             {RANDOM},
                             {RANDOM},
                             {RANDOM},
                             {CREATE, SESSION, on ? TASK + ARCADE_TASK_CODE_DIGITS : 0u, 0, 20011, 3, 8, 0x9C, 0, 0, 1, 2, 3, 0, 0},
                             {SOUND_REQ, 0, 19}}));
    EXPECT_EQ(next_state(), 6u);
  }
}

TEST_F(ArcadeSessionCreateTest, StartRowWaitsForCross) {
  psp_store_u32(TASK + ARCADE_TASK_CODE_ROW, 3);
  // Many buttons at once, but without cross, circle, up, down or left; right is among them and
  // does nothing on this row.
  press(0x9F2F);
  run(2);
  EXPECT_TRUE(update().empty());
  EXPECT_EQ(next_state(), 2u);
}

TEST_F(ArcadeSessionCreateTest, PasscodeEntry) {
  struct Case {
    const char* from;
    u32 cursor, buttons;
    const char* to;
    u32 cursor_after, next, bank, id;
  };
  // Left and right move the cursor round the four digits, 0 to 3 and 3 to 0. Up and down change
  // the digit under it, wrapping 9 to 0 and 0 to 9. With left and down together (0xC0) only the
  // cursor moves. Cross keeps the code and returns to the form, state 2.
  const Case cases[] = {
      {"1234", 0, 0x0080, "1234", 3, 3, 0, 23}, {"1234", 3, 0x0020, "1234", 0, 3, 0, 23},
      {"1234", 1, 0x00C0, "1234", 0, 3, 0, 23}, {"1034", 1, 0x0040, "1934", 1, 3, 0, 23},
      {"1934", 1, 0x0010, "1034", 1, 3, 0, 23}, {"1234", 2, 0x0010, "1244", 2, 3, 0, 23},
      {"1234", 1, 0x0040, "1134", 1, 3, 0, 23},
      {"1234", 2, 0x4000, "1234", 2, 2, 0, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from + std::to_string(c.buttons));
    set_code(ARCADE_TASK_CODE_DIGITS, c.from);
    psp_store_u32(TASK + ARCADE_TASK_CODE_DIGIT, c.cursor);
    press(c.buttons);
    run(3);
    EXPECT_EQ(code(ARCADE_TASK_CODE_DIGITS), c.to);
    EXPECT_EQ(t32(ARCADE_TASK_CODE_DIGIT), c.cursor_after);
    EXPECT_EQ(next_state(), c.next);
    EXPECT_EQ(update(), (Log{{SOUND_REQ, c.bank, c.id}}));
  }
  // Circle puts back the code the entry began with.
  set_code(ARCADE_TASK_CODE_DIGITS, "9999");
  set_code(ARCADE_TASK_CODE_BACKUP, "5061");
  press(0x2000);
  run(3);
  EXPECT_EQ(code(ARCADE_TASK_CODE_DIGITS), "5061");
  EXPECT_EQ(next_state(), 2u);
  EXPECT_EQ(update(), (Log{{MEMCPY, TASK + ARCADE_TASK_CODE_DIGITS, TASK + ARCADE_TASK_CODE_BACKUP, 4}, {SOUND_REQ, 0, 20}}));
}

TEST_F(ArcadeSessionCreateTest, WaitCreateThenQueryTheOwnSession) {
  // A request bit still set means the create is pending: the state stays at 6 and makes no update
  // call.
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x80);
  run(6);
  EXPECT_TRUE(update().empty());
  EXPECT_EQ(next_state(), 6u);
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0);
  psp_store_u8(SESSION + NET_SESSION_RESULT, 1);
  // Nine bytes, one more than the address has, so that a copy that ran too long would show up in
  // ARCADE_TASK_STARTER.
  for (u32 i = 0; i < 9; ++i) psp_store_u8(LOBBY + i, 0x30 + i);
  run(6);
  EXPECT_EQ(update(), (Log{{LOBBY_STATE}, {INDEX, SESSION, TASK + ARCADE_TASK_OWN_ADDRESS}, {QUERY, SESSION, 2}, {SOUND_REQ, 3, 28}}));
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(t8(ARCADE_TASK_OWN_ADDRESS + i), 0x30 + i);
  EXPECT_EQ(t8(ARCADE_TASK_STARTER), 0u);  // eight bytes only
  EXPECT_EQ(next_state(), 7u);
}

TEST_F(ArcadeSessionCreateTest, FailedCreateOrSessionNotListedShowsTheNotice) {
  // No request pending and the result byte not set is a failed create; the session's result code
  // is kept in the task and message 75 is shown.
  psp_store_u32(SESSION + NET_SESSION_RESULT_CODE, 0x8041);
  run(6);
  EXPECT_EQ(update(), (Log{{PANEL_INIT, PANEL, 2, MSG + 0x400 + 75, 18}}));
  EXPECT_EQ(t32(ARCADE_TASK_CREATE_RESULT), 0x8041u);
  EXPECT_EQ(next_state(), 8u);
  psp_store_u8(SESSION + NET_SESSION_RESULT, 1);
  // The create succeeded this time, but the own address is not found in the host list. The same
  // notice appears and no query is sent, so the index is never used.
  index = 0xFFFFFFFF;
  run(6);
  EXPECT_EQ(update(), (Log{{LOBBY_STATE}, {INDEX, SESSION, TASK + ARCADE_TASK_OWN_ADDRESS}, {PANEL_INIT, PANEL, 2, MSG + 0x400 + 75, 18}}));
  EXPECT_EQ(next_state(), 8u);
}

TEST_F(ArcadeSessionCreateTest, QueryThenTheAvatarLeaves) {
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x200);
  run(7);
  EXPECT_TRUE(update().empty());
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0);
  run(7);
  EXPECT_EQ(update(), (Log{{PANEL_CLEAR, PANEL}, {MOTION, TASK, 699}, {SOUND_REQ, 7, 112}}));
  EXPECT_EQ(next_state(), 4u);
  // Bit 0 of the layer flags holds the state back. 0xFFFF keeps it waiting and 0xFFFE, with just
  // that bit clear, lets it go on, so the other bits don't matter.
  psp_store_u16(AVATAR + PLAYER_CHARACTER_LAYER0_FLAGS, 0xFFFF);
  run(4);
  EXPECT_EQ(update(), (Log{{TABLE_GET, PLAYERS, 5}}));
  EXPECT_EQ(next_state(), 4u);
  psp_store_u16(AVATAR + PLAYER_CHARACTER_LAYER0_FLAGS, 0xFFFE);
  run(4);
  EXPECT_EQ(update(), (Log{{TABLE_GET, PLAYERS, 5}, {FADE_BLACK, FADE, 16, 1}}));
  EXPECT_EQ(next_state(), 5u);
  // A missing character counts as finished, so the screen can't hang here waiting for it.
  avatar = 0;
  run(4);
  EXPECT_EQ(next_state(), 5u);
}

TEST_F(ArcadeSessionCreateTest, SceneResetAfterTheFadeAndTheCreatedPhase) {
  // Seeds the third word of the phase. The circle test seeds the first word of its phase and the
  // failure test the second, so each position of the three-word copy is checked once.
  psp_store_u32(ARCADE_SESSION_CREATE_DONE_PHASE + 8, 0x09A61820);
  t8(ARCADE_TASK_LIST_CURSOR, 4);
  t8(ARCADE_TASK_CHAR_SLOT, 3);
  // Fade states 1 and 2 keep the scene waiting; 0 and 3 below let it go on.
  for (u32 fade : {1u, 2u}) {
    psp_store_u32(FADE + SCREEN_FADE_STATE, fade);
    run(5);
    EXPECT_TRUE(update().empty());
  }
  struct Case {
    u32 fade, parked, after;
  };
  // From fade state 0 the state ends as 3, the parked value. From 3 it stays 3 although the parked
  // value is 1, so the parked value is not applied there.
  for (const Case& c : {Case{0, 3, 3}, Case{3, 1, 3}}) {
    SCOPED_TRACE(c.fade);
    psp_store_u32(FADE + SCREEN_FADE_STATE, c.fade);
    psp_store_u32(FADE + SCREEN_FADE_PARKED_STATE, c.parked);
    run(5);
    EXPECT_EQ(update(), (Log{{SCENE_RESET, TASK}, {FADE_BLACK, FADE, 16, 0}}));
    EXPECT_EQ(psp_load_u32(FADE + SCREEN_FADE_STATE), c.after);
    // The list cursor, 4, is kept as the start mark, while the character slot goes back to 0.
    EXPECT_EQ(t8(ARCADE_TASK_START_MARK), 4u);
    EXPECT_EQ(t8(ARCADE_TASK_CHAR_SLOT), 0u);
    EXPECT_EQ(t32(ARCADE_TASK_CAMERA_VECTOR + 8), 0x09A61820u);
    EXPECT_EQ(next_state(), 0u);
  }
}

TEST_F(ArcadeSessionCreateTest, FailureNoticeUntilCross) {
  // Every button bit except cross; the notice stays up and nothing is called.
  press(0xBFFF);
  run(8);
  EXPECT_TRUE(update().empty());
  psp_store_u32(ARCADE_SESSION_CREATE_FAILED_PHASE + 4, 0x44);
  t8(ARCADE_TASK_LOAD_DONE, 1);
  press(0x4000);
  run(8);
  // Sound 19 answers the cross, then the leaving steps follow exactly as for circle in the form:
  // sound 20, slots cleared, requests cancelled.
  EXPECT_EQ(update(), (Log{{PANEL_CLEAR, PANEL}, {SOUND_REQ, 0, 19}, {SOUND_REQ, 0, 20}, {SLOTS_CLEAR, TASK}, {CANCEL, FILES}}));
  EXPECT_EQ(t32(ARCADE_TASK_CAMERA_VECTOR + 4), 0x44u);
  EXPECT_EQ(t8(ARCADE_TASK_LOAD_DONE), 0u);
  EXPECT_EQ(next_state(), 0u);
}

TEST_F(ArcadeSessionCreateTest, CommonFrameWork) {
  // State 1, and 9 and 0x80, which lie past the nine-entry table, still get the full set of draws
  // in this order.
  for (u32 s : {1u, 9u, 0x80u}) {
    SCOPED_TRACE(s);
    run(s);
    EXPECT_EQ(draws, (Log{{SCENE, TASK}, {BACKDROP, TASK, 3}, {WINDOW, TASK}, {TITLE, TASK, MSG + 0x400 + 97},
                          {FORM, TASK}, {HELP, TASK, MSG + 0x400 + 69}, {PANEL_DRAW, PANEL}}));
  }
  // The load step while requested.
  t8(ARCADE_TASK_LOAD_REQUEST, 1);
  // A nonzero read status means the file is still being read: the step only polls. Once it returns
  // 0 the load phase moves to 1.
  read_status = 1;
  run(9);
  EXPECT_EQ(update(), (Log{{READ, FILES}}));
  read_status = 0;
  run(9);
  EXPECT_EQ(t32(ARCADE_TASK_LOAD_PHASE), 1u);
  // In phase 1 the spawn step is called instead of the read poll. Its nonzero result ends the
  // load: done is set and the request cleared, so the step stops running.
  spawned = 1;
  run(9);
  EXPECT_EQ(update(), (Log{{SPAWN, TASK}}));
  EXPECT_EQ(t8(ARCADE_TASK_LOAD_DONE), 1u);
  EXPECT_EQ(t8(ARCADE_TASK_LOAD_REQUEST), 0u);
}

}  // namespace
