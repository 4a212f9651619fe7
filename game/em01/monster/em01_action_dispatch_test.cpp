// The em01 action dispatchers: every case entry of every group table calls its handler with the
// actor and its a1, a number at or past the bound runs nothing, the selectors of groups 5 and 7,
// and the top-level dispatcher's copy, area adjustment and group cases.
#include "game/em01/monster/em01_test_fixture.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/globals.h"

namespace {

using namespace em01_test;
namespace em = game::em01;

// Sentinel for cases that pass no variant of their own. check_table swaps it for the address of
// the table under test before building the expected line, so no real expected a1 may be
// 0xFFFFFFFF.
constexpr u32 TABLE_A1 = 0xFFFFFFFF;  // the case leaves a1 = the table
// Guest address the tests store in GAME_STATE_PTR, so the top-level dispatcher's area lookup reads
// memory that the test controls.
constexpr u32 GAME_STATE = 0x08C60000;

// One expected call: the handler's guest address and the a1 it should see. Only check_table reads
// a1; fake_handlers uses the address alone, so callers that build their own expected lines pass 0
// there.
struct Case {
  u32 handler, a1;
};

// Shared machinery for the dispatcher tests. The handlers are replaced by fakes that log one line
// per call, and each test compares the log returned by run with the line it expects, so a missing
// call, an extra call, a wrong handler and a wrong a1 all show up as a mismatch.
class Em01DispatchTest : public Em01Test {
 protected:
  // Every handler of CASES faked, logging its address and a1.
  void fake_handlers(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
      // The capture holds the address by value, because c ends with the loop while the fake runs
      // later. A handler listed several times gets an identical fake each time, so duplicates in
      // the list do no harm.
      fake_fn(c.handler, [this, h = c.handler] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        // depth is read through this when the fake runs, not when it is registered, so a test may
        // change it after calling fake_handlers. A handler must be entered with exactly the
        // dispatchers' frames open: 16 bytes for a group dispatcher alone, 32 when the top-level
        // dispatcher is below it.
        EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - depth);  // inside the dispatchers' frames
        std::ostringstream s;
        // Both numbers are in hex with one space between and no prefix. The expected lines in the
        // tests are built the same way and must change together with this format.
        s << std::hex << h << " " << reg(R_A1);
        log.push_back(s.str());
      });
    }
  }
  // Bytes of stack the dispatchers hold when a handler is entered. The default is the single
  // 16-byte frame of one group dispatcher.
  u32 depth = 16;

  // Each case entry (FIRST + 16 k, the last at LAST) through every table word; then numbers at and
  // past the bound.
  void check_table(u32 dispatcher, u32 table, u32 bound, u32 first, u32 last, const std::vector<Case>& cases) {
    // The fakes go in before the first run because the case entries themselves are not faked: they
    // execute for real and then call these handlers.
    fake_handlers(cases);
    for (size_t k = 0; k < cases.size(); ++k) {
      // Case entries are 16 bytes apart, so k = 2 gives first + 32. The final one is taken from
      // last instead of being computed, which ties the length of the cases list to the address the
      // caller names.
      const u32 entry = k + 1 == cases.size() ? last : first + 16 * static_cast<u32>(k);
      // Put the case entry at word (bound - 1 - k) so that table order and entry order differ.
      const u32 n = (bound - 1 - static_cast<u32>(k)) % bound;
      // Table words are 4 bytes wide and indexed by action number. With bound 9, k = 0 lands in
      // word 8 and k = 8 in word 0, so a dispatcher that ignored the table and computed the entry
      // from the number would reach the wrong handler.
      psp_store_u32(table + 4 * n, entry);
      psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, n);
      std::ostringstream s;
      // The expected a1 is either the explicit variant or, for the sentinel, the table's own
      // address, which the case entry leaves untouched in the register.
      s << std::hex << cases[k].handler << " " << (cases[k].a1 == TABLE_A1 ? table : cases[k].a1);
      SCOPED_TRACE(s.str());
      EXPECT_EQ(run(dispatcher), Log{s.str()});
    }
    // The bound itself catches an off-by-one comparison, and 255 is the largest number the action
    // byte can hold. No table word is written for these numbers, so the dispatcher has to return
    // before it uses one.
    for (u32 n : {bound, bound + 1, 255u}) {
      psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, n);
      EXPECT_EQ(run(dispatcher), Log{}) << n;
    }
  }
};

