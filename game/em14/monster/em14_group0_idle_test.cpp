// The em14 group-0 idle, gated and spawning actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em14.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em14;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the idle, gated and spawning handlers one call at a time against a monster laid out in
// guest memory, with the functions they call replaced by fakes. Each fake checks its argument
// registers and appends a line to a log, so a test compares what one call did and in what order.
// The step byte, timer and flags stay in guest memory between calls, so a test walks an action by
// calling it again, or jumps into it by writing the step first.
constexpr u32 MONSTER = 0x08C00000, MANAGER = 0x08CD0000, JOINT = 0x08CE0000;
using V = std::vector<std::string>;

class Em14Group0IdleTest : public GuestTest {
 protected:
  // The manager pointer must be in place before the spawn step runs: the handler loads it from
  // TASK_OBJECT_MANAGER_PTR, and the spawn fake compares it with MANAGER.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em14::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    // The step byte is read during the call, so "@1" in the log shows that the step was written
    // before the motion was started.
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      order.push_back("motion " + std::to_string(reg(R_A1)) + " @" + std::to_string(step()));
    });
    // The layer index is the fifth argument and so arrives in T0, after A0 to A3.
    fake_fn(gt::actor_set_layer_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 10u);
      EXPECT_EQ(reg(R_A3), 0u);
      order.push_back("layer " + std::to_string(reg(R_T0)) + " " + std::to_string(reg(R_A1)));
    });
    fake_fn(em::em14_enter_action_0_1::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back("end @" + std::to_string(step()));
    });
    // V0 has to point at readable floats, because the handler loads matrix rows through it as soon
    // as this returns.
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 34u);
      reg(R_V0) = JOINT;
      order.push_back("joint");
    });
    // The point lies in the handler's own stack frame, so it is copied out here, while that frame
    // is still open.
    fake_fn(gt::spawn_task_object_07::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), MONSTER);
      EXPECT_EQ(reg(R_A3), 8u);
      point[0] = psp_load_float(reg(R_A2));
      point[1] = psp_load_float(reg(R_A2) + 4);
      point[2] = psp_load_float(reg(R_A2) + 8);
      order.push_back("spawn");
      reg(R_V0) = 0;
    });
    fake_fn(gt::actor_emit_object_and_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), 0u);
      order.push_back("emit");
    });
  }

  static u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  static void set_step(u32 s) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s); }
  static u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }

  // A0 is set again for every call because the handlers reuse it for their own calls; clearing the
  // log leaves just this call's lines.
  V run(u32 f) {
    order.clear();
    reg(R_A0) = MONSTER;
    call(f);
    return order;
  }

  V order;
  f32 point[3] = {};
};

TEST_F(Em14Group0IdleTest, IdleLayersComparedWithTheirOwnCodes) {
  // The last row has layers 1 and 2 already on the motions the handler starts, 1201 and 1401. They
  // are started again, because the handler compares them with 1101 and 1201; the first row holds
  // those codes and starts nothing.
  const struct {
    u32 l0, l1, l2;
    V calls;
  } cases[] = {{1001, 1101, 1201, {}},
               {0, 0, 0, {"layer 0 1001", "layer 1 1201", "layer 2 1401"}},
               {1001, 1201, 1401, {"layer 1 1201", "layer 2 1401"}}};
  for (const auto& c : cases) {
    set_step(0);
    // 0x43 has bit 1 set; the start clears that bit alone, which gives 0x41.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x43);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, c.l0);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 2, c.l1);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 4, c.l2);
    EXPECT_EQ(run(em::em14_act_idle_layers_timed::address), c.calls);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x41u);
  }
}

