// The camera move update: easing weights, point and angle moves with their anchors (the look
// anchor's cases entered through the game's table), collision and floor, roll and field of view
// and the oscillators with jitter.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/system_services/camera.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 MOVE = 0x09000000;
constexpr u32 ACTOR = 0x09100000;
constexpr u32 CAMERA = 0x08C27000;
constexpr f32 TO_RAD = 6.2831855f / 65536.0f;

void put4(u32 a, f32 x, f32 y, f32 z, f32 w = 0.0f) {
  psp_store_float(a, x);
  psp_store_float(a + 4, y);
  psp_store_float(a + 8, z);
  psp_store_float(a + 12, w);
}
std::vector<f32> get3(u32 a) { return {psp_load_float(a), psp_load_float(a + 4), psp_load_float(a + 8)}; }
u32 bits(f32 x) { return std::bit_cast<u32>(x); }
std::vector<u32> get3_bits(u32 a) { return {psp_load_u32(a), psp_load_u32(a + 4), psp_load_u32(a + 8)}; }

// The VFPU's results, straight from the core's routines on registers of matrix 4.
f32 mfv(u32 r) { return std::bit_cast<f32>(psp_vfpu_read_reg(r)); }
f32 vfpu_trig(u32 op, f32 radians) {  // radians x 2/pi, then vsin (8) or vcos (9)
  psp_vfpu_write_reg(0x10, bits(radians));
  psp_vfpu_vcst(0x11, 5, 1);
  psp_vfpu_vmul(0x10, 0x10, 0x11, 1);
  psp_vfpu_vunary(op, 0x10, 0x10, 1);
  return mfv(0x10);
}
f32 vfpu_sin(f32 radians) { return vfpu_trig(8, radians); }
f32 vfpu_cos(f32 radians) { return vfpu_trig(9, radians); }
std::vector<f32> vfpu_normalised(f32 x, f32 y, f32 z) {  // C400 scaled by rsq(C400 . C400)
  psp_vfpu_write_reg(0x10, bits(x));
  psp_vfpu_write_reg(0x30, bits(y));
  psp_vfpu_write_reg(0x50, bits(z));
  psp_vfpu_vdot(0x11, 0x10, 0x10, 3);
  psp_vfpu_vunary(6, 0x11, 0x11, 1);  // vrsq
  psp_vfpu_vscl(0x10, 0x10, 0x11, 3);
  return {mfv(0x10), mfv(0x30), mfv(0x50)};
}
std::vector<u32> bits3(const std::vector<f32>& v) { return {bits(v[0]), bits(v[1]), bits(v[2])}; }

class CameraMoveTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(CAMERA + CAMERA_FOCUS_ACTOR, ACTOR);
    psp_store_u32(WORK_AREA_PTR, 0x08B00000);
    put4(0x089AD220, 0, 0, 1, 0);  // the base vector
    fake_fn(eb::powf_vfpu::address, [] { guest_regs.f[0] = std::pow(guest_regs.f[12], guest_regs.f[13]); });
    fake_fn(eb::vec4_add::address, [this] {
      for (u32 k = 0; k < 16; k += 4) psp_store_float(reg(R_A0) + k, psp_load_float(reg(R_A1) + k) + psp_load_float(reg(R_A2) + k));
    });
    fake_fn(eb::camera_move_angles::address, [this] {
      psp_store_u16(reg(R_A1), static_cast<u16>(pitch));
      psp_store_u16(reg(R_A1) + 2, static_cast<u16>(yaw));
    });
    put4(MOVE + CAMERA_MOVE_EYE_A, 0, 0, 0, 1);
    put4(MOVE + CAMERA_MOVE_EYE_B, 10, 20, 30, 2);
    put4(MOVE + CAMERA_MOVE_LOOK_A, 1, 1, 1, 1);
    put4(MOVE + CAMERA_MOVE_LOOK_B, 3, 5, 7, 2);
  }
  void update(s32 k, s32 n) {
    psp_store_u16(MOVE + CAMERA_MOVE_FRAMES_LEFT, static_cast<u16>(k));
    psp_store_u16(MOVE + CAMERA_MOVE_DURATION, static_cast<u16>(n));
    reg(R_A0) = MOVE;
    call(eb::camera_move_update::address);
  }
  s32 pitch = 0, yaw = 0;
};

