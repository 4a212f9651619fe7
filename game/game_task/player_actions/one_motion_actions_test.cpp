// The one-motion actions: each set-up's calls in order, then the follow-up once layer 0's motion
// has run out (or after the fixed time).
#include <gtest/gtest.h>

#include "game/game_task/player_actions/player_actions_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

using Log = std::vector<std::string>;

// Runs single player actions against faked neighbours and compares the calls they log. A test
// first puts the fields an action reads into guest memory, then ticks the action's address one
// frame at a time. Each tick clears the log before running, so a comparison covers that frame
// only. The step byte selects set-up or waiting, so every pass must start from step 0: run_through
// resets it, and tests that tick by hand do so themselves.
class OneMotionTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    // The answer 0x42 comes back as the 66 in the expected sound line, which shows that the result
    // is passed on in a3.
    answers(eb::model_draw_flags::address, "draw_flags", 0x42);
    fake_fn(eb::model_object_sound_request::address, [this] {
      // t1 is logged relative to PC, so 512 means the address PC + 512. The last number is the
      // word at sp, an argument passed on the stack.
      log.push_back("sound " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)) + " " +
                    num(kit::reg(R_T0)) + " " + num(kit::reg(R_T1) - PC) + " " + num(kit::reg(R_T2)) + " " +
                    num(kit::reg(R_T3)) + " " + num(psp_load_u32(kit::reg(R_SP))));
    });
  }
  // The set-up, then a frame with the motion running and one with it ended.
  void run_through(u32 address, const Log& setup, const Log& ended, u32 a1 = 0) {
    set_step(0);
    motion_running(true);
    tick(address, a1);
    EXPECT_EQ(log, setup);
    EXPECT_EQ(step(), 1u);
    tick(address, a1);
    EXPECT_TRUE(log.empty());
    motion_running(false);
    tick(address, a1);
    EXPECT_EQ(log, ended);
  }
};

TEST_F(OneMotionTest, KindMotionByKind) {
  struct Case {
    u32 kind;
    const char* motion;
  };
  // A null motion means the set-up sets none, yet the flag and animation calls still follow and
  // the action still waits for layer 0 to end.
  const Case CASES[] = {{1, "motion 1421 2 0"}, {3, "motion 1007 2 0"}, {4, "motion 1007 2 0"},
                        {9, "motion 1007 2 0"}, {0, "motion 1414 2 0"}, {7, "motion 1414 2 0"},
                        {2, nullptr},           {5, nullptr},           {10, nullptr}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    psp_store_u8(PC + 488, c.kind);
    Log setup;
    if (c.motion) setup.push_back(c.motion);
    setup.insert(setup.end(), {"flags_set 32768", "anim 0 0 0"});
    run_through(gt::player_kind_motion_action::address, setup, {"change 2"});
  }
}

TEST_F(OneMotionTest, KindMotionWithSound) {
  for (u32 kind : {1u, 2u}) {
    SCOPED_TRACE(kind);
    psp_store_u8(PC + 488, kind);
    run_through(gt::player_kind_motion_sound_action::address,
                {kind == 1 ? "motion 1418 0 0" : "motion 1413 0 0", "timer_update 0", "draw_flags",
                 "sound 103 0 66 0 512 1 0 0", "anim 0 0 1", "flags_set 32768"},
                {kind == 1 ? "change 6" : "request 2 12 0"});
  }
}

