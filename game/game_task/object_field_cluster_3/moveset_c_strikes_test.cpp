/*
 * Drives six strike handlers one frame at a time and checks which calls each makes and what it
 * leaves in the character record. A test first runs a handler's set-up, then puts the character at
 * a chosen step and motion frame, runs the handler once per table row, and compares the call log
 * and the step. The log holds the calls of the latest run, so order within a frame is checked too.
 * Character memory carries over between runs, so tests seed the fields they check and rewrite
 * those an earlier run may have changed.
 */
#include "game/game_task/object_field_cluster_3/moveset_c_test_fixture.h"
#include "game_records/eboot/player_character.h"

namespace {

using Log = std::vector<std::string>;

// One frame of a handler past its set-up: the character's state and what the frame must do.
struct Frame {
  const char* what;
  u32 step;
  // passing is the event frame reported as crossed in this run, independent of frame: with passing
  // 74, motion 1406 logs "attack 11" although frame is 70. Rows with -1 cross none.
  f32 frame, passing;
  bool run, is_local, held;
  u32 command;
  Log want;
  // Differs from step where the frame moves the handler on, as at the end of a lead-in; a
  // requested action change leaves the step as it was.
  u32 step_after;
};

}  // namespace

class MovesetCStrikesTest : public MovesetCTest {
 protected:
  static constexpr u32 A1401 = 0x09ba4618;
  static constexpr u32 A1402 = 0x09ba47e0;
  static constexpr u32 A1412 = 0x09ba4b28;
  static constexpr u32 A1406 = 0x09ba59e0;
  static constexpr u32 A1010 = 0x09ba5b78;
  static constexpr u32 A1411 = 0x09ba5da8;
  // Runs each row as one handler call. The step timer is rewritten with request before every row,
  // so a follow-up request raised by one row cannot leak into the next. The quest flags are not
  // rewritten, so a marks() check after the table covers the effect of all its rows together.
  void frames(u32 routine, u32 variant_arg, const std::vector<Frame>& cases, u32 request = 0) {
    for (const Frame& c : cases) {
      SCOPED_TRACE(c.what);
      at_step(c.step);
      frame = c.frame;
      passing = c.passing;
      running(c.run);
      local(c.is_local);
      held(c.held);
      command(c.command);
      psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, request);
      run(routine, variant_arg);
      EXPECT_EQ(log, c.want);
      EXPECT_EQ(step(), c.step_after);
    }
  }
  // The whole quest flag word, so a test sees bit 0x800 change and also that the neighbouring bits
  // survive.
  u32 marks() { return psp_load_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS); }
};

TEST_F(MovesetCStrikesTest, Motion1401) {
  // Seeded non-zero to prove that set-up reopens the reaction latch. The resolver takes a reaction
  // only while this byte is 0, so a value left from the last action would block it.
  psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, 1);
  run(A1401, 0);
  EXPECT_EQ(log, (Log{"motion 1401 4 0", "attack 6", "mode 1 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), 0u);
  EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_ACTION_TIMER), 60u);
  // The cancel window is open at 50 and 72 and shut at 49.5 and 80. The held chain needs a later
  // frame than 50 and outlasts the window: 72 logs both, 80 the chain alone. At the motion's end
  // "neutral 6" wins even with the follow-up held.
  frames(A1401, 0,
         {
             {"ended", 1, 90, -1, false, true, true, 0, {"resolve", "neutral 6"}, 1},
             {"remote", 2, 72, -1, true, false, true, 0, {"resolve"}, 2},
             {"before the window", 1, 49.5f, -1, true, true, true, 0, {"resolve"}, 1},
             {"window", 1, 50, -1, true, true, true, 0, {"resolve", "cancel 1"}, 1},
             {"window and chain", 1, 72, -1, true, true, true, 0, {"resolve", "cancel 1", "change 1 13 0"}, 1},
             {"chain after the window", 1, 80, -1, true, true, true, 0, {"resolve", "change 1 13 0"}, 1},
             {"not held", 1, 80, -1, true, true, false, 0, {"resolve"}, 1},
         });
  // Only the flag or only the button is not the held follow-up.
  at_step(1);
  // Frame 80 chains when flag and button are both present, so a missing "change 1 13 0" below
  // comes from the missing half and not from the timing.
  frame = 80;
  running(true);
  local(true);
  psp_store_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS, 0x8);
  psp_store_u32(PC + PLAYER_CHARACTER_PAD_HELD, 0);
  run(A1401, 0);
  EXPECT_EQ(log, (Log{"resolve"}));
  psp_store_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS, 0);
  psp_store_u32(PC + PLAYER_CHARACTER_PAD_HELD, 0x200);
  run(A1401, 0);
  EXPECT_EQ(log, (Log{"resolve"}));
  resolved_c = 1;  // a replaced action ends the frame
  // Flag 0x8 now joins the button still held, so frame 80 would chain if the handler went on past
  // the resolver's result of 1.
  psp_store_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS, 0x8);
  run(A1401, 0);
  EXPECT_EQ(log, (Log{"resolve"}));
}

