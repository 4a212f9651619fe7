// The group dispatch, groups 5 and 6, the fixed route (legs, their ends, the arrivals) and the
// walk-in (the start spot, the turn in place, the legs on the root motion, the hand-over).
#include "game/em58/monster/em58_handler_test_fixture.h"

#include <cmath>

#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/globals.h"
#include "game_records/em58/globals.h"

namespace {

namespace em = game::em58;
namespace gt = game::game_task;
using namespace em58_test;

// Runs the group dispatch, the routines of groups 5 and 6, the fixed route and the walk-in frame
// by frame on a monster in guest memory. The engine routines are replaced by fakes that check
// their arguments and answer from fields of the fixture. A test sets the step, timer, points and
// answers, runs one frame, then reads the monster's fields and the ordered call log. Answers stay
// in force until a test changes them, and the log grows until it is cleared.
constexpr u32 GAME_STATE = 0x08C80000;
constexpr u32 AREAS = 0x08C90000;

class Group56Test : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(AREA_MANAGER_PTR, AREAS);
    psp_store_u32(AREAS + AREA_MANAGER_ZONE_SET, 3);
    // Both actions must pass the monster's own position and then its target; swapped pointers
    // would give the opposite heading.
    logged(gt::yaw_between_points::address, "yaw", [this] {
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(guest_regs.r[R_A2], MONSTER + GAME_ACTOR_TARGET_POINT);
      guest_regs.r[R_V0] = yaw_answer;
    });
    logged(gt::actor_move_by_velocity::address, "move", [] {
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER + GAME_ACTOR_PITCH);
    });
    // This fake leaves no log entry, so a frame of route step 3 shows up as move and query
    // although the flag was tested in between.
    fake_fn(game::eboot::progress_flag_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], GAME_STATE);
      EXPECT_EQ(guest_regs.r[R_A1], 354u);
      guest_regs.r[R_V0] = flag354;
    });
    fake_fn(gt::actor_step_area_query::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      log.push_back({"query", 0});
      guest_regs.r[R_V0] = query;
    });
    // The walk-in passes a buffer at sp + 48 and reads the distance walked from sp + 56, which is
    // the third float, at +8.
    logged(gt::actor_apply_model_scale::address, "scale", [this] {
      psp_store_float(guest_regs.r[R_A1] + 8, forward);
    });
    fake_fn(game::eboot::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.f[12], 64.0f);
      guest_regs.r[R_V0] = reached64;
    });
    logged(gt::actor_set_layer_motion::address, "layer", [] {
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      EXPECT_EQ(guest_regs.r[R_T0], 1u);
    });
  }
  // Drops the arguments, so whole frames can be compared by the order of their calls.
  std::vector<std::string> whats() {
    std::vector<std::string> out;
    for (const Call& c : log) out.push_back(c.what);
    return out;
  }
  void expect_point(u32 offset, f32 x, f32 y, f32 z) {
    EXPECT_EQ(fl(offset), x);
    EXPECT_EQ(fl(offset + 4), y);
    EXPECT_EQ(fl(offset + 8), z);
  }
  // Zeroes both fields after checking them, so that the next check proves a fresh write.
  void expect_held() {
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), 5u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
    psp_store_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
  }
  // With the zero defaults the flag is unset, the area query does not end the route, and frame 64
  // is not reached.
  u32 yaw_answer = 0, flag354 = 0, query = 0, reached64 = 0;
  f32 forward = 0.0f;
};

TEST_F(Group56Test, GroupDispatchReachesEachGroupRoutine) {
  // Groups 0 to 4 are fakes; groups 5 to 7 run this part's routines, seen through their actions:
  // group 5's action 0 (a fake), and the walk-in of groups 6 and 7 at step 6, which only holds
  // its two bytes.
  const u32 ROUTINES[] = {em::em58_group0_run::address, em::em58_group1_run::address, em::em58_group2_run::address,
                          em::em58_group3_run::address, em::em58_group4_run::address};
  // The five fakes share one log name, so the test tells them apart by the call count at their
  // addresses.
  for (u32 r : ROUTINES) logged(r, "g");
  logged(em::em58_place_at_spot::address, "spot");
  // The dispatch jumps through this table in guest memory. Its entries lie 16 bytes apart, so
  // group 7 gets 0x09d204d4 + 112 = 0x09d20544, its own entry to the group-6 routine.
  for (u32 n = 0; n < 8; ++n) psp_store_u32(EM58_GROUP_CASES + 4 * n, 0x09d204d4 + 16 * n);
  for (u32 n = 0; n < 8; ++n) {
    SCOPED_TRACE(n);
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, n);
    // Action 0 leads group 5 to the spot fake. Groups 6 and 7 take action 1, the walk-in, since
    // action 0 would be the route with its area query.
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, n < 6 ? 0 : 1);
    set_step(6);
    run(em::em58_action_group_dispatch::address);
    if (n < 5) {
      EXPECT_EQ(calls(ROUTINES[n]), 1u);
    } else if (n == 5) {
      EXPECT_EQ(whats(), (std::vector<std::string>{"spot"}));
    } else {
      EXPECT_TRUE(log.empty());
      expect_held();
    }
  }
  log.clear();
  // 8 is the first group that the range check turns away, so the table is not read past its eight
  // entries.
  for (u32 n : {8u, 255u}) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, n);
    run(em::em58_action_group_dispatch::address);
  }
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), 0u);
}

