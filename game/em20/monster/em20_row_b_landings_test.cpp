// The em20 landings and short flights of group 2: the leap on pattern 12, the take-off with its
// descent and touch-down, the settle, the hover turn, the straight flight and the rise.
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

// Drives one handler per test through its steps, with the engine calls replaced by fakes that
// write to a shared log, and compares that log, order included, with the expected calls. The step
// number given to run_at picks the handler's branch, while the fixture fields pattern_done, yaw,
// facing and frame decide what the fakes answer. Since the faked moves shift nothing, a test
// places the monster's height and floor itself before a call. State the handler writes directly is
// read back from guest memory afterwards.
constexpr u32 CAMERA = 0x08A50000;
constexpr u32 MOTION = gt::actor_set_motion::address, FINISH = em::em20_finish_action::address,
              REACHED = eb::animation_frame_reached_test::address, PSTART = em::em20_pattern_start::address,
              PSTEP = em::em20_pattern_update::address, CLEARV = eb::actor_clear_velocity_acceleration::address,
              CLEARA = eb::actor_clear_acceleration::address, MOVE = gt::actor_move_by_velocity::address,
              SHAKE = eb::camera_shake_from_actor::address, EFFECT = em::em20_spawn_class14_point11::address,
              SELECT = em::em20_enter_action_2_14_or_15::address, YAW = gt::yaw_between_points::address,
              TURN = gt::actor_turn_toward_target::address, CURVE = em::em20_curve_step::address,
              PITCH = gt::actor_angle_to_point::address;
// Three words of angles handed to the move: the handlers put the heading in the middle word, at
// +4, and the tests expect zero at +8.
constexpr u32 RECORD = MONSTER + EM20_MONSTER_MOVE_ANGLES;

// Leaves the last two motion arguments at zero, so a motion started with other values, such as 18
// with 10 and 30, has to be spelled out as a full Call.
Call motion(u32 m) { return {MOTION, m}; }

class Em20RowBLandingsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(CAMERA_PTR, CAMERA);
    logs(MOTION, 3);
    logs(FINISH, 0);
    logs(PSTART, 1);
    // The result is passed by address, so a test can change pattern_done between two calls without
    // installing the fake again; yaw and facing work the same way.
    logs(PSTEP, 0, &pattern_done);
    logs(CLEARV, 0);
    logs(CLEARA, 0);
    logs(MOVE, 1);
    logs(EFFECT, 0);
    logs(SELECT, 1);
    logs(YAW, 2, &yaw);
    logs(TURN, 2, &facing);
    logs(CURVE, 1);
    logs(PITCH, 1);
    // The height is compared inside the fake because a handler that clamped to the floor only
    // after the request would leave the same final state and go unnoticed.
    fake_fn(SHAKE, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A2), MONSTER);
      // Each request is made once the monster has been set down on the floor.
      EXPECT_EQ(height(), psp_load_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT));
      log.push_back({SHAKE, reg(R_A1)});
    });
    // Answers as the animation would at the current value of frame, with equality counting as
    // reached: a threshold of 36 fails at 35 and passes at 36. The threshold arrives in f12, so it
    // is logged in the float slot.
    fake_fn(REACHED, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + 128);
      log.push_back({REACHED, 0, 0, 0, guest_regs.f[12]});
      reg(R_V0) = guest_regs.f[12] <= frame;
    });
  }
  u32 pattern_done = 0, yaw = 0, facing = 0;
  f32 frame = 0;
};


TEST_F(Em20RowBLandingsTest, LeapOnPattern12LandsWithTheEffectAfterFrame36) {
  const u32 h = em::em20_leap_land_effect_b::address;
  psp_store_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD, 9);
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{motion(84), {PSTART, 12}}));
  EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD), 0u);
  // Already finished before take-off, so the missing PSTEP at frame 35 shows that the frame test
  // alone holds the pattern back.
  pattern_done = 1;
  place(0.0f, 0.0f);
  frame = 35.0f;
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{REACHED, 0, 0, 0, 36.0f}}));
  frame = 36.0f;
  place(-2.0f, 0.0f);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
  // Replaces the fake from SetUp because the airborne value 2 exists only during this call: the
  // pattern ends at once and the same run puts the ground state back to 0.
  fake_fn(PSTEP, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u) << "airborne from frame 36";
    log.push_back({PSTEP});
    reg(R_V0) = pattern_done;
  });
  // One call covers take-off, pattern end and landing. Starting 2 below the floor, the monster is
  // raised to 0 before the shake is requested.
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{REACHED, 0, 0, 0, 36.0f}, {PSTEP}, {EFFECT}, {SHAKE, 2}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(height(), 0.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  running(false, 0);
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{{FINISH}}));
  EXPECT_EQ(step(), 3u);
}

