// The change request: its gates (+1755 and the peer modes, the +2008 reset, the group bound), the
// group table's cases and the group entry routines' start values and id changes.
#include <gtest/gtest.h>

#include <cmath>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em58/em58_monster.h"
#include "game_records/em58/globals.h"

namespace {

namespace em = game::em58;
namespace gt = game::game_task;

constexpr u32 MONSTER = 0x08C00000;
// The monster's first word points here; the bodies load their virtual methods through it.
constexpr u32 VTABLE = 0x08C20000;
constexpr u32 GROUP2_STOP = 0x08C30000;  // stands for the class method at vtable +72
// Labels inside em58_change_request, indexed by group. The first five each call a group entry
// routine; groups 5 and 6 are handled in the request body itself.
constexpr u32 GROUP_CASES[7] = {0x09d1abf0, 0x09d1ac08, 0x09d1ac20, 0x09d1ac38,
                                0x09d1ac50, 0x09d1ac68, 0x09d1aca0};

// The a1, a2 and a3 that reach actor_change_action, kept as full registers so that a changed id or
// a lost mode is visible.
struct Change { u32 group, id, mode; };

// Runs the real request and group routines against faked core services. Commits are collected in
// changes, while most service calls go to call_log, so a test can check each side on its own.
class ChangeRequestTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(em::kit_register_module);
    // The request jumps through this guest table at 4 * group, so it must be filled before any
    // request; group 4 reads offset 16 and gets 0x09d1ac50.
    for (u32 g = 0; g < 7; ++g) psp_store_u32(EM58_ACTION_GROUP_CASES + 4 * g, GROUP_CASES[g]);
    psp_store_u32(MONSTER, VTABLE);
    // Points the action change slot at the real request, so em58_enter_action_0_1 runs through it
    // to the commit.
    psp_store_u32(VTABLE + 136, em::em58_change_request::address);
    psp_store_u32(VTABLE + 72, GROUP2_STOP);
    // Every path to the commit has to write the motion speed first, so the 1.0 check here applies
    // to each test that changes an action.
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
      changes.push_back({guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]});
    });
    // These services all take the monster in a0, so one check serves them; the labels stay empty
    // because the tests compare addresses.
    for (u32 a : std::initializer_list<u32>{gt::actor_pick_initial_target::address, gt::actor_action_flags_reset::address,
                  gt::actor_set_size_percent::address, gt::actor_area_halfword1360_set::address,
                  gt::actor_gauge1_raise_threshold::address, gt::actor_reset_gauge_block::address,
                  gt::actor_gauge_dispatch::address, GROUP2_STOP})
      fake_logged(a, "", [a, this] {
        EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      });
    // Answers with flag in v0, from which group 4 id 14 picks its raise limit. It is not logged,
    // so it does not count in call_log.
    fake_fn(gt::game_flag_20000000_set::address, [this] { guest_regs.r[R_V0] = flag; });
    // Has its own fake because a0 is the sound manager loaded from SOUND_MANAGER_PTR, not the
    // monster.
    fake_logged(game::eboot::voice_channel_switch::address, "", [this] {
      EXPECT_EQ(guest_regs.r[R_A0], 0x08A70000u);
      EXPECT_EQ(guest_regs.r[R_A1], 5u);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
    });
    psp_store_u32(SOUND_MANAGER_PTR, 0x08A70000);
    psp_store_u8(MONSTER + GAME_ACTOR_SOUND_BANK, 5);
  }
  // Enters at the change request, so the gates run before any group routine. The default mode 0
  // passes them for an uncontrolled monster.
  void request(u32 group, u32 id, u32 mode = 0) {
    reg(R_A0) = MONSTER;
    reg(R_A1) = group;
    reg(R_A2) = id;
    reg(R_A3) = mode;
    call(em::em58_change_request::address);
  }
  u8 byte(u32 off) { return psp_load_u8(MONSTER + off); }
  // Grows until a test clears it, which is why loops look at back().
  std::vector<Change> changes;
  u32 flag = 0;
};

