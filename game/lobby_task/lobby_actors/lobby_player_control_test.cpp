// The local player's control update: movement, the menu action, the target's talk and member
// menus, the point's buttons and table entry, and the arms of the point switch.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/lobby_task/lobby_actors/lobby_actors_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/stage_desc_entry.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

using Call = std::array<u32, 4>;

// These guest addresses are scratch memory for the objects the update walks. SetUp stores MENU,
// SESSION, PEERS and SELECTION in the globals they are read through; TARGET and POINT hang off the
// local actor, and ENTRY is what the table fake returns.
constexpr u32 MENU = 0x08E60000;
constexpr u32 SESSION = 0x08E80000;
constexpr u32 PEERS = 0x08E70000;
constexpr u32 TARGET = 0x08E50000;
constexpr u32 POINT = 0x08E98000;
constexpr u32 SELECTION = 0x08E40000;
constexpr u32 ENTRY = 0x08E41000;

// Address of record i in the session's member list: records of 200 bytes from +1404, so member(1)
// is SESSION + 1604. The byte at SESSION + 3811 is set to the number of records a test wants
// searched.
u32 member(u32 i) { return SESSION + 1404 + 200 * i; }

// Puts a fake in place of each callee a test may reach. Those set with fake_logged appear in
// logged_names() in call order; those set with fake_fn only answer, so a test can tell which path
// was taken from a short list of names.
class LobbyControlTest : public LobbyActorsTest {
 protected:
  // a0 to a3 of the VT_REQUEST and obj_vcall27_mark calls. They are kept out of call_log so that
  // movement does not disturb the expected name lists.
  std::vector<Call> requests, marks;
  // Answers of the fakes below. The lambdas capture this and read the field when called, so a test
  // can change an answer between two runs without installing the fake again.
  u32 move_class = 0, lowest = 1, has_request = 0, member_open = 0, mode_3to5 = 0, condition = 1;
  void SetUp() override {
    LobbyActorsTest::SetUp();
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x09A0B544, SESSION);
    psp_store_u32(0x09A0FDC4, PEERS);
    psp_store_u32(0x09CFBBF0, SELECTION);
    auto record = [](std::vector<Call>* into) {
      return [into] { into->push_back({guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]}); };
    };
    // Writes v0 even when the answer is 0, so that the code under test never reads what an earlier
    // call left in that register.
    auto answer = [](u32 v0 = 0) { return [v0] { guest_regs.r[R_V0] = v0; }; };
    fake_fn(VT_REQUEST, record(&requests));
    fake_fn(lt::obj_vcall27_mark::address, record(&marks));
    fake_fn(lt::lobby_actor_move_class::address, [this] { guest_regs.r[R_V0] = move_class; });
    // The heading has a bit above the low 16 on purpose: the movement cases expect 0x8000 at LOCAL
    // + 800, which holds only if the value is cut to 16 bits.
    fake_fn(eb::actor_stick_heading::address, [] { guest_regs.r[R_V0] = 0x18000; });
    fake_logged(eb::object_byte1381_vcall::address, "menu action", answer());
    fake_logged(eb::ui_list_cursor_update::address, "cursor", answer());
    fake_logged(eb::menu_member_has_request::address, "has request", [this] { guest_regs.r[R_V0] = has_request; });
    fake_fn(eb::menu_target_member_open::address, [this] { guest_regs.r[R_V0] = member_open; });
    fake_fn(eb::net_lobby_member_get::address, [] { guest_regs.r[R_V0] = 1; });
    fake_logged(eb::menu_member_pending_step::address, "pending", answer());
    fake_logged(lt::lobby_char_talk_begin::address, "talk", answer());
    fake_logged(lt::lobby_actor_action_hold_mark::address, "hold", answer());
    fake_logged(lt::lobby_actor_restart::address, "restart", answer());
    fake_logged(lt::lobby_actor_motion_report::address, "report", answer());
    // The same entry comes back whatever id is asked for; tests change its bytes at ENTRY.
    fake_fn(lt::lobby_table20_entry::address, [] { guest_regs.r[R_V0] = ENTRY; });
    fake_fn(lt::lobby_flag_or_mode_3to5::address, [this] { guest_regs.r[R_V0] = mode_3to5; });
    fake_logged(lt::lobby_post_msg_throttled::address, "refused", answer());
    fake_logged(lt::ctl_request_mode16::address, "mode16", answer());
    fake_fn(gs::id_condition_checks::address, [this] { guest_regs.r[R_V0] = condition; });
    fake_fn(eb::net_own_address_is_lowest::address, [this] { guest_regs.r[R_V0] = lowest; });
    fake_logged(lt::lobby_point_request_send::address, "request", answer());
    fake_logged(lt::lobby_actor_move_to_point::address, "move to point", answer());
    fake_logged(eb::actor_glide_start::address, "glide", answer());
    fake_logged(gs::gs_list8a_entry_present::address, "list8a", answer(1));
    fake_logged(lt::lobby_sub43144_open::address, "sub open", answer());
    // All 22 kinds start on one arm address, so the switch never jumps through an unset slot;
    // point_kind then replaces the slot a test is about.
    for (u32 k = 0; k < 22; ++k) psp_store_u32(POINT_ARM_TABLE + 4 * k, 0x09aad980);
    psp_store_u32(LOCAL + 1364, POINT);
    psp_store_float(POINT + 4, 1.0f);
    psp_store_float(POINT + 8, 2.0f);
    psp_store_float(POINT + 12, 3.0f);
    // Values that are easy to recognise later: 0x4321 must turn up in LOCAL + 800 or a2 of the
    // move to the point, 0x55 in the mode requests and SELECTION, and the 6 at POINT + 0 in the
    // occupation request and the level comparison.
    psp_store_u16(POINT + 20, 0x4321);
    psp_store_u16(POINT + 22, 0x55);
    psp_store_u16(POINT, 6);
  }
  // a0-a3 of the i-th logged call.
  Call args(size_t i) const {
    // at() throws when fewer calls were logged, so a wrong index fails the test instead of reading
    // past the end.
    const auto& c = call_log.at(i);
    return {c.a[0], c.a[1], c.a[2], c.a[3]};
  }
  // The first logged call of the fake named `name` (a failed test when there is none).
  const guest_call& logged(const char* name) const {
    for (const guest_call& c : call_log)
      if (c.name == name) return c;
    ADD_FAILURE() << "no call of " << name;
    // Static, because the function returns a reference that must outlive the call even after the
    // failure was recorded.
    static const guest_call none{};
    return none;
  }
  // Runs the update once with fresh logs. Guest memory is kept between runs, so a test must put
  // back the codes an earlier run stored, such as the word at LOBBY, before it expects another arm
  // to act.
  void control(u32 c = LOCAL) {
    call_log.clear();
    requests.clear();
    marks.clear();
    reg(R_A0) = c;
    run(lt::lobby_player_control_update::address);
  }
  // Sets the point's kind and the arm address in that kind's slot. The kind is not limited here:
  // 30 writes at +120, beyond the 22 slots filled in SetUp.
  void point_kind(u32 kind, u32 arm) {
    psp_store_u16(POINT + 2, kind);
    psp_store_u32(POINT_ARM_TABLE + 4 * kind, arm);
  }
};