TEST_F(CameraMoveTest, PointMoveBlendsFromAToB) {
  psp_store_u8(MOVE + CAMERA_MOVE_KIND, 1);
  psp_store_u16(MOVE + CAMERA_MOVE_ROLL_A, 1000);
  psp_store_u16(MOVE + CAMERA_MOVE_ROLL_A + 2, 3000);
  update(5, 0);  // no duration: the A values
  EXPECT_EQ(get3(MOVE + CAMERA_CONTROLLER_EYE), (std::vector<f32>{0, 0, 0}));
  EXPECT_EQ(get3(MOVE + CAMERA_CONTROLLER_TARGET), (std::vector<f32>{1, 1, 1}));
  EXPECT_FLOAT_EQ(psp_load_float(MOVE + CAMERA_CONTROLLER_ROLL), 1000 * TO_RAD);
  update(0, 10);  // the last frame: the B values, w of the result from A
  EXPECT_EQ(get3(MOVE + CAMERA_CONTROLLER_EYE), (std::vector<f32>{10, 20, 30}));
  EXPECT_EQ(psp_load_float(MOVE + 12), 1.0f);
  EXPECT_FLOAT_EQ(psp_load_float(MOVE + CAMERA_CONTROLLER_ROLL), 3000 * TO_RAD);
  psp_store_u8(MOVE + CAMERA_MOVE_EASE_TYPE, 3);  // ease-in-out at t = 0.5: w = 0.5
  psp_store_float(MOVE + CAMERA_MOVE_EASE_POWER, 3.0f);
  update(5, 10);
  EXPECT_EQ(get3(MOVE + CAMERA_CONTROLLER_EYE), (std::vector<f32>{5, 10, 15}));
  psp_store_u8(MOVE + CAMERA_MOVE_EASE_TYPE, 1);  // ease-in: w = t^p
  update(5, 10);
  EXPECT_EQ(get3(MOVE + CAMERA_CONTROLLER_EYE), (std::vector<f32>{10 * 0.875f, 20 * 0.875f, 30 * 0.875f}));
}

TEST_F(CameraMoveTest, AngleMoveLookAnchorsThroughTheTable) {
  const u32 CASES[] = {0x0888ee14, 0x0888ee58, 0x0888ee7c, 0x0888eeac, 0x0888eeac, 0x0888eeac};
  for (u32 k = 0; k < 6; ++k) psp_store_u32(0x08931A6C + 4 * k, CASES[k]);
  psp_store_u8(MOVE + CAMERA_MOVE_ANGLE_MODE, 1);
  // The actor's world matrix: (x, y, z) -> (z, y, -x).
  put4(ACTOR + 16, 0, 0, -1);
  put4(ACTOR + 32, 0, 1, 0);
  put4(ACTOR + 48, 1, 0, 0);
  fake_fn(eb::camera_anchor_matrix::address, [] { guest_regs.r[R_V0] = 0; });
  struct Case {
    u32 anchor;
    std::vector<f32> look;
  };
  const Case ANCHORS[] = {{1, {1, 0, 0}}, {2, {0, 0, 1}}, {3, {0, 0, 1}}, {6, {0, 0, 1}}};
  for (const Case& c : ANCHORS) {
    SCOPED_TRACE(c.anchor);
    psp_store_u8(MOVE + CAMERA_MOVE_EYE_SPACE, static_cast<u8>(c.anchor));
    update(1, 0);  // w = 1: eye A = origin
    EXPECT_EQ(get3(MOVE + CAMERA_CONTROLLER_TARGET), c.look);
  }
  EXPECT_EQ(calls(eb::camera_anchor_matrix::address), 1u);
}

