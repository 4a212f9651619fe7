// Motion set 0's rest pose and its pad actions, the stick wait, the chain and the 427 pose.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/lobby_task/lobby_actors/lobby_actors_test_fixture.h"
#include "game_records/eboot/player_character.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

using Call = std::array<u32, 4>;

// The fixture stores this address in the session pointer. The own address bytes lie apart from it
// at NET_STATE, so the scan compares two separate places.
constexpr u32 SESSION = 0x08E80000;
constexpr u32 NET_STATE = 0x08E7F000;

// Records are 200 bytes apart and begin at 1404, so member(1) is SESSION + 1604.
u32 member(u32 i) { return SESSION + 1404 + 200 * i; }

// The behaviours run for real and the functions they call are replaced by recorders. The fake pair
// setter and request do not reset the step or change the number, so the tests put the bytes at 469
// and 665 in place by hand.
class LobbyRestPadTest : public LobbyActorsTest {
 protected:
  std::vector<Call> codes, pairs, requests, marks, restarts, modes, keeps;
  // clear() leaves these two counters alone, so they add up over a whole test.
  u32 tallies = 0, holds = 0;
  void SetUp() override {
    LobbyActorsTest::SetUp();
    psp_store_u32(0x09A0B544, SESSION);
    // The returned function holds a pointer to the vector, which is a member of the fixture and so
    // outlives the calls made in the test.
    auto record = [](std::vector<Call>* into) {
      return [into] { into->push_back({guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]}); };
    };
    fake_fn(eb::actor_layer_motion_code_set::address, [this] {
      codes.push_back({guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]});
      // The fake also stores the new code where the behaviours read it. A later test for 609, 257
      // or 427 thus sees the motion that was last set.
      psp_store_u16(guest_regs.r[R_A0] + 804, guest_regs.r[R_A1]);
    });
    fake_fn(lt::lobby_actor_set_motion_pair::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 0u);  // always set 0
      pairs.push_back({guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]});
    });
    fake_fn(VT_REQUEST, record(&requests));
    fake_fn(lt::obj_vcall27_mark::address, record(&marks));
    fake_fn(lt::lobby_actor_restart::address, record(&restarts));
    fake_fn(eb::actor_byte640_flags_update::address, record(&modes));
    fake_fn(lt::lobby_actor_motion427_keep::address, record(&keeps));
    fake_fn(lt::lobby_actor_tally_to_ten::address, [this] {
      EXPECT_EQ(psp_load_u8(guest_regs.r[R_A0] + 469), 1u);  // after the step, before the mode
      // The tally must run before the flags update. A test that enters action 18 therefore needs
      // an empty modes list at that point.
      EXPECT_TRUE(modes.empty());
      ++tallies;
    });
    fake_fn(lt::lobby_actor_action_hold_mark::address, [this] { ++holds; });
    fake_fn(eb::net_lobby_state_get::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], SESSION);
      // The result goes into v0, where the scan expects the own address.
      guest_regs.r[R_V0] = NET_STATE;
    });
    fake_fn(eb::netlink_local_member_republish::address, [] { EXPECT_EQ(guest_regs.r[R_A0], SESSION); });
  }
  void clear() {
    codes.clear();
    pairs.clear();
    requests.clear();
    marks.clear();
    restarts.clear();
    modes.clear();
    keeps.clear();
  }
  // One call stands for one update. a1 matters only to the rest pose and the timed pose, so the
  // others leave it at 0.
  void behave(u32 address, u32 c = LOCAL, u32 a1 = 0) {
    reg(R_A0) = c;
    reg(R_A1) = a1;
    run(address);
  }
  void rest(u32 number, u32 c = LOCAL) { behave(lt::lobby_rest_pose_update::address, c, number); }
};

