// Motion set 0: the dispatch's arms, its point check in network play, the steering after the
// behaviour, and the member-record helpers.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/lobby_task/lobby_actors/lobby_actors_test_fixture.h"
#include "game_records/lobby_task/globals.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Runs the motion dispatch and its member-record helpers against a small session laid out by hand
// in guest memory. SetUp fills the jump table with the arm addresses and replaces the behaviours
// and outside calls with fakes that log what ran and in which order. A network test then writes
// the member count, link state, addresses and point bytes, and calls dispatch, which stores the
// motion number and runs the entry. The session helpers run for real, so the conflict tests cover
// them as well. Record contents stay in place between dispatches; just the logs are cleared.
constexpr u32 SESSION = 0x08E80000;
constexpr u32 NET_STATE = 0x08E7F000;
constexpr u32 MENU = 0x08E60000;
// Peers share the first five bytes with this address, so telling them apart requires comparing all
// six.
constexpr std::array<u8, 6> OWN = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};

// Records start 1404 bytes into the session and lie 200 apart, so record 2 is at SESSION + 1804.
// This must agree with the layout the helpers use.
u32 member(u32 i) { return SESSION + 1404 + 200 * i; }
void address_at(u32 at, std::array<u8, 6> a) {
  for (u32 k = 0; k < 6; ++k) psp_store_u8(at + k, a[k]);
}
std::array<u8, 6> peer(u8 last) { return {0x00, 0x11, 0x22, 0x33, 0x44, last}; }

// Pairs the jump target with the behaviour expected behind it. An a1 of -1 means the arm does not
// set a1 and the test does not look at it.
struct Arm {
  u32 entry, behaviour;
  int a1;
};
// The position in the table is the motion number. Numbers 15 and 16 share a behaviour, as do 28
// and 29, and just a1 tells the two apart. The entries have to match the arm labels of the
// dispatch, since it jumps to whatever the guest table holds.
const Arm ARM_TABLE[32] = {
    {0x09aaa8c8, lt::lobby_motion00_stand::address, -1},
    {0x09aaa8d8, lt::lobby_motion01_steer::address, -1},
    {0x09aaa8e8, lt::lobby_motion02_advance::address, -1},
    {0x09aaa8f8, lt::lobby_motion03_turn_start::address, -1},
    {0x09aaa908, lt::lobby_motion04_stop::address, -1},
    {0x09aaa918, lt::lobby_motion05_partner_link::address, -1},
    {0x09aaa928, lt::lobby_motion06_await_reply::address, -1},
    {0x09aaa938, lt::lobby_motion07_play_once::address, -1},
    {0x09aaa948, lt::lobby_motion08_play_once::address, -1},
    {0x09aaa958, lt::lobby_motion09_point_confirm::address, -1},
    {0x09aaa968, lt::lobby_motion10_panel_idle::address, -1},
    {0x09aaa978, lt::lobby_motion11_turn_about::address, -1},
    {0x09aaa988, lt::lobby_motion12_timed_pose::address, -1},
    {0x09aaa998, lt::lobby_motion13_wait_stick::address, -1},
    {0x09aaa9a8, lt::lobby_motion14_chain::address, -1},
    {0x09aaa9b8, lt::lobby_rest_pose_update::address, 15},
    {0x09aaa9cc, lt::lobby_rest_pose_update::address, 16},
    {0x09aaa9e0, lt::lobby_pad_action_restart_17::address, -1},
    {0x09aaa9f0, lt::lobby_pad_action_tally_18::address, -1},
    {0x09aaaa00, lt::lobby_pad_action_return_19::address, -1},
    {0x09aaaa10, lt::lobby_pad_action_hold_20::address, -1},
    {0x09aaaa20, lt::lobby_pad_action_return_21::address, -1},
    {0x09aaaa30, lt::lobby_pad_action_hold_22::address, -1},
    {0x09aaaa40, lt::lobby_pad_action_return_23::address, -1},
    {0x09aaaa50, lt::lobby_pad_action_hold_24::address, -1},
    {0x09aaaa60, lt::lobby_pad_action_return_25::address, -1},
    {0x09aaaa70, lt::lobby_pad_action_hold_26::address, -1},
    {0x09aaaa80, lt::lobby_pad_action_return_27::address, -1},
    {0x09aaaa90, lt::lobby_motion28_29_timer::address, 28},
    {0x09aaaaa4, lt::lobby_motion28_29_timer::address, 29},
    {0x09aaaab8, lt::lobby_motion30_sequence::address, -1},
    {0x09aaaac8, lt::lobby_motion31_partner_timing::address, -1},
};

