// Motion set 0, numbers 5 to 12: the partner link, the reply wait, the play-once motions, the
// point confirmation, the panel idle, the turn-about and the timed pose.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/lobby_task/lobby_actors/lobby_actors_test_fixture.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/lobby_context.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

using Call = std::array<u32, 4>;

// Guest addresses for the session, menu and window objects. SetUp writes them into the pointer
// slots the behaviours load, and the fakes compare a0 with them.
constexpr u32 SESSION = 0x08E80000;
constexpr u32 MENU = 0x08E60000;
constexpr u32 WINDOW = 0x08E50000;

// Address of session member record i. Records are 200 bytes apart, so record 1 starts at SESSION +
// 1604; the address bytes come first and the state byte is at +191.
u32 member(u32 i) { return SESSION + 1404 + 200 * i; }

// Runs one behaviour call at a time against guest memory, with the functions it calls replaced by
// fakes. The fakes log arguments or call order, and memory written by one call is still there for
// the next, which is how the tests walk through the steps.
class LobbyPartnerPointTest : public LobbyActorsTest {
 protected:
  // Each entry holds a0 to a3 as they were at the moment of the call, so a test can compare a
  // whole call at once.
  std::vector<Call> codes, restarts, pairs, marks, glides;
  // One shared sequence for several fakes, so that the order between different functions can be
  // checked and not just their counts.
  std::vector<std::string> order;
  // Results that the window and panel fakes return in v0. A test sets them before the call that
  // should see them; clear() leaves them as they are.
  u32 window = 0, panel = 0;
  void SetUp() override {
    LobbyActorsTest::SetUp();
    psp_store_u32(0x09A0B544, SESSION);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x09A44C60, WINDOW);
    // The vector pointer is captured by value, so the returned closure stays valid after SetUp has
    // ended; it points at a member of the fixture.
    auto record = [](std::vector<Call>* into) {
      return [into] { into->push_back({guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]}); };
    };
    auto named = [this](const char* name) { return [this, name] { order.push_back(name); }; };
    // Besides logging, this stores the code as the character's motion id at +804, the field
    // motions 6 and 12 read at step 0 to decide whether a motion must be set.
    fake_fn(eb::actor_layer_motion_code_set::address, [this] {
      codes.push_back({guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]});
      psp_store_u16(guest_regs.r[R_A0] + 804, guest_regs.r[R_A1]);
    });
    fake_fn(lt::lobby_actor_restart::address, record(&restarts));
    fake_fn(lt::lobby_actor_set_motion_pair::address, record(&pairs));
    fake_fn(lt::obj_vcall27_mark::address, record(&marks));
    fake_fn(eb::actor_glide_start::address, record(&glides));
    // The behaviours here pass zero in a1 to a3 on each such call, so the check sits in the fake
    // and covers every test that reaches it.
    fake_fn(eb::actor_byte640_flags_update::address, [] {
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
    });
    fake_fn(eb::actor_layer_motion_timer_update::address, [] {});
    // The ticket address must belong to LOCAL, so a claim made for another character fails here.
    fake_fn(eb::menu_hold_claim::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], MENU);
      EXPECT_EQ(guest_regs.r[R_A1], LOCAL + 1610);
    });
    // Really clears the bytes, because the teardown test reads the partner address back
    // afterwards.
    fake_fn(eb::memset::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      for (u32 i = 0; i < guest_regs.r[R_A2]; ++i) psp_store_u8(guest_regs.r[R_A0] + i, 0);
      order.push_back("memset");
    });
    fake_fn(eb::session_local_link_clear::address, named("clear"));
    fake_fn(eb::netlink_local_member_republish::address, named("republish"));
    fake_fn(eb::resource_block_setup::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], WINDOW);
      EXPECT_EQ(guest_regs.r[R_A1], 1u);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      order.push_back("setup");
    });
    // Polling is left out of the order log, so an undecided call adds nothing to it.
    fake_fn(eb::confirm_window_step::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], WINDOW);
      guest_regs.r[R_V0] = window;
    });
    fake_fn(eb::resource_free_by_block::address, named("free"));
    fake_fn(lt::lobby_panel_arm::address, named("arm"));
    // Motion 9 steps the panel without looking at v0; motion 10 acts on 1 and 2.
    fake_fn(lt::lobby_panel_step::address, [this] {
      order.push_back("panel");
      guest_regs.r[R_V0] = panel;
    });
    // Writes the mode as well, at offset 0 of the lobby object, because motion 10 reads it on its
    // next call and then leaves the panel alone.
    fake_fn(lt::ctl_request_mode31::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], LOBBY);
      psp_store_u32(LOBBY, 31);
    });
    fake_fn(lt::lobby_actor_motion427_keep::address, [] { EXPECT_EQ(guest_regs.r[R_A1], 3u); });
    fake_fn(lt::lobby_actor_request_turn_about::address, named("turn"));
    fake_fn(lt::lobby_player_control_step::address, named("control"));
  }
  // Empties the logs only. Guest memory, the step byte, window, panel and the counts from calls()
  // carry over, so a test that starts a behaviour again must reset the step at +469 itself.
  void clear() {
    codes.clear();
    restarts.clear();
    pairs.clear();
    marks.clear();
    glides.clear();
    order.clear();
  }
  // One frame of a behaviour: the character goes in a0, as the behaviours expect.
  void behave(u32 address, u32 c = LOCAL) {
    reg(R_A0) = c;
    run(address);
  }
  // Gives record i the same six address bytes that link() stores in the character, so the scan
  // matches it.
  void partner(u32 i, u32 state) {
    for (u32 k = 0; k < 6; ++k) psp_store_u8(member(i) + k, 0x40 + k);
    psp_store_u8(member(i) + 191, state);
  }
  // Puts a character in the linked state, past the start step. The halfword at +1492 follows the
  // six compared bytes: it must not affect the match, yet teardown has to clear it because the
  // memset covers eight bytes.
  void link(u32 c) {
    for (u32 k = 0; k < 6; ++k) psp_store_u8(c + 1486 + k, 0x40 + k);
    psp_store_u16(c + 1492, 0x7777);
    psp_store_u16(c + 1482, 0x1234);
    psp_store_u16(c + 1484, 3);
    psp_store_u8(c + 469, 1);
  }
};

