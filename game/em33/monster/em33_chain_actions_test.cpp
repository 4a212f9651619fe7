/*
 * Runs the em33 monster's action functions one call at a time in emulated guest memory and checks
 * what each call did. An action is a small state machine: a step number kept in the actor selects
 * the code to run, and the end of a motion, a timer or a landing moves it on. The fixture replaces
 * the game functions the actions call with fakes that record their arguments and, where a test
 * needs it, change the actor or return a value the test chose. A test sets the step and actor
 * fields, calls the action, then reads back the step, the fields and the recorded calls. State
 * stays in the actor between calls, so the order of the calls within a test matters.
 */
#include <bit>
#include <cmath>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em33.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em33/em33_monster.h"

namespace em = game::em33;
namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 ACTOR = monster_test::MONSTER;
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 CHANGER = 0x08C18000;  // the change-action method, faked
constexpr u32 COLLISION_MAP = 0x08B20000;

// One faked call: the guest address of the function and its four integer argument registers on
// entry. A function that takes fewer arguments leaves stale values in the rest, so the tests
// either compare single fields or copy the logged register into the expected value.
struct Call {
  u32 fn, a0, a1, a2, a3;
  bool operator==(const Call&) const = default;
};

// Shared by the tests below. The fakes are keyed by guest address and write to one log in call
// order, so the position in the log proves the order of the calls. The plain members after the log
// are the answers the fakes give, or what they captured.
class Em33ChainTest : public monster_test::MonsterTest {
 protected:
  std::vector<Call> log;
  // Returned in V0 by the faked turn toward the target; nonzero means the turn is done.
  u32 approach_result = 0;
  // Returned in V0 by the faked frame test; 1 tells the leap that its frame has come.
  u32 reached = 0;
  // Height the faked floor lookup stores through its fourth argument.
  f32 floor = 0.0f;
  // The frame passed to the faked frame test. It travels in a float register, which Call does not
  // hold.
  f32 frame_asked = 0;

  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em33::kit_register_module, VTABLE, CHANGER);
    // The leap passes this pointer on as the first argument of the floor lookup, and the flight
    // test compares it.
    psp_store_u32(COLLISION_MAP_PTR, COLLISION_MAP);
    for (const u32 fn : {u32{gt::actor_set_motion::address}, u32{em::em33_return_to_rest::address},
                         u32{gt::actor_begin_action::address}, u32{gt::actor_set_byte_975::address},
                         u32{gt::kind_scaled_behaviour_call::address}, CHANGER}) {
      // The address is captured by value because the loop variable is gone by the time the fake
      // runs. These fakes leave V0 as it was.
      fake_fn(fn, [this, fn] { log_call(fn); });
    }
    fake_fn(gt::actor_turn_toward_target_smoothed::address, [this] {
      log_call(gt::actor_turn_toward_target_smoothed::address);
      reg(R_V0) = approach_result;
    });
    fake_fn(ge::actor_clear_velocity_acceleration::address, [this] {
      log_call(ge::actor_clear_velocity_acceleration::address);
      // Really zeroes the 32 bytes from the velocity on, so a speed that an action wrote before
      // this call would be lost and the test would notice.
      for (u32 o = GAME_ACTOR_VELOCITY; o < GAME_ACTOR_VELOCITY + 32; o += 4) psp_store_u32(reg(R_A0) + o, 0);
    });
    // the move along y only (no turn): position + velocity, then velocity + acceleration
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      log_call(gt::actor_move_and_accelerate::address);
      const u32 a = reg(R_A0);
      // Steps x, y and z by the same rule. The position takes the old velocity before the
      // acceleration changes it: from y 0 with speed 30 and acceleration -10, the first move gives
      // y 30 and speed 20, the second y 50.
      for (u32 i = 0; i < 12; i += 4) {
        psp_store_float(a + GAME_ACTOR_POSITION + i,
                        psp_load_float(a + GAME_ACTOR_POSITION + i) + psp_load_float(a + GAME_ACTOR_VELOCITY + i));
        psp_store_float(a + GAME_ACTOR_VELOCITY + i,
                        psp_load_float(a + GAME_ACTOR_VELOCITY + i) + psp_load_float(a + GAME_ACTOR_ACCELERATION + i));
      }
    });
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      log_call(ge::animation_frame_reached_test::address);
      // f12 carries the first float argument in the MIPS calling convention.
      frame_asked = guest_regs.f[12];
      reg(R_V0) = reached;
    });
    fake_fn(gs::collision_floor_height_for_actor::address, [this] {
      log_call(gs::collision_floor_height_for_actor::address);
      // The height comes back through the pointer in A3, not in V0.
      psp_store_float(reg(R_A3), floor);
    });
  }

  // Reads the registers as they stand, so a fake calls it first, before its own work can change
  // them.
  void log_call(u32 fn) { log.push_back({fn, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); }
  // Bit 0 of the layer flags is what the actions read as "the motion is still playing"; 0x2000
  // stays set either way, so only that bit differs.
  void playing(bool on) { psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, on ? 0x2001 : 0x2000); }
  f32 f(u32 off) const { return psp_load_float(ACTOR + off); }
  // Makes one call of an action. The log is emptied first, so what a test reads afterwards belongs
  // to this call alone. Tests of actions without a second argument leave a junk value in A1.
  void run(u32 fn, u32 a1 = 0xDEAD0101) {
    log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    call(fn);
  }
  // Keeps only the order of the calls, for checks where the arguments do not matter.
  std::vector<u32> fns() const {
    std::vector<u32> out;
    for (const Call& c : log) out.push_back(c.fn);
    return out;
  }
  // The expected motion start. Comparing with it checks all four arguments, so the default zeros
  // for blend and start are asserted too.
  static Call motion(u32 record, u32 blend = 0, u32 start = 0) {
    return {gt::actor_set_motion::address, ACTOR, record, blend, start};
  }
  // True if the last call was the return to rest for this actor. It says nothing of earlier calls,
  // so tests that need it to be the sole call also check the log size.
  bool finished() const { return !log.empty() && log.back().fn == em::em33_return_to_rest::address && log.back().a0 == ACTOR; }
  bool has(u32 fn) const {
    for (const Call& c : log)
      if (c.fn == fn) return true;
    return false;
  }
};

