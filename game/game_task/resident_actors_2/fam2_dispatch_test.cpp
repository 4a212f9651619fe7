/*
 * Runs the action-set dispatchers of object family 2 against faked action routines and checks
 * which routine is entered and with which a0 and a1. The rows repeat the numbers, case addresses
 * and variants by hand, so a change to a dispatcher has to be made here too. SetUp fakes the
 * routines that the rows name, dispatch() runs one action number, and log() reduces the recorded
 * calls to what the rows can state. For the table sets the test writes the case words into guest
 * memory itself, so it proves the bound, the jump and the cases, not the game's own table
 * contents.
 */
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

constexpr u32 ACTOR = 0x08C00000;
// Differs from the a1 values in the rows, so a dispatcher that forgets to set a variant fails the
// comparison instead of passing by luck.
constexpr u32 PASSED = 0xDEAD0001;  // a1 on entry: a routine that ignores it may see anything
// The two checks read this differently: check_comparisons skips a1 altogether, while check_table
// replaces it with the table's address and still compares.
constexpr u32 ANY = 0xFFFFFFFF;     // the case leaves a1 unspecified

// One action number that a comparison set serves. Numbers without a row are expected to run
// nothing.
struct Served {
  u32 number, routine, a1;
};

// Set 0: the numbers and the routines they run; the variants 4/9 and 5/41 carry a1.
const Served SET0[] = {
    {0, gt::fam2_action_layer_idle_timed::address, ANY},
    {1, gt::fam2_action_layer_idle::address, ANY},
    {2, gt::fam2_action_motion_25_then_1::address, ANY},
    {3, gt::fam2_action_heal_sequence_79_59::address, ANY},
    {4, gt::fam2_action_motion_chain_121_122_124::address, 0},
    {5, gt::fam2_action_timed_hold_38_34::address, 0},
    {6, gt::fam2_action_close_37::address, ANY},
    {7, gt::fam2_action_one_motion_62::address, ANY},
    {9, gt::fam2_action_motion_chain_121_122_124::address, 1},
    {14, gt::fam2_action_timed_hold_75_128_137::address, ANY},
    {15, gt::fam2_action_close_124::address, ANY},
    {16, gt::fam2_action_timed_hold_75_128_137_b::address, ANY},
    {17, gt::fam2_action_close_124::address, ANY},
    {18, gt::fam2_action_regen_hold_32_31::address, ANY},
    {19, gt::fam2_action_close_33::address, ANY},
    {20, gt::fam2_action_motion_79_until_200::address, ANY},
    {21, gt::fam2_action_one_motion_62::address, ANY},
    {22, gt::fam2_action_one_motion_62::address, ANY},
    {23, gt::fam2_action_one_motion_62::address, ANY},
    {40, gt::fam2_action_finish_79_then_59::address, ANY},
    {41, gt::fam2_action_timed_hold_38_34::address, 1},
    {42, gt::fam2_action_close_37::address, ANY},
};
// From here on the comparison rows give a real a1, since these dispatchers pass the compared
// number on to the routine.
const Served SET1[] = {
    {0, gt::fam2_action_advance_motion_3::address, 0},
    {1, gt::fam2_action_advance_motion_4_then_133::address, 1},
    {2, gt::fam2_action_turn_to_point::address, 2},
    {3, gt::fam2_action_advance_motion_10::address, 3},
};
// Number 3 has no row: the set has a gap there, and the check expects no call for it.
const Served SET5[] = {
    {0, gt::fam2_action_linger_fade_68::address, 0},
    {1, gt::fam2_action_linger_fade_97::address, 1},
    {2, gt::fam2_action_rise_land_linger_fade::address, 2},
    {4, gt::fam2_action_after_fade_branch::address, 4},
    {5, gt::fam2_action_fall_land_linger_fade::address, 5},
};
const Served SET6[] = {
    {0, gt::fam2_action_scripted_route::address, 0},
    {1, gt::fam2_action_wait_flag_324::address, 1},
    {2, gt::fam2_action_motion_38_34_timed_fade::address, 2},
};
const Served SET7[] = {{16, gt::fam2_action_play_motion_100_set7::address, 16}};

