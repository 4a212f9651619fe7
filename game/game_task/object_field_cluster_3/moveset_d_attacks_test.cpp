/*
 * Runs move set D's two attack chains, two single attacks and latched reaction one step at a time
 * against fakes that log their calls. A test sets the step byte and, for runs past the set-up, the
 * motion frame, whether the motion is still running and the input the routine reads, then compares
 * the log and the fields left behind. Step 0 sets the motion up; later steps watch for its end and
 * its input window.
 */
#include "game/game_task/object_field_cluster_3/moveset_d_test_fixture.h"
#include "game_records/eboot/player_character.h"

namespace {

using Log = std::vector<std::string>;

}  // namespace

class MovesetDAttacksTest : public MovesetDTest {
 protected:
  static constexpr u32 CHAIN_A = 0x09ba6ad8;
  static constexpr u32 CHAIN_B = 0x09ba6e58;
  static constexpr u32 SINGLE_A = 0x09ba70d0;
  static constexpr u32 SINGLE_B = 0x09ba78d8;
  static constexpr u32 LATCHED = 0x09ba79f0;
  u32 marks() { return psp_load_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS); }
};

TEST_F(MovesetDAttacksTest, ChainSetUpByVariant) {
  struct Case {
    u32 routine, variant_arg;
    Log want;
    u32 step, flags, marks;
  };
  // Only variant 1 of chain A begins with lead-in 1010, so it stops at step 1, gains flag 0x8 (0x1
  // | 0x8 = 0x9) and loses mark 0x800. Variant 4 adds 0x1000: 0x801 becomes 0x1801. Chain B has no
  // lead-in, so its step 1 is already the attack step.
  const Case CASES[] = {
      {CHAIN_A, 0, {"mode 1 0", "motion 1405 4 0", "attack 16"}, 2, 0x1, 0x801},
      {CHAIN_A, 1, {"mode 1 0", "motion 1010 2 0", "attack 20"}, 1, 0x9, 0x1},
      {CHAIN_A, 2, {"mode 1 0", "motion 1405 6 10", "attack 16"}, 2, 0x1, 0x801},
      {CHAIN_A, 3, {"mode 1 0", "motion 1405 6 10", "attack 36"}, 2, 0x1, 0x801},
      {CHAIN_A, 4, {"mode 1 0", "motion 1405 4 10", "attack 16"}, 2, 0x1, 0x1801},
      {CHAIN_B, 0, {"mode 1 0", "motion 1406 4 0", "attack 28"}, 1, 0x1, 0x801},
      {CHAIN_B, 1, {"mode 1 0", "motion 1406 4294967290 10", "attack 28"}, 1, 0x1, 0x801},  // blend -6
      {CHAIN_B, 2, {"mode 1 0", "motion 1406 4294967290 10", "attack 35"}, 1, 0x1, 0x801},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.routine << " " << c.variant_arg);
    at_step(0);
    // Both latches start at 1 so that the zeros below show the set-up clearing them.
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, 1);
    psp_store_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS, 0x1);
    psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0x801);
    run(c.routine, c.variant_arg);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), 0u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), 0u);
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS), c.flags);
    EXPECT_EQ(marks(), c.marks);
  }
}

// While the lead-in runs nothing happens. Its end starts 1405 with 34 as the last argument and
// logs no second attack, since task object 20 was already spawned at step 0.
TEST_F(MovesetDAttacksTest, ChainALeadIn) {
  at_step(1);
  running(true);
  run(CHAIN_A, 1);
  EXPECT_TRUE(log.empty());
  running(false);
  run(CHAIN_A, 1);
  EXPECT_EQ(log, (Log{"motion 1405 0 34"}));
  EXPECT_EQ(step(), 2u);
}

