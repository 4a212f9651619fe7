/*
 * Checks VFPU operations by placing operands in the shared guest_regs bank, calling a psp_vfpu_
 * operation on register codes and comparing the destination slots with expected bit patterns, or
 * within one ulp for the transcendental functions. The register bank, the condition code and the
 * prefixes are shared state: a prefix acts on the operation that follows it, so it has to be set
 * just before the call it is meant for. Table-driven tests reload their operands for each row, and
 * refill the sentinels where unwritten elements matter, because the previous row leaves its
 * results behind. Calls whose trace would clutter the output go through quietly(), while tests
 * that examine the text capture stderr themselves.
 */
#include "host/core/vfpu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/core/vfpu_bank.h"
#include "host/core/vfpu_test_support.h"

namespace {

using namespace vfpu_test;

using VfpuArith = VfpuFixture;
using VfpuReduce = VfpuFixture;
using VfpuCompare = VfpuFixture;
using VfpuUnary = VfpuFixture;
using VfpuConvert = VfpuFixture;
using VfpuRotate = VfpuFixture;
using VfpuConst = VfpuFixture;
using VfpuMatrix = VfpuFixture;

// Registers used throughout: s in column 0 of matrix 0 (slots 0-3), t in column 0 of matrix 1
// (slots 4-7), d in column 0 of matrix 2 (slots 8-11).
constexpr u32 VS = 0x00;
// Kept in a different matrix from VS and VD, so that a result written to VD cannot disturb an
// operand.
constexpr u32 VT = 0x04;
// The slot number is also hard-coded below, as guest_regs.v[8] and as sentinels 0xDEAD0008 to
// 0xDEAD000B. Moving VD means changing those too.
constexpr u32 VD = 0x08;

// Runs with the recorded operations' traces swallowed.
template <typename F>
void quietly(F f) {
  // GoogleTest allows one stderr capture at a time, so quietly() must not be nested or called
  // between a test's own CaptureStderr and GetCapturedStderr.
  testing::internal::CaptureStderr();
  f();
  // Fetching the text also ends the capture and restores stderr; the returned string is dropped on
  // purpose.
  testing::internal::GetCapturedStderr();
}

using binary_fn = void (*)(u32, u32, u32, u32);

// Runs each row at sizes 1 to 4 with all four source elements loaded. One table thus checks both
// the values and that an operation stops at its size.
TEST_F(VfpuArith, ElementwiseTable) {
  struct Case {
    const char* what;
    binary_fn op;
    std::array<u32, 4> s, t, want;
  };
  // A NaN that vmin or vmax passes through from an operand keeps these positive bits, whereas an
  // invalid operation such as inf - inf yields DEFAULT_NAN, whose sign bit is set. The rows keep
  // the two apart.
  const u32 qnan = 0x7FC00000;
  const Case CASES[] = {
      {"vadd", psp_vfpu_vadd, bits4({1, -0.0f, INF, FMAX}), bits4({2, -0.0f, -INF, FMAX}),
       {B(3), B(-0.0f), DEFAULT_NAN, B(INF)}},  // inf - inf is the default NaN; max + max overflows
      {"vadd denormals", psp_vfpu_vadd, bits4({DENORM, -DENORM, 0.1f, 1e-38f}), bits4({DENORM, DENORM, 0.2f, -1e-38f}),
       {2, 0, B(0.1f + 0.2f), 0}},
      {"vsub", psp_vfpu_vsub, bits4({1, 0.0f, INF, 5}), bits4({3, 0.0f, INF, -0.0f}),
       {B(-2), B(0.0f), DEFAULT_NAN, B(5)}},
      {"vmul", psp_vfpu_vmul, bits4({3, -0.0f, INF, 1e-30f}), bits4({-2, 5, 0, 1e-30f}),
       {B(-6), B(-0.0f), DEFAULT_NAN, 0}},  // inf * 0 is NaN; 1e-60 underflows to 0
      {"vdiv", psp_vfpu_vdiv, bits4({1, -1, 0, 1}), bits4({0, 0, 0, 3}),
       {B(INF), B(-INF), DEFAULT_NAN, B(1.0f / 3.0f)}},
      {"vmin", psp_vfpu_vmin, bits4({1, NaN, -0.0f, 2}), bits4({2, 1, 0.0f, NaN}),
       {B(1), B(1), B(0.0f), qnan}},  // s < t false with NaN: t; -0 < 0 false: t
      {"vmax", psp_vfpu_vmax, bits4({1, NaN, 0.0f, 2}), bits4({2, 1, -0.0f, NaN}),
       {B(2), B(1), B(-0.0f), qnan}},
      {"vsge", psp_vfpu_vsge, bits4({1, 2, NaN, -0.0f}), bits4({1, 3, 0, 0.0f}), bits4({1, 0, 0, 1})},
      {"vslt", psp_vfpu_vslt, bits4({1, 2, NaN, -INF}), bits4({1, 3, 0, 0}), bits4({0, 1, 0, 1})},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    for (u32 size = 1; size <= 4; ++size) {
      SCOPED_TRACE(testing::Message() << "size " << size);
      // Must be redone for each size: the run at size 3 would otherwise leave its result in
      // elements that the next row, at size 1, expects to find untouched.
      fill_sentinels();
      set_vec_bits(VS, 4, {c.s[0], c.s[1], c.s[2], c.s[3]});
      set_vec_bits(VT, 4, {c.t[0], c.t[1], c.t[2], c.t[3]});
      quietly([&] { c.op(VD, VS, VT, size); });
      // Reads all four elements whatever the size. At size 2, elements 2 and 3 must still hold
      // 0xDEAD000A and 0xDEAD000B.
      const std::array<u32, 4> got = get_vec(VD, 4);
      for (u32 i = 0; i < 4; ++i) {
        // Elements past the size keep the bank's sentinel.
        EXPECT_TRUE(same_bits(got[i], i < size ? c.want[i] : 0xDEAD0000u + 8 + i))
            << "element " << i << std::hex << " got 0x" << got[i];
      }
    }
  }
}

TEST_F(VfpuArith, ScaleReadsOneElementOfT) {
  set_vec(VS, 4, {1, 2, 3, 4});
  // The 100s would show up in the result if the scale were taken from any element of t but the
  // first.
  set_vec(VT, 4, {0.5f, 100, 100, 100});
  psp_vfpu_vscl(VD, VS, VT, 4);
  EXPECT_EQ(get_vec(VD, 4), bits4({0.5f, 1, 1.5f, 2}));
  psp_vfpu_set_prefix(VFPU_PREFIX_T, 0x1100);  // t element 0 becomes the constant 3
  // The prefix replaces the stored 0.5, so (1, 2, 3) times 3 gives (3, 6, 9).
  psp_vfpu_vscl(VD, VS, VT, 3);
  EXPECT_EQ(get_vec(VD, 3), bits4({3, 6, 9}));
}

TEST_F(VfpuArith, PrefixedOperationThroughAllThreePrefixes) {
  fill_sentinels();
  set_vec(VS, 4, {0.25f, -0.5f, 0.75f, 2});
  set_vec(VT, 4, {1, 1, 1, 1});
  // The low byte 0xE4 holds the two-bit selectors 0, 1, 2, 3, which leave the element order
  // unchanged; bit 16 is the negate flag of element 0.
  psp_vfpu_set_prefix(VFPU_PREFIX_S, 0x100E4);  // negate s element 0
  psp_vfpu_set_prefix(VFPU_PREFIX_T, 0x0F000);  // t all constant 0
  // The low bits hold a two-bit saturation mode per element, here 1, 1, 1, 0, and bit 11 is the
  // write mask of element 3.
  psp_vfpu_set_prefix(VFPU_PREFIX_D, 0x815);    // clamp 0..1 on 0-2, mask element 3
  quietly([] { psp_vfpu_vadd(VD, VS, VT, 4); });
  // The sums are -0.25, -0.5 and 0.75, since t counts as 0 and not as the stored 1; the clamp
  // turns the first two into +0. Element 3 would be 2 but is masked, so slot 11 keeps its
  // sentinel.
  EXPECT_EQ(get_vec(VD, 4), (std::array<u32, 4>{0, 0, B(0.75f), 0xDEAD0000u + 11}));
}

// Covers the operations that fold two vectors into one element. The fourth elements beyond a
// case's size are loaded too, so reading too far changes the sum.
TEST_F(VfpuReduce, DotAndFriends) {
  struct Case {
    const char* what;
    binary_fn op;
    u32 size;
    std::array<f32, 4> s, t;
    u32 want;
  };
  // vhdp takes the last element of s at the given size as 1, so the 99 there never counts: at size
  // 2, 3 * 2 + 1 * 0.5 = 6.5. In the order case, 1e8 + 1 rounds back to 1e8 in single precision,
  // -1e8 brings the sum to 0 and the final 1 survives; summing in double or in another order could
  // give 2.
  const Case CASES[] = {
      {"vdot.q", psp_vfpu_vdot, 4, {1, 2, 3, 4}, {5, 6, 7, 8}, B(70)},  // 5 + 12 + 21 + 32
      {"vdot.t", psp_vfpu_vdot, 3, {1, 2, 3, 4}, {5, 6, 7, 8}, B(38)},
      {"vdot single-precision order", psp_vfpu_vdot, 4, {1e8f, 1, -1e8f, 1}, {1, 1, 1, 1}, B(1)},  // the first 1 is lost
      {"vdot starts from +0", psp_vfpu_vdot, 1, {-0.0f, 0, 0, 0}, {1, 0, 0, 0}, B(0.0f)},  // 0 + -0 = +0
      {"vdot inf", psp_vfpu_vdot, 2, {INF, 1, 0, 0}, {0, 1, 0, 0}, DEFAULT_NAN},
      {"vhdp.q", psp_vfpu_vhdp, 4, {1, 2, 3, 99}, {4, 5, 6, 7}, B(39)},  // 4 + 10 + 18 + 7
      {"vhdp.p", psp_vfpu_vhdp, 2, {3, 99, 0, 0}, {2, 0.5f, 0, 0}, B(6.5f)},
      {"vhdp.s", psp_vfpu_vhdp, 1, {99, 0, 0, 0}, {-2, 0, 0, 0}, B(-2)},
      {"vdet", psp_vfpu_vdet, 2, {3, 4, 0, 0}, {2, 5, 0, 0}, B(7)},  // 3 * 5 - 2 * 4
      {"vdet zero", psp_vfpu_vdet, 2, {2, 4, 0, 0}, {3, 6, 0, 0}, B(0.0f)},  // 2 * 6 - 3 * 4
      {"vdet overflow", psp_vfpu_vdet, 2, {1e20f, 1e20f, 0, 0}, {1e20f, 1e20f, 0, 0}, DEFAULT_NAN},  // inf - inf
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    fill_sentinels();
    set_vec(VS, 4, {c.s[0], c.s[1], c.s[2], c.s[3]});
    set_vec(VT, 4, {c.t[0], c.t[1], c.t[2], c.t[3]});
    quietly([&] { c.op(VD, VS, VT, c.size); });
    EXPECT_TRUE(same_bits(B(guest_regs.v[8]), c.want)) << std::hex << B(guest_regs.v[8]);
    // Slot 9 directly follows the result, so a reduction that wrote its result across the vector
    // would overwrite this sentinel.
    EXPECT_EQ(B(guest_regs.v[9]), 0xDEAD0009u);  // one element written
  }

  fill_sentinels();
  set_vec(VS, 4, {0.5f, 0.25f, INF, 1});
  // At size 2 the sum is 0.5 + 0.25; the INF in element 2 must not be read until the size 4 call
  // below.
  quietly([] { psp_vfpu_vfad(VD, VS, 2); });
  EXPECT_EQ(guest_regs.v[8], 0.75f);
  quietly([] { psp_vfpu_vfad(VD, VS, 4); });
  EXPECT_EQ(guest_regs.v[8], INF);
}

TEST_F(VfpuReduce, CrossAndQuaternionProducts) {
  set_vec(VS, 4, {1, 2, 3, 4});
  set_vec(VT, 4, {5, 6, 7, 8});
  // vcrs gives only the first product of each cross-product component; vcrsp below subtracts the
  // second one from the same operands.
  quietly([] { psp_vfpu_vcrs(VD, VS, VT, 3); });
  EXPECT_EQ(get_vec(VD, 3), bits4({2 * 7, 3 * 5, 1 * 6}));  // the half product (s1 t2, s2 t0, s0 t1)

  quietly([] { psp_vfpu_vcrsp(VD, VS, VT, 3); });
  EXPECT_EQ(get_vec(VD, 3), bits4({2 * 7 - 3 * 6, 3 * 5 - 1 * 7, 1 * 6 - 2 * 5}));

  // Quaternions (x, y, z, w): i * j = k, j * i = -k, and a general product.
  struct Case {
    std::array<f32, 4> s, t, want;
  };
  const Case CASES[] = {
      {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}},
      {{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, -1, 0}},
      {{0, 0, 0, 1}, {1, 2, 3, 4}, {1, 2, 3, 4}},
      // r0 = 1*8 + 2*7 - 3*6 + 4*5 = 24; r1 = -1*7 + 2*8 + 3*5 + 4*6 = 48;
      // r2 = 1*6 - 2*5 + 3*8 + 4*7 = 48; r3 = -1*5 - 2*6 - 3*7 + 4*8 = -6
      {{1, 2, 3, 4}, {5, 6, 7, 8}, {24, 48, 48, -6}},
  };
  // Size 4 turns vcrsp from a cross product into a quaternion product. The two products of i and j
  // differ only in sign, so swapped operands would be caught.
  for (const Case& c : CASES) {
    set_vec(VS, 4, {c.s[0], c.s[1], c.s[2], c.s[3]});
    set_vec(VT, 4, {c.t[0], c.t[1], c.t[2], c.t[3]});
    quietly([] { psp_vfpu_vcrsp(VD, VS, VT, 4); });
    EXPECT_EQ(get_vec(VD, 4), bits4({c.want[0], c.want[1], c.want[2], c.want[3]}));
  }

