// The camera's matrices, the per-frame output and rebuild, the smoothed camera, the screen
// mapping and the near-camera fade.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/eboot/graphics_base/camera_record.h"
#include "game/eboot/graphics_base/graphics_system.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/guest_test.h"
#include "host/core/game_hooks.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// The address ends in a zero digit, so the record is 16-byte aligned. The quad loads and stores
// mask the low four address bits, and a misaligned base would make them hit other bytes than the
// plain word accesses used here.
constexpr u32 CAM = 0x09998D30;
constexpr u32 SCRATCH = 0x08C00000;  // 16-byte aligned
constexpr f32 PI = 3.14159265f;

// Uses plain word stores, which do not mask the address as the quad routines do, so a must be a
// multiple of 16 when the code under test reads the result as a quad.
void put4(u32 a, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(a, x);
  psp_store_float(a + 4, y);
  psp_store_float(a + 8, z);
  psp_store_float(a + 12, w);
}
std::vector<f32> get(u32 a, u32 n) {
  std::vector<f32> v;
  for (u32 i = 0; i < n; ++i) v.push_back(psp_load_float(a + 4 * i));
  return v;
}
// The ASSERT leaves this helper on a size mismatch, so the loop cannot index past want, but the
// calling test goes on. A tolerance of 0 asks for exact equality.
void expect_near(const std::vector<f32>& got, const std::vector<f32>& want, f32 tolerance = 1e-5f) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "element " << i;
}

// Fixture for the matrix routines: it registers the module, gives the graphics system a world
// scale of 1 and supplies the guest memset. Its helpers place arguments in SCRATCH and enter the
// routines through the argument registers.
class MatrixTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // camera_set_look, matrix_perspective and camera_world_to_screen read the world scale through
    // this pointer, so it must be set before any of them runs.
    psp_store_u32(GRAPHICS_SYSTEM_PTR, WORK_AREA_BASE);
    psp_store_float(WORK_AREA_BASE + GRAPHICS_SYSTEM_WORLD_SCALE, 1.0f);
    // matrix_perspective writes five elements of its matrix and leaves the other eleven to this
    // clear. The arguments come from a0 to a2 as in a guest call.
    fake_fn(eb::memset::address, [] {
      for (u32 i = 0; i < guest_regs.r[R_A2]; ++i) psp_store_u8(guest_regs.r[R_A0] + i, guest_regs.r[R_A1]);
    });
  }
  // The inputs fill SCRATCH up to +48, so the tests put the output at +64, clear of them.
  void look_at(u32 out, std::vector<f32> eye, std::vector<f32> target, std::vector<f32> up) {
    put4(SCRATCH, eye[0], eye[1], eye[2], 1.0f);
    put4(SCRATCH + 16, target[0], target[1], target[2], 1.0f);
    put4(SCRATCH + 32, up[0], up[1], up[2], 0.0f);
    reg(R_A0) = out;
    reg(R_A1) = SCRATCH;
    reg(R_A2) = SCRATCH + 16;
    reg(R_A3) = SCRATCH + 32;
    call(eb::matrix_look_at::address);
  }
  // The eye may carry a fourth component, to show that w reaches the record unchanged; otherwise w
  // is 1. The up vector is fixed at +y.
  void set_look(std::vector<f32> eye, std::vector<f32> target) {
    put4(SCRATCH, eye[0], eye[1], eye[2], eye.size() > 3 ? eye[3] : 1.0f);
    put4(SCRATCH + 16, target[0], target[1], target[2], 1.0f);
    put4(SCRATCH + 32, 0.0f, 1.0f, 0.0f, 0.0f);
    reg(R_A0) = CAM;
    reg(R_A1) = SCRATCH;
    reg(R_A2) = SCRATCH + 16;
    reg(R_A3) = SCRATCH + 32;
    call(eb::camera_set_look::address);
  }
  // The projection of a fov, aspect, near and far through the record.
  void projection(f32 fov, f32 aspect, f32 near, f32 far) {
    // Going through the record and camera_projection_apply also fills the inverse, the planes and
    // CAMERA_FOV_BUILT, which a direct call of matrix_perspective would not.
    psp_store_float(CAM + CAMERA_FOV, fov);
    psp_store_float(CAM + CAMERA_ASPECT, aspect);
    psp_store_float(CAM + CAMERA_NEAR, near);
    psp_store_float(CAM + CAMERA_FAR, far);
    reg(R_A0) = CAM;
    call(eb::camera_projection_apply::address);
  }
  // Column-major matrix product a x b, as guest matrices.
  static std::vector<f32> product(const std::vector<f32>& a, const std::vector<f32>& b) {
    // Must start at zero because the terms are summed in place. Element (row, col) sits at 4 * col
    // + row, the layout the guest routines write.
    std::vector<f32> m(16, 0.0f);
    for (u32 col = 0; col < 4; ++col) {
      for (u32 row = 0; row < 4; ++row) {
        for (u32 k = 0; k < 4; ++k) m[4 * col + row] += a[4 * k + row] * b[4 * col + k];
      }
    }
    return m;
  }
};

const std::vector<f32> IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

