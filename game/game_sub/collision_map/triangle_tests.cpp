// The walks' working copy of a polygon and the basic tests on it: point in triangle, segment
// across a plane, point to segment; and the 2 x 2 block of contact cells around a point.
// Leaves that keep no state; game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_sub/collision_map/shape_math.h"

namespace game::game_sub {
namespace {

using shape_math::Vec;
namespace sm = shape_math;

constexpr f32 NEAR_ZERO_SQUARED = 0.001f;
// The search block of the current walk.

Vec load3(u32 a, f32 w) { return {psp_load_float(a), psp_load_float(a + 4), psp_load_float(a + 8), w}; }

}  // namespace

// 0x09c3c100 collision_poly_expand: a0 the CollisionTriangle, a1 the CollisionPolygon: the
// bytes and flags, the vertices (w 1.0), the normal (w 0.0) and d; bytes +4 to +15 untouched.
KIT_BODY(collision_poly_expand) {
  KIT_ENTER(collision_poly_expand);
  const u32 t = kit::reg(R_A0), p = kit::reg(R_A1);
  psp_store_u8(t, psp_load_u8(p));
  psp_store_u8(t + 1, psp_load_u8(p + 1));
  psp_store_u16(t + 2, psp_load_u16(p + 2));
  for (u32 i = 0; i < 3; ++i) sm::store(t + COLLISION_TRIANGLE_V0 + 16 * i, load3(p + COLLISION_POLYGON_V0 + 12 * i, 1.0f));
  sm::store(t + COLLISION_TRIANGLE_N, load3(p + COLLISION_POLYGON_NORMAL, 0.0f));
  psp_store_u32(t + COLLISION_TRIANGLE_D, psp_load_u32(p + COLLISION_POLYGON_D));
  KIT_RETURN();
}

// 0x09c3bef0 collision_point_in_triangle: a1 a point in the plane, a2 the triangle vectors
// (V0, V1, V2, N); v0 1 inside or on the border: no edge normal faces away from N.
KIT_BODY(collision_point_in_triangle) {
  KIT_ENTER(collision_point_in_triangle);
  const Vec x = sm::load(kit::reg(R_A1));
  const u32 tv = kit::reg(R_A2);
  const Vec v[3] = {sm::load(tv), sm::load(tv + 16), sm::load(tv + 32)};
  const Vec n = sm::load(tv + 48);
  kit::reg(R_V0) = 1;
  for (u32 e = 0; e < 3; ++e) {
    const Vec& a = v[e];
    const Vec& b = v[(e + 1) % 3];
    const Vec c = sm::normalise(sm::with_w(sm::cross(sm::sub(x, b), sm::sub(a, b)), 0.0f));
    if (sm::dot(c, n) < 0.0f) {
      kit::reg(R_V0) = 0;
      break;
    }
  }
  KIT_RETURN();
}

// 0x09c3bd98 collision_segment_plane_cross: a1 P, a2 Q, a3 the plane normal, t0 a point of the
// plane, t1 out; v0 1 when P and Q lie on different sides (0.0 is the front), the crossing point
// written.
KIT_BODY(collision_segment_plane_cross) {
  KIT_ENTER(collision_segment_plane_cross);
  const Vec p = sm::load(kit::reg(R_A1)), q = sm::load(kit::reg(R_A2)), n = sm::load(kit::reg(R_A3)),
            v = sm::load(kit::reg(R_T0));
  const f32 dq = sm::dot(sm::sub(q, v), n);
  const f32 dp = sm::dot(sm::sub(p, v), n);
  const bool q_front = !(dq < 0.0f) && dq == dq;
  const bool p_front = !(dp < 0.0f) && dp == dp;
  kit::reg(R_V0) = 0;
  if (q_front != p_front) {
    const Vec d = sm::sub(p, q);
    const f32 den = sm::dot(d, n);
    if (den != 0.0f) {
      const f32 t = -kit::div_s(dp, den);
      sm::store(kit::reg(R_T1), sm::add(p, sm::scale(d, t)));
      kit::reg(R_V0) = 1;
    }
  }
  KIT_RETURN();
}

// 0x09c35790 point_segment_distance: a0 out (the closest point), a1 P, a2 Q, a3 X; f0 the
// distance from X to the closest point of the segment PQ.
KIT_BODY(point_segment_distance) {
  KIT_ENTER(point_segment_distance);
  const Vec p = sm::load(kit::reg(R_A1)), q = sm::load(kit::reg(R_A2)), x = sm::load(kit::reg(R_A3));
  const Vec d = sm::sub(q, p);
  const f32 l2 = sm::dot(d, d);
  Vec closest = p;
  if (!(l2 < NEAR_ZERO_SQUARED)) {
    const f32 t = kit::div_s(sm::dot(sm::sub(x, p), d), l2);
    if (t <= 0.0f) {
      closest = p;
    } else if (t < 1.0f) {
      closest = sm::add(p, sm::scale(d, t));
    } else {
      closest = q;
    }
  }
  sm::store(kit::reg(R_A0), closest);
  guest_regs.f[0] = sm::length(sm::sub(x, closest));
  KIT_RETURN();
}

// 0x09c3b4c0 collision_cells_near_point: a0 map, a1 a point inside the contact grid: the search
// block is the point's cell and, per axis, its neighbour on the nearer border's side.
KIT_BODY(collision_cells_near_point) {
  KIT_ENTER(collision_cells_near_point);
  const u32 map = kit::reg(R_A0);
  const u32 grid = psp_load_u32(map + COLLISION_MAP_CONTACT_GRID);
  for (u32 axis = 0; axis < 2; ++axis) {
    const f32 coordinate = psp_load_float(kit::reg(R_A1) + 8 * axis);
    const u32 size = psp_load_u32(grid + COLLISION_GRID_CELL_X + 4 * axis);
    const u32 count = psp_load_u32(grid + COLLISION_GRID_COUNT_X + 4 * axis);
    const f32 inverse = psp_load_float(map + COLLISION_MAP_CONTACT_INV_X + 4 * axis);
    const u32 i = kit::sext16(kit::trunc_w(coordinate * inverse));
    const f32 centre = static_cast<f32>(i * size + (size >> 1));
    u32 first, last;
    if (coordinate < centre) {
      first = kit::as_signed(i) > 0 ? i - 1 : 0;
      last = kit::as_signed(i) > 0 ? i : 0;
    } else {
      first = i;
      last = i + 1;
    }
    psp_store_u8(map + COLLISION_MAP_BLOCK + axis, first);
    psp_store_u8(map + COLLISION_MAP_BLOCK + 2 + axis, last);
    if ((last & 0xFF) >= count - 1) psp_store_u8(map + COLLISION_MAP_BLOCK + 2 + axis, count - 1);
  }
  KIT_RETURN();
}

}  // namespace game::game_sub
