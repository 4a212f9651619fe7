/*
 * Steps the em21 motion handlers one frame at a time and compares the calls they make and the
 * actor fields they leave. A handler moves on when its motion counts as ended, so the tests switch
 * the running state between frames and then read the log of the latest frame. The step is kept in
 * the actor, which makes the order of frames within a test matter. The approach step and the
 * class-0x18 spawn are replaced by fakes that check or record their arguments.
 */
#include "game/em21/monster/em21_handler_test_fixture.h"

#include "kit_gen/game_sub.h"

#include "game_records/em21/globals.h"

namespace em = game::em21;
namespace gt = game::game_task;
namespace gs = game::game_sub;
using namespace em21_test;

namespace {

class Em21MotionSequencesTest : public Em21HandlerTest {
 protected:
  struct Spawn {
    u32 a1, a2, a3;
    f32 f12, f13;
    bool operator==(const Spawn&) const = default;
  };
  // Emptied by the staged test before each variant, so an untimed variant must leave it empty.
  std::vector<Spawn> spawns;
  u32 turns = 0;
  void SetUp() override {
    Em21HandlerTest::SetUp();
    logged({gt::actor_begin_action::address});
    // Counted apart from the log, because the turn test needs the number of frames that turned,
    // not just the last frame's calls.
    fake_fn(gt::actor_approach_step::address, [this] {
      EXPECT_EQ(reg(R_A1), 64u);
      EXPECT_EQ(reg(R_A2), 1u);
      ++turns;
    });
    // The last two arguments travel in the float registers f12 and f13, so they are captured here
    // next to a1 to a3.
    fake_fn(gs::spawn_class18::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      spawns.push_back({reg(R_A1), reg(R_A2), reg(R_A3), guest_regs.f[12], guest_regs.f[13]});
    });
    // The staged handler jumps through this table in guest memory, so it must hold the six step
    // labels in step order, 4 bytes apart, before the first frame runs.
    const u32 staged[6] = {0x09D23A88, 0x09D23B38, 0x09D23B84, 0x09D23C24, 0x09D23C78, 0x09D23CFC};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(EM21_STAGED_SEQUENCE_STEPS + 4 * i, staged[i]);
  }
  Call begin() const { return {gt::actor_begin_action::address, ACTOR, log.empty() ? 0 : log[0].a1, 0, 0}; }
  // Runs one frame and returns just the called functions, for checks of call order that leave the
  // arguments out.
  std::vector<u32> fns_of(u32 entry, u32 a1 = 0) {
    frame(entry, a1);
    return fns();
  }
};

TEST_F(Em21MotionSequencesTest, SingleMotionsEndInTheIdleLoop) {
  const struct {
    u32 entry, motion;
    // True where step 0 opens with em21_action_setup, false where it opens with
    // actor_begin_action.
    bool setup;
  } CASES[] = {{em::em21_action_motion136_end0::address, 136, true},
               {em::em21_action_motion66_end0::address, 66, false},
               {em::em21_action_motion63_end0::address, 63, false},
               {em::em21_action_motion64_end0::address, 64, false}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.motion);
    // The previous case ended in step 2, where the handler does nothing, so the step has to go
    // back to 0.
    set_step(0);
    // Both low bits are set to show that step 0 clears bit 1 and keeps bit 0: 0x3 becomes 0x1.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x3);
    frame(c.entry);
    EXPECT_EQ(fns(), (std::vector<u32>{c.setup ? u32{em::em21_action_setup::address} : u32{gt::actor_begin_action::address},
                                       gt::actor_set_motion::address}));
    if (c.setup) {
      EXPECT_EQ(log[0], setup(0, 0));
    }
    EXPECT_EQ(log[1], motion(c.motion));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
    running(true);
    frame(c.entry);
    EXPECT_TRUE(log.empty());
    running(false);
    frame(c.entry);
    EXPECT_EQ(log, (std::vector<Call>{end0()}));
    EXPECT_EQ(step(), 2u);
    // Step 2 has no branch in the handler, so the end action is not called a second time.
    frame(c.entry);
    EXPECT_TRUE(log.empty());
  }
}

