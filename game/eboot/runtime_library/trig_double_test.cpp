// The double sine and cosine kernels against the host's sin and cos on reduced arguments, with
// fdlibm's coefficients as the game's data and the software doubles faked by host doubles; and
// the thresholds where the paths change.
#include <cmath>
#include <random>

#include "game/eboot/runtime_library/rtl_test_fixture.h"

namespace {

// Runs the guest routines at fixed addresses and compares their results with the host's math
// functions. One fixture fills guest memory with the kernels' coefficients and stands in host
// arithmetic for the software double routines. A second builds on it with the tables and helpers
// that the argument reduction and the sine entry load. Doubles go in through register pairs and
// come back in v0 and v1, so each test reads a result straight after its call. Random sweeps bound
// the worst error, and exact comparisons pin the values around each threshold.
constexpr u32 SIN_KERNEL = 0x08806bdc;
constexpr u32 COS_KERNEL = 0x08805ab0;

class TrigDoubleTest : public rtl_test::RtlTest {
 protected:
  int fixes = 0;
  void SetUp() override {
    RtlTest::SetUp();
    // fdlibm's S5, S3 and S1 are negative but are stored here as magnitudes, so the polynomial has
    // to subtract them. The order runs from the highest power down to S1, then one half.
    const double sin_data[] = {1.58969099521155010221e-10, 2.50507602534068634195e-08, 2.75573137070700676789e-06,
                               1.98412698298579493134e-04, 8.33333333332248946124e-03, 1.66666666666666324348e-01, 0.5};
    for (u32 i = 0; i < 7; ++i) store_double(0x08910050 + 8 * i, sin_data[i]);
    // C6 keeps its minus sign, while C4 and C2 are stored as magnitudes to be subtracted. The last
    // two entries are the fixed quarter and one minus it: 0.28125 + 0.71875 = 1.
    const double cos_data[] = {1.0, -1.13596475577881948265e-11, 2.08757232129817482790e-09, 2.75573143513906633035e-07,
                               2.48015872894767294178e-05, 1.38888888888741095749e-03, 4.16666666666666019037e-02,
                               0.5, 0.28125, 0.71875};
    for (u32 i = 0; i < 10; ++i) store_double(0x0890ff78 + 8 * i, cos_data[i]);
    // A double fills two registers, so the operands start at a0 and a2 and the result covers v0
    // and v1.
    auto binary = [this](u32 address, double (*op)(double, double)) {
      fake_fn(address, [op] { set_double(R_V0, op(get_double(R_A0), get_double(R_A2))); }, {regs(R_V0, R_V1)});
    };
    binary(0x08905aa4, [](double a, double b) { return a + b; });
    binary(0x08905a2c, [](double a, double b) { return a - b; });
    binary(0x08905b10, [](double a, double b) { return a * b; });
    // Conversion to a whole number cuts toward zero, as the C++ cast does: 63.9 gives 63 and -1.5
    // gives -1.
    fake_fn(0x089065e0, [this] {
      ++fixes;
      guest_regs.r[R_V0] = static_cast<u32>(static_cast<s32>(get_double(R_A0)));
    });
  }
  // The two doubles take a0 to a3, which leaves the tail flag for t0. With a nonzero flag the
  // result is sin(x + y).
  double sin_k(double x, double y, u32 tail) {
    set_double(R_A0, x);
    set_double(R_A2, y);
    reg(R_T0) = tail;
    call(SIN_KERNEL);
    return get_double(R_V0);
  }
  double cos_k(double x, double y) {
    set_double(R_A0, x);
    set_double(R_A2, y);
    call(COS_KERNEL);
    return get_double(R_V0);
  }
  // The unit is the gap from want to its neighbour nearer zero. At a power of two that gap is half
  // the one above, so the measure is the stricter of the two. A want of zero has no such gap and
  // must be handled by the caller.
  static double ulps(double got, double want) { return std::fabs(got - want) / std::fabs(std::nextafter(want, 0.0) - want); }
};

TEST_F(TrigDoubleTest, KernelsMatchHostWithinOneUlp) {
  std::mt19937_64 rng(21);
  std::uniform_real_distribution<double> pick(-M_PI / 4, M_PI / 4);
  double worst_sin = 0, worst_cos = 0;
  for (int n = 0; n < 4000; ++n) {
    // Every fifth argument is shrunk by up to 2^29, enough to take it below the 2^-27 threshold.
    const double x = n % 5 == 0 ? std::ldexp(pick(rng), -static_cast<int>(rng() % 30)) : pick(rng);
    // The tail is far under half a unit of x, as a reduction would leave it, and its sign relative
    // to x alternates.
    const double y = x * 0x1p-60 * (n % 2 ? 1 : -1);
    SCOPED_TRACE(testing::Message() << std::hexfloat << x);
    // A double sum would round straight back to x. A long double with a 64-bit significand still
    // holds part of the tail.
    const long double exact = static_cast<long double>(x) + static_cast<long double>(y);
    const double s = sin_k(x, y, 1);
    const double c = cos_k(x, y);
    worst_sin = std::max(worst_sin, ulps(s, static_cast<double>(sinl(exact))));
    worst_cos = std::max(worst_cos, ulps(c, static_cast<double>(cosl(exact))));
    const double no_tail = sin_k(x, y, 0);
    EXPECT_EQ(no_tail, sin_k(x, 12345.0, 0));  // tail flag 0 ignores y
    // Without the tail the reference is sin(x), not the sine of the extended sum.
    worst_sin = std::max(worst_sin, ulps(no_tail, std::sin(x)));
  }
  EXPECT_LE(worst_sin, 1.0);  // against the correctly rounded value
  EXPECT_LE(worst_cos, 1.0);
  RecordProperty("worst_sin_ulps", std::to_string(worst_sin));
  RecordProperty("worst_cos_ulps", std::to_string(worst_cos));
}

TEST_F(TrigDoubleTest, TinyArgumentsAndThresholds) {
  // Below 2^-27 the sine kernel returns x bit for bit and the cosine kernel ONE.
  for (double x : {0.0, -0.0, 0x1.fffffffffffffp-28, -0x1p-40}) {
    SCOPED_TRACE(x);
    const double s = sin_k(x, 1e-30, 1);
    // Comparing bits tells -0.0 from 0.0, which compare equal as doubles.
    EXPECT_EQ(std::bit_cast<u64>(s), std::bit_cast<u64>(x));
    EXPECT_EQ(cos_k(x, 1e-30), 1.0);
  }
  // The three cosine paths: below 0.3, the quarter |x|/4 (high word less 2^21, low word 0), and
  // the fixed quarter above 0.78125.
  struct Case {
    u64 bits;
    double want;
  };
  // Repeats the kernel's steps in order, because the result is compared exactly and another
  // grouping could round differently. Since a = 1 - q, the value is still 1 - z/2 + z*r. The
  // product x * 0.0 stands for x*y with the zero tail the cases pass.
  auto quarter_path = [](double x, double q, double a) {
    const double z = x * x;
    double r = z * -1.13596475577881948265e-11 + 2.08757232129817482790e-09;
    r = z * r - 2.75573143513906633035e-07;
    r = z * r + 2.48015872894767294178e-05;
    r = z * r - 1.38888888888741095749e-03;
    r = z * r + 4.16666666666666019037e-02;
    r = z * r;
    return a - ((0.5 * z - q) - (z * r - x * 0.0));
  };
  // The high word equals that of 0.3, so this is the first one on the quarter path. Its quarter is
  // 0x3FD33333 - 0x00200000 = 0x3FB33333.
  const double at_03 = std::bit_cast<double>(0x3FD3333300000000ull);
  const double q03 = std::bit_cast<double>(0x3FB3333300000000ull);
  // Slightly above 0.78125, yet the high word is still 0x3FE90000, so the quarter path applies.
  // The low word is dropped from the quarter, giving exactly 0.1953125.
  const double at_78 = std::bit_cast<double>(0x3FE90000FFFFFFFFull);
  const double q78 = std::bit_cast<double>(0x3FC9000000000000ull);
  const double above = std::bit_cast<double>(0x3FE9000100000000ull);
  const Case CASES[] = {
      {0x3FD3333300000000ull, quarter_path(at_03, q03, 1.0 - q03)},
      {0x3FE90000FFFFFFFFull, quarter_path(at_78, q78, 1.0 - q78)},
      {0x3FE9000100000000ull, quarter_path(above, 0.28125, 0.71875)},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.bits);
    EXPECT_EQ(cos_k(std::bit_cast<double>(c.bits), 0.0), c.want);
  }
}

