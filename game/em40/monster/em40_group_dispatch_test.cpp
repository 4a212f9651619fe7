// The action dispatchers: group 0 by the number, groups 1 to 4 through the overlay's tables and
// their case entries (a1 the table or the variant), groups 5 to 7 by the number, and the exits.
#include "game/em40/monster/em40_test_fixture.h"

#include "game_records/em40/globals.h"

namespace {

using namespace em40_test;
namespace em = game::em40;

// One row ties a case entry to the handler it must reach. The test stores entry in a slot of table
// and runs dispatcher, then expects handler to be called once with a1 as variant says. The count
// is the number of slots in the table and keeps the chosen action number in range. The marker
// 0xFFFFFFFF cannot clash with a real variant here, since the rows use only 0 to 5.
struct TableCase {
  u32 dispatcher, table, count, entry, handler, variant;  // variant 0xFFFFFFFF: a1 = the table
};
// Within one dispatcher the entries lie 16 bytes apart, and there are fewer rows than slots: 10 of
// 13, 19 of 25, 36 of 41 and 23 of 25. Several entries lead to the same handler, for example
// em40_spin_twice from 0x09d2887c and 0x09d2891c, so a row is identified by its entry and not by
// its handler. A new row must repeat the dispatcher, table and count of its group.
const TableCase TABLE_CASES[] = {
    {em::em40_action_group1_dispatch::address, EM40_GROUP1_CASES, 13, 0x09d2861c, em::em40_turn_wait_action_a::address, 0xFFFFFFFFu},
    {em::em40_action_group1_dispatch::address, EM40_GROUP1_CASES, 13, 0x09d2862c, em::em40_turn_wait_action_b::address, 0xFFFFFFFFu},
    {em::em40_action_group1_dispatch::address, EM40_GROUP1_CASES, 13, 0x09d2863c, em::em40_turn_motion_action_a::address, 0xFFFFFFFFu},
    {em::em40_action_group1_dispatch::address, EM40_GROUP1_CASES, 13, 0x09d2864c, em::em40_turn_wait_action_c::address, 0xFFFFFFFFu},
    {em::em40_action_group1_dispatch::address, EM40_GROUP1_CASES, 13, 0x09d2865c, em::em40_turn_motion_action_b::address, 0xFFFFFFFFu},
    {em::em40_action_group1_dispatch::address, EM40_GROUP1_CASES, 13, 0x09d2866c, em::em40_turn_wait_action_d::address, 0xFFFFFFFFu},
    {em::em40_action_group1_dispatch::address, EM40_GROUP1_CASES, 13, 0x09d2867c, em::em40_face_point_action::address, 0xFFFFFFFFu},
    {em::em40_action_group1_dispatch::address, EM40_GROUP1_CASES, 13, 0x09d2868c, em::em40_turn_wait_motion_action::address, 0xFFFFFFFFu},
    {em::em40_action_group1_dispatch::address, EM40_GROUP1_CASES, 13, 0x09d2869c, em::em40_leap_action::address, 0xFFFFFFFFu},
    {em::em40_action_group1_dispatch::address, EM40_GROUP1_CASES, 13, 0x09d286ac, em::em40_turn_motion_spawn_action::address, 0xFFFFFFFFu},
    {em::em40_action_group2_dispatch::address, EM40_GROUP2_CASES, 25, 0x09d286f4, em::em40_takeoff_action::address, 0xFFFFFFFFu},
    {em::em40_action_group2_dispatch::address, EM40_GROUP2_CASES, 25, 0x09d28704, em::em40_high_descent_action::address, 0xFFFFFFFFu},
    {em::em40_action_group2_dispatch::address, EM40_GROUP2_CASES, 25, 0x09d28714, em::em40_hover_turn_action::address, 0xFFFFFFFFu},
    {em::em40_action_group2_dispatch::address, EM40_GROUP2_CASES, 25, 0x09d28724, em::em40_leap_land_action::address, 0xFFFFFFFFu},
    {em::em40_action_group2_dispatch::address, EM40_GROUP2_CASES, 25, 0x09d28734, em::em40_hop_land_action_a::address, 0xFFFFFFFFu},
    {em::em40_action_group2_dispatch::address, EM40_GROUP2_CASES, 25, 0x09d28744, em::em40_hop_land_action_b::address, 0xFFFFFFFFu},
    {em::em40_action_group2_dispatch::address, EM40_GROUP2_CASES, 25, 0x09d28754, em::em40_waypoint_cruise::address, 0xFFFFFFFFu},
    {em::em40_action_group2_dispatch::address, EM40_GROUP2_CASES, 25, 0x09d28764, em::em40_fly_to_point::address, 0xFFFFFFFFu},
    {em::em40_action_group2_dispatch::address, EM40_GROUP2_CASES, 25, 0x09d28774, em::em40_exit_area_action::address, 0xFFFFFFFFu},
    {em::em40_action_group2_dispatch::address, EM40_GROUP2_CASES, 25, 0x09d28784, em::em40_approach_point_action::address, 0xFFFFFFFFu},
    {em::em40_action_group2_dispatch::address, EM40_GROUP2_CASES, 25, 0x09d28794, em::em40_jump_action::address, 0xFFFFFFFFu},
    {em::em40_action_group2_dispatch::address, EM40_GROUP2_CASES, 25, 0x09d287a4, em::em40_cross_area_action::address, 0xFFFFFFFFu},
    {em::em40_action_group2_dispatch::address, EM40_GROUP2_CASES, 25, 0x09d287b4, em::em40_height_curve_action::address, 0xFFFFFFFFu},
    {em::em40_action_group2_dispatch::address, EM40_GROUP2_CASES, 25, 0x09d287c4, em::em40_coast_action::address, 0xFFFFFFFFu},
    {em::em40_action_group2_dispatch::address, EM40_GROUP2_CASES, 25, 0x09d287d4, em::em40_curve_turn_action::address, 0xFFFFFFFFu},
    {em::em40_action_group2_dispatch::address, EM40_GROUP2_CASES, 25, 0x09d287e4, em::em40_cycle_target_action::address, 0xFFFFFFFFu},
    {em::em40_action_group2_dispatch::address, EM40_GROUP2_CASES, 25, 0x09d287f4, em::em40_level_out_action::address, 0xFFFFFFFFu},
    {em::em40_action_group2_dispatch::address, EM40_GROUP2_CASES, 25, 0x09d28804, em::em40_flight_landing_action::address, 0xFFFFFFFFu},
    {em::em40_action_group2_dispatch::address, EM40_GROUP2_CASES, 25, 0x09d28814, em::em40_rise_action::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d2885c, em::em40_turn_and_play_a::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d2886c, em::em40_turn_random_and_play::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d2887c, em::em40_spin_twice::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d2888c, em::em40_turn_and_play_b::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d2889c, em::em40_approach_motion_91::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d288ac, em::em40_turn_and_play_c::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d288bc, em::em40_play_and_end::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d288cc, em::em40_turn_then_spawn_sequence::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d288dc, em::em40_aimed_motion47_8::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d288ec, em::em40_aimed_motion47_9::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d288fc, em::em40_aimed_motion105_variant::address, 0u},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d2890c, em::em40_jump_action_41::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d2891c, em::em40_spin_twice::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d2892c, em::em40_bare_motion_36::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d2893c, em::em40_aimed_motion47_14::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d2894c, em::em40_aimed_motion47_15::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d2895c, em::em40_aimed_motion47_16::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d2896c, em::em40_aimed_motion105_17::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d2897c, em::em40_aimed_motion105_18::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d2898c, em::em40_aimed_motion105_variant::address, 1u},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d2899c, em::em40_motion111_spawn_20::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d289ac, em::em40_aimed_motion105_21::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d289bc, em::em40_aimed_motion105_variant::address, 2u},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d289cc, em::em40_aimed_motion105_variant::address, 3u},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d289dc, em::em40_aimed_motion105_variant::address, 4u},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d289ec, em::em40_aimed_motion105_variant::address, 5u},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d289fc, em::em40_aimed_motion105_variant::address, 0u},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d28a0c, em::em40_aimed_motion105_27::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d28a1c, em::em40_jump_action_41::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d28a2c, em::em40_turn_and_play_b::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d28a3c, em::em40_aimed_motion47_16::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d28a4c, em::em40_aimed_motion47_16::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d28a5c, em::em40_aimed_motion105_34::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d28a6c, em::em40_aimed_motion47_35::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d28a7c, em::em40_aimed_motion47_36::address, 0xFFFFFFFFu},
    {em::em40_action_group3_dispatch::address, EM40_GROUP3_CASES, 41, 0x09d28a8c, em::em40_aimed_motion47_40::address, 0xFFFFFFFFu},
    {em::em40_action_group4_dispatch::address, EM40_GROUP4_CASES, 25, 0x09d28ad4, em::em40_single_motion_60::address, 0xFFFFFFFFu},
    {em::em40_action_group4_dispatch::address, EM40_GROUP4_CASES, 25, 0x09d28ae4, em::em40_single_motion_66::address, 0xFFFFFFFFu},
    {em::em40_action_group4_dispatch::address, EM40_GROUP4_CASES, 25, 0x09d28af4, em::em40_single_motion_63::address, 0xFFFFFFFFu},
    {em::em40_action_group4_dispatch::address, EM40_GROUP4_CASES, 25, 0x09d28b04, em::em40_single_motion_64::address, 0xFFFFFFFFu},
    {em::em40_action_group4_dispatch::address, EM40_GROUP4_CASES, 25, 0x09d28b14, em::em40_handover_turn_65::address, 0xFFFFFFFFu},
    {em::em40_action_group4_dispatch::address, EM40_GROUP4_CASES, 25, 0x09d28b24, em::em40_held_motion_74::address, 0xFFFFFFFFu},
    {em::em40_action_group4_dispatch::address, EM40_GROUP4_CASES, 25, 0x09d28b34, em::em40_held_motion_69::address, 0xFFFFFFFFu},
    {em::em40_action_group4_dispatch::address, EM40_GROUP4_CASES, 25, 0x09d28b44, em::em40_fall_and_land::address, 0xFFFFFFFFu},
    {em::em40_action_group4_dispatch::address, EM40_GROUP4_CASES, 25, 0x09d28b54, em::em40_fall_and_land_yaw::address, 0xFFFFFFFFu},
    {em::em40_action_group4_dispatch::address, EM40_GROUP4_CASES, 25, 0x09d28b64, em::em40_single_motion_61::address, 0xFFFFFFFFu},
    {em::em40_action_group4_dispatch::address, EM40_GROUP4_CASES, 25, 0x09d28b74, em::em40_handover_timed_76::address, 0xFFFFFFFFu},
    {em::em40_action_group4_dispatch::address, EM40_GROUP4_CASES, 25, 0x09d28b84, em::em40_handover_motion_95::address, 0xFFFFFFFFu},
    {em::em40_action_group4_dispatch::address, EM40_GROUP4_CASES, 25, 0x09d28b94, em::em40_handover_looped_96::address, 0xFFFFFFFFu},
    {em::em40_action_group4_dispatch::address, EM40_GROUP4_CASES, 25, 0x09d28ba4, em::em40_handover_timed_97::address, 0xFFFFFFFFu},
    {em::em40_action_group4_dispatch::address, EM40_GROUP4_CASES, 25, 0x09d28bb4, em::em40_jump_action_emit::address, 0xFFFFFFFFu},
    {em::em40_action_group4_dispatch::address, EM40_GROUP4_CASES, 25, 0x09d28bc4, em::em40_handover_looped_96_b::address, 0xFFFFFFFFu},
    {em::em40_action_group4_dispatch::address, EM40_GROUP4_CASES, 25, 0x09d28bd4, em::em40_handover_motion_98::address, 0xFFFFFFFFu},
    {em::em40_action_group4_dispatch::address, EM40_GROUP4_CASES, 25, 0x09d28be4, em::em40_handover_motion_98_b::address, 0xFFFFFFFFu},
    {em::em40_action_group4_dispatch::address, EM40_GROUP4_CASES, 25, 0x09d28bf4, em::em40_wait_motion_end_action::address, 0xFFFFFFFFu},
    {em::em40_action_group4_dispatch::address, EM40_GROUP4_CASES, 25, 0x09d28c04, em::em40_handover_held_69_spawn::address, 0xFFFFFFFFu},
    {em::em40_action_group4_dispatch::address, EM40_GROUP4_CASES, 25, 0x09d28c14, em::em40_handover_timed_97_spawn::address, 0xFFFFFFFFu},
    {em::em40_action_group4_dispatch::address, EM40_GROUP4_CASES, 25, 0x09d28c24, em::em40_handover_looped_96_c::address, 0xFFFFFFFFu},
    {em::em40_action_group4_dispatch::address, EM40_GROUP4_CASES, 25, 0x09d28c34, em::em40_handover_flagged_60_76::address, 0xFFFFFFFFu},
};

