// The em20 row-C switch: every entry reaches its handler in the switch's frame, with its two
// arguments where it has them (else the table's base left in a1); numbers of 62 or more run
// nothing.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em20.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em20/globals.h"

namespace {

namespace em = game::em20;

// NONE marks a row whose entry sets no arguments. It cannot be mistaken for a real one, as those
// lie between 0 and 3.
constexpr u32 ACTOR = 0x08C00000, NONE = 0xFFFFFFFF;

// One entry of the switch: the code address that goes into the jump table, the handler it must
// reach, and the a1 and a2 it must pass.
struct Row {
  u32 entry, handler, a1, a2;
};
// The rows follow the entries' code addresses, not the action numbers; the test picks the number
// itself. Several entries share handler and arguments, such as the two with 1, 1, so a swap
// between those would not show in the call log.
const Row ROWS[52] = {
    {0x09d2264c, em::em20_turn_then_motion36::address, NONE, NONE},
    {0x09d2265c, em::em20_motion111_once::address, NONE, NONE},
    {0x09d2266c, em::em20_leap_at_target::address, NONE, NONE},
    {0x09d2267c, em::em20_motion36_flagged::address, NONE, NONE},
    {0x09d2268c, em::em20_motion68_hold_request::address, NONE, NONE},
    {0x09d2269c, em::em20_spin_motion42::address, NONE, NONE},
    {0x09d226ac, em::em20_motion109_begin::address, NONE, NONE},
    {0x09d226bc, em::em20_dive_bite_climb::address, NONE, NONE},
    {0x09d226cc, em::em20_motion110_hold_request::address, NONE, NONE},
    {0x09d226dc, em::em20_turn_then_motion102::address, NONE, NONE},
    {0x09d226ec, em::em20_turn_then_take_item::address, NONE, NONE},
    {0x09d226fc, em::em20_approach_then_spawn::address, NONE, NONE},
    {0x09d2270c, em::em20_dive_bite_land::address, NONE, NONE},
    {0x09d2271c, em::em20_turn_then_cue_spawn::address, 1, 0},
    {0x09d22730, em::em20_turn_then_cue_spawn::address, 2, 0},
    {0x09d22744, em::em20_turn_then_cue_spawn::address, 3, 0},
    {0x09d22758, em::em20_turn_then_cue_spawn::address, 0, 0},
    {0x09d2276c, em::em20_turn_then_motion_a::address, NONE, NONE},
    {0x09d2277c, em::em20_turn_then_motion_b::address, NONE, NONE},
    {0x09d2278c, em::em20_motion107_flagged::address, NONE, NONE},
    {0x09d2279c, em::em20_motion_cue_spawn::address, NONE, NONE},
    {0x09d227ac, em::em20_motion105_once::address, NONE, NONE},
    {0x09d227bc, em::em20_motion109_begin::address, NONE, NONE},
    {0x09d227cc, em::em20_turn_then_cue_spawn::address, 1, 1},
    {0x09d227e0, em::em20_turn_then_cue_spawn::address, 2, 1},
    {0x09d227f4, em::em20_turn_then_cue_spawn::address, 3, 1},
    {0x09d22808, em::em20_turn_then_cue_spawn::address, 0, 1},
    {0x09d2281c, em::em20_turn_then_motion_a::address, NONE, NONE},
    {0x09d2282c, em::em20_turn_then_motion102::address, NONE, NONE},
    {0x09d2283c, em::em20_turn_then_motion_b::address, NONE, NONE},
    {0x09d2284c, em::em20_turn_then_take_item::address, NONE, NONE},
    {0x09d2285c, em::em20_turn_then_cue_spawn::address, 1, 1},
    {0x09d22870, em::em20_turn_then_cue_spawn::address, 2, 1},
    {0x09d22884, em::em20_turn_then_cue_spawn::address, 3, 1},
    {0x09d22898, em::em20_turn_then_cue_spawn::address, 0, 1},
    {0x09d228ac, em::em20_turn_then_motion_a::address, NONE, NONE},
    {0x09d228bc, em::em20_turn_then_cue_spawn::address, 1, 2},
    {0x09d228d0, em::em20_turn_then_cue_spawn::address, 2, 2},
    {0x09d228e4, em::em20_turn_then_cue_spawn::address, 3, 2},
    {0x09d228f8, em::em20_turn_then_cue_spawn::address, 0, 2},
    {0x09d2290c, em::em20_turn_then_motion_a::address, NONE, NONE},
    {0x09d2291c, em::em20_turn_then_motion_a::address, NONE, NONE},
    {0x09d2292c, em::em20_turn_then_motion_a::address, NONE, NONE},
    {0x09d2293c, em::em20_turn_then_motion_a::address, NONE, NONE},
    {0x09d2294c, em::em20_turn_then_motion_a::address, NONE, NONE},
    {0x09d2295c, em::em20_turn_then_motion_a::address, NONE, NONE},
    {0x09d2296c, em::em20_turn_then_motion_a::address, NONE, NONE},
    {0x09d2297c, em::em20_turn_then_motion_a::address, NONE, NONE},
    {0x09d2298c, em::em20_turn_then_motion_a::address, NONE, NONE},
    {0x09d2299c, em::em20_turn_then_motion_a::address, NONE, NONE},
    {0x09d229ac, em::em20_approach_then_spawn::address, NONE, NONE},
    {0x09d229bc, em::em20_approach_then_spawn::address, NONE, NONE},
};

// Runs the real dispatch with every handler faked. The fakes check the state at the moment of the
// call, and the test bodies then look at the log and at the stack after the return.
class Em20RowCSwitchTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em20::kit_register_module);
    std::set<u32> faked;
    for (const Row& r : ROWS) {
      // Many rows name the same handler. The insert reports false for a repeat, so each handler is
      // faked once.
      if (!faked.insert(r.handler).second) continue;
      fake_logged(r.handler, "handler", [this] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        // The handler must run inside the switch's own frame: sp 16 bytes lower and the caller's
        // return address saved at +12.
        EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 16);
        EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
      });
    }
  }
  // The log is cleared first, so it holds the calls of one dispatch. The value in a2 is a marker:
  // an entry without arguments must hand it on unchanged.
  void run(u32 number) {
    call_log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, number);
    reg(R_A0) = ACTOR;
    reg(R_A2) = 0x5A5A;
    call(em::em20_row_c_dispatch::address);
  }
};

