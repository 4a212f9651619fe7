/*
 * Drives one simulated actor through the route action at ROUTE and the flag-wait, linger, rise,
 * fall and timed-fade actions a frame at a time, checking the memory and calls that result. SetUp
 * swaps the called routines for fakes that log a name and in many cases check argument registers.
 * A test stores fields, runs step, then compares take's events in order, so call order is tested
 * too. The members yaw_answer, flag, check and crosses_212 set what the fakes answer between
 * frames. A test that enters midway with set_step must first store the fields that step reads.
 */
#include <cmath>
#include <sstream>

#include "game/game_task/resident_actors_2/fam2_leap_test_fixture.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/globals.h"

namespace gt = game::game_task;

namespace {

constexpr u32 POINT_BLOCK = 1204, SCAN_HOLD = 862, HALF_698 = 698, GOAL_YAW = 1946, END_FRAME = 156;
constexpr u32 SPEED = 1200, MOTION_FLAGS = 1592, STEP_1205 = 1205, FADE = 560, KIND = 488;
constexpr u32 TARGET = 1488, X = 512, Z = 520;

constexpr u32 ROUTE = 0x09aef0a0;

class Fam2RouteFadeTest : public Fam2LeapTest {
 protected:
  // The upper half must not survive: the tests expect 0x1234 in YAW and GOAL_YAW, so the action
  // has to cut the answer to 16 bits.
  u32 yaw_answer = 0xABCD1234;
  u32 flag = 0;
  // Zero holds a linger count still; a nonzero answer, 1 or 7 in these tests, lets it run.
  u32 check = 1;
  bool crosses_212 = false;