TEST_F(ChangeRequestTest, UncontrolledPeerModesAreDropped) {
  // 0x104 has the low byte 4, so it is dropped like mode 4.
  for (u32 mode : {3u, 4u, 0x104u}) {
    SCOPED_TRACE(mode);
    // Bit 0 is set before the mode gate, so even a dropped request turns 0x80 into 0x81.
    psp_store_u8(MONSTER + GAME_ACTOR_FINAL_MARKS, 0x80);
    // The pair (2, 4) would clear this byte if it got past the gate; it stays 1 because the
    // clearing comes later.
    psp_store_u8(MONSTER + EM58_MONSTER_FLAG_BYTE, 1);
    request(2, 4, mode);
    EXPECT_EQ(byte(GAME_ACTOR_FINAL_MARKS), 0x81u);
    EXPECT_EQ(byte(EM58_MONSTER_FLAG_BYTE), 1u);
  }
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(call_log.empty());
}

TEST_F(ChangeRequestTest, ControlledRenewsTargetAndCarriesOn) {
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  // Mode 4 would be dropped without the controlled byte. Group 6 calls no service of its own, so
  // the target pick is the only logged call.
  request(6, 9, 4);
  ASSERT_EQ(call_log.size(), 1u);
  EXPECT_EQ(logged_fns()[0], gt::actor_pick_initial_target::address);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].group, 6u);
  EXPECT_EQ(changes[0].id, 9u);
  EXPECT_EQ(changes[0].mode, 4u);
}

TEST_F(ChangeRequestTest, FlagByteKeptOnlyForIdleRequests) {
  // Only (0, 1) and (2, 0) keep the byte, compared on the low 16 bits: 0x10000 and 0x10001 count
  // as 0 and 1. Groups 7 and 0xFFFF still clear it, because that happens before the group bound.
  struct Case { u32 g, n; bool kept; } cases[] = {
      {0, 1, true}, {2, 0, true}, {0x10000, 0x10001, true}, {0, 0, false}, {2, 1, false},
      {1, 0, false}, {7, 1, false}, {0xFFFF, 0, false}};
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.g << "," << c.n);
    psp_store_u8(MONSTER + EM58_MONSTER_FLAG_BYTE, 1);
    request(c.g, c.n);
    EXPECT_EQ(byte(EM58_MONSTER_FLAG_BYTE), c.kept ? 1u : 0u);
  }
}

TEST_F(ChangeRequestTest, GroupsSevenAndAboveChangeNothing) {
  // 7 is the first group past the seven-entry jump table; the bound keeps the request from jumping
  // through a word beyond it.
  request(7, 0);
  request(0x20, 0);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(byte(GAME_ACTOR_FINAL_MARKS) & 1, 1);
}

TEST_F(ChangeRequestTest, EachGroupCommitsItsPair) {
  for (u32 g = 0; g < 7; ++g) {
    SCOPED_TRACE(g);
    changes.clear();
    // A speed other than 1.0 makes the check in the commit fake prove that this group wrote it.
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.25f);
    // Id 7 has no special case in any group, so the pair and mode must arrive unchanged.
    request(g, 7, 2);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].group, g);
    EXPECT_EQ(changes[0].id, 7u);
    EXPECT_EQ(changes[0].mode, 2u);
  }
}

TEST_F(ChangeRequestTest, GroupFiveResets) {
  request(5, 153);
  EXPECT_EQ(logged_fns(), std::vector<u32>{gt::actor_action_flags_reset::address});
  call_log.clear();
  // Replaces the shared fake to check a1 as well: the request passes the group number, 5, as the
  // size argument.
  fake_logged(gt::actor_set_size_percent::address, "", [this] {
    EXPECT_EQ(guest_regs.r[R_A1], 5u);
  });
  request(5, 0);
  EXPECT_EQ(logged_fns(), std::vector<u32>{gt::actor_set_size_percent::address});
  call_log.clear();
  request(5, 1);
  request(6, 0);
  request(6, 153);
  EXPECT_TRUE(call_log.empty());
  // Five requests, five commits: the resets come before the change and do not replace it.
  EXPECT_EQ(changes.size(), 5u);
}

