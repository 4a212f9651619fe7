// The per-polygon step of the contact walks: whether a moved sphere touches a polygon's face or
// one of its edges, appended as a CollisionContact to the map's contact array for the resolver.
// Game thread only; walks run one at a time.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_sub/collision_map/shape_math.h"
#include "game_records/game_sub/collision_contact.h"

namespace game::game_sub {
namespace {

using shape_math::Vec;
namespace sm = shape_math;

constexpr f32 NO_EDGE = 8000.0f;

// The frame: X +16, the edge's nearest point +32, the border point +48, the reference point +64,
// best +80, the side flags +84; s0 +96 (map), s1 +100 (query), s2 +104 (triangle), s3 +108
// (edge), ra +112.
constexpr u32 SC_FRAME = 128;
constexpr u32 SC_X = 16, SC_NEAREST = 32, SC_BORDER = 48, SC_REFERENCE = 64, SC_BEST = 80, SC_SIDE = 84;

u32 contact_count() { return kit::sext8(psp_load_u8(kit::reg(R_S0) + COLLISION_MAP_CONTACT_COUNT)); }
u32 contact_entry(u32 n) { return kit::reg(R_S0) + COLLISION_MAP_CONTACTS + COLLISION_CONTACT_SIZE * n; }

// Appends contact n with the contact point at `point` (and, for an edge contact, X).
void append_contact(u32 kind, u32 point) {
  const u32 n = contact_count();
  const u32 c = contact_entry(n), t = kit::reg(R_S2);
  psp_store_u8(c, psp_load_u8(t));
  psp_store_u8(c + COLLISION_CONTACT_SECOND_SURFACE, psp_load_u8(t + COLLISION_TRIANGLE_SECOND_SURFACE));
  psp_store_u16(c + COLLISION_CONTACT_FLAGS, psp_load_u16(t + COLLISION_TRIANGLE_FLAGS));
  for (u32 k = 0; k < 64; k += 4) psp_store_u32(c + COLLISION_CONTACT_V0 + k, psp_load_u32(t + COLLISION_TRIANGLE_V0 + k));
  for (u32 k = 0; k < 12; k += 4) {
    if (sm::abs(psp_load_float(c + COLLISION_CONTACT_N + k)) < sm::NEAR_ZERO) psp_store_float(c + COLLISION_CONTACT_N + k, 0.0f);
  }
  psp_store_u32(c + COLLISION_CONTACT_D, psp_load_u32(t + COLLISION_TRIANGLE_D));
  sm::copy(c + COLLISION_CONTACT_END, kit::reg(R_S1) + SPHERE_QUERY_END);
  psp_store_u8(c + COLLISION_CONTACT_SIDE, psp_load_u32(kit::reg(R_SP) + SC_SIDE));
  if (kind == COLLISION_CONTACT_KIND_FACE) psp_store_u8(c + COLLISION_CONTACT_KIND, COLLISION_CONTACT_KIND_FACE);
  sm::copy(c + COLLISION_CONTACT_POINT, point);
  if (kind == COLLISION_CONTACT_KIND_EDGE) sm::copy(c + COLLISION_CONTACT_PLANE_POINT, kit::reg(R_SP) + SC_X);
  psp_store_u8(kit::reg(R_S0) + COLLISION_MAP_CONTACT_COUNT, n + 1);
}

}  // namespace

// 0x09c3b760 collision_sphere_triangle_contact_filtered: a0 map, a1 query, a2 triangle, a3 the
// reference point: with the query's height filter set, a triangle none of whose vertices lies
// above the reference height is passed over (v0 0); else the contact test.
KIT_ENTRIES(collision_sphere_triangle_contact_filtered);
KIT_BODY(collision_sphere_triangle_contact_filtered) {
  KIT_BEGIN(collision_sphere_triangle_contact_filtered);
  if (psp_load_u16(kit::reg(R_A1) + SPHERE_QUERY_HEIGHT_FILTER) != 0) {
    const f32 ref = psp_load_float(kit::reg(R_A3) + 4);
    bool above = false;
    for (u32 i = 0; i < 3; ++i) above = above || !(ref >= psp_load_float(kit::reg(R_A2) + COLLISION_TRIANGLE_V0 + 16 * i + 4));
    if (!above) {
      kit::reg(R_V0) = 0;
      KIT_RETURN();
    }
  }
  KIT_TAIL(collision_sphere_triangle_contact);
  KIT_END();
}

// 0x09c3b7d0 collision_sphere_triangle_contact: a0 map, a1 query, a2 triangle; v0 1 with a face
// or edge contact appended. One-sided: a start behind the plane never touches.
constexpr kit::frame_layout COLLISION_SPHERE_TRIANGLE_CONTACT_FRAME{
    SC_FRAME, {{R_S0, 96}, {R_S1, 100}, {R_S2, 104}, {R_S3, 108}, {R_RA, 112}}};
KIT_ENTRIES(collision_sphere_triangle_contact);
KIT_BODY(collision_sphere_triangle_contact) {
  KIT_BEGIN(collision_sphere_triangle_contact);
  KIT_FRAME_OPEN(COLLISION_SPHERE_TRIANGLE_CONTACT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_V0) = 0;
  if (!kit::slt(contact_count(), COLLISION_MAP_CONTACT_MAX)) goto done;
  {
    const Vec v0 = sm::load(kit::reg(R_S2) + COLLISION_TRIANGLE_V0), n = sm::load(kit::reg(R_S2) + COLLISION_TRIANGLE_N);
    const Vec e = sm::load(kit::reg(R_S1) + SPHERE_QUERY_END), s = sm::load(kit::reg(R_S1) + SPHERE_QUERY_START);
    const f32 r = psp_load_float(kit::reg(R_S1) + SPHERE_QUERY_RADIUS);
    if (sm::dot(sm::sub(s, v0), n) < 0.0f) goto done;
    const f32 de = sm::dot(sm::sub(e, v0), n);
    u32 side = de > 0.0f ? 0 : COLLISION_CONTACT_SIDE_ON_OR_BEHIND;
    if (de > r) goto done;
    Vec x;
    if (!(de >= -r)) {
      const Vec d = sm::sub(e, s);
      const f32 den = sm::dot(d, n);
      if (den == 0.0f) goto done;
      x = sm::add(e, sm::scale(d, kit::div_s(-de, den)));
      side |= COLLISION_CONTACT_SIDE_CROSSED;
    } else {
      x = sm::sub(e, sm::scale(n, de));
    }
    x.w = e.w;
    sm::store(kit::reg(R_SP) + SC_X, x);
    psp_store_u32(kit::reg(R_SP) + SC_SIDE, side);
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_SP) + SC_X;
  kit::reg(R_A2) = kit::reg(R_S2) + COLLISION_TRIANGLE_V0;
  KIT_CALL_NOADDR(1, collision_point_in_triangle);
  if ((kit::reg(R_V0) & 0xFF) != 0) {
    append_contact(COLLISION_CONTACT_KIND_FACE, kit::reg(R_SP) + SC_X);
    kit::reg(R_V0) = 1;
    goto done;
  }
  psp_store_u8(contact_entry(contact_count()) + COLLISION_CONTACT_KIND, COLLISION_CONTACT_KIND_EDGE);
  sm::copy(kit::reg(R_SP) + SC_REFERENCE,
           (psp_load_u32(kit::reg(R_SP) + SC_SIDE) & COLLISION_CONTACT_SIDE_CROSSED) != 0 ? kit::reg(R_SP) + SC_X : kit::reg(R_S1) + SPHERE_QUERY_END);
  psp_store_float(kit::reg(R_SP) + SC_BEST, NO_EDGE);
  for (kit::reg(R_S3) = 0; kit::reg(R_S3) < 3; kit::reg(R_S3) += 1) {
    kit::reg(R_A0) = kit::reg(R_SP) + SC_NEAREST;
    kit::reg(R_A1) = kit::reg(R_S2) + COLLISION_TRIANGLE_V0 + 16 * kit::reg(R_S3);
    kit::reg(R_A2) = kit::reg(R_S2) + COLLISION_TRIANGLE_V0 + 16 * ((kit::reg(R_S3) + 1) % 3);
    kit::reg(R_A3) = kit::reg(R_SP) + SC_REFERENCE;
    KIT_CALL_NOADDR(2, point_segment_distance);
    if (guest_regs.f[0] < psp_load_float(kit::reg(R_SP) + SC_BEST)) {
      psp_store_float(kit::reg(R_SP) + SC_BEST, guest_regs.f[0]);
      sm::copy(kit::reg(R_SP) + SC_BORDER, kit::reg(R_SP) + SC_NEAREST);
    }
  }
  kit::reg(R_V0) = 0;
  if (psp_load_float(kit::reg(R_SP) + SC_BEST) < psp_load_float(kit::reg(R_S1) + SPHERE_QUERY_RADIUS)) {
    append_contact(COLLISION_CONTACT_KIND_EDGE, kit::reg(R_SP) + SC_BORDER);
    kit::reg(R_V0) = 1;
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
