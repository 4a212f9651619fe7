// The point push-out against the roster's actors: a probe sphere of radius 30.0 at a point is
// pushed out of the hit volumes of every actor in the current area and then kept 10.0 above
// the floor. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/collision_map/shape_math.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/game_sub/shape_list_entry.h"

namespace game::game_sub {
namespace {

using shape_math::Vec;
namespace sm = shape_math;

constexpr u32 ACTOR_FLAG_NO_PUSH = 0x04;
constexpr u32 SHAPE_KIND_SPHERE = 1;
constexpr f32 PROBE_RADIUS = 30.0f;
constexpr f32 FLOOR_CLEARANCE = 10.0f;

// The frame: the CollisionShape at +16, the PreparedCapsule at +80, the push vector at +176, the
// depth at +192, the probe (the point as it was on entry) at +208, the displacement at +224, the
// list cursor at +240; s0 +244 (map), s1 +248 (point), s2 +252 (roster slot), s3 +256 (actor),
// ra +260.
constexpr u32 PO_FRAME = 272;
constexpr u32 PO_SHAPE = 16, PO_CAPSULE = 80, PO_PUSH = 176, PO_DEPTH = 192, PO_PROBE = 208, PO_MOVE = 224,
              PO_CURSOR = 240;

u32 cursor() { return psp_load_u32(kit::reg(R_SP) + PO_CURSOR); }
void set_cursor(u32 entry) { psp_store_u32(kit::reg(R_SP) + PO_CURSOR, entry); }

// An entry this pass ignores (also a group header with one of these bits).
bool ignored(u32 entry) {
  return (psp_load_u8(entry + 8) & 0x04) != 0 || (psp_load_u8(entry + 9) & (0x02 | 0x08)) != 0 ||
         (psp_load_u8(entry + 10) & (0x08 | 0x02)) != 0 || (psp_load_u8(entry + 11) & 0x02) != 0;
}

// The displacement keeps the larger push where two point the same way, adds pushes against it.
f32 merge(f32 a, f32 p) {
  if ((a >= 0.0f && p < 0.0f) || (a < 0.0f && p >= 0.0f)) return sm::abs(p) > sm::abs(a) ? -p : a;
  return a - p;
}

}  // namespace

// 0x09c36c30 push_point_out_of_actors: a0 map, a1 a point (moved in place). An actor kind
// whose shape-list word is 0 has no volumes.
constexpr kit::frame_layout PUSH_POINT_OUT_OF_ACTORS_FRAME{
    PO_FRAME, {{R_S0, 244}, {R_S1, 248}, {R_S2, 252}, {R_S3, 256}, {R_RA, 260}}};
KIT_ENTRIES(push_point_out_of_actors);
KIT_BODY(push_point_out_of_actors) {
  KIT_BEGIN(push_point_out_of_actors);
  KIT_FRAME_OPEN(PUSH_POINT_OUT_OF_ACTORS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  sm::store(kit::reg(R_SP) + PO_MOVE, {0.0f, 0.0f, 0.0f, 0.0f});
  for (kit::reg(R_S2) = 0; kit::reg(R_S2) < TASK_ACTOR_SLOTS_COUNT; kit::reg(R_S2) += 1) {
    kit::reg(R_S3) = psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * kit::reg(R_S2));
    if (kit::reg(R_S3) == 0 || (psp_load_u32(kit::reg(R_S3) + GAME_ACTOR_FLAGS) & ACTOR_FLAG_NO_PUSH) != 0) continue;
    kit::reg(R_A0) = kit::reg(R_S3);
    KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
    if (kit::reg(R_V0) == 0) continue;
    sm::copy(kit::reg(R_SP) + PO_PROBE, kit::reg(R_S1));
    set_cursor(psp_load_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(kit::reg(R_S3) + GAME_ACTOR_KIND_BYTE) + ACTOR_KIND_PARAMS_ZONES));
    if (cursor() == 0) continue;
    while (psp_load_u16(cursor()) != SHAPE_LIST_ENTRY_END) {
      if (ignored(cursor())) {
        set_cursor(cursor() + SHAPE_LIST_ENTRY_SIZE);
        continue;
      }
      if (psp_load_u16(cursor()) == SHAPE_LIST_ENTRY_GROUP) {
        kit::reg(R_A0) = kit::reg(R_S3);
        kit::reg(R_A1) = kit::reg(R_SP) + PO_CURSOR;
        KIT_CALL_NOADDR(2, part_list_skip_group);
        continue;
      }
      kit::reg(R_A0) = kit::reg(R_S3);
      kit::reg(R_A1) = cursor();
      kit::reg(R_A2) = kit::reg(R_SP) + PO_SHAPE;
      KIT_CALL_NOADDR(3, shape_from_joint_entry);
      if (psp_load_u32(kit::reg(R_SP) + PO_SHAPE) == SHAPE_KIND_SPHERE) {
        kit::reg(R_A0) = kit::reg(R_SP) + PO_SHAPE + 16;
        kit::reg(R_A1) = kit::reg(R_SP) + PO_PROBE;
        kit::reg(R_A2) = kit::reg(R_SP) + PO_PUSH;
        kit::reg(R_A3) = kit::reg(R_SP) + PO_DEPTH;
        guest_regs.f[12] = psp_load_float(kit::reg(R_SP) + PO_SHAPE + 32);
        guest_regs.f[13] = PROBE_RADIUS;
        KIT_CALL_NOADDR(4, sphere_sphere_push);
      } else {
        kit::reg(R_A0) = kit::reg(R_SP) + PO_SHAPE + 16;
        kit::reg(R_A1) = kit::reg(R_SP) + PO_CAPSULE;
        KIT_CALL_NOADDR(5, capsule_prepare);
        kit::reg(R_A0) = kit::reg(R_SP) + PO_CAPSULE;
        kit::reg(R_A1) = kit::reg(R_SP) + PO_PROBE;
        kit::reg(R_A2) = kit::reg(R_SP) + PO_PUSH;
        kit::reg(R_A3) = kit::reg(R_SP) + PO_DEPTH;
        guest_regs.f[12] = PROBE_RADIUS;
        KIT_CALL_NOADDR(6, sphere_capsule_push);
      }
      if ((kit::reg(R_V0) & 0xFF) == 1) {
        const Vec a = sm::load(kit::reg(R_SP) + PO_MOVE), p = sm::load(kit::reg(R_SP) + PO_PUSH);
        sm::store(kit::reg(R_SP) + PO_MOVE, {merge(a.x, p.x), merge(a.y, p.y), merge(a.z, p.z), a.w});
      }
      set_cursor(cursor() + SHAPE_LIST_ENTRY_SIZE);
    }
  }
  {
    const Vec a = sm::load(kit::reg(R_SP) + PO_MOVE);
    if (a.x == 0.0f && a.y == 0.0f && a.z == 0.0f) goto done;
    const Vec p = sm::load(kit::reg(R_S1));
    sm::store(kit::reg(R_S1), {p.x + a.x, p.y + a.y, p.z + a.z, p.w});
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  KIT_CALL_NOADDR(7, collision_floor_height_below);
  {
    const f32 floor = guest_regs.f[0] + FLOOR_CLEARANCE;
    if (psp_load_float(kit::reg(R_S1) + 4) < floor) psp_store_float(kit::reg(R_S1) + 4, floor);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
