// The model engine's matrix arithmetic: 4 x 4 float matrices of four 16-byte rows in guest
// memory, row-vector convention (rows 0-2 the axes, row 3 the translation; A x B applies A
// first). Products are summed term by term in index order, each step rounded, as the guest
// computes them; sine and cosine come from the VFPU, which takes quarter turns. The VFPU work
// uses S000 and S010, so no caller keeps a value there across these helpers.
#pragma once

#include "game/kit/prelude.h"

#include <bit>

namespace game::eboot::model_math {

struct mat4 {
  f32 m[16];
  f32& at(u32 row, u32 col) { return m[4 * row + col]; }
  f32 at(u32 row, u32 col) const { return m[4 * row + col]; }
};

inline mat4 identity() {
  mat4 r{};
  r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
  return r;
}

// A 16-byte aligned access ignores the low four bits of the address, as the VFPU's quad moves do.
inline mat4 load(u32 address) {
  mat4 r;
  const u32 base = address & ~15u;
  for (u32 i = 0; i < 16; ++i) r.m[i] = psp_load_float(base + 4 * i);
  return r;
}
inline void store(u32 address, const mat4& a) {
  const u32 base = address & ~15u;
  for (u32 i = 0; i < 16; ++i) psp_store_float(base + 4 * i, a.m[i]);
}

inline mat4 mul(const mat4& a, const mat4& b) {
  mat4 r;
  for (u32 i = 0; i < 4; ++i) {
    for (u32 j = 0; j < 4; ++j) {
      f32 s = a.at(i, 0) * b.at(0, j);
      for (u32 k = 1; k < 4; ++k) s = s + a.at(i, k) * b.at(k, j);
      r.at(i, j) = s;
    }
  }
  return r;
}

// vcst.s S010, VFPU_2_PI; vmul.s S000, S000, S010; vsin.s / vcos.s S000.
constexpr u32 VFPU_S000 = 0x00, VFPU_S010 = 0x01;
constexpr u32 VFPU_SIN = 8, VFPU_COS = 9, VFPU_CST_2_PI = 5;
inline f32 trig(u32 op, f32 radians) {
  psp_vfpu_write_reg(VFPU_S000, std::bit_cast<u32>(radians));
  psp_vfpu_vcst(VFPU_S010, VFPU_CST_2_PI, 1);
  psp_vfpu_vmul(VFPU_S000, VFPU_S000, VFPU_S010, 1);
  psp_vfpu_vunary(op, VFPU_S000, VFPU_S000, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(VFPU_S000));
}
inline f32 sin(f32 radians) { return trig(VFPU_SIN, radians); }
inline f32 cos(f32 radians) { return trig(VFPU_COS, radians); }

// The three rotations of the model code, as 4 x 4 matrices (row-vector convention).
inline mat4 rot_x(f32 angle) {
  const f32 c = cos(angle), s = sin(angle);
  mat4 r = identity();
  r.at(1, 1) = c;
  r.at(1, 2) = s;
  r.at(2, 1) = -s;
  r.at(2, 2) = c;
  return r;
}
inline mat4 rot_y(f32 angle) {
  const f32 c = cos(angle), s = sin(angle);
  mat4 r = identity();
  r.at(0, 0) = c;
  r.at(0, 2) = -s;
  r.at(2, 0) = s;
  r.at(2, 2) = c;
  return r;
}
inline mat4 rot_z(f32 angle) {
  const f32 c = cos(angle), s = sin(angle);
  mat4 r = identity();
  r.at(0, 0) = c;
  r.at(0, 1) = s;
  r.at(1, 0) = -s;
  r.at(1, 1) = c;
  return r;
}

// The 3 x 3 part of a times r, fourth floats of rows 0-2 set to 0, row 3 kept.
inline mat4 rotate3(const mat4& a, const mat4& r) {
  mat4 out = a;
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) {
      f32 s = a.at(i, 0) * r.at(0, j);
      for (u32 k = 1; k < 3; ++k) s = s + a.at(i, k) * r.at(k, j);
      out.at(i, j) = s;
    }
    out.at(i, 3) = 0.0f;
  }
  return out;
}

inline mat4 scale(f32 x, f32 y, f32 z) {
  mat4 r = identity();
  r.at(0, 0) = x;
  r.at(1, 1) = y;
  r.at(2, 2) = z;
  return r;
}

}  // namespace game::eboot::model_math
