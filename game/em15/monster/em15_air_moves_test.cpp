// The em15 descents, rises, hover and leaps: the fall-speed preset, braking, the switch to the
// landing approach, the touch-down onto the ground height, the frame budget of the hover, the
// leaps' landing test and the ground clamp that ends their frames.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/em15/monster/em15_action_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em15.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/em15_monster.h"

namespace {

using namespace em15_test;
namespace em = game::em15;
namespace gt = game::game_task;
namespace ge = game::eboot;

// Runs the em15 air-action handlers one frame at a time and checks what each frame leaves behind.
// The fixture puts recording fakes in place of the guest functions the handlers call, and a test
// sets the actor's height, timer and speed before it runs a chosen step through go. It then
// compares the step, the speed, the ground byte and the logged calls in their order. The fakes'
// inputs (crossed, current, drop and answer) keep their values from frame to frame, so a test has
// to change them before the frame that needs something else.
constexpr u32 CAMERA = 0x08C40000;
using Names = std::vector<std::string>;

// The log holds the calls of the latest go alone, so a test can compare it as a whole: an extra
// call, a lost one or a changed order all fail.
class Em15AirMovesTest : public Em15ActionFixture {
 protected:
  std::set<f32> crossed;  // frames layer 0 crosses in this frame (window test)
  f32 current = 0.0f;     // layer 0's current frame (reached test)
  std::vector<f32> tested;
  f32 drop = 0.0f;        // what one velocity move takes off the height

  void SetUp() override {
    Em15ActionFixture::SetUp();
    psp_store_u32(CAMERA_PTR, CAMERA);
    // The last argument is how many argument registers are logged: "camera" with 3 gives {CAMERA,
    // kind, ACTOR}.
    note(gt::actor_set_motion::address, "motion", 4);
    note(ge::actor_clear_velocity_acceleration::address, "clear_velocity", 1);
    note(em::em15_clear_tilt::address, "clear_tilt", 1);
    note(em::em15_substate_set::address, "substate_set", 2);
    note(em::em15_substate_update::address, "substate_update", 1);
    note(em::em15_frame_curve_move::address, "curve", 2);
    note(gt::actor_turn_toward_target::address, "turn", 3);
    note(ge::camera_shake_from_actor::address, "camera", 3);
    note(em::em15_action_end_idle::address, "idle", 1);
    note(em::em15_action_end_to_2_14::address, "end_2_14", 1);
    // Moves the actor by drop alone and ignores its stored speed. An actor with speed -3 therefore
    // stays at its height until a test sets drop, which lets the test choose the frame that passes
    // the ground.
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      log.push_back({"move", {reg(R_A0), reg(R_A1)}});
      psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y) - drop);
    });
    // Answers 1 only for frames listed in crossed and notes each frame asked about, so a test can
    // also see which frames were tried and in which order.
    fake_fn(ge::animation_frame_window_test::address, [this] {
      tested.push_back(guest_regs.f[12]);
      reg(R_V0) = crossed.count(guest_regs.f[12]) ? 1 : 0;
    });
    // Unlike the window fake, this one stays true once the frame is behind: with current at 50,
    // frames 30 and 50 answer 1 and frame 114 answers 0.
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      tested.push_back(guest_regs.f[12]);
      reg(R_V0) = guest_regs.f[12] <= current ? 1 : 0;
    });
    // The handlers scale their height limits by this size component; 1 leaves the limits at their
    // base value until a test sets another size.
    psp_store_float(ACTOR + GAME_ACTOR_SIZE + 4, 1.0f);
  }
  // The frame fakes only append to tested, so it is emptied here to hold one frame's questions.
  void go(u32 fn, u32 step) {
    tested.clear();
    run(fn, step);
  }
  void place(f32 y, f32 ground) {
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y);
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, ground);
  }
  f32 y() { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  f32 vy() { return psp_load_float(ACTOR + GAME_ACTOR_LIFT_A); }
  u32 ground_byte() { return psp_load_u8(ACTOR + GAME_ACTOR_GROUND); }
  static Call camera(u32 kind) { return {"camera", {CAMERA, kind, ACTOR}}; }
  static Call move() { return {"move", {ACTOR, ACTOR + GAME_ACTOR_PITCH}}; }
};

