// Class 0x1c's per-frame update of every kind but the chain kinds, one guest function: it hides
// every part's slot, runs the kind's decision about the object itself (follow a joint, count
// states, spawn children, hide), then walks the parts through the kind cases into the per-part
// steps (the phase timer and its handlers, the scale and colour tracks, the kind's motion case)
// and the per-part tail that spins the part, shows its slot and steps the loop, all in the
// 480-byte frame of class1c_loop.h. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_3/class1c_loop.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

using namespace class1c_loop;

u32 o() { return reg(OBJECT); }
u32 part(u32 offset) { return reg(PARTICLE) + offset; }
u32 kind() { return psp_load_u8(o() + MANAGED_OBJECT_VARIANT); }
u32 state() { return psp_load_u8(o() + MANAGED_OBJECT_BYTE_41); }
u32 age() { return kit::sext16(psp_load_u16(o() + MANAGED_CLASS1C_AGE)); }
u32 part_age() { return kit::sext16(psp_load_u16(part(CLASS1C_PARTICLE_TIMER))); }
u32 size_base() { return kit::sext16(psp_load_u16(CLASS1C_SIZE_CURVE_INDICES + 2 * kind())); }
u32 colour_base() { return kit::sext16(psp_load_u16(CLASS1C_COLOUR_CURVE_INDICES + 2 * kind())); }
u32 owner_motion() { return psp_load_u16(reg(OWNER) + GAME_ACTOR_MOTION_ID); }
// The owner's byte answer of the virtual at SLOT.
u32 owner_virtual(u32 slot) { return psp_load_u32(psp_load_u32(reg(OWNER)) + slot); }

// The owner's motions during which kinds 12 and 29 wait.
bool owner_busy() {
  const u32 m = owner_motion();
  return m == 1069 || m == 1068 || m == 1065 || m == 1050 || m == 1047 || m == 1046 || m == 1032;
}

// Kinds with something to do before the part loop.
constexpr u32 KIND_EMITTER = 3, KIND_EMITTED = 4, KIND_SPARKS = 8, KIND_SPARK = 9, KIND_BURST = 12;
constexpr u32 KIND_LOCKED = 29, KIND_FOLLOW_14 = 25, KIND_FOLLOW_4 = 24, KIND_SHORT = 35;
constexpr u32 KIND_JOINT_51 = 38, KIND_SELECTED_JOINT = 40, KIND_FLASH = 42, KIND_FLASH_CHILD = 43;

constexpr u32 SELECTOR_LOST = 255;
constexpr u32 OWNER_POINT_JOINT = 2, FOLLOW_JOINT = 4, EMITTER_JOINT = 37, KIND38_JOINT = 51;
constexpr u32 SOUND_BURST = 64, SOUND_REARM = 63, SOUND_DISTANCE_MODE = 3;
constexpr u32 BURST_COUNT = 7, CHILD_FRAME = 5, BURST_TASK_MODE = 3;
constexpr u32 OWNER_MOTION_FLAG_FACING = 0x20;
constexpr u32 KIND25_MOTION_A = 1013, KIND25_MOTION_B = 1043;

constexpr f32 TURN = 6.2831855f;

// The object's class code for the sound requests.
u32 class_code() { return psp_load_u32(o() + MANAGED_OBJECT_ID) >> 24; }

u32 phase() { return psp_load_u8(part(CLASS1C_PARTICLE_PHASE)); }
u32 level() { return kit::sext16(psp_load_u16(reg(OBJECT) + MANAGED_OBJECT_HALF_56)); }

void duration_of_phase() {
  if (reg(DURATIONS) != 0) reg(DURATION) = kit::sext16(psp_load_u16(reg(DURATIONS) + 2 * phase()));
}

bool scripted_by_kind(u32 k) { return k == 15 || k == 17 || k == 44 || k == 45; }

// Respawns run from phase 2 while the level is below these.
constexpr u32 RESPAWN_LEVEL = 36, SCATTER_LEVEL = 52;
constexpr f32 RESPAWN_SCATTER = 300.0f, KIND33_SCATTER = 400.0f;

// The joint matrix in v0: the particle at its translation plus (OX, OY, OZ) in its frame; the
// facing direction (a row of it, negated for kind 7) into the frame.
void place_on_joint(f32 ox, f32 oy, f32 oz, u32 row, bool negate) {
  const u32 m = reg(R_V0);
  for (u32 k = 0; k < 3; ++k) {
    const f32 offset = ox * psp_load_float(m + 4 * k) + oy * psp_load_float(m + 16 + 4 * k) +
                       oz * psp_load_float(m + 32 + 4 * k);
    psp_store_float(part(CLASS1C_PARTICLE_POSITION + 4 * k), psp_load_float(m + 48 + 4 * k) + offset);
    const f32 d = psp_load_float(m + 16 * row + 4 * k);
    psp_store_float(reg(R_SP) + FRAME_DIRECTION + 4 * k, negate ? -d : d);
  }
  psp_store_u32(part(CLASS1C_PARTICLE_POSITION + 12), psp_load_u32(m + 60));
}
f32 direction(u32 k) { return psp_load_float(reg(R_SP) + FRAME_DIRECTION + 4 * k); }

constexpr u32 CLASS1C_KINDS = 46;
// Kind 25 plays its scale over four frames from the object's level.
constexpr u32 CLASS1C_KIND_CYCLING = 25;

// The next track of the table at TABLE by the index in INDEX, which moves on by one.
u32 take_track(u32 table, int index) {
  const u32 track = psp_load_u32(table + 4 * reg(index));
  reg(index) = kit::sext16(kit::add(reg(index), 1));
  return track;
}

f32 load(u32 a) { return psp_load_float(a); }
void store(u32 a, f32 x) { psp_store_float(a, x); }

f32 object_float(u32 offset) { return load(reg(OBJECT) + offset); }
f32 object_size() { return object_float(MANAGED_OBJECT_SIZE); }
u32 base_yaw() { return kit::sext16(psp_load_u16(reg(OBJECT) + MANAGED_OBJECT_HALF_58)); }
u32 elevation() { return psp_load_u16(reg(OBJECT) + MANAGED_CLASS1C_ELEVATION); }
f32 yaw() { return radians_u16(psp_load_u16(part(CLASS1C_PARTICLE_YAW))); }
f32 variant_quarter_turns() { return radians(static_cast<f32>(kit::mul(psp_load_u8(part(CLASS1C_PARTICLE_VARIANT)), 0x4000))); }

void add_position(Vec3 v) {
  store(part(CLASS1C_PARTICLE_POSITION), load(part(CLASS1C_PARTICLE_POSITION)) + v.x);
  store(part(CLASS1C_PARTICLE_POSITION + 4), load(part(CLASS1C_PARTICLE_POSITION + 4)) + v.y);
  store(part(CLASS1C_PARTICLE_POSITION + 8), load(part(CLASS1C_PARTICLE_POSITION + 8)) + v.z);
}
void add_y(f32 dy) { store(part(CLASS1C_PARTICLE_POSITION + 4), load(part(CLASS1C_PARTICLE_POSITION + 4)) + dy); }
// The vertical velocity (the speed field) changes by dv and moves the particle.
void fall_by(f32 dv) {
  store(part(CLASS1C_PARTICLE_SPEED), load(part(CLASS1C_PARTICLE_SPEED)) + dv);
  add_y(load(part(CLASS1C_PARTICLE_SPEED)));
}
void at_owner_point() { class1c_copy_quad(part(CLASS1C_PARTICLE_POSITION), reg(R_SP) + FRAME_OWNER_POINT); }
void take_owner_yaw() { psp_store_u16(part(CLASS1C_PARTICLE_YAW), psp_load_u32(reg(R_SP) + FRAME_OWNER_YAW)); }
// speed *= FACTOR, then x and z move along the yaw and y rises by RISE.
void glide(f32 factor, f32 rise) {
  store(part(CLASS1C_PARTICLE_SPEED), load(part(CLASS1C_PARTICLE_SPEED)) * factor);
  const Vec3 v = turn_y({0.0f, 0.0f, load(part(CLASS1C_PARTICLE_SPEED))}, yaw());
  store(part(CLASS1C_PARTICLE_POSITION), load(part(CLASS1C_PARTICLE_POSITION)) + v.x);
  add_y(rise);
  store(part(CLASS1C_PARTICLE_POSITION + 8), load(part(CLASS1C_PARTICLE_POSITION + 8)) + v.z);
}
// (0, 0, length) turned about X by PITCH, then about Y by YAW.
Vec3 heading(f32 length, f32 pitch, f32 yaw_angle) { return turn_y(turn_x({0.0f, 0.0f, length}, pitch), yaw_angle); }

