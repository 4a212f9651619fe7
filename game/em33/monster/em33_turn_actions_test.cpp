/*
 * Drives the em33 turning, waiting and spinning actions one run at a time and checks the step
 * byte, the yaw and the calls made. The handlers keep their progress in the actor's guest memory,
 * so a test can enter at a chosen step by writing the step byte, then set the layer flags, timer
 * or gate that the step reads. Fakes record the calls and supply the target yaw and the frame
 * test's answer; they do not play motions or change the step. A test must therefore say itself
 * when a motion has ended, and the log covers just the latest run.
 */
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em33.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"

namespace em = game::em33;
namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

constexpr u32 ACTOR = monster_test::MONSTER;
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 CHANGER = 0x08C18000;  // the change-action method, faked

// One recorded call with its integer arguments. Registers a callee does not take still hold
// leftovers, so whole-value comparison suits calls that set all four, such as actor_set_motion and
// the change-action method; for the others the tests compare single fields.
struct Call {
  u32 fn, a0, a1, a2, a3;
  bool operator==(const Call&) const = default;
};

class Em33TurnTest : public monster_test::MonsterTest {
 protected:
  std::vector<Call> log;
  // What yaw_between_points returns. Tests put bits above the low 16 into it to check that the
  // handlers mask the goal.
  u32 yaw_answer = 0;
  u32 reached = 0;
  // The frame number travels in float register f12, which Call does not hold, so it is kept apart.
  f32 frame_asked = 0;

  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em33::kit_register_module, VTABLE, CHANGER);
    for (const u32 fn : {u32{gt::actor_set_motion::address}, u32{em::em33_return_to_rest::address},
                         u32{gt::actor_set_byte_975::address}, CHANGER}) {
      // These fakes only log. Since the change-action fake leaves the step alone, it behaves like
      // a method that refuses the request, which the repeated asking in step 3 relies on.
      fake_fn(fn, [this, fn] { log_call(fn); });
    }
    fake_fn(gt::yaw_between_points::address, [this] {
      log_call(gt::yaw_between_points::address);
      reg(R_V0) = yaw_answer;
    });
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      log_call(ge::animation_frame_reached_test::address);
      frame_asked = guest_regs.f[12];
      reg(R_V0) = reached;
    });
  }

  void log_call(u32 fn) { log.push_back({fn, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); }
  u32 yaw() const { return psp_load_u32(ACTOR + GAME_ACTOR_YAW); }
  // Bit 0 is what the handlers read as "still playing". Bit 15 stays set in both states, so a
  // handler that tested the whole halfword for zero would never see the end.
  void playing(bool on) { psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, on ? 0x8001 : 0x8000); }
  void run(u32 fn) {
    log.clear();
    reg(R_A0) = ACTOR;
    call(fn);
  }
  // The expected actor_set_motion call; the fourth argument is 0 in all these actions.
  static Call motion(u32 record, u32 blend = 0) { return {gt::actor_set_motion::address, ACTOR, record, blend, 0}; }
  std::vector<u32> fns() const {
    std::vector<u32> out;
    for (const Call& c : log) out.push_back(c.fn);
    return out;
  }
  // Looks at the last call, because a handler hands over to the rest action as its final act.
  bool finished() const { return !log.empty() && log.back().fn == em::em33_return_to_rest::address && log.back().a0 == ACTOR; }
};

