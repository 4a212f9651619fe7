/*
 * Checks that the action-number dispatchers of sets 0 to 4 call the right routine. The fixture
 * replaces the routines with logging fakes, writes the action pair into the actor, runs a
 * dispatcher in guest registers and compares the call log with the expected routine. Sets 0, 1 and
 * 3 jump through a table in guest memory, so their tests fill that table before the first
 * dispatch; sets 2 and 4 compare the number directly and need none. Fakes must be in place before
 * a dispatcher runs, and the log holds the calls of the latest dispatch only.
 */
#include "game/game_task/resident_family_1/resident_t_test_fixture.h"

using namespace rt_test;

namespace {

// Describes one table-driven dispatcher, with its own address and the guest address of its jump
// table.
struct Table {
  u32 dispatcher, table;
  std::vector<u32> cases;     // the case entries in guest order
  // Runs parallel to cases: routines[i] is what the entry at cases[i] calls, so both lists need
  // the same length and order.
  std::vector<u32> routines;  // what each calls
};

class ResidentTDispatchTest : public ResidentTTest {
 protected:
  // The checks in each fake run at the moment of the call, while the dispatcher's frame is still
  // open; after the return the stack pointer has moved back and the slot could not be found this
  // way.
  void fake_routines(const std::vector<u32>& routines) {
    for (const u32 r : routines) {
      fake_logged(r, "", [this] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        // The case runs inside the dispatcher's frame, its return address at +12.
        EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
      });
    }
  }
  // Runs one update for the pair at +664/+665. The pattern in a1 survives unless the dispatcher
  // loads a1 itself, which lets callers tell a passed variant from an untouched register. The
  // final stack check shows that the 16-byte frame was closed on the path taken, including the one
  // that calls nothing.
  void dispatch(u32 fn, u32 set, u32 number) {
    call_log.clear();
    psp_store_u8(ACTOR + 664, set);
    psp_store_u8(ACTOR + 665, number);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0xA1A1A1A1;
    run(fn);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  // Fills the table in reverse so that a wrong index shows, then checks every number.
  // `bound` numbers lead through the table; the entries past the cases lead to the first case.
  void check_table(const Table& t, u32 set, u32 bound) {
    // With 13 cases, number 0 finds cases[12] and must log routines[12], while number 12 must log
    // routines[0]. Numbers from n up to the bound are table entries without a case of their own.
    const u32 n = static_cast<u32>(t.cases.size());
    for (u32 i = 0; i < n; ++i) psp_store_u32(t.table + 4 * i, t.cases[n - 1 - i]);
    for (u32 i = n; i < bound; ++i) psp_store_u32(t.table + 4 * i, t.cases[0]);
    fake_routines(t.routines);
    // Goes three numbers past the bound, so the range check is tried at the bound itself and just
    // above it.
    for (u32 number = 0; number < bound + 3; ++number) {
      SCOPED_TRACE(number);
      dispatch(t.dispatcher, set, number);
      if (number >= n && number < bound) {
        // Asserts the size before indexing, since reading entry 0 of an empty log would be
        // undefined.
        ASSERT_EQ(call_log.size(), 1u);
        EXPECT_EQ(call_log[0].fn, t.routines[0]);
        continue;
      }
      if (number >= bound) {
        EXPECT_TRUE(call_log.empty());
        continue;
      }
      ASSERT_EQ(call_log.size(), 1u);
      EXPECT_EQ(call_log[0].fn, t.routines[n - 1 - number]);
      EXPECT_EQ(call_log[0].a[1], 0xA1A1A1A1u);
    }
  }
};

TEST_F(ResidentTDispatchTest, Set0RunsItsCasesAndCopiesThePair) {
  const Table t{gt::resident_d_run_set0_action::address,
                0x09C0DB70,
                {0x09aff5ec, 0x09aff5fc, 0x09aff60c, 0x09aff61c, 0x09aff62c, 0x09aff63c, 0x09aff64c, 0x09aff65c,
                 0x09aff66c, 0x09aff67c, 0x09aff68c, 0x09aff69c, 0x09aff6ac},
                {gt::resident_d_play1_until_stop::address, gt::resident_d_turn_to_anchor_timed::address,
                 gt::resident_d_play3_timed::address, gt::resident_d_play2_then_7_kept::address,
                 gt::resident_d_play4_timed::address, gt::resident_d_play5_until_stop::address,
                 gt::resident_d_play6_until_stop::address, gt::resident_d_play63_slide_then_68::address,
                 gt::resident_d_play66_raise_gauge0::address, gt::resident_d_play30_until_stop::address,
                 gt::resident_d_play35_until_stop::address, gt::resident_d_play13_fade_out::address,
                 gt::resident_d_play32_until_stop::address}};
  // 13 cases against a bound of 14: number 13 passes the range check and lands on the first case
  // through the filler entry.
  check_table(t, 0, 14);
  // The copies are written whatever the number.
  dispatch(t.dispatcher, 7, 13);
  EXPECT_EQ(call_log.size(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1120), 7u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1121), 13u);
  // 200 fails the range check, yet the pair is still copied because the dispatcher stores it
  // before testing the number.
  dispatch(t.dispatcher, 9, 200);
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(psp_load_u8(ACTOR + 1120), 9u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1121), 200u);
}

