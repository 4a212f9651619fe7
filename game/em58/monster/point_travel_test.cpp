// The travel to the point (set-up by mode, the first phase of mode 1, the rippled speed, the
// snapping, the end by the speeds' sum) and the rise to the point's height.
#include "game/em58/monster/em58_handler_test_fixture.h"

namespace {

namespace em = game::em58;
using namespace em58_test;

// Calls the two handlers one frame at a time. The tests store the step and the record's fields
// first, then check the fields and the order of the logged calls.
class PointTravelTest : public HandlerTest {
 protected:
  void place(f32 x, f32 y, f32 z, f32 tx, f32 ty, f32 tz) {
    set_fl(GAME_ACTOR_POSITION, x);
    set_fl(GAME_ACTOR_POSITION_Y, y);
    set_fl(GAME_ACTOR_POSITION_Z, z);
    set_fl(GAME_ACTOR_TARGET_POINT, tx);
    set_fl(GAME_ACTOR_TARGET_Y, ty);
    set_fl(GAME_ACTOR_TARGET_POINT + 8, tz);
  }
  // Picks the motion records out of the log in call order, so a test can check them without
  // listing the aim, move and clearing calls around them.
  std::vector<u32> motions() {
    std::vector<u32> out;
    for (const Call& c : log) {
      if (c.what == "motion") out.push_back(c.arg);
    }
    return out;
  }
};

TEST_F(PointTravelTest, StartByMode) {
  // Modes 0, 2 and 3 go straight to step 2. Mode 1 stays in step 1 for its 30-frame countdown, and
  // mode 4, which has no branch of its own, gets just the common set-up: step 1 and no motion.
  struct Case { u32 mode; u8 step; u8 flag; std::vector<u32> motions; s8 countdown; };
  const Case CASES[] = {{0, 2, 0, {22}, 5}, {1, 1, 1, {22}, 30}, {2, 2, 1, {22}, 5},
                        {3, 2, 0, {22}, 5}, {4, 1, 0, {}, 5}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.mode);
    log.clear();
    set_step(0);
    place(0, 0, 0, 30, 40, 120);  // 3-4-12 -> 130
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x3);
    psp_store_u8(MONSTER + EM58_MONSTER_FLAG_BYTE, 0);
    // The old countdown of 5 must survive in every mode but 1, since the others never write it.
    psp_store_u8(MONSTER + EM58_MONSTER_TRAVEL_COUNTDOWN, 5);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 9);
    // The approach byte follows whether this halfword is non-zero, not the mode argument. The mode
    // 2 case is simply the one used to try zero.
    psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_MODE, c.mode == 2 ? 0 : 3);
    psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 7);
    run(em::em58_travel_to_point::address, c.mode);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(ground(), 2u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_FLAG_BYTE), c.flag);
    EXPECT_EQ(kit::sext8(psp_load_u8(MONSTER + EM58_MONSTER_TRAVEL_COUNTDOWN)), static_cast<u32>(c.countdown));
    EXPECT_EQ(fl(GAME_ACTOR_APPROACH_LEFT), 130.0f);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_APPROACH), c.mode == 2 ? 0u : 1u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0u);
    EXPECT_EQ(motions(), c.motions);
    // Mode 4 logs exactly these two calls, so two is the least that each mode must reach.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0].what, "clearvel");
    EXPECT_EQ(log[1].what, "aim");
  }
}

