/*
 * Checks action_idle_mode_motion by writing chosen case addresses into its two jump tables in
 * guest memory and watching which calls and field changes follow. The start table is read at step
 * 0 and the end table once the motion has stopped, while step 2 returns to idle without using a
 * table. The tests therefore pin down what each case does, not which variant the real data maps to
 * it. SetUp fills the per-kind blend tables with distinct values, so a logged number tells which
 * table and column it came from.
 */
#include "game/game_task/player_actions/player_actions_test_fixture.h"

#include <string>
#include <vector>
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace gs = game::game_sub;

namespace {

using Log = std::vector<std::string>;


class ActionIdleModeTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    pc_logged(gs::managed_object_attach_joint::address, "attach", {R_A1});
    pc_logged(gt::player_item_use::address, "item_use", {R_A1});
    // Kind 3 and kind 8 rows of the three blend tables; the signed entries read as such.
    for (u32 kind : {1u, 3u, 5u, 8u, 10u}) {
      // A row is two bytes, the motion blend and then the idle blend. 0xFE must come out as -2,
      // which fails if the byte is read unsigned.
      psp_store_u8(T1_BLENDS + 2 * kind, 6);
      psp_store_u8(T1_BLENDS + 2 * kind + 1, 0xFE);  // -2
      psp_store_u8(T2_BLENDS + 2 * kind, 4);
      psp_store_u8(T2_BLENDS + 2 * kind + 1, 12);
      // These rows are 6 bytes: motion, motion blend and idle blend, each a signed halfword.
      psp_store_u16(T3_MOTIONS + 6 * kind, 0x8123);  // a code read signed: -32477
      psp_store_u16(T3_MOTIONS + 6 * kind + 2, 0xFFF6);  // -10
      psp_store_u16(T3_MOTIONS + 6 * kind + 4, 14);
    }
  }
  void kind(u32 k) { psp_store_u8(PC + 488, k); }
  u32 flags1040() const { return psp_load_u32(PC + 1040); }
  void frame(u32 variant) { tick(gt::action_idle_mode_motion::address, variant); }
};

TEST_F(ActionIdleModeTest, FirstFrameStartsTheCaseTablesMotion) {
  // The entry 0x09a9c238 jumps straight to the shared tail, so it starts no motion and must leave
  // the lean bit as it was. Kind 10 differs only by the extra quest flag 8, and kind 8 only by
  // motion parameter 10 in place of 0.
  const struct {
    u32 entry, kind;
    Log calls;
    bool lean_bit;
    u32 quest_flags;
  } CASES[] = {
      {0x09a9c0dc, 3, {"anim 0 0 0", "motion 1002 6 0"}, true, 0},
      {0x09a9c0dc, 10, {"anim 0 0 0", "motion 1002 6 0"}, true, 8},
      {0x09a9c130, 3, {"anim 0 0 0", "motion 1003 4 0"}, false, 0},
      {0x09a9c170, 3, {"anim 0 0 0", "flags_set 4096", "motion -32477 -10 0"}, false, 0},
      {0x09a9c170, 8, {"anim 0 0 0", "flags_set 4096", "motion -32477 -10 10"}, false, 0},
      {0x09a9c218, 3, {"anim 0 0 0", "motion 1010 2 0"}, true, 0},
      {0x09a9c238, 3, {"anim 0 0 0"}, false, 0},
  };
  // Starting with the lean bit both off and on shows that a case really sets or clears it; the
  // bits 0x30000 around it must survive.
  for (u32 before : {0u, 8u}) {
    for (const auto& c : CASES) {
      SCOPED_TRACE(std::to_string(c.entry) + " kind " + std::to_string(c.kind) + " before " + std::to_string(before));
      set_step(0);
      kind(c.kind);
      psp_store_u32(PC + 1040, before | 0x30000);
      psp_store_u32(PC + 4380, 0x40);
      psp_store_u32(ACTION_IDLE_MODE_MOTION_START_CASES + 4 * 4, c.entry);
      frame(4);
      EXPECT_EQ(log, c.calls);
      EXPECT_EQ(step(), 1u);
      const u32 bit = c.entry == 0x09a9c238 ? before : (c.lean_bit ? 8u : 0u);
      EXPECT_EQ(flags1040(), 0x30000u | bit);
      EXPECT_EQ(psp_load_u32(PC + 4380), 0x40u | c.quest_flags);
    }
  }
}

