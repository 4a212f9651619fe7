// Decimal digit generation against the host: the shortest mode against std::to_chars, the
// significant-digit and fixed-point modes against glibc's correctly rounded printf, on random
// doubles of every magnitude (subnormals included) and on the cases that steer the routine into
// each of its paths. The big integers and memory copy run for real; the software double
// routines are faked with host doubles (they are round-to-nearest IEEE, tested on their own).
#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "game/eboot/runtime_library/bigint.h"
#include "game/eboot/runtime_library/reent_record.h"
#include "game/eboot/runtime_library/rtl_test_fixture.h"

namespace {

namespace eb = game::eboot;

constexpr u32 DOUBLE_TO_DECIMAL = 0x08808f34;
constexpr u32 QUOTIENT_DIGIT = 0x08808cf0;
constexpr u32 BIGINT_ALLOC = 0x0880d8c4;
constexpr u32 SUBDF3 = 0x08905a2c;
constexpr u32 ADDDF3 = 0x08905aa4;
constexpr u32 MULDF3 = 0x08905b10;
constexpr u32 DIVDF3 = 0x08905e9c;
constexpr u32 EQDF2 = 0x08906220;
constexpr u32 NEDF2 = 0x089062a8;
constexpr u32 GTDF2 = 0x08906330;
constexpr u32 GEDF2 = 0x089063d0;
constexpr u32 LTDF2 = 0x08906470;
constexpr u32 FLOATSIDF = 0x089064f8;
constexpr u32 FIXDFSI = 0x089065e0;

constexpr u32 RECORD = 0x08A50000;
constexpr u32 OUT_WORDS = 0x08A60000;  // decpt, sign, rve
constexpr u32 DECPT = OUT_WORDS;
constexpr u32 SIGN = OUT_WORDS + 4;
constexpr u32 RVE = OUT_WORDS + 8;

struct Digits {
  std::string digits;
  s32 decpt;
  bool operator==(const Digits&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Digits& d) { return os << '"' << d.digits << "\" e" << d.decpt; }

// Shortest digits that read back, as the host finds them.
Digits shortest(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  const std::string s(buf, r.ptr);
  const std::size_t e = s.find('e');
  std::string digits;
  for (std::size_t i = 0; i < e; ++i) {
    if (s[i] != '.') digits.push_back(s[i]);
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return {digits, std::stoi(s.substr(e + 1)) + 1};
}

// n significant digits, correctly rounded, trailing zeros removed.
Digits significant(double v, int n) {
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*e", n - 1, v);
  const std::string s(buf);
  const std::size_t e = s.find('e');
  std::string digits;
  for (std::size_t i = 0; i < e; ++i) {
    if (s[i] != '.') digits.push_back(s[i]);
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  return {digits, std::stoi(s.substr(e + 1)) + 1};
}

// Digits down to the 10^-n place, correctly rounded, leading and trailing zeros removed; no
// digits at all has the exponent -n.
Digits fixed(double v, int n) {
  std::vector<char> buf(1200);
  std::snprintf(buf.data(), buf.size(), "%.*f", n, v);
  const std::string s(buf.data());
  const std::size_t point = s.find('.');
  const std::string whole = s.substr(0, point);
  std::string digits = whole + (point == std::string::npos ? "" : s.substr(point + 1));
  s32 decpt = static_cast<s32>(whole.size());
  std::size_t lead = 0;
  while (lead < digits.size() && digits[lead] == '0') ++lead;
  digits.erase(0, lead);
  decpt -= static_cast<s32>(lead);
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (digits.empty()) decpt = -n;
  return {digits, decpt};
}

class DtoaTest : public rtl_test::RtlTest {
 protected:
  void SetUp() override {
    RtlTest::SetUp();
    use_heap();
    psp_store_u32(BIGINT_POW5_FACTORS, 5);
    psp_store_u32(BIGINT_POW5_FACTORS + 4, 25);
    psp_store_u32(BIGINT_POW5_FACTORS + 8, 125);
    // The game's constants.
    put_text(0x08910428, "Infinity");
    put_text(0x08910434, "NaN");
    put_text(0x08910438, "0");
    store_double(0x08910440, 0x1p32);
    store_double(0x08910448, 1.5);
    store_double(0x08910450, 0.289529654602168);
    store_double(0x08910458, 0.1760912590558);
    store_double(0x08910460, 0.301029995663981);
    store_double(0x08910468, 1.0);
    store_double(0x08910470, 10.0);
    store_double(0x08910478, 7.0);
    store_double(0x08910480, 5.0);
    store_double(0x08910488, 0.5);
    const u32 cases[] = {0x08809308, 0x08809308, 0x0880a068, 0x0880a088, 0x0880a0b4, 0x0880a0c0};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(0x08910490 + 4 * i, cases[i]);
    const double big[] = {1e16, 1e32, 1e64, 1e128, 1e256};
    for (u32 i = 0; i < 5; ++i) store_double(0x08910578 + 8 * i, big[i]);
    double p = 1.0;
    for (u32 i = 0; i <= 22; ++i, p *= 10.0) store_double(0x089105a0 + 8 * i, p);

    auto binary = [this](u32 address, double (*op)(double, double)) {
      fake_fn(address, [op] { set_double(R_V0, op(get_double(R_A0), get_double(R_A2))); }, {regs(R_V0, R_V1)});
    };
    binary(ADDDF3, [](double a, double b) { return a + b; });
    binary(SUBDF3, [](double a, double b) { return a - b; });
    binary(MULDF3, [](double a, double b) { return a * b; });
    binary(DIVDF3, [](double a, double b) { return a / b; });
    auto compare = [this](u32 address, u32 unordered) {
      fake_fn(address, [unordered] {
        const double a = get_double(R_A0), b = get_double(R_A2);
        guest_regs.r[R_V0] = std::isnan(a) || std::isnan(b) ? unordered : a > b ? 1u : a == b ? 0u : 0xFFFFFFFFu;
      });
    };
    compare(EQDF2, 1);
    compare(NEDF2, 1);
    compare(GTDF2, 0xFFFFFFFFu);
    compare(GEDF2, 0xFFFFFFFFu);
    compare(LTDF2, 1);
    fake_fn(FLOATSIDF, [] { set_double(R_V0, static_cast<s32>(guest_regs.r[R_A0])); }, {regs(R_V0, R_V1)});
    fake_fn(FIXDFSI, [] {
      const double a = get_double(R_A0);
      guest_regs.r[R_V0] = a >= 0x1p31 ? 0x7FFFFFFFu : a <= -0x1p31 ? 0x80000000u : static_cast<u32>(static_cast<s32>(a));
    });
  }

  // One conversion; the caller's first stack word points at the end pointer's word.
  Digits convert(double v, u32 mode, s32 ndigits, bool want_end = true) {
    const u32 caller_sp = STACK_TOP - 0x100;
    psp_store_u32(caller_sp, want_end ? RVE : 0);
    psp_store_u32(RVE, 0xEEEEEEEE);
    reg(R_SP) = caller_sp;
    reg(R_A0) = RECORD;
    set_double(R_A2, v);
    reg(R_T0) = mode;
    reg(R_T1) = static_cast<u32>(ndigits);
    reg(R_T2) = DECPT;
    reg(R_T3) = SIGN;
    call(DOUBLE_TO_DECIMAL);
    const u32 text = reg(R_V0);
    std::string digits;
    while (psp_load_u8(text + static_cast<u32>(digits.size())) != 0) digits.push_back(static_cast<char>(psp_load_u8(text + static_cast<u32>(digits.size()))));
    if (want_end) {
      EXPECT_EQ(psp_load_u32(RVE), text + digits.size());
    } else {
      EXPECT_EQ(psp_load_u32(RVE), 0xEEEEEEEEu);
    }
    return {digits, static_cast<s32>(psp_load_u32(DECPT))};
  }
  u32 sign() const { return psp_load_u32(SIGN); }
};

TEST_F(DtoaTest, SpecialValues) {
  struct Case {
    double v;
    const char* text;
    s32 decpt;
    u32 sign;
    u32 end;
  };
  const Case CASES[] = {
      {0.0, "0", 1, 0, 1},
      {-0.0, "0", 1, 1, 1},
      {INFINITY, "Infinity", 9999, 0, 8},
      {-INFINITY, "Infinity", 9999, 1, 8},
      {NAN, "NaN", 9999, 0, 3},
      {-NAN, "NaN", 9999, 1, 3},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.text);
    for (u32 mode : {0u, 3u}) {
      const Digits d = convert(c.v, mode, 2);
      EXPECT_EQ(d.digits, c.text);
      EXPECT_EQ(d.decpt, c.decpt);
      EXPECT_EQ(sign(), c.sign);
      if (std::string(c.text) == "0") {
        EXPECT_EQ(reg(R_V0), 0x08910438u);
        EXPECT_EQ(psp_load_u32(RVE), 0x08910439u);
      }
    }
  }
}

TEST_F(DtoaTest, DocumentedCases) {
  struct Case {
    double v;
    u32 mode;
    s32 ndigits;
    const char* digits;
    s32 decpt;
  };
  const Case CASES[] = {
      {1.0, 0, 0, "1", 1},
      {0.1, 0, 0, "1", 0},
      {98.765, 3, 1, "988", 2},
      {0.5, 3, 0, "", 0},
      {1.5, 3, 0, "2", 1},
      {2.5, 3, 0, "2", 1},
      {100.0, 2, 5, "1", 3},
      {9.99, 2, 2, "1", 2},           // a run of nines rounded up in doubles alone
      {999999.5, 3, 0, "1", 7},       // and in the small-integer path's rounding
      {0.0004, 3, 3, "", -3},          // below half a unit of the last place
      {0.0006, 3, 3, "1", -2},         // above: one digit for the next decade
      {123.0, 7, 2, "123", 3},         // mode 7 acts as mode 3 without the doubles-only attempt
      {123.456, 6, 4, "1235", 3},      // mode 6 as mode 2
      {0.3, 12, 0, "3", 0},            // out of range modes act as 0
      {5e-324, 0, 0, "5", -323},       // the smallest subnormal
      {0x1p-1022, 0, 0, "22250738585072014", -307},
      {1.7976931348623157e308, 0, 0, "17976931348623157", 309},
      {9007199254740992.0, 0, 0, "9007199254740992", 16},  // 2^53: a power of two (spec_case)
      {1e23, 0, 0, "1", 24},           // 10^23 lies exactly between two doubles; the even one
      {1e23, 1, 0, "9999999999999999", 23},  // mode 1 does not count the tie as reading back
      {0.5, 0, 0, "5", 0},
      {0x1p-1074 * 2, 0, 0, "1", -322},
      {123456789.0, 2, 3, "123", 9},
      {1.0, 4, 5, "1", 1},
      {0.1, 5, 3, "1", 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.v << " mode " << c.mode << " ndigits " << c.ndigits);
    EXPECT_EQ(convert(c.v, c.mode, c.ndigits), (Digits{c.digits, c.decpt}));
  }
}

TEST_F(DtoaTest, ShortestMatchesHost) {
  std::mt19937_64 rng(11);
  for (int n = 0; n < 3000; ++n) {
    u64 bits = rng();
    if (n % 4 == 0) bits &= 0x800FFFFFFFFFFFFFull;                       // subnormals
    else if (n % 4 == 1) bits = (bits & 0x800FFFFFFFFFFFFFull) | (static_cast<u64>(1023 + static_cast<int>(rng() % 120) - 60) << 52);
    else if (n % 4 == 2) bits &= 0xFFFFFFF000000000ull;                  // short fractions
    const double v = std::bit_cast<double>(bits);
    if (!std::isfinite(v) || v == 0) continue;
    SCOPED_TRACE(testing::Message() << std::hexfloat << v);
    const Digits mode0 = convert(v, 0, 0);
    EXPECT_EQ(mode0, shortest(std::fabs(v)));
    EXPECT_EQ(sign(), bits >> 63);
    // Mode 1 never relies on a tie reading back: it reads back all the same, never shorter.
    const Digits mode1 = convert(v, 1, 0);
    const std::string text = "0." + mode1.digits + "e" + std::to_string(mode1.decpt);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), std::fabs(v)) << mode1;
    EXPECT_GE(mode1.digits.size(), mode0.digits.size());
  }
}

// A power of two has its lower neighbour twice as close as its upper one: the shortest modes
// widen the upper margin for it (a copy of the lower margin, doubled).
TEST_F(DtoaTest, PowersOfTwoInTheShortestModes) {
  for (int e = -1022; e <= 1023; e += 7) {
    const double v = std::ldexp(1.0, e);
    SCOPED_TRACE(testing::Message() << "2^" << e);
    const Digits mode0 = convert(v, 0, 0);
    EXPECT_EQ(mode0, shortest(v));
    const Digits mode1 = convert(v, 1, 0);
    const std::string text = "0." + mode1.digits + "e" + std::to_string(mode1.decpt);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << mode1;
  }
}

TEST_F(DtoaTest, SignificantDigitsMatchHost) {
  std::mt19937_64 rng(12);
  for (int n = 0; n < 3000; ++n) {
    u64 bits = rng();
    if (n % 3 == 0) bits = (bits & 0x000FFFFFFFFFFFFFull) | (static_cast<u64>(1023 + static_cast<int>(rng() % 100) - 50) << 52);
    if (n % 5 == 0) bits &= 0xFFFFFFFFFF000000ull;
    const double v = std::fabs(std::bit_cast<double>(bits));
    if (!std::isfinite(v) || v == 0) continue;
    const int digits = n % 7 == 0 ? static_cast<int>(rng() % 40) + 1 : static_cast<int>(rng() % 17) + 1;
    SCOPED_TRACE(testing::Message() << std::hexfloat << v << " digits " << digits);
    EXPECT_EQ(convert(v, n % 2 ? 2 : 6, digits), significant(v, digits));
  }
}

TEST_F(DtoaTest, FixedPlacesMatchHost) {
  std::mt19937_64 rng(13);
  for (int n = 0; n < 3000; ++n) {
    const int e = static_cast<int>(rng() % 80) - 40;
    const double v = std::ldexp(static_cast<double>(rng() >> 11), e - 53);
    if (v == 0) continue;
    const int places = static_cast<int>(rng() % 25);
    SCOPED_TRACE(testing::Message() << std::hexfloat << v << " places " << places);
    EXPECT_EQ(convert(v, n % 2 ? 3 : 7, places, n % 3 != 0), fixed(v, places));
  }
  // Exact ties at every place round to an even last digit.
  for (int places = 0; places < 6; ++places) {
    for (int m = 0; m < 40; ++m) {
      const double v = (2 * m + 1) * 0.5 / std::pow(10.0, places);
      if (std::fabs(v * std::pow(10.0, places) - (2 * m + 1) * 0.5) != 0) continue;
      SCOPED_TRACE(testing::Message() << v << " places " << places);
      EXPECT_EQ(convert(v, 3, places), fixed(v, places));
    }
  }
}

TEST_F(DtoaTest, EarlyStopModesReadBack) {
  // Modes 4 and 5 give at most the digits of modes 2 and 3, and what they give reads back as d
  // or is the correctly rounded fixed count.
  std::mt19937_64 rng(14);
  for (int n = 0; n < 1000; ++n) {
    const double v = std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 60) - 83);
    const int count = static_cast<int>(rng() % 20) + 1;
    SCOPED_TRACE(testing::Message() << std::hexfloat << v << " count " << count);
    const Digits early = convert(v, 4, count);
    const Digits full = significant(v, count);
    ASSERT_LE(early.digits.size(), static_cast<std::size_t>(count));
    const double back = std::strtod(("0." + early.digits + "e" + std::to_string(early.decpt)).c_str(), nullptr);
    EXPECT_TRUE(back == v || early == full) << early << " vs " << full;
    const Digits shortest_digits = shortest(v);
    if (shortest_digits.digits.size() <= static_cast<std::size_t>(count)) {
      EXPECT_EQ(back, v);
    }
  }
}

