// The double sine and cosine kernels against the host's sin and cos on reduced arguments, with
// fdlibm's coefficients as the game's data and the software doubles faked by host doubles; and
// the thresholds where the paths change.
#include <cmath>
#include <random>

#include "game/eboot/runtime_library/rtl_test.h"

namespace {

constexpr u32 SIN_KERNEL = 0x08806bdc;
constexpr u32 COS_KERNEL = 0x08805ab0;

class TrigDoubleTest : public rtl_test::RtlTest {
 protected:
  int fixes = 0;
  void SetUp() override {
    RtlTest::SetUp();
    const double sin_data[] = {1.58969099521155010221e-10, 2.50507602534068634195e-08, 2.75573137070700676789e-06,
                               1.98412698298579493134e-04, 8.33333333332248946124e-03, 1.66666666666666324348e-01, 0.5};
    for (u32 i = 0; i < 7; ++i) store_double(0x08910050 + 8 * i, sin_data[i]);
    const double cos_data[] = {1.0, -1.13596475577881948265e-11, 2.08757232129817482790e-09, 2.75573143513906633035e-07,
                               2.48015872894767294178e-05, 1.38888888888741095749e-03, 4.16666666666666019037e-02,
                               0.5, 0.28125, 0.71875};
    for (u32 i = 0; i < 10; ++i) store_double(0x0890ff78 + 8 * i, cos_data[i]);
    auto binary = [this](u32 address, double (*op)(double, double)) {
      fake_fn(address, [op] { set_double(R_V0, op(get_double(R_A0), get_double(R_A2))); }, {regs(R_V0, R_V1)});
    };
    binary(0x08905aa4, [](double a, double b) { return a + b; });
    binary(0x08905a2c, [](double a, double b) { return a - b; });
    binary(0x08905b10, [](double a, double b) { return a * b; });
    fake_fn(0x089065e0, [this] {
      ++fixes;
      guest_regs.r[R_V0] = static_cast<u32>(static_cast<s32>(get_double(R_A0)));
    });
  }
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
  static double ulps(double got, double want) { return std::fabs(got - want) / std::fabs(std::nextafter(want, 0.0) - want); }
};

TEST_F(TrigDoubleTest, KernelsMatchHostWithinOneUlp) {
  std::mt19937_64 rng(21);
  std::uniform_real_distribution<double> pick(-M_PI / 4, M_PI / 4);
  double worst_sin = 0, worst_cos = 0;
  for (int n = 0; n < 4000; ++n) {
    const double x = n % 5 == 0 ? std::ldexp(pick(rng), -static_cast<int>(rng() % 30)) : pick(rng);
    const double y = x * 0x1p-60 * (n % 2 ? 1 : -1);
    SCOPED_TRACE(testing::Message() << std::hexfloat << x);
    const long double exact = static_cast<long double>(x) + static_cast<long double>(y);
    const double s = sin_k(x, y, 1);
    const double c = cos_k(x, y);
    worst_sin = std::max(worst_sin, ulps(s, static_cast<double>(sinl(exact))));
    worst_cos = std::max(worst_cos, ulps(c, static_cast<double>(cosl(exact))));
    const double no_tail = sin_k(x, y, 0);
    EXPECT_EQ(no_tail, sin_k(x, 12345.0, 0));  // tail flag 0 ignores y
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
    EXPECT_EQ(std::bit_cast<u64>(s), std::bit_cast<u64>(x));
    EXPECT_EQ(cos_k(x, 1e-30), 1.0);
  }
  // The three cosine paths: below 0.3, the quarter |x|/4 (high word less 2^21, low word 0), and
  // the fixed quarter above 0.78125.
  struct Case {
    u64 bits;
    double want;
  };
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
  const double at_03 = std::bit_cast<double>(0x3FD3333300000000ull);
  const double q03 = std::bit_cast<double>(0x3FB3333300000000ull);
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

}  // namespace
