// The contact resolver: the contacts a sweep gathered become one push, filtered (edge contacts
// that a face contact or another edge contact covers drop out), merged per axis (the largest of
// one side counts, opposing sides meet halfway), limited to 1.8 times the move and added to the
// caller's position; the contacts that pushed are recorded in order. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_sub/collision_map/shape_math.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

using shape_math::Vec;
namespace sm = shape_math;

constexpr f32 PUSH_LIMIT = 1.8f;
constexpr u32 LIST_MAX = 12;
constexpr u32 REASON_COPLANAR = 1, REASON_BEHIND = 2, REASON_REPEATED = 3;

u32 contact(u32 map, u32 i) { return map + COLLISION_MAP_CONTACTS + COLLISION_CONTACT_SIZE * i; }
Vec vertex(u32 c, u32 v) { return sm::load(c + COLLISION_CONTACT_V0 + 16 * v); }
Vec normal(u32 c) { return sm::load(c + COLLISION_CONTACT_N); }
bool not_level(u32 c) { return !(sm::abs(psp_load_float(c + COLLISION_CONTACT_N + 4)) >= 1.0f); }
void add_xyz(u32 p, const Vec& v) {
  psp_store_float(p, psp_load_float(p) + v.x);
  psp_store_float(p + 4, psp_load_float(p + 4) + v.y);
  psp_store_float(p + 8, psp_load_float(p + 8) + v.z);
}
void store_xyz(u32 p, const Vec& v) {
  psp_store_float(p, v.x);
  psp_store_float(p + 4, v.y);
  psp_store_float(p + 8, v.z);
}

// Which vertices of `b` coincide with vertices of `a`: bit k for b's vertex k, one per vertex of a.
u32 shared_vertex_mask(u32 a, u32 b) {
  u32 mask = 0;
  for (u32 i = 0; i < 3; ++i) {
    for (u32 k = 0; k < 3; ++k) {
      if (sm::length(sm::sub(vertex(a, i), vertex(b, k))) < sm::NEAR_ZERO) {
        mask = (mask + (1u << k)) & 0xFF;
        break;
      }
    }
  }
  return mask;
}
// Whether b's free vertex (by the game's table) lies on or behind a's plane.
bool free_vertex_behind(u32 a, u32 b, u32 mask) {
  const u32 v = psp_load_u8(FREE_VERTEX_TABLE + (mask & 7));
  return v <= 2 && sm::dot(sm::sub(vertex(b, v), vertex(a, 0)), normal(a)) <= 0.0f;
}

// The resolver's work lists, in its frame: contact indices and a reason per discarded one.
struct Lists {
  u32 face[LIST_MAX], edge[LIST_MAX], discard[LIST_MAX], reason[LIST_MAX];
  u32 faces = 0, edges = 0, discards = 0;
  bool discarded(u32 index) const {
    for (u32 k = 0; k < discards; ++k) {
      if (discard[k] == index) return true;
    }
    return false;
  }
  void add_discard(u32 index, u32 why) {
    if (discards < LIST_MAX && !discarded(index)) {
      discard[discards] = index;
      reason[discards] = why;
      ++discards;
    }
  }
};

