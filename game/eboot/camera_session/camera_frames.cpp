// Where the controllers put their eye and target: the setup record's anchor point, a camera
// script's eye point in its eye space, the matrix of the actor a script request names, and the
// pitch-yaw frame of the attached camera; then the polynomial root finders of the path tracking
// and their dot products. Only with the CPU token.
#include "game/kit/prelude.h"

#include <cmath>

#include "game/eboot/camera_session/camera_controller.h"
#include "game/eboot/camera_session/camera_maths.h"
#include "game/eboot/graphics_base/vfpu_angles.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/camera_move.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

using namespace camera_maths;

constexpr u32 ACTOR_DIRECTORY_LIST = 4640;    // 20 actor pointers
constexpr f32 POINT_UNIT = std::bit_cast<f32>(0x39800000u);  // 1 / 4096

// x v.x row0 + v.y row1 + v.z row2 + row3 of the matrix at m; w = 0.
void transform(u32 out, Vec3 v, u32 m) {
  for (u32 i = 0; i < 3; ++i)
    st(out + 4 * i, v.x * ld(m + 4 * i) + v.y * ld(m + 16 + 4 * i) + v.z * ld(m + 32 + 4 * i) + ld(m + 48 + 4 * i));
  st(out + 12, 0.0f);
}

f32 root(f32 x) { return x > 0.0f ? std::sqrt(x) : 0.0f; }

}  // namespace

// 0x0888d0a8 camera_anchor_point_resolve: a1 destination, a2 setup record. The anchor by its
// mode (fixed, in the focus actor's frame, off its position), then the kept axes.
KIT_BODY(camera_anchor_point_resolve) {
  KIT_ENTER(camera_anchor_point_resolve);
  const u32 out = reg(R_A1), r = reg(R_A2);
  const u32 mode = psp_load_u8(r + CAMERA_SETUP_RECORD_ANCHOR_MODE);
  if (mode == 0) {
    copy_words(out, r + CAMERA_SETUP_RECORD_FIXED_POINT, 3);
  } else if (mode == 1) {
    transform(out, load3(r + CAMERA_SETUP_RECORD_LOCAL_OFFSET), focus_actor() + GAME_ACTOR_MATRIX);
  } else if (mode == 2) {
    const u32 a = focus_actor();
    st(out, ld(a + GAME_ACTOR_POSITION) + ld(r + CAMERA_SETUP_RECORD_WORLD_OFFSET));
    st(out + 4, ld(a + GAME_ACTOR_POSITION + 4) + ld(r + CAMERA_SETUP_RECORD_WORLD_OFFSET + 4));
    st(out + 8, ld(a + GAME_ACTOR_POSITION + 8) + ld(r + CAMERA_SETUP_RECORD_WORLD_OFFSET + 8));
    st(out + 12, 1.0f);
  }
  const u32 keep = psp_load_u8(r + CAMERA_SETUP_RECORD_AXIS_KEEP);
  if (keep == 1) {
    psp_store_u32(out, psp_load_u32(r + CAMERA_SETUP_RECORD_FIXED_POINT));
    psp_store_u32(out + 8, psp_load_u32(r + CAMERA_SETUP_RECORD_FIXED_POINT + 8));
  } else if (keep == 0) {
    psp_store_u32(out + 4, psp_load_u32(r + CAMERA_SETUP_RECORD_FIXED_POINT + 4));
  }
  KIT_RETURN();
}

// 0x0888e788 script_eye_point_resolve: a0 script slot, a1 destination (s0), a2 command. The
// command's point in 1/4096 units, then converted from the script's eye space through the
// game's case table. 16-byte frame: ra +12, s0 +8.
constexpr kit::frame_layout SCRIPT_EYE_POINT_RESOLVE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(script_eye_point_resolve, inner(0x0888e808), inner(0x0888e854), inner(0x0888e880),
            inner(0x0888e894), inner(0x0888e8cc), inner(0x0888e8d8), inner(0x0888e8dc));