TEST_F(MatrixTest, LookAt) {
  look_at(SCRATCH + 64, {0, 0, 10}, {0, 0, 0}, {0, 1, 0});
  expect_near(get(SCRATCH + 64, 16), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -10, 1});
  // Looking along -x from (10, 0, 0): world x becomes view -z.
  look_at(SCRATCH + 64, {10, 0, 0}, {0, 0, 0}, {0, 5, 0});
  // Here f = (1, 0, 0), r = up x f = (0, 0, -1) and u = f x r = (0, 1, 0). Each stored column
  // takes one component of r, u and f, so the third is (-1, 0, 0), and -f.eye gives -10. The up of
  // length 5 has no effect because it is normalised first.
  expect_near(get(SCRATCH + 64, 16), {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, -10, 1});
  // A tilted up vector is made orthogonal: u = f x r.
  look_at(SCRATCH + 64, {0, 0, 10}, {0, 0, 0}, {1, 1, 0});
  // With up = (h, h, 0) and f = (0, 0, 1), r is (h, -h, 0) and u is (h, h, 0), so the first column
  // is (h, h, 0) and the second (-h, h, 0).
  const f32 h = std::sqrt(0.5f);
  expect_near(get(SCRATCH + 64, 16), {h, h, 0, 0, -h, h, 0, 0, 0, 0, 1, 0, 0, 0, -10, 1});
  // The eye on the target: every axis is zero, nothing divides by zero.
  look_at(SCRATCH + 64, {3, 4, 5}, {3, 4, 5}, {0, 1, 0});
  // normalise uses a factor of 0 for a zero vector, so f stays zero and makes both cross products
  // zero; the constant 1 in the last element is all that remains.
  expect_near(get(SCRATCH + 64, 16), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
  // The caller's up is not changed; quads ignore the low bits of their addresses.
  EXPECT_EQ(psp_load_float(SCRATCH + 36), 1.0f);
  // This call leaves known inputs in SCRATCH. The output is then cleared, so that the h found at
  // the end must come from the call with unaligned addresses and not from this one.
  look_at(SCRATCH + 64, {0, 0, 10}, {0, 0, 0}, {1, 1, 0});
  for (u32 i = 0; i < 16; ++i) psp_store_float(SCRATCH + 64 + 4 * i, 0.0f);
  reg(R_A0) = SCRATCH + 64 + 4;
  reg(R_A1) = SCRATCH + 8;
  reg(R_A2) = SCRATCH + 16 + 12;
  reg(R_A3) = SCRATCH + 32 + 4;
  call(eb::matrix_look_at::address);
  EXPECT_NEAR(psp_load_float(SCRATCH + 64), h, 1e-5f);
}

TEST_F(MatrixTest, SetLookStoresThePointsTheMatricesAndTheirInverses) {
  set_look({3, 4, 10, 0.5f}, {0, 0, 0});
  EXPECT_EQ(psp_load_float(CAM + CAMERA_EYE), 3.0f);
  EXPECT_EQ(psp_load_float(CAM + CAMERA_EYE + 12), 0.5f);
  EXPECT_EQ(psp_load_float(CAM + CAMERA_TARGET + 12), 1.0f);
  EXPECT_EQ(psp_load_float(CAM + CAMERA_UP + 4), 1.0f);
  // The squared distance is 9 + 16 + 100 = 125. The eye's w of 0.5 plays no part, since the dot
  // product takes three components.
  EXPECT_NEAR(psp_load_float(CAM + CAMERA_DISTANCE), std::sqrt(125.0f), 1e-4f);
  // At a world scale of 1 the scaled points equal the plain ones bit for bit, so both look-at
  // calls do the same arithmetic and a tolerance of 0 holds.
  expect_near(get(CAM + CAMERA_VIEW_MATRIX, 16), get(CAM + CAMERA_LOOK_AT, 16), 0);
  expect_near(get(CAM + CAMERA_VIEW_INVERSE, 16), get(CAM + CAMERA_TO_WORLD, 16), 0);
  expect_near(product(get(CAM + CAMERA_TO_WORLD, 16), get(CAM + CAMERA_LOOK_AT, 16)), IDENTITY, 1e-5f);
  // The camera-to-world matrix takes the view origin to the eye.
  expect_near(get(CAM + CAMERA_TO_WORLD + 48, 3), {3, 4, 10}, 1e-4f);
  // A world scale of 2: the view matrix moves twice as far; its inverse undoes it.
  psp_store_float(WORK_AREA_BASE + GRAPHICS_SYSTEM_WORLD_SCALE, 2.0f);
  // The scale multiplies the eye to (0, 0, 20) before the second look-at, so CAMERA_VIEW_MATRIX
  // moves by -20 while CAMERA_LOOK_AT, built from the plain eye, moves by -10.
  set_look({0, 0, 10}, {0, 0, 0});
  expect_near(get(CAM + CAMERA_VIEW_MATRIX + 48, 4), {0, 0, -20, 1});
  expect_near(get(CAM + CAMERA_LOOK_AT + 48, 4), {0, 0, -10, 1});
  expect_near(product(get(CAM + CAMERA_VIEW_INVERSE, 16), get(CAM + CAMERA_VIEW_MATRIX, 16)), IDENTITY, 1e-5f);
}