// There are 35 entries for a bound of 41, so the reversed placement fills words 40 down to 6.
// Three neighbouring entries, k = 31 to 33, lead to the same handler and are reached through words
// 9, 8 and 7.
TEST_F(Em01DispatchTest, Group0CasesCallTheirHandlers) {
  const std::vector<Case> cases = {
      {em::em01_act_rest_on_timer::address, TABLE_A1},
      {em::em01_act_record29_then_record1::address, TABLE_A1},
      {em::em01_act_record23_on_layer2::address, TABLE_A1},
      {em::em01_act_record23_on_layer2_cued::address, TABLE_A1},
      {em::em01_act_record1_on_layer0::address, TABLE_A1},
      {em::em01_act_record24_on_layer1::address, TABLE_A1},
      {em::em01_act_record25_on_layer1::address, TABLE_A1},
      {em::em01_act_record26_on_layer1::address, TABLE_A1},
      {em::em01_act_record27_on_layer2_spawning::address, TABLE_A1},
      {em::em01_act_motion_80_or_81::address, TABLE_A1},
      {em::em01_act_face_target_point::address, TABLE_A1},
      {em::em01_act_cued_motion_28::address, TABLE_A1},
      {em::em01_act_single_motion_29::address, TABLE_A1},
      {em::em01_act_cued_motion_20::address, TABLE_A1},
      {em::em01_act_recover_hit_points_with_effects::address, TABLE_A1},
      {em::em01_act_motion_80_1_81_1::address, TABLE_A1},
      {em::em01_act_motion_81_1_80_1::address, TABLE_A1},
      {em::em01_act_single_motion_51::address, TABLE_A1},
      {em::em01_act_timed_regen_23::address, TABLE_A1},
      {em::em01_act_motion79_then_action_40::address, TABLE_A1},
      {em::em01_act_timed_hold_24::address, TABLE_A1},
      {em::em01_act_timed_regen_24::address, TABLE_A1},
      {em::em01_act_single_motion_80::address, TABLE_A1},
      {em::em01_act_motion_then_action_25_c::address, TABLE_A1},
      {em::em01_act_motion_then_action_25_a::address, TABLE_A1},
      {em::em01_act_single_motion_62_a::address, TABLE_A1},
      {em::psp_func_09D1C260::address, TABLE_A1},
      {em::psp_func_09D1C3B8::address, TABLE_A1},
      {em::em01_act_motion_then_action_25_b::address, TABLE_A1},
      {em::psp_func_09D1C5D0::address, TABLE_A1},
      {em::psp_func_09D1C728::address, TABLE_A1},
      {em::em01_act_single_motion_62_b::address, TABLE_A1},
      {em::em01_act_single_motion_62_b::address, TABLE_A1},
      {em::em01_act_single_motion_62_b::address, TABLE_A1},
      {em::em01_act_motion59_then_next_action::address, TABLE_A1},
  };
  check_table(em::em01_group0_dispatch::address, EM01_GROUP0_CASES, 41, em::psp_func_09D28F8C::address,
              em::psp_func_09D291AC::address, cases);
}

// Nine entries for a bound of 9 fill the whole table. One handler serves both k = 4 and k = 8,
// reached through words 4 and 0.
TEST_F(Em01DispatchTest, Group1CasesCallTheirHandlers) {
  const std::vector<Case> cases = {
      {em::em01_act_approach_target_a::address, TABLE_A1},  {em::em01_act_next_action_a::address, TABLE_A1},
      {em::em01_act_next_action_b::address, TABLE_A1},      {em::em01_act_turn_to_target_a::address, TABLE_A1},
      {em::em01_act_approach_target_b::address, TABLE_A1},  {em::em01_act_turn_to_target_b::address, TABLE_A1},
      {em::em01_act_approach_target_timed::address, TABLE_A1}, {em::em01_act_step_turn_to_target::address, TABLE_A1},
      {em::em01_act_approach_target_b::address, TABLE_A1},
  };
  check_table(em::em01_group1_dispatch::address, EM01_GROUP1_CASES, 9, em::psp_func_09D291F4::address,
              em::psp_func_09D29274::address, cases);
}

