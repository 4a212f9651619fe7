// The plain em54 action handlers and the air action end: each start's state byte, starting bit
// and motion, the wait for layer 0's end, the step after it, and the air end's writes and changes.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em54;
namespace gt = game::game_task;

// Drives the handlers one frame at a time on a fixed guest address. The fakes stand in for the
// motion start and the action end, check the arguments they receive and record them in the
// fixture's fields, which the tests read back after each call. Step, state byte and flags are
// written to guest memory beforehand, so a handler's result depends on that memory and its
// registers.
constexpr u32 ACTOR = 0x08C00000;

class Em54PlainActionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 0u);
      motion = reg(R_A1);
      blend = reg(R_A3);
      // The state byte is sampled inside the motion call, because its value after the handler
      // cannot show whether it was written before or after the motion.
      selector_at_motion = psp_load_u8(ACTOR + GAME_ACTOR_GROUND);
    });
    fake_fn(em::psp_func_09D211F8::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0u);
      ++ends;
    });
  }
  // Storing the step byte first makes one call equal one frame at that step, with no need to play
  // the frames before it.
  void run(u32 entry, u32 step) {
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, step);
    reg(R_A0) = ACTOR;
    call(entry);
  }
  u32 motion = 0, blend = 0, selector_at_motion = 0, ends = 0;
};

TEST_F(Em54PlainActionsTest, StartsAndEnds) {
  struct Case {
    u32 entry, motion, blend, selector, selector_at_motion;
    bool clears_bit;
    u32 step_after_end;
  };
  // Entering state 1 is the row where the motion call still sees the preset 9, since that handler
  // writes its state afterwards; the others have already stored 0.
  const Case CASES[] = {
      {em::em54_enter_state_1::address, 11, 0, 1, 9, true, 2},
      {em::em54_play_motion_31::address, 31, 0, 0, 0, true, 2},
      {em::em54_play_motion_34::address, 34, 0, 0, 0, true, 1},
      {em::em54_play_motion_70::address, 70, 0, 0, 0, false, 2},
      {em::em54_play_motion_70_b::address, 70, 0, 0, 0, false, 2},
      {em::em54_play_motion_15::address, 15, 0, 0, 0, true, 2},
      {em::em54_play_motion_31_b::address, 31, 0, 0, 0, true, 2},
      {em::em54_recover_motion_17::address, 17, 146, 0, 0, true, 2},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.motion);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 9);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x7);
    // Cleared so that a handler that starts no motion cannot pass on the number left by the
    // previous row, as two neighbouring rows both expect 70.
    motion = 0;
    run(c.entry, 0);
    EXPECT_EQ(motion, c.motion);
    EXPECT_EQ(blend, c.blend);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), c.selector);
    EXPECT_EQ(selector_at_motion, c.selector_at_motion);
    // The starting bit is 0x2: 0x7 becomes 0x5 when it is cleared, and the neighbouring bits must
    // survive.
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), c.clears_bit ? 0x5u : 0x7u);
    // the start does not wait; a running motion keeps the step
    ends = 0;
    psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, 1);
    run(c.entry, 1);
    EXPECT_EQ(ends, 0u);
    // Bit 0 alone marks the layer as running, so 0xFFFE, with every other bit set, must count as
    // ended.
    psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, 0xFFFE);
    run(c.entry, 1);
    EXPECT_EQ(ends, 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES), c.step_after_end);
    run(c.entry, 3);  // an unknown step does nothing
    EXPECT_EQ(ends, 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES), 3u);
  }
}

TEST_F(Em54PlainActionsTest, TheAirActionEnd) {
  std::vector<u32> changes;
  fake_fn(gt::actor_change_action_seeded::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 2u);
    changes.push_back(reg(R_A2));
  });
  // 0x101 has the low byte 1 and so must act as selector 1, while 2 makes the three writes but
  // requests no action.
  for (u32 selector : {1u, 0u, 2u, 0x101u}) {
    SCOPED_TRACE(selector);
    changes.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 0);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 0);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.5f);
    reg(R_A0) = ACTOR;
    reg(R_A1) = selector;
    call(em::em54_air_action_end::address);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
    const std::vector<u32> expected = (selector & 0xFF) == 1 ? std::vector<u32>{3} : selector == 0 ? std::vector<u32>{2} : std::vector<u32>{};
    EXPECT_EQ(changes, expected);
  }
}

}  // namespace