  // vcrsp ignores source prefixes (but still consumes them).
  set_vec(VS, 4, {1, 0, 0, 0});
  set_vec(VT, 4, {0, 1, 0, 0});
  // Were this prefix applied, s would be all zeros and so would the product. The expected (0, 0,
  // 1) is the cross product of the stored x and y unit vectors.
  psp_vfpu_set_prefix(VFPU_PREFIX_S, 0xF000);
  quietly([] { psp_vfpu_vcrsp(VD, VS, VT, 3); });
  EXPECT_EQ(get_vec(VD, 3), bits4({0, 0, 1}));
  // Ignoring a prefix is not enough: left pending, it would change the operation that comes next.
  EXPECT_FALSE(vfpu_prefix_any());
}

TEST_F(VfpuReduce, OneComplementAndSign) {
  set_vec_bits(VS, 4, {B(0.25f), B(-1), 0xFFC00005, B(INF)});
  quietly([] { psp_vfpu_vocp(VD, VS, 4); });
  // The result is 1 - x, but a NaN keeps its payload and has its sign flipped: 0xFFC00005 becomes
  // 0x7FC00005. Returning the default NaN would fail here.
  EXPECT_EQ(get_vec(VD, 4), (std::array<u32, 4>{B(0.75f), B(2), 0x7FC00005, B(-INF)}));

  set_vec_bits(VS, 4, {B(-0.0f), B(1e-40f), B(-5), DEFAULT_NAN});
  quietly([] { psp_vfpu_vsgn(VD, VS, 4); });
  // Zeros and denormals of either sign give +0, checked as bits, so -0 would fail. A NaN is judged
  // by its sign bit: DEFAULT_NAN gives -1, and the positive NaN below gives 1.
  EXPECT_EQ(get_vec(VD, 4), bits4({0, 0, -1, -1}));
  set_vec_bits(VS, 4, {B(0.0f), B(-1e-40f), B(INF), 0x7FC00000});
  quietly([] { psp_vfpu_vsgn(VD, VS, 4); });
  EXPECT_EQ(get_vec(VD, 4), bits4({0, 0, 1, 1}));
}

