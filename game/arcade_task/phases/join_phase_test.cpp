// The arcade task's join phase: its head, the link and session steps, the automatic and the
// picked join, refusals, the success path and the drawing.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/net_session.h"
#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/screen_fade.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

namespace {

namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace at = game::arcade_task;

// Each record gets its own guest address, so a log entry shows which global pointer the phase
// passed. SetUp stores these addresses in the globals the phase loads from.
constexpr u32 TASK = 0x08E20000, STATE = 0x08D00000, SOUND = 0x08E90000, FADE = 0x08E80000, PANEL = 0x08E70000;
constexpr u32 SESSION = 0x08E60000, LINK = 0x08EA0000, WORK = 0x08EB0000, MENU = 0x08EC0000, GRID = 0x08ED0000;
// Base of the fake message texts: the text of id 0x43B is "at" 0x0900043B, so a pointer in the log
// names its message.
constexpr u32 MSG = 0x09000000;
// The jump table the phase dispatches through, indexed by state number. It is not in address
// order: state 16, the retry, lies between the entries of states 6 and 7.
constexpr u32 STATE_ENTRIES[17] = {0x09a60784, 0x09a607bc, 0x09a60804, 0x09a60830, 0x09a6084c, 0x09a608b0,
                                   0x09a60bbc, 0x09a60dd0, 0x09a60dfc, 0x09a60e20, 0x09a60e88, 0x09a60eac,
                                   0x09a60ec4, 0x09a60f0c, 0x09a60fa4, 0x09a6101c, 0x09a60db0};

// Ids up to MESSAGE are recorded in `log`; those from BACKDROP on go to `draws`. The tests can
// then compare a state's update without listing the drawing that follows in the same frame.
enum Id : u32 {
  WLAN = 1, WATCH, PANEL_INIT, PANEL_CLEAR, PROMPT, SOUND_REQ, FADE_BLACK, NET_ON, NET_OFF, LINK_OPEN, LINK_POLL,
  LINK_CLOSE, LINK_CLOSE_POLL, S_INIT, S_START, S_JOIN, S_RESET, S_OPEN, S_COMPLETE, S_SCAN, PROFILE, GRID_INIT,
  RANDOM, MESSAGE, BACKDROP = 100, LIST, WINDOW, HELP, HOSTS, PANEL_DRAW
};
using Log = std::vector<std::vector<u32>>;

// Runs the real phase function in guest memory with its neighbours replaced by fakes. A test sets
// the records, runs one frame, then compares the ordered calls in `log` and `draws` and the bytes
// the phase left behind. Because whole lists are compared, an extra, missing or reordered call
// fails as well as a wrong argument.
class ArcadeJoinPhaseTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(TEXT_PANEL_PTR, PANEL);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(ADHOC_LAYER_PTR, LINK);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(LOBBY_LIST_WINDOW_PTR, GRID);
    // The phase loads its jump target from guest memory, so without this table no state could be
    // entered.
    for (u32 k = 0; k < 17; ++k) psp_store_u32(ARCADE_JOIN_PHASE_STATES + 4 * k, STATE_ENTRIES[k]);
    // Ids start at 0x400 so that an index passed without the table lookup shows up as a wrong
    // value. The 100 entries reach index 99, the highest the phase uses (the third menu label).
    for (u32 k = 0; k < 100; ++k) psp_store_u16(ARCADE_MSG_IDS + 2 * k, 0x400 + k);
    // Marks the task's phase pointer with 0x100, 0x101 and 0x102, so a test can tell a kept
    // pointer from one that was overwritten.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i, 0x100 + i);
    act(at::arcade_wlan_check::address, WLAN, 1);
    // The address of `watch` is handed over, not its value, so a test can change the answer after
    // SetUp. The two link polls and the random number work the same way.
    act(at::arcade_net_error_check::address, WATCH, 1, &watch);
    fake_fn(eb::play_clock_tick::address, [] {});
    // Not logged itself: the returned pointer carries the id, and the call that uses the text
    // shows it. Message 59 becomes id 0x43B and then pointer MSG + 0x43B.
    fake_fn(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = MSG + reg(R_A1);
    });
    act(gs::text_panel_init::address, PANEL_INIT, 4);
    act(gs::text_panel_clear::address, PANEL_CLEAR, 1);
    act(gs::record_byte5_set::address, PROMPT, 2);
    // The request takes nine arguments: eight in a0 to t3 and the ninth on the stack at sp+0. Only
    // a1 and a2 vary between the phase's requests, so the rest are checked here and those two are
    // logged.
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      EXPECT_EQ(reg(R_A0), SOUND);
      for (u32 r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      log.push_back({SOUND_REQ, reg(R_A1), reg(R_A2)});
    });
    act(eb::screen_fade_start_black::address, FADE_BLACK, 3);
    act(eb::online_flag_set::address, NET_ON, 1);
    act(eb::online_flag_clear::address, NET_OFF, 1);
    act(eb::net_request_start_mode1::address, LINK_OPEN, 1);
    act(eb::net_request_poll::address, LINK_POLL, 1, &link_up);
    act(eb::net_request_start_shutdown::address, LINK_CLOSE, 1);
    act(eb::net_request_poll_shutdown::address, LINK_CLOSE_POLL, 1, &link_down);
    act(eb::lobby_session_init::address, S_INIT, 1);
    act(eb::lobby_session_start::address, S_START, 2);
    act(eb::lobby_session_join::address, S_JOIN, 2);
    act(eb::lobby_session_reset::address, S_RESET, 1);
    act(eb::lobby_session_open::address, S_OPEN, 4);
    act(eb::lobby_session_complete_now::address, S_COMPLETE, 1);
    act(eb::lobby_session_post_kind7::address, S_SCAN, 1);
    act(eb::own_profile_refresh::address, PROFILE, 1);
    act(eb::record_grid_init::address, GRID_INIT, 1);
    act(eb::random16::address, RANDOM, 2, &random);
    // The message lives in the phase's frame, so its two words are read during the call, while
    // that frame is still open. The check on a3 pins the message to offset 16.
    fake_fn(eb::peer_message_send::address, [this] {
      log.push_back({MESSAGE, reg(R_A0), reg(R_A1), reg(R_A2), psp_load_u32(reg(R_A3)), psp_load_u32(reg(R_A3) + 4)});
      EXPECT_EQ(reg(R_A3), reg(R_SP) + 16);
    });
    // Stands in for the test on a phase pointer before it is taken over. It expects the three-word
    // copy at offset 32 of a 64-byte frame and answers true when at least one word is nonzero.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0), reg(R_SP) + 32);
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 64);
      u32 any = 0;
      for (u32 i = 0; i < 3; ++i) any |= psp_load_u32(reg(R_A0) + 4 * i);
      reg(R_V0) = any != 0;
    });
    fake_fn(at::arcade_backdrop_draw::address, [this] { draws.push_back({BACKDROP, reg(R_A0), reg(R_A1)}); });
    // The label ids are halfwords in the phase's frame, so they are copied into the entry now; t1
    // gives their number.
    fake_fn(at::arcade_menu_list_draw::address, [this] {
      EXPECT_EQ(reg(R_T2), reg(R_SP) + 24);  // the label ids' place in the frame
      std::vector<u32> e = {LIST, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)};
      for (u32 i = 0; i < reg(R_T1); ++i) e.push_back(psp_load_u16(reg(R_T2) + 2 * i));
      draws.push_back(e);
    });
    fake_fn(at::arcade_msg_window_draw::address, [this] { draws.push_back({WINDOW, reg(R_A0)}); });
    fake_fn(at::arcade_msg_window_text::address, [this] { draws.push_back({HELP, reg(R_A0), reg(R_A1)}); });
    fake_fn(at::arcade_list_window_draw::address, [this] { draws.push_back({HOSTS, reg(R_A0)}); });
    fake_fn(gs::text_panel_draw::address, [this] { draws.push_back({PANEL_DRAW, reg(R_A0)}); });
  }
  // A neighbour logged with its first `args` argument registers; `result`, when given, is its v0.
  void act(u32 address, u32 id, u32 args, const u32* result = nullptr) {
    // The entry is logged before v0 is written, and `result` is read at call time. Without a
    // `result`, v0 keeps whatever it held. ARGS has four registers, so `args` must not exceed 4.
    fake_fn(address, [this, id, args, result] {
      static constexpr int ARGS[] = {R_A0, R_A1, R_A2, R_A3};
      std::vector<u32> e = {id};
      for (u32 r = 0; r < args; ++r) e.push_back(reg(ARGS[r]));
      log.push_back(e);
      if (result != nullptr) reg(R_V0) = *result;
    });
  }
  // Runs one frame in `state`. The next-state byte selects the entry, since the head copies it
  // over the current state; the current state, read before that copy, decides whether the watch
  // runs. As both start equal, next_state() returns `state` again unless the frame chose another.
  void run(u32 state) {
    psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, state);
    psp_store_u8(TASK + ARCADE_TASK_STATE, state);  // as the frame before left it
    log.clear();
    draws.clear();
    reg(R_A0) = TASK;
    call(at::arcade_join_phase::address);
  }
  // The calls of a state's update alone: without the head's check and watch.
  Log update() const {
    // Strips every leading check or watch entry, so a watch call made by state 6 itself would
    // vanish too; a test that needs to see it must compare `log`.
    Log l = log;
    while (!l.empty() && (l.front()[0] == WLAN || l.front()[0] == WATCH)) l.erase(l.begin());
    return l;
  }
  void picks(bool on) { psp_store_u8(STATE + GAME_STATE_SETTING_SWITCH, on ? 1 : 0); }
  void hosts(u32 n) { psp_store_u8(SESSION + NET_SESSION_SCAN_COUNT, n); }
  // The phase reads this byte sign-extended, so 0x80 and above count as negative cursors.
  void host_cursor(u32 c) { psp_store_u8(STATE + GAME_STATE_LIST_WINDOW_CURSOR, c); }
  u32 host_cursor() const { return psp_load_u8(STATE + GAME_STATE_LIST_WINDOW_CURSOR); }
  u32 next_state() const { return psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE); }
  u32 flags() const { return psp_load_u32(STATE + GAME_STATE_FLAGS); }
  Log log, draws;
  // By default the watch reports nothing and both link polls succeed at once, so a waiting state
  // moves on unless a test says otherwise.
  u32 watch = 0, link_up = 1, link_down = 1, random = 0x1234;
};