  void SetUp() override {
    Fam2LeapTest::SetUp();
    const u32 route[] = {0x09aef0ec, 0x09aef1e0, 0x09aef2d0, 0x09aef3bc, 0x09aef4bc, 0x09aef5a8, 0x09aef664,
                         0x09aef6d0, 0x09aef754, 0x09aef790, 0x09aef7c8, 0x09aef7fc, 0x09aef830};
    // Thirteen words end at 0x09C0D5B3, one word short of the next table at 0x09C0D5B8. The loop
    // counts are written by hand, so each must stay equal to the length of its array.
    for (u32 i = 0; i < 13; ++i) psp_store_u32(0x09C0D580 + 4 * i, route[i]);
    const u32 rise[] = {0x09af00c8, 0x09af0120, 0x09af018c, 0x09af0204, 0x09af0264, 0x09af02f0, 0x09af0350};
    for (u32 i = 0; i < 7; ++i) psp_store_u32(0x09C0D5B8 + 4 * i, rise[i]);
    const u32 fall[] = {0x09af04f0, 0x09af0548, 0x09af05a8, 0x09af0608, 0x09af0694, 0x09af06f4};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(0x09C0D5D8 + 4 * i, fall[i]);
    // The answer is fixed, so the register checks are what catches an action that swaps the two
    // points or measures from somewhere else.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + X);
      EXPECT_EQ(reg(R_A2), ACTOR + TARGET);
      reg(R_V0) = yaw_answer;
      log("yaw");
    });
    // Logs the turn without touching YAW, so the leg tests keep the heading they start with.
    fake_fn(gt::actor_turn_toward_target::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 64u);
      EXPECT_EQ(reg(R_A2), 0u);
      log("turn");
    });
    fake_fn(gt::resident_a_level_effect_periodic::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(guest_regs.f[12], 8.0f);
      log("near");
    });
    fake_fn(game::eboot::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 324u);
      reg(R_V0) = flag;
      log("flag");
    });
    track(gt::fam2_enter_action_0_1::address, "enter01");
    track(gt::actor_begin_action::address, "begin");
    track(gt::actor_create_linked_object::address, "create");
    track(gt::actor_update_linked_object::address, "update");
    track(gt::actor_release_linked_object::address, "release");
    track(gt::actor_gauge1_end::address, "gauge1");
    track(gt::actor_clear_halfwords_1108_1220::address, "clear1108");
    fake_fn(gt::actor_set_status::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0u);
      log("status");
    });
    fake_fn(game::eboot::record_sequence_step::address, [this] { play_call("seq"); });
    fake_fn(game::eboot::record_sequence_step_b::address, [this] { play_call("seqb"); });
    fake_fn(game::eboot::record_kind_mode_check::address, [this] {
      play_call("check");
      reg(R_V0) = check;
    });
    fake_fn(game::eboot::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 212.0f);
      reg(R_V0) = crosses_212 ? 1 : 0;
    });
    // The second argument goes into the event text instead of being checked here, which is why the
    // tests expect "camera 2".
    fake_fn(game::eboot::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), SHAKE_CAMERA);
      EXPECT_EQ(reg(R_A2), ACTOR);
      log("camera " + str(reg(R_A1)));
    });
    fake_fn(gt::fam2_enter_action_0_1_if_layer_done::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 255u);
      // The Step99 test expects this same pair, 0 and 1, at 1120 and 1121 after the call, so the
      // values must differ from each other.
      psp_store_u8(ACTOR + 664, 0);
      psp_store_u8(ACTOR + 665, 1);
      log("enter01 if done");
    });
    fake_fn(gt::actor_init_bytes_1206_1522::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 1u);
      log("init");
    });
    fake_fn(gt::actor_load_kind_params::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("params " + str(reg(R_A1)));
    });
    // play_call compares the first argument with this value, so it has to be in place before a
    // frame runs.
    psp_store_u32(PLAY_STATE_PTR, 0x08B90000);
    psp_store_float(ACTOR + SPEED, 1.0f);
  }
  void play_call(const std::string& name) {
    EXPECT_EQ(reg(R_A0), 0x08B90000u);
    EXPECT_EQ(reg(R_A1), ACTOR);
    log(name);
  }
  void point(u32 at, f32 x, f32 y, f32 z) {
    EXPECT_EQ(psp_load_float(ACTOR + at), x);
    EXPECT_EQ(psp_load_float(ACTOR + at + 4), y);
    EXPECT_EQ(psp_load_float(ACTOR + at + 8), z);
  }
  // The callers compare floats exactly, so the sum keeps its zero middle term and goes through
  // vsqrt; a rearranged formula could differ in the last bit.
  static f32 flat(f32 x0, f32 z0, f32 x1, f32 z1) {
    const f32 dx = x0 - x1, dz = z0 - z1;
    return game::game_task::vec::vsqrt(dx * dx + 0.0f * 0.0f + dz * dz);
  }
};

// A single frame goes from the start to step 3, passing over the first leg and its turn. The
// stored 7s and 5s make it visible that pitch, roll and the words at 496 and 504 are cleared.
TEST_F(Fam2RouteFadeTest, RouteStartPlacesTheActorAndSkipsToTheSecondLeg) {
  heights(300.0f, 100.0f, 50.0f);
  psp_store_u32(ACTOR + 496, 7);
  psp_store_u32(ACTOR + 504, 7);
  psp_store_u32(ACTOR + PITCH, 5);
  psp_store_u32(ACTOR + ROLL, 5);
  step(ROUTE);
  EXPECT_EQ(take(), (Events{"yaw", "clear", "motion 102 0 0"}));
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 4u);
  EXPECT_EQ(psp_load_u8(ACTOR + POINT_BLOCK), 5u);
  EXPECT_EQ(psp_load_u16(ACTOR + SCAN_HOLD), 5u);
  point(X, 8750.0f, -100.0f, 11435.0f);
  point(TARGET, 10749.0f, -100.0f, 6005.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + 496), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + YAW), 0x1234u);
  EXPECT_EQ(psp_load_u32(ACTOR + 504), 0u);
  // From (8750, 11435) to (10749, 6005) the differences are -1999 and 5430, giving about 5786.3
  // left to fly, or some 116 frames at a forward speed of 50.
  EXPECT_EQ(value(LEFT), flat(8750.0f, 11435.0f, 10749.0f, 6005.0f));
  EXPECT_EQ(value(VZ), 50.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + PITCH), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + ROLL), 0u);
}