// The start call sets motion 60 and returns before the link check, so neither the pressed button
// nor the missing member table ends the link.
TEST_F(LobbyPartnerPointTest, PartnerLinkStart) {
  psp_store_u8(LOCAL + 469, 0);
  psp_store_u8(LOCAL + 1480, 9);
  // 0x104 gains the mark 0x8 and loses the held bit 0x4, giving 0x108; bit 0x100 must survive.
  psp_store_u32(LOCAL + 1556, 0x104);
  psp_store_u32(LOCAL + 1156, 0x2000);  // circle does not count on the first call
  behave(lt::lobby_motion05_partner_link::address);
  EXPECT_EQ(psp_load_u8(LOCAL + 469), 1u);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0], (Call{LOCAL, 60, 4, 0}));
  EXPECT_EQ(psp_load_u8(LOCAL + 1480), 0u);
  EXPECT_EQ(psp_load_u32(LOCAL + 1556), 0x108u);
  EXPECT_TRUE(marks.empty());
  EXPECT_EQ(calls(eb::menu_hold_claim::address), 1u);
}

// Three things end the link: no live partner record, a nonzero reply, or circle. Each row changes
// one of them from a holding state, apart from the last, which shows that another button does not
// count.
TEST_F(LobbyPartnerPointTest, PartnerLinkHoldsOrTearsDown) {
  struct Case {
    const char* what;
    u32 count, state, pressed, reply;
    bool torn;
  };
  const Case cases[] = {
      {"partner present, state 4", 2, 4, 0, 0, false},
      {"partner present, state 5", 2, 5, 0, 0, true},
      {"circle", 2, 4, 0x2000, 0, true},
      {"a reply came", 2, 4, 0, 2, true},
      {"empty member table", 0, 4, 0, 0, true},
      {"partner beyond the count", 1, 4, 0, 0, true},
      {"other buttons", 2, 4, 0x4000, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear();
    psp_store_u8(SESSION + 3811, c.count);
    // Record 0 differs at its first byte, so the scan has to move on to record 1. With a count of
    // 1 that record is out of reach and the partner counts as gone.
    for (u32 k = 0; k < 6; ++k) psp_store_u8(member(0) + k, 0x10 + k);
    partner(1, c.state);
    link(LOCAL);
    psp_store_u32(LOCAL + 1156, c.pressed);
    psp_store_u8(LOCAL + 1480, c.reply);
    behave(lt::lobby_motion05_partner_link::address);
    if (!c.torn) {
      EXPECT_TRUE(marks.empty());
      // A link that holds must leave the exchange fields untouched.
      EXPECT_EQ(psp_load_u16(LOCAL + 1482), 0x1234u);
      continue;
    }
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0], (Call{LOCAL, 0, 7, 0}));
    // Eight bytes, not six: the last two are the 0x7777 that link() stored.
    for (u32 k = 0; k < 8; ++k) EXPECT_EQ(psp_load_u8(LOCAL + 1486 + k), 0u) << k;
    EXPECT_EQ(psp_load_u16(LOCAL + 1482), 0u);
    EXPECT_EQ(psp_load_u16(LOCAL + 1484), 0u);
    // A missing partner makes the behaviour store reply 1 itself, and teardown must clear that
    // too.
    EXPECT_EQ(psp_load_u8(LOCAL + 1480), 0u);
    // The character's address is wiped first, then the session's link is cleared, and the
    // republish comes last.
    EXPECT_EQ(order, (std::vector<std::string>{"memset", "clear", "republish"}));
  }
}

