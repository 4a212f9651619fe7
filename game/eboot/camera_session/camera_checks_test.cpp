// The controllers' shared helpers: blends and turn steps, the obstruction lift and timer, the
// floor under the camera, the fall watch, pad gating and the focus actor tests.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/eboot/camera_session/camera_test_world.h"

namespace {

using namespace camera_test;
namespace gs = game::game_sub;

// Runs the camera routines against guest memory: a test writes controller, actor and argument
// registers, calls a routine by its address, then reads back registers and memory. Calls that
// leave the tested group, such as collision searches and menu queries, are replaced by fakes whose
// answers come from captured locals or fixture fields, while calls inside the group run for real.
// V is the controller passed by default and S the state record inside it, so a write through S is
// seen by a routine given V. The tests are mostly tables of cases that rewrite their inputs on
// each pass, because guest memory carries over from one row to the next.
constexpr u32 V = CAM + CAMERA_VIEWS;
constexpr u32 S = V + CAMERA_CONTROLLER_STATE;
constexpr u32 MENU = 0x08E10000;
constexpr u32 BLOCK = 0x08E20000;

// Adds what these helpers need on top of the shared camera world: two records reached through
// global pointers, and a host version of the power function.
class ChecksTest : public CameraWorld {
 protected:
  void SetUp() override {
    CameraWorld::SetUp();
    // camera_pad_allowed loads its menu record through the first pointer and camera_pad_latch its
    // blocking byte through the second, so both must lead to memory the tests can write before
    // either routine runs.
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x08A62C60, BLOCK);
    // powf_vfpu as the game's: 2^(e log2 b), exact enough for squares.
    fake_float(eb::powf_vfpu::address, [] { return std::pow(guest_regs.f[12], guest_regs.f[13]); });
  }
  // Sets a0 only, so a1, a2 and the float arguments must be in place before the call. A test
  // passes another a0 where the routine takes no controller from it.
  void run(u32 address, u32 a0 = V) {
    reg(R_A0) = a0;
    call(address);
  }
};

// ---- Blends.

TEST_F(ChecksTest, ABlendOfNFramesEasesDownAndEnds) {
  // A length of 4 stores 3 frames left and a step of 1/4: the first weight is already one step
  // into the blend, and three weight calls finish it.
  reg(R_A1) = 4;
  run(eb::camera_blend_start::address);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_BLEND), 1u);
  EXPECT_EQ(psp_load_u16(V + CAMERA_CONTROLLER_BLEND_LEFT), 3u);
  EXPECT_EQ(at(V + CAMERA_CONTROLLER_BLEND_STEP), 0.25f);
  // x = 3/4, 2/4, 1/4: 1 - 2 (1 - x)^2, then the upper branch at exactly 0.5, then 2 x^2.
  const f32 expected[] = {1.0f - 2.0f * 0.0625f, 0.5f, 2.0f * 0.0625f};
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // State 2 differs from the 1 that camera_blend_start stores. It shows that the weight routine
    // leaves a running state alone and writes 0 only on the pass that takes the frames left from 1
    // to 0.
    psp_store_u8(V + CAMERA_CONTROLLER_BLEND, 2);
    run(eb::camera_blend_weight::address);
    EXPECT_FLOAT_EQ(guest_regs.f[0], expected[i]);
    EXPECT_EQ(psp_load_u16(V + CAMERA_CONTROLLER_BLEND_LEFT), 2u - i);
    EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_BLEND), i == 2 ? 0u : 2u);
  }
}

