// The camera move update: one frame of a scripted camera move, blending the move's A and B
// values by its eased countdown into the eye, look-at, roll and field of view, keeping the eye
// out of the scenery and adding the four oscillators.
#include "game/kit/prelude.h"

#include <bit>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/camera_oscillator.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/system_services/camera.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

constexpr u32 LOOK_ANCHOR_CASES = 6;
constexpr u32 COLLISION_FLAGS = 0x8009;
constexpr f32 COLLISION_RADIUS = 28.0f;
constexpr f32 EYE_ABOVE_FLOOR = 30.0f;
constexpr f32 ANGLE_TO_RADIANS = 6.2831855f / 65536.0f;
constexpr f32 PHASE_TO_RADIANS = 3.1415927f / 32768.0f;

// The frame (384 bytes): v +0, d +16, the two angles +32, R +48, the collision point +112, the
// oscillator offset s +128, the quaternion +144, its matrix +160, the oscillator value +224,
// offsets x +228 and y +232; f20..f24 at +340..+356, s0 +360, s1 +364, s2 +368, ra +372.
// Across calls: s0 the move, f20 = w, f21 = 1 - w, s1 bit 0/1 sideways/vertical ran.
constexpr u32 FRAME = 384;
constexpr u32 V = 0, D = 16, ANGLES = 32, R = 48, HIT = 112, S = 128, QUAT = 144, QUAT_M = 160;
constexpr u32 OSC_VALUE = 224, OFFSET_X = 228, OFFSET_Y = 232;

f32 ld(u32 a) { return psp_load_float(a); }
u32 move() { return kit::reg(R_S0); }
u32 frame(u32 offset) { return kit::reg(R_SP) + offset; }
f32 w() { return guest_regs.f[20]; }
f32 w1() { return guest_regs.f[21]; }
f32 blend(f32 a, f32 b) { return a * w() + b * w1(); }
f32 blend_s16(u32 at) {
  return blend(static_cast<f32>(static_cast<s16>(psp_load_u16(at))), static_cast<f32>(static_cast<s16>(psp_load_u16(at + 2))));
}
// x, y and z blended from A and B; w from A.
void blend_vector(u32 to, u32 a, u32 b) {
  for (u32 k = 0; k < 12; k += 4) psp_store_float(to + k, blend(ld(a + k), ld(b + k)));
  psp_store_float(to + 12, ld(a + 12));
}
u32 followed_actor() { return psp_load_u32(psp_load_u32(CAMERA_PTR) + CAMERA_FOCUS_ACTOR); }
u32 joint_matrix(u32 joint_field) {
  const u32 actor = followed_actor();
  return psp_load_u32(actor + GAME_ACTOR_JOINTS) + ACTOR_JOINT_STRIDE * psp_load_u8(move() + joint_field) + ACTOR_JOINT_MATRIX;
}
// The vector at v rotated by the first three rows of the matrix at m (w stays).
void rotate_in_place(u32 v, u32 m) {
  const f32 x = ld(v), y = ld(v + 4), z = ld(v + 8);
  for (u32 k = 0; k < 12; k += 4) psp_store_float(v + k, x * ld(m + k) + y * ld(m + 16 + k) + z * ld(m + 32 + k));
}
void put3(u32 a, f32 x, f32 y, f32 z) {
  psp_store_float(a, x);
  psp_store_float(a + 4, y);
  psp_store_float(a + 8, z);
}

// The update's VFPU work. The game's own registers for it are not known; these are ours: an
// angle or a vector in S000 / C000 (S000, S001, S002), the 2/pi constant and the squared length
// in S010. No prefixes.
constexpr u32 S000 = 0x00, S001 = 0x20, S002 = 0x40, S010 = 0x01, C000 = 0x00;
constexpr u32 VRSQ = 6, VSIN = 8, VCOS = 9;  // vunary operation codes
constexpr u32 VCST_2_PI = 5;                 // vcst index of 2/pi

