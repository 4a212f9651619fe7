// The idle scene handler: the link watch's three notices, the countdowns, the peer slots (leave,
// join with and without a member record, keep-alive), the delayed character sound, the order of
// the frame's routines and the request service's priorities and hand-overs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game_records/eboot/net_session.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/lobby_task/lobby_player_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/scene_request_controller.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/imports.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Runs the guest routine lobby_scene_idle one frame at a time against stub objects in guest memory
// and checks what it calls and what it stores. SetUp points the global object pointers at fixed
// fake addresses and replaces the routines the handler calls with logging fakes, so the log shows
// order and arguments. Each test seeds state, calls run(), then compares lines() and the
// controller's handler, step and request words. The fakes read the fixture's wlan, mask and player
// at call time, so a test changes them between runs. Memory persists from one run to the next
// within a test, so looped cases seed again what they depend on.
constexpr u32 CTL = 0x08A10000, STATE = 0x08A20000, LOBBY = 0x08A30000, LINK = 0x08A40000;
// The stubs sit at distinct addresses, so a logged argument shows which object the handler passed;
// swapping two of them would change the log.
constexpr u32 WORK = 0x08B00000, PANEL = 0x08A50000, MENU = 0x08A58000, QUEUE = 0x08A60000;
constexpr u32 PLAYERS = 0x08A68000, PLAYER = 0x08A70000, STORE = 0x08A78000, ADHOC = 0x08A7C000;
constexpr u32 CAMERA = 0x08A80000, MEMORY = 0x08A84000, CACHE = 0x08A88000, CHARACTER = 0x08A90000;
constexpr u32 HANDLER = 0x09A6DDD0;  // the idle handler's own member pointer word

// Prints the word as signed decimal, the form the expected log lines are built in. 0xFFFFFFFE
// comes out as -2, which is how a sign-extended byte argument shows up in the sound test.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

// The array reference fixes the length at six, so an address of another size does not compile.
// Bytes are stored one by one, and the two bytes left in an 8-byte peer slot stay untouched.
void set_address(u32 at, const u8 (&bytes)[6]) {
  for (u32 i = 0; i < 6; ++i) psp_store_u8(at + i, bytes[i]);
}

// Fixture shared by the tests: it holds the answers of the fakes, the seeded guest memory and
// short readers for the three controller fields most checks end on.
class LobbyIdleTest : public CallLinesTest {
 protected:
  // Defaults are a radio that is on, no peer slot filled this frame and a player object for each
  // lookup. Tests overwrite them before run(), and the fakes pick up the new value because they
  // capture this.
  u32 wlan = 1, mask = 0, player = PLAYER;

