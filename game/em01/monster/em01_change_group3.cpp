// The em01 action change of group 3, the actions aimed at a player: the head looks up the target
// player, and its cases (reached through the overlay's table and run in its 272-byte frame) pick
// a variant, a turn rate, a height band, an aim angle, a far point or an approach timer before the
// change, or fall back to another group without a target. Also the choice of the kind's point
// farthest from the target player. Main thread only, while em01 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include <cmath>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/game_task/actor_core/actor_angles.h"
#include "game_records/game_task/kind_target_data.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace game::em01 {
namespace {

using kit::reg;

// 272 bytes: s0 (the target player or 0) +8, s1 (the actor's block) +12, s2 (the mode) +16, s3
// (the number) +20, s4 (the actor) +24, ra +28; the cases' vectors from +32 on.
constexpr u32 G3_FRAME = 272, G3_S0 = 8, G3_S1 = 12, G3_S2 = 16, G3_S3 = 20, G3_S4 = 24, G3_RA = 28;
constexpr u32 BAND_VECTOR = 192, TURN_VECTOR = 208;
// The far point's 128 bytes: s0 (the points) +4, s1 (the actor) +8, ra +12, the target +64, the
// distances +112.
constexpr u32 FAR_FRAME = 128, FAR_S0 = 4, FAR_S1 = 8, FAR_RA = 12, FAR_TARGET = 64, FAR_DISTANCES = 112;
constexpr u32 G3_CASES = 40, FAR_POINTS = 4, POINT_STRIDE = 12;
constexpr u32 NO_TARGET = 255, NET_PLAY = 1;
constexpr f32 NEAR_RATE = 2500.0f, FAR_RATE = 5000.0f;
constexpr f32 AIM_KEEP_OFF = 225.0f, AIM_MIN_DISTANCE = 10.0f, AIM_LIFT = 35.0f;
constexpr u32 AIM_LIMIT = 8192;
constexpr u32 FACING_LOW = 8192, FACING_HIGH = 0xE002;
constexpr u32 FALLBACK_TIMER = 200, NO_TARGET_TIMER = 150, APPROACH_BASE = 30;
constexpr f32 APPROACH_STEP = 30.0f, NEAR_KEEP_OFF = 500.0f, FAR_OVERSHOOT = 700.0f;
constexpr f32 TIMER_SCALE = 1.5f, TIMER_SPEED = 50.0f;

inline u32 me() { return kit::reg(R_S4); }
inline u32 target() { return kit::reg(R_S0); }
inline f32 f(u32 a) { return psp_load_float(a); }
inline bool controlled() { return psp_load_u8(me() + GAME_ACTOR_CONTROLLED) != 0; }
// Network play with the mode's low byte 0: the cases keep their choices to the host.
inline bool net_held() {
  return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & NET_PLAY) != 0 && (kit::reg(R_S2) & 0xFF) == 0;
}
// The distance over x and z between the points at A and B.
inline f32 level_distance(u32 a, u32 b) {
  const f32 dx = f(a) - f(b), dz = f(a + 8) - f(b + 8);
  return std::sqrt(dx * dx + dz * dz);
}
inline f32 to_destination() { return level_distance(me() + GAME_ACTOR_POSITION, me() + GAME_ACTOR_TARGET_POINT); }
inline void timer(u32 t) { psp_store_u32(me() + GAME_ACTOR_STEP_TIMER, t); }
inline bool straight_route() {
  return psp_load_u16(me() + GAME_ACTOR_CURRENT_MODE) == 1 && psp_load_u16(me() + GAME_ACTOR_CURRENT_PARAM) == 0;
}
// The approach's timer: the distance in steps of 30, and 30 more.
inline u32 approach_frames(f32 d) { return kit::add(kit::trunc_w(d / APPROACH_STEP), APPROACH_BASE); }

}  // namespace
}  // namespace game::em01

