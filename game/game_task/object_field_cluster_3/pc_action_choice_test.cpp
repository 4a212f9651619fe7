/*
 * Checks the two choosers and the two one-shot requesters by writing an input state into guest
 * memory, calling the routine at its guest address and comparing the logged requests. The choosers
 * are table driven: `input` rewrites every word the rules read, then the log shows which rule
 * fired and what was called before it. Many rows set several inputs at once, so they pin the order
 * of the rules as well as their conditions. Separate tests cover the item parameter refresh, the
 * kind branch and the request mark.
 */
#include "game/game_task/object_field_cluster_3/pc_action_routines_test_fixture.h"
#include "game_records/eboot/globals.h"

using V = std::vector<std::string>;

namespace {

constexpr u32 NEXT = 0x09bb67c8;
constexpr u32 INPUT = 0x09bb6588;
constexpr u32 REQUEST_1_20 = 0x09bb69e0;
constexpr u32 REQUEST_1_13 = 0x09bb6a20;

// The defaults make no rule fire: the gauge is empty, no button or command is set, and 255 means
// that no pouch slot is selected. The cursor item 5 is selectable, so a row needs only command 3
// to reach the (1, 17, 4) request.
struct Input {
  u32 gauge = 0, pressed = 0, held = 0, command = 0, state = 0, delay = 0, main = 0, quest = 0, flags = 0;
  u32 cursor_item = 5, selected = 255;
};

struct RuleCase {
  const char* what;
  u32 mode;
  Input in;
  V want;
};

}  // namespace

class PcActionChoiceTest : public PcRoutinesTest {
 protected:
  void SetUp() override {
    PcRoutinesTest::SetUp();
    // The cursor stands on slot 6, whose item `input` sets for each row. Item 5's 24-byte table
    // entry gets 0x42 at offset 8, the value a refresh is expected to copy to +1372 when the
    // selected slot holds that item.
    psp_store_u16(PC + 1670, 6);
    psp_store_u16(ITEM_DATA_TABLE + 24 * 5 + 8, 0x42);
  }
  void input(const Input& in) {
    psp_store_u16(PC + 1370, in.gauge);
    psp_store_u32(PC + 1156, in.pressed);
    psp_store_u32(PC + 1152, in.held);
    psp_store_u32(PC + 4384, in.command);
    psp_store_u32(PC + 4388, in.state);
    psp_store_u8(PC + 1380, in.delay);
    psp_store_u32(PC + 1556, in.main);
    psp_store_u32(PC + 4380, in.quest);
    psp_store_u32(PC + 1040, in.flags);
    pouch(6, in.cursor_item);
    // Slot 2 holds item 5 whatever the cursor item is, so a row with slot 2 selected leads to the
    // 0x42 entry.
    pouch(2, 5);
    psp_store_u8(PC + 1526, in.selected);
    // 0x99 differs from both refresh results used here, 0x42 and 0, so a byte still at 0x99 shows
    // that no refresh ran.
    psp_store_u8(PC + 1372, 0x99);
  }
  template <size_t N>
  void expect_rules(u32 chooser, const RuleCase (&cases)[N]) {
    for (const RuleCase& c : cases) {
      SCOPED_TRACE(c.what);
      input(c.in);
      call_with(chooser, c.mode);
      EXPECT_EQ(log, c.want);
    }
  }
};

TEST_F(PcActionChoiceTest, NextActionRulesInOrder) {
  // Gauge 75 passes and 74 does not, which fixes the threshold. The first row also carries command
  // 1 and state 2, so it fails if a command rule is tried before the gauge rule. A blocked command
  // falls through to the later rules: with delay 1, command 1 is refused and state 2 then gives
  // (1, 1, 5). "kind" opens every log because the kind query comes before all the rules.
  const RuleCase CASES[] = {
      {"gauge 75, cross, no stick", 1, {.gauge = 75, .pressed = 0x4000, .command = 1, .state = 2}, {"kind", "request 1 8 4"}},
      {"gauge 74, cross", 1, {.gauge = 74, .pressed = 0x4000}, {"kind"}},
      {"cross with the stick", 2, {.gauge = 100, .pressed = 0x4000, .held = 0x400000}, {"kind", "request 0 28 4"}},
      {"square with triangle", 1, {.gauge = 100, .pressed = 0x8000, .held = 0x1000}, {"kind", "request 1 8 4"}},
      {"square alone", 1, {.gauge = 100, .pressed = 0x8000}, {"kind"}},
      {"select with triangle", 1, {.gauge = 100, .pressed = 0x1, .held = 0x1000}, {"kind"}},
      {"triangle pressed, square held", 1, {.gauge = 100, .pressed = 0x1000, .held = 0x8000}, {"kind"}},
      {"mode 0 stops after the gauge rule", 0, {.command = 1, .state = 2}, {"kind"}},
      {"command 1", 1, {.command = 1, .state = 2}, {"kind", "request 1 3 4"}},
      {"command 1, delay: the command state", 2, {.command = 1, .state = 2, .delay = 1}, {"kind", "request 1 1 5"}},
      {"command 1, trigger hold", 1, {.command = 1, .main = 0x1000}, {"kind"}},
      {"command 3", 1, {.command = 3, .state = 2}, {"kind", "request 1 17 4"}},
      {"command 3, item 128", 1, {.command = 3, .state = 2, .cursor_item = 128}, {"kind", "request 1 1 5"}},
      {"command 3, a slot selected", 1, {.command = 3, .selected = 2}, {"kind"}},
      {"command state", 2, {.state = 2}, {"kind", "request 1 1 5"}},
      {"nothing", 2, {.state = 1}, {"kind"}},
  };
  expect_rules(NEXT, CASES);
}

