// The ascending switch blocks 86, 148, 118, 117 and 121 and the band switch 87: the case that
// runs, the early stop, the default, a count of 0, the markers reached by running, nested blocks
// and no-operation modes, with the real searches.
#include <functional>

#include "game/game_task/action_dispatch/script_test_fixture.h"

namespace {

namespace gt = game::game_task;

constexpr u32 LIST = 0x08C50000;
constexpr u32 SELECTOR_FN = 0x08C62000;
constexpr u32 TABLE = 0x08C63000;

class ScriptSwitchesTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    psp_store_u32(0x09C121B0, LIST);
    psp_store_u32(ACTOR, TABLE);
    psp_store_u32(TABLE + 220, SELECTOR_FN);
    fake_fn(SELECTOR_FN, [this] {
      argument = kit::reg(R_A1);
      kit::reg(R_V0) = selector;
    });
  }
  // X/0 3 [arg] X/1 a, X, X/1 b, X, X/1 c, X, [X/2, X,] X/3, X (the argument byte for 121 only):
  // the case bodies start at 6, 10, 14, the default body and the end's successor at 17 (+1 for
  // 121).
  static std::vector<u8> block(u8 op, u8 a, u8 b, u8 c, bool with_default, bool argument = false) {
    std::vector<u8> s = {op, 0, 3};
    if (argument) s.push_back(0x5A);
    s.insert(s.end(), {op, 1, a, X, op, 1, b, X, op, 1, c, X});
    if (with_default) s.insert(s.end(), {op, 2, X});
    s.insert(s.end(), {op, 3, X});
    return s;
  }
  u32 selector = 0, argument = 0;
};

struct Switch {
  const char* name;
  u32 handler;
  u8 op;
  std::function<void(s32)> set;
};

TEST_F(ScriptSwitchesTest, TheCaseByTheSelector) {
  const Switch SWITCHES[] = {
      {"1523", gt::action_op_switch_1523::address, 86, [](s32 k) { psp_store_u8(ACTOR + 1523, static_cast<u8>(k)); }},
      {"task", gt::action_op_switch_task_word_132::address, 148,
       [](s32 k) { psp_store_u32(LIST + 132, static_cast<u32>(k)); }},
      {"1170", gt::action_op_switch_1170::address, 117, [](s32 k) { psp_store_u8(ACTOR + 1170, static_cast<u8>(k)); }},
      {"virtual", gt::action_op_switch_virtual_220::address, 121,
       [this](s32 k) { selector = 0x100 | static_cast<u32>(k); }},  // only the low byte counts
  };
  const struct {
    s32 key;
    bool with_default;
    u32 next;
  } CASES[] = {
      {5, true, 10}, {4, true, 17}, {4, false, 17}, {12, true, 17}, {12, false, 17}, {2, false, 6}, {9, false, 14},
  };
  for (const Switch& s : SWITCHES) {
    const u32 extra = s.op == 121 ? 1 : 0;
    for (const auto& c : CASES) {
      SCOPED_TRACE(std::string(s.name) + " " + std::to_string(c.key) + (c.with_default ? " default" : ""));
      s.set(c.key);
      EXPECT_EQ(run_at(s.handler, block(s.op, 2, 5, 9, c.with_default, s.op == 121)), c.next + extra);
    }
  }
  EXPECT_EQ(argument, 0x5Au);
  // 117 reads a signed byte: 0xFF is below every case value and runs the default.
  psp_store_u8(ACTOR + 1170, 0xFF);
  EXPECT_EQ(run_at(gt::action_op_switch_1170::address, block(117, 0, 5, 9, true)), 17u);
  psp_store_u8(ACTOR + 1523, 0xFF);  // 86 reads its selector unsigned: above every case
  EXPECT_EQ(run_at(gt::action_op_switch_1523::address, block(86, 0, 5, 9, false)), 17u);
}

