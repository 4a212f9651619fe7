// The em75 first ground actions: the resting waits, the single-motion actions with the kind's
// effect frame, the turn on the spot, the timed and layer-1 motions and the parameter-row switch.
#include "game/em75/actions/action_test_fixture.h"

namespace {

using namespace em75_action_test;

// Runs each action one call at a time on a monster in guest memory and checks the calls it made,
// its step byte and the fields it wrote. Fakes stand in for the callees and append to the log,
// which holds only the latest run's calls, while running, controlled, window and reached choose
// what the action is told about motions, gate and frames. Steps, timers and fake answers carry
// over from one run to the next, so the order of lines within a test matters.
class GroundActionsTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    motions();
    finishes();
    frame_tests();
  }
};

// The first row has layers 0 and 2 on other motions, 1005 and 1402, so they are put back on 1001
// and 1401, while layer 1 already plays 1201 and gets no call. The second row starts nothing, and
// the step still moves on to 1.
TEST_F(GroundActionsTest, IdleWaitStartsOnlyTheLayersNotOnMotionOne) {
  struct Case {
    u32 codes[3];
    Log want;
  };
  const Case cases[] = {
      {{1005, 1201, 1402}, {{"layer 0", 1001}, {"layer 2", 1401}}},
      {{1001, 1201, 1401}, {}},
      {{0, 0, 0}, {{"layer 0", 1001}, {"layer 1", 1201}, {"layer 2", 1401}}},
  };
  for (const Case& c : cases) {
    for (u32 l = 0; l < 3; ++l) psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 2 * l, c.codes[l]);
    // Every low bit starts set, so 0xFD afterwards proves that bit 0x2 is cleared and its
    // neighbours are kept.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    set_step(0);
    run(em::em75_idle_wait::address);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
  }
}

// The flag goes up on the call that brings the timer to 0: 2 becomes 1 without it, then 0 with it.
// The count doesn't stop there, as the third call takes it to -1.
TEST_F(GroundActionsTest, IdleWaitCountsTheTimerDown) {
  set_step(1);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 2);
  run(em::em75_idle_wait::address);
  EXPECT_EQ(timer(), 1);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 0u);
  run(em::em75_idle_wait::address);
  EXPECT_EQ(timer(), 0);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
  run(em::em75_idle_wait::address);
  EXPECT_EQ(timer(), -1);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);  // set again
  set_step(2);
  run(em::em75_idle_wait::address);
  EXPECT_EQ(timer(), -1);
  EXPECT_TRUE(log.empty());
}

