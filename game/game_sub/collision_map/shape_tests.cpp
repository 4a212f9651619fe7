// Hit-volume tests between spheres, capsules and segments, their prepared records, the small
// vector routines and the body spheres of a character, and the group headers of shape lists.
// Every contact point lies on the surface of the second shape, facing the first; a push vector
// moves the first shape out of the second. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/collision_map/shape_math.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_sub/collision_shape.h"
#include "game_records/game_sub/prepared_capsule.h"
#include "game_records/game_sub/prepared_segment.h"
#include "game_records/game_sub/shape_list_entry.h"
#include "game_records/eboot/body_sphere.h"

namespace game::game_sub {
namespace {

using shape_math::Vec;
namespace sm = shape_math;

// The capsule part of a CollisionShape, from its +16.
constexpr u32 SHAPE_P0 = 0, SHAPE_P1 = 16, SHAPE_RADIUS = 32;
// GameActor body spheres.
constexpr u32 JOINT_SIZE = 592;
constexpr u32 JOINT_POSITION = 256;

f32 load_f(u32 a) { return psp_load_float(a); }
f32 distance_squared(const Vec& a, const Vec& b) {
  const Vec d = sm::sub(b, a);
  return sm::dot(d, d);
}

// The region of the foot of a sphere centre on a capsule's axis line, as the three
// sphere-capsule tests share it.
constexpr int FOOT_FAR = 2;  // the centre lies farther than R from the axis line
struct CapsuleFoot {
  Vec p0, p1, axis, c, n, foot;
  f32 s, R;
  int region;  // -1 before p0, 1 beyond p1, 0 between, or FOOT_FAR
};
CapsuleFoot capsule_foot(u32 capsule, u32 centre, f32 rs) {
  CapsuleFoot f;
  f.p0 = sm::load(capsule + PREPARED_CAPSULE_P0);
  f.p1 = sm::load(capsule + PREPARED_CAPSULE_P1);
  f.axis = sm::load(capsule + PREPARED_CAPSULE_AXIS);
  f.c = sm::load(centre);
  f.R = load_f(capsule + PREPARED_CAPSULE_RADIUS) + rs;
  const Vec d = sm::sub(f.p0, f.c);
  f.n = sm::normalise(sm::cross(f.axis, sm::cross(f.axis, d)));
  f.s = sm::dot(f.n, d);
  if (sm::abs(f.s) > f.R) {
    f.region = FOOT_FAR;
    return f;
  }
  f.foot = sm::add(f.c, sm::scale(f.n, f.s));
  const f32 t0 = sm::dot(sm::sub(f.foot, f.p0), f.axis);
  const Vec back = {-f.axis.x, -f.axis.y, -f.axis.z, -f.axis.w};
  const f32 t1 = sm::dot(sm::sub(f.foot, f.p1), back);
  f.region = t0 < 0.0f ? -1 : t1 < 0.0f ? 1 : 0;
  return f;
}

}  // namespace

// 0x09c34448 segment_prepare: a0 p0, a1 p1, a2 the PreparedSegment.
KIT_BODY(segment_prepare) {
  KIT_ENTER(segment_prepare);
  const u32 out = kit::reg(R_A2);
  const Vec p0 = sm::load(kit::reg(R_A0)), p1 = sm::load(kit::reg(R_A1));
  sm::copy(out + PREPARED_SEGMENT_P0, kit::reg(R_A0));
  sm::copy(out + PREPARED_SEGMENT_P1, kit::reg(R_A1));
  sm::store(out + PREPARED_SEGMENT_AXIS, sm::sub(p1, p0));
  const Vec centre = sm::scale(sm::add(p0, p1), 0.5f);
  sm::store(out + PREPARED_SEGMENT_CENTRE, centre);
  psp_store_float(out + PREPARED_SEGMENT_HALF, sm::length(sm::sub(p0, centre)));
  KIT_RETURN();
}

// 0x09c344d8 capsule_prepare: a0 the capsule part of a CollisionShape (p0, p1, radius), a1 the
KIT_BODY(capsule_prepare) {
  KIT_ENTER(capsule_prepare);
  const u32 in = kit::reg(R_A0), out = kit::reg(R_A1);
  const Vec p0 = sm::load(in + SHAPE_P0), p1 = sm::load(in + SHAPE_P1);
  const f32 radius = load_f(in + SHAPE_RADIUS);
  sm::copy(out + PREPARED_CAPSULE_P0, in + SHAPE_P0);
  sm::copy(out + PREPARED_CAPSULE_P1, in + SHAPE_P1);
  psp_store_float(out + PREPARED_CAPSULE_RADIUS, radius);
  sm::store(out + PREPARED_CAPSULE_AXIS, sm::sub(p1, p0));
  const Vec centre = sm::scale(sm::add(p0, p1), 0.5f);
  sm::store(out + PREPARED_CAPSULE_CENTRE, centre);
  psp_store_float(out + PREPARED_CAPSULE_BOUND, sm::length(sm::sub(p0, centre)) + radius);
  KIT_RETURN();
}

// 0x09c34588 point_within_radius: a0, a1 points, f12 r; v0 1 when |a1 - a0|^2 <= r^2.
KIT_BODY(point_within_radius) {
  KIT_ENTER(point_within_radius);
  const f32 r = guest_regs.f[12];
  kit::reg(R_V0) = distance_squared(sm::load(kit::reg(R_A0)), sm::load(kit::reg(R_A1))) <= r * r ? 1 : 0;
  KIT_RETURN();
}

// 0x09c345d0 spheres_overlap: a0, a1 centres, f12, f13 radii; v0 1 when they meet.
KIT_BODY(spheres_overlap) {
  KIT_ENTER(spheres_overlap);
  const f32 r = guest_regs.f[12] + guest_regs.f[13];
  kit::reg(R_V0) = distance_squared(sm::load(kit::reg(R_A0)), sm::load(kit::reg(R_A1))) <= r * r ? 1 : 0;
  KIT_RETURN();
}

// 0x09c34618 sphere_sphere_contact: a0, a1 centres, a2 the contact point out, f12, f13 radii;
// v0 1 on contact, the point on the second sphere towards the first (its centre when they
// coincide).
KIT_BODY(sphere_sphere_contact) {
  KIT_ENTER(sphere_sphere_contact);
  const Vec c0 = sm::load(kit::reg(R_A0)), c1 = sm::load(kit::reg(R_A1));
  const f32 d = sm::length(sm::sub(c0, c1));
  kit::reg(R_V0) = 0;
  if (!(d > guest_regs.f[12] + guest_regs.f[13])) {
    if (d <= sm::NEAR_ZERO) {
      sm::copy(kit::reg(R_A2), kit::reg(R_A1));
    } else {
      sm::store(kit::reg(R_A2), sm::add(c1, sm::scale(sm::sub(c0, c1), kit::div_s(guest_regs.f[13], d))));
    }
    kit::reg(R_V0) = 1;
  }
  KIT_RETURN();
}

// 0x09c346c8 sphere_sphere_push: a0, a1 centres, a2 the push vector out, a3 the depth out,
// f12, f13 radii; v0 1 on overlap. The push moves the first sphere out of the second.
KIT_BODY(sphere_sphere_push) {
  KIT_ENTER(sphere_sphere_push);
  const Vec c0 = sm::load(kit::reg(R_A0)), c1 = sm::load(kit::reg(R_A1));
  const f32 sum = guest_regs.f[12] + guest_regs.f[13];
  const f32 d = sm::length(sm::sub(c0, c1));
  kit::reg(R_V0) = 0;
  if (!(d > sum)) {
    if (d <= sm::NEAR_ZERO) {
      sm::store(kit::reg(R_A2), {0.0f, 0.0f, 0.0f, 0.0f});
      psp_store_float(kit::reg(R_A3), 0.0f);
    } else {
      const f32 k = kit::div_s(sum - d, d);
      sm::store(kit::reg(R_A2), sm::scale(sm::sub(c0, c1), k));
      psp_store_float(kit::reg(R_A3), k * d);
    }
    kit::reg(R_V0) = 1;
  }
  KIT_RETURN();
}

// 0x09c35730 capsule_surface_point: a0 base, a1 offset (rescaled to the radius in place), a2 out,
// f12 the offset's length, f13 the radius.
KIT_BODY(capsule_surface_point) {
  KIT_ENTER(capsule_surface_point);
  if (guest_regs.f[12] < sm::NEAR_ZERO) {
    sm::copy(kit::reg(R_A2), kit::reg(R_A0));
  } else {
    const Vec v = sm::scale(sm::load(kit::reg(R_A1)), kit::div_s(guest_regs.f[13], guest_regs.f[12]));
    const u32 a1 = sm::quad(kit::reg(R_A1));
    psp_store_float(a1, v.x);
    psp_store_float(a1 + 4, v.y);
    psp_store_float(a1 + 8, v.z);
    sm::store(kit::reg(R_A2), sm::add(sm::load(kit::reg(R_A0)), v));
  }
  KIT_RETURN();
}

// 0x09c36628 segment_closest_point: a0 p0, a1 p1, a2 the unit axis, a3 q, t0 out, f12 the
// length; the point of the segment nearest q along the axis.
KIT_BODY(segment_closest_point) {
  KIT_ENTER(segment_closest_point);
  const Vec p0 = sm::load(kit::reg(R_A0)), u = sm::load(kit::reg(R_A2));
  const f32 t = sm::dot(sm::sub(sm::load(kit::reg(R_A3)), p0), u);
  if (t < 0.0f) {
    sm::copy(kit::reg(R_T0), kit::reg(R_A0));
  } else if (t <= guest_regs.f[12]) {
    sm::store(kit::reg(R_T0), sm::add(p0, sm::scale(u, t)));
  } else {
    sm::copy(kit::reg(R_T0), kit::reg(R_A1));
  }
  KIT_RETURN();
}

// The sphere-capsule tests keep their arguments across the bounding test: the first pointer
// argument in s0, the second in s1, the output in s2, the sphere radius at +16, the depth's
// address in s3 (32-byte frame: s0 +0, s1 +4, s2 +8, s3 +20, ra +12).
constexpr kit::frame_layout SPHERE_CAPSULE_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 20}, {R_RA, 12}}};

