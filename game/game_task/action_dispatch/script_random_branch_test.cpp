// Random blocks 128 and 133: the case each draw picks with wrapping and special weights, no
// cases, a case marker and the closing met while running, undefined sub-codes, a nested block
// of either opcode inside a case, and the shifted draw with its limit.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SCRIPT = 0x08D00000;
constexpr u8 X = 4;

class ScriptRandomBranchTest : public TaskCoreTest {
 protected:
  // Runs the handler of the instruction at offset `at` with the random halfword; the offset of
  // the next position.
  u32 run_at(const std::vector<u8>& bytes, u32 at, u32 random) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(SCRIPT + i, bytes[i]);
    // The draw is the seed the last action change stored at +802; the decision counter at +1912
    // once carried the same name, so the offset is written out here.
    psp_store_u16(ACTOR + 802, random);
    psp_store_u16(ACTOR + 1912, 0x5A5A);
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + at + 1;
    run(bytes[at] == 133 ? u32{gt::script_op_random_branch_shifted::address} : u32{gt::script_op_random_branch::address});
    return reg(R_V0) - SCRIPT;
  }
};

TEST_F(ScriptRandomBranchTest, DrawPicksTheCaseByTheWeights) {
  const std::vector<u8> three = {128, 0, 3, 128, 1, 10, X, 128, 2, 10, X, X, 128, 3, 10, X, X, X, 128, 255, X};
  const std::vector<u8> special = {128, 0, 3, 128, 1, 0, X, 128, 2, 255, X, 128, 3, 10, X, 128, 255};
  // 255 chooses outright; as a plain weight 10 + 255 would wrap to 9 and pass the draw by.
  const std::vector<u8> always_late = {128, 0, 3, 128, 1, 10, X, 128, 2, 255, X, 128, 3, 0, X, 128, 255};
  const std::vector<u8> wrapping = {128, 0, 3, 128, 1, 10, X, 128, 2, 250, X, 128, 3, 10, X, 128, 255};
  const struct {
    const std::vector<u8>* script;
    u32 random, next;
  } cases[] = {
      {&three, 0, 6},     {&three, 9, 6},     {&three, 10, 10},   {&three, 19, 10}, {&three, 20, 15},
      {&three, 31, 15},   {&three, 37, 6},    {&three, 0xFFEA, 10}, {&special, 0, 10}, {&special, 31, 10},
      {&wrapping, 5, 6},   {&wrapping, 12, 14}, {&wrapping, 20, 14}, {&always_late, 20, 10},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run_at(*c.script, 0, c.random), c.next) << "random " << c.random << " size " << c.script->size();
  }
  // In `wrapping` 10 + 250 wraps to 4, so the second case is never drawn.
}

TEST_F(ScriptRandomBranchTest, NoCasesAndMarkersMetWhileRunning) {
  const std::vector<u8> three = {128, 0, 3, 128, 1, 10, X, 128, 2, 10, X, X, 128, 3, 10, X, X, X, 128, 255, X};
  EXPECT_EQ(run_at({128, 0, 0, 128, 1, 10, X, 128, 255}, 0, 5), 3u);
  EXPECT_EQ(run_at(three, 7, 0), 20u);
  EXPECT_EQ(run_at(three, 3, 0), 20u);
  EXPECT_EQ(run_at(three, 12, 0), 20u);
  EXPECT_EQ(run_at(three, 18, 0), 20u);
  EXPECT_EQ(run_at({128, 20, X}, 0, 0), 1u);
  EXPECT_EQ(run_at({128, 14, X}, 0, 0), 1u);
  EXPECT_EQ(run_at({128, 13, 10, X, 128, 255, X}, 0, 0), 6u);
}

TEST_F(ScriptRandomBranchTest, NestedBlocksBelongToTheirCase) {
  const std::vector<u8> nested128 = {128, 0, 2, 128, 1, 10, 128, 0, 2, 128, 1, 10, X, 128, 2, 10,
                                     X,   128, 255, 128, 2, 10, X, 128, 255};
  EXPECT_EQ(run_at(nested128, 0, 20), 22u);
  EXPECT_EQ(run_at(nested128, 13, 0), 19u) << "the nested block's own marker ends at its closing";
  const std::vector<u8> nested133 = {128, 0, 2, 128, 1, 10, 133, 0, 2, 0, 128, 1, 10, X, 128, 2, 10,
                                     X,   128, 255, 128, 2, 10, X, 128, 255};
  EXPECT_EQ(run_at(nested133, 0, 20), 17u);
}

TEST_F(ScriptRandomBranchTest, ShiftedDrawUsesHigherBits) {
  const auto block = [](u8 shift) {
    return std::vector<u8>{133, 0, 3, shift, 128, 1, 10, X, 128, 2, 10, X, 128, 3, 10, X, 128, 255};
  };
  EXPECT_EQ(run_at(block(5), 0, 0x0140), 11u);
  EXPECT_EQ(run_at(block(5), 0, 0x0120), 7u);
  EXPECT_EQ(run_at(block(0), 0, 0x0140), 7u);
  EXPECT_EQ(run_at(block(11), 0, 0x8000), 11u);
  EXPECT_EQ(run_at(block(12), 0, 0x8000), 11u);
  EXPECT_EQ(run_at(block(200), 0, 0x8000), 11u);
  EXPECT_EQ(run_at(block(10), 0, 0x5000), 15u);
  EXPECT_EQ(run_at({133, 0, 0, 4, 128, 1, 10}, 0, 0), 4u);
  EXPECT_EQ(run_at({133, 255, X}, 0, 0), 2u);
  EXPECT_EQ(run_at({133, 30, X}, 0, 0), 1u);
  EXPECT_EQ(run_at({133, 2, 10, X, 128, 255, X}, 0, 0), 6u);
}

}  // namespace
