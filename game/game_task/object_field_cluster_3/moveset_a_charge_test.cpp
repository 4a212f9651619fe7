/*
 * Checks two guest routines that carry one charged attack, a hold and the strike after it, plus
 * the routine that makes the strike's attack object. Each test writes the character's step, frame,
 * held command and flags into guest memory, calls run, then compares the calls logged by the fakes
 * and the fields left behind. The hold counts charge until a release or a spent timer latches it,
 * then stores a level that the strike reads for its aim, attack number and percentage. The log is
 * expected to hold one run's calls only, so call order is part of each check.
 */
#include "game/game_task/object_field_cluster_3/moveset_a_test_fixture.h"

#include "game/game_task/object_fields/player_net_common.h"
#include "host/core/game_hooks.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

// Fixture that adds the charge routines' own callees and field readers to the shared moveset
// fixture. The fakes capture this, so a test can change skills, dirs or level between runs and the
// next call sees the new answer.
class MovesetAChargeTest : public MovesetATest {
 protected:
  static constexpr u32 HOLD = 0x09ba1f60;
  static constexpr u32 STRIKE = 0x09ba2508;
  static constexpr u32 SPAWN_CHARGED = 0x09ba3100;
  static constexpr u32 HANDLER = 0x09a67778;
  static constexpr u32 STEP_A = 0x09a8b690;
  static constexpr u32 FLOOR_PAIR = 0x09cb1c58;
  static constexpr u32 SKILL_LIST = 0x088d6a1c;
  static constexpr u32 SKILL_CONDITION = 0x088d1ba8;
  static constexpr u32 GAME_STATE = 0x08C70000;
  // The number that stands for the local player. It is stored both in the game state and in the
  // character at offset 486; a test makes the character remote by storing LOCAL + 1 there, so that
  // the two differ.
  static constexpr u32 LOCAL = 2;
  // One block per variant from 0 to 6. Entries 0 and 4 are the same address, so variant 4 shares
  // the lead-in of variant 0.
  static constexpr u32 LEAD_IN_BLOCKS[7] = {0x09ba2098, 0x09ba20cc, 0x09ba20e8, 0x09ba2104,
                                            0x09ba2098, 0x09ba212c, 0x09ba2168};
  // Seven entries, although the step tests also run steps 9 and 200, which lie past the end of the
  // table and must behave like step 6.
  static constexpr u32 STEP_BLOCKS[7] = {0x09ba2548, 0x09ba26b8, 0x09ba2748, 0x09ba2940,
                                         0x09ba296c, 0x09ba2b3c, 0x09ba2b68};
  std::vector<u32> skills;  // the skills the character has
  u32 dirs = 0;             // the direction masks cx_object_step_a answers 1 for
  u32 level = 0;            // player_skill_condition's answer
  void SetUp() override {
    MovesetATest::SetUp();
    // The frame rate setting is reset both here and in TearDown, because the first test turns 60
    // fps on and the timer values expected elsewhere must not depend on which test ran before.
    psp_set_fps60_enabled(false);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u8(GAME_STATE + 40, LOCAL);
    psp_store_u16(PC + 486, LOCAL);
    // Entry i goes to the table base + 4 * i, since guest addresses are 32-bit words.
    for (u32 i = 0; i < 7; ++i) psp_store_u32(HOLD_LEAD_INS + 4 * i, LEAD_IN_BLOCKS[i]);
    for (u32 i = 0; i < 7; ++i) psp_store_u32(STRIKE_STEPS + 4 * i, STEP_BLOCKS[i]);
    // Logs the three arguments after the character, so "handler 1 26 4" means a1 = 1, a2 = 26 and
    // a3 = 4. The action number that the tests compare is the middle one.
    fake_fn(HANDLER, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("handler " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)));
    });
    fake_fn(STEP_A, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      // The mask is shifted down to keep the log short: 0x800000 shows as "dir 8" and 0x200000 as
      // "dir 2".
      log.push_back("dir " + std::to_string(reg(R_A1) >> 20));
      reg(R_V0) = (reg(R_A1) & dirs) != 0 ? 1 : 0;
    });
    fake_fn(FLOOR_PAIR, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("floor " + std::to_string(reg(R_A1)) + " " + moveset_a_num(guest_regs.f[12]));
    });
    // Answers 1 if the asked skill is in the list and 0 if not. It logs nothing, so skill queries
    // never appear in an expected log.
    fake_fn(SKILL_LIST, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      reg(R_V0) = 0;
      for (u32 s : skills) {
        if (s == reg(R_A1)) reg(R_V0) = 1;
      }
    });
    // Logs its call as well as answering, which lets the tests prove that the level is worked out
    // before the handler is called.
    fake_fn(SKILL_CONDITION, [this] {
      EXPECT_EQ(reg(R_A0), PC);
      log.push_back("condition");
      reg(R_V0) = level;
    });
  }
  void TearDown() override {
    psp_set_fps60_enabled(false);
    MovesetATest::TearDown();
  }
  void at_step(u32 s) { psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, s); }
  u32 timer() { return psp_load_u32(PC + PLAYER_CHARACTER_STEP_TIMER); }
  u32 latch() { return psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470); }
  u32 charge() { return psp_load_u16(PC + PLAYER_CHARACTER_KIND_TIMER); }
  // Read as an unsigned byte, so a stored 0xFF comes back as 255 even though the strike treats it
  // as a negative level.
  u32 charge_level() { return psp_load_u8(PC + PLAYER_CHARACTER_NET_1550); }
  f32 factor() { return psp_load_float(PC + PLAYER_CHARACTER_FACTOR_1692); }
};