// The length comes from the new setup's table, looked up by the previous setup's id. Lengths of 0
// and 1 both cancel, since a blend needs at least two frames.
TEST_F(ChecksTest, ABlendBeginsOnlyWhenTheSetupChanged) {
  constexpr u32 TABLE = 0x08E30000;
  // Entries are byte pairs of id and length: 0x40 gets 30 frames, 0x41 gets 31, up to 0x4F with
  // 45. Distinct lengths show which entry was picked.
  for (u32 i = 0; i < 16; ++i) {
    psp_store_u8(TABLE + 2 * i, 0x40 + i);
    psp_store_u8(TABLE + 2 * i + 1, 30 + i);
  }
  psp_store_u8(TABLE + 2 * 5 + 1, 1);   // id 0x45: cut
  psp_store_u8(TABLE + 2 * 6 + 1, 0);   // id 0x46: cut
  psp_store_u8(TABLE + 32, 0x50);       // a 17th entry is never read
  psp_store_u8(TABLE + 33, 99);
  psp_store_u32(SETUP + 28, TABLE);
  struct Case {
    u32 changed, record, previous;
    u32 state, left;
  };
  // The left column is one below the length, because camera_blend_start stores n - 1: id 0x41
  // gives 31 frames and so 30. The row with SETUP + 0x100 relies on the table pointer there
  // reading as 0.
  const Case CASES[] = {
      {0, SETUP, 0x41, 7, 77},      // no change: nothing happens
      {1, SETUP, 0x41, 1, 30},      // 31 frames
      {1, SETUP, 0x4F, 1, 44},      // the 16th entry
      {1, SETUP, 0x50, 1, 14},      // not among the 16: 15 frames
      {1, SETUP, 0x45, 0, 77},      // 1 frame: no blend
      {1, SETUP, 0x46, 0, 77},
      {1, 0, 0x41, 1, 14},          // no record
      {1, SETUP + 0x100, 0x41, 1, 14},  // no table
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.previous);
    psp_store_u8(CAM + 2699, c.changed);
    psp_store_u8(CAM + 2708, c.previous);
    // 7 and 77 are markers. Both survive when the setup did not change; a cancelled blend clears
    // the state to 0 but leaves 77, as the count is written only when a blend starts.
    psp_store_u8(V + CAMERA_CONTROLLER_BLEND, 7);
    psp_store_u16(V + CAMERA_CONTROLLER_BLEND_LEFT, 77);
    reg(R_A1) = c.record;
    run(eb::camera_blend_begin::address);
    EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_BLEND), c.state);
    EXPECT_EQ(psp_load_u16(V + CAMERA_CONTROLLER_BLEND_LEFT), c.left);
  }
}

// Each result is end + k * (start - end) / n, with the difference cut to 16 signed bits. From
// 0x7000 to 0x9000 the difference is -0x2000, so halfway gives 0x9000 - 0x1000 = 0x8000.
TEST_F(ChecksTest, ScriptChannelsBlendTheShortWay) {
  constexpr u32 OUT = 0x08E40000;
  struct Case {
    u32 length, left, start0, end0, start1, end1;
    u32 out0, out1;
  };
  const Case CASES[] = {
      {0, 5, 0x1111, 0x2222, 0x3333, 0x4444, 0x1111, 0x3333},  // no section: the start values
      {0xFFFF, 5, 0x1111, 0x2222, 0x3333, 0x4444, 0x1111, 0x3333},
      {4, 4, 100, 200, 0x7000, 0x9000, 100, 0x7000},           // k = n: the start
      {4, 0, 100, 200, 0x7000, 0x9000, 200, 0x9000},           // k = 0: the end
      {4, 2, 100, 200, 0x7000, 0x9000, 150, 0x8000},           // through 0x8000, not 0
      {3, 1, 0, 10, 10, 0, 7, 3},                              // 10 + (1 * -10) / 3 = 7 (truncated)
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.left);
    // The length is read as signed, so 0xFFFF is -1 and takes the same early way out as 0, before
    // the division.
    psp_store_u16(V + CAMERA_CONTROLLER_SECTION_LENGTH, c.length);
    psp_store_u16(V + CAMERA_CONTROLLER_BLEND_LEFT, c.left);
    // Both starts come first, then both ends. The early way out reads its values through the
    // desired target's offsets, which land on these same two start halfwords.
    psp_store_u16(S + 92, c.start0);
    psp_store_u16(S + 94, c.start1);
    psp_store_u16(S + 96, c.end0);
    psp_store_u16(S + 98, c.end1);
    reg(R_A1) = OUT;
    run(eb::script_channel_pair_blend::address);
    EXPECT_EQ(psp_load_u16(OUT), c.out0);
    EXPECT_EQ(psp_load_u16(OUT + 2), c.out1);
  }
}

