// The lobby scene's mode machine: the cases of the scene modes, each with its sub-screen or wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/net_session.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/lobby_list_window.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace lt = game::lobby_task;

// Made-up guest addresses, 0x10000 apart, so that fields written at offsets in one record stay
// clear of the next.
constexpr u32 STATE = 0x08C00000, MANAGER = 0x08C10000, OWN = 0x08C20000;
constexpr u32 MENU = 0x08C30000, SOUNDS = 0x08C40000, SESSION = 0x08C50000, WORK = 0x08C60000;
constexpr u32 OSK = 0x08C70000, GRID = 0x08C80000, PANEL = 0x08C90000, CAMERA = 0x08CA0000;
constexpr u32 FILES = 0x08CB0000, FILES_VT = 0x08CB1000, FILE_BUSY = 0x08CB2000, REGISTRY = 0x08CC0000;
constexpr u32 PLAY = 0x08CD0000, SUB_OBJECT = 0x08CE0000, MODE2_RECORD = 0x08CF0000;
constexpr u32 CROSS = 0x4000, START = 0x0008;

// Runs the real mode step in guest memory with its callees replaced by fakes. A test sets fields
// and fake answers, calls step(mode) for one frame, then checks the log of calls and the fields
// left behind.
class LobbyModeStepTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    // The global pointers the step follows, each aimed at a made-up record. They must be in place
    // before the first step, since the code loads them without a null test.
    const struct {
      u32 global, value;
    } globals[] = {{GAME_STATE_PTR, STATE},     {PLAYER_MANAGER_PTR, MANAGER}, {MENU_CONTEXT_PTR, MENU},
                   {SOUND_MANAGER_PTR, SOUNDS}, {LOBBY_SESSION_PTR, SESSION},  {WORK_AREA_PTR, WORK},
                   {OSK_SYSTEM_PTR, OSK},       {LOBBY_LIST_WINDOW_PTR, GRID},       {TEXT_PANEL_PTR, PANEL},
                   {CAMERA_PTR, CAMERA},        {FILE_SYSTEM_PTR, FILES},      {RESOURCE_REGISTRY_PTR, REGISTRY},
                   {PLAY_STATE_PTR, PLAY},      {GAME_SUB_RECORDS_PTR, SUB_OBJECT},
                   {RANK_FLAG_WORD_PTR, MODE2_RECORD}, {LOBBY_OBJECT_PTR, LOBBY_STATICS_OBJECT}};
    for (const auto& g : globals) psp_store_u32(g.global, g.value);
    // Builds the file system's function table: the object's first word points to it, and the entry
    // at byte 56 holds an address that a test can fake as the busy query.
    psp_store_u32(FILES, FILES_VT);
    psp_store_u32(FILES_VT + 56, FILE_BUSY);
    psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 2);
    // Reads pad when called, so a test changes the buttons simply by assigning pad between steps.
    fake_fn(eb::buttons_unless_blocked::address, [this] { reg(R_V0) = pad; });
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      // The 2 is the player index stored above, so this proves the index travels from the game
      // state to the lookup.
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = OWN;
    });
    // Logs itself on every frame, which is why each expected log begins with this entry. With
    // interrupt set it also switches the scene to mode 17 before the step reads the mode.
    fake_fn(lt::lobby_session_interrupt_check::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_STATICS_OBJECT);
      log.push_back("interrupt check");
      if (interrupt) psp_store_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE, 17);
    });
  }
  // A callee that logs its name (with a0's offset from the context when a0 lies in it) and
  // answers *result.
  void logs(u32 address, const std::string& name, const u32* result = nullptr) {
    // The result is kept as a pointer and read at each call, so a test can alter its local
    // variable between steps; that variable must outlive the steps. Without a pointer the fake
    // answers 0.
    fake_fn(address, [this, address, name, result] {
      std::string line = name;
      // Records which part of the context was passed, in decimal: offset 0xA780 is logged as
      // +42880. An a0 outside the 0x20000-byte range adds nothing to the name.
      if (reg(R_A0) >= LOBBY_STATICS_OBJECT && reg(R_A0) < LOBBY_STATICS_OBJECT + 0x20000) line += " +" + std::to_string(reg(R_A0) - LOBBY_STATICS_OBJECT);
      log.push_back(line);
      reg(R_V0) = result ? *result : 0;
    });
  }
  // Clears the log first, so every expectation covers exactly one frame. Other fields and the pad
  // carry over from the step before.
  void step(u32 mode) {
    psp_store_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE, mode);
    log.clear();
    reg(R_A0) = LOBBY_STATICS_OBJECT;
    call(lt::lobby_mode_step::address);
  }
  static u32 mode() { return psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE); }
  static u32 busy() { return psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY); }
  u32 pad = 0, answer = 0;
  bool interrupt = false;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// Checks that each sub-screen mode calls its own update with the right record and leaves the mode