// One case label of a table set. It is keyed by guest address, not by action number, because the
// number that leads to a case depends only on the table words. The addresses must match the
// dispatcher's KIT_LABEL values, or the jump has no place to land.
struct Case {
  u32 entry, routine, a1;
};
// The case entries of sets 2, 3 and 4 in address order; a1 ANY: the table's address.
const Case SET2_CASES[] = {
    {0x09af0b84, gt::fam2_action_play_motion_100::address, ANY},
    {0x09af0b94, gt::fam2_action_play_motion_109::address, ANY},
    {0x09af0ba4, gt::fam2_action_circle_flight::address, ANY},
    {0x09af0bb4, gt::fam2_action_turn_to_point_with_effect::address, 0},
    {0x09af0bc4, gt::fam2_action_fly_to_target::address, ANY},
    {0x09af0bd4, gt::fam2_action_dash_to_target::address, 0},
    {0x09af0be4, gt::fam2_action_path_motion_110::address, ANY},
    {0x09af0bf4, gt::fam2_action_rise_to_level::address, ANY},
    {0x09af0c04, gt::fam2_action_sink_to_home_height::address, ANY},
    {0x09af0c14, gt::fam2_action_turn_then_request_2_10::address, ANY},
    {0x09af0c24, gt::fam2_action_route_flight_forward::address, ANY},
    {0x09af0c34, gt::fam2_action_route_flight_backward::address, ANY},
    {0x09af0c44, gt::fam2_action_circle_flight_wrapped::address, ANY},
    {0x09af0c54, gt::fam2_action_circle_flight_reverse::address, ANY},
    {0x09af0c64, gt::fam2_action_breach_leap::address, 0},
    {0x09af0c74, gt::fam2_action_surface_pose::address, ANY},
    {0x09af0c84, gt::fam2_action_windup_leap_dive::address, ANY},
    {0x09af0c94, gt::fam2_action_breach_leap_dive::address, ANY},
    {0x09af0ca4, gt::fam2_action_windup_hop::address, ANY},
    {0x09af0cb4, gt::fam2_action_route_flight_forward::address, ANY},
    {0x09af0cc4, gt::fam2_action_route_flight_backward::address, ANY},
    {0x09af0cd4, gt::fam2_action_play_motion_131::address, ANY},
    {0x09af0ce4, gt::fam2_action_leap_to_far_point::address, ANY},
    {0x09af0cf4, gt::fam2_action_play_motion_131_held::address, ANY},
    {0x09af0d04, gt::fam2_action_play_motion_131_held::address, ANY},
    {0x09af0d14, gt::fam2_action_turn_to_point_with_effect::address, 1},
    {0x09af0d24, gt::fam2_action_dash_to_target::address, 1},
    {0x09af0d34, gt::fam2_action_motion_100_brief::address, ANY},
    {0x09af0d44, gt::fam2_action_windup_breach_leap::address, ANY},
    {0x09af0d54, gt::fam2_action_breach_leap::address, 1},
};
// The last entry has no jump to the exit but falls into it, so its row also covers the return from
// the routine straight into the reload of ra.
const Case SET3_CASES[] = {
    {0x09af0d9c, gt::fam2_action_one_motion_36::address, ANY},
    {0x09af0dac, gt::fam2_action_joint34_burst_47::address, ANY},
    {0x09af0dbc, gt::fam2_action_turn_with_motion_43::address, ANY},
    {0x09af0dcc, gt::fam2_action_spread_burst_116::address, ANY},
    {0x09af0ddc, gt::fam2_action_spread_burst_117::address, ANY},
    {0x09af0dec, gt::fam2_action_joint34_burst_112::address, ANY},
    {0x09af0dfc, gt::fam2_action_rise_glide_land::address, 0},
    {0x09af0e0c, gt::fam2_action_one_motion_136::address, ANY},
    {0x09af0e1c, gt::fam2_action_hop_forward::address, ANY},
    {0x09af0e2c, gt::fam2_action_rise_glide_land::address, 1},
};
// Four entries share fam2_action_four_motion_sequence with variants 1, 0, 3 and 2 in address
// order, so a1 alone tells them apart in the log.
const Case SET4_CASES[] = {
    {0x09af0e74, gt::fam2_action_motion_60_layer_watch::address, ANY},
    {0x09af0e84, gt::fam2_action_begin_one_motion_66::address, ANY},
    {0x09af0e94, gt::fam2_action_begin_one_motion_63::address, ANY},
    {0x09af0ea4, gt::fam2_action_begin_one_motion_64::address, ANY},
    {0x09af0eb4, gt::fam2_action_motion_chain_75_128_124::address, ANY},
    {0x09af0ec4, gt::fam2_action_four_motion_sequence::address, 1},
    {0x09af0ed4, gt::fam2_action_fall_to_home_height::address, ANY},
    {0x09af0ee4, gt::fam2_action_motion_chain_75_128_138_hold::address, ANY},
    {0x09af0ef4, gt::fam2_action_fall_to_home_height_b::address, ANY},
    {0x09af0f04, gt::fam2_action_begin_one_motion_61::address, ANY},
    {0x09af0f14, gt::fam2_action_motion_76_hold::address, ANY},
    {0x09af0f24, gt::fam2_action_motion_121_124::address, ANY},
    {0x09af0f34, gt::fam2_action_leap_from_level::address, 0},
    {0x09af0f44, gt::fam2_action_leap_from_level::address, 1},
    {0x09af0f54, gt::fam2_action_one_motion_124::address, ANY},
    {0x09af0f64, gt::fam2_action_four_motion_sequence::address, 0},
    {0x09af0f74, gt::fam2_action_motion_60_76_hold::address, ANY},
    {0x09af0f84, gt::fam2_action_four_motion_sequence::address, 3},
    {0x09af0f94, gt::fam2_action_four_motion_sequence::address, 2},
};