// Tests one condition code at a time on a single element, with the NaN, signed zero and denormal
// cases that separate similar conditions.
TEST_F(VfpuCompare, ConditionTable) {
  struct Case {
    u32 cond;
    f32 s, t;
    bool want;
  };
  // Codes 0 to 7 compare s with t; of these only 4 (true) and 5 (not equal) hold when an operand
  // is NaN. Codes 8 to 11 look at s alone: zero, NaN, infinite, and NaN or infinite. Codes 12 to
  // 15 are their negations, in the same order. A denormal is not zero here, although vsgn treats
  // it as zero.
  const Case CASES[] = {
      {0, 1, 1, false},      {1, 1, 1, true},      {1, NaN, NaN, false},  {1, -0.0f, 0.0f, true},
      {2, 1, 2, true},       {2, 2, 2, false},     {2, NaN, 2, false},    {2, 1, NaN, false},
      {3, 2, 2, true},       {3, NaN, 2, false},   {4, NaN, NaN, true},   {5, 1, 2, true},
      {5, 1, 1, false},      {5, NaN, NaN, true},  {5, 0.0f, -0.0f, false},
      {6, 2, 2, true},       {6, NaN, 0, false},   {7, 3, 2, true},       {7, 2, NaN, false},
      {8, -0.0f, 5, true},   {8, 0.0f, 5, true},   {8, NaN, 5, false},    {8, DENORM, 5, false},
      {9, NaN, 0, true},     {9, INF, 0, false},   {10, -INF, 0, true},   {10, NaN, 0, false},
      {11, NaN, 0, true},    {11, INF, 0, true},   {11, FMAX, 0, false},  {12, 0.0f, 0, false},
      {12, NaN, 0, true},    {12, DENORM, 0, true}, {13, NaN, 0, false},  {13, INF, 0, true},
      {14, INF, 0, false},   {14, NaN, 0, true},   {15, NaN, 0, false},   {15, INF, 0, false},
      {15, FMAX, 0, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "cond " << c.cond << " s " << c.s << " t " << c.t);
    // Cleared because a compare leaves the bits outside its size alone, and the check below covers
    // the whole register.
    guest_regs.vfpu_cc = 0;
    set_vec(VS, 1, {c.s});
    set_vec(VT, 1, {c.t});
    psp_vfpu_vcmp(c.cond, VS, VT, 1);
    // A single element: bit 0, and any/all follow it.
    EXPECT_EQ(guest_regs.vfpu_cc, c.want ? 0x31u : 0u);
  }
}

TEST_F(VfpuCompare, BitsAnyAllAndTheUntouchedBits) {
  set_vec(VS, 3, {1, NaN, 3});
  set_vec(VT, 3, {2, 0, 3});
  // Stays set through the next four compares, which shows that they replace only bits 0 to 2 plus
  // the any and all bits.
  guest_regs.vfpu_cc = 0x08;  // bit 3 lies outside a size-3 compare
  // Less-than holds for 1 < 2 only; NaN < 0 and 3 < 3 are both false.
  psp_vfpu_vcmp(2, VS, VT, 3);
  EXPECT_EQ(guest_regs.vfpu_cc, 0x08u | 0x01u | 0x10u);  // bit 0, any, not all
  // Not-equal holds for 1 and 2 and also for NaN and 0, but not for 3 and 3, so bits 0 and 1 are
  // set.
  psp_vfpu_vcmp(5, VS, VT, 3);
  EXPECT_EQ(guest_regs.vfpu_cc, 0x08u | 0x03u | 0x10u);
  psp_vfpu_vcmp(4, VS, VT, 3);
  EXPECT_EQ(guest_regs.vfpu_cc, 0x08u | 0x07u | 0x30u);
  psp_vfpu_vcmp(0, VS, VT, 3);
  EXPECT_EQ(guest_regs.vfpu_cc, 0x08u);

  guest_regs.vfpu_cc = 0x0F;
  psp_vfpu_vcmp(0, VS, VT, 2);  // size 2 keeps bits 2 and 3
  EXPECT_EQ(guest_regs.vfpu_cc, 0x0Cu);

  // The prefixes apply to both operands and are consumed.
  psp_vfpu_set_prefix(VFPU_PREFIX_S, 0xF000);  // s all 0
  psp_vfpu_set_prefix(VFPU_PREFIX_T, 0xF000);
  psp_vfpu_vcmp(1, VS, VT, 3);
  // With both operands replaced by 0, all three elements are equal: 0x07 plus any and all (0x30).
  // The stored values would match in element 2 only. The mask leaves out bit 3, which size 3 does
  // not write.
  EXPECT_EQ(guest_regs.vfpu_cc & 0x37u, 0x37u);
  EXPECT_FALSE(vfpu_prefix_any());
}

