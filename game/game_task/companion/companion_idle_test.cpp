// The companion's idle decision through the action choice: the idle checks, the item chance, the
// timed support chances and the target, leader and area-point reactions.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <tuple>
#include <vector>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 C = 0x08C00000, LEADER = 0x08C10000, TARGET = 0x08C20000, INFO = 0x08C28000;
constexpr u32 WORK = 0x08C80000, QUEST = 0x08C84000, AREA_HOLDER = 0x08C90000, POUCH = 0x08C98000;

class CompanionIdleTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x08A62C7C, QUEST);
    psp_store_u32(0x09A4F060, AREA_HOLDER);
    psp_store_u32(AREA_HOLDER + 644, 1);
    psp_store_u32(0x09CE470C + 8, 0x08C99000);  // the base area id 77
    psp_store_u16(0x08C99000, 77);
    psp_store_u32(C + 4628, LEADER);
    psp_store_u16(C + 5048, 1);  // no leader watch in the head
    psp_store_u8(C + 645, 0);    // straight to the follow-up
    psp_store_u8(C + 665, 3);
    for (u32 a = 0; a < 46; ++a) psp_store_u32(0x09C0C310 + 4 * a, gt::companion_idle_choice::address);
    psp_store_u16(C + 1054, 100);
    psp_store_u16(C + 740, 100);
    psp_store_u8(C + 4586, 50);    // action 0 at half the hit points
    psp_store_u16(LEADER + 740, 100);
    psp_store_u16(LEADER + 1054, 100);
    psp_store_u16(C + 5588, 0);
    logged(eb::actor_flags_clear::address, "flags_clear", {});
    logged(eb::player_skill_slot_add::address, "skill_slot", {});
    answers(eb::object_sound_flags::address, "sound_flags", 0);
    logged(eb::voice_op_by_t0::address, "voice", {});
    answers(eb::actor_floor_probe_ahead::address, "probe", 0);
    logged(gt::companion_choose_target::address, "pick", {R_A1, R_A2, R_A3}, [this] { return target; });
    logged(eb::byte46_kind_switch::address, "mode", {R_A1}, [this] { return kit::reg(R_A1) == 0 ? mode0 : mode1; });
    logged(gt::companion_find_plain_target::address, "scan_a", {R_A1, R_A2, R_A3}, [this] { return scan_a; });
    logged(gt::companion_find_marked_target::address, "scan_b", {R_A1, R_A2, R_A3}, [this] { return scan_b; });
    fake_fn(eb::pouch_slot_ptr::address, [] { kit::reg(R_V0) = POUCH + 4 * kit::reg(R_A1); });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), WORK);
      EXPECT_EQ(kit::reg(R_A1), 1u);
      ASSERT_FALSE(draws.empty()) << "an unexpected draw";
      kit::reg(R_V0) = draws.front();
      draws.pop_front();
      log.push_back("draw");
    });
    logged(gt::targetable_actor_present::address, "scan_c", {}, [this] { return scan_c; });
    logged(gt::item_cond_away_area::address, "away", {R_A1}, [this] { return away; });
    logged(gs::point_over_flag10_floor::address, "floor", {}, [] { return 1u; });
    logged(gt::target_nearest_sphere::address, "info", {R_A1}, [this] { return info; });
    logged(gt::target_engage_decide::address, "test_a", {R_A1}, [this] { return test_a; });
    logged(gt::target_listed_action_test::address, "test_b", {R_A1}, [this] { return test_b; });
    logged(gt::task_global_query::address, "query", {}, [this] { return query; });
    fake_fn(gt::actor_part_position::address, [this] {
      EXPECT_EQ(kit::reg(R_A2), INFO);
      psp_store_float(kit::reg(R_A3) + 4, point_y);
    });
    logged(gt::area_point_find_nearest::address, "point", {}, [this] { return point; });
  }
  u32 decide(std::deque<u32> d = {}) {
    draws = std::move(d);
    log.clear();
    psp_store_u8(C + 665, start_action);
    psp_store_u8(C + 664, 9);
    reg(R_A0) = C;
    run(gt::companion_choose_action::address);
    EXPECT_TRUE(draws.empty()) << "draws left over";
    return psp_load_u8(C + 665);
  }

  u32 start_action = 3, target = 0, mode0 = 0, mode1 = 0, scan_a = 0, scan_b = 0, scan_c = 0, away = 0;
  u32 info = 0, test_a = 0, test_b = 0, query = 0, point = 0;
  f32 point_y = 0;
  std::deque<u32> draws;
};