TEST_F(Em14Group0IdleTest, IdleTimerSetsTheStepByteOnceRunOut) {
  // Starting at step 1 passes over the start, which does not write the timer; the count has to be
  // supplied from outside the handler.
  set_step(1);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 2);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
  run(em::em14_act_idle_layers_timed::address);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 0u);
  run(em::em14_act_idle_layers_timed::address);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
  // Clearing the flag by hand shows that the next call writes it again: the timer goes from 0 to
  // 0xFFFFFFFF, which is -1 when signed and still counts as run out.
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
  run(em::em14_act_idle_layers_timed::address);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
  EXPECT_EQ(timer(), 0xFFFFFFFFu);
  EXPECT_EQ(step(), 1u);
  // Step 2 matches neither branch, so nothing is counted or flagged.
  set_step(2);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
  EXPECT_EQ(run(em::em14_act_idle_layers_timed::address), V{});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 0u);
}

TEST_F(Em14Group0IdleTest, GatedMotionEndsOnlyWhileControlled) {
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
  EXPECT_EQ(run(em::em14_act_motion1_gated::address), V{"motion 1 @1"});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(run(em::em14_act_motion1_gated::address), V{});  // not controlled
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  // Now controlled, the monster is held back by layer 0 alone, which still runs while bit 0 of its
  // flags is set.
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 1);
  EXPECT_EQ(run(em::em14_act_motion1_gated::address), V{});
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 0);
  EXPECT_EQ(run(em::em14_act_motion1_gated::address), V{"end @2"});
  // The end left the step at 2, which no branch handles, so the action is not ended twice.
  EXPECT_EQ(run(em::em14_act_motion1_gated::address), V{});
}

TEST_F(Em14Group0IdleTest, Motion114SpawnsOnceAndWaits240) {
  EXPECT_EQ(run(em::em14_act_motion114_spawn::address), V{"motion 114 @1"});
  EXPECT_EQ(timer(), 240u);
  // The values 1 to 16 make every matrix float distinct, so a wrong row or column changes the
  // point.
  for (u32 k = 0; k < 16; ++k) {
    psp_store_float(JOINT + 4 * k, static_cast<f32>(k + 1));
  }
  EXPECT_EQ(run(em::em14_act_motion114_spawn::address), (V{"joint", "spawn", "emit"}));
  // row 3 + 270 x row 2 + 270 x row 1, over three floats.
  EXPECT_EQ(point[0], 13.0f + 270.0f * 9.0f + 270.0f * 5.0f);
  // The first coordinate is 13 + 2430 + 1350 = 3793; this one is 14 + 2700 + 1620 = 4334. Whole
  // numbers this small are exact in a float, so plain equality holds.
  EXPECT_EQ(point[1], 14.0f + 270.0f * 10.0f + 270.0f * 6.0f);
  EXPECT_EQ(point[2], 15.0f + 270.0f * 11.0f + 270.0f * 7.0f);
  EXPECT_EQ(step(), 2u);
  // The spawning call goes on to the count, so it already uses up one of the 240.
  EXPECT_EQ(timer(), 239u);
  // These 238 calls take the timer from 239 to 1; the next call finds 1 and starts motion 115, the
  // 240th call after the start.
  for (u32 k = 0; k < 238; ++k) ASSERT_EQ(run(em::em14_act_motion114_spawn::address), V{}) << k;
  EXPECT_EQ(run(em::em14_act_motion114_spawn::address), V{"motion 115 @3"});
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 1);
  EXPECT_EQ(run(em::em14_act_motion114_spawn::address), V{});
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 0);
  EXPECT_EQ(run(em::em14_act_motion114_spawn::address), V{"end @4"});
  EXPECT_EQ(run(em::em14_act_motion114_spawn::address), V{});
}

// The wait ends only when the timer reads exactly 1 before the decrement. From 0 it wraps, and
// five calls leave 0xFFFFFFFB with the step unchanged, unlike the idle timer, whose signed test
// accepts 0 and below.
TEST_F(Em14Group0IdleTest, Motion114CountPastZeroNeverStarts115) {
  set_step(2);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 0);
  for (u32 k = 0; k < 5; ++k) EXPECT_EQ(run(em::em14_act_motion114_spawn::address), V{});
  EXPECT_EQ(timer(), 0xFFFFFFFBu);
  EXPECT_EQ(step(), 2u);
}

}  // namespace
