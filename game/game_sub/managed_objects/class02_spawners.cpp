// The eight spawners of class 0x02 (a short-lived model effect) and its destructor. Each takes
// the object from the factory, initialises it, fills its fields and appends it at the list tail;
// the entity spawners first require the entity to be of the current area. Game code: only with
// the CPU token, on the frame's thread.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/class02.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace game::game_sub {
namespace {

// Every spawner's 48-byte frame: a0 to a3 and t0 at +0 to +16, f12 at +20, s0 (the object)
// +40, ra +44.
constexpr u32 FRAME_SIZE = 48;
constexpr kit::frame_layout SPAWN_FRAME{FRAME_SIZE, {{R_RA, 44}, {R_S0, 40}}};
constexpr u32 FRAME_ARG_A0 = 0, FRAME_ARG_A1 = 4, FRAME_ARG_A2 = 8, FRAME_ARG_A3 = 12, FRAME_ARG_T0 = 16, FRAME_ARG_F12 = 20;
constexpr u32 LIFE_STATE_KIND_KEPT = 1;
constexpr f32 UNIT_SIZE = 1.0f;
constexpr u32 HALF_TURN = 0x8000;

u32 arg(u32 offset) { return psp_load_u32(kit::reg(R_SP) + offset); }
f32 arg_f12() { return psp_load_float(kit::reg(R_SP) + FRAME_ARG_F12); }
u32 hi8(u32 x) { return (x >> 8) & 0xFF; }

void store_position(u32 object, u32 from) {
  const u32 quad = from & ~15u;
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(object + MANAGED_OBJECT_POSITION + i, psp_load_u32(quad + i));
}

// The owner's kind when its life state is 1, else 0.
u32 owner_kind(u32 entity) {
  return psp_load_u8(entity + GAME_ACTOR_CATEGORY) == LIFE_STATE_KIND_KEPT ? psp_load_u8(entity + GAME_ACTOR_KIND_BYTE) : 0;
}

}  // namespace

// The common start: the arguments saved in the frame; for an entity spawner (ENTITY) a null
// entity or one of another area ends it; then the factory (a result of 0 ends it) and init,
// with the object in s0.
#define CLASS02_SPAWN_BEGIN(ENTITY)                                 \
  KIT_FRAME_OPEN(SPAWN_FRAME);                                      \
  kit::save(R_A0, FRAME_ARG_A0);                                          \
  kit::save(R_A1, FRAME_ARG_A1);                                          \
  kit::save(R_A2, FRAME_ARG_A2);                                          \
  kit::save(R_A3, FRAME_ARG_A3);                                          \
  kit::save(R_T0, FRAME_ARG_T0);                                          \
  psp_store_float(reg(R_SP) + FRAME_ARG_F12, guest_regs.f[12]);           \
  if (ENTITY) {                                                     \
    if (reg(R_A0) == 0) goto done;                                  \
    KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);          \
    if ((reg(R_V0) & 0xFF) == 0) goto done;                         \
  }                                                                 \
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);                     \
  KIT_CALL_NOADDR(2, new_managed_class02);                          \
  if (reg(R_V0) == 0) goto done;                                    \
  reg(R_S0) = reg(R_V0);                                            \
  reg(R_A0) = reg(R_S0);                                            \
  KIT_CALL_NOADDR(3, managed_object_init)

#define CLASS02_SPAWN_END()        \
  managed_object_append(reg(R_S0)); \
  done:                             \
  KIT_FRAME_RETURN()

#define O(FIELD) (reg(R_S0) + (FIELD))

// 0x09c58b48 spawn_class02_on_entity_turned: a0 entity, a1 variant, a2 position; the effect
// faces half a turn from the entity's angle +864.
KIT_BODY(spawn_class02_on_entity_turned) {
  KIT_BEGIN(spawn_class02_on_entity_turned);
  CLASS02_SPAWN_BEGIN(true);
  psp_store_u8(O(MANAGED_OBJECT_VARIANT), arg(FRAME_ARG_A1));
  psp_store_u32(O(MANAGED_OBJECT_OWNER), arg(FRAME_ARG_A0));
  psp_store_float(O(MANAGED_OBJECT_SIZE), UNIT_SIZE);
  store_position(reg(R_S0), arg(FRAME_ARG_A2));
  psp_store_u16(O(MANAGED_CLASS02_ANGLE), kit::add(psp_load_u16(arg(FRAME_ARG_A0) + GAME_ACTOR_THROW_ANGLE), HALF_TURN));
  CLASS02_SPAWN_END();
  KIT_END();
}

