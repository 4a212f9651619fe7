// The em58 monster's action dispatch by group, the routines of groups 5 and 6, and the two
// group-6 actions: the travel along three fixed legs and the walk-in from a fixed spot.
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_task.h"

#include "game/em58/monster/em58_action_steps.h"
#include "game/em58/monster/em58_plane_distance.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em58/globals.h"

namespace game::em58 {

using kit::reg;
using namespace steps;

namespace {

constexpr u32 GROUP_CASE_COUNT = 8;
constexpr u32 HELD = 5;
constexpr f32 ROUTE_SPEED = 20.0f;
constexpr f32 LEG_END_DISTANCE = 100.0f;
constexpr u32 ARRIVAL_FLAG = 354;
constexpr u32 ARRIVAL_AREA = 197;
constexpr u32 ARRIVAL_YAW = 29899;
constexpr u32 WALK_IN_STEP_COUNT = 6;
constexpr u32 STANCE_WALK_IN = 1;
constexpr u32 LAYER1_WALK_MOTION = 1266;
constexpr u32 LAYER1_WALK_IN_MOTION = 1203;
constexpr u32 TURN_IN_PLACE = 528;
constexpr f32 FIRST_LEG_SHORTFALL = 500.0f;

struct Leg { u32 frames; f32 from[3]; f32 to[3]; };
constexpr Leg LEGS[3] = {{300, {12650.0f, 3360.0f, 8900.0f}, {4010.0f, 3360.0f, 10544.0f}},
                         {300, {12650.0f, 3360.0f, 8900.0f}, {695.0f, 3360.0f, 11203.0f}},
                         {900, {4123.0f, 5000.0f, 14785.0f}, {-3000.0f, 5000.0f, 8036.0f}}};

void set_point(u32 p, f32 x, f32 y, f32 z) {
  psp_store_float(p, x);
  psp_store_float(p + 4, y);
  psp_store_float(p + 8, z);
}

// A leg's countdown, start and target; the registers of yaw_between_points toward the target.
void place_leg(u32 m, u32 leg) {
  psp_store_u32(m + GAME_ACTOR_STEP_TIMER, LEGS[leg].frames);
  set_point(m + GAME_ACTOR_POSITION, LEGS[leg].from[0], LEGS[leg].from[1], LEGS[leg].from[2]);
  set_point(m + GAME_ACTOR_TARGET_POINT, LEGS[leg].to[0], LEGS[leg].to[1], LEGS[leg].to[2]);
  reg(R_A0) = m;
  reg(R_A1) = kit::add(m, GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(m, GAME_ACTOR_TARGET_POINT);
}

f32 target_plane_distance(u32 m) {
  return plane_distance(m + GAME_ACTOR_POSITION, m + GAME_ACTOR_TARGET_POINT, kit::add(reg(R_SP), 16),
                        kit::add(reg(R_SP), 32));
}

// One frame of turning toward the yaw `target`: 64 units at most, snapping when closer.
void follow_yaw(u32 m, u32 target) {
  const u32 yaw = psp_load_u32(m + GAME_ACTOR_YAW);
  const u32 d = kit::sub(target, yaw) & 0xFFFF;
  u32 turn;
  if (d <= 0x8000) {
    turn = d < 64 ? d : 64;
  } else {
    turn = d >= 0xFFC1 ? d : kit::neg(64);
  }
  psp_store_u32(m + GAME_ACTOR_YAW, kit::add(yaw, turn));
}

void hold_bytes(u32 m) {
  psp_store_u8(m + GAME_ACTOR_AREA_POINT_BLOCK, HELD);
  psp_store_u16(m + GAME_ACTOR_SCAN_HOLD, HELD);
}

}  // namespace

// 0x09d204a0 em58_action_group_dispatch: a0 = monster; the routine of the action group through
// the case table (groups 6 and 7 share one). 16-byte frame with ra at +12; the entries
// 0x09d204d4 + 16n share the return at 0x09d2054c (its release at 0x09d20550).
KIT_ENTRIES(em58_action_group_dispatch, inner(0x09d204d4), inner(0x09d204e4), inner(0x09d204f4),
            inner(0x09d20504), inner(0x09d20514), inner(0x09d20524), inner(0x09d20534),
            inner(0x09d20544), resume(0x09d2054c), inner(0x09d20550));
constexpr kit::frame_layout EM58_ACTION_GROUP_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em58_action_group_dispatch) {
  KIT_BEGIN(em58_action_group_dispatch);
  KIT_FRAME_OPEN(EM58_ACTION_GROUP_DISPATCH_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET);
  if (reg(R_V0) < GROUP_CASE_COUNT) KIT_JUMP(psp_load_u32(EM58_GROUP_CASES + 4 * reg(R_V0)));
  goto done;
#define EM58_GROUP_RUN_CASE(A, N, F) \
  KIT_LABEL(A);                      \
  KIT_CALL_NOADDR(N, F);             \
  goto done;
  EM58_GROUP_RUN_CASE(0x09d204d4, 1, em58_group0_run)
  EM58_GROUP_RUN_CASE(0x09d204e4, 2, em58_group1_run)
  EM58_GROUP_RUN_CASE(0x09d204f4, 3, em58_group2_run)
  EM58_GROUP_RUN_CASE(0x09d20504, 4, em58_group3_run)
  EM58_GROUP_RUN_CASE(0x09d20514, 5, em58_group4_run)
  EM58_GROUP_RUN_CASE(0x09d20524, 6, em58_group5_run)
  EM58_GROUP_RUN_CASE(0x09d20534, 7, em58_group6_run)
#undef EM58_GROUP_RUN_CASE
  KIT_LABEL(0x09d20544);  // group 7: the same routine, falling into the return
  KIT_CALL(0x09d20544, em58_group6_run);
done:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d20550);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d20558 em58_no_motion_effects: the motion-effect routine of motions without events.
KIT_BODY(em58_no_motion_effects) {
  KIT_ENTER(em58_no_motion_effects);
  KIT_RETURN();
}

// Groups 5 and 6: action 0 runs F0, action 1 runs F1, others nothing. 16-byte frame, ra at +12.
constexpr kit::frame_layout EM58_PAIR_GROUP_RUN_FRAME{16, {{R_RA, 12}}};
#define EM58_PAIR_GROUP_RUN(F, F0, F1)                                         \
  KIT_BODY(F) {                                                                \
    KIT_BEGIN(F);                                                              \
    KIT_FRAME_OPEN(EM58_PAIR_GROUP_RUN_FRAME);                                 \
    if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == 0) {              \
      KIT_CALL_NOADDR(1, F0);                                                  \
    } else if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == 1) {       \
      KIT_CALL_NOADDR(2, F1);                                                  \
    }                                                                          \
    KIT_FRAME_RETURN();                                                        \
    KIT_END();                                                                 \
  }

