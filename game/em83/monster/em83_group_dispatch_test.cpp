// The em83 group routines: the group-0 comparisons, the four table-driven group routines through
// every case entry, and the three compare routines.
#include "game/em83/monster/em83_handler_test_fixture.h"

#include <set>

#include "game_records/em83/globals.h"

namespace {

using namespace em83_test;
namespace em = game::em83;

// One row per case of a table-driven group. The row serves twice: entry is what the test writes
// into the dispatch table, and handler, a1 and a2 are what the logged call is compared with
// afterwards.
struct CaseRow {
  // entry is the address the group routine jumps to through its table, while handler is the
  // routine that this case then calls, so the two are never interchangeable.
  u32 entry, handler;
  // Signed so that -1 can mean "this case leaves the register alone"; values from 0 up are cast to
  // u32 before they are compared with the register.
  int a1, a2;
};
// Group 0 is chosen by comparing numbers, so a row needs no case entry. Here a1 always holds a
// real value; there is no -1 marker as in CaseRow.
struct G0Row {
  u32 number, handler, a1;
};

// case entry, handler, a1 (-1: not set), a2 (-1: not set)
const CaseRow GROUP_A[] = {
    {0x09d27c54, em::em83_action_stand_track_m3::address, -1, -1},
    {0x09d27c64, em::em83_action_turn_in_place::address, -1, -1},
    {0x09d27c74, em::em83_action_stand_track_m10::address, -1, -1},
    {0x09d27c84, em::em83_action_stance1_cycle::address, 0, -1},
    {0x09d27c94, em::em83_action_stance1_cycle::address, 1, -1},
    {0x09d27ca4, em::em83_action_stance1_cycle::address, 2, -1},
    {0x09d27cb4, em::em83_action_stance1_face_target::address, 0, -1},
    {0x09d27cc4, em::em83_action_stance1_face_target::address, 1, -1},
    {0x09d27cd4, em::em83_action_stance1_face_target::address, 2, -1},
    {0x09d27ce4, em::em83_action_stance1_turn_to_point::address, 0, -1},
    {0x09d27cf4, em::em83_action_stance1_turn_to_point::address, 1, -1},
    {0x09d27d04, em::em83_action_stance1_face_target::address, 3, -1},
    {0x09d27d14, em::em83_action_stance1_face_target::address, 4, -1},
    {0x09d27d24, em::em83_action_stance1_face_target::address, 2, -1},
    {0x09d27d34, em::em83_action_stance1_turn_to_point::address, 2, -1},
    {0x09d27d44, em::em83_action_stance1_turn_to_point::address, 3, -1},
};
// Handlers recur here, so a1 is often what separates two cases: em83_aimed_leap_action is reached
// with 0, 1 and 2. Entries 0x09d27eec and 0x09d27efc share handler and registers, yet each keeps
// its own row because each is a separate jump target.
const CaseRow GROUP_B[] = {
    {0x09d27d8c, em::em83_action_stance4_hold::address, -1, -1},
    {0x09d27d9c, em::em83_action_stance4_hold_area_reset::address, -1, -1},
    {0x09d27dac, em::em83_idle_action::address, -1, -1},
    {0x09d27dbc, em::em83_action_stance4_turn_in_place::address, 0, -1},
    {0x09d27dcc, em::em83_action_stance4_advance::address, -1, -1},
    {0x09d27ddc, em::em83_approach_action::address, 0, -1},
    {0x09d27dec, em::em83_track_motion_action::address, -1, -1},
    {0x09d27dfc, em::em83_surface_action::address, -1, -1},
    {0x09d27e0c, em::em83_sink_action::address, -1, -1},
    {0x09d27e1c, em::em83_turn_in_place_action::address, -1, -1},
    {0x09d27e2c, em::em83_target_legs_action_a::address, -1, -1},
    {0x09d27e3c, em::em83_target_legs_action_b::address, -1, -1},
    {0x09d27e4c, em::em83_circle_action_a::address, -1, -1},
    {0x09d27e5c, em::em83_circle_action_b::address, -1, -1},
    {0x09d27e6c, em::em83_forward_leap_action::address, 0, -1},
    {0x09d27e7c, em::em83_surface_burst_action::address, -1, -1},
    {0x09d27e8c, em::em83_aimed_leap_action::address, 0, -1},
    {0x09d27e9c, em::em83_surface_jump_action_d::address, -1, -1},
    {0x09d27eac, em::em83_surface_jump_action_e::address, -1, -1},
    {0x09d27ebc, em::em83_motion131_action_a::address, -1, -1},
    {0x09d27ecc, em::em83_redirect_action::address, -1, -1},
    {0x09d27edc, em::em83_motion75_chain_action::address, -1, -1},
    {0x09d27eec, em::em83_motion131_action_b::address, -1, -1},
    {0x09d27efc, em::em83_motion131_action_b::address, -1, -1},
    {0x09d27f0c, em::em83_aimed_leap_action::address, 1, -1},
    {0x09d27f1c, em::em83_action_stance4_hold::address, -1, -1},
    {0x09d27f2c, em::em83_motion147_action::address, -1, -1},
    {0x09d27f3c, em::em83_approach_action::address, 1, -1},
    {0x09d27f4c, em::em83_aimed_leap_action::address, 2, -1},
    {0x09d27f5c, em::em83_gated_motion_action::address, -1, -1},
    {0x09d27f6c, em::em83_action_stance4_turn_in_place::address, 1, -1},
    {0x09d27f7c, em::em83_approach_action::address, 2, -1},
    {0x09d27f8c, em::em83_forward_leap_action::address, 1, -1},
};
// Entries are not evenly spaced: a case that sets both a1 and a2 takes 20 bytes instead of 16, as
// from 0x09d27fe4 to 0x09d27ff8. Addresses for new rows therefore cannot be worked out by adding a
// fixed step.
const CaseRow GROUP_C[] = {
    {0x09d27fd4, em::em83_one_motion_action_a::address, -1, -1},
    {0x09d27fe4, em::em83_throw_action_a::address, 0, 0},
    {0x09d27ff8, em::em83_throw_action_a::address, 1, 0},
    {0x09d2800c, em::em83_throw_action_b::address, 0, -1},
    {0x09d2801c, em::em83_throw_action_b::address, 1, -1},
    {0x09d2802c, em::em83_one_motion_action_b::address, -1, -1},
    {0x09d2803c, em::em83_one_motion_action_c::address, -1, -1},
    {0x09d2804c, em::em83_motion_chain_action_b::address, -1, -1},
    {0x09d2805c, em::em83_leap_volley_action::address, 0, -1},
    {0x09d2806c, em::em83_leap_volley_action::address, 1, -1},
    {0x09d2807c, em::em83_leap_volley_action::address, 2, -1},
    {0x09d2808c, em::em83_throw_action_a::address, 0, 1},
    {0x09d280a0, em::em83_throw_action_a::address, 1, 1},
};
// The a1 values follow the case, not the order of the rows: em83_loop_hold_action appears with 1,
// 0, 3 and 2 in turn.
const CaseRow GROUP_D[] = {
    {0x09d280ec, em::em83_layered_motion_action::address, -1, -1},
    {0x09d280fc, em::em83_one_motion_action_d::address, -1, -1},
    {0x09d2810c, em::em83_one_motion_action_e::address, -1, -1},
    {0x09d2811c, em::em83_one_motion_action_f::address, -1, -1},
    {0x09d2812c, em::em83_motion_chain_action_a::address, -1, -1},
    {0x09d2813c, em::em83_loop_hold_action::address, 1, -1},
    {0x09d2814c, em::em83_fall_action_a::address, -1, -1},
    {0x09d2815c, em::em83_timed_hold_action_a::address, -1, -1},
    {0x09d2816c, em::em83_timed_hold_action_c::address, -1, -1},
    {0x09d2817c, em::em83_fall_action_b::address, -1, -1},
    {0x09d2818c, em::em83_one_motion_action_g::address, -1, -1},
    {0x09d2819c, em::em83_timed_hold_action_b::address, -1, -1},
    {0x09d281ac, em::em83_timed_hold_action_d::address, -1, -1},
    {0x09d281bc, em::em83_timed_hold_action_e::address, -1, -1},
    {0x09d281cc, em::em83_timed_hold_action_f::address, 0, -1},
    {0x09d281dc, em::em83_leap_to_target_action::address, -1, -1},
    {0x09d281ec, em::em83_motion_chain_action_c::address, -1, -1},
    {0x09d281fc, em::em83_surface_jump_action_c::address, -1, -1},
    {0x09d2820c, em::em83_surface_jump_action_a::address, -1, -1},
    {0x09d2821c, em::em83_action_motion98::address, -1, -1},
    {0x09d2822c, em::em83_action_motion98::address, -1, -1},
    {0x09d2823c, em::em83_one_motion_action_h::address, -1, -1},
    {0x09d2824c, em::em83_surface_jump_action_b::address, -1, -1},
    {0x09d2825c, em::em83_loop_hold_action::address, 0, -1},
    {0x09d2826c, em::em83_timed_hold_action_g::address, -1, -1},
    {0x09d2827c, em::em83_loop_hold_action::address, 3, -1},
    {0x09d2828c, em::em83_loop_hold_action::address, 2, -1},
    {0x09d2829c, em::em83_timed_hold_action_c::address, -1, -1},
    {0x09d282ac, em::em83_timed_hold_action_f::address, 1, -1},
};
// For most rows a1 is the action number itself. The exceptions are 41 and 5, which share one
// handler and are told apart by a1 being 1 or 0, and number 0, whose handler receives 1.
const G0Row GROUP0[] = {
    {44, em::em83_action_m25_to_stand::address, 44},
    {43, em::em83_action_m124_to_stand::address, 43},
    {42, em::em83_motion37_action::address, 42},
    {41, em::em83_action_hold_m38_to_6_or_42::address, 1},
    {22, em::em83_motion62_action::address, 22},
    {21, em::em83_motion62_action::address, 21},
    {20, em::em83_motion62_action::address, 20},
    {19, em::em83_action_m33_to_7::address, 19},
    {18, em::em83_action_heal_m32_to_19::address, 18},
    {17, em::em83_action_m124_to_7::address, 17},
    {16, em::em83_action_hold_m75_to_17::address, 16},
    {15, em::em83_action_m124_to_7::address, 15},
    {14, em::em83_action_hold_m75_to_15::address, 14},
    {13, em::em83_motion37_action::address, 13},
    {12, em::em83_action_hold_m38_to_13::address, 12},
    {10, em::em83_action_m97_to_4_20::address, 10},
    {8, em::em83_action_m97_to_4_19::address, 8},
    {7, em::em83_motion62_action::address, 7},
    {6, em::em83_motion37_action::address, 6},
    {5, em::em83_action_hold_m38_to_6_or_42::address, 0},
    {3, em::em83_action_pause::address, 3},
    {2, em::em83_action_m25_m1::address, 2},
    {1, em::em83_action_stand::address, 1},
    {0, em::em83_action_idle::address, 1},
};

// Replaces the handlers with logging fakes, so a test runs just the selection code of a group
// routine and then reads which handler was reached and with what registers.
class Em83DispatchTest : public Em83HandlerTest {
 protected:
  // Every handler a dispatch can reach: its calls are logged as "handler(a1,a2)".
  void fake_handlers(std::initializer_list<const CaseRow*> rows, std::initializer_list<std::size_t> counts) {
    // A set, because many rows name the same handler; em83_action_stance1_cycle alone fills three
    // rows of GROUP_A. Each address is thus faked once.
    std::set<u32> seen;
    // The row arrays arrive as bare pointers without their lengths, so counts is walked in step
    // with rows. Both lists must have the same length and order, or the inner loop reads past an
    // array.
    auto c = counts.begin();
    for (const CaseRow* r : rows) {
      for (std::size_t i = 0; i < *c; ++i) seen.insert(r[i].handler);
      ++c;
    }
    for (const G0Row& g : GROUP0) seen.insert(g.handler);
    // The handlers of the three compare routines have no row table to be collected from. A handler
    // added to the cases in CompareGroups has to be added here as well, or its call will not be
    // logged.
    const u32 more[] = {em::em83_after_fade_action::address,    em::em83_remain_fade_action_e::address,
                        em::em83_float_fade_action::address,    em::em83_remain_fade_action_d::address,
                        em::em83_remain_fade_action_c::address, em::em83_scene_action::address,
                        em::em83_remain_fade_action_b::address, em::em83_route_action::address,
                        em::em83_remain_fade_action_a::address, em::em83_action_motion100_c::address};
    for (u32 m : more) seen.insert(m);
    for (u32 h : seen) {
      // h is captured by value since the fake runs long after this loop has ended, and it is how
      // the shared lambda body knows which handler it stands for.
      fake_fn(h, [this, h] {
        // Checked on each faked call, so every dispatch in these tests also proves that the
        // monster is still in a0 when the handler starts.
        EXPECT_EQ(reg(R_A0), MONSTER);
        called.push_back(h);
        a1s.push_back(reg(R_A1));
        a2s.push_back(reg(R_A2));
      });
    }
  }
  void SetUp() override {
    Em83HandlerTest::SetUp();
    fake_handlers({GROUP_A, GROUP_B, GROUP_C, GROUP_D},
                  {std::size(GROUP_A), std::size(GROUP_B), std::size(GROUP_C), std::size(GROUP_D)});
  }
  // Runs one group routine for one action number and leaves the result in the three logs. They are
  // cleared first, so an empty log afterwards means that this dispatch reached no handler.
  void dispatch(u32 routine, u32 number, u32 a2 = 0x5A5A) {
    called.clear();
    a1s.clear();
    a2s.clear();
    // The routine takes the number from the monster's record, not from an argument. The field is
    // written as one byte, which makes 255 the highest number a test can use.
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, number);
    reg(R_A0) = MONSTER;
    // A marker that no row lists as its a1, so a matching a1 shows that the routine set the
    // register and did not just pass on what it was given.
    reg(R_A1) = 0x7777;
    reg(R_A2) = a2;
    call(routine);
  }
  // Parallel logs: index i in all three belongs to the same call.
  std::vector<u32> called, a1s, a2s;
};