// 0x09c58c50 spawn_class02_at_position_random: a0, a1 angles (their bits 8-15 go to +42, +43),
// a2 variant, a3 position, f12 size; the angle +58 is drawn at random.
KIT_BODY(spawn_class02_at_position_random) {
  KIT_BEGIN(spawn_class02_at_position_random);
  CLASS02_SPAWN_BEGIN(false);
  psp_store_u8(O(MANAGED_OBJECT_VARIANT), arg(FRAME_ARG_A2));
  psp_store_float(O(MANAGED_OBJECT_SIZE), arg_f12());
  store_position(reg(R_S0), arg(FRAME_ARG_A3));
  psp_store_u8(O(MANAGED_OBJECT_BYTE_42), hi8(arg(FRAME_ARG_A0)));
  psp_store_u8(O(MANAGED_OBJECT_BYTE_43), hi8(arg(FRAME_ARG_A1)));
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = EFFECT_RANDOM_STREAM;
  KIT_CALL_NOADDR(4, eboot::random16);
  psp_store_u16(O(MANAGED_CLASS02_ANGLE), reg(R_V0));
  CLASS02_SPAWN_END();
  KIT_END();
}

// 0x09c58d68 spawn_class02_on_entity: a0 entity, a1 angle, a2 variant, a3 byte +41, t0 position,
// f12 size.
KIT_BODY(spawn_class02_on_entity) {
  KIT_BEGIN(spawn_class02_on_entity);
  CLASS02_SPAWN_BEGIN(true);
  psp_store_u8(O(MANAGED_OBJECT_VARIANT), arg(FRAME_ARG_A2));
  psp_store_u32(O(MANAGED_OBJECT_OWNER), arg(FRAME_ARG_A0));
  psp_store_float(O(MANAGED_OBJECT_SIZE), arg_f12());
  store_position(reg(R_S0), arg(FRAME_ARG_T0));
  psp_store_u8(O(MANAGED_OBJECT_BYTE_41), arg(FRAME_ARG_A3));
  psp_store_u8(O(MANAGED_OBJECT_BYTE_43), 0);
  psp_store_u16(O(MANAGED_CLASS02_ANGLE), arg(FRAME_ARG_A1));
  psp_store_u8(O(MANAGED_CLASS02_KIND), owner_kind(arg(FRAME_ARG_A0)));
  CLASS02_SPAWN_END();
  KIT_END();
}

// 0x09c58ea0 spawn_class02_at_position_tilted: a0 angle (bits 8-15 go to +43), a1 angle, a2
// variant, a3 position, f12 size.
KIT_BODY(spawn_class02_at_position_tilted) {
  KIT_BEGIN(spawn_class02_at_position_tilted);
  CLASS02_SPAWN_BEGIN(false);
  psp_store_u8(O(MANAGED_OBJECT_VARIANT), arg(FRAME_ARG_A2));
  psp_store_u32(O(MANAGED_OBJECT_OWNER), 0);
  psp_store_float(O(MANAGED_OBJECT_SIZE), arg_f12());
  store_position(reg(R_S0), arg(FRAME_ARG_A3));
  psp_store_u8(O(MANAGED_OBJECT_BYTE_43), hi8(arg(FRAME_ARG_A0)));
  psp_store_u16(O(MANAGED_CLASS02_ANGLE), arg(FRAME_ARG_A1));
  CLASS02_SPAWN_END();
  KIT_END();
}

// 0x09c58fa0 spawn_class02_on_entity_coded: a0 entity, a1 code, a2 variant, a3 byte +41, t0
// position, f12 size. Codes 9 to 16 and 36 set the flag +42 and keep no kind; the entity is not
// stored as owner.
KIT_BODY(spawn_class02_on_entity_coded) {
  KIT_BEGIN(spawn_class02_on_entity_coded);
  CLASS02_SPAWN_BEGIN(true);
  psp_store_u8(O(MANAGED_OBJECT_VARIANT), arg(FRAME_ARG_A2));
  psp_store_float(O(MANAGED_OBJECT_SIZE), arg_f12());
  store_position(reg(R_S0), arg(FRAME_ARG_T0));
  psp_store_u8(O(MANAGED_OBJECT_BYTE_41), arg(FRAME_ARG_A3));
  psp_store_u8(O(MANAGED_CLASS02_KIND), 0);
  {
    const s32 code = kit::as_signed(kit::sext16(arg(FRAME_ARG_A1)));
    if (code == 36 || (code >= 9 && code <= 16)) {
      psp_store_u8(O(MANAGED_OBJECT_BYTE_42), 1);
    } else {
      psp_store_u8(O(MANAGED_OBJECT_BYTE_42), 0);
      psp_store_u8(O(MANAGED_CLASS02_KIND), owner_kind(arg(FRAME_ARG_A0)));
    }
  }
  psp_store_u8(O(MANAGED_OBJECT_BYTE_43), 0);
  psp_store_u16(O(MANAGED_CLASS02_ANGLE), 0);
  CLASS02_SPAWN_END();
  KIT_END();
}

