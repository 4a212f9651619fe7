// The attached model's joint controllers (set-up, operations, chaining, write-back), its material
// controllers (advance and apply per group) and the settling pass over both.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/eboot/character_state/call_log_test_fixture.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

constexpr u32 C = 0x08B00000;
constexpr u32 GS = 0x08A80000;
constexpr u32 WA = 0x08C80000;
constexpr u32 P = 0x08B90000;            // CharacterParamRecord
constexpr u32 JREC = 0x08B91000;         // joint controller records
constexpr u32 MREC = 0x08B92000;         // material controller records
constexpr u32 MODEL = 0x08B93000;        // model A's data
constexpr u32 JOINTS = 0x08C00000;       // model A's joints
constexpr u32 CURSOR = 0x08B98000;

u32 joint(u32 j) { return JOINTS + 592 * j + 336; }
u32 state(u32 i) { return C + 2040 + 8 * i; }

class ControllersTest : public CallLogTest {
 protected:
  void SetUp() override {
    CallLogTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x08A631A0, WA);
    psp_store_u32(0x089CC000, CURSOR);
    psp_store_u32(C + 2036, P);
    psp_store_u32(P + 8, JREC);
    psp_store_u32(P + 12, MREC);
    psp_store_u32(C + 4240, JOINTS);
    psp_store_u32(C + 3936, MODEL);
    psp_store_float(0x089AF984 + 4, 0.5f);  // smoothing index 1
    for (u32 j = 0; j < 4; ++j) set_joint(j, 10.0f + j);
  }
  static void set_joint(u32 j, f32 t) {
    const f32 m[16] = {0, 1, 0, 9, -1, 0, 0, 9, 0, 0, 1, 9, t, t + 1, t + 2, 7};
    for (u32 i = 0; i < 16; ++i) psp_store_float(joint(j) + 4 * i, m[i]);
  }
  static void joint_record(u32 i, u32 op, u32 j, u32 flags, std::vector<u32> params) {
    const u32 r = JREC + 24 * i;
    psp_store_u8(r, op);
    psp_store_u8(r + 1, j);
    psp_store_u16(r + 2, flags);
    for (u32 k = 0; k < params.size(); ++k) psp_store_u32(r + 4 + 4 * k, params[k]);
  }
  static void material_record(u32 i, u32 op, u32 g, u32 flags, std::vector<u32> params) {
    const u32 r = MREC + 24 * i;
    psp_store_u8(r, op);
    psp_store_u8(r + 1, g);
    psp_store_u16(r + 2, flags);
    for (u32 k = 0; k < params.size(); ++k) psp_store_u32(r + 4 + 4 * k, params[k]);
  }
  void step(u32 selector, u32 mode) {
    log.clear();
    reg(R_A0) = C;
    reg(R_A1) = selector;
    reg(R_A2) = mode;
    call(eb::object_record_step_b::address);
  }
  void material(u32 selector, u32 group, u32 mode) {
    log.clear();
    psp_store_u32(0x089CC000, CURSOR);
    reg(R_A0) = C;
    reg(R_A1) = selector;
    reg(R_A2) = group;
    reg(R_A3) = mode;
    call(eb::object_material_effect_update::address);
  }
  static std::vector<u32> words() {
    std::vector<u32> w;
    for (u32 at = CURSOR; at < psp_load_u32(0x089CC000); at += 4) w.push_back(psp_load_u32(at));
    return w;
  }
  static f32 at(u32 j, u32 row, u32 col) { return psp_load_float(joint(j) + 16 * row + 4 * col); }
};

TEST_F(ControllersTest, TrackGetters) {
  psp_store_u32(0x089AF274 + 12 * 2 + 4 * 1, 0x1111);
  psp_store_u32(0x089AF2BC + 12 * 2 + 4 * 1, 0x2222);
  reg(R_A1) = 0x10001;
  reg(R_A2) = 0x20002;
  call(eb::joint_angle_track_get::address);
  EXPECT_EQ(reg(R_V0), 0x1111u);
  reg(R_A1) = 1;
  reg(R_A2) = 2;
  call(eb::joint_scale_track_get::address);
  EXPECT_EQ(reg(R_V0), 0x2222u);
}