  // A logging fake read as WHAT and the entry registers ARGS (a0-a3, t0-t3), in order.
  void logged(u32 address, const char* what, std::vector<int> args, u32 v0 = 0) {
    // The answer is copied into the lambda, so it stays fixed for the whole test. Fakes whose
    // answer must vary are written out below with logged_line and read a fixture member instead.
    logged_args(address, what, std::move(args), [this, v0] { reg(R_V0) = v0; });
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
    psp_store_u32(CHAR_QUEUE_PTR, QUEUE);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(LOBBY_LIST_WINDOW_PTR, STORE);
    psp_store_u32(ADHOC_LAYER_PTR, ADHOC);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(MEMORY_OBJECT_PTR, MEMORY);
    psp_store_u32(FILE_CACHE_PTR, CACHE);
    // The handler is a three-word member pointer. Giving each word its own value makes a hand-over
    // that copies only part of it visible.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER + 4 * i, HANDLER + i);
    // A step other than zero, so a reset to 0 can be told from a step that was left alone.
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, 7);
    // Every hand-over constant names itself: word w of the constant at c is c + w.
    for (u32 c = 0x09B03420; c <= 0x09B03590; c += 16) {
      // These two 16-byte blocks are not hand-over constants; they hold the points passed to the
      // camera call and get their own values below.
      if (c == 0x09B034A0 || c == 0x09B034B0) continue;
      for (u32 w = 0; w < 3; ++w) psp_store_u32(c + 4 * w, c + w);
    }
    for (u32 w = 0; w < 4; ++w) {
      // The words become 224 to 227 here and 112 to 115 in the next block. The camera test expects
      // words 0 and 3 of each, hence 224 227 112 115.
      psp_store_u32(0x09B034A0 + 4 * w, 0xE0 + w);
      psp_store_u32(0x09B034B0 + 4 * w, 0x70 + w);
    }
    // Three different message ids, so the id in the logged text call tells which notice was
    // chosen.
    psp_store_u16(0x09B052F0, 501);
    psp_store_u16(0x09B052F2, 502);
    psp_store_u16(0x09B052F4, 503);
    logged_hle_line(game::imports::sceWlanGetSwitchState::nid, "wlan", {}, [this] {
      reg(R_V0) = wlan;
    });
    // The returned text pointer is a recognisable value that must reappear as the third argument
    // of panel_init, proving that the looked-up text is the one shown.
    logged(lt::lobby_msg_text::address, "text", {R_A0, R_A1}, 0x0CCC0000);
    logged(gs::text_panel_init::address, "panel_init", {R_A0, R_A1, R_A2, R_A3});
    logged(gs::record_byte5_set::address, "byte5", {R_A0, R_A1});
    logged(gs::text_panel_draw::address, "panel_draw", {R_A0});
    logged(eb::start_menu_close::address, "menu_reset", {R_A0});
    // Besides logging the first word, the fake works out a real answer: set if at least one of the
    // three words is not zero. Zeroing a constant in a test is therefore enough to make the
    // handler see a null member pointer.
    logged_line(eb::member_pointer_is_set::address, "install?", {}, [this] {
      const u32 a = reg(R_A0);
      note(" " + n(psp_load_u32(a)));
      reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
    // Returns the bit mask of peer slots filled this frame; bit k stands for slot k.
    logged_line(eb::lobby_peer_slots_sync::address, "sync", [](const guest_call& c) {
      return c.name + " " + n(c.arg(0)) + " " + n(c.arg(1));
    }, [this] {
      reg(R_V0) = mask;
    });
    logged(lt::char_queue_remove_player::address, "leave", {R_A0, R_A1});
    logged(lt::char_queue_add_player::address, "join", {R_A0, R_A1, R_A2});
    logged_line(eb::player_table_get::address, "player", [](const guest_call& c) {
      return c.name + " " + n(c.arg(0)) + " " + n(c.arg(1));
    }, [this] {
      reg(R_V0) = player;
    });
    logged(eb::peer_message_send::address, "send", {R_A0, R_A1, R_A2, R_A3});
    logged(eb::peer_slots_expire::address, "expire", {R_A0});
    logged(lt::lobby_obj_sound_by_talk_id::address, "sound", {R_A0, R_A1, R_A2});
    logged(lt::pending_flag_messages_post::address, "pending", {R_A0});
    logged(lt::area13_frame_update::address, "area13", {R_A0});
    logged(lt::lobby_scene_frame::address, "frame", {R_A0});
    // The points are passed by pointer, so the fake reads them during the call and logs words 0
    // and 3 of each, plus the word a3 points at. Logging the pointers alone would not show what
    // was passed.
    logged_line(eb::camera_focus_set_points::address, "view", {}, [this] {
      note(" " + n(reg(R_A0)) + " " + n(psp_load_u32(reg(R_A1))) + " " +
                    n(psp_load_u32(reg(R_A1) + 12)) + " " + n(psp_load_u32(reg(R_A2))) + " " +
                    n(psp_load_u32(reg(R_A2) + 12)) + " " + n(psp_load_u32(reg(R_A3))) + " " + n(reg(R_T0)));
    });
    logged(eb::scene_object_word428_clear::address, "word428", {R_A0, R_A1});
    logged(eb::resource_record_release::address, "release", {R_A0, R_A1});
  }
  // Bit 0 is the network flag. 0x100 stays set in both states, so code that tested the whole word
  // for non-zero would fail the tests outside network play.
  void network(bool on) { psp_store_u32(WORK + WORK_AREA_FLAGS, on ? 0x101 : 0x100); }
  // One frame. The request word is overwritten each time, so run() without an argument means no
  // request, and the log is cleared so that lines() holds this frame only.
  void run(u32 requests = 0) {
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_REQUESTS, requests);
    clear_log();
    reg(R_A0) = CTL;
    call(lt::lobby_scene_idle::address);
  }
  // Reads just the first of the three handler words; tests that need the full copy compare all
  // three themselves.
  static u32 handler() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER); }
  static u32 step() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  static u32 requests() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_REQUESTS); }
  // The three calls that end a frame which is not cut short, in their required order. Comparing a
  // whole log with this also proves that no other faked routine was called.
  static std::vector<std::string> tail() { return {"pending " + n(CTL), "area13 " + n(CTL), "frame " + n(CTL)}; }
  static std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