// The base time is 90 at the normal rate and 180 at 60 fps, and a skill then scales it with the
// fraction cut off. With 216 at 60 fps, 180 * 1.2 gives 216.
TEST_F(MovesetAChargeTest, HoldSetUpStartsTheTimerBySkillAndFrameRate) {
  struct Case {
    bool fps60;
    std::vector<u32> skills;
    u32 want;
  };
  const Case CASES[] = {
      {false, {}, 90},
      {false, {215}, 72},        // trunc(90 * 0.8)
      {false, {216}, 108},       // trunc(90 * 1.2)
      {true, {}, 180},
      {true, {216}, 216},        // trunc(180 * 1.2)
      {true, {216, 215}, 144},   // 215 wins
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.fps60 << " " << c.skills.size() << " " << c.want);
    psp_set_fps60_enabled(c.fps60);
    skills = c.skills;
    at_step(0);
    // The fields are filled with non-zero values first, so the zeros expected below can only come
    // from the set-up step writing them.
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, 2);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, 1);
    psp_store_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS, 0x10);
    psp_store_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS, 0x1);
    psp_store_u16(PC + PLAYER_CHARACTER_KIND_TIMER, 40);
    psp_store_u8(PC + PLAYER_CHARACTER_NET_1550, 3);
    psp_store_u8(PC + PLAYER_CHARACTER_STEP6_CHOICE, 1);
    psp_store_u16(PC + PLAYER_CHARACTER_ACTION_TIMER, 9);
    run(HOLD, 1);
    EXPECT_EQ(timer(), c.want);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(latch(), 0u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), 0u);
    // Bit 0x8 is added and the existing 0x10 survives: 0x10 | 0x8 = 0x18. The main flags gain
    // 0x800 in the same way.
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS), 0x18u);
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS), 0x801u);
    EXPECT_EQ(charge(), 0u);
    EXPECT_EQ(charge_level(), 0u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_STEP6_CHOICE), 0u);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_ACTION_TIMER), 2u);
    EXPECT_EQ(log, (std::vector<std::string>{"mode 1 0", "motion 1431 2 0"}));
  }
}

// Variants whose lead-in is the hold motion itself go straight to step 2, while those with a
// separate lead-in motion stop at step 1 first. Variants outside 0 to 6 must fall back to the
// behaviour of variant 0, and 0xFFFFFFFF checks that on the largest unsigned value.
TEST_F(MovesetAChargeTest, HoldLeadInBlocksByVariant) {
  struct Case {
    u32 variant;
    u32 step;
    std::vector<std::string> want;
    u32 yaw;
  };
  const Case CASES[] = {
      {0, 2, {"motion 1401 4 0", "apply"}, 0x1000},
      {1, 1, {"motion 1431 2 0"}, 0x1000},
      {2, 1, {"motion 1420 4 0"}, 0x1000},
      {3, 2, {"motion 1418 4 0"}, 0x1000},
      {5, 2, {"motion 1424 0 0"}, 0x3000},    // 0x1000 + 8192
      {6, 1, {"motion 1426 0 0"}, 0xF000},    // 0x1000 - 8192, 16 bits kept
      {7, 2, {"motion 1401 4 0", "apply"}, 0x1000},
      {0xFFFFFFFF, 2, {"motion 1401 4 0", "apply"}, 0x1000},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant);
    at_step(0);
    psp_store_u32(PC + PLAYER_CHARACTER_YAW, 0x1000);
    psp_store_u16(PC + PLAYER_CHARACTER_YAW_TARGET, 0x1000);
    run(HOLD, c.variant);
    // Drops the leading mode entry, which the set-up test already checks, so that the table lists
    // only what differs by variant.
    log.erase(log.begin());
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_YAW), c.yaw);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_YAW_TARGET), c.yaw);
  }
}