TEST_F(ArcadeJoinPhaseTest, WatchTakesTheFrameOverAndIsItsResult) {
  watch = 7;
  // The two bytes differ so that a state copy would be visible: the current state would turn from
  // 2 into 3.
  psp_store_u8(TASK + ARCADE_TASK_STATE, 2);
  psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, 3);
  reg(R_A0) = TASK;
  call(at::arcade_join_phase::address);
  EXPECT_EQ(log, (Log{{WLAN, TASK}, {WATCH, TASK}}));
  EXPECT_EQ(reg(R_V0), 7u);
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_STATE), 2u);  // not even the state copy
}

TEST_F(ArcadeJoinPhaseTest, NoWatchWhileTheJoinsResultIsAwaited) {
  watch = 1;
  // The current state must be 6 before the call, because the head tests it ahead of the copy. With
  // any other value the watch would answer 1 and end the frame before the drawing.
  psp_store_u8(TASK + ARCADE_TASK_STATE, 6);
  psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, 6);
  // The connect bit is still set, so state 6 ends without reading a result and the log holds only
  // the head's check.
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x02);
  log.clear();
  reg(R_A0) = TASK;
  call(at::arcade_join_phase::address);
  EXPECT_EQ(log, (Log{{WLAN, TASK}}));
  EXPECT_FALSE(draws.empty());
}

