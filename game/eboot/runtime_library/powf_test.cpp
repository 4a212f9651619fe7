// powf's error handling in its three modes, with the core and every neighbour faked by address
// (the core by the host's power, the software conversions and comparisons by host doubles), and
// the MathException record the error hook sees.
#include <cmath>
#include <limits>

#include "game/eboot/runtime_library/rtl_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

// These are guest code addresses: POWF is the routine that is run, and SetUp puts a host lambda at
// each of the others, so a result depends on powf's own branching and not on its neighbours.
constexpr u32 POWF = 0x088085a4;
constexpr u32 POWF_CORE = 0x08804e40;
constexpr u32 ISNANF = 0x08808364;
constexpr u32 FINITEF = 0x0880825c;
constexpr u32 RINT = 0x08807c30;
constexpr u32 MATHERR = 0x08807c28;
constexpr u32 ERRNO_LOCATION = 0x0880a498;
constexpr u32 EXTENDSFDF2 = 0x08905294;
constexpr u32 TRUNCDFSF2 = 0x089066e0;
constexpr u32 DIVDF3 = 0x08905e9c;
constexpr u32 NEDF2 = 0x089062a8;

// The guest word whose address the faked errno location returns. UNTOUCHED differs from the 33,
// 34, 7 and 9 that the tests expect, so "not written" can be told apart from a stored error
// number.
constexpr u32 ERRNO_WORD = 0x08A00000;
constexpr u32 UNTOUCHED = 0x5555;
constexpr f32 INF = std::numeric_limits<f32>::infinity();
// The largest finite float, held as a double. It narrows to a finite float, which keeps the mode 0
// overflow result distinct from infinity.
constexpr double HUGE_SVID = 3.40282346638528859812e+38;

// Host copy of the guest record, read at offsets 0, 4, 8, 16, 24 and 32. The values are copied
// during the hook call because the guest record lies in powf's stack frame and does not outlive
// it.
struct Record {
  u32 type;
  u32 name;
  double x, y, retval;
  u32 err;
};

class PowfTest : public rtl_test::RtlTest {
 protected:
  // One entry per hook call, in call order. Tests that run several cases clear it before each one.
  std::vector<Record> records;
  void SetUp() override {
    RtlTest::SetUp();
    // Seeds the constants at their guest data addresses: infinity, 1.0, plus and minus the largest
    // float, and a single-precision 0.5.
    store_double(0x08910128, HUGE_VAL);
    store_double(0x08910188, 1.0);
    store_double(0x08910190, HUGE_SVID);
    store_double(0x08910198, -HUGE_SVID);
    psp_store_float(0x089101a0, 0.5f);
    psp_store_u32(ERRNO_WORD, UNTOUCHED);
    // The power is computed in double and then narrowed. 10^100 is finite as a double but becomes
    // infinity as a float, and 10^-100 becomes zero, which is how the table's overflow and
    // underflow cases arise.
    fake_fn(POWF_CORE, [] {
      guest_regs.f[0] = static_cast<f32>(std::pow(static_cast<double>(guest_regs.f[12]), static_cast<double>(guest_regs.f[13])));
    });
    fake_fn(ISNANF, [] { guest_regs.r[R_V0] = std::isnan(guest_regs.f[12]) ? 1 : 0; });
    fake_fn(FINITEF, [] { guest_regs.r[R_V0] = std::isfinite(guest_regs.f[12]) ? 1 : 0; });
    // Doubles travel in register pairs: the argument in a0/a1 and the result in v0/v1. The fakes
    // that return a double also name both result registers.
    fake_fn(RINT, [] { set_double(R_V0, std::nearbyint(get_double(R_A0))); }, {regs(R_V0, R_V1)});
    // Copies the record that a0 points to and returns 0, so powf goes on to store its own error
    // number. RecordCarriesArgumentsAndReplacement installs a hook that returns 1 instead.
    fake_fn(MATHERR, [this] {
      const u32 r = guest_regs.r[R_A0];
      records.push_back({psp_load_u32(r), psp_load_u32(r + 4), load_double(r + 8), load_double(r + 16),
                         load_double(r + 24), psp_load_u32(r + 32)});
      guest_regs.r[R_V0] = 0;
    });
    fake_fn(ERRNO_LOCATION, [] { guest_regs.r[R_V0] = ERRNO_WORD; });
    fake_fn(EXTENDSFDF2, [] { set_double(R_V0, static_cast<double>(guest_regs.f[12])); }, {regs(R_V0, R_V1)});
    fake_fn(TRUNCDFSF2, [] { guest_regs.f[0] = static_cast<f32>(get_double(R_A0)); });
    fake_fn(DIVDF3, [] { set_double(R_V0, get_double(R_A0) / get_double(R_A2)); }, {regs(R_V0, R_V1)});
    fake_fn(NEDF2, [] { guest_regs.r[R_V0] = get_double(R_A0) != get_double(R_A2) ? 1 : 0; });
  }
  // Sets the mode word, passes x in f12 and y in f13, and returns f0. Mode -1 is stored as
  // 0xFFFFFFFF.
  f32 powf(s32 mode, f32 x, f32 y) {
    psp_store_u32(MATH_ERROR_MODE, static_cast<u32>(mode));
    guest_regs.f[12] = x;
    guest_regs.f[13] = y;
    call(POWF);
    return guest_regs.f[0];
  }
};

