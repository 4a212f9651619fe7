/*
 * Drives the idle cycle and the talk reaction of a lobby character one frame per call, comparing
 * the logged calls and the character's fields after each. The idle entry picks between the two by
 * action number: 100 runs the reaction, while the other numbers tried run the idle cycle. The
 * reaction walks steps 0 to 5 through a table the fixture fills before each test, and the idle
 * cycle uses a step, a sub-step and a countdown. State carries over from call to call, so the
 * order of calls inside a test matters.
 */
#include "game/lobby_task/lobby_characters/route_test_fixture.h"

#include "game_records/lobby_task/globals.h"

namespace lt = game::lobby_task;

class SecondTypeTest : public RouteActionTest {
 protected:
  void SetUp() override {
    RouteActionTest::SetUp();
    table(TALK_REACTION_STEPS,
          {lt::lobby_talk_reaction_start::address, lt::lobby_talk_reaction_turn::address,
           lt::lobby_talk_reaction_pose::address, lt::lobby_talk_reaction_wait::address,
           lt::lobby_talk_reaction_hold::address, lt::lobby_talk_reaction_turn_back::address});
  }
  // Runs one frame of the reaction at whatever step the character holds. The caller must keep
  // step_before equal to that step, because the mark is expected to be 1 for steps 0 to 5 and 0
  // from 6 on.
  Lines talk() {
    clear_mark();
    const Lines calls = entry(lt::lobby_talk_reaction::address);
    EXPECT_EQ(mark(), step_before < 6 ? 1u : 0u);
    return calls;
  }
  Lines talk_at(u32 s) {
    set_step(s);
    step_before = s;
    return talk();
  }
  u32 step_before = 0;
};

TEST_F(SecondTypeTest, TheDispatcherRunsTheTalkReactionForAction100AndTheIdleCycleOtherwise) {
  action(100);
  player_at(100, 0, 0);
  EXPECT_EQ(entry(lt::lobby_char_actions_100_idle::address), (Lines{"motion 1043 4 0 0"}));
  for (const u32 a : {0u, 101u, 146u}) {
    action(a);
    set_step(0);
    set_sub(0);
    // 0x1FF is wider than a byte, and the hold time of 255 shows that only its low eight bits are
    // used.
    randoms = {0x1FF};
    EXPECT_EQ(entry(lt::lobby_char_actions_100_idle::address), (Lines{"random", "motion 1040 0 0 0"}));
    EXPECT_EQ(countdown(), 255);
    EXPECT_EQ(sub(), 1u);
  }
}

TEST_F(SecondTypeTest, TheIdleHoldEndsIntoADrawnMotion) {
  struct Case {
    u32 r, step;
  };
  // The remainder of the draw's low 16 bits by 100: below 20, below 70, else.
  const Case cases[] = {{0x10013, 0}, {20, 1}, {69, 1}, {70, 2}, {199, 2}, {100 * 655 + 19, 0}};
  // 0x10013 has low bits 19 and picks step 0, while the whole number, 65555, would leave 55 and
  // pick step 1. 65519 also leaves 19.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    set_step(0);
    set_sub(1);
    set_countdown(1);
    randoms = {c.r};
    EXPECT_EQ(entry(lt::lobby_idle_cycle_1040::address), (Lines{"random"}));
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(sub(), 0u);
  }
  // A hold time of 0 draws at once; a longer one counts down first.
  set_step(0);
  set_sub(1);
  set_countdown(0);
  EXPECT_EQ(entry(lt::lobby_idle_cycle_1040::address), (Lines{"random"}));
  set_step(0);
  set_sub(1);
  set_countdown(2);
  EXPECT_EQ(entry(lt::lobby_idle_cycle_1040::address), Lines{});
  EXPECT_EQ(countdown(), 1);
}

TEST_F(SecondTypeTest, TheIdleMotionsPlayOutBackToTheHold) {
  for (const auto& [s, motion] : {std::pair{1u, "motion 1041 0 0 0"}, std::pair{2u, "motion 1042 0 0 0"}}) {
    set_step(s);
    set_sub(0);
    EXPECT_EQ(entry(lt::lobby_idle_cycle_1040::address), (Lines{motion}));
    EXPECT_EQ(sub(), 1u);
    // Sub-step 1 holds while layer 0 runs, then returns to step 0, sub-step 0 without a new
    // motion.
    layer0_running(true);
    EXPECT_EQ(entry(lt::lobby_idle_cycle_1040::address), Lines{});
    layer0_running(false);
    EXPECT_EQ(entry(lt::lobby_idle_cycle_1040::address), Lines{});
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(sub(), 0u);
  }
  // Neither a step past the three idle ones nor a sub-step past 1 makes a call.
  set_step(3);
  EXPECT_EQ(entry(lt::lobby_idle_cycle_1040::address), Lines{});
  set_step(1);
  set_sub(2);
  EXPECT_EQ(entry(lt::lobby_idle_cycle_1040::address), Lines{});
}

