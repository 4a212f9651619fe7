// The em07 motion-chain actions of group 4 and the stage actions of group 3: motions started per
// step, the frame tests, the hold, the push and the stage writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em07.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em07/em07_monster.h"

namespace {

namespace em = game::em07;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Drives the chain and stage handlers one update at a time on a monster in guest memory, with the
// engine calls they make replaced by fakes. Each fake appends a word to one ordered log, so a
// comparison checks the order of the calls as well as their presence. run() plants the step, the
// running bit and the answer of the frame tests, calls the handler, and the test then reads back
// the step, the log and the bytes written. The log grows until a test clears it, so an expected
// list covers all updates since the last clear.
constexpr u32 MONSTER = 0x08C00000, GAME_STATE = 0x08CB0000;
using Log = std::vector<std::string>;

class Em07ChainActionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em07::kit_register_module);
    // The stage-3 action loads this pointer and ors its bit into the byte behind it, so it has to
    // name writable guest memory before any handler runs.
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    fake_fn(gt::actor_set_motion::address, [this] { log.push_back("m" + std::to_string(reg(R_A1))); });
    fake_fn(gt::actor_begin_action::address, [this] { log.push_back("begin"); });
    fake_fn(em::em07_end_action::address, [this] {
      // The stance byte is read during the call, so the word shows what was stored before the
      // hand-over: motions 62 and 15 start with 0 yet must log finish1.
      log.push_back("finish" + std::to_string(psp_load_u8(MONSTER + GAME_ACTOR_GROUND)));
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("reached" + std::to_string(static_cast<int>(guest_regs.f[12])));
      reg(R_V0) = frame_hit;
    });
    // Logs another word than the test above, so a handler that asks the wrong one of the two frame
    // tests fails on its log.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("crossed" + std::to_string(static_cast<int>(guest_regs.f[12])));
      reg(R_V0) = frame_hit;
    });
    fake_fn(em::em07_area_point_effects_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back("effects");
    });
  }
  // Bit 0 of the layer flags stands for a running layer-0 motion. The step is planted on every
  // call, so an update does not depend on where the previous one left it.
  void run(u32 h, u32 step, bool running, u32 hit = 0) {
    frame_hit = hit;
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step);
    psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, running ? 1 : 0);
    reg(R_A0) = MONSTER;
    call(h);
  }
  u32 step() const { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  Log log;
  u32 frame_hit = 0;
};

TEST_F(Em07ChainActionsTest, ChainsPlayTheirMotionsInTurn) {
  struct Case {
    u32 handler;
    std::vector<std::pair<u32, bool>> calls;  // (step, motion running) per update; frame tests hit
    std::vector<u32> after;                   // the step after each update
    Log log;
    u32 last_step;
  };
  const Case CASES[] = {
      {em::em07_action_play_62::address, {{0, true}, {1, true}, {1, false}}, {1, 1, 2}, {"m62", "begin", "finish0"}, 2},
      {em::em07_action_play_68::address, {{0, true}, {1, false}}, {1, 2}, {"m68", "begin", "finish1"}, 2},
      {em::em07_action_play_62_15::address, {{0, true}, {1, false}, {2, true}, {2, false}}, {1, 2, 2, 3},
       {"m62", "begin", "m15", "finish1"}, 3},
      {em::em07_action_play_68_60_61::address, {{0, true}, {1, true}, {2, false}, {3, false}}, {1, 2, 3, 4},
       {"m68", "begin", "reached28", "m60", "m61", "finish1"}, 4},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.handler);
    log.clear();
    // No handler writes 9, so the digit after finish can only come from a stance the handler
    // stored itself.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 9);
    for (size_t k = 0; k < c.calls.size(); ++k) {
      run(c.handler, c.calls[k].first, c.calls[k].second, 1);
      EXPECT_EQ(step(), c.after[k]) << k;
    }
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(step(), c.last_step);
    log.clear();
    // Step 7 lies past the last step of each chain (4 at most), so no branch matches and nothing
    // may be called, even with the motion ended and the frame test hit.
    run(c.handler, 7, false, 1);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Em07ChainActionsTest, FrameTestMissWaits) {
  run(em::em07_action_play_68_60_61::address, 1, true, 0);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(log, (Log{"reached28"}));
}