// The phase table of the motion that dispatches by phase.
constexpr u32 CLASS1C_MOTION_PHASES = 7;
// The landing sound and the main executable's per-actor-kind byte it passes on.
constexpr u32 CLASS1C_LANDING_SOUND = 50;
constexpr u32 CLASS1C_LANDING_DISTANCE_MODE = 3;

}  // namespace

// The hide step: the drawn bit cleared and RECORD switched in when it is set; then the
// function's return without the part phase (N numbers the call).
#define C1C_HIDE_AND_RETURN(N, RECORD)                                                                    \
  do {                                                                                                    \
    psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN); \
    MANAGED_STATE_SET(N, o(), (RECORD), reg(R_SP) + FRAME_RECORD);                                         \
    goto particles_exit;                                                              \
  } while (0)

// class1c_owner_live_check with a0 = the object; a failure hides with RECORD and returns.
#define C1C_LIVE_OR_HIDE(N, RECORD)                   \
  do {                                                \
    reg(R_A0) = o();                                  \
    KIT_CALL_NOADDR(N##1, class1c_follow_owner_test); \
    if (reg(R_V0) == 0) C1C_HIDE_AND_RETURN(N##2, (RECORD)); \
  } while (0)

// The sound request of kind 12: SOUND at POINT (a guest address).
#define C1C_OWNER_SOUND(N, SOUND, POINT)                                                               \
  do {                                                                                                 \
    reg(R_A0) = reg(OWNER);                                                                            \
    KIT_CALL_NOADDR(N##1, eboot::model_draw_flags);                                                    \
    reg(R_A3) = reg(R_V0);                                                                             \
    reg(R_A0) = reg(OWNER);                                                                            \
    reg(R_A1) = (SOUND);                                                                               \
    reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(OWNER) + GAME_ACTOR_KIND_BYTE))); \
    reg(R_T0) = class_code();                                                                          \
    reg(R_T1) = (POINT);                                                                               \
    reg(R_T2) = SOUND_DISTANCE_MODE;                                                                   \
    KIT_CALL_NOADDR(N##2, game_task::actor_request_sound);                                             \
  } while (0)

// A child at the object's position and heading, of KIND, on the object's age 5.
#define C1C_CHILD_AT_FIVE(N, KIND)                                                      \
  do {                                                                                  \
    if (age() == CHILD_FRAME) {                                                         \
      reg(R_A0) = o() + MANAGED_OBJECT_POSITION;                                        \
      reg(R_A1) = kit::sext16(psp_load_u16(o() + MANAGED_CLASS1C_HEADING));                     \
      reg(R_A2) = (KIND);                                                               \
      reg(R_A3) = psp_load_u8(o() + MANAGED_CLASS1C_OWNER_KIND);                                \
      guest_regs.f[12] = psp_load_float(o() + MANAGED_OBJECT_SIZE);                     \
      KIT_CALL_NOADDR(N, managed_object_spawn_class_c);                                 \
    }                                                                                   \
  } while (0)

// The facing of a joint placement, from the direction in the frame: the yaw from its x and z,
// the pitch from its y over its level length, tilted by 0xF000. N numbers the calls.
#define CLASS1C_FACE_DIRECTION(N)                                                                   \
  guest_regs.f[12] = direction(0);                                                                  \
  guest_regs.f[13] = direction(2);                                                                  \
  KIT_CALL_NOADDR(N##1, atan2f_vfpu);                                                               \
  psp_store_u16(part(CLASS1C_PARTICLE_YAW), kit::trunc_w(guest_regs.f[0] * 65536.0f / 6.2831855f + 0.5f)); \
  guest_regs.f[12] = direction(0) * direction(0) + direction(2) * direction(2);                     \
  KIT_CALL_NOADDR(N##2, sqrtf_vfpu);                                                                \
  guest_regs.f[12] = direction(1);                                                                  \
  guest_regs.f[13] = guest_regs.f[0];                                                               \
  KIT_CALL_NOADDR(N##3, atan2f_vfpu);                                                               \
  psp_store_u16(part(CLASS1C_PARTICLE_PITCH),                                                      \
                kit::add(kit::trunc_w(0.5f - guest_regs.f[0] * 65536.0f / 6.2831855f) & 0xFFFF, 0xF000))

// 0x09c9f6d8 class1c_frame_other_kinds: a0 object (any kind but 0 and 11); no result.
constexpr kit::frame_layout CLASS1C_FRAME_OTHER_KINDS_FRAME{FRAME, {
    {R_RA, FRAME_RA}, {R_S0, FRAME_S0}, {R_S1, FRAME_S0 + 4}, {R_S2, FRAME_S0 + 8}, {R_S3, FRAME_S0 + 12},
    {R_S4, FRAME_S0 + 16}, {R_S5, FRAME_S0 + 20}, {R_S6, FRAME_S0 + 24}, {R_S7, FRAME_S0 + 28}, {R_FP, FRAME_S0 + 32},
    {kit::float_reg(20), FRAME_F20}, {kit::float_reg(21), FRAME_F20 + 4}, {kit::float_reg(22), FRAME_F20 + 8},
    {kit::float_reg(23), FRAME_F20 + 12}, {kit::float_reg(24), FRAME_F20 + 16}, {kit::float_reg(25), FRAME_F20 + 20},
    {kit::float_reg(26), FRAME_F20 + 24}, {kit::float_reg(27), FRAME_F20 + 28}, {kit::float_reg(28), FRAME_F20 + 32},
    {kit::float_reg(29), FRAME_F20 + 36}, {kit::float_reg(30), FRAME_F20 + 40}, {kit::float_reg(31), FRAME_F20 + 44}}};
KIT_ENTRIES(class1c_frame_other_kinds, inner(0x09c9f79c), inner(0x09c9f7cc), resume(0x09ca029c),
            inner(0x09ca02a0), inner(0x09ca0360), inner(0x09ca03a4), inner(0x09ca0424), inner(0x09ca04b4),
            resume(0x09ca04d8), inner(0x09ca0698), inner(0x09ca06c8), inner(0x09ca07fc), inner(0x09ca0844),
            inner(0x09ca088c), inner(0x09ca08c8), inner(0x09ca0908), inner(0x09ca0958), inner(0x09ca09a8), inner(0x09ca09d8), inner(0x09ca10d8), inner(0x09ca10dc), inner(0x09ca12d8), inner(0x09ca12dc), inner(0x09ca1304), inner(0x09ca1330), inner(0x09ca1370), inner(0x09ca13a8), inner(0x09ca14e4), inner(0x09ca1550), inner(0x09ca15f8), inner(0x09ca175c), inner(0x09ca18a4), inner(0x09ca1980), inner(0x09ca1b84), inner(0x09ca1c70), inner(0x09ca1d54), inner(0x09ca1d70), inner(0x09ca1d8c), inner(0x09ca1da0), inner(0x09ca1de4), inner(0x09ca1f08), inner(0x09ca2050), inner(0x09ca20cc), inner(0x09ca20f8), inner(0x09ca21e0), inner(0x09ca21f4), inner(0x09ca2214), inner(0x09ca22ec), inner(0x09ca23bc), inner(0x09ca2460), inner(0x09ca2478), inner(0x09ca2488), inner(0x09ca248c), inner(0x09ca24e8), inner(0x09ca24ec), inner(0x09ca250c), inner(0x09ca2510));
KIT_BODY(class1c_frame_other_kinds) {
  KIT_BEGIN(class1c_frame_other_kinds);
  KIT_FRAME_OPEN(CLASS1C_FRAME_OTHER_KINDS_FRAME);
  reg(OBJECT) = reg(R_A0);
  reg(COUNT) = kit::sext16(psp_load_u16(CLASS1C_RECORD_COUNTS + 2 * kind()));
  reg(KEY_TRACK) = size_base();
  reg(COLOUR_TRACK) = colour_base();
  reg(DURATIONS) = psp_load_u32(CLASS1C_PHASE_DURATIONS + 4 * kind());
  // A kind with neither a duration table nor one of its own below keeps 30 frames a phase.
  reg(DURATION) = 30;
  reg(OWNER) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
  psp_store_u32(reg(R_SP) + FRAME_RESTARTED, 0);
  // Slot phase: every part's slot hidden until its step shows it.
  reg(PARTICLE) = o() + MANAGED_CLASS1C_RECORDS;
  reg(INDEX) = 0;
  if (kit::as_signed(reg(COUNT)) < 1) goto object_phase;
slot_loop:
  KIT_LABEL(0x09c9f79c);  // one part's slot; the part pointer ends past the last part
  if (psp_load_u32(part(CLASS1C_PARTICLE_SLOT)) != 0) {
    const u32 slot = psp_load_u32(part(CLASS1C_PARTICLE_SLOT));
    psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
  }
  reg(PARTICLE) = kit::add(reg(PARTICLE), CLASS1C_PARTICLE_SIZE);
  reg(INDEX) = kit::sext16(kit::add(reg(INDEX), 1));
  if (kit::as_signed(reg(INDEX)) < kit::as_signed(reg(COUNT))) goto slot_loop;

object_phase:
  KIT_LABEL(0x09c9f7cc);  // the object phase: by kind
  if (kind() == KIND_FLASH) goto kind42;
  if (kind() == KIND_SELECTED_JOINT) goto kind40;
  if (kind() == KIND_JOINT_51) goto kind38;
  if (kind() == KIND_SHORT) {
    reg(DURATION) = 4;
    goto part_phase;
  }
  if (kind() == KIND_LOCKED) goto kind29;
  if (kind() == KIND_FOLLOW_14) {
    C1C_LIVE_OR_HIDE(1, CLASS1C_STATE_HIDE_25);
    if (owner_motion() == KIND25_MOTION_A || owner_motion() == KIND25_MOTION_B) {
      reg(R_A0) = o();
      KIT_CALL_NOADDR(303, class1c_place_at_owner_joint14);
      goto part_phase;
    }
    C1C_HIDE_AND_RETURN(4, CLASS1C_STATE_HIDE_25_MOTION);
  }
  if (kind() == KIND_FOLLOW_4) {
    C1C_LIVE_OR_HIDE(5, CLASS1C_STATE_HIDE_24);
    reg(R_A0) = reg(OWNER);
    reg(R_A1) = o() + MANAGED_OBJECT_POSITION;
    reg(R_A2) = FOLLOW_JOINT;
    KIT_CALL_NOADDR(307, eboot::model_joint_position_get);
    psp_store_float(o() + MANAGED_OBJECT_POSITION + 4, psp_load_float(o() + MANAGED_OBJECT_POSITION + 4) - 100.0f);
    goto part_phase;
  }
  if (kind() == 45 || kind() == 44 || kind() == 19 || kind() == 17 || kind() == 15) {
    reg(R_A0) = o();
    KIT_CALL_NOADDR(308, class1c_particles_all_ended);
    if (reg(R_V0) == 1) C1C_HIDE_AND_RETURN(9, CLASS1C_STATE_HIDE_PARTS_DONE);
    goto part_phase;
  }
  if (kind() == KIND_BURST) goto kind12;
  if (kind() == KIND_SPARKS) {
    C1C_CHILD_AT_FIVE(10, KIND_SPARK);
    goto part_phase;
  }
  if (kind() == 13 || kind() == 7) {
    C1C_LIVE_OR_HIDE(11, CLASS1C_STATE_HIDE_7_13);
    goto part_phase;
  }
  if (kind() == KIND_EMITTED) {
    reg(DURATION) = 26;
    goto part_phase;
  }
  if (kind() != KIND_EMITTER) goto part_phase;

  // Kind 3: an emitter on joint 37 of the owner, tracking it for its first two states.
  psp_store_u32(reg(R_SP) + FRAME_STATE_CHANGED, 0);
  if (state() < 2) {
    if (psp_load_u8(o() + MANAGED_CLASS1C_SELECTOR) != SELECTOR_LOST) {
      reg(R_A0) = o();
      KIT_CALL_NOADDR(312, class1c_follow_owner_test);
      if (reg(R_V0) != 0) {
        reg(R_A0) = reg(OWNER);
        reg(R_A1) = EMITTER_JOINT;
        KIT_CALL_NOADDR(313, eboot::actor_joint_plus208);
        psp_store_u32(reg(R_SP) + FRAME_JOINT_MATRIX, reg(R_V0));
        for (u32 k = 0; k < 12; k += 4) psp_store_u32(o() + MANAGED_OBJECT_POSITION + k, psp_load_u32(reg(R_V0) + 48 + k));
      } else {
        psp_store_u8(o() + MANAGED_CLASS1C_SELECTOR, SELECTOR_LOST);
      }
    }
    if (state() == 0) {
      if (kit::as_signed(age()) < 10) {
        reg(DURATION) = 10;
      } else {
        psp_store_u32(reg(R_SP) + FRAME_STATE_CHANGED, 1);
        psp_store_u8(o() + MANAGED_OBJECT_BYTE_41, 1);
        reg(DURATION) = 200;
      }
    } else if (kit::as_signed(age()) < 210) {
      reg(DURATION) = 200;
    } else {
      psp_store_u32(reg(R_SP) + FRAME_STATE_CHANGED, 1);
      psp_store_u8(o() + MANAGED_OBJECT_BYTE_41, 2);
      psp_store_u8(o() + MANAGED_CLASS1C_SELECTOR, SELECTOR_LOST);
      reg(DURATION) = 30;
    }
  } else {
    reg(KEY_TRACK) = kit::sext16(kit::add(reg(KEY_TRACK), 1));
    reg(COLOUR_TRACK) = kit::sext16(kit::add(reg(COLOUR_TRACK), 1));
    reg(DURATION) = 30;
  }
  if ((age() & 3) == 0) {
    // A kind-4 child 1000 sizes out along the angles of the record past the last part.
    {
      const Vec3 d = turn_y(turn_x({0.0f, 0.0f, 1.0f}, radians_u16(psp_load_u16(part(CLASS1C_PARTICLE_PITCH)))),
                            radians_u16(psp_load_u16(part(CLASS1C_PARTICLE_YAW))));
      const f32 reach = 1000.0f * psp_load_float(o() + MANAGED_OBJECT_SIZE);
      const f32 dv[3] = {d.x, d.y, d.z};
      for (u32 k = 0; k < 3; ++k) {
        psp_store_float(reg(R_SP) + FRAME_EMIT_DIRECTION + 4 * k, dv[k]);
        psp_store_float(reg(R_SP) + FRAME_EMIT_POINT + 4 * k,
                        psp_load_float(part(CLASS1C_PARTICLE_POSITION + 4 * k)) + reach * dv[k]);
      }
    }
    reg(R_A0) = reg(R_SP) + FRAME_EMIT_POINT;
    reg(R_A1) = reg(R_SP) + FRAME_EMIT_DIRECTION;
    reg(R_A2) = KIND_EMITTED;
    reg(R_A3) = psp_load_u8(o() + MANAGED_CLASS1C_OWNER_KIND);
    guest_regs.f[12] = psp_load_float(o() + MANAGED_OBJECT_SIZE);
    KIT_CALL_NOADDR(314, spawn_class1c_with_point);
  }
  goto part_phase;

kind12:
  // Kind 12: bursts once its count reaches 7, then waits for its parts and the owner.
  C1C_LIVE_OR_HIDE(15, CLASS1C_STATE_HIDE_12);
  reg(R_A0) = reg(OWNER);
  KIT_CALL_NOADDR(317, eboot::actor_id666_matches_record);
  if (reg(R_V0) == 0) goto particles_exit;
  reg(R_A0) = reg(OWNER);
  reg(R_A1) = reg(R_SP) + FRAME_OWNER_POINT;
  reg(R_A2) = OWNER_POINT_JOINT;
  KIT_CALL_NOADDR(318, eboot::model_joint_position_get);
  psp_store_u32(reg(R_SP) + FRAME_OWNER_YAW, psp_load_u16(reg(OWNER) + GAME_ACTOR_YAW));
  if (state() == 1) {
    reg(R_A0) = reg(OWNER);
    KIT_CALL_TO_NOADDR(319, owner_virtual(GAME_ACTOR_VT_METHOD_88));
    if ((reg(R_V0) & 0xFF) == 0 || owner_busy()) goto particles_exit;
    psp_store_u8(o() + MANAGED_OBJECT_BYTE_42, 0);
    psp_store_u32(o() + MANAGED_OBJECT_SIZE, psp_load_u32(reg(OWNER) + GAME_ACTOR_SIZE));
    psp_store_u8(o() + MANAGED_OBJECT_BYTE_41, 0);
    reg(R_A0) = o();
    KIT_CALL_NOADDR(320, class1c_particles_restart);
    reg(R_A0) = reg(OWNER);
    KIT_CALL_NOADDR(321, eboot::actor_id666_matches_record);
    if (reg(R_V0) == 1) C1C_OWNER_SOUND(22, SOUND_REARM, reg(R_SP) + FRAME_OWNER_POINT);
    goto particles_exit;
  }
  if (state() != 0) goto part_phase;
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_42, kit::add(psp_load_u8(o() + MANAGED_OBJECT_BYTE_42), 1));
  if (psp_load_u8(o() + MANAGED_OBJECT_BYTE_42) == BURST_COUNT) {
    class1c_copy_quad(o() + MANAGED_OBJECT_POSITION, reg(R_SP) + FRAME_OWNER_POINT);
    psp_store_u32(o() + MANAGED_OBJECT_POSITION + 4, psp_load_u32(reg(OWNER) + GAME_ACTOR_GROUND_HEIGHT));
    psp_store_u16(o() + MANAGED_CLASS1C_ELEVATION, psp_load_u32(reg(R_SP) + FRAME_OWNER_YAW));
    if (psp_load_float(reg(OWNER) + GAME_ACTOR_GROUND_HEIGHT) <
        psp_load_float(reg(OWNER) + GAME_ACTOR_POSITION_Y) - 1000.0f) {
      psp_store_u8(o() + MANAGED_OBJECT_BYTE_64, 1);
    } else {
      reg(R_A0) = reg(OWNER);
      KIT_CALL_TO_NOADDR(323, owner_virtual(GAME_ACTOR_VT_METHOD_96));
      if ((reg(R_V0) & 0xFF) == 0) {
        psp_store_u8(o() + MANAGED_OBJECT_BYTE_64, 1);
      } else {
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
        reg(R_A1) = reg(OWNER);
        reg(R_A2) = o() + MANAGED_OBJECT_POSITION;
        reg(R_A3) = BURST_TASK_MODE;
        KIT_CALL_NOADDR(324, game_task::spawn_task_object_07);
        C1C_OWNER_SOUND(25, SOUND_BURST, o() + MANAGED_OBJECT_POSITION);
      }
    }
  }
  reg(R_A0) = o();
  KIT_CALL_NOADDR(326, class1c_particles_all_ended);
  if (reg(R_V0) != 1) goto part_phase;
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_41, 1);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_42, 0);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_64, 0);
  psp_store_u16(o() + MANAGED_CLASS1C_HEADING, (psp_load_u32(reg(OWNER) + GAME_ACTOR_MOTION_FLAGS) & OWNER_MOTION_FLAG_FACING) != 0 ? 1 : 0);
  goto particles_exit;

kind29:
  // Kind 29: waits for the owner, then runs parts 2 on until they are done.
  C1C_LIVE_OR_HIDE(27, CLASS1C_STATE_HIDE_29);
  reg(R_A0) = reg(OWNER);
  KIT_CALL_NOADDR(329, eboot::actor_id666_matches_record);
  if (reg(R_V0) == 0) goto particles_exit;
  reg(R_A0) = reg(OWNER);
  reg(R_A1) = reg(R_SP) + FRAME_OWNER_POINT;
  reg(R_A2) = OWNER_POINT_JOINT;
  KIT_CALL(0x09ca0294, eboot::model_joint_position_get);
  psp_store_u32(reg(R_SP) + FRAME_OWNER_YAW, psp_load_u16(reg(OWNER) + GAME_ACTOR_YAW));
  if (state() == 1) goto kind29_state1;
  if (state() != 0) goto part_phase;
kind29_state0:
  KIT_LABEL(0x09ca02a0);  // kind 29, state 0
  reg(R_A0) = reg(OWNER);
  KIT_CALL_TO_NOADDR(330, owner_virtual(GAME_ACTOR_VT_METHOD_92));
  if ((reg(R_V0) & 0xFF) == 0 || owner_busy()) goto particles_exit;
  reg(R_A0) = reg(OWNER);
  KIT_CALL_TO_NOADDR(331, owner_virtual(GAME_ACTOR_VT_METHOD_96));
  if ((reg(R_V0) & 0xFF) == 0) goto part_phase;
  // With fewer than three parts the parts from 2 are done at once: one restart a frame keeps
  // the two states from following each other without end.
  if (psp_load_u32(reg(R_SP) + FRAME_RESTARTED) != 0) goto part_phase;
  psp_store_u32(reg(R_SP) + FRAME_RESTARTED, 1);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_41, 1);
  reg(R_A0) = o();
  KIT_CALL_NOADDR(332, class1c_particles_launch_kind29);
  class1c_copy_quad(o() + MANAGED_OBJECT_POSITION, reg(R_SP) + FRAME_OWNER_POINT);
  psp_store_u16(o() + MANAGED_CLASS1C_ELEVATION, psp_load_u32(reg(R_SP) + FRAME_OWNER_YAW));
