// Motion curves: the Hermite segment's ends and fade curve, the key search's ends, exact hits,
// hint clamping and stored index, the units of rotation and translation channels, a track into
// a pose and the two pose matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game_records/eboot/globals.h"
#include "game_records/eboot/anim_curve.h"
#include "game_records/eboot/anim_track.h"
#include "game_records/eboot/joint_pose.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

constexpr u32 HERMITE = 0x08862fe0;
constexpr u32 EVALUATE = 0x088630d0;
constexpr u32 POSE_AT = 0x08863198;
constexpr u32 POSE_RT = 0x088632d8;
constexpr u32 POSE_MATRIX_AT = 0x088633cc;
constexpr u32 LAST_KEY = 0x0886364c;
constexpr u32 KEY_FIND = 0x08863668;

// Each block sits far enough from the next for what the tests write there: a pose is 9 floats (36
// bytes) in a 64-byte gap, a matrix 64 bytes.
constexpr u32 CURVE = 0x08B00000;
constexpr u32 HINT = 0x08B10000;
constexpr u32 OUT = 0x08B10010;
constexpr u32 OWNER = 0x08B20000;  // a JointPose
constexpr u32 TRACK = 0x08B30000;
constexpr u32 POSE = 0x08B40000;
constexpr u32 DEFAULTS = 0x08B40040;
constexpr u32 MATRIX = 0x08B40080;

// Field order matches the halfword order put_curve writes, and the tests fill keys by position.
struct Key {
  s16 value, frame, in, out;
};

// Writes a 12-byte header followed by 8 bytes per key. Keys go in as given, so a curve meant for
// the key search needs ascending frames.
void put_curve(u32 c, u16 channel, const std::vector<Key>& keys) {
  psp_store_u16(c + ANIM_CURVE_CHANNEL, channel);
  psp_store_u32(c + ANIM_CURVE_KEY_COUNT, keys.size());
  // The track loop adds this size to reach the next curve; one key gives 20 bytes, three give 36.
  psp_store_u32(c + ANIM_CURVE_SIZE, 12 + 8 * keys.size());
  for (u32 i = 0; i < keys.size(); ++i) {
    const u32 k = c + 12 + 8 * i;
    psp_store_u16(k, static_cast<u16>(keys[i].value));
    psp_store_u16(k + 2, static_cast<u16>(keys[i].frame));
    psp_store_u16(k + 4, static_cast<u16>(keys[i].in));
    psp_store_u16(k + 6, static_cast<u16>(keys[i].out));
  }
}

class AnimCurvesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    for (u32 code = 0; code < 9; ++code) psp_store_u32(CURVE_SLOT_TABLE + 4 * code, code);  // code = slot
  }
  f32 hermite(f32 t, f32 p0, f32 t0, f32 m0, f32 p1, f32 t1, f32 m1) {
    // Argument order is the register order f12 to f18.
    const f32 a[7] = {t, p0, t0, m0, p1, t1, m1};
    for (u32 i = 0; i < 7; ++i) guest_regs.f[12 + i] = a[i];
    call(HERMITE);
    return guest_regs.f[0];
  }
  // HINT is left alone between calls, so each search starts from the index the previous one
  // stored.
  f32 evaluate(f32 frame) {
    reg(R_A1) = CURVE;
    reg(R_A2) = HINT;
    guest_regs.f[12] = frame;
    call(EVALUATE);
    return guest_regs.f[0];
  }
};

TEST_F(AnimCurvesTest, HermiteEndsAndFadeCurve) {
  // At t = t0 every term but p0 is zero, so the match is exact.
  EXPECT_EQ(hermite(2.0f, 5.0f, 2.0f, 3.0f, 9.0f, 6.0f, -1.0f), 5.0f);
  // Here d = 4 and the terms are exact in binary: c2 = 2 and c3 = 3 cancel p0, and both slope
  // factors are 0, leaving p1.
  EXPECT_EQ(hermite(6.0f, 5.0f, 2.0f, 3.0f, 9.0f, 6.0f, -1.0f), 9.0f);
  // With p0 = 0, p1 = 1 and flat slopes only c3 - c2 remains; s = 0.25 gives 0.1875 - 0.03125 =
  // 0.15625. The layer cross-fade passes these same arguments.
  for (f32 s : {0.25f, 0.5f, 0.75f}) EXPECT_NEAR(hermite(s, 0, 0, 0, 1, 1, 0), 3 * s * s - 2 * s * s * s, 1e-6f);
  // Slopes: a straight line of slope 1 through both ends.
  EXPECT_NEAR(hermite(1.5f, 0, 0, 1, 4, 4, 1), 1.5f, 1e-6f);
}

