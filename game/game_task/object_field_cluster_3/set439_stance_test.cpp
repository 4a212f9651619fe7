/*
 * Runs player_stance_action one call at a time through its start, its two lead-in steps and its
 * held state, and checks the calls it makes and the fields it leaves on the character. The fakes
 * append a line per call to `log`, which `stance` clears first, so each expectation covers a
 * single call and its order. Step, countdown, motion and frame are written straight into memory
 * instead of being played up to, and fields that a helper does not rewrite carry over from one
 * case to the next.
 */
#include "game/game_task/object_field_cluster_3/set439_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Lines = std::vector<std::string>;

constexpr u32 STANCE = gt::player_stance_action::address;

class StanceActionTest : public Set439Test {
 protected:
  void SetUp() override {
    Set439Test::SetUp();
    const u16 motions[4] = {1401, 1402, 1406, 1407};
    // Indexed by the variant in a1: variant 2 reads the halfword at 0x09C0BB1C and so starts
    // motion 1406.
    for (u32 v = 0; v < 4; ++v) psp_store_u16(0x09C0BB18 + 2 * v, motions[v]);
    // Steering windows: {start, end} pairs.
    const f32 other[6] = {10, 20, 15, 30, 40, 50};
    const f32 w1406[6] = {5, 6, 60, 70, 80, 90};
    const f32 w1407[4] = {12, 14, 13, 15};
    // The three window tables lie end to end: six floats from 0x09C0BB20 end at 0x09C0BB38, where
    // those of 1406 begin, so a pair added to one would run into the next.
    for (u32 i = 0; i < 6; ++i) psp_store_float(0x09C0BB20 + 4 * i, other[i]);
    for (u32 i = 0; i < 6; ++i) psp_store_float(0x09C0BB38 + 4 * i, w1406[i]);
    for (u32 i = 0; i < 4; ++i) psp_store_float(0x09C0BB50 + 4 * i, w1407[i]);
  }
  void stance(u32 variant, u32 lead_in) {
    log.clear();
    reg(R_A0) = PC;
    reg(R_A1) = variant;
    reg(R_A2) = lead_in;
    run(STANCE);
  }
  // A held-state frame with the countdown, the motion and the frame.
  void held(u32 countdown, u32 motion, f32 frame, u32 variant = 1) {
    set_step(3);
    // This is the value before the call, which counts it down itself: 1 means that the push is due
    // in this very frame.
    psp_store_u8(PC + 471, countdown);
    psp_store_u16(PC + 804, motion);
    at_frame(frame);
    stance(variant, 1);
  }
  u32 sync() const { return psp_load_u8(PC + 4425); }
};

// Lead-ins 4, 3 and 2 bring their own motion and step; the others tried (0, 1 and 5) go straight
// to the held step 3 with the variant's motion.
TEST_F(StanceActionTest, StartByLeadIn) {
  struct Case {
    u32 variant, lead_in;
    Lines expected;
    u32 step_after;
  };
  const Case cases[] = {
      {0, 4, {"motion 1432 4 0", "anim 0 1 0"}, 1},
      {0, 3, {"motion 1428 4 0", "anim 0 1 0"}, 2},
      {0, 2, {"motion 1427 4 0", "anim 0 1 0"}, 2},
      {2, 1, {"motion 1406 0 0", "anim 0 1 0"}, 3},
      {3, 0, {"motion 1407 4 0", "anim 0 1 0"}, 3},
      {1, 5, {"motion 1402 4 0", "anim 0 1 0"}, 3},
  };
  for (const Case& c : cases) {
    start_fresh();
    // Set beforehand, like the 9s and the 7 that start_fresh stores, so the values checked below
    // can only come from the start itself.
    psp_store_u8(PC + 4425, 1);
    stance(c.variant, c.lead_in);
    EXPECT_EQ(log, c.expected) << c.lead_in;
    EXPECT_EQ(step(), c.step_after) << c.lead_in;
    EXPECT_EQ(substep(), 0u);
    EXPECT_EQ(aux(), 40u);
    EXPECT_EQ(sync(), 0u);
    EXPECT_EQ(busy(), 2u);
    EXPECT_EQ(psp_load_u32(PC + 1040), 0x8u);
  }
}

TEST_F(StanceActionTest, LeadInStepsWaitForTheMotionEnd) {
  set_step(1);
  psp_store_u8(PC + 471, 10);
  stance(0, 4);
  EXPECT_EQ(log, Lines{});
  EXPECT_EQ(aux(), 9u);  // counted down on every call
  motion_running(false);
  stance(0, 4);
  EXPECT_EQ(log, Lines{"motion 1428 0 8"});
  EXPECT_EQ(step(), 2u);
  // The motion still counts as ended, so step 2 is left on the very next call. It plays 1407
  // although variant 0 stands for 1401 in the table.
  stance(0, 4);
  EXPECT_EQ(log, Lines{"motion 1407 0 0"});
  EXPECT_EQ(step(), 3u);
  motion_running(true);
  set_step(2);
  stance(0, 4);
  EXPECT_EQ(log, Lines{});
  EXPECT_EQ(step(), 2u);
}

