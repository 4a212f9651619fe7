// Commands 23 and 24 and the weighted pick: arming (and not re-arming) a route, the walk past
// steps of the actor's own area, weighted steps, the end of a route with and without its repeat
// flag, the bounded walk of a repeating route that never leaves the area, and the pick's sums.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/action_dispatch/area_test_world.h"

namespace {

namespace gt = game::game_task;

constexpr u32 OPS = 0x08D00000;
constexpr u32 SET = 0x08D10000, LISTS = 0x08D11000, SCRIPTS = 0x08D12000, WEIGHTED = 0x08D13000;
constexpr u32 ROUTE = 0x08D14000, TABLE = 0x08D15000;
constexpr u32 SCRIPT_0 = 0x08E00000;
constexpr u32 OWN = 10;

class AreaRoutesTest : public AreaWorldTest {
 protected:
  void SetUp() override {
    AreaWorldTest::SetUp();
    own_area(OWN);
    psp_store_u32(ACTOR + 1224, SET);
    psp_store_u32(SET + 20, LISTS);
    psp_store_u32(SET + 24, SCRIPTS);
    psp_store_u32(SET + 28, WEIGHTED);
    psp_store_u32(LISTS + 4 * 2, ROUTE);
    for (u32 i = 0; i < 4; ++i) psp_store_u32(SCRIPTS + 4 * i, SCRIPT_0 + 0x100 * i);
    psp_store_u8(ACTOR + 1338, 0xFF);
    psp_store_u8(ACTOR + 1339, 0xFF);
  }
  u32 set_route(u32 list, u32 steps, u32 script, u32 repeat) {
    psp_store_u8(OPS, list);
    psp_store_u8(OPS + 1, steps);
    psp_store_u8(OPS + 2, script);
    psp_store_u8(OPS + 3, repeat);
    reg(R_A0) = ACTOR;
    reg(R_A1) = OPS;
    run(gt::action_set_route::address);
    return reg(R_V0) - OPS;
  }
  static void steps(std::vector<u32> ids) {
    for (u32 i = 0; i < ids.size(); ++i) psp_store_u16(ROUTE + 2 * i, ids[i]);
  }
  u32 follow() {
    reg(R_A0) = ACTOR;
    reg(R_A1) = OPS;
    run(gt::action_follow_route::address);
    return reg(R_V0);
  }
  static std::vector<u32> route_state() {
    return {psp_load_u8(ACTOR + 1336), psp_load_u8(ACTOR + 1337), psp_load_u8(ACTOR + 1338), psp_load_u8(ACTOR + 1339),
            psp_load_u8(ACTOR + 1340)};
  }
  // A weighted table of `weights` at TABLE, entry i naming area 100 + i.
  static void weighted(std::vector<u32> weights) {
    psp_store_u16(TABLE + 4, weights.size());
    for (u32 i = 0; i < weights.size(); ++i) {
      psp_store_u8(TABLE + 6 + 8 * i + 4, weights[i]);
      psp_store_u16(TABLE + 6 + 8 * i + 6, 100 + i);
    }
    psp_store_u16(TABLE + 6 + 8 * weights.size() + 6, 0x5A5A);  // what follows the table
  }
  u32 pick(u32 seed) {
    psp_store_u16(ACTOR + 802, seed);
    reg(R_A0) = ACTOR;
    reg(R_A1) = TABLE;
    run(gt::route_weighted_pick::address);
    return reg(R_V0);
  }
};

TEST_F(AreaRoutesTest, ArmingARoute) {
  EXPECT_EQ(set_route(2, 3, 1, 0), 4u);
  EXPECT_EQ(route_state(), (std::vector<u32>{2, 1, 3, 0, 0}));
  EXPECT_EQ(set_route(5, 6, 7, 1), 4u);  // armed: left as it stands
  EXPECT_EQ(route_state(), (std::vector<u32>{2, 1, 3, 0, 0}));
  psp_store_u8(ACTOR + 1338, 0xFF);
  EXPECT_EQ(set_route(4, 0, 3, 1), 4u);  // no steps: written, but unarmed
  EXPECT_EQ(route_state(), (std::vector<u32>{4, 3, 0xFF, 0, 1}));
}

TEST_F(AreaRoutesTest, WithoutARouteNothingHappens) {
  psp_store_u32(ACTOR + 1592, 0x10);
  psp_store_u16(ACTOR + 1342, 33);
  EXPECT_EQ(follow(), OPS);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0x10u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1342), 33u);
}