TEST_F(MovesetCStrikesTest, Motion1402SetUpByVariant) {
  psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 5);
  psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, 1);
  run(A1402, 0);
  EXPECT_EQ(log, (Log{"mode 1 0", "motion 1402 4 0", "apply", "mode 1 0", "attack 7"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_ACTION_TIMER), 27u);
  EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_STEP_TIMER), 0u);
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), 0u);
  // Action 11: the lead-in 1409, then 1402 from frame 16 with the attack object.
  at_step(0);
  // A marker value: variant 1 does not write the action timer, so 9 must still be there after both
  // of its motions have started.
  psp_store_u16(PC + PLAYER_CHARACTER_ACTION_TIMER, 9);
  psp_store_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS, 0x1);
  run(A1402, 1);
  EXPECT_EQ(log, (Log{"mode 1 0", "apply", "motion 1409 4 0", "mode 1 0"}));
  EXPECT_EQ(step(), 0u);
  // The lead-in stays at step 0 and byte 470 goes to 1. The next runs at step 0 therefore must not
  // start 1409 again: they wait while it plays and start 1402 when it ends.
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), 1u);
  EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS), 0x9u);
  running(true);
  run(A1402, 1);
  EXPECT_EQ(log, (Log{"mode 1 0"}));
  EXPECT_EQ(step(), 0u);
  running(false);
  run(A1402, 1);
  EXPECT_EQ(log, (Log{"mode 1 0", "motion 1402 0 16", "apply", "attack 7"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_ACTION_TIMER), 9u);
}

TEST_F(MovesetCStrikesTest, Motion1402FollowUpRequestAndChain) {
  struct Case {
    const char* what;
    f32 frame, passing;
    bool run, is_local;
    u32 command, request;
    // A hold byte of 1 stops the chain at frame 75, yet the request is still recorded.
    u8 hold;
    Log want;
    u32 request_after;
  };
  // Command 2 from the local player is stored as a request from frame 30. By 75 it chains in the
  // same frame; at 85 the cancel window is called instead; at 120 a stored request chains with no
  // command present. The end of the motion gives "neutral 6" even with a request stored.
  const Case CASES[] = {
      {"29 ignored", 29, -1, true, true, 2, 0, 0, {"resolve", "window0 58"}, 0},
      {"30 requests", 30, -1, true, true, 2, 0, 0, {"resolve", "window0 58"}, 1},
      {"other command", 40, -1, true, true, 1, 0, 0, {"resolve", "window0 58"}, 0},
      {"remote", 40, -1, true, false, 2, 0, 0, {"resolve", "window0 58"}, 0},
      {"75 chains at once", 75, -1, true, true, 2, 0, 0, {"resolve", "window0 58", "change 1 2 4"}, 1},
      {"85 in the window", 85, -1, true, true, 2, 0, 0, {"resolve", "window0 58", "cancel 2"}, 1},
      {"120 chains", 120, -1, true, true, 0, 1, 0, {"resolve", "window0 58", "change 1 2 4"}, 1},
      {"held byte", 75, -1, true, true, 2, 0, 1, {"resolve", "window0 58"}, 1},
      {"camera at 58", 58, 58, true, true, 0, 0, 0, {"resolve", "window0 58", "camera 2"}, 0},
      {"ended", 75, -1, false, true, 2, 0, 0, {"resolve", "window0 58", "neutral 6"}, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    at_step(1);
    frame = c.frame;
    passing = c.passing;
    running(c.run);
    local(c.is_local);
    command(c.command);
    psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, c.request);
    psp_store_u8(PC + PLAYER_CHARACTER_HOLD_BYTE, c.hold);
    run(A1402, 0);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_STEP_TIMER), c.request_after);
  }
  // The state left by the "ended" row would log "window0 58" and "neutral 6"; a resolver result of
  // 1 must stop the handler before both.
  resolved_c = 1;
  run(A1402, 0);
  EXPECT_EQ(log, (Log{"resolve"}));
}