TEST_F(MatrixTest, PerspectiveAndTheProjectionBlock) {
  // A non-zero fill makes any element show up that is neither cleared nor written.
  for (u32 i = 0; i < 16; ++i) psp_store_u32(SCRATCH + 64 + 4 * i, 0xAAAAAAAA);
  // A field of view of a quarter turn makes the half-angle cotangent exactly 1, so the expected
  // scales reduce to 1 and 1 / aspect.
  guest_regs.f[12] = PI / 2;
  guest_regs.f[13] = 1.0f;
  guest_regs.f[14] = 1.0f;
  guest_regs.f[15] = 10.0f;
  reg(R_A0) = 0xDEADBEEF;
  reg(R_A1) = SCRATCH + 64;
  call(eb::matrix_perspective::address);
  // Near is 1 and far is squared to 100, so the depth terms are -(1 + 100) / (100 - 1) and -(1 *
  // 200) / (100 - 1).
  expect_near(get(SCRATCH + 64, 16), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -101.0f / 99, -1, 0, 0, -200.0f / 99, 0}, 1e-5f);
  EXPECT_EQ(psp_load_u32(SCRATCH + 64 + 44), 0xBF800000u);
  // The near distance is scaled by the world scale, the far one squared; the aspect divides x.
  psp_store_float(WORK_AREA_BASE + GRAPHICS_SYSTEM_WORLD_SCALE, 3.0f);
  // f12 and f14 still hold the first call's field of view and near. Near becomes 3 * 1 = 3 and far
  // 4 * 4 = 16, which gives -(3 + 16) / 13 = -19 / 13 and -(3 * 32) / 13 = -96 / 13.
  guest_regs.f[13] = 2.0f;
  guest_regs.f[15] = 4.0f;
  reg(R_A1) = SCRATCH + 64;
  call(eb::matrix_perspective::address);
  EXPECT_NEAR(psp_load_float(SCRATCH + 64), 0.5f, 1e-5f);
  EXPECT_NEAR(psp_load_float(SCRATCH + 64 + 40), -19.0f / 13, 1e-5f);
  EXPECT_NEAR(psp_load_float(SCRATCH + 64 + 56), -96.0f / 13, 1e-4f);

  psp_store_float(WORK_AREA_BASE + GRAPHICS_SYSTEM_WORLD_SCALE, 1.0f);
  // An aspect of 2 makes the x scale 0.5, and the affine inverse divides by the squared column
  // length: 0.5 / 0.25 = 2. The depth scale -101 / 99 becomes -99 / 101 the same way, and the
  // translation becomes -200 / 101.
  projection(PI / 2, 2.0f, 1.0f, 10.0f);
  EXPECT_NEAR(psp_load_float(CAM + CAMERA_PROJECTION + 20), 1.0f, 1e-5f);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_FOV_BUILT), psp_load_u32(CAM + CAMERA_FOV));
  // The inverse of the projection is the affine one: the 3x3 part divided by its squares.
  expect_near(get(CAM + CAMERA_PROJECTION_INVERSE, 16),
              {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, -99.0f / 101, 0, 0, 0, -200.0f / 101, 1}, 1e-5f);
  EXPECT_EQ(psp_load_float(CAM + CAMERA_MINUS_FAR), -10.0f);
  EXPECT_EQ(psp_load_float(CAM + CAMERA_MINUS_NEAR), -1.0f);
  // The planes: (-1.5, 0, c), (1.5, 0, c), (0, 1.5, c/a), (0, -1.5, c/a), normalised, c = 1.
  const f32 l = std::sqrt(2.25f + 1.0f), t = std::sqrt(2.25f + 0.25f);
  // Far 10 gives corners at x = 10, y = 10 / 2 = 5 and z = -15. The first plane is (-10, 5, -15) x
  // (-10, -5, -15) = (-150, 0, 100), which normalises to (-1.5, 0, 1) / l.
  expect_near(get(CAM + CAMERA_PLANES, 16),
              {-1.5f / l, 0, 1 / l, 0, 1.5f / l, 0, 1 / l, 0, 0, 1.5f / t, 0.5f / t, 0, 0, -1.5f / t, 0.5f / t, 0}, 1e-5f);
  // A point ahead on the axis lies behind every plane.
  for (u32 p = 0; p < 4; ++p) {
    // For the point (0, 0, -5) the dot product with a normal is just its z times -5, so a negative
    // result means that the normal's z is positive.
    EXPECT_LT(psp_load_float(CAM + CAMERA_PLANES + 16 * p + 8) * -5.0f, 0.0f);
  }
  // The near distance only reaches +3472.
  const std::vector<f32> planes = get(CAM + CAMERA_PLANES, 16);
  projection(PI / 2, 2.0f, 7.0f, 10.0f);
  expect_near(get(CAM + CAMERA_PLANES, 16), planes, 0);
  EXPECT_EQ(psp_load_float(CAM + CAMERA_MINUS_NEAR), -7.0f);
  // The planes entered on their own, over stale ones: the same four, the caller's s0 kept.
  for (u32 i = 0; i < 16; ++i) psp_store_float(CAM + CAMERA_PLANES + 4 * i, 9.0f);
  reg(R_A0) = CAM;
  call(eb::camera_frustum_planes::address);
  expect_near(get(CAM + CAMERA_PLANES, 16), planes, 0);
  // The normal of three points.
  put4(SCRATCH, 1, 1, 1, 9);
  // The edges from the first point are (2, 0, 0) and (0, 0, 4), and their cross product is (0, -8,
  // 0). The inputs' w of 9 cancels in the subtraction, and the output's w is written as 0.
  put4(SCRATCH + 16, 3, 1, 1, 9);
  put4(SCRATCH + 32, 1, 1, 5, 9);
  reg(R_A1) = SCRATCH + 48;
  reg(R_A2) = SCRATCH;
  reg(R_A3) = SCRATCH + 16;
  reg(R_T0) = SCRATCH + 32;
  call(eb::plane_normal_from_points::address);
  expect_near(get(SCRATCH + 48, 4), {0, -1, 0, 0});
}

// Gives the six views distinct values, with eye x at 10 times the index and the field of view at 1
// plus the index, so a result tells which view it was copied from.
class FrameOutputTest : public MatrixTest {
 protected:
  void SetUp() override {
    MatrixTest::SetUp();
    for (u32 v = 0; v < 6; ++v) {
      const u32 view = CAM + camera_view(v);
      // The literal offsets put the eye quad at the start of a view and the target quad 16 bytes
      // on.
      put4(view, 10.0f * v, 1, 2, 3);
      put4(view + 16, 10.0f * v + 1, 4, 5, 6);
      psp_store_float(view + CAMERA_CONTROLLER_ROLL, 0.1f * v);
      psp_store_float(view + CAMERA_CONTROLLER_FOV, 1.0f + v);
    }
  }
  void output() {
    reg(R_A0) = CAM;
    call(eb::camera_frame_output::address);
  }
  // The byte is read as signed, so the 0xFF stored when no view takes over comes back as -1.
  s32 take_over() const { return static_cast<s8>(psp_load_u8(CAM + CAMERA_TAKE_OVER)); }
};

