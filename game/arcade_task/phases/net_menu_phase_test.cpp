// The arcade task's network menu phase: the menu, its rows' hand-overs, the leaving sequence and
// the drawing.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/net_session.h"
#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/screen_fade.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace at = game::arcade_task;

// Guest addresses for the fake task and the objects behind the global pointers. The values are
// distinct, so a pointer in a logged argument shows which object was passed.
constexpr u32 TASK = 0x08E20000, STATE = 0x08D00000, SOUND = 0x08E90000, FADE = 0x08E80000;
constexpr u32 SESSION = 0x08E60000, LINK = 0x08EA0000, WORK = 0x08EB0000, MSG = 0x09000000;
// The phase jumps through a table in guest memory, so the order here has to be the state order:
// index 2 is the entry that waits to leave the session.
constexpr u32 STATE_ENTRIES[6] = {0x09a611dc, 0x09a611f8, 0x09a61578, 0x09a615a4, 0x09a61604, 0x09a61624};

// The first word of a record. Ids below 100 go into the action log; those from 100 on go into the
// draw log, so a test can check the two apart.
enum Id : u32 {
  WATCH = 1, SLOTS_CLEAR, SOUND_REQ, FADE_BLACK, MOTION, MENU_RESET, RANDOM, S_STOP, S_LEAVE, S_RESET, LINK_CLOSE,
  LINK_POLL, NET_OFF, SCENE = 100, BACKDROP, WINDOW, TITLE, LIST, HELP
};
using Log = std::vector<std::vector<u32>>;

