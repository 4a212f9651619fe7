// The controller read: stick geometry from the raw sample, the dead zone, the lock and HOLD
// clears, the pad edges and auto-repeat, and both mod patch sites unpatched and patched.
#include <gtest/gtest.h>

#include <cmath>

#include "game_records/eboot/input_system.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/guest_test.h"
#include "host/core/function_table.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace fw = game::imports;

constexpr u32 INPUT = 0x08C21000;
constexpr u32 READ = 0x08868f50;

class ControllerReadTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(INPUT_SYSTEM_PTR, INPUT);
    for (u32 n = 0; n < 16; ++n) psp_store_u16(STICK_DIRECTION_TABLE + 2 * n, static_cast<u16>(0x100 + n));
    fake_hle(fw::sceCtrlReadBufferPositive::nid, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      psp_store_u32(reg(R_A0) + 4, buttons);
      psp_store_u8(reg(R_A0) + 8, static_cast<u8>(raw_x));
      psp_store_u8(reg(R_A0) + 9, static_cast<u8>(raw_y));
      reg(R_V0) = samples;
    });
    fake_fn(eb::memset::address, [this] {
      for (u32 k = 0; k < reg(R_A2); ++k) psp_store_u8(reg(R_A0) + k, static_cast<u8>(reg(R_A1)));
    });
  }
  void read() {
    reg(R_A0) = INPUT;
    call(READ);
  }
  u32 buttons = 0;
  u32 raw_x = 128, raw_y = 128;
  u32 samples = 1;
};

TEST_F(ControllerReadTest, StickMagnitudeApproximatesTheLengthByShifts) {
  // M the larger and m the smaller of |x| and |y|; s = m + (m >> 1);
  // v = M - (M >> 7) - (M >> 5) + (s >> 2) + (s >> 6), 127 from 128 up.
  struct Case {
    u32 raw_x, raw_y;
    s32 magnitude;
  };
  const Case CASES[] = {
      {218, 58, 115},   // x 90, y -70: s = 105, v = 90 - 2 + 26 + 1
      {58, 218, 115},   // the same lengths the other way round
      {228, 208, 127},  // x 100, y 80: s = 120, v = 97 + 30 + 1 = 128, the first value cut to 127
      {228, 206, 127},  // x 100, y 78: s = 117, v = 97 + 29 + 1 = 127 as it is
      {228, 204, 126},  // x 100, y 76: s = 114, v = 97 + 28 + 1
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.raw_x << "," << c.raw_y);
    raw_x = c.raw_x;
    raw_y = c.raw_y;
    read();
    EXPECT_EQ(static_cast<s16>(psp_load_u16(INPUT + INPUT_SYSTEM_MAGNITUDE)), c.magnitude);
  }
}

TEST_F(ControllerReadTest, StickGeometry) {
  struct Case {
    u32 raw_x, raw_y;
    s32 x, y, magnitude, degrees;
    f32 radians;
    u32 mask, turn;
  };
  const f32 PI = std::acos(-1.0f);
  const Case CASES[] = {
      {128, 128, 0, 0, 0, 0, 0.0f, 0, 0},
      {255, 128, 127, 0, 124, 0, 0.0f, 0x100, 0},
      {128, 0, 0, -127, 124, 90, PI / 2, 0x104, 16384},
      {0, 128, -127, 0, 124, 180, PI, 0x108, 32768},
      {128, 255, 0, 127, 124, 270, 3 * PI / 2, 0x10C, 49152},
      {255, 0, 127, -127, 127, 45, PI / 4, 0x102, 8192},
      {192, 64, 0, 0, 0, 0, 0.0f, 0, 0},               // the dead zone's corner
      {193, 128, 65, 0, 63, 0, 0.0f, 0x100, 0},        // just outside
      {63, 128, -65, 0, 63, 180, PI, 0x108, 32768},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.raw_x << "," << c.raw_y);
    raw_x = c.raw_x;
    raw_y = c.raw_y;
    read();
    EXPECT_EQ(static_cast<s16>(psp_load_u16(INPUT + INPUT_SYSTEM_STICK_X)), c.x);
    EXPECT_EQ(static_cast<s16>(psp_load_u16(INPUT + INPUT_SYSTEM_STICK_Y)), c.y);
    EXPECT_EQ(static_cast<s16>(psp_load_u16(INPUT + INPUT_SYSTEM_MAGNITUDE)), c.magnitude);
    EXPECT_EQ(static_cast<s16>(psp_load_u16(INPUT + INPUT_SYSTEM_DEGREES)), c.degrees);
    EXPECT_NEAR(psp_load_float(INPUT + INPUT_SYSTEM_RADIANS), c.radians, 1e-5);
    EXPECT_EQ(psp_load_u32(PAD_HELD_PTR) >> 16, c.mask);
    EXPECT_EQ(psp_load_u16(PAD_TURN), c.turn);
    EXPECT_EQ(static_cast<s16>(psp_load_u16(PAD_MAGNITUDE)), c.magnitude);
  }
}

TEST_F(ControllerReadTest, RawZeroReadsMinus127) {
  raw_x = 0;
  raw_y = 0;
  read();
  EXPECT_EQ(static_cast<s16>(psp_load_u16(INPUT + INPUT_SYSTEM_STICK_X)), -127);
  EXPECT_EQ(static_cast<s16>(psp_load_u16(INPUT + INPUT_SYSTEM_STICK_Y)), -127);
  EXPECT_EQ(psp_load_u16(INPUT + INPUT_SYSTEM_DEGREES), 135u);
}