TEST_F(MovesetCStrikesTest, Motion1412) {
  // These three seeds are non-zero so that the zeros checked after set-up prove real writes.
  psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 3);
  psp_store_u16(PC + PLAYER_CHARACTER_ACTION_TIMER, 9);
  psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, 1);
  run(A1412, 0);
  EXPECT_EQ(log, (Log{"motion 1412 2 0", "mode 1 0", "attack 33"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), 0u);
  EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_ACTION_TIMER), 0u);
  EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_STEP_TIMER), 0u);
  // Without a request the end of 1412 starts 1402 at frame 74 as a tail, step 2. The tail no
  // longer calls the resolver. Command 2 chains there at 60 and 99 but gets the cancel window at
  // 100; the remote character gets that window already at 90.
  frames(A1412, 0,
         {
             {"request window", 1, 30, -1, true, true, false, 2, {"resolve", "window0 52"}, 1},
             {"camera", 1, 52, 52, true, true, false, 0, {"resolve", "window0 52", "camera 2"}, 1},
             {"end without a request", 1, 70, -1, false, true, false, 0, {"resolve", "motion 1402 4 74"}, 2},
             {"tail", 2, 50, -1, true, true, false, 2, {}, 2},
             {"tail chain", 2, 60, -1, true, true, false, 2, {"change 1 19 4"}, 2},
             {"tail chain before 100", 3, 99, -1, true, true, false, 2, {"change 1 19 4"}, 3},
             {"tail window", 2, 100, -1, true, true, false, 2, {"cancel 2"}, 2},
             {"tail window, remote", 2, 90, -1, true, false, false, 2, {"cancel 2"}, 2},
             {"tail end", 2, 130, -1, false, true, false, 2, {"neutral 6"}, 2},
         });
  // With the request set, the local player changes action at the end and stays at step 1. The
  // remote character ignores the request and plays the tail.
  frames(A1412, 0, {{"end with a request", 1, 70, -1, false, true, false, 0, {"resolve", "change 1 19 4"}, 1},
                    {"remote end with a request", 1, 70, -1, false, false, false, 0, {"resolve", "motion 1402 4 74"}, 2}},
         1);
  // The table helper does not compare the step timer, so the request's write is checked here
  // directly.
  at_step(1);
  running(true);
  frame = 30;
  local(true);
  command(2);
  psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 0);
  run(A1412, 0);
  EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_STEP_TIMER), 1u);
  frame = 60;  // the window closes at 60
  // Cleared because the run at frame 30 left it at 1, which would hide whether frame 60 writes it.
  psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 0);
  run(A1412, 0);
  EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_STEP_TIMER), 0u);
}

TEST_F(MovesetCStrikesTest, Motion1406) {
  run(A1406, 0);
  EXPECT_EQ(log, (Log{"motion 1406 2 0", "mode 1 0", "attack 10"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_ACTION_TIMER), 60u);
  psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0x1801);
  // Both event frames, 74 and 80, are tested in every row, and the second attack object is made
  // between the two tests. The cancel window also opens for the remote character.
  frames(A1406, 0,
         {
             {"second object", 1, 70, 74, true, true, false, 0, {"window0 74", "attack 11", "window0 80"}, 1},
             {"camera", 1, 70, 80, true, true, false, 0, {"window0 74", "window0 80", "camera 2"}, 1},
             {"window, remote", 1, 84, -1, true, false, false, 0, {"window0 74", "window0 80", "cancel 0"}, 1},
             {"window ends", 1, 170, -1, true, true, false, 0, {"window0 74", "window0 80"}, 1},
             {"ended", 1, 100, -1, false, true, false, 0, {"window0 74", "window0 80", "neutral 6"}, 1},
         });
  // 0x1801 loses only bit 0x800, giving 0x1001.
  EXPECT_EQ(marks(), 0x1001u);
}

