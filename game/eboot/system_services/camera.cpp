// Camera routines of the system core: the follow-camera checks (facing, looking down at the
// actor, the tilt that keeps its upper body in view, the held camera request) and the camera
// move's point conversion and A-to-B copy.
#include "game/kit/prelude.h"

#include <bit>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/camera_oscillator.h"
#include "game/eboot/system_services/camera.h"
#include "game/eboot/system_services/vfpu_inline.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

constexpr u32 ACTOR_CAMERA_QUERY = 0x09a6f6b0;  // game task code
constexpr u32 JOINT_UPPER_BODY = 20;
constexpr u32 JOINT_LOWER = 2;
constexpr f32 HALF_SCREEN = 136.0f;
constexpr u32 POINT_SCALE_BITS = 0x39800000;  // 1/4096

u32 followed_actor() { return psp_load_u32(psp_load_u32(CAMERA_PTR) + CAMERA_FOCUS_ACTOR); }
f32 ld(u32 a) { return psp_load_float(a); }

struct Vec3 {
  f32 x, y, z;
};
Vec3 load3(u32 a) { return {ld(a), ld(a + 4), ld(a + 8)}; }
void store3(u32 a, Vec3 v) {
  psp_store_float(a, v.x);
  psp_store_float(a + 4, v.y);
  psp_store_float(a + 8, v.z);
}
Vec3 sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
f32 dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// The tilt's VFPU work. The game's own registers for it are not known; these are ours: the
// vector in C000 (S000, S001, S002), its squared length in S010, the inline atan2's scalar in
// S000. No prefixes.
constexpr u32 S000 = 0x00, S001 = 0x20, S002 = 0x40, S010 = 0x01, C000 = 0x00;
using vfpu_inline::VRSQ;

void mtv(u32 r, f32 x) { psp_vfpu_write_reg(r, std::bit_cast<u32>(x)); }
f32 mfv(u32 r) { return std::bit_cast<f32>(psp_vfpu_read_reg(r)); }

// v scaled by the reciprocal square root of v . v: vdot.t S010, C000, C000; vrsq.s S010, S010;
// vscl.t C000, C000, S010.
Vec3 normalised(Vec3 v) {
  mtv(S000, v.x);
  mtv(S001, v.y);
  mtv(S002, v.z);
  psp_vfpu_vdot(S010, C000, C000, 3);
  psp_vfpu_vunary(VRSQ, S010, S010, 1);
  psp_vfpu_vscl(C000, C000, S010, 3);
  return {mfv(S000), mfv(S001), mfv(S002)};
}

// x*r0 + y*r1 + z*r2 with the rows of the guest matrix at m.
Vec3 rotate(u32 m, Vec3 v) {
  const Vec3 r0 = load3(m), r1 = load3(m + 16), r2 = load3(m + 32);
  return {v.x * r0.x + v.y * r1.x + v.z * r2.x, v.x * r0.y + v.y * r1.y + v.z * r2.y,
          v.x * r0.z + v.y * r1.z + v.z * r2.z};
}
// The same by the inverse of the orthonormal view matrix at m (its transpose).
Vec3 rotate_inverse(u32 m, Vec3 v) { return {dot(v, load3(m)), dot(v, load3(m + 16)), dot(v, load3(m + 32))}; }

// x*r0 + y*r1 + z*r2 + translation; w becomes 0.
void transform_point(u32 m, u32 dest) {
  const Vec3 p = rotate(m, load3(dest));
  const Vec3 t = load3(m + 48);
  store3(dest, {p.x + t.x, p.y + t.y, p.z + t.z});
  psp_store_float(dest + 12, 0.0f);
}

}  // namespace

// 0x0888fce4 follow_camera_facing: a0 = CameraFollow; v0 = 1 when the actor turned less than a
// quarter turn from the camera's yaw (or the override is set).
KIT_BODY(follow_camera_facing) {
  KIT_ENTER(follow_camera_facing);
  if (psp_load_u8(reg(R_A0) + FOLLOW_CAMERA_HOLD) != 0) {
    reg(R_V0) = 1;
    KIT_RETURN();
  }
  const u32 d = (psp_load_u32(followed_actor() + GAME_ACTOR_YAW) - psp_load_u16(reg(R_A0) + FOLLOW_CAMERA_HEADING_GOAL)) & 0xFFFF;
  reg(R_V0) = (d < 0x4000 || d >= 0xC001) ? 1 : 0;
  KIT_RETURN();
}

