// The em14 airborne handlers: the jump and the leap on their sub-motion, the curve turn, the
// rise, the flight with its distance test, the descent with its landing steps, and the floor
// clamp that ends every call but the jump's.
#include <cmath>

#include "game/em14/monster/em14_handler_test_fixture.h"

namespace {

using namespace em14_handler_test;
namespace em = game::em14;

// Each test drives one handler through its steps: run(f) makes one call and yields the log of
// helper calls, and answers sets what a helper returns, keyed by its log text. Step, timer,
// position and answers carry over from one run to the next, so the order of the lines in a test
// matters. This class adds a known yaw and short accessors to fields of the monster's record.
class Em14AirborneHandlersTest : public Em14HandlerTest {
 protected:
  void SetUp() override {
    Em14HandlerTest::SetUp();
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, YAW);
  }
  static constexpr u32 YAW = 0x1000;
  static f32 height() { return psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y); }
  static void set_height(f32 h) { psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, h); }
  static void set_floor(f32 h) { psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, h); }
  static f32 vertical_speed() { return psp_load_float(MONSTER + GAME_ACTOR_LIFT_A); }
  static void countdown(u32 v) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, v); }
  static u32 mark() { return psp_load_u8(MONSTER + EM14_MONSTER_BYTE_1960); }
  // Stores a nonzero value so that a later expectation of 0 shows that step 0 really cleared the
  // byte.
  static void set_mark() { psp_store_u8(MONSTER + EM14_MONSTER_BYTE_1960, 5); }
  static std::string move_along_yaw() { return "move 0," + std::to_string(YAW) + ",0"; }
};

TEST_F(Em14AirborneHandlersTest, JumpStartRunsTheCurveFromFrame70) {
  const u32 f = em::em14_jump_start::address;
  set_step(0);
  set_mark();
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
  // 0x43 has bits 0, 1 and 6 set; step 0 must drop bit 1 alone, which gives 0x41.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x43);
  EXPECT_EQ(run(f), (Log{"motion 18 @1", "curve start 2"}));
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(mark(), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x41u);
  EXPECT_EQ(run(f), Log{"window 70"});
  answers["window 70"] = 1;
  // The window hit and the first curve step fall in the same call, which leaves the step at 2;
  // later calls no longer ask for the window.
  EXPECT_EQ(run(f), (Log{"window 70", "curve step"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(ground(), 2u);
  answers["curve step"] = 0x100;  // a byte result: 0
  EXPECT_EQ(run(f), Log{"curve step"});
  answers["curve step"] = 2;
  set_floor(5.0f);
  // The height is put 6 below the floor on purpose: a clamp would lift it to 5.
  set_height(-1.0f);
  EXPECT_EQ(run(f), (Log{"curve step", "end 2/14 0 @3"}));
  EXPECT_EQ(height(), -1.0f);  // no floor clamp here
}

TEST_F(Em14AirborneHandlersTest, CurveTurnTurnsUntilDoneOrTimedOut) {
  const u32 f = em::em14_curve_turn::address;
  set_step(0);
  set_mark();
  // Bit 16 checks that the turn is kept as a halfword: 0x14000 - 0x1000 = 0x13000, stored as
  // 0x3000.
  answers["yaw 512,1488"] = 0x14000;
  EXPECT_EQ(run(f), (Log{"motion 15 @1", "yaw 512,1488"}));
  EXPECT_EQ(psp_load_u16(MONSTER + EM14_MONSTER_TURN_YAW), 0x3000u);  // 0x4000 - the yaw
  EXPECT_EQ(psp_load_u32(MONSTER + EM14_MONSTER_WORD_2020), 256u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 150u);
  EXPECT_EQ(ground(), 2u);
  EXPECT_EQ(mark(), 0u);
  psp_store_u32(MONSTER + EM14_MONSTER_WORD_2020, 0x30100);  // only the low halfword limits
  EXPECT_EQ(run(f), (Log{"frame curve 1", "turn 256,1"}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 149u);
  // The low byte is 1, so this result counts as done, unlike the unanswered turn before it.
  answers["turn 256,1"] = 0x201;
  EXPECT_EQ(run(f), (Log{"frame curve 1", "turn 256,1", "end 2/14 0 @2"}));
  answers.clear();
  // The end left the step at 2, so it is set back. With the answers cleared the turn never reports
  // done, and only the timer going from 1 to 0 can end the step.
  set_step(1);
  countdown(1);
  EXPECT_EQ(run(f), (Log{"frame curve 1", "turn 256,1", "end 2/14 0 @2"}));
}

TEST_F(Em14AirborneHandlersTest, RiseGoesUpUntilAboveThePoint) {
  const u32 f = em::em14_rise_above_point::address;
  // This handler has a larger stack frame than the jump or the curve turn: 32 bytes with ra at
  // +28, against 16 and +12.
  frame = 32;
  ra_slot = 28;
  set_step(0);
  set_mark();
  psp_store_u32(MONSTER + EM14_MONSTER_MOVE_ANGLES, 7);
  psp_store_u32(MONSTER + EM14_MONSTER_MOVE_ANGLES + 8, 7);
  EXPECT_EQ(run(f), (Log{"motion 15 @1", "stop"}));
  EXPECT_EQ(vertical_speed(), 20.0f);
  EXPECT_EQ(mark(), 0u);
  EXPECT_EQ(ground(), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM14_MONSTER_MOVE_ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM14_MONSTER_MOVE_ANGLES + 8), 0u);
  psp_store_float(MONSTER + GAME_ACTOR_TARGET_Y, 50.0f);
  countdown(100);
  // Only the low 16 bits reach the move: 0x2345 is 9029.
  answers["yaw 512,sp+0"] = 0x12345;
  set_height(1050.0f);  // exactly 1000 above: goes on
  EXPECT_EQ(run(f), (Log{"yaw 512,sp+0", "move 0,9029,0"}));
  set_height(1050.5f);
  EXPECT_EQ(run(f), (Log{"yaw 512,sp+0", "move 0,9029,0", "stop", "end 2/14 0 @2"}));
  set_step(1);
  // Height 0 is below the target height of 50, so the distance rule cannot fire and the end must
  // come from the timer.
  set_height(0.0f);
  countdown(1);
  EXPECT_EQ(run(f), (Log{"yaw 512,sp+0", "move 0,9029,0", "stop", "end 2/14 0 @2"}));
}

TEST_F(Em14AirborneHandlersTest, FlightEndsWithinTenFramesOfSpeed) {
  const u32 f = em::em14_fly_to_point::address;
  frame = 64;
  ra_slot = 28;
  set_step(0);
  set_mark();
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x43);
  EXPECT_EQ(run(f), Log{"motion 15 @1"});
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x41u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM14_MONSTER_WORD_2020), 256u);
  EXPECT_EQ(ground(), 2u);
  EXPECT_EQ(mark(), 0u);
  // The horizontal offsets are 40 - 10 = 30 in x and 50 - 10 = 40 in z, so the distance is exactly
  // 50. Counting the target height of 900 would make it far larger, and the flight would not end
  // at speed 5.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION, 10.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Z, 10.0f);
  psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT, 40.0f);
  psp_store_float(MONSTER + GAME_ACTOR_TARGET_Y, 900.0f);  // heights do not count
  psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8, 50.0f);
  countdown(100);
  psp_store_u32(MONSTER + EM14_MONSTER_MOVE_ANGLES + 8, 7);  // the roll goes back to 0 each step
  // 61440 is 0xF000, which is -0x1000 as a 16-bit angle.
  const Log each{"turn 256,1", "pitch 0,0", "move 61440," + std::to_string(YAW) + ",0", "frame curve 1"};
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 4.9f);
  EXPECT_EQ(run(f), each);  // 50 > 49
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 5.0f);
  Log done = each;
  done.insert(done.end(), {"stop", "end 2/14 0 @2"});
  EXPECT_EQ(run(f), done);  // 50 is not above 50
  set_step(1);
  // At speed 0 the ten-frame reach is 0, less than the distance of 50, so only the timer can end
  // this call.
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 0.0f);
  countdown(1);
  EXPECT_EQ(run(f), done);
}