TEST_F(CameraMoveTest, AngleRotationTakesTheVfpuSineAndCosine) {
  put4(0x089AD220, 1, 2, 3, 0);
  psp_store_u8(MOVE + CAMERA_MOVE_ANGLE_MODE, 1);
  psp_store_u8(MOVE + CAMERA_MOVE_EYE_SPACE, 6);  // d as rotated by R
  // A quarter turn of yaw, then angles where host libm's sine and cosine of the radians miss
  // the last bits of the VFPU's.
  const s32 CASES[][2] = {{0, 16384}, {3180, -7028}, {-12385, 7474}, {-29444, 5694}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c[0]);
    pitch = c[0];
    yaw = c[1];
    update(1, 0);  // the eye at the origin: look-at = d
    const f32 a = static_cast<f32>(c[0]) * TO_RAD, b = static_cast<f32>(c[1]) * TO_RAD;
    const f32 sa = vfpu_sin(a), ca = vfpu_cos(a), sb = vfpu_sin(b), cb = vfpu_cos(b);
    const f32 r0[3] = {cb, 0, -sb}, r1[3] = {sa * sb, ca, sa * cb}, r2[3] = {ca * sb, -sa, ca * cb};
    std::vector<f32> d(3);
    for (int k = 0; k < 3; ++k) d[k] = 1 * r0[k] + 2 * r1[k] + 3 * r2[k];
    EXPECT_EQ(get3_bits(MOVE + CAMERA_CONTROLLER_TARGET), bits3(d));
  }
}

TEST_F(CameraMoveTest, OrbitUsesTheDistanceAndEyeAnchor) {
  psp_store_float(MOVE + CAMERA_MOVE_DISTANCE_A, 100.0f);
  psp_store_float(MOVE + CAMERA_MOVE_DISTANCE_A + 4, 50.0f);
  put4(ACTOR + 16, 0, 0, -1);
  put4(ACTOR + 32, 0, 1, 0);
  put4(ACTOR + 48, 1, 0, 0);
  for (u32 anchor : {1u, 4u}) {  // left unrotated
    psp_store_u8(MOVE + CAMERA_MOVE_TARGET_SPACE, static_cast<u8>(anchor));
    update(1, 0);
    EXPECT_EQ(get3(MOVE + CAMERA_CONTROLLER_EYE), (std::vector<f32>{1, 1, 101}));
  }
  psp_store_u8(MOVE + CAMERA_MOVE_TARGET_SPACE, 0);
  update(0, 4);  // B values: look-at (3, 5, 7), distance 50, rotated by the world matrix
  EXPECT_EQ(get3(MOVE + CAMERA_CONTROLLER_EYE), (std::vector<f32>{53, 5, 7}));
}

TEST_F(CameraMoveTest, CollisionKeepsTheEyeAboveTheFloor) {
  psp_store_u8(MOVE + CAMERA_MOVE_KIND, 1);
  psp_store_u8(MOVE + CAMERA_MOVE_COLLIDE, 1);
  psp_store_u32(0x09D1A060, 0x09200000);
  u32 hit = 0;
  fake_fn(game::game_sub::collision_sweep_test::address, [&] {
    EXPECT_EQ(reg(R_A0), 0x09200000u);
    EXPECT_EQ(reg(R_A1), MOVE + 16);
    EXPECT_EQ(reg(R_A2), MOVE);
    EXPECT_EQ(reg(R_T0), 0x8009u);
    EXPECT_EQ(guest_regs.f[12], 28.0f);
    put4(reg(R_A3), 7, 8, 9);
    reg(R_V0) = hit;
  });
  fake_fn(game::game_sub::collision_floor_height_below::address, [] { guest_regs.f[0] = 10.0f; });
  update(0, 1);  // eye (10, 20, 30): 10 above the floor, raised to 40
  EXPECT_EQ(get3(MOVE), (std::vector<f32>{10, 40, 30}));
  hit = 1;
  update(0, 1);
  EXPECT_EQ(get3(MOVE), (std::vector<f32>{7, 40, 9}));
}