// Records 0 and 2 carry the same address. The scan stops at record 0, whose state 5 means gone,
// and does not look for the live record 2.
TEST_F(LobbyPartnerPointTest, PartnerLinkFirstMatchDecides) {
  psp_store_u8(SESSION + 3811, 3);
  partner(0, 5);
  partner(2, 4);
  link(LOCAL);
  behave(lt::lobby_motion05_partner_link::address);
  EXPECT_EQ(marks.size(), 1u);  // the first matching record is gone
}

// Circle and an empty member table would each end the local player's link. For another character
// the behaviour returns before both checks, but still sets the motion mark.
TEST_F(LobbyPartnerPointTest, PartnerLinkOfAnotherCharacter) {
  psp_store_u8(SESSION + 3811, 0);
  link(OTHER);
  psp_store_u32(OTHER + 1156, 0x2000);
  behave(lt::lobby_motion05_partner_link::address, OTHER);
  EXPECT_TRUE(marks.empty());
  EXPECT_EQ(psp_load_u32(OTHER + 1556) & 8, 8u);
  EXPECT_EQ(calls(eb::menu_hold_claim::address), 0u);
}

// Covers the start call, then the three ways out: reply 1, another reply, and the frame limit.
TEST_F(LobbyPartnerPointTest, AwaitReply) {
  // Motion 1 is already the default, so it is not set again; with 5 running it is set with blend
  // 6. Either way the old reply and timer are reset.
  for (u32 running : {1u, 5u}) {
    clear();
    psp_store_u16(LOCAL + 804, running);
    psp_store_u8(LOCAL + 469, 0);
    psp_store_u8(LOCAL + 1480, 3);
    psp_store_u32(LOCAL + 1044, 77);
    behave(lt::lobby_motion06_await_reply::address);
    EXPECT_EQ(codes.size(), running == 1 ? 0u : 1u);
    if (running != 1) { EXPECT_EQ(codes[0], (Call{LOCAL, 1, 6, 0})); }
    EXPECT_EQ(psp_load_u8(LOCAL + 1480), 0u);
    EXPECT_EQ(psp_load_u32(LOCAL + 1044), 0u);
  }
  // reply 1 on the 20th call
  for (int i = 1; i <= 20; ++i) {
    // The timer is only 20 here, far below 151, so it is the reply that ends the wait.
    if (i == 20) psp_store_u8(LOCAL + 1480, 1);
    behave(lt::lobby_motion06_await_reply::address);
    EXPECT_EQ(marks.size(), i == 20 ? 1u : 0u) << i;
  }
  EXPECT_EQ(marks[0], (Call{LOCAL, 0, 8, 0}));
  EXPECT_TRUE(restarts.empty());
  // reply 2: restart with blend 2
  psp_store_u8(LOCAL + 1480, 2);
  behave(lt::lobby_motion06_await_reply::address);
  ASSERT_EQ(restarts.size(), 1u);
  EXPECT_EQ(restarts[0], (Call{LOCAL, 0, 2, 0}));
  // no reply: the test fires on the 151st call
  clear();
  psp_store_u8(LOCAL + 469, 1);
  psp_store_u8(LOCAL + 1480, 0);
  // The timer is raised before it is compared: call 150 sees 150 and waits, call 151 sees 151 and
  // restarts the default.
  psp_store_u32(LOCAL + 1044, 0);
  for (int i = 1; i <= 151; ++i) {
    behave(lt::lobby_motion06_await_reply::address);
    ASSERT_EQ(restarts.size(), i == 151 ? 1u : 0u) << i;
  }
}