// 0x09d1f520 em58_group5_run: a0 = monster; the placements at the fixed spot.
EM58_PAIR_GROUP_RUN(em58_group5_run, em58_place_at_spot, em58_drop_in_at_spot)
// 0x09d1fdb8 em58_group6_run: a0 = monster; the fixed route and the walk-in.
EM58_PAIR_GROUP_RUN(em58_group6_run, em58_action_fixed_route, em58_action_walk_in)
#undef EM58_PAIR_GROUP_RUN

// The arrival of the fixed route: the area 197 as the current map variant names it, the arrival
// spot and yaw, and (2, 20) with mode 4; then the return (calls N1).
#define EM58_ROUTE_ARRIVE(N)                                                         \
  psp_store_u16(reg(R_S0) + GAME_ACTOR_AREA, game_task::area_id_remap(ARRIVAL_AREA)); \
  psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, ARRIVAL_YAW);                            \
  set_point(reg(R_S0) + GAME_ACTOR_POSITION, 7540.0f, 240.0f, 17740.0f);             \
  set_change_args(reg(R_S0), 2, 20, REPEATED_MODE);                                  \
  KIT_CALL_TO_NOADDR(N##1, change_request_of(reg(R_S0)));                            \
  goto done;

// 0x09d1f570 em58_action_fixed_route: a0 = monster; action (6, 0). Three straight legs forward
// at 20.0 (a leg ends by its countdown or within 100.0 of its target in the plane), the last one
// until progress flag 354; the area query can end it on any frame. 96-byte frame: s0 at +8, ra at
// +12, the distance copies at +16 and +32.
constexpr kit::frame_layout EM58_ACTION_FIXED_ROUTE_FRAME{96, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em58_action_fixed_route) {
  KIT_BEGIN(em58_action_fixed_route);
  KIT_FRAME_OPEN(EM58_ACTION_FIXED_ROUTE_FRAME);
  reg(R_S0) = reg(R_A0);
  hold_bytes(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
    set_stance(reg(R_S0), STANCE_AIRBORNE);
    motion_args(reg(R_S0), 22);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, LEGS[0].frames);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, ROUTE_SPEED);
    place_leg(reg(R_S0), 0);
    KIT_CALL_NOADDR(3, game_task::yaw_between_points);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
  } else if (step_of(reg(R_S0)) == 1 || step_of(reg(R_S0)) == 2) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_PITCH);
    KIT_CALL_NOADDR(4, game_task::actor_move_by_velocity);
    {
      const f32 d = target_plane_distance(reg(R_S0));
      const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
      if (kit::as_signed(left) > 0 && !(d <= LEG_END_DISTANCE)) goto query;
    }
    {
      const u32 leg = step_of(reg(R_S0));
      set_step(reg(R_S0), leg + 1);
      place_leg(reg(R_S0), leg);
    }
    KIT_CALL_NOADDR(5, game_task::yaw_between_points);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
  } else if (step_of(reg(R_S0)) == 3) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_PITCH);
    KIT_CALL_NOADDR(6, game_task::actor_move_by_velocity);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = ARRIVAL_FLAG;
    KIT_CALL_NOADDR(7, eboot::progress_flag_test);
    if (reg(R_V0) == 1) {
      EM58_ROUTE_ARRIVE(8)
    }
  }
query:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9, game_task::actor_step_area_query);
  if (reg(R_V0) == 1) {
    EM58_ROUTE_ARRIVE(9)
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef EM58_ROUTE_ARRIVE

// The walk on the animation's root motion toward the target point (s0), turning by at most 64 a
// frame; jumps to LEG_DONE when the distance left runs out (calls N1, N2).
#define EM58_ROOT_WALK(N, LEG_DONE)                                                      \
  reg(R_A0) = reg(R_S0);                                                                 \
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);                                  \
  reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);                              \
  KIT_CALL_NOADDR(N##1, game_task::yaw_between_points);                                  \
  follow_yaw(reg(R_S0), reg(R_V0) & 0xFFFF);                                             \
  reg(R_A0) = reg(R_S0);                                                                 \
  reg(R_A1) = kit::add(reg(R_SP), 48);                                                   \
  KIT_CALL_NOADDR(N##2, game_task::actor_apply_model_scale);                             \
  {                                                                                      \
    const f32 left = psp_load_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT) -              \
                     psp_load_float(kit::add(reg(R_SP), 56));                            \
    psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT, left);                         \
    if (left <= 0.0f) goto LEG_DONE;                                                     \
  }                                                                                      \
  goto done;

// 0x09d1f9c8 em58_action_walk_in: a0 = monster; action (6, 1), through its step table. Placed at
// (6070, 0, 17350) a quarter turn off the first point, motions 64 and 65 (turning 528 a frame
// until frame 64), then walks to 500.0 short of (3600, 0, 19500) and on to (430, 0, 23930), then
// (2, 0). 112-byte frame: s0 at +8, ra at +12, the distance copies at +16 and +32, the root
// displacement at +48; the step entries share the return at 0x09d1fda4 (0x09d1fda8 restores s0).
KIT_ENTRIES(em58_action_walk_in, inner(0x09d1fa0c), inner(0x09d1fadc), inner(0x09d1fb10),
            inner(0x09d1fb94), inner(0x09d1fcdc), inner(0x09d1fd98), resume(0x09d1fda4),
            inner(0x09d1fda8));
