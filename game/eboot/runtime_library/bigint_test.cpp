// Big integers against an independent host oracle (schoolbook arithmetic on 64-bit limbs) on
// random values, the pool and cache lifecycle, and the double conversions against the host's
// IEEE decomposition.
#include <cmath>
#include <random>

#include "game/eboot/runtime_library/bigint.h"
#include "game/eboot/runtime_library/reent_record.h"
#include "game/eboot/runtime_library/rtl_test_fixture.h"

namespace {

namespace eb = game::eboot;
using rtl_test::DATA;
using Big = std::vector<u32>;  // least significant word first, no zero words at the top

// Each guest routine is entered at its address with arguments in registers, and the record it
// leaves in guest memory is compared with words computed on the host. The host side is a small set
// of functions on Big; the guest side goes through make, which fills a record from the guest's own
// allocator, op, which runs a routine taking the ReentRecord first, and value, which reads a
// record back. Routines with another argument layout have their registers set by hand. Later tests
// pin the cache of powers, record reuse, zero-bit counts and the double conversions.
constexpr u32 BIGINT_ALLOC = 0x0880d8c4;
constexpr u32 BIGINT_FREE = 0x0880d97c;
constexpr u32 BIGINT_FROM_INT = 0x0880cc84;
constexpr u32 BIGINT_MUL_ADD = 0x0880ca00;
constexpr u32 BIGINT_MUL = 0x0880ccb8;
constexpr u32 BIGINT_MUL_POW5 = 0x0880ced8;
constexpr u32 BIGINT_SHIFT_LEFT = 0x0880d018;
constexpr u32 BIGINT_COMPARE = 0x0880d170;
constexpr u32 BIGINT_DIFF = 0x0880d1d4;
constexpr u32 HIGH_ZERO_BITS = 0x0880cc64;
constexpr u32 LOW_ZERO_BITS = 0x0880cc6c;
constexpr u32 DOUBLE_TO_BIGINT = 0x0880d5a4;
constexpr u32 BIGINT_TO_DOUBLE = 0x0880d400;

constexpr u32 RECORD = 0x08A50000;

void trim(Big& x) {
  while (x.size() > 1 && x.back() == 0) x.pop_back();
}
// Row j adds a * b[j] into r from word j upwards. A zero product trims to one word 0, while the
// guest's product of zero has no words, so the two agree only for nonzero factors.
Big mul(const Big& a, const Big& b) {
  Big r(a.size() + b.size(), 0);
  for (std::size_t j = 0; j < b.size(); ++j) {
    u64 carry = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      // Cannot overflow: (2^32-1)^2 + 2 * (2^32-1) is exactly 2^64-1.
      const u64 t = static_cast<u64>(a[i]) * b[j] + r[i + j] + carry;
      r[i + j] = static_cast<u32>(t);
      carry = t >> 32;
    }
    // Plain assignment is enough, because earlier rows reached only word a.size() + j - 1.
    r[a.size() + j] = static_cast<u32>(carry);
  }
  trim(r);
  return r;
}
Big small(u32 v) { return Big{v}; }
// Both operands must be trimmed, since the word count decides before any word is looked at.
int cmp(const Big& a, const Big& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}
// The borrow is 0 or -1 and is added to the next word. {0, 1} - {1} gives 0xFFFFFFFF with borrow
// -1, then 1 - 0 - 1 = 0, which trims to {0xFFFFFFFF}.
Big sub(const Big& a, const Big& b) {  // a >= b
  Big r(a.size());
  s64 borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    s64 t = static_cast<s64>(a[i]) - (i < b.size() ? b[i] : 0) + borrow;
    borrow = t < 0 ? -1 : 0;
    r[i] = static_cast<u32>(t);
  }
  trim(r);
  return r;
}
// Whole words of the shift become low zero words, and the remaining k % 32 bits move through
// carry. {0x80000000} shifted by 1 pushes 0 and then the carry 1, giving {0, 1}.
Big shl(const Big& a, u32 k) {
  Big r(k / 32, 0);
  u32 carry = 0;
  for (u32 w : a) {
    r.push_back(k % 32 ? (w << (k % 32)) | carry : w);
    // A multiple of 32 is handled apart because shifting a u32 by 32 is undefined in C++.
    carry = k % 32 ? w >> (32 - k % 32) : 0;
  }
  r.push_back(carry);
  trim(r);
  return r;
}

