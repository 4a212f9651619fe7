// Command 63: the target taken in its current form (its own area ends the command), the exit by
// target or by its nearest first waypoint, the waypoint by clear sight in the current area or by
// distance elsewhere, the fallback to the last waypoint, the target fields it writes and the
// waypoint's script it continues at.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/action_dispatch/area_test_world.h"
#include "kit_gen/game_sub.h"

namespace {

namespace gt = game::game_task;
namespace gs = game::game_sub;

constexpr u32 OPS = 0x08D00000;
constexpr u32 KIND_DATA = 0x08D10000, EXIT_TABLE = 0x08D11000, EXITS = 0x08D12000, WAYPOINTS = 0x08D13000;
constexpr u32 SET = 0x08D20000, WAYPOINT_SCRIPTS = 0x08D21000;
constexpr u32 COLLISION = 0x08D30000;
constexpr u32 OWN = 10, CURRENT = 99;
constexpr u32 N = OPS + 3;

struct Waypoint {
  f32 x, y, z;
  u32 usable = 1, script = 0;
};

class ExitChoiceTest : public AreaWorldTest {
 protected:
  void SetUp() override {
    AreaWorldTest::SetUp();
    own_area(OWN);
    psp_store_u16(GAME_STATE + 0x6AF0E, CURRENT);
    kind(344, KIND_DATA);
    psp_store_u32(KIND_DATA + 24, EXIT_TABLE);
    psp_store_u32(ACTOR + 1224, SET);
    psp_store_u32(SET + 48, WAYPOINT_SCRIPTS);
    for (u32 i = 0; i < 16; ++i) psp_store_u32(WAYPOINT_SCRIPTS + 4 * i, 0x08E00000 + 0x100 * i);
    psp_store_u32(0x09D1A060, COLLISION);
    psp_store_u16(ACTOR + 636, 0x0C0C);
    for (u32 k = 0; k < 3; ++k) psp_store_float(ACTOR + 512 + 4 * k, 0.0f);
    psp_store_float(ACTOR + 516, 5.0f);
    psp_store_u8(ACTOR + 1384, 0x77);
    psp_store_u8(ACTOR + 1386, 6);
    lookup = EXIT_TABLE;
    fake_fn(gt::area_table_lookup::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      EXPECT_EQ(kit::reg(R_A1), EXIT_TABLE);
      EXPECT_EQ(kit::reg(R_A2), OWN);
      kit::reg(R_V0) = lookup;
    });
    fake_fn(gs::collision_segment_blocked::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), COLLISION);
      EXPECT_EQ(kit::reg(R_T0), 0x0C0Cu);
      std::vector<f32> line;
      for (u32 k = 0; k < 4; ++k) line.push_back(psp_load_float(kit::reg(R_A1) + 4 * k));
      for (u32 k = 0; k < 4; ++k) line.push_back(psp_load_float(kit::reg(R_A2) + 4 * k));
      lines.push_back(line);
      EXPECT_EQ(kit::reg(R_A3), kit::reg(R_A2) + 16);
      kit::reg(R_V0) = blocked.size() >= lines.size() && blocked[lines.size() - 1] ? 0x301 : 0x300;
    });
  }
  // The actor's area has these exits, exit i leading to to[i] with waypoints[i].
  void exits(std::vector<u32> to, std::vector<std::vector<Waypoint>> waypoints) {
    psp_store_u16(EXIT_TABLE, OWN);
    psp_store_u16(EXIT_TABLE + 2, to.size());
    psp_store_u32(EXIT_TABLE + 4, EXITS);
    u32 w = WAYPOINTS;
    for (u32 i = 0; i < to.size(); ++i) {
      const u32 e = EXITS + 24 * i;
      psp_store_u16(e, to[i]);
      psp_store_u16(e + 2, waypoints[i].size());
      psp_store_u32(e + 4, w);
      for (const Waypoint& p : waypoints[i]) {
        psp_store_float(w, p.x);
        psp_store_float(w + 4, p.y);
        psp_store_float(w + 8, p.z);
        psp_store_float(w + 12, 1.0f);
        psp_store_u16(w + 16, p.usable);
        psp_store_u16(w + 18, p.script);
        w += 20;
      }
    }
  }
  u32 head_for(u32 target, u32 height = 0) {
    psp_store_u8(OPS, target >> 8);
    psp_store_u8(OPS + 1, target & 0xFF);
    psp_store_u8(OPS + 2, height);
    reg(R_A0) = ACTOR;
    reg(R_A1) = OPS;
    lines.clear();
    run(gt::action_head_for_exit::address);
    EXPECT_EQ(psp_load_u8(ACTOR + 1386), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1400), height);
    return reg(R_V0);
  }
  // Exit and waypoint chosen, with the fields of the final step checked.
  std::pair<u32, u32> chosen(u32 v0, u32 script) {
    EXPECT_EQ(v0, 0x08E00000 + 0x100 * script);
    EXPECT_EQ(psp_load_u8(ACTOR + 1387), script);
    const u32 e = psp_load_u8(ACTOR + 1384), w = psp_load_u8(ACTOR + 1385);
    EXPECT_EQ(psp_load_u16(ACTOR + 1286), 9u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1288), e);
    EXPECT_EQ(psp_load_u16(ACTOR + 1284), w);
    EXPECT_EQ(psp_load_u16(ACTOR + 1290), 9u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1292), e);
    EXPECT_EQ(psp_load_u16(ACTOR + 1294), w);
    EXPECT_EQ(psp_load_u32(ACTOR + 1276), N);
    return {e, w};
  }
  u32 lookup = 0;
  std::vector<bool> blocked;
  std::vector<std::vector<f32>> lines;
};

