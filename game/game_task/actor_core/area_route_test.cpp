// The actor between areas: the elevation toward the target point or player, the destination's
// point on the current area's border, the change into the destination area at its edge, and the
// route search's adjacency test, single exit and candidate choice.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 RESULT = 0x08C80000;
constexpr u32 MENU_CONTEXT = 0x08C90000;
constexpr u32 AREA_MANAGER = 0x08CA0000;
constexpr u32 EXITS = 0x08CB0000;
u32 rect(u32 area) { return 0x09CDEF40 + 32 * area; }
u32 height(u32 area) { return 0x09BCC5A8 + 4 * area; }

class AreaRouteTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(0x089CBBEC, MENU_CONTEXT);
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    psp_store_u16(MAP_VARIANT_TABLE, 0xFFFF);  // map 0 is variant 0: every area keeps its number
    psp_store_u16(0x09CE5008 + 2 * 12, 1);  // area 12 belongs to variant 1; its counterpart is 40
    psp_store_u16(0x09CE5220 + 2 * 12, 40);
    fake_fn(eb::area_ref_point_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MENU_CONTEXT);
      const auto p = refs.at(kit::reg(R_A3));
      psp_store_float(kit::reg(R_A1), p.first);
      psp_store_float(kit::reg(R_A2), p.second);
    });
  }
  void set_rect(u32 area, f32 x, f32 z, f32 w, f32 d) {
    psp_store_float(rect(area), x);
    psp_store_float(rect(area) + 4, z);
    psp_store_float(rect(area) + 16, w);
    psp_store_float(rect(area) + 20, d);
  }
  u32 elevation(f32 px, f32 py, f32 pz, f32 raise, f32 lengthen) {
    psp_store_float(ACTOR + 1488, px);
    psp_store_float(ACTOR + 1492, py);
    psp_store_float(ACTOR + 1496, pz);
    psp_store_u32(RESULT, 0xDEADBEEF);
    reg(R_A0) = ACTOR;
    reg(R_A1) = RESULT;
    guest_regs.f[12] = raise;
    guest_regs.f[13] = lengthen;
    psp_vfpu_write_reg(0x20, 0x42F60000);  // 123.0 left in the vector unit: the ground length's y is 0
    run(gt::actor_angle_to_point::address);
    return psp_load_u32(RESULT);
  }
  std::map<u32, std::pair<f32, f32>> refs;
};

TEST_F(AreaRouteTest, ElevationTowardTheTargetPoint) {
  struct Case {
    f32 px, py, pz, raise, lengthen;
    u32 angle;
  };
  const Case cases[] = {
      {10, 5, 0, 0, 0, 0},          // level
      {0, 15, 0, 0, 0, 49152},      // straight above: pi/2
      {10, 15, 0, 0, 0, 57344},     // 10 above, 10 away: pi/4
      {0, 15, 10, 0, 0, 57344},     // along z alike
      {10, -5, 0, 0, 0, 8191},      // 10 below: -pi/4, trunc(-8191.5)
      {10, 5, 0, 10, 0, 57344},     // raised by the offset
      {10, 15, 0, 0, -20, 57344},   // |10 - 20|: never backward
      {5, 15, 0, 0, 5, 57344},      // lengthened to 10
      {0, 0, 0, 5, 0, 0},           // at the raised point
  };
  psp_store_float(ACTOR + 516, 5.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.px << "," << c.py << "," << c.pz << " " << c.raise << " " << c.lengthen);
    EXPECT_EQ(elevation(c.px, c.py, c.pz, c.raise, c.lengthen), c.angle);
  }
}

TEST_F(AreaRouteTest, ElevationTowardTheTargetPlayer) {
  bool found = true;
  fake_fn(gt::player_slots_position_scan::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    EXPECT_EQ(kit::reg(R_A1), 2u);
    EXPECT_EQ(kit::reg(R_A3), 0u);
    if (!found) {
      kit::reg(R_V0) = 0;
      return;
    }
    psp_store_float(kit::reg(R_A2), 10.0f);
    psp_store_float(kit::reg(R_A2) + 4, 0.0f);
    psp_store_float(kit::reg(R_A2) + 8, 0.0f);
    kit::reg(R_V0) = 1;
  });
  const auto measure = [this](u32 slot) {
    psp_store_u8(ACTOR + 1346, slot);
    psp_store_u32(RESULT, 0xDEADBEEF);
    reg(R_A0) = ACTOR;
    reg(R_A1) = RESULT;
    guest_regs.f[12] = 10.0f;  // raised 10 over the player
    guest_regs.f[13] = 0.0f;
    run(gt::actor_angle_to_target_player::address);
    return psp_load_u32(RESULT);
  };
  const auto measure_lengthened = [this](u32 slot, f32 lengthen) {
    psp_store_u8(ACTOR + 1346, slot);
    reg(R_A0) = ACTOR;
    reg(R_A1) = RESULT;
    guest_regs.f[12] = 10.0f;
    guest_regs.f[13] = lengthen;
    run(gt::actor_angle_to_target_player::address);
    return psp_load_u32(RESULT);
  };
  EXPECT_EQ(measure(2), 57344u);
  // 5 away lengthened by 5 (f13; f14 is no argument).
  psp_store_float(ACTOR + 512, 5.0f);
  guest_regs.f[14] = 100.0f;
  EXPECT_EQ(measure_lengthened(2, 5.0f), 57344u);
  psp_store_float(ACTOR + 512, 0.0f);
  EXPECT_EQ(measure(255), 0xDEADBEEFu);
  EXPECT_EQ(calls(gt::player_slots_position_scan::address), 2u);  // not for slot 255
  found = false;  // no player in the slot: the result stays
  EXPECT_EQ(measure(2), 0xDEADBEEFu);
}

