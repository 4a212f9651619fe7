// The em75 monster's effect-object classes on the game_sub managed-object base (classes 0x20,
// 0x22, 0x23, 0x24, 0x25, 0x26, 0x38 and 0x3c): their constructors, deleting destructors,
// spawners and empty methods, and the overlay's head entry. Main thread only, while em75 holds
// the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/em75.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_class3c_object.h"
#include "game_records/em75/em75_effect_sequencer.h"
#include "game_records/em75/em75_joint_burst_emitter.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace game::em75 {
namespace {

using kit::reg;

// The spawners' 32-byte frame: the size float f12 at +0, the second vector pointer (a2) at +4,
// s0 the owner +16, s1 the object +20, s2 the first argument (a1) +24, ra +28.
constexpr u32 SPAWN_FRAME = 32, SPAWN_SIZE = 0, SPAWN_A2 = 4, SPAWN_S0 = 16, SPAWN_S1 = 20, SPAWN_S2 = 24,
              SPAWN_RA = 28;

constexpr u32 TRAIL_JOINT_BASE = 43, TRAIL_JOINT_SECOND = 41;

// Copies the vector at `from` (four words) to `to`, or zero when `from` is 0.
void copy_vector_or_zero(u32 to, u32 from) {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(to + k, from != 0 ? psp_load_u32(from + k) : 0);
}

// The class-0x23 variant by the owner's kind; other kinds keep the zero fill's byte.
void set_burst_variant(u32 object, u32 owner) {
  const u32 kind = psp_load_u8(owner + GAME_ACTOR_KIND_BYTE);
  if (kind == 88) psp_store_u8(object + MANAGED_OBJECT_VARIANT, 2);
  else if (kind == 76) psp_store_u8(object + MANAGED_OBJECT_VARIANT, 1);
  else if (kind == 81 || kind == 75) psp_store_u8(object + MANAGED_OBJECT_VARIANT, 0);
}

}  // namespace

// The constructor: the base's, then the class table; v0 the object. 16-byte frame: s0 the object
// +8, ra +12.
constexpr kit::frame_layout EM75_CLASS_CONSTRUCT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
#define EM75_CLASS_CONSTRUCT(F, VTABLE)                                  \
  KIT_BODY(F) {                                                          \
    KIT_BEGIN(F);                                                        \
    KIT_FRAME_OPEN(EM75_CLASS_CONSTRUCT_FRAME);                          \
    reg(R_S0) = reg(R_A0);                                               \
    KIT_CALL_NOADDR(1, game_sub::managed_object_construct);              \
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE, (VTABLE));          \
    reg(R_V0) = reg(R_S0);                                               \
    KIT_FRAME_RETURN();                                                  \
    KIT_END();                                                           \
  }
#define EM75_CLASS_DESTRUCT(F, VTABLE)       \
  KIT_BODY(F) {                              \
    KIT_BEGIN(F);                            \
    using game_sub::managed_object_destruct; \
    using game_sub::managed_object_delete;   \
    MANAGED_CLASS_DESTRUCT(VTABLE);          \
    KIT_END();                               \
  }
#define EM75_EMPTY(F) \
  KIT_BODY(F) {       \
    KIT_ENTER(F);     \
    KIT_RETURN();     \
  }
constexpr kit::frame_layout SPAWN_LAYOUT{SPAWN_FRAME,
                                         {{R_RA, SPAWN_RA}, {R_S2, SPAWN_S2}, {R_S1, SPAWN_S1}, {R_S0, SPAWN_S0}}};
// A spawner for the owner in a0 (a1, a2 and f12 kept for OWN): with AREA_TEST only for an owner
// in the current area; the factory's object (given the owner's kind when WITH_KIND) initialised,
// owned by a0, filled by OWN (the object in s1) and appended to the manager's list.
#define EM75_SPAWN(F, FACTORY, AREA_TEST, WITH_KIND, OWN)                           \
  KIT_BODY(F) {                                                                     \
    KIT_BEGIN(F);                                                                   \
    KIT_FRAME_OPEN(SPAWN_LAYOUT);                                                   \
    psp_store_float(reg(R_SP) + SPAWN_SIZE, guest_regs.f[12]);                      \
    psp_store_u32(reg(R_SP) + SPAWN_A2, reg(R_A2));                                 \
    reg(R_S0) = reg(R_A0);                                                          \
    reg(R_S2) = reg(R_A1);                                                          \
    reg(R_V0) = 1;                                                                  \
    if (AREA_TEST) {                                                                \
      KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);                        \
    }                                                                               \
    if ((reg(R_V0) & 0xFF) != 0) {                                                  \
      reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);                                 \
      if (WITH_KIND) reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);     \
      KIT_CALL_NOADDR(2, game_sub::FACTORY);                                        \
      reg(R_S1) = reg(R_V0);                                                        \
      if (reg(R_S1) != 0) {                                                         \
        reg(R_A0) = reg(R_S1);                                                      \
        KIT_CALL_NOADDR(3, game_sub::managed_object_init);                          \
        psp_store_u32(reg(R_S1) + MANAGED_OBJECT_OWNER, reg(R_S0));                 \
        OWN;                                                                        \
        managed_object_append(reg(R_S1));                                           \
      }                                                                             \
    }                                                                               \
    KIT_FRAME_RETURN();                                                             \
    KIT_END();                                                                      \
  }

