// The three spawners of class 0x04, the multi-part effect: on an entity, at a position, and on
// an entity for the length of one of its motions. Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class04.h"
#include "game_records/game_sub/managed_class04_element.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"

namespace game::game_sub {
namespace {

constexpr f32 SLOWEST_SPEED = 0.001f;
constexpr u32 FALLBACK_LIFETIME = 100;
constexpr s32 LONGEST_LIFETIME = 200;

// Every spawner's 32-byte frame: s0 (object) +16, s1 (entity or position) +20, s2 (variant)
// +24, ra +28; f12 at +0, a2 +4, a3 +8.
constexpr u32 FRAME_SIZE = 32;
constexpr kit::frame_layout SPAWN_FRAME{FRAME_SIZE, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};

}  // namespace

#define CLASS04_SPAWN_SAVE()                              \
  KIT_FRAME_OPEN(SPAWN_FRAME);                            \
  psp_store_float(reg(R_SP), guest_regs.f[12]);           \
  kit::save(R_A2, 4);                                     \
  kit::save(R_A3, 8);                                     \
  reg(R_S1) = reg(R_A0);                                  \
  reg(R_S2) = reg(R_A1)

// The entity test, the factory on the entity's kind and init: object in s0.
#define CLASS04_SPAWN_ON_ENTITY()                                   \
  if (reg(R_S1) == 0) goto done;                                    \
  reg(R_A0) = reg(R_S1);                                            \
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);            \
  if ((reg(R_V0) & 0xFF) == 0) goto done;                           \
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);                     \
  reg(R_A1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);                 \
  KIT_CALL_NOADDR(2, new_managed_class04);                          \
  if (reg(R_V0) == 0) goto done;                                    \
  reg(R_S0) = reg(R_V0);                                            \
  reg(R_A0) = reg(R_S0);                                            \
  KIT_CALL_NOADDR(3, managed_object_init);                          \
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT, reg(R_S2));      \
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S1));       \
  psp_store_u8(reg(R_S0) + MANAGED_CLASS04_KIND, psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE))

#define CLASS04_SPAWN_END()         \
  managed_object_append(reg(R_S0)); \
  done:                             \
  KIT_FRAME_RETURN()

// 0x09c5b8e0 spawn_class04_on_entity: a0 entity, a1 variant; scale 1.0.
KIT_BODY(spawn_class04_on_entity) {
  KIT_BEGIN(spawn_class04_on_entity);
  CLASS04_SPAWN_SAVE();
  CLASS04_SPAWN_ON_ENTITY();
  psp_store_float(reg(R_S0) + MANAGED_OBJECT_SIZE, 1.0f);
  CLASS04_SPAWN_END();
  KIT_END();
}

// 0x09c5b9c8 spawn_class04_at_position: a0 position (a quad), a1 variant, a2 kind, f12 scale;
// no owner.
KIT_BODY(spawn_class04_at_position) {
  KIT_BEGIN(spawn_class04_at_position);
  CLASS04_SPAWN_SAVE();
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = psp_load_u32(reg(R_SP) + 4) & 0xFF;
  KIT_CALL_NOADDR(1, new_managed_class04);
  if (reg(R_V0) == 0) goto done;
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, managed_object_init);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT, reg(R_S2));
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, 0);
  psp_store_u8(reg(R_S0) + MANAGED_CLASS04_KIND, psp_load_u32(reg(R_SP) + 4));
  psp_store_float(reg(R_S0) + MANAGED_OBJECT_SIZE, psp_load_float(reg(R_SP)));
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_POSITION + i, psp_load_u32((reg(R_S1) & ~15u) + i));
  }
  CLASS04_SPAWN_END();
  KIT_END();
}

// 0x09c5bab8 spawn_class04_timed_on_entity: a0 entity, a1 variant, a2 duration in the entity's
// motion frames (signed), a3 motion code, f12 scale. The lifetime is the duration over twice the
// motion speed; a speed below 0.001 or a lifetime above 200 gives 100.
KIT_BODY(spawn_class04_timed_on_entity) {
  KIT_BEGIN(spawn_class04_timed_on_entity);
  CLASS04_SPAWN_SAVE();
  CLASS04_SPAWN_ON_ENTITY();
  psp_store_float(reg(R_S0) + MANAGED_OBJECT_SIZE, psp_load_float(reg(R_SP)));
  {
    const f32 speed = psp_load_float(reg(R_S1) + GAME_ACTOR_MOTION_SPEED);
    u32 lifetime = FALLBACK_LIFETIME;
    kit::fpu_compare(12, speed, SLOWEST_SPEED);  // c.lt.s
    if (!kit::fpu_condition()) {
      lifetime = kit::trunc_w(static_cast<f32>(kit::as_signed(psp_load_u32(reg(R_SP) + 4))) / (speed + speed));
      if (kit::as_signed(lifetime) > LONGEST_LIFETIME) lifetime = FALLBACK_LIFETIME;
    }
    psp_store_u16(reg(R_S0) + MANAGED_CLASS04_LIFETIME, lifetime);
  }
  psp_store_u16(reg(R_S0) + MANAGED_CLASS04_OWNER_MOTION, psp_load_u32(reg(R_SP) + 8));
  CLASS04_SPAWN_END();
  KIT_END();
}

}  // namespace game::game_sub
