// The em20 scripted routes: the heads' marks and step dispatch, route A's placements, legs,
// sinking drop, quarter turn, layered motions and flag wait with its floor clamp, and route B's
// placed legs, low-bit mark and flag wait without a clamp.
#include "game/em20/monster/em20_handler_test_fixture.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/globals.h"

namespace {

using namespace em20_test;
namespace em = game::em20;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Stands in GAME_STATE_PTR as a plain pointer value; the wait step loads it into a0 for the flag
// test, and the fake flag function is given it as the value to expect there.
constexpr u32 STATE = 0x08D00000;
constexpr u32 MOTION = gt::actor_set_motion::address, LAYER = gt::actor_set_layer_motion::address,
              YAW = gt::yaw_between_points::address, MOVE = gt::actor_move_by_velocity::address,
              CLEARV = eb::actor_clear_velocity_acceleration::address, SIZE = gt::actor_reset_size_percent::address,
              FLAG = eb::progress_flag_test::address, FINISH = em::em20_finish_action::address;
constexpr u32 A = em::em20_route_a::address, B = em::em20_route_b::address;
// One case address for each step, equal to the KIT_LABEL addresses of route A. The head loads
// entry 4 * step and jumps there, so a moved label must be changed here too.
constexpr u32 A_STEPS[9] = {0x09d27ffc, 0x09d280c4, 0x09d281e8, 0x09d282ac, 0x09d28300,
                            0x09d28394, 0x09d28434, 0x09d284c0, 0x09d28508};
// Steps 2 and 3 hold the same address: they share one case, which reads the step again to choose
// between their ends.
constexpr u32 B_STEPS[9] = {0x09d285c4, 0x09d2865c, 0x09d286b4, 0x09d286b4, 0x09d287ec,
                            0x09d288a4, 0x09d288fc, 0x09d289ac, 0x09d289e0};
// An absolute guest address, while word() takes an offset into the monster; hence the "ANGLES -
// MONSTER" in the tests.
constexpr u32 ANGLES = MONSTER + EM20_MONSTER_MOVE_ANGLES;

const Call FACE{YAW, MONSTER + GAME_ACTOR_POSITION, MONSTER + GAME_ACTOR_TARGET_POINT};
const Call MOVE_CALL{MOVE, ANGLES};
// Names only the motion number, because the routes pass 0 for both arguments after it.
Call motion(u32 m) { return {MOTION, m}; }

// Replaces the functions the routes call with logging fakes, so a test can compare the exact order
// of calls and then read what the route itself wrote into the monster's record. The fakes do no
// movement or clearing of their own.
class Em20RoutesTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    // The heads jump through these tables in guest memory, so they must be filled before a route
    // is run at a step below 9.
    for (u32 i = 0; i < 9; ++i) {
      psp_store_u32(EM20_ROUTE_A_STEPS + 4 * i, A_STEPS[i]);
      psp_store_u32(EM20_ROUTE_B_STEPS + 4 * i, B_STEPS[i]);
    }
    psp_store_u32(GAME_STATE_PTR, STATE);
    logs(MOTION, 3);
    // Passed by pointer, so a test can change the returned heading between calls; the flag result
    // below works the same way.
    logs(YAW, 2, &heading);
    logs(CLEARV, 0);
    logs(SIZE, 0);
    logs(FINISH, 0);
    logs(FLAG, 1, &flag, false, STATE);
    // The layer number is the fifth argument and arrives in t0, after the motion in a1 and the
    // constant 10 and 0 in a2 and a3.
    fake_fn(LAYER, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 10u);
      EXPECT_EQ(reg(R_A3), 0u);
      log.push_back({LAYER, reg(R_A1), reg(R_T0)});
    });
    // Checks the frame from inside the call: sp must lie a whole frame below the stack top, with
    // the return address saved at +12. The angles are copied here because they must be in place
    // before the move, not just after the step.
    fake_fn(MOVE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - frame);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
      log.push_back({MOVE, reg(R_A1)});
      moved = {psp_load_u32(ANGLES), psp_load_u32(ANGLES + 4), psp_load_u32(ANGLES + 8)};
    });
    // Height 1000 over a floor at 0, which keeps route A's floor clamp from changing positions
    // unless a test asks for it.
    place(1000.0f, 0.0f);
  }
  // Sets the frame size that the move fake expects before running one call of the route at step s.
  // The timer and other fields carry over between calls, but the step is given anew each time.
  std::vector<Call> at_step(u32 handler, u32 s) {
    frame = handler == A ? 96 : 128;
    return run_at(handler, s);
  }
  void timer_at(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  void vec(u32 field, f32 x, f32 y, f32 z) {
    set_fl(field, x);
    set_fl(field + 4, y);
    set_fl(field + 8, z);
  }
  void expect_vec(u32 field, f32 x, f32 y, f32 z) {
    EXPECT_EQ(fl(field), x);
    EXPECT_EQ(fl(field + 4), y);
    EXPECT_EQ(fl(field + 8), z);
  }
  u32 word(u32 field) const { return psp_load_u32(MONSTER + field); }
  void word(u32 field, u32 v) { psp_store_u32(MONSTER + field, v); }
  // Packs both marks into one word, the byte above the halfword: 5 in each gives 0x50005, and 0
  // means both were cleared.
  u32 marks() const {
    return psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK) << 16 | psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD);
  }

  u32 heading = 0xABCD1234, flag = 0, frame = 96;
  std::vector<u32> moved;
};