// Covers the actions that play one or two motions and then return to rest, all driven by one
// table.
TEST_F(Em33ChainTest, ChainMembersPlayTheirMotionsInOrder) {
  // One row: the action, its first motion, its second motion (0 for none), the start value passed
  // with the second, and whether step 0 also calls actor_begin_action. Thus 17, 14, 26 plays
  // motion 17, then motion 14 with start 26.
  struct Member {
    u32 fn, first, second, start;
    bool begins;
  };
  const Member MEMBERS[] = {
      {em::em33_action_play_38::address, 38, 0, 0, false},     {em::em33_action_play_17_14::address, 17, 14, 26, false},
      {em::em33_action_play_20_24::address, 20, 24, 8, false}, {em::em33_action_play_60::address, 60, 0, 0, true},
      {em::em33_action_play_61::address, 61, 0, 0, true},      {em::em33_action_play_65_64::address, 65, 64, 0, true},
  };
  for (const Member& m : MEMBERS) {
    SCOPED_TRACE(m.first);
    set_step(0);
    run(m.fn);
    EXPECT_EQ(step(), 1u);
    ASSERT_GE(log.size(), 1u);
    EXPECT_EQ(log[0], motion(m.first));
    if (m.begins) {
      ASSERT_EQ(log.size(), 2u);
      EXPECT_EQ(log[1].fn, gt::actor_begin_action::address);
      EXPECT_EQ(log[1].a0, ACTOR);
    } else {
      EXPECT_EQ(log.size(), 1u);
    }
    playing(true);
    run(m.fn);
    // While the motion plays, the action makes no logged call.
    EXPECT_TRUE(log.empty());
    playing(false);
    run(m.fn);
    EXPECT_EQ(step(), 2u);
    // The step at which the action is over: 2 with one motion, because the call that sees it end
    // also returns to rest, and 3 with two.
    u32 last = 2;
    if (m.second != 0) {
      EXPECT_EQ(log, (std::vector<Call>{motion(m.second, 0, m.start)}));
      playing(true);
      run(m.fn);
      EXPECT_TRUE(log.empty());
      playing(false);
      run(m.fn);
      EXPECT_EQ(step(), 3u);
      last = 3;
    }
    EXPECT_TRUE(finished());
    EXPECT_EQ(log.size(), 1u);
    // From the last step on, the action must do nothing and leave the step alone; 200 stands for a
    // step far outside the used range.
    for (const u32 later : {last, last + 1, 200u}) {
      set_step(later);
      run(m.fn);
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(step(), later);
    }
  }
}