// Which contacts push, in order: the face contacts, then the edge contacts no other covers.
u32 pushing_contacts(u32 map, u32 out[2 * LIST_MAX]) {
  Lists l;
  const u32 n = kit::sext8(psp_load_u8(map + COLLISION_MAP_CONTACT_COUNT));
  for (u32 i = 0; kit::slt(i, n) && l.faces + l.edges < LIST_MAX; ++i) {
    if (psp_load_u8(contact(map, i) + COLLISION_CONTACT_KIND) != 0) {
      l.edge[l.edges++] = i;
    } else {
      l.face[l.faces++] = i;
    }
  }
  for (u32 fa = 0; fa < l.faces; ++fa) {
    const u32 a = contact(map, l.face[fa]);
    for (u32 eb = 0; eb < l.edges; ++eb) {
      if (l.discarded(l.edge[eb])) continue;
      const u32 b = contact(map, l.edge[eb]);
      if (sm::length(sm::sub(normal(b), normal(a))) < sm::NEAR_ZERO) {
        l.add_discard(l.edge[eb], REASON_COPLANAR);
      } else if (not_level(a) && not_level(b)) {
        const u32 mask = shared_vertex_mask(a, b);
        if (mask < 7 && free_vertex_behind(a, b, mask)) l.add_discard(l.edge[eb], REASON_BEHIND);
      }
    }
  }
  if (l.edges >= 2) {
    for (u32 i = 0; i + 1 < l.edges; ++i) {
      if (l.discarded(l.edge[i])) continue;
      for (u32 j = 1; j < l.edges; ++j) {
        if (l.edge[j] == l.edge[i] || l.discarded(l.edge[j])) continue;
        const Vec pi = sm::load(contact(map, l.edge[i]) + COLLISION_CONTACT_POINT), pj = sm::load(contact(map, l.edge[j]) + COLLISION_CONTACT_POINT);
        if (sm::length(sm::sub(pi, pj)) < sm::NEAR_ZERO) l.add_discard(l.edge[j], REASON_REPEATED);
      }
    }
  }
  if (l.discards > 0 && l.discards < l.edges) {
    for (u32 k = 0; k < l.discards; ++k) {
      if (l.reason[k] != REASON_COPLANAR) continue;
      const u32 r = contact(map, l.discard[k]);
      for (u32 eb = 0; eb < l.edges; ++eb) {
        if (l.edge[eb] == l.discard[k]) continue;
        const u32 b = contact(map, l.edge[eb]);
        if (not_level(r) && not_level(b) && free_vertex_behind(r, b, shared_vertex_mask(r, b)))
          l.add_discard(l.edge[eb], REASON_BEHIND);
      }
    }
  }
  u32 count = 0;
  for (u32 f = 0; f < l.faces; ++f) out[count++] = l.face[f];
  for (u32 e = 0; e < l.edges; ++e) {
    if (!l.discarded(l.edge[e])) out[count++] = l.edge[e];
  }
  return count;
}

void append_order(u32 map, u32 index) {
  const u32 i = kit::sext8(psp_load_u8(map + COLLISION_MAP_RESOLVED_COUNT));
  psp_store_u8(map + COLLISION_MAP_RESOLVED_COUNT, i + 1);
  psp_store_u8(map + COLLISION_MAP_ORDER + i, index);
  if (kit::as_signed(kit::sext8(psp_load_u8(map + COLLISION_MAP_RESOLVED_COUNT))) >= 10)
    psp_store_u8(map + COLLISION_MAP_RESOLVED_COUNT, COLLISION_MAP_ORDER_MAX);
}

// Scales the push down to 1.8 times the move (no limit for a move of 0) and adds it.
void apply_push(u32 query, u32 position, Vec v) {
  const f32 move = psp_load_float(query + SPHERE_QUERY_MOVE);
  if (move != 0.0f) {
    const f32 limit = move * PUSH_LIMIT;
    const f32 len = sm::length(v);
    if (len > limit) v = sm::scale(v, kit::div_s(limit, len));
  }
  add_xyz(position, v);
}

// The resolver's frame: the contacts to push (24 bytes) at +16 with their count at +40, the
// PushAccumulator at +48, the push at +112; s0 +128 (map), s1 +132 (query), s2 +136 (position),
// s3 +140 (flag byte), s4 +144 (list position), ra +148.
constexpr u32 CR_FRAME = 160;
constexpr u32 CR_PUSHING = 16, CR_PUSHING_COUNT = 40, CR_ACC = 48, CR_PUSH = 112;

}  // namespace