// Both motions serve any character, so OTHER is used; only the local player would claim the menu
// hold.
TEST_F(LobbyPartnerPointTest, PlayOnceMotions) {
  for (auto [address, code] : {std::pair<u32, u32>{lt::lobby_motion07_play_once::address, 61},
                               std::pair<u32, u32>{lt::lobby_motion08_play_once::address, 640}}) {
    clear();
    psp_store_u8(OTHER + 469, 0);
    behave(address, OTHER);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0], (Call{OTHER, code, 4, 0}));
    EXPECT_EQ(calls(eb::menu_hold_claim::address), 0u);
    // A nonzero halfword at +188 makes layer 0 count as running; the restart must wait until it is
    // zero.
    psp_store_u16(OTHER + 188, 1);
    behave(address, OTHER);
    EXPECT_TRUE(restarts.empty());
    psp_store_u16(OTHER + 188, 0);
    behave(address, OTHER);
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_EQ(restarts[0], (Call{OTHER, 0, 6, 0}));
    EXPECT_EQ(psp_load_u32(OTHER + 1556) & 8, 8u);
  }
}

TEST_F(LobbyPartnerPointTest, PointBehavioursPutOtherCharactersBack) {
  for (u32 address : {u32{lt::lobby_motion09_point_confirm::address}, u32{lt::lobby_motion10_panel_idle::address},
                      u32{lt::lobby_motion11_turn_about::address}}) {
    clear();
    psp_store_u8(OTHER + 469, 0);
    behave(address, OTHER);
    ASSERT_EQ(pairs.size(), 1u);
    // The prologue does not set a3 before this call, so that entry is compared with itself.
    EXPECT_EQ(pairs[0], (Call{OTHER, 0, 0, pairs[0][3]}));
    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(order.empty());
  }
}

// One call goes from step 0 to 2: it sets the window up, polls it at once and acts on outcome 1.
TEST_F(LobbyPartnerPointTest, PointConfirmOutcomeOne) {
  for (u32 i = 0; i < 4; ++i) psp_store_float(LOCAL + 4352 + 4 * i, 10.0f + i);
  psp_store_u16(LOCAL + 4368, 0x3456);
  psp_store_u32(LOBBY + LOBBY_CONTEXT_MODE, 9);
  psp_store_u8(LOCAL + 469, 0);
  // A nonzero timer beforehand, so that the zero read afterwards proves a write.
  psp_store_u32(LOCAL + PLAYER_CHARACTER_LAYER_TIMER, 7);
  window = 1;
  behave(lt::lobby_motion09_point_confirm::address);
  EXPECT_EQ(psp_load_u32(LOCAL + PLAYER_CHARACTER_LAYER_TIMER), 0u);
  EXPECT_EQ(order, (std::vector<std::string>{"setup", "free", "arm"}));
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(f(LOCAL + 1616 + 4 * i), 10.0f + i);
  EXPECT_EQ(psp_load_u16(LOCAL + 800), 0x3456u);
  ASSERT_EQ(glides.size(), 1u);
  EXPECT_EQ(glides[0][1], 20u);
  EXPECT_EQ(psp_load_u32(LOBBY), 15u);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0], (Call{LOCAL, 426, 6, 0}));
  EXPECT_EQ(psp_load_u8(LOCAL + 469), 2u);
  EXPECT_EQ(psp_load_u32(LOCAL + 1044), 60u);
  // step 2: 60 calls without the panel, then the panel; (0, 10) once 426 has ended
  clear();
  psp_store_u16(LOCAL + 188, 1);
  // The delay of 60 falls to 0 over the first 60 calls; call 61 finds 0 and steps the panel for
  // the first time.
  for (int i = 1; i <= 61; ++i) behave(lt::lobby_motion09_point_confirm::address);
  EXPECT_EQ(order, (std::vector<std::string>{"panel"}));
  EXPECT_TRUE(marks.empty());
  psp_store_u16(LOCAL + 188, 0);
  // With 5 frames of delay left, the move to motion 10 depends on motion 426 ending and not on the
  // delay.
  psp_store_u32(LOCAL + 1044, 5);
  behave(lt::lobby_motion09_point_confirm::address);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0], (Call{LOCAL, 0, 10, 0}));
}

