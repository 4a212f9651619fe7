// The em01 vertical flights: the climb's two ends and its exit entry, the airborne rise and land
// with its descent speeds and touch-down, and the two back-hops with their switch frames, rises,
// fall and landing motion by kind.
#include "game/em01/monster/em01_test_fixture.h"

#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the climb, the airborne rise and landing and the two back-hops call by call, checking the
// log of faked calls and the actor's height, speeds and flags. The move fake adds the vertical
// speed to the height, so heights carry over from one call to the next and can be traced by hand.
// The clearing fake just logs, so a speed stays in memory until the handler or the test writes it.
// Playback is simulated too: tests set the layer flags and the lists of reached frames to trigger
// the next step.
constexpr u32 CAMERA = 0x08C50000;

class Em01ClimbsTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_frame_tests();
    hit_layer = 0;
    psp_store_u32(CAMERA_PTR, CAMERA);
    // Logs the blend and start arguments as well as the motion, because the flights differ in
    // them, as in "motion 18,10,30".
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("motion " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    actor_fake(em::em01_end_action::address, "end");
    actor_fake(em::em01_enter_action_2_14_or_15::address, "enter");
    actor_fake(em::em01_substate_set::address, "substate");
    actor_fake(em::em01_spawn_class14_point11::address, "effect", {});
    actor_fake(eb::actor_clear_velocity_acceleration::address, "clear", {});
    fake_fn(em::em01_substate_update::address, [this] {
      note("update");
      reg(R_V0) = substate_done;
    });
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + EM01_MONSTER_MOVE_ANGLES);
      // The handlers must have set the angles to 0, yaw, 0 before moving; 0x1234 is the yaw stored
      // at the end of this set-up.
      EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES), 0u);
      EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 4), 0x1234u);
      EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8), 0u);
      note("move");
      // Vertical part only; the backward speed is checked in its field and moves nothing here.
      y(y() + vy());
    });
    fake_fn(eb::record_2752_set_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A2), ACTOR);
      note("camera " + std::to_string(reg(R_A1)));
    });
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x1234);
    // Layers report running from the start, so steps that wait for a motion's end hold until a
    // test clears the flag.
    all_running();
  }
  static f32 y() { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  static void y(f32 v) { psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, v); }
  static f32 vy() { return psp_load_float(ACTOR + GAME_ACTOR_LIFT_A); }
  static void vy(f32 v) { psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, v); }
  static void floor(f32 v) { psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, v); }
  u32 substate_done = 0;
};

// The climb goes on while the decremented count is above 0 and the height is at most goal + 1000,
// here 500 + 1000 = 1500. The move comes before both tests, so they see the new height.
TEST_F(Em01ClimbsTest, ClimbEndsOnTheCountdownOrAboveTheGoal) {
  const u32 f = em::em01_act_climb::address;
  psp_store_u8(ACTOR + EM01_MONSTER_MOVE_FLAG, 1);
  EXPECT_EQ(run(f), (Log{"motion 15,0,0 @1", "clear @1"}));
  EXPECT_EQ(vy(), 20.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_MOVE_FLAG), 0u);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_Y, 500.0f);
  y(1460.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 10);
  EXPECT_EQ(run(f), Log{"move @1"});  // 1480: not above 1500
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 9u);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_EQ(run(f), Log{"move @1"});  // 1500, and the count at 1 goes on
  EXPECT_EQ(run(f), (Log{"move @1", "clear @2", "enter 0 @2"}));  // 1520
  // The call above met both limits at once, 1520 being over 1500 and the count 0. Restarting at
  // height 0 with a count of 1 leaves the countdown as the one reason to end.
  set_step(1);
  y(0.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run(f), (Log{"move @1", "clear @2", "enter 0 @2"}));
  EXPECT_EQ(run(f), Log{});
}

TEST_F(Em01ClimbsTest, ClimbExitClampsAgainstTheFloorItIsHanded) {
  // The fake returns into another entry of the handler, whose rest releases the handler's frame
  // and returns from it: the fake's call site then sees sp come back above where it was.
  allow_unbalanced_stack();
  fake_fn(gt::actor_move_by_velocity::address, [this] {
    note("move");
    // The exit entry takes its floor from f0. Returning there skips the rest of step 1, which with
    // a count of 1 would have logged "clear" and "enter".
    guest_regs.f[0] = 40.0f;
    reg(R_RA) = em::psp_func_09D1FC20::address;
  });
  set_step(1);
  floor(10.0f);
  y(20.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run(em::em01_act_climb::address), Log{"move @1"});
  // Clamping to the stored floor of 10 would have left the height at 20, so 40 proves that the
  // value in f0 was used.
  EXPECT_EQ(y(), 40.0f);
}

