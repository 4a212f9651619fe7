/*
 * Exercises the motion 1428 sequence one call at a time: a test places the character at a step
 * with a variant, motion state and flags, runs the routine, then checks the logged calls and the
 * step byte left behind. The routine jumps through tables in guest memory, so SetUp writes the
 * step, lead-in and start tables, along with the blend and start-frame pairs.
 */
#include "game/game_task/object_field_cluster_3/moveset_a_test_fixture.h"
#include "game_records/eboot/player_character.h"

class MovesetASequenceTest : public MovesetATest {
 protected:
  // Lead-in blocks by variant as the game data may give them (variant 1 has no case).
  static constexpr u32 LEAD_INS[7] = {0x09ba1574, 0x09ba1574, 0x09ba15a8, 0x09ba15c4, 0x09ba15e0, 0x09ba1608, 0x09ba1638};
  // Variants sent to 0x09ba17a4 start the main motion at frame 58; those sent to 0x09ba182c wait
  // for the current motion to end.
  static constexpr u32 STARTS[7] = {0x09ba17a4, 0x09ba17a4, 0x09ba182c, 0x09ba17a4, 0x09ba182c, 0x09ba17a4, 0x09ba182c};
  void SetUp() override {
    MovesetATest::SetUp();
    // The index is the step number: 3 and 5 are the stages that can react, 4 and 6 the holds after
    // them, 7 the last stage.
    const u32 steps[8] = {0x09ba1518, 0x09ba1668, 0x09ba177c, 0x09ba18b0, 0x09ba1a78, 0x09ba1aa4, 0x09ba1c6c, 0x09ba1c98};
    for (u32 i = 0; i < 8; ++i) psp_store_u32(0x09C10778 + 4 * i, steps[i]);
    for (u32 v = 0; v < 7; ++v) {
      psp_store_u32(0x09C10758 + 4 * v, LEAD_INS[v]);
      psp_store_u32(0x09C10738 + 4 * v, STARTS[v]);
      // Each variant gets its own pair so that a wrong index shows: variant 4 has blend 14 and
      // byte 0xFC, which sign-extends to -4 and is logged as 4294967292.
      psp_store_u8(0x09C0BAA0 + 2 * v, 10 + v);                            // blend
      psp_store_u8(0x09C0BAA1 + 2 * v, static_cast<u8>(-static_cast<int>(v)));  // start frame, signed
    }
  }
  // Sets only the step byte; motion state, flags and latch stay as the test left them.
  void at(u32 step, u32 variant) {
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, step);
    run(A1428, variant);
  }
};

// The step table has 8 words, so 8 is the first step the bound must turn away; the byte itself
// stays unchanged.
TEST_F(MovesetASequenceTest, StepsFrom8DoNothing) {
  for (const u32 s : {8u, 9u, 255u}) {
    SCOPED_TRACE(s);
    at(s, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), s);
  }
}

TEST_F(MovesetASequenceTest, SetUpAndLeadInByVariant) {
  struct Case {
    u32 variant;
    std::vector<std::string> want;
    u32 step, yaw;
  };
  // Variants 0, 4 and 7 skip the lead-in wait and go straight to step 2. Variant 7 fails the bound
  // and falls through into the block for motion 1401. For variant 6, 100 - 8,192 = -8,092 becomes
  // 57,444 in both yaw fields.
  const Case CASES[] = {
      {0, {"mode 1 0", "motion 1401 4 0", "apply"}, 2, 100},
      {2, {"mode 1 0", "motion 1420 4 0"}, 1, 100},
      {3, {"mode 1 0", "motion 1418 4 0"}, 1, 100},
      {4, {"mode 1 0", "motion 1405 4 0"}, 2, 100},
      {5, {"mode 1 0", "motion 1424 0 0"}, 1, 8292},            // 100 + 8,192
      {6, {"mode 1 0", "motion 1426 0 0"}, 1, 65536 + 100 - 8192},  // wraps below 0
      {7, {"mode 1 0", "motion 1401 4 0", "apply"}, 2, 100},    // past the table: the default
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant);
    psp_store_u32(PC + PLAYER_CHARACTER_YAW, 100);
    psp_store_u16(PC + PLAYER_CHARACTER_YAW_TARGET, 100);
    // The preset 0x2 shows that the flags are added to, not overwritten: 0x2 | 0x8 = 0xA, and 0x2
    // | 0x800 = 0x802 below.
    psp_store_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS, 0x2);
    psp_store_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS, 0x2);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, 1);
    at(0, c.variant);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_YAW), c.yaw);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_YAW_TARGET), c.yaw);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_ACTION_TIMER), 60u);
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS), 0xAu);
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS), 0x802u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), 1u);  // the latch is left alone
  }
}

