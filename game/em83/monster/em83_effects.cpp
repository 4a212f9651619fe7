// The em83 effect bursts at the surface height (ten class-0x11 objects, or one 600 units ahead
// along the monster's orientation), the overlay's matrix and angle routines, the sound cue from a
// joint, the camera cue at a motion frame, the hit-point phase and the point-11 object. Main
// thread only, while em83 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em83/em83_monster.h"
#include "game_records/em83/globals.h"

namespace game::em83 {
namespace {

constexpr u32 RADIANS_PER_UNIT_BITS = 0x38C90FDB;  // 2 pi / 65536
constexpr u32 VCST_2_OVER_PI = 5, VSIN = 8, VCOS = 9;

bool in_current_area(u32 m) {
  return psp_load_u16(m + GAME_ACTOR_AREA) == psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
}
u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
void store_vec4(u32 at, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, w);
}
// Sine and cosine of THETA as the VFPU takes them: of the quarter-turn angle theta x 2/pi.
void vfpu_sin_cos(f32 theta, f32& s, f32& c) {
  psp_vfpu_write_reg(0, std::bit_cast<u32>(theta));
  psp_vfpu_vcst(1, VCST_2_OVER_PI, 1);
  psp_vfpu_vmul(0, 0, 1, 1);
  psp_vfpu_vunary(VSIN, 2, 0, 1);
  psp_vfpu_vunary(VCOS, 3, 0, 1);
  s = std::bit_cast<f32>(psp_vfpu_read_reg(2));
  c = std::bit_cast<f32>(psp_vfpu_read_reg(3));
}
// New rows 0 to 2 of DST from those of SRC: row i = k[i][0] x row0 + k[i][1] x row1 + k[i][2] x row2,
// the first three floats of each row; the source read whole before anything is written.
void rotate_rows(u32 dst, u32 src, const f32 (&k)[3][3]) {
  dst &= ~15u;
  src &= ~15u;
  f32 old[3][3];
  for (u32 r = 0; r < 3; ++r)
    for (u32 j = 0; j < 3; ++j) old[r][j] = psp_load_float(src + 16 * r + 4 * j);
  for (u32 r = 0; r < 3; ++r)
    for (u32 j = 0; j < 3; ++j)
      psp_store_float(dst + 16 * r + 4 * j, k[r][0] * old[0][j] + k[r][1] * old[1][j] + k[r][2] * old[2][j]);
}

}  // namespace

// 0x09d28a28 em83_angles16_to_radians: a0 the destination, a1 the three angle words; the low
// halves in radians at +0, +4, +8 and 0 at +12.
KIT_BODY(em83_angles16_to_radians) {
  KIT_ENTER(em83_angles16_to_radians);
  {
    const u32 dst = reg(R_A0), src = reg(R_A1);
    const f32 k = std::bit_cast<f32>(RADIANS_PER_UNIT_BITS);
    for (u32 i = 0; i < 3; ++i) psp_store_float(dst + 4 * i, static_cast<f32>(psp_load_u16(src + 4 * i)) * k);
    psp_store_u32(dst + 12, 0);
  }
  KIT_RETURN();
}

// 0x09d28a10 em83_matrix_identity: a0 the matrix (16-byte rows).
KIT_BODY(em83_matrix_identity) {
  KIT_ENTER(em83_matrix_identity);
  {
    const u32 m = reg(R_A0) & ~15u;
    for (u32 r = 0; r < 4; ++r)
      for (u32 j = 0; j < 4; ++j) psp_store_float(m + 16 * r + 4 * j, r == j ? 1.0f : 0.0f);
  }
  KIT_RETURN();
}

// 0x09d28800 em83_matrix_rotate_z: a0 the destination, a1 the source, f12 the angle in radians.
KIT_BODY(em83_matrix_rotate_z) {
  KIT_ENTER(em83_matrix_rotate_z);
  {
    f32 s, c;
    vfpu_sin_cos(guest_regs.f[12], s, c);
    const f32 k[3][3] = {{c, s, 0.0f}, {-s, c, 0.0f}, {0.0f, 0.0f, 1.0f}};
    rotate_rows(reg(R_A0), reg(R_A1), k);
  }
  KIT_RETURN();
}

// 0x09d288b0 em83_matrix_rotate_x: a0 the destination, a1 the source, f12 the angle in radians.
KIT_BODY(em83_matrix_rotate_x) {
  KIT_ENTER(em83_matrix_rotate_x);
  {
    f32 s, c;
    vfpu_sin_cos(guest_regs.f[12], s, c);
    const f32 k[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, c, s}, {0.0f, -s, c}};
    rotate_rows(reg(R_A0), reg(R_A1), k);
  }
  KIT_RETURN();
}

