// ResidentActorP's preparation of major action 2 (gauge steps, the turn rate, the minor-27
// stores and the route entry, which aims at the nearest route point, turns first when it lies
// more than 45 degrees off, and sets the action timer from the distance) and the route point
// search. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/id_table_entry.h"
#include "game_records/game_task/kind_target_data.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/eboot/system_services/vfpu_inline.h"
#include "game/game_task/actor_targets/actor_steps.h"
#include "game/game_task/resident_actors_1_3/resident_actor_p.h"

namespace game::game_task {
namespace {

constexpr u32 MAJOR2_CASE_COUNT = 31;
constexpr u32 ROUTE_STATE_FOLLOWING = 4;
constexpr u32 HELD_VALUE = 5;
constexpr u32 TURN_MINOR = 9;
constexpr u32 BEHIND_MINOR = 11;
constexpr u32 ROUTE_TARGET_TYPE = 2;
constexpr u32 OFF_FACING_MIN = 0x2001, OFF_FACING_MAX = 0xDFFF;  // more than 45 degrees off
constexpr u32 BEHIND_MIN = 0x4000, BEHIND_MAX = 0xC000;
constexpr f32 TIMER_STEP = 0.5f;
constexpr f32 TIMER_SCALE = 1.5f;
constexpr f32 TIMER_DIVISOR = 50.0f;
constexpr u32 WAYPOINT_SIZE = 12;  // x, y, z floats of a route table entry
constexpr f32 NO_ROUTE_XZ = 1000.0f;

// The prepare frame (96 bytes): vectors at +32 (the position), +48 (the target), +64 (the point
// after the nearest) and the distance at +92.
constexpr u32 PREP_POSITION = 32, PREP_TARGET = 48, PREP_NEXT = 64, PREP_DISTANCE = 92;
// The search frame (128 bytes): the point at +48, the position at +64.
constexpr u32 SEARCH_POINT = 48, SEARCH_POSITION = 64;

void minor27_stores(u32 actor) {
  psp_store_u8(actor + GAME_ACTOR_FRAME_MARK, 1);
  psp_store_u8(actor + GAME_ACTOR_AREA_POINT_BLOCK, HELD_VALUE);
  psp_store_u16(actor + GAME_ACTOR_SCAN_HOLD, HELD_VALUE);
  psp_store_u16(actor + GAME_ACTOR_COUNTDOWN_698_, HELD_VALUE);
}
// Copies 16 bytes, then clears the copy's y: the XZ distance works on such copies.
void flat_copy(u32 to, u32 from) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
  psp_store_float(to + VEC4_Y, 0.0f);
}
void write_vector(u32 to, f32 x, f32 y, f32 z) {
  psp_store_float(to, x);
  psp_store_float(to + VEC4_Y, y);
  psp_store_float(to + VEC4_Z, z);
}

}  // namespace

