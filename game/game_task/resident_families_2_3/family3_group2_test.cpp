/*
 * Drives each routine of the family-3 action group against an actor in emulated memory, with the
 * services it calls replaced by fakes. A test writes the step and the fields it cares about, runs
 * one routine once per simulated frame, then compares the ordered list of logged calls and the
 * bytes left in the record. The fakes also check their argument registers, so a wrong pointer
 * fails even when the event list matches. State carries over from call to call within a test, and
 * several later checks build on the step left by the one before.
 */
#include <cmath>
#include <map>

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

using Events = std::vector<std::string>;

// Arbitrary addresses planted in the two global pointers, so the fakes can tell that the routine
// loaded the pointer's contents and passed those on.
constexpr u32 MANAGER = 0x08E40000;
constexpr u32 CAMERA = 0x08E50000;

// Adds to the resident fixture the fakes this group needs and three knobs that tests turn between
// calls: the heading, the frames that count as reached, and the answer of the turn services.
class Family3Group2Test : public ResidentTest {
 protected:
  u32 heading = 0;
  // Keyed by the exact frame asked for. A frame not listed reads as false, so animation tests fail
  // by default until a test enables them.
  std::map<f32, bool> reached;
  // Shared by the table turn and the smoothed turn; tests put bits above the low byte in it to
  // show that they are ignored.
  u32 turn_answer = 0;

  void SetUp() override {
    ResidentTest::SetUp();
    // The raw addresses of the task-object manager and camera pointers that the routines read
    // through named constants.
    psp_store_u32(0x09C18FD0, MANAGER);
    psp_store_u32(0x089CBBE4, CAMERA);
    // Offsets 512 and 1488 are the position and the target point. The heading is returned whole,
    // so callers must drop the upper bits themselves.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      EXPECT_EQ(reg(R_A2), ACTOR + 1488);
      reg(R_V0) = heading;
    });
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log("test " + fstr(guest_regs.f[12]));
      // Filling the upper bytes in both answers makes a test of the whole register come out true
      // even for "not reached", so such a mistake would show.
      reg(R_V0) = reached[guest_regs.f[12]] ? 0xFFFFFF01u : 0xFFFFFF00u;  // only the low byte counts
    });
    fake_fn(ge::actor_flags_clear::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("unflag " + hex(reg(R_A1)));
    });
    // Entering an action is only recorded. The step byte and the rest of the record stay as the
    // routine left them, which lets tests call again and see what a repeated request does.
    track(gt::family3_enter_action_0_1::address, "enter01");
    track(gt::entity_enter_action_2_3::address, "enter23");
    track(gt::entity_enter_action_2_5::address, "enter25");
    fake_fn(ge::actor_clear_velocity_acceleration::address, [this] {
      // Zeroes every word from 576 to 604, covering the speed at 580 and the acceleration at 596.
      // A routine that cleared after storing them would lose both, and the tests would see zeros.
      for (u32 o = 576; o <= 604; o += 4) put32(o, 0);
      log("clear");
    });
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 496);
      // Moves first, then changes the speed, and only along y. With 600, -50 and -5 the first move
      // gives 550 and leaves the speed at -55.
      putf(516, f_at(516) + f_at(580));
      putf(580, f_at(580) + f_at(596));
      log("move");
    });
    fake_fn(gt::spawn_task_object_25::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("spawn25 " + str(reg(R_A2)));
    });
    fake_fn(gt::spawn_task_object_30::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      // All five remaining arguments go into the event, including the ones passed in t registers,
      // so one string checks the whole call.
      log("spawn30 " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " + str(reg(R_T0)) + " " + hex(reg(R_T1)) + " " +
          str(reg(R_T2)));
    });
    fake_fn(gt::actor_emit_object_and_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      EXPECT_EQ(reg(R_A2), 0u);
      log("emit");
    });
    fake_fn(gt::actor_turn_motion_start_toward::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), RAISED_TURNS);
      log("turn_start");
    });
    fake_fn(gt::actor_turn_with_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), RAISED_TURNS);
      log("turn");
      // Logged before the answer is given; the routine decides from the low byte whether the turn
      // is over.
      reg(R_V0) = turn_answer;
    });
    fake_fn(gt::actor_approach_step::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 64u);
      EXPECT_EQ(reg(R_A2), 0u);
      log("smooth");
      reg(R_V0) = turn_answer;
    });
  }
  // Runs one routine for one frame and returns just that call's events. The default a1 is neither
  // 0 nor 1, so routines without a variant are shown not to depend on it.
  Events go(u32 address, u32 a1 = 0xA1A1) {
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(address);
    return take();
  }
  void expect_stance(const std::vector<std::pair<u32, u32>>& fields) {
    // Offsets 698 and 862 are halfwords and the others bytes; reading them at the wrong width
    // would mix in a neighbouring field.
    for (auto [o, v] : fields) EXPECT_EQ(o == 698 || o == 862 ? u16_at(o) : u8_at(o), v) << o;
  }
  // Fills the stance fields with a pattern no routine writes, so a field still holding 0xEE or
  // 0xEEEE afterwards was not touched.
  void dirty_stance() {
    for (u32 o : {630u, 1216u, 1315u, 1397u, 1555u}) put8(o, 0xEE);
    put16(698, 0xEEEE);
    put16(862, 0xEEEE);
  }
};