TEST_F(Em01DispatchTest, Group2CasesCallTheirHandlers) {
  const u32 handlers[] = {
      em::psp_func_09D1CDB0::address, em::psp_func_09D1CEE0::address, em::em01_act_hover_turn::address,
      em::em01_act_rise_land::address, em::em01_act_leap_forward::address, em::em01_act_leap_back::address,
      em::psp_func_09D1D908::address, em::em01_act_fly_to_point_level::address, em::em01_act_leave_area::address,
      em::em01_act_fly_in::address, em::em01_act_lift_off_leave::address, em::em01_act_approach_point::address,
      em::psp_func_09D1E770::address, em::psp_func_09D1E8E0::address, em::em01_act_motion15_then_2_14::address,
      em::em01_act_motion12_then_2_15::address, em::psp_func_09D1EE38::address,
      em::em01_act_fly_to_target_then_2_17::address, em::em01_act_level_out_then_2_1::address,
      em::em01_act_fly_to_target_then_2_15::address, em::em01_act_end_at_once::address,
      em::em01_act_fly_straight_to_target::address, em::em01_act_level_out_then_2_14::address,
      em::psp_func_09D1F8F0::address, em::psp_func_09D1FB38::address, em::psp_func_09D1FC50::address,
      em::psp_func_09D1FE60::address};
  std::vector<Case> cases;
  // No case of this group sets a variant, so each handler is expected to see the table address in
  // a1.
  for (u32 h : handlers) cases.push_back({h, TABLE_A1});
  check_table(em::em01_group2_dispatch::address, EM01_GROUP2_CASES, 27, em::psp_func_09D292BC::address,
              em::psp_func_09D2945C::address, cases);
}

// Several entries share a handler and differ only in the a1 they load.
// em01_action_attack_motion_52_57, for example, appears at k = 15, 30 and 31 with a1 of 0, 1 and
// 2, reached through words 25, 10 and 9. The 40 entries fill words 40 down to 1.
TEST_F(Em01DispatchTest, Group3CasesCallTheirHandlersWithTheirVariants) {
  const std::vector<Case> cases = {
      {em::em01_act_turn_motion36::address, TABLE_A1},
      {em::psp_func_09D20140::address, TABLE_A1},
      {em::em01_act_motion36_flagged::address, TABLE_A1},
      {em::psp_func_09D20430::address, TABLE_A1},
      {em::em01_act_spin::address, TABLE_A1},
      {em::em01_act_spin::address, TABLE_A1},
      {em::em01_act_turn_motion34_48::address, TABLE_A1},
      {em::psp_func_09D20880::address, TABLE_A1},
      {em::psp_func_09D21350::address, TABLE_A1},
      {em::psp_func_09D21580::address, TABLE_A1},
      {em::psp_func_09D217C0::address, TABLE_A1},
      {em::psp_func_09D21E48::address, TABLE_A1},
      {em::em01_act_single_motion_83::address, TABLE_A1},
      {em::em01_action_spin_motion_42::address, TABLE_A1},
      {em::em01_act_approach_target_turn128::address, TABLE_A1},
      {em::em01_action_attack_motion_52_57::address, 0},
      {em::psp_func_09D22398::address, TABLE_A1},
      {em::em01_act_approach_then_spawn::address, TABLE_A1},
      {em::em01_act_single_motion_35::address, TABLE_A1},
      {em::em01_action_motion_92_93_94::address, 0},
      {em::psp_func_09D22B78::address, TABLE_A1},
      {em::em01_action_turn_and_emit::address, TABLE_A1},
      {em::em01_action_turn_emit_three::address, TABLE_A1},
      {em::em01_action_turn_emit_repeat_a::address, TABLE_A1},
      {em::em01_action_turn_emit_repeat_b::address, TABLE_A1},
      {em::em01_action_spin_motion_42::address, TABLE_A1},
      {em::em01_action_move_to_point_17::address, TABLE_A1},
      {em::em01_action_move_and_emit::address, 0},
      {em::em01_action_move_and_emit_t::address, 0},
      {em::em01_action_double_hop::address, TABLE_A1},
      {em::em01_action_attack_motion_52_57::address, 1},
      {em::em01_action_attack_motion_52_57::address, 2},
      {em::em01_action_motion_92_93_94::address, 1},
      {em::em01_action_motion_92_93_94::address, 2},
      {em::em01_action_move_and_emit::address, 1},
      {em::em01_action_move_and_emit_t::address, 1},
      {em::em01_action_turn_emit_and_hop::address, 0},
      {em::em01_action_turn_emit_and_hop::address, 1},
      {em::em01_action_turn_and_emit_once::address, TABLE_A1},
      {em::em01_action_rise_and_glide::address, TABLE_A1},
  };
  check_table(em::em01_group3_dispatch::address, EM01_GROUP3_CASES, 41, em::psp_func_09D294A4::address,
              em::psp_func_09D29714::address, cases);
}