// Errors are in 65536ths of a turn. With the window from 4096 to 26624, the mirrored window runs
// from 38912 to 61440; the edges themselves and the stretch between the windows give 0.
TEST_F(ChecksTest, TheTurnStepIsABumpInsideTheWindowAndMirrored) {
  auto step = [this](u32 e, f32 lo) {
    reg(R_A1) = e;
    guest_regs.f[12] = lo;
    guest_regs.f[13] = 26624.0f;
    guest_regs.f[14] = std::bit_cast<f32>(0x39638E39u);
    run(eb::camera_turn_step::address);
    return static_cast<s32>(reg(R_V0));
  };
  // Repeats the routine's products in the same order and with the same gain bits, so float
  // rounding before the truncation agrees and the results can be compared exactly.
  auto bump = [](f32 x, f32 lo) {
    const f32 a = 26624.0f - x, b = x - lo;
    return static_cast<s32>(a * a * (1.0f / 65536.0f) * (b * b * (1.0f / 65536.0f)) * std::bit_cast<f32>(0x39638E39u));
  };
  EXPECT_EQ(step(4096, 4096.0f), 0);
  EXPECT_EQ(step(100, 4096.0f), 0);
  EXPECT_EQ(step(16000, 4096.0f), bump(16000.0f, 4096.0f));
  // The line above would also pass if both sides truncated to 0; this one makes sure the sample
  // gives a real step.
  EXPECT_GT(step(16000, 4096.0f), 0);
  EXPECT_EQ(step(26624, 4096.0f), 0);
  EXPECT_EQ(step(30000, 4096.0f), 0);
  EXPECT_EQ(step(65536 - 26624, 4096.0f), 0);
  // 49536 mirrors to an error of 16000. Truncation goes toward zero on both sides, so the negated
  // gain gives exactly the negated step.
  EXPECT_EQ(step(65536 - 16000, 4096.0f), -bump(16000.0f, 4096.0f));
  EXPECT_EQ(step(65536 - 4096, 4096.0f), 0);
  EXPECT_EQ(step(65535, 0.0f), -bump(1.0f, 0.0f));
  EXPECT_EQ(step(1, 0.0f), bump(1.0f, 0.0f));
  EXPECT_EQ(step(0, 0.0f), 0);
}

// ---- Obstruction, floor and fall.

TEST_F(ChecksTest, TheLiftGrowsOverAHighBlockedStepAndShrinksOtherwise) {
  constexpr u32 JOINTS = 0x08E50000;
  psp_store_u32(ACTOR + GAME_ACTOR_JOINTS, JOINTS);
  u32 hit = 0;
  f32 eye_floor = 0, target_floor = 0;
  // Also checks the line of sight asked for: from the eye to the origin in joint 20, found through
  // the actor's joint pointer.
  fake_word(gs::collision_segment_test::address, [&] {
    EXPECT_EQ(reg(R_A1), S + FOLLOW_CAMERA_STATE_EYE);
    EXPECT_EQ(reg(R_A2), JOINTS + 20 * 592 + 256);
    return hit;
  });
  // Answers by the address of the point, so the order of the two floor searches does not matter.
  // Any other point gets a NaN, which fails the height comparison and would lower the lift.
  fake_float(gs::collision_floor_height_below::address, [&] {
    return reg(R_A1) == S + FOLLOW_CAMERA_STATE_EYE ? eye_floor : reg(R_A1) == S + FOLLOW_CAMERA_STATE_LOOK ? target_floor : NAN;
  });
  struct Case {
    u32 hit;
    f32 difference, lift, expected;
  };
  // The lift moves by 20 and is clamped: 290 would reach 310 and stops at 300, 10 would reach -10
  // and stops at 0. A NaN difference is not greater than 150, so it lowers.
  const Case CASES[] = {
      {1, 151.0f, 100.0f, 120.0f}, {1, 150.0f, 100.0f, 80.0f},  // exactly 150 lowers
      {1, 500.0f, 290.0f, 300.0f}, {0, 500.0f, 10.0f, 0.0f},
      {1, NAN, 50.0f, 30.0f},      {0, 0.0f, 300.0f, 280.0f},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.lift);
    hit = c.hit;
    eye_floor = 10.0f + c.difference;
    target_floor = 10.0f;
    put(S + FOLLOW_CAMERA_STATE_LIFT, c.lift);
    run(eb::camera_obstruction_lift::address);
    EXPECT_EQ(at(S + FOLLOW_CAMERA_STATE_LIFT), c.expected);
    EXPECT_EQ(guest_regs.f[0], c.expected);
  }
}

