/*
 * Drives the two mirrored attack routines one call at a time and compares the ordered log of the
 * calls they make, along with the step, latch, yaw and timer bytes left in the character. Each
 * test writes the step byte itself, so it can enter an action midway without playing the earlier
 * steps. The fixture's settings for running motion, current frame and resolver result stand for
 * the animation and reaction side. The log holds the last run only, so an empty log means that
 * call did nothing visible.
 */
#include "game/game_task/object_field_cluster_3/moveset_a_test_fixture.h"
#include "game_records/eboot/player_character.h"

using MovesetAAttacksTest = MovesetATest;

TEST_F(MovesetAAttacksTest, Variant0StartsTheMainMotionAtOnce) {
  struct Case {
    u32 routine, variant;
    std::vector<std::string> want;
    // The layer timer expected afterwards. The seeded 0x77 survives for motion 1406, which only
    // logs its update call, and becomes 0 for motion 1407.
    u32 timer;
  };
  const Case CASES[] = {
      {A1406, 0, {"motion 1406 4 0", "apply", "attack 2", "mode 1 0"}, 0x77},
      {A1406, 5, {"motion 1406 4 0", "apply", "attack 2", "mode 1 0"}, 0x77},  // 5 and above as 0
      {A1407, 0, {"motion 1407 4 0", "attack 1", "mode 1 0"}, 0},              // clears the timer instead
      {A1407, 0xFFFFFFFF, {"motion 1407 4 0", "attack 1", "mode 1 0"}, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << c.routine << " " << c.variant);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, 0);
    // Seeded with 1 so that the clearing in step 0 shows.
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, 1);
    // Bit 0 is seeded so that 0x801 proves the flag is added to the word and does not replace it.
    psp_store_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS, 0x1);
    psp_store_u32(PC + PLAYER_CHARACTER_LAYER_TIMER, 0x77);
    run(c.routine, c.variant);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), 0u);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_ACTION_TIMER), 60u);
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS), 0x801u);
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_LAYER_TIMER), c.timer);
  }
}

TEST_F(MovesetAAttacksTest, LeadInThenMainMotionPartWay) {
  struct Case {
    u32 routine, variant, yaw, yaw_after;
    std::string lead, main;
  };
  const Case CASES[] = {
      {A1406, 1, 60000, 60000, "motion 1417 4 0", "motion 1406 2 26"},
      {A1406, 2, 60000, 60000, "motion 1421 4 0", "motion 1406 2 44"},
      {A1406, 3, 60000, 2656, "motion 1423 0 0", "motion 1406 2 26"},  // 68,192 - 65,536
      {A1406, 4, 0x1FFFF, 0x1FFF, "motion 1427 0 0", "motion 1406 0 44"},  // kept to 16 bits
      {A1407, 1, 4000, 4000, "motion 1416 4 0", "motion 1407 2 64"},
      {A1407, 2, 4000, 4000, "motion 1419 4 0", "motion 1407 0 66"},
      {A1407, 3, 4000, 61344, "motion 1422 0 0", "motion 1407 0 66"},
      {A1407, 4, 8192, 0, "motion 1425 0 0", "motion 1407 0 66"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << c.routine << " " << c.variant);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, 0);
    // The case before leaves 1 here, which would make this one skip its lead-in.
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    psp_store_u32(PC + PLAYER_CHARACTER_YAW, c.yaw);
    // A marker unlike any yaw in the table, so variants 1 and 2 show that the target is left
    // alone.
    psp_store_u16(PC + PLAYER_CHARACTER_YAW_TARGET, 0x1234);
    running(true);
    run(c.routine, c.variant);
    EXPECT_EQ(log, (std::vector<std::string>{"apply", c.lead}));
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), 1u);
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_YAW), c.yaw_after);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_YAW_TARGET), c.variant >= 3 ? c.yaw_after : 0x1234u);
    run(c.routine, c.variant);  // the lead-in still runs
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), 0u);
    running(false);
    run(c.routine, c.variant);
    // The update follows the main motion here but came before the lead-in motion above; the log
    // fixes both orders.
    EXPECT_EQ(log, (std::vector<std::string>{c.main, "apply", c.routine == A1406 ? "attack 2" : "attack 1"}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_YAW), c.yaw_after);  // turned once
  }
}