// Covers both forms of vcmov: a mask with one condition bit per element, and a single bit that
// moves the whole vector or none of it.
TEST_F(VfpuCompare, ConditionalMove) {
  struct Case {
    const char* what;
    u32 cc;
    // Bits 16 to 18 select the condition: 0 to 5 name one bit of vfpu_cc, 6 means bit i decides
    // element i. Bit 19 inverts the test. With cc 0x05 and selector 6, elements 0 and 2 are moved;
    // inverted, elements 1 and 3.
    u32 word;
    std::array<f32, 4> want;
  };
  // s = (1, 2, 3, 4), vd before = (10, 20, 30, 40)
  const Case CASES[] = {
      {"per element, bits 0b0101", 0x05, 6u << 16, {1, 20, 3, 40}},
      {"per element, inverted", 0x05, (6u << 16) | (1u << 19), {10, 2, 30, 4}},
      {"bit 2 set: all", 0x04, 2u << 16, {1, 2, 3, 4}},
      {"bit 1 clear: none", 0x04, 1u << 16, {10, 20, 30, 40}},
      {"bit 1 clear, inverted: all", 0x04, (1u << 16) | (1u << 19), {1, 2, 3, 4}},
      {"any bit (4)", 0x10, 4u << 16, {1, 2, 3, 4}},
      {"all bit (5) clear", 0x10, 5u << 16, {10, 20, 30, 40}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    set_vec(VS, 4, {1, 2, 3, 4});
    // The old destination has to be restored for each case, as the elements that are not moved are
    // part of the expected result.
    set_vec(VD, 4, {10, 20, 30, 40});
    guest_regs.vfpu_cc = c.cc;
    quietly([&] { psp_vfpu_vcmov(VD, VS, 4, c.word); });
    EXPECT_EQ(get_vec(VD, 4), bits4({c.want[0], c.want[1], c.want[2], c.want[3]}));
  }
}

// Exercises codes 0 to 19 one element at a time, with the zeros, infinities, NaNs and out-of-range
// inputs where they depart from the plain mathematical function.
TEST_F(VfpuUnary, CodeTable) {
  struct Case {
    u32 op;
    f32 x;
    u32 want;
  };
  // Angles count in quarter turns, so code 8 of 1 is 1 and code 17 of 1 is 1. Code 11 scales a
  // natural logarithm to base 2. Codes 3 and 4 return 0 and 1 even for NaN, and codes 6 and 7 take
  // a negative input as if its root were +0. Code 18 leaves integer bits in the register and code
  // 19 reads its input as integer bits, hence F().
  const Case CASES[] = {
      {0, -3, B(-3)},          {1, -3, B(3)},             {1, -0.0f, B(0.0f)},    {2, 0.0f, B(-0.0f)},
      {3, NaN, B(0.0f)},       {4, NaN, B(1)},            {5, 4, B(0.25f)},       {5, -0.0f, B(-INF)},
      {6, 4, B(0.5f)},         {6, -1, B(INF)},           {6, 0.0f, B(INF)},      {7, 4, B(2)},
      {7, -1, B(0.0f)},        {7, -0.0f, B(0.0f)},       {7, INF, B(INF)},       {8, 1, B(1)},
      {8, 0, B(0.0f)},         {9, 0, B(1)},              {10, 3, B(8)},          {10, -INF, B(0.0f)},
      {11, 8, B(std::log(8.0f) * 1.442695f)},             {11, 0, B(-INF)},       {11, -1, DEFAULT_NAN},
      {12, -0.5f, B(0.0f)},    {12, 0.5f, B(0.5f)},       {12, 2, B(1)},          {12, -INF, B(0.0f)},
      {12, NaN, 0x7FC00000},   {13, -2, B(-1)},           {13, 0.25f, B(0.25f)},  {13, 7, B(1)},
      {13, NaN, 0x7FC00000},   {14, 4, B(-0.25f)},        {14, 0.0f, B(-INF)},    {15, 1, B(-1)},
      {16, 2, B(0.25f)},       {16, INF, B(0.0f)},        {17, 1, B(1)},          {17, 0.5f, B(std::asin(0.5f) * 0.63661975f)},
      {17, 2, 0x7FC00000},     {18, -2.7f, 0xFFFFFFFE},   {18, 3e9f, 0x7FFFFFFF}, {18, NaN, 0x7FFFFFFF},
      {19, F(0xFFFFFFFD), B(-3)}, {19, F(0x00000010), B(16)},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "op " << c.op << " x " << c.x);
    set_vec(VS, 1, {c.x});
    psp_vfpu_vunary(c.op, VD, VS, 1);
    const u32 got = B(guest_regs.v[8]);
    // Masking off the sign and the payload accepts a NaN of either sign here, as the sign may
    // differ between a computed NaN and one passed through.
    if ((c.want & 0x7FC00000u) == 0x7FC00000u) {
      EXPECT_EQ(got & 0x7FC00000u, 0x7FC00000u) << std::hex << got;  // any quiet NaN
    } else {
      EXPECT_EQ(got, c.want) << std::hex << got;
    }
  }
}

TEST_F(VfpuUnary, TranscendentalsWithinOneUlpOfDouble) {
  // Each result against the same function in double precision on the same single-precision
  // argument, then rounded: glibc's single functions are within one ulp of that.
  const f32 XS[] = {-3.75f, -1.0f, -0.5f, -0.001f, 0.0f, 0.1f, 0.3333f, 0.5f, 0.9999f, 1.5f, 2.0f, 7.25f, 100.0f};
  for (f32 x : XS) {
    struct Want {
      u32 op;
      f64 value;
      bool defined;
    };
    // The product is rounded to single before widening. Multiplying in double would give the
    // oracle a slightly different angle, and near a zero of sine that alone costs far more than
    // one ulp.
    const f64 arg = static_cast<f64>(x * 1.5707964f);
    // Codes 16, 11 and 17 keep the intermediate rounding to single before the last division or
    // multiplication; rounding only once at the end could differ from the tested result by an
    // extra ulp.
    const Want WANTS[] = {
        {8, std::sin(arg), true},
        {9, std::cos(arg), true},
        {15, -std::sin(arg), true},
        {10, std::exp2(static_cast<f64>(x)), true},
        {16, static_cast<f64>(1.0f / static_cast<f32>(std::exp2(static_cast<f64>(x)))), true},
        {11, static_cast<f64>(static_cast<f32>(std::log(static_cast<f64>(x))) * 1.442695f), x > 0},
        {17, static_cast<f64>(static_cast<f32>(std::asin(static_cast<f64>(x))) * 0.63661975f), std::fabs(x) <= 1},
    };
    for (const Want& w : WANTS) {
      // Logarithms of x <= 0 and arcsines beyond 1 have no finite reference value to measure an
      // ulp distance from; CodeTable covers such inputs.
      if (!w.defined) continue;
      SCOPED_TRACE(testing::Message() << "op " << w.op << " x " << x);
      set_vec(VS, 1, {x});
      psp_vfpu_vunary(w.op, VD, VS, 1);
      const f32 want = static_cast<f32>(w.value);
      const f32 got = guest_regs.v[8];
      // At x = 2 the angle is pi rounded to single, whose sine is about -8.7e-8, not 0. An
      // absolute tolerance is used for results this small.
      if (std::fabs(want) < 1e-6f) {
        EXPECT_NEAR(got, want, 1e-7f);  // near a zero of sine the ulp is meaningless
      } else {
        EXPECT_LE(ulp_distance(got, want), 1u) << got << " vs " << want;
      }
    }
  }
}

