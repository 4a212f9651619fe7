// The em20 leaps: take-off, the move frame from which the pattern runs, the landing at or below
// the floor, the finish, the turning leap's turn window, descent and drop, and the floor clamp.
#include "game/em20/monster/em20_handler_test_fixture.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"

namespace {

using namespace em20_test;
namespace em = game::em20;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Stored in CAMERA_PTR by SetUp and compared with a0 in the shake fake; the tests never read
// memory through it.
constexpr u32 CAMERA = 0x08A50000;
constexpr u32 MOTION = gt::actor_set_motion::address, FINISH = em::em20_finish_action::address,
              REACHED = eb::animation_frame_reached_test::address, PSTART = em::em20_pattern_start::address,
              PSTEP = em::em20_pattern_update::address, CLEARV = eb::actor_clear_velocity_acceleration::address,
              TURN = gt::actor_turn_toward_target::address, MOVE = gt::actor_move_by_velocity::address,
              SHAKE = eb::camera_shake_from_actor::address, EFFECT = em::em20_spawn_class14_point11::address;

// A logged call holds the arguments from a1 on, so the actor in a0 and the two trailing zeros of a
// motion request don't appear.
Call motion(u32 m) { return {MOTION, m}; }

// Fakes stand in for the functions the handlers call and append to one log, so comparing it with
// an expected list checks the order of calls as well as their arguments.
class Em20LeapsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(CAMERA_PTR, CAMERA);
    logs(MOTION, 1);
    logs(FINISH, 0);
    logs(PSTART, 1);
    // Passed by pointer, so a test can change what the pattern update returns between runs without
    // installing the fake again.
    logs(PSTEP, 0, &pattern_done);
    logs(CLEARV, 0);
    logs(TURN, 2);
    logs(MOVE, 1);
    logs(EFFECT, 0);
    fake_fn(SHAKE, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A2), MONSTER);
      // Each request is made once the monster has been set down on the floor.
      EXPECT_EQ(height(), psp_load_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT));
      log.push_back({SHAKE, reg(R_A1)});
    });
    // Answers from the test's frame and isn't logged, so frame tests are absent from the expected
    // lists. The limit arrives in f12 and equality counts as reached: at frame 30 a limit of 30
    // gives 1, at 29 it gives 0.
    fake_fn(REACHED, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = guest_regs.f[12] <= frame;
    });
  }
  // Full width on purpose: the handlers look at the low byte of v0 alone, and a test needs to set
  // bits above it.
  u32 pattern_done = 0;
  f32 frame = 0;  // layer 0's current frame
};

// Mirrors the arguments of EM20_LEAP_ACTION and must change with them; speed has no effect when
// hop is false.
struct Leap {
  const char* name;
  u32 handler, takeoff, pattern;
  bool hop;
  f32 speed, move;
  u32 landing;
  bool effect;
};
const Leap LEAPS[] = {
    {"hop forward", em::em20_hop_forward::address, 18, 3, true, 20.0f, 30.0f, 19, false},
    {"hop backward", em::em20_hop_backward::address, 18, 3, true, -20.0f, 30.0f, 19, false},
    {"leap with effect", em::em20_leap_land_effect::address, 52, 14, false, 0.0f, 76.0f, 57, true},
};

TEST_F(Em20LeapsTest, LeapsStartTheirTakeOffAndPattern) {
  for (const Leap& l : LEAPS) {
    SCOPED_TRACE(l.name);
    // The hold, speed and ground bytes start at values the take-off doesn't write, so the leap
    // with effect must leave 1 and 7 in place while the hops overwrite them.
    psp_store_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD, 1);
    set_fl(GAME_ACTOR_FORWARD_SPEED, 7.0f);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    EXPECT_EQ(run_at(l.handler, 0), (std::vector<Call>{motion(l.takeoff), {PSTART, l.pattern}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), l.hop ? l.speed : 7.0f);
    EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD), l.hop ? 0u : 1u);
  }
}

