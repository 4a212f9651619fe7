// Actions 31, 32, 33 and 39 to 45: each whole sequence to action 17, the timers and replay
// counts, what the first frame stops and locks, and the end step for a high sub-state.
#include "game/game_task/companion/companion_test_fixture.h"

namespace {

namespace gt = game::game_task;
using Log = std::vector<std::string>;

// Drives the companion's sequence functions frame by frame and compares the motions and actions
// they log with fixed lists. The table gives each function its a1 and expected log, and run_to_end
// repeats the call until action 17 appears. The other tests place the phase, the motion word +188,
// the lock +862 or the counter +5628 themselves and run single frames to pin down one step. The
// log is shared between cases, so the loops that check it clear it first.
struct Sequence {
  const char* name;
  u32 function, a1;
  Log log;
};

// Motions end at once, so every step runs as soon as its motion test lets it.
const Sequence SEQUENCES[] = {
    {"31", gt::companion_still_motion_once::address, 0, {"motion 1104 4 0", "action 17"}},
    {"32", gt::companion_still_motion_pair::address, 0, {"motion 1060 4 0", "motion 1064 4 0", "action 17"}},
    {"33", gt::companion_motion_once::address, 0, {"motion 1122 4 0", "action 17"}},
    {"39", gt::companion_timed_hold::address, 0, {"motion 1032 4 0", "motion 1034 4 0", "action 17"}},
    {"40", gt::companion_timed_hold::address, 0x101, {"motion 1032 4 0", "motion 1034 4 0", "action 17"}},
    {"41", gt::companion_motion_repeat::address, 1, {"motion 1119 0 0", "motion 1120 2 0", "action 17"}},
    {"42", gt::companion_motion_repeat::address, 2, {"motion 1119 0 0", "motion 1119 0 48", "motion 1120 2 0", "action 17"}},
    {"44", gt::companion_motion_repeat::address, 4,
     {"motion 1119 0 0", "motion 1119 0 48", "motion 1119 0 48", "motion 1119 0 48", "motion 1120 2 0", "action 17"}},
    {"45", gt::companion_motion_pair::address, 0, {"motion 1060 4 0", "motion 1064 0 0", "action 17"}},
};

class MotionSequenceTest : public CompanionTest {
 protected:
  // Runs frames until the action ends (at most 200); answers the frames it took.
  u32 run_to_end(const Sequence& s) {
    motion_starts_running = false;
    // The longest sequence is the 80-frame hold: one starting frame, 80 countdown frames and one
    // end frame make 82, well within the limit.
    for (u32 frame = 1; frame <= 200; ++frame) {
      // a1 is loaded again for each frame because the repeat function compares its counter with it
      // on every replay decision, not just at the start.
      reg(R_A1) = s.a1;
      psp_store_u16(COMPANION + 188, 0);
      reg(R_A0) = COMPANION;
      call(s.function);
      if (!log.empty() && log.back() == "action 17") return frame;
    }
    // Zero cannot be a real frame count, as counting starts at 1, so it marks a sequence that did
    // not finish.
    return 0;
  }
};

TEST_F(MotionSequenceTest, EachSequenceRunsItsMotionsThenActionSeventeen) {
  for (const auto& s : SEQUENCES) {
    SCOPED_TRACE(s.name);
    // A leftover "action 17" from the previous case would make run_to_end return after its first
    // frame.
    log.clear();
    set_phase(0);
    EXPECT_NE(run_to_end(s), 0u);
    EXPECT_EQ(log, s.log);
  }
}

TEST_F(MotionSequenceTest, TheTimedHoldWaitsFortyOrEightyFrames) {
  // a1's low byte alone picks the wait: 0x100 is action 39's
  const struct { u32 a1, frames; } cases[] = {{0, 40}, {0x100, 40}, {1, 80}, {0xFF, 80}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a1);
    log.clear();
    set_phase(0);
    reg(R_A1) = c.a1;
    run(gt::companion_timed_hold::address);
    EXPECT_EQ(psp_load_u16(COMPANION + 5628), c.frames);
    // Runs one frame fewer than the wait: for 40, 39 decrements leave the counter at 1 with the
    // opening motion still the sole log line.
    for (u32 i = 1; i < c.frames; ++i) {
      reg(R_A1) = c.a1;
      run(gt::companion_timed_hold::address);
    }
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(phase(), 1u);
    // This decrement reaches 0 and starts the closing motion. a1 is not reloaded, since the
    // variant matters just in phase 0.
    run(gt::companion_timed_hold::address);
    EXPECT_EQ(log.back(), "motion 1034 4 0");
    EXPECT_EQ(phase(), 2u);
  }
}

// From 0xFFFF the counter would need another 65535 frames to come back to zero, so the starting
// frame must set it before phase 1 counts.
TEST_F(MotionSequenceTest, TheTimedHoldTestsForExactlyZero) {
  set_phase(1);
  psp_store_u16(COMPANION + 5628, 0);  // already run out: it wraps below zero and keeps waiting
  run(gt::companion_timed_hold::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u16(COMPANION + 5628), 0xFFFFu);
  EXPECT_EQ(phase(), 1u);
}