// The test goes through the entry of number 16 with and without 609 running, then follows number
// 15 over three updates: the entry, one wait and the change to 609.
TEST_F(LobbyRestPadTest, RestPoseEntries) {
  psp_store_u8(LOCAL + 469, 0);
  // With all eight low bits set, the result 0xF7 shows that bit 3 alone is cleared.
  psp_store_u32(LOCAL + 1040, 0xFF);
  psp_store_u16(LOCAL + 804, 609);
  psp_store_u32(LOCAL + PLAYER_CHARACTER_LAYER_TIMER, 7);
  rest(16);
  EXPECT_EQ(psp_load_u32(LOCAL + PLAYER_CHARACTER_LAYER_TIMER), 0u);
  EXPECT_EQ(psp_load_u8(LOCAL + 469), 2u);
  EXPECT_EQ(psp_load_u32(LOCAL + 1044), 60u);
  EXPECT_TRUE(codes.empty());  // 609 already runs
  EXPECT_EQ(psp_load_u32(LOCAL + 1040), 0xF7u);
  ASSERT_EQ(modes.size(), 1u);
  EXPECT_EQ(modes[0], (Call{LOCAL, 1, 0, 0}));
  clear();
  psp_store_u8(LOCAL + 469, 0);
  // 5 merely stands for a motion other than 609, so the entry has to start 609.
  psp_store_u16(LOCAL + 804, 5);
  rest(16);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0], (Call{LOCAL, 609, 6, 0}));
  // number 15: the entry motion, then 609 and number 16
  clear();
  psp_store_u8(LOCAL + 469, 0);
  psp_store_u8(LOCAL + 664, 0);
  psp_store_u8(LOCAL + 665, 15);
  // The value is a sentinel: it has to be unchanged after the number goes from 15 to 16.
  psp_store_u8(LOCAL + 1120, 0x33);
  rest(15);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0], (Call{LOCAL, 608, static_cast<u32>(-4), 0}));
  EXPECT_EQ(psp_load_u8(LOCAL + 469), 1u);
  // A nonzero halfword at 188 makes layer 0 count as running; 0 means that the motion has ended.
  psp_store_u16(LOCAL + 188, 1);
  rest(15);
  EXPECT_EQ(codes.size(), 1u);
  psp_store_u16(LOCAL + 188, 0);
  // The first entries left 60 here, so it is cleared to prove that step 1 writes the count itself.
  psp_store_u32(LOCAL + 1044, 0);
  rest(15);
  ASSERT_EQ(codes.size(), 2u);
  EXPECT_EQ(codes[1], (Call{LOCAL, 609, 4, 0}));
  EXPECT_EQ(psp_load_u8(LOCAL + 665), 16u);
  EXPECT_EQ(psp_load_u8(LOCAL + 664), 0u);
  EXPECT_EQ(psp_load_u8(LOCAL + 469), 2u);
  EXPECT_EQ(psp_load_u32(LOCAL + 1044), 60u);
  EXPECT_EQ(psp_load_u8(LOCAL + 1120), 0x33u);
  // The change to 16 is a plain store of the number, so the pair setter must not have been called.
  EXPECT_TRUE(pairs.empty());
}

TEST_F(LobbyRestPadTest, RestPoseButtons) {
  struct Case {
    u32 pressed;
    int number;  // -1 none
  };
  // Two cases press several buttons at once: 0x6000 must give 19 and 0xF0 must give 20, the first
  // match in the table. 0x0F and 0x100 hold no known button and must do nothing.
  const Case cases[] = {{0x4000, 19}, {0x2000, 18}, {0x6000, 19}, {0x10, 20}, {0x40, 24}, {0x80, 26}, {0x20, 22},
                        {0xF0, 20},   {0x0F, -1},   {0x100, -1},  {0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pressed);
    clear();
    // Step 2 is the one that reads the pad, so the entry is skipped. The fake pair setter leaves
    // it at 2, but each case sets it again to stand alone.
    psp_store_u8(LOCAL + 469, 2);
    psp_store_u32(LOCAL + 1156, c.pressed);
    rest(16);
    ASSERT_EQ(pairs.size(), c.number < 0 ? 0u : 1u);
    if (c.number >= 0) { EXPECT_EQ(pairs[0][2], static_cast<u32>(c.number)); }
    EXPECT_TRUE(requests.empty());
  }
  // busy lobby, other characters
  clear();
  psp_store_u32(LOCAL + 1156, 0x4000);
  // The lobby mode is the first word of the object, and 20 is simply a value other than 0.
  psp_store_u32(LOBBY, 20);
  rest(16);
  EXPECT_TRUE(pairs.empty());
  psp_store_u32(LOBBY, 0);
  psp_store_u8(OTHER + 469, 2);
  // Square and 0x4000 together would trigger either path for the local player, so this covers both
  // for another character.
  psp_store_u32(OTHER + 1156, 0xC000);
  rest(16, OTHER);
  EXPECT_TRUE(pairs.empty());
  EXPECT_TRUE(requests.empty());
}

