// The em75 air actions: the hover's two endings, the flights at and onto the target point with
// the level distance, the idle, the approach, cruise and glide, the single-motion air actions,
// the leap, the rise, the level-out, and the floor clamp at the end of every call.
#include "game/em75/actions/action_test_fixture.h"

#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"

namespace {

using namespace em75_action_test;

// Stored at CAMERA_PTR in SetUp, so the shake check in the leap test can tell that the action
// loads a0 through that pointer.
constexpr u32 CAMERA = 0x08D20000;

// Replaces the routines the actions call with fakes that log a name and an argument. Each test
// then drives an action one frame at a time and compares the calls of that frame, in order, with
// the monster's fields. A log holds one run only, so an expected list never repeats earlier
// frames.
class AirActionsTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    motions();
    finishes();
    psp_store_u32(CAMERA_PTR, CAMERA);
    logged(em::em75_action_finish_group2::address, "group2");
    logged(em::em75_table_step::address, "table");
    // Returns `turned` in v0. No test here raises it above 0, so the turn never reports an end and
    // an action must stop by its countdown, distance or height.
    logged(gt::actor_turn_toward_target::address, "turn", [this] {
      EXPECT_EQ(reg(R_A2), 1u);
      reg(R_V0) = turned;
    });
    // Checks the angle record but leaves the position alone, so the monster moves in a test only
    // when the test or the action itself writes the position.
    logged(gt::actor_move_by_velocity::address, "move", [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + EM75_MONSTER_MOVE_ANGLES);
    });
    logged(eb::actor_clear_velocity_acceleration::address, "stop");
    logged(eb::actor_clear_acceleration::address, "clear acceleration");
    // The bits above the low halfword are set on purpose: an action that stored v0 without cutting
    // it to 16 bits would leave 0x31234 where the approach test expects 0x1234.
    logged(gt::yaw_between_points::address, "yaw", [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
      reg(R_V0) = 0x30000 | yaw_to_target;
    });
    // Overwrites the argument of the entry just logged, packing two registers into one word: flags
    // 229 (0xE5) give 0x00E5 in the upper half and the record's low halfword in the lower. Flags
    // must therefore fit in 16 bits.
    logged(gt::actor_flight_steer::address, "steer", [this] { log.back().arg = reg(R_A1) * 0x10000 + (reg(R_A2) & 0xFFFF); });
    logged(em::em75_substate_set::address, "substate");
    // Logs a constant 0 rather than a1, and hands back `substate_done`, which is how the level-out
    // test decides when the sub-state has finished.
    fake_fn(em::em75_substate_update::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back({"update", 0});
      reg(R_V0) = substate_done;
    });
  }
  void at(f32 x, f32 y, f32 z) {
    psp_store_float(MONSTER + GAME_ACTOR_POSITION, x);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, y);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Z, z);
  }
  void target(f32 x, f32 y, f32 z) {
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT, x);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_Y, y);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8, z);
  }
  f32 height() { return psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y); }
  f32 forward() { return psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED); }
  // The values met in these tests are 2 in flight, 0 once the leap has landed and 4 for the idle.
  u32 mode() { return psp_load_u8(MONSTER + GAME_ACTOR_GROUND); }
  void floor(f32 f) { psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, f); }
  // A steer-and-move's log lines: (flags, record) packed as the fake logs them.
  static Log steered(u32 flags, u32 record) {
    // The order is part of the check: the yaw comes first because the turn target is worked out
    // from it, and the move comes last because it uses the angles the steering leaves.
    return {{"yaw", MONSTER + GAME_ACTOR_POSITION}, {"steer", flags * 0x10000 + (record & 0xFFFF)},
            {"move", MONSTER + EM75_MONSTER_MOVE_ANGLES}};
  }
  // What the fakes return. They start at 0 for every test, since each test gets a fresh fixture.
  u32 turned = 0, substate_done = 0, yaw_to_target = 0;
};