TEST_F(ChangeRequestTest, GroupZeroAndThreeMarks) {
  // The request first makes the marks 0x81; (0, 2) and (3, 9) then zero them in their group
  // routine. Form 9 means untouched, and (3, 4) shows that id 4 sets the form only in group 0.
  struct Case { u32 g, n; u8 marks, form; } cases[] = {
      {0, 4, 0x81, 2}, {0, 2, 0, 9}, {0, 3, 0x81, 9}, {3, 9, 0, 9}, {3, 4, 0x81, 9}};
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.g << "," << c.n);
    psp_store_u8(MONSTER + GAME_ACTOR_FINAL_MARKS, 0x80);
    psp_store_u8(MONSTER + EM58_MONSTER_FORM_INDEX, 9);
    request(c.g, c.n);
    EXPECT_EQ(byte(GAME_ACTOR_FINAL_MARKS), c.marks);
    EXPECT_EQ(byte(EM58_MONSTER_FORM_INDEX), c.form);
    EXPECT_EQ(changes.back().group, c.g);
  }
}

// Adds a position, a target point and a chosen yaw for the routine that measures the way to the
// target.
class GroupOneTest : public ChangeRequestTest {
 protected:
  void SetUp() override {
    ChangeRequestTest::SetUp();
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(guest_regs.r[R_A2], MONSTER + GAME_ACTOR_TARGET_POINT);
      guest_regs.r[R_V0] = yaw;
    });
    // The differences are 1 - 4 = -3 and 2 - 6 = -4, so the distance is sqrt(9 + 16) = 5. Height
    // takes no part in it.
    psp_store_float(MONSTER + GAME_ACTOR_POSITION, 1.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Z, 2.0f);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT, 4.0f);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8, 6.0f);
  }
  u32 yaw = 0;
};

TEST_F(GroupOneTest, DistanceToTarget) {
  // Any nonzero current mode takes the measured distance; mode 0 below gets the fixed 500 instead.
  psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_MODE, 2);
  request(1, 0);
  EXPECT_EQ(byte(GAME_ACTOR_APPROACH), 1u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), 5.0f);
  psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_MODE, 0);
  request(1, 0);
  EXPECT_EQ(byte(GAME_ACTOR_APPROACH), 0u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), 500.0f);
  // Id 2 is above the ids that measure, so this 7.0 must survive the request.
  psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 7.0f);
  psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_MODE, 2);
  request(1, 2);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), 7.0f);
  EXPECT_EQ(calls(gt::yaw_between_points::address), 0u);
}

TEST_F(GroupOneTest, IdOneBecomesZeroWhenTargetAhead) {
  // The bit above the low 16 checks that the difference is masked: 0x1000 - 0x11000 gives 0,
  // straight ahead.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x11000);
  // Relative to the actor, 0x5000 gives 0x4000 and 0xD000 gives 0xC000, both still ahead, so the
  // id becomes 0. One step further, 0x4001 and 0xBFFF, keeps id 1, as does 0x19000, which gives
  // 0x8000.
  struct Case { u32 yaw, id; } cases[] = {
      {0x1000, 0}, {0x5000, 0}, {0x5001, 1}, {0x0FFF, 0}, {0xD000, 0}, {0xCFFF, 1}, {0x19000, 1}};
  for (auto c : cases) {
    SCOPED_TRACE(c.yaw);
    yaw = c.yaw;
    request(1, 1);
    EXPECT_EQ(changes.back().group, 1u);
    EXPECT_EQ(changes.back().id, c.id);
  }
  EXPECT_EQ(byte(GAME_ACTOR_APPROACH), 0u);  // no target: the direction still comes from the point
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), 500.0f);
}

TEST_F(ChangeRequestTest, GroupTwoStopAndForms) {
  request(2, 20);
  // The order is part of the check: the class method runs first, then the flag reset, then the
  // voice switch.
  EXPECT_EQ(logged_fns(), (std::vector<u32>{GROUP2_STOP, gt::actor_action_flags_reset::address,
                                     game::eboot::voice_channel_switch::address}));
  for (u32 n : {17u, 18u}) {
    psp_store_u8(MONSTER + EM58_MONSTER_FORM_INDEX, 0);
    request(2, n);
    EXPECT_EQ(byte(EM58_MONSTER_FORM_INDEX), 2u);
  }
  psp_store_u8(MONSTER + EM58_MONSTER_FORM_INDEX, 0);
  // Id 4 matches none of the group's special cases, so the form stays 0.
  request(2, 4);
  EXPECT_EQ(byte(EM58_MONSTER_FORM_INDEX), 0u);
}

