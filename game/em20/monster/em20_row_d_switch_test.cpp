// The em20 row-D switch: every entry reaches its handler in the switch's frame (the last three
// with their argument in a1, the others with the table's base left there); numbers of 28 or
// more run nothing.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em20.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em20/globals.h"

namespace {

namespace em = game::em20;

// NONE marks a row whose entry sets no a1 of its own; it cannot be mistaken for the real arguments
// 0, 1 and 2.
constexpr u32 ACTOR = 0x08C00000, NONE = 0xFFFFFFFF;

struct Row {
  u32 entry, handler, a1;
};
// Rows stand in the order of the entry addresses, which is not a statement about action numbers:
// the test writes the jump table itself.
const Row ROWS[28] = {
    {0x09d2572c, em::em20_motion60_then_end::address, NONE},
    {0x09d2573c, em::em20_motion66_then_end::address, NONE},
    {0x09d2574c, em::em20_motion63_then_end::address, NONE},
    {0x09d2575c, em::em20_motion64_then_end::address, NONE},
    {0x09d2576c, em::em20_action_noop_d::address, NONE},
    {0x09d2577c, em::em20_timed_loop_120_a::address, NONE},
    {0x09d2578c, em::em20_timed_loop_120_b::address, NONE},
    {0x09d2579c, em::em20_drop_until_frame_14::address, NONE},
    {0x09d257ac, em::em20_fall_and_land::address, NONE},
    {0x09d257bc, em::em20_fall_and_land_facing::address, NONE},
    {0x09d257cc, em::em20_single_motion_61::address, NONE},
    {0x09d257dc, em::em20_state_timed_76::address, NONE},
    {0x09d257ec, em::em20_state_enter_95::address, NONE},
    {0x09d257fc, em::em20_state_loop_96_a::address, NONE},
    {0x09d2580c, em::em20_state_timed_97::address, NONE},
    {0x09d2581c, em::em20_emit_effect_and_finish::address, NONE},
    {0x09d2582c, em::em20_motion_68_then_request::address, NONE},
    {0x09d2583c, em::em20_state_loop_96_b::address, NONE},
    {0x09d2584c, em::em20_state_enter_98_a::address, NONE},
    {0x09d2585c, em::em20_state_enter_98_b::address, NONE},
    {0x09d2586c, em::em20_joint39_spawn_and_finish::address, NONE},
    {0x09d2587c, em::em20_timed_loop_with_effect::address, NONE},
    {0x09d2588c, em::em20_state_timed_97_effect::address, NONE},
    {0x09d2589c, em::em20_state_loop_96_c::address, NONE},
    {0x09d258ac, em::em20_flagged_motion_then_timed::address, NONE},
    {0x09d258bc, em::em20_ground_effect_timed::address, 0},
    {0x09d258cc, em::em20_ground_effect_timed::address, 1},
    {0x09d258dc, em::em20_ground_effect_timed::address, 2},
};

// Replaces the handlers by logging fakes that also check the state in which the switch calls them.
class Em20RowDSwitchTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em20::kit_register_module);
    // em20_ground_effect_timed stands in three rows, so the 28 rows name 26 handlers; the set
    // makes sure each is replaced once.
    std::set<u32> faked;
    for (const Row& r : ROWS) {
      if (!faked.insert(r.handler).second) continue;
      fake_logged(r.handler, "handler", [this] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        // The handler must run inside the switch's open 16-byte frame, with the caller's return
        // address saved at +12.
        EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 16);
        EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
      });
    }
  }
  // Runs the switch for one action number. The log is cleared first, so its size afterwards counts
  // this run's calls alone.
  void run(u32 number) {
    call_log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, number);
    reg(R_A0) = ACTOR;
    call(em::em20_row_d_dispatch::address);
  }
};

TEST_F(Em20RowDSwitchTest, EveryEntryCallsItsHandler) {
  for (u32 i = 0; i < 28; ++i) {
    SCOPED_TRACE(i);
    // The table is filled in reverse: entry 0 goes to number 27, at byte offset 108, and entry 27
    // to number 0. A switch that assumed entries in address order, without reading the table,
    // would fail.
    const u32 number = 27 - i;
    psp_store_u32(EM20_GROUP4_RUNS + 4 * number, ROWS[i].entry);
    run(number);
    ASSERT_EQ(call_log.size(), 1u);
    EXPECT_EQ(call_log[0].fn, ROWS[i].handler);
    // The dispatcher holds the table's base in a1 for the jump, and entries without an argument
    // leave it there, so the handler sees that base.
    EXPECT_EQ(call_log[0].arg(1), ROWS[i].a1 == NONE ? EM20_GROUP4_RUNS : ROWS[i].a1);
    // The shared epilogue has to release the 16 bytes again.
    EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP);
  }
}

TEST_F(Em20RowDSwitchTest, Number28OrMoreRunsNothing) {
  // 28 is the first number past the table, and 255 the largest the action byte can hold.
  for (u32 n : {28u, 29u, 255u}) {
    SCOPED_TRACE(n);
    run(n);
    EXPECT_TRUE(call_log.empty());
  }
}

}  // namespace
