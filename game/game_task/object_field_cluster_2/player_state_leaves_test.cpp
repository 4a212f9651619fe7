// The shared leaves: the sign of +4420, the latch's three answers and its single write, and
// the aim reset's three writes.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_test_fixture.h"

namespace {

namespace gt = game::game_task;

using PlayerStateLeavesTest = PcTest;

TEST_F(PlayerStateLeavesTest, Halfword4420PositiveIsASignedTest) {
  struct Case {
    u32 value, expected;
  };
  // The halfword is read as signed 16-bit: 0x7FFF is 32767 and answers 1, while 0x8000 is -32768
  // and answers 0, as zero does.
  const Case CASES[] = {{0, 0}, {1, 1}, {0x7FFF, 1}, {0x8000, 0}, {0xFFFF, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.value);
    // This word covers +4418 to +4421 and so overlaps the tested halfword; it must be stored
    // before the case value.
    psp_store_u32(PC + 4418, 0xFFFFFFFF);  // the neighbours stay out of the test
    psp_store_u16(PC + 4420, c.value);
    psp_store_u16(PC + 4422, 0xFFFF);
    reg(R_A0) = PC;
    run(gt::player_halfword4420_positive::address);
    EXPECT_EQ(reg(R_V0), c.expected);
  }
}

TEST_F(PlayerStateLeavesTest, LatchAnswersOnceThenRepeats) {
  struct Case {
    u32 value, seen, flags;
    u32 first, second, flags_after;
  };
  // Bit 0 of the flags is the latch: 0x80 becomes 0x81 on the first answer. A zero value answers 0
  // even when it equals the seen byte, because zero is tested first; {3, 3, 0} answers 255 and
  // leaves the bit clear.
  const Case CASES[] = {
      {3, 0, 0x80, 1, 255, 0x81},           {0, 0, 0x80, 0, 0, 0x80},
      {0, 0, 0xFFFFFFFE, 0, 0, 0xFFFFFFFE}, {3, 3, 0, 255, 255, 0},
      {255, 7, 0x1, 255, 255, 0x1},         {1, 0, 0xFFFFFFFE, 1, 255, 0xFFFFFFFF},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.value << " seen " << c.seen << " flags " << std::hex << c.flags);
    psp_store_u8(PC + 1382, c.value);
    psp_store_u8(PC + 1674, c.seen);
    psp_store_u32(PC + 4380, c.flags);
    reg(R_A0) = PC;
    run(gt::player_byte1382_latch::address);
    EXPECT_EQ(reg(R_V0), c.first);
    // The fields are not stored again, so the second run meets the flag the first one left.
    reg(R_A0) = PC;
    run(gt::player_byte1382_latch::address);
    EXPECT_EQ(reg(R_V0), c.second);
    EXPECT_EQ(psp_load_u32(PC + 4380), c.flags_after);
  }
}

TEST_F(PlayerStateLeavesTest, AimResetClearsOnlyItsFields) {
  // All ones beforehand make every cleared bit visible, in the three fields and beside them.
  for (u32 a = PC + 1376; a < PC + 1680; a += 4) psp_store_u32(a, 0xFFFFFFFF);
  reg(R_A0) = PC;
  run(gt::object_reset_1556::address);
  // Only bit 12 of the flag word is cleared.
  EXPECT_EQ(psp_load_u32(PC + 1556), ~0x1000u);
  EXPECT_EQ(psp_load_u8(PC + 1380), 0u);
  EXPECT_EQ(psp_load_u16(PC + 1664), 0u);
  // the bytes around the written ones are kept
  EXPECT_EQ(psp_load_u8(PC + 1379), 0xFFu);
  EXPECT_EQ(psp_load_u8(PC + 1381), 0xFFu);
  EXPECT_EQ(psp_load_u16(PC + 1662), 0xFFFFu);
  EXPECT_EQ(psp_load_u16(PC + 1666), 0xFFFFu);
}

}  // namespace