TEST_F(DtoaTest, SecondCallReusesTheResultRecord) {
  const Digits a = convert(3.25, 0, 0);
  const u32 first = reg(R_V0);
  EXPECT_EQ(a, (Digits{"325", 1}));
  EXPECT_EQ(psp_load_u32(RECORD + REENT_RECORD_RESULT), first);
  EXPECT_EQ(psp_load_u32(RECORD + REENT_RECORD_RESULT_K), 0u);
  // A long request needs a bigger class; the old string goes back to its pool with its header.
  const Digits b = convert(1.0 / 3.0, 2, 40, false);
  EXPECT_EQ(b, significant(1.0 / 3.0, 40));
  EXPECT_EQ(psp_load_u32(RECORD + REENT_RECORD_RESULT_K), 3u);  // 20 + 32 bytes > 40 + 1
  EXPECT_EQ(psp_load_u32(first + BIG_INT_RECORD_K), 0u);
  EXPECT_EQ(psp_load_u32(first + BIG_INT_RECORD_CAP), 1u);
  const u32 pool = psp_load_u32(RECORD + REENT_RECORD_BIGINT_POOL);
  EXPECT_EQ(psp_load_u32(pool), first);  // class 0's list
  // The same class comes back from the pool.
  convert(2.5, 0, 0);
  EXPECT_EQ(psp_load_u32(RECORD + REENT_RECORD_RESULT_K), 0u);
  EXPECT_EQ(reg(R_V0), first);
}