// 0x09d28960 em83_matrix_rotate_y: a0 the destination, a1 the source, f12 the angle in radians.
KIT_BODY(em83_matrix_rotate_y) {
  KIT_ENTER(em83_matrix_rotate_y);
  {
    f32 s, c;
    vfpu_sin_cos(guest_regs.f[12], s, c);
    const f32 k[3][3] = {{c, 0.0f, -s}, {0.0f, 1.0f, 0.0f}, {s, 0.0f, c}};
    rotate_rows(reg(R_A0), reg(R_A1), k);
  }
  KIT_RETURN();
}

namespace {
constexpr u32 BURST_FRAME = 48, BURST_POINT = 16;
constexpr u32 BURST_SOUND = 30, OFFSET_SOUND = 27, EFFECT_SOUND_JOINT = 6;
constexpr f32 EFFECT_LIFT = 10.0f, OFFSET_DEPTH_LIMIT = 100.0f, OFFSET_REACH = -600.0f;
}  // namespace

// One class-0x11 object with the yaw's angle: spawn_class11_with_angle (P, EFFECT, kind, angle, 0, 1.0).
#define EM83_BURST_WITH_ANGLE(N, EFFECT)                                                \
  do {                                                                                  \
    kit::reg(R_A0) = stack(BURST_POINT);                                                \
    kit::reg(R_A1) = (EFFECT);                                                          \
    kit::reg(R_A2) = psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_KIND_BYTE);                \
    kit::reg(R_A3) = kit::sext16(psp_load_u16(kit::reg(R_S0) + GAME_ACTOR_YAW));        \
    kit::reg(R_T0) = 0;                                                                 \
    guest_regs.f[12] = 1.0f;                                                            \
    KIT_CALL_NOADDR(N, game_sub::spawn_class11_with_angle);                             \
  } while (0)
// One class-0x11 object of variant V at the point at sp + AT.
#define EM83_BURST_VARIANT(N, AT, EFFECT, V)                                            \
  do {                                                                                  \
    kit::reg(R_A0) = stack(AT);                                                         \
    kit::reg(R_A1) = (EFFECT);                                                          \
    kit::reg(R_A2) = psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_KIND_BYTE);                \
    kit::reg(R_A3) = (V);                                                               \
    guest_regs.f[12] = 1.0f;                                                            \
    KIT_CALL_NOADDR(N, game_sub::spawn_class11_at_position_variant);                   \
  } while (0)

// 0x09d28a78 em83_effect_burst_spawn: a0 the actor, a1 the mode (0: at the surface height plus the
// effect height offset, else at the surface height; 10 above either). Ten class-0x11 objects and
// sound 30 from joint 6, only in the current area. 48-byte frame (its own choice): the point at
// +16, s0 the actor +32, ra +44.
constexpr kit::frame_layout EM83_EFFECT_BURST_SPAWN_FRAME{
    BURST_FRAME, {{R_RA, 44}, {R_S0, 32}}};
