// The camera move update: easing weights, point and angle moves with their anchors (the look
// anchor's cases entered through the game's table), collision and floor, roll and field of view
// and the oscillators with jitter.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/eboot/system_core/camera.h"
#include "game/eboot/system_core/main_loop_globals.h"
#include "game/eboot/system_core/work_area.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

namespace {

namespace eb = game::eboot;

// Drives the camera move update on a move record laid out in guest memory and reads the resulting
// eye, look-at, roll and field of view back from the same record. Each test sets the fields for
// one kind of move, then calls update() with the frames left and the duration, which fix the blend
// between the A and B values. Maths helpers, angles, random numbers and collision calls are faked
// with simple results, so the expected vectors can be worked out by hand. The record keeps its
// contents between updates, so later steps build on earlier settings.
constexpr u32 MOVE = 0x09000000;
constexpr u32 ACTOR = 0x09100000;
constexpr u32 CAMERA = 0x08C27000;
// Angles are 16-bit with 65536 units to a full turn, so 16384 is a quarter turn.
constexpr f32 TO_RAD = 6.2831855f / 65536.0f;

void put4(u32 a, f32 x, f32 y, f32 z, f32 w = 0.0f) {
  psp_store_float(a, x);
  psp_store_float(a + 4, y);
  psp_store_float(a + 8, z);
  psp_store_float(a + 12, w);
}
std::vector<f32> get3(u32 a) { return {psp_load_float(a), psp_load_float(a + 4), psp_load_float(a + 8)}; }

// Both modules are registered because the update calls from one into the other for its collision
// tests. SetUp gives every test the same A and B points, with w 1 for A and 2 for B so that a
// result shows which one its w came from.
class CameraMoveTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(CAMERA + CAMERA_FOLLOWED_ACTOR, ACTOR);
    psp_store_u32(WORK_AREA_PTR, 0x08B00000);
    // The direction that the angle moves rotate: with pitch and yaw 0 it stays (0, 0, 1).
    put4(0x089AD220, 0, 0, 1, 0);  // the base vector
    fake_fn(eb::powf_vfpu::address, [] { guest_regs.f[0] = std::pow(guest_regs.f[12], guest_regs.f[13]); });
    fake_fn(eb::vec4_add::address, [this] {
      for (u32 k = 0; k < 16; k += 4) psp_store_float(reg(R_A0) + k, psp_load_float(reg(R_A1) + k) + psp_load_float(reg(R_A2) + k));
    });
    // Replaces the move's own angle computation: pitch goes to a1 + 0 and yaw to a1 + 2, as 16-bit
    // values a test sets directly.
    fake_fn(eb::camera_move_angles::address, [this] {
      psp_store_u16(reg(R_A1), static_cast<u16>(pitch));
      psp_store_u16(reg(R_A1) + 2, static_cast<u16>(yaw));
    });
    put4(MOVE + CAMERA_MOVE_EYE_A, 0, 0, 0, 1);
    put4(MOVE + CAMERA_MOVE_EYE_B, 10, 20, 30, 2);
    put4(MOVE + CAMERA_MOVE_LOOK_A, 1, 1, 1, 1);
    put4(MOVE + CAMERA_MOVE_LOOK_B, 3, 5, 7, 2);
  }
  // k is the frames left and n the duration, so time runs from k = n down to 0: k = 0 gives the B
  // values. With n = 0 the A values apply whatever k is, as update(5, 0) shows.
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
  // The A and B rolls are neighbouring 16-bit angles, B two bytes after A; the result is a float
  // in radians.
  psp_store_u16(MOVE + CAMERA_MOVE_ROLL_A, 1000);
  psp_store_u16(MOVE + CAMERA_MOVE_ROLL_A + 2, 3000);
  update(5, 0);  // no duration: the A values
  EXPECT_EQ(get3(MOVE + CAMERA_MOVE_EYE), (std::vector<f32>{0, 0, 0}));
  EXPECT_EQ(get3(MOVE + CAMERA_MOVE_LOOK), (std::vector<f32>{1, 1, 1}));
  EXPECT_FLOAT_EQ(psp_load_float(MOVE + CAMERA_MOVE_ROLL), 1000 * TO_RAD);
  update(0, 10);  // the last frame: the B values, w of the result from A
  EXPECT_EQ(get3(MOVE + CAMERA_MOVE_EYE), (std::vector<f32>{10, 20, 30}));
  EXPECT_EQ(psp_load_float(MOVE + 12), 1.0f);
  EXPECT_FLOAT_EQ(psp_load_float(MOVE + CAMERA_MOVE_ROLL), 3000 * TO_RAD);
  psp_store_u8(MOVE + CAMERA_MOVE_EASE_TYPE, 3);  // ease-in-out at t = 0.5: w = 0.5
  psp_store_float(MOVE + CAMERA_MOVE_EASE_POWER, 3.0f);
  update(5, 10);
  EXPECT_EQ(get3(MOVE + CAMERA_MOVE_EYE), (std::vector<f32>{5, 10, 15}));
  psp_store_u8(MOVE + CAMERA_MOVE_EASE_TYPE, 1);  // ease-in: w = t^p
  update(5, 10);
  // The weight belongs to A: t = 5/10 and p = 3 give 0.5³ = 0.125 for A and 0.875 for B. A's eye
  // is the origin, so the result is 0.875 of B.
  EXPECT_EQ(get3(MOVE + CAMERA_MOVE_EYE), (std::vector<f32>{10 * 0.875f, 20 * 0.875f, 30 * 0.875f}));
}

