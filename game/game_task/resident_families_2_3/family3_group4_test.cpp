/*
 * Runs the family-3 group 4 actions frame by frame on a fake actor and compares the ordered list
 * of calls each frame makes, along with the actor's bytes. One call of go is one frame: it sets
 * the argument registers and runs the routine, while the faked callees append to the log that it
 * returns. Actor memory persists between calls, so each frame continues from the step the last one
 * stored, and set_step picks another starting point. The reached map and playing stand in for the
 * animation, deciding when a routine may move on. Fields are addressed by raw offset, so a change
 * in the actor's layout has to be carried over here.
 */
#include <map>

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

class Family3Group4Test : public ResidentTest {
 protected:
  // Answers of the frame test by exact frame number. Looking up a missing frame inserts false, so
  // a frame that was not set counts as not reached.
  std::map<f32, bool> reached;

  void SetUp() override {
    ResidentTest::SetUp();
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log("test " + fstr(guest_regs.f[12]));
      reg(R_V0) = reached[guest_regs.f[12]] ? 1u : 0u;
    });
    track(gt::family3_enter_action_0_1::address, "enter01");
    track(gt::actor_begin_action::address, "begin");
    track(gt::actor_set_byte_1522_to_5::address, "mark1522");
    fake_fn(gt::actor_set_byte_975::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("mark975 " + str(reg(R_A1)));
    });
    fake_fn(gt::kind_scaled_behaviour_call::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("behaviour " + str(reg(R_A1)));
    });
    fake_fn(ge::actor_flags_set::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("flag " + hex(reg(R_A1)));
    });
    fake_fn(ge::actor_flags_clear::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("unflag " + hex(reg(R_A1)));
    });
    fake_fn(gs::spawn_class18::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("class18 " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " + fstr(guest_regs.f[12]) +
          " " + fstr(guest_regs.f[13]));
    });
    // Zeroes the eight words from 576 to 604, which include the vertical speed at 580 and the
    // accelerations at 592 to 600 that the fall writes.
    fake_fn(ge::actor_clear_velocity_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      for (u32 o = 576; o <= 604; o += 4) put32(o, 0);
      log("clear");
    });
    // The height takes the old speed before the speed takes the acceleration. The heights expected
    // in FallAndLand depend on this order: the first move from 1000 at -50 gives 950, and only
    // then does the speed become -60.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 496);
      putf(516, f_at(516) + f_at(580));
      putf(580, f_at(580) + f_at(596));
      log("move");
    });
    // Also keeps the step as it stands during the call, which shows whether the routine stored its
    // new step before asking for the change.
    fake_fn(CHANGE, [this] {
      log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
      steps_at_change.push_back(step_byte());
    });
  }
  // Runs one frame with an empty log. Only the two hold sequences read a1 as their variant; the
  // other routines get the default.
  Events go(u32 address, u32 a1 = 0x09C0E740) {
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(address);
    return take();
  }
};

TEST_F(Family3Group4Test, OneMotionRoutines) {
  struct Form {
    u32 routine, motion;
    bool grounds, turns;
  } const forms[] = {
      {gt::family3_motion_once_61::address, 61, false, false},
      {gt::family3_motion_once_74::address, 74, true, false},
      {gt::family3_turning_motion_69::address, 69, true, true},
      {gt::family3_turning_motion_69_b::address, 69, false, true},
  };
  for (const Form& f : forms) {
    SCOPED_TRACE(f.motion);
    set_step(0);
    // No routine of the group writes 9 here, so a 9 that survives the first frame means the byte
    // was left alone.
    put8(640, 9);
    EXPECT_EQ(go(f.routine), (Events{"motion " + str(f.motion) + " 0 0", "begin"}));
    EXPECT_EQ(u8_at(640), f.grounds ? 0u : 9u);
    EXPECT_EQ(step_byte(), 1u);
    playing(true);
    put32(500, 0x10000);
    // Before the window, inside it and past it. Frame 156 is asked about only once 82 is reached,
    // so the yaw moves by 886 in the middle case alone.
    for (auto [at82, at156, yaw] : {std::tuple{false, false, 0x10000u}, {true, false, 0x10000u + 886},
                                    {true, true, 0x10000u}}) {
      reached = {{82.0f, at82}, {156.0f, at156}};
      put32(500, 0x10000);
      Events want;
      if (f.turns) {
        want.push_back("test 82");
        if (at82) want.push_back("test 156");
      }
      EXPECT_EQ(go(f.routine), want);
      EXPECT_EQ(u32_at(500), f.turns ? yaw : 0x10000u);
    }
    playing(false);
    reached = {{82.0f, true}};
    EXPECT_EQ(go(f.routine), (Events{"enter01"}));  // no turn in the frame the motion ends
    EXPECT_EQ(u32_at(500), 0x10000u);
    EXPECT_EQ(step_byte(), 2u);
    EXPECT_TRUE(go(f.routine).empty());
  }
  // 74 turning frames add 65564.
  set_step(1);
  playing(true);
  put32(500, 0);
  reached = {{82.0f, true}};
  for (u32 i = 0; i < 74; ++i) go(gt::family3_turning_motion_69::address);
  // The window from 82 to 156 is 74 frames and 74 * 886 = 65564. That is past 65536, so the sum
  // also shows that the yaw word is not cut to 16 bits.
  EXPECT_EQ(u32_at(500), 65564u);
}

