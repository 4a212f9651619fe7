// The em75 monster's burst emitters: the class-0x3c object at two joints, the class-0x3e emitter
// at joint 2, the ownerless class-0x3f burst and the class-0x49 emitter that follows its owner's
// motion, with their constructors, destructors, spawners, empty methods, set-ups and state
// functions (the class-0x3d spawner too, whose other methods live with the pieces). Each state
// function releases its effects on fixed frames and then installs its closing state. Main
// thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"

#include "game/em75/emitters/emitter_forms.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/em75/em75_burst_emitter.h"
#include "game_records/em75/em75_class3c_object.h"
#include "game_records/em75/em75_motion_emitter.h"
#include "game_records/em75/globals.h"

namespace game::em75 {

using kit::reg;
using namespace emitters;

namespace {

// The spawners' 32-byte frame: f12 at +0, s0 (owner) +16, s1 (object) +20, s2 (a0/a1) +24, ra +28.
constexpr u32 SPAWN_FRAME = 32, FRAME_SPAWN_F12 = 0, SPAWN_S0 = 16, SPAWN_S1 = 20, SPAWN_S2 = 24, SPAWN_RA = 28;
// The set-ups' 48-byte frame: the state record's copy +16, s0 (object) +32, ra +44.
constexpr u32 INIT_FRAME = 48, INIT_STATE = 16, INIT_S0 = 32, INIT_RA = 44;
// The state functions' 128-byte frame: the stack words +0..+12, the position quad +16, the
// orientation +32, the scale +48, the spin +64, the state record's copy +80, s0 (object) +112,
// s1 (loop index) +116, ra +124.
constexpr u32 STEP_FRAME = 128, FRAME_STEP_POS = 16, STEP_ROT = 32, STEP_SCALE = 48, FRAME_STEP_SPIN = 64, STEP_STATE = 80,
              STEP_S0 = 112, STEP_S1 = 116, STEP_RA = 124;

constexpr u32 RING = 4140, BURST = 4397, JOINT_RING = 4108;  // effect flag halfwords
constexpr u32 TILT = 0x102c, SPREAD = 0x112d, TWIST = 0x1008, FLASH = 0x210d, GLOW = 0x110d;
constexpr u32 BURST_KEY = 81;  // the resource key of the ownerless burst
constexpr f32 FIVE_DEGREES = 0.08726647f, THIRTY_DEGREES = 0.5235988f;

u32 sp_at(u32 offset) { return kit::add(reg(R_SP), offset); }
constexpr kit::frame_layout STEP_LAYOUT{STEP_FRAME, {{R_RA, STEP_RA}, {R_S1, STEP_S1}, {R_S0, STEP_S0}}};
constexpr kit::frame_layout INIT_LAYOUT{INIT_FRAME, {{R_RA, INIT_RA}, {R_S0, INIT_S0}}};
void open_step() {
  kit::frame<STEP_LAYOUT>::open();
  reg(R_S0) = reg(R_A0);
}
void close_step() { kit::frame<STEP_LAYOUT>::close(); }
void open_init() {
  kit::frame<INIT_LAYOUT>::open();
  reg(R_S0) = reg(R_A0);
}
void close_init() { kit::frame<INIT_LAYOUT>::close(); }
void count_release() { bump_half(reg(R_S0) + MANAGED_OBJECT_HALF_58); }
void unit_scale() { store_quad(sp_at(STEP_SCALE), 1.0f, 1.0f, 1.0f); }
// A word of the class-0x3e per-variant tables.
u32 variant_word(u32 offset) {
  return psp_load_u32(EM75_CLASS3E_EFFECT_DATA + offset + 4 * psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT));
}

}  // namespace

// A spawner on the owner in a0 (a1 kept in s2): only for an owner in the current area, an
// object from FACTORY keyed by the owner's kind, initialised, owned, filled by OWN (the object
// in s1) and appended to the manager's list.
constexpr kit::frame_layout EM75_SPAWN_ON_ENTITY_FRAME{
    SPAWN_FRAME, {{R_RA, SPAWN_RA}, {R_S2, SPAWN_S2}, {R_S1, SPAWN_S1}, {R_S0, SPAWN_S0}}};