TEST_F(LobbyRestPadTest, RestPoseSquare) {
  psp_store_u8(LOCAL + 469, 2);
  // Square comes with 0x4000 here; just the request for 17 may result.
  psp_store_u32(LOCAL + 1156, 0xC000);
  // Bit 0 of this word switches the session work, and with it clear neither session function may
  // be called.
  psp_store_u32(WORK_AREA + 0xF7A57C, 0);
  rest(16);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], (Call{LOCAL, 0, 17, 0}));
  EXPECT_TRUE(pairs.empty());  // square alone
  EXPECT_EQ(calls(eb::net_lobby_state_get::address), 0u);
  EXPECT_EQ(calls(eb::netlink_local_member_republish::address), 0u);
  // The flags word is cleared so that a bit set by the second press would show in the check
  // further down.
  psp_store_u32(LOCAL + 1040, 0);
  // network: the own record (the second) gives its point up
  psp_store_u32(WORK_AREA + 0xF7A57C, 1);
  psp_store_u8(SESSION + 3811, 3);
  for (u32 k = 0; k < 6; ++k) {
    psp_store_u8(NET_STATE + k, 0x20 + k);
    psp_store_u8(member(0) + k, 0x20 + k);
    psp_store_u8(member(1) + k, 0x20 + k);
  }
  // Record 0 now matches the own address in bytes 0 and 1 and differs at byte 2. The scan has to
  // give it up halfway and start record 1 from its first byte.
  psp_store_u8(member(0) + 2, 0x99);
  // The three markers start at 5, so it shows that record 1 is cleared and its neighbours are not.
  for (u32 i = 0; i < 3; ++i) psp_store_u8(member(i) + 172, 5);
  rest(16);
  EXPECT_EQ(psp_load_u8(member(0) + 172), 5u);
  EXPECT_EQ(psp_load_u8(member(1) + 172), 0u);
  EXPECT_EQ(psp_load_u8(member(2) + 172), 5u);
  EXPECT_EQ(calls(eb::netlink_local_member_republish::address), 1u);
  EXPECT_EQ(psp_load_u32(LOCAL + 1040), 0u);  // a direct request: no mark
  // no own record: nothing written, still republished
  psp_store_u8(SESSION + 3811, 1);
  psp_store_u8(member(1) + 172, 5);
  rest(16);
  EXPECT_EQ(psp_load_u8(member(1) + 172), 5u);
  EXPECT_EQ(calls(eb::netlink_local_member_republish::address), 2u);
}

// rest_motion tells whether the action starts 609 itself before it hands over. It is false for 23
// alone, which leaves that to the rest pose.
struct ReturnAction {
  u32 address, code, blend;
  bool rest_motion;
};
const ReturnAction RETURNS[] = {
    {lt::lobby_pad_action_return_19::address, 612, 4, true}, {lt::lobby_pad_action_return_21::address, 643, 8, true},
    {lt::lobby_pad_action_return_25::address, 614, 8, true}, {lt::lobby_pad_action_return_27::address, 617, 4, true},
    {lt::lobby_pad_action_tally_18::address, 611, 6, true},  {lt::lobby_pad_action_return_23::address, 642, 8, false},
};

