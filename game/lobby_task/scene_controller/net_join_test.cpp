// The network join and re-join handlers: the connection check and its error exit, each step's
// wait and work, the steps that run on in the same call, the refusal with its question and new
// pick, the automatic join entry by entry, and the two-column session list's cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game_records/eboot/net_session.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/scene_request_controller.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/imports.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Blocks of guest memory for the records. CTL goes to the handlers in a0; the others are reached
// through the global pointers that SetUp fills.
constexpr u32 CTL = 0x08A10000, STATE = 0x08A20000, LOBBY = 0x08A30000, LINK = 0x08A40000;
constexpr u32 WORK = 0x08B00000, PANEL = 0x08A50000, MENU = 0x08A58000, ADHOC = 0x08A7C000;
constexpr u32 SOUNDS = 0x08A80000, FADE = 0x08A84000;
// The value run() puts in the controller's handler words before each call. Reading it back
// afterwards means that no hand-over took place.
constexpr u32 HANDLER = 0x09A6FDB8;
constexpr u32 UP = 0x10, RIGHT = 0x20, DOWN = 0x40, LEFT = 0x80, CIRCLE = 0x2000, CROSS = 0x4000;

// Prints as signed decimal, so a sign-extended index such as 0xFFFFFFFE shows up in a log line as
// -2.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

// Runs one handler call at a time from a chosen step, with the link, session, panel, sound and
// fade routines replaced by logging fakes. Only the step, pad words and handler words are
// rewritten for each call; the rest of guest memory and the members below keep their values, so
// consecutive calls in a test build on each other.
class NetJoinTest : public CallLinesTest {
 protected:
  std::vector<u32> radio;  // answers of the switch state, one per call; 1 once they run out
  // link_up and link_down are the answers of the two link polls. opening and join_busy are request
  // bits that the open and join fakes switch on, and join_result is the code the join fake stores.
  u32 link_up = 1, link_down = 1, opening = 0, join_busy = 0, join_result = 0;

