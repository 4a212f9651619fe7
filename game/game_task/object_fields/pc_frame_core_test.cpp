// The frame core: the order of its steps, the actions of its timers and of the base class, the
// ground keeping with the fall and its table, and what a remote character skips.
#include <gtest/gtest.h>

#include <cmath>

#include "game/game_task/object_fields/pc_frame_test_fixture.h"

namespace {

namespace gt = game::game_task;

// Drives the frame core against the faked neighbours of FrameTest and judges it by two traces: the
// names the fakes append to the log, and the values left at fixed offsets from PC. A test writes
// character fields and the fakes' answers, calls core(), then reads the log or memory. The core
// runs straight on into its upkeep, so one run logs both parts. Memory persists between runs
// within a test, so the loops rewrite the fields their cases depend on.
class FrameCoreTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // Halfword +740 must be above zero for the timer pair to be asked and for a fall to start, so
    // tests begin with a living character.
    psp_store_u16(PC + 740, 100);
  }
  // The character address in a0 is the only argument. The log is not cleared here: entries of
  // successive runs pile up until the test calls log.clear().
  void core() {
    reg(R_A0) = PC;
    run(gt::pc_frame_core::address);
  }
  // The log up to the upkeep (its first call is to_point).
  std::vector<std::string> core_log() const {
    std::vector<std::string> out;
    for (const std::string& l : log) {
      if (l == "to_point") break;
      out.push_back(l);
    }
    return out;
  }
};

TEST_F(FrameCoreTest, LocalCharacterRunsEveryStepInOrderAndContinuesInTheUpkeep) {
  // Four different words, so a copy to +528 that mixed up or missed a word would show. The word at
  // +516 is replaced by 5.0 below, before the run.
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(PC + 512 + i, 0x3F800000 + i);
  psp_store_u32(PC + 1040, 0x2 | 0x10);
  psp_store_u32(PC + 1556, 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40);
  psp_store_u8(PC + 1652, 9);
  psp_store_u8(PC + 1653, 9);
  psp_store_u8(PC + 1381, 9);
  // With ground_found 1 the faked contact's height ends up in +716. Height and ground are both
  // 5.0, so the ground keeping leaves +516 unchanged and the comparison of the two quads after the
  // run stays valid.
  ground_found = 1;
  ground_height = 5.0f;
  psp_store_float(PC + 516, 5.0f);
  core();
  // Group byte 0 selects group_a. The list also proves absences: tips, emitters, the probe and the
  // veto test, which other tests provoke, must not appear here.
  const std::vector<std::string> want = {
      "timer_flags", "state_step", "timer_pair", "step_a", "step_b", "step_c", "effects", "group_a",
      "change_flag", "yaw_step", "motion_state", "push", "height_test", "pair_rules", "counter_828",
      "speed_rules", "counter_bytes", "collision 0", "object_scan", "ground_contact", "point_update"};
  EXPECT_EQ(core_log(), want);
  EXPECT_TRUE(has("body_step"));  // the upkeep ran
  for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(psp_load_u32(PC + 528 + i), psp_load_u32(PC + 512 + i));
  EXPECT_EQ(psp_load_u32(PC + 1040) & 0x12, 0u);       // 0x2 cleared; 0x10 too, 0x8 being clear
  EXPECT_EQ(psp_load_u32(PC + 1556) & 0x7C, 0u);       // 0x4..0x40 cleared; 0x20 = 0x4 = 0
  EXPECT_EQ(psp_load_u32(PC + 1556) & 0x800, 0x800u);  // the upkeep's mark
  EXPECT_EQ(psp_load_u8(PC + 1652), 0u);
  EXPECT_EQ(psp_load_u8(PC + 1653), 0u);
  EXPECT_EQ(psp_load_u8(PC + 1381), 0u);
  EXPECT_EQ(psp_load_float(PC + 716), 5.0f);
  EXPECT_EQ(psp_load_u32(PC + 1040) & 0x1, 0x1u);      // the group start marks its call
}