TEST_F(ChecksTest, TheFarTestMeasuresTheStopPointHorizontally) {
  u32 hit = 1;
  f32 dx = 0, dy = 0, dz = 0;
  fake_word(gs::collision_segment_test_masked::address, [&] {
    EXPECT_EQ(reg(R_A1), S + FOLLOW_CAMERA_STATE_DESIRED_TARGET);
    EXPECT_EQ(reg(R_A2), S + FOLLOW_CAMERA_STATE_DESIRED_EYE);
    EXPECT_EQ(reg(R_T0), 0x8009u);
    put3(reg(R_A3), 100.0f + dx, 200.0f + dy, 300.0f + dz);
    return hit;
  });
  put3(S + FOLLOW_CAMERA_STATE_DESIRED_EYE, 100.0f, 200.0f, 300.0f);
  struct Case {
    u32 hit;
    f32 dx, dy, dz;
    u32 far;
  };
  const Case CASES[] = {{1, 30.0f, 0, 40.0f, 0},  // exactly 50: not far
                        {1, 30.0f, 0, 40.1f, 1}, {1, 0, 900.0f, 0, 0}, {0, 300.0f, 0, 0, 0}};
  for (const Case& c : CASES) {
    hit = c.hit;
    dx = c.dx;
    dy = c.dy;
    dz = c.dz;
    run(eb::camera_obstruction_far_test::address);
    EXPECT_EQ(reg(R_V0), c.far) << c.dz;
  }
}

