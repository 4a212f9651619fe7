// The compiler's 64-bit left shift over the counts its callers use.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

// Calls the registered shift routine with a value split over a0 and a1 and a count in a2, then
// compares both result words, printing the count when one differs.
class U64ShiftTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
  }
};

TEST_F(U64ShiftTest, ShiftsBothWords) {
  struct Case {
    u32 low, high, count, v0, v1;
  };
  // Counts 0, 31, 32 and 63 sit at the edges of the routine's branches. For count 28, the high
  // word is 0xF0000000 from its own bits plus 0x0F000000 carried up from the low word.
  const Case cases[] = {
      {1, 0, 0, 1, 0},
      {1, 0, 1, 2, 0},
      {1, 0, 31, 0x80000000, 0},
      {1, 0, 32, 0, 1},
      {1, 0, 63, 0, 0x80000000},
      {0x12345678, 0x9ABCDEF0, 0, 0x12345678, 0x9ABCDEF0},
      {0x12345678, 0x9ABCDEF0, 4, 0x23456780, 0xABCDEF01},
      {0xF0000001, 0x0000000F, 28, 0x10000000, 0xFF000000},
      {0x89ABCDEF, 0xFFFFFFFF, 32, 0, 0x89ABCDEF},
      {0x89ABCDEF, 0x01234567, 40, 0, 0xABCDEF00},
  };
  for (const Case& c : cases) {
    reg(R_A0) = c.low;
    reg(R_A1) = c.high;
    reg(R_A2) = c.count;
    call(game::eboot::u64_shift_left::address);
    EXPECT_EQ(reg(R_V0), c.v0) << c.count;
    EXPECT_EQ(reg(R_V1), c.v1) << c.count;
  }
}

}  // namespace