TEST_F(FrameCoreTest, TheCalmBitOfThisFramesStepsIsKeptInBit20) {
  // Marking 0x4 gives 0x2 | 0x4 = 0x6 at the copy, so 0x20 joins it and the mask reads 0x24.
  // Marking 0x20 gives 0x22, which has no 0x4, so the copy takes 0x20 away and the mask reads 0.
  for (u32 marked : {0x4u, 0x20u}) {
    SCOPED_TRACE(marked);
    // A step after the clears marks the frame: 0x4 is copied to 0x20, a lone 0x20 goes.
    fake_fn(game::eboot::player_motion_state_step::address,
            [marked] { psp_store_u32(PC + 1556, psp_load_u32(PC + 1556) | marked); });
    psp_store_u32(PC + 1556, 0x2);
    ground_found = 1;
    ground_height = 5.0f;
    psp_store_float(PC + 516, 5.0f);
    core();
    EXPECT_EQ(psp_load_u32(PC + 1556) & 0x24, marked == 0x4 ? 0x24u : 0u);
  }
}

TEST_F(FrameCoreTest, Bit20FollowsBit4AfterThePush) {
  // Bit 0x4 of +1556 raised by a step before the copy: 0x20 follows it; cleared, 0x20 goes.
  for (const bool raised : {true, false}) {
    SCOPED_TRACE(raised);
    // This replaces the fixture's fake of the same function, so it has to log "push" itself for
    // the check after the run.
    fake_fn(game::eboot::player_push_step::address, [this, raised] {
      log.push_back("push");
      const u32 f = psp_load_u32(PC + 1556);
      psp_store_u32(PC + 1556, raised ? f | 0x4 : f & ~0x4u);
    });
    psp_store_u32(PC + 1556, raised ? 0x2 : 0x2 | 0x20);  // 0x2: the selection steps are skipped
    psp_store_float(PC + 516, 5.0f);
    ground_found = 1;
    ground_height = 5.0f;
    core();
    EXPECT_TRUE(has("push"));
    EXPECT_EQ(psp_load_u32(PC + 1556) & 0x24, raised ? 0x24u : 0u);
  }
}

TEST_F(FrameCoreTest, TheSelectionStepsRunUnlessHeldAndThePresenceStepRuns) {
  answers(game::eboot::byte46_kind_switch::address, "kind_switch", 0);
  logged(game::eboot::sound_effect_request::address, "sound", {R_A1, R_A2});
  // The presence step moves this 5 from +1382 to +1674 and leaves 0 behind, which tells a move
  // from a copy.
  psp_store_u8(PC + 1382, 5);
  psp_store_u32(PC + 1556, 0x1);  // the quick-select mode on, L not held: it closes
  core();
  EXPECT_TRUE(has("sound 0 20"));
  EXPECT_EQ(psp_load_u32(PC + 1556) & 0x1, 0u);
  EXPECT_EQ(psp_load_u8(PC + 1674), 5u);  // the presence step moved the old presence
  EXPECT_EQ(psp_load_u8(PC + 1382), 0u);
  psp_store_u32(PC + 1556, 0x3);  // held: no selection step
  log.clear();
  core();
  EXPECT_FALSE(has("sound 0 20"));
  EXPECT_EQ(psp_load_u32(PC + 1556) & 0x1, 0x1u);
}

TEST_F(FrameCoreTest, TimerActionsOfALivingCharacter) {
  struct Case {
    s32 vital;
    u32 timer_pair, in_22_24;
    std::vector<std::string> want;
  };
  // Answer 1 starts action (2, 21). Answer 2 starts (2, 22), unless the character is already in
  // 2/22 or 2/24. At vital 0 or -3 the timer pair is not even asked.
  const Case CASES[] = {
      {100, 1, 0, {"action 2 21 0"}}, {100, 2, 0, {"action 2 22 0"}}, {100, 2, 1, {}},
      {100, 0, 0, {}},                {0, 1, 0, {}},                  {-3, 2, 0, {}},
  };
  for (const Case& c : CASES) {
    // The cast keeps the sum signed: the last case traces as -300 + 20 = -280 instead of a huge
    // unsigned number.
    SCOPED_TRACE(c.vital * 100 + static_cast<s32>(c.timer_pair * 10 + c.in_22_24));
    log.clear();
    // -3 is stored as 0xFFFD, so the case passes only if the core reads the halfword as signed.
    psp_store_u16(PC + 740, static_cast<u16>(c.vital));
    timer_pair = c.timer_pair;
    in_22_24 = c.in_22_24;
    core();
    EXPECT_EQ(actions(), c.want);
    EXPECT_EQ(has("timer_pair"), c.vital > 0);
  }
}