KIT_BODY(script_eye_point_resolve) {
  KIT_BEGIN(script_eye_point_resolve);
  KIT_FRAME_OPEN(SCRIPT_EYE_POINT_RESOLVE_FRAME);
  reg(R_S0) = reg(R_A1);
  for (u32 i = 0; i < 3; ++i)
    st(reg(R_S0) + 4 * i, static_cast<f32>(kit::as_signed(psp_load_u32(reg(R_A2) + 4 + 4 * i))) * POINT_UNIT);
  {
    const u32 space = psp_load_u8(reg(R_A0) + CAMERA_MOVE_EYE_SPACE);
    if (space >= 6) goto world;
    KIT_JUMP(psp_load_u32(SCRIPT_EYE_SPACE_TABLE + 4 * space));
  }
  KIT_LABEL(0x0888e808);  // in the frame of one of the focus actor's joints
  {
    const u32 joint = psp_load_u8(reg(R_A0) + CAMERA_MOVE_JOINT_EYE);
    const u32 m = psp_load_u32(focus_actor() + GAME_ACTOR_JOINTS) + 592 * joint + 208;
    transform(reg(R_S0), load3(reg(R_S0)), m);
  }
  goto world;
  KIT_LABEL(0x0888e854);  // in the focus actor's frame
  transform(reg(R_S0), load3(reg(R_S0)), focus_actor() + GAME_ACTOR_MATRIX);
  goto world;
  KIT_LABEL(0x0888e880);  // off the focus actor's position
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = focus_actor() + GAME_ACTOR_POSITION;
  KIT_CALL_NOADDR(1, vec4_add);
  goto world;
  KIT_LABEL(0x0888e894);  // in the frame of the actor the request names
  KIT_CALL_NOADDR(2, script_request_actor_matrix);
  if (reg(R_V0) != 0) transform(reg(R_S0), load3(reg(R_S0)), reg(R_V0));
  goto world;
  KIT_LABEL(0x0888e8cc);  // off the script's target start point
  reg(R_A2) = reg(R_A0) + CAMERA_MOVE_LOOK_A;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(3, vec4_add);
world:;
  KIT_LABEL(0x0888e8d8);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x0888e8dc);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x0888e218 script_request_actor_matrix: a0 script slot -> v0 the named actor's matrix, or 0
// with the script's stop flag set when it names none or one no longer in the ActorDirectory.
// The search: v1 the actor, a1 the list entry, a2 the entries left.
KIT_ENTRIES(script_request_actor_matrix, inner(0x0888e238), inner(0x0888e284));
KIT_BODY(script_request_actor_matrix) {
  KIT_BEGIN(script_request_actor_matrix);
  reg(R_V1) = psp_load_u32(reg(R_A0) + CAMERA_MOVE_PARAMETER);
  if (reg(R_V1) == 0) goto stop;
  reg(R_A1) = psp_load_u32(TASK_ACTOR_SLOTS_PTR) + ACTOR_DIRECTORY_LIST;
  reg(R_A2) = 20;
search:;
  KIT_LABEL(0x0888e238);
  if (psp_load_u32(reg(R_A1)) == reg(R_V1)) {
    reg(R_V0) = reg(R_V1) + GAME_ACTOR_MATRIX;
    goto done;
  }
  reg(R_A1) = kit::add(reg(R_A1), 4);
  reg(R_A2) = kit::sub(reg(R_A2), 1);
  if (reg(R_A2) != 0) goto search;
stop:
  psp_store_u8(reg(R_A0) + CAMERA_MOVE_STOP, 1);
  reg(R_V0) = 0;
done:;
  KIT_LABEL(0x0888e284);
  KIT_RETURN();
  KIT_END();
}

