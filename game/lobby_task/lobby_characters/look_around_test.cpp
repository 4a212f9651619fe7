// The look-around behaviours: the table-driven cycle and the one-routine cycle with the rest, a
// call at a time, with the frame tests and random draws answered by the test.
#include <deque>

#include "game/lobby_task/lobby_characters/char_test_fixture.h"
#include "game_records/lobby_task/globals.h"

namespace {

namespace lt = game::lobby_task;

// Each test sets a sub-step, calls a routine once per frame and compares the logged motion starts
// and frame tests. The animator's frame test and the random draw are replaced, so frame_passed and
// draws decide which branch a step takes.
class LookAroundTest : public CharTest {
 protected:
  void SetUp() override {
    CharTest::SetUp();
    // Entries must stand in sub-step order: lobby_look_around jumps through the word at 4 *
    // sub-step. The one-routine cycle does not read this table.
    table(LOOK_AROUND_STEPS,
          {lt::lobby_look_around_step_0::address, lt::lobby_look_around_step_1::address,
           lt::lobby_look_around_step_2::address, lt::lobby_look_around_step_3::address,
           lt::lobby_look_around_step_4::address, lt::lobby_look_around_step_5::address,
           lt::lobby_look_around_step_6::address, lt::lobby_look_around_step_7::address,
           lt::lobby_look_around_step_8::address});
    logged_line(game::eboot::animation_frame_window_test::address, "frame", [](const guest_call& c) {
      return c.name + " " + n(static_cast<u32>(c.f[0]));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = frame_passed;
    });
    // Draws are handed out in order and leave no log line. front() on an empty deque is undefined,
    // so a test must queue one value for each draw its calls will make.
    fake_fn(game::eboot::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = draws.front();
      draws.pop_front();
    });
    // Steps 8, 21 and 23 wait for layer 0 to end, so they hold until a test stops the layer.
    layer0_running(true);
  }
  u32 sub() const { return psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2); }
  void set_sub(u32 v) { psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2, v); }
  s32 yaw_word() const { return kit::as_signed(yaw()); }
  s32 turn_step() const { return half(LOBBY_CHARACTER_SWEEP_STEP); }

  u32 frame_passed = 0;
  std::deque<u32> draws;
};

// Both routines run the same cycle.
class BothCycles : public LookAroundTest, public testing::WithParamInterface<bool> {
 protected:
  Lines run() {
    return frame(GetParam() ? u32{lt::lobby_look_around_with_rest::address} : u32{lt::lobby_look_around::address});
  }
};

TEST_P(BothCycles, FirstCallKeepsTheSpotAndStartsTheBaseMotion) {
  for (u32 i = 0; i < 4; ++i) psp_store_u32(CHAR + LOBBY_CHARACTER_POSITION + 4 * i, 0x41000000 + i);
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 40000);
  psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 3);
  // Step 0 runs on into step 1 within the same call, so one call both keeps the spot and leaves
  // the sub-step at 2.
  EXPECT_EQ(run(), Lines{"motion 1054 12 0 0"});
  EXPECT_EQ(sub(), 2u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_WALK_TARGET + 4 * i), 0x41000000 + i);
  EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_PLACED_YAW), 40000u);
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 0u);
}

TEST_P(BothCycles, TurnsStartAtTheirFramesOfTheBaseMotion) {
  // The steps are the totals divided by 20 and truncated toward zero: -5461 / 20 gives -273 and
  // 10923 / 20 gives 546.
  for (const auto& [at, frame_no, step] : {std::tuple{2u, 42, -273}, {4u, 80, 546}, {6u, 142, -273}}) {
    set_sub(at);
    // A value other than 20 shows that a failed frame test leaves the countdown alone.
    set_countdown(3);
    frame_passed = 0;
    EXPECT_EQ(run(), Lines{"frame " + std::to_string(frame_no)});
    EXPECT_EQ(sub(), at);
    EXPECT_EQ(countdown(), 3);
    frame_passed = 1;
    EXPECT_EQ(run(), (Lines{"frame " + std::to_string(frame_no), "motion 1084 14 8 0"}));
    EXPECT_EQ(sub(), at + 1);
    EXPECT_EQ(countdown(), 20);
    EXPECT_EQ(turn_step(), step);
  }
}

