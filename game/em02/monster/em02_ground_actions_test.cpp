// The em02 monster's action handlers of groups 0 and 1 and the curve leap: openings, progress
// steps, endings and the every-call stores, the timed actions, the three turns and the leap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em02.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace {

namespace em = game::em02;
namespace gt = game::game_task;
namespace eb = game::eboot;

using monster_test::MONSTER;
// Guest addresses handed to the fixture's monster setup; REQUEST is also where a fake function is
// installed, so a call to it lands in the log.
constexpr u32 VTABLE = 0x08D10000, REQUEST = 0x08D50000;

// Runs one handler at a time against faked callees. Each fake checks the arguments it is given and
// most append a line to the log, so comparing the log checks which calls were made, with what, and
// in what order. The finish functions are faked as well, so any state seen after an ending was
// written by the handler itself.
class Em02GroundActionsTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em02::kit_register_module, VTABLE, REQUEST);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.0f);
    fake_fn(REQUEST, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back("request " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)));
    });
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      log.push_back("motion " + std::to_string(reg(R_A1)));
    });
    // The layer number comes in t0 and is logged before the motion id, so "layer 2 1401" means
    // motion 1401 on layer 2.
    fake_fn(gt::actor_set_layer_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 10u);
      EXPECT_EQ(reg(R_A3), 0u);
      log.push_back("layer " + std::to_string(reg(R_T0)) + " " + std::to_string(reg(R_A1)));
    });
    fake_fn(em::em02_action_finish::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back("finish");
    });
    fake_fn(em::em02_action_finish_to_2_2::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("finish 2 2");
    });
    fake_fn(eb::actor_flags_clear::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0x20000u);
      log.push_back("flags_clear");
    });
    // Answers 1 once the animator's frame is at or past the asked one: with frame at 296 a test
    // for 296 already passes. The asked frame is logged whatever the answer.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("reached " + std::to_string(static_cast<int>(guest_regs.f[12])));
      reg(R_V0) = guest_regs.f[12] <= frame ? 1 : 0;
    });
    // Answers 1 only in the update that covers the asked frame, from frame up to but not including
    // frame + 1. For 134 that is no at frame 133, since 134 is not below 134, and yes at frame
    // 134.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("window " + std::to_string(static_cast<int>(guest_regs.f[12])));
      reg(R_V0) = frame <= guest_regs.f[12] && guest_regs.f[12] < frame + 1.0f ? 1 : 0;
    });
  }

  // Makes one call of a handler at a given step. The log is emptied first, so each expectation
  // covers this call alone, while monster memory carries over from earlier calls unless the test
  // stores it anew.
  void run(u32 handler, u32 step, u32 a1 = 0) {
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step);
    reg(R_A0) = MONSTER;
    reg(R_A1) = a1;
    call(handler);
  }
  // Only bit 0 tells a running motion from an ended one. Bit 15 stays set in both values, so a
  // handler that tested the whole halfword for non-zero would never see the motion end.
  void motion_running(bool on) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, on ? 0x8001 : 0x8000); }

  std::vector<std::string> log;
  // The animator's current frame, as both frame fakes see it.
  f32 frame = 0.0f;
  // What the turn and curve fakes return; a test sets it before the call.
  u32 result = 0;
};

// ---- the one-motion actions ----