TEST_F(Em20RowCSwitchTest, EveryEntryCallsItsHandlerWithItsArguments) {
  for (u32 i = 0; i < 52; ++i) {
    SCOPED_TRACE(i);
    // Numbers run from 61 down to 10, so the row index and the action number differ in order, and
    // the highest accepted number is covered by the first row.
    const u32 number = 61 - i;
    // The test fills the jump table slot by slot, four bytes each: row 0 goes to number 61 at
    // offset 244, row 51 to number 10 at offset 40.
    psp_store_u32(EM20_GROUP3_RUNS + 4 * number, ROWS[i].entry);
    run(number);
    ASSERT_EQ(call_log.size(), 1u);
    EXPECT_EQ(call_log[0].fn, ROWS[i].handler);
    if (ROWS[i].a1 == NONE) {
      // The dispatch loads the table's base into a1 to find the entry, and entries without
      // arguments leave it there.
      EXPECT_EQ(call_log[0].arg(1), EM20_GROUP3_RUNS) << "the table's base";
      EXPECT_EQ(call_log[0].arg(2), 0x5A5Au);
    } else {
      EXPECT_EQ(call_log[0].arg(1), ROWS[i].a1);
      EXPECT_EQ(call_log[0].arg(2), ROWS[i].a2);
    }
    // The frame must be released on the way out, whichever entry was taken.
    EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP);
  }
}

TEST_F(Em20RowCSwitchTest, Number62OrMoreRunsNothingAndTheEpilogueEntryNothingEither) {
  // 62 is the first number refused and 255 the largest a byte can hold. No table slot is written
  // for them, since the range check comes before the table is read.
  for (u32 n : {62u, 63u, 255u}) {
    SCOPED_TRACE(n);
    run(n);
    EXPECT_TRUE(call_log.empty());
  }
  // Slot 5 points straight at the epilogue, so the jump reloads ra and returns without passing
  // through a handler.
  psp_store_u32(EM20_GROUP3_RUNS + 4 * 5, 0x09d229c4);
  run(5);
  EXPECT_TRUE(call_log.empty());
}

}  // namespace