TEST_F(Em01DispatchTest, Group4CasesCallTheirHandlersWithTheirVariants) {
  const u32 handlers[] = {
      em::em01_action_motion_60::address,          em::em01_action_motion_66::address,
      em::em01_action_motion_63::address,          em::em01_action_motion_64::address,
      em::em01_action_spin_motion_65::address,     em::em01_action_motions_69_70_71::address,
      em::em01_action_rise_and_land::address,      em::em01_action_end_to_2_15::address,
      em::em01_action_fall_to_floor::address,      em::em01_action_fall_to_floor_1206::address,
      em::em01_action_motion_61::address,          em::em01_action_motion76_to_0_33::address,
      em::em01_action_motion95_to_4_13::address,   em::em01_action_loop96_hold_2_23::address,
      em::em01_action_motion97_to_4_17::address,   em::em01_action_hold_current_motion::address,
      em::em01_action_motions_74_75_72::address,   em::em01_action_loop96_hold_2_23_b::address,
      em::em01_action_motion98_to_4_13_b::address, em::em01_action_motion98_to_4_13::address,
      em::em01_action_class18_motions69_71::address, em::em01_action_class18_motion97::address,
      em::em01_action_loop96_to_2_23::address,     em::em01_action_motion60_76::address,
      em::em01_action_rise_and_land::address};
  std::vector<Case> cases;
  for (u32 h : handlers) cases.push_back({h, TABLE_A1});
  // Entries 6 and 24 both lead to em01_action_rise_and_land and are told apart only by a1, 0 for
  // the first and 1 for the second. These indices follow the order of the handlers array, so
  // inserting a handler before them means moving them too.
  cases[6].a1 = 0;
  cases[24].a1 = 1;
  check_table(em::em01_group4_dispatch::address, EM01_GROUP4_CASES, 25, em::psp_func_09D2975C::address,
              em::psp_func_09D298DC::address, cases);
}

// em01_partner_action is reached from two entries, k = 0 and k = 3, which the reversed order
// places in words 5 and 2.
TEST_F(Em01DispatchTest, Group6CasesCallTheirHandlers) {
  const std::vector<Case> cases = {
      {em::em01_partner_action::address, TABLE_A1},   {em::em01_action_empty_a::address, TABLE_A1},
      {em::em01_action_empty_b::address, TABLE_A1},   {em::em01_partner_action::address, TABLE_A1},
      {em::em01_action_fade_out_a::address, TABLE_A1}, {em::em01_action_fade_out_b::address, TABLE_A1},
  };
  check_table(em::em01_group6_dispatch::address, EM01_GROUP6_CASES, 6, em::psp_func_09D299AC::address,
              em::psp_func_09D299FC::address, cases);
}