// The head writes its marks before the range test, so they appear even for a step of 9 or more,
// where it goes straight to the tail.
TEST_F(Em20RoutesTest, HeadsMarkEveryCallAndPassStepsPastTheTable) {
  for (u32 s : {9u, 10u, 255u}) {
    psp_store_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
    place(-4.0f, 2.0f);
    EXPECT_TRUE(at_step(A, s).empty());
    EXPECT_EQ(marks(), 5u << 16 | 5u);
    EXPECT_EQ(height(), 2.0f);   // route A's clamp
    psp_store_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
    place(-4.0f, 2.0f);
    EXPECT_TRUE(at_step(B, s).empty());
    EXPECT_EQ(marks(), 5u << 16 | 5u);
    EXPECT_EQ(height(), -4.0f);  // route B has none
  }
}

TEST_F(Em20RoutesTest, RouteAStartsPlacedFacingItsFirstPoint) {
  // Bit 1 is cleared first, 0xF3 to 0xF1, then bit 0, giving 0xF0. The nonzero angles show that
  // the start overwrites them.
  word(GAME_ACTOR_COLLISION_FLAGS, 0xF3);
  word(GAME_ACTOR_PITCH, 9);
  word(GAME_ACTOR_ROLL, 9);
  word(ANGLES - MONSTER, 7);
  word(ANGLES - MONSTER + 8, 7);
  heading = 0xABCD1234;
  EXPECT_EQ(at_step(A, 0), (std::vector<Call>{FACE, {SIZE}, motion(14), {CLEARV}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(word(GAME_ACTOR_COLLISION_FLAGS), 0xF0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  expect_vec(GAME_ACTOR_POSITION, 10051.0f, 1040.0f, 8395.0f);
  expect_vec(GAME_ACTOR_TARGET_POINT, 12865.0f, 1040.0f, 9646.0f);
  // Only the low 16 bits of the returned heading are kept: 0xABCD1234 becomes 0x1234.
  EXPECT_EQ(word(GAME_ACTOR_YAW), 0x1234u);
  EXPECT_EQ(word(GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(word(GAME_ACTOR_ROLL), 0u);
  EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), 50.0f);
  EXPECT_EQ(word(ANGLES - MONSTER), 0u);
  EXPECT_EQ(word(ANGLES - MONSTER + 8), 0u);
  EXPECT_EQ(timer(), 300u);
}

TEST_F(Em20RoutesTest, RouteALegsEndWithinTheLimitOrWhenTheTimerRunsOut) {
  struct Case {
    u32 s, timer;
    f32 dx;
    bool ends;
  };
  // The distance limit is inclusive, so 500.0 ends a leg and 500.5 does not. A timer of 1 counts
  // to 0 and ends it at any distance, while 2 counts to 1 and goes on.
  const Case CASES[] = {{1, 50, 500.0f, true},  {1, 50, 500.5f, false}, {1, 1, 9000.0f, true},
                        {2, 50, 499.0f, true},  {2, 2, 501.0f, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "step " << c.s << " dx " << c.dx);
    // A height difference of 7000 must not matter, as the leg test measures over x and z only.
    vec(GAME_ACTOR_POSITION, 100.0f, 7000.0f, 0.0f);
    vec(GAME_ACTOR_TARGET_POINT, 100.0f + c.dx, 0.0f, 0.0f);
    word(GAME_ACTOR_YAW, 0x2222);
    word(GAME_ACTOR_COLLISION_FLAGS, 0);
    timer_at(c.timer);
    // The move comes before the leg test, so it is logged whether or not the leg ends in this
    // call.
    std::vector<Call> calls{MOVE_CALL};
    if (c.ends && c.s == 1) calls.insert(calls.end(), {FACE, motion(12), {CLEARV}});
    if (c.ends && c.s == 2) calls.insert(calls.end(), {motion(15), {CLEARV}});
    EXPECT_EQ(at_step(A, c.s), calls);
    EXPECT_EQ(moved[1], 0x2222u);
    EXPECT_EQ(step(), c.ends ? c.s + 1 : c.s);
    if (!c.ends) { EXPECT_EQ(timer(), c.timer - 1); }
    if (c.ends && c.s == 1) {
      expect_vec(GAME_ACTOR_POSITION, 11375.0f, 1840.0f, 8983.0f);
      expect_vec(GAME_ACTOR_TARGET_POINT, 12865.0f, 1840.0f, 9646.0f);
      EXPECT_EQ(timer(), 300u);
      EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), 50.0f);
    }
    if (c.ends && c.s == 2) {
      // Puts back bit 0, which the route's start cleared.
      EXPECT_EQ(word(GAME_ACTOR_COLLISION_FLAGS), 1u);
      EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), -8.0f);
    }
  }
}