// Used where a1 is expected to hold the action number itself at the call, so no table, entry or
// variant is needed.
struct NumberCase {
  u32 number, handler;
};
// The numbers have gaps, and 8, 34 and 36 share one handler. For these three only the logged a1
// shows which number was dispatched. A number added here must also be taken out of the list of
// ignored numbers in GroupZeroByNumber if it stands there.
const NumberCase GROUP0[] = {
    {1, em::em40_action_01::address},
    {8, em::em40_action_08::address},
    {9, em::em40_action_09::address},
    {10, em::em40_action_10::address},
    {11, em::em40_action_11::address},
    {12, em::em40_action_12::address},
    {13, em::em40_action_13::address},
    {15, em::em40_action_15::address},
    {16, em::em40_action_16::address},
    {17, em::em40_action_17::address},
    {18, em::em40_action_18::address},
    {19, em::em40_action_19::address},
    {20, em::em40_action_20::address},
    {21, em::em40_action_21::address},
    {23, em::em40_action_23::address},
    {24, em::em40_action_24::address},
    {25, em::em40_action_25::address},
    {27, em::em40_action_27::address},
    {28, em::em40_action_28::address},
    {29, em::em40_action_29::address},
    {31, em::em40_action_31::address},
    {33, em::em40_action_33::address},
    {34, em::em40_action_08::address},
    {36, em::em40_action_08::address},
    {40, em::em40_action_40::address},
};

