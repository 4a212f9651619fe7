// The companion's target choice: the plain-actor rejection test, the two nearest-target searches
// with their skips, the truncated best distance and the lying rule, and the random order of the
// choice with the identity it records.
#include "game/game_task/companion/companion_test_fixture.h"

#include <map>

#include "game_records/eboot/work_area.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

constexpr u32 ROSTER = 0x08C50000, OWNER = 0x08C40000, WORK_AREA = 0x08D20000;
constexpr u32 ACTORS = 0x08C60000, ACTOR_SIZE = 0x1000;  // actor i at ACTORS + i x ACTOR_SIZE
constexpr u32 SPHERES = 0x08CE0000;                      // actor i's sphere at SPHERES + 64 i

u32 actor(u32 i) { return ACTORS + ACTOR_SIZE * i; }
u32 sphere(u32 i) { return SPHERES + 64 * i; }

class TargetSearchTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, ROSTER);
    psp_store_u32(COMPANION + 4628, OWNER);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    fake_fn(gt::target_listed_action_test::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      reg(R_V0) = listed.count(reg(R_A1)) ? 1 : 0;
    });
    fake_fn(gt::companion_reject_marked_target::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      reg(R_V0) = marked_rejected.count(reg(R_A1)) ? 1 : 0;
    });
    fake_fn(gt::target_nearest_sphere::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      reg(R_V0) = no_sphere.count(reg(R_A1)) ? 0 : sphere((reg(R_A1) - ACTORS) / ACTOR_SIZE);
    });
    fake_fn(gt::actor_part_position::address, [this] {
      EXPECT_EQ(reg(R_A2), sphere((reg(R_A1) - ACTORS) / ACTOR_SIZE));
      for (u32 k = 0; k < 12; k += 4) psp_store_u32(reg(R_A3) + k, psp_load_u32(reg(R_A1) + 512 + k));
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      log.push_back("draw");
      reg(R_V0) = draw;
    });
  }
  // An actor in slot i, `x` along x from the companion (at the origin), its sphere of radius
  // 5 at scale 2 (the distance 10 less).
  void place(u32 slot, u32 i, f32 x, bool is_marked = false) {
    psp_store_u32(ROSTER + 0x1220 + 4 * slot, actor(i));
    psp_store_float(actor(i) + 512, x);
    psp_store_float(actor(i) + 544, 2.0f);
    psp_store_float(sphere(i) + 12, 5.0f);
    psp_store_u32(actor(i) + 1592, is_marked ? 0x4 : 0x8);
    psp_store_u16(actor(i) + 1196, 0x700 + i);
  }
  u32 reject(u32 a) {
    reg(R_A1) = a;
    run(gt::companion_reject_plain_target::address);
    return reg(R_V0);
  }
  u32 search(u32 function, u32 range, u32 lying = 0, u32 ignore_side = 0) {
    reg(R_A1) = range;
    reg(R_A2) = lying;
    reg(R_A3) = ignore_side;
    run(function);
    return reg(R_V0);
  }
  u32 plain(u32 range, u32 lying = 0, u32 ignore_side = 0) {
    return search(gt::companion_find_plain_target::address, range, lying, ignore_side);
  }
  std::map<u32, bool> listed, marked_rejected, no_sphere;
  u32 draw = 0;
};

