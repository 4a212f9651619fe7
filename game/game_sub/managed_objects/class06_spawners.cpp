// Class 0x06, the element effect: its creation for an owner, the four spawners (at a joint, at a
// position, at joint 2 sized by the owner's kind, without owner), the release of its records'
// slots and the test that all its records ended. Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/class06.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

constexpr u32 VARIANT_WITH_COMPANION = 0;
constexpr u32 VARIANT_COMPANION = 1;
constexpr u32 VARIANT_TABLE_A = 7;
constexpr u32 VARIANT_KIND_SIZED = 9;
constexpr u32 BY_KIND_JOINT = 2;
constexpr u32 LIFE_STATE_EXEMPT = 2;
constexpr u32 KIND_EXEMPT = 4;

void copy_quad(u32 to, u32 from) {
  const u32 quad = from & ~15u;
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(to + i, psp_load_u32(quad + i));
}

}  // namespace

// 0x09c60ca0 spawn_class06_at_joint: a0 owner, a1 variant, a2 level (+41), a3 joint, t0 a quad
// for +480 or 0, f12 size. Variant 0 brings a variant-1 companion at the same joint, appended
// first; variant 7 takes its slots from table A. 48-byte frame: f12 +16, t0 +20, s0 (object)
// +24, s1 (owner) +28, s2 (variant) +32, s3 (level) +36, s4 (joint) +40, ra +44.
constexpr kit::frame_layout SPAWN_CLASS06_AT_JOINT_FRAME{48, {
    {R_RA, 44}, {R_S4, 40}, {R_S3, 36}, {R_S2, 32}, {R_S1, 28}, {R_S0, 24}}};
KIT_BODY(spawn_class06_at_joint) {
  KIT_BEGIN(spawn_class06_at_joint);
  KIT_FRAME_OPEN(SPAWN_CLASS06_AT_JOINT_FRAME);
  psp_store_float(reg(R_SP) + 16, guest_regs.f[12]);
  kit::save(R_T0, 20);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S3) = reg(R_A2);
  reg(R_S4) = reg(R_A3);
  if (reg(R_S1) == 0) goto done;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(2, class06_create);
  if (reg(R_V0) == 0) goto done;
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, managed_object_init);
  psp_store_float(reg(R_S0) + MANAGED_OBJECT_SIZE, psp_load_float(reg(R_SP) + 16));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0) + MANAGED_OBJECT_POSITION;
  reg(R_A2) = kit::sext16(reg(R_S4));
  KIT_CALL_NOADDR(4, eboot::model_joint_position_get);
  if (psp_load_u32(reg(R_SP) + 20) != 0) {
    copy_quad(reg(R_S0) + MANAGED_CLASS06_VECTOR, psp_load_u32(reg(R_SP) + 20));
  } else {
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(reg(R_S0) + MANAGED_CLASS06_VECTOR + i, 0);
  }
  psp_store_u8(reg(R_S0) + MANAGED_CLASS06_JOINT, reg(R_S4));
  if ((reg(R_S2) & 0xFF) == VARIANT_WITH_COMPANION) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = VARIANT_COMPANION;
    reg(R_A2) = reg(R_S3);
    reg(R_A3) = reg(R_S4);
    reg(R_T0) = 0;
    guest_regs.f[12] = psp_load_float(reg(R_SP) + 16);
    KIT_CALL_NOADDR(5, spawn_class06_at_joint);
  } else if ((reg(R_S2) & 0xFF) == VARIANT_TABLE_A) {
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_CLASS_04);
  }
  managed_object_append(reg(R_S0));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c60e48 spawn_class06_at_position: a0 owner or 0, a1 variant, a2 byte +42, a3 position (a
// quad), f12 size. 32-byte frame: f12 +0, s0 (object) +16, s1 (a2) +20, s2 (a3) +24, ra +28.
constexpr kit::frame_layout SPAWN_CLASS06_AT_POSITION_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(spawn_class06_at_position) {
  KIT_BEGIN(spawn_class06_at_position);
  KIT_FRAME_OPEN(SPAWN_CLASS06_AT_POSITION_FRAME);
  psp_store_float(reg(R_SP), guest_regs.f[12]);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, class06_create);
  if (reg(R_V0) == 0) goto done;
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, managed_object_init);
  psp_store_float(reg(R_S0) + MANAGED_OBJECT_SIZE, psp_load_float(reg(R_SP)));
  psp_store_u8(reg(R_S0) + MANAGED_CLASS06_JOINT, reg(R_S1));
  copy_quad(reg(R_S0) + MANAGED_OBJECT_POSITION, reg(R_S2));
  managed_object_append(reg(R_S0));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c60f18 spawn_class06_at_joint2_by_kind: a0 owner, a1 variant, a2 level; at the owner's
