/*
 * Runs the shot's math routines through the guest registers and compares what they leave in v0 or
 * f0 with worked values. Two helpers load the argument registers and run a routine by its address,
 * so the hash and fraction tests read as tables of inputs and results. The root and arc tangent
 * are held to the same expectations as their scalar_ counterparts.
 */
#include <cmath>
#include <numbers>

#include "game/game_task/task_objects/task_objects_test_fixture.h"

namespace gt = game::game_task;

class ShotMathTest : public TaskObjectsTest {
 protected:
  u32 hash(u32 addend, u32 counter, u32 multiplier, u32 shift) {
    reg(R_A1) = addend;
    reg(R_A2) = counter;
    reg(R_A3) = multiplier;
    reg(R_T0) = shift;
    run(gt::hash16_linear::address);
    return reg(R_V0);
  }
  f32 fraction(u32 routine, u32 value, u32 bits) {
    reg(R_A1) = value;
    reg(R_A2) = bits;
    run(routine);
    return guest_regs.f[0];
  }
};

TEST_F(ShotMathTest, LinearHashTakesSixteenBitOperands) {
  EXPECT_EQ(hash(0x0ABC, 0, 5247, 2), 0x02AFu);
  EXPECT_EQ(hash(0, 1, 5247, 2), 0x051Fu);
  EXPECT_EQ(hash(0, 0xFFFF, 0xFFFF, 1), 0x0000u);  // 0xFFFE0001 >> 1, arithmetic
  // Bit 16 of each operand is masked off and the shift counts modulo 32, so 0x21 shifts by 1.
  EXPECT_EQ(hash(0x10005, 0x10002, 0x10003, 0x21), 5u);  // (3 x 2 + 5) >> 1
  EXPECT_EQ(hash(0x8000, 0, 1, 0), 0x8000u);
}

TEST_F(ShotMathTest, BitsBecomeFractions) {
  const u32 U = gt::bits_to_unit_float::address, S = gt::bits_to_signed_unit_float::address;
  struct Case {
    u32 routine, value, bits;
    f32 expected;
  };
  // The low bits move to the top of a 16-bit field: 0x5 in 3 bits becomes 5 << 13 = 40960. Widths
  // 0 and 20 leave an empty mask, so the field is 0, which the signed routine turns into -32768.
  const Case CASES[] = {
      {U, 0xFFFF, 16, 65535 * 1.5625e-5f}, {U, 0x3FFF, 14, 65532 * 1.5625e-5f}, {U, 0x4000, 14, 0.0f},
      {U, 0xFFFF, 0, 0.0f},                {U, 0xFFFF, 20, 0.0f},               {S, 0, 6, -32768 * 1.5625e-5f},
      {S, 0x3F, 6, (64512 - 32768) * 1.5625e-5f}, {S, 0x20, 6, 0.0f},           {S, 0xFFFF, 0, -32768 * 1.5625e-5f},
      {U, 0x5, 3, 40960 * 1.5625e-5f},
  };
  for (const Case& c : CASES) {
    EXPECT_EQ(fraction(c.routine, c.value, c.bits), c.expected) << std::hex << c.value << " " << c.bits;
  }
}

TEST_F(ShotMathTest, RootsAndArcTangents) {
  for (u32 f : std::initializer_list<u32>{gt::sqrt_f32::address, gt::scalar_sqrt::address}) {
    guest_regs.f[0] = 0.0f;
    guest_regs.f[12] = 16.0f;
    run(f);
    EXPECT_FLOAT_EQ(guest_regs.f[0], 4.0f);
  }
  struct Case {
    f32 y, x, angle;
  };
  const f32 pi = std::numbers::pi_v<f32>;
  const Case CASES[] = {{0.0f, 1.0f, 0.0f},  {0.0f, 0.0f, 0.0f},    {0.0f, -1.0f, pi},   {1.0f, 0.0f, pi / 2},
                        {1.0f, 1.0f, pi / 4}, {-1.0f, -1.0f, -3 * pi / 4}, {2.0f, -1.0f, std::atan2(2.0f, -1.0f)}};
  for (u32 f : std::initializer_list<u32>{gt::atan2_f32::address, gt::scalar_atan2::address}) {
    for (const Case& c : CASES) {
      // No case expects 99, so a routine that leaves f0 unwritten fails even where the angle is 0.
      guest_regs.f[0] = 99.0f;
      guest_regs.f[12] = c.y;
      guest_regs.f[13] = c.x;
      run(f);
      EXPECT_NEAR(guest_regs.f[0], c.angle, 2e-6f) << c.y << " " << c.x;
    }
  }
}