TEST_F(LobbyPartnerPointTest, PointConfirmOtherOutcomes) {
  // undecided: polled again; outcome 2 gives the point up
  psp_store_u8(LOCAL + 469, 0);
  psp_store_u32(LOBBY, 15);
  window = 0;
  behave(lt::lobby_motion09_point_confirm::address);
  // The second undecided call must poll without setting the window up again, so the log holds one
  // "setup".
  behave(lt::lobby_motion09_point_confirm::address);
  EXPECT_EQ(order, (std::vector<std::string>{"setup"}));
  EXPECT_EQ(psp_load_u8(LOCAL + 469), 1u);
  window = 2;
  behave(lt::lobby_motion09_point_confirm::address);
  EXPECT_EQ(order, (std::vector<std::string>{"setup", "free"}));
  EXPECT_EQ(psp_load_u32(LOBBY), 0u);
  ASSERT_EQ(restarts.size(), 1u);
  EXPECT_EQ(restarts[0], (Call{LOCAL, 0, 6, 0}));
  EXPECT_TRUE(glides.empty());
  // outcome 3: mode 31, step 3, motion 426, then nothing
  clear();
  psp_store_u8(LOCAL + 469, 4);  // 4 or more is taken as step 0
  psp_store_u32(LOCAL + PLAYER_CHARACTER_LAYER_TIMER, 7);
  window = 3;
  behave(lt::lobby_motion09_point_confirm::address);
  EXPECT_EQ(psp_load_u32(LOCAL + PLAYER_CHARACTER_LAYER_TIMER), 0u);
  EXPECT_EQ(order, (std::vector<std::string>{"setup", "free"}));
  EXPECT_EQ(psp_load_u32(LOBBY), 31u);
  // Step 4 goes to 5 after the setup, then outcome 3 stores 3 outright; the increment used for
  // outcome 1 would not reach the holding step.
  EXPECT_EQ(psp_load_u8(LOCAL + 469), 3u);
  EXPECT_EQ(glides.size(), 1u);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0][1], 426u);
  clear();
  // The window would still answer 3, but step 3 returns before the poll.
  behave(lt::lobby_motion09_point_confirm::address);
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(codes.empty());
}

// Start and normal work share the first call: motion 427 is set, then the panel is stepped in the
// same frame.
TEST_F(LobbyPartnerPointTest, PanelIdle) {
  psp_store_u8(LOCAL + 469, 0);
  psp_store_u8(LOCAL + 4380, 1);
  psp_store_u32(LOCAL + PLAYER_CHARACTER_LAYER_TIMER, 7);
  panel = 0;
  behave(lt::lobby_motion10_panel_idle::address);
  EXPECT_EQ(psp_load_u32(LOCAL + PLAYER_CHARACTER_LAYER_TIMER), 0u);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0], (Call{LOCAL, 427, 0, 0}));
  EXPECT_EQ(calls(eb::actor_byte640_flags_update::address), 1u);
  EXPECT_EQ(psp_load_u32(LOCAL + 1044), 60u);
  EXPECT_EQ(psp_load_u8(LOCAL + 4380), 0u);
  EXPECT_EQ(order, (std::vector<std::string>{"panel"}));
  panel = 1;
  // The turn request is a fake that leaves the step alone, so the next call continues in the same
  // state.
  behave(lt::lobby_motion10_panel_idle::address);
  EXPECT_EQ(order, (std::vector<std::string>{"panel", "panel", "turn"}));
  panel = 2;
  behave(lt::lobby_motion10_panel_idle::address);
  EXPECT_EQ(psp_load_u32(LOBBY), 31u);
  order.clear();
  behave(lt::lobby_motion10_panel_idle::address);
  EXPECT_TRUE(order.empty());  // mode 31: no panel
  // The motion is kept going on all four calls, including the one in mode 31 that skips the panel.
  EXPECT_EQ(calls(lt::lobby_actor_motion427_keep::address), 4u);
  EXPECT_EQ(codes.size(), 1u);
}