TEST_F(ControllersTest, NoControllersOrNoJointChangeNothing) {
  psp_store_u8(P + 2, 0);
  step(0, 0x30);
  EXPECT_EQ(at(0, 3, 0), 10.0f);
  EXPECT_EQ(at(0, 0, 1), 1.0f);
  psp_store_u8(P + 2, 1);
  joint_record(0, 19, 255, 0, {0});
  psp_store_float(0x089AF9A8, 1.0f);
  psp_store_u32(state(0), 5);
  step(0, 0x30);
  EXPECT_EQ(psp_load_u32(state(0)), 5u);
  EXPECT_EQ(at(0, 0, 1), 1.0f);
}

TEST_F(ControllersTest, WriteBackRebuildsTheRotationEvenWithoutApply) {
  psp_store_u8(P + 2, 3);
  joint_record(0, 99, 1, 0x41, {0});  // bits 6 and 0 without bit 3: an ordinary record
  joint_record(1, 99, 2, 0x80, {0});
  joint_record(2, 99, 3, 0x11, {0});  // bits 4 and 0 without bit 3: written back
  step(0, 0x10);
  EXPECT_EQ(at(3, 0, 1), 0.0f);
  EXPECT_EQ(at(3, 1, 1), 1.0f);
  // Joint 1: identity rotation, its translation kept; joint 2 keeps its own rotation.
  EXPECT_EQ(at(1, 0, 0), 1.0f);
  EXPECT_EQ(at(1, 0, 1), 0.0f);
  EXPECT_EQ(at(1, 0, 3), 0.0f);
  EXPECT_EQ(at(1, 3, 0), 11.0f);
  EXPECT_EQ(at(1, 3, 2), 13.0f);
  EXPECT_EQ(at(1, 3, 3), 1.0f);
  EXPECT_EQ(at(2, 0, 1), 1.0f);
  EXPECT_EQ(at(2, 1, 0), -1.0f);
  EXPECT_EQ(at(2, 0, 3), 0.0f);
  EXPECT_EQ(at(2, 3, 1), 13.0f);
}

TEST_F(ControllersTest, SpinEasesTowardItsSpeed) {
  psp_store_u8(P + 2, 1);
  psp_store_u8(0x089AF994 + 2, 12);  // 2^12 units a step: 0.3927 rad
  joint_record(0, 1, 0, 0x100, {9, 9, 2});
  const f32 t = 4096.0f * 360.0f / 65536.0f / 360.0f * 6.2831855f;
  step(2, 0x30);
  EXPECT_FLOAT_EQ(psp_load_float(state(0)), t - 0.5f * t);
  EXPECT_FLOAT_EQ(psp_load_float(state(0) + 4), t * 0.5f);
  step(2, 0x30);
  step(2, 0x30);  // 0.75 t, then 0.875 t
  EXPECT_FLOAT_EQ(psp_load_float(state(0)), 0.875f * t);
  step(2, 0x30);  // within 5 degrees: the target
  EXPECT_EQ(psp_load_float(state(0)), t);
  step(2, 0x30);
  EXPECT_EQ(psp_load_float(state(0)), t);
  const f32 angle = psp_load_float(state(0) + 4);
  EXPECT_NEAR(angle, (0.5f + 0.75f + 0.875f + 1.0f + 1.0f) * t, 1e-5);
  EXPECT_NEAR(at(0, 0, 0), std::cos(angle), 2e-6);
  EXPECT_NEAR(at(0, 0, 2), -std::sin(angle), 2e-6);
  EXPECT_EQ(at(0, 3, 0), 10.0f);
  // Flag bit 0 is not the reversal.
  joint_record(0, 1, 0, 0x001, {9, 9, 2});
  psp_store_float(state(0) + 4, 0.0f);
  step(2, 0x10);
  EXPECT_EQ(psp_load_float(state(0) + 4), t);
  psp_store_float(state(0) + 4, angle);
  // Reversed and settling: the angle grows by the target, the speed is not touched.
  joint_record(0, 1, 0, 0x104, {9, 9, 2});
  step(2, 0x12);
  EXPECT_EQ(psp_load_float(state(0)), t);
  EXPECT_FLOAT_EQ(psp_load_float(state(0) + 4), angle - t);
  // A shift of 0 is no speed: the eased speed rests at 0 without turning.
  psp_store_u8(0x089AF994 + 3, 0);
  joint_record(0, 1, 0, 0x100, {3});
  psp_store_float(state(0), 0.01f);
  psp_store_float(state(0) + 4, 1.0f);
  step(0, 0x10);
  EXPECT_EQ(psp_load_float(state(0)), 0.0f);
  EXPECT_EQ(psp_load_float(state(0) + 4), 1.0f);
}

