// The curve-moved actions: the two jumps and their landing, the levelling flight, the flight
// landing with its descent, and the wait for the playing motion's end.
#include "game/em40/monster/em40_test_fixture.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace eb = game::eboot;

// An arbitrary address that SetUp stores at CAMERA_PTR, so the camera fake can check that the
// handler loaded the pointer from there.
constexpr u32 CAMERA = 0x08CA0000;

// Runs one action handler at a time with its callees replaced by fakes that append to log. A test
// picks the step through at(), then compares the ordered calls and the actor fields left behind.
// The fields frame, next_height and curve_result steer what the fakes answer. Actor memory carries
// over from one at() call to the next, so the order of statements inside a test matters.
class CurveActionsTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    // The text carries a2 and a3 and the number carries the motion from a1, so one comparison
    // covers all three arguments.
    fake_fn(gt::actor_set_motion::address, [this] {
      log.push_back({"motion " + std::to_string(guest_regs.r[R_A2]) + "," + std::to_string(guest_regs.r[R_A3]), guest_regs.r[R_A1]});
    });
    logged(em::em40_curve_state_set::address, "curves");
    // Logs the ground mode as it stands during the call, so an expected 2 shows that the handler
    // had set it before stepping the curves. The fake then puts the actor at next_height and
    // answers curve_result, using the values of the real steps: 2 for the end of the Y curve, 4
    // for the end of the Z curve.
    fake_fn(em::em40_velocity_curves_step::address, [this] {
      log.push_back({"curve step", byte(GAME_ACTOR_GROUND)});
      height(next_height);
      guest_regs.r[R_V0] = curve_result;
    });
    noted(em::em40_landing_effect::address, "landing");
    noted(em::em40_action_finish_a::address, "finish");
    noted(eb::actor_clear_velocity_acceleration::address, "clear");
    noted(gt::actor_begin_action::address, "begin");
    // f12 is the frame asked about: a question about 76 gives 0 while frame is 75 and 1 once it is
    // 76.
    fake_fn(eb::animation_frame_reached_test::address, [this] { guest_regs.r[R_V0] = guest_regs.f[12] <= frame ? 1 : 0; });
    psp_store_u32(CAMERA_PTR, CAMERA);
    fake_fn(eb::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CAMERA);
      EXPECT_EQ(guest_regs.r[R_A2], ACTOR);
      EXPECT_EQ(height(), 100.0f);  // each request is made on the ground
      log.push_back({"camera", guest_regs.r[R_A1]});
    });
    // Ground at 100 and actor at 300: heights in the tests are absolute, so the distance to the
    // ground is the height minus 100.
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
    height(300.0f);
    next_height = 300.0f;
  }
  // Bit 0 marks a running layer. 0x8000 stays set either way, so a handler testing the whole
  // halfword would never see the layer end.
  void layer(u32 n, bool running) { psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS + 64 * n, running ? 0x8001 : 0x8000); }
  // Forces the step byte to s before the run, so a step can be repeated even after the handler has
  // advanced it; step_byte() then tells whether it advanced. The log is cleared first, so the
  // result holds the calls of this run alone.
  std::vector<Call> at(u32 address, u32 s) {
    log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, s);
    run(address);
    return log;
  }
  void height(f32 y) { psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y); }
  f32 height() { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  u32 step_byte() { return psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES); }
  Call motion(u32 m, u32 a2 = 0, u32 a3 = 0) { return {"motion " + std::to_string(a2) + "," + std::to_string(a3), m}; }
  f32 frame = 0.0f, next_height = 0.0f;
  u32 curve_result = 0;
};