// Step 1 waits for the lead-in motion to end and then starts the hold motion. Variant 1 also
// watches the button: a local release before frame 10 sets the latch to 2, and once frame 10 is
// reached that latch calls action 29 instead of going on to the hold.
TEST_F(MovesetAChargeTest, HoldLeadInStepAndEarlyRelease) {
  struct Case {
    const char* what;
    u32 variant;
    bool run, local;
    f32 frame;
    u32 held;
    u8 latch;
    std::vector<std::string> want;
    u32 step, latch_after;
  };
  // At frame 9.5 with nothing held, variant 1 only sets the latch to 2. At frame 10 a latch of 2
  // calls the handler, even for a remote character or with the button down again, while a first
  // release at frame 10 is too late and changes nothing.
  const Case CASES[] = {
      {"6 running", 6, true, true, 5, 0, 0, {}, 1, 0},
      {"6 ended", 6, false, true, 5, 0, 0, {"motion 1401 0 52"}, 2, 0},
      {"2 ended", 2, false, true, 5, 0, 0, {"motion 1401 2 50"}, 2, 0},
      {"2 released early is not looked at", 2, true, true, 5, 0, 0, {}, 1, 0},
      {"1 ended", 1, false, true, 5, 0, 0, {"motion 1401 0 56"}, 2, 0},
      {"1 held", 1, true, true, 5, 2, 0, {}, 1, 0},
      {"1 released before 10", 1, true, true, 9.5f, 0, 0, {}, 1, 2},
      {"1 released at 10", 1, true, true, 10, 0, 0, {}, 1, 0},
      {"1 released, remote", 1, true, false, 5, 0, 0, {}, 1, 0},
      {"1 early, frame 10", 1, true, true, 10, 2, 2, {"handler 1 29 4"}, 1, 2},
      {"1 early, remote, frame 10", 1, true, false, 10, 0, 2, {"handler 1 29 4"}, 1, 2},
      {"1 latched released", 1, true, true, 5, 0, 1, {}, 1, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    at_step(1);
    running(c.run);
    frame = c.frame;
    psp_store_u16(PC + 486, c.local ? LOCAL : LOCAL + 1);
    psp_store_u32(PC + PLAYER_CHARACTER_HELD_COMMAND, c.held);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, c.latch);
    // The level 3 and factor 0.5 are markers: the early action must reset them to 0 and 1.0, and
    // every other case must leave them alone.
    psp_store_u8(PC + PLAYER_CHARACTER_NET_1550, 3);
    psp_store_float(PC + PLAYER_CHARACTER_FACTOR_1692, 0.5f);
    run(HOLD, c.variant);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(latch(), c.latch_after);
    const bool early = !c.want.empty() && c.want[0] == "handler 1 29 4";
    EXPECT_EQ(charge_level(), early ? 0u : 3u);
    EXPECT_EQ(factor(), early ? 1.0f : 0.5f);
  }
}

