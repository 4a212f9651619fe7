// The em02 monster's action-group dispatchers: every call row of groups 0, 2, 3 and 4 with its
// handler and selector, the bounds of the tables, and the comparisons of groups 1 and 5.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em02.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em02/globals.h"

namespace {

namespace em = game::em02;

// Guest address of the monster's actor record. run() writes the action-number byte into it, and
// the fake handlers expect this same address in a0, so a dispatcher has to hand its own a0 through
// unchanged.
constexpr u32 MONSTER = 0x08C00000;

// One expected call. The dispatcher takes word number action of table and jumps to the address
// found there, row, where the call to handler is made. On arrival a1 holds either the table's own
// address (table_in_a1 true, and selector is then not looked at) or the selector, which lets one
// handler serve several actions.
struct Row {
  u32 dispatcher, table, count, action, row, handler;
  bool table_in_a1;
  u32 selector;
};

// The list is used twice: SetUp builds the guest jump tables from it, and EveryRowCallsItsHandler
// reads its expectations from it, so a changed entry alters both. Within a group the row addresses
// lie 16 bytes apart: group 0 action 3 is 0x09d24504 + 3 * 16 = 0x09d24534. Handlers may repeat.
// psp_func_09D21BE0 serves eleven actions of group 3, told apart by selectors 0 to 4 and 8 to 13,
// while actions 10 and 16 of group 2 share both handler and selector and differ only in their row
// address.
const Row ROWS[] = {
    {em::psp_func_09D244D0::address, EM02_GROUP0_ROWS, 7, 0, 0x09d24504, em::em02_action_layers_timed::address, true, 0},
    {em::psp_func_09D244D0::address, EM02_GROUP0_ROWS, 7, 1, 0x09d24514, em::em02_action_play_1::address, true, 0},
    {em::psp_func_09D244D0::address, EM02_GROUP0_ROWS, 7, 2, 0x09d24524, em::em02_action_play_30::address, true, 0},
    {em::psp_func_09D244D0::address, EM02_GROUP0_ROWS, 7, 3, 0x09d24534, em::em02_action_play_32::address, true, 0},
    {em::psp_func_09D244D0::address, EM02_GROUP0_ROWS, 7, 4, 0x09d24544, em::em02_action_play_34_timed::address, true, 0},
    {em::psp_func_09D244D0::address, EM02_GROUP0_ROWS, 7, 5, 0x09d24554, em::em02_action_play_8_state2::address, true, 0},
    {em::psp_func_09D244D0::address, EM02_GROUP0_ROWS, 7, 6, 0x09d24564, em::em02_action_play_8::address, true, 0},
    {em::psp_func_09D245E0::address, EM02_GROUP2_ROWS, 18, 0, 0x09d24614, em::em02_action_play_9_move::address, false, 0},
    {em::psp_func_09D245E0::address, EM02_GROUP2_ROWS, 18, 1, 0x09d24624, em::em02_action_land::address, true, 0},
    {em::psp_func_09D245E0::address, EM02_GROUP2_ROWS, 18, 2, 0x09d24634, em::em02_action_hover::address, true, 0},
    {em::psp_func_09D245E0::address, EM02_GROUP2_ROWS, 18, 3, 0x09d24644, em::em02_action_hover_turn::address, false, 0},
    {em::psp_func_09D245E0::address, EM02_GROUP2_ROWS, 18, 4, 0x09d24654, em::em02_action_fly_to_target_pitched::address, true, 0},
    {em::psp_func_09D245E0::address, EM02_GROUP2_ROWS, 18, 5, 0x09d24664, em::em02_action_rise_above_target::address, true, 0},
    {em::psp_func_09D245E0::address, EM02_GROUP2_ROWS, 18, 6, 0x09d24674, em::em02_action_fly_to_target_direct::address, true, 0},
    {em::psp_func_09D245E0::address, EM02_GROUP2_ROWS, 18, 7, 0x09d24684, em::em02_action_descend::address, true, 0},
    {em::psp_func_09D245E0::address, EM02_GROUP2_ROWS, 18, 8, 0x09d24694, em::em02_action_ascend::address, true, 0},
    {em::psp_func_09D245E0::address, EM02_GROUP2_ROWS, 18, 9, 0x09d246a4, em::em02_action_fly_to_target_level::address, true, 0},
    {em::psp_func_09D245E0::address, EM02_GROUP2_ROWS, 18, 10, 0x09d246b4, em::em02_action_fly_to_target::address, false, 0},
    {em::psp_func_09D245E0::address, EM02_GROUP2_ROWS, 18, 11, 0x09d246c4, em::em02_action_take_off::address, true, 0},
    {em::psp_func_09D245E0::address, EM02_GROUP2_ROWS, 18, 12, 0x09d246d4, em::em02_action_fly_to_target::address, false, 1},
    {em::psp_func_09D245E0::address, EM02_GROUP2_ROWS, 18, 13, 0x09d246e4, em::em02_action_hover_turn::address, false, 1},
    {em::psp_func_09D245E0::address, EM02_GROUP2_ROWS, 18, 14, 0x09d246f4, em::em02_action_land_fixed::address, true, 0},
    {em::psp_func_09D245E0::address, EM02_GROUP2_ROWS, 18, 15, 0x09d24704, em::em02_action_play_9_move::address, false, 1},
    {em::psp_func_09D245E0::address, EM02_GROUP2_ROWS, 18, 16, 0x09d24714, em::em02_action_fly_to_target::address, false, 0},
    {em::psp_func_09D245E0::address, EM02_GROUP2_ROWS, 18, 17, 0x09d24724, em::psp_func_09D21700::address, true, 0},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 0, 0x09d2476c, em::psp_func_09D21920::address, false, 0},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 1, 0x09d2477c, em::psp_func_09D219C0::address, true, 0},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 2, 0x09d2478c, em::psp_func_09D21A40::address, true, 0},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 3, 0x09d2479c, em::psp_func_09D21B10::address, true, 0},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 4, 0x09d247ac, em::psp_func_09D21BE0::address, false, 0},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 5, 0x09d247bc, em::psp_func_09D21D48::address, false, 0},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 6, 0x09d247cc, em::psp_func_09D21F88::address, true, 0},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 7, 0x09d247dc, em::psp_func_09D220B8::address, true, 0},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 8, 0x09d247ec, em::psp_func_09D22208::address, true, 0},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 9, 0x09d247fc, em::psp_func_09D222C8::address, true, 0},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 10, 0x09d2480c, em::psp_func_09D21D48::address, false, 1},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 11, 0x09d2481c, em::psp_func_09D21D48::address, false, 2},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 12, 0x09d2482c, em::psp_func_09D22500::address, true, 0},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 13, 0x09d2483c, em::psp_func_09D22698::address, true, 0},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 14, 0x09d2484c, em::psp_func_09D21BE0::address, false, 1},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 15, 0x09d2485c, em::psp_func_09D21BE0::address, false, 2},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 16, 0x09d2486c, em::psp_func_09D21BE0::address, false, 3},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 17, 0x09d2487c, em::psp_func_09D21BE0::address, false, 4},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 18, 0x09d2488c, em::psp_func_09D22CA8::address, false, 4},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 19, 0x09d2489c, em::psp_func_09D21920::address, false, 1},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 20, 0x09d248ac, em::psp_func_09D22F00::address, true, 0},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 21, 0x09d248bc, em::psp_func_09D23290::address, true, 0},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 22, 0x09d248cc, em::psp_func_09D21BE0::address, false, 8},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 23, 0x09d248dc, em::psp_func_09D21BE0::address, false, 9},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 24, 0x09d248ec, em::psp_func_09D21BE0::address, false, 10},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 25, 0x09d248fc, em::psp_func_09D21BE0::address, false, 11},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 26, 0x09d2490c, em::psp_func_09D21BE0::address, false, 12},
    {em::psp_func_09D24738::address, EM02_GROUP3_ROWS, 28, 27, 0x09d2491c, em::psp_func_09D21BE0::address, false, 13},
    {em::psp_func_09D24930::address, EM02_GROUP4_ROWS, 9, 0, 0x09d24964, em::psp_func_09D23570::address, true, 0},
    {em::psp_func_09D24930::address, EM02_GROUP4_ROWS, 9, 1, 0x09d24974, em::psp_func_09D23608::address, true, 0},
    {em::psp_func_09D24930::address, EM02_GROUP4_ROWS, 9, 2, 0x09d24984, em::psp_func_09D236A0::address, true, 0},
    {em::psp_func_09D24930::address, EM02_GROUP4_ROWS, 9, 3, 0x09d24994, em::psp_func_09D23768::address, true, 0},
    {em::psp_func_09D24930::address, EM02_GROUP4_ROWS, 9, 4, 0x09d249a4, em::psp_func_09D238E8::address, true, 0},
    {em::psp_func_09D24930::address, EM02_GROUP4_ROWS, 9, 5, 0x09d249b4, em::psp_func_09D23A30::address, true, 0},
    {em::psp_func_09D24930::address, EM02_GROUP4_ROWS, 9, 6, 0x09d249c4, em::psp_func_09D23B78::address, true, 0},
    {em::psp_func_09D24930::address, EM02_GROUP4_ROWS, 9, 7, 0x09d249d4, em::psp_func_09D23C40::address, true, 0},
    {em::psp_func_09D24930::address, EM02_GROUP4_ROWS, 9, 8, 0x09d249e4, em::psp_func_09D23CD8::address, true, 0},
};

