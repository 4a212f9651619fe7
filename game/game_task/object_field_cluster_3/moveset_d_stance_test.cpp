/*
 * Drives move set D's stance, its closing motion and its reaction one frame per run, on a
 * character whose fields the test seeds directly. The step byte selects the phase: 0 sets up, 1
 * plays the opening, and 2 is the stance proper, where the counter, steering, drain and exits
 * happen in that order within a single run. Checks compare the ordered call log with the fields
 * left behind. Since those fields carry over between runs, a case must reseed whatever an earlier
 * one may have changed.
 */
#include "game/game_task/object_field_cluster_3/moveset_d_test_fixture.h"
#include "game_records/eboot/player_character.h"

namespace {

using Log = std::vector<std::string>;

}  // namespace

class MovesetDStanceTest : public MovesetDTest {
 protected:
  static constexpr u32 STANCE = 0x09ba71f8;
  static constexpr u32 EXIT = 0x09ba7710;
  static constexpr u32 REACT = 0x09ba77d8;
  u32 counter() { return psp_load_u32(PC + PLAYER_CHARACTER_STEP_TIMER); }
  u32 marks() { return psp_load_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS); }
  // The stance proper with no input, the stamina kept up and no event.
  void calm(u32 count) {
    // Step 2 goes straight to the stance proper. Stamina of 100 keeps the below-1 exit away, and a
    // character that isn't local skips steering, commands and the state mask, so only the counter
    // work and the drain remain. Tests that need an input set it after this call, or it would be
    // overwritten.
    at_step(2);
    psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, count);
    psp_store_u16(PC + PLAYER_CHARACTER_COUNTER, 100);
    local(false);
    command(0);
    psp_store_u8(PC + PLAYER_CHARACTER_FOLLOWUP_ASKED, 0);
  }
};

TEST_F(MovesetDStanceTest, SetUpByVariant) {
  struct Case {
    u32 variant_arg;
    Log want;
    u32 step;
  };
  // Variant 1 skips the opening: it lands on step 2 at once and spawns task object 17 during
  // setup, which variant 0 does only when its opening motion ends.
  const Case CASES[] = {{0, {"motion 1401 4 0", "mode 1 0"}, 1}, {1, {"motion 1402 0 6", "attack 17", "mode 1 0"}, 2}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant_arg);
    at_step(0);
    // Nonzero seeds make the zeros checked below prove a write. The timer goes from 9 to 2 because
    // the stance stores 2 on each run, before it looks at the step.
    psp_store_u8(PC + PLAYER_CHARACTER_FOLLOWUP_ASKED, 1);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, 1);
    psp_store_u16(PC + PLAYER_CHARACTER_ACTION_TIMER, 9);
    run(STANCE, c.variant_arg);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(counter(), 82u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_FOLLOWUP_ASKED), 0u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), 0u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), 0u);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_ACTION_TIMER), 2u);
  }
}