struct Case {
  s32 mode;
  f32 x, y;
  f32 result;  // NaN: any NaN
  // 33 is the domain error, 34 the range error, and UNTOUCHED means that nothing was stored.
  u32 errno_after;
  u32 hook_type;  // 0: the hook is not called
};

TEST_F(PowfTest, ErrorCasesByMode) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 huge_svid = static_cast<f32>(HUGE_SVID);
  // The pair -10^101 and -10^100 checks the sign of an overflow: the odd exponent gives minus
  // infinity, the even one plus infinity. In mode 0 the odd case gives the negative largest float
  // and hook type 3; underflow reports type 4 and domain errors type 1.
  const Case CASES[] = {
      // POSIX
      {2, nan, 0.0f, 1.0f, UNTOUCHED, 0},
      {2, 0.0f, 0.0f, 1.0f, UNTOUCHED, 0},
      {2, 0.0f, -1.0f, -INF, 33, 0},
      {2, -8.0f, 0.5f, nan, 33, 0},
      {2, 10.0f, 100.0f, INF, 34, 0},
      {2, -10.0f, 101.0f, -INF, 34, 0},
      {2, -10.0f, 100.0f, INF, 34, 0},
      {2, 10.0f, -100.0f, 0.0f, 34, 0},
      // SVID
      {0, 0.0f, 0.0f, 0.0f, 33, 1},
      {0, nan, 0.0f, nan, 33, 1},
      {0, 0.0f, -1.0f, 0.0f, 33, 1},
      {0, -8.0f, 0.5f, 0.0f, 33, 1},
      {0, 10.0f, 100.0f, huge_svid, 34, 3},
      {0, -10.0f, 101.0f, -huge_svid, 34, 3},
      {0, 10.0f, -100.0f, 0.0f, 34, 4},
      // X/Open (neither SVID nor POSIX): the values of POSIX, through the hook
      {1, 0.0f, 0.0f, 1.0f, UNTOUCHED, 0},
      {1, 0.0f, -1.0f, -INF, 33, 1},
      {1, -8.0f, 0.5f, nan, 33, 1},
      {1, -10.0f, 101.0f, -INF, 34, 3},
      {1, 10.0f, -100.0f, 0.0f, 34, 4},
      // no error in any mode
      {2, 2.0f, nan, nan, UNTOUCHED, 0},
      {0, INF, 2.0f, INF, UNTOUCHED, 0},
      {0, 0.0f, 5.0f, 0.0f, UNTOUCHED, 0},
      {0, 0.0f, -INF, INF, UNTOUCHED, 0},
      {2, 2.0f, 0.5f, std::sqrt(2.0f), UNTOUCHED, 0},
      {0, 2.0f, 0.5f, std::sqrt(2.0f), UNTOUCHED, 0},
      // IEEE: the core's result, nothing reported
      {-1, 0.0f, -1.0f, INF, UNTOUCHED, 0},
      {-1, 10.0f, 100.0f, INF, UNTOUCHED, 0},
      {-1, -8.0f, 0.5f, nan, UNTOUCHED, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " powf(" << c.x << ", " << c.y << ")");
    // The error word and the records outlive a call, so both are reset here; otherwise one case
    // could pass on what the previous one left.
    psp_store_u32(ERRNO_WORD, UNTOUCHED);
    records.clear();
    const f32 r = powf(c.mode, c.x, c.y);
    if (std::isnan(c.result)) {
      EXPECT_TRUE(std::isnan(r)) << r;
    } else {
      // Comparing bits separates 0.0 from -0.0, which a float comparison would treat as equal.
      EXPECT_EQ(std::bit_cast<u32>(r), std::bit_cast<u32>(c.result)) << r;
    }
    EXPECT_EQ(psp_load_u32(ERRNO_WORD), c.errno_after);
    if (c.hook_type == 0) {
      EXPECT_TRUE(records.empty());
    } else {
      ASSERT_EQ(records.size(), 1u);
      EXPECT_EQ(records[0].type, c.hook_type);
      EXPECT_EQ(records[0].name, 0x0891017cu);
      EXPECT_EQ(records[0].err, 0u);
      // A NaN never compares equal, so the x of the mode 0 NaN case is left out of this check.
      if (!std::isnan(c.x)) {
        EXPECT_EQ(records[0].x, static_cast<double>(c.x));
      }
      EXPECT_EQ(records[0].y, static_cast<double>(c.y));
    }
  }
}