kind29_state1:
  KIT_LABEL(0x09ca0360);  // kind 29, state 1
  reg(R_A0) = o();
  KIT_CALL_NOADDR(333, class1c_particles_ended_from2);
  if (reg(R_V0) != 1) goto part_phase;
  psp_store_u32(o() + MANAGED_OBJECT_SIZE, psp_load_u32(reg(OWNER) + GAME_ACTOR_SIZE));
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_41, 0);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_42, 0);
  psp_store_u16(o() + MANAGED_CLASS1C_HEADING, 0);
  goto kind29_state0;

kind38:
  KIT_LABEL(0x09ca03a4);  // kind 38: at an offset in joint 51's frame
  reg(R_A0) = reg(OWNER);
  reg(R_A1) = KIND38_JOINT;
  KIT_CALL_NOADDR(334, eboot::actor_joint_plus208);
  for (u32 k = 0; k < 3; ++k) {
    const u32 m = reg(R_V0);
    const f32 offset = 0.0f * psp_load_float(m + 4 * k) + -91.6f * psp_load_float(m + 16 + 4 * k) +
                       132.8f * psp_load_float(m + 32 + 4 * k);
    psp_store_float(o() + MANAGED_OBJECT_POSITION + 4 * k, psp_load_float(m + 48 + 4 * k) + offset);
  }
  goto part_phase;