TEST_F(Em02GroundActionsTest, OneMotionActionsOpenWaitAndFinish) {
  struct Case {
    u32 handler, record;
  };
  // The smoothed turn opens like the others, with motion 2, but its progress step waits for the
  // turn's result instead of the motion's end.
  const Case cases[] = {{em::em02_action_play_1::address, 1},
                        {em::em02_action_play_30::address, 30},
                        {em::em02_action_play_32::address, 32},
                        {em::em02_action_play_8::address, 8},
                        {em::em02_action_play_8_state2::address, 8},
                        {em::em02_action_turn_smoothed::address, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    // Both seeds differ from what the opening must leave: ground goes from 2 to 0, and the
    // collision flags lose bit 1 alone, 0xFF to 0xFD.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    motion_running(false);  // the opening never looks at the motion
    run(c.handler, 0);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
    EXPECT_EQ(log, std::vector<std::string>{"motion " + std::to_string(c.record)});
  }
  for (const Case& c : cases) {
    // Motion 2 belongs to the smoothed turn, whose ending is checked in
    // TurnsFinishOnALowByteOfOne.
    if (c.record == 2) continue;
    SCOPED_TRACE(c.handler);
    motion_running(true);
    run(c.handler, 1);
    EXPECT_EQ(step(), 1u);
    EXPECT_TRUE(log.empty());
    motion_running(false);
    run(c.handler, 1);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(log, std::vector<std::string>{"finish"});
    // The motion is still ended here, so an empty log shows that step 2 does not finish a second
    // time.
    run(c.handler, 2);
    EXPECT_EQ(step(), 2u);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Em02GroundActionsTest, TheState2ActionKeepsItsByteWhileItRuns) {
  const u32 h = em::em02_action_play_8_state2::address;
  // Step 9 is neither the opening nor the progress step, yet the byte must still become 2: the
  // store belongs to every call, not to a step. The seed of 7 makes each store visible.
  for (u32 s : {0u, 1u, 9u}) {
    SCOPED_TRACE(s);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 7);
    motion_running(true);
    run(h, s);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
  }
  motion_running(false);
  run(h, 1);
  // The call that ends the action must leave 0, not the 2 of the running calls, so the clearing
  // has to come after the every-call store.
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
  EXPECT_EQ(log, std::vector<std::string>{"finish"});
}

// ---- the timed actions ----

TEST_F(Em02GroundActionsTest, LayersTimedStartsOnlyTheLayersThatDiffer) {
  const u32 h = em::em02_action_layers_timed::address;
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  // The motion ids are halfwords, one per layer. Layer 1 already holds 1201 and is left alone;
  // layer 2 holds 1400, which differs from 1401, so it is started.
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 2, 1201);
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 4, 1400);
  run(h, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"layer 0 1001", "layer 2 1401"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);  // not written
  struct Case {
    u32 timer, after, stepped;
  };
  // The end is judged on the timer after the decrement, as a signed value. 1 becomes 0 and ends; 0
  // becomes -1 and ends; 0x80000000 wraps to 0x7FFFFFFF, which is positive, so the action goes on
  // although the timer was negative before.
  const Case cases[] = {{5, 4, 0}, {1, 0, 1}, {0, 0xFFFFFFFF, 1}, {0x80000000, 0x7FFFFFFF, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, c.timer);
    run(h, 1);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), c.after);
    // The action ends through this flag and calls no finish function; the step stays at 1 either
    // way.
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), c.stepped);
    EXPECT_EQ(step(), 1u);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Em02GroundActionsTest, TimedPlay34RequestsAndRunsItsBehaviour) {
  const u32 h = em::em02_action_play_34_timed::address;
  fake_fn(gt::actor_set_byte_975::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 2u);
    log.push_back("975");
  });
  // a2 points to three floats in guest memory, which must hold 0, 100 and 200 at the time of the
  // call.
  fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 51u);
    EXPECT_EQ(psp_load_float(reg(R_A2)), 0.0f);
    EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 100.0f);
    EXPECT_EQ(psp_load_float(reg(R_A2) + 8), 200.0f);
    EXPECT_EQ(guest_regs.f[12], 1.6f);
    log.push_back("behaviour");
  });
  struct Case {
    u32 step, timer, controlled;
    f32 frame;
    std::vector<std::string> log;
    u32 step_after;
  };
  // The byte 975 call and the frame 296 test happen in each row, and the behaviour runs whenever
  // that test passes, even at step 7. The request comes between them: at step 1 when the timer
  // counts down from 1 to 0, which also moves to step 2, and at step 2 only while the controlled
  // byte is set.
  const Case cases[] = {
      {0, 0, 0, 0.0f, {"975", "motion 34", "reached 296"}, 1},
      {1, 5, 0, 300.0f, {"975", "reached 296", "behaviour"}, 1},
      {1, 1, 0, 296.0f, {"975", "request 0 5 3", "reached 296", "behaviour"}, 2},
      {2, 1, 0, 0.0f, {"975", "reached 296"}, 2},
      {2, 1, 1, 0.0f, {"975", "request 0 5 3", "reached 296"}, 2},
      {7, 1, 1, 400.0f, {"975", "reached 296", "behaviour"}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step * 100 + c.timer);
    frame = c.frame;
    // Cleared before each row, so the 2 expected below must come from this very call, at whatever
    // step.
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, c.timer);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c.controlled);
    run(h, c.step);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(step(), c.step_after);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
  }
}

// ---- the turns ----