TEST_F(Em83DispatchTest, Group0ByNumber) {
  for (const G0Row& g : GROUP0) {
    SCOPED_TRACE(g.number);
    dispatch(em::em83_action_dispatch_group0::address, g.number);
    // ASSERT rather than EXPECT, because the next lines index element 0, which does not exist if
    // nothing was called.
    ASSERT_EQ(called.size(), 1u);
    EXPECT_EQ(called[0], g.handler);
    EXPECT_EQ(a1s[0], g.a1);
  }
  // Numbers without a row in GROUP0: gaps between handled ones, 45 just above the highest, and the
  // largest byte value.
  const u32 none[] = {4, 9, 11, 23, 30, 40, 45, 255};
  for (u32 n : none) {
    dispatch(em::em83_action_dispatch_group0::address, n);
    EXPECT_TRUE(called.empty()) << n;
  }
}

// bound is the first number that must reach no handler, and count is how many rows are loaded into
// the table. They are separate because they can differ: GROUP_A has 16 rows with bound 17, GROUP_B
// 33 with bound 35.
struct TableGroup {
  u32 routine, table, bound;
  const CaseRow* rows;
  std::size_t count;
};

TEST_F(Em83DispatchTest, TableGroupsThroughEveryCase) {
  const TableGroup groups[] = {
      {em::em83_action_dispatch_a::address, EM83_GROUP1_CASES, 17, GROUP_A, std::size(GROUP_A)},
      {em::em83_action_dispatch_b::address, EM83_GROUP2_CASES, 35, GROUP_B, std::size(GROUP_B)},
      {em::em83_action_dispatch_c::address, EM83_GROUP3_CASES, 13, GROUP_C, std::size(GROUP_C)},
      {em::em83_action_dispatch_d::address, EM83_GROUP4_CASES, 29, GROUP_D, std::size(GROUP_D)},
  };
  for (const TableGroup& g : groups) {
    SCOPED_TRACE(g.routine);
    // Number n names case n, in reverse order, so that table reading is what selects.
    for (std::size_t i = 0; i < g.count; ++i) psp_store_u32(g.table + 4 * i, g.rows[g.count - 1 - i].entry);
    for (std::size_t i = 0; i < g.count; ++i) {
      // Must mirror the index used when the table was filled. In GROUP_C, with 13 rows, number 0
      // takes row 12, entry 0x09d280a0, and so has to reach em83_throw_action_a with a1 and a2
      // both 1.
      const CaseRow& r = g.rows[g.count - 1 - i];
      SCOPED_TRACE(r.entry);
      dispatch(g.routine, i);
      ASSERT_EQ(called.size(), 1u);
      EXPECT_EQ(called[0], r.handler);
      EXPECT_EQ(a1s[0], r.a1 < 0 ? g.table : static_cast<u32>(r.a1));  // unset: a1 still the table
      // 0x5A5A is the default a2 of dispatch; it has to come through unchanged when the case sets
      // no a2, so both constants must change together.
      EXPECT_EQ(a2s[0], r.a2 < 0 ? 0x5A5Au : static_cast<u32>(r.a2));
    }
    // The first two numbers at and above the limit catch a bound that is off by one, and 255
    // covers the top of the byte.
    const u32 past[] = {g.bound, g.bound + 1, 255};
    for (u32 n : past) {
      dispatch(g.routine, n);
      EXPECT_TRUE(called.empty()) << n;
    }
  }
}