// joint 2, sized by the owner's kind (variants 9 and 0; 0 brings a variant-1 companion).
// 32-byte frame: s0 (object) +8, s1 (owner) +12, s2 (level) +16, ra +28.
constexpr kit::frame_layout SPAWN_CLASS06_AT_JOINT2_BY_KIND_FRAME{32, {
    {R_RA, 28}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_BODY(spawn_class06_at_joint2_by_kind) {
  KIT_BEGIN(spawn_class06_at_joint2_by_kind);
  KIT_FRAME_OPEN(SPAWN_CLASS06_AT_JOINT2_BY_KIND_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A2);
  kit::save(R_A1, 0);
  if (reg(R_S1) == 0) goto done;
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u32(reg(R_SP));
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(2, class06_create);
  if (reg(R_V0) == 0) goto done;
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, managed_object_init);
  psp_store_u8(reg(R_S0) + MANAGED_CLASS06_JOINT, BY_KIND_JOINT);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0) + MANAGED_OBJECT_POSITION;
  reg(R_A2) = psp_load_u8(reg(R_S0) + MANAGED_CLASS06_JOINT);
  KIT_CALL_NOADDR(4, eboot::model_joint_position_get);
  {
    const u32 variant = psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT);
    const bool alive = psp_load_u8(reg(R_S1) + GAME_ACTOR_CATEGORY) != 0;
    const u32 kind = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
    f32 size = 1.0f;
    if (variant == VARIANT_KIND_SIZED) {
      size = alive ? psp_load_float((ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_EFFECT_SIZE) + ACTOR_KIND_PARAMS_SIZE * kind) * psp_load_float(reg(R_S1) + GAME_ACTOR_SIZE)
                   : 0.75f;
    } else if (variant == VARIANT_WITH_COMPANION) {
      size = alive ? psp_load_float(KIND_COMPANION_SIZES + 4 * kind) * psp_load_float(reg(R_S1) + GAME_ACTOR_SIZE) : 4.0f;
    }
    psp_store_float(reg(R_S0) + MANAGED_OBJECT_SIZE, size);
  }
  if (psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT) == VARIANT_WITH_COMPANION) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = VARIANT_COMPANION;
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = psp_load_u8(reg(R_S0) + MANAGED_CLASS06_JOINT);
    reg(R_T0) = 0;
    guest_regs.f[12] = psp_load_float(reg(R_S0) + MANAGED_OBJECT_SIZE);
    KIT_CALL_NOADDR(5, spawn_class06_at_joint);
  }
  managed_object_append(reg(R_S0));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c610c8 spawn_class06_unowned: a0 position (a quad), a1 variant, f12 size; no owner and no
// test but the heap. 32-byte frame: f12 +0, a1 +4, s0 (object) +16, s1 (position) +20, ra +28.
constexpr kit::frame_layout SPAWN_CLASS06_UNOWNED_FRAME{32, {{R_RA, 28}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(spawn_class06_unowned) {
  KIT_BEGIN(spawn_class06_unowned);
  KIT_FRAME_OPEN(SPAWN_CLASS06_UNOWNED_FRAME);
  psp_store_float(reg(R_SP), guest_regs.f[12]);
  kit::save(R_A1, 4);
  reg(R_S1) = reg(R_A0);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, new_managed_class06);
  if (reg(R_V0) == 0) goto done;
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, managed_object_init);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT, psp_load_u32(reg(R_SP) + 4));
  psp_store_float(reg(R_S0) + MANAGED_OBJECT_SIZE, psp_load_float(reg(R_SP)));
  copy_quad(reg(R_S0) + MANAGED_OBJECT_POSITION, reg(R_S1));
  managed_object_append(reg(R_S0));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c647b8 class06_create: a0 owner or 0, a1 variant, a2 level; v0 = a new object with +12,
