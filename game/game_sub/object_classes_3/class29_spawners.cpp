// The spawners of the effect cluster (class 0x29): for an actor (with the actor check), at a
// position with an optional owner, aimed along the actor's joint 18 (variant 3), the status
// wrappers on every sixteenth frame, and the floor pair of class-0x08 objects with its sound
// that variant 10 places instead when it finds a floor. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_4/effect_cluster.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/vec4.h"

namespace game::game_sub {
namespace {

u32 o() { return reg(R_S0); }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
u32 sp(u32 offset) { return reg(R_SP) + offset; }

constexpr u32 AIM_JOINT = 18;
constexpr f32 AIM_BACK = -110.0f;
constexpr u32 RAISED_AREA_A = 10, RAISED_AREA_B = 14;
constexpr f32 FLOOR_REACH = 18.0f, ABOVE_FLOOR = 5.0f, PAIR_SIZE = 2.5f;
constexpr u32 PAIR_LOWER = 4, PAIR_UPPER = 5;
constexpr u32 PAIR_SOUND_BANK = 1, PAIR_SOUND = 152, PAIR_SOUND_LEVEL = 96, PAIR_SOUND_CLASS = 41, PAIR_SOUND_COUNT = 1;
constexpr f32 STATUS_SIZE = 0.5f;

u32 angle_units(f32 radians) { return kit::trunc_w(radians * 65536.0f / 6.2831855f + 0.5f) & 0xFFFF; }
u32 counter_phase() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 0xF; }

}  // namespace

// 0x09cb1ed8 spawn_class29_for_entity: a0 actor, a1 variant, a2 byte +42, a3 byte +864, f12
// size. 48-byte frame: the aim's offset +0, the size +16, ra +20, s0 (object) +32, s1 (actor)
// +36, s2 (variant) +40, s3 (a2 | a3 << 8) +44.
constexpr kit::frame_layout SPAWN_CLASS29_FOR_ENTITY_FRAME{
    48, {{R_S0, 32}, {R_S1, 36}, {R_S2, 40}, {R_S3, 44}, {R_RA, 20}}};
KIT_ENTRIES(spawn_class29_for_entity);
KIT_BODY(spawn_class29_for_entity) {
  KIT_BEGIN(spawn_class29_for_entity);
  KIT_FRAME_OPEN(SPAWN_CLASS29_FOR_ENTITY_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1) & 0xFF;
  reg(R_S3) = (reg(R_A2) & 0xFF) | ((reg(R_A3) & 0xFF) << 8);
  st(sp(16), guest_regs.f[12]);
  if (reg(R_S1) == 0) goto spawn_done;
  if (reg(R_S2) != MANAGED_CLASS29_ANY_OWNER) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
    if (reg(R_V0) == 0) goto spawn_done;
  }
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(2, new_managed_class29);
  if (reg(R_V0) == 0) goto spawn_done;
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = o();
  KIT_CALL_NOADDR(3, managed_object_init);
  psp_store_u32(o() + MANAGED_OBJECT_OWNER, reg(R_S1));
  psp_store_u8(o() + MANAGED_OBJECT_VARIANT, reg(R_S2));
  st(o() + MANAGED_OBJECT_SIZE, ld(sp(16)));
  psp_store_u8(o() + MANAGED_CLASS29_SUB_VARIANT, reg(R_S3));
  psp_store_u8(o() + MANAGED_CLASS29_SPAWN_BYTE, kit::srl(reg(R_S3), 8));
  if (reg(R_S2) == MANAGED_CLASS29_ANY_OWNER) {
    psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) | EFFECT_CLUSTER_TABLE_A);
  }
  if (reg(R_S2) != MANAGED_CLASS29_AIMED) goto spawn_link;
  // Aimed along the joint's x axis, 110 back from its translation; s1 the joint's matrix.
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = AIM_JOINT;
  KIT_CALL_NOADDR(4, eboot::actor_joint_plus208);
  reg(R_S1) = reg(R_V0);
  guest_regs.f[12] = ld(reg(R_S1));
  guest_regs.f[13] = ld(reg(R_S1) + VEC4_Z);
  KIT_CALL_NOADDR(5, float_atan2_b);
  psp_store_u16(o() + MANAGED_CLASS29_YAW, angle_units(guest_regs.f[0]));
  guest_regs.f[12] = ld(reg(R_S1)) * ld(reg(R_S1)) + ld(reg(R_S1) + VEC4_Z) * ld(reg(R_S1) + VEC4_Z);
  KIT_CALL_NOADDR(6, float_sqrt_b);
  guest_regs.f[13] = guest_regs.f[0];
  guest_regs.f[12] = ld(reg(R_S1) + VEC4_Y);
  KIT_CALL_NOADDR(7, float_atan2_b);
  psp_store_u16(o() + MANAGED_CLASS29_PITCH, angle_units(-guest_regs.f[0]));
  for (u32 k = 0; k < 12; k += 4) {
    psp_store_u32(o() + MANAGED_OBJECT_POSITION + k, psp_load_u32(reg(R_S1) + 48 + k));
    st(sp(k), AIM_BACK * ld(reg(R_S1) + k));
  }
  st(sp(12), 0.0f);
  reg(R_A0) = o() + MANAGED_OBJECT_POSITION;
  reg(R_A1) = o() + MANAGED_OBJECT_POSITION;
  reg(R_A2) = sp(0);
  KIT_CALL_NOADDR(8, eboot::vec4_add);
  spawn_link:
  managed_object_append(o());
  spawn_done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb22f8 spawn_class29_on_entity: a0 position, a1 variant, a2 byte +42, a3 owner or 0, f12