namespace game::em01 {

// 0x09d2dc08 em01_change_action_group3: the cases with s4 = a0 = the actor, s3 = the number, s2 =
// the mode, s1 = its block, s0 = the target player or 0: 0x09d2dc7c the target refreshed,
// 0x09d2dc8c a random variant, 0x09d2dd38 the facing test, 0x09d2dd98 target and turn rate,
// 0x09d2dea4 the height band, 0x09d2e040 v0 = 1 into 0x09d2e044 (mark and select), 0x09d2e058
// the aim angle, 0x09d2e310 the far point, 0x09d2e398 a random mark into 0x09d2e3b8 (the fallback
// without a target), 0x09d2e3ec and 0x09d2e574 the target remembered or a fallback, 0x09d2e42c
// and 0x09d2e4dc the approach timers; 0x09d2e5a0 (em01_group3_finish) a0 = the actor, 0x09d2e5a4
// the change (3, s3), 0x09d2e5b4 ra and 0x09d2e5b8 the restores.
KIT_ENTRIES(em01_change_action_group3, inner(0x09d2dc7c), inner(0x09d2dc8c), inner(0x09d2dd38), inner(0x09d2dd98),
            inner(0x09d2dea4), inner(0x09d2e040), inner(0x09d2e044), inner(0x09d2e058), inner(0x09d2e310),
            inner(0x09d2e398), inner(0x09d2e3b8), inner(0x09d2e3ec), inner(0x09d2e42c), inner(0x09d2e4dc),
            inner(0x09d2e574), inner(0x09d2e5a0), inner(0x09d2e5a4), inner(0x09d2e5b4), inner(0x09d2e5b8));
constexpr kit::frame_layout FRAME_OF_EM01_CHANGE_ACTION_GROUP3{
    G3_FRAME, {{R_RA, G3_RA}, {R_S4, G3_S4}, {R_S3, G3_S3}, {R_S2, G3_S2}, {R_S1, G3_S1}, {R_S0, G3_S0}}};
KIT_BODY(em01_change_action_group3) {
  KIT_BEGIN(em01_change_action_group3);
  KIT_FRAME_OPEN(FRAME_OF_EM01_CHANGE_ACTION_GROUP3);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S1) = kit::add(reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(me() + GAME_ACTOR_TARGET_PLAYER);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S0) = reg(R_V0);
  psp_store_float(me() + GAME_ACTOR_MOTION_SPEED, 1.0f);
  reg(R_A0) = me();
  if ((reg(R_S3) & 0xFFFF) >= G3_CASES) goto finish;
  KIT_JUMP(psp_load_u32(EM01_CHANGE_GROUP3_CASES + 4 * (reg(R_S3) & 0xFFFF)));

  KIT_LABEL(0x09d2dc7c);
  KIT_CALL_NOADDR(2, game_task::actor_target_yaw_update);
  goto finish;

  KIT_LABEL(0x09d2dc8c);
  if (controlled() && !net_held()) {
    const u32 k = psp_load_u8(me() + GAME_ACTOR_KIND_BYTE), seed = psp_load_u16(me() + GAME_ACTOR_ACTION_SEED);
    if (k == 1 || k == 11 || k == 41 || k == 49) {
      if ((seed & 1) != 0) reg(R_S3) = 26;
    } else if ((seed & 0x100) != 0) {
      reg(R_S3) = (seed & 1) != 0 ? 14 : 5;
    } else if ((seed & 1) != 0) {
      reg(R_S3) = 26;
    }
  }
  goto finish;

