// Group 6's scripted sequences, run frame by frame through their step tables.
#include <set>

#include "game/kit/guest_test.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
using Events = std::vector<std::string>;

constexpr u32 CAMERA = 0x08E20000;

// Fixture that runs the step routines one frame per call. SetUp writes their step tables into
// guest memory and replaces guest calls with fakes that log an event or answer from the members
// below. A test steers a sequence by changing those members between frames, then compares take()
// with an exact, ordered list. Events left from an earlier stretch therefore have to be taken
// before the next comparison.
class SequencesTest : public ResidentTest {
 protected:
  std::set<u32> flags_set;
  std::set<f32> reached_frames;  // frames animation_frame_reached_test answers 1 for
  // The default of -1 matches none of the frames the sequences ask about, so window tests fail
  // until a test names one.
  f32 window_frame = -1.0f;      // the frame animation_frame_window_test answers 1 for

  void SetUp() override {
    ResidentTest::SetUp();
    psp_store_u32(0x089CBBE4, CAMERA);
    const u32 turning[] = {0x09b3e654, 0x09b3e6bc, 0x09b3e6f0, 0x09b3e814, 0x09b3e85c, 0x09b3e890, 0x09b3e8c4};
    const u32 walk[] = {0x09b3eabc, 0x09b3eb38, 0x09b3eb6c, 0x09b3eba8, 0x09b3ebe4,
                        0x09b3ec34, 0x09b3ecd4, 0x09b3ed10, 0x09b3edac};
    const u32 leap[] = {0x09b3f1ac, 0x09b3f244, 0x09b3f2e4, 0x09b3f3b4, 0x09b3f3e8,
                        0x09b3f430, 0x09b3f474, 0x09b3f4cc, 0x09b3f504, 0x09b3f528};
    // Each table holds one 4-byte code address per step, counted from step 0. The finished
    // sequences rest at steps 7, 9 and 10, one past the last entry of their own table.
    for (u32 i = 0; i < 7; ++i) psp_store_u32(0x09C0EE88 + 4 * i, turning[i]);
    for (u32 i = 0; i < 9; ++i) psp_store_u32(0x09C0EEA8 + 4 * i, walk[i]);
    for (u32 i = 0; i < 10; ++i) psp_store_u32(0x09C0EED0 + 4 * i, leap[i]);
    track(gt::actor_reset_size_percent::address, "size");
    track(gt::family4_finish_action::address, "finish");
    track(eb::actor_clear_velocity_acceleration::address, "clear");
    track(gt::actor_start_kind_speed_entry::address, "speed_entry");
    logged(gt::actor_add_damage_points::address, "bracket", {R_A1});
    logged(eb::record_2752_set_from_actor::address, "camera", {R_A0, R_A1, R_A2});
    // The flag number is logged in decimal on each query, so the event lists also show in which
    // frames a sequence asks for its flag.
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      log("flag " + str(reg(R_A1)));
      reg(R_V0) = flags_set.count(reg(R_A1)) ? 1 : 0;
    });
    // This fake logs nothing, so the frame comparisons that drive the turning do not appear in the
    // expected lists. The set lookup is exact: the value must equal the float the routine passes.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = reached_frames.count(guest_regs.f[12]) ? 1 : 0;
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      log("window " + fstr(guest_regs.f[12]));
      reg(R_V0) = guest_regs.f[12] == window_frame ? 1 : 0;
    });
  }
  void expect_pos(f32 x, f32 y, f32 z) {
    EXPECT_FLOAT_EQ(f_at(512), x);
    EXPECT_FLOAT_EQ(f_at(516), y);
    EXPECT_FLOAT_EQ(f_at(520), z);
  }
  // Pitch and roll must be exactly zero, so tests first put nonzero values there when they want
  // proof that the routine clears them.
  void expect_rotation(u32 heading) {
    EXPECT_EQ(u32_at(496), 0u);
    EXPECT_EQ(u32_at(500), heading);
    EXPECT_EQ(u32_at(504), 0u);
  }
  // Counts the frames spent in step s, including the one that leaves it. The routine must already
  // be in s, otherwise the result is 0. The limit turns a step that never ends into a failed
  // comparison instead of a hang.
  int frames_in(u32 routine, u32 s, int limit = 2000) {
    int n = 0;
    while (step_byte() == s && n < limit) {
      step(routine);
      ++n;
    }
    return n;
  }
};