// These routines hand the action number on in a1. As dispatch enters with 0x7777 there, the a1
// check below shows that the routine loaded the number itself.
TEST_F(Em83DispatchTest, CompareGroups) {
  struct Case {
    u32 routine, number, handler;
  };
  const Case cases[] = {
      {em::em83_action_dispatch_e::address, 0, em::em83_remain_fade_action_c::address},
      {em::em83_action_dispatch_e::address, 1, em::em83_remain_fade_action_d::address},
      {em::em83_action_dispatch_e::address, 2, em::em83_float_fade_action::address},
      {em::em83_action_dispatch_e::address, 3, em::em83_remain_fade_action_e::address},
      {em::em83_action_dispatch_e::address, 4, em::em83_after_fade_action::address},
      {em::em83_action_dispatch_f::address, 0, em::em83_remain_fade_action_a::address},
      {em::em83_action_dispatch_f::address, 1, em::em83_route_action::address},
      {em::em83_action_dispatch_f::address, 2, em::em83_remain_fade_action_b::address},
      {em::em83_action_dispatch_f::address, 3, em::em83_scene_action::address},
      {em::em83_action_dispatch_g::address, 16, em::em83_action_motion100_c::address},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    dispatch(c.routine, c.number);
    ASSERT_EQ(called.size(), 1u);
    EXPECT_EQ(called[0], c.handler);
    EXPECT_EQ(a1s[0], c.number);
  }
  // The first number past the end for the routines that count from 0, and both neighbours of 16
  // for em83_action_dispatch_g, which is tested with that single number.
  const std::pair<u32, u32> none[] = {{em::em83_action_dispatch_e::address, 5}, {em::em83_action_dispatch_f::address, 4},
                                      {em::em83_action_dispatch_g::address, 15}, {em::em83_action_dispatch_g::address, 17},
                                      {em::em83_action_dispatch_e::address, 255}};
  for (const auto& n : none) {
    dispatch(n.first, n.second);
    EXPECT_TRUE(called.empty()) << n.second;
  }
}

}  // namespace
