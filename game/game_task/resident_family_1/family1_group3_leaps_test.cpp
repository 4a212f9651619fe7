/*
 * Runs the six leap steps one call at a time on an actor and a work record in guest memory, and
 * checks both the logged calls and the bytes left behind. Routines the leaps call are faked; the
 * fake move also changes position and speeds, so that a whole flight can be played through. Memory
 * carries over from one pass to the next, so a flight test first runs step 0 to store the launch
 * values and then repeats step 1. The current frame and the running state of the motion are set by
 * the tests themselves.
 */
#include "game/game_task/resident_family_1/resident_t_test_fixture.h"

using namespace rt_test;

namespace {

using Motions = std::vector<u32>;
constexpr u32 WORK = ACTOR + 1936;
constexpr u32 MANAGER = 0x08C70000;

class Family1Group3LeapsTest : public ResidentTTest {
 protected:
  void SetUp() override {
    ResidentTTest::SetUp();
    // The steps load the manager through this pointer, so the spawn's a0 can be compared with
    // MANAGER.
    psp_store_u32(0x09C18FD0, MANAGER);
    for (const u32 fn : std::initializer_list<u32>{gt::fam1_enter_action_0_1::address, gt::spawn_task_object_16::address,
                                                   gt::actor_turn_toward_target::address,
                                                   ge::actor_clear_velocity_acceleration::address}) {
      fake_logged(fn);
    }
    // The move: velocity added to the position (the heading ignored), then the acceleration.
    fake_logged(gt::actor_move_and_accelerate::address, "", [this] {
      // Recorded before the acceleration is added, so the first entry is the speed of the first
      // move itself. The list isn't cleared between passes and covers the whole test.
      moves.push_back(psp_load_float(ACTOR + 584));
      psp_store_float(ACTOR + 516, psp_load_float(ACTOR + 516) + psp_load_float(ACTOR + 580));
      // Adding the acceleration after the position means the first move uses the full launch rise:
      // 150, then 130, then 110 for the high leap.
      for (u32 i = 0; i < 3; ++i) {
        psp_store_float(ACTOR + 576 + 4 * i, psp_load_float(ACTOR + 576 + 4 * i) + psp_load_float(ACTOR + 592 + 4 * i));
      }
    });
  }
  std::vector<float> moves;
  // Writes the step byte itself, so a test can enter any step directly. Clearing the log first
  // makes counts and call lists cover a single pass.
  void pass(u32 fn, u32 step_byte) {
    call_log.clear();
    psp_store_u8(ACTOR + 469, step_byte);
    reg(R_A0) = ACTOR;
    reg(R_A1) = WORK;
    run(fn);
  }
  // Leaves out the two frame tests, which only ask a question, so an expected list names just the
  // calls that act.
  std::vector<u32> acts() const {
    std::vector<u32> out;
    for (const guest_call& c : call_log) {
      if (c.fn != ge::animation_frame_window_test::address && c.fn != ge::animation_frame_reached_test::address) {
        out.push_back(c.fn);
      }
    }
    return out;
  }
};

TEST_F(Family1Group3LeapsTest, TakeOffSetsTheLaunchProfile) {
  struct Case {
    u32 fn;
    float rise, gravity, forward, drag;
  };
  const Case cases[] = {{gt::group3_leap_kind_spawn_step::address, 75.0f, -10.0f, 50.0f, -1.5f},
                        {gt::group3_long_leap_kind_spawn_step::address, 75.0f, -10.0f, 100.0f, -0.75f},
                        {gt::group3_high_leap_kind_spawn_step::address, 150.0f, -20.0f, 25.0f, -3.0f},
                        {gt::group3_leap_fixed_spawn_step::address, 75.0f, -10.0f, 50.0f, -1.5f},
                        {gt::group3_long_leap_fixed_spawn_step::address, 75.0f, -10.0f, 100.0f, -0.75f},
                        {gt::group3_high_leap_fixed_spawn_step::address, 150.0f, -20.0f, 25.0f, -3.0f}};
  for (const Case& c : cases) {
    // Filled with ones so that a zero read back proves a store. Offsets 12 and 28 must keep the
    // ones, which shows that the take-off clears no more than its six words.
    for (u32 i = 0; i < 32; i += 4) psp_store_u32(WORK + i, 0xFFFFFFFF);
    pass(c.fn, 0);
    EXPECT_EQ(acts(), (std::vector<u32>{gt::actor_set_motion::address, ge::actor_clear_velocity_acceleration::address}));
    EXPECT_EQ(motions(), Motions{20});
    EXPECT_EQ(psp_load_float(ACTOR + 580), c.rise);
    EXPECT_EQ(psp_load_float(ACTOR + 596), c.gravity);
    EXPECT_EQ(psp_load_float(ACTOR + 584), c.forward);
    EXPECT_EQ(psp_load_float(ACTOR + 600), c.drag);
    for (const u32 o : {0u, 4u, 8u, 16u, 20u, 24u}) EXPECT_EQ(psp_load_u32(WORK + o), 0u) << o;
    EXPECT_EQ(psp_load_u32(WORK + 12), 0xFFFFFFFFu);
    EXPECT_EQ(psp_load_u32(WORK + 28), 0xFFFFFFFFu);
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(Family1Group3LeapsTest, SpawnsByKindAtFrame40) {
  struct Case {
    u32 fn, kind, subtype;
  };
  // Subtype 0 in a row stands for no spawn at all, as for kind 12 in the plain leap.
  const Case cases[] = {
      {gt::group3_leap_kind_spawn_step::address, 30, 13},      {gt::group3_leap_kind_spawn_step::address, 13, 12},
      {gt::group3_leap_kind_spawn_step::address, 35, 3},       {gt::group3_leap_kind_spawn_step::address, 16, 3},
      {gt::group3_leap_kind_spawn_step::address, 12, 0},       {gt::group3_long_leap_kind_spawn_step::address, 30, 15},
      {gt::group3_long_leap_kind_spawn_step::address, 16, 5},  {gt::group3_high_leap_kind_spawn_step::address, 30, 16},
      {gt::group3_high_leap_kind_spawn_step::address, 13, 12}, {gt::group3_high_leap_kind_spawn_step::address, 35, 5},
      {gt::group3_leap_fixed_spawn_step::address, 12, 9},      {gt::group3_long_leap_fixed_spawn_step::address, 30, 9},
      {gt::group3_high_leap_fixed_spawn_step::address, 1, 9},
  };
  // Frame 39.5 is where the window test for 40 has to answer yes. It is past 22 as well, so the
  // flight runs in the same pass.
  frame = 39.5f;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.fn << std::dec << " kind " << c.kind);
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_float(ACTOR + 516, 1000.0f);
    pass(c.fn, 1);
    if (c.subtype) {
      ASSERT_GE(call_log.size(), 2u);
      // Entry 0 is the window test, so the spawn directly follows it.
      EXPECT_EQ(call_log[1].fn, gt::spawn_task_object_16::address);  // before the move
      EXPECT_EQ(call_log[1].a[0], MANAGER);
      EXPECT_EQ(call_log[1].a[1], ACTOR);
      EXPECT_EQ(call_log[1].a[2], c.subtype);
    } else {
      EXPECT_EQ(count(gt::spawn_task_object_16::address), 0);
    }
  }
}

TEST_F(Family1Group3LeapsTest, FlightDecaysToTheFloorSpeedAndLands) {
  const u32 fn = gt::group3_high_leap_kind_spawn_step::address;
  // Kind 12 has no object in the high leap, which keeps spawns out of this flight.
  psp_store_u8(ACTOR + 488, 12);
  pass(fn, 0);
  psp_store_float(ACTOR + 516, 0.0f);
  psp_store_float(ACTOR + 716, 0.0f);
  psp_store_u8(ACTOR + 640, 0);
  frame = 21.0f;  // before frame 22: no flight, no landing test
  // Below the ground height of 0, so the actor would land here if the test didn't require a flight
  // frame.
  psp_store_float(ACTOR + 516, -5.0f);
  pass(fn, 1);
  EXPECT_EQ(count(gt::actor_move_and_accelerate::address), 0);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  psp_store_float(ACTOR + 516, 0.0f);
  frame = 22.0f;
  // A recognizable yaw, with junk in the words on either side of its copy, shows that the yaw is
  // copied and the other two angles are zeroed on each frame.
  psp_store_u32(ACTOR + 500, 0x12345);
  psp_store_u32(WORK + 48, 0x5555);
  psp_store_u32(WORK + 56, 0x5555);
  psp_store_float(ACTOR + 716, -0.5f);  // the ground a little below: the landing snaps onto it
  u32 frames = 0;
  // The limit of 40 ends the loop if the leap never lands.
  while (step() == 1 && frames < 40) {
    pass(fn, 1);
    ++frames;
    EXPECT_EQ(psp_load_u32(WORK + 48), 0u);
    EXPECT_EQ(psp_load_u32(WORK + 52), 0x12345u);
    EXPECT_EQ(psp_load_u32(WORK + 56), 0u);
  }
  // After n moves the height is 150n - 10n(n - 1), which is 0 at n = 16 and still above -0.5. The
  // 17th move adds 150 - 16 * 20 = -170 and ends below the ground.
  EXPECT_EQ(frames, 17u);  // the 16th frame reaches 0, above the ground
  EXPECT_EQ(moves[0], 25.0f);
  // The sixth move still uses the 10 reached by drag alone; the seventh uses 10 because 7 was
  // raised to the floor.
  EXPECT_EQ(moves[5], 10.0f);
  EXPECT_EQ(moves[6], 10.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 600), 0.0f);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + 516), -0.5f);
  EXPECT_EQ(motions(), Motions{21});
  running(true);
  pass(fn, 2);
  EXPECT_TRUE(acts().empty());
  running(false);
  pass(fn, 2);
  EXPECT_EQ(acts(), std::vector<u32>{gt::fam1_enter_action_0_1::address});
  // Step 3 has no branch, so the whole log must be empty, frame tests included.
  pass(fn, 3);
  EXPECT_TRUE(call_log.empty());
}

