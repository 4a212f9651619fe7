// The em82 dispatchers of groups 1 and 2: each case entry runs its action once; indexes past the
// table run nothing.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/em82.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em82/globals.h"

namespace {

namespace em = game::em82;

constexpr u32 MONSTER = 0x08C00000;

class Em82Group12DispatchTest : public GuestTest {
 protected:
  // The base fixture is set up before the em82 module is registered with it.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
  }
  // Runs every case entry of a dispatcher through its table word `index`, then the indexes past it.
  void check(u32 dispatcher, u32 table, u32 count, const std::pair<u32, u32>* cases, u32 n) {
    // The address of the last action run; 0 means that none ran.
    u32 ran = 0;
    // All fakes are in place before the first dispatch, so a jump to a wrong case entry is
    // recorded as that entry's action.
    for (u32 i = 0; i < n; ++i) {
      // A copy for the fake to capture by value, as the fake is run after this loop iteration is
      // over.
      const u32 action = cases[i].second;
      fake_fn(action, [&ran, action] {
        EXPECT_EQ(kit::reg(R_A0), MONSTER);
        ran = action;
      });
    }
    for (u32 i = 0; i < n; ++i) {
      // 7 shares no factor with 11 or 27, so the indexes do not repeat within a run. With count 11
      // and nine cases they are 0, 7, 3, 10, 6, 2, 9, 5, 1.
      const u32 index = (i * 7) % count;  // any index may name any case entry
      // The dispatcher takes its jump target from this word, four bytes per index, so the test
      // supplies the table itself. It therefore checks the case entries, not which index the
      // overlay's own data assigns to each.
      psp_store_u32(table + 4 * index, cases[i].first);
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, index);
      // Cleared before each dispatch so that an earlier action cannot satisfy the check.
      ran = 0;
      reg(R_A0) = MONSTER;
      call(dispatcher);
      EXPECT_EQ(ran, cases[i].second) << std::hex << cases[i].first;
    }
    // count is the first index that the dispatcher refuses and 255 the largest a byte can hold.
    // The bound is tested before the table is read, so no table words are needed for these.
    for (u32 index : {count, count + 1, 255u}) {
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, index);
      ran = 0;
      reg(R_A0) = MONSTER;
      call(dispatcher);
      EXPECT_EQ(ran, 0u) << index;
    }
  }
};

TEST_F(Em82Group12DispatchTest, Group1) {
  // Each pair is a case entry's address and the action expected from it. There are nine entries
  // for a table of eleven words.
  const std::pair<u32, u32> cases[] = {
      {0x09D1EE1C, em::em82_action_approach_motion_3::address},
      {0x09D1EE2C, em::em82_action_step_and_end::address},
      {0x09D1EE3C, em::em82_action_approach_motion_104::address},
      {0x09D1EE4C, em::em82_action_turn_motions_a::address},
      {0x09D1EE5C, em::em82_action_turn_motions_b::address},
      {0x09D1EE6C, em::em82_action_approach_timed_motion_10::address},
      {0x09D1EE7C, em::em82_action_turn_to_point_motion_54::address},
      {0x09D1EE8C, em::em82_action_empty::address},
      {0x09D1EE9C, em::em82_action_approach_timed_motion_104::address},
  };
  // 11 is the dispatcher's bound and 9 the number of case entries; two of the table's indexes, 4
  // and 8, are left unused by the spread.
  check(em::em82_action_group1::address, EM82_GROUP1_CASES, 11, cases, 9);
}

TEST_F(Em82Group12DispatchTest, Group2) {
  // Two entries, 0x09D1F524 and 0x09D1F5F4, expect the same action, em82_action_leap_land_effect,
  // so 27 entries lead to 26 different actions.
  const std::pair<u32, u32> cases[] = {
      {0x09D1F464, em::em82_action_curve_move_motion_18::address},
      {0x09D1F474, em::em82_action_drop_land::address},
      {0x09D1F484, em::em82_action_curve_move_turning::address},
      {0x09D1F494, em::em82_action_leap_turn_land::address},
      {0x09D1F4A4, em::em82_action_leap_land_forward::address},
      {0x09D1F4B4, em::em82_action_leap_land_backward::address},
      {0x09D1F4C4, em::em82_action_fly_to_slot_point::address},
      {0x09D1F4D4, em::em82_action_turn_fly_to_point::address},
      {0x09D1F4E4, em::em82_action_fly_to_next_area::address},
      {0x09D1F4F4, em::em82_action_head_to_point::address},
      {0x09D1F504, em::em82_action_chain_to_2_15::address},
      {0x09D1F514, em::em82_action_glide_to_point::address},
      {0x09D1F524, em::em82_action_leap_land_effect::address},
      {0x09D1F534, em::em82_action_leave_rect::address},
      {0x09D1F544, em::em82_action_motion_15_curve::address},
      {0x09D1F554, em::em82_action_motion_12_halt::address},
      {0x09D1F564, em::em82_action_turn_to_point_moving::address},
      {0x09D1F574, em::em82_action_run_to_slot_point::address},
      {0x09D1F584, em::em82_action_leap_settle::address},
      {0x09D1F594, em::em82_action_run_to_point::address},
      {0x09D1F5A4, em::em82_action_none::address},
      {0x09D1F5B4, em::em82_action_fly_to_point::address},
      {0x09D1F5C4, em::em82_action_leap::address},
      {0x09D1F5D4, em::em82_action_leap_and_land::address},
      {0x09D1F5E4, em::em82_action_rise::address},
      {0x09D1F5F4, em::em82_action_leap_land_effect::address},
      {0x09D1F604, em::em82_action_back_leap::address},
  };
  // With as many cases as indexes, the multiplication by 7 visits every index below 27 once: case
  // 1 goes to index 7, and case 26 to index 20.
  check(em::em82_action_group2::address, EM82_GROUP2_CASES, 27, cases, 27);
}

}  // namespace
