/*
 * Runs the family's motion, path, flight and rise or sink actions one frame at a time and compares
 * the ordered log of the calls they make with the expected one. The called functions are faked:
 * each fake checks its registers, some log an event or plant values in the actor, and some return
 * a result chosen by the test. The actor's memory lives on between frames, so within a test the
 * frames form a sequence and their order matters. A derived fixture adds a move that really
 * changes height and velocity, which the vertical actions need to reach their limits.
 */
#include <bit>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"

namespace gt = game::game_task;

namespace {

constexpr u32 MODE = 640, FLAGS = 1040, TIMER = 1044, CONTROLLED = 1755, YAW = 500;
// Velocity is three floats from 576 and acceleration three from 592, so VZ and AZ are their z
// parts. PITCH, MYAW and ROLL are consecutive words, passed to the callees as one block by the
// address of PITCH.
constexpr u32 VZ = 584, AZ = 600, LEFT = 1900, PITCH = 1968, MYAW = 1972, ROLL = 1976;

using Events = std::vector<std::string>;

class Fam2FlightTest : public ActorStepTest {
 protected:
  u32 result = 0;   // of the path step, the approach and the frame-reached test
  // Held apart from result because the dash reads both in one frame: reached 1 with result 0 flies
  // on, reached 1 with result 1 ends the flight.
  u32 reached = 0;  // of the frame-reached test

  void SetUp() override {
    ActorStepTest::SetUp();
    // Logs the step before clearing it, so the event tells whether the action raised its step
    // before the change: "step 2" after a raise from 1, "step 1" without one.
    fake_fn(gt::fam2_enter_action_2_0::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("enter20 step " + str(step_byte()));
      set_step(0);  // the change clears the step
    });
    fake_fn(gt::fam2_motion_path_start::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("path start " + str(reg(R_A1)));
    });
    fake_fn(gt::fam2_motion_path_step::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("path");
      reg(R_V0) = result;
    });
    // Zeroes velocity and acceleration, so a launch that stored its speed before this call would
    // lose it and the later VZ and AZ checks would read 0.
    fake_fn(game::eboot::actor_clear_velocity_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      for (u32 o = 576; o <= 600; o += 4) psp_store_u32(ACTOR + o, 0x7F000000);  // cleared below
      for (u32 o = 576; o <= 604; o += 4) psp_store_u32(ACTOR + o, 0);
      log("clear");
    });
    fake_fn(gt::actor_angle_to_point::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + PITCH);
      EXPECT_EQ(guest_regs.f[12], 0.0f);
      EXPECT_EQ(guest_regs.f[13], 0.0f);
      // Only the pitch planted here may survive. The yaw and roll words get junk, so a move logged
      // with the actor's yaw and a roll of 0 proves both were stored after this call.
      psp_store_u32(ACTOR + PITCH, 0x1234);
      psp_store_u32(ACTOR + MYAW, 0xBAD);
      psp_store_u32(ACTOR + ROLL, 0xBAD);
    });
    // Logs the speed as it stands at the move and changes nothing, so between frames VZ changes
    // only by the test's own stores or the action's cap.
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + PITCH);
      std::ostringstream s;
      s << "move " << std::hex << psp_load_u32(ACTOR + PITCH) << " " << psp_load_u32(ACTOR + MYAW) << " "
        << psp_load_u32(ACTOR + ROLL) << std::dec << " vz " << psp_load_float(ACTOR + VZ);
      log(s.str());
    });
    fake_fn(gt::resident_a_level_effect_periodic::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(guest_regs.f[12], 8.0f);
      log("effect");
    });
    fake_fn(gt::actor_approach_step::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 64u);
      EXPECT_EQ(reg(R_A2), 2u);
      log("approach");
      reg(R_V0) = result;
    });
    fake_fn(game::eboot::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 30.0f);
      reg(R_V0) = reached;
    });
  }
  // Runs one game frame and returns just that frame's events. With play false the motion counts as
  // ended; r goes to the path step and the approach; a1 matters to the dash alone, as its variant
  // flag.
  Events frame(u32 address, u32 r, bool play = true, u32 a1 = 0) {
    result = r;
    playing(play);
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(address);
    return take();
  }
  // Mode 0 and flags 0x3 differ from what a start must leave, so started_in_mode_4 can see the
  // mode become 4 and bit 1 drop out, 0x3 to 0x1.
  void start_state() {
    set_step(0);
    psp_store_u8(ACTOR + MODE, 0);
    psp_store_u32(ACTOR + FLAGS, 0x3);
  }
  void started_in_mode_4() {
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), 4u);
    EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
  }
};