// 0x09ae8788 resident_p_prepare_major2: a0 = the actor, a1 = the minor, a2 = the mode. Minors 0 to
// 30 jump through the game's table with a1 = the class block; the cases run in this 96-byte frame
// (ra at +28, s3 the actor at +24, s2 the minor handed to the change at +20, s1 the mode at +16,
// s0 the minor's 16 bits at +12) and end at 0x09ae89f0, which changes the action to (2, s2).
constexpr kit::frame_layout RESIDENT_P_PREPARE_MAJOR2_FRAME{
    96, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(resident_p_prepare_major2, inner(0x09ae87e0), inner(0x09ae8808), inner(0x09ae8818), inner(0x09ae8828),
            inner(0x09ae8838), inner(0x09ae8878), inner(0x09ae8880), inner(0x09ae89f0), inner(0x09ae89f4));
KIT_BODY(resident_p_prepare_major2) {
  KIT_BEGIN(resident_p_prepare_major2);
  KIT_FRAME_OPEN(RESIDENT_P_PREPARE_MAJOR2_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S0) = reg(R_A1) & 0xFFFF;
  reg(R_S1) = reg(R_A2);
  psp_store_float(reg(R_S3) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  reg(R_A1) = reg(R_S3) + RESIDENT_ACTOR_P_BLOCK;
  if (reg(R_S0) >= MAJOR2_CASE_COUNT) goto commit;
  KIT_JUMP(psp_load_u32(RESIDENT_P_MAJOR2_CASES + 4 * reg(R_S0)));

  KIT_LABEL(0x09ae87e0);  // resident_p_major2_case_m27
  if (reg(R_S0) == 27) minor27_stores(reg(R_S3));
  goto commit;

  KIT_LABEL(0x09ae8808);  // resident_p_major2_case_gauge2
  KIT_CALL_NOADDR_WITH(1, actor_gauge2_raise_threshold, reg(R_S3));
  goto commit;

  KIT_LABEL(0x09ae8818);  // resident_p_major2_case_gauge0
  KIT_CALL_NOADDR_WITH(2, actor_gauge0_raise_threshold, reg(R_S3));
  goto commit;

  KIT_LABEL(0x09ae8828);  // resident_p_major2_case_gauge1
  KIT_CALL_NOADDR_WITH(3, actor_gauge1_raise_threshold, reg(R_S3));
  goto commit;

  KIT_LABEL(0x09ae8838);  // resident_p_major2_case_turn
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = 0;
  guest_regs.f[12] = 1000.0f;
  guest_regs.f[13] = 500.0f;
  KIT_CALL_NOADDR(4, actor_turn_rate_update);
  if (reg(R_S0) == 27) minor27_stores(reg(R_S3));
  goto commit;

  KIT_LABEL(0x09ae8878);  // resident_p_major2_case_minor8
  reg(R_S2) = 8;
  goto commit;

  KIT_LABEL(0x09ae8880);  // resident_p_major2_case_route
  psp_store_u8(reg(R_S3) + RESIDENT_ACTOR_P_ROUTE_STATE, ROUTE_STATE_FOLLOWING);
  if (psp_load_u8(reg(R_S3) + GAME_ACTOR_CONTROLLED) == 0) {
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S3) + GAME_ACTOR_TARGET_POINT;
    KIT_CALL_NOADDR(5, actor_copy_slots_1284_to_1290);
    goto commit;
  }
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_SP) + PREP_NEXT;
  KIT_CALL_NOADDR(6, resident_p_route_next_point);
  psp_store_u16(reg(R_S3) + GAME_ACTOR_REQUEST_INDEX, reg(R_V0));
  psp_store_u16(reg(R_S3) + GAME_ACTOR_REQUEST_MODE, ROUTE_TARGET_TYPE);
  psp_store_u16(reg(R_S3) + GAME_ACTOR_REQUEST_PARAM, ROUTE_TARGET_TYPE);
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S3) + GAME_ACTOR_TARGET_POINT;
  KIT_CALL_NOADDR(7, actor_copy_slots_1284_to_1290);
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S3) + GAME_ACTOR_POSITION;
  reg(R_A2) = reg(R_S3) + GAME_ACTOR_TARGET_POINT;
  KIT_CALL_NOADDR(8, yaw_between_points);
  {
    const u32 d = kit::sub(reg(R_V0), psp_load_u32(reg(R_S3) + GAME_ACTOR_YAW)) & 0xFFFF;
    if (d >= OFF_FACING_MIN && d <= OFF_FACING_MAX) {
      reg(R_S2) = TURN_MINOR;
      goto commit;
    }
  }
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S3) + GAME_ACTOR_POSITION;
  reg(R_A2) = reg(R_SP) + PREP_NEXT;
  KIT_CALL_NOADDR(9, yaw_between_points);
  {
    const u32 d = kit::sub(reg(R_V0), psp_load_u32(reg(R_S3) + GAME_ACTOR_YAW)) & 0xFFFF;
    if (d >= BEHIND_MIN && d <= BEHIND_MAX && reg(R_S0) == 10) reg(R_S2) = BEHIND_MINOR;
    flat_copy(reg(R_SP) + PREP_POSITION, reg(R_S3) + GAME_ACTOR_POSITION);
    flat_copy(reg(R_SP) + PREP_TARGET, reg(R_S3) + GAME_ACTOR_TARGET_POINT);
    const f32 distance = eboot::vfpu_inline::distance(reg(R_SP) + PREP_POSITION, reg(R_SP) + PREP_TARGET);
    psp_store_float(reg(R_SP) + PREP_DISTANCE, distance);
    psp_store_u32(reg(R_S3) + GAME_ACTOR_STEP_TIMER, kit::trunc_w(distance / TIMER_STEP * TIMER_SCALE / TIMER_DIVISOR));
  }

