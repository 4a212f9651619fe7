// Two-way blocks on the chosen player and the actor's state (70, 71, 74, 81, 85): their tests,
// the one-shot flag, and the block mechanics of each with the real searches.
#include "game/game_task/action_dispatch/script_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

class TargetConditionsTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    fake_fn(eb::actor_byte_pair_equals::address, [] {
      kit::reg(R_V0) = (psp_load_u8(kit::reg(R_A0) + 664) == kit::reg(R_A1) &&
                        psp_load_u8(kit::reg(R_A0) + 665) == kit::reg(R_A2))
                           ? 0x101  // only the low byte counts
                           : 0x100;
    });
  }
  // The then-part of an opening at 0 of `head`, or past its one-byte block.
  bool holds(u32 handler, std::vector<u8> head) {
    const u32 n = head.size();
    head.insert(head.end(), {X, head[0], 2, X});
    const u32 next = run_at(handler, head);
    EXPECT_TRUE(next == n || next == n + 3) << next;
    return next == n;
  }
};

TEST_F(TargetConditionsTest, BlockMechanicsOfEachHandler) {
  auto run = [this](u32 h, const std::vector<u8>& b, u32 at) { return run_at(h, b, at); };
  psp_store_u8(ACTOR + 1297, 255);
  present[1] = true;
  psp_store_u8(ACTOR + 1297, 1);
  psp_store_u8(player(1) + 664, 9);
  expect_two_way_mechanics(run, gt::action_op_if_target_action::address, {70, 0, 1, 2});
  expect_two_way_mechanics(run, gt::action_op_if_motion_flag_40::address, {71, 0});
  expect_two_way_mechanics(run, gt::action_op_if_target_in_mask_1299::address, {74, 0});
  expect_two_way_mechanics(run, gt::action_op_if_state_640_is_4::address, {81, 0});
  expect_two_way_mechanics(run, gt::action_op_if_target_1364_at_least::address, {85, 0});
}

TEST_F(TargetConditionsTest, TheChosenPlayersActionPair) {
  present[2] = true;
  psp_store_u8(player(2) + 664, 3);
  psp_store_u8(player(2) + 665, 7);
  psp_store_u8(ACTOR + 1297, 0x12);  // the slot is masked to 2
  EXPECT_TRUE(holds(gt::action_op_if_target_action::address, {70, 0, 3, 7}));
  EXPECT_FALSE(holds(gt::action_op_if_target_action::address, {70, 0, 3, 8}));
  psp_store_u8(ACTOR + 1297, 255);  // slot 15 holds no player: true
  EXPECT_TRUE(holds(gt::action_op_if_target_action::address, {70, 0, 3, 8}));
  // A false test runs the else part only; a true then-part jumps past the end at the else marker.
  psp_store_u8(ACTOR + 1297, 2);
  const std::vector<u8> both = {70, 0, 3, 8, X, 70, 1, X, X, 70, 2, X};
  EXPECT_EQ(run_at(gt::action_op_if_target_action::address, both), 7u);
  EXPECT_EQ(run_at(gt::action_op_if_target_action::address, both, 5), 11u);
}

TEST_F(TargetConditionsTest, TheOneShotMotionFlagIsConsumed) {
  psp_store_u32(ACTOR + 1592, 0x41);
  EXPECT_TRUE(holds(gt::action_op_if_motion_flag_40::address, {71, 0}));
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0x1u);
  EXPECT_FALSE(holds(gt::action_op_if_motion_flag_40::address, {71, 0}));
}

TEST_F(TargetConditionsTest, TheChosenSlotHeldAndItsAmount) {
  struct Case {
    u32 slot, held;
    s32 amount;
    bool in_mask, at_least;
  };
  const Case CASES[] = {
      {255, 0xFF, 40000, false, false}, {2, 0x4, 30000, true, true},   {2, 0x3, 29999, false, false},
      {1, 0x2, -5, true, false},        {0x11, 0x2, 30000, true, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.slot * 1000 + c.held);
    psp_store_u8(ACTOR + 1297, c.slot);
    psp_store_u8(ACTOR + 1299, c.held);
    for (u32 i = 0; i < 4; ++i) psp_store_u32(ACTOR + 1364 + 4 * i, 0);
    if (c.slot < 4) psp_store_u32(ACTOR + 1364 + 4 * c.slot, static_cast<u32>(c.amount));
    for (u32 i = 0; i < 8; ++i) psp_store_u32(ACTOR + 1364 + 4 * 17 + 4 * i, 0);
    EXPECT_EQ(holds(gt::action_op_if_target_in_mask_1299::address, {74, 0}), c.in_mask);
    EXPECT_EQ(holds(gt::action_op_if_target_1364_at_least::address, {85, 0}), c.at_least);
  }
}

TEST_F(TargetConditionsTest, TheStateByteFourWithANestedBlock) {
  for (u32 state : {4u, 3u, 5u}) {
    psp_store_u8(ACTOR + 640, state);
    EXPECT_EQ(holds(gt::action_op_if_state_640_is_4::address, {81, 0}), state == 4);
  }
  // A false opening whose then-part holds a nested block continues after the outer end.
  psp_store_u8(ACTOR + 640, 0);
  EXPECT_EQ(run_at(gt::action_op_if_state_640_is_4::address, {81, 0, 81, 0, X, 81, 2, X, 81, 2, X}), 10u);
}

}  // namespace
