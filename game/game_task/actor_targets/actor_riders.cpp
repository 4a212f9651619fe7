// Body surfaces that players stand on: the triangle tests they rest on, the carrying of standing
// players with their joint, landing and dropping, and the probe for a surface below or above a
// point. Surface quads are fixed to joints; a quad is the triangles (0, 1, 2) and (1, 2, 3).
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/model_joint.h"
#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_targets/actor_turning.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/vec4.h"
#include "game_records/eboot/matrix4.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

using vec::Vec3;

constexpr u32 RIDE_ENTRY_SIZE = 52;           // f32 joint (-1.0 ends), 4 corners of 3 x f32
constexpr u32 RIDE_ENTRY_CORNERS = 4;

// actor_carry_riders' frame: the four corners in world space (two triangles, at +0 and +16),
// the probe's ends B and A, the crossing point, the joint-frame point, the old position and the
// vertical speed, then the saved registers.
constexpr u32 CARRY_CORNERS = 0, CARRY_TOP = 64, CARRY_BOTTOM = 80, CARRY_CROSSING = 96;
constexpr u32 CARRY_LOCAL = 112, CARRY_OLD = 128, CARRY_RISE = 140;
// rideable_surface_probe's frame.
constexpr u32 PROBE_TOP = 0, PROBE_BOTTOM = 16, PROBE_CORNERS = 32, PROBE_MATRIX = 96;

bool rideable(u32 kind) { return kind == 7 || kind == 50 || kind == 55 || kind == 58 || kind == 72; }
u32 surfaces_of(u32 actor) { return psp_load_u32(RIDE_SURFACES + 4 * psp_load_u8(actor + GAME_ACTOR_KIND_BYTE)); }
bool standing(u32 player) {
  const u32 s = psp_load_u8(player + PLAYER_CHARACTER_SPECIAL_STANCE);
  return s == 1 || s == 3;
}

struct Vec4 {
  f32 x, y, z, w;
};
Vec4 load4(u32 a) { return {psp_load_float(a), psp_load_float(a + VEC4_Y), psp_load_float(a + VEC4_Z), psp_load_float(a + VEC4_W)}; }
void store4(u32 a, Vec4 v) {
  psp_store_float(a, v.x);
  psp_store_float(a + VEC4_Y, v.y);
  psp_store_float(a + VEC4_Z, v.z);
  psp_store_float(a + VEC4_W, v.w);
}
f32 dot3(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Scaled by the reciprocal square root of the sum of the four squares; a zero sum gives zero.
Vec4 normalised(Vec4 v) {
  const f32 sum = v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w;
  if (sum == 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f};
  const f32 k = actor_angle::unary(actor_angle::VRSQ, sum);
  return {v.x * k, v.y * k, v.z * k, v.w * k};
}
Vec4 minus3(Vec4 a, Vec4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, 0.0f}; }

// A point through a joint matrix (rows X, Y, Z, translation): X x + Y y + Z z + T.
Vec3 through_matrix(u32 m, Vec3 c) {
  const Vec3 x = vec::load3(m), y = vec::load3(m + MATRIX4_ROW_1), z = vec::load3(m + MATRIX4_ROW_2), t = vec::load3(m + MATRIX4_ROW_3);
  return {x.x * c.x + y.x * c.y + z.x * c.z + t.x, x.y * c.x + y.y * c.y + z.y * c.z + t.y,
          x.z * c.x + y.z * c.y + z.z * c.z + t.z};
}
// The four corners of a surface entry through matrix m, as 16-byte vectors at `out`.
void corners_to_world(u32 entry, u32 m, u32 out) {
  for (u32 i = 0; i < RIDE_ENTRY_CORNERS; ++i) {
    const Vec3 w = through_matrix(m, vec::load3(entry + 4 + 12 * i));
    store4(out + 16 * i, {w.x, w.y, w.z, 1.0f});
  }
}
// The point q in the frame of matrix m: (axis . q) / |axis|^2 per axis, the length squared
// through two divisions.
Vec3 into_frame(u32 m, Vec3 q) {
  f32 out[3];
  for (u32 i = 0; i < 3; ++i) {
    const Vec3 axis = vec::load3(m + MATRIX4_ROW_SIZE * i);
    const f32 length = vec::vsqrt(vec::dot(axis, axis));
    out[i] = vec::dot(axis, q) / length / length;
  }
  return {out[0], out[1], out[2]};
}