// The motion's end, a pending reaction, a remote character and a frame outside the window each end
// the step, tested in that order; only then come the follow-up check and the command.
TEST_F(MovesetDAttacksTest, ChainAttackStep) {
  struct Case {
    const char* what;
    u32 routine, variant_arg, step;
    f32 frame;
    bool run, is_local;
    u32 pending, command;
    Log want;
  };
  const Log IN = {"pending", "followd"};
  auto then = [&](Log tail) {
    Log l = IN;
    l.insert(l.end(), tail.begin(), tail.end());
    return l;
  };
  // The window takes 36 and 79.5 but not 35.5 or 80. Chain A resets the modifiers before actions 9
  // and 12 but not before 10 and 13; chain B never resets. The last variant of each chain stops
  // after the follow-up check. Steps 9 and 5 show that the attack step is the fall-through, not
  // one fixed number.
  const Case CASES[] = {
      {"a ended", CHAIN_A, 0, 2, 50, false, true, 0, 2, {"neutral 6"}},
      {"a reaction", CHAIN_A, 0, 2, 50, true, true, 1, 2, {"pending"}},
      {"a remote", CHAIN_A, 0, 9, 50, true, false, 0, 2, {"pending"}},
      {"a before 36", CHAIN_A, 0, 2, 35.5f, true, true, 0, 2, {"pending"}},
      {"a at 80", CHAIN_A, 0, 2, 80, true, true, 0, 2, {"pending"}},
      {"a no command", CHAIN_A, 0, 2, 36, true, true, 0, 0, IN},
      {"a 0 command 2", CHAIN_A, 0, 2, 50, true, true, 0, 2, then({"reset", "change 1 9 4"})},
      {"a 0 command 1", CHAIN_A, 0, 2, 79.5f, true, true, 0, 1, then({"reset", "change 1 12 4"})},
      {"a 1 command 2", CHAIN_A, 1, 2, 50, true, true, 0, 2, then({"reset", "change 1 9 4"})},
      {"a 2 command 2", CHAIN_A, 2, 2, 50, true, true, 0, 2, then({"change 1 10 4"})},
      {"a 2 command 1", CHAIN_A, 2, 2, 50, true, true, 0, 1, then({"change 1 13 4"})},
      {"a 3 command 2", CHAIN_A, 3, 2, 50, true, true, 0, 2, IN},
      {"a 3 command 1", CHAIN_A, 3, 2, 50, true, true, 0, 1, IN},
      {"a 4 command 1", CHAIN_A, 4, 2, 50, true, true, 0, 1, then({"reset", "change 1 12 4"})},
      {"a command 3", CHAIN_A, 0, 2, 50, true, true, 0, 3, IN},
      {"a command 4", CHAIN_A, 0, 2, 50, true, true, 0, 4, IN},
      {"b ended", CHAIN_B, 0, 1, 50, false, true, 0, 2, {"neutral 6"}},
      {"b 0 command 2", CHAIN_B, 0, 1, 50, true, true, 0, 2, then({"change 1 9 4"})},
      {"b 0 command 1", CHAIN_B, 0, 5, 50, true, true, 0, 1, then({"change 1 12 4"})},
      {"b 1 command 2", CHAIN_B, 1, 1, 50, true, true, 0, 2, then({"change 1 10 4"})},
      {"b 1 command 1", CHAIN_B, 1, 1, 50, true, true, 0, 1, then({"change 1 13 4"})},
      {"b 2 command 2", CHAIN_B, 2, 1, 50, true, true, 0, 2, IN},
      {"b reaction", CHAIN_B, 2, 1, 50, true, true, 1, 2, {"pending"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    at_step(c.step);
    frame = c.frame;
    running(c.run);
    local(c.is_local);
    pending_answer = c.pending;
    command(c.command);
    run(c.routine, c.variant_arg);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(step(), c.step);
  }
}

// Single A tests for a pending reaction and ends through handler 2 12; single B skips that test
// and ends in neutral. B alone sets the timer, to 60, and clears it when its motion ends.
TEST_F(MovesetDAttacksTest, SingleAttacks) {
  run(SINGLE_A, 0);
  EXPECT_EQ(log, (Log{"motion 1416 2 0", "mode 1 0", "attack 18"}));
  EXPECT_EQ(step(), 1u);
  at_step(0);
  run(SINGLE_B, 0);
  EXPECT_EQ(log, (Log{"motion 1412 2 0", "mode 1 0", "attack 31"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_ACTION_TIMER), 60u);
  struct Case {
    const char* what;
    u32 routine;
    f32 frame;
    bool run;
    u32 pending;
    Log want;
  };
  const Case CASES[] = {
      {"a ended", SINGLE_A, 20, false, 0, {"handler 2 12 0"}},
      {"a reaction", SINGLE_A, 20, true, 1, {"pending"}},
      {"a window", SINGLE_A, 18, true, 0, {"pending", "followd"}},
      {"a before", SINGLE_A, 17.5f, true, 0, {"pending"}},
      {"a after", SINGLE_A, 28, true, 0, {"pending"}},
      {"b ended", SINGLE_B, 80, false, 1, {"neutral 6"}},
      {"b window, no reaction test", SINGLE_B, 72, true, 1, {"followd"}},
      {"b window end", SINGLE_B, 102, true, 0, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    at_step(1);
    frame = c.frame;
    running(c.run);
    local(false);  // no local-player test
    pending_answer = c.pending;
    // 9 is neither 60 nor 0, so a change shows; only the end of single B writes here.
    psp_store_u16(PC + PLAYER_CHARACTER_ACTION_TIMER, 9);
    run(c.routine, 0);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_ACTION_TIMER), c.routine == SINGLE_B && !c.run ? 0u : 9u);
  }
}

// Latching a command and acting on the latch are separate branches, so a command latched in one
// run can change the action in the next run at the earliest, and then only from frame 42.
TEST_F(MovesetDAttacksTest, ReactionLatched) {
  psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
  run(LATCHED, 0);
  EXPECT_EQ(log, (Log{"motion 1417 0 0", "camera 0", "mode 0 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), 1u);  // not touched at step 0
  struct Case {
    const char* what;
    f32 frame;
    u32 command, main_flags;
    u8 latch;
    bool run;
    Log want;
    u8 latch_after;
  };
  // Commands pass by an unsigned compare, command - 1 < 3: 3 gives 2 and is latched, 4 gives 3 and
  // is not, and 0 wraps to 0xFFFFFFFF and is not. The motion's end is tested after the latch
  // branch, so a latched command at the end logs the change and then neutral.
  const Case CASES[] = {
      {"before 10", 9.5f, 1, 0, 0, true, {}, 0},      {"10", 10, 2, 0, 0, true, {}, 1},
      {"59.5", 59.5f, 3, 0, 0, true, {}, 1},          {"60", 60, 1, 0, 0, true, {}, 0},
      {"command 4", 30, 4, 0, 0, true, {}, 0},        {"command 0", 30, 0, 0, 0, true, {}, 0},
      {"blocked", 30, 1, 0x1, 0, true, {}, 0},        {"other flags", 30, 1, 0x100, 0, true, {}, 1},
      {"latched before 42", 41, 0, 0, 1, true, {}, 1}, {"latched at 42", 42, 0, 0, 1, true, {"change 1 11 12"}, 1},
      {"latched at the end", 50, 0, 0, 1, false, {"change 1 11 12", "neutral 4"}, 1},
      {"ended", 50, 0, 0, 0, false, {"neutral 4"}, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    at_step(1);
    frame = c.frame;
    command(c.command);
    psp_store_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS, c.main_flags);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, c.latch);
    running(c.run);
    run(LATCHED, 0);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), c.latch_after);
  }
}
