// ResidentActorX's action groups B and C: the dispatchers, the in-place turn, the approaches
// and the overshoot action with its spawns, distance test, countdown and hold rule.
#include "game/game_task/resident_actors_1_3/resx_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

using Events = std::vector<std::string>;

constexpr u32 PLAYERS = 0x08C60000;    // the object behind 0x09A4F0C4
constexpr u32 PLAYER = 0x08C61000;
constexpr u32 MANAGER = 0x08C62000;    // the object behind 0x09C18FD0

// Fakes replace the routines the actions call; those that take the actor check for it in their
// argument registers. Nearly all of them log a line, so a test compares one ordered list of events
// and thereby checks the order of calls as well as their arguments.
class ResxGroupBCTest : public ResxTest {
 protected:
  // With an empty list the fake yaw is 0. Given {a, b}, the first call gets a and every later one
  // b, because the last entry is not erased.
  std::vector<u32> yaw_answers;  // answered in turn, the last one repeated
  // Goes into v0 whole, so a test can put bits above the low byte and see whether the action
  // ignores them.
  u32 turn_result = 0;
  // What the fake table lookup returns; 0 plays the part of a missing player.
  u32 player = PLAYER;

  void SetUp() override {
    ResxTest::SetUp();
    psp_store_u32(0x09A4F0C4, PLAYERS);
    psp_store_u32(0x09C18FD0, MANAGER);
    // The target is logged as an offset from the actor, which tells the points apart: 1488 is the
    // point that point() writes, while the timed action asks about 1936.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      log("yaw " + str(reg(R_A2) - ACTOR));
      reg(R_V0) = yaw_answers.size() > 1 ? yaw_answers.front() : (yaw_answers.empty() ? 0 : yaw_answers[0]);
      if (yaw_answers.size() > 1) yaw_answers.erase(yaw_answers.begin());
    });
    fake_fn(gt::spawn_task_object_05::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("spawn " + str(reg(R_A2)));
      reg(R_V0) = 0;
    });
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      log("player " + str(reg(R_A1)));
      reg(R_V0) = player;
    });
    // This fake leaves the goal halfword +1898 alone, so a test that depends on the turn
    // difference has to store the goal itself or install another fake.
    fake_fn(gt::actor_turn_motion_start_toward::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0x09BD4528u);
      log("turnstart");
    });
    fake_fn(gt::actor_turn_with_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0x09BD4528u);
      log("turning");
      reg(R_V0) = turn_result;
    });
    fake_fn(eb::actor_flags_set::address, [this] { log("set " + str(reg(R_A1))); });
    fake_fn(eb::actor_flags_clear::address, [this] { log("clear " + str(reg(R_A1))); });
    track(gt::actor_begin_action::address, "begin");
  }
  void point(f32 x, f32 y, f32 z) {
    psp_store_float(ACTOR + 1488, x);
    psp_store_float(ACTOR + 1492, y);
    psp_store_float(ACTOR + 1496, z);
  }
  void position(f32 x, f32 y, f32 z) {
    psp_store_float(ACTOR + 512, x);
    psp_store_float(ACTOR + 516, y);
    psp_store_float(ACTOR + 520, z);
  }
  // Calls the action directly with k in a1, as the group C case blocks do. The step byte must be
  // set beforehand, since it selects the branch that runs.
  void overshoot(u32 k) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = k;
    run(gt::resx_action_overshoot_point::address);
  }
};