TEST_F(FrameOutputTest, TheViewInUseOrATakeOver) {
  // take is the expected take-over index, mark the byte left in view 0, and source the view that
  // the final eye, target, roll and fov must come from.
  struct Case {
    u32 view, event, view3, view4;
    s32 take;
    u32 mark, source;
  };
  // The second case sets all three flags and must pick 5, the third shows 3 winning over 4. Both
  // -1 and 5 are marked as 255, so the mark alone cannot tell these two apart.
  for (const Case& c : {Case{2, 0, 0, 0, -1, 255, 2}, Case{0, 1, 1, 1, 5, 255, 5}, Case{0, 0, 1, 1, 3, 3, 3},
                        Case{1, 0, 0, 1, 4, 4, 4}}) {
    SCOPED_TRACE(c.take);
    psp_store_u8(CAM + CAMERA_VIEW_INDEX, c.view);
    psp_store_u8(CAM + CAMERA_EVENT_ACTIVE, c.event);
    psp_store_u8(CAM + CAMERA_VIEW3_ACTIVE, c.view3);
    psp_store_u8(CAM + CAMERA_VIEW4_ACTIVE, c.view4);
    // Set again on each turn because a take-over clears it, and the case without one must leave it
    // at 1.
    psp_store_u8(CAM + CAMERA_FOLLOW_ACTIVE, 1);
    output();
    EXPECT_EQ(take_over(), c.take);
    EXPECT_EQ(psp_load_u8(CAM + camera_view(0) + CAMERA_CONTROLLER_HEADING_SOURCE), c.mark);
    // The goals follow the view in use even while another view takes over; only the current eye,
    // target, roll and fov come from the other view.
    expect_near(get(CAM + CAMERA_GOAL_EYE, 4), {10.0f * c.view, 1, 2, 3}, 0);
    expect_near(get(CAM + CAMERA_GOAL_TARGET, 4), {10.0f * c.view + 1, 4, 5, 6}, 0);
    EXPECT_EQ(psp_load_float(CAM + CAMERA_GOAL_FOV), 1.0f + c.view);
    expect_near(get(CAM + CAMERA_EYE, 4), {10.0f * c.source, 1, 2, 3}, 0);
    expect_near(get(CAM + CAMERA_TARGET, 4), {10.0f * c.source + 1, 4, 5, 6}, 0);
    EXPECT_NEAR(psp_load_float(CAM + CAMERA_ROLL), 0.1f * c.source, 1e-6f);
    EXPECT_EQ(psp_load_float(CAM + CAMERA_FOV), 1.0f + c.source);
    EXPECT_EQ(psp_load_u8(CAM + CAMERA_FOLLOW_ACTIVE), c.take > 0 ? 0u : 1u);
  }
  // The mark alone.
  for (const auto& [k, mark] : std::vector<std::pair<u32, u32>>{{3, 3}, {4, 4}, {5, 255}, {0xFFFFFFFF, 255}, {0, 0}, {7, 7}}) {
    reg(R_A0) = CAM;
    // The routine checks no range: 0 and 7 are stored as given, and just 5 and negative values
    // turn into 255.
    reg(R_A1) = k;
    call(eb::camera_view0_override_mark::address);
    EXPECT_EQ(psp_load_u8(CAM + camera_view(0) + CAMERA_CONTROLLER_HEADING_SOURCE), mark) << k;
  }
}

TEST_F(FrameOutputTest, ShakesCountDownAndTheSelectedSlotIsApplied) {
  psp_store_u16(SHAKE_PERIODS, 6);
  // The count is reduced first and then tested as a signed 16-bit value. 1 becomes 0 and ends the
  // shake, 0 wraps to 0xFFFF, which is -1, and ends it too, while 0x8000 becomes 0x7FFF and stays
  // active.
  const u32 frames[3] = {1, 0, 0x8000};
  for (u32 k = 0; k < 3; ++k) {
    // The literal 32 is the stride between slots and has to agree with CAMERA_SHAKE_SLOT_SIZE, by
    // which the routine steps.
    const u32 s = CAM + CAMERA_SHAKES + 32 * k;
    psp_store_u8(s + CAMERA_SHAKE_SLOT_ACTIVE, 1);
    psp_store_u8(s + CAMERA_SHAKE_SLOT_TYPE, 0x80);
    psp_store_u16(s + CAMERA_SHAKE_SLOT_FRAMES, frames[k]);
  }
  psp_store_u8(CAM + CAMERA_VIEW_INDEX, 0);
  output();
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_u8(CAM + CAMERA_SHAKES + 32 * k + CAMERA_SHAKE_SLOT_ACTIVE), k == 2 ? 1u : 0u) << k;
  EXPECT_EQ(psp_load_u16(CAM + CAMERA_SHAKES + 32 + CAMERA_SHAKE_SLOT_FRAMES), 0xFFFFu);
  EXPECT_EQ(psp_load_u16(CAM + CAMERA_SHAKES + 64 + CAMERA_SHAKE_SLOT_FRAMES), 0x7FFFu);
  // Slot 0 is idle now: the eye stays the view's.
  EXPECT_EQ(psp_load_float(CAM + CAMERA_EYE + 4), 1.0f);
  // View 5 takes over: slot 2 (still active, 0x7FFF frames: type 0 period 6) moves eye and target.
  psp_store_u16(CAM + CAMERA_SHAKES + 64 + CAMERA_SHAKE_SLOT_FRAMES, 6);
  psp_store_u8(CAM + CAMERA_EVENT_ACTIVE, 1);
  output();
  // The countdown runs before the shake is applied, so the 6 frames just stored are 5 by then: 10
  // * sin(75 degrees) is about 9.66. Eye and target get the same shift, which keeps the viewing
  // direction.
  const f32 v = 10.0f * std::sin(5.0f / 6.0f * PI / 2);
  EXPECT_NEAR(psp_load_float(CAM + CAMERA_EYE + 4), 1.0f + v, 1e-3f);
  EXPECT_NEAR(psp_load_float(CAM + CAMERA_TARGET + 4), 4.0f + v, 1e-3f);
  // The loop entered at slot 2 alone.
  const u32 s2 = CAM + CAMERA_SHAKES + 64;
  psp_store_u16(s2 + CAMERA_SHAKE_SLOT_FRAMES, 1);
  // Slot 0 is active with 9 frames left, so a loop that started from the beginning would change it
  // to 8.
  psp_store_u8(CAM + CAMERA_SHAKES + CAMERA_SHAKE_SLOT_ACTIVE, 1);
  psp_store_u16(CAM + CAMERA_SHAKES + CAMERA_SHAKE_SLOT_FRAMES, 9);
  constexpr u32 HEAD = 0x08D00000;
  // Entering at the inner address skips the routine's prologue. This function must therefore open
  // the same 16-byte frame with s0, s1 and ra at the same offsets, since the routine's end
  // restores them from there.
  fake_fn(HEAD, [] {
    kit::frame_open(16);
    kit::save(R_S0, 4);
    kit::save(R_S1, 8);
    kit::save(R_RA, 12);
    guest_regs.r[R_S1] = CAM;
    // v1 is the camera plus two slots of 32 bytes; the loop itself adds CAMERA_SHAKES. With a0 at
    // 2 it runs once. s1 must hold the camera for the code after the loop.
    guest_regs.r[R_V1] = CAM + 64;
    guest_regs.r[R_A0] = 2;
    psp_dispatch(0x08814e34);
  });
  call(HEAD);
  EXPECT_EQ(psp_load_u8(s2 + CAMERA_SHAKE_SLOT_ACTIVE), 0u);
  EXPECT_EQ(psp_load_u16(CAM + CAMERA_SHAKES + CAMERA_SHAKE_SLOT_FRAMES), 9u);
}

