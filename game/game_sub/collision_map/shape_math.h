// Vector arithmetic of the collision shape tests as the game does it: vec4 records on 16-byte
// boundaries (the vector loads and stores ignore the low four bits of an address), x, y and z
// computed, the fourth word carried from the first operand; dot products, square roots and
// reciprocal square roots on the vector unit.
#pragma once

#include "game/kit/prelude.h"

#include <bit>

#include "game/eboot/system_services/vfpu_inline.h"

namespace game::game_sub::shape_math {

constexpr f32 NEAR_ZERO = 0.001f;
constexpr u32 VSAT1 = 13;  // clamp to [-1, 1]

struct Vec {
  f32 x, y, z, w;
};

inline u32 quad(u32 address) { return address & ~15u; }
inline Vec load(u32 address) {
  const u32 a = quad(address);
  return {psp_load_float(a), psp_load_float(a + 4), psp_load_float(a + 8), psp_load_float(a + 12)};
}
inline void store(u32 address, const Vec& v) {
  const u32 a = quad(address);
  psp_store_float(a, v.x);
  psp_store_float(a + 4, v.y);
  psp_store_float(a + 8, v.z);
  psp_store_float(a + 12, v.w);
}
// Whole words, so NaN patterns and the fourth word pass unchanged.
inline void copy(u32 to, u32 from) {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(quad(to) + k, psp_load_u32(quad(from) + k));
}
inline Vec add(const Vec& a, const Vec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w}; }
inline Vec sub(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w}; }
inline Vec scale(const Vec& a, f32 k) { return {a.x * k, a.y * k, a.z * k, a.w}; }
inline Vec with_w(Vec a, f32 w) {
  a.w = w;
  return a;
}
// vdot.t on the vector unit.
inline f32 dot(const Vec& a, const Vec& b) {
  const f32 av[3] = {a.x, a.y, a.z}, bv[3] = {b.x, b.y, b.z};
  for (u32 i = 0; i < 3; ++i) {
    psp_vfpu_write_reg(0x00 + 0x20 * i, std::bit_cast<u32>(av[i]));
    psp_vfpu_write_reg(0x01 + 0x20 * i, std::bit_cast<u32>(bv[i]));
  }
  psp_vfpu_vdot(0x02, 0x00, 0x01, 3);
  return std::bit_cast<f32>(psp_vfpu_read_reg(0x02));
}
inline f32 vsqrt(f32 x) { return eboot::vfpu_inline::unary(eboot::vfpu_inline::VSQRT, x); }
inline f32 length(const Vec& a) { return vsqrt(dot(a, a)); }
// a x b (vcrsp.t), with the fourth word of a.
inline Vec cross(const Vec& a, const Vec& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, a.w};
}
// v / |v| by the reciprocal square root, each component clamped to [-1, 1]; zero stays zero.
inline Vec normalise(const Vec& v) {
  const f32 q = dot(v, v);
  if (q == 0.0f) return {0.0f, 0.0f, 0.0f, v.w};
  const f32 r = eboot::vfpu_inline::unary(eboot::vfpu_inline::VRSQ, q);
  return {eboot::vfpu_inline::unary(VSAT1, v.x * r), eboot::vfpu_inline::unary(VSAT1, v.y * r),
          eboot::vfpu_inline::unary(VSAT1, v.z * r), v.w};
}
inline f32 abs(f32 x) { return x < 0.0f ? -x : x; }

}  // namespace game::game_sub::shape_math