// The request word is zero before the frame and must still be zero after it, with handler and step
// untouched: no request means no hand-over.
TEST_F(LobbyIdleTest, OutsideNetworkPlayRunsTheFrameAndClearsAnEmptyRequestWord) {
  network(false);
  run();
  EXPECT_EQ(lines(), tail());  // no radio, no peer loop, no member-record upkeep
  EXPECT_EQ(requests(), 0u);
  EXPECT_EQ(step(), 7u);
  EXPECT_EQ(handler(), HANDLER);
}

// The counters are signed halfwords that move only while positive. 0xFFFD is -3 and 0x8000 is the
// lowest value, so both stay, while 0x7FFF, the highest, drops to 0x7FFE.
TEST_F(LobbyIdleTest, CountdownsRunDownToZeroAndLeaveZeroOrNegativeAlone) {
  network(false);
  const struct {
    u16 before, after;
  } CASES[] = {{5, 4}, {1, 0}, {0, 0}, {0xFFFD, 0xFFFD}, {0x8000, 0x8000}, {0x7FFF, 0x7FFE}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.before);
    psp_store_u16(LOBBY + LOBBY_CONTEXT_MSG_COOLDOWN, c.before);
    psp_store_u16(LOBBY + LOBBY_CONTEXT_END_DELAY, c.before);
    run();
    EXPECT_EQ(psp_load_u16(LOBBY + LOBBY_CONTEXT_MSG_COOLDOWN), c.after);
    EXPECT_EQ(psp_load_u16(LOBBY + LOBBY_CONTEXT_END_DELAY), c.after);
  }
}

// The radio is asked first in each case, but the event bit 0x8000 decides before the radio answer
// and the error byte. Only the answer 1 counts as on: 2 gives the radio notice and a switch byte
// of 0.
TEST_F(LobbyIdleTest, LinkWatchShowsOneNoticeAndSwitchesThePhase) {
  const struct {
    const char* name;
    u32 wlan;
    u8 error;
    u32 events, message;
    u8 switch_byte;
  } CASES[] = {
      {"radio off", 0, 0, 0, 501, 0},
      {"radio answers 2", 2, 0, 0, 501, 0},
      {"link lost", 1, 1, 0, 502, 1},
      {"event", 1, 0, 0x18000, 503, 1},
      {"event wins over the radio", 0, 1, 0x8000, 503, 0},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    network(true);
    wlan = c.wlan;
    psp_store_u8(LINK + NET_SESSION_ERROR, c.error);
    psp_store_u32(LINK + NET_SESSION_EVENTS, c.events);
    // A value that is neither 0 nor 1, so both expected results prove that the byte was written.
    psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_WLAN_SWITCH, 0x55);
    psp_store_u16(LOBBY + LOBBY_CONTEXT_MSG_COOLDOWN, 3);
    // The previous case replaced the handler and zeroed the step, so both are put back before each
    // run.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER + 4 * i, HANDLER + i);
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, 7);
    run(0x4);
    // The exact list ends at the install check, with none of the tail calls: a notice ends the
    // frame early. That is why the cooldown and the pending request 0x4 below keep their values.
    EXPECT_EQ(lines(), (std::vector<std::string>{"wlan", "text " + n(LOBBY) + " " + n(c.message),
                                             "panel_init " + n(PANEL) + " 130 " + n(0x0CCC0000) + " 18",
                                             "byte5 " + n(PANEL) + " 0", "panel_draw " + n(PANEL),
                                             "menu_reset " + n(MENU), "install? " + n(0x09B03420)}));
    EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_WLAN_SWITCH), c.switch_byte);
    // Only bit 0x8000 is consumed: 0x18000 leaves 0x10000 behind.
    EXPECT_EQ(psp_load_u32(LINK + NET_SESSION_EVENTS), c.events & ~0x8000u);  // shown once, then consumed
    EXPECT_EQ(psp_load_u8(LINK + NET_SESSION_ERROR), c.error);                 // never cleared here
    EXPECT_EQ(step(), 0u);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER + 4 * i), 0x09B03420 + i);
    EXPECT_EQ(psp_load_u16(LOBBY + LOBBY_CONTEXT_MSG_COOLDOWN), 3u);  // no countdown that frame
    EXPECT_EQ(requests(), 0x4u);                                      // served on a later frame
  }
}