TEST_F(ExitChoiceTest, TheActorsOwnAreaEndsTheCommand) {
  exits({20}, {{{1, 0, 1}}});
  alternate(110, OWN);
  for (const u32 target : {OWN, 110u}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(head_for(target, 7), N);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_DESTINATION_AREA), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1384), 0x77u);
  }
  EXPECT_EQ(calls(gt::area_table_lookup::address), 0u);
}

TEST_F(ExitChoiceTest, NoExitsEndTheCommand) {
  exits({20}, {{{1, 0, 1}}});
  lookup = 0;
  EXPECT_EQ(head_for(20), N);
  psp_store_u32(EXIT_TABLE + 4, 0);
  lookup = EXIT_TABLE;
  EXPECT_EQ(head_for(20), N);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_DESTINATION_AREA), 0u);
  // No exit leads to the target: the destination area is written, the exit index kept.
  exits({20, 30}, {{{1, 0, 1}}, {{1, 0, 1}}});
  EXPECT_EQ(head_for(40), N);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_DESTINATION_AREA), 40u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1384), 0x77u);
  exits({}, {});
  EXPECT_EQ(head_for(40), N);
}

TEST_F(ExitChoiceTest, TheExitTowardTheTargetAndTheNearestWaypoint) {
  alternate(130, 30);
  exits({20, 130, 30}, {{{0, 0, 0}},
                        {{30, 0, 40, 1, 0x0101}, {3, 90, 4, 1, 0x0102}, {0, 0, 0, 0, 0x0103}, {3, 0, -4, 1, 0x0104}},
                        {{0, 0, 0}}});
  // Exit 1 leads to 30 in its current form; its waypoint 2 is nearest but unusable, 1 and 3 tie
  // at 5 horizontally (the heights do not count): the first wins.
  EXPECT_EQ(chosen(head_for(30), 2), (std::pair<u32, u32>{1, 1}));
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_DESTINATION_AREA), 30u);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(chosen(head_for(130), 2), (std::pair<u32, u32>{1, 1}));
  // Every waypoint unusable: the last.
  exits({30}, {{{0, 0, 0, 0, 5}, {1, 0, 0, 0, 6}}});
  EXPECT_EQ(chosen(head_for(30), 6), (std::pair<u32, u32>{0, 1}));
}

TEST_F(ExitChoiceTest, WithoutATargetTheNearestFirstWaypoint) {
  exits({20, 30, 40}, {{{0, 0, 9, 1, 1}}, {{6, 50, 0, 1, 2}, {0, 0, 0, 1, 3}}, {{-6, 0, 0, 1, 4}}});
  EXPECT_EQ(chosen(head_for(0xFFFF), 3), (std::pair<u32, u32>{1, 1}));  // exit 1 (first of 6, 6); its nearest waypoint
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_DESTINATION_AREA), 0xFFFFu);
  // A waypoint straight above the actor is at distance 0.
  exits({20, 30}, {{{3, 0, 0, 1, 1}}, {{0, 80, 0, 1, 2}}});
  EXPECT_EQ(chosen(head_for(0xFFFF), 2), (std::pair<u32, u32>{1, 0}));
  // The exit's nearest first waypoint is unusable: the waypoint search starts afresh, not from
  // that distance, so the farther usable one is taken, not the last.
  exits({20, 30}, {{{5, 0, 0, 1, 1}}, {{1, 0, 0, 0, 2}, {0, 0, 3, 1, 3}, {9, 0, 9, 0, 4}}});
  EXPECT_EQ(chosen(head_for(0xFFFF), 3), (std::pair<u32, u32>{1, 1}));
}

TEST_F(ExitChoiceTest, InTheCurrentAreaTheFirstWaypointInClearSight) {
  own_area(CURRENT);
  psp_store_u16(EXIT_TABLE, CURRENT);
  fake_fn(gt::area_table_lookup::address, [] { kit::reg(R_V0) = EXIT_TABLE; });
  const std::vector<Waypoint> points = {{9, 1, 9, 1, 1}, {8, 2, 8, 0, 2}, {7, 3, 7, 1, 3}, {1, 4, 1, 1, 4}};
  const struct {
    std::vector<bool> blocked;
    u32 waypoint, tests;
  } cases[] = {
      {{false}, 0, 1},
      {{true, false}, 2, 2},            // the unusable one is not tested; the nearer one after is not
      {{true, true, false}, 3, 3},
      {{true, true, true}, 3, 3},       // every line blocked: the last
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.waypoint);
    exits({20}, {points});
    psp_store_u16(EXITS, 20);
    blocked = c.blocked;
    EXPECT_EQ(chosen(head_for(20, 25), points[c.waypoint].script).second, c.waypoint);
    EXPECT_EQ(lines.size(), c.tests);
  }
  // The line runs 25 x 10 above both ends, w = 0.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], (std::vector<f32>{0.0f, 255.0f, 0.0f, 0.0f, 9.0f, 251.0f, 9.0f, 0.0f}));
  blocked = {false};
  head_for(20, 0);
  EXPECT_EQ(lines[0], (std::vector<f32>{0.0f, 5.0f, 0.0f, 0.0f, 9.0f, 1.0f, 9.0f, 0.0f}));
}

TEST_F(ExitChoiceTest, WithoutWaypointScriptsTheFieldsAndZero) {
  psp_store_u32(SET + 48, 0);
  exits({20}, {{{1, 0, 1, 1, 0x0103}}});
  EXPECT_EQ(head_for(20), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1387), 3u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1286), 9u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1276), N);
}

}  // namespace
