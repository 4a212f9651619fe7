// The em01 action changes of groups 0, 1 and 2: each resets the motion speed, prepares what the
// requested number needs (a gauge step, a replacement number, a turn budget, a destination, a step
// timer) and sets the action through the actor core. The group-1 and group-2 cases are reached
// through the overlay's tables and run in their head's frame. Main thread only, while em01 holds
// the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include <cmath>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace game::em01 {
namespace {

using kit::reg;

// Group 0: 16 bytes, s0 (the mode) +0, s1 (the number) +4, s2 (the actor) +8, ra +12.
constexpr u32 G0_FRAME = 16, G0_S0 = 0, G0_S1 = 4, G0_S2 = 8, G0_RA = 12;
// Group 1: 80 bytes, s0 (the number's low halfword) +12, s1 (the mode) +16, s2 (the number) +20,
// s3 (the actor) +24, ra +28.
constexpr u32 G1_FRAME = 80, G1_S0 = 12, G1_S1 = 16, G1_S2 = 20, G1_S3 = 24, G1_RA = 28;
// Group 2: 96 bytes, s0 (the mode) +0, s1 (the number) +4, s2 (the actor) +8, ra +12.
constexpr u32 G2_FRAME = 96, G2_S0 = 0, G2_S1 = 4, G2_S2 = 8, G2_RA = 12;
constexpr u32 G1_CASES = 9, G2_CASES = 27;
constexpr u32 STATUS_REPLACES = 1;
constexpr u32 SLOT_TRIPLE_RANGE = 10000;
constexpr f32 TURN_DISTANCE = 1000.0f, TURN_NEAR = 500.0f;
constexpr u32 TIMER_CAP = 300, TIMER_DIVISOR = 7, RANDOM_SPAN = 120, RANDOM_BASE = 180;
constexpr f32 FAST_SPEED = 50.0f, TRAVEL_SPEED = 20.0f, TIMER_SCALE = 1.5f, TIMER_SPEED = 50.0f;
constexpr u32 FAST_NUMBER = 18, TRAVEL_FACTOR = 3, FIXED_TIMER = 500;
constexpr u32 NET_PLAY = 1, MOTION_FLAG_ROUTE = 0x200, NO_ROUTE_MODE = 3;
constexpr u32 RANDOM_LAP = 4, DISTANCE_LAP = 1;

inline f32 f(u32 a) { return psp_load_float(a); }
// The distance from the position to the destination, over x and z or in space.
inline f32 destination_distance(u32 m, bool with_height) {
  const f32 dx = f(m + GAME_ACTOR_POSITION) - f(m + GAME_ACTOR_TARGET_POINT);
  const f32 dy = with_height ? f(m + GAME_ACTOR_POSITION_Y) - f(m + GAME_ACTOR_TARGET_POINT + 4) : 0.0f;
  const f32 dz = f(m + GAME_ACTOR_POSITION_Z) - f(m + GAME_ACTOR_TARGET_POINT + 8);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
// The step timer for the way to the destination at the planning speed: 1.5 x the level distance / 50.
inline void planned_timer(u32 m) {
  psp_store_u32(m + GAME_ACTOR_STEP_TIMER, kit::trunc_w(destination_distance(m, false) * TIMER_SCALE / TIMER_SPEED));
}

}  // namespace
}  // namespace game::em01

// actor_approach_begin(the actor, MODE, 1000, 500). N numbers the call.
#define EM01_TURN_BUDGET(N, MODE)                               \
  do {                                                          \
    reg(R_A0) = reg(R_S3);                                      \
    reg(R_A1) = (MODE);                                         \
    guest_regs.f[12] = TURN_DISTANCE;                           \
    guest_regs.f[13] = TURN_NEAR;                               \
    KIT_CALL_NOADDR(N, game_task::actor_approach_begin);        \
  } while (0)