// Replaces the two routines that camera_up_from_roll calls with recorders, so the tests check what
// is passed to them and which column of the matrix is taken, not the quaternion arithmetic.
class RebuildTest : public MatrixTest {
 protected:
  void SetUp() override {
    MatrixTest::SetUp();
    fake_fn(eb::vec3_vfpu_scale_op::address, [this] {
      quat_args = {reg(R_A1)};
      axis = get(reg(R_A1), 4);
      roll = guest_regs.f[12];
      // The values are arbitrary; what matters is that the same address reaches the matrix
      // builder, which is checked there.
      put4(reg(R_A0), 0.1f, 0.2f, 0.3f, 0.4f);
      quat_out = reg(R_A0);
    });
    fake_fn(eb::matrix4_build_const::address, [this] {
      EXPECT_EQ(reg(R_A1), quat_out);
      for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_A0) + 4 * i, 0.0f);
      // The w of 7 shows that camera_up_from_roll writes its own 1.0 there instead of copying the
      // column's w.
      put4(reg(R_A0) + 16, 0.0f, 1.0f, 0.0f, 7.0f);  // the up column
    });
    // Leaves CAMERA_FOV_BUILT equal to CAMERA_FOV, so a rebuild skips the projection until a test
    // changes the fov.
    projection(0.9f, 1.5f, 30.0f, 65000.0f);
  }
  std::vector<u32> quat_args;
  std::vector<f32> axis;
  f32 roll = 0;
  u32 quat_out = 0;
};

TEST_F(RebuildTest, RebuildUsesTheRollAboutTheViewInUse) {
  put4(CAM + CAMERA_GOAL_EYE, 0, 0, 10, 0);
  put4(CAM + CAMERA_GOAL_TARGET, 0, 0, 0, 0);
  put4(CAM + CAMERA_EYE, 0, 0, 10, 1);
  put4(CAM + CAMERA_TARGET, 0, 0, 0, 1);
  psp_store_float(CAM + CAMERA_ROLL, 0.25f);
  // Marks the projection matrix, so that the test can tell a skipped rebuild from one that wrote
  // the same values again.
  for (u32 i = 0; i < 16; ++i) psp_store_u32(CAM + CAMERA_PROJECTION + 4 * i, 0x12345678);
  reg(R_A0) = CAM;
  call(eb::camera_rebuild::address);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_PROJECTION), 0x12345678u);  // the fov did not change
  expect_near(axis, {0, 0, -10, 1}, 0);
  EXPECT_EQ(roll, 0.25f);
  expect_near(get(CAM + CAMERA_UP, 4), {0, 1, 0, 1}, 0);
  expect_near(get(CAM + CAMERA_LOOK_AT + 48, 4), {0, 0, -10, 1});
  // Looking along -z: yaw 0xC001 plus a quarter turn is 1 unit, almost no rotation.
  const f32 b = 1.0f / 65536.0f * 2 * PI;
  // The camera-to-world z axis is (0, 0, 1), whose yaw comes out as 0xC001. Adding 0x4000 gives
  // 0x10001, and the 16-bit mask leaves 1.
  expect_near(get(CAM + CAMERA_YAW_MATRIX, 16),
              {std::cos(b), 0, -std::sin(b), 0, 0, 1, 0, 0, std::sin(b), 0, std::cos(b), 0, 0, 0, 0, 1}, 1e-6f);
  // A changed fov rebuilds the projection first.
  psp_store_float(CAM + CAMERA_FOV, 1.2f);
  reg(R_A0) = CAM;
  call(eb::camera_rebuild::address);
  EXPECT_NE(psp_load_u32(CAM + CAMERA_PROJECTION), 0x12345678u);
  EXPECT_EQ(psp_load_float(CAM + CAMERA_FOV_BUILT), 1.2f);
  // Looking along +x: the camera-to-world z axis points along -x, half a turn, and the matrix
  // turns by three quarters.
  put4(CAM + CAMERA_TARGET, 10, 0, 10, 1);
  // The yaw 0x8000 plus 0x4000 is 0xC000, where the sine is -1 and the cosine 0. The first column
  // (cs, 0, -sn) is then (0, 0, 1) and the third (sn, 0, cs) is (-1, 0, 0).
  reg(R_A0) = CAM;
  call(eb::camera_rebuild::address);
  expect_near(get(CAM + CAMERA_YAW_MATRIX, 12), {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0}, 1e-6f);
}