// Classes 1 and 3 give request 1. Class 5 gives 2 or 3 depending on the turn between target
// heading and yaw, but only with the byte at +665 zero. Class 0, class 2 with that byte at 1 and
// class 5 with it at 3 give nothing.
TEST_F(LobbyControlTest, MovementByClass) {
  struct Case {
    // The actor, the answer of the move class fake, then the values stored at +665, +800 (target
    // heading) and +500 (yaw).
    u32 c, cls, number, target, yaw;
    // The expected a2 of the call, whichever of the two functions receives it.
    int request;  // -1 none
    // True when the call must go through obj_vcall27_mark instead of VT_REQUEST; in the table that
    // goes together with request 3.
    bool mark;
    // The local actor takes the stick heading when it moves and keeps its old target when no
    // request is made; the other actor keeps the target it was given.
    u32 target_after;
  };
  // The turn d is target minus yaw in 16 bits, and 0x6000 to 0xA000 counts as a sharp turn. The
  // fourth row gives 0x8000 - 0x2000 = 0x6000, the lower end; 0xA000 is the upper end, while
  // 0x5FFF and 0xA001 lie just outside and get request 2.
  const Case cases[] = {
      {LOCAL, 1, 0, 0, 0, 1, false, 0x8000},   {LOCAL, 2, 1, 0, 0, -1, false, 0},
      {LOCAL, 3, 5, 0, 0, 1, false, 0x8000},   {LOCAL, 5, 0, 0, 0x2000, 3, true, 0x8000},  // d = 0x6000
      {LOCAL, 0, 0, 0, 0, -1, false, 0},       {LOCAL, 5, 3, 0, 0, -1, false, 0},
      {OTHER, 5, 0, 0xA000, 0, 3, true, 0xA000}, {OTHER, 5, 0, 0xA001, 0, 2, false, 0xA001},
      {OTHER, 5, 0, 0x5FFF, 0, 2, false, 0x5FFF}, {OTHER, 1, 0, 7, 0, 1, false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cls << " " << c.number << " " << std::hex << c.target);
    move_class = c.cls;
    psp_store_u8(c.c + 665, c.number);
    psp_store_u16(c.c + 800, c.target);
    psp_store_u32(c.c + 500, c.yaw);
    // No button is pressed, so that only movement can cause a request or a mark.
    psp_store_u32(c.c + 1156, 0);
    control(c.c);
    EXPECT_EQ(psp_load_u16(c.c + 800), c.target_after);
    if (c.request < 0) {
      EXPECT_TRUE(requests.empty());
      EXPECT_TRUE(marks.empty());
    } else if (c.mark) {
      ASSERT_EQ(marks.size(), 1u);
      EXPECT_EQ(marks[0], (Call{c.c, 0, static_cast<u32>(c.request), 0}));
    } else {
      ASSERT_EQ(requests.size(), 1u);
      EXPECT_EQ(requests[0], (Call{c.c, 0, static_cast<u32>(c.request), 0}));
    }
    // For an actor other than the local one nothing beyond movement may run: no cursor, no point
    // step and no hold mark.
    if (c.c == OTHER) { EXPECT_TRUE(call_log.empty()); }
  }
}