#define EM75_SPAWN_ON_ENTITY(F, FACTORY, OWN)                                   \
  KIT_BODY(F) {                                                                 \
    KIT_BEGIN(F);                                                               \
    KIT_FRAME_OPEN(EM75_SPAWN_ON_ENTITY_FRAME);                                 \
    reg(R_S0) = reg(R_A0);                                                      \
    reg(R_S2) = reg(R_A1);                                                      \
    KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);                      \
    if ((reg(R_V0) & 0xFF) != 0) {                                              \
      reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);                             \
      reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);                \
      KIT_CALL_NOADDR(2, game_sub::FACTORY);                                    \
      reg(R_S1) = reg(R_V0);                                                    \
      if (reg(R_S1) != 0) {                                                     \
        reg(R_A0) = reg(R_S1);                                                  \
        KIT_CALL_NOADDR(3, game_sub::managed_object_init);                      \
        psp_store_u32(reg(R_S1) + MANAGED_OBJECT_OWNER, reg(R_S0));             \
        OWN;                                                                    \
        managed_object_append(reg(R_S1));                                       \
      }                                                                         \
    }                                                                           \
    KIT_FRAME_RETURN();                                                         \
    KIT_END();                                                                  \
  }

// 0x09d23178 em75_class3d_construct: a0 the zero-filled storage; v0 the object.
EM75_EMITTER_CONSTRUCT(em75_class3d_construct, EM75_CLASS3D_VTABLE)
// 0x09d23bf8 em75_class3e_construct
EM75_EMITTER_CONSTRUCT(em75_class3e_construct, EM75_CLASS3E_VTABLE)
// 0x09d244e0 em75_class3f_construct
EM75_EMITTER_CONSTRUCT(em75_class3f_construct, EM75_CLASS3F_VTABLE)
// 0x09d25370 em75_class49_construct
EM75_EMITTER_CONSTRUCT(em75_class49_construct, EM75_CLASS49_VTABLE)

// 0x09d231b0 em75_class3d_destruct: a0 the object or 0, a1 the flag; v0 = a0.
EM75_EMITTER_DESTRUCT(em75_class3d_destruct, EM75_CLASS3D_VTABLE)
// 0x09d23c30 em75_class3e_destruct
EM75_EMITTER_DESTRUCT(em75_class3e_destruct, EM75_CLASS3E_VTABLE)
// 0x09d24518 em75_class3f_destruct
EM75_EMITTER_DESTRUCT(em75_class3f_destruct, EM75_CLASS3F_VTABLE)
// 0x09d253a8 em75_class49_destruct
EM75_EMITTER_DESTRUCT(em75_class49_destruct, EM75_CLASS49_VTABLE)

// 0x09d22820 em75_class3c_empty_a
EM75_EMITTER_EMPTY(em75_class3c_empty_a)
// 0x09d22828 em75_class3c_empty_b
EM75_EMITTER_EMPTY(em75_class3c_empty_b)
// 0x09d23d60 em75_class3e_empty_a
EM75_EMITTER_EMPTY(em75_class3e_empty_a)
// 0x09d23d68 em75_class3e_empty_b
EM75_EMITTER_EMPTY(em75_class3e_empty_b)
// 0x09d24640 em75_class3f_empty_a
EM75_EMITTER_EMPTY(em75_class3f_empty_a)
// 0x09d24648 em75_class3f_empty_b
EM75_EMITTER_EMPTY(em75_class3f_empty_b)
// 0x09d254c8 em75_class49_empty_a
EM75_EMITTER_EMPTY(em75_class49_empty_a)
// 0x09d254d0 em75_class49_empty_b
EM75_EMITTER_EMPTY(em75_class49_empty_b)

// 0x09d23210 em75_spawn_class3d_on_entity: a0 the monster; the variant-0 piece emitter.
EM75_SPAWN_ON_ENTITY(em75_spawn_class3d_on_entity, new_managed_class3d, (void)0)
// 0x09d23c90 em75_spawn_class3e_on_entity: a0 the monster, a1 the variant (its low byte).
EM75_SPAWN_ON_ENTITY(em75_spawn_class3e_on_entity, new_managed_class3e,
                     psp_store_u8(reg(R_S1) + MANAGED_OBJECT_VARIANT, reg(R_S2) & 0xFF))
// 0x09d25408 em75_spawn_class49_on_entity: a0 the monster.
EM75_SPAWN_ON_ENTITY(em75_spawn_class49_on_entity, new_managed_class49, (void)0)

