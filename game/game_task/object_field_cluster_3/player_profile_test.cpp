// The profile: each class's column of the block (and none past class 5), the virtual operations
// in order, the level thresholds, the pair from +4584, and the two readers built on the block.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;

// The guest routines run on registers and guest memory, so the helpers write the character's
// fields, put PC in a0 and start the routine at its guest address. What it did is then read back
// from memory, from v0 and from the log of the two virtual steps.
class PlayerProfileTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    // Both steps log their name and a0, so one comparison of the log proves their order and that
    // each received the character.
    logged(VT_FN + 92 * 0x10, "step_a", {R_A0});
    logged(VT_FN + 96 * 0x10, "step_b", {R_A0});
  }
  // Sets the three inputs of the set-up: the class word at +4568, the halfword at +1056 and the
  // byte at +4584. The log is emptied first, so it holds this run alone.
  void apply(u32 profile, u32 power, u32 record_byte) {
    log.clear();
    psp_store_u32(PC + 4568, profile);
    psp_store_u16(PC + 1056, power);
    psp_store_u8(PC + 4584, record_byte);
    reg(R_A0) = PC;
    run(gt::player_profile_apply::address);
  }
  // Returns the whole of v0, so a negative row shows up sign-extended to 32 bits.
  u32 level_row() {
    reg(R_A0) = PC;
    run(gt::player_profile_level_get::address);
    return reg(R_V0);
  }
};

TEST_F(PlayerProfileTest, EachClassWritesItsColumn) {
  struct Case {
    u32 profile;
    u32 b4592, b4593, w4596, b4600, b4601, b4604, b4608, b4611, b4615, b4616, b4617, b4618;
  };
  // Class 5 expects the same values as class 4, because the routine clamps both to the last
  // column.
  const Case CASES[] = {
      {0, 50, 50, 500, 10, 40, 0, 4, 2, 5, 4, 2, 15},      {1, 35, 35, 375, 50, 20, 0, 8, 4, 8, 5, 5, 30},
      {2, 15, 15, 250, 70, 5, 100, 14, 16, 10, 7, 10, 60}, {3, 5, 5, 125, 80, 0, 100, 18, 24, 12, 8, 15, 70},
      {4, 1, 1, 0, 100, 0, 100, 22, 32, 15, 9, 20, 80},    {5, 1, 1, 0, 100, 0, 100, 22, 32, 15, 9, 20, 80},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.profile);
    // The fill covers +4592 to +4619, so a byte the routine skips still reads 0xA5 and a stray
    // write shows.
    for (u32 a = PC + 4592; a < PC + 4620; a += 4) psp_store_u32(a, 0xA5A5A5A5);
    apply(c.profile, 0, 0);
    EXPECT_EQ(psp_load_u8(PC + 4592), c.b4592);
    EXPECT_EQ(psp_load_u8(PC + 4593), c.b4593);
    EXPECT_EQ(psp_load_u16(PC + 4594), 0xA5A5u);  // never written
    EXPECT_EQ(psp_load_u32(PC + 4596), c.w4596);
    EXPECT_EQ(psp_load_u8(PC + 4600), c.b4600);
    EXPECT_EQ(psp_load_u8(PC + 4601), c.b4601);
    EXPECT_EQ(psp_load_u8(PC + 4604), c.b4604);
    EXPECT_EQ(psp_load_u8(PC + 4608), c.b4608);
    EXPECT_EQ(psp_load_u8(PC + 4611), c.b4611);
    EXPECT_EQ(psp_load_u8(PC + 4615), c.b4615);
    EXPECT_EQ(psp_load_u8(PC + 4616), c.b4616);
    EXPECT_EQ(psp_load_u8(PC + 4617), c.b4617);
    EXPECT_EQ(psp_load_u8(PC + 4618), c.b4618);
    // The block's last byte is +4618, so its neighbour must keep the fill.
    EXPECT_EQ(psp_load_u8(PC + 4619), 0xA5u);
  }
  // every byte of the third column, against the table
  apply(2, 0, 0);
  // Indexed from +4592. The two 0xA5 are the gap at +4594, still holding the fill from the loop
  // above, and 250, 0, 0, 0 is the little-endian word at +4596.
  const u32 THIRD[] = {15, 15, 0xA5, 0xA5, 250, 0, 0, 0, 70, 5, 90, 80, 100, 85, 20, 40, 14, 20,
                       8, 16, 8, 8, 85, 10, 7, 10, 60};
  for (u32 i = 0; i < 27; ++i) {
    SCOPED_TRACE(4592 + i);
    EXPECT_EQ(psp_load_u8(PC + 4592 + i), THIRD[i]);
  }
}