// Runs the real dispatchers against jump tables filled in by SetUp, with every handler they can
// reach replaced by a logging fake. A test calls run() with a dispatcher and an action number,
// then reads from call_log which handler was reached and with what a1.
class Em02GroupDispatchersTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em02::kit_register_module);
    // A set, because many rows name the same handler; each address then gets exactly one fake.
    std::set<u32> handlers;
    for (const Row& r : ROWS) {
      // Table entries are 4-byte guest addresses indexed by the action number. For group 2 action
      // 13 this stores 0x09d246e4 at EM02_GROUP2_ROWS + 52, the word the dispatcher must load to
      // reach that row.
      psp_store_u32(r.table + 4 * r.action, r.row);
      handlers.insert(r.handler);
    }
    // The handlers of groups 1 and 5. Their dispatchers compare the number instead of indexing a
    // table, so they have no entry in ROWS and must be added by hand to be faked like the others.
    for (u32 h : std::initializer_list<u32>{em::em02_action_turn_smoothed::address, em::em02_action_turn_with_motion::address,
                  em::em02_action_turn_to_point::address, em::psp_func_09D23E50::address,
                  em::psp_func_09D24028::address, em::psp_func_09D24210::address}) {
      handlers.insert(h);
    }
    for (u32 h : handlers) {
      // The a0 check sits inside the fake because it must see the register at the moment of the
      // call. The remaining arguments are compared later, from the log.
      fake_logged(h, "handler", [this] { EXPECT_EQ(reg(R_A0), MONSTER); });
    }
  }
  // Clears the log first, so each check sees the calls of one dispatch only. Only a0 is set here;
  // the tests check a1 as the handler receives it.
  void run(u32 dispatcher, u32 number) {
    call_log.clear();
    // The action number is a single byte of the actor record, so 255 is the largest number a test
    // can pass.
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, number);
    reg(R_A0) = MONSTER;
    call(dispatcher);
  }
};