// 0x09d24578 em75_spawn_class3f_at_position: a0 the position (four floats), f12 the yaw in
// radians. The burst has no owner and takes the resource set of key 81.
constexpr kit::frame_layout EM75_SPAWN_CLASS3F_AT_POSITION_FRAME{
    SPAWN_FRAME, {{R_RA, SPAWN_RA}, {R_S2, SPAWN_S2}, {R_S1, SPAWN_S1}}};
KIT_BODY(em75_spawn_class3f_at_position) {
  KIT_BEGIN(em75_spawn_class3f_at_position);
  KIT_FRAME_OPEN(EM75_SPAWN_CLASS3F_AT_POSITION_FRAME);
  psp_store_float(sp_at(FRAME_SPAWN_F12), guest_regs.f[12]);
  reg(R_S2) = reg(R_A0);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = BURST_KEY;
  KIT_CALL_NOADDR(1, game_sub::new_managed_class3f);
  reg(R_S1) = reg(R_V0);
  if (reg(R_S1) != 0) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(2, game_sub::managed_object_init);
    copy_quad(reg(R_S1) + MANAGED_OBJECT_POSITION, reg(R_S2));
    psp_store_float(reg(R_S1) + EM75_BURST_EMITTER_YAW, psp_load_float(sp_at(FRAME_SPAWN_F12)));
    managed_object_append(reg(R_S1));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22830 em75_class3c_init: a0 the object. The first point on the owner's floor height, the
// counters cleared, the effects' scale from the owner's size over its kind's reference size
// (0.8 times that for an owner whose byte +696 has bit 0), the byte-32 method and the state.
KIT_BODY(em75_class3c_init) {
  KIT_BEGIN(em75_class3c_init);
  open_init();
  {
    const u32 o = owner_of(reg(R_S0));
    psp_store_float(reg(R_S0) + MANAGED_OBJECT_POSITION + 4, psp_load_float(o + GAME_ACTOR_GROUND_HEIGHT));
    psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56, 0);
    psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58, 0);
    const u32 kind = psp_load_u8(o + GAME_ACTOR_KIND_BYTE);
    const f32 s = psp_load_float(o + GAME_ACTOR_SIZE) /
                  psp_load_float(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + ACTOR_KIND_PARAMS_REFERENCE_SIZE);
    const u32 scale = reg(R_S0) + EM75_CLASS3C_OBJECT_SCALE;
    store_quad(scale, s, s, s);
    if ((psp_load_u8(o + GAME_ACTOR_FINAL_MARKS) & 1) != 0) {
      for (u32 i = 0; i < 16; i += 4) psp_store_float(scale + i, psp_load_float(scale + i) * 0.8f);
    }
  }
  EM75_METHOD_32(1, reg(R_S0));
  MANAGED_STATE_SET(2, reg(R_S0), EM75_CLASS3C_STATE, sp_at(INIT_STATE));
  close_init();
  KIT_RETURN();
  KIT_END();
}

// One class-0x3c release at the first point through effect_c (own resources, three tables from
// the class data at T0, T1, T2), call N; the orientation quad is on the stack already.
#define EM75_3C_RING(N, PART, LIFE, T0, T1, T2)                                                           \
  effect_args(RING, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL), psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD), \
              PART, LIFE, reg(R_S0) + MANAGED_OBJECT_POSITION, sp_at(STEP_ROT), reg(R_S0) + EM75_CLASS3C_OBJECT_SCALE);   \
  stack_words(EM75_CLASS3C_EFFECT_DATA + (T0), EM75_CLASS3C_EFFECT_DATA + (T1), EM75_CLASS3C_EFFECT_DATA + (T2));    \
  KIT_CALL_NOADDR(N, game_sub::managed_object_spawn_effect_c);                                            \
  count_release()

