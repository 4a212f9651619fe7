// Native helpers for the game's scalar VFPU maths routines (the main executable's and the
// overlays' square roots, arc sines and arc tangents): single registers in and out, one vunary
// or vcst step through a scratch register, and the float bit tests they share. The scratch
// registers are guest state: each routine names the ones its guest code uses, so the VFPU bank
// is left as the guest left it. Only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include <bit>

namespace game::eboot::vfpu_scalar {

// vunary operation codes.
constexpr u32 VRCP = 5, VRSQ = 6, VSQRT = 7, VSIN = 8, VCOS = 9, VEXP2 = 10, VLOG2 = 11, VSAT0 = 12,
              VASIN = 17;
// vcvt codes.
constexpr u32 VI2F = 19, VF2ID = 22;
// vcst constant indices.
constexpr u32 VCST_SQRT_HALF = 3, VCST_1_PI = 6, VCST_PI_4 = 7, VCST_PI_2 = 8, VCST_PI = 9;

constexpr u32 F32_SIGN = 0x80000000u, F32_MAGNITUDE = 0x7FFFFFFFu, F32_INFINITY = 0x7F800000u;

inline f32 get(u32 r) { return std::bit_cast<f32>(psp_vfpu_read_reg(r)); }
inline void put(u32 r, f32 x) { psp_vfpu_write_reg(r, std::bit_cast<u32>(x)); }

// The single registers a routine computes in: `work` for its vunary and vsgn steps, `consts`
// for the constants it loads with vcst.
struct Scratch {
  u32 work;
  u32 consts;

  f32 unary(u32 op, f32 x) const {
    put(work, x);
    psp_vfpu_vunary(op, work, work, 1);
    return get(work);
  }
  f32 constant(u32 index) const {
    psp_vfpu_vcst(consts, index, 1);
    return get(consts);
  }
  f32 sgn(f32 x) const {
    put(work, x);
    psp_vfpu_vsgn(work, work, 1);
    return get(work);
  }
};

// Float bit tests and sign moves, as the guest's integer steps on the bits do them.
inline f32 magnitude(f32 x) { return std::bit_cast<f32>(std::bit_cast<u32>(x) & F32_MAGNITUDE); }
inline f32 with_sign_of(f32 x, f32 sign) {
  return std::bit_cast<f32>((std::bit_cast<u32>(x) & F32_MAGNITUDE) | (std::bit_cast<u32>(sign) & F32_SIGN));
}
inline bool is_nan(f32 x) { return x != x; }
inline bool is_infinite(f32 x) { return (std::bit_cast<u32>(x) & F32_MAGNITUDE) == F32_INFINITY; }

// The arc tangent of y / x in quarter turns, for finite y other than zero and x not NaN: the
// arc sine of t / sqrt(1 + t^2) below one, else one less the arc sine of sqrt(1 - t^2/(1 + t^2)).
inline f32 quarter_turns(const Scratch& v, f32 y, f32 x) {
  const f32 t = y / x;
  f32 u = 1.0f;  // x zero
  if (x == 0.0f) {
  } else if (magnitude(t) < 1.0f) {
    u = magnitude(v.unary(VASIN, t * v.unary(VRSQ, 1.0f + t * t)));
  } else {
    const f32 tt = t * t;
    const f32 share = tt / (1.0f + tt);
    // A quotient so large that t² overflows leaves share NaN; its angle is a quarter turn.
    if (!is_nan(share)) u = 1.0f - v.unary(VASIN, v.unary(VSQRT, v.unary(VSAT0, 1.0f - share)));
  }
  if (x < 0.0f) u = 2.0f - magnitude(u);
  return u;
}

// atan2(y, x) in radians, -π to π, with the special values of the overlay's VFPU arc tangent:
// NaN in gives NaN, infinities their octant, y = 0 gives 0 or π by the sign of x.
inline f32 atan2_radians(const Scratch& v, f32 y, f32 x) {
  if (is_nan(y) || is_nan(x)) return y + x;
  if (is_infinite(y) && is_infinite(x)) return with_sign_of(v.constant(VCST_PI_4) * (x > 0.0f ? 1.0f : 3.0f), y);
  if (is_infinite(y)) return with_sign_of(v.constant(VCST_PI_2), y);
  if (is_infinite(x)) return x > 0.0f ? 0.0f : with_sign_of(v.constant(VCST_PI), y);
  if (y == 0.0f) return x < 0.0f ? v.constant(VCST_PI) : 0.0f;
  return magnitude(quarter_turns(v, y, x)) * v.sgn(y) * v.constant(VCST_PI_2);
}

}  // namespace game::eboot::vfpu_scalar