TEST_F(Em02GroundActionsTest, TurnsFinishOnALowByteOfOne) {
  struct Case {
    u32 result;
    bool done;
  };
  // Only the low byte counts and it must equal 1: 0x101 ends the turn, while 2 does not, although
  // it is non-zero.
  const Case cases[] = {{1, true}, {0x101, true}, {2, false}, {0, false}};
  fake_fn(gt::actor_turn_toward_target_smoothed::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 64u);
    EXPECT_EQ(reg(R_A2), 0u);
    reg(R_V0) = result;
  });
  fake_fn(gt::actor_turn_with_motion::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), EM02_TURN_TABLE);
    reg(R_V0) = result;
  });
  // Both turns get the same results. They differ in the ending: the turn with motion clears the
  // actor flags before it finishes, the smoothed one does not.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    result = c.result;
    run(em::em02_action_turn_smoothed::address, 1);
    EXPECT_EQ(log, c.done ? std::vector<std::string>{"finish"} : std::vector<std::string>{});
    EXPECT_EQ(step(), c.done ? 2u : 1u);
    run(em::em02_action_turn_with_motion::address, 1);
    EXPECT_EQ(log, c.done ? (std::vector<std::string>{"flags_clear", "finish"}) : std::vector<std::string>{});
    EXPECT_EQ(step(), c.done ? 2u : 1u);
  }
}

// The opening leaves the choice of motion to the turn function, so no motion line may appear in
// the log.
TEST_F(Em02GroundActionsTest, TurnWithMotionStartsItsTurn) {
  fake_fn(gt::actor_turn_with_motion_b::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), EM02_TURN_TABLE);
    log.push_back("turn start");
  });
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  run(em::em02_action_turn_with_motion::address, 0);
  EXPECT_EQ(log, std::vector<std::string>{"turn start"});
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
}

// Adds a yaw fake that returns a chosen target, and starts with the motion running so that a
// progress step turns instead of ending.
class Em02TurnToPointTest : public Em02GroundActionsTest {
 protected:
  void SetUp() override {
    Em02GroundActionsTest::SetUp();
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
      reg(R_V0) = target;
    });
    motion_running(true);
  }
  // Makes one progress call from a given state and returns the yaw it leaves. The target is stored
  // straight into the monster's halfword, so no opening is needed first.
  u32 turn(u32 yaw, u32 t, u32 motion, f32 speed) {
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, yaw);
    psp_store_u16(MONSTER + EM02_MONSTER_TURN_YAW, t);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, motion);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, speed);
    run(em::em02_action_turn_to_point::address, 1);
    return psp_load_u32(MONSTER + GAME_ACTOR_YAW);
  }
  u32 target = 0;
};

TEST_F(Em02TurnToPointTest, TheOpeningPicksTheMotionByTheAngle) {
  struct Case {
    u32 target, record;
  };
  // With the yaw at 0 the target is the angle itself, in units of 65536 to a full turn. Up to 8192
  // either way, both limits included, gives motion 6; beyond that, 8193 to 0x7FFF gives 4 and
  // 0x8000 to 0xDFFF gives 3. 0x12000 is cut to 0x2000, which is 8192, hence 6.
  const Case cases[] = {{8192, 6}, {8193, 4}, {0x7FFF, 4}, {0x8000, 3}, {0xDFFF, 3}, {0xE000, 6}, {0, 6},
                        {0x12000, 6}};  // only the low 16 bits are kept
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    target = c.target;
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0);
    run(em::em02_action_turn_to_point::address, 0);
    EXPECT_EQ(log, std::vector<std::string>{"motion " + std::to_string(c.record)});
    EXPECT_EQ(psp_load_u16(MONSTER + EM02_MONSTER_TURN_YAW), c.target & 0xFFFF);
  }
  // the angle is taken from the yaw
  target = 0x9000;
  // 0x9000 less 0x8000 is 0x1000, within 8192, so motion 6; the raw target 0x9000 would have
  // picked motion 3.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x8000);
  run(em::em02_action_turn_to_point::address, 0);
  EXPECT_EQ(log, std::vector<std::string>{"motion 6"});
}

