// A sphere moved in a straight line against one polygon of the map: the time it first touches
// the face, else an edge, else a vertex, and its centre at that moment. A move of length zero
// becomes a short move onto the face, so a resting sphere sunk less than a unit into a face is
// pushed back out. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_sub/collision_map/shape_math.h"

namespace game::game_sub {
namespace {

using shape_math::Vec;
namespace sm = shape_math;

constexpr f32 NO_VERTEX = 10.0f;

// The centre at time t of the move: E t + S (1 - t), with E's fourth word.
Vec centre_at(const Vec& e, const Vec& s, f32 t) {
  const f32 u = 1.0f - t;
  return {e.x * t + s.x * u, e.y * t + s.y * u, e.z * t + s.z * u, e.w};
}
// The earlier of the two roots (-b -/+ sqrt(disc)) / a, with 1 / a given.
f32 entry_time(f32 b, f32 disc, f32 inverse) {
  const f32 s = sm::vsqrt(disc);
  const f32 t1 = (-b - s) * inverse, t2 = (-b + s) * inverse;
  return t2 < t1 ? t2 : t1;
}

// collision_sweep_sphere_triangle's frame: the CollisionTriangle at +16, the local move (E, S,
// r) at +112, the touch point at +160, the copied last edge at +176, an edge's or vertex's
// centre at +208; s0 +224 (map), s1 +228 (out), s3 +236 (edge), ra +240.
constexpr u32 ST_FRAME = 256;
constexpr u32 ST_TRIANGLE = 16, ST_MOVE = 112, ST_TOUCH = 160, ST_LAST_EDGE = 176, ST_CENTRE = 208;

}  // namespace

// 0x09c3ace0 collision_sweep_sphere_triangle: a0 map, a1 out, a2 the query (E, S, r; not
// changed), a3 a CollisionPolygon; v0 1 with the centre where the polygon stops the sphere and
// the map's hit counter (+552) raised, else 0 (out untouched). One-sided.
constexpr kit::frame_layout COLLISION_SWEEP_SPHERE_TRIANGLE_FRAME{
    ST_FRAME, {{R_S0, 224}, {R_S1, 228}, {R_S2, 232}, {R_S3, 236}, {R_RA, 240}}};
KIT_ENTRIES(collision_sweep_sphere_triangle);
KIT_BODY(collision_sweep_sphere_triangle) {
  KIT_BEGIN(collision_sweep_sphere_triangle);
  KIT_FRAME_OPEN(COLLISION_SWEEP_SPHERE_TRIANGLE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_A0) = kit::reg(R_SP) + ST_TRIANGLE;
  kit::reg(R_A1) = kit::reg(R_A3);
  KIT_CALL_NOADDR(1, collision_poly_expand);
  {
    const u32 move = kit::reg(R_SP) + ST_MOVE, tri = kit::reg(R_SP) + ST_TRIANGLE;
    const Vec v0 = sm::load(tri + COLLISION_TRIANGLE_V0), n = sm::load(tri + COLLISION_TRIANGLE_N);
    const Vec e = sm::load(kit::reg(R_S2) + SPHERE_QUERY_END);
    Vec s = sm::load(kit::reg(R_S2) + SPHERE_QUERY_START);
    const f32 r = psp_load_float(kit::reg(R_S2) + SPHERE_QUERY_RADIUS);
    kit::reg(R_V0) = 0;
    if (sm::dot(sm::sub(s, v0), n) < 0.0f) goto done;
    const Vec d = sm::sub(e, s);
    f32 k;
    if (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f) {
      s = sm::add(e, n);
      k = -1.0f;
    } else {
      k = sm::dot(d, n);
      if (k >= 0.0f) goto done;
    }
    sm::store(move + SPHERE_QUERY_END, e);
    sm::store(move + SPHERE_QUERY_START, s);
    psp_store_float(move + SPHERE_QUERY_RADIUS, r);
    const f32 t = kit::div_s(sm::dot(sm::sub(v0, s), n) + r, k);
    if (t >= 1.0f || t < 0.0f) goto done;
    const Vec h = centre_at(e, s, t);
    sm::store(kit::reg(R_SP) + ST_CENTRE, h);
    sm::store(kit::reg(R_SP) + ST_TOUCH, sm::sub(h, sm::scale(n, r)));
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_SP) + ST_TOUCH;
  kit::reg(R_A2) = kit::reg(R_SP) + ST_TRIANGLE + COLLISION_TRIANGLE_V0;
  KIT_CALL_NOADDR(2, collision_point_in_triangle);
  if ((kit::reg(R_V0) & 0xFF) != 0) goto hit;
  sm::copy(kit::reg(R_SP) + ST_LAST_EDGE, kit::reg(R_SP) + ST_TRIANGLE + COLLISION_TRIANGLE_V0 + 32);
  sm::copy(kit::reg(R_SP) + ST_LAST_EDGE + 16, kit::reg(R_SP) + ST_TRIANGLE + COLLISION_TRIANGLE_V0);
  for (kit::reg(R_S3) = 0; kit::reg(R_S3) < 3; kit::reg(R_S3) += 1) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_SP) + ST_MOVE;
    kit::reg(R_A2) = kit::reg(R_S3) == 2 ? kit::reg(R_SP) + ST_LAST_EDGE
                                         : kit::reg(R_SP) + ST_TRIANGLE + COLLISION_TRIANGLE_V0 + 16 * kit::reg(R_S3);
    kit::reg(R_A3) = kit::reg(R_SP) + ST_CENTRE;
    KIT_CALL_NOADDR(3, collision_sweep_sphere_edge);
    if ((kit::reg(R_V0) & 0xFF) == 1) goto hit;
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_SP) + ST_MOVE;
  kit::reg(R_A2) = kit::reg(R_SP) + ST_TRIANGLE + COLLISION_TRIANGLE_V0;
  kit::reg(R_A3) = kit::reg(R_SP) + ST_CENTRE;
  KIT_CALL_NOADDR(4, collision_sweep_sphere_vertices);
  if ((kit::reg(R_V0) & 0xFF) == 1) goto hit;
  kit::reg(R_V0) = 0;
  goto done;
