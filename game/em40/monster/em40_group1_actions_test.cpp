// The group-1 actions: turn or wait, turn with motion, facing the target point, the turn with a
// second motion, the spawning turn and the leap on the velocity curves.
#include "game/em40/monster/em40_test_fixture.h"

#include "game_records/em40/globals.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 CAMERA = 0x08CA0000;

// Each test drives an action one call at a time. The routines it calls are faked and append to one
// ordered log, so comparing the log checks the arguments, the order of the calls and that nothing
// else was logged.
class Group1ActionsTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    // The second and third arguments go into the entry's text and the motion number into its
    // value, so a change in any of the three breaks the comparison. motion() builds the matching
    // entry.
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      log.push_back({"motion " + std::to_string(guest_regs.r[R_A2]) + "," + std::to_string(guest_regs.r[R_A3]),
                     guest_regs.r[R_A1]});
    });
    noted(em::em40_action_finish_a::address, "finish");
    // The fake also holds the action to the fixed arguments 64 and 1, and returns turned, so the
    // test decides on which call the turn ends.
    fake_fn(gt::actor_approach_step::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], 64u);
      EXPECT_EQ(guest_regs.r[R_A2], 1u);
      log.push_back({"turn", 0});
      guest_regs.r[R_V0] = turned;
    });
    // The frame arrives in float register f12 and is logged cut to a whole number.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      log.push_back({"reached", static_cast<u32>(guest_regs.f[12])});
      guest_regs.r[R_V0] = reached;
    });
    // All bits start set so that expect_begin can tell that exactly one of them, bit 1, was
    // cleared.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
  }
  void step(u32 s) { psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, s); }
  u32 step() { return psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES); }
  // The layers' flag halfwords lie 64 bytes apart. Bit 15 stays set in both states, so an action
  // that tested the whole halfword instead of bit 0 would never see the layer end.
  void layer(u32 n, bool running) { psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS + 64 * n, running ? 0x8001 : 0x8000); }
  // Forces the step, runs the action once and returns what that call logged. Since the step is
  // written each time, a test can repeat a step the action has already left, while the timer, the
  // flags and the height carry over from call to call.
  std::vector<Call> at(u32 address, u32 s) {
    log.clear();
    step(s);
    run(address);
    return log;
  }
  // What step 0 must leave behind: step 1, a ground byte of 0 and collision bit 1 cleared with the
  // other 31 untouched. It proves something only if the flags were all ones before the call.
  void expect_begin() {
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
  }
  void timer(u32 v) { psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, v); }
  u32 timer() { return psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER); }
  // The expected log entry for a motion start: motion(41, 4, 84) gives the text "motion 4,84" with
  // the value 41.
  Call motion(u32 m, u32 blend = 0, u32 start = 0) {
    return {"motion " + std::to_string(blend) + "," + std::to_string(start), m};
  }
  // Return values of the turn and frame fakes. They are full words so that a test can put bits
  // above the low byte and see whether the action ignores them.
  u32 turned = 0, reached = 0;
};

TEST_F(Group1ActionsTest, TurnOrWait) {
  struct Case {
    u32 address, motion;
  };
  const Case CASES[] = {{em::em40_turn_wait_action_a::address, 3}, {em::em40_turn_wait_action_b::address, 110},
                        {em::em40_turn_wait_action_c::address, 17}, {em::em40_turn_wait_action_d::address, 10}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.motion);
    // The previous action in the loop has already cleared both fields. Without refilling them
    // expect_begin would pass on its leftovers.
    set_byte(GAME_ACTOR_GROUND, 2);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    EXPECT_EQ(at(c.address, 0), (std::vector<Call>{motion(c.motion)}));
    expect_begin();
    // Turning: the timer is left alone until the turn is done.
    set_byte(GAME_ACTOR_APPROACH, 1);
    // With 1 left, a single countdown would end the wait, so a stray decrement would show both in
    // the timer and as a "finish" in the log.
    timer(1);
    turned = 0x100;  // only the low byte counts
    EXPECT_EQ(at(c.address, 1), (std::vector<Call>{{"turn", 0}}));
    EXPECT_EQ(timer(), 1u);
    turned = 1;
    EXPECT_EQ(at(c.address, 1), (std::vector<Call>{{"turn", 0}, {"finish", 0}}));
    EXPECT_EQ(step(), 2u);
    // Waiting: the timer runs down.
    set_byte(GAME_ACTOR_APPROACH, 0);
    // 2 goes to 1 with no call logged, then 1 runs out and finishes. The second call works on the
    // timer the first one left, because at() resets the step alone.
    timer(2);
    EXPECT_EQ(at(c.address, 1), std::vector<Call>{});
    EXPECT_EQ(timer(), 1u);
    EXPECT_EQ(at(c.address, 1), (std::vector<Call>{{"finish", 0}}));
    // As a signed number this is -1. It finishes at once, so the wait ends at zero or below and
    // not just on reaching exactly 0.
    timer(0xFFFFFFFF);
    EXPECT_EQ(at(c.address, 1), (std::vector<Call>{{"finish", 0}}));
    EXPECT_EQ(at(c.address, 2), std::vector<Call>{});
    turned = 0;
  }
}