TEST_F(Family3Group4Test, MotionPairAndTimedHolds) {
  const u32 p = gt::family3_motion_pair_60_76::address;
  set_step(0);
  put8(640, 9);
  EXPECT_EQ(go(p), (Events{"motion 60 0 0", "begin"}));
  EXPECT_EQ(u8_at(640), 9u);
  playing(true);
  EXPECT_TRUE(go(p).empty());
  playing(false);
  EXPECT_EQ(go(p), (Events{"motion 76 0 0"}));
  EXPECT_EQ(go(p), (Events{"enter01"}));
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_TRUE(go(p).empty());
  for (auto [routine, m1, limit, m2] : {std::tuple{gt::family3_timed_hold_74_75::address + 0u, 74u, 270u, 75u},
                                        {gt::family3_timed_hold_60_76::address + 0u, 60u, 330u, 76u}}) {
    SCOPED_TRACE(m1);
    set_step(0);
    // A stale count: the first frame has to zero it, or the hold would end 77 frames early.
    put32(1044, 77);
    put8(640, 9);
    EXPECT_EQ(go(routine), (Events{"motion " + str(m1) + " 0 0", "begin"}));
    EXPECT_EQ(u32_at(1044), 0u);
    EXPECT_EQ(u8_at(640), 0u);
    playing(false);  // the count ignores the motion's end
    // The count goes up before it is compared, so a limit of 270 gives 269 silent frames and the
    // second motion on the 270th.
    for (u32 i = 1; i < limit; ++i) ASSERT_TRUE(go(routine).empty()) << i;
    EXPECT_EQ(go(routine), (Events{"motion " + str(m2) + " 0 0"}));
    EXPECT_EQ(u32_at(1044), limit);
    EXPECT_EQ(step_byte(), 2u);
    playing(true);
    EXPECT_TRUE(go(routine).empty());
    playing(false);
    EXPECT_EQ(go(routine), (Events{"enter01"}));
    EXPECT_EQ(step_byte(), 3u);
  }
  // A negative count waits (signed).
  set_step(1);
  // This is -16 and becomes -15. An unsigned comparison would see a huge count and end the hold at
  // once.
  put32(1044, 0xFFFFFFF0);
  EXPECT_TRUE(go(gt::family3_timed_hold_74_75::address).empty());
  EXPECT_EQ(u32_at(1044), 0xFFFFFFF1u);
}