TEST_P(BothCycles, TheTimedTurnRunsTwentyFramesAndTheBaseMotionResumes) {
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 100);
  // Twenty truncated steps make the totals: 20 * -273 = -5460 and 20 * 546 = 10920. Step 7 is left
  // out because the routine with the rest draws a random number there.
  for (const auto& [at, total, resume] : {std::tuple{3u, -5460, 44}, {5u, 10920, 82}}) {
    set_sub(at - 1);
    frame_passed = 1;
    run();
    frame_passed = 0;
    const s32 start = yaw_word();
    // The first 20 calls turn; the other five find the countdown at 0 and must leave the yaw
    // unchanged.
    for (int i = 0; i < 25; ++i) EXPECT_EQ(run(), Lines{"frame 62"});
    EXPECT_EQ(yaw_word(), start + total);
    EXPECT_EQ(countdown(), 0);
    frame_passed = 1;
    EXPECT_EQ(run(), (Lines{"frame 62", "motion 1054 14 " + std::to_string(resume) + " 0"}));
    EXPECT_EQ(sub(), at + 1);
  }
}

// The turn is applied before the frame test, so the call that passes frame 62 still turns once,
// taking the countdown from 5 to 4. The remainder is dropped, as the next turn start sets 20
// again.
TEST_P(BothCycles, AnUnfinishedTurnStopsAtFrame62) {
  set_sub(3);
  set_countdown(5);
  psp_store_u16(CHAR + LOBBY_CHARACTER_SWEEP_STEP, static_cast<u32>(-273));
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0);
  frame_passed = 1;
  run();
  EXPECT_EQ(yaw_word(), -273);
  EXPECT_EQ(countdown(), 4);
  EXPECT_EQ(sub(), 4u);
  frame_passed = 0;
  run();  // step 4 does not turn
  EXPECT_EQ(yaw_word(), -273);
  EXPECT_EQ(countdown(), 4);
}

TEST_P(BothCycles, TheCycleEndsBackOnTheKeptSpot) {
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 40000);
  for (u32 i = 0; i < 4; ++i) psp_store_u32(CHAR + LOBBY_CHARACTER_POSITION + 4 * i, 0x41000000 + i);
  run();  // keeps the spot
  // The fifth word lies past the 16 bytes copied back, so it must keep its 0x42000004.
  for (u32 i = 0; i < 5; ++i) psp_store_u32(CHAR + LOBBY_CHARACTER_POSITION + 4 * i, 0x42000000 + i);
  psp_store_u32(CHAR + LOBBY_CHARACTER_WALK_TARGET + 16, 0x43000000);  // past the kept four words
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 12345);
  set_sub(8);
  EXPECT_EQ(run(), Lines{});
  EXPECT_EQ(sub(), 8u);
  layer0_running(false);
  EXPECT_EQ(run(), Lines{"motion 1054 0 0 0"});
  // The cycle resumes at 2, not 0, so the spot kept on the first call serves later cycles too.
  EXPECT_EQ(sub(), 2u);
  // The kept halfword is sign-extended on the way back: 40000 - 65536 = -25536.
  EXPECT_EQ(yaw_word(), -25536);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_POSITION + 4 * i), 0x41000000 + i);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_POSITION + 16), 0x42000004u);
}

TEST_P(BothCycles, StepsPastTheCycleDoNothing) {
  // 9 is the first value past the table, 19 and 24 lie on either side of the rest steps, and 255
  // is the largest the byte holds.
  for (const u32 at : {9u, 19u, 24u, 255u}) {
    set_sub(at);
    EXPECT_EQ(run(), Lines{}) << at;
    EXPECT_EQ(sub(), at);
  }
}