// size; no actor check. 32-byte frame: the size +0, s0 (object) +16, s1..s3 (a0, a1 | a2 << 8,
// a3) +20..+28, ra +12.
constexpr kit::frame_layout SPAWN_CLASS29_ON_ENTITY_FRAME{
    32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_RA, 12}}};
KIT_ENTRIES(spawn_class29_on_entity);
KIT_BODY(spawn_class29_on_entity) {
  KIT_BEGIN(spawn_class29_on_entity);
  KIT_FRAME_OPEN(SPAWN_CLASS29_ON_ENTITY_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = (reg(R_A1) & 0xFF) | ((reg(R_A2) & 0xFF) << 8);
  reg(R_S3) = reg(R_A3);
  st(sp(0), guest_regs.f[12]);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, new_managed_class29);
  if (reg(R_V0) == 0) goto on_done;
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = o();
  KIT_CALL_NOADDR(2, managed_object_init);
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(o() + MANAGED_OBJECT_POSITION + k, psp_load_u32(reg(R_S1) + k));
  psp_store_u32(o() + MANAGED_OBJECT_OWNER, reg(R_S3));
  psp_store_u8(o() + MANAGED_OBJECT_VARIANT, reg(R_S2));
  st(o() + MANAGED_OBJECT_SIZE, ld(sp(0)));
  psp_store_u8(o() + MANAGED_CLASS29_SUB_VARIANT, kit::srl(reg(R_S2), 8));
  managed_object_append(o());
  on_done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb22e8 spawn_class29_at_position: a0 position, a1 variant, f12 size; no owner.
KIT_ENTRIES(spawn_class29_at_position);
KIT_BODY(spawn_class29_at_position) {
  KIT_BEGIN(spawn_class29_at_position);
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_TAIL(spawn_class29_on_entity);
  KIT_END();
}

// The status and phase wrappers: spawn_class29_for_entity(a0, variant, a2, a3, size) when
// their condition holds. 16-byte frame: ra +12.
constexpr kit::frame_layout CLASS29_WRAPPER_FRAME{16, {{R_RA, 12}}};
#define CLASS29_WRAPPER(N, CONDITION, VARIANT, B42, B864, SIZE) \
  KIT_FRAME_OPEN(CLASS29_WRAPPER_FRAME);                        \
  if (CONDITION) {                                              \
    reg(R_A3) = (B864);                                         \
    reg(R_A2) = (B42);                                          \
    reg(R_A1) = (VARIANT);                                      \
    guest_regs.f[12] = (SIZE);                                  \
    KIT_CALL_NOADDR(N, spawn_class29_for_entity);               \
  }                                                             \
  KIT_FRAME_RETURN()

// 0x09cb23f0 spawn_class29_variant6: a0 actor, a1 (its low byte decides), a2 byte +864; not on
// frames whose counter has any of its low four bits set.
KIT_ENTRIES(spawn_class29_variant6);
KIT_BODY(spawn_class29_variant6) {
  KIT_BEGIN(spawn_class29_variant6);
  CLASS29_WRAPPER(1, (reg(R_A1) & 0xFF) != 0 && counter_phase() == 0, 6u, reg(R_A1), reg(R_A2), STATUS_SIZE);
  KIT_END();
}

// 0x09cb2440 spawn_class29_variant9_phase0, 0x09cb2488 ..._phase8, 0x09cb24d0 ..._phase4: a0
// actor; variant 9 with sub-variant 0, 1 or 2 at counter phase 0, 8 or 4 of every sixteen.
KIT_ENTRIES(spawn_class29_variant9_phase0);
KIT_BODY(spawn_class29_variant9_phase0) {
  KIT_BEGIN(spawn_class29_variant9_phase0);
  CLASS29_WRAPPER(1, counter_phase() == 0, MANAGED_CLASS29_STATUS, 0u, 0u, 1.0f);
  KIT_END();
}
KIT_ENTRIES(spawn_class29_variant9_phase8);
KIT_BODY(spawn_class29_variant9_phase8) {
  KIT_BEGIN(spawn_class29_variant9_phase8);
  CLASS29_WRAPPER(1, counter_phase() == 8, MANAGED_CLASS29_STATUS, 1u, 0u, 1.0f);
  KIT_END();
}
KIT_ENTRIES(spawn_class29_variant9_phase4);
KIT_BODY(spawn_class29_variant9_phase4) {
  KIT_BEGIN(spawn_class29_variant9_phase4);
  CLASS29_WRAPPER(1, counter_phase() == 4, MANAGED_CLASS29_STATUS, 2u, 0u, 1.0f);
  KIT_END();
}

// 0x09cb1c58 spawn_class08_pair_on_floor: a0 actor, a1 variant, f12 size. Every variant but 10
// is a cluster; variant 10 puts two class-0x08 objects and a sound on the floor in front of the
// actor, or the cluster when it finds none. 64-byte frame: the request's stack words +0..+8,
// the floor height +12, the point +16, s0 (found) +32, s1 (actor) +36, s2 (variant) +40, ra
// +44; the size +48, the actor's height +52.
constexpr kit::frame_layout SPAWN_CLASS08_PAIR_ON_FLOOR_FRAME{64, {
    {R_S0, 32}, {R_S1, 36}, {R_S2, 40}, {R_RA, 44}}};
KIT_ENTRIES(spawn_class08_pair_on_floor);
KIT_BODY(spawn_class08_pair_on_floor) {
  KIT_BEGIN(spawn_class08_pair_on_floor);
  KIT_FRAME_OPEN(SPAWN_CLASS08_PAIR_ON_FLOOR_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1) & 0xFF;
  st(sp(48), guest_regs.f[12]);
  if (reg(R_S2) != MANAGED_CLASS29_FLOOR_PAIR) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    guest_regs.f[12] = ld(sp(48));
    KIT_CALL_NOADDR(1, spawn_class29_for_entity);
    goto pair_done;
  }
  {
    for (u32 k = 0; k < 16; k += 4) psp_store_u32(sp(16 + k), psp_load_u32(reg(R_S1) + GAME_ACTOR_POSITION + k));
    const f32 a = static_cast<f32>(kit::as_signed(psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW))) * 360.0f *
                  (1.0f / 65536.0f) / 360.0f * 6.2831855f;
    const f32 c = eboot::model_math::cos(a), s = eboot::model_math::sin(a);
    st(sp(16), ld(sp(16)) + (c * 25.0f + s * 120.0f));
    st(sp(24), ld(sp(24)) + (c * 120.0f - s * 25.0f));
    st(sp(52), ld(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT));
    st(sp(20), ld(sp(52)));
  }
  reg(R_S0) = 0;
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = sp(12);
  reg(R_A2) = sp(16);
  KIT_CALL_NOADDR(2, collision_floor_height_at);
  if (reg(R_V0) != 0 && ld(sp(12)) >= ld(sp(52)) - FLOOR_REACH) {
    st(sp(20), ld(sp(12)) + ABOVE_FLOOR);
    reg(R_S0) = 1;
  }
  reg(R_V1) = psp_load_u8(AREA_GROUPS + psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID));
  if (reg(R_V1) == RAISED_AREA_A || reg(R_V1) == RAISED_AREA_B) {
    st(sp(20), ld(sp(20)) + ABOVE_FLOOR);
    reg(R_S0) = 1;
  }
  if (reg(R_S0) == 0) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = MANAGED_CLASS29_FLOOR_PAIR;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    guest_regs.f[12] = ld(sp(48));
    KIT_CALL_NOADDR(3, spawn_class29_for_entity);
    goto pair_done;
  }
  reg(R_A0) = sp(16);
  reg(R_A1) = PAIR_LOWER;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  guest_regs.f[12] = PAIR_SIZE;
  KIT_CALL_NOADDR(4, spawn_class08_at_position);
  st(sp(20), ld(sp(20)) + ABOVE_FLOOR);
  reg(R_A0) = sp(16);
  reg(R_A1) = PAIR_UPPER;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  guest_regs.f[12] = PAIR_SIZE;
  KIT_CALL_NOADDR(5, spawn_class08_at_position);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = PAIR_SOUND_BANK;
  reg(R_A2) = PAIR_SOUND;
  reg(R_A3) = 0;
  reg(R_T0) = PAIR_SOUND_LEVEL;
  reg(R_T1) = PAIR_SOUND_CLASS;
  reg(R_T2) = sp(16);
  reg(R_T3) = PAIR_SOUND_COUNT;
  psp_store_u32(sp(0), 0);
  psp_store_u32(sp(4), 0);
  psp_store_u32(sp(8), 0);
  KIT_CALL_NOADDR(6, eboot::sound_effect_request_at);
  pair_done:
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef CLASS29_WRAPPER

}  // namespace game::game_sub