TEST_F(Em14AirborneHandlersTest, DescentLandsAtTheNextWindow) {
  const u32 f = em::em14_descend_and_land::address;
  set_step(0);
  set_mark();
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 9);
  psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 9);
  EXPECT_EQ(run(f), (Log{"motion 15 @1", "stop"}));
  EXPECT_EQ(vertical_speed(), -10.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), 0u);
  EXPECT_EQ(ground(), 2u);
  EXPECT_EQ(mark(), 0u);
  set_floor(100.0f);
  set_height(730.0f);  // exactly 630 above: still descending
  psp_store_u32(MONSTER + EM14_MONSTER_MOVE_ANGLES, 5);
  EXPECT_EQ(run(f), Log{move_along_yaw()});
  // 600 above the floor is inside the 630 limit, so the handler now asks for its landing windows,
  // in the order 10, 86, 160. With none open it keeps descending.
  set_height(700.0f);
  EXPECT_EQ(run(f), (Log{move_along_yaw(), "window 10", "window 86", "window 160"}));
  // The first open window wins: 160 is no longer asked, and the landing motion starts in the same
  // call.
  answers["window 86"] = 1;
  EXPECT_EQ(run(f), (Log{move_along_yaw(), "window 10", "window 86", "motion 11 @2"}));
  EXPECT_EQ(vertical_speed(), -20.0f);  // (100 - 700) / 30
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 30u);
  // The faked move leaves the height at 700, so the landing here comes from the 30-frame timer.
  // Thirty calls only move; the next one lands and puts the monster on the floor itself, as a
  // clamp that only lifts could not bring 700 down to 100.
  for (int i = 0; i < 30; ++i) ASSERT_EQ(run(f), Log{move_along_yaw()});
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 9);
  EXPECT_EQ(run(f), (Log{move_along_yaw(), "motion 19 @3", "camera 1"}));
  EXPECT_EQ(height(), 100.0f);
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  // A second argument of 1 holds the handler in its last step; 0 lets it end. After the end, a
  // further call does nothing.
  layer_flags(0, 1);
  EXPECT_EQ(run(f), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run(f), Log{"end 0/1 @4"});
  EXPECT_EQ(run(f), Log{});
}