TEST_F(Family1Group3LeapsTest, HeldStatusMovesWithoutForwardSpeedAndSteeringNeedsTheFlag) {
  const u32 fn = gt::group3_leap_fixed_spawn_step::address;
  pass(fn, 0);
  psp_store_float(ACTOR + 516, 500.0f);
  frame = 30.0f;
  // One bit of the mask is enough to hold the speed.
  psp_store_u32(ACTOR + 632, 0x10000000);
  pass(fn, 1);
  EXPECT_EQ(moves.back(), 0.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 584), 50.0f);  // back unchanged: the frame's drag is lost
  EXPECT_EQ(psp_load_float(WORK + 8), 0.0f);
  EXPECT_EQ(count(gt::actor_turn_toward_target::address), 0);
  // Exactly the bits outside the mask, so the speed isn't held and the drag counts again: 50 - 1.5
  // = 48.5.
  psp_store_u32(ACTOR + 632, 0x0FFFFFF0);
  psp_store_u8(ACTOR + 1591, 1);
  pass(fn, 1);
  EXPECT_EQ(moves.back(), 50.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 584), 48.5f);
  ASSERT_EQ(count(gt::actor_turn_toward_target::address), 1);
  EXPECT_EQ(call_log.back().a[1], 256u);
  EXPECT_EQ(call_log.back().a[2], 0u);
  // Steering before frame 22 when the ground byte is already 2.
  frame = 5.0f;
  psp_store_u8(ACTOR + 640, 2);
  pass(fn, 1);
  EXPECT_EQ(count(gt::actor_turn_toward_target::address), 1);
  EXPECT_EQ(count(gt::actor_move_and_accelerate::address), 0);
}

}  // namespace
