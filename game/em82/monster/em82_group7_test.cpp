// The em82 action group 7: the dispatch and the descent with its fitted fall speed, the sinking,
// the frame marks, the landing, the touch-down and the ground clamp.
#include <gtest/gtest.h>

#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gt = game::game_task;

constexpr u32 MONSTER = 0x08C00000, CAMERA = 0x08C40000;

// Drives the real dispatch and descent code with the guest functions it calls replaced by fakes.
// The fakes check their arguments and most add a short token to log, so one string shows which
// calls a tick made and in what order. Moves and tested frame marks are kept apart in moves and
// marks, which is why a tick that just moves the monster reads as an empty string.
class Em82Group7Test : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    // Touch-down loads the camera address from this global, so the camera fake can check that the
    // pointer was followed.
    psp_store_u32(CAMERA_PTR, CAMERA);
    // The landing test multiplies 630 by this value, so 1.0 puts the threshold 630 above the
    // ground.
    psp_store_float(MONSTER + GAME_ACTOR_SIZE + 4, 1.0f);
    fake_fn(em::em82_end_action::address, [this] {
      // Step 3 does not set a0 before this call; it still holds the monster from the action's
      // entry.
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("done");
    });
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      note("M" + std::to_string(reg(R_A1)));
    });
    fake_fn(eb::actor_clear_velocity_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("still");
    });
    // Stands in for the movement with the vertical part alone: the height changes by the fall
    // speed once per call. The yaw check holds because the action copies the yaw into angle Y
    // before it calls.
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + EM82_MONSTER_ANGLE_SLOTS);
      EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 4), psp_load_u32(MONSTER + GAME_ACTOR_YAW));
      psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y) + psp_load_float(MONSTER + GAME_ACTOR_LIFT_A));
      ++moves;
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      marks += std::to_string(static_cast<int>(guest_regs.f[12])) + ",";
      // Exact comparison is enough, since both sides come from the same literals. The default mark
      // of -1 matches none of 10, 86 and 160, so step 1 repeats until a test sets a mark.
      reg(R_V0) = guest_regs.f[12] == mark ? 1 : 0;
    });
    fake_fn(eb::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), MONSTER);
      note("camera");
    });
  }
  void note(const std::string& s) { log += (log.empty() ? "" : " ") + s; }
  // Runs one frame of the action. The step, timer and fall speed stay in guest memory, so
  // successive ticks walk through the descent; log and marks start afresh but moves keeps
  // counting. The values in s0 and s1 show that the frame restores both registers.
  std::string tick(u32 entry = em::em82_descend_land_action::address) {
    log.clear();
    marks.clear();
    reg(R_A0) = MONSTER;
    reg(R_S0) = 0x50;
    reg(R_S1) = 0x51;
    call(entry);
    EXPECT_EQ(reg(R_S0), 0x50u);
    EXPECT_EQ(reg(R_S1), 0x51u);
    return log;
  }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  void set_step(u32 s) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s); }
  f32 fall() { return psp_load_float(MONSTER + GAME_ACTOR_LIFT_A); }
  f32 height() { return psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y); }
  void set_height(f32 h) { psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, h); }
  f32 mark = -1.0f;
  int moves = 0;
  std::string log, marks;
};

TEST_F(Em82Group7Test, DispatchOnlyAction16) {
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 0.0f);
  // The step is 0 here, so a wrongly dispatched action would log its start and move the step to 1.
  for (u32 n : {0u, 15u, 17u}) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, n);
    EXPECT_EQ(tick(em::em82_action_group7_dispatch::address), "") << n;
    EXPECT_EQ(step(), 0u);
  }
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 16);
  EXPECT_EQ(tick(em::em82_action_group7_dispatch::address), "M15 still");
  EXPECT_EQ(step(), 1u);
}

