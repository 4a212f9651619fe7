// The ground approach actions: the opening motion by strength, the approach step (turn or timer),
// motion 100 after frame 150, motion 109, and the spin on layer 1 by kind.
#include "game/em17/monster/em17_handler_test_fixture.h"

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
namespace gt = game::game_task;
using namespace em17_test;
using Strings = std::vector<std::string>;

// Drives the three actions one update per run, with their callees replaced by fakes, so the log
// shows which callees ran, in what order and with what a1.
class GroundApproachTest : public Em17Test {
 protected:
  void SetUp() override {
    Em17Test::SetUp();
    logged(gt::actor_set_motion::address, "motion");
    logged(em::em17_end_action::address, "ground");
    // The fake returns arrived as a full word, so a test can set bits above the low byte. The a2
    // check covers the argument passed along with the turn limit.
    logged(gt::actor_approach_step::address, "approach", [this] {
      EXPECT_EQ(guest_regs.r[R_A2], 1u);
      guest_regs.r[R_V0] = arrived;
    });
    logged(gt::actor_kind_hp_fraction::address, "fraction", [this] { guest_regs.f[0] = fraction; });
    logged(eb::actor_layer_motion_timer_update::address, "timer");
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.f[12], 150.0f);
      guest_regs.r[R_V0] = passes;
    });
    // The low eight flag bits start set and the stance starts at 2, so clearing bit 1 shows as
    // 0xFD and the stance store shows as 0.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, 1000);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, 1000);
  }
  void timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  // The fakes read these at call time, so a change takes effect on the next run.
  u32 arrived = 0, passes = 0;
  f32 fraction = 0.3f;
};

TEST_F(GroundApproachTest, OpeningMotionByStrength) {
  struct Case { u16 hp, max; f32 fraction; u32 motion; };
  const Case cases[] = {
      {300, 1000, 0.3f, 2},      // 1000 x 0.3 = 300: equal starts motion 2
      {299, 1000, 0.3f, 10},
      {0xFFFF, 1000, 0.3f, 10},  // -1 hit points
      {5, 10, 0.55f, 2},         // 5.5 truncated to 5
      {4, 10, 0.55f, 10},
      {0, 0x8000, 1.0f, 2},      // -32768 x 1.0: the limit is negative
  };
  // Both actions share the same step 0, so one table serves them. The action with motion 100 opens
  // with 17 whatever the hit points are, so it is not in the list.
  for (u32 fn : {u32{em::em17_action_approach_then_motion_109::address}, u32{em::em17_action_approach_then_spin::address}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.hp << "/" << c.max << " x " << c.fraction);
      log.clear();
      set_step(0);
      psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, c.hp);
      psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, c.max);
      psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
      fraction = c.fraction;
      run(fn);
      EXPECT_EQ(whats(), (Strings{"fraction", "motion"}));
      EXPECT_EQ(log[1].arg, c.motion);
      EXPECT_EQ(step(), 1u);
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
      EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
    }
  }
}

TEST_F(GroundApproachTest, Motion100AfterFrame150) {
  const u32 F = em::em17_action_approach_then_motion_100::address;
  run(F);
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 17}}));
  log.clear();
  // The flag selects the approach step over the timer. A timer of 1 would end a timed wait on its
  // first update, so reading either one too early would show.
  psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 1);
  timer(1);
  run(F);  // neither the flag nor the timer is looked at before frame 150
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 1u);
  passes = 1;
  run(F);
  EXPECT_EQ(step(), 2u);
  // Only the low byte of the result counts as arrival: 0x100 has a zero low byte, so the step
  // stays 2.
  arrived = 0x100;
  run(F);
  EXPECT_EQ(log, (std::vector<Call>{{"approach", 64}}));
  EXPECT_EQ(step(), 2u);
  arrived = 1;
  log.clear();
  run(F);
  EXPECT_EQ(log, (std::vector<Call>{{"approach", 64}, {"motion", 100}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 1u);
  log.clear();
  running(true);
  run(F);
  EXPECT_TRUE(log.empty());
  running(false);
  run(F);
  EXPECT_EQ(whats(), (Strings{"ground"}));
  EXPECT_EQ(step(), 4u);
}

TEST_F(GroundApproachTest, Motion109AfterTheTimer) {
  const u32 F = em::em17_action_approach_then_motion_109::address;
  // Starts past the opening motion. No approach call is logged, so the wait runs on the timer
  // alone: 5 holds for four updates and ends on the next.
  set_step(1);
  timer(5);
  for (u32 i = 1; i < 5; ++i) {
    run(F);
    EXPECT_EQ(step(), 1u);
  }
  EXPECT_TRUE(log.empty());
  run(F);  // the fifth
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 109}}));
  EXPECT_EQ(step(), 2u);
  log.clear();
  running(true);
  run(F);
  EXPECT_TRUE(log.empty());
  running(false);
  // This action clears bit 1 again before it ends, which the action with motion 100 does not do,
  // so the bit is set here to make that visible.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  run(F);
  EXPECT_EQ(whats(), (Strings{"ground"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
  log.clear();
  run(F);
  EXPECT_TRUE(log.empty());
}

TEST_F(GroundApproachTest, SpinByKindOnLayer1) {
  // The yaw is a 32-bit word that is not wrapped at 65536: 65280 + 512 = 65792, and 256 - 512 =
  // -256, stored as 0xFFFFFF00.
  struct Case { u8 kind; u32 motion, yaw0, yaw1, yaw2; };
  const Case cases[] = {{22, 42, 65280, 65792, 66304}, {17, 43, 256, 0xFFFFFF00, 0xFFFFFD00}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    log.clear();
    set_step(1);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, c.kind);
    // A zero timer ends the wait on its first update, so a single run leaves step 1 and starts the
    // spin motion.
    timer(0);
    run(em::em17_action_approach_then_spin::address);
    EXPECT_EQ(log, (std::vector<Call>{{"motion", c.motion}, {"timer", 0}}));
    EXPECT_EQ(step(), 2u);
    log.clear();
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw0);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.0f);
    running(false);      // layer 0 has ended: not watched
    running(true, 1);
    run(em::em17_action_approach_then_spin::address);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.yaw1);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.25f);
    EXPECT_TRUE(log.empty());
    // The yaw moves before the end test, so the update that ends the first spin still turns by
    // 512.
    running(false, 1);
    run(em::em17_action_approach_then_spin::address);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.yaw2);
    EXPECT_EQ(log, (std::vector<Call>{{"motion", c.motion}}));
    EXPECT_EQ(step(), 3u);
    log.clear();
    running(true, 1);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.0f);
    run(em::em17_action_approach_then_spin::address);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.25f);
    EXPECT_TRUE(log.empty());
    running(false, 1);
    run(em::em17_action_approach_then_spin::address);
    EXPECT_EQ(whats(), (Strings{"ground"}));
    EXPECT_EQ(step(), 4u);
  }
}

}  // namespace