  // A logging fake read as WHAT and the entry registers ARGS (a0-a3, t0-t3), in order.
  void logged(u32 address, const char* what, std::vector<int> args, u32* v0 = nullptr) {
    // The pointer is read when the fake runs and not when it is registered, so changing link_up or
    // link_down between two calls changes the answer. Without a pointer the fake returns 0.
    logged_args(address, what, std::move(args), [this, v0] { reg(R_V0) = v0 != nullptr ? *v0 : 0; });
  }
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(LOBBY_SESSION_PTR, LINK);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(TEXT_PANEL_PTR, PANEL);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(ADHOC_LAYER_PTR, ADHOC);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    // Fills the eight hand-over constants, 16 bytes apart, with three words each: c, c + 1 and c +
    // 2. Since the first word is the constant's own address, the "install" line and handler() both
    // tell which exit was taken.
    for (u32 c = 0x09B03640; c <= 0x09B036B0; c += 16) {
      for (u32 w = 0; w < 3; ++w) psp_store_u32(c + 4 * w, c + w);
    }
    // The ids make the messages recognisable in the log: 501 for the radio switched off, 502 for a
    // connection error, 503 for the refusal and 504 for the question.
    psp_store_u16(0x09B052F0, 501);
    psp_store_u16(0x09B052F2, 502);
    psp_store_u16(0x09B052F4, 503);
    psp_store_u16(0x09B052FA, 504);
    // A connection check can ask up to twice, first for the lost-link test and then for the check
    // proper, so a test can queue two different answers.
    logged_hle_line(game::imports::sceWlanGetSwitchState::nid, "wlan", {}, [this] {
      reg(R_V0) = 1;
      if (!radio.empty()) {
        reg(R_V0) = radio.front();
        radio.erase(radio.begin());
      }
    });
    // The returned text address carries the id in its low half: id 501 gives 0x0CCC01F5. The panel
    // fake below looks for that high half, which proves the looked-up text was passed on.
    logged_line(lt::lobby_msg_text::address, "text", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = 0x0CCC0000 + reg(R_A1);
    });
    logged_line(gs::text_panel_init::address, "panel", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), PANEL);
      EXPECT_EQ(reg(R_A2), 0x0CCC0000 + (reg(R_A2) & 0xFFFF));
      EXPECT_EQ(reg(R_A3), 18u);
    });
    logged(gs::record_byte5_set::address, "byte5", {R_A1});
    logged(gs::record_byte4_set::address, "byte4", {R_A1});
    logged(gs::text_panel_draw::address, "draw", {});
    logged(gs::text_panel_clear::address, "clear", {});
    logged(lt::lobby_menu_sound::address, "menu_sound", {R_A1});
    logged_line(eb::sound_effect_request::address, "sound", [](const guest_call& c) {
      return c.name + " " + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      // Only the sound number in a2 is logged; the other register arguments and the stacked word
      // must all be zero.
      for (const int r : {R_A1, R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u) << r;
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
    });
    // The hand-over calls this on a copy of its constant. The fake adds the first word to its log
    // line and answers 1 when any of the three words is non-zero, so an all-zero constant counts
    // as null.
    logged_line(eb::member_pointer_is_set::address, "install", {}, [this] {
      const u32 a = reg(R_A0);
      note(" " + n(psp_load_u32(a)));
      reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
    logged(eb::lobby_session_send_type7::address, "async10", {R_A0});
    logged(eb::lobby_session_leave::address, "async4", {R_A0});
    logged(eb::lobby_session_reset::address, "close", {R_A0});
    logged(eb::lobby_session_init::address, "reset", {R_A0});
    // Sets the opening bits in the request word as a started operation would. They stay set until
    // a test rewrites the word, which is how it ends the open.
    logged_line(eb::lobby_session_start::address, "open", [](const guest_call& c) {
      return c.name + " " + n(c.arg(0)) + " " + n(c.arg(1));
    }, [this] {
      psp_store_u32(LINK + NET_SESSION_REQUESTS, psp_load_u32(LINK + NET_SESSION_REQUESTS) | opening);
    });
    // Also overwrites the session's result code with join_result, so a test that wants a refusal
    // after a real join step has to set join_result and not the code itself.
    logged_line(eb::lobby_session_join::address, "join", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      psp_store_u32(LINK + NET_SESSION_REQUESTS, psp_load_u32(LINK + NET_SESSION_REQUESTS) | join_busy);
      psp_store_u32(LINK + NET_SESSION_RESULT_CODE, join_result);
    });
    logged(eb::adhoc_link_start::address, "link_start", {R_A0});
    logged(eb::adhoc_link_start_done::address, "link_start_done", {R_A0}, &link_up);
    logged(eb::adhoc_link_shutdown_start::address, "link_down", {R_A0});
    logged(eb::adhoc_link_shutdown_poll::address, "link_down_done", {R_A0}, &link_down);
    logged(eb::screen_fade_start_black::address, "cover", {R_A0, R_A1, R_A2});
    logged(lt::session_list_draw::address, "list", {R_A0, R_A1});
    logged(eb::online_flag_set::address, "net_on", {R_A0});
    logged(eb::online_flag_clear::address, "net_off", {R_A0});
    logged(lt::lobby_scene_frame::address, "frame", {R_A0});
    // A non-zero setting sends the join to the session list; the test of the automatic join sets
    // it to 0.
    psp_store_u8(STATE + GAME_STATE_SETTING_SWITCH, 1);
  }
  // Starts the handler directly at a step, without going through the earlier ones. The pressed
  // word feeds the buttons and the repeated word feeds the list cursor, so the two can be given
  // different keys.
  void run(u32 address, u32 step, u32 pressed = 0, u32 repeated = 0) {
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, step);
    psp_store_u32(PAD_PRESSED_WORD, pressed);
    psp_store_u32(PAD_LATCHED_PTR, repeated);
    // Restored for every call, because a hand-over in the previous one would have replaced these
    // words.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER + 4 * i, HANDLER + i);
    clear_log();
    reg(R_A0) = CTL;
    call(address);
  }
  void rejoin(u32 step, u32 pressed = 0, u32 repeated = 0) { run(lt::lobby_scene_net_rejoin::address, step, pressed, repeated); }
  void join(u32 step, u32 pressed = 0, u32 repeated = 0) { run(lt::lobby_scene_net_join::address, step, pressed, repeated); }
  static u32 step() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  static u32 handler() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER); }
  // The log of a call that passed the check in a step that runs it.
  static std::vector<std::string> checked(std::vector<std::string> work) {
    // Two queries: the one that looks for a lost link and the one of the check itself. The scene
    // frame is expected as the last call.
    work.insert(work.begin(), {"wlan", "wlan"});
    work.push_back("frame " + n(CTL));
    return work;
  }
  static std::vector<std::string> skipped(std::vector<std::string> work) {
    // The first query is made even in steps that skip the check, so one "wlan" line remains. This
    // holds only while byte 13 of ADHOC is 0.
    work.insert(work.begin(), "wlan");
    work.push_back("frame " + n(CTL));
    return work;
  }
  static std::string L(u32 a) { return n(a); }
};