TEST_F(Group56Test, Groups5And6RunActionsZeroAndOne) {
  logged(em::em58_place_at_spot::address, "first");
  logged(em::em58_drop_in_at_spot::address, "second");
  for (auto [n, what] : {std::pair<u8, const char*>{0, "first"}, {1, "second"}, {2, nullptr}, {200, nullptr}}) {
    SCOPED_TRACE(int(n));
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, n);
    run(em::em58_group5_run::address);
    if (what) {
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0].what, what);
    } else {
      EXPECT_TRUE(log.empty());
    }
  }
  // Group 6: the fixed route (step 7: the area query only), the walk-in (step 6: nothing), others
  // nothing at all.
  set_step(7);
  // The tuple holds the action number, the expected number of log entries and whether the hold
  // byte is written. At step 7 the route matches no step but still reaches the query.
  for (auto [n, queries, held] : {std::tuple<u8, u32, bool>{0, 1, true}, {1, 0, true}, {2, 0, false}}) {
    SCOPED_TRACE(int(n));
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, n);
    run(em::em58_group6_run::address);
    EXPECT_EQ(log.size(), queries);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), held ? 5u : 0u);
    psp_store_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK, 0);
  }
}

TEST_F(Group56Test, NoMotionEffectsReturnsAtOnce) {
  reg(R_V0) = 0x1234;
  run(em::em58_no_motion_effects::address);
  EXPECT_EQ(reg(R_V0), 0x1234u);
}

TEST_F(Group56Test, RouteStartPlacesLegOne) {
  set_step(0);
  // A value other than 0 makes the clearing visible. The upper half of the yaw answer must be
  // masked off, leaving 0x1234.
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 4);
  yaw_answer = 0xABCD1234;
  run(em::em58_action_fixed_route::address);
  expect_held();
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 0u);
  EXPECT_EQ(ground(), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 300u);
  EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), 20.0f);
  expect_point(GAME_ACTOR_POSITION, 12650.0f, 3360.0f, 8900.0f);
  expect_point(GAME_ACTOR_TARGET_POINT, 4010.0f, 3360.0f, 10544.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x1234u);
  // Step 0 goes on to the area query in the same frame, after the first leg is placed.
  EXPECT_EQ(whats(), (std::vector<std::string>{"motion", "clearvel", "yaw", "query"}));
  EXPECT_EQ(log[0].arg, 22u);
}

TEST_F(Group56Test, RouteLegsEndByCountdownOrDistance) {
  struct Case { u8 step; u32 timer; f32 dx; bool ends; };
  // The target of the leg is 100.0 or 100.5 away in the plane (y differences never count).
  const Case CASES[] = {{1, 5, 100.5f, false}, {1, 1, 100.5f, true}, {1, 5, 100.0f, true}, {2, 5, 100.5f, false},
                        {2, 5, 99.0f, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << int(c.step) << " " << c.timer << " " << c.dx);
    log.clear();
    set_step(c.step);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, c.timer);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1111);
    yaw_answer = 0xABCD5678;
    expect_point(GAME_ACTOR_POSITION, fl(GAME_ACTOR_POSITION), fl(GAME_ACTOR_POSITION_Y), fl(GAME_ACTOR_POSITION_Z));
    set_fl(GAME_ACTOR_POSITION, 0.0f);
    // If height counted, the distance would exceed 900 and the cases at 100.0 and 99.0 would not
    // end.
    set_fl(GAME_ACTOR_POSITION_Y, 900.0f);
    set_fl(GAME_ACTOR_POSITION_Z, 0.0f);
    set_fl(GAME_ACTOR_TARGET_POINT, c.dx);
    set_fl(GAME_ACTOR_TARGET_Y, 0.0f);
    set_fl(GAME_ACTOR_TARGET_POINT + 8, 0.0f);
    run(em::em58_action_fixed_route::address);
    EXPECT_EQ(step(), c.ends ? c.step + 1 : c.step);
    if (c.ends) {
      // The old step number picks the next leg: step 1 loads the second leg with 300 frames, step
      // 2 the third with 900. The monster is put at that leg's own start, wherever the last one
      // ended.
      EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), c.step == 1 ? 300u : 900u);
      if (c.step == 1) {
        expect_point(GAME_ACTOR_POSITION, 12650.0f, 3360.0f, 8900.0f);
        expect_point(GAME_ACTOR_TARGET_POINT, 695.0f, 3360.0f, 11203.0f);
      } else {
        expect_point(GAME_ACTOR_POSITION, 4123.0f, 5000.0f, 14785.0f);
        expect_point(GAME_ACTOR_TARGET_POINT, -3000.0f, 5000.0f, 8036.0f);
      }
      EXPECT_EQ(whats(), (std::vector<std::string>{"move", "yaw", "query"}));
      EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x5678u);  // towards the next leg's target
    } else {
      // The heading is set when a leg is placed and does not change along the way.
      EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x1111u);
      EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), c.timer - 1);
      EXPECT_EQ(whats(), (std::vector<std::string>{"move", "query"}));
    }
  }
}