TEST_F(OneMotionTest, RepeatMotionCountsEndFrameCrossings) {
  struct Case {
    u32 count, crossings;  // crossings of the end frame until motion 212 (a count of 0 acts as 1)
  };
  const Case CASES[] = {{1, 1}, {0, 1}, {3, 3}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.count);
    set_step(0);
    // Every low bit is set beforehand, so 0xEF proves that only 0x10 is cleared. The 9 and 7 below
    // are stale values that the set-up must zero.
    psp_store_u32(PC + 1040, 0xFF);
    psp_store_u32(PC + 1044, 9);
    psp_store_u8(PC + 470, 7);
    tick(gt::player_repeat_motion_action::address, c.count);
    EXPECT_EQ(log, (Log{"motion 211 4 0", "timer_update 0", "anim 0 0 1"}));
    EXPECT_EQ(psp_load_u32(PC + 1040), 0xEFu);
    EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
    EXPECT_EQ(psp_load_u8(PC + 470), 0u);
    EXPECT_EQ(psp_load_u8(PC + 471), c.count);
    set_f(156, 33.5f);
    window = 0;
    // a1 is 0 from here on, so the count has to come from the byte stored at +471.
    tick(gt::player_repeat_motion_action::address);
    EXPECT_EQ(log, Log{"window 33.5"});
    window = 1;
    // With a count of 3, crossings 1 and 2 stay in step 1 and the third moves to step 2, setting
    // motion 212 in the same tick.
    for (u32 k = 1; k <= c.crossings; ++k) {
      tick(gt::player_repeat_motion_action::address);
      EXPECT_EQ(psp_load_u8(PC + 470), k);
      EXPECT_EQ(step(), k == c.crossings ? 2u : 1u);
    }
    EXPECT_EQ(only("motion"), Log{"motion 212 2 0"});
    // The window fake still answers 1, so an empty log shows that step 2 no longer asks it.
    motion_running(true);
    tick(gt::player_repeat_motion_action::address);
    EXPECT_TRUE(log.empty());
    motion_running(false);
    tick(gt::player_repeat_motion_action::address);
    EXPECT_EQ(log, Log{"change 12"});
  }
}

TEST_F(OneMotionTest, Motion407Actions) {
  psp_store_u32(PC + 1040, 0xFF);
  psp_store_u32(PC + 1012, 5);
  run_through(gt::player_motion_407_action::address, {"anim 0 0 0", "motion 407 4 0"}, {"change 4"});
  EXPECT_EQ(psp_load_u32(PC + 1040), 0xF7u);
  EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  // Refilled because the first action already cleared bit 0x08, which the second must clear
  // itself.
  psp_store_u32(PC + 1040, 0xFF);
  run_through(gt::player_motion_407_spawn_action::address, {"anim 0 0 1", "motion 407 6 0", "spawn1b 0"},
              {"change 4"});
  EXPECT_EQ(psp_load_u32(PC + 1040), 0xF7u);
}

TEST_F(OneMotionTest, KindMotionRequestSetsTheFlaggedStance) {
  for (u32 kind : {0u, 1u, 3u, 4u, 7u, 9u, 2u}) {
    SCOPED_TRACE(kind);
    psp_store_u8(PC + 488, kind);
    // Reset for each kind, so 0x18 shows bit 0x08 being set anew while 0x10 is kept.
    psp_store_u32(PC + 1040, 0x10);
    const bool plays = kind != 1 && kind != 2;
    Log setup;
    if (plays) setup.push_back("motion 1018 2 1");
    setup.insert(setup.end(), {"anim 0 0 0", "flags_set 32768"});
    run_through(gt::player_kind_motion_request_action::address, setup, {"request 2 12 0"});
    EXPECT_EQ(psp_load_u32(PC + 1040), 0x18u);
  }
}

TEST_F(OneMotionTest, Motion26EndsAfterItsTime) {
  struct Case {
    u32 variant, frames;
  };
  const Case CASES[] = {{0, 40}, {1, 80}, {2, 80}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant);
    set_step(0);
    psp_store_u32(PC + 1040, 0x0F);
    tick(gt::player_motion_26_timed_action::address, c.variant);
    EXPECT_EQ(log, (Log{"motion 26 6 0", "timer_update 0", "anim 0 0 1"}));
    EXPECT_EQ(psp_load_u32(PC + 1040), 0x07u);
    motion_running(false);  // not looked at
    // For variant 0 this makes 39 ticks, taking the counter at +1044 from 40 to 1; the tick after
    // the loop is the 40th and makes the change.
    for (u32 k = 1; k < c.frames; ++k) tick(gt::player_motion_26_timed_action::address, c.variant);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(psp_load_u32(PC + 1044), 1u);
    tick(gt::player_motion_26_timed_action::address, c.variant);
    EXPECT_EQ(log, Log{"change 12"});
    tick(gt::player_motion_26_timed_action::address, c.variant);
    EXPECT_EQ(log, Log{"change 12"});  // -1 and below still change
  }
}

}  // namespace