// alone. Offsets are written as numbers, so a moved context field fails here.
TEST_F(LobbyModeStepTest, SubScreenModesRunTheirRecords) {
  const struct {
    u32 mode, address;
    const char* name;
    u32 offset;
  } cases[] = {
      {1, lt::lobby_mode1_update::address, "mode 1", 0xA780},
      {2, lt::lobby_mode2_update::address, "mode 2", 0x9E5C},
      {3, lt::item_trade_screen_update::address, "item screen", 64},
      {9, lt::lobby_mode9_update::address, "mode 9", 0xD80C},
      {10, lt::lobby_mode10_update::address, "mode 10", 64},
      {11, lt::lobby_mode11_update::address, "mode 11", 64},
      {32, lt::lobby_mode32_update::address, "mode 32", 0xDA88},
      {35, lt::lobby_mode35_update::address, "mode 35", 0xDAE0},
      {36, lt::lobby_mode36_update::address, "mode 36", 0},
      {42, lt::info_menu_update::address, "info menu", 0x12B10},
      {43, lt::lobby_mode43_update::address, "mode 43", 0x12B58},
      {44, lt::lobby_mode44_update::address, "mode 44", 0x12B94},
      {45, lt::lobby_mode45_update::address, "mode 45", 0x12BA8},
      {46, lt::lobby_mode46_update::address, "mode 46", 0x12BB0},
      {56, lt::lobby_mode56_update::address, "mode 56", 0x12C74},
      {57, lt::lobby_mode57_update::address, "mode 57", 0x12C64},
      {58, lt::lobby_mode58_update::address, "mode 58", 0x12C5C},
  };
  // All fakes are installed before the first step, so a mode that went to the wrong update would
  // show up under the wrong name.
  for (const auto& c : cases) logs(c.address, c.name);
  for (const auto& c : cases) {
    step(c.mode);
    EXPECT_EQ(log, (Log{"interrupt check", std::string(c.name) + " +" + std::to_string(c.offset)})) << c.mode;
    // The fakes write no mode, so an unchanged value shows that the step itself does not leave
    // these modes.
    EXPECT_EQ(mode(), c.mode);
  }
  // The object passed here lies outside the context, so the log line has no offset.
  logs(gs::game_sub_step_object::address, "sub object");
  step(63);
  EXPECT_EQ(log, (Log{"interrupt check", "sub object"}));
  // Modes without a case, with the largest u32 among them, must run the interrupt check and change
  // nothing.
  for (u32 m : {13u, 14u, 16u, 29u, 38u, 40u, 47u, 64u, 0xFFFFFFFFu}) {
    step(m);
    EXPECT_EQ(log, (Log{"interrupt check"})) << m;
    EXPECT_EQ(mode(), m);
  }
  // The interrupt check runs first and its mode 17 is what the step then runs.
  logs(lt::lobby_msg_text::address, "text");
  logs(gs::text_panel_init::address, "panel init");
  logs(gs::record_byte5_set::address, "byte 5");
  logs(eb::session_request_400::address, "leave");
  logs(eb::menu_record_cursor_reset::address, "cursor reset");
  logs(eb::sound_effect_request::address, "cue");
  interrupt = true;
  // Starts in mode 0, yet the check's 17 takes effect in the same frame: the text is fetched and
  // the mode ends at 18.
  step(0);
  EXPECT_EQ(log[1], "text +0");
  EXPECT_EQ(mode(), 18u);
}

