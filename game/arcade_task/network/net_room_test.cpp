// The network room: its per-frame dispatch, its cases, the lost-connection notice and its drawing.
// The cases are entered as the game does, through the room's state table from its update.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game_records/eboot/net_session.h"
#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_msg_ids.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/screen_fade.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

namespace {

namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace at = game::arcade_task;

constexpr u32 TASK = 0x08E20000, SESSION = 0x08E60000, PANEL = 0x08E70000, FADE = 0x08E80000;
constexpr u32 SOUND = 0x08E90000, STATE = 0x08D00000, MSG = 0x09000000, NAME = 0x09100000;
constexpr u32 CASES = 0x09A7F000;  // stand-ins for the state table's handlers
// The host record at index 2, each being 100 bytes long. The tests write its member limit at +85
// and its member count at +86.
constexpr u32 PEER = SESSION + NET_SESSION_HOSTS + 2 * 100;
constexpr u32 FRAME = 80;
constexpr u32 STATES = 10;

enum Id : u32 {
  CHECK = 1, CLOCK, FIND, TEXT_INIT, MARK, CLEAR, SOUND_REQ, OP1000, OP2000, OP4000, VOICE, FADE_REQ, PAIR,
  ENTRY_STRING, STRCPY, PREVIEW, BACKDROP, MEMBERS, WINDOW, GUIDE, WINDOW_TEXT, PANEL_DRAW, TAIL, CASE, LEAVE, BYTE5,
  MEMSET, PREVIEW_END, RESTORE
};
using Log = std::vector<std::vector<u32>>;

class ArcadeNetRoomTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(TEXT_PANEL_PTR, PANEL);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(GAME_STATE_PTR, STATE);
    // Message ids are 16-bit, hence the step of 2. Number 40 gets id 0x428, and since the text
    // fake returns MSG plus the id, the text address in a log tells which table entry was read.
    for (u32 k : {40u, 41u, 88u, 89u}) psp_store_u16(ARCADE_MSG_IDS + 2 * k, 0x400 + k);
    // Distinct nonzero words, so a test can tell a kept camera from one overwritten with zeros.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i, 0x100 + i);
    fake_fn(at::arcade_net_error_check::address, [this] {
      log.push_back({CHECK, reg(R_A0)});
      reg(R_V0) = failure;
    });
    fake_fn(eb::play_clock_tick::address, [this] { log.push_back({CLOCK, reg(R_A0)}); });
    // A test sets peer to 0 to act out a session that has no record for the task's own address.
    fake_fn(eb::net_state_byte4824_call::address, [this] {
      log.push_back({FIND, reg(R_A0), reg(R_A1)});
      reg(R_V0) = peer;
    });
    fake_fn(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = MSG + reg(R_A1);
    });
    fake_fn(gs::text_panel_init::address, [this] { log.push_back({TEXT_INIT, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    fake_fn(gs::record_byte4_set::address, [this] { log.push_back({MARK, reg(R_A0), reg(R_A1)}); });
    fake_fn(gs::text_panel_clear::address, [this] { log.push_back({CLEAR, reg(R_A0)}); });
    // The arguments that are zero in every request are checked here once, so the log needs only
    // the two that vary.
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      EXPECT_EQ(reg(R_A0), SOUND);
      for (u32 r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      log.push_back({SOUND_REQ, reg(R_A1), reg(R_A2)});
    });
    fake_fn(eb::session_mode_off_request::address, [this] { log.push_back({OP1000, reg(R_A0)}); });
    fake_fn(eb::net_request_2000::address, [this] { log.push_back({OP2000, reg(R_A0)}); });
    fake_fn(eb::net_request_4000::address, [this] { log.push_back({OP4000, reg(R_A0)}); });
    fake_fn(eb::voice_query_positive::address, [this] {
      log.push_back({VOICE, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)});
      reg(R_V0) = voice;
    });
    fake_fn(eb::screen_fade_start_black::address, [this] { log.push_back({FADE_REQ, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    fake_fn(eb::music_fade_out_both::address, [this] { log.push_back({PAIR, reg(R_A0), reg(R_A1)}); });
    // Tests the raw words: a camera triple counts as set as soon as one of them is nonzero.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      u32 any = 0;
      for (u32 i = 0; i < 3; ++i) any |= psp_load_u32(reg(R_A0) + 4 * i);
      reg(R_V0) = any != 0;
    });
    fake_fn(at::arcade_entry_string::address, [this] {
      log.push_back({ENTRY_STRING, reg(R_A0), reg(R_A1), reg(R_A2)});
      reg(R_V0) = NAME;
    });
    fake_fn(eb::strcpy::address, [this] { log.push_back({STRCPY, reg(R_A0), reg(R_A1)}); });
    fake_fn(at::arcade_char_preview_update::address, [this] { log.push_back({PREVIEW, reg(R_A0)}); });
    fake_fn(at::arcade_backdrop_draw::address, [this] { log.push_back({BACKDROP, reg(R_A0), reg(R_A1)}); });
    fake_fn(at::arcade_member_panel_draw::address, [this] { log.push_back({MEMBERS, reg(R_A0), reg(R_A1)}); });
    fake_fn(at::arcade_msg_window_draw::address, [this] { log.push_back({WINDOW, reg(R_A0)}); });
    fake_fn(at::arcade_back_guide_draw::address, [this] { log.push_back({GUIDE, reg(R_A0)}); });
    fake_fn(at::arcade_msg_window_text::address, [this] { log.push_back({WINDOW_TEXT, reg(R_A0), reg(R_A1)}); });
    fake_fn(gs::text_panel_draw::address, [this] { log.push_back({PANEL_DRAW, reg(R_A0)}); });
    fake_fn(eb::session_leave_request::address, [this] { log.push_back({LEAVE, reg(R_A0)}); });
    fake_fn(gs::record_byte5_set::address, [this] { log.push_back({BYTE5, reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::memset::address, [this] { log.push_back({MEMSET, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    fake_fn(at::arcade_char_preview_end::address, [this] { log.push_back({PREVIEW_END, reg(R_A0)}); });
    fake_fn(at::arcade_loadout_restore::address, [this] { log.push_back({RESTORE, reg(R_A0)}); });
    // Indexed by state number, which is not the order of the cases in the procedure: state 9
    // stands there between states 2 and 3. The update jumps to whatever address the table holds,
    // so it must be filled before a frame runs.
    const u32 handlers[STATES] = {at::arcade_net_room_state0::address, at::arcade_net_room_state1::address,
                                  at::arcade_net_room_state2::address, at::arcade_net_room_state3::address,
                                  at::arcade_net_room_state4::address, at::arcade_net_room_state5::address,
                                  at::arcade_net_room_state6::address, at::arcade_net_room_state7::address,
                                  at::arcade_net_room_state8::address, at::arcade_net_room_state9::address};
    for (u32 k = 0; k < STATES; ++k) psp_store_u32(ARCADE_NET_ROOM_STATES + 4 * k, handlers[k]);
  }
  // Stand-ins for the table's handlers, each returning from the screen function.
  void stand_in_cases() {
    for (u32 k = 0; k < STATES; ++k) {
      psp_store_u32(ARCADE_NET_ROOM_STATES + 4 * k, CASES + 16 * k);
      // The update jumps here with its frame still open, so the handler has to close it: ra from
      // +28, s0 from +24, then 80 bytes off the stack. Without this the return would go to the
      // wrong place with the caller's s0 lost.
      fake_fn(CASES + 16 * k, [this, k] {
        log.push_back({CASE, k, reg(R_S0)});
        reg(R_RA) = psp_load_u32(reg(R_SP) + 28);
        reg(R_S0) = psp_load_u32(reg(R_SP) + 24);
        reg(R_SP) += FRAME;
      });
    }
  }
  // One frame in the given state, its log appended without the check and the clock, and the
  // drawing the case ends in as one {TAIL, the task the drawing is handed}.
  void run(u32 state) {
    set_state(state);
    // Earlier entries stay in the log, so several runs can be compared together; only those from
    // this index on are trimmed.
    const size_t from = log.size();
    update();
    // Guards the two indexed reads below when the update has ended early.
    ASSERT_GE(log.size(), from + 2);
    EXPECT_EQ(log[from], (std::vector<u32>{CHECK, TASK}));
    EXPECT_EQ(log[from + 1], (std::vector<u32>{CLOCK, STATE}));
    log.erase(log.begin() + from, log.begin() + from + 2);
    // The preview update is the drawing's first call, so everything from it on belongs to the
    // drawing and not to the case.
    const auto draw = std::find_if(log.begin() + from, log.end(), [](const std::vector<u32>& e) { return e[0] == PREVIEW; });
    ASSERT_NE(draw, log.end());
    // Read before the erase, which makes the iterator invalid.
    const u32 task = (*draw)[1];
    EXPECT_EQ(log.back(), (std::vector<u32>{PANEL_DRAW, PANEL}));
    log.erase(draw, log.end());
    log.push_back({TAIL, task});
  }
  void update() {
    reg(R_A0) = TASK;
    call(at::arcade_net_room_update::address);
  }
  // Writes the next-state byte because the update copies it into the current one after the failure
  // check.
  void set_state(u32 next) { psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, next); }
  u32 next_state() const { return psp_load_u8(TASK + ARCADE_TASK_NEXT_STATE); }
  u32 state() const { return psp_load_u8(TASK + ARCADE_TASK_STATE); }
  u32 camera(u32 i) const { return psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 4 * i); }
  Log log;
  // The defaults let a frame pass: no failure, a peer record found, and no voice playing.
  u32 failure = 0, peer = PEER, voice = 0;
};

// The check comes before the state copy, the clock and the drop-out test, so a drop-out event that
// would otherwise be consumed stays raised.
TEST_F(ArcadeNetRoomTest, FailureEndsTheFrameAtOnce) {
  failure = 1;
  set_state(1);
  psp_store_u32(SESSION + NET_SESSION_EVENTS, 0x400);
  update();
  EXPECT_EQ(log, (Log{{CHECK, TASK}}));
  EXPECT_EQ(state(), 0u);  // not even the state copy
  EXPECT_EQ(psp_load_u32(SESSION + NET_SESSION_EVENTS), 0x400u);
}

TEST_F(ArcadeNetRoomTest, DispatchRunsTheStatesCaseAfterTheClock) {
  stand_in_cases();
  for (u32 s = 0; s < 10; ++s) {
    SCOPED_TRACE(s);
    log.clear();
    set_state(s);
    update();
    // The handler must receive the task in s0, as the cases address all their fields through it.
    EXPECT_EQ(log, (Log{{CHECK, TASK}, {CLOCK, STATE}, {CASE, s, TASK}}));
    EXPECT_EQ(state(), s);
  }
}

TEST_F(ArcadeNetRoomTest, DropOutForcesTheNoticeUnlessTheModeKeepsIt) {
  struct Case {
    u32 mode, events, state, events_after;
  };
  stand_in_cases();
  // The drop-out bit alone is cleared, so 0xFFFF becomes 0xFBFF and the start event in 0x401
  // survives as 0x001. In mode 5 both the event and the state are left as they were.
  const Case cases[] = {{0, 0x401, 6, 0x001}, {4, 0xFFFF, 6, 0xFBFF}, {5, 0x401, 1, 0x401}, {0, 0x001, 1, 0x001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 0x10000 + c.events);
    log.clear();
    set_state(1);
    psp_store_u8(SESSION + NET_SESSION_CURRENT_STATE, c.mode);
    psp_store_u32(SESSION + NET_SESSION_EVENTS, c.events);
    update();
    EXPECT_EQ(state(), c.state);
    EXPECT_EQ(next_state(), 1u);
    EXPECT_EQ(psp_load_u32(SESSION + NET_SESSION_EVENTS), c.events_after);
    EXPECT_EQ(log.back(), (std::vector<u32>{CASE, c.state, TASK}));
  }
}

TEST_F(ArcadeNetRoomTest, StatesOutsideTheTableOnlyDraw) {
  // 10 is the first value past the table. 0x80 and 0xFF are sign-extended to large unsigned
  // numbers, so the single upper bound rejects them too and no address is read from beyond the
  // table.
  for (u32 s : {10u, 0x7Fu, 0x80u, 0xFFu}) {
    SCOPED_TRACE(s);
    log.clear();
    set_state(s);
    update();
    ASSERT_GE(log.size(), 3u);
    // The drawing follows the check and the clock directly, with no case between them.
    EXPECT_EQ(log[2], (std::vector<u32>{PREVIEW, TASK}));
    EXPECT_EQ(log.back(), (std::vector<u32>{PANEL_DRAW, PANEL}));
  }
}

TEST_F(ArcadeNetRoomTest, DrawShowsTheRolesHelpAndTheMemberPanel) {
  struct Case {
    u32 starter, state, contents;
  };
  // States outside the table reach the drawing without running a case. None of them lies in the
  // notice's range 6 to 8, not even 0xFA after sign extension, so the member panel keeps its
  // contents.
  const Case cases[] = {{1, 10, 1}, {0, 10, 1}, {0, 0xFA, 1}, {1, 0x85, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.starter * 0x100 + c.state);
    log.clear();
    psp_store_u8(TASK + ARCADE_TASK_STARTER, c.starter);
    set_state(c.state);
    update();
    Log expected = {{CHECK, TASK}, {CLOCK, STATE}, {PREVIEW, TASK}, {BACKDROP, TASK, 1}, {MEMBERS, TASK, c.contents}, {WINDOW, TASK}};
    if (c.starter) {
      // The back guide belongs to the starter alone; a member gets only the help line.
      expected.push_back({GUIDE, TASK});
      expected.push_back({WINDOW_TEXT, TASK, MSG + 0x400 + 88});
    } else {
      expected.push_back({WINDOW_TEXT, TASK, MSG + 0x400 + 89});
    }
    expected.push_back({PANEL_DRAW, PANEL});
    EXPECT_EQ(log, expected);
  }
}

TEST_F(ArcadeNetRoomTest, NoticeStatesDrawTheMemberPanelEmpty) {
  // The cases end in the drawing: let the table send every state straight there.
  for (u32 k = 0; k < 10; ++k) psp_store_u32(ARCADE_NET_ROOM_STATES + 4 * k, at::arcade_net_room_draw::address);
  for (u32 s = 0; s < 10; ++s) {
    SCOPED_TRACE(s);
    log.clear();
    set_state(s);
    update();
    ASSERT_GE(log.size(), 5u);
    // Entry 4 follows the check, the clock, the preview and the backdrop. Its last word is 0 in
    // the notice states, where the panel is drawn without contents.
    EXPECT_EQ(log[4], (std::vector<u32>{MEMBERS, TASK, s >= 6 && s <= 8 ? 0u : 1u}));
  }
}

// The set-up stores the waiting state and runs straight on into its case, so Circle is handled in
// the same frame and the next state ends as 2, not 1.
TEST_F(ArcadeNetRoomTest, SetUpGoesOnWaitingInTheSameFrame) {
  psp_store_u32(PAD_PRESSED_WORD, 0x2000);
  run(0);
  EXPECT_EQ(log, (Log{{OP1000, SESSION}, {SOUND_REQ, 0, 20}, {TAIL, TASK}}));
  EXPECT_EQ(next_state(), 2u);
  // Without input the set-up leaves the room waiting, whatever state came before.
  psp_store_u32(PAD_PRESSED_WORD, 0);
  set_state(9);
  run(0);
  EXPECT_EQ(next_state(), 1u);
}

TEST_F(ArcadeNetRoomTest, StarterStartOpensTheConfirmationByTheCounts) {
  struct Case {
    u32 peer_count, session_count, message, mark, yes_no;
  };
  // Equal counts open the panel on Yes with message 40; any difference, in either direction, opens
  // it on No with message 41. The panel's mark is the opposite of the task's flag: Yes is mark 0
  // and flag 1.
  const Case cases[] = {{3, 3, 40, 0, 1}, {2, 3, 41, 1, 0}, {0xFF, 0xFF, 40, 0, 1}, {4, 3, 41, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.peer_count * 0x100 + c.session_count);
    log.clear();
    set_state(1);
    psp_store_u8(TASK + ARCADE_TASK_STARTER, 1);
    psp_store_u8(PEER + 86, c.peer_count);
    psp_store_u8(SESSION + NET_SESSION_LAYER_STATUS, c.session_count);
    psp_store_u32(PAD_PRESSED_WORD, 0x2008);  // Start wins over Circle
    run(1);
    EXPECT_EQ(log, (Log{{FIND, SESSION, TASK + ARCADE_TASK_OWN_ADDRESS},
                        {TEXT_INIT, PANEL, 3, MSG + 0x400 + c.message, 18},
                        {MARK, PANEL, c.mark},
                        {SOUND_REQ, 0, 19},
                        {TAIL, TASK}}));
    EXPECT_EQ(next_state(), 9u);
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_YES_NO), c.yes_no);
    // The flag records which relation the panel opened with, and state 9 later compares the live
    // counts against it.
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_ROOM_CONFIRM_FLAG), c.yes_no);
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_ROOM_CONFIRM), c.session_count);
  }
}

// Without a record there is nothing to compare the counts with, so no panel opens, no sound plays
// and the room goes on waiting with the session's error byte set.
TEST_F(ArcadeNetRoomTest, StarterWithoutPeerRecordSetsTheFailureFlag) {
  peer = 0;
  set_state(1);
  psp_store_u8(TASK + ARCADE_TASK_STARTER, 1);
  psp_store_u32(PAD_PRESSED_WORD, 0x0008);
  run(1);
  EXPECT_EQ(log, (Log{{FIND, SESSION, TASK + ARCADE_TASK_OWN_ADDRESS}, {TAIL, TASK}}));
  EXPECT_EQ(psp_load_u8(SESSION + NET_SESSION_ERROR), 1u);
  EXPECT_EQ(next_state(), 1u);
}

TEST_F(ArcadeNetRoomTest, WaitingStateCircleAndTheStartEvent) {
  struct Case {
    u32 starter, events, buttons;
    Log expected;
    u32 next, events_after;
  };
  // 0xDFF7 in the last row is every low bit except Circle, 0x2000, and Start, 0x0008. In the
  // second row only the event's own bit is taken out, so 0x8001 leaves 0x8000.
  const Case cases[] = {
      {1, 0x0001, 0x2000, {{OP1000, SESSION}, {SOUND_REQ, 0, 20}, {TAIL, TASK}}, 2, 0x0001},  // the starter ignores the event
      {0, 0x8001, 0x2008, {{OP4000, SESSION}, {SOUND_REQ, 3, 31}, {TAIL, TASK}}, 4, 0x8000},  // the event wins over Circle
      {0, 0x0000, 0x2000, {{OP1000, SESSION}, {SOUND_REQ, 0, 20}, {TAIL, TASK}}, 2, 0},
      {0, 0x0000, 0x0008, {{TAIL, TASK}}, 1, 0},  // Start is the starter's only
      {1, 0x0000, 0xDFF7, {{TAIL, TASK}}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.starter * 0x100000 + c.events * 0x10 + c.next);
    log.clear();
    set_state(1);
    psp_store_u8(TASK + ARCADE_TASK_STARTER, c.starter);
    psp_store_u32(SESSION + NET_SESSION_EVENTS, c.events);
    psp_store_u32(PAD_PRESSED_WORD, c.buttons);
    run(1);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(next_state(), c.next);
    EXPECT_EQ(psp_load_u32(SESSION + NET_SESSION_EVENTS), c.events_after);
  }
}

TEST_F(ArcadeNetRoomTest, OperationWaitThenFailureOrTheJoinCamera) {
  set_state(2);
  // The result byte already says success, but it must not be read while a request is pending.
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x1000);
  psp_store_u8(SESSION + NET_SESSION_RESULT, 1);
  // One nonzero word in the middle, so the copy has to bring zeros into the words around it as
  // well.
  psp_store_u32(ARCADE_NET_ROOM_JOIN_VECTOR + 4, 0x3F800000);
  run(2);
  EXPECT_EQ(next_state(), 2u);  // pending
  EXPECT_EQ(camera(0), 0x100u);
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0);
  psp_store_u8(SESSION + NET_SESSION_RESULT, 0);
  run(2);
  EXPECT_EQ(next_state(), 1u);  // failed: no camera
  EXPECT_EQ(camera(1), 0x101u);
  psp_store_u8(SESSION + NET_SESSION_RESULT, 1);
  run(2);
  EXPECT_EQ(next_state(), 0u);
  EXPECT_EQ(camera(0), 0u);
  EXPECT_EQ(camera(1), 0x3F800000u);
  EXPECT_EQ(camera(2), 0u);
  EXPECT_EQ(psp_load_u32(TASK + 16), 0u);  // three words only
}