// A set byte at +1381 ends the interaction part after the menu action. A target and pressed
// buttons are supplied as well, to show that not even the cursor update is reached.
TEST_F(LobbyControlTest, MenuActionComesFirst) {
  psp_store_u8(LOCAL + 1381, 3);
  psp_store_u32(LOCAL + 756, TARGET);
  // All four face buttons at once: triangle 0x1000, circle 0x2000, cross 0x4000 and square 0x8000.
  psp_store_u32(LOCAL + 1156, 0xF000);
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"menu action"}));
}

TEST_F(LobbyControlTest, TalkToALobbyCharacter) {
  psp_store_u32(LOCAL + 756, TARGET);
  psp_store_u32(LOCAL + 1156, 0x4000);
  // The byte at +489 picks the kind of target: 2 leads to the talk, while 0 leads to the member
  // menus in the next test.
  psp_store_u8(TARGET + 489, 2);
  psp_store_u8(TARGET + 488, 0);
  // This byte is the index into the parameter table at 0x09B0AD88. Index 5 holds 0x21, which must
  // arrive in LOBBY + 30 next to code 20 in LOBBY + 29.
  psp_store_u8(TARGET + 1152, 5);
  psp_store_u8(0x09B0AD88 + 5, 0x21);
  // Bit 0 is the flag that asks for the restart and the report. The second bit set in 0x11 must
  // survive, hence 0x10 afterwards.
  psp_store_u32(LOCAL + 4344, 0x11);
  psp_store_u8(LOCAL + 1363, 9);
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"cursor", "restart", "report", "talk"}));
  EXPECT_EQ(args(0), (Call{MENU, 0, 0, 3}));
  EXPECT_EQ(args(1), (Call{LOCAL, 0, static_cast<u32>(-4), 0}));
  // a3 is compared with itself, which leaves it unchecked; only a0 to a2 matter here.
  EXPECT_EQ(args(2), (Call{LOCAL, 0, 1, args(2)[3]}));
  EXPECT_EQ(args(3)[1], TARGET);
  // The link is stored both ways: the target points back at the player, and the lobby context
  // points at the target.
  EXPECT_EQ(psp_load_u32(TARGET + 744), LOCAL);
  EXPECT_EQ(psp_load_u32(LOBBY + 12), TARGET);
  EXPECT_EQ(psp_load_u8(LOBBY + 29), 20u);
  EXPECT_EQ(psp_load_u8(LOBBY + 30), 0x21u);
  EXPECT_EQ(psp_load_u32(LOCAL + 4344), 0x10u);
  EXPECT_EQ(psp_load_u8(LOCAL + 1363), 0u);
  // no table parameter (-1), flag clear: only the talk
  psp_store_u8(0x09B0AD88 + 5, 0xFF);
  // Cleared so that the zero expected below proves that a talk without a table parameter leaves
  // LOBBY + 12 alone.
  psp_store_u32(LOBBY + 12, 0);
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"cursor", "talk"}));
  EXPECT_EQ(psp_load_u32(LOBBY + 12), 0u);
  // cannot be talked to, or a blocked lobby: nothing after the cursor
  psp_store_u8(TARGET + 1154, 1);
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"cursor"}));
  // Restored before the next case, so that the counter at LOBBY + 26 alone stops the talk.
  psp_store_u8(TARGET + 1154, 0);
  psp_store_u16(LOBBY + 26, 5);
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"cursor"}));
  // another interaction code: on to the point (no point buttons: the hold mark)
  psp_store_u16(LOBBY + 26, 0);
  // Unlike the blocked lobby, which ends the update after the cursor, a non-zero code only skips
  // the talk. The point step still runs, and cross is not one of its buttons.
  psp_store_u32(LOBBY, 3);
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"cursor", "hold"}));
}

