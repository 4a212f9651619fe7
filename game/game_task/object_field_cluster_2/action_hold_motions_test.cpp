/*
 * Drives the seven one-motion actions of set 0 through their first and later frames and compares
 * the logged calls and the character fields with what each action should do. A frame at step 0
 * starts the motion and sets step 1; with any other step the action waits for its motion, its
 * timer or a button. The action requests are faked and only logged, so the character stays in the
 * tested action after asking for a change, and a test can go on calling it.
 */
#include "game/game_task/player_actions/player_actions_test_fixture.h"

#include <string>
#include <vector>

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Log = std::vector<std::string>;

class HoldMotionsTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    pc_logged(gt::pc_set_action::address, "pca", {R_A1, R_A2, R_A3});
    pc_logged(gt::player_idle_action_select::address, "transition", {});
    pc_logged(gt::player_input_action_select::address, "select", {R_A1, R_A2});
  }
  // These actions do not read a1, so a junk variant is passed; if it turned up in a logged
  // argument, the comparison would fail.
  void frame(u32 address) { tick(address, 0xDEAD); }
};

TEST_F(HoldMotionsTest, OnceMotionsReturnToIdle) {
  // The order in the first logs matters: motion 9 sets the control mode before the motion, the
  // other two after it. 32768 is mode 0x8000.
  const struct {
    u32 address;
    Log first;
    const char* end;
    bool clears_470, sets_698;
  } CASES[] = {
      {gt::action_motion9_once::address, {"anim 1 0 0", "motion 9 0 0"}, "change 4", true, false},
      {gt::action_motion18_once::address, {"motion 18 4 0", "anim 0 0 0"}, "change 6", true, true},
      {gt::action_motion41_once::address, {"motion 41 2 0", "anim 32768 0 0"}, "change 8", false, false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.end);
    set_step(0);
    motion_running(true);
    // The fields start with values the action would not write, so a clear to 0 shows up, and so
    // does motion 41 leaving +470 alone.
    psp_store_u8(PC + 470, 5);
    psp_store_u32(PC + 1012, 5);
    psp_store_u16(PC + 698, 0);
    frame(c.address);
    EXPECT_EQ(log, c.first);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(PC + 470), c.clears_470 ? 0u : 5u);
    EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
    EXPECT_EQ(psp_load_u16(PC + 698), c.sets_698 ? 2u : 0u);
    frame(c.address);
    EXPECT_EQ(log, Log{});
    motion_running(false);
    // Any step other than 0 takes the ending branch, not just step 1.
    for (u32 s : {1u, 2u}) {
      set_step(s);
      frame(c.address);
      EXPECT_EQ(log, (Log{c.end}));
    }
  }
}

TEST_F(HoldMotionsTest, HoldsStartTheirMotionAndTimer) {
  // Bit 8 is the lean bit. Motion 10 clears it, 0x18 to 0x10, while motion 37 below must keep
  // 0x18. Both add 4 to the flags at +1556 without losing 0x100.
  psp_store_u32(PC + 1040, 0x18);
  psp_store_u32(PC + 1556, 0x100);
  psp_store_u32(PC + 1012, 5);
  frame(gt::action_motion10_hold::address);
  EXPECT_EQ(log, (Log{"motion 10 8 0", "anim 1 0 0", "flags_set 4096"}));
  EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(PC + 1040), 0x10u);
  EXPECT_EQ(psp_load_u32(PC + 1556), 0x104u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 15u);
  set_step(0);
  psp_store_u32(PC + 1040, 0x18);
  psp_store_u32(PC + 1556, 0x100);
  psp_store_u32(PC + 1012, 5);
  frame(gt::action_motion37_hold::address);
  EXPECT_EQ(log, (Log{"motion 37 6 0", "anim 1 0 0", "flags_set 0x2000000"}));
  EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(PC + 1040), 0x18u);
  EXPECT_EQ(psp_load_u32(PC + 1556), 0x104u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 15u);
}