TEST_F(ResxGroupBCTest, GroupCRunsTheOvershootWithTheBlocksArgumentAndItsSpawn) {
  const u32 blocks[6] = {0x09ae1fdc, 0x09ae1fec, 0x09ae1ffc, 0x09ae200c, 0x09ae201c, 0x09ae202c};
  const u32 spawns[6] = {0x09ae1bf0, 0x09ae1c0c, 0x09ae1c28, 0x09ae1c44, 0x09ae1c60, 0x09ae1c7c};
  const u32 types[6] = {3, 8, 9, 10, 14, 15};
  for (u32 s = 0; s < 6; ++s) {
    // The block table is filled backwards to prove that the dispatcher jumps through it. For s = 0
    // it enters 0x09ae202c, which passes argument 5, and the spawn is types[5] = 15.
    psp_store_u32(0x09C0D318 + 4 * s, blocks[5 - s]);
    psp_store_u32(0x09C0D300 + 4 * s, spawns[s]);
  }
  reg(R_SP) = STACK_TOP - 0x100;
  for (u32 s = 0; s < 8; ++s) {
    SCOPED_TRACE(s);
    events.clear();
    set_step(0);
    // A nonzero mark that step 0 overwrites with 0. If it is still 2 after s = 6 or 7, the action
    // was never entered.
    psp_store_u8(ACTOR + 640, 2);
    pair(3, s);
    step(gt::resx_group_c_dispatch::address);
    EXPECT_EQ(u8_at(640), s < 6 ? 0u : 2u);
    // Two yaw queries are expected: the first gives the direction in which the point is pushed,
    // the second gives the turn goal from the moved point.
    EXPECT_EQ(take(), s < 6 ? (Events{"motion 15 10 0", "spawn " + str(types[5 - s]), "yaw 1488", "yaw 1488"})
                            : Events{});
    EXPECT_EQ(step_byte(), s < 6 ? 1u : 0u);
  }
  // An argument of 6 or more spawns nothing and goes on.
  for (u32 k : {6u, 0x100u}) {
    // 0x100 checks that the bound is applied to the whole register: cut to a byte it would be 0
    // and select the first spawn.
    events.clear();
    set_step(0);
    overshoot(k);
    EXPECT_EQ(take(), (Events{"motion 15 10 0", "yaw 1488", "yaw 1488"}));
  }
}

TEST_F(ResxGroupBCTest, OvershootPushesThePointAlongTheLineOfSight) {
  psp_store_u32(0x09C0D300, 0x09ae1bf0);
  struct Case {
    u32 theta;
    f32 dx, dz;
  };
  // A full turn is 0x10000 and angle 0 looks along +z, so x takes the sine and z the cosine.
  // 0x2000 is 45 degrees: 100 * 0.7071 on both axes.
  const Case cases[] = {{0x0000, 0.0f, 100.0f}, {0x4000, 100.0f, 0.0f}, {0x8000, 0.0f, -100.0f},
                        {0xC000, -100.0f, 0.0f}, {0x2000, 70.710678f, 70.710678f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theta);
    position(0, 0, 0);
    point(10, 5, 20);
    // Both answers carry bits above the low halfword. The first must push the point as if they
    // were absent, and the second must be stored as 0x1234 with them removed.
    yaw_answers = {0x12340000u | c.theta, 0xFFFF1234u};
    // A stale goal with a filled upper half shows that the whole word is replaced, not just its
    // low halfword.
    psp_store_u32(ACTOR + 1124, 0xDEAD0004);
    set_step(0);
    overshoot(0);
    EXPECT_NEAR(f(1488), 10 + c.dx, 1e-3);
    EXPECT_EQ(f(1492), 5.0f);
    EXPECT_NEAR(f(1496), 20 + c.dz, 1e-3);
    EXPECT_EQ(u32_at(1124), 0x1234u);
  }
}