TEST_F(Em33TurnTest, TurnToPointPicksMotionBySide) {
  struct Case {
    u32 yaw, goal, record;
  };
  // The boundary is a difference of exactly 0x8000, which still picks 7, while 0x8001 picks 8:
  // from 0x1000 that is goal 0x9000 against 0x9001. Rows with high bits in the yaw, such as
  // 0x21000, must give the same answer as their low halfword.
  const Case CASES[] = {{0x1000, 0x1000, 7},  {0x1000, 0x9000, 7},  {0x1000, 0x9001, 8},
                        {0x21000, 0x9001, 8}, {0xFFFF1000, 0x2000, 7}, {0x9000, 0x1001, 8}, {0x9000, 0x1000, 7},
                        {0, 0x18000, 7}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.goal);
    set_step(0);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, c.yaw);
    yaw_answer = c.goal;
    run(em::em33_action_turn_to_point::address);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TURN_GOAL), c.goal & 0xFFFF);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].fn, gt::yaw_between_points::address);
    EXPECT_EQ(log[0].a1, ACTOR + GAME_ACTOR_POSITION);
    EXPECT_EQ(log[0].a2, ACTOR + GAME_ACTOR_TARGET_POINT);
    EXPECT_EQ(log[1], motion(c.record));
    // The handler must not write the yaw; it picks the motion and leaves the turning to it.
    EXPECT_EQ(yaw(), c.yaw);
  }
  playing(true);
  run(em::em33_action_turn_to_point::address);
  EXPECT_TRUE(log.empty());
  playing(false);
  run(em::em33_action_turn_to_point::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_TRUE(finished());
  // Step 2 has no branch, so a further run must not ask for rest a second time.
  run(em::em33_action_turn_to_point::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em33TurnTest, TimedWaitRunsMotionsThenCountsDown) {
  set_step(0);
  // Set from the start to show that the byte has no effect before step 3.
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  run(em::em33_action_timed_wait::address);
  EXPECT_EQ(step(), 1u);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].fn, gt::actor_set_byte_975::address);
  EXPECT_EQ(log[0].a0, ACTOR);
  EXPECT_EQ(log[0].a1, 2u);
  EXPECT_EQ(log[1], motion(65));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
  playing(true);
  run(em::em33_action_timed_wait::address);
  // The byte 975 call comes before the step is looked at, so it appears in every run, even one
  // that is just waiting for motion 65.
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_set_byte_975::address}));
  EXPECT_EQ(step(), 1u);
  playing(false);
  run(em::em33_action_timed_wait::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log.back(), motion(67));
  // five more runs with +1044 = 5: the request comes in the fifth, motion 67 still playing
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 5);
  // The countdown ignores the layer flags: with motion 67 still playing, the timer alone ends step
  // 2.
  playing(true);
  for (u32 n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    run(em::em33_action_timed_wait::address);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 5 - n);
    if (n < 5) {
      EXPECT_EQ(step(), 2u);
      EXPECT_EQ(log.size(), 1u);
    }
  }
  EXPECT_EQ(step(), 3u);
  // The request goes out in the same run that brings the timer to 0, not one run later.
  EXPECT_EQ(log.back(), (Call{CHANGER, ACTOR, 0, 9, 4}));
}

TEST_F(Em33TurnTest, TimedWaitExpiredTimerAsksAtOnceAndStepThreeWaitsForControl) {
  // The timer is decremented first and then compared as signed: 1 becomes 0, 0 becomes -1, and the
  // two values with the top bit set are already negative. All four expire in this one run.
  for (const u32 timer : {1u, 0u, 0xFFFFFFF0u, 0x80000001u}) {
    SCOPED_TRACE(timer);
    set_step(2);
    // Clear, to show that the first request does not depend on this byte; just the repeats in step
    // 3 do.
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, timer);
    run(em::em33_action_timed_wait::address);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), timer - 1);
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(log.back(), (Call{CHANGER, ACTOR, 0, 9, 4}));
  }
  // a large positive count is still waiting
  set_step(2);
  // The largest positive count becomes 0x7FFFFFFE, still above zero as a signed value, so nothing
  // but the per-run call is logged.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0x7FFFFFFF);
  run(em::em33_action_timed_wait::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log.size(), 1u);
  // step 3: held at 2 every run; asks again only while +1755 is set
  set_step(3);
  psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
  run(em::em33_action_timed_wait::address);
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_set_byte_975::address}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  run(em::em33_action_timed_wait::address);
  EXPECT_EQ(log.back(), (Call{CHANGER, ACTOR, 0, 9, 4}));
  // The step stays at 3, so the request is repeated in later runs until something else changes the
  // action.
  EXPECT_EQ(step(), 3u);
  // other steps: only the per-run stores
  set_step(4);
  psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
  run(em::em33_action_timed_wait::address);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
}