// Runs a dispatcher with its handlers replaced by fakes, so a test sees which handler was reached
// and with what a1, without running the handler's own code. The log holds the calls of the latest
// dispatch only.
class DispatchTest : public Em40Test {
 protected:
  // A fake handler that logs its a1.
  void handler(u32 address) {
    // The address is captured by value because the fake runs long after this call has returned. A
    // handler that stands in several rows is set up several times with an identical body, so it
    // makes no difference which of them is in force.
    fake_fn(address, [this, address] {
      // The dispatcher must still have the actor in a0 when it reaches the handler. The check is
      // non-fatal, so a wrong a0 is reported and the call is still logged.
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      // a1 is read at the moment of the call, before later code can overwrite it. The address is
      // logged as decimal text, so the expected values have to be built with std::to_string as
      // well.
      log.push_back({std::to_string(address), guest_regs.r[R_A1]});
    });
  }
  // Clearing the log first lets each expectation compare the whole log, which catches a second
  // call or a leftover as well as a wrong one. The number has to be in place before the run,
  // because it is what the dispatcher chooses by.
  void dispatch(u32 dispatcher, u32 number) {
    log.clear();
    set_byte(GAME_ACTOR_ACTION_NUMBER, number);
    run(dispatcher);
  }
};

// The test writes the table slots itself, so it proves how an entry leads to its handler and what
// a1 is then. It does not prove which action number the game's own table gives to an entry.
TEST_F(DispatchTest, TableGroupsCallTheirCaseEntriesHandler) {
  // All fakes are set up before the first dispatch, so that a jump to another row's handler is
  // logged under that handler's address and shows up in the comparison.
  for (const TableCase& c : TABLE_CASES) handler(c.handler);
  for (const TableCase& c : TABLE_CASES) {
    // The trace uses the entry because the handler can be the same in several rows. It is printed
    // in decimal.
    SCOPED_TRACE(c.entry);
    // Any number below count would do, and this one spreads the rows over the table. Entry
    // 0x09d2861c shifted right by 4 is 10299489, which leaves 5 when divided by 13. The next entry
    // is 16 bytes on and gives 6. With fewer rows than slots in each group, no two rows of a group
    // share a number.
    const u32 number = (c.entry >> 4) % c.count;
    // Slots are 4 bytes wide, so number 5 is stored at table + 20. The store must come before the
    // dispatch that reads it.
    psp_store_u32(c.table + 4 * number, c.entry);
    dispatch(c.dispatcher, number);
    // Exactly one call is expected. Where the row has no variant, a1 must still hold the table's
    // address. The parentheses around the vector are needed because the macro would otherwise
    // split its argument at the commas inside the braces.
    EXPECT_EQ(log, (std::vector<Call>{{std::to_string(c.handler), c.variant == 0xFFFFFFFFu ? c.table : c.variant}}));
  }
}