TEST_F(ResxGroupBCTest, OvershootRunEndsByDistanceOrCountdownWithTheHoldRule) {
  struct Case {
    const char* what;
    f32 py;          // the point's height; the actor stands at the origin, the point at z = 50 + ...
    f32 pz;
    u32 timer, slot;
    bool player_present;
    u32 player_area;
    bool ends;
    u32 timer_after;
  };
  // The distance is tested first, so an actor that is close keeps its timer at 50. Height counts:
  // a point 100 straight above is at distance 100, which is not below the limit. The hold looks at
  // the value after the decrement: 10 becomes 9, is below 16 and is put back to 15, while 17
  // becomes 16 and is left alone.
  const Case cases[] = {
      {"within 100", 0, 99.9f, 50, 0, true, 7, true, 50},
      {"at exactly 100", 0, 100.0f, 50, 0, true, 7, false, 49},
      {"100 above", 100.0f, 0.0f, 50, 0, true, 7, false, 49},
      {"countdown 1", 0, 500, 1, 0, true, 7, true, 0},
      {"countdown 0", 0, 500, 0, 0, true, 7, true, 0xFFFFFFFF},
      {"held, no target", 0, 500, 10, 255, true, 7, false, 15},
      {"held, no player", 0, 500, 10, 2, false, 7, false, 15},
      {"held, other area", 0, 500, 10, 2, true, 8, false, 15},
      {"running, same area", 0, 500, 10, 2, true, 7, false, 9},
      {"above the hold", 0, 500, 17, 255, true, 7, false, 16},
      {"just below the hold", 0, 500, 16, 255, true, 7, false, 15},
  };
  psp_store_u16(ACTOR + 666, 7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    position(0, 0, 0);
    point(0, c.py, c.pz);
    // Yaw 0x100 and goal 0x300 are 0x200 apart, a gap that a single turn step closes, so the yaw
    // shows whether the turn ran.
    psp_store_u32(ACTOR + 500, 0x100);
    psp_store_u32(ACTOR + 1124, 0x0300);
    psp_store_u32(ACTOR + 1044, c.timer);
    psp_store_u8(ACTOR + 1346, c.slot);
    player = c.player_present ? PLAYER : 0;
    // The hold compares this halfword with the actor's own area, set to 7 above; 8 therefore
    // counts as elsewhere.
    psp_store_u16(PLAYER + 666, c.player_area);
    set_step(1);
    overshoot(0);
    EXPECT_EQ(u32_at(1044), c.timer_after);
    EXPECT_EQ(step_byte(), c.ends ? 2u : 1u);
    EXPECT_EQ(u32_at(500), c.ends ? 0x100u : 0x300u);  // no turn on the frame that ends the run
    // The lookup can be predicted from the final timer because a held timer ends at 15, itself
    // below 16. Slot 255 means no target and skips the lookup.
    Events expected;
    if (c.ends) {
      expected = {"motion 16 10 0"};
    } else if (kit::as_signed(c.timer_after) < 16 && c.slot != 255) {
      expected = {"player " + str(c.slot)};
    }
    EXPECT_EQ(take(), expected);
  }
  // Step 2 waits without any call while the motion plays and ends the action once it is over.
  set_step(2);
  playing(true);
  overshoot(0);
  EXPECT_EQ(take(), Events{});
  playing(false);
  overshoot(0);
  EXPECT_EQ(take(), (Events{"change 0 1 0"}));
}

TEST_F(ResxGroupBCTest, GroupBDispatchesItsSevenBlocks) {
  const u32 blocks[7] = {0x09ae1afc, 0x09ae1b0c, 0x09ae1b1c, 0x09ae1b2c, 0x09ae1b3c, 0x09ae1b4c, 0x09ae1b5c};
  // Listed in block order, whereas the table below is reversed: s = 0 reaches the last entry, the
  // quarter turn.
  const Events first[7] = {{"turnstart", "set 131072", "motion 2 0 0"},
                           {"motion 2 6 0"},
                           {"motion 3 6 0"},
                           {"motion 8 6 0"},
                           {"motion 2 0 0", "yaw 1488"},
                           {"motion 2 6 0"},
                           {"motion 4 0 0"}};  // the quarter turn: d = 0x4000
  for (u32 s = 0; s < 7; ++s) psp_store_u32(0x09C0D2E0 + 4 * s, blocks[6 - s]);
  reg(R_SP) = STACK_TOP - 0x100;
  for (u32 s = 0; s < 9; ++s) {
    SCOPED_TRACE(s);
    events.clear();
    set_step(0);
    psp_store_u32(ACTOR + 500, 0x1000);
    // The goal equals the yaw, so the first block sees a difference of 0 and picks motion 2 with
    // its flag. The quarter turn replaces this goal with its own.
    psp_store_u16(ACTOR + 1898, 0x1000);
    pair(1, s);
    step(gt::resx_group_b_dispatch::address);
    EXPECT_EQ(take(), s < 7 ? first[6 - s] : Events{});
  }
}