// The triangle's normal n and plane constant k of segment_cross_triangle.
struct Plane {
  Vec4 n;
  f32 k;
};
Plane plane_of(u32 tri) {
  const Vec4 c0 = load4(tri), c1 = load4(tri + VEC4_SIZE * 1), c2 = load4(tri + VEC4_SIZE * 2);
  const Vec4 u = {c2.x - c1.x, c2.y - c1.y, c2.z - c1.z, 1.0f};
  const Vec4 v = {c0.x - c1.x, c0.y - c1.y, c0.z - c1.z, 1.0f};
  const Vec4 n = normalised({u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x, 0.0f});
  return {n, -(n.x * c0.x) - n.y * c0.y - n.z * c0.z};
}

// The angle units of point_in_triangle_by_angles: degrees, made positive, times 182.04445,
// converted as an unsigned word; the low 16 bits count.
u32 angle_units(f32 radians) {
  f32 deg = radians * 180.0f / 3.1415927f;
  if (deg < 0.0f) deg = deg + 360.0f;
  const f32 u = deg * 182.04445f;
  const u32 w = u >= 2147483648.0f ? kit::trunc_w(u - 2147483648.0f) | 0x80000000u : kit::trunc_w(u);
  return w & 0xFFFF;
}
f32 clamp_unit(f32 x) {
  if (1.0f < x) x = 1.0f;
  if (x < -1.0f) x = -1.0f;
  return x;
}

// point_in_triangle_by_angles' frame: the three cosines, then the three angles.
constexpr u32 PIT_COS = 0, PIT_ANGLES = 12;

}  // namespace

