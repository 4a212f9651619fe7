// What the task's effect objects share when they make class-0x21 pieces through game_sub's
// spawners: quads built in the running routine's frame, the spawner's eight register arguments and
// its stack words, the piece count, and angles from 16-bit turn counts in single precision.
#pragma once

#include <initializer_list>

#include "game/kit/prelude.h"

#include "game_records/eboot/work_area.h"
#include "game/game_task/task_core/task_effects.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_sub/managed_object.h"

namespace game::game_task {

constexpr f32 TWO_PI = 6.2831855f;
constexpr f32 HALF_PI = 1.5707964f;
constexpr f32 PI = 3.1415927f;
constexpr u32 EFFECT_RANDOM_STREAM = 1;

inline void store_quad(u32 address, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(address, x);
  psp_store_float(address + VEC4_Y, y);
  psp_store_float(address + VEC4_Z, z);
  psp_store_float(address + VEC4_W, w);
}

inline void copy_quad(u32 to, u32 from) {
  for (u32 i = 0; i < 4; ++i) psp_store_u32(to + 4 * i, psp_load_u32(from + 4 * i));
}

// A 16-bit turn count (or a yaw word read as a signed integer) in radians, in the game's order.
inline f32 turn_angle(f32 turns) { return turns * 360.0f / 65536.0f / 360.0f * TWO_PI; }
inline f32 angle_from(u32 r) { return turn_angle(static_cast<f32>(r)); }
inline f32 halfword_angle(u32 h) { return turn_angle(static_cast<f32>(h & 0xFFFF)); }
inline f32 yaw_angle(u32 yaw_word) { return turn_angle(static_cast<f32>(kit::as_signed(yaw_word))); }

// The eight register arguments of a spawner and its stack words (at sp + 0, + 4, ...).
inline void piece_args(u32 a0, u32 a1, u32 a2, u32 a3, u32 t0, u32 t1, u32 t2, u32 t3,
                       std::initializer_list<u32> stack) {
  const int regs[] = {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
  const u32 values[] = {a0, a1, a2, a3, t0, t1, t2, t3};
  for (int i = 0; i < 8; ++i) kit::reg(regs[i]) = values[i];
  u32 at = kit::reg(R_SP);
  for (const u32 w : stack) {
    psp_store_u32(at, w);
    at += 4;
  }
}

// One more piece counted, whether or not the spawner made one.
inline void count_piece(u32 object) {
  psp_store_u16(object + MANAGED_OBJECT_HALF_58, (psp_load_u16(object + MANAGED_OBJECT_HALF_58) + 1) & 0xFFFF);
}

}  // namespace game::game_task

// The draw of a random angle: angle_from(v0) after it.
#define RANDOM_ANGLE(N) KIT_CALL_NOADDR_WITH(N, ::game::eboot::random16, psp_load_u32(WORK_AREA_PTR), ::game::game_task::EFFECT_RANDOM_STREAM);
