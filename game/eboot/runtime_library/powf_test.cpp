// powf's error handling in its three modes, over the power core, with the software double
// routines faked by host doubles and the game's constants as fdlibm and the SVID define them.
#include <cfloat>
#include <cmath>

#include "game/eboot/runtime_library/reent_record.h"
#include "game/eboot/runtime_library/rtl_test.h"

namespace {

namespace eb = game::eboot;

constexpr u32 POWF = 0x088085a4;
constexpr u32 MODE = 0x08910130;
constexpr u32 GLOBAL = 0x08A40000;

class PowfTest : public rtl_test::RtlTest {
 protected:
  void SetUp() override {
    RtlTest::SetUp();
    const u32 CONSTANTS[] = {
        0x00000000, 0x3f15c000,              // dp_h
        0x00000000, 0x35d1cfdc,              // dp_l
        0x3f800000, 0x3fc00000,              // bp
        0x3f800000, 0x7f800000,              // one, the |y| > 2^27 overflow value
        0x3fb8aa00, 0x36eca570,              // ivln2_h, ivln2_l
        0xbe800000, 0x3eaaaaab, 0x3f000000,  // -0.25, 1/3 (L3), 0.5
        0xbfb8aa3b, 0x4b800000,              // -ivln2, two24
        0x3e53f142, 0x3e6c3255, 0x3e8ba305, 0x3edb6db7, 0x3f19999a,  // L6, L5, L4, L2, L1
        0x40400000,                          // 3.0
        0x3f763800, 0x369dc3a0, 0x3f76384f,  // cp_h, cp_l, cp
        0xbf800000,                          // -one
        0x7149f2ca, 0x3338aa3c, 0x0da24260,  // huge, ovt, tiny
        0x3f317200, 0x3f317218, 0x35bfbe8c,  // lg2_h, lg2, lg2_l
        0x3331bb4c, 0x35ddea0e, 0x388ab355, 0x3b360b61, 0x3e2aaaab,  // P5, -P4, P3, -P2, P1
        0x40000000};                         // two
    for (u32 i = 0; i < sizeof CONSTANTS / 4; ++i) psp_store_u32(0x0890fb20 + 4 * i, CONSTANTS[i]);
    // scalbnf's constants (the final scaling of subnormal results).
    psp_store_float(0x0891016c, 0x1p25f);
    psp_store_float(0x08910170, 1e-30f);
    psp_store_float(0x08910174, 1e30f);
    psp_store_float(0x08910178, 0x1p-25f);
    store_double(0x08910128, HUGE_VAL);
    store_double(0x08910188, 1.0);
    store_double(0x08910190, FLT_MAX);
    store_double(0x08910198, -FLT_MAX);
    psp_store_float(0x089101a0, 0.5f);
    store_double(0x08910138, 0x1p52);  // rint's TWO52
    store_double(0x08910140, -0x1p52);
    psp_store_u32(eb::GLOBAL_REENT, GLOBAL);  // errno_location: the global record (k0 = 0)
    fake_fn(0x08905294, [] { set_double(R_V0, guest_regs.f[12]); }, {regs(R_V0, R_V1)});
    fake_fn(0x089066e0, [] { guest_regs.f[0] = static_cast<f32>(get_double(R_A0)); });
    fake_fn(0x08905e9c, [] { set_double(R_V0, get_double(R_A0) / get_double(R_A2)); }, {regs(R_V0, R_V1)});
    fake_fn(0x08905aa4, [] { set_double(R_V0, get_double(R_A0) + get_double(R_A2)); }, {regs(R_V0, R_V1)});
    fake_fn(0x08905a2c, [] { set_double(R_V0, get_double(R_A0) - get_double(R_A2)); }, {regs(R_V0, R_V1)});
    fake_fn(0x089062a8, [] { guest_regs.r[R_V0] = get_double(R_A0) == get_double(R_A2) ? 0u : 1u; });
  }
  f32 powf(u32 mode, f32 x, f32 y) {
    psp_store_u32(MODE, mode);
    psp_store_u32(GLOBAL, 0);
    guest_regs.f[12] = x;
    guest_regs.f[13] = y;
    call(POWF);
    return guest_regs.f[0];
  }
  static u32 error_number() { return psp_load_u32(GLOBAL); }
};

constexpr u32 IEEE = 0xFFFFFFFF, SVID = 0, POSIX = 2;

TEST_F(PowfTest, ErrorCasesByMode) {
  struct Case {
    u32 mode;
    f32 x, y, want;
    u32 error;
  };
  const Case CASES[] = {
      {POSIX, NAN, 0.0f, 1.0f, 0},          {POSIX, 0.0f, 0.0f, 1.0f, 0},
      {POSIX, 0.0f, -1.0f, -INFINITY, 33},  {POSIX, 10.0f, 100.0f, INFINITY, 34},
      {POSIX, -10.0f, 101.0f, -INFINITY, 34}, {POSIX, -10.0f, 100.0f, INFINITY, 34},
      {POSIX, 10.0f, -100.0f, 0.0f, 34},    {SVID, 0.0f, 0.0f, 0.0f, 33},
      {SVID, 0.0f, -1.0f, 0.0f, 33},        {SVID, 10.0f, 100.0f, FLT_MAX, 34},
      {SVID, -10.0f, 101.0f, -FLT_MAX, 34}, {IEEE, 0.0f, -1.0f, INFINITY, 0},
      {IEEE, 10.0f, 100.0f, INFINITY, 0},   {POSIX, INFINITY, 2.0f, INFINITY, 0},
      {POSIX, 0.0f, 5.0f, 0.0f, 0},         {POSIX, 0.0f, -INFINITY, INFINITY, 0},
      {SVID, 2.0f, 0.5f, std::sqrt(2.0f), 0}, {5, 0.0f, 0.0f, 1.0f, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.mode << ": " << c.x << " ^ " << c.y);
    EXPECT_EQ(std::bit_cast<u32>(powf(c.mode, c.x, c.y)), std::bit_cast<u32>(c.want));
    EXPECT_EQ(error_number(), c.error);
  }
  EXPECT_TRUE(std::isnan(powf(POSIX, -8.0f, 0.5f)));
  EXPECT_EQ(error_number(), 33u);
  EXPECT_TRUE(std::isnan(powf(SVID, NAN, 0.0f)));
  EXPECT_EQ(error_number(), 33u);
  EXPECT_TRUE(std::isnan(powf(POSIX, 2.0f, NAN)));
  EXPECT_EQ(error_number(), 0u);
}

}  // namespace