// Table of single calls for the two routines that play a motion and go back to action (2, 3). Each
// row sets the whole starting state, so rows do not depend on each other.
TEST_F(Family3Group2Test, GroundActionsBackToAction23) {
  struct Row {
    u32 routine, step;
    bool playing;
    u32 controlled, kind;
    Events events;
    u32 step_after;
  } const rows[] = {
      {gt::family3_play_motion57_to_end::address, 0, true, 0, 1, {"motion 57 0 0"}, 1},
      {gt::family3_play_motion57_to_end::address, 1, true, 0, 1, {}, 1},
      {gt::family3_play_motion57_to_end::address, 1, false, 0, 1, {"enter23"}, 2},
      {gt::family3_play_motion57_to_end::address, 2, false, 0, 1, {}, 2},
      {gt::family3_play_motion57_to_end::address, 2, false, 1, 1, {"enter23"}, 2},
      {gt::family3_play_motion57_to_end::address, 3, false, 1, 1, {}, 3},
      {gt::family3_play_motion50_emit::address, 0, true, 0, 67, {"motion 50 0 0"}, 1},
      {gt::family3_play_motion50_emit::address, 1, true, 0, 67, {}, 1},
      {gt::family3_play_motion50_emit::address, 1, false, 0, 67, {"emit", "enter23"}, 1},
      {gt::family3_play_motion50_emit::address, 1, false, 0, 87, {"emit", "enter23"}, 1},
      {gt::family3_play_motion50_emit::address, 1, false, 0, 66, {"enter23"}, 1},
      {gt::family3_play_motion50_emit::address, 2, false, 0, 67, {}, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(hex(r.routine) + " step " + str(r.step) + " kind " + str(r.kind));
    // Repeated for each row, otherwise a stance value written by an earlier row could hide a
    // missing store.
    dirty_stance();
    set_step(r.step);
    playing(r.playing);
    put8(1755, r.controlled);
    put8(488, r.kind);
    // Starting values that differ from what step 0 writes, so both a store at step 0 and its
    // absence at later steps can be seen.
    put8(640, 3);
    put32(1040, 0xFFFFFFFF);
    EXPECT_EQ(go(r.routine), r.events);
    EXPECT_EQ(step_byte(), r.step_after);
    if (r.routine == gt::family3_play_motion57_to_end::address) {
      // This routine writes only three stance fields; the other three must still hold the dirty
      // pattern.
      expect_stance({{698, 2}, {1216, 2}, {1315, 1}, {1397, 0xEE}, {630, 0xEE}, {1555, 0xEE}});
    } else {
      // The scan hold is set at the top of each call and zeroed only on the call that finds the
      // motion ended, so that one case expects 0 instead of 2.
      const bool ended = r.step == 1 && !r.playing;
      expect_stance({{698, 2}, {1216, 2}, {1315, 1}, {1397, 2}, {630, 2}, {1555, 1}, {862, ended ? 0u : 2u}});
      // The ground byte and the collision flag change only at step 0; at steps 1 and 2 the
      // starting values must survive.
      EXPECT_EQ(u8_at(640), r.step == 0 ? 0u : 3u);
      EXPECT_EQ(u32_at(1040), r.step == 0 ? 0xFFFFFFFDu : 0xFFFFFFFFu);
    }
  }
}

// First the preparing call, then single turning steps from chosen yaws and distances around the
// snapping limits.
TEST_F(Family3Group2Test, FastTurnSnapsWithinOneStep) {
  dirty_stance();
  set_step(0);
  // Wider than 16 bits on purpose: the stored goal has to come out as 0x2345.
  heading = 0x12345;
  put32(500, 0x777);
  put8(640, 1);
  put32(1040, 2);
  EXPECT_EQ(go(gt::family3_turn_to_point_fast::address), (Events{"motion 35 0 0"}));
  EXPECT_EQ(u16_at(1898), 0x2345u);
  EXPECT_EQ(u32_at(500), 0x777u);  // no turn on the first frame
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(u32_at(1040), 0u);
  expect_stance({{698, 2}, {1216, 2}, {1315, 1}, {1397, 2}, {630, 2}, {1555, 1}});
  // Pairs on both sides of each limit: 0x3FF snaps and 0x400 does not, 0xFC00 snaps and 0xFBFF
  // does not, 0x7FFF turns forward and 0x8000 backward. The 0x1FF00 row shows the result being cut
  // to 16 bits.
  struct Case {
    u32 yaw, d, yaw_after;
    bool snaps;
  } const cases[] = {
      {0x1000, 0, 0x1000, true},        {0x1000, 0x400, 0x1400, false}, {0x1000, 0x3FF, 0x13FF, true},
      {0x1000, 0xFC00, 0x0C00, true},   {0x1000, 0xFBFF, 0x0C00, false}, {0x1000, 0x8000, 0x0C00, false},
      {0x1000, 0x7FFF, 0x1400, false},  {0x1FF00, 0x1000, 0x0300, false}, {0x300, 0xFFFF, 0x2FF, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.yaw) + " d " + hex(c.d));
    set_step(1);
    put32(500, c.yaw);
    // The goal is built from the yaw and the distance wanted, cut to 16 bits as the routine stores
    // it.
    put16(1898, kit::add(c.yaw, c.d) & 0xFFFF);
    EXPECT_EQ(go(gt::family3_turn_to_point_fast::address), (c.snaps ? Events{"unflag 20000", "enter23"} : Events{}));
    EXPECT_EQ(u32_at(500), c.yaw_after);
    EXPECT_EQ(step_byte(), c.snaps ? 2u : 1u);
  }
  // After the snap a further call logs nothing: the request for the action is made once.
  set_step(2);
  EXPECT_TRUE(go(gt::family3_turn_to_point_fast::address).empty());
}