TEST_F(NetJoinTest, ConnectionCheckErrorExitShowsTheMessageAndSkipsTheFrame) {
  // The first query decides only whether the error flag goes up; the second decides the switch
  // byte and with it the message. Answers 2 then 1 therefore raise the flag but report 502, a
  // connection error, and not 501. A non-zero notice byte leaves out the first query, hence the
  // single "wlan".
  const struct {
    const char* name;
    u8 notice, error;
    std::vector<u32> radio;
    std::vector<std::string> asked;
    u32 message;
    u8 switch_byte;
  } CASES[] = {
      {"switch off", 0, 0, {0, 0}, {"wlan", "wlan"}, 501, 0},
      {"switch off, error set", 0, 1, {0, 0}, {"wlan", "wlan"}, 501, 0},
      {"switch on, error flag", 0, 1, {1, 1}, {"wlan", "wlan"}, 502, 1},
      {"link lost", 1, 0, {1}, {"wlan"}, 502, 1},
      {"first answer 2", 0, 0, {2, 1}, {"wlan", "wlan"}, 502, 1},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    for (const bool joining : {false, true}) {
      SCOPED_TRACE(joining);
      psp_store_u8(ADHOC + 13, c.notice);
      psp_store_u8(LINK + NET_SESSION_ERROR, c.error);
      // A marker value: the re-join's error exit clears this byte, while the join's leaves the 9
      // alone.
      psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_MAIN_SELECT, 9);
      radio = c.radio;
      if (joining) {
        // Steps 10 and 13 are steps in which the join and the re-join, respectively, do run the
        // check.
        join(10);
      } else {
        rejoin(13);
      }
      // No "frame" line is expected, since this exit draws the panel itself and returns right
      // after the hand-over.
      std::vector<std::string> expected = c.asked;
      for (const auto& line : {"text " + n(c.message), std::string("panel 130"), std::string("byte5 0"),
                               std::string("draw"), "install " + n(joining ? 0x09B03670 : 0x09B03640)}) {
        expected.push_back(line);
      }
      EXPECT_EQ(lines(), expected);
      // The check raises the flag and never clears it, so one that was set beforehand remains set.
      // The case's own list is read here because the fake has used up the member.
      EXPECT_EQ(psp_load_u8(LINK + NET_SESSION_ERROR), c.notice != 0 || c.error != 0 || c.radio[0] != 1 ? 1u : 0u);
      EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_WLAN_SWITCH), c.switch_byte);
      EXPECT_EQ(handler(), joining ? 0x09B03670u : 0x09B03640u);
      EXPECT_EQ(step(), 0u);
      EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_MAIN_SELECT), joining ? 9u : 0u);
    }
  }
}

TEST_F(NetJoinTest, ConnectionCheckIsSkippedWhileTheLinkCyclesOrAJoinRuns) {
  psp_store_u8(ADHOC + 13, 1);  // the link is lost: only the error flag is raised
  for (const u32 s : {0u, 1u, 2u, 10u, 11u, 12u}) {
    SCOPED_TRACE(s);
    psp_store_u8(LINK + NET_SESSION_ERROR, 0);
    // Bit 0x4 is not the join bit, so the skip has to come from the step. It also keeps steps 1
    // and 2 waiting, as link_up = 0 does for steps 10 to 12.
    psp_store_u32(LINK + NET_SESSION_REQUESTS, 0x4);
    link_up = 0;
    rejoin(s);
    EXPECT_EQ(psp_load_u8(LINK + NET_SESSION_ERROR), 1u);
    EXPECT_EQ(lines().back(), "frame " + n(CTL));
    EXPECT_EQ(handler(), HANDLER);
  }
  // The join skips it in steps 0 to 2 only.
  psp_store_u32(LINK + NET_SESSION_REQUESTS, 0);
  // The re-join skips the check in step 12, but the join does not, and the flag raised in the loop
  // sends it to its error exit.
  join(12);
  EXPECT_EQ(handler(), 0x09B03670u);
  // Any step while a join runs.
  psp_store_u32(LINK + NET_SESSION_REQUESTS, 0x2);
  rejoin(14);
  EXPECT_EQ(lines(), (std::vector<std::string>{"frame " + n(CTL)}));
  join(11);
  EXPECT_EQ(lines(), (std::vector<std::string>{"frame " + n(CTL)}));
}