TEST_F(CompanionIdleTest, FirstChecks) {
  EXPECT_EQ(decide(), 3u) << "nothing applies: no action change";
  EXPECT_TRUE(has("pick 1000 " + num(200000) + " 300"));
  psp_store_u8(GAME_STATE + 46, 4);
  psp_store_u16(C + 1088, 50);
  EXPECT_EQ(decide(), 11u);
  psp_store_u8(GAME_STATE + 46, 6);
  EXPECT_EQ(decide(), 12u);
  psp_store_u8(C + 480, 1);  // the ground lock skips the mode reactions
  EXPECT_EQ(decide(), 36u);
  EXPECT_EQ(psp_load_u8(C + 664), 2u);
  psp_store_u16(C + 1088, 49);
  psp_store_u8(LEADER + 665, 51);
  EXPECT_EQ(decide(), 10u);
  psp_store_u8(LEADER + 665, 0);
  // Hit points against (100 - p) percent of the maximum.
  for (const auto& [hp, p, expected] : {std::tuple{50u, 50u, 0u}, std::tuple{51u, 50u, 3u}, std::tuple{100u, 0u, 0u},
                                        std::tuple{1u, 100u, 3u}, std::tuple{0u, 100u, 0u}}) {
    psp_store_u16(C + 740, hp);
    psp_store_u8(C + 4586, p);
    EXPECT_EQ(decide(), expected) << hp << " " << p;
  }
  psp_store_u16(C + 740, 100);
  // The pending chance of 29, cleared either way.
  psp_store_u8(C + 5576, 1);
  psp_store_u8(C + 4600, 40);
  EXPECT_EQ(decide({40}), 3u);
  EXPECT_EQ(psp_load_u8(C + 5576), 0u);
  psp_store_u8(C + 5576, 1);
  EXPECT_EQ(decide({139}), 29u);
}

TEST_F(CompanionIdleTest, LeaderWatchAtFifteen) {
  psp_store_u16(C + 5048, 0);
  psp_store_u8(LEADER + 640, 1);  // the head's plain count, which leaves 15 as it is
  psp_store_u8(C + 5585, 1);
  psp_store_u8(C + 4603, 50);
  psp_store_u16(C + 5046, 15);
  EXPECT_EQ(decide({49}), 20u);
  EXPECT_EQ(psp_load_u16(C + 5046), 0u);
  psp_store_u16(C + 5046, 15);
  psp_store_u8(C + 5585, 0);
  start_action = 5;
  EXPECT_EQ(decide({50}), 5u);
  EXPECT_EQ(psp_load_u8(C + 5585), 1u);
  EXPECT_EQ(psp_load_u16(C + 5048), 150u);
  // The leader in (0, 76): the flag, no draw, no cooldown (and later the leader reaction 13).
  psp_store_u16(C + 5048, 0);
  psp_store_u16(C + 5046, 15);
  psp_store_u8(C + 5585, 0);
  psp_store_u8(LEADER + 665, 76);
  EXPECT_EQ(decide(), 13u);
  EXPECT_EQ(psp_load_u8(C + 5585), 1u);
  EXPECT_EQ(psp_load_u16(C + 5048), 0u);
  // The other calm leader actions in (0, n) too; the reactions after them start 13 or 14, or
  // nothing for 93.
  for (const auto& [leader_action, result] : {std::pair{85u, 13u}, std::pair{79u, 14u}, std::pair{80u, 14u},
                                              std::pair{93u, 5u}}) {
    psp_store_u16(C + 5048, 0);
    psp_store_u16(C + 5046, 15);
    psp_store_u8(C + 5585, 0);
    psp_store_u8(LEADER + 665, leader_action);
    EXPECT_EQ(decide(), result) << leader_action;
    EXPECT_EQ(psp_load_u8(C + 5585), 1u) << leader_action;
    EXPECT_EQ(psp_load_u16(C + 5048), 0u) << leader_action;
  }
  // A positive idle block stops before the later checks.
  psp_store_u8(LEADER + 665, 0);
  psp_store_u16(C + 5588, 1);
  psp_store_u32(C + 4576, 0x1);
  scan_a = 1;
  EXPECT_EQ(decide(), 5u);
  EXPECT_FALSE(has("scan_a " + num(200000) + " " + num(200000) + " 1"));
}

