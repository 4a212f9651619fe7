// The lobby session: set-up and reset, the per-frame update (timer, join chime, previous table,
// link records, wireless switch), the requests with the blocks they fill and the session-layer
// calls they make, and the peer slot list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/sound_driver/lobby_session.h"
#include "game/eboot/sound_driver/work_area_members.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// The offsets in the tests below count from here; the highest byte touched is S + 7015, the last
// of the second delivery record (6984 + 32 = 7016).
constexpr u32 S = 0x08B00000;    // the session
constexpr u32 OWN = 0x08C00000;  // the own address block
// The blocks are 0x10000 apart, but one flag is read at FS + 0x2930C = 0x08C5930C, past SM and IN.
// It doesn't collide because the tests use at most 0x200 bytes at IN; keep new test data clear of
// that byte.
constexpr u32 WA = 0x08C10000, GS = 0x08C20000, FS = 0x08C30000, SM = 0x08C40000;
constexpr u32 IN = 0x08C50000;   // caller data

// One recorded call to a faked function: the fake's label and the argument registers a0 to a3. A
// fake that lists fewer arguments leaves the rest zero by aggregate initialisation.
struct Seen {
  std::string name;
  u32 a[4];
};

// Runs the real lobby session routines on guest memory while the functions they call are faked. A
// test sets up bytes at S, calls a routine through run(), then checks both memory and the call
// log.
class LobbySessionTest : public GuestTest {
 protected:
  // Calls in the order they were made, across all the logging fakes, so that a test can check
  // sequence as well as arguments. Tests with several cases clear it at the start of each one.
  std::vector<Seen> log;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // The routines find their blocks through these guest pointer words, so the words must be in
    // place before the first call.
    psp_store_u32(LOBBY_SESSION_PTR, S);
    psp_store_u32(WORK_AREA_PTR, WA);
    psp_store_u32(GAME_STATE_PTR, GS);
    psp_store_u32(FILE_SYSTEM_PTR, FS);
    psp_store_u32(SOUND_MANAGER_PTR, SM);
    address(OWN, 0x10);
    // Two bytes follow the six of the address because a peer slot is eight bytes long;
    // PeerSlotsInitHoldsTheOwnAddress expects 0xA6 and 0xA7 to be copied along.
    psp_store_u8(OWN + 6, 0xA6);
    psp_store_u8(OWN + 7, 0xA7);
    fake_fn(eb::net_lobby_state_get::address, [this] {
      EXPECT_EQ(reg(R_A0), S);
      reg(R_V0) = OWN;
    });
    // The memory and string fakes do the real work as well as logging, since the tests read back
    // the blocks that the routines clear and fill through them.
    fake_fn(eb::memset::address, [this] {
      log.push_back({"memset", {reg(R_A0), reg(R_A1), reg(R_A2)}});
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
      reg(R_V0) = reg(R_A0);
    });
    fake_fn(eb::memcpy::address, [this] {
      log.push_back({"memcpy", {reg(R_A0), reg(R_A1), reg(R_A2)}});
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
      reg(R_V0) = reg(R_A0);
    });
    fake_fn(eb::strcpy::address, [this] {
      log.push_back({"strcpy", {reg(R_A0), reg(R_A1)}});
      u32 i = 0;
      // The increment sits in the loop condition, so the terminating zero is stored before the
      // loop ends; an empty string still writes one byte.
      do psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i)); while (psp_load_u8(reg(R_A1) + i++) != 0);
    });
    // These functions are only logged and return 0. The labels are what the tests compare against,
    // so renaming one means changing the expectations too.
    for (auto [address, name] : std::vector<std::pair<u32, const char*>>{
             {eb::netsess_term::address, "term"},
             {eb::netsess_update::address, "update"},
             {eb::session_state_set::address, "state set"},
             {eb::own_member_publish::address, "publish"},
             {eb::netsess_init::address, "init"},
             {eb::netsess_scan_begin::address, "scan"},
             {eb::netsess_join_begin::address, "join"},
             {eb::netsess_leave_begin::address, "leave"},
             {eb::netsess_start::address, "start"},
             {eb::netsess_event_listener_set::address, "handler"},
             {eb::netsess_announce_begin::address, "kind4"},
             {eb::netsess_host_reply_begin::address, "type7"},
             {eb::netsess_notify_ok::address, "now"},
             {eb::netsess_scan_start::address, "kind7"},
             {eb::netsess_request_by_state::address, "by state"},
             {eb::netsess_join_start::address, "select"},
             {eb::host_join_by_index::address, "target set"},
             {eb::peer_message_send::address, "message"},
             {eb::sound_effect_request::address, "chime"}}) {
      record(address, name);
    }
  }
  // Fakes a function with one that logs a0 to a3 and returns v0. Calling it again for the same
  // address replaces the earlier fake, which is how tests give a function a particular answer. The
  // lambda keeps the name pointer, so pass a string literal.
  void record(u32 address, const char* name, u32 v0 = 0) {
    fake_fn(address, [this, name, v0] {
      log.push_back({name, {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}});
      // The sound request is also passed values that Seen has no room for: t0 to t3 and the stack
      // word at sp + 16. They are checked here, during the call, because the registers don't
      // outlast it.
      if (std::string(name) == "chime") {
        for (int r = R_T0; r <= R_T3; ++r) EXPECT_EQ(reg(r), 0u);
        EXPECT_EQ(psp_load_u32(reg(R_SP) + 16), 0u);
      }
      reg(R_V0) = v0;
    });
  }
  // Writes six consecutive values: first = 0x40 gives 40 41 42 43 44 45. The first byte is enough
  // to tell the test addresses apart, and 0 gives 00 01 02 03 04 05, which is not an all-zero
  // address. Static, so that the captureless case lambdas can use it.
  static void address(u32 at, u32 first) {
    for (u32 i = 0; i < 6; ++i) psp_store_u8(at + i, first + i);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> n;
    for (const Seen& s : log) n.push_back(s.name);
    return n;
  }
  size_t count(const std::string& name) const {
    size_t n = 0;
    for (const Seen& s : log) n += s.name == name;
    return n;
  }
  // A missing call is reported as a non-fatal failure and the test goes on, so a reference to
  // something must still be returned; the static zero record serves for that.
  const Seen& first(const std::string& name) const {
    for (const Seen& s : log) {
      if (s.name == name) return s;
    }
    static const Seen none{};
    ADD_FAILURE() << name;
    return none;
  }
  // Calls a routine with the session in a0 and up to three more arguments, and returns v0. It
  // leaves t0 to t2 alone, so a test can load further arguments there beforehand, as
  // SendFillsTheSendBlock does.
  u32 run(u32 function, u32 x1 = 0, u32 x2 = 0, u32 x3 = 0) {
    reg(R_A0) = S, reg(R_A1) = x1, reg(R_A2) = x2, reg(R_A3) = x3;
    call(function);
    return reg(R_V0);
  }
  // Four 200-byte entries: peer(0) is S + 1404 and the table ends at S + 2204, where last frame's
  // copy starts. The entry counts are separate bytes, S + 3811 for this table and S + 3812 for the
  // copy.
  static u32 peer(u32 n) { return S + 1404 + 200 * n; }
  static u32 previous(u32 n) { return S + 2204 + 200 * n; }
  // Peer n with an address starting at `first`, following the address starting at `follows`.
  static void set_peer(u32 n, u32 first, u32 follows, u32 state) {
    address(peer(n), first);
    address(peer(n) + 184, follows);
    psp_store_u8(peer(n) + 190, 0);
    psp_store_u8(peer(n) + 191, state);
  }
};

