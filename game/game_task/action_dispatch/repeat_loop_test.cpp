// The repeat loop: pass counts run the body that many times, 37 ends the loop after the pass
// under way, the 8-bit wrap of the count, a nested loop, undefined sub-codes, and the pass-over
// of a body whose count is below 1.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SCRIPT = 0x08D00000;
constexpr u8 X = 147;

class RepeatLoopTest : public TaskCoreTest {
 protected:
  void script(const std::vector<u8>& bytes) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(SCRIPT + i, bytes[i]);
  }
  u32 at(u32 offset) {  // runs the command at offset; the next offset
    const u32 op = psp_load_u8(SCRIPT + offset);
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + offset + 1;
    run(op == 36 ? u32{gt::action_repeat::address} : u32{gt::action_repeat_stop::address});
    return reg(R_V0) - SCRIPT;
  }
  // Runs from offset 0 to `end`, X commands stepping by one; how often offset `body` ran.
  u32 passes_of(u32 body, u32 end) {
    u32 p = 0, count = 0;
    for (u32 steps = 0; p != end && steps < 2000; ++steps) {
      const u32 op = psp_load_u8(SCRIPT + p);
      if (op == X) {
        if (p == body) ++count;
        p += 1;
      } else {
        p = at(p);
      }
    }
    EXPECT_EQ(p, end);
    return count;
  }
  static u32 count_byte() { return psp_load_u8(ACTOR + 1355); }
};

TEST_F(RepeatLoopTest, CountsRunTheBodyThatOften) {
  for (u32 n : {1u, 3u, 127u}) {
    SCOPED_TRACE(n);
    script({36, 0, static_cast<u8>(n), X, 36, 1, X});
    EXPECT_EQ(passes_of(3, 6), n);
    EXPECT_EQ(psp_load_u32(ACTOR + 1272), SCRIPT + 3);
  }
}

TEST_F(RepeatLoopTest, StopEndsAfterThePassUnderWay) {
  // A loop of 5 whose body is a 37: the first pass clears the count, its 36/1 leaves the loop.
  script({36, 0, 5, X, 36, 1, X});
  EXPECT_EQ(at(0), 3u);
  EXPECT_EQ(count_byte(), 5u);
  psp_store_u8(SCRIPT + 3, 37);
  EXPECT_EQ(at(3), 4u);
  EXPECT_EQ(count_byte(), 0u);
  EXPECT_EQ(at(4), 6u);
  EXPECT_EQ(count_byte(), 0xFFu);
}

TEST_F(RepeatLoopTest, LoopEndOnItsOwn) {
  script({X, 36, 1, X});
  psp_store_u32(ACTOR + 1272, SCRIPT);
  const struct {
    u32 count, after, next;
  } cases[] = {{0, 0xFF, 3}, {1, 0, 3}, {0x80, 0x7F, 0}, {2, 1, 0}, {0x81, 0x80, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    psp_store_u8(ACTOR + 1355, c.count);
    EXPECT_EQ(at(1), c.next);
    EXPECT_EQ(count_byte(), c.after);
  }
}

TEST_F(RepeatLoopTest, NestedLoopTakesOverTheState) {
  // 36/0 3 { X 36/0 2 { X } 36/1 } 36/1: the inner loop runs twice, the outer body once.
  script({36, 0, 3, X, 36, 0, 2, X, 36, 1, 36, 1, X});
  EXPECT_EQ(passes_of(3, 12), 1u);
  script({36, 0, 3, X, 36, 0, 2, X, 36, 1, 36, 1, X});
  EXPECT_EQ(passes_of(7, 12), 2u);
}

TEST_F(RepeatLoopTest, UndefinedSubCodesAndCountsBelowOne) {
  script({36, 2, X});
  EXPECT_EQ(at(0), 2u);
  script({36, 9, X});
  EXPECT_EQ(at(0), 2u);
  // A count of 0 or 128 and above passes over the body, nested loops included.
  for (u32 n : {0u, 128u, 255u}) {
    SCOPED_TRACE(n);
    script({36, 0, static_cast<u8>(n), X, 36, 0, 2, X, 36, 1, X, 36, 1, X});
    EXPECT_EQ(at(0), 13u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1272), SCRIPT + 3);
  }
  // The pass-over ends after the loop's own 36/1, even when another 36/1 follows it.
  script({36, 0, 0, X, 36, 1, 36, 1, X});
  EXPECT_EQ(at(0), 6u);
  // A script end right after the opening ends the pass-over there.
  script({36, 0, 0, 149});
  EXPECT_EQ(at(0), 3u);
}

}  // namespace
