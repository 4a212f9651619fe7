/*
 * Steps the em21 group 4 motion handlers one frame at a time and checks which calls, actor fields
 * and hand-overs each frame produces. SetUp logs two game_task helpers and puts fakes in place of
 * three other functions; a test plants timers, steps and flags in the actor, runs a frame, then
 * compares the log with the expected calls in order. Each comparison covers the latest frame
 * alone, while behaviours and marks975 build up over a test unless it resets them.
 */
#include "game/em21/monster/em21_handler_test_fixture.h"

#include "kit_gen/game_sub.h"

namespace em = game::em21;
namespace gt = game::game_task;
namespace gs = game::game_sub;
using namespace em21_test;

namespace {

class Em21Group4HoldsTest : public Em21HandlerTest {
 protected:
  std::vector<u32> marks975;
  u32 behaviours = 0;
  std::vector<u32> spawned;
  void SetUp() override {
    Em21HandlerTest::SetUp();
    logged({gt::actor_begin_action::address, gt::actor_set_slot_triple::address});
    fake_fn(gt::actor_set_byte_975::address, [this] { marks975.push_back(reg(R_A1)); });
    // The expectations sit inside the fake, so the arguments are checked on every call, whichever
    // test or frame makes it.
    fake_fn(gt::kind_scaled_behaviour_call::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 2u);
      ++behaviours;
    });
    // Only a3 is kept for the tests to compare, because it depends on actor data; the other
    // arguments must be the same for every spawn.
    fake_fn(gs::spawn_class18::address, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 34u);
      EXPECT_EQ(guest_regs.f[12], 150.0f);
      EXPECT_EQ(guest_regs.f[13], 3.0f);
      spawned.push_back(reg(R_A3));
    });
  }
  // Drops actor_begin_action so that entry frames can be compared by their other calls. Later
  // frames are mostly compared with log itself, which also proves that the action was not begun
  // again.
  std::vector<Call> work() const {
    std::vector<Call> out;
    for (const Call& c : log) {
      if (c.fn != gt::actor_begin_action::address) out.push_back(c);
    }
    return out;
  }
};

TEST_F(Em21Group4HoldsTest, ChainTimedPlaysThreeMotionsHoldsAndHandsOver) {
  // Planted so that the zero read back after the entry frame shows a real clear.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  frame(em::em21_action_motion_chain_timed::address);
  EXPECT_EQ(work(), (std::vector<Call>{motion(75), setup(0, 0)}));
  EXPECT_EQ(marks975, std::vector<u32>{4});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  frame(em::em21_action_motion_chain_timed::address);
  EXPECT_EQ(log, (std::vector<Call>{motion(128)}));
  frame(em::em21_action_motion_chain_timed::address);
  EXPECT_EQ(log, (std::vector<Call>{motion(138)}));
  EXPECT_EQ(behaviours, 0u);
  // A timer of 2 gives one silent frame and then the change on the next. The behaviour call runs
  // on both, which takes the count from 0 to 2.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 2);
  frame(em::em21_action_motion_chain_timed::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(behaviours, 1u);
  frame(em::em21_action_motion_chain_timed::address);
  EXPECT_EQ(log, (std::vector<Call>{change(4, 21, 3)}));
  EXPECT_EQ(behaviours, 2u);
  controlled(1);
  frame(em::em21_action_motion_chain_timed::address);
  EXPECT_EQ(log, (std::vector<Call>{change(4, 21, 3)}));
  EXPECT_EQ(behaviours, 3u);
}

// Both entries must behave alike, so one body runs for each, and the step, the control state and
// the SPECIAL_DOWN byte are put back before each pass.
TEST_F(Em21Group4HoldsTest, Motion96CountdownRestartsTheMotionUntilItsCountRunsOut) {
  for (const u32 entry : {u32{em::em21_action_motion96_countdown::address}, u32{em::em21_action_motion96_countdown_b::address}}) {
    SCOPED_TRACE(entry);
    set_step(0);
    controlled(0);
    psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 0);
    frame(entry);
    EXPECT_EQ(log, (std::vector<Call>{motion(96)}));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 5u);
    // Stored after the entry frame, so it replaces whatever count that frame left.
    psp_store_u16(ACTOR + GAME_ACTOR_SLOT_SOURCE, 2);
    running(true);
    frame(entry);
    EXPECT_TRUE(log.empty());
    // A non-zero value, so that the zero expected after the hand-over frame can only come from the
    // handler.
    psp_store_u8(ACTOR + GAME_ACTOR_REACTION_1521, 7);
    running(false);
    frame(entry);  // the count runs out: the restart, the motion again and the hand-over
    EXPECT_EQ(log, (std::vector<Call>{motion(96), motion(96), change(2, 23, 4)}));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_REACTION_1521), 0u);
    running(true);
    controlled(1);
    frame(entry);
    EXPECT_TRUE(log.empty());
    // With controlled(1) the ending frame logs motion 96 once before the change, where the earlier
    // ending logged it twice.
    running(false);
    frame(entry);
    EXPECT_EQ(log, (std::vector<Call>{motion(96), change(2, 23, 4)}));
  }
}