TEST_F(Em82Group7Test, StartSpeed) {
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
  set_height(1100.0f);  // 1,000 above: h = 0
  // Bit 1 is cleared and bit 0 must survive, hence 0x3 becomes 0x1. The nonzero fillers below make
  // the later zero checks prove a store.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x3);
  psp_store_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG, 7);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 9);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH + 8, 9);
  psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS, 9);
  psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 8, 9);
  EXPECT_EQ(tick(), "M15 still");
  EXPECT_EQ(fall(), -10.0f);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH + 8), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 8), 0u);
  // a little higher: one step of 0.75 covers it
  set_step(0);
  // h = 5, and the first pass adds -10.75, which brings it below 0.
  set_height(1105.0f);
  tick();
  EXPECT_EQ(fall(), -10.75f);
  // h = 20: -10.75 leaves 9.25, -11.5 ends it
  set_step(0);
  set_height(1120.0f);
  tick();
  EXPECT_EQ(fall(), -11.5f);
  // very high: stops at -200.5
  set_step(0);
  // The speed passes -199.75, which is not yet below -200, so one more 0.75 is taken before the
  // loop stops.
  set_height(1.0e6f);
  tick();
  EXPECT_EQ(fall(), -200.5f);
}

TEST_F(Em82Group7Test, SinkLandTouchDown) {
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
  psp_store_float(MONSTER + GAME_ACTOR_SIZE + 4, 2.0f);  // hover below 100 + 1,260
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x4321);
  set_step(1);
  set_height(2000.0f);
  // The move uses -12.25 and the easing by 0.75 follows it.
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, -12.25f);
  EXPECT_EQ(tick(), "");
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(fall(), -11.5f);  // slowed after the move
  EXPECT_EQ(marks, "");       // not low enough: no mark tested
  set_height(1360.0f);        // exactly the hover height: not below
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 0.0f);
  tick();
  EXPECT_EQ(marks, "");
  // The move comes before the height test, so 1360 becomes 1350, below the threshold, and all
  // three marks are tried.
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, -10.0f);
  EXPECT_EQ(tick(), "");
  EXPECT_EQ(fall(), -10.0f);  // not below -10: kept
  EXPECT_EQ(marks, "10,86,160,");
  mark = 86.0f;
  // The move at -10 takes this to 390 first, so the landing speed is fitted from 390 to 100, about
  // -9.67 a frame.
  set_height(400.0f);
  EXPECT_EQ(tick(), "M11");
  EXPECT_EQ(marks, "10,86,");  // stops at the mark that holds
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(fall(), (100.0f - 390.0f) / 30.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 30u);
  psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS, 9);
  psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 8, 9);
  moves = 0;
  // These ticks count the timer from 30 down to 0. Touch-down needs it below 0, so it falls on the
  // 31st tick.
  for (int i = 0; i < 30; ++i) EXPECT_EQ(tick(), "") << i;
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 8), 0u);
  EXPECT_GE(height(), 100.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 9);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  // The clamp can only raise the height, so going from 105 to 100 shows that touch-down itself
  // puts the monster on the ground.
  set_height(105.0f);
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 0.0f);  // the move leaves it above the ground
  EXPECT_EQ(tick(), "M19 camera");
  EXPECT_EQ(moves, 31);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(height(), 100.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  // Bit 0 set means the motion is still running, so step 3 waits without ending the action.
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 1);
  EXPECT_EQ(tick(), "");
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 0);
  EXPECT_EQ(tick(), "done");
  EXPECT_EQ(step(), 4u);
  // Step 4 has no branch of its own, which leaves the clamp as the sole effect.
  set_height(50.0f);
  EXPECT_EQ(tick(), "");
  EXPECT_EQ(height(), 100.0f);  // the clamp on every path
}

// With a fall of 0 the move leaves the height at 90, and (100 - 90) / 30 is positive, which would
// lift the monster. The action falls back to -10 instead, and the clamp raises the height to 100
// in the same tick.
TEST_F(Em82Group7Test, LandingSpeedAtOrBelowGround) {
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
  set_step(1);
  set_height(90.0f);
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 0.0f);
  mark = 10.0f;
  EXPECT_EQ(tick(), "M11");
  EXPECT_EQ(fall(), -10.0f);
  EXPECT_EQ(height(), 100.0f);
}

}  // namespace