kind40:
  KIT_LABEL(0x09ca0424);  // kind 40: at the selected joint of its owner
  C1C_LIVE_OR_HIDE(35, CLASS1C_STATE_HIDE_40);
  reg(R_A0) = o();
  reg(R_A1) = o() + MANAGED_OBJECT_POSITION;
  KIT_CALL_NOADDR(337, class1c_owner_joint_position);
  goto part_phase;

kind42:
  KIT_LABEL(0x09ca04b4);  // kind 42: one kind-43 child on its fifth frame
  if (age() != CHILD_FRAME) goto part_phase;
  reg(R_A0) = o() + MANAGED_OBJECT_POSITION;
  reg(R_A1) = kit::sext16(psp_load_u16(o() + MANAGED_CLASS1C_HEADING));
  reg(R_A2) = KIND_FLASH_CHILD;
  reg(R_A3) = psp_load_u8(o() + MANAGED_CLASS1C_OWNER_KIND);
  guest_regs.f[12] = psp_load_float(o() + MANAGED_OBJECT_SIZE);
  KIT_CALL(0x09ca04d0, managed_object_spawn_class_c);  // resumes at the part phase
part_phase:
  reg(PARTICLE) = o() + MANAGED_CLASS1C_RECORDS;
  reg(INDEX) = 0;
  if (kit::as_signed(reg(COUNT)) < 1) goto particles_exit;

  KIT_LABEL(0x09ca0698);  // the loop head: the part's kind case
  if (kit::sub(kind(), MANAGED_CLASS1C_PART_CASE_FIRST) < MANAGED_CLASS1C_PART_CASES) {
    KIT_JUMP(psp_load_u32(CLASS1C_PART_CASES + 4 * kit::sub(kind(), MANAGED_CLASS1C_PART_CASE_FIRST)));
  }
  goto default_case;

  KIT_LABEL(0x09ca06c8);  // kind 3's parts: along joint 37, aged here
  if (psp_load_u32(reg(R_SP) + FRAME_STATE_CHANGED) != 0) psp_store_u16(part(CLASS1C_PARTICLE_TIMER), 0);
  if (psp_load_u8(o() + MANAGED_CLASS1C_SELECTOR) != SELECTOR_LOST) {
    // The joint's third row: x +32, y +36, z +40.
    guest_regs.f[12] = psp_load_float(psp_load_u32(reg(R_SP) + FRAME_JOINT_MATRIX) + 32);
    guest_regs.f[13] = psp_load_float(psp_load_u32(reg(R_SP) + FRAME_JOINT_MATRIX) + 40);
    KIT_CALL_NOADDR(338, atan2f_vfpu);
    psp_store_u16(part(CLASS1C_PARTICLE_YAW), kit::trunc_w(guest_regs.f[0] * 65536.0f / TURN + 0.5f) & 0xFFFF);
    {
      const f32 x = psp_load_float(psp_load_u32(reg(R_SP) + FRAME_JOINT_MATRIX) + 32);
      const f32 z = psp_load_float(psp_load_u32(reg(R_SP) + FRAME_JOINT_MATRIX) + 40);
      guest_regs.f[12] = x * x + z * z;
    }
    KIT_CALL_NOADDR(339, sqrtf_vfpu);
    guest_regs.f[13] = guest_regs.f[0];
    guest_regs.f[12] = psp_load_float(psp_load_u32(reg(R_SP) + FRAME_JOINT_MATRIX) + 36);
    KIT_CALL_NOADDR(340, atan2f_vfpu);
    psp_store_u16(part(CLASS1C_PARTICLE_PITCH), kit::trunc_w(0.5f - guest_regs.f[0] * 65536.0f / TURN) & 0xFFFF);
  }
  class1c_particle_at_object(reg(PARTICLE), o());
  psp_store_u16(part(CLASS1C_PARTICLE_TIMER), kit::add(part_age(), 1));
  if (state() == 1) goto particle_motion;
  if (state() >= 3) goto particle_step;
  if (kit::as_signed(part_age()) < 1) goto particle_next;
  if (kit::as_signed(reg(DURATION)) < kit::as_signed(part_age())) goto particle_motion;
  reg(KEY_TRACK) = kit::sext16(kit::add(size_base(), state() == 2 ? 1 : 0));
  reg(COLOUR_TRACK) = kit::sext16(kit::add(colour_base(), state() == 2 ? 1 : 0));
  goto particle_tracks;

  // The index cases: the curves by the part's byte +0, some by byte +1 or by three per step of
  // the object's byte +42; then the per-part steps.
  KIT_LABEL(0x09ca07fc);
  if (psp_load_u8(part(CLASS1C_PARTICLE_PHASE)) == MANAGED_CLASS1C_PHASE_ENDED) goto particle_next;
  goto by_phase;
  KIT_LABEL(0x09ca0844);
  if (psp_load_u8(part(CLASS1C_PARTICLE_PHASE)) == MANAGED_CLASS1C_PHASE_ENDED) goto particle_next;
  goto by_phase;
  KIT_LABEL(0x09ca088c);