class QuotientDigitTest : public DtoaTest {
 protected:
  u32 make(const std::vector<u32>& words) {
    u32 k = 0;
    while ((1u << k) < words.size()) ++k;
    reg(R_A0) = RECORD;
    reg(R_A1) = k;
    call(BIGINT_ALLOC);
    const u32 b = reg(R_V0);
    for (std::size_t i = 0; i < words.size(); ++i) psp_store_u32(b + BIG_INT_RECORD_WORDS + 4 * static_cast<u32>(i), words[i]);
    psp_store_u32(b + BIG_INT_RECORD_USED, static_cast<u32>(words.size()));
    return b;
  }
  std::vector<u32> value(u32 b) {
    std::vector<u32> out(psp_load_u32(b + BIG_INT_RECORD_USED));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = psp_load_u32(b + BIG_INT_RECORD_WORDS + 4 * static_cast<u32>(i));
    return out;
  }
  u32 digit(u32 b, u32 s) {
    reg(R_A0) = b;
    reg(R_A1) = s;
    call(QUOTIENT_DIGIT);
    return reg(R_V0);
  }
};

TEST_F(QuotientDigitTest, EdgeCases) {
  const u32 s = make({0x12345678, 0x0ABCDEF0});
  const u32 small = make({5});
  EXPECT_EQ(digit(small, s), 0u);  // fewer words than S
  EXPECT_EQ(value(small), std::vector<u32>{5});
  const u32 below = make({0x12345677, 0x0ABCDEF0});
  EXPECT_EQ(digit(below, s), 0u);
  EXPECT_EQ(value(below), (std::vector<u32>{0x12345677, 0x0ABCDEF0}));
  // b = 9 x S: nine, and b = 0 with one used word.
  const u64 s64 = 0x0ABCDEF012345678ull;
  const u64 nine = 9 * s64;
  const u32 b = make({static_cast<u32>(nine), static_cast<u32>(nine >> 32)});
  EXPECT_EQ(digit(b, s), 9u);
  EXPECT_EQ(value(b), std::vector<u32>{0});
}