// With a target, step 1 ends only when the turn reports success and the motion is over. The two
// variants behave alike here.
TEST_F(Em33ChainTest, ApproachWaitStartsClearsAndWaitsForTarget) {
  for (const u32 fn : {u32{em::em33_action_approach_wait_a::address}, u32{em::em33_action_approach_wait_b::address}}) {
    SCOPED_TRACE(fn);
    set_step(0);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    // All bits set, so that the result below shows that bit 1 alone is cleared.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    run(fn);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(log, (std::vector<Call>{motion(43)}));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
    // with a target: the approach, and the timer untouched
    psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 1);
    // An arbitrary value that must still be 7 after the approach, which shows that this branch
    // does not count.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 7);
    // The motion is over but the turn is not, so the step stays 1. The next call tries the
    // reverse.
    approach_result = 0;
    playing(false);
    run(fn);
    EXPECT_EQ(step(), 1u);
    ASSERT_EQ(log.size(), 1u);
    // The fourth register is copied from the log, which leaves it unchecked.
    EXPECT_EQ(log[0], (Call{gt::actor_turn_toward_target_smoothed::address, ACTOR, 64, 1, log[0].a3}));
    approach_result = 1;
    playing(true);
    run(fn);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(log.size(), 1u);
    playing(false);
    run(fn);
    EXPECT_EQ(step(), 2u);
    // The turn is still called in the frame that moves on, so the start of motion 45 is the second
    // entry.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], motion(45));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 7u);
    playing(true);
    run(fn);
    EXPECT_TRUE(log.empty());
    playing(false);
    run(fn);
    EXPECT_EQ(step(), 3u);
    EXPECT_TRUE(finished());
  }
}

// Without a target, the timer takes the place of the turn: step 1 ends when the timer has run out
// and the motion is over.
TEST_F(Em33ChainTest, ApproachWaitWithoutTargetCountsTheTimer) {
  for (const u32 fn : {u32{em::em33_action_approach_wait_a::address}, u32{em::em33_action_approach_wait_b::address}}) {
    SCOPED_TRACE(fn);
    psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 0);
    set_step(1);
    // The first call brings the timer from 2 to 1. The motion is already over, but the time left
    // holds the action in step 1.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 2);
    playing(false);
    run(fn);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 1u);
    EXPECT_TRUE(log.empty());
    // the timer at 0 and the motion still playing: it keeps falling
    playing(true);
    // The timer passes zero and wraps to 0xFFFFFFFF, then 0xFFFFFFFE. That must still count as run
    // out, as a signed value at or below zero does; otherwise the call after the loop could not
    // move on.
    for (const u32 left : {0u, 0xFFFFFFFFu, 0xFFFFFFFEu}) {
      run(fn);
      EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), left);
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(step(), 1u);
    }
    playing(false);
    run(fn);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(log, (std::vector<Call>{motion(45)}));
  }
}

TEST_F(Em33ChainTest, ApproachWaitPairDifferInWhenTheModeByteIsCleared) {
  // a motion start that sets +640 shows the order of the clear and the motion
  fake_fn(gt::actor_set_motion::address, [this] {
    log_call(gt::actor_set_motion::address);
    psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, 9);
  });
  set_step(0);
  run(em::em33_action_approach_wait_a::address);
  // Variant a clears the byte before it starts the motion, so the 9 written by the motion start
  // survives.
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 9u);
  set_step(0);
  run(em::em33_action_approach_wait_b::address);
  // Variant b clears it after the motion start, so the 9 is wiped.
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
}

