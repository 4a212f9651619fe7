/*
 * Checks how an actor's action pair is turned into a routine call, first by group (byte +664) and
 * then by number within the group (byte +665). The tests write the jump tables themselves, so a
 * routine is reached through the entry stored for its number. dispatch() puts the pair into the
 * actor and runs one dispatcher; routines registered with fake() log their arguments, which the
 * test then reads from call_log. Tables must be filled and routines faked before the first
 * dispatch.
 */
#include "game/game_task/resident_family_1/resident_t_test_fixture.h"
#include "game_records/game_task/globals.h"

using namespace rt_test;

namespace {

constexpr u32 WORK = ACTOR + 1936;

class Family1DispatchTest : public ResidentTTest {
 protected:
  bool check_frame = true;  // the routine runs in the dispatcher's own frame
  // The lambda reads check_frame when the routine is called, not when it is registered. The word
  // at sp + 12 is the return address the dispatcher saved; finding it there shows that the routine
  // was entered with the dispatcher's frame still open and no further frame below it.
  void fake(const std::vector<u32>& fns) {
    for (const u32 f : fns) {
      fake_logged(f, "", [this] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        if (check_frame) {
          EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);  // the dispatcher's frame
        }
      });
    }
  }
  // a2 gets a junk pattern, so a phase seen by a routine can only have been set by the dispatcher.
  // The stack pointer check also covers numbers past the table, where no routine runs but the
  // frame must still be closed.
  void dispatch(u32 fn, u32 set, u32 number) {
    call_log.clear();
    psp_store_u8(ACTOR + 664, set);
    psp_store_u8(ACTOR + 665, number);
    reg(R_A0) = ACTOR;
    reg(R_A1) = WORK;
    reg(R_A2) = 0xA2A2A2A2;
    run(fn);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
};

TEST_F(Family1DispatchTest, GroupDispatchCopiesThePairAndRunsItsGroup) {
  const std::vector<u32> groups = {gt::group0_action_dispatch::address,     gt::fam1_turn_walk_group_switch::address,
                                   gt::fam1_jump_group_switch::address,     gt::group3_action_dispatch::address,
                                   gt::group4_action_dispatch::address,     gt::group5_action_dispatch::address,
                                   gt::fam1_scripted_group_switch::address, gt::fam1_leap_group_switch::address};
  const u32 cases[8] = {0x09b07d6c, 0x09b07d7c, 0x09b07d8c, 0x09b07d9c, 0x09b07dac, 0x09b07dbc, 0x09b07dcc, 0x09b07ddc};
  // Stored in reverse, so set g leads to group 7 - g: set 0 reaches group 7, set 3 reaches group
  // 4. A dispatcher that ignored the table would call the wrong group.
  for (u32 i = 0; i < 8; ++i) psp_store_u32(FAMILY1_DISPATCH_GROUP_CASES + 4 * i, cases[7 - i]);
  // The dispatchers of groups 0, 4 and 5 are this part's own: seen through the routines their
  // tables lead to, in a frame of their own.
  check_frame = false;
  // The entries of each inner table all lead to one case, so the number only has to be in range:
  // group 0 is reached with number 10 of 21, group 4 with 6 of 9 and group 5 with 5 of 10.
  for (u32 i = 0; i < 21; ++i) psp_store_u32(FAMILY1_DISPATCH_GROUP0_CASES + 4 * i, 0x09b07e24);
  for (u32 i = 0; i < 9; ++i) psp_store_u32(0x09C0DE28 + 4 * i, 0x09b09de4);
  for (u32 i = 0; i < 10; ++i) psp_store_u32(0x09C0DE50 + 4 * i, 0x09b0a6e0);
  fake({groups[1], groups[2], groups[3], groups[6], groups[7]});
  fake({gt::hold_motion1_random_step::address, gt::one_shot_motion30_step::address, gt::leap_vanish_0_dispatch::address});
  for (u32 g = 0; g < 10; ++g) {
    SCOPED_TRACE(g);
    dispatch(gt::action_group_dispatch::address, g, 3 + g);
    EXPECT_EQ(psp_load_u8(ACTOR + 1120), g);
    EXPECT_EQ(psp_load_u8(ACTOR + 1121), 3 + g);
    // Sets 8 and 9 lie past the eight entries: the pair is still copied to +1120 and +1121, but no
    // group runs.
    if (g >= 8) {
      EXPECT_TRUE(call_log.empty());
      continue;
    }
    ASSERT_EQ(call_log.size(), 1u);
    const u32 group = 7 - g;
    const u32 seen = group == 0 ? gt::hold_motion1_random_step::address
                     : group == 4 ? gt::one_shot_motion30_step::address
                     : group == 5 ? gt::leap_vanish_0_dispatch::address
                                  : groups[group];
    EXPECT_EQ(call_log[0].fn, seen);
    EXPECT_EQ(call_log[0].a[1], WORK);
  }
}

