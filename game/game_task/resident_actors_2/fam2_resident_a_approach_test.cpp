/*
 * Drives the steer, head, turn and three-motion routines one step at a time on an actor laid out
 * in guest memory, with the functions they call replaced by fakes that log a short word. Each test
 * writes the step byte and the fields a routine reads, calls step, then compares the drained log,
 * the step byte and the fields afterwards. Step 0 is the entry frame and step 1 the repeated
 * frame; the three-motion routine goes on through 2 and 3. The log keeps growing until take()
 * empties it, so a test must drain it before it expects a fresh list.
 */
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace gt = game::game_task;

namespace {

// Byte offsets from ACTOR. Their widths differ: TIMER, YAW and GOAL are accessed as words, SEED
// and COUNTDOWN as halfwords, CONTROLLED and SPAWN_HOLD as bytes.
constexpr u32 TIMER = 1044, YAW = 500, GOAL = 1124, SEED = 802, CONTROLLED = 1755, SPAWN_HOLD = 1016;
constexpr u32 PEER_OBJECT = 744, PEER_RECORD = 748, COUNTDOWN = 2004, FLAGS_648 = 648;
// Each is the start of a vector; place() writes X and TARGET as three floats at +0, +4 and +8.
constexpr u32 X = 512, TARGET = 1488, ANCHOR = 1952;
// Guest addresses picked for the test. MANAGER is just compared as an argument, while PEER and
// RECORD have single bytes written into them.
constexpr u32 MANAGER = 0x08B60000, PEER = 0x08B62000, RECORD = 0x08B63000;

using Events = std::vector<std::string>;

class ResidentAApproachTest : public ActorStepTest {
 protected:
  // Wider than 16 bits on purpose: a routine that stores the answer as its goal must leave 0x2345,
  // the low half.
  u32 yaw_answer = 0x12345;
  // What the fake frame-window test answers; false keeps the three-motion routine waiting in step
  // 1.
  bool crosses_46 = false;

  void SetUp() override {
    ActorStepTest::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    track(gt::resident_a_end_action::address, "end");
    track(gt::resident_a_shorten_timer_if_player_away::address, "shorten");
    // Checks that the yaw is measured from the actor's own position and logs which point it is
    // measured to.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + X);
      // An address that is neither TARGET nor ANCHOR logs "aim ?", so a wrong point shows up as a
      // mismatch in the event list and not as a silent pass.
      log(reg(R_A2) == ACTOR + TARGET ? "aim" : reg(R_A2) == ACTOR + ANCHOR ? "aim anchor" : "aim ?");
      reg(R_V0) = yaw_answer;
    });
    // The third argument goes into the log, so the expected "spawn05 4" fixes its value as well as
    // the call.
    fake_fn(gt::spawn_task_object_05::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("spawn05 " + str(reg(R_A2)));
    });
    // The mask is logged in decimal: "set 131072" is 0x20000, a single bit.
    fake_fn(game::eboot::actor_flags_set::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("set " + str(reg(R_A1)));
    });
    fake_fn(game::eboot::actor_flags_clear::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("clear " + str(reg(R_A1)));
    });
    // The frame to test for comes in the first float register, f12, apart from the integer
    // arguments in a0 and a1.
    fake_fn(game::eboot::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 46.0f);
      reg(R_V0) = crosses_46 ? 1 : 0;
    });
  }
  // The actor stands at the origin, so the arguments are also the offset to the target: (60, 80,
  // 0) is exactly 100 away.
  void place(f32 dx, f32 dy, f32 dz) {
    psp_store_float(ACTOR + X, 0.0f);
    psp_store_float(ACTOR + X + 4, 0.0f);
    psp_store_float(ACTOR + X + 8, 0.0f);
    psp_store_float(ACTOR + TARGET, dx);
    psp_store_float(ACTOR + TARGET + 4, dy);
    psp_store_float(ACTOR + TARGET + 8, dz);
  }
  // Counts steps up to and including the one that logs "end", or returns the limit if none does.
  // The whole log is searched after each step and left in place for the caller, so it has to be
  // empty on entry: an old "end" would give 1.
  int frames_until_end(u32 routine, int limit = 1000) {
    int n = 0;
    while (n < limit) {
      step(routine);
      ++n;
      for (const std::string& e : events) {
        if (e == "end") return n;
      }
    }
    return n;
  }
};