// Runs the real phase against faked callees that record their arguments. Results the phase
// branches on come from members, which a test changes between frames.
class ArcadeNetMenuPhaseTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(ADHOC_LAYER_PTR, LINK);
    psp_store_u32(WORK_AREA_PTR, WORK);
    for (u32 k = 0; k < 6; ++k) psp_store_u32(ARCADE_NET_MENU_STATES + 4 * k, STATE_ENTRIES[k]);
    // Entry k holds 0x400 + k, so an id in a log leads back to its index: the title, 45, appears
    // as 0x42D. The 120 entries cover the highest index the phase reads, 112.
    for (u32 k = 0; k < 120; ++k) psp_store_u16(ARCADE_MSG_IDS + 2 * k, 0x400 + k);
    // Marks the current phase with 0x100, 0x101, 0x102. A third word still at 0x102 means that no
    // hand-over took place.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i, 0x100 + i);
    act(at::arcade_net_error_check::address, WATCH, 1, &watch);
    fake_fn(eb::play_clock_tick::address, [this] { EXPECT_EQ(reg(R_A0), STATE); });
    act(at::arcade_player_slots_clear::address, SLOTS_CLEAR, 1);
    // Checks the parts that are the same for each request, including the ninth argument in the
    // stack slot at sp + 0, and logs just the bank and the sound number.
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      EXPECT_EQ(reg(R_A0), SOUND);
      for (u32 r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      log.push_back({SOUND_REQ, reg(R_A1), reg(R_A2)});
    });
    act(eb::screen_fade_start_black::address, FADE_BLACK, 3);
    act(at::arcade_own_char_motion_play::address, MOTION, 2);
    act(at::arcade_menu_context_reset::address, MENU_RESET, 1);
    act(eb::random16::address, RANDOM, 2, &random);
    act(eb::lobby_session_send_type7::address, S_STOP, 1);
    act(eb::lobby_session_leave::address, S_LEAVE, 1);
    act(eb::lobby_session_reset::address, S_RESET, 1);
    act(eb::net_request_start_shutdown::address, LINK_CLOSE, 1);
    act(eb::net_request_poll_shutdown::address, LINK_POLL, 1, &link_down);
    act(eb::online_flag_clear::address, NET_OFF, 1);
    // Stands in for the null test on a phase pointer. It also pins the frame: the copy lies at sp
    // + 24 and the frame takes 56 bytes. One nonzero word out of three makes the pointer count as
    // set.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0), reg(R_SP) + 24);
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 56);
      u32 any = 0;
      for (u32 i = 0; i < 3; ++i) any |= psp_load_u32(reg(R_A0) + 4 * i);
      reg(R_V0) = any != 0;
    });
    // Returns a made-up text address that contains the id, so a drawn text can be traced: id 0x42D
    // becomes 0x0900042D.
    fake_fn(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = MSG + reg(R_A1);
    });
    fake_fn(at::arcade_scene_update::address, [this] { draws.push_back({SCENE, reg(R_A0)}); });
    fake_fn(at::arcade_backdrop_draw::address, [this] { draws.push_back({BACKDROP, reg(R_A0), reg(R_A1)}); });
    fake_fn(at::arcade_msg_window_draw::address, [this] { draws.push_back({WINDOW, reg(R_A0)}); });
    fake_fn(at::arcade_screen_title_draw::address, [this] { draws.push_back({TITLE, reg(R_A0), reg(R_A1)}); });
    // Copies the label ids during the call, because they lie in the phase's frame and are not
    // valid once it has returned.
    fake_fn(at::arcade_menu_list_draw::address, [this] {
      EXPECT_EQ(reg(R_T2), reg(R_SP) + 16);  // the label ids' place in the frame
      std::vector<u32> e = {LIST, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)};
      for (u32 i = 0; i < reg(R_T1); ++i) e.push_back(psp_load_u16(reg(R_T2) + 2 * i));
      draws.push_back(e);
    });
    fake_fn(at::arcade_msg_window_text::address, [this] { draws.push_back({HELP, reg(R_A0), reg(R_A1)}); });
  }
  // Fakes a function that logs its id and its first arguments, at most four. The result is read
  // through a pointer at call time, so a value set after SetUp counts; without a pointer v0 keeps
  // its old value.
  void act(u32 address, u32 id, u32 args, const u32* result = nullptr) {
    fake_fn(address, [this, id, args, result] {
      static constexpr int ARGS[] = {R_A0, R_A1, R_A2, R_A3};
      std::vector<u32> e = {id};
      for (u32 r = 0; r < args; ++r) e.push_back(reg(ARGS[r]));
      log.push_back(e);
      if (result != nullptr) reg(R_V0) = *result;
    });
  }
  // Runs one frame in the given state. The state goes into the next-state byte, because the phase
  // copies that byte over the current state as the frame starts.
  void run(u32 state) {
    psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, state);
    log.clear();
    draws.clear();
    reg(R_A0) = TASK;
    call(at::arcade_net_menu_phase::address);
  }
  // The action log without the watch's record, which comes first in a frame and would otherwise
  // have to be repeated in each expectation.
  Log update() const {
    Log l = log;
    if (!l.empty() && l.front()[0] == WATCH) l.erase(l.begin());
    return l;
  }
  void cursor(u32 c) { psp_store_u8(TASK + ARCADE_TASK_NET_MENU_CURSOR, c); }
  u32 cursor() const { return psp_load_u8(TASK + ARCADE_TASK_NET_MENU_CURSOR); }
  u32 next_state() const { return psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE); }
  // Reads the third word of the phase pointer, the one that the row test fills with a different
  // value for each phase.
  u32 phase() const { return psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 8); }
  void selectors(u32 a, u32 b) {
    psp_store_u8(TASK + ARCADE_TASK_CURSOR_MOVED, a);
    psp_store_u8(TASK + ARCADE_TASK_CURSOR_MOVED + 1, b);
  }
  Log log, draws;
  // The defaults let a frame run through: the watch reports nothing, the random number is odd and
  // the link is already down.
  u32 watch = 0, random = 3, link_down = 1;
};

// The state stays 4 although 1 was requested: the watch's answer ends the frame before the state
// copy, and its value 5 is still in v0 for the caller.
TEST_F(ArcadeNetMenuPhaseTest, WatchTakesTheFrameOver) {
  watch = 5;
  psp_store_u8(TASK + ARCADE_TASK_STATE, 4);
  run(1);
  EXPECT_EQ(log, (Log{{WATCH, TASK}}));
  EXPECT_EQ(reg(R_V0), 5u);
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_STATE), 4u);
}

