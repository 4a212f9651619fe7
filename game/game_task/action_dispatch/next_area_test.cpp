// Command 26: the target taken at once (no adjacency data, or adjoining in either form), the
// lone way on, the bearing scores with their folding, ties and the area to avoid, the hops from
// a choice outside the kind's range and the 20-hop cut; the area tables are the real ones.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/action_dispatch/area_test_world.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;

constexpr u32 OPS = 0x08D00000;
constexpr u32 OWN = 10;

class NextAreaTest : public AreaWorldTest {
 protected:
  void SetUp() override {
    AreaWorldTest::SetUp();
    own_area(OWN);
    psp_store_u16(ACTOR + 1342, 0xFFFF);
    psp_store_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA, 0x4242);
    // The yaw toward a centre is its x: each area's rectangle puts the centre's x at its yaw.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      from.push_back({psp_load_float(kit::reg(R_A1)), psp_load_float(kit::reg(R_A1) + 8)});
      if (kit::reg(R_A2) == kit::reg(R_A1) + 16) ++target_yaws;  // the hop's own target
      const f32 x = psp_load_float(kit::reg(R_A2));
      toward.push_back(static_cast<u32>(x));
      kit::reg(R_V0) = 0x70000 | static_cast<u32>(x);  // only the low half counts
    });
  }
  // Area `area`'s centre yaw is `yaw` (its centre's z is the area number).
  static void yaw_of(u32 area, u32 yaw) { rect(area, static_cast<f32>(yaw) - 8.0f, static_cast<f32>(area) - 2.0f, 16.0f, 4.0f); }
  u32 run_toward(u32 target) {
    psp_store_u8(OPS, target >> 8);
    psp_store_u8(OPS + 1, target & 0xFF);
    reg(R_A0) = ACTOR;
    reg(R_A1) = OPS;
    from.clear();
    toward.clear();
    target_yaws = 0;
    run(gt::actor_next_area_toward::address);
    EXPECT_EQ(reg(R_V0), OPS + 2);
    EXPECT_EQ(psp_load_u16(ACTOR + 1286), 3u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1284), psp_load_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA));
    EXPECT_EQ(psp_load_u16(ACTOR + 1288), psp_load_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA));
    return psp_load_u16(ACTOR + GAME_ACTOR_ROUTE_TARGET_AREA);
  }
  std::vector<std::pair<f32, f32>> from;
  std::vector<u32> toward;
  u32 target_yaws = 0;
};

TEST_F(NextAreaTest, WithoutAdjacencyTheTargetInItsCurrentForm) {
  EXPECT_EQ(run_toward(50), 50u);
  EXPECT_EQ(run_toward(0xFFFF), 0xFFFFu);
  alternate(150, 50);
  EXPECT_EQ(run_toward(150), 50u);  // the plain variant is current
  psp_store_u16(MAP_VARIANT_TABLE + 2 * MAP, 0);
  EXPECT_EQ(run_toward(50), 150u);
  EXPECT_TRUE(toward.empty());
}

TEST_F(NextAreaTest, AnAdjoiningTargetIsTakenDirectly) {
  adjacent(OWN, {20, 30, 40});
  EXPECT_EQ(run_toward(30), 30u);
  alternate(130, 30);
  EXPECT_EQ(run_toward(130), 30u);
  EXPECT_TRUE(toward.empty());
  adjacent(60, {130});
  own_area(60);
  EXPECT_EQ(run_toward(30), 30u);  // the list's alternate form matches too
}

TEST_F(NextAreaTest, TheAdjacencyTestReadsEightEntriesFromTheFirst) {
  // The target first in the list, outside the range but with a way on: taken as it stands.
  adjacent(OWN, {50, 20});
  adjacent(50, {60});
  in_range({60});
  yaw_of(OWN, 0);
  yaw_of(50, 100);
  yaw_of(20, 3000);
  EXPECT_EQ(run_toward(50), 50u);
  EXPECT_TRUE(toward.empty());
  // A ninth entry is past the list: the target there is not adjoining.
  adjacent(OWN + 1, {21, 22, 23, 24, 25, 26, 27, 28, 50, 0xFFFF});
  own_area(OWN + 1);
  for (u32 a = 21; a <= 28; ++a) yaw_of(a, 9000);
  in_range({21, 22, 23, 24, 25, 26, 27, 28, 50});
  EXPECT_EQ(run_toward(50), 21u);
}