namespace game::em01 {

// 0x09d2d3f0 em01_change_action_group0: the pre-step by the number's low halfword, then (0, s1).
constexpr kit::frame_layout FRAME_G0_FRAME_RA_S0_S1_S2{
    G0_FRAME, {{R_RA, G0_RA}, {R_S2, G0_S2}, {R_S1, G0_S1}, {R_S0, G0_S0}}};
KIT_BODY(em01_change_action_group0) {
  KIT_BEGIN(em01_change_action_group0);
  KIT_FRAME_OPEN(FRAME_G0_FRAME_RA_S0_S1_S2);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  psp_store_float(reg(R_S2) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  reg(R_A1) = reg(R_S1) & 0xFFFF;
  if (reg(R_A1) == 1) {
    if (psp_load_u8(reg(R_S2) + GAME_ACTOR_STATUS) == STATUS_REPLACES) reg(R_S1) = 17;
  } else if (reg(R_A1) == 18) {
    KIT_CALL_NOADDR_WITH(1, game_task::actor_reset_gauge_block_b, reg(R_S2));
  } else if (reg(R_A1) == 20 || reg(R_A1) == 21 || reg(R_A1) == 29) {
    KIT_CALL_NOADDR_WITH(2, game_task::actor_gauge0_end, reg(R_S2));
  } else if (reg(R_A1) == 23) {
    KIT_CALL_NOADDR_WITH(3, game_task::actor_reset_gauge_block, reg(R_S2));
  } else if (reg(R_A1) == 24) {
    KIT_CALL_NOADDR_WITH(4, game_task::actor_gauge0_raise_threshold, reg(R_S2));
  } else if (reg(R_A1) == 27 || reg(R_A1) == 31) {
    KIT_CALL_NOADDR_WITH(5, game_task::actor_gauge1_end, reg(R_S2));
  } else if (reg(R_A1) == 28) {
    KIT_CALL_NOADDR_WITH(6, game_task::actor_gauge1_raise_threshold, reg(R_S2));
  } else if (reg(R_A1) == 33) {
    KIT_CALL_NOADDR_WITH(7, game_task::actor_gauge2_raise_threshold, reg(R_S2));
  } else if (reg(R_A1) == 34) {
    KIT_CALL_NOADDR_WITH(8, game_task::actor_gauge3_raise_threshold, reg(R_S2));
  } else if (reg(R_A1) == 35) {
    psp_store_u8(reg(R_S2) + GAME_ACTOR_COUNTER_1522, 0);
  } else if (reg(R_A1) == 40) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = SLOT_TRIPLE_RANGE;
    KIT_CALL_NOADDR(9, game_task::actor_select_slot_triple);
  }
  psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(10, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2d5c0 em01_change_action_group1: the cases through the overlay's table with s3 = a0 = the
// actor, s2 = the number, s1 = the mode, s0 = the number's low halfword: 0x09d2d618 by the hit
// points, 0x09d2d6ac the sub-step only, 0x09d2d6b8 number 5 for status 1, 0x09d2d6d0 at 0.7 speed,
// 0x09d2d6dc the turn budget of mode 2, 0x09d2d700 the step timer; 0x09d2d7e4 a0 = the actor, then
// 0x09d2d7e8 (em01_group1_finish) the change (1, s2); 0x09d2d7f8 ra and 0x09d2d7fc the restores.
KIT_ENTRIES(em01_change_action_group1, inner(0x09d2d618), inner(0x09d2d6ac), inner(0x09d2d6b8), inner(0x09d2d6d0),
            inner(0x09d2d6dc), inner(0x09d2d700), inner(0x09d2d7e4), inner(0x09d2d7e8), inner(0x09d2d7f8),
            inner(0x09d2d7fc));
constexpr kit::frame_layout FRAME_OF_EM01_CHANGE_ACTION_GROUP1{
    G1_FRAME, {{R_RA, G1_RA}, {R_S3, G1_S3}, {R_S2, G1_S2}, {R_S1, G1_S1}, {R_S0, G1_S0}}};
KIT_BODY(em01_change_action_group1) {
  KIT_BEGIN(em01_change_action_group1);
  KIT_FRAME_OPEN(FRAME_OF_EM01_CHANGE_ACTION_GROUP1);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S0) = reg(R_A1) & 0xFFFF;
  reg(R_S1) = reg(R_A2);
  psp_store_u8(reg(R_S3) + GAME_ACTOR_GROUND, 0);
  psp_store_float(reg(R_S3) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  if (reg(R_S0) >= G1_CASES) goto exit;
  KIT_JUMP(psp_load_u32(EM01_CHANGE_GROUP1_CASES + 4 * reg(R_S0)));

  KIT_LABEL(0x09d2d618);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_kind_hp_fraction, reg(R_S3));
  {
    const f32 max_hp = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S3) + GAME_ACTOR_HIT_POINTS_MAX))));
    const u32 threshold = kit::sext16(kit::trunc_w(max_hp * guest_regs.f[0]) & 0xFFFF);
    if (kit::slt(kit::sext16(psp_load_u16(reg(R_S3) + GAME_ACTOR_HIT_POINTS)), threshold)) {
      reg(R_S2) = 6;
      goto timer;
    }
  }
  if (reg(R_S0) == 2) {
    if (psp_load_u8(reg(R_S3) + GAME_ACTOR_STATUS) == STATUS_REPLACES) {
      reg(R_S2) = 4;
      goto turn2;
    }
    reg(R_S2) = 0;
  }
  EM01_TURN_BUDGET(2, 0);
  goto finish;

  KIT_LABEL(0x09d2d6ac);
  psp_store_u8(reg(R_S3) + GAME_ACTOR_ACTION_END_FLAG, 1);
  goto exit;

  KIT_LABEL(0x09d2d6b8);
  if (psp_load_u8(reg(R_S3) + GAME_ACTOR_STATUS) == STATUS_REPLACES) reg(R_S2) = 5;
  goto finish;

  KIT_LABEL(0x09d2d6d0);
  psp_store_float(reg(R_S3) + GAME_ACTOR_MOTION_SPEED, 0.7f);