TEST_F(Fam2FlightTest, PlayMotionWaitsForControlAndTheEnd) {
  struct Case {
    u32 address;
    const char* motion;
  };
  const Case cases[] = {{gt::fam2_action_play_motion_100::address, "motion 100 0 0"},
                        {gt::fam2_action_play_motion_109::address, "motion 109 0 0"}};
  for (const Case& c : cases) {
    start_state();
    psp_store_u8(ACTOR + CONTROLLED, 0);
    EXPECT_EQ(frame(c.address, 0, false), Events{c.motion});
    started_in_mode_4();
    // The motion has ended but the actor is not controlled, so step 1 waits. The next frame has
    // control with the motion still playing and waits too: both conditions are needed.
    EXPECT_EQ(frame(c.address, 0, false), Events{});
    psp_store_u8(ACTOR + CONTROLLED, 1);
    EXPECT_EQ(frame(c.address, 0, true), Events{});
    EXPECT_EQ(frame(c.address, 0, false), Events{"enter20 step 2"});
    // The faked change left the step at 0, which would start the motion again; step 2 has no
    // branch and must call nothing.
    set_step(2);
    EXPECT_EQ(frame(c.address, 0, false), Events{});
  }
}

TEST_F(Fam2FlightTest, PathMotionEndsWhenACurveRunsOut) {
  const u32 f = gt::fam2_action_path_motion_110::address;
  start_state();
  EXPECT_EQ(frame(f, 6), (Events{"motion 110 0 0", "path start 0"}));
  started_in_mode_4();
  EXPECT_EQ(frame(f, 0), Events{"path"});
  // A nonzero result of whatever value ends the path, hence 4 here and 2 below.
  EXPECT_EQ(frame(f, 4), (Events{"path", "enter20 step 2"}));
  set_step(1);
  EXPECT_EQ(frame(f, 2), (Events{"path", "enter20 step 2"}));
  set_step(2);
  EXPECT_EQ(frame(f, 2), Events{});
}

TEST_F(Fam2FlightTest, CircleFlightTurns496For132Frames) {
  const u32 f = gt::fam2_action_circle_flight::address;
  start_state();
  // Close to the 16-bit limit, so the first turn already passes it: 65,500 + 496 = 65,996 =
  // 0x101cc.
  psp_store_u32(ACTOR + YAW, 65500);
  // This launch passes acceleration 0 and therefore stores none; the leftover 3.0 must be removed
  // by the clear call.
  psp_store_float(ACTOR + AZ, 3.0f);
  EXPECT_EQ(frame(f, 0), (Events{"motion 114 0 0", "clear"}));
  started_in_mode_4();
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 132u);
  EXPECT_EQ(psp_load_float(ACTOR + VZ), 40.0f);
  EXPECT_EQ(psp_load_float(ACTOR + AZ), 0.0f);
  EXPECT_EQ(frame(f, 0), (Events{"move 1234 101cc 0 vz 40", "effect"}));  // 65,996: not wrapped
  // One frame has counted 132 down to 131; 130 more leave 1, so the next frame is the last.
  for (int i = 0; i < 130; ++i) frame(f, 0);
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 1u);
  // 131 turns so far and one on the last frame: 65,500 + 132 * 496 = 130,972.
  const u32 yaw = 65500 + 131 * 496 + 496;
  std::ostringstream last;
  last << "move 1234 " << std::hex << yaw << " 0 vz 40";
  // The last frame enters (2,0) first and still turns, moves and makes its effect.
  EXPECT_EQ(frame(f, 0), (Events{"enter20 step 2", last.str(), "effect"}));
  EXPECT_EQ(psp_load_u32(ACTOR + YAW), yaw);
}