// Calls vfpu_sqrt directly, without registers or prefixes, and expects correctly rounded bits at
// both ends of the float range. Negative inputs and -0 give +0 instead of NaN or -0.
TEST_F(VfpuUnary, SquareRootTable) {
  struct Case {
    f32 x;
    u32 want;
  };
  const Case CASES[] = {
      {4, B(2)},
      {-1, B(0.0f)},
      {0.0f, B(0.0f)},
      {-0.0f, B(0.0f)},
      {-INF, B(0.0f)},
      {INF, B(INF)},
      {2, 0x3FB504F3},            // sqrt(2) correctly rounded
      {1e-30f, B(1e-15f)},        // tiny inputs: the plain Newton run from x stops near 6e-8
      {DENORM, 0x1A3504F3},       // sqrt(2^-149) = 2^-74.5
      {FMAX, 0x5F7FFFFF},         // huge inputs: the plain Newton run stops far short
      {1e30f, B(1e15f)},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "x " << c.x);
    EXPECT_EQ(B(vfpu_sqrt(c.x)), c.want) << std::hex << B(vfpu_sqrt(c.x));
  }
  // Kept out of the table, which compares exact bits; here any NaN will do.
  EXPECT_TRUE(std::isnan(vfpu_sqrt(NaN)));
}

TEST_F(VfpuUnary, BadCodeTrapsAndIntegerResultsIgnoreSaturation) {
  set_vec(VS, 4, {-2.5f, 7.9f, -1, 1});
  set_vec(VD, 4, {9, 9, 9, 9});
  testing::internal::CaptureStderr();
  // Set only to prove that a trapped operation still consumes its prefixes, as checked below.
  psp_vfpu_set_prefix(VFPU_PREFIX_D, 0x55);
  psp_vfpu_vunary(20, VD, VS, 4);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "tarrow: VFPU vunary at 0x00000000 not implemented\n");
  // A trap leaves the destination as it was.
  EXPECT_EQ(get_vec(VD, 4), bits4({9, 9, 9, 9}));
  EXPECT_FALSE(vfpu_prefix_any());

  psp_vfpu_set_prefix(VFPU_PREFIX_D, 0x255);  // clamp all, mask element 1
  quietly([] { psp_vfpu_vunary(18, VD, VS, 4); });
  // -2.5 truncates to -2, 7.9 is masked so the old 9 stays, and -1 and 1 convert exactly. The
  // integer bits must bypass the clamp: read as a float, 0xFFFFFFFE is a NaN. The write mask still
  // applies.
  EXPECT_EQ(get_vec(VD, 4), (std::array<u32, 4>{0xFFFFFFFE, B(9), 0xFFFFFFFF, 1}));
}

// The input is multiplied by 2^scale, rounded once in the code's direction, and saturated to the
// 32-bit signed range. NaN of either sign gives 0x7FFFFFFF, unlike -inf, which gives 0x80000000.
TEST_F(VfpuConvert, FloatToIntAgainstExactOracle) {
  // Expected values from exact rational arithmetic (Python fractions): per input, codes 18
  // (truncate), 20 (nearest, ties to even), 21 (up), 22 (down).
  struct Case {
    u32 x;
    u32 scale;
    // One result per rounding code, in the order of CODES below; the two must be changed together.
    // For -2.5 the columns are -2, -2, -2 and -3.
    u32 want[4];
  };
  const Case CASES[] = {
      {0x40200000u, 0, {0x00000002u, 0x00000002u, 0x00000003u, 0x00000002u}},   // 2.5
      {0x40600000u, 0, {0x00000003u, 0x00000004u, 0x00000004u, 0x00000003u}},   // 3.5
      {0xC0200000u, 0, {0xFFFFFFFEu, 0xFFFFFFFEu, 0xFFFFFFFEu, 0xFFFFFFFDu}},   // -2.5
      {0xC0600000u, 0, {0xFFFFFFFDu, 0xFFFFFFFCu, 0xFFFFFFFDu, 0xFFFFFFFCu}},   // -3.5
      {0x3F000000u, 0, {0x00000000u, 0x00000000u, 0x00000001u, 0x00000000u}},   // 0.5
      {0x3FC00000u, 0, {0x00000001u, 0x00000002u, 0x00000002u, 0x00000001u}},   // 1.5
      {0xBF000000u, 0, {0x00000000u, 0x00000000u, 0x00000000u, 0xFFFFFFFFu}},   // -0.5
      {0x80000000u, 0, {0x00000000u, 0x00000000u, 0x00000000u, 0x00000000u}},   // -0.0
      {0x4EFFFFFFu, 0, {0x7FFFFF80u, 0x7FFFFF80u, 0x7FFFFF80u, 0x7FFFFF80u}},   // 2147483520
      {0x4F000000u, 0, {0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu}},   // 2^31
      {0xCF000000u, 0, {0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u}},   // -2^31
      {0xCF000001u, 0, {0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u}},   // -2147483904
      {0x4F32D05Eu, 0, {0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu}},   // 3e9
      {0xCF32D05Eu, 0, {0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u}},   // -3e9
      {0x3FA00000u, 1, {0x00000002u, 0x00000002u, 0x00000003u, 0x00000002u}},   // 1.25 * 2
      {0x3F333333u, 4, {0x0000000Bu, 0x0000000Bu, 0x0000000Cu, 0x0000000Bu}},   // 0.7 * 16
      {0x42F6E979u, 8, {0x00007B74u, 0x00007B75u, 0x00007B75u, 0x00007B74u}},   // 123.456 * 256
      {0x3F800000u, 31, {0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu}},  // 1.0 * 2^31
      {0xBF800000u, 31, {0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u}},  // -1.0 * 2^31
      {0x3F7FFFFFu, 31, {0x7FFFFF80u, 0x7FFFFF80u, 0x7FFFFF80u, 0x7FFFFF80u}},  // 0.99999994 * 2^31
      {0xBE99999Au, 0, {0x00000000u, 0x00000000u, 0x00000000u, 0xFFFFFFFFu}},   // -0.3
      {0xBFD9999Au, 0, {0xFFFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFFu, 0xFFFFFFFEu}},   // -1.7
      {0x3FC00000u, 1, {0x00000003u, 0x00000003u, 0x00000003u, 0x00000003u}},   // 1.5 * 2
      {0x00000001u, 0, {0x00000000u, 0x00000000u, 0x00000001u, 0x00000000u}},   // smallest denormal
      {0x80000001u, 0, {0x00000000u, 0x00000000u, 0x00000000u, 0xFFFFFFFFu}},   // its negative
      {0x00000001u, 31, {0x00000000u, 0x00000000u, 0x00000001u, 0x00000000u}},
      {0x7F800000u, 0, {0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu}},   // inf
      {0xFF800000u, 0, {0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u}},   // -inf
      {0x7FC00000u, 0, {0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu}},   // NaN
      {0xFFC00001u, 5, {0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu}},   // negative NaN
      {0x7F7FFFFFu, 0, {0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu}},   // largest float
  };
  // Code 19 is missing because it converts the other way, from integer to float;
  // IntToFloatWithScale covers it.
  const u32 CODES[4] = {18, 20, 21, 22};
  for (const Case& c : CASES) {
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(testing::Message() << std::hex << "x 0x" << c.x << std::dec << " scale " << c.scale
                                      << " code " << CODES[k]);
      // Testing the helper first separates a rounding error from one in how the operation reads,
      // scales or writes its lanes.
      EXPECT_EQ(static_cast<u32>(vfpu_float_to_int(F(c.x), c.scale, CODES[k])), c.want[k]);
      // The same through the operation, at every lane of a quad.
      set_vec_bits(VS, 4, {c.x, c.x, c.x, c.x});
      psp_vfpu_vcvt(CODES[k], VD, VS, 4, c.scale);
      EXPECT_EQ(get_vec(VD, 4), (std::array<u32, 4>{c.want[k], c.want[k], c.want[k], c.want[k]}));
    }
  }
}

