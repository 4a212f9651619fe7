// The block mechanics every two-way block code shares, checked for one handler: a failing
// opening without an else part, with an empty one and with a nested block of the same code in
// the skipped part, the else marker reached by running, the end marker and an undefined sub-code.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "host/core/types.h"

// run_at(handler, bytes, at) runs the handler on the command at offset `at` of `bytes` and gives
// the next position's offset; `head` is an opening (X, 0, operands) whose test fails.
template <typename RunAt>
void expect_two_way_mechanics(RunAt run_at, u32 handler, const std::vector<u8>& head) {
  constexpr u8 X = 147;  // any one-byte command
  const u8 op = head[0];
  SCOPED_TRACE(u32{op});
  const u32 n = head.size();
  std::vector<u8> no_else = head, empty_else = head, nested = head;
  no_else.insert(no_else.end(), {X, op, 2, X});
  empty_else.insert(empty_else.end(), {X, op, 1, op, 2, X});
  nested.insert(nested.end(), head.begin(), head.end());
  nested.insert(nested.end(), {X, op, 1, X, op, 2, op, 1, X, op, 2});
  EXPECT_EQ(run_at(handler, no_else, 0), n + 3);
  EXPECT_EQ(run_at(handler, empty_else, 0), n + 5);
  EXPECT_EQ(run_at(handler, nested, 0), 2 * n + 8);
  EXPECT_EQ(run_at(handler, {op, 1, X, X, op, 2, X}, 0), 6u);  // the else marker: past the end
  EXPECT_EQ(run_at(handler, {op, 2, X}, 0), 2u);
  EXPECT_EQ(run_at(handler, {op, 3, X}, 0), 2u);
  EXPECT_EQ(run_at(handler, {op, 200, X}, 0), 2u);
}