// Step 1 waits for the motion to end and step 2 for the gate, so an open gate during the motion is
// no use, and a motion ending at a closed gate moves to step 2 without a finish.
TEST_F(GroundActionsTest, RestStandWaitsForTheMotionAndTheGate) {
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 3);
  run(em::em75_rest_stand::address);
  EXPECT_EQ(log, (Log{{"motion", 1}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  running(true);
  controlled(1);
  run(em::em75_rest_stand::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(), 1u);
  running(false);
  controlled(0);
  run(em::em75_rest_stand::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(), 2u);
  controlled(1);
  run(em::em75_rest_stand::address);
  EXPECT_EQ(log, (Log{{"finish", 0}}));
  EXPECT_EQ(step(), 3u);
  // The motion's end and an open gate on one call: the finish in that call.
  set_step(1);
  run(em::em75_rest_stand::address);
  EXPECT_EQ(log, (Log{{"finish", 0}}));
  run(em::em75_rest_stand::address);
  EXPECT_TRUE(log.empty());
}

// The first call sets the timer to 60 and the next 60 count it down, which makes 61. With the gate
// open the finish comes in the very call that reaches 0.
TEST_F(GroundActionsTest, RestFlaggedHoldsSixtyFramesAndStopsAtZero) {
  logged(eb::actor_flags_set::address, "flags");
  controlled(1);
  run(em::em75_rest_flagged::address);
  EXPECT_EQ(log, (Log{{"flags", 0x20000}}));
  EXPECT_EQ(timer(), 60);
  u32 calls = 1;
  while (step() == 1 && calls < 100) {
    run(em::em75_rest_flagged::address);
    ++calls;
  }
  EXPECT_EQ(calls, 61u);
  EXPECT_EQ(log, (Log{{"finish", 0}}));
  EXPECT_EQ(timer(), 0);
  // A closed gate waits with the timer at 0.
  set_step(1);
  controlled(0);
  run(em::em75_rest_flagged::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(timer(), 0);
  // A timer already below 0 counts as run out and isn't decremented, where the idle wait keeps
  // counting below 0.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 0xFFFFFFFB);  // -5 stays
  controlled(1);
  run(em::em75_rest_flagged::address);
  EXPECT_EQ(timer(), -5);
  EXPECT_EQ(log, (Log{{"finish", 0}}));
}

TEST_F(GroundActionsTest, SingleMotionsPlayOutAndFinish) {
  struct Case {
    u32 fn, kind, motion;
  };
  const Case cases[] = {{em::em75_motion51_once::address, 75, 51},
                        {em::em75_motion80_once::address, 88, 80},
                        {em::em75_motion_with_class23::address, 12, 46}};
  for (const Case& c : cases) {
    set_kind(c.kind);
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x7);
    run(c.fn);
    EXPECT_EQ(log, (Log{{"motion", c.motion}}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x5u);
    running(true);
    run(c.fn);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), 1u);
    running(false);
    run(c.fn);
    EXPECT_EQ(log, (Log{{"finish", 0}}));
    EXPECT_EQ(step(), 2u);
    run(c.fn);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(GroundActionsTest, TheKindsEffectFrame) {
  std::vector<f32> sizes;
  fake_fn(em::em75_spawn_class23_on_entity::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 0u);
    sizes.push_back(guest_regs.f[12]);
    log.push_back({"class23", 0});
  });
  struct Case {
    u32 kind, motion, frame;
    f32 size;
  };
  // Kind 81 has its own motion and frame; 76 and 88 share motion 46 with 75 but spawn at frame 222
  // instead of 116, with the size 1.8 instead of 1.
  const Case cases[] = {{75, 46, 116, 1.0f}, {81, 54, 128, 1.0f}, {76, 46, 222, 1.8f}, {88, 46, 222, 1.8f}};
  for (const Case& c : cases) {
    set_kind(c.kind);
    set_step(0);
    run(em::em75_motion_with_class23::address);
    EXPECT_EQ(log, (Log{{"motion", c.motion}})) << c.kind;
    running(true);
    window = [](f32) { return 0u; };
    run(em::em75_motion_with_class23::address);
    EXPECT_EQ(log, (Log{{"window", c.frame}})) << c.kind;
    window = [](f32) { return 2u; };  // only exactly 1 counts
    run(em::em75_motion_with_class23::address);
    EXPECT_EQ(log, (Log{{"window", c.frame}})) << c.kind;
    window = [](f32) { return 1u; };
    running(false);  // the effect first, then the finish in the same call
    // Unlike the log, this list isn't emptied by run, so it is cleared here to count one spawn for
    // each kind.
    sizes.clear();
    run(em::em75_motion_with_class23::address);
    EXPECT_EQ(log, (Log{{"window", c.frame}, {"class23", 0}, {"finish", 0}})) << c.kind;
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0], c.size);
  }
}