TEST_F(LobbyModeStepTest, OneFrameSwitchesAndInputBlock) {
  // These modes last one frame and pass to the next number, so 23 gives 24.
  for (u32 m : {23u, 25u, 55u}) {
    step(m);
    EXPECT_EQ(mode(), m + 1);
  }
  // Byte 116 is the activity flag. Raised, it sends mode 0 to 21 and holds it there; cleared, the
  // next step returns to 0.
  psp_store_u8(OSK + 116, 1);
  step(0);
  EXPECT_EQ(mode(), 21u);
  step(21);
  EXPECT_EQ(mode(), 21u);
  psp_store_u8(OSK + 116, 0);
  step(21);
  EXPECT_EQ(mode(), 0u);
}

TEST_F(LobbyModeStepTest, FreeMovementOpensTheMenuOnStart) {
  // The dispatcher's answer: 0 lets the menu open, 1 stops after the dispatch call.
  u32 page = 0;
  logs(eb::menu_page_dispatch::address, "page", &page);
  logs(eb::psp_func_08834400::address, "open menu");
  pad = START;
  step(0);
  EXPECT_EQ(log, (Log{"interrupt check", "page", "open menu"}));
  page = 1;
  step(0);
  EXPECT_EQ(log, (Log{"interrupt check", "page"}));
  // With the menu already open, Start must not even reach the dispatcher.
  psp_store_u8(STATE + GAME_STATE_MENU_OPEN, 1);
  step(0);
  EXPECT_EQ(log, (Log{"interrupt check"}));
  pad = 0;
  psp_store_u8(STATE + GAME_STATE_MENU_OPEN, 0);
  step(0);
  EXPECT_EQ(log, (Log{"interrupt check"}));
}

// Takes away one condition at a time: the two action checks, a complete profile, the box flag and
// the network flag. Each one missing keeps the mode at 0.
TEST_F(LobbyModeStepTest, FreeMovementInNetworkPlayAnswersWaitingMembers) {
  u32 in_5_7 = 0, in_15_27 = 0;
  logs(lt::char_action_in_5_7::address, "5-7", &in_5_7);
  logs(lt::char_action_in_15_27::address, "15-27", &in_15_27);
  logs(eb::room_member_flags_reset::address, "reset");
  psp_store_u32(WORK + WORK_AREA_FLAGS, 1);
  psp_store_u8(GRID + LOBBY_LIST_WINDOW_BOX_FLAG, 1);
  // Slot 9 is the last of the ten scanned, and the set high bits show that they are ignored.
  psp_store_u16(GRID + LOBBY_LIST_WINDOW_PEER_SLOTS + 0x1090 * 9 + 16, 0xFFFF);  // status 63 in the low 6 bits
  logs(eb::menu_page_dispatch::address, "page");
  pad = START;  // mode 40 ends the frame: no menu
  step(0);
  // Start is held in this frame, but no page entry appears, because mode 40 ends the frame before
  // the Start test.
  EXPECT_EQ(log, (Log{"interrupt check", "5-7", "15-27", "reset"}));
  pad = 0;
  EXPECT_EQ(mode(), 40u);
  in_15_27 = 1;
  step(0);
  EXPECT_EQ(mode(), 0u);
  in_15_27 = 0;
  // A nonzero first check must keep the second from being called, so 15-27 is missing from the
  // log.
  in_5_7 = 1;
  step(0);
  EXPECT_EQ(log, (Log{"interrupt check", "5-7"}));
  in_5_7 = 0;
  // 62 lacks the lowest of the six bits, so slot 9 no longer counts as complete.
  psp_store_u16(GRID + LOBBY_LIST_WINDOW_PEER_SLOTS + 0x1090 * 9 + 16, 62);
  psp_store_u16(GRID + LOBBY_LIST_WINDOW_PEER_SLOTS + 0x1090 * 10 + 16, 63);  // an eleventh record does not count
  step(0);
  EXPECT_EQ(log, (Log{"interrupt check"}));
  // Slot 0 is now complete, so only the cleared box flag can keep the checks from running.
  psp_store_u16(GRID + LOBBY_LIST_WINDOW_PEER_SLOTS + 16, 63);
  psp_store_u8(GRID + LOBBY_LIST_WINDOW_BOX_FLAG, 0);
  step(0);
  EXPECT_EQ(log, (Log{"interrupt check"}));
  // The reverse case: the box flag is back, and only the network flag is missing.
  psp_store_u32(WORK + WORK_AREA_FLAGS, 0);
  psp_store_u8(GRID + LOBBY_LIST_WINDOW_BOX_FLAG, 1);
  step(0);
  EXPECT_EQ(log, (Log{"interrupt check"}));
}

