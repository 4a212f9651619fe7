/*
 * Runs the three dispatchers against faked action routines and checks which routine each action
 * number reaches and what it receives in a1. Each test lists the expected results in action-number
 * order and passes them to one shared check, which writes the jump table into emulated memory,
 * sets the actor's action byte and runs the dispatcher. The fakes record their calls in the
 * fixture's call_log, which is cleared before every run so that it describes one dispatch only.
 * Numbers past the end of the table are run as well and must call nothing.
 */
#include <string>
#include <vector>

#include "game/game_task/resident_family_4/family4_test_fixture.h"

namespace gt = game::game_task;

namespace {

// A separate marker is needed because 0 is a real variant.
constexpr u32 NONE = 0xFFFFFFFF;  // the case passes no variant: a1 keeps the table's address

// One expected dispatch; its index in the list is the action number.
struct Served {
  u32 routine, a1;
};

class Family4DispatchTest : public Family4Test {
 protected:
  // The fake stands in for the routine and checks on each call that the dispatcher passed the
  // actor through in a0.
  void serve(u32 routine) {
    fake_logged(routine, "", [this] { EXPECT_EQ(reg(R_A0), ACTOR); });
  }
  // Runs the dispatcher for every number of its table (each word pointing at its case entry) and
  // checks the routine and variant each case entry hands on.
  void check_table(u32 dispatcher, u32 table, u32 first_case, const std::vector<Served>& served) {
    // A routine that serves several numbers is registered again for each of its rows, with the
    // same check.
    for (const Served& s : served) serve(s.routine);
    // Entries are 16 bytes apart, so for set 0 number 2 gets 0x09b35674 + 32 = 0x09b35694. The
    // rows must therefore follow the order of the case entries.
    for (u32 n = 0; n < served.size(); ++n) psp_store_u32(table + 4 * n, first_case + 16 * n);
    for (u32 n = 0; n < served.size(); ++n) {
      call_log.clear();
      // 665 is the offset in the actor of the byte the dispatcher reads as its action number.
      put8(665, n);
      reg(R_A0) = ACTOR;
      // This value is neither a table address nor a listed variant, so an a1 the dispatcher failed
      // to set would show up.
      reg(R_A1) = 0x5555;
      run(dispatcher);
      // The dispatcher has to release its whole 16-byte frame on the way out.
      EXPECT_EQ(reg(R_SP), STACK_TOP);
      // Exactly one call also proves that a case does not run on into the next one. It is an
      // ASSERT because the lines below index call_log[0], which needs an element.
      ASSERT_EQ(call_log.size(), 1u) << n;
      EXPECT_EQ(call_log[0].fn, served[n].routine) << n;
      // Without a variant, a1 must still hold the table's address that the dispatcher loaded
      // before its jump.
      EXPECT_EQ(call_log[0].a[1], served[n].a1 == NONE ? table : served[n].a1) << n;
    }
    // The list's size is the first number out of range, 46 for set 0, and 255 is the largest a
    // byte can hold. No table word is written for these, so the range check has to stop them
    // before the load.
    for (const u32 n : {static_cast<u32>(served.size()), 200u, 255u}) {
      call_log.clear();
      put8(665, n);
      reg(R_A0) = ACTOR;
      reg(R_A1) = 0x5555;
      run(dispatcher);
      EXPECT_TRUE(call_log.empty()) << n;
      // The early exit comes before a1 is loaded with the table's address.
      EXPECT_EQ(reg(R_A1), 0x5555u);
      EXPECT_EQ(reg(R_SP), STACK_TOP);
    }
  }
};

// The 46 rows match SET0_COUNT; a missing row at the end would make number 45 count as out of
// range and fail the empty-log check.
TEST_F(Family4DispatchTest, SetZeroCases) {
  const std::vector<Served> served = {
      {gt::family4_action_nothing::address, NONE},
      {gt::family4_action_motion1_mark_done::address, NONE},
      {gt::family4_action_motion1_countdown::address, NONE},
      {gt::family4_action_rest_with_recovery::address, NONE},
      {gt::family4_action_motion32::address, NONE},
      {gt::family4_action_rest_countdown::address, 0},
      {gt::family4_action_motion51::address, NONE},
      {gt::family4_action_motion52_events::address, 0},
      {gt::family4_action_turn_round::address, 0},
      {gt::family4_action_turn_round::address, 1},
      {gt::family4_action_motion62::address, NONE},
      {gt::family4_action_recover_hp::address, NONE},
      {gt::family4_action_turn_and_recover::address, 0},
      {gt::family4_action_motion87::address, NONE},
      {gt::family4_action_motion_by_kind::address, NONE},
      {gt::family4_action_loop_to_frame::address, 1},
      {gt::family4_action_motion85::address, NONE},
      {gt::family4_action_motion86_spawn::address, NONE},
      {gt::family4_action_pause10::address, NONE},
      {gt::family4_action_rest_with_cues::address, 0},
      {gt::family4_action_motion52_events::address, 1},
      {gt::family4_action_motion52_events::address, 2},
      {gt::family4_action_motion59_or_52::address, NONE},
      {gt::family4_action_motion89::address, NONE},
      {gt::family4_action_hold_kind_motion4::address, NONE},
      {gt::family4_action_motion62::address, NONE},
      {gt::family4_action_motion32::address, NONE},
      {gt::family4_action_motion62::address, NONE},
      {gt::family4_action_turn_and_recover::address, 1},
      {gt::family4_action_turn_and_recover::address, 1},
      {gt::family4_action_turn_and_recover::address, 1},
      {gt::family4_action_turn_and_recover::address, 1},
      {gt::family4_action_motion86_emit::address, NONE},
      {gt::family4_action_turn_and_recover::address, 0},
      {gt::family4_action_reload_kind_params::address, NONE},
      {gt::family4_action_motion52_events::address, 0},
      {gt::family4_action_rest_with_cues::address, 1},
      {gt::family4_action_rest_countdown::address, 1},
      {gt::family4_action_motion32::address, NONE},
      {gt::family4_action_loop_to_frame::address, 0},
      {gt::family4_action_motion52_events::address, 0},
      {gt::family4_action_motion52_events::address, 0},
      {gt::family4_action_wait_for_partner::address, 0},
      {gt::family4_action_wait_for_partner::address, 1},
      {gt::family4_action_rest_with_cues::address, 2},
      {gt::family4_action_rest_with_cues::address, 3},
  };
  // The arguments are the dispatcher, its table's address and its first case entry, from which the
  // other entries are computed.
  check_table(gt::family4_dispatch_actions_a::address, 0x09C0EB18, 0x09b35674, served);
}

TEST_F(Family4DispatchTest, SetOneCases) {
  const std::vector<Served> served = {
      {gt::family4_action_turn_by_table::address, 0},     {gt::family4_action_move_distance::address, 0},
      {gt::family4_action_move_distance::address, 1},     {gt::family4_action_turn_by_table_b::address, 0},
      {gt::family4_action_motion12_or_15::address, 0},    {gt::family4_action_motion14_or_13::address, 0},
      {gt::family4_action_motion16::address, NONE},       {gt::family4_action_motion10::address, NONE},
      {gt::family4_action_turn_by_table_b::address, 1},   {gt::family4_action_turn_by_table::address, 1},
      {gt::family4_action_turn_by_table_b::address, 2},   {gt::family4_action_approach_target::address, 0},
      {gt::family4_action_approach_target::address, 1},   {gt::family4_action_approach_target::address, 2},
      {gt::family4_action_approach_target::address, 3},   {gt::family4_action_motion10::address, NONE},
      {gt::family4_action_motion12_or_15::address, 1},    {gt::family4_action_motion14_or_13::address, 1},
  };
  // Set 1's table starts 46 * 4 = 0xB8 bytes after set 0's, directly behind its last word.
  check_table(gt::family4_dispatch_actions_b::address, 0x09C0EBD0, 0x09b3606c, served);
}

// Here the out-of-range numbers, from 27 up, leave through the reload of ra, and the same checks
// on a1 and the stack pointer must hold.
TEST_F(Family4DispatchTest, SetTwoCases) {
  const std::vector<Served> served = {
      {gt::family4_action_jump::address, 0},
      {gt::family4_action_jump_52_62_85::address, 0},
      {gt::family4_action_motion21::address, NONE},
      {gt::family4_action_pause30::address, NONE},
      {gt::family4_action_motion22_spawns::address, 0},
      {gt::family4_action_turn_to_point::address, 0},
      {gt::family4_action_run_distance::address, 0},
      {gt::family4_action_pause90::address, NONE},
      {gt::family4_action_jump_to_other_area::address, NONE},
      {gt::family4_action_drop_in::address, NONE},
      {gt::family4_action_motion22_spawns::address, 1},
      {gt::family4_action_exit_area::address, NONE},
      {gt::family4_action_jump::address, 1},
      {gt::family4_action_pause_random::address, NONE},
      {gt::family4_action_jump_52_62_85::address, 1},
      {gt::family4_action_jump_52_62_85::address, 2},
      {gt::family4_action_jump::address, 2},
      {gt::family4_action_motion22_point_entry::address, NONE},
      {gt::family4_action_motion22_timed::address, NONE},
      {gt::family4_action_jump_52_62_85::address, 3},
      {gt::family4_action_jump_52_62_85::address, 4},
      {gt::family4_action_run_distance::address, 0},
      {gt::family4_action_run_distance::address, 0},
      {gt::family4_action_turn_to_point::address, 1},
      {gt::family4_action_run_distance::address, 1},
      {gt::family4_action_run_distance::address, 1},
      {gt::family4_action_run_distance::address, 1},
  };
  check_table(gt::family4_dispatch_actions_c::address, 0x09C0EC18, 0x09b37e44, served);
}

}  // namespace
