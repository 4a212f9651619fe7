// The em02 monster's movement steps and action ends: the move along a frame-keyed height curve,
// the sub-state set-up and the per-frame step of the curve-driven movement (its Y and Z curves
// keyed by the sub-state count), and the two routines that end an action with the next request.
// A curve segment's velocity is its slope times the layer-0 frame step. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em02.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em02/monster/em02_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em02/em02_curve_point.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace game::em02 {
namespace {

constexpr u32 SUBSTATE_COUNT = 7;
constexpr u32 Y_ENDED = 2, Z_ENDED = 4;
constexpr f32 FALL_LIMIT = -50.0f;
constexpr u32 ONE_BITS = 0x3F800000;

f32 key(u32 point) { return psp_load_float(point + EM02_CURVE_POINT_KEY); }
f32 value(u32 point) { return psp_load_float(point + EM02_CURVE_POINT_VALUE); }

// The change of the curve's value over one update of the motion on the segment that ends at
// `point`.
f32 segment_velocity(u32 m, u32 point) {
  const u32 before = kit::sub(point, EM02_CURVE_POINT_SIZE);
  return (value(point) - value(before)) / ((key(point) - key(before)) / psp_load_float(m + GAME_ACTOR_LAYER0_STEP));
}

// The movement angles (0, the heading, 0).
void heading_angles(u32 m) {
  psp_store_u32(m + EM02_MONSTER_MOVE_ANGLES, 0);
  psp_store_u32(m + EM02_MONSTER_MOVE_ANGLES + 4, psp_load_u32(m + GAME_ACTOR_YAW));
  psp_store_u32(m + EM02_MONSTER_MOVE_ANGLES + 8, 0);
}

f32 count_of(u32 m) { return static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(m + EM02_MONSTER_SUBSTATE_TIMER)))); }

}  // namespace

// 0x09d1f000 em02_move_with_curve: a0 the monster, a1 the curve number. The vertical velocity
// from the height curve at the layer-0 frame, then the move by the velocity along the heading.
// The key search 0x09d1f070 keeps the curve in t0, the record in t1 and the frame in f0; the move
// step is 0x09d1f0e4. 16-byte frame with ra at +12.
constexpr kit::frame_layout FRAME_16_RA{16, {{R_RA, 12}}};
KIT_ENTRIES(em02_move_with_curve, inner(0x09d1f070), inner(0x09d1f0e4));
KIT_BODY(em02_move_with_curve) {
  KIT_BEGIN(em02_move_with_curve);
  KIT_FRAME_OPEN(FRAME_16_RA);
  reg(R_T0) = psp_load_u32(kit::add(EM02_FRAME_CURVES, kit::mul(4, reg(R_A1))));
  if (reg(R_T0) == 0 || psp_load_u8(reg(R_A0) + GAME_ACTOR_ANIMATION_GATE) != 0) goto curve_release;
  guest_regs.f[0] = psp_load_float(reg(R_A0) + GAME_ACTOR_LAYER0_FRAME);
  if (guest_regs.f[0] == 0.0f || guest_regs.f[0] == 1.0f) {
    psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, value(reg(R_T0)));
    goto curve_move;
  }
  reg(R_T1) = kit::add(reg(R_T0), EM02_CURVE_POINT_SIZE);
curve_search:
  KIT_LABEL(0x09d1f070);
  if (key(reg(R_T1)) < guest_regs.f[0] && key(reg(R_T1)) != 0.0f) {
    reg(R_T1) = kit::add(reg(R_T1), EM02_CURVE_POINT_SIZE);
    goto curve_search;
  }
  if (key(reg(R_T1)) != 0.0f) psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, segment_velocity(reg(R_A0), reg(R_T1)));
curve_move:
  KIT_LABEL(0x09d1f0e4);
  heading_angles(reg(R_A0));
  reg(R_A1) = kit::add(reg(R_A0), EM02_MONSTER_MOVE_ANGLES);
  KIT_CALL_NOADDR(1, game_task::actor_move_by_velocity);