TEST_F(Em02TurnToPointTest, StraightTurnSteps) {
  struct Case {
    u32 yaw, target;
    f32 speed;
    u32 after;
  };
  // A step is 91 times the motion speed, taken the shorter way and stopped at the target: 91 to
  // 100 moves only 9, and speed 2 takes 500 to 682. The yaw wraps at 65536, so 65500 + 91 gives
  // 55. Exactly half a turn, 0x8000, goes downward to 65445, while 0x7FFF goes upward.
  const Case cases[] = {
      {0, 100, 1.0f, 91},        {91, 100, 1.0f, 100},     {0, 91, 1.0f, 91},
      {91, 0, 1.0f, 0},          {92, 0, 1.0f, 1},         {65500, 100, 1.0f, 55},
      {500, 1000, 0.0f, 500},    {500, 500, 0.0f, 500},    {500, 1000, 2.0f, 682},
      {0, 0x8000, 1.0f, 65445},  {0, 0x7FFF, 1.0f, 91},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.yaw << " -> " << c.target << " at " << c.speed);
    EXPECT_EQ(turn(c.yaw, c.target, 1006, c.speed), c.after);
    EXPECT_TRUE(log.empty());
  }
}

// Under motion id 1004 the step is 372 times the speed, so 186 at half speed, and it depends on a
// frame test that id 1006 does not make.
TEST_F(Em02TurnToPointTest, TurningMotionsTurnFasterUpToFrame89) {
  frame = 10.0f;
  EXPECT_EQ(turn(0, 1000, 1004, 1.0f), 372u);
  EXPECT_EQ(log, std::vector<std::string>{"reached 89"});
  EXPECT_EQ(turn(0, 1000, 1004, 0.5f), 186u);
  // At frame 89 the test already passes, so the yaw stays at 0: frame 89 itself no longer turns.
  frame = 89.0f;
  EXPECT_EQ(turn(0, 1000, 1004, 1.0f), 0u);
}

TEST_F(Em02TurnToPointTest, TheGateAndTheMotionEnd) {
  // A set gate holds back the turn and the ending alike, so the step stays at 1 although the
  // motion has ended.
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 1);
  motion_running(false);
  EXPECT_EQ(turn(0, 1000, 1006, 1.0f), 0u);
  EXPECT_EQ(step(), 1u);
  EXPECT_TRUE(log.empty());
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 0);
  // With the gate open, an ended motion finishes the action without a last turn: the yaw stays at
  // 0 instead of moving to 91.
  EXPECT_EQ(turn(0, 1000, 1006, 1.0f), 0u);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log, (std::vector<std::string>{"flags_clear", "finish"}));
  run(em::em02_action_turn_to_point::address, 2);
  EXPECT_TRUE(log.empty());
}

// ---- the leap ----

TEST_F(Em02GroundActionsTest, LeapOpensByVariant) {
  fake_fn(em::em02_substate_set::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 0u);
    log.push_back("substate");
  });
  // The variant arrives in a1. Variant 1 opens already airborne, with ground 2, and clears the
  // actor flags before the motion starts; variant 0 opens with ground 0 and leaves those flags
  // alone.
  for (u32 v : {0u, 1u}) {
    SCOPED_TRACE(v);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 7);
    psp_store_u8(MONSTER + EM02_MONSTER_FLIGHT_MARK, 7);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 2);
    run(em::em02_action_play_9_move::address, 0, v);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), v ? 2u : 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM02_MONSTER_FLIGHT_MARK), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0u);
    EXPECT_EQ(log, v ? (std::vector<std::string>{"flags_clear", "motion 9", "substate"})
                     : (std::vector<std::string>{"motion 9", "substate"}));
  }
}

TEST_F(Em02GroundActionsTest, LeapMovesFromFrame134UntilACurveEnds) {
  fake_fn(em::em02_move_on_curves::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    log.push_back("curves");
    reg(R_V0) = result;
  });
  const u32 h = em::em02_action_play_9_move::address;
  // One frame short of the window, so the curves must not be called yet.
  frame = 133.0f;
  run(h, 1, 1);  // the variant does not reach the frame test's layer
  EXPECT_EQ(log, std::vector<std::string>{"window 134"});
  EXPECT_EQ(step(), 1u);
  frame = 134.0f;
  // Non-zero on purpose: the call that starts the movement must go to step 2 without finishing,
  // even though the curves report an end.
  result = 6;  // not looked at on this call
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
  run(h, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"window 134", "curves"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  result = 0;
  // From step 2 on the frame is no longer tested; the curves run on each call, and a result of 0
  // keeps the leap going.
  run(h, 2);
  EXPECT_EQ(log, std::vector<std::string>{"curves"});
  EXPECT_EQ(step(), 2u);
  result = 4;
  run(h, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"curves", "finish 2 2"}));
  EXPECT_EQ(step(), 3u);
  run(h, 3);
  EXPECT_TRUE(log.empty());
}

}  // namespace
