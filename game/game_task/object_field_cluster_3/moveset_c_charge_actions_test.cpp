/*
 * Drives the three charge actions of move set C one frame at a time: a test writes the character's
 * step, counters and inputs into guest memory, runs the routine by address, then compares the call
 * log and the fields left behind. The cases follow the step byte, from set-up through the motion's
 * end to the hold or the closing motion. Fields are often seeded with odd values first, so that a
 * store that is missing or not wanted shows. State carries over between cases of a loop, so each
 * case must write what its branch reads.
 */
#include "game/game_task/object_field_cluster_3/moveset_c_test_fixture.h"

#include "game/game_task/object_fields/player_net_common.h"
#include "game_records/eboot/player_character.h"

namespace {

using Log = std::vector<std::string>;
const std::string EFFECT = "effect 6 0 2 0 4";  // class 6, sub-kind 6 at joint 2, no vector, size 4

}  // namespace

class MovesetCChargeActionsTest : public MovesetCTest {
 protected:
  static constexpr u32 CHARGE_START = 0x09ba4e60;
  static constexpr u32 A1005 = 0x09ba5078;
  static constexpr u32 SPIN = 0x09ba50f8;
  // Seeds the two halves of the charge, the 16-bit counter and the level byte, so a reset can be
  // told from values left alone.
  void charged(u16 counter, u8 level) {
    psp_store_u16(PC + PLAYER_CHARACTER_KIND_TIMER, counter);
    psp_store_u8(PC + PLAYER_CHARACTER_NET_1550, level);
  }
  u32 counter() { return psp_load_u16(PC + PLAYER_CHARACTER_KIND_TIMER); }
  u32 level() { return psp_load_u8(PC + PLAYER_CHARACTER_NET_1550); }
  u32 timer() { return psp_load_u32(PC + PLAYER_CHARACTER_STEP_TIMER); }
};

TEST_F(MovesetCChargeActionsTest, ChargeStartByVariant) {
  struct Case {
    u32 variant_arg;
    u16 request;
    Log want;
    u32 step, hold_value;
    bool reset;
  };
  // Variant 1 goes straight into the hold, so the charge of 40 and level 2 survives and the hold
  // value stays 9. Variant 2 clears the charge without the effect, which its lead-in starts later.
  // Request 7 is given to variants 0 and 1 to show that only variant 0 consumes it.
  const Case CASES[] = {
      {0, 0, {"mode 1 0", "motion 1006 4 0", EFFECT}, 2, 60, true},
      {0, 7, {"mode 1 0", "attach 4", "motion 1006 4 0", EFFECT}, 2, 60, true},
      {1, 7, {"mode 1 0", "motion 1007 8 0", "tick"}, 3, 9, false},
      {2, 0, {"mode 1 0", "motion 1410 4 0"}, 1, 60, true},
      {3, 0, {"mode 1 0", "motion 1006 6 12", EFFECT}, 2, 60, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant_arg);
    at_step(0);
    psp_store_u16(PC + PLAYER_CHARACTER_REQUEST, c.request);
    psp_store_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS, 0x1);
    psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 5);
    psp_store_u16(PC + PLAYER_CHARACTER_ACTION_TIMER, 9);
    charged(40, 2);
    run(CHARGE_START, c.variant_arg);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_ACTION_TIMER), c.hold_value);
    // The held follow-up bit is added by OR: 0x1 becomes 0x9, so flags already set are kept.
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS), 0x9u);
    EXPECT_EQ(timer(), 0u);
    EXPECT_EQ(counter(), c.reset ? 0u : 40u);
    EXPECT_EQ(level(), c.reset ? 0u : 2u);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_REQUEST), c.variant_arg == 0 ? 0u : c.request);
  }
}

TEST_F(MovesetCChargeActionsTest, ChargeStartStepsToTheHold) {
  struct Case {
    u32 step;
    bool run;
    Log want;
    u32 step_after, hold_value;
  };
  // A running motion holds steps 1 and 2 in place. When it ends, step 2 enters the hold without a
  // tick, and ticking begins on the next frame. Step 200 shows that everything from 3 up is
  // treated as the hold, whether or not the motion runs.
  const Case CASES[] = {
      {1, true, {}, 1, 9},
      {1, false, {"motion 1006 0 14", EFFECT}, 2, 60},
      {2, true, {}, 2, 9},
      {2, false, {"motion 1007 4 0"}, 3, 1},
      {3, true, {"tick"}, 3, 9},
      {3, false, {"tick"}, 3, 9},
      {200, true, {"tick"}, 200, 9},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.step << " " << c.run);
    at_step(c.step);
    running(c.run);
    psp_store_u16(PC + PLAYER_CHARACTER_ACTION_TIMER, 9);
    // The variant matters only at step 0; later steps behave alike for whichever one is passed.
    run(CHARGE_START, 2);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(step(), c.step_after);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_ACTION_TIMER), c.hold_value);
  }
}