TEST_F(NetJoinTest, RejoinEndsTheSessionAndTakesTheLinkDown) {
  rejoin(0);
  EXPECT_EQ(lines(), skipped({"async10 " + L(LINK)}));
  EXPECT_EQ(step(), 1u);
  for (const u32 s : {1u, 2u}) {
    SCOPED_TRACE(s);
    psp_store_u32(LINK + NET_SESSION_REQUESTS, 0x100);  // any busy bit holds steps 1 and 2
    rejoin(s);
    EXPECT_EQ(step(), s);
    EXPECT_EQ(lines(), skipped({}));
  }
  psp_store_u32(LINK + NET_SESSION_REQUESTS, 0);
  rejoin(1);
  EXPECT_EQ(lines(), skipped({"async4 " + L(LINK)}));
  EXPECT_EQ(step(), 2u);
  rejoin(2);
  EXPECT_EQ(lines(), skipped({"close " + L(LINK), "link_down " + L(ADHOC)}));
  EXPECT_EQ(step(), 3u);
  // Step 3 repeats its poll on each call until the answer is non-zero, and only then moves on to
  // 10.
  link_down = 0;
  rejoin(3);
  EXPECT_EQ(step(), 3u);
  link_down = 1;
  rejoin(3);
  EXPECT_EQ(lines(), checked({"link_down_done " + L(ADHOC)}));
  EXPECT_EQ(step(), 10u);
}

TEST_F(NetJoinTest, RejoinBringsTheLinkUpAndJoinsTheRememberedEntry) {
  // The open fake will leave bit 0x1 set, so step 13 has something to wait for.
  opening = 0x1;
  link_up = 0;
  rejoin(10);  // 10 and 11 run on: the link is started and polled once
  EXPECT_EQ(lines(), skipped({"link_start " + L(ADHOC), "link_start_done " + L(ADHOC)}));
  EXPECT_EQ(step(), 12u);
  link_up = 1;
  rejoin(12);
  EXPECT_EQ(lines(), skipped({"link_start_done " + L(ADHOC), "reset " + L(LINK), "open " + L(LINK) + " 0"}));
  EXPECT_EQ(step(), 13u);
  rejoin(13);  // the open still runs
  EXPECT_EQ(lines(), checked({}));
  psp_store_u32(LINK + NET_SESSION_REQUESTS, 0x4);  // only the open's bit matters here
  // The entry byte is read as signed, so 0xFE reaches the join as -2, while the menu's byte
  // receives 0xFE again.
  psp_store_u8(STATE + GAME_STATE_GRID_ENTRY, 0xFE);
  rejoin(13);
  EXPECT_EQ(lines(), checked({"join -2"}));
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_JOIN_INDEX), 0xFEu);
  EXPECT_EQ(step(), 14u);
}

TEST_F(NetJoinTest, RejoinAcceptedCoversAndHandsOver) {
  // One below the refusal code 0x8052. Any code other than 0x8052 is taken as accepted, so this
  // one starts the cover.
  psp_store_u32(LINK + NET_SESSION_RESULT_CODE, 0x8051);
  rejoin(14);
  EXPECT_EQ(lines(), checked({"cover " + L(FADE) + " 16 1"}));
  EXPECT_EQ(step(), 15u);
  // Step 15 holds while the word at +28 of the fade is 1 or 2 and hands over once it is 3.
  for (const u32 state : {1u, 2u}) {
    psp_store_u32(FADE + 28, state);
    rejoin(15);
    EXPECT_EQ(step(), 15u);
    EXPECT_EQ(handler(), HANDLER);
  }
  psp_store_u32(FADE + 28, 3);
  psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_MAIN_SELECT, 1);
  rejoin(15);
  EXPECT_EQ(lines(), checked({"install " + L(0x09B03650)}));
  EXPECT_EQ(handler(), 0x09B03650u);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_MAIN_SELECT), 0u);
}