TEST_F(PointTravelTest, TravelFrameSpeedByMode) {
  // Frame 0 (n = 0): the sine is 0 and the speed is the base; frame 16 a quarter period: +1.
  struct Case { u32 mode; u32 n; f32 speed; };
  const Case CASES[] = {{0, 0, 10.0f}, {2, 0, 10.0f}, {1, 0, 20.0f}, {3, 0, 15.0f},
                        {0, 16, 11.0f}, {1, 16, 22.0f}, {3, 16, 16.5f}, {0, 48, 9.0f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.n);
    log.clear();
    set_step(2);
    place(0, 0, 0, 1000, 1000, 1000);
    set_fl(GAME_ACTOR_APPROACH_LEFT, 500.0f);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, c.n);
    run(em::em58_travel_to_point::address, c.mode);
    EXPECT_NEAR(fl(GAME_ACTOR_FORWARD_SPEED), c.speed, 1e-5);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), c.n + 1);
    EXPECT_EQ(fl(GAME_ACTOR_APPROACH_LEFT), 500.0f - fl(GAME_ACTOR_FORWARD_SPEED));
    EXPECT_EQ(step(), 2u);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].what, "aim");
    EXPECT_EQ(log[1].what, "move");
  }
}

// An unlisted mode leaves the forward speed alone, but the travel still counts it: 2 - 3 = -1,
// which is not above 0, so the step becomes 3.
TEST_F(PointTravelTest, OtherModeKeepsTheSpeed) {
  set_step(2);
  set_fl(GAME_ACTOR_FORWARD_SPEED, 3.0f);
  set_fl(GAME_ACTOR_APPROACH_LEFT, 2.0f);
  run(em::em58_travel_to_point::address, 4);
  EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), 3.0f);
  EXPECT_EQ(fl(GAME_ACTOR_APPROACH_LEFT), -1.0f);
  EXPECT_EQ(step(), 3u);
}

TEST_F(PointTravelTest, SnapsWithinTenSeparately) {
  struct Case { f32 x, y, z; bool xz, ys; };
  // The move leaves the position here; the target is (100, 50, 200).
  const Case CASES[] = {{95, 0, 195, true, false},  {90, 45, 200, false, true}, {100, 40, 200, true, false},
                        {100, 59.5f, 209.9f, true, true}, {50, 50, 50, false, true}};
  // An empty move keeps the monster where the case put it, so the snap is judged on those exact
  // coordinates.
  fake_fn(game::game_task::actor_move_by_velocity::address, [] {});
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z);
    set_step(2);
    place(c.x, c.y, c.z, 100, 50, 200);
    set_fl(GAME_ACTOR_APPROACH_LEFT, 500.0f);
    run(em::em58_travel_to_point::address, 0);
    EXPECT_EQ(fl(GAME_ACTOR_POSITION), c.xz ? 100.0f : c.x);
    EXPECT_EQ(fl(GAME_ACTOR_POSITION_Z), c.xz ? 200.0f : c.z);
    EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), c.ys ? 50.0f : c.y);
  }
}

TEST_F(PointTravelTest, EndsBySpeedSumAndMode1PlaysArrival) {
  for (u32 mode : {0u, 1u}) {
    SCOPED_TRACE(mode);
    log.clear();
    set_step(2);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 0);
    place(0, 0, 0, 0, 0, 0);  // already on the point: the count still decides
    // Each start value equals the base speed of its mode at n = 0, so one frame brings the
    // remainder to exactly 0, which already counts as arrival.
    set_fl(GAME_ACTOR_APPROACH_LEFT, mode == 0 ? 10.0f : 20.0f);
    run(em::em58_travel_to_point::address, mode);
    EXPECT_EQ(fl(GAME_ACTOR_APPROACH_LEFT), 0.0f);
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(motions(), mode == 1 ? std::vector<u32>{24} : std::vector<u32>{});
  }
}

TEST_F(PointTravelTest, Mode1FirstPhaseCountsDownThenMotion23) {
  set_step(1);
  // From 2 the first call leaves 1 and stays in step 1. The second reaches 0, starts the second
  // phase and still travels in that same call.
  psp_store_u8(MONSTER + EM58_MONSTER_TRAVEL_COUNTDOWN, 2);
  set_fl(GAME_ACTOR_APPROACH_LEFT, 1000.0f);
  run(em::em58_travel_to_point::address, 1);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_TRAVEL_COUNTDOWN), 1u);
  EXPECT_EQ(fl(GAME_ACTOR_APPROACH_LEFT), 980.0f);  // it moves in the first phase too
  EXPECT_TRUE(motions().empty());
  run(em::em58_travel_to_point::address, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_TRAVEL_COUNTDOWN), 0u);
  EXPECT_EQ(motions(), std::vector<u32>{23});
  ASSERT_EQ(log.size(), 5u);  // aim, move; motion 23, aim, move
}

