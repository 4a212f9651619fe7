// The screen projection that the target camera and the damage numbers share, on the VFPU as the
// mods do it: a point (x, y, z, 1) through a view matrix into eye coordinates, then through the
// PSP's fixed perspective (x 1.21521, y 2.14447, near 60) onto the 480 x 272 screen. It
// overwrites VFPU matrices 5 and 6 and nothing else. Only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include <bit>

namespace game::mods {

// VFPU register numbers: single S(m)(c)(r) is c | m << 2 | r << 5; column C(m)(c)0 the same
// number read as a column; row R(m)0(r) is 0x20 | m << 2 | r.
constexpr u32 vfpu_single(u32 m, u32 c, u32 r) { return c | m << 2 | r << 5; }
constexpr u32 vfpu_row(u32 m, u32 r) { return 0x20 | m << 2 | r; }
constexpr u32 VFPU_ZERO = 3, VFPU_ONE = 4, VFPU_MOV = 0;  // vunary operations
constexpr u32 VFPU_F2IN = 20;                              // vcvt: round to nearest, ties to even

// The view matrix's column 3 element, or 1.0, that the perspective quotient is offset by.
enum class projection_offset { one, eye_w };

struct screen_point {
  u32 sx;  // signed words
  u32 sy;
};

// Clears matrix 5 (vzero.q of its four columns).
inline void vfpu_clear_matrix5() {
  for (u32 c = 0; c < 4; ++c) psp_vfpu_vunary(VFPU_ZERO, vfpu_single(5, c, 0), vfpu_single(5, c, 0), 4);
}

// Projects C500 = (x, y, z, 1), already loaded, with the view matrix `view` (1 or 7).
//  e_r = sum over c of S(view)cr * v_c (vdot.q of its rows with C500) into R600;
//  c = M500 * e (vtfm4.q into R601) with S500 1.21521, S511 2.14447, S522 S532 -1, S523 -60;
//  sx = (c0 / c3 + k) * 0.5 * 480, sy = (k - c1 / c3) * 0.5 * 272, k = 1 or e3, each vf2in.s.
inline screen_point vfpu_project_c500(u32 view, projection_offset offset) {
  for (u32 r = 0; r < 4; ++r) psp_vfpu_vdot(vfpu_single(6, r, 0), vfpu_row(view, r), vfpu_single(5, 0, 0), 4);
  vfpu_clear_matrix5();
  psp_vfpu_write_reg(vfpu_single(5, 0, 0), 0x3F9B8C00);  // 1.2152099609375
  psp_vfpu_write_reg(vfpu_single(5, 1, 1), 0x40093EFF);  // 2.144469976425171
  psp_vfpu_set_single(vfpu_single(5, 2, 2), -1.0f);
  psp_vfpu_set_single(vfpu_single(5, 3, 2), -1.0f);
  psp_vfpu_set_single(vfpu_single(5, 2, 3), -60.0f);
  psp_vfpu_vtfm(vfpu_row(6, 1), vfpu_single(5, 0, 0), vfpu_row(6, 0), 4);
  // c0..c3 in S601, S611, S621, S631; the working values go to rows 2 and 3 of matrix 6.
  const u32 c0 = vfpu_single(6, 0, 1), c1 = vfpu_single(6, 1, 1), c3 = vfpu_single(6, 3, 1);
  const u32 qx = vfpu_single(6, 0, 2), qy = vfpu_single(6, 1, 2);
  const u32 k = offset == projection_offset::one ? vfpu_single(6, 0, 3) : vfpu_single(6, 3, 0);
  const u32 half = vfpu_single(6, 1, 3), width = vfpu_single(6, 2, 3), height = vfpu_single(6, 3, 3);
  if (offset == projection_offset::one) psp_vfpu_vunary(VFPU_ONE, k, k, 1);
  psp_vfpu_set_single(half, 0.5f);
  psp_vfpu_set_single(width, 480.0f);
  psp_vfpu_set_single(height, 272.0f);
  psp_vfpu_vdiv(qx, c0, c3, 1);
  psp_vfpu_vadd(qx, qx, k, 1);
  psp_vfpu_vmul(qx, qx, half, 1);
  psp_vfpu_vmul(qx, qx, width, 1);
  psp_vfpu_vcvt(VFPU_F2IN, qx, qx, 1, 0);
  psp_vfpu_vdiv(qy, c1, c3, 1);
  psp_vfpu_vsub(qy, k, qy, 1);
  psp_vfpu_vmul(qy, qy, half, 1);
  psp_vfpu_vmul(qy, qy, height, 1);
  psp_vfpu_vcvt(VFPU_F2IN, qy, qy, 1, 0);
  return {psp_vfpu_read_reg(qx), psp_vfpu_read_reg(qy)};
}

// Loads (x, y, z) from guest words and 1.0 into C500.
inline void vfpu_load_point_c500(u32 x_bits, u32 y_bits, u32 z_bits) {
  psp_vfpu_write_reg(vfpu_single(5, 0, 0), x_bits);
  psp_vfpu_write_reg(vfpu_single(5, 0, 1), y_bits);
  psp_vfpu_write_reg(vfpu_single(5, 0, 2), z_bits);
  psp_vfpu_vunary(VFPU_ONE, vfpu_single(5, 0, 3), vfpu_single(5, 0, 3), 1);
}

// sv.q / lv.q of column C000 at a guest address (the hooks keep the game's C000 in their frames).
inline void vfpu_save_c000(u32 address) { psp_vfpu_sv_q(0x00, address); }
inline void vfpu_restore_c000(u32 address) { psp_vfpu_lv_q(0x00, address); }

}  // namespace game::mods