void mtv(u32 r, f32 x) { psp_vfpu_write_reg(r, std::bit_cast<u32>(x)); }
f32 mfv(u32 r) { return std::bit_cast<f32>(psp_vfpu_read_reg(r)); }

// The VFPU's sine and cosine take quarter turns: vcst.s S010, VFPU_2_PI; vmul.s S000, S000,
// S010; vsin.s (vcos.s) S000, S000.
f32 vfpu_trig(u32 op, f32 radians) {
  mtv(S000, radians);
  psp_vfpu_vcst(S010, VCST_2_PI, 1);
  psp_vfpu_vmul(S000, S000, S010, 1);
  psp_vfpu_vunary(op, S000, S000, 1);
  return mfv(S000);
}
f32 vfpu_sin(f32 radians) { return vfpu_trig(VSIN, radians); }
f32 vfpu_cos(f32 radians) { return vfpu_trig(VCOS, radians); }

// (x, y, z) scaled by the reciprocal square root of its squared length: vdot.t S010, C000,
// C000; vrsq.s S010, S010; vscl.t C000, C000, S010.
void vfpu_normalise(f32& x, f32& y, f32& z) {
  mtv(S000, x);
  mtv(S001, y);
  mtv(S002, z);
  psp_vfpu_vdot(S010, C000, C000, 3);
  psp_vfpu_vunary(VRSQ, S010, S010, 1);
  psp_vfpu_vscl(C000, C000, S010, 3);
  x = mfv(S000);
  y = mfv(S001);
  z = mfv(S002);
}

}  // namespace

// 0x0888eaf8 camera_move_update: a0 = CameraMove. The look anchor's cases are 0x0888ee14
// (joint), 0x0888ee58 (world matrix), 0x0888ee7c (anchor matrix) and 0x0888eeac (d left);
// 0x0888eeb0 is their shared look-at = eye + d, 0x0888eec4 the orbit branch, 0x0888f020 its
// eye = look-at + d, 0x0888f090 the collision step and 0x0888f094 the roll, field of view and
// oscillators.
constexpr kit::frame_layout FRAME_OF_CAMERA_MOVE_UPDATE{FRAME, {{R_RA, 372}, {R_S2, 368}, {R_S1, 364}, {R_S0, 360}}};
KIT_ENTRIES(camera_move_update, inner(0x0888ee14), inner(0x0888ee58), inner(0x0888ee7c), inner(0x0888eeac),
            inner(0x0888eeb0), inner(0x0888eec4), inner(0x0888f020), resume(0x0888f090), inner(0x0888f094));