TEST_F(CameraMoveTest, OscillatorsAndJitter) {
  psp_store_u8(MOVE + CAMERA_MOVE_KIND, 2);  // no eye or look-at change
  put4(MOVE, 0, 0, 0);
  put4(MOVE + 16, 0, 0, 10);
  // Roll: amplitude 100, phase 0, step 5.
  psp_store_u16(MOVE + CAMERA_MOVE_OSC_ROLL + 2, 5);
  psp_store_u16(MOVE + CAMERA_MOVE_OSC_ROLL + 4, 100);
  // Field of view: step 0, skipped whatever its amplitude.
  psp_store_u16(MOVE + CAMERA_MOVE_OSC_FOV + 4, 100);
  // Vertical: amplitude 0 but jittered: one draw all the same.
  psp_store_u16(MOVE + CAMERA_MOVE_OSC_VERTICAL + 2, 0xFFFF);
  psp_store_u8(MOVE + CAMERA_MOVE_JITTER + 1, 10);
  fake_fn(eb::random16::address, [this] {
    EXPECT_EQ(reg(R_A0), 0x08B00000u);
    EXPECT_EQ(reg(R_A1), 1u);
    reg(R_V0) = 0x1FF;
  });
  fake_fn(eb::quat_from_axis_angle::address, [] {});
  fake_fn(eb::quat_to_matrix::address, [this] {
    for (u32 r = 0; r < 4; ++r) put4(reg(R_A0) + 16 * r, r == 0, r == 1, r == 2, r == 3);
  });
  update(1, 0);
  EXPECT_FLOAT_EQ(psp_load_float(MOVE + CAMERA_CONTROLLER_ROLL), 100 * TO_RAD);
  EXPECT_EQ(psp_load_float(MOVE + CAMERA_CONTROLLER_FOV), 0.0f);
  EXPECT_EQ(psp_load_u16(MOVE + CAMERA_MOVE_OSC_ROLL), 5u);
  EXPECT_EQ(psp_load_u16(MOVE + CAMERA_MOVE_OSC_FOV), 0u);
  EXPECT_EQ(psp_load_u16(MOVE + CAMERA_MOVE_OSC_VERTICAL), 0xFFFFu);
  EXPECT_EQ(calls(eb::random16::address), 1u);
  EXPECT_EQ(calls(eb::quat_to_matrix::address), 1u);  // the vertical oscillator ran
  EXPECT_EQ(get3(MOVE), (std::vector<f32>{0, 0, 0}));  // with a value of 0
}

TEST_F(CameraMoveTest, OscillatorValueIsTheVfpuCosineOfThePhase) {
  constexpr f32 PHASE_TO_RAD = 3.1415927f / 32768.0f;
  psp_store_u8(MOVE + CAMERA_MOVE_KIND, 2);
  psp_store_u16(MOVE + CAMERA_MOVE_OSC_ROLL + 2, 5);
  psp_store_u16(MOVE + CAMERA_MOVE_OSC_ROLL + 4, 100);
  // Quarter and half turns, then phases where host libm's cosine misses the VFPU's last bits.
  const s32 PHASES[] = {0x4000, -0x8000, 3292, -14161, 6360, -30001};
  for (s32 phase : PHASES) {
    SCOPED_TRACE(phase);
    psp_store_u16(MOVE + CAMERA_MOVE_OSC_ROLL, static_cast<u16>(phase));
    update(1, 0);
    const f32 value = 100.0f * vfpu_cos(static_cast<f32>(phase) * PHASE_TO_RAD);
    EXPECT_EQ(bits(psp_load_float(MOVE + CAMERA_CONTROLLER_ROLL)), bits(0.0f + value * TO_RAD));
    EXPECT_EQ(psp_load_u16(MOVE + CAMERA_MOVE_OSC_ROLL), static_cast<u16>(phase + 5));
  }
}

TEST_F(CameraMoveTest, FieldOfViewBlendsThenTakesItsOscillator) {
  constexpr f32 PHASE_TO_RAD = 3.1415927f / 32768.0f;
  psp_store_u8(MOVE + CAMERA_MOVE_KIND, 2);
  psp_store_u16(MOVE + CAMERA_MOVE_FOV_A, 0x1000);
  psp_store_u16(MOVE + CAMERA_MOVE_FOV_A + 2, 0x1000);
  psp_store_float(MOVE + CAMERA_CONTROLLER_FOV, 5.0f);  // the last frame's
  update(1, 0);
  EXPECT_EQ(bits(psp_load_float(MOVE + CAMERA_CONTROLLER_FOV)), bits(4096.0f * TO_RAD));
  // Its oscillator (phase 3292, step 7, amplitude 50) adds to the blended value.
  psp_store_u16(MOVE + CAMERA_MOVE_OSC_FOV, 3292);
  psp_store_u16(MOVE + CAMERA_MOVE_OSC_FOV + 2, 7);
  psp_store_u16(MOVE + CAMERA_MOVE_OSC_FOV + 4, 50);
  psp_store_u16(MOVE + CAMERA_MOVE_OSC_FOV + 6, 50);
  update(1, 0);
  const f32 value = 50.0f * vfpu_cos(3292.0f * PHASE_TO_RAD);
  EXPECT_EQ(bits(psp_load_float(MOVE + CAMERA_CONTROLLER_FOV)), bits(4096.0f * TO_RAD + value * TO_RAD));
  EXPECT_EQ(psp_load_u16(MOVE + CAMERA_MOVE_OSC_FOV), 3299u);
}