// The target is found in the session by its six address bytes. An open member menu sets code 4 and
// the busy byte; a waiting request leads to the pending step instead.
TEST_F(LobbyControlTest, MemberMenusOfAnotherPlayer) {
  psp_store_u32(LOCAL + 756, TARGET);
  psp_store_u32(LOCAL + 1156, 0x4000);
  psp_store_u8(TARGET + 489, 0);
  psp_store_u16(TARGET + 486, 2);
  // The six bytes belonging to peer number 2, the number stored at TARGET + 486.
  for (u32 k = 0; k < 6; ++k) psp_store_u8(PEERS + 80 + 16 + k, 0x60 + k);
  psp_store_u8(SESSION + 3811, 3);
  for (u32 k = 0; k < 6; ++k) {
    // Member 0 differs from the peer in all six bytes and member 1 matches in all, so the search
    // has to pass over one record before it finds the right one.
    psp_store_u8(member(0) + k, 0x50 + k);
    psp_store_u8(member(1) + k, 0x60 + k);
  }
  member_open = 1;
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"cursor", "has request"}));
  EXPECT_EQ(args(1)[0], MENU);
  EXPECT_EQ(args(1)[1], member(1));
  EXPECT_EQ(psp_load_u8(LOBBY + 8), 1u);
  EXPECT_EQ(psp_load_u32(LOBBY), 4u);
  // not in the member list: m = 0; a request and no cool-down: the pending step, then the point
  psp_store_u8(LOBBY + 8, 0);
  psp_store_u32(LOBBY, 0);
  // Changing only the last of the six bytes is enough to lose the match, so the whole address is
  // compared.
  psp_store_u8(member(1) + 5, 0);
  has_request = 1;
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"cursor", "has request", "pending", "hold"}));
  EXPECT_EQ(args(1)[1], 0u);
  // With a running cool-down at +1580 the request is still asked for, but the pending step is left
  // out.
  psp_store_u8(LOCAL + 1580, 2);
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"cursor", "has request", "hold"}));
}

TEST_F(LobbyControlTest, PointNeedsItsButtonsAndAFreeLobby) {
  point_kind(3, 0x09aadc84);  // would stand at the spot
  // Overwrites the position from SetUp with 1.5, 5.5 and 9.5, three different values, so that
  // swapped coordinates would show.
  for (u32 i = 0; i < 12; i += 4) psp_store_float(POINT + STAGE_DESC_ENTRY_POSITION + i, 1.5f + i);
  // The checks run inside the fake, while the memory behind a1 still holds what was passed.
  fake_logged(lt::lobby_actor_point_stand::address, "stand", [] {
    for (u32 i = 0; i < 12; i += 4) EXPECT_EQ(f(guest_regs.r[R_A1] + i), 1.5f + i);
    EXPECT_EQ(psp_load_u32(guest_regs.r[R_A1] + 12), 0u);  // the point as a position, w 0
  });
  // The word at sp + 16 lies in the caller's frame, so it can only be checked during the call.
  fake_logged(eb::sound_effect_request::address, "sound", [] {
    EXPECT_EQ(guest_regs.r[R_A2], 19u);
    EXPECT_EQ(psp_load_u32(guest_regs.r[R_SP] + 16), 0u);
  });
  // pressed goes to LOCAL + 1156, mode to the code at LOBBY and delay to the blocking counter at
  // LOBBY + 26.
  struct Case {
    u32 pressed, mode, delay;
    std::vector<std::string> expected;
  };
  // The two refusals differ. Without a point button, or with a busy code, the update falls back to
  // the hold mark; with the wrong button for the kind, a blocked lobby or code 8 it does nothing
  // at all.
  const Case cases[] = {
      {0x8000, 0, 0, {"stand", "sound"}},
      {0x2000, 0, 0, {}},        // kind 3 wants square
      {0x0010, 0, 0, {"hold"}},  // no point button
      {0x8000, 4, 0, {"hold"}},  // busy code
      {0x8000, 0, 3, {}},        // blocked
      {0x8000, 8, 0, {}},        // code 8: only kind 2
  };
  for (const Case& c : cases) {
    psp_store_u32(LOCAL + 1156, c.pressed);
    psp_store_u32(LOBBY, c.mode);
    psp_store_u16(LOBBY + 26, c.delay);
    control();
    EXPECT_EQ(logged_names(), c.expected) << std::hex << c.pressed << " " << c.mode;
  }
  // The same arm under kind 2 runs in code 8, so the exception depends on the kind and not on the
  // arm.
  point_kind(2, 0x09aadc84);
  psp_store_u32(LOBBY, 8);
  psp_store_u16(LOBBY + 26, 0);
  psp_store_u32(LOCAL + 1156, 0x8000);
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"stand", "sound"}));
  // Without a point, square counts for nothing and the hold mark is all that is left.
  psp_store_u32(LOCAL + 1364, 0);
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"hold"}));
}