KIT_BODY(camera_move_update) {
  KIT_BEGIN(camera_move_update);
  KIT_FRAME_OPEN(FRAME_OF_CAMERA_MOVE_UPDATE);
  for (u32 k = 0; k < 5; ++k) psp_store_float(reg(R_SP) + 340 + 4 * k, guest_regs.f[20 + k]);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  {
    const s32 k = static_cast<s16>(psp_load_u16(move() + CAMERA_MOVE_FRAMES_LEFT));
    const s32 n = static_cast<s16>(psp_load_u16(move() + CAMERA_MOVE_DURATION));
    const u32 type = psp_load_u8(move() + CAMERA_MOVE_EASE_TYPE);
    const f32 t = n < 1 ? 1.0f : static_cast<f32>(k) / static_cast<f32>(n);
    guest_regs.f[20] = t;
    guest_regs.f[13] = ld(move() + CAMERA_MOVE_EASE_POWER);
    if (n < 1 || type == 0 || type > 3) goto weighted;
    if (type == 1) guest_regs.f[12] = t;
    if (type == 2) guest_regs.f[12] = 1.0f - t;
    if (type == 3) guest_regs.f[12] = t < 0.5f ? 2.0f * t : 2.0f * (1.0f - t);
  }
  KIT_CALL_NOADDR(1, powf_vfpu);
  {
    const u32 type = psp_load_u8(move() + CAMERA_MOVE_EASE_TYPE);
    const f32 t = guest_regs.f[20];
    const f32 p = guest_regs.f[0];
    if (type == 1) guest_regs.f[20] = p;
    if (type == 2) guest_regs.f[20] = 1.0f - p;
    if (type == 3) guest_regs.f[20] = t < 0.5f ? 0.5f * p : 1.0f - 0.5f * p;
  }
weighted:
  guest_regs.f[21] = 1.0f - guest_regs.f[20];
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(frame(V) + k, psp_load_u32(BASE_VECTOR + k));
  reg(R_V1) = psp_load_u8(move() + CAMERA_MOVE_KIND);
  if (reg(R_V1) == 1) {
    blend_vector(move() + CAMERA_CONTROLLER_TARGET, move() + CAMERA_MOVE_LOOK_A, move() + CAMERA_MOVE_LOOK_B);
    blend_vector(move() + CAMERA_CONTROLLER_EYE, move() + CAMERA_MOVE_EYE_A, move() + CAMERA_MOVE_EYE_B);
    goto collision;
  }
  if (reg(R_V1) != 0) goto collision;
  reg(R_A0) = move();
  reg(R_A1) = frame(ANGLES);
  KIT_CALL_NOADDR(2, camera_move_angles);
  {
    const f32 a = static_cast<f32>(static_cast<s16>(psp_load_u16(frame(ANGLES)))) * ANGLE_TO_RADIANS;
    const f32 b = static_cast<f32>(static_cast<s16>(psp_load_u16(frame(ANGLES) + 2))) * ANGLE_TO_RADIANS;
    const f32 sa = vfpu_sin(a), ca = vfpu_cos(a), sb = vfpu_sin(b), cb = vfpu_cos(b);
    put3(frame(R), cb, 0.0f, -sb);
    put3(frame(R) + 16, sa * sb, ca, sa * cb);
    put3(frame(R) + 32, ca * sb, -sa, ca * cb);
  }
  if (psp_load_u8(move() + CAMERA_MOVE_ANGLE_MODE) != 1) goto orbit;
  blend_vector(move() + CAMERA_CONTROLLER_EYE, move() + CAMERA_MOVE_EYE_A, move() + CAMERA_MOVE_EYE_B);
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(frame(D) + k, psp_load_u32(frame(V) + k));
  rotate_in_place(frame(D), frame(R));
  reg(R_V1) = psp_load_u8(move() + CAMERA_MOVE_EYE_SPACE);
  if (reg(R_V1) < LOOK_ANCHOR_CASES) KIT_JUMP(psp_load_u32(LOOK_ANCHOR_TABLE + 4 * reg(R_V1)));
  goto look_from_eye;
  KIT_LABEL(0x0888ee14);  // the followed actor's joint
  rotate_in_place(frame(D), joint_matrix(CAMERA_MOVE_JOINT_LOOK));
  goto look_from_eye;
  KIT_LABEL(0x0888ee58);  // the actor's world matrix
  rotate_in_place(frame(D), followed_actor() + GAME_ACTOR_MATRIX);
  goto look_from_eye;
  KIT_LABEL(0x0888ee7c);  // the move's anchor object, when it has one
  reg(R_A0) = move();
  KIT_CALL_NOADDR(3, camera_anchor_matrix);
  if (reg(R_V0) != 0) rotate_in_place(frame(D), reg(R_V0));
  goto look_from_eye;
  KIT_LABEL(0x0888eeac, 0x0888eeb0);  // d as it is: that case is the shared block's start
look_from_eye:
  reg(R_A0) = move() + CAMERA_CONTROLLER_TARGET;
  reg(R_A1) = move() + CAMERA_CONTROLLER_EYE;
  reg(R_A2) = frame(D);
  KIT_CALL_NOADDR(4, vec4_add);
  goto collision;

  KIT_LABEL(0x0888eec4);
orbit:
  blend_vector(move() + CAMERA_CONTROLLER_TARGET, move() + CAMERA_MOVE_LOOK_A, move() + CAMERA_MOVE_LOOK_B);
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(frame(D) + k, psp_load_u32(frame(V) + k));
  psp_store_float(frame(D) + 8, blend(ld(move() + CAMERA_MOVE_DISTANCE_A), ld(move() + CAMERA_MOVE_DISTANCE_A + 4)));
  rotate_in_place(frame(D), frame(R));
  reg(R_V1) = psp_load_u8(move() + CAMERA_MOVE_TARGET_SPACE);
  if (reg(R_V1) == 0) {
    rotate_in_place(frame(D), followed_actor() + GAME_ACTOR_MATRIX);
  } else if (reg(R_V1) == 2) {
    rotate_in_place(frame(D), joint_matrix(CAMERA_MOVE_JOINT_EYE));
  } else if (reg(R_V1) == 3) {
    reg(R_A0) = move();
    KIT_CALL_NOADDR(5, camera_anchor_matrix);
    if (reg(R_V0) != 0) rotate_in_place(frame(D), reg(R_V0));
  }
  KIT_LABEL(0x0888f020);
  reg(R_A0) = move() + CAMERA_CONTROLLER_EYE;
  reg(R_A1) = move() + CAMERA_CONTROLLER_TARGET;
  reg(R_A2) = frame(D);
  KIT_CALL(0x0888f088, vec4_add);  // resumes at 0x0888f090
collision:
  if (psp_load_u8(move() + CAMERA_MOVE_COLLIDE) != 0) {
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    reg(R_A1) = move() + CAMERA_CONTROLLER_TARGET;
    reg(R_A2) = move() + CAMERA_CONTROLLER_EYE;
    reg(R_A3) = frame(HIT);
    reg(R_T0) = COLLISION_FLAGS;
    guest_regs.f[12] = COLLISION_RADIUS;
    KIT_CALL_NOADDR(7, game_sub::collision_sweep_test);
    if (reg(R_V0) != 0) {
      for (u32 k = 0; k < 12; k += 4) psp_store_u32(move() + CAMERA_CONTROLLER_EYE + k, psp_load_u32(frame(HIT) + k));
    }
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    reg(R_A1) = move() + CAMERA_CONTROLLER_EYE;
    KIT_CALL_NOADDR(8, game_sub::collision_floor_height_below);
    {
      const f32 lowest = guest_regs.f[0] + EYE_ABOVE_FLOOR;
      if (ld(move() + CAMERA_CONTROLLER_EYE + 4) < lowest) psp_store_float(move() + CAMERA_CONTROLLER_EYE + 4, lowest);
    }
  }
  KIT_LABEL(0x0888f094);
  psp_store_float(move() + CAMERA_CONTROLLER_ROLL, blend_s16(move() + CAMERA_MOVE_ROLL_A) * ANGLE_TO_RADIANS);
  psp_store_float(move() + CAMERA_CONTROLLER_FOV, blend_s16(move() + CAMERA_MOVE_FOV_A) * ANGLE_TO_RADIANS);
  psp_store_float(frame(OFFSET_X), 0.0f);
  psp_store_float(frame(OFFSET_Y), 0.0f);

  // The oscillators in the order roll, field of view, sideways, vertical; s2 is the index.
  for (reg(R_S2) = 0; reg(R_S2) < 4; reg(R_S2) += 1) {
    {
      const u32 OSC[] = {CAMERA_MOVE_OSC_ROLL, CAMERA_MOVE_OSC_FOV, CAMERA_MOVE_OSC_SIDEWAYS, CAMERA_MOVE_OSC_VERTICAL};
      const u32 JITTER[] = {2, 3, 0, 1};
      const u32 o = move() + OSC[reg(R_S2)];
      const u32 step = psp_load_u16(o + CAMERA_OSCILLATOR_STEP);
      if (step == 0) continue;
      const u32 phase = psp_load_u16(o + CAMERA_OSCILLATOR_PHASE);
      const f32 amplitude = blend_s16(o + CAMERA_OSCILLATOR_AMPLITUDE_A);
      const f32 value = amplitude * vfpu_cos(static_cast<f32>(static_cast<s16>(phase)) * PHASE_TO_RADIANS);
      psp_store_u16(o + CAMERA_OSCILLATOR_PHASE, static_cast<u16>(phase + step));
      psp_store_float(frame(OSC_VALUE), value);
      if (reg(R_S2) >= 2) reg(R_S1) |= 1u << (reg(R_S2) - 2);
      if (psp_load_u8(move() + CAMERA_MOVE_JITTER + JITTER[reg(R_S2)]) == 0) goto apply;
    }
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(9, random16);
    {
      const u32 JITTER[] = {2, 3, 0, 1};
      const f32 value = ld(frame(OSC_VALUE));
      const f32 j = static_cast<f32>(psp_load_u8(move() + CAMERA_MOVE_JITTER + JITTER[reg(R_S2)]));
      const f32 r = static_cast<f32>(kit::as_signed((reg(R_V0) & 0xFF) - 128));
      psp_store_float(frame(OSC_VALUE), value + value * r * j / 32640.0f);
    }
  apply: {
    const f32 value = ld(frame(OSC_VALUE));
    if (reg(R_S2) == 0) psp_store_float(move() + CAMERA_CONTROLLER_ROLL, ld(move() + CAMERA_CONTROLLER_ROLL) + value * ANGLE_TO_RADIANS);
    if (reg(R_S2) == 1) psp_store_float(move() + CAMERA_CONTROLLER_FOV, ld(move() + CAMERA_CONTROLLER_FOV) + value * ANGLE_TO_RADIANS);
    if (reg(R_S2) == 2) psp_store_float(frame(OFFSET_X), value);
    if (reg(R_S2) == 3) psp_store_float(frame(OFFSET_Y), value);
  }
  }

  if (reg(R_S1) != 0) {
    {
      const f32 dx = ld(move() + CAMERA_CONTROLLER_TARGET) - ld(move()), dy = ld(move() + CAMERA_CONTROLLER_TARGET + 4) - ld(move() + CAMERA_CONTROLLER_EYE + 4),
                dz = ld(move() + CAMERA_CONTROLLER_TARGET + 8) - ld(move() + CAMERA_CONTROLLER_EYE + 8);
      // right = (0, 1, 0) x dir, up = dir x right, both normalised.
      f32 rx = dz, ry = 0.0f, rz = -dx;
      vfpu_normalise(rx, ry, rz);
      f32 ux = dy * rz - dz * ry, uy = dz * rx - dx * rz, uz = dx * ry - dy * rx;
      vfpu_normalise(ux, uy, uz);
      const f32 x = ld(frame(OFFSET_X)), y = ld(frame(OFFSET_Y));
      put3(frame(S), rx * x + ux * y, ry * x + uy * y, rz * x + uz * y);
      put3(frame(D), dx, dy, dz);
    }
    reg(R_A0) = frame(QUAT);
    reg(R_A1) = frame(D);
    guest_regs.f[12] = ld(move() + CAMERA_CONTROLLER_ROLL);
    KIT_CALL_NOADDR(10, quat_from_axis_angle);
    reg(R_A0) = frame(QUAT_M);
    reg(R_A1) = frame(QUAT);
    KIT_CALL_NOADDR(11, quat_to_matrix);
    rotate_in_place(frame(S), frame(QUAT_M));
    for (u32 k = 0; k < 12; k += 4) {
      psp_store_float(move() + CAMERA_CONTROLLER_EYE + k, ld(move() + CAMERA_CONTROLLER_EYE + k) + ld(frame(S) + k));
      psp_store_float(move() + CAMERA_CONTROLLER_TARGET + k, ld(move() + CAMERA_CONTROLLER_TARGET + k) + ld(frame(S) + k));
    }
  }
  for (u32 k = 0; k < 5; ++k) guest_regs.f[20 + k] = ld(reg(R_SP) + 340 + 4 * k);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