// Follows the hop through its steps: 0 takes off, 1 flies, 2 rests for 90 calls, 3 plays motion
// 64, and 4 is idle.
TEST_F(Em33ChainTest, HopFliesLandsRestsAndRecovers) {
  // The variant is read as 16 bits: 0x10001 acts as 1 and 0x10000 as 0.
  for (const u32 variant : {0u, 1u, 0x10001u, 0x10000u}) {
    SCOPED_TRACE(variant);
    set_step(0);
    // Nonzero start values make the clears visible; a field that was already zero would prove
    // nothing.
    psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 2);
    psp_store_float(ACTOR + GAME_ACTOR_VELOCITY, 3.0f);
    psp_store_u32(ACTOR + EM33_MONSTER_MOVE_ANGLE_X, 0x1234);
    psp_store_u32(ACTOR + EM33_MONSTER_MOVE_ANGLE_Z, 0x5678);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 0.0f);
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 0.0f);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION + 8, 0.0f);
    run(em::em33_action_hop::address, variant);
    EXPECT_EQ(step(), 1u);
    // Only variant 1 clears the gauge event; the others leave the 2.
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), (variant & 0xFFFF) == 1 ? 0u : 2u);
    EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_set_motion::address, ge::actor_clear_velocity_acceleration::address,
                                       gt::actor_begin_action::address}));
    EXPECT_EQ(log[0], motion(62));
    EXPECT_EQ(f(GAME_ACTOR_VELOCITY), 0.0f);
    // The lift is the y part of the velocity and the forward speed its z part, as the faked move
    // shows. Both must be written after the clear.
    EXPECT_EQ(f(GAME_ACTOR_LIFT_A), 17.0f);
    EXPECT_EQ(f(GAME_ACTOR_FORWARD_SPEED), -20.0f);
    EXPECT_EQ(f(GAME_ACTOR_ACCELERATION), 0.0f);
    // The bits of -2.38 for y and, below, 0.11 for z. Comparing bits also catches an error in the
    // last place.
    EXPECT_EQ(std::bit_cast<u32>(f(GAME_ACTOR_ACCELERATION + 4)), 0xC01851ECu);
    EXPECT_EQ(std::bit_cast<u32>(f(GAME_ACTOR_ACCELERATION + 8)), 0x3DE147AEu);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM33_MONSTER_MOVE_ANGLE_X), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM33_MONSTER_MOVE_ANGLE_Z), 0u);
    // flight on level ground: the 16th move lands; z's drag stays while the drift is negative
    u32 moves = 0;
    // The limit of 40 ends the loop if the hop never lands.
    while (step() == 1 && moves < 40) {
      // A new yaw for every call shows that the move angle is copied afresh each time, not just at
      // take-off.
      psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x100 + moves);
      run(em::em33_action_hop::address, variant);
      ++moves;
      ASSERT_GE(log.size(), 1u);
      EXPECT_EQ(log[0], (Call{gt::actor_move_and_accelerate::address, ACTOR, ACTOR + EM33_MONSTER_MOVE_ANGLE_X,
                              log[0].a2, log[0].a3}));
      EXPECT_EQ(psp_load_u32(ACTOR + EM33_MONSTER_MOVE_ANGLE_Y), 0x100 + moves - 1);
    }
    // After n moves y is 17n - 1.19n(n - 1): about 5.1 after 15 and -13.6 after 16, the first at
    // or below the ground at 0. The drift is then about -20 + 16 * 0.11 = -18.24, still negative.
    EXPECT_EQ(moves, 16u);
    EXPECT_EQ(std::bit_cast<u32>(f(GAME_ACTOR_ACCELERATION + 8)), 0x3DE147AEu);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(log.back(), motion(63));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 90u);
    EXPECT_LE(f(GAME_ACTOR_POSITION_Y), 0.0f);  // not snapped to the ground
    // rest: exactly 90 decrements
    for (u32 n = 1; n <= 90; ++n) {
      // The landing call only loads the timer. The first 89 calls here stay in step 2, and the
      // 90th moves to step 3 and starts motion 64 at once.
      run(em::em33_action_hop::address, variant);
      EXPECT_EQ(step(), n < 90 ? 2u : 3u);
    }
    EXPECT_EQ(log, (std::vector<Call>{motion(64)}));
    playing(true);
    run(em::em33_action_hop::address, variant);
    EXPECT_TRUE(log.empty());
    playing(false);
    run(em::em33_action_hop::address, variant);
    EXPECT_EQ(step(), 4u);
    EXPECT_TRUE(finished());
    run(em::em33_action_hop::address, variant);
    EXPECT_TRUE(log.empty());
  }
}