// The ground byte is 1 while motion 122 plays and returns to 0 when motion 124 starts. The
// approach step runs before the check for the motion's end, so two frames in step 2 give two
// turns.
TEST_F(Em21MotionSequencesTest, TurnSequenceTurnsOnlyDuringMotion122) {
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  frame(em::em21_action_turn_sequence::address);
  EXPECT_EQ(log, (std::vector<Call>{setup(0, 0), motion(123)}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  running(true);
  frame(em::em21_action_turn_sequence::address);
  EXPECT_EQ(turns, 0u);
  running(false);
  frame(em::em21_action_turn_sequence::address);
  EXPECT_EQ(log, (std::vector<Call>{motion(122)}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 1u);
  running(true);
  frame(em::em21_action_turn_sequence::address);
  EXPECT_EQ(turns, 1u);
  running(false);
  frame(em::em21_action_turn_sequence::address);  // turns on the ending frame too
  EXPECT_EQ(turns, 2u);
  EXPECT_EQ(log.back(), motion(124));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  frame(em::em21_action_turn_sequence::address);
  EXPECT_EQ(turns, 2u);
  EXPECT_EQ(log, (std::vector<Call>{end0()}));
  EXPECT_EQ(step(), 4u);
}

TEST_F(Em21MotionSequencesTest, Motion60WatchesItsLayerAndRestartsTheOthers) {
  frame(em::em21_action_motion60_layers::address);
  EXPECT_EQ(log[1], motion(60));
  running(true);  // layer 0 plays; layers 1 and 2 stopped
  frame(em::em21_action_motion60_layers::address);
  // One restart for layer 1 and one for layer 2; both stay stopped because the faked motion call
  // does not set their flags.
  EXPECT_EQ(log, (std::vector<Call>{motion(1), motion(1)}));
  // Layer flags lie 64 bytes apart, so +64 marks layer 1 as running and +128, further down, marks
  // layer 2.
  psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS + 64, 1);
  frame(em::em21_action_motion60_layers::address);
  EXPECT_EQ(log, (std::vector<Call>{motion(1)}));
  psp_store_u8(ACTOR + GAME_ACTOR_LAYER_NUMBER, 1);  // watch layer 1, which plays
  running(false);
  psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS + 128, 1);
  frame(em::em21_action_motion60_layers::address);
  EXPECT_TRUE(log.empty());
  // The watched layer 1 stops. The handler tests it first, so this frame ends the action and does
  // not restart motion 1 on that layer.
  psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS + 64, 0);
  frame(em::em21_action_motion60_layers::address);
  EXPECT_EQ(log, (std::vector<Call>{end0()}));
  EXPECT_EQ(step(), 2u);
}

// No motion is ever marked as running, so each frame sees an ended motion and advances one step:
// 75, 128, 124, then the end.
TEST_F(Em21MotionSequencesTest, ChainBPlaysThreeMotions) {
  EXPECT_EQ(fns_of(em::em21_action_motion_chain_b::address),
            (std::vector<u32>{em::em21_action_setup::address, gt::actor_begin_action::address, gt::actor_set_motion::address}));
  EXPECT_EQ(log[2], motion(75));
  frame(em::em21_action_motion_chain_b::address);
  EXPECT_EQ(log, (std::vector<Call>{motion(128)}));
  frame(em::em21_action_motion_chain_b::address);
  EXPECT_EQ(log, (std::vector<Call>{motion(124)}));
  frame(em::em21_action_motion_chain_b::address);
  EXPECT_EQ(log, (std::vector<Call>{end0()}));
  EXPECT_EQ(step(), 4u);
}