TEST_F(MovesetASequenceTest, Step1WaitsForTheLeadIn) {
  struct Case {
    u32 variant;
    bool run;
    f32 frame;
    std::vector<std::string> want;
  };
  // Variants 5 and 3 look only at the frame (26 and 24), so {5, false, 25.5} still waits though
  // its motion is over. The others look only at whether the motion runs, so frame 99 does not
  // release variants 6 and 2. Variant 0 takes the final else here, although set-up sends it past
  // step 1.
  const Case CASES[] = {
      {6, true, 99, {}},
      {6, false, 0, {"motion 1401 0 52"}},
      {5, false, 25.5f, {}},
      {5, true, 26, {"motion 1430 2 0"}},
      {3, false, 23.5f, {}},
      {3, true, 24, {"motion 1429 2 0"}},
      {2, true, 99, {}},
      {2, false, 0, {"motion 1401 2 50"}},
      {0, false, 0, {"motion 1401 2 50"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << c.variant << " " << c.frame);
    running(c.run);
    frame = c.frame;
    at(1, c.variant);
    EXPECT_EQ(log, c.want);
    // An empty log means the step is still waiting and must not advance.
    EXPECT_EQ(step(), c.want.empty() ? 1u : 2u);
  }
}

TEST_F(MovesetASequenceTest, Step2StartsMotion1428ByVariant) {
  struct Case {
    u32 variant;
    bool run;
    f32 frame;
    std::vector<std::string> want;
    u32 marks;
  };
  // Variants 0 and 3 need frame 58 and ignore the motion's end; 2, 4 and 6 need the end and ignore
  // the frame.
  const Case CASES[] = {
      {0, false, 57.5f, {}, 0},
      {0, true, 58, {"motion 1428 10 0", "apply", "attack 3"}, 0},
      {3, true, 58, {"motion 1428 13 4294967293", "apply", "attack 3"}, 0},  // start frame -3
      {2, true, 99, {}, 0},
      {2, false, 0, {"motion 1428 12 4294967294", "apply", "attack 3"}, 0},
      {4, false, 0, {"motion 1428 14 4294967292", "apply", "attack 3"}, 0x1000},
      {6, false, 0, {"motion 1428 16 4294967290", "apply", "attack 3"}, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant);
    running(c.run);
    frame = c.frame;
    // Zeroed for each row, so the 0x1000 left by variant 4 cannot carry over to variant 6.
    psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0);
    at(2, c.variant);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(step(), c.want.empty() ? 2u : 3u);
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS), c.marks);
  }
}

TEST_F(MovesetASequenceTest, StagesReactForwardAndFollowUp) {
  struct Case {
    u32 step;
    bool run;
    f32 frame, passing;
    u8 event, latch;
    u32 resolved;
    std::vector<std::string> want;
    u32 step_after;
  };
  // The end of the motion is tested first, so a pending reaction is dropped in the first row. A
  // reaction ends the call whatever the resolver answers, but only an answer of 1 moves on to the
  // hold step. The follow-up range includes 48 and excludes 102. A set latch blocks the reaction
  // and the forward effect, not the follow-up.
  const Case CASES[] = {
      {3, false, 60, -1, 1, 0, 1, {"neutral 8"}, 3},
      {5, false, 60, -1, 0, 0, 0, {"neutral 8"}, 5},
      {3, true, 60, -1, 1, 0, 1, {"camera 0", "resolve 1", "camera 1"}, 4},
      {5, true, 60, -1, 1, 0, 1, {"camera 0", "resolve 1", "camera 1"}, 6},
      {3, true, 60, -1, 1, 0, 0, {"camera 0", "resolve 1"}, 3},
      {3, true, 47.5f, 42, 0, 0, 0, {"window 42", "forward 0 15 150", "camera 0"}, 3},
      {5, true, 48, -1, 0, 0, 0, {"window 42", "follow 3"}, 5},
      {3, true, 101.5f, 42, 1, 1, 0, {"follow 3"}, 3},  // latched: no reaction, no forward effect
      {5, true, 102, -1, 0, 1, 0, {}, 5},
      {7, true, 48, 42, 1, 0, 1, {"follow 3"}, 7},  // the third stage only follows up
      {7, true, 102, -1, 0, 0, 0, {}, 7},
      {7, false, 0, -1, 0, 0, 0, {"neutral 6"}, 7},
  };
  psp_store_float(PC + 16 + 8, 1.0f);  // rows with z components 1, 0, 1: r = (150, 0, 150)
  psp_store_float(PC + 48 + 8, 1.0f);
  // The position is added to the rotated offset: x is -150 + 150 = 0 and z is 0 + 150 = 150.
  psp_store_float(PC + 512, -150.0f);
  psp_store_float(PC + 516, 0.0f);
  psp_store_float(PC + 520, 0.0f);
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << "step " << c.step << " frame " << c.frame);
    running(c.run);
    frame = c.frame;
    passing = c.passing;
    psp_store_u8(PC + 829, c.event);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, c.latch);
    resolved = c.resolved;
    at(c.step, 0);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(step(), c.step_after);
  }
}

// A non-zero hold byte keeps the step where it is, with no calls. Once it is 0, effect 28 is
// spawned and the step goes up by one: 4 leads to the second stage at 5, and 6 to the third at 7.
TEST_F(MovesetASequenceTest, HoldsBetweenStages) {
  for (const u32 s : {4u, 6u}) {
    SCOPED_TRACE(s);
    psp_store_u8(PC + PLAYER_CHARACTER_HOLD_BYTE, 1);
    at(s, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), s);
    psp_store_u8(PC + PLAYER_CHARACTER_HOLD_BYTE, 0);
    at(s, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"spawn 28 0 0"}));
    EXPECT_EQ(step(), s + 1);
  }
}