TEST_F(MovesetDStanceTest, OpeningCountsDown) {
  at_step(1);
  running(true);
  // 11 to 10 is the very change that spawns the marker in step 2. Step 1 uses up the same counter
  // without that test, so an opening that lasts past 10 means no marker.
  psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 11);
  run(STANCE, 0);
  EXPECT_TRUE(log.empty());  // no marker in the opening
  EXPECT_EQ(counter(), 10u);
  running(false);
  // With the motion ended, the same run both moves to step 2 and reaches the countdown, whose
  // guard for values above 0 keeps the counter from wrapping.
  psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 0);
  run(STANCE, 0);
  EXPECT_EQ(log, (Log{"motion 1402 0 4", "attack 17"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(counter(), 0u);  // not below 0
}

TEST_F(MovesetDStanceTest, CounterMarkerAndRunOut) {
  psp_store_float(PC + PLAYER_CHARACTER_POSITION_QUAD, 10.0f);
  psp_store_float(PC + PLAYER_CHARACTER_POSITION_QUAD + 4, 20.0f);
  psp_store_float(PC + PLAYER_CHARACTER_POSITION_QUAD + 8, 30.0f);
  psp_store_float(PC + PLAYER_CHARACTER_POSITION_QUAD + 12, 1.0f);
  psp_store_float(PC + PLAYER_CHARACTER_AXIS_Z, 0.5f);
  // The row's y of 7 must not reach the marker, as only x and z are offset.
  psp_store_float(PC + PLAYER_CHARACTER_AXIS_Z + 4, 7.0f);
  psp_store_float(PC + PLAYER_CHARACTER_AXIS_Z + 8, -1.0f);
  // 12 becomes 11 with no marker, the next run reaches 10 and spawns it, and the third goes to 9
  // without a second one.
  calm(12);
  run(STANCE, 0);
  EXPECT_EQ(log, (Log{"drain -2"}));
  EXPECT_EQ(counter(), 11u);
  run(STANCE, 0);
  EXPECT_EQ(log, (Log{"marker 16 1", "drain -2"}));
  EXPECT_EQ(marker[0], 25.0f);  // 10 + 30 * 0.5
  EXPECT_EQ(marker[1], 20.0f);
  EXPECT_EQ(marker[2], 0.0f);   // 30 - 30
  EXPECT_EQ(marker[3], 1.0f);
  run(STANCE, 0);
  EXPECT_EQ(log, (Log{"drain -2"}));
  psp_store_float(PC + PLAYER_CHARACTER_FACTOR_1692, 0.5f);
  calm(1);
  // Only bit 0 is set beforehand, so 0x21 afterwards shows 0x20 being added to the word rather
  // than replacing it.
  psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0x1);
  run(STANCE, 0);
  EXPECT_EQ(counter(), 0u);
  EXPECT_EQ(marks(), 0x21u);
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_PROFILE_PAIR), 112u);
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_PROFILE_PAIR + 1), 81u);
  EXPECT_EQ(psp_load_float(PC + PLAYER_CHARACTER_FACTOR_1692), 1.2f);
  calm(0);  // already out: nothing more to set but the factor
  // The profile bytes are written only on the change from 1 to 0, so this 5 survives, while the
  // factor is stored again on each run at 0.
  psp_store_u8(PC + PLAYER_CHARACTER_PROFILE_PAIR, 5);
  psp_store_float(PC + PLAYER_CHARACTER_FACTOR_1692, 0.5f);
  run(STANCE, 0);
  EXPECT_EQ(counter(), 0u);
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_PROFILE_PAIR), 5u);
  EXPECT_EQ(psp_load_float(PC + PLAYER_CHARACTER_FACTOR_1692), 1.2f);
  // 2 becomes 1, still above 0, so the factor keeps its seed.
  calm(2);
  psp_store_float(PC + PLAYER_CHARACTER_FACTOR_1692, 0.5f);
  run(STANCE, 0);
  EXPECT_EQ(psp_load_float(PC + PLAYER_CHARACTER_FACTOR_1692), 0.5f);
}

TEST_F(MovesetDStanceTest, Steering) {
  struct Case {
    const char* what;
    bool is_local;
    u8 mode;
    u32 kind, heading, stick, yaw, pad;
    u32 yaw_after, target_after;
  };
  // In mode 1 the target is heading plus stick, and the difference is taken modulo 0x10000. From
  // 0x1064 to 0x1000 it is 0xFF9C, past half a turn, so the yaw drops 128 to 0x0FE4, 28 beyond the
  // target; the next case then takes 0x1000 directly. A difference of exactly 128 still turns by a
  // step, and exactly 0x8000 turns down. Modes other than 1 leave the yaw word alone and move only
  // the target halfword by 128 per held direction, so both directions cancel out.
  const Case CASES[] = {
      {"100 above: taken", true, 1, 1, 0x1000, 100, 0x1000, 0, 0x1064, 0x1064},
      {"100 below: one step", true, 1, 1, 0x1000, 0, 0x1064, 0, 0x0FE4, 0x0FE4},  // diff 65436
      {"then taken", true, 1, 1, 0x1000, 0, 0x0FE4 + 0x10000, 0, 0x1000, 0x1000},
      {"up by 128", true, 1, 1, 0x2000, 0, 0x1000, 0, 0x1080, 0x1080},
      {"half a turn: down", true, 1, 1, 0x9000, 0, 0x1000, 0, 0x0F80, 0x0F80},  // diff 0x8000
      {"128 short turns", true, 1, 1, 0x1000, 0x80, 0x11000, 0, 0x11080, 0x1080},  // the word kept
      {"unwrapped word", true, 1, 1, 0x0100, 0, 0xFFC0, 0, 0x10040, 0x0040},
      {"no stick", true, 1, 0, 0x2000, 0, 0x1000, 0, 0x1000, 0x7777},
      {"direct both", true, 0, 1, 0, 0, 0x1000, 0xA00000, 0x1000, 0x7777},
      {"direct right", true, 0, 1, 0, 0, 0x1000, 0x800000, 0x1000, 0x77F7},
      {"direct left", true, 2, 1, 0, 0, 0x1000, 0x200000, 0x1000, 0x76F7},
      {"direct, other bits", true, 0, 1, 0, 0, 0x1000, 0xFF0FFFFF, 0x1000, 0x7777},
      {"remote", false, 1, 1, 0x2000, 0, 0x1000, 0x800000, 0x1000, 0x7777},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    calm(50);
    local(c.is_local);
    // This raw offset has to name the byte the stance reads as GAME_STATE_STICK_MODE.
    psp_store_u8(GAME_STATE + 0x6ADE4, c.mode);
    kind_answer = c.kind;
    heading = c.heading;
    psp_store_u16(PC + PLAYER_CHARACTER_STICK_ANGLE, c.stick);
    psp_store_u32(PC + PLAYER_CHARACTER_YAW, c.yaw);
    // 0x7777 matches no yaw used here, so finding it again means the target was not written.
    psp_store_u16(PC + PLAYER_CHARACTER_YAW_TARGET, 0x7777);
    psp_store_u32(PC + PLAYER_CHARACTER_PAD_HELD, c.pad);
    run(STANCE, 0);
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_YAW), c.yaw_after);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_YAW_TARGET), c.target_after);
  }
}