TEST_F(Em14AirborneHandlersTest, LandingSpeedBelowTheFloorIsMinus10) {
  const u32 f = em::em14_descend_and_land::address;
  answers["window 10"] = 1;
  // Neither height is above the floor, so there is no distance to spread over 30 frames. From 50
  // the quotient would be (100 - 50) / 30, an upward speed, and from 100 it would be 0; the
  // handler uses -10 for both.
  for (f32 h : {50.0f, 100.0f}) {
    SCOPED_TRACE(h);
    set_step(1);
    set_floor(100.0f);
    set_height(h);
    EXPECT_EQ(run(f), (Log{move_along_yaw(), "window 10", "motion 11 @2"}));
    EXPECT_EQ(vertical_speed(), -10.0f);
    EXPECT_EQ(height(), 100.0f);  // clamped
  }
}

TEST_F(Em14AirborneHandlersTest, Motion15WaitEndsWithTheMotion) {
  const u32 f = em::em14_motion15_wait::address;
  set_step(0);
  set_mark();
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x43);
  EXPECT_EQ(run(f), Log{"motion 15 @1"});
  EXPECT_EQ(ground(), 2u);
  EXPECT_EQ(mark(), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x41u);
  // The wait has no timer in play: it ends on the first call that finds the layer flag at 0.
  layer_flags(0, 1);
  EXPECT_EQ(run(f), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run(f), Log{"end 2/14 0 @2"});
}

TEST_F(Em14AirborneHandlersTest, LeapLandsAfterTheCurve) {
  const u32 f = em::em14_leap_and_land::address;
  set_step(0);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x43);
  EXPECT_EQ(run(f), (Log{"motion 18 10,96 @1", "curve start 2"}));
  EXPECT_EQ(ground(), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x43u);  // bit 1 untouched
  layer_flags(0, 1);
  EXPECT_EQ(run(f), Log{"curve step"});
  // Step 1 is left once the layer flag drops, even though the curve step has not reported done.
  layer_flags(0, 0);
  EXPECT_EQ(run(f), Log{"curve step"});
  EXPECT_EQ(step(), 2u);
  set_floor(0.0f);
  // Landing needs two things in one call: a curve step whose low byte is nonzero, and a height at
  // most 800 above the floor. The next calls fail first on height (800.5), then on the result
  // (0x100 has low byte 0), and then meet both.
  set_height(800.5f);
  answers["curve step"] = 1;
  EXPECT_EQ(run(f), Log{"curve step"});
  answers["curve step"] = 0x100;
  set_height(800.0f);
  EXPECT_EQ(run(f), Log{"curve step"});
  answers["curve step"] = 1;
  EXPECT_EQ(run(f), (Log{"curve step", "motion 11 @3", "stop"}));
  EXPECT_EQ(vertical_speed(), -800.0f / 30.0f);
  EXPECT_EQ(run(f), Log{move_along_yaw()});
  // Reaching the floor height ends the fall here, well before 30 calls have passed.
  set_height(0.0f);
  EXPECT_EQ(run(f), (Log{move_along_yaw(), "motion 19 @4", "camera 2"}));
  EXPECT_EQ(ground(), 0u);
  layer_flags(0, 1);
  EXPECT_EQ(run(f), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run(f), Log{"end 0/1 @5"});
  EXPECT_EQ(psp_load_u16(MONSTER + EM14_MONSTER_COUNTDOWN), 150u);
}

TEST_F(Em14AirborneHandlersTest, FloorClampEndsEveryCall) {
  const struct {
    u32 f, frame, ra;
  } cases[] = {{em::em14_curve_turn::address, 16, 12},    {em::em14_rise_above_point::address, 32, 28},
               {em::em14_fly_to_point::address, 64, 28},  {em::em14_descend_and_land::address, 16, 12},
               {em::em14_motion15_wait::address, 16, 12}, {em::em14_leap_and_land::address, 16, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f);
    frame = c.frame;
    ra_slot = c.ra;
    // Since no step runs, the log stays empty and a changed height can only come from the clamp.
    set_step(9);  // no step of any of them
    set_floor(3.0f);
    set_height(-2.0f);
    EXPECT_EQ(run(c.f), Log{});
    EXPECT_EQ(height(), 3.0f);
    // Every ordered comparison with NaN is false, so a clamp that writes only when the height is
    // below the floor leaves NaN in place. Rewriting it as a negated test or a maximum could
    // change that.
    set_height(std::nanf(""));
    EXPECT_EQ(run(c.f), Log{});
    EXPECT_TRUE(std::isnan(height()));
  }
}

}  // namespace