TEST_F(LobbySessionTest, InitSetsIdleValuesAndClearsTheLinkRecords) {
  // Filling with 0xAA first tells a byte that was cleared from one that was left alone.
  for (u32 i = 0; i < 7016; ++i) psp_store_u8(S + i, 0xAA);
  run(eb::lobby_session_init::address);
  for (u32 at : {4800u, 4804u}) EXPECT_EQ(psp_load_u32(S + at), 0u) << at;
  for (u32 at : {4821u, 4822u, 6908u, 5228u, 5230u}) EXPECT_EQ(psp_load_u8(S + at), 0u) << at;
  EXPECT_EQ(psp_load_u8(S + 5229), 0xFFu);
  EXPECT_EQ(psp_load_u8(S + 4), 0xAAu);  // the active flag stays
  // The exchange's fields are cleared; bytes +30 and +31 and the padding after its byte fields stay.
  for (u32 i = 0; i < 40; ++i) {
    // Cleared are byte 0, bytes 4 to 12, 16 to 29 and 32 to 36. A change to the record's layout
    // has to be matched here.
    const bool kept = i == 30 || i == 31 || (i >= 1 && i <= 3) || (i >= 13 && i <= 15) || i >= 37;
    EXPECT_EQ(psp_load_u8(S + 6912 + i), kept ? 0xAAu : 0u) << i;
  }
  for (u32 base : {6952u, 6984u}) {
    // In both deliveries bytes 0 to 8 and 12 to 23 are cleared. Bytes 24 to 31, the length and
    // data pointer that the frame test fills in, keep their old values.
    for (u32 i = 0; i < 32; ++i) EXPECT_EQ(psp_load_u8(S + base + i), i < 9 || (i >= 12 && i < 24) ? 0u : 0xAAu) << base + i;
  }
  EXPECT_EQ(psp_load_u8(S + 4823), 0xAAu);
}

TEST_F(LobbySessionTest, ResetEndsTheSession) {
  for (u32 i = 0; i < 7016; ++i) psp_store_u8(S + i, 0xAA);
  EXPECT_EQ(run(eb::lobby_session_reset::address), 0u);
  EXPECT_EQ(names(), std::vector<std::string>{"term"});
  // Unlike init, reset does clear the active flag at S + 4, so later frames do nothing.
  for (u32 at : {4u, 6908u, 4821u}) EXPECT_EQ(psp_load_u8(S + at), 0u) << at;
  for (u32 at : {4800u, 4804u}) EXPECT_EQ(psp_load_u32(S + at), 0u) << at;
  // Reset is narrower than init: these bytes, the exchange's first among them, keep their values.
  for (u32 at : {4822u, 5228u, 5229u, 6912u}) EXPECT_EQ(psp_load_u8(S + at), 0xAAu) << at;
}