constexpr u32 TURNING = gt::fam4_action_turning_sequence_steps::address;
constexpr u32 WALK = gt::fam4_action_walk_to_point_steps::address;
constexpr u32 PLACED = gt::fam4_action_placed_m51_m52_steps::address;
constexpr u32 LEAP = gt::fam4_action_leap_steps::address;

TEST_F(SequencesTest, TurningSequenceRunsItsMotionsAndWaitsForFlag327) {
  // Nonzero values go in first, so the zeros expected after step 0 can only come from the
  // routine's own writes.
  put8(2030, 9);
  put32(496, 5);
  put8(640, 2);
  step(TURNING);
  EXPECT_EQ(u8_at(640), 0u);
  expect_pos(12212.0f, 0.0f, 9484.0f);
  expect_rotation(16384);
  EXPECT_EQ(u8_at(2030), 0u);
  EXPECT_EQ(u8_at(1204), 5u);
  EXPECT_EQ(u16_at(862), 5u);
  EXPECT_EQ(take(), (Events{"size", "motion 1 0 0"}));
  EXPECT_EQ(frames_in(TURNING, 1), 180);
  EXPECT_EQ(take(), Events{"motion 57 0 0"});
  // Step 2: turning between frames 4 and 26, scaled by the motion speed.
  struct Row {
    std::set<f32> reached;
    f32 speed;
    u32 added;
  };
  // The turn applies once frame 4 is reached and stops once 26 is. It adds 1638 times the motion
  // speed, so speed 2 gives 3276 and speed 0 gives nothing. The start value 0xFFFF0 shows that the
  // heading is summed as a full word: 0xFFFF0 + 1638 is not cut to 16 bits.
  for (const Row& r : {Row{{4.0f}, 1.0f, 1638}, Row{{4.0f}, 2.0f, 3276}, Row{{4.0f}, 0.0f, 0}, Row{{}, 1.0f, 0},
                       Row{{4.0f, 26.0f}, 1.0f, 0}}) {
    reached_frames = r.reached;
    putf(1200, r.speed);
    // The routine adds to the heading in place, so each row needs a fresh start value.
    put32(500, 0xFFFF0);
    step(TURNING);
    EXPECT_EQ(u32_at(500), 0xFFFF0u + r.added);
    EXPECT_EQ(take(), Events{"window 300"});
  }
  // Reaching frame 34 raises +2030 from 0 to 1, but a value of 2 already there survives. Frame 4
  // is absent from the set, so no turn is added meanwhile.
  reached_frames = {34.0f};
  step(TURNING);
  EXPECT_EQ(u8_at(2030), 1u);
  put8(2030, 2);
  step(TURNING);
  EXPECT_EQ(u8_at(2030), 2u);
  take();
  // Frame 300 of motion 57 restarts the same motion with a last argument of 150, and frame 250 of
  // that run leads on to motion 85 and clears +2030.
  window_frame = 300.0f;
  step(TURNING);
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(take(), (Events{"window 300", "motion 57 0 150"}));
  window_frame = 250.0f;
  step(TURNING);
  EXPECT_EQ(u8_at(2030), 0u);
  EXPECT_EQ(take(), (Events{"window 250", "motion 85 0 0"}));
  // With the layer stopped, steps 4 and 5 each pass in a single frame, which leaves the sequence
  // at the flag wait in step 6.
  playing(false);
  step(TURNING);
  step(TURNING);
  EXPECT_EQ(step_byte(), 6u);
  EXPECT_EQ(take(), (Events{"motion 52 0 0", "motion 1 0 0"}));
  step(TURNING);
  EXPECT_EQ(take(), Events{"flag 327"});
  flags_set.insert(327);
  step(TURNING);
  EXPECT_EQ(step_byte(), 7u);
  EXPECT_EQ(take(), (Events{"flag 327", "finish"}));
  // Step 7 starts nothing more, yet the frame still writes 5 to +1204, so that write does not
  // depend on the step.
  put8(1204, 0);
  step(TURNING);
  EXPECT_EQ(u8_at(1204), 5u);
  EXPECT_TRUE(take().empty());
}