TEST_F(NetJoinTest, RejoinRefusalAsksAndOffersANewPick) {
  psp_store_u32(LINK + NET_SESSION_RESULT_CODE, 0x8052);
  rejoin(14);
  EXPECT_EQ(lines(), checked({"text 503", "panel 130", "byte5 0", "close " + L(LINK), "link_down " + L(ADHOC)}));
  EXPECT_EQ(step(), 20u);
  // Cross is ignored while the link is still going down: the poll is the only work and the panel
  // stays.
  link_down = 0;
  rejoin(20, CROSS);
  EXPECT_EQ(lines(), checked({"link_down_done " + L(ADHOC)}));
  link_down = 1;
  // Once the link is down the prompt byte is set on every call, whether or not a button is
  // pressed.
  rejoin(20, 0x0001 | CIRCLE);  // only cross closes the panel
  EXPECT_EQ(lines(), checked({"link_down_done " + L(ADHOC), "byte5 1"}));
  EXPECT_EQ(step(), 20u);
  rejoin(20, CROSS);
  EXPECT_EQ(lines(), checked({"link_down_done " + L(ADHOC), "byte5 1", "clear", "menu_sound 6"}));
  EXPECT_EQ(step(), 21u);
  rejoin(21);  // runs on into the question
  EXPECT_EQ(lines(), checked({"text 504", "panel 3", "byte4 0"}));
  // The controller's choice and the panel's byte count in opposite directions: choice 1 is the
  // first answer, for which the panel gets 0, and choice 0 is the second, for which it gets 1.
  EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_CHOICE), 1u);
  EXPECT_EQ(step(), 22u);
}

TEST_F(NetJoinTest, RejoinQuestionMovesAndTakesItsChoice) {
  // A direction that changes the choice wins over cross in the same call, so LEFT | CROSS from
  // choice 0 only moves. From choice 1 left has nowhere to go and the same keys confirm.
  // Confirming choice 1 opens the list in step 23; choice 0 hands over first and clears the panel
  // afterwards.
  const struct {
    const char* name;
    u8 choice;
    u32 pressed;
    std::vector<std::string> work;
    u8 after;
    u32 step, handler;
  } CASES[] = {
      {"left on the first", 1, LEFT, {}, 1, 22, HANDLER},
      {"left to the first", 0, LEFT | CROSS, {"byte4 0", "sound 23"}, 1, 22, HANDLER},
      {"right to the second", 1, RIGHT | CROSS, {"byte4 1", "sound 23"}, 0, 22, HANDLER},
      {"right on the second", 0, RIGHT, {}, 0, 22, HANDLER},
      {"cross on the first", 1, CROSS, {"menu_sound 6", "clear"}, 1, 23, HANDLER},
      {"cross on the second", 0, CROSS, {"menu_sound 6", "install " + n(0x09B03660), "clear"}, 0, 0, 0x09B03660},
      {"left with the first and cross", 1, LEFT | CROSS, {"menu_sound 6", "clear"}, 1, 23, HANDLER},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_CHOICE, c.choice);
    psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_MAIN_SELECT, 5);
    rejoin(22, c.pressed);
    EXPECT_EQ(lines(), checked(c.work));
    EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_CHOICE), c.after);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(handler(), c.handler);
    EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_MAIN_SELECT), c.handler == HANDLER ? 5u : 0u);
  }
}

TEST_F(NetJoinTest, SessionListCursorWalksTwoColumns) {
  // With 6 entries the half is 3, so the columns are 0 to 2 and 3 to 5, and up from 3 wraps to 5.
  // With 5 the half is 2: down from 4 wraps to 2, and left or right both switch columns. Up goes
  // before down and down before left. The last three cases pin small and negative counts: for -3
  // the half truncates to -1, and right from 0 gives 0 - (-1) = 1.
  const struct {
    s8 count, from;
    u32 keys;
    s8 to;
  } CASES[] = {
      {6, 0, UP, 2},    {6, 3, UP, 5},    {6, 4, UP, 3},     {6, 2, DOWN, 0},  {6, 5, DOWN, 3},
      {6, 1, DOWN, 2},  {6, 1, RIGHT, 4}, {6, 4, LEFT, 1},   {6, 2, LEFT, 5},  {6, 3, RIGHT, 0},
      {5, 4, LEFT, 2},  {5, 4, RIGHT, 2}, {5, 1, RIGHT, 3},  {5, 4, DOWN, 2},  {5, 2, UP, 4},
      {6, 0, UP | DOWN, 2}, {6, 0, DOWN | LEFT, 1}, {1, 0, UP, -1}, {0, 0, DOWN, 1}, {-3, 0, RIGHT, 1},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.count) + " " + std::to_string(c.from) + " " + std::to_string(c.keys));
    psp_store_u8(LINK + NET_SESSION_SCAN_COUNT, static_cast<u8>(c.count));
    psp_store_u8(STATE + GAME_STATE_GRID_ENTRY, static_cast<u8>(c.from));
    rejoin(23, CROSS, c.keys);  // a direction wins over cross
    // The stored byte is sign-extended before the comparison, as the handler does on reading it,
    // so the -1 case matches.
    EXPECT_EQ(kit::sext8(psp_load_u8(STATE + GAME_STATE_GRID_ENTRY)), static_cast<u32>(static_cast<s32>(c.to)));
    EXPECT_EQ(lines(), checked({"sound 23", "list " + n(CTL) + " " + n(static_cast<u32>(static_cast<s32>(c.to)))}));
    EXPECT_EQ(step(), 23u);
  }
}

