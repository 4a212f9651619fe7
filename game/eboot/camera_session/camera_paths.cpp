// The camera's rails: cubic splines fitted through a setup record's keys into the shared segment
// table, their evaluation, the tracking of a point along the guide path (nearest key, stationary
// distances of a segment, the parameter picked), the progress kept in the Camera, and the setup
// values the path camera reads. Only with the CPU token.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/camera_path_progress.h"

#include <cmath>

#include "game/eboot/camera_session/camera_controller.h"
#include "game/eboot/camera_session/camera_maths.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"

namespace game::eboot {
namespace {

using namespace camera_maths;


constexpr u32 SEGMENT_SIZE = 64;
constexpr u32 KEY_SIZE = 16;
constexpr u32 KEY_LENGTH = 12;                    // f32 h of a CameraPathKey
// Offsets from the key area P = setup + 32.
constexpr u32 PATH_GUIDE_KEYS = 256;
constexpr u32 PATH_KEY_VALUES = 512;
constexpr u32 PATH_KEY_ANGLES = 576;
constexpr u32 PATH_KEY_COUNT = 608;
constexpr u32 PATH_DISTANCE_MODE = 609;
// Offsets from the setup record.

u32 segment(u32 k) { return SPLINE_SEGMENT_TABLE + SEGMENT_SIZE * k; }

// 3 (p_{i+1} - p_i) as the right-hand side of a tangent row, per axis.
f32 axis(u32 key, u32 a) { return ld(key + 4 * a); }

}  // namespace

// ---- Splines.

// 0x0888c3ac spline_fit: a1 first key (s0), a2 key count (s1). Tangents through three
// tridiagonal solves, then record i of the segment table from keys i and i + 1. 640-byte frame:
// A +0, B +64, C +128, D per axis +192/+256/+320, m per axis +384/+448/+512; ra +636, s0 +632,
// s1 +628, s2 +624 (the row or segment), s3 +620 (the axis), f20 +616 (1 / h).
constexpr kit::frame_layout SPLINE_FIT_FRAME{640, {{R_RA, 636}, {R_S0, 632}, {R_S1, 628}, {R_S2, 624}, {R_S3, 620}}};
KIT_ENTRIES(spline_fit, inner(0x0888c454), inner(0x0888c510), inner(0x0888c5f4), inner(0x0888c76c));
KIT_BODY(spline_fit) {
  KIT_BEGIN(spline_fit);
  KIT_FRAME_OPEN(SPLINE_FIT_FRAME);
  st(reg(R_SP) + 616, freg(20));
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  {
    const u32 sp = reg(R_SP), p = reg(R_S0);
    const f32 h0 = ld(p + KEY_LENGTH);
    st(sp + 0, 0.0f);
    st(sp + 64, 2.0f * h0);
    st(sp + 128, h0);
    for (u32 a = 0; a < 3; ++a) st(sp + 192 + 64 * a, 3.0f * (axis(p + KEY_SIZE, a) - axis(p, a)));
  }
  reg(R_S2) = 1;
middle_rows:;
  KIT_LABEL(0x0888c454);
  if (kit::as_signed(reg(R_S2)) < kit::as_signed(kit::sub(reg(R_S1), 1))) {
    const u32 sp = reg(R_SP), i = reg(R_S2), key = reg(R_S0) + KEY_SIZE * i;
    const f32 h_before = ld(key - KEY_SIZE + KEY_LENGTH), h = ld(key + KEY_LENGTH);
    st(sp + 4 * i, h);
    st(sp + 64 + 4 * i, 2.0f * (h_before + h));
    st(sp + 128 + 4 * i, h_before);
    for (u32 a = 0; a < 3; ++a)
      st(sp + 192 + 64 * a + 4 * i, 3.0f * ((axis(key + KEY_SIZE, a) - axis(key, a)) * h_before / h +
                                             (axis(key, a) - axis(key - KEY_SIZE, a)) * h / h_before));
    reg(R_S2) = kit::add(reg(R_S2), 1);
    goto middle_rows;
  }
  KIT_LABEL(0x0888c510);
  {
    const u32 sp = reg(R_SP), last = kit::sub(reg(R_S1), 1), key = reg(R_S0) + KEY_SIZE * last;
    const f32 h = ld(key - KEY_SIZE + KEY_LENGTH);
    st(sp + 4 * last, h);
    st(sp + 64 + 4 * last, 2.0f * h);
    st(sp + 128 + 4 * last, 0.0f);
    for (u32 a = 0; a < 3; ++a) st(sp + 192 + 64 * a + 4 * last, 3.0f * (axis(key, a) - axis(key - KEY_SIZE, a)));
  }
  reg(R_S3) = 0;
solve:
  reg(R_A1) = reg(R_SP) + 384 + 64 * reg(R_S3);
  reg(R_A2) = reg(R_SP);
  reg(R_A3) = reg(R_SP) + 64;
  reg(R_T0) = reg(R_SP) + 128;
  reg(R_T1) = reg(R_SP) + 192 + 64 * reg(R_S3);
  reg(R_T2) = reg(R_S1);
  KIT_CALL_NOADDR(1, tridiagonal_solve);
  reg(R_S3) = kit::add(reg(R_S3), 1);
  if (reg(R_S3) < 3) goto solve;
  reg(R_S2) = 0;
coefficients:;
  KIT_LABEL(0x0888c5f4);
  if (kit::as_signed(reg(R_S2)) >= kit::as_signed(kit::sub(reg(R_S1), 1))) goto done;
  freg(12) = ld(reg(R_S0) + KEY_SIZE * reg(R_S2) + KEY_LENGTH);
  freg(20) = 1.0f / freg(12);
  freg(13) = 3.0f;
  KIT_CALL_NOADDR(2, powf_vfpu);
  {
    const u32 sp = reg(R_SP), i = reg(R_S2), key = reg(R_S0) + KEY_SIZE * i, out = segment(i);
    const f32 inv = freg(20), inv_cube = 1.0f / freg(0);
    for (u32 a = 0; a < 3; ++a) {
      const f32 p0 = axis(key, a), p1 = axis(key + KEY_SIZE, a);
      const f32 m0 = ld(sp + 384 + 64 * a + 4 * i), m1 = ld(sp + 384 + 64 * a + 4 * i + 4);
      st(out + 4 * a, 2.0f * (p0 - p1) * inv_cube + (m0 + m1) * (inv * inv));
      st(out + 16 + 4 * a, 3.0f * (p1 - p0) * (inv * inv) - (2.0f * m0 + m1) * inv);
      st(out + 32 + 4 * a, m0);
      st(out + 48 + 4 * a, p0);
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
  }
  goto coefficients;
done:;
  KIT_LABEL(0x0888c76c);
  freg(20) = ld(reg(R_SP) + 616);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0888c794 tridiagonal_solve: a1 x, a2 A, a3 B, t0 C, t1 D, t2 n (arrays of f32). The Thomas
// algorithm; a zero pivot gives the factor 0 instead of dividing. Ours: the factors gamma in a
// 256-byte frame, the row in t3, the pivot's reciprocal in f1.
constexpr kit::frame_layout TRIDIAGONAL_SOLVE_FRAME{256, {}};
KIT_ENTRIES(tridiagonal_solve, inner(0x0888c7f8), inner(0x0888c864), inner(0x0888c8f8), inner(0x0888c9b0),
            inner(0x0888c9c8), inner(0x0888c9f0));
KIT_BODY(tridiagonal_solve) {
  KIT_BEGIN(tridiagonal_solve);
  KIT_FRAME_OPEN(TRIDIAGONAL_SOLVE_FRAME);
  {
    const f32 b0 = ld(reg(R_A3));
    freg(1) = b0 == 0.0f ? 0.0f : 1.0f / b0;
    st(reg(R_A1), ld(reg(R_T1)) * freg(1));
  }
  reg(R_T3) = 1;
forward:;
  KIT_LABEL(0x0888c7f8);
  if (kit::as_signed(reg(R_T3)) < kit::as_signed(reg(R_T2))) {
    const u32 i = reg(R_T3), sp = reg(R_SP);
    const f32 gamma = ld(reg(R_T0) + 4 * (i - 1)) * freg(1);
    st(sp + 4 * (i - 1), gamma);
    const f32 beta = ld(reg(R_A3) + 4 * i) - gamma * ld(reg(R_A2) + 4 * i);
    freg(1) = beta == 0.0f ? 0.0f : 1.0f / beta;
    st(reg(R_A1) + 4 * i, (ld(reg(R_T1) + 4 * i) - ld(reg(R_A1) + 4 * (i - 1)) * ld(reg(R_A2) + 4 * i)) * freg(1));
    reg(R_T3) = kit::add(reg(R_T3), 1);
    goto forward;
  }
  KIT_LABEL(0x0888c864);
  reg(R_T3) = kit::sub(reg(R_T2), 2);
  // Eight rows a pass while they last, then one a pass: the plain loop's results.
eight:;
  KIT_LABEL(0x0888c8f8);
  if (kit::as_signed(reg(R_T3)) >= 7) {
    for (u32 r = 0; r < 8; ++r) {
      const u32 i = kit::sub(reg(R_T3), r);
      st(reg(R_A1) + 4 * i, ld(reg(R_A1) + 4 * i) - ld(reg(R_SP) + 4 * i) * ld(reg(R_A1) + 4 * i + 4));
    }
    reg(R_T3) = kit::sub(reg(R_T3), 8);
    goto eight;
  }
  KIT_LABEL(0x0888c9b0);
one:;
  KIT_LABEL(0x0888c9c8);
  if (kit::as_signed(reg(R_T3)) >= 0) {
    const u32 i = reg(R_T3);
    st(reg(R_A1) + 4 * i, ld(reg(R_A1) + 4 * i) - ld(reg(R_SP) + 4 * i) * ld(reg(R_A1) + 4 * i + 4));
    reg(R_T3) = kit::sub(reg(R_T3), 1);
    goto one;
  }
  KIT_LABEL(0x0888c9f0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0888b600 vec4_cubic_eval: a1 output, a2 SplineSegment, f12 t: ((a t + b) t + c) t + d on all
// four components, the sums through vec4_add. 32-byte frame: ra +28, s0 +24 (the output), s1 +20
// (the segment), f20 +16 (t).
constexpr kit::frame_layout FRAME_OF_VEC4_CUBIC_EVAL{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}}};
KIT_BODY(vec4_cubic_eval) {
  KIT_BEGIN(vec4_cubic_eval);
  KIT_FRAME_OPEN(FRAME_OF_VEC4_CUBIC_EVAL);
  st(reg(R_SP) + 16, freg(20));
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  freg(20) = freg(12);
  for (u32 i = 0; i < 4; ++i) st(reg(R_S0) + 4 * i, ld(reg(R_S1) + 4 * i) * freg(20));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1) + 16;
  KIT_CALL_NOADDR(1, vec4_add);
  for (u32 i = 0; i < 4; ++i) st(reg(R_S0) + 4 * i, ld(reg(R_S0) + 4 * i) * freg(20));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1) + CAMERA_SETUP_RECORD_KEYS;
  KIT_CALL_NOADDR(2, vec4_add);
  for (u32 i = 0; i < 4; ++i) st(reg(R_S0) + 4 * i, ld(reg(R_S0) + 4 * i) * freg(20));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1) + CAMERA_SETUP_RECORD_FIXED_POINT + 4;
  KIT_CALL_NOADDR(3, vec4_add);
  freg(20) = ld(reg(R_SP) + 16);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0888b7fc camera_path_eye_point: a1 output (s0), a2 setup record (s1): the eye rail fitted,
// evaluated at the progress's segment and fraction. 16-byte frame: ra +12, s0 +8, s1 +4.
constexpr kit::frame_layout FRAME_OF_CAMERA_PATH_EYE_POINT{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(camera_path_eye_point) {
  KIT_BEGIN(camera_path_eye_point);
  KIT_FRAME_OPEN(FRAME_OF_CAMERA_PATH_EYE_POINT);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_A1) = reg(R_S1) + CAMERA_SETUP_RECORD_KEYS;
  reg(R_A2) = psp_load_u8(reg(R_S1) + CAMERA_SETUP_RECORD_KEY_COUNT);
  KIT_CALL_NOADDR(1, spline_fit);
  {
    const u32 k = psp_load_u8(camera() + CAMERA_PATH_PROGRESS + CAMERA_PATH_PROGRESS_SEGMENT);
    freg(12) = ld(reg(R_S1) + CAMERA_SETUP_RECORD_KEYS + KEY_SIZE * k + KEY_LENGTH) *
               ld(camera() + CAMERA_PATH_PROGRESS + CAMERA_PATH_PROGRESS_FRACTION);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = segment(k);
  }
  KIT_CALL_NOADDR(2, vec4_cubic_eval);
  KIT_FRAME_RETURN();
  KIT_END();
}

// ---- Setup values.

// 0x0888b6ac camera_path_anchor_point: a1 output, a2 setup record, a3 input point. The anchor
// by its mode (the input, in the focus actor's frame, off its position), then the kept axes.
// 32-byte frame: ra +28, s0 +24 (the output), s1 +20 (the record), s2 +16 (the input); the
// offset vector +0.
constexpr kit::frame_layout FRAME_OF_CAMERA_PATH_ANCHOR_POINT{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}}};
KIT_ENTRIES(camera_path_anchor_point, inner(0x0888b714), inner(0x0888b724), inner(0x0888b76c),
            inner(0x0888b778), inner(0x0888b788), inner(0x0888b7b0), inner(0x0888b7b4));