// A countdown of 1 or 0 pushes and reloads 60, so 0 does not wrap to 255. The sync flag follows
// the count before the reload: 5 drops to 4 and sets it, 6 drops to 5 and clears it.
TEST_F(StanceActionTest, PeriodicPushAndSyncFlag) {
  struct Case {
    u32 countdown, motion;
    Lines expected;
    u32 aux_after, sync_after;
  };
  const Case cases[] = {
      {1, 1407, {"floor 11 1", "push 2", "stance_command 1"}, 60, 1},
      {0, 1406, {"floor 11 1", "push 1", "stance_command 1"}, 60, 1},
      {1, 1401, {"floor 11 1", "push 0", "stance_command 1"}, 60, 1},
      {2, 1401, {"stance_command 1"}, 1, 1},
      {5, 1401, {"stance_command 1"}, 4, 1},
      {6, 1401, {"stance_command 1"}, 5, 0},
  };
  for (const Case& c : cases) {
    held(c.countdown, c.motion, 0.0f);
    EXPECT_EQ(calls(), c.expected) << c.countdown << " " << c.motion;
    EXPECT_EQ(aux(), c.aux_after);
    EXPECT_EQ(sync(), c.sync_after);
    EXPECT_EQ(busy(), 2u);
  }
}

// The exit needs both bit 0x8 of +1040, which the start sets, and bit 0x200 of +1156; it then
// replaces the stance command of that frame.
TEST_F(StanceActionTest, RExitByMotion) {
  struct Case {
    u32 motion, flags, pressed;
    Lines expected;
  };
  const Case cases[] = {
      {1407, 0x8, 0x200, {"request 1 27 4"}},
      {1406, 0x8, 0x200, {"request 1 26 4"}},
      {1401, 0x8, 0x200, {"request 1 19 4"}},
      {1401, 0x0, 0x200, {"stance_command 2"}},
      {1401, 0x8, 0xFFFFFDFF, {"stance_command 2"}},
  };
  for (const Case& c : cases) {
    psp_store_u32(PC + 1040, c.flags);
    psp_store_u32(PC + 1156, c.pressed);
    held(30, c.motion, 100.0f, 2);
    EXPECT_EQ(calls(), c.expected) << c.motion;
  }
  // The push of the frame is made before the exit.
  psp_store_u32(PC + 1040, 0x8);
  psp_store_u32(PC + 1156, 0x200);
  held(1, 1401, 100.0f);
  EXPECT_EQ(calls(), (Lines{"floor 11 1", "push 0", "request 1 19 4"}));
}

// A window includes its start and excludes its end: at frame 20 the pair 10 to 20 is over while 15
// to 30 still turns, hence one turn. Motions 1406 and 1407 turn with half the distance.
TEST_F(StanceActionTest, SteeringWindowsByMotion) {
  struct Case {
    u32 motion;
    f32 frame;
    Lines expected;
  };
  const Case cases[] = {
      {1401, 9.5f, {"stance_command 1"}},
      {1401, 10.0f, {"turn 384 3", "stance_command 1"}},
      {1401, 17.0f, {"turn 384 3", "turn 384 3", "stance_command 1"}},  // two windows overlap
      {1401, 20.0f, {"turn 384 3", "stance_command 1"}},
      {1401, 45.0f, {"turn 384 3", "stance_command 1"}},
      {1401, 50.0f, {"stance_command 1"}},
      {1406, 5.5f, {"turn 384 1.5", "stance_command 1"}},
      {1406, 85.0f, {"turn 384 1.5", "stance_command 1"}},
      {1406, 10.0f, {"stance_command 1"}},
      {1407, 13.5f, {"turn 384 1.5", "turn 384 1.5", "stance_command 1"}},
      {1407, 14.5f, {"turn 384 1.5", "stance_command 1"}},
      {1407, 45.0f, {"stance_command 1"}},  // only two pairs
  };
  for (const Case& c : cases) {
    held(30, c.motion, c.frame);
    EXPECT_EQ(calls(), c.expected) << c.motion << " " << c.frame;
  }
  // Each pair costs a test of its start and one of its end, so a third pair would add to the 4.
  EXPECT_EQ(only("reached").size(), 4u);  // the last frame tested 1407's two pairs only
}

// The substep latches the effect: it becomes 1 when the flag is seen, which silences later frames,
// and returns to 0 with the flag.
TEST_F(StanceActionTest, RemoteCopyReplaysTheFloorEffectOncePerRise) {
  make_remote();
  struct Case {
    u32 substep, sync;
    Lines expected;
    u32 substep_after;
  };
  const Case cases[] = {
      {0, 1, {"floor 11 1"}, 1},
      {1, 1, {}, 1},
      {1, 0, {}, 0},
      {0, 0, {}, 0},
  };
  for (const Case& c : cases) {
    psp_store_u8(PC + 470, c.substep);
    psp_store_u8(PC + 4425, c.sync);
    psp_store_u32(PC + 1040, 0x8);
    psp_store_u32(PC + 1156, 0x200);
    held(1, 1407, 13.5f);  // its push would be due
    // The whole log is compared, not `calls()`, so the remote copy may not even test the steering
    // frames, nor push or exit.
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(substep(), c.substep_after);
    EXPECT_EQ(sync(), c.sync);
    EXPECT_EQ(aux(), 0u);  // counted down all the same
  }
}

}  // namespace