TEST_F(Em15AirMovesTest, DescentPresetsTheFallSpeed) {
  const u32 fn = em::em15_action_descend_and_land::address;
  // The preset: -10 - 0.75 n, until the sum of the speeds covers the height over ground + 1000.
  struct Case { f32 above; f32 speed; };
  // The first -10 does not count toward the sum. At 1010 there are 10 units to cover, and one step
  // to -10.75 covers them; 10.75 still fits, while 10.76 needs a second step to -11.5. The last
  // row shows that the search is bounded: -200.5 is -10 - 0.75 x 254, far short of covering 1e9.
  const Case cases[] = {{1000.0f, -10.0f}, {500.0f, -10.0f}, {1010.0f, -10.75f}, {1010.75f, -10.75f},
                        {1010.76f, -11.5f}, {1e9f, -200.5f}};
  for (const Case& c : cases) {
    place(100.0f + c.above, 100.0f);
    // Non-zero values make the clearing visible. The flags go from 3 to 1, so only bit 2 may be
    // dropped.
    psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 5);
    psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 6);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
    go(fn, 0);
    EXPECT_EQ(vy(), c.speed) << c.above;
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(ground_byte(), 2u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 1u);
    EXPECT_EQ(names(), (Names{"motion", "clear_velocity", "clear_tilt"}));
    EXPECT_EQ(log[0], motion(15));
  }
}

TEST_F(Em15AirMovesTest, DescentBrakesAndSwitchesToTheApproachLow) {
  const u32 fn = em::em15_action_descend_and_land::address;
  psp_store_float(ACTOR + GAME_ACTOR_SIZE + 4, 2.0f);
  place(100.0f + 1260.0f, 100.0f);  // exactly ground + 630 x size: too high for the tests
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -20.0f);
  crossed = {10.0f};
  go(fn, 1);
  // One frame of braking takes 0.75 off the fall: -20 becomes -19.25.
  EXPECT_EQ(vy(), -19.25f);
  // Frame 10 would have answered yes, so an empty list proves that the height limit is checked
  // before any frame is tested.
  EXPECT_TRUE(tested.empty());
  EXPECT_EQ(log, std::vector<Call>{move()});
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -10.0f);
  place(100.0f + 1259.0f, 100.0f);
  crossed = {};
  go(fn, 1);
  EXPECT_EQ(vy(), -10.0f);  // no braking at the slow fall
  EXPECT_EQ(tested, (std::vector<f32>{10.0f, 86.0f, 160.0f}));
  EXPECT_EQ(step(), 1u);
  // Any one of the three frames is enough, and the tests stop at the first hit, which is why the
  // frame that hit is the last one asked about.
  for (const f32 frame : {10.0f, 86.0f, 160.0f}) {
    crossed = {frame};
    set_timer(0);
    place(400.0f, 100.0f);
    go(fn, 1);
    EXPECT_EQ(step(), 2u) << frame;
    EXPECT_EQ(tested.back(), frame);
    EXPECT_EQ(vy(), -10.0f);  // (100 - 400) / 30
    EXPECT_EQ(timer(), 30u);
    EXPECT_EQ(log, (std::vector<Call>{move(), motion(11)}));
  }
  crossed = {86.0f};
  // Here (100 - 30) / 30 would be an upward speed of about 2.33, so the handler must fall back to
  // -10.
  place(30.0f, 100.0f);  // under the ground: the slow fall, then the clamp
  go(fn, 1);
  EXPECT_EQ(vy(), -10.0f);
  EXPECT_EQ(y(), 100.0f);
  place(160.0f, 100.0f);
  go(fn, 1);
  EXPECT_EQ(vy(), -2.0f);  // (100 - 160) / 30
}

TEST_F(Em15AirMovesTest, DescentTouchesDownAndEnds) {
  const u32 fn = em::em15_action_descend_and_land::address;
  place(500.0f, 100.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -3.0f);
  // The timer holds what is left of the approach. Reaching 0 keeps the speed; only the next frame,
  // at -1, replaces it with the slow fall, so a late actor still comes down.
  set_timer(1);
  go(fn, 2);
  EXPECT_EQ(timer(), 0u);
  EXPECT_EQ(vy(), -3.0f);
  go(fn, 2);
  EXPECT_EQ(vy(), -10.0f);  // the timer went negative
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log, std::vector<Call>{move()});
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 5);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  // 500 - 450 gives 50, which must end as exactly 100, the ground height.
  drop = 450.0f;  // this move takes it under the ground
  go(fn, 2);
  drop = 0.0f;
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(y(), 100.0f);
  EXPECT_EQ(ground_byte(), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(log, (std::vector<Call>{move(), motion(19), camera(1)}));
  running(true, 0);
  go(fn, 3);
  EXPECT_TRUE(log.empty());
  running(false, 0);
  place(50.0f, 100.0f);
  go(fn, 3);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(log, std::vector<Call>{idle()});
  EXPECT_EQ(y(), 100.0f);  // clamped also in the ending frame
  // Steps past the end call nothing, yet still lift an actor from under the ground. One above it
  // is left alone.
  for (const u32 s : {4u, 9u}) {
    place(50.0f, 100.0f);
    go(fn, s);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(y(), 100.0f);
    place(150.0f, 100.0f);
    go(fn, s);
    EXPECT_EQ(y(), 150.0f);
  }
}