// 0x09ad6a40 point_in_triangle_by_angles: a1 = triangle, a2 = point. v0 = 1 when the angles the
// point subtends with the corners sum to 0xF000 (337.5 degrees) or more. The guest gives no frame
// layout; 32 bytes: ra at +28, the angles at +12, the cosines at +0.
constexpr kit::frame_layout POINT_IN_TRIANGLE_BY_ANGLES_FRAME{32, {{R_RA, 28}}};
KIT_BODY(point_in_triangle_by_angles) {
  KIT_BEGIN(point_in_triangle_by_angles);
  KIT_FRAME_OPEN(POINT_IN_TRIANGLE_BY_ANGLES_FRAME);
  {
    const Vec4 p = load4(reg(R_A2));
    const u32 tri = reg(R_A1);
    const Vec4 a = normalised(minus3(load4(tri), p));
    const Vec4 b = normalised(minus3(load4(tri + VEC4_SIZE * 1), p));
    const Vec4 c = normalised(minus3(load4(tri + VEC4_SIZE * 2), p));
    psp_store_float(reg(R_SP) + PIT_COS, clamp_unit(dot3(a, b)));
    psp_store_float(reg(R_SP) + PIT_COS + 4, clamp_unit(dot3(b, c)));
    psp_store_float(reg(R_SP) + PIT_COS + 8, clamp_unit(dot3(c, a)));
  }
  guest_regs.f[12] = psp_load_float(reg(R_SP) + PIT_COS);
  KIT_CALL_NOADDR(1, eboot::arc_cosine);
  psp_store_float(reg(R_SP) + PIT_ANGLES, guest_regs.f[0]);
  guest_regs.f[12] = psp_load_float(reg(R_SP) + PIT_COS + 4);
  KIT_CALL_NOADDR(2, eboot::arc_cosine);
  psp_store_float(reg(R_SP) + PIT_ANGLES + 4, guest_regs.f[0]);
  guest_regs.f[12] = psp_load_float(reg(R_SP) + PIT_COS + 8);
  KIT_CALL_NOADDR(3, eboot::arc_cosine);
  psp_store_float(reg(R_SP) + PIT_ANGLES + 8, guest_regs.f[0]);
  {
    const u32 g = angle_units(psp_load_float(reg(R_SP) + PIT_ANGLES + 8));
    const u32 a = angle_units(psp_load_float(reg(R_SP) + PIT_ANGLES));
    const u32 b = angle_units(psp_load_float(reg(R_SP) + PIT_ANGLES + 4));
    reg(R_V0) = g + a + b >= 0xF000 ? 1 : 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad6e28 segment_cross_triangle: a0 passed on, a1 = triangle, a2 = top end B, a3 = bottom
// end A, t0 = crossing point Q (always written). v0 = 2 when the point 30 below the top lies
// exactly in the plane and in the triangle, 1 when the segment crosses the triangle, else 0. The
// guest gives no frame layout; 32 bytes: ra at +28, s4 (Q) at +16, s3 (A) at +12, s2 (B) at +8,
// s1 (the triangle) at +4, s0 (a0) at +0.
constexpr kit::frame_layout SEGMENT_CROSS_TRIANGLE_FRAME{
    32, {{R_RA, 28}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(segment_cross_triangle) {
  KIT_BEGIN(segment_cross_triangle);
  KIT_FRAME_OPEN(SEGMENT_CROSS_TRIANGLE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  {
    const Plane pl = plane_of(reg(R_S1));
    const Vec4 b = load4(reg(R_S2));
    reg(R_V0) = (b.y - 30.0f) * pl.n.y + pl.n.x * b.x + pl.n.z * b.z + pl.k == 0.0f ? 1 : 0;
    if (reg(R_V0) != 0) store4(reg(R_S4), {b.x, b.y - 30.0f, b.z, 1.0f});
  }
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S4);
    KIT_CALL_NOADDR(1, point_in_triangle_by_angles);
    if (reg(R_V0) != 0) {
      reg(R_V0) = 2;
      goto out;
    }
  }
  {
    const Plane pl = plane_of(reg(R_S1));
    const Vec4 b = load4(reg(R_S2)), a = load4(reg(R_S3));
    const Vec4 n = pl.n;
    const Vec4 d = {a.x - b.x, a.y - b.y, a.z - b.z, 0.0f};
    const f32 t = -(b.x * n.x + b.y * n.y + n.z * b.z + pl.k) / (n.z * d.z + (d.x * n.x + n.y * d.y));
    const Vec4 q = {t * d.x + b.x, b.y + d.y * t, d.z * t + b.z, 1.0f};
    store4(reg(R_S4), q);
    const Vec4 e1 = normalised(minus3(b, q)), e2 = normalised(minus3(a, q));
    reg(R_V0) = dot3(e2, e1) < 0.0f ? 1 : 0;
  }
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S4);
    KIT_CALL_NOADDR(2, point_in_triangle_by_angles);
    reg(R_V0) = reg(R_V0) != 0 ? 1 : 0;
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad6940 point_to_stored_joint_frame: a1 = player character, a2 = joint (s16), a3 = output.
// The player's position in the frame of the joint matrix the FieldObjectRegistry stored.
KIT_BODY(point_to_stored_joint_frame) {
  KIT_ENTER(point_to_stored_joint_frame);
  const u32 m = kit::add(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_JOINTS, kit::mul(kit::sext16(reg(R_A2)), 64));
  const Vec3 q = vec::sub(vec::load3(reg(R_A1) + GAME_ACTOR_POSITION), vec::load3(m + MATRIX4_ROW_3));
  vec::store3(reg(R_A3), into_frame(m, q));
  KIT_RETURN();
}

// 0x09ad62c8 actor_carry_riders: a0 = actor of a rideable kind. Carries the players standing on
// it with their joint, lands players coming down onto one of its quads and drops those who
// leave. The guest gives no frame layout; 176 bytes: ra at +172, s5 (the joint) at +164, s4
// (the hits) at +160, s3 (the surface entry) at +156, s2 (the player) at +152, s1 (the slot) at
// +148, s0 (the actor) at +144, the work vectors below.
constexpr kit::frame_layout ACTOR_CARRY_RIDERS_FRAME{
    176, {{R_RA, 172}, {R_S5, 164}, {R_S4, 160}, {R_S3, 156}, {R_S2, 152}, {R_S1, 148}, {R_S0, 144}}};
KIT_ENTRIES(actor_carry_riders, inner(0x09ad63e4), inner(0x09ad6630), inner(0x09ad6658), inner(0x09ad68c8),
            inner(0x09ad68e8), inner(0x09ad68ec), inner(0x09ad68f0), inner(0x09ad68f4), inner(0x09ad6900),
            inner(0x09ad6904));
KIT_BODY(actor_carry_riders) {
  KIT_BEGIN(actor_carry_riders);
  KIT_FRAME_OPEN(ACTOR_CARRY_RIDERS_FRAME);
  reg(R_S0) = reg(R_A0);
  if (!rideable(psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE))) goto leave;
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if (reg(R_V0) == 0) goto leave;
  {
    const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
    const u32 m = psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID);
    if ((kind == 58 || kind == 72) && m != 1012 && m != 1014 && m != 1066) goto leave;
  }
  reg(R_S1) = 0;
  goto loop_test;
  KIT_LABEL(0x09ad63e4);  // the per-player step
player_loop:
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, eboot::player_table_get);
  reg(R_S2) = reg(R_V0);
  if (reg(R_S2) == 0 || psp_load_u16(reg(R_S2) + GAME_ACTOR_AREA) != psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)) {
    goto next_player;
  }
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(3, eboot::actor_id666_matches_record);
  if (reg(R_V0) == 0) goto next_player;
  if (standing(reg(R_S2)) && psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_PLACED_ON) == psp_load_u8(reg(R_S0) + GAME_ACTOR_SLOT_INDEX)) {
    vec::store3(reg(R_SP) + CARRY_OLD, vec::load3(reg(R_S2) + GAME_ACTOR_POSITION));
    reg(R_S5) = psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_RIDDEN_JOINT);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_S5);
    reg(R_A3) = reg(R_SP) + CARRY_LOCAL;
    KIT_CALL_NOADDR(4, point_to_stored_joint_frame);
    {
      const u32 joint = kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_JOINTS), kit::mul(reg(R_S5), MODEL_JOINT_SIZE));
      const Vec3 now = through_matrix(joint + MODEL_JOINT_WORLD, vec::load3(reg(R_SP) + CARRY_LOCAL));
      vec::store3(reg(R_S2) + GAME_ACTOR_POSITION, now);
      vec::store3(reg(R_S2) + PLAYER_CHARACTER_CARRY_VECTOR, vec::sub(now, vec::load3(reg(R_SP) + CARRY_OLD)));
    }
  }
  {
    const u32 action = psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_ACTION_GROUP);
    if (action == 2 || action == 3 || action == 4) goto drop;
    const f32 vy = psp_load_float(reg(R_S2) + PLAYER_CHARACTER_VELOCITY + 4);
    psp_store_float(reg(R_SP) + CARRY_RISE, vy);
    if (vy > 0.0f && action == 0 && psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_ACTION_NUMBER) == 6 &&
        kit::slt(psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_LAYER_TIMER), 21) && psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_ACTION_BYTE_470) == 0) {
      goto next_player;
    }
    const Vec3 p = vec::load3(reg(R_S2) + GAME_ACTOR_POSITION);
    const f32 top = vy > 0.0f ? p.y + 230.0f : p.y + 30.0f;
    store4(reg(R_SP) + CARRY_TOP, {p.x, top, p.z, 0.0f});
    store4(reg(R_SP) + CARRY_BOTTOM, {p.x, top - 60.0f, p.z, 0.0f});
  }
  reg(R_S4) = 0;
  reg(R_S3) = surfaces_of(reg(R_S0));
  goto surface_test;
  KIT_LABEL(0x09ad6630);  // the next surface entry