TEST_F(CameraMoveTest, AngleMoveLookAnchorsThroughTheTable) {
  const u32 CASES[] = {0x0888ee14, 0x0888ee58, 0x0888ee7c, 0x0888eeac, 0x0888eeac, 0x0888eeac};
  // The body jumps through this table in guest memory, so its targets have to be written before
  // the first update; the last three entries share one.
  for (u32 k = 0; k < 6; ++k) psp_store_u32(0x08931A6C + 4 * k, CASES[k]);
  psp_store_u8(MOVE + CAMERA_MOVE_ANGLE_MODE, 1);
  // The actor's world matrix: (x, y, z) -> (z, y, -x).
  put4(ACTOR + 16, 0, 0, -1);
  // The three vectors are the images of the x, y and z axes, so the base direction (0, 0, 1) turns
  // into (1, 0, 0).
  put4(ACTOR + 32, 0, 1, 0);
  put4(ACTOR + 48, 1, 0, 0);
  fake_fn(eb::camera_anchor_matrix::address, [] { guest_regs.r[R_V0] = 0; });
  struct Case {
    u32 anchor;
    std::vector<f32> look;
  };
  // The eye is at the origin, so each look-at is the direction itself: anchor 1 turns it by the
  // world matrix, while 2, 3 and 6 leave it at (0, 0, 1) here.
  const Case ANCHORS[] = {{1, {1, 0, 0}}, {2, {0, 0, 1}}, {3, {0, 0, 1}}, {6, {0, 0, 1}}};
  for (const Case& c : ANCHORS) {
    SCOPED_TRACE(c.anchor);
    psp_store_u8(MOVE + CAMERA_MOVE_LOOK_ANCHOR, static_cast<u8>(c.anchor));
    update(1, 0);  // w = 1: eye A = origin
    EXPECT_EQ(get3(MOVE + CAMERA_MOVE_LOOK), c.look);
  }
  // Counted before the update with yaw below, so it covers just the four anchors of the loop: one
  // of them asks for the matrix.
  EXPECT_EQ(calls(eb::camera_anchor_matrix::address), 1u);
  // A quarter turn of yaw: R maps (0, 0, 1) to (sin b, 0, cos b) = (1, 0, 0).
  yaw = 16384;
  psp_store_u8(MOVE + CAMERA_MOVE_LOOK_ANCHOR, 6);
  update(1, 0);
  const auto look = get3(MOVE + CAMERA_MOVE_LOOK);
  // A tolerance is needed, since the sine and cosine of a quarter turn are not exact in floats.
  EXPECT_NEAR(look[0], 1.0f, 1e-6);
  EXPECT_NEAR(look[2], 0.0f, 1e-6);
}