TEST_F(MovesetCChargeActionsTest, MovingHoldStartsOnceThenTicks) {
  psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 5);
  run(A1005, 0);
  EXPECT_EQ(log, (Log{"motion 1005 8 0", "mode 1 0", "flags 33558528", "tick"}));  // 0x02001000
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(timer(), 0u);
  // The timer is seeded again so that a second set-up would show: it has to stay 5 while the step
  // is 1.
  psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 5);
  run(A1005, 0);
  EXPECT_EQ(log, (Log{"tick"}));
  EXPECT_EQ(timer(), 5u);
  at_step(4);  // any step other than 1 counts as a first frame
  run(A1005, 0);
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(MovesetCChargeActionsTest, SpinSetUpCountsTheSpins) {
  // Spins are level + 2 cut to a byte and then capped at 5: level 7 gives 9, stored as 5, while
  // 254 gives 256, which becomes 0 before the cap is applied.
  const u8 CASES[][2] = {{0, 2}, {1, 3}, {2, 4}, {3, 5}, {7, 5}, {254, 0}};  // level, spins (254 + 2 wraps)
  for (const auto& c : CASES) {
    SCOPED_TRACE(static_cast<u32>(c[0]));
    at_step(0);
    charged(0, c[0]);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, 3);
    psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 3);
    // The yaw is a full word but its target is a halfword, so only 0x2345 of 0x12345 is copied.
    psp_store_u32(PC + PLAYER_CHARACTER_YAW, 0x12345);
    run(SPIN, 0);
    EXPECT_EQ(log, (Log{"motion 1403 6 0", "attack 12", "mode 1 0"}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), c[1]);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), 0u);
    EXPECT_EQ(timer(), 0u);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_YAW_TARGET), 0x2345u);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_ACTION_TIMER), 60u);
  }
}

TEST_F(MovesetCChargeActionsTest, SpinEndOfASpin) {
  struct Case {
    const char* what;
    u8 left, follow_ups;
    u32 done;
    u32 dirs;
    Log want;
    u32 step_after, yaw_after;
  };
  // The spin count rises before it is tested, so done = 1 is judged as 2 and chains into action
  // 17, while done = 2 is judged as 3 and chains into 9. At 6 even a registered follow-up is
  // ignored. The last spin closes first, so its 5 follow-ups never chain. Right is asked before
  // left, and a yes to right skips the left query.
  const Case CASES[] = {
      {"a spin, no follow-up", 3, 0, 0, 0, {"window0 44"}, 1, 0x1000},
      {"the last spin", 1, 5, 3, 0, {"window0 44", "motion 1404 0 0", "attack 15"}, 2, 0x1000},
      {"follow-up after spin 1", 3, 1, 0, 0, {"window0 44", "dir 8", "dir 2", "handler 1 17 4"}, 1, 0x1000},
      {"turn right, after spin 2", 3, 1, 1, 0x800000, {"window0 44", "dir 8", "handler 1 17 4"}, 1, 0x3000},
      {"turn left, after spin 3", 3, 2, 2, 0x200000, {"window0 44", "dir 8", "dir 2", "handler 1 9 4"}, 1, 0xFFFFF000},
      {"after spin 5", 3, 1, 4, 0, {"window0 44", "dir 8", "dir 2", "handler 1 9 4"}, 1, 0x1000},
      {"after spin 6: no chain", 3, 1, 5, 0, {"window0 44"}, 1, 0x1000},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    at_step(1);
    // Passing frame 44 ends the routine's frame early, which is why no log here holds the queries
    // for 26 and 52.
    passing = 44;
    dirs = c.dirs;
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, c.left);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, c.follow_ups);
    psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, c.done);
    psp_store_u32(PC + PLAYER_CHARACTER_YAW, 0x1000);
    // Close to the 16-bit limit, so the closing + 3 has to wrap: 0xFFFE + 3 leaves 1.
    psp_store_u16(PC + PLAYER_CHARACTER_HALF_802, 0xFFFE);
    psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0x800);
    psp_store_u16(PC + PLAYER_CHARACTER_ACTION_TIMER, 60);
    run(SPIN, 0);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(step(), c.step_after);
    EXPECT_EQ(timer(), c.done + 1);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), c.left - 1u);
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_YAW), c.yaw_after);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_ACTION_TIMER), 2u);
    const bool closed = c.step_after == 2;
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_HALF_802), closed ? 1u : 0xFFFEu);  // + 3, 16 bits
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS), closed ? 0u : 0x800u);
    // The target is written only along with a turn and is not seeded here, so it is compared only
    // for the turning cases. A left turn from 0x1000 borrows to 0xFFFFF000, whose target is
    // 0xF000.
    if (c.yaw_after != 0x1000) {
      EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_YAW_TARGET), c.yaw_after & 0xFFFF);
    }
  }
}

