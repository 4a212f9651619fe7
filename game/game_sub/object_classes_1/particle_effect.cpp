// The particle effect (class 0x08): its three spawners, the set-up that gives every particle
// its start values and draw slot, the sound of variant 7, the per-frame update that runs the
// particles' timers and curves and places their slots, and the release. The per-variant values
// are tables of the overlay's data. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/slot_runs.h"
#include "game/game_sub/object_classes_1/particle_effect.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

using namespace particle;

constexpr u32 VARIANT_RISES = 0, VARIANT_COLUMN = 6, VARIANT_SOUND = 7;
constexpr f32 RISE = 20.0f;
constexpr u32 CLASS08_SLOT_TAG = 8;
constexpr u32 SOUND_BANK = 1, SOUND_ID = 44, SOUND_T0 = 96;
constexpr u32 OWNER_JOINT = 2;
constexpr f32 SINK = 10.0f;

void store4(u32 at, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, w);
}
void copy4(u32 to, u32 from) {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(to + k, psp_load_u32(from + k));
}
// Variants whose particles all read the same curves, and their particle life.
bool shared_curves(u32 v) { return v == 1 || v == 5 || v == 6 || v == 8 || v == 9 || v == 10; }
u32 particle_life(u32 v, u32 duration) {
  if (v == VARIANT_COLUMN) return 10;
  if (v == 1 || v == 5 || v == 8 || v == 9 || v == 10) return 20;
  return duration;
}

}  // namespace

// The common steps of the spawners after their position and scale: the effect in s0 joins the
// manager's list.
#define PARTICLE_SPAWN_NEW(N)                              \
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);            \
  KIT_CALL_NOADDR(N##1, new_managed_class08);              \
  if (reg(R_V0) == 0) goto done;                           \
  reg(R_S0) = reg(R_V0);                                   \
  reg(R_A0) = reg(R_S0);                                   \
  KIT_CALL_NOADDR(N##2, managed_object_init)

// The spawners' 32-byte frame; the arguments a0 to a3 and f12 are kept in it too.
constexpr kit::frame_layout PARTICLE_SPAWN_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 28}}};
inline void particle_spawn_keep_arguments() {
  kit::save(R_A0, 0);
  kit::save(R_A1, 4);
  kit::save(R_A2, 8);
  kit::save(R_A3, 12);
  psp_store_float(kit::reg(R_SP) + 24, guest_regs.f[12]);
}