// Follows the counter through its whole life: the start, the 89 quiet calls, the call that fires,
// and the values past zero.
TEST_F(Family3Group2Test, WaitNinetyFrames) {
  dirty_stance();
  set_step(0);
  EXPECT_EQ(go(gt::family3_wait_90_frames::address), (Events{"motion 35 0 0"}));
  EXPECT_EQ(u16_at(1940), 90u);
  expect_stance({{698, 2}, {1216, 2}, {1315, 0xEE}, {1397, 2}, {630, 2}, {1555, 1}});
  // The counter reaches 0 on the 90th frame after the first; the step stays 1.
  for (u32 i = 0; i < 89; ++i) EXPECT_TRUE(go(gt::family3_wait_90_frames::address).empty()) << i;
  EXPECT_EQ(go(gt::family3_wait_90_frames::address), (Events{"enter23"}));
  EXPECT_EQ(u16_at(1940), 0u);
  EXPECT_EQ(step_byte(), 1u);
  // The step is still 1, so 0 goes to 0xFFFF, which reads as -1 and fires again.
  EXPECT_EQ(go(gt::family3_wait_90_frames::address), (Events{"enter23"}));  // below 0: again
  EXPECT_EQ(u16_at(1940), 0xFFFFu);
  put16(1940, 0x8000);  // -32768 - 1 wraps to 32767: positive, no change
  EXPECT_TRUE(go(gt::family3_wait_90_frames::address).empty());
  EXPECT_EQ(u16_at(1940), 0x7FFFu);
  // At step 2 the counter is not even decremented, as the unchanged 1 shows.
  set_step(2);
  put16(1940, 1);
  EXPECT_TRUE(go(gt::family3_wait_90_frames::address).empty());
  EXPECT_EQ(u16_at(1940), 1u);
}

