// The em75 chained ground actions and the class-0x25 releases: the variant stores, the frame
// releases, the turn's span, the walk's distance and direction, the footstep cue and the endings.
#include "game/em75/actions/action_test_fixture.h"

#include "game_records/eboot/game_state.h"
#include "game_records/em75/em75_monster.h"

namespace {

using namespace em75_action_test;

// Drives the em75 chained ground actions and the class-0x25 releases one handler call at a time
// and compares the calls each makes, in order, with an expected log. The fixture class replaces
// the functions the handlers call with logging hooks, some of which also check argument registers.
// Each test sets the step byte, motion state and monster fields, runs a handler, then reads the
// log, the step and the ground mode byte. State carries over between runs within a test, so the
// order of the setup lines matters, while the log holds only the latest run's calls.
constexpr u32 CAMERA = 0x08D20000, SOUNDS = 0x08D30000;

class ReleaseActionsTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    motions();
    finishes();
    frame_tests();
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    logged(em::em75_action_finish_0_25::address, "finish 0,25");
    logged(em::em75_spawn_class24_on_entity::address, "class24");
    logged(em::em75_spawn_class25_on_entity::address, "class25");
    logged(eb::actor_clear_acceleration::address, "clear acceleration");
    // The hook checks a0 against the value stored at CAMERA_PTR, so a handler that passes the
    // pointer's own address fails here. The logged 5 is a literal, already checked in a1.
    fake_fn(eb::record_2752_set_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), 5u);
      EXPECT_EQ(reg(R_A2), MONSTER);
      log.push_back({"shake", 5});
    });
    logged(em::em75_sound_at_joint::address, "sound", [this] { EXPECT_EQ(reg(R_A2), 33u); });
    fake_fn(eb::sound_level_byte_set_b::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      log.push_back({"sound level", 0});
    });
  }
  void frame_counter(u32 f) { psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, f); }
  // Puts each field at a value the variant store must change. The collision flags start at 0x5, so
  // bit 0 is set and its clearing can be seen.
  void clear_variant_fields() {
    for (u32 f : {GAME_ACTOR_BYTE_1555, GAME_ACTOR_HIT_LOCKOUT, GAME_ACTOR_FRAME_MARK, GAME_ACTOR_SLOPE_HOLD,
                  GAME_ACTOR_ENTRY_REFUSED, GAME_ACTOR_AREA_POINT_BLOCK})
      psp_store_u8(MONSTER + f, 0);
    psp_store_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_, 0);
    psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x5);
  }
  // With the variant flag, the fields take their fixed values and collision bit 0 is cleared;
  // without it, all must keep what clear_variant_fields wrote. Only bit 0 of the collision flags
  // is compared.
  void expect_variant_fields(bool stored) {
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_BYTE_1555), stored ? 1u : 0u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_), stored ? 2u : 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), stored ? 2u : 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), stored ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SLOPE_HOLD), stored ? 2u : 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ENTRY_REFUSED), stored ? 2u : 0u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), stored ? 5u : 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), stored ? 5u : 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS) & 1, stored ? 0u : 1u);
  }
  u32 mode() { return psp_load_u8(MONSTER + GAME_ACTOR_GROUND); }
};

TEST_F(ReleaseActionsTest, VariantStoresOnlyWhenFlagged) {
  struct Case {
    u32 fn, a1;
    bool stored;
  };
  // The parameters pin down which bits count as the flag. The class24 release ignores 0x100 and
  // the turn accepts 0x80, while the walk looks at bit 0 alone: 2 stores nothing and 3 does.
  const Case cases[] = {
      {em::em75_action_release_class24::address, 0, false}, {em::em75_action_release_class24::address, 1, true},
      {em::em75_action_release_class24::address, 0x100, false}, {em::em75_action_ground_turn_to_point::address, 0x80, true},
      {em::em75_action_walk_straight::address, 2, false},      {em::em75_action_walk_straight::address, 3, true},
  };
  logged(gt::yaw_between_points::address, "yaw");
  for (const Case& c : cases) {
    // Steps 0 and 2 are both tried because the stores belong to every call, not just the start.
    // With controlled(0), step 2 has no action change to repeat.
    for (u32 s : {0u, 2u}) {
      clear_variant_fields();
      set_step(s);
      controlled(0);
      run(c.fn, c.a1);
      expect_variant_fields(c.stored);
    }
  }
}