TEST_F(Group1ActionsTest, TurnWithMotion) {
  struct Case {
    u32 address, record;
  };
  const Case CASES[] = {{em::em40_turn_motion_action_a::address, EM40_TURN_RECORD_A},
                        {em::em40_turn_motion_action_b::address, EM40_TURN_RECORD_B}};
  logged(gt::actor_turn_motion_start_toward::address, "turn start");
  logged(gt::actor_turn_with_motion::address, "turn", [this] { guest_regs.r[R_V0] = turned; });
  logged(eb::actor_flags_clear::address, "flags clear");
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(at(c.address, 0), (std::vector<Call>{{"turn start", c.record}}));
    expect_begin();
    // A result of 0 keeps the action in step 1, and the turn is asked again with the same record
    // on the next call.
    turned = 0;
    EXPECT_EQ(at(c.address, 1), (std::vector<Call>{{"turn", c.record}}));
    EXPECT_EQ(step(), 1u);
    // The low byte is 1, so this counts as done whatever the upper bits hold. The action then
    // clears flag 0x20000 before it finishes, and the log fixes that order.
    turned = 0xFF01;
    EXPECT_EQ(at(c.address, 1), (std::vector<Call>{{"turn", c.record}, {"flags clear", 0x20000}, {"finish", 0}}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(at(c.address, 2), std::vector<Call>{});
  }
}

TEST_F(Group1ActionsTest, FacePointTurnsFiveHundredTwelvePerCall) {
  fake_fn(gt::yaw_between_points::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A1], ACTOR + GAME_ACTOR_POSITION);
    EXPECT_EQ(guest_regs.r[R_A2], ACTOR + GAME_ACTOR_TARGET_POINT);
    log.push_back({"yaw", 0});
    guest_regs.r[R_V0] = 0x10064;  // 100, kept to 16 bits
  });
  // The yaw is worked out once, in step 0, and stored as the turn target. The logs of step 1 below
  // hold no "yaw", so the turn works from the stored value.
  EXPECT_EQ(at(em::em40_face_point_action::address, 0), (std::vector<Call>{motion(54), {"yaw", 0}}));
  expect_begin();
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), 100u);
  struct Case {
    u32 goal, yaw, after;
  };
  // d is goal minus yaw in 16 bits: 100 - 65000 wraps to 636. Up to 512 either way the yaw snaps
  // to the goal. Beyond that it moves by 512, upwards for d below 0x8000 and downwards from 0x8000
  // on, with the result wrapped to 16 bits.
  const Case CASES[] = {
      {100, 65000, 65512},   // d = 636: +512, wrapped
      {100, 65512, 100},     // d = 124: snapped
      {0x8000, 0, 0xFE00},   // d = 0x8000: -512
      {0x7FFF, 0, 512},      // below 0x8000: +512
      {1000, 1512, 1000},    // d = -512: snapped
      {1000, 1513, 1001},    // d = -513: -512
      {5, 0x10005, 5},       // the yaw word's high half is dropped by the snap
      {0x9000, 0x20000, 0xFE00},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.goal * 100000 + c.yaw);
    psp_store_u16(ACTOR + GAME_ACTOR_TURN_TARGET, c.goal);
    // The yaw is stored and read back as a whole word, so the check also sees that the high half
    // ends up clear.
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, c.yaw);
    EXPECT_EQ(at(em::em40_face_point_action::address, 1), (std::vector<Call>{{"reached", 60}}));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), c.after);
    EXPECT_EQ(step(), 1u);
  }
  reached = 2;  // any non-zero result moves on
  at(em::em40_face_point_action::address, 1);
  EXPECT_EQ(step(), 2u);
  // Layer 0 has ended while layer 1 still runs, and the action must keep waiting. This pins the
  // wait to layer 1, where the other actions here watch layer 0.
  layer(1, true);
  layer(0, false);
  EXPECT_EQ(at(em::em40_face_point_action::address, 2), std::vector<Call>{});
  layer(1, false);
  EXPECT_EQ(at(em::em40_face_point_action::address, 2), (std::vector<Call>{{"finish", 0}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(at(em::em40_face_point_action::address, 3), std::vector<Call>{});
}

// Step 1 turns or waits like the plain turn-or-wait actions, but its end starts motion 101 and
// leads to step 2, which holds until layer 0 has ended.
TEST_F(Group1ActionsTest, TurnThenSecondMotion) {
  EXPECT_EQ(at(em::em40_turn_wait_motion_action::address, 0), (std::vector<Call>{motion(104)}));
  expect_begin();
  set_byte(GAME_ACTOR_APPROACH, 1);
  timer(1);
  EXPECT_EQ(at(em::em40_turn_wait_motion_action::address, 1), (std::vector<Call>{{"turn", 0}}));
  EXPECT_EQ(timer(), 1u);
  turned = 1;
  EXPECT_EQ(at(em::em40_turn_wait_motion_action::address, 1), (std::vector<Call>{{"turn", 0}, motion(101)}));
  EXPECT_EQ(step(), 2u);
  // The same step by the other route: no turn is asked, 2 counts down to 1 in silence, and the
  // next call reaches 0 and starts motion 101.
  set_byte(GAME_ACTOR_APPROACH, 0);
  timer(2);
  EXPECT_EQ(at(em::em40_turn_wait_motion_action::address, 1), std::vector<Call>{});
  EXPECT_EQ(at(em::em40_turn_wait_motion_action::address, 1), (std::vector<Call>{motion(101)}));
  EXPECT_EQ(timer(), 0u);
  layer(0, true);
  EXPECT_EQ(at(em::em40_turn_wait_motion_action::address, 2), std::vector<Call>{});
  layer(0, false);
  EXPECT_EQ(at(em::em40_turn_wait_motion_action::address, 2), (std::vector<Call>{{"finish", 0}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(at(em::em40_turn_wait_motion_action::address, 3), std::vector<Call>{});
}

TEST_F(Group1ActionsTest, SpawningTurn) {
  u32 window = 0;
  fake_fn(eb::animation_frame_window_test::address, [this, &window] {
    EXPECT_EQ(guest_regs.r[R_A0], ACTOR + GAME_ACTOR_ANIMATOR);
    EXPECT_EQ(guest_regs.r[R_A1], 0u);
    log.push_back({"window", static_cast<u32>(guest_regs.f[12])});
    guest_regs.r[R_V0] = window;
  });
  noted(em::em40_spawn_managed_object::address, "spawn");
  EXPECT_EQ(at(em::em40_turn_motion_spawn_action::address, 0), (std::vector<Call>{motion(110)}));
  expect_begin();
  set_byte(GAME_ACTOR_APPROACH, 0);  // the turn is asked whatever the flag holds
  EXPECT_EQ(at(em::em40_turn_motion_spawn_action::address, 1), (std::vector<Call>{{"turn", 0}}));
  turned = 1;
  EXPECT_EQ(at(em::em40_turn_motion_spawn_action::address, 1), (std::vector<Call>{{"turn", 0}, motion(111)}));
  EXPECT_EQ(step(), 2u);
  layer(0, true);
  EXPECT_EQ(at(em::em40_turn_motion_spawn_action::address, 2), (std::vector<Call>{{"window", 28}}));
  // A result of 1 spawns, and the object is asked for while the motion is still running.
  window = 1;
  EXPECT_EQ(at(em::em40_turn_motion_spawn_action::address, 2), (std::vector<Call>{{"window", 28}, {"spawn", 0}}));
  // 2 must not spawn: the action compares the window result with exactly 1, unlike the frame test
  // in the face-point action, where any non-zero value counts. The ended layer still finishes the
  // action on this call.
  window = 2;
  layer(0, false);
  EXPECT_EQ(at(em::em40_turn_motion_spawn_action::address, 2), (std::vector<Call>{{"window", 28}, {"finish", 0}}));
  // The window and the end of the layer fall on the same call, so both happen, the spawn first.
  window = 1;
  EXPECT_EQ(at(em::em40_turn_motion_spawn_action::address, 2),
            (std::vector<Call>{{"window", 28}, {"spawn", 0}, {"finish", 0}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(at(em::em40_turn_motion_spawn_action::address, 3), std::vector<Call>{});
}

// --- the leap --------------------------------------------------------------------------------

class LeapTest : public Group1ActionsTest {
 protected:
  void SetUp() override {
    Group1ActionsTest::SetUp();
    logged(em::em40_curve_state_set::address, "curves");
    // Stands in for one frame of curve movement: it puts the actor at next_height and returns
    // curve_result. The ground byte is logged as it was at the moment of the call, which shows
    // whether the action had set it to 2 beforehand.
    fake_fn(em::em40_velocity_curves_step::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      log.push_back({"curve step", byte(GAME_ACTOR_GROUND)});
      psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, next_height);
      guest_regs.r[R_V0] = curve_result;
    });
    fake_fn(em::em40_landing_effect::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 100.0f);  // set down on the ground first
      log.push_back({"landing", 0});
    });
    // The action must fetch the camera through this pointer, and the fake below compares its first
    // argument with the address stored here.
    psp_store_u32(CAMERA_PTR, CAMERA);
    fake_fn(eb::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CAMERA);
      EXPECT_EQ(guest_regs.r[R_A2], ACTOR);
      log.push_back({"camera", guest_regs.r[R_A1]});
    });
    // The ground lies at 100 and the actor starts 400 above it, clear of the rule that lifts it to
    // the ground height.
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
    height(500.0f);
  }
  // Sets next_height as well, so a curve step leaves the actor where it is until a test picks
  // another height.
  void height(f32 y) { psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y); next_height = y; }
  f32 height() { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  f32 next_height = 0.0f;
  u32 curve_result = 0;
};

TEST_F(LeapTest, TakeOffAfterTheTurn) {
  EXPECT_EQ(at(em::em40_leap_action::address, 0), (std::vector<Call>{motion(110)}));
  expect_begin();
  EXPECT_EQ(at(em::em40_leap_action::address, 1), (std::vector<Call>{{"turn", 0}}));
  // On the call that ends the turn the leap starts motion 41 with arguments 4 and 84 and then
  // selects curve set 10.
  turned = 1;
  EXPECT_EQ(at(em::em40_leap_action::address, 1), (std::vector<Call>{{"turn", 0}, motion(41, 4, 84), {"curves", 10}}));
  EXPECT_EQ(step(), 2u);
}

TEST_F(LeapTest, RiseAndFallOnTheCurves) {
  // Before frame 94 nothing moves.
  EXPECT_EQ(at(em::em40_leap_action::address, 2), (std::vector<Call>{{"reached", 94}}));
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  reached = 1;
  // A curve ended, but too high above the ground (100 + 372 = 472).
  curve_result = 2;
  // Half a unit above the limit of 472, so the ended curve alone does not start the fall. The
  // logged 2 shows that the ground byte was set before the curves moved the actor.
  next_height = 472.5f;
  EXPECT_EQ(at(em::em40_leap_action::address, 2), (std::vector<Call>{{"reached", 94}, {"curve step", 2}}));
  EXPECT_EQ(step(), 2u);
  // Low enough, but no curve ended.
  curve_result = 0x100;
  // 300 is well under the limit, but the low byte of 0x100 is 0, which the action reads as no
  // curve ended.
  next_height = 300.0f;
  at(em::em40_leap_action::address, 2);
  EXPECT_EQ(step(), 2u);
  // Both: the fall.
  curve_result = 4;
  // Exactly 472 is low enough, so the limit is inclusive. Motion 45 and curve set 11 start on the
  // same call that moved the actor.
  next_height = 472.0f;
  EXPECT_EQ(at(em::em40_leap_action::address, 2),
            (std::vector<Call>{{"reached", 94}, {"curve step", 2}, motion(45), {"curves", 11}}));
  EXPECT_EQ(step(), 3u);
}

TEST_F(LeapTest, LandingAtTheGround) {
  set_byte(GAME_ACTOR_GROUND, 2);
  curve_result = 0;
  // Half a unit above the ground the fall goes on. No curve end is reported anywhere in this test,
  // so landing hangs on the height alone.
  next_height = 100.5f;
  EXPECT_EQ(at(em::em40_leap_action::address, 3), (std::vector<Call>{{"curve step", 2}}));
  EXPECT_EQ(step(), 3u);
  // The curve step carries the actor 20 below the ground. The action must put it back to 100
  // before it calls the landing effect, whose fake checks the height, and the camera shake
  // follows.
  next_height = 80.0f;
  EXPECT_EQ(at(em::em40_leap_action::address, 3),
            (std::vector<Call>{{"curve step", 2}, motion(87), {"landing", 0}, {"camera", 2}}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(height(), 100.0f);
  next_height = 100.0f;  // exactly at the ground lands too
  step(3);
  at(em::em40_leap_action::address, 3);
  EXPECT_EQ(step(), 4u);
  layer(0, true);
  EXPECT_EQ(at(em::em40_leap_action::address, 4), std::vector<Call>{});
  layer(0, false);
  EXPECT_EQ(at(em::em40_leap_action::address, 4), (std::vector<Call>{{"finish", 0}}));
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(at(em::em40_leap_action::address, 5), std::vector<Call>{});
}

TEST_F(LeapTest, EveryCallKeepsTheHeightAtTheGround) {
  // These are steps that do not run the curves, including 9, which lies past the last step used
  // above. The height rule therefore belongs to the call as a whole and not to one step.
  for (u32 s : {0u, 1u, 4u, 5u, 9u}) {
    height(20.0f);
    at(em::em40_leap_action::address, s);
    EXPECT_EQ(height(), 100.0f) << s;
    // Above the ground the height stays: 20 was lifted to 100, but 150 is not pulled down.
    height(150.0f);
    at(em::em40_leap_action::address, s);
    EXPECT_EQ(height(), 150.0f) << s;
  }
}

}  // namespace