TEST_F(ChangeRequestTest, GroupTwoStopGetsTheOwnFieldsInA1) {
  // Takes the place of the logged fake, so the call is counted with calls() instead of call_log.
  fake_fn(GROUP2_STOP, [] { EXPECT_EQ(guest_regs.r[R_A1], MONSTER + EM58_MONSTER_STATE); });
  request(2, 20);
  EXPECT_EQ(calls(GROUP2_STOP), 1u);
}

TEST_F(ChangeRequestTest, GroupTwoWithoutPlayerTargetFallsBackToZero) {
  // The first row meets all four conditions and gets id 0; each later row breaks just one of them
  // and keeps id 3.
  struct Case { u8 controlled; u16 mode, param; u8 slot; u32 id; } cases[] = {
      {1, 1, 0, 255, 0}, {0, 1, 0, 255, 3}, {1, 2, 0, 255, 3}, {1, 1, 1, 255, 3}, {1, 1, 0, 0, 3}};
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.controlled) << c.mode << c.param << int(c.slot));
    // A controlled monster also calls the target pick, but its fake leaves the slot alone, so the
    // value stored below reaches group 2.
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c.controlled);
    psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_MODE, c.mode);
    psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_PARAM, c.param);
    psp_store_u8(MONSTER + GAME_ACTOR_TARGET_PLAYER, c.slot);
    request(2, 3);
    EXPECT_EQ(changes.back().id, c.id);
    request(2, 2);
    // Id 2 follows the same rule as id 3: it falls back in the first row and otherwise stays 2.
    EXPECT_EQ(changes.back().id, c.id == 0 ? 0u : 2u);
  }
}

TEST_F(ChangeRequestTest, GroupFourStartValues) {
  // The seeds 9 and 7, and marks of 0x81, mean the routine wrote nothing there. Only ids 0 and 1
  // set the countdown to 10; id 14 restarts state and timer like id 0 but leaves the countdown. Id
  // 15 changes none of these fields and only runs the gauge calls, and id 6 does neither.
  struct Case { u32 n; u8 form, reaction, countdown, state, marks; u32 timer; } cases[] = {
      {0, 0, 0, 10, 3, 0, 600},   {1, 0, 0, 10, 9, 0x81, 7}, {2, 9, 1, 9, 9, 0x81, 7},
      {3, 9, 2, 9, 9, 0x81, 7},   {4, 1, 0, 9, 9, 0x81, 7},  {5, 0, 0, 9, 9, 0x81, 7},
      {14, 0, 0, 9, 3, 0, 600},   {15, 9, 9, 9, 9, 0x81, 7}, {6, 9, 9, 9, 9, 0x81, 7}};
  for (auto c : cases) {
    SCOPED_TRACE(c.n);
    psp_store_u8(MONSTER + EM58_MONSTER_FORM_INDEX, 9);
    psp_store_u8(MONSTER + EM58_MONSTER_REACTION_STATE, 9);
    psp_store_u8(MONSTER + EM58_MONSTER_COUNTDOWN, 9);
    psp_store_u8(MONSTER + EM58_MONSTER_STATE, 9);
    psp_store_u8(MONSTER + GAME_ACTOR_FINAL_MARKS, 0x80);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 7);
    call_log.clear();
    request(4, c.n);
    EXPECT_EQ(byte(EM58_MONSTER_FORM_INDEX), c.form);
    EXPECT_EQ(byte(EM58_MONSTER_REACTION_STATE), c.reaction);
    EXPECT_EQ(byte(EM58_MONSTER_COUNTDOWN), c.countdown);
    EXPECT_EQ(byte(EM58_MONSTER_STATE), c.state);
    EXPECT_EQ(byte(GAME_ACTOR_FINAL_MARKS), c.marks);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), c.timer);
    EXPECT_EQ(changes.back().group, 4u);
    EXPECT_EQ(changes.back().id, c.n);
    // Built in call order: id 14 sets the area halfword before its gauge calls, while id 15 has
    // the gauge calls alone.
    std::vector<u32> want;
    if (c.n == 0 || c.n == 14) want.push_back(gt::actor_area_halfword1360_set::address);
    if (c.n == 14 || c.n == 15)
      for (u32 a : std::initializer_list<u32>{gt::actor_gauge1_raise_threshold::address, gt::actor_reset_gauge_block::address,
                    gt::actor_gauge_dispatch::address})
        want.push_back(a);
    EXPECT_EQ(logged_fns(), want);
  }
}