TEST_F(AirActionsTest, EveryCallEndsWithTheFloorClamp) {
  // The actions that must end with the clamp on every path, even for a step they don't handle. An
  // action that gains the clamp belongs in this list.
  const u32 fns[] = {em::em75_action_hover_turn::address, em::em75_action_fly_at_point::address,
                     em::em75_action_home_on_point::address, em::em75_action_approach_point::address,
                     em::em75_action_cruise_to_point::address, em::em75_action_glide_to_point::address,
                     em::em75_action_motion15_finish::address, em::em75_action_motion12_finish::address,
                     em::em75_leap_action::address, em::em75_rise_action::address, em::em75_level_out_action::address};
  floor(100.0f);
  for (u32 fn : fns) {
    // Below, on and above the floor at 100: 50 is lifted to 100, while 100 and 150 stay, so the
    // clamp only raises and never pulls the monster down.
    for (const auto& [y, want] : {std::pair<f32, f32>{50.0f, 100.0f}, {100.0f, 100.0f}, {150.0f, 150.0f}}) {
      set_step(9);  // a step that does nothing else
      at(0.0f, y, 0.0f);
      run(fn);
      EXPECT_EQ(height(), want) << fn;
      EXPECT_TRUE(log.empty()) << fn;
    }
  }
  // The idle has no clamp.
  set_step(9);
  at(0.0f, 50.0f, 0.0f);
  run(em::em75_action_idle_until_control::address);
  EXPECT_EQ(height(), 50.0f);
}

TEST_F(AirActionsTest, HoverEndsAtTheCountdownOrAt300) {
  // Of the three bits set here the start must clear only 0x2, leaving 0x5.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x7);
  // A nonzero value beforehand makes the start's write of 0 visible.
  psp_store_u8(MONSTER + EM75_MONSTER_GROUP2_FLAG, 5);
  run(em::em75_action_hover_turn::address);
  EXPECT_EQ(log, (Log{{"motion", 15}}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x5u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM75_MONSTER_GROUP2_FLAG), 0u);
  EXPECT_EQ(mode(), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_SCENE_TURN), 256u);
  psp_store_u32(MONSTER + EM75_MONSTER_SCENE_TURN, 0x90100);  // the low halfword is passed
  // The first call counts to 301 and only turns; the second reaches 300 and asks for the group-2
  // finish. That request doesn't stop the hover, which is why the countdown can still end it
  // further down.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 302);
  run(em::em75_action_hover_turn::address);
  EXPECT_EQ(log, (Log{{"table", 1}, {"turn", 0x100}}));
  run(em::em75_action_hover_turn::address);
  EXPECT_EQ(log, (Log{{"table", 1}, {"turn", 0x100}, {"group2", 0}}));
  EXPECT_EQ(timer(), 300);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  run(em::em75_action_hover_turn::address);
  // At the end of the countdown the change is requested before the turn, whereas the finish at 300
  // comes after it.
  EXPECT_EQ(log, (Log{{"table", 1}, change(2, 1, 1), {"turn", 0x100}}));
  EXPECT_EQ(step(), 2u);
  // Step 2 keeps the table step and the turn going but makes no further request.
  run(em::em75_action_hover_turn::address);
  EXPECT_EQ(log, (Log{{"table", 1}, {"turn", 0x100}}));
}