TEST_F(Em20LeapsTest, LeapsRunThePatternFromTheMoveFrameAndLandAtTheFloor) {
  for (const Leap& l : LEAPS) {
    SCOPED_TRACE(l.name);
    // Height first, floor second. With the monster on the floor and the pattern done, the move
    // frame is the one condition left to prevent a landing.
    place(0.0f, 0.0f);
    pattern_done = 1;
    frame = l.move - 1.0f;  // before the move frame: no pattern, no landing
    EXPECT_TRUE(run_at(l.handler, 1).empty());
    EXPECT_EQ(step(), 1u);
    frame = l.move;
    place(5.0f, 0.0f);  // ended above the floor: on with the pattern
    EXPECT_EQ(run_at(l.handler, 1), (std::vector<Call>{{PSTEP}}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
    place(0.0f, 0.0f);
    // 0x100 & 0xFF is 0, so the pattern counts as unfinished although the monster is at floor
    // height.
    pattern_done = 0x100;  // a byte: 0
    EXPECT_EQ(run_at(l.handler, 1), (std::vector<Call>{{PSTEP}}));
    pattern_done = 1;
    // An overshoot of 3 below the floor must still land, and the height is then set to exactly 0.
    place(-3.0f, 0.0f);
    std::vector<Call> want = {{PSTEP}, motion(l.landing)};
    if (l.effect) want.push_back({EFFECT});
    want.push_back({SHAKE, 2});
    EXPECT_EQ(run_at(l.handler, 1), want);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(height(), 0.0f);
  }
}

TEST_F(Em20LeapsTest, LeapsFinishAtTheLandingMotionsEnd) {
  for (const Leap& l : LEAPS) {
    SCOPED_TRACE(l.name);
    psp_store_u16(MONSTER + EM20_MONSTER_COUNTDOWN, 9);
    // While layer 0 still runs, step 2 waits: no finish call and no change of the countdown.
    running(true, 0);
    EXPECT_TRUE(run_at(l.handler, 2).empty());
    running(false, 0);
    EXPECT_EQ(run_at(l.handler, 2), (std::vector<Call>{{FINISH}}));
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(psp_load_u16(MONSTER + EM20_MONSTER_COUNTDOWN), l.hop ? 150u : 9u);
    // Step 3 matches no branch, which leaves the floor clamp alone to lift the monster from -1 to
    // 4.
    place(-1.0f, 4.0f);
    EXPECT_TRUE(run_at(l.handler, 3).empty());
    EXPECT_EQ(height(), 4.0f);
    place(4.0f, 4.0f);
    run_at(l.handler, 3);
    EXPECT_EQ(height(), 4.0f);
  }
}

TEST_F(Em20LeapsTest, TurningLeapTurnsFromFrame50To114AndMovesFrom30) {
  const u32 h = em::em20_leap_turn_descend::address;
  psp_store_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD, 9);
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{motion(18), {CLEARV}, {PSTART, 2}}));
  EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM20_MONSTER_TURN_STEP), 256u);
  // Keeps the take-off motion running, since its end would move the handler to step 2 in the
  // middle of the cases.
  running(true, 0);
  struct Case {
    f32 frame;
    std::vector<Call> want;
  };
  // The turn window includes 50 and excludes 114, and within it the turn comes before the pattern
  // update.
  const Case cases[] = {{29.0f, {}}, {30.0f, {{PSTEP}}}, {50.0f, {{TURN, 256, 1}, {PSTEP}}},
                        {113.0f, {{TURN, 256, 1}, {PSTEP}}}, {114.0f, {{PSTEP}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    frame = c.frame;
    // Cleared for each case, or the airborne value left by an earlier case would hide a missing
    // store.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
    EXPECT_EQ(run_at(h, 1), c.want);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), c.frame < 30.0f ? 0u : 2u) << "airborne from frame 30";
  }
  // The end of the motion alone advances the step; pattern_done is still 0 here.
  running(false, 0);
  frame = 120.0f;
  run_at(h, 1);
  EXPECT_EQ(step(), 2u);
}

TEST_F(Em20LeapsTest, TurningLeapDescendsWithin800AndDropsIn30Frames) {
  const u32 h = em::em20_leap_turn_descend::address;
  pattern_done = 1;
  // The limit is floor plus 800, here 900, so 900.1 stays in step 2 even though the pattern is
  // done.
  place(900.1f, 100.0f);
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{{PSTEP}}));
  EXPECT_EQ(step(), 2u);
  place(700.0f, 100.0f);
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{{PSTEP}, motion(11), {CLEARV}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), -20.0f);  // (100 - 700) / 30
  // Here (100 - 50) / 30 is positive and would lift the monster, so the fixed -10 is used instead.
  place(50.0f, 100.0f);
  run_at(h, 2);
  EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), -10.0f) << "already below the floor";
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x2345);
  // The 7s prove that the outer two angles are written as zero, with the yaw between them.
  psp_store_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES, 7);
  psp_store_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES + 8, 7);
  // The faked move leaves the height alone, so the test places the monster itself: at 120 over a
  // floor of 100 the drop goes on.
  place(120.0f, 100.0f);
  EXPECT_EQ(run_at(h, 3), (std::vector<Call>{{MOVE, MONSTER + EM20_MONSTER_MOVE_ANGLES}}));
  EXPECT_EQ(psp_load_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES + 4), 0x2345u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM20_MONSTER_MOVE_ANGLES + 8), 0u);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  place(95.0f, 100.0f);  // below the floor: set down on it
  EXPECT_EQ(run_at(h, 3), (std::vector<Call>{{MOVE, MONSTER + EM20_MONSTER_MOVE_ANGLES}, motion(19), {SHAKE, 2}}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  running(true, 0);
  EXPECT_TRUE(run_at(h, 4).empty());
  running(false, 0);
  EXPECT_EQ(run_at(h, 4), (std::vector<Call>{{FINISH}}));
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(psp_load_u16(MONSTER + EM20_MONSTER_COUNTDOWN), 150u);
}

}  // namespace