TEST_F(ControllersTest, TargetsOfAngleScaleAndOffset) {
  psp_store_u8(P + 2, 1);
  struct Case {
    u32 op, param, mode, flags;
    f32 before, after;
  } cases[] = {
      {8, 90, 0x12, 0x100, 0.0f, 1.5707964f},          // settling lands on the target
      {7, 90, 0x10, 0x100, 0.0f, 0.5f * 1.5707964f},   // eased
      {6, 90, 0x10, 0x100, 1.56f, 1.5707964f},         // within 3 degrees
      {6, 0xFFFFFFA6, 0x10, 0, 0.3f, -1.5707964f},     // no smoothing index
      {9, 150, 0x11, 0x100, 1.0f, 1.5f},
      {10, 150, 0x10, 0x100, 1.0f, 1.25f},
      {10, 150, 0x10, 0x100, 1.4995f, 1.5f},
      {13, 7, 0x10, 0, 0.0f, 7.0f},
      {14, 0xFFFFFFF9, 0x10, 0x100, 1.0f, -3.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.op << " " << k.mode);
    joint_record(0, k.op, 0, k.flags, {k.param});
    psp_store_float(state(0), k.before);
    step(0, k.mode);
    EXPECT_FLOAT_EQ(psp_load_float(state(0)), k.after);
  }
  // Applied: a rotation about z, a scale of x, an offset of y.
  set_joint(0, 10.0f);
  joint_record(0, 8, 0, 0, {90});
  step(0, 0x30);
  EXPECT_NEAR(at(0, 0, 1), 1.0f, 1e-6);
  EXPECT_NEAR(at(0, 1, 0), -1.0f, 1e-6);
  EXPECT_EQ(at(0, 3, 0), 10.0f);
  joint_record(0, 9, 0, 0, {250});
  step(0, 0x30);
  EXPECT_EQ(at(0, 0, 0), 2.5f);
  EXPECT_EQ(at(0, 1, 1), 1.0f);
  joint_record(0, 13, 0, 0, {4});
  step(0, 0x30);
  EXPECT_EQ(at(0, 3, 0), 10.0f);
  EXPECT_EQ(at(0, 3, 1), 4.0f);
  EXPECT_EQ(at(0, 3, 2), 12.0f);
}

TEST_F(ControllersTest, JitterDrawsOnlyWithAParameter) {
  psp_store_u8(P + 2, 1);
  psp_store_float(0x089AF998 + 4, 2.0f);
  log_fn(eb::random16::address, "random", 1, WA, [this] { reg(R_V0) = 16384; });
  joint_record(0, 17, 0, 0, {0, 1});
  step(0, 0x30);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(at(0, 3, 1), 11.0f);
  step(1, 0x30);
  EXPECT_EQ(log, (Log{"random 1"}));
  EXPECT_EQ(psp_load_float(state(0)), -1.0f);
  EXPECT_EQ(at(0, 3, 1), 10.0f);
  EXPECT_EQ(at(0, 3, 0), 10.0f);
}

