// Command 63 of the action script: the actor heads for an exit of its area (the one toward the
// target area, or the one whose first waypoint is nearest) and for one waypoint of it (the first
// in clear sight in the game's current area, the nearest elsewhere), then runs that waypoint's
// script; the return command walks the exit. Runs on the game task's guest thread only, with the
// CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/action_dispatch/route_data.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/area_switch_entry.h"
#include "game_records/game_task/route_entry.h"
#include "game_records/game_task/route_point.h"

namespace game::game_task {
namespace {

constexpr u32 FRAME = 256;
constexpr u32 FROM = 112, TO = 128, CONTACT = 144;  // the sight test's points of four floats
constexpr u32 BEST_DISTANCE = 48, BEST_INDEX = 52;  // in the scratch space

s32 s16_at(u32 a) { return kit::as_signed(kit::sext16(psp_load_u16(a))); }

// The horizontal distance from the actor's position to a point.
f32 flat_distance(u32 actor, u32 point) {
  const vec::Vec3 a{psp_load_float(actor + GAME_ACTOR_POSITION), 0.0f, psp_load_float(actor + GAME_ACTOR_POSITION_Z)};
  const vec::Vec3 b{psp_load_float(point), 0.0f, psp_load_float(point + VEC4_Z)};
  return vec::distance(a, b);
}

void store_point(u32 at, u32 point, f32 raise, f32 w) {
  psp_store_float(at, psp_load_float(point));
  psp_store_float(at + 4, psp_load_float(point + VEC4_Y) + raise);
  psp_store_float(at + 8, psp_load_float(point + VEC4_Z));
  psp_store_float(at + 12, w);
}

}  // namespace

// a0 = actor, a1 = the operands (target area high byte first, sight height); v0 = the waypoint's
// script, or N = a1 + 3 when no exit is chosen. The frame holds the sight test's points from +112,
// the best distance and index at +48 and +52. N in s0, the actor in s1, the sight height x 10.0 in
// f20 and 0.0 in f21; the target in s5, the exit array in s2 and the exit count in s3 for the exit
// choice; then the exit in s2, the waypoint in s5, the found flag in s3; the index under test in
// s4.
// 0x09abbc90 action_head_for_exit
constexpr kit::frame_layout ACTION_HEAD_FOR_EXIT_FRAME{
    FRAME, {{R_RA, 44}, {R_S5, 40}, {R_S4, 36}, {R_S3, 32}, {R_S2, 28}, {R_S1, 24}, {R_S0, 20},
            {kit::float_reg(21), 16}, {kit::float_reg(20), 12}}};
KIT_ENTRIES(action_head_for_exit, inner(0x09abbf00), inner(0x09abbfc0), inner(0x09abbfc8), inner(0x09abbff4),
            inner(0x09abc08c), inner(0x09abc09c), inner(0x09abc0a0), inner(0x09abc11c), inner(0x09abc1ec),
            inner(0x09abc228), inner(0x09abc238), inner(0x09abc328), inner(0x09abc354), inner(0x09abc358),
            resume(0x09abc3a0));
KIT_BODY(action_head_for_exit) {
  KIT_BEGIN(action_head_for_exit);
  KIT_FRAME_OPEN(ACTION_HEAD_FOR_EXIT_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1) + 3;
  psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_ROUTE_MISSES, 0);
  psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_SIGHT_HEIGHT, psp_load_u8(kit::reg(R_A1) + 2));
  kit::reg(R_S5) = psp_load_u8(kit::reg(R_A1)) << 8 | psp_load_u8(kit::reg(R_A1) + 1);
  guest_regs.f[20] = static_cast<f32>(psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_SIGHT_HEIGHT)) * 10.0f;
  guest_regs.f[21] = 0.0f;
  if (area_id_remap(kit::reg(R_S5)) == psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_AREA)) goto no_exit;
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = psp_load_u32(psp_load_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_KIND_BYTE) +
                                             ACTOR_KIND_PARAMS_TABLE_SET) + KIND_TARGET_DATA_ROUTES);
  kit::reg(R_A2) = kit::sext16(psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_AREA));
  KIT_CALL_NOADDR(1, area_table_lookup);
  if (kit::reg(R_V0) == 0) goto no_exit;
  kit::reg(R_S2) = psp_load_u32(kit::reg(R_V0) + AREA_SWITCH_ENTRY_VALUE);
  if (kit::reg(R_S2) == 0) goto no_exit;
  kit::reg(R_S3) = kit::sext16(psp_load_u16(kit::reg(R_V0) + AREA_SWITCH_ENTRY_COUNT));
  psp_store_u16(kit::reg(R_S1) + GAME_ACTOR_DESTINATION_AREA, area_id_remap(kit::reg(R_S5)));
  kit::reg(R_S5) = psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_DESTINATION_AREA);
  kit::reg(R_S4) = 0;
  if (kit::reg(R_S5) != AREA_NONE) goto search;
  // No target: the exit whose first waypoint is nearest, the first of equals.
  psp_store_u32(kit::reg(R_SP) + BEST_INDEX, 0xFFFFFFFF);
  psp_store_float(kit::reg(R_SP) + BEST_DISTANCE, -1.0f);
  KIT_LABEL(0x09abbf00);
  for (; kit::as_signed(kit::reg(R_S4)) < kit::as_signed(kit::reg(R_S3)); kit::reg(R_S4) = kit::reg(R_S4) + 1) {
    const u32 first = psp_load_u32(kit::reg(R_S2) + ROUTE_ENTRY_SIZE * kit::reg(R_S4) + ROUTE_ENTRY_POINTS);
    // An exit without waypoints has nowhere to head for: passed over.
    if (first == 0) continue;
    const f32 d = flat_distance(kit::reg(R_S1), first);
    if (psp_load_u32(kit::reg(R_SP) + BEST_INDEX) == 0xFFFFFFFF || d < psp_load_float(kit::reg(R_SP) + BEST_DISTANCE)) {
      psp_store_u32(kit::reg(R_SP) + BEST_INDEX, kit::reg(R_S4));
      psp_store_float(kit::reg(R_SP) + BEST_DISTANCE, d);
    }
  }
  // No exit at all (a count below 1, or none with waypoints): nothing to head for.
  if (psp_load_u32(kit::reg(R_SP) + BEST_INDEX) == 0xFFFFFFFF) goto no_exit;
  KIT_LABEL(0x09abbfc0);
  psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_ROUTE_INDEX, psp_load_u32(kit::reg(R_SP) + BEST_INDEX));
  goto waypoint;