// Follows the message through modes 17, 18 and 19, checking the order of the calls at each stage
// and what holds each wait.
TEST_F(LobbyModeStepTest, SessionMessageShowsWaitsAndCloses) {
  u32 text = 0x0A000000, file_busy = 0;
  logs(lt::lobby_msg_text::address, "text", &text);
  // A fake of its own instead of logs(), because the flags, text and width travel in a1 to a3.
  fake_fn(gs::text_panel_init::address, [this] {
    EXPECT_EQ(reg(R_A0), PANEL);
    EXPECT_EQ(reg(R_A1), 2u);
    EXPECT_EQ(reg(R_A2), 0x0A000000u);
    EXPECT_EQ(reg(R_A3), 18u);
    log.push_back("panel init");
  });
  fake_fn(gs::record_byte5_set::address, [this] { log.push_back("byte 5 = " + std::to_string(reg(R_A1))); });
  logs(eb::session_request_400::address, "leave");
  logs(eb::menu_record_cursor_reset::address, "cursor reset");
  fake_fn(eb::sound_effect_request::address, [this] {
    EXPECT_EQ(reg(R_A1), 3u);
    EXPECT_EQ(reg(R_A2), 29u);
    // The five zero arguments after the sound number arrive in a3 and t0 to t3; the last one is
    // read from the stack at sp.
    for (u32 r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
    EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
    log.push_back("cue");
  });
  step(17);
  EXPECT_EQ(log, (Log{"interrupt check", "text +0", "panel init", "byte 5 = 0", "leave", "cursor reset", "cue"}));
  EXPECT_EQ(mode(), 18u);
  EXPECT_EQ(busy(), 1u);

  logs(FILE_BUSY, "file busy", &file_busy);
  // A pending request must end the frame before the file system is asked, so the log holds the
  // check alone.
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0x400);
  step(18);
  EXPECT_EQ(log, (Log{"interrupt check"}));
  psp_store_u32(SESSION + NET_SESSION_REQUESTS, 0);
  // Requests are done but files are not: the query runs, byte 5 stays untouched and the mode
  // remains 18.
  file_busy = 1;
  step(18);
  EXPECT_EQ(log, (Log{"interrupt check", "file busy"}));
  EXPECT_EQ(mode(), 18u);
  file_busy = 0;
  step(18);
  EXPECT_EQ(log, (Log{"interrupt check", "file busy", "byte 5 = 1"}));
  EXPECT_EQ(mode(), 19u);

  logs(gs::text_panel_clear::address, "clear");
  logs(eb::res_registry_free_id::address, "free 25");
  logs(eb::object_halfword1812_set::address, "play state");
  logs(eb::memset::address, "memset");
  // Answering 1 makes the camera's return part of the expected order.
  u32 away = 1;
  logs(eb::camera_view_away::address, "away", &away);
  logs(eb::camera_view_return::address, "return");
  logs(lt::lobby_menu_sound::address, "sound");
  logs(eb::menu_record_forward_6240::address, "forward");
  logs(lt::give_record_items::address, "give");
  step(19);
  EXPECT_EQ(log, (Log{"interrupt check"}));  // waits for cross
  // All bits are set beforehand, so the value left afterwards is the mask itself, 0xF00000.
  psp_store_u32(OWN + PLAYER_CHARACTER_PAD_PRESSED, 0xFFFFFFFF);
  // Bit 0 is raised along with two others; 0x402 afterwards proves that only bit 0 was cleared.
  psp_store_u32(SESSION + NET_SESSION_EVENTS, 0x403);
  // A nonzero start value for the window's first byte, so the zero found at the end must come from
  // the step.
  psp_store_u8(GRID, 7);
  pad = CROSS;
  step(19);
  EXPECT_EQ(log, (Log{"interrupt check", "clear", "free 25", "play state", "memset", "away", "return", "sound +0",
                      "forward", "give +43144"}));
  EXPECT_EQ(mode(), 0u);
  EXPECT_EQ(busy(), 0u);
  EXPECT_EQ(psp_load_u32(OWN + PLAYER_CHARACTER_PAD_PRESSED), 0xF00000u);
  EXPECT_EQ(psp_load_u32(SESSION + NET_SESSION_EVENTS), 0x402u);
  EXPECT_EQ(psp_load_u8(GRID), 0u);
}

