// The em83 monster's two effect-sequence classes on the game_sub managed-object base (class 0x42
// at a position its creator chose, class 0x46 at joint 35 of its owner): their constructors,
// deleting destructors, spawners, empty methods and starts. Main thread only, while em83 holds
// the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/em83.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em83/em83_managed_object42.h"
#include "game_records/em83/em83_managed_object46.h"
#include "game_records/em83/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace game::em83 {
namespace {

using kit::reg;

constexpr u32 FRAME = 16;

}  // namespace

// The class's constructor: the base's, then the class table; v0 the object. 16-byte frame: s0 the
// object +8, ra +12.
constexpr kit::frame_layout EM83_EFFECT_OBJECT_CONSTRUCT_FRAME{FRAME, {{R_RA, 12}, {R_S0, 8}}};
#define EM83_EFFECT_OBJECT_CONSTRUCT(F, VTABLE)                          \
  KIT_BODY(F) {                                                          \
    KIT_BEGIN(F);                                                        \
    KIT_FRAME_OPEN(EM83_EFFECT_OBJECT_CONSTRUCT_FRAME);                  \
    reg(R_S0) = reg(R_A0);                                               \
    KIT_CALL_NOADDR(1, game_sub::managed_object_construct);              \
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE, (VTABLE));          \
    reg(R_V0) = reg(R_S0);                                               \
    KIT_FRAME_RETURN();                                                  \
    KIT_END();                                                           \
  }
#define EM83_EFFECT_OBJECT_DESTRUCT(F, VTABLE) \
  KIT_BODY(F) {                                \
    KIT_BEGIN(F);                              \
    using game_sub::managed_object_destruct;   \
    using game_sub::managed_object_delete;     \
    MANAGED_CLASS_DESTRUCT(VTABLE);            \
    KIT_END();                                 \
  }
// A spawner for the entity in a0, only in the current area: the factory's object initialised,
// owned by the entity (OWN runs with the object in s1) and appended to the list. 32-byte frame:
// s0 the entity +16, s1 the object +20, s2 a1 +24, ra +28.
constexpr kit::frame_layout EM83_EFFECT_OBJECT_SPAWN_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
#define EM83_EFFECT_OBJECT_SPAWN(F, FACTORY, OWN)                                  \
  KIT_BODY(F) {                                                                    \
    KIT_BEGIN(F);                                                                  \
    KIT_FRAME_OPEN(EM83_EFFECT_OBJECT_SPAWN_FRAME);                                \
    reg(R_S0) = reg(R_A0);                                                         \
    reg(R_S2) = reg(R_A1);                                                         \
    KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);                         \
    if ((reg(R_V0) & 0xFF) != 0) {                                                 \
      reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);                                \
      reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);                   \
      KIT_CALL_NOADDR(2, game_sub::FACTORY);                                       \
      reg(R_S1) = reg(R_V0);                                                       \
      if (reg(R_S1) != 0) {                                                        \
        reg(R_A0) = reg(R_S1);                                                     \
        KIT_CALL_NOADDR(3, game_sub::managed_object_init);                         \
        psp_store_u32(reg(R_S1) + MANAGED_OBJECT_OWNER, reg(R_S0));                \
        OWN;                                                                       \
        managed_object_append(reg(R_S1));                                          \
      }                                                                            \
    }                                                                              \
    KIT_FRAME_RETURN();                                                            \
    KIT_END();                                                                     \
  }
#define EM83_EMPTY(F)    \
  KIT_BODY(F) {          \
    KIT_ENTER(F);        \
    KIT_RETURN();        \
  }