class LobbyMotionDispatchTest : public LobbyActorsTest {
 protected:
  std::vector<std::array<u32, 3>> ran;  // behaviour, a0, a1
  std::vector<u32> order;               // 1 set pair, 2 behaviour, 3 steer, 4 republish
  // Read when the fake is called, so a case can change the answer after SetUp; 1 lets the point
  // check go on.
  u32 table_answer = 1;
  void SetUp() override {
    LobbyActorsTest::SetUp();
    psp_store_u32(0x09A0B544, SESSION);
    psp_store_u32(0x089CBBEC, MENU);
    for (u32 n = 0; n < 32; ++n) {
      psp_store_u32(SET0_ARM_TABLE + 4 * n, ARM_TABLE[n].entry);
      const u32 b = ARM_TABLE[n].behaviour;
      // The address is captured by value because the loop variable is gone by the time the fake
      // runs. A shared behaviour is registered twice, with fakes that do the same.
      fake_fn(b, [this, b] {
        ran.push_back({b, guest_regs.r[R_A0], guest_regs.r[R_A1]});
        order.push_back(2);
      });
    }
    // Being called for the local character would fail here, not just in the order list.
    fake_fn(lt::lobby_remote_actor_steer::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], OTHER);
      order.push_back(3);
    });
    fake_fn(lt::lobby_actor_set_motion_pair::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      // The dispatch reads the motion number again after giving up the point. This store is what
      // sends it to arm 0 instead of the number the test asked for.
      psp_store_u8(guest_regs.r[R_A0] + 665, 0);
      order.push_back(1);
    });
    fake_fn(eb::motion_pair_table_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MENU);
      guest_regs.r[R_V0] = table_answer;
    });
    // Hands back the block holding the local member's own address, which the dispatch uses as the
    // key to find its record.
    fake_fn(eb::net_lobby_state_get::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], SESSION);
      guest_regs.r[R_V0] = NET_STATE;
    });
    fake_fn(eb::netlink_local_member_republish::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], SESSION);
      order.push_back(4);
    });
    address_at(NET_STATE, OWN);
  }
  void dispatch(u32 c, u32 number) {
    ran.clear();
    order.clear();
    psp_store_u8(c + 665, number);
    reg(R_A0) = c;
    run(lt::lobby_actor_motion_dispatch::address);
  }
  // Turns on bit 0 of the work-area flags, without which the point check is skipped. The default
  // link state 3 lies inside the accepted range 2 to 5.
  void network(u32 members, u32 link_state = 3) {
    psp_store_u32(WORK_AREA + 0xF7A57C, 1);
    psp_store_u8(SESSION + 3811, members);
    psp_store_u8(SESSION + 4821, link_state);
  }
};

TEST_F(LobbyMotionDispatchTest, EveryArmRunsItsBehaviour) {
  for (u32 n = 0; n < 32; ++n) {
    SCOPED_TRACE(n);
    // Junk that matches no motion number, so an arm serving two numbers passes just if it loads a1
    // itself.
    reg(R_A1) = 0xA1A1;
    dispatch(LOCAL, n);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0][0], ARM_TABLE[n].behaviour);
    EXPECT_EQ(ran[0][1], LOCAL);
    if (ARM_TABLE[n].a1 >= 0) { EXPECT_EQ(ran[0][2], static_cast<u32>(ARM_TABLE[n].a1)); }
    EXPECT_EQ(order, (std::vector<u32>{2}));  // the local player is not steered
  }
}

TEST_F(LobbyMotionDispatchTest, OtherCharactersAreSteeredAfterTheirBehaviour) {
  dispatch(OTHER, 1);
  EXPECT_EQ(order, (std::vector<u32>{2, 3}));
  // 32 is the first number past the table. The range test must skip the jump, yet another player's
  // character still gets its steering, while for the local one nothing is called at all.
  for (u32 n : {32u, 40u, 255u}) {
    dispatch(OTHER, n);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(order, (std::vector<u32>{3}));
    dispatch(LOCAL, n);
    EXPECT_TRUE(order.empty());
  }
}