TEST_F(ArcadeJoinPhaseTest, StartShowsTheConnectingNoticeAndBringsTheLinkUp) {
  psp_store_u8(TASK + ARCADE_TASK_JOIN_INDEX, 3);
  psp_store_u8(TASK + ARCADE_TASK_SUB_STEP, 3);
  // Bits other than 0x80 must survive: 0x101 | 0x80 gives 0x181.
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0x101);
  // State 0 runs on into state 1 in the same frame, which is why network mode and the link start
  // here and the next state is 2, not 1.
  run(0);
  EXPECT_EQ(update(), (Log{{PANEL_INIT, PANEL, 1, MSG + 0x400 + 59, 18}, {NET_ON, WORK}, {LINK_OPEN, LINK}}));
  EXPECT_EQ(next_state(), 2u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_JOIN_INDEX), 0u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SUB_STEP), 0u);
  EXPECT_EQ(flags(), 0x181u);
}

TEST_F(ArcadeJoinPhaseTest, TheFrameRunsTheStateTheLastFrameChose) {
  // With the link still down, state 2 only polls, so the single log entry proves which state ran.
  link_up = 0;
  psp_store_u8(TASK + ARCADE_TASK_STATE, 0);
  psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, 2);
  reg(R_A0) = TASK;
  call(at::arcade_join_phase::address);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_STATE), 2u);
  EXPECT_EQ(update(), (Log{{LINK_POLL, LINK}}));
}

