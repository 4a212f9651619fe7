/*
 * Runs the three conversation reactions frame by frame and checks the requests they log, the step
 * they reach and whether the frame marked the reaction. The step tables have to be filled before a
 * routine runs, because each one jumps through its table. From there the tests steer the machines
 * from outside: layer 0 running or ended, the answer of the talk test, the typing counter and the
 * route. Waits and turns are measured by counting frames until the step changes.
 */
#include "game/lobby_task/lobby_characters/char_test_fixture.h"

#include "game_records/lobby_task/globals.h"

namespace lt = game::lobby_task;

// SetUp writes each table in step order, entry n being the handler of step n, with six entries for
// the pairs and the listening and seven for the side turn. These counts match the bounds the
// routines test before they jump.
class TalkReactionTest : public CharTest {
 protected:
  void SetUp() override {
    CharTest::SetUp();
    table(TALK_REACT_PAIRS_STEPS,
          {lt::psp_func_09ABFA8C::address, lt::psp_func_09ABFAB8::address, lt::psp_func_09ABFB0C::address,
           lt::psp_func_09ABFB38::address, lt::psp_func_09ABFB78::address, lt::psp_func_09ABFBA8::address});
    table(LISTEN_STEPS,
          {lt::psp_func_09ABFE30::address, lt::psp_func_09ABFE70::address, lt::psp_func_09ABFE9C::address,
           lt::psp_func_09ABFED8::address, lt::psp_func_09ABFF14::address, lt::psp_func_09ABFF54::address});
    table(SIDE_TURN_STEPS,
          {lt::psp_func_09AC0B60::address, lt::psp_func_09AC0BB0::address, lt::psp_func_09AC0C04::address,
           lt::psp_func_09AC0C40::address, lt::psp_func_09AC0C84::address, lt::psp_func_09AC0CB4::address,
           lt::psp_func_09AC0CF4::address});
    layer0_running(true);
  }
  // One frame that marks the reaction.
  Lines marked(u32 entry) {
    // Cleared first, so a mark left by an earlier frame cannot pass for this one.
    clear_mark();
    Lines calls = frame(entry);
    EXPECT_EQ(mark(), 1u) << "step " << step();
    return calls;
  }
  // Frames of `entry` until its step leaves `from` (at most `limit`), each checked to mark the
  // reaction or not; the number of frames it took.
  u32 frames_in_step(u32 entry, u32 from, u32 limit, bool marks) {
    for (u32 i = 1; i <= limit; ++i) {
      clear_mark();
      frame(entry);
      EXPECT_EQ(mark(), marks ? 1u : 0u) << "frame " << i << " of step " << from;
      if (step() != from) return i;
    }
    // One more than the limit tells a step that never ended from one that ended on the last frame
    // allowed.
    return limit + 1;
  }
};