// Follows variant 0 through a whole hold, where F1 = 34 opens the counting and F2 = 58 is the
// first frame on which a release may act. Each held run adds 1 to the charge and takes 1 from the
// timer.
TEST_F(MovesetAChargeTest, HoldCountsWhileHeldAndReleasesAtTheReleaseFrame) {
  at_step(2);
  running(true);
  psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 90);
  psp_store_u32(PC + PLAYER_CHARACTER_HELD_COMMAND, 2);
  frame = 33.5f;  // before F1 = 34: nothing counts
  run(HOLD, 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(charge(), 0u);
  EXPECT_EQ(timer(), 90u);
  frame = 34;  // F1: the floor effect once, then counting
  run(HOLD, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"floor 8 1"}));
  EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_STEP6_CHOICE), 1u);
  EXPECT_EQ(charge(), 1u);
  EXPECT_EQ(timer(), 89u);
  EXPECT_EQ(factor(), 0.5f);
  frame = 60;  // past F2 but still held: counting goes on
  run(HOLD, 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(charge(), 2u);
  EXPECT_EQ(latch(), 0u);
  // Going from 2 to 1 leaves the command non-zero yet counts as a release, so the hold depends on
  // bit 2 and not on whether anything is held.
  psp_store_u32(PC + PLAYER_CHARACTER_HELD_COMMAND, 1);  // released past F2: at once
  level = 2;
  run(HOLD, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"condition", "handler 1 26 4"}));
  // The run that sees the release does not count, so the charge stays at 2. The level answered by
  // the condition fake ends up in the charge level byte.
  EXPECT_EQ(charge(), 2u);
  EXPECT_EQ(latch(), 1u);
  EXPECT_EQ(charge_level(), 2u);
  EXPECT_EQ(factor(), 1.0f);
  EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_ACTION_TIMER), 2u);
}

// A release between F1 and F2 is remembered but acts only at F2. For variant 3, a release at frame
// 0 sets the latch, frame 23.5 still does nothing, and frame 24 calls action 27.
TEST_F(MovesetAChargeTest, HoldReleaseFramesAndActionsByVariant) {
  struct Case {
    u32 variant;
    f32 f1, f2;
    u32 action;
  };
  const Case CASES[] = {{3, 0, 24, 27}, {5, 2, 26, 28}, {0, 34, 58, 26}, {1, 34, 58, 26}, {6, 34, 58, 26}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant);
    at_step(3);  // any step from 2 on is the hold
    psp_store_u32(PC + PLAYER_CHARACTER_HELD_COMMAND, 0);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 5);
    // Half a frame below the limit shows that the comparison is made on the fractional frame and
    // includes the limit itself.
    frame = c.f1 - 0.5f;
    run(HOLD, c.variant);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(latch(), 0u);
    frame = c.f1;  // released at F1: no floor effect, no count
    run(HOLD, c.variant);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(latch(), 1u);
    EXPECT_EQ(charge(), 0u);
    EXPECT_EQ(timer(), 5u);
    frame = c.f2 - 0.5f;
    run(HOLD, c.variant);
    EXPECT_TRUE(log.empty());
    frame = c.f2;
    run(HOLD, c.variant);
    EXPECT_EQ(log, (std::vector<std::string>{"condition", "handler 1 " + std::to_string(c.action) + " 4"}));
  }
}

// A timer that reaches zero sets the same latch as letting go. Starting at 2, the first run leaves
// 1 and the second leaves 0 with the latch set; frame 40 is before F2 = 58, so no action follows
// yet.
TEST_F(MovesetAChargeTest, HoldTimerEndReleasesAsAButtonDoes) {
  at_step(2);
  psp_store_u32(PC + PLAYER_CHARACTER_HELD_COMMAND, 2);
  psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, 1);  // the floor effect already made
  psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 2);
  frame = 40;
  run(HOLD, 0);
  EXPECT_EQ(timer(), 1u);
  EXPECT_EQ(latch(), 0u);
  run(HOLD, 0);
  EXPECT_EQ(timer(), 0u);
  EXPECT_EQ(latch(), 1u);
  EXPECT_EQ(charge(), 2u);
  EXPECT_TRUE(log.empty());
  run(HOLD, 0);  // released: the count stops, 1.0 again
  EXPECT_EQ(charge(), 2u);
  EXPECT_EQ(factor(), 1.0f);
  psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 0xFFFFFFFF);  // a negative timer releases too
  psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
  run(HOLD, 0);
  // The timer is still decremented when already below zero, and the release test is signed:
  // 0xFFFFFFFF is -1 and becomes -2, which counts as run out.
  EXPECT_EQ(timer(), 0xFFFFFFFEu);
  EXPECT_EQ(latch(), 1u);
  // The timer running out past F2 while held: the hold's 0.5 gives way to 1.0 for the strike.
  psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 1);
  // The latch is cleared so that the release has to come from the timer going from 1 to 0. With
  // the frame already past F2, the same run must latch, ask for the level and call the handler.
  psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
  log.clear();
  frame = 60;
  run(HOLD, 0);
  EXPECT_EQ(latch(), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"condition", "handler 1 26 4"}));
  EXPECT_EQ(factor(), 1.0f);
}