surface_next:
  reg(R_S3) = reg(R_S3) + RIDE_ENTRY_SIZE;
  KIT_LABEL(0x09ad6658);  // the surface entry's test
surface_test:
  if (psp_load_float(reg(R_S3)) == -1.0f) goto surface_end;
  reg(R_S5) = kit::trunc_w(psp_load_float(reg(R_S3)));
  corners_to_world(reg(R_S3),
                   kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_JOINTS), kit::mul(reg(R_S5), MODEL_JOINT_SIZE)) +
                       MODEL_JOINT_WORLD,
                   reg(R_SP) + CARRY_CORNERS);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + CARRY_CORNERS;
  reg(R_A2) = reg(R_SP) + CARRY_TOP;
  reg(R_A3) = reg(R_SP) + CARRY_BOTTOM;
  reg(R_T0) = reg(R_SP) + CARRY_CROSSING;
  KIT_CALL_NOADDR(5, segment_cross_triangle);
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP) + CARRY_CORNERS + 16;
    reg(R_A2) = reg(R_SP) + CARRY_TOP;
    reg(R_A3) = reg(R_SP) + CARRY_BOTTOM;
    reg(R_T0) = reg(R_SP) + CARRY_CROSSING;
    KIT_CALL_NOADDR(6, segment_cross_triangle);
    if (reg(R_V0) == 0) goto surface_next;
  }
  reg(R_S4) = 1;
  vec::store3(reg(R_S2) + GAME_ACTOR_POSITION, vec::load3(reg(R_SP) + CARRY_CROSSING));
  if (standing(reg(R_S2)) && psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_RIDDEN_JOINT) == reg(R_S5)) goto count_hit;
  psp_store_u8(reg(R_S2) + PLAYER_CHARACTER_PLACED_ON, psp_load_u8(reg(R_S0) + GAME_ACTOR_SLOT_INDEX));
  psp_store_u8(reg(R_S2) + PLAYER_CHARACTER_RIDDEN_JOINT, reg(R_S5));
  if (standing(reg(R_S2))) goto count_hit;
  psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 0);
  {
    const u32 argument = psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_ACTION_NUMBER);
    reg(R_V0) = psp_load_float(reg(R_SP) + CARRY_RISE) > 0.0f && psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_ACTION_GROUP) == 0 &&
                        (argument == 6 || argument == 21)
                    ? 1
                    : 0;
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 0;
  reg(R_A3) = 0;
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_S2) + PLAYER_CHARACTER_SPECIAL_STANCE, 3);
    reg(R_A2) = 17;
    KIT_CALL_TO_NOADDR(7, psp_load_u32(psp_load_u32(reg(R_S2)) + PLAYER_CHARACTER_VT_SET_ACTION));
  } else {
    psp_store_u8(reg(R_S2) + PLAYER_CHARACTER_SPECIAL_STANCE, 1);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(8, cx_object_update);
  }
  psp_store_u32(reg(R_S2) + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_ACTION_FLAGS) & ~0x8u);
  for (u32 i = 0; i < 8; ++i) psp_store_float(reg(R_S2) + PLAYER_CHARACTER_VELOCITY + 4 * i, 0.0f);
  goto count_hit;
  KIT_LABEL(0x09ad68c8);  // the list ended without a hit