// The actions run on another character, which shows that their return does not depend on the local
// player or the pad.
TEST_F(LobbyRestPadTest, ReturnActionsGoBackToTheRestPose) {
  for (const ReturnAction& r : RETURNS) {
    SCOPED_TRACE(r.code);
    clear();
    psp_store_u8(OTHER + 469, 0);
    behave(r.address, OTHER);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0], (Call{OTHER, r.code, r.blend, 0}));
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0][1], 1u);
    // The second update finds the motion still running and must change nothing; the third finds it
    // ended and hands over.
    psp_store_u16(OTHER + 188, 1);
    behave(r.address, OTHER);
    EXPECT_TRUE(pairs.empty());
    psp_store_u16(OTHER + 188, 0);
    behave(r.address, OTHER);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0][2], 16u);
    EXPECT_EQ(codes.size(), r.rest_motion ? 2u : 1u);
    if (r.rest_motion) { EXPECT_EQ(codes[1], (Call{OTHER, 609, 6, 0})); }
  }
  // The six actions are entered once each, and only 18 may add to the tally.
  EXPECT_EQ(tallies, 1u);  // the 611 action's entry
}

TEST_F(LobbyRestPadTest, TallyOncePerEntry) {
  psp_store_u8(LOCAL + 469, 0);
  behave(lt::lobby_pad_action_tally_18::address);
  // With the motion kept running, the two further updates stay in step 1 and must not count again.
  psp_store_u16(LOCAL + 188, 1);
  behave(lt::lobby_pad_action_tally_18::address);
  behave(lt::lobby_pad_action_tally_18::address);
  EXPECT_EQ(tallies, 1u);
}

TEST_F(LobbyRestPadTest, RestartAction) {
  psp_store_u8(LOCAL + 469, 0);
  // A value other than 0 is put in the layer timer, so the check below proves that the entry
  // clears it.
  psp_store_u32(LOCAL + 1012, 9);
  behave(lt::lobby_pad_action_restart_17::address);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0], (Call{LOCAL, 610, 4, 0}));
  EXPECT_EQ(modes[0][1], 0u);
  EXPECT_EQ(psp_load_u32(LOCAL + 1012), 0u);
  psp_store_u16(LOCAL + 188, 0);
  behave(lt::lobby_pad_action_restart_17::address);
  ASSERT_EQ(restarts.size(), 1u);
  EXPECT_EQ(restarts[0], (Call{LOCAL, 0, 4, 0}));
}

// Each action goes through its entry, a wait, the end of the motion and then the buttons. Action
// 26 differs from the others by its blend of 8 and its count.
TEST_F(LobbyRestPadTest, HoldActions) {
  const struct {
    u32 address, code, blend, next;
  } holds_table[] = {{lt::lobby_pad_action_hold_20::address, 615, 6, 21},
                     {lt::lobby_pad_action_hold_22::address, 618, 6, 23},
                     {lt::lobby_pad_action_hold_24::address, 613, 6, 25},
                     {lt::lobby_pad_action_hold_26::address, 616, 8, 27}};
  for (const auto& h : holds_table) {
    SCOPED_TRACE(h.code);
    clear();
    psp_store_u8(LOCAL + 469, 0);
    behave(h.address);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0], (Call{LOCAL, h.code, h.blend, 0}));
    psp_store_u16(LOCAL + 188, 1);
    behave(h.address);
    EXPECT_EQ(psp_load_u8(LOCAL + 469), 1u);
    psp_store_u16(LOCAL + 188, 0);
    behave(h.address);
    EXPECT_EQ(psp_load_u8(LOCAL + 469), 2u);
    if (h.next == 27) {
      EXPECT_EQ(psp_load_u32(LOCAL + 1044), 60u);
      psp_store_u32(LOCAL + 1156, 0x20);
      // The button is down in each of the 60 counted updates and still has no effect. The last one
      // brings the count to 0 without looking at the pad.
      for (int i = 0; i < 60; ++i) behave(h.address);
      EXPECT_TRUE(pairs.empty());
      EXPECT_EQ(psp_load_u32(LOCAL + 1044), 0u);
    }
    // Square is not among the hold buttons, so the pose must go on.
    psp_store_u32(LOCAL + 1156, 0x8000);
    behave(h.address);
    EXPECT_TRUE(pairs.empty());
    psp_store_u32(LOCAL + 1156, 0x20);
    behave(h.address);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0][2], h.next);
    // another character holds
    clear();
    psp_store_u8(OTHER + 469, 2);
    psp_store_u32(OTHER + 1044, 60);
    // All six accepted buttons are pressed, but for another character neither a pair nor a change
    // of the count may follow.
    psp_store_u32(OTHER + 1156, 0x60F0);
    behave(h.address, OTHER);
    EXPECT_TRUE(pairs.empty());
    EXPECT_EQ(psp_load_u32(OTHER + 1044), 60u);
  }
}

