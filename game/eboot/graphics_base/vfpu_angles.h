// Arc tangents as the game computes them on the VFPU (its quarter-turn arc sine and square
// root), and the 16-bit headings (65,536 units a turn) made from them.
#pragma once

#include <bit>

#include "game/kit/prelude.h"

namespace game::eboot::vfpu_angle {

inline f32 vunary(u32 op, f32 x) {
  psp_vfpu_write_reg(0, std::bit_cast<u32>(x));
  psp_vfpu_vunary(op, 0, 0, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(0));
}

// atan2(a, b) from the VFPU's quarter-turn arc sine, between -pi and pi: a = 0 gives 0 for b >= 0
// and pi for b < 0; b = 0 gives +-pi/2 by the sign of a.
inline f32 atan2_quarter(f32 a, f32 b) {
  constexpr u32 VSQRT = 7, VASIN = 17;
  constexpr f32 HALF_PI = std::bit_cast<f32>(0x3FC90FDBu);
  constexpr f32 PI = std::bit_cast<f32>(0x40490FDBu);
  if (a == 0.0f) return b >= 0.0f ? 0.0f : PI;
  const f32 sign = a > 0.0f ? 1.0f : -1.0f;
  const f32 t = a / b;
  const f32 tt = t * t;
  if (b == 0.0f || tt == std::bit_cast<f32>(0x7F800000u)) return sign * HALF_PI;
  f32 q;
  if (t < 1.0f && t > -1.0f) {
    q = vunary(VASIN, t / vunary(VSQRT, 1.0f + tt));
  } else {
    f32 x = vunary(VSQRT, 1.0f / (1.0f + tt));
    x = x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
    q = 1.0f - vunary(VASIN, x);
  }
  f32 m = q < 0.0f ? -q : q;
  if (b < 0.0f) m = 2.0f - m;
  return m * sign * HALF_PI;
}

// (int)(theta x 65536 / 2 pi + 0.5), the low 16 bits.
inline u32 angle16(f32 theta) { return kit::trunc_w(theta * 65536.0f / 6.2831855f + 0.5f) & 0xFFFF; }

}  // namespace game::eboot::vfpu_angle