TEST_F(ChecksTest, TheObstructionTimerArmsHoldsAndCountsDown) {
  u32 far = 0;  // the far test's way stops 100 short of the desired eye, or is clear
  // When it reports a hit, the stop point lies 100 from the desired eye, beyond the limit of 50.
  // The real far test therefore answers just what the far column says.
  fake_word(gs::collision_segment_test_masked::address, [&] {
    put3(reg(R_A3), at(reg(R_A2)) + 100.0f, 0.0f, at(reg(R_A2) + 8));
    return far;
  });
  put3(ACTOR + GAME_ACTOR_POSITION, 10.0f, 0.0f, 10.0f);
  put3(ACTOR + 528, 20.0f, 5.0f, 10.0f);  // moved toward -x: behind is +x, 0x4000
  struct Case {
    u32 timer, probe, pressed, far, hold;
    u32 timer_after, goal_after;
  };
  // With a timer of 10, the probe set and the far test true, the routine first stores 9 and then
  // rearms to 60. At 60 the probe is looked at before the pad, so up and down cannot clear the
  // timer there.
  const Case CASES[] = {
      {60, 1, 0x50, 1, 0, 60, 0x1234},  // the probe holds it at 60
      {60, 0, 0x10, 1, 0, 0, 0x1234},   // pad up clears it
      {60, 0, 0, 0, 0, 59, 0x1234},
      {60, 0, 0, 1, 0, 60, 0x1234},
      {10, 0, 0, 1, 0, 9, 0x1234},      // without the probe it only counts down
      {10, 0, 0x40, 1, 0, 0, 0x1234},
      {10, 1, 0, 0, 0, 9, 0x1234},
      {10, 1, 0, 1, 0, 60, 0x4000},     // armed: the goal behind the last move
      {0, 1, 0, 1, 5, 60, 0x1234},      // the hold timer keeps the goal
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.timer << " " << c.probe << " " << c.pressed);
    psp_store_u8(S + FOLLOW_CAMERA_STATE_OBSTRUCTION, c.timer);
    psp_store_u8(S + FOLLOW_CAMERA_STATE_PROBE, c.probe);
    psp_store_u16(S + FOLLOW_CAMERA_STATE_PAD_PRESSED, c.pressed);
    psp_store_u8(S + FOLLOW_CAMERA_STATE_HOLD, c.hold);
    // A marker: it stays unless arming writes a new goal, which tells a rearm from a timer that
    // merely stayed at 60.
    psp_store_u16(S + FOLLOW_CAMERA_STATE_HEADING_GOAL, 0x1234);
    far = c.far;
    run(eb::camera_obstruction_timer::address);
    EXPECT_EQ(psp_load_u8(S + FOLLOW_CAMERA_STATE_OBSTRUCTION), c.timer_after);
    EXPECT_EQ(psp_load_u16(S + FOLLOW_CAMERA_STATE_HEADING_GOAL), c.goal_after);
  }
  // An actor that has not moved: atan2(0, 0) = 0.
  put3(ACTOR + 528, 10.0f, 0.0f, 10.0f);
  // The last table row left 0x1234 in the goal because its hold was set, so reading 0 afterwards
  // proves that arming wrote it.
  psp_store_u8(S + FOLLOW_CAMERA_STATE_OBSTRUCTION, 0);
  psp_store_u8(S + FOLLOW_CAMERA_STATE_PROBE, 1);
  psp_store_u16(S + FOLLOW_CAMERA_STATE_PAD_PRESSED, 0);
  psp_store_u8(S + FOLLOW_CAMERA_STATE_HOLD, 0);
  far = 1;
  run(eb::camera_obstruction_timer::address);
  EXPECT_EQ(psp_load_u16(S + FOLLOW_CAMERA_STATE_HEADING_GOAL), 0u);
}

// A second search is made only when the actor stands above the first floor. At a height of 41 over
// a floor of 40 it starts from 40 + 150 = 190 and its answer of 90 is returned; at 40 the first
// answer stands.
TEST_F(ChecksTest, TheFloorUnderTheCameraSearchesAgainBelowAHigherActor) {
  constexpr u32 P = 0x08E60000;
  put3(P, 1.0f, 2.0f, 3.0f);
  std::vector<f32> queried;
  fake_float(gs::collision_floor_height_below::address, [&] {
    queried.push_back(at(reg(R_A1) + 4));
    EXPECT_EQ(at(reg(R_A1)), 1.0f);
    EXPECT_EQ(at(reg(R_A1) + 8), 3.0f);
    // The answer depends on how many searches were recorded, so the list has to be cleared before
    // each case.
    return queried.size() == 1 ? 40.0f : 90.0f;
  });
  struct Case {
    f32 actor_y;
    std::vector<f32> queries;
    f32 floor;
  };
  const Case CASES[] = {{40.0f, {2.0f}, 40.0f}, {39.0f, {2.0f}, 40.0f}, {41.0f, {2.0f, 190.0f}, 90.0f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.actor_y);
    queried.clear();
    put(ACTOR + GAME_ACTOR_POSITION + 4, c.actor_y);
    reg(R_A1) = P;
    reg(R_A2) = ACTOR;
    run(eb::camera_floor_height::address, 0xBAD);
    EXPECT_EQ(queried, c.queries);
    EXPECT_EQ(guest_regs.f[0], c.floor);
    // The raised height goes into a copy on the stack; the caller's point must come back
    // unchanged.
    EXPECT_EQ(at(P + 4), 2.0f);
  }
}