// The drag must slow the drift without driving it the other way, so it is set to zero as soon as
// it no longer opposes the drift.
TEST_F(Em33ChainTest, HopDragStopsOnceDriftCrossesZero) {
  set_step(1);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 100.0f);
  // Far below the monster, so that no case lands and the step stays 1.
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, -1000.0f);
  struct Case {
    // The drag is kept only if its product with the new drift is negative. -1.0 and 0.3 give -0.7,
    // opposite signs, kept; -0.3 and 0.3 give exactly 0, cleared; -0.2 and 0.3 give 0.1, the same
    // sign, cleared. With NaN the comparison is false, so the drag is cleared as well.
    f32 drift, drag;
    bool kept;
  };
  // after the move the drift is drift + drag; the product of the drag and that decides
  // drags whose every byte counts (0.3 is 0x3E99999A)
  const Case CASES[] = {{-1.0f, 0.3f, true}, {-0.3f, 0.3f, false}, {-0.2f, 0.3f, false}, {2.0f, -0.3f, true},
                        {-2.0f, -0.3f, false}, {-2.0f, 0.0f, false}, {-2.0f, NAN, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.drift);
    set_step(1);
    psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, c.drift);
    psp_store_float(ACTOR + GAME_ACTOR_ACCELERATION + 8, c.drag);
    run(em::em33_action_hop::address, 0);
    if (c.kept) {
      EXPECT_EQ(f(GAME_ACTOR_ACCELERATION + 8), c.drag);
    } else {
      // Comparing bits demands positive zero; a float comparison would let negative zero pass.
      EXPECT_EQ(std::bit_cast<u32>(f(GAME_ACTOR_ACCELERATION + 8)), 0u);
    }
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(Em33ChainTest, HopLandsOnHighGroundAtFirstMove) {
  set_step(1);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 17.0f);
  // The first move brings y to 17, exactly the ground height: touching counts as landing.
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 17.0f);
  run(em::em33_action_hop::address, 0);
  EXPECT_EQ(step(), 2u);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 17.0f);
  // Half a unit above the reached height, so the monster ends below the ground and lands too,
  // although it is still rising.
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 17.5f);
  set_step(1);
  run(em::em33_action_hop::address, 0);
  EXPECT_EQ(step(), 2u);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 17.0f);
  // ground under the first move's height: still in the air
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 17.0f);
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 16.5f);
  set_step(1);
  run(em::em33_action_hop::address, 0);
  EXPECT_EQ(step(), 1u);
}

// This action ends on its timer and asks for another action rather than returning to rest.
TEST_F(Em33ChainTest, TimedHoldAsksForActionTenWhenTimerRunsOut) {
  set_step(0);
  psp_store_u8(ACTOR + GAME_ACTOR_FRAME_MARK, 0);
  run(em::em33_action_timed_hold::address);
  EXPECT_EQ(step(), 1u);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].fn, gt::actor_set_byte_975::address);
  EXPECT_EQ(log[0].a0, ACTOR);
  EXPECT_EQ(log[0].a1, 4u);
  EXPECT_EQ(log[1], motion(68));
  EXPECT_EQ(log[2].fn, gt::actor_begin_action::address);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 1u);
  // Loaded after the step 0 call, so the hold lasts exactly three more calls.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 3);
  playing(false);  // the motion's end is not waited for
  for (u32 n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    run(em::em33_action_timed_hold::address);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[1].fn, gt::kind_scaled_behaviour_call::address);
    EXPECT_EQ(log[1].a0, ACTOR);
    EXPECT_EQ(log[1].a1, 2u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 3 - n);
    // The first two calls log two entries; the third brings the timer to 0 and adds the change
    // request.
    EXPECT_EQ(log.size(), n < 3 ? 2u : 3u);
  }
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log.back(), (Call{CHANGER, ACTOR, 0, 10, 4}));
  // In step 2 the request depends on this byte: with 0 only the byte setter is called, with 1 the
  // request is made again and the step stays 2.
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
  run(em::em33_action_timed_hold::address);
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_set_byte_975::address}));
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  run(em::em33_action_timed_hold::address);
  EXPECT_EQ(log.back(), (Call{CHANGER, ACTOR, 0, 10, 4}));
  EXPECT_EQ(step(), 2u);
  set_step(3);
  run(em::em33_action_timed_hold::address);
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_set_byte_975::address}));
  // entered in step 1 with an expired timer: asks at once
  for (const u32 timer : {1u, 0u, 0x80000001u}) {
    set_step(1);
    // The timer is lowered before it is tested, as a signed number: 1 becomes 0, 0 becomes -1, and
    // 0x80000001 becomes the lowest negative value. All three count as run out.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, timer);
    run(em::em33_action_timed_hold::address);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(log.back(), (Call{CHANGER, ACTOR, 0, 10, 4}));
  }
}