TEST_F(CompanionIdleTest, AilmentItemsAndPouch) {
  // Action 9 for an ailing leader.
  psp_store_u32(C + 4576, 0x4000000 | 0x1);
  psp_store_u16(LEADER + 904, 3);
  psp_store_u8(C + 4605, 10);
  EXPECT_EQ(decide({9}), 9u);
  EXPECT_EQ(psp_load_u16(C + 5050), 300u);
  EXPECT_EQ(decide(), 3u) << "the cooldown skips it";
  // The item chance: a listed item in the pouch, or none.
  scan_b = 1;
  psp_store_u8(C + 4606, 10);
  psp_store_u8(C + 4607, 60);
  EXPECT_EQ(decide({59}), 3u);
  EXPECT_EQ(psp_load_u16(C + 5052), 600u);
  EXPECT_TRUE(has("scan_a " + num(200000) + " " + num(200000) + " 1"));
  psp_store_u8(C + 665, 0);
  start_action = 0;
  psp_store_u8(C + 4620, 5);
  struct Case {
    u32 id, count, draw, action;
  };
  for (const Case c : {Case{875, 1, 59, 0}, Case{874, 1, 59, 3}, Case{1139, 1, 59, 3}, Case{1116, 0, 59, 0},
                       Case{1140, 1, 9, 3}}) {
    SCOPED_TRACE(c.id);
    psp_store_u16(C + 5052, 0);
    for (u32 s = 0; s < 25; ++s) psp_store_u32(POUCH + 4 * s, 0);
    psp_store_u16(POUCH + 4 * 23, c.id);
    psp_store_u16(POUCH + 4 * 23 + 2, c.count);
    psp_store_u16(POUCH + 4 * 24, 874);  // slot 24 is never looked at
    psp_store_u16(POUCH + 4 * 24 + 2, 1);
    EXPECT_EQ(decide({c.draw}), c.action);
  }
}