TEST_F(Group56Test, RouteArrivals) {
  for (u32 m = 0; m < 4; ++m) psp_store_u16(MAP_VARIANT_TABLE + 2 * m, 0xFFFF);
  psp_store_u16(MAP_VARIANT_TABLE + 2 * 3, 7);  // the current map is variant 1
  psp_store_u16(AREA_SIDE_TABLE + 2 * 197, 0);
  // With these entries the remap turns area 197 into 198, so an area stored without the remap
  // would fail the checks below.
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 197, 198);
  // Step 3 by the progress flag: no area query that frame.
  set_step(3);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 900);
  flag354 = 1;
  run(em::em58_action_fixed_route::address);
  EXPECT_EQ(whats(), (std::vector<std::string>{"move", "change2,20"}));
  EXPECT_EQ(log[1].arg, 4u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_AREA), 198u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 29899u);
  expect_point(GAME_ACTOR_POSITION, 7540.0f, 240.0f, 17740.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 900u);  // step 3 does not count
  // Without the flag step 3 only moves; the area query arrives from any step.
  log.clear();
  flag354 = 0;
  run(em::em58_action_fixed_route::address);
  EXPECT_EQ(whats(), (std::vector<std::string>{"move", "query"}));
  // The query follows whichever step branch ran, so even the frame that starts the route can end
  // it, and so can a step with no branch.
  for (u8 s : {0, 1, 7}) {
    SCOPED_TRACE(int(s));
    log.clear();
    set_step(s);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 0);
    query = 1;
    run(em::em58_action_fixed_route::address);
    EXPECT_EQ(log.back(), (Call{"change2,20", 4}));
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_AREA), 198u);
  }
}

// Adds the step table that the walk-in jumps through. Steps 0 to 5 need it; from step 6 on the
// action returns without reading it.
class WalkInTest : public Group56Test {
 protected:
  void SetUp() override {
    Group56Test::SetUp();
    for (u32 s = 0; s < 6; ++s) psp_store_u32(EM58_WALK_IN_STEPS + 4 * s, ENTRIES[s]);
  }
  static constexpr u32 ENTRIES[6] = {0x09d1fa0c, 0x09d1fadc, 0x09d1fb10, 0x09d1fb94, 0x09d1fcdc, 0x09d1fd98};
};

TEST_F(WalkInTest, StartAtTheSpot) {
  set_step(0);
  // Masked to 0x5000, or 20480, and then turned back a quarter circle of 16384, this leaves a yaw
  // of 4096.
  yaw_answer = 0xFFFF5000;
  run(em::em58_action_walk_in::address);
  expect_held();
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(ground(), 1u);
  EXPECT_EQ(log[0], (Call{"motion", 64}));
  expect_point(GAME_ACTOR_POSITION, 6070.0f, 0.0f, 17350.0f);
  expect_point(GAME_ACTOR_TARGET_POINT, 3600.0f, 0.0f, 19500.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x5000u - 16384);
  // (2470, 2150): about 3274.6, less 500.
  EXPECT_NEAR(fl(GAME_ACTOR_APPROACH_LEFT), std::sqrt(2470.0 * 2470.0 + 2150.0 * 2150.0) - 500.0, 0.01);
}