// A remote character is not driven by the held command. It makes the floor effect only after
// STEP6_CHOICE is set, the same byte the local character sets to 1 when it makes the effect, and
// only from F1 on.
TEST_F(MovesetAChargeTest, HoldRemoteCharacterRepeatsTheMarkedFloorEffect) {
  psp_store_u16(PC + 486, LOCAL + 1);
  at_step(2);
  psp_store_u32(PC + PLAYER_CHARACTER_HELD_COMMAND, 0);
  psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 9);
  frame = 40;
  run(HOLD, 0);  // not marked yet
  EXPECT_TRUE(log.empty());
  psp_store_u8(PC + PLAYER_CHARACTER_STEP6_CHOICE, 1);
  frame = 33;  // marked, before F1
  run(HOLD, 0);
  EXPECT_TRUE(log.empty());
  // Frame 70 is past F2 as well, yet nothing but the floor effect may be logged, because a remote
  // character does not count, latch or call the handler here.
  frame = 70;
  run(HOLD, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"floor 8 1"}));
  run(HOLD, 0);  // once
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(latch(), 0u);  // never released on its own
  EXPECT_EQ(charge(), 0u);
  EXPECT_EQ(timer(), 9u);
}

// Motion 1428 is the strike itself, so it makes the attack at once and goes to step 2, while the
// other motions are lead-ins that stop at step 1 without an attack. Levels from 1 up ask for a
// direction, and levels from 3 up add the floor effect.
TEST_F(MovesetAChargeTest, StrikeStartByVariantAndLevel) {
  struct Case {
    const char* what;
    u32 variant;
    u8 level;
    u32 dirs;
    std::vector<std::string> want;
    u32 step, target;
  };
  // Direction 8 is asked first and, if it answers, 2 is not asked: with both bits set, the target
  // becomes 0x3000 + 0x1000 = 0x4000. Direction 2 alone gives 0x3000 - 0x1000 = 0x2000. Level 0
  // and the negative 0xFF ask for neither and keep 0x5555.
  const Case CASES[] = {
      {"0 uncharged", 0, 0, 0x800000, {"motion 1428 2 0", "apply", "attack 3"}, 2, 0x5555},
      {"0 level 1 right", 0, 1, 0xA00000, {"motion 1428 2 0", "apply", "attack 91", "dir 8"}, 2, 0x4000},  // + 4096
      {"1 level 2 left", 1, 2, 0x200000, {"motion 1429 0 0", "apply", "dir 8", "dir 2"}, 1, 0x2000},
      {"2 level 2 none", 2, 2, 0, {"motion 1430 0 0", "apply", "dir 8", "dir 2"}, 1, 0x5555},
      {"3 full", 3, 3, 0, {"motion 1410 0 0", "apply", "floor 4 1", "dir 8", "dir 2"}, 1, 0x5555},
      {"0 full", 0, 3, 0, {"motion 1428 2 0", "apply", "attack 93", "floor 4 1", "dir 8", "dir 2"}, 2, 0x5555},
      {"9 level 4", 9, 4, 0, {"motion 1428 2 0", "apply", "attack 3", "floor 4 1", "dir 8", "dir 2"}, 2, 0x5555},
      {"1 negative level", 1, 0xFF, 0x800000, {"motion 1429 0 0", "apply"}, 1, 0x5555},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    at_step(0);
    dirs = c.dirs;
    psp_store_u8(PC + PLAYER_CHARACTER_NET_1550, c.level);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, 1);
    psp_store_u32(PC + PLAYER_CHARACTER_YAW, 0x3000);
    psp_store_u16(PC + PLAYER_CHARACTER_YAW_TARGET, 0x5555);
    psp_store_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS, 0x2);
    psp_store_u16(PC + PLAYER_CHARACTER_ACTION_TIMER, 0);
    run(STRIKE, c.variant);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "mode 1 0");
    log.erase(log.begin());
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_YAW_TARGET), c.target);
    // Aiming writes only the target heading; the current yaw is the starting point of the sum and
    // must stay as it was.
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_YAW), 0x3000u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471), 0u);
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS), 0x802u);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_ACTION_TIMER), 60u);
  }
}