search:
  KIT_LABEL(0x09abbfc8);  // the exit that leads to the target, in the current forms
  kit::reg(R_S4) = 0;
  KIT_LABEL(0x09abbff4);
  for (; kit::as_signed(kit::reg(R_S4)) < kit::as_signed(kit::reg(R_S3)); kit::reg(R_S4) = kit::reg(R_S4) + 1) {
    const u32 to = psp_load_u16(kit::reg(R_S2) + ROUTE_ENTRY_SIZE * kit::reg(R_S4) + ROUTE_ENTRY_LINK_ID);
    if ((to == AREA_NONE ? to : area_id_remap(to)) == kit::reg(R_S5)) break;
  }
  KIT_LABEL(0x09abc08c);
  if (kit::as_signed(kit::reg(R_S4)) >= kit::as_signed(kit::reg(R_S3))) goto no_exit;
  KIT_LABEL(0x09abc09c);
  psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_ROUTE_INDEX, kit::reg(R_S4));
waypoint:
  KIT_LABEL(0x09abc0a0);  // the waypoint of the chosen exit; unusable ones are passed over
  kit::reg(R_S2) = kit::reg(R_S2) + ROUTE_ENTRY_SIZE * psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_ROUTE_INDEX);
  kit::reg(R_S3) = 0;
  kit::reg(R_S4) = 0;
  kit::reg(R_S5) = psp_load_u32(kit::reg(R_S2) + ROUTE_ENTRY_POINTS);
  if (psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_AREA) ==
      psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID)) {
    goto sight;
  }
  psp_store_float(kit::reg(R_SP) + BEST_DISTANCE, -100.0f);
  KIT_LABEL(0x09abc11c);  // elsewhere: the nearest, the first of equals
  for (; kit::as_signed(kit::reg(R_S4)) < s16_at(kit::reg(R_S2) + ROUTE_ENTRY_POINT_COUNT);
       kit::reg(R_S4) = kit::reg(R_S4) + 1, kit::reg(R_S5) = kit::reg(R_S5) + ROUTE_POINT_SIZE) {
    if (psp_load_u16(kit::reg(R_S5) + ROUTE_POINT_USABLE) == 0) continue;
    const f32 d = flat_distance(kit::reg(R_S1), kit::reg(R_S5));
    if (psp_load_float(kit::reg(R_SP) + BEST_DISTANCE) < 0.0f || d < psp_load_float(kit::reg(R_SP) + BEST_DISTANCE)) {
      psp_store_float(kit::reg(R_SP) + BEST_DISTANCE, d);
      psp_store_u32(kit::reg(R_SP) + BEST_INDEX, kit::reg(R_S4));
      kit::reg(R_S3) = 1;
    }
  }
  KIT_LABEL(0x09abc1ec);
  if (kit::reg(R_S3) != 0) kit::reg(R_S4) = psp_load_u32(kit::reg(R_SP) + BEST_INDEX);
  goto fallback;
