// The em07 group-0 switch and its seven stance actions: the start step, the wait for the end of
// the layer-0 motion, the held bytes, the capped waits and the hand-over to the common end.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em07.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em07/globals.h"

namespace {

namespace em = game::em07;
namespace gt = game::game_task;

// Checks the group-0 handlers first one by one and then through their switch, each call being one
// update with a planted step and running bit. The engine calls and the common end are fakes that
// write to a shared call log, and the helpers read motions, layer motions and ends out of it from
// a mark onward. A test moves a mark to the log's current size to start a fresh count, since the
// log itself is not cleared between cases. What the handlers leave in the monster's bytes is read
// straight from guest memory.
constexpr u32 MONSTER = 0x08C00000;

class Em07Group0Test : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em07::kit_register_module);
    fake_logged(gt::actor_set_motion::address, "set_motion", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
    });
    fake_logged(gt::actor_set_layer_motion::address, "set_layer_motion", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 10u);
      EXPECT_EQ(reg(R_A3), 0u);
    });
    // The stance at the end is a byte read at the call: kept by the fake.
    fake_logged(em::em07_end_action::address, "end_action", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      stance_at_end = psp_load_u8(MONSTER + GAME_ACTOR_GROUND);
    });
    // All bits are set so that the one the common start clears can be seen.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
  }

  void run(u32 handler, u32 step, bool running) {
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step);
    // The two values differ in bit 0 alone, so the other flags, all set, must not pass for a
    // running layer-0 motion.
    psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, running ? 0xFFFF : 0xFFFE);
    reg(R_A0) = MONSTER;
    call(handler);
  }
  u32 step() const { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }

  // From the one call log, each since its own mark: the motion records set (a1), the layer motions
  // set (t0 the layer << 16 | a1 the record) and the number of common ends.
  std::vector<u32> motions() const {
    std::vector<u32> out;
    for (size_t i = motions_from; i < call_log.size(); ++i)
      if (call_log[i].fn == gt::actor_set_motion::address) out.push_back(call_log[i].arg(1));
    return out;
  }
  std::vector<u32> layers() const {
    std::vector<u32> out;
    // Argument 4 is t0, the layer index. Packing it above the code makes one comparison cover
    // both: layer 1 with code 1201 gives 1 << 16 | 1201.
    for (size_t i = layers_from; i < call_log.size(); ++i)
      if (call_log[i].fn == gt::actor_set_layer_motion::address)
        out.push_back(call_log[i].arg(4) << 16 | call_log[i].arg(1));
    return out;
  }
  u32 ends() const {
    u32 n = 0;
    // The comparison adds 1 for a call of the common end and 0 for any other.
    for (size_t i = ends_from; i < call_log.size(); ++i) n += call_log[i].fn == em::em07_end_action::address;
    return n;
  }
  // Indexes into call_log. They start at 0, so a test that never moves a mark counts from the
  // start of its own fixture.
  size_t motions_from = 0, layers_from = 0, ends_from = 0;
  // 99 is no stance, so a value of 0 or 1 proves that the end was called.
  u32 stance_at_end = 99;
};

TEST_F(Em07Group0Test, RecordActionsStartWaitAndEnd) {
  struct Case {
    u32 handler, stance_start, record, stance_end;
  };
  const Case CASES[] = {
      {em::em07_action_stance0_loop::address, 0, 12, 0},
      {em::em07_action_stance1_to_0::address, 1, 8, 0},
      {em::em07_action_stance0_to_1::address, 0, 15, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.record);
    motions_from = call_log.size();
    ends_from = call_log.size();
    // 7 is neither stance, so the value read after step 0 must have been written by the start.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 7);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    run(c.handler, 0, true);
    EXPECT_EQ(step(), 1u);
    // Only bit 1 is cleared: 0xFFFFFFFF becomes 0xFFFFFFFD. The flags are refilled for each case,
    // or a later handler would pass on the work of an earlier one.
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), c.stance_start);
    EXPECT_EQ(motions(), (std::vector<u32>{c.record}));
    run(c.handler, 1, true);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(ends(), 0u);
    run(c.handler, 1, false);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(ends(), 1u);
    EXPECT_EQ(stance_at_end, c.stance_end);
    run(c.handler, 2, false);  // past its last step: nothing
    EXPECT_EQ(ends(), 1u);
    EXPECT_EQ(motions().size(), 1u);
  }
}

