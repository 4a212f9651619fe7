// Two-way blocks 89, 90, 92, 93 and 96: the countdown, the chosen player's contact code, the map
// query in the current area, the target point after the commit and the state bit; the block
// mechanics of each with the real searches.
#include <cmath>

#include "game/game_task/action_dispatch/script_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace gs = game::game_sub;

constexpr u32 GAME_STATE = 0x08C70000;
constexpr u32 MAP = 0x08C80000;

class AreaTargetConditionsTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    // Handlers 92 and 96 load the game state through this global, and 92 also passes the map
    // pointer on, so both must be set before any block runs.
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09D1A060, MAP);
    // Stands in for the map query: it checks that the handler passes the map, the actor's position
    // and two adjacent result words, then answers with on_map. It leaves the result words
    // unwritten because the handler tests only v0.
    fake_fn(gs::collision_point_query::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MAP);
      EXPECT_EQ(kit::reg(R_A1), ACTOR + 512);
      EXPECT_EQ(kit::reg(R_A3), kit::reg(R_A2) + 4);
      kit::reg(R_V0) = on_map;
    });
    psp_store_u16(ACTOR + 1286, 20);  // a descriptor kind without a set-up: the commit only copies
  }
  // Runs a one-branch block and tells which way it went. For {89, 0} the script is 89 0 X 89 2 X:
  // position 2 is the body (holds), 5 is just past the end marker (does not hold). With an
  // operand, as in {90, 0, v}, the two are 3 and 6, so n must be taken before the tail is
  // appended.
  bool holds(u32 handler, std::vector<u8> head) {
    const u32 n = head.size();
    head.insert(head.end(), {X, head[0], 2, X});
    const u32 next = run_at(handler, head);
    EXPECT_TRUE(next == n || next == n + 3) << next;
    return next == n;
  }
  // The query's answer; while it is 0, block 92 cannot hold even when the areas match.
  u32 on_map = 0;
};

TEST_F(AreaTargetConditionsTest, BlockMechanicsOfEachHandler) {
  auto run = [this](u32 h, const std::vector<u8>& b, u32 at) { return run_at(h, b, at); };
  expect_two_way_mechanics(run, gt::action_op_if_byte_1321_set::address, {89, 0});
  expect_two_way_mechanics(run, gt::action_op_if_target_658_is::address, {90, 0, 4});
  expect_two_way_mechanics(run, gt::action_op_if_in_area_on_map::address, {92, 0});
  expect_two_way_mechanics(run, gt::action_op_if_target_point_nonzero::address, {93, 0});
  expect_two_way_mechanics(run, gt::action_op_if_state_6af14_bit1::address, {96, 0});
}

TEST_F(AreaTargetConditionsTest, CountdownAndStateBit) {
  for (u32 v : {200u, 1u, 0u}) {
    psp_store_u8(ACTOR + 1321, v);
    EXPECT_EQ(holds(gt::action_op_if_byte_1321_set::address, {89, 0}), v != 0);
  }
  // 0xFFFFFFFD has every bit except bit 1, so the neighbouring bits must not make the block hold.
  for (u32 w : {3u, 2u, 1u, 0xFFFFFFFDu}) {
    psp_store_u32(GAME_STATE + 0x6AF14, w);
    EXPECT_EQ(holds(gt::action_op_if_state_6af14_bit1::address, {96, 0}), (w & 2) != 0) << w;
  }
}

TEST_F(AreaTargetConditionsTest, TheChosenPlayersContactCode) {
  struct Case {
    u32 kind, slot;
    bool present;
    u32 code;
    u8 v;
    bool want;
  };
  // Code 0x0102 matches 2 because only the low byte is compared. Slot 0x11 is masked with 15 and
  // reaches player 1. The absent player with code 0 and operand 0 must still fail, so a missing
  // player never counts as code 0.
  const Case CASES[] = {
      {11, 1, true, 0x0102, 2, true}, {1, 1, true, 2, 2, true},   {3, 1, true, 2, 2, false},
      {11, 255, true, 2, 2, false},   {11, 1, false, 2, 2, false}, {11, 1, false, 0, 0, false},
      {11, 0x11, true, 7, 7, true},
      {11, 1, true, 3, 2, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind * 1000 + c.slot);
    psp_store_u16(ACTOR + 1290, c.kind);
    psp_store_u8(ACTOR + 1297, c.slot);
    present[1] = c.present;
    // Written even when the player is absent, so that a false result comes from the failed lookup
    // and not from a differing code.
    psp_store_u16(player(1) + 658, c.code);
    EXPECT_EQ(holds(gt::action_op_if_target_658_is::address, {90, 0, c.v}), c.want);
  }
}

TEST_F(AreaTargetConditionsTest, TheMapQueryOnlyInTheCurrentArea) {
  psp_store_u16(GAME_STATE + 0x6AF0E, 9);
  psp_store_u16(ACTOR + 666, 9);
  on_map = 0;
  EXPECT_FALSE(holds(gt::action_op_if_in_area_on_map::address, {92, 0}));
  // Only the top bit is set: any non-zero answer counts, including one that is negative when
  // signed.
  on_map = 0x80000000;
  EXPECT_TRUE(holds(gt::action_op_if_in_area_on_map::address, {92, 0}));
  EXPECT_EQ(calls(gs::collision_point_query::address), 2u);
  psp_store_u16(ACTOR + 666, 10);
  EXPECT_FALSE(holds(gt::action_op_if_in_area_on_map::address, {92, 0}));
  // Still 2: with the actor in another area the handler skips the query altogether.
  EXPECT_EQ(calls(gs::collision_point_query::address), 2u);
}

TEST_F(AreaTargetConditionsTest, TheTargetPointAfterTheCommit) {
  const f32 NaN = std::nanf("");
  struct Case {
    f32 x, y, z;
    bool want;
  };
  // Each coordinate is zero in turn, since a single zero is enough to fail. -0.0 compares equal to
  // 0.0, while NaN compares unequal and so passes.
  const Case CASES[] = {
      {5.0f, 0.0f, 3.0f, false}, {5.0f, 1.0f, 3.0f, true}, {-0.0f, 1.0f, 1.0f, false},
      {1.0f, 1.0f, 0.0f, false}, {NaN, NaN, NaN, true},
  };
  for (const Case& c : CASES) {
    psp_store_float(ACTOR + 1488, c.x);
    psp_store_float(ACTOR + 1492, c.y);
    psp_store_float(ACTOR + 1496, c.z);
    // The commit copies +1284 to +1294 and +1286 to +1290. Both destinations are cleared for each
    // case so that values left by the previous one cannot satisfy the checks below.
    psp_store_u16(ACTOR + 1284, 0x77);
    psp_store_u16(ACTOR + 1290, 0);
    psp_store_u16(ACTOR + 1294, 0);
    EXPECT_EQ(holds(gt::action_op_if_target_point_nonzero::address, {93, 0}), c.want) << c.x << c.y << c.z;
    EXPECT_EQ(psp_load_u16(ACTOR + 1290), 20u);  // committed whatever the outcome
    EXPECT_EQ(psp_load_u16(ACTOR + 1294), 0x77u);
  }
}

}  // namespace
