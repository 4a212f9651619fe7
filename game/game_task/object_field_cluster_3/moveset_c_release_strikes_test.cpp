/*
 * Runs the handlers of motions 1405 and 1408 one call at a time and compares the calls they make,
 * as short strings in the log, and the character fields they write. A test puts the character at
 * an action step, sets the frame, motion, input and local-player conditions, runs the handler and
 * checks the log. The tables place frames on both sides of the bounds, so a shifted or inverted
 * comparison shows up as a wrong log.
 */
#include "game/game_task/object_field_cluster_3/moveset_c_test_fixture.h"

#include <cmath>
#include "game_records/eboot/player_character.h"

namespace {

using Log = std::vector<std::string>;

}  // namespace

class MovesetCReleaseStrikesTest : public MovesetCTest {
 protected:
  static constexpr u32 A1405 = 0x09ba54f0;
  static constexpr u32 A1408 = 0x09ba5fe0;
  u32 marks() { return psp_load_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS); }
  // The 1405 action gets its frame in two ways: the animation tests, and a direct read of the
  // layer 0 field for the lunge. Both are set together so that they agree.
  void layer_frame(f32 f) {
    frame = f;
    psp_store_float(PC + PLAYER_CHARACTER_LAYER0_FRAME, f);
  }
};

TEST_F(MovesetCReleaseStrikesTest, Motion1405SetUpByVariant) {
  struct Case {
    u32 variant_arg;
    u32 blend;
    u32 marks_after;
  };
  // The flags start as 0x801, the attack mark 0x800 and an unrelated bit. Variants 1, 2 and 4
  // clear the mark, leaving 0x1; variant 4 also sets the charge mark 0x1000, giving 0x1001.
  const Case CASES[] = {{0, 4, 0x801}, {1, 4, 0x1}, {2, 4, 0x1}, {3, 4, 0x801}, {4, 2, 0x1001}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant_arg);
    at_step(0);
    // Starts nonzero so that the handler's clearing of it can be seen.
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, 1);
    psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0x801);
    run(A1405, c.variant_arg);
    EXPECT_EQ(log, (Log{"motion 1405 " + std::to_string(c.blend) + " 0", "mode 1 0", "attack 8"}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), 0u);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_ACTION_TIMER), 60u);
    EXPECT_EQ(marks(), c.marks_after);
  }
}

TEST_F(MovesetCReleaseStrikesTest, Motion1405LungeBeforeFrame30) {
  struct Case {
    u32 variant_arg;
    f32 f;
    f32 step;  // the expected move along the third row
  };
  // The step is 18 cos(pi f / 48): 18 at frame 0, about 12.73 at 12, 0 at 24 and about -6.34 at
  // 29.5. Only variants 2 and 3 lunge.
  const Case CASES[] = {
      {2, 0.0f, 18.0f},
      {3, 12.0f, 18.0f * 0.70710677f},  // cos(pi / 4)
      {2, 24.0f, 0.0f},
      {3, 29.5f, 18.0f * std::cos(3.14159265f * 29.5f / 48.0f)},  // negative: back along the row
      {3, 30.0f, 0.0f},  // stops at 30
      {0, 12.0f, 0.0f},
      {1, 12.0f, 0.0f},
      {4, 12.0f, 0.0f},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.variant_arg << " " << c.f);
    at_step(1);
    running(true);
    // The lunge comes before the local-player test, so a remote character moves as well, while the
    // chain and cancel window of variant 3 stay out of the way.
    local(false);
    layer_frame(c.f);
    psp_store_float(PC + PLAYER_CHARACTER_POSITION_QUAD, 100.0f);
    psp_store_float(PC + PLAYER_CHARACTER_POSITION_QUAD + 4, 7.0f);
    psp_store_float(PC + PLAYER_CHARACTER_POSITION_QUAD + 8, -50.0f);
    psp_store_float(PC + PLAYER_CHARACTER_AXIS_Z, 0.5f);
    // The row's y is far from zero, so a lunge that also moved the height would change the 7
    // checked below.
    psp_store_float(PC + PLAYER_CHARACTER_AXIS_Z + 4, 9.0f);
    psp_store_float(PC + PLAYER_CHARACTER_AXIS_Z + 8, -2.0f);
    run(A1405, c.variant_arg);
    // For variant 2 at frame 0, x becomes 100 + 0.5 * 18 = 109 and z becomes -50 - 2 * 18 = -86.
    EXPECT_NEAR(psp_load_float(PC + PLAYER_CHARACTER_POSITION_QUAD), 100.0f + 0.5f * c.step, 1e-3);
    EXPECT_EQ(psp_load_float(PC + PLAYER_CHARACTER_POSITION_QUAD + 4), 7.0f);
    EXPECT_NEAR(psp_load_float(PC + PLAYER_CHARACTER_POSITION_QUAD + 8), -50.0f - 2.0f * c.step, 1e-3);
  }
}