// 0x09c358c8 sphere_capsule_contact: a0 the sphere centre, f12 its radius, a1 the
// PreparedCapsule, a2 out; v0 1 on contact, the point on the capsule's surface towards the sphere.
KIT_ENTRIES(sphere_capsule_contact);
KIT_BODY(sphere_capsule_contact) {
  KIT_BEGIN(sphere_capsule_contact);
  KIT_FRAME_OPEN(SPHERE_CAPSULE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  psp_store_float(kit::reg(R_SP) + 16, guest_regs.f[12]);
  kit::reg(R_A1) = kit::reg(R_S1) + PREPARED_CAPSULE_CENTRE;
  guest_regs.f[13] = load_f(kit::reg(R_S1) + PREPARED_CAPSULE_BOUND);
  KIT_CALL_NOADDR(1, spheres_overlap);
  if ((kit::reg(R_V0) & 0xFF) != 0) {
    const CapsuleFoot f = capsule_foot(kit::reg(R_S1), kit::reg(R_S0), load_f(kit::reg(R_SP) + 16));
    const f32 rc = load_f(kit::reg(R_S1) + PREPARED_CAPSULE_RADIUS);
    kit::reg(R_V0) = 0;
    if (f.region == FOOT_FAR) {
      // farther than R from the axis line: no contact
    } else if (f.region != 0) {
      const Vec& end = f.region < 0 ? f.p0 : f.p1;
      if (!(distance_squared(end, f.c) > f.R * f.R)) {
        sm::store(kit::reg(R_S2), sm::add(end, sm::scale(sm::normalise(sm::sub(f.c, end)), rc)));
        kit::reg(R_V0) = 1;
      }
    } else if (sm::abs(f.s) >= sm::NEAR_ZERO) {
      sm::store(kit::reg(R_S2), sm::add(f.foot, sm::scale(sm::normalise(sm::sub(f.c, f.foot)), rc)));
      kit::reg(R_V0) = 1;
    } else {
      // The centre lies on the axis: a point of the surface at right angles to it.
      const Vec back = {-f.axis.x, -f.axis.y, -f.axis.z, -f.axis.w};
      Vec q = sm::add(f.foot, {5.0f, 0.0f, 0.0f, 0.0f});
      Vec w = sm::cross(sm::sub(q, f.p1), back);
      if (sm::dot(w, w) < sm::NEAR_ZERO) {
        q.y = q.y + 5.0f;
        w = sm::cross(sm::sub(q, f.p1), back);
      }
      sm::store(kit::reg(R_S2), sm::add(f.foot, sm::scale(sm::normalise(sm::cross(w, back)), rc)));
      kit::reg(R_V0) = 1;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c36138 capsule_sphere_contact: a0 the PreparedCapsule, a1 the sphere centre, f12 its
// radius, a2 out; v0 1 on contact, the point on the sphere nearest the capsule.
KIT_ENTRIES(capsule_sphere_contact);
KIT_BODY(capsule_sphere_contact) {
  KIT_BEGIN(capsule_sphere_contact);
  KIT_FRAME_OPEN(SPHERE_CAPSULE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  psp_store_float(kit::reg(R_SP) + 16, guest_regs.f[12]);
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = kit::reg(R_S0) + PREPARED_CAPSULE_CENTRE;
  guest_regs.f[12] = guest_regs.f[12] + load_f(kit::reg(R_S0) + PREPARED_CAPSULE_BOUND);
  KIT_CALL_NOADDR(1, point_within_radius);
  if ((kit::reg(R_V0) & 0xFF) != 0) {
    const f32 rs = load_f(kit::reg(R_SP) + 16);
    const CapsuleFoot f = capsule_foot(kit::reg(R_S0), kit::reg(R_S1), rs);
    kit::reg(R_V0) = 0;
    if (f.region == FOOT_FAR) {
      // farther than R from the axis line: no contact
    } else if (f.region != 0) {
      const Vec& end = f.region < 0 ? f.p0 : f.p1;
      if (!(distance_squared(end, f.c) > f.R * f.R)) {
        sm::store(kit::reg(R_S2), sm::add(f.c, sm::scale(sm::normalise(sm::sub(end, f.c)), rs)));
        kit::reg(R_V0) = 1;
      }
    } else {
      sm::store(kit::reg(R_S2), sm::with_w(sm::sub(f.c, sm::scale(f.n, rs)), 0.0f));
      kit::reg(R_V0) = 1;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c35d88 sphere_capsule_push: a0 the PreparedCapsule, a1 the sphere centre, f12 its radius,
// a2 the push vector out, a3 the depth out; v0 1 on overlap. The push moves the capsule out of
// the sphere.
KIT_ENTRIES(sphere_capsule_push);
KIT_BODY(sphere_capsule_push) {
  KIT_BEGIN(sphere_capsule_push);
  KIT_FRAME_OPEN(SPHERE_CAPSULE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3);
  psp_store_float(kit::reg(R_SP) + 16, guest_regs.f[12]);
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = kit::reg(R_S0) + PREPARED_CAPSULE_CENTRE;
  guest_regs.f[13] = load_f(kit::reg(R_S0) + PREPARED_CAPSULE_BOUND);
  KIT_CALL_NOADDR(1, spheres_overlap);
  if ((kit::reg(R_V0) & 0xFF) != 0) {
    const CapsuleFoot f = capsule_foot(kit::reg(R_S0), kit::reg(R_S1), load_f(kit::reg(R_SP) + 16));
    kit::reg(R_V0) = 0;
    if (f.region == FOOT_FAR) {
      // farther than R from the axis line: no contact
    } else if (f.region != 0) {
      const Vec& end = f.region < 0 ? f.p0 : f.p1;
      const f32 l = sm::length(sm::sub(end, f.c));
      if (!(l > f.R)) {
        sm::store(kit::reg(R_S2), sm::scale(sm::normalise(sm::sub(end, f.c)), f.R - l));
        psp_store_float(kit::reg(R_S3), sm::abs(f.R - l));
        kit::reg(R_V0) = 1;
      }
    } else {
      const f32 k = f.s < 0.0f ? -f.R - f.s : f.R - f.s;
      sm::store(kit::reg(R_S2), sm::with_w(sm::scale(f.n, k), 0.0f));
      psp_store_float(kit::reg(R_S3), sm::abs(k));
      kit::reg(R_V0) = 1;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c36488 segment_sphere_overlap: a0 the PreparedSegment, a1 the sphere centre, f12 its
// radius; v0 1 when the sphere meets the segment. The segment in s0, the centre in s1, the
// radius at +16.
KIT_ENTRIES(segment_sphere_overlap);
KIT_BODY(segment_sphere_overlap) {
  KIT_BEGIN(segment_sphere_overlap);
  KIT_FRAME_OPEN(SPHERE_CAPSULE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  psp_store_float(kit::reg(R_SP) + 16, guest_regs.f[12]);
  kit::reg(R_A0) = kit::reg(R_S0) + PREPARED_SEGMENT_CENTRE;
  guest_regs.f[12] = guest_regs.f[12] + load_f(kit::reg(R_S0) + PREPARED_SEGMENT_HALF);
  KIT_CALL_NOADDR(1, point_within_radius);
  if ((kit::reg(R_V0) & 0xFF) == 0) goto done;
  kit::reg(R_A0) = kit::reg(R_S0) + PREPARED_SEGMENT_P0;
  kit::reg(R_A1) = kit::reg(R_S1);
  guest_regs.f[12] = load_f(kit::reg(R_SP) + 16);
  KIT_CALL_NOADDR(2, point_within_radius);
  if ((kit::reg(R_V0) & 0xFF) != 0) goto done;
  kit::reg(R_A0) = kit::reg(R_S0) + PREPARED_SEGMENT_P1;
  kit::reg(R_A1) = kit::reg(R_S1);
  guest_regs.f[12] = load_f(kit::reg(R_SP) + 16);
  KIT_CALL_NOADDR(3, point_within_radius);
  if ((kit::reg(R_V0) & 0xFF) != 0) goto done;
  {
    const f32 r = load_f(kit::reg(R_SP) + 16);
    const Vec u = sm::normalise(sm::load(kit::reg(R_S0) + PREPARED_SEGMENT_AXIS));
    const Vec v = sm::sub(sm::load(kit::reg(R_S1)), sm::load(kit::reg(R_S0) + PREPARED_SEGMENT_P0));
    const f32 t = sm::dot(v, u);
    const f32 h2 = 2.0f * load_f(kit::reg(R_S0) + PREPARED_SEGMENT_HALF);
    kit::reg(R_V0) = 0;
    if (!(t < 0.0f) && !(t > h2)) kit::reg(R_V0) = (v.z * v.z + (v.x * v.x + v.y * v.y)) - t * t <= r * r ? 1 : 0;
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c38658 part_list_skip_group: a0 owner, a1 the cursor's address (at a group header): past
// the header, and past its group when its mask meets the owner's byte +696.
KIT_BODY(part_list_skip_group) {
  KIT_ENTER(part_list_skip_group);
  const u32 header = psp_load_u32(kit::reg(R_A1));
  u32 next = header + SHAPE_LIST_ENTRY_SIZE;
  if ((psp_load_u16(header + SHAPE_LIST_ENTRY_KIND) & psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_FINAL_MARKS)) != 0)
    next = header + SHAPE_LIST_ENTRY_SIZE * (1 + kit::sext16(psp_load_u16(header + SHAPE_LIST_ENTRY_COUNT)));
  psp_store_u32(kit::reg(R_A1), next);
  KIT_RETURN();
}

// 0x09c386a0 participant_skip_group: a0 a participant of the shape-pair pass, a1 the cursor's
// address: past the header alone when the participant's byte +14 is 255 or its byte +15 is 0,
// else as part_list_skip_group on the participant's owner (+16).
KIT_ENTRIES(participant_skip_group);
KIT_BODY(participant_skip_group) {
  KIT_BEGIN(participant_skip_group);
  if (psp_load_u8(kit::reg(R_A0) + TASK_OBJECT_ROW_OWNER_INDEX) == 255 || psp_load_u8(kit::reg(R_A0) + TASK_OBJECT_OWNER_STATE) == 0) {
    psp_store_u32(kit::reg(R_A1), psp_load_u32(kit::reg(R_A1)) + SHAPE_LIST_ENTRY_SIZE);
    KIT_RETURN();
  }
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_A0) + TASK_OBJECT_OWNER);
  KIT_TAIL(part_list_skip_group);
  KIT_END();
}

// 0x09c37700 mat4_identity: a0 a 64-byte matrix.
KIT_BODY(mat4_identity) {
  KIT_ENTER(mat4_identity);
  for (u32 k = 0; k < 16; ++k) psp_store_float(sm::quad(kit::reg(R_A0)) + 4 * k, k % 5 == 0 ? 1.0f : 0.0f);
  KIT_RETURN();
}

// 0x09c37718 vec4_copy: a0 out, a1 in; all four words.
KIT_BODY(vec4_copy) {
  KIT_ENTER(vec4_copy);
  sm::copy(kit::reg(R_A0), kit::reg(R_A1));
  KIT_RETURN();
}

// 0x09c37728 vec3_dot: a0, a1; f0 their dot product over x, y, z.
KIT_BODY(vec3_dot) {
  KIT_ENTER(vec3_dot);
  guest_regs.f[0] = sm::dot(sm::load(kit::reg(R_A0)), sm::load(kit::reg(R_A1)));
  KIT_RETURN();
}

// 0x09c37750 vec3_cross: a0 out = a1 x a2, fourth word 0.0.
KIT_BODY(vec3_cross) {
  KIT_ENTER(vec3_cross);
  sm::store(kit::reg(R_A0), sm::with_w(sm::cross(sm::load(kit::reg(R_A1)), sm::load(kit::reg(R_A2))), 0.0f));
  KIT_RETURN();
}

// 0x09c37768 vec3_normalize: a0 out = a1 / |a1| (may be the same), zero staying zero, each
// component clamped to [-1, 1]; the fourth word of a1 kept.
KIT_BODY(vec3_normalize) {
  KIT_ENTER(vec3_normalize);
  sm::store(kit::reg(R_A0), sm::normalise(sm::load(kit::reg(R_A1))));
  KIT_RETURN();
}

// 0x09c374d8 actor_body_spheres_update: a0 actor, f12 radius h. Two spheres of radius h along
// the line from the middle of joints 5 and 8 to joint 20, each h inside its end. The actor in
// s0, the direction at +16, the body line's ends at +32 and +48 (64-byte frame: s0 +0, ra +4,
// f20 (h) +8).
constexpr kit::frame_layout ACTOR_BODY_SPHERES_UPDATE_FRAME{64, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(actor_body_spheres_update);
KIT_BODY(actor_body_spheres_update) {
  KIT_BEGIN(actor_body_spheres_update);
  KIT_FRAME_OPEN(ACTOR_BODY_SPHERES_UPDATE_FRAME);
  psp_store_float(kit::reg(R_SP) + 8, guest_regs.f[20]);
  guest_regs.f[20] = guest_regs.f[12];
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 joints = psp_load_u32(kit::reg(R_S0) + GAME_ACTOR_JOINTS);
    auto joint = [joints](u32 j) { return sm::load(joints + JOINT_SIZE * j + JOINT_POSITION); };
    const Vec middle = sm::scale(sm::add(joint(5), joint(8)), 0.5f);
    sm::store(kit::reg(R_SP) + 32, middle);
    sm::store(kit::reg(R_SP) + 48, joint(20));
    sm::store(kit::reg(R_SP) + 16, sm::sub(joint(20), middle));
  }
  kit::reg(R_A0) = kit::reg(R_SP) + 16;
  kit::reg(R_A1) = kit::reg(R_SP) + 16;
  KIT_CALL_NOADDR(1, vec3_normalize);
  {
    const f32 h = guest_regs.f[20];
    const Vec u = sm::load(kit::reg(R_SP) + 16);
    sm::store(kit::reg(R_S0) + GAME_ACTOR_BODY_SPHERE_A, sm::add(sm::load(kit::reg(R_SP) + 32), sm::scale(u, h)));
    psp_store_float(kit::reg(R_S0) + GAME_ACTOR_BODY_SPHERE_A + BODY_SPHERE_RADIUS, h);
    sm::store(kit::reg(R_S0) + GAME_ACTOR_BODY_SPHERE_B, sm::sub(sm::load(kit::reg(R_SP) + 48), sm::scale(u, h)));
    psp_store_float(kit::reg(R_S0) + GAME_ACTOR_BODY_SPHERE_B + BODY_SPHERE_RADIUS, h);
  }
  guest_regs.f[20] = psp_load_float(kit::reg(R_SP) + 8);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub

namespace game::game_sub {
namespace {
// ShapeListEntry.
// CollisionShape.
constexpr u32 JOINT_WORLD = 208;

// x R0 + y R1 + z R2 + R3 of the joint's world matrix, all four components.
Vec joint_point(u32 matrix, u32 offset) {
  const f32 x = psp_load_float(offset), y = psp_load_float(offset + 4), z = psp_load_float(offset + 8);
  const Vec r0 = sm::load(matrix), r1 = sm::load(matrix + 16), r2 = sm::load(matrix + 32), r3 = sm::load(matrix + 48);
  return {x * r0.x + y * r1.x + z * r2.x + r3.x, x * r0.y + y * r1.y + z * r2.y + r3.y,
          x * r0.z + y * r1.z + z * r2.z + r3.z, x * r0.w + y * r1.w + z * r2.w + r3.w};
}
}  // namespace

// 0x09c37798 shape_from_joint_entry: a0 the owner, a1 a ShapeListEntry, a2 the CollisionShape
// out: the entry's sphere or capsule in world space from the world matrix of joint `anchor`,
// the radius scaled by the owner's +544. Anchor 127 writes nothing; another kind is no volume.
KIT_BODY(shape_from_joint_entry) {
  KIT_ENTER(shape_from_joint_entry);
  const u32 owner = kit::reg(R_A0), entry = kit::reg(R_A1), shape = kit::reg(R_A2);
  const u32 anchor = kit::sext16(psp_load_u16(entry + SHAPE_LIST_ENTRY_ANCHOR));
  if (anchor != SHAPE_LIST_ENTRY_BASE_POINT) {
    const u32 matrix = psp_load_u32(owner + GAME_ACTOR_JOINTS) + JOINT_SIZE * anchor + JOINT_WORLD;
    const f32 s = psp_load_float(owner + GAME_ACTOR_SIZE);
    const u32 kind = kit::sext16(psp_load_u16(entry + SHAPE_LIST_ENTRY_KIND));
    if (kind == 0) {
      psp_store_float(shape + COLLISION_SHAPE_RADIUS, psp_load_float(entry + SHAPE_LIST_ENTRY_RADIUS) * s);
      sm::store(shape + COLLISION_SHAPE_P0, joint_point(matrix, entry + SHAPE_LIST_ENTRY_OFFSET_0));
      psp_store_u32(shape + COLLISION_SHAPE_KIND, COLLISION_SHAPE_SPHERE);
    } else if (kind == 1) {
      psp_store_float(shape + COLLISION_SHAPE_CAPSULE_RADIUS, psp_load_float(entry + SHAPE_LIST_ENTRY_RADIUS) * s);
      sm::store(shape + COLLISION_SHAPE_P0, joint_point(matrix, entry + SHAPE_LIST_ENTRY_OFFSET_0));
      sm::store(shape + COLLISION_SHAPE_RADIUS, joint_point(matrix, entry + SHAPE_LIST_ENTRY_OFFSET_1));
      psp_store_u32(shape + COLLISION_SHAPE_KIND, COLLISION_SHAPE_CAPSULE);
    } else {
      psp_store_u32(shape + COLLISION_SHAPE_KIND, COLLISION_SHAPE_NO_VOLUME);
    }
  }
  KIT_RETURN();
}

// 0x09c37950 shape_from_offset_entry: a0 the base point, a1 a ShapeListEntry, a2 the
// CollisionShape out: the entry's offsets from the base point (fourth words 1.0), the radius
// unscaled; v0 0 sphere, 1 capsule, -1 another kind (no volume).
KIT_BODY(shape_from_offset_entry) {
  KIT_ENTER(shape_from_offset_entry);
  const Vec base = sm::load(kit::reg(R_A0));
  const u32 entry = kit::reg(R_A1), shape = kit::reg(R_A2);
  auto offset_point = [&](u32 offset) {
    return Vec{base.x + psp_load_float(offset), base.y + psp_load_float(offset + 4), base.z + psp_load_float(offset + 8),
               1.0f};
  };
  const u32 kind = kit::sext16(psp_load_u16(entry + SHAPE_LIST_ENTRY_KIND));
  if (kind == 0) {
    psp_store_float(shape + COLLISION_SHAPE_RADIUS, psp_load_float(entry + SHAPE_LIST_ENTRY_RADIUS));
    sm::store(shape + COLLISION_SHAPE_P0, offset_point(entry + SHAPE_LIST_ENTRY_OFFSET_0));
    psp_store_u32(shape + COLLISION_SHAPE_KIND, COLLISION_SHAPE_SPHERE);
    kit::reg(R_V0) = 0;
  } else if (kind == 1) {
    psp_store_float(shape + COLLISION_SHAPE_CAPSULE_RADIUS, psp_load_float(entry + SHAPE_LIST_ENTRY_RADIUS));
    sm::store(shape + COLLISION_SHAPE_P0, offset_point(entry + SHAPE_LIST_ENTRY_OFFSET_0));
    sm::store(shape + COLLISION_SHAPE_RADIUS, offset_point(entry + SHAPE_LIST_ENTRY_OFFSET_1));
    psp_store_u32(shape + COLLISION_SHAPE_KIND, COLLISION_SHAPE_CAPSULE);
    kit::reg(R_V0) = 1;
  } else {
    psp_store_u32(shape + COLLISION_SHAPE_KIND, COLLISION_SHAPE_NO_VOLUME);
    kit::reg(R_V0) = 0xFFFFFFFF;
  }
  KIT_RETURN();
}

// 0x09c37ac0 capsule_shape_from_points: a0 p0, a1 p1, a2 a ShapeListEntry (its radius), a3 the
// CollisionShape out: a capsule between the two points (fourth words 1.0); v0 1.
KIT_BODY(capsule_shape_from_points) {
  KIT_ENTER(capsule_shape_from_points);
  const u32 shape = kit::reg(R_A3);
  psp_store_float(shape + COLLISION_SHAPE_CAPSULE_RADIUS, psp_load_float(kit::reg(R_A2) + SHAPE_LIST_ENTRY_RADIUS));
  sm::store(shape + COLLISION_SHAPE_P0, sm::with_w(sm::load(kit::reg(R_A0)), 1.0f));
  sm::store(shape + COLLISION_SHAPE_RADIUS, sm::with_w(sm::load(kit::reg(R_A1)), 1.0f));
  psp_store_u32(shape + COLLISION_SHAPE_KIND, COLLISION_SHAPE_CAPSULE);
  kit::reg(R_V0) = 1;
  KIT_RETURN();
}

}  // namespace game::game_sub