TEST_F(ActionIdleModeTest, VariantsFromSixTakeMotion1002WithoutTheTable) {
  psp_store_u32(ACTION_IDLE_MODE_MOTION_START_CASES + 4 * 5, 0x09a9c218);  // the last slot: a variant of 6 must not read past it
  // A valid entry sits just past the table, so a read beyond the end would start motion 1003 and
  // clear the lean bit instead of failing at random.
  psp_store_u32(ACTION_IDLE_MODE_MOTION_START_CASES + 4 * 6, 0x09a9c130);
  // The bound is an unsigned compare, so 0xFFFFFFFF is a large variant and not -1.
  for (u32 variant : {6u, 7u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(variant);
    set_step(0);
    kind(3);
    psp_store_u32(PC + 1040, 0);
    frame(variant);
    EXPECT_EQ(log, (Log{"anim 0 0 0", "motion 1002 6 0"}));
    EXPECT_EQ(flags1040(), 8u);
  }
}

TEST_F(ActionIdleModeTest, FirstFrameAttachesTheJointObjectWhenAsked) {
  // One entry starts a motion and then falls into the tail, the other enters the tail directly;
  // both must attach the object.
  for (u32 entry : {0x09a9c0dcu, 0x09a9c238u}) {
    SCOPED_TRACE(entry);
    set_step(0);
    kind(3);
    // Any nonzero request counts, and the whole halfword is cleared, which keeps the attachment to
    // a single time.
    psp_store_u16(PC + 4408, 0x8001);
    psp_store_u32(ACTION_IDLE_MODE_MOTION_START_CASES, entry);
    frame(0);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "attach 4");
    EXPECT_EQ(psp_load_u16(PC + 4408), 0u);
    frame(0);  // step 1, the motion still runs: nothing is attached again
    EXPECT_EQ(log, Log{});
  }
}

TEST_F(ActionIdleModeTest, MotionsEndByTheSecondCaseTable) {
  // The blends name their source: -2 is from the first table, 12 from the second and 14 from the
  // third. Only the cases that start motion 1001 move to step 2. The item case depends on the
  // player: the local one uses the item and gets the notice bit, a remote one returns to idle.
  const struct {
    u32 entry, kind;
    bool remote;
    Log calls;
    u32 step, notice;
  } CASES[] = {
      {0x09a9c294, 3, false, {"change -2"}, 1, 0},
      {0x09a9c294, 1, false, {"motion 1001 2 0"}, 2, 0},
      {0x09a9c294, 5, false, {"motion 1001 2 0"}, 2, 0},
      {0x09a9c2fc, 3, false, {"change 12"}, 1, 0},
      {0x09a9c32c, 3, false, {"change 14"}, 1, 0},
      {0x09a9c364, 3, false, {"request 0 8 2"}, 1, 0},
      {0x09a9c380, 3, false, {"item_use 1"}, 1, 1},
      {0x09a9c380, 3, true, {"change -2"}, 1, 0},
      {0x09a9c3e8, 3, false, {"motion 1001 2 0"}, 2, 0},
      {0x09a9c41c, 3, false, {}, 1, 0},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.entry) + " kind " + std::to_string(c.kind));
    psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    kind(c.kind);
    set_step(1);
    // The notice bit is added to what is there: 0x40 becomes 0x41.
    psp_store_u8(PC + 1652, 0x40);
    psp_store_u32(END_CASES + 4 * 3, c.entry);
    motion_running(true);
    frame(3);
    EXPECT_EQ(log, Log{});  // the motion still runs
    motion_running(false);
    frame(3);
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(psp_load_u8(PC + 1652), 0x40u | c.notice);
  }
}

TEST_F(ActionIdleModeTest, LaterStepsAboveTwoWaitAndVariantsFromSixEndAsKindEntry) {
  psp_store_u32(END_CASES + 4 * 5, 0x09a9c364);
  // Reading this slot would log a request for action (0, 8) instead of the idle change.
  psp_store_u32(END_CASES + 4 * 6, 0x09a9c364);
  // Only steps 0 and 2 are special; 3 and 255 wait for the motion just as step 1 does.
  for (u32 s : {1u, 3u, 255u}) {
    SCOPED_TRACE(s);
    kind(3);
    set_step(s);
    motion_running(false);
    frame(6);
    EXPECT_EQ(log, (Log{"change -2"}));
  }
}

TEST_F(ActionIdleModeTest, ExtraMotionFrameReturnsToIdleWithNoBlend) {
  // Logs all three arguments after the character, so the set, the blend and the last argument are
  // each seen to be 0.
  logged(gt::cx_object_update::address, "update", {R_A1, R_A2, R_A3});
  psp_store_u32(END_CASES, 0x09a9c364);  // not read on this step
  set_step(2);
  motion_running(true);
  reg(R_A3) = 0xDEAD0007;  // a leftover of the caller: the call passes its own 0
  // The action is started through run with its registers set by hand, so the log is emptied here.
  log.clear();
  reg(R_A0) = PC;
  reg(R_A1) = 0;
  run(gt::action_idle_mode_motion::address);
  EXPECT_EQ(log, (Log{"update 0 0 0"}));
}

// Kinds 1 and 5 through the kind entry: the motion's end leans, the next frame returns to idle.
TEST_F(ActionIdleModeTest, LeaningKindsReachIdleOneFrameLater) {
  kind(5);
  set_step(1);
  motion_running(false);
  // Variant 7 lies outside the table and falls into the kind entry. Kind 5 starts motion 1001
  // there and moves to step 2, so the next frame goes idle without checking whether that motion
  // has ended.
  frame(7);
  EXPECT_EQ(log, (Log{"motion 1001 2 0"}));
  frame(7);
  EXPECT_EQ(log, (Log{"change 0"}));
}

}  // namespace