// A number equal to the count is already out of range. Without a bounds check, group 1 with number
// 13 would read a slot at table + 52, past its 13 slots, and jump to whatever is there.
TEST_F(DispatchTest, TableGroupsIgnoreNumbersPastTheirTables) {
  // The fakes are set up although no call is expected, so that a stray call to one of these
  // handlers lands in the log and fails the test.
  for (const TableCase& c : TABLE_CASES) handler(c.handler);
  // The pairs are written with their full type because the loop runs over a bare braced list,
  // whose element type must be deduced. The counts must agree with those in TABLE_CASES.
  for (auto [dispatcher, count] : {std::pair<u32, u32>{em::em40_action_group1_dispatch::address, 13u},
                                   std::pair<u32, u32>{em::em40_action_group2_dispatch::address, 25u},
                                   std::pair<u32, u32>{em::em40_action_group3_dispatch::address, 41u},
                                   std::pair<u32, u32>{em::em40_action_group4_dispatch::address, 25u}}) {
    // For group 1 these are 13, 14 and 255. The first catches a check that lets the count itself
    // through, and the last is the largest value a byte can hold.
    for (u32 n : {count, count + 1, 255u}) {
      dispatch(dispatcher, n);
      EXPECT_EQ(log, std::vector<Call>{}) << dispatcher << "/" << n;
    }
  }
}