TEST_F(AnimCurvesTest, KeyFindEndsHitsAndHints) {
  std::vector<Key> keys;
  for (s16 i = 0; i < 10; ++i) keys.push_back({static_cast<s16>(100 * i), static_cast<s16>(10 * i), 0, 0});
  put_curve(CURVE, 0, keys);
  // Frames at or beyond either end ignore the hint. Inside, hint -5 is clamped to 0 and 1000 to 9,
  // then the search walks one key at a time; frame 12 from hint 9 steps down to key 1, since 10 <
  // 12 < 20.
  struct Case {
    f32 frame;
    s32 hint, index;
    bool second;
  } const CASES[] = {
      {-5, 3, 0, false}, {0, 5, 0, false}, {90, 0, 9, false}, {200, 0, 9, false},
      {40, 0, 4, false}, {45, -5, 4, true}, {45, 1000, 4, true}, {12, 9, 1, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.frame);
    // Nonzero filler, so a zero second key proves that the search wrote it.
    psp_store_u32(OUT, 0xFFFF);
    psp_store_u32(OUT + 4, 0xFFFF);
    reg(R_A1) = CURVE;
    reg(R_A2) = OUT;
    reg(R_A3) = OUT + 4;
    reg(R_T0) = static_cast<u32>(c.hint);
    guest_regs.f[12] = c.frame;
    call(KEY_FIND);
    EXPECT_EQ(reg(R_V0), static_cast<u32>(c.index));
    EXPECT_EQ(psp_load_u32(OUT), CURVE + 12 + 8 * static_cast<u32>(c.index));
    EXPECT_EQ(psp_load_u32(OUT + 4), c.second ? CURVE + 12 + 8 * (c.index + 1) : 0u);
  }
}

TEST_F(AnimCurvesTest, EvaluateStoresTheHintAndInterpolates) {
  put_curve(CURVE, 0, {{0, 0, 0, 0}, {16, 10, 0, 0}, {16, 20, 0, 0}});
  // The halfword is sign-extended back to -5 and clamped to 0, from where the search steps up to
  // key 1.
  psp_store_u16(HINT, static_cast<u16>(-5));
  EXPECT_EQ(evaluate(10.0f), 16.0f);  // exact key
  EXPECT_EQ(psp_load_u16(HINT), 1u);
  // The stored hint 1 is now too late, so the search steps back to key 0.
  EXPECT_NEAR(evaluate(5.0f), 8.0f, 1e-5f);  // half-way, flat slopes: 3/4 - 1/4 = 1/2
  EXPECT_EQ(psp_load_u16(HINT), 0u);
  EXPECT_EQ(evaluate(25.0f), 16.0f);
  EXPECT_EQ(psp_load_u16(HINT), 2u);
  put_curve(CURVE, 0, {{7, 3, 0, 0}});
  EXPECT_EQ(evaluate(100.0f), 7.0f);  // one key: its value everywhere
  reg(R_A1) = CURVE;
  call(LAST_KEY);
  EXPECT_EQ(guest_regs.f[0], 3.0f);
  EXPECT_EQ(reg(R_V0), 3u);
  // The descending frames do no harm here, because the routine reads the last record without
  // searching; -20 checks the sign extension.
  put_curve(CURVE, 0, {{7, 3, 0, 0}, {7, -20, 0, 0}});
  call(LAST_KEY);
  EXPECT_EQ(guest_regs.f[0], -20.0f);
  EXPECT_EQ(reg(R_V0), static_cast<u32>(-20));
}

class TrackTest : public AnimCurvesTest {
 protected:
  // Track: rotation x (code 3) a constant 4096, translation y (code 7) from 16 to 48 over
  // frames 0..10.
  void SetUp() override {
    AnimCurvesTest::SetUp();
    // Bits 3 and 7 match the two slots, though the pose routine only asks whether any of the low
    // nine bits is set.
    psp_store_u32(TRACK + ANIM_TRACK_MASK, 0x88);
    psp_store_u32(TRACK + ANIM_TRACK_CURVE_COUNT, 2);
    put_curve(TRACK + 12, 0x3B, {{4096, 0, 0, 0}});  // bits 3-5 set: rotation; slot from table
    psp_store_u32(CURVE_SLOT_TABLE + 4 * 0x3B, 3);
    // The offset 20 is the first curve's size, 12 + 8.
    put_curve(TRACK + 12 + 20, 7, {{16, 0, 0, 0}, {48, 10, 0, 0}});
    psp_store_u32(OWNER + JOINT_POSE_TRACK, TRACK);
    // Distinct values show which slots a pose call overwrites.
    for (u32 i = 0; i < 9; ++i) psp_store_float(POSE + 4 * i, 100.0f + i);
  }
  void pose_at(u32 frame) {
    reg(R_A0) = OWNER;
    reg(R_A1) = POSE;
    reg(R_A2) = frame;
    reg(R_A3) = OWNER + JOINT_POSE_HINTS;
    call(POSE_AT);
    EXPECT_EQ(reg(R_V0), 1u);
  }
};