// The join vector is left at zero and so counts as unset. The camera copy is skipped, but the
// return to the set-up does not depend on it.
TEST_F(ArcadeNetRoomTest, OperationSuccessWithAZeroCameraKeepsTheVector) {
  set_state(2);
  psp_store_u8(SESSION + NET_SESSION_RESULT, 1);
  run(2);
  EXPECT_EQ(next_state(), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(camera(i), 0x100 + i);
}

TEST_F(ArcadeNetRoomTest, AfterYesTheStartOperationOnceNothingIsPending) {
  set_state(3);
  // This state waits for the whole request word to be zero, unlike state 4, which looks at its own
  // bit 0x4000 only.
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x2000);
  run(3);
  EXPECT_EQ(log, (Log{{TAIL, TASK}}));
  EXPECT_EQ(next_state(), 3u);
  log.clear();
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0);
  run(3);
  EXPECT_EQ(log, (Log{{OP4000, SESSION}, {SOUND_REQ, 3, 31}, {TAIL, TASK}}));
  EXPECT_EQ(next_state(), 4u);
}

TEST_F(ArcadeNetRoomTest, StartingWaitsForTheOperationAndTheVoice) {
  set_state(4);
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x4000);
  run(4);
  // The voice is not even queried until the start operation's bit is gone.
  EXPECT_EQ(log, (Log{{TAIL, TASK}}));
  log.clear();
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0xB800);  // other bits do not hold it
  voice = 1;
  run(4);
  EXPECT_EQ(log, (Log{{VOICE, SOUND, 1, 0, 0}, {TAIL, TASK}}));
  EXPECT_EQ(next_state(), 4u);
  log.clear();
  // The request word still holds 0xB800 from the run before, which lets the check below prove that
  // the remaining bits are wiped as well.
  voice = 0;
  run(4);
  // The two 16s are separate values that happen to agree: the fade's frame count and the sound
  // pair's number.
  EXPECT_EQ(log, (Log{{VOICE, SOUND, 1, 0, 0}, {FADE_REQ, FADE, 16, 1}, {PAIR, SOUND, 16}, {TAIL, TASK}}));
  EXPECT_EQ(psp_load_u32(SESSION + NET_SESSION_REQUESTS), 0u);  // the whole word
  EXPECT_EQ(next_state(), 5u);
}