// Walks all 62 rows and checks that each number leads to exactly one handler call with the right
// a1. Group 3 action 18, for example, must reach psp_func_09D22CA8 with a1 = 4.
TEST_F(Em02GroupDispatchersTest, EveryRowCallsItsHandler) {
  for (const Row& r : ROWS) {
    // Rows are checked in a loop, so a failure needs the dispatcher (in hex) and the action (in
    // decimal) to show which row it belongs to.
    SCOPED_TRACE(testing::Message() << std::hex << r.dispatcher << " action " << std::dec << r.action);
    run(r.dispatcher, r.action);
    // Must be an ASSERT: with an empty log the next lines would index past its end. A failure here
    // leaves the whole test, so the later rows are not checked.
    ASSERT_EQ(call_log.size(), 1u);
    EXPECT_EQ(call_log[0].fn, r.handler);
    // For a handler without a selector the expected a1 is the table's address, for example
    // EM02_GROUP0_ROWS for all seven actions of group 0.
    EXPECT_EQ(call_log[0].arg(1), r.table_in_a1 ? r.table : r.selector);
  }
}

// Checks the upper bound of the four table dispatchers: a number with no row must return without
// calling a handler.
TEST_F(Em02GroupDispatchersTest, NumbersPastTheTableCallNothing) {
  struct Case {
    u32 dispatcher, first_out;
  };
  // first_out is the number of rows, which is also the first number outside the table: group 0 has
  // actions 0 to 6, so 7 is the first to be refused. It has to grow with the table when a row is
  // added.
  const Case cases[] = {{em::psp_func_09D244D0::address, 7}, {em::psp_func_09D245E0::address, 18},
                        {em::psp_func_09D24738::address, 28}, {em::psp_func_09D24930::address, 9}};
  for (const Case& c : cases) {
    // The first two values catch a bound that is off by one or tests for equality. 255 catches a
    // signed comparison: read as a signed byte it is -1, which would pass a signed test against
    // the row count.
    for (u32 n : {c.first_out, c.first_out + 1, 255u}) {
      SCOPED_TRACE(testing::Message() << std::hex << c.dispatcher << " " << std::dec << n);
      run(c.dispatcher, n);
      EXPECT_TRUE(call_log.empty());
    }
  }
}