// Unlike the table groups, this dispatcher is expected to leave the action number in a1. Number 34
// must therefore log the address of em40_action_08 together with 34, not with 8.
TEST_F(DispatchTest, GroupZeroByNumber) {
  for (const NumberCase& c : GROUP0) handler(c.handler);
  for (const NumberCase& c : GROUP0) {
    dispatch(em::em40_action_switch_group0::address, c.number);
    EXPECT_EQ(log, (std::vector<Call>{{std::to_string(c.handler), c.number}})) << c.number;
  }
  // These are the single gaps in GROUP0 and the ends of its longer ones: 2 and 7 for the run from
  // 2 to 7, 37 and 39 for the run from 37 to 39, and 41 and 255 for everything above 40.
  for (u32 n : {0u, 2u, 7u, 14u, 22u, 26u, 30u, 32u, 35u, 37u, 39u, 41u, 255u}) {
    dispatch(em::em40_action_switch_group0::address, n);
    EXPECT_EQ(log, std::vector<Call>{}) << n;
  }
}

// These three dispatchers also pass the number on in a1. Each accepts its own small set, so the
// same number can mean different handlers: 0 leads to em40_linked_fade_68 in the first and to
// em40_script_a in the second.
TEST_F(DispatchTest, CompareGroupsByNumber) {
  struct Case {
    u32 dispatcher, number, handler;
  };
  const Case CASES[] = {
      {em::psp_func_09D28C48::address, 0, em::em40_linked_fade_68::address},
      {em::psp_func_09D28C48::address, 1, em::em40_linked_fade_97::address},
      {em::psp_func_09D28C48::address, 2, em::em40_drop_linked_fade_77::address},
      {em::psp_func_09D28C48::address, 3, em::em40_place_at_area_height::address},
      {em::psp_func_09D28CD8::address, 0, em::em40_script_a::address},
      {em::psp_func_09D28CD8::address, 1, em::em40_script_b::address},
      {em::psp_func_09D28CD8::address, 4, em::em40_fade_out_97::address},
      {em::psp_func_09D28CD8::address, 5, em::em40_fade_out_38::address},
      {em::psp_func_09D28D60::address, 16, em::em40_descend_and_land::address},
  };
  for (const Case& c : CASES) handler(c.handler);
  for (const Case& c : CASES) {
    // The handler is enough to name the row here, because no two rows of CASES share one.
    SCOPED_TRACE(c.handler);
    dispatch(c.dispatcher, c.number);
    EXPECT_EQ(log, (std::vector<Call>{{std::to_string(c.handler), c.number}}));
  }
  // The ignored numbers lie next to the accepted ones: 4 just after 0 to 3, then 2 and 3 in the
  // gap between 1 and 4, 6 just after 5, and 15 just before 16. The fakes from above are still in
  // place, so a wrong match would be logged.
  for (auto [dispatcher, n] : {std::pair<u32, u32>{em::psp_func_09D28C48::address, 4u}, std::pair<u32, u32>{em::psp_func_09D28CD8::address, 2u},
                               std::pair<u32, u32>{em::psp_func_09D28CD8::address, 3u}, std::pair<u32, u32>{em::psp_func_09D28CD8::address, 6u},
                               std::pair<u32, u32>{em::psp_func_09D28D60::address, 15u}, std::pair<u32, u32>{em::psp_func_09D28D60::address, 0u}}) {
    dispatch(dispatcher, n);
    EXPECT_EQ(log, std::vector<Call>{}) << n;
  }
}

// The countdown is written whether or not the number has a handler, so the write cannot be moved
// into one of the cases. The second half shows that the dispatcher at 09D28CD8 does not share this
// behaviour.
TEST_F(DispatchTest, GroupFiveSetsTheCountdownEveryCall) {
  // 9 has no handler in this group and 0 has one, so both paths through the dispatcher are
  // covered.
  for (u32 n : {9u, 0u}) {
    // The halfword is set again on each pass, because the pass before leaves 5 in it and the check
    // would then succeed without any new write.
    psp_store_u16(ACTOR + GAME_ACTOR_COUNTDOWN_698_, 30000);
    // Number 0 calls this handler. With the fake in its place, which only logs, the 5 found
    // afterwards must come from the dispatcher itself.
    handler(em::em40_linked_fade_68::address);
    dispatch(em::psp_func_09D28C48::address, n);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_COUNTDOWN_698_), 5u);
  }
  // The loop left 5 here, so a different value is needed to tell an untouched countdown from one
  // that was set to 5 again.
  psp_store_u16(ACTOR + GAME_ACTOR_COUNTDOWN_698_, 30000);
  dispatch(em::psp_func_09D28CD8::address, 9);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_COUNTDOWN_698_), 30000u);
}

}  // namespace
