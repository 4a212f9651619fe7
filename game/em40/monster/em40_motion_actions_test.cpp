// The group-3 and group-4 motion actions: turned, set-up-turned, random-turned, spinning and bare
// motions, the single and held motions, the falls, and the second finish entry.
#include "game/em40/monster/em40_test_fixture.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace eb = game::eboot;

// The log is the shared state: the fakes append to it as the action runs, so each comparison
// checks which routines were called and in what order. Tests drive an action by writing its step
// byte and running its entry once, which lets them enter a step directly without playing the
// earlier ones.
class MotionActionsTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    // These checks run inside the fake, so a motion started with a2 or a3 non-zero fails in the
    // test that started it.
    logged(gt::actor_set_motion::address, "motion", [] {
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
    });
    noted(em::em40_action_finish_a::address, "finish a");
    noted(em::em40_action_finish_b::address, "finish b");
    noted(gt::actor_begin_action::address, "begin");
    noted(eb::actor_clear_velocity_acceleration::address, "clear");
    // The fake stands in for the turn and returns the fixture's turned value in v0. Setting it to
    // 0 holds the action in its turning step and 1 lets it go on.
    fake_fn(gt::actor_turn_to_target_step::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], 3640u);
      EXPECT_EQ(guest_regs.r[R_A2], 3u);
      EXPECT_EQ(guest_regs.r[R_A3], 6u);
      EXPECT_EQ(guest_regs.r[R_T0], 5u);
      log.push_back({"turn", 0});
      guest_regs.r[R_V0] = turned;
    });
    // With all bits set beforehand, an action that clears bit 1 leaves 0xFFFFFFFD, and one that
    // touches nothing leaves 0xFFFFFFFF.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
  }
  void step(u32 s) { psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, s); }
  u32 step() { return psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES); }
  // Layer records lie 64 bytes apart. Bit 0 is the difference between a running and an ended
  // motion here; 0x8000 is set in both states.
  void layer(u32 n, bool running) { psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS + 64 * n, running ? 0x8001 : 0x8000); }
  // The log is emptied first, so the result holds the calls of this one run. The step is forced
  // before the run, and step() afterwards tells whether the action moved on.
  std::vector<Call> at(u32 address, u32 s) {
    log.clear();
    step(s);
    run(address);
    return log;
  }
  u32 flags() { return psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS); }
  // Read by the turn fake at the time of the call, so it must be set before the action runs.
  u32 turned = 0;
};

TEST_F(MotionActionsTest, SecondFinishEntryContinuesIntoTheFinish) {
  run(em::psp_func_09D2C238::address);
  EXPECT_EQ(log, (std::vector<Call>{{"finish a", 0}}));
}

