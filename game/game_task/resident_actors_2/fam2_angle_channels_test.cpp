/*
 * Drives the channel step and the channel ease directly, one call per frame, on tables and scripts
 * written into guest memory, then reads the channel's bytes back. A test sets the mode and a
 * channel's state, delay, clock or angle, and calls channel_step() or channel_ease() as often as
 * frames should pass. The step moves a channel from idle through a delay to a script and back,
 * while the ease runs on its own state and countdown; the two share the mode byte alone.
 */
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

// Offsets of channel 0 from the actor, except MODE, which all four channels share. RUN and EASE
// alternate as bytes, 2 per channel; EASED and SCRIPTED alternate as halfwords, 4 per channel;
// DELAY and CLOCK advance by 2 and COUNT by 1. Channel 2's scripted angle is thus at 2032 + 8.
constexpr u32 MODE = 1951, DELAY = 2014, RUN = 2022, EASE = 2023, EASED = 2030, SCRIPTED = 2032;
constexpr u32 CLOCK = 2046, COUNT = 2054;
constexpr u32 SCRIPT_A = 0x08D40000, SCRIPT_B = 0x08D40100, SHORT_SCRIPT = 0x08D40200;

class Fam2ChannelTest : public ActorStepTest {
 protected:
  void SetUp() override {
    ActorStepTest::SetUp();
    for (u32 i = 0; i < 4; ++i) {
      // The values tell table and channel apart: 22 can only be the mode 2 start delay of channel
      // 2, and 31 the mode 1 repeat delay of channel 1.
      psp_store_u16(CHANNEL_START_DELAYS_1 + 2 * i, 10 + i);
      psp_store_u16(CHANNEL_START_DELAYS_2 + 2 * i, 20 + i);
      psp_store_u16(CHANNEL_REPEAT_DELAYS_1 + 2 * i, 30 + i);
      psp_store_u16(CHANNEL_REPEAT_DELAYS_2 + 2 * i, 40 + i);
      psp_store_u16(CHANNEL_REST_ANGLES + 2 * i, 1000 * (i + 1));
      psp_store_u32(CHANNEL_SCRIPTS_A + 4 * i, SCRIPT_A);
      psp_store_u32(CHANNEL_SCRIPTS_B + 4 * i, SCRIPT_B);
    }
    // Pairs of time and value. Times 0 to 3 add 10 a frame, times 4 to 6 add 100, and time 7
    // reaches the end key, which sets 555.
    keys(SCRIPT_A, {{3, 10}, {6, 100}, {0, 555}});
    keys(SCRIPT_B, {{1, 0xFFFF}, {0, 7}});
    keys(SHORT_SCRIPT, {{0, 5}, {0, 900}});
  }
  // Writes 4-byte keys, time first. A list must finish with a key of time 0 after its first key,
  // because the player searches on until it meets a covering key or that end.
  static void keys(u32 at, std::vector<std::pair<u16, u16>> list) {
    for (const auto& k : list) {
      psp_store_u16(at, k.first);
      psp_store_u16(at + 2, k.second);
      at += 4;
    }
  }
  void mode(u32 m) { psp_store_u8(ACTOR + MODE, m); }
  void channel_step(u32 i) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = i;
    run(gt::fam2_angle_channel_step::address);
  }
  void channel_ease(u32 i) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = i;
    run(gt::fam2_angle_channel_ease::address);
  }
  u32 run_state(u32 i) { return psp_load_u8(ACTOR + RUN + 2 * i); }
  u32 delay(u32 i) { return psp_load_u16(ACTOR + DELAY + 2 * i); }
  u32 scripted(u32 i) { return psp_load_u16(ACTOR + SCRIPTED + 4 * i); }
  u32 eased(u32 i) { return psp_load_u16(ACTOR + EASED + 4 * i); }
  u32 ease_state(u32 i) { return psp_load_u8(ACTOR + EASE + 2 * i); }
};