// A leg ends by distance flown, not by position: LEFT starts at 120 and loses 50 a frame, so it
// reads 70, 20 and then -30, and the third frame picks the next target. The "near" effect belongs
// to the leg of step 3 and is absent from step 1.
TEST_F(Fam2RouteFadeTest, RouteLegsCountDownWithTheForwardSpeed) {
  struct Case {
    u32 step;
    Events frame;
    Events last;
    f32 x, z;
    u32 motion;
  } cases[] = {
      {1, {"turn"}, {"turn", "yaw", "motion 107 0 0"}, 10749.0f, 6005.0f, 107},
      {3, {"turn", "near"}, {"turn", "near", "yaw", "motion 106 0 0"}, 16267.0f, 8746.0f, 106},
  };
  for (const Case& c : cases) {
    heights(300.0f, 100.0f, 50.0f);
    set_step(c.step);
    psp_store_float(ACTOR + LEFT, 120.0f);
    psp_store_float(ACTOR + VZ, 50.0f);
    psp_store_float(ACTOR + X, 1000.0f);
    psp_store_float(ACTOR + Z, 2000.0f);
    step(ROUTE);
    EXPECT_EQ(take(), c.frame);
    EXPECT_EQ(value(LEFT), 70.0f);
    step(ROUTE);
    EXPECT_EQ(take(), c.frame);
    // The new LEFT is measured after the frame's move, so the position is put back to a value that
    // the move turns into exactly (1000, 2000).
    psp_store_float(ACTOR + X, 1000.0f);
    psp_store_float(ACTOR + Z, 1950.0f);  // 2000 after this frame's move
    step(ROUTE);
    EXPECT_EQ(take(), c.last) << c.step;
    EXPECT_EQ(step_byte(), c.step + 1);
    point(TARGET, c.x, -100.0f, c.z);
    // A leg's end stores only the goal here; the turning step that follows brings YAW round to it.
    EXPECT_EQ(psp_load_u16(ACTOR + GOAL_YAW), 0x1234u);
    EXPECT_EQ(value(LEFT), flat(1000.0f, 2000.0f, c.x, c.z));
  }
  // The third leg ends in the leap's set-up.
  set_step(5);
  // With 10 left and 50 flown a frame, this leg ends on its first frame.
  psp_store_float(ACTOR + LEFT, 10.0f);
  psp_store_float(ACTOR + VZ, 50.0f);
  psp_store_u32(ACTOR + YAW, 9);
  yaw_answer = 0x77775555;
  step(ROUTE);
  EXPECT_EQ(take(), (Events{"turn", "near", "yaw", "motion 119 0 0"}));
  point(TARGET, 17594.0f, 0.0f, 6721.0f);
  // Unlike the earlier legs, the leap's set-up writes the new heading straight into YAW, again cut
  // to 16 bits.
  EXPECT_EQ(psp_load_u32(ACTOR + YAW), 0x5555u);
  EXPECT_EQ(value(VY), 132.0f);
  EXPECT_EQ(value(VZ), 60.0f);
  EXPECT_EQ(step_byte(), 6u);
}