TEST_F(ResxGroupBCTest, TurnPicksItsMotionByTheDifference) {
  struct Case {
    u32 d, record;
  };
  // The difference is goal minus yaw, wrapped to 16 bits. Up to 4096 either way (61440 is 65536 -
  // 4096) gives motion 2; beyond that, values below 0x8000 give motion 4 and the rest motion 5.
  const Case cases[] = {{0, 2},      {4096, 2},   {4097, 4},   {0x7FFF, 4}, {0x8000, 5},
                        {61439, 5},  {61440, 2},  {0xFFFF, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    events.clear();
    // Takes the place of the fixture's fake and stores a goal d ahead of the yaw. With d = 4097
    // the sum 0x2F000 + 0x1001 wraps to 0x0001, so the action must wrap its subtraction too.
    fake_fn(gt::actor_turn_motion_start_toward::address, [this, d = c.d] {
      psp_store_u16(ACTOR + 1898, (psp_load_u32(ACTOR + 500) + d) & 0xFFFF);
      log("turnstart");
    });
    psp_store_u32(ACTOR + 500, 0x2F000);  // an unwrapped yaw
    psp_store_u8(ACTOR + 640, 2);
    set_step(0);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0;
    run(gt::resx_action_turn::address);
    Events expected = {"turnstart"};
    if (c.record == 2) expected.push_back("set 131072");
    expected.push_back("motion " + str(c.record) + " 0 0");
    EXPECT_EQ(take(), expected);
    EXPECT_EQ(u8_at(640), 0u);
  }
  // The quarter turn from an unwrapped yaw.
  events.clear();
  psp_store_u32(ACTOR + 500, 0x1FFFF);
  set_step(0);
  reg(R_A0) = ACTOR;
  reg(R_A1) = 1;
  run(gt::resx_action_turn::address);
  // 0x1FFFF + 0x4000 = 0x23FFF, of which the low halfword is kept. With argument 1 the action sets
  // this goal itself, and no "turnstart" is logged.
  EXPECT_EQ(u16_at(1898), 0x3FFFu);
  EXPECT_EQ(take(), (Events{"motion 4 0 0"}));
  // Step 1 ends once the turn reports 1 in its low byte.
  for (u32 result : {0u, 0x100u, 1u, 0x201u}) {
    SCOPED_TRACE(result);
    events.clear();
    // 0x100 is nonzero but has a low byte of 0, so the turn goes on; 0x201 has a low byte of 1 and
    // ends it.
    turn_result = result;
    set_step(1);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0;
    run(gt::resx_action_turn::address);
    EXPECT_EQ(take(), (result & 0xFF) == 1 ? (Events{"turning", "clear 131072", "change 0 1 0"}) : (Events{"turning"}));
  }
}

TEST_F(ResxGroupBCTest, ApproachesEndByDistanceOrTimer) {
  struct Case {
    u32 routine;
    f32 z;
    u32 timer;
    bool ends;
  };
  const u32 A = gt::resx_action_approach_point_a::address, B = gt::resx_action_approach_point_b::address,
            C = gt::resx_action_approach_point_c::address;
  // A and C end below 200, B below 100, and the limit itself is still outside. The timer is read
  // as signed: 0xFFFFFFF0 is -16 and ends the approach at once.
  const Case cases[] = {
      {A, 199.9f, 50, true}, {A, 200.0f, 50, false}, {A, 500, 1, true}, {A, 500, 0, true}, {A, 500, 2, false},
      {B, 99.9f, 50, true},  {B, 100.0f, 50, false}, {B, 150, 50, false},
      {C, 199.0f, 50, true}, {C, 200.0f, 50, false}, {C, 500, 0xFFFFFFF0, true},
  };
  yaw_answers = {0xFFFF0900};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.routine << std::dec << " z " << c.z << " timer " << c.timer);
    events.clear();
    position(0, 0, 0);
    point(0, 0, c.z);
    psp_store_u32(ACTOR + 500, 0x100);
    psp_store_u32(ACTOR + 1044, c.timer);
    set_step(1);
    step(c.routine);
    // An ending call makes no yaw query, because distance and timer are tested before the turn.
    EXPECT_EQ(take(), c.ends ? (Events{"change 0 1 0"}) : (Events{"yaw 1488"}));
    // The goal 0x0900 is 0x800 away, but one call turns by 0x200 at most: 0x100 becomes 0x300.
    EXPECT_EQ(u32_at(500), c.ends ? 0x100u : 0x300u);
    if (!c.ends) {
      EXPECT_EQ(u32_at(1124), 0x0900u);
    }
  }
}