TEST_F(LobbySessionTest, InactiveFrameDoesNothing) {
  // Everything else is armed: a running timer in state 1, the network flag, the switch check and a
  // filled peer entry. The active flag alone must hold all of it back.
  psp_store_u8(S + 4, 0);
  psp_store_u8(S + 4821, 1);
  psp_store_u8(S + 4820, 1);
  psp_store_u32(S + 4816, 10);
  psp_store_u32(WA + WORK_AREA_FLAGS, 1);
  psp_store_u8(FS + 0x2930C, 1);
  psp_store_u8(peer(0), 0x55);
  run(eb::lobby_session_frame::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(S + 4816), 10u);
  EXPECT_EQ(psp_load_u8(previous(0)), 0u);
}

TEST_F(LobbySessionTest, StateTimer) {
  // The timer is signed and runs in states 1 to 4 while enabled. 0 counts down to -1 without
  // firing; a negative value fires and restarts at 60; a value above 60 is brought down to 60, as
  // 100 shows. From 60 it takes 61 frames to reach -1 and fires on the next, so the period is 62
  // frames.
  struct Case {
    u32 state, enable, timer, after;
    bool fires;
  } const CASES[] = {
      {1, 1, 0, 0xFFFFFFFF, false}, {1, 1, 0xFFFFFFFF, 60, true}, {4, 1, 0x80000000, 60, true},
      {2, 1, 60, 59, false},        {3, 1, 61, 60, false},         {3, 1, 100, 60, false},
      {0, 1, 5, 5, false},          {5, 1, 5, 5, false},           {2, 0, 5, 5, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.enable << " " << c.timer);
    log.clear();
    psp_store_u8(S + 4, 1);
    psp_store_u8(S + 4821, c.state);
    psp_store_u8(S + 4820, c.enable);
    psp_store_u32(S + 4816, c.timer);
    run(eb::lobby_session_frame::address);
    EXPECT_EQ(psp_load_u32(S + 4816), c.after);
    EXPECT_EQ(count("state set"), c.fires ? 1u : 0u);
    EXPECT_EQ(count("publish"), c.fires ? 1u : 0u);
    if (c.fires) {
      EXPECT_EQ(first("state set").a[0], S);
      // The timer sets the state the session already has and then publishes the own entry; it
      // repeats the state rather than moving to a new one.
      EXPECT_EQ(first("state set").a[1], c.state);
      EXPECT_EQ(first("publish").a[0], S);
    }
    // The session layer is pumped once in each active frame, whether or not the timer fires.
    EXPECT_EQ(count("update"), 1u);
  }
}

