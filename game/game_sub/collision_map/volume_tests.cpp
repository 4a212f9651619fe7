// Stand-alone placement tests (a point in an upright cylinder or a wall slab, a segment against
// a plane) and the push-back distance of a probe moved through the walls. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/collision_map/shape_math.h"

namespace game::game_sub {
namespace {

using shape_math::Vec;
namespace sm = shape_math;

constexpr u32 SEGMENT_REACH = 32;  // f32 of the segment record after its two ends
constexpr u32 PUSHBACK_MASK = 0x8001;
constexpr f32 PUSHBACK_RADIUS = 30.0f;

}  // namespace

// 0x09c366c0 point_in_vertical_cylinder: a0 q, a1 the base b, f12 radius, f13 top offset, f14
// bottom offset; v0 1 inside. A top offset of 0 or less leaves the height unbounded.
KIT_BODY(point_in_vertical_cylinder) {
  KIT_ENTER(point_in_vertical_cylinder);
  const Vec q = sm::load(kit::reg(R_A0)), b = sm::load(kit::reg(R_A1));
  const f32 r = guest_regs.f[12], top = guest_regs.f[13], bottom = guest_regs.f[14];
  kit::reg(R_V0) = 0;
  if (!(top > 0.0f) || (!(q.y > b.y + top) && !(q.y < b.y + bottom))) {
    const f32 dz = b.z - q.z, dx = b.x - q.x;
    kit::reg(R_V0) = dz * dz + dx * dx <= r * r ? 1 : 0;
  }
  KIT_RETURN();
}

// 0x09c36758 point_in_wall_slab: a0 q, a1 the wall's start A, a2 its end B, f12 height, f13 half
// thickness; v0 1 when q lies in the slab over AB, from A.y up to A.y + height.
KIT_BODY(point_in_wall_slab) {
  KIT_ENTER(point_in_wall_slab);
  const Vec q = sm::load(kit::reg(R_A0)), a = sm::load(kit::reg(R_A1)), b = sm::load(kit::reg(R_A2));
  const f32 h = guest_regs.f[12], w = guest_regs.f[13];
  kit::reg(R_V0) = 0;
  if (!(q.y < a.y) && !(q.y > a.y + h)) {
    const Vec d = sm::sub(b, a);
    const Vec n = sm::normalise({-d.z * h, 0.0f, d.x * h, d.w});
    const Vec qa = sm::sub(q, a);
    if (!(sm::abs(sm::dot(n, qa)) > w) && !(sm::dot(d, qa) < 0.0f)) {
      kit::reg(R_V0) = sm::dot(d, sm::sub(q, b)) <= 0.0f ? 1 : 0;
    }
  }
  KIT_RETURN();
}

// 0x09c368d0 segment_plane_crossing: a0 out, a1 the segment record (p0, p1, reach), a2 a point
// of the plane, a3 its unit normal; v0 1 with the crossing point when the ends lie on opposite
// sides. Otherwise 0, the nearer end moved onto the plane (by its distance along -N) when it is
// within reach.
KIT_BODY(segment_plane_crossing) {
  KIT_ENTER(segment_plane_crossing);
  const u32 segment = kit::reg(R_A1);
  const Vec p0 = sm::load(segment), p1 = sm::load(segment + 16), q = sm::load(kit::reg(R_A2)),
            n = sm::load(kit::reg(R_A3));
  const f32 d0 = sm::dot(n, sm::sub(p0, q)), d1 = sm::dot(n, sm::sub(p1, q));
  const f32 a0 = sm::abs(d0), a1 = sm::abs(d1);
  const f32 reach = psp_load_float(segment + SEGMENT_REACH);
  kit::reg(R_V0) = 0;
  if ((d0 > 0.0f && d1 < 0.0f) || (d0 < 0.0f && d1 > 0.0f)) {
    const f32 t = kit::div_s(a0, a1 + a0);
    sm::store(kit::reg(R_A0), sm::add(p0, sm::scale(sm::sub(p1, p0), t)));
    kit::reg(R_V0) = 1;
  } else if (a0 <= a1) {
    if (a0 <= reach) sm::store(kit::reg(R_A0), sm::sub(p0, sm::scale(n, a0)));
  } else if (a1 <= reach) {
    sm::store(kit::reg(R_A0), sm::sub(p1, sm::scale(n, a1)));
  }
  KIT_RETURN();
}

// 0x09c36aa8 map_pushback_distance: a0 map, a1 the distance out, a2 the target (moved in
// place), a3 the start; v0 what sphere_sweep_resolve gives. A probe of radius 30.0 is swept
// from the start to the target; the distance is how far the target was pushed back when the
// sweep resolved contacts, else 0.0. The distance's address in s0, the target in s1; the start
// S at +16, the end E at +32 and the target before the sweep at +48 (64-byte frame: s0 +0,
// s1 +4, ra +8).
constexpr kit::frame_layout MAP_PUSHBACK_DISTANCE_FRAME{64, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};
KIT_ENTRIES(map_pushback_distance);
KIT_BODY(map_pushback_distance) {
  KIT_BEGIN(map_pushback_distance);
  KIT_FRAME_OPEN(MAP_PUSHBACK_DISTANCE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_S1) = kit::reg(R_A2);
  sm::store(kit::reg(R_SP) + 16, sm::with_w(sm::load(kit::reg(R_A3)), 0.0f));
  sm::store(kit::reg(R_SP) + 32, sm::with_w(sm::load(kit::reg(R_S1)), 0.0f));
  sm::copy(kit::reg(R_SP) + 48, kit::reg(R_SP) + 32);
  kit::reg(R_A1) = kit::reg(R_SP) + 16;
  kit::reg(R_A2) = kit::reg(R_SP) + 32;
  kit::reg(R_A3) = kit::reg(R_S1);
  kit::reg(R_T0) = PUSHBACK_MASK;
  guest_regs.f[12] = PUSHBACK_RADIUS;
  KIT_CALL_NOADDR(1, sphere_sweep_resolve);
  {
    f32 distance = 0.0f;
    if (kit::as_signed(kit::sext8(kit::reg(R_V0))) > 0)
      distance = sm::length(sm::sub(sm::load(kit::reg(R_SP) + 48), sm::load(kit::reg(R_S1))));
    psp_store_float(kit::reg(R_S0), distance);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