TEST_F(PowfTest, RecordCarriesArgumentsAndReplacement) {
  // The hook sees x and y as doubles and the replacement it may change; a hook that names an
  // error number of its own has it stored.
  fake_fn(MATHERR, [this] {
    const u32 r = guest_regs.r[R_A0];
    records.push_back({psp_load_u32(r), psp_load_u32(r + 4), load_double(r + 8), load_double(r + 16),
                       load_double(r + 24), psp_load_u32(r + 32)});
    // The copy above was taken first, so the record keeps powf's proposed result while the guest
    // record now holds 42.0 and error number 7.
    store_double(r + 24, 42.0);
    psp_store_u32(r + 32, 7);
    guest_regs.r[R_V0] = 1;
  });
  // -10^101 overflows, and mode 0 would give the negative largest float with error 34. The hook's
  // 42.0 and 7 must replace both.
  EXPECT_EQ(powf(0, -10.0f, 101.0f), 42.0f);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].x, -10.0);
  EXPECT_EQ(records[0].y, 101.0);
  EXPECT_EQ(records[0].retval, -HUGE_SVID);
  EXPECT_EQ(psp_load_u32(ERRNO_WORD), 7u);
}

TEST_F(PowfTest, PitchRatiosAreTheCoresResults) {
  // The sound code's use: 2^(cents / 1200) in every mode, no error.
  for (s32 mode : {-1, 0, 2}) {
    // 49 exponents from -2 to 2, so the ratios run from 0.25 to 4. For example, 700 cents gives y
    // of about 0.583 and a ratio of about 1.498.
    for (int cents = -2400; cents <= 2400; cents += 100) {
      const f32 y = static_cast<f32>(cents) / 1200.0f;
      // Exact equality holds because the faked core performs the same double power and the same
      // narrowing.
      EXPECT_EQ(powf(mode, 2.0f, y), static_cast<f32>(std::pow(2.0, static_cast<double>(y))));
    }
  }
  // The loops reset nothing, so one check at the end covers every call made above.
  EXPECT_EQ(psp_load_u32(ERRNO_WORD), UNTOUCHED);
  EXPECT_TRUE(records.empty());
}

struct InnerCase {
  const char* what;
  u32 entry;
  s32 mode;        // s2
  f32 z;           // f20
  u32 v0;          // v0 at the entry
  u32 err;         // the record's err
  f32 result;      // f0 afterwards
  u32 errno_after;
  u32 hook_calls;
};