// Rows are state, mode and delay before, then state, delay and clock after. A waiting channel
// counts down in any mode, and mode 2 alone leads to script B (state 3). The delay is signed:
// 0xFFFB is -5, becomes -6 and ends at once. States 4 and 7 match no branch and change nothing.
TEST_F(Fam2ChannelTest, RunStateStartsAndEndsTheDelay) {
  struct Case {
    u32 state, mode;
    u16 delay;
    u32 state_after;
    u16 delay_after;
    bool clock_cleared;
  } cases[] = {
      {0, 2, 0, 1, 22, false}, {0, 1, 0, 1, 12, false}, {0, 0, 5, 0, 5, false}, {0, 3, 5, 0, 5, false},
      {1, 2, 5, 1, 4, false},  {1, 1, 2, 1, 1, false},  {1, 2, 1, 3, 0, true},  {1, 1, 1, 2, 0, true},
      {1, 0, 1, 2, 0, true},   {1, 3, 0, 2, 0, true},   {1, 2, 0xFFFB, 3, 0, true},
      {7, 2, 5, 7, 5, false},  {4, 1, 5, 4, 5, false},
  };
  for (const Case& c : cases) {
    psp_store_u8(ACTOR + RUN + 4, c.state);
    psp_store_u16(ACTOR + DELAY + 4, c.delay);
    // 77 and the scripted angle 3 are markers: the clock may change only when the delay runs out,
    // and no row plays a script frame.
    psp_store_u16(ACTOR + CLOCK + 4, 77);
    psp_store_u16(ACTOR + SCRIPTED + 8, 3);
    mode(c.mode);
    channel_step(2);
    EXPECT_EQ(run_state(2), c.state_after) << c.state << " mode " << c.mode << " delay " << c.delay;
    EXPECT_EQ(delay(2), c.delay_after) << c.state << " mode " << c.mode << " delay " << c.delay;
    EXPECT_EQ(psp_load_u16(ACTOR + CLOCK + 4), c.clock_cleared ? 0u : 77u) << c.state << " mode " << c.mode;
    EXPECT_EQ(scripted(2), 3u);
    EXPECT_EQ(run_state(1), 0u);  // the other channels stay as they are
    EXPECT_EQ(run_state(3), 0u);
  }
}

// A script adds the value of the key that covers each time, then takes the end key's value and,
// by the mode, waits the repeat delay or stops.
TEST_F(Fam2ChannelTest, ScriptPlaysItsKeysAndRepeats) {
  struct Case {
    u32 mode;
    u32 state_after, delay_after;
  } cases[] = {{1, 1, 31}, {2, 1, 41}, {0, 0, 0}, {3, 0, 0}};
  for (const Case& c : cases) {
    // The keys are played in mode 1 for all rows; the row's own mode is set just before the end
    // key, the one place where the script player looks at it.
    mode(1);
    psp_store_u8(ACTOR + RUN + 2, 2);
    psp_store_u16(ACTOR + CLOCK + 2, 0);
    psp_store_u16(ACTOR + DELAY + 2, 0);
    psp_store_u16(ACTOR + SCRIPTED + 4, 0xFFF6);
    std::vector<u32> angles;
    for (int t = 0; t < 7; ++t) {
      channel_step(1);
      angles.push_back(scripted(1));
    }
    EXPECT_EQ(angles, (std::vector<u32>{0, 10, 20, 30, 130, 230, 330}));  // 0xFFF6 + 10 wraps to 0
    EXPECT_EQ(run_state(1), 2u);
    mode(c.mode);
    channel_step(1);  // time 7: past the last ordinary key
    EXPECT_EQ(scripted(1), 555u) << c.mode;
    EXPECT_EQ(run_state(1), c.state_after) << c.mode;
    EXPECT_EQ(delay(1), c.delay_after) << c.mode;
    // The clock is advanced before the key search, so it stands at 8 even though time 7 closed the
    // script.
    EXPECT_EQ(psp_load_u16(ACTOR + CLOCK + 2), 8u);
  }
}