// 0x09d1a1c0 em75_entry_40: the overlay's first code does nothing of its own and runs into the
// class-0x20 destructor, so it is that destructor.
EM75_CLASS_DESTRUCT(em75_entry_40, EM75_CLASS20_VTABLE)
// 0x09d1a200 em75_class20_destruct: a0 the object or 0, a1 a signed halfword flag; v0 = a0.
EM75_CLASS_DESTRUCT(em75_class20_destruct, EM75_CLASS20_VTABLE)
// 0x09d1b860 em75_class22_destruct
EM75_CLASS_DESTRUCT(em75_class22_destruct, EM75_CLASS22_VTABLE)
// 0x09d1c8b0 em75_class23_destruct
EM75_CLASS_DESTRUCT(em75_class23_destruct, EM75_CLASS23_VTABLE)
// 0x09d1d478 em75_class24_destruct
EM75_CLASS_DESTRUCT(em75_class24_destruct, EM75_CLASS24_VTABLE)
// 0x09d1ed10 em75_class25_destruct
EM75_CLASS_DESTRUCT(em75_class25_destruct, EM75_CLASS25_VTABLE)
// 0x09d21048 em75_class26_destruct
EM75_CLASS_DESTRUCT(em75_class26_destruct, EM75_CLASS26_VTABLE)
// 0x09d21c48 em75_class38_destruct
EM75_CLASS_DESTRUCT(em75_class38_destruct, EM75_CLASS38_VTABLE)
// 0x09d226d8 em75_class3c_destruct
EM75_CLASS_DESTRUCT(em75_class3c_destruct, EM75_CLASS3C_VTABLE)

// 0x09d1b828 em75_class22_construct: a0 the zero-filled storage; v0 the object.
EM75_CLASS_CONSTRUCT(em75_class22_construct, EM75_CLASS22_VTABLE)
// 0x09d1c878 em75_class23_construct
EM75_CLASS_CONSTRUCT(em75_class23_construct, EM75_CLASS23_VTABLE)
// 0x09d1d440 em75_class24_construct
EM75_CLASS_CONSTRUCT(em75_class24_construct, EM75_CLASS24_VTABLE)
// 0x09d1ecd8 em75_class25_construct
EM75_CLASS_CONSTRUCT(em75_class25_construct, EM75_CLASS25_VTABLE)
// 0x09d21010 em75_class26_construct
EM75_CLASS_CONSTRUCT(em75_class26_construct, EM75_CLASS26_VTABLE)
// 0x09d21c10 em75_class38_construct
EM75_CLASS_CONSTRUCT(em75_class38_construct, EM75_CLASS38_VTABLE)
// 0x09d226a0 em75_class3c_construct
EM75_CLASS_CONSTRUCT(em75_class3c_construct, EM75_CLASS3C_VTABLE)

// 0x09d1a310 em75_class20_nop_a
EM75_EMPTY(em75_class20_nop_a)
// 0x09d1a318 em75_class20_nop_b
EM75_EMPTY(em75_class20_nop_b)
// 0x09d1b980 em75_class22_nop_a
EM75_EMPTY(em75_class22_nop_a)
// 0x09d1b988 em75_class22_nop_b
EM75_EMPTY(em75_class22_nop_b)
// 0x09d1ca90 em75_class23_nop_a
EM75_EMPTY(em75_class23_nop_a)
// 0x09d1ca98 em75_class23_nop_b
EM75_EMPTY(em75_class23_nop_b)
// 0x09d1d5a8 em75_class24_nop_a
EM75_EMPTY(em75_class24_nop_a)
// 0x09d1d5b0 em75_class24_nop_b
EM75_EMPTY(em75_class24_nop_b)
// 0x09d1ee40 em75_class25_nop_a
EM75_EMPTY(em75_class25_nop_a)
// 0x09d1ee48 em75_class25_nop_b
EM75_EMPTY(em75_class25_nop_b)
// 0x09d21178 em75_class26_nop_a
EM75_EMPTY(em75_class26_nop_a)
// 0x09d21180 em75_class26_nop_b
EM75_EMPTY(em75_class26_nop_b)

