// The game's VFPU maths leaves (arc sine, arc cosine, arc tangent, floor, power, four-float
// vectors and quaternions), the FPU control swap and the placement operators of its heap-managed
// classes. The transcendental steps run on the VFPU helpers, whose precision the results keep;
// the scalar routines pass f12/f13 in and f0 out through a 16-byte stack frame as the guest does.
// The routines use VFPU matrices 0-2; no caller keeps a value there across them.
#include "game/kit/prelude.h"

#include <bit>

#include "game/eboot/system_services/vfpu_scalar.h"

namespace game::eboot {
namespace {

using namespace vfpu_scalar;

// Registers (number = column + 4 x matrix + 32 x row): S0c0 row 0 of column c of matrix 0;
// Cm00 column 0 of matrix m as a vector; Mm00 matrix m.
constexpr u32 S000 = 0x00, S010 = 0x01, S020 = 0x02, S030 = 0x03, S003 = 0x60;
constexpr u32 C000 = 0x00, C100 = 0x04;
constexpr u32 M000 = 0x00, M100 = 0x04, M200 = 0x08;
constexpr u32 ROW = 0x20;

// The scalar steps work in S000 and load their constants into S030.
constexpr Scratch V{S000, S030};

// f12 into S000 through the frame's first word, the result back to f0 the same way.
void scalar_in(f32 x) {
  kit::frame_open(16);
  psp_store_float(kit::reg(R_SP), x);
  psp_vfpu_lv_s(S000, kit::reg(R_SP));
}
void scalar_out(f32 x) {
  put(S000, x);
  psp_vfpu_sv_s(S000, kit::reg(R_SP));
  guest_regs.f[0] = psp_load_float(kit::reg(R_SP));
  kit::frame_close(16);
}

// |x| < √½, the split point between the direct arc sine and the one through √(1 − x²).
bool below_split(f32 x) { return magnitude(x) < V.constant(VCST_SQRT_HALF); }
// 1 − A(√(1 − x²)) with 1 − x² clamped to [0, 1]: the arc sine of |x| in quarter turns.
f32 far_quarter(f32 x) { return 1.0f - V.unary(VASIN, V.unary(VSQRT, V.unary(VSAT0, 1.0f - x * x))); }

}  // namespace

// 0x08897290 placement_new: a0 = size (ignored), a1 = storage.
KIT_BODY(placement_new) {
  KIT_ENTER(placement_new);
  kit::reg(R_V0) = kit::reg(R_A1);
  KIT_RETURN();
}

// 0x08897298 noop_call: the heap-managed classes' operator delete; the owner frees the memory.
KIT_BODY(noop_call) {
  KIT_ENTER(noop_call);
  KIT_RETURN();
}

// 0x08897bc0 fpu_control_swap: a0 = the new FPU control word; v0 = the previous one.
KIT_BODY(fpu_control_swap) {
  KIT_ENTER(fpu_control_swap);
  kit::reg(R_V0) = guest_regs.fcr31;
  guest_regs.fcr31 = kit::reg(R_A0);
  KIT_RETURN();
}

// 0x08897bd8 vec4_add: a0 = a1 + a2, four floats; v0 = a0.
KIT_BODY(vec4_add) {
  KIT_ENTER(vec4_add);
  psp_vfpu_lv_q(C000, kit::reg(R_A1));
  psp_vfpu_lv_q(C100, kit::reg(R_A2));
  psp_vfpu_vadd(C000, C000, C100, 4);
  psp_vfpu_sv_q(C000, kit::reg(R_A0));
  kit::reg(R_V0) = kit::reg(R_A0);
  KIT_RETURN();
}

// 0x08897bf4 acosf_vfpu: f0 = arc cosine of f12, 0 or π beyond ±1.
KIT_BODY(acosf_vfpu) {
  KIT_ENTER(acosf_vfpu);
  const f32 x = guest_regs.f[12];
  scalar_in(x);
  const f32 r = below_split(x) ? V.unary(VASIN, x) : far_quarter(x) * V.sgn(x);
  scalar_out((1.0f - r) * V.constant(VCST_PI_2));
  KIT_RETURN();
}

// 0x08897c50 asinf_vfpu: f0 = arc sine of f12, ±π/2 beyond ±1.
KIT_BODY(asinf_vfpu) {
  KIT_ENTER(asinf_vfpu);
  const f32 x = guest_regs.f[12];
  scalar_in(x);
  if (below_split(x)) {
    scalar_out(V.unary(VASIN, x) * V.constant(VCST_PI_2));
  } else {
    scalar_out(far_quarter(x) * (V.constant(VCST_PI_2) * V.sgn(x)));
  }
  KIT_RETURN();
}

// 0x08897ca8 atanf_vfpu: f0 = arc tangent of f12. For |x| >= 1 the guest meets an instruction
// that has no translation (its 1 - u step); this body computes it as the arc sine of
// √(1 − u) = cos(atan x) and so returns the arc tangent there too, π/2 · sgn(x) for infinities.
KIT_BODY(atanf_vfpu) {
  KIT_ENTER(atanf_vfpu);
  const f32 x = guest_regs.f[12];
  scalar_in(x);
  if (x != x) {
    scalar_out(x * 1.0f);
  } else if (magnitude(x) < 1.0f) {
    const f32 xx = x * x;
    scalar_out(V.unary(VASIN, x * V.unary(VRSQ, xx + 1.0f)) * V.constant(VCST_PI_2));
  } else {
    const f32 xx = x * x;
    put(S010, xx + 1.0f);
    psp_vfpu_vunary(VRCP, S010, S010, 1);
    const f32 u = xx * get(S010);
    const f32 v = V.sgn(x);
    const bool special = u != u || magnitude(u) == std::bit_cast<f32>(0x7F800000u);
    if (special) {
      scalar_out(V.constant(VCST_PI_2) * v);
    } else {
      const f32 quarter = 1.0f - V.unary(VASIN, V.unary(VSQRT, V.unary(VSAT0, 1.0f - u)));
      scalar_out(quarter * (V.constant(VCST_PI_2) * v));
    }
  }
  KIT_RETURN();
}

// 0x08897d28 floorf_vfpu: f12 to a word rounding down (saturating, NaN 0x7FFFFFFF), then back.
KIT_BODY(floorf_vfpu) {
  KIT_ENTER(floorf_vfpu);
  scalar_in(guest_regs.f[12]);
  psp_vfpu_vcvt(VF2ID, S000, S000, 1, 0);
  psp_vfpu_vcvt(VI2F, S000, S000, 1, 0);
  scalar_out(get(S000));
  KIT_RETURN();
}

// 0x08897d4c powf_vfpu: f0 = 2^(log2(f12) · f13).
KIT_BODY(powf_vfpu) {
  KIT_ENTER(powf_vfpu);
  const f32 y = guest_regs.f[13];
  scalar_in(guest_regs.f[12]);
  const f32 t = V.unary(VLOG2, get(S000)) * y;
  scalar_out(V.unary(VEXP2, t));
  KIT_RETURN();
}

// 0x08897d7c quat_to_matrix: a0 = the column-major matrix of the quaternion (x, y, z, w) at a1,
// the product of its two quaternion-product matrices with the last row and column of the
// identity. v0 = a0.
KIT_BODY(quat_to_matrix) {
  KIT_ENTER(quat_to_matrix);
  const u32 q = kit::reg(R_A1) & ~15u;
  const f32 x = psp_load_float(q), y = psp_load_float(q + 4), z = psp_load_float(q + 8),
            w = psp_load_float(q + 12);
  // The first matrix's columns go in as the rows of matrix 1, the second's as the columns of
  // matrix 2: the VFPU product (the transpose of its first operand times its second) then
  // multiplies the first by the second.
  const f32 first[4][4] = {{w, z, -y, -x}, {-z, w, x, -y}, {y, -x, w, -z}, {x, y, z, w}};
  const f32 second[4][4] = {{w, z, -y, x}, {-z, w, x, y}, {y, -x, w, z}, {-x, -y, -z, w}};
  for (u32 c = 0; c < 4; ++c) {
    for (u32 r = 0; r < 4; ++r) {
      put(M100 + r + ROW * c, first[c][r]);
      put(M200 + c + ROW * r, second[c][r]);
    }
  }
  psp_vfpu_vmmul(M000, M100, M200, 4);
  for (u32 i = 0; i < 3; ++i) {
    put(S030 + ROW * i, 0.0f);  // last column
    put(S003 + i, 0.0f);        // last row
  }
  put(S003 + 3, 1.0f);
  for (u32 c = 0; c < 4; ++c) psp_vfpu_sv_q(C000 + c, kit::reg(R_A0) + 16 * c);
  kit::reg(R_V0) = kit::reg(R_A0);
  KIT_RETURN();
}

// 0x08897de0 quat_from_axis_angle: a0 = (axis · sin(θ/2) / |axis|, cos(θ/2)) for the axis at a1
// and θ = f12 radians. v0 = a0.
KIT_BODY(quat_from_axis_angle) {
  KIT_ENTER(quat_from_axis_angle);
  psp_vfpu_lv_q(C100, kit::reg(R_A1));
  psp_vfpu_vdot(S010, C100, C100, 3);
  const f32 h = guest_regs.f[12] * V.constant(VCST_1_PI);
  const f32 c = V.unary(VCOS, h);
  const f32 s = V.unary(VSIN, h);
  put(S020, V.unary(VRSQ, get(S010)) * s);
  psp_vfpu_vscl(C000, C100, S020, 3);
  put(S003, c);
  psp_vfpu_sv_q(C000, kit::reg(R_A0));
  kit::reg(R_V0) = kit::reg(R_A0);
  KIT_RETURN();
}

}  // namespace game::eboot
