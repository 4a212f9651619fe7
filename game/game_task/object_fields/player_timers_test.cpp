// The player's ailment, status and phase timers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_task/object_fields/pc_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the two-phase timer, the shoulder hold counter, the clears and the tick reload against a
// player record in emulated memory. Each test writes fields at these byte offsets from PC, puts PC
// in a0, runs one routine by its address and reads the fields back. Calls that leave the routines
// land in fakes, which work on the same record or on values the test sets, so a flag cleared
// through a fake shows up in the final checks.
constexpr u32 FLAGS_LO = 648, FREEZE = 828, AILMENT_SECONDS = 904, ACTION_FLAGS = 1040;
constexpr u32 PHASE1 = 1062, PHASE2 = 1063, REPEAT = 1081, STATE = 1086, TICK_TIMER = 1108;
constexpr u32 PAD_HELD = 1152, PAD_PRESSED = 1156, AILMENT_FLAGS = 4380, HOLD_FRAMES = 4528;

class PlayerTimersTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    // Returns the masked bits themselves, not 0 or 1: a set start flag comes back as 0x800, so the
    // routine may only compare the answer with zero.
    fake_fn(eb::actor_flag_mask_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      kit::reg(R_V0) = psp_load_u32(PC + FLAGS_LO) & kit::reg(R_A1);
    });
    fake_fn(eb::actor_flags_clear::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      // The timer may clear no flag but 0x40000. 0x800 therefore survives a start, as the 0x801
      // result in the table shows.
      EXPECT_EQ(kit::reg(R_A1), 0x40000u);
      psp_store_u32(PC + FLAGS_LO, psp_load_u32(PC + FLAGS_LO) & ~kit::reg(R_A1));
    });
    fake_fn(gt::player_pair_0_4_0_23_or_motion_1422_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      kit::reg(R_V0) = listed_pair;
    });
    fake_skills();
  }
  void step() {
    reg(R_A0) = PC;
    run(gt::player_two_phase_timer_update::address);
  }
  void hold() {
    reg(R_A0) = PC;
    run(gt::player_button200_hold_update::address);
  }
  // Full v0 answer of the faked pair test; bits above the low byte can be set to check that the
  // caller masks them.
  u32 listed_pair = 0;
};

TEST_F(PlayerTimersTest, TheTwoPhaseTimerTable) {
  struct Case {
    // Each case writes all six inputs, so no row depends on what the previous one left behind. A
    // nonzero freeze ends the call after the 0x800 check, before flag 0x1 or either counter is
    // looked at.
    u32 flags, freeze, state, phase1, phase2, repeat;
    u32 state_after, phase1_after, phase2_after, flags_after;
  } cases[] = {
      {0x40001, 0, 1, 3, 5, 0, 1, 2, 5, 0x40001},       // phase 1 counts down
      {0x40001, 0, 1, 0, 5, 0, 2, 0, 4, 0x40001},       // into phase 2 in the same call
      {0x40001, 0, 1, 0, 0, 0, 0, 0, 0, 0x40001},       // through phase 2 straight to the end
      {0x40001, 0, 2, 4, 2, 0, 2, 4, 1, 0x40001},
      {0x40001, 0, 2, 4, 0, 0, 0, 4, 0, 0x40001},       // ends
      {0x40001, 0, 2, 4, 0, 1, 1, 4, 0, 0x1},           // repeats from phase 1
      {0x40001, 0, 2, 0, 0, 1, 2, 0, 255, 0x1},         // repeats in phase 2, 255 frames
      {0x40001, 0, 1, 0, 0, 9, 2, 0, 255, 0x1},
      {0x40001, 0, 3, 1, 1, 1, 3, 1, 1, 0x40001},       // 3 and above: unchanged
      {0x40001, 0, 0, 1, 1, 1, 0, 1, 1, 0x40001},
      {0x40000, 0, 1, 3, 5, 0, 0, 3, 5, 0},             // flag 0x1 clear: stopped
      {0x40801, 0, 0, 3, 5, 0, 1, 2, 5, 0x801},         // flag 0x800 starts phase 1
      {0x40800, 0, 2, 3, 5, 0, 0, 3, 5, 0x800},         // ... and a clear flag 0x1 stops it again
      {0x40801, 1, 2, 3, 5, 0, 1, 3, 5, 0x801},         // frozen: only the start
      {0x40001, 1, 0, 3, 5, 0, 0, 3, 5, 0x40001},
  };
  for (const Case& c : cases) {
    psp_store_u32(PC + FLAGS_LO, c.flags);
    psp_store_u8(PC + FREEZE, c.freeze);
    psp_store_u8(PC + STATE, c.state);
    psp_store_u8(PC + PHASE1, c.phase1);
    psp_store_u8(PC + PHASE2, c.phase2);
    psp_store_u8(PC + REPEAT, c.repeat);
    step();
    // The label holds only the starting state and counters; rows that differ just in flags, freeze
    // or repeat share it.
    const std::string at = std::to_string(c.state) + " " + std::to_string(c.phase1) + " " + std::to_string(c.phase2);
    EXPECT_EQ(psp_load_u8(PC + STATE), c.state_after) << at;
    EXPECT_EQ(psp_load_u8(PC + PHASE1), c.phase1_after) << at;
    EXPECT_EQ(psp_load_u8(PC + PHASE2), c.phase2_after) << at;
    EXPECT_EQ(psp_load_u32(PC + FLAGS_LO), c.flags_after) << at;
  }
}