// sin end to end: the reduction (linked with the large-argument reduction) and the kernels,
// against the host's sin.
const u32 TWO_OVER_PI_24[] = {0xA2F983, 0x6E4E44, 0x1529FC, 0x2757D1, 0xF534DD, 0xC0DB62, 0x95993C, 0x439041, 0xFE5163, 0xABDEBB, 0xC561B7, 0x246E3A, 0x424DD2, 0xE00649, 0x2EEA09, 0xD1921C, 0xFE1DEB, 0x1CB129, 0xA73EE8, 0x8235F5, 0x2EBB44, 0x84E99C, 0x7026B4, 0x5F7E41, 0x3991D6, 0x398353, 0x39F49C, 0x845F8B, 0xBDF928, 0x3B1FF8, 0x97FFDE, 0x05980F, 0xEF2F11, 0x8B5A0A, 0x6D1F6D, 0x367ECF, 0x27CB09, 0xB74F46, 0x3F669E, 0x5FEA2D, 0x7527BA, 0xC7EBE5, 0xF17B3D, 0x0739F7, 0x8A5292, 0xEA6BFB, 0x5FB11F, 0x8D5D08, 0x560330, 0x46FC7B, 0x6BABF0, 0xCFBC20, 0x9AF436, 0x1DA9E3, 0x91615E, 0xE61B08, 0x659985, 0x5F14A0, 0x68408D, 0xFFD880, 0x4D7327, 0x310606, 0x1556CA, 0x73A8C9, 0x60E27B, 0xC08C6B, 0x47C419, 0xC367CD, 0xDCE809, 0x2A8359, 0xC4768B, 0x961CA6, 0xDDAF44, 0xD15719, 0x053EA5, 0xFF0705, 0x3F7E33, 0xE832C2, 0xDE4F98, 0x327DBB, 0xC33D26, 0xEF6B1E, 0x5EF89F, 0x3A1F35, 0xCAF27F, 0x1D87F1, 0x21907C, 0x7C246A, 0xFA6ED5, 0x772D30};
// pi/2 split into eight doubles, largest first, which together carry more digits than one double
// can.
const double PIO2_24[] = {1.570796251296997, 7.549789415861596e-08, 5.390302529957765e-15, 3.282003415807913e-22, 1.270655753080676e-29, 1.2293330898111133e-36, 2.7337005381646456e-44, 2.1674168387780482e-51};

