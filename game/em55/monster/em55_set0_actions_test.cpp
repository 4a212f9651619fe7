// Action set 0 of em55: the dispatch by action number, the resting actions' layer and blend
// choices, the single-motion actions' hold bytes and selectors, and the timed actions' ends.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em55.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em55/globals.h"

namespace {

namespace em = game::em55;
namespace gt = game::game_task;

// Drives the set-0 handlers one update at a time on a monster record in guest memory. The engine's
// motion calls and em55_return_to_rest are fakes that record their arguments, so nothing plays and
// no fake moves the step byte. Tests choose the step, the timer and the running flag themselves,
// call the handler, then compare the recorded motions and the bytes it left. Records pile up
// across calls, so loops clear them before each case.
constexpr u32 MONSTER = 0x08C00000;

// Defaulted equality lets a test compare whole lists of started motions, order included.
struct Motion {
  u32 code, blend, layer;
  bool operator==(const Motion&) const = default;
};

class Em55Set0ActionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em55::kit_register_module);
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A3), 0u);
      // 99 stands in for the layer, which this call does not take; it cannot clash with the real
      // layers 0 to 2.
      motions.push_back({reg(R_A1), reg(R_A2), 99});
    });
    fake_fn(gt::actor_set_layer_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A3), 0u);
      // The layer is the fifth argument and so arrives in t0, not in an a register.
      motions.push_back({reg(R_A1), reg(R_A2), reg(R_T0)});
    });
    // The selector is read at the moment of the call, which proves that a handler stored it before
    // handing over and not afterwards.
    fake_fn(em::em55_return_to_rest::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      rest_selectors.push_back(psp_load_u8(MONSTER + GAME_ACTOR_GROUND));
    });
  }

  void run(u32 address) {
    reg(R_A0) = MONSTER;
    call(address);
  }
  void set_step(u32 step) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step); }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  // Bit 0 of the layer flags is the only difference between the two values; while it is set, the
  // handlers treat the motion as still running.
  void running(bool on) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, on ? 0x8003 : 0x8002); }

  std::vector<Motion> motions;
  std::vector<u32> rest_selectors;
};

TEST_F(Em55Set0ActionsTest, DispatchRunsTheHandlerOfTheNumber) {
  const u32 blocks[8] = {0x09d1b6cc, 0x09d1b6dc, 0x09d1b6ec, 0x09d1b6fc, 0x09d1b70c, 0x09d1b71c, 0x09d1b72c, 0x09d1b73c};
  // The dispatcher jumps through this guest table, so the test has to fill it with the addresses
  // of the case blocks.
  for (u32 n = 0; n < 8; ++n) psp_store_u32(EM55_SET0_CASES + 4 * n, blocks[n]);
  // Each handler's first step starts its own motion (the layered ones layer 0's 1001 first).
  const u32 first_motion[10] = {0, 1001, 30, 6, 35, 15, 1001, 12, 0, 0};
  // 8 and 9 lie past the table, and no entry is written for them: the dispatcher must turn them
  // away before it reads one.
  for (u32 n = 0; n < 10; ++n) {
    motions.clear();
    set_step(0);
    // Cleared in each pass, so a 30 found afterwards can only come from the handler just run.
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 0);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, n);
    run(em::em55_action_set0_dispatch::address);
    if (first_motion[n] == 0) {
      EXPECT_TRUE(motions.empty()) << n;
      EXPECT_EQ(step(), 0u) << n;
    } else {
      ASSERT_FALSE(motions.empty()) << n;
      // Only the first record is compared, because a layered rest may start up to three motions.
      EXPECT_EQ(motions[0].code, first_motion[n]) << n;
      EXPECT_EQ(step(), 1u) << n;
    }
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), n == 6 || n == 7 ? 30u : 0u) << n;
  }
}

TEST_F(Em55Set0ActionsTest, NoActionChangesNothing) {
  set_step(0);
  run(em::em55_no_action::address);
  EXPECT_EQ(step(), 0u);
}

TEST_F(Em55Set0ActionsTest, LayeredRestStartsOnlyTheLayersThatDiffer) {
  const u32 entries[2] = {em::em55_rest_layered::address, em::em55_rest_layered_timed::address};
  for (u32 entry : entries) {
    // The rest codes are 1001 + 200 x layer, so 1001, 1201 and 1401. The third case misses by one
    // on either side, 1202 and 1400, to show that only an exact match keeps a layer from being
    // restarted.
    const struct {
      u32 l0, l1, l2;
      std::vector<Motion> started;
    } cases[] = {
        {1001, 1201, 1401, {}},
        {1030, 1201, 1401, {{1001, 10, 0}}},
        {1001, 1202, 1400, {{1201, 10, 1}, {1401, 10, 2}}},
        {0, 0, 0, {{1001, 10, 0}, {1201, 10, 1}, {1401, 10, 2}}},
    };
    for (const auto& c : cases) {
      motions.clear();
      set_step(0);
      psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
      // 0xF must become 0xD: beginning an action clears the bit of value 2 and leaves the others.
      psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xF);
      psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, c.l0);
      psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 2, c.l1);
      psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 4, c.l2);
      run(entry);
      EXPECT_EQ(motions, c.started) << c.l0;
      EXPECT_EQ(step(), 1u);
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 1u);
      EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xDu);
    }
  }
  // The timed rest is the last entry of the loop and the only one of the two that sets the timer.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 30u);
}