TEST_F(ArcadeNetRoomTest, HandOverAfterTheFade) {
  set_state(5);
  psp_store_u16(TASK + ARCADE_TASK_ENTRY_ID, 20007);
  psp_store_u32(STATE + GAME_STATE_WORD_1148, 0x55);
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0xFFFFFFFF);
  psp_store_u32(ARCADE_NET_ROOM_LEAVE_VECTOR + 8, 0x40000000);
  // These values count as a fade in progress; nothing may be handed over until it has ended.
  for (u32 fade : {1u, 2u, 4u}) {
    psp_store_u32(FADE + SCREEN_FADE_STATE, fade);
    run(5);
  }
  EXPECT_EQ(log, (Log{{TAIL, TASK}, {TAIL, TASK}, {TAIL, TASK}}));
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_LEAVE), 0u);
  // Both values count as a finished fade. The leave byte is reset on each pass so that the second
  // has to set it again.
  for (u32 fade : {0u, 3u}) {
    SCOPED_TRACE(fade);
    log.clear();
    psp_store_u8(TASK + ARCADE_TASK_LEAVE, 0);
    psp_store_u32(FADE + SCREEN_FADE_STATE, fade);
    run(5);
    EXPECT_EQ(log, (Log{{ENTRY_STRING, TASK, 20007, 0}, {STRCPY, STATE + GAME_STATE_POSTED_RECORD, NAME}, {TAIL, TASK}}));
    EXPECT_EQ(psp_load_u16(STATE + GAME_STATE_PLAY_DATA), 20007u);
    EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_WORD_1148), 0u);
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_LEAVE), 1u);
    // Only the in-play flag 0x80 is cleared from the all-ones word.
    EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_FLAGS), 0xFFFFFF7Fu);
    EXPECT_EQ(camera(0), 0u);
    EXPECT_EQ(camera(2), 0x40000000u);
    // The case does not move on by itself; the leave flag is what ends the screen.
    EXPECT_EQ(next_state(), 5u);
  }
}