// Adds what the reduction and the sine entry need. The base set-up has to run too, since both end
// in the same arithmetic and kernels.
class SinTest : public TrigDoubleTest {
 protected:
  void SetUp() override {
    TrigDoubleTest::SetUp();
    // Each head of pi/2 is paired with the tail that completes it: 1.57079632673412561417 +
    // 6.0771e-11 = 1.5707963267948966.
    const double data[] = {1.57079632673412561417e+00, 6.07710050650619224932e-11, 6.07710050630396597660e-11,
                           2.02226624879595063154e-21, 6.36619772367581382433e-01, 0.5, -1.57079632673412561417e+00,
                           2.02226624871116645580e-21, 8.47842766036889956997e-32, 0x1p24};
    for (u32 i = 0; i < 10; ++i) store_double(0x0890fad0 + 8 * i, data[i]);
    // Slot n - 1 holds the high word of n pi/2, so n = 1 puts 0x3FF921FB in the first slot.
    for (u32 n = 1; n <= 32; ++n) {
      const double v = static_cast<double>(static_cast<long double>(n) * 1.5707963267948966192313216916397514L);
      psp_store_u32(0x0890fa4c + 4 * (n - 1), static_cast<u32>(std::bit_cast<u64>(v) >> 32));
    }
    for (u32 i = 0; i < sizeof TWO_OVER_PI_24 / sizeof TWO_OVER_PI_24[0]; ++i) psp_store_u32(0x0890f944 + 4 * i, TWO_OVER_PI_24[i]);
    for (u32 i = 0; i < 8; ++i) store_double(0x0890ffc8 + 8 * i, PIO2_24[i]);
    const u32 terms[] = {2, 3, 4, 6};
    for (u32 i = 0; i < 4; ++i) psp_store_u32(0x08910008 + 4 * i, terms[i]);
    store_double(0x08910018, 0x1p-24);
    store_double(0x08910020, -0x1p24);
    store_double(0x08910028, 0.125);
    store_double(0x08910030, -8.0);
    store_double(0x08910038, 0.5);
    store_double(0x08910040, 1.0);
    store_double(0x08910048, 0x1p24);
    // Returns 0 only for equal operands; a NaN counts as unequal.
    fake_fn(0x08906220, [] { guest_regs.r[R_V0] = get_double(R_A0) == get_double(R_A2) ? 0 : 1; });
    // Returns 0 for greater or equal and -1 otherwise, so a NaN operand also gives -1.
    fake_fn(0x089063d0, [] { guest_regs.r[R_V0] = get_double(R_A0) >= get_double(R_A2) ? 0 : 0xFFFFFFFFu; });
    fake_fn(0x089064f8, [] { set_double(R_V0, static_cast<s32>(guest_regs.r[R_A0])); }, {regs(R_V0, R_V1)});
    // The exponent is a signed number in a2, because the double occupies a0 and a1.
    fake_fn(0x08807e50, [] { set_double(R_V0, std::ldexp(get_double(R_A0), static_cast<s32>(guest_regs.r[R_A2]))); },
            {regs(R_V0, R_V1)});
    fake_fn(0x0880795c, [] { set_double(R_V0, std::floor(get_double(R_A0))); }, {regs(R_V0, R_V1)});
    fake_fn(0x08807948, [] { set_double(R_V0, std::fabs(get_double(R_A0))); }, {regs(R_V0, R_V1)});
  }
  double sin(double x) {
    set_double(R_A0, x);
    call(0x08808024);
    return get_double(R_V0);
  }
  // Returns the signed n, with x close to n pi/2 + y[0] + y[1]. The guest writes the pair to
  // scratch memory, and it is copied out from there.
  s32 reduce(double x, double* y) {
    set_double(R_A0, x);
    reg(R_A2) = rtl_test::DATA;
    call(0x088046e0);
    y[0] = load_double(rtl_test::DATA);
    y[1] = load_double(rtl_test::DATA + 8);
    return static_cast<s32>(reg(R_V0));
  }
};