TEST_F(NextAreaTest, TheOnlyWayOnIsTakenByItsLowByte) {
  adjacent(OWN, {261});
  psp_store_u16(ACTOR + 1342, 261);  // avoided, but not consulted
  in_range({5});
  EXPECT_EQ(run_toward(50), 5u);    // 261 & 0xFF
  EXPECT_TRUE(toward.empty());
}

TEST_F(NextAreaTest, TheBearingNearestTheTargetsWins) {
  adjacent(OWN, {20, 30, 40});
  in_range({20, 30, 40});
  yaw_of(OWN, 0);
  yaw_of(50, 1000);
  const struct {
    u32 y20, y30, y40, avoid, want;
  } cases[] = {
      {3000, 1500, 500, 0xFFFF, 30},    // 2000, 500, 500: the first of equals
      {3000, 1500, 500, 30, 40},        // 30 avoided
      {1001, 1500, 500, 0xFFFF, 20},
      {1000 + 0x7FFF, 1000 + 0x8001, 1000 + 0x8000, 0xFFFF, 20},  // both fold to 0x7FFF
      {1000 + 0x8000, 1000 + 0x8001, 1000 + 0x8000, 0xFFFF, 30},  // 0x8000 scores above 0x7FFF
      {1000 + 0x7FFF, 1000 + 0x8000, 1000 + 0x8000, 0xFFFF, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y20 << " " << c.y30 << " " << c.y40 << " " << c.avoid);
    yaw_of(20, c.y20 & 0xFFFF);
    yaw_of(30, c.y30 & 0xFFFF);
    yaw_of(40, c.y40 & 0xFFFF);
    psp_store_u16(ACTOR + 1342, c.avoid);
    EXPECT_EQ(run_toward(50), c.want);
    EXPECT_EQ(toward.size(), c.avoid == 0xFFFF ? 4u : 3u);
  }
  // From the centre of the actor's area toward the target's, then each candidate's.
  ASSERT_FALSE(from.empty());
  EXPECT_EQ(from[0], (std::pair<f32, f32>{0.0f, 10.0f}));
  EXPECT_EQ(toward[0], 1000u);
}

TEST_F(NextAreaTest, EveryCandidateAvoidedHeadsForTheTarget) {
  psp_store_u16(ACTOR + 1342, 20);
  alternate(120, 20);
  adjacent(OWN + 1, {120, 120});
  own_area(OWN + 1);
  in_range({50});
  EXPECT_EQ(run_toward(50), 50u);
  adjacent(OWN + 2, {});
  own_area(OWN + 2);
  EXPECT_EQ(run_toward(50), 50u);   // no candidate at all
}

TEST_F(NextAreaTest, HopsOnFromAChoiceOutsideTheRange) {
  adjacent(OWN, {20, 30});
  adjacent(30, {OWN, 60});
  in_range({60});
  yaw_of(OWN, 0);
  yaw_of(50, 100);
  yaw_of(20, 900);
  yaw_of(30, 120);
  yaw_of(60, 5000);
  // Hop 1 picks 30, outside the range; hop 2 aims at 30 from the actor's area, avoids the
  // previous area 10 and takes 60.
  EXPECT_EQ(run_toward(50), 60u);
  EXPECT_EQ(toward, (std::vector<u32>{100, 900, 120, 120, 5000}));
  // 60 outside the range too: hop 3 aims at 60 and avoids 30, the area hop 2 came from.
  adjacent(60, {30, 70});
  yaw_of(70, 12000);
  in_range({70});
  EXPECT_EQ(run_toward(50), 70u);
  // 30 has no adjacency data: its current form ends the search.
  in_range({});
  psp_store_u16(AREAS + 8 * 1, 0xFFFF);  // drop 30's list: the default entry has none
  psp_store_u32(AREAS + 8 * 1 + 4, 0);
  EXPECT_EQ(run_toward(50), 30u);
}

TEST_F(NextAreaTest, TwentyHopsWithoutAChoiceKeepTheNextArea) {
  // A ring of three areas outside the range that never leads back to the actor's own.
  adjacent(OWN, {20, 30});
  adjacent(20, {30, 40});
  adjacent(30, {40, 20});
  adjacent(40, {20, 30});
  yaw_of(OWN, 0);
  yaw_of(20, 10);
  yaw_of(30, 20);
  yaw_of(40, 30);
  yaw_of(50, 15);
  EXPECT_EQ(run_toward(50), 0x4242u);
  EXPECT_EQ(target_yaws, 20u);  // one bearing of the target per hop
}

}  // namespace