TEST_F(VfpuConvert, IntToFloatWithScale) {
  struct Case {
    u32 bits, scale, want;
  };
  // Exact value i * 2^-scale, rounded once to single precision (ties to even).
  const Case CASES[] = {
      {0x00010000, 16, 0x3F800000},  // 65536 / 65536 = 1
      {0x7FFFFFFF, 0, 0x4F000000},   // rounds up to 2^31
      {0x80000000, 0, 0xCF000000},   // -2^31
      {0x01000001, 0, 0x4B800000},   // 16777217: tie, to even 16777216
      {0x01000003, 0, 0x4B800002},   // 16777219: tie, to even 16777220
      {0xFFFFFFFF, 31, 0xB0000000},  // -2^-31
      {0xFFFFFFFF, 0, 0xBF800000},   // -1
      {0x00000003, 1, 0x3FC00000},   // 1.5
      {0x00000000, 7, 0x00000000},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << "0x" << c.bits << std::dec << " scale " << c.scale);
    set_vec_bits(VS, 1, {c.bits});
    psp_vfpu_vcvt(19, VD, VS, 1, c.scale);
    EXPECT_EQ(B(guest_regs.v[8]), c.want);
  }

  // vi2f results are floats, so the d prefix saturates them.
  set_vec_bits(VS, 2, {0x00000005, 0xFFFFFFFB});
  // Mode 3 clamps to -1..1, so the integers 5 and -5 become 1 and -1. This is the opposite of the
  // float-to-integer codes, whose results are not saturated.
  psp_vfpu_set_prefix(VFPU_PREFIX_D, 0x0F);  // modes 3, 3
  quietly([] { psp_vfpu_vcvt(19, VD, VS, 2, 0); });
  EXPECT_EQ(get_vec(VD, 2), bits4({1, -1}));

  testing::internal::CaptureStderr();
  // 17 and 23 lie just outside the accepted codes 18 to 22. Although 17 is a valid vunary code,
  // vcvt must trap on it.
  psp_vfpu_vcvt(17, VD, VS, 2, 0);
  psp_vfpu_vcvt(23, VD, VS, 2, 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "tarrow: VFPU vcvt at 0x00000000 not implemented\ntarrow: VFPU vcvt at 0x00000000 not implemented\n");
}

// The low two bits of imm give the cosine's element, the next two the sine's, and bit 4 negates
// the sine. The other elements are 0, unless both positions are equal: then the sine fills all
// elements but the cosine's.
TEST_F(VfpuRotate, RotationRows) {
  struct Case {
    const char* what;
    f32 angle;
    u32 imm;
    u32 size;
    std::array<f32, 4> want;
  };
  // The angle is in quarter turns, so 0.5 is 45 degrees. The single-precision product is the same
  // one that the expected bits depend on.
  const f32 c45 = std::cos(0.5f * 1.5707964f);
  const f32 s45 = std::sin(0.5f * 1.5707964f);
  // For example, 0x18 is binary 1 10 00: negate, sine in 2, cosine in 0. 0x1A is 1 10 10: both in
  // 2, so the cosine takes element 2 and the negated sine fills 0 and 1.
  const Case CASES[] = {
      {"cos in 0, -sin in 2", 0.5f, 0x18, 4, {c45, 0, -s45, 0}},
      {"cos and sin both in 1", 0.5f, 0x05, 4, {s45, c45, s45, s45}},
      {"pair: cos, sin", 0.5f, 0x04, 2, {c45, s45, 0, 0}},
      {"pair: sin, cos", 1.0f, 0x01, 2, {1, std::cos(1.5707964f), 0, 0}},
      {"triple, sine and cosine in 2, negated", 0.5f, 0x1A, 3, {-s45, -s45, c45, 0}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    fill_sentinels();
    guest_regs.v[vfpu_single_slot(0x10)] = c.angle;  // matrix 4, apart from the destination
    quietly([&] { psp_vfpu_vrot(VD, 0x10, c.size, c.imm); });
    const std::array<u32, 4> got = get_vec(VD, 4);
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(got[i], i < c.size ? B(c.want[i]) : 0xDEAD0000u + 8 + i) << "element " << i;
    }
  }
}

TEST_F(VfpuRotate, PrefixAndOverlap) {
  // The s prefix picks the sine's angle (swizzle, abs, constant; not negate); the cosine keeps
  // the register's own value.
  guest_regs.v[vfpu_single_slot(0x10)] = -0.5f;
  psp_vfpu_set_prefix(VFPU_PREFIX_S, 0x100 | 0x10000);  // abs, negate ignored
  quietly([] { psp_vfpu_vrot(VD, 0x10, 2, 0x04); });
  // The sine is that of +0.5: abs was applied to -0.5 and the negate was dropped. With the negate
  // in effect it would come out negative.
  EXPECT_EQ(get_vec(VD, 2), bits4({std::cos(-0.5f * 1.5707964f), std::sin(0.5f * 1.5707964f)}));

  psp_vfpu_set_prefix(VFPU_PREFIX_S, 0x1001);  // constant 1: sine of a quarter turn
  quietly([] { psp_vfpu_vrot(VD, 0x10, 2, 0x04); });
  // The sine now ignores the register entirely, while the cosine still uses the stored -0.5.
  EXPECT_EQ(get_vec(VD, 2), bits4({std::cos(-0.5f * 1.5707964f), 1}));

  // The d prefix cannot saturate or mask the cosine element.
  psp_vfpu_set_prefix(VFPU_PREFIX_D, 0x3FF);  // mask 0, 1; saturate all
  set_vec(VD, 4, {9, 9, 9, 9});
  quietly([] { psp_vfpu_vrot(VD, 0x10, 4, 0x04); });  // cos in 0, sin in 1
  // Element 1, the sine, is masked and keeps the old 9. Element 0 is masked as well, yet the
  // cosine is written.
  EXPECT_EQ(get_vec(VD, 4), bits4({std::cos(-0.5f * 1.5707964f), 9, 0, 0}));

  // vs inside vd (same matrix, element 1): the cosine is taken of the value placed there.
  guest_regs.v[vfpu_single_slot(0x28)] = 0.5f;  // row 1 of column 0, matrix 2: element 1 of 0x08
  const f32 s45 = std::sin(0.5f * 1.5707964f);
  // The sine goes into element 1 first and overwrites the angle, and only then is the cosine's
  // angle read. Reading the angle once up front would give cos(45 degrees) and fail, so the order
  // of the two steps matters.
  quietly([] { psp_vfpu_vrot(0x08, 0x28, 4, 0x04); });
  EXPECT_EQ(get_vec(0x08, 4), bits4({std::cos(s45 * 1.5707964f), s45, 0, 0}));
}

