// Timed sequence 3, run whole: what each of its 24 steps leaves.
#include "game/game_task/actor_targets/actor_timed_sequence_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

using Events = std::vector<std::string>;

constexpr u32 STEP_ENTRIES[24] = {0x09addfb8, 0x09ade004, 0x09ade070, 0x09ade0e8, 0x09ade180, 0x09ade274,
                                  0x09ade2bc, 0x09ade370, 0x09ade3b8, 0x09ade464, 0x09ade4f4, 0x09ade594,
                                  0x09ade658, 0x09ade6e8, 0x09ade754, 0x09ade7c0, 0x09ade8a0, 0x09ade928,
                                  0x09ade9b8, 0x09adea2c, 0x09adeae0, 0x09adeba4, 0x09adebc8, 0x09adec18};
constexpr u32 PATH_0 = 0x08C30000;
constexpr u32 PATH_1 = 0x08C30100;

class TimedSequence3Test : public TimedSequenceTest {
 protected:
  void SetUp() override {
    TimedSequenceTest::SetUp();
    for (u32 s = 0; s < 24; ++s) psp_store_u32(0x09C0D1E0 + 4 * s, STEP_ENTRIES[s]);
    psp_store_u32(PATH_TABLE, PATH_0);
    psp_store_u32(PATH_TABLE + 4, PATH_1);
    fake_fn(gt::key_path_step::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("path");
    });
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 1952);
      log("move");
    });
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + 1952);
      EXPECT_EQ(psp_load_u32(ACTOR + 1956), psp_load_u32(ACTOR + 500));
      log("accel");
    });
    track(eb::actor_clear_velocity_acceleration::address, "clear");
    playing(false);  // every motion is over at once
    psp_store_float(ACTOR + 716, 1.0e9f);  // the throw lands on its first move
  }
};

TEST_F(TimedSequence3Test, RunsItsTwentyFourStepsAndEndsInTheCollapseInPlace) {
  const StepEnd want[24] = {
      {1, {"size reset"}, 12011.5f, 0.0f, 10462.5f, 8465, 50, 1.0f, false},
      {50, motions(1, 0, 0), 12011.5f, 0.0f, 10462.5f, 8465, 234, 1.0f, false},
      {1, motions(5, 0, 0), 12011.5f, 0.0f, 10462.5f, 8465, 233, 1.0f, false},
      {233, motions(5, 0, 104), 14671.8f, 0.0f, 11358.2f, 34680, 176, 0.5f, false},
      {176, join({motions(5, 18, 0), motions(5, 0, 104)}), 12159.3f, 0.0f, 10631.8f, 34680, 91, 0.5f, false},
      {91, {}, 12159.3f, 0.0f, 10631.8f, 34680, 91, 0.5f, true},
      {91, motions(5, 0, 0), 11985.5f, 0.0f, 10557.4f, 39468, 20, 1.0f, false},
      {20, {}, 11985.5f, 0.0f, 10557.4f, 39468, 96, 1.0f, true},
      {96, motions(15, 0, 10), 11986.8f, 0.0f, 10519.738f, 60895, 26, 1.0f, false},
      {26, motions(18, 6, 18), 11986.8f, 0.0f, 10519.738f, 60895 + 15 * 1456, 27, 1.0f, false},
      {27, motions(11, 0, 0), 13220.813f, 0.0f, 11571.419f, 273, 61, 1.0f, false},
      {61, join({{"flag set", "path", "move"}, motions(11, 0, 10), {"flag clear"}}), 12931.398f, 0.0f, 12153.914f,
       2458, 51, 1.0f, false},
      {51, motions(11, 0, 10), 13424.219f, 0.0f, 14488.873f, 65400, 8, 1.0f, false},
      {8, motions(14, 4, 10), 13424.219f, 0.0f, 14488.873f, 65400, 16, 1.0f, false},
      {16, motions(15, 8, 10), 13424.219f, 0.0f, 14488.873f, 65400, 28, 1.0f, false},
      {28, motions(62, 0, 0), 14682.626f, 253.5411f, 16373.933f, 36455, 45, 1.0f, false},
      {45, join({{"path", "move"}, motions(63, 2, 0)}), 14682.626f, 253.5411f, 16373.933f, 36455, 56, 1.0f, false},
      {56, {"flag set", "flag clear"}, 13766.262f, 0.0f, 15138.141f, 4915, 30, 0.0f, false},
      {30, motions(15, 0, 32), 13766.262f, 0.0f, 15138.141f, 4915, 2, 1.0f, false},
      {2, join({motions(62, 0, 0), {"clear"}}), 13766.262f, 0.0f, 15138.141f, 5312, 0, 1.0f, false},
      {1, join({{"flag set", "accel"}, motions(63, 0, 0), {"flag clear"}}), 13766.262f, 0.0f, 15138.141f, 5312, 0,
       1.0f, false},
      {1, {}, 13766.262f, 0.0f, 15138.141f, 5312, 5, 1.0f, false},
      {5, {}, 13165.437f, 0.0f, 14484.482f, 9284, 211, 0.0f, false},
      {211, {"change 5 6 4"}, 13165.437f, 0.0f, 14484.482f, 9284, 0, 0.0f, false},
  };
  psp_store_u32(ACTOR + 1040, 0xFFFFFFFF);
  psp_store_u32(ACTOR + 1044, 0x7777);  // step 0 does not wait on what it finds
  const std::vector<StepEnd> ends = run_sequence(gt::actor_timed_sequence_3::address, 3000);
  ASSERT_EQ(ends.size(), 24u);
  for (u32 s = 0; s < 24; ++s) {
    SCOPED_TRACE(s);
    expect_end(ends[s], want[s]);
  }
  EXPECT_EQ(steps_at_change, std::vector<u32>{24});
  EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0xFFFFFFFDu);  // bit 1 cleared by step 0, bit 0 set at the end
  // The turns of steps 9 and 15 act on the whole word: 65400 + 13 x 2563 before step 15's end.
  EXPECT_EQ(yaw_before_end[15], 98719u);
}

