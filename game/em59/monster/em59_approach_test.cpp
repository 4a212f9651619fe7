// The em59 approach actions: the start of each, the steering step's end, the timed approach's
// turn (the 64-unit step, the close-at-once rests, the 0x8000 side), its distance and timer, and
// the spawning approach's one try at frame 34, its arrival motion and the wait on layer 1.
#include <gtest/gtest.h>

#include "game/em59/monster/em59_handler_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace em59_test;
namespace em = game::em59;
namespace gt = game::game_task;
namespace eb = game::eboot;

using Log = std::vector<Call>;
// Stored in the manager pointer and expected back as the spawn call's a0, which shows that the
// action loads the pointer from memory.
constexpr u32 MANAGER = 0x08C50000;

class Em59ApproachTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    logged(gt::actor_turn_toward_target_smoothed::address, "steer", [this] {
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = arrived;
    });
    logged(gt::yaw_between_points::address, "yaw", [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
      reg(R_V0) = toward;
    });
    // Fills the displacement in the action's own stack frame. Only the third component may shorten
    // the distance left; 7 and 8 are there to spoil the result if another one is used.
    logged(gt::actor_apply_model_scale::address, "scale", [this] {
      EXPECT_EQ(reg(R_A1), reg(R_SP));  // the displacement at +0 of the 32-byte frame
      psp_store_float(reg(R_A1), 7.0f);
      psp_store_float(reg(R_A1) + 4, 8.0f);
      psp_store_float(reg(R_A1) + 8, forward);
    });
    logged_any(eb::animation_frame_window_test::address, "window", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 34.0f);
      reg(R_V0) = in_window;
    });
    // Returns 0, so the tests also show that the try is used up whatever the spawn call gives
    // back.
    logged_any(gt::spawn_task_object_em59::address, "spawn", [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), MONSTER);
      EXPECT_EQ(reg(R_A2), 6u);
      reg(R_V0) = 0;
    });
  }
  u32 arrived = 0, toward = 0, in_window = 0;
  f32 forward = 0.0f;
};

TEST_F(Em59ApproachTest, StartsTheirMotions) {
  struct Case {
    u32 address, record;
  };
  const Case CASES[] = {{em::em59_action_approach::address, 2},
                        {em::em59_action_approach_timed::address, 35},
                        {em::em59_action_approach_spawn::address, 3}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.record);
    set_step(0);
    // Values that differ from the expected results: the ground state must become 0, only bit 0x2
    // may leave the collision flags (0x103 to 0x101), and the substep of 5 is cleared by the
    // spawning approach alone, which uses it to remember its try.
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 5);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x103);
    run(c.address, 0);
    EXPECT_EQ(log, (Log{{"motion", c.record}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(ground(), 0u);
    EXPECT_EQ(collision(), 0x101u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP), c.record == 3 ? 0u : 5u);
  }
}

TEST_F(Em59ApproachTest, ApproachEndsWhenTheSteeringStepReportsArrival) {
  struct Case {
    u32 arrived, step_after;
    Log log;
  };
  // Only the low byte of the result counts, and it must equal 1: 0x101 arrives, while 0x100 and 2
  // do not.
  const Case CASES[] = {
      {0, 1, {{"steer", 64}}}, {0x101, 2, {{"steer", 64}, {"idle", 0xDEAD0005}}}, {2, 1, {{"steer", 64}}},
      {0x100, 1, {{"steer", 64}}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(1);
    arrived = c.arrived;
    run(em::em59_action_approach::address);
    EXPECT_EQ(step(), c.step_after);
    EXPECT_EQ(log, c.log);
  }
  // Once arrived, further updates make no calls, so idle is not requested again.
  set_step(2);
  run(em::em59_action_approach::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em59ApproachTest, TimedApproachTurnsBy64OrClosesASmallRest) {
  struct Case {
    u32 yaw, toward, yaw_after;
  };
  // The difference is (toward - yaw) taken in 16 bits. Up to 0x8000 the yaw rises by 64, above
  // that it falls by 64, and a rest under 64 on either side is closed by adding the whole unsigned
  // difference. So from 0 towards 65500 the word becomes 65500 and not -36, and from 0xFFFFFFF0 a
  // difference of 32 carries through the high half to give 0x10.
  const Case CASES[] = {
      {0, 65500, 65500},              // diff 65500: not below 65473, closed at once
      {0, 65400, 0xFFFFFFC0},         // diff 65400: -64, the whole word
      {0, 0xFFC1, 0xFFC1},            // diff 65473 exactly: closed
      {0, 0xFFC0, 0xFFFFFFC0},        // 65472: -64
      {0, 0x8000, 64},                // the increasing side takes 0x8000
      {0, 0x8001, 0xFFFFFFC0},
      {0x10000, 63, 0x1003F},         // closed at once; the word keeps its high half
      {100, 164, 164},                // diff 64: +64
      {100, 163, 163},
      {0x7FFF0000, 0x1234, 0x7FFF0040},
      {0xFFFFFFF0, 0x0010, 0x00000010},  // wraps across the word
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(1);
    // The turn is made only with this flag set; with 0 neither the yaw nor the displacement is
    // asked for.
    psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 1);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 100);
    // With forward at 0 and the timer at 100, neither limit is reached, so the single update shows
    // the turn alone.
    set_fl(GAME_ACTOR_APPROACH_LEFT, 500.0f);
    toward = 0xABC0000 | c.toward;  // only the low 16 bits count
    run(em::em59_action_approach_timed::address);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.yaw_after);
  }
}

