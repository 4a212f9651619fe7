#include "game/game_task/player_actions/player_actions_b_test_fixture.h"

#include <bit>
#include <cmath>

namespace gt = game::game_task;

namespace {

constexpr u32 CURVE_TABLE = 0x08D00000;
constexpr u32 OUT = 0x08D01000;  // 16-byte aligned

class MotionCurveTest : public PlayerActionsBTest {
 protected:
  void SetUp() override {
    PlayerActionsBTest::SetUp();
    fake_frame_reached();
  }
  void keys(std::initializer_list<std::pair<f32, f32>> list) {
    u32 a = CURVE_TABLE;
    for (auto [frame, value] : list) {
      psp_store_float(a, frame);
      psp_store_float(a + 4, value);
      a += 8;
    }
  }
  f32 value_at(f32 frame) {
    set_frame(frame);
    reg(R_A0) = PC;
    reg(R_A1) = CURVE_TABLE;
    run(gt::player_motion_curve_value::address);
    return guest_regs.f[0];
  }
};

TEST_F(MotionCurveTest, InterpolatesInsideTheKeysAndHoldsTheEndValueOutside) {
  keys({{0.0f, 0.0f}, {10.0f, 1.0f}, {-1.0f, 7.0f}});
  const struct {
    f32 frame, value;
  } CASES[] = {
      {5.0f, 0.5f},     // (5 - 0) / (10 - 0) * (1 - 0) + 0
      {0.0f, 0.0f},     // at a key's frame: its value
      {2.5f, 0.25f},
      {10.0f, 7.0f},    // the next pair is the last key and the end key, both reached
      {50.0f, 7.0f},
      {-0.5f, 7.0f},    // before the first key: the walk reaches the end key
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.frame);
    EXPECT_EQ(value_at(c.frame), c.value);
  }
}

TEST_F(MotionCurveTest, GateByteMakesEveryKeyAheadAndOnlyTheEndKeyCallsNoTest) {
  keys({{0.0f, 0.0f}, {10.0f, 1.0f}, {-1.0f, 3.0f}});
  psp_store_u8(PC + 190, 1);
  EXPECT_EQ(value_at(5.0f), 3.0f);
  EXPECT_EQ(calls(game::eboot::animation_frame_reached_test::address), 2u);  // keys 0 and 1 only

  keys({{-1.0f, 9.0f}});
  psp_store_u8(PC + 190, 0);
  EXPECT_EQ(value_at(5.0f), 9.0f);
  EXPECT_EQ(calls(game::eboot::animation_frame_reached_test::address), 2u);
}

TEST_F(MotionCurveTest, OnlyFramesStrictlyInsideTheEndBoundsEndTheTable) {
  // -1.001 is an ordinary key: reached at frame 0, next key 10 ahead, so it is interpolated.
  keys({{std::bit_cast<f32>(0xBF8020C5u), 2.0f}, {10.0f, 4.0f}, {-1.0f, 9.0f}});
  const f32 t = (0.0f - std::bit_cast<f32>(0xBF8020C5u)) / (10.0f - std::bit_cast<f32>(0xBF8020C5u));
  EXPECT_EQ(value_at(0.0f), (4.0f - 2.0f) * t + 2.0f);
  keys({{std::bit_cast<f32>(0xBF7FBE78u), 5.0f}});  // just inside -0.999: an end key
  EXPECT_EQ(value_at(0.0f), 5.0f);
}

TEST_F(MotionCurveTest, SavesAndRestoresItsRegistersOnTheSixteenByteFrame) {
  keys({{-1.0f, 1.0f}});
  reg(R_S0) = 0x5A5A0000;
  reg(R_S1) = 0x5A5A0001;
  value_at(0.0f);
  EXPECT_EQ(psp_load_u32(STACK_TOP - 16 + 4), 0x5A5A0000u);
  EXPECT_EQ(psp_load_u32(STACK_TOP - 16 + 8), 0x5A5A0001u);
}

class VectorTrackTest : public PlayerActionsBTest {
 protected:
  void keys(std::initializer_list<std::array<f32, 4>> list) {
    u32 a = CURVE_TABLE;
    for (const auto& k : list) {
      for (u32 i = 0; i < 4; ++i) psp_store_float(a + 4 * i, k[i]);
      a += 16;
    }
  }
  void sample(s32 countdown) {
    psp_store_u16(PC + 1552, static_cast<u16>(countdown));
    for (u32 i = 0; i < 4; ++i) psp_store_float(OUT + 4 * i, 99.0f);
    reg(R_A0) = PC;
    reg(R_A1) = CURVE_TABLE;
    reg(R_A2) = OUT;
    run(gt::player_countdown_track_sample::address);
  }
  std::array<f32, 4> out() const {
    return {psp_load_float(OUT), psp_load_float(OUT + 4), psp_load_float(OUT + 8), psp_load_float(OUT + 12)};
  }
};

TEST_F(VectorTrackTest, SamplesAtTenLessTheCountdown) {
  keys({{0.0f, 0.0f, 0.0f, 0.0f}, {10.0f, 10.0f, 20.0f, 30.0f}, {-1.0f, 1.0f, 2.0f, 3.0f}});
  const struct {
    s32 countdown;
    std::array<f32, 4> expected;
  } CASES[] = {
      {5, {5.0f, 10.0f, 15.0f, 99.0f}},  // t = 5: halfway, w untouched
      {10, {0.0f, 0.0f, 0.0f, 99.0f}},   // t = 0: the first key
      {8, {2.0f, 4.0f, 6.0f, 99.0f}},    // t = 2
      {0, {1.0f, 2.0f, 3.0f, 0.0f}},     // t = 10: past the last pair, the end key's quad
      {-3, {1.0f, 2.0f, 3.0f, 0.0f}},
      {11, {1.0f, 2.0f, 3.0f, 0.0f}},    // t = -1: before every key
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.countdown);
    sample(c.countdown);
    EXPECT_EQ(out(), c.expected);
  }
}

TEST_F(VectorTrackTest, EndKeyAloneAndTheEndBoundsAndItsLeftovers) {
  keys({{-1.0f, 4.0f, 5.0f, 6.0f}});
  sample(3);
  EXPECT_EQ(out(), (std::array<f32, 4>{4.0f, 5.0f, 6.0f, 0.0f}));
  const u32 frame = STACK_TOP - 16;
  EXPECT_EQ(reg(R_A3), frame + 12);
  EXPECT_EQ(reg(R_A1), frame + 8);
  EXPECT_EQ(reg(R_A0), frame + 4);
  EXPECT_EQ(reg(R_V1), frame);

  // A key at -1.001 is ordinary: t = 10 lies at or past it and before the next key.
  keys({{std::bit_cast<f32>(0xBF8020C5u), 0.0f, 0.0f, 0.0f}, {20.0f, 2.0f, 2.0f, 2.0f}, {-1.0f, 7.0f, 7.0f, 7.0f}});
  sample(0);
  EXPECT_NE(out()[0], 7.0f);
  EXPECT_EQ(out()[3], 99.0f);
}

}  // namespace
