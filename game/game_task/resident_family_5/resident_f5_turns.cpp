// The turners' turning actions of action set 1 (toward the target, a quarter or half turn, back
// toward the home point) and the four stages of the set-2 advance to the target point. Game code:
// only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_5/family5_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/family5_turner.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

using family5::layer0_ended;
using family5::step_of;

constexpr u32 FACING = GAME_ACTOR_FLAG_20000;
constexpr u32 HALF_TURN = 0x8000;
constexpr u32 MOTION_TURN_RATE = 309;  // 0x4000 / 53
constexpr u32 SPIN_RATE = 618;         // 0x8000 / 53
constexpr u32 TURN_FRAMES = 53;
constexpr u32 HOME_STEP = 128;
constexpr u32 ADVANCE_SNAP = 1024;
constexpr u32 STEER_STEP = 64;
constexpr f32 ADVANCE = 80.0f;
constexpr u32 HAND_OVER = 4;

void set_step(u32 actor, u32 step) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, step); }
u32 yaw_of(u32 actor) { return psp_load_u32(actor + GAME_ACTOR_YAW); }
void set_yaw(u32 actor, u32 yaw) { psp_store_u32(actor + GAME_ACTOR_YAW, yaw); }
bool controlled(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_CONTROLLED) != 0; }
// (target - yaw) mod 65536: below 0x8000 the target lies on the positive side.
u32 offset_to(u32 target, u32 actor) { return kit::sub(target, yaw_of(actor)) & 0xFFFF; }
u32 clamp(u32 v, u32 low, u32 high) { return v < low ? low : v > high ? high : v; }
// The turn rate of a turn over `angle` played in the turn motion's 53 frames.
u32 rate_for(u32 angle, u32 low, u32 high) {
  kit::div(clamp(angle, low, high), TURN_FRAMES);
  return guest_regs.lo;
}

// Every call of an advance stage holds the actor in place for the sequence; stages 0 to 2 also
// keep its hit reactions and scan off.
void advance_hold(u32 actor) {
  psp_store_u8(actor + GAME_ACTOR_BYTE_1555, 1);
  psp_store_u16(actor + GAME_ACTOR_COUNTDOWN_698_, 2);
  psp_store_u8(actor + GAME_ACTOR_HIT_LOCKOUT, 2);
  psp_store_u8(actor + GAME_ACTOR_FRAME_MARK, 1);
  psp_store_u8(actor + GAME_ACTOR_SLOPE_HOLD, 2);
  psp_store_u8(actor + GAME_ACTOR_ENTRY_REFUSED, 2);
}
void advance_hold_moving(u32 actor) {
  advance_hold(actor);
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & ~1u);
  psp_store_u16(actor + GAME_ACTOR_SCAN_HOLD, 5);
  psp_store_u8(actor + GAME_ACTOR_AREA_POINT_BLOCK, 5);
}

}  // namespace

consteval kit::frame_layout rf5_frame(u32 size) { return {size, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}}; }

// The set-1 turns keep the actor in s0 and the variant in s1 (saved at sp+8 and sp+4).