TEST_F(NetJoinTest, SessionListConfirmsGoesBackOrOnlyDraws) {
  psp_store_u8(LINK + NET_SESSION_SCAN_COUNT, 6);
  psp_store_u8(STATE + GAME_STATE_GRID_ENTRY, 4);
  // Cross is tested before circle, so pressing both confirms. The cross in the repeated word has
  // no effect, as only directions are read from there.
  rejoin(23, CROSS | CIRCLE, CROSS);  // cross and circle count only when newly pressed
  EXPECT_EQ(lines(), checked({"sound 19", "list " + n(CTL) + " 4"}));
  EXPECT_EQ(step(), 10u);
  rejoin(23, CIRCLE);
  EXPECT_EQ(lines(), checked({"sound 20", "list " + n(CTL) + " 4"}));
  EXPECT_EQ(step(), 21u);
  // The reverse split: directions only in the pressed word and circle only in the repeated word
  // move nothing, and the list is just drawn.
  rejoin(23, UP | DOWN, CIRCLE);
  EXPECT_EQ(lines(), checked({"list " + n(CTL) + " 4"}));
  EXPECT_EQ(step(), 23u);
  // The join shares the list step but has other targets: cross goes to the pick in step 6 and
  // circle to the cancel in step 30.
  join(5, CROSS);
  EXPECT_EQ(step(), 6u);
  join(5, CIRCLE);
  EXPECT_EQ(step(), 30u);
}

TEST_F(NetJoinTest, RejoinOtherStepsOnlyRunTheFrame) {
  // These values match no branch and, compared as unsigned, 0xFFFFFFFF is not among the steps that
  // skip the check, so two queries and the frame are all that happens.
  for (const u32 s : {4u, 9u, 16u, 19u, 24u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(s);
    rejoin(s);
    EXPECT_EQ(lines(), checked({}));
    EXPECT_EQ(step(), s);
    EXPECT_EQ(handler(), HANDLER);
  }
}

TEST_F(NetJoinTest, JoinStartsNetworkModeAndTheLink) {
  // Non-zero values go in first so that the zeros and the 38 read back below must have been
  // written by step 0.
  psp_store_u32(LOBBY + LOBBY_CONTEXT_MODE, 5);
  psp_store_u32(STATE + GAME_STATE_WORD_1148, 0x55);
  psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_JOIN_BYTE, 7);
  psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_JOIN_ENTRY, 7);
  // Step 0 runs on into step 1, which starts the link and leaves for the frame, so a single call
  // ends at step 2 without having polled.
  join(0);
  EXPECT_EQ(lines(), skipped({"net_on " + L(WORK), "link_start " + L(ADHOC)}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(LOBBY + LOBBY_CONTEXT_BUSY), 1u);
  EXPECT_EQ(psp_load_u32(LOBBY + LOBBY_CONTEXT_MODE), 38u);
  EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_WORD_1148), 0u);
  EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_JOIN_BYTE), 0u);
  EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_JOIN_ENTRY), 0u);
  link_up = 0;
  join(2);
  EXPECT_EQ(lines(), skipped({"link_start_done " + L(ADHOC)}));
  EXPECT_EQ(step(), 2u);
  link_up = 1;
  opening = 0x1;
  join(2);  // 3 and 4 run on; the open has just started
  // The check is judged once, on the step at entry. The call came in at step 2, so it counts as
  // skipped although it gets as far as step 4.
  EXPECT_EQ(lines(), skipped({"link_start_done " + L(ADHOC), "reset " + L(LINK), "open " + L(LINK) + " 0"}));
  EXPECT_EQ(step(), 4u);
}