TEST_F(RebuildTest, YawOfTheEyeToTargetDirection) {
  put4(CAM + CAMERA_EYE, 5, 0, 5, 1);
  struct Case {
    f32 dx, dz;
    u32 yaw;
  };
  // A full turn is 65536 units and z is negated, so -z lies at 0x4000. For (3, -1) the angle is
  // 18.43 degrees, about 3356 units or 0x0D1C. Directions with a negative angle come out one unit
  // higher, as 0xC001 and 0xE001 show. In the last case 5 - 1e-20 rounds back to 5, so the z
  // difference is 0.
  for (const Case& c : {Case{1, 0, 0}, Case{0, -1, 0x4000}, Case{-1, 0, 0x8000}, Case{0, 1, 0xC001}, Case{1, -1, 0x2000},
                        Case{-1, -1, 0x6000}, Case{0, 0, 0}, Case{1, 1, 0xE001}, Case{3, -1, 0x0D1C}, Case{1e20f, -1e-20f, 0}}) {
    // The target is 7 units above the eye, which must not affect the yaw.
    put4(CAM + CAMERA_TARGET, 5 + c.dx, 7, 5 + c.dz, 1);
    reg(R_A0) = CAM;
    call(eb::camera_yaw_get::address);
    EXPECT_EQ(reg(R_V0), c.yaw) << c.dx << "," << c.dz;
  }
}

TEST_F(RebuildTest, TheSmoothedCamera) {
  psp_store_float(CAM + CAMERA_FOV, 0.9f);
  psp_store_float(CAM + CAMERA_FOV_BUILT, 0.9f);
  put4(CAM + CAMERA_UP, 0, 1, 0, 0);
  put4(CAM + CAMERA_EYE, 0, 0, 10, 1);
  put4(CAM + CAMERA_TARGET, 0, 0, 0, 1);
  // The goals lie 9 units from the start on the axes that move, so one step of a ninth is 1: eye z
  // goes from 10 to 11. The fov likewise goes from 0.9 to 0.9 + 0.9 / 9 = 1.0.
  put4(SCRATCH, 9, 0, 19, 1);
  put4(SCRATCH + 16, 9, 9, 0, 1);
  guest_regs.f[12] = 1.8f;
  reg(R_A0) = CAM;
  reg(R_A1) = SCRATCH;
  reg(R_A2) = SCRATCH + 16;
  call(eb::camera_goal_set::address);
  expect_near(get(CAM + CAMERA_GOAL_EYE, 4), {9, 0, 19, 1}, 0);
  expect_near(get(CAM + CAMERA_GOAL_TARGET, 4), {9, 9, 0, 1}, 0);
  EXPECT_EQ(psp_load_float(CAM + CAMERA_GOAL_FOV), 1.8f);
  reg(R_A0) = CAM;
  call(eb::camera_compute_matrices::address);
  expect_near(get(CAM + CAMERA_EYE, 4), {1, 0, 11, 1});
  expect_near(get(CAM + CAMERA_TARGET, 4), {1, 1, 0, 1});
  EXPECT_NEAR(psp_load_float(CAM + CAMERA_FOV), 1.0f, 1e-6f);
  EXPECT_EQ(psp_load_float(CAM + CAMERA_FOV_BUILT), psp_load_float(CAM + CAMERA_FOV));
  expect_near(get(CAM + CAMERA_UP, 4), {0, 1, 0, 0}, 0);  // no roll on this path
  // An empty list proves that the quaternion routine was not called, so the smoothing path leaves
  // the roll out.
  EXPECT_TRUE(quat_args.empty());
  // Placed at once.
  put4(CAM + CAMERA_UP, 1, 1, 1, 1);
  guest_regs.f[12] = 0.7f;
  reg(R_A0) = CAM;
  reg(R_A1) = SCRATCH;
  reg(R_A2) = SCRATCH + 16;
  // Position and goals are equal here, so the ninth of their difference is 0 and the points can be
  // compared exactly.
  call(eb::camera_set_and_compute::address);
  expect_near(get(CAM + CAMERA_EYE, 4), {9, 0, 19, 1}, 0);
  expect_near(get(CAM + CAMERA_TARGET, 4), {9, 9, 0, 1}, 0);
  expect_near(get(CAM + CAMERA_UP, 4), {0, 1, 0, 0}, 0);
  EXPECT_EQ(psp_load_float(CAM + CAMERA_FOV), 0.7f);
  EXPECT_EQ(psp_load_float(CAM + CAMERA_FOV_BUILT), 0.7f);
  expect_near(get(CAM + CAMERA_TO_WORLD + 48, 3), {9, 0, 19}, 1e-4f);
}

TEST_F(RebuildTest, UpFromRollPassesTheDirectionAndTakesTheSecondColumn) {
  // The direction is target minus eye, (4, 6, 8) - (1, 2, 3) = (3, 4, 5). The two w of 9 cancel to
  // 0, and the routine stores 1 in their place.
  put4(SCRATCH, 1, 2, 3, 9);
  put4(SCRATCH + 16, 4, 6, 8, 9);
  guest_regs.f[12] = -0.5f;
  reg(R_A0) = SCRATCH + 32;
  reg(R_A1) = SCRATCH;
  reg(R_A2) = SCRATCH + 16;
  call(eb::camera_up_from_roll::address);
  expect_near(axis, {3, 4, 5, 1}, 0);
  EXPECT_EQ(roll, -0.5f);
  expect_near(get(SCRATCH + 32, 4), {0, 1, 0, 1}, 0);
}