TEST_F(AreaRouteTest, EdgePointOfTheDestination) {
  psp_store_u16(ACTOR + 666, 3);
  psp_store_u16(ACTOR + 736, 4);
  set_rect(3, 100, 200, 50, 40);
  psp_store_float(height(3), -7.5f);
  psp_store_float(height(4), 99.0f);
  struct Case {
    std::pair<f32, f32> p1, p2;
    f32 x, z;
  };
  const Case cases[] = {
      {{120, 210}, {300, 300}, 200, 100},  // outside: the plain relative point
      {{120, 210}, {100, 230}, 0, 30},     // on the border x = 0
      {{120, 210}, {150, 230}, 50, 30},    // on the border x = W
      {{120, 210}, {130, 240}, 30, 40},    // on the border z = D
      {{140, 220}, {110, 220}, 0, 22.5f},  // inside, P1 to the right at its depth: the x edge
      {{125, 220}, {130, 235}, 31.5625f, 40},  // inside, nearer the far z side: the z edge
      {{125, 220}, {105, 205}, 0, 1},      // inside toward the near corner: the x edge, z - q g
      {{125, 220}, {120, 202}, 19.75f, 0},  // the z edge toward the near side, x - q g
      {{125, 220}, {125, 230}, 30, 40},     // u2 = u1 counts as the far x side: x + q g
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p2.first << "," << c.p2.second);
    refs[3] = c.p1;
    refs[4] = c.p2;
    psp_store_float(RESULT + 4, 0.0f);
    reg(R_A0) = ACTOR;
    reg(R_A1) = RESULT;
    run(gt::actor_area_edge_point::address);
    EXPECT_FLOAT_EQ(psp_load_float(RESULT), c.x);
    EXPECT_EQ(psp_load_float(RESULT + 4), -7.5f);
    EXPECT_FLOAT_EQ(psp_load_float(RESULT + 8), c.z);
  }
}

TEST_F(AreaRouteTest, EnteringTheDestinationAtTheEdgeFacingIt) {
  set_rect(6, 1000, 2000, 80, 60);
  psp_store_float(height(6), 12.0f);
  refs[5] = {0.0f, 0.0f};
  struct Case {
    f32 nx, nz;  // the new area's point from the old one's
    f32 x, z;
  };
  const Case cases[] = {
      {0, 10, 40, 60},  {10, 10, 80, 60}, {10, 0, 80, 30},  {10, -10, 80, 0},
      {0, -10, 40, 0},  {-10, -10, 0, 0}, {-10, 0, 0, 30},  {-10, 10, 0, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nx << "," << c.nz);
    refs[6] = {c.nx, c.nz};
    psp_store_u16(ACTOR + 666, 5);
    psp_store_u16(ACTOR + 736, 6);
    psp_store_u32(ACTOR + 500, 0x1234);
    psp_store_u32(ACTOR + 584, 0);
    reg(R_A0) = ACTOR;
    run(gt::actor_enter_area_at_edge::address);
    EXPECT_EQ(psp_load_u16(ACTOR + 1342), 5u);
    EXPECT_EQ(psp_load_u16(ACTOR + 666), 6u);
    EXPECT_EQ(psp_load_float(ACTOR + 512), c.x);
    EXPECT_EQ(psp_load_float(ACTOR + 520), c.z);
    EXPECT_EQ(psp_load_float(ACTOR + 528), c.x);
    EXPECT_EQ(psp_load_float(ACTOR + 536), c.z);
    EXPECT_EQ(psp_load_float(ACTOR + 516), 12.0f);
    EXPECT_EQ(psp_load_float(ACTOR + 532), 12.0f);
    EXPECT_EQ(psp_load_u32(ACTOR + 584), 0x42480000u);
    EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x1234u);
  }
}

