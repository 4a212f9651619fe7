/*
 * Drives the em21 idle handlers one frame at a time and checks which engine calls they make and
 * what they leave in the actor. A test puts the step byte, timers, motion ids or flags in place,
 * runs a frame, then compares the call log, which holds the calls of the latest frame only. Layer
 * motions and the record value come from fakes installed in SetUp. State carries over from frame
 * to frame, so the order of frames within a test matters, and loops over cases put the step back
 * first.
 */
#include "game/em21/monster/em21_handler_test_fixture.h"

#include "game_records/eboot/globals.h"

namespace em = game::em21;
namespace gt = game::game_task;
namespace ge = game::eboot;
using namespace em21_test;

namespace {

constexpr u32 PLAY_STATE = 0x08A70000;

// Layer starts go to their own list and not to the shared log, so an empty log says nothing about
// layers.
class Em21IdleHandlersTest : public Em21HandlerTest {
 protected:
  struct Layer {
    u32 id, blend, start, layer;
    bool operator==(const Layer&) const = default;
  };
  std::vector<Layer> layers;
  // Zero makes the fake record hold the monster back; a test sets it non-zero to let the monster
  // appear.
  u32 record_value = 0;

  // A chain handler run frame by frame, the motion ending before each frame after the first.
  std::vector<Call> run_chain(u32 entry, u32 a1, u32 frames) {
    // Each frame's log is copied here before the next frame replaces it.
    std::vector<Call> all;
    for (u32 i = 0; i < frames; ++i) {
      frame(entry, a1);
      all.insert(all.end(), log.begin(), log.end());
    }
    return all;
  }

  void SetUp() override {
    Em21HandlerTest::SetUp();
    // The layer number is the fifth argument, so it arrives in t0 after a0 to a3.
    fake_fn(gt::actor_set_layer_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      layers.push_back({reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
    });
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATE);
    fake_fn(ge::record_mode46_value::address, [this] {
      note(ge::record_mode46_value::address);
      reg(R_V0) = record_value;
    });
  }
};

TEST_F(Em21IdleHandlersTest, LayeredStartsSwitchOnlyLayersThatPlaySomethingElse) {
  const struct {
    u32 entry, blend;
  } ENTRIES[] = {{em::em21_action_layers_countdown::address, 10}, {em::em21_action_layers_idle::address, 0}};
  for (const auto& e : ENTRIES) {
    SCOPED_TRACE(e.blend);
    layers.clear();
    set_step(0);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1001);
    // 1001 is the idle id of layer 0 only. Layer 1 needs 1001 + 200 = 1201, so it must be switched
    // even though it holds an idle id.
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID + 2, 1001);  // layer 1 plays another id
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID + 4, 0);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    frame(e.entry);
    EXPECT_EQ(step(), 1u);
    // Only bit 0x2 is cleared: 0xFF becomes 0xFD.
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
    EXPECT_EQ(layers, (std::vector<Layer>{{1201, e.blend, 0, 1}, {1401, e.blend, 0, 2}}));
    layers.clear();
    set_step(0);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 7);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID + 2, 1201);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID + 4, 1401);
    frame(e.entry);
    EXPECT_EQ(layers, (std::vector<Layer>{{1001, e.blend, 0, 0}}));
  }
}

