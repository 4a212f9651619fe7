/*
 * Runs the frame-list attack on an event list the tests write at the guest addresses the code
 * reads, then compares the calls the fixture logged. Step 0 returns before the list is looked at.
 * In later steps the order is motion end, hand-over at 58, list events, then the local player's
 * release, and several cases choose values that would fire a later stage if an earlier one failed
 * to return.
 */
#include "game/game_task/object_field_cluster_3/set21_action_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Lines = std::vector<std::string>;

constexpr u32 FRAME_LIST = gt::player_frame_list_attack::address;

class FrameListAttackTest : public Set21ActionTest {
 protected:
  // The event list of the game's data: frames ended by -1.0, with their records.
  void list(std::initializer_list<std::pair<f32, u8>> events) {
    // The records start 40 bytes after the frames, so nine events and the end mark fit; with ten,
    // the -1.0 would overwrite the first four records.
    u32 i = 0;
    for (const auto& [frame, record] : events) {
      psp_store_float(0x09C0BAE0 + 4 * i, frame);
      psp_store_u8(0x09C0BB08 + i, record);
      ++i;
    }
    // An empty list puts the end mark in the first slot, which the code checks before it enters
    // its loop.
    psp_store_float(0x09C0BAE0 + 4 * i, -1.0f);
  }
};

TEST_F(FrameListAttackTest, FirstFrameStartsTheMotionAndRecord48) {
  set_step(0);
  // A stale value, so that the 28 below must come from the step 0 store.
  psp_store_u16(PC + 1128, 3);
  tick(FRAME_LIST);
  EXPECT_EQ(log, (Lines{"motion 1407 2 0", "anim 0 1 0", "record 48 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u16(PC + 1128), 28u);
}

TEST_F(FrameListAttackTest, ListEventsFireInTheFramesTheyAreCrossed) {
  list({{10.0f, 49}, {20.0f, 51}, {20.0f, 52}, {30.0f, 53}});
  struct Case {
    std::set<f32> crossed;
    Lines expected;
  };
  const Case cases[] = {
      {{}, {}},
      {{10.0f}, {"record 49 0"}},
      {{20.0f}, {"record 107 0", "record 108 0", "record 52 0"}},  // 51 stands for 107 and 108
      {{30.0f}, {"record 53 0"}},
  };
  for (const Case& c : cases) {
    crossing = c.crossed;
    later_of(FRAME_LIST, 0, 40.0f, 0);
    EXPECT_EQ(effects(), c.expected);
    // every entry is tested in list order, the hand-over frame first
    EXPECT_EQ(only("window"), (Lines{"window 58", "window 10", "window 20", "window 20", "window 30"}));
  }
}

TEST_F(FrameListAttackTest, HandOverAt58BelowGaugeLevel2) {
  list({{58.0f, 60}});
  crossing = {58.0f};
  struct Case {
    u32 level;
    Lines expected;
  };
  // The level is compared unsigned: 200 counts as above 2, where a signed byte would be -56 and
  // hand over.
  const Case cases[] = {
      {0, {"action 1 7 4"}},
      {1, {"action 1 7 4"}},
      {2, {"record 60 0"}},  // no hand-over: the list fires its event at 58
      {200, {"record 60 0"}},
  };
  for (const Case& c : cases) {
    psp_store_u8(PC + 1522, c.level);
    later_of(FRAME_LIST, 0, 58.0f, 0);
    EXPECT_EQ(effects(), c.expected) << c.level;
  }
}

TEST_F(FrameListAttackTest, EmptyListStillReachesTheReleaseTest) {
  list({});
  struct Case {
    f32 frame;
    bool remote;
    Lines expected;
  };
  // The remote case stays last, since nothing in the loop makes the character local again.
  const Case cases[] = {
      {131.5f, false, {}},
      {132.0f, false, {"cancel 1"}},
      {200.0f, true, {}},
  };
  for (const Case& c : cases) {
    if (c.remote) make_remote();
    later_of(FRAME_LIST, 0, c.frame, 0);
    EXPECT_EQ(effects(), c.expected) << c.frame;
    EXPECT_EQ(only("window"), Lines{"window 58"});
  }
}

TEST_F(FrameListAttackTest, RemoteCharacterSpawnsButGetsNoRelease) {
  // Frame 140 is past 132, so the empty "reached" log shows that the local test comes first.
  list({{140.0f, 70}});
  crossing = {140.0f};
  make_remote();
  later_of(FRAME_LIST, 0, 140.0f, 0);
  EXPECT_EQ(effects(), Lines{"record 70 0"});
  EXPECT_EQ(only("reached"), Lines{});
}

TEST_F(FrameListAttackTest, MotionEndReturnsToNeutral) {
  list({{10.0f, 49}});
  // Record 49 is due in this frame, yet the motion's end returns before the list.
  crossing = {10.0f};
  motion_running(false);
  later_of(FRAME_LIST, 0, 140.0f, 0);
  EXPECT_EQ(log, Lines{"change 4"});
}

}  // namespace