TEST_F(ReleaseActionsTest, Class24ReleaseAtItsFrames) {
  // Pairs of monster kind and the a1 value expected in the class24 spawn: kind 76 gives 0, kinds
  // 75 and 81 give 1.
  for (const auto& [kind, variant] : {std::pair<u32, u32>{76, 0}, {75, 1}, {81, 1}}) {
    set_kind(kind);
    set_step(0);
    run(em::em75_action_release_class24::address, 0);
    EXPECT_EQ(log, (Log{{"motion", 91}}));
    EXPECT_EQ(mode(), 0u);
    running(true);
    // No frame is reported as reached, so the handler must still ask about both 3 and 190 and do
    // nothing else while the motion runs.
    window = [](f32) { return 0u; };
    run(em::em75_action_release_class24::address, 0);
    EXPECT_EQ(log, (Log{{"window", 3}, {"window", 190}}));
    // All three on one call, in order.
    window = [](f32) { return 1u; };
    running(false);
    run(em::em75_action_release_class24::address, 0);
    EXPECT_EQ(log, (Log{{"window", 3}, {"class24", variant}, {"window", 190}, {"finish 0,25", 0xDEAD0005}}));
    EXPECT_EQ(mode(), 1u);
    EXPECT_EQ(step(), 2u);
  }
  // Frame 190 alone sets the mode byte; flagged, the end asks for (1, 25) and repeats it.
  set_step(1);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
  // Only the question about frame 190 is answered with yes, so a mode byte of 1 cannot come from
  // the frame 3 branch. The motion is still running, which rules out the ending as well.
  window = [](f32 f) { return f == 190.0f ? 1u : 0u; };
  running(true);
  run(em::em75_action_release_class24::address, 1);
  EXPECT_EQ(mode(), 1u);
  running(false);
  window = [](f32) { return 0u; };
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);  // the end sets it too
  run(em::em75_action_release_class24::address, 1);
  EXPECT_EQ(log, (Log{{"window", 3}, {"window", 190}, change(1, 25, 4)}));
  EXPECT_EQ(mode(), 1u);
  controlled(0);
  run(em::em75_action_release_class24::address, 1);
  EXPECT_TRUE(log.empty());
  controlled(1);
  run(em::em75_action_release_class24::address, 0);
  EXPECT_EQ(log, (Log{change(1, 25, 4)}));  // step 2 repeats whatever the flag
}

TEST_F(ReleaseActionsTest, TurnToPointForAtMost150Frames) {
  u32 done = 0;
  logged(gt::yaw_between_points::address, "yaw", [this] {
    EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
    EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
    // The bits above the low 16 are set on purpose: 0x71000 - 0x3000 is 0x6E000, and the halfword
    // store must keep 0xE000.
    reg(R_V0) = 0x71000;
  });
  logged(gt::actor_turn_toward_target::address, "turn", [&] {
    EXPECT_EQ(reg(R_A2), 1u);
    reg(R_V0) = done;
  });
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x3000);
  run(em::em75_action_ground_turn_to_point::address, 0);
  EXPECT_EQ(log, (Log{{"motion", 92}, {"yaw", MONSTER + GAME_ACTOR_POSITION}}));
  EXPECT_EQ(mode(), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_SCENE_TURN), 384u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), 0xE000u);  // 0x1000 - 0x3000
  EXPECT_EQ(timer(), 150);
  psp_store_u32(MONSTER + EM75_MONSTER_SCENE_TURN, 0x70180);  // the low halfword is passed
  u32 calls = 0;
  // The bound of 200 stops the test from hanging if the handler never leaves step 1. The timer
  // starts at 150 and drops by one a call, so the 150th call still turns and then finishes.
  while (step() == 1 && calls < 200) {
    run(em::em75_action_ground_turn_to_point::address, 0);
    ++calls;
  }
  EXPECT_EQ(calls, 150u);
  EXPECT_EQ(log, (Log{{"turn", 0x180}, {"finish 0,25", 0xDEAD0005}}));
  set_step(1);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 100);
  // The turn hook now reports that the target is reached, which ends the step with time left. The
  // timer still reads 99 afterwards, so the countdown runs on that last call too.
  done = 1;
  run(em::em75_action_ground_turn_to_point::address, 1);
  EXPECT_EQ(log, (Log{{"turn", 0x180}, change(1, 26, 4)}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 99);
  controlled(1);
  run(em::em75_action_ground_turn_to_point::address, 1);
  EXPECT_EQ(log, (Log{change(1, 26, 4)}));
}

