// The target choices 82 and 95: their candidates, the three passes and the tie-breaks.
#include <cmath>

#include "game/game_task/action_dispatch/script_test_fixture.h"

namespace {

namespace gt = game::game_task;

class TargetChoosersTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    psp_store_u16(ACTOR + 666, 3);
    psp_store_u16(ACTOR + 658, 2);
  }
  void slot(u32 n, s32 amount, f32 weight, u32 code = 2, u32 area = 3) {
    present[n] = true;
    psp_store_u32(ACTOR + 1364 + 4 * n, static_cast<u32>(amount));
    psp_store_float(ACTOR + 1624 + 4 * n, weight);
    psp_store_u32(player(n) + 4, 1);
    psp_store_u16(player(n) + 658, code);
    psp_store_u16(player(n) + 666, area);
  }
  u32 choose(u32 handler, u32 mask = 0xF) {
    psp_store_u8(ACTOR + 1283, mask);
    psp_store_u8(ACTOR + 1297, 77);
    EXPECT_EQ(run_at(handler, {X}), 1u);  // no operands
    return psp_load_u8(ACTOR + 1297);
  }
};

TEST_F(TargetChoosersTest, Choice82ByPasses) {
  const u32 H = gt::action_op_choose_target_player::address;
  EXPECT_EQ(choose(H, 0), 255u);
  EXPECT_EQ(calls(game::eboot::player_table_get::address), 0u);
  slot(0, 60000, 1.0f);
  slot(2, 40000, 5.0f);
  EXPECT_EQ(choose(H), 0u);  // one candidate of the first pass: no weights compared
  slot(3, 50000, 2.0f);
  EXPECT_EQ(choose(H), 3u);
  slot(3, 50000, 1.0f);
  EXPECT_EQ(choose(H), 0u);  // equal weights keep the lower slot
  slot(1, 55000, 9.0f);
  EXPECT_EQ(choose(H, 0xB), 1u);  // the middle one of three
  present[1] = false;
  EXPECT_EQ(choose(H, 0x6), 2u);  // the mask leaves slot 2 (pass 2)
  slot(3, 50000, std::nanf(""));
  EXPECT_EQ(choose(H, 0x9), 0u);  // a NaN never wins
  // Another area without a link table of the actor's kind is not reachable.
  for (u32 n : {0u, 2u, 3u}) psp_store_u16(player(n) + 666, 9);
  psp_store_u32(0x089CC438, 0x08C70000);
  EXPECT_EQ(choose(H, 0xF), 255u);
}

TEST_F(TargetChoosersTest, Choice82ThirdPassByAmount) {
  const u32 H = gt::action_op_choose_target_player::address;
  slot(1, 0, 0.0f);
  slot(2, 0, 0.0f);
  EXPECT_EQ(choose(H), 255u);  // a best of 0 that stays best chooses no one
  slot(2, 5, 0.0f);
  EXPECT_EQ(choose(H), 2u);
  slot(1, 7, 0.0f);
  slot(2, 7, 0.0f);
  EXPECT_EQ(choose(H), 1u);
  slot(2, -3, 0.0f);
  EXPECT_EQ(choose(H, 0x4), 2u);  // one candidate
  slot(1, 29999, 0.0f);
  EXPECT_EQ(choose(H, 0x6), 1u);
}

TEST_F(TargetChoosersTest, Choice95ByContactCodesAndPasses) {
  const u32 H = gt::action_op_choose_target_player_658::address;
  EXPECT_EQ(choose(H, 0), 255u);
  slot(0, 60000, 1.0f);
  slot(2, 50000, 0.5f);
  EXPECT_EQ(choose(H), 2u);  // the first pass wants exactly 50000
  slot(0, 40000, 1.5f);
  slot(2, 35000, 2.5f);
  EXPECT_EQ(choose(H), 2u);
  slot(0, 40000, 3.5f);
  EXPECT_EQ(choose(H), 0u);
  slot(0, 10000, 0.0f);
  slot(2, 20000, 0.0f);
  EXPECT_EQ(choose(H), 2u);  // the third pass by amount
  slot(2, 10000, 0.0f);
  EXPECT_EQ(choose(H), 0u);
}

TEST_F(TargetChoosersTest, Choice95Filters) {
  const u32 H = gt::action_op_choose_target_player_658::address;
  slot(1, 0, 0.0f, 3);
  slot(2, 0, 0.0f, 5);
  EXPECT_EQ(choose(H), 1u);  // own code 2: 3 fits, 5 does not
  slot(1, 0, 0.0f, 1);
  EXPECT_EQ(choose(H), 1u);  // and so does 1
  psp_store_u16(ACTOR + 658, 7);
  EXPECT_EQ(choose(H), 2u);
  slot(2, 0, 0.0f, 11);
  EXPECT_EQ(choose(H), 255u);
  slot(2, 0, 0.0f, 10);
  slot(1, 0, 0.0f, 4);
  EXPECT_EQ(choose(H), 1u);
  psp_store_u16(ACTOR + 658, 0);
  EXPECT_EQ(choose(H), 255u);
  psp_store_u16(ACTOR + 658, 4);
  slot(1, 0, 0.0f, 4, 9);  // another area
  EXPECT_EQ(choose(H), 2u);
  psp_store_u32(player(2) + 4, 0);  // not present
  EXPECT_EQ(choose(H), 255u);
}

}  // namespace