TEST_F(MovesetDStanceTest, Exits) {
  struct Case {
    const char* what;
    bool is_local;
    u16 stamina;
    u32 command;
    u8 event, strength;
    bool steady;
    u32 state_mask;
    Log want;
    bool clears;
  };
  // Order decides these cases. Exhausted stamina returns at once, so its pending event is ignored.
  // A command doesn't return, so command 1 and an event both make requests in one run. Command 2
  // is the exit that keeps mark 0x20. Bit 7 turns strength 2 into 0, strength 3 matches no branch,
  // and the steady skill returns before anything is cleared. 0x1FFFFFF8 is the exact complement of
  // the ending mask 0xE0000007.
  const Case CASES[] = {
      {"stamina out", false, 0, 1, 1, 1, false, 0, {"drain -2", "change 1 4 4"}, true},
      {"negative stamina", true, 0x8000, 2, 0, 0, false, 0, {"drain -2", "change 1 4 4"}, true},
      {"command 1", true, 5, 1, 0, 0, false, 0, {"drain -2", "change 1 4 4"}, true},
      {"command 2", true, 5, 2, 0, 0, false, 0, {"drain -2", "change 1 6 4"}, false},
      {"remote command", false, 5, 1, 0, 0, false, 0xE0000007, {"drain -2"}, false},
      {"strength 1", false, 5, 0, 1, 1, false, 0, {"drain -2", "handler 1 15 0"}, true},
      {"strength 2", false, 5, 0, 1, 2, false, 0, {"drain -2", "handler 1 5 0"}, true},
      {"strength 0", false, 5, 0, 1, 0, false, 0, {"drain -2", "change 2 0 0"}, true},
      {"bit 7", false, 5, 0, 0x81, 2, false, 0, {"drain -2", "change 2 0 0"}, true},
      {"strength 3", false, 5, 0, 1, 3, false, 0, {"drain -2"}, false},
      {"steady", false, 5, 0, 1, 1, true, 0, {"drain -2"}, false},
      {"command 1 then the event", true, 5, 1, 1, 2, false, 0, {"drain -2", "change 1 4 4", "handler 1 5 0"}, true},
      {"state mask", true, 5, 0, 0, 0, false, 0x40000000, {"drain -2", "handler 1 16 0"}, true},
      {"state mask bit 0", true, 5, 0, 0, 0, false, 0x1, {"drain -2", "handler 1 16 0"}, true},
      {"other states", true, 5, 0, 0, 0, false, 0x1FFFFFF8, {"drain -2"}, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    calm(50);
    local(c.is_local);
    // Mode 0 with no direction held keeps steering idle for the local cases.
    psp_store_u8(GAME_STATE + 0x6ADE4, 0);
    psp_store_u32(PC + PLAYER_CHARACTER_PAD_HELD, 0);
    psp_store_u16(PC + PLAYER_CHARACTER_COUNTER, c.stamina);
    command(c.command);
    psp_store_u8(PC + PLAYER_CHARACTER_FOLLOWUP_ASKED, c.event);
    psp_store_u8(PC + PLAYER_CHARACTER_GAUGE_LEVEL, c.strength);
    skills = c.steady ? std::vector<u32>{31} : std::vector<u32>{};
    psp_store_u32(PC + PLAYER_CHARACTER_CONTACT_BITS, c.state_mask);
    psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0x21);
    psp_store_u8(PC + PLAYER_CHARACTER_FOLLOWUP_OPEN, 7);
    psp_store_u8(PC + PLAYER_CHARACTER_FOLLOWUP_918, 7);
    run(STANCE, 0);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(marks(), c.clears ? 0x1u : 0x21u);
    // Repeats the routine's condition for clearing the two bytes: stamina left, an event, no
    // steady skill, and a strength of 0 to 2 or bit 7 forcing 0. Exits by stamina, command or
    // state mask leave them at 7. The stamina test names only the two exhausted values in the
    // table, so a new one must be added here too.
    const bool reaction = c.stamina != 0 && c.stamina != 0x8000 && c.event != 0 && !c.steady &&
                          ((c.event & 0x80) != 0 || c.strength <= 2);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_FOLLOWUP_OPEN), reaction ? 0u : 7u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_FOLLOWUP_918), reaction ? 0u : 7u);
  }
}