// 0x0888d958 camera_euler_frame: a1 destination matrix, a2 pitch, a3 yaw (16-bit angles),
// t0 origin. Rows x = (cy, 0, -sy), y = (sx sy, cx, sx cy), z = (cx sy, -sx, cx cy).
KIT_BODY(camera_euler_frame) {
  KIT_ENTER(camera_euler_frame);
  const u32 out = reg(R_A1);
  for (u32 i = 0; i < 16; ++i) st(out + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  const f32 a = static_cast<f32>(kit::as_signed(reg(R_A2))) * ANGLE_TO_RADIANS;
  const f32 b = static_cast<f32>(kit::as_signed(reg(R_A3))) * ANGLE_TO_RADIANS;
  const f32 sx = vsin(a), cx = vcos(a), sy = vsin(b), cy = vcos(b);
  const f32 rows[12] = {cy, 0.0f, -sy, 0.0f, sx * sy, cx, sx * cy, 0.0f, cx * sy, -sx, cx * cy, 0.0f};
  for (u32 i = 0; i < 12; ++i) st(out + 4 * i, rows[i]);
  copy_quad(out + 48, reg(R_T0));
  st(out + 60, 1.0f);
  KIT_RETURN();
}

// ---- Polynomial roots.

// 0x0888e1c8 vec3_dot: a1, a2 points -> f0 z z' + (x x' + y y').
KIT_BODY(vec3_dot) {
  KIT_ENTER(vec3_dot);
  const Vec3 a = load3(reg(R_A1)), b = load3(reg(R_A2));
  freg(0) = a.z * b.z + (a.x * b.x + a.y * b.y);
  KIT_RETURN();
}

// 0x0888e1f8 vec_dot_xz: a1, a2 points -> f0 x x' + z z'.
KIT_BODY(vec_dot_xz) {
  KIT_ENTER(vec_dot_xz);
  const Vec3 a = load3(reg(R_A1)), b = load3(reg(R_A2));
  freg(0) = a.x * b.x + a.z * b.z;
  KIT_RETURN();
}

// 0x0888dd14 cubic_real_roots: a1 up to three results (s0), a2 c0..c3 -> v0 the count, in
// closed form. 128-byte frame: ra +124, s0 +120, f20..f23 +104..+116; across the cube roots'
// calls f20 = s, f21 = p, f22 = q, f23 the sign of the real root.
constexpr kit::frame_layout CUBIC_REAL_ROOTS_FRAME{128, {{R_RA, 124}, {R_S0, 120}}};
KIT_BODY(cubic_real_roots) {
  KIT_BEGIN(cubic_real_roots);
  KIT_FRAME_OPEN(CUBIC_REAL_ROOTS_FRAME);
  for (u32 i = 0; i < 4; ++i) st(reg(R_SP) + 104 + 4 * i, freg(20 + i));
  reg(R_S0) = reg(R_A1);
  {
    const u32 c = reg(R_A2);
    const f32 k = 1.0f / ld(c);
    const f32 b = ld(c + 4) * k, cc = ld(c + 8) * k, d = ld(c + 12) * k;
    const f32 s = b * std::bit_cast<f32>(0x3EAAAAABu);
    const f32 p = cc * std::bit_cast<f32>(0x3EAAAAABu) - s * s;
    const f32 q = 0.5f * ((2.0f * s * s - cc) * s + d);
    freg(20) = s;
    freg(21) = p;
    freg(22) = q;
    constexpr f32 EPS = std::bit_cast<f32>(0x358637BDu);
    if (std::fabs(p) < EPS && std::fabs(q) < EPS) {
      st(reg(R_S0), -s);
      reg(R_V0) = 1;
      goto done;
    }
    const f32 disc = q * q + p * p * p;
    if (disc > 0.0f) {
      if (q < 0.0f || std::isnan(q)) {
        freg(12) = root(disc) - q;
        freg(23) = -1.0f;
      } else {
        freg(12) = root(disc) + q;
        freg(23) = 1.0f;
      }
      freg(13) = 1.0f / 3.0f;
      goto one_root;
    }
    const f32 r = q < 0.0f ? root(-p) : -root(-p);
    if (std::fabs(disc) < EPS) {
      st(reg(R_S0), 2.0f * r - s);
      st(reg(R_S0) + 4, -r - s);
      reg(R_V0) = 2;
      goto done;
    }
    const f32 theta = vfpu_angle::atan2_quarter(root(-disc), std::fabs(q));
    const f32 cs = vcos(theta / 3.0f), sn = vsin(theta / 3.0f);
    constexpr f32 SQRT3 = std::bit_cast<f32>(0x3FDDB3D7u);
    st(reg(R_S0), 2.0f * r * cs - s);
    st(reg(R_S0) + 4, -r * cs - SQRT3 * r * sn - s);
    st(reg(R_S0) + 8, -r * cs + SQRT3 * r * sn - s);
    reg(R_V0) = 3;
    goto done;
  }
one_root:
  KIT_CALL_NOADDR(1, powf_vfpu);
  {
    const f32 m = freg(23) * freg(0), p = freg(21), q = freg(22);
    const f32 n = p / m;
    const f32 t = p < 0.0f ? n - m : -2.0f * q * (m * m) / ((m * m + p) * (m * m) + p * p);
    st(reg(R_S0), t - freg(20));
    reg(R_V0) = 1;
  }
done:
  for (u32 i = 0; i < 4; ++i) freg(20 + i) = ld(reg(R_SP) + 104 + 4 * i);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0888da60 quintic_roots: a1 five (re, im) results (s0), a2 c0..c5. The monic coefficients
// a1..a5 in the 64-byte frame at +0..+16 (ra +60, s0 +56, s1 +52, f20 +48, f21 +44); the
// bound loop keeps i in s1 and R in f20; the sweeps keep the counter in s1, the root k in t0,
// the factor j in t1, P in f2/f3, Q in f4/f5 and z_k in f6/f7.
constexpr kit::frame_layout QUINTIC_ROOTS_FRAME{64, {{R_RA, 60}, {R_S0, 56}, {R_S1, 52}}};
KIT_ENTRIES(quintic_roots, inner(0x0888dad4), inner(0x0888dc00), inner(0x0888dc04), inner(0x0888dc28));
KIT_BODY(quintic_roots) {
  KIT_BEGIN(quintic_roots);
  KIT_FRAME_OPEN(QUINTIC_ROOTS_FRAME);
  st(reg(R_SP) + 48, freg(20));
  st(reg(R_SP) + 44, freg(21));
  reg(R_S0) = reg(R_A1);
  {
    const u32 c = reg(R_A2);
    const f32 k = 1.0f / ld(c);
    for (u32 i = 1; i <= 5; ++i) st(reg(R_SP) + 4 * (i - 1), ld(c + 4 * i) * k);
  }
  freg(20) = 0.0f;
  reg(R_S1) = 2;
bound:;
  KIT_LABEL(0x0888dad4);
  freg(12) = std::fabs(ld(reg(R_SP) + 4 * (reg(R_S1) - 1)));
  freg(13) = ld(QUINTIC_EXPONENT_TABLE + 4 * reg(R_S1));
  KIT_CALL_NOADDR(1, powf_vfpu);
  if (freg(0) > freg(20)) freg(20) = freg(0);
  reg(R_S1) = kit::add(reg(R_S1), 1);
  if (reg(R_S1) <= 5) goto bound;
  freg(20) = freg(20) * 5.0f;
  for (u32 j = 0; j < 10; ++j) st(reg(R_S0) + 4 * j, ld(QUINTIC_START_TABLE + 4 * j) * freg(20));
  reg(R_S1) = 25;
sweep:;
  KIT_LABEL(0x0888dc00);
  reg(R_T0) = 0;
root_update:;
  KIT_LABEL(0x0888dc04);
  freg(6) = ld(reg(R_S0) + 8 * reg(R_T0));
  freg(7) = ld(reg(R_S0) + 8 * reg(R_T0) + 4);
  freg(2) = 1.0f;
  freg(3) = 0.0f;
  freg(4) = 1.0f;
  freg(5) = 0.0f;
  reg(R_T1) = 0;
product:;
  KIT_LABEL(0x0888dc28);
  {
    const f32 zr = freg(6), zi = freg(7);
    const f32 pr = freg(2) * zr - freg(3) * zi + ld(reg(R_SP) + 4 * reg(R_T1));
    const f32 pi = freg(2) * zi + freg(3) * zr;
    freg(2) = pr;
    freg(3) = pi;
    if (reg(R_T1) != reg(R_T0)) {
      const f32 dr = zr - ld(reg(R_S0) + 8 * reg(R_T1)), di = zi - ld(reg(R_S0) + 8 * reg(R_T1) + 4);
      const f32 qr = freg(4) * dr - freg(5) * di, qi = freg(4) * di + freg(5) * dr;
      freg(4) = qr;
      freg(5) = qi;
    }
    reg(R_T1) = kit::add(reg(R_T1), 1);
    if (reg(R_T1) < 5) goto product;
    const f32 n = freg(4) * freg(4) + freg(5) * freg(5);
    f32 nr = freg(2), ni = freg(3);
    if (n >= std::bit_cast<f32>(0x3A83126Fu)) {
      // P conj(Q) / n
      nr = (freg(2) * freg(4) + freg(3) * freg(5)) / n;
      ni = (freg(3) * freg(4) - freg(2) * freg(5)) / n;
    }
    st(reg(R_S0) + 8 * reg(R_T0), zr - nr);
    st(reg(R_S0) + 8 * reg(R_T0) + 4, zi - ni);
    reg(R_T0) = kit::add(reg(R_T0), 1);
    if (reg(R_T0) < 5) goto root_update;
    reg(R_S1) = kit::sub(reg(R_S1), 1);
    if (kit::as_signed(reg(R_S1)) >= 0) goto sweep;
  }
  freg(20) = ld(reg(R_SP) + 48);
  freg(21) = ld(reg(R_SP) + 44);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