// The confirmation's input: first match wins.
TEST_F(ArcadeNetRoomTest, ConfirmationInput) {
  struct Case {
    u32 yes_no, buttons;
    Log expected;
    u32 yes_no_after, next;
  };
  // Circle means different things by position: on Yes it moves to No, like Right, and on No it
  // closes the panel, as Cross does. The start request is therefore sent only by Cross on Yes.
  // 0x9F5F in the last row is every low bit except Cross, Circle, Left and Right, so nothing
  // reacts.
  const Case cases[] = {
      {0, 0x4080, {{MARK, PANEL, 0}, {SOUND_REQ, 0, 23}, {TAIL, TASK}}, 1, 9},  // Left before Cross
      {1, 0x4020, {{MARK, PANEL, 1}, {SOUND_REQ, 0, 23}, {TAIL, TASK}}, 0, 9},  // Right before Cross
      {1, 0x2000, {{MARK, PANEL, 1}, {SOUND_REQ, 0, 23}, {TAIL, TASK}}, 0, 9},  // Circle only moves
      {1, 0x4000, {{OP2000, SESSION}, {SOUND_REQ, 0, 19}, {CLEAR, PANEL}, {TAIL, TASK}}, 1, 3},
      {0, 0x2000, {{SOUND_REQ, 0, 20}, {CLEAR, PANEL}, {TAIL, TASK}}, 0, 1},
      {0, 0x4000, {{SOUND_REQ, 0, 20}, {CLEAR, PANEL}, {TAIL, TASK}}, 0, 1},
      {0, 0x0020, {{TAIL, TASK}}, 0, 9},
      {1, 0x0080, {{TAIL, TASK}}, 1, 9},
      {1, 0x9F5F, {{TAIL, TASK}}, 1, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yes_no * 0x10000 + c.buttons);
    log.clear();
    set_state(9);
    psp_store_u8(TASK + ARCADE_TASK_YES_NO, c.yes_no);
    psp_store_u8(PEER + 85, 1);  // no count comparison
    psp_store_u32(PAD_PRESSED_WORD, c.buttons);
    run(9);
    Log expected = {{FIND, SESSION, TASK + ARCADE_TASK_OWN_ADDRESS}};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(log, expected);
    EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_YES_NO), c.yes_no_after);
    EXPECT_EQ(next_state(), c.next);
  }
}