// One class-0x3c burst through effect_b (shared resources): a random turn R about z, then the
// spin (0, 0, (D + u D) / LIFE), calls N0 to N2.
#define EM75_3C_BURST(N, PART, LIFE, POS, T0, T2, T3)                                                       \
  MANAGED_RANDOM(N##0);                                                                                     \
  store_quad(sp_at(STEP_ROT), 0.0f, 0.0f, turn_radians(static_cast<f32>(kit::as_signed(reg(R_V0)))));       \
  KIT_CALL_NOADDR(N##1, eboot::random_unit_fraction);                                                        \
  store_quad(sp_at(FRAME_STEP_SPIN), 0.0f, 0.0f, (ONE_DEGREE + guest_regs.f[0] * ONE_DEGREE) / (LIFE));           \
  effect_args(BURST, shared_models(), shared_draws(), PART, LIFE, reg(R_S0) + (POS), sp_at(STEP_ROT),       \
              reg(R_S0) + EM75_CLASS3C_OBJECT_SCALE);                                                        \
  stack_words(EM75_CLASS3C_EFFECT_DATA + (T0), sp_at(FRAME_STEP_SPIN), EM75_CLASS3C_EFFECT_DATA + (T2),            \
              EM75_CLASS3C_EFFECT_DATA + (T3));                                                              \
  KIT_CALL_NOADDR(N##2, game_sub::managed_object_spawn_effect_b);                                            \
  count_release()

// 0x09d22960 em75_class3c_burst_update: a0 the object. Frame 0 releases two rings and two bursts,
// frame 6 two more bursts; each counts whatever the spawner answered. The counter goes on, and
// the closing state is installed on every frame from the sixth release.
KIT_BODY(em75_class3c_burst_update) {
  KIT_BEGIN(em75_class3c_burst_update);
  open_step();
  if (half56(reg(R_S0)) == 0) {
    store_quad(sp_at(STEP_ROT), 0.0f, yaw_radians(owner_of(reg(R_S0))), 0.0f);
    EM75_3C_RING(1, 4, 16, 0x000, 0x028, 0x070);
  }
  if (half56(reg(R_S0)) == 0) {
    KIT_CALL_NOADDR(2, eboot::random_unit_fraction);
    store_quad(sp_at(STEP_ROT), 0.0f, 0.0f, (guest_regs.f[0] * 0.34906587f + 2.2689281f) / 18.0f);
    EM75_3C_RING(3, 5, 18, 0x098, 0x0F0, 0x128);
  }
  if (half56(reg(R_S0)) == 6) {
    EM75_3C_BURST(4, 74, 40, MANAGED_OBJECT_POSITION, 0x150, 0x198, 0x1E0);
  }
  if (half56(reg(R_S0)) == 6) {
    EM75_3C_BURST(5, 74, 40, MANAGED_OBJECT_POSITION, 0x208, 0x250, 0x298);
  }
  if (half56(reg(R_S0)) == 0) {
    EM75_3C_BURST(6, 74, 30, MANAGED_OBJECT_POSITION, 0x2C0, 0x2F8, 0x330);
  }
  if (half56(reg(R_S0)) == 0) {
    EM75_3C_BURST(7, 72, 30, EM75_CLASS3C_OBJECT_SECOND_POINT, 0x358, 0x390, 0x3C8);
  }
  bump_half(reg(R_S0) + MANAGED_OBJECT_HALF_56);
  if (half58(reg(R_S0)) >= 6) {
    MANAGED_STATE_SET(8, reg(R_S0), EM75_CLASS3C_END_STATE, sp_at(STEP_STATE));
  }
  close_step();
  KIT_RETURN();
  KIT_END();
}

// 0x09d23d70 em75_class3e_init: a0 the object. Counters cleared, the byte-32 method, the state.
KIT_BODY(em75_class3e_init) {
  KIT_BEGIN(em75_class3e_init);
  open_init();
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56, 0);
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58, 0);
  EM75_METHOD_32(1, reg(R_S0));
  MANAGED_STATE_SET(2, reg(R_S0), EM75_CLASS3E_STATE, sp_at(INIT_STATE));
  close_init();
  KIT_RETURN();
  KIT_END();
}

// The position P (the owner's joint JOINT now), the unit scale and the orientation (0, yaw, 0)
// of a release, call N.
#define EM75_JOINT_FRAME(N, JOINT)                                                  \
  reg(R_A0) = owner_of(reg(R_S0));                                                  \
  reg(R_A1) = sp_at(FRAME_STEP_POS);                                                      \
  reg(R_A2) = (JOINT);                                                              \
  KIT_CALL_NOADDR(N, eboot::model_joint_position_get);                              \
  unit_scale();                                                                     \
  store_quad(sp_at(STEP_ROT), 0.0f, yaw_radians(owner_of(reg(R_S0))), 0.0f)

// One class-0x3e burst through effect_b (shared resources) with the spin W = (0, 0, (D + u D) /
// 30), its first table from the variant's word at T0 and the fixed tables at T2 and T3.
#define EM75_3E_BURST(N, T0, T2, T3)                                                                    \
  EM75_JOINT_FRAME(N##0, 2);                                                                            \
  KIT_CALL_NOADDR(N##1, eboot::random_unit_fraction);                                                    \
  store_quad(sp_at(FRAME_STEP_SPIN), 0.0f, 0.0f, (ONE_DEGREE + guest_regs.f[0] * ONE_DEGREE) / 30.0f);        \
  effect_args(BURST, shared_models(), shared_draws(), 74, 30, sp_at(FRAME_STEP_POS), sp_at(STEP_ROT),          \
              sp_at(STEP_SCALE));                                                                        \
  stack_words(variant_word(T0), sp_at(FRAME_STEP_SPIN), EM75_CLASS3E_EFFECT_DATA + (T2), EM75_CLASS3E_EFFECT_DATA + (T3)); \
  KIT_CALL_NOADDR(N##2, game_sub::managed_object_spawn_effect_b);                                        \
  count_release()

// 0x09d23df0 em75_class3e_burst_update: a0 the object. Releases at joint 2 on frames 3 (left out,
// but counted, for an owner whose byte +696 has bit 0), 0, 2 and 4; the closing state from the
// fourth count.
KIT_BODY(em75_class3e_burst_update) {
  KIT_BEGIN(em75_class3e_burst_update);
  open_step();
  if (half56(reg(R_S0)) == 3) {
    if ((psp_load_u8(owner_of(reg(R_S0)) + GAME_ACTOR_FINAL_MARKS) & 1) == 0) {
      EM75_JOINT_FRAME(1, 2);
      effect_args(JOINT_RING, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL),
                  psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD),
                  kit::sext16(psp_load_u16(EM75_CLASS3E_EFFECT_DATA + 2 * psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT))),
                  10, sp_at(FRAME_STEP_POS), sp_at(STEP_ROT), sp_at(STEP_SCALE));
      stack_words(variant_word(0x078), variant_word(0x0F0), EM75_CLASS3E_EFFECT_DATA + 0x0F8,
                  EM75_CLASS3E_EFFECT_DATA + 0x130);
      KIT_CALL_NOADDR(2, game_sub::managed_object_spawn_effect_d);
    }
    count_release();
  }
  if (half56(reg(R_S0)) == 0) {
    EM75_3E_BURST(3, 0x1C0, 0x1C8, 0x200);
  }
  if (half56(reg(R_S0)) == 2) {
    EM75_3E_BURST(4, 0x298, 0x2A0, 0x2D8);
  }
  if (half56(reg(R_S0)) == 4) {
    EM75_3E_BURST(5, 0x370, 0x378, 0x3B0);
  }
  if (half58(reg(R_S0)) >= 4) {
    MANAGED_STATE_SET(6, reg(R_S0), EM75_CLASS3E_END_STATE, sp_at(STEP_STATE));
  }
  bump_half(reg(R_S0) + MANAGED_OBJECT_HALF_56);
  close_step();
  KIT_RETURN();
  KIT_END();
}

// 0x09d24650 em75_class3f_init: a0 the object. Counters cleared; two draws of random stream 1
// are made and not used, the tilted waves' frames 3 and 5 stored; the byte-32 method, then the
// state.
KIT_BODY(em75_class3f_init) {
  KIT_BEGIN(em75_class3f_init);
  open_init();
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56, 0);
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58, 0);
  MANAGED_RANDOM(1);
  psp_store_u16(reg(R_S0) + EM75_BURST_EMITTER_SECOND_FRAME, 3);
  MANAGED_RANDOM(2);
  psp_store_u16(reg(R_S0) + EM75_BURST_EMITTER_THIRD_FRAME, 5);
  EM75_METHOD_32(3, reg(R_S0));
  MANAGED_STATE_SET(4, reg(R_S0), EM75_CLASS3F_STATE, sp_at(INIT_STATE));
  close_init();
  KIT_RETURN();
  KIT_END();
}

