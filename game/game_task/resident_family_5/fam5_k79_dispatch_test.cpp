// The kind-79 class's action dispatch and its actions 5 and 6.
#include "game/game_task/resident_family_5/fam5_k79_test_fixture.h"

namespace {

using namespace fam5_flight_test;

// Runs the real dispatcher and the real actions 5 and 6, with the routines below them replaced by
// fakes, so a log line shows which routine was reached and what a1 it received.
class Fam5K79DispatchTest : public Fam5K79Test {
 protected:
  void SetUp() override {
    Fam5K79Test::SetUp();
    // The dispatcher jumps through this table by action number, so entry i must be the label that
    // calls action i's routine.
    const u32 entries[8] = {0x09b563e4, 0x09b563f4, 0x09b56404, 0x09b56414,
                            0x09b56424, 0x09b56434, 0x09b56444, 0x09b56454};
    for (u32 i = 0; i < 8; ++i) psp_store_u32(0x09C0F880 + 4 * i, entries[i]);
    const u32 routines[] = {gt::family5b_action_set0_switch::address, gt::family5b_action_set1_switch::address,
                            gt::family5b_action_set2_switch::address, gt::family5b_action_set3_switch::address,
                            gt::family5b_action_set4_switch::address, gt::fam5_k79_die_on_ground::address,
                            gt::fam5_k79_die_falling::address,       gt::fam5_k79_after_death::address};
    for (u32 r : routines) {
      fake_fn(r, [this, r] {
        actor_arg();
        add(std::to_string(r) + " " + n(reg(R_A1)));
      });
    }
  }
  // The odd a1 passed in is a marker: if it arrives unchanged, the dispatcher left the register
  // alone.
  Log run(u32 action, u32 sub) {
    psp_store_u8(ACTOR + 664, action);
    psp_store_u8(ACTOR + 665, sub);
    return update(gt::fam5_k79_action_dispatch::address, 0xDEAD0005);
  }
  static std::string line(u32 routine, u32 a1) { return std::to_string(routine) + " " + n(a1); }
};

TEST_F(Fam5K79DispatchTest, EachActionReachesItsRoutine) {
  const u32 K = 0xDEAD0005;
  EXPECT_EQ(run(0, 0), Log{line(gt::family5b_action_set0_switch::address, K)});
  EXPECT_EQ(run(1, 0), Log{line(gt::family5b_action_set1_switch::address, K)});
  EXPECT_EQ(run(2, 0), Log{line(gt::family5b_action_set2_switch::address, K)});
  EXPECT_EQ(run(3, 0), Log{line(gt::family5b_action_set3_switch::address, K)});
  EXPECT_EQ(run(4, 0), Log{line(gt::family5b_action_set4_switch::address, K)});
  // Action 7 has its own entry but calls action 0's routine; 8 is the first value the bound check
  // turns away.
  EXPECT_EQ(run(7, 0), Log{line(gt::family5b_action_set0_switch::address, K)});
  EXPECT_EQ(run(8, 0), Log{});
  EXPECT_EQ(run(255, 0), Log{});
}

// Action 5 loads the sub-action into a1 to compare it, so the routines see 0, 1 or 2 there instead
// of the marker. Sub-action 3 matches no branch.
TEST_F(Fam5K79DispatchTest, TheDeathActionBySubAction) {
  EXPECT_EQ(run(5, 0), Log{line(gt::fam5_k79_die_on_ground::address, 0)});
  EXPECT_EQ(run(5, 1), Log{line(gt::fam5_k79_die_falling::address, 1)});
  EXPECT_EQ(run(5, 2), Log{line(gt::fam5_k79_after_death::address, 2)});
  EXPECT_EQ(run(5, 3), Log{});
}

TEST_F(Fam5K79DispatchTest, ActionSixOnlyRunsTheEmptyRoutine) {
  EXPECT_EQ(run(6, 1), Log{});
  // The pattern covers the four bytes from +469, so a stray write to any of them would show.
  psp_store_u32(ACTOR + 469, 0x01020304);
  EXPECT_EQ(run(6, 0), Log{});
  EXPECT_EQ(psp_load_u32(ACTOR + 469), 0x01020304u);
  reg(R_V0) = 0x1234;
  call(gt::psp_func_09B56078::address);  // the empty routine leaves v0 alone
  EXPECT_EQ(reg(R_V0), 0x1234u);
}

}  // namespace