KIT_BODY(camera_path_anchor_point) {
  KIT_BEGIN(camera_path_anchor_point);
  KIT_FRAME_OPEN(FRAME_OF_CAMERA_PATH_ANCHOR_POINT);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  {
    const u32 mode = psp_load_u8(reg(R_S1) + CAMERA_SETUP_RECORD_ANCHOR_MODE);
    if (mode == 0) {
      copy_quad(reg(R_S0), reg(R_S2));
      goto keep;
    }
    if (mode == 2) goto world;
    if (mode != 1) goto keep;
  }
  KIT_LABEL(0x0888b714);
  psp_store_u32(reg(R_SP) + 12, 0);
  KIT_LABEL(0x0888b724);  // in the focus actor's model frame, w = 0
  {
    const u32 a = psp_load_u32(camera() + CAMERA_FOCUS_ACTOR), out = reg(R_S0);
    const Vec3 v = load3(reg(R_S1) + CAMERA_SETUP_RECORD_LOCAL_ANCHOR);
    for (u32 i = 0; i < 3; ++i)
      st(out + 4 * i, v.x * ld(a + 16 + 4 * i) + v.y * ld(a + 32 + 4 * i) + v.z * ld(a + 48 + 4 * i) +
                          ld(a + 64 + 4 * i));
    st(out + 12, 0.0f);
  }
  goto keep;
world:;
  KIT_LABEL(0x0888b76c);  // off the focus actor's position
  copy_words(reg(R_SP), reg(R_S1) + CAMERA_SETUP_RECORD_WORLD_ANCHOR, 3);
  KIT_LABEL(0x0888b778);
  psp_store_u32(reg(R_SP) + 12, 0);
  KIT_LABEL(0x0888b788);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u32(camera() + CAMERA_FOCUS_ACTOR) + GAME_ACTOR_POSITION;
  reg(R_A2) = reg(R_SP);
  KIT_CALL_NOADDR(1, vec4_add);
keep:;
  KIT_LABEL(0x0888b7b0);
  {
    const u32 keep = psp_load_u8(reg(R_S1) + CAMERA_SETUP_RECORD_AXIS_KEEP), out = reg(R_S0), in = reg(R_S2);
    if (keep == 1) {
      psp_store_u32(out, psp_load_u32(in));
      psp_store_u32(out + 8, psp_load_u32(in + 8));
    } else if (keep == 0) {
      psp_store_u32(out + 4, psp_load_u32(in + 4));
    }
  }
  KIT_LABEL(0x0888b7b4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0888c294 range_map_clamped: a1 record (x0 +8, x1 +12, y0 +16, y1 +20), f12 x -> f0.
KIT_BODY(range_map_clamped) {
  KIT_ENTER(range_map_clamped);
  const u32 r = reg(R_A1);
  const f32 x = freg(12), x0 = ld(r + 8), x1 = ld(r + 12), y0 = ld(r + 16), y1 = ld(r + 20);
  if (x <= x0) {
    freg(0) = y0;
  } else if (x >= x1) {
    freg(0) = y1;
  } else if (x0 == x1) {
    freg(0) = (y0 + y1) * 0.5f;
  } else {
    freg(0) = y0 + (x - x0) * (y1 - y0) / (x1 - x0);
  }
  KIT_RETURN();
}

// 0x0888c318 path_key_float_lerp: a1 key area, a2 key i, f12 fraction -> f0.
KIT_BODY(path_key_float_lerp) {
  KIT_ENTER(path_key_float_lerp);
  const u32 v = reg(R_A1) + PATH_KEY_VALUES + 4 * reg(R_A2);
  const f32 f = freg(12);
  freg(0) = ld(v) * (1.0f - f) + ld(v + 4) * f;
  KIT_RETURN();
}

// 0x0888c344 path_key_angle_lerp: a1 key area, a2 key i, f12 fraction -> v0 the s16 angle
// between keys i and i + 1 (plain integers, no short way), f0 the same in radians.
KIT_BODY(path_key_angle_lerp) {
  KIT_ENTER(path_key_angle_lerp);
  const u32 p = reg(R_A1) + PATH_KEY_ANGLES + 2 * reg(R_A2);
  const u32 a = kit::sext16(psp_load_u16(p)), b = kit::sext16(psp_load_u16(p + 2));
  const u32 g = kit::trunc_w(freg(12) * 65536.0f);
  const u32 product = kit::mul(kit::sub(b, a), g);
  reg(R_V0) = kit::sext16(kit::add(a, kit::sext16(product >> 16)));
  freg(0) = static_cast<f32>(kit::as_signed(reg(R_V0))) * ANGLE_TO_RADIANS;
  KIT_RETURN();
}

}  // namespace game::eboot