curve_release:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f108 em02_substate_set: a0 the monster, a1 the sub-state number. The configuration
// entries 0x09d1f144 .. 0x09d1f194 take a1 = the monster's own block and end in 0x09d1f1a8,
// which stops the monster (that routine returns to our caller).
KIT_ENTRIES(em02_substate_set, inner(0x09d1f144), inner(0x09d1f158), inner(0x09d1f168), inner(0x09d1f180),
            inner(0x09d1f194), inner(0x09d1f1a8));
KIT_BODY(em02_substate_set) {
  KIT_BEGIN(em02_substate_set);
  psp_store_u8(reg(R_A0) + EM02_MONSTER_CURVE_HOOK_ON, 0);
  psp_store_u8(reg(R_A0) + EM02_MONSTER_CURVE_Y_ON, 0);
  psp_store_u8(reg(R_A0) + EM02_MONSTER_CURVE_Z_ON, 0);
  psp_store_u8(reg(R_A0) + EM02_MONSTER_SUBSTATE, reg(R_A1) & 0xFF);
  reg(R_V0) = psp_load_u8(reg(R_A0) + EM02_MONSTER_SUBSTATE);
  reg(R_A1) = kit::add(reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  if (reg(R_V0) >= SUBSTATE_COUNT) goto substate_stop;
  KIT_JUMP(psp_load_u32(EM02_SUBSTATE_CASES + 4 * reg(R_V0)));

  KIT_LABEL(0x09d1f144);
  psp_store_u8(reg(R_A1) + EM02_MONSTER_CURVE_Y_ON - EM02_MONSTER_OWN_BLOCK, 1);
  psp_store_u16(reg(R_A1) + EM02_MONSTER_SUBSTATE_TIMER - EM02_MONSTER_OWN_BLOCK, 134);
  goto substate_stop;
  KIT_LABEL(0x09d1f158);
  psp_store_u8(reg(R_A1) + EM02_MONSTER_CURVE_Y_ON - EM02_MONSTER_OWN_BLOCK, 1);
  psp_store_u16(reg(R_A1) + EM02_MONSTER_SUBSTATE_TIMER - EM02_MONSTER_OWN_BLOCK, 0);
  goto substate_stop;
  KIT_LABEL(0x09d1f168);
  psp_store_u8(reg(R_A1) + EM02_MONSTER_CURVE_Y_ON - EM02_MONSTER_OWN_BLOCK, 1);
  psp_store_u8(reg(R_A1) + EM02_MONSTER_CURVE_Z_ON - EM02_MONSTER_OWN_BLOCK, 1);
  psp_store_u16(reg(R_A1) + EM02_MONSTER_SUBSTATE_TIMER - EM02_MONSTER_OWN_BLOCK, 70);
  goto substate_stop;
  KIT_LABEL(0x09d1f180);
  psp_store_u8(reg(R_A1) + EM02_MONSTER_CURVE_Z_ON - EM02_MONSTER_OWN_BLOCK, 1);
  psp_store_u16(reg(R_A1) + EM02_MONSTER_SUBSTATE_TIMER - EM02_MONSTER_OWN_BLOCK, 70);
  goto substate_stop;
  KIT_LABEL(0x09d1f194);
  psp_store_u8(reg(R_A1) + EM02_MONSTER_CURVE_Y_ON - EM02_MONSTER_OWN_BLOCK, 1);
  psp_store_u8(reg(R_A1) + EM02_MONSTER_CURVE_Z_ON - EM02_MONSTER_OWN_BLOCK, 1);
  psp_store_u16(reg(R_A1) + EM02_MONSTER_SUBSTATE_TIMER - EM02_MONSTER_OWN_BLOCK, 60);
substate_stop:
  KIT_LABEL(0x09d1f1a8);
  KIT_TAIL(eboot::actor_clear_velocity_acceleration);
  KIT_END();
}

// 0x09d1f1b0 em02_curve_hook: v0 = 0.
KIT_BODY(em02_curve_hook) {
  KIT_ENTER(em02_curve_hook);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09d1f1b8 em02_curve_speed_y: a0 the monster; v0 = 2 when the Y curve has ended (the fall, or
// the stop at a negative key), else 0. The search 0x09d1f224 takes a1 the curve, a2 the own block,
// a3 the record index, v1 = 8 x the index, f4 = 0.0, f5 the count; 0x09d1f2e0 returns.
KIT_ENTRIES(em02_curve_speed_y, inner(0x09d1f224), inner(0x09d1f2e0));
KIT_BODY(em02_curve_speed_y) {
  KIT_BEGIN(em02_curve_speed_y);
  reg(R_V0) = 0;
  reg(R_A1) = psp_load_u32(EM02_Y_CURVES + 4 * psp_load_u8(reg(R_A0) + EM02_MONSTER_SUBSTATE));
  if (reg(R_A1) == 0) goto y_done;
  guest_regs.f[5] = count_of(reg(R_A0));
  if (guest_regs.f[5] == 0.0f || guest_regs.f[5] == 1.0f) goto y_done;
  reg(R_A2) = kit::add(reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  reg(R_A3) = 1;
  reg(R_V1) = EM02_CURVE_POINT_SIZE;
  guest_regs.f[4] = 0.0f;
y_search:
  KIT_LABEL(0x09d1f224);
  if (key(kit::add(reg(R_A1), reg(R_V1))) < guest_regs.f[5] && key(kit::add(reg(R_A1), reg(R_V1))) > guest_regs.f[4]) {
    reg(R_A3) = kit::add(reg(R_A3), 1);
    reg(R_V1) = kit::mul(reg(R_A3), EM02_CURVE_POINT_SIZE);
    goto y_search;
  }
  {
    const u32 point = kit::add(reg(R_A1), reg(R_V1));
    if (key(point) == guest_regs.f[4]) {
      if (psp_load_float(reg(R_A0) + GAME_ACTOR_LIFT_A) > FALL_LIMIT) {
        psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, psp_load_float(reg(R_A0) + GAME_ACTOR_LIFT_A) - 1.0f);
      }
      reg(R_V0) = Y_ENDED;
    } else if (key(point) < guest_regs.f[4]) {
      psp_store_u16(reg(R_A0) + EM02_MONSTER_SUBSTATE_TIMER, 0);
      psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, 0.0f);
      reg(R_V0) = Y_ENDED;
    } else {
      psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, segment_velocity(reg(R_A0), point));
    }
  }
y_done:
  KIT_LABEL(0x09d1f2e0);
  KIT_RETURN();
  KIT_END();
}

// 0x09d1f2e8 em02_curve_speed_z: a0 the monster; v0 = 4 when the Z curve has ended, else 0. The
// search 0x09d1f354 takes a1 the curve, a3 the own block, a2 the record index, v1 = 8 x the
// index, f4 = 0.0, f5 the count; 0x09d1f3c8 returns.
KIT_ENTRIES(em02_curve_speed_z, inner(0x09d1f354), inner(0x09d1f3c8));
KIT_BODY(em02_curve_speed_z) {
  KIT_BEGIN(em02_curve_speed_z);
  reg(R_V0) = 0;
  reg(R_A1) = psp_load_u32(EM02_Z_CURVES + 4 * psp_load_u8(reg(R_A0) + EM02_MONSTER_SUBSTATE));
  if (reg(R_A1) == 0) goto z_done;
  guest_regs.f[5] = count_of(reg(R_A0));
  if (guest_regs.f[5] == 0.0f || guest_regs.f[5] == 1.0f) goto z_done;
  reg(R_A3) = kit::add(reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  reg(R_A2) = 1;
  reg(R_V1) = EM02_CURVE_POINT_SIZE;
  guest_regs.f[4] = 0.0f;
z_search:
  KIT_LABEL(0x09d1f354);
  if (key(kit::add(reg(R_A1), reg(R_V1))) < guest_regs.f[5] && key(kit::add(reg(R_A1), reg(R_V1))) != guest_regs.f[4]) {
    reg(R_A2) = kit::add(reg(R_A2), 1);
    reg(R_V1) = kit::mul(reg(R_A2), EM02_CURVE_POINT_SIZE);
    goto z_search;
  }
  if (key(kit::add(reg(R_A1), reg(R_V1))) == guest_regs.f[4]) {
    reg(R_V0) = Z_ENDED;
  } else {
    psp_store_float(reg(R_A0) + GAME_ACTOR_FORWARD_SPEED, segment_velocity(reg(R_A0), kit::add(reg(R_A1), reg(R_V1))));
  }
z_done:
  KIT_LABEL(0x09d1f3c8);
  KIT_RETURN();
  KIT_END();
}

// 0x09d1f3d0 em02_move_on_curves: a0 the monster; v0 = the curves' end bits (2 Y, 4 Z). The
// enabled curves on the count from before its advance by the frame step, then, airborne, the move
// with the acceleration. 16-byte frame: s0 (the monster) +0, s1 (the result) +4, s2 (the own
// block) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0_S1_S2{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(em02_move_on_curves) {
  KIT_BEGIN(em02_move_on_curves);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = kit::add(reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  reg(R_S1) = 0;
  if (psp_load_u8(reg(R_S0) + EM02_MONSTER_CURVE_HOOK_ON) != 0) {
    KIT_CALL_NOADDR_WITH(1, em02_curve_hook, reg(R_S0));
    reg(R_S1) = reg(R_V0) & 0xFF;
  }
  if (psp_load_u8(reg(R_S0) + EM02_MONSTER_CURVE_Y_ON) != 0) {
    KIT_CALL_NOADDR_WITH(2, em02_curve_speed_y, reg(R_S0));
    reg(R_S1) = (reg(R_V0) | reg(R_S1)) & 0xFF;
  }
  if (psp_load_u8(reg(R_S0) + EM02_MONSTER_CURVE_Z_ON) != 0) {
    KIT_CALL_NOADDR_WITH(3, em02_curve_speed_z, reg(R_S0));
    reg(R_S1) = (reg(R_V0) | reg(R_S1)) & 0xFF;
  }
  psp_store_u16(reg(R_S0) + EM02_MONSTER_SUBSTATE_TIMER,
                kit::add(psp_load_u16(reg(R_S0) + EM02_MONSTER_SUBSTATE_TIMER),
                         kit::trunc_w(psp_load_float(reg(R_S0) + GAME_ACTOR_LAYER0_STEP))) & 0xFFFF);
  if (steps::airborne(reg(R_S0))) {
    heading_angles(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), EM02_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(4, game_task::actor_move_and_accelerate);
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1fa78 em02_action_finish: a0 the actor; the next action (0, 1, 0) through the
// action-request method, whose result is ours.
KIT_BODY(em02_action_finish) {
  KIT_BEGIN(em02_action_finish);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u32(reg(R_A0) + GAME_ACTOR_MOTION_SPEED, ONE_BITS);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
  KIT_END();
}

// 0x09d1faa0 em02_action_finish_to_2_2: a0 the actor, a1 a flag byte; unless the flag is set, the
// next action (2, 2, 0). 16-byte frame with ra at +12.
KIT_BODY(em02_action_finish_to_2_2) {
  KIT_BEGIN(em02_action_finish_to_2_2);
  KIT_FRAME_OPEN(FRAME_16_RA);
  reg(R_A1) &= 0xFF;
  psp_store_u8(reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u32(reg(R_A0) + GAME_ACTOR_MOTION_SPEED, ONE_BITS);
  if (reg(R_A1) == 0) MONSTER_CHANGE_ACTION_NOADDR(1, reg(R_A0), 2, 2, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em02