// 0x09c3cf18 collision_contact_push: a0 map, a1 query, a2 the push out (x, y, z), a3 the contact
// index, t0 the flag byte; v0 1 with the push that moves the sphere out of the contact (edge: to
// the radius from the border point; face: along the normal), horizontal in push mode 1; 0 for
// an edge push of length 0. A contact with side flags exactly 1 sets the flag byte.
KIT_BODY(collision_contact_push) {
  KIT_ENTER(collision_contact_push);
  const u32 c = contact(kit::reg(R_A0), kit::sext8(kit::reg(R_A3)));
  const u32 query = kit::reg(R_A1);
  const f32 r = psp_load_float(query + SPHERE_QUERY_RADIUS);
  const bool flat_mode = psp_load_u16(query + SPHERE_QUERY_PUSH_MODE) == SPHERE_QUERY_PUSH_HORIZONTAL;
  const Vec p = sm::load(c + COLLISION_CONTACT_POINT), e = sm::load(c + COLLISION_CONTACT_END);
  const u32 side = kit::sext8(psp_load_u8(c + COLLISION_CONTACT_SIDE));
  Vec push;
  kit::reg(R_V0) = 0;
  if (kit::sext8(psp_load_u8(c + COLLISION_CONTACT_KIND)) == COLLISION_CONTACT_KIND_EDGE) {
    const Vec q = side == 0 ? e : sm::load(c + COLLISION_CONTACT_PLANE_POINT);
    Vec d = sm::sub(q, p);
    bool horizontal = false;
    if (flat_mode && !(d.x == 0.0f && d.y != 0.0f && d.z == 0.0f)) {
      d.y = 0.0f;
      horizontal = true;
    }
    d = sm::normalise(d);
    const Vec t = sm::add(p, sm::scale(d, r));
    Vec centre = e;
    if (horizontal) centre.y = t.y;
    push = sm::sub(t, centre);
    if (sm::length(push) == 0.0f) {
      KIT_RETURN();
    }
  } else {
    Vec m = sm::load(c + COLLISION_CONTACT_N);
    bool horizontal = false;
    if (flat_mode && !(!(sm::abs(m.x) >= sm::NEAR_ZERO) && !(sm::abs(m.z) >= sm::NEAR_ZERO))) {
      m.y = 0.0f;
      m = sm::normalise(m);
      horizontal = true;
    }
    Vec t = sm::add(p, sm::scale(m, r));
    if (horizontal) t.y = e.y;
    push = sm::sub(t, e);
  }
  store_xyz(kit::reg(R_A2), push);
  if (side == COLLISION_CONTACT_SIDE_ON_OR_BEHIND) psp_store_u8(kit::reg(R_T0), 1);
  kit::reg(R_V0) = 1;
  KIT_RETURN();
}

// 0x09c3d200 collision_push_accumulate: a1 a push, a2 the PushAccumulator, f12 the radius (a0
// not read): per axis the extreme push of each side, split into the part up to the radius and
// the excess beyond it.
KIT_BODY(collision_push_accumulate) {
  KIT_ENTER(collision_push_accumulate);
  const u32 acc = kit::reg(R_A2);
  const f32 r = guest_regs.f[12];
  for (u32 c = 0; c < 12; c += 4) {
    const f32 p = psp_load_float(kit::reg(R_A1) + c);
    if (!(p >= 0.0f)) {
      const f32 seen = psp_load_float(acc + PUSH_ACCUMULATOR_NEGATIVE + c) + psp_load_float(acc + PUSH_ACCUMULATOR_NEGATIVE_EXCESS + c);
      if (seen > p) {
        if (-p <= r) {
          psp_store_float(acc + PUSH_ACCUMULATOR_NEGATIVE + c, p);
        } else {
          psp_store_float(acc + PUSH_ACCUMULATOR_NEGATIVE + c, -r);
          psp_store_float(acc + PUSH_ACCUMULATOR_NEGATIVE_EXCESS + c, p + r);
        }
      }
    } else if (psp_load_float(acc + PUSH_ACCUMULATOR_POSITIVE_EXCESS + c) + psp_load_float(acc + PUSH_ACCUMULATOR_POSITIVE + c) < p) {
      if (p <= r) {
        psp_store_float(acc + PUSH_ACCUMULATOR_POSITIVE + c, p);
      } else {
        psp_store_float(acc + PUSH_ACCUMULATOR_POSITIVE + c, r);
        psp_store_float(acc + PUSH_ACCUMULATOR_POSITIVE_EXCESS + c, p - r);
      }
    }
  }
  KIT_RETURN();
}

// 0x09c3c1b8 collision_contacts_resolve: a0 map, a1 query, a2 the position (x, y, z moved), a3
// the flag byte; v0 the contact count. Edge contacts beyond the work lists' room (12) are left
// out of the filtering, and a contact is discarded at most once.
constexpr kit::frame_layout COLLISION_CONTACTS_RESOLVE_FRAME{
    CR_FRAME, {{R_S0, 128}, {R_S1, 132}, {R_S2, 136}, {R_S3, 140}, {R_S4, 144}, {R_RA, 148}}};
