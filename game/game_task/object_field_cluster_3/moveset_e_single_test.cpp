/*
 * Drives the three single-motion actions one frame at a time: a test sets the step, frame, motion
 * state and command, runs the routine once and compares the logged calls. Step 0 covers the set-up
 * and step 1 the running motion. The cancel window stays faked here, so its entry in the log shows
 * only that it was called.
 */
#include "game/game_task/object_field_cluster_3/moveset_e_test_fixture.h"
#include "game_records/eboot/player_character.h"

namespace {

using Log = std::vector<std::string>;

}  // namespace

class MovesetESingleTest : public MovesetETest {
 protected:
  static constexpr u32 A1405 = 0x09ba8600;
  static constexpr u32 A1416 = 0x09ba8718;
  static constexpr u32 A1408 = 0x09ba8ac0;
};

TEST_F(MovesetESingleTest, SetUp) {
  struct Case {
    u32 routine;
    Log want;
    u8 reaction_marker;
  };
  const Case CASES[] = {
      {A1405, {"motion 1405 4 0", "mode 1 0", "attack 23"}, 0},
      {A1416, {"motion 1416 4 0", "mode 1 0", "attack 24"}, 0},
      {A1408, {"motion 1408 4 0", "camera 0", "mode 0 0"}, 5},  // the markers stay as they were
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.routine);
    at_step(0);
    // With the motion reported as ended, a set-up that fell through to the end test would add an
    // extra call to the log.
    running(false);  // no end test on the first frame
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, 5);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, 5);
    run(c.routine, 0);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), 5u);
    // Seeded with 5 above: the set-ups of 1405 and 1416 clear this byte, while 1408 never writes
    // it.
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), c.reaction_marker);
  }
}

TEST_F(MovesetESingleTest, Frames) {
  struct Case {
    const char* what;
    u32 routine;
    f32 frame;
    bool run;
    u32 pending;
    Log want;
  };
  // 1405 tests the motion's end first, then the reaction, then the frame, so an answer of 1 at
  // frame 50 hides the cancel window. 1416 ignores the answer, hence the same log for 0 and 1.
  const Case CASES[] = {
      {"1405 ended", A1405, 50, false, 0, {"neutral 6"}},
      {"1405 reaction", A1405, 50, true, 1, {"pending"}},
      {"1405 before 40", A1405, 39, true, 0, {"pending"}},
      {"1405 cancel from 40", A1405, 40, true, 0, {"pending", "cancel"}},
      {"1416 ended", A1416, 50, false, 1, {"handler 2 12 0"}},
      {"1416 running", A1416, 50, true, 1, {"pending"}},
      {"1416 running, no reaction", A1416, 50, true, 0, {"pending"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    at_step(1);
    frame = c.frame;
    running(c.run);
    pending_answer = c.pending;
    run(c.routine, 0);
    EXPECT_EQ(log, c.want);
  }
}

TEST_F(MovesetESingleTest, Motion1408LatchesACommand) {
  struct Case {
    const char* what;
    f32 frame;
    u32 command, main_flags;
    u8 latch;
    bool run;
    Log want;
    u8 latch_after;
  };
  // The latch is read before it can be set, so a frame that latches requests nothing. Latched rows
  // use command 0 to show that the latch alone brings action 10. The end test follows both
  // branches, which is why frame 40 with an ended motion logs both requests.
  const Case CASES[] = {
      {"before 14", 13.5f, 1, 0, 0, true, {}, 0},
      {"14", 14, 2, 0, 0, true, {}, 1},
      {"49.5", 49.5f, 3, 0, 0, true, {}, 1},
      {"50", 50, 3, 0, 0, true, {}, 0},
      {"command 4", 30, 4, 0, 0, true, {}, 0},
      {"blocked", 30, 1, 0x1, 0, true, {}, 0},
      {"latched before 32", 31, 0, 0, 1, true, {}, 1},
      {"latched at 32", 32, 0, 0, 1, true, {"handler 1 10 12"}, 1},
      {"latched at the end", 40, 0, 0, 1, false, {"handler 1 10 12", "neutral 6"}, 1},
      {"ended", 40, 0, 0, 0, false, {"neutral 6"}, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    at_step(1);
    frame = c.frame;
    command(c.command);
    psp_store_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS, c.main_flags);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, c.latch);
    running(c.run);
    run(A1408, 0);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), c.latch_after);
  }
}