commit:
  KIT_LABEL(0x09ae89f0);  // resident_p_major2_commit
  reg(R_A0) = reg(R_S3);
  KIT_LABEL(0x09ae89f4);  // resident_p_major2_change
  reg(R_A1) = 2;
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S1);
  KIT_CALL_NOADDR(10, actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae8a90 resident_p_route_next_point: a0 = the actor, a1 = an out vector; v0 = the number of
// the route point nearest to the actor (XZ), the point after it written out. The points in s3, the
// route record in s2, the out vector in s1, the actor in s0, the nearest distance in f20. The loop
// (head 0x09ae8b5c) and the pick 0x09ae8c0c keep the point number in t0 and the nearest number in
// t1 (the guest gives no registers for them); the exit 0x09ae8c5c returns t1.
constexpr kit::frame_layout RESIDENT_P_ROUTE_NEXT_POINT_FRAME{
    128, {{R_RA, 44}, {R_S3, 40}, {R_S2, 36}, {R_S1, 32}, {R_S0, 28}, {kit::float_reg(20), 20}}};
KIT_ENTRIES(resident_p_route_next_point, inner(0x09ae8b5c), inner(0x09ae8c0c), inner(0x09ae8c5c));
KIT_BODY(resident_p_route_next_point) {
  KIT_BEGIN(resident_p_route_next_point);
  KIT_FRAME_OPEN(RESIDENT_P_ROUTE_NEXT_POINT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A1) = psp_load_u32(
      psp_load_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) +
                   ACTOR_KIND_PARAMS_TABLE_SET) +
      KIND_TARGET_DATA_ROUTE_TABLE);
  reg(R_S3) = reg(R_A1);  // the table, until the points are known
  reg(R_A0) = reg(R_S0);
  reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA));
  KIT_CALL_NOADDR(1, area_table_lookup);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(2, actor_id_switch);
  reg(R_S3) = reg(R_V0);
  reg(R_T1) = 0;
  // No route, or one without points (a count of 0 or less: nothing of the list may be read).
  if (reg(R_S2) == 0 || psp_load_u32(reg(R_S2) + ID_TABLE_ENTRY_POINTER) == 0 ||
      !kit::slt(0, kit::sext16(psp_load_u16(reg(R_S2) + ID_TABLE_ENTRY_COUNT)))) {
    write_vector(reg(R_S1), NO_ROUTE_XZ, 0.0f, NO_ROUTE_XZ);
    goto exit;
  }
  reg(R_T0) = 0;
  for (;;) {
    KIT_LABEL(0x09ae8b5c);  // resident_p_route_next_point_loop
    if (!kit::slt(reg(R_T0), kit::sext16(psp_load_u16(reg(R_S2) + ID_TABLE_ENTRY_COUNT)))) break;
    {
      const u32 point = reg(R_S3) + WAYPOINT_SIZE * reg(R_T0);
      write_vector(reg(R_SP) + SEARCH_POINT, psp_load_float(point), 0.0f, psp_load_float(point + VEC4_Z));
      psp_store_float(reg(R_SP) + SEARCH_POINT + 12, 0.0f);
      flat_copy(reg(R_SP) + SEARCH_POSITION, reg(R_S0) + GAME_ACTOR_POSITION);
      const f32 distance = eboot::vfpu_inline::distance(reg(R_SP) + SEARCH_POINT, reg(R_SP) + SEARCH_POSITION);
      if (reg(R_T0) == 0 || distance < guest_regs.f[20]) {
        reg(R_T1) = reg(R_T0) & 0xFF;
        guest_regs.f[20] = distance;
      }
    }
    reg(R_T0) += 1;
  }
  KIT_LABEL(0x09ae8c0c);  // resident_p_route_next_point_pick
  {
    const u32 count = kit::sext16(psp_load_u16(reg(R_S2) + ID_TABLE_ENTRY_COUNT));
    u32 next = (reg(R_T1) + 1) & 0xFF;
    if (!kit::slt(next, count)) next = kit::sub(next, count) & 0xFF;
    const u32 point = reg(R_S3) + WAYPOINT_SIZE * next;
    write_vector(reg(R_S1), psp_load_float(point), psp_load_float(point + VEC4_Y), psp_load_float(point + VEC4_Z));
  }
exit:
  KIT_LABEL(0x09ae8c5c);  // resident_p_route_next_point_exit
  reg(R_V0) = reg(R_T1);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