TEST_F(ControllersTest, CurveAngleRestartsWithTheSelector) {
  psp_store_u8(P + 2, 1);
  joint_record(0, 4, 0, 0, {0x08BA0000, 0x08BB0000});
  fake_fn(eb::data_lookup_f_neg1::address, [this] {
    log.push_back("curve " + std::to_string(reg(R_A1)) + " " + std::to_string(guest_regs.f[12]));
    EXPECT_EQ(reg(R_A2), state(0) + 4);
    psp_store_float(reg(R_A2), guest_regs.f[12] * 0.25f);
  });
  psp_store_u8(state(0), 0);
  psp_store_u16(state(0) + 2, 4);
  step(0, 0x30);
  EXPECT_EQ(log, (Log{"curve " + std::to_string(0x08BA0000) + " 4.000000"}));
  EXPECT_EQ(psp_load_u16(state(0) + 2), 5u);
  EXPECT_NEAR(at(0, 0, 0), std::cos(1.0f), 2e-6);
  EXPECT_NEAR(at(0, 2, 0), std::sin(1.0f), 2e-6);
  step(1, 0x10);
  EXPECT_EQ(log, (Log{"curve " + std::to_string(0x08BB0000) + " 0.000000"}));
  step(1, 0x10);                 // counter 1: an angle of 0.25, advanced only
  EXPECT_EQ(psp_load_float(state(0) + 4), 0.25f);
  EXPECT_EQ(at(0, 0, 0), 1.0f);  // the set-up's identity written, not the curve's turn
  EXPECT_EQ(at(0, 2, 0), 0.0f);
  EXPECT_EQ(psp_load_u8(state(0)), 1u);
  EXPECT_EQ(psp_load_u16(state(0) + 2), 2u);
  psp_store_u16(state(0) + 2, 0xFFFF);
  step(1, 0x10);
  EXPECT_EQ(psp_load_u16(state(0) + 2), 0u);
}

TEST_F(ControllersTest, TrackedPoseAtTheActionLevel) {
  psp_store_u8(P + 2, 1);
  u32 level = 2;
  log_fn(eb::actor_action_level_get::address, "level", 0, C, [&] { reg(R_V0) = level; });
  psp_store_u32(0x089AF274 + 12 * 6 + 4 * 1, 0x08BC0000);
  psp_store_u32(0x089AF2BC + 12 * 6 + 4 * 1, 0x08BD0000);
  log_fn(eb::motion_key_track_sample2::address, "track2", 1, C, [this] {
    psp_store_float(reg(R_A2), 90.0f);
    psp_store_float(reg(R_A3), 0.0f);
  });
  log_fn(eb::motion_key_track_sample3::address, "track3", 1, C, [this] {
    psp_store_float(reg(R_A2), 2.0f);
    psp_store_float(reg(R_A2) + 4, 3.0f);
    psp_store_float(reg(R_A2) + 8, 4.0f);
  });
  joint_record(0, 15, 0, 0, {0, 0, 0, 0});
  psp_store_u16(JREC + 8, 6);
  step(3, 0x20);
  EXPECT_EQ(log, (Log{"level", "track2 " + std::to_string(0x08BC0000)}));
  EXPECT_NEAR(at(0, 1, 2), 1.0f, 1e-6);  // Rx(90): row 1 (0, c, s)
  EXPECT_NEAR(at(0, 2, 1), -1.0f, 1e-6);
  EXPECT_EQ(at(0, 3, 0), 10.0f);
  // Another selector: identity rotation, no calls.
  step(2, 0x20);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(at(0, 1, 1), 1.0f);
  EXPECT_EQ(at(0, 1, 2), 0.0f);
  // Scale, and level 0 (no track).
  joint_record(0, 15, 0, 0, {1, 1, 1, 1});
  psp_store_u16(JREC + 8, 6);
  step(3, 0x20);
  EXPECT_EQ(log, (Log{"level", "track3 " + std::to_string(0x08BD0000)}));
  EXPECT_EQ(at(0, 0, 0), 2.0f);
  EXPECT_EQ(at(0, 1, 1), 3.0f);
  EXPECT_EQ(at(0, 2, 2), 4.0f);
  level = 0;
  step(3, 0x20);
  EXPECT_EQ(log, (Log{"level"}));
  EXPECT_EQ(at(0, 0, 0), 1.0f);
  EXPECT_EQ(at(0, 1, 1), 1.0f);
  EXPECT_EQ(at(0, 2, 2), 1.0f);
  // No apply bit: nothing of the pose, the set-up's identity written.
  set_joint(0, 10.0f);
  level = 2;
  step(3, 0x10);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(at(0, 0, 0), 1.0f);
}