TEST_F(MovesetCStrikesTest, Motion1010) {
  psp_store_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS, 0x1);
  psp_store_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS, 0x2);
  run(A1010, 0);
  EXPECT_EQ(log, (Log{"mode 1 0", "apply", "motion 1010 2 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS), 0x9u);
  EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS), 0x802u);
  EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_ACTION_TIMER), 60u);
  running(true);
  run(A1010, 0);
  EXPECT_TRUE(log.empty());
  running(false);
  // Bit 0x800 is taken out again so that the check below proves the start of 1405 sets it a second
  // time.
  psp_store_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS, 0x2);
  run(A1010, 0);
  EXPECT_EQ(log, (Log{"motion 1405 2 46", "apply"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS), 0x802u);
  psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0x800);
  // Crossing 56 adds one to the step (2 to 3, 4 to 5), which keeps the attack from being made
  // again. The handler then goes on in the same run, so the last row logs both the attack and
  // "neutral 6".
  frames(A1010, 0,
         {
             {"before 56", 2, 50, -1, true, true, true, 0, {"window0 56"}, 2},
             {"56", 2, 56, 56, true, true, true, 0, {"window0 56", "attack 34"}, 3},
             {"56 again at step 4", 4, 56, 56, true, true, true, 0, {"window0 56", "attack 34"}, 5},
             {"chain", 3, 80, -1, true, true, true, 0, {"change 1 14 0"}, 3},
             {"not held: the window", 3, 88, -1, true, true, false, 0, {"cancel 0"}, 3},
             {"remote", 3, 88, -1, true, false, true, 0, {}, 3},
             {"ended", 3, 88, -1, false, true, true, 0, {"neutral 6"}, 3},
             {"ended after 56", 2, 56, 56, false, true, true, 0, {"window0 56", "attack 34", "neutral 6"}, 3},
         });
  EXPECT_EQ(marks(), 0u);
}

TEST_F(MovesetCStrikesTest, Motion1411) {
  psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0x801);
  run(A1411, 0);
  EXPECT_EQ(log, (Log{"mode 1 0", "motion 1411 0 0", "attack 32"}));
  // Variant 0 has no lead-in, so set-up skips step 1.
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_ACTION_TIMER), 28u);
  EXPECT_EQ(marks(), 0x1u);
  struct Case {
    u32 dirs;
    Log want;
    u32 target;
  };
  // Direction 8 is asked first and, when pressed, direction 2 is not asked, so 0xA00000 acts like
  // 0x800000. From yaw 4095 the targets are 4095 + 5461 = 9556 and 4095 - 5461 = -1366, which
  // wraps to 64170 in 16 bits. With neither pressed the target keeps its old value.
  const Case CASES[] = {
      {0x800000, {"mode 1 0", "motion 1413 0 0", "dir 8"}, 0x0FFF + 5461},
      {0xA00000, {"mode 1 0", "motion 1413 0 0", "dir 8"}, 0x0FFF + 5461},
      {0x200000, {"mode 1 0", "motion 1413 0 0", "dir 8", "dir 2"}, 0x10000 + 0x0FFF - 5461},
      {0, {"mode 1 0", "motion 1413 0 0", "dir 8", "dir 2"}, 0x4444},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.dirs);
    at_step(0);
    dirs = c.dirs;
    psp_store_u32(PC + PLAYER_CHARACTER_YAW, 0x0FFF);
    // 0x4444 equals neither computed target, so the last row can show that nothing was written.
    psp_store_u16(PC + PLAYER_CHARACTER_YAW_TARGET, 0x4444);
    run(A1411, 1);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_YAW_TARGET), c.target);
  }
  psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0x801);
  // The lead-in's end starts 1411 at frame 32 with its attack object, where variant 0 started it
  // at 0. The "ended" row runs at step 3, where the test for frame 40 is no longer made.
  frames(A1411, 1,
         {
             {"lead-in", 1, 10, -1, true, true, false, 0, {}, 1},
             {"lead-in end", 1, 10, -1, false, true, false, 0, {"motion 1411 0 32", "attack 32"}, 2},
             {"camera", 2, 50, 40, true, true, false, 0, {"window0 40", "camera 1"}, 2},
             {"window", 2, 102, -1, true, false, false, 0, {"window0 40", "cancel 0"}, 2},
             {"window ends", 2, 132, -1, true, true, false, 0, {"window0 40"}, 2},
             {"ended", 3, 132, -1, false, true, false, 0, {"neutral 6"}, 3},
         });
  EXPECT_EQ(marks(), 0x801u);  // not cleared on the lead-in's path
}