TEST_F(PlayerTimersTest, TheRightShoulderHoldCountsToTen) {
  psp_store_u32(PC + ACTION_FLAGS, 0x8);
  psp_store_u32(PC + PAD_HELD, 0x200);
  psp_store_u32(PC + AILMENT_FLAGS, 0xFFFFFFFF);
  // Two frames beyond the limit show the clamp: frame 11 computes 11 and stores 10 again.
  for (u32 frame = 1; frame <= 12; ++frame) {
    hold();
    EXPECT_EQ(psp_load_u32(PC + HOLD_FRAMES), frame < 10 ? frame : 10u) << frame;
    EXPECT_EQ(psp_load_u32(PC + AILMENT_FLAGS), frame < 10 ? 0xFFFFFFFFu : 0xFFFFDFFFu) << frame;
    // Sets the bit again after each check, so frames 11 and 12 prove that it is cleared on every
    // frame at the limit, not just on reaching it.
    psp_store_u32(PC + AILMENT_FLAGS, 0xFFFFFFFF);
  }
  // Released: the count stays.
  psp_store_u32(PC + PAD_HELD, 0xFFFFFDFF);
  psp_store_u32(PC + HOLD_FRAMES, 7);
  hold();
  EXPECT_EQ(psp_load_u32(PC + HOLD_FRAMES), 7u);
  EXPECT_EQ(psp_load_u32(PC + AILMENT_FLAGS), 0xFFFFFFFFu);
  // A new press starts again and clears the ailment bit, whatever else holds.
  psp_store_u32(PC + PAD_PRESSED, 0x200);
  // Held is still without 0x200 and the stance flag is now gone, yet the press acts, because it is
  // tested before both.
  psp_store_u32(PC + ACTION_FLAGS, 0);
  hold();
  EXPECT_EQ(psp_load_u32(PC + HOLD_FRAMES), 0u);
  EXPECT_EQ(psp_load_u32(PC + AILMENT_FLAGS), 0xFFFFDFFFu);
  // One pair test for each of the 12 held frames; the release and the new press both leave before
  // that call.
  EXPECT_EQ(calls(gt::player_pair_0_4_0_23_or_motion_1422_test::address), 12u);
}