TEST_F(Em15AirMovesTest, RiseAndLand) {
  const u32 fn = em::em15_action_rise_and_land::address;
  go(fn, 0);
  EXPECT_EQ(log, (std::vector<Call>{motion(18), {"clear_velocity", {ACTOR}}, {"substate_set", {ACTOR, 2}}}));
  EXPECT_EQ(ground_byte(), 0u);
  const Call turn{"turn", {ACTOR, 0x0123, 1}};
  // Only the low half, 0x0123, may reach the turn call; the high half is filled to catch a
  // full-word read.
  psp_store_u32(ACTOR + EM15_MONSTER_WORD_1988, 0x45670123);
  struct Case { f32 frame; std::vector<Call> calls; u32 ground; };
  running(true, 0);
  // The rows bracket two limits: the actor is in the air and updated from frame 30, and it turns
  // from frame 50 up to but not including 114. The turn comes before the update.
  const Case cases[] = {{20.0f, {}, 0}, {30.0f, {{"substate_update", {ACTOR}}}, 2},
                        {50.0f, {turn, {"substate_update", {ACTOR}}}, 2},
                        {113.0f, {turn, {"substate_update", {ACTOR}}}, 2},
                        {114.0f, {{"substate_update", {ACTOR}}}, 2}};
  for (const Case& c : cases) {
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 0);
    current = c.frame;
    go(fn, 1);
    EXPECT_EQ(log, c.calls) << c.frame;
    EXPECT_EQ(ground_byte(), c.ground);
    EXPECT_EQ(step(), 1u);
  }
  running(false, 0);
  // The end of the motion moves the step on by itself, even with no frame reached.
  current = 0.0f;
  go(fn, 1);
  EXPECT_EQ(step(), 2u);
  // Step 2: the landing approach only once a curve has ended and low enough.
  psp_store_float(ACTOR + GAME_ACTOR_SIZE + 4, 0.5f);
  place(100.0f + 401.0f, 100.0f);
  // Only the low byte of the result counts as done, so 0x100 means not yet. With size 0.5 the
  // height limit is 800 x 0.5 = 400: 401 is refused even when done, and exactly 400 is accepted.
  answer["substate_update"] = 0x100;
  go(fn, 2);
  EXPECT_EQ(step(), 2u);
  answer["substate_update"] = 1;
  go(fn, 2);
  EXPECT_EQ(step(), 2u);
  place(100.0f + 400.0f, 100.0f);
  go(fn, 2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log, (std::vector<Call>{{"substate_update", {ACTOR}}, motion(11), {"clear_velocity", {ACTOR}},
                                    {"clear_tilt", {ACTOR}}}));
  EXPECT_EQ(vy(), -400.0f / 30.0f);
  go(fn, 3);
  EXPECT_EQ(log, std::vector<Call>{move()});
  EXPECT_EQ(step(), 3u);
  // Standing exactly on the ground already counts as landed.
  place(100.0f, 100.0f);
  go(fn, 3);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(log, (std::vector<Call>{move(), motion(19), camera(2)}));
  running(false, 0);
  go(fn, 4);
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(log, std::vector<Call>{idle()});
}

