// The set dispatchers of em55's action sets 1, 3 and 4: each number's handler (and mode), the
// bounds past which nothing runs, and the empty routine of set 2.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em55.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em55/globals.h"

namespace {

namespace em = game::em55;

// Each test hands check one dispatcher, the guest address of its jump table and an ordered case
// list in which a case's position is its action number. check puts logging fakes in place of the
// handlers, fills the table from the cases, then stores each number in the actor and calls the
// dispatcher, so the call log shows where that number led. Inserting or reordering a case
// therefore shifts the number tested by every later one.
constexpr u32 MONSTER = 0x08C00000;
// Serves twice: it is loaded into a1 before each call, and in a case it means that a1 is not
// compared.
constexpr u32 NO_MODE = 0xFFFF;

// block is the code address written to the jump table, handler the routine that must then be
// entered.
struct Case {
  u32 block, handler, mode;
};

class Em55SetDispatchTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em55::kit_register_module);
  }

  // Runs every number below `bound` + 2 through the dispatcher and checks that each runs its
  // handler once, with its mode in a1, and numbers from the bound on run nothing.
  void check(u32 dispatcher, u32 table, const std::vector<Case>& cases) {
    // Several numbers can share a handler, so the list is reduced to distinct addresses and each
    // is faked once.
    std::vector<u32> handlers;
    for (const Case& c : cases) {
      bool seen = false;
      for (u32 h : handlers) seen = seen || h == c.handler;
      if (!seen) handlers.push_back(c.handler);
    }
    for (u32 h : handlers) fake_logged(h, "handler");
    // Entries past the last case are not written, so the two extra numbers must be stopped by the
    // dispatcher's own bound, not by the table.
    for (u32 n = 0; n < cases.size(); ++n) psp_store_u32(table + 4 * n, cases[n].block);
    for (u32 n = 0; n < cases.size() + 2; ++n) {
      call_log.clear();
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, n);
      reg(R_A0) = MONSTER;
      // A mode of 0 must come from the dispatcher: without this, a 0 left in a1 by an earlier call
      // would pass.
      reg(R_A1) = NO_MODE;
      call(dispatcher);
      if (n >= cases.size()) {
        EXPECT_TRUE(call_log.empty()) << n;
        continue;
      }
      // ASSERT rather than EXPECT, because the next lines index call_log[0] and an empty log must
      // end the test first.
      ASSERT_EQ(logged_fns(), std::vector<u32>{cases[n].handler}) << n;
      EXPECT_EQ(call_log[0].arg(0), MONSTER) << n;
      if (cases[n].mode != NO_MODE) { EXPECT_EQ(call_log[0].arg(1), cases[n].mode) << n; }
    }
  }
};

TEST_F(Em55SetDispatchTest, SetOne) {
  check(em::em55_action_set1_dispatch::address, EM55_SET1_CASES,
        {{0x09d1be44, em::em55_walk_to_point_a::address, NO_MODE},
         {0x09d1be54, em::em55_back_to_point_a::address, NO_MODE},
         {0x09d1be64, em::em55_walk_to_point_b::address, NO_MODE},
         {0x09d1be74, em::em55_back_to_point_b::address, NO_MODE},
         {0x09d1be84, em::em55_turn_toward_target_a::address, NO_MODE},
         {0x09d1be94, em::em55_turn_toward_target_b::address, NO_MODE},
         {0x09d1bea4, em::em55_turn_away_from_target_b::address, NO_MODE},
         {0x09d1beb4, em::em55_turn_away_from_target_a::address, NO_MODE}});
}

// Eleven cases, so 11 and 12 must run nothing. Numbers 1, 9 and 10 share a handler and differ by
// mode 0, 1 and 2.
TEST_F(Em55SetDispatchTest, SetThree) {
  check(em::em55_action_set3_dispatch::address, EM55_SET3_CASES,
        {{0x09d1cb7c, em::em55_class28_spread_action::address, NO_MODE},
         {0x09d1cb8c, em::em55_class28_area_action::address, 0},
         {0x09d1cb9c, em::em55_motion41_event_action::address, NO_MODE},
         {0x09d1cbac, em::em55_motion16_event_action::address, 0},
         {0x09d1cbbc, em::em55_play_motion_10::address, NO_MODE},
         {0x09d1cbcc, em::em55_play_motion_11::address, NO_MODE},
         {0x09d1cbdc, em::em55_play_motion_12::address, NO_MODE},
         {0x09d1cbec, em::em55_play_motion_42::address, NO_MODE},
         {0x09d1cbfc, em::em55_motion16_event_action::address, 1},
         {0x09d1cc0c, em::em55_class28_area_action::address, 1},
         {0x09d1cc1c, em::em55_class28_area_action::address, 2}});
}

// Numbers 17 to 20 repeat the handlers and modes of 2 to 5. In em55_status_update's part scan,
// part index 3 gives 3 - 1 = 2 or 3 + 14 = 17, and both reach b55 with mode 1.
TEST_F(Em55SetDispatchTest, SetFour) {
  const u32 b21 = em::em55_begin_motion_21::address, b51 = em::em55_begin_motion_51::address;
  const u32 b55 = em::em55_begin_motion_55_58::address, h52 = em::em55_hold_motion_52_54::address;
  const u32 h22 = em::em55_hold_motion_22_24::address, h49 = em::em55_hold_motion_49_54::address;
  check(em::em55_action_set4_dispatch::address, EM55_SET4_CASES,
        {{0x09d1d1cc, b21, NO_MODE}, {0x09d1d1dc, b51, NO_MODE}, {0x09d1d1ec, b55, 1},       {0x09d1d1fc, b55, 3},
         {0x09d1d20c, b55, 0},       {0x09d1d21c, b55, 2},       {0x09d1d22c, h52, NO_MODE}, {0x09d1d23c, h22, NO_MODE},
         {0x09d1d24c, h49, NO_MODE}, {0x09d1d25c, b21, NO_MODE}, {0x09d1d26c, b21, NO_MODE}, {0x09d1d27c, b21, NO_MODE},
         {0x09d1d28c, b21, NO_MODE}, {0x09d1d29c, h22, NO_MODE}, {0x09d1d2ac, h22, NO_MODE}, {0x09d1d2bc, h22, NO_MODE},
         {0x09d1d2cc, h22, NO_MODE}, {0x09d1d2dc, b55, 1},       {0x09d1d2ec, b55, 3},       {0x09d1d2fc, b55, 0},
         {0x09d1d30c, b55, 2},       {0x09d1d31c, h52, NO_MODE}});
}

// There is no log or register to compare: the test passes when the call returns.
TEST_F(Em55SetDispatchTest, SetTwoIsEmpty) {
  reg(R_A0) = MONSTER;
  call(em::em55_action_set2_empty::address);
}

}  // namespace