KIT_BODY(em83_effect_burst_spawn) {
  KIT_BEGIN(em83_effect_burst_spawn);
  KIT_FRAME_OPEN(EM83_EFFECT_BURST_SPAWN_FRAME);
  reg(R_S0) = reg(R_A0);
  if (!in_current_area(reg(R_S0))) goto out;
  {
    const u32 m = reg(R_S0);
    const f32 surface = psp_load_float(m + GAME_ACTOR_REFERENCE_HEIGHT);
    const f32 h = reg(R_A1) == 0 ? EFFECT_LIFT + (surface + psp_load_float(m + GAME_ACTOR_DEPTH)) : surface + EFFECT_LIFT;
    store_vec4(stack(BURST_POINT), psp_load_float(m + GAME_ACTOR_POSITION), h, psp_load_float(m + GAME_ACTOR_POSITION_Z), 1.0f);
  }
  EM83_BURST_WITH_ANGLE(1, 29);
  EM83_BURST_VARIANT(2, BURST_POINT, 30, 0);
  EM83_BURST_VARIANT(3, BURST_POINT, 30, 1);
  EM83_BURST_VARIANT(4, BURST_POINT, 30, 2);
  EM83_BURST_VARIANT(5, BURST_POINT, 30, 3);
  EM83_BURST_WITH_ANGLE(6, 31);
  EM83_BURST_VARIANT(7, BURST_POINT, 32, 0);
  EM83_BURST_VARIANT(8, BURST_POINT, 32, 1);
  EM83_BURST_VARIANT(9, BURST_POINT, 32, 2);
  EM83_BURST_VARIANT(10, BURST_POINT, 32, 3);
  KIT_CALL_NOADDR_WITH(11, em83_sound_at_joint, kit::reg(R_S0), BURST_SOUND, EFFECT_SOUND_JOINT);
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {
// em83_offset_effect_spawn's frame (its own choice): the base point +16, the offset +32, the
// radians +48, the matrix +64 (16-byte rows), the point +128, s0 the actor +144, ra +156.
constexpr u32 OFFSET_FRAME = 160, BASE = 16, OFFSET = 32, RADIANS = 48, MATRIX = 64, POINT = 128;
}  // namespace

// A rotation of the matrix at sp + 64 in place by the radian at sp + 48 + 4 x AXIS.
#define EM83_ROTATE(N, F, AXIS)                                         \
  do {                                                                  \
    kit::reg(R_A0) = stack(MATRIX);                                     \
    kit::reg(R_A1) = stack(MATRIX);                                     \
    guest_regs.f[12] = psp_load_float(stack(RADIANS + 4 * (AXIS)));     \
    KIT_CALL_NOADDR(N, F);                                              \
  } while (0)

// 0x09d28618 em83_offset_effect_spawn: a0 the actor, a1 the mode (0 only within 100 of the surface
// height, 2 with the overlay's offset, else 600 ahead). One class-0x11 object at the offset point
// turned by the actor's angles and sound 27 from joint 6, in the current area on every fourth frame.
constexpr kit::frame_layout EM83_OFFSET_EFFECT_SPAWN_FRAME{
    OFFSET_FRAME, {{R_RA, 156}, {R_S0, 144}}};
KIT_BODY(em83_offset_effect_spawn) {
  KIT_BEGIN(em83_offset_effect_spawn);
  KIT_FRAME_OPEN(EM83_OFFSET_EFFECT_SPAWN_FRAME);
  reg(R_S0) = reg(R_A0);
  if (!in_current_area(reg(R_S0))) goto out;
  if ((psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 3) != 0) goto out;
  {
    const u32 m = reg(R_S0);
    const f32 surface = psp_load_float(m + GAME_ACTOR_REFERENCE_HEIGHT);
    if (reg(R_A1) == 0 && psp_load_float(m + GAME_ACTOR_POSITION_Y) < surface - OFFSET_DEPTH_LIMIT) goto out;
    store_vec4(stack(BASE), psp_load_float(m + GAME_ACTOR_POSITION),
               EFFECT_LIFT + (surface + psp_load_float(m + GAME_ACTOR_DEPTH)), psp_load_float(m + GAME_ACTOR_POSITION_Z), 1.0f);
    if (reg(R_A1) == 2) {
      for (u32 k = 0; k < 16; k += 4) psp_store_u32(stack(OFFSET) + k, psp_load_u32(EM83_OFFSET_EFFECT_VECTOR + k));
    } else {
      store_vec4(stack(OFFSET), 0.0f, 0.0f, OFFSET_REACH, 0.0f);
    }
  }
  reg(R_A0) = stack(RADIANS);
  reg(R_A1) = reg(R_S0) + GAME_ACTOR_PITCH;
  KIT_CALL_NOADDR(1, em83_angles16_to_radians);
  reg(R_A0) = stack(MATRIX);
  KIT_CALL_NOADDR(2, em83_matrix_identity);
  EM83_ROTATE(3, em83_matrix_rotate_y, 1);
  EM83_ROTATE(4, em83_matrix_rotate_x, 0);
  EM83_ROTATE(5, em83_matrix_rotate_z, 2);
  {
    const u32 o = stack(OFFSET), mx = stack(MATRIX), b = stack(BASE), p = stack(POINT);
    const f32 ox = psp_load_float(o), oy = psp_load_float(o + 4), oz = psp_load_float(o + 8);
    for (u32 j = 0; j < 3; ++j) {
      const f32 r = ox * psp_load_float(mx + 4 * j) + oy * psp_load_float(mx + 16 + 4 * j) + oz * psp_load_float(mx + 32 + 4 * j);
      psp_store_float(p + 4 * j, psp_load_float(b + 4 * j) + r);
    }
    psp_store_float(p + 12, 1.0f);
  }
  EM83_BURST_VARIANT(6, POINT, 33, 0);
  KIT_CALL_NOADDR_WITH(7, em83_sound_at_joint, kit::reg(R_S0), OFFSET_SOUND, EFFECT_SOUND_JOINT);
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {
// em83_sound_at_joint's frame (its own choice): the joint position +16, s0 the actor +32, s1 the
// sound +36, ra +44.
constexpr u32 SOUND_FRAME = 48, SOUND_POSITION = 16;
}  // namespace

// 0x09d28420 em83_sound_at_joint: a0 the actor, a1 the sound, a2 the joint. The sound requested at
// the joint's world position with the kind's level byte and the draw flags.
constexpr kit::frame_layout EM83_SOUND_AT_JOINT_FRAME{
    SOUND_FRAME, {{R_RA, 44}, {R_S1, 36}, {R_S0, 32}}};
KIT_BODY(em83_sound_at_joint) {
  KIT_BEGIN(em83_sound_at_joint);
  KIT_FRAME_OPEN(EM83_SOUND_AT_JOINT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
  reg(R_A1) = reg(R_A2);
  KIT_CALL_NOADDR(1, eboot::model_joint_at);
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(stack(SOUND_POSITION) + k, psp_load_u32(reg(R_V0) + MODEL_JOINT_WORLD_POSITION + k));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::model_draw_flags);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE)));
  reg(R_T0) = 0;
  reg(R_T1) = stack(SOUND_POSITION);
  reg(R_T2) = 3;
  KIT_CALL_NOADDR(3, game_task::actor_request_sound);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d284a8 em83_camera_cue_at_frame: a0 the actor, a1 the frame, a2 the cue. Frame 2 scaled by a
