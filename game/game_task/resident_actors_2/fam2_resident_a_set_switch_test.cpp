/*
 * Checks that the action-set switch follows the table in guest memory, which the test writes
 * itself, first reversed and then in order. Fakes stand in for the seven set routines, each
 * logging its set and returning its own v0, so the log shows which case ran.
 */
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

constexpr u32 SET = 664;

using Events = std::vector<std::string>;

class ResidentASetDispatchTest : public ActorStepTest {
 protected:
  // Eight case addresses, 16 bytes apart, for seven routines: the last one calls the set 0 routine
  // again.
  static constexpr u32 CASES[] = {0x09af7f24, 0x09af7f34, 0x09af7f44, 0x09af7f54,
                                  0x09af7f64, 0x09af7f74, 0x09af7f84, 0x09af7f94};
  void SetUp() override {
    ActorStepTest::SetUp();
    const u32 routines[] = {gt::resident_a_run_set0_action::address, gt::resident_a_run_set1_action::address,
                            gt::resident_a_run_set2_action::address, gt::resident_a_run_set3_action::address,
                            gt::resident_a_run_set4_action::address, gt::resident_a_run_set5_action::address,
                            gt::resident_a_run_set6_action::address};
    for (u32 i = 0; i < 7; ++i) {
      fake_fn(routines[i], [this, i] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        log("set " + str(i));
        reg(R_V0) = 0x100 + i;
      });
    }
  }
};

// The table decides: entry s is the case that runs for set s, whatever case it names; sets of 8
// or more run nothing.
TEST_F(ResidentASetDispatchTest, RunsTheCaseTheTableNames) {
  // Reversed, set 1 gets CASES[6] and logs set 6, while sets 0 and 7 both end in the set 0
  // routine.
  for (u32 s = 0; s < 8; ++s) psp_store_u32(FAM2_RESIDENT_A_SET_SWITCH_SETS + 4 * s, CASES[7 - s]);
  const char* expected[] = {"set 0", "set 6", "set 5", "set 4", "set 3", "set 2", "set 1", "set 0"};
  for (u32 s = 0; s < 8; ++s) {
    psp_store_u8(ACTOR + SET, s);
    step(gt::resident_a_run_action_set_routine::address);
    EXPECT_EQ(take(), (Events{expected[s]})) << s;
  }
  for (u32 s = 0; s < 8; ++s) psp_store_u32(FAM2_RESIDENT_A_SET_SWITCH_SETS + 4 * s, CASES[s]);
  // Stops before set 7, whose case would log set 0 and return 0x100, not 0x107.
  for (u32 s = 0; s < 7; ++s) {
    psp_store_u8(ACTOR + SET, s);
    step(gt::resident_a_run_action_set_routine::address);
    EXPECT_EQ(take(), (Events{"set " + str(s)}));
    EXPECT_EQ(reg(R_V0), 0x100 + s);
  }
  // 8 is the first value past the table and 255 the largest a byte holds.
  for (u32 s : {8u, 9u, 255u}) {
    psp_store_u8(ACTOR + SET, s);
    step(gt::resident_a_run_action_set_routine::address);
    EXPECT_TRUE(take().empty()) << s;
  }
}

}  // namespace