// The fall watch needs four fast high frames in a row, then holds 14 frames after the last odd
// class; action group 2 ends it at once.
TEST_F(ChecksTest, TheFallWatchStartsAfterFourFastHighFramesAndHolds) {
  f32 floor = 0.0f;
  fake_float(gs::collision_floor_height_below::address, [&] { return floor; });
  // Offset 640 is the ground byte, where 2 lets the fall be judged, and 532 the height at the
  // start of the frame. A drop from 1020 to 1000 exceeds 10 and counts as fast; it is high only
  // when more than 300 above the floor.
  auto frame = [&](u32 move, f32 y, f32 previous_y) {
    psp_store_u8(ACTOR + 640, move);
    put(ACTOR + GAME_ACTOR_POSITION + 4, y);
    put(ACTOR + 532, previous_y);
    run(eb::camera_fall_watch::address);
    return reg(R_V0);
  };
  // Counting down from 0 wraps to 0xFFFF, which reads as -1, so the wait is over on the first
  // frame. This relies on the fall state starting at 0.
  psp_store_u16(S + FOLLOW_CAMERA_STATE_FALL_COUNTER, 0);
  EXPECT_EQ(frame(2, 1000.0f, 1020.0f), 1u);  // counter 0 from start-up: at once
  EXPECT_EQ(psp_load_u16(S + FOLLOW_CAMERA_STATE_FALL_COUNTER), 15u);
  psp_store_u8(ACTOR + 664, 2);
  EXPECT_EQ(frame(2, 1000.0f, 1020.0f), 0u);
  EXPECT_EQ(psp_load_u8(S + FOLLOW_CAMERA_STATE_FALL_STATE), 0u);
  psp_store_u8(ACTOR + 664, 0);
  // Ending the watch through the action set left the counter at 15. Without this ordinary frame to
  // put 4 back, the next fall would need fifteen fast high frames before it is watched.
  EXPECT_EQ(frame(0, 1000.0f, 1020.0f), 0u);  // c = 0 rearms the count of 4
  EXPECT_EQ(psp_load_u16(S + FOLLOW_CAMERA_STATE_FALL_COUNTER), 4u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(frame(2, 1000.0f, 1020.0f), 0u) << i;
  EXPECT_EQ(frame(2, 1000.0f, 1020.0f), 1u);  // the fourth
  EXPECT_EQ(frame(2, 1000.0f, 1005.0f), 1u);  // in the air without a fast drop: c = 1 holds
  EXPECT_EQ(psp_load_u16(S + FOLLOW_CAMERA_STATE_FALL_COUNTER), 15u);
  // 1000 is not above 800 + 300, so the fast drop no longer counts as high. The counter then runs
  // from 15 to 1 over fourteen frames that still return 1, and the fifteenth ends the watch.
  floor = 800.0f;                             // 200 above the floor: c = 2
  for (u32 i = 0; i < 14; ++i) EXPECT_EQ(frame(2, 1000.0f, 1020.0f), 1u) << i;
  EXPECT_EQ(frame(2, 1000.0f, 1020.0f), 0u);
  EXPECT_EQ(psp_load_u8(S + FOLLOW_CAMERA_STATE_FALL_STATE), 0u);
  psp_store_u8(S + FOLLOW_CAMERA_STATE_FALL_STATE, 5);      // an unknown state
  EXPECT_EQ(frame(2, 1000.0f, 1020.0f), 0u);
}

// ---- Pad gating and focus actor tests.

class GatingTest : public ChecksTest {
 protected:
  // The answers of the fakes below, read at call time. They start at 0 and can be changed between
  // calls without installing the fakes again.
  u32 menu_active = 0, flag = 0, area = 0, kind_switch = 0, ready = 0, special = 0;
  std::vector<u32> pairs;  // (set << 8) | action of the pairs that match
  void SetUp() override {
    ChecksTest::SetUp();
    fake_word(eb::menu_context_active_test::address, [this] { return menu_active; });
    fake_word(eb::actor_flag_mask_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0x80000u);
      return flag;
    });
    fake_word(eb::player_area_kind_test::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR);  // the actor goes in a1
      return area;
    });
    fake_word(eb::byte46_kind_switch::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 1u);
      return kind_switch;
    });
    fake_word(game::game_task::actor_ready_counter_test::address, [this] { return ready; });
    fake_word(eb::actor_special_action_test::address, [this] { return special; });
    // Matches on set and action together: 0x80F is set 8 with action 15, while a bare 101 is set 0
    // with action 101.
    fake_word(eb::actor_byte_pair_equals::address, [this] {
      const u32 key = (reg(R_A1) << 8) | reg(R_A2);
      for (u32 p : pairs) {
        if (p == key) return 1u;
      }
      return 0u;
    });
  }
};