// The start: the counter (and, with CLEAR_COUNT, the effect count) 0, the four table words, the
// first state handler when its record is set, and virtual slot +32. 16-byte frame: s0 the object
// +8, ra +12.
constexpr kit::frame_layout EM83_EFFECT_OBJECT_START_FRAME{FRAME, {{R_RA, 12}, {R_S0, 8}}};
#define EM83_EFFECT_OBJECT_START(F, OWN_A, MANAGER_A, OWN_B, MANAGER_B, START_VECTOR, CLEAR_COUNT)                                \
  KIT_BODY(F) {                                                                                       \
    KIT_BEGIN(F);                                                                                     \
    KIT_FRAME_OPEN(EM83_EFFECT_OBJECT_START_FRAME);                                                   \
    reg(R_S0) = reg(R_A0);                                                                            \
    {                                                                                                 \
      const u32 o = reg(R_S0), manager = psp_load_u32(OBJECT_MANAGER_PTR);                            \
      psp_store_u16(o + MANAGED_OBJECT_HALF_56, 0);                                                   \
      if (CLEAR_COUNT) psp_store_u16(o + MANAGED_OBJECT_HALF_58, 0);                                  \
      psp_store_u32(o + OWN_A, psp_load_u32(o + MANAGED_OBJECT_MODEL));                \
      psp_store_u32(o + OWN_B, psp_load_u32(o + MANAGED_OBJECT_DRAW_RECORD));          \
      psp_store_u32(o + MANAGER_A, kit::add(manager, OBJECT_MANAGER_SET1_MODELS));     \
      psp_store_u32(o + MANAGER_B, kit::add(manager, OBJECT_MANAGER_SET1_DRAWS));      \
    }                                                                                                 \
    reg(R_A0) = (START_VECTOR);                                                                       \
    KIT_CALL_NOADDR(1, eboot::member_pointer_is_set);                                                 \
    if (reg(R_V0) != 0) member_pointer_copy(reg(R_S0) + MANAGED_OBJECT_STATE, (START_VECTOR));        \
    reg(R_A0) = reg(R_S0);                                                                            \
    KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE) + MANAGED_OBJECT_VT_START_HOOK)); \
    KIT_FRAME_RETURN();                                                                               \
    KIT_END();                                                                                        \
  }

// 0x09d2b5a0 em83_object42_construct: a0 the zero-filled 112-byte storage; v0 the object.
EM83_EFFECT_OBJECT_CONSTRUCT(em83_object42_construct, EM83_OBJECT42_VTABLE)
// 0x09d2c4a8 em83_object46_construct: a0 the zero-filled 112-byte storage; v0 the object.
EM83_EFFECT_OBJECT_CONSTRUCT(em83_object46_construct, EM83_OBJECT46_VTABLE)

// 0x09d2b5d8 em83_object42_destroy: a0 the object or 0, a1 a signed halfword flag; v0 = a0.
EM83_EFFECT_OBJECT_DESTRUCT(em83_object42_destroy, EM83_OBJECT42_VTABLE)
// 0x09d2c4e0 em83_object46_destroy: a0 the object or 0, a1 a signed halfword flag; v0 = a0.
EM83_EFFECT_OBJECT_DESTRUCT(em83_object46_destroy, EM83_OBJECT46_VTABLE)

// 0x09d2b638 em83_spawn_class42_object: a0 the entity, a1 the position quad (16-byte aligned),
// copied into the object's position.
EM83_EFFECT_OBJECT_SPAWN(em83_spawn_class42_object, new_managed_class42,
                         for (u32 k = 0; k < 16; k += 4) psp_store_u32(reg(R_S1) + MANAGED_OBJECT_POSITION + k,
                                                                       psp_load_u32((reg(R_S2) & ~15u) + k)))
// 0x09d2c540 em83_spawn_class46_object: a0 the entity.
EM83_EFFECT_OBJECT_SPAWN(em83_spawn_class46_object, new_managed_class46, (void)0)

// 0x09d2b710 em83_object42_noop_a
EM83_EMPTY(em83_object42_noop_a)
// 0x09d2b718 em83_object42_noop_b
EM83_EMPTY(em83_object42_noop_b)
// 0x09d2c600 em83_object46_noop_a
EM83_EMPTY(em83_object46_noop_a)
// 0x09d2c608 em83_object46_noop_b
EM83_EMPTY(em83_object46_noop_b)

// 0x09d2b720 em83_object42_start: a0 the object; the effect count is left as the zero fill made it.
EM83_EFFECT_OBJECT_START(em83_object42_start, EM83_MANAGED_OBJECT42_OWN_TABLE_A, EM83_MANAGED_OBJECT42_MANAGER_TABLE_A,
                         EM83_MANAGED_OBJECT42_OWN_TABLE_B, EM83_MANAGED_OBJECT42_MANAGER_TABLE_B,
                         EM83_OBJECT42_START_VECTOR, false)
// 0x09d2c610 em83_object46_start: a0 the object; the effect count 0 as well.
EM83_EFFECT_OBJECT_START(em83_object46_start, EM83_MANAGED_OBJECT46_OWN_TABLE_A, EM83_MANAGED_OBJECT46_MANAGER_TABLE_A,
                         EM83_MANAGED_OBJECT46_OWN_TABLE_B, EM83_MANAGED_OBJECT46_MANAGER_TABLE_B,
                         EM83_OBJECT46_START_VECTOR, true)

}  // namespace game::em83
