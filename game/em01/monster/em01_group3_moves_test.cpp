// The em01 group-3 spin on motion 42 and the move to the point on motions 17 and 9.
#include "game/em01/monster/em01_test_fixture.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Logs each faked call with the step it was made in. The hand-over is logged with a1 and a2, since
// these handlers must pass zero in both.
class Em01Group3MovesTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_set_motion();
    actor_fake(em::em01_end_action::address, "end", {R_A1, R_A2});
    actor_fake(eb::actor_layer_motion_timer_update::address, "timer");
    fake_fn(gt::actor_turn_toward_target_smoothed::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("approach " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)));
      // The non-zero result must not end the approach; distance and timer do that.
      reg(R_V0) = 1;  // ignored
    });
    all_running();
  }
};

TEST_F(Em01Group3MovesTest, SpinPlaysMotion42TwiceTurningEveryFrame) {
  const u32 f = em::em01_action_spin_motion_42::address;
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
  EXPECT_EQ(run(f), (Log{"motion 42 @1", "timer 0 @1"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  // One step of 0x200 carries past 16 bits, giving 0x10100 and not 0x100.
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0xFF00);
  layer_flags(0, 0);  // layer 0 does not count
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x10100u);
  layer_flags(1, 0);
  EXPECT_EQ(run(f), Log{"motion 42 @2"});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x10300u);
  layer_flags(1, 1);
  EXPECT_EQ(run(f), Log{});
  layer_flags(1, 0);
  // A stale a2 that the handler has to zero itself, or the log would read "end 0,7".
  reg(R_A2) = 7;
  EXPECT_EQ(run(f), Log{"end 0,0 @3"});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x10700u);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x10700u);
}

TEST_F(Em01Group3MovesTest, MoveToPointEndsOnArrivalOrTheTimer) {
  const u32 f = em::em01_action_move_to_point_17::address;
  EXPECT_EQ(run(f), Log{"motion 17 @1"});
  // Just above the 500 limit, so the timer is merely counted, 3 to 2.
  psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, 500.5f);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 3);
  EXPECT_EQ(run(f), Log{"approach 64,1 @1"});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 2u);
  // The limit is inclusive: at exactly 500 the timer is forced to 1 and counted to 0 in the same
  // call, which starts motion 9 at once.
  psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, 500.0f);
  EXPECT_EQ(run(f), (Log{"approach 64,1 @1", "motion 9 @2"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 0u);
  EXPECT_EQ(run(f), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run(f), Log{"end 0,0 @3"});
  EXPECT_EQ(run(f), Log{});
  // Back to the approach, as step 3 does nothing.
  set_step(1);
  psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, 9000.0f);
  // Far from the point, a timer already at 0 also ends the approach, since counting takes it below
  // zero.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0);
  EXPECT_EQ(run(f), (Log{"approach 64,1 @1", "motion 9 @2"}));
}

}  // namespace