TEST_F(SecondTypeTest, TheTalkReactionTurnsWaitsAndTurnsBackToTheYawItHad) {
  action(100);
  waypoints({{0, 0, 0, 0x20000 + 160}}, 0);
  set_yaw(0x10000 + 0x100);
  player_at(100, 0, 0);  // a quarter turn: d = 0x4000 - 0x100, its tenth 1612
  EXPECT_EQ(talk_at(0), (Lines{"motion 1043 4 0 0"}));
  EXPECT_EQ(yaw(), 0x10100u);  // not turned yet
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_AMOUNT), 0x3F00);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), 1612);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), 10);
  step_before = 1;
  // Ten steps of 1612 make 16120, eight short of 0x3F00 (16128), because the tenth was cut to a
  // whole number.
  for (u32 i = 0; i < 10; ++i) EXPECT_EQ(talk(), Lines{});
  EXPECT_EQ(yaw(), 0x10100u + 16120u);
  EXPECT_EQ(step(), 2u);
  layer0_running(true);
  step_before = 2;
  EXPECT_EQ(talk(), Lines{});
  layer0_running(false);
  EXPECT_EQ(talk(), (Lines{"motion 1051 0 0 0"}));
  EXPECT_EQ(step(), 3u);
  step_before = 3;
  EXPECT_EQ(talk(), (Lines{"talk?"}));
  talk_over = 0x101;  // only the low byte counts
  EXPECT_EQ(talk(), (Lines{"talk?"}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(countdown(), 16);
  step_before = 4;
  // The count of 16 gives fifteen quiet frames, and the sixteenth starts motion 1040 and reloads
  // the ten turn frames.
  for (u32 i = 1; i < 16; ++i) EXPECT_EQ(talk(), Lines{});
  EXPECT_EQ(talk(), (Lines{"motion 1040 10 0 0"}));
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), 10);
  step_before = 5;
  for (u32 i = 1; i < 10; ++i) EXPECT_EQ(talk(), Lines{});
  EXPECT_EQ(talk(), (Lines{"action 0 160"}));
  // The way back takes the same ten steps of 1612, so the eight lost to rounding do not shift the
  // final yaw.
  EXPECT_EQ(yaw(), 0x10100u);
  step_before = 6;
  EXPECT_EQ(talk_at(6), Lines{});
}

TEST_F(SecondTypeTest, TheTurnIsTakenTowardTheOwnPlayer) {
  place(100, 0, 100);
  player_at(100, 0, -100);  // straight along -z: the heading 0x8000
  EXPECT_EQ(talk_at(0), (Lines{"motion 1043 4 0 0"}));
  // A half turn does not fit a positive signed 16-bit value, so it is held as -32768, and its
  // tenth is cut toward zero to -3276.
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_AMOUNT), -0x8000);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), -3276);
}

TEST_F(SecondTypeTest, WithTheNoTurnByteTheReactionNeitherTurnsNorTurnsBack) {
  psp_store_u8(CHAR + LOBBY_CHARACTER_NO_TURN, 1);
  // The 7s are leftovers that step 0 has to overwrite with zero.
  psp_store_u16(CHAR + LOBBY_CHARACTER_TURN_AMOUNT, 7);
  psp_store_u16(CHAR + LOBBY_CHARACTER_TURN_STEP, 7);
  player_at(100, 0, 0);
  set_yaw(5);
  EXPECT_EQ(talk_at(0), (Lines{"motion 1043 4 0 0"}));
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_AMOUNT), 0);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_STEP), 0);
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), 0);
  EXPECT_EQ(talk_at(1), Lines{});
  EXPECT_EQ(step(), 2u);
  set_countdown(1);
  EXPECT_EQ(talk_at(4), (Lines{"motion 1040 10 0 0"}));
  EXPECT_EQ(half(LOBBY_CHARACTER_TURN_FRAMES), 0);
  // Without a route the reaction ends in action 146.
  EXPECT_EQ(talk_at(5), (Lines{"action 0 146"}));
  EXPECT_EQ(yaw(), 5u);
}