// Peers: 0 the own entry (following the leader at 0x40), 1 the leader, 2 a newly joined follower.
TEST_F(LobbySessionTest, ChimeForANewFollowerOfTheSameLeader) {
  // Each case changes one thing in a baseline that does chime. The setups are plain function
  // pointers, so their lambdas can't capture and must work through constants and static helpers.
  struct Case {
    const char* what;
    void (*setup)();
    u32 chimes;
  } const CASES[] = {
      {"new follower", [] {}, 1},
      {"state 3 also chimes", [] { psp_store_u8(S + 4821, 3); }, 1},
      {"session state 2", [] { psp_store_u8(S + 4821, 2); }, 0},
      {"follower not joined", [] { psp_store_u8(peer(2) + 191, 3); }, 0},
      {"follower's byte 190", [] { psp_store_u8(peer(2) + 190, 1); }, 0},
      {"byte 190 ignored under the flag",
       [] {
         // With bit 8 set in the game state flags, a non-zero byte 190 no longer keeps the
         // follower out.
         psp_store_u8(peer(2) + 190, 1);
         psp_store_u32(GS + GAME_STATE_FLAGS, 8);
       },
       1},
      {"follows another", [] { address(peer(2) + 184, 0x70); }, 0},
      {"no own entry", [] { address(peer(0), 0x60); }, 0},
      {"leader gone", [] { address(peer(1), 0x60); }, 0},
      {"already there", [] {
         // The follower is entry 2 now but entry 1 in the previous table, so this also shows that
         // the two are matched by address and not by position.
         address(previous(1), 0x30);
         psp_store_u8(previous(1) + 191, 4);
         psp_store_u8(S + 3812, 2);
       }, 0},
      {"there but not joined", [] {
         // Being listed before isn't enough: in state 3 it had not joined yet, so reaching state 4
         // counts as new.
         address(previous(1), 0x30);
         psp_store_u8(previous(1) + 191, 3);
         psp_store_u8(S + 3812, 2);
       }, 1},
      {"there beyond the previous count", [] {
         // With a previous count of 1 only entry 0 is valid, so the matching entry 1 is ignored as
         // stale.
         address(previous(1), 0x30);
         psp_store_u8(previous(1) + 191, 4);
         psp_store_u8(S + 3812, 1);
       }, 1},
      {"a second follower: still one chime", [] {
         set_peer(3, 0x50, 0x40, 4);
         psp_store_u8(S + 3811, 4);
       }, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    log.clear();
    // Clears both tables and both counts. The frame run by the case before has copied its peers
    // into the previous table, and without this the follower would already be known and the chime
    // would not sound.
    for (u32 i = 1404; i < 3816; ++i) psp_store_u8(S + i, 0);
    psp_store_u32(GS + GAME_STATE_FLAGS, 0);
    psp_store_u8(S + 4, 1);
    psp_store_u8(S + 4821, 4);
    set_peer(0, 0x10, 0x40, 2);
    set_peer(1, 0x40, 0x40, 2);
    set_peer(2, 0x30, 0x40, 4);
    psp_store_u8(S + 3811, 3);
    // Runs after the baseline is written, so that its changes win.
    c.setup();
    // The chime must be decided before this same call copies the current table over the previous
    // one; in the other order no follower could be new.
    run(eb::lobby_session_frame::address);
    EXPECT_EQ(count("chime"), c.chimes);
    if (c.chimes != 0) {
      EXPECT_EQ(first("chime").a[0], SM);
      EXPECT_EQ(first("chime").a[1], 3u);
      EXPECT_EQ(first("chime").a[2], 30u);
      EXPECT_EQ(first("chime").a[3], 0u);
    }
  }
}

TEST_F(LobbySessionTest, FrameKeepsThePreviousTable) {
  psp_store_u8(S + 4, 1);
  // The values wrap at 256 and differ between neighbouring entries (byte 0 holds 1, byte 200 holds
  // 121), so a copy from the wrong entry shows up.
  for (u32 i = 0; i < 800; ++i) psp_store_u8(S + 1404 + i, i * 7 + 1);
  for (u32 i = 0; i < 800; ++i) psp_store_u8(S + 2204 + i, 0xEE);
  psp_store_u8(S + 3811, 1);  // all four are copied whatever the count
  run(eb::lobby_session_frame::address);
  EXPECT_EQ(psp_load_u8(S + 3812), 1u);
  for (u32 i = 0; i < 800; ++i) {
    // Bytes 30 and 31 of an entry are not copied, so offsets 30, 31, 230, 231 and so on keep the
    // 0xEE fill.
    const u32 expected = i % 200 == 30 || i % 200 == 31 ? 0xEE : (i * 7 + 1) & 0xFF;
    ASSERT_EQ(psp_load_u8(S + 2204 + i), expected) << i;
  }
}

TEST_F(LobbySessionTest, FrameStepsActiveLinkRecords) {
  psp_store_u8(S + 4, 1);
  // The exchange, about to begin while the session forbids it: cleared with status 3.
  psp_store_u8(S + 6912, 1);
  // A zero here is what forbids the exchange to begin.
  psp_store_u8(S + 6900, 0);
  // The first delivery, not sent yet: its first send; the second is idle.
  psp_store_u8(S + 6952, 1);
  psp_store_u32(S + 6952 + 24, 9);
  psp_store_u32(S + 6952 + 28, IN);
  // The second delivery has a length but its first byte is not set, so the single message expected
  // below must come from the first.
  psp_store_u32(S + 6984 + 24, 10);
  run(eb::lobby_session_frame::address);
  EXPECT_EQ(psp_load_u8(S + 6912), 0u);
  EXPECT_EQ(psp_load_u32(S + 6912 + 32), 3u);
  ASSERT_EQ(count("message"), 1u);
  // The destination passed is inside the delivery record itself, at +3; the length and data
  // pointer come from +24 and +28.
  EXPECT_EQ(first("message").a[1], S + 6952 + 3);
  EXPECT_EQ(first("message").a[2], 9u);
  EXPECT_EQ(first("message").a[3], IN);
  EXPECT_EQ(names().front(), "update");  // the session layer's pump comes first
}

TEST_F(LobbySessionTest, WirelessSwitchCheck) {
  // The switch is read only when bit 0 of the work-area flags and the check byte are both set;
  // network 2 lacks bit 0. A reading other than 1 marks the session, so 2 counts like 0.
  struct Case {
    u32 network, check, switch_state, marked;
  } const CASES[] = {{1, 1, 0, 1}, {1, 1, 1, 0}, {1, 1, 2, 1}, {0, 1, 0, 0}, {1, 0, 0, 0}, {2, 1, 0, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.network << c.check << c.switch_state);
    u32 switch_state = c.switch_state;
    // The fake refers to a local of this loop pass, so it has to be installed again for every
    // case.
    fake_hle(game::imports::sceWlanGetSwitchState::nid, [&] { reg(R_V0) = switch_state; });
    psp_store_u8(S + 4, 1);
    // Cleared so that a mark from the case before can't pass for one made now.
    psp_store_u8(S + 6908, 0);
    psp_store_u32(WA + WORK_AREA_FLAGS, c.network);
    psp_store_u8(FS + 0x2930C, c.check);
    run(eb::lobby_session_frame::address);
    EXPECT_EQ(psp_load_u8(S + 6908), c.marked);
    EXPECT_EQ(hle_calls(game::imports::sceWlanGetSwitchState::nid), (c.network & 1) && c.check ? 1u : 0u);
  }
}

TEST_F(LobbySessionTest, StartCopiesTheNamesAndScans) {
  const char* names_in[] = {"FIRSTNAME", "SECOND", "VARIANTLONGER"};
  const u32 at[] = {0x089b16c0, 0x089b16cc, 0x089b16d4};
  for (u32 k = 0; k < 3; ++k) {
    // The bound includes the terminating zero. The three texts lie 12 and 8 bytes apart, so the
    // first two must stay within 11 and 7 characters.
    for (u32 i = 0; i <= std::strlen(names_in[k]); ++i) psp_store_u8(at[k] + i, static_cast<u8>(names_in[k][i]));
  }
  // 0x100 has a zero low byte but still selects the third text, so the argument is tested as a
  // whole word and not as a byte.
  for (u32 variant : {0u, 0x100u}) {
    SCOPED_TRACE(variant);
    log.clear();
    psp_store_u32(S + 4800, 0x40);
    psp_store_u8(S + 4, 0);
    EXPECT_EQ(run(eb::lobby_session_start::address, variant), 0u);
    EXPECT_EQ(names(), (std::vector<std::string>{"strcpy", "strcpy", "init", "scan"}));
    EXPECT_EQ(log[0].a[0], S + 5);
    EXPECT_EQ(log[0].a[1], 0x089b16c0u);
    EXPECT_EQ(log[1].a[0], S + 17);
    EXPECT_EQ(log[1].a[1], variant == 0 ? 0x089b16ccu : 0x089b16d4u);
    // The second name has eight bytes at S + 17, and the byte after them is forced to zero.
    // "VARIANTLONGER" is first copied whole, then ends up as "VARIANTL".
    EXPECT_EQ(psp_load_u8(S + 25), 0u);
    EXPECT_EQ(log[2].a[0], S + 5);
    EXPECT_EQ(log[3].a[0], 0x0889a09cu);
    EXPECT_EQ(log[3].a[1], S);
    // Start adds bit 0 to the pending requests and keeps the others: 0x40 becomes 0x41.
    EXPECT_EQ(psp_load_u32(S + 4800), 0x41u);
    EXPECT_EQ(psp_load_u8(S + 4), 1u);
  }
  EXPECT_EQ(psp_load_u8(S + 17 + 7), static_cast<u32>('L'));  // cut after 8 characters
}

// The requests that only set their bit and hand the session layer their completion routine.
TEST_F(LobbySessionTest, SimpleRequestsSetTheirBit) {
  // Each request owns a bit in the word at S + 4800: start 0, join 1, leave 2, open 3, these four
  // 2, 4, 5 and 6, send 7 and select 8.
  struct Case {
    u32 function;
    const char* call;
    u32 bit, routine;
  } const CASES[] = {
      {eb::lobby_session_leave::address, "leave", 2, 0x0889a1e4},
      {eb::lobby_session_send_type7::address, "type7", 4, 0x0889a32c},
      {eb::lobby_session_complete_now::address, "now", 5, 0x0889a3d8},
      {eb::lobby_session_post_kind7::address, "kind7", 6, 0x0889a554},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.call);
    log.clear();
    record(eb::netsess_leave_begin::address, "leave", 0x77);
    psp_store_u32(S + 4800, 1u << c.bit);  // a second request keeps the bit
    run(c.function);
    EXPECT_EQ(names(), std::vector<std::string>{c.call});
    EXPECT_EQ(log[0].a[0], c.routine);
    EXPECT_EQ(log[0].a[1], S);
    EXPECT_EQ(psp_load_u32(S + 4800), 1u << c.bit);
    // An unrelated bit must survive, so the request has to OR its bit in rather than store the
    // word.
    psp_store_u32(S + 4800, 0x80000000);
    run(c.function);
    EXPECT_EQ(psp_load_u32(S + 4800), 0x80000000u | (1u << c.bit));
  }
  EXPECT_EQ(run(eb::lobby_session_leave::address), 0x77u);  // the session layer's answer
}