TEST_F(PcActionChoiceTest, CommandOneRefreshesTheItemParameterFirst) {
  input({.command = 1, .selected = 2});
  call_with(NEXT, 1);
  EXPECT_EQ(psp_load_u8(PC + 1372), 0x42u);
  // A running delay blocks command 1 before its refresh, so the byte keeps the 0x99 that `input`
  // wrote.
  input({.command = 1, .delay = 3, .selected = 2});
  call_with(NEXT, 1);
  EXPECT_EQ(psp_load_u8(PC + 1372), 0x99u);
}

TEST_F(PcActionChoiceTest, TheKindBranchNeverEndsTheChoice) {
  kind_answer = 0x100;  // only its low byte counts
  // These inputs stay in memory for the whole test, so the gauge rule also fires in the loop below
  // and its request shows that the kind branch did not return early.
  input({.gauge = 100, .pressed = 0x4000});
  call_with(NEXT, 0);
  EXPECT_EQ(log, (V{"kind", "request 1 8 4"}));
  kind_answer = 1;
  struct Case {
    u32 mode, pair;
    V want;
  };
  // Mode 0 asks whether the action pair is already (1, 6) and requests it only if it is not, mode
  // 1 requests (0, 116, 0) without asking, and mode 2 requests nothing in this branch.
  const Case CASES[] = {
      {0, 0, {"kind", "pair 1 6", "heading", "request 1 6 0", "request 1 8 4"}},
      {0, 0x201, {"kind", "pair 1 6", "heading", "request 1 8 4"}},  // low byte 1: already (1, 6)
      {1, 0, {"kind", "request 0 116 0", "request 1 8 4"}},
      {2, 0, {"kind", "request 1 8 4"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.mode);
    pair_answer = c.pair;
    call_with(NEXT, c.mode);
    EXPECT_EQ(log, c.want);
  }
}

TEST_F(PcActionChoiceTest, InputRulesInOrder) {
  // Mode 0 accepts a held R trigger and mode 1 a newly pressed one, so each is also tried with the
  // other's input. A refused aim rule does not end the choice: with the 0x8 mark set, R held falls
  // through to state 2 and gives (1, 11, 5). The last command 3 row selects slot 0, which counts
  // as a real selection and blocks the rule just as slot 2 would.
  const RuleCase CASES[] = {
      {"gauge, cross", 0, {.gauge = 75, .pressed = 0x4000, .held = 0x200, .state = 2, .flags = 0x8}, {"request 1 8 4"}},
      {"gauge, cross with the stick", 1, {.gauge = 75, .pressed = 0x4000, .held = 0x100000}, {"request 0 28 4"}},
      {"square with triangle is no gauge rule here", 0, {.gauge = 100, .pressed = 0x8000, .held = 0x1000, .state = 2}, {"request 1 11 5"}},
      {"R held, mode 0", 0, {.held = 0x200, .state = 2, .main = 0x1000, .flags = 0x8}, {"request 1 5 4"}},
      {"R held, mode 1", 1, {.held = 0x200, .flags = 0x8}, {}},
      {"R pressed, mode 1", 1, {.pressed = 0x200, .flags = 0x8}, {"request 1 5 4"}},
      {"R pressed, mode 0", 0, {.pressed = 0x200, .flags = 0x8}, {}},
      {"R held without the stance flag", 0, {.held = 0x200, .main = 0x1000, .flags = 0x7}, {"request 1 7 4"}},
      {"R held, request marked", 0, {.held = 0x200, .state = 2, .quest = 0x8, .flags = 0x8}, {"request 1 11 5"}},
      {"trigger hold kept", 0, {.command = 1, .main = 0x1000}, {"request 1 7 4"}},
      {"command 1", 0, {.command = 1, .state = 2}, {"request 1 3 4"}},
      {"command 1, delay", 0, {.command = 1, .state = 2, .delay = 2}, {"request 1 11 5"}},
      {"command 3", 1, {.command = 3}, {"request 1 17 4"}},
      {"command 3, item 128", 1, {.command = 3, .cursor_item = 128}, {}},
      {"command 3, selected", 1, {.command = 3, .state = 2, .selected = 0}, {"request 1 11 5"}},
      {"nothing", 0, {.state = 3}, {}},
  };
  expect_rules(INPUT, CASES);
}

TEST_F(PcActionChoiceTest, InputCommandOneRefreshesTheItemParameter) {
  input({.command = 1, .selected = 2});
  call_with(INPUT, 0);
  EXPECT_EQ(psp_load_u8(PC + 1372), 0x42u);
}

TEST_F(PcActionChoiceTest, OneShotRequestersMarkTheirRequest) {
  // The mark must be merged into the word, not written over it: 0x30 becomes 0x38 here, and 0x1
  // becomes 0x9 below.
  psp_store_u32(PC + 4380, 0x30);
  psp_store_u8(PC + 1526, 255);
  psp_store_u8(PC + 1372, 0x99);
  call_with(REQUEST_1_20, 0);
  EXPECT_EQ(log, (V{"request 1 20 5"}));
  EXPECT_EQ(psp_load_u32(PC + 4380), 0x38u);
  // Unlike the (1, 13) requester, this one leaves the item parameter alone.
  EXPECT_EQ(psp_load_u8(PC + 1372), 0x99u);
  psp_store_u32(PC + 4380, 0x1);
  call_with(REQUEST_1_13, 0);
  EXPECT_EQ(log, (V{"request 1 13 4"}));
  EXPECT_EQ(psp_load_u32(PC + 4380), 0x9u);
  EXPECT_EQ(psp_load_u8(PC + 1372), 0u);  // refreshed: no selection
}