TEST_F(ControllersTest, WobbleCountsOnEveryCall) {
  psp_store_u8(P + 2, 1);
  joint_record(0, 19, 0, 0, {0});
  psp_store_float(0x089AF9A8 + 4, 0.0f);
  psp_store_u16(state(0), 7);
  psp_store_float(state(0) + 4, 0.25f);
  step(1, 0x30);  // no amplitude: the angle stays, the counter runs
  EXPECT_EQ(psp_load_u16(state(0)), 8u);
  EXPECT_EQ(psp_load_float(state(0) + 4), 0.25f);
  EXPECT_NEAR(at(0, 0, 1), std::sin(0.25f), 2e-6);
  psp_store_float(0x089AF9A8 + 8, 2.0f);
  psp_store_u32(0x089AF9B8 + 8, 3);
  psp_store_u16(state(0), 0);
  step(2, 0x10);
  EXPECT_EQ(psp_load_float(state(0) + 4), 0.0f);  // n = 0: every sine is 0
  EXPECT_EQ(psp_load_u16(state(0)), 1u);
  step(2, 0x10);
  EXPECT_NE(psp_load_float(state(0) + 4), 0.0f);
  psp_store_float(state(0) + 4, 0.125f);
  step(2, 0x20);  // apply only: the angle stays, the counter runs
  EXPECT_EQ(psp_load_float(state(0) + 4), 0.125f);
  EXPECT_EQ(psp_load_u16(state(0)), 3u);
  psp_store_u16(state(0), 0xFFFF);
  step(0, 0);
  EXPECT_EQ(psp_load_u16(state(0)), 0u);
  // Flag 8 with 0x40 skips the set-up but keeps the write-back: only the wobble's own copy of
  // the joint's translation puts it back in place.
  set_joint(0, 20.0f);
  joint_record(0, 19, 0, 0x48, {0});
  step(0, 0x20);
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(at(0, 3, k), 20.0f + k) << k;
}

TEST_F(ControllersTest, ChainedRecordsBuildOneMatrix) {
  psp_store_u8(P + 2, 3);
  joint_record(0, 12, 0, 0x18, {5});
  joint_record(1, 13, 0, 0x28, {6});
  joint_record(2, 11, 0, 0x48, {300});
  step(0, 0x32);
  EXPECT_EQ(at(0, 3, 0), 5.0f);
  EXPECT_EQ(at(0, 3, 1), 6.0f);
  EXPECT_EQ(at(0, 3, 2), 12.0f);
  EXPECT_EQ(at(0, 2, 2), 3.0f);
  EXPECT_EQ(at(0, 0, 0), 1.0f);
  // Without the last record nothing is written.
  set_joint(0, 10.0f);
  psp_store_u8(P + 2, 2);
  step(0, 0x32);
  EXPECT_EQ(at(0, 3, 0), 10.0f);
  EXPECT_EQ(at(0, 0, 1), 1.0f);
}