TEST_F(Fam2ChannelTest, ScriptBAndItsRegisters) {
  mode(2);
  psp_store_u8(ACTOR + RUN + 6, 3);
  psp_store_u16(ACTOR + CLOCK + 6, 1);
  psp_store_u16(ACTOR + SCRIPTED + 12, 5);
  channel_step(3);
  EXPECT_EQ(scripted(3), 4u);  // + 0xFFFF
  // The step leaves these registers as the script routine's inputs: the work block, 4 * 3 for the
  // script table, the run state's address, 2 * 3, the script, the time and the first key index.
  EXPECT_EQ(reg(R_T0), ACTOR + 1936);
  EXPECT_EQ(reg(R_A0), 12u);
  EXPECT_EQ(reg(R_A2), ACTOR + RUN + 6);
  EXPECT_EQ(reg(R_A3), 6u);
  EXPECT_EQ(reg(R_V1), SCRIPT_B);
  EXPECT_EQ(reg(R_T1), 1u);
  EXPECT_EQ(reg(R_T3), 0u);
  channel_step(3);  // time 2: the end
  // The end key replaces the angle instead of adding to it, so 4 becomes 7 and not 11.
  EXPECT_EQ(scripted(3), 7u);
  EXPECT_EQ(run_state(3), 1u);
  EXPECT_EQ(delay(3), 43u);
}

// Key 0 is ordinary even with time 0; the next key of time 0 ends the script.
TEST_F(Fam2ChannelTest, ShortScriptAndUnsignedTimes) {
  psp_store_u32(CHANNEL_SCRIPTS_A, SHORT_SCRIPT);
  mode(0);
  psp_store_u8(ACTOR + RUN, 2);
  channel_step(0);
  EXPECT_EQ(scripted(0), 5u);
  // Time 0 is covered by key 0, so the script is still running; at time 1 key 0 falls short and
  // key 1 ends it, and mode 0 leaves the channel idle.
  EXPECT_EQ(run_state(0), 2u);
  channel_step(0);
  EXPECT_EQ(scripted(0), 900u);
  EXPECT_EQ(run_state(0), 0u);
  // A key time of 0xFFFF covers every time, even a clock past 0x8000.
  keys(SHORT_SCRIPT, {{0xFFFF, 1}, {0, 900}});
  psp_store_u8(ACTOR + RUN, 2);
  psp_store_u16(ACTOR + CLOCK, 0x9000);
  psp_store_u16(ACTOR + SCRIPTED, 0);
  channel_step(0);
  EXPECT_EQ(scripted(0), 1u);
  psp_store_u16(ACTOR + CLOCK, 0xFFFF);
  channel_step(0);
  EXPECT_EQ(scripted(0), 2u);
  EXPECT_EQ(psp_load_u16(ACTOR + CLOCK), 0u);  // the clock wraps
}

// From idle with a start delay of 1: the delay ends on the next frame, time 0 plays on the one after.
TEST_F(Fam2ChannelTest, ShortStartDelay) {
  psp_store_u16(CHANNEL_START_DELAYS_1, 1);
  mode(1);
  channel_step(0);
  EXPECT_EQ(run_state(0), 1u);
  channel_step(0);
  EXPECT_EQ(run_state(0), 2u);
  EXPECT_EQ(scripted(0), 0u);
  channel_step(0);
  EXPECT_EQ(scripted(0), 10u);
  // A change from mode 2 to 1 while waiting picks script A.
  psp_store_u8(ACTOR + RUN + 2, 1);
  psp_store_u16(ACTOR + DELAY + 2, 1);
  channel_step(1);
  EXPECT_EQ(run_state(1), 2u);
}