// Timer 55 and goal 7 are markers: a row that expects them back says that the routine leaves that
// field alone on its first frame.
TEST_F(ResidentAApproachTest, FirstFrameByMember) {
  struct Case {
    u32 routine;
    Events events;
    u32 timer;
    u32 goal;
  } cases[] = {
      {gt::resident_a_steer_to_point_motion16_spawn::address, {"motion 16 0 0", "aim", "spawn05 4"}, 140, 0x2345},
      {gt::resident_a_steer_to_point_motion16::address, {"motion 16 0 0", "aim"}, 100, 0x2345},
      {gt::resident_a_steer_to_point_motion12::address, {"motion 12 0 0"}, 300, 7},
      {gt::resident_a_head_to_point_motion11_untimed::address, {"motion 11 0 0", "aim"}, 55, 0x2345},
      {gt::resident_a_head_to_point_motion12::address, {"motion 12 0 0", "aim"}, 300, 0x2345},
      {gt::resident_a_head_to_point_motion15::address, {"motion 15 0 0", "aim"}, 300, 0x2345},
      {gt::resident_a_head_to_point_motion11::address, {"motion 11 0 0", "aim"}, 300, 0x2345},
      {gt::resident_a_slow_turn_random_time::address, {"motion 11 0 0"}, 120 + 0x7F, 7},
      {gt::resident_a_slow_turn_fixed_time::address, {"motion 15 0 0"}, 120, 7},
      {gt::resident_a_slow_turn_to_anchor::address, {"motion 11 0 0"}, 120 + 0x7F, 7},
      {gt::resident_a_turn_to_face_point::address, {"aim", "motion 11 0 0", "set 131072"}, 55, 0x2345},
      {gt::resident_a_three_motion_approach::address, {"motion 33 0 0"}, 55, 7},
  };
  for (const Case& c : cases) {
    set_step(0);
    psp_store_u32(ACTOR + TIMER, 55);
    psp_store_u32(ACTOR + GOAL, 7);
    // 0x01FF has bits above the low seven; the random-time rows expect 120 + 0x7F = 247, which is
    // 120 plus those low seven bits.
    psp_store_u16(ACTOR + SEED, 0x01FF);
    psp_store_u16(ACTOR + COUNTDOWN, 0);
    step(c.routine);
    EXPECT_EQ(take(), c.events) << c.routine;
    EXPECT_EQ(step_byte(), 1u) << c.routine;
    EXPECT_EQ(psp_load_u32(ACTOR + TIMER), c.timer) << c.routine;
    EXPECT_EQ(psp_load_u32(ACTOR + GOAL), c.goal) << c.routine;
    // One routine alone starts the countdown, at 138; the others must leave the 0 written above.
    EXPECT_EQ(psp_load_u16(ACTOR + COUNTDOWN), c.routine == gt::resident_a_steer_to_point_motion12::address ? 138u : 0u);
    // The two-step routines must do nothing in step 2. The three-motion routine has real work
    // there, so its row runs the motion 12 steering instead.
    set_step(2);
    step(c.routine == gt::resident_a_three_motion_approach::address ? u32{gt::resident_a_steer_to_point_motion12::address}
                                                                      : c.routine);
    EXPECT_TRUE(take().empty()) << c.routine;
  }
}

// A frame turns by at most 2048 along the signed 16-bit difference between goal and yaw. From 0,
// goal 0x7FFF gives +2048, but 0x8000 counts as negative and gives 0xFFFFF800. The step is added
// to the full word, so 0x10064 with goal 50 becomes 0x10032, its upper half kept.
TEST_F(ResidentAApproachTest, BoundedTurns) {
  struct Case {
    u32 yaw, goal, after;
  } cases[] = {
      {0, 1000, 1000},        {0, 3000, 2048},           {0x10000 + 100, 50, 0x10000 + 50},  // unreduced
      {0, 0x8000, 0xFFFFF800}, {0, 0x7FFF, 2048},         {5000, 4000, 4000},
      {0xFFFFFFF0, 0x20, 0x20},  // wraps the word
  };
  for (const Case& c : cases) {
    set_step(1);
    // Far from the target and with time left, so neither end condition interferes with the turn.
    place(1000.0f, 0.0f, 0.0f);
    psp_store_u32(ACTOR + TIMER, 50);
    psp_store_u32(ACTOR + YAW, c.yaw);
    psp_store_u32(ACTOR + GOAL, c.goal);
    step(gt::resident_a_head_to_point_motion12::address);
    EXPECT_EQ(psp_load_u32(ACTOR + YAW), c.after) << c.yaw << " " << c.goal;
  }
  // The slow turns move by at most 256.
  set_step(1);
  psp_store_u32(ACTOR + TIMER, 50);
  psp_store_u32(ACTOR + YAW, 0);
  // The goal is cut to its low half and written back as 300. The first frame then moves 0 to 256
  // and the second covers the remaining 44.
  psp_store_u32(ACTOR + GOAL, 0x1012C);  // 300 in its low half
  step(gt::resident_a_slow_turn_fixed_time::address);
  EXPECT_EQ(psp_load_u32(ACTOR + YAW), 256u);
  EXPECT_EQ(psp_load_u32(ACTOR + GOAL), 300u);
  step(gt::resident_a_slow_turn_fixed_time::address);
  EXPECT_EQ(psp_load_u32(ACTOR + YAW), 300u);
}

