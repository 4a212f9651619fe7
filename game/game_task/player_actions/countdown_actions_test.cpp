// The countdown actions: the five mash stages with their input targets, the mash timer and the
// mash gauge that counted inputs shorten (one extra count per three frames at most), and the
// motion-51 hold.
#include <gtest/gtest.h>

#include "game/game_task/player_actions/player_actions_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

using Log = std::vector<std::string>;

// The tests put a step, timers and input into a character in guest memory, run an action one call
// at a time with tick, and compare the memory and the log of replaced calls with what is expected.
// The log holds the calls of the latest tick only, so an empty log means that this tick reached
// none of the logged functions. Fields are addressed by plain offsets from PC and not by the
// constants the actions use: +1044 is the step timer, +4412 the mash gauge, and +470 and +471 the
// two shared bytes.
constexpr u32 INPUT = 0x100;  // one bit of 0xF0F300

// The timer reset and the gauge clear are not replaced in this class, and the tests check the
// fields they write along with the actions' own.
class CountdownTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    logged(gs::spawn_class18_on_player::address, "spawn18", {R_A1});
    // The vector is read during the call because it lies in the action's stack frame, which is
    // released when the action returns.
    fake_fn(gs::spawn_class06_at_position::address, [this] {
      const u32 v = kit::reg(R_A3);
      log.push_back("spawn06p " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + fnum(psp_load_float(v)) +
                    " " + fnum(psp_load_float(v + 4)) + " " + fnum(psp_load_float(v + 8)) + " " +
                    fnum(guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class06_at_joint::address, [this] {
      log.push_back("spawn06j " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)) + " " +
                    num(kit::reg(R_T0)) + " " + fnum(guest_regs.f[12]));
    });
    logged(gt::cx_counter_step_fps::address, "counter_step", {R_A1});
    answers(eb::player_save_list_contains::address, "save_list", 0, {R_A1});
    answers(eb::actor_flag_mask_test::address, "flag_test", 0, {R_A1});
    // The index is the stage number, so the stages meet these targets from the back: 1, 100, 4, 3,
    // 2. The 100 is large enough for its double to leave the range of a signed byte.
    const s8 targets[6] = {0, 2, 3, 4, 100, 1};
    for (u32 i = 0; i < 6; ++i) psp_store_u8(STAGE_TARGETS + i, static_cast<u8>(targets[i]));
  }
  // Off still writes a non-zero word, so a test for any set bit at all would wrongly take it for
  // input.
  void input(bool on) { psp_store_u32(PC + 1156, on ? INPUT : 0x0F0C00); }  // the other bits count not
  s32 gauge() const { return static_cast<s16>(psp_load_u16(PC + 4412)); }
};

// The fields start with values the set-up must change, so a store left out shows up. The timer is
// still 300 afterwards because the set-up call does not count down.
TEST_F(CountdownTest, StageSetUp) {
  for (bool extra : {false, true}) {
    SCOPED_TRACE(extra);
    set_step(0);
    // 0xBF sets the other seven bits of the low byte, which shows that bit 0x40 alone decides the
    // extra spawn.
    psp_store_u16(PC + 1060, extra ? 0x40 : 0xBF);
    psp_store_u32(PC + 500, 0x12345);
    // Of the two bits set, only 0x08 may be cleared, which leaves 0x10.
    psp_store_u32(PC + 1040, 0x18);
    for (u32 off : {1128u, 1090u, 1088u, 4422u, 4420u}) psp_store_u16(PC + off, 77);
    psp_store_u8(PC + 470, 9);
    tick(gt::player_mash_stage_action::address);
    Log expected{"timer_update 0", "motion 26 4 0", "anim 0 0 1"};
    if (extra) expected.push_back("spawn1b 0");
    expected.push_back("spawn18 0");
    EXPECT_EQ(log, expected);
    EXPECT_EQ(psp_load_u32(PC + 1040), 0x10u);
    EXPECT_EQ(psp_load_u32(PC + 1044), 300u);
    EXPECT_EQ(psp_load_u8(PC + 470), 0u);
    EXPECT_EQ(psp_load_u8(PC + 471), 5u);
    EXPECT_EQ(psp_load_u16(PC + 800), 0x2345u);
    for (u32 off : {1128u, 1090u, 1088u, 4422u, 4420u}) EXPECT_EQ(psp_load_u16(PC + off), 0u) << off;
  }
}