class BigIntTest : public rtl_test::RtlTest {
 protected:
  // The fixed seed, with a new fixture object for each test, makes every run draw the same values.
  std::mt19937 rng{2024};
  void SetUp() override {
    RtlTest::SetUp();
    // The game's data: the multipliers of bigint_mul_pow5 for k mod 4 = 1, 2, 3.
    psp_store_u32(BIGINT_POW5_FACTORS, 5);
    psp_store_u32(BIGINT_POW5_FACTORS + 4, 25);
    psp_store_u32(BIGINT_POW5_FACTORS + 8, 125);
    use_heap();
  }
  // Returns the guest address of a record holding v, in the smallest class k with 1 << k words of
  // room: one word takes class 0, three words take class 2.
  u32 make(const Big& v) {
    u32 k = 0;
    while ((1u << k) < v.size()) ++k;
    reg(R_A0) = RECORD;
    reg(R_A1) = k;
    call(BIGINT_ALLOC);
    const u32 b = reg(R_V0);
    for (std::size_t i = 0; i < v.size(); ++i) psp_store_u32(b + BIG_INT_RECORD_WORDS + 4 * static_cast<u32>(i), v[i]);
    psp_store_u32(b + BIG_INT_RECORD_USED, static_cast<u32>(v.size()));
    return b;
  }
  // Takes exactly the words in use, without trimming, so a leftover zero word at the top makes a
  // comparison fail. A used count of 0 gives an empty vector.
  static Big value(u32 b) {
    Big v(psp_load_u32(b + BIG_INT_RECORD_USED));
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = psp_load_u32(b + BIG_INT_RECORD_WORDS + 4 * static_cast<u32>(i));
    return v;
  }
  // The top word is never 0, as the oracle's size comparison requires. About a quarter of the
  // values get a short top word, so that word counts of products and shifts vary.
  Big random_big(u32 max_words) {
    Big v(1 + rng() % max_words);
    for (auto& w : v) w = rng();
    if (rng() % 4 == 0) v.back() &= 0xFF;
    if (v.back() == 0) v.back() = 1;
    return v;
  }
  // Nested make calls in the arguments finish before the registers are set here, so they cannot
  // disturb them.
  u32 op(u32 fn, u32 a1, u32 a2, u32 a3 = 0) {
    reg(R_A0) = RECORD;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    call(fn);
    return reg(R_V0);
  }
};

TEST_F(BigIntTest, ArithmeticMatchesTheOracleOnRandomValues) {
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(trial);
    const Big a = random_big(6), b = random_big(6);
    const u32 m = rng() % 65536, add = rng() % 65536;
    // mul_add
    Big want = mul(a, small(m));
    {
      // The extra zero word on top catches a carry out of the product's last word.
      Big sum = want;
      sum.push_back(0);
      u64 carry = add;
      for (auto& w : sum) {
        const u64 t = w + carry;
        w = static_cast<u32>(t);
        carry = t >> 32;
      }
      trim(sum);
      want = sum;
    }
    // The result is read from the returned address, because a full operand is replaced by a larger
    // record.
    Big got = value(op(BIGINT_MUL_ADD, make(a), m, add));
    // With m = 0 the guest's zero may carry several words or none; both forms are reduced to the
    // oracle's single 0.
    trim(got);
    if (got.empty()) got.push_back(0);
    EXPECT_EQ(got, want);
    // mul, both orders
    EXPECT_EQ(value(op(BIGINT_MUL, make(a), make(b))), mul(a, b));
    // shift
    const u32 k = rng() % 100;
    EXPECT_EQ(value(op(BIGINT_SHIFT_LEFT, make(a), k)), shl(a, k));
    // compare and diff
    const u32 ra = make(a), rb = make(b);
    // The comparison takes its two records in a0 and a1 with no ReentRecord, so op does not fit.
    reg(R_A0) = ra;
    reg(R_A1) = rb;
    call(BIGINT_COMPARE);
    const s32 c = static_cast<s32>(reg(R_V0));
    const int want_c = cmp(a, b);
    if (a.size() != b.size()) {
      // Different lengths return the difference in word counts: 2 words against 5 give -3.
      EXPECT_EQ(c, static_cast<s32>(a.size()) - static_cast<s32>(b.size()));
    } else {
      EXPECT_EQ(c, want_c);
    }
    const u32 d = op(BIGINT_DIFF, ra, rb);
    // The record holds the magnitude and its sign field tells which operand was smaller: 3 - 5 is
    // 2 with sign 1.
    EXPECT_EQ(value(d), want_c >= 0 ? sub(a, b) : sub(b, a));
    EXPECT_EQ(psp_load_u32(d + BIG_INT_RECORD_SIGN), want_c < 0 ? 1u : 0u);
    EXPECT_EQ(value(ra), a);  // operands unchanged
    EXPECT_EQ(value(rb), b);
  }
}

