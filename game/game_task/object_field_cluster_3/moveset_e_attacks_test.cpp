/*
 * Runs the three attack routines of move set E one frame at a time against the fixture's logging
 * fakes. A test puts the character into a step, sets the frame, the command, the latch and the
 * answers of the fakes, runs the routine and compares the log with the expected calls. The log
 * holds one string per call, in order, so a changed order of calls fails as well as a missing one.
 * The first test covers setup for each variant, the other three the later steps of one routine
 * each.
 */
#include "game/game_task/object_field_cluster_3/moveset_e_test_fixture.h"
#include "game_records/eboot/player_character.h"

namespace {

using Log = std::vector<std::string>;

}  // namespace

// The addresses are the routines' entries, the same ones the set E dispatcher calls.
class MovesetEAttacksTest : public MovesetETest {
 protected:
  static constexpr u32 A1401 = 0x09ba7ef8;
  static constexpr u32 A1404 = 0x09ba8350;
  static constexpr u32 A1406 = 0x09ba87d8;
  // Byte 470: 1 after command 2, 2 after command 1, 0 with nothing latched. In motion 1417's
  // lead-in it marks that object 100 was added.
  u32 latch() { return psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470); }
};

TEST_F(MovesetEAttacksTest, SetUpByVariant) {
  struct Case {
    u32 routine, variant_arg;
    Log want;
    u32 step;
    u8 latch_after;
    // What the timer, the action flags and the quest flags hold afterwards: 9, 0x1 and 0x801 mean
    // the setup left them alone.
    u32 hold_value, flags, marks;
  };
  const Case CASES[] = {
      {A1401, 0, {"mode 1 0", "motion 1401 4 0", "attack 21"}, 1, 5, 9, 0x1, 0x801},
      {A1401, 1, {"mode 1 0", "motion 1402 2 0", "attack 25"}, 1, 5, 9, 0x1, 0x801},
      {A1401, 2, {"mode 1 0", "motion 1403 2 0", "attack 26"}, 1, 5, 9, 0x1, 0x801},
      {A1401, 3, {"mode 1 0", "motion 1401 2 10", "attack 21", "spawn 8 1 0"}, 1, 5, 9, 0x1, 0x801},
      {A1404, 0, {"mode 1 0", "motion 1404 2 0", "attack 22"}, 2, 0, 60, 0x1, 0x801},
      {A1404, 1, {"mode 1 0", "motion 1010 2 0"}, 1, 0, 60, 0x9, 0x801},
      {A1404, 2, {"mode 1 0", "motion 1404 4 0", "attack 22"}, 2, 0, 9, 0x1, 0x1801},
      {A1406, 0, {"mode 1 0", "motion 1406 2 0", "attack 30"}, 2, 0, 9, 0x1, 0x801},
      {A1406, 1, {"mode 1 0", "motion 1406 2 8", "attack 30"}, 2, 0, 9, 0x1, 0x801},
      {A1406, 2, {"mode 1 0", "motion 1417 2 0"}, 1, 0, 9, 0x1, 0x801},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.routine << " " << c.variant_arg);
    at_step(0);
    // The fields start with values the setup never writes, so a cleared byte can be told from an
    // untouched one. The latch stays 5 for motion 1401 and becomes 0 for the other two.
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, 5);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, 5);
    psp_store_u16(PC + PLAYER_CHARACTER_ACTION_TIMER, 9);
    // Action 9 adds flag 0x8, which gives 0x9; the charge mark of action 10 turns 0x801 below into
    // 0x1801.
    psp_store_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS, 0x1);
    psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0x801);
    run(c.routine, c.variant_arg);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(latch(), c.latch_after);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), 0u);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_ACTION_TIMER), c.hold_value);
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS), c.flags);
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS), c.marks);
  }
}

