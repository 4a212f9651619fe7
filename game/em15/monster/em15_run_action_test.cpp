// The em15 action run: the pair noted as last run, the group's runner through the group table,
// and nothing run for a group of 8 or more.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em15.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em15/globals.h"

namespace {

namespace em = game::em15;

// The tests use this one guest address as the actor, and each runner must get it back in a0.
constexpr u32 ACTOR = 0x08C00000;
// Words for the group table, indexed by group and 16 bytes apart: group 3 has 0x09d1afa4 + 3 *
// 0x10 = 0x09d1afd4.
constexpr u32 GROUP_ENTRIES[8] = {0x09d1afa4, 0x09d1afb4, 0x09d1afc4, 0x09d1afd4,
                                  0x09d1afe4, 0x09d1aff4, 0x09d1b004, 0x09d1b014};
// Indexed by group as well, so the order here is the expected mapping: group 4 must reach
// em15_sub_action_switch_b.
const u32 RUNNERS[8] = {em::em15_action_group0_dispatch::address, em::em15_action_group1_dispatch::address,
                        em::em15_action_group2_dispatch::address, em::em15_action_group3_dispatch::address,
                        em::em15_sub_action_switch_b::address,    em::em15_sub_action_switch_c::address,
                        em::em15_sub_action_switch_d::address,    em::em15_sub_action_switch_e::address};

class Em15RunActionTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em15::kit_register_module);
    // Entries are 4 bytes wide, so group 7 goes to offset 28 and a group of 8 or more has no entry
    // written.
    for (u32 g = 0; g < 8; ++g) psp_store_u32(EM15_RUN_GROUP_ENTRIES + 4 * g, GROUP_ENTRIES[g]);
    for (const u32 fn : RUNNERS) fake_logged(fn, "runner");
  }
  // Runs one action pair with a fresh log and checks the noted pair for every caller, so the tests
  // only look at which runner was called.
  void run(u32 group, u32 index) {
    call_log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, group);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, index);
    // 0xEE is no group or index used below, so the two checks pass only if the routine wrote both
    // bytes.
    psp_store_u8(ACTOR + GAME_ACTOR_LAST_GROUP, 0xEE);
    psp_store_u8(ACTOR + GAME_ACTOR_LAST_SUBACTION, 0xEE);
    reg(R_A0) = ACTOR;
    call(em::em15_run_action::address);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_GROUP), group);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_SUBACTION), index);
  }
};

TEST_F(Em15RunActionTest, EachGroupRunsItsRunner) {
  for (u32 g = 0; g < 8; ++g) {
    // Index 3 + g never equals the group, so noting the two bytes in swapped places would fail.
    run(g, 3 + g);
    // This has to stop the test, because the next lines read entry 0 of the log.
    ASSERT_EQ(call_log.size(), 1u) << g;
    EXPECT_EQ(call_log[0].fn, RUNNERS[g]);
    EXPECT_EQ(call_log[0].arg(0), ACTOR);
  }
}

TEST_F(Em15RunActionTest, GroupEightOrMoreRunsNothingButNotesThePair) {
  // 8 is the first group past the table and 255 the largest a byte can hold.
  for (const u32 g : {8u, 9u, 255u}) {
    run(g, 7);
    EXPECT_TRUE(call_log.empty()) << g;
  }
}

}  // namespace