// Bit 0 of the variant picks the motion set and a value of 2 or more makes it timed, so variant 3
// plays 69, 70, 129, 71 with the hold and the hand-over.
TEST_F(Em21MotionSequencesTest, StagedSequenceByVariant) {
  const struct {
    u32 variant;
    u32 motions[4];
    bool timed;
  } CASES[] = {{0, {74, 75, 128, 124}, false}, {1, {69, 70, 129, 71}, false}, {2, {74, 75, 128, 124}, true},
               {3, {69, 70, 129, 71}, true}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.variant);
    set_step(0);
    // A timed case leaves this at 1, which would make the next timed case repeat its change in
    // step 5 too early.
    controlled(0);
    spawns.clear();
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x2);
    psp_store_float(ACTOR + GAME_ACTOR_LAYER0_END, 61.0f);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 3);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 4);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 23);
    frame(em::em21_action_staged_sequence::address, c.variant);
    EXPECT_EQ(log.back(), motion(c.motions[0]));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
    const std::vector<Spawn> want_spawn = c.timed ? std::vector<Spawn>{{1, 34, 33, 150.0f, 3.0f}} : std::vector<Spawn>{};
    EXPECT_EQ(spawns, want_spawn);  // 61 / 2 + 3 = 33.5, truncated
    running(true);
    frame(em::em21_action_staged_sequence::address, c.variant);
    EXPECT_TRUE(log.empty());
    running(false);
    // A nonzero byte here would let step 2 pass at once, so the 9 shows that step 1 resets it
    // before the hold begins.
    psp_store_u8(ACTOR + GAME_ACTOR_LAYER_NUMBER, 9);
    frame(em::em21_action_staged_sequence::address, c.variant);
    EXPECT_EQ(log, (std::vector<Call>{motion(c.motions[1])}));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAYER_NUMBER), 0u);
    // The timer of 3 needs three frames to run out. The motion already counts as ended, yet the
    // step stays at 2 until then.
    if (c.timed) {
      running(false);
      frame(em::em21_action_staged_sequence::address, c.variant);  // 2
      frame(em::em21_action_staged_sequence::address, c.variant);  // 1
      EXPECT_EQ(step(), 2u);
      frame(em::em21_action_staged_sequence::address, c.variant);  // 0: the hold is over
    } else {
      // An untimed variant leaves the timer alone and goes on with the motion's end. The 3 is
      // still there for step 3 to clear, which is checked below.
      EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 3u);
      frame(em::em21_action_staged_sequence::address, c.variant);
    }
    EXPECT_EQ(log, (std::vector<Call>{motion(c.motions[2])}));
    EXPECT_EQ(step(), 3u);
    frame(em::em21_action_staged_sequence::address, c.variant);
    EXPECT_EQ(log, (std::vector<Call>{motion(c.motions[3])}));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 0u);
    frame(em::em21_action_staged_sequence::address, c.variant);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_GROUP), 4u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_SUBACTION), 23u);
    if (c.timed) {
      EXPECT_EQ(log, (std::vector<Call>{change(0, 22, 4)}));
      EXPECT_EQ(step(), 5u);
      frame(em::em21_action_staged_sequence::address, c.variant);
      EXPECT_TRUE(log.empty());
      controlled(1);
      frame(em::em21_action_staged_sequence::address, c.variant);
      EXPECT_EQ(log, (std::vector<Call>{change(0, 22, 4)}));
    } else {
      EXPECT_EQ(log, (std::vector<Call>{end0()}));
      EXPECT_EQ(step(), 4u);
    }
  }
  // Step 6 is the first value past the table, and the handler must leave before it reads a jump
  // address there.
  set_step(6);
  frame(em::em21_action_staged_sequence::address, 2);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em21MotionSequencesTest, StagedHoldWithAnExpiredTimerEndsAtOnce) {
  set_step(2);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0);
  running(true);
  frame(em::em21_action_staged_sequence::address, 3);
  EXPECT_EQ(step(), 3u);
  // The first hold left the layer byte at 1, which alone would pass step 2. With it cleared and
  // the motion still running, only the timed path can advance: 0x10002 & 0xFFFF = 2.
  set_step(2);
  psp_store_u8(ACTOR + GAME_ACTOR_LAYER_NUMBER, 0);
  frame(em::em21_action_staged_sequence::address, 0x10002);  // the variant is read as 16 bits
  EXPECT_EQ(step(), 3u);
}

}  // namespace
