/*
 * Drives each leap and single-motion action one call at a time and compares the ordered list of
 * calls it makes, then the actor's fields. The callees are replaced by fakes: the two frame tests
 * answer from the members window and reached, and the move does simple arithmetic on position and
 * speed. A test sets the actor's memory, picks a step, runs the function through at_step and
 * checks the events returned. Fields are addressed by raw byte offsets, so a change of the actor's
 * layout has to be followed here.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

using Events = std::vector<std::string>;

// Events are logged in call order, so an equality check on them also fixes the order of spawn,
// move, turn and landing.
class ResidentASet3Test : public ResidentTest {
 protected:
  static constexpr u32 TOM = 0x08D80000;
  // Answers of the faked frame tests. They hold until a test changes them, so a frame that would
  // pass once in play passes on every call here.
  u32 window = 0;
  u32 reached = 0;

  void SetUp() override {
    ResidentTest::SetUp();
    // Puts TOM where the code loads the manager pointer from; it then shows up as the first
    // argument, 8d80000, of each spawn event.
    psp_store_u32(0x09C18FD0, TOM);
    track(gt::resident_a_enter_action_0_1::address, "enter");
    fake_fn(ge::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log("window " + fstr(guest_regs.f[12]));
      reg(R_V0) = window;
    });
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = reached;
    });
    logged(gt::spawn_task_object_18::address, "task18", {R_A0, R_A1, R_A2});
    logged(gt::spawn_task_object_08::address, "task08", {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2});
    logged(gt::actor_turn_toward_target::address, "turn", {R_A0, R_A1, R_A2});
    // Really zeroes the speeds and accelerations, so a launch that ran before the clear would fail
    // the take-off checks.
    fake_fn(ge::actor_clear_velocity_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      for (u32 o = 576; o <= 604; o += 4) put32(o, 0);
      log("clear");
    });
    // The move: position += velocity (no rotation), then velocity += acceleration.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The move must be given the leap's own angles at 1968, not the actor's yaw at 500.
      EXPECT_EQ(reg(R_A1), ACTOR + 1968);
      for (u32 i = 0; i < 12; i += 4) {
        // Position takes the old speed before the speed takes the acceleration. The expected
        // numbers below depend on this order: the first flight frame rises by the full lift.
        putf(512 + i, f_at(512 + i) + f_at(576 + i));
        putf(576 + i, f_at(576 + i) + f_at(592 + i));
      }
      log("move " + hex(u32_at(1968)) + " " + hex(u32_at(1972)) + " " + hex(u32_at(1976)));
    });
  }
  // Forces the step byte before the call, so steps can be run in any order and a repeated step 1
  // does not depend on the previous result. Older events are dropped first.
  Events at_step(u32 address, u32 s, u32 a1 = 0) {
    events.clear();
    set_step(s);
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(address);
    return take();
  }
};

struct Leap {
  u32 address;
  f32 up, gravity, forward, deceleration;
  bool by_kind, turning, clears_air;
};
// The aimed leap is not in the table because its speeds depend on the target; it has its own test.
const Leap LEAPS[] = {
    {gt::resident_a_set3_leap_short_by_kind::address, 75.0f, -10.0f, 50.0f, -1.5f, true, false, true},
    {gt::resident_a_set3_leap_long_by_kind::address, 75.0f, -10.0f, 100.0f, -0.75f, true, true, false},
    {gt::resident_a_set3_leap_high_by_kind::address, 150.0f, -20.0f, 25.0f, -3.0f, true, true, false},
    {gt::resident_a_set3_leap_short::address, 75.0f, -10.0f, 50.0f, -1.5f, false, false, true},
    {gt::resident_a_set3_leap_long::address, 75.0f, -10.0f, 100.0f, -0.75f, false, true, false},
    {gt::resident_a_set3_leap_high::address, 150.0f, -20.0f, 25.0f, -3.0f, false, true, false},
};

TEST_F(ResidentASet3Test, LeapsTakeOffFlyAndLand) {
  for (const Leap& l : LEAPS) {
    SCOPED_TRACE(l.up);
    SCOPED_TRACE(l.forward);
    put8(488, 28);
    put8(640, 2);
    // Marks the words from 1936 to 1976, so that a cleared word can be told from one left alone.
    for (u32 o = 1936; o < 1980; o += 4) put32(o, 0x11);
    put32(500, 0x12345);
    EXPECT_EQ(at_step(l.address, 0), (Events{"motion 20 0 0", "clear"}));
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u8_at(640), l.clears_air ? 0u : 2u);
    EXPECT_EQ(f_at(580), l.up);
    EXPECT_EQ(f_at(596), l.gravity);
    EXPECT_EQ(f_at(584), l.forward);
    EXPECT_EQ(f_at(600), l.deceleration);
    for (u32 o = 1936; o < 1964; o += 4) {
      if (o != 1948) { EXPECT_EQ(u32_at(o), 0u) << o; }
    }
    // The gap between the two triples keeps its mark.
    EXPECT_EQ(u32_at(1948), 0x11u);
    EXPECT_EQ(u32_at(1968), l.turning ? 0x11u : 0u);
    EXPECT_EQ(u32_at(1976), l.turning ? 0x11u : 0u);
    // Before frame 22: the object at frame 40 may come; no flight, no landing test.
    put8(640, 0);
    put8(1591, 1);
    window = 1;
    reached = 0;
    // The actor is 100 below the ground height, yet it must not land, because the flight step has
    // not run on this call.
    putf(516, -100.0f);
    putf(716, 0.0f);
    // Kind 28 selects variant 8 in the by-kind leaps; the others pass 3 whatever the kind.
    EXPECT_EQ(at_step(l.address, 1), (Events{"window 40", "task18 8d80000 8c00000 " + std::string(l.by_kind ? "8" : "3")}));
    EXPECT_EQ(step_byte(), 1u);
    // Airborne: a move per call, the turn while enabled.
    window = 0;
    reached = 1;
    putf(516, 100.0f);
    putf(512, 0.0f);
    // The middle word is the actor's yaw from 500. The outer two are 0 for turning leaps as well,
    // although those still held 0x11 after take-off.
    const std::string move = "move " + std::string(l.turning ? "0" : "0") + " 12345 0";
    Events want{"window 40", move};
    if (l.turning) want.push_back("turn 8c00000 100 0");
    EXPECT_EQ(at_step(l.address, 1), want);
    EXPECT_EQ(u8_at(640), 2u);
    EXPECT_EQ(f_at(516), 100.0f + l.up);
    EXPECT_EQ(f_at(580), l.up + l.gravity);
    EXPECT_EQ(f_at(584), l.forward + l.deceleration);
    put8(1591, 0);
    EXPECT_EQ(at_step(l.address, 1).size(), 2u);  // no turn while disabled
    // Landing at or below the ground height: on it, with motion 21.
    putf(516, 5.0f);
    putf(580, -10.0f);
    // No gravity, to keep the sum plain: 5 - 10 = -5 is below the ground height of -3, so the
    // actor is set to -3.
    putf(592 + 4, 0.0f);
    putf(716, -3.0f);  // the move ends at -5, below it
    EXPECT_EQ(at_step(l.address, 1), (Events{"window 40", move, "motion 21 0 0"}));
    EXPECT_EQ(step_byte(), 2u);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(f_at(516), -3.0f);
    playing(true);
    EXPECT_TRUE(at_step(l.address, 2).empty());
    playing(false);
    EXPECT_EQ(at_step(l.address, 2), (Events{"enter"}));
    EXPECT_TRUE(at_step(l.address, 3).empty());
  }
}

TEST_F(ResidentASet3Test, LeapVariantsByKind) {
  struct Case {
    u32 kind;
    const char* variant;
  };
  // Kinds 30 and 0 are in no list, so only the frame test is logged.
  for (const Case c : {Case{77, "3"}, Case{31, "9"}, Case{28, "8"}, Case{27, "3"}, Case{30, nullptr}, Case{0, nullptr}}) {
    SCOPED_TRACE(c.kind);
    put8(488, c.kind);
    window = 1;
    reached = 0;
    Events want{"window 40"};
    if (c.variant) want.push_back(std::string("task18 8d80000 8c00000 ") + c.variant);
    EXPECT_EQ(at_step(gt::resident_a_set3_leap_short_by_kind::address, 1), want);
    EXPECT_EQ(at_step(gt::resident_a_set3_leap_short::address, 1),
              (Events{"window 40", "task18 8d80000 8c00000 3"}));
  }
}

TEST_F(ResidentASet3Test, ForwardSpeedHoldAndFloor) {
  const u32 a = gt::resident_a_set3_leap_short::address;
  at_step(a, 0);
  reached = 1;
  // Ground far below, so that none of the 30 moves lands.
  putf(716, -1.0e9f);
  putf(516, 0.0f);
  // 50 falling by 1.5 a frame: the floor of 10 stops the decay.
  std::vector<f32> speeds;
  for (u32 i = 0; i < 30; ++i) {
    at_step(a, 1);
    speeds.push_back(f_at(584));
  }
  EXPECT_EQ(speeds[0], 48.5f);
  EXPECT_EQ(speeds[25], 11.0f);  // 50 - 1.5 * 26
  EXPECT_EQ(speeds[26], 10.0f);  // 9.5 raised to the floor
  EXPECT_EQ(fbits(600), 0u);
  EXPECT_EQ(speeds[29], 10.0f);
  // Held: no forward progress, the speed kept, gravity still works.
  putf(584, 30.0f);
  putf(600, -2.0f);
  putf(520, 7.0f);
  putf(580, 5.0f);
  // Single bits from both ends of the mask. The forward acceleration is -2 during the hold, yet
  // the speed must stay 30, while the vertical speed still goes from 5 to -5.
  for (u32 bit : {0x1u, 0x4u, 0x20000000u, 0x80000000u}) {
    SCOPED_TRACE(bit);
    put32(632, bit);
    putf(580, 5.0f);
    at_step(a, 1);
    EXPECT_EQ(f_at(584), 30.0f);
    EXPECT_EQ(f_at(520), 7.0f);
    EXPECT_EQ(f_at(580), -5.0f);
    EXPECT_EQ(f_at(1944), 0.0f);
  }
  // All the bits outside the mask at once: the move goes 30 forward, from 7 to 37, and the
  // deceleration acts again.
  put32(632, 0x0FFFFFF0);
  at_step(a, 1);
  EXPECT_EQ(f_at(584), 28.0f);
  EXPECT_EQ(f_at(520), 37.0f);
}

TEST_F(ResidentASet3Test, AimedLeap) {
  const u32 a = gt::resident_a_set3_leap_aimed::address;
  // 50 below the target point and 450 away horizontally (x and z together).
  putf(512, 0.0f);
  putf(516, 0.0f);
  putf(520, 0.0f);
  // 270 and 360 give a distance of 450, so 4 whole frames at a speed of 100.
  putf(1488, 270.0f);
  putf(1492, 50.0f);
  putf(1496, -360.0f);
  put32(1044, 99);
  EXPECT_EQ(at_step(a, 0), (Events{"motion 20 0 0", "clear"}));
  EXPECT_EQ(u32_at(1044), 4u);
  EXPECT_EQ(f_at(584), 100.0f);
  EXPECT_EQ(f_at(596), -10.0f);
  EXPECT_EQ(f_at(600), 0.0f);
  EXPECT_EQ(f_at(580), 282.5f);  // 1050 / 4 + 20
  // At the target height or above: the short leap, the frame count kept.
  for (f32 y : {50.0f, 60.0f}) {
    putf(516, y);
    put32(1044, 99);
    at_step(a, 0);
    EXPECT_EQ(u32_at(1044), 99u);
    EXPECT_EQ(f_at(580), 75.0f);
    EXPECT_EQ(f_at(584), 50.0f);
    EXPECT_EQ(f_at(600), -1.5f);
  }
  // An unordered height counts as below.
  putf(516, NAN);
  put32(1044, 99);
  at_step(a, 0);
  EXPECT_EQ(u32_at(1044), 4u);
  // Closer than 100: a flight of 0 frames, the up speed as the division gives it.
  putf(516, 0.0f);
  putf(1488, 50.0f);
  putf(1496, 0.0f);
  at_step(a, 0);
  EXPECT_EQ(u32_at(1044), 0u);
  EXPECT_TRUE(std::isinf(f_at(580)));
}

TEST_F(ResidentASet3Test, SingleMotionSpawns) {
  struct Member {
    u32 address, motion;
    f32 frame;
    bool clears_air, step2;
    int turns;  // 0 never, 1 always, 2 while enabled
    u32 variant[5];  // kinds 77, 31, 28, 27, 30
  };
  const Member members[] = {
      {gt::resident_a_set3_motion22_spawn_by_kind::address, 22, 40.0f, true, true, 1, {1, 7, 13, 1, 0}},
      {gt::resident_a_set3_motion25_spawn_by_kind::address, 25, 12.0f, true, true, 0, {5, 11, 10, 5, 0}},
      {gt::resident_a_set3_motion22_spawn_6::address, 22, 40.0f, false, false, 2, {6, 6, 6, 6, 6}},
      {gt::resident_a_set3_motion25_spawn_5::address, 25, 12.0f, true, true, 0, {5, 5, 5, 5, 5}},
      {gt::resident_a_set3_motion22_spawn_12::address, 22, 40.0f, true, false, 2, {12, 12, 12, 12, 12}},
  };
  const u32 kinds[5] = {77, 31, 28, 27, 30};
  for (const Member& m : members) {
    SCOPED_TRACE(m.motion);
    SCOPED_TRACE(m.variant[0]);
    put8(640, 2);
    EXPECT_EQ(at_step(m.address, 0), (Events{"motion " + str(m.motion) + " 0 0"}));
    EXPECT_EQ(u8_at(640), m.clears_air ? 0u : 2u);
    EXPECT_EQ(step_byte(), 1u);
    // Kept playing, so no pass through the kinds ends the action and each expects only the frame
    // test, the spawn and the turn.
    playing(true);
    for (u32 k = 0; k < 5; ++k) {
      SCOPED_TRACE(kinds[k]);
      put8(488, kinds[k]);
      for (u32 enabled : {0u, 1u}) {
        put8(1591, enabled);
        window = 1;
        Events want{"window " + fstr(m.frame)};
        if (m.variant[k]) want.push_back("task18 8d80000 8c00000 " + hex(m.variant[k]));
        if (m.turns == 1 || (m.turns == 2 && enabled)) want.push_back("turn 8c00000 80 0");
        EXPECT_EQ(at_step(m.address, 1), want);
      }
    }
    window = 0;
    put8(1591, 1);
    playing(false);
    Events want{"window " + fstr(m.frame)};
    // The turn is still made on the call that ends the motion, before the decision.
    if (m.turns) want.push_back("turn 8c00000 80 0");
    want.push_back("enter");
    EXPECT_EQ(at_step(m.address, 1), want);
    // The decision is only logged here, so the byte shows what the action itself left: 2 for
    // members that advance it, 1 for the rest.
    EXPECT_EQ(step_byte(), m.step2 ? 2u : 1u);
    EXPECT_TRUE(at_step(m.address, 2).empty());
  }
}

TEST_F(ResidentASet3Test, JointSpawns) {
  struct Case {
    u32 address, k;
    u32 a1;
    const char* s;
  };
  for (const Case c : {Case{gt::resident_a_set3_joint_spawn_9::address, 9, 0, "1"},
                       Case{gt::resident_a_set3_joint_spawn_9::address, 9, 1, "3"},
                       Case{gt::resident_a_set3_joint_spawn_9::address, 9, 2, "1"},
                       Case{gt::resident_a_set3_joint_spawn_23::address, 0x17, 0, "2"},
                       Case{gt::resident_a_set3_joint_spawn_23::address, 0x17, 1, "3"},
                       Case{gt::resident_a_set3_joint_spawn_23::address, 0x17, 0x101, "2"}}) {
    SCOPED_TRACE(testing::Message() << c.k << " " << c.a1);
    put8(640, 2);
    EXPECT_EQ(at_step(c.address, 0, c.a1), (Events{"motion 26 0 0"}));
    EXPECT_EQ(u8_at(640), 2u);
    playing(true);
    window = 1;
    EXPECT_EQ(at_step(c.address, 1, c.a1),
              (Events{"window 80", "task08 8d80000 8c00000 f " + hex(c.k) + " " + c.s + " f8e5 0"}));
    window = 0;
    playing(false);
    EXPECT_EQ(at_step(c.address, 1, c.a1), (Events{"window 80", "enter"}));
    EXPECT_EQ(step_byte(), 1u);
  }
}

}  // namespace