TEST_F(PointTravelTest, LastStepWaitsForTheMotion) {
  set_step(3);
  running(true);
  run(em::em58_travel_to_point::address, 0);
  EXPECT_TRUE(log.empty());
  running(false);
  run(em::em58_travel_to_point::address, 0);
  EXPECT_EQ(step(), 4u);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].what, "enter20");
  // Step 4 matches no branch, so a further call does nothing and the action is not entered twice.
  run(em::em58_travel_to_point::address, 0);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(PointTravelTest, RiseStartsMotion4UnderCurve2) {
  for (u32 mode : {0u, 1u}) {
    SCOPED_TRACE(mode);
    log.clear();
    set_step(0);
    psp_store_u8(MONSTER + EM58_MONSTER_FLAG_BYTE, 0);
    set_fl(GAME_ACTOR_POSITION_Y, -5.0f);
    // The floor is above the monster, so the clamp that ends every call must raise it from -5 to 3
    // even on the set-up frame.
    set_fl(GAME_ACTOR_GROUND_HEIGHT, 3.0f);
    run(em::em58_rise_to_point_height::address, mode);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(ground(), 2u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_FLAG_BYTE), mode);
    EXPECT_EQ(log, (std::vector<Call>{{"motion", 4}, {"curve", 2}}));
    EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 3.0f);  // lifted onto the floor at once
  }
}

TEST_F(PointTravelTest, RiseLeavesStepOneAboveThePointOrAtTheMotionsEnd) {
  struct Case { bool playing; f32 y; bool leaves; };
  // The rise goes on at a height equal to the target's and stops only above it: 100 stays, 100.5
  // leaves. The last case is far below the point and leaves because the motion has ended.
  const Case CASES[] = {{true, 100.0f, false}, {true, 99.0f, false}, {true, 100.5f, true}, {false, 0.0f, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.y);
    log.clear();
    set_step(1);
    running(c.playing);
    set_fl(GAME_ACTOR_TARGET_Y, 100.0f);
    set_fl(GAME_ACTOR_POSITION_Y, c.y);
    // A floor far below keeps the clamp from changing the heights under test.
    set_fl(GAME_ACTOR_GROUND_HEIGHT, -1000.0f);
    run(em::em58_rise_to_point_height::address, 0);
    EXPECT_EQ(step(), c.leaves ? 2u : 1u);
    if (c.leaves) {
      ASSERT_EQ(log.size(), 3u);
      EXPECT_EQ(log[1], (Call{"motion", 11}));
      EXPECT_EQ(log[2], (Call{"curve", 3}));
    } else {
      ASSERT_EQ(log.size(), 1u);
    }
    // The curve step comes before the exit test in both outcomes, so the frame that leaves step 1
    // still moves under curve 2.
    EXPECT_EQ(log[0].what, "curvestep");
  }
}

TEST_F(PointTravelTest, RiseEndsAfterMotion11) {
  set_step(2);
  running(true);
  set_fl(GAME_ACTOR_POSITION_Y, 10.0f);
  run(em::em58_rise_to_point_height::address, 0);
  EXPECT_EQ(step(), 2u);
  running(false);
  run(em::em58_rise_to_point_height::address, 0);
  EXPECT_EQ(step(), 3u);
  // Two curve steps, one per call, and then the entry into the next action.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2].what, "enter20");
  set_fl(GAME_ACTOR_GROUND_HEIGHT, 20.0f);
  run(em::em58_rise_to_point_height::address, 0);  // step 3: only the floor rule
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 20.0f);
}

}  // namespace