TEST_F(LobbyRestPadTest, WaitStick) {
  psp_store_u8(LOCAL + 469, 0);
  // With 257 already set, the entry must not start it again but still update the flags.
  psp_store_u16(LOCAL + 804, 257);
  behave(lt::lobby_motion13_wait_stick::address);
  EXPECT_TRUE(codes.empty());
  EXPECT_EQ(modes[0][1], 0u);
  psp_store_u16(LOCAL + 804, 3);
  psp_store_u8(LOCAL + 469, 0);
  psp_store_u32(LOCAL + PLAYER_CHARACTER_LAYER_TIMER, 7);
  behave(lt::lobby_motion13_wait_stick::address);
  EXPECT_EQ(psp_load_u32(LOCAL + PLAYER_CHARACTER_LAYER_TIMER), 0u);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0], (Call{LOCAL, 257, 16, 30}));
  psp_store_u16(LOCAL + 188, 0);
  behave(lt::lobby_motion13_wait_stick::address);
  EXPECT_EQ(psp_load_u8(LOCAL + 469), 2u);
  // The cases lie on both sides of the bound of 40. The last has a full push but a busy lobby, so
  // it must stay. The step remains 2 throughout because the pair setter is a fake.
  const struct {
    u32 stick, mode;
    bool leaves;
  } cases[] = {{39, 0, false}, {40, 0, true}, {127, 20, false}};
  for (const auto& c : cases) {
    pairs.clear();
    psp_store_u16(LOCAL + 1182, c.stick);
    psp_store_u32(LOBBY, c.mode);
    behave(lt::lobby_motion13_wait_stick::address);
    EXPECT_EQ(pairs.size(), c.leaves ? 1u : 0u) << c.stick;
    if (c.leaves) { EXPECT_EQ(pairs[0][2], 14u); }
  }
  pairs.clear();
  psp_store_u32(LOBBY, 0);
  psp_store_u8(OTHER + 469, 2);
  psp_store_u16(OTHER + 1182, 127);
  behave(lt::lobby_motion13_wait_stick::address, OTHER);
  EXPECT_TRUE(pairs.empty());
}

// The chain runs on another character from start to end, since it has no test for the local
// player.
TEST_F(LobbyRestPadTest, Chain) {
  psp_store_u8(OTHER + 469, 0);
  psp_store_u32(OTHER + PLAYER_CHARACTER_LAYER_TIMER, 7);
  behave(lt::lobby_motion14_chain::address, OTHER);
  EXPECT_EQ(psp_load_u32(OTHER + PLAYER_CHARACTER_LAYER_TIMER), 0u);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0], (Call{OTHER, 258, 6, 0}));
  psp_store_u16(OTHER + 188, 1);
  behave(lt::lobby_motion14_chain::address, OTHER);
  EXPECT_EQ(codes.size(), 1u);
  psp_store_u16(OTHER + 188, 0);
  behave(lt::lobby_motion14_chain::address, OTHER);
  ASSERT_EQ(codes.size(), 2u);
  EXPECT_EQ(codes[1], (Call{OTHER, 216, 4, 54}));
  psp_store_u16(OTHER + 188, 1);
  behave(lt::lobby_motion14_chain::address, OTHER);
  EXPECT_EQ(holds, 1u);
  EXPECT_TRUE(marks.empty());
  psp_store_u16(OTHER + 188, 0);
  behave(lt::lobby_motion14_chain::address, OTHER);
  // The second call repeats the request, because the step stays 2 and the fake request does not
  // change the action.
  behave(lt::lobby_motion14_chain::address, OTHER);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0], (Call{OTHER, 0, 12, 0}));
}