TEST_F(BigIntTest, PowersOfFiveMatchTheOracleAndAreCached) {
  // The exponents cover every remainder mod 4, which picks the small factor, and a growing k / 4,
  // whose bits pick squares of 625.
  for (u32 k : {0u, 1u, 3u, 4u, 7u, 22u, 100u, 300u}) {
    SCOPED_TRACE(k);
    Big want = {7};
    for (u32 i = 0; i < k; ++i) want = mul(want, small(5));
    const u32 b = make({7});
    const u32 r = op(BIGINT_MUL_POW5, b, k);
    EXPECT_EQ(value(r), want);
    if (k == 0) {
      EXPECT_EQ(r, b);
    }
  }
  // The cache: 625, then its squares.
  u32 p = psp_load_u32(RECORD + REENT_RECORD_POW5_CACHE);
  Big want = small(625);
  int n = 0;
  // The limit of 10 ends the walk even if the links never reach 0.
  for (; p != 0 && n < 10; ++n, p = psp_load_u32(p + BIG_INT_RECORD_LINK)) {
    EXPECT_EQ(value(p), want);
    want = mul(want, want);
  }
  // 300 / 4 = 75 has seven binary digits, so seven successive squares are needed.
  EXPECT_EQ(n, 7);  // 5^4 .. 5^256 for exponents up to 300
}

TEST_F(BigIntTest, StatedEdgeCases) {
  // A full one-word record grows into a new class-1 record and the old one goes to the pool.
  const u32 full = make({0xFFFFFFFFu});
  // 0xFFFFFFFF * 10 = 9 * 2^32 + 0xFFFFFFF6, which needs a second word.
  const u32 grown = op(BIGINT_MUL_ADD, full, 10, 0);
  EXPECT_NE(grown, full);
  EXPECT_EQ(value(grown), (Big{0xFFFFFFF6u, 9}));
  EXPECT_EQ(psp_load_u32(grown + BIG_INT_RECORD_K), 1u);
  const u32 pool = psp_load_u32(RECORD + REENT_RECORD_BIGINT_POOL);
  // The pool's first word heads the class-0 list, where the outgrown record now stands.
  EXPECT_EQ(psp_load_u32(pool), full);
  // A pooled record comes back with no words and sign 0, keeping its capacity.
  psp_store_u32(full + BIG_INT_RECORD_SIGN, 1);
  reg(R_A0) = RECORD;
  reg(R_A1) = 0;
  call(BIGINT_ALLOC);
  EXPECT_EQ(reg(R_V0), full);
  EXPECT_EQ(psp_load_u32(full + BIG_INT_RECORD_USED), 0u);
  EXPECT_EQ(psp_load_u32(full + BIG_INT_RECORD_SIGN), 0u);
  EXPECT_EQ(psp_load_u32(full + BIG_INT_RECORD_CAP), 1u);
  // Equal values: a fresh class-0 record holding one word 0.
  const u32 d = op(BIGINT_DIFF, make({5, 6}), make({5, 6}));
  EXPECT_EQ(value(d), Big{0});
  // The operands are class 1, so the result's class does not follow theirs.
  EXPECT_EQ(psp_load_u32(d + BIG_INT_RECORD_K), 0u);
  // A zero factor gives no words in use.
  EXPECT_EQ(psp_load_u32(op(BIGINT_MUL, make({0}), make({12345})) + BIG_INT_RECORD_USED), 0u);
  // Shifts: 31 bits of 1 stays one word; 1 bit of 0x80000000 makes two.
  EXPECT_EQ(value(op(BIGINT_SHIFT_LEFT, make({1}), 31)), Big{0x80000000u});
  EXPECT_EQ(value(op(BIGINT_SHIFT_LEFT, make({0x80000000u}), 1)), (Big{0, 1}));
  EXPECT_EQ(value(op(BIGINT_SHIFT_LEFT, make({3}), 32)), (Big{0, 3}));
  reg(R_A0) = RECORD;
  reg(R_A1) = 0xDEADBEEF;
  call(BIGINT_FROM_INT);
  EXPECT_EQ(value(reg(R_V0)), Big{0xDEADBEEF});
  // Class 1 is expected although the value fills only one word.
  EXPECT_EQ(psp_load_u32(reg(R_V0) + BIG_INT_RECORD_K), 1u);
  reg(R_A0) = RECORD;
  reg(R_A1) = 0;
  call(BIGINT_FREE);  // nothing to do
}

