// The quick-select mode (open, keep, close, the forced close, the slot steps), its opening test
// by kind, and the sub-selection with its snapshot of the item fields.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// These are the PSP's own pad bits. SQUARE has the same value as the restricted bit 0x8000 used in
// the flag cases below, but the two live in different words.
constexpr u32 L = 0x100, CIRCLE = 0x2000, SQUARE = 0x8000, CROSS = 0x4000, TRIANGLE = 0x1000;

// Runs the real routines on a character in emulated memory while the eboot functions they call are
// replaced by fakes. Most fakes write their name and arguments to the log, so a test can check
// which calls were made and in what order.
class QuickSelectTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x08A62D8C, 0x08C4F000);
    // This fake does the real comparison of the action pair and writes no log entry, which is why
    // the expected logs below never show the pair tests.
    fake_fn(eb::actor_byte_pair_equals::address, [] {
      kit::reg(R_V0) = psp_load_u8(kit::reg(R_A0) + 664) == kit::reg(R_A1) &&
                       psp_load_u8(kit::reg(R_A0) + 665) == kit::reg(R_A2);
    });
    // The answer is read from the member at each call, so a test can change kind_switch or group_b
    // between steps.
    logged(eb::byte46_kind_switch::address, "kind_switch", {R_A1}, [this] { return kind_switch; });
    logged(eb::action_pair_group_b_test::address, "group_b", {}, [this] { return group_b; });
    // Seven of the arguments are logged; a0 is left out, and the one passed on the stack is
    // checked in memory instead.
    logged(eb::sound_effect_request::address, "sound", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3});
    // The answer has a bit above the low halfword on purpose, so a slot of 5 proves that the store
    // cuts it to 16 bits.
    logged(eb::player_count_value_update::address, "count_update", {R_A1, R_A2}, [] { return 0x10005; });
    logged(eb::player_state_value_get::address, "state_value", {R_A1, R_A2}, [] { return 9; });
    logged(eb::player_bound_slot_refresh::address, "items_check", {});
  }
  void step() {
    log.clear();
    reg(R_A0) = PC;
    run(gt::pc_quick_select_step::address);
  }
  u32 allowed() {
    log.clear();
    reg(R_A0) = PC;
    run(gt::pc_quick_select_allowed::address);
    return reg(R_V0);
  }
  void sub() {
    log.clear();
    reg(R_A0) = PC;
    run(gt::pc_sub_select_step::address);
  }
  // The held word decides whether the mode opens or stays, and the pressed word makes the slot
  // steps, so each can be set without the other.
  void buttons(u32 held, u32 pressed) {
    psp_store_u32(PC + 1164, held);
    psp_store_u32(PC + 1168, pressed);
  }
  bool mode() { return (psp_load_u32(PC + 1556) & 1) != 0; }
  u32 kind_switch = 0, group_b = 0;
};

TEST_F(QuickSelectTest, HoldingLTenFramesOpensTheModeAndAStepMayFollowAtOnce) {
  buttons(L, CIRCLE);
  // One frame short of the limit, with everything else ready, so the hold count alone keeps the
  // mode closed.
  psp_store_u32(PC + 1564, 9);
  step();
  EXPECT_FALSE(mode());
  EXPECT_FALSE(has("count_update 0 0"));
  psp_store_u32(PC + 1564, 10);
  psp_store_u16(PC + 1608, 4);
  step();
  EXPECT_TRUE(mode());
  // The order shows the path: the forced-close test, the opening test, the opening sound (17),
  // then the step sound (18) and the update of slot 4 in direction 0.
  EXPECT_EQ(log, (std::vector<std::string>{"kind_switch 1", "group_b", "sound 0 17 0 0 0 0 0", "sound 0 18 0 0 0 0 0",
                                           "count_update 4 0"}));
  EXPECT_EQ(psp_load_u16(PC + 1608), 5u);
  EXPECT_EQ(psp_load_u8(PC + 1652), 0x2u);
  // The step's frame is 32 bytes and the stack argument sits at its bottom, hence 32 below the
  // top.
  EXPECT_EQ(psp_load_u32(GuestTest::STACK_TOP - 32), 0u);  // the sound's stack argument

  // Both buttons step once, in the circle direction; square alone the other way.
  psp_store_u8(PC + 1652, 0);
  buttons(L, CIRCLE | SQUARE);
  step();
  EXPECT_TRUE(has("count_update 5 0"));
  EXPECT_EQ(psp_load_u8(PC + 1652), 0x2u);
  buttons(L, SQUARE);
  psp_store_u16(PC + 1608, 9);
  step();
  EXPECT_TRUE(has("count_update 9 1"));
  EXPECT_EQ(psp_load_u16(PC + 1608), 5u);  // the slot the count update answers
  // The notice byte was not cleared since the circle step, so 0x2 and 0x4 add up to 0x6.
  EXPECT_EQ(psp_load_u8(PC + 1652), 0x6u);
}