TEST_F(PlayerProfileTest, ClassPastFiveWritesNoBlockButTheRest) {
  // 0xFFFFFFFF checks that the class is compared unsigned; as a signed -1 it would pass the limit
  // of 5.
  for (u32 profile : {6u, 7u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(profile);
    for (u32 a = PC + 4592; a < PC + 4620; a += 4) psp_store_u32(a, 0xA5A5A5A5);
    // The pair starts with neither expected value, so both 100 and 0 must really be written.
    psp_store_u16(PC + 4336, 0xA5A5);
    // 200 lies between 151 and 300, giving level 1 and gauge level 2 + 1 = 3.
    apply(profile, 200, 1);
    for (u32 a = PC + 4592; a < PC + 4620; a += 4) EXPECT_EQ(psp_load_u32(a), 0xA5A5A5A5u);
    EXPECT_EQ(log, (std::vector<std::string>{"step_a " + num(PC), "step_b " + num(PC)}));
    EXPECT_EQ(psp_load_u8(PC + 4589), 1u);
    EXPECT_EQ(psp_load_u8(PC + 1522), 3u);
    EXPECT_EQ(psp_load_u8(PC + 4336), 100u);
    EXPECT_EQ(psp_load_u8(PC + 4337), 0u);
  }
}

TEST_F(PlayerProfileTest, LevelThresholdsAndThePair) {
  struct Case {
    u32 power, record_byte;
    u32 level, gauge_level, pair_a, pair_b, row;
  };
  // The cases sit on both sides of 151 and 301, and 0x8000 and 0xFFFF show that the halfword is
  // read unsigned. Record byte 2 behaves like 0: at level 2 its row is 8 + 2 - 5 = 5.
  const Case CASES[] = {
      {0, 1, 0, 2, 100, 0, 0},      {150, 1, 0, 2, 100, 0, 0},   {151, 1, 1, 3, 100, 0, 1},
      {300, 0, 1, 3, 0, 100, 4},    {301, 0, 2, 4, 0, 100, 5},   {0xFFFF, 2, 2, 4, 0, 100, 5},
      {0x8000, 1, 2, 4, 100, 0, 2}, {149, 0, 0, 2, 0, 100, 3},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.power << " record " << c.record_byte);
    apply(3, c.power, c.record_byte);
    EXPECT_EQ(log, (std::vector<std::string>{"step_a " + num(PC), "step_b " + num(PC)}));
    EXPECT_EQ(psp_load_u8(PC + 4589), c.level);
    EXPECT_EQ(psp_load_u8(PC + 1522), c.gauge_level);
    EXPECT_EQ(psp_load_u8(PC + 4336), c.pair_a);
    EXPECT_EQ(psp_load_u8(PC + 4337), c.pair_b);
    // Depends on the apply above, which stored the level at +4589 that the row is computed from.
    EXPECT_EQ(level_row(), c.row);
  }
}

TEST_F(PlayerProfileTest, LevelRowReadsTheLevelSigned) {
  struct Case {
    u32 record_byte, level, row;
  };
  // (base + level - 5) as a signed halfword: base 5 for +4584 = 1, else 8
  const Case CASES[] = {{1, 0, 0}, {1, 2, 2}, {0, 0, 3}, {3, 2, 5}, {1, 0xFF, 0xFFFFFFFF}, {0, 0x80, 0xFFFFFF83}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.record_byte << " " << c.level);
    // The level is poked in directly, since a set-up run can only produce 0, 1 or 2. 0xFF reads as
    // -1, so 5 - 1 - 5 = -1; 0x80 reads as -128, so 8 - 128 - 5 = -125, or 0xFFFFFF83.
    psp_store_u8(PC + 4584, c.record_byte);
    psp_store_u8(PC + 4589, c.level);
    EXPECT_EQ(level_row(), c.row);
  }
}

TEST_F(PlayerProfileTest, FlaggedChanceNeedsTheRecordFlag) {
  apply(4, 0, 0);
  // Every bit but the tested one is set, so a nonzero result here would mean the wrong mask.
  psp_store_u32(PC + 4576, ~0x1000000u);
  reg(R_A0) = PC;
  run(gt::player_flagged_byte4617_get::address);
  EXPECT_EQ(reg(R_V0), 0u);
  psp_store_u32(PC + 4576, 0x1000000);
  reg(R_A0) = PC;
  run(gt::player_flagged_byte4617_get::address);
  EXPECT_EQ(reg(R_V0), 20u);
  psp_store_u8(PC + 4617, 0xF0);  // signed: -16
  reg(R_A0) = PC;
  run(gt::player_flagged_byte4617_get::address);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFF0u);
}

}  // namespace
