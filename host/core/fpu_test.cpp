/*
 * Runs tables of operands through the compare and the divide and checks each answer exactly. The
 * compare returns its result, while the divide leaves its own in the global guest registers, so
 * those are reset before every row.
 */
#include "host/core/fpu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/core/guest_regs.h"

namespace {

constexpr f32 NaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 INF = std::numeric_limits<f32>::infinity();
// The smallest positive value: its rows fail if the host flushes denormals to zero, as 0 < DENORM
// would then be false.
constexpr f32 DENORM = std::numeric_limits<f32>::denorm_min();

TEST(FpuCompare, ConditionTable) {
  struct Case {
    u32 cond;
    f32 fs, ft;
    int want;
  };
  const Case CASES[] = {
      {2, NaN, NaN, 0},    {3, NaN, NaN, 1},    {1, NaN, NaN, 1},    {1, 1.0f, 2.0f, 0},
      {0, 1.0f, 1.0f, 0},  {8, NaN, 1.0f, 0},
      {4, -0.0f, 0.0f, 0}, {6, -0.0f, 0.0f, 1}, {2, -0.0f, 0.0f, 1}, {12, 0.0f, -0.0f, 0},
      {14, 2147483648.0f, 3e9f, 1},             {14, 2147483648.0f, NaN, 0},
      {5, NaN, 0.0f, 1},   {13, 1.0f, 0.5f, 0}, {7, 3.0f, 3.0f, 1},  {15, NaN, -INF, 1},
      {4, -INF, INF, 1},   {4, INF, INF, 0},    {6, INF, INF, 1},    {10, INF, -INF, 0},
      {4, 0.0f, DENORM, 1}, {4, -DENORM, 0.0f, 1}, {2, DENORM, DENORM, 1},
      {0x12, 1.0f, 1.0f, 1},  // only the low 4 bits count
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "cond " << c.cond << " fs " << c.fs << " ft " << c.ft);
    EXPECT_EQ(psp_fpu_compare(c.cond, c.fs, c.ft), c.want);
  }
}

TEST(MipsDivide, HardwareAnswersWithoutHostFault) {
  struct Case {
    s32 dividend, divisor;
    u32 lo, hi;
  };
  // Quotients truncate toward zero and the remainder takes the dividend's sign: -7 / 2 gives -3
  // and -1, since -3 * 2 - 1 = -7.
  const Case CASES[] = {
      {7, 0, 0xFFFFFFFFu, 7},
      {-7, 0, 1, static_cast<u32>(-7)},
      {0, 0, 0xFFFFFFFFu, 0},
      {INT32_MIN, -1, 0x80000000u, 0},
      {INT32_MIN, 0, 1, 0x80000000u},
      {-7, 2, static_cast<u32>(-3), static_cast<u32>(-1)},
      {7, -2, static_cast<u32>(-3), 1},
      {100, 7, 14, 2},  // 7 * 14 = 98
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.dividend << " / " << c.divisor);
    // No row expects this filler, so a path that leaves either register unwritten fails.
    guest_regs.lo = guest_regs.hi = 0xDEAD0001;
    mips_div_helper(c.dividend, c.divisor);
    EXPECT_EQ(guest_regs.lo, c.lo);
    EXPECT_EQ(guest_regs.hi, c.hi);
  }
}

}  // namespace