// A tilted class-0x3f effect through effect_c (own resources): orientation (R 5deg + 30deg, yaw,
// 0), lifetime LIFE, tables at T0, T1, T2 of the class data.
#define EM75_3F_TILT(N, LIFE, T0, T1, T2)                                                                 \
  KIT_CALL_NOADDR(N##0, eboot::random_unit_fraction);                                                      \
  store_quad(sp_at(STEP_ROT), guest_regs.f[0] * FIVE_DEGREES + THIRTY_DEGREES,                             \
             psp_load_float(reg(R_S0) + EM75_BURST_EMITTER_YAW), 0.0f);                                    \
  effect_args(TILT, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL), psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD), \
              2, LIFE, reg(R_S0) + MANAGED_OBJECT_POSITION, sp_at(STEP_ROT), sp_at(STEP_SCALE));            \
  stack_words(EM75_CLASS3F_EFFECT_DATA + (T0), EM75_CLASS3F_EFFECT_DATA + (T1), EM75_CLASS3F_EFFECT_DATA + (T2)); \
  KIT_CALL_NOADDR(N##1, game_sub::managed_object_spawn_effect_c);                                           \
  count_release()

// A spreading class-0x3f effect through effect_b (shared resources): orientation (0, T, 0), spin
// (0, 0, (1deg + R 1deg) / 30).
#define EM75_3F_SPREAD(N, T0, T2, T3)                                                                     \
  MANAGED_RANDOM(N##0);                                                                                   \
  store_quad(sp_at(STEP_ROT), 0.0f, turn_radians(static_cast<f32>(kit::as_signed(reg(R_V0)))), 0.0f);     \
  KIT_CALL_NOADDR(N##1, eboot::random_unit_fraction);                                                      \
  store_quad(sp_at(FRAME_STEP_SPIN), 0.0f, 0.0f, (ONE_DEGREE + guest_regs.f[0] * ONE_DEGREE) / 30.0f);          \
  effect_args(SPREAD, shared_models(), shared_draws(), 74, 30, reg(R_S0) + MANAGED_OBJECT_POSITION,       \
              sp_at(STEP_ROT), sp_at(STEP_SCALE));                                                         \
  stack_words(EM75_CLASS3F_EFFECT_DATA + (T0), sp_at(FRAME_STEP_SPIN), EM75_CLASS3F_EFFECT_DATA + (T2),          \
              EM75_CLASS3F_EFFECT_DATA + (T3));                                                            \
  KIT_CALL_NOADDR(N##2, game_sub::managed_object_spawn_effect_b);                                          \
  count_release()

// 0x09d24708 em75_class3f_burst_update: a0 the object. Eight effects around the burst's point
// over frames 0 to 5 (tilted on 0, +104 and +106, four spreading on 4, a twisting one on 2); the
// closing state from the eighth count; the counter moves on at the end of every call.
KIT_BODY(em75_class3f_burst_update) {
  KIT_BEGIN(em75_class3f_burst_update);
  open_step();
  unit_scale();
  if (half56(reg(R_S0)) == 0) {
    EM75_3F_TILT(1, 8, 0x000, 0x018, 0x060);
  }
  if (half56(reg(R_S0)) == kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + EM75_BURST_EMITTER_SECOND_FRAME)))) {
    EM75_3F_TILT(2, 12, 0x088, 0x0A0, 0x0E8);
  }
  if (half56(reg(R_S0)) == kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + EM75_BURST_EMITTER_THIRD_FRAME)))) {
    EM75_3F_TILT(3, 14, 0x110, 0x128, 0x170);
  }
  if (half56(reg(R_S0)) == 4) {
    EM75_3F_SPREAD(4, 0x198, 0x1D0, 0x208);
    EM75_3F_SPREAD(5, 0x230, 0x268, 0x2A0);
    EM75_3F_SPREAD(6, 0x2C8, 0x300, 0x338);
    EM75_3F_SPREAD(7, 0x360, 0x398, 0x3D0);
  }
  if (half56(reg(R_S0)) == 2) {
    MANAGED_RANDOM(80);
    store_quad(sp_at(STEP_ROT), 0.0f, psp_load_float(reg(R_S0) + EM75_BURST_EMITTER_YAW),
               turn_radians(static_cast<f32>(kit::as_signed(reg(R_V0)))));
    KIT_CALL_NOADDR(81, eboot::random_unit_fraction);
    store_quad(sp_at(FRAME_STEP_SPIN), 0.0f, 0.0f, (FIVE_DEGREES + guest_regs.f[0] * FIVE_DEGREES) / 20.0f);
    KIT_CALL_NOADDR(82, eboot::random_unit_fraction);
    psp_store_float(sp_at(FRAME_STEP_SPIN + 4), (FIVE_DEGREES + guest_regs.f[0] * FIVE_DEGREES) / 20.0f);
    effect_args(TWIST, shared_models(), shared_draws(), 139, 20, reg(R_S0) + MANAGED_OBJECT_POSITION, sp_at(STEP_ROT),
                sp_at(STEP_SCALE));
    stack_words(EM75_CLASS3F_EFFECT_DATA + 0x3F8, sp_at(FRAME_STEP_SPIN), EM75_CLASS3F_EFFECT_DATA + 0x450,
                EM75_CLASS3F_EFFECT_DATA + 0x488);
    KIT_CALL_NOADDR(83, game_sub::spawn_class21);
    count_release();
  }
  if (half58(reg(R_S0)) >= 8) {
    MANAGED_STATE_SET(9, reg(R_S0), EM75_CLASS3F_END_STATE, sp_at(STEP_STATE));
  }
  bump_half(reg(R_S0) + MANAGED_OBJECT_HALF_56);
  close_step();
  KIT_RETURN();
  KIT_END();
}