// Adds a helper for the leap, whose take-off depends on where the target lies from the monster.
class Em33LeapTest : public Em33ChainTest {
 protected:
  // The monster stands at x 10 and z 20, not at the origin, so a distance taken from the target's
  // coordinates alone would come out wrong. Callers write targets as 10 + dx and 20 + dz.
  void place(f32 y, f32 tx, f32 ty, f32 tz) {
    psp_store_float(ACTOR + GAME_ACTOR_POSITION, 10.0f);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION + 8, 20.0f);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, tx);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4, ty);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, tz);
  }
};

TEST_F(Em33LeapTest, TakeOffComputesLeapTowardHigherTarget) {
  set_step(0);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 5);
  // Must be overwritten by the computed number of moves.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 77);
  place(0.0f, 10.0f + 150.0f, 40.0f, 20.0f + 200.0f);  // 250 away in x-z
  psp_store_u32(ACTOR + EM33_MONSTER_MOVE_ANGLE_X, 0x1111);
  psp_store_u32(ACTOR + EM33_MONSTER_MOVE_ANGLE_Z, 0x3333);
  run(em::em33_action_leap_to_point::address);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_set_motion::address, ge::actor_clear_velocity_acceleration::address}));
  EXPECT_EQ(log[0], motion(20));
  // The distance is sqrt(150 * 150 + 200 * 200) = 250; at 100 a move that is 2.5, cut to 2 whole
  // moves.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 2u);
  EXPECT_EQ(f(GAME_ACTOR_FORWARD_SPEED), 100.0f);
  EXPECT_EQ(f(GAME_ACTOR_ACCELERATION + 4), -10.0f);
  // (1000 + 40 - 0) / 2 is 520, and minus -20 / 2 adds 10. The height difference is 40, from the
  // monster's y to the target's.
  EXPECT_EQ(f(GAME_ACTOR_LIFT_A), (1000.0f + 40.0f - 0.0f) / 2.0f - (-10.0f * 2.0f) / 2.0f);  // 530
  EXPECT_EQ(psp_load_u32(ACTOR + EM33_MONSTER_MOVE_ANGLE_X), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM33_MONSTER_MOVE_ANGLE_Z), 0u);
  // the position and target themselves keep their y
  EXPECT_EQ(f(GAME_ACTOR_POSITION_Y), 0.0f);
  EXPECT_EQ(f(GAME_ACTOR_TARGET_POINT + 4), 40.0f);
}

// A target level with the monster or below it gets fixed speeds, however far away it is. Level
// belongs to this case, as the first height shows.
TEST_F(Em33LeapTest, TargetNotAboveTakesTheFixedHop) {
  for (const f32 ty : {5.0f, 4.0f, -100.0f}) {
    SCOPED_TRACE(ty);
    set_step(0);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 77);
    place(5.0f, 1000.0f, ty, 1000.0f);
    run(em::em33_action_leap_to_point::address);
    EXPECT_EQ(f(GAME_ACTOR_LIFT_A), 75.0f);
    EXPECT_EQ(f(GAME_ACTOR_FORWARD_SPEED), 50.0f);
    EXPECT_EQ(f(GAME_ACTOR_ACCELERATION + 4), -10.0f);
    // No number of moves is computed on this path, so the old timer value stays.
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 77u);
  }
}