surface_end:
  if (psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_SPECIAL_STANCE) != 2) psp_store_u8(reg(R_S2) + PLAYER_CHARACTER_SPECIAL_STANCE, 0);
  goto next_player;
  KIT_LABEL(0x09ad68e8);  // the player left the body by its action
drop:
  psp_store_u8(reg(R_S2) + PLAYER_CHARACTER_SPECIAL_STANCE, 0);
  KIT_LABEL(0x09ad68ec);
count_hit:
  reg(R_S4) = 1;
  KIT_LABEL(0x09ad68f0);
next_player:
  reg(R_S1) = reg(R_S1) + 1;
  KIT_LABEL(0x09ad68f4);
loop_test:
  if (reg(R_S1) < 4) goto player_loop;
  KIT_LABEL(0x09ad6900);
leave:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ad6904);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09ad7188 rideable_surface_probe: a0 passed on, a1 = point, a2 = u32 out (the actor), a3 =
// u16 out (the joint), t0 = out point in the joint's frame (w 1.0). v0 = 1 when a rideable
// actor's quad crosses the vertical line 200 above to 200 below the point. The guest gives no
// frame layout; 208 bytes: ra at +204, s6 ... s0 at +184 ... +160 (s0 a0, s1 the actor out, s2
// the joint out, s3 the point out, s4 the slot, s5 the actor, s6 the entry), the joint's matrix
// copy at +96, the corners at +32, the ends at +16 and +0.
constexpr kit::frame_layout RIDEABLE_SURFACE_PROBE_FRAME{
    208, {{R_RA, 204}, {R_S6, 184}, {R_S5, 180}, {R_S4, 176}, {R_S3, 172}, {R_S2, 168}, {R_S1, 164}, {R_S0, 160}}};
