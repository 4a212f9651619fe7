// The em01 group-7 drop and land: the speed search and its limit, the braking and the landing
// window, the 31 moves of the descent, the touch-down and the clamp of every frame.
#include "game/em01/monster/em01_test_fixture.h"

#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace eb = game::eboot;

// The fakes log calls instead of acting. The move fake leaves the height alone, so each test
// places the actor with y(), and only the handler's floor snap and clamp change it during a run.
class Em01DropLandTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_set_motion();
    fake_frame_tests();
    hit_layer = 0;
    psp_store_u32(CAMERA_PTR, 0x08C50000);
    actor_fake(eb::actor_clear_velocity_acceleration::address, "clear", {});
    actor_fake(em::em01_end_action::address, "end");
    // Checked inside the fake because the handler must have the angles ready before the move:
    // outer words zero, the middle one copied from the actor's yaw.
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + EM01_MONSTER_MOVE_ANGLES);
      EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES), 0u);
      EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 4), 0x777u);
      EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8), 0u);
      note("move");
    });
    fake_fn(eb::record_2752_set_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A2), ACTOR);
      note("camera " + std::to_string(reg(R_A1)));
    });
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x777);
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
    all_running();
  }
  static void y(f32 v) { psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, v); }
  static f32 y() { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  static f32 vy() { return psp_load_float(ACTOR + GAME_ACTOR_LIFT_A); }
};

TEST_F(Em01DropLandTest, TheSpeedSearch) {
  // gap is the height above floor + 1000; at 0 or less the search is skipped. For 200, 13 steps
  // from -10.75 to -19.75 cover 198.25 and the 14th, -20.5, crosses zero. For 100000 the limit
  // ends it: -199.75 is not below -200, so one more step gives -200.5.
  const struct {
    f32 gap, speed;
  } cases[] = {{-3.0f, -10.0f}, {0.0f, -10.0f}, {1.0f, -10.75f}, {200.0f, -20.5f}, {1000.0f, -40.0f},
               {5000.0f, -87.25f}, {100000.0f, -200.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gap);
    // The previous case left the step at 1, which would bypass the search.
    set_step(0);
    y(1100.0f + c.gap);
    // Non-zero values, so that the zeros read back prove the handler's own stores.
    psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES, 9);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
    psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 4);
    psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 5);
    psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8, 6);
    psp_store_u8(ACTOR + EM01_MONSTER_MOVE_FLAG, 7);
    EXPECT_EQ(run(em::em01_action_drop_land_b::address), (Log{"motion 15 @1", "clear @1"}));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_MOVE_FLAG), 0u);
    // 3 becomes 1: only bit 2 is cleared.
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 1u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0u);
    EXPECT_EQ(vy(), c.speed);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES), 0u);
  }
}

TEST_F(Em01DropLandTest, SinksLandsAndTouchesDown) {
  const u32 f = em::em01_action_drop_land_b::address;
  set_step(1);
  y(2000.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -11.0f);
  // Frame 10 already matches, but the height gate comes first.
  window = {10.0f};
  EXPECT_EQ(run(f), Log{"move @1"});
  EXPECT_EQ(vy(), -10.25f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -10.0f);
  y(730.0f);  // exactly floor + 630: no frame test
  EXPECT_EQ(run(f), Log{"move @1"});
  EXPECT_EQ(vy(), -10.0f);
  y(700.0f);
  // The tests for 10 and 86 miss and the third hits; the speed becomes (100 - 700) / 30 = -20.
  window = {160.0f};
  EXPECT_EQ(run(f), (Log{"move @1", "motion 11 @2"}));
  EXPECT_EQ(vy(), -20.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 30u);
  psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES, 5);
  psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8, 6);
  // These frames take the timer from 30 to 0; landing needs it below zero, hence a 31st move.
  for (int k = 0; k < 30; ++k) ASSERT_EQ(run(f), Log{"move @2"}) << k;
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 3);
  psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 4);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  // Still 50 above the floor: the timer, not the height, triggers the touch-down.
  y(150.0f);
  EXPECT_EQ(run(f), (Log{"move @2", "motion 19 @3", "camera 1 @3"}));
  EXPECT_EQ(y(), 100.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), 0u);
  EXPECT_EQ(run(f), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run(f), Log{"end 0 @4"});
  y(0.0f);
  // No branch handles step 9, so only the closing clamp acts.
  set_step(9);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(y(), 100.0f);
  // At or below the floor when the descent starts: -10.0.
  set_step(1);
  // (100 - 90) / 30 is positive and would lift the actor, so the fixed fall replaces it.
  y(90.0f);
  window = {10.0f};
  run(f);
  EXPECT_EQ(vy(), -10.0f);
}

}  // namespace