// One run goes through all five stages, each ending in a different way, so each part relies on the
// stage number and the timer left by the one before.
TEST_F(CountdownTest, StagesEndAtTheirTargetOrAfter300Frames) {
  set_step(0);
  tick(gt::player_mash_stage_action::address);
  input(true);
  // Stage 5: target 1 (the byte at index 5).
  tick(gt::player_mash_stage_action::address);
  EXPECT_EQ(psp_load_u8(PC + 471), 4u);
  EXPECT_EQ(psp_load_u8(PC + 470), 0u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 300u);
  // Stage 4: target 100, doubled by skill 9 to 200, which as a signed byte is -56: the first input.
  skills.insert(9);
  tick(gt::player_mash_stage_action::address);
  EXPECT_EQ(psp_load_u8(PC + 471), 3u);
  skills.clear();
  // Stage 3: target 4; three inputs are not enough, a frame without input counts nothing.
  for (u32 k = 1; k <= 3; ++k) tick(gt::player_mash_stage_action::address);
  // The frame without input keeps the count at 3 but still costs a frame: three inputs and this
  // one take the timer from 300 to 296.
  input(false);
  tick(gt::player_mash_stage_action::address);
  EXPECT_EQ(psp_load_u8(PC + 470), 3u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 296u);
  input(true);
  tick(gt::player_mash_stage_action::address);
  EXPECT_EQ(psp_load_u8(PC + 471), 2u);
  // Stage 2: no input for 300 frames still ends it.
  input(false);
  // These 299 calls bring the timer from 300 to 1, so the stage has to be still open; the next
  // call closes it.
  for (u32 k = 1; k < 300; ++k) tick(gt::player_mash_stage_action::address);
  EXPECT_EQ(psp_load_u8(PC + 471), 2u);
  tick(gt::player_mash_stage_action::address);
  EXPECT_EQ(psp_load_u8(PC + 471), 1u);
  EXPECT_TRUE(log.empty());
  // Stage 1: target 2; the fifth stage's end changes the action in the same frame.
  input(true);
  tick(gt::player_mash_stage_action::address);
  EXPECT_TRUE(log.empty());
  // Cleared just before the last call, so the 30 found afterwards was written by that call and not
  // earlier.
  psp_store_u8(PC + 1601, 0);
  tick(gt::player_mash_stage_action::address);
  EXPECT_EQ(log, Log{"change 6"});
  EXPECT_EQ(psp_load_u8(PC + 471), 0u);
  EXPECT_EQ(psp_load_u8(PC + 1601), 30u);
}

TEST_F(CountdownTest, TimerLengthBySkills) {
  struct Case {
    std::set<u32> skills;
    u32 ticks;
  };
  // The last row has both skills and expects 120, which fixes the order in which they are asked.
  const Case CASES[] = {{{}, 240}, {{4}, 120}, {{6}, 480}, {{4, 6}, 120}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.ticks);
    skills = c.skills;
    set_step(0);
    psp_store_u32(PC + 1040, 0x18);
    psp_store_u8(PC + 471, 2);
    psp_store_u16(PC + 1094, 5);
    psp_store_u16(PC + 4422, 5);
    psp_store_u32(PC + 1012, 5);
    tick(gt::player_mash_timer_action::address);
    EXPECT_EQ(log, (Log{"anim 0 0 1", "motion 225 4 0"}));
    EXPECT_EQ(psp_load_u32(PC + 1040), 0x10u);
    EXPECT_EQ(psp_load_u8(PC + 471), 0u);
    EXPECT_EQ(psp_load_u16(PC + 1094), 0u);
    EXPECT_EQ(psp_load_u16(PC + 4422), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
    EXPECT_EQ(psp_load_u8(PC + 1601), 30u);
    // The motion is still running, so this call must leave the step at 1.
    tick(gt::player_mash_timer_action::address);
    EXPECT_EQ(step(), 1u);
    motion_running(false);
    tick(gt::player_mash_timer_action::address);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u32(PC + 1044), c.ticks);
    EXPECT_EQ(only("motion"), Log{"motion 210 0 154"});
    // The motion is set running again because the next case needs it so in its own step 1.
    motion_running(true);
  }
}