KIT_ENTRIES(collision_contacts_resolve);
KIT_BODY(collision_contacts_resolve) {
  KIT_BEGIN(collision_contacts_resolve);
  KIT_FRAME_OPEN(COLLISION_CONTACTS_RESOLVE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3);
  if (kit::sext8(psp_load_u8(kit::reg(R_S0) + COLLISION_MAP_CONTACT_COUNT)) == 0) goto done;
  if (kit::sext8(psp_load_u8(kit::reg(R_S0) + COLLISION_MAP_CONTACT_COUNT)) == 1) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_S1);
    kit::reg(R_A2) = kit::reg(R_SP) + CR_PUSH;
    kit::reg(R_A3) = 0;
    kit::reg(R_T0) = kit::reg(R_S3);
    KIT_CALL_NOADDR(1, collision_contact_push);
    if ((kit::reg(R_V0) & 0xFF) == 1) {
      apply_push(kit::reg(R_S1), kit::reg(R_S2), sm::load(kit::reg(R_SP) + CR_PUSH));
      append_order(kit::reg(R_S0), 0);
    }
    goto done;
  }
  {
    u32 pushing[2 * LIST_MAX];
    const u32 count = pushing_contacts(kit::reg(R_S0), pushing);
    for (u32 k = 0; k < count; ++k) psp_store_u8(kit::reg(R_SP) + CR_PUSHING + k, pushing[k]);
    psp_store_u32(kit::reg(R_SP) + CR_PUSHING_COUNT, count);
    for (u32 k = 0; k < 64; k += 4) psp_store_u32(kit::reg(R_SP) + CR_ACC + k, 0);
  }
  for (kit::reg(R_S4) = 0; kit::reg(R_S4) < psp_load_u32(kit::reg(R_SP) + CR_PUSHING_COUNT); kit::reg(R_S4) += 1) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_S1);
    kit::reg(R_A2) = kit::reg(R_SP) + CR_PUSH;
    kit::reg(R_A3) = psp_load_u8(kit::reg(R_SP) + CR_PUSHING + kit::reg(R_S4));
    kit::reg(R_T0) = kit::reg(R_S3);
    KIT_CALL_NOADDR(2, collision_contact_push);
    if ((kit::reg(R_V0) & 0xFF) != 1) continue;
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_SP) + CR_PUSH;
    kit::reg(R_A2) = kit::reg(R_SP) + CR_ACC;
    guest_regs.f[12] = psp_load_float(kit::reg(R_S1) + SPHERE_QUERY_RADIUS);
    KIT_CALL_NOADDR(3, collision_push_accumulate);
    append_order(kit::reg(R_S0), psp_load_u8(kit::reg(R_SP) + CR_PUSHING + kit::reg(R_S4)));
  }
  {
    const u32 acc = kit::reg(R_SP) + CR_ACC;
    f32 result[3];
    for (u32 c = 0; c < 3; ++c) {
      const f32 pos = psp_load_float(acc + PUSH_ACCUMULATOR_POSITIVE + 4 * c), neg = psp_load_float(acc + PUSH_ACCUMULATOR_NEGATIVE + 4 * c);
      const f32 pos_excess = psp_load_float(acc + PUSH_ACCUMULATOR_POSITIVE_EXCESS + 4 * c);
      const f32 neg_excess = psp_load_float(acc + PUSH_ACCUMULATOR_NEGATIVE_EXCESS + 4 * c);
      if (!(sm::abs(neg) > sm::NEAR_ZERO)) {
        result[c] = pos_excess + pos;
      } else if (!(sm::abs(pos) > sm::NEAR_ZERO)) {
        result[c] = neg_excess + neg;
      } else {
        result[c] = neg_excess + (pos_excess + 0.5f * (neg + pos));
      }
    }
    apply_push(kit::reg(R_S1), kit::reg(R_S2), {result[0], result[1], result[2], 0.0f});
  }
done:
  kit::reg(R_V0) = kit::sext8(psp_load_u8(kit::reg(R_S0) + COLLISION_MAP_CONTACT_COUNT));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
