// Classification and sign routines against the host's own classification, on the stated edge
// patterns and random bit patterns.
#include <cmath>
#include <random>

#include "game/eboot/runtime_library/rtl_test_fixture.h"

namespace {

// Each routine gets raw bit patterns in registers and its answer is checked against the host's
// classification or a mask of the same bits. Doubles travel in pairs of integer registers, singles
// in f12 and f13. Fixed patterns around the limits are followed by random ones from a fixed seed,
// and results are compared as bits because a NaN never equals itself.
constexpr u32 COPYSIGN = 0x08807928;
constexpr u32 FABS = 0x08807948;
constexpr u32 ISINF = 0x08807bc8;
constexpr u32 ISNAN = 0x08807c00;
constexpr u32 COPYSIGNF = 0x08808150;
constexpr u32 FABSF = 0x0880824c;
constexpr u32 FINITEF = 0x0880825c;
constexpr u32 ISNANF = 0x08808364;

class ClassifyTest : public rtl_test::RtlTest {};

TEST_F(ClassifyTest, DoubleTestsAgreeWithTheHost) {
  std::mt19937_64 rng(7);
  // 0x7FF0000000000001 is a NaN only through its low word, while 0x7FEFFFFFFFFFFFFF is the largest
  // finite value, whose full low word must not make it look infinite.
  std::vector<u64> patterns = {0x7FF0000000000000ull, 0xFFF0000000000000ull, 0x7FEFFFFFFFFFFFFFull,
                               0x7FF0000000000001ull, 0x7FF0000100000000ull, 0xFFF8000000000000ull,
                               0, 0x8000000000000000ull, 1, 0x000FFFFFFFFFFFFFull};
  for (int i = 0; i < 300; ++i) {
    u64 bits = rng();
    if (i % 3 == 0) bits |= 0x7FF0000000000000ull;  // many infinities and NaNs
    patterns.push_back(bits);
  }
  for (u64 bits : patterns) {
    SCOPED_TRACE(testing::Message() << std::hex << bits);
    const double x = std::bit_cast<double>(bits);
    set_bits(R_A0, bits);
    call(ISINF);
    EXPECT_EQ(reg(R_V0), std::isinf(x) ? 1u : 0u);
    set_bits(R_A0, bits);
    call(ISNAN);
    EXPECT_EQ(reg(R_V0), std::isnan(x) ? 1u : 0u);
    set_bits(R_A0, bits);
    call(FABS);
    EXPECT_EQ(get_bits(R_V0), bits & ~(1ull << 63));
    set_bits(R_A0, 0x3FF0000000000000ull);
    set_bits(R_A2, bits);
    call(COPYSIGN);
    // 1.0 has a clear sign bit, so OR-ing in the donor's sign gives the whole expected pattern,
    // even for a NaN donor.
    EXPECT_EQ(get_bits(R_V0), 0x3FF0000000000000ull | (bits & (1ull << 63)));
  }
}

TEST_F(ClassifyTest, SingleTestsAgreeWithTheHostAndLeaveTheirBounds) {
  std::mt19937 rng(9);
  // 0x7F7FFFFF, 0x7F800000 and 0x7F800001 are neighbours: largest finite, infinity and first NaN.
  // An off-by-one bound would misjudge one of them.
  std::vector<u32> patterns = {0x80000000u, 0x7F7FFFFFu, 0x00000001u, 0x7F800000u, 0xFF800000u,
                               0x7F800001u, 0xFFC00000u, 0};
  for (int i = 0; i < 300; ++i) patterns.push_back(i % 3 == 0 ? rng() | 0x7F800000u : rng());
  for (u32 bits : patterns) {
    SCOPED_TRACE(testing::Message() << std::hex << bits);
    const f32 x = std::bit_cast<f32>(bits);
    set_float_bits(12, bits);
    call(FINITEF);
    EXPECT_EQ(reg(R_V0), std::isfinite(x) ? 1u : 0u);
    // The bound left in v1 is part of the checked result, as is the one from the NaN test below.
    EXPECT_EQ(reg(R_V1), 0x7F7FFFFFu);
    set_float_bits(12, bits);
    call(ISNANF);
    EXPECT_EQ(reg(R_V0), std::isnan(x) ? 1u : 0u);
    EXPECT_EQ(reg(R_V1), 0x7F800000u);
    set_float_bits(12, bits);
    call(FABSF);
    // The result is expected twice, in f0 and as an integer in v0.
    EXPECT_EQ(float_bits(0), bits & 0x7FFFFFFFu);
    EXPECT_EQ(reg(R_V0), bits & 0x7FFFFFFFu);
    set_float_bits(12, 0x3F800000u);
    set_float_bits(13, bits);
    call(COPYSIGNF);
    EXPECT_EQ(float_bits(0), 0x3F800000u | (bits & 0x80000000u));
    EXPECT_EQ(reg(R_V1), bits & 0x80000000u);
  }
}

}  // namespace