TEST_F(AirActionsTest, FlyAtPointUntilWithinTenFrames) {
  // Runs in the middle of the action's frame, so it proves that the yaw was copied into the move
  // angles and the third angle cleared before the aim, not merely by the end of the call.
  logged(gt::actor_angle_to_point::address, "aim", [this] {
    EXPECT_EQ(guest_regs.f[12], 0.0f);
    EXPECT_EQ(guest_regs.f[13], 0.0f);
    EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES + 4), 0x2345u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES + 8), 0u);
  });
  psp_store_u8(MONSTER + EM75_MONSTER_GROUP2_FLAG, 5);
  run(em::em75_action_fly_at_point::address);
  EXPECT_EQ(log, (Log{{"motion", 15}}));
  EXPECT_EQ(psp_load_u8(MONSTER + EM75_MONSTER_GROUP2_FLAG), 0u);
  EXPECT_EQ(mode(), 2u);  // airborne
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x2345);
  // A leftover value that the action has to clear before it aims.
  psp_store_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES + 8, 7);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 100);
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 10.0f);
  at(0.0f, 0.0f, 0.0f);
  target(60.0f, 5000.0f, 80.0f);  // 100 level: ten frames of 10
  run(em::em75_action_fly_at_point::address);
  // The 0xDEAD0005 is whatever the previous call left in a1; the action passes no argument there.
  EXPECT_EQ(log, (Log{{"turn", 256}, {"aim", MONSTER + EM75_MONSTER_MOVE_ANGLES}, {"move", MONSTER + EM75_MONSTER_MOVE_ANGLES},
                      {"table", 1}, {"stop", 0xDEAD0005}, {"group2", 0}}));
  EXPECT_EQ(step(), 2u);
  set_step(1);
  // The level distance is now about 100.4, just over the 100 that ten frames cover, so the flight
  // goes on. The countdown has lost one on each of the two calls, from 100 to 98, the ending call
  // included.
  target(60.0f, 0.0f, 80.5f);
  run(em::em75_action_fly_at_point::address);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(timer(), 98);
  // With no speed the ten-frame reach is 0, so the distance can't end the flight and only the
  // countdown is left to do it.
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 0.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  run(em::em75_action_fly_at_point::address);
  EXPECT_EQ(step(), 2u);  // the countdown
}

TEST_F(AirActionsTest, HomeOnPointSlidesOntoIt) {
  // Leftover angles, so that the zeros expected after the start show a real write.
  psp_store_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES, 9);
  psp_store_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES + 8, 7);
  run(em::em75_action_home_on_point::address);
  EXPECT_EQ(log, (Log{{"motion", 15}}));
  EXPECT_EQ(mode(), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES + 8), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_SCENE_TURN), 4096u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES), 0u);
  at(0.0f, 10.0f, 0.0f);
  target(30.0f, 0.0f, 40.0f);  // 50 level
  // The slide begins once 27.5 frames at the current speed cover the level distance: speed 1
  // reaches 27.5 and flies on, speed 2 reaches 55 and switches.
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 1.0f);  // 27.5 < 50
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 100);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x2468);
  run(em::em75_action_home_on_point::address);
  EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES + 4), 0x2468u);
  EXPECT_EQ(log, (Log{{"turn", 4096}, {"move", MONSTER + EM75_MONSTER_MOVE_ANGLES}, {"table", 1}}));
  EXPECT_EQ(step(), 1u);
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 2.0f);  // 55 >= 50
  run(em::em75_action_home_on_point::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 30);
  // The slide spreads the remaining offset over 30 frames: 30 / 30 along x and 40 / 30 along z.
  // From here the forward-speed field holds the z part of that step, not a speed along the facing.
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_VELOCITY), 30.0f / 30.0f);
  EXPECT_EQ(forward(), 40.0f / 30.0f);
  u32 calls = 0;
  // The cap of 50 keeps a slide that never ends from hanging the test; the exact count is checked
  // afterwards.
  while (step() == 2 && calls < 50) {
    run(em::em75_action_home_on_point::address);
    ++calls;
  }
  EXPECT_EQ(calls, 30u);
  // No move is logged on the last frame: the action adds the step to the position itself. Thirty
  // additions of 40 / 30 round, hence the tolerance on x and z, and the height stays at 10 because
  // the slide is level.
  EXPECT_EQ(log, (Log{{"stop", 0}, {"group2", 0}}));
  EXPECT_NEAR(psp_load_float(MONSTER + GAME_ACTOR_POSITION), 30.0f, 1e-4f);
  EXPECT_NEAR(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Z), 40.0f, 1e-4f);
  EXPECT_EQ(height(), 10.0f);
}