TEST_F(MotionSequenceTest, TheFirstFrameStopsAndLocksOnlyInActions31And32) {
  // A 9 under mode or timer means the field keeps the value seeded below; action 33 writes
  // neither.
  const struct { const char* name; u32 function; bool stops; u32 mode, timer; } cases[] = {
      {"31", gt::companion_still_motion_once::address, true, 3, 9},
      {"32", gt::companion_still_motion_pair::address, true, 3, 9},
      {"33", gt::companion_motion_once::address, false, 9, 9},
      {"40", gt::companion_timed_hold::address, false, 3, 80},
      {"41", gt::companion_motion_repeat::address, false, 3, 0},
      {"45", gt::companion_motion_pair::address, false, 3, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    set_phase(0);
    // Velocity is at 576 to 584 and acceleration at 592 to 600, all nonzero so that a cleared
    // component stands out.
    for (u32 o : {576u, 580u, 584u, 592u, 596u, 600u}) psp_store_float(COMPANION + o, 3.5f);
    psp_store_u16(COMPANION + 862, 77);
    psp_store_u8(COMPANION + 640, 9);
    psp_store_u16(COMPANION + 5628, 9);
    // With a1 = 1 the timed hold takes its long wait, hence the 80 in its row.
    reg(R_A1) = 1;
    run(c.function);
    for (u32 o : {576u, 580u, 584u, 592u, 600u}) EXPECT_EQ(psp_load_float(COMPANION + o), c.stops ? 0.0f : 3.5f) << o;
    // The vertical acceleration survives even in the stopping actions, because stop() skips it.
    EXPECT_EQ(psp_load_float(COMPANION + 596), 3.5f);
    EXPECT_EQ(psp_load_u16(COMPANION + 862), c.stops ? 30000u : 77u);
    EXPECT_EQ(psp_load_u8(COMPANION + 640), c.mode);
    EXPECT_EQ(psp_load_u16(COMPANION + 5628), c.timer);
    EXPECT_EQ(phase(), 1u);
  }
}

TEST_F(MotionSequenceTest, ARunningMotionHoldsEveryStep) {
  // Phase 1 of the timed hold is absent since that step counts its timer and does not look at the
  // motion.
  const struct { u32 function, phase; } cases[] = {
      {gt::companion_still_motion_once::address, 1}, {gt::companion_still_motion_pair::address, 1},
      {gt::companion_still_motion_pair::address, 2}, {gt::companion_motion_once::address, 1},
      {gt::companion_timed_hold::address, 2},        {gt::companion_motion_repeat::address, 1},
      {gt::companion_motion_repeat::address, 2},     {gt::companion_motion_pair::address, 1},
      {gt::companion_motion_pair::address, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.function);
    log.clear();
    set_phase(c.phase);
    psp_store_u16(COMPANION + 188, 1);
    psp_store_u16(COMPANION + 862, 30000);
    // The repeat function may raise this counter only once the motion has ended; counting while it
    // runs would use up the replays early.
    psp_store_u16(COMPANION + 5628, 0);
    reg(R_A1) = 4;
    run(c.function);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(phase(), c.phase);
    EXPECT_EQ(psp_load_u16(COMPANION + 862), 30000u);
    EXPECT_EQ(psp_load_u16(COMPANION + 5628), 0u);
  }
}

TEST_F(MotionSequenceTest, TheEndStepReleasesTheLockOnlyInActions31And32) {
  const struct { u32 function; bool unlocks; } cases[] = {
      {gt::companion_still_motion_once::address, true}, {gt::companion_still_motion_pair::address, true},
      {gt::companion_motion_once::address, false},      {gt::companion_timed_hold::address, false},
      {gt::companion_motion_repeat::address, false},    {gt::companion_motion_pair::address, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.function);
    // The functions compare the phase with 0, and some with 1, and send everything else to the end
    // step, so 5 and 255 act like 2.
    for (u32 p : {2u, 5u, 255u}) {
      log.clear();
      set_phase(p);
      end_motion();
      psp_store_u16(COMPANION + 862, 30000);
      run(c.function);
      EXPECT_EQ(log, (Log{"action 17"})) << p;
      EXPECT_EQ(psp_load_u16(COMPANION + 862), c.unlocks ? 0u : 30000u);
    }
  }
}

// Read as unsigned, 0xFFFF would exceed the count of 1 and start motion 1120 instead of a replay.
TEST_F(MotionSequenceTest, TheReplayCounterIsComparedSigned) {
  set_phase(1);
  end_motion();
  psp_store_u16(COMPANION + 5628, 0xFFFE);  // -2 + 1 = -1 is below a count of 1: one more replay
  reg(R_A1) = 1;
  run(gt::companion_motion_repeat::address);
  EXPECT_EQ(log, (Log{"motion 1119 0 48"}));
  EXPECT_EQ(psp_load_u16(COMPANION + 5628), 0xFFFFu);
}

}  // namespace