TEST_F(Fam2FlightTest, FlyToTargetTurnsThenFliesStraight) {
  const u32 f = gt::fam2_action_fly_to_target::address;
  start_state();
  EXPECT_EQ(frame(f, 0), (Events{"motion 101 0 0", "clear"}));
  started_in_mode_4();
  EXPECT_EQ(psp_load_float(ACTOR + VZ), 5.0f);
  EXPECT_EQ(psp_load_float(ACTOR + AZ), 1.0f);
  EXPECT_EQ(frame(f, 0, true), (Events{"move 1234 0 0 vz 5", "approach"}));
  psp_store_float(ACTOR + VZ, 50.5f);
  EXPECT_EQ(frame(f, 0, true), (Events{"move 1234 0 0 vz 50.5", "approach"}));
  EXPECT_EQ(psp_load_float(ACTOR + VZ), 50.0f);  // capped after the move
  // Below the cap, so the speed must come through unchanged on the frame that ends motion 101.
  psp_store_float(ACTOR + VZ, 49.5f);
  EXPECT_EQ(frame(f, 0, false), (Events{"move 1234 0 0 vz 49.5", "approach", "motion 102 0 0"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(psp_load_float(ACTOR + VZ), 49.5f);
  psp_store_float(ACTOR + LEFT, 100.0f);
  psp_store_float(ACTOR + VZ, 60.0f);
  // The move uses 60, the cap cuts it to 50, and only then is the distance reduced: 100 - 50 = 50.
  // The approach result of 1 has no effect, since step 2 never asks for it.
  EXPECT_EQ(frame(f, 1, true), Events{"move 1234 0 0 vz 60"});  // no turning in step 2
  EXPECT_EQ(psp_load_float(ACTOR + LEFT), 50.0f);
  // 50 - 50 = 0, and a distance of exactly 0 counts as spent.
  EXPECT_EQ(frame(f, 1, true), (Events{"move 1234 0 0 vz 50", "enter20 step 3"}));
  EXPECT_EQ(psp_load_float(ACTOR + LEFT), 0.0f);
  set_step(3);
  EXPECT_EQ(frame(f, 1, true), Events{});
}

// A distance spent in step 1 enters (2,0) without a raise; an end of motion 101 on that frame
// then raises the cleared step to 1 and starts motion 102.
TEST_F(Fam2FlightTest, FlyToTargetSpentInStepOne) {
  const u32 f = gt::fam2_action_fly_to_target::address;
  set_step(1);
  EXPECT_EQ(frame(f, 1, true), (Events{"move 1234 0 0 vz 0", "approach", "enter20 step 1"}));
  EXPECT_EQ(step_byte(), 0u);
  set_step(1);
  EXPECT_EQ(frame(f, 1, false), (Events{"move 1234 0 0 vz 0", "approach", "enter20 step 1", "motion 102 0 0"}));
  EXPECT_EQ(step_byte(), 1u);
  set_step(1);
  // Only a result of exactly 1 ends the approach; 2 flies on.
  EXPECT_EQ(frame(f, 2, true), (Events{"move 1234 0 0 vz 0", "approach"}));
}

TEST_F(Fam2FlightTest, DashWaitsForFrame30) {
  const u32 f = gt::fam2_action_dash_to_target::address;
  start_state();
  EXPECT_EQ(frame(f, 0), (Events{"motion 103 0 0", "clear"}));
  started_in_mode_4();
  EXPECT_EQ(psp_load_float(ACTOR + VZ), 30.0f);
  EXPECT_EQ(psp_load_float(ACTOR + AZ), 10.0f);
  reached = 0;
  // The approach would report its end, but before the start frame it is not even called.
  EXPECT_EQ(frame(f, 1), Events{});
  // The frame test must return exactly 1; another nonzero value does not start the flight.
  reached = 2;
  EXPECT_EQ(frame(f, 1), Events{});
  reached = 1;
  psp_store_float(ACTOR + VZ, 100.0f);
  EXPECT_EQ(frame(f, 0), (Events{"move 1234 0 0 vz 100", "approach", "effect"}));
  psp_store_float(ACTOR + VZ, 120.0f);
  EXPECT_EQ(frame(f, 0), (Events{"move 1234 0 0 vz 120", "approach", "effect"}));
  EXPECT_EQ(psp_load_float(ACTOR + VZ), 100.0f);
  psp_store_float(ACTOR + VZ, 99.0f);
  // The step is raised before the change, unlike in the fly action, and the effect still follows
  // on that frame.
  EXPECT_EQ(frame(f, 1), (Events{"move 1234 0 0 vz 99", "approach", "enter20 step 2", "effect"}));
  EXPECT_EQ(psp_load_float(ACTOR + VZ), 99.0f);
  set_step(2);
  EXPECT_EQ(frame(f, 1), Events{});
}

TEST_F(Fam2FlightTest, DashVariantMarks) {
  const u32 f = gt::fam2_action_dash_to_target::address;
  for (u32 variant : {0u, 1u}) {
    for (u32 o : {1315u, 1204u}) psp_store_u8(ACTOR + o, 9);
    for (u32 o : {862u, 698u}) psp_store_u16(ACTOR + o, 9);
    // No branch handles step 7, so the marks must be written whatever the step. The 9s stored
    // above differ from both written values, 1 and 5, and show that variant 0 leaves the fields
    // alone.
    set_step(7);
    EXPECT_EQ(frame(f, 0, true, variant), Events{});
    EXPECT_EQ(psp_load_u8(ACTOR + 1315), variant ? 1u : 9u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1204), variant ? 5u : 9u);
    EXPECT_EQ(psp_load_u16(ACTOR + 862), variant ? 5u : 9u);
    EXPECT_EQ(psp_load_u16(ACTOR + 698), variant ? 5u : 9u);
  }
}

}  // namespace

namespace {

class Fam2RiseSinkTest : public Fam2FlightTest {
 protected:
  void SetUp() override {
    Fam2FlightTest::SetUp();
    // The move without the rotation: y += velocity y, then velocity += acceleration.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + PITCH);
      EXPECT_EQ(psp_load_u32(ACTOR + MYAW), psp_load_u32(ACTOR + YAW));
      // Pitch and roll must be zeroed before the move, so the actor travels level whatever angles
      // were left there.
      EXPECT_EQ(psp_load_u32(ACTOR + PITCH), 0u);
      EXPECT_EQ(psp_load_u32(ACTOR + ROLL), 0u);
      psp_store_float(ACTOR + 516, psp_load_float(ACTOR + 516) + psp_load_float(ACTOR + 580));
      // Adds the acceleration's x, y and z to the velocity; the logged speed below is thus the one
      // after the move.
      for (u32 i = 0; i < 12; i += 4)
        psp_store_float(ACTOR + 576 + i, psp_load_float(ACTOR + 576 + i) + psp_load_float(ACTOR + 592 + i));
      std::ostringstream s;
      s << "move vy " << psp_load_float(ACTOR + 580);
      log(s.str());
    });
  }
};

