/*
 * Drives motions 1413 and 1414 frame by frame with a chosen animation frame, running state and
 * interruption answer, then compares the logged calls. The tests follow a motion from its set-up
 * through interruption and end to the follow-up it chains. For 1413, latching an input and acting
 * on the latch are checked apart, with the latch byte at +470 either left empty or written in
 * advance. "matrix" opens every playing-step log because the interruption is asked for first.
 */
#include "game/game_task/object_field_cluster_3/pc_action_set_test_fixture.h"

using V = std::vector<std::string>;

class PcFollowUpMotionsTest : public PcActionSetTest {
 protected:
  void SetUp() override {
    PcActionSetTest::SetUp();
    // Other flag bits are set beforehand, so the 0x38 expected later shows that the action flag
    // 0x8 was added without clearing them.
    psp_store_u32(PC + 1040, 0x30);
  }
  // Step 2 of motion 1413 at `at` with the latch and inputs given.
  void frame_1413(f32 at, u32 latch, u32 variant = 0) {
    set_step(2);
    // The motion must count as running, or the action would end before it reached the latch code
    // or the slide.
    running(true);
    frame = at;
    psp_store_u8(PC + 470, latch);
    run(M1413, variant);
  }
};

TEST_F(PcFollowUpMotionsTest, Motion1413StartsAtOnceOrAfterItsLeadIn) {
  run(M1413, 0);
  EXPECT_EQ(log, (V{"motion 1413 4 0", "task object 60", "mode 0 1 0"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(PC + 470), 255u);
  EXPECT_EQ(psp_load_u32(PC + 1040), 0x38u);

  // The lead-in path for any other variant; the marker +4408 only when it was set.
  for (const u32 variant : {1u, 2u}) {
    SCOPED_TRACE(variant);
    set_step(0);
    psp_store_u16(PC + 4408, 0);
    run(M1413, variant);
    EXPECT_EQ(log, (V{"motion 1014 2 0", "mode 0 1 0"}));
    EXPECT_EQ(step(), 1u);
    set_step(0);
    psp_store_u16(PC + 4408, 0x8000);
    run(M1413, variant);
    EXPECT_EQ(log, (V{"motion 1014 2 0", "attach 4", "mode 0 1 0"}));
    EXPECT_EQ(psp_load_u16(PC + 4408), 0u);
  }

  // The task object only once the lead-in has ended.
  running(true);
  run(M1413, 1);
  EXPECT_TRUE(log.empty());
  running(false);
  run(M1413, 1);
  EXPECT_EQ(log, (V{"timer", "motion 1413 4 24", "task object 60"}));
  EXPECT_EQ(step(), 2u);
}

TEST_F(PcFollowUpMotionsTest, Motion1413GivesWayToTheInterruptionAndEndsWithItsMotion) {
  // Three outcomes compete here: an interruption, an ended motion and a waiting latch. Once the
  // interruption is gone, the end is requested and the latch is ignored.
  interrupted = 1;
  set_step(2);
  running(false);
  psp_store_u8(PC + 470, 18);
  run(M1413, 0);
  EXPECT_EQ(log, (V{"matrix"}));  // the interruption wins over the end
  interrupted = 0x101;  // only the low byte counts
  run(M1413, 0);
  EXPECT_EQ(log, (V{"matrix"}));
  interrupted = 0;
  run(M1413, 0);
  EXPECT_EQ(log, (V{"matrix", "end 4"}));
}

TEST_F(PcFollowUpMotionsTest, Motion1413LatchesTheFirstRuleInItsWindow) {
  struct Case {
    const char* what;
    f32 frame;
    u32 command, delay, flags, pressed, state;
    u32 latch;
  };
  // Most rows make several rules true to show which one wins. With command 1, cross and state 2
  // all set, frame 34 gives latch 4; a running delay removes the command and cross gives 18;
  // without cross, state 2 gives 19. 0xBFFF sets the low sixteen bits except cross, so no other
  // button can latch 18.
  const Case CASES[] = {
      {"before 34", 33.5f, 1, 0, 0, 0x4000, 2, 255},
      {"command 1 at 34", 34, 1, 0, 0, 0x4000, 2, 4},
      {"command 1, delay running", 40, 1, 3, 0, 0x4000, 2, 18},
      {"command 1, trigger hold kept", 40, 1, 0, 0x1000, 0, 2, 19},
      {"cross", 63.9f, 2, 0, 0, 0x4000, 2, 18},
      {"command state 2", 50, 0, 0, 0, 0xBFFF, 2, 19},
      {"nothing", 50, 0, 0, 0, 0xBFFF, 1, 255},
      {"from 64", 64, 1, 0, 0, 0x4000, 2, 255},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    psp_store_u32(PC + 4384, c.command);
    psp_store_u8(PC + 1380, c.delay);
    psp_store_u32(PC + 1556, c.flags);
    psp_store_u32(PC + 1156, c.pressed);
    psp_store_u32(PC + 4388, c.state);
    frame_1413(c.frame, 255);
    // No request appears even at frames 50 and 63.9, past the acting frame 44, because the frame
    // that latches does not also act.
    EXPECT_EQ(log, (V{"matrix"}));
    EXPECT_EQ(psp_load_u8(PC + 470), c.latch);
  }
}

TEST_F(PcFollowUpMotionsTest, Motion1413ActsOnTheLatchFromFrame44) {
  struct Case {
    const char* what;
    f32 frame;
    u32 latch, gauge;
    V want;
  };
  // An unknown latch such as 7 is neither acted on nor cleared, and because it is not 255 it keeps
  // the input window shut.
  const Case CASES[] = {
      {"before 44", 43.5f, 4, 100, {"matrix"}},
      {"command", 44, 4, 0, {"matrix", "refresh", "request 1 4 4"}},
      {"cross with the gauge", 60, 18, 75, {"matrix", "request 1 18 4"}},
      {"cross, gauge 74", 60, 18, 74, {"matrix"}},
      {"held", 44, 19, 0, {"matrix", "request 1 19 4"}},
      {"another latch", 44, 7, 100, {"matrix"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    psp_store_u16(PC + 1370, c.gauge);
    frame_1413(c.frame, c.latch);
    EXPECT_EQ(log, c.want);
    // Acting leaves the latch as it was, including after a successful request.
    EXPECT_EQ(psp_load_u8(PC + 470), c.latch);
  }
}

TEST_F(PcFollowUpMotionsTest, Variant1SlidesAlongItsLocalZUntilFrame50OrTheLatch) {
  // The third orientation row (0.5, 0.25, -2): x gains 1.5, z -6 per frame.
  psp_store_float(PC + 48, 0.5f);
  psp_store_float(PC + 52, 0.25f);
  psp_store_float(PC + 56, -2.0f);
  psp_store_float(PC + 16, 7.0f);  // the other rows count for nothing against (0, 0, 3)
  psp_store_float(PC + 36, 9.0f);
  struct Case {
    const char* what;
    u32 variant;
    f32 frame;
    u32 latch;
    bool slides;
  };
  // At 43 a waiting latch does not stop the slide, but from 44 it does, even when the cross it
  // stands for makes no request.
  const Case CASES[] = {
      {"in the window", 1, 40, 255, true},     {"before 50, latch waiting", 1, 43, 4, true},
      {"latch acted on at 44", 1, 44, 19, false}, {"latch unaffordable at 44", 1, 45, 18, false},
      {"at 50", 1, 50, 255, false},            {"variant 2", 2, 40, 255, false},
      {"variant 0", 0, 10, 255, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    // The position is reset for each row so that slides do not add up. Height starts at 5 and must
    // stay there, although the turned step has a y part of 0.25 * 3 = 0.75.
    psp_store_float(PC + 512, 100.0f);
    psp_store_float(PC + 516, 5.0f);
    psp_store_float(PC + 520, 200.0f);
    frame_1413(c.frame, c.latch, c.variant);
    EXPECT_EQ(psp_load_float(PC + 512), c.slides ? 101.5f : 100.0f);
    EXPECT_EQ(psp_load_float(PC + 516), 5.0f);
    EXPECT_EQ(psp_load_float(PC + 520), c.slides ? 194.0f : 200.0f);
  }
}

TEST_F(PcFollowUpMotionsTest, Motion1414ChainsTheCrossFromFrame80) {
  psp_store_u8(PC + 470, 9);
  run(M1414, 0);
  EXPECT_EQ(log, (V{"motion 1414 4 0", "mode 0 1 0", "task object 61"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(PC + 470), 0u);
  struct Case {
    const char* what;
    u32 interrupt;
    bool run;
    f32 frame;
    u32 pressed, gauge;
    V want;
  };
  const Case CASES[] = {
      {"interrupted", 1, false, 90, 0x4000, 100, {"matrix"}},
      {"ended", 0, false, 90, 0x4000, 100, {"matrix", "end 4"}},
      {"before 80", 0, true, 79.5f, 0x4000, 100, {"matrix"}},
      {"cross at 80", 0, true, 80, 0x4000, 75, {"matrix", "request 1 18 4"}},
      {"cross, gauge 74", 0, true, 80, 0x4000, 74, {"matrix"}},
      {"no cross", 0, true, 85, 0xBFFF, 100, {"matrix"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    // Step 3 is never set by the motion itself; it shows that every step but 0 takes the playing
    // path.
    set_step(3);
    interrupted = c.interrupt;
    running(c.run);
    frame = c.frame;
    psp_store_u32(PC + 1156, c.pressed);
    psp_store_u16(PC + 1370, c.gauge);
    // The first two rows also offer an affordable cross at frame 90, so they prove that
    // interruption and end both come before the chain.
    run(M1414, 0);
    EXPECT_EQ(log, c.want);
  }
}