// Here the look-at is the fixed point and the eye is placed from it: eye = look-at + direction *
// distance. With the A values that is (1, 1, 1) + 100 * (0, 0, 1) = (1, 1, 101).
TEST_F(CameraMoveTest, OrbitUsesTheDistanceAndEyeAnchor) {
  psp_store_float(MOVE + CAMERA_MOVE_DISTANCE_A, 100.0f);
  psp_store_float(MOVE + CAMERA_MOVE_DISTANCE_A + 4, 50.0f);
  put4(ACTOR + 16, 0, 0, -1);
  put4(ACTOR + 32, 0, 1, 0);
  put4(ACTOR + 48, 1, 0, 0);
  for (u32 anchor : {1u, 4u}) {  // left unrotated
    psp_store_u8(MOVE + CAMERA_MOVE_EYE_ANCHOR, static_cast<u8>(anchor));
    update(1, 0);
    EXPECT_EQ(get3(MOVE + CAMERA_MOVE_EYE), (std::vector<f32>{1, 1, 101}));
  }
  psp_store_u8(MOVE + CAMERA_MOVE_EYE_ANCHOR, 0);
  update(0, 4);  // B values: look-at (3, 5, 7), distance 50, rotated by the world matrix
  // The world matrix turns the direction to (1, 0, 0), so the eye is (3, 5, 7) + 50 * (1, 0, 0).
  EXPECT_EQ(get3(MOVE + CAMERA_MOVE_EYE), (std::vector<f32>{53, 5, 7}));
}

TEST_F(CameraMoveTest, CollisionKeepsTheEyeAboveTheFloor) {
  psp_store_u8(MOVE + CAMERA_MOVE_KIND, 1);
  psp_store_u8(MOVE + CAMERA_MOVE_COLLIDE, 1);
  // The pointer the update loads and passes to the sweep as a0.
  psp_store_u32(0x09D1A060, 0x09200000);
  u32 hit = 0;
  // The sweep runs from the look-at at MOVE + 16 to the eye at MOVE. The fake writes (7, 8, 9)
  // even when it reports no hit, so the first update also shows that the point is ignored in that
  // case.
  fake_fn(game::game_sub::collision_sweep_test::address, [&] {
    EXPECT_EQ(reg(R_A0), 0x09200000u);
    EXPECT_EQ(reg(R_A1), MOVE + 16);
    EXPECT_EQ(reg(R_A2), MOVE);
    EXPECT_EQ(reg(R_T0), 0x8009u);
    EXPECT_EQ(guest_regs.f[12], 28.0f);
    put4(reg(R_A3), 7, 8, 9);
    reg(R_V0) = hit;
  });
  // With the floor at 10, the expected height of 40 means the eye is kept at least 30 above it.
  fake_fn(game::game_sub::collision_floor_height_below::address, [] { guest_regs.f[0] = 10.0f; });
  update(0, 1);  // eye (10, 20, 30): 10 above the floor, raised to 40
  EXPECT_EQ(get3(MOVE), (std::vector<f32>{10, 40, 30}));
  hit = 1;
  update(0, 1);
  // x and z come from the hit point; its y of 8 is then raised to 40 as well, so the floor rule
  // applies after the collision.
  EXPECT_EQ(get3(MOVE), (std::vector<f32>{7, 40, 9}));
}