// The heading is a 16-bit full turn, so both directions must wrap. Going left, 0x0800 - 4096 is
// -0x0800, which is kept as 0xF800.
TEST_F(MovesetAChargeTest, StrikeAimWrapsTheTargetHeading) {
  at_step(0);
  psp_store_u8(PC + PLAYER_CHARACTER_NET_1550, 1);
  psp_store_u32(PC + PLAYER_CHARACTER_YAW, 0xF800);
  dirs = 0x800000;
  run(STRIKE, 0);
  EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_YAW_TARGET), 0x0800u);  // (0xF800 + 4096) & 0xFFFF
  at_step(0);
  psp_store_u32(PC + PLAYER_CHARACTER_YAW, 0x0800);
  dirs = 0x200000;
  run(STRIKE, 0);
  EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_YAW_TARGET), 0xF800u);
}

// While the lead-in runs, step 1 does nothing. Once it ends, the strike motion and the attack
// start in that order, and each level from 1 to 3 adds 10 to a percentage of 100, so level 2 gives
// 120 with attack 92.
TEST_F(MovesetAChargeTest, StrikeLeadInEndStartsTheStrike) {
  struct Case {
    u32 variant;
    u8 level;
    std::string motion, attack;
    u32 percent;
  };
  const Case CASES[] = {
      {1, 2, "motion 1428 2 8", "attack 92", 120},
      {3, 1, "motion 1428 0 32", "attack 91", 110},
      {2, 3, "motion 1428 0 10", "attack 93", 130},
      {0, 0, "motion 1428 0 10", "attack 3", 100},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant);
    at_step(1);
    running(true);
    psp_store_u8(PC + PLAYER_CHARACTER_NET_1550, c.level);
    run(STRIKE, c.variant);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), 1u);
    running(false);
    psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0x1801);
    run(STRIKE, c.variant);
    EXPECT_EQ(log, (std::vector<std::string>{"apply", c.motion, c.attack}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_PROFILE_PAIR), c.percent);
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS), 0x1001u);  // only the attack mark cleared
  }
}

// Steps 2 and 4 are strike passes, 3 and 5 are pauses, and 6 and above are the tail. A motion that
// has ended returns to neutral before anything else is looked at, and a reaction comes before the
// effect at frame 42 and the follow-up.
TEST_F(MovesetAChargeTest, StrikeSteps) {
  struct Case {
    const char* what;
    u32 step;
    u8 level;
    bool run;
    u8 reaction, latch;
    u32 resolved;
    f32 frame, passing;
    std::vector<std::string> want;
    u32 step_after;
    bool spent;
  };
  // The follow-up is open from frame 48 up to, but not including, 102. The latch blocks a second
  // reaction and also skips the frame 42 check. At that frame, level 3 in step 2 makes the floor
  // effect, whereas level 2, or level 3 in step 4, gives the forward one.
  const Case CASES[] = {
      {"2 ended", 2, 2, false, 1, 0, 0, 50, -1, {"neutral 8"}, 2, false},
      {"4 ended", 4, 2, false, 0, 0, 0, 50, -1, {"neutral 8"}, 4, false},
      {"2 reaction, no rewind", 2, 2, true, 1, 0, 0, 50, -1, {"camera 0", "resolve 1"}, 2, true},
      {"2 reaction, rewound", 2, 2, true, 1, 0, 1, 50, -1, {"camera 0", "resolve 1", "camera 1"}, 3, true},
      {"4 reaction, rewound", 4, 1, true, 1, 0, 1, 50, -1, {"camera 0", "resolve 1", "camera 1"}, 5, true},
      {"2 reaction already taken", 2, 2, true, 1, 1, 1, 30, 42, {}, 2, false},
      {"2 level 3 frame 42", 2, 3, true, 0, 0, 0, 30, 42, {"window 42", "floor 10 1", "camera 0"}, 2, false},
      {"2 level 2 frame 42", 2, 2, true, 0, 0, 0, 30, 42, {"window 42", "forward 10 35 310", "camera 0"}, 2, false},
      {"4 level 3 frame 42", 4, 3, true, 0, 0, 0, 30, 42, {"window 42", "forward 10 35 310", "camera 0"}, 4, false},
      {"2 not at 42", 2, 3, true, 0, 0, 0, 30, 41, {"window 42"}, 2, false},
      {"2 follow-up from 48", 2, 2, true, 0, 0, 0, 48, -1, {"window 42", "follow 4"}, 2, true},
      {"4 follow-up before 102", 4, 2, true, 0, 1, 0, 101.5f, -1, {"follow 4"}, 4, true},
      {"2 at 102", 2, 2, true, 0, 0, 0, 102, -1, {"window 42"}, 2, false},
      {"3 held", 3, 2, true, 0, 0, 0, 50, -1, {}, 3, false},
      {"6 range", 6, 2, true, 0, 0, 0, 60, -1, {"follow 4"}, 6, true},
      {"6 before 48", 6, 2, true, 0, 0, 0, 47.5f, -1, {}, 6, false},
      {"6 ended", 6, 2, false, 0, 0, 0, 60, -1, {"neutral 6"}, 6, false},
      {"9 as the tail", 9, 2, true, 1, 0, 1, 60, -1, {"follow 4"}, 9, true},
      {"200 ended", 200, 2, false, 0, 0, 0, 60, -1, {"neutral 6"}, 200, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    at_step(c.step);
    psp_store_u8(PC + PLAYER_CHARACTER_NET_1550, c.level);
    // 77 is a marker: a reaction or a follow-up must clear both the charge and its level, and the
    // remaining cases must keep them.
    psp_store_u16(PC + PLAYER_CHARACTER_KIND_TIMER, 77);
    running(c.run);
    psp_store_u8(PC + PLAYER_CHARACTER_FOLLOWUP_ASKED, c.reaction);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_471, c.latch);
    // A non-zero hold byte keeps step 3 waiting; with 0 it would spawn and move on, as the next
    // test shows.
    psp_store_u8(PC + PLAYER_CHARACTER_HOLD_BYTE, 1);
    resolved = c.resolved;
    frame = c.frame;
    passing = c.passing;
    psp_store_u32(PC + PLAYER_CHARACTER_POSITION_QUAD, 0x41200000);      // 10
    psp_store_u32(PC + PLAYER_CHARACTER_POSITION_QUAD + 4, 0x41A00000);  // 20: y + 0 + 15
    psp_store_u32(PC + PLAYER_CHARACTER_POSITION_QUAD + 8, 0x41200000);  // 10
    psp_store_float(PC + 48 + 8, 2.0f);                        // r2 = 2.0 * 150: z = 10 + 300
    run(STRIKE, 0);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(step(), c.step_after);
    EXPECT_EQ(charge(), c.spent ? 0u : 77u);
    EXPECT_EQ(charge_level(), c.spent ? 0u : c.level);
  }
}