TEST_F(ArcadeNetRoomTest, ConfirmationClosesWhenTheCountsChangeTheirRelation) {
  struct Case {
    // The stage is the peer record's member limit, and the comparison runs only from 2 up.
    u32 stage, opened_equal, session_count, peer_count;
    bool closes;
  };
  // The test asks whether the session's count is below the record's. A panel opened on equal
  // counts closes once it is: 2 against 3 closes, 4 against 3 stays. One opened on unequal counts
  // closes once it is not: 3 against 3 closes. 0xFF as a count is -1 and so below 0, whereas as a
  // limit it is unsigned 255 and the test still runs.
  const Case cases[] = {
      {2, 1, 3, 3, false}, {2, 1, 2, 3, true},      {2, 1, 4, 3, false},  // opened equal: closes below
      {2, 0, 2, 3, false}, {2, 0, 3, 3, true},      {2, 0, 4, 3, true},   // opened unequal: closes not below
      {2, 0, 0xFF, 0, false}, {2, 1, 0xFF, 0, true},                    // signed bytes
      {0xFF, 1, 2, 3, true}, {1, 1, 2, 3, false}, {0, 0, 3, 3, false},  // stage 0 or 1 skips the test
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage * 0x1000000 + c.opened_equal * 0x10000 + c.session_count * 0x100 + c.peer_count);
    log.clear();
    set_state(9);
    psp_store_u8(TASK + ARCADE_TASK_YES_NO, 1);
    psp_store_u8(TASK + ARCADE_TASK_ROOM_CONFIRM_FLAG, c.opened_equal);
    psp_store_u8(PEER + 85, c.stage);
    psp_store_u8(PEER + 86, c.peer_count);
    psp_store_u8(SESSION + NET_SESSION_LAYER_STATUS, c.session_count);
    // Right is held as a probe: if the panel stays open, its mark and sound appear in the log; if
    // it closes, the case ends before reading input.
    psp_store_u32(PAD_PRESSED_WORD, 0x0020);
    run(9);
    if (c.closes) {
      EXPECT_EQ(log, (Log{{FIND, SESSION, TASK + ARCADE_TASK_OWN_ADDRESS}, {CLEAR, PANEL}, {TAIL, TASK}}));
      EXPECT_EQ(next_state(), 1u);
      // Still on Yes, so the held Right was not acted on in the closing frame.
      EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_YES_NO), 1u);
    } else {
      EXPECT_EQ(log.size(), 4u);  // the find, Right's mark and sound, the end
      EXPECT_EQ(next_state(), 9u);
    }
  }
}