TEST_F(Em01ClimbsTest, AirRiseLandDescendsFrom800AndTouchesDown) {
  const u32 f = em::em01_act_air_rise_land::address;
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 3);
  psp_store_u8(ACTOR + GAME_ACTOR_REACTION_1521, 3);
  EXPECT_EQ(run(f), (Log{"motion 18,10,30 @1", "substate 2 @1"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN) | psp_load_u8(ACTOR + GAME_ACTOR_REACTION_1521), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 1u);
  EXPECT_EQ(run(f), Log{"update @1"});
  layer_flags(0, 0);
  // The ended layer moves the action to step 2 after the update, hence the entry still shows step
  // 1.
  EXPECT_EQ(run(f), Log{"update @1"});
  EXPECT_EQ(step(), 2u);
  floor(100.0f);
  // One above the limit of 100 + 800 = 900, so the descent waits although the sub-state has ended.
  y(901.0f);
  substate_done = 1;
  EXPECT_EQ(run(f), Log{"update @2"});
  // The descent speed is (floor - height) / 30: (100 - 700) / 30 = -20, and 400 gives -10. At 100
  // the quotient is 0, so the fixed -10 steps in; 50 is first raised to the floor and then takes
  // the same path.
  for (auto [height, speed] : {std::pair<f32, f32>{700.0f, -20.0f}, {400.0f, -10.0f}, {100.0f, -10.0f}, {50.0f, -10.0f}}) {
    SCOPED_TRACE(height);
    set_step(2);
    y(height);
    EXPECT_EQ(run(f), (Log{"update @2", "motion 11,0,0 @3", "clear @3"}));
    EXPECT_EQ(vy(), speed);
    EXPECT_GE(y(), 100.0f);
  }
  // Carries on from the last case, in step 3 and falling at 10: 105 becomes 95, which is under the
  // floor and is set back to 100.
  y(105.0f);
  EXPECT_EQ(run(f), (Log{"move @3", "motion 19,0,0 @4", "camera 2 @4"}));
  EXPECT_EQ(y(), 100.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  layer_flags(0, 1);
  EXPECT_EQ(run(f), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run(f), Log{"end 0 @5"});
  EXPECT_EQ(psp_load_u16(ACTOR + EM01_MONSTER_TOUCHDOWN_TIME), 150u);
}

TEST_F(Em01ClimbsTest, BackhopTakeoffRisesBackwardsIntoTheAir) {
  const u32 f = em::em01_act_backhop_takeoff::address;
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(run(f), (Log{"motion 52,0,0 @1", "substate 14 @1"}));
  // The start puts the actor on the ground even if it was airborne; frame 76 makes it airborne
  // again.
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(run(f), Log{});
  reached = {76.0f};
  y(0.0f);
  EXPECT_EQ(run(f), Log{"update @1"});
  EXPECT_EQ(y(), 6.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  // Frame 144 is tested first, so 76 being reached as well has no effect.
  reached = {76.0f, 144.0f};  // the switch frame: no carry, no rise
  EXPECT_EQ(run(f), (Log{"motion 56,4,0 @2", "clear @2"}));
  EXPECT_EQ(y(), 6.0f);
  EXPECT_EQ(vy(), 6.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), -12.0f);
  EXPECT_EQ(run(f), Log{"move @2"});
  EXPECT_EQ(y(), 18.0f);  // 6 by the speed and 6 on top
  layer_flags(0, 0);
  psp_store_u8(ACTOR + EM01_MONSTER_MOVE_FLAG, 1);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x5555);  // read again when motion 15 starts
  psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 4, 0x1234);
  // The common fake insists on a yaw of 0x1234, which would fail in step 3 once the angles hold
  // 0x5555. This one leaves the height alone.
  fake_fn(gt::actor_move_by_velocity::address, [this] { note("move"); });
  EXPECT_EQ(run(f), (Log{"move @2", "motion 15,8,52 @3"}));
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 4), 0x5555u);
  EXPECT_EQ(vy(), 13.0f);
  // The switch to motion 15 does not clear the velocity, so the backward speed set at frame 144
  // lasts through step 3.
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), -12.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_MOVE_FLAG), 0u);
  EXPECT_EQ(run(f), Log{"move @3"});
  window = {74.0f};
  // Step 3 moves before it tests frame 74, so the last frame still flies before the velocity is
  // cleared.
  EXPECT_EQ(run(f), (Log{"move @3", "clear @4", "enter 0 @4"}));
  EXPECT_EQ(run(f), Log{});
}

TEST_F(Em01ClimbsTest, BackhopLandFallsBackwardsAndLandsByKind) {
  for (auto [kind, record] : {std::pair<u32, u32>{37, 100}, {42, 100}, {1, 57}, {0, 57}}) {
    SCOPED_TRACE(kind);
    const u32 f = em::em01_act_backhop_land::address;
    set_step(0);
    all_running();
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    EXPECT_EQ(run(f), (Log{"motion 52,0,0 @1", "substate 14 @1"}));
    EXPECT_EQ(run(f), Log{});  // before frame 76 the sub-state does not carry it
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    reached = {76.0f};
    y(50.0f);
    EXPECT_EQ(run(f), Log{"update @1"});
    EXPECT_EQ(y(), 50.0f);  // no rise of its own
    reached = {76.0f, 116.0f};
    vy(7.0f);
    EXPECT_EQ(run(f), (Log{"motion 56,0,0 @2", "clear @2"}));
    vy(0.0f);  // as the clearing leaves it
    floor(40.0f);
    // Gravity is applied after the move, so this call moves by 0 and leaves -2. The next ones move
    // by -2, -4 and -6: 48, 44, then 38, which is below the floor of 40 and lands.
    EXPECT_EQ(run(f), Log{"move @2"});
    EXPECT_EQ(vy(), -2.0f);
    EXPECT_EQ(run(f), Log{"move @2"});  // 48
    EXPECT_EQ(run(f), Log{"move @2"});  // 44
    EXPECT_EQ(run(f), (Log{"move @2", "motion " + std::to_string(record) + ",0,0 @2", "effect @3", "camera 2 @3"}));
    EXPECT_EQ(y(), 40.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    layer_flags(0, 0);
    EXPECT_EQ(run(f), Log{"end 0 @4"});
    EXPECT_EQ(run(f), Log{});
    // The lists outlive a pass of the loop; with 116 still reached, the next kind would switch
    // motion on its second call, where an empty log is expected.
    reached = {};
  }
}

}  // namespace