// For kind 1 the table entry decides. Bit 0 of ENTRY + 2 lets circle count, the condition must
// hold, and mode_3to5 turns the request into the refusal message.
TEST_F(LobbyControlTest, TableEntryPoint) {
  point_kind(1, 0x09aad980);
  psp_store_u16(ENTRY, 46);
  psp_store_u8(ENTRY + 2, 1);
  psp_store_u32(LOCAL + 1156, 0x2000);
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"mode16"}));
  // a1 is the point's 0x55 from +22 and a2 is 1 here; the square run at the end, with the entry's
  // bit clear, expects 0.
  EXPECT_EQ(args(0), (Call{LOBBY, 0x55, 1, args(0)[3]}));
  // A failed condition is silent: neither the mode request nor the refusal message.
  condition = 0;
  control();
  EXPECT_TRUE(call_log.empty());
  condition = 1;
  mode_3to5 = 1;
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"refused"}));
  mode_3to5 = 0;
  psp_store_u8(ENTRY + 2, 0);
  control();  // circle does not count with bit 0 clear
  EXPECT_TRUE(call_log.empty());
  psp_store_u32(LOCAL + 1156, 0x8000);
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"mode16"}));
  EXPECT_EQ(args(0)[2], 0u);
}

TEST_F(LobbyControlTest, PointOccupationArm) {
  point_kind(4, 0x09aadcc8);
  psp_store_u32(LOCAL + 1156, 0x8000);
  // Without the lowest address the player may not decide alone. It sends a request with the
  // point's number 6, starts the timer at 90 and waits in code 20.
  lowest = 0;
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"request"}));
  EXPECT_EQ(args(0)[1], 6u);
  EXPECT_EQ(psp_load_u16(LOBBY + 40), 90u);
  EXPECT_EQ(psp_load_u32(LOBBY), 20u);
  EXPECT_EQ(psp_load_u8(LOBBY + 8), 1u);
  // Only the code is put back. The timer still holds 90, and that alone must stop a second
  // request.
  psp_store_u32(LOBBY, 0);
  control();
  EXPECT_TRUE(call_log.empty());  // the timer runs
  // The lowest address moves at once. The timer is still set from the first run, so it holds back
  // only the request and not the move.
  lowest = 1;
  psp_store_u32(WORK_AREA + 0xF7A57C, 0);
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"move to point"}));
  EXPECT_EQ(args(0)[2], 0x4321u);
  EXPECT_EQ(args(0)[3], 6u);
  psp_store_u32(WORK_AREA + 0xF7A57C, 1);
  psp_store_u8(SESSION + 3811, 2);
  // The member's byte holds the point's number plus one: 7 means point 6 is taken, while 8 further
  // down belongs to another point and leaves this one free.
  psp_store_u8(member(1) + 172, 7);
  control();
  EXPECT_TRUE(call_log.empty());  // held by a member
  psp_store_u8(member(1) + 172, 8);
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"move to point"}));
}