TEST_F(AirActionsTest, IdleWaitsForTheGate) {
  run(em::em75_action_idle_until_control::address);
  EXPECT_EQ(log, (Log{{"motion", 1}}));
  EXPECT_EQ(mode(), 4u);
  // The gate is open but the motion still plays, so nothing is asked for. Both conditions are
  // needed, and the motion is tested first.
  running(true);
  controlled(1);
  run(em::em75_action_idle_until_control::address);
  EXPECT_TRUE(log.empty());
  // With the motion over and the gate shut, the action moves to step 2 and waits there without a
  // request.
  running(false);
  controlled(0);
  run(em::em75_action_idle_until_control::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_TRUE(log.empty());
  controlled(1);
  run(em::em75_action_idle_until_control::address);
  EXPECT_EQ(log, (Log{{"group2", 2}}));
  EXPECT_EQ(step(), 3u);
  // When the motion is over and the gate already open, step 1 makes the request in the same call
  // instead of losing a frame in step 2.
  set_step(1);
  run(em::em75_action_idle_until_control::address);
  EXPECT_EQ(log, (Log{{"group2", 2}}));
}

TEST_F(AirActionsTest, ApproachFacesTheTargetAndFlies) {
  yaw_to_target = 0x1234;
  run(em::em75_action_approach_point::address);
  EXPECT_EQ(log, (Log{{"stop", 0}, {"yaw", MONSTER + GAME_ACTOR_POSITION}}));
  EXPECT_EQ(mode(), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_SCENE_TURN), 256u);
  EXPECT_EQ(forward(), 80.0f);
  // The start snaps the yaw straight to the target, cut to 16 bits; only later frames steer
  // gradually.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x1234u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_ROUTE_TARGET_AREA), 0xFFFFu);
  EXPECT_EQ(psp_load_u8(MONSTER + EM75_MONSTER_GROUP2_FLAG), 1u);
  // Far, the countdown at 1: two frames.
  target(5000.0f, 0.0f, 0.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 0x300);
  yaw_to_target = 0x1000;
  run(em::em75_action_approach_point::address);
  EXPECT_EQ(log, steered(229, EM75_STEER_RECORD_A));
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), 0xFDCCu);  // 0x1000 - 0x1234
  EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES), 0x300u);
  EXPECT_EQ(step(), 1u);
  run(em::em75_action_approach_point::address);
  Log want = steered(229, EM75_STEER_RECORD_A);
  want.push_back(change(2, 18, 1));
  EXPECT_EQ(log, want);
  EXPECT_EQ(timer(), 600);
  EXPECT_EQ(step(), 2u);
  // Near (height ignored) ends at once.
  set_step(1);
  // A level distance of exactly 1000 counts as near, and the 9000 of height plays no part. The
  // ending frame still steers and moves before it asks for the change.
  target(0.0f, 9000.0f, 1000.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 50);
  run(em::em75_action_approach_point::address);
  EXPECT_EQ(log, want);
  // In step 2 the countdown stands still while the gate is shut, so 5 stays 5. Once the gate
  // opens, the request is repeated at once and the countdown goes back to 600.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 5);
  controlled(0);
  run(em::em75_action_approach_point::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(timer(), 5);
  controlled(1);
  run(em::em75_action_approach_point::address);
  EXPECT_EQ(log, (Log{change(2, 18, 1)}));
  EXPECT_EQ(timer(), 600);
}

TEST_F(AirActionsTest, CruiseCapsItsSpeedAndRepeatsEvery300) {
  // Above the start's cap of 100, so the speed comes down to it.
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 120.0f);
  run(em::em75_action_cruise_to_point::address);
  EXPECT_EQ(log, (Log{{"motion", 12}}));
  EXPECT_EQ(forward(), 100.0f);
  target(5000.0f, 0.0f, 0.0f);
  // From 2, the first call flies on and the second ends the step. The approach differs: with 1
  // left it still flies one more frame before it ends.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 2);
  run(em::em75_action_cruise_to_point::address);
  EXPECT_EQ(log, steered(225, EM75_STEER_RECORD_A));
  run(em::em75_action_cruise_to_point::address);
  Log want = steered(225, EM75_STEER_RECORD_A);
  want.push_back(change(2, 1, 1));
  EXPECT_EQ(log, want);
  EXPECT_EQ(timer(), 300);
  EXPECT_EQ(step(), 2u);
  // Near: capped at 50 without a move; a slower speed is kept.
  for (const auto& [speed, kept] : {std::pair<f32, f32>{80.0f, 50.0f}, {30.0f, 30.0f}}) {
    set_step(1);
    target(0.0f, 0.0f, 999.0f);
    psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, speed);
    run(em::em75_action_cruise_to_point::address);
    EXPECT_EQ(log, (Log{change(2, 1, 1)}));
    EXPECT_EQ(forward(), kept);
  }
  // Step 2 keeps steering; every 300 frames the request, only with the gate open.
  target(5000.0f, 0.0f, 0.0f);
  // The countdown runs out with the gate shut: it restarts at 300 all the same, and that request
  // is skipped rather than held until the gate opens.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  controlled(0);
  run(em::em75_action_cruise_to_point::address);
  EXPECT_EQ(log, steered(225, EM75_STEER_RECORD_A));
  EXPECT_EQ(timer(), 300);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  controlled(1);
  run(em::em75_action_cruise_to_point::address);
  EXPECT_EQ(log, want);
  run(em::em75_action_cruise_to_point::address);
  EXPECT_EQ(log, steered(225, EM75_STEER_RECORD_A));
}