TEST_F(Em21IdleHandlersTest, CountdownStartMakesNoSetup) {
  frame(em::em21_action_layers_countdown::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em21IdleHandlersTest, CountdownRaisesTheFinishedFlagOnceTheTimerRunsOut) {
  const struct {
    u32 timer;
    // The timer is decremented first and the result is tested as signed, at or below zero. So 1
    // becomes 0 and raises the flag, while 0x80000000 wraps to 0x7FFFFFFF, a positive number, and
    // does not.
    u32 flag;
  } CASES[] = {{2, 0}, {1, 1}, {0, 1}, {0x80000000, 0}, {0xFFFFFFFF, 1}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.timer);
    set_step(1);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 0);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, c.timer);
    frame(em::em21_action_layers_countdown::address);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), c.timer - 1);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), c.flag);
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(Em21IdleHandlersTest, IdleSetsUpAndEndsOnlyWithTheDecisionByte) {
  frame(em::em21_action_layers_idle::address);
  EXPECT_EQ(log, (std::vector<Call>{setup(0, 0)}));
  // An ended motion alone must not end the idle loop; the decision byte is still clear here.
  running(false);
  frame(em::em21_action_layers_idle::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(), 1u);
  controlled(1);
  running(true);
  frame(em::em21_action_layers_idle::address);
  EXPECT_TRUE(log.empty());
  running(false);
  frame(em::em21_action_layers_idle::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log, (std::vector<Call>{end0()}));
  // Step 2 has no branch in the handler, so a further frame must not end the action a second time.
  frame(em::em21_action_layers_idle::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em21IdleHandlersTest, Motion25ChainEndsInTheIdleLoop) {
  // The fourth frame below runs in step 3, which does nothing, so end0 must appear just once.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x3);
  EXPECT_EQ(run_chain(em::em21_action_motion25_end0::address, 0, 4),
            (std::vector<Call>{setup(0, 0), motion(25), motion(1, 92), end0()}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
  EXPECT_EQ(step(), 3u);
}

TEST_F(Em21IdleHandlersTest, ChainsWaitWhileTheMotionRuns) {
  for (const u32 entry : {u32{em::em21_action_motion25_end0::address}, u32{em::em21_action_motion_chain_stance1::address},
                          u32{em::em21_action_motion62_end0::address}, u32{em::em21_action_motion100_end4_b::address}}) {
    SCOPED_TRACE(entry);
    set_step(0);
    // The motion 100 handler also needs the decision byte to go on. With it set, the running
    // motion is the only thing left that can hold that handler in step 1.
    controlled(1);
    frame(entry);
    running(true);
    frame(entry);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), 1u);
    running(false);
  }
}

TEST_F(Em21IdleHandlersTest, Stance1ChainByVariant) {
  const struct {
    u32 a1, first;
  } CASES[] = {{1, 123}, {0, 121}, {2, 121}, {0x101, 123}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.a1);
    set_step(0);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x2);
    frame(em::em21_action_motion_chain_stance1::address, c.a1);
    EXPECT_EQ(log, (std::vector<Call>{setup(0, 0), motion(c.first)}));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
    frame(em::em21_action_motion_chain_stance1::address, c.a1);
    EXPECT_EQ(log, (std::vector<Call>{motion(122)}));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 1u);
    frame(em::em21_action_motion_chain_stance1::address, c.a1);
    EXPECT_EQ(log, (std::vector<Call>{motion(124)}));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    frame(em::em21_action_motion_chain_stance1::address, c.a1);
    EXPECT_EQ(log, (std::vector<Call>{end0()}));
    EXPECT_EQ(step(), 4u);
    frame(em::em21_action_motion_chain_stance1::address, c.a1);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Em21IdleHandlersTest, Motion62KeepsTheFlagWord) {
  // Unlike the other chains, this handler never clears bit 0x2, so the word must come through
  // unchanged.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  EXPECT_EQ(run_chain(em::em21_action_motion62_end0::address, 0, 3),
            (std::vector<Call>{setup(0, 0), motion(62), end0()}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x2u);
  EXPECT_EQ(step(), 2u);
}

TEST_F(Em21IdleHandlersTest, AwaitRecordHoldsUntilTheRecordAllows) {
  for (int i = 0; i < 2; ++i) {
    frame(em::em21_action_await_record::address);
    // The handler sets only a0 and a1 for this call, so a2 and a3 are compared with themselves.
    EXPECT_EQ(log, (std::vector<Call>{{ge::record_mode46_value::address, PLAY_STATE, ACTOR, log[0].a2, log[0].a3}}));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_MODE), 2u);
    EXPECT_EQ(step(), 0u);
  }
  // Cleared so that the check below shows the allowed path leaves the state byte alone.
  psp_store_u8(ACTOR + GAME_ACTOR_MODE, 0);
  record_value = 5;
  frame(em::em21_action_await_record::address);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], change(2, 0, 0));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 4u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_MODE), 0u);
  // The handler does not advance the step itself, so the test does, to show that the record is
  // asked in step 0 only.
  set_step(1);
  frame(em::em21_action_await_record::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em21IdleHandlersTest, Motion100InStance4EndsWithTheDecisionByte) {
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x6);
  frame(em::em21_action_motion100_end4_b::address);
  // Here the motion is set before the set-up call, the reverse of the stance-0 chains, and the log
  // comparison pins that order.
  EXPECT_EQ(log, (std::vector<Call>{motion(100), setup(4, 0)}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 4u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x4u);
  running(false);
  frame(em::em21_action_motion100_end4_b::address);
  EXPECT_TRUE(log.empty());
  controlled(1);
  frame(em::em21_action_motion100_end4_b::address);
  EXPECT_EQ(log, (std::vector<Call>{end4()}));
  EXPECT_EQ(step(), 2u);
}

}  // namespace