turn2:
  KIT_LABEL(0x09d2d6dc);
  EM01_TURN_BUDGET(3, 2);
  goto finish;

timer:
  KIT_LABEL(0x09d2d700);
  if (psp_load_u16(reg(R_S3) + GAME_ACTOR_CURRENT_MODE) == 0) {
    psp_store_u8(reg(R_S3) + GAME_ACTOR_APPROACH, 0);
    const u32 r = psp_load_u16(reg(R_S3) + GAME_ACTOR_ACTION_SEED);
    psp_store_u32(reg(R_S3) + GAME_ACTOR_STEP_TIMER, kit::add(r % RANDOM_SPAN, RANDOM_BASE) / 2);
  } else {
    psp_store_u8(reg(R_S3) + GAME_ACTOR_APPROACH, 1);
    const f32 d = destination_distance(reg(R_S3), false);
    psp_store_float(reg(R_S3) + GAME_ACTOR_APPROACH_LEFT, d);
    kit::div(kit::trunc_w(d), TIMER_DIVISOR);
    psp_store_u32(reg(R_S3) + GAME_ACTOR_STEP_TIMER, guest_regs.lo);
  }
  if (kit::slt(TIMER_CAP, psp_load_u32(reg(R_S3) + GAME_ACTOR_STEP_TIMER)))
    psp_store_u32(reg(R_S3) + GAME_ACTOR_STEP_TIMER, TIMER_CAP);

finish:
  KIT_LABEL(0x09d2d7e4);
  reg(R_A0) = reg(R_S3);
  KIT_LABEL(0x09d2d7e8);
  reg(R_A1) = 1;
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S1);
  KIT_CALL(0x09d2d7f0, game_task::actor_change_action);  // resumes at the exit 0x09d2d7f8

exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d2d7fc);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2d818 em01_change_action_group2: the cases through the overlay's table with s2 = a0 = the
// actor, s1 = the number, s0 = the mode, a2 = its block: 0x09d2d86c the speed test, 0x09d2d89c a
// random destination, 0x09d2d978 the travel timer, 0x09d2d9d4 the class's slot +72 before the
// redirect 0x09d2d9e4, 0x09d2da24 slot +72 after a destination, 0x09d2da8c the 500-frame timer,
// 0x09d2dad8 and 0x09d2db60 the distance timers; 0x09d2dbd8 a0 = the actor, then 0x09d2dbdc
// (em01_group2_finish) the change (2, s1); 0x09d2dbec ra and 0x09d2dbf0 the restores.
KIT_ENTRIES(em01_change_action_group2, inner(0x09d2d86c), inner(0x09d2d89c), inner(0x09d2d978), inner(0x09d2d9d4),
            inner(0x09d2d9e4), inner(0x09d2da24), inner(0x09d2da8c), inner(0x09d2dad8), inner(0x09d2db60),
            inner(0x09d2dbd8), inner(0x09d2dbdc), inner(0x09d2dbec), inner(0x09d2dbf0));
constexpr kit::frame_layout FRAME_OF_EM01_CHANGE_ACTION_GROUP2{
    G2_FRAME, {{R_RA, G2_RA}, {R_S2, G2_S2}, {R_S1, G2_S1}, {R_S0, G2_S0}}};