// For channel 1 the target is 0 in mode 1 and 2000 in modes 2 and 3; modes 0 and 4 start nothing.
// The starting frame loads the count with 20 but does not yet move the angle, and the marker 3
// stays where no ease starts.
TEST_F(Fam2ChannelTest, EaseStartsWhenOffTarget) {
  struct Case {
    u32 mode, angle, state;
  } cases[] = {{1, 0, 0}, {1, 5, 1}, {2, 2000, 0}, {2, 5, 2}, {3, 2000, 0}, {3, 0, 2}, {0, 5, 0}, {4, 5, 0}};
  for (const Case& c : cases) {
    mode(c.mode);
    psp_store_u8(ACTOR + EASE + 2, 0);
    psp_store_u8(ACTOR + COUNT + 1, 3);
    psp_store_u16(ACTOR + EASED + 4, c.angle);
    channel_ease(1);
    EXPECT_EQ(ease_state(1), c.state) << c.mode << " " << c.angle;
    EXPECT_EQ(psp_load_u8(ACTOR + COUNT + 1), c.state ? 20u : 3u) << c.mode << " " << c.angle;
    EXPECT_EQ(eased(1), c.angle);
  }
}

TEST_F(Fam2ChannelTest, EaseToZeroGoesUpThroughTheWrap) {
  mode(1);
  psp_store_u16(ACTOR + EASED, 65535);
  channel_ease(0);
  EXPECT_EQ(ease_state(0), 1u);
  std::vector<u32> angles;
  for (int n = 0; n < 20; ++n) {
    channel_ease(0);
    angles.push_back(eased(0));
  }
  // The way up is 0x10000 - 65535 = 1, and 1 divided by 19 down to 2 frames gives 0. With 1 frame
  // left the step is 1 and wraps to 0; the last frame stores 0 and goes idle.
  for (int n = 0; n < 18; ++n) EXPECT_EQ(angles[n], 65535u) << n;
  EXPECT_EQ(angles[18], 0u);
  EXPECT_EQ(angles[19], 0u);
  EXPECT_EQ(ease_state(0), 0u);
  // From 0x8000: the first step is 0x8000 / 19.
  psp_store_u16(ACTOR + EASED, 0x8000);
  // The first call starts the ease, the second moves it: 32768 / 19 = 1724, giving 34492.
  channel_ease(0);
  channel_ease(0);
  EXPECT_EQ(eased(0), 0x8000u + 0x8000u / 19);
}

TEST_F(Fam2ChannelTest, EaseToRestGoesDownByTheWrappedDifference) {
  struct Case {
    u32 from;
    u32 first;
  } cases[] = {{3100, 3100 - 100 / 19}, {2999, 0x10000u + 2999 - 65535 / 19}};
  for (const Case& c : cases) {
    mode(2);
    psp_store_u16(ACTOR + EASED + 8, c.from);  // channel 2: rest angle 3000
    channel_ease(2);
    EXPECT_EQ(ease_state(2), 2u);
    channel_ease(2);
    EXPECT_EQ(eased(2), c.first & 0xFFFF) << c.from;
    for (int n = 0; n < 18; ++n) channel_ease(2);
    EXPECT_EQ(psp_load_u8(ACTOR + COUNT + 2), 1u);
    EXPECT_EQ(eased(2), 3000u) << c.from;  // the step with a count of 1 arrives
    // Moving the angle off target before the last frame shows that a count of 0 stores the rest
    // angle outright, without a division.
    psp_store_u16(ACTOR + EASED + 8, 17);
    channel_ease(2);
    EXPECT_EQ(eased(2), 3000u);
    EXPECT_EQ(ease_state(2), 0u);
  }
  psp_store_u8(ACTOR + EASE + 4, 6);  // a state it does not know
  psp_store_u16(ACTOR + EASED + 8, 17);
  channel_ease(2);
  EXPECT_EQ(eased(2), 17u);
  EXPECT_EQ(ease_state(2), 6u);
}

}  // namespace