TEST_F(ReleaseActionsTest, WalkUsesUpItsDistance) {
  // The checks run inside the hook because the angles must be ready when the move is made: the yaw
  // in the middle word and zero in the outer two, which the test fills with 9 beforehand.
  logged(gt::actor_move_by_velocity::address, "move", [this] {
    EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES + 4), 0x1234u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES + 8), 0u);
  });
  logged(gt::actor_turn_toward_target::address, "turn", [this] { EXPECT_EQ(reg(R_A2), 0u); });
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1234);
  // 3 is not a multiple of 8, so no footstep cue appears in the logs of the loop below.
  frame_counter(3);
  struct Case {
    u32 a1;
    f32 speed;
    Call end;
  };
  // Bit 1 of the parameter makes the speed negative and bit 0 selects the ending, so all four
  // combinations are covered.
  const Case cases[] = {{0, 40.0f, {"finish 0,25", 0xDEAD0005}}, {2, -40.0f, {"finish 0,25", 0xDEAD0005}},
                        {1, 40.0f, change(1, 23, 4)}, {3, -40.0f, change(1, 23, 4)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a1);
    set_step(0);
    psp_store_float(MONSTER + GAME_ACTOR_VELOCITY, 9.0f);
    psp_store_float(MONSTER + GAME_ACTOR_VELOCITY + 4, 9.0f);
    psp_store_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES, 9);
    psp_store_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES + 8, 9);
    run(em::em75_action_walk_straight::address, c.a1);
    EXPECT_EQ(log, (Log{{"motion", 92}, {"clear acceleration", 0xDEAD0005}}));
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_VELOCITY), 0.0f);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_VELOCITY + 4), 0.0f);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), c.speed);
    EXPECT_EQ(mode(), 1u);
    psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 100.0f);
    // Each call takes 40 off the distance whatever the sign of the speed: 100, 60, 20, then -20.
    // The walk goes on at 20 and ends on the call that reaches -20.
    for (f32 left : {60.0f, 20.0f}) {
      run(em::em75_action_walk_straight::address, c.a1);
      EXPECT_EQ(log, (Log{{"move", MONSTER + EM75_MONSTER_MOVE_ANGLES}}));
      EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), left);
    }
    // Cleared so that the 1 expected after the last call must have been written by that call and
    // not left from the start.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
    run(em::em75_action_walk_straight::address, c.a1);
    EXPECT_EQ(log, (Log{{"move", MONSTER + EM75_MONSTER_MOVE_ANGLES}, c.end}));
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), -20.0f);
    EXPECT_EQ(mode(), 1u);
    EXPECT_EQ(step(), 2u);
  }
  // A distance used up exactly (0.0) ends the walk.
  set_step(1);
  psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 0);
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 40.0f);
  psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 40.0f);
  run(em::em75_action_walk_straight::address, 0);
  EXPECT_EQ(step(), 2u);
  // Turning toward the target, the footstep cue on a multiple of 8, a distance used up at once.
  set_step(1);
  psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 1);
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 40.0f);
  // Even with nothing left the handler moves, turns and gives its cues once before it finishes,
  // since the distance is tested after the move.
  psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 0.0f);
  frame_counter(16);
  run(em::em75_action_walk_straight::address, 0);
  EXPECT_EQ(log, (Log{{"move", MONSTER + EM75_MONSTER_MOVE_ANGLES}, {"turn", 64}, {"shake", 5}, {"sound", 60},
                      {"finish 0,25", 0xDEAD0005}}));
  controlled(1);
  run(em::em75_action_walk_straight::address, 0);
  EXPECT_EQ(log, (Log{change(1, 23, 4)}));
}

