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

}  // namespace game::eboot::vfpu_scalar
