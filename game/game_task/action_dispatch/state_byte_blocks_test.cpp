// Blocks on the state byte +640 (commands 8, 31, 9): each value against each command, values no
// command takes, the else and end markers met while running, an empty else part, a nested block
// of the same code and undefined sub-codes; the scans are the real ones.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SCRIPT = 0x08D00000;
constexpr u8 X = 147;  // any one-byte instruction

class StateByteBlocksTest : public TaskCoreTest {
 protected:
  u32 run_at(u32 handler, const std::vector<u8>& bytes, u32 at) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(SCRIPT + i, bytes[i]);
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + at + 1;
    run(handler);
    return reg(R_V0) - SCRIPT;
  }
};

TEST_F(StateByteBlocksTest, EachCommandTakesItsValue) {
  const struct {
    u32 handler;
    u8 op;
    u32 value;
  } commands[] = {{gt::action_if_byte_640_is_0::address, 8, 0},
                  {gt::action_if_byte_640_is_1::address, 31, 1},
                  {gt::action_if_byte_640_is_2::address, 9, 2}};
  for (const auto& c : commands) {
    const u8 op = c.op;
    const std::vector<u8> full = {op, 0, X, op, 1, X, op, 2, X};
    const std::vector<u8> no_else = {op, 0, X, op, 2, X};
    const std::vector<u8> empty_else = {op, 0, X, op, 1, op, 2, X};
    const std::vector<u8> nested = {op, 0, op, 0, X, op, 1, X, op, 2, op, 1, X, op, 2, X};
    for (u32 state : {0u, 1u, 2u, 3u, 255u}) {
      SCOPED_TRACE(testing::Message() << "op " << u32{op} << " state " << state);
      psp_store_u8(ACTOR + 640, state);
      const bool holds = state == c.value;
      EXPECT_EQ(run_at(c.handler, full, 0), holds ? 2u : 5u);
      EXPECT_EQ(run_at(c.handler, no_else, 0), holds ? 2u : 5u);
      EXPECT_EQ(run_at(c.handler, empty_else, 0), holds ? 2u : 7u);
      EXPECT_EQ(run_at(c.handler, nested, 0), holds ? 2u : 12u);
      EXPECT_EQ(run_at(c.handler, full, 3), 8u);    // the else marker reached by running
      EXPECT_EQ(run_at(c.handler, full, 6), 8u);    // the end marker
      EXPECT_EQ(run_at(c.handler, nested, 10), 15u);
      EXPECT_EQ(run_at(c.handler, {op, 3, X}, 0), 2u);
      EXPECT_EQ(run_at(c.handler, {op, 7, X}, 0), 2u);
    }
  }
}

TEST_F(StateByteBlocksTest, OtherCodesInTheSkippedPartAreSteppedOver) {
  // A 31 block inside a skipped 8 body: its markers are ordinary commands.
  psp_store_u8(ACTOR + 640, 1);
  EXPECT_EQ(run_at(gt::action_if_byte_640_is_0::address, {8, 0, 31, 0, X, 31, 1, X, 31, 2, 8, 1, X, 8, 2}, 0), 12u);
}

}  // namespace