TEST_F(MatrixTest, WorldToScreen) {
  // An identity view and projection with w = 1: the viewport alone maps the point.
  for (u32 m : {CAMERA_VIEW_MATRIX, CAMERA_PROJECTION}) {
    for (u32 i = 0; i < 16; ++i) psp_store_float(CAM + m + 4 * i, IDENTITY[i]);
  }
  // The first three values are the scale and the next three the offset, written in one run because
  // the offset follows the scale directly in the record.
  const f32 viewport[6] = {240.0f, -136.0f, 32500.0f, 2048.0f, 2048.0f, 32500.0f};
  for (u32 i = 0; i < 6; ++i) psp_store_float(CAM + CAMERA_VIEWPORT_SCALE + 4 * i, viewport[i]);
  psp_store_float(CAM + CAMERA_SCREEN_ORIGIN_X, 1808.0f);
  psp_store_float(CAM + CAMERA_SCREEN_ORIGIN_Y, 1912.0f);
  const auto map = [this](f32 x, f32 y, f32 z) {
    // The input w of 5 must not count: the routine replaces it with 1 before the view matrix is
    // applied.
    put4(SCRATCH, x, y, z, 5.0f);
    reg(R_A0) = CAM;
    reg(R_A1) = SCRATCH + 16;
    reg(R_A2) = SCRATCH;
    call(eb::camera_world_to_screen::address);
    return get(SCRATCH + 16, 4);
  };
  // The origin lands on the offset less the screen origin: 2048 - 1808 = 240 and 2048 - 1912 =
  // 136.
  expect_near(map(0, 0, 0), {240, 136, 32500, 1});
  expect_near(map(1, 1, -1), {480, 0, 0, 1});
  psp_store_float(WORK_AREA_BASE + GRAPHICS_SYSTEM_WORLD_SCALE, 0.5f);
  // The world scale halves the point first, so x is 0.5 * 240 + 240 = 360 and y is 0.5 * -136 +
  // 136 = 68.
  expect_near(map(1, 1, 0), {360, 68, 32500, 1});
  // A projection that makes w = -z: a point behind the camera divides by its negative w, and
  // a w within 1e-5 of 0 counts as 1.
  psp_store_float(WORK_AREA_BASE + GRAPHICS_SYSTEM_WORLD_SCALE, 1.0f);
  // Byte 60 is the w row of the last column and byte 44 the w row of the z column, so these two
  // stores turn clip w from 1 into -z.
  psp_store_float(CAM + CAMERA_PROJECTION + 60, 0.0f);
  psp_store_float(CAM + CAMERA_PROJECTION + 44, -1.0f);
  expect_near(map(2, 0, -2), {480, 136, -32500 + 32500, 2});
  expect_near(map(2, 0, 2), {0, 136, 0, -2});
  expect_near(map(1, 0, 0), {480, 136, 32500, 1});
  // Without the replacement, dividing by a w of 5e-6 would put x at about 48 million. With w as 1,
  // depth moves by just 32500 * 5e-6 = 0.16.
  expect_near(map(1, 0, -5e-6f), {480, 136, 32500 - 32500 * 5e-6f, 1}, 1e-2f);
}

TEST_F(MatrixTest, NearFadeByTheNearestJoint) {
  constexpr u32 OBJECT = 0x08D00000, JOINTS = 0x08D10000, OUT = 0x08D20000;
  psp_store_u32(OBJECT + 400, JOINTS);
  // The three bytes of the joint index table. They must match the joints array in fade, or the
  // routine would measure joints that the test has not placed.
  psp_store_u8(0x08933A94, 2);
  psp_store_u8(0x08933A95, 5);
  psp_store_u8(0x08933A96, 7);
  put4(CAM + CAMERA_EYE, 100, 200, 300, 1);
  const auto fade = [&](std::vector<f32> d2) {
    const u32 joints[3] = {2, 5, 7};
    for (u32 i = 0; i < 3; ++i) {
      const u32 p = JOINTS + 592 * joints[i] + 256;
      // Each joint is moved from the eye along x alone, so its squared distance is the wanted
      // value up to rounding.
      put4(p, 100 + std::sqrt(d2[i]), 200, 300, 0);
    }
    // A value that no case expects, so a missing store to the output byte is noticed.
    psp_store_u8(OUT, 0xEE);
    reg(R_A0) = CAM;
    reg(R_A1) = OUT;
    reg(R_A2) = OBJECT;
    call(eb::camera_near_fade_alpha::address);
    return std::pair<u32, u32>{psp_load_u8(OUT), reg(R_V0)};
  };
  struct Case {
    std::vector<f32> d2;
    u32 alpha, v0;
  };
  // For 6800 the ramp is 3200 / 6400 * 179 = 89.5, cut to 89, plus 76 = 165; for 9999 it is 178 +
  // 76 = 254. At 10000 the fade ends and v0 is 0. The 65000 case does not get below the search's
  // starting value of 65000, so no joint is chosen and v0 stays 1.
  for (const Case& c : {Case{{3600, 70000, 70000}, 76, 1}, Case{{70000, 6800, 70000}, 165, 1},
                        Case{{70000, 70000, 9999}, 254, 1}, Case{{10000, 70000, 70000}, 255, 0},
                        Case{{65000, 70000, 80000}, 255, 1}, Case{{100, 6800, 100}, 76, 1},
                        Case{{20000, 6800, 9000}, 165, 1}, Case{{0, 70000, 70000}, 76, 1}}) {
    const auto [alpha, v0] = fade(c.d2);
    EXPECT_EQ(alpha, c.alpha) << c.d2[0] << " " << c.d2[1] << " " << c.d2[2];
    EXPECT_EQ(v0, c.v0);
  }
}

// A 16:9 window has an aspect of about 1.778 against 1.765 for 480 / 272, so the two sources of
// the aspect can be told apart.
bool wide_window(int* width, int* height) {
  *width = 1920;
  *height = 1080;
  return true;
}