TEST_F(SinTest, MatchesHostOverEveryMagnitude) {
  std::mt19937_64 rng(22);
  double worst = 0;
  for (int n = 0; n < 3000; ++n) {
    // The exponent runs from -60 to 1039. The later % 1024 wraps 1024..1039 to 0..15, which keeps
    // x finite, and leaves negative exponents alone.
    const int e = static_cast<int>(rng() % 1100) - 60;
    const double x = std::ldexp(1.0 + static_cast<double>(rng() >> 12) * 0x1p-52, e % 1024) * (n % 2 ? -1 : 1);
    SCOPED_TRACE(testing::Message() << std::hexfloat << x);
    const double got = sin(x);
    const double want = std::sin(x);
    // A zero has no unit to measure by, so it must match exactly.
    if (want == 0) {
      EXPECT_EQ(got, want);
      continue;
    }
    worst = std::max(worst, ulps(got, want));
  }
  EXPECT_LE(worst, 1.0);
  RecordProperty("worst_sin_ulps", std::to_string(worst));
}

TEST_F(SinTest, DocumentedCases) {
  EXPECT_EQ(std::bit_cast<u64>(sin(0.0)), 0u);
  EXPECT_EQ(std::bit_cast<u64>(sin(-0.0)), 1ull << 63);
  for (double x : {INFINITY, -INFINITY, NAN}) EXPECT_TRUE(std::isnan(sin(x)));
  double y[2];
  EXPECT_EQ(reduce(0.5, y), 0);
  EXPECT_EQ(y[0], 0.5);
  EXPECT_EQ(std::bit_cast<u64>(y[1]), 0u);
  // The double nearest pi/2 (high word 0x3FF921FB, the three-piece path) lies 6.12e-17 below it.
  EXPECT_EQ(reduce(M_PI_2, y), 1);
  EXPECT_NEAR(y[0] + y[1], -6.123233995736766e-17, 1e-30);
  // A negative argument mirrors the positive case: n and both halves change sign.
  EXPECT_EQ(reduce(-M_PI_2, y), -1);
  EXPECT_NEAR(y[0] + y[1], 6.123233995736766e-17, 1e-30);
  // 100 * 2/pi is about 63.66, which goes to the nearest whole number, 64, and not down to 63.
  // That keeps the remainder, about -0.531, within pi/4.
  EXPECT_EQ(reduce(100.0, y), 64);
  EXPECT_NEAR(y[0], static_cast<double>(100.0L - 64 * 1.5707963267948966192313216916397514L), 1e-15);
  EXPECT_EQ(reduce(INFINITY, y), 0);
  EXPECT_TRUE(std::isnan(y[0]) && std::isnan(y[1]));
  // 2^100 and 1e22 take the large path; their sines are the host's.
  EXPECT_LE(ulps(sin(0x1p100), std::sin(0x1p100)), 1.0);
  EXPECT_LE(ulps(sin(1e22), std::sin(1e22)), 1.0);
  // The high word 0x3FE921FB is answered by the kernel directly, 0x3FE921FC through the reduction.
  const double direct = std::bit_cast<double>(0x3FE921FB00000000ull);
  // pi/4 is 0x3FE921FB54442D18, so these two doubles lie just below and just above it.
  const double reduced = std::bit_cast<double>(0x3FE921FC00000000ull);
  EXPECT_LE(ulps(sin(direct), std::sin(direct)), 1.0);
  EXPECT_LE(ulps(sin(reduced), std::sin(reduced)), 1.0);
}

}  // namespace