TEST_F(TrackTest, PoseFromTheCurvesInTheirUnits) {
  pose_at(10);
  EXPECT_NEAR(psp_load_float(POSE + 12), 1.57079637f, 1e-6f);  // 4096 x pi / 8192
  EXPECT_EQ(psp_load_float(POSE + 28), 3.0f);                    // 48 / 16
  EXPECT_EQ(psp_load_float(POSE + 0), 100.0f);                   // no curve: kept
  EXPECT_EQ(psp_load_float(POSE + 32), 108.0f);
  // Hints are halfwords indexed by slot, so slot 7 is at byte 14; frame 10 is that curve's key 1.
  EXPECT_EQ(psp_load_u16(OWNER + JOINT_POSE_HINTS + 14), 1u);
  // No channel bits, no track, no curves: nothing written.
  for (u32 variant = 0; variant < 3; ++variant) {
    SCOPED_TRACE(variant);
    // Restores the track, its pointer and the filler pose, so each variant disables one condition
    // alone.
    SetUp();
    // 0x200 lies just above the tested mask 0x1FF.
    if (variant == 0) psp_store_u32(TRACK + ANIM_TRACK_MASK, 0x200);
    if (variant == 1) psp_store_u32(OWNER + JOINT_POSE_TRACK, 0);
    if (variant == 2) psp_store_u32(TRACK + ANIM_TRACK_CURVE_COUNT, 0);
    pose_at(10);
    for (u32 i = 0; i < 9; ++i) EXPECT_EQ(psp_load_float(POSE + 4 * i), 100.0f + i);
  }
}

TEST_F(TrackTest, PoseMatrixFromDefaultsAndTrack) {
  // Scale, rotation, then translation, three floats each.
  const f32 D[9] = {2, 1, 1, 0, 0, 0, 5, 6, 7};
  for (u32 i = 0; i < 9; ++i) psp_store_float(DEFAULTS + 4 * i, D[i]);
  reg(R_A0) = OWNER;
  reg(R_A1) = DEFAULTS;
  reg(R_A2) = POSE;
  reg(R_A3) = MATRIX;
  reg(R_T0) = OWNER + JOINT_POSE_HINTS;
  guest_regs.f[12] = 5.0f;
  call(POSE_MATRIX_AT);
  // The defaults are copied over the filler before the curves run, so a slot without a curve ends
  // up with its default.
  EXPECT_EQ(psp_load_float(POSE), 2.0f);
  // Flat slopes give 32 at frame 5, and 32 x 0.0625 = 2 replaces the default 6.
  EXPECT_NEAR(psp_load_float(POSE + 28), 2.0f, 1e-5f);  // half-way between 1 and 3
  // S x Rx(pi/2): row 0 (2, 0, 0), row 1 (0, 0, 1), row 2 (0, -1, 0); translation (5, 2, 7).
  const f32 M[16] = {2, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 5, 2, 7, 1};
  for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(psp_load_float(MATRIX + 4 * i), M[i], 1e-5f) << i;
}

TEST_F(AnimCurvesTest, RotationTranslationMatrixIgnoresScale) {
  // The scale of 5 must leave no trace; a quarter turn about z makes row 0 (0, 1, 0) and row 1
  // (-1, 0, 0).
  const f32 P[9] = {5, 5, 5, 0, 0, 1.57079637f, 1, 2, 3};
  for (u32 i = 0; i < 9; ++i) psp_store_float(POSE + 4 * i, P[i]);
  reg(R_A1) = MATRIX;
  reg(R_A2) = POSE;
  call(POSE_RT);
  const f32 M[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
  for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(psp_load_float(MATRIX + 4 * i), M[i], 1e-6f) << i;
  psp_store_float(POSE + 20, 0.0f);
  psp_store_float(POSE + 12, 0.5f);
  psp_store_float(POSE + 16, 0.3f);
  // The routine's body assigns neither a1 nor a2, so the addresses set for the first call still
  // serve.
  call(POSE_RT);
  // Rx Ry for row vectors: row 2 = (cx sy, -sx, cx cy) with z = 0.
  EXPECT_NEAR(psp_load_float(MATRIX + 0), std::cos(0.3f), 1e-6f);
  // Byte 32 is row 2, column 0; two nonzero angles make the product depend on the rotation order.
  EXPECT_NEAR(psp_load_float(MATRIX + 32), std::cos(0.5f) * std::sin(0.3f), 1e-6f);
  EXPECT_NEAR(psp_load_float(MATRIX + 36), -std::sin(0.5f), 1e-6f);
  EXPECT_NEAR(psp_load_float(MATRIX + 24), std::sin(0.5f) * std::cos(0.3f), 1e-6f);
}

}  // namespace
