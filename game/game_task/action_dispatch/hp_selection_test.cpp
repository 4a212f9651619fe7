// The selection by hit points in percent (28): values above the key, a full and an overfull
// actor, negative hit points, a maximum of 0, the default branch and the markers reached by
// running; the scans are the real ones.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SCRIPT = 0x08D00000;
constexpr u8 X = 147;

class HpSelectionTest : public TaskCoreTest {
 protected:
  u32 run_at(const std::vector<u8>& bytes, u32 at) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(SCRIPT + i, bytes[i]);
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + at + 1;
    run(gt::action_select_by_hp_percent::address);
    return reg(R_V0) - SCRIPT;
  }
  // 28/0 3 (28 1 a) X (28 1 b) X (28 1 c) X [28 2 X] 28 3 X: branches at 6, 10, 14; default 17.
  static std::vector<u8> block(u8 a, u8 b, u8 c, bool with_default) {
    std::vector<u8> s = {28, 0, 3, 28, 1, a, X, 28, 1, b, X, 28, 1, c, X};
    if (with_default) s.insert(s.end(), {28, 2, X});
    s.insert(s.end(), {28, 3, X});
    return s;
  }
  static void hp(u32 points, u32 max) {
    psp_store_u16(ACTOR + 740, points);
    psp_store_u16(ACTOR + 1054, max);
  }
};

TEST_F(HpSelectionTest, FirstValueAboveThePercentage) {
  const struct {
    u32 points, max;
    u8 a, b, c;
    u32 next;
  } cases[] = {
      {50, 200, 10, 25, 50, 14},      // K = 25: 25 does not take it, 50 does
      {50, 200, 10, 20, 24, 17},      // the default branch
      {200, 200, 50, 100, 101, 14},   // K = 100
      {600, 200, 40, 45, 44, 10},     // K = 300 & 0xFF = 44
      {0xFFFB, 100, 100, 250, 252, 14},  // K = -5 & 0xFF = 251
      {7, 0, 100, 200, 255, 17},      // a maximum of 0: K = 255
      {0xFFFF, 0, 1, 2, 3, 10},       // ... or 1 for negative hit points
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.points << " / " << c.max);
    hp(c.points, c.max);
    EXPECT_EQ(run_at(block(c.a, c.b, c.c, true), 0), c.next);
  }
  hp(50, 200);
  EXPECT_EQ(run_at(block(10, 20, 24, false), 0), 17u);  // past the block
}

TEST_F(HpSelectionTest, MarkersReachedByRunning) {
  const std::vector<u8> s = block(10, 20, 30, true);
  EXPECT_EQ(run_at(s, 7), 20u);
  EXPECT_EQ(run_at(s, 15), 20u);
  EXPECT_EQ(run_at(s, 18), 20u);
  EXPECT_EQ(run_at({28, 5, X}, 0), 2u);
  EXPECT_EQ(run_at({28, 0, 0, 28, 3, X}, 0), 5u);
}

}  // namespace