TEST_F(MatrixTest, ProjectionSetUpAndDefaults) {
  for (u32 i = 0; i < 4; ++i) {
    // Fills the default eye with (0, 100, 500, 0) and the default up with (0, 1, 0, 0), the
    // constants that projection_setup copies to its stack.
    psp_store_float(0x08933A70 + 4 * i, i == 2 ? 500.0f : (i == 1 ? 100.0f : 0.0f));
    psp_store_float(0x08933A80 + 4 * i, i == 1 ? 1.0f : 0.0f);
  }
  // The routine opens a 64-byte frame below STACK_TOP and keeps the target at +32. If the clearing
  // loop missed a byte, the 0x5A would reach CAMERA_TARGET.
  for (u32 a = STACK_TOP - 64 + 32; a < STACK_TOP - 64 + 48; ++a) psp_store_u8(a, 0x5A);  // a stale target
  // projection_setup must put the scale back to 1 before it builds matrices, because both the view
  // matrix and the near distance are multiplied by it.
  psp_store_float(WORK_AREA_BASE + GRAPHICS_SYSTEM_WORLD_SCALE, 4.0f);
  psp_store_u8(CAM + CAMERA_DISTANCE_LEVEL, 9);
  psp_store_u8(CAM + CAMERA_REQUEST_MODE, 9);
  psp_store_u32(CAM + CAMERA_REQUEST_OBJECT, 9);
  psp_store_u8(CAM + CAMERA_PAD_ADJUST, 9);
  psp_store_u32(CAM + CAMERA_WORD_3520, 9);
  psp_store_u32(CAM + CAMERA_ROLL, 9);
  psp_store_u32(STACK_TOP, 0xCAFEF00D);  // the caller's stack stays untouched
  reg(R_A0) = CAM;
  call(eb::projection_setup::address);
  EXPECT_EQ(psp_load_u32(STACK_TOP), 0xCAFEF00Du);
  EXPECT_EQ(psp_load_float(WORK_AREA_BASE + GRAPHICS_SYSTEM_WORLD_SCALE), 1.0f);
  EXPECT_EQ(psp_load_float(CAM + CAMERA_NEAR), 30.0f);
  EXPECT_EQ(psp_load_float(CAM + CAMERA_FAR), 65000.0f);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_ASPECT), 0x3FE1E1E2u);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_FOV), 0x3F5F49F5u);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_FOV_BUILT), 0x3F5F49F5u);
  EXPECT_EQ(psp_load_float(CAM + CAMERA_VIEWPORT_SCALE + 8), 32500.0f);
  expect_near(get(CAM + CAMERA_EYE, 4), {0, 100, 500, 0}, 0);
  expect_near(get(CAM + CAMERA_TARGET, 4), {0, 0, 0, 0}, 0);
  expect_near(get(CAM + CAMERA_UP, 4), {0, 1, 0, 0}, 0);
  EXPECT_EQ(psp_load_u8(CAM + CAMERA_DISTANCE_LEVEL), 3u);
  EXPECT_EQ(psp_load_u8(CAM + CAMERA_REQUEST_MODE), 0u);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_REQUEST_OBJECT), 0u);
  EXPECT_EQ(psp_load_u8(CAM + CAMERA_PAD_ADJUST), 0u);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_WORD_3520), 0u);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_ROLL), 0u);
  EXPECT_NEAR(psp_load_float(CAM + CAMERA_PROJECTION + 20), 1.0f / std::tan(0.8722222f / 2), 1e-4f);

  // The loop entered with four bytes left.
  constexpr u32 HEAD = 0x08D00000;
  // Clearing starts at byte 2 and covers bytes 2 to 5. In little-endian words that leaves
  // 0x00007777 and 0x77770000.
  for (u32 a = SCRATCH; a < SCRATCH + 8; ++a) psp_store_u8(a, 0x77);
  fake_fn(HEAD, [] {
    kit::frame_open(64);
    kit::save(R_S0, 8);
    kit::save(R_RA, 12);
    // The code after the loop takes the camera from s0, and its end restores s0 and ra from this
    // frame, so both have to be set up as the skipped prologue would.
    guest_regs.r[R_S0] = CAM;
    guest_regs.r[R_V1] = SCRATCH + 2;
    // The loop tests the count after reducing it, so it needs at least 1; a start at 0 would wrap
    // around.
    guest_regs.r[R_V0] = 4;
    psp_dispatch(0x08812a54);
  });
  call(HEAD);
  EXPECT_EQ(psp_load_u32(SCRATCH), 0x00007777u);
  EXPECT_EQ(psp_load_u32(SCRATCH + 4), 0x77770000u);

  // With widescreen on the window decides the aspect.
  setenv("SKQL_WIDESCREEN", "1", 1);
  psp_widescreen_setting_reset();
  psp_set_window_size_query(wide_window);
  psp_store_u32(CAM + CAMERA_ROLL, 9);
  reg(R_A0) = CAM;
  call(eb::camera_projection_defaults::address);
  EXPECT_EQ(psp_load_float(CAM + CAMERA_ASPECT), 1920.0f / 1080.0f);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_ROLL), 0u);
  EXPECT_EQ(psp_load_u32(CAM + CAMERA_FOV_BUILT), 0x3F5F49F5u);
  // The x scale is the y scale divided by the aspect, so this shows that the window's aspect
  // reached the matrix and not just the record.
  EXPECT_NEAR(psp_load_float(CAM + CAMERA_PROJECTION), psp_load_float(CAM + CAMERA_PROJECTION + 20) * 1080.0f / 1920.0f,
              1e-5f);
  // The query and the environment variable belong to the whole process, so they are put back for
  // tests that run later.
  psp_set_window_size_query(nullptr);
  unsetenv("SKQL_WIDESCREEN");
  psp_widescreen_setting_reset();
}

}  // namespace