TEST_F(QuotientDigitTest, RandomQuotientsMatchHost) {
  std::mt19937_64 rng(15);
  for (int n = 0; n < 2000; ++n) {
    // S of one to four words with its top word in [2^27, 2^28), b = q x S + r with r < S.
    const u32 words = static_cast<u32>(rng() % 4) + 1;
    std::vector<u32> sw(words);
    for (auto& w : sw) w = static_cast<u32>(rng());
    sw.back() = (sw.back() & 0x07FFFFFF) | 0x08000000;
    const u32 q = static_cast<u32>(rng() % 10);
    // b = q x S + r, r = S x (random fraction) built word by word below S.
    std::vector<u32> r(words);
    for (auto& w : r) w = static_cast<u32>(rng());
    r.back() = static_cast<u32>(rng() % sw.back());
    std::vector<u32> bw(words + 1, 0);
    u64 carry = 0;
    for (u32 i = 0; i < words; ++i) {
      const u64 t = static_cast<u64>(sw[i]) * q + r[i] + carry;
      bw[i] = static_cast<u32>(t);
      carry = t >> 32;
    }
    bw[words] = static_cast<u32>(carry);
    while (bw.size() > 1 && bw.back() == 0) bw.pop_back();
    while (r.size() > 1 && r.back() == 0) r.pop_back();
    SCOPED_TRACE(testing::Message() << "words " << words << " q " << q);
    const u32 s = make(sw);
    const u32 b = make(bw);
    EXPECT_EQ(digit(b, s), q);
    EXPECT_EQ(value(b), r);
  }
}