TEST_F(AirActionsTest, GlideBySpeed) {
  // Slow: 50 with motion 23 and sub-state 7; no steering until the motion ends.
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 20.0f);
  psp_store_float(MONSTER + GAME_ACTOR_VELOCITY, 3.0f);
  psp_store_float(MONSTER + GAME_ACTOR_VELOCITY + 4, 4.0f);
  // The layer number serves as the glide's phase: 0 while motion 23 plays, 1 once motion 14 runs
  // and the steering may begin. The 5 shows that the start sets it.
  psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 5);
  run(em::em75_action_glide_to_point::address);
  EXPECT_EQ(log, (Log{{"clear acceleration", 0}, {"motion", 23}, {"substate", 7}}));
  EXPECT_EQ(forward(), 50.0f);
  EXPECT_EQ(mode(), 2u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_VELOCITY), 0.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_VELOCITY + 4), 0.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER), 0u);
  target(5000.0f, 0.0f, 0.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 10);
  // While the motion plays only the sub-state is updated, yet the countdown already runs, from 10
  // to 9.
  running(true);
  run(em::em75_action_glide_to_point::address);
  EXPECT_EQ(log, (Log{{"update", 0}}));
  EXPECT_EQ(timer(), 9);
  running(false);
  run(em::em75_action_glide_to_point::address);
  EXPECT_EQ(log, (Log{{"update", 0}, {"motion", 14}}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER), 1u);
  run(em::em75_action_glide_to_point::address);
  EXPECT_EQ(log, steered(289, EM75_STEER_RECORD_B));
  // Arriving still steers and moves on that frame, then asks for the group-2 finish with variant
  // 1.
  target(0.0f, 0.0f, 0.0f);
  run(em::em75_action_glide_to_point::address);
  Log want = steered(289, EM75_STEER_RECORD_B);
  want.push_back({"group2", 1});
  EXPECT_EQ(log, want);
  EXPECT_EQ(step(), 2u);
  // Fast: the speed and a playing motion 23 or 14 are kept.
  for (const auto& [code, restarts] : {std::pair<u32, bool>{1023, false}, {1014, false}, {1015, true}}) {
    set_step(0);
    psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 60.0f);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, code);
    psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 0);
    run(em::em75_action_glide_to_point::address);
    Log w{{"clear acceleration", 0}};
    if (restarts) w.push_back({"motion", 14});
    EXPECT_EQ(log, w) << code;
    EXPECT_EQ(forward(), 60.0f);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER), 1u);
  }
}

TEST_F(AirActionsTest, SingleMotionAirActions) {
  // `flag` is the value the start leaves in the group-2 flag, `variant` the argument of the
  // finish, and `clears` whether the start zeroes the first two velocity components and the
  // acceleration. The forward speed survives in both cases.
  struct Case {
    u32 fn, motion, flag, variant;
    bool clears;
  };
  const Case cases[] = {{em::em75_action_motion15_finish::address, 15, 0, 0, false},
                        {em::em75_action_motion12_finish::address, 12, 1, 1, true}};
  for (const Case& c : cases) {
    set_step(0);
    psp_store_float(MONSTER + GAME_ACTOR_VELOCITY, 3.0f);
    psp_store_float(MONSTER + GAME_ACTOR_VELOCITY + 4, 4.0f);
    psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 5.0f);
    psp_store_u8(MONSTER + EM75_MONSTER_GROUP2_FLAG, 7);
    run(c.fn);
    Log want{{"motion", c.motion}};
    if (c.clears) want.push_back({"clear acceleration", 0xDEAD0005});
    EXPECT_EQ(log, want);
    EXPECT_EQ(mode(), 2u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM75_MONSTER_GROUP2_FLAG), c.flag);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_VELOCITY), c.clears ? 0.0f : 3.0f);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_VELOCITY + 4), c.clears ? 0.0f : 4.0f);
    EXPECT_EQ(forward(), 5.0f);
    running(true);
    run(c.fn);
    EXPECT_TRUE(log.empty());
    running(false);
    run(c.fn);
    EXPECT_EQ(log, (Log{{"group2", c.variant}}));
    EXPECT_EQ(step(), 2u);
  }
}

