// The ground puff (class 0x0a): two camera-facing sprites under an entity's joint, each with
// its own keyframed scale, drift and fade and a random spin; its spawner, set-up, per-frame
// update, release, queue entry and sprite draw. The per-variant values are tables of the
// overlay's data. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/system_services/vfpu_inline.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/slot_runs.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/ground_puff_effect.h"
#include "game_records/game_sub/puff_sprite.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_sub/puff_joint_record.h"

namespace game::game_sub {
namespace {

namespace vi = eboot::vfpu_inline;

// Per-variant tables.
constexpr u32 PUFF_SLOT_TAG = 0x0A;
constexpr u32 QUEUE_LAYER = 7;
constexpr u32 PUFF_PART = 74, PUFF_ORDER = 3;

u32 variant(u32 puff) { return psp_load_u8(puff + MANAGED_OBJECT_VARIANT); }
s32 table16(u32 table, u32 v) { return kit::as_signed(kit::sext16(psp_load_u16(table + 2 * v))); }
// The variant's sprite count, bounded by the two sprite records.
u32 sprite_count(u32 puff) {
  const s32 n = table16(GROUND_PUFF_COUNTS, variant(puff));
  return n <= 0 ? 0 : (n > static_cast<s32>(GROUND_PUFF_EFFECT_MAX_SPRITES) ? GROUND_PUFF_EFFECT_MAX_SPRITES : static_cast<u32>(n));
}
u32 sprite_at(u32 puff, u32 i) { return puff + GROUND_PUFF_EFFECT_SPRITES + PUFF_SPRITE_SIZE * i; }
u32 joint_record(u32 puff) { return JOINT_RECORDS + PUFF_JOINT_RECORD_SIZE * psp_load_u8(puff + GROUND_PUFF_EFFECT_JOINT_RECORD); }
f32 angle_radians(u32 a) { return static_cast<f32>(a) * 360.0f / 65536.0f / 360.0f * 6.2831855f; }

}  // namespace

// The slot word of record I of the object in s0.
#define SPRITE_SLOT_WORD(I) (sprite_at(kit::reg(R_S0), (I)) + PUFF_SPRITE_SLOT)

// 0x09c69870 spawn_class0a_on_entity: a0 entity, a1 variant, a2 joint record, f12 size; nothing
// for no entity or one of another area. 32-byte frame: a1, a2 at +0, +4, f12 +8, s0 (puff)
// +16, s1 (entity) +20, ra +28.
constexpr kit::frame_layout SPAWN_CLASS0A_ON_ENTITY_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 28}}};
KIT_ENTRIES(spawn_class0a_on_entity);
KIT_BODY(spawn_class0a_on_entity) {
  KIT_BEGIN(spawn_class0a_on_entity);
  KIT_FRAME_OPEN(SPAWN_CLASS0A_ON_ENTITY_FRAME);
  kit::save(R_A1, 0);
  kit::save(R_A2, 4);
  psp_store_float(reg(R_SP) + 8, guest_regs.f[12]);
  reg(R_S1) = reg(R_A0);
  if (reg(R_S1) == 0) goto done;
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(2, new_managed_class0a);
  if (reg(R_V0) == 0) goto done;
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, managed_object_init);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S1));
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT, psp_load_u32(reg(R_SP)));
  psp_store_u8(reg(R_S0) + GROUND_PUFF_EFFECT_JOINT_RECORD, psp_load_u32(reg(R_SP) + 4));
  psp_store_float(reg(R_S0) + MANAGED_OBJECT_SIZE, psp_load_float(reg(R_SP) + 8));
  managed_object_append(reg(R_S0));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c69bf8 ground_puff_setup: a0 the puff. Variant 0 sits under its joint record's joint at