// With all three words of the constant zero, the install check answers 0 and the handler words are
// not replaced. The step is zeroed regardless, so the idle handler goes on from step 0.
TEST_F(LobbyIdleTest, ANullFailurePhaseKeepsTheIdleHandlerButResetsTheStep) {
  network(true);
  wlan = 0;
  for (u32 w = 0; w < 3; ++w) psp_store_u32(0x09B03420 + 4 * w, 0);
  run();
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(handler(), HANDLER);
}

// A set byte at offset 13 of the ad hoc object turns into the session's error byte, and the
// link-lost notice 502 follows in the same frame. Index 0 of the log is the radio query, so the
// text call is at index 1.
TEST_F(LobbyIdleTest, AdhocNoticeMarksTheLinkLost) {
  network(true);
  psp_store_u8(ADHOC + 13, 1);
  run();
  EXPECT_EQ(psp_load_u8(LINK + NET_SESSION_ERROR), 1u);
  ASSERT_GE(lines().size(), 2u);
  EXPECT_EQ(lines()[1], "text " + n(LOBBY) + " 502");
}

// One frame takes each slot down a different path: slot 1 has no address and leaves, slot 2 is in
// the mask and joins, slot 3 has an address but is not in the mask and gets the keep-alive step.
TEST_F(LobbyIdleTest, PeerSlotsLeaveJoinAndKeepAlive) {
  network(true);
  const u8 ADDRESS_2[6] = {1, 2, 3, 4, 5, 6}, ADDRESS_3[6] = {9, 8, 7, 6, 5, 4};
  const u8 NEAR_2[6] = {1, 2, 3, 4, 5, 7}, OTHER[6] = {0, 0, 0, 0, 0, 1};
  set_address(CTL + SCENE_REQUEST_CONTROLLER_PEER_ADDRESSES + 16, ADDRESS_2);
  set_address(CTL + SCENE_REQUEST_CONTROLLER_PEER_ADDRESSES + 24, ADDRESS_3);
  psp_store_u8(LINK + NET_SESSION_MEMBER_COUNT, 3);
  set_address(LINK + NET_SESSION_MEMBERS, NEAR_2);  // five of six bytes are no match
  set_address(LINK + NET_SESSION_MEMBERS + 200, OTHER);
  // Member records are 200 bytes apart, so the match is record 2 at offset 400. The join call
  // receives a pointer 32 bytes into that record, as the expected LINK + 1404 + 400 + 32 shows.
  set_address(LINK + NET_SESSION_MEMBERS + 400, ADDRESS_2);
  mask = 0x104;  // slot 2 filled this frame; the high byte is dropped
  psp_store_u32(PLAYER + PLAYER_CHARACTER_OBJECT_FLAGS, 4);
  // One frame from due: it counts to 0, the message goes out to slot 3's address and the countdown
  // restarts at 300.
  psp_store_u32(PLAYER + LOBBY_PLAYER_CHARACTER_KEEPALIVE_COUNTDOWN, 1);
  run();
  EXPECT_EQ(lines(), join({"wlan", "sync " + n(LINK) + " " + n(CTL + 80), "leave " + n(QUEUE) + " 1",
                       "join " + n(QUEUE) + " 2 " + n(LINK + 1404 + 400 + 32), "player " + n(PLAYERS) + " 3",
                       "send " + n(LINK) + " " + n(CTL + 80 + 24) + " 14 0", "expire " + n(STORE)},
                      tail()));
  EXPECT_EQ(psp_load_u32(PLAYER + LOBBY_PLAYER_CHARACTER_KEEPALIVE_COUNTDOWN), 300u);
  // Slot 0 is the own player's: never looked at.
  const Lines seen_lines = lines();
  EXPECT_EQ(std::count(seen_lines.begin(), seen_lines.end(), "leave " + n(QUEUE) + " 0"), 0);
}