TEST_F(TalkReactionTest, PairsPlay651To650AndEndWithAction105AfterTheirTwoCountdowns) {
  const u32 r = lt::lobby_action_talk_react_pairs::address;
  EXPECT_EQ(marked(r), (Lines{"pair 651 8 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(mark(), 1u);
  // Step 1: 652 on every frame the motion has ended; on only through the talk test's low byte.
  EXPECT_EQ(marked(r), (Lines{"talk?"}));
  layer0_running(false);
  EXPECT_EQ(marked(r), (Lines{"pair 652 2 0", "talk?"}));
  // 0x100 has a low byte of 0 and does not end the talk; 0x201 further down has a low byte of 1
  // and does, though neither whole word equals 1.
  talk_over = 0x100;
  EXPECT_EQ(marked(r), (Lines{"pair 652 2 0", "talk?"}));
  EXPECT_EQ(step(), 1u);
  talk_over = 0x201;
  layer0_running(true);
  EXPECT_EQ(marked(r), (Lines{"talk?"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(marked(r), (Lines{"pair 653 2 0"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(marked(r), (Lines{}));
  EXPECT_EQ(step(), 3u);
  layer0_running(false);
  EXPECT_EQ(marked(r), (Lines{"pair 650 8 0"}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(countdown(), 16);
  // Step 4 uses up the 16 set by step 3, and its last frame loads the 128 for step 5.
  EXPECT_EQ(frames_in_step(r, 4, 200, true), 16u);
  EXPECT_EQ(countdown(), 128);
  EXPECT_EQ(frames_in_step(r, 5, 200, false), 128u);  // the 128th frame requests the action
  EXPECT_EQ(lines(), (Lines{"action 0 105"}));
}

TEST_F(TalkReactionTest, AStepPastItsTableDoesNothing) {
  const struct {
    u32 entry, first_past;
  } routines[] = {{lt::lobby_action_talk_react_pairs::address, 6},
                  {lt::lobby_action_listen::address, 6},
                  {lt::lobby_action_side_turn::address, 7}};
  for (const auto& r : routines) {
    // Tries the first step beyond the table, which catches a bound that is off by one, and the
    // largest value of the step byte.
    for (const u32 s : {r.first_past, 0xFFu}) {
      SCOPED_TRACE(s);
      set_step(s);
      clear_mark();
      // A handler that ran its countdown would change this 5.
      set_countdown(5);
      EXPECT_EQ(frame(r.entry), (Lines{}));
      EXPECT_EQ(step(), s);
      EXPECT_EQ(mark(), 0u);
      EXPECT_EQ(countdown(), 5);
    }
  }
}

TEST_F(TalkReactionTest, ListenWaitsForTheTypingCounterToBeSkippedOrAt111) {
  const struct {
    u32 typing;
    // The counter is compared as signed. 0xFFFFFFFE is -2, neither the skip value nor at least
    // 111, and so it waits; an unsigned compare would let it through.
    bool on;
  } cases[] = {{0xFFFFFFFFu, true}, {111, true}, {5000, true}, {110, false}, {0xFFFFFFFEu, false}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typing);
    set_step(0);
    clear_mark();
    psp_store_u32(TALK + LOBBY_CONTEXT_TALK_TYPING, c.typing);
    EXPECT_EQ(frame(lt::lobby_action_listen::address), (Lines{}));
    EXPECT_EQ(step(), c.on ? 1u : 0u);
    EXPECT_EQ(mark(), 1u);
  }
}

TEST_F(TalkReactionTest, ListenNodsThenTurnsBackByTheLastTurnsStepToThePlacedPosition) {
  const u32 r = lt::lobby_action_listen::address;
  // Begins after the typing wait, which has its own test.
  set_step(1);
  EXPECT_EQ(marked(r), (Lines{"motion 1028 8 0 0"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(marked(r), (Lines{}));
  layer0_running(false);
  EXPECT_EQ(marked(r), (Lines{"motion 1008 8 0 0"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(marked(r), (Lines{"talk?"}));
  talk_over = 1;
  EXPECT_EQ(marked(r), (Lines{"talk?"}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(countdown(), 16);
  EXPECT_EQ(frames_in_step(r, 4, 100, true), 16u);
  EXPECT_EQ(lines(), (Lines{"motion 1001 10 0 0"}));
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), 10);
  // Step 5: ten frames of yaw -= 100, then the placed position and the route's action.
  psp_store_u16(CHAR + LOBBY_CHARACTER_TURN_STEP, 100);
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0x10000);
  const f32 placed[4] = {1.5f, -2.0f, 300.25f, 7.0f};
  for (u32 i = 0; i < 4; ++i) psp_store_float(CHAR + LOBBY_CHARACTER_PLACED_POSITION + 4 * i, placed[i]);
  // Index 1 picks 0xFFFF0072, whose low half 0x72 is 114. The neighbours would give 17 or 19, so a
  // wrong index shows.
  route({0x11, 0xFFFF0072, 0x13}, 1);
  EXPECT_EQ(frames_in_step(r, 5, 100, true), 10u);
  EXPECT_EQ(lines(), (Lines{"action 0 114"}));  // the low half of the record's action word
  EXPECT_EQ(yaw(), 0x10000u - 1000);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 4 * i), placed[i]);
}

TEST_F(TalkReactionTest, ListenWithoutARouteEndsWith106AndWithoutATurnStepKeepsItsYaw) {
  set_step(5);
  set_countdown(0);
  // A single frame left makes the turn finish at once, and with no route set the fallback 106 is
  // requested.
  psp_store_u16(CHAR + LOBBY_CHARACTER_TURN_FRAMES, 1);
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0x4000);
  EXPECT_EQ(marked(lt::lobby_action_listen::address), (Lines{"action 0 106"}));
  EXPECT_EQ(yaw(), 0x4000u);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), 0);
}

TEST_F(TalkReactionTest, SideTurnGoesSixtyFramesAsideAndBackToTheSameYaw) {
  const u32 r = lt::lobby_action_side_turn::address;
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0x12345);
  EXPECT_EQ(marked(r), (Lines{"motion 1033 8 0 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_TURN_AMOUNT), 0xD556u);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), -182);  // -10922 / 60 towards zero
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), 60);
  EXPECT_EQ(frames_in_step(r, 1, 100, true), 60u);
  EXPECT_EQ(lines(), (Lines{"motion 1034 8 0 0"}));
  // 60 frames of -182 make -10920, two short of the -10922 asked for, because the division drops
  // the remainder.
  EXPECT_EQ(yaw(), 0x12345u - 10920);
  EXPECT_EQ(marked(r), (Lines{"talk?"}));
  EXPECT_EQ(step(), 2u);
  talk_over = 1;
  EXPECT_EQ(marked(r), (Lines{"talk?"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(frames_in_step(r, 3, 100, true), 16u);
  EXPECT_EQ(lines(), (Lines{"motion 1035 16 0 0"}));
  EXPECT_EQ(countdown(), 8);
  EXPECT_EQ(frames_in_step(r, 4, 100, true), 8u);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), 60);
  EXPECT_EQ(frames_in_step(r, 5, 100, true), 60u);
  // The way back undoes the same 60 steps of -182, so the rounding cancels and the yaw returns
  // exactly.
  EXPECT_EQ(yaw(), 0x12345u);
  EXPECT_EQ(step(), 6u);
  // Different values in the two positions show whether the last step copies one to the other, as
  // the listening reaction does.
  psp_store_float(CHAR + LOBBY_CHARACTER_POSITION, 9.0f);
  psp_store_float(CHAR + LOBBY_CHARACTER_PLACED_POSITION, 1.0f);
  clear_mark();
  EXPECT_EQ(marked(r), (Lines{"action 0 107"}));
  EXPECT_EQ(mark(), 1u);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION), 9.0f);  // not put back
  // Index 2 selects 0x22, which is 34, in place of the fallback 107.
  route({0x20, 0x21, 0x22}, 2);
  set_step(6);
  EXPECT_EQ(marked(r), (Lines{"action 0 34"}));
}