TEST_F(Family1DispatchTest, Group0RunsItsActionsWithThePhase) {
  // Indexed by case, not by action number. The phased hold fills cases 15 to 18, which differ only
  // in the a2 they pass.
  const std::vector<u32> routines = {
      gt::hold_motion1_random_step::address, gt::hold_motion1_step::address,        gt::one_shot_motion50_step::address,
      gt::point_motion51_step::address,      gt::one_shot_motion52_step::address,   gt::one_shot_motion11_step::address,
      gt::one_shot_motion39_step::address,   gt::gauge0_end_step::address,          gt::gauge0_recover_step::address,
      gt::motion42_until_1220_step::address, gt::hold_motion12_marked_step::address, gt::gauge2_recover_step::address,
      gt::hold_motion12_step::address,       gt::hold_motion1_step::address,        gt::one_shot_motion52_clear640_step::address,
      gt::hold_motion1_phased_step::address, gt::hold_motion1_phased_step::address, gt::hold_motion1_phased_step::address,
      gt::hold_motion1_phased_step::address};
  for (u32 i = 0; i < 19; ++i) psp_store_u32(FAMILY1_DISPATCH_GROUP0_CASES + 4 * i, 0x09b07e24 + 16 * i);
  // Two numbers reuse earlier cases. Offset 76 is entry 19, sent to case 0; offset 80 is entry 20,
  // sent to case 18, since 0x09b07f44 is 0x09b07e24 + 16 * 18.
  psp_store_u32(FAMILY1_DISPATCH_GROUP0_CASES + 76, 0x09b07e24);
  psp_store_u32(FAMILY1_DISPATCH_GROUP0_CASES + 80, 0x09b07f44);
  fake(routines);
  for (u32 n = 0; n < 23; ++n) {
    SCOPED_TRACE(n);
    psp_store_u8(ACTOR + 1120, 0xEE);
    dispatch(gt::group0_action_dispatch::address, 0, n);
    EXPECT_EQ(psp_load_u8(ACTOR + 1120), 0xEEu);  // no copy here
    if (n >= 21) {
      EXPECT_TRUE(call_log.empty());
      continue;
    }
    ASSERT_EQ(call_log.size(), 1u);
    const u32 k = n == 19 ? 0 : n == 20 ? 18 : n;
    EXPECT_EQ(call_log[0].fn, routines[k]);
    EXPECT_EQ(call_log[0].a[1], WORK);
    // The phase counts from 1: case 15 passes 1 and case 18 passes 4.
    if (k >= 15) {
      EXPECT_EQ(call_log[0].a[2], k - 14);
    }
  }
}

TEST_F(Family1DispatchTest, Groups4And5RunTheirTables) {
  const std::vector<u32> g4 = {gt::one_shot_motion30_step::address, gt::leap_0_step::address,
                               gt::leap_half_turn_step::address,    gt::leap_minus_quarter_step::address,
                               gt::leap_plus_quarter_step::address, gt::one_shot_motion42_step::address,
                               gt::timed_motion47_step::address,    gt::timed_class18_spawn_step::address};
  const std::vector<u32> g5 = {gt::leap_vanish_0_dispatch::address,    gt::leap_vanish_half_dispatch::address,
                               gt::leap_vanish_minus_quarter_dispatch::address,
                               gt::leap_vanish_plus_quarter_dispatch::address, gt::fam1_reenter_at_entry_point::address,
                               gt::fam1_vanish_and_reset::address,     gt::fam1_leap_off_fade_0000::address,
                               gt::fam1_leap_off_fade_8000::address,   gt::fam1_leap_off_fade_c000::address,
                               gt::fam1_leap_off_fade_4000::address};
  fake(g4);
  fake(g5);
  // Reversed again: number 0 runs g4[7] and number 7 runs g4[0]. The ninth entry, at offset 32,
  // repeats case 0, so number 8 runs g4[0] as well.
  for (u32 i = 0; i < 8; ++i) psp_store_u32(0x09C0DE28 + 4 * i, 0x09b09de4 + 16 * (7 - i));
  psp_store_u32(0x09C0DE28 + 32, 0x09b09de4);
  for (u32 i = 0; i < 10; ++i) psp_store_u32(0x09C0DE50 + 4 * i, 0x09b0a6e0 + 16 * (9 - i));
  for (u32 n = 0; n < 11; ++n) {
    SCOPED_TRACE(n);
    dispatch(gt::group4_action_dispatch::address, 4, n);
    if (n >= 9) {
      EXPECT_TRUE(call_log.empty());
    } else {
      ASSERT_EQ(call_log.size(), 1u);
      EXPECT_EQ(call_log[0].fn, n == 8 ? g4[0] : g4[7 - n]);
      EXPECT_EQ(call_log[0].a[1], WORK);
    }
    // Cleared before the run so that the two values of 10 must come from this dispatch. They are
    // expected even for numbers 10 to 12, which call nothing.
    psp_store_u16(ACTOR + 862, 0);
    psp_store_u16(ACTOR + 698, 0);
    dispatch(gt::group5_action_dispatch::address, 5, n + 2);
    EXPECT_EQ(psp_load_u16(ACTOR + 862), 10u);
    EXPECT_EQ(psp_load_u16(ACTOR + 698), 10u);
    if (n + 2 >= 10) {
      EXPECT_TRUE(call_log.empty());
    } else {
      ASSERT_EQ(call_log.size(), 1u);
      EXPECT_EQ(call_log[0].fn, g5[9 - (n + 2)]);
    }
  }
  // The loop starts group 5 at number 2, so entry 0 is tried here; the reversed table sends it to
  // the last case.
  dispatch(gt::group5_action_dispatch::address, 5, 0);
  EXPECT_EQ(call_log[0].fn, g5[9]);
}

}  // namespace