// 0x09d1a260 em75_spawn_class20_on_entity: a0 the owner; made wherever the owner is.
EM75_SPAWN(em75_spawn_class20_on_entity, new_managed_class20, false, false, (void)0)
// 0x09d1b8c0 em75_spawn_class22_on_entity: a0 the owner.
EM75_SPAWN(em75_spawn_class22_on_entity, new_managed_class22, true, false, (void)0)
// 0x09d1c910 em75_spawn_class23_on_entity: a0 the owner, a1 the offset vector or 0, a2 the
// extra offset vector or 0, f12 the size.
EM75_SPAWN(em75_spawn_class23_on_entity, new_managed_class23, true, true,
           psp_store_float(reg(R_S1) + EM75_JOINT_BURST_EMITTER_SIZE, psp_load_float(reg(R_SP) + SPAWN_SIZE));
           set_burst_variant(reg(R_S1), reg(R_S0));
           copy_vector_or_zero(reg(R_S1) + EM75_JOINT_BURST_EMITTER_OFFSET, reg(R_S2));
           copy_vector_or_zero(reg(R_S1) + EM75_JOINT_BURST_EMITTER_EXTRA_OFFSET, psp_load_u32(reg(R_SP) + SPAWN_A2)))
// 0x09d1d4d8 em75_spawn_class24_on_entity: a0 the owner, a1 the variant byte.
EM75_SPAWN(em75_spawn_class24_on_entity, new_managed_class24, true, true,
           psp_store_u8(reg(R_S1) + MANAGED_OBJECT_VARIANT, reg(R_S2) & 0xFF))
// 0x09d1ed70 em75_spawn_class25_on_entity: a0 the owner, a1 the variant byte.
EM75_SPAWN(em75_spawn_class25_on_entity, new_managed_class25, true, true,
           psp_store_u8(reg(R_S1) + MANAGED_OBJECT_VARIANT, reg(R_S2) & 0xFF))
// 0x09d210a8 em75_spawn_class26_on_entity: a0 the owner, f12 the size.
EM75_SPAWN(em75_spawn_class26_on_entity, new_managed_class26, true, false,
           psp_store_float(reg(R_S1) + EM75_EFFECT_SEQUENCER_SIZE, psp_load_float(reg(R_SP) + SPAWN_SIZE)))
// 0x09d21ca8 em75_spawn_class38_on_entity: a0 the owner; made wherever the owner is.
EM75_SPAWN(em75_spawn_class38_on_entity, new_managed_class38, false, true, (void)0)

// 0x09d22738 em75_spawn_class3c_on_entity: a0 the owner. The object sits at the owner's joint 43
// on the ground height, with the second point at joint 41. Same 32-byte frame as the others.
constexpr kit::frame_layout EM75_SPAWN_CLASS3C_ON_ENTITY_FRAME{
    SPAWN_FRAME, {{R_RA, SPAWN_RA}, {R_S1, SPAWN_S1}, {R_S0, SPAWN_S0}}};
KIT_BODY(em75_spawn_class3c_on_entity) {
  KIT_BEGIN(em75_spawn_class3c_on_entity);
  KIT_FRAME_OPEN(EM75_SPAWN_CLASS3C_ON_ENTITY_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) != 0) {
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
    KIT_CALL_NOADDR(2, game_sub::new_managed_class3c);
    reg(R_S1) = reg(R_V0);
    if (reg(R_S1) != 0) {
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(3, game_sub::managed_object_init);
      psp_store_u32(reg(R_S1) + MANAGED_OBJECT_OWNER, reg(R_S0));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1) + MANAGED_OBJECT_POSITION;
      reg(R_A2) = TRAIL_JOINT_BASE;
      KIT_CALL_NOADDR(4, eboot::model_joint_position_get);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1) + EM75_CLASS3C_OBJECT_SECOND_POINT;
      reg(R_A2) = TRAIL_JOINT_SECOND;
      KIT_CALL_NOADDR(5, eboot::model_joint_position_get);
      psp_store_float(reg(R_S1) + MANAGED_OBJECT_POSITION + 4, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
      managed_object_append(reg(R_S1));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