KIT_BODY(em01_change_action_group2) {
  KIT_BEGIN(em01_change_action_group2);
  KIT_FRAME_OPEN(FRAME_OF_EM01_CHANGE_ACTION_GROUP2);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  psp_store_float(reg(R_S2) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  reg(R_A2) = kit::add(reg(R_S2), EM01_MONSTER_OWN_BLOCK);
  if ((reg(R_S1) & 0xFFFF) >= G2_CASES) goto exit;
  KIT_JUMP(psp_load_u32(EM01_CHANGE_GROUP2_CASES + 4 * (reg(R_S1) & 0xFFFF)));

  KIT_LABEL(0x09d2d86c);
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_CONTROLLED) != 0 && f(reg(R_S2) + GAME_ACTOR_FORWARD_SPEED) >= FAST_SPEED)
    reg(R_S1) = FAST_NUMBER;
  goto finish;

  KIT_LABEL(0x09d2d89c);
  psp_store_u8(reg(R_S2) + EM01_MONSTER_LAP_COUNT, RANDOM_LAP);
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_CONTROLLED) == 0) goto finish;
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & NET_PLAY) != 0 && (reg(R_S0) & 0xFF) == 0)
    goto finish;
  psp_store_u16(reg(R_S2) + GAME_ACTOR_REQUEST_INDEX, psp_load_u16(reg(R_S2) + GAME_ACTOR_ACTION_SEED) & 3);
  psp_store_u16(reg(R_S2) + GAME_ACTOR_REQUEST_MODE, 2);
  psp_store_u16(reg(R_S2) + GAME_ACTOR_REQUEST_PARAM, 2);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_target_choice_switch, reg(R_S2), kit::add(reg(R_S2), GAME_ACTOR_TARGET_POINT));
  planned_timer(reg(R_S2));
  goto finish;

  KIT_LABEL(0x09d2d978);
  KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, reg(R_S2));
  psp_store_float(reg(R_S2) + GAME_ACTOR_FORWARD_SPEED, TRAVEL_SPEED);
  psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER,
                kit::mul(TRAVEL_FACTOR, kit::trunc_w(destination_distance(reg(R_S2), true) /
                                                     f(reg(R_S2) + GAME_ACTOR_FORWARD_SPEED))));
  goto finish;

  KIT_LABEL(0x09d2d9d4);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_TO(0x09d2d9dc, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_AREA_MOVED));

  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_CONTROLLED) == 0 ||
      psp_load_u16(reg(R_S2) + GAME_ACTOR_CURRENT_MODE) == NO_ROUTE_MODE)
    goto finish;
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 2;
  reg(R_A2) = 1;
  reg(R_A3) = 1;
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
  KIT_FRAME_RELOAD_RA();
  goto restores;

  KIT_LABEL(0x09d2da24);
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_CONTROLLED) != 0) {
    psp_store_u16(reg(R_S2) + GAME_ACTOR_REQUEST_MODE, 2);
    if ((psp_load_u32(reg(R_S2) + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_ROUTE) != 0) {
      psp_store_u16(reg(R_S2) + GAME_ACTOR_REQUEST_PARAM, 3);
      psp_store_u16(reg(R_S2) + GAME_ACTOR_REQUEST_INDEX, 0);
    } else {
      psp_store_u16(reg(R_S2) + GAME_ACTOR_REQUEST_PARAM, 0);
    }
    KIT_CALL_NOADDR_WITH(5, game_task::actor_target_choice_switch, reg(R_S2), kit::add(reg(R_S2), GAME_ACTOR_TARGET_POINT));
  }
  psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER, FIXED_TIMER);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_TO_NOADDR(6, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_AREA_MOVED));
  goto finish;

  KIT_LABEL(0x09d2da8c);
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_CONTROLLED) != 0) {
    if ((psp_load_u32(reg(R_S2) + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_ROUTE) != 0) {
      psp_store_u16(reg(R_S2) + GAME_ACTOR_REQUEST_MODE, 2);
      psp_store_u16(reg(R_S2) + GAME_ACTOR_REQUEST_PARAM, 3);
      psp_store_u16(reg(R_S2) + GAME_ACTOR_REQUEST_INDEX, 0);
    }
    KIT_CALL_NOADDR_WITH(7, game_task::actor_target_choice_switch, reg(R_S2), kit::add(reg(R_S2), GAME_ACTOR_TARGET_POINT));
  }
  psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER, FIXED_TIMER);
  goto finish;

  KIT_LABEL(0x09d2dad8);
  psp_store_u8(reg(R_S2) + EM01_MONSTER_LAP_COUNT, DISTANCE_LAP);
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_CONTROLLED) != 0) planned_timer(reg(R_S2));
  goto finish;

  KIT_LABEL(0x09d2db60);
  if (f(reg(R_S2) + GAME_ACTOR_FORWARD_SPEED) <= 0.0f) psp_store_float(reg(R_S2) + GAME_ACTOR_FORWARD_SPEED, TRAVEL_SPEED);
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_CONTROLLED) != 0)
    psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER,
                  kit::trunc_w(destination_distance(reg(R_S2), true) / f(reg(R_S2) + GAME_ACTOR_FORWARD_SPEED)));

finish:
  KIT_LABEL(0x09d2dbd8);
  reg(R_A0) = reg(R_S2);
  KIT_LABEL(0x09d2dbdc);
  reg(R_A1) = 2;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL(0x09d2dbe4, game_task::actor_change_action);  // resumes at the exit 0x09d2dbec

exit:
  KIT_FRAME_RELOAD_RA();
restores:
  KIT_LABEL(0x09d2dbf0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em01