TEST_F(LobbySessionTest, JoinTakesTheListedAddress) {
  for (u32 index : {0u, 3u, 0x102u, 0xFFu}) {
    SCOPED_TRACE(index);
    log.clear();
    run(eb::lobby_session_join::address, index);
    // The low byte of the index is taken as signed: 0x102 becomes 2, and 0xFF becomes -1, for
    // which the unsigned sum wraps to S + 204, one 16-byte record before the list.
    const u32 n = index == 0xFF ? 0xFFFFFFFF : index & 0xFF;
    ASSERT_EQ(names(), std::vector<std::string>{"join"});
    EXPECT_EQ(log[0].a[0], S + 220 + 16 * n);
    EXPECT_EQ(log[0].a[1], 0x0889a138u);
    EXPECT_EQ(log[0].a[2], S);
    EXPECT_EQ(psp_load_u32(S + 4800) & 2, 2u);
  }
}

TEST_F(LobbySessionTest, OpenFillsTheBlockAndRegistersHandlers) {
  for (u32 i = 0; i < 18; ++i) psp_store_u8(IN + i, 0x40 + i);
  for (u32 i = 0; i < 160; ++i) psp_store_u8(IN + 0x100 + i, 0x80 + i);
  // The cases are a full block, no info and no data, and no info with short data. A null info
  // pointer gives 18 zero bytes.
  struct Case {
    u32 info, length;
  } const CASES[] = {{IN, 124}, {0, 0}, {0, 7}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.info << " " << c.length);
    log.clear();
    for (u32 i = 0; i < 7016; ++i) psp_store_u8(S + i, 0xAA);
    psp_store_u8(S + 4821, 3);
    EXPECT_EQ(run(eb::lobby_session_open::address, c.info, IN + 0x100, c.length), 0u);
    for (u32 i = 0; i < 18; ++i) EXPECT_EQ(psp_load_u8(S + 32 + i), c.info ? 0x40 + i : 0u) << i;
    EXPECT_EQ(psp_load_u16(S + 50), 18u);
    for (u32 i = 52; i < 56; ++i) EXPECT_EQ(psp_load_u8(S + i), 0u);
    // The data area is 158 bytes, zero beyond the given length. With the two bytes after it, it
    // makes up the 160 stored as the size at S + 216; with length 0 the stored size is 0.
    for (u32 i = 0; i < 158; ++i) EXPECT_EQ(psp_load_u8(S + 56 + i), i < c.length ? 0x80 + i : 0u) << i;
    EXPECT_EQ(psp_load_u8(S + 214), 0u);
    EXPECT_EQ(psp_load_u8(S + 215), 3u);
    EXPECT_EQ(psp_load_u16(S + 216), c.length ? 160u : 0u);
    EXPECT_EQ(psp_load_u8(S + 4822), 0u);
    EXPECT_EQ(psp_load_u8(S + 4820), 0u);
    EXPECT_EQ(psp_load_u8(S + 3811), 0u);
    for (u32 i = 0; i < 800; ++i) ASSERT_EQ(psp_load_u8(S + 1404 + i), 0u) << i;
    EXPECT_EQ(psp_load_u8(S + 5228), 0u);
    EXPECT_EQ(psp_load_u32(S + 4804), 0u);
    // Bit 3 is already set in the 0xAA fill, so the word must come through unchanged.
    EXPECT_EQ(psp_load_u32(S + 4800), 0xAAAAAAAAu | 8);
    EXPECT_EQ(first("start").a[0], S + 32);
    EXPECT_EQ(first("kind4").a[0], 0x0889a290u);
    EXPECT_EQ(first("kind4").a[1], S);
    // Registration order counts here, with 20 before 19. Ids and handlers are parallel lists, so
    // insert into both at the same position.
    const u32 ids[] = {1, 3, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 19};
    const u32 handlers[] = {0x0889aeb0, 0x0889aef4, 0x0889af48, 0x0889afac, 0x0889b160, 0x0889b1a4,
                            0x0889be7c, 0x0889bec0, 0x0889bf08, 0x0889bfa0, 0x0889c0d4, 0x0889c144,
                            0x0889c1ac, 0x0889c214, 0x0889c2f0, 0x0889c48c, 0x0889c4d0};
    std::vector<Seen> set;
    for (const Seen& s : log) {
      if (s.name == "handler") set.push_back(s);
    }
    // Stops the test on a wrong count, because the loop below indexes all 17 entries.
    ASSERT_EQ(set.size(), 17u);
    for (u32 k = 0; k < 17; ++k) {
      EXPECT_EQ(set[k].a[0], ids[k]) << k;
      EXPECT_EQ(set[k].a[1], handlers[k]) << k;
      EXPECT_EQ(set[k].a[2], S) << k;
    }
    // The block is complete before the session layer opens; the handlers come after the table
    // is cleared.
    const std::vector<std::string> n = names();
    const auto at = [&](const char* name) { return std::find(n.begin(), n.end(), name) - n.begin(); };
    EXPECT_LT(at("start"), at("handler"));
    EXPECT_LT(at("handler"), at("kind4"));
  }
}

