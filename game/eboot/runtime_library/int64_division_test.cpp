// Unsigned 64-bit division and remainder against the host's on the documented cases and a
// random table over every path of the long division.
#include <gtest/gtest.h>

#include <random>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

constexpr u32 UDIVDI3 = 0x08904394;
constexpr u32 UMODDI3 = 0x089049a4;

// Runs the guest division routines through the register calling convention, with the bit-length
// table they read filled in by hand.
class Int64DivisionTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // The leading-zero count reads this table, so it must be filled before any division. Entry i
    // is the bit length of i: 255 gives 8, 1 gives 1. Zero has no defined __builtin_clz, so i | 1
    // stands in and the last term takes the extra 1 off, giving 0.
    for (u32 i = 0; i < 256; ++i) psp_store_u8(BIT_LENGTH_TABLE + i, static_cast<u8>(32 - __builtin_clz(i | 1) - (i == 0)));
  }
  u64 run(u32 routine, u64 n, u64 d) {
    reg(R_A0) = static_cast<u32>(n);
    reg(R_A1) = static_cast<u32>(n >> 32);
    reg(R_A2) = static_cast<u32>(d);
    reg(R_A3) = static_cast<u32>(d >> 32);
    call(routine);
    return reg(R_V0) | (static_cast<u64>(reg(R_V1)) << 32);
  }
};

TEST_F(Int64DivisionTest, DocumentedCases) {
  struct Case {
    u64 n, d, q, r;
  };
  // Between them the rows reach one-digit and two-digit quotients, a divisor whose top bit is
  // already set (0xFFFFFFFF, 1 << 63), and equal high words decided by the low words.
  const Case CASES[] = {
      {~0ull, 10, 0x1999999999999999, 5},
      {~0ull, 600000, 0x1BF647612F36, 351615},
      {0x0000000500000007, 1ull << 32, 5, 7},
      {0xFFFFFFFF00000000, 0xFFFFFFFF, 1ull << 32, 0},
      {1ull << 63, (1ull << 63) + 1, 0, 1ull << 63},
      {0x8000000000000123, 0x8000000000000123, 1, 0},
      {12345, 12345, 1, 0},
      {0, 7, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.n << " / " << c.d);
    EXPECT_EQ(run(UDIVDI3, c.n, c.d), c.q);
    EXPECT_EQ(run(UMODDI3, c.n, c.d), c.r);
  }
}

TEST_F(Int64DivisionTest, MatchesHostOnRandomTable) {
  std::mt19937_64 rng(2024);
  for (int i = 0; i < 20000; ++i) {
    const u64 n = rng() >> (rng() % 64);
    u64 d = rng() >> (rng() % 64);
    if (i % 4 == 0) d = n >> (rng() % 40);  // quotients of every size
    // A zero divisor is undefined in the host's own division, and n >> shift yields 0 whenever n
    // is short.
    if (d == 0) d = 1 + (rng() & 0xFFFF);
    SCOPED_TRACE(testing::Message() << std::hex << n << " / " << d);
    ASSERT_EQ(run(UDIVDI3, n, d), n / d);
    ASSERT_EQ(run(UMODDI3, n, d), n % d);
  }
}

}  // namespace