// Groups 1 and 5 have three actions each, chosen by comparing the number, so no table entry is
// involved. Unlike the table groups, their handlers are expected to find the action number itself
// in a1.
TEST_F(Em02GroupDispatchersTest, GroupsOneAndFiveCompare) {
  struct Case {
    u32 dispatcher, number, handler;
  };
  // One line for each accepted number. Both dispatchers take 0, 1 and 2, each number with a
  // handler of its own.
  const Case cases[] = {
      {em::psp_func_09D24578::address, 0, em::em02_action_turn_smoothed::address},
      {em::psp_func_09D24578::address, 1, em::em02_action_turn_with_motion::address},
      {em::psp_func_09D24578::address, 2, em::em02_action_turn_to_point::address},
      {em::psp_func_09D249F8::address, 0, em::psp_func_09D23E50::address},
      {em::psp_func_09D249F8::address, 1, em::psp_func_09D24028::address},
      {em::psp_func_09D249F8::address, 2, em::psp_func_09D24210::address},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.dispatcher << " " << std::dec << c.number);
    run(c.dispatcher, c.number);
    // Guards the indexing below, as in the row test.
    ASSERT_EQ(call_log.size(), 1u);
    EXPECT_EQ(call_log[0].fn, c.handler);
    // The number doubles as the selector here: action 2 of psp_func_09D24578 must reach
    // em02_action_turn_to_point with a1 = 2.
    EXPECT_EQ(call_log[0].arg(1), c.number);
  }
  // The refusing side of the same two dispatchers: 3 is the first number without a handler and 255
  // the largest a byte can hold. A chain of comparisons that ended in a catch-all branch would log
  // a call here.
  for (u32 d : std::initializer_list<u32>{em::psp_func_09D24578::address, em::psp_func_09D249F8::address}) {
    for (u32 n : {3u, 255u}) {
      run(d, n);
      EXPECT_TRUE(call_log.empty());
    }
  }
}

}  // namespace