TEST_F(ScriptSwitchesTest, TheZeroSwitchTakesOnlyAFirstCaseOfZero) {
  EXPECT_EQ(run_at(gt::action_op_switch_zero::address, block(118, 0, 5, 9, true)), 6u);
  EXPECT_EQ(run_at(gt::action_op_switch_zero::address, block(118, 1, 5, 9, true)), 17u);
}

TEST_F(ScriptSwitchesTest, MarkersReachedByRunningCountZeroNestingAndNoOperations) {
  const std::pair<u32, u8> HANDLERS[] = {{gt::action_op_switch_1523::address, 86},
                                         {gt::action_op_switch_virtual_220::address, 121},
                                         {gt::action_op_switch_1212_band::address, 87}};
  fake_fn(gt::actor_byte1212_band::address, [] { kit::reg(R_V0) = 1; });
  for (const auto& [handler, op] : HANDLERS) {
    SCOPED_TRACE(u32{op});
    const u32 extra = op == 121 ? 1 : 0;
    // The case marker after a body, and the default marker, continue past the end.
    EXPECT_EQ(run_at(handler, {op, 1, 5, X, op, 2, X, op, 3, X}), 9u);
    EXPECT_EQ(run_at(handler, {op, 2, X, op, 3, X}), 5u);
    EXPECT_EQ(run_at(handler, {op, 3, X}), 2u);
    EXPECT_EQ(run_at(handler, {op, 9, X}), 2u);
    // A count of 0 continues at the first case value.
    std::vector<u8> zero = {op, 0, 0};
    if (op == 121) zero.push_back(1);
    zero.insert(zero.end(), {op, 1, 7, X, op, 3});
    EXPECT_EQ(run_at(handler, zero), 5u + extra);
    // A nested block of the same opcode in a skipped body is stepped over whole.
    selector = 9;
    psp_store_u8(ACTOR + 1523, 9);
    std::vector<u8> nested = {op, 0, 2};
    if (op == 121) nested.push_back(1);
    nested.insert(nested.end(), {op, 1, 1, op, 0, 1});
    if (op == 121) nested.push_back(1);
    nested.insert(nested.end(), {op, 1, 1, X, op, 3, op, 1, 9, X, op, 3, X});
    // Band 1 takes the first case, whose body opens the nested block.
    EXPECT_EQ(run_at(handler, nested), op == 87 ? 6u : 18u + 2 * extra);
  }
}

TEST_F(ScriptSwitchesTest, TheBandSwitchReadsSignedCountAndValues) {
  u32 band = 1;
  fake_fn(gt::actor_byte1212_band::address, [&band] { kit::reg(R_V0) = band; });
  // Cases 0, 1, 2: band 1 runs case 1 (body at 10).
  const std::vector<u8> cases = {87, 0, 3, 87, 1, 0, X, 87, 1, 1, X, 87, 1, 2, X, 87, 3, X};
  EXPECT_EQ(run_at(gt::action_op_switch_1212_band::address, cases), 10u);
  EXPECT_EQ(run_at(gt::action_op_switch_1212_band::address, cases, 11), 17u);  // next marker: past the end
  band = 2;
  EXPECT_EQ(run_at(gt::action_op_switch_1212_band::address, {87, 0, 2, 87, 1, 0, X, 87, 1, 1, X, 87, 2, X, 87, 3, X}),
            13u);
  band = 0;
  EXPECT_EQ(run_at(gt::action_op_switch_1212_band::address, {87, 0, 2, 87, 1, 1, X, 87, 1, 2, X, 87, 3, X}), 13u);
  // 0xFF is -1, below every band; a count of 0x80 is negative: no case is looked at.
  EXPECT_EQ(run_at(gt::action_op_switch_1212_band::address, {87, 0, 2, 87, 1, 0xFF, X, 87, 1, 0, X, 87, 3, X}), 10u);
  EXPECT_EQ(run_at(gt::action_op_switch_1212_band::address, {87, 0, 0x80, 87, 1, 0, X, 87, 3, X}), 5u);
  EXPECT_EQ(calls(gt::actor_byte1212_band::address), 5u);  // asked once per head, not for a marker
}

}  // namespace