// Covers the timed wait of mode 20, then the closing of the menu in mode 12.
TEST_F(LobbyModeStepTest, CountdownAndMenuPoll) {
  const struct {
    u32 countdown, after, mode;
  } cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 20}, {0xFFFF, 0xFFFF, 20}};
  for (const auto& c : cases) {
    psp_store_u16(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE20_COUNTDOWN, c.countdown);
    // Raised before each case, so a busy byte of 0 can only come from the finished wait.
    psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY, 1);
    step(20);
    EXPECT_EQ(psp_load_u16(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE20_COUNTDOWN), c.after);
    EXPECT_EQ(mode(), c.mode) << c.countdown;
    EXPECT_EQ(busy(), c.mode == 0 ? 0u : 1u);
  }
  u32 closed = 0;
  logs(eb::lobby_menu_poll_closed::address, "poll", &closed);
  psp_store_u8(STATE + GAME_STATE_MENU_OPEN, 1);
  // Bits 14 and 15 are set here and gone in the expected 0xF0F030F0, while the rest stays.
  psp_store_u32(OWN + PLAYER_CHARACTER_PAD_PRESSED, 0xF0F0F0F0);
  psp_store_u32(OWN + PLAYER_CHARACTER_PRESENCE_ACTOR, 0x1234);
  step(12);
  EXPECT_EQ(mode(), 12u);
  closed = 1;
  step(12);
  EXPECT_EQ(mode(), 0u);
  EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_MENU_OPEN), 0u);
  EXPECT_EQ(psp_load_u32(OWN + PLAYER_CHARACTER_PAD_PRESSED), 0xF0F030F0u);
  EXPECT_EQ(psp_load_u32(OWN + PLAYER_CHARACTER_PRESENCE_ACTOR), 0u);
}

// Checks the results that end the member card and the talk, and the clean-up that goes with them.
TEST_F(LobbyModeStepTest, MemberCardAndConversationEnds) {
  u32 card = 0, talk = 2, away = 0;
  // Captures by reference, so the later change of card to 1 is what the next step receives.
  fake_fn(eb::member_card_step::address, [&] {
    EXPECT_EQ(reg(R_A0), MENU);
    // The same value as pad, showing that the buttons reach the card in a1 unchanged.
    EXPECT_EQ(reg(R_A1), 0x4010u);
    reg(R_V0) = card;
  });
  pad = 0x4010;
  psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY, 1);
  step(4);
  EXPECT_EQ(mode(), 4u);
  card = 1;
  step(4);
  EXPECT_EQ(mode(), 0u);
  EXPECT_EQ(busy(), 0u);
  logs(lt::talk_with_target_step::address, "talk", &talk);
  logs(eb::camera_view_away::address, "away", &away);
  logs(eb::camera_view_return::address, "return");
  logs(lt::lobby_menu_sound::address, "sound");
  for (u32 m : {5u, 6u}) {
    // 2 is neither of the ending results, so the talk must go on in its mode.
    talk = 2;
    step(m);
    EXPECT_EQ(mode(), m);
    // Both ending results must have the same effects. The tally is set to 9 each time to show that
    // it is really zeroed.
    for (u32 t : {0u, 3u}) {
      talk = t;
      psp_store_u8(OWN + PLAYER_CHARACTER_TALLY_COUNT, 9);
      step(m);
      EXPECT_EQ(mode(), 0u);
      EXPECT_EQ(psp_load_u8(OWN + PLAYER_CHARACTER_TALLY_COUNT), 0u);
      EXPECT_EQ(psp_load_u16(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_END_DELAY), 20u);
      // The camera is not away, so it is asked but no return follows.
      EXPECT_EQ(log, (Log{"interrupt check", "talk +0", "away", "sound +0"}));
    }
  }
  // talk still holds 3 from the loop, so this step ends the conversation too, now with the
  // camera's return.
  away = 1;
  step(5);
  EXPECT_EQ(log, (Log{"interrupt check", "talk +0", "away", "return", "sound +0"}));
}