// State 0 runs on into the menu, so the Down press of the same frame already moves the cursor from
// 0 to 1.
TEST_F(ArcadeNetMenuPhaseTest, StartClearsTheLoadAndGoesOnIntoTheMenu) {
  for (u32 f : {ARCADE_TASK_LOAD_REQUEST, ARCADE_TASK_LOAD_DONE, ARCADE_TASK_SPAWN_SLOT}) psp_store_u8(TASK + f, 1);
  psp_store_u32(PAD_PRESSED_WORD, 0x0040);
  run(0);
  EXPECT_EQ(update(), (Log{{SLOTS_CLEAR, TASK}, {SOUND_REQ, 0, 23}}));
  for (u32 f : {ARCADE_TASK_LOAD_REQUEST, ARCADE_TASK_LOAD_DONE, ARCADE_TASK_SPAWN_SLOT}) EXPECT_EQ(psp_load_u8(TASK + f), 0u);
  EXPECT_EQ(next_state(), 1u);
  EXPECT_EQ(cursor(), 1u);
}

TEST_F(ArcadeNetMenuPhaseTest, CursorKeys) {
  struct Case {
    u32 from, buttons, to;
    bool sound, handled;
  };
  // 0x0050 holds Up and Down together, and Up wins. Circle on row 3 is silent but still counts as
  // handled. 0x9FAF has each of the sixteen bits set except the four the menu reads.
  const Case cases[] = {{0, 0x0010, 3, true, true},  {3, 0x0040, 0, true, true},  {1, 0x0050, 0, true, true},
                        {3, 0x2000, 3, false, true}, {1, 0x2000, 3, true, true},  {2, 0x9FAF, 2, false, false},
                        {2, 0x0000, 2, false, false}};
  for (const Case& c : cases) {
    // Puts both values into one trace number: cursor 3 with Down gives 0x300040.
    SCOPED_TRACE(c.from * 0x100000 + c.buttons);
    cursor(c.from);
    selectors(0, 0);
    psp_store_u32(PAD_PRESSED_WORD, c.buttons);
    run(1);
    EXPECT_EQ(cursor(), c.to);
    EXPECT_EQ(update(), (c.sound ? Log{{SOUND_REQ, 0, 23}} : Log{}));
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_CURSOR_MOVED), c.handled ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_CURSOR_MOVED + 1), c.handled ? 1u : 0u);
    EXPECT_EQ(next_state(), 1u);
  }
}

TEST_F(ArcadeNetMenuPhaseTest, CrossOnTheRows) {
  struct Case {
    u32 row, random;
    Log action;
    u32 next, phase, voice;
  };
  // An odd random number picks voice 110 and an even one 111. Cursor 0x7F matches no row, so the
  // state and phase stay, yet the confirm sound and the voice are still requested.
  const Case cases[] = {
      {0, 5, {{MOTION, TASK, 698}}, 0, ARCADE_NET_MENU_PHASE_ROW0, 110},
      {1, 4, {{MOTION, TASK, 698}}, 0, ARCADE_NET_MENU_PHASE_ROW1, 111},
      {2, 0xFFFF, {{MOTION, TASK, 698}, {MENU_RESET, TASK}}, 0, ARCADE_NET_MENU_PHASE_ROW2, 110},
      {3, 0, {{S_STOP, SESSION}, {FADE_BLACK, FADE, 16, 1}}, 2, 0x102, 111},
      {0x7F, 1, {}, 1, 0x102, 110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i, 0x100 + i);
    // Each phase constant gets its own address as third word, which makes it non-null and shows
    // afterwards which one was copied.
    for (u32 p : {ARCADE_NET_MENU_PHASE_ROW0, ARCADE_NET_MENU_PHASE_ROW1, ARCADE_NET_MENU_PHASE_ROW2}) psp_store_u32(p + 8, p);
    cursor(c.row);
    random = c.random;
    selectors(0, 0);
    // 7 and 9 are values the phase doesn't write, so they show that the other rows leave these
    // fields alone.
    psp_store_u8(TASK + ARCADE_TASK_STARTER, 7);
    psp_store_u32(TASK + ARCADE_TASK_LOCAL_RESTART, 9);
    psp_store_u32(PAD_PRESSED_WORD, 0x4000);
    run(1);
    Log expected = c.action;
    expected.push_back({SOUND_REQ, 0, 19});
    expected.push_back({RANDOM, WORK, 1});
    expected.push_back({SOUND_REQ, 7, c.voice});
    EXPECT_EQ(update(), expected);
    EXPECT_EQ(next_state(), c.next);
    EXPECT_EQ(phase(), c.phase);
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_STARTER), c.row == 0 ? 1u : c.row == 1 ? 0u : 7u);
    EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_LOCAL_RESTART), c.row == 0 ? 0u : 9u);
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_CURSOR_MOVED), 1u);
  }
}