TEST_F(CountdownTest, CountedInputsShortenTheTimerOncePerThreeFrames) {
  set_step(2);
  psp_store_u8(PC + 471, 0);
  psp_store_u32(PC + 1044, 7);
  input(true);
  // The first call takes two from 7, the next two take one each, and the fourth takes two again:
  // 5, 4, 3, 1. The fifth call has the cool-down at 2, so its regular count alone takes 1 to 0.
  const u32 left[] = {5, 4, 3, 1};  // counted, cool-down 3 -> 2 -> 1 -> 0, counted again
  for (u32 l : left) {
    tick(gt::player_mash_timer_action::address);
    EXPECT_EQ(psp_load_u32(PC + 1044), l);
  }
  tick(gt::player_mash_timer_action::address);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log, Log{"motion 207 0 0"});
  // Motion 207 is still running, so step 3 must wait and call nothing.
  tick(gt::player_mash_timer_action::address);
  EXPECT_TRUE(log.empty());
  motion_running(false);
  tick(gt::player_mash_timer_action::address);
  EXPECT_EQ(log, Log{"change 4"});
}

TEST_F(CountdownTest, TimerSpawnsAtFrames0_10And20OfEvery60) {
  // 80 stands for a later round, since 80 % 60 is 20; 5, 30 and 59 fall between the spawn frames.
  for (u32 frame : {0u, 10u, 20u, 80u, 5u, 30u, 59u}) {
    SCOPED_TRACE(frame);
    set_step(2);
    // The timer is reloaded for each frame tried so that it cannot run out, as the ending call
    // skips both the spawn and the counter step.
    psp_store_u32(PC + 1044, 100);
    psp_store_u16(GAME_STATE + 28, frame);
    tick(gt::player_mash_timer_action::address);
    const bool spawns = frame % 60 == 0 || frame % 60 == 10 || frame % 60 == 20;
    Log expected;
    if (spawns) expected.push_back("spawn06p 4 20 0 20 0 0.8");
    expected.push_back("counter_step 2");
    EXPECT_EQ(log, expected);
  }
}

TEST_F(CountdownTest, GaugeSetUpByVariantAndSkills) {
  struct Case {
    u32 variant;
    std::set<u32> skills;
    u32 before, after, step;
  };
  // The variant 1 rows show a gauge of 9 kept and 0xFFF0, which is -16, raised to 0. The variant 2
  // row has skill 1 and still keeps its gauge, so skills matter to variant 0 only.
  const Case CASES[] = {
      {0, {}, 9, 150, 1},     {0, {1}, 9, 75, 1},           {0, {3}, 9, 300, 1}, {0, {1, 3}, 9, 75, 1},
      {1, {}, 9, 9, 2},       {1, {}, 0xFFF0, 0, 2},        {2, {1}, 0, 0, 2},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant * 1000 + c.after);
    skills = c.skills;
    set_step(0);
    psp_store_u16(PC + 4412, c.before);
    // Starting from 40 tells the variants apart: variant 0 clears the byte after the count,
    // another variant leaves 41.
    psp_store_u8(PC + 470, 40);
    psp_store_u16(PC + 862, 9);
    psp_store_u32(PC + 1040, 0xFF);
    psp_store_u8(PC + 471, 5);
    for (u32 off : {1094u, 1112u}) psp_store_u16(PC + off, 5);
    psp_store_u32(PC + 1012, 5);
    tick(gt::player_mash_gauge_action::address, c.variant);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(psp_load_u8(PC + 471), 0u);
    for (u32 off : {1094u, 1112u}) EXPECT_EQ(psp_load_u16(PC + off), 0u) << off;
    // The layer timer is cleared along with the start of motion 224, so a non-zero variant keeps
    // the 5.
    EXPECT_EQ(psp_load_u32(PC + 1012), c.variant == 0 ? 0u : 5u);
    EXPECT_EQ(psp_load_u32(PC + 1040), 0xF7u);
    EXPECT_EQ(psp_load_u16(PC + 4412), c.after);
    if (c.variant == 0) {
      EXPECT_EQ(only("motion"), Log{"motion 224 4 0"});
      EXPECT_EQ(only("spawn06j"), Log{"spawn06j 5 0 2 0 0.75"});
      EXPECT_EQ(psp_load_u8(PC + 470), 0u);
      EXPECT_EQ(psp_load_u16(PC + 862), 2u);
    } else {
      EXPECT_EQ(only("motion"), Log{"motion 210 2 150"});
      EXPECT_EQ(psp_load_u8(PC + 470), 41u);
      EXPECT_EQ(psp_load_u16(PC + 862), 9u);
    }
  }
}