INSTANTIATE_TEST_SUITE_P(Routines, BothCycles, testing::Bool());

TEST_F(LookAroundTest, TheTableCycleNeverRests) {
  set_sub(7);
  frame_passed = 1;
  EXPECT_EQ(frame(lt::lobby_look_around::address), (Lines{"frame 62", "motion 1054 14 144 0"}));
  EXPECT_EQ(sub(), 8u);
  for (const u32 at : {20u, 21u, 22u, 23u}) {
    set_sub(at);
    EXPECT_EQ(frame(lt::lobby_look_around::address), Lines{});
    EXPECT_EQ(sub(), at);
  }
}

TEST_F(LookAroundTest, StepSevenRestsOnOneDrawInEight) {
  // Only the low three bits count: 8 and 0xFFF8 give 0 and choose the rest, 9 gives 1. The resting
  // call starts no motion itself; step 20 does so on the next call.
  for (const auto& [draw, next, lines] : {std::tuple{8u, 20u, Lines{"frame 62"}},
                                          {0xFFF8u, 20u, Lines{"frame 62"}},
                                          {9u, 8u, Lines{"frame 62", "motion 1054 14 144 0"}}}) {
    set_sub(7);
    frame_passed = 1;
    draws = {draw};
    EXPECT_EQ(frame(lt::lobby_look_around_with_rest::address), lines) << draw;
    EXPECT_EQ(sub(), next);
  }
  // no draw while frame 62 is not passed
  set_sub(7);
  frame_passed = 0;
  EXPECT_EQ(frame(lt::lobby_look_around_with_rest::address), Lines{"frame 62"});
  EXPECT_EQ(sub(), 7u);
}

TEST_F(LookAroundTest, TheRestLiesDownWaitsAndGetsUp) {
  const u32 rest = lt::lobby_look_around_with_rest::address;
  set_sub(20);
  EXPECT_EQ(frame(rest), Lines{"motion 1031 22 14 0"});
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_NO_TALK), 1u);
  EXPECT_EQ(sub(), 21u);
  clear_mark();
  EXPECT_EQ(frame(rest), Lines{});
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_NO_TALK), 1u);  // busy on every call of 21
  EXPECT_EQ(sub(), 21u);
  layer0_running(false);
  draws = {0xFFC0};  // the low six bits 0: the shortest wait
  clear_mark();
  frame(rest);
  EXPECT_EQ(countdown(), 64);
  EXPECT_EQ(sub(), 22u);
  clear_mark();
  // A countdown of 64 gives 63 silent calls, and the 64th starts the next motion.
  for (int i = 1; i < 64; ++i) ASSERT_EQ(frame(rest), Lines{}) << i;
  EXPECT_EQ(frame(rest), Lines{"motion 1063 4 0 0"});
  // The mark was cleared before the wait, so 0 here shows that step 22 does not set it.
  EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_NO_TALK), 0u);
  EXPECT_EQ(sub(), 23u);
  layer0_running(true);
  EXPECT_EQ(frame(rest), Lines{});
  layer0_running(false);
  EXPECT_EQ(frame(rest), Lines{"motion 1054 14 144 0"});
  // The rest rejoins at step 8, past the draw in step 7, so the base motion plays out from 144 and
  // the spot is restored.
  EXPECT_EQ(sub(), 8u);
}

TEST_F(LookAroundTest, TheLongestWaitAndAWaitAlreadyOut) {
  const u32 rest = lt::lobby_look_around_with_rest::address;
  set_sub(21);
  layer0_running(false);
  // The mask keeps six bits: 0x7F & 63 = 63, and 63 + 64 = 127.
  draws = {0x7F};
  frame(rest);
  EXPECT_EQ(countdown(), 127);
  set_sub(22);
  // A countdown already at 0 ends the wait on the first call and must not wrap below zero.
  set_countdown(0);
  EXPECT_EQ(frame(rest), Lines{"motion 1063 4 0 0"});
  EXPECT_EQ(countdown(), 0);
}

}  // namespace
