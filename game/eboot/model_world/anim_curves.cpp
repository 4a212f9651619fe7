// Motion data: the cubic Hermite segment, the key search with a per-channel hint, one curve's
// value, a track's curves into a 9-float pose, and poses into 4 x 4 matrices. Only with the CPU
// token.
#include "game/kit/prelude.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/anim_curve.h"
#include "game_records/eboot/anim_key.h"
#include "game_records/eboot/anim_track.h"
#include "game_records/eboot/joint_pose.h"

namespace game::eboot {

using kit::reg;
namespace mm = model_math;

namespace {

f32 key_frame(u32 key) { return static_cast<f32>(static_cast<s16>(psp_load_u16(key + ANIM_KEY_FRAME))); }
f32 key_s16(u32 key, u32 field) { return static_cast<f32>(static_cast<s16>(psp_load_u16(key + field))); }

constexpr f32 TRANSLATION_UNIT = 0.0625f;
const f32 ROTATION_UNIT = std::bit_cast<f32>(0x39C90FDBu);  // pi / 8192

// The pose slot and unit scale of the curve at v.
u32 curve_slot(u32 v) { return psp_load_u32(CURVE_SLOT_TABLE + 4 * psp_load_u16(v + ANIM_CURVE_CHANNEL)); }
f32 curve_unit(u32 v) { return (psp_load_u16(v + ANIM_CURVE_CHANNEL) & 0x38) == 0 ? TRANSLATION_UNIT : ROTATION_UNIT; }

}  // namespace

// 0x08862fe0 hermite_interpolate: f12 t, f13 p0, f14 t0, f15 m0, f16 p1, f17 t1, f18 m1; f0 the
// cubic segment from (t0, p0) with slope m0 to (t1, p1) with slope m1.
KIT_BODY(hermite_interpolate) {
  KIT_ENTER(hermite_interpolate);
  {
    const f32 t = freg(12), p0 = freg(13), t0 = freg(14), m0 = freg(15), p1 = freg(16), t1 = freg(17),
              m1 = freg(18);
    const f32 u = t - t0;
    const f32 d = t1 - t0;
    const f32 r = 1.0f / d;
    const f32 u2 = u * u;
    const f32 a = u2 * r;
    const f32 r2 = r * r;
    const f32 b = u2 * u * r2;
    const f32 c2 = 2.0f * b * r;
    const f32 c3 = 3.0f * u2 * r2;
    freg(0) = p0 * ((1.0f + c2) - c3) + p1 * (c3 - c2) + m0 * (((b - a) - a) + u) + m1 * (b - a);
  }
  KIT_RETURN();
}

// 0x08863668 anim_curve_key_find: a1 curve, a2 and a3 where the first and second key go, t0
// the hint, f12 the frame; v0 the index of the first key (signed 16-bit).
KIT_BODY(anim_curve_key_find) {
  KIT_ENTER(anim_curve_key_find);
  {
    const u32 keys = reg(R_A1) + ANIM_CURVE_FIRST_KEY;
    const u32 n = psp_load_u32(reg(R_A1) + ANIM_CURVE_KEY_COUNT);
    const f32 f = freg(12);
    psp_store_u32(reg(R_A2), 0);
    psp_store_u32(reg(R_A3), 0);
    u32 first = 0, second = 0, index = 0;
    if (f <= key_frame(keys) || n == 1) {
      first = keys;
    } else if (f >= key_frame(keys + ANIM_KEY_SIZE * (n - 1))) {
      first = keys + ANIM_KEY_SIZE * (n - 1);
      index = n - 1;
    } else {
      u32 i = reg(R_T0);
      if (kit::slt(i, 0) != 0) i = 0;
      if (i >= n) i = n - 1;
      for (;;) {
        const f32 fi = key_frame(keys + ANIM_KEY_SIZE * i);
        if (fi == f) {
          first = keys + ANIM_KEY_SIZE * i;
          break;
        }
        if (fi < f && f < key_frame(keys + ANIM_KEY_SIZE * (i + 1))) {
          first = keys + ANIM_KEY_SIZE * i;
          second = first + ANIM_KEY_SIZE;
          break;
        }
        i = fi < f ? i + 1 : i - 1;
      }
      index = i;
    }
    psp_store_u32(reg(R_A2), first);
    psp_store_u32(reg(R_A3), second);
    reg(R_V0) = kit::sext16(index);
  }
  KIT_RETURN();
}

// 0x088630d0 anim_curve_evaluate: a0 owner (passed on), a1 curve, a2 the slot's hint halfword,
// f12 frame; f0 the value in curve units, the found key stored back as the hint. The hint
// address in s0 and the frame in f20 across the search; the keys found at sp+16 and sp+20.
constexpr kit::frame_layout FRAME_OF_ANIM_CURVE_EVALUATE{32, {{R_S0, 0}, {R_RA, 12}}};
KIT_BODY(anim_curve_evaluate) {
  KIT_BEGIN(anim_curve_evaluate);
  KIT_FRAME_OPEN(FRAME_OF_ANIM_CURVE_EVALUATE);
  psp_store_float(reg(R_SP) + 8, freg(20));
  reg(R_S0) = reg(R_A2);
  freg(20) = freg(12);
  reg(R_T0) = kit::sext16(psp_load_u16(reg(R_A2)));
  reg(R_A2) = reg(R_SP) + 16;
  reg(R_A3) = reg(R_SP) + 20;
  KIT_CALL_NOADDR(1, anim_curve_key_find);
  psp_store_u16(reg(R_S0), reg(R_V0));
  {
    const u32 first = psp_load_u32(reg(R_SP) + 16), second = psp_load_u32(reg(R_SP) + 20);
    if (second == 0) {
      freg(0) = key_s16(first, ANIM_KEY_VALUE);
    } else {
      freg(12) = freg(20);
      freg(13) = key_s16(first, ANIM_KEY_VALUE);
      freg(14) = key_s16(first, ANIM_KEY_FRAME);
      freg(15) = key_s16(first, ANIM_KEY_OUT_SLOPE);
      freg(16) = key_s16(second, ANIM_KEY_VALUE);
      freg(17) = key_s16(second, ANIM_KEY_FRAME);
      freg(18) = key_s16(second, ANIM_KEY_IN_SLOPE);
    }
  }
  if (psp_load_u32(reg(R_SP) + 20) != 0) KIT_CALL_NOADDR(2, hermite_interpolate);
  freg(20) = psp_load_float(reg(R_SP) + 8);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886364c anim_curve_last_key_frame: a1 curve; f0 and v0 the frame of its last key.
KIT_BODY(anim_curve_last_key_frame) {
  KIT_ENTER(anim_curve_last_key_frame);
  {
    const u32 n = psp_load_u32(reg(R_A1) + ANIM_CURVE_KEY_COUNT);
    reg(R_V0) = kit::sext16(psp_load_u16(reg(R_A1) + ANIM_CURVE_FIRST_KEY + ANIM_KEY_SIZE * (n - 1) + ANIM_KEY_FRAME));  // the last key's frame
    freg(0) = static_cast<f32>(static_cast<s32>(reg(R_V0)));
  }
  KIT_RETURN();
}

// The curve loop of the two pose routines: owner in s0, pose in s1, hints in s3, the current
// curve in s4 and the count done in s5; FRAME sets f12 for each curve.
#define ANIM_TRACK_CURVES(N, FRAME)                                                              \
  do {                                                                                           \
    const u32 track = psp_load_u32(reg(R_S0) + JOINT_POSE_TRACK);                                      \
    if (track == 0 || (psp_load_u32(track + ANIM_TRACK_MASK) & 0x1FF) == 0 ||                        \
        psp_load_u32(track + ANIM_TRACK_CURVE_COUNT) == 0) {                                          \
      break;                                                                                     \
    }                                                                                            \
    reg(R_S4) = track + ANIM_TRACK_FIRST_CURVE;                                                       \
    reg(R_S5) = 0;                                                                               \
    while (reg(R_S5) < psp_load_u32(psp_load_u32(reg(R_S0) + JOINT_POSE_TRACK) + ANIM_TRACK_CURVE_COUNT)) { \
      reg(R_A0) = reg(R_S0);                                                                     \
      reg(R_A1) = reg(R_S4);                                                                     \
      reg(R_A2) = reg(R_S3) + 2 * curve_slot(reg(R_S4));                                         \
      FRAME;                                                                                     \
      KIT_CALL_NOADDR(N, anim_curve_evaluate);                                                   \
      psp_store_float(reg(R_S1) + 4 * curve_slot(reg(R_S4)), freg(0) * curve_unit(reg(R_S4)));   \
      reg(R_S4) += psp_load_u32(reg(R_S4) + ANIM_CURVE_SIZE);                                         \
      reg(R_S5) += 1;                                                                            \
    }                                                                                            \
  } while (0)

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_S0_S1_S2_S3_S4_S5_RA{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_RA, 28}}};