TEST_F(Em15AirMovesTest, RiseToTwoFourteen) {
  const u32 fn = em::em15_action_rise_to_2_14::address;
  go(fn, 0);
  EXPECT_EQ(log, (std::vector<Call>{motion(18), {"substate_set", {ACTOR, 2}}}));
  crossed = {};
  go(fn, 1);
  EXPECT_EQ(tested, std::vector<f32>{38.0f});
  EXPECT_EQ(step(), 1u);
  // Crossing frame 38 changes the step and runs the first sub-state update in the same frame.
  crossed = {38.0f};
  answer["substate_update"] = 1;  // not looked at in step 1
  go(fn, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(ground_byte(), 2u);
  EXPECT_EQ(log, (std::vector<Call>{{"substate_update", {ACTOR}}}));
  answer["substate_update"] = 0;
  go(fn, 2);
  EXPECT_EQ(step(), 2u);
  answer["substate_update"] = 0x100;  // the whole word counts here
  place(10.0f, 100.0f);
  go(fn, 2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log, (std::vector<Call>{{"substate_update", {ACTOR}}, {"end_2_14", {ACTOR}}}));
  EXPECT_EQ(y(), 10.0f);  // no ground clamp here
  go(fn, 3);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em15AirMovesTest, HoverBudget) {
  const u32 fn = em::em15_action_hover_turn::address;
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
  go(fn, 0);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(ground_byte(), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_WORD_1988), 256u);
  EXPECT_EQ(log, std::vector<Call>{motion(15)});
  const Call curve{"curve", {ACTOR, 1}}, turn{"turn", {ACTOR, 256, 1}};
  // The count goes down before it is compared: 302 becomes 301 and does nothing, then 301 becomes
  // 300 and hands over. The step stays 1 because the ending call is only logged here.
  set_timer(302);
  go(fn, 1);
  EXPECT_EQ(log, (std::vector<Call>{curve, turn}));
  go(fn, 1);  // 301 -> 300: the hand-over, after the turn
  EXPECT_EQ(log, (std::vector<Call>{curve, turn, {"end_2_14", {ACTOR}}}));
  EXPECT_EQ(step(), 1u);
  // The budget is signed and spent at 0 or below: 1 becomes 0, 0 becomes -1, and 0xFFFFFFFF is
  // already negative. The request falls between the curve move and the turn.
  for (const u32 budget : {1u, 0u, 0xFFFFFFFFu}) {
    set_timer(budget);
    go(fn, 1);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(log, (std::vector<Call>{curve, request(2, 1, 1), turn})) << budget;
  }
  // Step 2 keeps moving and turning but no longer counts, so the timer stays at 2.
  set_timer(2);
  go(fn, 2);
  EXPECT_EQ(log, (std::vector<Call>{curve, turn}));
  EXPECT_EQ(timer(), 2u);
  place(10.0f, 100.0f);
  go(fn, 5);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(y(), 100.0f);
}

TEST_F(Em15AirMovesTest, Leaps) {
  for (const auto& [fn, speed] : {std::pair<u32, f32>{em::em15_action_leap_plus_z::address, 20.0f},
                                  std::pair<u32, f32>{em::em15_action_leap_minus_z::address, -20.0f}}) {
    SCOPED_TRACE(speed);
    go(fn, 0);
    EXPECT_EQ(log, (std::vector<Call>{motion(18), {"substate_set", {ACTOR, 3}}}));
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), speed);
    EXPECT_EQ(ground_byte(), 0u);
    // The sub-state already answers done and the actor is under the ground, so only the frame
    // limit can hold the landing back.
    current = 29.0f;
    answer["substate_update"] = 1;
    place(50.0f, 100.0f);
    go(fn, 1);
    EXPECT_TRUE(log.empty());  // waits on the ground before frame 30
    EXPECT_EQ(ground_byte(), 0u);
    EXPECT_EQ(y(), 100.0f);
    current = 30.0f;
    // The low byte is 0, so being under the ground is not enough to land.
    answer["substate_update"] = 0x100;
    place(50.0f, 100.0f);
    go(fn, 1);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(ground_byte(), 2u);
    answer["substate_update"] = 1;
    place(100.5f, 100.0f);
    go(fn, 1);
    EXPECT_EQ(step(), 1u);  // done, but still above the ground
    place(100.0f, 100.0f);
    go(fn, 1);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(ground_byte(), 0u);
    EXPECT_EQ(log, (std::vector<Call>{{"substate_update", {ACTOR}}, motion(19), camera(2)}));
    running(true, 0);
    go(fn, 2);
    EXPECT_TRUE(log.empty());
    running(false, 0);
    go(fn, 2);
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(log, std::vector<Call>{idle()});
    place(0.0f, 100.0f);
    go(fn, 3);
    EXPECT_EQ(y(), 100.0f);
  }
}

}  // namespace