// 0x09c59158 spawn_class02_on_entity_unplaced: a0 entity, a1 variant, a2 byte +41, f12 size; no
// position (the state code places it).
KIT_BODY(spawn_class02_on_entity_unplaced) {
  KIT_BEGIN(spawn_class02_on_entity_unplaced);
  CLASS02_SPAWN_BEGIN(true);
  psp_store_u8(O(MANAGED_OBJECT_VARIANT), arg(FRAME_ARG_A1));
  psp_store_u32(O(MANAGED_OBJECT_OWNER), arg(FRAME_ARG_A0));
  psp_store_float(O(MANAGED_OBJECT_SIZE), arg_f12());
  psp_store_u8(O(MANAGED_OBJECT_BYTE_41), arg(FRAME_ARG_A2));
  psp_store_u8(O(MANAGED_OBJECT_BYTE_43), 0);
  psp_store_u16(O(MANAGED_CLASS02_ANGLE), 0);
  CLASS02_SPAWN_END();
  KIT_END();
}

// 0x09c59258 spawn_class02_at_position_unit: a0 position, a1 variant, a2 angle; size 1.0.
KIT_BODY(spawn_class02_at_position_unit) {
  KIT_BEGIN(spawn_class02_at_position_unit);
  CLASS02_SPAWN_BEGIN(false);
  psp_store_u8(O(MANAGED_OBJECT_VARIANT), arg(FRAME_ARG_A1));
  psp_store_u32(O(MANAGED_OBJECT_OWNER), 0);
  psp_store_float(O(MANAGED_OBJECT_SIZE), UNIT_SIZE);
  store_position(reg(R_S0), arg(FRAME_ARG_A0));
  psp_store_u16(O(MANAGED_CLASS02_ANGLE), arg(FRAME_ARG_A2));
  CLASS02_SPAWN_END();
  KIT_END();
}

// 0x09c59338 spawn_class02_at_position: a0 angle, a1 variant, a2 byte +41, a3 position, f12 size.
KIT_BODY(spawn_class02_at_position) {
  KIT_BEGIN(spawn_class02_at_position);
  CLASS02_SPAWN_BEGIN(false);
  psp_store_u8(O(MANAGED_OBJECT_VARIANT), arg(FRAME_ARG_A1));
  psp_store_u32(O(MANAGED_OBJECT_OWNER), 0);
  psp_store_float(O(MANAGED_OBJECT_SIZE), arg_f12());
  store_position(reg(R_S0), arg(FRAME_ARG_A3));
  psp_store_u8(O(MANAGED_OBJECT_BYTE_41), arg(FRAME_ARG_A2));
  psp_store_u8(O(MANAGED_OBJECT_BYTE_43), 0);
  psp_store_u16(O(MANAGED_CLASS02_ANGLE), arg(FRAME_ARG_A0));
  psp_store_u8(O(MANAGED_CLASS02_KIND), 0);
  CLASS02_SPAWN_END();
  KIT_END();
}

#undef O

// 0x09c2d7b0 new_managed_class02: a0 the ObjectManager; v0 = a zero-filled 112-byte object from
// the manager's heap with the class table, id 0x02 << 24 | serial and entry 0 of table set 1,
// or 0 when the heap is full. 16-byte frame: s0 (manager) +0, s1 (object) +4, ra +12.
constexpr kit::frame_layout NEW_MANAGED_CLASS02_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(new_managed_class02) {
  KIT_BEGIN(new_managed_class02);
  KIT_FRAME_OPEN(NEW_MANAGED_CLASS02_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_S0) + OBJECT_MANAGER_HEAP;
  reg(R_A1) = MANAGED_CLASS02_SIZE;
  reg(R_A2) = 16;
  KIT_CALL_NOADDR(1, eboot::heap_alloc);
  if (reg(R_V0) == 0) goto done;
  reg(R_S1) = reg(R_V0);
  for (u32 i = 0; i < MANAGED_CLASS02_SIZE; i += 4) psp_store_u32(reg(R_S1) + i, 0);
  reg(R_A0) = MANAGED_CLASS02_SIZE;
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, managed_object_placement);
  reg(R_A0) = reg(R_V0);
  KIT_CALL_NOADDR(3, managed_object_construct);
  reg(R_S1) = reg(R_V0);
  psp_store_u32(reg(R_S1) + MANAGED_OBJECT_VTABLE, CLASS02_VTABLE);
  {
    const u32 serial = psp_load_u32(reg(R_S0) + OBJECT_MANAGER_SERIAL);
    psp_store_u32(reg(R_S0) + OBJECT_MANAGER_SERIAL, kit::add(serial, 1));
    psp_store_u32(reg(R_S1) + MANAGED_OBJECT_ID, CLASS02_CODE << 24 | (serial & 0xFFFFFF));
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0) + OBJECT_MANAGER_SET1_MODELS;
  reg(R_A2) = reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS;
  reg(R_A3) = reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS;
  KIT_CALL_NOADDR(4, managed_object_bind_tables);
  reg(R_V0) = reg(R_S1);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c5ad70 class02_destruct (virtual +8): a0 object, a1 flag (i16); v0 = the object.
KIT_BODY(class02_destruct) {
  KIT_BEGIN(class02_destruct);
  MANAGED_CLASS_DESTRUCT(CLASS02_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
