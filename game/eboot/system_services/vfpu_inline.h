// The game's inline VFPU idioms that several functions of the system core share: one scalar
// operation on S000, the arc-sine based atan2 (the controller's stick angle, the camera tilt) and
// the distance of two points.
// They work on guest VFPU register S000 like the guest code does, so callers must not keep a
// value there across them.
#pragma once

#include "game/kit/prelude.h"

#include <bit>

namespace game::eboot::vfpu_inline {

constexpr u32 VRCP = 5, VRSQ = 6, VSQRT = 7, VSIN = 8, VCOS = 9, VSAT0 = 12, VASIN = 17;  // vunary codes
constexpr f32 PI = std::bit_cast<f32>(0x40490FDBu);
constexpr f32 HALF_PI = std::bit_cast<f32>(0x3FC90FDBu);

// One scalar VFPU operation on S000.
inline f32 unary(u32 op, f32 x) {
  psp_vfpu_write_reg(0, std::bit_cast<u32>(x));
  psp_vfpu_vunary(op, 0, 0, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(0));
}

inline f32 sign(f32 x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }

// atan2(y, x) in radians, (-pi, pi], from quarter turns of the VFPU's arc sine; x and y not
// both 0.
inline f32 atan2(f32 y, f32 x) {
  if (y == 0.0f) return x >= 0.0f ? 0.0f : PI;
  const f32 t = y * unary(VRCP, x);
  f32 quarter;
  if (x == 0.0f) {
    quarter = sign(y);
  } else if (t < 1.0f && t > -1.0f) {
    const f32 tt = t * t;
    quarter = unary(VASIN, t * unary(VRCP, unary(VSQRT, 1.0f + tt)));
  } else {
    const f32 tt = t * t;
    quarter = 1.0f - unary(VASIN, unary(VSQRT, unary(VSAT0, 1.0f - tt / (1.0f + tt))));
  }
  f32 q = quarter < 0.0f ? -quarter : quarter;
  if (x < 0.0f) q = 2.0f - q;
  return q * sign(y) * HALF_PI;
}

// The distance between the points at guest addresses a and b (x, y, z): vsub.t, vdot.t and
// vsqrt.s on C000, C010 and S020.
inline f32 distance(u32 a, u32 b) {
  for (u32 i = 0; i < 3; ++i) {
    psp_vfpu_write_reg(0x00 + 0x20 * i, psp_load_u32(a + 4 * i));
    psp_vfpu_write_reg(0x01 + 0x20 * i, psp_load_u32(b + 4 * i));
  }
  psp_vfpu_vsub(0x00, 0x00, 0x01, 3);
  psp_vfpu_vdot(0x02, 0x00, 0x00, 3);
  psp_vfpu_vunary(VSQRT, 0x02, 0x02, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(0x02));
}

}  // namespace game::eboot::vfpu_inline
