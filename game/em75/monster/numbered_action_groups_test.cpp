// The em75 action dispatchers of groups 5 to 7: the routine of each number, a1 the number, and
// nothing for the others.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em75.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em75;

// Puts each of the three dispatchers through the 256 values an action number byte can hold and
// checks which routine it enters. The fixture swaps the action routines for logging fakes, so a
// dispatch shows up as an entry in the call log and no action code runs. The test drives
// dispatch() from one number-to-routine map per group. A number in the map must give exactly one
// call, with the actor in a0 and the number in a1, and a number outside it must give none.
constexpr u32 ACTOR = 0x08C00000;

class Em75NumberedActionGroupsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    // Fourteen routines cover the fifteen handled numbers, since numbers 0 and 3 of group 6 share
    // em75_action_6_0. A routine newly added to a dispatcher has to be listed here too, or its
    // call is not logged.
    const u32 routines[] = {em::em75_action_collapse_a::address,        em::em75_action_collapse_b::address,
                            em::em75_action_collapse_airborne::address, em::em75_action_collapse_c::address,
                            em::em75_action_reappear_wait::address,     em::em75_action_6_0::address,
                            em::em75_action_scene_poses::address,       em::em75_action_scene_walk_to_point::address,
                            em::em75_action_collapse_effects::address,  em::em75_action_collapse_quiet::address,
                            em::em75_action_scene_turn::address,        em::em75_action_scene_three_layer::address,
                            em::em75_action_timed_hold::address,        em::em75_action_descend_and_land::address};
    // The label is the same for every fake, so the test tells routines apart by address.
    for (const u32 r : routines) fake_logged(r, "routine");
  }
  // Runs one dispatcher on one number. The log is emptied first, so it holds this call alone. a1
  // is deliberately not set: the dispatcher has to load it from the actor's action number byte.
  void dispatch(u32 dispatcher, u32 number) {
    call_log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, number);
    reg(R_A0) = ACTOR;
    call(dispatcher);
  }
};

TEST_F(Em75NumberedActionGroupsTest, EachNumberItsRoutine) {
  const std::map<u32, u32> group5 = {{0, em::em75_action_collapse_a::address},
                                     {1, em::em75_action_collapse_b::address},
                                     {2, em::em75_action_collapse_airborne::address},
                                     {3, em::em75_action_collapse_c::address},
                                     {4, em::em75_action_reappear_wait::address}};
  const std::map<u32, u32> group6 = {{0, em::em75_action_6_0::address},
                                     {1, em::em75_action_scene_poses::address},
                                     {2, em::em75_action_scene_walk_to_point::address},
                                     {3, em::em75_action_6_0::address},
                                     {4, em::em75_action_collapse_effects::address},
                                     {5, em::em75_action_collapse_quiet::address},
                                     {6, em::em75_action_scene_turn::address},
                                     {7, em::em75_action_scene_three_layer::address},
                                     {153, em::em75_action_timed_hold::address}};
  const std::map<u32, u32> group7 = {{16, em::em75_action_descend_and_land::address}};
  const std::pair<u32, const std::map<u32, u32>*> groups[] = {{em::em75_action_group5_dispatch::address, &group5},
                                                              {em::em75_action_group6_dispatch::address, &group6},
                                                              {em::em75_action_group7_dispatch::address, &group7}};
  for (const auto& g : groups) {
    for (u32 number = 0; number < 256; ++number) {
      SCOPED_TRACE(testing::Message() << std::hex << g.first << " " << std::dec << number);
      dispatch(g.first, number);
      const auto row = g.second->find(number);
      if (row == g.second->end()) {
        // Without a match a1 still holds the loaded number, because nothing after the load changes
        // it.
        EXPECT_TRUE(call_log.empty());
        EXPECT_EQ(reg(R_A1), number);
      } else {
        // The whole list is compared, so a second routine entered by the same dispatch fails as
        // well. ASSERT stops the test here, since call_log[0] below needs an entry to exist.
        ASSERT_EQ(logged_fns(), std::vector<u32>{row->second});
        EXPECT_EQ(call_log[0].arg(0), ACTOR);
        EXPECT_EQ(call_log[0].arg(1), number);
      }
    }
  }
}

}  // namespace
