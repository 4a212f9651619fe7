// What an actor sees around it: field objects of its area in a view cone, on a segment or in
// reach, and the nearest player of its area in view.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_targets/actor_turning.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/task_point_record.h"
#include "game_records/game_task/view_cone.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

using vec::Vec3;

constexpr u32 REACH_570 = 570;

u32 registry() { return psp_load_u32(TASK_ACTOR_SLOTS_PTR); }
bool kind_never_scans(u32 kind) {
  for (u32 k : {2u, 36u, 71u, 5u, 7u, 50u, 8u, 15u, 45u, 20u, 39u, 21u, 46u, 24u, 29u, 33u, 34u, 48u, 86u, 55u, 58u,
                72u, 66u, 73u, 67u, 87u, 68u, 83u}) {
    if (kind == k) return true;
  }
  return false;
}
// An active object of the first list in the actor's area in slot `slot`, or 0.
u32 active_object(u32 actor, u32 slot) {
  const u32 object = psp_load_u32(registry() + TASK_ACTOR_SLOTS_OBJECTS_A + 4 * slot);
  if (object == 0 || psp_load_u16(object + TASK_POINT_RECORD_ID) != psp_load_u16(actor + GAME_ACTOR_AREA)) return 0;
  return (psp_load_u8(object + TASK_POINT_RECORD_STYLE) & TASK_POINT_RECORD_ACTIVE) != 0 ? object : 0;
}
bool within_radius(Vec3 at, u32 object) {
  return vec::distance(at, vec::load3(object)) <= psp_load_float(object + TASK_POINT_RECORD_RANGE);
}
// The first-list reach test of both reach routines from slot t0 on; `min_value` the least
// signed +26 an object needs (0x80000000: any).
void reach_scan(u32 min_value) {
  const u32 actor = reg(R_A0);
  for (; reg(R_T0) < TASK_ACTOR_SLOTS_LIST_SLOTS; reg(R_T0) = reg(R_T0) + 1) {
    const u32 object = active_object(actor, reg(R_T0));
    if (object == 0 || kit::slt(kit::sext16(psp_load_u16(object + TASK_POINT_RECORD_HALF_26)), min_value)) continue;
    if (within_radius(vec::load3(actor + GAME_ACTOR_POSITION), object)) {
      reg(R_V0) = 1;
      return;
    }
  }
  reg(R_V0) = 0;
}

}  // namespace