TEST_F(GroundActionsTest, GroundTurnTakesTheShorterWay) {
  u32 target = 0;
  logged(gt::yaw_between_points::address, "yaw", [&] {
    EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
    EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
    reg(R_V0) = target;
  });
  struct Case {
    u32 yaw, target;
    std::vector<u32> yaws;
  };
  // A call turns by at most 0x200, and a smaller gap is closed at once. From 0x1000 to 0x0DFF the
  // gap is 0x201: one full step to 0x0E00, then the last unit. From 0xFF00 to 0x0300 the way up is
  // 0x400, through zero: 0x0100, 0x0300, then it holds. Exactly half a turn, 0 to 0x8000, goes
  // downward.
  const Case cases[] = {
      {0, 0x0100, {0x0100, 0x0100}},
      {0, 0x8000, {0xFE00, 0xFC00, 0xFA00}},
      {0xFF00, 0x0300, {0x0100, 0x0300, 0x0300}},
      {0x1000, 0x11FF, {0x11FF}},
      {0x1000, 0x0E00, {0x0E00}},
      {0x1000, 0x0DFF, {0x0E00, 0x0DFF}},
      {0x1000, 0x1201, {0x1200, 0x1201}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    target = 0x30000 | c.target;  // only the low 16 bits are kept
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    set_step(0);
    run(em::em75_ground_turn_action::address);
    EXPECT_EQ(log, (Log{{"motion", 54}, {"yaw", MONSTER + GAME_ACTOR_POSITION}}));
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), c.target);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
    for (u32 y : c.yaws) {
      run(em::em75_ground_turn_action::address);
      // Read as a whole word, so a step below 0 must be stored as 0xFE00, with no bits above the
      // low 16.
      EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), y);
      EXPECT_EQ(log, (Log{{"reached", 60}}));
    }
  }
  // Frame 60 ends the turning, the motion's end the action, into resting action 2.
  reached = [](f32) { return 1u; };
  run(em::em75_ground_turn_action::address);
  EXPECT_EQ(step(), 2u);
  running(true);
  run(em::em75_ground_turn_action::address);
  EXPECT_TRUE(log.empty());
  running(false);
  run(em::em75_ground_turn_action::address);
  EXPECT_EQ(log, (Log{{"finish", 2}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 0u);
}

TEST_F(GroundActionsTest, TimedMotion20) {
  logged(gt::actor_emit_object_and_sound::address, "emit", [this] {
    EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
    EXPECT_EQ(reg(R_A2), 0u);
  });
  logged(gt::actor_begin_action::address, "begin");
  for (u32 kind : {75u, 81u, 76u, 88u}) {
    set_kind(kind);
    set_step(0);
    run(em::em75_timed_motion20_action::address);
    std::vector<std::string> names;
    for (const Call& c : log) names.push_back(c.what);
    const bool emits = kind == 75 || kind == 81;
    EXPECT_EQ(names, emits ? (std::vector<std::string>{"motion", "emit", "begin"}) : (std::vector<std::string>{"motion", "begin"}))
        << kind;
    EXPECT_EQ(log.front(), (Call{"motion", 20}));
    EXPECT_EQ(timer(), 180);
  }
  // Goes on from the last kind's step 0 call, which counts as the first: 180 more run the timer
  // out, and the last of them starts motion 21.
  u32 calls = 1;
  while (step() == 1 && calls < 400) {
    run(em::em75_timed_motion20_action::address);
    ++calls;
  }
  EXPECT_EQ(calls, 181u);
  EXPECT_EQ(log, (Log{{"motion", 21}}));
  running(true);
  run(em::em75_timed_motion20_action::address);
  EXPECT_TRUE(log.empty());
  running(false);
  run(em::em75_timed_motion20_action::address);
  EXPECT_EQ(log, (Log{{"finish", 0}}));
  EXPECT_EQ(step(), 2u);  // left for the action change
}

// The variant picks the motion by its low byte: 0 gives 24, 1 gives 25, and 0x100 counts as 0.
// With 2 no motion starts, but layers 0 and 2 are still put on their base motions and the step
// still moves on.
TEST_F(GroundActionsTest, Layer1MotionAndTheBaseLayers) {
  logged(em::em75_layer_base_motion_start::address, "base");
  struct Case {
    u32 variant;
    Log want;
  };
  const Case cases[] = {
      {0, {{"motion", 24}, {"layer 0", 1001}, {"layer 2", 1401}, {"base", 0}, {"base", 2}}},
      {1, {{"motion", 25}, {"layer 0", 1001}, {"layer 2", 1401}, {"base", 0}, {"base", 2}}},
      {0x100, {{"motion", 24}, {"layer 0", 1001}, {"layer 2", 1401}, {"base", 0}, {"base", 2}}},
      {2, {{"layer 0", 1001}, {"layer 2", 1401}, {"base", 0}, {"base", 2}}},
  };
  for (const Case& c : cases) {
    set_step(0);
    run(em::em75_layer1_motion_action::address, c.variant);
    EXPECT_EQ(log, c.want) << c.variant;
    EXPECT_EQ(step(), 1u);
  }
  // Layer 1 carries the action's motion, so its end decides: with layer 1 running and layer 0
  // ended there is no finish, and the reverse finishes.
  running(true, 1);
  running(false, 0);
  run(em::em75_layer1_motion_action::address);
  EXPECT_EQ(log, (Log{{"base", 0}, {"base", 2}}));
  running(false, 1);
  running(true, 0);
  run(em::em75_layer1_motion_action::address);
  EXPECT_EQ(log, (Log{{"finish", 0}, {"base", 0}, {"base", 2}}));
  EXPECT_EQ(step(), 2u);
  // The base calls for layers 0 and 2 are made even on a call after the finish.
  run(em::em75_layer1_motion_action::address);
  EXPECT_EQ(log, (Log{{"base", 0}, {"base", 2}}));
}

// The 975 call with 3 comes first on each run, whatever the step. Frame 200 triggers the first
// request for action 11, and step 2 repeats it on each call while the monster is controlled.
TEST_F(GroundActionsTest, EnterRow1AsksForAction11AndRepeatsWhileHeld) {
  logged(gt::actor_set_byte_975::address, "975");
  logged(gt::actor_set_1604_from_kind::address, "1604");
  logged(gt::actor_load_kind_params::address, "params");
  run(em::em75_enter_row1_action::address);
  EXPECT_EQ(log, (Log{{"975", 3}, {"motion", 58}, {"1604", 1}, {"params", 1}}));
  run(em::em75_enter_row1_action::address);
  EXPECT_EQ(log, (Log{{"975", 3}, {"window", 200}}));
  EXPECT_EQ(step(), 1u);
  window = [](f32 f) { return f == 200.0f ? 1u : 0u; };
  run(em::em75_enter_row1_action::address);
  EXPECT_EQ(log, (Log{{"975", 3}, {"window", 200}, change(0, 11, 4)}));
  EXPECT_EQ(step(), 2u);
  controlled(0);
  run(em::em75_enter_row1_action::address);
  EXPECT_EQ(log, (Log{{"975", 3}}));
  controlled(1);
  run(em::em75_enter_row1_action::address);
  EXPECT_EQ(log, (Log{{"975", 3}, change(0, 11, 4)}));
  set_step(3);
  run(em::em75_enter_row1_action::address);
  EXPECT_EQ(log, (Log{{"975", 3}}));
}

// The order is: load row 0, wait for the motion under way, play 59, then finish. Kinds 75 and 81
// with status 1 play motion 31 before the finish; the row with 81 and status 2 shows that the kind
// alone isn't enough.
TEST_F(GroundActionsTest, LeaveRow1ByKindAndStatus) {
  logged(gt::actor_set_1604_from_kind::address, "1604");
  logged(gt::actor_load_kind_params::address, "params");
  struct Case {
    u32 kind, status;
    bool extra;
  };
  const Case cases[] = {{75, 1, true}, {81, 1, true}, {81, 2, false}, {76, 1, false}, {88, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.status);
    set_kind(c.kind);
    psp_store_u8(MONSTER + GAME_ACTOR_STATUS, c.status);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x2);
    set_step(0);
    run(em::em75_leave_row1_action::address);
    EXPECT_EQ(log, (Log{{"1604", 0}, {"params", 0}}));
    running(true);
    run(em::em75_leave_row1_action::address);
    EXPECT_TRUE(log.empty());
    running(false);
    run(em::em75_leave_row1_action::address);
    EXPECT_EQ(log, (Log{{"motion", 59}}));
    running(true);
    run(em::em75_leave_row1_action::address);
    EXPECT_TRUE(log.empty());
    running(false);
    run(em::em75_leave_row1_action::address);
    // On these rows motion 31 takes the place of the finish and the step goes to 3. The motion
    // still reads as ended, so one more call finishes.
    if (c.extra) {
      EXPECT_EQ(log, (Log{{"motion", 31}}));
      EXPECT_EQ(step(), 3u);
      run(em::em75_leave_row1_action::address);
    }
    EXPECT_EQ(log, (Log{{"finish", 0}}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);  // left alone
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x2u);
  }
}

}  // namespace