// The turn per frame is 65536 divided by the motion's end frame, times its speed: 65536 / 64 =
// 1024, or 2048 at speed 2. The direction is the sign of the 16-bit difference, so a goal of
// 0x7FFF turns up and 0x8000 turns down to 64512. A goal closer than one turn is taken exactly,
// which prevents swinging past it.
TEST_F(Fam2RouteFadeTest, RouteTurnFollowsTheMotion) {
  struct Case {
    u32 yaw, goal;
    f32 end, speed;
    bool playing;
    u32 after;
    u32 step;
  } cases[] = {
      {0, 3000, 64.0f, 1.0f, true, 1024, 2},      // 65536 / 64 a frame
      {2048, 3000, 64.0f, 1.0f, true, 3000, 2},   // within a step: on the goal
      {0, 60000, 64.0f, 1.0f, true, 64512, 2},    // the other way round
      {0, 65000, 64.0f, 1.0f, true, 65000, 2},    // within a step behind: on the goal
      {0, 3000, 64.0f, 2.0f, true, 2048, 2},
      {0, 0x8000, 64.0f, 1.0f, true, 0x10000 - 1024, 2},
      {0, 0x7FFF, 64.0f, 1.0f, true, 1024, 2},
      {100, 3000, 64.0f, 1.0f, false, 100, 3},    // the motion has ended: the turn is done
  };
  // Steps 2 and 4 are the turns after the two legs and must behave alike.
  for (u32 s : {2u, 4u}) {
    for (const Case& c : cases) {
      set_step(s);
      psp_store_u32(ACTOR + YAW, c.yaw);
      psp_store_u16(ACTOR + GOAL_YAW, c.goal);
      psp_store_float(ACTOR + END_FRAME, c.end);
      psp_store_float(ACTOR + SPEED, c.speed);
      playing(c.playing);
      step(ROUTE);
      EXPECT_EQ(psp_load_u32(ACTOR + YAW), c.after) << c.yaw << " " << c.goal;
      // The table gives the step as if the turn began at 2, so for step 4 a listed 3 means 5.
      EXPECT_EQ(step_byte(), s + c.step - 2) << c.yaw << " " << c.goal;
      EXPECT_EQ(take(), (c.playing ? Events{} : Events{"motion 102 0 0"}));
    }
  }
}

// Follows the route from the leap in step 6 through landing, four motions and the wait for the
// flag in step 12, to the final placement in step 13.
TEST_F(Fam2RouteFadeTest, RouteLeapsOutLandsAndPlaysItsMotions) {
  heights(300.0f, 100.0f, 50.0f);
  set_step(6);
  psp_store_float(ACTOR + Y, -100.0f);
  psp_store_float(ACTOR + VY, 132.0f);
  EXPECT_EQ(frames_in_step(ROUTE, 6), 3);  // 3 x 132 reaches the level height of 300
  EXPECT_EQ(take(), Events{"effect"});
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 2u);
  EXPECT_EQ(value(VY), 50.0f);
  EXPECT_EQ(value(AY), -5.0f);
  frames_in_step(ROUTE, 7);
  EXPECT_EQ(take(), (Events{"effect", "motion 121 0 0"}));
  EXPECT_EQ(y(), 50.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);
  // A playing motion holds the step; once it is over, each frame starts the next motion, 122, 124,
  // 25 and 1, and MODE is 1 only between the first two.
  playing(true);
  step(ROUTE);
  EXPECT_TRUE(take().empty());
  playing(false);
  step(ROUTE);
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 1u);
  step(ROUTE);
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);
  step(ROUTE);
  step(ROUTE);
  EXPECT_EQ(take(), (Events{"motion 122 0 0", "motion 124 0 0", "motion 25 0 0", "motion 1 0 0"}));
  EXPECT_EQ(step_byte(), 12u);
  step(ROUTE);
  EXPECT_EQ(take(), Events{"flag"});
  // Step 12 asks for the flag again on each frame. A set flag places the actor at its resting
  // point in that same frame, with the target point equal to the position.
  flag = 1;
  psp_store_u32(ACTOR + 496, 7);
  psp_store_u32(ACTOR + 504, 7);
  step(ROUTE);
  EXPECT_EQ(take(), (Events{"flag", "enter01"}));
  EXPECT_EQ(step_byte(), 13u);
  EXPECT_EQ(psp_load_u32(ACTOR + 496), 0u);  // the resting place's pitch and roll
  EXPECT_EQ(psp_load_u32(ACTOR + 504), 0u);
  point(X, 15656.0f, -100.0f, 7320.0f);
  point(TARGET, 15656.0f, -100.0f, 7320.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + YAW), 5519u);
  // Zeroed so that the 5 seen below must come from the frame itself: the hold is refilled even in
  // steps that do nothing else.
  psp_store_u16(ACTOR + SCAN_HOLD, 0);
  for (u32 s : {13u, 14u, 255u}) {
    set_step(s);
    step(ROUTE);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(psp_load_u16(ACTOR + SCAN_HOLD), 5u);
  }
}