TEST_F(AreaRoutesTest, TheWalkPassesTheActorsOwnArea) {
  alternate(140, 40);
  steps({OWN, 140, 50});
  set_route(2, 3, 1, 0);
  psp_store_u32(ACTOR + 1592, 0x10);
  psp_store_u16(ACTOR + 1342, 33);
  EXPECT_EQ(follow(), SCRIPT_0 + 0x100);
  EXPECT_EQ(psp_load_u8(ACTOR + 1339), 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA), 40u);  // in its current form
  EXPECT_EQ(psp_load_u32(ACTOR + 1264), OPS);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0x210u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1342), 0xFFFFu);
  // Until the return command advances it, the step stays.
  EXPECT_EQ(follow(), SCRIPT_0 + 0x100);
  EXPECT_EQ(psp_load_u8(ACTOR + 1339), 1u);
  // An area of 0xFFFF is a target like any other.
  steps({0xFFFF});
  psp_store_u8(ACTOR + 1339, 0);
  EXPECT_EQ(follow(), SCRIPT_0 + 0x100);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA), 0xFFFFu);
}

TEST_F(AreaRoutesTest, ARouteEndsOnTheActorsOwnArea) {
  steps({20, OWN});
  set_route(2, 2, 1, 0);
  psp_store_u8(ACTOR + 1339, 1);
  EXPECT_EQ(follow(), OPS);
  EXPECT_EQ(psp_load_u8(ACTOR + 1338), 0xFFu);
  EXPECT_EQ(psp_load_u8(ACTOR + 1339), 0xFFu);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592) & 0x200, 0x200u);  // stays set
  EXPECT_EQ(psp_load_u32(ACTOR + 1264), 0u);
  // With the repeat flag, the walk goes on at step 0.
  set_route(2, 2, 1, 1);
  psp_store_u8(ACTOR + 1339, 1);
  EXPECT_EQ(follow(), SCRIPT_0 + 0x100);
  EXPECT_EQ(psp_load_u8(ACTOR + 1339), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA), 20u);
}

TEST_F(AreaRoutesTest, ARepeatingRouteThatNeverLeavesGivesUp) {
  alternate(110, OWN);
  steps({OWN, 110, OWN});
  set_route(2, 3, 1, 1);
  EXPECT_EQ(follow(), OPS);
  EXPECT_EQ(psp_load_u8(ACTOR + 1338), 3u);  // still armed
  EXPECT_EQ(psp_load_u8(ACTOR + 1339), 0u);
}

TEST_F(AreaRoutesTest, WeightedSteps) {
  psp_store_u32(WEIGHTED + 4 * 3, TABLE);
  weighted({8, 0, 24});
  steps({OWN, 50003});
  set_route(2, 2, 3, 0);
  psp_store_u16(ACTOR + 802, 0xFFE8);  // low 5 bits 8: the third entry
  EXPECT_EQ(follow(), SCRIPT_0 + 0x300);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA), 102u);
}

TEST_F(AreaRoutesTest, WeightedPick) {
  const struct {
    std::vector<u32> weights;
    u32 seed, entry;  // entry == weights.size(): none chosen
  } cases[] = {
      {{8, 0, 24}, 7, 0},
      {{8, 0, 24}, 8, 2},
      {{8, 0, 24}, 0x27, 0},     // only the low 5 bits count
      {{8, 0, 24}, 31, 2},
      {{8, 255, 24}, 8, 1},
      {{8, 255, 24}, 7, 0},
      {{8, 8}, 16, 2},           // the sum 16 does not pass 16: none
      {{8, 8}, 15, 1},
      {{200, 100}, 20, 0},       // 200
      {{10, 250, 8}, 11, 2},     // the 8-bit sum wraps: 10, 4, 12
      {{10, 250, 8}, 12, 3},
      {{0, 0}, 0, 2},
      {{}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seed << " " << c.weights.size());
    weighted(c.weights);
    EXPECT_EQ(pick(c.seed), TABLE + 6 + 8 * c.entry + (c.entry < c.weights.size() ? 6 : 0));
  }
}

}  // namespace
