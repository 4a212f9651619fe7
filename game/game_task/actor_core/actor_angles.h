// The actor core's ground angles: atan2 from the VFPU's quarter-turn arc sine (the case order of
// the yaw between two points) and the conversion of radians to the 16-bit angle unit.
// They use guest VFPU register S000 as the guest code does, so callers keep no value there.
#pragma once

#include "game/kit/prelude.h"

#include <bit>

namespace game::game_task::actor_angle {

constexpr u32 VRCP = 5, VRSQ = 6, VSQRT = 7, VSAT0 = 12, VSAT1 = 13, VASIN = 17;  // vunary codes
constexpr f32 PI = std::bit_cast<f32>(0x40490FDBu);
constexpr f32 HALF_PI = std::bit_cast<f32>(0x3FC90FDBu);
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 INFINITY_F32 = std::bit_cast<f32>(0x7F800000u);

inline f32 unary(u32 op, f32 x) {
  psp_vfpu_write_reg(0, std::bit_cast<u32>(x));
  psp_vfpu_vunary(op, 0, 0, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(0));
}
inline f32 sign(f32 x) {
  psp_vfpu_write_reg(0, std::bit_cast<u32>(x));
  psp_vfpu_vsgn(0, 0, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(0));
}
inline f32 magnitude(f32 x) { return std::bit_cast<f32>(std::bit_cast<u32>(x) & 0x7FFFFFFFu); }
inline bool infinite(f32 x) { return magnitude(x) == INFINITY_F32; }

// atan2(y, x) in radians, (-pi, pi]: y = 0 (either zero) gives 0 for x >= 0 and pi for x < 0.
inline f32 atan2(f32 y, f32 x) {
  if (y == 0.0f) return x >= 0.0f ? 0.0f : PI;
  const f32 t = y * unary(VRCP, x);
  f32 u;
  if (infinite(t)) {
    u = sign(y);
  } else {
    const f32 tt = t * t;
    if (infinite(tt)) return sign(y) * HALF_PI;
    if (magnitude(t) < 1.0f) {
      u = unary(VASIN, t * unary(VRSQ, tt + 1.0f));
    } else {
      const f32 c = unary(VSAT0, 1.0f - tt * unary(VRCP, tt + 1.0f));
      u = 1.0f - unary(VASIN, unary(VSQRT, c));
    }
  }
  if (x < 0.0f) u = 2.0f - magnitude(u);
  return magnitude(u) * sign(y) * HALF_PI;
}

// trunc(theta x 65536 / 2 pi + 0.5): the angle in 65,536ths of a turn (not yet kept to 16 bits).
inline u32 angle_units(f32 theta) { return kit::trunc_w(theta * 65536.0f / TWO_PI + 0.5f); }

}  // namespace game::game_task::actor_angle