TEST_F(Fam2RouteFadeTest, RouteRiseCountsNanAsBelow) {
  heights(132.0f, 100.0f, 50.0f);
  set_step(6);
  psp_store_float(ACTOR + Y, -100.0f);
  psp_store_float(ACTOR + VY, 132.0f);
  step(ROUTE);
  EXPECT_EQ(step_byte(), 7u);  // a level height of 132: out on the first frame
  set_step(6);
  // Comparisons with NaN are false, so the rise must leave only when "high enough" is true. A test
  // negated the other way would let this frame out.
  psp_store_float(ACTOR + Y, std::nanf(""));
  step(ROUTE);
  EXPECT_EQ(step_byte(), 6u);
}

// Bit 0x8000 of MOTION_FLAGS is taken away for the wait, 0x18001 to 0x10001, and given back when
// the flag is set; leaving by another path would lose it. Bit 0x2 of FLAGS is cleared and the
// other bit kept.
TEST_F(Fam2RouteFadeTest, WaitFlag324) {
  const u32 f = gt::fam2_action_wait_flag_324::address;
  psp_store_u32(ACTOR + MOTION_FLAGS, 0x18001);
  psp_store_u32(ACTOR + FLAGS, 0x3);
  psp_store_u8(ACTOR + STEP_1205, 1);
  psp_store_u8(ACTOR + MODE, 9);
  step(f);
  EXPECT_EQ(take(), Events{"motion 1 0 0"});
  EXPECT_EQ(psp_load_u32(ACTOR + MOTION_FLAGS), 0x10001u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
  EXPECT_EQ(psp_load_u8(ACTOR + STEP_1205), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + POINT_BLOCK), 5u);
  EXPECT_EQ(psp_load_u16(ACTOR + SCAN_HOLD), 5u);
  step(f);
  EXPECT_EQ(take(), Events{"flag"});
  flag = 1;
  step(f);
  EXPECT_EQ(take(), (Events{"flag", "enter01"}));
  EXPECT_EQ(psp_load_u32(ACTOR + MOTION_FLAGS), 0x18001u);
  EXPECT_EQ(step_byte(), 2u);
  step(f);
  EXPECT_TRUE(take().empty());
}

// --- The linger and fade.