TEST_F(CurveActionsTest, JumpsLandAfterACurveEndsAtTheGround) {
  // Both jumps share the flow and differ in the a3 value of the first motion (0 or 70) and in the
  // layer whose end finishes the action (0 or 1).
  for (auto [address, start, end_layer] : {std::tuple<u32, u32, u32>{em::em40_jump_action::address, 0, 0},
                                           std::tuple<u32, u32, u32>{em::em40_jump_action_emit::address, 70, 1}}) {
    SCOPED_TRACE(start);
    const bool emit = start == 70;
    fake_fn(gt::actor_emit_object_and_sound::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      log.push_back({"emit", 0});
    });
    // Both rounds use the same actor, so the byte is reset to make the expected 0 or 2 belong to
    // this round.
    set_byte(GAME_ACTOR_HIT_LOCKOUT, 0);
    std::vector<Call> want{motion(52, 0, start), {"curves", 14}};
    if (emit) want.push_back({"emit", 0});
    EXPECT_EQ(at(address, 0), want);
    EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), emit ? 50u : 0u);
    EXPECT_EQ(byte(GAME_ACTOR_HIT_LOCKOUT), emit ? 2u : 0u);
    // The curves wait for the motion: at frame 75 nothing is called and the ground mode is still
    // 0, at 76 the mode is 2 and the curve step runs.
    frame = 75.0f;
    EXPECT_EQ(at(address, 1), std::vector<Call>{});
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
    frame = 76.0f;
    curve_result = 2;
    // A finished curve is not enough to land: 100.5 is still above the ground at 100.
    next_height = 100.5f;
    EXPECT_EQ(at(address, 1), (std::vector<Call>{{"curve step", 2}}));
    // Being under the ground is not enough either. 0x100 is non-zero but its low byte is 0, and
    // the handler must take that as a curve still running; the height is clamped all the same.
    curve_result = 0x100;
    next_height = 90.0f;
    EXPECT_EQ(at(address, 1), (std::vector<Call>{{"curve step", 2}}));
    EXPECT_EQ(height(), 100.0f);  // the clamp
    // Low byte non-zero and 95 below 100: both conditions hold, so the actor lands. The clamp has
    // to precede the camera request, since the camera fake expects a height of exactly 100.
    curve_result = 4;
    next_height = 95.0f;
    EXPECT_EQ(at(address, 1), (std::vector<Call>{{"curve step", 2}, motion(57), {"landing", 0}, {"camera", 2}}));
    EXPECT_EQ(step_byte(), 2u);
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
    // The other layer is stopped meanwhile, so a handler watching the wrong one would finish here.
    layer(end_layer, true);
    layer(1 - end_layer, false);
    EXPECT_EQ(at(address, 2), std::vector<Call>{});
    layer(end_layer, false);
    EXPECT_EQ(at(address, 2), (std::vector<Call>{{"finish", 0}}));
    EXPECT_EQ(step_byte(), 3u);
    set_byte(GAME_ACTOR_SPECIAL_DOWN, 0);
  }
}

TEST_F(CurveActionsTest, LevelOutReturnsPitchAndRoll) {
  // All bits set beforehand, so the expected 0xFFFFFFFD shows that bit 1 alone is cleared.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
  set_byte(EM40_MONSTER_FLAG_BYTE, 0x55);
  EXPECT_EQ(at(em::em40_level_out_action::address, 0), (std::vector<Call>{motion(90), {"curves", 9}}));
  EXPECT_EQ(byte(EM40_MONSTER_FLAG_BYTE), 0u);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
  psp_store_u32(ACTOR + EM40_MONSTER_PITCH_RETURN_STEP, 256);
  psp_store_u32(ACTOR + EM40_MONSTER_ROLL_RETURN_STEP, 100);
  struct Case {
    u32 before, step, after;
  };
  // Angles are 16-bit turns brought toward 0 by the shorter way: 1 to 0x7FFF go down, 0x8000 and
  // above go up. 5 - 256 = -251 wraps to 65285, and 65285 + 256 = 65541 wraps back to 5, so a step
  // larger than the remaining angle crosses 0. In 0x1FFF0 only the low half counts: 0xFFF0 + 0x100
  // leaves 0xF0.
  for (const Case& c : {Case{5, 256, 65285}, Case{65285, 256, 5}, Case{0, 256, 0}, Case{0x7FFF, 256, 0x7EFF}, Case{0x8000, 256, 0x8100},
                        Case{0x1FFF0, 256, 0xF0}}) {
    psp_store_u32(ACTOR + GAME_ACTOR_PITCH, c.before);
    psp_store_u32(ACTOR + EM40_MONSTER_PITCH_RETURN_STEP, c.step);
    psp_store_u32(ACTOR + GAME_ACTOR_ROLL, c.before);
    psp_store_u32(ACTOR + EM40_MONSTER_ROLL_RETURN_STEP, c.step);
    at(em::em40_level_out_action::address, 1);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), c.after) << c.before;
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), c.after) << c.before;
  }
  // curve_result was 0 during the angle cases, which kept the handler in step 1; the Y curve's end
  // now moves it on.
  curve_result = 2;
  EXPECT_EQ(at(em::em40_level_out_action::address, 1), (std::vector<Call>{{"curve step", 2}, {"clear", 0}, motion(15), change(2, 1, 1)}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 300u);
  // A timer of 1 runs out in this call, which restarts motion 15 and reloads 300.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(at(em::em40_level_out_action::address, 2), (std::vector<Call>{motion(15)}));  // no request without +1755
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 300u);
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(at(em::em40_level_out_action::address, 2), (std::vector<Call>{motion(15), change(2, 1, 1)}));
  // The timer was just reloaded to 300, so this call has nothing to do.
  EXPECT_EQ(at(em::em40_level_out_action::address, 2), std::vector<Call>{});
}