TEST_F(VfpuConst, ConstantsAndIdentityRows) {
  // Stored as bits, so that the comparison does not depend on how a decimal literal is rounded.
  // The index into the table is the constant number passed to vcst.
  const u32 TABLE[20] = {0x00000000, 0x7F7FFFFF, 0x3FB504F3, 0x3F3504F3, 0x3F906EBB, 0x3F22F983, 0x3EA2F984,
                         0x3F490FDB, 0x3FC90FDB, 0x40490FDB, 0x402DF854, 0x3FB8AA3B, 0x3EDE5BD9, 0x3F317218,
                         0x40135D8E, 0x40C90FDB, 0x3F060A92, 0x3E9A209B, 0x40549A78, 0x3F5DB3D7};
  // Cross-check a few against their definitions, rounded to single precision.
  EXPECT_EQ(TABLE[2], B(static_cast<f32>(std::sqrt(2.0))));
  EXPECT_EQ(TABLE[9], B(static_cast<f32>(M_PI)));
  EXPECT_EQ(TABLE[10], B(static_cast<f32>(M_E)));
  EXPECT_EQ(TABLE[14], B(static_cast<f32>(std::log(10.0))));
  EXPECT_EQ(TABLE[19], B(static_cast<f32>(std::sqrt(3.0) / 2)));
  for (u32 k = 0; k < 20; ++k) {
    SCOPED_TRACE(k);
    psp_vfpu_vcst(VD, k, 4);
    EXPECT_EQ(get_vec(VD, 4), (std::array<u32, 4>{TABLE[k], TABLE[k], TABLE[k], TABLE[k]}));
  }
  // A constant number past the end of the table writes zeros; it does not trap or leave the old
  // contents.
  psp_vfpu_vcst(VD, 25, 4);
  EXPECT_EQ(get_vec(VD, 4), bits4({0, 0, 0, 0}));
  psp_vfpu_set_prefix(VFPU_PREFIX_D, 0x0E00 | 0x1);  // clamp element 0 to 0..1, write only it
  // Constant 9 is pi, which the clamp to 0..1 turns into exactly 1.
  psp_vfpu_vcst(VD, 9, 4);
  quietly([] {});
  EXPECT_EQ(B(guest_regs.v[8]), B(1));

  struct Case {
    u32 vd, size;
    std::array<f32, 4> want;
  };
  // The position of the 1 comes from the register code itself: vd & 3 at sizes 3 and 4, vd & 1 at
  // size 2. So 0x0A puts it in element 2 at size 3, but in element 0 at size 2.
  const Case ROWS[] = {
      {0x08, 4, {1, 0, 0, 0}}, {0x09, 4, {0, 1, 0, 0}}, {0x0B, 4, {0, 0, 0, 1}},
      {0x0A, 2, {1, 0, 0, 0}},  // vd & 1 at size 2
      {0x0B, 2, {0, 1, 0, 0}}, {0x0A, 3, {0, 0, 1, 0}},
  };
  for (const Case& c : ROWS) {
    SCOPED_TRACE(testing::Message() << "vd 0x" << std::hex << c.vd << " size " << c.size);
    psp_vfpu_vidt(c.vd, c.size);
    const std::array<u32, 4> got = get_vec(c.vd, c.size);
    for (u32 i = 0; i < c.size; ++i) EXPECT_EQ(got[i], B(c.want[i])) << "element " << i;
  }
}

// Adds matrix access to the fixture. Element [i][j] of matrix m is in slot 32 * i + 4 * m + j, so
// the columns of one matrix lie 32 slots apart; fill() and at() must use the same formula.
class VfpuMatrixOps : public VfpuFixture {
 protected:
  // Fills matrix `m` with M[i][j] = base + 4 * i + j (i the bank column, j the row).
  static void fill(u32 m, f32 base) {
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) guest_regs.v[i * 32 + static_cast<int>(m) * 4 + j] = base + static_cast<f32>(4 * i + j);
    }
  }
  static f32 at(u32 m, int i, int j) { return guest_regs.v[i * 32 + static_cast<int>(m) * 4 + j]; }
};

TEST_F(VfpuMatrixOps, IdentityMoveAndScale) {
  fill(1, 0);
  // Masks all four elements. If vmidt obeyed it, nothing would be written and the check below
  // would find the old fill.
  psp_vfpu_set_prefix(VFPU_PREFIX_D, 0xF00);
  psp_vfpu_vmidt(0x04, 3);  // prefixes ignored and cleared
  EXPECT_FALSE(vfpu_prefix_any());
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      // Only the 3 x 3 corner becomes identity; column 3 and row 3 keep the fill value 4 * i + j.
      const f32 want = (i < 3 && j < 3) ? (i == j ? 1.0f : 0.0f) : static_cast<f32>(4 * i + j);
      EXPECT_EQ(at(1, i, j), want) << i << "," << j;
    }
  }

  fill(2, 100);
  // Bit 0x20 in a matrix code selects the transposed view: 0x28 is matrix 2 read with rows and
  // columns exchanged.
  psp_vfpu_vmmov(0x0C, 0x28, 4);  // matrix 3 = transpose of matrix 2
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_EQ(at(3, i, j), 100 + static_cast<f32>(4 * j + i));
  }
  // Source and destination share slots here. Copying element by element would overwrite [0][1]
  // before it is read as the source of [1][0].
  psp_vfpu_vmmov(0x08, 0x28, 4);  // in place: all of S is read first
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_EQ(at(2, i, j), 100 + static_cast<f32>(4 * j + i));
  }

  fill(4, 1);
  guest_regs.v[vfpu_single_slot(0x7F)] = -0.5f;
  // At size 2 only the corner is scaled. Matrix 4 was filled from 1, so [0][0] is 1 and gives
  // -0.5.
  psp_vfpu_vmscl(0x14, 0x10, 0x7F, 2);
  EXPECT_EQ(at(5, 0, 0), -0.5f);
  EXPECT_EQ(at(5, 1, 1), -3.0f);  // (1 + 5) * -0.5
}

