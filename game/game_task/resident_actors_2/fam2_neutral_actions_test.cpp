/*
 * Drives the neutral-action and enter-action routines against a fake actor in guest memory and
 * checks the calls they make and the fields they leave. The calls that would start a layer's
 * motion or change the action are replaced by fakes that append a line of text to a log, which
 * take() hands over and empties. A test sets the step byte and the actor's fields, runs a routine
 * for one or more frames, then compares the log and the fields. The step byte carries over between
 * runs, so a test that needs the opening step again must set it back to 0.
 */
#include <bit>
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"

namespace gt = game::game_task;

namespace {

// STEP is the action end flag at +1205, not the state machine's step byte; that one goes through
// set_step and step_byte.
constexpr u32 MODE = 640, FLAGS = 1040, TIMER = 1044, SPEED = 1200, STEP = 1205, CONTROLLED = 1755;
// One halfword per layer, so layer 2's motion code is at 808.
constexpr u32 CODES = 804;

class Fam2NeutralTest : public ActorStepTest {
 protected:
  void SetUp() override {
    ActorStepTest::SetUp();
    // Logs code, blend, start frame and layer in that order. The fake does not write the code into
    // the actor, so the halfwords set by codes() stay as they are after a restart.
    fake_fn(gt::actor_set_layer_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("layer " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " + str(reg(R_T0)));
    });
  }
  // The change-action method that the neutral-action entry ends with, logging the step it finds
  // and leaving it, so that a test sees the raise made before the entry.
  void fake_enter() {
    // Takes the place of the fixture's handler for the same address, whose log line has no step in
    // it.
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " step " + str(step_byte()));
    });
  }
  void codes(u32 c0, u32 c1, u32 c2) {
    psp_store_u16(ACTOR + CODES, c0);
    psp_store_u16(ACTOR + CODES + 2, c1);
    psp_store_u16(ACTOR + CODES + 4, c2);
  }
  // The two values differ in bit 0 alone, so a test of the whole halfword against zero would take
  // a finished layer for a playing one. Layer 2's halfword is at 188 + 128 = 316.
  void layer_playing(u32 layer, bool on) { psp_store_u16(ACTOR + 188 + 64 * layer, on ? 0x8001 : 0x8000); }
  void run_a1(u32 address, u32 a1) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(address);
  }
};

using Events = std::vector<std::string>;

// Both enter-action routines: the four fields in place whatever the ending action left, then a
// tail call of the change-action method, which returns straight to the caller.
TEST_F(Fam2NeutralTest, EnterActionsSetTheModeAndTailCallTheChange) {
  struct Case {
    u32 address, mode;
    const char* change;
  };
  const Case cases[] = {{gt::fam2_resident_enter_action_0_1::address, 0, "change 0 1 0"},
                        {gt::fam2_enter_action_2_0::address, 4, "change 2 0 0"}};
  for (const Case& c : cases) {
    // Each field starts at a value the routine must change, so a store that is left out shows up.
    psp_store_float(ACTOR + SPEED, 0.25f);
    psp_store_u8(ACTOR + MODE, 2);
    psp_store_u32(ACTOR + FLAGS, 0xFFFFFFFF);
    psp_store_u8(ACTOR + STEP, 0);
    u32 sp_in_change = 0;
    fake_fn(CHANGE, [this, &sp_in_change] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);  // the caller's ra: a tail call, not a call
      sp_in_change = reg(R_SP);
      EXPECT_EQ(psp_load_float(ACTOR + SPEED), 1.0f);
      log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
    });
    // Read before the run, to compare with the stack pointer the change-action method sees.
    const u32 sp = reg(R_SP);
    reg(R_A0) = ACTOR;
    run(c.address);
    EXPECT_EQ(sp_in_change, sp) << "no frame of its own";
    EXPECT_EQ(take(), Events{c.change});
    EXPECT_EQ(std::bit_cast<u32>(psp_load_float(ACTOR + SPEED)), 0x3F800000u);
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), c.mode);
    // Only bit 1 goes: 0xFFFFFFFF without 2 is 0xFFFFFFFD.
    EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0xFFFFFFFDu);
    EXPECT_EQ(psp_load_u8(ACTOR + STEP), 1u);
  }
}