// A slot in the mask still joins when no member record fits, with 0 as the record pointer. The
// count is a signed byte: -1 is stored as 0xFF, and read as 255 it would wrongly reach the
// matching first record.
TEST_F(LobbyIdleTest, AFilledSlotWithoutItsMemberJoinsWithoutData) {
  network(true);
  const u8 ADDRESS[6] = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60}, OTHER[6] = {0x11, 0x20, 0x30, 0x40, 0x50, 0x60};
  const struct {
    const char* name;
    s8 count;
    bool first_matches;  // a record past the count is never compared
  } CASES[] = {{"no members", 0, true}, {"negative count", -1, true}, {"no member matches", 2, false}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    for (u32 k = 1; k < 4; ++k) set_address(CTL + SCENE_REQUEST_CONTROLLER_PEER_ADDRESSES + 8 * k, ADDRESS);
    set_address(LINK + NET_SESSION_MEMBERS, c.first_matches ? ADDRESS : OTHER);
    set_address(LINK + NET_SESSION_MEMBERS + 200, OTHER);
    // With a count of 2 only records 0 and 1 are compared, so this match at index 2 must go
    // unseen.
    set_address(LINK + NET_SESSION_MEMBERS + 400, ADDRESS);  // past the count
    psp_store_u8(LINK + NET_SESSION_MEMBER_COUNT, static_cast<u8>(c.count));
    mask = 0x0E;
    run();
    EXPECT_EQ(lines(), join({"wlan", "sync " + n(LINK) + " " + n(CTL + 80), "join " + n(QUEUE) + " 1 0",
                         "join " + n(QUEUE) + " 2 0", "join " + n(QUEUE) + " 3 0", "expire " + n(STORE)},
                        tail()));
  }
}

