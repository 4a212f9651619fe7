// The short motion actions: the plain chains, motion 40 with its frame window, motions 42 and 40
// with the frame-1 object, the turning motion 41 and the group-3 hand-over of motions 52 and 57.
#include "game/em75/monster/step_test_fixture.h"

namespace {

using namespace em75_test;
namespace em = game::em75;

// Each expectation runs a handler for one update at a chosen step and compares the calls it
// logged, in order, with a list. The cases steer the handler through the end of the motion
// (running), frames already reached (reached) and frames being crossed (crossed). These stay set
// until a case changes them, so many expectations rely on values left by earlier lines. The step
// is put in by at() on every call, so steps can be tried out of order.
class ShortMotionActionsTest : public Em75StepTest {
 protected:
  void SetUp() override {
    Em75StepTest::SetUp();
    // The size 1.5 shows up in the log as 15, so a wrong size fails as well as a missing call.
    sized(em::em75_spawn_class26_on_entity::address, "class26");
    // The log entry carries the turn rate 384 but not the mode in a2, so the mode is checked here.
    logged(game::game_task::actor_turn_toward_target::address, "turn", [] { EXPECT_EQ(guest_regs.r[R_A2], 2u); });
  }
};

TEST_F(ShortMotionActionsTest, PlainChainsPlayTheirMotionsAndFinish) {
  struct Case {
    u32 address;
    std::vector<u32> motions;
  };
  for (const Case& c : {Case{em::em75_action_play_motion_94::address, {94}},
                        Case{em::em75_action_play_motion_99::address, {99}},
                        Case{em::em75_action_play_motions_47_48::address, {47, 48}}}) {
    SCOPED_TRACE(c.motions[0]);
    dirty_start();
    running(false);  // a motion already played out is not tested on the starting call
    EXPECT_EQ(at(c.address, 0), Log{motion(c.motions[0])});
    expect_started();
    EXPECT_EQ(step(), 1u);
    // With motions 47 and 48, k = 1 ends 47, starts 48 and leaves step 2; k = 2 ends 48, finishes
    // and leaves step 3.
    for (u32 k = 1; k <= c.motions.size(); ++k) {
      running(true);
      EXPECT_EQ(at(c.address, k), Log{});
      running(false);
      EXPECT_EQ(at(c.address, k), k < c.motions.size() ? Log{motion(c.motions[k])} : Log{FINISH});
      EXPECT_EQ(step(), k + 1);
    }
    // The motion still counts as ended here, so only the step value keeps the finish from being
    // requested again.
    EXPECT_EQ(at(c.address, c.motions.size() + 1), Log{});
    EXPECT_EQ(at(c.address, 9), Log{});
    EXPECT_EQ(step(), 9u);
  }
}

TEST_F(ShortMotionActionsTest, Motion40MakesAnObjectForKind76InFramesOneToThree) {
  for (u32 k : {76u, 75u}) {
    SCOPED_TRACE(k);
    kind(k);
    dirty_start();
    EXPECT_EQ(at(em::em75_action_play_motion_40::address, 0), Log{motion(40)});
    expect_started();
    running(true);
    // Frame 1 reached and frame 3 not yet is the inside of the window; the call is repeated
    // because the object is made on each such update, not once.
    reached = {1.0f};
    EXPECT_EQ(at(em::em75_action_play_motion_40::address, 1), (k == 76 ? Log{{"class26", 15}} : Log{}));
    EXPECT_EQ(at(em::em75_action_play_motion_40::address, 1), (k == 76 ? Log{{"class26", 15}} : Log{}));
    reached = {1.0f, 3.0f};
    EXPECT_EQ(at(em::em75_action_play_motion_40::address, 1), Log{});
    reached = {};
    EXPECT_EQ(at(em::em75_action_play_motion_40::address, 1), Log{});
    running(false);
    EXPECT_EQ(at(em::em75_action_play_motion_40::address, 1), Log{FINISH});
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(at(em::em75_action_play_motion_40::address, 2), Log{});
  }
}

TEST_F(ShortMotionActionsTest, Motions42And40MakeTheObjectWhenFrameOneIsCrossed) {
  kind(76);
  dirty_start();
  EXPECT_EQ(at(em::em75_action_play_motions_42_40::address, 0), Log{motion(42)});
  expect_started();
  running(true);
  EXPECT_EQ(at(em::em75_action_play_motions_42_40::address, 1), Log{});
  crossed = {1.0f};
  EXPECT_EQ(at(em::em75_action_play_motions_42_40::address, 1), (Log{{"class26", 15}}));
  running(false);
  // Frame 1 is still marked as crossed, so one update does both: the object comes first because
  // its test stands before the end-of-motion test.
  EXPECT_EQ(at(em::em75_action_play_motions_42_40::address, 1), (Log{{"class26", 15}, motion(40, 62)}));
  EXPECT_EQ(step(), 2u);
  running(true);
  EXPECT_EQ(at(em::em75_action_play_motions_42_40::address, 2), Log{});
  running(false);
  EXPECT_EQ(at(em::em75_action_play_motions_42_40::address, 2), Log{FINISH});
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(at(em::em75_action_play_motions_42_40::address, 3), Log{});
  // The crossing of frame 1 is still set, so it is the kind alone that holds the object back.
  kind(81);
  running(true);
  EXPECT_EQ(at(em::em75_action_play_motions_42_40::address, 1), Log{});
}

TEST_F(ShortMotionActionsTest, TurningMotion41ByItsFlagBits) {
  const u32 f = em::em75_action_turn_motion_41::address;
  // Bit 0: motion 42 first, then motion 41 from frame 96.
  dirty_start();
  EXPECT_EQ(at(f, 0, 1), Log{motion(42)});
  expect_started();
  EXPECT_EQ(step(), 1u);
  running(true);
  EXPECT_EQ(at(f, 1, 1), Log{});
  running(false);
  EXPECT_EQ(at(f, 1, 1), Log{motion(41, 96)});
  EXPECT_EQ(step(), 2u);
  // No turn without bit 4, even inside the window.
  reached = {10.0f};
  running(true);
  EXPECT_EQ(at(f, 2, 1), Log{});
  // 0 and 16: motion 41 at once.
  for (u32 a1 : {0u, 16u}) {
    dirty_start();
    EXPECT_EQ(at(f, 0, a1), Log{motion(41)});
    expect_started();
    EXPECT_EQ(step(), 2u);
  }
  reached = {10.0f};
  EXPECT_EQ(at(f, 2, 16), (Log{{"turn", 384}}));
  reached = {10.0f, 30.0f};
  EXPECT_EQ(at(f, 2, 16), Log{});
  reached = {};
  EXPECT_EQ(at(f, 2, 16), Log{});
  // The turn window and the end of the motion fall in the same update; the turn must still be
  // made, ahead of the finish.
  reached = {10.0f};
  running(false);
  EXPECT_EQ(at(f, 2, 16), (Log{{"turn", 384}, FINISH}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(at(f, 3, 16), Log{});
}

TEST_F(ShortMotionActionsTest, Motions52And57HandOverByVariant) {
  const u32 f = em::em75_action_motions_52_57_handover::address;
  struct Case {
    u32 variant, index;
  };
  for (const Case& c : {Case{1, 82}, Case{2, 53}, Case{3, 58}}) {
    SCOPED_TRACE(c.variant);
    dirty_start();
    EXPECT_EQ(at(f, 0, c.variant), Log{motion(52)});
    expect_started();
    running(true);
    EXPECT_EQ(at(f, 1, c.variant), Log{});
    running(false);
    EXPECT_EQ(at(f, 1, c.variant), Log{motion(57)});
    EXPECT_EQ(step(), 2u);
    crossed = {};
    EXPECT_EQ(at(f, 2, c.variant), Log{});  // its end is not tested
    crossed = {92.0f};
    EXPECT_EQ(at(f, 2, c.variant), Log{request(3, c.index, 4)});
    // The handler does not move the step when it makes the request, unlike the finish of variant
    // 0, which sets step 3.
    EXPECT_EQ(step(), 2u);
    // At step 3 this byte alone decides whether the request is repeated; the frame is no longer
    // asked for.
    set_byte(GAME_ACTOR_CONTROLLED, 1);
    EXPECT_EQ(at(f, 3, c.variant), Log{request(3, c.index, 4)});
    set_byte(GAME_ACTOR_CONTROLLED, 0);
    EXPECT_EQ(at(f, 3, c.variant), Log{});
    crossed = {};
  }
  // Variant 0 finishes; others request nothing.
  crossed = {92.0f};
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  running(true);
  EXPECT_EQ(at(f, 2, 0), Log{});
  running(false);
  EXPECT_EQ(at(f, 2, 0), Log{FINISH});
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(at(f, 3, 0), Log{});
  // Variant 4 has no follow-up index and is not 0, so it neither requests nor finishes, although
  // the motion has ended and frame 92 is crossed.
  EXPECT_EQ(at(f, 2, 4), Log{});
  EXPECT_EQ(at(f, 3, 4), Log{});
  EXPECT_EQ(step(), 3u);
}

}  // namespace