TEST_F(CameraMoveTest, OscillatorsAndJitter) {
  psp_store_u8(MOVE + CAMERA_MOVE_KIND, 2);  // no eye or look-at change
  // This kind leaves the eye and look-at alone, so the test writes them directly and any change
  // comes from the oscillators.
  put4(MOVE, 0, 0, 0);
  put4(MOVE + 16, 0, 0, 10);
  // Roll: amplitude 100, phase 0, step 5.
  psp_store_u16(MOVE + CAMERA_MOVE_OSC_ROLL + 2, 5);
  // An oscillator is three 16-bit values: phase at +0, step at +2, amplitude at +4. At phase 0 it
  // gives its full amplitude, here 100 angle units of roll.
  psp_store_u16(MOVE + CAMERA_MOVE_OSC_ROLL + 4, 100);
  // Field of view: step 0, skipped whatever its amplitude.
  psp_store_u16(MOVE + CAMERA_MOVE_OSC_FOV + 4, 100);
  // Vertical: amplitude 0 but jittered: one draw all the same.
  psp_store_u16(MOVE + CAMERA_MOVE_OSC_VERTICAL + 2, 0xFFFF);
  psp_store_u8(MOVE + CAMERA_MOVE_JITTER + 1, 10);
  // a0 must be the work area pointer stored in SetUp.
  fake_fn(eb::random16::address, [this] {
    EXPECT_EQ(reg(R_A0), 0x08B00000u);
    EXPECT_EQ(reg(R_A1), 1u);
    reg(R_V0) = 0x1FF;
  });
  fake_fn(eb::quat_from_axis_angle::address, [] {});
  // Writes the identity matrix, so an offset turned by it keeps its direction.
  fake_fn(eb::quat_to_matrix::address, [this] {
    for (u32 r = 0; r < 4; ++r) put4(reg(R_A0) + 16 * r, r == 0, r == 1, r == 2, r == 3);
  });
  update(1, 0);
  EXPECT_FLOAT_EQ(psp_load_float(MOVE + CAMERA_MOVE_ROLL), 100 * TO_RAD);
  EXPECT_EQ(psp_load_float(MOVE + CAMERA_MOVE_FOV), 0.0f);
  EXPECT_EQ(psp_load_u16(MOVE + CAMERA_MOVE_OSC_ROLL), 5u);
  EXPECT_EQ(psp_load_u16(MOVE + CAMERA_MOVE_OSC_FOV), 0u);
  // The step 0xFFFF acts as -1: phase 0 wraps round to 0xFFFF.
  EXPECT_EQ(psp_load_u16(MOVE + CAMERA_MOVE_OSC_VERTICAL), 0xFFFFu);
  // The vertical jitter is the one set, so a single draw is expected.
  EXPECT_EQ(calls(eb::random16::address), 1u);
  EXPECT_EQ(calls(eb::quat_to_matrix::address), 1u);  // the vertical oscillator ran
  EXPECT_EQ(get3(MOVE), (std::vector<f32>{0, 0, 0}));  // with a value of 0
}

TEST_F(CameraMoveTest, SidewaysOffsetMovesEyeAndLookAt) {
  psp_store_u8(MOVE + CAMERA_MOVE_KIND, 2);
  put4(MOVE, 0, 0, 0);
  put4(MOVE + 16, 0, 0, 10);
  psp_store_u16(MOVE + CAMERA_MOVE_OSC_SIDEWAYS + 2, 1);
  psp_store_u16(MOVE + CAMERA_MOVE_OSC_SIDEWAYS + 4, 8);
  // The axis handed over is look-at minus eye, still at its full length of 10.
  fake_fn(eb::quat_from_axis_angle::address, [this] { EXPECT_EQ(get3(reg(R_A1)), (std::vector<f32>{0, 0, 10})); });
  fake_fn(eb::quat_to_matrix::address, [this] {
    for (u32 r = 0; r < 4; ++r) put4(reg(R_A0) + 16 * r, r == 0, r == 1, r == 2, r == 3);
  });
  update(1, 0);
  // right = (0, 1, 0) x (0, 0, 10), normalised: (1, 0, 0); the offset is 8 along it.
  EXPECT_EQ(get3(MOVE), (std::vector<f32>{8, 0, 0}));
  // The look-at moves by the same 8 as the eye, so the view direction stays (0, 0, 10).
  EXPECT_EQ(get3(MOVE + 16), (std::vector<f32>{8, 0, 10}));
}

}  // namespace