// The countdown is a signed 32-bit word that moves only if the lookup finds a player whose flag
// bit 4 is set. 0xFB has the other low bits set but not that one, and 0xFFFFFFF0 is negative, so
// it is overdue at once.
TEST_F(LobbyIdleTest, KeepAliveCountsDownOnlyForAFlaggedPlayer) {
  network(true);
  const u8 ADDRESS[6] = {0, 0, 0, 0, 0, 9};
  const struct {
    const char* name;
    u32 player, flags, countdown, after;
    bool sends;
  } CASES[] = {
      {"counting", PLAYER, 4, 5, 4, false},
      {"a word", PLAYER, 4, 0x10001, 0x10000, false},  // a halfword count would be due
      {"one frame short", PLAYER, 4, 4, 1, false},  // three slots count it to 1, not yet due
      {"due", PLAYER, 0x84, 1, 300, true},
      {"overdue", PLAYER, 4, 0xFFFFFFF0, 300, true},
      {"flag clear", PLAYER, 0xFB, 5, 5, false},
      {"no player", 0, 4, 5, 5, false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    set_address(CTL + SCENE_REQUEST_CONTROLLER_PEER_ADDRESSES + 8, ADDRESS);
    set_address(CTL + SCENE_REQUEST_CONTROLLER_PEER_ADDRESSES + 16, ADDRESS);
    set_address(CTL + SCENE_REQUEST_CONTROLLER_PEER_ADDRESSES + 24, ADDRESS);
    player = c.player;
    mask = 0;
    psp_store_u32(PLAYER + PLAYER_CHARACTER_OBJECT_FLAGS, c.flags);
    psp_store_u32(PLAYER + LOBBY_PLAYER_CHARACTER_KEEPALIVE_COUNTDOWN, c.countdown);
    run();
    // The three slots share one player object here: the first slot's step decides.
    const Lines seen_lines = lines();
    const auto sent =
        std::count_if(seen_lines.begin(), seen_lines.end(), [](const std::string& l) { return l.rfind("send", 0) == 0; });
    if (c.sends) {
      EXPECT_GE(sent, 1);
      // Index 3 follows the radio query, the slot sync and the player lookup, so the first slot is
      // the one that sends, to its address at CTL + 88.
      EXPECT_EQ(lines()[3], "send " + n(LINK) + " " + n(CTL + 88) + " 14 0");
    } else {
      EXPECT_EQ(sent, 0);
    }
    if (!c.sends && c.player != 0 && (c.flags & 4) != 0) {
      // Each of the three slots takes one off the shared player object: 5 ends at 2, 4 at 1 and
      // 0x10001 at 0xFFFE, which shows the borrow crossing the halfword.
      EXPECT_EQ(psp_load_u32(PLAYER + LOBBY_PLAYER_CHARACTER_KEEPALIVE_COUNTDOWN), c.countdown - 3);
    } else if (!c.sends) {
      EXPECT_EQ(psp_load_u32(PLAYER + LOBBY_PLAYER_CHARACTER_KEEPALIVE_COUNTDOWN), c.after);
    }
  }
}

// The byte counts 2, 1, 0 and the sound plays in the frame that reaches 0, before the tail calls.
// At 0 it stays there instead of wrapping to 255, so the sound does not repeat. The sound id is a
// signed byte: 0xFE arrives as -2.
TEST_F(LobbyIdleTest, DelayedCharacterSoundPlaysOnceWhenItsCountdownEnds) {
  network(false);
  psp_store_u32(LOBBY + LOBBY_CONTEXT_WORD_12, CHARACTER);
  psp_store_u8(LOBBY + LOBBY_CONTEXT_BYTE_30, 0xFE);
  psp_store_u8(LOBBY + LOBBY_CONTEXT_BYTE_29, 2);
  run();
  EXPECT_EQ(lines(), tail());
  EXPECT_EQ(psp_load_u8(LOBBY + LOBBY_CONTEXT_BYTE_29), 1u);
  run();
  EXPECT_EQ(lines(), join({"sound " + n(CHARACTER) + " -2 " + n(CHARACTER + LOBBY_CHARACTER_POSITION)}, tail()));
  EXPECT_EQ(psp_load_u8(LOBBY + LOBBY_CONTEXT_BYTE_29), 0u);
  run();
  EXPECT_EQ(lines(), tail());
  EXPECT_EQ(psp_load_u8(LOBBY + LOBBY_CONTEXT_BYTE_29), 0u);
  psp_store_u32(LOBBY + LOBBY_CONTEXT_WORD_12, 0);
  psp_store_u8(LOBBY + LOBBY_CONTEXT_BYTE_29, 1);
  run();
  EXPECT_EQ(lines(), tail());  // no character recorded
}

// Most rows set one bit to check its constant; rows with several bits check the order, for example
// 0x8 before 0x10 and 0x8000 before 0x20. With 0x3, the select byte chooses the constant in
// network play and the radio answer chooses it outside.
TEST_F(LobbyIdleTest, RequestServiceTakesTheFirstBitInItsOrder) {
  const struct {
    const char* name;
    bool net;
    u32 wlan;
    u8 select;
    u32 requests, constant;
  } CASES[] = {
      {"main+2 net first", true, 1, 0, 0x3, 0x09B03430},
      {"main+2 net second", true, 1, 1, 0x3, 0x09B03440},
      {"main+2 radio on", false, 1, 0, 0x3, 0x09B03450},
      {"main+2 radio off", false, 0, 0, 0x3, 0x09B03460},
      {"main net", true, 1, 1, 0x1 | 0xFFF8, 0x09B03470},
      {"main", false, 1, 0, 0x1, 0x09B03480},
      {"0x8", false, 1, 0, 0x8 | 0x10, 0x09B034C0},
      {"0x10", false, 1, 0, 0x10 | 0x20, 0x09B034D0},
      {"0x8000 before 0x20", false, 1, 0, 0x8020, 0x09B034E0},
      {"0x20", false, 1, 0, 0x20 | 0x4000, 0x09B03500},
      {"0x40", false, 1, 0, 0x40, 0x09B03510},
      {"0x80", false, 1, 0, 0x80, 0x09B03520},
      {"0x100", false, 1, 0, 0x100, 0x09B03530},
      {"0x200", false, 1, 0, 0x200, 0x09B03540},
      {"0x400", false, 1, 0, 0x400, 0x09B03550},
      {"0x800", false, 1, 0, 0x800, 0x09B03560},
      {"0x1000", false, 1, 0, 0x1000, 0x09B03570},
      {"0x2000", false, 1, 0, 0x2000 | 0x40000, 0x09B03580},
      {"0x4000", false, 1, 0, 0x4000, 0x09B03590},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    network(c.net);
    wlan = c.wlan;
    psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_MAIN_SELECT, c.select);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER + 4 * i, HANDLER + i);
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, 7);
    run(c.requests);
    ASSERT_FALSE(lines().empty());
    // The install check is the last call for the requests in this table. Request 0x4 makes further
    // calls after it and so has a test of its own.
    EXPECT_EQ(lines().back(), "install? " + n(c.constant));
    EXPECT_EQ(step(), 0u);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER + 4 * i), c.constant + i);
    // The whole word is cleared, not just the bit that was served: in the 0x8 | 0x10 row, 0x10 is
    // dropped and does not wait for a later frame.
    EXPECT_EQ(requests(), 0u);
    // The radio is asked only by the main request with bit 0x2 outside network play (the link
    // watch asks it in network play).
    const Lines seen_lines = lines();
    // In network play the link watch accounts for one query, so only a second would come from the
    // request service; outside it, a single query is enough.
    const bool radio_asked = std::count(seen_lines.begin(), seen_lines.end(), "wlan") > (c.net ? 1 : 0);
    EXPECT_EQ(radio_asked, !c.net && c.requests == 0x3);
  }
}