TEST_F(ArcadeJoinPhaseTest, LinkAndSessionSteps) {
  link_up = 0;
  run(2);
  EXPECT_EQ(update(), (Log{{LINK_POLL, LINK}}));
  EXPECT_EQ(next_state(), 2u);
  link_up = 1;
  run(2);
  EXPECT_EQ(update(), (Log{{LINK_POLL, LINK}, {S_INIT, SESSION}}));
  EXPECT_EQ(next_state(), 3u);
  run(3);
  EXPECT_EQ(update(), (Log{{S_START, SESSION, 1}}));
  EXPECT_EQ(next_state(), 4u);
}

TEST_F(ArcadeJoinPhaseTest, HostListJoinsAutomaticallyOrShowsTheList) {
  hosts(3);
  // Every request bit is set, including 0x01, the one state 4 waits on.
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0xFFFFFFFF & ~0u);
  run(4);
  EXPECT_TRUE(update().empty());  // the open still runs
  // Only bit 0x01 is clear; the other pending requests must not hold state 4 back.
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0xFE);
  // Index 2 is the last one a list of three hosts allows.
  psp_store_u8(TASK + ARCADE_TASK_JOIN_INDEX, 2);
  run(4);
  EXPECT_EQ(update(), (Log{{S_JOIN, SESSION, 2}}));
  EXPECT_EQ(next_state(), 6u);
  picks(true);
  run(4);
  EXPECT_EQ(update(), (Log{{PANEL_CLEAR, PANEL}}));
  EXPECT_EQ(next_state(), 5u);
}

TEST_F(ArcadeJoinPhaseTest, NoHostFoundEndsLikeARefusalWithoutAJoin) {
  // With a count of 0 no index is listed, so the automatic path must reach the notice without a
  // join call.
  hosts(0);
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0x81);
  run(4);
  EXPECT_EQ(update(), (Log{{S_RESET, SESSION}, {LINK_CLOSE, LINK}, {PANEL_INIT, PANEL, 2, MSG + 0x400 + 76, 18}, {PROMPT, PANEL, 0}}));
  EXPECT_EQ(next_state(), 15u);
  EXPECT_EQ(flags(), 0x01u);
}

TEST_F(ArcadeJoinPhaseTest, HostListCursorInTwoColumns) {
  struct Case {
    u32 n, from, repeat, to;
  };
  // The left column holds n / 2 hosts, rounded down, and the right column the rest. With five
  // hosts that is 0 to 1 and 2 to 4: down from 4 wraps to 2, the top of its own column, while
  // right from 4 goes to 4 - 2 = 2, since left and right both just switch columns.
  const Case cases[] = {
      {4, 0, 0x10, 1}, {4, 2, 0x10, 3}, {4, 1, 0x40, 0}, {4, 3, 0x40, 2}, {4, 1, 0x20, 3}, {4, 3, 0x80, 1},
      {5, 4, 0x20, 2}, {5, 1, 0x80, 3}, {5, 4, 0x40, 2}, {5, 3, 0x10, 2}, {5, 2, 0x40, 3}, {4, 0, 0x50, 1},
      {4, 0, 0x60, 1},  // down before left/right
  };
  for (const Case& c : cases) {
    // Packs the case into one number: hosts, cursor and buttons. The first case reads 0x40010.
    SCOPED_TRACE(c.n * 0x10000 + c.from * 0x100 + c.repeat);
    hosts(c.n);
    host_cursor(c.from);
    // Despite its name, this word is the button mask itself: the phase tests its bits without
    // following a pointer.
    psp_store_u32(PAD_LATCHED_PTR, c.repeat);
    psp_store_u32(PAD_PRESSED_WORD, 0x6000);  // directions win over cross and circle
    run(5);
    EXPECT_EQ(host_cursor(), c.to);
    EXPECT_EQ(update(), (Log{{SOUND_REQ, 0, 23}}));
    EXPECT_EQ(next_state(), 5u);
  }
}