TEST_F(Fam2NeutralTest, EnterIfLayerDone) {
  fake_enter();
  struct Case {
    u32 layer;
    bool playing;  // the state of that layer (layer 1 plays when the case names 255)
    u32 result;
  };
  const Case cases[] = {{255, true, 1}, {0, false, 1}, {0, true, 0}, {2, true, 0}, {2, false, 1}, {1, false, 1}};
  for (const Case& c : cases) {
    // With the other layers playing, a result of 1 can only come from the named layer being over,
    // or from 255, which enters even though all three play.
    for (u32 l = 0; l < 3; ++l) layer_playing(l, true);
    if (c.layer != 255) layer_playing(c.layer, c.playing);
    // 7 is a mode the entry never stores, so finding it afterwards shows that a refused entry
    // wrote nothing there.
    psp_store_u8(ACTOR + MODE, 7);
    run_a1(gt::fam2_enter_action_0_1_if_layer_done::address, c.layer);
    EXPECT_EQ(reg(R_V0), c.result) << c.layer;
    EXPECT_EQ(take().size(), c.result) << c.layer;
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), c.result == 1 ? 0u : 7u);  // the entry's surface mode
  }
}

// The idle layers: only a layer whose code is not motion 1 of that layer restarts, with the
// routine's blend (10 for the timed idle, none for the neutral one), layer number in t0.
TEST_F(Fam2NeutralTest, IdlesRestartOnlyTheLayersOffMotionOne) {
  struct Case {
    u32 address, blend, mode_after;
  };
  // The timed idle does not store a mode and leaves the 9; the neutral idle stores the surface
  // mode 0.
  const Case cases[] = {{gt::fam2_action_layer_idle_timed::address, 10, 9},
                        {gt::fam2_action_layer_idle::address, 0, 0}};
  for (const Case& c : cases) {
    codes(1001, 1201, 1401);
    psp_store_u8(ACTOR + MODE, 9);
    psp_store_u32(ACTOR + FLAGS, 0x7);
    set_step(0);
    step(c.address);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), c.mode_after);
    EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x5u);

    // The wanted codes are 1001, 1201 and 1401. Layer 0 holds layer 1's code and layer 2 holds
    // layer 0's, so both restart although each code is motion 1 of some layer.
    codes(1201, 1201, 1001);
    set_step(0);
    step(c.address);
    const std::string b = std::to_string(c.blend);
    EXPECT_EQ(take(), (Events{"layer 1001 " + b + " 0 0", "layer 1401 " + b + " 0 2"}));
    codes(1001, 0, 1401);
    set_step(0);
    step(c.address);
    EXPECT_EQ(take(), (Events{"layer 1201 " + b + " 0 1"}));
  }
}

TEST_F(Fam2NeutralTest, TimedIdleCountsDownAndMarksTheEnd) {
  struct Case {
    u32 timer;
    u32 marked;
  };
  // The timer is lowered first and then read as signed: 2 becomes 1 and runs on, 1 becomes 0 and
  // ends, 0 wraps to 0xFFFFFFFF and still counts as run out.
  const Case cases[] = {{2, 0}, {1, 1}, {0, 1}, {0xFFFFFFF0u, 1}};
  for (const Case& c : cases) {
    set_step(1);
    psp_store_u32(ACTOR + TIMER, c.timer);
    psp_store_u8(ACTOR + STEP, 0);
    step(gt::fam2_action_layer_idle_timed::address);
    EXPECT_EQ(psp_load_u32(ACTOR + TIMER), c.timer - 1);
    EXPECT_EQ(psp_load_u8(ACTOR + STEP), c.marked) << c.timer;
    EXPECT_EQ(step_byte(), 1u);
  }
  EXPECT_TRUE(take().empty());
  // A step that no branch handles must leave the timer alone.
  set_step(2);
  psp_store_u32(ACTOR + TIMER, 5);
  step(gt::fam2_action_layer_idle_timed::address);
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 5u);
}

TEST_F(Fam2NeutralTest, NeutralIdleRestartsOnlyWhileControlled) {
  fake_enter();
  set_step(1);
  playing(false);
  // The motion is over but the actor is not controlled, so the step stays at 1; the next run has
  // control but a playing motion. Only the third run meets both conditions.
  psp_store_u8(ACTOR + CONTROLLED, 0);
  step(gt::fam2_action_layer_idle::address);
  EXPECT_EQ(step_byte(), 1u);
  psp_store_u8(ACTOR + CONTROLLED, 1);
  playing(true);
  step(gt::fam2_action_layer_idle::address);
  EXPECT_TRUE(take().empty());
  playing(false);
  step(gt::fam2_action_layer_idle::address);
  EXPECT_EQ(take(), Events{"change 0 1 0 step 2"});
  set_step(3);
  step(gt::fam2_action_layer_idle::address);
  EXPECT_TRUE(take().empty());
}

