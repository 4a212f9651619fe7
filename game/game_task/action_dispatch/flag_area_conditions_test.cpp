// Two-way blocks 99, 100, 102, 103, 124 and 125: the flag mask, the chosen amount against the
// overlay's levels, the players' special stance, the flag byte, the mapped area and the never
// true block; the block mechanics of each with the real searches.
#include "game/game_task/action_dispatch/script_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;

constexpr u32 GAME_STATE = 0x08C70000;

// Adds to the script fixture the two things these conditions read outside the actor and the
// players: the game state behind its pointer, and the three levels.
class FlagAreaConditionsTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    // The operand byte of command 100 picks one of these by index. The bounds are inclusive, so
    // 20000 passes index 1 and 19999 does not.
    const s32 levels[3] = {-10, 20000, 40000};
    for (u32 i = 0; i < 3; ++i) psp_store_u32(0x09BCF170 + 4 * i, static_cast<u32>(levels[i]));
  }
  // Appends a one-byte body and the end marker to the opening bytes, with no else part. For {99,
  // 0, 16}, n is 3: a true test returns 3, the body, and a false one returns 6, just past the
  // marker at 4 and 5.
  bool holds(u32 handler, std::vector<u8> head) {
    const u32 n = head.size();
    head.insert(head.end(), {X, head[0], 2, X});
    const u32 next = run_at(handler, head);
    EXPECT_TRUE(next == n || next == n + 3) << next;
    return next == n;
  }
};

TEST_F(FlagAreaConditionsTest, BlockMechanicsOfEachHandler) {
  auto run = [this](u32 h, const std::vector<u8>& b, u32 at) { return run_at(h, b, at); };
  // Every condition is false here: 255 means no chosen slot, the masks are 0, and area 3 keeps its
  // number because its 16-bit table entry, at 2 * 3, is 0xFFFF.
  psp_store_u8(ACTOR + 1297, 255);
  psp_store_u8(GAME_STATE + 0x6AF10, 3);
  psp_store_u16(MAP_VARIANT_TABLE + 6, 0xFFFF);
  expect_two_way_mechanics(run, gt::action_op_if_flag_mask_1198::address, {99, 0, 0});
  expect_two_way_mechanics(run, gt::action_op_if_target_1364_at_level::address, {100, 0, 0});
  expect_two_way_mechanics(run, gt::action_op_if_any_player_flag_668::address, {102, 0});
  expect_two_way_mechanics(run, gt::action_op_if_flag_1755::address, {103, 0});
  expect_two_way_mechanics(run, gt::action_op_if_area_9_10_22::address, {124, 0});
  expect_two_way_mechanics(run, gt::action_op_if_never::address, {125, 0});
}

TEST_F(FlagAreaConditionsTest, FlagMaskAndFlagByte) {
  psp_store_u16(ACTOR + 1198, 0x0112);
  EXPECT_TRUE(holds(gt::action_op_if_flag_mask_1198::address, {99, 0, 0x10}));
  // Bit 0 is clear in the low byte 0x12 but set in the high byte 0x01, so reading the wrong half
  // would make this hold.
  EXPECT_FALSE(holds(gt::action_op_if_flag_mask_1198::address, {99, 0, 0x01}));
  EXPECT_FALSE(holds(gt::action_op_if_flag_mask_1198::address, {99, 0, 0}));
  for (u32 b : {1u, 0x80u, 0u}) {
    psp_store_u8(ACTOR + 1755, b);
    EXPECT_EQ(holds(gt::action_op_if_flag_1755::address, {103, 0}), b != 0);
  }
}

TEST_F(FlagAreaConditionsTest, TheChosenAmountAgainstALevel) {
  struct Case {
    u32 slot;
    s32 amount;
    u8 index;
    bool want;
  };
  const Case CASES[] = {
      {2, 20000, 1, true}, {2, 19999, 1, false}, {3, -10, 0, true},  {3, -11, 0, false},
      {0, 40000, 2, true}, {255, 90000, 0, false}, {1, 39999, 2, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.slot * 10 + c.index);
    psp_store_u8(ACTOR + 1297, c.slot);
    // Slot 255 has no amount; storing one would write at ACTOR + 2384, outside the four entries.
    if (c.slot < 4) psp_store_u32(ACTOR + 1364 + 4 * c.slot, static_cast<u32>(c.amount));
    EXPECT_EQ(holds(gt::action_op_if_target_1364_at_level::address, {100, 0, c.index}), c.want);
  }
}

TEST_F(FlagAreaConditionsTest, AnyPlayersSpecialStanceAsksAllFourSlots) {
  EXPECT_FALSE(holds(gt::action_op_if_any_player_flag_668::address, {102, 0}));
  EXPECT_EQ(calls(game::eboot::player_table_get::address), 4u);
  present[0] = present[3] = true;
  psp_store_u8(player(3) + 668, 1);
  EXPECT_TRUE(holds(gt::action_op_if_any_player_flag_668::address, {102, 0}));
  EXPECT_EQ(calls(game::eboot::player_table_get::address), 8u);
  psp_store_u8(player(3) + 668, 0);
  // A hit in slot 0 must not end the loop early: the count still grows by four, to 12. Any nonzero
  // byte counts, here 2.
  psp_store_u8(player(0) + 668, 2);
  EXPECT_TRUE(holds(gt::action_op_if_any_player_flag_668::address, {102, 0}));
  EXPECT_EQ(calls(game::eboot::player_table_get::address), 12u);
}

TEST_F(FlagAreaConditionsTest, TheMappedAreaAndTheNeverTrueBlock) {
  struct Case {
    u32 area, map;
    bool want;
  };
  // The mapped number replaces the raw one: 40 with 0x0109 holds through its low byte 9, while
  // area 9 mapped to 0x30 fails.
  const Case CASES[] = {
      {10, 0xFFFF, true}, {9, 0xFFFF, true},  {22, 0xFFFF, true}, {11, 0xFFFF, false},
      {40, 0x0109, true}, {40, 0x0108, false}, {9, 0x0030, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.area * 100000 + c.map);
    psp_store_u8(GAME_STATE + 0x6AF10, c.area);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * c.area, c.map);
    EXPECT_EQ(holds(gt::action_op_if_area_9_10_22::address, {124, 0}), c.want);
  }
  // [125][0] A [125][1] B [125][2]: only B runs; without an else part nothing runs.
  EXPECT_EQ(run_at(gt::action_op_if_never::address, {125, 0, X, 125, 1, X, 125, 2, X}), 5u);
  // Position 5 is now the byte after the end marker; above it was the start of B.
  EXPECT_EQ(run_at(gt::action_op_if_never::address, {125, 0, X, 125, 2, X}), 5u);
}

}  // namespace
