/*
 * Checks the table-driven attack and the short branch attack by running single frames and
 * comparing logged calls, step and choice. The first attack needs its motion and start tables in
 * memory, so it has a fixture of its own that writes them; the second reads no table here and uses
 * the shared fixture directly. Later frames are set up from a variant, a frame, a command and the
 * choice held before, so each row stands for one moment of the motion.
 */
#include "game/game_task/object_field_cluster_3/set21_action_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Lines = std::vector<std::string>;

class VariantMotionAttackTest : public Set21ActionTest {
 protected:
  void SetUp() override {
    Set21ActionTest::SetUp();
    // The game's tables: motion codes 1420.. and start frames 0, 3, 30, -2 by variant.
    const u16 codes[4] = {1420, 1421, 0xFFF0, 1423};
    const u8 starts[4] = {0, 3, 30, 0xFE};
    for (u32 v = 0; v < 4; ++v) {
      // Codes take two bytes and starts one, as the attack indexes them. 0xFFF0 and 0xFE have
      // their top bit set and must arrive as -16 and -2, not 65520 and 254.
      psp_store_u16(0x09C0BAD0 + 2 * v, codes[v]);
      psp_store_u8(0x09C0BAD8 + v, starts[v]);
    }
  }
};

TEST_F(VariantMotionAttackTest, FirstFrameTakesTheMotionFromTheTablesByVariant) {
  const Lines expected[4] = {
      {"motion 1420 4 0", "anim 0 1 0", "record 45 0"},
      {"motion 1421 4 3", "anim 0 1 0", "record 45 1"},
      {"motion -16 4 30", "anim 0 1 0", "record 45 2"},  // both entries sign-extended
      {"motion 1423 4 -2", "anim 0 1 0", "record 45 3"},
  };
  for (u32 v = 0; v < 4; ++v) {
    set_step(0);
    psp_store_u8(PC + 471, 1);
    // This attack never writes the choice byte, so the 3 must survive the first frame.
    psp_store_u8(PC + 470, 3);
    tick(gt::player_variant_motion_attack::address, v);
    EXPECT_EQ(log, expected[v]) << v;
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(PC + 471), 0u);
    EXPECT_EQ(choice(), 3u);  // left alone
  }
}

TEST_F(VariantMotionAttackTest, LaterFramesReleaseFromFiftyAndSpawnTheVariantsRecords) {
  struct Case {
    u32 variant;
    f32 frame;
    std::set<f32> crossed;
    Lines expected;
  };
  // The release does not end the frame: in the last row the cancel is logged first and both
  // crossed records still follow.
  const Case cases[] = {
      {0, 49.5f, {}, {}},
      {0, 50.0f, {}, {"cancel 0"}},
      {1, 500.0f, {}, {"cancel 0"}},  // no upper bound
      {2, 24.0f, {24.0f}, {"record 46 2"}},
      {3, 34.0f, {34.0f}, {"record 47 3"}},
      {1, 60.0f, {24.0f, 34.0f}, {"cancel 0", "record 46 1", "record 47 1"}},
  };
  for (const Case& c : cases) {
    crossing = c.crossed;
    later_of(gt::player_variant_motion_attack::address, c.variant, c.frame, 2, 0);
    EXPECT_EQ(effects(), c.expected) << c.variant << " " << c.frame;
    EXPECT_EQ(choice(), 0u);  // no window: a command is never taken
  }
}

TEST_F(VariantMotionAttackTest, MotionEndAndContactStopTheFrame) {
  motion_running(false);
  // At frame 60 the cancel would be logged if the frame went on past the end of the motion.
  later_of(gt::player_variant_motion_attack::address, 0, 60.0f, 0, 0);
  EXPECT_EQ(effects(), (Lines{"change 6"}));
  EXPECT_FALSE(has("contact 8"));
  motion_running(true);
  contact = 1;
  crossing = {24.0f};
  // The contact returns ahead of both the cancel due from frame 50 and the record for the crossed
  // frame 24.
  later_of(gt::player_variant_motion_attack::address, 0, 60.0f, 0, 0);
  EXPECT_EQ(log.back(), "contact 8");
  EXPECT_EQ(effects(), Lines{});
}

TEST_F(Set21ActionTest, ShortBranchAttackFirstFrame) {
  // Any nonzero variant starts the motion at frame 4, and the record's argument stays 0 whatever
  // the variant.
  for (u32 v : {0u, 1u, 7u}) {
    set_step(0);
    psp_store_u8(PC + 470, 4);
    tick(gt::player_short_branch_attack::address, v);
    EXPECT_EQ(log, (Lines{"anim 0 1 0", "motion 1406 2 " + num(v == 0 ? 0 : 4), "record 44 0"})) << v;
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(choice(), 0u);
  }
}

// The window opens at the commit frame: a command is chosen and performed in the same frame.
TEST_F(Set21ActionTest, ShortBranchAttackChoosesAndPerformsAtOnce) {
  struct Case {
    f32 frame;
    u32 command, stick, before, after;
    Lines expected;
  };
  // Two ranges overlap: commands are taken in [26, 60), while the cancel is offered only in [26,
  // 38) and only with no choice made. Command 1 asks the stick, where yes stores 3 and requests
  // follow-up 1, and no stores 2 and requests follow-up 0. A stored 4 matches no branch and also
  // blocks the cancel.
  const Case cases[] = {
      {25.5f, 2, 0, 0, 0, {}},
      {26.0f, 2, 0, 0, 1, {"action 1 11 4"}},
      {26.0f, 1, 1, 0, 3, {"stick 0x800000", "followup 1 0"}},
      {26.0f, 1, 0, 0, 2, {"stick 0x800000", "followup 0 0"}},
      {26.0f, 3, 1, 0, 0, {"cancel 0"}},  // both buttons are not taken
      {26.0f, 4, 1, 0, 0, {"cancel 0"}},
      {37.5f, 0, 0, 0, 0, {"cancel 0"}},
      {38.0f, 0, 0, 0, 0, {}},
      {45.0f, 2, 0, 0, 1, {"action 1 11 4"}},  // still chosen past the release
      {59.5f, 1, 0, 0, 2, {"stick 0x800000", "followup 0 0"}},
      {60.0f, 2, 0, 0, 0, {}},
      {30.0f, 1, 1, 1, 1, {"action 1 11 4"}},  // a choice is kept
      {30.0f, 0, 0, 4, 4, {}},                 // no such choice
      {20.0f, 0, 0, 3, 3, {}},                 // before the commit frame
  };
  for (const Case& c : cases) {
    stick = c.stick;
    later_of(gt::player_short_branch_attack::address, 0, c.frame, c.command, c.before);
    EXPECT_EQ(choice(), c.after) << c.frame << " " << c.command;
    EXPECT_EQ(effects(), c.expected) << c.frame << " " << c.command;
  }
}

TEST_F(Set21ActionTest, ShortBranchAttackEndAndContact) {
  motion_running(false);
  // The window is handled before the end check, so command 2 is still stored in the frame that
  // returns to neutral.
  later_of(gt::player_short_branch_attack::address, 0, 30.0f, 2, 0);
  EXPECT_EQ(choice(), 1u);  // chosen, then dropped by the neutral return
  EXPECT_EQ(effects(), (Lines{"change 6"}));
  motion_running(true);
  contact = 1;
  // Choice 1 at frame 30 would request action 11, but the contact returns first.
  later_of(gt::player_short_branch_attack::address, 0, 30.0f, 0, 1);
  EXPECT_EQ(log.back(), "contact 8");
}

}  // namespace