// ---- material controllers ----

class MaterialTest : public ControllersTest {
 protected:
  void SetUp() override {
    ControllersTest::SetUp();
    psp_store_u8(P + 2, 2);  // joint controllers take states 0 and 1
    psp_store_u8(P + 3, 1);
    log_fn(eb::model_part_color_set::address, "colour", 4, C + 3936);
    log_fn(eb::model_part_color2_set::address, "colour2", 4, C + 3936);
    log_fn(eb::model_part_alpha_set::address, "alpha", 2, C + 3936);
  }
};

TEST_F(MaterialTest, TextureScroll) {
  struct Case {
    u32 op, period, tick, flags;
    f32 before, after;
    u32 word;
  } cases[] = {
      {22, 0, 90, 0, 0.3f, 0.0f, 0x4A000000},
      {23, 60, 90, 0, 0.0f, 0.5f, 0x4B000000 + (0x3F000000 >> 8)},
      {22, 0xFFFFFFC4, 90, 0, 0.0f, -0.5f, 0x4A000000 + (0xBF000000 >> 8)},
      {22, 60, 90, 1, 1.5f, 1.5f, 0x4A000000 + (0x3FC00000 >> 8)},
      {22, 60, 90, 0, 1.5f, 0.5f, 0x4A000000 + (0x3F000000 >> 8)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.op << " " << k.period);
    material_record(0, k.op, 4, k.flags, {k.period});
    psp_store_u16(GS + 28, k.tick);
    psp_store_float(state(2), k.before);
    material(0, 4, 0x30);
    EXPECT_EQ(psp_load_float(state(2)), k.after);
    EXPECT_EQ(words(), (std::vector<u32>{k.word}));
  }
  material(0, 5, 0x30);  // another group
  EXPECT_TRUE(words().empty());
  EXPECT_TRUE(log.empty());
}