TEST_F(Em07Group0Test, StanceChangesHoldTheirBytesUntilTheyEnd) {
  for (u32 handler : std::vector<u32>{em::em07_action_stance1_to_0::address, em::em07_action_stance0_to_1::address}) {
    SCOPED_TRACE(handler);
    // The hold is written before the step is looked at, so it also happens at step 7, where no
    // branch matches.
    for (u32 s : {0u, 1u, 7u}) {
      psp_store_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT, 0);
      psp_store_u8(MONSTER + GAME_ACTOR_FRAME_MARK, 0);
      run(handler, s, true);
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 5u);
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 5u);
    }
    // The ending update first writes 5 like every other and then 0, so 0 is what stays.
    run(handler, 1, false);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 0u);
  }
}

TEST_F(Em07Group0Test, TwoPhaseHoldsTheCountdownInItsSecondPhase) {
  const u32 h = em::em07_action_stance1_two_phase::address;
  psp_store_u8(MONSTER + GAME_ACTOR_LINK_FLAG, 0);
  run(h, 0, true);
  EXPECT_EQ(motions(), (std::vector<u32>{6}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 1u);
  run(h, 1, true);
  EXPECT_EQ(step(), 1u);
  run(h, 1, false);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(motions(), (std::vector<u32>{6, 7}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LINK_FLAG), 0u);  // not written on the move to step 2
  run(h, 2, true);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LINK_FLAG), 5u);
  EXPECT_EQ(ends(), 0u);
  // Step 2 stores 5 before it tests the motion, so the ending update has to clear the byte after
  // that store, ahead of the common end.
  run(h, 2, false);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LINK_FLAG), 0u);
  EXPECT_EQ(ends(), 1u);
  EXPECT_EQ(stance_at_end, 1u);
}

TEST_F(Em07Group0Test, RestLoopsStartOnlyTheLayersThatDiffer) {
  for (u32 handler : std::vector<u32>{em::em07_action_stance1_loop::address, em::em07_action_stance1_loop_capped::address}) {
    SCOPED_TRACE(handler);
    layers_from = call_log.size();
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1001);
    // Layer 1 is off by one from its code 1201, and layer 2 holds 1001, which is the rest code of
    // layer 0. Both must be restarted, which shows that each layer is compared with its own code.
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 2, 1200);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 4, 1001);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
    run(handler, 0, true);
    EXPECT_EQ(layers(), (std::vector<u32>{1u << 16 | 1201, 2u << 16 | 1401}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 1u);
    EXPECT_EQ(step(), 1u);
    layers_from = call_log.size();
    // The fake sets no motion ids, so the test stores the codes itself; with all three in place a
    // second start must leave every layer alone.
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 2, 1201);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 4, 1401);
    run(handler, 0, true);
    EXPECT_TRUE(layers().empty());
  }
  ends_from = call_log.size();
  run(em::em07_action_stance1_loop::address, 1, true);
  EXPECT_EQ(ends(), 0u);
  run(em::em07_action_stance1_loop::address, 1, false);
  EXPECT_EQ(ends(), 1u);
  EXPECT_EQ(step(), 2u);
}