const std::vector<std::pair<int, u32>> QUOTIENT_SLOTS = {{R_S0, 0},  {R_S1, 4},  {R_S2, 8},  {R_S3, 12},
                                                              {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_RA, 28}};

TEST_F(QuotientDigitTest, InnerEntriesRunOnFromTheirPoint) {
  // b in s0, S in s1, q in s2, n in s3: each entry goes on with the subtraction, the trim, the
  // compare or the return.
  struct Case {
    const char* what;
    u32 entry;
    std::vector<u32> b;
    u32 q, n;
    u32 digit;
    std::vector<u32> rest;
  };
  const u32 S = 0x08000000;
  const Case CASES[] = {
      {"subtract q x S", 0x08808d6c, {2 * S + 3}, 2, 1, 2, {3}},
      {"subtract, then one more S", 0x08808d6c, {3 * S + 3}, 2, 1, 3, {3}},
      {"trim the top word", 0x08808e00, {4, 0}, 5, 2, 5, {4}},
      {"compare: one more S", 0x08808e40, {S + 5}, 3, 1, 4, {5}},
      {"compare: the rest is below S", 0x08808e40, {7}, 6, 1, 6, {7}},
      {"return", 0x08808f14, {S + 5}, 9, 1, 9, {S + 5}},
  };
  const u32 s = make({S});
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    const u32 b = make(c.b);
    enter_inner(c.entry, 32, QUOTIENT_SLOTS, {}, [&] {
      reg(R_S0) = b;
      reg(R_S1) = s;
      reg(R_S2) = c.q;
      reg(R_S3) = c.n;
    });
    EXPECT_EQ(reg(R_V0), c.digit);
    EXPECT_EQ(value(b), c.rest);
  }
}