// +36 and +41 stored (neither initialised nor linked), or 0. An owner must be of the current
// area unless it is a kind-4 entity in life state 2. 32-byte frame: s0 (owner) +16, s1 (variant)
// +20, s2 (level) +24, ra +28.
constexpr kit::frame_layout CLASS06_CREATE_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(class06_create) {
  KIT_BEGIN(class06_create);
  KIT_FRAME_OPEN(CLASS06_CREATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  if (reg(R_S0) != 0 &&
      !(psp_load_u8(reg(R_S0) + GAME_ACTOR_CATEGORY) == LIFE_STATE_EXEMPT && psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_EXEMPT)) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
    if ((reg(R_V0) & 0xFF) == 0) {
      reg(R_V0) = 0;
      goto done;
    }
  }
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(2, new_managed_class06);
  if (reg(R_V0) == 0) goto done;
  psp_store_u32(reg(R_V0) + MANAGED_OBJECT_OWNER, reg(R_S0));
  psp_store_u8(reg(R_V0) + MANAGED_OBJECT_VARIANT, reg(R_S1));
  psp_store_u8(reg(R_V0) + MANAGED_CLASS06_LEVEL, reg(R_S2));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c64720 class06_release: a0 object; returns every record's slot and kills the object. A
// record's slot word is cleared once the slot is back in the manager's tables, so the one more
// update the walk may run cannot touch a slot another object holds by then. 32-byte frame:
// s0 (count) +12, s1 (index) +16, s2 (record) +20, s3 (object) +24, ra +28, kept at the loop
// entry.
constexpr kit::frame_layout CLASS06_RELEASE_FRAME{32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(class06_release, inner(0x09c64760), inner(0x09c64790));
KIT_BODY(class06_release) {
  KIT_BEGIN(class06_release);
  KIT_FRAME_OPEN(CLASS06_RELEASE_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S0) = kit::sext16(psp_load_u16(CLASS06_RECORD_COUNTS + 2 * psp_load_u8(reg(R_S3) + MANAGED_OBJECT_VARIANT)));
  reg(R_S1) = 0;
  reg(R_S2) = reg(R_S3) + MANAGED_CLASS06_RECORDS;
  while (kit::slt(reg(R_S1), reg(R_S0))) {
    KIT_LABEL(0x09c64760);  // one record
    if (psp_load_u32(reg(R_S2) + MANAGED_CLASS06_RECORD_SLOT) != 0) {
      reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
      reg(R_A1) = psp_load_u32(reg(R_S2) + MANAGED_CLASS06_RECORD_SLOT);
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(1, managed_slots_free);
      psp_store_u32(reg(R_S2) + MANAGED_CLASS06_RECORD_SLOT, 0);
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
    reg(R_S2) = kit::add(reg(R_S2), MANAGED_CLASS06_RECORD_SIZE);
  }
  KIT_LABEL(0x09c64790);  // the tail: the base kill
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(2, managed_object_kill);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c64888 class06_records_all_ended: a1 first record, a2 count (i16); v0 = 1 when every
// record's state is 255 (or there are none), else 0. In the loop: a1 record, a2 index, a0
// count, v1 = 255.
KIT_ENTRIES(class06_records_all_ended, inner(0x09c64898), inner(0x09c648bc), inner(0x09c648c0));
KIT_BODY(class06_records_all_ended) {
  KIT_BEGIN(class06_records_all_ended);
  reg(R_A0) = kit::sext16(reg(R_A2));
  if (kit::as_signed(reg(R_A0)) <= 0) goto all;
  reg(R_A2) = 0;
  reg(R_V1) = MANAGED_CLASS06_RECORD_ENDED;
  for (;;) {
    KIT_LABEL(0x09c64898);  // one record
    if (kit::sext16(psp_load_u16(reg(R_A1) + MANAGED_CLASS06_RECORD_STATE)) != reg(R_V1)) {
      reg(R_V0) = 0;
      goto done;
    }
    reg(R_A2) = kit::add(reg(R_A2), 1);
    reg(R_A1) = kit::add(reg(R_A1), MANAGED_CLASS06_RECORD_SIZE);
    if (!kit::slt(reg(R_A2), reg(R_A0))) break;
  }
all:
  KIT_LABEL(0x09c648bc);
  reg(R_V0) = 1;
done:
  KIT_LABEL(0x09c648c0);  // the return
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