TEST_F(VfpuMatrixOps, MultiplyIdentityAndTranspose) {
  fill(1, 1);  // S, T below
  psp_vfpu_vmidt(0x00, 4);
  // With S the identity, the sum over S[j][k] * T[i][k] keeps only k = j and leaves T[i][j].
  psp_vfpu_vmmul(0x08, 0x00, 0x04, 4);  // I x T = T
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_EQ(at(2, i, j), at(1, i, j)) << i << "," << j;
  }
  // With T the identity only k = i remains, which leaves S[j][i]. The first operand therefore
  // comes out transposed, and the transposed code 0x24 below cancels that.
  psp_vfpu_vmmul(0x08, 0x04, 0x00, 4);  // S x I = transpose of S
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_EQ(at(2, i, j), at(1, j, i)) << i << "," << j;
  }
  psp_vfpu_vmmul(0x08, 0x24, 0x00, 4);  // transposed S x I = S
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_EQ(at(2, i, j), at(1, i, j)) << i << "," << j;
  }

  // A general product: D[i][j] = sum_k S[j][k] T[i][k]. S[i][j] = 1 + 4i + j, T[i][j] = i - j.
  for (int i = 0; i < 4; ++i) {
    // Writes matrix 3 directly. Its values are not symmetric, so exchanged indices change the
    // products checked below.
    for (int j = 0; j < 4; ++j) guest_regs.v[i * 32 + 3 * 4 + j] = static_cast<f32>(i - j);
  }
  // Size 3 sums over k = 0 to 2 only; a fourth term would change the results below.
  psp_vfpu_vmmul(0x08, 0x04, 0x0C, 3);
  // D[0][0] = sum_k (1 + k)(0 - k) = 0 - 2 - 6 = -8; D[1][2] = sum_k (9 + k)(1 - k) = 9 + 0 - 11 = -2
  EXPECT_EQ(at(2, 0, 0), -8.0f);
  EXPECT_EQ(at(2, 1, 2), -2.0f);
  // D[2][1] = sum_k (5 + k)(2 - k) = 10 + 6 + 0 = 16; element [3][*] untouched at size 3
  EXPECT_EQ(at(2, 2, 1), 16.0f);
}

TEST_F(VfpuMatrixOps, TransformHomogeneousAndFull) {
  // M = translation by (10, 20, 30) in the bank's column layout: r_j = sum_h M[j][h] v_h, so
  // M[j] (bank column j) is the j-th output's row of coefficients.
  fill_sentinels();
  // Starts from the identity so that only the fourth coefficients of the first three rows, set
  // below, add the translation.
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) guest_regs.v[i * 32 + 4 + j] = i == j ? 1.0f : 0.0f;
  }
  guest_regs.v[0 * 32 + 4 + 3] = 10;
  guest_regs.v[1 * 32 + 4 + 3] = 20;
  guest_regs.v[2 * 32 + 4 + 3] = 30;
  // The 99 must have no effect when the fourth component is implied as 1, and shows clearly once
  // it is really used.
  set_vec(0x00, 4, {1, 2, 3, 99});

  psp_vfpu_set_prefix(VFPU_PREFIX_D, 0xF00);  // no d prefix on vtfm: still written
  // The high digit of 0x43 is the matrix size, the low one the number of elements read from the
  // vector; the missing last element counts as 1. The first output is 1 + 10 * 1 = 11.
  psp_vfpu_vtfm(0x08, 0x04, 0x00, 0x43);      // (x, y, z) as (x, y, z, 1)
  EXPECT_FALSE(vfpu_prefix_any());
  EXPECT_EQ(get_vec(0x08, 4), bits4({11, 22, 33, 1}));

  psp_vfpu_vtfm(0x08, 0x04, 0x00, 4);  // full 4 x 4: w = 99
  EXPECT_EQ(get_vec(0x08, 4), bits4({1 + 990, 2 + 1980, 3 + 2970, 99}));

  // Transposing moves the translation into the last output's coefficients: 10 * 1 + 20 * 2 + 30 *
  // 3 + 99 = 239.
  psp_vfpu_vtfm(0x08, 0x24, 0x00, 4);  // transposed matrix
  EXPECT_EQ(get_vec(0x08, 4), bits4({1, 2, 3, 10 + 40 + 90 + 99}));

  psp_vfpu_vtfm(0x28, 0x04, 0x00, 0x32);  // 3 x 3 with a pair: (x, y, 1), to a row
  // The third output is 1, the implied element, and not the 3 stored in the vector. The upper 3 x
  // 3 part is the identity, so no translation appears.
  EXPECT_EQ(get_vec(0x28, 3), bits4({1, 2, 1}));

  testing::internal::CaptureStderr();
  psp_vfpu_vtfm(0x08, 0x04, 0x00, 0x50);  // matrix size 5: no meaning
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "tarrow: VFPU vtfm at 0x00000000 not implemented\n");
}

TEST_F(VfpuMatrix, OwnNameOperationsTrapWhenListed) {
  // Has to be set before the calls below: the operations it names are to trap instead of running.
  setenv("TARROW_VFPU_COMPAT", "vdiv,vrot,vcmov,vhdp", 1);
  fill_sentinels();
  testing::internal::CaptureStderr();
  psp_vfpu_vdiv(VD, VS, VT, 4);
  psp_vfpu_vrot(VD, VS, 4, 0x04);
  psp_vfpu_vcmov(VD, VS, 4, 6u << 16);
  psp_vfpu_vhdp(VD, VS, VT, 4);
  psp_vfpu_vadd(VD, VS, VT, 0);  // a size with no meaning traps as well
  const std::string err = testing::internal::GetCapturedStderr();
  // Four listed operations plus the size 0 vadd, which is not listed. The exact count also
  // requires that the trap counter is zero when the test starts.
  EXPECT_EQ(vfpu_trap_count(), 5u);
  EXPECT_NE(err.find("tarrow: VFPU vcmov at 0x00000000 not implemented\n"), std::string::npos);
  // None of the five trapped calls may write the destination, so the sentinels are still there.
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(B(guest_regs.v[8 + i]), 0xDEAD0008u + i);
}

TEST_F(VfpuMatrix, RecordedOperationsAreCounted) {
  set_vec(VS, 2, {1, 0});
  set_vec(VT, 2, {0, 0});
  testing::internal::CaptureStderr();
  // 1 / 0 gives inf and 0 / 0 gives NaN. Both fall in one call, which the statistics below count
  // as a single NaN/inf result: they count calls, not elements.
  psp_vfpu_vdiv(VD, VS, VT, 2);  // (inf, NaN)
  psp_vfpu_vadd(VD, VS, VT, 2);  // not recorded
  psp_vfpu_vsgn(VD, VS, 2);
  const std::string err = testing::internal::GetCapturedStderr();
  // The NaN prints with a minus sign because the default NaN has its sign bit set.
  EXPECT_NE(err.find("vfpu: vdiv   in 1 0 0 0 -> inf -nan 0 0\n"), std::string::npos) << err;
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  vfpu_print_stats(out);
  // C requires repositioning a stream between writing and reading, and the reading has to start at
  // the beginning.
  std::rewind(out);
  char text[256] = {};
  ASSERT_NE(std::fgets(text, sizeof text, out), nullptr);
  std::fclose(out);
  // The whole line is compared, so vadd must be absent and no counts may be left from earlier
  // operations. vsgn gives finite results here, hence 1/0.
  EXPECT_STREQ(text, "VFPU new ops (calls, NaN/inf results): vdiv 1/1 vsgn 1/0\n");
}

}  // namespace
