#include "game/game_task/object_field_cluster_3/set21_action_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Lines = std::vector<std::string>;

TEST_F(Set21ActionTest, FirstFrameStartsTheVariantsMotionAndRecords) {
  struct Case {
    u32 variant;
    Lines expected;
  };
  const Case cases[] = {
      {0, {"anim 0 1 0", "motion 1401 2 0", "record 37 0"}},
      {1, {"anim 0 1 0", "motion 1402 2 0", "record 38 0"}},
      {2, {"anim 0 1 0", "motion 1403 2 0", "record 40 0"}},
      {3, {"anim 0 1 0", "motion 1401 2 10", "record 37 0", "managed 8 1 0"}},
      {4, {"anim 0 1 0", "motion 1401 2 0", "record 37 0"}},
      {0xFFFFFFFF, {"anim 0 1 0", "motion 1401 2 0", "record 37 0"}},
  };
  for (const Case& c : cases) {
    set_step(0);
    psp_store_u8(PC + 471, 5);
    psp_store_u8(PC + 470, 0);
    psp_store_u32(PC + 4384, 2);
    tick(gt::player_branch_window_attack::address, c.variant);
    EXPECT_EQ(log, c.expected) << c.variant;
    EXPECT_EQ(step(), 1u) << c.variant;
    EXPECT_EQ(psp_load_u8(PC + 471), 0u) << c.variant;
    EXPECT_EQ(choice(), 0u) << c.variant;  // no choice in the first frame
  }
}

// The window [open, close) takes the first command, by the standard choice, and keeps it.
TEST_F(Set21ActionTest, BranchWindowChoosesFromTheCommandOnce) {
  struct Case {
    u32 variant;
    f32 frame;
    u32 command, stick, before, after;
  };
  const Case cases[] = {
      {0, 9.5f, 2, 0, 0, 0},   // before the window
      {0, 10.0f, 2, 0, 0, 1},  // opens at 10
      {0, 20.0f, 3, 0, 0, 4},
      {0, 20.0f, 1, 1, 0, 3},  // stick to the right
      {0, 20.0f, 1, 0, 0, 2},
      {0, 20.0f, 4, 1, 0, 0},  // square is no command here
      {0, 20.0f, 0, 0, 0, 0},
      {0, 49.5f, 2, 0, 0, 1},
      {0, 50.0f, 2, 0, 0, 0},  // closed at 50
      {0, 20.0f, 3, 0, 2, 2},  // a choice is not revised
      {1, 10.0f, 3, 0, 0, 4},
      {3, 10.0f, 2, 0, 0, 1},
      {2, 59.5f, 2, 0, 0, 0},
      {2, 60.0f, 1, 1, 0, 3},
      {2, 119.5f, 2, 0, 0, 1},
      {2, 120.0f, 2, 0, 0, 0},
  };
  for (const Case& c : cases) {
    stick = c.stick;
    later_of(gt::player_branch_window_attack::address, c.variant, c.frame, c.command, c.before);
    EXPECT_EQ(choice(), c.after) << c.variant << " " << c.frame << " " << c.command;
    EXPECT_EQ(only("stick"), (c.command == 1 && c.before == 0 && c.after != 0 ? Lines{"stick 0x800000"} : Lines{}))
        << c.variant << " " << c.frame;
  }
}

// From the commit frame on the choice is performed; without one the cancel window step runs
// until the release bound.
TEST_F(Set21ActionTest, CommitPerformsTheChoiceOrReleases) {
  struct Case {
    u32 variant;
    f32 frame;
    u32 choice;
    Lines expected;
  };
  const Case cases[] = {
      {0, 22.0f, 4, {"followup 3 1"}},
      {0, 22.0f, 3, {"followup 1 1"}},
      {0, 22.0f, 2, {"followup 0 1"}},
      {0, 22.0f, 1, {"action 1 9 4"}},
      {0, 22.0f, 0, {"cancel 0"}},
      {0, 49.5f, 0, {"cancel 0"}},
      {0, 50.0f, 0, {}},
      {0, 21.5f, 4, {}},  // before the commit frame
      {0, 21.5f, 0, {}},
      {0, 30.0f, 7, {}},  // no such choice
      {3, 22.0f, 1, {"action 1 9 4"}},
      {3, 22.0f, 0, {"cancel 0"}},
      {1, 27.5f, 1, {}},
      {1, 28.0f, 1, {"action 1 10 4"}},
      {1, 28.0f, 0, {"cancel 0"}},
      {2, 87.5f, 4, {}},
      {2, 88.0f, 4, {"followup 3 1"}},
      {2, 88.0f, 1, {"cancel 0"}},  // no own follow-up: released as no choice
      {2, 119.5f, 1, {"cancel 0"}},
      {2, 120.0f, 1, {}},
      {9, 22.0f, 1, {"action 1 9 4"}},
  };
  for (const Case& c : cases) {
    later_of(gt::player_branch_window_attack::address, c.variant, c.frame, 0, c.choice);
    EXPECT_EQ(effects(), c.expected) << c.variant << " " << c.frame << " " << c.choice;
    EXPECT_TRUE(has("contact 8")) << c.variant << " " << c.frame;
  }
}

// The window runs before the end check: a choice of the last frame is dropped by the neutral
// return; a contact that replaced the action stops the frame before the commit.
TEST_F(Set21ActionTest, MotionEndAndContactStopTheFrame) {
  motion_running(false);
  later_of(gt::player_branch_window_attack::address, 0, 30.0f, 2);
  EXPECT_EQ(choice(), 1u);
  EXPECT_EQ(effects(), (Lines{"change 4"}));
  EXPECT_FALSE(has("contact 8"));

  motion_running(true);
  contact = 1;
  crossing = {18.0f};
  later_of(gt::player_branch_window_attack::address, 1, 30.0f, 0, 4);
  EXPECT_EQ(effects(), Lines{});
  EXPECT_EQ(log.back(), "contact 8");

  contact = 2;  // only 1 means the action was replaced
  later_of(gt::player_branch_window_attack::address, 0, 30.0f, 0, 4);
  EXPECT_EQ(effects(), (Lines{"followup 3 1"}));
}

// Frame events of variants 1 and 2 fire in the frame whose step passes their frame, also in a
// commit's frame; variants 0 and 3 have none.
TEST_F(Set21ActionTest, FrameEventsFireWhenTheirFrameIsCrossed) {
  struct Case {
    u32 variant;
    std::set<f32> crossed;
    u32 choice;
    Lines expected;
  };
  const Case cases[] = {
      {1, {18.0f}, 0, {"record 39 0"}},
      {1, {18.0f}, 4, {"followup 3 1", "record 39 0"}},
      {1, {}, 0, {}},
      {2, {58.0f}, 0, {"record 41 0"}},
      {2, {70.0f}, 0, {"record 42 0"}},
      {2, {58.0f, 70.0f}, 0, {"record 41 0", "record 42 0"}},
      {0, {18.0f, 58.0f, 70.0f}, 0, {}},
      {3, {18.0f, 58.0f, 70.0f}, 0, {}},
  };
  for (const Case& c : cases) {
    crossing = c.crossed;
    later_of(gt::player_branch_window_attack::address, c.variant, c.choice != 0 ? 30.0f : 51.0f, 0, c.choice);  // 51: past the windows
    EXPECT_EQ(effects(), c.expected) << c.variant << " " << c.crossed.size();
    EXPECT_EQ(only("window").size(), c.variant == 1 ? 1u : c.variant == 2 ? 2u : 0u) << c.variant;
  }
}

}  // namespace
