// The class-0x18 ring's two spawners, the gate that lets a new ring replace the owner's older
// ones, its set-up, release and destructor. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_2/class18.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/eboot/model_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

constexpr u32 DEFAULT_JOINT = 20;
constexpr f32 DEFAULT_HEIGHT = 30.0f, DEFAULT_SCALE = 1.0f, RING_RADIUS = 25.0f;
constexpr u32 COUNT_ACTION_A = 2, COUNT_ACTION_B = 19;  // the default variant's owner action

u32 o() { return kit::reg(R_S0); }
bool is_ring_of(u32 object, u32 owner) {
  return psp_load_u32(object + MANAGED_OBJECT_ID) >> 24 == MANAGED_CLASS18_CLASS_CODE &&
         psp_load_u32(object + MANAGED_OBJECT_OWNER) == owner;
}
s32 s16_at(u32 address) { return kit::as_signed(kit::sext16(psp_load_u16(address))); }
void mark_finished(u32 object) {
  psp_store_u32(object + MANAGED_OBJECT_FLAGS, psp_load_u32(object + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_SUPERSEDED);
}

// What both spawners store: the owner, its player byte, the variant, the ring's start offset
// (0, height, 25, 0 untouched), the scale and the joint, and the kept flag.
void fill(u32 owner, u32 variant, u32 joint, f32 height, f32 scale) {
  psp_store_u32(o() + MANAGED_OBJECT_OWNER, owner);
  psp_store_u8(o() + MANAGED_CLASS18_PLAYER, psp_load_u16(owner + GAME_ACTOR_TASK_SLOT));
  psp_store_u8(o() + MANAGED_OBJECT_VARIANT, variant);
  psp_store_float(o() + MANAGED_OBJECT_POSITION, 0.0f);
  psp_store_float(o() + MANAGED_OBJECT_POSITION + 4, height);
  psp_store_float(o() + MANAGED_OBJECT_POSITION + 8, RING_RADIUS);
  psp_store_float(o() + MANAGED_OBJECT_SIZE, scale);
  psp_store_u16(o() + MANAGED_CLASS18_ANGLE, joint);
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_KEPT);
}

}  // namespace

// 0x09c97120 spawn_class18: a0 owner or 0, a1 variant, a2 joint (s16), a3 duration (s16),
// f12 ring height, f13 scale. Refused while an older timed ring of the owner outlasts the new
// one. 32-byte frame: s0 (object) +0, s1..s4 (a0..a3) +4..+16, f20 +20, f21 +24, ra +28.
constexpr kit::frame_layout SPAWN_CLASS18_FRAME{32, {
    {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 28}}};
KIT_ENTRIES(spawn_class18);
KIT_BODY(spawn_class18) {
  KIT_BEGIN(spawn_class18);
  if (reg(R_A0) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(SPAWN_CLASS18_FRAME);
  managed_save_float(20, 20);
  managed_save_float(21, 24);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S3) = reg(R_A2);
  reg(R_S4) = reg(R_A3);
  guest_regs.f[20] = guest_regs.f[12];
  guest_regs.f[21] = guest_regs.f[13];
  reg(R_A1) = reg(R_S4);
  KIT_CALL_NOADDR(1, class18_spawn_allowed);
  if (reg(R_V0) == 0) goto done;
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(2, new_managed_class18);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, managed_object_init);
  fill(reg(R_S1), reg(R_S2), reg(R_S3), guest_regs.f[20], guest_regs.f[21]);
  psp_store_u16(o() + MANAGED_CLASS18_AGE, reg(R_S4));
  managed_object_append(o());
done:
  managed_restore_float(20, 20);
  managed_restore_float(21, 24);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c97020 spawn_class18_default: a0 owner or 0, a1 variant. Ends every older ring of the