struct VerticalCase {
  u32 address;
  // Mirrors the expected heights and speeds, so one sequence checks both directions.
  f32 sign;
  const char *first, *landing;
  bool effect;
};

TEST_F(Fam2RiseSinkTest, RiseAndSinkToTheirLimits) {
  const VerticalCase cases[] = {{gt::fam2_action_rise_to_level::address, 1.0f, "motion 104 0 0", "motion 134 0 0", true},
                                {gt::fam2_action_sink_to_home_height::address, -1.0f, "motion 105 0 0", "motion 135 0 0",
                                 false}};
  for (const VerticalCase& c : cases) {
    start_state();
    // Junk that the action must replace with 0 before it moves, while the yaw, wider than 16 bits,
    // must be copied whole.
    psp_store_u32(ACTOR + PITCH, 0x77);
    psp_store_u32(ACTOR + ROLL, 0x77);
    psp_store_u32(ACTOR + YAW, 0x12345);
    psp_store_float(ACTOR + 516, 0.0f);
    psp_store_float(ACTOR + 672, 500.0f);  // the level floor at 500 - 100
    psp_store_float(ACTOR + 680, 100.0f);
    psp_store_float(ACTOR + 716, -400.0f);  // the home height
    EXPECT_EQ(frame(c.address, 0), (Events{c.first, "clear"}));
    started_in_mode_4();
    EXPECT_EQ(psp_load_float(ACTOR + VZ), 20.0f);
    EXPECT_EQ(psp_load_float(ACTOR + 580), 2.0f * c.sign);
    EXPECT_EQ(psp_load_float(ACTOR + 596), 4.0f * c.sign);
    // 2, 6, 10, ... 50, then 54 cut back to 50 with the acceleration cleared.
    f32 y = 0.0f;
    for (int i = 0; i < 13; ++i) {
      y += (2.0f + 4.0f * i) * c.sign;
      frame(c.address, 0);
      EXPECT_EQ(psp_load_float(ACTOR + 516), y) << i;
    }
    EXPECT_EQ(psp_load_float(ACTOR + 580), 50.0f * c.sign);
    EXPECT_EQ(psp_load_float(ACTOR + 596), 0.0f);
    // 13 * 2 + 4 * (0 + 1 + ... + 12) = 26 + 312 = 338.
    EXPECT_EQ(psp_load_float(ACTOR + 516), 338.0f * c.sign);
    // 338 + 50 = 388, then 438 passes the limit of 400 and is put on it.
    EXPECT_EQ(frame(c.address, 0), (Events{"move vy " + std::to_string(static_cast<int>(50 * c.sign))}));
    Events landing{"move vy " + std::to_string(static_cast<int>(50 * c.sign)), c.landing};
    if (c.effect) landing.push_back("effect");
    EXPECT_EQ(frame(c.address, 0), landing);
    EXPECT_EQ(psp_load_float(ACTOR + 516), 400.0f * c.sign);
    EXPECT_EQ(step_byte(), 2u);
    // After landing, step 2 holds until the landing motion has ended.
    EXPECT_EQ(frame(c.address, 0, true), Events{});
    EXPECT_EQ(frame(c.address, 0, false), Events{"enter20 step 3"});
    set_step(3);
    EXPECT_EQ(frame(c.address, 0, false), Events{});
  }
}