TEST_F(Fam2RouteFadeTest, LingerFadeRunsMotionLingerAndFade) {
  struct Case {
    u32 routine, kind;
    std::string motion;
    bool camera, level_y;
    u32 linger;
  } cases[] = {
      {gt::fam2_action_linger_fade_68::address, 5, "motion 68 0 0", true, true, 900},
      {gt::fam2_action_linger_fade_68::address, 8, "motion 68 0 0", true, true, 1800},
      {gt::fam2_action_linger_fade_97::address, 34, "motion 97 0 0", false, false, 900},
  };
  for (const Case& c : cases) {
    set_step(0);
    psp_store_u8(ACTOR + KIND, c.kind);
    psp_store_u8(ACTOR + CONTROLLED, 1);
    psp_store_u16(ACTOR + SCAN_HOLD, 3);
    psp_store_u16(ACTOR + HALF_698, 3);
    psp_store_u32(ACTOR + FLAGS, 0x7);
    heights(40.0f, 10.0f, 0.0f);
    psp_store_float(ACTOR + Y, 7.0f);
    step(c.routine);
    EXPECT_EQ(take(), (Events{"status", c.motion, "seq"}));
    // Kind 34 alone has its scan hold raised to 10; the others keep the 3 stored above.
    EXPECT_EQ(psp_load_u16(ACTOR + SCAN_HOLD), c.kind == 34 ? 10u : 3u);
    EXPECT_EQ(psp_load_u16(ACTOR + HALF_698), 10u);
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), 3u);
    // Of the starting 0x7, the first step clears 0x2 and the end of the motion clears 0x1, leaving
    // 0x4.
    EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x5u);
    EXPECT_EQ(y(), c.level_y ? 40.0f : 7.0f);
    playing(true);
    crosses_212 = true;
    step(c.routine);
    EXPECT_EQ(take(), (c.camera ? Events{"status", "camera 2"} : Events{"status"}));
    crosses_212 = false;
    playing(false);
    step(c.routine);
    EXPECT_EQ(take(), (Events{"status", "create"}));
    EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x4u);
    EXPECT_EQ(psp_load_u32(ACTOR + TIMER), c.linger);
    int n = 0;
    // The bound of 3000 lies above the longest linger, so a count that never ends fails the test
    // instead of hanging it.
    while (step_byte() == 2 && n < 3000) {
      step(c.routine);
      ++n;
    }
    EXPECT_EQ(n, static_cast<int>(c.linger));
    const Events e = take();
    EXPECT_EQ(e.back(), "release");
    EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 150u);
    step(c.routine);
    // 253 here and 1 at the end agree with 255 times the frames left over 150: 149 left gives
    // 253.3 and 1 left gives 1.7, both cut to whole numbers.
    EXPECT_EQ(psp_load_u8(ACTOR + FADE), 253u);
    take();
    // Starts at 1 because the frame just run was the first of the fade.
    int fade = 1;
    refuse = true;
    // An ordinary fade frame logs only "status", so a second event marks the request for the
    // action change. Shorter logs are thrown away to keep the two from adding up.
    while (events.size() < 2 && fade < 200) {
      step(c.routine);
      if (events.size() < 2) take();
      ++fade;
    }
    EXPECT_EQ(fade, 150);
    EXPECT_EQ(take(), (Events{"status", "change 5 4 4 step 3 y " + std::to_string(static_cast<int>(y()))}));
    EXPECT_EQ(psp_load_u8(ACTOR + FADE), 1u);
    psp_store_u8(ACTOR + CONTROLLED, 0);  // not controlled: stays faded
    step(c.routine);
    EXPECT_EQ(take(), Events{"status"});
    refuse = false;
  }
}

// For kind 8 a zero answer leaves the timer at 2 while the linked object is still updated; a
// nonzero answer then uses up both frames and releases the object on the second.
TEST_F(Fam2RouteFadeTest, Kind8LingerWaitsForTheRecordCheck) {
  const u32 f = gt::fam2_action_linger_fade_68::address;
  psp_store_u8(ACTOR + KIND, 8);
  set_step(2);
  psp_store_u32(ACTOR + TIMER, 2);
  check = 0;
  step(f);
  step(f);
  EXPECT_EQ(take(), (Events{"status", "update", "check", "status", "update", "check"}));
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 2u);
  check = 7;
  step(f);
  step(f);
  EXPECT_EQ(take(), (Events{"status", "update", "check", "status", "update", "check", "release"}));
  psp_store_u8(ACTOR + KIND, 9);  // other kinds count without the check
  set_step(2);
  psp_store_u32(ACTOR + TIMER, 1);
  // Kind 9 must finish even with a zero answer, and no "check" may appear among its events.
  check = 0;
  step(f);
  EXPECT_EQ(take(), (Events{"status", "update", "release"}));
}