TEST_F(LobbyControlTest, AcceptingArms) {
  point_kind(5, 0x09aadf8c);
  psp_store_u32(LOCAL + 1156, 0x8000);
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"list8a", "glide"}));
  EXPECT_EQ(psp_load_u32(LOBBY), 54u);
  EXPECT_EQ(psp_load_u32(SELECTION), 0x55u);
  // The glide ends 80 units from the point along x: 1 - 80 = -79, with z left at 3.
  EXPECT_EQ(f(LOCAL + 1616), 1.0f - 80.0f);
  EXPECT_EQ(f(LOCAL + 1624), 3.0f);
  EXPECT_EQ(psp_load_u16(LOCAL + 800), 0x4321u);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0], (Call{LOCAL, 8, 0, 0}));
  psp_store_u32(LOBBY, 0);
  // This arm uses VT_REQUEST with 24 and sets the busy byte, where the one before used the mark
  // with 0; both end in code 54.
  point_kind(6, 0x09aae204);
  control();
  EXPECT_EQ(psp_load_u32(LOBBY), 54u);
  EXPECT_EQ(psp_load_u8(LOBBY + 8), 1u);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], (Call{LOCAL, 8, 24, 0}));
  psp_store_u32(LOBBY, 0);
  psp_store_u8(LOBBY + 8, 0);
  point_kind(7, 0x09aade50);
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"sub open"}));
  // The object opened lies inside the lobby context at +43144. a2 and a3 are compared with
  // themselves and so not checked.
  EXPECT_EQ(args(0), (Call{LOBBY + 43144, 1, args(0)[2], args(0)[3]}));
  EXPECT_EQ(psp_load_u32(LOBBY), 25u);
  // The slot holds a working arm, so an empty log shows that the kind is tested against 22 before
  // the table is read.
  point_kind(30, 0x09aade50);  // kinds from 22 on: nothing
  psp_store_u32(LOBBY, 0);
  control();
  EXPECT_TRUE(call_log.empty());
}

// Walks the arm's decisions in order: mode_3to5, the area number, the work area word, then the
// session bytes that choose between codes 27, 28 and 22.
TEST_F(LobbyControlTest, Area85Arm) {
  point_kind(9, 0x09aad988);
  psp_store_u32(LOCAL + 1156, 0x8000);
  fake_logged(lt::ctl_request_mode29::address, "mode29", [] {
    EXPECT_EQ(guest_regs.r[R_A0], LOBBY);
    EXPECT_EQ(guest_regs.r[R_A1], 0x55u);
  });
  fake_logged(lt::ctl_request_mode62::address, "mode62");
  fake_logged(lt::lobby_menu_sound::address, "sound");
  // Returns the message id added to a base, so the panel's a2 tells which message was chosen: id
  // 0x101 gives 0x08E20101.
  fake_fn(lt::lobby_msg_text::address, [] { guest_regs.r[R_V0] = 0x08E20000 + guest_regs.r[R_A1]; });
  fake_logged(gs::text_panel_init::address, "panel", [] {
    EXPECT_EQ(guest_regs.r[R_A3], 18u);
  });
  fake_logged(gs::record_byte4_set::address, "byte4");
  fake_fn(lt::lobby_own_member_byte86::address, [] { guest_regs.r[R_V0] = 5; });
  psp_store_u16(0x09B052E6, 0x101);
  psp_store_u16(0x09B052E8, 0x102);
  psp_store_u16(0x09B052D0, 0x104);
  // Here mode_3to5 must be set for anything to happen, the reverse of the table entry point, where
  // it causes the refusal.
  mode_3to5 = 0;
  control();
  EXPECT_TRUE(call_log.empty());
  mode_3to5 = 1;
  // Any value but 85 would do; 84 lies next to it and must lead to mode 29.
  psp_store_u16(GAME_STATE + 0x6AF0E, 84);
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"mode29"}));
  psp_store_u16(GAME_STATE + 0x6AF0E, 85);
  psp_store_u32(WORK_AREA + 0xF7A57C, 0);
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"mode62"}));
  psp_store_u32(WORK_AREA + 0xF7A57C, 1);
  psp_store_u8(SESSION + 4822, 1);
  // The limit is the sum of the bytes at +5228 and +4822. The own byte 5 is above 3 + 1 = 4,
  // giving code 27 and byte4 set to 1; with 4 + 1 = 5 it is not above, giving code 28 and 0.
  psp_store_u8(SESSION + 5228, 3);  // 5 > 3 + 1: full
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"sound", "panel", "byte4"}));
  EXPECT_EQ(logged("panel").a[2], 0x08E20000u + 0x101);
  EXPECT_EQ(logged("byte4").a[1], 1u);
  EXPECT_EQ(psp_load_u32(LOBBY), 27u);
  EXPECT_EQ(psp_load_u8(LOBBY + 8), 1u);
  EXPECT_EQ(psp_load_u16(LOBBY + 34), 0x55u);
  psp_store_u32(LOBBY, 0);
  psp_store_u8(LOBBY + 8, 0);
  psp_store_u8(SESSION + 5228, 4);  // 5 > 5 fails
  control();
  EXPECT_EQ(psp_load_u32(LOBBY), 28u);
  EXPECT_EQ(logged("byte4").a[1], 0u);
  psp_store_u32(LOBBY, 0);
  psp_store_u8(LOBBY + 8, 0);
  // With this byte zero the arm takes code 22, with no comparison to a limit in the result.
  psp_store_u8(SESSION + 4822, 0);
  // Set to non-zero, and the argument below to zero, so that the clearing and the store can be
  // seen.
  psp_store_u8(LOBBY + 16, 9);
  psp_store_u16(LOBBY + LOBBY_CONTEXT_MODE29_ARG, 0);
  control();
  EXPECT_EQ(psp_load_u32(LOBBY), 22u);
  EXPECT_EQ(psp_load_u16(LOBBY + LOBBY_CONTEXT_MODE29_ARG), 0x55u);
  EXPECT_EQ(psp_load_u8(LOBBY + 8), 0u);  // code 22 leaves the busy byte clear
  EXPECT_EQ(psp_load_u8(LOBBY + 16), 0u);
  EXPECT_EQ(logged("panel").a[1], 65u);
}