TEST_F(SequencesTest, WalkToPointRunsItsPlacementsAndTheWalk) {
  put8(640, 2);
  step(WALK);
  EXPECT_EQ(u8_at(640), 0u);
  expect_pos(10747.0f, 2468.0f, 8181.0f);
  expect_rotation(0xFC00);
  // The second position triple at +528 must equal the new position after the placement.
  EXPECT_EQ(u32_at(528), u32_at(512));
  EXPECT_EQ(u32_at(532), u32_at(516));
  EXPECT_EQ(u32_at(536), u32_at(520));
  EXPECT_EQ(take(), (Events{"size", "motion 1 0 0"}));
  EXPECT_EQ(frames_in(WALK, 1), 300);
  EXPECT_EQ(take(), Events{"motion 59 0 0"});
  playing(false);
  step(WALK);
  EXPECT_EQ(take(), Events{"motion 1 0 0"});
  EXPECT_EQ(frames_in(WALK, 3), 190);
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(take(), Events{"motion 10 0 0"});
  // Frame 26 ends step 4; the velocity is cleared before motion 18 starts.
  window_frame = 26.0f;
  step(WALK);
  EXPECT_EQ(take(), (Events{"window 26", "clear", "motion 18 0 50"}));
  // The expectations inside the fake fix an order: the actor must already stand at its new point
  // when the yaw towards +1488 is computed, or the heading would be taken from the old place.
  fake_fn(gt::yaw_between_points::address, [this] {
    EXPECT_EQ(reg(R_A1), ACTOR + 512);
    EXPECT_EQ(reg(R_A2), ACTOR + 1488);
    expect_pos(10682.0f, 288.0f, 9620.0f);
    log("yaw");
    reg(R_V0) = 0x12345678;
  });
  window_frame = 70.0f;
  put32(496, 1);
  put32(504, 1);
  step(WALK);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_FLOAT_EQ(f_at(1488), 10682.0f);
  EXPECT_FLOAT_EQ(f_at(1492), 288.0f);
  EXPECT_FLOAT_EQ(f_at(1496), 12400.0f);
  // Only the low 16 bits of the returned yaw are kept, 0x12345678 becoming 0x5678, and the pitch
  // and roll set to 1 above are cleared.
  expect_rotation(0x5678);
  EXPECT_EQ(take(), (Events{"window 70", "yaw", "motion 20 0 0"}));
  step(WALK);
  EXPECT_EQ(u32_at(1044), 1200u);
  EXPECT_EQ(take(), Events{"motion 3 0 0"});
  // The walk: horizontal distance, whatever the heights.
  struct Row {
    f32 x, y, z;
    bool ends;
  };
  // The walk ends within 100 units of (10682, 12400) in x and z. Offsets (0, 100) and (60, 80)
  // both give exactly 100 and end it; 101 and 100.5 do not. The timer drops from 50 to 49 in
  // either case.
  for (const Row& r : {Row{10682.0f, 5000.0f, 12300.0f, true}, Row{10742.0f, 0.0f, 12320.0f, true},
                       Row{10682.0f, 288.0f, 12299.0f, false}, Row{10782.5f, 288.0f, 12400.0f, false}}) {
    set_step(7);
    store_pos(r.x, r.y, r.z);
    put32(1044, 50);
    step(WALK);
    EXPECT_EQ(step_byte(), r.ends ? 8u : 7u) << r.x << " " << r.z;
    EXPECT_EQ(u32_at(1044), 49u);
    take();
  }
  // Far from the target, the timer alone ends the walk when it falls from 1 to 0, so an actor that
  // never arrives cannot stay in step 7.
  set_step(7);
  store_pos(0.0f, 0.0f, 0.0f);
  put32(1044, 1);
  step(WALK);
  EXPECT_EQ(step_byte(), 8u);
  EXPECT_EQ(take(), Events{"motion 1 0 0"});
  flags_set.insert(330);
  step(WALK);
  EXPECT_EQ(step_byte(), 9u);
  EXPECT_EQ(take(), (Events{"flag 330", "finish"}));
  step(WALK);
  EXPECT_TRUE(take().empty());
}