TEST_F(QuotientDigitTest, DigitExitsRoundReleaseAndFinish) {
  // double_to_decimal entered at its exits with the digits so far at s0 (frame +84), s the next
  // free byte (s5), k in s6, b in s1, S in s2, no margins: the string, the decimal exponent and
  // the end pointer come out as the whole routine gives them.
  struct Case {
    const char* what;
    u32 entry;
    const char* before;
    s32 k;
    const char* after;
    s32 decpt;
  };
  const Case CASES[] = {
      {"carry", 0x08809f18, "129", 2, "13", 3},
      {"carry through nines", 0x08809f18, "999", 2, "1", 4},
      {"no digits", 0x08809f1c, "", 5, "", -3},  // k = -1 - ndigits (3)
      {"one digit", 0x08809fa0, "", 2, "1", 4},
      {"bump", 0x0880a010, "1299", 2, "13", 3},
      {"bump all nines", 0x0880a010, "99", 0, "1", 2},
      {"release", 0x0880a270, "42", 0, "42", 1},
      {"finish", 0x0880a314, "42", 0, "42", 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    const u32 text = make({0, 0, 0, 0});
    const u32 b = make({1});
    const u32 big_s = make({1});
    const u32 used = static_cast<u32>(std::strlen(c.before));
    put_text(text, c.before);
    psp_store_u32(DECPT, 0xEEEEEEEE);
    psp_store_u32(RVE, 0xEEEEEEEE);
    enter_inner(c.entry, 176,
                {{R_S0, 128}, {R_S1, 132}, {R_S2, 136}, {R_S3, 140}, {R_S4, 144}, {R_S5, 148}, {R_S6, 152},
                 {R_S7, 156}, {R_FP, 160}, {R_RA, 164}},
                {}, [&] {
                  const u32 sp = reg(R_SP);
                  psp_store_u32(sp + 28, 3);  // ndigits
                  psp_store_u32(sp + 32, DECPT);
                  psp_store_u32(sp + 84, text);
                  psp_store_u32(sp + 176, RVE);
                  reg(R_S0) = RECORD;
                  reg(R_S1) = b;
                  reg(R_S2) = big_s;
                  reg(R_S3) = 0;
                  reg(R_S4) = 0;
                  reg(R_S5) = text + used;
                  reg(R_S6) = static_cast<u32>(c.k);
                });
    EXPECT_EQ(reg(R_V0), text);
    std::string digits;
    while (psp_load_u8(text + static_cast<u32>(digits.size())) != 0) {
      digits.push_back(static_cast<char>(psp_load_u8(text + static_cast<u32>(digits.size()))));
    }
    EXPECT_EQ(digits, c.after);
    EXPECT_EQ(static_cast<s32>(psp_load_u32(DECPT)), c.decpt);
    EXPECT_EQ(psp_load_u32(RVE), text + digits.size());
  }
}

}  // namespace