TEST_F(LobbyControlTest, TableEntryTriangleStartsTheService) {
  point_kind(1, 0x09aad980);
  psp_store_u32(0x09B0FF88, 0x08E42000);
  psp_store_u16(ENTRY, 0);
  psp_store_u8(ENTRY + 2, 0);
  // The id that both fakes must receive in a1. The different value in the next byte would show up
  // if the wrong one were read.
  psp_store_u8(ENTRY + 3, 4);
  psp_store_u8(ENTRY + 4, 9);
  // Captured by reference, so the fake follows the change made further down.
  u32 valid = 1;
  fake_fn(lt::lobby_id_in_0_to_4::address, [&valid] {
    EXPECT_EQ(guest_regs.r[R_A0], 0x08E42000u);
    EXPECT_EQ(guest_regs.r[R_A1], 4u);
    guest_regs.r[R_V0] = valid;
  });
  fake_logged(lt::lobby_id_service_start::address, "service", [] {
    EXPECT_EQ(guest_regs.r[R_A0], 0x08E42000u);
    EXPECT_EQ(guest_regs.r[R_A1], 4u);
  });
  psp_store_u32(LOCAL + 1156, 0x1000);
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"service"}));
  mode_3to5 = 1;
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"refused"}));
  // mode_3to5 is still 1, yet no refusal appears: an invalid id is dropped before the mode is
  // looked at.
  valid = 0;
  control();
  EXPECT_TRUE(call_log.empty());
}

TEST_F(LobbyControlTest, SelectionArms) {
  psp_store_u32(LOCAL + 1156, 0x8000);
  fake_fn(gs::gs_list8a_level::address, [] { guest_regs.r[R_V0] = 6; });
  fake_logged(lt::ctl_request_mode47::address, "mode47", [] {
    EXPECT_EQ(guest_regs.r[R_A1], 0x55u);
  });
  point_kind(10, 0x09aadf54);
  control();  // level 6 >= the point's 6
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"mode47"}));
  // The mode47 fake stores nothing, so the busy byte was set by the arm itself.
  EXPECT_EQ(psp_load_u8(LOBBY + 8), 1u);
  psp_store_u8(LOBBY + 8, 0);
  // The point now asks for 7 and the level is 6, so the arm must do nothing.
  psp_store_u16(POINT, 7);
  control();
  EXPECT_TRUE(call_log.empty());
  psp_store_u16(POINT, 6);
  // One answer for both presence checks, so the loop can drive either arm with it.
  u32 present = 0;
  fake_fn(gs::gs_slot16_present::address, [&present] { guest_regs.r[R_V0] = present; });
  fake_fn(gs::gs_list40_entry_present::address, [&present] {
    EXPECT_EQ(guest_regs.r[R_A1], 0x55u);
    guest_regs.r[R_V0] = present;
  });
  // Both arms share slot 11 and code 54. They differ in how the actor is told: a mark with 2 and
  // no busy byte, or a request with 8, the busy byte and the selection.
  for (u32 arm : {0x09aae078u, 0x09aae194u}) {
    SCOPED_TRACE(arm);
    point_kind(11, arm);
    psp_store_u32(LOBBY, 0);
    psp_store_u8(LOBBY + 8, 0);
    // First the absent case, which must leave both logs and the code untouched.
    present = 0;
    control();
    EXPECT_TRUE(marks.empty());
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(psp_load_u32(LOBBY), 0u);
    present = 1;
    control();
    EXPECT_EQ(psp_load_u32(LOBBY), 54u);
    if (arm == 0x09aae078) {
      ASSERT_EQ(marks.size(), 1u);
      EXPECT_EQ(marks[0], (Call{LOCAL, 8, 2, 0}));
      EXPECT_EQ(psp_load_u8(LOBBY + 8), 0u);
    } else {
      ASSERT_EQ(requests.size(), 1u);
      EXPECT_EQ(requests[0], (Call{LOCAL, 8, 8, 0}));
      EXPECT_EQ(psp_load_u8(LOBBY + 8), 1u);
      EXPECT_EQ(psp_load_u32(SELECTION), 0x55u);
    }
  }
}