by_phase:
  reg(KEY_TRACK) = kit::sext16(kit::add(size_base(), psp_load_u8(part(CLASS1C_PARTICLE_PHASE))));
  reg(COLOUR_TRACK) = kit::sext16(kit::add(colour_base(), psp_load_u8(part(CLASS1C_PARTICLE_PHASE))));
  goto particle_step;
  KIT_LABEL(0x09ca08c8);
  reg(KEY_TRACK) = kit::sext16(kit::add(size_base(), psp_load_u8(part(CLASS1C_PARTICLE_PHASE))));
  reg(COLOUR_TRACK) = kit::sext16(kit::add(colour_base(), psp_load_u8(part(CLASS1C_PARTICLE_VARIANT))));
  goto particle_step;
  KIT_LABEL(0x09ca0908);
  goto by_step;
  KIT_LABEL(0x09ca0958);
by_step:
  {
    const u32 step = kit::mul(3, psp_load_u8(o() + MANAGED_OBJECT_BYTE_42));
    reg(KEY_TRACK) = kit::sext16(kit::add(kit::add(size_base(), step), psp_load_u8(part(CLASS1C_PARTICLE_PHASE))));
    reg(COLOUR_TRACK) = kit::sext16(kit::add(kit::add(colour_base(), step), psp_load_u8(part(CLASS1C_PARTICLE_PHASE))));
  }
  goto particle_step;

default_case:
  KIT_LABEL(0x09ca09a8);  // kinds without a case; with a duration table the curves carry over
  if (reg(DURATIONS) == 0) {
    reg(KEY_TRACK) = size_base();
    reg(COLOUR_TRACK) = colour_base();
  }
  goto particle_step;

  // The per-particle steps: the phase timer and its handlers.