TEST_F(NetJoinTest, JoinOpenErrorExitsWithoutTheFrame) {
  // Without the join bit the connection check would see this flag first and leave through
  // 0x09B03670. With it, step 4's own test of the flag is reached and hands over 0x09B03680
  // instead.
  psp_store_u8(LINK + NET_SESSION_ERROR, 1);
  psp_store_u32(LINK + NET_SESSION_REQUESTS, 0x2);  // a join in progress skips the check
  join(4);
  EXPECT_EQ(lines(), (std::vector<std::string>{"wlan", "text 502", "panel 130", "byte5 0", "draw", "install " + n(0x09B03680)}));
  EXPECT_EQ(handler(), 0x09B03680u);
  EXPECT_EQ(step(), 0u);
}

TEST_F(NetJoinTest, JoinChoosesTheAutomaticJoinOrTheList) {
  psp_store_u32(LINK + NET_SESSION_REQUESTS, 0x1);
  join(4);
  EXPECT_EQ(lines(), checked({}));
  EXPECT_EQ(step(), 4u);
  psp_store_u32(LINK + NET_SESSION_REQUESTS, 0);
  // A zero setting selects the automatic join, but step 10 is left for the next call, so no "join"
  // line appears yet.
  psp_store_u8(STATE + GAME_STATE_SETTING_SWITCH, 0);
  join(4);
  EXPECT_EQ(lines(), checked({}));
  EXPECT_EQ(step(), 10u);
  // 0x80 sign-extends to a non-zero value and so counts as on, like 1.
  psp_store_u8(STATE + GAME_STATE_SETTING_SWITCH, 0x80);
  psp_store_u8(STATE + GAME_STATE_GRID_ENTRY, 1);
  join(4);  // the list runs in the same call
  EXPECT_EQ(lines(), checked({"list " + n(CTL) + " 1"}));
  EXPECT_EQ(step(), 5u);
}

TEST_F(NetJoinTest, JoinPickedEntry) {
  psp_store_u8(STATE + GAME_STATE_GRID_ENTRY, 3);
  join(6);
  EXPECT_EQ(lines(), checked({"join 3"}));
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_JOIN_INDEX), 3u);
  EXPECT_EQ(step(), 7u);
  psp_store_u32(LINK + NET_SESSION_REQUESTS, 0x1);  // only the join's bit holds step 7
  // Zero is not the refusal code, so step 7 moves on to 8 although the opening bit is still set.
  psp_store_u32(LINK + NET_SESSION_RESULT_CODE, 0);
  join(7);
  EXPECT_EQ(lines(), checked({}));
  EXPECT_EQ(step(), 8u);
  join(8);  // no work of its own: the success exit
  EXPECT_EQ(lines(), checked({"install " + n(0x09B036B0)}));
  EXPECT_EQ(handler(), 0x09B036B0u);
  EXPECT_EQ(step(), 0u);
  // The same step with the refusal code shows the message and takes the link down in the same
  // call.
  psp_store_u32(LINK + NET_SESSION_RESULT_CODE, 0x8052);
  join(7);
  EXPECT_EQ(lines(), checked({"text 503", "panel 130", "byte5 0", "close " + L(LINK), "link_down " + L(ADHOC)}));
  EXPECT_EQ(step(), 20u);
}