TEST_F(LobbyModeStepTest, SessionSequencesAndTheirPanels) {
  // One variable answers for all four sequences; 2 stands for a sequence that is still running.
  u32 seq = 2;
  logs(lt::session_sequence_a::address, "a", &seq);
  logs(lt::session_sequence_b::address, "b", &seq);
  logs(lt::session_sequence_c::address, "c", &seq);
  logs(lt::session_sequence_d::address, "d", &seq);
  logs(gs::text_panel_clear::address, "clear");
  fake_fn(lt::ctl_request_mode29::address, [this] { log.push_back("mode 29 " + std::to_string(reg(R_A1))); });
  psp_store_u16(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE29_ARG, 0x77);
  for (u32 m : {7u, 37u}) {
    seq = 2;
    step(m);
    EXPECT_EQ(mode(), m);
    seq = 0;
    step(m);
    // 119 is the 0x77 stored as the mode 29 argument. The panel must be cleared before the
    // request.
    EXPECT_EQ(log, (Log{"interrupt check", m == 7 ? "a +0" : "c +0", "clear", "mode 29 119"}));
  }
  seq = 2;
  step(22);
  EXPECT_EQ(mode(), 22u);
  seq = 0;
  step(22);
  EXPECT_EQ(mode(), 8u);
  // Results 1 and 0 end mode 34 and clear the panel; 2 and 3 must leave mode, busy and panel as
  // they were.
  const struct {
    u32 result, mode;
    bool clears;
  } d_cases[] = {{1, 8, true}, {0, 0, true}, {2, 34, false}, {3, 34, false}};
  for (const auto& c : d_cases) {
    seq = c.result;
    psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY, 1);
    step(34);
    EXPECT_EQ(mode(), c.mode) << c.result;
    EXPECT_EQ(busy(), c.clears ? 0u : 1u);
    // Three entries are the check, the sequence and the clearing; without the clearing there are
    // two.
    EXPECT_EQ(log.size(), c.clears ? 3u : 2u);
  }
  // Mode 8 waits for the session's event in the ready state.
  const struct {
    // The first row meets all three conditions. Each later row breaks one: the host flag, the
    // state, or an event other than bit 0.
    u32 host, state, events, mode;
  } waits[] = {{0, 4, 1, 37}, {1, 4, 1, 8}, {0, 3, 1, 8}, {0, 4, 2, 8}};
  for (const auto& w : waits) {
    psp_store_u8(SESSION + NET_SESSION_HOST_FLAG, w.host);
    psp_store_u8(SESSION + NET_SESSION_CURRENT_STATE, w.state);
    psp_store_u32(SESSION + NET_SESSION_EVENTS, w.events);
    // 5 is a marker: it must become 0 when mode 37 is entered and stay 5 when the wait goes on.
    psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_SESSION_STEP, 5);
    step(8);
    EXPECT_EQ(mode(), w.mode);
    EXPECT_EQ(psp_load_u32(SESSION + NET_SESSION_EVENTS), w.mode == 37 ? 0u : w.events);
    EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_SESSION_STEP), w.mode == 37 ? 0u : 5u);
  }
}

