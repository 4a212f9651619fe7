// The motion-sequence sub-actions: each record starts when the one before is over on layer 0.
#include "game/game_task/actor_targets/actor_step_test_fixture.h"

namespace {

namespace gt = game::game_task;

using Events = std::vector<std::string>;

class MotionSequencesTest : public ActorStepTest {
 protected:
  void SetUp() override {
    ActorStepTest::SetUp();
    track(gt::actor_begin_action::address, "begin");
  }
};

TEST_F(MotionSequencesTest, EachRecordWaitsForTheOneBeforeThenAction01) {
  const struct {
    u32 routine;
    Events step0;             // what the first pass does
    std::vector<std::string> next;  // the starts of the later records, in order
  } members[] = {
      {gt::actor_subaction_motion_12_14::address, {"start 12 0 0"}, {"start 14 0 26"}},
      {gt::actor_subaction_motion_13_14::address, {"start 13 0 0"}, {"start 14 0 26"}},
      {gt::actor_subaction_play_motion_18::address, {"start 18 0 0"}, {}},
      {gt::actor_subaction_motion_12_13_twice::address, {"start 12 0 0"}, {"start 13 0 0", "start 12 0 0", "start 13 0 0"}},
      {gt::actor_subaction_motion_17_14::address, {"start 17 0 0"}, {"start 14 0 26"}},
      {gt::actor_subaction_motion_20_24::address, {"start 20 0 0"}, {"start 24 0 8"}},
      {gt::actor_subaction_begin_motion_60::address, {"start 60 0 0", "begin"}, {}},
      {gt::actor_subaction_begin_motion_61::address, {"start 61 0 0", "begin"}, {}},
      {gt::actor_subaction_play_motion_16_or_38::address, {"start 38 0 0"}, {}},
  };
  for (const auto& m : members) {
    SCOPED_TRACE(m.step0[0]);
    events.clear();
    steps_at_change.clear();
    set_step(0);
    playing(false);  // the motion is not tested on the call of step 0
    step(m.routine);
    EXPECT_EQ(take(), m.step0);
    EXPECT_EQ(step_byte(), 1u);
    for (u32 i = 0; i < m.next.size(); ++i) {
      playing(true);
      step(m.routine);
      EXPECT_TRUE(events.empty());
      playing(false);
      step(m.routine);
      EXPECT_EQ(take(), Events{m.next[i]});
      EXPECT_EQ(step_byte(), i + 2);
    }
    playing(true);
    step(m.routine);
    EXPECT_TRUE(events.empty());
    playing(false);
    step(m.routine);
    EXPECT_EQ(take(), Events{"change 0 1 0"});
    const u32 k = m.next.size() + 1;
    EXPECT_EQ(steps_at_change, std::vector<u32>{k + 1});  // stored just before the change
    // A step past the last one, as a change that left it or a value set from outside: nothing.
    for (u32 s : {k + 1, k + 2, 200u}) {
      set_step(s);
      step(m.routine);
      EXPECT_TRUE(events.empty());
      EXPECT_EQ(step_byte(), s);
    }
  }
}

TEST_F(MotionSequencesTest, StepIsStoredBeforeItsCallSoALaterChangeStands) {
  // A start that changes the action (and so resets the step) inside the call: the reset stands.
  fake_fn(gt::actor_set_motion::address, [this] { set_step(0); });
  set_step(1);
  playing(false);
  step(gt::actor_subaction_motion_12_13_twice::address);
  EXPECT_EQ(step_byte(), 0u);
  // And a change-action method that does not reset it leaves the stored step.
  fake_fn(CHANGE, [] {});
  set_step(1);
  step(gt::actor_subaction_play_motion_18::address);
  EXPECT_EQ(step_byte(), 2u);
}

TEST_F(MotionSequencesTest, Record16ForKinds3And69Only) {
  const struct {
    u32 kind;
    const char* start;
  } cases[] = {{3, "start 16 0 0"}, {69, "start 16 0 0"}, {0, "start 38 0 0"}, {2, "start 38 0 0"},
               {4, "start 38 0 0"}, {68, "start 38 0 0"}, {70, "start 38 0 0"}, {255, "start 38 0 0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    psp_store_u8(ACTOR + 488, c.kind);
    set_step(0);
    step(gt::actor_subaction_play_motion_16_or_38::address);
    EXPECT_EQ(take(), Events{c.start});
  }
}

}  // namespace