TEST_F(NetJoinTest, AutomaticJoinTriesEveryEntry) {
  psp_store_u8(LINK + NET_SESSION_SCAN_COUNT, 2);
  // A marker: the refused attempts must leave the 9 alone, because the index is written only once
  // an entry is accepted.
  psp_store_u8(MENU + MENU_CONTEXT_JOIN_INDEX, 9);
  join_result = 0x8052;
  join(10);
  EXPECT_EQ(lines(), checked({"join 0"}));
  EXPECT_EQ(step(), 11u);
  join(11);
  // Entry 0 was refused and the counter becomes 1, which is below the count of 2, so the link is
  // cycled without a message before the next attempt.
  EXPECT_EQ(lines(), checked({"close " + L(LINK), "link_down " + L(ADHOC)}));
  EXPECT_EQ(step(), 12u);
  EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_JOIN_ENTRY), 1u);
  link_down = 0;
  join(12);
  EXPECT_EQ(step(), 12u);
  link_down = 1;
  join(12);
  EXPECT_EQ(step(), 1u);
  // Jumps over the link steps 1 to 4. The counter is still 1, as only step 0 resets it, and so the
  // second entry is tried.
  join(10);
  EXPECT_EQ(lines(), checked({"join 1"}));
  join(11);  // the last entry refused too
  // The counter is now 2, no longer below the count, so the search ends in the refusal panel.
  EXPECT_EQ(lines(), checked({"text 503", "panel 130", "byte5 0", "close " + L(LINK), "link_down " + L(ADHOC)}));
  EXPECT_EQ(step(), 20u);
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_JOIN_INDEX), 9u);
  psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_JOIN_ENTRY, 1);
  psp_store_u32(LINK + NET_SESSION_RESULT_CODE, 0);
  join(11);
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_JOIN_INDEX), 1u);  // the accepted entry
  EXPECT_EQ(step(), 8u);
  // With no entries (a count of 0 or below, read signed) the first refusal ends the search.
  for (const u8 count : {0, 0xFF}) {
    SCOPED_TRACE(count);
    psp_store_u8(LINK + NET_SESSION_SCAN_COUNT, count);
    psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_JOIN_ENTRY, 0);
    psp_store_u32(LINK + NET_SESSION_RESULT_CODE, 0x8052);
    join(11);
    EXPECT_EQ(step(), 20u);
  }
}

TEST_F(NetJoinTest, JoinRefusalAndCancelLeaveNetworkMode) {
  psp_store_u32(LOBBY + LOBBY_CONTEXT_MODE, 38);
  psp_store_u8(LOBBY + LOBBY_CONTEXT_BUSY, 1);
  // Closing the panel does not leave network mode yet; step 21 does that on the following call,
  // together with the hand-over.
  join(20, CROSS);
  EXPECT_EQ(lines(), checked({"link_down_done " + L(ADHOC), "byte5 1", "clear", "menu_sound 6"}));
  EXPECT_EQ(step(), 21u);
  join(21);
  EXPECT_EQ(lines(), checked({"net_off " + L(WORK), "install " + n(0x09B03690)}));
  EXPECT_EQ(handler(), 0x09B03690u);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u32(LOBBY + LOBBY_CONTEXT_MODE), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY + LOBBY_CONTEXT_BUSY), 0u);
  psp_store_u32(LOBBY + LOBBY_CONTEXT_MODE, 38);
  psp_store_u8(LOBBY + LOBBY_CONTEXT_BUSY, 1);
  join(30);
  EXPECT_EQ(lines(), checked({"close " + L(LINK), "link_down " + L(ADHOC)}));
  EXPECT_EQ(step(), 31u);
  link_down = 0;
  join(31);
  EXPECT_EQ(lines(), checked({"link_down_done " + L(ADHOC)}));
  // The lobby mode is kept until the link is reported down; only then are the online flag, the
  // mode and the busy byte cleared.
  EXPECT_EQ(psp_load_u32(LOBBY + LOBBY_CONTEXT_MODE), 38u);
  link_down = 1;
  join(31);
  EXPECT_EQ(lines(), checked({"link_down_done " + L(ADHOC), "net_off " + L(WORK), "install " + n(0x09B036A0)}));
  EXPECT_EQ(handler(), 0x09B036A0u);
  EXPECT_EQ(psp_load_u32(LOBBY + LOBBY_CONTEXT_MODE), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY + LOBBY_CONTEXT_BUSY), 0u);
}

TEST_F(NetJoinTest, JoinOtherStepsAreTheSuccessExit) {
  // The join's step chain ends in a plain else, so any step without a branch of its own hands
  // over, whereas the re-join would stay where it is.
  for (const u32 s : {9u, 13u, 19u, 22u, 29u, 32u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(s);
    join(s);
    EXPECT_EQ(lines(), checked({"install " + n(0x09B036B0)}));
    EXPECT_EQ(handler(), 0x09B036B0u);
    EXPECT_EQ(step(), 0u);
  }
  // With all three words zero the fake reports the constant as null, so the words written by run()
  // stay in place and only the step goes back to 0.
  for (u32 w = 0; w < 3; ++w) psp_store_u32(0x09B036B0 + 4 * w, 0);
  join(8);
  EXPECT_EQ(handler(), HANDLER);  // a null constant restarts the handler at step 0
  EXPECT_EQ(step(), 0u);
}

}  // namespace
