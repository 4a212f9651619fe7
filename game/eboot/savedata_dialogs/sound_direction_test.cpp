// Sound direction: the wrap into one turn, the five-piece map, flags and pan, and the two voice
// parameter routines.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
// Guest address of the caller's 15-word parameter block used in the last test.
constexpr u32 BLOCK = 0x08A00000;

f32 constant(u32 bits) { return std::bit_cast<f32>(bits); }
// Given as bit patterns because the tests compare floats exactly; PI11_6 is 11 pi / 6, about
// 5.7596.
const f32 PI_3 = constant(0x3F860A92), PI_2 = constant(0x3FC90FDB), PI2_3 = constant(0x40060A92),
          PI = constant(0x40490FDB), PI11_6 = constant(0x40B84E89), PI2 = constant(0x40C90FDB);

// Joins a double from two guest registers, low word first, the reverse of what out does in SetUp.
double pair(u32 lo, u32 hi) { return std::bit_cast<double>((u64{hi} << 32) | lo); }

class SoundDirectionTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // The game's double routines, as the run-time library gives them.
    auto out = [this](double d) {
      const u64 b = std::bit_cast<u64>(d);
      reg(R_V0) = static_cast<u32>(b);
      reg(R_V1) = static_cast<u32>(b >> 32);
    };
    // A double result fills V0 and V1, so the three fakes that return one are registered with
    // both; the truncation returns in f0 instead.
    const auto both = regs(R_V0, R_V1);
    fake_fn(eb::__extendsfdf2::address, [this, out] { out(static_cast<double>(guest_regs.f[12])); }, {both});
    // The first operand is in A0 and A1, the second in A2 and A3; swapping them would invert the
    // quotient.
    fake_fn(eb::__divdf3::address, [this, out] { out(pair(reg(R_A0), reg(R_A1)) / pair(reg(R_A2), reg(R_A3))); }, {both});
    fake_fn(eb::__adddf3::address, [this, out] { out(pair(reg(R_A0), reg(R_A1)) + pair(reg(R_A2), reg(R_A3))); }, {both});
    fake_fn(eb::__truncdfsf2::address, [this] { guest_regs.f[0] = static_cast<f32>(pair(reg(R_A0), reg(R_A1))); });
  }
  f32 wrap(f32 x) {
    guest_regs.f[12] = x;
    call(eb::angle_wrap_2pi::address);
    return guest_regs.f[0];
  }
  f32 remap(f32 x) {
    guest_regs.f[12] = x;
    call(eb::sound_direction_remap::address);
    return guest_regs.f[0];
  }
  // Sets the angle alone; a test must load the integer arguments into A0 to A2 before calling
  // this.
  u32 run(u32 address, f32 x) {
    guest_regs.f[12] = x;
    call(address);
    return reg(R_V0);
  }
};

TEST_F(SoundDirectionTest, WrapIntoOneTurn) {
  EXPECT_EQ(wrap(-0.5f), -0.5f + PI2);
  EXPECT_EQ(wrap(7.0f), 7.0f - PI2);
  // A full turn is left as it is, so the wrapped range includes both 0 and 2 pi.
  EXPECT_EQ(wrap(PI2), PI2);
  EXPECT_EQ(wrap(0.0f), 0.0f);
  // Four turns are added: -13.717, -7.434, -1.150, 5.133. The sum is spelled out step by step
  // because every addition rounds and the comparison is exact.
  EXPECT_EQ(wrap(-20.0f), ((-20.0f + PI2) + PI2) + PI2 + PI2);
  EXPECT_EQ(wrap(20.0f), (((20.0f - PI2) - PI2) - PI2));
}

TEST_F(SoundDirectionTest, RemapPieces) {
  EXPECT_EQ(remap(PI_3), 0.0f);
  EXPECT_EQ(remap(PI2_3), PI);
  // Both ends of the turn land on 11 pi / 6: (6.2832 - 5.7596) / 2 + 5.4978 = 5.7596.
  EXPECT_EQ(std::bit_cast<u32>(remap(0.0f)), 0x40B84E89u);  // through the double path
  EXPECT_EQ(std::bit_cast<u32>(remap(PI2)), 0x40B84E89u);
  EXPECT_EQ(remap(PI_2), (PI_2 - PI_3) * 3.0f);
  EXPECT_EQ(remap(3.0f), (3.0f - PI2_3) * 0.5f + PI);
  // This piece starts at 7 pi / 6 with the value 5 pi / 4, where the previous one ends: (3.6652 -
  // 2.0944) * 0.5 + 3.1416 = 3.9270.
  EXPECT_EQ(remap(4.0f), ((4.0f - constant(0x406A927F)) * 0.25f) * 3.0f + constant(0x407B53D2));
  EXPECT_EQ(remap(6.0f), static_cast<f32>(static_cast<double>(6.0f - PI11_6) / 2.0 + 5.4977874755859375));
  // A small angle gets a full turn added so that it continues the last piece: (6.7832 - 5.7596) /
  // 2 + 5.4978 = 6.0096.
  EXPECT_EQ(remap(0.5f), static_cast<f32>(static_cast<double>((0.5f + PI2) - PI11_6) / 2.0 + 5.4977874755859375));
  EXPECT_EQ(remap(-PI2 + PI2_3), remap(-PI2 + PI2_3 + PI2));  // wrapped first
}

