/*
 * Checks that each em21 group dispatcher sends an action number to the right handler, with the
 * right a0 and a1 and inside its own stack frame. SetUp puts a logging fake at every handler
 * address listed in CASES and fills the three case tables in guest memory. run() then stores an
 * action in the monster, calls the group's dispatcher and leaves the result in log for the test to
 * read. A handler must therefore appear in CASES before any test can dispatch to it.
 */
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em21.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em21/globals.h"

namespace em = game::em21;

namespace {

constexpr u32 MONSTER = 0x08C00000;
// Stands for an a1 that is not compared; no row expects this value as a real argument.
constexpr u32 ANY = 0xFFFFFFFF;

struct Case {
  u32 group, action, handler, a1;
};

// The handlers by guest address, as the dispatchers call them.
constexpr u32 LAYERS_COUNTDOWN = 0x09D1E5B0, LAYERS_IDLE = 0x09D1E690, MOTION25 = 0x09D1E790,
              CHAIN_STANCE1 = 0x09D1E860, HOLD_ENTER = 0x09D1E9B0, RELEASE37 = 0x09D1EB40, MOTION62 = 0x09D1EC20,
              EFFECT19 = 0x09D1ECA8, EFFECT20 = 0x09D1EE00, ENTER_B = 0x09D1EF58, ENTER_C = 0x09D1F090,
              RELEASE124 = 0x09D1F200, ENTER_D = 0x09D1F2E0, RECOVER = 0x09D1F450, RELEASE33 = 0x09D1F5B0;

// Serves both as the expected results and as the list of handlers to fake. A handler may fill
// several rows: the one for group 4 action 8 also serves action 27.
const Case CASES[] = {
    // group 0: a1 is the compared value except action 0 (1) and the variant rows
    {0, 0, LAYERS_COUNTDOWN, 1}, {0, 1, LAYERS_IDLE, 1}, {0, 2, MOTION25, 2}, {0, 4, CHAIN_STANCE1, 0},
    {0, 5, HOLD_ENTER, 0}, {0, 6, RELEASE37, 6}, {0, 7, MOTION62, 7}, {0, 8, EFFECT19, 8},
    {0, 9, CHAIN_STANCE1, 1}, {0, 10, EFFECT20, 10}, {0, 12, ENTER_B, 12}, {0, 13, RELEASE37, 13},
    {0, 14, ENTER_C, 14}, {0, 15, RELEASE124, 15}, {0, 16, ENTER_D, 16}, {0, 17, RELEASE124, 17},
    {0, 18, RECOVER, 18}, {0, 19, RELEASE33, 19}, {0, 20, MOTION62, 20}, {0, 21, MOTION62, 21},
    {0, 22, MOTION62, 22}, {0, 41, HOLD_ENTER, 1}, {0, 42, RELEASE37, 42},
    // group 1: a1 = the action
    {1, 0, 0x09D1F690, 0}, {1, 1, 0x09D1F768, 1}, {1, 2, 0x09D1F888, 2}, {1, 3, 0x09D1F938, 3},
    // group 2: a1 = the table, or the wind-up jump's variant
    {2, 0, 0x09D1FA10, EM21_GROUP2_CASES}, {2, 1, 0x09D1FAB8, EM21_GROUP2_CASES}, {2, 2, 0x09D1FB70, ANY},
    {2, 3, 0x09D1FB78, ANY}, {2, 4, 0x09D1FC20, ANY}, {2, 5, 0x09D1FDE8, ANY}, {2, 6, 0x09D1FF40, ANY},
    {2, 7, 0x09D1FFE8, ANY}, {2, 8, 0x09D20140, ANY}, {2, 9, 0x09D20288, ANY}, {2, 10, 0x09D20370, ANY},
    {2, 11, 0x09D205D0, ANY}, {2, 12, 0x09D20830, ANY}, {2, 13, 0x09D20928, ANY}, {2, 14, 0x09D20A20, ANY},
    {2, 15, 0x09D20DF0, ANY}, {2, 16, 0x09D20EC0, 0}, {2, 17, 0x09D21328, ANY}, {2, 18, 0x09D21560, ANY},
    {2, 19, 0x09D21B48, ANY}, {2, 20, 0x09D21E80, ANY}, {2, 21, 0x09D22188, ANY}, {2, 22, 0x09D22220, ANY},
    {2, 23, 0x09D22240, ANY}, {2, 24, 0x09D22350, ANY}, {2, 25, 0x09D22350, ANY}, {2, 26, 0x09D20EC0, 1},
    {2, 27, 0x09D1FA10, EM21_GROUP2_CASES},
    // group 3 (table word k picks row k here)
    {3, 0, 0x09D22400, EM21_GROUP3_CASES}, {3, 1, 0x09D22498, ANY}, {3, 2, 0x09D22590, ANY},
    {3, 3, 0x09D22690, ANY}, {3, 4, 0x09D227B8, ANY}, {3, 5, 0x09D228E0, ANY}, {3, 6, 0x09D22BE0, ANY},
    {3, 7, 0x09D22C78, ANY}, {3, 8, 0x09D22DA0, ANY}, {3, 9, 0x09D22EC8, ANY}, {3, 10, 0x09D230A8, ANY},
    {3, 11, 0x09D231D8, EM21_GROUP3_CASES},
    // group 4
    {4, 0, 0x09D23698, EM21_GROUP4_CASES}, {4, 1, 0x09D23780, ANY}, {4, 2, 0x09D23810, ANY},
    {4, 3, 0x09D238A0, ANY}, {4, 4, 0x09D23930, ANY}, {4, 5, 0x09D23A48, 1}, {4, 6, 0x09D23D38, ANY},
    {4, 7, 0x09D23EF0, ANY}, {4, 8, 0x09D24080, ANY}, {4, 9, 0x09D241C0, ANY}, {4, 10, 0x09D24378, ANY},
    {4, 11, 0x09D24410, ANY}, {4, 12, 0x09D24518, ANY}, {4, 13, 0x09D24648, ANY}, {4, 14, 0x09D24788, 0},
    {4, 15, 0x09D24958, ANY}, {4, 16, 0x09D24D48, ANY}, {4, 17, 0x09D24E40, ANY}, {4, 18, 0x09D250B0, ANY},
    {4, 19, 0x09D25318, ANY}, {4, 20, 0x09D25318, ANY}, {4, 21, 0x09D25418, ANY}, {4, 22, 0x09D254B8, ANY},
    {4, 23, 0x09D23A48, 0}, {4, 24, 0x09D257D0, ANY}, {4, 25, 0x09D23A48, 3}, {4, 26, 0x09D23A48, 2},
    {4, 27, 0x09D24080, EM21_GROUP4_CASES}, {4, 28, 0x09D24788, 1},
    // groups 5 to 7: a1 = the action
    {5, 0, 0x09D26810, 0}, {5, 1, 0x09D26A28, 1}, {5, 2, 0x09D26C18, 2}, {5, 3, 0x09D27090, 3},
    {5, 4, 0x09D272E0, 4}, {6, 0, 0x09D25920, 0}, {6, 1, 0x09D25B48, 1}, {6, 2, 0x09D26630, 2},
    {7, 16, 0x09D27368, 16},
};

// Indexed by group number in run(), so the order must stay 0 to 7.
const u32 DISPATCHERS[8] = {em::em21_group0_dispatch::address, em::em21_group1_dispatch::address,
                            em::em21_group2_dispatch::address, em::em21_group3_dispatch::address,
                            em::em21_group4_action_dispatch::address, em::em21_group5_action_dispatch::address,
                            em::em21_group6_action_dispatch::address, em::em21_group7_action_dispatch::address};

// What a fake saw on entry; ra_slot is the word at sp + 12 at that moment.
struct Call {
  u32 handler, a0, a1, ra_slot;
};

class Em21GroupDispatchersTest : public GuestTest {
 protected:
  std::vector<Call> log;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em21::kit_register_module);
    std::vector<u32> handlers;
    for (const Case& c : CASES) handlers.push_back(c.handler);
    for (const u32 h : handlers) {
      // Shared handlers come up more than once in the list; the first fake serves all their rows.
      if (calls_registered(h)) continue;
      // h is captured by value, so each fake logs its own address and a wrong target shows up in
      // the log.
      fake_fn(h, [this, h] {
        // The dispatcher's frame is the one just above the handler: ra at +12 is the caller's.
        log.push_back({h, reg(R_A0), reg(R_A1), psp_load_u32(reg(R_SP) + 12)});
      });
      registered.push_back(h);
    }
    // Table word k points at row k, 16 bytes apart.
    for (u32 k = 0; k < 28; ++k) psp_store_u32(EM21_GROUP2_CASES + 4 * k, em::psp_func_09D2776C::address + 16 * k);
    // Group 3 has 12 rows but a bound of 13, so this loop leaves the last word to the line below.
    for (u32 k = 0; k < 12; ++k) psp_store_u32(EM21_GROUP3_CASES + 4 * k, em::psp_func_09D27964::address + 16 * k);
    // Action 12 passes the bound check, so its word needs a valid row; row 0 is the default, and
    // the last test points it elsewhere.
    psp_store_u32(EM21_GROUP3_CASES + 4 * 12, em::psp_func_09D27964::address);
    // Word 28 lies 28 * 16 = 448 bytes past the first row, which is the last row, the one that
    // sets a1 to 1 itself.
    for (u32 k = 0; k < 29; ++k) psp_store_u32(EM21_GROUP4_CASES + 4 * k, em::em21_group4_arm_00::address + 16 * k);
  }

  // Starts empty for each test, since the test framework builds a new fixture object every time.
  std::vector<u32> registered;
  bool calls_registered(u32 h) const {
    for (const u32 r : registered) {
      if (r == h) return true;
    }
    return false;
  }

  // The group picks the dispatcher through DISPATCHERS; the dispatchers themselves read only the
  // action number. Both values are stored as bytes, so 255 is the highest action a test can give.
  void run(u32 group, u32 action) {
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, group);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, action);
    reg(R_A0) = MONSTER;
    // A filler that no row expects, so a matching a1 must have been set by the dispatcher.
    reg(R_A1) = 0xDEADBEEF;
    call(DISPATCHERS[group]);
  }
};