// Bit 0x2 only modifies request 0x1 and does nothing alone. 0xFFFC0002 adds bits 18 to 31, none of
// which is served: the frame runs as usual and the word is still cleared.
TEST_F(LobbyIdleTest, UntakenBitsAreOnlyCleared) {
  network(false);
  for (const u32 bits : {0x2u, 0x40000u, 0x80000000u, 0xFFFC0002u}) {
    SCOPED_TRACE(bits);
    run(bits);
    EXPECT_EQ(lines(), tail());
    EXPECT_EQ(step(), 7u);
    EXPECT_EQ(handler(), HANDLER);
    EXPECT_EQ(requests(), 0u);
  }
}

// Request 0x4 wins over 0x8: the log has no camera call and bit 0x8 is gone afterwards. The player
// index 2 from the game state reaches the player lookup, and the returned object goes on to the
// word428 call, all after the install check.
TEST_F(LobbyIdleTest, Request4DropsTheOwnPlayersFileAndLoses8) {
  network(false);
  psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 2);
  run(0x4 | 0x8);
  EXPECT_EQ(lines(), join(tail(), {"install? " + n(0x09B03490), "player " + n(PLAYERS) + " 2",
                               "word428 " + n(MEMORY) + " " + n(PLAYER), "release " + n(CACHE) + " 1"}));
  EXPECT_EQ(handler(), 0x09B03490u);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(requests(), 0u);
}

// The camera call comes before the install check, so it happens even when the null constant keeps
// the old handler; the step is zeroed as well.
TEST_F(LobbyIdleTest, Request8SetsTheCameraEvenWithANullConstant) {
  network(false);
  for (u32 w = 0; w < 3; ++w) psp_store_u32(0x09B034C0 + 4 * w, 0);
  run(0x8);
  EXPECT_EQ(lines(), join(tail(), {"view " + n(CAMERA) + " 224 227 112 115 " + n(0x3F490FDB) + " 0",
                               "install? 0"}));
  EXPECT_EQ(handler(), HANDLER);
  EXPECT_EQ(step(), 0u);
}

// 0x10000 selects layout 6 and 0x20000 layout 7; with both set, 0x10000 wins. 0x30020 also shows
// these bits going before 0x20, since the handler becomes 0x09B034F0 and not 0x09B03500.
TEST_F(LobbyIdleTest, LayoutRequestsSetTheLayoutAndClearTheSkip) {
  network(false);
  const struct {
    u32 bits, layout;
  } CASES[] = {{0x10000, 6}, {0x20000, 7}, {0x30000, 6}, {0x30020, 6}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.bits);
    // Skip and step start non-zero in each case, so the zeros checked below must have been written
    // by this frame.
    psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP, 1);
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, 7);
    run(c.bits);
    EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_ROSTER_MODE), c.layout);
    EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP), 0u);
    EXPECT_EQ(handler(), 0x09B034F0u);
    EXPECT_EQ(step(), 0u);
  }
}

}  // namespace