TEST_F(MovesetCReleaseStrikesTest, Motion1405PlaysToItsEndForLevelOne) {
  struct Case {
    const char* what;
    u32 variant_arg;
    // The value passing is the frame for which the window test answers yes, set apart from f; -1
    // matches no event.
    f32 f, passing;
    bool run, is_local, held;
    Log want;
  };
  // At 80 the held chain ends the call, so the cancel window is not opened. At 88 without the
  // button the chain test fails and the window opens.
  const Case CASES[] = {
      {"second object", 0, 50, 60, true, true, false, {"window0 60", "attack 9"}},
      {"ended", 3, 50, -1, false, true, false, {"window0 60", "neutral 4"}},
      {"remote", 0, 90, -1, true, false, true, {"window0 60"}},
      {"chain", 3, 80, -1, true, true, true, {"window0 60", "change 1 14 0"}},
      {"window", 0, 88, -1, true, true, false, {"window0 60", "cancel 0"}},
      {"nothing before 80", 0, 79, -1, true, true, true, {"window0 60"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    at_step(1);
    layer_frame(c.f);
    passing = c.passing;
    running(c.run);
    local(c.is_local);
    held(c.held);
    // These variants skip the reaction check in step 1, so a waiting replacement must neither end
    // the call nor log a resolve.
    resolved_c = 1;  // never asked
    psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0x1801);
    run(A1405, c.variant_arg);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(step(), 1u);
    // Attack object 9 and the clearing of 0x800 go together: 0x1801 becomes 0x1001, with the
    // charge mark kept.
    EXPECT_EQ(marks(), c.passing == 60 ? 0x1001u : 0x1801u);
  }
}

TEST_F(MovesetCReleaseStrikesTest, Motion1405SwitchesTo1407) {
  for (u32 v : {1u, 2u, 4u}) {
    SCOPED_TRACE(v);
    at_step(1);
    running(true);
    resolved_c = 0;
    layer_frame(29.5f);
    run(A1405, v);
    EXPECT_EQ(log, (Log{"resolve"}));
    EXPECT_EQ(step(), 1u);
    // Frame 30 is the first that switches. The log is expected to hold one resolve, that of this
    // second run alone.
    layer_frame(30);
    run(A1405, v);
    EXPECT_EQ(log, (Log{"resolve", "motion 1407 0 0"}));
    EXPECT_EQ(step(), 2u);
    at_step(1);
    // A replaced action ends the call before the frame test, so 1407 is not requested and the step
    // stays 1.
    resolved_c = 1;
    run(A1405, v);
    EXPECT_EQ(log, (Log{"resolve"}));
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(MovesetCReleaseStrikesTest, Motion1405After1407) {
  struct Case {
    const char* what;
    f32 f;
    bool run, is_local, held;
    u32 resolved;
    Log want;
  };
  // The cancel window is open in [32, 46) and the held chain starts at 46, so the two never meet.
  // At 45 a held button still gives only the window; at 46 without it nothing more happens.
  const Case CASES[] = {
      {"replaced", 40, true, true, true, 1, {"resolve"}},
      {"ended", 40, false, true, true, 0, {"resolve", "neutral 4"}},
      {"remote", 40, true, false, true, 0, {"resolve"}},
      {"before the window", 31.5f, true, true, false, 0, {"resolve"}},
      {"window", 32, true, true, false, 0, {"resolve", "cancel 0"}},
      {"window, held too early", 45, true, true, true, 0, {"resolve", "cancel 0"}},
      {"chain resets first", 46, true, true, true, 0, {"resolve", "reset", "change 1 13 0"}},
      {"after the window", 46, true, true, false, 0, {"resolve"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    at_step(2);
    layer_frame(c.f);
    running(c.run);
    local(c.is_local);
    held(c.held);
    resolved_c = c.resolved;
    // Step 2 does not look at the variant, so one variant stands for those that reach it.
    run(A1405, 4);
    EXPECT_EQ(log, c.want);
  }
}

TEST_F(MovesetCReleaseStrikesTest, Motion1408LatchesACommandAndChangesFromFrame32) {
  // A latch left set and a motion not running show that the first call clears the latch and
  // returns before the end-of-motion check.
  psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
  running(false);
  reg(R_A2) = 7;  // the motion mode's arguments are the routine's own
  reg(R_A3) = 7;
  run(A1408, 0);
  EXPECT_EQ(log, (Log{"mode 0 0", "motion 1408 0 0"}));  // no neutral on the first frame
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), 0u);
  struct Case {
    const char* what;
    f32 f;
    u32 command, main_flags;
    u8 latch;
    bool run;
    Log want;
    u8 latch_after;
  };
  // A command is latched when command - 1, taken as unsigned, is below 3: 1 to 3 pass, 4 gives 3
  // and fails, and 0 wraps round to a huge value and fails. Main flag 0x1 blocks input. In the
  // last row both requests appear because the change of action does not end the call.
  const Case CASES[] = {
      {"1.9", 1.9f, 1, 0, 0, true, {}, 0},
      {"2.0", 2.0f, 2, 0, 0, true, {}, 1},
      {"59.5", 59.5f, 3, 0, 0, true, {}, 1},
      {"60", 60, 3, 0, 0, true, {}, 0},
      {"command 4", 30, 4, 0, 0, true, {}, 0},
      {"command 0", 30, 0, 0, 0, true, {}, 0},
      {"blocked", 30, 1, 0x1, 0, false, {"neutral 10"}, 0},
      {"other flags", 30, 1, 0x2, 0, true, {}, 1},
      {"latched before 32", 31, 0, 0, 1, true, {}, 1},
      {"latched at 32", 32, 0, 0, 1, true, {"change 1 18 12"}, 1},
      {"latched at the end", 40, 0, 0, 1, false, {"change 1 18 12", "neutral 10"}, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    at_step(1);
    // The 1408 action has no lunge and reads no layer 0 field, so setting the frame for the
    // animation tests is enough.
    frame = c.f;
    command(c.command);
    psp_store_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS, c.main_flags);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, c.latch);
    running(c.run);
    local(false);  // no local-player test
    run(A1408, 0);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), c.latch_after);
  }
}