TEST_F(Em21GroupDispatchersTest, EachActionRunsItsHandlerOnceWithItsA1) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "group " << c.group << " action " << c.action);
    run(c.group, c.action);
    // Fatal on purpose: with an empty log the reads of log[0] below would be out of range.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].handler, c.handler);
    EXPECT_EQ(log[0].a0, MONSTER);
    // For group 0 action 41 the chain loads 41 into a1, matches, then overwrites it with the flag
    // 1, so 1 is expected here.
    if (c.a1 != ANY) {
      EXPECT_EQ(log[0].a1, c.a1);
    }
  }
}

TEST_F(Em21GroupDispatchersTest, HandlersRunInsideTheDispatchersFrame) {
  // Covers both kinds of dispatcher: comparison chains (groups 0 and 7) and case tables (groups 2
  // and 4), with action 28 of group 4 taking the hand-written last row.
  for (const Case& c : {Case{0, 42, RELEASE37, 42}, Case{2, 5, 0x09D1FDE8, ANY}, Case{4, 28, 0x09D24788, 1},
                        Case{7, 16, 0x09D27368, 16}}) {
    SCOPED_TRACE(testing::Message() << "group " << c.group << " action " << c.action);
    run(c.group, c.action);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].ra_slot, GuestTest::RETURN_POINT);  // the 16-byte frame keeps ra at +12
  }
}