TEST_F(CompanionIdleTest, TimedSupportChances) {
  psp_store_u32(C + 4576, 0x100000 | 0x2);
  psp_store_u8(C + 4611, 50);
  psp_store_u8(C + 4610, 40);
  psp_store_u8(C + 4609, 30);
  psp_store_u8(C + 4608, 20);
  struct Case {
    u32 hp;
    std::deque<u32> draws;
    u32 action;
  };
  const Case cases[] = {{30, {49}, 5}, {30, {50, 29}, 4}, {30, {50, 30}, 3}, {60, {39}, 5}, {61, {19}, 4},
                        {80, {20}, 3}, {81, {}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    psp_store_u16(C + 5054, 0);
    psp_store_u16(LEADER + 740, c.hp);
    EXPECT_EQ(decide(c.draws), c.action);
    EXPECT_EQ(psp_load_u16(C + 5054), c.hp > 80 ? 0u : 300u);
  }
  EXPECT_EQ(decide(), 3u) << "the cooldown skips 4 and 5";
  psp_store_u32(C + 4576, 0x2);  // 4 alone: its own chances start the cooldown
  for (const Case& c : {Case{30, {19}, 4}, Case{80, {9}, 4}}) {
    SCOPED_TRACE(c.hp);
    psp_store_u16(C + 5054, 0);
    psp_store_u16(LEADER + 740, c.hp);
    EXPECT_EQ(decide(c.draws), c.action);
    EXPECT_EQ(psp_load_u16(C + 5054), 300u);
  }
  psp_store_u32(C + 4576, 0x100000 | 0x2);
  psp_store_u16(C + 5054, 0);
  psp_store_u16(C + 666, 77);  // in the base area: no 4 or 5
  psp_store_u16(LEADER + 740, 10);
  EXPECT_EQ(decide(), 3u);
  psp_store_u16(C + 666, 0);

  // 6 and 7 need a target; 7 takes the marked chance while the leader's +4366 runs.
  psp_store_u32(C + 4576, 0x4 | 0x8);
  psp_store_u16(LEADER + 740, 100);
  psp_store_u8(C + 4612, 10);
  psp_store_u8(C + 4613, 5);
  psp_store_u8(C + 4614, 95);
  EXPECT_EQ(decide(), 3u);
  target = TARGET;
  psp_store_u16(LEADER + 4366, 1);
  EXPECT_EQ(decide({10, 94}), 7u) << "6 fails at 10, 7 takes the marked chance";
  EXPECT_EQ(psp_load_u16(C + 5056), 600u);
  EXPECT_EQ(psp_load_u16(C + 5058), 600u);
  target = 0;

  // 8: every test is made; the chance is lowered by the quest's byte +1661.
  psp_store_u32(C + 4576, 0x100);
  psp_store_u8(C + 4616, 10);
  psp_store_u16(C + 658, 0x1234);
  scan_c = 0x100;  // only the low byte counts
  away = 1;
  EXPECT_EQ(decide(), 3u);
  EXPECT_EQ(psp_load_u16(C + 5060), 0u);
  EXPECT_TRUE(has("floor") && has("away 0")) << "the later tests still run";
  scan_c = 1;
  psp_store_u8(QUEST + 1661, 3);
  EXPECT_EQ(decide({7}), 3u);
  EXPECT_EQ(psp_load_u16(C + 5060), 5400u);
  psp_store_u16(C + 5060, 0);
  EXPECT_EQ(decide({6}), 8u);
  for (int i = 0; i < 3; ++i) {
    psp_store_u16(C + 5060, 0);
    psp_store_u16(C + 658, i == 0 ? 0 : i == 1 ? 0x8001 : 0x1234);
    psp_store_u8(QUEST + 1661, i == 2 ? 5 : 3);
    EXPECT_EQ(decide(), 3u) << i;
    EXPECT_EQ(psp_load_u16(C + 5060), 0u) << i;
  }
}

TEST_F(CompanionIdleTest, TargetLeaderAndPointReactions) {
  target = TARGET;
  info = INFO;
  psp_store_u8(C + 4592, 20);
  // Action 2 on the target chance, unless ability 0x40000000.
  EXPECT_EQ(decide({19}), 2u);
  EXPECT_EQ(psp_load_u32(C + 4636), INFO);
  // Behaviour byte -1: no draw, 16 or 15 by the first target test.
  psp_store_u8(C + 4585, 0xFF);
  test_a = 1;
  EXPECT_EQ(decide({20}), 16u);
  test_a = 0;
  EXPECT_EQ(decide({20}), 15u);
  psp_store_u32(C + 4576, 0x40000000);
  EXPECT_EQ(decide({0}), 15u);
  psp_store_u32(C + 4576, 0);
  // The mode's answer 1 does the same.
  psp_store_u8(C + 4585, 60);
  mode0 = 1;
  test_a = 1;
  EXPECT_EQ(decide({20}), 16u);
  mode0 = 0;
  // The behaviour chance succeeds: engage (16), the query (15), or 25/26 by the point's height.
  EXPECT_EQ(decide({20, 59}), 16u);
  test_a = 0;
  query = 1;
  EXPECT_EQ(decide({20, 59}), 15u);
  query = 0;
  psp_store_float(TARGET + 544, 2.0f);
  psp_store_float(INFO + 12, 10.0f);
  psp_store_float(C + 516, 0.0f);
  point_y = 99.0f;  // 99 - 20 < 80
  EXPECT_EQ(decide({20, 59, 69}), 25u);
  EXPECT_EQ(psp_load_u8(C + 664), 1u);
  EXPECT_EQ(decide({20, 59, 70}), 26u);
  point_y = 100.0f;  // 80: not below
  EXPECT_EQ(decide({20, 59, 29}), 25u);
  EXPECT_EQ(decide({20, 59, 30}), 26u);
  // It fails: 16 by the second test, else 27, or 28 by its chance with ability 0x10.
  test_b = 1;
  EXPECT_EQ(decide({20, 60}), 16u);
  test_b = 0;
  EXPECT_EQ(decide({20, 60}), 27u);
  psp_store_u32(C + 4576, 0x10);
  psp_store_u8(C + 4615, 50);
  EXPECT_EQ(decide({20, 60, 49}), 28u);
  EXPECT_EQ(decide({20, 60, 50}), 27u);
  EXPECT_EQ(psp_load_u8(C + 664), 1u);
  psp_store_u32(C + 4576, 0);

  // No target at all: the target reactions are not looked at, whatever the record would be.
  target = 0;
  psp_store_u32(C + 4636, 5);
  psp_store_u8(LEADER + 665, 85);
  EXPECT_EQ(decide(), 13u);
  EXPECT_EQ(psp_load_u32(C + 4636), 5u);
  target = TARGET;

  // No target record: the leader's action, then an area point, then the area wait.
  info = 0;
  psp_store_u32(C + 4636, 5);
  psp_store_u8(LEADER + 665, 85);
  EXPECT_EQ(decide(), 13u);
  EXPECT_EQ(psp_load_u32(C + 4636), 0u) << "overwritten, also with 0";
  psp_store_u8(LEADER + 665, 79);
  EXPECT_EQ(decide(), 14u);
  psp_store_u8(LEADER + 664, 1);
  point = 0x08C2C000;
  psp_store_u8(C + 4593, 30);
  EXPECT_EQ(decide({29}), 2u);
  EXPECT_EQ(psp_load_u32(C + 4640), point);
  EXPECT_EQ(decide({30}), 1u);
  mode1 = 1;
  EXPECT_EQ(decide(), 3u);
  mode1 = 0;
  psp_store_u16(C + 5062, 1);
  psp_store_u16(C + 5044, 90);
  EXPECT_EQ(decide(), 18u);
  psp_store_u16(C + 5044, 91);
  EXPECT_EQ(decide(), 3u);
}

}  // namespace