TEST_F(MovesetEAttacksTest, Motion1401Chain) {
  struct Case {
    const char* what;
    u32 variant_arg;
    // frame answers the frame-reached tests and passing the window test at 52. They are set apart,
    // so that -1 keeps object 27 out of the cases that are not about it.
    f32 frame, passing;
    bool run;
    u32 pending, command;
    u8 latch;
    Log want;
    u8 latch_after;
  };
  // The cases sit on the edges of the windows. In "1 chains at 20", command 2 at frame 21 is
  // inside [10, 50) and past 20, so it is latched and changes to action 7 in one run. In "ended"
  // the command is still latched, but the log has no reaction check.
  const Case CASES[] = {
      {"latch 2 at 12", 0, 12, -1, true, 0, 1, 0, {"pending", "window0 52"}, 2},
      {"latch 1", 0, 12, -1, true, 0, 2, 0, {"pending", "window0 52"}, 1},
      {"command 3 latches nothing", 0, 12, -1, true, 0, 3, 0, {"pending", "window0 52"}, 0},
      {"before the window", 0, 9.5f, -1, true, 0, 2, 0, {"pending", "window0 52"}, 0},
      {"window end: no latch, no cancel", 1, 50, -1, true, 0, 2, 0, {"pending", "window0 52"}, 0},
      {"1 cancel before 50", 1, 49.5f, -1, true, 0, 3, 0, {"pending", "cancel", "window0 52"}, 0},
      {"the first latch wins", 0, 20, -1, true, 0, 1, 1, {"pending", "window0 52"}, 1},
      {"0 chains at 24", 0, 24, -1, true, 0, 0, 1, {"pending", "change 1 6 4", "window0 52"}, 1},
      {"0 to action 2", 0, 24, -1, true, 0, 0, 2, {"pending", "change 1 2 4", "window0 52"}, 2},
      {"0 other latch to action 2", 0, 30, -1, true, 0, 0, 7, {"pending", "change 1 2 4", "window0 52"}, 7},
      {"1 chains at 20", 1, 21, -1, true, 0, 2, 0, {"pending", "change 1 7 4", "window0 52"}, 1},
      {"3 chains to 6", 3, 24, -1, true, 0, 0, 1, {"pending", "change 1 6 4", "window0 52"}, 1},
      {"0 cancel before 50", 0, 49, -1, true, 0, 0, 0, {"pending", "cancel", "window0 52"}, 0},
      {"0 no cancel from 50", 0, 55, -1, true, 0, 0, 0, {"pending", "window0 52"}, 0},
      {"2 latch 1 leads nowhere", 2, 64, -1, true, 0, 2, 0, {"pending", "cancel", "window0 52"}, 1},
      {"2 command 1 after latch 1", 2, 70, -1, true, 0, 1, 1, {"pending", "cancel", "window0 52"}, 1},
      {"2 to action 2", 2, 64, -1, true, 0, 1, 0, {"pending", "change 1 2 4", "window0 52"}, 2},
      {"2 window to 105", 2, 104, -1, true, 0, 1, 0, {"pending", "change 1 2 4", "window0 52"}, 2},
      {"2 cancel until 92", 2, 92, -1, true, 0, 0, 0, {"pending", "window0 52"}, 0},
      {"2 object at 52", 2, 52, 52, true, 0, 0, 0, {"pending", "window0 52", "attack 27"}, 0},
      {"0 no object at 52", 0, 52, 52, true, 0, 0, 3, {"pending", "change 1 2 4", "window0 52"}, 3},
      {"ended", 2, 52, 52, false, 0, 2, 0, {"neutral 6"}, 1},
      {"reaction", 2, 52, 52, true, 1, 0, 0, {"pending"}, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    at_step(1);
    frame = c.frame;
    passing = c.passing;
    running(c.run);
    pending_answer = c.pending;
    command(c.command);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, c.latch);
    run(A1401, c.variant_arg);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(latch(), c.latch_after);
    // This routine has no step after 1; it leaves by a change of action or the return to neutral,
    // which are only logged here.
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(MovesetEAttacksTest, Motion1404) {
  // Bit 0x800 is set beforehand so that its removal at the end of the lead-in can be seen: 0x801
  // becomes 0x1.
  psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0x801);
  at_step(1);
  running(true);
  run(A1404, 1);
  EXPECT_TRUE(log.empty());
  // The step is still 1, because a running lead-in changes nothing; this second run sees the
  // motion ended and starts the attack.
  running(false);
  run(A1404, 1);
  EXPECT_EQ(log, (Log{"motion 1404 0 8", "attack 22"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS), 0x1u);
  struct Case {
    const char* what;
    f32 frame;
    bool run;
    u32 pending, command;
    u8 latch;
    Log want;
    u8 latch_after;
  };
  // Frames 22 and 40 lie on either side of 34, where the follow-up opens: both latch command 2,
  // but only at 40 does the action change. At 60 both the latch window and the cancel window are
  // closed.
  const Case CASES[] = {
      {"latched at 22 waits", 22, true, 0, 2, 0, {"pending"}, 1},
      {"latched at 40 acts", 40, true, 0, 2, 0, {"pending", "reset", "change 1 4 4"}, 1},
      {"command 1 is not latched", 40, true, 0, 1, 0, {"pending", "cancel"}, 0},
      {"command 3 is not latched", 40, true, 0, 3, 0, {"pending", "cancel"}, 0},
      {"no cancel from 60", 60, true, 0, 2, 0, {"pending"}, 0},
      {"before 20", 19, true, 0, 2, 0, {"pending"}, 0},
      {"ended", 40, false, 0, 2, 0, {"neutral 4"}, 1},
      {"reaction", 40, true, 1, 0, 1, {"pending"}, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    at_step(2);
    frame = c.frame;
    running(c.run);
    pending_answer = c.pending;
    command(c.command);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, c.latch);
    // Variant 0 stands for all three, since the attack step does not read the variant.
    run(A1404, 0);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(latch(), c.latch_after);
  }
}

TEST_F(MovesetEAttacksTest, Motion1406) {
  // Action 12's lead-in: task object 100 once from frame 18.
  at_step(1);
  running(true);
  frame = 17;
  // Has to be 0, or the routine would take object 100 as already added.
  psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
  run(A1406, 2);
  EXPECT_TRUE(log.empty());
  frame = 18;
  run(A1406, 2);
  EXPECT_EQ(log, (Log{"attack 100"}));
  EXPECT_EQ(latch(), 1u);
  // The frame is still 18 and its test still answers 1; the latch byte alone prevents a second
  // object.
  run(A1406, 2);
  EXPECT_TRUE(log.empty());
  running(false);
  run(A1406, 2);
  // No object 30 after the lead-in: the log shows the motion request and nothing else.
  EXPECT_EQ(log, (Log{"motion 1406 0 16"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(latch(), 0u);
  struct Case {
    const char* what;
    f32 frame;
    bool run;
    u32 pending, command;
    u8 latch;
    Log want;
    u8 latch_after;
  };
  // "Latched earlier" shows that a latch outlives its window: at frame 70 it still leads to action
  // 8. "Other latch" shows that 3 is treated as no command.
  const Case CASES[] = {
      {"command 2 at 26 acts at once", 26, true, 0, 2, 0, {"pending", "change 1 8 4"}, 1},
      {"command 1", 30, true, 0, 1, 0, {"pending", "change 1 2 4"}, 2},
      {"nothing: cancel", 26, true, 0, 0, 0, {"pending", "cancel"}, 0},
      {"cancel until 60", 59.5f, true, 0, 4, 0, {"pending", "cancel"}, 0},
      {"no cancel from 60", 60, true, 0, 2, 0, {"pending"}, 0},
      {"before 26", 25, true, 0, 2, 0, {"pending"}, 0},
      {"latched earlier", 70, true, 0, 0, 1, {"pending", "change 1 8 4"}, 1},
      {"other latch: cancel", 30, true, 0, 0, 3, {"pending", "cancel"}, 3},
      {"ended", 30, false, 0, 2, 0, {"neutral 6"}, 1},
      {"reaction", 30, true, 1, 2, 0, {"pending"}, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    // The routine tests for steps 0 and 1 only, so 3 takes the attack branch just as 2 does.
    at_step(3);
    frame = c.frame;
    running(c.run);
    pending_answer = c.pending;
    command(c.command);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, c.latch);
    run(A1406, 0);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(latch(), c.latch_after);
  }
}