TEST_F(MaterialTest, BrightnessPulseFlickerOpacityAndSlotColour) {
  // Brightness to 255 with the fixed colour, then through the materials.
  material_record(0, 24, 1, 0x2, {255});
  material(0, 1, 0x30);
  EXPECT_EQ(words(), (std::vector<u32>{0xE0FFFFFF}));
  material_record(0, 24, 1, 0x100, {255});
  psp_store_float(state(2), 0.0f);
  material(0, 1, 0x30);  // eased half way: 0.5 x 255 = 127
  EXPECT_EQ(log, (Log{"colour 1 127 127 127", "colour2 1 127 127 127"}));
  // The pulse: base 40, amplitude 100; settling low or high.
  material_record(0, 25, 1, 0x2, {100 * 256 + 40});
  material(0, 1, 0x31);
  EXPECT_EQ(psp_load_u32(state(2)), 40u);
  EXPECT_EQ(words(), (std::vector<u32>{0xE0282828}));
  material(0, 1, 0x12);
  EXPECT_EQ(psp_load_u32(state(2)), 140u);
  psp_store_u16(GS + 28, 0);
  material(0, 1, 0x10);  // tick 0: sine 0, half the amplitude
  EXPECT_EQ(psp_load_u32(state(2)), 90u);
  psp_store_u16(GS + 28, 32);
  material(0, 1, 0x10);  // tick 32: a quarter of the 128-tick period, the peak
  EXPECT_EQ(psp_load_u32(state(2)), 140u);
  // The flicker: base 50, amplitude 20 at level 1; it decays by 16 below the stored level.
  log_fn(eb::player_counter_level_sync::address, "level", 0, C, [this] { reg(R_V0) = 1; });
  psp_store_u8(0x089AF9C8 + 2, 50);
  psp_store_u8(0x089AF9C8 + 3, 20);
  material_record(0, 26, 1, 0, {0});
  psp_store_u32(state(2), 200);
  material(0, 1, 0x30);
  EXPECT_EQ(psp_load_u32(state(2)), 184u);
  EXPECT_EQ(words(), (std::vector<u32>{0xE0B8B8B8}));
  psp_store_u32(state(2), 15);
  material(0, 1, 0x10);
  EXPECT_EQ(psp_load_u32(state(2)), 60u);  // tick 0: 10 + 50
  psp_store_u32(state(2), 81);
  material(0, 1, 0x10);
  EXPECT_EQ(psp_load_u32(state(2)), 65u);
  psp_store_u32(state(2), 80);
  material(0, 1, 0x10);
  EXPECT_EQ(psp_load_u32(state(2)), 60u);
  // A value exactly the tolerance above the target is still eased.
  material_record(0, 27, 1, 0x100, {255});
  psp_store_float(state(2), 1.0f + 0.05f);
  material(0, 1, 0x10);
  EXPECT_EQ(psp_load_float(state(2)), 1.0f - 0.5f * (1.0f - (1.0f + 0.05f)));
  // Opacity: the full level, then the pulse's low byte.
  material_record(0, 27, 1, 0, {0, 51});
  material(1, 1, 0x30);
  EXPECT_EQ(log, (Log{"alpha 1 51"}));
  EXPECT_EQ(words(), (std::vector<u32>{0x21000001, 0xDF000032, 0xDBFF0006}));
  material_record(0, 28, 1, 0, {0x1FF});
  psp_store_u32(state(2), 0x1234);
  material(0, 1, 0x20);
  EXPECT_EQ(log, (Log{"alpha 1 52"}));
  // The slot-3 colour, mid grey without one.
  u32 has = 0;
  fake_fn(eb::character_slot_color_get::address, [&] {
    EXPECT_EQ(reg(R_A0), C);
    EXPECT_EQ(reg(R_A2), 3u);
    psp_store_u32(reg(R_A1), 0x00302010);
    reg(R_V0) = has;
  });
  material_record(0, 29, 1, 0, {0});
  material(0, 1, 0x20);
  EXPECT_EQ(log, (Log{"colour 1 128 128 128", "colour2 1 128 128 128"}));
  has = 1;
  material(0, 1, 0x10);
  EXPECT_TRUE(log.empty());
  material(0, 1, 0x20);
  EXPECT_EQ(log, (Log{"colour 1 16 32 48", "colour2 1 16 32 48"}));
}

TEST_F(MaterialTest, SettlingPassRunsJointsThenEveryGroup) {
  psp_store_u8(P + 2, 1);
  joint_record(0, 13, 0, 0x100, {8});
  psp_store_u8(P + 3, 2);
  material_record(0, 24, 0, 0x100, {51});
  material_record(1, 24, 2, 0x100, {102});
  psp_store_u16(MODEL + 28, 3);
  reg(R_A0) = C;
  reg(R_A1) = 0x100;  // selector 0: mode 0x11
  call(eb::object_record_list_update::address);
  EXPECT_EQ(psp_load_float(state(0)), 8.0f);
  EXPECT_FLOAT_EQ(psp_load_float(state(1)), 0.2f);
  EXPECT_FLOAT_EQ(psp_load_float(state(2)), 0.4f);
  EXPECT_EQ(at(0, 3, 1), 11.0f);  // advanced only: the translation is the joint's
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(0x089CC000), CURSOR);
  // No part groups: only the joint controllers.
  psp_store_u16(MODEL + 28, 0);
  psp_store_float(state(1), 0.0f);
  psp_store_float(state(0), 0.0f);
  reg(R_A0) = C;
  reg(R_A1) = 1;
  call(eb::object_record_list_update::address);
  EXPECT_EQ(psp_load_float(state(0)), 0.0f);  // selector 1 reads parameter word 1
  EXPECT_EQ(psp_load_float(state(1)), 0.0f);
}

}  // namespace