TEST_F(Family3Group2Test, RunForwardAlongTheHeading) {
  // The matrix services as their contract states (identity, rotations about y only matter here).
  fake_fn(gt::angles16_to_radians::address, [this] {
    for (u32 k = 0; k < 3; ++k) {
      // Reads only the low 16 bits of each angle word, so an unreduced yaw such as 0x10040 still
      // gives a proper angle.
      psp_store_float(reg(R_A0) + 4 * k,
                      static_cast<f32>(psp_load_u16(reg(R_A1) + 4 * k)) * std::bit_cast<f32>(0x38C90FDBu));
    }
    psp_store_u32(reg(R_A0) + 12, 0);
  });
  fake_fn(0x09b217d8, [this] {
    // Every fifth element of the sixteen is on the diagonal, so this writes a 4 by 4 identity.
    for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_A0) + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
    log("identity");
  });
  fake_fn(gt::matrix_rotate_y::address, [this] {
    EXPECT_EQ(reg(R_A0), reg(R_A1));
    // Builds the rotation directly instead of multiplying, which holds because the matrix passed
    // in is the identity. Rows lie 16 bytes apart, so the third one, sin, 0, cos, is what a step
    // along z picks out.
    const f32 s = std::sin(guest_regs.f[12]), c = std::cos(guest_regs.f[12]);
    // rows: [c 0 -s], [0 1 0], [s 0 c] times the identity
    const f32 m[3][3] = {{c, 0, -s}, {0, 1, 0}, {s, 0, c}};
    for (u32 b = 0; b < 3; ++b)
      for (u32 e = 0; e < 3; ++e) psp_store_float(reg(R_A0) + 16 * b + 4 * e, m[b][e]);
    log("y");
  });
  fake_fn(gt::matrix_rotate_x::address, [this] {
    // The x and z angles must be zero, so these two fakes leave the matrix alone and only record
    // their place in the order.
    EXPECT_EQ(guest_regs.f[12], 0.0f);
    log("x");
  });
  fake_fn(gt::matrix_rotate_z::address, [this] {
    EXPECT_EQ(guest_regs.f[12], 0.0f);
    log("z");
  });
  fake_fn(ge::camera_shake_from_actor::address, [this] {
    EXPECT_EQ(reg(R_A0), CAMERA);
    EXPECT_EQ(reg(R_A2), ACTOR);
    log("camera " + str(reg(R_A1)));
  });
  fake_fn(gt::actor_joint_sound_ex6::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    log("sound " + str(reg(R_A1)) + " " + str(reg(R_A2)));
  });
  // Step 0 and the variant's fields.
  for (u32 variant : {0u, 1u}) {
    dirty_stance();
    set_step(0);
    put32(1040, 0xFFFFFFFF);
    put8(1204, 0);
    EXPECT_EQ(go(gt::family3_run_forward::address, variant), (Events{"motion 35 0 0"}));
    expect_stance({{698, 2}, {1216, 2}, {1315, 1}, {1397, 2}, {630, 2}, {1555, 1}, {862, variant ? 5u : 0xEEEEu}});
    EXPECT_EQ(u32_at(1040), variant ? 0xFFFFFFFEu : 0xFFFFFFFFu);
    EXPECT_EQ(u8_at(1204), variant ? 5u : 0u);
  }
  // 800 units: ten steps of 80 along z at heading 0, the change on the tenth.
  set_step(1);
  put8(1591, 0);
  put32(500, 0);
  store_pos(1.0f, 2.0f, 3.0f);
  putf(1900, 800.0f);
  // A counter that is not a multiple of 8, so no camera or sound event comes before the matrix
  // calls.
  frame(1);
  u32 frames = 0;
  // The limit of 20 keeps the loop from running forever if the step never advances.
  while (step_byte() == 1 && frames < 20) {
    const Events e = go(gt::family3_run_forward::address, 0);
    ++frames;
    EXPECT_EQ(e.front(), "identity");
    EXPECT_EQ(e.back(), step_byte() == 2 ? "enter23" : "z");
  }
  // 800 less ten times 80 is exactly 0, and 0 already counts as used up. The z position goes from
  // 3 to 803, while x and y stay put.
  EXPECT_EQ(frames, 10u);
  EXPECT_EQ(f_at(1900), 0.0f);
  EXPECT_FLOAT_EQ(f_at(512), 1.0f);
  EXPECT_EQ(f_at(516), 2.0f);
  EXPECT_FLOAT_EQ(f_at(520), 803.0f);
  EXPECT_EQ(go(gt::family3_run_forward::address, 0), (Events{"enter23"}));  // step 2 asks again
  set_step(3);
  EXPECT_TRUE(go(gt::family3_run_forward::address, 0).empty());
  // A quarter turn runs along x; every 8th frame the camera and the sound.
  set_step(1);
  // Here the sine is 1 and the cosine nearly 0, so the 80 units go to x. Rounding in the cosine is
  // why the position checks have a tolerance.
  put32(500, 0x4000);
  store_pos(0.0f, 0.0f, 0.0f);
  putf(1900, 1000.0f);
  // 16 is a multiple of 8, so the camera and sound calls appear, and they come before the matrix
  // work.
  frame(16);
  EXPECT_EQ(go(gt::family3_run_forward::address, 0), (Events{"camera 5", "sound 69 14", "identity", "y", "x", "z"}));
  EXPECT_NEAR(f_at(512), 80.0f, 1e-3);
  EXPECT_NEAR(f_at(520), 0.0f, 1e-3);
  EXPECT_EQ(f_at(1900), 920.0f);
  // The bend toward the point: at most 0x40 a frame, stored unreduced.
  struct Bend {
    // The limits differ from the fast turn: half a turn still goes forward, and 0xFFC0 takes the
    // subtraction while 0xFFC1 takes the addition that carries upward.
    u32 yaw, d, after;
  } const bends[] = {
      {0x10000, 0x3F, 0x1003F},  {0x10000, 0x40, 0x10040}, {0x10000, 0x8000, 0x10040},
      {0x10000, 0x8001, 0xFFC0}, {0x10000, 0xFFC0, 0xFFC0}, {0x10000, 0xFFC1, 0x1FFC1},
  };
  // Turns the approach byte on, since the heading is asked for and bent only when it is set.
  put8(1591, 1);
  frame(1);
  for (const Bend& b : bends) {
    SCOPED_TRACE(hex(b.d));
    set_step(1);
    putf(1900, 1000.0f);
    put32(500, b.yaw);
    // Garbage in the upper half shows that the routine reduces the answer to 16 bits before
    // bending.
    heading = 0xABCD0000u | (kit::add(b.yaw, b.d) & 0xFFFF);
    go(gt::family3_run_forward::address, 0);
    EXPECT_EQ(u32_at(500), b.after);
  }
  // 80 or less: one step, and the value minus 80 stays.
  set_step(1);
  put8(1591, 0);
  // Less than one step is left, so the run moves once, ends at once and keeps the negative
  // remainder.
  putf(1900, 30.0f);
  go(gt::family3_run_forward::address, 0);
  EXPECT_EQ(f_at(1900), -50.0f);
  EXPECT_EQ(step_byte(), 2u);
}

