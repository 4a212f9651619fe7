// What the em75 effect objects share: angles in the guest's float steps, the VFPU's sine and
// cosine, vectors in a guest frame and the register set-up of a class-0x21 effect spawner. Only
// with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include <bit>
#include <initializer_list>

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace game::em75::effect {

constexpr f32 TWO_PI = 6.2831855f;

// An integer angle (65536 to the turn), read signed, in radians by the game's chain of steps.
inline f32 radians(u32 angle) {
  return static_cast<f32>(kit::as_signed(angle)) * 360.0f / 65536.0f / 360.0f * TWO_PI;
}
// A float angle in the same units, in radians.
inline f32 radians_of(f32 angle) { return angle * 360.0f / 65536.0f / 360.0f * TWO_PI; }
// random16's result in v0 as a full random angle.
inline f32 drawn_angle() { return radians(kit::reg(R_V0) & 0xFFFF); }

// A small random roll with divisor n from random16's v0.
inline f32 small_roll(u32 n) {
  return static_cast<f32>((kit::reg(R_V0) & 0xFFFF) % n) * 0.1f * 360.0f / 65536.0f / 360.0f * TWO_PI;
}
// A frame of a table at the owner's motion speed: only a frame of exactly 2.0 is scaled, and only
// at a speed other than 1.0.
inline f32 speed_frame(u32 owner, f32 frame) {
  const f32 speed = psp_load_float(owner + GAME_ACTOR_MOTION_SPEED);
  if (speed == 1.0f) return frame;
  return frame == 2.0f ? frame * speed : frame;
}

inline f32 owner_yaw(u32 owner) { return radians(psp_load_u32(owner + GAME_ACTOR_YAW)); }
inline u32 owner_of(u32 object) { return psp_load_u32(object + MANAGED_OBJECT_OWNER); }
inline u32 manager() { return psp_load_u32(OBJECT_MANAGER_PTR); }

// Sine and cosine as the VFPU takes them: of the quarter-turn angle theta x 2/pi.
inline void vfpu_sin_cos(f32 theta, f32& s, f32& c) {
  constexpr u32 VCST_2_OVER_PI = 5, VSIN = 8, VCOS = 9;
  psp_vfpu_write_reg(0, std::bit_cast<u32>(theta));
  psp_vfpu_vcst(1, VCST_2_OVER_PI, 1);
  psp_vfpu_vmul(0, 0, 1, 1);
  psp_vfpu_vunary(VSIN, 2, 0, 1);
  psp_vfpu_vunary(VCOS, 3, 0, 1);
  s = std::bit_cast<f32>(psp_vfpu_read_reg(2));
  c = std::bit_cast<f32>(psp_vfpu_read_reg(3));
}

inline u32 at_sp(u32 offset) { return kit::add(kit::reg(R_SP), offset); }

inline void store_quad(u32 at, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, w);
}
inline void copy_quad(u32 to, u32 from) {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(to + k, psp_load_u32(from + k));
}
inline void unit_scale(u32 at) { store_quad(at, 1.0f, 1.0f, 1.0f, 0.0f); }

// Adds (x, y, z) turned about the vertical axis by theta to the first three floats at `to`.
inline void add_turned(u32 to, f32 x, f32 y, f32 z, f32 theta) {
  f32 s, c;
  vfpu_sin_cos(theta, s, c);
  psp_store_float(to, psp_load_float(to) + (x * c + z * s));
  psp_store_float(to + 4, psp_load_float(to + 4) + y);
  psp_store_float(to + 8, psp_load_float(to + 8) + (z * c - x * s));
}

// A spawner's outgoing stack words at sp + 0, 4, ...
inline void stack_words(std::initializer_list<u32> words) {
  u32 at = kit::reg(R_SP);
  for (const u32 w : words) {
    psp_store_u32(at, w);
    at += 4;
  }
}

// The register arguments of a class-0x21 effect spawner: the effect id, the two table words, the
// two halfword parameters and the position, rotation and scale vectors.
inline void effect_args(u32 id, u32 table_a, u32 table_b, u32 a3, u32 t0, u32 position, u32 rotation, u32 scale) {
  kit::reg(R_A0) = id;
  kit::reg(R_A1) = table_a;
  kit::reg(R_A2) = table_b;
  kit::reg(R_A3) = a3;
  kit::reg(R_T0) = t0;
  kit::reg(R_T1) = position;
  kit::reg(R_T2) = rotation;
  kit::reg(R_T3) = scale;
}

// A signed halfword counter at `at`, raised by 1.
inline void raise_half(u32 at) { psp_store_u16(at, kit::add(psp_load_u16(at), 1) & 0xFFFF); }
inline s32 signed_half(u32 at) { return kit::as_signed(kit::sext16(psp_load_u16(at))); }

}  // namespace game::em75::effect

// The frame test of layer 0 of OWNER's animator at FRAME (a float): v0 = 1 when this step passes
// it. N numbers the call without a site.
#define EM75_LAYER0_PASSES(N, OWNER, FRAME)                     \
  do {                                                          \
    kit::reg(R_A0) = (OWNER) + GAME_ACTOR_ANIMATOR;             \
    kit::reg(R_A1) = 0;                                         \
    guest_regs.f[12] = (FRAME);                                 \
    KIT_CALL_NOADDR(N, eboot::animation_frame_window_test);     \
  } while (0)

// The end of every set-up: the object's own virtual slot +32 with a0 = the object (a register that
// survives the call), then the class's state record installed when it is not all zero. N numbers
// the two calls without a site (N0 and N1); LOCAL is a 12-byte frame slot.
#define EM75_START_HOOK_AND_STATE(N, OBJECT, RECORD, LOCAL)                                                   \
  do {                                                                                                      \
    kit::reg(R_A0) = (OBJECT);                                                                              \
    KIT_CALL_TO_NOADDR(N##0, psp_load_u32(psp_load_u32((OBJECT) + MANAGED_OBJECT_VTABLE) +                  \
                                          MANAGED_OBJECT_VT_START_HOOK));                                   \
    MANAGED_STATE_SET(N##1, (OBJECT), (RECORD), (LOCAL));                                                   \
  } while (0)