TEST_F(ControllerReadTest, EdgesAndAutoRepeat) {
  psp_store_u32(PAD_HELD_PTR, 0);
  buttons = 0x2000;  // circle, held from the first read on
  read();
  EXPECT_EQ(psp_load_u32(PAD_PRESSED_WORD), 0x2000u);
  EXPECT_EQ(psp_load_u32(PAD_LATCHED_PTR), 0x2000u);
  EXPECT_EQ(psp_load_u32(PAD_RELEASED), 0u);
  for (u32 k = 1; k <= 19; ++k) {
    SCOPED_TRACE(k);
    read();
    const bool repeats = k == 13 || k == 16 || k == 19;
    EXPECT_EQ(psp_load_u32(PAD_LATCHED_PTR), repeats ? 0x2000u : 0u);
    EXPECT_EQ(psp_load_u32(PAD_PRESSED_WORD), 0u);
  }
  EXPECT_EQ(psp_load_u8(INPUT + INPUT_SYSTEM_REPEAT_COUNT), 10u);
  buttons = 0x4000;
  read();
  EXPECT_EQ(psp_load_u32(PAD_PRESSED_WORD), 0x4000u);
  EXPECT_EQ(psp_load_u32(PAD_RELEASED), 0x2000u);
  EXPECT_EQ(psp_load_u32(INPUT + INPUT_SYSTEM_PREVIOUS), 0x2000u);
  EXPECT_EQ(psp_load_u8(INPUT + INPUT_SYSTEM_REPEAT_COUNT), 0u);
}

TEST_F(ControllerReadTest, HoldSwitchAndLockClearTheRecord) {
  buttons = 0x0100;
  read();
  EXPECT_EQ(psp_load_u32(PAD_HELD_PTR), 0x0100u);
  buttons = 0x20000 | 0x10000 | 0x0100;  // HOLD and HOME on
  read();
  EXPECT_EQ(psp_load_u8(INPUT + INPUT_SYSTEM_HOLD), 1u);
  EXPECT_EQ(psp_load_u8(INPUT + INPUT_SYSTEM_HOME), 1u);
  EXPECT_EQ(psp_load_u32(PAD_HELD_PTR), 0u);
  EXPECT_EQ(psp_load_u32(PAD_RELEASED), 0x0100u);
  EXPECT_EQ(calls(eb::memset::address), 1u);

  // Locked with the stick held out: the cleared record gives sector 0's mask.
  buttons = 0x0100;
  raw_x = 0;
  psp_store_u8(INPUT + INPUT_SYSTEM_LOCK, 1);
  read();
  EXPECT_EQ(psp_load_u8(INPUT + INPUT_SYSTEM_HOLD), 0u);
  EXPECT_EQ(psp_load_u32(PAD_HELD_PTR), 0x100u << 16);

  // No sample: the flags keep their values and the record is cleared.
  psp_store_u8(INPUT + INPUT_SYSTEM_LOCK, 0);
  psp_store_u8(INPUT + INPUT_SYSTEM_HOME, 1);
  samples = 0;
  raw_x = 128;
  read();
  EXPECT_EQ(psp_load_u8(INPUT + INPUT_SYSTEM_HOME), 1u);
  EXPECT_EQ(psp_load_u32(PAD_HELD_PTR), 0u);
}

TEST_F(ControllerReadTest, InitSetsAnalogueSampling) {
  fake_hle(fw::sceCtrlSetSamplingCycle::nid, [this] { EXPECT_EQ(reg(R_A0), 0u); });
  fake_hle(fw::sceCtrlSetSamplingMode::nid, [this] { EXPECT_EQ(reg(R_A0), 1u); });
  for (u32 k = 16; k < 24; ++k) psp_store_u8(INPUT + k, 0xAA);
  reg(R_A0) = INPUT;
  call(eb::input_system_init::address);
  EXPECT_EQ(hle_calls(fw::sceCtrlSetSamplingMode::nid), 1u);
  for (u32 k = 16; k < 24; ++k) EXPECT_EQ(psp_load_u8(INPUT + k), 0u) << k;
}

TEST_F(ControllerReadTest, TargetCameraModStoresTheMagnitudeAndResumes) {
  psp_store_u32(0x08869410, 0x0A787DE0);
  raw_x = 255;
  fake_fn(0x09E1F780, [this] {
    // The hook gets the record in s0, the magnitude in v0 and a0, the store's base 0x08A60000
    // in v1 (it stores a0 at v1 + 0x2C7A), ra as the read's caller gave it.
    EXPECT_EQ(reg(R_S0), INPUT);
    EXPECT_EQ(reg(R_V0), 124u);
    EXPECT_EQ(reg(R_A0), 124u);
    EXPECT_EQ(reg(R_V1), 0x08A60000u);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    psp_store_u16(PAD_MAGNITUDE, 99);
    psp_dispatch(0x08869414);  // j back into the read, which returns to its caller
  });
  read();
  EXPECT_EQ(calls(0x09E1F780), 1u);
  EXPECT_EQ(psp_load_u16(PAD_MAGNITUDE), 99u);
  EXPECT_EQ(reg(R_SP), STACK_TOP);
}

TEST_F(ControllerReadTest, DamageNumbersModTakesTheReturn) {
  psp_store_u32(0x0886941C, 0x0A78C2AC);
  fake_fn(0x09E30AB0, [this] { EXPECT_EQ(reg(R_SP), STACK_TOP); });
  raw_x = 255;
  read();
  EXPECT_EQ(calls(0x09E30AB0), 1u);
  EXPECT_EQ(psp_load_u16(PAD_MAGNITUDE), 124u);
}

}  // namespace