TEST_F(ArcadeJoinPhaseTest, HostListCrossJoinsAndCircleLeaves) {
  hosts(4);
  host_cursor(3);
  psp_store_u32(PAD_LATCHED_PTR, 0);
  // Cross and Circle together: Cross is tested first, so the host is joined and the phase does not
  // leave.
  psp_store_u32(PAD_PRESSED_WORD, 0x6000);
  run(5);
  EXPECT_EQ(update(), (Log{{S_JOIN, SESSION, 3}, {PANEL_INIT, PANEL, 1, MSG + 0x400 + 59, 18}, {SOUND_REQ, 0, 19}}));
  EXPECT_EQ(next_state(), 6u);
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0xFF);
  psp_store_u32(PAD_PRESSED_WORD, 0x2000);
  run(5);
  EXPECT_EQ(update(), (Log{{S_RESET, SESSION}, {LINK_CLOSE, LINK}, {SOUND_REQ, 0, 20}}));
  EXPECT_EQ(next_state(), 14u);
  EXPECT_EQ(flags(), 0x7Fu);
  // Neither Cross nor Circle is in this mask. It does contain the up and down bits, but directions
  // are taken from the latched word alone, so nothing happens.
  psp_store_u32(PAD_PRESSED_WORD, 0x9F5F);
  run(5);
  EXPECT_TRUE(update().empty());
  EXPECT_EQ(next_state(), 5u);
}

TEST_F(ArcadeJoinPhaseTest, HostListNeverJoinsAHostThatIsNotListed) {
  // 4 is one past the last host; 0xFF and 0x80 sign-extend to -1 and -128 and fail the lower
  // bound. Cross is then ignored without a sound, and the list stays open.
  for (u32 c : {4u, 0xFFu, 0x80u}) {
    SCOPED_TRACE(c);
    hosts(4);
    host_cursor(c);
    psp_store_u32(PAD_LATCHED_PTR, 0);
    psp_store_u32(PAD_PRESSED_WORD, 0x4000);
    run(5);
    EXPECT_TRUE(update().empty());
    EXPECT_EQ(next_state(), 5u);
  }
}

TEST_F(ArcadeJoinPhaseTest, AutomaticRefusalsTryTheNextHostThenShowTheNotice) {
  hosts(3);
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0x80);
  psp_store_u32(SESSION + NET_SESSION_RESULT_CODE, 0x8052);
  // The index goes from 0 to 1 and then to 2, both below the count of 3, so each refusal leads to
  // a retry. The third refusal makes it 3 and ends in the notice. The count is read after the
  // session reset, and the fake reset leaves it alone.
  for (u32 i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    run(6);
    EXPECT_EQ(update(), (Log{{S_RESET, SESSION}, {LINK_CLOSE, LINK}}));
    EXPECT_EQ(next_state(), 16u);
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_JOIN_INDEX), i);
    // The retry returns to state 1, not 0: state 0 would set the join index back to 0 and ask the
    // same host again.
    run(16);
    EXPECT_EQ(update(), (Log{{LINK_CLOSE_POLL, LINK}}));
    EXPECT_EQ(next_state(), 1u);
  }
  // The in-use bit stays set through the retries and is cleared only with the final notice.
  EXPECT_EQ(flags(), 0x80u);
  run(6);
  EXPECT_EQ(update(), (Log{{S_RESET, SESSION}, {LINK_CLOSE, LINK}, {PANEL_INIT, PANEL, 2, MSG + 0x400 + 76, 18}, {PROMPT, PANEL, 0}}));
  EXPECT_EQ(next_state(), 15u);
  EXPECT_EQ(flags(), 0u);
}