TEST_F(LobbySessionTest, SendFillsTheSendBlock) {
  // Each source byte equals the low byte of its offset, so a copied value tells which block it
  // came from: 0x40 and up is the second, 0 and up the first or the data.
  for (u32 i = 0; i < 0x200; ++i) psp_store_u8(IN + i, i);
  struct Case {
    u32 first, second, data, length;
  } const CASES[] = {{IN, IN + 0x40, IN + 0x100, 12}, {0, 0, 0, 40}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.first);
    log.clear();
    for (u32 i = 3800; i < 4000; ++i) psp_store_u8(S + i, 0xAA);
    psp_store_u8(S + 5228, 1);
    record(eb::netsess_request_by_state::address, "by state", 0x1234);
    // The fourth to sixth arguments travel in t0 to t2, which run() does not touch. 0x1FE is
    // stored as a byte, hence the 0xFE expected below.
    reg(R_T0) = 0x1FE, reg(R_T1) = c.data, reg(R_T2) = c.length;
    EXPECT_EQ(run(eb::lobby_session_send::address, c.first, c.second, 0xCAFEF00D), 0x1234u);
    for (u32 i = 0; i < 18; ++i) EXPECT_EQ(psp_load_u8(S + 3816 + i), c.first ? i : 0u);
    EXPECT_EQ(psp_load_u16(S + 3834), 18u);
    for (u32 i = 0; i < 66; ++i) EXPECT_EQ(psp_load_u8(S + 3840 + i), c.second ? 0x40 + i : 0u);
    EXPECT_EQ(psp_load_u16(S + 3906), 66u);
    EXPECT_EQ(psp_load_u32(S + 3912), 0xCAFEF00Du);
    EXPECT_EQ(psp_load_u8(S + 3916), 0xFEu);
    // With data, exactly the given length is copied (12 here) and the bytes after it stay. With a
    // null pointer 8 bytes are cleared and the length of 40 is ignored.
    const u32 filled = c.data ? c.length : 8;
    for (u32 i = 0; i < 48; ++i) {
      EXPECT_EQ(psp_load_u8(S + 3920 + i), i < filled ? (c.data ? (0x100 + i) & 0xFF : 0u) : 0xAAu) << i;
    }
    EXPECT_EQ(psp_load_u8(S + 3836), 0xAAu);  // between the fields: left as it is
    EXPECT_EQ(psp_load_u8(S + 5228), 0u);
    EXPECT_EQ(psp_load_u32(S + 4800) & 0x80, 0x80u);
    EXPECT_EQ(first("by state").a[0], S + 3816);
    EXPECT_EQ(first("by state").a[1], 0x0889a614u);
    EXPECT_EQ(first("by state").a[2], S);
  }
}