// The calls form one sequence, and the gauge and call-counter values checked further on depend on
// how many ticks came before them.
TEST_F(CountdownTest, GaugeRunsDownWithIdleMotionsAndPeriodicSpawns) {
  set_step(0);
  tick(gt::player_mash_gauge_action::address, 0);
  // Step 1 until motion 224 has run out; +862 is 2 meanwhile, 0 once motion 210 starts.
  psp_store_u16(PC + 862, 9);
  tick(gt::player_mash_gauge_action::address, 0);
  EXPECT_EQ(psp_load_u16(PC + 862), 2u);
  motion_running(false);
  tick(gt::player_mash_gauge_action::address, 0);
  EXPECT_EQ(log, Log{"motion 210 2 150"});
  EXPECT_EQ(psp_load_u16(PC + 862), 0u);
  EXPECT_EQ(step(), 2u);
  motion_running(true);
  // The idle motion: frame 170 reached on 210 and a draw whose low 6 bits are 0.
  at_frame(170.0f);
  drawn = 0x40;
  tick(gt::player_mash_gauge_action::address, 0);
  EXPECT_EQ(log, (Log{"reached 170", "random 1", "motion 223 0 0"}));
  // The frame is still set to 170, yet nothing is asked or drawn, because the current motion is
  // 223 and no longer 210.
  tick(gt::player_mash_gauge_action::address, 0);
  EXPECT_TRUE(log.empty());  // 223 runs
  motion_running(false);
  tick(gt::player_mash_gauge_action::address, 0);
  EXPECT_EQ(log, Log{"motion 210 4 170"});
  motion_running(true);
  drawn = 0x41;
  tick(gt::player_mash_gauge_action::address, 0);
  EXPECT_EQ(log, (Log{"reached 170", "random 1"}));
  // Moving off frame 170 keeps the long loop below free of random draws and idle motions.
  at_frame(0.0f);
  // 150 less one for each of the four step-2 frames; the spawn on every 32nd call since the
  // set-up (+470 counts them from 0 there and is 6 now).
  EXPECT_EQ(gauge(), 146);
  EXPECT_EQ(psp_load_u8(PC + 470), 6u);
  u32 spawns = 0;
  // k is the value +470 holds after the tick, so the spawns are due at 32 and 64. The 58 ticks
  // without input take one unit each.
  for (u32 k = 7; k <= 64; ++k) {
    tick(gt::player_mash_gauge_action::address, 0);
    spawns += static_cast<u32>(only("spawn06j").size());
    if (k == 32 || k == 64) {
      EXPECT_EQ(only("spawn06j").size(), 1u) << k;
    }
  }
  EXPECT_EQ(spawns, 2u);
  EXPECT_EQ(gauge(), 146 - 58);
  // Setting the gauge to 1 makes the next call use it up, without ticking through the 88 units
  // left.
  psp_store_u16(PC + 4412, 1);
  tick(gt::player_mash_gauge_action::address, 0);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log, Log{"motion 207 0 0"});
  EXPECT_EQ(psp_load_u16(PC + 862), 2u);
  // Cleared by hand to show that step 3 writes the 2 again in each call and does not rely on the
  // earlier store.
  psp_store_u16(PC + 862, 0);
  tick(gt::player_mash_gauge_action::address, 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u16(PC + 862), 2u);
  motion_running(false);
  tick(gt::player_mash_gauge_action::address, 0);
  EXPECT_EQ(log, (Log{"change 4", "save_list 34", "save_list 35"}));
  // The 6 replaces the 2 that step 3 stored earlier in the same call, which shows that the
  // save-list step runs last.
  EXPECT_EQ(psp_load_u16(PC + 862), 6u);
}

