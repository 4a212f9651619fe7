// The em20 action-group run: the previous-action copy and the one group routine it runs.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em20.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em20/globals.h"

namespace {

namespace em = game::em20;

// Checks that the group run copies the action pair and then enters exactly one of the eight group
// routines. SetUp fills the guest jump table with the case addresses and puts a fake in place of
// each routine. The fake records its group in ran, so a wrong jump or a fall into the next case
// shows up there.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 CASES[] = {0x09d1b47c, 0x09d1b48c, 0x09d1b49c, 0x09d1b4ac, 0x09d1b4bc, 0x09d1b4cc, 0x09d1b4dc, 0x09d1b4ec};
constexpr u32 ROUTINES[] = {em::em20_group0_update::address, em::em20_group1_update::address,
                            em::em20_group2_update::address, em::em20_group3_update::address,
                            em::em20_group4_update::address, em::em20_group5_update::address,
                            em::em20_group6_update::address, em::em20_group7_update::address};

class Em20GroupRunTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em20::kit_register_module);
    for (u32 g = 0; g < 8; ++g) {
      // The run jumps to the address it reads from this table, so CASES and ROUTINES must list the
      // groups in the same order.
      psp_store_u32(EM20_GROUP_RUNS + 4 * g, CASES[g]);
      fake_fn(ROUTINES[g], [this, g] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT) << "ra saved at sp+12";
        EXPECT_EQ(reg(R_SP) % 8, 0u);
        // the pair is copied before the routine runs
        EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_GROUP), g);
        ran.push_back(g);
      });
    }
  }
  std::vector<u32> ran;
};

TEST_F(Em20GroupRunTest, EachGroupRunsItsRoutineOnce) {
  for (u32 g = 0; g < 8; ++g) {
    SCOPED_TRACE(g);
    ran.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, g);
    // 40 + g differs from g, so a copy that swapped group and number would fail.
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 40 + g);
    reg(R_A0) = ACTOR;
    call(em::em20_run_action_group::address);
    EXPECT_EQ(ran, std::vector<u32>{g});
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_GROUP), g);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_SUBACTION), 40 + g);
  }
}

TEST_F(Em20GroupRunTest, GroupsFrom8RunNothingButCopyThePair) {
  // 8 is the first group past the table and 255 the largest a byte can hold.
  for (u32 g : {8u, 9u, 255u}) {
    SCOPED_TRACE(g);
    ran.clear();
    // 1 differs from the values stored next, so the final checks pass only if the copy took place.
    psp_store_u8(ACTOR + GAME_ACTOR_LAST_GROUP, 1);
    psp_store_u8(ACTOR + GAME_ACTOR_LAST_SUBACTION, 1);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, g);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 7);
    reg(R_A0) = ACTOR;
    call(em::em20_run_action_group::address);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_GROUP), g);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_SUBACTION), 7u);
  }
}

}  // namespace