TEST_F(LobbyControlTest, Area85ArmWaitsInModeEight) {
  point_kind(2, 0x09aad988);  // only kind 2 passes in mode 8
  psp_store_u32(LOCAL + 1156, 0x8000);
  mode_3to5 = 1;
  psp_store_u16(GAME_STATE + 0x6AF0E, 85);
  psp_store_u32(WORK_AREA + 0xF7A57C, 1);
  psp_store_u8(SESSION + 4822, 1);
  // Logged here because this call is the sign that the arm got past its wait.
  fake_logged(lt::lobby_own_member_byte86::address, "byte86");
  psp_store_u32(LOBBY, 8);
  control();
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(psp_load_u32(LOBBY), 8u);
  // With nothing but the code changed, the arm goes on, so code 8 alone held it back.
  psp_store_u32(LOBBY, 0);
  // These fakes are not logged, which keeps byte86 the only name expected.
  fake_fn(lt::lobby_menu_sound::address, [] {});
  fake_fn(lt::lobby_msg_text::address, [] {});
  fake_fn(gs::text_panel_init::address, [] {});
  fake_fn(gs::record_byte4_set::address, [] {});
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"byte86"}));
}

TEST_F(LobbyControlTest, ScreenArms) {
  psp_store_u32(LOCAL + 1156, 0x8000);
  psp_store_u32(0x09B0FFA0, 0x08E43000);
  // Checks that a0 is the object the global points to, not the address of the global.
  fake_logged(lt::lobby_menu_state_reset_b::address, "reset b", [] {
    EXPECT_EQ(guest_regs.r[R_A0], 0x08E43000u);
  });
  fake_logged(gs::gs_code63_start::address, "code63", [] {
    EXPECT_EQ(guest_regs.r[R_A0], 0x08E44000u);
  });
  psp_store_u32(0x09CFBBC8, 0x08E44000);
  u32 set = 0;
  fake_fn(gs::gs_byte_6a23f_set::address, [&set] { guest_regs.r[R_V0] = set; });
  point_kind(12, 0x09aade74);
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"reset b"}));
  EXPECT_EQ(psp_load_u32(LOBBY), 32u);
  EXPECT_EQ(psp_load_u8(LOBBY + 8), 1u);
  psp_store_u32(LOBBY, 0);
  psp_store_u8(LOBBY + 8, 0);
  point_kind(13, 0x09aade94);
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"code63"}));  // and nothing of the next arm
  // The start call is faked and the code stays 0, so this arm stores no code of its own.
  EXPECT_EQ(psp_load_u32(LOBBY), 0u);
  // This arm depends on the byte test: 0 gives nothing, 1 gives the glide, the mark with 4 and the
  // point's heading.
  point_kind(14, 0x09aae134);
  control();
  EXPECT_TRUE(call_log.empty());
  EXPECT_TRUE(marks.empty());
  set = 1;
  control();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"glide"}));
  EXPECT_EQ(psp_load_u32(LOBBY), 54u);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0], (Call{LOCAL, 8, 4, 0}));
  EXPECT_EQ(psp_load_u16(LOCAL + 800), 0x4321u);
}

}  // namespace