TEST_F(SequencesTest, PlacedIdleUsesTheVariantsPoint) {
  struct Row {
    u32 variant;
    f32 x, z;
    u32 heading, timer;
  };
  // Variant 3 falls back to the point of variant 0, and 0x101 behaves as 1 because only the low
  // byte of the argument counts.
  for (const Row& r : {Row{0, 11000.0f, 11500.0f, 0x1000, 440}, Row{1, 10000.0f, 10380.0f, 0x1400, 480},
                       Row{2, 9900.0f, 11819.0f, 0x2000, 510}, Row{3, 11000.0f, 11500.0f, 0x1000, 440},
                       Row{0x101, 10000.0f, 10380.0f, 0x1400, 480}}) {
    set_step(0);
    put32(496, 3);
    put8(640, 2);
    reg(R_A1) = r.variant;
    step(PLACED);
    EXPECT_EQ(u8_at(640), 0u);
    expect_pos(r.x, 288.0f, r.z);
    expect_rotation(r.heading);
    EXPECT_EQ(u32_at(1044), r.timer);
    EXPECT_EQ(u8_at(1555), 1u);
    EXPECT_EQ(take(), (Events{"size", "motion 4 0 0"})) << r.variant;
    // Clearing +1555 here proves that step 1 writes it again rather than leaving the value from
    // step 0.
    put8(1555, 0);
    int n = 0;
    while (step_byte() == 1 && n < 1000) {
      // The variant arrives in a1 on each call, as the group's switch passes it, so it has to be
      // loaded again before each frame.
      reg(R_A1) = r.variant;
      step(PLACED);
      ++n;
    }
    EXPECT_EQ(n, static_cast<int>(r.timer));
    EXPECT_EQ(u8_at(1555), 1u);
    EXPECT_EQ(take(), Events{"motion 22 0 0"});
  }
}

TEST_F(SequencesTest, PlacedIdleAlternatesMotions51And52UntilFlag330) {
  set_step(2);
  put8(471, 9);  // motion 52 starts with it cleared
  playing(true);
  step(PLACED);
  EXPECT_TRUE(take().empty());
  playing(false);
  step(PLACED);
  step(PLACED);
  EXPECT_EQ(step_byte(), 4u);
  EXPECT_EQ(u8_at(471), 0u);
  EXPECT_EQ(take(), (Events{"motion 51 0 0", "motion 52 0 0"}));
  // Each of these frames finds the motion stopped, so it starts the other motion first and then
  // asks for flag 330. A motion still playing does not delay the exit, as the frame after them
  // shows.
  step(PLACED);
  step(PLACED);
  step(PLACED);
  EXPECT_EQ(take(), (Events{"motion 51 0 0", "flag 330", "motion 52 0 0", "flag 330", "motion 51 0 0", "flag 330"}));
  playing(true);
  flags_set.insert(330);
  step(PLACED);
  EXPECT_EQ(step_byte(), 5u);
  EXPECT_EQ(take(), (Events{"flag 330", "finish"}));
  put8(1204, 0);
  step(PLACED);
  EXPECT_EQ(u8_at(1204), 5u);
  EXPECT_TRUE(take().empty());
}

