// The selection by kind class (44): the first value of the kind's class wins (no early stop), the
// class test's arguments, the default branch, a count of 0 and the markers reached by running.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SCRIPT = 0x08D00000;
constexpr u8 X = 147;
constexpr u32 KIND = 12;

class KindClassSelectionTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
    // Same class: kinds whose tens digit is the actor's (12: 10 to 19); the result's low byte.
    fake_logged(gt::kind_first_bytes_equal::address, "kinds_equal", [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      EXPECT_EQ(kit::reg(R_A1), KIND);
      kit::reg(R_V0) = kit::reg(R_A2) / 10 == KIND / 10 ? 0xABCD0001 : 0xABCD0000;
    });
  }
  u32 run_at(const std::vector<u8>& bytes, u32 at) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(SCRIPT + i, bytes[i]);
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + at + 1;
    run(gt::action_select_by_kind_class::address);
    return reg(R_V0) - SCRIPT;
  }
  static std::vector<u8> block(u8 a, u8 b, u8 c, bool with_default) {
    std::vector<u8> s = {44, 0, 3, 44, 1, a, X, 44, 1, b, X, 44, 1, c, X};
    if (with_default) s.insert(s.end(), {44, 2, X});
    s.insert(s.end(), {44, 3, X});
    return s;
  }
  std::vector<u32> tested() const { return args_of(gt::kind_first_bytes_equal::address, 2); }
};

TEST_F(KindClassSelectionTest, FirstValueOfTheClass) {
  EXPECT_EQ(run_at(block(3, 40, 17, true), 0), 14u);
  EXPECT_EQ(tested(), (std::vector<u32>{3, 40, 17}));
  forget(gt::kind_first_bytes_equal::address);
  EXPECT_EQ(run_at(block(15, 11, 17, true), 0), 6u);  // two of the class: the first wins
  EXPECT_EQ(tested(), std::vector<u32>{15});
  EXPECT_EQ(run_at(block(1, 2, 3, true), 0), 17u);
  EXPECT_EQ(run_at(block(1, 2, 3, false), 0), 17u);
  EXPECT_EQ(run_at({44, 0, 0, 44, 2, X, 44, 3, X}, 0), 5u);  // a count of 0: the default branch
}

TEST_F(KindClassSelectionTest, MarkersReachedByRunning) {
  const std::vector<u8> s = block(1, 2, 3, true);
  EXPECT_EQ(run_at(s, 7), 20u);
  EXPECT_EQ(run_at(s, 15), 20u);
  EXPECT_EQ(run_at(s, 18), 20u);
  EXPECT_EQ(run_at({44, 9, X}, 0), 2u);
  EXPECT_TRUE(tested().empty());
}

}  // namespace
