// The path tracking: the guide path's segment nearest a point, the parameters of a segment where
// the distance to the point is stationary, the parameter picked from them, the step to the
// neighbouring segment, and the progress kept in the Camera, jumped or walked toward the point
// by at most half a unit of parameter a call. Only with the CPU token.
#include "game/kit/prelude.h"

#include <cmath>

#include "game/eboot/camera_session/camera_controller.h"
#include "game/eboot/camera_session/camera_maths.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/camera_path_progress.h"
#include "game_records/eboot/camera_setup_record.h"

namespace game::eboot {
namespace {

using namespace camera_maths;


constexpr u32 KEY_SIZE = CAMERA_SETUP_RECORD_KEY_SIZE;
// Offsets from the key area P = setup + KEYS.
constexpr u32 PATH_GUIDE_KEYS = CAMERA_SETUP_RECORD_GUIDE_KEYS - CAMERA_SETUP_RECORD_KEYS;
constexpr u32 PATH_GUIDE_LENGTHS = PATH_GUIDE_KEYS + 12;  // f32 h of guide key i at + KEY_SIZE i
constexpr u32 PATH_KEY_COUNT = CAMERA_SETUP_RECORD_KEY_COUNT - CAMERA_SETUP_RECORD_KEYS;
constexpr u32 PATH_DISTANCE_MODE = CAMERA_SETUP_RECORD_DISTANCE_MODE - CAMERA_SETUP_RECORD_KEYS;
constexpr f32 NEGLIGIBLE = std::bit_cast<f32>(0x3089705Fu);  // 1e-9
constexpr f32 REAL_ROOT = 0.001f;
constexpr f32 BUDGET = 0.5f;

u32 segment(u32 k) { return SPLINE_SEGMENT_TABLE + 64 * k; }
f32 guide_length(u32 area, u32 k) { return ld(area + PATH_GUIDE_LENGTHS + KEY_SIZE * k); }
bool negligible(u32 v) {
  const Vec3 a = load3(v);
  return !(a.x * a.x + a.y * a.y + a.z * a.z > NEGLIGIBLE);
}

// spline_segment_nearest_params' 224-byte frame: the vectors a +16, b +32, c +48, e +64, the
// dot products +80, the coefficients +112, the roots +136 (ten floats); ra +220, s0 +216 (the
// candidates), s1 +212 (the count), s2 +208 (the dot routine).
constexpr u32 NP_FRAME = 224;
constexpr u32 NP_A = 16, NP_B = 32, NP_C = 48, NP_E = 64, NP_DOTS = 80, NP_COEFF = 112, NP_ROOTS = 136;
enum Dot : u32 { AA, AB, AC, BB, AE, BC, BE, CC, CE, DOT_COUNT };

}  // namespace

// 0x0888b884 camera_path_nearest_segment: a1 key area, a2 point -> v0 the segment whose start or
// end is the guide key nearest the point. The distances in a 64-byte frame; the loop keeps i in
// a3, n in t0, the best index in t1 and the best distance in f1.
constexpr kit::frame_layout FRAME_OF_CAMERA_PATH_NEAREST_SEGMENT{64, {}};
KIT_ENTRIES(camera_path_nearest_segment, inner(0x0888b8b4), inner(0x0888b8c0), inner(0x0888b8d0),
            inner(0x0888b938));
KIT_BODY(camera_path_nearest_segment) {
  KIT_BEGIN(camera_path_nearest_segment);
  KIT_FRAME_OPEN(FRAME_OF_CAMERA_PATH_NEAREST_SEGMENT);
  reg(R_T0) = psp_load_u8(reg(R_A1) + PATH_KEY_COUNT);
  freg(1) = 10000000.0f;
  reg(R_T1) = 0;
  reg(R_A3) = 0;
distances:;
  KIT_LABEL(0x0888b8b4);
  if (kit::as_signed(reg(R_A3)) >= kit::as_signed(reg(R_T0))) goto side;
  KIT_LABEL(0x0888b8c0);
  {
    const Vec3 q = load3(reg(R_A2)), p = load3(reg(R_A1) + PATH_GUIDE_KEYS + KEY_SIZE * reg(R_A3));
    const f32 dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
    st(reg(R_SP) + 4 * reg(R_A3), std::sqrt(dx * dx + dy * dy + dz * dz));
  }
  KIT_LABEL(0x0888b8d0);
  if (ld(reg(R_SP) + 4 * reg(R_A3)) < freg(1)) {
    freg(1) = ld(reg(R_SP) + 4 * reg(R_A3));
    reg(R_T1) = reg(R_A3);
  }
  reg(R_A3) = kit::add(reg(R_A3), 1);
  goto distances;
side:;
  KIT_LABEL(0x0888b938);
  {
    const u32 k = reg(R_T1), last = kit::sub(reg(R_T0), 1);
    if (k != 0 && kit::slt(k, last)) {
      if (ld(reg(R_SP) + 4 * (k - 1)) < ld(reg(R_SP) + 4 * (k + 1))) reg(R_T1) = k - 1;
    } else if (!kit::slt(k, last) || (k == 0 && !kit::slt(0, last))) {
      reg(R_T1) = kit::sub(reg(R_T0), 2);
    }
    reg(R_V0) = reg(R_T1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0888bb40 camera_path_pick_param: a1 progress, a2 guide key, a3 candidates, t0 count -> v0 -1
// before the segment, 0 inside, 1 past its end; the parameter clamped to [0, h] from the first
// candidate inside, else the nearest outside. The loop keeps i in t1, h in f1, the overshoot in f2.
KIT_ENTRIES(camera_path_pick_param, inner(0x0888bbb8), inner(0x0888bc38));
KIT_BODY(camera_path_pick_param) {
  KIT_BEGIN(camera_path_pick_param);
  freg(1) = ld(reg(R_A2) + 12);
  {
    const f32 t = ld(reg(R_A3));
    if (t < 0.0f) {
      st(reg(R_A1) + CAMERA_PATH_PROGRESS_PARAMETER, 0.0f);
      freg(2) = -t;
      reg(R_V0) = static_cast<u32>(-1);
    } else if (!(t > freg(1))) {
      st(reg(R_A1) + CAMERA_PATH_PROGRESS_PARAMETER, t);
      reg(R_V0) = 0;
      goto done;
    } else {
      st(reg(R_A1) + CAMERA_PATH_PROGRESS_PARAMETER, freg(1));
      freg(2) = t - freg(1);
      reg(R_V0) = 1;
    }
  }
  reg(R_T1) = 1;
further:;
  KIT_LABEL(0x0888bbb8);
  if (kit::as_signed(reg(R_T1)) < kit::as_signed(reg(R_T0))) {
    const f32 t = ld(reg(R_A3) + 4 * reg(R_T1)), h = freg(1);
    if (t < 0.0f) {
      if (-t < freg(2)) {
        st(reg(R_A1) + CAMERA_PATH_PROGRESS_PARAMETER, 0.0f);
        freg(2) = -t;
        reg(R_V0) = static_cast<u32>(-1);
      }
    } else if (!(t > h)) {
      st(reg(R_A1) + CAMERA_PATH_PROGRESS_PARAMETER, t);
      reg(R_V0) = 0;
      goto done;
    } else if (t - h < freg(2)) {
      st(reg(R_A1) + CAMERA_PATH_PROGRESS_PARAMETER, h);
      freg(2) = t - h;
      reg(R_V0) = 1;
    }
    reg(R_T1) = kit::add(reg(R_T1), 1);
    goto further;
  }
done:;
  KIT_LABEL(0x0888bc38);
  KIT_RETURN();
  KIT_END();
}

// Fills the frame's dot product k from the vectors at x and y with the routine in s2.
#define NEAREST_DOT(N, K, X, Y)                       \
  reg(R_A1) = reg(R_SP) + (X);                        \
  reg(R_A2) = reg(R_SP) + (Y);                        \
  KIT_CALL_TO_NOADDR(N, reg(R_S2));                   \
  st(reg(R_SP) + NP_DOTS + 4 * (K), freg(0))

// 0x0888bc40 spline_segment_nearest_params: a0 passed on, a1 candidates (s0), a2 segment, a3
// point, t0 distance mode -> v0 the count: the real roots of the derivative of the squared
// distance, of degree 5, 3 or 1 by the segment's leading coefficients; horizontal (x and z) or
// 3D by the mode. The dot routine in s2 (vec_dot_xz or vec3_dot), the count in s1.
constexpr kit::frame_layout FRAME_OF_SPLINE_SEGMENT_NEAREST_PARAMS{NP_FRAME, {
    {R_RA, 220}, {R_S0, 216}, {R_S1, 212}, {R_S2, 208}}};
KIT_ENTRIES(spline_segment_nearest_params, inner(0x0888bf24), inner(0x0888bf7c), inner(0x0888c228),
            inner(0x0888c278), inner(0x0888c27c));
KIT_BODY(spline_segment_nearest_params) {
  KIT_BEGIN(spline_segment_nearest_params);
  KIT_FRAME_OPEN(FRAME_OF_SPLINE_SEGMENT_NEAREST_PARAMS);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_T0);  // the mode until the count is known
  {
    const u32 sp = reg(R_SP), seg = reg(R_A2), q = reg(R_A3);
    copy_quad(sp + NP_A, seg);
    copy_quad(sp + NP_B, seg + 16);
    copy_quad(sp + NP_C, seg + 32);
    for (u32 i = 0; i < 4; ++i) st(sp + NP_E + 4 * i, ld(seg + 48 + 4 * i) - ld(q + 4 * i));
  }
  if (reg(R_S1) != 0) goto three_d;
  st(reg(R_SP) + NP_E + 4, 0.0f);
  reg(R_S2) = vec_dot_xz::address;
  goto degree;
three_d:;
  KIT_LABEL(0x0888bf7c);
  reg(R_S2) = vec3_dot::address;
degree:
  if (!negligible(reg(R_SP) + NP_A)) goto quintic;
  if (!negligible(reg(R_SP) + NP_B)) goto cubic;
  if (!negligible(reg(R_SP) + NP_C)) goto linear;
  reg(R_V0) = 0;
  goto done;
quintic:
  NEAREST_DOT(1, AA, NP_A, NP_A);
  NEAREST_DOT(2, AB, NP_A, NP_B);
  NEAREST_DOT(3, AC, NP_A, NP_C);
  NEAREST_DOT(4, BB, NP_B, NP_B);
  NEAREST_DOT(5, AE, NP_A, NP_E);
  NEAREST_DOT(6, BC, NP_B, NP_C);
  NEAREST_DOT(7, CC, NP_C, NP_C);
  NEAREST_DOT(8, BE, NP_B, NP_E);
  NEAREST_DOT(9, CE, NP_C, NP_E);
  {
    const u32 sp = reg(R_SP);
    auto dot = [sp](u32 k) { return ld(sp + NP_DOTS + 4 * k); };
    const f32 c[6] = {3.0f * dot(AA), 5.0f * dot(AB), 4.0f * dot(AC) + 2.0f * dot(BB),
                      3.0f * (dot(AE) + dot(BC)), dot(CC) + 2.0f * dot(BE), dot(CE)};
    for (u32 i = 0; i < 6; ++i) st(sp + NP_COEFF + 4 * i, c[i]);
    reg(R_A1) = sp + NP_ROOTS;
    reg(R_A2) = sp + NP_COEFF;
  }
  KIT_CALL_NOADDR(10, quintic_roots);
  reg(R_S1) = 0;
  reg(R_T1) = 0;
  if (reg(R_S2) == vec3_dot::address) goto filter_3d;
filter:;
  KIT_LABEL(0x0888bf24);
  if (reg(R_T1) < 5) {
    if (std::fabs(ld(reg(R_SP) + NP_ROOTS + 8 * reg(R_T1) + 4)) < REAL_ROOT) {
      st(reg(R_S0) + 4 * reg(R_S1), ld(reg(R_SP) + NP_ROOTS + 8 * reg(R_T1)));
      reg(R_S1) = kit::add(reg(R_S1), 1);
    }
    reg(R_T1) = kit::add(reg(R_T1), 1);
    goto filter;
  }
  reg(R_V0) = reg(R_S1);
  goto done;
filter_3d:;
  KIT_LABEL(0x0888c228);
  if (reg(R_T1) < 5) {
    if (std::fabs(ld(reg(R_SP) + NP_ROOTS + 8 * reg(R_T1) + 4)) < REAL_ROOT) {
      st(reg(R_S0) + 4 * reg(R_S1), ld(reg(R_SP) + NP_ROOTS + 8 * reg(R_T1)));
      reg(R_S1) = kit::add(reg(R_S1), 1);
    }
    reg(R_T1) = kit::add(reg(R_T1), 1);
    goto filter_3d;
  }
  reg(R_V0) = reg(R_S1);
  goto done;
cubic:
  NEAREST_DOT(11, BB, NP_B, NP_B);
  NEAREST_DOT(12, BC, NP_B, NP_C);
  NEAREST_DOT(13, CC, NP_C, NP_C);
  NEAREST_DOT(14, BE, NP_B, NP_E);
  NEAREST_DOT(15, CE, NP_C, NP_E);
  {
    const u32 sp = reg(R_SP);
    auto dot = [sp](u32 k) { return ld(sp + NP_DOTS + 4 * k); };
    const f32 c[4] = {2.0f * dot(BB), 3.0f * dot(BC), dot(CC) + 2.0f * dot(BE), dot(CE)};
    for (u32 i = 0; i < 4; ++i) st(sp + NP_COEFF + 4 * i, c[i]);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = sp + NP_COEFF;
  }
  KIT_CALL_NOADDR(16, cubic_real_roots);
  goto done;
linear:
  NEAREST_DOT(17, CC, NP_C, NP_C);
  NEAREST_DOT(18, CE, NP_C, NP_E);
  st(reg(R_S0), -ld(reg(R_SP) + NP_DOTS + 4 * CE) / ld(reg(R_SP) + NP_DOTS + 4 * CC));
  reg(R_V0) = 1;
done:;
  KIT_LABEL(0x0888c278);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x0888c27c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}
#undef NEAREST_DOT

// One neighbour's try of camera_path_follow: candidates on segment K of the guide path and, when
// there are any, the progress moved onto it.
#define FOLLOW_NEIGHBOUR(N, K)                                                    \
  reg(R_A0) = reg(R_S5);                                                          \
  reg(R_A1) = reg(R_SP) + 16;                                                     \
  reg(R_A2) = segment(K);                                                         \
  reg(R_A3) = reg(R_S2);                                                          \
  reg(R_T0) = psp_load_u8(reg(R_S1) + PATH_DISTANCE_MODE);                        \
  KIT_CALL_NOADDR(N##1, spline_segment_nearest_params);                           \
  if (reg(R_V0) != 0) {                                                           \
    psp_store_u8(reg(R_S0) + CAMERA_PATH_PROGRESS_SEGMENT, K);                                \
    reg(R_T0) = reg(R_V0);                                                        \
    reg(R_A1) = reg(R_S0);                                                        \
    reg(R_A2) = reg(R_S1) + PATH_GUIDE_KEYS + KEY_SIZE * (K);                     \
    reg(R_A3) = reg(R_SP) + 16;                                                   \
    KIT_CALL_NOADDR(N##2, camera_path_pick_param);                                \
  }

// 0x0888b994 camera_path_follow: a0 passed on (s5), a1 progress (s0), a2 key area (s1), a3
// point (s2) -> v0 0 when the current segment gives no candidate, else 1; the segment moves by
// at most one. 64-byte frame: the candidates +16, ra +60, s0 +56, s1 +52, s2 +48, s3 +44 (the
// segment), s5 +40.
constexpr kit::frame_layout FRAME_OF_CAMERA_PATH_FOLLOW{
    64, {{R_RA, 60}, {R_S0, 56}, {R_S1, 52}, {R_S2, 48}, {R_S3, 44}, {R_S5, 40}}};
KIT_BODY(camera_path_follow) {
  KIT_BEGIN(camera_path_follow);
  KIT_FRAME_OPEN(FRAME_OF_CAMERA_PATH_FOLLOW);
  reg(R_S5) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_A1) = reg(R_S1) + PATH_GUIDE_KEYS;
  reg(R_A2) = psp_load_u8(reg(R_S1) + PATH_KEY_COUNT);
  KIT_CALL_NOADDR(1, spline_fit);
  reg(R_S3) = psp_load_u8(reg(R_S0) + CAMERA_PATH_PROGRESS_SEGMENT);
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = segment(reg(R_S3));
  reg(R_A3) = reg(R_S2);
  reg(R_T0) = psp_load_u8(reg(R_S1) + PATH_DISTANCE_MODE);
  KIT_CALL_NOADDR(2, spline_segment_nearest_params);
  if (reg(R_V0) == 0) {
    psp_store_u32(reg(R_S0) + CAMERA_PATH_PROGRESS_PARAMETER, 0);
    goto done;
  }
  reg(R_T0) = reg(R_V0);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1) + PATH_GUIDE_KEYS + KEY_SIZE * reg(R_S3);
  reg(R_A3) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(3, camera_path_pick_param);
  if (reg(R_V0) == 1 &&
      kit::slt(reg(R_S3), kit::sub(psp_load_u8(reg(R_S1) + PATH_KEY_COUNT), 2))) {
    FOLLOW_NEIGHBOUR(4, reg(R_S3) + 1)
  } else if (reg(R_V0) == static_cast<u32>(-1) && reg(R_S3) != 0) {
    FOLLOW_NEIGHBOUR(5, reg(R_S3) - 1)
  }
  reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef FOLLOW_NEIGHBOUR

// ---- The progress.

// 0x0888a330 camera_path_progress_update: a0 controller, a1 point, a2 0 jump, else approach ->
// v0 1 when the progress moved, 0 without a setup record or when the projection failed.
// 16-byte frame: ra +12.
constexpr kit::frame_layout FRAME_OF_CAMERA_PATH_PROGRESS_UPDATE{16, {{R_RA, 12}}};
KIT_BODY(camera_path_progress_update) {
  KIT_BEGIN(camera_path_progress_update);
  KIT_FRAME_OPEN(FRAME_OF_CAMERA_PATH_PROGRESS_UPDATE);
  {
    const u32 camera = psp_load_u32(CAMERA_PTR), setup = psp_load_u32(camera + CAMERA_ZONE_ENTRY);
    if (setup == 0) {
      reg(R_V0) = 0;
      goto done;
    }
    reg(R_A3) = reg(R_A1);
    reg(R_A1) = camera + CAMERA_PATH_PROGRESS;
    if ((reg(R_A2) & 0xFF) != 0) {
      reg(R_A2) = setup + CAMERA_SETUP_RECORD_KEYS;
      goto approach;
    }
    reg(R_A2) = setup + CAMERA_SETUP_RECORD_KEYS;
  }
  KIT_CALL_NOADDR(1, camera_path_progress_jump);
  goto done;
approach:
  KIT_CALL_NOADDR(2, camera_path_progress_approach);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0888a49c camera_path_progress_jump: a0 controller, a1 progress (s0), a2 key area (s1), a3
// point (s2) -> v0 1 with the progress at the nearest point of the guide path, else 0 with it
// cleared. 32-byte frame: ra +28, s0 +24, s1 +20, s2 +16, s3 +12 (the controller).
constexpr kit::frame_layout FRAME_OF_CAMERA_PATH_PROGRESS_JUMP{
    32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}}};
KIT_BODY(camera_path_progress_jump) {
  KIT_BEGIN(camera_path_progress_jump);
  KIT_FRAME_OPEN(FRAME_OF_CAMERA_PATH_PROGRESS_JUMP);
  reg(R_S3) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(1, camera_path_nearest_segment);
  psp_store_u8(reg(R_S0) + CAMERA_PATH_PROGRESS_SEGMENT, reg(R_V0));
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(2, camera_path_follow);
  if (reg(R_V0) != 0) {
    const u32 p = reg(R_S0);
    st(p + CAMERA_PATH_PROGRESS_FRACTION,
       ld(p + CAMERA_PATH_PROGRESS_PARAMETER) / guide_length(reg(R_S1), psp_load_u8(p + CAMERA_PATH_PROGRESS_SEGMENT)));
    reg(R_V0) = 1;
  } else {
    st(reg(R_S0) + CAMERA_PATH_PROGRESS_FRACTION, 0.0f);
    st(reg(R_S0) + CAMERA_PATH_PROGRESS_PARAMETER, 0.0f);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0888a538 camera_path_progress_approach: a0 controller, a1 progress (s0), a2 key area (s1),
// a3 point (s2) -> v0 1 with the progress moved toward the nearest point by at most 0.5, else 0
// with it unchanged. 48-byte frame: the local progress +16, ra +44, s0 +40, s1 +36, s2 +32, s3
// +28 (the controller).
constexpr kit::frame_layout FRAME_OF_CAMERA_PATH_PROGRESS_APPROACH{
    48, {{R_RA, 44}, {R_S0, 40}, {R_S1, 36}, {R_S2, 32}, {R_S3, 28}}};
KIT_BODY(camera_path_progress_approach) {
  KIT_BEGIN(camera_path_progress_approach);
  KIT_FRAME_OPEN(FRAME_OF_CAMERA_PATH_PROGRESS_APPROACH);
  reg(R_S3) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(1, camera_path_nearest_segment);
  psp_store_u8(reg(R_SP) + 16 + CAMERA_PATH_PROGRESS_SEGMENT, reg(R_V0));
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(2, camera_path_follow);
  if (reg(R_V0) == 0) goto done;
  if (psp_load_u8(reg(R_SP) + 16 + CAMERA_PATH_PROGRESS_SEGMENT) != psp_load_u8(reg(R_S0) + CAMERA_PATH_PROGRESS_SEGMENT)) {
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = psp_load_u8(reg(R_SP) + 16 + CAMERA_PATH_PROGRESS_SEGMENT);
    freg(12) = ld(reg(R_SP) + 16 + CAMERA_PATH_PROGRESS_PARAMETER);
    KIT_CALL_NOADDR(3, camera_path_progress_walk);
  } else {
    const u32 p = reg(R_S0);
    const f32 before = ld(p + CAMERA_PATH_PROGRESS_PARAMETER), wanted = ld(reg(R_SP) + 16 + CAMERA_PATH_PROGRESS_PARAMETER);
    if (before < wanted) {
      st(p + CAMERA_PATH_PROGRESS_PARAMETER, wanted - before <= BUDGET ? wanted : before + BUDGET);
    } else if (before > wanted) {
      st(p + CAMERA_PATH_PROGRESS_PARAMETER, before - wanted <= BUDGET ? wanted : before - BUDGET);
    }
  }
  {
    const u32 p = reg(R_S0);
    st(p + CAMERA_PATH_PROGRESS_FRACTION,
       ld(p + CAMERA_PATH_PROGRESS_PARAMETER) / guide_length(reg(R_S1), psp_load_u8(p + CAMERA_PATH_PROGRESS_SEGMENT)));
    reg(R_V0) = 1;
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0888a388 camera_path_progress_walk: a1 progress, a2 key area, a3 destination segment D,
// f12 destination parameter: the progress walked toward it with a budget of 0.5 in f2, across
// segment borders. Forward and back are entries of their own with the budget in f2.
KIT_ENTRIES(camera_path_progress_walk, inner(0x0888a3a0), inner(0x0888a42c), inner(0x0888a494));
KIT_BODY(camera_path_progress_walk) {
  KIT_BEGIN(camera_path_progress_walk);
  freg(2) = BUDGET;
  if (kit::as_signed(psp_load_u8(reg(R_A1) + CAMERA_PATH_PROGRESS_SEGMENT)) >= kit::as_signed(reg(R_A3))) goto back;
  KIT_LABEL(0x0888a3a0);  // camera_path_walk_forward
  for (;;) {
    const u32 p = reg(R_A1), s = psp_load_u8(p + CAMERA_PATH_PROGRESS_SEGMENT);
    const f32 rest = guide_length(reg(R_A2), s) - ld(p + CAMERA_PATH_PROGRESS_PARAMETER);
    if (!(freg(2) >= rest)) {
      st(p + CAMERA_PATH_PROGRESS_PARAMETER, ld(p + CAMERA_PATH_PROGRESS_PARAMETER) + freg(2));
      goto done;
    }
    psp_store_u8(p + CAMERA_PATH_PROGRESS_SEGMENT, s + 1);
    freg(2) = freg(2) - rest;
    st(p + CAMERA_PATH_PROGRESS_PARAMETER, 0.0f);
    if (!kit::slt(s + 1, reg(R_A3))) break;
  }
  {
    const u32 p = reg(R_A1);
    const f32 at_param = ld(p + CAMERA_PATH_PROGRESS_PARAMETER);
    st(p + CAMERA_PATH_PROGRESS_PARAMETER, freg(12) - at_param <= freg(2) ? freg(12) : at_param + freg(2));
  }
  goto done;
back:;
  KIT_LABEL(0x0888a42c);  // camera_path_walk_back
  for (;;) {
    const u32 p = reg(R_A1), s = psp_load_u8(p + CAMERA_PATH_PROGRESS_SEGMENT);
    const f32 param = ld(p + CAMERA_PATH_PROGRESS_PARAMETER);
    if (!(param <= freg(2))) {
      st(p + CAMERA_PATH_PROGRESS_PARAMETER, param - freg(2));
      goto done;
    }
    psp_store_u8(p + CAMERA_PATH_PROGRESS_SEGMENT, s - 1);
    freg(2) = freg(2) - param;
    st(p + CAMERA_PATH_PROGRESS_PARAMETER, guide_length(reg(R_A2), reg(R_A3)));
    if (!kit::slt(reg(R_A3), s - 1)) break;
  }
  {
    const u32 p = reg(R_A1);
    const f32 at_param = ld(p + CAMERA_PATH_PROGRESS_PARAMETER);
    st(p + CAMERA_PATH_PROGRESS_PARAMETER, at_param - freg(12) <= freg(2) ? freg(12) : at_param - freg(2));
  }
done:;
  KIT_LABEL(0x0888a494);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