// 0x09c670a8 spawn_class08_at_position: a0 the position (vec4), a1 variant, a2 colour index, a3
// the base angles (vec4) or 0, f12 size. 32-byte frame: a0 to a3 at +0 to +12, s0 (the effect)
// +16, s1 +20, f12 +24, ra +28.
KIT_ENTRIES(spawn_class08_at_position);
KIT_BODY(spawn_class08_at_position) {
  KIT_BEGIN(spawn_class08_at_position);
  KIT_FRAME_OPEN(PARTICLE_SPAWN_FRAME);
  particle_spawn_keep_arguments();
  PARTICLE_SPAWN_NEW(1);
  {
    const u32 e = reg(R_S0), sp = reg(R_SP);
    const f32 size = psp_load_float(sp + 24);
    psp_store_u32(e + MANAGED_OBJECT_OWNER, 0);
    psp_store_u8(e + MANAGED_OBJECT_VARIANT, psp_load_u32(sp + 4));
    psp_store_u8(e + MANAGED_OBJECT_BYTE_43, psp_load_u32(sp + 8));
    copy4(e + MANAGED_OBJECT_POSITION, psp_load_u32(sp));
    psp_store_float(e + MANAGED_OBJECT_SIZE, size);
    store4(e + PARTICLE_EFFECT_BASE_SCALE, size, size, size, 0.0f);
    if (psp_load_u32(sp + 12) != 0) {
      copy4(e + PARTICLE_EFFECT_BASE_ANGLES, psp_load_u32(sp + 12));
    } else {
      store4(e + PARTICLE_EFFECT_BASE_ANGLES, 0.0f, 0.0f, 0.0f, 0.0f);
    }
    managed_object_append(e);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c671f8 spawn_class08_on_entity: a0 the owner entity or 0, a1 variant, a2 colour index,
// f12 size, f13 the height; nothing for no entity or one outside the current area. The same
// frame, f13 in the a3 slot.
KIT_ENTRIES(spawn_class08_on_entity);
KIT_BODY(spawn_class08_on_entity) {
  KIT_BEGIN(spawn_class08_on_entity);
  KIT_FRAME_OPEN(PARTICLE_SPAWN_FRAME);
  particle_spawn_keep_arguments();
  psp_store_float(reg(R_SP) + 12, guest_regs.f[13]);
  reg(R_S1) = reg(R_A0);
  if (reg(R_S1) == 0) goto done;
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  PARTICLE_SPAWN_NEW(2);
  {
    const u32 e = reg(R_S0), sp = reg(R_SP);
    const f32 size = psp_load_float(sp + 24);
    psp_store_u32(e + MANAGED_OBJECT_OWNER, reg(R_S1));
    psp_store_u8(e + MANAGED_OBJECT_VARIANT, psp_load_u32(sp + 4));
    psp_store_u8(e + MANAGED_OBJECT_BYTE_43, psp_load_u32(sp + 8));
    copy4(e + MANAGED_OBJECT_POSITION, reg(R_S1) + GAME_ACTOR_POSITION);
    psp_store_float(e + MANAGED_OBJECT_POSITION + 4, psp_load_float(sp + 12));
    psp_store_float(e + MANAGED_OBJECT_SIZE, size);
    store4(e + PARTICLE_EFFECT_BASE_SCALE, size, size, size, 0.0f);
    managed_object_append(e);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c67348 spawn_class08_with_scale: a0 the position, a1 variant, a2 colour index, a3 the base
// scale (vec4, copied as it is); the size stays 0.0. The same frame.
KIT_ENTRIES(spawn_class08_with_scale);
KIT_BODY(spawn_class08_with_scale) {
  KIT_BEGIN(spawn_class08_with_scale);
  KIT_FRAME_OPEN(PARTICLE_SPAWN_FRAME);
  particle_spawn_keep_arguments();
  PARTICLE_SPAWN_NEW(1);
  {
    const u32 e = reg(R_S0), sp = reg(R_SP);
    psp_store_u32(e + MANAGED_OBJECT_OWNER, 0);
    psp_store_u8(e + MANAGED_OBJECT_VARIANT, psp_load_u32(sp + 4));
    psp_store_u8(e + MANAGED_OBJECT_BYTE_43, psp_load_u32(sp + 8));
    copy4(e + MANAGED_OBJECT_POSITION, psp_load_u32(sp));
    copy4(e + PARTICLE_EFFECT_BASE_SCALE, psp_load_u32(sp + 12));
    store4(e + PARTICLE_EFFECT_BASE_ANGLES, 0.0f, 0.0f, 0.0f, 0.0f);
    managed_object_append(e);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c67ab8 particle_effect_setup: a0 the effect. Every particle gets the common start values,
// those of its variant's case and a draw slot; then the sound and the running state. 48-byte
// frame: the state record copy +0, the column height +16, s0 (effect) +20, s1 (index) +24, s2
// (particle) +28, s3 (count) +32, ra +44.
constexpr kit::frame_layout FRAME_OF_PARTICLE_EFFECT_SETUP{
    48, {{R_S0, 20}, {R_S1, 24}, {R_S2, 28}, {R_S3, 32}, {R_RA, 44}}};
KIT_ENTRIES(particle_effect_setup, inner(0x09c67b40), inner(0x09c67b8c), inner(0x09c67ba8), inner(0x09c67c98),
            inner(0x09c67cc0), inner(0x09c67cf4), inner(0x09c67d2c), inner(0x09c67d70));
KIT_BODY(particle_effect_setup) {
  KIT_BEGIN(particle_effect_setup);
  KIT_FRAME_OPEN(FRAME_OF_PARTICLE_EFFECT_SETUP);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + PARTICLE_EFFECT_FRAME, 0);
  reg(R_S3) = particle_count(reg(R_S0));
  psp_store_float(reg(R_SP) + 16, psp_load_float(reg(R_S0) + MANAGED_OBJECT_POSITION + 4));
  if (particle_variant(reg(R_S0)) == VARIANT_COLUMN) {
    store4(reg(R_S0) + MANAGED_OBJECT_POSITION, 0.0f, 0.0f, 0.0f, psp_load_float(reg(R_S0) + MANAGED_OBJECT_POSITION_W));
  } else if (particle_variant(reg(R_S0)) == VARIANT_RISES) {
    psp_store_float(reg(R_S0) + MANAGED_OBJECT_POSITION + 4, psp_load_float(reg(R_S0) + MANAGED_OBJECT_POSITION + 4) + RISE);
  }
  reg(R_S1) = 0;
  if (reg(R_S3) == 0) goto finish;
  KIT_LABEL(0x09c67b40);  // particle_setup_common: particle s1 (record s2)
common:
  reg(R_S2) = particle_at(reg(R_S0), reg(R_S1));
  psp_store_u16(reg(R_S2) + EFFECT_PARTICLE_FRAME, reg(R_S1));
  psp_store_u16(reg(R_S2) + EFFECT_PARTICLE_TIMER, 0);
  psp_store_float(reg(R_S2) + EFFECT_PARTICLE_SIZE_FACTOR, psp_load_float(reg(R_S0) + MANAGED_OBJECT_SIZE));
  psp_store_u16(reg(R_S2) + EFFECT_PARTICLE_OWN_COLOUR, 0);
  for (u32 k = 0; k < 12; k += 4) psp_store_float(reg(R_S2) + EFFECT_PARTICLE_OFFSET + k, 0.0f);
  if (particle_variant(reg(R_S0)) < PARTICLE_EFFECT_VARIANTS) KIT_JUMP(psp_load_u32(PARTICLE_EFFECT_SETUP_CASES + 4 * particle_variant(reg(R_S0))));
  goto slot;
  KIT_LABEL(0x09c67b8c);  // particle_setup_random_angle
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(reg(R_S2) + EFFECT_PARTICLE_ANGLE, reg(R_V0));
  psp_store_u16(reg(R_S2) + EFFECT_PARTICLE_SPIN, 0);
  goto slot;
  KIT_LABEL(0x09c67ba8);  // particle_setup_scatter
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(reg(R_S2) + EFFECT_PARTICLE_FRAME, reg(R_V0) & 7);
  psp_store_u16(reg(R_S2) + EFFECT_PARTICLE_TIMER, (reg(R_S1) & 1) != 0 ? 0xFFFC : 0);
  psp_store_u16(reg(R_S2) + EFFECT_PARTICLE_ANGLE, 0);
  psp_store_u16(reg(R_S2) + EFFECT_PARTICLE_SPIN, 0);
  for (u32 axis = 0; axis < 3; axis += 2) {
    KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    const f32 spread = 10.0f * psp_load_float(reg(R_S0) + PARTICLE_EFFECT_BASE_SCALE + 4 * axis);
    const f32 r = static_cast<f32>(kit::as_signed(kit::sub(reg(R_V0) & 1023, 512))) * 0.001f;
    psp_store_float(reg(R_S2) + EFFECT_PARTICLE_OFFSET + 4 * axis, spread * r * static_cast<f32>(reg(R_S1)));
    if (axis == 0) psp_store_float(reg(R_S2) + EFFECT_PARTICLE_OFFSET + 4, 0.0f);
  }
  goto slot;
  KIT_LABEL(0x09c67c98);  // particle_setup_random_frame
  KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(reg(R_S2) + EFFECT_PARTICLE_FRAME, reg(R_V0) & 7);
  psp_store_u16(reg(R_S2) + EFFECT_PARTICLE_ANGLE, 0);
  psp_store_u16(reg(R_S2) + EFFECT_PARTICLE_SPIN, 0);
  goto slot;
  KIT_LABEL(0x09c67cc0);  // particle_setup_random_spin
  KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(reg(R_S2) + EFFECT_PARTICLE_ANGLE, reg(R_V0));
  KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(reg(R_S2) + EFFECT_PARTICLE_SPIN, kit::sub(reg(R_V0) & 255, 128));
  goto slot;
  KIT_LABEL(0x09c67cf4);  // particle_setup_column
  psp_store_u16(reg(R_S2) + EFFECT_PARTICLE_TIMER, kit::mul(reg(R_S1), 0xFFFFFFFE));
  psp_store_float(reg(R_S2) + EFFECT_PARTICLE_OFFSET + 4, psp_load_float(reg(R_SP) + 16));
  KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(reg(R_S2) + EFFECT_PARTICLE_FRAME, reg(R_V0) & 7);
  psp_store_u16(reg(R_S2) + EFFECT_PARTICLE_ANGLE, 0);
  psp_store_u16(reg(R_S2) + EFFECT_PARTICLE_SPIN, 0);
slot:
  KIT_LABEL(0x09c67d2c);  // particle_setup_slot
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = CLASS08_SLOT_TAG;
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(8, managed_slots_alloc);
  psp_store_u32(reg(R_S2) + EFFECT_PARTICLE_SLOT, reg(R_V0));
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, reg(R_S1));
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(9, managed_slot_set_owner);
  }
  reg(R_S1) += 1;
  if (reg(R_S1) < reg(R_S3)) goto common;
finish:
  KIT_LABEL(0x09c67d70);  // particle_effect_setup_finish
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(10, particle_effect_sound);
  MANAGED_STATE_SET(11, reg(R_S0), PARTICLE_EFFECT_STATE_RUNNING, reg(R_SP));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c68310 particle_effect_sound: a0 the effect; variant 7 plays sound 44 of bank 1 at the
// effect's position. 32-byte frame: the three stack arguments at +0, ra +28.
constexpr kit::frame_layout FRAME_OF_PARTICLE_EFFECT_SOUND{32, {{R_RA, 28}}};
KIT_ENTRIES(particle_effect_sound);
KIT_BODY(particle_effect_sound) {
  KIT_BEGIN(particle_effect_sound);
  KIT_FRAME_OPEN(FRAME_OF_PARTICLE_EFFECT_SOUND);
  if (particle_variant(reg(R_A0)) == VARIANT_SOUND) {
    reg(R_T1) = psp_load_u32(reg(R_A0) + MANAGED_OBJECT_ID) >> 24;
    reg(R_T2) = reg(R_A0) + MANAGED_OBJECT_POSITION;
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = SOUND_BANK;
    reg(R_A2) = SOUND_ID;
    reg(R_A3) = 0;
    reg(R_T0) = SOUND_T0;
    reg(R_T3) = 1;
    for (u32 k = 0; k < 12; k += 4) psp_store_u32(reg(R_SP) + k, 0);
    KIT_CALL_NOADDR(1, eboot::sound_effect_request_at);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c68278 particle_effect_release: a0 the effect; its particles' slots go back (the words
// stay) and the effect is killed. 16-byte frame: s0 (effect) +0, s1 (index) +4, ra +12.
KIT_ENTRIES(particle_effect_release, inner(0x09c682b8), inner(0x09c682e8));
KIT_BODY(particle_effect_release) {
  KIT_BEGIN(particle_effect_release);
  SLOT_RUN_RELEASE(0x09c682b8, 0x09c682e8, particle_count(kit::reg(R_S0)), PARTICLE_SLOT_WORD);
  KIT_END();
}

// 0x09c67de8 particle_effect_update: a0 the effect. A hide request or the end of the duration
// ends the running state; otherwise every particle's timer moves on, and a live one takes its
// scale and alpha from its curves, turns, and shows its slot at its place. 64-byte frame: the
// state record copy +0, the joint position +16, s0 (effect) +32, s1 (index) +36, s2 (particle)
// +40, s3 (count) +44, s4 (curve index) +48, s5 (stride) +52, s6 (life) +56, ra +60.
KIT_ENTRIES(particle_effect_update, inner(0x09c67fe0), inner(0x09c68244), inner(0x09c68248));
KIT_BODY(particle_effect_update) {
  KIT_BEGIN(particle_effect_update);
  kit::frame_open(64);
  kit::save(R_S0, 32);
  kit::save(R_S1, 36);
  kit::save(R_S2, 40);
  kit::save(R_S3, 44);
  kit::save(R_S4, 48);
  kit::save(R_S5, 52);
  kit::save(R_S6, 56);
  kit::save(R_RA, 60);
  reg(R_S0) = reg(R_A0);
  if ((psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & PARTICLE_EFFECT_FLAG_HIDE) != 0) {
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & ~PARTICLE_EFFECT_FLAG_DRAWN);
    MANAGED_STATE_SET(1, reg(R_S0), PARTICLE_EFFECT_STATE_HIDDEN, reg(R_SP));
    goto done;
  }
  {
    const u32 v = particle_variant(reg(R_S0));
    const u32 vi = v < PARTICLE_EFFECT_VARIANTS ? v : 0;
    const u32 duration = psp_load_u16(PARTICLE_EFFECT_DURATIONS + 2 * vi);
    reg(R_S3) = particle_count(reg(R_S0));
    reg(R_S4) = kit::sext16(psp_load_u16(PARTICLE_EFFECT_FIRST_CURVES + 2 * vi));
    reg(R_S5) = kit::sext16(psp_load_u16(PARTICLE_EFFECT_STRIDES + 2 * vi));
    reg(R_S6) = particle_life(v, duration);
    const u32 frame = kit::sext16(kit::add(psp_load_u16(reg(R_S0) + PARTICLE_EFFECT_FRAME), 1));
    psp_store_u16(reg(R_S0) + PARTICLE_EFFECT_FRAME, frame);
    if (kit::as_signed(frame) > static_cast<s32>(duration)) {
      psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & ~PARTICLE_EFFECT_FLAG_DRAWN);
      reg(R_V1) = 1;
    } else {
      psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) | PARTICLE_EFFECT_FLAG_DRAWN);
      reg(R_V1) = 0;
    }
  }
  if (reg(R_V1) != 0) {
    MANAGED_STATE_SET(2, reg(R_S0), PARTICLE_EFFECT_STATE_EXPIRED, reg(R_SP));
    goto done;
  }
  reg(R_S1) = 0;
  if (reg(R_S3) == 0) goto done;
  KIT_LABEL(0x09c67fe0);  // particle_effect_update_particles: particle s1
particles:
  reg(R_S2) = particle_at(reg(R_S0), reg(R_S1));
  if (psp_load_u32(reg(R_S2) + EFFECT_PARTICLE_SLOT) != 0) {
    const u32 slot = psp_load_u32(reg(R_S2) + EFFECT_PARTICLE_SLOT);
    psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
  }
  if (shared_curves(particle_variant(reg(R_S0)))) reg(R_S4) = kit::sext16(psp_load_u16(PARTICLE_EFFECT_FIRST_CURVES + 2 * particle_variant(reg(R_S0))));
  {
    const u32 t = kit::sext16(kit::add(psp_load_u16(reg(R_S2) + EFFECT_PARTICLE_TIMER), 1));
    psp_store_u16(reg(R_S2) + EFFECT_PARTICLE_TIMER, t);
    if (kit::as_signed(t) <= 0) goto skip;
    if (t != 1) {
      if (kit::as_signed(t) > kit::as_signed(reg(R_S6))) goto skip;
      goto curves;
    }
    if (particle_variant(reg(R_S0)) != VARIANT_COLUMN) goto curves;
    if ((psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & PARTICLE_EFFECT_FLAG_NO_JOINT) != 0) goto skip;
  }
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = OWNER_JOINT;
  KIT_CALL_NOADDR(3, eboot::model_joint_position_get);
  psp_store_float(reg(R_S2) + EFFECT_PARTICLE_OFFSET, psp_load_float(reg(R_SP) + 16));
  psp_store_float(reg(R_S2) + EFFECT_PARTICLE_OFFSET + 8, psp_load_float(reg(R_SP) + 24));
curves:
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u32(PARTICLE_EFFECT_CURVES + 4 * reg(R_S4));
  reg(R_A2) = reg(R_S2) + EFFECT_PARTICLE_SCALE;
  guest_regs.f[12] = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S2) + EFFECT_PARTICLE_TIMER))));
  KIT_CALL_NOADDR(4, eboot::key_lerp_vec3);
  reg(R_S4) += 1;
  if (psp_load_u16(reg(R_S2) + EFFECT_PARTICLE_OWN_COLOUR) == 0) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u32(PARTICLE_EFFECT_CURVES + 4 * reg(R_S4));
    reg(R_A2) = reg(R_S2) + EFFECT_PARTICLE_ALPHA;
    guest_regs.f[12] = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S2) + EFFECT_PARTICLE_TIMER))));
    KIT_CALL_NOADDR(5, eboot::key_lerp_scalar);
    reg(R_S4) += 1;
  }
  psp_store_u16(reg(R_S2) + EFFECT_PARTICLE_ANGLE, kit::add(psp_load_u16(reg(R_S2) + EFFECT_PARTICLE_ANGLE), psp_load_u16(reg(R_S2) + EFFECT_PARTICLE_SPIN)));
  // The sinking spreads over the frames after the fourth (a particle past its life never gets
  // here, so the divisor is at least 1).
  if (particle_variant(reg(R_S0)) == VARIANT_RISES && kit::as_signed(kit::sext16(psp_load_u16(reg(R_S2) + EFFECT_PARTICLE_TIMER))) >= 5) {
    psp_store_float(reg(R_S2) + EFFECT_PARTICLE_OFFSET + 4, psp_load_float(reg(R_S2) + EFFECT_PARTICLE_OFFSET + 4) -
                                                  SINK / static_cast<f32>(kit::as_signed(kit::sub(reg(R_S6), 4))));
  }
  if (psp_load_u32(reg(R_S2) + EFFECT_PARTICLE_SLOT) != 0) {
    const u32 slot = psp_load_u32(reg(R_S2) + EFFECT_PARTICLE_SLOT);
    for (u32 k = 0; k < 12; k += 4) {
      psp_store_float(slot + MANAGED_SLOT_POSITION + k, psp_load_float(reg(R_S0) + MANAGED_OBJECT_POSITION + k) +
                                                            psp_load_float(reg(R_S2) + EFFECT_PARTICLE_OFFSET + k));
    }
    psp_store_u32(slot + MANAGED_SLOT_POSITION + 12, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_POSITION_W));
    psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN);
  }
  goto next;
skip:
  reg(R_S4) = kit::add(reg(R_S4), reg(R_S5));
next:
  reg(R_S1) += 1;
  if (reg(R_S1) < reg(R_S3)) goto particles;
done:
  KIT_LABEL(0x09c68244);  // the common end
  kit::restore(R_S6, 56);
  kit::restore(R_S5, 52);
  kit::restore(R_S4, 48);
  kit::restore(R_S3, 44);
  KIT_LABEL(0x09c68248);
  kit::restore(R_S2, 40);
  kit::restore(R_S1, 36);
  kit::restore(R_S0, 32);
  kit::restore(R_RA, 60);
  kit::frame_close(64);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