TEST_F(CountdownTest, GaugeInputsCountOncePerThreeFrames) {
  set_step(2);
  // Motion id 1 is neither 210 nor 223, so no idle motion gets in the way of the counting.
  psp_store_u16(PC + 804, 1);
  // Starting at 1 instead of 0 tests the order: the byte must fall before the input is judged, or
  // the first call would take one unit and not two.
  psp_store_u8(PC + 471, 1);
  psp_store_u16(PC + 4412, 20);
  input(true);
  const s32 left[] = {18, 17, 16, 14};  // the cool-down falls to 0 and counts in the same frame
  for (s32 l : left) {
    tick(gt::player_mash_gauge_action::address, 0);
    EXPECT_EQ(gauge(), l);
  }
}

TEST_F(CountdownTest, HoldMotion51WaitsThenRunsTheCommonChecksForTheLocalPlayer) {
  psp_store_u16(PC + 1182, 0);
  set_step(0);
  // An id other than 51 makes the action set the motion; the later calls log no motion, so it is
  // set just once.
  psp_store_u16(PC + 804, 3);
  psp_store_u32(PC + 1040, 0xFF);
  for (u32 off : {1112u, 1094u, 1128u, 1568u, 1088u}) psp_store_u16(PC + off, 3);
  tick(gt::player_hold_motion_51_action::address, 0);
  EXPECT_EQ(log, Log{"motion 51 4 0"});
  for (u32 off : {1112u, 1094u, 1128u, 1568u, 1088u}) EXPECT_EQ(psp_load_u16(PC + off), 0u) << off;
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 14u);
  EXPECT_EQ(psp_load_u16(PC + 4422), 900u);
  EXPECT_EQ(psp_load_u32(PC + 1040), 0xF7u);
  // Thirteen calls take the timer from 14 to 1, one short of the end. The fifteenth call in all
  // reaches 0 and runs the checks itself.
  for (u32 k = 2; k <= 14; ++k) tick(gt::player_hold_motion_51_action::address, 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(), 1u);
  tick(gt::player_hold_motion_51_action::address, 0);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log, Log{"flag_test 0x2001200"});  // the common checks, gauge at 900
  tick(gt::player_hold_motion_51_action::address, 0);
  EXPECT_EQ(log, Log{"flag_test 0x2001200"});
  // The step stays at 2, so the missing log entry comes from the character no longer being local.
  make_remote();
  tick(gt::player_hold_motion_51_action::address, 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(CountdownTest, HoldMotion51WithAVariantChecksAtOnce) {
  set_step(0);
  // With motion 51 already current no motion call is expected, so the log holds the checks alone.
  psp_store_u16(PC + 804, 51);
  psp_store_u16(PC + 4422, 5);
  psp_store_u32(PC + 1044, 7);
  tick(gt::player_hold_motion_51_action::address, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 0xFFFFFFFFu);  // cleared, then counted down once
  EXPECT_EQ(psp_load_u16(PC + 4422), 5u);  // kept by a non-zero variant
  EXPECT_EQ(log, Log{"flag_test 0x2001200"});
}

}  // namespace