// The pause steps end only when the hold byte reaches 0. They then spawn once and advance by one,
// so 3 leads to the second pass at step 4 and 5 leads to the tail at step 6.
TEST_F(MovesetAChargeTest, StrikeHoldSteps) {
  for (u32 s : {3u, 5u}) {
    SCOPED_TRACE(s);
    at_step(s);
    psp_store_u8(PC + PLAYER_CHARACTER_HOLD_BYTE, 1);
    run(STRIKE, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), s);
    psp_store_u8(PC + PLAYER_CHARACTER_HOLD_BYTE, 0);
    run(STRIKE, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"spawn 28 0 0"}));
    EXPECT_EQ(step(), s + 1);
  }
}

// Only levels 1 to 3 give a charged attack; the rest fall back to 100 percent and attack 3. The
// value 0x83 proves that the whole byte is compared, since its low bits alone would look like
// level 3.
TEST_F(MovesetAChargeTest, ChargedAttackObjectByLevel) {
  struct Case {
    u8 level;
    u32 percent, kind;
  };
  const Case CASES[] = {{3, 130, 93}, {2, 120, 92}, {1, 110, 91}, {0, 100, 3}, {4, 100, 3}, {0xFF, 100, 3}, {0x83, 100, 3}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(static_cast<u32>(c.level));
    psp_store_u8(PC + PLAYER_CHARACTER_NET_1550, c.level);
    // A marker in the neighbouring byte shows that the percentage is written as a single byte.
    psp_store_u8(PC + PLAYER_CHARACTER_PROFILE_PAIR + 1, 0x5A);
    psp_store_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS, 0xFFFFFFFF);
    run(SPAWN_CHARGED, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"attack " + std::to_string(c.kind)}));
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_PROFILE_PAIR), c.percent);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_PROFILE_PAIR + 1), 0x5Au);
    // With every bit set beforehand, the result shows that 0x800 is the only flag cleared.
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_QUEST_FLAGS), 0xFFFFF7FFu);
  }
}