TEST_F(WalkInTest, OpeningMotionAndTurnInPlace) {
  set_step(1);
  running(true);
  run(em::em58_action_walk_in::address);
  EXPECT_TRUE(log.empty());
  running(false);
  run(em::em58_action_walk_in::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 65}}));
  log.clear();
  // A yaw above 16 bits shows that the turn in place is a plain addition with no wrap: 0x10000 +
  // 528 = 0x10210.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x10000);
  running(true);
  run(em::em58_action_walk_in::address);  // gate 0: nothing
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x10000u);
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 1);
  run(em::em58_action_walk_in::address);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x10000u + 528);
  // From frame 64 on the yaw holds, but the step waits until the motion has played out.
  reached64 = 1;
  run(em::em58_action_walk_in::address);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x10000u + 528);
  EXPECT_EQ(step(), 2u);
  running(false);
  run(em::em58_action_walk_in::address);
  EXPECT_EQ(step(), 3u);
  // Motion 3 has to come before 66, both in the frame that leaves the step. The frame test is not
  // logged, so the turning frames add nothing here.
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 3}, {"motion", 66}}));
}

TEST_F(WalkInTest, TurnRuleAndFirstLeg) {
  struct Case { u32 d; u32 turned; };
  // d is the wrapped 16-bit difference to the target yaw, turned the amount added. Half a circle,
  // 0x8000, still turns up by 64; 0x8001 turns down by 64. 0xFFC1 means 63 below, so the yaw snaps
  // by adding d itself: 0x21000 + 0xFFC1 = 0x30FC1, whose low half 0x0FC1 is the target.
  const Case CASES[] = {{64, 64}, {63, 63}, {0x8000, 64}, {0x8001, 0xFFFFFFC0}, {0xFFC1, 0xFFC1}, {0xFFC0, 0xFFFFFFC0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.d);
    log.clear();
    set_step(3);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x21000);
    yaw_answer = (0x1000 + c.d) & 0xFFFF;
    set_fl(GAME_ACTOR_APPROACH_LEFT, 50.0f);
    forward = 8.0f;
    run(em::em58_action_walk_in::address);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x21000u + c.turned);
    EXPECT_EQ(fl(GAME_ACTOR_APPROACH_LEFT), 42.0f);
    EXPECT_EQ(step(), 3u);
  }
  // The leg ends at 0.0: the second point, its full distance.
  set_fl(GAME_ACTOR_POSITION, 430.0f);
  // The monster stands 300 short of the second point, with a height that must not count. The 8
  // left minus the 8 walked gives 0.0, which ends the leg, and the new distance is the full 300
  // without the 500 taken off the first leg.
  set_fl(GAME_ACTOR_POSITION_Z, 23930.0f - 300.0f);
  set_fl(GAME_ACTOR_POSITION_Y, 77.0f);
  set_fl(GAME_ACTOR_APPROACH_LEFT, 8.0f);
  run(em::em58_action_walk_in::address);
  EXPECT_EQ(step(), 4u);
  expect_point(GAME_ACTOR_TARGET_POINT, 430.0f, 0.0f, 23930.0f);
  EXPECT_EQ(fl(GAME_ACTOR_APPROACH_LEFT), 300.0f);
}

TEST_F(WalkInTest, Layer1MotionOnlyOverWalkMotion) {
  struct Case { u32 id; bool running; bool starts; };
  // Layer 1 changes to 1203 when it still holds 1266 and its advanced flag is clear. Once it holds
  // 1203 the call is not repeated on later frames.
  const Case CASES[] = {{1266, false, true}, {1266, true, false}, {1203, false, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.id);
    log.clear();
    set_step(3);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 2, c.id);
    psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS + 64, c.running ? 1 : 0);
    set_fl(GAME_ACTOR_APPROACH_LEFT, 50.0f);
    run(em::em58_action_walk_in::address);
    // The layer call comes ahead of the walk, so without it the yaw request is the first entry.
    EXPECT_EQ(log[0].what, c.starts ? "layer" : "yaw");
    if (c.starts) { EXPECT_EQ(log[0].arg, 1203u); }
  }
}

TEST_F(WalkInTest, SecondLegThenHandOver) {
  set_step(4);
  set_fl(GAME_ACTOR_APPROACH_LEFT, 5.0f);
  forward = 5.0f;
  run(em::em58_action_walk_in::address);
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(log.back(), (Call{"motion", 3}));
  log.clear();
  // Step 5 does not wait for motion 3 to play out; the hand-over comes on the very next frame.
  run(em::em58_action_walk_in::address);
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(whats(), (std::vector<std::string>{"enter20"}));
  log.clear();
  // Both steps lie past the table, yet the two hold fields are still written, because that happens
  // before the step is looked at.
  for (u8 s : {6, 9}) {
    set_step(s);
    run(em::em58_action_walk_in::address);
    expect_held();
  }
  EXPECT_TRUE(log.empty());
}

}  // namespace