TEST_F(QuickSelectTest, ClosingRulesAndTheForcedClose) {
  struct Case {
    u32 held, relaxed, flags, group_b;
    bool stays;
  };
  // A released L closes whether relaxed or not. The third case closes with L held because the
  // restricted bit is set and nothing lifts it; each of the last three changes one condition of it
  // and stays open.
  const Case CASES[] = {
      {0, 1, 0x1, 0, false},        {0, 0, 0x1, 0, false},    {L, 0, 0x8001, 0, false},
      {L, 0, 0x8001, 1, true},      {L, 1, 0x8001, 0, true},  {L, 0, 0x1, 0, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.held + c.relaxed * 10 + c.flags + c.group_b);
    buttons(c.held, 0);
    psp_store_u8(GAME_STATE + 0x6ADE5, c.relaxed);
    psp_store_u32(PC + 1556, c.flags);
    group_b = c.group_b;
    step();
    EXPECT_EQ(mode(), c.stays);
    EXPECT_EQ(has("sound 0 20 0 0 0 0 0"), !c.stays);
  }
  // Forced closes are silent: the pair (2, 19), groups 3 and 4, the kind switch.
  for (int k = 0; k < 4; ++k) {
    // The close clears the bit, so it has to be set again for each cause.
    psp_store_u32(PC + 1556, 0x1);
    // Each k leaves one cause: the pair (2, 19), group 3, group 4, then group 0 with the kind
    // switch answering 1. The number stays 19 throughout, so it does not close the mode by itself.
    psp_store_u8(PC + 664, k == 0 ? 2 : k == 1 ? 3 : k == 2 ? 4 : 0);
    psp_store_u8(PC + 665, 19);
    kind_switch = k == 3 ? 1 : 0;
    buttons(L, CIRCLE);
    step();
    EXPECT_FALSE(mode()) << k;
    EXPECT_FALSE(has("sound 0 20 0 0 0 0 0")) << k;
    EXPECT_FALSE(has("count_update 0 0")) << k;
  }
  make_remote();
  psp_store_u32(PC + 1556, 0x1);
  // kind_switch is still 1 from the last round, which would close a local character's mode; the
  // remote one keeps its bit and makes no logged call.
  step();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(mode());
}

TEST_F(QuickSelectTest, TheOpeningTestByKindAndFlags) {
  struct Case {
    u32 kind, group, number, relaxed, flags, group_b, want;
  };
  // Kind 2 follows the general rule, so the relaxed mode, the group b answer or a clear restricted
  // bit each allow it. For kinds 0 and 10 the pair decides: (1, 25) is refused although relaxed
  // and group b are both 1, while (1, 23) and (10's) number 2 pass with 0x8000 set. The 0x40000
  // cases are refused whatever else holds.
  const Case CASES[] = {
      {2, 0, 0, 0, 0x8000, 0, 0},  {2, 0, 0, 1, 0x8000, 0, 1},  {2, 0, 0, 0, 0x8000, 1, 1},
      {2, 0, 0, 0, 0, 0, 1},       {0, 1, 19, 0, 0, 0, 0},      {0, 1, 25, 1, 0, 1, 0},
      {0, 1, 23, 0, 0x8000, 0, 1}, {0, 1, 24, 0, 0, 0, 0},    {0, 1, 22, 0, 0, 0, 0},
      {0, 1, 20, 0, 0, 0, 0},      {0, 1, 21, 0, 0, 0, 0},    {10, 1, 9, 0, 0, 0, 0},
      {10, 1, 0, 0, 0, 0, 0},      {10, 1, 1, 0, 0, 0, 0},    {10, 1, 6, 0, 0, 0, 0},
      {10, 1, 11, 0, 0, 0, 0},     {10, 1, 14, 0, 0, 0, 0},   {10, 1, 15, 0, 0, 0, 0},      {10, 1, 20, 0, 0, 0, 0},
      {10, 1, 19, 0, 0, 0, 0},     {10, 1, 2, 0, 0x8000, 0, 1}, {0, 0, 0, 0, 0x40000, 0, 0},
      {2, 0, 0, 1, 0x40000, 1, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind * 1000 + c.group * 100 + c.number);
    psp_store_u8(PC + 488, c.kind);
    psp_store_u8(PC + 664, c.group);
    psp_store_u8(PC + 665, c.number);
    psp_store_u8(GAME_STATE + 0x6ADE5, c.relaxed);
    psp_store_u32(PC + 1556, c.flags);
    group_b = c.group_b;
    EXPECT_EQ(allowed(), c.want);
  }
}