TEST_F(Em20RowBLandingsTest, TakeOffFliesThePatternThenDescendsByItsSize) {
  const u32 h = em::em20_takeoff_descend::address;
  // Nonzero values are planted so that the zeros read after step 0 prove the handler cleared them.
  psp_store_u8(MONSTER + GAME_ACTOR_REACTION_CLASS, 3);
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 3);
  psp_store_u8(MONSTER + GAME_ACTOR_REACTION_1521, 3);
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{{MOTION, 18, 10, 30}, {PSTART, 2}}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_REACTION_CLASS), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_REACTION_1521), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  pattern_done = 1;
  // The pattern is done but motion 18 still plays, so step 1 must stay; only with both finished
  // does it move on to step 2.
  running(true, 0);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{PSTEP}}));
  EXPECT_EQ(step(), 1u) << "the descent waits for motion 18";
  running(false, 0);
  run_at(h, 1);
  EXPECT_EQ(step(), 2u);
  // With this size the descent begins at 400 above the floor, and the two heights that follow sit
  // on either side of that limit.
  set_fl(GAME_ACTOR_SIZE + 4, 0.5f);
  place(500.5f, 100.0f);  // 400.5 above: not within 400
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{{PSTEP}}));
  place(500.0f, 100.0f);  // exactly 400 above: within
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{{PSTEP}, motion(11), {CLEARV}}));
  // From 300 above, a thirtieth of the distance per frame gives exactly -10.
  place(400.0f, 100.0f);
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{{PSTEP}, motion(11), {CLEARV}}));
  EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), -10.0f);  // (100 - 400) / 30
  place(100.0f, 100.0f);
  run_at(h, 2);
  EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), -10.0f) << "at the floor: -10, not 0";
  place(100.0f, 100.0f);  // exactly at the floor: touch-down
  // The touch-down move follows the monster's own yaw, which must be copied into the angle record.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x4444);
  EXPECT_EQ(run_at(h, 3), (std::vector<Call>{{MOVE, RECORD}, motion(19), {SHAKE, 2}}));
  EXPECT_EQ(psp_load_u32(RECORD + 4), 0x4444u);
  EXPECT_EQ(height(), 100.0f);
  EXPECT_EQ(step(), 4u);
  place(95.0f, 100.0f);  // below the floor: set down on it before the request
  // Made airborne again, so the 0 read below comes from this landing and not from the previous
  // one.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(run_at(h, 3), (std::vector<Call>{{MOVE, RECORD}, motion(19), {SHAKE, 2}}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(step(), 4u);
  running(false, 0);
  EXPECT_EQ(run_at(h, 4), (std::vector<Call>{{FINISH}}));
  EXPECT_EQ(psp_load_u16(MONSTER + EM20_MONSTER_COUNTDOWN), 150u);
  EXPECT_EQ(step(), 5u);
}

TEST_F(Em20RowBLandingsTest, SettleStopsAndEndsWithMotion12) {
  const u32 h = em::em20_motion12_then_end_select::address;
  set_fl(GAME_ACTOR_VELOCITY, 5.0f);
  // The faked CLEARA does no clearing, so the zeros expected for velocity and lift must be stored
  // by the handler itself. Forward speed is deliberately left at 5.
  set_fl(GAME_ACTOR_LIFT_A, 5.0f);
  set_fl(GAME_ACTOR_FORWARD_SPEED, 5.0f);
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{motion(12), {CLEARA}}));
  EXPECT_EQ(fl(GAME_ACTOR_VELOCITY), 0.0f);
  EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), 0.0f);
  EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), 5.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD), 1u);
  running(true, 0);
  EXPECT_TRUE(run_at(h, 1).empty());
  running(false, 0);
  // The settle passes 1 to the selection, where the hover turn, the straight flight and the rise
  // pass 0.
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{SELECT, 1}}));
}

