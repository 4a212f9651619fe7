// The camera's matrices: look-at and perspective (also used by other game code), their affine
// inverses and the frustum planes; the per-frame output (the view in use or a view that takes
// over, with the shake) and the rebuild with the roll and the yaw matrix; the smoothed camera;
// the world-to-screen mapping and the near-camera fade.
#include "game/kit/prelude.h"

#include <bit>

#include "game/eboot/graphics_base/camera_record.h"
#include "game/eboot/graphics_base/vfpu_angles.h"
#include "game/eboot/graphics_base/graphics_system.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "host/core/game_hooks.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_joint.h"

namespace game::eboot {
namespace {

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 x) { psp_store_float(a, x); }

constexpr f32 TWO_OVER_PI = std::bit_cast<f32>(0x3F22F983u);
constexpr f32 HALF_PI = std::bit_cast<f32>(0x3FC90FDBu);
constexpr f32 PI = std::bit_cast<f32>(0x40490FDBu);
constexpr f32 TWO_PI = 6.2831855f;
constexpr u32 HANDHELD_ASPECT = 0x3FE1E1E2;  // 480 / 272
constexpr u32 DEFAULT_FOV = 0x3F5F49F5;

// The projection parameters of a scene's start: near, far, fov and the screen's aspect (through
// the host's widescreen hook).
void projection_defaults(u32 c) {
  st(c + CAMERA_NEAR, 30.0f);
  st(c + CAMERA_FAR, 65000.0f);
  psp_store_u32(c + CAMERA_FOV, DEFAULT_FOV);
  st(c + CAMERA_ASPECT, widescreen_aspect(HANDHELD_ASPECT));
}

struct Vec4 {
  f32 x, y, z, w;
};
// Quads are read and written as the 16-byte vector loads and stores do: the low four bits of the
// address are ignored.
Vec4 load4(u32 a) {
  a &= ~15u;
  return {ld(a), ld(a + 4), ld(a + 8), ld(a + 12)};
}
void store4(u32 a, Vec4 v) {
  a &= ~15u;
  st(a, v.x);
  st(a + 4, v.y);
  st(a + 8, v.z);
  st(a + 12, v.w);
}
Vec4 sub(Vec4 a, Vec4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
f32 dot3(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec4 cross(Vec4 a, Vec4 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f}; }

// One scalar VFPU operation (vunary codes: 6 rsq, 7 sqrt, 8 sin, 9 cos) on S000.
f32 vfpu1(u32 op, f32 x) {
  psp_vfpu_write_reg(0, std::bit_cast<u32>(x));
  psp_vfpu_vunary(op, 0, 0, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(0));
}
f32 vsqrt(f32 x) { return vfpu1(7, x); }
f32 vsin_q(f32 quarter_turns) { return vfpu1(8, quarter_turns); }
f32 vcos_q(f32 quarter_turns) { return vfpu1(9, quarter_turns); }
f32 clamp1(f32 x) { return x != x ? x : (x < -1.0f ? -1.0f : (x > 1.0f ? 1.0f : x)); }

// x, y, z times 1/sqrt of their squares, a zero vector kept zero, each clamped to [-1, 1]; w
// as it was.
Vec4 normalise(Vec4 v) {
  const f32 squares = dot3(v, v);
  const f32 factor = squares == 0.0f ? 0.0f : vfpu1(6, squares);
  return {clamp1(v.x * factor), clamp1(v.y * factor), clamp1(v.z * factor), v.w};
}

// cos(t/2) / sin(t/2) from the quarter-turn functions.
f32 half_angle_cotangent(f32 t) {
  const f32 q = t * 0.5f * TWO_OVER_PI;
  return vcos_q(q) / vsin_q(q);
}

// The affine inverse of a matrix whose 3x3 columns are orthogonal (possibly scaled).
void affine_inverse(u32 out, u32 in) {
  const Vec4 q[4] = {load4(in), load4(in + 16), load4(in + 32), load4(in + 48)};
  f32 s[3];
  for (u32 j = 0; j < 3; ++j) s[j] = vsqrt(dot3(q[j], q[j]));
  const auto element = [](const Vec4& v, u32 k) { return k == 0 ? v.x : (k == 1 ? v.y : v.z); };
  for (u32 k = 0; k < 3; ++k) {
    store4(out + 16 * k, {element(q[0], k) / s[0] / s[0], element(q[1], k) / s[1] / s[1],
                          element(q[2], k) / s[2] / s[2], 0.0f});
  }
  store4(out + 48, {-dot3(q[0], q[3]) / s[0] / s[0], -dot3(q[1], q[3]) / s[1] / s[1],
                    -dot3(q[2], q[3]) / s[2] / s[2], 1.0f});
}

using vfpu_angle::angle16;
using vfpu_angle::atan2_quarter;

// The yaw matrix from the camera-to-world matrix: a rotation about y by the camera's yaw plus a
// quarter turn.
void yaw_matrix(u32 c) {
  const Vec4 q2 = load4(c + CAMERA_TO_WORLD + 32), q3 = load4(c + CAMERA_TO_WORLD + 48);
  const Vec4 p = {q2.x + q3.x, q2.y + q3.y, q2.z + q3.z, 0.0f};
  const u32 y = (angle16(atan2_quarter(-(p.z - q3.z), p.x - q3.x)) + 0x4000) & 0xFFFF;
  const f32 b = static_cast<f32>(static_cast<s32>(y)) * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI;
  const f32 sn = vsin_q(b * TWO_OVER_PI), cs = vcos_q(b * TWO_OVER_PI);
  const u32 m = c + CAMERA_YAW_MATRIX;
  store4(m, {cs, 0.0f, -sn, 0.0f});
  store4(m + 16, {0.0f, 1.0f, 0.0f, 0.0f});
  store4(m + 32, {sn, 0.0f, cs, 0.0f});
  store4(m + 48, {0.0f, 0.0f, 0.0f, 1.0f});
}

// m (four column quads) times the four-component v.
Vec4 transform(u32 m, Vec4 v) {
  const Vec4 q0 = load4(m), q1 = load4(m + 16), q2 = load4(m + 32), q3 = load4(m + 48);
  return {q0.x * v.x + q1.x * v.y + q2.x * v.z + q3.x * v.w, q0.y * v.x + q1.y * v.y + q2.y * v.z + q3.y * v.w,
          q0.z * v.x + q1.z * v.y + q2.z * v.z + q3.z * v.w, q0.w * v.x + q1.w * v.y + q2.w * v.z + q3.w * v.w};
}

void copy4(u32 dst, u32 src) { store4(dst, load4(src)); }

}  // namespace

// ---- Projection set-up.

// 0x08812a08 projection_setup: a0 camera (s0). The default projection and look-at of a new
// scene's camera. 64-byte frame: s0 +8, ra +12, the up vector at +16, the target at +32 (cleared
// a byte at a time: v1 the byte, v0 the count) and the eye at +48.
constexpr kit::frame_layout PROJECTION_SETUP_FRAME{64, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(projection_setup, inner(0x08812a54));
KIT_BODY(projection_setup) {
  KIT_BEGIN(projection_setup);
  KIT_FRAME_OPEN(PROJECTION_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  for (u32 i = 0; i < 4; ++i) psp_store_u32(reg(R_SP) + 48 + 4 * i, psp_load_u32(DEFAULT_EYE + 4 * i));
  reg(R_V1) = reg(R_SP) + 32;
  reg(R_V0) = 16;
  KIT_LABEL(0x08812a54);  // projection_setup_clear_loop
  do {
    psp_store_u8(reg(R_V1), 0);
    reg(R_V1) += 1;
    reg(R_V0) -= 1;
  } while (reg(R_V0) != 0);
  for (u32 i = 0; i < 4; ++i) psp_store_u32(reg(R_SP) + 16 + 4 * i, psp_load_u32(DEFAULT_UP + 4 * i));
  psp_store_float(psp_load_u32(GRAPHICS_SYSTEM_PTR) + GRAPHICS_SYSTEM_WORLD_SCALE, 1.0f);
  projection_defaults(reg(R_S0));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, camera_viewport_default);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + 48;
  reg(R_A2) = reg(R_SP) + 32;
  reg(R_A3) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(2, camera_set_look);
  psp_store_u32(reg(R_S0) + CAMERA_WORD_3520, 0);
  psp_store_u8(reg(R_S0) + CAMERA_PAD_ADJUST, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, camera_projection_defaults);
  psp_store_u8(reg(R_S0) + CAMERA_DISTANCE_LEVEL, 3);
  psp_store_u8(reg(R_S0) + CAMERA_REQUEST_MODE, 0);
  psp_store_u32(reg(R_S0) + CAMERA_REQUEST_OBJECT, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08812b9c camera_projection_defaults: a0 camera. The four projection parameters and no roll,
// then on into camera_projection_apply.
KIT_BODY(camera_projection_defaults) {
  KIT_ENTER(camera_projection_defaults);
  projection_defaults(reg(R_A0));
  psp_store_u32(reg(R_A0) + CAMERA_ROLL, 0);
  KIT_TAIL(camera_projection_apply);
}

// ---- Matrices.

// 0x08815700 matrix_look_at: a0 output, a1 eye, a2 target, a3 up. The right-handed look-at
// matrix (the camera looks along -z): columns (r.x, u.x, f.x, 0) .. and the translation
// (-r.eye, -u.eye, -f.eye, 1).
KIT_BODY(matrix_look_at) {
  KIT_ENTER(matrix_look_at);
  const Vec4 eye = load4(reg(R_A1));
  const Vec4 f = normalise(sub(eye, load4(reg(R_A2))));
  const Vec4 up = normalise(load4(reg(R_A3)));
  const Vec4 r = normalise(cross(up, f));
  const Vec4 u = cross(f, r);
  const u32 m = reg(R_A0);
  store4(m, {r.x, u.x, f.x, 0.0f});
  store4(m + 16, {r.y, u.y, f.y, 0.0f});
  store4(m + 32, {r.z, u.z, f.z, 0.0f});
  store4(m + 48, {-dot3(r, eye), -dot3(u, eye), -dot3(f, eye), 1.0f});
  KIT_RETURN();
}

// 0x08814268 camera_set_look: a0 camera, a1 eye, a2 target, a3 up. Stores them, the distance,
// the look-at matrices of the plain and the world-scaled points and their inverses. Ours: a
// 64-byte frame, s0 +0 (camera), s1 +4 (eye), s2 +8 (target), s3 +12 (up), ra +48, the scaled
// eye at +16 and target at +32.
constexpr kit::frame_layout FRAME_OF_CAMERA_SET_LOOK{64, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 48}}};
KIT_BODY(camera_set_look) {
  KIT_BEGIN(camera_set_look);
  KIT_FRAME_OPEN(FRAME_OF_CAMERA_SET_LOOK);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  {
    const u32 c = reg(R_S0);
    for (u32 i = 0; i < 4; ++i) {
      psp_store_u32(c + CAMERA_EYE + 4 * i, psp_load_u32(reg(R_S1) + 4 * i));
      psp_store_u32(c + CAMERA_TARGET + 4 * i, psp_load_u32(reg(R_S2) + 4 * i));
      psp_store_u32(c + CAMERA_UP + 4 * i, psp_load_u32(reg(R_S3) + 4 * i));
    }
    const Vec4 d = sub(load4(reg(R_S2)), load4(reg(R_S1)));
    st(c + CAMERA_DISTANCE, dot3(d, d));
    st(c + CAMERA_DISTANCE, vsqrt(ld(c + CAMERA_DISTANCE)));
  }
  reg(R_A0) = reg(R_S0) + CAMERA_LOOK_AT;
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  KIT_CALL_NOADDR(1, matrix_look_at);
  {
    const f32 s = ld(psp_load_u32(GRAPHICS_SYSTEM_PTR) + GRAPHICS_SYSTEM_WORLD_SCALE);
    const Vec4 e = load4(reg(R_S1)), t = load4(reg(R_S2));
    store4(reg(R_SP) + 16, {e.x * s, e.y * s, e.z * s, e.w * s});
    store4(reg(R_SP) + 32, {t.x * s, t.y * s, t.z * s, t.w * s});
  }
  reg(R_A0) = reg(R_S0) + CAMERA_VIEW_MATRIX;
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = reg(R_SP) + 32;
  reg(R_A3) = reg(R_S3);
  KIT_CALL_NOADDR(2, matrix_look_at);
  affine_inverse(reg(R_S0) + CAMERA_TO_WORLD, reg(R_S0) + CAMERA_LOOK_AT);
  affine_inverse(reg(R_S0) + CAMERA_VIEW_INVERSE, reg(R_S0) + CAMERA_VIEW_MATRIX);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088144b4 matrix_perspective: a1 output (a0 not read), f12 vertical field of view, f13
// aspect, f14 near, f15 far. The near distance is scaled by the world scale, the far one squared.
// Ours: a 32-byte frame, s0 +8 (the output), ra +12, f12..f15 kept at +16..+28 across the clear.
constexpr kit::frame_layout MATRIX_PERSPECTIVE_FRAME{32, {{R_S0, 8}, {R_RA, 12}}};
KIT_BODY(matrix_perspective) {
  KIT_BEGIN(matrix_perspective);
  KIT_FRAME_OPEN(MATRIX_PERSPECTIVE_FRAME);
  for (u32 i = 0; i < 4; ++i) st(reg(R_SP) + 16 + 4 * i, guest_regs.f[12 + i]);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 64;
  KIT_CALL_NOADDR(1, memset);
  {
    const u32 sp = reg(R_SP), m = reg(R_S0);
    const f32 n = ld(psp_load_u32(GRAPHICS_SYSTEM_PTR) + GRAPHICS_SYSTEM_WORLD_SCALE) * ld(sp + 24);
    const f32 far = ld(sp + 28) * ld(sp + 28);
    const f32 c = half_angle_cotangent(ld(sp + 16));
    st(m + 0, c / ld(sp + 20));
    st(m + 20, c);
    st(m + 40, -(n + far) / (far - n));
    psp_store_u32(m + 44, 0xBF800000u);
    st(m + 56, -(n * (far * 2.0f)) / (far - n));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_RA{16, {{R_S0, 8}, {R_RA, 12}}};

// 0x088145c4 camera_projection_build: a0 camera, f12..f15 as for matrix_perspective. The
// projection, its affine inverse and the frustum planes. 16-byte frame: s0 +8 (camera), ra +12.
KIT_BODY(camera_projection_build) {
  KIT_BEGIN(camera_projection_build);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = reg(R_S0) + CAMERA_PROJECTION;
  KIT_CALL_NOADDR(1, matrix_perspective);
  affine_inverse(reg(R_S0) + CAMERA_PROJECTION_INVERSE, reg(R_S0) + CAMERA_PROJECTION);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, camera_frustum_planes);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08815348 camera_projection_apply: a0 camera. The projection from the record's fov, aspect,
// near and far; then the fov it was built with. 16-byte frame: s0 +8, ra +12.
KIT_BODY(camera_projection_apply) {
  KIT_BEGIN(camera_projection_apply);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  guest_regs.f[12] = ld(reg(R_S0) + CAMERA_FOV);
  guest_regs.f[13] = ld(reg(R_S0) + CAMERA_ASPECT);
  guest_regs.f[14] = ld(reg(R_S0) + CAMERA_NEAR);
  guest_regs.f[15] = ld(reg(R_S0) + CAMERA_FAR);
  KIT_CALL_NOADDR(1, camera_projection_build);
  psp_store_u32(reg(R_S0) + CAMERA_FOV_BUILT, psp_load_u32(reg(R_S0) + CAMERA_FOV));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08815e28 plane_normal_from_points: a1 output, a2 p0, a3 p1, t0 p2; a1 = the normalised
// (p1 - p0) x (p2 - p0), w = 0.
KIT_BODY(plane_normal_from_points) {
  KIT_ENTER(plane_normal_from_points);
  const Vec4 p0 = load4(reg(R_A2));
  const Vec4 n = normalise(cross(sub(load4(reg(R_A3)), p0), sub(load4(reg(R_T0)), p0)));
  store4(reg(R_A1), {n.x, n.y, n.z, 0.0f});
  KIT_RETURN();
}

// 0x08815e9c camera_frustum_planes: a0 camera. The view-space normals of the four side planes
// through points at one and a half times the far distance, then minus far and near. Ours: a
// 96-byte frame, s0 +0 (camera), ra +4, the origin at +16 and the corners (-X, Y), (-X, -Y),
// (X, -Y), (X, Y) at +32, +48, +64, +80.
constexpr kit::frame_layout FRAME_OF_CAMERA_FRUSTUM_PLANES{96, {{R_S0, 0}, {R_RA, 4}}};
KIT_BODY(camera_frustum_planes) {
  KIT_BEGIN(camera_frustum_planes);
  KIT_FRAME_OPEN(FRAME_OF_CAMERA_FRUSTUM_PLANES);
  reg(R_S0) = reg(R_A0);
  {
    const u32 c = reg(R_S0), sp = reg(R_SP);
    const f32 far = ld(c + CAMERA_FAR);
    const f32 x = half_angle_cotangent(ld(c + CAMERA_FOV)) * far;
    const f32 y = x / ld(c + CAMERA_ASPECT);
    const f32 z = -far * 1.5f;
    store4(sp + 16, {0.0f, 0.0f, 0.0f, 0.0f});
    store4(sp + 32, {-x, y, z, 0.0f});
    store4(sp + 48, {-x, -y, z, 0.0f});
    store4(sp + 64, {x, -y, z, 0.0f});
    store4(sp + 80, {x, y, z, 0.0f});
  }
  reg(R_A1) = reg(R_S0) + CAMERA_PLANES;
  reg(R_A2) = reg(R_SP) + 16;
  reg(R_A3) = reg(R_SP) + 32;
  reg(R_T0) = reg(R_SP) + 48;
  KIT_CALL_NOADDR(1, plane_normal_from_points);
  reg(R_A1) = reg(R_S0) + CAMERA_PLANES + 16;
  reg(R_A2) = reg(R_SP) + 16;
  reg(R_A3) = reg(R_SP) + 64;
  reg(R_T0) = reg(R_SP) + 80;
  KIT_CALL_NOADDR(2, plane_normal_from_points);
  reg(R_A1) = reg(R_S0) + CAMERA_PLANES + 32;
  reg(R_A2) = reg(R_SP) + 16;
  reg(R_A3) = reg(R_SP) + 80;
  reg(R_T0) = reg(R_SP) + 32;
  KIT_CALL_NOADDR(3, plane_normal_from_points);
  reg(R_A1) = reg(R_S0) + CAMERA_PLANES + 48;
  reg(R_A2) = reg(R_SP) + 16;
  reg(R_A3) = reg(R_SP) + 48;
  reg(R_T0) = reg(R_SP) + 64;
  KIT_CALL_NOADDR(4, plane_normal_from_points);
  st(reg(R_S0) + CAMERA_MINUS_FAR, -ld(reg(R_S0) + CAMERA_FAR));
  st(reg(R_S0) + CAMERA_MINUS_NEAR, -ld(reg(R_S0) + CAMERA_NEAR));
  KIT_FRAME_RETURN();
  KIT_END();
}

// ---- The per-frame output and update.

// 0x08814e18 camera_frame_output: a0 camera (s1). Counts the shakes down, takes the eye, target,
// roll and fov of the view in use or of a view that takes over (5, 3, 4 in that priority),
// applies the shake and marks the take-over in view 0. 16-byte frame: s0 +4 (the take-over
// index), s1 +8, ra +12; the shake loop keeps the slot's offset in v1 and k in a0.
constexpr kit::frame_layout FRAME_OF_CAMERA_FRAME_OUTPUT{16, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(camera_frame_output, inner(0x08814e34));
KIT_BODY(camera_frame_output) {
  KIT_BEGIN(camera_frame_output);
  KIT_FRAME_OPEN(FRAME_OF_CAMERA_FRAME_OUTPUT);
  reg(R_S1) = reg(R_A0);
  reg(R_V1) = reg(R_S1);
  reg(R_A0) = 0;
  KIT_LABEL(0x08814e34);  // one shake slot
  while (reg(R_A0) < 3) {
    const u32 s = reg(R_V1) + CAMERA_SHAKES;
    if (psp_load_u8(s + CAMERA_SHAKE_SLOT_ACTIVE) != 0) {
      const u32 left = (psp_load_u16(s + CAMERA_SHAKE_SLOT_FRAMES) - 1) & 0xFFFF;
      psp_store_u16(s + CAMERA_SHAKE_SLOT_FRAMES, left);
      if (kit::slt(kit::sext16(left), 1)) psp_store_u8(s + CAMERA_SHAKE_SLOT_ACTIVE, 0);
    }
    reg(R_V1) += CAMERA_SHAKE_SLOT_SIZE;
    reg(R_A0) += 1;
  }
  {
    const u32 c = reg(R_S1);
    const u32 v = c + camera_view(psp_load_u8(c + CAMERA_VIEW_INDEX));
    copy4(c + CAMERA_GOAL_EYE, v + CAMERA_CONTROLLER_EYE);
    copy4(c + CAMERA_GOAL_TARGET, v + CAMERA_CONTROLLER_TARGET);
    psp_store_u32(c + CAMERA_GOAL_ROLL, psp_load_u32(v + CAMERA_CONTROLLER_ROLL));
    psp_store_u32(c + CAMERA_GOAL_FOV, psp_load_u32(v + CAMERA_CONTROLLER_FOV));
    u32 k = 0xFF;
    if (psp_load_u8(c + CAMERA_EVENT_ACTIVE) != 0) {
      k = 5;
    } else if (psp_load_u8(c + CAMERA_VIEW3_ACTIVE) != 0) {
      k = 3;
    } else if (psp_load_u8(c + CAMERA_VIEW4_ACTIVE) != 0) {
      k = 4;
    }
    psp_store_u8(c + CAMERA_TAKE_OVER, k);
    reg(R_S0) = kit::sext8(k);
    reg(R_A0) = c;
    if (kit::slt(0, reg(R_S0))) {
      const u32 w = c + camera_view(reg(R_S0));
      copy4(c + CAMERA_EYE, w + CAMERA_CONTROLLER_EYE);
      copy4(c + CAMERA_TARGET, w + CAMERA_CONTROLLER_TARGET);
      reg(R_A1) = c + CAMERA_SHAKES + CAMERA_SHAKE_SLOT_SIZE * (k == 5 ? 2 : (k == 3 ? 1 : 0));
    } else {
      copy4(c + CAMERA_EYE, c + CAMERA_GOAL_EYE);
      copy4(c + CAMERA_TARGET, c + CAMERA_GOAL_TARGET);
      reg(R_A1) = c + CAMERA_SHAKES;
    }
  }
  KIT_CALL_NOADDR(1, camera_shake_offset);
  {
    const u32 c = reg(R_S1);
    if (kit::slt(0, reg(R_S0))) {
      const u32 w = c + camera_view(reg(R_S0));
      psp_store_u32(c + CAMERA_ROLL, psp_load_u32(w + CAMERA_CONTROLLER_ROLL));
      psp_store_u32(c + CAMERA_FOV, psp_load_u32(w + CAMERA_CONTROLLER_FOV));
      psp_store_u8(c + CAMERA_FOLLOW_ACTIVE, 0);
    } else {
      psp_store_u32(c + CAMERA_ROLL, psp_load_u32(c + CAMERA_GOAL_ROLL));
      psp_store_u32(c + CAMERA_FOV, psp_load_u32(c + CAMERA_GOAL_FOV));
    }
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(2, camera_view0_override_mark);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08815004 camera_view0_override_mark: a1 the take-over index (signed); view 0's byte +146 =
// 255 for 5 or none, else a1.
KIT_BODY(camera_view0_override_mark) {
  KIT_ENTER(camera_view0_override_mark);
  const u32 k = reg(R_A1);
  psp_store_u8(reg(R_A0) + camera_view(0) + CAMERA_CONTROLLER_HEADING_SOURCE, k == 5 || kit::slt(k, 0) ? 255 : k);
  KIT_RETURN();
}

// 0x08815384 camera_rebuild: a0 camera (s0). The projection when the fov changed, the up
// vector turned by the roll, the view matrices and the yaw matrix. 16-byte frame: s0 +8, ra +12.
KIT_BODY(camera_rebuild) {
  KIT_BEGIN(camera_rebuild);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  if (!(ld(reg(R_S0) + CAMERA_FOV_BUILT) == ld(reg(R_S0) + CAMERA_FOV))) {
    KIT_CALL_NOADDR(1, camera_projection_apply);
  }
  reg(R_A0) = reg(R_S0) + CAMERA_UP;
  reg(R_A1) = reg(R_S0) + CAMERA_GOAL_EYE;
  reg(R_A2) = reg(R_S0) + CAMERA_GOAL_TARGET;
  guest_regs.f[12] = ld(reg(R_S0) + CAMERA_ROLL);
  KIT_CALL_NOADDR(2, camera_up_from_roll);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S0) + CAMERA_EYE;
  reg(R_A2) = reg(R_S0) + CAMERA_TARGET;
  reg(R_A3) = reg(R_S0) + CAMERA_UP;
  KIT_CALL_NOADDR(3, camera_set_look);
  yaw_matrix(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088158d8 camera_set_and_compute: a0 camera, a1 eye, a2 target, f12 fov. Places the camera
// at once: position and goals alike, up (0, 1, 0, 0), then the smoothing step (which changes
// nothing) and the rebuild.
KIT_BODY(camera_set_and_compute) {
  KIT_ENTER(camera_set_and_compute);
  const u32 c = reg(R_A0);
  store4(c + CAMERA_UP, {0.0f, 1.0f, 0.0f, 0.0f});
  copy4(c + CAMERA_GOAL_EYE, reg(R_A1));
  copy4(c + CAMERA_GOAL_TARGET, reg(R_A2));
  copy4(c + CAMERA_EYE, reg(R_A1));
  copy4(c + CAMERA_TARGET, reg(R_A2));
  st(c + CAMERA_GOAL_FOV, guest_regs.f[12]);
  st(c + CAMERA_FOV, guest_regs.f[12]);
  KIT_TAIL(camera_compute_matrices);
}

// 0x08815964 camera_compute_matrices: a0 camera (s0). A ninth of the way from the target, eye
// and fov toward their goals, then the projection, the view matrices (up unchanged) and the yaw
// matrix. 16-byte frame: s0 +8, ra +12.
KIT_BODY(camera_compute_matrices) {
  KIT_BEGIN(camera_compute_matrices);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  {
    const u32 c = reg(R_S0);
    for (u32 i = 0; i < 3; ++i) {
      const u32 t = c + CAMERA_TARGET + 4 * i;
      st(t, (ld(c + CAMERA_GOAL_TARGET + 4 * i) - ld(t)) / 9.0f + ld(t));
    }
    for (u32 i = 0; i < 3; ++i) {
      const u32 e = c + CAMERA_EYE + 4 * i;
      st(e, (ld(c + CAMERA_GOAL_EYE + 4 * i) - ld(e)) / 9.0f + ld(e));
    }
    st(c + CAMERA_FOV, (ld(c + CAMERA_GOAL_FOV) - ld(c + CAMERA_FOV)) / 9.0f + ld(c + CAMERA_FOV));
  }
  KIT_CALL_NOADDR(1, camera_projection_apply);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S0) + CAMERA_EYE;
  reg(R_A2) = reg(R_S0) + CAMERA_TARGET;
  reg(R_A3) = reg(R_S0) + CAMERA_UP;
  KIT_CALL_NOADDR(2, camera_set_look);
  yaw_matrix(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08815d64 camera_goal_set: a0 camera, a1 eye, a2 target, f12 fov: the smoothing's goals.
KIT_BODY(camera_goal_set) {
  KIT_ENTER(camera_goal_set);
  const u32 c = reg(R_A0);
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u32(c + CAMERA_GOAL_EYE + 4 * i, psp_load_u32(reg(R_A1) + 4 * i));
    psp_store_u32(c + CAMERA_GOAL_TARGET + 4 * i, psp_load_u32(reg(R_A2) + 4 * i));
  }
  st(c + CAMERA_GOAL_FOV, guest_regs.f[12]);
  KIT_RETURN();
}

// 0x08815d84 camera_up_from_roll: a0 output, a1 eye, a2 target, f12 roll. a0 = (0, 1, 0) turned
// by the roll about target - eye, w = 1.0. Ours: a 112-byte frame, s0 +0 (the output), ra +4,
// the direction at +16, the quaternion at +32 and its matrix at +48.
constexpr kit::frame_layout FRAME_OF_CAMERA_UP_FROM_ROLL{112, {{R_S0, 0}, {R_RA, 4}}};
KIT_BODY(camera_up_from_roll) {
  KIT_BEGIN(camera_up_from_roll);
  KIT_FRAME_OPEN(FRAME_OF_CAMERA_UP_FROM_ROLL);
  reg(R_S0) = reg(R_A0);
  {
    const Vec4 d = sub(load4(reg(R_A2)), load4(reg(R_A1)));
    store4(reg(R_SP) + 16, {d.x, d.y, d.z, 1.0f});
  }
  reg(R_A0) = reg(R_SP) + 32;
  reg(R_A1) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(1, vec3_vfpu_scale_op);
  reg(R_A0) = reg(R_SP) + 48;
  reg(R_A1) = reg(R_SP) + 32;
  KIT_CALL_NOADDR(2, matrix4_build_const);
  {
    const Vec4 q1 = load4(reg(R_SP) + 48 + 16);
    store4(reg(R_S0), {q1.x, q1.y, q1.z, 1.0f});
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088147c8 camera_yaw_get: v0 = the 16-bit yaw of the direction from the eye to the target.
KIT_BODY(camera_yaw_get) {
  KIT_ENTER(camera_yaw_get);
  const u32 c = reg(R_A0);
  reg(R_V0) = angle16(atan2_quarter(-(ld(c + CAMERA_TARGET + 8) - ld(c + CAMERA_EYE + 8)),
                                    ld(c + CAMERA_TARGET) - ld(c + CAMERA_EYE)));
  KIT_RETURN();
}

// ---- Screen projection and the near-camera fade.

// 0x08814674 camera_world_to_screen: a0 camera, a1 output quad, a2 world point. a1 = (screen x,
// screen y, depth, clip w) through the view and projection matrices and the viewport; a clip w
// within 1e-5 of 0 is taken as 1.0.
KIT_BODY(camera_world_to_screen) {
  KIT_ENTER(camera_world_to_screen);
  const u32 c = reg(R_A0), out = reg(R_A1);
  const f32 s = ld(psp_load_u32(GRAPHICS_SYSTEM_PTR) + GRAPHICS_SYSTEM_WORLD_SCALE);
  const Vec4 p = load4(reg(R_A2));
  store4(out, {p.x * s, p.y * s, p.z * s, p.w * s});
  st((out & ~15u) + 12, 1.0f);
  store4(out, transform(c + CAMERA_PROJECTION, transform(c + CAMERA_VIEW_MATRIX, load4(out))));
  const u32 o = out & ~15u;
  f32 w = ld(o + 12);
  if (std::bit_cast<f32>(0xB727C5ACu) < w && w < std::bit_cast<f32>(0x3727C5ACu)) {
    st(o + 12, 1.0f);
    w = 1.0f;
  }
  for (u32 i = 0; i < 3; ++i) {
    st(o + 4 * i, ld(o + 4 * i) * ld(c + CAMERA_VIEWPORT_SCALE + 4 * i) / w + ld(c + CAMERA_VIEWPORT_OFFSET + 4 * i));
  }
  st(o, ld(o) - ld(c + CAMERA_SCREEN_ORIGIN_X));
  st(o + 4, ld(o + 4) - ld(c + CAMERA_SCREEN_ORIGIN_Y));
  KIT_RETURN();
}

// 0x08814114 camera_near_fade_alpha: a0 camera, a1 byte out, a2 object. The fade of an object
// whose joints come near the eye: 76 within 60 units, rising linearly in the squared distance to
// 255 at 100; v0 = 1 when it applies (also when no joint is within 255's reach), 0 from 100 on.
// Ours: a 16-byte frame for the scratch word (a3 = sp). The joint loop keeps t0 (joints), t1
// (the index), t2 (the best index), f1 (the smallest squared distance), v0 (the next joint-index
// byte), v1 (the eye) and a2 (the index table).
constexpr kit::frame_layout FRAME_OF_CAMERA_NEAR_FADE_ALPHA{16, {}};
KIT_ENTRIES(camera_near_fade_alpha, inner(0x08814144));
KIT_BODY(camera_near_fade_alpha) {
  KIT_BEGIN(camera_near_fade_alpha);
  KIT_FRAME_OPEN(FRAME_OF_CAMERA_NEAR_FADE_ALPHA);
  reg(R_A3) = reg(R_SP);
  reg(R_T0) = psp_load_u32(reg(R_A2) + GAME_ACTOR_JOINTS);
  reg(R_T1) = 0;
  reg(R_T2) = 255;
  guest_regs.f[1] = std::bit_cast<f32>(0x477DE800u);
  reg(R_A2) = NEAR_FADE_JOINTS;
  reg(R_V0) = reg(R_A2);
  reg(R_V1) = reg(R_A0) + CAMERA_EYE;
  KIT_LABEL(0x08814144);  // one joint
  while (reg(R_T1) < 3) {
    {
      // The joint's position: the translation row of its world matrix.
      const u32 p = reg(R_T0) + MODEL_JOINT_SIZE * psp_load_u8(reg(R_V0)) + MODEL_JOINT_WORLD + 48;
      const f32 dx = ld(p) - ld(reg(R_V1)), dy = ld(p + 4) - ld(reg(R_V1) + 4), dz = ld(p + 8) - ld(reg(R_V1) + 8);
      const f32 d2 = dx * dx + dy * dy + dz * dz;
      if (d2 < guest_regs.f[1]) {
        reg(R_T2) = reg(R_T1);
        guest_regs.f[1] = d2;
      }
    }
    reg(R_V0) += 1;
    reg(R_T1) += 1;
  }
  {
    const f32 m = guest_regs.f[1];
    u32 alpha = 255;
    reg(R_V0) = 1;
    if (reg(R_T2) != 255) {
      if (m < 10000.0f) {
        alpha = m <= 3600.0f ? 76 : 76 + (kit::trunc_w((m - 3600.0f) / 6400.0f * 179.0f) & 0xFF);
      } else {
        reg(R_V0) = 0;
      }
    }
    psp_store_u8(reg(R_A1), alpha);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