TEST_F(Family3Group4Test, HoldSequences) {
  const u32 h = gt::family3_hold_sequence::address;
  // Only the sign-extended low half of the variant counts: 0x10000 becomes 0 and picks motions 63,
  // 64 and 70, while 0xFFFF becomes -1 and picks 71, 72 and 73. Kinds 67 and 87 hold for 180
  // frames, the other two for 120.
  for (auto [variant, kind, m1, m2, m3, frames] :
       {std::tuple{0u, 67u, 63u, 64u, 70u, 180u}, {1u, 66u, 71u, 72u, 73u, 120u}, {0x10000u, 87u, 63u, 64u, 70u, 180u},
        {0xFFFFu, 1u, 71u, 72u, 73u, 120u}}) {
    SCOPED_TRACE(hex(variant) + " kind " + str(kind));
    put8(488, kind);
    set_step(0);
    put8(640, 9);
    put32(1040, 0xFFFFFFFF);
    EXPECT_EQ(go(h, variant), (Events{"begin", "motion " + str(m1) + " 0 0"}));
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u32_at(1040), 0xFFFFFFFDu);
    playing(true);
    EXPECT_TRUE(go(h, variant).empty());
    playing(false);
    // Written after the opening has begun, since it is the start of the middle motion that zeroes
    // the count.
    put32(1044, 77);
    EXPECT_EQ(go(h, variant), (Events{"motion " + str(m2) + " 0 0"}));
    EXPECT_EQ(u32_at(1044), 0u);
    for (u32 i = 1; i < frames; ++i) ASSERT_TRUE(go(h, variant).empty()) << i;
    EXPECT_EQ(go(h, variant), (Events{"motion " + str(m3) + " 0 0"}));
    EXPECT_EQ(step_byte(), 3u);
    // The pair copied is the one the change leaves.
    fake_fn(gt::family3_enter_action_0_1::address, [this] {
      pair(0, 1);
      log("enter01");
    });
    // Copying before the change would leave 4 and 2 in 1120 and 1121 instead of 0 and 1.
    pair(4, 2);
    put8(1120, 9);
    put8(1121, 9);
    EXPECT_EQ(go(h, variant), (Events{"enter01"}));
    EXPECT_EQ(u8_at(1120), 0u);
    EXPECT_EQ(u8_at(1121), 1u);
    EXPECT_EQ(step_byte(), 4u);
    EXPECT_TRUE(go(h, variant).empty());
  }
  // The countdown form: the class-0x18 object at the start, the count from +1044, (0, 11).
  const u32 c = gt::family3_hold_sequence_countdown::address;
  // Here the whole word is tested, so 0x10000 selects the second set of motions, unlike in the
  // form above.
  for (auto [variant, m1, m2, m3] : {std::tuple{0u, 63u, 64u, 70u}, {0x10000u, 71u, 72u, 73u}}) {
    SCOPED_TRACE(hex(variant));
    set_step(0);
    // The countdown must be in place before the first frame, which already reads it for the
    // object's duration.
    put32(1044, 90);
    fake_fn(gt::actor_set_motion::address, [this] {
      putf(156, 41.0f);  // the opening motion's end frame
      log("motion " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
    });
    put8(640, 2);
    // 41 / 2 + 90 = 110.5, truncated to 110. The end frame is read after the motion is set, which
    // is why the fake above supplies it.
    EXPECT_EQ(go(c, variant), (Events{"begin", "motion " + str(m1) + " 0 0", "class18 1 37 110 150 3"}));
    EXPECT_EQ(u8_at(640), 0u);
    playing(false);
    EXPECT_EQ(go(c, variant), (Events{"motion " + str(m2) + " 0 0"}));
    for (u32 i = 1; i < 90; ++i) ASSERT_TRUE(go(c, variant).empty()) << i;
    EXPECT_EQ(go(c, variant), (Events{"motion " + str(m3) + " 0 0"}));
    EXPECT_EQ(go(c, variant), (Events{"change 0 11 4"}));
    EXPECT_EQ(step_byte(), 4u);
    // Byte 1755 decides whether step 4 repeats the request: silent at 0, asked again on each frame
    // at 1.
    put8(1755, 0);
    EXPECT_TRUE(go(c, variant).empty());
    put8(1755, 1);
    EXPECT_EQ(go(c, variant), (Events{"change 0 11 4"}));
    put8(1755, 0);
  }
  // The count drops first and ends at 0 or less, signed: 1, 0 and -2 become 0, -1 and -3, and all
  // three finish on the first frame. A test for exactly 0 would miss the last two.
  for (u32 start : {1u, 0u, 0xFFFFFFFEu}) {
    set_step(2);
    put32(1044, start);
    EXPECT_EQ(go(c, 0), (Events{"motion 70 0 0"}));
  }
  set_step(5);
  put8(1755, 1);
  EXPECT_TRUE(go(c, 0).empty());
}

