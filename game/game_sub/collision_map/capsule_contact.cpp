// The capsule-against-capsule contact test: a bounding-sphere test first, then the closest
// points of the two axes (parallel axes apart), the contact point on the second capsule's
// surface facing the first. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/collision_map/shape_math.h"

namespace game::game_sub {
namespace {

using shape_math::Vec;
namespace sm = shape_math;

// PreparedCapsule.
constexpr u32 CAPSULE_P0 = 0, CAPSULE_P1 = 16, CAPSULE_RADIUS = 32, CAPSULE_AXIS = 48, CAPSULE_CENTRE = 64,
              CAPSULE_BOUND = 80;
constexpr f32 PROBE_STEP = 5.0f;

// capsule_capsule_contact's frame: the unit axes at +16 (A) and +32 (B), the closest points at
// +64 (on A) and +80 (on B), the offset handed to capsule_surface_point at +112; s0 +160 (A),
// s1 +164 (B), s2 +168 (out), ra +172; lenA +176, lenB +180, R +184, dE +196.
constexpr u32 CC_FRAME = 224;
constexpr u32 CC_UA = 16, CC_UB = 32, CC_CA = 64, CC_CB = 80, CC_OFFSET = 112;
constexpr u32 CC_LEN_A = 176, CC_LEN_B = 180, CC_R = 184, CC_DIST_E = 196;

f32 frame_f(u32 offset) { return psp_load_float(kit::reg(R_SP) + offset); }
void set_frame_f(u32 offset, f32 value) { psp_store_float(kit::reg(R_SP) + offset, value); }
Vec frame_v(u32 offset) { return sm::load(kit::reg(R_SP) + offset); }
Vec capsule_v(u32 capsule, u32 field) { return sm::load(capsule + field); }
f32 capsule_f(u32 capsule, u32 field) { return psp_load_float(capsule + field); }

// The segment's length as the test takes it: twice the bounding radius less the radius, at
// least 0.001.
f32 capsule_length(u32 capsule) {
  const f32 len = 2.0f * (capsule_f(capsule, CAPSULE_BOUND) - capsule_f(capsule, CAPSULE_RADIUS));
  return len < sm::NEAR_ZERO ? sm::NEAR_ZERO : len;
}

// Parallel axes: v0 1 with the contact point written, else 0. A in s0, B in s1, out in s2.
u32 parallel_contact() {
  const u32 a = kit::reg(R_S0), b = kit::reg(R_S1);
  const Vec a0 = capsule_v(a, CAPSULE_P0), a1 = capsule_v(a, CAPSULE_P1);
  const Vec b0 = capsule_v(b, CAPSULE_P0), b1 = capsule_v(b, CAPSULE_P1);
  const Vec ub = frame_v(CC_UB);
  const f32 rb = capsule_f(b, CAPSULE_RADIUS);
  const f32 len_b = frame_f(CC_LEN_B), big_r = frame_f(CC_R);
  const Vec w = sm::sub(a0, b0);
  const f32 t0 = sm::dot(w, ub);
  const f32 h2 = sm::dot(w, w) - t0 * t0;
  if (h2 < 0.0f) return 0;
  const f32 h = sm::vsqrt(h2);
  if (h > big_r) return 0;
  Vec o;
  if (h >= sm::NEAR_ZERO) {
    o = sm::scale(sm::sub(a0, sm::add(b0, sm::scale(ub, t0))), kit::div_s(rb, h));
  } else {
    // The axes lie on one line: any direction at right angles to it.
    Vec v = {ub.x + PROBE_STEP, ub.y, ub.z, 0.0f};
    Vec n = sm::cross(ub, v);
    if (sm::abs(n.x) < sm::NEAR_ZERO && sm::abs(n.y) < sm::NEAR_ZERO && sm::abs(n.z) < sm::NEAR_ZERO) {
      v.y = v.y + PROBE_STEP;
      n = sm::cross(ub, v);
    }
    o = sm::scale(sm::normalise(n), rb);
  }
  const f32 t1 = sm::dot(sm::sub(a1, b0), ub);
  auto end_contact = [&](const Vec& end, const Vec& e, f32 dist) -> u32 {
    if (dist > big_r) return 0;
    sm::store(kit::reg(R_S2), sm::add(end, sm::scale(sm::sub(e, end), kit::div_s(rb, dist < sm::NEAR_ZERO ? sm::NEAR_ZERO : dist))));
    return 1;
  };
  f32 m;
  if (t0 < 0.0f && t1 < 0.0f) {
    const Vec& e = t0 < t1 ? a1 : a0;
    return end_contact(b0, e, sm::length(sm::sub(e, b0)));
  } else if (t0 < 0.0f && !(t1 < 0.0f)) {
    m = t1 < len_b ? t1 * 0.5f : len_b * 0.5f;
  } else if (!(t0 < 0.0f) && t0 <= len_b) {
    if (t1 < 0.0f) {
      m = t0 * 0.5f;
    } else if (t1 <= len_b) {
      m = t0 + (t1 - t0) * 0.5f;
    } else {
      m = t0 + (len_b - t0) * 0.5f;
    }
  } else if (t0 > len_b && t1 < 0.0f) {
    sm::store(kit::reg(R_S2), sm::add(capsule_v(b, CAPSULE_CENTRE), o));
    return 1;
  } else if (t0 > len_b && !(t1 < 0.0f) && t1 <= len_b) {
    m = t1 + (len_b - t1) * 0.5f;
  } else if (t0 > len_b && t1 > len_b) {
    const bool first = t0 < t1;
    const f32 t = first ? t0 : t1;
    const f32 dt = t - len_b;
    return end_contact(b1, first ? a0 : a1, sm::vsqrt(dt * dt + h2));
  } else {
    return 0;
  }
  sm::store(kit::reg(R_S2), sm::add(sm::add(b0, sm::scale(ub, m)), o));
  return 1;
}

}  // namespace

// The closest point of capsule C's segment to the point at address Q, into the frame slot OUT
// (segment_closest_point); N numbers the call.
#define CC_CLOSEST(N, C, LEN, AXIS, Q, OUT)        \
  do {                                            \
    kit::reg(R_A0) = (C) + CAPSULE_P0;            \
    kit::reg(R_A1) = (C) + CAPSULE_P1;            \
    kit::reg(R_A2) = kit::reg(R_SP) + (AXIS);     \
    kit::reg(R_A3) = (Q);                         \
    kit::reg(R_T0) = kit::reg(R_SP) + (OUT);      \
    guest_regs.f[12] = frame_f(LEN);              \
    KIT_CALL_NOADDR(N, segment_closest_point);    \
  } while (0)
// The contact point: from BASE along the offset in the frame (length DIST) to the radius of B
// (capsule_surface_point), written to the output.
#define CC_SURFACE(N, BASE, DIST)                                        \
  do {                                                                   \
    kit::reg(R_A0) = (BASE);                                             \
    kit::reg(R_A1) = kit::reg(R_SP) + CC_OFFSET;                         \
    kit::reg(R_A2) = kit::reg(R_S2);                                     \
    guest_regs.f[12] = (DIST);                                           \
    guest_regs.f[13] = capsule_f(kit::reg(R_S1), CAPSULE_RADIUS);        \
    KIT_CALL_NOADDR(N, capsule_surface_point);                           \
  } while (0)

// 0x09c34778 capsule_capsule_contact: a0 the first PreparedCapsule A, a1 the second B, a2 out;
// v0 1 on contact, the contact point on B's surface facing A.
constexpr kit::frame_layout CAPSULE_CAPSULE_CONTACT_FRAME{
    CC_FRAME, {{R_S0, 160}, {R_S1, 164}, {R_S2, 168}, {R_RA, 172}}};
KIT_ENTRIES(capsule_capsule_contact);
KIT_BODY(capsule_capsule_contact) {
  KIT_BEGIN(capsule_capsule_contact);
  KIT_FRAME_OPEN(CAPSULE_CAPSULE_CONTACT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_A0) = kit::reg(R_S0) + CAPSULE_CENTRE;
  kit::reg(R_A1) = kit::reg(R_S1) + CAPSULE_CENTRE;
  guest_regs.f[12] = capsule_f(kit::reg(R_S0), CAPSULE_BOUND) + capsule_f(kit::reg(R_S1), CAPSULE_BOUND);
  KIT_CALL_NOADDR(1, point_within_radius);
  if ((kit::reg(R_V0) & 0xFF) == 0) {
    kit::reg(R_V0) = 0;
    goto done;
  }
  {
    const u32 a = kit::reg(R_S0), b = kit::reg(R_S1);
    const f32 len_a = capsule_length(a), len_b = capsule_length(b);
    set_frame_f(CC_LEN_A, len_a);
    set_frame_f(CC_LEN_B, len_b);
    set_frame_f(CC_R, capsule_f(a, CAPSULE_RADIUS) + capsule_f(b, CAPSULE_RADIUS));
    const Vec ua = sm::scale(capsule_v(a, CAPSULE_AXIS), kit::div_s(1.0f, len_a));
    const Vec ub = sm::scale(capsule_v(b, CAPSULE_AXIS), kit::div_s(1.0f, len_b));
    sm::store(kit::reg(R_SP) + CC_UA, ua);
    sm::store(kit::reg(R_SP) + CC_UB, ub);
    const f32 c = sm::dot(ua, ub);
    if (1.0f - sm::abs(c) < sm::NEAR_ZERO) {
      kit::reg(R_V0) = parallel_contact();
      goto done;
    }
    const Vec a0 = capsule_v(a, CAPSULE_P0), b0 = capsule_v(b, CAPSULE_P0);
    const Vec r = sm::sub(b0, a0);
    const f32 p = sm::dot(r, ua), q = sm::dot(r, ub);
    const f32 den = 1.0f - c * c;
    const f32 sa = kit::div_s(p - q * c, den), sb = kit::div_s(p * c - q, den);
    // Each parameter before (-1), inside (0) or beyond (1) its segment; the class goes to t1
    // and t2 for the steps after the calls.
    kit::reg(R_T1) = sa < 0.0f ? 0xFFFFFFFF : sa <= len_a ? 0 : 1;
    kit::reg(R_T2) = sb < 0.0f ? 0xFFFFFFFF : sb <= len_b ? 0 : 1;
    if (kit::reg(R_T1) == 0 && kit::reg(R_T2) == 0) {
      const Vec pa = sm::add(a0, sm::scale(ua, sa));
      const Vec pb = sm::add(b0, sm::scale(ub, sb));
      const f32 d = sm::length(sm::sub(pa, pb));
      if (d > frame_f(CC_R)) {
        kit::reg(R_V0) = 0;
        goto done;
      }
      if (d < sm::NEAR_ZERO) {
        // The axes cross: off PB by the (unnormalised) cross product of the axes.
        sm::store(kit::reg(R_S2), sm::add(pb, sm::scale(sm::cross(ua, ub), capsule_f(b, CAPSULE_RADIUS))));
        kit::reg(R_V0) = 1;
        goto done;
      }
      sm::store(kit::reg(R_SP) + CC_CB, pb);
      sm::store(kit::reg(R_SP) + CC_OFFSET, sm::sub(pa, pb));
      CC_SURFACE(2, kit::reg(R_SP) + CC_CB, d);
      kit::reg(R_V0) = 1;
      goto done;
    }
    // The end of B nearest, for a B parameter outside: b0 before, b1 beyond (in t3).
    kit::reg(R_T3) = kit::reg(R_S1) + (kit::reg(R_T2) == 1 ? CAPSULE_P1 : CAPSULE_P0);
    if (kit::reg(R_T1) == 0) goto a_inside;
  }
  // A's parameter is outside: E = a0 before, a1 beyond; its closest point on B.
  psp_store_u32(kit::reg(R_SP) + 200, kit::reg(R_T3));   // F, kept in the frame across calls
  psp_store_u32(kit::reg(R_SP) + 204, kit::reg(R_S0) + (kit::reg(R_T1) == 1 ? CAPSULE_P1 : CAPSULE_P0));
  psp_store_u32(kit::reg(R_SP) + 208, kit::reg(R_T2));   // B's class
  CC_CLOSEST(3, kit::reg(R_S1), CC_LEN_B, CC_UB, psp_load_u32(kit::reg(R_SP) + 204), CC_CB);
  {
    const Vec e = sm::load(psp_load_u32(kit::reg(R_SP) + 204));
    const Vec cb = frame_v(CC_CB);
    set_frame_f(CC_DIST_E, sm::length(sm::sub(e, cb)));
  }
  if (psp_load_u32(kit::reg(R_SP) + 208) == 0) {
    if (frame_f(CC_DIST_E) > frame_f(CC_R)) {
      kit::reg(R_V0) = 0;
      goto done;
    }
    sm::store(kit::reg(R_SP) + CC_OFFSET, sm::sub(sm::load(psp_load_u32(kit::reg(R_SP) + 204)), frame_v(CC_CB)));
    CC_SURFACE(4, kit::reg(R_SP) + CC_CB, frame_f(CC_DIST_E));
    kit::reg(R_V0) = 1;
    goto done;
  }
  CC_CLOSEST(5, kit::reg(R_S0), CC_LEN_A, CC_UA, psp_load_u32(kit::reg(R_SP) + 200), CC_CA);
  {
    const f32 d_e = frame_f(CC_DIST_E);
    const Vec f = sm::load(psp_load_u32(kit::reg(R_SP) + 200));
    const f32 d_f = sm::length(sm::sub(frame_v(CC_CA), f));
    const bool by_e = d_e < d_f;
    const f32 d = by_e ? d_e : d_f;
    if (d > frame_f(CC_R)) {
      kit::reg(R_V0) = 0;
      goto done;
    }
    if (by_e) {
      sm::store(kit::reg(R_SP) + CC_OFFSET, sm::sub(sm::load(psp_load_u32(kit::reg(R_SP) + 204)), frame_v(CC_CB)));
      set_frame_f(CC_DIST_E, d);
      psp_store_u32(kit::reg(R_SP) + 200, kit::reg(R_SP) + CC_CB);
    } else {
      sm::store(kit::reg(R_SP) + CC_OFFSET, sm::sub(frame_v(CC_CA), f));
      set_frame_f(CC_DIST_E, d);
    }
  }
  CC_SURFACE(6, psp_load_u32(kit::reg(R_SP) + 200), frame_f(CC_DIST_E));
  kit::reg(R_V0) = 1;
  goto done;

a_inside:
  // A's parameter inside, B's outside: F = the nearer end of B; its closest point on A.
  psp_store_u32(kit::reg(R_SP) + 200, kit::reg(R_T3));
  CC_CLOSEST(7, kit::reg(R_S0), CC_LEN_A, CC_UA, psp_load_u32(kit::reg(R_SP) + 200), CC_CA);
  {
    const Vec f = sm::load(psp_load_u32(kit::reg(R_SP) + 200));
    const f32 d = sm::length(sm::sub(frame_v(CC_CA), f));
    if (d > frame_f(CC_R)) {
      kit::reg(R_V0) = 0;
      goto done;
    }
    sm::store(kit::reg(R_SP) + CC_OFFSET, sm::sub(frame_v(CC_CA), f));
    set_frame_f(CC_DIST_E, d);
  }
  CC_SURFACE(8, psp_load_u32(kit::reg(R_SP) + 200), frame_f(CC_DIST_E));
  kit::reg(R_V0) = 1;

done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