// Runs a routine frame by frame, the motion running for one frame and over on the next.
class Fam2ChainTest : public Fam2NeutralTest {
 protected:
  // Frame 0 finds the motion over, frame 1 finds it playing, and so on, so a routine can move on
  // at even frames only. The count restarts with each call, while the step byte does not.
  Events drive(u32 address, u32 a1, int frames) {
    Events all;
    for (int i = 0; i < frames; ++i) {
      playing(i % 2 == 1);
      run_a1(address, a1);
      for (auto& e : take()) all.push_back(e);
      all.push_back("mode " + str(psp_load_u8(ACTOR + MODE)));
    }
    return all;
  }
};

TEST_F(Fam2ChainTest, Motion25ThenRecord1AtFrame92) {
  fake_enter();
  psp_store_u8(ACTOR + MODE, 3);
  psp_store_u32(ACTOR + FLAGS, 0xF);
  // Motion 25 starts at frame 0, record 1 at frame 2 and the entry comes at frame 4; the odd
  // frames add only their mode line.
  EXPECT_EQ(drive(gt::fam2_action_motion_25_then_1::address, 0, 6),
            (Events{"motion 25 0 0", "mode 0", "mode 0", "motion 1 0 92", "mode 0", "mode 0", "change 0 1 0 step 3",
                    "mode 0", "mode 0"}));
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0xDu);
  set_step(4);
  EXPECT_EQ(drive(gt::fam2_action_motion_25_then_1::address, 0, 1), Events{"mode 0"});
}

TEST_F(Fam2ChainTest, ChainOpensByVariantAndPlays122InMode1) {
  fake_enter();
  struct Case {
    u32 a1;
    const char* opening;
  };
  // Only the low byte of a1 picks the opening: 0x101 gives 1 and motion 123, while 2 falls back to
  // 121.
  const Case cases[] = {{0, "motion 121 0 0"}, {1, "motion 123 0 0"}, {2, "motion 121 0 0"}, {0x101, "motion 123 0 0"}};
  for (const Case& c : cases) {
    set_step(0);
    psp_store_u8(ACTOR + MODE, 3);
    psp_store_u32(ACTOR + FLAGS, 0x3);
    EXPECT_EQ(drive(gt::fam2_action_motion_chain_121_122_124::address, c.a1, 8),
              (Events{c.opening, "mode 0", "mode 0", "motion 122 0 0", "mode 1", "mode 1", "motion 124 0 0",
                      "mode 0", "mode 0", "change 0 1 0 step 4", "mode 0", "mode 0"}))
        << c.a1;
    EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
  }
  // Past the last step not even the mode is written, so the 3 stays.
  set_step(5);
  psp_store_u8(ACTOR + MODE, 3);
  EXPECT_EQ(drive(gt::fam2_action_motion_chain_121_122_124::address, 0, 1), Events{"mode 3"});
}

TEST_F(Fam2ChainTest, OneMotion62LeavesTheFlags) {
  fake_enter();
  psp_store_u8(ACTOR + MODE, 3);
  psp_store_u32(ACTOR + FLAGS, 0x3);
  // Stops after two frames, while motion 62 is still the current one, so the flags can be read
  // before the entry clears bit 1.
  EXPECT_EQ(drive(gt::fam2_action_one_motion_62::address, 0, 2), (Events{"motion 62 0 0", "mode 0", "mode 0"}));
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x3u);
  EXPECT_EQ(drive(gt::fam2_action_one_motion_62::address, 0, 2), (Events{"change 0 1 0 step 2", "mode 0", "mode 0"}));
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);  // cleared by the entry
  set_step(3);
  EXPECT_EQ(drive(gt::fam2_action_one_motion_62::address, 0, 1), Events{"mode 0"});
}

// The neutral action ending itself runs the real entry: the change finds the step it raised.
TEST_F(Fam2NeutralTest, NeutralRestartGoesThroughTheEntry) {
  set_step(1);
  playing(false);
  psp_store_u8(ACTOR + CONTROLLED, 1);
  // Cleared beforehand, so the 1 found at the end must come from the entry.
  psp_store_u8(ACTOR + STEP, 0);
  step(gt::fam2_action_layer_idle::address);
  EXPECT_EQ(take(), Events{"change 0 1 0"});
  // The step was raised to 2 before the entry was called, so the change-action method does not
  // find the old step 1.
  EXPECT_EQ(steps_at_change, std::vector<u32>{2});
  EXPECT_EQ(psp_load_u8(ACTOR + STEP), 1u);
}

}  // namespace