TEST_F(MovesetDStanceTest, ExitAndReact) {
  struct Case {
    u32 routine, variant_arg;
    Log want;
  };
  // The log also fixes the call order: the closing routine sets the mode before the motion, the
  // reaction the motion before the mode.
  const Case CASES[] = {
      {EXIT, 0, {"mode 0 0", "motion 1403 2 0"}},
      {EXIT, 1, {"mode 0 0", "motion 1411 0 0"}},
      {REACT, 0, {"motion 1404 0 0", "mode 1 0"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.routine << " " << c.variant_arg);
    at_step(0);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, 1);
    psp_store_u8(PC + PLAYER_CHARACTER_FOLLOWUP_OPEN, 1);
    psp_store_u8(PC + PLAYER_CHARACTER_FOLLOWUP_918, 1);
    psp_store_u16(PC + PLAYER_CHARACTER_ACTION_TIMER, 9);
    run(c.routine, c.variant_arg);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), 0u);
    // The closing routine clears bytes 470 and 471 but not the two follow-up bytes; the reaction
    // clears 470 and the follow-up bytes but leaves 471 alone.
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), c.routine == EXIT ? 0u : 1u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_FOLLOWUP_OPEN), c.routine == REACT ? 0u : 1u);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_ACTION_TIMER), 0u);
  }
  // Past setup the closing routine does nothing until its motion ends, and the variant no longer
  // matters: 1 goes to neutral 6 as well.
  at_step(1);
  running(true);
  run(EXIT, 0);
  EXPECT_TRUE(log.empty());
  running(false);
  run(EXIT, 1);
  EXPECT_EQ(log, (Log{"neutral 6"}));
  // The reaction: command 1 during it leads out of the stance.
  struct React {
    u32 variant_arg;
    u8 latch;
    std::string want;
  };
  // Only variant 0 with an empty latch returns to the stance (14); a set latch or variant 1 leads
  // to 4.
  const React REACTS[] = {{0, 0, "handler 1 14 0"}, {0, 1, "handler 1 4 0"}, {1, 0, "handler 1 4 0"}};
  for (const React& r : REACTS) {
    SCOPED_TRACE(testing::Message() << r.variant_arg << " " << static_cast<u32>(r.latch));
    at_step(1);
    running(true);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, r.latch);
    // No command is pending, so the latch keeps its seeded value through the running frame.
    command(0);
    run(REACT, r.variant_arg);
    EXPECT_EQ(log, (Log{"drain -2"}));
    running(false);
    run(REACT, r.variant_arg);
    // The drain is applied on the ending frame too, before the next action is requested.
    EXPECT_EQ(log, (Log{"drain -2", r.want}));
  }
  at_step(1);
  // The latch is written only while the motion runs; a command first seen on the ending frame
  // would not be recorded.
  running(true);
  psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
  command(1);
  run(REACT, 0);
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), 1u);
}