// The missing record ends the case before any input is read, so even Cross on Yes sends no request
// and the panel stays open.
TEST_F(ArcadeNetRoomTest, ConfirmationWithoutPeerRecordSetsTheFailureFlag) {
  peer = 0;
  set_state(9);
  psp_store_u8(TASK + ARCADE_TASK_YES_NO, 1);
  psp_store_u32(PAD_PRESSED_WORD, 0x4000);
  run(9);
  EXPECT_EQ(log, (Log{{FIND, SESSION, TASK + ARCADE_TASK_OWN_ADDRESS}, {TAIL, TASK}}));
  EXPECT_EQ(psp_load_u8(SESSION + NET_SESSION_ERROR), 1u);
  EXPECT_EQ(next_state(), 9u);
}

// The lost-connection notice: states 6 to 8.
TEST_F(ArcadeNetRoomTest, NoticeSetUpLeavesTheSessionAndShowsTheNotice) {
  psp_store_u16(ARCADE_MSG_IDS + 2 * ARCADE_MSG_IDS_LOST_CONNECTION, 0x42A);
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x400);  // the leave is pending: the wait does nothing yet
  run(6);
  // The leave request goes out first, then the panel is rebuilt with its extra part off, and the
  // 8-byte key of the joined host is zeroed.
  EXPECT_EQ(log, (Log{{LEAVE, SESSION},
                      {CLEAR, PANEL},
                      {TEXT_INIT, PANEL, 2, MSG + 0x42A, 18},
                      {BYTE5, PANEL, 0},
                      {MEMSET, SESSION + NET_SESSION_JOINED_HOST_KEY, 0, 8},
                      {SOUND_REQ, 3, 29},
                      {TAIL, TASK}}));
  EXPECT_EQ(next_state(), 7u);
}