// motion speed other than 1.0; the camera cue when layer 0 crosses the frame. 32-byte frame (its
// own choice): s0 the actor +16, s1 the cue +20, ra +28.
constexpr kit::frame_layout EM83_CAMERA_CUE_AT_FRAME_FRAME{
    32, {{R_RA, 28}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(em83_camera_cue_at_frame) {
  KIT_BEGIN(em83_camera_cue_at_frame);
  KIT_FRAME_OPEN(EM83_CAMERA_CUE_AT_FRAME_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  {
    f32 frame = static_cast<f32>(kit::as_signed(reg(R_A1)));
    const f32 speed = psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED);
    if (speed != 1.0f && frame == 2.0f) frame = frame * speed;
    guest_regs.f[12] = frame;
  }
  reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::record_2752_set_from_actor);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {
// The hit-point threshold: the maximum hit points scaled by the kind factor in f0, truncated and
// taken as a signed halfword.
u32 hp_threshold(u32 m) {
  const f32 max_hp = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(m + GAME_ACTOR_HIT_POINTS_MAX))));
  return kit::sext16(kit::trunc_w(max_hp * guest_regs.f[0]) & 0xFFFF);
}
}  // namespace

// 0x09d28538 em83_hp_phase_update: a0 the actor, a1 the phase (low byte). Phase 1 becomes 2 at or
// below the threshold, then phase 3 becomes 0 above it. 32-byte frame (its own choice): s0 the
// actor +16, s1 the hit points +20, ra +28.
constexpr kit::frame_layout EM83_HP_PHASE_UPDATE_FRAME{
    32, {{R_RA, 28}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(em83_hp_phase_update) {
  KIT_BEGIN(em83_hp_phase_update);
  KIT_FRAME_OPEN(EM83_HP_PHASE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + EM83_MONSTER_HP_STAGE, reg(R_A1) & 0xFF);
  if (psp_load_u8(reg(R_S0) + EM83_MONSTER_HP_STAGE) == 1) {
    reg(R_S1) = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, game_task::actor_kind_float_check);
    if (!kit::slt(hp_threshold(reg(R_S0)), reg(R_S1))) psp_store_u8(reg(R_S0) + EM83_MONSTER_HP_STAGE, 2);
  }
  if (psp_load_u8(reg(R_S0) + EM83_MONSTER_HP_STAGE) == 3) {
    reg(R_S1) = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, game_task::actor_kind_float_check);
    if (kit::slt(hp_threshold(reg(R_S0)), reg(R_S1))) psp_store_u8(reg(R_S0) + EM83_MONSTER_HP_STAGE, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d28600 em83_spawn_point11_object: a0 the actor; on into spawn_class14_at_entity_point
// (actor, point 11, flags 0, size 1.0), whose result stays in v0.
KIT_BODY(em83_spawn_point11_object) {
  KIT_BEGIN(em83_spawn_point11_object);
  reg(R_A1) = 11;
  reg(R_A2) = 0;
  guest_regs.f[12] = 1.0f;
  KIT_TAIL(game_sub::spawn_class14_at_entity_point);
  KIT_END();
}

}  // namespace game::em83