sight:
  KIT_LABEL(0x09abc228);  // in the current area: the first in clear sight
  kit::reg(R_S4) = 0;
  KIT_LABEL(0x09abc238);
  for (; kit::as_signed(kit::reg(R_S4)) < s16_at(kit::reg(R_S2) + ROUTE_ENTRY_POINT_COUNT);
       kit::reg(R_S4) = kit::reg(R_S4) + 1, kit::reg(R_S5) = kit::reg(R_S5) + ROUTE_POINT_SIZE) {
    if (psp_load_u16(kit::reg(R_S5) + ROUTE_POINT_USABLE) == 0) continue;
    store_point(kit::reg(R_SP) + FROM, kit::reg(R_S1) + GAME_ACTOR_POSITION, guest_regs.f[20], guest_regs.f[21]);
    store_point(kit::reg(R_SP) + TO, kit::reg(R_S5), guest_regs.f[20], guest_regs.f[21]);
    kit::reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    kit::reg(R_A1) = kit::reg(R_SP) + FROM;
    kit::reg(R_A2) = kit::reg(R_SP) + TO;
    kit::reg(R_A3) = kit::reg(R_SP) + CONTACT;
    kit::reg(R_T0) = psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_SEGMENT_MASK);
    KIT_CALL_NOADDR(2, game_sub::collision_segment_blocked);
    if ((kit::reg(R_V0) & 0xFF) == 0) {
      kit::reg(R_S3) = 1;
      break;
    }
  }
  KIT_LABEL(0x09abc328);  // none chosen: the last waypoint, usable or not
fallback:
  if (kit::reg(R_S3) == 0) kit::reg(R_S4) = kit::sub(s16_at(kit::reg(R_S2) + ROUTE_ENTRY_POINT_COUNT), 1);
  KIT_LABEL(0x09abc354);
  psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_ROUTE_POINT, kit::reg(R_S4));
  kit::reg(R_S5) = psp_load_u32(kit::reg(R_S2) + ROUTE_ENTRY_POINTS) + ROUTE_POINT_SIZE * kit::reg(R_S4);
  KIT_LABEL(0x09abc358);  // the exit waypoint as the target; the waypoint's script runs next
  psp_store_u16(kit::reg(R_S1) + GAME_ACTOR_REQUEST_MODE, TARGET_MODE_ROUTE_POINT);
  psp_store_u16(kit::reg(R_S1) + GAME_ACTOR_REQUEST_PARAM, psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_ROUTE_INDEX));
  psp_store_u16(kit::reg(R_S1) + GAME_ACTOR_REQUEST_INDEX, psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_ROUTE_POINT));
  psp_store_u16(kit::reg(R_S1) + GAME_ACTOR_CURRENT_MODE, psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_REQUEST_MODE));
  psp_store_u16(kit::reg(R_S1) + GAME_ACTOR_CURRENT_PARAM, psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_REQUEST_PARAM));
  psp_store_u16(kit::reg(R_S1) + GAME_ACTOR_CURRENT_INDEX, psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_REQUEST_INDEX));
  psp_store_u32(kit::reg(R_S1) + GAME_ACTOR_ROUTE_RESUME, kit::reg(R_S0));
  psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_ROUTE_SCRIPT, psp_load_u16(kit::reg(R_S5) + ROUTE_POINT_SCRIPT));
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_ROUTE_SCRIPT);
  goto waypoint_script;
no_exit:
  kit::reg(R_V0) = kit::reg(R_S0);
  goto epilogue;
waypoint_script:
  KIT_CALL(0x09abc398, script_set_waypoint_script);  // returns into the epilogue 0x09abc3a0
epilogue:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