// Holds the fakes and the two checks. GoogleTest builds a new fixture for each test, so the list
// of faked routines starts empty and SetUp fills it again.
class Fam2DispatchTest : public TaskCoreTest {
 protected:
  // A call as the expectations name it: the routine, a0 and a1 of its entry in call_log.
  struct Call {
    u32 routine, a0, a1;
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> log() const {
    std::vector<Call> out;
    for (const guest_call& c : call_log) out.push_back({c.fn, c.a[0], c.a[1]});
    return out;
  }

  void SetUp() override {
    TaskCoreTest::SetUp();
    auto fake = [this](u32 routine) {
      // Several rows can name one routine, as 7, 21, 22 and 23 of set 0 do, and it is to be faked
      // once only.
      if (calls_faked(routine)) return;
      faked.push_back(routine);
      fake_logged(routine);
    };
    for (const Served& s : SET0) fake(s.routine);
    for (const Served& s : SET1) fake(s.routine);
    for (const Served& s : SET5) fake(s.routine);
    for (const Served& s : SET6) fake(s.routine);
    for (const Served& s : SET7) fake(s.routine);
    for (const Case& c : SET2_CASES) fake(c.routine);
    for (const Case& c : SET3_CASES) fake(c.routine);
    for (const Case& c : SET4_CASES) fake(c.routine);
  }
  bool calls_faked(u32 routine) const {
    for (const u32 r : faked) {
      if (r == routine) return true;
    }
    return false;
  }
  // One dispatch of action number `number`; the actor's other bytes must come back unchanged.
  void dispatch(u32 address, u32 number) {
    call_log.clear();
    psp_store_u8(ACTOR + 665, number);
    reg(R_A0) = ACTOR;
    reg(R_A1) = PASSED;
    run(address);
    // The frame must be released on both ways out: after a routine has returned, and when the
    // number is not served and no routine runs.
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  // Numbers 0..255: the served ones run their routine once with the actor and their a1, the rest
  // run nothing.
  template <size_t N>
  void check_comparisons(u32 address, const Served (&served)[N]) {
    // The number is loaded as a byte, so 0 to 255 is its whole range and the gaps between served
    // numbers are covered as well.
    for (u32 n = 0; n < 256; ++n) {
      SCOPED_TRACE(n);
      dispatch(address, n);
      const Served* s = nullptr;
      for (const Served& x : served) {
        if (x.number == n) s = &x;
      }
      if (s == nullptr) {
        EXPECT_TRUE(log().empty());
        continue;
      }
      // Stops this set's check if the count is wrong, since the lines below index the first entry.
      // The caller still goes on to the next set.
      ASSERT_EQ(log().size(), 1u);
      EXPECT_EQ(log()[0].routine, s->routine);
      EXPECT_EQ(log()[0].a0, ACTOR);
      if (s->a1 != ANY) {
        EXPECT_EQ(log()[0].a1, s->a1);
      }
    }
  }
  // Every slot below the count reaches the case its word names (the words run over the cases
  // in reverse and wrap, as the game's data may name one case from two slots); numbers at and
  // past the count run nothing, whatever the words beyond the table hold.
  template <size_t N>
  void check_table(u32 address, u32 table, u32 count, const Case (&cases)[N]) {
    // Set 2 has 30 cases for 31 slots: slot 0 gets the last case, slot 29 the first, and slot 30
    // wraps to the last again. Four more words past the count also name real cases, so a bound
    // that is one too high would run a routine and show up in the log, not jump to a stray
    // address.
    for (u32 n = 0; n < count + 4; ++n) psp_store_u32(table + 4 * n, cases[(N - 1) - n % N].entry);
    for (u32 n = 0; n < count; ++n) {
      SCOPED_TRACE(n);
      const Case& c = cases[(N - 1) - n % N];
      dispatch(address, n);
      // Comparing the whole log also demands exactly one call: a case that ran on into the next
      // one instead of leaving through the exit would log two.
      EXPECT_EQ(log(), (std::vector<Call>{{c.routine, ACTOR, c.a1 == ANY ? table : c.a1}}));
    }
    // The first two numbers hit the extra words written above and so test the edge of the bound;
    // 255 is the largest number the byte can hold.
    for (const u32 n : {count, count + 1, 255u}) {
      dispatch(address, n);
      EXPECT_TRUE(log().empty()) << n;
    }
  }
  std::vector<u32> faked;
};

// Each set has its own braces because a SCOPED_TRACE lasts to the end of its block; without them a
// failure in set 7 would carry the labels of the earlier sets too.
TEST_F(Fam2DispatchTest, ComparisonSetsRunTheServedNumbersOnly) {
  {
    SCOPED_TRACE("set 0");
    check_comparisons(gt::fam2_action_set0_dispatch::address, SET0);
  }
  {
    SCOPED_TRACE("set 1");
    check_comparisons(gt::fam2_action_set1_dispatch::address, SET1);
  }
  {
    SCOPED_TRACE("set 5");
    check_comparisons(gt::fam2_action_set5_dispatch::address, SET5);
  }
  {
    SCOPED_TRACE("set 6");
    check_comparisons(gt::fam2_action_set6_dispatch::address, SET6);
  }
  {
    SCOPED_TRACE("set 7");
    check_comparisons(gt::fam2_action_set7_dispatch::address, SET7);
  }
}

TEST_F(Fam2DispatchTest, TableSetsJumpToTheirCases) {
  {
    SCOPED_TRACE("set 2");
    // The slot count is a literal because the dispatcher's own constant is local to its source
    // file. It may exceed the number of cases, as with 24 slots for 19 cases in set 4, but must
    // not be smaller, or some cases would not be reached.
    check_table(gt::fam2_action_set2_dispatch::address, FAM2_DISPATCH_SET2_CASES, 31, SET2_CASES);
  }
  {
    SCOPED_TRACE("set 3");
    check_table(gt::fam2_action_set3_dispatch::address, FAM2_DISPATCH_SET3_CASES, 10, SET3_CASES);
  }
  {
    SCOPED_TRACE("set 4");
    check_table(gt::fam2_action_set4_dispatch::address, FAM2_DISPATCH_SET4_CASES, 24, SET4_CASES);
  }
}

}  // namespace