TEST_F(SoundDirectionTest, FlagsAndPan) {
  // A pan of 0 in this table means that the pan is not checked for that angle.
  const struct { f32 angle; u32 flags, pan; } cases[] = {
      {PI_2, 0x40, 0xFFFFFFFF}, {PI2_3, 0x80, 0xFFFFFFC0}, {0.0f, 0xC0, 41}, {PI_3, 0x40, 63},
      {1.5f, 0x40, 8}, {1.9f, 0x00, 0}, {3.5f, 0x80, 0}, {4.8f, 0xC0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(run(eb::sound_direction_flags::address, c.angle), c.flags) << c.angle;
    if (c.pan != 0) { EXPECT_EQ(run(eb::sound_direction_pan::address, c.angle), c.pan) << c.angle; }
  }
  // Just below pi after the map: the pan falls to -64 without passing it.
  const f32 y = (3.5f - PI2_3) * 0.5f + PI;
  // For 3.5 the mapped angle y is 3.8444; 0.7028 * 127 / pi = 28.41 truncates to 28, so the pan is
  // -36. The truncation comes before the 64 is subtracted.
  EXPECT_EQ(run(eb::sound_direction_pan::address, 3.5f), static_cast<u32>(static_cast<s32>(((y - PI) * 127.0f) / PI)) - 64);
}

TEST_F(SoundDirectionTest, VoiceStartAndParamUpdate) {
  std::vector<u32> block;
  fake_fn(eb::snd_play::address, [&] {
    EXPECT_EQ(reg(R_A0), 7u);
    EXPECT_EQ(reg(R_A1), 9u);
    // The words are copied during the call because the block may lie in the caller's stack frame,
    // which is gone once the routine returns.
    for (u32 i = 0; i < 15; ++i) block.push_back(psp_load_u32(reg(R_A2) + 4 * i));
    reg(R_V0) = 0x42;
  });
  guest_regs.f[20] = 1.25f;
  // With this fill, a word that the routine leaves unset in its own block shows up as 0xEEEEEEEE
  // instead of passing as zero.
  for (u32 a = reg(R_SP) - 256; a < reg(R_SP); ++a) psp_store_u8(a, 0xEE);  // stale stack bytes
  reg(R_A0) = 7;
  reg(R_A1) = 9;
  reg(R_A2) = 0;
  EXPECT_EQ(run(eb::sound_voice_start_directed::address, PI2_3), 0x42u);
  ASSERT_EQ(block.size(), 15u);
  for (u32 i = 0; i < 15; ++i) {
    // Word 0 holds the flag bits 0x1100, word 9 the pan and word 13 the direction flags.
    const u32 want = i == 0 ? 0x1100 : i == 9 ? 0xFFFFFFC0 : i == 13 ? 0x80 : 0;
    EXPECT_EQ(block[i], want) << i;
  }
  EXPECT_EQ(guest_regs.f[20], 1.25f);

  for (u32 i = 0; i < 15; ++i) psp_store_u32(BLOCK + 4 * i, 0x100 + i);
  // Low bits already set must survive: 0x3 combined with 0x1100 gives 0x1103.
  psp_store_u32(BLOCK, 0x3);
  // The fake appends, so without this the checks below would read the first call's words again.
  block.clear();
  reg(R_A0) = 7;
  reg(R_A1) = 9;
  reg(R_A2) = BLOCK;
  run(eb::sound_voice_start_directed::address, PI_3);
  for (u32 i = 0; i < 15; ++i) {
    const u32 want = i == 0 ? 0x1103 : i == 9 ? 63 : i == 13 ? 0x40 : 0x100 + i;
    EXPECT_EQ(block[i], want) << i;
  }
  reg(R_A0) = BLOCK;
  // The routine returns the signed pan but stores it 64 higher: 63 is returned and word 9 becomes
  // 127.
  EXPECT_EQ(run(eb::sound_params_set_direction::address, PI_3), 63u);
  for (u32 i = 0; i < 15; ++i) {
    const u32 want = i == 0 ? 0x1103 : i == 9 ? 127 : i == 13 ? 0x40 : 0x100 + i;
    EXPECT_EQ(psp_load_u32(BLOCK + 4 * i), want) << i;
  }
  reg(R_A0) = BLOCK;
  // The other end of the range: -64 is returned and 0 is stored at byte 36, which is word 9.
  EXPECT_EQ(run(eb::sound_params_set_direction::address, PI2_3), 0xFFFFFFC0u);
  EXPECT_EQ(psp_load_u32(BLOCK + 36), 0u);
  EXPECT_EQ(psp_load_u32(BLOCK + 52), 0x80u);
}

}  // namespace