// The refusing rows start from a state that would be allowed, so each shows one reason at work.
// The menu refuses only on exactly 1, so 2 passes. Kinds 1 and 5 refuse only with both 0x8 at 1040
// and 0x8000 at 1556.
TEST_F(GatingTest, PadAllowedRefusesAtTheFirstTestThatHolds) {
  struct Case {
    const char* name;
    u32 owns, active, f1556, b1380, flag, kind, f1040, mode;
    u32 allowed;
  };
  const Case CASES[] = {
      {"free", 0, 0, 0, 0, 0, 0, 0, 0x80, 1},
      {"mode not pad", 0, 0, 0, 0, 0, 0, 0, 0x7F, 0},
      {"menu owns pad", 1, 0, 0, 0, 0, 0, 0, 0x80, 0},
      {"menu up", 0, 1, 0, 0, 0, 0, 0, 0x80, 0},
      {"menu not 1", 0, 2, 0, 0, 0, 0, 0, 0x80, 1},
      {"actor 0x2", 0, 0, 0x2, 0, 0, 0, 0, 0x80, 0},
      {"byte 1380", 0, 0, 0, 1, 0, 0, 0, 0x80, 0},
      {"flag", 0, 0, 0, 0, 1, 0, 0, 0x80, 0},
      {"kind 1 all", 0, 0, 0x8000, 0, 0, 1, 0x8, 0x80, 0},
      {"kind 5 all", 0, 0, 0x8000, 0, 0, 5, 0x8, 0x80, 0},
      {"kind 1 no 8000", 0, 0, 0, 0, 0, 1, 0x8, 0x80, 1},
      {"kind 1 no 8", 0, 0, 0x8000, 0, 0, 1, 0, 0x80, 1},
      {"kind 2", 0, 0, 0x8000, 0, 0, 2, 0x8, 0x80, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    psp_store_u8(MENU + 1364, c.owns);
    menu_active = c.active;
    psp_store_u32(ACTOR + 1556, c.f1556);
    psp_store_u8(ACTOR + 1380, c.b1380);
    flag = c.flag;
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u32(ACTOR + 1040, c.f1040);
    psp_store_u8(S + FOLLOW_CAMERA_STATE_CONTROL_MODE, c.mode);
    run(eb::camera_pad_allowed::address);
    EXPECT_EQ(reg(R_V0), c.allowed);
  }
  // The result must be brought down to 1: camera_pad_allowed looks at the low byte only, and
  // 0x80000 & 0xFF is 0, so a raw mask would read as a clear flag.
  flag = 0x80000;  // any non-zero mask result is the flag
  run(eb::camera_focus_actor_flag_test::address, 0);
  EXPECT_EQ(reg(R_V0), 1u);
}

// Both pad words hold bit 0x0100 among others, so the narrowed case keeps exactly that bit in
// each. The rows with another view or an event active have steering allowed and still give 0,
// since that test comes first.
TEST_F(GatingTest, ThePadLatchPassesAllOnlyTheLTriggerOrNothing) {
  psp_store_u16(CAM + CAMERA_PAD_HELD, 0x03F0);
  psp_store_u16(CAM + CAMERA_PAD_PRESSED, 0x0150);
  struct Case {
    u32 active, event, allowed, blocked;
    u32 held, pressed;
  };
  const Case CASES[] = {
      {0, 0, 1, 0, 0x03F0, 0x0150}, {0, 0, 0, 0, 0x0100, 0x0100}, {0, 0, 0, 1, 0, 0},
      {1, 0, 1, 0, 0, 0},           {0, 1, 1, 0, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.active << c.event << c.allowed << c.blocked);
    psp_store_u8(CAM + CAMERA_VIEW_INDEX, c.active);
    psp_store_u8(CAM + 2401, c.event);
    // camera_pad_latch calls the real camera_pad_allowed, so permission is switched here through
    // bit 0x80 of the control mode, with the menu and actor tests left at rest.
    psp_store_u8(S + FOLLOW_CAMERA_STATE_CONTROL_MODE, c.allowed ? 0x80 : 0);  // steering allowed or not
    psp_store_u8(BLOCK + 116, c.blocked);
    psp_store_u16(S + FOLLOW_CAMERA_STATE_PAD_HELD, 0xEEEE);
    psp_store_u16(S + FOLLOW_CAMERA_STATE_PAD_PRESSED, 0xEEEE);
    run(eb::camera_pad_latch::address);
    EXPECT_EQ(psp_load_u16(S + FOLLOW_CAMERA_STATE_PAD_HELD), c.held);
    EXPECT_EQ(psp_load_u16(S + FOLLOW_CAMERA_STATE_PAD_PRESSED), c.pressed);
  }
}

// The first row also sets two reasons to keep the camera and still snaps, as the area test is
// decided first. Those same two reasons beat a ready actor. The trigger way in needs its
// conditions together, so each row after the good one spoils a single condition.
TEST_F(GatingTest, TheSnapTestDecidesInItsOrder) {
  struct Case {
    const char* name;
    u32 area, target_side, kind_switch, b1362, ready, kind, pressed, f1152, f1040, group;
    u32 snap;
  };
  const Case CASES[] = {
      {"area on target side", 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1},
      {"area eye side", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"kind switch", 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0},
      {"byte 1362", 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0},
      {"ready", 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1},
      {"R trigger", 0, 0, 0, 0, 0, 10, 0x200, 0x200, 0x8, 0, 1},
      {"R trigger group 2", 0, 0, 0, 0, 0, 10, 0x200, 0x200, 0x8, 2, 0},
      {"R trigger group 6", 0, 0, 0, 0, 0, 10, 0x200, 0x200, 0x8, 6, 0},
      {"R trigger kind 9", 0, 0, 0, 0, 0, 9, 0x200, 0x200, 0x8, 0, 0},
      {"no R", 0, 0, 0, 0, 0, 10, 0x100, 0x200, 0x8, 0, 0},
      {"no 1152", 0, 0, 0, 0, 0, 10, 0x200, 0, 0x8, 0, 0},
      {"no 1040", 0, 0, 0, 0, 0, 10, 0x200, 0x200, 0, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    area = c.area;
    psp_store_u8(S + FOLLOW_CAMERA_STATE_TARGET_SIDE, c.target_side);
    kind_switch = c.kind_switch;
    psp_store_u8(ACTOR + 1362, c.b1362);
    ready = c.ready;
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u16(S + FOLLOW_CAMERA_STATE_PAD_PRESSED, c.pressed);
    psp_store_u32(ACTOR + 1152, c.f1152);
    psp_store_u32(ACTOR + 1040, c.f1040);
    psp_store_u8(ACTOR + 664, c.group);
    run(eb::follow_camera_snap_test::address);
    EXPECT_EQ(reg(R_V0), c.snap);
  }
}

// Actions 101 and 102 of set 0 win even over a special action. 0x865 is action 101 in set 8, which
// must not match, so the mode falls through to the actor's kind: 0 for 1 and 5, otherwise 255.
TEST_F(GatingTest, TheAttachedModeComesFromTheActionFirst) {
  struct Case {
    std::vector<u32> pairs;
    u32 special, kind, mode;
  };
  const Case CASES[] = {
      {{101}, 0, 1, 1},        {{102}, 1, 0, 1},     {{}, 1, 1, 2}, {{0x80F}, 0, 1, 3},
      {{}, 0, 1, 0},           {{}, 0, 5, 0},        {{}, 0, 2, 255}, {{0x865}, 0, 2, 255},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    pairs = c.pairs;
    special = c.special;
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    // a0 is 0 because the routine fetches the focus actor itself.
    run(eb::attached_camera_mode::address, 0);
    EXPECT_EQ(reg(R_V0), c.mode);
  }
}

}  // namespace