TEST_F(AirActionsTest, LeapTakesOffFallsAndLands) {
  // Holds the monster's height at the moment of the landing shake, which the fields can no longer
  // show after the call.
  f32 shaken_at = 0.0f;
  fake_fn(eb::record_2752_set_from_actor::address, [this, &shaken_at] {
    EXPECT_EQ(reg(R_A0), CAMERA);
    EXPECT_EQ(reg(R_A2), MONSTER);
    log.push_back({"shake", reg(R_A1)});
    shaken_at = psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y);
  });
  // Takes the place of the usual motion fake in order to check a3 as well: motion 18 is started
  // with 60 there, the others with 0.
  fake_fn(gt::actor_set_motion::address, [this] {
    log.push_back({"motion", reg(R_A1)});
    EXPECT_EQ(reg(R_A3), reg(R_A1) == 18 ? 60u : 0u);
  });
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 3);
  psp_store_u8(MONSTER + GAME_ACTOR_REACTION_1521, 3);
  run(em::em75_leap_action::address);
  EXPECT_EQ(log, (Log{{"motion", 18}, {"substate", 2}}));
  EXPECT_EQ(mode(), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_REACTION_1521), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
  running(true);
  run(em::em75_leap_action::address);
  EXPECT_EQ(log, (Log{{"update", 0}}));
  running(false);
  run(em::em75_leap_action::address);
  EXPECT_EQ(log, (Log{{"update", 0}, {"motion", 15}}));
  // The motion still counts as over, so this call passes straight on from motion 15 to the fall:
  // motion 11 with a lift speed of -56.
  run(em::em75_leap_action::address);
  EXPECT_EQ(log, (Log{{"motion", 11}}));
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), -56.0f);
  floor(10.0f);
  // Half a unit above the floor the fall goes on with just the table step.
  at(0.0f, 10.5f, 0.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x4444);
  run(em::em75_leap_action::address);
  EXPECT_EQ(log, (Log{{"table", 0}}));
  EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES + 4), 0x4444u);
  at(0.0f, 10.0f, 0.0f);  // exactly on the floor lands
  // Stored again so that the 0 checked after the call can only come from the landing.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  run(em::em75_leap_action::address);
  EXPECT_EQ(log, (Log{{"table", 0}, {"motion", 19}, {"shake", 2}}));
  EXPECT_EQ(mode(), 0u);
  EXPECT_EQ(step(), 4u);
  running(true);
  run(em::em75_leap_action::address);
  EXPECT_TRUE(log.empty());
  running(false);
  run(em::em75_leap_action::address);
  EXPECT_EQ(log, (Log{{"finish", 0}}));
  EXPECT_EQ(psp_load_u16(MONSTER + EM75_MONSTER_COUNTDOWN), 150u);
  EXPECT_EQ(step(), 5u);
  // Below the floor: set on it before the landing shake reads the position.
  set_step(3);
  // The clamp at the end of the call would also bring 9 up to 10, but too late for the shake. The
  // height noted inside the fake tells the two apart.
  at(0.0f, 9.0f, 0.0f);
  run(em::em75_leap_action::address);
  EXPECT_EQ(shaken_at, 10.0f);
}