class RouteSearchTest : public AreaRouteTest {
 protected:
  void SetUp() override {
    AreaRouteTest::SetUp();
    fake_fn(gt::area_exit_list_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      kit::reg(R_V0) = list;
    });
    // The current area 1 is centred on (0, 0); the areas around it by where their centres lie.
    centre(1, 0, 0);
    psp_store_u16(ACTOR + 666, 1);
    psp_store_u16(ACTOR + 1342, 0xFFFF);
    psp_store_u16(ACTOR + 1344, 0xFFFF);
  }
  void centre(u32 area, f32 x, f32 z) { set_rect(area, x - 10, z - 10, 20, 20); }
  void exits(const std::vector<u32>& areas) {
    list = EXITS;
    for (u32 i = 0; i < areas.size(); ++i) psp_store_u16(EXITS + 2 * i, areas[i]);
    psp_store_u16(EXITS + 2 * static_cast<u32>(areas.size()), 0xFFFF);
  }
  u32 search(u32 destination) {
    psp_store_u16(ACTOR + 736, destination);
    reg(R_A0) = ACTOR;
    run(gt::actor_area_route_search::address);
    return psp_load_u16(ACTOR + 736);
  }
  u32 list = 0;
};

TEST_F(RouteSearchTest, GoalListAndAdjacency) {
  EXPECT_EQ(search(30), 30u);  // no exit table: only the goal is remembered
  EXPECT_EQ(psp_load_u16(ACTOR + 1344), 30u);
  EXPECT_EQ(calls(gt::area_exit_list_get::address), 2u);  // the second fetch finds nothing either
  EXPECT_EQ(search(31), 31u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1344), 30u);  // written only while none
  exits({3, 4, 12});
  EXPECT_EQ(search(40), 40u);  // 12 is 40 in this map variant: next door already
  exits({3, 12, 4});
  EXPECT_EQ(search(40), 40u);
  centre(7, 50, 0);
  exits({7});
  EXPECT_EQ(search(30), 7u);  // the only way out
  exits({12});
  EXPECT_EQ(search(30), 40u);
  exits({});
  EXPECT_EQ(search(30), 30u);  // no candidate
}

TEST_F(RouteSearchTest, TheExitClosestToTheDestinationsDirection) {
  centre(30, 1000, 0);  // along +x: yaw 0x4000
  centre(2, 0, 100);    // yaw 0
  centre(3, 100, 0);    // 0x4000
  centre(4, -100, 0);   // 0xC000
  centre(12, 0, -100);  // 0x8001
  exits({2, 4, 3});
  EXPECT_EQ(search(30), 3u);
  // The frame's scratch: the exits, their centres, yaws and folded differences, the target yaw.
  const u32 frame = STACK_TOP - 272;
  const u32 areas[] = {2, 4, 3}, yaws[] = {0, 0xC000, 0x4000}, differences[] = {0x4000, 0x8000, 0};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(psp_load_u16(frame + 220 + 2 * i), areas[i]);
    EXPECT_EQ(psp_load_u16(frame + 252 + 2 * i), yaws[i]);
    EXPECT_EQ(psp_load_u16(frame + 236 + 2 * i), differences[i]);
  }
  EXPECT_EQ(psp_load_float(frame + 48 + 16 * 2), 100.0f);
  EXPECT_EQ(psp_load_float(frame + 56 + 16 * 2), 0.0f);
  EXPECT_EQ(psp_load_u16(frame + 268), 0x4000u);
  psp_store_u16(ACTOR + 1342, 3);  // the way back is never taken
  EXPECT_EQ(search(30), 2u);
  psp_store_u16(ACTOR + 1342, 0xFFFF);
  exits({4, 12});  // 0x8000 away and 0x4001 away
  EXPECT_EQ(search(30), 40u);  // the chosen exit's counterpart
  exits({2, 2});
  psp_store_u16(ACTOR + 1342, 2);
  EXPECT_EQ(search(30), 30u);  // every exit the way back: nothing chosen
  psp_store_u16(ACTOR + 1342, 0xFFFF);
  centre(31, 0, 1000);  // along +z: 3 and 4 lie 0x4000 either side
  exits({4, 3});
  EXPECT_EQ(search(31), 4u);  // a tie keeps the earlier
  exits({3, 4});
  EXPECT_EQ(search(31), 3u);
}

TEST_F(RouteSearchTest, OnlyTheFirstEightExitsCount) {
  for (u32 a = 2; a <= 9; ++a) centre(a, 10.0f * static_cast<f32>(a), 100);
  centre(30, 1000, 0);
  exits({2, 3, 4, 5, 6, 7, 8, 9, 30});
  // 30 in ninth place is not seen as adjacent; of the eight, 9 lies closest to +x.
  EXPECT_EQ(search(30), 9u);
}

}  // namespace