TEST_F(ResxGroupBCTest, FixedApproachFacesThePointOnceAndBeginsBeforeItEnds) {
  yaw_answers = {0xABCD4321};
  psp_store_u32(ACTOR + 500, 0x30000);
  set_step(0);
  step(gt::resx_action_approach_point_fixed::address);
  EXPECT_EQ(u32_at(500), 0x4321u);
  EXPECT_EQ(u32_at(1124), 0x4321u);
  events.clear();
  position(0, 0, 0);
  point(0, 0, 500);
  psp_store_u32(ACTOR + 1044, 5);
  psp_store_u32(ACTOR + 500, 0x4021);  // turned away by something else: the turn undoes it
  step(gt::resx_action_approach_point_fixed::address);
  // No yaw query here: after step 0 the action keeps steering by the stored goal, even though the
  // point has moved.
  EXPECT_EQ(take(), Events{});
  EXPECT_EQ(u32_at(500), 0x4221u);
  point(0, 0, 150);
  step(gt::resx_action_approach_point_fixed::address);
  EXPECT_EQ(take(), (Events{"begin", "change 0 1 0"}));
  EXPECT_EQ(u32_at(1044), 4u);  // the close point ends it before the timer counts
}

TEST_F(ResxGroupBCTest, TimedHeadForPointCountsToZeroAndEndsOnlyForAControlledActor) {
  // All bits set gives the largest random part, 127, on top of the base of 120.
  psp_store_u16(ACTOR + 802, 0xFFFF);
  psp_store_u8(ACTOR + 640, 2);
  set_step(0);
  step(gt::resx_action_head_for_point_timed::address);
  EXPECT_EQ(u32_at(1044), 247u);  // 120 + 127
  EXPECT_EQ(u8_at(640), 2u);
  yaw_answers = {0x0200};
  psp_store_u32(ACTOR + 500, 0);
  psp_store_u32(ACTOR + 1044, 2);
  psp_store_u8(ACTOR + 1755, 0);
  events.clear();
  // The timer runs 2, 1, 0 and then stays at 0. The yaw needs all four calls to reach 0x200, which
  // is 4 * 128.
  for (int i = 0; i < 4; ++i) step(gt::resx_action_head_for_point_timed::address);
  EXPECT_EQ(u32_at(1044), 0u);                     // stops at 0
  EXPECT_EQ(u32_at(500), 0x200u);                  // 128 a frame
  EXPECT_EQ(take(), (Events{"yaw 1936", "yaw 1936", "yaw 1936", "yaw 1936"}));
  // With this byte nonzero the action may end: the first call takes the timer from 2 to 1 and
  // still turns, the second reaches 0 and ends without a yaw query.
  psp_store_u8(ACTOR + 1755, 1);
  psp_store_u32(ACTOR + 1044, 2);
  step(gt::resx_action_head_for_point_timed::address);
  EXPECT_EQ(take(), (Events{"yaw 1936"}));
  step(gt::resx_action_head_for_point_timed::address);
  EXPECT_EQ(take(), (Events{"change 0 1 0"}));
}

}  // namespace