TEST_F(Em07Group0Test, CappedLoopsEndAfterThirtyCallsOrAtTheMotionsEnd) {
  struct Case {
    u32 handler, stance;
  };
  const Case CASES[] = {{em::em07_action_stance1_loop_capped::address, 1},
                        {em::em07_action_stance0_loop_capped::address, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.stance);
    // The three rest codes are already in place, so the stance-1 start has no layer to change and
    // the case is about the timer only.
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1001);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 2, 1201);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 4, 1401);
    motions_from = call_log.size();
    run(c.handler, 0, true);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 30u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), c.stance);
    EXPECT_EQ(motions(), c.stance == 0 ? std::vector<u32>{12} : std::vector<u32>{});
    ends_from = call_log.size();
    u32 n = 0;
    // The bound of 40 keeps the loop finite if the end never comes.
    while (ends() == 0 && n < 40) {
      run(c.handler, 1, true);
      ++n;
    }
    // Step 0 stores 30 and each waiting call lowers it before the test: the first leaves 29, the
    // 30th leaves 0 and ends the action.
    EXPECT_EQ(n, 30u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0u);
    EXPECT_EQ(step(), 2u);
    // The motion's end first: the countdown keeps the previous call's value.
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 12);
    run(c.handler, 1, false);
    EXPECT_EQ(ends(), 2u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 12u);
    // A countdown already below zero ends at once.
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 0xFFFFFFF0);
    run(c.handler, 1, true);
    EXPECT_EQ(ends(), 3u);
    // Step 5 matches no branch, so the count of ends stays at 3.
    run(c.handler, 5, false);
    EXPECT_EQ(ends(), 3u);
  }
}

TEST_F(Em07Group0Test, DispatchRunsTheCaseOfTheNumber) {
  // The switch jumps through a table in guest memory, which the test fills itself. Entry 0 is the
  // address of the common tail, so number 0 runs no handler and the step stays 0.
  const u32 cases[8] = {0x09d1f224, 0x09d1f1bc, 0x09d1f1cc, 0x09d1f1dc, 0x09d1f1ec, 0x09d1f1fc, 0x09d1f20c, 0x09d1f21c};
  for (u32 n = 0; n < 8; ++n) psp_store_u32(EM07_GROUP0_CASES + 4 * n, cases[n]);
  struct Case {
    u32 record;  // 0: the rest layers
    u32 timer;
  };
  // Handlers 6 and 7 share the motions of 1 and 4; the timer of 30 tells the capped ones from the
  // plain ones.
  const Case CASES[8] = {{0, 0}, {0, 0}, {6, 0}, {8, 0}, {12, 0}, {15, 0}, {0, 30}, {12, 30}};
  for (u32 n = 0; n < 8; ++n) {
    SCOPED_TRACE(n);
    motions_from = call_log.size();
    layers_from = call_log.size();
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 0);
    // The step goes back to 0 for each number, so the chosen handler takes its start branch and
    // shows itself by what it starts.
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 0);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, n);
    reg(R_A0) = MONSTER;
    call(em::em07_group0_action_dispatch::address);
    EXPECT_EQ(step(), n == 0 ? 0u : 1u);
    EXPECT_EQ(motions(), CASES[n].record != 0 ? std::vector<u32>{CASES[n].record} : std::vector<u32>{});
    // The fake leaves the motion ids as they were, so number 6 finds the same three layers to
    // start as number 1 did.
    EXPECT_EQ(layers().size(), n == 1 || n == 6 ? 3u : 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), CASES[n].timer);
  }
  // 8 is the first number outside the table and 200 one far beyond it. Both must skip the table
  // load and go straight to the tail, since only eight entries exist.
  for (u32 n : {8u, 200u}) {
    SCOPED_TRACE(n);
    motions_from = call_log.size();
    layers_from = call_log.size();
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 0);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, n);
    reg(R_A0) = MONSTER;
    call(em::em07_group0_action_dispatch::address);
    EXPECT_EQ(step(), 0u);
    EXPECT_TRUE(motions().empty());
    EXPECT_TRUE(layers().empty());
  }
}

}  // namespace