TEST_F(ReleaseActionsTest, WalkThenReleaseTheClass25Object) {
  for (const auto& [kind, variant] : {std::pair<u32, u32>{76, 0}, {81, 1}}) {
    SCOPED_TRACE(kind);
    set_kind(kind);
    set_step(0);
    run(em::em75_action_walk_release_class25::address);
    EXPECT_EQ(log, (Log{{"motion", 92}}));
    EXPECT_EQ(mode(), 1u);
    EXPECT_EQ(timer(), 30);
    u32 calls = 0, cues = 0;
    // The counter runs from 1 to 30 along with the calls. The log is fresh for each run, so the
    // cues must be added up inside the loop, and after it the log shows only the 30th call.
    while (step() == 1 && calls < 100) {
      frame_counter(calls + 1);
      run(em::em75_action_walk_release_class25::address);
      for (const Call& c : log) cues += c.what == "shake";
      ++calls;
    }
    EXPECT_EQ(calls, 30u);
    EXPECT_EQ(cues, 3u);  // frames 8, 16 and 24
    EXPECT_EQ(log, (Log{{"motion", 93}, {"class25", variant}}));
    running(true);
    run(em::em75_action_walk_release_class25::address);
    EXPECT_EQ(log, (Log{{"window", 100}}));
    EXPECT_EQ(mode(), 1u);
    // Frame 100 with the motion still playing: down at once, the end still to come.
    window = [](f32) { return 1u; };
    run(em::em75_action_walk_release_class25::address);
    EXPECT_EQ(log, (Log{{"window", 100}}));
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(mode(), 0u);
    // Goes back to step 2 with the mode byte at 1, so that frame 100 and the motion's end can be
    // tested together on one call. Each of the two moves the step on by one.
    set_step(2);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 1);
    window = [](f32) { return 1u; };
    running(false);  // frame 100 and the end on one call: step 2 to 3 to 4
    run(em::em75_action_walk_release_class25::address);
    // Restored for what follows: the next kind's first call in step 2 and the case after the loop
    // both need frame 100 not to be reached.
    window = [](f32) { return 0u; };
    EXPECT_EQ(log, (Log{{"window", 100}, {"finish", 0}}));
    EXPECT_EQ(step(), 4u);
    EXPECT_EQ(mode(), 0u);
  }
  // A motion 93 that ends before frame 100 still ends the walk.
  set_step(2);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 1);
  run(em::em75_action_walk_release_class25::address);
  EXPECT_EQ(log, (Log{{"window", 100}, {"finish", 0}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(mode(), 0u);
}

TEST_F(ReleaseActionsTest, ReleaseClass25OnTheSecondCall) {
  // A nonzero value, so the 0 expected after the start shows that the handler wrote the mode byte.
  // The 2 stored before the ending serves the same purpose.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 3);
  run(em::em75_action_release_class25::address);
  EXPECT_EQ(log, (Log{{"motion", 90}}));
  EXPECT_EQ(mode(), 0u);
  running(true);
  run(em::em75_action_release_class25::address);
  EXPECT_EQ(log, (Log{{"class25", 2}}));
  EXPECT_EQ(step(), 2u);
  run(em::em75_action_release_class25::address);
  EXPECT_TRUE(log.empty());
  running(false);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  run(em::em75_action_release_class25::address);
  EXPECT_EQ(log, (Log{{"finish", 0}, {"sound level", 0}}));
  EXPECT_EQ(mode(), 0u);
  EXPECT_EQ(step(), 3u);
  // An already ended motion: the object and the end on the second call.
  set_step(1);
  run(em::em75_action_release_class25::address);
  EXPECT_EQ(log, (Log{{"class25", 2}, {"finish", 0}, {"sound level", 0}}));
  run(em::em75_action_release_class25::address);
  EXPECT_TRUE(log.empty());
}

}  // namespace
