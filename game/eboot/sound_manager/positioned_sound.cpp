// Sounds at a world position: the listener computed once per frame from the camera or the
// player, the distance volume from a class's curve, the pan from the screen position or the
// direction around the listener, the area's sound zones and their own volume curves, and the
// positioned requests that start the voices.
#include "game/kit/prelude.h"

#include <bit>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/sound_manager/sound_manager.h"
#include "game/eboot/system_services/vfpu_inline.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/sound_distance_class.h"
#include "game_records/eboot/sound_manager.h"
#include "game_records/eboot/sound_zone_record.h"
#include "game_records/eboot/stage_descriptor.h"

namespace game::eboot {
namespace {

using vfpu_inline::HALF_PI;
using vfpu_inline::PI;
using vfpu_inline::unary;
using vfpu_inline::VASIN;
using vfpu_inline::VRSQ;
using vfpu_inline::VSQRT;
constexpr u32 VCOS = 9;           // vunary: cosine of x quarter turns
constexpr u32 VCST_2_OVER_PI = 5; // vcst index

constexpr u32 PLAYER_IN_PLACE_MASK = 0x80000;  // bit 19 of the character's flag word +648
constexpr f32 LISTENER_AHEAD = 250.0f;         // the listener stands this far along the view
constexpr f32 LISTENER_BEHIND_PLAYER = -150.0f;
constexpr u32 SOUND_MODE_DIRECTION = 2;        // the voice layer's mode with direction angles

// The SoundDistanceClasses, their volume curves (the alternative curve 17 words after each), and
// the parameter curves of 17, 32, 33.
constexpr u32 ALTERNATIVE_CURVE = 68;
constexpr u32 ZONE_CLASS_CLASS = 31;          // the class that always takes the zone distance
constexpr f32 NO_CUT_OFF = 19800.0f;          // a maximum of exactly this clamps instead of silencing
constexpr f32 ZONE_DISTANCE_ARMED = 30.0f;
// The zone classes (laid out as the SoundDistanceClasses) and their curves.
// The sound zone handlers by record type.
constexpr u32 ZONE_TYPES = 6;

constexpr u32 NO_SOUND = 0xFFFFFFFF;
constexpr u32 KEEP_CLASS = 0xFFFFFFFF;
constexpr u32 PARAM_BIAS = 0x2000;
constexpr u32 CENTRE_PAN = 64;
constexpr u32 FULL_VOLUME = 127;
constexpr u32 ARGUMENT_REGISTERS[] = {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};

u32& reg(u32 r) { return kit::reg(r); }
f32& freg(u32 r) { return guest_regs.f[r]; }
u32 bits(f32 x) { return std::bit_cast<u32>(x); }
f32 as_float(u32 x) { return std::bit_cast<f32>(x); }
u32 layer() { return psp_load_u32(VOICE_LAYER_PTR); }

// The FPU's compares: c.olt.s and c.eq.s.
bool less(f32 a, f32 b) {
  kit::fpu_compare(12, a, b);
  return kit::fpu_condition();
}
bool equal(f32 a, f32 b) {
  kit::fpu_compare(2, a, b);
  return kit::fpu_condition();
}

void save_float(u32 f, u32 offset) { psp_store_u32(reg(R_SP) + offset, bits(freg(f))); }
void restore_float(u32 f, u32 offset) { freg(f) = as_float(psp_load_u32(reg(R_SP) + offset)); }

u32 distance_class(u32 c) { return DISTANCE_CLASSES + kit::mul(SOUND_DISTANCE_CLASS_SIZE, c); }
u32 zone_class(u32 c) { return ZONE_CLASSES + kit::mul(SOUND_DISTANCE_CLASS_SIZE, c); }
bool has_param_curve(u32 c) { return c == 17 || c == 32 || c == 33; }
u32 param_curve(u32 c) { return c == 17 ? 0x089AB7F8 : c == 32 ? 0x089AB83C : 0x08A62D40; }

// The 3D distance of two quads (the low four address bits ignored): lv.q C000, C010; vsub.t
// C020; vdot.t S030; vsqrt.s S030.
f32 quad_distance(u32 a, u32 b) {
  psp_vfpu_lv_q(0x00, a);
  psp_vfpu_lv_q(0x01, b);
  psp_vfpu_vsub(0x02, 0x00, 0x01, 3);
  psp_vfpu_vdot(0x03, 0x02, 0x02, 3);
  psp_vfpu_vunary(VSQRT, 0x03, 0x03, 1);
  return as_float(psp_vfpu_read_reg(0x03));
}

// A unit vector: v scaled by the reciprocal square root of v.v (0 when v.v is 0), each
// component held to -1..1.
void normalise(const f32 v[3], f32 out[3]) {
  for (u32 i = 0; i < 3; ++i) psp_vfpu_write_reg(0x02 + 0x20 * i, bits(v[i]));
  psp_vfpu_vdot(0x03, 0x02, 0x02, 3);
  const f32 dd = as_float(psp_vfpu_read_reg(0x03));
  const f32 scale = equal(dd, 0.0f) ? 0.0f : unary(VRSQ, dd);
  for (u32 i = 0; i < 3; ++i) {
    const f32 x = v[i] * scale;
    out[i] = x > 1.0f ? 1.0f : x < -1.0f ? -1.0f : x;
  }
}

// The interpolated curve value at entry k and fraction t of a step.
u32 curve_value(u32 curve, u32 k, f32 t) {
  const u32 here = psp_load_u32(curve + 4 * k);
  const u32 next = psp_load_u32(curve + 4 * (k + 1));
  return kit::sub(here, kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sub(here, next))) * t));
}

// The direction of n around the listener: the four-quadrant arc tangent of n.x over n.z.
f32 direction_angle(f32 x, f32 z) {
  if (x != x || z != z) return unary(VRSQ, -1.0f);
  if (x == 0.0f) return z < 0.0f ? PI : 0.0f;
  const f32 r = x / z;
  const f32 root = unary(VSQRT, 1.0f + r * r);
  const f32 quarter = (r < 1.0f && r > -1.0f) ? unary(VASIN, r / root) : 1.0f - unary(VASIN, 1.0f / root);
  const f32 b = (quarter < 0.0f ? -quarter : quarter) * HALF_PI;
  const f32 sign = x > 0.0f ? 1.0f : -1.0f;
  return z < 0.0f ? sign * (PI - b) : sign * b;
}

}  // namespace

// 0x08883374 listener_invalidate: a0 = manager; the listener is computed again when next needed.
KIT_BODY(listener_invalidate) {
  KIT_ENTER(listener_invalidate);
  psp_store_u8(reg(R_A0) + SOUND_MANAGER_LISTENER_VALID, 0);
  KIT_RETURN();
}