particle_step:
  KIT_LABEL(0x09ca09d8);  // class1c_particle_step
  {
    duration_of_phase();
    psp_store_u16(part(CLASS1C_PARTICLE_TIMER), kit::add(part_age(), 1));
    if (kit::as_signed(part_age()) > kit::as_signed(reg(DURATION))) {
      // The phase's time is over.
      if (kind() == 12 || scripted_by_kind(kind()) || kind() == 19 || kind() == 29) {
        reg(R_A0) = reg(OBJECT);
        reg(R_A1) = reg(PARTICLE);
        if (kind() == 12) {
          KIT_CALL_NOADDR(9001, class1c_particle_next_phase);
        } else if (kind() == 19) {
          KIT_CALL_NOADDR(9002, class1c_particle_next_phase_kind19);
        } else if (kind() == 29) {
          KIT_CALL_NOADDR(9003, class1c_particle_next_phase_kind29);
        } else {
          KIT_CALL_NOADDR(9004, class1c_particle_next_phase_by_kind);
        }
        // An ended particle is done for this frame; its tracks are not counted.
        if (phase() == MANAGED_CLASS1C_PHASE_ENDED) goto particle_next;
        duration_of_phase();
      } else if (kind() == 25) {
        psp_store_u16(part(CLASS1C_PARTICLE_TIMER), 1);
      } else if ((kind() == 9 || kind() == 43) && phase() == 2 && kit::as_signed(level()) < kit::as_signed(RESPAWN_LEVEL)) {
        psp_store_u16(part(CLASS1C_PARTICLE_TIMER), kind() == 9 ? 0xFFFF : 2);
        class1c_particle_at_object(reg(PARTICLE), reg(OBJECT));
        reg(R_A0) = reg(OBJECT);
        reg(R_A1) = reg(PARTICLE);
        guest_regs.f[12] = RESPAWN_SCATTER;
        KIT_CALL_NOADDR(9005, class1c_particle_scatter);
      } else if (kind() == 33 && phase() == 2 && kit::as_signed(level()) < kit::as_signed(SCATTER_LEVEL)) {
        psp_store_u16(part(CLASS1C_PARTICLE_TIMER), 1);
        KIT_CALL_NOADDR_WITH(9006, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        psp_store_u16(part(CLASS1C_PARTICLE_ROLL), reg(R_V0));
        reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
        KIT_CALL_NOADDR(9007, eboot::random_signed_float);
        psp_store_float(part(CLASS1C_PARTICLE_POSITION),
                        psp_load_float(reg(OBJECT) + MANAGED_OBJECT_POSITION) + KIND33_SCATTER * guest_regs.f[0]);
        reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
        KIT_CALL_NOADDR(9008, eboot::random_signed_float);
        psp_store_float(part(CLASS1C_PARTICLE_POSITION + 8),
                        psp_load_float(reg(OBJECT) + MANAGED_OBJECT_POSITION + 8) + KIND33_SCATTER * guest_regs.f[0]);
      }
  }
  if (!(kit::as_signed(part_age()) > 0 && kit::as_signed(part_age()) <= kit::as_signed(reg(DURATION)))) {
    // Not active this frame: its tracks are counted as used, its slot stays hidden.
    if (psp_load_u8(part(CLASS1C_PARTICLE_COLOUR_MODE)) != 0) {
      reg(COLOUR_TRACK) = kit::sext16(kit::add(reg(COLOUR_TRACK), 1));
      reg(KEY_TRACK) = kit::sext16(kit::add(reg(KEY_TRACK), 1));
    } else {
      reg(KEY_TRACK) = kit::sext16(kit::add(reg(KEY_TRACK), 2));
    }
    goto particle_next;
  }
  if (part_age() == 1) {
    // The phase's first frame.
    reg(R_A0) = reg(OBJECT);
    reg(R_A1) = reg(PARTICLE);
    if (kind() == 12) {
      KIT_CALL_NOADDR(9009, class1c_particle_start_kind12);
    } else if (scripted_by_kind(kind())) {
      KIT_CALL_NOADDR(9010, class1c_particle_start_by_phase);
    } else if (kind() == 19) {
      KIT_CALL_NOADDR(9011, class1c_particle_start_kind19);
    } else if (kind() == 29) {
      KIT_CALL_NOADDR(9012, class1c_particle_start_kind29);
    } else if (kind() == 34) {
      reg(R_A0) = reg(OWNER);
      reg(R_A1) = 14;
      KIT_CALL_NOADDR(9013, eboot::actor_joint_plus208);
      for (u32 k = 0; k < 16; k += 4) psp_store_u32(part(CLASS1C_PARTICLE_POSITION + k), psp_load_u32(reg(R_V0) + 48 + k));
    } else if (kind() == 7) {
      reg(R_A0) = reg(OWNER);
      reg(R_A1) = 18;
      KIT_CALL_NOADDR(9014, eboot::actor_joint_plus208);
      place_on_joint(0.0f, -70.0f, 42.0f, 1, true);
      CLASS1C_FACE_DIRECTION(9015);
    } else if (kind() == 13) {
      reg(R_A0) = reg(OWNER);
      reg(R_A1) = psp_load_u8(reg(OWNER) + GAME_ACTOR_KIND_BYTE) == 68 ? 11 : psp_load_u8(reg(OWNER) + GAME_ACTOR_KIND_BYTE) == 59 ? 41 : 39;
      KIT_CALL_NOADDR(9016, eboot::actor_joint_plus208);
      if (psp_load_u8(reg(OWNER) + GAME_ACTOR_KIND_BYTE) == 68) {
        place_on_joint(0.0f, -10.0f, 20.0f, 2, false);
      } else if (psp_load_u8(reg(OWNER) + GAME_ACTOR_KIND_BYTE) == 59) {
        place_on_joint(0.0f, 0.0f, 30.0f, 2, false);
      } else {
        place_on_joint(0.0f, 0.0f, 100.0f, 2, false);
      }
      CLASS1C_FACE_DIRECTION(9017);
    }
  }
  goto particle_tracks;
  }

  // The tracks: the kind into v1, then scale and colour.
particle_tracks:
  KIT_LABEL(0x09ca10d8);  // class1c_particle_tracks
  reg(R_V1) = psp_load_u8(reg(OBJECT) + MANAGED_OBJECT_VARIANT);
particle_tracks_b:
  KIT_LABEL(0x09ca10dc);  // class1c_particle_tracks_b: v1 the kind
  {
    guest_regs.f[12] = static_cast<f32>(kit::as_signed(
        reg(R_V1) == CLASS1C_KIND_CYCLING ? (psp_load_u16(reg(OBJECT) + MANAGED_OBJECT_HALF_56) & 3) + 1 : part_age()));
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = take_track(CLASS1C_SIZE_CURVES, KEY_TRACK);
    reg(R_A2) = part(CLASS1C_PARTICLE_SCALE);
    if (psp_load_u8(part(CLASS1C_PARTICLE_SCALE_MODE)) == 0) {
      KIT_CALL_NOADDR(9101, eboot::key_lerp_vec3);
    } else {
      KIT_CALL_NOADDR(9102, eboot::key_lerp_vec2);
  }
  if (psp_load_u8(part(CLASS1C_PARTICLE_COLOUR_MODE)) == 1 || psp_load_u8(part(CLASS1C_PARTICLE_COLOUR_MODE)) == 2) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = take_track(CLASS1C_COLOUR_CURVES, COLOUR_TRACK);
    reg(R_A2) = part_age();
    reg(R_A3) = part(CLASS1C_PARTICLE_COLOUR);
    KIT_CALL_NOADDR(9103, eboot::key_lerp_rgba);
    if (psp_load_u8(part(CLASS1C_PARTICLE_COLOUR_MODE)) == 2) {
      // The area's tint replaces red, green and blue; the track's alpha stays.
      reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_SP) + FRAME_AREA_COLOUR;
      KIT_CALL_NOADDR(9104, table_word_by_state_id);
      for (u32 k = 0; k < 3; ++k) {
        psp_store_u8(part(CLASS1C_PARTICLE_COLOUR + k), psp_load_u8(reg(R_SP) + FRAME_AREA_COLOUR + k));
      }
    }
  } else if (psp_load_u8(part(CLASS1C_PARTICLE_COLOUR_MODE)) == 0) {
    // White with the alpha track's value.
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = take_track(CLASS1C_SIZE_CURVES, KEY_TRACK);
    reg(R_A2) = reg(R_SP) + FRAME_ALPHA;
    guest_regs.f[12] = static_cast<f32>(kit::as_signed(part_age()));
    KIT_CALL_NOADDR(9105, eboot::key_lerp_scalar);
    psp_store_u32(part(CLASS1C_PARTICLE_COLOUR),
                  kit::add(kit::mul(kit::trunc_w(255.0f * guest_regs.f[0]) & 0xFF, 0x1000000), 0xFFFFFF));
  }
  goto particle_motion;
  }

  // The motion switch: the kind into v1, then its case (0x09ca12dc).
