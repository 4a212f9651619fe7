// What the em75 emitter classes (0x3c to 0x3f and 0x49) share: the constructor, destructor and
// empty-method forms, the guarded state install, the byte-32 method call, the angle conversions
// and the effect release's argument layout. Guest code: only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace game::em75::emitters {

constexpr f32 TWO_PI = 6.2831855f;
constexpr f32 ONE_DEGREE = 0.017453294f;  // bits 0x3c8efa36

// A 16-bit angle (65,536 a turn) as radians, in the guest's order of operations.
inline f32 turn_radians(f32 units) { return units * 360.0f / 65536.0f / 360.0f * TWO_PI; }
// The owner's yaw word as radians.
inline f32 yaw_radians(u32 actor) {
  return turn_radians(static_cast<f32>(kit::as_signed(psp_load_u32(actor + GAME_ACTOR_YAW))));
}
inline u32 owner_of(u32 object) { return psp_load_u32(object + MANAGED_OBJECT_OWNER); }
inline s32 half56(u32 object) { return kit::as_signed(kit::sext16(psp_load_u16(object + MANAGED_OBJECT_HALF_56))); }
inline s32 half58(u32 object) { return kit::as_signed(kit::sext16(psp_load_u16(object + MANAGED_OBJECT_HALF_58))); }
inline void bump_half(u32 at) { psp_store_u16(at, kit::add(psp_load_u16(at), 1) & 0xFFFF); }
// Four floats at `at`.
inline void store_quad(u32 at, f32 x, f32 y, f32 z, f32 w = 0.0f) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, w);
}
inline void copy_quad(u32 to, u32 from) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}
// The register arguments every effect spawner takes: flags, the two resource words, the model
// part, the lifetime and the addresses of position, orientation and scale.
inline void effect_args(u32 flags, u32 res_a, u32 res_b, u32 part, u32 life, u32 pos, u32 rot, u32 scale) {
  kit::reg(R_A0) = flags;
  kit::reg(R_A1) = res_a;
  kit::reg(R_A2) = res_b;
  kit::reg(R_A3) = part;
  kit::reg(R_T0) = life;
  kit::reg(R_T1) = pos;
  kit::reg(R_T2) = rot;
  kit::reg(R_T3) = scale;
}
// The stack words of a spawner, at sp + 0, 4, 8 (and 12).
inline void stack_words(u32 a, u32 b, u32 c) {
  psp_store_u32(kit::reg(R_SP), a);
  psp_store_u32(kit::reg(R_SP) + 4, b);
  psp_store_u32(kit::reg(R_SP) + 8, c);
}
inline void stack_words(u32 a, u32 b, u32 c, u32 d) {
  stack_words(a, b, c);
  psp_store_u32(kit::reg(R_SP) + 12, d);
}
inline u32 shared_models() { return kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS); }
inline u32 shared_draws() { return kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_DRAWS); }

}  // namespace game::em75::emitters

// The constructor: the base's, then the class table; v0 the object. 16-byte frame: s0 the object
// +8, ra +12.
constexpr kit::frame_layout EM75_EMITTER_CONSTRUCT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
#define EM75_EMITTER_CONSTRUCT(F, VTABLE)                           \
  KIT_BODY(F) {                                                     \
    KIT_BEGIN(F);                                                   \
    KIT_FRAME_OPEN(EM75_EMITTER_CONSTRUCT_FRAME);                   \
    kit::reg(R_S0) = kit::reg(R_A0);                                \
    KIT_CALL_NOADDR(1, game_sub::managed_object_construct);         \
    psp_store_u32(kit::reg(R_S0) + MANAGED_OBJECT_VTABLE, (VTABLE)); \
    kit::reg(R_V0) = kit::reg(R_S0);                                \
    KIT_FRAME_RETURN();                                             \
    KIT_END();                                                      \
  }
// The deleting destructor (a0 the object or 0, a1 the flag as a signed halfword).
#define EM75_EMITTER_DESTRUCT(F, VTABLE)     \
  KIT_BODY(F) {                              \
    KIT_BEGIN(F);                            \
    using game_sub::managed_object_destruct; \
    using game_sub::managed_object_delete;   \
    MANAGED_CLASS_DESTRUCT(VTABLE);          \
    KIT_END();                               \
  }
// A method that returns at once.
#define EM75_EMITTER_EMPTY(F) \
  KIT_BODY(F) {               \
    KIT_ENTER(F);             \
    KIT_RETURN();             \
  }
// The class's method at byte 32 of its virtual table on the object in OBJECT (call N).
#define EM75_METHOD_32(N, OBJECT)                                                                 \
  kit::reg(R_A0) = (OBJECT);                                                                      \
  KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(kit::reg(R_A0) + MANAGED_OBJECT_VTABLE) +       \
                                     MANAGED_OBJECT_VT_START_HOOK))