TEST_F(PowfTest, InnerEntriesContinueFromTheirPoint) {
  // Entered inside the routine with the record built (retval 5.0, or 0.0 where the entry sets
  // it), the mode in s2, z in f20, x = 10, y = -100 and 0.0 in f23: each entry runs on from its
  // own point and leaves through the routine's exit.
  const InnerCase CASES[] = {
      {"return z", 0x08808600, 2, 3.0f, 0, 0, 3.0f, UNTOUCHED, 0},
      {"reload ra", 0x08808604, 2, 3.0f, 0, 0, 9.0f, UNTOUCHED, 0},
      {"restore", 0x08808608, 2, 3.0f, 0, 0, 9.0f, UNTOUCHED, 0},
      {"domain hook", 0x088086a4, 0, 3.0f, 0, 0, 5.0f, 33, 1},
      {"finish loads err", 0x088086b4, 0, 3.0f, 0, 9, 5.0f, 9, 0},
      {"finish with v0", 0x088086b8, 0, 3.0f, 7, 9, 5.0f, 7, 0},
      {"finish, v0 = 0", 0x088086b8, 0, 3.0f, 0, 9, 5.0f, UNTOUCHED, 0},
      {"exit", 0x088086cc, 0, 3.0f, 0, 0, 3.0f, UNTOUCHED, 0},
      {"underflow test, z = 0", 0x088087ac, 2, 0.0f, 0, 0, 0.0f, 34, 0},
      {"underflow test, z = 0, SVID", 0x088087ac, 0, 0.0f, 0, 0, 0.0f, 34, 1},
      {"underflow test, z != 0", 0x088087ac, 2, 3.0f, 0, 0, 3.0f, UNTOUCHED, 0},
      {"range error, POSIX", 0x08808818, 2, 3.0f, 0, 0, 5.0f, 34, 0},
      {"range error, X/Open", 0x08808818, 1, 3.0f, 0, 0, 5.0f, 34, 1},
      {"range test against v0", 0x0880881c, 1, 3.0f, 1, 0, 5.0f, 34, 0},
      {"range test, v0 = 2", 0x0880881c, 1, 3.0f, 2, 0, 5.0f, 34, 1},
      {"range hook", 0x08808824, 2, 3.0f, 0, 0, 5.0f, 34, 1},
      {"ERANGE", 0x08808834, 0, 3.0f, 0, 0, 5.0f, 34, 0},
      {"EDOM", 0x088088c8, 0, 3.0f, 0, 0, 5.0f, 33, 0},
      {"retval 0.0", 0x0880897c, 0, 3.0f, 0, 0, 0.0f, 33, 1},
  };
  for (const InnerCase& c : CASES) {
    SCOPED_TRACE(c.what);
    psp_store_u32(ERRNO_WORD, UNTOUCHED);
    records.clear();
    // A marker for f0. Entries that lie past the move of z into the result return this 9.0, while
    // the others return z (3.0 or 0.0) or the record's retval.
    guest_regs.f[0] = 9.0f;
    // Enters at the case's address on a 96-byte frame. The pairs give each saved register and its
    // frame offset, and the lambda fills in the state that the skipped part of the routine would
    // have left.
    enter_inner(c.entry, 96, {{R_S0, 48}, {R_S1, 52}, {R_S2, 56}, {R_S4, 60}, {R_S5, 64}, {R_RA, 68}},
                {{20, 80}, {21, 84}, {22, 88}, {23, 92}}, [&] {
                  const u32 sp = guest_regs.r[R_SP];
                  // The record sits at the bottom of the frame. Type 9 is a filler that matches
                  // none of the types 1, 3 and 4 seen in the full calls.
                  psp_store_u32(sp + 0, 9);
                  psp_store_u32(sp + 4, 0x0891017c);
                  store_double(sp + 8, 10.0);
                  store_double(sp + 16, -100.0);
                  store_double(sp + 24, 5.0);
                  psp_store_u32(sp + 32, c.err);
                  guest_regs.r[R_S2] = static_cast<u32>(c.mode);
                  guest_regs.r[R_V0] = c.v0;
                  guest_regs.f[20] = c.z;
                  guest_regs.f[21] = 10.0f;
                  guest_regs.f[22] = -100.0f;
                  guest_regs.f[23] = 0.0f;
                });
    EXPECT_EQ(guest_regs.f[0], c.result);
    EXPECT_EQ(psp_load_u32(ERRNO_WORD), c.errno_after);
    EXPECT_EQ(records.size(), c.hook_calls);
    // This entry stores 0.0 into retval before the hook runs, so the hook must see that value and
    // not the 5.0 set up above.
    if (c.entry == 0x0880897c) {
      ASSERT_EQ(records.size(), 1u);
      EXPECT_EQ(records[0].retval, 0.0);
    }
  }
}

}  // namespace