// owner, then makes one on joint 20 at height 30 with scale 1 and no duration. 16-byte frame:
// s0 (object) +0, s1 (owner) +4, s2 (variant) +8, ra +12.
constexpr kit::frame_layout SPAWN_CLASS18_DEFAULT_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(spawn_class18_default);
KIT_BODY(spawn_class18_default) {
  KIT_BEGIN(spawn_class18_default);
  if (reg(R_A0) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(SPAWN_CLASS18_DEFAULT_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  KIT_CALL_NOADDR(1, class18_finish_owner_objects);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(2, new_managed_class18);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, managed_object_init);
  fill(reg(R_S1), reg(R_S2), DEFAULT_JOINT, DEFAULT_HEIGHT, DEFAULT_SCALE);
  managed_object_append(o());
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c97ce8 class18_finish_owner_objects: a0 owner. Every ring of the owner is marked to end,
// those already ending included.
KIT_BODY(class18_finish_owner_objects) {
  KIT_ENTER(class18_finish_owner_objects);
  for (u32 p = psp_load_u32(psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_TAIL); p != 0;
       p = psp_load_u32(p + MANAGED_OBJECT_PREV)) {
    if (is_ring_of(p, reg(R_A0))) mark_finished(p);
  }
  KIT_RETURN();
}

// 0x09c97d50 class18_spawn_allowed: a0 owner, a1 the new duration (s16); v0 = 0 when an older
// timed ring of the owner has more frames left than the new one lasts, else 1. Every other
// older ring of the owner is marked to end, whatever the answer.
KIT_BODY(class18_spawn_allowed) {
  KIT_ENTER(class18_spawn_allowed);
  {
    const s32 wanted = kit::as_signed(kit::sext16(reg(R_A1)));
    u32 allowed = 1;
    for (u32 p = psp_load_u32(psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_TAIL); p != 0;
         p = psp_load_u32(p + MANAGED_OBJECT_PREV)) {
      if (!is_ring_of(p, reg(R_A0))) continue;
      const u32 variant = psp_load_u8(p + MANAGED_OBJECT_VARIANT);
      const s32 age = s16_at(p + MANAGED_CLASS18_AGE), duration = s16_at(p + MANAGED_CLASS18_DURATION);
      const s32 left = kit::as_signed(kit::sub(static_cast<u32>(duration), static_cast<u32>(age)));
      if ((variant == MANAGED_CLASS18_VARIANT_TIMED || variant == MANAGED_CLASS18_VARIANT_TIMED_OWNER) && age < duration && wanted < left) {
        allowed = 0;
      } else {
        mark_finished(p);
      }
    }
    reg(R_V0) = allowed;
  }
  KIT_RETURN();
}

// 0x09c97440 class18_setup: a0 object. Keeps the owner action pair (and the duration) the ring
// follows, moves the joint aside, scales the radius, starts the ring at a random angle, takes
// five slots of table A and enters the run state. 32-byte frame: s0 (object) +0, s1 (slot
// index) +4, ra +12, the state record +16.
constexpr kit::frame_layout CLASS18_SETUP_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(class18_setup);
KIT_BODY(class18_setup) {
  KIT_BEGIN(class18_setup);
  KIT_FRAME_OPEN(CLASS18_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_41, 0);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_42, 0);
  {
    const u32 variant = psp_load_u8(o() + MANAGED_OBJECT_VARIANT);
    const u32 owner = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
    if (variant == MANAGED_CLASS18_VARIANT_TIMED || variant == MANAGED_CLASS18_VARIANT_TIMED_OWNER) psp_store_u16(o() + MANAGED_CLASS18_DURATION, psp_load_u16(o() + MANAGED_CLASS18_AGE));
    if (variant == MANAGED_CLASS18_VARIANT_TIMED || variant == MANAGED_CLASS18_VARIANT_TIMED_OWNER || variant == MANAGED_CLASS18_VARIANT_COUNT_WORLD) {
      psp_store_u16(o() + MANAGED_CLASS18_ACTION_A, psp_load_u8(owner + MODEL_OBJECT_ACTION));
      psp_store_u16(o() + MANAGED_CLASS18_ACTION_B, psp_load_u8(owner + MODEL_OBJECT_ACTION + 1));
    } else if (variant == MANAGED_CLASS18_VARIANT_COUNT) {
      psp_store_u16(o() + MANAGED_CLASS18_ACTION_A, COUNT_ACTION_A);
      psp_store_u16(o() + MANAGED_CLASS18_ACTION_B, COUNT_ACTION_B);
    }
  }
  psp_store_u16(o() + MANAGED_CLASS18_JOINT, psp_load_u16(o() + MANAGED_CLASS18_ANGLE));
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(o() + MANAGED_CLASS18_RING_OFFSET + k, psp_load_u32(o() + MANAGED_OBJECT_POSITION + k));
  psp_store_float(o() + MANAGED_CLASS18_RING_OFFSET + 8, psp_load_float(o() + MANAGED_CLASS18_RING_OFFSET + 8) * psp_load_float(o() + MANAGED_OBJECT_SIZE));
  psp_store_u16(o() + MANAGED_CLASS18_AGE, 0);
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(o() + MANAGED_CLASS18_ANGLE, reg(R_V0));
  for (reg(R_S1) = 0; reg(R_S1) < MANAGED_CLASS18_SLOT_COUNT; reg(R_S1) += 1) {
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = MANAGED_CLASS18_CLASS_CODE;
    reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_A;
    KIT_CALL_NOADDR(2, managed_slots_alloc);
    psp_store_u32(o() + MANAGED_CLASS18_SLOTS + 4 * reg(R_S1), reg(R_V0));
    if (reg(R_V0) == 0) continue;
    psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, reg(R_S1));
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = o();
    KIT_CALL_NOADDR(3, managed_slot_set_owner);
  }
  MANAGED_STATE_SET(4, o(), CLASS18_STATE_RUN, reg(R_SP) + 16);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c97c78 class18_kill: a0 object. Frees the held slots (the slot words keep their values),
// then kills the object. 16-byte frame: s0 (object) +0, s1 (slot index) +4, ra +12.
constexpr kit::frame_layout CLASS18_KILL_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(class18_kill);
KIT_BODY(class18_kill) {
  KIT_BEGIN(class18_kill);
  KIT_FRAME_OPEN(CLASS18_KILL_FRAME);
  reg(R_S0) = reg(R_A0);
  for (reg(R_S1) = 0; reg(R_S1) < MANAGED_CLASS18_SLOT_COUNT; reg(R_S1) += 1) {
    reg(R_A1) = psp_load_u32(o() + MANAGED_CLASS18_SLOTS + 4 * reg(R_S1));
    if (reg(R_A1) == 0) continue;
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(1, managed_slots_free);
  }
  reg(R_A0) = o();
  KIT_CALL_NOADDR(2, managed_object_kill);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c97e00 class18_destroy (virtual +8): a0 the object or 0, a1 the flag; v0 the object.
KIT_ENTRIES(class18_destroy);
KIT_BODY(class18_destroy) {
  KIT_BEGIN(class18_destroy);
  MANAGED_CLASS_DESTRUCT(CLASS18_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
