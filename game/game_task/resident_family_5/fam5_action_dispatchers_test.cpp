// The dispatchers of the flying family-5 actors' actions 2 and 3: every case entry reaches its
// routine with its arguments, and action 2's tail runs the hover bob and the ground clamp.
#include "game/game_task/resident_family_5/fam5_flight_test_fixture.h"

namespace {

using namespace fam5_flight_test;

// The dispatcher's table as the game's data has it: word i the case entry of sub-action i.
const u32 CASE_ENTRIES[27] = {0x09b59998, 0x09b599a8, 0x09b599b8, 0x09b599c8, 0x09b599dc, 0x09b599f0, 0x09b59a04,
                              0x09b59a18, 0x09b59a28, 0x09b59a38, 0x09b59a48, 0x09b59a58, 0x09b59a68, 0x09b59a78,
                              0x09b59a88, 0x09b59a98, 0x09b59aa8, 0x09b59ab8, 0x09b59ac8, 0x09b59ad8, 0x09b59ae8,
                              0x09b59af8, 0x09b59b08, 0x09b59b18, 0x09b59b28, 0x09b59b38, 0x09b59b48};

// Puts the case table into guest memory and replaces the action 2 routines by fakes that log their
// own address and arguments. A test then sees which routine an action number reached and what it
// was passed, without any of the real movement.
class Fam5DispatchTest : public Fam5FlightTest {
 protected:
  void SetUp() override {
    Fam5FlightTest::SetUp();
    // The dispatcher jumps to whatever word it loads from this table, so the table must be filled
    // before the first call.
    for (u32 i = 0; i < 27; ++i) psp_store_u32(0x09C0F908 + 4 * i, CASE_ENTRIES[i]);
    const u32 routines[] = {gt::fam5_act2_0_hover::address,        gt::fam5_act2_1_play_motion3::address,
                            gt::fam5_act2_travel::address,         gt::fam5_act2_circle::address,
                            gt::fam5_act2_leap_back::address,      gt::fam5_act2_motion11_raise::address,
                            gt::fam5_act2_turn_to_yaw::address,    gt::fam5_act2_change_height::address,
                            gt::fam5_act2_fly_to_target::address,  gt::fam5_act2_16_rise::address,
                            gt::fam5_act2_17_timed_flight::address, gt::fam5_act2_drift::address};
    for (u32 r : routines) {
      fake_fn(r, [this, r] {
        actor_arg();
        add(std::to_string(r) + " " + n(reg(R_A1)) + " " + n(reg(R_A2)));
        // The fake writes the height as a real routine might, which gives the tail's ground clamp
        // something to act on after the routine returns.
        st(ACTOR + 516, sink);
      });
    }
  }
  // The height a faked routine leaves the actor at.
  f32 sink = 0.0f;
};

TEST_F(Fam5DispatchTest, EachSubActionReachesItsRoutineThenTheTail) {
  struct Case {
    u32 routine, a1, a2;
  };
  const u32 K = 0xDEAD0000;  // a register the entry leaves as it was: the fixture's filler
  // The row number is the action number. Some routines are reached from two numbers with the same
  // arguments: 10 and 18 turn, 15 and 19 fly to the target, and 13 and 26 change height with 1.
  const Case CASES[27] = {
      {gt::fam5_act2_0_hover::address, K + 5, K + 6},
      {gt::fam5_act2_1_play_motion3::address, K + 5, K + 6},
      {gt::fam5_act2_travel::address, 0, K + 6},
      {gt::fam5_act2_circle::address, 0, 0},
      {gt::fam5_act2_circle::address, 0, 1},
      {gt::fam5_act2_circle::address, 1, 0},
      {gt::fam5_act2_circle::address, 1, 1},
      {gt::fam5_act2_leap_back::address, 0, K + 6},
      {gt::fam5_act2_leap_back::address, 1, K + 6},
      {gt::fam5_act2_motion11_raise::address, 0, K + 6},
      {gt::fam5_act2_turn_to_yaw::address, K + 5, K + 6},
      {gt::fam5_act2_motion11_raise::address, 1, K + 6},
      {gt::fam5_act2_change_height::address, 0, K + 6},
      {gt::fam5_act2_change_height::address, 1, K + 6},
      {gt::fam5_act2_motion11_raise::address, 2, K + 6},
      {gt::fam5_act2_fly_to_target::address, K + 5, K + 6},
      {gt::fam5_act2_16_rise::address, K + 5, K + 6},
      {gt::fam5_act2_17_timed_flight::address, K + 5, K + 6},
      {gt::fam5_act2_turn_to_yaw::address, K + 5, K + 6},
      {gt::fam5_act2_fly_to_target::address, K + 5, K + 6},
      {gt::fam5_act2_travel::address, 1, K + 6},
      {gt::fam5_act2_drift::address, 0, K + 6},
      {gt::fam5_act2_drift::address, 1, K + 6},
      {gt::fam5_act2_drift::address, 2, K + 6},
      {gt::fam5_act2_drift::address, 3, K + 6},
      {gt::fam5_act2_drift::address, 4, K + 6},
      {gt::fam5_act2_change_height::address, 1, K + 6},
  };
  for (u32 i = 0; i < 27; ++i) {
    SCOPED_TRACE(i);
    psp_store_u8(ACTOR + 665, i);
    st(ACTOR + 716, 10.0f);
    // Just under the ground height of 10, so the final height can be 10 only if the clamp runs
    // after the routine has written 9.5.
    sink = 9.5f;
    log.clear();
    reg(R_A0) = ACTOR;
    // The argument registers get known filler and the dispatcher is called directly, so an entry
    // that sets only a1 must leave K + 6 in a2.
    reg(R_A1) = K + 5;
    reg(R_A2) = K + 6;
    call(gt::fam5_action2_dispatch::address);
    EXPECT_EQ(log, (Log{std::to_string(CASES[i].routine) + " " + n(CASES[i].a1) + " " + n(CASES[i].a2), "bob"}));
    EXPECT_EQ(height(), 10.0f);  // clamped after the routine
  }
}

TEST_F(Fam5DispatchTest, TheTailClampsOnlyBelowTheGround) {
  struct Case {
    u32 sub;
    f32 height, after;
  };
  // 27 is the first number past the table and 255 the largest a byte holds. Both skip the jump and
  // still go through the tail.
  const Case CASES[] = {{27, 9.5f, 10.0f}, {255, 10.0f, 10.0f}, {27, 10.5f, 10.5f}, {0, 11.0f, 11.0f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.height);
    psp_store_u8(ACTOR + 665, c.sub);
    place(c.height, 10.0f);
    // For sub-action 0 the fake overwrites the height, so it has to write back the value the case
    // placed.
    sink = c.height;
    const Log l = update(gt::fam5_action2_dispatch::address);
    EXPECT_EQ(l.back(), "bob");
    // A number within the table logs the routine and the bob, one past it the bob alone.
    EXPECT_EQ(l.size(), c.sub < 27 ? 2u : 1u);
    EXPECT_EQ(height(), c.after);
  }
  // A comparison with NaN is false, so the clamp's test for at or below the ground fails and the
  // NaN stays in place.
  place(std::nanf(""), 10.0f);
  psp_store_u8(ACTOR + 665, 27);
  update(gt::fam5_action2_dispatch::address);
  EXPECT_TRUE(std::isnan(height()));
}

const u32 ACTION3_ENTRIES[6] = {0x09b5a014, 0x09b5a024, 0x09b5a034, 0x09b5a044, 0x09b5a054, 0x09b5a064};

TEST_F(Fam5DispatchTest, Action3CasesReachTheirRoutines) {
  // SetUp fills only action 2's table, so this test writes the one for action 3 itself.
  for (u32 i = 0; i < 6; ++i) psp_store_u32(0x09C0F978 + 4 * i, ACTION3_ENTRIES[i]);
  const u32 K = 0xDEAD0000;
  struct Case {
    u32 routine, a1;
  };
  // Only the hold routine is passed an argument, 0 to 2; the other three entries leave a1 as it
  // was.
  const Case CASES[6] = {{gt::fam5_act3_0_spawn_at_46::address, K + 5}, {gt::fam5_act3_hold_spawn::address, 0},
                         {gt::fam5_act3_hold_spawn::address, 1},        {gt::fam5_act3_hold_spawn::address, 2},
                         {gt::fam5_act3_4_spawn_at_24::address, K + 5}, {gt::fam5_act3_5_moving_spawns::address, K + 5}};
  for (u32 r : std::vector<u32>{gt::fam5_act3_0_spawn_at_46::address, gt::fam5_act3_hold_spawn::address,
                gt::fam5_act3_4_spawn_at_24::address, gt::fam5_act3_5_moving_spawns::address}) {
    fake_fn(r, [this, r] {
      actor_arg();
      add(std::to_string(r) + " " + n(reg(R_A1)));
      // 9 lies under the ground height of 10 set below, so a clamp in this dispatcher would show
      // as 10.
      st(ACTOR + 516, 9.0f);
    });
  }
  for (u32 i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    // Index 6 is the first number past the table, and the last round uses 255. Neither reaches a
    // routine, so the log stays empty and the height stays at 5.
    psp_store_u8(ACTOR + 665, i == 7 ? 255 : i);
    place(5.0f, 10.0f);
    log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = K + 5;
    call(gt::fam5_action3_dispatch::address);
    EXPECT_EQ(log, i < 6 ? Log{std::to_string(CASES[i].routine) + " " + n(CASES[i].a1)} : Log{});
    EXPECT_EQ(height(), i < 6 ? 9.0f : 5.0f);  // no clamp of its own
  }
}

}  // namespace