constexpr kit::frame_layout LISTENER_UPDATE_FRAME{64, {{R_RA, 60}, {R_S2, 56}, {R_S1, 52}, {R_S0, 48}}};
// 0x08883384 listener_update: a0 = manager. Once per frame: the camera's unit view direction and
// its heading, and the listener 250 units ahead of the camera, at the camera in the states the
// camera tests name, or 150 units behind the player's character in sound mode 2. 64-byte frame:
// the camera position at +16, its target at +32, s0 (manager) at +48, s1 (the character) at
// +52, s2 (the choice: 0 at the camera, 1 behind the player, 2 ahead of the camera) at +56, ra
// at +60.
KIT_BODY(listener_update) {
  KIT_BEGIN(listener_update);
  if (psp_load_u8(reg(R_A0) + SOUND_MANAGER_LISTENER_VALID) != 0) KIT_RETURN();
  psp_store_u8(reg(R_A0) + SOUND_MANAGER_LISTENER_VALID, 1);
  KIT_FRAME_OPEN(LISTENER_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(1, camera_get_position);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = reg(R_SP) + 32;
  KIT_CALL_NOADDR(2, camera_get_target);
  {
    f32 f[3], n[3];
    for (u32 i = 0; i < 3; ++i) f[i] = psp_load_float(reg(R_SP) + 32 + 4 * i) - psp_load_float(reg(R_SP) + 16 + 4 * i);
    normalise(f, n);
    const u32 forward = reg(R_S0) + SOUND_MANAGER_LISTENER_FORWARD;
    for (u32 i = 0; i < 3; ++i) psp_store_float(forward + 4 * i, n[i]);
    psp_store_u32(forward + 12, 0);
    psp_store_float(reg(R_S0) + SOUND_MANAGER_LISTENER_YAW, vfpu_inline::atan2(n[0], n[2]));
  }
  reg(R_S2) = 2;
  // Player mode: sound mode 2 and a character in the local slot (left in s1).
#define PLAYER_MODE(N)                                                         \
  do {                                                                         \
    reg(R_S1) = 0;                                                             \
    reg(R_A0) = layer();                                                       \
    KIT_CALL_NOADDR(N##1, voice_layer_mode_get);                               \
    if (reg(R_V0) == SOUND_MODE_DIRECTION) {                                   \
      reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                            \
      reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);         \
      KIT_CALL_NOADDR(N##2, player_table_get);                                 \
      reg(R_S1) = reg(R_V0);                                                   \
    }                                                                          \
  } while (0)
  if ((psp_load_u32(game_state() + GAME_STATE_FLAGS) & 1) == 0) {
    reg(R_A0) = psp_load_u32(EVENT_OBJECT_PTR);
    KIT_CALL_NOADDR(3, area_flag_test);
    if ((reg(R_V0) & 0xFF) != 0) {
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      KIT_CALL_NOADDR(4, camera_state_test_a);
      if ((reg(R_V0) & 0xFF) == 1) reg(R_S2) = 0;
    }
    if (reg(R_S2) != 0) {
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      KIT_CALL_NOADDR(5, camera_state_test_b);
      if ((reg(R_V0) & 0xFF) == 0) {
        PLAYER_MODE(6);
        if (reg(R_S1) != 0) reg(R_S2) = 1;
      }
    }
  } else {
    PLAYER_MODE(7);
    if (reg(R_S1) != 0) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = PLAYER_IN_PLACE_MASK;
      KIT_CALL_NOADDR(8, actor_flag_mask_test);
      if (reg(R_V0) != 0) reg(R_S2) = 1;
    }
    if (reg(R_S2) != 1) {
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      KIT_CALL_NOADDR(9, camera_state_test_c);
      if ((reg(R_V0) & 0xFF) == 1 || psp_load_u8(reg(R_S0) + SOUND_MANAGER_LISTENER_AT_CAMERA) == 1) reg(R_S2) = 0;
    }
  }
#undef PLAYER_MODE
  {
    const u32 base = reg(R_S2) == 1 ? reg(R_S1) + PLAYER_CHARACTER_POSITION_QUAD : reg(R_SP) + 16;
    const f32 k = reg(R_S2) == 0 ? 0.0f : reg(R_S2) == 1 ? LISTENER_BEHIND_PLAYER : LISTENER_AHEAD;
    const u32 forward = reg(R_S0) + SOUND_MANAGER_LISTENER_FORWARD;
    const u32 position = reg(R_S0) + SOUND_MANAGER_LISTENER_POSITION;
    for (u32 i = 0; i < 3; ++i) psp_store_float(position + 4 * i, psp_load_float(base + 4 * i) + k * psp_load_float(forward + 4 * i));
    psp_store_u32(position + 12, psp_load_u32(base + 12));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_RA_S3_S2_S1_S0{32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};

// 0x088849b4 sound_distance_volume: a0 = manager, a1 = position, a2 = distance class; v0 = the
// volume from the class's curve at the distance to the listener (the zone distance for class 31
// or once armed), 127 inside the full-volume radius, 0 out of range or without a listener. The
// classes 17, 32 and 33 also set request_param from their parameter curve. 32-byte frame, ra at
// +16, s3 (curve) at +12, s2 (class) at +8, s1 (position) at +4, s0 (manager) at +0, f20 (the
// distance) at +20.
KIT_BODY(sound_distance_volume) {
  KIT_BEGIN(sound_distance_volume);
  if (psp_load_u8(reg(R_A0) + SOUND_MANAGER_LISTENER_VALID) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME32_RA_S3_S2_S1_S0);
  save_float(20, 20);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  KIT_CALL_NOADDR(1, listener_update);
  reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
  KIT_CALL_NOADDR(2, area_music_state_is_8_or_9);
  reg(R_S3) = kit::add(psp_load_u32(VOLUME_CURVES + kit::mul(4, reg(R_S2))), (reg(R_V0) & 0xFF) == 1 ? ALTERNATIVE_CURVE : 0);
  freg(20) = quad_distance(reg(R_S1), reg(R_S0) + SOUND_MANAGER_LISTENER_POSITION);
  if (reg(R_S2) == ZONE_CLASS_CLASS ||
      equal(psp_load_float(reg(R_S0) + SOUND_MANAGER_ZONE_DISTANCE_ARMED), ZONE_DISTANCE_ARMED)) {
    freg(20) = psp_load_float(reg(R_S0) + SOUND_MANAGER_ZONE_DISTANCE);
    psp_store_u32(reg(R_S0) + SOUND_MANAGER_ZONE_DISTANCE_ARMED, 0);
  }
  {
    const u32 cls = distance_class(reg(R_S2));
    const f32 maximum = psp_load_float(cls + SOUND_DISTANCE_CLASS_MAXIMUM);
    if (!less(freg(20), maximum)) {
      if (equal(maximum, NO_CUT_OFF)) {
        freg(20) = NO_CUT_OFF;
      } else {
        if (has_param_curve(reg(R_S2))) {
          psp_store_u32(reg(R_S0) + SOUND_MANAGER_REQUEST_PARAM, psp_load_u32(param_curve(reg(R_S2))));
        }
        reg(R_V0) = 0;
        goto out;
      }
    }
    if (less(freg(20), psp_load_float(cls + SOUND_DISTANCE_CLASS_RADIUS))) {
      reg(R_V0) = FULL_VOLUME;
      goto out;
    }
    freg(12) = kit::div_s(freg(20), psp_load_float(cls + SOUND_DISTANCE_CLASS_STEP));
  }
  KIT_CALL_NOADDR(3, floorf_vfpu);
  {
    const f32 step = psp_load_float(distance_class(reg(R_S2)) + SOUND_DISTANCE_CLASS_STEP);
    const u32 k = kit::trunc_w(freg(0));
    const f32 t = kit::div_s(freg(20) - freg(0) * step, step);
    reg(R_V0) = curve_value(reg(R_S3), k, t);
    if (has_param_curve(reg(R_S2)) && psp_load_u8(reg(R_S0) + SOUND_MANAGER_PARAM_CURVE_ENABLED) != 0) {
      psp_store_u32(reg(R_S0) + SOUND_MANAGER_REQUEST_PARAM, curve_value(param_curve(reg(R_S2)), k, t));
    }
  }
out:
  restore_float(20, 20);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08884e44 sound_volume_pan_at: a0 = manager, a1 = position, a2 = distance class, a3 = the
// volume's word, t0 = the pan's word. The distance volume, with the class's radii applied again
// to the true distance (out of range: volume 0 and no pan; inside the full radius: 127 and pan
// 64), and otherwise the pan 15..111 from the sound's place across the screen (mirrored behind
// the camera). 64-byte frame: the screen point at +16, s0..s4 (manager, position, class, volume
// word, pan word) at +32..+48, ra at +52.
constexpr kit::frame_layout SOUND_VOLUME_PAN_AT_FRAME{
    64, {{R_RA, 52}, {R_S0, 32}, {R_S1, 36}, {R_S2, 40}, {R_S3, 44}, {R_S4, 48}}};
KIT_BODY(sound_volume_pan_at) {
  KIT_BEGIN(sound_volume_pan_at);
  KIT_FRAME_OPEN(SOUND_VOLUME_PAN_AT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  KIT_CALL_NOADDR(1, listener_update);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(2, sound_distance_volume);
  psp_store_u32(reg(R_S3), reg(R_V0));
  {
    const u32 cls = distance_class(reg(R_S2));
    const f32 d = quad_distance(reg(R_S1), reg(R_S0) + SOUND_MANAGER_LISTENER_POSITION);
    if (!less(d, psp_load_float(cls + SOUND_DISTANCE_CLASS_MAXIMUM)) && !equal(psp_load_float(cls + SOUND_DISTANCE_CLASS_MAXIMUM), NO_CUT_OFF)) {
      psp_store_u32(reg(R_S3), 0);
      goto out;
    }
    if (less(d, psp_load_float(cls + SOUND_DISTANCE_CLASS_RADIUS))) {
      psp_store_u32(reg(R_S4), CENTRE_PAN);
      psp_store_u32(reg(R_S3), FULL_VOLUME);
      goto out;
    }
  }
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(3, camera_world_to_screen);
  {
    f32 x = psp_load_float(reg(R_SP) + 16);
    x = less(x, 0.0f) ? 0.0f : less(480.0f, x) ? 480.0f : x;
    if (less(psp_load_float(reg(R_SP) + 28), 0.0f)) x = 480.0f - x;
    f32 u = kit::div_s(x, 3.7795277f);
    u = u * 1.4173229f;
    u = kit::div_s(u, 360.0f);
    u = u * 6.2831855f;
    psp_vfpu_vcst(0x00, VCST_2_OVER_PI, 1);
    u = u * as_float(psp_vfpu_read_reg(0x00));
    psp_store_u32(reg(R_S4), kit::trunc_w(63.0f - unary(VCOS, u) * 48.0f));
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088851c8 sound_volume_direction_at: a0 = manager, a1 = position, a2 = distance class, a3 =
// the volume's word, t0 = the angle's word. The distance volume and the sound's direction around
// the listener in radians, 0..2pi, pi/2 straight along the heading. The wrap loops (0x08885430
// adding 2pi, 0x08885460 taking it off) run with f0 = the angle and s1 = its word. 32-byte
// frame, ra at +16, s3 (volume word) at +12, s2 (class) at +8, s1 (angle word) at +4, s0
// (manager) at +0.
KIT_ENTRIES(sound_volume_direction_at, inner(0x08885430), inner(0x08885460));
KIT_BODY(sound_volume_direction_at) {
  KIT_BEGIN(sound_volume_direction_at);
  KIT_FRAME_OPEN(FRAME32_RA_S3_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_T0);
  reg(R_S2) = reg(R_A1);
  reg(R_S3) = reg(R_A3);
  KIT_CALL_NOADDR(1, listener_update);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(2, sound_distance_volume);
  psp_store_u32(reg(R_S3), reg(R_V0));
  {
    const u32 listener = reg(R_S0) + SOUND_MANAGER_LISTENER_POSITION;
    f32 v[3], n[3];
    for (u32 i = 0; i < 3; ++i) v[i] = psp_load_float(reg(R_S2) + 4 * i) - psp_load_float(listener + 4 * i);
    normalise(v, n);
    freg(0) = direction_angle(n[0], n[2]) - psp_load_float(reg(R_S0) + SOUND_MANAGER_LISTENER_YAW) + 1.5707964f;
  }
  if (less(freg(0), 0.0f)) {
    KIT_LABEL(0x08885430);
    do {
      freg(0) = freg(0) + 6.2831855f;
    } while (less(freg(0), 0.0f));
  } else if (less(6.2831855f, freg(0))) {
    KIT_LABEL(0x08885460);
    do {
      freg(0) = freg(0) - 6.2831855f;
    } while (less(6.2831855f, freg(0)));
  }
  psp_store_float(reg(R_S1), freg(0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08884ce4 sound_zone_curve_volume: a0 = manager, a1 = sound position, a2 = zone point, a3 =
// zone class, t0 = mode (1 the points' distance, 2 the zone distance, else the distance in f21);
// v0 = the zone curve's volume, 0 beyond the outer radius (modes 1 and 2). 32-byte frame, ra at
// +16, s1 (curve) at +4, s0 (class) at +0, f20 (the distance) at +20.
constexpr kit::frame_layout SOUND_ZONE_CURVE_VOLUME_FRAME{32, {{R_RA, 16}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(sound_zone_curve_volume) {
  KIT_BEGIN(sound_zone_curve_volume);
  KIT_FRAME_OPEN(SOUND_ZONE_CURVE_VOLUME_FRAME);
  save_float(20, 20);
  reg(R_S0) = reg(R_A3);
  reg(R_S1) = psp_load_u32(ZONE_CURVES + kit::mul(4, reg(R_A3)));
  {
    const f32 outer = psp_load_float(zone_class(reg(R_S0)) + SOUND_DISTANCE_CLASS_MAXIMUM);
    if (reg(R_T0) == 1 || reg(R_T0) == 2) {
      freg(20) = reg(R_T0) == 1 ? quad_distance(reg(R_A1), reg(R_A2)) : psp_load_float(reg(R_A0) + SOUND_MANAGER_ZONE_DISTANCE);
      if (!less(freg(20), outer)) {
        if (!equal(outer, NO_CUT_OFF)) {
          reg(R_V0) = 0;
          goto out;
        }
        freg(20) = NO_CUT_OFF;
      }
    } else {
      freg(20) = freg(21);
    }
    freg(12) = kit::div_s(freg(20), psp_load_float(zone_class(reg(R_S0)) + SOUND_DISTANCE_CLASS_STEP));
  }
  KIT_CALL_NOADDR(1, floorf_vfpu);
  {
    const f32 step = psp_load_float(zone_class(reg(R_S0)) + SOUND_DISTANCE_CLASS_STEP);
    reg(R_V0) = curve_value(reg(R_S1), kit::trunc_w(freg(0)), kit::div_s(freg(20) - freg(0) * step, step));
  }
out:
  restore_float(20, 20);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08885088 sound_zone_volume: a0 = manager, a1, a2 = the points, a3 = zone class, t0 = the
// volume's word, t1 = mode. The curve volume; outside sound mode 2, in mode 1, a distance
// beyond the outer radius (unless 19800) or inside the inner radius gives 0. 32-byte frame, ra
// at +20, s4 (mode) at +16, s3 (volume word) at +12, s2 (class) at +8, s1 (zone point) at +4,
// s0 (sound position) at +0.
constexpr kit::frame_layout SOUND_ZONE_VOLUME_FRAME{
    32, {{R_RA, 20}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}}};
KIT_BODY(sound_zone_volume) {
  KIT_BEGIN(sound_zone_volume);
  KIT_FRAME_OPEN(SOUND_ZONE_VOLUME_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = reg(R_T0);
  reg(R_S4) = reg(R_T1);
  reg(R_T0) = reg(R_T1);
  KIT_CALL_NOADDR(1, sound_zone_curve_volume);
  psp_store_u32(reg(R_S3), reg(R_V0));
  reg(R_A0) = layer();
  KIT_CALL_NOADDR(2, voice_layer_mode_get);
  if (reg(R_V0) != SOUND_MODE_DIRECTION && reg(R_S4) == 1) {
    const u32 cls = zone_class(reg(R_S2));
    const f32 d = quad_distance(reg(R_S0), reg(R_S1));
    if ((!less(d, psp_load_float(cls + SOUND_DISTANCE_CLASS_MAXIMUM)) && !equal(psp_load_float(cls + SOUND_DISTANCE_CLASS_MAXIMUM), NO_CUT_OFF)) ||
        less(d, psp_load_float(cls + SOUND_DISTANCE_CLASS_RADIUS))) {
      psp_store_u32(reg(R_S3), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088846f4 sound_volume_for_distance: a0 = manager, a1 = sound position, a2 = zone point, a3
// = zone class, t0 = zone type, f12 = the distance (kept as the zone distance; the caller leaves
// it in f21 too); v0 = the zone volume at the effect level. 32-byte frame: the volume word at
// +16, s0 (manager) at +0, ra at +20.
constexpr kit::frame_layout SOUND_VOLUME_FOR_DISTANCE_FRAME{32, {{R_RA, 20}, {R_S0, 0}}};
KIT_BODY(sound_volume_for_distance) {
  KIT_BEGIN(sound_volume_for_distance);
  KIT_FRAME_OPEN(SOUND_VOLUME_FOR_DISTANCE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_float(reg(R_S0) + SOUND_MANAGER_ZONE_DISTANCE, freg(12));
  reg(R_T1) = reg(R_T0) + 1;
  reg(R_T0) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(1, sound_zone_volume);
  reg(R_A1) = psp_load_u32(reg(R_SP) + 16);
  reg(R_A2) = psp_load_u32(reg(R_S0) + SOUND_MANAGER_EFFECT_LEVEL);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, sound_level_scale);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The frame of sound_zone_adjust (160 bytes): quads at +16 (the chosen point), +32 (the
// segment's nearest point), +48 and +64 (the kept segment's ends); then the scan's state.
constexpr u32 ZA_FRAME = 160;
constexpr u32 ZA_CHOSEN = 16, ZA_NEAREST = 32, ZA_KEPT_A = 48, ZA_KEPT_B = 64;
constexpr u32 ZA_BEST = 80;          // f32 best point distance, -1 none
constexpr u32 ZA_PARAM = 84, ZA_TYPE = 88, ZA_SEG_TYPE = 92, ZA_SEG_PARAM = 96;
constexpr u32 ZA_SEG_DISTANCE = 100; // f32
constexpr u32 ZA_FOUND = 104;        // bit 0 a point, bit 1 a segment
constexpr u32 ZA_AMOUNT = 108;
constexpr u32 ZA_LISTENER = 112;     // the listener's character
constexpr u32 ZA_COUNT = 116;
constexpr u32 ZA_SAVES = 120;        // s0..s7, then ra at +152 and f21 at +156

// 0x088840a8 sound_zone_adjust: a0 = manager, a1 = channel, a2 = sound id, a3 = the sound's
// position, t0 = the class word (the caller's -1 keeps its class), t1 = the factor float (the
// caller's 1.0); v0 = the zone amount. Scans the current area's sound zones for the nearest
// point zone (in the plane) and the last segment zone; the nearer kind gives an amount for
// zone types below 3, and for channels 7 to 10 and sound 96 of channel 1 the segments of type 2
// and the points of types 3 to 5 may replace the class (31 measures the zone distance) or lower
// the factor. The loop head (0x0888418c), the handlers of the game's table (0x088841bc point,
// 0x0888426c segment, 0x088842c8 skip) and the step (0x088842cc) run with s0 = manager, s1 =
// channel, s2 = id, s3 = position, s4 = class word, s5 = factor word, s6 = the record, s7 =
// records left, and the scan's state in the frame; f21 carries the segment distance to the zone
// volume.
constexpr kit::frame_layout SOUND_ZONE_ADJUST_FRAME{ZA_FRAME, {}};
KIT_ENTRIES(sound_zone_adjust, inner(0x0888418c), inner(0x088841bc), inner(0x0888426c), inner(0x088842c8),
            inner(0x088842cc));
KIT_BODY(sound_zone_adjust) {
  KIT_BEGIN(sound_zone_adjust);
  KIT_FRAME_OPEN(SOUND_ZONE_ADJUST_FRAME);
  kit::save(R_RA, ZA_SAVES + 32);
  save_float(21, ZA_SAVES + 36);
  for (u32 i = 0; i < 8; ++i) kit::save(R_S0 + i, ZA_SAVES + 4 * i);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1);
#define FRAME_WORD(offset) (reg(R_SP) + (offset))
#define AREA_OBJECT psp_load_u32(psp_load_u32(AREA_MANAGER_PTR))
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, player_table_get);
  psp_store_u32(FRAME_WORD(ZA_LISTENER), reg(R_V0));
  reg(R_A0) = AREA_OBJECT;
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));
  reg(R_S6) = psp_load_u32(reg(R_V0) + STAGE_DESCRIPTOR_SOUND_ZONES);  // the SoundZoneRecord array, 0 none
  psp_store_u32(FRAME_WORD(ZA_AMOUNT), 0);
  if (reg(R_S6) == 0) goto done;
  reg(R_A0) = AREA_OBJECT;
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));
  reg(R_S7) = psp_load_u8(reg(R_V0) + STAGE_DESCRIPTOR_SOUND_ZONE_COUNT);  // and its count
  if (reg(R_S7) == 0) goto done;
  psp_store_float(FRAME_WORD(ZA_BEST), -1.0f);
  for (u32 off = ZA_CHOSEN; off < ZA_CHOSEN + 16; off += 4) psp_store_u32(FRAME_WORD(off), 0);
  for (u32 off : {ZA_PARAM, ZA_TYPE, ZA_SEG_TYPE, ZA_SEG_PARAM, ZA_SEG_DISTANCE, ZA_FOUND}) psp_store_u32(FRAME_WORD(off), 0);
head:
  KIT_LABEL(0x0888418c);
  if (reg(R_S7) == 0) goto chosen;
  if (psp_load_u32(reg(R_S6) + SOUND_ZONE_RECORD_TYPE) < ZONE_TYPES) {
    KIT_JUMP(psp_load_u32(ZONE_HANDLERS + 4 * psp_load_u32(reg(R_S6) + SOUND_ZONE_RECORD_TYPE)));
  }
  goto step;
  KIT_LABEL(0x088841bc);  // a point zone: the plane distance to the sound (type 0) or the listener
  {
    const u32 type = psp_load_u32(reg(R_S6) + SOUND_ZONE_RECORD_TYPE);
    const u32 from = type == 0 ? reg(R_S3) : psp_load_u32(FRAME_WORD(ZA_LISTENER)) + PLAYER_CHARACTER_POSITION_QUAD;
    const f32 dx = psp_load_float(reg(R_S6) + SOUND_ZONE_RECORD_POINT) - psp_load_float(from);
    const f32 dz = psp_load_float(reg(R_S6) + SOUND_ZONE_RECORD_POINT + 8) - psp_load_float(from + 8);
    const f32 d = unary(VSQRT, dx * dx + dz * dz);
    const f32 best = psp_load_float(FRAME_WORD(ZA_BEST));
    if (less(best, 0.0f) || less(d, best)) {
      psp_store_float(FRAME_WORD(ZA_BEST), d);
      for (u32 i = 0; i < 3; ++i) psp_store_u32(FRAME_WORD(ZA_CHOSEN + 4 * i), psp_load_u32(reg(R_S6) + SOUND_ZONE_RECORD_POINT + 4 * i));
      psp_store_u32(FRAME_WORD(ZA_PARAM), psp_load_u32(reg(R_S6) + SOUND_ZONE_RECORD_PARAM));
      psp_store_u32(FRAME_WORD(ZA_TYPE), type);
    }
    psp_store_u32(FRAME_WORD(ZA_FOUND), psp_load_u32(FRAME_WORD(ZA_FOUND)) | 1);
  }
  goto step;
  KIT_LABEL(0x0888426c);  // a segment zone: the distance from the sound to the segment
  reg(R_A0) = FRAME_WORD(ZA_NEAREST);
  reg(R_A1) = reg(R_S6) + SOUND_ZONE_RECORD_POINT;
  reg(R_A2) = reg(R_S6) + SOUND_ZONE_RECORD_END;
  reg(R_A3) = reg(R_S3);
  KIT_CALL_NOADDR(4, game_sub::segment_point_distance);
  psp_store_float(FRAME_WORD(ZA_SEG_DISTANCE), freg(0));
  if (psp_load_u32(reg(R_S6) + SOUND_ZONE_RECORD_TYPE) == SOUND_ZONE_RECORD_SEGMENT_CLASS) {
    for (u32 i = 0; i < 4; ++i) {
      psp_store_u32(FRAME_WORD(ZA_KEPT_A + 4 * i), psp_load_u32(reg(R_S6) + SOUND_ZONE_RECORD_POINT + 4 * i));
      psp_store_u32(FRAME_WORD(ZA_KEPT_B + 4 * i), psp_load_u32(reg(R_S6) + SOUND_ZONE_RECORD_END + 4 * i));
    }
    psp_store_u32(reg(R_S4), psp_load_u32(reg(R_S6) + SOUND_ZONE_RECORD_PARAM));
  }
  psp_store_u32(FRAME_WORD(ZA_SEG_PARAM), psp_load_u32(reg(R_S6) + SOUND_ZONE_RECORD_PARAM));
  psp_store_u32(FRAME_WORD(ZA_SEG_TYPE), psp_load_u32(reg(R_S6) + SOUND_ZONE_RECORD_TYPE));
  psp_store_u32(FRAME_WORD(ZA_FOUND), psp_load_u32(FRAME_WORD(ZA_FOUND)) | 2);
  goto step;
  KIT_LABEL(0x088842c8);  // a type the table passes over
  goto step;
step:
  KIT_LABEL(0x088842cc);
  reg(R_S6) = reg(R_S6) + SOUND_ZONE_RECORD_SIZE;
  reg(R_S7) = reg(R_S7) - 1;
  goto head;
chosen:
  if (psp_load_u32(FRAME_WORD(ZA_FOUND)) == 3) {
    if (less(psp_load_float(FRAME_WORD(ZA_SEG_DISTANCE)), quad_distance(FRAME_WORD(ZA_CHOSEN), reg(R_S3)))) {
      for (u32 off = ZA_CHOSEN; off < ZA_CHOSEN + 16; off += 4) psp_store_u32(FRAME_WORD(off), 0);
      psp_store_u32(FRAME_WORD(ZA_PARAM), psp_load_u32(FRAME_WORD(ZA_SEG_PARAM)));
      psp_store_u32(FRAME_WORD(ZA_TYPE), psp_load_u32(FRAME_WORD(ZA_SEG_TYPE)));
    }
  } else if (psp_load_u32(FRAME_WORD(ZA_FOUND)) == 2) {
    psp_store_u32(FRAME_WORD(ZA_PARAM), psp_load_u32(FRAME_WORD(ZA_SEG_PARAM)));
    psp_store_u32(FRAME_WORD(ZA_TYPE), psp_load_u32(FRAME_WORD(ZA_SEG_TYPE)));
  }
  if (psp_load_u32(FRAME_WORD(ZA_SEG_TYPE)) != SOUND_ZONE_RECORD_SEGMENT_CLASS && kit::slt(psp_load_u32(FRAME_WORD(ZA_TYPE)), 3)) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S3);
    reg(R_A2) = FRAME_WORD(ZA_CHOSEN);
    reg(R_A3) = psp_load_u32(FRAME_WORD(ZA_PARAM));
    reg(R_T0) = psp_load_u32(FRAME_WORD(ZA_TYPE));
    freg(12) = psp_load_float(FRAME_WORD(ZA_SEG_DISTANCE));
    freg(21) = freg(12);
    KIT_CALL_NOADDR(5, sound_volume_for_distance);
    psp_store_u32(FRAME_WORD(ZA_AMOUNT), reg(R_V0));
    goto done;
  }
  if (!(reg(R_S1) - 7 < 4 || (reg(R_S1) == 1 && reg(R_S2) == 96))) {
    psp_store_u32(reg(R_S4), KEEP_CLASS);
    goto done;
  }
  psp_store_u32(reg(R_S0) + SOUND_MANAGER_ZONE_DISTANCE, 0);
  if (psp_load_u32(FRAME_WORD(ZA_SEG_TYPE)) == SOUND_ZONE_RECORD_SEGMENT_CLASS) {
    psp_store_float(reg(R_S0) + SOUND_MANAGER_ZONE_DISTANCE, psp_load_float(FRAME_WORD(ZA_SEG_DISTANCE)));
    if (less(psp_load_float(FRAME_WORD(ZA_SEG_DISTANCE)), 3000.0f)) {
      psp_store_u32(reg(R_S4), KEEP_CLASS);
    } else {
      reg(R_A0) = FRAME_WORD(ZA_NEAREST);
      reg(R_A1) = FRAME_WORD(ZA_KEPT_A);
      reg(R_A2) = FRAME_WORD(ZA_KEPT_B);
      reg(R_A3) = psp_load_u32(FRAME_WORD(ZA_LISTENER)) + PLAYER_CHARACTER_POSITION_QUAD;
      KIT_CALL_NOADDR(6, game_sub::segment_point_distance);
      if (less(freg(0), 1800.0f)) {
        psp_store_u32(reg(R_S4), ZONE_CLASS_CLASS);
      } else if (!less(3000.0f, freg(0))) {
        psp_store_float(reg(R_S0) + SOUND_MANAGER_ZONE_DISTANCE_ARMED, ZONE_DISTANCE_ARMED);
        psp_store_float(reg(R_S5), 0.6f);
        psp_store_u32(reg(R_S4), KEEP_CLASS);
      } else {
        psp_store_u32(reg(R_S4), KEEP_CLASS);
      }
    }
  }
  {
    const u32 type = psp_load_u32(FRAME_WORD(ZA_TYPE));
    const u32 listener = psp_load_u32(FRAME_WORD(ZA_LISTENER)) + PLAYER_CHARACTER_POSITION_QUAD;
    if (type == 3) {
      const f32 height = psp_load_float(listener + 4);
      if (!less(height, 1800.0f) && less(height, 2400.0f)) psp_store_float(FRAME_WORD(ZA_CHOSEN + 4), height);
      if (!less(height, 2400.0f)) psp_store_float(reg(R_S5), 0.5f);
      if (less(quad_distance(FRAME_WORD(ZA_CHOSEN), listener), 1800.0f)) {
        psp_store_float(reg(R_S5), 0.3f);
      } else {
        psp_store_u32(reg(R_S4), KEEP_CLASS);
      }
    } else if (type == 4 || type == 5) {
      if (less(quad_distance(listener, FRAME_WORD(ZA_CHOSEN)), 500.0f) &&
          less(quad_distance(reg(R_S3), FRAME_WORD(ZA_CHOSEN)), 500.0f)) {
        psp_store_float(reg(R_S5), type == 4 ? 0.3f : 0.5f);
      } else {
        psp_store_u32(reg(R_S4), KEEP_CLASS);
      }
    }
  }
done:
  reg(R_V0) = psp_load_u32(FRAME_WORD(ZA_AMOUNT));
#undef AREA_OBJECT
#undef FRAME_WORD
  for (u32 i = 0; i < 8; ++i) kit::restore(R_S0 + i, ZA_SAVES + 4 * i);
  restore_float(21, ZA_SAVES + 36);
  kit::restore(R_RA, ZA_SAVES + 32);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The positioned requests keep s0 = manager, s1 = channel, s2 = id, s3 = a3, s4 = t0, s5 = t1,
// s6 = position, s7 = class across their calls, in a 96-byte frame: outgoing stack words at +0
// and +4, the class word at +16, the factor at +20, the volume at +24, the pan or direction at
// +28, the zone amount at +32, s0..s7 at +40..+68, ra at +72; the caller's words (amount,
// request parameter, force) at +96, +100, +104.
constexpr u32 AT_FRAME = 96;
constexpr u32 AT_CLASS = 16, AT_FACTOR = 20, AT_VOLUME = 24, AT_PAN = 28, AT_AMOUNT = 32;
constexpr u32 AT_CALLER_AMOUNT = AT_FRAME + 0, AT_CALLER_PARAM = AT_FRAME + 4, AT_CALLER_FORCE = AT_FRAME + 8;

constexpr kit::frame_layout AT_LAYOUT{AT_FRAME, {{R_RA, 72}, {R_S0, 40}, {R_S1, 44}, {R_S2, 48}, {R_S3, 52},
                                                {R_S4, 56}, {R_S5, 60}, {R_S6, 64}, {R_S7, 68}}};
// Opens the frame, keeps the arguments, runs the zones and stores the request parameter; the
// class in s7 is the zone's when it gave one; the sound mode is left in v0.
#define POSITIONED_REQUEST_START(N_ZONE, N_MODE)                                                              \
  KIT_FRAME_OPEN(AT_LAYOUT);                                                                     \
  reg(R_S0) = reg(R_A0);                                                                         \
  reg(R_S1) = reg(R_A1);                                                                         \
  reg(R_S2) = reg(R_A2);                                                                         \
  reg(R_S3) = reg(R_A3);                                                                         \
  reg(R_S4) = reg(R_T0);                                                                         \
  reg(R_S5) = reg(R_T1);                                                                         \
  reg(R_S6) = reg(R_T2);                                                                         \
  reg(R_S7) = reg(R_T3);                                                                         \
  psp_store_float(reg(R_SP) + AT_FACTOR, 1.0f);                                                  \
  psp_store_u32(reg(R_SP) + AT_CLASS, KEEP_CLASS);                                               \
  reg(R_A3) = reg(R_S6);                                                                         \
  reg(R_T0) = reg(R_SP) + AT_CLASS;                                                              \
  reg(R_T1) = reg(R_SP) + AT_FACTOR;                                                             \
  KIT_CALL_NOADDR(N_ZONE, sound_zone_adjust);                                                    \
  psp_store_u32(reg(R_SP) + AT_AMOUNT, reg(R_V0));                                               \
  if (psp_load_u32(reg(R_SP) + AT_CLASS) != KEEP_CLASS) reg(R_S7) = psp_load_u32(reg(R_SP) + AT_CLASS); \
  psp_store_u32(reg(R_S0) + SOUND_MANAGER_REQUEST_PARAM, psp_load_u32(reg(R_SP) + AT_CALLER_PARAM)); \
  reg(R_A0) = layer();                                                                           \
  KIT_CALL_NOADDR(N_MODE, voice_layer_mode_get)

// The positioned volume (pan or direction road by the sound mode in v0) into the frame's words.
#define POSITIONED_VOLUME(N_PAN, N_DIRECTION)           \
  reg(R_A0) = reg(R_S0);                                \
  reg(R_A1) = reg(R_S6);                                \
  reg(R_A2) = reg(R_S7);                                \
  reg(R_A3) = reg(R_SP) + AT_VOLUME;                    \
  reg(R_T0) = reg(R_SP) + AT_PAN;                       \
  if (reg(R_V0) == SOUND_MODE_DIRECTION) {              \
    KIT_CALL_NOADDR(N_DIRECTION, sound_volume_direction_at); \
  } else {                                              \
    KIT_CALL_NOADDR(N_PAN, sound_volume_pan_at);        \
  }

// sound_voice_start for the kept request at volume V and pan P.
#define POSITIONED_VOICE_START(N, V, P)                                                             \
  do {                                                                                              \
    reg(R_T2) = (V);                                                                                \
    reg(R_T3) = (P);                                                                                \
    reg(R_A0) = reg(R_S0);                                                                          \
    reg(R_A1) = reg(R_S1);                                                                          \
    reg(R_A2) = reg(R_S2);                                                                          \
    reg(R_A3) = reg(R_S3);                                                                          \
    reg(R_T0) = reg(R_S4);                                                                          \
    reg(R_T1) = reg(R_S5);                                                                          \
    psp_store_u32(reg(R_SP) + 0, kit::add(psp_load_u32(reg(R_S0) + SOUND_MANAGER_REQUEST_PARAM), PARAM_BIAS)); \
    psp_store_u32(reg(R_SP) + 4, kit::add(psp_load_u32(reg(R_SP) + AT_AMOUNT), psp_load_u32(reg(R_SP) + AT_CALLER_AMOUNT))); \
    KIT_CALL_NOADDR(N, sound_voice_start);                                                          \
  } while (0)

// A volume below 1 is dropped unless the caller's force byte is set.
#define TOO_QUIET(volume) (kit::slt((volume), 1) && psp_load_u8(reg(R_SP) + AT_CALLER_FORCE) == 0)

// 0x08883b54 sound_effect_request_at: a0 = manager, a1 = channel, a2 = sound id (-1 none), a3,
// t0, t1 = voice parameters, t2 = position, t3 = distance class, the caller's stack words +0 =
// amount, +4 = request parameter, +8 = force (low byte); v0 = the voice start's result, 0 for no
// sound, -1 when too quiet. The zones may replace the class, lower the volume and add to the
// amount; sound mode 2 starts the voice with a direction, the others with a pan.
KIT_BODY(sound_effect_request_at) {
  KIT_BEGIN(sound_effect_request_at);
  if (reg(R_A2) == NO_SOUND) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  POSITIONED_REQUEST_START(1, 2);
  if (reg(R_V0) != SOUND_MODE_DIRECTION) {
    POSITIONED_VOLUME(3, 4);
    reg(R_A1) = kit::trunc_w(static_cast<f32>(kit::as_signed(psp_load_u32(reg(R_SP) + AT_VOLUME))) *
                             psp_load_float(reg(R_SP) + AT_FACTOR));
    reg(R_A2) = psp_load_u32(reg(R_S0) + SOUND_MANAGER_EFFECT_LEVEL);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, sound_level_scale);
    reg(R_A1) = reg(R_V0);
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = reg(R_S2);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, sound_volume_area_adjust);
    if (TOO_QUIET(reg(R_V0))) {
      reg(R_V0) = 0xFFFFFFFF;
    } else {
      POSITIONED_VOICE_START(7, reg(R_V0), psp_load_u32(reg(R_SP) + AT_PAN));
    }
  } else {
    POSITIONED_VOLUME(8, 9);
    reg(R_A1) = psp_load_u32(reg(R_SP) + AT_VOLUME);
    reg(R_A2) = psp_load_u32(reg(R_S0) + SOUND_MANAGER_EFFECT_LEVEL);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(10, sound_level_scale);
    reg(R_A1) = reg(R_V0);
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = reg(R_S2);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(11, sound_volume_area_adjust);
    if (TOO_QUIET(reg(R_V0))) {
      reg(R_V0) = 0xFFFFFFFF;
    } else {
      reg(R_A1) = kit::trunc_w(static_cast<f32>(kit::as_signed(reg(R_V0))) * psp_load_float(reg(R_SP) + AT_FACTOR));
      KIT_CALL_NOADDR(12, sound_level_percent);
      reg(R_T2) = reg(R_V0);
      kit::div(kit::mul(kit::add(psp_load_u32(reg(R_SP) + AT_AMOUNT), psp_load_u32(reg(R_SP) + AT_CALLER_AMOUNT)), reg(R_T2)),
               100);
      psp_store_u32(reg(R_SP) + 0, guest_regs.lo);
      reg(R_T3) = psp_load_u32(reg(R_S0) + SOUND_MANAGER_REQUEST_PARAM);
      freg(12) = psp_load_float(reg(R_SP) + AT_PAN);
      reg(R_A0) = layer();
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = reg(R_S2);
      reg(R_A3) = reg(R_S3);
      reg(R_T0) = reg(R_S4);
      reg(R_T1) = reg(R_S5);
      KIT_CALL_NOADDR(13, voice_channel_play_panned);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08883de4 sound_play_positioned: as sound_effect_request_at with the distance volume only: no
// zone factor, no per-sound adjustment, and the voice always started centred.
KIT_BODY(sound_play_positioned) {
  KIT_BEGIN(sound_play_positioned);
  if (reg(R_A2) == NO_SOUND) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  POSITIONED_REQUEST_START(1, 2);
  POSITIONED_VOLUME(3, 4);
  reg(R_A1) = psp_load_u32(reg(R_SP) + AT_VOLUME);
  reg(R_A2) = psp_load_u32(reg(R_S0) + SOUND_MANAGER_EFFECT_LEVEL);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, sound_level_scale);
  if (TOO_QUIET(reg(R_V0))) {
    reg(R_V0) = 0xFFFFFFFF;
  } else {
    POSITIONED_VOICE_START(6, reg(R_V0), CENTRE_PAN);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef TOO_QUIET
#undef POSITIONED_VOICE_START
#undef POSITIONED_VOLUME
#undef POSITIONED_REQUEST_START

// 0x08883ff0 sound_volume_at: a0 = manager, a1 = position, a2 = distance class; v0 = the
// distance volume at the effect level (no zones). 32-byte frame: the volume at +16, the pan or
// direction at +20, s0 (manager) at +0, ra at +24.
constexpr kit::frame_layout SOUND_VOLUME_AT_FRAME{32, {{R_RA, 24}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}}};
KIT_BODY(sound_volume_at) {
  KIT_BEGIN(sound_volume_at);
  KIT_FRAME_OPEN(SOUND_VOLUME_AT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = layer();
  KIT_CALL_NOADDR(1, voice_layer_mode_get);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_SP) + 16;
  reg(R_T0) = reg(R_SP) + 20;
  if (reg(R_V0) == SOUND_MODE_DIRECTION) {
    KIT_CALL_NOADDR(2, sound_volume_direction_at);
  } else {
    KIT_CALL_NOADDR(3, sound_volume_pan_at);
  }
  reg(R_A1) = psp_load_u32(reg(R_SP) + 16);
  reg(R_A2) = psp_load_u32(reg(R_S0) + SOUND_MANAGER_EFFECT_LEVEL);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, sound_level_scale);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08884748 sound_effect_request_at_b: a0 = manager, a1 = channel, a2 = VoiceParams word +4,
// a3, t0 = further values of the sound, t1 = position, t2 = distance class, t3 = amount in
// percent, the caller's stack word +0 = the parameter word; v0 = the voice start's result, or
// the level-scaled volume when it is below 1. The amount is scaled by the volume's percent.
// 48-byte frame: the outgoing word at +0, the volume at +16, the pan or direction at +20, s0..s5
// (manager, channel, a2, a3, t0, t3) at +24..+44, ra at +8; the caller's word at +48.
constexpr kit::frame_layout SOUND_EFFECT_REQUEST_AT_B_FRAME{
    48, {{R_RA, 8}, {R_S0, 24}, {R_S1, 28}, {R_S2, 32}, {R_S3, 36}, {R_S4, 40}, {R_S5, 44}}};
KIT_BODY(sound_effect_request_at_b) {
  KIT_BEGIN(sound_effect_request_at_b);
  KIT_FRAME_OPEN(SOUND_EFFECT_REQUEST_AT_B_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T3);
  psp_store_u32(reg(R_S0) + SOUND_MANAGER_REQUEST_PARAM, psp_load_u32(reg(R_SP) + 48));
  psp_store_u32(reg(R_SP) + 12, reg(R_T1));
  psp_store_u32(reg(R_SP) + 4, reg(R_T2));
  reg(R_A0) = layer();
  KIT_CALL_NOADDR(1, voice_layer_mode_get);
  psp_store_u32(reg(R_SP) + 0, reg(R_V0));  // the sound mode, until the outgoing word is needed
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u32(reg(R_SP) + 12);
  reg(R_A2) = psp_load_u32(reg(R_SP) + 4);
  reg(R_A3) = reg(R_SP) + 16;
  reg(R_T0) = reg(R_SP) + 20;
  if (reg(R_V0) == SOUND_MODE_DIRECTION) {
    KIT_CALL_NOADDR(2, sound_volume_direction_at);
  } else {
    KIT_CALL_NOADDR(3, sound_volume_pan_at);
  }
  reg(R_A1) = psp_load_u32(reg(R_SP) + 16);
  reg(R_A2) = psp_load_u32(reg(R_S0) + SOUND_MANAGER_EFFECT_LEVEL);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, sound_level_scale);
  if (!kit::slt(reg(R_V0), 1)) {
    reg(R_A1) = reg(R_V0);
    KIT_CALL_NOADDR(5, sound_level_percent);
    reg(R_T1) = reg(R_V0);
    kit::div(kit::mul(reg(R_T1), reg(R_S5)), 100);
    reg(R_A0) = layer();
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = reg(R_S3);
    reg(R_T0) = reg(R_S4);
    if (psp_load_u32(reg(R_SP) + 0) == SOUND_MODE_DIRECTION) {
      reg(R_T2) = psp_load_u32(reg(R_S0) + SOUND_MANAGER_REQUEST_PARAM);
      reg(R_T3) = guest_regs.lo;
      freg(12) = psp_load_float(reg(R_SP) + 20);
      KIT_CALL_NOADDR(6, voice_play_direct_panned);
    } else {
      reg(R_T2) = psp_load_u32(reg(R_SP) + 20);
      reg(R_T3) = psp_load_u32(reg(R_S0) + SOUND_MANAGER_REQUEST_PARAM);
      psp_store_u32(reg(R_SP) + 0, guest_regs.lo);
      KIT_CALL_NOADDR(7, voice_play_direct);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0888491c sound_effect_request_at_b_mapped: as sound_effect_request_at_b with a1 a row of the
// game task's row table, turned into the channel of its bank-set slot first (when none matches,
// the channel is whatever v0 held). The request goes on with the caller's own stack word.
// 48-byte frame: a0..t3 kept at +0..+28, ra at +32.
constexpr kit::frame_layout SOUND_EFFECT_REQUEST_AT_B_MAPPED_FRAME{48, {{R_RA, 32}}};
KIT_BODY(sound_effect_request_at_b_mapped) {
  KIT_BEGIN(sound_effect_request_at_b_mapped);
  KIT_FRAME_OPEN(SOUND_EFFECT_REQUEST_AT_B_MAPPED_FRAME);
  for (u32 i = 0; i < 8; ++i) kit::save(ARGUMENT_REGISTERS[i], 4 * i);
  KIT_CALL_NOADDR(1, bank_set_channel_for_row);
  for (u32 i = 0; i < 8; ++i) kit::restore(ARGUMENT_REGISTERS[i], 4 * i);
  reg(R_A1) = reg(R_V0);
  KIT_FRAME_CLOSE();
  KIT_TAIL(sound_effect_request_at_b);
  KIT_END();
}

// 0x08884c9c sound_param_curve_flag_set: a0 = manager, f12 = a signed value; the parameter curves
// apply while it is below 0 (not for -0.0 or a NaN).
KIT_BODY(sound_param_curve_flag_set) {
  KIT_ENTER(sound_param_curve_flag_set);
  psp_store_u8(reg(R_A0) + SOUND_MANAGER_PARAM_CURVE_ENABLED, less(freg(12), 0.0f) ? 1 : 0);
  KIT_RETURN();
}

// 0x08884cd4 sound_param_curve_flag_clear: a0 = manager.
KIT_BODY(sound_param_curve_flag_clear) {
  KIT_ENTER(sound_param_curve_flag_clear);
  psp_store_u8(reg(R_A0) + SOUND_MANAGER_PARAM_CURVE_ENABLED, 0);
  KIT_RETURN();
}

}  // namespace game::eboot