// the owner's ground height, turned along the joint's third axis; every sprite gets its start
// values (variant 0: a random angle and spin step) and a slot. 48-byte frame: the state record
// copy +0, s0 (puff) +16, s1 (index) +20, s2 (sprite) +24, s3 (count) +28, ra +44.
constexpr kit::frame_layout GROUND_PUFF_SETUP_FRAME{48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_RA, 44}}};
KIT_ENTRIES(ground_puff_setup, inner(0x09c69e84), inner(0x09c69f2c));
KIT_BODY(ground_puff_setup) {
  KIT_BEGIN(ground_puff_setup);
  KIT_FRAME_OPEN(GROUND_PUFF_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GROUND_PUFF_EFFECT_BYTE_41, 0);
  psp_store_u16(reg(R_S0) + GROUND_PUFF_EFFECT_TIMER, 0);
  reg(R_S3) = sprite_count(reg(R_S0));
  if (variant(reg(R_S0)) == 0) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
    reg(R_A1) = kit::sext16(psp_load_u16(joint_record(reg(R_S0)) + PUFF_JOINT_RECORD_JOINT));
    KIT_CALL_NOADDR(1, eboot::actor_joint_plus208);
    const u32 j = reg(R_V0);
    const f32 tx = psp_load_float(j + 48), tz = psp_load_float(j + 56);
    const f32 dx = (tx + psp_load_float(j + 32)) - tx;
    const f32 dz = (tz + psp_load_float(j + 40)) - tz;
    const u32 v = kit::trunc_w(kit::div_s(vi::atan2(-dz, dx) * 65536.0f, 6.2831855f) + 0.5f);
    psp_store_u16(reg(R_S0) + GROUND_PUFF_EFFECT_YAW, kit::add(v & 0xFFFF, 0x4000));
    psp_store_float(reg(R_S0) + MANAGED_OBJECT_POSITION, tx);
    psp_store_float(reg(R_S0) + MANAGED_OBJECT_POSITION + 4,
                    psp_load_float(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER) + GAME_ACTOR_GROUND_HEIGHT));
    psp_store_float(reg(R_S0) + MANAGED_OBJECT_POSITION + 8, tz);
  }
  reg(R_S1) = 0;
  if (reg(R_S3) == 0) goto finish;
  KIT_LABEL(0x09c69e84);  // sprite s1 (record s2)
sprite:
  reg(R_S2) = sprite_at(reg(R_S0), reg(R_S1));
  psp_store_u16(reg(R_S2) + PUFF_SPRITE_INDEX, reg(R_S1));
  psp_store_u16(reg(R_S2) + PUFF_SPRITE_TIMER, 0);
  psp_store_float(reg(R_S2) + PUFF_SPRITE_SIZE_FACTOR, psp_load_float(reg(R_S0) + MANAGED_OBJECT_SIZE));
  if (variant(reg(R_S0)) == 0) {
    KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(reg(R_S2) + PUFF_SPRITE_SPIN, reg(R_V0));
    KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(reg(R_S2) + PUFF_SPRITE_SPIN_STEP, kit::sub(reg(R_V0) & 0xFF, 128));
    for (u32 k = 0; k < 16; k += 4) psp_store_u32(reg(R_S2) + PUFF_SPRITE_BASE + k, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_POSITION + k));
  }
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = PUFF_SLOT_TAG;
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(4, managed_slots_alloc);
  psp_store_u32(reg(R_S2) + PUFF_SPRITE_SLOT, reg(R_V0));
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, reg(R_S1));
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(5, managed_slot_set_owner);
  }
  reg(R_S1) += 1;
  if (reg(R_S1) < reg(R_S3)) goto sprite;
finish:
  KIT_LABEL(0x09c69f2c);  // the running state
  MANAGED_STATE_SET(6, reg(R_S0), GROUND_PUFF_STATE_RUNNING, reg(R_SP));
  KIT_FRAME_RETURN();
  KIT_END();
}

// A curve lookup of the sprite in s2 at its timer: curve index INDEX into OUT. N numbers it.
#define PUFF_CURVE(N, FN, INDEX, OUT)                                                      \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                \
  reg(R_A1) = psp_load_u32(GROUND_PUFF_CURVES + 4 * (INDEX));                                          \
  reg(R_A2) = (OUT);                                                                       \
  guest_regs.f[12] = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S2) + PUFF_SPRITE_TIMER)))); \
  KIT_CALL_NOADDR(N, FN)

// 0x09c69f98 ground_puff_update: a0 the puff. Past its life it ends; otherwise every running
// sprite takes its scale, drift and fade from its curves, spins and shows its slot at its base
// position plus the drift turned by the yaw. A variant other than 0 has no drift. 64-byte
// frame: the state record copy +0, the drift +16, s0 (puff) +32, s1 (index) +36, s2 (sprite)
// +40, s3 (count) +44, s4 (curve index) +48, s5 (duration) +52, ra +60.
KIT_ENTRIES(ground_puff_update, inner(0x09c6a0f8), inner(0x09c6a364), inner(0x09c6a368));
KIT_BODY(ground_puff_update) {
  KIT_BEGIN(ground_puff_update);
  kit::frame_open(64);
  kit::save(R_S0, 32);
  kit::save(R_S1, 36);
  kit::save(R_S2, 40);
  kit::save(R_S3, 44);
  kit::save(R_S4, 48);
  kit::save(R_S5, 52);
  kit::save(R_RA, 60);
  reg(R_S0) = reg(R_A0);
  {
    const u32 timer = kit::sext16(kit::add(psp_load_u16(reg(R_S0) + GROUND_PUFF_EFFECT_TIMER), 1));
    psp_store_u16(reg(R_S0) + GROUND_PUFF_EFFECT_TIMER, timer);
    const u32 flags = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS);
    reg(R_V1) = table16(GROUND_PUFF_LIVES, variant(reg(R_S0))) < kit::as_signed(timer) ? 1 : 0;
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, reg(R_V1) != 0 ? (flags & ~MANAGED_OBJECT_FLAG_DRAWN) : (flags | MANAGED_OBJECT_FLAG_DRAWN));
  }
  if (reg(R_V1) != 0) {
    MANAGED_STATE_SET(1, reg(R_S0), STATE_ENDED, reg(R_SP));
    goto done;
  }
  reg(R_S3) = sprite_count(reg(R_S0));
  reg(R_S4) = kit::sext16(psp_load_u16(GROUND_PUFF_FIRST_CURVES + 2 * variant(reg(R_S0))));
  reg(R_S5) = kit::sext16(psp_load_u16(GROUND_PUFF_DURATIONS + 2 * variant(reg(R_S0))));
  reg(R_S1) = 0;
  if (reg(R_S3) == 0) goto done;
  KIT_LABEL(0x09c6a0f8);  // sprite s1 (record s2)
