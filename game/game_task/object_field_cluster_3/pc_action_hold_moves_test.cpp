/*
 * Runs the four actions against fake engine calls and compares the call log and the character's
 * memory with what is expected. A test writes the step, flags, gauge and similar fields at fixed
 * offsets from PC, sets the answers of the fakes, then calls run, which performs one call of the
 * action. The log then holds the calls of that run only, in order, so a changed call order fails
 * as well as a missing call. Longer sequences are built by running again or by storing a step
 * directly.
 */
#include <bit>

#include "game/game_task/object_field_cluster_3/pc_action_set_test_fixture.h"
#include "game_records/eboot/globals.h"

using V = std::vector<std::string>;

class PcHoldMovesTest : public PcActionSetTest {};

TEST_F(PcHoldMovesTest, HoldStartsItsMotionAndKeepsTheHoldTimer) {
  // Both timers start non-zero so that a cleared field differs from an untouched one: 7 must
  // become 0 while 33 must remain.
  psp_store_u32(PC + 1044, 7);
  psp_store_u16(PC + 1650, 33);
  run(HOLD, 0);
  EXPECT_EQ(log, (V{"motion 1009 4 0", "mode 0 0 0", "flags 0x2001000", "tick"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
  EXPECT_EQ(psp_load_u16(PC + 1650), 33u);
}

TEST_F(PcHoldMovesTest, HoldChoosesWhileHeldAndShootsOnRelease) {
  struct Case {
    const char* what;
    bool remote;
    u32 kind, state, gauge, level;
    V want;
  };
  // The rows follow the action's exits from top to bottom. The remote row has a held command and a
  // full enough gauge, so locality alone stops it, and the kind answer 0x100 has a zero low byte.
  // In the empty gauge row the command is still 2, yet level 3 leads to request 0.
  const Case CASES[] = {
      {"remote", true, 0, 2, 100, 1, {"tick"}},
      {"kind refuses", false, 0x100, 2, 100, 1, {"tick", "kind", "request 1 9 4"}},
      {"held", false, 1, 2, 1, 1, {"tick", "kind", "choose 0"}},
      {"gauge empty", false, 1, 2, 0, 3, {"tick", "kind", "level", "refresh", "request 1 0 4"}},
      {"let go without a level", false, 1, 1, 100, 0, {"tick", "kind", "level", "refresh", "request 1 14 4"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    // Step 4 is a value the action does not store itself; it shows that any non-zero step reaches
    // the decisions.
    set_step(c.remote ? 1 : 4);
    // An id other than the local one makes the character remote.
    psp_store_u16(PC + 486, c.remote ? LOCAL_ID + 1 : LOCAL_ID);
    kind_answer = c.kind;
    psp_store_u32(PC + 4388, c.state);
    psp_store_u16(PC + 1370, c.gauge);
    level = c.level;
    run(HOLD, 0);
    EXPECT_EQ(log, c.want);
  }
}

TEST_F(PcHoldMovesTest, Move1006StartsByVariantAndSpends75) {
  struct Case {
    u32 variant;
    const char* motion;
    u32 step;
  };
  // Variant 3 lies outside the documented range and must behave like 0. Only variant 2 stays in
  // step 1.
  const Case CASES[] = {{0, "motion 1006 2 0", 2}, {1, "motion 1006 0 6", 2}, {2, "motion 1011 2 0", 1}, {3, "motion 1006 2 0", 2}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant);
    set_step(0);
    // Leftovers from an earlier run, which step 0 has to clear.
    psp_store_u8(PC + 470, 1);
    psp_store_u32(PC + 1044, 5);
    psp_store_u16(PC + 1128, 9);
    run(MOVE, c.variant);
    EXPECT_EQ(log, (V{"timer", "862 6", "reset", c.motion, "mode 0 0 0", "spend -75"}));
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(psp_load_u8(PC + 470), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
    EXPECT_EQ(psp_load_u16(PC + 1128), 0u);
  }
  // Variant 2's lead-in 1011 ends into 1006 from frame 14.
  set_step(1);
  // While the lead-in runs, a call must log nothing; the first call after its end starts 1006 and
  // moves to step 2.
  running(true);
  run(MOVE, 2);
  EXPECT_TRUE(log.empty());
  running(false);
  run(MOVE, 2);
  EXPECT_EQ(log, (V{"motion 1006 0 14"}));
  EXPECT_EQ(step(), 2u);
}

TEST_F(PcHoldMovesTest, Move1006EndsIntoTheAimWhileTheTriggerIsHeld) {
  set_step(2);
  running(false);
  psp_store_u32(PC + 1040, 0x8);
  psp_store_u32(PC + 1152, 0x200);
  run(MOVE, 0);
  EXPECT_EQ(log, (V{"request 1 5 4"}));
  // Dropping the flag 0x8 is enough to turn the request into a plain end, although 0x200 is still
  // set at 1152.
  psp_store_u32(PC + 1040, 0);
  run(MOVE, 0);
  EXPECT_EQ(log, (V{"end 4"}));
}

TEST_F(PcHoldMovesTest, Move1006IsDisplacedInFrames14To34) {
  // Rows +16 (1, 2, 0.5) and +48 (4, 8, -0.25): x moves by 0.5 d, z by -0.25 d.
  psp_store_float(PC + 16, 1.0f);
  // The first two components are non-zero on purpose: they would show up in the result if the
  // displacement had an x or y part.
  psp_store_float(PC + 20, 2.0f);
  psp_store_float(PC + 24, 0.5f);
  psp_store_float(PC + 48, 4.0f);
  psp_store_float(PC + 52, 8.0f);
  psp_store_float(PC + 56, -0.25f);
  psp_store_float(PC + 40, 100.0f);  // the middle row moves nothing
  struct Case {
    const char* what;
    f32 frame;
    bool far, remote;
    f32 dx, dz;
  };
  // The edges are hit exactly, 14 inside and 34 outside. Skill 188 gives d = -16, hence 0.5 * -16
  // = -8 and -0.25 * -16 = 4. The remote row sits mid-window, so only locality can hold it still.
  const Case CASES[] = {
      {"before 14", 13.5f, false, false, 0, 0}, {"at 14", 14, false, false, -3.0f, 1.5f},
      {"skill 188", 20, true, false, -8.0f, 4.0f}, {"at 34", 34, false, false, 0, 0},
      {"remote", 20, false, true, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    set_step(2);
    running(true);
    frame = c.frame;
    skills = c.far ? std::vector<u32>{188} : std::vector<u32>{};
    psp_store_u16(PC + 486, c.remote ? LOCAL_ID + 1 : LOCAL_ID);
    // The position is written anew for each case, or the moves of earlier rows would add up.
    psp_store_float(PC + 512, 10.0f);
    psp_store_float(PC + 516, 20.0f);
    psp_store_float(PC + 520, 30.0f);
    run(MOVE, 0);
    EXPECT_TRUE(log.empty());
    // Exact comparison works because all the values involved are representable in binary without
    // rounding.
    EXPECT_EQ(psp_load_float(PC + 512), 10.0f + c.dx);
    EXPECT_EQ(psp_load_float(PC + 516), 20.0f);
    EXPECT_EQ(psp_load_float(PC + 520), 30.0f + c.dz);
  }
}

TEST_F(PcHoldMovesTest, Move1006ChainsACrossLatchedIn32To42) {
  struct Case {
    const char* what;
    f32 frame, crossed;
    u32 pressed, latch, gauge;
    u32 latch_after;
    V want;
  };
  // A crossed value of -1 means no crossing is reported. The current frame and the crossed frame
  // are faked separately, so at frame 41 the input window is still open while 42 counts as
  // crossed. The gauges 75 and 74 lie on either side of the cost.
  const Case CASES[] = {
      {"cross before 32", 31.5f, -1, 0x4000, 0, 100, 0, {}},
      {"cross at 32", 32, -1, 0x4000, 0, 100, 1, {}},
      {"cross at 42", 42, -1, 0x4000, 0, 100, 0, {}},
      {"latched, 42 crossed", 41, 42, 0, 1, 75, 1, {"request 1 10 4"}},
      {"pressed and 42 crossed in one frame", 41.5f, 42, 0x4000, 0, 75, 1, {"request 1 10 4"}},
      {"latched, gauge 74", 41, 42, 0, 1, 74, 1, {}},
      {"not latched, 42 crossed", 41, 42, 0, 0, 100, 0, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    set_step(2);
    running(true);
    frame = c.frame;
    crossing = c.crossed;
    crossing_layer = 0;
    psp_store_u32(PC + 1156, c.pressed);
    psp_store_u8(PC + 470, c.latch);
    psp_store_u16(PC + 1370, c.gauge);
    // The variant does not matter here, since it is read in step 0 only.
    run(MOVE, 1);
    EXPECT_EQ(log, c.want);
    // Chaining does not consume the latch: it still reads 1 after the request and is cleared when
    // the move starts again.
    EXPECT_EQ(psp_load_u8(PC + 470), c.latch_after);
  }
}

TEST_F(PcHoldMovesTest, Motion1411PlaysToItsEnd) {
  run(M1411, 0);
  EXPECT_EQ(log, (V{"motion 1411 0 0", "mode 0 0 0"}));
  EXPECT_EQ(step(), 1u);
  running(true);
  run(M1411, 0);
  EXPECT_TRUE(log.empty());
  running(false);
  // Step 5 is not stored by the action either; any non-zero step must end with the motion.
  set_step(5);
  run(M1411, 0);
  EXPECT_EQ(log, (V{"end 4"}));
}

TEST_F(PcHoldMovesTest, ToggleSetsTheSpeedOfTheFirstSkill) {
  struct Case {
    std::vector<u32> skills;
    u32 bits;
  };
  // Skills 52 and 48 are listed in reverse to show that the skill number decides, not the place in
  // the list. Skills 46 and 53 lie just outside the range and leave 1.0, which is 0x3F800000.
  const Case CASES[] = {
      {{}, 0x3F800000}, {{47, 52}, 0x3F969696}, {{52, 48}, 0x3FAAAAAB}, {{49}, 0x3FC4EC4F},
      {{50, 51}, 0x3F68BA2E}, {{51}, 0x3F555555}, {{52}, 0x3F44EC4F}, {{46, 53}, 0x3F800000},
  };
  pouch(0, 0, 0);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.bits);
    set_step(0);
    skills = c.skills;
    // Zero is none of the expected factors, so the default 1.0 has to be written too.
    psp_store_u32(PC + 1692, 0);
    run(TOGGLE, 0);
    EXPECT_EQ(psp_load_u32(PC + 1692), c.bits);
  }
}

TEST_F(PcHoldMovesTest, ToggleSelectsOrDropsTheCursorSlot) {
  // The record size 24 and field offset 8 are literals here, so a change of the table constants
  // makes this test fail.
  psp_store_u16(ITEM_DATA_TABLE + 24 * 0x0123 + 8, 0xFF85);  // a negative parameter: its low byte
  struct Case {
    const char* what;
    u32 item, selected;
    const char* call;
    u32 selected_after, param_after;
  };
  // 0x77 is a marker in the category byte: the two clearing rows must leave it, selecting replaces
  // it and dropping zeroes it. A selected value of 255 means no slot.
  const Case CASES[] = {
      {"empty slot", 0, 3, "slot clear", 255, 0x77},
      {"item 128", 128, 255, "slot clear", 255, 0x77},
      {"select", 0x0123, 255, "slot select", 4, 0x85},
      {"drop", 0x0123, 4, "slot clear", 255, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    set_step(0);
    psp_store_u16(PC + 1670, 4);
    pouch(4, c.item, 1);
    psp_store_u8(PC + 1526, c.selected);
    psp_store_u8(PC + 1372, 0x77);
    run(TOGGLE, 0);
    EXPECT_EQ(log, (V{"motion 1404 4 0", "mode 0 0 0", c.call}));
    EXPECT_EQ(psp_load_u8(PC + 1526), c.selected_after);
    EXPECT_EQ(psp_load_u8(PC + 1372), c.param_after);
    EXPECT_EQ(step(), 1u);
  }
  // The loop left the step at 1, so this call must only end the motion and not toggle the slot
  // again.
  running(false);
  run(TOGGLE, 0);
  EXPECT_EQ(log, (V{"end 4"}));
}