TEST_F(Em20RoutesTest, RouteASinksBelowTheFloorAndLands) {
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  // Equal heights do not count as below the floor: the step moves on only when the floor is
  // strictly higher, as with 99 against 100.
  place(100.0f, 100.0f);
  EXPECT_EQ(at_step(A, 3), (std::vector<Call>{MOVE_CALL}));
  EXPECT_EQ(step(), 3u);
  place(99.0f, 100.0f);
  EXPECT_EQ(at_step(A, 3), (std::vector<Call>{MOVE_CALL, motion(19)}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(height(), 100.0f);   // the tail's clamp
}

TEST_F(Em20RoutesTest, RouteAPlacesAQuarterTurnShort) {
  running(true, 0);
  EXPECT_TRUE(at_step(A, 4).empty());
  EXPECT_EQ(step(), 4u);
  running(false, 0);
  timer_at(8);
  word(GAME_ACTOR_PITCH, 5);
  word(GAME_ACTOR_ROLL, 5);
  heading = 0x1000;
  EXPECT_EQ(at_step(A, 4), (std::vector<Call>{motion(6), FACE}));
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(timer(), 0u);
  // The heading 0x1000 is 4096, and 4096 - 16384 = -12288. This yaw is stored as a full word
  // without the 16-bit mask used when facing a point.
  EXPECT_EQ(word(GAME_ACTOR_YAW), static_cast<u32>(-12288));
  EXPECT_EQ(word(GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(word(GAME_ACTOR_ROLL), 0u);
  expect_vec(GAME_ACTOR_POSITION, 12426.0f, 1040.0f, 9451.0f);
  expect_vec(GAME_ACTOR_TARGET_POINT, 10051.0f, 1040.0f, 8395.0f);
}

TEST_F(Em20RoutesTest, RouteATurnsAQuarterOverHalfTheMotion) {
  set_fl(GAME_ACTOR_MOTION_SPEED, 1.5f);
  set_fl(GAME_ACTOR_LAYER0_END, 60.0f);
  word(GAME_ACTOR_YAW, static_cast<u32>(-12288));
  running(true, 0);
  EXPECT_TRUE(at_step(A, 5).empty());
  EXPECT_EQ(word(GAME_ACTOR_YAW), static_cast<u32>(-12288 + 819));   // trunc(1.5 x 16384 / 30)
  set_fl(GAME_ACTOR_MOTION_SPEED, -1.0f);
  // The turn adds to the yaw already reached, and a negative motion speed turns it back.
  // Truncation goes toward zero, so -546.13 gives -546 and not -547.
  at_step(A, 5);
  EXPECT_EQ(word(GAME_ACTOR_YAW), static_cast<u32>(-12288 + 819 - 546));   // trunc(-546.13)
  running(false, 0);
  timer_at(9);
  EXPECT_EQ(at_step(A, 5), (std::vector<Call>{motion(1)}));
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(timer(), 0u);
}

TEST_F(Em20RoutesTest, RouteAStartsItsLayeredMotionsByTheFrameCount) {
  running(true, 1);
  std::vector<Call> all;
  // The timer counts up here and is kept between calls. Layer 2 starts at count 10 and layer 1 at
  // count 40, so the log order is the reverse of the order in the code.
  for (u32 i = 0; i < 45; ++i) {
    for (const Call& c : at_step(A, 6)) all.push_back(c);
  }
  EXPECT_EQ(all, (std::vector<Call>{{LAYER, 1427, 2}, {LAYER, 1220, 1}}));
  EXPECT_EQ(timer(), 45u);
  running(false, 1);
  EXPECT_EQ(at_step(A, 6), (std::vector<Call>{motion(51)}));
  EXPECT_EQ(step(), 7u);
  // Leaves 1 for the next step, whose countdown then runs out on the first call after motion 51
  // ends.
  EXPECT_EQ(timer(), 1u);
}

TEST_F(Em20RoutesTest, RouteAWaitsForMotion51ThenItsTimer) {
  running(true, 0);
  timer_at(1);
  EXPECT_TRUE(at_step(A, 7).empty());
  EXPECT_EQ(timer(), 1u);   // not counted while the motion runs
  running(false, 0);
  EXPECT_EQ(at_step(A, 7), (std::vector<Call>{motion(105)}));
  EXPECT_EQ(step(), 8u);
  // With the motion over, the timer alone holds the step: 3 counts to 2, which is still above 0.
  timer_at(3);
  EXPECT_TRUE(at_step(A, 7).empty());
  EXPECT_EQ(timer(), 2u);
}

TEST_F(Em20RoutesTest, LastStepsWaitForTheirProgressFlag) {
  struct Case {
    u32 handler, flag_number;
  };
  for (const Case& c : {Case{A, 323}, Case{B, 325}}) {
    SCOPED_TRACE(c.flag_number);
    flag = 0x100;   // only the low byte counts
    EXPECT_EQ(at_step(c.handler, 8), (std::vector<Call>{{FLAG, c.flag_number}}));
    EXPECT_EQ(step(), 8u);
    EXPECT_EQ(marks(), 5u << 16 | 5u);
    flag = 1;
    EXPECT_EQ(at_step(c.handler, 8), (std::vector<Call>{{FLAG, c.flag_number}, {FINISH}}));
    // Step 9 is the first value the heads send to the tail, so the flag is not tested again while
    // the step stays there. The marks end at 0 because they are cleared after the head has set
    // them.
    EXPECT_EQ(step(), 9u);
    EXPECT_EQ(marks(), 0u);
  }
}

TEST_F(Em20RoutesTest, RouteBStartsWaitsAndHeadsOff) {
  word(GAME_ACTOR_COLLISION_FLAGS, 0xF3);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  heading = 0x10005678;
  EXPECT_EQ(at_step(B, 0), (std::vector<Call>{FACE, motion(1), {CLEARV}}));
  EXPECT_EQ(step(), 1u);
  // Route B clears bit 1 alone, so 0xF3 becomes 0xF1 and bit 0 stays set, unlike at route A's
  // start.
  EXPECT_EQ(word(GAME_ACTOR_COLLISION_FLAGS), 0xF1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  expect_vec(GAME_ACTOR_POSITION, 11143.0f, 0.0f, 8410.0f);
  expect_vec(GAME_ACTOR_TARGET_POINT, 12337.0f, 0.0f, 6924.0f);
  EXPECT_EQ(word(GAME_ACTOR_YAW), 0x5678u);
  EXPECT_EQ(timer(), 150u);
  timer_at(2);
  EXPECT_TRUE(at_step(B, 1).empty());
  EXPECT_EQ(timer(), 1u);
  EXPECT_EQ(at_step(B, 1), (std::vector<Call>{FACE, motion(3)}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 180u);
}

TEST_F(Em20RoutesTest, RouteBLegsOfStepsTwoAndThree) {
  vec(GAME_ACTOR_POSITION, 0.0f, 0.0f, 0.0f);
  vec(GAME_ACTOR_TARGET_POINT, 0.0f, 500.0f, 200.0f);   // within 200 over x and z
  // Motion 104 belongs to the end of step 2 only, and it is set before the shared code advances
  // the step and faces the new target. The position stays where it was.
  EXPECT_EQ(at_step(B, 2), (std::vector<Call>{motion(104), FACE}));
  EXPECT_EQ(step(), 3u);
  expect_vec(GAME_ACTOR_POSITION, 0.0f, 0.0f, 0.0f);
  expect_vec(GAME_ACTOR_TARGET_POINT, 8847.0f, 0.0f, 12034.0f);
  EXPECT_EQ(timer(), 300u);
  vec(GAME_ACTOR_TARGET_POINT, 8847.0f, 0.0f, 12034.0f);
  // The target is far from the position, so only the timer, 1 counting to 0, can end this leg.
  timer_at(1);
  EXPECT_EQ(at_step(B, 3), (std::vector<Call>{FACE}));
  EXPECT_EQ(step(), 4u);
  // The end of step 3 also places the monster, which leaves it about 4910 from its new target, far
  // outside the limit of 200.
  expect_vec(GAME_ACTOR_POSITION, 12337.0f, 0.0f, 6924.0f);
  expect_vec(GAME_ACTOR_TARGET_POINT, 9316.0f, 0.0f, 10795.0f);
  timer_at(5);
  EXPECT_TRUE(at_step(B, 3).empty());   // far, with time left
  EXPECT_EQ(timer(), 4u);
  EXPECT_EQ(step(), 3u);
}

TEST_F(Em20RoutesTest, RouteBLegOfStepFourAndItsMotion) {
  vec(GAME_ACTOR_TARGET_POINT, 150.0f, 0.0f, 0.0f);
  // No facing call is made here although the target changes; the turn toward it waits until motion
  // 101 has ended in step 5.
  EXPECT_EQ(at_step(B, 4), (std::vector<Call>{motion(101)}));
  EXPECT_EQ(step(), 5u);
  expect_vec(GAME_ACTOR_TARGET_POINT, 8530.0f, 0.0f, 12074.0f);
  running(true, 0);
  EXPECT_TRUE(at_step(B, 5).empty());
  running(false, 0);
  EXPECT_EQ(at_step(B, 5), (std::vector<Call>{FACE, motion(3)}));
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(timer(), 150u);
}

TEST_F(Em20RoutesTest, RouteBLastLegMarksTheTimersLowBit) {
  vec(GAME_ACTOR_TARGET_POINT, 9000.0f, 0.0f, 0.0f);
  // The mark is taken before the countdown, so it shows the low bit of the old timer: 7 writes 1
  // and leaves the timer at 6.
  for (u32 t : {7u, 6u}) {
    timer_at(t);
    EXPECT_TRUE(at_step(B, 6).empty());
    EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_ALTERNATE_FRAME), t & 1);
  }
  timer_at(1);
  EXPECT_EQ(at_step(B, 6), (std::vector<Call>{motion(51)}));
  EXPECT_EQ(step(), 7u);
  // The same call first marks 1 from a timer of 1, then clears it as the leg ends, so the mark
  // does not stay set in the later steps.
  EXPECT_EQ(psp_load_u8(MONSTER + EM20_MONSTER_ALTERNATE_FRAME), 0u);
  EXPECT_EQ(timer(), 300u);
  timer_at(2);
  // This call counts 2 to 1 and stays; the next one relies on that 1 to reach 0 and end the step.
  EXPECT_TRUE(at_step(B, 7).empty());
  EXPECT_EQ(at_step(B, 7), (std::vector<Call>{motion(1)}));
  EXPECT_EQ(step(), 8u);
}

}  // namespace