sprite:
  reg(R_S2) = sprite_at(reg(R_S0), reg(R_S1));
  if (psp_load_u32(reg(R_S2) + PUFF_SPRITE_SLOT) != 0) {
    const u32 slot = psp_load_u32(reg(R_S2) + PUFF_SPRITE_SLOT);
    psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
  }
  {
    const u32 per_sprite = psp_load_u32(SPRITE_DURATIONS + 4 * variant(reg(R_S0)));
    if (per_sprite != 0) {
      reg(R_S5) = kit::sext16(psp_load_u16(per_sprite + 2 * reg(R_S1)));
    } else {
      reg(R_S4) = kit::sext16(psp_load_u16(GROUND_PUFF_FIRST_CURVES + 2 * variant(reg(R_S0))));
    }
    const u32 t = kit::sext16(kit::add(psp_load_u16(reg(R_S2) + PUFF_SPRITE_TIMER), 1));
    psp_store_u16(reg(R_S2) + PUFF_SPRITE_TIMER, t);
    if (kit::as_signed(t) <= 0 || kit::as_signed(reg(R_S5)) < kit::as_signed(t)) {
      reg(R_S4) = kit::add(reg(R_S4), kit::sext16(psp_load_u16(GROUND_PUFF_SKIPS + 2 * variant(reg(R_S0)))));
      goto next;
    }
  }
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(reg(R_SP) + 16 + k, 0);
  if (variant(reg(R_S0)) == 0) {
    PUFF_CURVE(2, eboot::key_lerp_vec3, reg(R_S4), reg(R_S2) + PUFF_SPRITE_SCALE);
    PUFF_CURVE(3, eboot::key_lerp_vec3, reg(R_S4) + 1, reg(R_SP) + 16);
    reg(R_S4) += 2;
    {
      const u32 drift = reg(R_SP) + 16, offset = joint_record(reg(R_S0)) + PUFF_JOINT_RECORD_OFFSET;
      f32 x = psp_load_float(drift) + psp_load_float(offset);
      const f32 y = psp_load_float(drift + 4) + psp_load_float(offset + 4);
      const f32 z = psp_load_float(drift + 8) + psp_load_float(offset + 8);
      if (psp_load_u16(reg(R_S2) + PUFF_SPRITE_INDEX) != 0) x = -x;
      const f32 theta = angle_radians(psp_load_u16(reg(R_S0) + GROUND_PUFF_EFFECT_YAW));
      const f32 c = eboot::pulse::vfpu_trig(eboot::pulse::VCOS, theta), s = eboot::pulse::vfpu_trig(eboot::pulse::VSIN, theta);
      psp_store_float(drift, x * c + z * s);
      psp_store_float(drift + 4, y);
      psp_store_float(drift + 8, z * c - x * s);
    }
    PUFF_CURVE(4, eboot::key_lerp_scalar, reg(R_S4), reg(R_S2) + PUFF_SPRITE_FADE);
    reg(R_S4) += 1;
    psp_store_u16(reg(R_S2) + PUFF_SPRITE_SPIN, kit::add(psp_load_u16(reg(R_S2) + PUFF_SPRITE_SPIN), psp_load_u16(reg(R_S2) + PUFF_SPRITE_SPIN_STEP)));
  }
  if (psp_load_u32(reg(R_S2) + PUFF_SPRITE_SLOT) != 0) {
    const u32 slot = psp_load_u32(reg(R_S2) + PUFF_SPRITE_SLOT);
    for (u32 k = 0; k < 12; k += 4) {
      psp_store_float(slot + MANAGED_SLOT_POSITION + k,
                      psp_load_float(reg(R_S2) + PUFF_SPRITE_BASE + k) + psp_load_float(reg(R_SP) + 16 + k));
    }
    psp_store_u32(slot + MANAGED_SLOT_POSITION + 12, psp_load_u32(reg(R_S2) + PUFF_SPRITE_BASE + 12));
    psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN);
  }