TEST_F(PlayerTimersTest, TheHoldCountRestartsOutsideTheFlaggedStanceOrInAListedPair) {
  psp_store_u32(PC + PAD_HELD, 0x200);
  psp_store_u32(PC + AILMENT_FLAGS, 0x2000);
  struct Case {
    u32 action_flags, listed;
  } cases[] = {{0xFFFFFFF7, 0}, {0x8, 1}, {0x8, 0x100001}};
  for (const Case& c : cases) {
    // Starting at 9, one more counted frame would reach 10 and clear 0x2000; the unchanged bit
    // proves that the reset path was taken.
    psp_store_u32(PC + HOLD_FRAMES, 9);
    psp_store_u32(PC + ACTION_FLAGS, c.action_flags);
    listed_pair = c.listed;
    hold();
    EXPECT_EQ(psp_load_u32(PC + HOLD_FRAMES), 0u) << c.action_flags << " " << c.listed;
    EXPECT_EQ(psp_load_u32(PC + AILMENT_FLAGS), 0x2000u);
  }
  // The stance flag 0x8 remains from the last case, so this call gets through to the counting.
  listed_pair = 0x100;  // only the low byte counts
  psp_store_u32(PC + HOLD_FRAMES, 0xFFFFFFFE);  // unsigned: at the top it is already past 10
  hold();
  EXPECT_EQ(psp_load_u32(PC + HOLD_FRAMES), 10u);
}

TEST_F(PlayerTimersTest, TheAilmentAndStatusClears) {
  psp_store_u16(PC + AILMENT_SECONDS, 77);
  psp_store_u32(PC + AILMENT_FLAGS, 0xFFFFFFFF);
  reg(R_A0) = PC;
  run(gt::ailment_clear::address);
  EXPECT_EQ(psp_load_u16(PC + AILMENT_SECONDS), 0u);
  // Only the strong bit 0x8000 goes.
  EXPECT_EQ(psp_load_u32(PC + AILMENT_FLAGS), 0xFFFF7FFFu);

  psp_store_u16(PC + 4366, 5);
  // The neighbouring halfword must survive, which catches a store wider than 16 bits.
  psp_store_u16(PC + 4368, 5);
  reg(R_A0) = PC;
  run(gt::player_condition_timer_11_clear::address);
  EXPECT_EQ(psp_load_u16(PC + 4366), 0u);
  EXPECT_EQ(psp_load_u16(PC + 4368), 5u);

  u32 block_cleared = 0;
  fake_fn(eb::model_object_block908_clear::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), PC);
    ++block_cleared;
  });
  // Fills the whole range with nonzero halfwords, so a missed clear and a stray one both fail.
  // This overwrites 4366 and the ailment flags at 4380, whose checks are already done.
  for (u32 offset = 4340; offset < 4384; offset += 2) psp_store_u16(PC + offset, 3);
  reg(R_A0) = PC;
  run(gt::player_status_timers_clear::address);
  EXPECT_EQ(block_cleared, 1u);
  for (u32 offset = 4340; offset < 4384; offset += 2) {
    // 4366 is not in the list: the status clear leaves condition 11's timer running.
    const bool cleared = offset == 4348 || offset == 4352 || offset == 4364 || offset == 4368 || offset == 4376;
    EXPECT_EQ(psp_load_u16(PC + offset), cleared ? 0u : 3u) << offset;
  }
}

TEST_F(PlayerTimersTest, TheAilmentTickInterval) {
  struct Case {
    u32 flags;
    std::set<u32> skills;
    u32 interval;
  } cases[] = {
      {0x8000, {10}, 40}, {0x8000, {12}, 10}, {0x8000, {}, 20}, {0x8000, {10, 12}, 40},
      {0, {10}, 60},      {0, {12}, 15},      {0, {}, 30},      {0xFFFF7FFF, {10, 12}, 60},
  };
  for (const Case& c : cases) {
    psp_store_u32(PC + AILMENT_FLAGS, c.flags);
    skills = c.skills;
    // A value no case expects, so a skipped store cannot pass.
    psp_store_u16(PC + TICK_TIMER, 0xFFFF);
    reg(R_A0) = PC;
    run(gt::ailment_tick_reset::address);
    EXPECT_EQ(psp_load_u16(PC + TICK_TIMER), c.interval) << c.flags << " " << c.skills.size();
  }
}

}  // namespace
