/*
 * Ticks the three timed actions against fake callees, then compares the ordered call log and the
 * fields left in the character's memory. The log covers the latest tick alone, so an empty one
 * means that no recorded call was made. Steps, countdowns and the draw are planted by hand before
 * a tick, which lets a case start in the middle of an action.
 */
#include "game/game_task/object_field_cluster_2/set0_test_fixture.h"

#include <string>
#include <vector>

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Log = std::vector<std::string>;

class TimedMotionsTest : public Set0ActionTest {
 protected:
  void SetUp() override {
    Set0ActionTest::SetUp();
    fake_claim();
    fake_fn(eb::quest_timer_start::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), WORLD);
      EXPECT_EQ(kit::reg(R_A1), PC);
      log.push_back("world_timer");
    });
    pc_logged(gt::skill_motion_bonus_apply::address, "boost", {});
    pc_logged(gt::player_timer_4340_start::address, "timer_4340", {});
    fake_fn(eb::player_save_list_contains::address, [this] {
      EXPECT_EQ(kit::reg(R_A1), 14u);
      log.push_back("save 14");
      kit::reg(R_V0) = save_14;
    });
  }
  u32 save_14 = 0;
};

TEST_F(TimedMotionsTest, Motion415StartsTheWorldTimer) {
  // Both passes expect the same calls, because this action never asks whether the character is the
  // local one.
  for (bool remote : {false, true}) {
    psp_store_u16(PC + 486, remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    set_step(0);
    tick(gt::action_motion415_world_timer::address);
    EXPECT_EQ(log, (Log{"motion 415 0 0", "world_timer"}));
    tick(gt::action_motion415_world_timer::address);
    EXPECT_EQ(log, Log{});
  }
  motion_running(false);
  tick(gt::action_motion415_world_timer::address);
  EXPECT_EQ(log, (Log{"change 6"}));
}

TEST_F(TimedMotionsTest, Motion409HandsOverAtFrame20) {
  psp_store_u32(PC + 1012, 3);
  tick(gt::action_motion409_then_20::address);
  EXPECT_EQ(log, (Log{"anim 1 0 0", "motion 409 2 0", "boost"}));
  EXPECT_EQ(claims, 1);
  EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  window = 0;
  tick(gt::action_motion409_then_20::address);
  EXPECT_EQ(log, (Log{"window 20"}));
  window = 1;
  // Step 3 is neither 0 nor 2, so the frame test still runs, and the local hand-over must leave
  // the step at 3.
  set_step(3);
  tick(gt::action_motion409_then_20::address);
  EXPECT_EQ(log, (Log{"window 20", "request 0 20 12"}));
  EXPECT_EQ(step(), 3u);
  make_remote();
  set_step(1);
  claims = 0;
  tick(gt::action_motion409_then_20::address);
  EXPECT_EQ(log, (Log{"window 20", "motion 8 6 0"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(claims, 0);
  tick(gt::action_motion409_then_20::address);  // step 2 holds
  EXPECT_EQ(log, Log{});
}

TEST_F(TimedMotionsTest, IdleHoldCountsItsUsesAndMayStartTheTimer) {
  // The count goes up before it is compared with 4: 2 becomes 3 and draws nothing, 3 becomes 4 and
  // draws. Only the low bit of the draw matters, so 2 fails while 3 and 0x101 start the timer.
  // From 7 up the save list is not asked, and 200 is pulled back to 7.
  const struct {
    u8 count_before;
    u32 save, draw;
    Log calls;
    u8 count_after;
  } CASES[] = {
      {0, 0, 0, {"save 14"}, 1},
      {2, 0, 1, {"save 14"}, 3},
      {3, 0, 2, {"save 14", "random 1"}, 4},
      {3, 0, 3, {"save 14", "random 1", "timer_4340"}, 7},
      {5, 0, 0x101, {"save 14", "random 1", "timer_4340"}, 7},
      {5, 1, 1, {"save 14"}, 6},
      {7, 1, 1, {"timer_4340"}, 7},
      {200, 0, 0, {"timer_4340"}, 7},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.count_before);
    set_step(0);
    psp_store_u8(PC + 1519, c.count_before);
    save_14 = c.save;
    drawn = c.draw;
    psp_store_u16(PC + 804, 1);
    psp_store_u8(PC + 1362, 0);
    psp_store_u32(PC + 1044, 0);
    tick(gt::action_idle_hold60::address);
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(psp_load_u8(PC + 1519), c.count_after);
    EXPECT_EQ(psp_load_u8(PC + 1362), 60u);
    EXPECT_EQ(psp_load_u32(PC + 1044), 60u);
    EXPECT_EQ(psp_load_u16(PC + 862), 3u);
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(TimedMotionsTest, IdleHoldEndsWhenTheCountdownRunsOut) {
  psp_store_u16(PC + 804, 5);
  save_14 = 1;
  tick(gt::action_idle_hold60::address);
  EXPECT_EQ(log, (Log{"motion 1 -6 0", "save 14"}));
  tick(gt::action_idle_hold60::address);
  EXPECT_EQ(log, Log{});
  // The action only reads this byte after its first tick and does not count it down, so the test
  // has to zero it.
  psp_store_u8(PC + 1362, 0);
  psp_store_u16(PC + 862, 0);
  tick(gt::action_idle_hold60::address);
  EXPECT_EQ(log, (Log{"change 2"}));
  EXPECT_EQ(psp_load_u16(PC + 862), 3u);
  // Another player's character holds in step 2.
  make_remote();
  set_step(0);
  tick(gt::action_idle_hold60::address);
  EXPECT_EQ(step(), 2u);
  // Step 2 returns before the byte is read, so even a zero brings no change of action.
  psp_store_u8(PC + 1362, 0);
  tick(gt::action_idle_hold60::address);
  EXPECT_EQ(log, Log{});
}

}  // namespace