TEST_F(MovesetCChargeActionsTest, SpinSteeringAndFollowUps) {
  struct Case {
    const char* what;
    bool is_local;
    u8 mode;
    u32 kind, heading, stick, yaw, pad;
    u32 command;
    u32 yaw_after, target_after;
    u8 follow_ups_after;
  };
  // In stick mode 1 the wanted yaw is heading + stick angle in 16 bits, and d is its distance from
  // the yaw. Below 192 the wanted value is taken whole, which drops the yaw's upper half; from 192
  // on the yaw word moves by 192, down once d reaches 0x8000. Other modes move only the target:
  // 0x7777 + 0xC0 = 0x7837, with right winning when both directions are held. A remote character
  // ignores both steering and commands.
  const Case CASES[] = {
      {"camera: reach", true, 1, 1, 0x1000, 0x0100, 0x1050, 0, 0, 0x1100, 0x1100, 0},    // d = 0xB0 < 192
      {"camera: up", true, 1, 1, 0x1000, 0x0100, 0x1000, 0, 2, 0x10C0, 0x10C0, 1},       // d = 0x100
      {"camera: down", true, 1, 2, 0x1000, 0x0000, 0x9000, 0, 0, 0x8F40, 0x8F40, 0},     // d = 0x8000
      {"camera: just short", true, 1, 1, 0x1000, 0x00BF, 0x1000, 0, 0, 0x10BF, 0x10BF, 0},
      {"camera: 192 short turns", true, 1, 1, 0x1000, 0x00C0, 0x11000, 0, 0, 0x110C0, 0x10C0, 0},  // the word kept
      {"camera: wraps", true, 1, 1, 0xFF00, 0x0200, 0xFFF0, 0, 0, 0x100B0, 0x00B0, 0},        // want 0x100, d = 0x110
      {"camera: standing still", true, 1, 0, 0x1000, 0x0100, 0x1000, 0, 2, 0x1000, 0x7777, 1},
      {"direct right", true, 0, 1, 0, 0, 0x1000, 0x800000, 0, 0x1000, 0x7837, 0},
      {"direct left", true, 3, 1, 0, 0, 0x1000, 0x200000, 0, 0x1000, 0x76B7, 0},
      {"direct both", true, 0, 1, 0, 0, 0x1000, 0xA00000, 0, 0x1000, 0x7837, 0},
      {"remote", false, 1, 1, 0x1000, 0x0100, 0x1000, 0x800000, 2, 0x1000, 0x7777, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    at_step(1);
    // No window matches -1, so the routine runs past the end-of-spin branch to the steering and
    // asks all three windows.
    passing = -1;
    local(c.is_local);
    psp_store_u8(GAME_STATE + 0x6ADE4, c.mode);
    kind_answer = c.kind;
    heading = c.heading;
    psp_store_u16(PC + PLAYER_CHARACTER_STICK_ANGLE, c.stick);
    psp_store_u32(PC + PLAYER_CHARACTER_YAW, c.yaw);
    // A marker value: finding 0x7777 afterwards proves that the target was not written.
    psp_store_u16(PC + PLAYER_CHARACTER_YAW_TARGET, 0x7777);
    psp_store_u32(PC + PLAYER_CHARACTER_PAD_HELD, c.pad);
    command(c.command);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    run(SPIN, 0);
    EXPECT_EQ(log, (Log{"window0 44", "window0 26", "window0 52"}));
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_YAW), c.yaw_after);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_YAW_TARGET), c.target_after);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), c.follow_ups_after);
  }
}

TEST_F(MovesetCChargeActionsTest, SpinAttackObjectsAndClosing) {
  // As a remote character it skips steering and input, leaving only the window queries and their
  // attack objects in the log.
  local(false);
  at_step(1);
  passing = 26;
  run(SPIN, 0);
  EXPECT_EQ(log, (Log{"window0 44", "window0 26", "attack 13", "window0 52"}));
  passing = 52;
  run(SPIN, 0);
  EXPECT_EQ(log, (Log{"window0 44", "window0 26", "window0 52", "attack 14"}));
  // Every step other than 0 and 1 takes the closing branch, so 2 and 9 behave alike. Frame 38 sets
  // the camera record, and the return to neutral waits until the motion has stopped.
  at_step(2);
  running(true);
  passing = 38;
  psp_store_u16(PC + PLAYER_CHARACTER_ACTION_TIMER, 60);
  run(SPIN, 0);
  EXPECT_EQ(log, (Log{"window0 38", "camera 1"}));
  EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_ACTION_TIMER), 2u);
  running(false);
  at_step(9);
  passing = -1;
  run(SPIN, 0);
  EXPECT_EQ(log, (Log{"window0 38", "neutral 6"}));
}