TEST_F(Em20RowBLandingsTest, HoverTurnEndsFacingThePointOrAfter150Frames) {
  const u32 h = em::em20_hover_turn_to_point::address;
  yaw = 0x1000;
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x3000);
  psp_store_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD, 9);
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{motion(15), {YAW, MONSTER + GAME_ACTOR_POSITION, MONSTER + GAME_ACTOR_TARGET_POINT}}));
  EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD), 0u);
  // The turn target is the difference of the yaws kept to 16 bits: 0x1000 - 0x3000 = -0x2000,
  // stored as 0xE000.
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), 0xE000u);
  EXPECT_EQ(timer(), 150u);
  facing = 0;
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{CURVE, 1}, {TURN, 256, 1}}));
  facing = 1;
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{CURVE, 1}, {TURN, 256, 1}, {SELECT, 0}}));
  facing = 0;
  // The count reaches zero in this call, so the action ends although the turn still reports not
  // facing; the curve and turn steps run first all the same.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{CURVE, 1}, {TURN, 256, 1}, {SELECT, 0}}));
}

TEST_F(Em20RowBLandingsTest, StraightFlightCountsTheDistanceInSpace) {
  const u32 h = em::em20_fly_straight_to_point::address;
  psp_store_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD, 9);
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{motion(15)}));
  EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM20_MONSTER_TURN_STEP), 256u);
  // The high half is set to show that only the low 16 bits, 0x2222, reach the angle record.
  yaw = 0xFFFF2222;
  set_fl(GAME_ACTOR_FORWARD_SPEED, 20.0f);
  set_fl(GAME_ACTOR_TARGET_POINT + 4, -201.0f);  // far below: not reached while passing over
  // Enough frames remain that the timer cannot end the next two calls, which leaves the distance
  // to decide: 201 below flies on, 200 below ends.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 9);
  psp_store_u32(RECORD + 8, 9);
  const std::vector<Call> flying = {{YAW, MONSTER + GAME_ACTOR_POSITION, MONSTER + GAME_ACTOR_TARGET_POINT},
                                    {PITCH, RECORD}, {MOVE, RECORD}};
  EXPECT_EQ(run_at(h, 1), flying);
  EXPECT_EQ(psp_load_u32(RECORD + 4), 0x2222u);
  EXPECT_EQ(psp_load_u32(RECORD + 8), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0u) << "its own yaw is left";
  set_fl(GAME_ACTOR_TARGET_POINT + 4, -200.0f);
  // The last frame still aims and moves before it stops and selects, so the ending is the flying
  // sequence with two calls added.
  std::vector<Call> ending = flying;
  ending.push_back({CLEARV});
  ending.push_back({SELECT, 0});
  EXPECT_EQ(run_at(h, 1), ending);
  // Far out of reach, so only the timer running out can end this call.
  set_fl(GAME_ACTOR_TARGET_POINT + 4, -9000.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run_at(h, 1), ending);
}

TEST_F(Em20RowBLandingsTest, RiseClimbsUntilMoreThan1000AboveThePoint) {
  const u32 h = em::em20_rise_above_point::address;
  psp_store_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD, 1);
  // Both low bits are set so the test can see that step 0 clears just bit 1: 3 becomes 1.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 3);
  psp_store_u32(RECORD, 9);
  psp_store_u32(RECORD + 8, 9);
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{motion(15), {CLEARV}}));
  EXPECT_EQ(psp_load_u32(RECORD), 0u);
  EXPECT_EQ(psp_load_u32(RECORD + 8), 0u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_SURVIVAL_HOLD), 0u);
  EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), 20.0f);
  // Height is measured from the target point, not from the floor: with the point at 50, 1050 is
  // exactly 1000 above and keeps climbing, while 1050.5 ends the rise.
  set_fl(GAME_ACTOR_TARGET_POINT + 4, 50.0f);
  place(1050.0f, 0.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 9);
  yaw = 0x5555;
  const std::vector<Call> climbing = {{YAW, MONSTER + GAME_ACTOR_POSITION, MONSTER + GAME_ACTOR_TARGET_POINT},
                                      {MOVE, RECORD}};
  EXPECT_EQ(run_at(h, 1), climbing) << "exactly 1000 above: one more frame";
  EXPECT_EQ(psp_load_u32(RECORD + 4), 0x5555u);
  place(1050.5f, 0.0f);
  std::vector<Call> ending = climbing;
  ending.push_back({CLEARV});
  ending.push_back({SELECT, 0});
  EXPECT_EQ(run_at(h, 1), ending);
  // The floor clamp must also run in step 2, after the rise has ended, lifting -1 back to 0.
  place(-1.0f, 0.0f);
  run_at(h, 2);
  EXPECT_EQ(height(), 0.0f);
}

}  // namespace