TEST_F(SequencesTest, LeapRunsItsWaitLeapAndMotionChain) {
  put32(1592, 0xFFFFFFFF);
  put8(640, 3);
  put8(1527, 1);
  step(LEAP);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(u8_at(1527), 0u);
  expect_pos(7700.0f, 60.0f, 7800.0f);
  expect_rotation(10923);
  // Bit 15 of +1592 is cleared for the length of the wait and set again when the leap starts; the
  // other bits stay as they were.
  EXPECT_EQ(u32_at(1592), 0xFFFF7FFFu);
  EXPECT_EQ(take(), (Events{"size", "motion 1 0 0", "clear"}));
  // The leap's start copies the pitch into the move angles and clears their roll and the sub-step.
  put32(496, 0x777);
  put32(1952, 7);
  put32(1960, 7);
  put8(470, 3);
  EXPECT_EQ(frames_in(LEAP, 1), 300);
  EXPECT_EQ(u8_at(1397), 2u);
  EXPECT_EQ(u8_at(630), 2u);
  EXPECT_EQ(u32_at(1592), 0xFFFFFFFFu);
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_FLOAT_EQ(f_at(580), 105.0f);
  EXPECT_FLOAT_EQ(f_at(584), 30.0f);
  EXPECT_FLOAT_EQ(f_at(596), -6.4f);
  EXPECT_EQ(u32_at(1952), 0x777u);
  EXPECT_EQ(u32_at(1956), 10923u);
  EXPECT_EQ(u32_at(1960), 0u);
  EXPECT_EQ(u8_at(470), 0u);
  EXPECT_EQ(u32_at(1044), 44u);
  EXPECT_EQ(take(), (Events{"camera 8e20000 5 8c00000", "motion 17 0 48"}));
  // The leap: the falling motion once, on the first frame whose speed is spent; 45 frames.
  fake_fn(gt::actor_move_and_accelerate::address, [this] {
    EXPECT_EQ(reg(R_A1), ACTOR + 1952);
    putf(580, f_at(580) + f_at(596));
  });
  int frames = 0;
  int fall_frame = -1;
  while (step_byte() == 2 && frames < 100) {
    step(LEAP);
    ++frames;
    for (const std::string& e : take()) {
      if (e == "motion 18 0 0") fall_frame = frames;
      else EXPECT_TRUE(e == "motion 20 0 0" || e == "camera 8e20000 5 8c00000") << e;
    }
  }
  // A timer of 44 lasts 45 frames, because the frame that finds it at 0 still runs. The speed
  // after n frames is 105 - 6.4n: 2.6 after 16 and -3.8 after 17, so the falling motion starts on
  // frame 17, and +470 keeps it from starting again.
  EXPECT_EQ(frames, 45);
  EXPECT_EQ(fall_frame, 17);
  EXPECT_EQ(u8_at(470), 1u);
  EXPECT_EQ(u8_at(640), 0u);  // landed at the second point
  expect_pos(9600.0f, 0.0f, 8500.0f);
  expect_rotation(16384);
  playing(false);
  step(LEAP);
  step(LEAP);
  EXPECT_EQ(take(), (Events{"motion 51 0 0", "motion 52 0 0", "bracket 0", "speed_entry"}));
  window_frame = 92.0f;
  step(LEAP);
  window_frame = 177.0f;
  step(LEAP);
  EXPECT_EQ(take(), (Events{"window 92", "motion 88 16 0", "window 177", "motion 59 0 0", "camera 8e20000 5 8c00000"}));
  window_frame = 130.0f;
  putf(1200, 1.0f);
  step(LEAP);
  EXPECT_FLOAT_EQ(f_at(1200), 0.0f);
  EXPECT_EQ(u32_at(1044), 46u);
  // The motion speed is set back to 1 to show that step 8 itself holds it at 0. As in the leap, a
  // timer of 46 gives 47 frames.
  putf(1200, 1.0f);
  EXPECT_EQ(frames_in(LEAP, 8), 47);
  EXPECT_FLOAT_EQ(f_at(1200), 0.0f);
  take();
  flags_set.insert(342);
  step(LEAP);
  EXPECT_EQ(step_byte(), 10u);
  EXPECT_EQ(take(), (Events{"flag 342", "finish"}));
  step(LEAP);
  EXPECT_TRUE(take().empty());
}

TEST_F(SequencesTest, LeapPassesTheSignedBracketHalfword) {
  set_step(4);
  playing(false);
  // 0xFFF6 is -10 as a signed halfword and must reach the call as 0xFFFFFFF6; a zero-extended load
  // would pass 0xFFF6 and add a large positive number.
  put16(1392, 0xFFF6);
  step(LEAP);
  EXPECT_EQ(take(), (Events{"motion 52 0 0", "bracket fffffff6", "speed_entry"}));
}

}  // namespace
