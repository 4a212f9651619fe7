// The ground queries' test of one polygon of a ground cell: an upward face whose x/z
// projection holds the point with the winding its orientation expects, and its plane height at
// the point. Shared by the floor-height queries and the floor slope slide.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_sub/collision_map/collision_map.h"

namespace game::game_sub::floor_accept {

// The 2D points V0, V1, V2 and Q ({x, z, 0, 0}) at +0, +16, +32, +48 of the caller's frame.
constexpr u32 V0 = 0, V1 = 16, V2 = 32, Q = 48;

inline void store_point_2d(u32 slot, u32 source) {
  psp_store_float(slot, psp_load_float(source));
  psp_store_float(slot + 4, psp_load_float(source + 8));
  psp_store_float(slot + 8, 0.0f);
  psp_store_float(slot + 12, 0.0f);
}

// Height of the polygon's plane at the point's x and z.
inline f32 plane_height(u32 polygon, u32 point) {
  const f32 s = psp_load_float(point + 8) * psp_load_float(polygon + COLLISION_POLYGON_NORMAL + 8) +
                psp_load_float(point) * psp_load_float(polygon + COLLISION_POLYGON_NORMAL);
  const f32 t = psp_load_float(polygon + COLLISION_POLYGON_D) + s;
  return kit::div_s(-t, psp_load_float(polygon + COLLISION_POLYGON_NORMAL + 4));
}

// The answer the point-in-triangle test must give for an orientation: 1 up to a truncated 0,
// 2 from 1 on.
inline u32 expected_side(f32 orientation) { return kit::as_signed(kit::trunc_w(orientation)) <= 0 ? 1 : 2; }

}  // namespace game::game_sub::floor_accept

// The test on the polygon in s4, with Q already in the frame: a face whose normal's y passes
// FACING (an ordered comparison, so NaN fails) and whose x/z projection holds Q. Leaves the
// orientation in f20 and v0 1 for an accepted polygon. N numbers the calls.
#define FLOOR_ACCEPT(N) FLOOR_HOLDS(N, > 0.0f)
#define FLOOR_HOLDS(N, FACING)                                                                           \
  kit::reg(R_V0) = 0;                                                                                    \
  if (psp_load_float(kit::reg(R_S4) + COLLISION_POLYGON_NORMAL + 4) FACING) {                           \
    ::game::game_sub::floor_accept::store_point_2d(kit::reg(R_SP) + ::game::game_sub::floor_accept::V0,  \
                                                   kit::reg(R_S4) + COLLISION_POLYGON_V0);               \
    ::game::game_sub::floor_accept::store_point_2d(kit::reg(R_SP) + ::game::game_sub::floor_accept::V1,  \
                                                   kit::reg(R_S4) + COLLISION_POLYGON_V1);               \
    ::game::game_sub::floor_accept::store_point_2d(kit::reg(R_SP) + ::game::game_sub::floor_accept::V2,  \
                                                   kit::reg(R_S4) + COLLISION_POLYGON_V2);               \
    kit::reg(R_A0) = kit::reg(R_SP) + ::game::game_sub::floor_accept::V0;                                \
    kit::reg(R_A1) = kit::reg(R_SP) + ::game::game_sub::floor_accept::V1;                                \
    kit::reg(R_A2) = kit::reg(R_SP) + ::game::game_sub::floor_accept::V2;                                \
    KIT_CALL_NOADDR(N##1, collision_cross_xz);                                                           \
    guest_regs.f[20] = guest_regs.f[0];                                                                  \
    guest_regs.f[12] = guest_regs.f[0];                                                                  \
    kit::reg(R_A0) = kit::reg(R_SP) + ::game::game_sub::floor_accept::V0;                                \
    kit::reg(R_A1) = kit::reg(R_SP) + ::game::game_sub::floor_accept::V1;                                \
    kit::reg(R_A2) = kit::reg(R_SP) + ::game::game_sub::floor_accept::V2;                                \
    kit::reg(R_A3) = kit::reg(R_SP) + ::game::game_sub::floor_accept::Q;                                 \
    KIT_CALL_NOADDR(N##2, collision_point_in_triangle_xz);                                               \
    kit::reg(R_V0) &= 0xFF;                                                                              \
    kit::reg(R_V0) = kit::reg(R_V0) != 0 &&                                                              \
                             kit::reg(R_V0) == ::game::game_sub::floor_accept::expected_side(guest_regs.f[20]) \
                         ? 1                                                                             \
                         : 0;                                                                            \
  }