TEST_F(Em33LeapTest, UnorderedHeightsAndShortLeaps) {
  // a NaN height counts as a leap to the point
  set_step(0);
  place(NAN, 10.0f + 300.0f, 0.0f, 20.0f);
  run(em::em33_action_leap_to_point::address);
  // 300 / 100 = 3 moves. The lift is not checked, since the NaN height goes into its formula.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 3u);
  EXPECT_EQ(f(GAME_ACTOR_FORWARD_SPEED), 100.0f);
  // under one move away (99.9): T = 0, and the fixed hop keeps the flight bounded
  set_step(0);
  place(0.0f, 10.0f + 99.9f, 50.0f, 20.0f);
  run(em::em33_action_leap_to_point::address);
  // Here the count is computed and stored as 0, unlike for a target that is not above. The lift
  // formula divides by it, so it cannot be used.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 0u);
  EXPECT_EQ(f(GAME_ACTOR_LIFT_A), 75.0f);
  EXPECT_EQ(f(GAME_ACTOR_FORWARD_SPEED), 50.0f);
  EXPECT_EQ(f(GAME_ACTOR_ACCELERATION + 4), -10.0f);
  EXPECT_TRUE(std::isfinite(f(GAME_ACTOR_LIFT_A)));
}

TEST_F(Em33LeapTest, FlightWaitsForTakeOffThenLandsOnTheFloor) {
  set_step(1);
  place(0.0f, 0.0f, 0.0f, 0.0f);
  // Nonzero, so that the freeze to 0 at the asked frame can be seen.
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 30.0f);
  psp_store_float(ACTOR + GAME_ACTOR_ACCELERATION + 4, -10.0f);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 0);
  floor = 5.0f;  // above the monster: still no landing while the take-off plays
  playing(true);
  run(em::em33_action_leap_to_point::address);
  EXPECT_EQ(step(), 1u);
  // No move is logged while the take-off plays, but the floor is looked up already.
  EXPECT_EQ(fns(), (std::vector<u32>{ge::animation_frame_reached_test::address, gs::collision_floor_height_for_actor::address}));
  EXPECT_EQ(log[0].a0, ACTOR + GAME_ACTOR_ANIMATOR);
  EXPECT_EQ(log[0].a1, 0u);
  EXPECT_EQ(frame_asked, 36.0f);
  // The last argument is the actor's own ground height field, so the lookup fills it in directly.
  EXPECT_EQ(log[1], (Call{gs::collision_floor_height_for_actor::address, COLLISION_MAP, ACTOR,
                          ACTOR + GAME_ACTOR_POSITION, ACTOR + GAME_ACTOR_GROUND_HEIGHT}));
  EXPECT_EQ(f(GAME_ACTOR_GROUND_HEIGHT), 5.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(f(GAME_ACTOR_POSITION_Y), 0.0f);
  // the take-off has ended: moves; frame 36 freezes the animation
  floor = -100.0f;
  playing(false);
  reached = 1;
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x4321);
  run(em::em33_action_leap_to_point::address);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(log[0], (Call{gt::actor_move_and_accelerate::address, ACTOR, ACTOR + EM33_MONSTER_MOVE_ANGLE_X,
                          log[0].a2, log[0].a3}));
  EXPECT_EQ(psp_load_u32(ACTOR + EM33_MONSTER_MOVE_ANGLE_Y), 0x4321u);
  // The byte turns to 2 with the first move and goes back to 0 on landing.
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(f(GAME_ACTOR_POSITION_Y), 30.0f);
  EXPECT_EQ(f(GAME_ACTOR_MOTION_SPEED), 0.0f);
  reached = 0;
  u32 moves = 1;
  // Raised only now that the monster is at 30, so the descent has a floor to meet.
  floor = 12.5f;
  while (step() == 1 && moves < 20) {
    run(em::em33_action_leap_to_point::address);
    ++moves;
  }
  // y after n moves = 30n - 5n(n - 1): 30, 50, 60, 60, 50, 30, 0; the 7th is under 12.5
  EXPECT_EQ(moves, 7u);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(f(GAME_ACTOR_POSITION_Y), 12.5f);  // snapped to the floor
  // Landing must undo the freeze, or the landing motion would stand still.
  EXPECT_EQ(f(GAME_ACTOR_MOTION_SPEED), 1.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  // Unlike the other motions of this action, the landing starts with blend 4 and start 10.
  EXPECT_EQ(log.back(), motion(14, 4, 10));
  playing(true);
  run(em::em33_action_leap_to_point::address);
  EXPECT_TRUE(log.empty());
  playing(false);
  run(em::em33_action_leap_to_point::address);
  EXPECT_EQ(step(), 3u);
  EXPECT_TRUE(finished());
  run(em::em33_action_leap_to_point::address);
  EXPECT_TRUE(log.empty());
}

}  // namespace