TEST_F(TimedSequence3Test, StepsThatSetPathsAnglesAndTheThrow) {
  // Path 1 from step 10, path 0 from step 15, each from its keys 0 and 1.
  psp_store_float(PATH_1 + 0, 10.0f);
  psp_store_float(PATH_1 + 16, 70.0f);
  psp_store_float(PATH_1 + 20, 5.0f);
  psp_store_float(PATH_0 + 16, 4.0f);
  psp_store_u32(ACTOR + 1956, 0);
  set_step(10);
  psp_store_u32(ACTOR + 1044, 1);
  step(gt::actor_timed_sequence_3::address);
  EXPECT_EQ(psp_load_u32(0x09C12308 + 28), PATH_1);
  EXPECT_EQ(psp_load_float(0x09C12308 + 0), 5.0f);
  EXPECT_EQ(psp_load_float(0x09C12308 + 4), 35.0f);
  EXPECT_EQ(psp_load_float(0x09C12308 + 16), 5.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + 1956), 273u);
  set_step(15);
  psp_store_u32(ACTOR + 1044, 1);
  psp_store_u32(ACTOR + 1952, 9);
  psp_store_u32(ACTOR + 1960, 9);
  psp_store_u8(ACTOR + 640, 0);
  step(gt::actor_timed_sequence_3::address);
  EXPECT_EQ(psp_load_u32(0x09C12308 + 28), PATH_0);
  EXPECT_EQ(psp_load_float(0x09C12308 + 4), 2.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + 1952), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1956), 36455u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1960), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);
  // Step 17's end sets all three angle words.
  set_step(17);
  psp_store_u32(ACTOR + 1044, 1);
  psp_store_u32(ACTOR + 496, 7);
  psp_store_u32(ACTOR + 504, 7);
  step(gt::actor_timed_sequence_3::address);
  EXPECT_EQ(psp_load_u32(ACTOR + 496), 450u);
  EXPECT_EQ(psp_load_u32(ACTOR + 504), 0u);
  // The throw of step 19 and the flight of step 20.
  set_step(19);
  psp_store_u32(ACTOR + 1044, 1);
  psp_store_u8(ACTOR + 640, 0);
  step(gt::actor_timed_sequence_3::address);
  EXPECT_EQ(psp_load_float(ACTOR + 580), 60.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 584), -72.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 596), -5.2f);
  EXPECT_EQ(psp_load_float(ACTOR + 600), -2.5f);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1956), 5312u);
  psp_store_float(ACTOR + 516, 10.0f);
  psp_store_float(ACTOR + 716, 0.0f);
  step(gt::actor_timed_sequence_3::address);
  EXPECT_EQ(step_byte(), 20u);  // above the landing height: the flight goes on
  EXPECT_EQ(psp_load_float(ACTOR + 600), 0.0f);  // both z values negative: the push ends at once
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);
  psp_store_float(ACTOR + 600, 1.0f);  // opposite signs: kept
  step(gt::actor_timed_sequence_3::address);
  EXPECT_EQ(psp_load_float(ACTOR + 600), 1.0f);
  psp_store_float(ACTOR + 516, 0.0f);
  step(gt::actor_timed_sequence_3::address);
  EXPECT_EQ(step_byte(), 21u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
}