// Covers the panels of modes 27 and 28 with their member limit, then the panel of mode 33 with its
// event.
TEST_F(LobbyModeStepTest, YesNoPanelsBeforeASessionRequest) {
  u32 answer_ = 0, member = 3;
  logs(gs::text_panel_yes_no_step::address, "yes/no", &answer_);
  logs(gs::text_panel_clear::address, "clear");
  logs(lt::session_member_byte86::address, "member", &member);
  // Modes 27 and 28 close by the member limit once the mode-2 record says so.
  psp_store_u8(SESSION + NET_SESSION_LAYER_STATUS, 2);  // limit 3
  psp_store_u8(MODE2_RECORD, 1);
  const struct {
    u32 mode, member;
    // With a limit of 3, mode 27 closes at 3 and mode 28 at 4. The member value 0xFF is read as -1
    // and so lies within the limit.
    bool closes;
  } limits[] = {{27, 3, true}, {27, 4, false}, {28, 4, true}, {28, 3, false}, {27, 0xFF, true}};
  for (const auto& l : limits) {
    member = l.member;
    // No answer is given, so any closing is due to the limit alone.
    answer_ = 0;
    psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY, 1);
    step(l.mode);
    EXPECT_EQ(mode(), l.closes ? 0u : l.mode) << l.mode << " " << l.member;
    EXPECT_EQ(busy(), l.closes ? 0u : 1u) << l.mode << " " << l.member;
    // Closing by the limit skips the panel's step, so the clearing is the last call; otherwise the
    // yes/no step is.
    EXPECT_EQ(log.back(), l.closes ? "clear" : "yes/no") << l.mode << " " << l.member;
  }
  psp_store_u8(MODE2_RECORD, 0x80);  // negative: the panel answers
  // 3 would close mode 27 if the limit applied, so reaching mode 7 shows that the negative flag
  // byte turned it off.
  member = 3;
  answer_ = 1;
  psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_SESSION_STEP, 4);
  step(27);
  EXPECT_EQ(mode(), 7u);
  EXPECT_EQ(busy(), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_SESSION_STEP), 0u);
  answer_ = 2;
  psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY, 1);
  step(28);
  EXPECT_EQ(mode(), 0u);
  EXPECT_EQ(busy(), 0u);
  EXPECT_EQ(log, (Log{"interrupt check", "member", "yes/no", "clear"}));

  // Mode 33: yes starts mode 34, no goes to mode 8; a session event overrides both with 37.
  const struct {
    u32 answer, events, mode;
  } panel[] = {{1, 0, 34}, {2, 0, 8}, {0, 0, 33}, {1, 1, 37}, {2, 1, 37}, {0, 3, 37}};
  // Without an event the answer decides. With bit 0 raised, yes, no and no answer all end in mode
  // 37.
  for (const auto& p : panel) {
    answer_ = p.answer;
    psp_store_u32(SESSION + NET_SESSION_EVENTS, p.events);
    psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_SESSION_STEP, 4);
    step(33);
    EXPECT_EQ(mode(), p.mode) << p.answer << " " << p.events;
    // Only bit 0 may go: 3 leaves 2, and 0 stays 0.
    EXPECT_EQ(psp_load_u32(SESSION + NET_SESSION_EVENTS), p.events & ~1u);
    // The marker 4 is zeroed on the way to 34 or 37 and kept when the mode becomes 8 or stays 33.
    EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_SESSION_STEP), p.mode == 33 || p.mode == 8 ? 4u : 0u);
  }
}

// Three frames: one for the delay, one with the voice still reported, and one in which the request
// goes out.
TEST_F(LobbyModeStepTest, Mode62WaitsOneFrameThenForTheCue) {
  u32 voice = 1;
  fake_fn(eb::voice_query_positive::address, [&] {
    EXPECT_EQ(reg(R_A0), SOUNDS);
    EXPECT_EQ(reg(R_A1), 3u);
    EXPECT_EQ(reg(R_A2), 0u);
    EXPECT_EQ(reg(R_A3), 0u);
    log.push_back("voice");
    reg(R_V0) = voice;
  });
  fake_fn(lt::ctl_request_mode29::address, [this] { log.push_back("mode 29 " + std::to_string(reg(R_A1))); });
  psp_store_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE62_DELAY, 1);
  psp_store_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE62_ARG, 0x1234);
  step(62);
  // The first frame must not query the voice, only zero the delay.
  EXPECT_EQ(log, (Log{"interrupt check"}));
  EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE62_DELAY), 0u);
  step(62);
  EXPECT_EQ(log, (Log{"interrupt check", "voice"}));
  voice = 0;
  step(62);
  // 4660 is 0x1234, the stored argument passed on whole.
  EXPECT_EQ(log, (Log{"interrupt check", "voice", "mode 29 4660"}));
}

TEST_F(LobbyModeStepTest, MemberCallModes) {
  u32 result = 1;
  logs(lt::lobby_step_member_call::address, "member call", &result);
  for (u32 m : {24u, 26u}) {
    result = 1;
    step(m);
    EXPECT_EQ(mode(), m);
    // 43144 is 0xA888, the offset of the same sub-record that the end of the session message
    // passes on.
    EXPECT_EQ(log, (Log{"interrupt check", "member call +43144"}));
    result = 0;
    // Lowered first, so the 1 found afterwards must have been set by the step.
    psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY, 0);
    step(m);
    EXPECT_EQ(mode(), 0u);
    EXPECT_EQ(busy(), 1u);
  }
}

}  // namespace