// Within 100 (in three dimensions) or out of time; the steering re-aims and shortens the timer.
TEST_F(ResidentAApproachTest, ApproachesEndNearOrOutOfTime) {
  // frames counts the ending step too, and frame is what each step before it logs. With timer 5 at
  // distance 100 there are four steps of "aim", "shorten" and a fifth that logs "end" alone.
  // Exactly 100 is not near enough, 99.99 is; a timer already at 0 ends on the first step.
  struct Case {
    u32 routine;
    f32 dx, dy;
    u32 timer;
    int frames;
    Events frame;
  } cases[] = {
      {gt::resident_a_steer_to_point_motion12::address, 100.0f, 0.0f, 5, 5, {"aim", "shorten"}},
      {gt::resident_a_steer_to_point_motion12::address, 99.99f, 0.0f, 5, 1, {}},
      {gt::resident_a_steer_to_point_motion12::address, 0.0f, 99.0f, 5, 1, {}},
      {gt::resident_a_steer_to_point_motion16::address, 500.0f, 0.0f, 3, 3, {"aim", "shorten"}},
      {gt::resident_a_head_to_point_motion15::address, 100.0f, 0.0f, 4, 4, {}},
      {gt::resident_a_head_to_point_motion11_untimed::address, 500.0f, 0.0f, 1, 1, {}},
      {gt::resident_a_head_to_point_motion11_untimed::address, 500.0f, 0.0f, 0, 1, {}},
      {gt::resident_a_head_to_point_motion11::address, 60.0f, 80.0f, 9, 9, {}},  // exactly 100
  };
  for (const Case& c : cases) {
    set_step(1);
    place(c.dx, c.dy, 0.0f);
    psp_store_u32(ACTOR + TIMER, c.timer);
    psp_store_u32(ACTOR + YAW, 0);
    psp_store_u32(ACTOR + GOAL, 0);
    EXPECT_EQ(frames_until_end(c.routine), c.frames) << c.routine << " " << c.dx;
    Events expected;
    // Starts at 1 because the last step logs nothing but its "end".
    for (int i = 1; i < c.frames; ++i) expected.insert(expected.end(), c.frame.begin(), c.frame.end());
    expected.push_back("end");
    EXPECT_EQ(take(), expected) << c.routine << " " << c.dx;
  }
}

// The motion 16 routines end early when the hold byte is set, the record's type is 2 and the
// peer's life byte is 0. The three middle rows break one condition each, and the last shows that
// the motion 12 steering ignores the peer.
TEST_F(ResidentAApproachTest, PeerTestEndsTheSteering) {
  struct Case {
    u32 routine, hold, type, life;
    bool ends;
  } cases[] = {
      {gt::resident_a_steer_to_point_motion16::address, 1, 2, 0, true},
      {gt::resident_a_steer_to_point_motion16_spawn::address, 1, 2, 0, true},
      {gt::resident_a_steer_to_point_motion16::address, 0, 2, 0, false},
      {gt::resident_a_steer_to_point_motion16::address, 1, 3, 0, false},
      {gt::resident_a_steer_to_point_motion16::address, 1, 2, 1, false},
      {gt::resident_a_steer_to_point_motion12::address, 1, 2, 0, false},
  };
  // The routine reaches the type and life bytes through these two pointers, which stay the same
  // for all rows.
  psp_store_u32(ACTOR + PEER_OBJECT, PEER);
  psp_store_u32(ACTOR + PEER_RECORD, RECORD);
  for (const Case& c : cases) {
    set_step(1);
    place(500.0f, 0.0f, 0.0f);
    psp_store_u32(ACTOR + TIMER, 10);
    psp_store_u8(ACTOR + SPAWN_HOLD, c.hold);
    psp_store_u8(RECORD + 12, c.type);
    psp_store_u8(PEER + 489, c.life);
    step(c.routine);
    EXPECT_EQ(take(), (c.ends ? Events{"end"} : Events{"aim", "shorten"})) << c.hold << c.type << c.life;
    // An untouched 10 shows that the peer test comes before the countdown; a frame that goes on
    // takes one off.
    EXPECT_EQ(psp_load_u32(ACTOR + TIMER), c.ends ? 10u : 9u);
  }
}