TEST_F(ResidentTDispatchTest, Set1RunsItsCases) {
  const Table t{gt::resident_d_run_set1_action::address,
                0x09C0DBA8,
                {0x09b00234, 0x09b00244, 0x09b00254, 0x09b00264, 0x09b00274, 0x09b00284, 0x09b00294, 0x09b002a4,
                 0x09b002b4, 0x09b002c4, 0x09b002d4},
                {gt::resident_d_turn_to_target_point_timed::address, gt::resident_d_scan_and_turn::address,
                 gt::resident_d_fixed_turn_plus::address, gt::resident_d_fixed_turn_minus::address,
                 gt::resident_d_turn_to_point::address, gt::resident_d_walk_to_point_timed::address,
                 gt::resident_d_turn_away_from_point::address, gt::resident_d_turn_away_from_point_quick::address,
                 gt::resident_d_walk_to_point::address, gt::resident_d_end_action_at_once::address,
                 gt::resident_d_turn_with_turn_motions::address}};
  check_table(t, 1, 11);
  // The set number was 1 in these runs, so a copy would have left 1 here.
  EXPECT_EQ(psp_load_u8(ACTOR + 1120), 0u);  // only set 0 copies the pair
}

// Fills the table in plain order and loops by itself, because check_table expects a1 untouched for
// every case, whereas actions 3 and 4 share a routine and differ only in a1.
TEST_F(ResidentTDispatchTest, Set3MarksTheActorAndPassesTheVariant) {
  const u32 routines[7] = {gt::resident_d_play60_reset_hp::address,    gt::resident_d_side_step_minus::address,
                           gt::resident_d_side_step_plus::address,     gt::resident_d_step_hold_sequence::address,
                           gt::resident_d_step_hold_sequence::address, gt::resident_d_random_side_step::address,
                           gt::resident_d_gauge2_step_sequence::address};
  const u32 cases[7] = {0x09b016a8, 0x09b016b8, 0x09b016c8, 0x09b016d8, 0x09b016e8, 0x09b016f8, 0x09b01708};
  for (u32 i = 0; i < 7; ++i) psp_store_u32(0x09C0DBF0 + 4 * i, cases[i]);
  fake_routines(std::vector<u32>(routines, routines + 7));
  const u32 a1[7] = {0xA1A1A1A1, 0xA1A1A1A1, 0xA1A1A1A1, 0, 1, 0xA1A1A1A1, 0xA1A1A1A1};
  for (u32 number = 0; number < 9; ++number) {
    SCOPED_TRACE(number);
    // Rewritten each round so that the mark must come from this dispatch. 0xF0 becoming 0xF1 also
    // shows that the other bits are kept, and numbers 7 and 8 are marked although they call
    // nothing.
    psp_store_u32(ACTOR + 1040, 0xF0);
    dispatch(gt::resident_d_run_set3_action::address, 3, number);
    EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0xF1u);
    if (number >= 7) {
      EXPECT_TRUE(call_log.empty());
      continue;
    }
    ASSERT_EQ(call_log.size(), 1u);
    EXPECT_EQ(call_log[0].fn, routines[number]);
    EXPECT_EQ(call_log[0].a[1], a1[number]);
  }
}

TEST_F(ResidentTDispatchTest, Sets2And4CallByNumber) {
  const u32 set2[5] = {gt::resident_d_play31_until_stop::address, gt::resident_d_play6_then_36::address,
                       gt::resident_d_turn_in_place_37::address, gt::resident_d_play36::address,
                       gt::resident_d_play2_then_7::address};
  fake_routines(std::vector<u32>(set2, set2 + 5));
  for (u32 number = 0; number < 7; ++number) {
    SCOPED_TRACE(number);
    dispatch(gt::resident_d_run_set2_action::address, 2, number);
    if (number >= 5) {
      EXPECT_TRUE(call_log.empty());
    } else {
      ASSERT_EQ(call_log.size(), 1u);
      EXPECT_EQ(call_log[0].fn, set2[number]);
    }
  }
  const u32 set4[4] = {gt::resident_d_linked_rest_sequence::address, gt::resident_d_linked_rest_sequence::address,
                       gt::vanish_fade_action::address, gt::resident_d_wait_record_then_idle::address};
  // Starts at the second entry because the first two name the same routine, which needs faking
  // once.
  fake_routines(std::vector<u32>(set4 + 1, set4 + 4));
  const u32 a1[4] = {0, 1, 0xA1A1A1A1, 0xA1A1A1A1};
  for (u32 number = 0; number < 6; ++number) {
    SCOPED_TRACE(number);
    // Cleared each round so that the 10s must be written by this dispatch, also for numbers 4 and
    // 5, which run no routine.
    psp_store_u16(ACTOR + 862, 0);
    psp_store_u16(ACTOR + 698, 0);
    dispatch(gt::resident_d_run_set4_action::address, 4, number);
    EXPECT_EQ(psp_load_u16(ACTOR + 862), 10u);
    EXPECT_EQ(psp_load_u16(ACTOR + 698), 10u);
    if (number >= 4) {
      EXPECT_TRUE(call_log.empty());
    } else {
      ASSERT_EQ(call_log.size(), 1u);
      EXPECT_EQ(call_log[0].fn, set4[number]);
      EXPECT_EQ(call_log[0].a[1], a1[number]);
    }
  }
}

}  // namespace
