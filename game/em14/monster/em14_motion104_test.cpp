// The em14 group-7 action: the start of motion 104 (or not, when it already runs), the gate and
// the frame-100 rule for the marker bytes, and the hand-over to (0, 1) at the motion's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em14.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em14;
namespace gt = game::game_task;
namespace eb = game::eboot;

using Log = std::vector<std::string>;

// Steps em14_action_motion104 one call at a time with its three callees faked. run() sets the step
// byte, clears the marker bytes, makes the call and returns the log of the callees reached,
// checking on the way that the gauge and lockout bytes are 2 whatever the step. Tests set the
// gate, the motion id, the layer flags and the frame test's answer beforehand, since run() leaves
// those alone.
constexpr u32 MONSTER = 0x08C00000;

class Em14Motion104Test : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em14::kit_register_module);
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      clear_marks();
      log.push_back("motion " + std::to_string(reg(R_A1)));
    });
    // The stack checks pin the 16-byte frame: at this call sp is 16 below its start and the return
    // address lies at +12.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 100.0f);
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 16);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
      clear_marks();
      log.push_back("reached?");
      reg(R_V0) = reached;
    });
    fake_fn(em::em14_enter_action_0_1::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back("enter 0 1");
    });
  }
  // The fakes clear the marker bytes, so a test sees which writes come after them.
  void clear_marks() {
    psp_store_u8(MONSTER + GAME_ACTOR_SLOPE_HOLD, 0);
    psp_store_u8(MONSTER + GAME_ACTOR_ENTRY_REFUSED, 0);
  }
  // Resets the log and the four marker bytes, so the marks a test reads back come from this one
  // call.
  Log run(u32 step) {
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    psp_store_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT, 0);
    clear_marks();
    reg(R_A0) = MONSTER;
    reg(R_A1) = 16;
    call(em::em14_action_motion104::address);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 2u);
    return log;
  }
  bool marks_held() {
    return psp_load_u8(MONSTER + GAME_ACTOR_SLOPE_HOLD) == 2 && psp_load_u8(MONSTER + GAME_ACTOR_ENTRY_REFUSED) == 2;
  }
  Log log;
  u32 reached = 0;
};

// Bit 1 of the collision flags is cleared: 0xFFFFFFFF becomes 0xFFFFFFFD. The gate is open, yet
// the ground byte ends at 4, because a fresh motion start does not look at the gate.
TEST_F(Em14Motion104Test, Step0StartsMotion104) {
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1003);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 0);
  EXPECT_EQ(run(0), Log{"motion 104"});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 4u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
  EXPECT_TRUE(marks_held());  // written again after the motion start
}

// Code 1104 means record 104 already plays, so no motion call is logged. Only gate 0 counts as
// open and gives ground byte 0; 1 and 0xFF both give 4.
TEST_F(Em14Motion104Test, Step0KeepsARunningMotion1104AndFollowsTheGate) {
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1104);
  for (u32 gate : {0u, 1u, 0xFFu}) {
    SCOPED_TRACE(gate);
    psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, gate);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 7);
    psp_store_u8(MONSTER + GAME_ACTOR_FRAME_MARK, 0);
    EXPECT_EQ(run(0), Log{});
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), gate == 0 ? 0u : 4u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES), 1u);
    EXPECT_TRUE(marks_held());
  }
}

TEST_F(Em14Motion104Test, Step1HoldsMarksUntilFrame100) {
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 1);  // still running
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 0);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 7);
  reached = 0;
  EXPECT_EQ(run(1), Log{"reached?"});
  EXPECT_TRUE(marks_held());
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  // With frame 100 reached the marks are not written again after the test, so the fake's zeros
  // remain; the running motion still keeps step 1.
  reached = 1;
  EXPECT_EQ(run(1), Log{"reached?"});
  EXPECT_FALSE(marks_held());
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES), 1u);
  // A closed gate skips the test; the per-call writes still hold the marks.
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 1);
  EXPECT_EQ(run(1), Log{});
  EXPECT_TRUE(marks_held());
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 4u);
}

// 0xFFFE has bit 0 clear, which ends layer 0 whatever the other bits say. The step is set to 2
// before the hand-over and the fake does not touch it, so 2 is what remains.
TEST_F(Em14Motion104Test, Step1HandsOverWhenTheMotionEnds) {
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 0xFFFE);
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 1);
  psp_store_u8(MONSTER + GAME_ACTOR_FRAME_MARK, 1);
  EXPECT_EQ(run(1), Log{"enter 0 1"});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 0u);
}

// Steps other than 0 and 1 take neither branch, so the ground byte keeps its 7 and no callee runs.
TEST_F(Em14Motion104Test, LaterStepsOnlyWriteTheMarks) {
  for (u32 step : {2u, 3u, 0xFFu}) {
    SCOPED_TRACE(step);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 7);
    EXPECT_EQ(run(step), Log{});
    EXPECT_TRUE(marks_held());
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES), step);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 7u);
  }
}

}  // namespace