particle_motion:
  KIT_LABEL(0x09ca12d8);  // class1c_particle_motion
  reg(R_V1) = psp_load_u8(reg(OBJECT) + MANAGED_OBJECT_VARIANT);
  KIT_LABEL(0x09ca12dc);  // class1c_particle_motion_b: v1 the kind
  if (reg(R_V1) < CLASS1C_KINDS) KIT_JUMP(psp_load_u32(CLASS1C_FRAME_OTHER_KINDS_CLASS1C_MOTIONS + 4 * reg(R_V1)));
  reg(R_A0) = psp_load_u16(part(CLASS1C_PARTICLE_PITCH_STEP));
  goto particle_finish;

  // The motion cases, each ending in the per-particle tail.
  // 0x09ca1304 class1c_motion_lift_phase4
KIT_LABEL(0x09ca1304);
  {
    if (phase() == 4) add_y(6.0f);
    goto particle_finish_b;
  }

// 0x09ca1330 class1c_motion_add_object_vector
KIT_LABEL(0x09ca1330);
  {
    add_position({object_float(MANAGED_OBJECT_POSITION) * 15.0f, object_float(MANAGED_OBJECT_POSITION + 4) * 15.0f,
                  object_float(MANAGED_OBJECT_POSITION + 8) * 15.0f});
    goto particle_finish_b;
  }

// 0x09ca1370 class1c_motion_fall
KIT_LABEL(0x09ca1370);
  {
    if (phase() != 0) fall_by(-2.5f);
    goto particle_finish_b;
  }

// 0x09ca13a8 class1c_motion_fly_heading
KIT_LABEL(0x09ca13a8);
  {
    if (phase() != 0) {
      add_position(heading(load(part(CLASS1C_PARTICLE_SPEED)), radians_u16(psp_load_u16(part(CLASS1C_PARTICLE_PITCH))), yaw()));
  }
  goto particle_finish_b;
  }

// 0x09ca14e4 class1c_motion_fall_phase2: v1 the kind.
KIT_LABEL(0x09ca14e4);
  {
    if (phase() == 2) fall_by(reg(R_V1) == 42 ? -2.0f : reg(R_V1) == 8 ? -1.0f : 0.0f);
    goto particle_finish_b;
  }

// 0x09ca1550 class1c_motion_fall_phase01: v1 the kind.
KIT_LABEL(0x09ca1550);
  {
    if (phase() == 1) {
      fall_by(reg(R_V1) == 43 ? -2.0f : reg(R_V1) == 9 ? -1.0f : 0.0f);
    } else if (phase() == 0 && reg(R_V1) == 43) {
      fall_by(-1.4f);
  }
  goto particle_finish_b;
  }

// 0x09ca15f8 class1c_motion_fly_elevated
KIT_LABEL(0x09ca15f8);
  {
    if (phase() == 2) add_position(heading(load(part(CLASS1C_PARTICLE_SPEED)), radians_u16(elevation()), yaw()));
    goto particle_finish_b;
  }

// 0x09ca175c class1c_motion_owner_point_glide: held particles stay hidden and still.
KIT_LABEL(0x09ca175c);
  {
    if (phase() == 0) {
      at_owner_point();
      take_owner_yaw();
    } else {
      if (psp_load_u8(reg(OBJECT) + MANAGED_OBJECT_BYTE_64) != 0) goto particle_next;
      if (phase() >= 2) glide(0.9f, object_size() * 10.0f);
  }
  goto particle_finish_b;
  }

// 0x09ca18a4 class1c_motion_glide_phase23
KIT_LABEL(0x09ca18a4);
  {
    if (phase() == 2 || phase() == 3) {
      const Vec3 v = turn_y({0.0f, 0.0f, load(part(CLASS1C_PARTICLE_SPEED))}, yaw());
      store(part(CLASS1C_PARTICLE_POSITION), load(part(CLASS1C_PARTICLE_POSITION)) + v.x);
      store(part(CLASS1C_PARTICLE_POSITION + 8), load(part(CLASS1C_PARTICLE_POSITION + 8)) + v.z);
  }
  goto particle_finish_b;
  }

// 0x09ca1980 class1c_motion_burst
KIT_LABEL(0x09ca1980);
  {
    if (phase() == 3) {
      fall_by(-2.0f);
    } else if (phase() == 4 || phase() == 5) {
      store(part(CLASS1C_PARTICLE_SPEED_2), load(part(CLASS1C_PARTICLE_SPEED_2)) + -8.0f);
      add_position(turn_y({0.0f, load(part(CLASS1C_PARTICLE_SPEED_2)), load(part(CLASS1C_PARTICLE_SPEED))},
                          radians_signed(kit::add(base_yaw(), kit::mul(psp_load_u8(part(CLASS1C_PARTICLE_VARIANT)), 0x4000)))));
    } else if (phase() == 6 || phase() == 7) {
      glide(0.95f, object_size() * 8.0f);
  }
  goto particle_finish_b;
  }

// 0x09ca1b84 class1c_motion_glide_rise_size
KIT_LABEL(0x09ca1b84);
  {
    if (phase() != 0) glide(0.9f, object_size() * 10.0f);
    goto particle_finish_b;
  }

// 0x09ca1c70 class1c_motion_glide_rise_scale
KIT_LABEL(0x09ca1c70);
  {
    if (phase() != 0) glide(0.95f, load(part(CLASS1C_PARTICLE_SCALE_ALL)) * 3.0f);
    goto particle_finish_b;
  }

// 0x09ca1d54 class1c_motion_rise_scale
KIT_LABEL(0x09ca1d54);
  {
    add_y(load(part(CLASS1C_PARTICLE_SCALE_ALL)) * 5.0f);
    goto particle_finish_b;
  }

// 0x09ca1d70 class1c_motion_fall_fast
KIT_LABEL(0x09ca1d70);
  {
    fall_by(-2.0f);
    goto particle_finish_b;
  }

// 0x09ca1d8c class1c_motion_follow_object
KIT_LABEL(0x09ca1d8c);
  {
    class1c_copy_quad(part(CLASS1C_PARTICLE_POSITION), reg(OBJECT) + MANAGED_OBJECT_POSITION);
    goto particle_finish_b;
  }

// 0x09ca1da0 class1c_motion_follow_object_grow
KIT_LABEL(0x09ca1da0);
  {
    class1c_copy_quad(part(CLASS1C_PARTICLE_POSITION), reg(OBJECT) + MANAGED_OBJECT_POSITION);
    psp_store_u16(part(CLASS1C_PARTICLE_YAW), psp_load_u16(reg(OBJECT) + MANAGED_OBJECT_HALF_58));
    store(part(CLASS1C_PARTICLE_SCALE_ALL),
          load(part(CLASS1C_PARTICLE_SCALE_ALL)) + (1.0f - load(part(CLASS1C_PARTICLE_SCALE_ALL))) * 0.01f);
    if (load(part(CLASS1C_PARTICLE_SCALE_ALL)) > 1.0f) store(part(CLASS1C_PARTICLE_SCALE_ALL), 1.0f);
    goto particle_finish_b;
  }

// 0x09ca1de4 class1c_motion_push_object_heading
KIT_LABEL(0x09ca1de4);
  {
    add_position(heading(-7.5f, radians_u16(elevation()), radians_signed(base_yaw())));
    goto particle_finish_b;
  }

// 0x09ca1f08 class1c_motion_push_early
KIT_LABEL(0x09ca1f08);
  {
    if (kit::as_signed(kit::sext16(psp_load_u16(part(CLASS1C_PARTICLE_TIMER)))) < 11) {
      add_position(heading(load(part(CLASS1C_PARTICLE_SCALE_ALL)) * 25.0f, radians_u16(elevation()),
                           radians_signed(base_yaw())));
    } else {
      psp_store_u16(part(CLASS1C_PARTICLE_ROLL_STEP), 0);
  }
  goto particle_finish_b;
  }