TEST_F(ArcadeJoinPhaseTest, PickedHostsRefusalShowsTheNoticeWithoutClosingTheSession) {
  // The picked path neither counts up the join index nor looks at the host count, so one refusal
  // is enough for the notice.
  picks(true);
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0x81);
  psp_store_u32(SESSION + NET_SESSION_RESULT_CODE, 0x8052);
  run(6);
  EXPECT_EQ(update(), (Log{{PANEL_CLEAR, PANEL}, {LINK_CLOSE, LINK}, {PANEL_INIT, PANEL, 2, MSG + 0x400 + 76, 18}, {PROMPT, PANEL, 0}}));
  EXPECT_EQ(next_state(), 15u);
  EXPECT_EQ(flags(), 0x01u);
}

TEST_F(ArcadeJoinPhaseTest, JoinResult) {
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x02);
  run(6);
  EXPECT_TRUE(update().empty());
  EXPECT_EQ(next_state(), 6u);
  // Only the connect bit is clear; state 6 does not wait for the other requests.
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0xFD);
  psp_store_u32(SESSION + NET_SESSION_RESULT_CODE, 0x8003);
  run(6);
  // Compares the full log because update() would drop this watch call. The head skips the watch in
  // state 6, so the entry comes from the state itself.
  EXPECT_EQ(log, (Log{{WLAN, TASK}, {WATCH, TASK}}));  // the watch takes the loss; the state stays
  EXPECT_EQ(next_state(), 6u);
  for (bool pick : {false, true}) {
    SCOPED_TRACE(pick);
    picks(pick);
    // The two sources hold different values, 2 and 3, so the stored index shows which one the
    // phase took.
    psp_store_u8(TASK + ARCADE_TASK_JOIN_INDEX, 2);
    host_cursor(3);
    psp_store_u32(SESSION + NET_SESSION_RESULT_CODE, 0x8001);  // anything else is joined
    run(6);
    EXPECT_TRUE(update().empty());
    EXPECT_EQ(next_state(), 7u);
    EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_JOIN_INDEX), pick ? 3u : 2u);
  }
}

TEST_F(ArcadeJoinPhaseTest, SuccessPath) {
  run(7);
  EXPECT_EQ(update(), (Log{{S_OPEN, SESSION, STATE + GAME_STATE_CHARACTER, STATE + 64, 124}}));
  EXPECT_EQ(next_state(), 8u);
  for (u32 s : {8u, 10u}) {
    // Here any pending request holds the state: 0x20 is neither the open nor the connect bit, yet
    // both idle states wait until the whole word is 0.
    psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x20);
    run(s);
    EXPECT_EQ(next_state(), s);
    psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0);
    run(s);
    EXPECT_EQ(next_state(), s + 1);
  }
  run(9);
  // The message's first word is 0 and its second is the random number, drawn from stream 1 of the
  // work area.
  EXPECT_EQ(update(), (Log{{S_COMPLETE, SESSION}, {PROFILE, STATE}, {GRID_INIT, GRID}, {RANDOM, WORK, 1}, {MESSAGE, SESSION, 0, 2, 0, 0x1234}}));
  EXPECT_EQ(next_state(), 10u);
  run(11);
  EXPECT_EQ(update(), (Log{{S_SCAN, SESSION}}));
  EXPECT_EQ(next_state(), 12u);
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x40);
  run(12);
  EXPECT_TRUE(update().empty());
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0);
  run(12);
  // The last fade argument is 1 on the way out; state 13 passes 0 to bring the picture back.
  EXPECT_EQ(update(), (Log{{FADE_BLACK, FADE, 16, 1}, {PANEL_CLEAR, PANEL}}));
  EXPECT_EQ(next_state(), 13u);
}

TEST_F(ArcadeJoinPhaseTest, FadeThenTheJoinedPhase) {
  psp_store_u8(TASK + ARCADE_TASK_NET_MENU_CURSOR, 3);
  // State 2 counts as a fade still running and state 3 as one that has ended.
  psp_store_u32(FADE + SCREEN_FADE_STATE, 2);
  run(13);
  EXPECT_TRUE(update().empty());
  EXPECT_EQ(next_state(), 13u);
  psp_store_u32(FADE + SCREEN_FADE_STATE, 3);
  run(13);  // a null pointer: the phase stays, but the state, the fade and the cursor go on
  EXPECT_EQ(update(), (Log{{FADE_BLACK, FADE, 16, 0}}));
  EXPECT_EQ(next_state(), 0u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_NET_MENU_CURSOR), 0u);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 8), 0x102u);
  // One nonzero word makes the pointer valid, and then all three words are copied: word 0 changes
  // from 0x100 to 0.
  psp_store_u32(ARCADE_JOIN_PHASE_JOINED + 8, 0x09A61180);
  run(13);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 8), 0x09A61180u);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR), 0u);
}

