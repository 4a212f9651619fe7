/*
 * Checks the two single-motion actions by their first frame, then by later frames set up directly
 * with a chosen frame, command and latch. Log comparisons are ordered, so they also fix the
 * sequence of calls within one tick.
 */
#include "game/game_task/object_field_cluster_3/set21_action_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Lines = std::vector<std::string>;

constexpr u32 SINGLE = gt::player_single_motion_action::address;
constexpr u32 MARK = gt::player_camera_mark_action::address;

class SingleMotionActionsTest : public Set21ActionTest {
 protected:
  void SetUp() override {
    Set21ActionTest::SetUp();
    fake_fn(eb::record_2752_set_from_actor::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), CAMERA);
      EXPECT_EQ(kit::reg(R_A2), PC);
      log.push_back("camera " + num(kit::reg(R_A1)));
    });
  }
};

TEST_F(SingleMotionActionsTest, SingleMotionPlaysOnceWhateverTheInput) {
  set_step(0);
  tick(SINGLE);
  EXPECT_EQ(log, (Lines{"anim 0 0 0", "motion 1412 0 0"}));
  EXPECT_EQ(step(), 1u);
  for (u32 command : {0u, 1u, 2u, 3u}) {
    later_of(SINGLE, 0, 30.0f, command);
    EXPECT_EQ(log, Lines{});
  }
  // Only the end of the motion leads back to neutral; the action does not read the command.
  motion_running(false);
  later_of(SINGLE, 0, 30.0f, 0);
  EXPECT_EQ(log, Lines{"change 4"});
}

TEST_F(SingleMotionActionsTest, CameraMarkFirstFrame) {
  set_step(0);
  tick(MARK);
  EXPECT_EQ(log, (Lines{"motion 1408 4 0", "camera 0", "anim 0 1 0"}));
  EXPECT_EQ(step(), 1u);
}

// The window takes in 14 and leaves out 50. The command test subtracts 1 and compares unsigned
// with 3, so 0 wraps to a huge value and fails along with 4 and 0xFFFFFFFF.
TEST_F(SingleMotionActionsTest, CameraMarkLatchesInsideFrames14To50) {
  struct Case {
    f32 frame;
    u32 command, blocked;
    u32 after;
  };
  const Case cases[] = {
      {13.5f, 1, 0, 0}, {14.0f, 1, 0, 1}, {14.0f, 2, 0, 1}, {49.5f, 3, 0, 1}, {50.0f, 1, 0, 0},
      {20.0f, 0, 0, 0}, {20.0f, 4, 0, 0}, {20.0f, 0xFFFFFFFF, 0, 0},
      {20.0f, 1, 1, 0},  // bit 0 of +1556 refuses the latch
      {20.0f, 1, 0x2, 1},
  };
  for (const Case& c : cases) {
    psp_store_u32(PC + 1556, c.blocked);
    later_of(MARK, 0, c.frame, c.command);
    EXPECT_EQ(choice(), c.after) << c.frame << " " << c.command;
    // Even at frame 49.5, past 32, the latching tick makes no request; that waits for a later
    // tick.
    EXPECT_EQ(effects(), Lines{}) << c.frame;  // the latch and the request are exclusive
  }
}

// With the latch set, no upper frame and no command are needed: frame 90 with command 0 still
// requests.
TEST_F(SingleMotionActionsTest, CameraMarkPerformsFromFrame32) {
  struct Case {
    f32 frame;
    Lines expected;
  };
  const Case cases[] = {
      {31.5f, {}},
      {32.0f, {"request 1 16 12"}},
      {90.0f, {"request 1 16 12"}},
  };
  for (const Case& c : cases) {
    later_of(MARK, 0, c.frame, 0, 1);
    EXPECT_EQ(effects(), c.expected) << c.frame;
    EXPECT_EQ(choice(), 1u);
  }
  motion_running(false);
  later_of(MARK, 0, 40.0f, 0, 1);
  // The end of the motion is tested after either branch, so one tick can make the request and then
  // the neutral change.
  EXPECT_EQ(effects(), (Lines{"request 1 16 12", "change 6"}));
  later_of(MARK, 0, 20.0f, 2, 0);
  EXPECT_EQ(effects(), Lines{"change 6"});
  // The latch is taken even in the tick that returns to neutral.
  EXPECT_EQ(choice(), 1u);
}

}  // namespace