TEST_F(Em59ApproachTest, TimedApproachEndsAtTheDistanceOrTheTimer) {
  struct Case {
    u32 flag;
    f32 left, forward;
    u32 timer;
    f32 left_after;
    u32 timer_after, step_after;
  };
  // The distance is lowered first, and when nothing is left the timer is set to 1, so the common
  // countdown ends the step in the same update: 10 - 12.5 = -2.5 gives timer 0 and step 2. The end
  // test is signed and follows the decrement, so 0 becomes -1 and ends, while 0x80000000 becomes a
  // large positive number and goes on.
  const Case CASES[] = {
      {1, 0.0f, 0.0f, 50, 0.0f, 0, 2},         // forced to 1, counted to 0: ends at once
      {1, 30.0f, 12.5f, 50, 17.5f, 49, 1},
      {1, 10.0f, 12.5f, 50, -2.5f, 0, 2},
      {0, 10.0f, 12.5f, 50, 10.0f, 49, 1},     // without a target only the timer counts
      {0, 10.0f, 12.5f, 1, 10.0f, 0, 2},
      {0, 10.0f, 12.5f, 0, 10.0f, 0xFFFFFFFF, 2},
      {0, 10.0f, 12.5f, 0x80000000, 10.0f, 0x7FFFFFFF, 1},  // the most negative wraps
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(1);
    psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, c.flag);
    set_fl(GAME_ACTOR_APPROACH_LEFT, c.left);
    forward = c.forward;
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, c.timer);
    run(em::em59_action_approach_timed::address);
    EXPECT_EQ(fl(GAME_ACTOR_APPROACH_LEFT), c.left_after);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), c.timer_after);
    EXPECT_EQ(step(), c.step_after);
    Log want;
    // The stack pointer is back at its old value after the run, so 32 below it is where the
    // action's frame began and where the displacement was written.
    if (c.flag) want = {{"yaw", MONSTER + GAME_ACTOR_POSITION}, {"scale", reg(R_SP) - 32}};
    if (c.step_after == 2) want.push_back({"idle", c.flag ? 0xDEAD0005 : 0xA1A1A1A1});
    EXPECT_EQ(log, want);
  }
  set_step(2);
  run(em::em59_action_approach_timed::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em59ApproachTest, SpawningApproachTriesOnceAtFrame34) {
  set_step(1);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 0);
  // Outside the frame window the action still steers, and the substep stays 0, so the next update
  // asks again.
  in_window = 0;
  run(em::em59_action_approach_spawn::address, 0x100);  // only the low byte counts: variant 0
  EXPECT_EQ(log, (Log{{"window", 0}, {"steer", 64}}));
  // Inside the window the spawn comes before the steering, and the substep becomes 1.
  in_window = 1;
  run(em::em59_action_approach_spawn::address, 0);
  EXPECT_EQ(log, (Log{{"window", 0}, {"spawn", MONSTER}, {"steer", 64}}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP), 1u);
  // The window is still open here, but the set substep stops the action from even asking, which
  // keeps the spawn to one per approach.
  run(em::em59_action_approach_spawn::address, 0);
  EXPECT_EQ(log, (Log{{"steer", 64}}));
  // Variant 1 never spawns; arrival starts motion 4 in the same update as a spawn.
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 0);
  // The substep was cleared and the window is open, so only the variant can be what holds the
  // spawn back.
  run(em::em59_action_approach_spawn::address, 1);
  EXPECT_EQ(log, (Log{{"steer", 64}}));
  // The step is still 1, since none of the runs so far reported arrival.
  arrived = 1;
  run(em::em59_action_approach_spawn::address, 0);
  EXPECT_EQ(log, (Log{{"window", 0}, {"spawn", MONSTER}, {"steer", 64}, {"motion", 4}}));
  EXPECT_EQ(step(), 2u);
  // Step 2 waits for layer 1, not layer 0.
  running(false, 0);
  running(true, 1);
  run(em::em59_action_approach_spawn::address, 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(), 2u);
  // The layers swapped: with layer 1 stopped the action goes idle although layer 0 still plays.
  running(true, 0);
  running(false, 1);
  run(em::em59_action_approach_spawn::address, 0);
  EXPECT_EQ(log, (Log{{"idle", 0}}));
  EXPECT_EQ(step(), 3u);
  // Step 3 is the end: layer 1 is still stopped, yet idle is not requested a second time.
  run(em::em59_action_approach_spawn::address, 0);
  EXPECT_TRUE(log.empty());
}

}  // namespace