TEST_F(FrameCoreTest, AHubStartedActionStartsTwiceAndAHeldCounterSkipsTheActionSteps) {
  // Bit 0x4 of +1040 asks for a second group start in the same frame and is used up by it; without
  // the bit, group_a is logged once.
  psp_store_u32(PC + 1040, 0x4);
  core();
  EXPECT_EQ(std::count(log.begin(), log.end(), "group_a"), 2);
  EXPECT_EQ(psp_load_u32(PC + 1040) & 0x4, 0u);

  log.clear();
  psp_store_u8(PC + 828, 3);
  set_pair(4, 0);
  core();
  for (const char* skipped : {"effects", "group_e", "change_flag", "yaw_step", "motion_state", "push"}) {
    EXPECT_FALSE(has(skipped)) << skipped;
  }
  log.clear();
  // The faked counter_828 step only logs and never counts down, so the test must zero the byte to
  // let the action steps run again.
  psp_store_u8(PC + 828, 0);
  core();
  EXPECT_TRUE(has("group_e"));
  EXPECT_FALSE(has("push"));  // group 4 is not pushed
}

TEST_F(FrameCoreTest, HeightCodesSelectTheTipKindAndEffectBitsTheirEmitters) {
  const u32 CODES[][2] = {{30, 4}, {33, 3}, {24, 1}};
  for (const auto& c : CODES) {
    log.clear();
    // For code 30 the answer is 0x1001E; comparing the whole word would match no code and log no
    // tip.
    height_code = 0x10000 | c[0];  // only the halfword counts
    core();
    EXPECT_TRUE(has("tip " + num(c[1]))) << c[0];
  }
  log.clear();
  height_code = 25;
  psp_store_u16(PC + 1060, 0x200 | 0x1000);
  core();
  EXPECT_EQ(index_of("tip 1"), -1);
  // index_of gives -1 for an absent entry. Requiring emit_a at 0 or later makes the order check
  // below also prove that emit_c ran.
  EXPECT_GE(index_of("emit_a"), 0);
  EXPECT_EQ(index_of("emit_b"), -1);
  EXPECT_GT(index_of("emit_c"), index_of("emit_a"));
}

TEST_F(FrameCoreTest, TheProbeRunsForTheListedNeutralActionsAndTheSpeedRulesPauseForLandedPair039) {
  for (u32 n : {1u, 3u, 19u, 2u}) {
    log.clear();
    set_pair(0, n);
    core();
    EXPECT_EQ(has("probe 1"), n != 2) << n;
  }
  log.clear();
  set_pair(0, 39);
  // Pair (0, 39) alone does not pause the speed rules; byte +470 must be set too, as the second
  // run with 0 shows.
  psp_store_u8(PC + 470, 1);
  core();
  EXPECT_FALSE(has("speed_rules"));
  log.clear();
  psp_store_u8(PC + 470, 0);
  core();
  EXPECT_TRUE(has("speed_rules"));
}

TEST_F(FrameCoreTest, TheBaseClassCallsForAction08UnlessFallingOrVetoed) {
  struct Case {
    u32 group, number, fall, veto;
    bool wanted;
  };
  // Groups 0, 1 and 5 accept the call and group 2 does not. Within group 0, numbers 9 and 126 are
  // excluded while 127 passes. A fall state of 2 blocks it, and only veto answer 1 blocks, not 2.
  const Case CASES[] = {
      {5, 3, 0, 0, true},   {1, 3, 0, 0, true},   {0, 0, 0, 0, true},  {0, 9, 0, 0, false},
      {0, 126, 0, 0, false}, {0, 127, 0, 0, true}, {2, 0, 0, 0, false}, {1, 0, 2, 0, false},
      {1, 0, 0, 1, false},  {1, 0, 0, 2, true},
  };
  psp_store_u8(PC + 480, 1);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.group * 1000 + c.number);
    log.clear();
    set_pair(c.group, c.number);
    psp_store_u8(PC + 640, c.fall);
    veto = c.veto;
    core();
    EXPECT_EQ(has("action 0 8 0"), c.wanted);
  }
}