KIT_ENTRIES(rideable_surface_probe, inner(0x09ad71e0), inner(0x09ad72c4), inner(0x09ad7318), inner(0x09ad75e0),
            inner(0x09ad75e4), inner(0x09ad75f4));
KIT_BODY(rideable_surface_probe) {
  KIT_BEGIN(rideable_surface_probe);
  KIT_FRAME_OPEN(RIDEABLE_SURFACE_PROBE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = reg(R_T0);
  {
    const Vec3 p = vec::load3(reg(R_A1));
    store4(reg(R_SP) + PROBE_TOP, {p.x, p.y + 200.0f, p.z, 0.0f});
    store4(reg(R_SP) + PROBE_BOTTOM, {p.x, p.y - 200.0f, p.z, 0.0f});
  }
  reg(R_S4) = 0;
  KIT_LABEL(0x09ad71e0);  // the actor list's slot
actor_loop:
  reg(R_S5) = psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_S4));
  if (reg(R_S5) == 0 || !rideable(psp_load_u8(reg(R_S5) + GAME_ACTOR_KIND_BYTE))) goto next_actor;
  reg(R_A0) = reg(R_S5);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if (reg(R_V0) == 0) goto next_actor;
  KIT_LABEL(0x09ad72c4);  // the walk of the actor's surface list
  reg(R_S6) = surfaces_of(reg(R_S5));
  KIT_LABEL(0x09ad7318);  // the surface entry's test
entry_test:
  if (psp_load_float(reg(R_S6)) == -1.0f) goto next_actor;
  psp_store_u16(reg(R_S2), kit::trunc_w(psp_load_float(reg(R_S6))));
  reg(R_A0) = reg(R_S5) + GAME_ACTOR_ANIMATOR;
  reg(R_A1) = kit::trunc_w(psp_load_float(reg(R_S6)));
  KIT_CALL_NOADDR(2, eboot::model_joint_at);
  for (u32 i = 0; i < 64; i += 4) {
    psp_store_u32(reg(R_SP) + PROBE_MATRIX + i, psp_load_u32(reg(R_V0) + MODEL_JOINT_WORLD + i));
  }
  corners_to_world(reg(R_S6), reg(R_SP) + PROBE_MATRIX, reg(R_SP) + PROBE_CORNERS);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + PROBE_CORNERS;
  reg(R_A2) = reg(R_SP) + PROBE_TOP;
  reg(R_A3) = reg(R_SP) + PROBE_BOTTOM;
  reg(R_T0) = reg(R_S3);
  KIT_CALL_NOADDR(3, segment_cross_triangle);
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP) + PROBE_CORNERS + 16;
    reg(R_A2) = reg(R_SP) + PROBE_TOP;
    reg(R_A3) = reg(R_SP) + PROBE_BOTTOM;
    reg(R_T0) = reg(R_S3);
    KIT_CALL_NOADDR(4, segment_cross_triangle);
    if (reg(R_V0) == 0) {
      reg(R_S6) = reg(R_S6) + RIDE_ENTRY_SIZE;
      goto entry_test;
    }
  }
  {
    const u32 m = reg(R_SP) + PROBE_MATRIX;
    vec::store3(reg(R_S3), into_frame(m, vec::sub(vec::load3(reg(R_S3)), vec::load3(m + MATRIX4_ROW_3))));
  }
  psp_store_u32(reg(R_S1), reg(R_S5));
  reg(R_V0) = 1;
  goto done;
  KIT_LABEL(0x09ad75e0);
next_actor:
  reg(R_S4) = reg(R_S4) + 1;
  KIT_LABEL(0x09ad75e4);
  if (reg(R_S4) < TASK_ACTOR_SLOTS_COUNT) goto actor_loop;
  reg(R_V0) = 0;
  KIT_LABEL(0x09ad75f4);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