// A height exactly on the limit is not beyond it.
TEST_F(Fam2RiseSinkTest, OnTheLimitGoesOn) {
  const VerticalCase cases[] = {{gt::fam2_action_rise_to_level::address, 1.0f, "", "motion 134 0 0", true},
                                {gt::fam2_action_sink_to_home_height::address, -1.0f, "", "motion 135 0 0", false}};
  for (const VerticalCase& c : cases) {
    set_step(1);
    psp_store_float(ACTOR + 672, 100.0f);
    psp_store_float(ACTOR + 680, 0.0f);
    psp_store_float(ACTOR + 716, -100.0f);
    psp_store_float(ACTOR + 516, 90.0f * c.sign);
    psp_store_float(ACTOR + 580, 10.0f * c.sign);
    psp_store_float(ACTOR + 596, 0.0f);
    // 90 + 10 = 100 lands exactly on the limit, so the step stays 1.
    frame(c.address, 0);
    EXPECT_EQ(step_byte(), 1u);
    // Half a unit more gives 100.5, beyond the limit: the action lands and sets the height back to
    // 100.
    psp_store_float(ACTOR + 580, 0.5f * c.sign);
    Events want{c.sign > 0 ? "move vy 0.5" : "move vy -0.5", c.landing};
    if (c.effect) want.push_back("effect");
    EXPECT_EQ(frame(c.address, 0), want);
    EXPECT_EQ(psp_load_float(ACTOR + 516), 100.0f * c.sign);
  }
}

}  // namespace