// 0x0888facc follow_camera_looks_down: a0 = camera view (s0), a1 = work vector (s1); v0 = 1 or 0.
// 48-byte frame: ra +44, s1 +40, s0 +36.
constexpr kit::frame_layout FRAME_OF_FOLLOW_CAMERA_LOOKS_DOWN{48, {{R_RA, 44}, {R_S1, 40}, {R_S0, 36}}};
KIT_BODY(follow_camera_looks_down) {
  KIT_BEGIN(follow_camera_looks_down);
  KIT_FRAME_OPEN(FRAME_OF_FOLLOW_CAMERA_LOOKS_DOWN);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = followed_actor();
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = JOINT_UPPER_BODY;
  KIT_CALL_NOADDR(1, model_joint_position_get);
  reg(R_V0) = 0;
  if (ld(reg(R_S1) + 4) < ld(reg(R_S0) + CAMERA_CONTROLLER_EYE + 4)) {
    if (dot(sub(load3(reg(R_S1)), load3(reg(R_S0))), load3(reg(R_S0) + CAMERA_CONTROLLER_DIRECTION)) > 0.0f) {
      reg(R_V0) = 1;
    } else {
      reg(R_A0) = followed_actor();
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = JOINT_LOWER;
      KIT_CALL_NOADDR(2, model_joint_position_get);
      reg(R_V0) =
          dot(sub(load3(reg(R_S1)), load3(reg(R_S0))), load3(reg(R_S0) + CAMERA_CONTROLLER_DIRECTION)) > 0.0f ? 1 : 0;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0888f6a0 follow_camera_tilt: a0 = CameraFollow (s0). 304-byte frame: ra +300, s0 +296, f20
// +292; the joint J +0, the view matrix +16, N +96, T +112, the axis +128, the quaternion +144,
// the rotation matrix +160. f20 holds the arc cosine across the arc sine's call.
constexpr kit::frame_layout FRAME_OF_FOLLOW_CAMERA_TILT{304, {{R_RA, 300}, {R_S0, 296}}};
KIT_BODY(follow_camera_tilt) {
  KIT_BEGIN(follow_camera_tilt);
  KIT_FRAME_OPEN(FRAME_OF_FOLLOW_CAMERA_TILT);
  psp_store_float(reg(R_SP) + 292, guest_regs.f[20]);
  reg(R_S0) = reg(R_A0);
  store3(reg(R_S0) + CAMERA_CONTROLLER_DIRECTION,
         sub(load3(reg(R_S0) + CAMERA_CONTROLLER_TARGET), load3(reg(R_S0) + CAMERA_CONTROLLER_EYE)));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + 0;
  KIT_CALL_NOADDR(1, follow_camera_looks_down);
  if (reg(R_V0) != 1) goto done;
  reg(R_A0) = reg(R_S0) + CAMERA_CONTROLLER_UP;
  reg(R_A1) = reg(R_S0) + CAMERA_CONTROLLER_EYE;
  reg(R_A2) = reg(R_S0) + CAMERA_CONTROLLER_TARGET;
  guest_regs.f[12] = ld(reg(R_S0) + CAMERA_CONTROLLER_ROLL);
  KIT_CALL_NOADDR(2, camera_up_from_roll);
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A1) = reg(R_S0) + CAMERA_CONTROLLER_EYE;
  reg(R_A2) = reg(R_S0) + CAMERA_CONTROLLER_TARGET;
  reg(R_A3) = reg(R_S0) + CAMERA_CONTROLLER_UP;
  KIT_CALL_NOADDR(3, view_matrix_look_at);
  guest_regs.f[12] = 0.5f * ld(reg(R_S0) + CAMERA_CONTROLLER_FOV);
  KIT_CALL_NOADDR(4, acosf_vfpu);
  guest_regs.f[20] = guest_regs.f[0];
  guest_regs.f[12] = 0.5f * ld(reg(R_S0) + CAMERA_CONTROLLER_FOV);
  KIT_CALL_NOADDR(5, asinf_vfpu);
  {
    const f32 f = HALF_SCREEN * guest_regs.f[20] / guest_regs.f[0];
    const u32 view = reg(R_SP) + 16;
    // The normal and the direction of the view's lower edge, in world space.
    const Vec3 n = normalised(rotate_inverse(view, {0.0f, -f, HALF_SCREEN}));
    const Vec3 t = normalised(rotate_inverse(view, {0.0f, -HALF_SCREEN, -f}));
    store3(reg(R_SP) + 96, n);
    store3(reg(R_SP) + 112, t);
    const Vec3 d = sub(load3(reg(R_SP) + 0), load3(reg(R_S0) + CAMERA_CONTROLLER_EYE));
    const f32 e1 = dot(d, n);
    if (!(e1 > 0.0f)) goto done;  // joint 20 is inside the view
    const f32 e2 = dot(d, t);
    store3(reg(R_SP) + 128, cross(t, n));
    guest_regs.f[12] = vfpu_inline::atan2(e1, e2);
  }
  reg(R_A0) = reg(R_SP) + 144;
  reg(R_A1) = reg(R_SP) + 128;
  KIT_CALL_NOADDR(6, quat_from_axis_angle);
  reg(R_A0) = reg(R_SP) + 160;
  reg(R_A1) = reg(R_SP) + 144;
  KIT_CALL_NOADDR(7, quat_to_matrix);
  {
    const Vec3 r = rotate(reg(R_SP) + 160, load3(reg(R_S0) + CAMERA_CONTROLLER_DIRECTION));
    const Vec3 eye = load3(reg(R_S0) + CAMERA_CONTROLLER_EYE);
    store3(reg(R_S0) + CAMERA_CONTROLLER_TARGET, {eye.x + r.x, eye.y + r.y, eye.z + r.z});
  }
done:
  guest_regs.f[20] = ld(reg(R_SP) + 292);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0888fbd4 follow_camera_hold_update: a0 = CameraFollow (s0). 16-byte frame, ra +12, s0 +8.
// A new non-negative camera request is taken only on the third non-negative frame after a
// negative one.
constexpr kit::frame_layout FRAME_OF_FOLLOW_CAMERA_HOLD_UPDATE{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(follow_camera_hold_update) {
  KIT_BEGIN(follow_camera_hold_update);
  KIT_FRAME_OPEN(FRAME_OF_FOLLOW_CAMERA_HOLD_UPDATE);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + FOLLOW_CAMERA_PROBE, 0);
  {
    const u32 actor = followed_actor();
    const u32 action = psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER);
    if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 1) == 0 &&
        psp_load_u8(actor + GAME_ACTOR_ACTION_SET) == 2 && (action == 2 || action == 5 || action == 7 || action == 14)) {
      psp_store_u8(reg(R_S0) + FOLLOW_CAMERA_PROBE, 1);
    }
  }
  if (psp_load_u8(reg(R_S0) + FOLLOW_CAMERA_PROBE) != 0) {
    reg(R_V0) = 0xFFFFFFFF;
  } else {
    reg(R_A0) = followed_actor();
    KIT_CALL_TO_NOADDR(1, ACTOR_CAMERA_QUERY);
    reg(R_V0) = kit::sext8(reg(R_V0));
  }
  {
    const s32 r = static_cast<s32>(reg(R_V0));
    const s32 held = static_cast<s8>(psp_load_u8(reg(R_S0) + FOLLOW_CAMERA_CONTROL_MODE));
    if (r < 0) {
      psp_store_u8(reg(R_S0) + FOLLOW_CAMERA_COUNTDOWN, 3);
      psp_store_u8(reg(R_S0) + FOLLOW_CAMERA_CONTROL_MODE, static_cast<u8>(r));
    } else if (held >= 0) {
      psp_store_u8(reg(R_S0) + FOLLOW_CAMERA_CONTROL_MODE, static_cast<u8>(r));
    } else {
      const s32 countdown = static_cast<s8>(psp_load_u8(reg(R_S0) + FOLLOW_CAMERA_COUNTDOWN) - 1);
      psp_store_u8(reg(R_S0) + FOLLOW_CAMERA_COUNTDOWN, static_cast<u8>(countdown));
      psp_store_u8(reg(R_S0) + FOLLOW_CAMERA_CONTROL_MODE, static_cast<u8>(countdown > 0 ? -1 : r));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0888ea44 camera_move_keep: a0 = CameraMove, a1 = channel mask; each set bit copies an A
// value onto its B value.
KIT_BODY(camera_move_keep) {
  KIT_ENTER(camera_move_keep);
  const u32 m = reg(R_A0);
  const u32 mask = reg(R_A1);
  if (mask & 0x01) {
    for (u32 k = 0; k < 16; k += 4) psp_store_u32(m + CAMERA_MOVE_EYE_B + k, psp_load_u32(m + CAMERA_MOVE_EYE_A + k));
  }
  if (mask & 0x02) {
    for (u32 k = 0; k < 16; k += 4) psp_store_u32(m + CAMERA_MOVE_LOOK_B + k, psp_load_u32(m + CAMERA_MOVE_LOOK_A + k));
  }
  // The value pairs of channels 2 to 7: roll and field of view, then amplitudes A and B of the
  // four oscillators.
  const u32 HALVES[][2] = {{CAMERA_MOVE_ROLL_A, CAMERA_MOVE_ROLL_A + 2},
                           {CAMERA_MOVE_FOV_A, CAMERA_MOVE_FOV_A + 2},
                           {CAMERA_MOVE_OSC_SIDEWAYS + CAMERA_OSCILLATOR_AMPLITUDE_A, CAMERA_MOVE_OSC_SIDEWAYS + CAMERA_OSCILLATOR_AMPLITUDE_B},
                           {CAMERA_MOVE_OSC_VERTICAL + CAMERA_OSCILLATOR_AMPLITUDE_A, CAMERA_MOVE_OSC_VERTICAL + CAMERA_OSCILLATOR_AMPLITUDE_B},
                           {CAMERA_MOVE_OSC_ROLL + CAMERA_OSCILLATOR_AMPLITUDE_A, CAMERA_MOVE_OSC_ROLL + CAMERA_OSCILLATOR_AMPLITUDE_B},
                           {CAMERA_MOVE_OSC_FOV + CAMERA_OSCILLATOR_AMPLITUDE_A, CAMERA_MOVE_OSC_FOV + CAMERA_OSCILLATOR_AMPLITUDE_B}};
  for (u32 bit = 2; bit < 8; ++bit) {
    if (mask & (1u << bit)) psp_store_u16(m + HALVES[bit - 2][1], psp_load_u16(m + HALVES[bit - 2][0]));
  }
  KIT_RETURN();
}

// 0x0888e8e8 camera_move_point: a0 = CameraMove (s0), a1 = destination (s1), a2 = command
// record; the command's point in world space by the move's anchor. 16-byte frame: ra +12,
// s0 +8, s1 +4.
constexpr kit::frame_layout FRAME_OF_CAMERA_MOVE_POINT{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(camera_move_point) {
  KIT_BEGIN(camera_move_point);
  KIT_FRAME_OPEN(FRAME_OF_CAMERA_MOVE_POINT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  {
    const f32 scale = std::bit_cast<f32>(POINT_SCALE_BITS);
    store3(reg(R_S1), {ld(reg(R_A2) + 4) * scale, ld(reg(R_A2) + 8) * scale, ld(reg(R_A2) + 12) * scale});
  }
  reg(R_V1) = psp_load_u8(reg(R_S0) + CAMERA_MOVE_TARGET_SPACE);
  if (reg(R_V1) == 0) {
    transform_point(followed_actor() + GAME_ACTOR_MATRIX, reg(R_S1));
  } else if (reg(R_V1) == 1) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = followed_actor() + GAME_ACTOR_POSITION;
    KIT_CALL_NOADDR(1, vec4_add);
  } else if (reg(R_V1) == 2) {
    const u32 actor = followed_actor();
    transform_point(psp_load_u32(actor + GAME_ACTOR_JOINTS) +
                        ACTOR_JOINT_STRIDE * psp_load_u8(reg(R_S0) + CAMERA_MOVE_JOINT_LOOK) + ACTOR_JOINT_MATRIX,
                    reg(R_S1));
  } else if (reg(R_V1) == 3) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, camera_anchor_matrix);
    if (reg(R_V0) != 0) transform_point(reg(R_V0), reg(R_S1));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