TEST_F(ArcadeNetRoomTest, NoticeWaitTakesCrossOnlyOnceTheLeaveIsDone) {
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x400);
  psp_store_u32(PAD_PRESSED_WORD, 0x4000);
  run(7);
  EXPECT_EQ(log, (Log{{TAIL, TASK}}));  // pending: Cross ignored, extra part hidden
  EXPECT_EQ(next_state(), 7u);
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0);
  psp_store_u32(PAD_PRESSED_WORD, 0xBFFF);  // everything but Cross
  log.clear();
  run(7);
  // Once the leave is done the extra part is switched on in each waiting frame, with or without a
  // button.
  EXPECT_EQ(log, (Log{{BYTE5, PANEL, 1}, {TAIL, TASK}}));
  EXPECT_EQ(next_state(), 7u);
  psp_store_u32(PAD_PRESSED_WORD, 0x4000);
  log.clear();
  run(7);
  // The fade to black starts here, and state 8 waits for it to end before restoring anything.
  EXPECT_EQ(log, (Log{{BYTE5, PANEL, 1}, {CLEAR, PANEL}, {FADE_REQ, FADE, 16, 1}, {SOUND_REQ, 0, 19}, {TAIL, TASK}}));
  EXPECT_EQ(next_state(), 8u);
}