// The phase constants are left unset here, so the null test rejects the copy. The next state still
// becomes 0, which starts this same menu again.
TEST_F(ArcadeNetMenuPhaseTest, NullPhaseStartsTheMenuAfresh) {
  cursor(0);
  psp_store_u32(PAD_PRESSED_WORD, 0x4000);
  run(1);
  EXPECT_EQ(phase(), 0x102u);
  EXPECT_EQ(next_state(), 0u);
}

// Each waiting state is run twice, first with its condition unmet and then met. An unmet condition
// must leave the next state as it was.
TEST_F(ArcadeNetMenuPhaseTest, LeavingSequence) {
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x10);
  run(2);
  EXPECT_TRUE(update().empty());
  EXPECT_EQ(next_state(), 2u);
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0);
  run(2);
  EXPECT_EQ(update(), (Log{{S_LEAVE, SESSION}}));
  EXPECT_EQ(next_state(), 3u);
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x04);
  run(3);
  EXPECT_TRUE(update().empty());
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0);
  // 0x181 has the session bit 0x80 and two others set; the expected 0x101 shows that just that bit
  // is cleared.
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0x181);
  run(3);
  EXPECT_EQ(update(), (Log{{S_RESET, SESSION}, {LINK_CLOSE, LINK}}));
  EXPECT_EQ(next_state(), 4u);
  EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_FLAGS), 0x101u);
  link_down = 0;
  run(4);
  EXPECT_EQ(update(), (Log{{LINK_POLL, LINK}}));
  EXPECT_EQ(next_state(), 4u);
  link_down = 1;
  run(4);
  EXPECT_EQ(next_state(), 5u);
  psp_store_u32(FADE + SCREEN_FADE_STATE, 2);
  run(5);
  EXPECT_TRUE(update().empty());
  EXPECT_EQ(next_state(), 5u);
  psp_store_u32(FADE + SCREEN_FADE_STATE, 0);
  // One nonzero word is enough for the left phase to be accepted by the null test.
  psp_store_u32(ARCADE_NET_MENU_PHASE_LEFT, 0x33);
  run(5);
  EXPECT_EQ(update(), (Log{{NET_OFF, WORK}, {FADE_BLACK, FADE, 16, 0}}));
  EXPECT_EQ(next_state(), 0u);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR), 0x33u);
}

TEST_F(ArcadeNetMenuPhaseTest, DrawingAndTheHelpLine) {
  struct Case {
    u32 state, moved, moved2, cursor, help;
    bool menu;
  };
  // The second selector decides first: while it is 0 the hint is 28, whatever the first holds.
  // State 0x80 sign-extends to a huge unsigned value, so it runs no update and draws no menu, like
  // state 6.
  const Case cases[] = {{1, 1, 0, 2, 28, true}, {1, 0, 1, 2, 112, true}, {1, 1, 1, 0, 80, true}, {2, 1, 1, 1, 81, true},
                        {4, 1, 1, 2, 23, true}, {3, 1, 1, 3, 83, true},  {1, 1, 1, 0x7F, 28, true},
                        {5, 1, 1, 0, 0, false}, {0x80, 1, 1, 0, 0, false}, {6, 1, 1, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state * 0x100 + c.cursor);
    selectors(c.moved, c.moved2);
    cursor(c.cursor);
    // No button, a pending request, a link still up and a running fade keep each state where it
    // is, so the case tests the drawing alone.
    psp_store_u32(PAD_PRESSED_WORD, 0);
    psp_store_u32(SESSION + NET_SESSION_REQUESTS, 1);
    link_down = 0;
    psp_store_u32(FADE + SCREEN_FADE_STATE, 1);
    run(c.state);
    Log expected = {{SCENE, TASK}, {BACKDROP, TASK, 3}, {WINDOW, TASK}, {TITLE, TASK, MSG + 0x400 + 45}};
    if (c.menu) {
      expected.push_back({LIST, TASK, 312, 24, 36, c.cursor, 4, 0x400 + 47, 0x400 + 48, 0x400 + 18, 0x400 + 9});
      expected.push_back({HELP, TASK, MSG + 0x400 + c.help});
    }
    EXPECT_EQ(draws, expected);
  }
}

}  // namespace