TEST_F(HoldMotionsTest, HoldsLeaveByTheButtonOrTheTransitionCheck) {
  // The button needs a gauge of at least 75 read as signed, so 0x8000 counts as -32768 and fails.
  // The timer does not hold back the exit: the first row leaves with 14 frames to go. It runs for
  // remote characters too, but stops at 0 and leaves a negative value such as 0x80000000
  // untouched.
  const struct {
    bool remote;
    u32 pressed;
    u16 gauge;
    u32 timer, timer_after;
    Log calls;
  } CASES[] = {
      {false, 0x4000, 75, 15, 14, {"pca 0 45 4"}},
      {false, 0x4000, 74, 0, 0, {"transition"}},
      {false, 0x4000, 0x8000, 3, 2, {"transition"}},
      {false, 0xBFFF, 200, 1, 0, {"transition"}},
      {true, 0x4000, 200, 1, 0, {}},
      {true, 0, 0, 0x80000000u, 0x80000000u, {}},
  };
  for (u32 address : {static_cast<u32>(gt::action_motion10_hold::address),
                      static_cast<u32>(gt::action_motion37_hold::address)}) {
    for (const auto& c : CASES) {
      SCOPED_TRACE(std::to_string(address) + " remote " + std::to_string(c.remote) + " gauge " + std::to_string(c.gauge));
      psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
      set_step(2);
      psp_store_u32(PC + 1156, c.pressed);
      psp_store_u16(PC + 1370, c.gauge);
      psp_store_u32(PC + 1044, c.timer);
      frame(address);
      EXPECT_EQ(log, c.calls);
      EXPECT_EQ(psp_load_u32(PC + 1044), c.timer_after);
    }
  }
}

TEST_F(HoldMotionsTest, Motion8TimedChangesOnTheTwelfthFrame) {
  // Coming from motion 37 gives a blend of 12, any other motion 8.
  for (u32 from : {37u, 36u}) {
    SCOPED_TRACE(from);
    set_step(0);
    psp_store_u16(PC + 804, from);
    psp_store_u32(PC + 1012, 5);
    // The action adds 1 before it looks at the step, so 99 becomes 100 and must then be zeroed;
    // otherwise the next frame would already pass the limit of 12.
    psp_store_u32(PC + 1044, 99);
    psp_store_u32(PC + 1556, 0);
    frame(gt::action_motion8_timed::address);
    EXPECT_EQ(log, (Log{"anim 32769 0 0", from == 37 ? "motion 8 12 0" : "motion 8 8 0"}));
    EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1012), 5u);
    EXPECT_EQ(psp_load_u32(PC + 1556), 4u);
    // These frames count 1 to 11, and the one after the loop reaches 12.
    for (int n = 1; n < 12; ++n) {
      frame(gt::action_motion8_timed::address);
      ASSERT_EQ(log, Log{}) << n;
    }
    frame(gt::action_motion8_timed::address);
    EXPECT_EQ(log, (Log{"pca 0 29 0"}));
  }
  set_step(1);
  psp_store_u32(PC + 1044, 0x7FFFFFFF);  // one more wraps negative: no change
  frame(gt::action_motion8_timed::address);
  EXPECT_EQ(log, Log{});
}

TEST_F(HoldMotionsTest, Motion42TurnsBackAndAlwaysRunsTheChooser) {
  // The whole word is replaced by the 16-bit saved direction, zero-extended: 0x9ABC, not
  // 0xFFFF9ABC.
  psp_store_u32(PC + 500, 0x12345678);
  psp_store_u16(PC + 800, 0x9ABC);
  psp_store_u32(PC + 1556, 0);
  psp_store_u32(PC + 1012, 5);
  frame(gt::action_motion42_turn::address);
  EXPECT_EQ(log, (Log{"motion 42 0 0", "anim 0 0 0", "flags_set 0x2000000", "select 0 0"}));
  EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  EXPECT_EQ(psp_load_u32(PC + 500), 0x9ABCu);
  EXPECT_EQ(psp_load_u32(PC + 1556), 4u);
  frame(gt::action_motion42_turn::address);
  EXPECT_EQ(log, (Log{"select 0 0"}));
  motion_running(false);
  set_step(3);
  frame(gt::action_motion42_turn::address);
  // The chooser still runs after the change was requested, so the order of the two entries is part
  // of the check.
  EXPECT_EQ(log, (Log{"pca 0 36 0", "select 0 0"}));
}

}  // namespace