TEST_F(Em33TurnTest, MotionSixtyFourHoldsStateUntilItEnds) {
  set_step(0);
  run(em::em33_action_motion_64::address);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(log, (std::vector<Call>{motion(64)}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
  // Wiped by hand to prove that step 1 writes the 2 again in each run, not just once at the start.
  psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
  playing(true);
  run(em::em33_action_motion_64::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
  playing(false);
  run(em::em33_action_motion_64::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_TRUE(finished());
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 0u);
  // The 5 is a marker: after the end, the handler must neither hold the byte at 2 nor clear it.
  psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 5);
  run(em::em33_action_motion_64::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 5u);
}

TEST_F(Em33TurnTest, MotionSixtyNineClearsFrameMarkAtItsEnd) {
  set_step(0);
  // A nonzero marker that has to survive the start and the playing runs, and is cleared in the run
  // that sees the motion end.
  psp_store_u8(ACTOR + GAME_ACTOR_FRAME_MARK, 7);
  run(em::em33_action_motion_69::address);
  EXPECT_EQ(log, (std::vector<Call>{motion(69)}));
  playing(true);
  run(em::em33_action_motion_69::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 7u);
  playing(false);
  run(em::em33_action_motion_69::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_TRUE(finished());
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 0u);
  // Set again after the end, since a finished action must no longer touch the byte.
  psp_store_u8(ACTOR + GAME_ACTOR_FRAME_MARK, 7);
  run(em::em33_action_motion_69::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 7u);
}

TEST_F(Em33TurnTest, MotionThirtyEightThenOneWaitsARunBetween) {
  set_step(0);
  run(em::em33_action_motion_38_then_1::address);
  EXPECT_EQ(log, (std::vector<Call>{motion(38)}));
  // Each step is run once while playing, which must change nothing, and once after the end, which
  // advances it by one. Step 1 asks for no motion when it advances, so the end flag of motion 38
  // is seen a second time in step 2, and that run starts motion 1.
  for (const u32 s : {1u, 2u, 3u}) {
    SCOPED_TRACE(s);
    playing(true);
    run(em::em33_action_motion_38_then_1::address);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), s);
    playing(false);
    run(em::em33_action_motion_38_then_1::address);
    EXPECT_EQ(step(), s + 1);
    if (s == 1) { EXPECT_TRUE(log.empty()); }
    // The blend of 8 distinguishes this motion from the others in these actions, which start with
    // 0.
    if (s == 2) { EXPECT_EQ(log, (std::vector<Call>{motion(1, 8)})); }
    if (s == 3) { EXPECT_TRUE(finished()); }
  }
  run(em::em33_action_motion_38_then_1::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(), 4u);
}

TEST_F(Em33TurnTest, FacePointTurnsUpTo256AFrame) {
  set_step(0);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x1000);
  // The sum is 0x1013E8, so the stored goal is 0x13E8, 1000 units ahead of the yaw.
  yaw_answer = 0x101000 + 1000;  // only the low 16 bits are the goal
  run(em::em33_action_face_point::address);
  EXPECT_EQ(step(), 1u);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].fn, gt::yaw_between_points::address);
  EXPECT_EQ(log[1], motion(9));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TURN_GOAL), 0x1000u + 1000);
  // 1000 = 3 x 256 + 232. The last step is under 256, so that same run finishes the action; a
  // difference that is a multiple of 256 needs one more run with a step of 0.
  const u32 steps[] = {256, 256, 256, 232};
  u32 expected = 0x1000;
  for (u32 n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    run(em::em33_action_face_point::address);
    expected += steps[n];
    EXPECT_EQ(yaw(), expected);
    EXPECT_EQ(step(), n < 3 ? 1u : 2u);
    EXPECT_EQ(finished(), n == 3);
  }
}