// Three paths are covered: another character leaving at once, number 28 counting to its exit and
// number 29 holding without one.
TEST_F(LobbyRestPadTest, TimedPoseOf28And29) {
  // another character: the default pair at once
  psp_store_u8(OTHER + 469, 0);
  behave(lt::lobby_motion28_29_timer::address, OTHER, 28);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0][2], 0u);
  EXPECT_TRUE(codes.empty());
  // 28 entered with 427 running: count 360 all the same; first request on the 360th call
  clear();
  psp_store_u8(LOCAL + 469, 0);
  // 427 is already set, so no motion may be started, while the layer timer and the count have to
  // be set up anyway.
  psp_store_u16(LOCAL + 804, 427);
  psp_store_u32(LOCAL + PLAYER_CHARACTER_LAYER_TIMER, 7);
  behave(lt::lobby_motion28_29_timer::address, LOCAL, 28);
  EXPECT_EQ(psp_load_u32(LOCAL + PLAYER_CHARACTER_LAYER_TIMER), 0u);
  EXPECT_TRUE(codes.empty());
  EXPECT_EQ(psp_load_u32(LOCAL + 1044), 360u);
  // The entry call does not count, so the request is due at i = 360, when the count goes from 1 to
  // 0.
  for (int i = 1; i <= 360; ++i) {
    behave(lt::lobby_motion28_29_timer::address, LOCAL, 28);
    ASSERT_EQ(marks.size(), i == 360 ? 1u : 0u) << i;
  }
  EXPECT_EQ(marks[0], (Call{LOCAL, 0, 11, 0}));
  ASSERT_EQ(keeps.size(), 360u);
  EXPECT_EQ(keeps[0][1], 3u);    // count 360
  // Entry k of keeps saw a count of 360 - k. Index 299 is the last with mode 3, at 61, and index
  // 300 the first with mode 0, at 60.
  EXPECT_EQ(keeps[299][1], 3u);  // count 61
  EXPECT_EQ(keeps[300][1], 0u);  // count 60
  behave(lt::lobby_motion28_29_timer::address, LOCAL, 28);
  EXPECT_EQ(marks.size(), 2u);
  EXPECT_EQ(keeps.back()[1], 0u);  // a count below 0 keeps mode 0
  // 361 counted updates from 360 give -1, which is stored as 0xFFFFFFFF and must be read as
  // signed.
  EXPECT_EQ(psp_load_u32(LOCAL + 1044), static_cast<u32>(-1));
  // 29: mode 0, the count untouched
  clear();
  psp_store_u8(LOCAL + 469, 0);
  psp_store_u16(LOCAL + 804, 5);
  behave(lt::lobby_motion28_29_timer::address, LOCAL, 29);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0], (Call{LOCAL, 427, 0, 0}));
  // The five updates after the entry must leave the count at 360 and make no request, which is
  // where 29 differs from 28.
  for (int i = 0; i < 5; ++i) behave(lt::lobby_motion28_29_timer::address, LOCAL, 29);
  EXPECT_EQ(psp_load_u32(LOCAL + 1044), 360u);
  ASSERT_EQ(keeps.size(), 5u);
  EXPECT_EQ(keeps[4][1], 0u);
  EXPECT_TRUE(marks.empty());
}

}  // namespace