TEST_F(LobbySessionTest, SelectByAddressTakesTheFirstEqualRecord) {
  for (u32 i = 0; i < 18; ++i) psp_store_u8(IN + 0x80 + i, 0x60 + i);
  // The records are 100 bytes apart, and records 1 and 2 hold the same address to show that the
  // search stops at the first match.
  address(S + 4828 + 0 * 100, 0x20);
  address(S + 4828 + 1 * 100, 0x30);
  address(S + 4828 + 2 * 100, 0x30);
  address(IN, 0x30);
  struct Case {
    // The count limits the search: with 1, the match in record 1 is not reached. A count of 0xFF
    // finds nothing, as a signed -1 would. The last case matches with a null block, which gives 18
    // zero bytes.
    u32 count, block, found, record;
  } const CASES[] = {{3, IN + 0x80, 1, 1}, {1, 0, 0, 0}, {0, 0, 0, 0}, {0xFF, 0, 0, 0}, {2, 0, 1, 1}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.count);
    log.clear();
    psp_store_u8(S + 4824, c.count);
    for (u32 i = 0; i < 18; ++i) psp_store_u8(S + 4776 + i, 0xAA);
    EXPECT_EQ(run(eb::lobby_session_select_by_address::address, IN, c.block), c.found);
    EXPECT_EQ(count("select"), c.found);
    // Without a match the session layer isn't called, so there are no arguments to check.
    if (c.found == 0) continue;
    EXPECT_EQ(first("select").a[0], S + 4828 + 100 * c.record);
    EXPECT_EQ(first("select").a[1], S + 4776);
    EXPECT_EQ(first("select").a[2], 0x0889a700u);
    EXPECT_EQ(first("select").a[3], S);
    for (u32 i = 0; i < 18; ++i) EXPECT_EQ(psp_load_u8(S + 4776 + i), c.block ? 0x60 + i : 0u);
    EXPECT_EQ(psp_load_u16(S + 4794), 18u);
    EXPECT_EQ(psp_load_u32(S + 4800) & 0x100, 0x100u);
  }
}

TEST_F(LobbySessionTest, TargetRecordArmsTheExchange) {
  // Replaces the logging fake with one that also writes the eight target bytes. Finding them in
  // the exchange record proves that they are copied after this call and not before.
  fake_fn(eb::host_join_by_index::address, [this] {
    log.push_back({"target set", {reg(R_A0), reg(R_A1)}});
    for (u32 i = 0; i < 8; ++i) psp_store_u8(S + 4808 + i, 0x90 + i);
  });
  // Byte 30 is one that init leaves alone; arming must overwrite it, here with 0x96.
  psp_store_u8(S + 6912 + 30, 0x11);
  EXPECT_EQ(run(eb::lobby_session_target_record::address, 2, 0x08D00000), S + 4808);
  EXPECT_EQ(first("target set").a[0], S);
  EXPECT_EQ(first("target set").a[1], 2u);
  EXPECT_EQ(psp_load_u8(S + 6912), 1u);
  EXPECT_EQ(psp_load_u32(S + 6912 + 4), 0x08D00000u);
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u8(S + 6912 + 24 + i), 0x90 + i);
  // Armed with status 1; the frame test shows a forbidden exchange ending with status 3.
  EXPECT_EQ(psp_load_u32(S + 6912 + 32), 1u);
  EXPECT_EQ(psp_load_u32(S + 6912 + 8), 0u);
}

TEST_F(LobbySessionTest, PeerSlotsInitHoldsTheOwnAddress) {
  for (u32 i = 0; i < 32; ++i) psp_store_u8(IN + i, 0xAA);
  run(eb::lobby_peer_slots_init::address, IN);
  // Slot 0 takes all eight bytes of the own block, 0xA6 and 0xA7 included, and the other three
  // slots become zero, which marks them free.
  for (u32 i = 0; i < 32; ++i) EXPECT_EQ(psp_load_u8(IN + i), i < 8 ? psp_load_u8(OWN + i) : 0u) << i;
}