TEST_F(TimedSequence3Test, WaitsTurnsAndTheStepsPastTheLast) {
  // A waiting step entered with 1 or less ends on its first pass.
  for (u32 count : {1u, 0u, 0xFFFFFFF0u}) {
    set_step(5);
    psp_store_u32(ACTOR + 1044, count);
    step(gt::actor_timed_sequence_3::address);
    EXPECT_EQ(step_byte(), 6u);
  }
  // Step 9 turns on the passes that leave 11 or more; entered at or below the threshold: none.
  for (u32 count : {11u, 12u, 13u}) {
    SCOPED_TRACE(count);
    set_step(9);
    psp_store_u32(ACTOR + 1044, count);
    psp_store_u32(ACTOR + 500, 0);
    step(gt::actor_timed_sequence_3::address);
    EXPECT_EQ(psp_load_u32(ACTOR + 500), count - 1 >= 11 ? 1456u : 0u);
  }
  for (u32 count : {15u, 16u}) {
    set_step(15);
    psp_store_u32(ACTOR + 1044, count);
    psp_store_u32(ACTOR + 500, 0);
    step(gt::actor_timed_sequence_3::address);
    EXPECT_EQ(psp_load_u32(ACTOR + 500), count - 1 >= 15 ? 2563u : 0u);
  }
  // Step 4 restarts the motions only when they are over.
  playing(true);
  set_step(4);
  psp_store_u32(ACTOR + 1044, 5);
  events.clear();
  step(gt::actor_timed_sequence_3::address);
  EXPECT_TRUE(events.empty());
  // Step 2 counts down while its motion plays, with no test of the count.
  set_step(2);
  psp_store_u32(ACTOR + 1044, 1);
  step(gt::actor_timed_sequence_3::address);
  step(gt::actor_timed_sequence_3::address);
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 0xFFFFFFFFu);
  // Step 21 waits for the motion too.
  set_step(21);
  step(gt::actor_timed_sequence_3::address);
  EXPECT_EQ(step_byte(), 21u);
  // The step byte 24 or more: only the per-pass stores.
  for (u32 s : {24u, 25u, 255u}) {
    set_step(s);
    psp_store_u32(ACTOR + 1040, 0xFFFFFFFF);
    psp_store_u32(ACTOR + 1044, 3);
    psp_store_u8(ACTOR + 1204, 0);
    events.clear();
    step(gt::actor_timed_sequence_3::address);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(step_byte(), s);
    EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0xFFFFFFFEu);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), 3u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1204), 5u);
  }
}

}  // namespace