TEST_F(QuickSelectTest, SubSelectionStepsTheEntryAndHoldsTheSnapshot) {
  psp_store_u8(PC + 1523, 1);
  psp_store_u32(PC + 1556, 0x1);
  psp_store_u16(PC + 1670, 255);
  psp_store_u8(PC + 1372, 40);
  psp_store_u16(PC + 1606, 6);
  psp_store_u8(PC + 1660, 7);
  psp_store_u8(PC + 1661, 8);
  psp_store_u8(PC + 1526, 9);
  // With both buttons pressed only the cross step is made: the notice becomes 0x8, and 0x10 is
  // added by triangle alone in the next call.
  buttons(0, CROSS | TRIANGLE);
  sub();
  EXPECT_EQ(psp_load_u8(PC + 1672), 1u);
  EXPECT_EQ(psp_load_u8(PC + 1673), 40u);
  EXPECT_EQ(psp_load_u16(PC + 1602), 6u);
  EXPECT_EQ(log, (std::vector<std::string>{"kind_switch 1", "state_value 0 3", "items_check", "sound 0 18 0 0 0 0 0"}));
  EXPECT_EQ(psp_load_u16(PC + 1670), 9u);
  EXPECT_EQ(psp_load_u8(PC + 1652), 0x8u);

  // While the item is unchanged the snapshot is written back every frame.
  psp_store_u16(PC + 1606, 60);
  psp_store_u8(PC + 1526, 90);
  psp_store_u8(PC + 1660, 70);
  psp_store_u8(PC + 1661, 80);
  // The live fields now differ from the first call's values, so finding 6, 9, 7 and 8 again proves
  // the write-back.
  buttons(0, TRIANGLE);
  sub();
  EXPECT_TRUE(has("state_value 9 0"));
  EXPECT_EQ(psp_load_u8(PC + 1652), 0x18u);
  EXPECT_EQ(psp_load_u16(PC + 1606), 6u);
  EXPECT_EQ(psp_load_u8(PC + 1526), 9u);
  EXPECT_EQ(psp_load_u8(PC + 1660), 7u);
  EXPECT_EQ(psp_load_u8(PC + 1661), 8u);

  // The period ends with another item: the items are rechecked, nothing is written back.
  psp_store_u32(PC + 1556, 0);
  // The item changes from 40 to 41 as the mode bit goes off, so +1606 must keep its new 60 and not
  // return to 6.
  psp_store_u8(PC + 1372, 41);
  psp_store_u16(PC + 1606, 60);
  buttons(0, 0);
  sub();
  EXPECT_EQ(log, (std::vector<std::string>{"kind_switch 1", "items_check"}));
  EXPECT_EQ(psp_load_u8(PC + 1672), 0u);
  EXPECT_EQ(psp_load_u16(PC + 1606), 60u);
}

TEST_F(QuickSelectTest, SubSelectionWaitsForTheActionStep) {
  struct Case {
    u32 kind, number, step;
    bool runs;
  };
  // The group is 1 in all cases. For kind 2, number 8 is still waiting at step 2 and runs at 3,
  // while number 0 runs from step 2. For kind 10, numbers 3, 4 and 13 wait even at step 9.
  const Case CASES[] = {
      {2, 8, 2, false}, {2, 8, 3, true},  {2, 5, 1, false}, {2, 4, 1, false}, {2, 0, 1, false},
      {2, 0, 2, true},  {2, 13, 0, true}, {10, 4, 9, false}, {10, 3, 9, false}, {10, 0, 1, false},
      {10, 13, 9, false}, {10, 14, 1, false}, {10, 14, 2, true}, {10, 8, 0, true},
  };
  psp_store_u8(PC + 1523, 1);
  psp_store_u32(PC + 1556, 0x1);
  buttons(0, CROSS);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind * 1000 + c.number * 10 + c.step);
    psp_store_u8(PC + 488, c.kind);
    psp_store_u8(PC + 664, 1);
    psp_store_u8(PC + 665, c.number);
    psp_store_u8(PC + 469, c.step);
    // Without this a 1 left by an earlier case would pass for a run of the present one.
    psp_store_u8(PC + 1672, 0);
    sub();
    EXPECT_EQ(psp_load_u8(PC + 1672), c.runs ? 1u : 0u);
    EXPECT_EQ(has("items_check"), c.runs);
  }
  // Characters whose +1523 is not 1, or blocked by +1600, are never touched.
  psp_store_u8(PC + 665, 50);
  psp_store_u8(PC + 1523, 2);
  sub();
  EXPECT_TRUE(log.empty());
  psp_store_u8(PC + 1523, 1);
  psp_store_u8(PC + 1600, 1);
  // The last case of the table ran and left a 1 here, so it is cleared before checking that the
  // blocked character keeps 0.
  psp_store_u8(PC + 1672, 0);
  sub();
  EXPECT_EQ(psp_load_u8(PC + 1672), 0u);
}

}  // namespace