TEST_F(LobbyPartnerPointTest, TurnAbout) {
  // Half a turn is 0x8000 and the sum is cut to 16 bits: 0xC000 gives 0x14000, so 0x4000; 0x2F000
  // gives 0x37000, so 0x7000, dropping the high bits already there.
  for (auto [yaw, after] : {std::pair<u32, u32>{0xC000, 0x4000}, std::pair<u32, u32>{0x2F000, 0x7000}}) {
    clear();
    psp_store_u8(LOCAL + 469, 0);
    psp_store_u32(LOCAL + 500, yaw);
    psp_store_u32(LOBBY, 15);
    psp_store_u32(LOCAL + PLAYER_CHARACTER_LAYER_TIMER, 7);
    behave(lt::lobby_motion11_turn_about::address);
    EXPECT_EQ(psp_load_u32(LOCAL + PLAYER_CHARACTER_LAYER_TIMER), 0u);
    EXPECT_EQ(psp_load_u32(LOCAL + 500), after);
    // The target must match the new yaw, as both are written from the same value.
    EXPECT_EQ(psp_load_u16(LOCAL + 800), after);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0], (Call{LOCAL, 429, 0, 0}));
    EXPECT_EQ(psp_load_u8(LOCAL + 469), 1u);
    psp_store_u16(LOCAL + 188, 1);
    behave(lt::lobby_motion11_turn_about::address);
    EXPECT_TRUE(restarts.empty());
    psp_store_u16(LOCAL + 188, 0);
    behave(lt::lobby_motion11_turn_about::address);
    EXPECT_EQ(psp_load_u32(LOBBY), 0u);
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_EQ(restarts[0], (Call{LOCAL, 0, 6, 0}));
  }
}

TEST_F(LobbyPartnerPointTest, TimedPose) {
  const struct {
    u32 code;
    u32 step_after;
    // The motion expected from the start call, with -1 for none. Code 216 skips straight to motion
    // 21 at step 2; 1 is kept; any other code is replaced by 1.
    int motion;
  } entries[] = {{216, 2, 21}, {1, 1, -1}, {60, 1, 1}};
  for (const auto& e : entries) {
    clear();
    psp_store_u8(OTHER + 469, 0);
    psp_store_u16(OTHER + 804, e.code);
    // The timer must restart at entry, since the 240 units are measured from there.
    psp_store_u32(OTHER + 1012, 99);
    behave(lt::lobby_motion12_timed_pose::address, OTHER);
    EXPECT_EQ(psp_load_u8(OTHER + 469), e.step_after);
    EXPECT_EQ(psp_load_u32(OTHER + 1012), 0u);
    ASSERT_EQ(codes.size(), e.motion < 0 ? 0u : 1u);
    if (e.motion == 21) { EXPECT_EQ(codes[0], (Call{OTHER, 21, 4, 0})); }
    if (e.motion == 1) { EXPECT_EQ(codes[0], (Call{OTHER, 1, 8, 0})); }
    EXPECT_EQ(order, (std::vector<std::string>{"control"}));
  }
  clear();
  // The last entry left the character at step 1, which waits on the byte at +190 and not on the
  // halfword at +188 used by step 2.
  psp_store_u8(OTHER + 190, 1);
  behave(lt::lobby_motion12_timed_pose::address, OTHER);
  EXPECT_TRUE(codes.empty());
  psp_store_u8(OTHER + 190, 0);
  behave(lt::lobby_motion12_timed_pose::address, OTHER);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0][1], 21u);
  psp_store_u16(OTHER + 188, 1);
  behave(lt::lobby_motion12_timed_pose::address, OTHER);
  EXPECT_EQ(codes.size(), 1u);
  psp_store_u16(OTHER + 188, 0);
  behave(lt::lobby_motion12_timed_pose::address, OTHER);
  ASSERT_EQ(codes.size(), 2u);
  EXPECT_EQ(codes[1], (Call{OTHER, 5, 4, 144}));
  EXPECT_EQ(psp_load_u8(OTHER + 469), 3u);
  // The behaviour does not advance this timer, so the test sets it: 238 is the last value below
  // 240 when counting in twos, and 240 itself ends the pose.
  psp_store_u32(OTHER + 1012, 238);
  behave(lt::lobby_motion12_timed_pose::address, OTHER);
  EXPECT_TRUE(pairs.empty());
  psp_store_u32(OTHER + 1012, 240);
  order.clear();
  behave(lt::lobby_motion12_timed_pose::address, OTHER);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0], (Call{OTHER, 0, 13, pairs[0][3]}));
  EXPECT_EQ(order, (std::vector<std::string>{"control"}));  // also on the call that changes the pair
}

}  // namespace