// 0x09d254d8 em75_class49_init: a0 the object. The count cleared, the owner's layer-0 motion
// code kept, the own and the shared resource words side by side, the state, then the byte-32
// method.
KIT_BODY(em75_class49_init) {
  KIT_BEGIN(em75_class49_init);
  open_init();
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58, 0);
  psp_store_u16(reg(R_S0) + EM75_MOTION_EMITTER_MOTION_CODE, psp_load_u16(owner_of(reg(R_S0)) + GAME_ACTOR_MOTION_ID));
  psp_store_u32(reg(R_S0) + EM75_MOTION_EMITTER_OWN_MODEL, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL));
  psp_store_u32(reg(R_S0) + EM75_MOTION_EMITTER_OWN_DRAW, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD));
  psp_store_u32(reg(R_S0) + EM75_MOTION_EMITTER_SHARED_MODELS, shared_models());
  psp_store_u32(reg(R_S0) + EM75_MOTION_EMITTER_SHARED_DRAWS, shared_draws());
  MANAGED_STATE_SET(1, reg(R_S0), EM75_CLASS49_STATE, sp_at(INIT_STATE));
  EM75_METHOD_32(2, reg(R_S0));
  close_init();
  KIT_RETURN();
  KIT_END();
}

// The owner's layer 0 passes FRAME in this update (v0's low byte), call N.
#define EM75_OWNER_PASSES(N, FRAME)                                      \
  reg(R_A0) = kit::add(owner_of(reg(R_S0)), GAME_ACTOR_ANIMATOR);        \
  reg(R_A1) = 0;                                                         \
  guest_regs.f[12] = (FRAME);                                            \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test)