TEST_F(Family3Group4Test, CountdownActions) {
  const u32 a = gt::family3_countdown_action_10::address;
  set_step(0);
  put8(1315, 0);
  put8(640, 9);
  EXPECT_EQ(go(a), (Events{"mark975 4", "motion 65 0 0", "begin"}));
  EXPECT_EQ(u8_at(1315), 1u);
  EXPECT_EQ(u8_at(640), 0u);
  // Three frames: the count goes 2, 1, 0. The behaviour call still runs on the last one, ahead of
  // the change.
  put32(1044, 3);
  EXPECT_EQ(go(a), (Events{"mark975 4", "behaviour 2"}));
  EXPECT_EQ(go(a), (Events{"mark975 4", "behaviour 2"}));
  EXPECT_EQ(go(a), (Events{"mark975 4", "behaviour 2", "change 0 10 4"}));
  EXPECT_EQ(steps_at_change.back(), 2u);
  EXPECT_EQ(go(a), (Events{"mark975 4"}));  // undecided
  put8(1755, 1);
  EXPECT_EQ(go(a), (Events{"mark975 4", "change 0 10 4"}));
  set_step(1);
  put32(1044, 0xFFFFFFFF);
  EXPECT_EQ(go(a), (Events{"mark975 4", "behaviour 2", "change 0 10 4"}));
  // No branch handles step 3, yet byte 975 is still marked because that call comes before the step
  // is looked at.
  set_step(3);
  EXPECT_EQ(go(a), (Events{"mark975 4"}));
  // The flagged form.
  const u32 f = gt::family3_flagged_countdown_action_12::address;
  set_step(0);
  put8(640, 9);
  put32(1040, 0xFFFFFFFF);
  EXPECT_EQ(go(f), (Events{"mark1522", "begin", "motion 60 0 0", "flag 20000"}));
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(u32_at(1040), 0xFFFFFFFDu);
  EXPECT_EQ(go(f), (Events{"mark1522", "test 40"}));
  reached[40.0f] = true;
  EXPECT_EQ(go(f), (Events{"mark1522", "test 40", "motion 65 12 0", "unflag 20000"}));
  EXPECT_EQ(step_byte(), 2u);
  // The count is read only from step 2 on, so setting it after the switch to motion 65 is early
  // enough.
  put32(1044, 2);
  put8(1755, 0);
  EXPECT_EQ(go(f), (Events{"mark1522"}));
  EXPECT_EQ(go(f), (Events{"mark1522", "change 0 12 4"}));
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(go(f), (Events{"mark1522"}));
  put8(1755, 1);
  EXPECT_EQ(go(f), (Events{"mark1522", "change 0 12 4"}));
  set_step(4);
  EXPECT_EQ(go(f), (Events{"mark1522"}));
}

TEST_F(Family3Group4Test, FallAndLand) {
  const u32 f = gt::family3_fall_and_land::address;
  // Speeds above -50 are brought down to it, a faster fall of -80 is kept, and -50 itself stays as
  // it is. The sideways speed at 576 survives, while the accelerations at 592 and 600 are zeroed.
  for (auto [vy, start] : {std::pair{0.0f, -50.0f}, {-80.0f, -80.0f}, {-50.0f, -50.0f}}) {
    set_step(0);
    putf(580, vy);
    putf(576, 3.0f);
    putf(592, 1.0f);
    putf(600, 1.0f);
    put32(1040, 0xFFFFFFFF);
    EXPECT_EQ(go(f), (Events{"begin", "motion 66 0 0"}));
    EXPECT_EQ(f_at(580), start);
    EXPECT_EQ(f_at(576), 3.0f);
    EXPECT_EQ(u32_at(592), 0u);
    EXPECT_EQ(f_at(596), -10.0f);
    EXPECT_EQ(u32_at(600), 0u);
    EXPECT_EQ(u8_at(640), 2u);
    EXPECT_EQ(u32_at(1040), 0xFFFFFFFDu);
  }
  set_step(0);
  // A comparison with NaN is false, so the cap does not replace it. Turning the condition round
  // into a negated test would change this result.
  putf(580, std::nanf(""));
  go(f);
  EXPECT_TRUE(std::isnan(f_at(580)));
  // From 1000 above the ground: 950, 890, ..., 50, -100; the landing on the eleventh frame.
  set_step(0);
  putf(580, 0.0f);
  go(f);
  putf(516, 1000.0f);
  putf(716, 0.0f);
  // The steps down grow by 10 each frame, from 50 to 140. The next one, 150, would end at -100,
  // and the landing puts the height back to the ground's 0.
  const f32 heights[] = {950, 890, 820, 740, 650, 550, 440, 320, 190, 50};
  for (f32 y : heights) {
    EXPECT_EQ(go(f), (Events{"move"}));
    EXPECT_EQ(f_at(516), y);
  }
  EXPECT_EQ(go(f), (Events{"move", "motion 67 0 0", "clear"}));
  EXPECT_EQ(f_at(516), 0.0f);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(step_byte(), 2u);
  playing(true);
  EXPECT_TRUE(go(f).empty());
  playing(false);
  EXPECT_EQ(go(f), (Events{"motion 72 0 0"}));
  EXPECT_EQ(go(f), (Events{"motion 73 0 0"}));
  EXPECT_EQ(go(f), (Events{"enter01", "clear"}));
  EXPECT_EQ(step_byte(), 5u);
  EXPECT_TRUE(go(f).empty());
  // Already on the ground: lands after one move; exactly at the ground counts.
  set_step(1);
  putf(516, 100.0f);
  // With no speed and no acceleration the move leaves the height at 100, equal to the ground, so
  // this case needs the comparison to include equality.
  putf(580, 0.0f);
  putf(596, 0.0f);
  putf(716, 100.0f);
  EXPECT_EQ(go(f), (Events{"move", "motion 67 0 0", "clear"}));
}

}  // namespace