TEST_F(CurveActionsTest, FlightLanding) {
  // Non-zero values make the clearing in step 0 visible.
  set_byte(GAME_ACTOR_SPECIAL_DOWN, 5);
  set_byte(GAME_ACTOR_REACTION_1521, 5);
  set_byte(GAME_ACTOR_REACTION_CLASS, 5);
  EXPECT_EQ(at(em::em40_flight_landing_action::address, 0), (std::vector<Call>{motion(18, 10, 30), {"curves", 2}}));
  EXPECT_EQ(byte(GAME_ACTOR_REACTION_CLASS), 0u);
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(byte(GAME_ACTOR_REACTION_1521), 0u);
  EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 0u);
  EXPECT_EQ(byte(GAME_ACTOR_FRAME_MARK), 1u);
  layer(0, true);
  EXPECT_EQ(at(em::em40_flight_landing_action::address, 1), (std::vector<Call>{{"curve step", 2}}));
  layer(0, false);
  layer(1, true);  // only layer 0 counts
  at(em::em40_flight_landing_action::address, 1);
  EXPECT_EQ(step_byte(), 2u);
  curve_result = 2;
  // 900.5 is 800.5 above the ground, just outside the limit, so the curves go on.
  next_height = 900.5f;
  EXPECT_EQ(at(em::em40_flight_landing_action::address, 2), (std::vector<Call>{{"curve step", 2}}));
  next_height = 900.0f;  // exactly 800 above the ground
  EXPECT_EQ(at(em::em40_flight_landing_action::address, 2), (std::vector<Call>{{"curve step", 2}, motion(11), {"clear", 0}}));
  EXPECT_EQ(step_byte(), 3u);
  // The descent speed is the height left above the ground spread over 30 moves: 400 - 100 = 300
  // gives -10, and 700 - 100 = 600 gives -20. It uses the height after the curve step.
  next_height = 400.0f;
  EXPECT_EQ(at(em::em40_flight_landing_action::address, 2), (std::vector<Call>{{"curve step", 2}, motion(11), {"clear", 0}}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -10.0f);  // -300 / 30
  next_height = 700.0f;
  at(em::em40_flight_landing_action::address, 2);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -600.0f / 30.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x321);
  // Spoils the three angles after checking them, so the next move passes only if the handler
  // writes (0, yaw, 0) again. Each move drops the actor by 300.
  fake_fn(gt::actor_move_by_velocity::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A1], ACTOR + EM40_MONSTER_MOVE_ANGLES);
    EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 4), 0x321u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 8), 0u);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 4 * i, 0x5555);
    log.push_back({"move", 0});
    height(height() - 300.0f);
  });
  // The first move ends at 150, still above the ground; the second reaches -150, which is clamped
  // to 100 and lands.
  height(450.0f);
  EXPECT_EQ(at(em::em40_flight_landing_action::address, 3), (std::vector<Call>{{"move", 0}}));
  // Set to 2 so that the 0 expected after touchdown must come from the handler.
  set_byte(GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(at(em::em40_flight_landing_action::address, 3), (std::vector<Call>{{"move", 0}, motion(19), {"camera", 2}}));
  EXPECT_EQ(height(), 100.0f);
  EXPECT_EQ(step_byte(), 4u);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  layer(0, false);
  EXPECT_EQ(at(em::em40_flight_landing_action::address, 4), (std::vector<Call>{{"finish", 0}}));
  EXPECT_EQ(psp_load_u16(ACTOR + EM40_MONSTER_COUNTDOWN), 150u);
}

TEST_F(CurveActionsTest, WaitForTheMotionEnd) {
  // Layer 0 is already stopped, yet step 0 only begins the action; the finish waits for the step 1
  // call.
  layer(0, false);
  EXPECT_EQ(at(em::em40_wait_motion_end_action::address, 0), (std::vector<Call>{{"begin", 0}}));
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(at(em::em40_wait_motion_end_action::address, 1), (std::vector<Call>{{"finish", 0}}));
  EXPECT_EQ(step_byte(), 2u);
  layer(0, true);
  EXPECT_EQ(at(em::em40_wait_motion_end_action::address, 1), std::vector<Call>{});
  EXPECT_EQ(at(em::em40_wait_motion_end_action::address, 2), std::vector<Call>{});
}

}  // namespace