TEST_F(MotionActionsTest, TurnedFromTheFirstCall) {
  for (auto [address, motion] : {std::pair<u32, u32>{em::em40_turn_and_play_a::address, 36},
                                 std::pair<u32, u32>{em::em40_turn_and_play_b::address, 102}}) {
    SCOPED_TRACE(motion);
    // Ground starts at 2 so that both outcomes show: still 2 while the turn is unfinished, 0 once
    // the motion starts.
    set_byte(GAME_ACTOR_GROUND, 2);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    turned = 0;
    // An unfinished turn must leave step, ground and flags alone, because the same step runs again
    // on the next call.
    EXPECT_EQ(at(address, 0), (std::vector<Call>{{"turn", 0}}));
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(flags(), 0xFFFFFFFFu);
    turned = 1;
    EXPECT_EQ(at(address, 0), (std::vector<Call>{{"turn", 0}, {"motion", motion}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
    // Bit 1 alone is gone: 0xFFFFFFFF without 2 is 0xFFFFFFFD.
    EXPECT_EQ(flags(), 0xFFFFFFFDu);
    // The step waits while layer 0 runs and calls the finish in the first call that finds it
    // ended.
    layer(0, true);
    EXPECT_EQ(at(address, 1), std::vector<Call>{});
    layer(0, false);
    EXPECT_EQ(at(address, 1), (std::vector<Call>{{"finish a", 0}}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(at(address, 2), std::vector<Call>{});
  }
}

TEST_F(MotionActionsTest, TurnedAfterASetUp) {
  // Motion 106: on the ground at once, the turn in the same call; the end clears the flag again.
  set_byte(GAME_ACTOR_GROUND, 2);
  // Unlike the actions above, this one moves to step 1 and zeroes ground even though the turn has
  // not completed.
  turned = 0;
  EXPECT_EQ(at(em::em40_turn_and_play_c::address, 0), (std::vector<Call>{{"turn", 0}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  turned = 1;
  EXPECT_EQ(at(em::em40_turn_and_play_c::address, 1), (std::vector<Call>{{"turn", 0}, {"motion", 106}}));
  EXPECT_EQ(step(), 2u);
  // The flags are refilled so that the clear checked below can come only from the ending step, not
  // from an earlier one.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
  layer(0, false);
  EXPECT_EQ(at(em::em40_turn_and_play_c::address, 2), (std::vector<Call>{{"finish a", 0}}));
  EXPECT_EQ(flags(), 0xFFFFFFFDu);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(at(em::em40_turn_and_play_c::address, 3), std::vector<Call>{});
}

TEST_F(MotionActionsTest, RandomTurnAimsAtTheSeed) {
  // The seed has bit 15 set, so a sign-extending load would give 0xFFFFBEEF. The old goal has a
  // non-zero upper half, which shows that the whole word is replaced.
  psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, 0xBEEF);
  psp_store_u32(ACTOR + GAME_ACTOR_TURN_GOAL, 0x12345678);
  set_byte(GAME_ACTOR_STEP_TURN, 2);
  set_byte(GAME_ACTOR_GROUND, 2);
  turned = 1;  // a turn that completes at once starts the motion in the first call
  EXPECT_EQ(at(em::em40_turn_random_and_play::address, 0), (std::vector<Call>{{"turn", 0}, {"motion", 102}}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TURN_GOAL), 0xBEEFu);
  EXPECT_EQ(byte(GAME_ACTOR_STEP_TURN), 0u);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  // Step 1 is skipped: the set-up and the completed turn each advance the step within the same
  // call.
  EXPECT_EQ(step(), 2u);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
  layer(0, false);
  EXPECT_EQ(at(em::em40_turn_random_and_play::address, 2), (std::vector<Call>{{"finish a", 0}}));
  EXPECT_EQ(flags(), 0xFFFFFFFFu);  // this one leaves the flag at the end
}

TEST_F(MotionActionsTest, SpinTwiceOnLayerOne) {
  noted(eb::actor_layer_motion_timer_update::address, "timer");
  EXPECT_EQ(at(em::em40_spin_twice::address, 0), (std::vector<Call>{{"motion", 42}, {"timer", 0}}));
  EXPECT_EQ(step(), 1u);
  // Each spinning call adds 0x200, so 0xFF00 becomes 0x10100. A yaw masked to 16 bits would read
  // 0x0100 instead.
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0xFF00);
  // Layer 1 runs while layer 0 has ended. An action that waited on layer 0 would start the second
  // motion here and fail the empty log.
  layer(1, true);
  layer(0, false);
  EXPECT_EQ(at(em::em40_spin_twice::address, 1), std::vector<Call>{});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x10100u);  // not wrapped
  layer(1, false);
  EXPECT_EQ(at(em::em40_spin_twice::address, 1), (std::vector<Call>{{"motion", 42}}));
  EXPECT_EQ(step(), 2u);
  // The call that starts the second motion turns as well: 0x10100 plus 0x200 is 0x10300, and the
  // finishing call below brings it to 0x10500.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x10300u);
  // Through the second finish entry, which runs on into the finish.
  EXPECT_EQ(at(em::em40_spin_twice::address, 2), (std::vector<Call>{{"finish a", 0}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x10500u);
  // Past the finish the yaw stays put, so the increment belongs to steps 1 and 2 and not to the
  // entry as a whole.
  EXPECT_EQ(at(em::em40_spin_twice::address, 3), std::vector<Call>{});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x10500u);
}

TEST_F(MotionActionsTest, BareMotions) {
  // The third value says whether the ending step clears bit 1 again; both actions clear it when
  // they start.
  for (auto [address, motion, clears] : {std::tuple<u32, u32, bool>{em::em40_play_and_end::address, 40, true},
                                         std::tuple<u32, u32, bool>{em::em40_bare_motion_36::address, 36, false}}) {
    SCOPED_TRACE(motion);
    EXPECT_EQ(at(address, 0), (std::vector<Call>{{"motion", motion}}));
    EXPECT_EQ(flags(), 0xFFFFFFFDu);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    layer(0, true);
    EXPECT_EQ(at(address, 1), std::vector<Call>{});
    layer(0, false);
    EXPECT_EQ(at(address, 1), (std::vector<Call>{{"finish a", 0}}));
    EXPECT_EQ(flags(), clears ? 0xFFFFFFFDu : 0xFFFFFFFFu);
    // Refilled for the next pass of the loop, whose first check needs to see the bit being cleared
    // afresh.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    EXPECT_EQ(step(), 2u);
  }
}

TEST_F(MotionActionsTest, SingleMotions) {
  // The finish is part of the case because the actions differ in it: motion 61 ends through finish
  // a, the others through finish b.
  struct Case {
    u32 address, motion;
    const char* finish;
  };
  const Case CASES[] = {{em::em40_single_motion_60::address, 60, "finish b"}, {em::em40_single_motion_66::address, 66, "finish b"},
                        {em::em40_single_motion_63::address, 63, "finish b"}, {em::em40_single_motion_64::address, 64, "finish b"},
                        {em::em40_single_motion_61::address, 61, "finish a"}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.motion);
    set_byte(GAME_ACTOR_GROUND, 2);
    EXPECT_EQ(at(c.address, 0), (std::vector<Call>{{"begin", 0}, {"motion", c.motion}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
    layer(0, true);
    EXPECT_EQ(at(c.address, 1), std::vector<Call>{});
    layer(0, false);
    EXPECT_EQ(at(c.address, 1), (std::vector<Call>{{c.finish, 0}}));
    EXPECT_EQ(at(c.address, 2), std::vector<Call>{});
  }
}

TEST_F(MotionActionsTest, HeldMotions) {
  for (auto [address, first, held, last] : {std::tuple<u32, u32, u32, u32>{em::em40_held_motion_74::address, 74, 75, 72},
                                            std::tuple<u32, u32, u32, u32>{em::em40_held_motion_69::address, 69, 70, 71}}) {
    SCOPED_TRACE(first);
    EXPECT_EQ(at(address, 0), (std::vector<Call>{{"begin", 0}, {"motion", first}}));
    layer(0, false);
    layer(1, true);  // the held motions follow layer 0
    // A left-over count of 77 would shorten the hold, so the step that starts the held motion has
    // to zero the timer.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 77);
    EXPECT_EQ(at(address, 1), (std::vector<Call>{{"motion", held}}));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 0u);
    int calls = 0;
    // The bound of 200 keeps a hold that never ends from hanging the test. From a zero timer 119
    // calls stay in step 2 and the 120th moves on.
    while (step() == 2 && calls < 200) {
      at(address, 2);
      ++calls;
    }
    EXPECT_EQ(calls, 120);
    // The log still holds the final call alone, since each call through at() empties it first.
    EXPECT_EQ(log, (std::vector<Call>{{"motion", last}}));
    EXPECT_EQ(step(), 3u);
    // Read as unsigned this is 4294967280 and would end the hold at once; as signed it is -16, so
    // the step stays at 2.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0xFFFFFFF0);  // a negative count is below 120
    at(address, 2);
    EXPECT_EQ(step(), 2u);
    // The pair 4, 9 differs from the 0, 1 set by the finish fake below. An action that noted the
    // pair before calling the finish would store 4 and 9.
    set_action(4, 9);
    layer(0, true);
    EXPECT_EQ(at(address, 3), std::vector<Call>{});
    layer(0, false);
    fake_fn(em::em40_action_finish_a::address, [this] {
      log.push_back({"finish a", 0});
      set_action(0, 1);  // the pair as the finish leaves it is the one noted
    });
    set_byte(GAME_ACTOR_LAST_GROUP, 7);
    set_byte(GAME_ACTOR_LAST_SUBACTION, 7);
    EXPECT_EQ(at(address, 3), (std::vector<Call>{{"finish a", 0}}));
    EXPECT_EQ(byte(GAME_ACTOR_LAST_GROUP), 0u);
    EXPECT_EQ(byte(GAME_ACTOR_LAST_SUBACTION), 1u);
    EXPECT_EQ(step(), 4u);
    // The plain fake is put back so that the next pass does not run the one that changes the
    // action pair.
    noted(em::em40_action_finish_a::address, "finish a");
  }
}

TEST_F(MotionActionsTest, FallsLandOnTheGround) {
  for (auto [address, with_yaw] : {std::pair<u32, bool>{em::em40_fall_and_land::address, false},
                                   std::pair<u32, bool>{em::em40_fall_and_land_yaw::address, true}}) {
    SCOPED_TRACE(with_yaw);
    // The fake moves height by the lift alone and applies no acceleration, which keeps the heights
    // below exact. It logs the middle move angle, the one in which the two falls differ.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + EM40_MONSTER_MOVE_ANGLES);
      log.push_back({"move", psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 4)});
      psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y,
                      psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y) + psp_load_float(ACTOR + GAME_ACTOR_LIFT_A));
    });
    // From 180 the lift of -50 gives 130 and then 80, so the second move is the first to pass the
    // ground at 100.
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 180.0f);
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 5.0f);
    // The value 3 marks words that nobody wrote: the plain fall replaces the middle one alone, the
    // yaw fall all three.
    for (u32 i = 0; i < 3; ++i) psp_store_float(ACTOR + GAME_ACTOR_ACCELERATION + 4 * i, 3.0f);
    psp_store_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES, 0x3333);
    psp_store_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 4, 0x4444);
    psp_store_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 8, 0x5555);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x1200);
    set_byte(GAME_ACTOR_GAUGE_EVENT, 0);
    EXPECT_EQ(at(address, 0), (std::vector<Call>{{"begin", 0}, {"motion", 77}}));
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -50.0f);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION), with_yaw ? 0.0f : 3.0f);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), -10.0f);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 8), with_yaw ? 0.0f : 3.0f);
    EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), with_yaw ? 2u : 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 8), 0u);
    // The outer two angles are zeroed in both falls. The middle one becomes the actor's yaw in the
    // yaw fall and keeps its old 0x4444 in the other.
    const u32 yaw = with_yaw ? 0x1200u : 0x4444u;
    EXPECT_EQ(at(address, 1), (std::vector<Call>{{"move", yaw}}));  // 130 above 100
    EXPECT_EQ(at(address, 1), (std::vector<Call>{{"move", yaw}, {"motion", 78}, {"clear", 0}}));
    // The move ended at 80, so the landing step must have put the actor back up to the ground
    // height.
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 100.0f);
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(step(), 2u);
    layer(0, true);
    EXPECT_EQ(at(address, 2), std::vector<Call>{});
    layer(0, false);
    EXPECT_EQ(at(address, 2), (std::vector<Call>{{"motion", 71}}));
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(at(address, 3), (std::vector<Call>{{"finish b", 0}, {"clear", 0}}));
    EXPECT_EQ(step(), 4u);
    EXPECT_EQ(at(address, 4), std::vector<Call>{});
    // Landing exactly on the ground height.
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 150.0f);
    // 150 minus 50 is exactly 100, so a landing test that required the actor to be below the
    // ground would stay in step 1.
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -50.0f);
    at(address, 1);
    EXPECT_EQ(step(), 2u);
    // A fast fall keeps its speed.
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -70.0f);
    // The start step limits the lift from above to -50: the earlier 5 was lowered to -50, while
    // -70 is already below it and stays.
    at(address, 0);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -70.0f);
  }
}

}  // namespace