// These two groups pick their handler by comparing the number, with no table to fill, so
// check_table does not apply. The number is still in a1 when the handler is entered, and the
// expected lines rely on that.
TEST_F(Em01DispatchTest, Group5And7SelectorsByComparison) {
  fake_handlers({{em::em01_action_wait_and_enter::address, 0},
                 {em::em01_action_fade_out_e::address, 0},
                 {em::em01_action_fade_out_d::address, 0},
                 {em::em01_action_fade_out_c::address, 0},
                 {em::em01_action_drop_land_b::address, 0}});
  auto line = [](u32 h, u32 a1) {
    std::ostringstream s;
    s << std::hex << h << " " << a1;
    return s.str();
  };
  // Ordered by action number: index n is the handler expected for number n.
  const u32 five[] = {em::em01_action_fade_out_c::address, em::em01_action_fade_out_d::address,
                      em::em01_action_fade_out_e::address, em::em01_action_wait_and_enter::address};
  // Numbers 0 to 3 each have a handler; 4 and 5 check that the selector runs nothing just past the
  // last one.
  for (u32 n = 0; n < 6; ++n) {
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, n);
    EXPECT_EQ(run(em::em01_group5_select::address), n < 4 ? Log{line(five[n], n)} : Log{}) << n;
  }
  // 15 and 17 sit on either side of the one accepted number. 0x110 is cut to its low byte by the
  // 8-bit store, giving 0x10, so it must select the handler just as 16 does; the mask in the
  // expectation repeats that cut.
  for (u32 n : {16u, 15u, 17u, 0u, 0x110u}) {
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, n);
    EXPECT_EQ(run(em::em01_group7_select::address),
              (n & 0xFF) == 16 ? Log{line(em::em01_action_drop_land_b::address, 16)} : Log{})
        << n;
  }
}

TEST_F(Em01DispatchTest, TopDispatchCopiesThePairAndRunsTheGroupCase) {
  // Each group case runs its group's dispatcher for real, which reaches a faked handler: number 0
  // through the group's table (group 5: its number-0 handler; group 7: number 16).
  const struct {
    // A table of 0 marks groups 5 and 7, which have no table to prepare. The a1 column is the
    // table address for the other groups and the action number for these two.
    u32 table, first_case, handler, number, a1;
  } groups[8] = {
      {EM01_GROUP0_CASES, em::psp_func_09D28F8C::address, em::em01_act_rest_on_timer::address, 0, EM01_GROUP0_CASES},
      {EM01_GROUP1_CASES, em::psp_func_09D291F4::address, em::em01_act_approach_target_a::address, 0, EM01_GROUP1_CASES},
      {EM01_GROUP2_CASES, em::psp_func_09D292BC::address, em::psp_func_09D1CDB0::address, 0, EM01_GROUP2_CASES},
      {EM01_GROUP3_CASES, em::psp_func_09D294A4::address, em::em01_act_turn_motion36::address, 0, EM01_GROUP3_CASES},
      {EM01_GROUP4_CASES, em::psp_func_09D2975C::address, em::em01_action_motion_60::address, 0, EM01_GROUP4_CASES},
      {0, 0, em::em01_action_fade_out_c::address, 0, 0},
      {EM01_GROUP6_CASES, em::psp_func_09D299AC::address, em::em01_partner_action::address, 0, EM01_GROUP6_CASES},
      {0, 0, em::em01_action_drop_land_b::address, 16, 16},
  };
  std::vector<Case> cases;
  for (const auto& g : groups) cases.push_back({g.handler, 0});
  fake_handlers(cases);
  // Handlers are now entered below two open frames, the top-level dispatcher's and the group
  // dispatcher's, 16 bytes each.
  depth = 32;
  psp_store_u32(GAME_STATE_PTR, GAME_STATE);
  for (u32 g = 0; g < 8; ++g) {
    SCOPED_TRACE(g);
    if (groups[g].table) psp_store_u32(groups[g].table, groups[g].first_case);
    // Group case entries are also 16 bytes apart, so group 3 goes to the base plus 48. The words
    // are written in natural order here; the check after the loop breaks that order.
    psp_store_u32(EM01_GROUP_CASES + 4 * g, em::psp_func_09D2A5D0::address + 16 * g);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, g);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, groups[g].number);
    // Seeded with a value no group uses, so the later check passes only if the dispatcher wrote
    // the byte. Without it, group 0 could match memory that was zero already.
    psp_store_u8(ACTOR + GAME_ACTOR_LAST_GROUP, 0xEE);
    std::ostringstream s;
    s << std::hex << groups[g].handler << " " << groups[g].a1;
    EXPECT_EQ(run(em::em01_top_action_dispatch::address), Log{s.str()});
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_GROUP), g);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_SUBACTION), groups[g].number);
  }
  // The group cases are reached through the table's words, not by the group's own number.
  psp_store_u32(EM01_GROUP_CASES + 4 * 2, em::psp_func_09D2A5D0::address + 16 * 7);
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 2);
  // Group 2 now leads to the case of group 7, whose selector accepts only 16. The handler
  // therefore runs with a1 of 16, logged as hex 10.
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 16);
  std::ostringstream s;
  s << std::hex << em::em01_action_drop_land_b::address << " 10";
  EXPECT_EQ(run(em::em01_top_action_dispatch::address), Log{s.str()});
  // 8 is the first group past the table. No handler may run, yet the group and number must still
  // be copied, so the copy does not depend on the group being in range.
  for (u32 g : {8u, 9u, 255u}) {
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, g);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 4);
    EXPECT_EQ(run(em::em01_top_action_dispatch::address), Log{}) << g;
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_GROUP), g);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_SUBACTION), 4u);
  }
}