TEST_F(Em33TurnTest, FacePointEdgeDifferences) {
  struct Case {
    u32 yaw, goal, yaw_after;
    bool done;
  };
  // A difference of 0x8000 is not below the half turn, so it turns toward decreasing yaw: 0 - 256
  // is stored as 0xFFFFFF00, without reduction to 16 bits. The starting step is 1, so the goal is
  // taken from memory and yaw_between_points is not called.
  const Case CASES[] = {
      {0x5000, 0x5000, 0x5000, true},          // no difference: finishes at once
      {0x0000, 0x8000, 0xFFFFFF00, false},     // straight behind: toward decreasing yaw, unreduced
      {0x0000, 0x7FFF, 0x0100, false},         // just under a half turn: increasing
      {0x0100, 0x0000, 0x0000, false},         // exactly 256 back: one more frame
      {0x0100, 0x0001, 0x0001, true},          // 255 back
      {0x10100, 0x0200, 0x10200, false},       // the whole word moves; the difference is masked
      {0xFFF0, 0x0010, 0x10010, true},         // across zero toward increasing yaw
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.goal * 0x10000 + c.yaw);
    set_step(1);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, c.yaw);
    psp_store_u32(ACTOR + GAME_ACTOR_TURN_GOAL, 0xABCD0000 | c.goal);  // the halfword is read back
    run(em::em33_action_face_point::address);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TURN_GOAL), c.goal);
    EXPECT_EQ(yaw(), c.yaw_after);
    EXPECT_EQ(step(), c.done ? 2u : 1u);
    EXPECT_EQ(finished(), c.done);
  }
  set_step(2);
  run(em::em33_action_face_point::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em33TurnTest, SpinsTurnHalfAroundWhileUngated) {
  struct Member {
    // A factor for the expected turn in 32-bit arithmetic: 0xFFFFFFFF acts as -1, so 0x10000 +
    // sign x 0x8000 gives 0x8000 for record 22.
    u32 fn, record, sign;
  };
  const Member MEMBERS[] = {{em::em33_action_spin_15::address, 15, 1}, {em::em33_action_spin_22::address, 22, 0xFFFFFFFF}};
  for (const Member& m : MEMBERS) {
    SCOPED_TRACE(m.record);
    set_step(0);
    // Starting at 0x10000 leaves room to turn a half turn either way without wrapping below zero.
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x10000);
    run(m.fn);
    EXPECT_EQ(log, (std::vector<Call>{motion(m.record)}));
    EXPECT_EQ(step(), 1u);
    // gated: neither turn nor test
    psp_store_u8(ACTOR + GAME_ACTOR_ANIMATION_GATE, 1);
    run(m.fn);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(yaw(), 0x10000u);
    psp_store_u8(ACTOR + GAME_ACTOR_ANIMATION_GATE, 0);
    reached = 0;
    for (u32 n = 1; n <= 15; ++n) {
      // The frame is reported as reached in the fifteenth run, which adds its normal 2184 and then
      // the extra 8. Reporting it earlier would leave the spin short of a half turn.
      reached = n == 15 ? 1 : 0;
      run(m.fn);
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0].fn, ge::animation_frame_reached_test::address);
      EXPECT_EQ(log[0].a0, ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(log[0].a1, 0u);
      EXPECT_EQ(frame_asked, 30.0f);
    }
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(yaw(), 0x10000u + m.sign * 0x8000);  // 15 x 2184 + 8
    playing(true);
    run(m.fn);
    EXPECT_TRUE(log.empty());
    playing(false);
    run(m.fn);
    EXPECT_EQ(step(), 3u);
    EXPECT_TRUE(finished());
    run(m.fn);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Em33TurnTest, PivotPicksMotionByAngle) {
  struct Case {
    u32 d, record;
  };
  // The pairs straddle each limit: 12288 is the last near value on one side and 53248 (0xD000) the
  // first on the other, while 0x7FFF and 0x8000 separate record 15 from 22.
  const Case CASES[] = {{0, 18},      {12288, 18}, {12289, 15}, {0x7FFF, 15},
                        {0x8000, 22}, {53247, 22}, {53248, 18}, {0xFFFF, 18}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.d);
    set_step(0);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 3);
    // All bits set, so the expected 0xFFFFFFFD shows that bit 1 is cleared and the others are
    // kept.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x31000);
    // The goal is built from the low half of the yaw plus the wanted difference, with stray high
    // bits on both yaw and answer that must not affect the choice.
    yaw_answer = 0x70000 | ((0x1000 + c.d) & 0xFFFF);
    run(em::em33_action_pivot_to_point::address);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TURN_GOAL), (0x1000 + c.d) & 0xFFFF);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].fn, gt::yaw_between_points::address);
    EXPECT_EQ(log[1], motion(c.record));
  }
}