TEST_F(FrameCoreTest, GroundKeepingAndTheFall) {
  struct Case {
    f32 y;
    s32 vital;
    f32 want_y;
    u32 want_fall;
    bool fall_action;
  };
  const f32 NaN = std::nanf("");
  // Ground is 70.0 and the margin 30.0: 100.0 - 70.0 = 30.0 already falls, while 99.99 - 70.0 =
  // 29.99 is put back. A character below the ground is lifted to it whether or not a fall would be
  // allowed.
  const Case CASES[] = {
      {100.0f, 100, 100.0f, 2, true},     // exactly 30.0 above: falls
      {99.99f, 100, 70.0f, 0, false},     // just below the margin: put back
      {50.0f, 100, 70.0f, 0, false},      // under the ground: put back
      {100.0f, 0, 100.0f, 0, false},      // dead: no fall
      {99.0f, -1, 70.0f, 0, false},       // dead but within the margin: put back
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.y);
    log.clear();
    psp_store_float(PC + 716, 70.0f);
    psp_store_float(PC + 516, c.y);
    // The first case leaves fall state 2 here, and a falling character gets no ground keeping, so
    // the later cases need it reset.
    psp_store_u8(PC + 640, 0);
    psp_store_u8(PC + 668, 1);
    psp_store_u8(PC + 668, 0);
    psp_store_u16(PC + 740, static_cast<u16>(c.vital));
    core();
    EXPECT_EQ(psp_load_float(PC + 516), c.want_y);
    EXPECT_EQ(psp_load_u8(PC + 640), c.want_fall);
    EXPECT_EQ(has("action 0 9 0"), c.fall_action);
  }
  // A NaN height compares false with everything, so it is neither put back nor counted as a fall.
  psp_store_float(PC + 516, NaN);
  psp_store_u8(PC + 640, 0);
  psp_store_u16(PC + 740, 100);
  log.clear();
  core();
  EXPECT_TRUE(std::isnan(psp_load_float(PC + 516)));
  EXPECT_EQ(psp_load_u8(PC + 640), 0u);
  EXPECT_TRUE(actions().empty());
}

TEST_F(FrameCoreTest, FallActionsByPairIncludingTheOverlayTable) {
  // The slot is the number minus 27: 30 uses slot 3 and 31 uses slot 4. Slot 10 would be
  // 0x09C0C128, where the fixture's group table begins, so a case must not write that far.
  psp_store_u32(0x09C0C100 + 4 * 3, 0x09a66d14);  // number 30: action (2, 36)
  psp_store_u32(0x09C0C100 + 4 * 4, 0x09a66d34);  // number 31: action (0, 9)
  struct Case {
    u32 group, number;
    const char* want;
  };
  // Number 126 leads to (2, 36) only in group 0; in group 1 it gets the common (0, 9).
  const Case CASES[] = {
      {5, 1, "action 5 6 0"},   {2, 30, "action 2 36 0"}, {2, 31, "action 0 9 0"},
      {2, 36, "action 0 9 0"},  {0, 126, "action 2 36 0"}, {0, 12, "action 0 9 0"},
      {1, 126, "action 0 9 0"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.group * 1000 + c.number);
    log.clear();
    set_pair(c.group, c.number);
    psp_store_u8(PC + 640, 0);
    psp_store_float(PC + 716, 0.0f);
    // 40.0 above a ground of 0.0 is past the 30.0 margin, so each pair here starts a fall.
    psp_store_float(PC + 516, 40.0f);
    core();
    EXPECT_EQ(actions(), std::vector<std::string>{c.want});
    EXPECT_EQ(psp_load_u8(PC + 640), 2u);
    EXPECT_TRUE(has("body_step"));  // every block continues in the upkeep
  }
}

TEST_F(FrameCoreTest, NoGroundKeepingForSpecialStatesAndRemoteCharacters) {
  struct Case {
    u32 group, number, fall, special;
    bool remote, outside;
  };
  // One reason per case: pair (0, 58), group 4, already falling, byte +668 set, remote, outside
  // the area.
  const Case CASES[] = {
      {0, 58, 0, 0, false, false}, {4, 0, 0, 0, false, false}, {0, 0, 2, 0, false, false},
      {0, 0, 0, 1, false, false},  {0, 0, 0, 0, true, false},  {0, 0, 0, 0, false, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.group * 1000 + c.number + 10 * c.fall + c.special);
    log.clear();
    psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    psp_store_u16(PC + 666, c.outside ? AREA + 1 : AREA);
    set_pair(c.group, c.number);
    psp_store_u8(PC + 640, c.fall);
    psp_store_u8(PC + 668, c.special);
    psp_store_float(PC + 716, 0.0f);
    // 10.0 above the ground is within the margin, so ground keeping would pull the height to 0.0;
    // an unchanged 10.0 proves it was skipped.
    psp_store_float(PC + 516, 10.0f);
    core();
    EXPECT_EQ(psp_load_float(PC + 516), 10.0f);
    EXPECT_EQ(has("ground_contact"), !c.remote);
    EXPECT_EQ(has("height_test"), !c.remote);
    EXPECT_EQ(has("collision 0"), !c.outside);
    EXPECT_EQ(has("point_update"), !c.outside);
  }
}

}  // namespace