TEST_F(MovesetAAttacksTest, MainMotionEndsFollowsUpAndTakesOneReaction) {
  struct Case {
    u32 routine, step;
    bool run;
    f32 frame;
    // The event byte asks for a reaction, and the latch is byte 471, which blocks a second one.
    u8 event, latch;
    // With 1 the reaction moves on to the hold in step 2; with 0 the step stays 1, but the latch
    // is set all the same.
    u32 resolved;
    std::vector<std::string> want;
    u32 step_after;
  };
  // Frames half a step inside and outside each limit pin the ranges. Frame 80 with an event lies
  // inside 72 to 98 yet logs no follow-up, because the reaction ends the call. Frame 77.5 in step
  // 4 logs nothing, which shows the later range is in use.
  const Case CASES[] = {
      {A1406, 1, false, 80, 1, 0, 0, {"neutral 4"}, 1},
      {A1406, 1, true, 80, 1, 0, 0, {"camera 0", "resolve 0"}, 1},
      {A1406, 1, true, 80, 1, 0, 1, {"camera 0", "resolve 0", "camera 2"}, 2},
      {A1406, 1, true, 71.5f, 1, 1, 0, {}, 1},  // latched: the ranges again
      {A1406, 1, true, 72, 0, 0, 0, {"follow 1"}, 1},
      {A1406, 1, true, 97.5f, 0, 0, 0, {"follow 1"}, 1},
      {A1406, 1, true, 98, 0, 0, 0, {}, 1},
      {A1406, 3, false, 80, 0, 0, 0, {"neutral 6"}, 3},
      {A1406, 4, true, 77.5f, 0, 0, 0, {}, 4},
      {A1406, 3, true, 78, 1, 0, 1, {"follow 1"}, 3},  // no reaction step after step 1
      {A1406, 9, true, 103.5f, 0, 0, 0, {"follow 1"}, 9},
      {A1406, 3, true, 104, 0, 0, 0, {}, 3},
      {A1407, 1, false, 80, 0, 0, 0, {"neutral 4"}, 1},
      {A1407, 1, true, 116, 0, 1, 0, {"follow 2"}, 1},
      {A1407, 1, true, 115.5f, 0, 0, 0, {"window 106"}, 1},
      {A1407, 1, true, 191.5f, 0, 0, 0, {"window 106", "follow 2"}, 1},
      {A1407, 1, true, 192, 0, 0, 0, {"window 106"}, 1},
      {A1407, 3, true, 116, 0, 0, 0, {"follow 2"}, 3},
      {A1407, 3, true, 192, 0, 0, 0, {}, 3},
      {A1407, 3, false, 192, 0, 0, 0, {"neutral 6"}, 3},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << c.routine << " step " << c.step << " frame " << c.frame);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, c.step);
    running(c.run);
    frame = c.frame;
    psp_store_u8(PC + 829, c.event);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, c.latch);
    resolved = c.resolved;
    run(c.routine, 0);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(step(), c.step_after);
    // The latch changes only when an event meets a running motion in step 1; otherwise it keeps
    // its seeded value.
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), c.event != 0 && c.step == 1 && c.run ? 1u : c.latch);
  }
}

TEST_F(MovesetAAttacksTest, ForwardEffectOfMotion1407AtFrame106) {
  psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, 1);
  running(true);
  frame = 106;
  // Makes the window test answer 1 for frame 106. Without it the table above logs the test but no
  // effect.
  passing = 106;
  // Rows (1, 2, 3), (4, 5, 6), (7, 8, 9); the fourth floats are not used.
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 4; ++j) psp_store_float(PC + 16 + 16 * i + 4 * j, j == 3 ? 1000.0f : static_cast<f32>(3 * i + j + 1));
  }
  // Added to r: -420 + 10 = -410, -780 + 20 + 15 = -745 and -1140 + 30 = -1110.
  psp_store_float(PC + 512, 10.0f);
  psp_store_float(PC + 516, 20.0f);
  psp_store_float(PC + 520, 30.0f);
  psp_store_float(PC + 524, 1000.0f);
  run(A1407, 0);
  EXPECT_EQ(forward_w, forward_pattern);  // only x, y and z are written: the stack pattern stays
  // r = (30 - 450, 120 - 900, 210 - 1350) = (-420, -780, -1140); y raised by 15.
  EXPECT_EQ(log, (std::vector<std::string>{"window 106", "forward -410 -745 -1110", "camera 0"}));
  psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, 1);  // after a reaction: no forward effect
  run(A1407, 0);
  EXPECT_TRUE(log.empty());
  psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
  run(A1406, 0);  // motion 1406 has none
  EXPECT_TRUE(log.empty());
}

TEST_F(MovesetAAttacksTest, HoldAfterTheReaction) {
  for (const u32 routine : {A1406, A1407}) {
    SCOPED_TRACE(routine);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, 2);
    psp_store_u8(PC + PLAYER_CHARACTER_HOLD_BYTE, 5);
    // Even with the motion ended, step 2 makes no end-of-motion call; the hold byte alone keeps it
    // waiting.
    running(false);
    run(routine, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), 2u);
    psp_store_u8(PC + PLAYER_CHARACTER_HOLD_BYTE, 0);
    run(routine, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"spawn 28 0 0"}));
    EXPECT_EQ(step(), 3u);
  }
}