TEST_F(CameraMoveTest, JitterScalesTheOscillatorByTheDraw) {
  psp_store_u8(MOVE + CAMERA_MOVE_KIND, 2);
  psp_store_u16(MOVE + CAMERA_MOVE_OSC_ROLL + 2, 5);
  psp_store_u16(MOVE + CAMERA_MOVE_OSC_ROLL + 4, 100);
  psp_store_u16(MOVE + CAMERA_MOVE_OSC_ROLL + 6, 100);
  psp_store_u8(MOVE + CAMERA_MOVE_JITTER + 2, 10);  // the roll's
  fake_fn(eb::random16::address, [] { guest_regs.r[R_V0] = 0x1FF; });  // low byte 255: +127
  update(1, 0);
  const f32 value = 100.0f * vfpu_cos(0.0f);
  const f32 jittered = value + value * 127.0f * 10.0f / 32640.0f;
  EXPECT_EQ(bits(psp_load_float(MOVE + CAMERA_CONTROLLER_ROLL)), bits(0.0f + jittered * TO_RAD));
  EXPECT_EQ(calls(eb::random16::address), 1u);
}

TEST_F(CameraMoveTest, SidewaysOffsetMovesEyeAndLookAt) {
  psp_store_u8(MOVE + CAMERA_MOVE_KIND, 2);
  put4(MOVE, 0, 0, 0);
  put4(MOVE + 16, 0, 0, 10);
  psp_store_u16(MOVE + CAMERA_MOVE_OSC_SIDEWAYS + 2, 1);
  psp_store_u16(MOVE + CAMERA_MOVE_OSC_SIDEWAYS + 4, 8);
  fake_fn(eb::quat_from_axis_angle::address, [this] { EXPECT_EQ(get3(reg(R_A1)), (std::vector<f32>{0, 0, 10})); });
  fake_fn(eb::quat_to_matrix::address, [this] {
    for (u32 r = 0; r < 4; ++r) put4(reg(R_A0) + 16 * r, r == 0, r == 1, r == 2, r == 3);
  });
  update(1, 0);
  // right = (0, 1, 0) x (0, 0, 10), normalised: (1, 0, 0); the offset is 8 along it.
  EXPECT_EQ(get3(MOVE), (std::vector<f32>{8, 0, 0}));
  EXPECT_EQ(get3(MOVE + 16), (std::vector<f32>{8, 0, 10}));

  // A slanted view with both offsets: right and up normalised the VFPU's way (host division
  // by the square root misses the last bits here).
  put4(MOVE, 0, 0, 0);
  put4(MOVE + 16, 3, 4, 11);
  psp_store_u16(MOVE + CAMERA_MOVE_OSC_SIDEWAYS, 0);
  psp_store_u16(MOVE + CAMERA_MOVE_OSC_VERTICAL + 2, 1);
  psp_store_u16(MOVE + CAMERA_MOVE_OSC_VERTICAL + 4, 5);
  fake_fn(eb::quat_from_axis_angle::address, [] {});
  update(1, 0);
  const f32 dx = 3, dy = 4, dz = 11;
  const std::vector<f32> r = vfpu_normalised(dz, 0, -dx);
  const std::vector<f32> u = vfpu_normalised(dy * r[2] - dz * r[1], dz * r[0] - dx * r[2], dx * r[1] - dy * r[0]);
  const std::vector<f32> offset = {r[0] * 8 + u[0] * 5, r[1] * 8 + u[1] * 5, r[2] * 8 + u[2] * 5};
  EXPECT_EQ(get3_bits(MOVE), bits3({0 + offset[0], 0 + offset[1], 0 + offset[2]}));
  EXPECT_EQ(get3_bits(MOVE + 16), bits3({3 + offset[0], 4 + offset[1], 11 + offset[2]}));
}

}  // namespace