TEST_F(AirActionsTest, RiseUntilTheCounterOrTheHeight) {
  // With motion 15 already playing (1015) the start leaves it alone; from motion 12 it starts
  // motion 15.
  for (const auto& [code, starts] : {std::pair<u32, bool>{1015, false}, {1012, true}}) {
    set_step(0);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, code);
    psp_store_u8(MONSTER + EM75_MONSTER_GROUP2_FLAG, 1);
    run(em::em75_rise_action::address);
    // a1 of the stop is what the motion start left, or the caller's 0
    EXPECT_EQ(log, starts ? (Log{{"motion", 15}, {"stop", 0xDEAD0005}}) : (Log{{"stop", 0}}));
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), 20.0f);
    EXPECT_EQ(psp_load_u8(MONSTER + EM75_MONSTER_GROUP2_FLAG), 0u);
  }
  // The limit is 1000 above the target height, here 1500, and has to be exceeded: 1500 goes on and
  // 1500.5 ends the rise.
  target(0.0f, 500.0f, 0.0f);
  at(0.0f, 1500.0f, 0.0f);  // exactly at the limit: goes on
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 10);
  run(em::em75_rise_action::address);
  EXPECT_EQ(log, (Log{{"move", MONSTER + EM75_MONSTER_MOVE_ANGLES}}));
  at(0.0f, 1500.5f, 0.0f);
  run(em::em75_rise_action::address);
  EXPECT_EQ(log, (Log{{"move", MONSTER + EM75_MONSTER_MOVE_ANGLES}, {"stop", 0xDEAD0005}, {"group2", 0}}));
  EXPECT_EQ(step(), 2u);
  // At height 0 the limit is out of reach, so the countdown from 1 is what ends this rise.
  set_step(1);
  at(0.0f, 0.0f, 0.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  run(em::em75_rise_action::address);
  EXPECT_EQ(step(), 2u);
}

TEST_F(AirActionsTest, LevelOutStepsPitchAndRollBack) {
  run(em::em75_level_out_action::address);
  EXPECT_EQ(log, (Log{{"motion", 90}, {"substate", 4}}));
  EXPECT_EQ(mode(), 2u);
  // Different rates for pitch and roll, so mixing up the two would show in the results.
  psp_store_u32(MONSTER + EM75_MONSTER_PITCH_RETURN_RATE, 256);
  psp_store_u32(MONSTER + EM75_MONSTER_ROLL_RETURN_RATE, 0x300);
  struct Case {
    u32 pitch, roll, pitch_after, roll_after;
  };
  // Zero stays. Below 0x8000, compared as signed, the rate is subtracted, otherwise added, and the
  // result is cut to 16 bits: 0xFF00 + 0x100 wraps to 0, 0x100 - 0x300 gives 0xFE00, and 0x8000 +
  // 0x300 gives 0x8300. 0xFFFF8000 is negative, so it is lowered to 0x7F00.
  const Case cases[] = {{0, 0, 0, 0}, {0xFF00, 0x100, 0, 0xFE00}, {0x200, 0x8000, 0x100, 0x8300},
                        {0xFFFF8000, 0xFFFF, 0x7F00, 0x02FF}};
  for (const Case& c : cases) {
    psp_store_u32(MONSTER + GAME_ACTOR_PITCH, c.pitch);
    psp_store_u32(MONSTER + GAME_ACTOR_ROLL, c.roll);
    run(em::em75_level_out_action::address);
    EXPECT_EQ(log, (Log{{"update", 0}}));
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), c.pitch_after) << c.pitch;
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), c.roll_after) << c.roll;
  }
  substate_done = 0x100;  // only the low byte counts
  run(em::em75_level_out_action::address);
  EXPECT_EQ(step(), 1u);
  // Any nonzero low byte ends the action, not just 1. The pitch of 0x10 less 256 wraps to 0xFF10.
  substate_done = 4;
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 0x10);
  run(em::em75_level_out_action::address);
  EXPECT_EQ(log, (Log{{"update", 0}, {"stop", 0xDEAD0005}, {"group2", 0}}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0xFF10u);  // stepped on the ending frame too
  EXPECT_EQ(step(), 2u);
  // After the end the sub-state is still updated each frame, but even though it keeps reporting
  // that it is done, no second stop or finish follows.
  run(em::em75_level_out_action::address);
  EXPECT_EQ(log, (Log{{"update", 0}}));
}

}  // namespace