// Walks the leap through all its steps in order, then returns to step 2 for the exact limit of the
// climb.
TEST_F(Family3Group2Test, LeapUpToTheRaisedHeight) {
  set_step(0);
  put8(640, 9);
  EXPECT_EQ(go(gt::family3_leap_up::address), (Events{"motion 10 0 0"}));
  EXPECT_EQ(u8_at(640), 0u);
  set_step(1);
  EXPECT_EQ(go(gt::family3_leap_up::address), (Events{"test 114"}));
  EXPECT_EQ(step_byte(), 1u);
  reached[114.0f] = true;
  putf(516, 0.0f);
  putf(672, 2000.0f);
  // A nonzero value that only the clearing call resets, to show that it really ran before the new
  // speed was stored.
  putf(576, 3.0f);
  EXPECT_EQ(go(gt::family3_leap_up::address), (Events{"test 114", "clear"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(f_at(516), 200.0f);
  EXPECT_EQ(f_at(576), 0.0f);
  EXPECT_EQ(f_at(580), 100.0f);
  EXPECT_EQ(f_at(596), -5.0f);
  // The climb: 100, 95, ... and once below 50 it is held at 50 with no acceleration.
  std::vector<f32> speeds;
  // Twelve moves bring y from 200 to 1075, still below the limit of 1240, so every call stays in
  // the climbing step.
  for (u32 i = 0; i < 12; ++i) {
    EXPECT_EQ(go(gt::family3_leap_up::address), (Events{"move"}));
    speeds.push_back(f_at(580));
  }
  EXPECT_EQ(speeds[0], 95.0f);
  // The tenth move brings the speed to exactly 50 with no correction; the eleventh would give 45
  // and is the first to be corrected.
  EXPECT_EQ(speeds[8], 55.0f);
  EXPECT_EQ(speeds[9], 50.0f);
  EXPECT_EQ(speeds[10], 50.0f);  // 50 - 5 = 45 is held at 50
  EXPECT_EQ(f_at(596), 0.0f);
  // Above 760 below the raised height: put at the height, motion 58.
  putf(516, 1240.5f);
  EXPECT_EQ(go(gt::family3_leap_up::address), (Events{"move", "motion 58 0 0"}));
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(f_at(516), 2000.0f);
  EXPECT_EQ(u8_at(1321), 5u);
  // Wiped by hand to show that the waiting step writes the mark again on each call.
  put8(1321, 0);
  playing(true);
  EXPECT_TRUE(go(gt::family3_leap_up::address).empty());
  EXPECT_EQ(u8_at(1321), 5u);
  playing(false);
  EXPECT_EQ(go(gt::family3_leap_up::address), (Events{"enter25"}));
  EXPECT_EQ(step_byte(), 4u);
  EXPECT_TRUE(go(gt::family3_leap_up::address).empty());
  // Exactly 760 below is not above it.
  set_step(2);
  // With no speed the move leaves y where it was put, so the comparison sees exactly 1240 against
  // 2000 - 760.
  putf(580, 0.0f);
  putf(596, 0.0f);
  putf(516, 1240.0f);
  go(gt::family3_leap_up::address);
  EXPECT_EQ(f_at(516), 1240.0f);
  EXPECT_EQ(f_at(580), 50.0f);  // a speed below 50 is raised after the move
  EXPECT_EQ(step_byte(), 2u);
}

// Follows the drop from its first call to action (0, 1), then checks a landing at exactly the
// ground height.
TEST_F(Family3Group2Test, DropDownToTheGround) {
  set_step(0);
  put32(1040, 0xFFFFFFFF);
  // A leftover speed that must be replaced by -50 after the clearing call.
  putf(580, 7.0f);
  EXPECT_EQ(go(gt::family3_drop_down::address), (Events{"motion 59 0 0", "clear"}));
  EXPECT_EQ(u32_at(1040), 0xFFFFFFFDu);
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(f_at(580), -50.0f);
  EXPECT_EQ(f_at(596), -5.0f);
  EXPECT_EQ(u8_at(1321), 5u);
  putf(516, 1000.0f);
  // Set to 0 so the next call has to restore the mark while it waits for frame 108.
  put8(1321, 0);
  EXPECT_EQ(go(gt::family3_drop_down::address), (Events{"test 108"}));
  EXPECT_EQ(u8_at(1321), 5u);
  EXPECT_EQ(f_at(516), 1000.0f);  // no move before step 2
  reached[108.0f] = true;
  // The position falls from 1000 to 600 by the jump alone; no move is logged on this call.
  EXPECT_EQ(go(gt::family3_drop_down::address), (Events{"test 108", "spawn25 33"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(f_at(516), 600.0f);
  EXPECT_EQ(u8_at(1321), 0u);
  // Ground at 500 needs two moves: 600 to 550, then 550 to 495, which is lifted back to 500.
  putf(716, 500.0f);
  EXPECT_EQ(go(gt::family3_drop_down::address), (Events{"move"}));  // 600 - 50
  EXPECT_EQ(f_at(516), 550.0f);
  EXPECT_EQ(go(gt::family3_drop_down::address), (Events{"move", "motion 11 0 0"}));  // 550 - 55 lands
  EXPECT_EQ(f_at(516), 500.0f);
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(u8_at(640), 0u);
  playing(true);
  EXPECT_TRUE(go(gt::family3_drop_down::address).empty());
  playing(false);
  EXPECT_EQ(go(gt::family3_drop_down::address), (Events{"enter01"}));
  EXPECT_EQ(step_byte(), 4u);
  EXPECT_TRUE(go(gt::family3_drop_down::address).empty());
  // Landing exactly on the ground height.
  set_step(2);
  // Speed and acceleration are zero, so y equals the ground height after the move and must still
  // land.
  putf(516, 500.0f);
  putf(580, 0.0f);
  putf(596, 0.0f);
  EXPECT_EQ(go(gt::family3_drop_down::address), (Events{"move", "motion 11 0 0"}));
}

// Covers the three routines that hold the actor at the raised height, one after the other, with
// 1500 as that height.
TEST_F(Family3Group2Test, RaisedActions) {
  putf(672, 1500.0f);
  // Hold: motion 9 unless layer 0 plays it already.
  for (auto [code, started] : {std::pair{1009u, false}, {1010u, true}}) {
    set_step(0);
    // A wrong height before each call, so 1500 afterwards proves that the routine itself put the
    // actor there.
    putf(516, 3.0f);
    put16(804, code);
    put8(1321, 0);
    EXPECT_EQ(go(gt::family3_hold_raised::address), (started ? Events{"motion 9 0 0"} : Events{}));
    EXPECT_EQ(u8_at(640), 2u);
    EXPECT_EQ(f_at(516), 1500.0f);
    EXPECT_EQ(u8_at(1321), 5u);
  }
  playing(true);
  EXPECT_TRUE(go(gt::family3_hold_raised::address).empty());
  playing(false);
  EXPECT_EQ(go(gt::family3_hold_raised::address), (Events{"enter25"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_TRUE(go(gt::family3_hold_raised::address).empty());
  // Turn with motion: started, stepped from frame 8 on the same call, ended when it answers 1.
  set_step(0);
  put32(1040, 0xFFFFFFFF);
  // Not the airborne value, so the 2 checked afterwards has to come from the routine.
  put8(640, 0);
  EXPECT_EQ(go(gt::family3_raised_turn_with_motion::address), (Events{"turn_start"}));
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(u32_at(1040), 0xFFFFFFFDu);
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(go(gt::family3_raised_turn_with_motion::address), (Events{"test 8"}));
  reached[8.0f] = true;
  // A nonzero register whose low byte is 0, which must not end the turn.
  turn_answer = 0x100;  // low byte 0
  EXPECT_EQ(go(gt::family3_raised_turn_with_motion::address), (Events{"test 8", "turn"}));
  EXPECT_EQ(step_byte(), 2u);
  // A nonzero low byte other than 1 does not end it either. The frame test is gone from the events
  // because the step is already 2.
  turn_answer = 2;
  EXPECT_EQ(go(gt::family3_raised_turn_with_motion::address), (Events{"turn"}));
  // Low byte 1 ends the turn although higher bits are set; the height is spoiled first to show it
  // is restored on the last call too.
  turn_answer = 0x201;
  putf(516, 0.0f);
  EXPECT_EQ(go(gt::family3_raised_turn_with_motion::address), (Events{"turn", "unflag 20000", "enter25"}));
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(f_at(516), 1500.0f);
  EXPECT_TRUE(go(gt::family3_raised_turn_with_motion::address).empty());
  // Turn to the target: motion 12, speed 50 for variant 1, a task object only for variant 0 of
  // group 2 with its counter below 2.
  struct Case {
    u32 variant, size_variant, stage;
    bool spawns;
  } const cases[] = {
      {0, 0, 0, true}, {1, 0, 1, true}, {0, 1, 0, false}, {0, 0xFFFF, 0, false}, {0, 0, 2, false},
  };
  // Each case starts again at step 0, since the speed and the spawn are decided only there.
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.variant) + " " + str(c.size_variant) + " " + str(c.stage));
    set_step(0);
    // A starting speed other than 50, so variant 0 can be seen leaving it alone.
    putf(1200, 2.0f);
    put16(1198, c.size_variant);
    put8(1426, c.stage);
    put8(640, 0);
    Events want = {"motion 12 0 0"};
    if (c.spawns) want.push_back("spawn30 10 0 0 8000 100");
    EXPECT_EQ(go(gt::family3_raised_turn_to_target::address, c.variant), want);
    EXPECT_EQ(u8_at(640), 2u);
    EXPECT_EQ(f_at(1200), c.variant == 1 ? 50.0f : 2.0f);
  }
  turn_answer = 0;
  EXPECT_EQ(go(gt::family3_raised_turn_to_target::address, 0), (Events{"smooth"}));
  // Again only the low byte counts: 0x301 finishes the turn, and the call after it does nothing.
  turn_answer = 0x301;
  EXPECT_EQ(go(gt::family3_raised_turn_to_target::address, 0), (Events{"smooth", "enter25"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_TRUE(go(gt::family3_raised_turn_to_target::address, 0).empty());
}

}  // namespace
