// The em75 alpha walk's bit-2 case block and the overlay's empty routine.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_task.h"

namespace {

namespace gt = game::game_task;
namespace em = game::em75;

constexpr u32 ACTOR = 0x08C00000, RECORD = 0x08C10040;

class SmallEntriesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
  }
};

TEST_F(SmallEntriesTest, Bit2HidesThePartThenTheLoopTail) {
  u32 answer = 0;
  int tails = 0;
  fake_fn(gt::actor_flag1908_test::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 2u);
    reg(R_V0) = answer;
  });
  fake_fn(em::em75_part_alpha_loop_tail::address, [&] {
    EXPECT_EQ(reg(R_S0), RECORD);
    ++tails;
    reg(R_RA) = RETURN_POINT;  // the walk's exit returns through the ra of its frame
  });
  for (const auto& [result, hidden] : {std::pair<u32, bool>{1, true}, {0, false}, {0x101, true}, {2, false}}) {
    psp_store_u8(RECORD + 3, 0x80);
    answer = result;
    const u32 s0 = reg(R_S0), s4 = reg(R_S4);
    reg(R_S0) = RECORD;
    reg(R_S4) = ACTOR;
    call(em::em75_part_alpha_rule_bit2_set::address);
    EXPECT_EQ(psp_load_u8(RECORD + 3), hidden ? 0u : 0x80u) << result;
    EXPECT_EQ(psp_load_u8(RECORD + 2), 0u);
    reg(R_S0) = s0;
    reg(R_S4) = s4;
  }
  EXPECT_EQ(tails, 4);
}

TEST_F(SmallEntriesTest, NoopChangesNothing) {
  reg(R_A0) = 0x1234;
  reg(R_V0) = 0x5678;
  call(em::em75_noop::address);
  EXPECT_EQ(reg(R_A0), 0x1234u);
  EXPECT_EQ(reg(R_V0), 0x5678u);
}

}  // namespace