TEST_F(Em07ChainActionsTest, HoldWaitsThreeHundredUpdates) {
  const u32 h = em::em07_action_play_68_60_hold_61::address;
  run(h, 0, true);
  log.clear();
  run(h, 1, true, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log, (Log{"reached28", "m60"}));
  run(h, 2, false);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 300u);
  u32 n = 0;
  log.clear();
  // The bound of 400 only keeps the loop finite should the step never leave 3.
  while (step() == 3 && n < 400) {
    // The motion counts as running throughout: the hold depends on the timer alone.
    run(h, 3, true);
    if (step() == 3) psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 3);
    ++n;
  }
  // The timer is lowered before it is tested: the first update leaves 299, the 300th leaves 0 and
  // starts motion 61 in that same update.
  EXPECT_EQ(n, 300u);
  EXPECT_EQ(log, (Log{"m61"}));
  run(h, 4, true);
  EXPECT_EQ(step(), 4u);
  run(h, 4, false);
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(log, (Log{"m61", "finish1"}));
}

TEST_F(Em07ChainActionsTest, MovePushesAlongTheFacingUntilFrame46) {
  const u32 h = em::em07_action_move_63::address;
  fake_fn(eb::actor_clear_velocity_acceleration::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    for (u32 k = 0; k < 28; k += 4) psp_store_u32(MONSTER + GAME_ACTOR_VELOCITY + k, 0);
    log.push_back("clear");
  });
  u32 moves = 0;
  fake_fn(gt::actor_move_by_velocity::address, [&] {
    EXPECT_EQ(psp_load_u32(reg(R_A1) + 4), 0x2222u);
    EXPECT_EQ(psp_load_u32(reg(R_A1)), 0u);
    EXPECT_EQ(psp_load_u32(reg(R_A1) + 8), 0u);
    ++moves;
  });
  psp_store_float(MONSTER + GAME_ACTOR_VELOCITY, 5.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x2222);
  run(h, 0, true);
  EXPECT_EQ(log, (Log{"m63", "begin", "clear"}));
  // Compared as a bit pattern, so the speed must match exactly and not just within a tolerance.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_VELOCITY + 8), 0xC1D74DEAu);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_VELOCITY), 0.0f);
  run(h, 1, true, 0);
  EXPECT_EQ(moves, 1u);
  EXPECT_EQ(step(), 1u);
  // The move comes before the frame test, so the update that reaches frame 46 still pushes once
  // more and then advances.
  run(h, 1, true, 1);
  EXPECT_EQ(moves, 2u);
  EXPECT_EQ(step(), 2u);
  // With the gate set, step 1 leaves before both the move and the frame test, so even a planted
  // hit changes nothing. Step 2 does not look at the gate and ends with it still set.
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 1);
  log.clear();
  run(h, 1, true, 1);
  EXPECT_EQ(moves, 2u);
  EXPECT_TRUE(log.empty());
  run(h, 2, false);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log, (Log{"finish1"}));
}

TEST_F(Em07ChainActionsTest, StageActionsRecordTheStageAtFrame210) {
  struct Case {
    u32 handler, stage, network;
    u32 stage_after, bit_after;
  };
  // A stage_after of 7 is the planted value left alone when the controlled byte is 0. The bit does
  // not depend on that byte: stage 3 turns 0x40 into 0x41 in both rows.
  const Case CASES[] = {{em::em07_action_area_stage_2::address, 2, 1, 2, 0x40},
                        {em::em07_action_area_stage_2::address, 2, 0, 7, 0x40},
                        {em::em07_action_area_stage_3::address, 3, 1, 3, 0x41},
                        {em::em07_action_area_stage_3::address, 3, 0, 7, 0x41}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.stage * 10 + c.network);
    log.clear();
    psp_store_u8(MONSTER + EM07_MONSTER_STATE_A, 7);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c.network);
    psp_store_u8(GAME_STATE + GAME_STATE_BYTE_1049, 0x40);
    run(c.handler, 0, true);
    EXPECT_EQ(log, (Log{"m10"}));  // no actor_begin_action for group 3
    run(c.handler, 1, true, 0);
    EXPECT_EQ(psp_load_u8(MONSTER + EM07_MONSTER_STATE_A), 7u);
    // A hit records the stage and plays the effects but leaves the step at 1; only the end of the
    // motion advances it.
    run(c.handler, 1, true, 1);
    EXPECT_EQ(psp_load_u8(MONSTER + EM07_MONSTER_STATE_A), c.stage_after);
    EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_BYTE_1049), c.bit_after);
    EXPECT_EQ(step(), 1u);
    run(c.handler, 1, false, 0);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(log, (Log{"m10", "crossed210", "crossed210", "effects", "crossed210", "finish1"}));
  }
}

}  // namespace