// Step 99 waits for the motion to end and then leaves through the layer-done entry with MODE set
// to 0. The neighbouring steps 98 and 100, and step 4, do nothing beyond setting the status.
TEST_F(Fam2RouteFadeTest, Step99ReturnsToTheNeutralAction) {
  for (u32 routine : {u32{gt::fam2_action_linger_fade_68::address}, u32{gt::fam2_action_linger_fade_97::address}}) {
    set_step(99);
    psp_store_u8(ACTOR + MODE, 3);
    playing(true);
    step(routine);
    EXPECT_EQ(take(), Events{"status"});
    playing(false);
    step(routine);
    EXPECT_EQ(take(), (Events{"status", "enter01 if done"}));
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1120), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1121), 1u);
    for (u32 s : {4u, 98u, 100u}) {
      set_step(s);
      step(routine);
      EXPECT_EQ(take(), Events{"status"});
    }
  }
}

// Steps 0 to 2 are the opening, the rise and the fall, so the shared linger steps begin at 3:
// waiting for the motion is 4 and lingering is 5.
TEST_F(Fam2RouteFadeTest, RiseLandOpeningThenTheTail) {
  const u32 f = gt::fam2_action_rise_land_linger_fade::address;
  heights(0.0f, 100.0f, 30.0f);
  psp_store_u8(ACTOR + KIND, 34);
  psp_store_float(ACTOR + Y, -250.0f);
  psp_store_u32(ACTOR + FLAGS, 0x3);
  // Move angles left from an earlier action: the opening clears pitch and roll, and every frame
  // of the rise hands the move the actor's yaw (the move fake checks all three).
  psp_store_u32(ACTOR + PITCH, 7);
  psp_store_u32(ACTOR + ROLL, 7);
  psp_store_u32(ACTOR + MYAW, 7);
  psp_store_u32(ACTOR + YAW, 0x2345);
  step(f);
  EXPECT_EQ(take(), (Events{"status", "begin", "motion 126 0 0", "clear"}));
  EXPECT_EQ(psp_load_u16(ACTOR + SCAN_HOLD), 10u);
  EXPECT_EQ(psp_load_u16(ACTOR + HALF_698), 10u);
  EXPECT_EQ(value(VY), 100.0f);
  EXPECT_EQ(value(AY), -2.75f);
  step(f);  // -150
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 4u);
  // The downward acceleration is stored already but has no effect during the rise; VY stays at
  // 100.
  EXPECT_EQ(value(VY), 100.0f);
  step(f);  // -50
  step(f);  // out: at 80
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 2u);
  EXPECT_EQ(y(), 30.0f);
  // Leaving the level sets the speed to 80 and moves in the same frame: y goes from -50 to 30, and
  // the acceleration then takes 2.75 off, giving 77.25.
  EXPECT_EQ(value(VY), 77.25f);
  EXPECT_EQ(step_byte(), 2u);
  take();
  frames_in_step(f, 2);
  EXPECT_EQ(take().back(), "motion 121 0 0");
  EXPECT_EQ(y(), 30.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);
  playing(true);
  step(f);
  EXPECT_EQ(take(), Events{"status"});  // the tail's start waits for the landing motion
  playing(false);
  step(f);
  EXPECT_EQ(take(), (Events{"status", "motion 68 0 0", "seq"}));
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 3u);
  // The motion is over and frame 212 is crossed in the same frame, so the shake has to come before
  // the step moves on.
  crosses_212 = true;
  step(f);
  EXPECT_EQ(take(), (Events{"status", "camera 2", "create"}));
  EXPECT_EQ(step_byte(), 5u);
  for (u32 s : {7u, 8u}) {
    set_step(s);
    step(f);
    EXPECT_EQ(take(), Events{"status"});
  }
}