next:
  reg(R_S1) += 1;
  if (reg(R_S1) < reg(R_S3)) goto sprite;
done:
  KIT_LABEL(0x09c6a364);  // the common end
  kit::restore(R_S5, 52);
  kit::restore(R_S4, 48);
  kit::restore(R_S3, 44);
  KIT_LABEL(0x09c6a368);
  kit::restore(R_S2, 40);
  kit::restore(R_S1, 36);
  kit::restore(R_S0, 32);
  kit::restore(R_RA, 60);
  kit::frame_close(64);
  KIT_RETURN();
  KIT_END();
}

// 0x09c6a3a0 ground_puff_release: a0 the puff; its sprites' slots go back (the words stay) and
// the puff is killed. 16-byte frame: s0 (puff) +0, s1 (index) +4, ra +12.
KIT_ENTRIES(ground_puff_release, inner(0x09c6a3e0), inner(0x09c6a410));
KIT_BODY(ground_puff_release) {
  KIT_BEGIN(ground_puff_release);
  SLOT_RUN_RELEASE(0x09c6a3e0, 0x09c6a410, sprite_count(kit::reg(R_S0)), SPRITE_SLOT_WORD);
  KIT_END();
}

// 0x09c69b60 ground_puff_queue (virtual +20): a0 the puff; every sprite whose slot the update
// showed goes into layer 7 at the slot's position. 16-byte frame: s0 (puff) +0, s1 (index) +4,
// ra +12.
KIT_ENTRIES(ground_puff_queue, inner(0x09c69b98), inner(0x09c69be0));
KIT_BODY(ground_puff_queue) {
  KIT_BEGIN(ground_puff_queue);
  SLOT_RUN_QUEUE(0x09c69b98, 0x09c69be0, sprite_count(kit::reg(R_S0)), SPRITE_SLOT_WORD, QUEUE_LAYER);
  KIT_END();
}

// 0x09c69968 ground_puff_slot_draw (virtual +16): a0 the puff, a1 a sprite's slot; model part
// 74 facing the camera, scaled by the sprite's curve and size, spun (variant 0) and drawn in
// the area's colour with the alpha times the fade. 128-byte frame: the scale +0, the angles
// +16, the matrix +32, the colour +96, s0 (puff) +112, s1 (slot) +116, s2 (sprite) +120, ra +124.
constexpr kit::frame_layout GROUND_PUFF_SLOT_DRAW_FRAME{128, {{R_S0, 112}, {R_S1, 116}, {R_S2, 120}, {R_RA, 124}}};
KIT_ENTRIES(ground_puff_slot_draw);
KIT_BODY(ground_puff_slot_draw) {
  KIT_BEGIN(ground_puff_slot_draw);
  KIT_FRAME_OPEN(GROUND_PUFF_SLOT_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = sprite_at(reg(R_S0), psp_load_u8(reg(R_S1) + MANAGED_SLOT_INDEX));
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = reg(R_SP) + 96;
  KIT_CALL_NOADDR(1, table_word_by_state_id);
  {
    const u32 sp = reg(R_SP), r = reg(R_S2);
    for (u32 k = 0; k < 12; k += 4) psp_store_float(sp + k, psp_load_float(r + PUFF_SPRITE_SCALE + k) * psp_load_float(r + PUFF_SPRITE_SIZE_FACTOR));
    psp_store_float(sp + 12, 0.0f);
    for (u32 k = 0; k < 16; k += 4) psp_store_float(sp + 16 + k, 0.0f);
    if (variant(reg(R_S0)) == 0) {
      psp_store_float(sp + 24, angle_radians(psp_load_u16(r + PUFF_SPRITE_SPIN)));
      const f32 alpha = psp_load_float(r + PUFF_SPRITE_FADE) * static_cast<f32>(psp_load_u8(sp + 99));
      psp_store_u8(sp + 99, kit::trunc_w(alpha));
    }
  }
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = reg(R_S1) + MANAGED_SLOT_POSITION;
  reg(R_A3) = PUFF_ORDER;
  reg(R_T0) = reg(R_SP) + 32;
  KIT_CALL_NOADDR(2, eboot::transform_matrix_compose);
  camera_facing::face_camera(reg(R_SP) + 32);
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
  reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A2) = reg(R_SP) + 32;
  reg(R_A3) = PUFF_PART;
  reg(R_T0) = 1;
  reg(R_T1) = psp_load_u32(reg(R_SP) + 96);
  KIT_CALL_NOADDR(3, eboot::model_part_draw_tinted);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