hit:
  sm::copy(kit::reg(R_S1), kit::reg(R_SP) + ST_CENTRE);
  psp_store_u8(kit::reg(R_S0) + COLLISION_MAP_CONTACT_COUNT, psp_load_u8(kit::reg(R_S0) + COLLISION_MAP_CONTACT_COUNT) + 1);
  kit::reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c3b068 collision_sweep_sphere_edge: a1 the move (E, S, r), a2 an edge (A, B), a3 out (a0
// not read); v0 1 when the moving centre meets the cylinder of radius r around the edge within
// the edge's length. The centre is written once the entry time is at most 1, also when the
// contact then lies past the edge's ends.
KIT_BODY(collision_sweep_sphere_edge) {
  KIT_ENTER(collision_sweep_sphere_edge);
  const Vec e_end = sm::load(kit::reg(R_A1) + SPHERE_QUERY_END), s = sm::load(kit::reg(R_A1) + SPHERE_QUERY_START);
  const f32 r = psp_load_float(kit::reg(R_A1) + SPHERE_QUERY_RADIUS);
  const Vec a = sm::load(kit::reg(R_A2)), b = sm::load(kit::reg(R_A2) + 16);
  const Vec e = sm::normalise(sm::sub(b, a));
  const Vec d = sm::sub(e_end, s);
  const Vec d_across = sm::sub(d, sm::scale(e, sm::dot(d, e)));
  const f32 qa = sm::dot(d_across, d_across);
  kit::reg(R_V0) = 0;
  if (qa != 0.0f) {
    const Vec w = sm::sub(s, a);
    const Vec w_across = sm::sub(w, sm::scale(e, sm::dot(w, e)));
    const f32 qb = sm::dot(d_across, w_across);
    const f32 qc = sm::dot(w_across, w_across) - r * r;
    const f32 disc = qb * qb - qa * qc;
    if (disc >= 0.0f) {
      const f32 t = entry_time(qb, disc, kit::div_s(1.0f, qa));
      if (t <= 1.0f) {
        const Vec h = centre_at(e_end, s, t);
        sm::store(kit::reg(R_A3), h);
        const f32 u = sm::dot(sm::sub(h, a), e);
        if (u >= 0.0f && u <= sm::length(sm::sub(b, a))) kit::reg(R_V0) = 1;
      }
    }
  }
  KIT_RETURN();
}

// 0x09c3b330 collision_sweep_sphere_vertices: a1 the move (E, S, r), a2 three vertices, a3 out
// (a0 not read); v0 1 with the centre at the earliest time the moving centre meets a sphere of
// radius r around a vertex, within the move.
KIT_BODY(collision_sweep_sphere_vertices) {
  KIT_ENTER(collision_sweep_sphere_vertices);
  const Vec e = sm::load(kit::reg(R_A1) + SPHERE_QUERY_END), s = sm::load(kit::reg(R_A1) + SPHERE_QUERY_START);
  const f32 r = psp_load_float(kit::reg(R_A1) + SPHERE_QUERY_RADIUS);
  const Vec d = sm::sub(e, s);
  const f32 qa = sm::dot(d, d);
  const f32 inverse = kit::div_s(1.0f, qa);
  const f32 r2 = r * r;
  f32 best = NO_VERTEX;
  for (u32 i = 0; i < 3; ++i) {
    const Vec w = sm::sub(s, sm::load(kit::reg(R_A2) + 16 * i));
    const f32 qb = sm::dot(d, w), qc = sm::dot(w, w) - r2;
    const f32 disc = qb * qb - qa * qc;
    if (!(disc >= 0.0f)) continue;
    const f32 t = entry_time(qb, disc, inverse);
    if (t < best) best = t;
  }
  kit::reg(R_V0) = 0;
  if (best <= 1.0f) {
    sm::store(kit::reg(R_A3), centre_at(e, s, best));
    kit::reg(R_V0) = 1;
  }
  KIT_RETURN();
}

}  // namespace game::game_sub