  KIT_LABEL(0x09d2dd38);
  if (psp_load_u8(me() + GAME_ACTOR_KIND_BYTE) == 37 || psp_load_u8(me() + GAME_ACTOR_KIND_BYTE) == 42) {
    reg(R_A0) = me();
    reg(R_A1) = kit::add(me(), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(me(), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(3, game_task::yaw_between_points);
    const u32 diff = kit::sub(reg(R_V0), psp_load_u32(me() + GAME_ACTOR_YAW)) & 0xFFFF;
    if (diff >= FACING_LOW && diff < FACING_HIGH) reg(R_S3) = 34;
  }
  goto finish;

  KIT_LABEL(0x09d2dd98);
  KIT_CALL_NOADDR(4, game_task::actor_target_yaw_update);
  if (target() == 0) {
    psp_store_float(me() + GAME_ACTOR_APPROACH_LEFT, NEAR_RATE);
    goto finish;
  }
  psp_store_u32(me() + GAME_ACTOR_TARGET_OBJECT, target());
  KIT_CALL_NOADDR_WITH(5, game_task::target_slot_position_get, me(), psp_load_u8((me()) + GAME_ACTOR_TARGET_PLAYER), kit::add(reg(R_SP), (TURN_VECTOR)), 0);
  for (u32 k = 0; k < 3; ++k) psp_store_float(me() + GAME_ACTOR_TARGET_POINT + 4 * k, f(reg(R_SP) + TURN_VECTOR + 4 * k));
  psp_store_float(me() + GAME_ACTOR_TARGET_POINT_W, 1.0f);
  {
    const f32 d = to_destination();
    psp_store_float(me() + GAME_ACTOR_APPROACH_LEFT, d);
    if (d > FAR_RATE) {
      psp_store_float(me() + GAME_ACTOR_APPROACH_LEFT, FAR_RATE);
    } else if (d < NEAR_RATE) {
      psp_store_float(me() + GAME_ACTOR_APPROACH_LEFT, NEAR_RATE);
    }
  }
  goto finish;

  KIT_LABEL(0x09d2dea4);
  if (!controlled() || net_held() || !straight_route() || target() == 0) goto mark;
  KIT_CALL_NOADDR_WITH(6, game_task::target_slot_position_get, me(), psp_load_u8((me()) + GAME_ACTOR_TARGET_PLAYER), kit::add(reg(R_SP), (BAND_VECTOR)), 0);
  {
    const f32 h = f(reg(R_SP) + BAND_VECTOR + 4), y = f(me() + GAME_ACTOR_POSITION_Y);
    const f32 d = f(me() + GAME_ACTOR_PLAYER_GROUND_DISTANCES + 4 * psp_load_u8(me() + GAME_ACTOR_TARGET_PLAYER));
    f32 low, high;
    if (d <= 1000.0f) {
      low = y + 50.0f;
      high = y + 150.0f;
    } else if (d <= 2000.0f) {
      low = y - 150.0f;
      high = y + 300.0f;
    } else {
      low = y - 200.0f;
      high = y + 400.0f;
    }
    reg(R_S3) = h <= low ? 24 : h <= high ? 4 : 25;
  }
  goto mark;

mark:
  KIT_LABEL(0x09d2e040);
  reg(R_V0) = 1;
  KIT_LABEL(0x09d2e044);
  psp_store_u8(me() + EM01_MONSTER_VOLLEY_COUNT, reg(R_V0) & 0xFF);
  reg(R_A0) = me();
  KIT_CALL_NOADDR(7, game_task::actor_target_yaw_update);
  goto finish;

  KIT_LABEL(0x09d2e058);
  if (!controlled() || net_held()) goto mark;
  if (straight_route()) {
    f32 d = to_destination() - AIM_KEEP_OFF;
    if (d < AIM_MIN_DISTANCE) d = AIM_MIN_DISTANCE;
    const f32 dy = f(me() + GAME_ACTOR_TARGET_POINT + 4) + AIM_LIFT - f(me() + GAME_ACTOR_POSITION_Y);
    const f32 a = game_task::actor_angle::atan2(dy, d);
    u32 a16 = kit::sext16(kit::trunc_w(a * 65536.0f / 6.2831855f + 0.5f) & 0xFFFF);
    if (!kit::slt(a16, AIM_LIMIT + 1)) a16 = AIM_LIMIT;
    timer(kit::neg(a16));
  } else {
    timer(0);
  }
  goto mark;

  KIT_LABEL(0x09d2e310);
  if (controlled()) {
    reg(R_A0) = me();
    KIT_CALL_NOADDR(8, em01_pick_point_far_from_target);
    timer(kit::trunc_w(to_destination() * TIMER_SCALE / TIMER_SPEED));
  }
  goto finish;

  KIT_LABEL(0x09d2e398);
  psp_store_u8(me() + EM01_MONSTER_VOLLEY_COUNT, kit::add(psp_load_u16(me() + GAME_ACTOR_ACTION_SEED) & 1, 1));
  KIT_LABEL(0x09d2e3b8);
  if (target() != 0) goto finish;
  goto fallback;

  KIT_LABEL(0x09d2e3ec);
  if (!controlled() || target() != 0) {
    psp_store_u32(me() + GAME_ACTOR_TARGET_OBJECT, target());
    goto finish;
  }
fallback:
  timer(FALLBACK_TIMER);
  MONSTER_CHANGE_ACTION_NOADDR(9, me(), 2, 2, 1);
  goto exit;

  KIT_LABEL(0x09d2e42c);
  if (target() == 0) {
    timer(NO_TARGET_TIMER);
    psp_store_u8(me() + GAME_ACTOR_APPROACH, 0);
  } else {
    psp_store_u8(me() + GAME_ACTOR_APPROACH, 1);
    const f32 d = to_destination();
    psp_store_float(me() + GAME_ACTOR_APPROACH_LEFT, d - NEAR_KEEP_OFF);
    timer(approach_frames(d));
  }
  if (kit::slt(psp_load_u32(me() + GAME_ACTOR_STEP_TIMER), APPROACH_BASE)) timer(APPROACH_BASE);
  goto finish;

  KIT_LABEL(0x09d2e4dc);
  if (target() == 0) {
    timer(NO_TARGET_TIMER);
    psp_store_u8(me() + GAME_ACTOR_APPROACH, 0);
  } else {
    psp_store_u8(me() + GAME_ACTOR_APPROACH, 1);
    const f32 d = to_destination() + FAR_OVERSHOOT;
    psp_store_float(me() + GAME_ACTOR_APPROACH_LEFT, d);
    timer(approach_frames(d));
  }
  goto finish;

  KIT_LABEL(0x09d2e574);
  if (target() != 0) {
    psp_store_u32(me() + GAME_ACTOR_TARGET_OBJECT, target());
    goto finish;
  }
  MONSTER_CHANGE_ACTION_NOADDR(10, me(), 0, 1, 1);
  goto exit;

finish:
  KIT_LABEL(0x09d2e5a0);
  reg(R_A0) = me();
  KIT_LABEL(0x09d2e5a4);
  reg(R_A1) = 3;
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = reg(R_S2);
  KIT_CALL(0x09d2e5ac, game_task::actor_change_action);  // resumes at the exit 0x09d2e5b4

exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d2e5b8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2e5d8 em01_pick_point_far_from_target: of the kind's four points for the actor's id the one
// farthest from the target player becomes the destination; 0x09d2e6a8 is the distance loop (s0 =
// the points, s1 = the actor), 0x09d2e7e0 reloads ra, 0x09d2e7e4 restores and returns.
KIT_ENTRIES(em01_pick_point_far_from_target, inner(0x09d2e6a8), inner(0x09d2e7e0), inner(0x09d2e7e4));
constexpr kit::frame_layout FRAME_OF_EM01_PICK_POINT_FAR_FROM_TARGET{
    FAR_FRAME, {{R_RA, FAR_RA}, {R_S1, FAR_S1}, {R_S0, FAR_S0}}};
KIT_BODY(em01_pick_point_far_from_target) {
  KIT_BEGIN(em01_pick_point_far_from_target);
  KIT_FRAME_OPEN(FRAME_OF_EM01_PICK_POINT_FAR_FROM_TARGET);
  reg(R_S1) = reg(R_A0);
  reg(R_V1) = psp_load_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE) +
                           ACTOR_KIND_PARAMS_TABLE_SET);
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_TARGET_PLAYER) == NO_TARGET) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 2;
    reg(R_A2) = 6;
    reg(R_A3) = 1;
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
    goto done;
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u32(reg(R_V1) + KIND_TARGET_DATA_ROUTE_TABLE);
  KIT_CALL_NOADDR(2, game_task::actor_id_switch);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) == 0) {
    psp_store_float(reg(R_S1) + GAME_ACTOR_TARGET_POINT, 1000.0f);
    psp_store_float(reg(R_S1) + GAME_ACTOR_TARGET_POINT + 4, 0.0f);
    psp_store_float(reg(R_S1) + GAME_ACTOR_TARGET_POINT + 8, 1000.0f);
    goto done;
  }
  KIT_CALL_NOADDR_WITH(3, game_task::target_slot_position_get, reg(R_S1), psp_load_u8((reg(R_S1)) + GAME_ACTOR_TARGET_PLAYER), kit::add(reg(R_SP), (FAR_TARGET)), 0);
  KIT_LABEL(0x09d2e6a8);
  for (u32 k = 0; k < FAR_POINTS; ++k)
    psp_store_float(reg(R_SP) + FAR_DISTANCES + 4 * k,
                    level_distance(reg(R_S0) + POINT_STRIDE * k, reg(R_SP) + FAR_TARGET));
  {
    u32 best = 0;
    for (u32 k = 1; k < FAR_POINTS; ++k)
      if (f(reg(R_SP) + FAR_DISTANCES + 4 * best) < f(reg(R_SP) + FAR_DISTANCES + 4 * k)) best = k;
    psp_store_u16(reg(R_S1) + GAME_ACTOR_REQUEST_MODE, 2);
    psp_store_u16(reg(R_S1) + GAME_ACTOR_REQUEST_PARAM, 2);
    psp_store_u16(reg(R_S1) + GAME_ACTOR_REQUEST_INDEX, best);
    psp_store_u16(reg(R_S1) + GAME_ACTOR_CURRENT_MODE, psp_load_u16(reg(R_S1) + GAME_ACTOR_REQUEST_MODE));
    psp_store_u16(reg(R_S1) + GAME_ACTOR_CURRENT_PARAM, psp_load_u16(reg(R_S1) + GAME_ACTOR_REQUEST_PARAM));
    psp_store_u16(reg(R_S1) + GAME_ACTOR_CURRENT_INDEX, psp_load_u16(reg(R_S1) + GAME_ACTOR_REQUEST_INDEX));
    for (u32 k = 0; k < 3; ++k)
      psp_store_float(reg(R_S1) + GAME_ACTOR_TARGET_POINT + 4 * k, f(reg(R_S0) + POINT_STRIDE * best + 4 * k));
  }
done:
  KIT_LABEL(0x09d2e7e0);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d2e7e4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em01