// Each case breaks one condition and keeps the rest. Both members hold point 3, so a check that
// went ahead would find a conflict, clear the byte and republish. Link states 1 and 6 are the
// values just outside the accepted range.
TEST_F(LobbyMotionDispatchTest, PointCheckOnlyWhenAllConditionsHold) {
  struct Case {
    const char* what;
    bool net;
    u32 c, link;
    u32 answer;
  };
  const Case cases[] = {
      {"network off", false, LOCAL, 3, 1}, {"another character", true, OTHER, 3, 1},
      {"pair not marked", true, LOCAL, 3, 0}, {"link state 1", true, LOCAL, 1, 1},
      {"link state 6", true, LOCAL, 6, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    network(2, c.link);
    // Every flag except bit 0 is on, so a test for a non-zero word would wrongly open the check.
    if (!c.net) psp_store_u32(WORK_AREA + 0xF7A57C, 0xFFFFFFFE);
    table_answer = c.answer;
    address_at(member(0), OWN);
    psp_store_u8(member(0) + 172, 3);
    address_at(member(1), peer(0x70));
    psp_store_u8(member(1) + 172, 3);
    dispatch(c.c, 16);
    EXPECT_EQ(psp_load_u8(member(0) + 172), 3u);
    EXPECT_EQ(calls(eb::netlink_local_member_republish::address), 0u);
    // Still the behaviour of number 16: had the pair been reset, arm 0 would have run instead.
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0][0], lt::lobby_rest_pose_update::address);
  }
}

// The own record is number 1 and holds point 3. Record 0 holds 2, record 1 is skipped as the
// member's own address, and record 2 also holds 3, so the conflict is found there. The own byte is
// cleared, the other member's is not.
TEST_F(LobbyMotionDispatchTest, ConflictGivesThePointUp) {
  for (u32 link : {2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(link);
    network(3, link);
    address_at(member(0), peer(0x70));
    psp_store_u8(member(0) + 172, 2);
    address_at(member(1), OWN);
    psp_store_u8(member(1) + 172, 3);
    address_at(member(2), peer(0x72));
    psp_store_u8(member(2) + 172, 3);
    dispatch(LOCAL, 20);
    EXPECT_EQ(psp_load_u8(member(1) + 172), 0u);
    EXPECT_EQ(psp_load_u8(member(2) + 172), 3u);
    // The pair is reset first, then the cleared record is republished, and the behaviour comes
    // last.
    EXPECT_EQ(order, (std::vector<u32>{1, 4, 2}));
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0][0], lt::lobby_motion00_stand::address);  // the same call runs behaviour 0
  }
}