// 0x09ad3df8 actor_scan_field_objects_in_cone: a0 = actor, a1 = ViewCone. Sets bit 0x1000 of +1592
// when an object of the second list in the actor's area holds the cone's apex within its radius and
// lies inside the cone. The slot in s2, the cone in s1, the actor in s0; the slot loop 0x09ad4014,
// the exit 0x09ad40cc (ra) and 0x09ad40d0.
constexpr kit::frame_layout ACTOR_SCAN_FIELD_OBJECTS_IN_CONE_FRAME{
    32, {{R_RA, 28}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(actor_scan_field_objects_in_cone, inner(0x09ad4014), inner(0x09ad40cc), inner(0x09ad40d0));
KIT_BODY(actor_scan_field_objects_in_cone) {
  KIT_BEGIN(actor_scan_field_objects_in_cone);
  KIT_FRAME_OPEN(ACTOR_SCAN_FIELD_OBJECTS_IN_CONE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  {
    const u32 actor = reg(R_S0);
    const u32 kind = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
    if (psp_load_u16(actor + GAME_ACTOR_SCAN_HOLD) != 0 || kit::slt(0, kit::sext8(psp_load_u8(actor + GAME_ACTOR_HIT_LOCKOUT))) ||
        psp_load_u8(actor + GAME_ACTOR_CONTROLLED) == 0 || kind_never_scans(kind)) {
      goto out;
    }
    if ((kind == 14 || kind == 43 || kind == 26 || kind == 44 || kind == 88) && psp_load_u8(actor + GAME_ACTOR_GROUND) == 4) {
      goto out;
    }
    if ((psp_load_u8(actor + GAME_ACTOR_GAUGE_FULL) & 0x10) != 0) goto out;
    if (psp_load_u8(registry() + TASK_ACTOR_SLOTS_OBJECTS_B_COUNT) == 0) goto out;
  }
  reg(R_S2) = 0;
  KIT_LABEL(0x09ad4014);
  for (; reg(R_S2) < TASK_ACTOR_SLOTS_LIST_SLOTS; reg(R_S2) = reg(R_S2) + 1) {
    {
      const u32 object = psp_load_u32(registry() + TASK_ACTOR_SLOTS_OBJECTS_B + 4 * reg(R_S2));
      if (object == 0 || psp_load_u16(object + TASK_POINT_RECORD_ID) != psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)) continue;
      if (!within_radius(vec::load3(psp_load_u32(reg(R_S1) + VIEW_CONE_APEX)), object)) continue;
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = psp_load_u32(reg(R_S1) + VIEW_CONE_APEX);
      reg(R_A2) = object;
    }
    KIT_CALL_NOADDR(1, yaw_between_points);
    {
      const u32 half = psp_load_u16(reg(R_S1) + VIEW_CONE_HALF);
      if ((kit::sub(kit::add(reg(R_V0), half), psp_load_u32(reg(R_S1) + VIEW_CONE_YAW)) & 0xFFFF) <= 2 * half) {
        psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS,
                      psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) | GAME_ACTOR_OBJECT_SEEN);
      }
    }
  }
out:
  KIT_LABEL(0x09ad40cc);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ad40d0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09ad40e8 actor_field_object_on_segment: a0 = actor, a1 = {u32 end B, u32 end A}; v0 = 1 when
// an active object of the first list in the actor's area meets the segment. 96-byte frame: the
// segment record at +0 (68 bytes), s0 (the actor) at +80, s1 (the argument) at +84, s2 (the
// slot) at +88, ra at +92; the slot loop 0x09ad4114.
constexpr kit::frame_layout ACTOR_FIELD_OBJECT_ON_SEGMENT_FRAME{96, {{R_RA, 92}, {R_S2, 88}, {R_S1, 84}, {R_S0, 80}}};
KIT_ENTRIES(actor_field_object_on_segment, inner(0x09ad4114));
KIT_BODY(actor_field_object_on_segment) {
  KIT_BEGIN(actor_field_object_on_segment);
  KIT_FRAME_OPEN(ACTOR_FIELD_OBJECT_ON_SEGMENT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = 0;
  KIT_LABEL(0x09ad4114);
  for (; reg(R_S2) < TASK_ACTOR_SLOTS_LIST_SLOTS; reg(R_S2) = reg(R_S2) + 1) {
    if (active_object(reg(R_S0), reg(R_S2)) == 0) continue;
    reg(R_A0) = psp_load_u32(reg(R_S1) + 4);
    reg(R_A1) = psp_load_u32(reg(R_S1));
    reg(R_A2) = reg(R_SP);
    KIT_CALL_NOADDR(1, game_sub::segment_build);
    reg(R_A0) = reg(R_SP);
    reg(R_A1) = active_object(reg(R_S0), reg(R_S2));
    guest_regs.f[12] = psp_load_float(reg(R_A1) + TASK_POINT_RECORD_RANGE);
    KIT_CALL_NOADDR(2, game_sub::segment_sphere_test);
    if ((reg(R_V0) & 0xFF) != 0) {
      reg(R_V0) = 1;
      goto out;
    }
  }
  reg(R_V0) = 0;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad41b8 actor_field_object_in_reach: a0 = actor; v0 = 1 when an active object of the first
// list in its area holds it within its radius. The slot loop 0x09ad41d4 runs on t0.
KIT_ENTRIES(actor_field_object_in_reach, inner(0x09ad41d4));
KIT_BODY(actor_field_object_in_reach) {
  KIT_BEGIN(actor_field_object_in_reach);
  reg(R_T0) = 0;
  KIT_LABEL(0x09ad41d4);
  reach_scan(0x80000000);
  KIT_RETURN();
  KIT_END();
}

// 0x09ad4260 actor_field_object_in_reach_570: as actor_field_object_in_reach, for objects whose
// +26 is at least 570. The slot loop 0x09ad427c runs on t0.
KIT_ENTRIES(actor_field_object_in_reach_570, inner(0x09ad427c));
KIT_BODY(actor_field_object_in_reach_570) {
  KIT_BEGIN(actor_field_object_in_reach_570);
  reg(R_T0) = 0;
  KIT_LABEL(0x09ad427c);
  reach_scan(REACH_570);
  KIT_RETURN();
  KIT_END();
}

// 0x09ad4318 actor_target_player_in_view: a0 = actor, a1 = half angle, f12 = horizontal limit, f13
// = height limit (0.0: none). The nearest player of slots 0-3 in the actor's area within the limits
// and the cone about its yaw becomes the target (+1346, +756, +708, +1124); v0 = its slot or 255.
// The actor in s0, the half angle in s1, the slot in s2, the best slot in s3; the frame holds the
// limits at +16 and +20, the best distance at +24, the slot's distance at +28; the slot loop
// 0x09ad4384.
constexpr kit::frame_layout ACTOR_TARGET_PLAYER_IN_VIEW_FRAME{
    48, {{R_RA, 44}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(actor_target_player_in_view, inner(0x09ad4384));
KIT_BODY(actor_target_player_in_view) {
  KIT_BEGIN(actor_target_player_in_view);
  KIT_FRAME_OPEN(ACTOR_TARGET_PLAYER_IN_VIEW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  psp_store_float(reg(R_SP) + 16, guest_regs.f[12]);
  psp_store_float(reg(R_SP) + 20, guest_regs.f[13]);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_TARGET_OBJECT, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER, TARGET_NONE);
  psp_store_float(reg(R_S0) + GAME_ACTOR_TARGET_DISTANCE, 0.0f);
  reg(R_S3) = TARGET_NONE;
  psp_store_float(reg(R_SP) + 24, 0.0f);
  reg(R_S2) = 0;
  for (; reg(R_S2) < 4; reg(R_S2) = reg(R_S2) + 1) {
    KIT_LABEL(0x09ad4384);
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    {
      const u32 p = reg(R_V0);
      if (p == 0 || psp_load_u16(p + MODEL_OBJECT_AREA) != psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)) continue;
      const Vec3 at = vec::load3(reg(R_S0) + GAME_ACTOR_POSITION);
      const Vec3 to = vec::load3(p + GAME_ACTOR_POSITION);
      const f32 dy = to.y - at.y;
      const f32 height = psp_load_float(reg(R_SP) + 20);
      if (height != 0.0f && vec::fabs(dy) > height) continue;
      const f32 dx = to.x - at.x, dz = to.z - at.z;
      const f32 d = vec::fsqrt(dx * dx + dz * dz);
      const f32 limit = psp_load_float(reg(R_SP) + 16);
      if (limit != 0.0f && d > limit) continue;
      psp_store_float(reg(R_SP) + 28, vec::fsqrt(dy * dy + d * d));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S0) + GAME_ACTOR_POSITION;
      reg(R_A2) = p + GAME_ACTOR_POSITION;
    }
    KIT_CALL_NOADDR(2, yaw_between_points);
    if ((kit::sub(kit::add(reg(R_S1), reg(R_V0)), psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)) & 0xFFFF) > 2 * reg(R_S1)) {
      continue;
    }
    {
      const f32 best = psp_load_float(reg(R_SP) + 24);
      const f32 distance = psp_load_float(reg(R_SP) + 28);
      if (best == 0.0f || !(distance > best)) {
        reg(R_S3) = reg(R_S2);
        psp_store_float(reg(R_SP) + 24, distance);
      }
    }
  }
  if (reg(R_S3) == TARGET_NONE) goto out;
  psp_store_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER, reg(R_S3));
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(3, eboot::player_table_get);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_TARGET_OBJECT, reg(R_V0));
  psp_store_float(reg(R_S0) + GAME_ACTOR_TARGET_DISTANCE, psp_load_float(reg(R_SP) + 24));
  if (reg(R_V0) == 0) goto out;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S0) + GAME_ACTOR_POSITION;
  reg(R_A2) = reg(R_V0) + GAME_ACTOR_POSITION;
  KIT_CALL_NOADDR(4, yaw_between_points);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_TURN_GOAL, reg(R_V0));
out:
  reg(R_V0) = reg(R_S3);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