// The adjustment needs group 2, number 13 and an area class of 14 or 15. The class is the area
// number when its variant word is 0xFFFF, otherwise the variant: area 3 with variant 15 is
// adjusted, while area 15 with variant 3 is not. The remaining rows each break one condition, with
// a wrong number, a wrong group, or class 13 or 16 just outside the range.
TEST_F(Em01DispatchTest, TopDispatchAdjustsAction2_13InAreaClasses14And15) {
  psp_store_u32(GAME_STATE_PTR, GAME_STATE);
  const struct {
    u32 group, number, area, variant;
    bool adjusted;
  } cases[] = {{2, 13, 14, 0xFFFF, true}, {2, 13, 15, 0xFFFF, true}, {2, 13, 3, 15, true},
               {2, 13, 3, 14, true},      {2, 13, 15, 3, false},     {2, 13, 16, 0xFFFF, false},
               {2, 12, 15, 0xFFFF, false}, {3, 13, 15, 0xFFFF, false}, {2, 13, 13, 0xFFFF, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.area);
    // Both fields start at 9, which differs from the 5 the adjustment writes, so a skipped
    // adjustment and a performed one can be told apart. They are reset for each row because an
    // earlier row may have left 5 behind.
    psp_store_u8(ACTOR + GAME_ACTOR_AREA_POINT_BLOCK, 9);
    psp_store_u16(ACTOR + GAME_ACTOR_SCAN_HOLD, 9);
    psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, c.area);
    // The variant table holds one 16-bit word per area, hence the stride of 2.
    psp_store_u16(MAP_VARIANT_TABLE + 2 * c.area, c.variant);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, c.group);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, c.number);
    // The group case itself is not of interest here: the table's word leads to a fake.
    psp_store_u32(EM01_GROUP_CASES + 4 * c.group, 0x08D60000);
    // The dispatcher reaches a group case with its own 16-byte frame still open and its return
    // address saved at offset 12. The fake has to restore ra and sp itself; otherwise control
    // would not get back to the dispatcher's caller with a balanced stack.
    fake_fn(0x08D60000, [this] {  // a group case closes the dispatcher's frame
      reg(R_RA) = psp_load_u32(reg(R_SP) + 12);
      reg(R_SP) += 16;
    });
    // The returned log is ignored because this fake writes nothing to it; only the two actor
    // fields matter.
    run(em::em01_top_action_dispatch::address);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_AREA_POINT_BLOCK), c.adjusted ? 5u : 9u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SCAN_HOLD), c.adjusted ? 5u : 9u);
  }
}

}  // namespace