// 0x08863198 anim_track_pose_at: a0 JointPose (its track at +100), a1 pose, a2 frame (unsigned
// integer), a3 hints; the track's curves into the pose; v0 = 1. The frame in s2.
KIT_BODY(anim_track_pose_at) {
  KIT_BEGIN(anim_track_pose_at);
  KIT_FRAME_OPEN(FRAME32_S0_S1_S2_S3_S4_S5_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  ANIM_TRACK_CURVES(1, freg(12) = static_cast<f32>(reg(R_S2)));
  reg(R_V0) = 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088633cc anim_track_pose_matrix_at: a0 JointPose, a1 default pose, a2 pose, a3 matrix, t0
// hints, f12 frame; the pose from the defaults and the track, then M = S Rx Ry Rz with the
// translation. The matrix in s2, the frame in f20.
KIT_BODY(anim_track_pose_matrix_at) {
  KIT_BEGIN(anim_track_pose_matrix_at);
  KIT_FRAME_OPEN(FRAME32_S0_S1_S2_S3_S4_S5_RA);
  psp_store_float(reg(R_SP) + 24, freg(20));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = reg(R_T0);
  freg(20) = freg(12);
  for (u32 i = 0; i < 9; ++i) psp_store_u32(reg(R_S1) + 4 * i, psp_load_u32(reg(R_A1) + 4 * i));
  ANIM_TRACK_CURVES(1, freg(12) = freg(20));
  {
    const u32 p = reg(R_S1);
    mm::mat4 m = mm::scale(psp_load_float(p), psp_load_float(p + 4), psp_load_float(p + 8));
    m = mm::mul(m, mm::rot_x(psp_load_float(p + 12)));
    m = mm::mul(m, mm::rot_y(psp_load_float(p + 16)));
    m = mm::mul(m, mm::rot_z(psp_load_float(p + 20)));
    for (u32 k = 0; k < 3; ++k) m.at(3, k) = psp_load_float(p + 24 + 4 * k);
    mm::store(reg(R_S2), m);
  }
  freg(20) = psp_load_float(reg(R_SP) + 24);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef ANIM_TRACK_CURVES

// 0x088632d8 pose_matrix_build_rt: a1 matrix, a2 pose; M = Rx Ry Rz with the translation, no
// scale.
KIT_BODY(pose_matrix_build_rt) {
  KIT_ENTER(pose_matrix_build_rt);
  {
    const u32 p = reg(R_A2);
    const f32 x = psp_load_float(p + 12), y = psp_load_float(p + 16), z = psp_load_float(p + 20);
    const f32 sx = mm::sin(x), cx = mm::cos(x), sy = mm::sin(y), cy = mm::cos(y), sz = mm::sin(z), cz = mm::cos(z);
    mm::mat4 m;
    const f32 rows[16] = {cy * cz, cy * sz, -sy, 0.0f,
                          sx * sy * cz - cx * sz, cx * cz + sx * sy * sz, sx * cy, 0.0f,
                          cx * sy * cz + sx * sz, cx * sy * sz - sx * cz, cx * cy, 0.0f,
                          psp_load_float(p + 24), psp_load_float(p + 28), psp_load_float(p + 32), 1.0f};
    for (u32 i = 0; i < 16; ++i) m.m[i] = rows[i];
    mm::store(reg(R_A1), m);
  }
  KIT_RETURN();
}

}  // namespace game::eboot