TEST_F(LobbyMotionDispatchTest, NoConflictCases) {
  struct Case {
    const char* what;
    u32 own_held, other_held, members;
  };
  const Case cases[] = {
      {"nobody else holds it", 3, 4, 2},
      {"no point held", 0, 0, 2},
      {"the other beyond the count", 3, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    network(c.members);
    address_at(member(0), OWN);
    psp_store_u8(member(0) + 172, c.own_held);
    address_at(member(1), peer(0x70));
    psp_store_u8(member(1) + 172, c.other_held);
    dispatch(LOCAL, 20);
    EXPECT_EQ(psp_load_u8(member(0) + 172), c.own_held);
    EXPECT_EQ(order, (std::vector<u32>{2}));
  }
  // no own record: no held point
  network(1);
  // With the own address in no record, the lookup returns 0 and the held point is taken as 0,
  // although record 0 holds 3.
  address_at(member(0), peer(0x70));
  psp_store_u8(member(0) + 172, 3);
  dispatch(LOCAL, 20);
  EXPECT_EQ(order, (std::vector<u32>{2}));
}

TEST_F(LobbyMotionDispatchTest, TwoRecordsWithTheOwnAddress) {
  // The first is the local member's record; the second, with the same address, is found as the
  // first again and so never conflicts; a third member with the point does.
  network(3);
  address_at(member(0), OWN);
  psp_store_u8(member(0) + 172, 5);
  address_at(member(1), OWN);
  psp_store_u8(member(1) + 172, 5);
  address_at(member(2), peer(0x72));
  psp_store_u8(member(2) + 172, 4);
  dispatch(LOCAL, 20);
  EXPECT_EQ(order, (std::vector<u32>{2}));
  psp_store_u8(member(2) + 172, 5);
  dispatch(LOCAL, 20);
  EXPECT_EQ(order, (std::vector<u32>{1, 4, 2}));
  EXPECT_EQ(psp_load_u8(member(0) + 172), 0u);
  // The release searches for the own address from record 0 and stops at the first match, so the
  // second record with that address keeps its 5.
  EXPECT_EQ(psp_load_u8(member(1) + 172), 5u);
}

TEST_F(LobbyMotionDispatchTest, AMemberIsJudgedByItsFirstRecord) {
  // Records 0 and 2 share an address: record 2 counts with record 0's point byte.
  network(3);
  address_at(member(0), peer(0x70));
  psp_store_u8(member(0) + 172, 4);
  address_at(member(1), OWN);
  psp_store_u8(member(1) + 172, 5);
  address_at(member(2), peer(0x70));
  psp_store_u8(member(2) + 172, 5);
  dispatch(LOCAL, 20);
  // Record 2 has a 5 of its own, equal to the local point, but looking up its address returns
  // record 0 with 4, so no conflict arises.
  EXPECT_EQ(order, (std::vector<u32>{2}));
  EXPECT_EQ(psp_load_u8(member(1) + 172), 5u);
}

// The first differing byte decides, compared as unsigned. In the first pair 0x10 is below 0xF0 and
// gives -1 although the last bytes, 6 and 0, point the other way. In the last pair 0x80 is above
// 0x7F; a signed comparison would reverse both.
TEST_F(LobbyMotionDispatchTest, Key6Compare) {
  constexpr u32 P = 0x08E70000, Q = 0x08E70010;
  const struct {
    std::array<u8, 6> p, q;
    u32 result;
  } cases[] = {
      {{1, 2, 3, 4, 0x10, 6}, {1, 2, 3, 4, 0xF0, 0}, static_cast<u32>(-1)},
      {{1, 2, 3, 4, 0xF0, 0}, {1, 2, 3, 4, 0x10, 6}, 1},
      {{9, 9, 9, 9, 9, 9}, {9, 9, 9, 9, 9, 9}, 0},
      {{0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0}, 1},
      {{0x80, 0, 0, 0, 0, 0}, {0x7F, 0xFF, 0, 0, 0, 0}, 1},
  };
  for (const auto& c : cases) {
    address_at(P, c.p);
    address_at(Q, c.q);
    psp_store_u8(P + 6, 1);  // beyond the six bytes
    reg(R_A0) = P;
    reg(R_A1) = Q;
    run(lt::lobby_key6_compare::address);
    EXPECT_EQ(reg(R_V0), c.result);
  }
}

TEST_F(LobbyMotionDispatchTest, MemberAtAndFind) {
  reg(R_A0) = SESSION;
  // Just the low byte counts, and it is unsigned: 0x1FF means record 255, at 255 * 200 = 51000
  // bytes past the first. The member count does not limit it.
  reg(R_A1) = 0x1FF;
  run(lt::lobby_member_at::address);
  EXPECT_EQ(reg(R_V0), SESSION + 1404 + 200 * 255);
  constexpr u32 KEY = 0x08E70000;
  address_at(KEY, peer(0x72));
  const struct {
    u32 count;
    u32 found;
  } cases[] = {{3, member(2)}, {2, 0}, {0, 0}, {0x80, 0}, {4, member(2)}};
  for (u32 i = 0; i < 4; ++i) address_at(member(i), peer(0x70 + i));
  address_at(member(3), peer(0x72));
  address_at(member(1), {0x01, 0x11, 0x22, 0x33, 0x44, 0x72});  // differs in the first byte
  psp_store_u8(KEY + 6, 0x66);  // beyond the six bytes: not compared
  for (const auto& c : cases) {
    psp_store_u8(SESSION + 3811, c.count);
    reg(R_A0) = SESSION;
    reg(R_A1) = KEY;
    run(lt::lobby_member_find::address);
    EXPECT_EQ(reg(R_V0), c.found) << c.count;
  }
}

TEST_F(LobbyMotionDispatchTest, SessionStateTwoToFive) {
  for (u32 s = 0; s < 8; ++s) {
    psp_store_u8(SESSION + 4821, s);
    reg(R_A0) = SESSION;
    run(lt::lobby_session_state_2to5::address);
    EXPECT_EQ(reg(R_V0), (s >= 2 && s <= 5) ? 1u : 0u) << s;
  }
}

}  // namespace