// A class-0x49 effect at joint 33 through effect_a: flags, resources (the words at RES_A and
// RES_B of the emitter), part, lifetime and tables at T0, T1, T2 of the class data.
#define EM75_49_EFFECT(N, FRAME, FLAGS, RES_A, RES_B, PART, LIFE, T0, T1, T2)                           \
  EM75_OWNER_PASSES(N##0, FRAME);                                                                       \
  if ((reg(R_V0) & 0xFF) != 0) {                                                                        \
    EM75_JOINT_FRAME(N##1, 33);                                                                         \
    effect_args(FLAGS, psp_load_u32(reg(R_S0) + (RES_A)), psp_load_u32(reg(R_S0) + (RES_B)), PART, LIFE, \
                sp_at(FRAME_STEP_POS), sp_at(STEP_ROT), sp_at(STEP_SCALE));                                   \
    stack_words(EM75_CLASS49_EFFECT_DATA + (T0), EM75_CLASS49_EFFECT_DATA + (T1), EM75_CLASS49_EFFECT_DATA + (T2)); \
    KIT_CALL_NOADDR(N##2, game_sub::managed_object_spawn_effect_a);                                     \
    count_release();                                                                                    \
  }

// One loop effect at joint 33 on the floor height: orientation (0, yaw, T), spin (0, 0, R 1deg +
// 1deg), through spawn_class21 with the shared resources and tables at T0, T2, T3.
#define EM75_49_LOOP_EFFECT(N, T0, T2, T3)                                                               \
  EM75_OWNER_PASSES(N##0, static_cast<f32>(kit::as_signed(reg(R_S1))) * 6.0f + 128.0f);                  \
  if ((reg(R_V0) & 0xFF) != 0) {                                                                         \
    reg(R_A0) = owner_of(reg(R_S0));                                                                     \
    reg(R_A1) = sp_at(FRAME_STEP_POS);                                                                         \
    reg(R_A2) = 33;                                                                                      \
    KIT_CALL_NOADDR(N##1, eboot::model_joint_position_get);                                              \
    psp_store_float(sp_at(FRAME_STEP_POS + 4), psp_load_float(owner_of(reg(R_S0)) + GAME_ACTOR_GROUND_HEIGHT)); \
    MANAGED_RANDOM(N##2);                                                                                \
    store_quad(sp_at(STEP_ROT), 0.0f, yaw_radians(owner_of(reg(R_S0))),                                  \
               turn_radians(static_cast<f32>(kit::as_signed(reg(R_V0)))));                               \
    KIT_CALL_NOADDR(N##3, eboot::random_unit_fraction);                                                   \
    store_quad(sp_at(FRAME_STEP_SPIN), 0.0f, 0.0f, guest_regs.f[0] * ONE_DEGREE + ONE_DEGREE);                 \
    unit_scale();                                                                                        \
    effect_args(GLOW, psp_load_u32(reg(R_S0) + EM75_MOTION_EMITTER_SHARED_MODELS),                       \
                psp_load_u32(reg(R_S0) + EM75_MOTION_EMITTER_SHARED_DRAWS), 132, 18, sp_at(FRAME_STEP_POS),    \
                sp_at(STEP_ROT), sp_at(STEP_SCALE));                                                     \
    stack_words(EM75_CLASS49_EFFECT_DATA + (T0), sp_at(FRAME_STEP_SPIN), EM75_CLASS49_EFFECT_DATA + (T2),       \
                EM75_CLASS49_EFFECT_DATA + (T3));                                                        \
    KIT_CALL_NOADDR(N##4, game_sub::spawn_class21);                                                       \
    count_release();                                                                                     \
  }

// 0x09d255a8 em75_class49_motion_update: a0 the object. Effects at joint 33 when the owner's
// layer 0 passes 122, 120, 124 and 126, then two loops (index in s1) over 128 and 134 with two
// table sets; the closing state from the eighth count or once the owner's motion has changed.
KIT_ENTRIES(em75_class49_motion_update, inner(0x09d25ae8), inner(0x09d25cc0));
KIT_BODY(em75_class49_motion_update) {
  KIT_BEGIN(em75_class49_motion_update);
  open_step();
  EM75_49_EFFECT(1, 122.0f, FLASH, EM75_MOTION_EMITTER_SHARED_MODELS, EM75_MOTION_EMITTER_SHARED_DRAWS, 132, 5, 0x000,
                 0x018, 0x050)
  EM75_49_EFFECT(2, 120.0f, FLASH, EM75_MOTION_EMITTER_SHARED_MODELS, EM75_MOTION_EMITTER_SHARED_DRAWS, 29, 3, 0x070,
                 0x088, 0x0C0)
  EM75_49_EFFECT(3, 124.0f, GLOW, EM75_MOTION_EMITTER_SHARED_MODELS, EM75_MOTION_EMITTER_SHARED_DRAWS, 88, 5, 0x0E0,
                 0x0F8, 0x130)
  EM75_49_EFFECT(4, 126.0f, GLOW, EM75_MOTION_EMITTER_OWN_MODEL, EM75_MOTION_EMITTER_OWN_DRAW, 8, 4, 0x150, 0x168,
                 0x1A0)
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09d25ae8);  // the first loop's head: s1 the index
    EM75_49_LOOP_EFFECT(5, 0x1C0, 0x1F8, 0x230)
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (kit::as_signed(reg(R_S1)) >= 2) break;
  }
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09d25cc0);  // the second loop's head: s1 the index
    EM75_49_LOOP_EFFECT(6, 0x250, 0x288, 0x2C0)
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (kit::as_signed(reg(R_S1)) >= 2) break;
  }
  if (half58(reg(R_S0)) >= 8 ||
      psp_load_u16(owner_of(reg(R_S0)) + GAME_ACTOR_MOTION_ID) != psp_load_u16(reg(R_S0) + EM75_MOTION_EMITTER_MOTION_CODE)) {
    MANAGED_STATE_SET(7, reg(R_S0), EM75_CLASS49_END_STATE, sp_at(STEP_STATE));
  }
  close_step();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em75