// With no rise, the opening takes steps 0 and 1 and the shared steps begin at 2, which puts the
// fade at step 5. The fall keeps the vertical speed it was given, while pitch, roll and the
// sideways terms are cleared.
TEST_F(Fam2RouteFadeTest, FallLandOpeningThenTheTail) {
  const u32 f = gt::fam2_action_fall_land_linger_fade::address;
  heights(0.0f, 100.0f, 30.0f);
  psp_store_u8(ACTOR + KIND, 5);
  psp_store_u16(ACTOR + SCAN_HOLD, 3);
  psp_store_float(ACTOR + Y, 100.0f);
  psp_store_float(ACTOR + VY, 10.0f);
  psp_store_float(ACTOR + 592, 9.0f);
  psp_store_float(ACTOR + AZ, 9.0f);
  psp_store_u32(ACTOR + PITCH, 7);  // cleared by the opening; the move fake checks them
  psp_store_u32(ACTOR + ROLL, 7);
  step(f);
  EXPECT_EQ(take(), (Events{"status", "begin", "motion 126 0 0"}));
  EXPECT_EQ(psp_load_u16(ACTOR + SCAN_HOLD), 3u);
  EXPECT_EQ(psp_load_u16(ACTOR + HALF_698), 5u);
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 2u);
  EXPECT_EQ(value(VY), 10.0f);  // kept
  EXPECT_EQ(value(AY), -3.0f);
  EXPECT_EQ(value(592), 0.0f);
  EXPECT_EQ(value(AZ), 0.0f);
  frames_in_step(f, 1);
  EXPECT_EQ(take().back(), "motion 121 0 0");
  EXPECT_EQ(y(), 30.0f);
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);  // landed: the surface mode
  playing(false);
  step(f);
  step(f);
  EXPECT_EQ(take(), (Events{"status", "motion 68 0 0", "seq", "status", "create"}));
  // Cuts the 900-frame linger to its last frame; the same store below shortens the 150-frame fade.
  psp_store_u32(ACTOR + TIMER, 1);
  step(f);
  EXPECT_EQ(take(), (Events{"status", "update", "release"}));
  psp_store_u8(ACTOR + CONTROLLED, 1);
  psp_store_u32(ACTOR + TIMER, 1);
  step(f);
  EXPECT_EQ(take(), (Events{"status", "change 5 4 4 step 5 y 30"}));
  set_step(6);
  step(f);
  EXPECT_EQ(take(), Events{"status"});
}

// "init" runs on every frame tested here, in the idle step 4 as well. The timer is filled at the
// start but stays at 1800 through both motions and begins to count only in step 2.
TEST_F(Fam2RouteFadeTest, TimedFadeHoldsWhileTheRecordCheckAnswers) {
  const u32 f = gt::fam2_action_motion_38_34_timed_fade::address;
  psp_store_u8(ACTOR + KIND, 5);
  psp_store_u32(ACTOR + FLAGS, 0x3);
  psp_store_u8(ACTOR + MODE, 4);
  step(f);
  EXPECT_EQ(take(), (Events{"init", "seqb", "gauge1", "clear1108", "motion 38 0 0", "params 1"}));
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 1800u);
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
  playing(true);
  step(f);
  EXPECT_EQ(take(), Events{"init"});
  playing(false);
  step(f);
  EXPECT_EQ(take(), (Events{"init", "motion 34 0 0"}));
  // Kind 5 is held by a zero answer here, whereas the linger actions consult the check only for
  // kind 8.
  check = 0;
  step(f);
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 1800u);
  check = 1;
  int n = 0;
  while (step_byte() == 2 && n < 2000) {
    step(f);
    ++n;
  }
  EXPECT_EQ(n, 1800);
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 150u);
  take();
  psp_store_u8(ACTOR + CONTROLLED, 1);
  // No fade frame has run yet, so this count starts at 0 and still has to reach 150.
  n = 0;
  while (events.size() < 2 && n < 200) {
    step(f);
    if (events.size() < 2) take();
    ++n;
  }
  EXPECT_EQ(n, 150);
  EXPECT_EQ(take(), (Events{"init", "change 5 4 4 step 3 y 0"}));
  set_step(4);
  step(f);
  EXPECT_EQ(take(), Events{"init"});
}

}  // namespace