// 0x09b5ded8 resident_f5_turn_action: a0 = actor, a1 = variant. Variant 0 turns toward the target
// point with the turn record's motions, variant 1 a quarter turn on the positive side with motion 4;
// idle once the turn is complete.
KIT_ENTRIES(resident_f5_turn_action);
KIT_BODY(resident_f5_turn_action) {
  KIT_BEGIN(resident_f5_turn_action);
  KIT_FRAME_OPEN(rf5_frame(16));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    if (reg(R_S1) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = TURN_RECORD;
      KIT_CALL_NOADDR(1, actor_turn_with_motion_b);
    } else {
      psp_store_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET, kit::add(yaw_of(reg(R_S0)), 0x4000));
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 4, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = TURN_RECORD;
    KIT_CALL_NOADDR(3, actor_turn_with_motion);
    if ((reg(R_V0) & 0xFF) == 1) {
      set_step(reg(R_S0), 2);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = FACING;
      KIT_CALL_NOADDR(4, eboot::actor_flags_clear);
      KIT_CALL_NOADDR_WITH(5, entity_enter_action_0_1, reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5e008 resident_f5_smooth_turn_action: a0 = actor, a1 = variant. Motion 2 (variant 0) or 3
// while the smoothed turn toward the target runs; idle when it reports the approach done. The two
// 8-byte routines after it (0x09b5e0a0, 0x09b5e0a8, set-1 sub-actions 3 and 4) return at once.
KIT_ENTRIES(resident_f5_smooth_turn_action, inner(0x09b5e0a0), inner(0x09b5e0a8));
KIT_BODY(resident_f5_smooth_turn_action) {
  KIT_BEGIN(resident_f5_smooth_turn_action);
  KIT_FRAME_OPEN(rf5_frame(16));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), reg(R_S1) == 0 ? 2 : 3, 6, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 512;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(2, actor_turn_toward_target_smoothed);
    if ((reg(R_V0) & 0xFF) == 1) {
      KIT_CALL_NOADDR_WITH(3, entity_enter_action_0_1, reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_LABEL(0x09b5e0a0);
  KIT_RETURN();
  KIT_LABEL(0x09b5e0a8);
  KIT_RETURN();
  KIT_END();
}

// 0x09b5e0b0 resident_f5_face_home_action: a0 = actor. Motion 2 for 120 to 247 calls (the action's
// seed), turning toward the home point by at most 128 a call; idle once the time is up and +1755
// allows it.
KIT_ENTRIES(resident_f5_face_home_action);
KIT_BODY(resident_f5_face_home_action) {
  KIT_BEGIN(resident_f5_face_home_action);
  KIT_FRAME_OPEN(rf5_frame(16));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, (psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 0x7F) + 120);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 2, 6, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    if (kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) > 0) {
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1));
    }
    if (controlled(reg(R_S0)) && kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) <= 0) {
      KIT_CALL_NOADDR_WITH(2, entity_enter_action_0_1, reg(R_S0));
    } else {
      KIT_CALL_NOADDR_WITH(3, yaw_between_points, reg(R_S0), reg(R_S0) + GAME_ACTOR_POSITION, reg(R_S0) + (FAMILY5_TURNER_HOME_POINT));
      psp_store_u32(reg(R_S0) + GAME_ACTOR_TURN_GOAL, reg(R_V0) & 0xFFFF);
      const u32 d = offset_to(reg(R_V0), reg(R_S0));
      const u32 distance = d < HALF_TURN ? d : 0x10000 - d;
      const u32 turn = distance < HOME_STEP ? distance : HOME_STEP;
      set_yaw(reg(R_S0), d < HALF_TURN ? kit::add(yaw_of(reg(R_S0)), turn) : kit::sub(yaw_of(reg(R_S0)), turn));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5e1e0 resident_f5_motion_turn_action: a0 = actor, a1 = variant. Toward the target on its
// side (motion 5 positive, 4 negative) by 309 a call until the motion ends; the rate is kept
// (309, or for variant 1 the angle clamped to 0x2000..0x6000 over 53).
KIT_ENTRIES(resident_f5_motion_turn_action);
KIT_BODY(resident_f5_motion_turn_action) {
  KIT_BEGIN(resident_f5_motion_turn_action);
  KIT_FRAME_OPEN(rf5_frame(16));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, yaw_between_points, reg(R_S0), reg(R_S0) + GAME_ACTOR_POSITION, reg(R_S0) + (GAME_ACTOR_TARGET_POINT));
    const u32 d = offset_to(reg(R_V0), reg(R_S0));
    const u32 side = d < HALF_TURN ? 0 : 1;
    psp_store_u8(reg(R_S0) + FAMILY5_TURNER_TURN_SIDE, side);
    psp_store_u16(reg(R_S0) + FAMILY5_TURNER_TURN_RATE,
                  reg(R_S1) == 0 ? MOTION_TURN_RATE : rate_for(side == 0 ? d : 0x10000 - d, 0x2000, 0x6000));
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 5 - side, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    const bool positive = psp_load_u8(reg(R_S0) + FAMILY5_TURNER_TURN_SIDE) == 0;
    set_yaw(reg(R_S0), positive ? kit::add(yaw_of(reg(R_S0)), MOTION_TURN_RATE)
                                : kit::sub(yaw_of(reg(R_S0)), MOTION_TURN_RATE));
    if (layer0_ended(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(3, entity_enter_action_0_1, reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5e338 resident_f5_spin_turn_action: a0 = actor, a1 = variant. Motion 21 spinning the
// positive way by the rate (618, or for variant 1 the offset to the target clamped to
// 0x4000..0xA000 over 53) until the motion ends.
KIT_ENTRIES(resident_f5_spin_turn_action);
KIT_BODY(resident_f5_spin_turn_action) {
  KIT_BEGIN(resident_f5_spin_turn_action);
  KIT_FRAME_OPEN(rf5_frame(16));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 21, 0, 0);
    if (reg(R_S1) == 0) {
      psp_store_u16(reg(R_S0) + FAMILY5_TURNER_TURN_RATE, SPIN_RATE);
    } else {
      KIT_CALL_NOADDR_WITH(2, yaw_between_points, reg(R_S0), reg(R_S0) + GAME_ACTOR_POSITION, reg(R_S0) + (GAME_ACTOR_TARGET_POINT));
      psp_store_u16(reg(R_S0) + FAMILY5_TURNER_TURN_RATE, rate_for(offset_to(reg(R_V0), reg(R_S0)), 0x4000, 0xA000));
    }
  } else if (step_of(reg(R_S0)) == 1) {
    set_yaw(reg(R_S0), kit::add(yaw_of(reg(R_S0)), kit::sext16(psp_load_u16(reg(R_S0) + FAMILY5_TURNER_TURN_RATE))));
    if (layer0_ended(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(3, entity_enter_action_0_1, reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The advance stages keep the actor in s0 (saved at sp+8).
consteval kit::frame_layout rf5_stage_frame(u32 size) { return {size, {{R_RA, 12}, {R_S0, 8}}}; }

// 0x09b5e538 resident_f5_advance_prepare: a0 = actor. The lead-in motion 22, then (2, 1) in mode 4.
KIT_ENTRIES(resident_f5_advance_prepare);
KIT_BODY(resident_f5_advance_prepare) {
  KIT_BEGIN(resident_f5_advance_prepare);
  KIT_FRAME_OPEN(rf5_stage_frame(16));
  reg(R_S0) = reg(R_A0);
  advance_hold_moving(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 22, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    if (layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      FAMILY5_REQUEST(2, reg(R_S0), 2, 1, HAND_OVER);
    }
  } else if (step_of(reg(R_S0)) == 2 && controlled(reg(R_S0))) {
    FAMILY5_REQUEST(3, reg(R_S0), 2, 1, HAND_OVER);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5e620 resident_f5_advance_turn: a0 = actor. Motion 24 turning 1024 a call toward the target
// point; within 1024 it snaps to it and asks (2, 2) in mode 4.
KIT_ENTRIES(resident_f5_advance_turn);
KIT_BODY(resident_f5_advance_turn) {
  KIT_BEGIN(resident_f5_advance_turn);
  KIT_FRAME_OPEN(rf5_stage_frame(16));
  reg(R_S0) = reg(R_A0);
  advance_hold_moving(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~2u);
    KIT_CALL_NOADDR_WITH(1, yaw_between_points, reg(R_S0), reg(R_S0) + GAME_ACTOR_POSITION, reg(R_S0) + (GAME_ACTOR_TARGET_POINT));
    psp_store_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET, reg(R_V0));
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 24, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    const u32 target = psp_load_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET);
    const u32 d = offset_to(target, reg(R_S0));
    if ((kit::add(d, ADVANCE_SNAP) & 0xFFFF) < 2 * ADVANCE_SNAP) {
      set_yaw(reg(R_S0), target);
      set_step(reg(R_S0), 2);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = FACING;
      KIT_CALL_NOADDR(3, eboot::actor_flags_clear);
      FAMILY5_REQUEST(4, reg(R_S0), 2, 2, HAND_OVER);
    } else if (d < HALF_TURN) {
      set_yaw(reg(R_S0), kit::add(yaw_of(reg(R_S0)), ADVANCE_SNAP) & 0xFFFF);
    } else {
      set_yaw(reg(R_S0), kit::sub(yaw_of(reg(R_S0)), ADVANCE_SNAP) & 0xFFFF);
    }
  } else if (step_of(reg(R_S0)) == 2 && controlled(reg(R_S0))) {
    FAMILY5_REQUEST(5, reg(R_S0), 2, 2, HAND_OVER);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5e790 resident_f5_advance_move: a0 = actor. Motion 24 advancing 80 a call along the facing
// direction (steered 64 a call toward the target point while +1591 is set) until the travel
// distance +1900 is spent, then (2, 3) in mode 4.
KIT_ENTRIES(resident_f5_advance_move);
KIT_BODY(resident_f5_advance_move) {
  KIT_BEGIN(resident_f5_advance_move);
  KIT_FRAME_OPEN(rf5_stage_frame(144));
  reg(R_S0) = reg(R_A0);
  advance_hold_moving(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 24, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_APPROACH) != 0) {
      KIT_CALL_NOADDR_WITH(2, yaw_between_points, reg(R_S0), reg(R_S0) + GAME_ACTOR_POSITION, reg(R_S0) + (GAME_ACTOR_TARGET_POINT));
      const u32 d = offset_to(reg(R_V0), reg(R_S0));
      if (d <= HALF_TURN) {
        set_yaw(reg(R_S0), kit::add(yaw_of(reg(R_S0)), d < STEER_STEP ? d : STEER_STEP));
      } else {
        set_yaw(reg(R_S0), d >= 0xFFC1 ? kit::add(yaw_of(reg(R_S0)), d) : kit::sub(yaw_of(reg(R_S0)), STEER_STEP));
      }
    }
    reg(R_A0) = reg(R_SP) + 32;
    KIT_CALL_NOADDR(3, matrix_set_identity);
    psp_store_u32(reg(R_SP) + 96, 0);
    psp_store_u32(reg(R_SP) + 100, yaw_of(reg(R_S0)));
    psp_store_u32(reg(R_SP) + 104, 0);
    reg(R_A0) = reg(R_SP) + 16;
    reg(R_A1) = reg(R_SP) + 96;
    KIT_CALL_NOADDR(4, angles16_to_radians);
    reg(R_A0) = reg(R_SP) + 32;
    reg(R_A1) = reg(R_SP) + 32;
    guest_regs.f[12] = psp_load_float(reg(R_SP) + 20);
    KIT_CALL_NOADDR(5, matrix_rotate_y);
    reg(R_A0) = reg(R_SP) + 32;
    reg(R_A1) = reg(R_SP) + 32;
    guest_regs.f[12] = psp_load_float(reg(R_SP) + 16);
    KIT_CALL_NOADDR(6, matrix_rotate_x);
    reg(R_A0) = reg(R_SP) + 32;
    reg(R_A1) = reg(R_SP) + 32;
    guest_regs.f[12] = psp_load_float(reg(R_SP) + 24);
    KIT_CALL_NOADDR(7, matrix_rotate_z);
    psp_store_float(reg(R_SP) + 128, 0.0f);
    psp_store_float(reg(R_SP) + 132, 0.0f);
    psp_store_float(reg(R_SP) + 136, ADVANCE);
    for (u32 i = 0; i < 12; i += 4) {
      f32 sum = 0.0f;
      for (u32 k = 0; k < 3; ++k) {
        const f32 term = psp_load_float(reg(R_SP) + 32 + 16 * k + i) * psp_load_float(reg(R_SP) + 128 + 4 * k);
        sum = k == 0 ? term : sum + term;
      }
      psp_store_float(reg(R_SP) + 112 + i, sum);
    }
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION,
                    psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION) + psp_load_float(reg(R_SP) + 112));
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Z,
                    psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Z) + psp_load_float(reg(R_SP) + 120));
    psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT, psp_load_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT) - ADVANCE);
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT) <= 0.0f) {
      set_step(reg(R_S0), 2);
      FAMILY5_REQUEST(8, reg(R_S0), 2, 3, HAND_OVER);
    }
  } else if (step_of(reg(R_S0)) == 2 && controlled(reg(R_S0))) {
    FAMILY5_REQUEST(9, reg(R_S0), 2, 3, HAND_OVER);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5e9d8 resident_f5_advance_finish: a0 = actor. The closing motion 23, then idle.
KIT_ENTRIES(resident_f5_advance_finish);
KIT_BODY(resident_f5_advance_finish) {
  KIT_BEGIN(resident_f5_advance_finish);
  KIT_FRAME_OPEN(rf5_stage_frame(16));
  reg(R_S0) = reg(R_A0);
  advance_hold(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 23, 0, 0);
  } else if (step_of(reg(R_S0)) == 1 && layer0_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(2, entity_enter_action_0_1, reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