TEST_F(Em55Set0ActionsTest, RestsEndWhenTheMotionFinishes) {
  const u32 entries[2] = {em::em55_rest_layered::address, em::em55_rest_motion_30::address};
  for (u32 entry : entries) {
    rest_selectors.clear();
    set_step(1);
    running(true);
    run(entry);
    EXPECT_EQ(step(), 1u);
    EXPECT_TRUE(rest_selectors.empty());
    running(false);
    run(entry);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(rest_selectors.size(), 1u);
    run(entry);  // step 2: nothing
    // The motion still reads as finished here, so it is the step alone that keeps the handler from
    // ending the action again.
    set_step(7);
    run(entry);
    EXPECT_EQ(rest_selectors.size(), 1u);
    EXPECT_EQ(step(), 7u);
  }
  EXPECT_TRUE(motions.empty());
}

TEST_F(Em55Set0ActionsTest, RestMotion30BlendsOutOfItsLeadIns) {
  const struct {
    // The neighbours 1042, 1046 and 1032 pin the edges of the two code ranges that blend over 12
    // frames.
    u32 code, blend;
  } cases[] = {{1043, 12}, {1044, 12}, {1045, 12}, {1030, 12}, {1031, 12}, {1001, 0}, {1042, 0}, {1046, 0}, {1032, 0}};
  for (const auto& c : cases) {
    motions.clear();
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 1);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 2);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, c.code);
    run(em::em55_rest_motion_30::address);
    EXPECT_EQ(motions, (std::vector<Motion>{{30, c.blend, 99}})) << c.code;
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0u);
  }
}

TEST_F(Em55Set0ActionsTest, SingleMotionActions) {
  const struct {
    u32 entry, motion, start_selector, end_selector;
  } cases[] = {{em::em55_play_motion_6::address, 6, 0, 0},
               {em::em55_play_motion_35::address, 35, 1, 1},
               {em::em55_play_motion_15::address, 15, 0, 1}};
  for (const auto& c : cases) {
    motions.clear();
    rest_selectors.clear();
    set_step(0);
    // Starts from the opposite selector, so the handler must really write its own.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 1 - c.start_selector);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 6);
    run(c.entry);
    EXPECT_EQ(motions, (std::vector<Motion>{{c.motion, 0, 99}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), c.start_selector);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 4u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 5u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 5u);
    running(true);
    run(c.entry);
    EXPECT_EQ(step(), 1u);
    running(false);
    run(c.entry);
    EXPECT_EQ(step(), 2u);
    // Motion 35 ends with 1 because it began with 1; motion 15 begins with 0 and switches to 1
    // just before the rest call.
    EXPECT_EQ(rest_selectors, (std::vector<u32>{c.end_selector}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 0u);
    run(c.entry);  // step 2 still holds
    // The hold is written before the step is looked at, so an update at step 2 puts the 5s back
    // although it does nothing else.
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 5u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 5u);
    EXPECT_EQ(rest_selectors.size(), 1u);
    EXPECT_EQ(motions.size(), 1u);
  }
}

TEST_F(Em55Set0ActionsTest, Motion12TimedStarts) {
  set_step(0);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 1);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 3);
  run(em::em55_play_motion_12_timed::address);
  EXPECT_EQ(motions, (std::vector<Motion>{{12, 0, 99}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 30u);
}

TEST_F(Em55Set0ActionsTest, TimedActionsEndOnTheMotionsEndOrThe30thUpdate) {
  const u32 entries[2] = {em::em55_rest_layered_timed::address, em::em55_play_motion_12_timed::address};
  for (u32 entry : entries) {
    // Runs on: ends on the update that reads the timer as 1.
    rest_selectors.clear();
    set_step(1);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 30);
    running(true);
    // 29 updates take the timer from 30 to 1. The 30th reads 1, stores 0 and ends the action.
    for (u32 i = 1; i < 30; ++i) {
      run(entry);
      ASSERT_EQ(step(), 1u) << i;
    }
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 1u);
    EXPECT_TRUE(rest_selectors.empty());
    run(entry);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0u);
    EXPECT_EQ(rest_selectors.size(), 1u);
    run(entry);
    EXPECT_EQ(rest_selectors.size(), 1u);
    // A negative timer ends at once too.
    set_step(1);
    // Read as signed this is -16, below the limit of 2; an unsigned comparison would let the
    // action run on.
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 0xFFFFFFF0u);
    run(entry);
    EXPECT_EQ(step(), 2u);
    // The motion's end: at once, the timer untouched.
    set_step(1);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 30);
    running(false);
    run(entry);
    EXPECT_EQ(step(), 2u);
    // A finished motion skips the countdown, so the timer keeps its 30.
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 30u);
    // One rest call for each of the three endings: timer run out, negative timer, motion finished.
    EXPECT_EQ(rest_selectors.size(), 3u);
  }
}

}  // namespace