constexpr kit::frame_layout EM58_ACTION_WALK_IN_FRAME{112, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em58_action_walk_in) {
  KIT_BEGIN(em58_action_walk_in);
  KIT_FRAME_OPEN(EM58_ACTION_WALK_IN_FRAME);
  reg(R_S0) = reg(R_A0);
  hold_bytes(reg(R_S0));
  reg(R_V0) = step_of(reg(R_S0));
  if (reg(R_V0) < WALK_IN_STEP_COUNT) KIT_JUMP(psp_load_u32(EM58_WALK_IN_STEPS + 4 * reg(R_V0)));
  goto done;
  KIT_LABEL(0x09d1fa0c);  // step 0: the start spot
  set_step(reg(R_S0), 1);
  set_stance(reg(R_S0), STANCE_WALK_IN);
  motion_args(reg(R_S0), 64);
  KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  set_point(reg(R_S0) + GAME_ACTOR_POSITION, 6070.0f, 0.0f, 17350.0f);
  set_point(reg(R_S0) + GAME_ACTOR_TARGET_POINT, 3600.0f, 0.0f, 19500.0f);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
  KIT_CALL_NOADDR(2, game_task::yaw_between_points);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::sub(reg(R_V0) & 0xFFFF, 16384));
  psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT, target_plane_distance(reg(R_S0)) - FIRST_LEG_SHORTFALL);
  goto done;
  KIT_LABEL(0x09d1fadc);  // step 1: the opening motion
  if (!motion_played_out(reg(R_S0))) goto done;
  set_step(reg(R_S0), 2);
  motion_args(reg(R_S0), 65);
  KIT_CALL_NOADDR(3, game_task::actor_set_motion);
  goto done;
  KIT_LABEL(0x09d1fb10);  // step 2: the turn in place
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ANIMATION_GATE) == 0) goto done;
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = 64.0f;
  KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
  if (reg(R_V0) == 0) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), TURN_IN_PLACE));
  }
  if (!motion_played_out(reg(R_S0))) goto done;
  set_step(reg(R_S0), 3);
  motion_args(reg(R_S0), 3);
  KIT_CALL_NOADDR(5, game_task::actor_set_motion);
  motion_args(reg(R_S0), 66);
  KIT_CALL_NOADDR(6, game_task::actor_set_motion);
  goto done;
  KIT_LABEL(0x09d1fb94);  // step 3: the first leg
  if ((psp_load_u16(reg(R_S0) + GAME_ACTOR_LAYER_FLAGS + GAME_ACTOR_LAYER_STRIDE) & ANIM_LAYER_FLAG_ADVANCED) == 0 &&
      psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID + 2) == LAYER1_WALK_MOTION) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = LAYER1_WALK_IN_MOTION;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    reg(R_T0) = 1;
    KIT_CALL_NOADDR(7, game_task::actor_set_layer_motion);
  }
  EM58_ROOT_WALK(8, first_leg_done)
first_leg_done:
  set_point(reg(R_S0) + GAME_ACTOR_TARGET_POINT, 430.0f, 0.0f, 23930.0f);
  set_step(reg(R_S0), 4);
  psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT, target_plane_distance(reg(R_S0)));
  goto done;
  KIT_LABEL(0x09d1fcdc);  // step 4: the second leg
  EM58_ROOT_WALK(9, second_leg_done)
second_leg_done:
  set_step(reg(R_S0), 5);
  motion_args(reg(R_S0), 3);
  KIT_CALL_NOADDR(10, game_task::actor_set_motion);
  goto done;
  KIT_LABEL(0x09d1fd98);  // step 5: on to (2, 0)
  set_step(reg(R_S0), 6);
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x09d1fd9c, em58_enter_action_2_0);
done:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1fda8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}
#undef EM58_ROOT_WALK

}  // namespace game::em58