// Takes gaps inside group 0's chain (3, 11, 23, 40), values just past the ends, and 255. For the
// tables, 28, 13 and 29 are the first actions refused, and SetUp writes no word for them, so the
// bound must be tested before the table is read. Group 3 action 12 is left out because it does
// have a word.
TEST_F(Em21GroupDispatchersTest, ActionsWithoutAHandlerCallNothing) {
  const struct {
    u32 group, action;
  } NONE[] = {{0, 3}, {0, 11}, {0, 23}, {0, 40}, {0, 43}, {0, 255}, {1, 4}, {1, 200}, {2, 28}, {2, 255},
              {3, 13}, {3, 200}, {4, 29}, {4, 255}, {5, 5}, {5, 255}, {6, 3}, {6, 255}, {7, 15}, {7, 17},
              {7, 0}};
  for (const auto& n : NONE) {
    SCOPED_TRACE(testing::Message() << "group " << n.group << " action " << n.action);
    run(n.group, n.action);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Em21GroupDispatchersTest, Group3ThirteenthWordIsFollowedAsTheTableSays) {
  // Replaces the row 0 default with row 7, so action 12 must reach the same handler as action 7.
  // This shows that the target comes from the table word and not from the action number.
  psp_store_u32(EM21_GROUP3_CASES + 4 * 12, em::em21_group3_arm_07::address);
  run(3, 12);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].handler, 0x09D22C78u);
}

}  // namespace
