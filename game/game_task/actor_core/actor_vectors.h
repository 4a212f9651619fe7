// Vector steps of the actor core as the game's code does them: 16-byte groups, the VFPU's square
// root and its quarter-turn sine and cosine.
#pragma once

#include <bit>

#include "game/kit/prelude.h"
#include "game_records/eboot/vec4.h"

namespace game::game_task::vec {

constexpr f32 ANGLE_UNIT = std::bit_cast<f32>(0x38C90FDBu);   // 2 pi / 65536
constexpr f32 TWO_OVER_PI = std::bit_cast<f32>(0x3F22F983u);

struct Vec3 {
  f32 x, y, z;
};

inline Vec3 load3(u32 a) { return {psp_load_float(a), psp_load_float(a + VEC4_Y), psp_load_float(a + VEC4_Z)}; }
inline void store3(u32 a, Vec3 v) {
  psp_store_float(a, v.x);
  psp_store_float(a + VEC4_Y, v.y);
  psp_store_float(a + VEC4_Z, v.z);
}
inline Vec3 sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline f32 dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// One scalar VFPU operation on S000 (vunary codes: 7 sqrt, 8 sin, 9 cos of quarter turns).
inline f32 vfpu1(u32 op, f32 x) {
  psp_vfpu_write_reg(0, std::bit_cast<u32>(x));
  psp_vfpu_vunary(op, 0, 0, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(0));
}
inline f32 vsqrt(f32 x) { return vfpu1(7, x); }
inline f32 fsqrt(f32 x) { return __builtin_sqrtf(x); }  // sqrt.s
inline f32 fabs(f32 x) { return std::bit_cast<f32>(std::bit_cast<u32>(x) & 0x7FFFFFFFu); }  // abs.s
inline f32 vsin(f32 radians) { return vfpu1(8, radians * TWO_OVER_PI); }
inline f32 vcos(f32 radians) { return vfpu1(9, radians * TWO_OVER_PI); }

// The length of a - b over x, y, z.
inline f32 distance(Vec3 a, Vec3 b) {
  const Vec3 d = sub(a, b);
  return vsqrt(dot(d, d));
}

// A 16-bit angle (the low half of the word) in radians.
inline f32 angle_radians(u32 angle) { return static_cast<f32>(static_cast<s32>(angle & 0xFFFF)) * ANGLE_UNIT; }

}  // namespace game::game_task::vec