TEST_F(Em33TurnTest, PivotTurnsBySnapOrStep) {
  struct Case {
    // 1018 selects the quarter-turn step and frame; 1001 stands for any other motion id, which
    // gets the half-turn values.
    u32 motion_id, yaw, d, yaw_after;
    f32 frame;
  };
  // quarter step 0x4000 / 13 = 1260, half step 0x8000 / 15 = 2184
  const Case CASES[] = {
      {1018, 0x1000, 1259, 0x1000 + 1259, 26.0f},           // within a step: snaps
      {1018, 0x1000, 1260, 0x1000 + 1260, 26.0f},           // exactly a step ahead: steps, reaching it
      {1018, 0x1000, 0x10000 - 1260, 0x1000 - 1260, 26.0f}, // exactly a step behind: snaps
      {1018, 0x1000, 5000, 0x1000 + 1260, 26.0f},
      {1018, 0x1000, 0x9000, 0x1000 - 1260, 26.0f},
      {1001, 0x1000, 5000, 0x1000 + 2184, 30.0f},
      {1001, 0x1000, 2183, 0x1000 + 2183, 30.0f},
      {1001, 0x0100, 0x8000, (0x0100 - 2184) & 0xFFFF, 30.0f},  // reduced to 16 bits
      {1001, 0x2FF00, 0x0200, 0x0100, 30.0f},                   // snap stores the goal word
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.motion_id * 100000 + c.d);
    set_step(1);
    reached = 0;
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, c.motion_id);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, c.yaw);
    // The snap test adds one step to the difference and compares with two. At 1260 ahead the sum
    // is 2520, not below 2520, so the yaw steps; at 1260 behind the sum wraps to 0 and the yaw
    // snaps. Both land on the goal.
    psp_store_u32(ACTOR + GAME_ACTOR_TURN_GOAL, (c.yaw + c.d) & 0xFFFF);
    run(em::em33_action_pivot_to_point::address);
    EXPECT_EQ(yaw(), c.yaw_after);
    EXPECT_EQ(frame_asked, c.frame);
    EXPECT_EQ(step(), 1u);
  }
  // The last case left step 1 in place; once the frame is reported as reached, the handler moves
  // on to step 2.
  reached = 1;
  run(em::em33_action_pivot_to_point::address);
  EXPECT_EQ(step(), 2u);
  // gated: nothing at all
  set_step(1);
  // A value other than 1 shows that a nonzero gate byte of 0x80 blocks too. The quarter turn still
  // owed below would move the yaw if the gate were ignored.
  psp_store_u8(ACTOR + GAME_ACTOR_ANIMATION_GATE, 0x80);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0);
  psp_store_u32(ACTOR + GAME_ACTOR_TURN_GOAL, 0x4000);
  run(em::em33_action_pivot_to_point::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(yaw(), 0u);
  EXPECT_EQ(step(), 1u);
  // step 2 finishes once the motion has run out
  set_step(2);
  playing(true);
  run(em::em33_action_pivot_to_point::address);
  EXPECT_TRUE(log.empty());
  playing(false);
  run(em::em33_action_pivot_to_point::address);
  EXPECT_EQ(step(), 3u);
  EXPECT_TRUE(finished());
}

}  // namespace