TEST_F(BigIntTest, ZeroBitCounts) {
  for (u32 x : {0u, 1u, 8u, 0x80000000u, 0x00F00000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(x);
    reg(R_A0) = x;
    call(HIGH_ZERO_BITS);
    EXPECT_EQ(reg(R_V0), static_cast<u32>(std::countl_zero(x)));
    psp_store_u32(DATA, x);
    reg(R_A0) = DATA;
    // This routine takes an address and also shifts the word there down by the count: 0x00F00000
    // returns 20 and leaves 0xF. Zero returns 32 and stays 0.
    call(LOW_ZERO_BITS);
    const u32 n = static_cast<u32>(std::countr_zero(x));
    EXPECT_EQ(reg(R_V0), n);
    EXPECT_EQ(psp_load_u32(DATA), n == 32 ? 0 : x >> n);
  }
}

TEST_F(BigIntTest, DoublesSplitExactlyAndComeBackTruncated) {
  std::mt19937_64 r64(5);
  std::vector<double> values = {1.0, 0.5, 3.0, -2.0, 5e-324, 2.2250738585072014e-308, 1e300, 123456789.125};
  for (int i = 0; i < 200; ++i) {
    u64 bits = r64() & ~(1ull << 63);
    // An all-ones exponent becomes 0x3FF, which keeps infinities and NaNs out of the loop.
    if (bits >> 52 == 0x7FF) bits &= ~(1ull << 62);
    values.push_back(std::bit_cast<double>(bits));
  }
  for (double x : values) {
    SCOPED_TRACE(x);
    // The double occupies a2 and a3; t0 and t1 give the addresses for the exponent and the bit
    // count.
    set_double(R_A2, x);
    reg(R_A0) = RECORD;
    reg(R_T0) = DATA;
    reg(R_T1) = DATA + 4;
    call(DOUBLE_TO_BIGINT);
    const u32 b = reg(R_V0);
    const s32 e = static_cast<s32>(psp_load_u32(DATA));
    const u32 bits = psp_load_u32(DATA + 4);
    const Big m = value(b);
    // b * 2^e == |x|, b odd, and b has `bits` significant bits.
    u64 mant = m[0] | (m.size() > 1 ? static_cast<u64>(m[1]) << 32 : 0);
    // Exact, since the significand has at most 53 bits. 0.5 gives 1 with e = -1, and -2.0 gives 1
    // with e = 1 because the sign is dropped.
    EXPECT_EQ(std::ldexp(static_cast<double>(mant), e), std::fabs(x));
    EXPECT_EQ(mant & 1, 1u);
    EXPECT_EQ(64 - std::countl_zero(mant), static_cast<int>(bits));
    // And back: the leading bits as a double in [1, 2), with the top word's bit length.
    reg(R_A0) = b;
    reg(R_A1) = DATA + 8;
    call(BIGINT_TO_DOUBLE);
    const double lead = get_double(R_V0);
    const u32 top_bits = psp_load_u32(DATA + 8);
    // For 3.0 the lead is 1.5 and the top word has 2 bits, so 1.5 * 2^(0 + 2 - 1) = 3.
    EXPECT_EQ(std::ldexp(lead, static_cast<int>(32 * (m.size() - 1) + top_bits - 1)), static_cast<double>(mant));
  }
  // The stated cases.
  set_double(R_A2, 1.0);
  reg(R_A0) = RECORD;
  reg(R_T0) = DATA;
  reg(R_T1) = DATA + 4;
  call(DOUBLE_TO_BIGINT);
  EXPECT_EQ(value(reg(R_V0)), Big{1});
  EXPECT_EQ(psp_load_u32(DATA), 0u);
  EXPECT_EQ(psp_load_u32(DATA + 4), 1u);
  const u32 ones = make({0xFFFFFFFFu});
  reg(R_A0) = ones;
  reg(R_A1) = DATA + 8;
  call(BIGINT_TO_DOUBLE);
  // Of the 32 ones the first is implicit, 20 fill the high word's fraction and the last 11 start
  // the low word.
  EXPECT_EQ(reg(R_V1), 0x3FFFFFFFu);
  EXPECT_EQ(reg(R_V0), 0xFFE00000u);
  EXPECT_EQ(psp_load_u32(DATA + 8), 32u);
}

}  // namespace