// Timer 2 over three uncontrolled steps goes 1, 0, 0: it stops at 0 and the turn carries on.
TEST_F(ResidentAApproachTest, SlowTurnsHoldTheTimerAndEndOnlyWhenControlled) {
  struct Case {
    u32 routine;
    Events aim;
  } cases[] = {{gt::resident_a_slow_turn_random_time::address, {}},
               {gt::resident_a_slow_turn_to_anchor::address, {"aim anchor"}}};
  for (const Case& c : cases) {
    set_step(1);
    psp_store_u32(ACTOR + TIMER, 2);
    psp_store_u8(ACTOR + CONTROLLED, 0);
    step(c.routine);
    step(c.routine);
    step(c.routine);
    EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 0u);
    // The anchor variant aims again on every frame that does not end; the random-time variant logs
    // nothing.
    Events three;
    for (int i = 0; i < 3; ++i) three.insert(three.end(), c.aim.begin(), c.aim.end());
    EXPECT_EQ(take(), three);
    // With the timer already at 0, setting the control byte ends the turn on the very next step,
    // before any aiming.
    psp_store_u8(ACTOR + CONTROLLED, 1);
    step(c.routine);
    EXPECT_EQ(take(), Events{"end"});
    psp_store_u32(ACTOR + TIMER, 3);
    step(c.routine);
    step(c.routine);
    // three holds 3 events just for the anchor variant, so its size picks the expected list. Timer
    // 3 leaves two ordinary frames, 3 to 2 to 1.
    EXPECT_EQ(take(), (three.size() == 3 ? Events{"aim anchor", "aim anchor"} : Events{}));
    step(c.routine);
    EXPECT_EQ(take(), Events{"end"});  // the frame that counts to 0 ends at once
  }
}

// The routine ends on a frame whose remaining turn is below 2048. Goal 2048 is therefore reached
// on the first frame but ends on the second, when nothing remains, and 0x8000 takes 16 full turns
// plus one.
TEST_F(ResidentAApproachTest, TurnToFaceEndsOnAShortTurn) {
  struct Case {
    u32 goal;
    int frames;
  } cases[] = {{0, 1}, {2047, 1}, {2048, 2}, {0x8000, 17}, {4096, 3}};
  for (const Case& c : cases) {
    set_step(1);
    psp_store_u32(ACTOR + YAW, 0);
    psp_store_u32(ACTOR + GOAL, c.goal);
    EXPECT_EQ(frames_until_end(gt::resident_a_turn_to_face_point::address), c.frames) << c.goal;
    // The flag set on the first frame is cleared before the end action; the turning frames log
    // nothing.
    EXPECT_EQ(take(), (Events{"clear 131072", "end"})) << c.goal;
    // Masked because a turn downwards leaves the upper half set: sixteen steps of -2048 from 0
    // give 0xFFFF8000 for goal 0x8000.
    EXPECT_EQ(psp_load_u32(ACTOR + YAW) & 0xFFFF, c.goal);
  }
}

// Step 1 waits for the frame-46 answer, step 2 for nearness or time, and step 3 for the closing
// motion to finish.
TEST_F(ResidentAApproachTest, ThreeMotionApproach) {
  const u32 f = gt::resident_a_three_motion_approach::address;
  set_step(1);
  step(f);
  EXPECT_EQ(step_byte(), 1u);
  crosses_46 = true;
  step(f);
  EXPECT_EQ(take(), Events{"motion 14 0 0"});
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 300u);
  // Distance uses x and z: 120 and 160 give exactly 200, which still closes, while 161 gives about
  // 200.8 and does not. The last row closes by its timer, 1 to 0, at distance 500.
  struct Case {
    f32 dx, dy, dz;
    u32 timer;
    bool closes;
  } cases[] = {{120.0f, 500.0f, 160.0f, 50, true},  // 200 on the ground: the height does not count
               {120.0f, 0.0f, 161.0f, 50, false},
               {500.0f, 0.0f, 0.0f, 1, true}};
  for (const Case& c : cases) {
    set_step(2);
    place(c.dx, c.dy, c.dz);
    psp_store_u32(ACTOR + TIMER, c.timer);
    step(f);
    EXPECT_EQ(take(), c.closes ? (Events{"shorten", "motion 34 0 0"}) : Events{"shorten"}) << c.dz;
    EXPECT_EQ(step_byte(), c.closes ? 3u : 2u);
  }
  // Continues from step 3, where the last row above left the actor, so that row has to be one that
  // closes.
  playing(true);
  step(f);
  EXPECT_TRUE(take().empty());
  playing(false);
  step(f);
  EXPECT_EQ(take(), Events{"end"});
  set_step(4);
  step(f);
  EXPECT_TRUE(take().empty());
}

}  // namespace