// The restore rebuilds the preview and loadout only behind a finished fade. The fade request's
// last word is then 0, where the fade to black had 1, and the room starts again from its set-up.
TEST_F(ArcadeNetRoomTest, NoticeRestoreWaitsForTheFadeThenReturnsToStateZero) {
  for (u32 i = 0; i < 3; ++i) psp_store_u32(ARCADE_NET_ROOM_NOTICE_VECTOR + 4 * i, 0x3F800000 + i);
  // A marker in the word right after the task's triple, to catch a copy that runs too far.
  psp_store_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 12, 0x5A5A5A5A);
  for (u32 fade : {1u, 2u}) {
    SCOPED_TRACE(fade);
    psp_store_u32(FADE + SCREEN_FADE_STATE, fade);
    log.clear();
    run(8);
    EXPECT_EQ(log, (Log{{TAIL, TASK}}));
    EXPECT_EQ(next_state(), 8u);
    EXPECT_EQ(camera(0), 0x100u);
  }
  for (u32 fade : {0u, 3u}) {
    SCOPED_TRACE(fade);
    psp_store_u32(FADE + SCREEN_FADE_STATE, fade);
    log.clear();
    run(8);
    EXPECT_EQ(log, (Log{{PREVIEW_END, TASK}, {RESTORE, TASK}, {FADE_REQ, FADE, 16, 0}, {TAIL, TASK}}));
    EXPECT_EQ(next_state(), 0u);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(camera(i), 0x3F800000u + i);
    EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_CAMERA_VECTOR + 12), 0x5A5A5A5Au);  // three words only
    // The stack pointer is back at the caller's value, so subtracting 80 finds the closed frame's
    // base. The triple filled +32 to +43, and +44 must still hold the test stack's fill pattern.
    const u32 after_copy = reg(R_SP) - FRAME + 44;                                   // the frame's +44
    EXPECT_EQ(psp_load_u32(after_copy), stack_pattern(after_copy));
  }
}

// An all-zero vector counts as unset: the camera stays as it was, yet the state still returns to
// 0.
TEST_F(ArcadeNetRoomTest, NoticeRestoreWithAZeroCameraKeepsTheVector) {
  for (u32 i = 0; i < 3; ++i) psp_store_u32(ARCADE_NET_ROOM_NOTICE_VECTOR + 4 * i, 0);
  psp_store_u32(FADE + SCREEN_FADE_STATE, 3);
  run(8);
  EXPECT_EQ(next_state(), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(camera(i), 0x100 + i);
}

}  // namespace