// 0x09ca2050 class1c_motion_owner_point_rise
KIT_LABEL(0x09ca2050);
  {
    if (phase() == 0) {
      at_owner_point();
    } else if (phase() == 1) {
      at_owner_point();
      take_owner_yaw();
    } else {
      add_y(load(part(CLASS1C_PARTICLE_SPEED)));
  }
  goto particle_finish_b;
  }

// 0x09ca20cc class1c_motion_by_phase: the phase's own motion, with a1 = the phase.
KIT_LABEL(0x09ca20cc);
  {
    if (phase() < CLASS1C_MOTION_PHASES) {
      reg(R_A1) = phase();
      KIT_JUMP(psp_load_u32(CLASS1C_MOTION_BY_PHASE + 4 * reg(R_A1)));
  }
  goto particle_finish_b;
  }

// 0x09ca20f8 class1c_motion_arc: a1 the phase.
KIT_LABEL(0x09ca20f8);
  {
    store(part(CLASS1C_PARTICLE_SPEED_2), load(part(CLASS1C_PARTICLE_SPEED_2)) - (kit::as_signed(reg(R_A1)) < 2 ? 3.0f : 1.5f));
    store(part(CLASS1C_PARTICLE_SPEED), load(part(CLASS1C_PARTICLE_SPEED)) * 0.95f);
    add_position(turn_y({0.0f, load(part(CLASS1C_PARTICLE_SPEED_2)), load(part(CLASS1C_PARTICLE_SPEED))},
                        radians_signed(kit::add(kit::sext16(psp_load_u16(part(CLASS1C_PARTICLE_YAW_STEP))), base_yaw()))));
    goto particle_finish_b;
  }

// 0x09ca21e0 class1c_motion_hover_object
KIT_LABEL(0x09ca21e0);
  {
    store(part(CLASS1C_PARTICLE_POSITION + 4), object_float(MANAGED_OBJECT_POSITION + 4) + 100.0f);
    goto particle_finish_b;
  }

// 0x09ca21f4 class1c_motion_fall_2
KIT_LABEL(0x09ca21f4);
  {
    store(part(CLASS1C_PARTICLE_SPEED), load(part(CLASS1C_PARTICLE_SPEED)) - 2.0f);
    add_y(load(part(CLASS1C_PARTICLE_SPEED)));
    goto particle_finish_b;
  }

// 0x09ca2214 class1c_motion_toss_phase2
KIT_LABEL(0x09ca2214);
  {
    if (phase() == 2) {
      const f32 timer = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(part(CLASS1C_PARTICLE_TIMER)))));
      add_position(turn_y({0.0f, 3.0f - 2.5f * timer, load(part(CLASS1C_PARTICLE_SPEED))}, variant_quarter_turns()));
  }
  goto particle_finish_b;
  }

// 0x09ca22ec class1c_motion_toss_phase0
KIT_LABEL(0x09ca22ec);
  {
    if (phase() == 0) {
      const f32 timer = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(part(CLASS1C_PARTICLE_TIMER)))));
      add_position(turn_y({0.0f, 12.0f - timer, load(part(CLASS1C_PARTICLE_SPEED))}, variant_quarter_turns()));
  }
  goto particle_finish_b;
  }

// 0x09ca23bc class1c_motion_drop_land: the frame the particle passes below the object it
// lands: its phase ends next frame and one landing sound is asked for; that frame it neither
// spins nor shows.
KIT_LABEL(0x09ca23bc);
  {
    fall_by(psp_load_u8(reg(OBJECT) + MANAGED_OBJECT_BYTE_43) == 0 ? -4.0f : -6.0f);
    if (!(load(part(CLASS1C_PARTICLE_POSITION + 4)) < object_float(MANAGED_OBJECT_POSITION + 4))) {
      goto particle_finish_b;
  }
  psp_store_u16(part(CLASS1C_PARTICLE_TIMER), reg(DURATION));
  reg(R_A0) = reg(OWNER);
  KIT_CALL_NOADDR(9201, eboot::model_draw_flags);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = reg(OWNER);
  reg(R_A1) = CLASS1C_LANDING_SOUND;
  reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(OWNER) + GAME_ACTOR_KIND_BYTE)));
  reg(R_T0) = psp_load_u32(reg(OBJECT) + MANAGED_OBJECT_ID) >> 24;
  reg(R_T1) = part(CLASS1C_PARTICLE_POSITION);
  reg(R_T2) = CLASS1C_LANDING_DISTANCE_MODE;
  KIT_CALL_NOADDR(9202, game_task::actor_request_sound);
  goto particle_next;
  }

// 0x09ca2460 class1c_motion_rise_size
KIT_LABEL(0x09ca2460);
  {
    add_y(object_size() * 15.0f);
    goto particle_finish_b;
  }

// 0x09ca2478 class1c_motion_at_object
KIT_LABEL(0x09ca2478);
  {
    class1c_copy_quad(part(CLASS1C_PARTICLE_POSITION), reg(OBJECT) + MANAGED_OBJECT_POSITION);
    goto particle_finish_b;
  }

  // 0x09ca2488 class1c_particle_finish_b: the pitch step into a0, then the tail.
particle_finish_b:
  KIT_LABEL(0x09ca2488);
  reg(R_A0) = psp_load_u16(part(CLASS1C_PARTICLE_PITCH_STEP));

// 0x09ca248c class1c_particle_finish: a0 the pitch step. Spins the particle, shows its slot at
// its position, then steps the loop: the next particle at the loop head, or the update's
// return, which restores what the update's entry saved and releases its frame.
particle_finish:
  KIT_LABEL(0x09ca248c);
  psp_store_u16(part(CLASS1C_PARTICLE_PITCH), kit::add(psp_load_u16(part(CLASS1C_PARTICLE_PITCH)), reg(R_A0)));
  psp_store_u16(part(CLASS1C_PARTICLE_YAW),
                kit::add(psp_load_u16(part(CLASS1C_PARTICLE_YAW)), psp_load_u16(part(CLASS1C_PARTICLE_YAW_STEP))));
  psp_store_u16(part(CLASS1C_PARTICLE_ROLL),
                kit::add(psp_load_u16(part(CLASS1C_PARTICLE_ROLL)), psp_load_u16(part(CLASS1C_PARTICLE_ROLL_STEP))));
  if (psp_load_u32(part(CLASS1C_PARTICLE_SLOT)) != 0) {
    for (u32 k = 0; k < 16; k += 4) {
      psp_store_u32(psp_load_u32(part(CLASS1C_PARTICLE_SLOT)) + MANAGED_SLOT_POSITION + k,
                    psp_load_u32(part(CLASS1C_PARTICLE_POSITION + k)));
    }
    psp_store_u32(psp_load_u32(part(CLASS1C_PARTICLE_SLOT)) + MANAGED_SLOT_FLAGS,
                  psp_load_u32(psp_load_u32(part(CLASS1C_PARTICLE_SLOT)) + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN);
  }
particle_next:
  KIT_LABEL(0x09ca24e8);  // class1c_particle_next: the loop step
  reg(R_V1) = reg(INDEX);
  KIT_LABEL(0x09ca24ec);  // class1c_particle_next_b: v1 the index
  reg(INDEX) = kit::sext16(kit::add(reg(R_V1), 1));
  reg(PARTICLE) = kit::add(reg(PARTICLE), CLASS1C_PARTICLE_SIZE);
  if (kit::as_signed(reg(INDEX)) < kit::as_signed(reg(COUNT))) KIT_JUMP(LOOP_HEAD);
particles_exit:
  KIT_LABEL(0x09ca250c);  // class1c_update_particles_exit
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ca2510);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();

  KIT_END();
}

#undef C1C_HIDE_AND_RETURN
#undef C1C_LIVE_OR_HIDE
#undef C1C_OWNER_SOUND
#undef C1C_CHILD_AT_FIVE
#undef CLASS1C_FACE_DIRECTION

}  // namespace game::game_sub