TEST_F(LobbySessionTest, PeerSlotsSync) {
  constexpr u32 LIST = IN;
  u32 keep = 0;
  // The answer is read from keep at the time of the call, so the test can change it between syncs
  // without installing the fake again.
  fake_fn(eb::mac_shares_host::address, [&] {
    EXPECT_EQ(reg(R_A0), S);
    reg(R_V0) = keep;
  });
  const auto slot_first = [](u32 k) { return psp_load_u8(LIST + 8 * k); };
  // Resets the list, the peer table and the state but not the peer count at S + 3811, which each
  // scenario sets for itself.
  const auto reset = [&](u32 state) {
    for (u32 i = 0; i < 32; ++i) psp_store_u8(LIST + i, 0);
    for (u32 i = 0; i < 800; ++i) psp_store_u8(S + 1404 + i, 0);
    address(LIST, 0x10);  // slot 0: the own address
    psp_store_u8(S + 4821, state);
  };
  // Outside states 2 to 5 only slot 0 stays.
  for (u32 state : {0u, 1u, 6u, 0x80u}) {
    reset(state);
    address(LIST + 8, 0x20);
    address(LIST + 24, 0x30);
    EXPECT_EQ(run(eb::lobby_peer_slots_sync::address, LIST), 0u) << state;
    EXPECT_EQ(slot_first(0), 0x10u);
    for (u32 i = 8; i < 32; ++i) EXPECT_EQ(psp_load_u8(LIST + i), 0u);
  }
  // Slots 1 and 2 taken and kept (states 3 and 2); a new member in state 2 goes to slot 3.
  reset(2);
  address(LIST + 8, 0x20);
  address(LIST + 16, 0x30);
  // The table order differs from the slot order, so members must be found by address and stay in
  // the slot they have.
  set_peer(0, 0x30, 0, 3);
  set_peer(1, 0x50, 0, 2);
  psp_store_u8(peer(1) + 6, 0x66);
  psp_store_u8(peer(1) + 7, 0x77);
  set_peer(2, 0x20, 0, 2);
  psp_store_u8(S + 3811, 3);
  // The result is a mask of the slots filled by this call: 8 is bit 3. Slot 0 stays taken although
  // 0x10 is not in the peer table.
  EXPECT_EQ(run(eb::lobby_peer_slots_sync::address, LIST), 8u);
  EXPECT_EQ(slot_first(1), 0x20u);
  EXPECT_EQ(slot_first(2), 0x30u);
  EXPECT_EQ(slot_first(3), 0x50u);
  EXPECT_EQ(psp_load_u8(LIST + 24 + 6), 0x66u);
  EXPECT_EQ(psp_load_u8(LIST + 24 + 7), 0x77u);
  // Falling to state 1 loses the slot; state 5 keeps it on the check's word only, and is never
  // added afresh; two new members fill the two lowest free slots.
  psp_store_u8(peer(0) + 191, 1);  // 0x30 in slot 2
  psp_store_u8(peer(1) + 191, 5);  // 0x50 in slot 3
  set_peer(3, 0x70, 0, 4);
  psp_store_u8(S + 3811, 4);
  keep = 1;
  EXPECT_EQ(run(eb::lobby_peer_slots_sync::address, LIST), 4u);  // 0x70 into slot 2
  EXPECT_EQ(slot_first(2), 0x70u);
  EXPECT_EQ(slot_first(3), 0x50u);
  keep = 0;
  // 0x50 loses slot 3 without being replaced, and 0x70 was already in slot 2, so no bit is set.
  EXPECT_EQ(run(eb::lobby_peer_slots_sync::address, LIST), 0u);
  EXPECT_EQ(slot_first(3), 0u);  // state 5 without the check's word: gone, not added back
  // A cleared slot 0 can take a new member, and two new members get both bits.
  reset(3);
  // An all-zero slot is free, slot 0 included. New members fill the free slots in table order, so
  // the mask is 1 + 2 = 3.
  for (u32 i = 0; i < 8; ++i) psp_store_u8(LIST + i, 0);
  set_peer(0, 0x21, 0, 2);
  set_peer(1, 0x31, 0, 4);
  psp_store_u8(S + 3811, 2);
  EXPECT_EQ(run(eb::lobby_peer_slots_sync::address, LIST), 3u);
  EXPECT_EQ(slot_first(0), 0x21u);
  EXPECT_EQ(slot_first(1), 0x31u);
  // A gone member's slot is cleared and taken by a newcomer; with all four taken a newcomer is
  // left out.
  reset(4);
  for (u32 k = 1; k < 4; ++k) address(LIST + 8 * k, 0x20 + 0x10 * k);  // 0x30, 0x40, 0x50
  set_peer(0, 0x40, 0, 2);
  set_peer(1, 0x50, 0, 3);
  set_peer(2, 0x80, 0, 2);
  psp_store_u8(S + 3811, 3);
  // Leavers are cleared before newcomers are placed: 0x30 is not in the table, so slot 1 is freed
  // and 0x80 takes it in the same call, giving bit 1.
  EXPECT_EQ(run(eb::lobby_peer_slots_sync::address, LIST), 2u);
  EXPECT_EQ(slot_first(1), 0x80u);
  EXPECT_EQ(slot_first(2), 0x40u);
  EXPECT_EQ(slot_first(3), 0x50u);
  set_peer(3, 0x90, 0, 4);
  psp_store_u8(S + 3811, 4);
  // Slot 0 and the three members fill the list, so 0x90 has nowhere to go and the mask is 0.
  EXPECT_EQ(run(eb::lobby_peer_slots_sync::address, LIST), 0u);
  for (u32 k = 0; k < 4; ++k) EXPECT_NE(slot_first(k), 0x90u);
}

}  // namespace