TEST_F(TargetSearchTest, ThePlainRejectionByAreaClassAndListedAction) {
  place(0, 1, 50.0f);
  EXPECT_EQ(reject(0), 0u);
  psp_store_u32(actor(1) + 1592, 0x4);  // a marked actor is kept, whatever else
  psp_store_u16(actor(1) + 666, 9);
  EXPECT_EQ(reject(actor(1)), 0u);
  psp_store_u32(actor(1) + 1592, 0);
  const struct { u32 area, cls, kind, never; bool is_listed; u32 answer; } cases[] = {
      {9, 0, 0, 0, false, 1},  {9, 0, 10, 0, true, 1},  {0, 5, 0, 0, true, 1}, {0, 4, 0, 0, false, 0},
      {0, 0, 10, 1, true, 0},  {0, 0, 0, 1, false, 1},  {0, 0, 0, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    psp_store_u16(actor(1) + 666, c.area);
    psp_store_u8(actor(1) + 664, c.cls);
    psp_store_u8(actor(1) + 488, c.kind);
    psp_store_u8(actor(1) + 1204, c.never);
    listed.clear();
    if (c.is_listed) listed[actor(1)] = true;
    EXPECT_EQ(reject(actor(1)), c.answer);
  }
}

TEST_F(TargetSearchTest, TheDrawTableRejectsOnlyWithTheTriggerAndAnUnacceptedRecord) {
  place(0, 1, 50.0f);
  const struct { u32 trigger, record_actor, accepted; u32 answer; } cases[] = {
      {2, actor(1), 0, 1}, {2, actor(1), 1, 0}, {2, actor(2), 0, 0}, {1, actor(1), 0, 0}};
  for (const auto& c : cases) {
    psp_store_u8(actor(1) + 975, c.trigger);
    psp_store_u32(COMPANION + 4644 + 8 * 19, c.record_actor);  // the last record is scanned too
    psp_store_u8(COMPANION + 4644 + 8 * 19 + 5, c.accepted);
    EXPECT_EQ(reject(actor(1)), c.answer);
  }
}

TEST_F(TargetSearchTest, ThePlainKindsThatAreNeverTargets) {
  place(0, 1, 50.0f);
  const struct { u32 kind, cls, action, area, condition; u32 answer; } cases[] = {
      {10, 0, 0, 0, 0, 1}, {18, 0, 0, 0, 0, 1}, {74, 0, 0, 0, 0, 1}, {29, 0, 0, 0, 0, 1},
      {57, 0, 8, 0, 0, 1}, {57, 0, 9, 0, 0, 0}, {57, 1, 8, 0, 0, 0},
      {9, 0, 0, 148, 0, 1}, {23, 0, 0, 221, 0, 1}, {23, 0, 0, 54, 0, 1}, {9, 0, 0, 43, 0, 1}, {9, 0, 0, 196, 0, 1},
      {9, 0, 0, 149, 0, 0},
      {66, 0, 0, 0, 1, 1}, {73, 0, 0, 0, 1, 1}, {61, 0, 0, 0, 1, 1}, {61, 0, 0, 0, 0, 0}, {11, 0, 0, 0, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    psp_store_u8(actor(1) + 488, c.kind);
    psp_store_u8(actor(1) + 664, c.cls);
    psp_store_u8(actor(1) + 665, c.action);
    psp_store_u16(actor(1) + 666, c.area);
    psp_store_u16(COMPANION + 666, c.area);  // the same area as the companion
    psp_store_u8(actor(1) + 1555, c.condition);
    EXPECT_EQ(reject(actor(1)), c.answer);
  }
}

TEST_F(TargetSearchTest, TheSearchSkipsTheExcludedActorsAndKeepsTheNearest) {
  place(0, 1, 300.0f);
  place(1, 2, 100.0f, true);  // marked: not the plain search's
  place(2, 3, 90.0f);
  psp_store_u8(actor(3) + 488, 10);  // rejected by its kind
  place(3, 4, 80.0f);
  psp_store_u32(COMPANION + 4964 + 8, actor(4));  // given up
  place(5, 5, 70.0f);
  psp_store_u32(COMPANION + 4804, actor(5));  // side-listed
  psp_store_u8(COMPANION + 4804 + 4, 1);
  place(6, 6, 60.0f);
  no_sphere[actor(6)] = true;
  place(7, 7, 200.0f);
  EXPECT_EQ(plain(1000), actor(7));
  EXPECT_EQ(plain(190), 0u);                      // 200 - 10 is not below 190
  EXPECT_EQ(plain(191), actor(7));
  EXPECT_EQ(plain(1000, 0, 1), actor(5));         // the side list ignored
  psp_store_u32(COMPANION + 4804, actor(9));      // a record of another actor first, then its own
  psp_store_u32(COMPANION + 4804 + 8, actor(5));
  psp_store_u8(COMPANION + 4804 + 12, 0);
  EXPECT_EQ(plain(1000), actor(5));
  EXPECT_EQ(search(gt::companion_find_marked_target::address, 1000), actor(2));
  marked_rejected[actor(2)] = true;
  EXPECT_EQ(search(gt::companion_find_marked_target::address, 1000), 0u);
}

TEST_F(TargetSearchTest, TheBestDistanceIsKeptAsAnInteger) {
  place(0, 1, 20.7f);  // 10.7
  place(1, 2, 20.3f);  // 10.3: not below 10, the integer part of the best
  EXPECT_EQ(plain(1000), actor(1));
  place(2, 3, 19.9f);  // 9.9 wins
  EXPECT_EQ(plain(1000), actor(3));
  place(0, 1, 5.0f);  // inside its sphere: -5
  place(1, 2, 6.0f);  // -4, not below -5
  psp_store_u32(ROSTER + 0x1220 + 8, 0);
  EXPECT_EQ(plain(1000), actor(1));
}

TEST_F(TargetSearchTest, PostureRulesUnlessTheActionIsListed) {
  place(0, 1, 110.0f);  // 100 away
  const struct { u32 posture; u32 lying; f32 centre_y; bool is_listed; bool chosen; } cases[] = {
      {4, 0, 0.0f, false, false}, {4, 0, 0.0f, true, true},
      {2, 101, 0.0f, false, true}, {2, 100, 0.0f, false, false},  // within the lying range
      {2, 101, 309.5f, false, true}, {2, 101, 310.0f, false, false},  // lowest point below y + 300
      {2, 0, 999.0f, true, true}, {1, 0, 999.0f, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.posture);
    psp_store_u8(actor(1) + 640, c.posture);
    psp_store_float(actor(1) + 516, c.centre_y);  // the centre's y; its lowest point is 10 below
    listed.clear();
    if (c.is_listed) listed[actor(1)] = true;
    EXPECT_EQ(plain(1000, c.lying), c.chosen ? actor(1) : 0u);
  }
}

TEST_F(TargetSearchTest, TheChoiceDrawsTheOrderAndRecordsTheIdentity) {
  place(0, 1, 100.0f);
  place(1, 2, 50.0f, true);
  psp_store_u8(COMPANION + 4587, 30);
  const struct { u32 draw; u32 chosen; } cases[] = {{130, actor(1)}, {29, actor(2)}, {0x1001D, actor(2)}, {0x1001E, actor(1)}};
  for (const auto& c : cases) {
    log.clear();
    draw = c.draw;
    reg(R_A1) = 1000;
    reg(R_A2) = 1000;
    reg(R_A3) = 0;
    run(gt::companion_choose_target::address);
    EXPECT_EQ(reg(R_V0), c.chosen);
    EXPECT_EQ(log, (Log{"draw"}));
    EXPECT_EQ(psp_load_u16(COMPANION + 4632), psp_load_u16(c.chosen + 1196));
  }
  // the first search finding none: the second one's; neither: -1
  psp_store_u32(ROSTER + 0x1220, 0);
  draw = 99;
  reg(R_A1) = 1000;
  reg(R_A2) = 1000;
  run(gt::companion_choose_target::address);
  EXPECT_EQ(reg(R_V0), actor(2));
  psp_store_u32(ROSTER + 0x1224, 0);
  run(gt::companion_choose_target::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u16(COMPANION + 4632), 0xFFFFu);
  log.clear();
  psp_store_u16(OWNER + 666, 4);  // the owner in another area: no draw
  psp_store_u16(COMPANION + 4632, 0x0123);
  run(gt::companion_choose_target::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u16(COMPANION + 4632), 0xFFFFu);
}

}  // namespace