TEST_F(ArcadeJoinPhaseTest, LeaveAndRefusalNoticeWaitForTheLink) {
  link_down = 0;
  // All three states wait for the link to go down and do nothing but poll until then.
  for (u32 s : {14u, 15u, 16u}) {
    run(s);
    EXPECT_EQ(update(), (Log{{LINK_CLOSE_POLL, LINK}}));
    EXPECT_EQ(next_state(), s);
  }
  link_down = 1;
  // Only the middle word is set, which is still enough for the pointer to be taken over.
  psp_store_u32(ARCADE_JOIN_PHASE_LEFT + 4, 0xFFFFFFFF);
  run(14);
  EXPECT_EQ(update(), (Log{{LINK_CLOSE_POLL, LINK}, {NET_OFF, WORK}}));
  EXPECT_EQ(next_state(), 0u);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4), 0xFFFFFFFFu);
  // Every button but Cross: the prompt appears, but the notice stays.
  psp_store_u32(PAD_PRESSED_WORD, 0xBFFF);
  run(15);
  EXPECT_EQ(update(), (Log{{LINK_CLOSE_POLL, LINK}, {PROMPT, PANEL, 1}}));
  EXPECT_EQ(next_state(), 15u);
  psp_store_u32(PAD_PRESSED_WORD, 0x4000);
  run(15);
  EXPECT_EQ(update(), (Log{{LINK_CLOSE_POLL, LINK}, {PROMPT, PANEL, 1}, {PANEL_CLEAR, PANEL}, {SOUND_REQ, 0, 19}}));
  // Closing the notice goes through state 14, which turns network mode off and hands over to the
  // left phase.
  EXPECT_EQ(next_state(), 14u);
}

TEST_F(ArcadeJoinPhaseTest, Drawing) {
  struct Case {
    bool pick;
    u32 state;
    bool menu, hosts;
  };
  // The menu is drawn when the player does not pick hosts or the state is below 5; the host list
  // needs only state 5. So state 5 without picking draws both. 0xFF sign-extends to -1: it is
  // below 5 for the menu, yet as an unsigned number it is outside the table, so no state runs, as
  // with 17.
  const Case cases[] = {{false, 3, true, false}, {false, 5, true, true}, {false, 14, true, false},
                        {true, 4, true, false},  {true, 5, false, true}, {true, 15, false, false},
                        {true, 0xFF, true, false}, {false, 17, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state + (c.pick ? 0x100 : 0));
    picks(c.pick);
    // The cursor byte is sign-extended on its way to the menu: 0xFE arrives as 0xFFFFFFFE.
    psp_store_u8(TASK + ARCADE_TASK_PHASE_CURSOR, 0xFE);
    link_up = 0;
    link_down = 0;
    hosts(2);
    host_cursor(0);
    psp_store_u32(PAD_LATCHED_PTR, 0);
    psp_store_u32(PAD_PRESSED_WORD, 0);
    psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0xFF);
    run(c.state);
    Log expected = {{BACKDROP, TASK, 2}};
    if (c.menu) {
      expected.push_back({LIST, TASK, 312, 24, 36, 0xFFFFFFFE, 4, 0x400 + 44, 0x400 + 45, 0x400 + 99, 0x400 + 46});
      expected.push_back({WINDOW, TASK});
      expected.push_back({HELP, TASK, MSG + 0x400 + 56});
    }
    if (c.hosts) expected.push_back({HOSTS, TASK});
    expected.push_back({PANEL_DRAW, PANEL});
    // The order counts too: backdrop first, the panel last and so on top of the menu or list.
    EXPECT_EQ(draws, expected);
  }
}

}  // namespace