TEST_F(Em21Group4HoldsTest, Motion61MarksAndEnds) {
  frame(em::em21_action_motion61_end0::address);
  EXPECT_EQ(work(), (std::vector<Call>{motion(61)}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
  frame(em::em21_action_motion61_end0::address);
  EXPECT_EQ(log, (std::vector<Call>{end0()}));
  // Step 9 is neither of the steps run above, and the byte is zeroed first, so reading 2 again
  // shows that the mark does not depend on those steps.
  set_step(9);
  psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
  frame(em::em21_action_motion61_end0::address);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
}

TEST_F(Em21Group4HoldsTest, Motion76HoldsWithTheBehaviourEveryCall) {
  frame(em::em21_action_motion76_timed::address);
  EXPECT_EQ(work(), (std::vector<Call>{setup(0, 0), motion(76)}));
  EXPECT_EQ(behaviours, 1u);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0);
  frame(em::em21_action_motion76_timed::address);
  EXPECT_EQ(log, (std::vector<Call>{change(0, 20, 4)}));
  controlled(1);
  frame(em::em21_action_motion76_timed::address);
  EXPECT_EQ(log, (std::vector<Call>{change(0, 20, 4)}));
  set_step(7);
  frame(em::em21_action_motion76_timed::address);
  // Four frames have run: entry, the two hand-overs and step 7. Each one made the behaviour call
  // and passed 4 to the byte setter, so neither depends on the step or the timer.
  EXPECT_EQ(behaviours, 4u);
  EXPECT_EQ(marks975, (std::vector<u32>{4, 4, 4, 4}));
}

TEST_F(Em21Group4HoldsTest, Motion95RaisesItsMarkBackToFive) {
  psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 2);
  frame(em::em21_action_motion95_chain::address);
  EXPECT_EQ(work(), (std::vector<Call>{motion(95)}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 50u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 0u);
  EXPECT_EQ(marks975, std::vector<u32>{3});
  running(true);
  frame(em::em21_action_motion95_chain::address);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 50u);
  // The byte has a floor of 5: the 50 from the entry frame was left alone above, while 4 is raised
  // to 5.
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 4);
  frame(em::em21_action_motion95_chain::address);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 5u);
  running(false);
  frame(em::em21_action_motion95_chain::address);
  EXPECT_EQ(log, (std::vector<Call>{change(4, 13, 3)}));
  controlled(1);
  // The floor holds on a hand-over frame too, here lifting 0 to 5.
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 0);
  frame(em::em21_action_motion95_chain::address);
  EXPECT_EQ(log, (std::vector<Call>{change(4, 13, 3)}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 5u);
}

TEST_F(Em21Group4HoldsTest, Motion97ByVariant) {
  // 0x101 shares its low byte with 1 and must take the same path, with follow-up action 27 and a
  // spawn.
  const struct {
    u32 variant, follow;
    bool spawn;
  } CASES[] = {{0, 8, false}, {1, 27, true}, {0x101, 27, true}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.variant);
    set_step(0);
    controlled(0);
    behaviours = 0;
    marks975.clear();
    spawned.clear();
    // Half of 41.0 is 20.5, and adding 1 gives 21.5, which reaches the spawn's a3 as the whole
    // number 21.
    psp_store_float(ACTOR + GAME_ACTOR_LAYER0_END, 41.0f);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
    psp_store_u8(ACTOR + GAME_ACTOR_FRAME_MARK, 0);
    frame(em::em21_action_motion97_timed::address, c.variant);
    EXPECT_EQ(work(), (std::vector<Call>{setup(0, 0), motion(97)}));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 5u);
    EXPECT_EQ(spawned, c.spawn ? std::vector<u32>{21} : std::vector<u32>{});  // 20.5 + 1
    frame(em::em21_action_motion97_timed::address, c.variant);
    // The last three words are copied from the logged call, so this fixes the function, the actor
    // and the order, but not those words.
    EXPECT_EQ(work(), (std::vector<Call>{{gt::actor_set_slot_triple::address, ACTOR, log[0].a1, log[0].a2, log[0].a3},
                                         change(4, c.follow, 3)}));
    controlled(1);
    frame(em::em21_action_motion97_timed::address, c.variant);
    EXPECT_EQ(log, (std::vector<Call>{change(4, c.follow, 3)}));
    // The spawning variants make neither call in any of the three frames; variant 0 makes both in
    // each.
    EXPECT_EQ(behaviours, c.spawn ? 0u : 3u);
    EXPECT_EQ(marks975.size(), c.spawn ? 0u : 3u);
  }
}

}  // namespace