TEST_F(ChangeRequestTest, GroupFourteenRaisesGaugeOneUpToItsLimit) {
  psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 58);
  // The raise is a signed halfword in the record of kind 58, at 464 * 58 + 310 = 27222 bytes into
  // the table. Stored as 0xFFFD, it must be sign-extended so that 100 becomes 97.
  psp_store_u16(ACTOR_KIND_PARAMS + 464 * 58 + 310, static_cast<u16>(-3));
  // The limit is 6 when the low 16 bits of the flag answer are exactly 1, otherwise 4. So 4 raises
  // stop at flag 0 or 2 but go on to 5 at flag 1, and 0x10001 counts as 1. At the limit both the
  // count and the threshold stay.
  struct Case { u32 flag; u8 raises; u8 after; u16 threshold; } cases[] = {
      {0, 0, 1, 97}, {0, 3, 4, 97}, {0, 4, 4, 100}, {1, 4, 5, 97}, {1, 5, 6, 97},
      {1, 6, 6, 100}, {0x10001, 5, 6, 97}, {2, 4, 4, 100}};
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.flag << "," << int(c.raises));
    flag = c.flag;
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE1_RAISES, c.raises);
    psp_store_u16(MONSTER + GAME_ACTOR_GAUGE1_THRESHOLD, 100);
    call_log.clear();
    request(4, 14);
    EXPECT_EQ(byte(GAME_ACTOR_GAUGE1_RAISES), c.after);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_GAUGE1_THRESHOLD), c.threshold);
    EXPECT_EQ(call_log.size(), 4u);  // the gauge steps run at the limit too
  }
}

TEST_F(ChangeRequestTest, EnterIdleGoesThroughTheChangeRequest) {
  // Only bit 1 is cleared, so 0xFF becomes 0xFD.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  psp_store_u8(MONSTER + EM58_MONSTER_FLAG_BYTE, 1);
  psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 3.0f);
  reg(R_A0) = MONSTER;
  // The routine jumps through the vtable slot at +136, so the request's own gates and the group 0
  // routine run before the commit.
  call(em::em58_enter_action_0_1::address);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
  EXPECT_EQ(byte(GAME_ACTOR_ACTION_END_FLAG), 1u);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(byte(EM58_MONSTER_FLAG_BYTE), 1u);  // (0, 1) keeps it
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].group, 0u);
  EXPECT_EQ(changes[0].id, 1u);
  EXPECT_EQ(changes[0].mode, 0u);
}

}  // namespace

namespace {

// The entry routines entered on their own, as the case entries call them: each keeps the
// caller's saved registers (the fixture checks them) and commits its own group.
TEST_F(ChangeRequestTest, EntryRoutinesKeepTheCallersRegisters) {
  const u32 entries[] = {em::em58_begin_group0_action::address, em::em58_begin_group1_action::address,
                         em::em58_begin_group2_action::address, em::em58_begin_group3_action::address,
                         em::em58_begin_group4_action::address};
  // Half a turn away from a yaw of 0 lies outside the ahead range, so id 1 in group 1 is not
  // turned into 0.
  fake_fn(gt::yaw_between_points::address, [] { guest_regs.r[R_V0] = 0x8000; });
  for (u32 g = 0; g < 5; ++g) {
    // These ids reach branches that call services while the saved registers are in use: 1 in group
    // 1, 14 in group 4 and 20 in group 2.
    for (u32 id : {1u, 14u, 20u}) {
      SCOPED_TRACE(testing::Message() << g << "," << id);
      changes.clear();
      reg(R_A0) = MONSTER;
      reg(R_A1) = id;
      // Mode 3 gets through for an uncontrolled monster here, because the mode gate is in the
      // change request and not in the group routines.
      reg(R_A2) = 3;
      call(entries[g]);
      ASSERT_EQ(changes.size(), 1u);
      EXPECT_EQ(changes[0].group, g);
      EXPECT_EQ(changes[0].id, id);
      EXPECT_EQ(changes[0].mode, 3u);
    }
  }
}

}  // namespace
