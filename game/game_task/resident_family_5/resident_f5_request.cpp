// The turners' action requests: the request routine that drops unpermitted hand-overs and runs the
// set's preparer, the preparers of sets 0 (with its gauge steps) to 5, the spawn set-ups with the
// home point, and the launch away from the heading. Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/resident_family_5/family5_steps.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family5_gauge_cases.h"
#include "game_records/game_task/family5_turner.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 SET_COUNT = 8;
constexpr u32 NO_PLAYER = 255;
constexpr f32 ANGLE_UNIT = std::bit_cast<f32>(0x38C90FDBu);  // 2 pi / 65536
constexpr u32 VSIN = 8, VCOS = 9, VSQRT = 7, TWO_OVER_PI = 5;

u32 low16(u32 v) { return v & 0xFFFF; }

// The preparers' frame: ra at +12, s2 (the actor) at +8, s1 (the sub-action) at +4, s0 (the
// mode) at +0; sets 2 and 3 take 64 bytes for their scratch vectors.
constexpr u32 SCRATCH_POSITION = 16;
constexpr u32 SCRATCH_TARGET = 32;
constexpr u32 SCRATCH_DISTANCE = 60;

// The distance in the x-z plane from the position to the target point, on the VFPU as the guest
// computes it: both quads copied to the frame with y = 0, subtracted, dotted with themselves and
// rooted; the result is also left at sp+60.
f32 horizontal_distance(u32 actor) {
  const u32 sp = reg(R_SP);
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(sp + SCRATCH_POSITION + i, psp_load_u32(actor + GAME_ACTOR_POSITION + i));
    psp_store_u32(sp + SCRATCH_TARGET + i, psp_load_u32(actor + GAME_ACTOR_TARGET_POINT + i));
  }
  psp_store_u32(sp + SCRATCH_POSITION + 4, 0);
  psp_store_u32(sp + SCRATCH_TARGET + 4, 0);
  psp_vfpu_lv_q(0, sp + SCRATCH_POSITION);
  psp_vfpu_lv_q(1, sp + SCRATCH_TARGET);
  psp_vfpu_vsub(2, 0, 1, 3);
  psp_vfpu_vdot(3, 2, 2, 3);
  psp_vfpu_vunary(VSQRT, 3, 3, 1);
  psp_vfpu_sv_s(3, sp + SCRATCH_DISTANCE);
  return psp_load_float(sp + SCRATCH_DISTANCE);
}

}  // namespace

consteval kit::frame_layout rf5_prepare_frame(u32 size) { return {size, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}}; }

// 0x09b5cdd8 fam5_start_action_with_gauge_step: a0 = actor, a1 = sub-action, a2 = mode. The
// frame of the set-0 start (s2 actor, s1 sub-action, s0 mode); sub-actions 11 to 21 (low 16 bits)
// first take their gauge step through the game's table. The steps run in this frame and go on to
// the start of the action, which releases it.
KIT_ENTRIES(fam5_start_action_with_gauge_step, inner(0x09b5ce24), inner(0x09b5ce34), inner(0x09b5ce44),
            inner(0x09b5ce54), inner(0x09b5ce64), inner(0x09b5ce6c), inner(0x09b5ce80), inner(0x09b5ce94),
            inner(0x09b5cea4), inner(0x09b5ceac), inner(0x09b5ceb0));
KIT_BODY(fam5_start_action_with_gauge_step) {
  KIT_BEGIN(fam5_start_action_with_gauge_step);
  KIT_FRAME_OPEN(rf5_prepare_frame(16));
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  if (kit::sub(low16(reg(R_A1)), FAMILY5_GAUGE_CASES_FIRST) < FAMILY5_GAUGE_CASES_COUNT) {
    KIT_JUMP(psp_load_u32(GAUGE_CASES + FAMILY5_GAUGE_CASES_CASES + 4 * kit::sub(low16(reg(R_A1)), FAMILY5_GAUGE_CASES_FIRST)));
  }
  goto sub_action;

  // 0x09b5ce24 fam5_gauge_step_entry: the gauge steps (a0 = s2 = actor, s1 = sub-action); each goes
  // on to the start with a2 = the sub-action.
  KIT_LABEL(0x09b5ce24);
  KIT_CALL_NOADDR(1, actor_gauge0_end);
  reg(R_A2) = reg(R_S1);
  goto start;
  KIT_LABEL(0x09b5ce34);
  KIT_CALL_NOADDR(2, actor_gauge0_raise_threshold);
  goto sub_action;
  KIT_LABEL(0x09b5ce44);
  KIT_CALL_NOADDR(3, actor_gauge1_end);
  goto sub_action;
  KIT_LABEL(0x09b5ce54);
  KIT_CALL_NOADDR(4, actor_gauge1_raise_threshold);
  goto sub_action;
  KIT_LABEL(0x09b5ce64);
  psp_store_u8(reg(R_S2) + GAME_ACTOR_COUNTER_1522, 0);
  goto sub_action;
  KIT_LABEL(0x09b5ce6c);
  KIT_CALL_NOADDR(5, actor_gauge2_raise_threshold);
  psp_store_u8(reg(R_S2) + GAME_ACTOR_FRAME_MARK, 1);
  goto sub_action;
  KIT_LABEL(0x09b5ce80);
  KIT_CALL_NOADDR(6, actor_gauge3_raise_threshold);
  psp_store_u8(reg(R_S2) + GAME_ACTOR_FRAME_MARK, 1);
  goto sub_action;
  KIT_LABEL(0x09b5ce94);
  KIT_CALL_NOADDR(7, actor_reset_gauge_block_b);
  goto sub_action;
  KIT_LABEL(0x09b5cea4);
  KIT_CALL(0x09b5cea4, actor_reset_gauge_block);  // returns into 0x09b5ceac
sub_action:
  reg(R_A2) = reg(R_S1);

  // 0x09b5ceb0 fam5_start_action_set0: a2 = sub-action. Mode byte 0 and the change to
  // (0, sub-action) in the caller's mode; releases the frame with the change's v0.
  KIT_LABEL(0x09b5ceb0);
start:
  psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 0;
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(8, actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5cee0 resident_f5_prepare_set1: a0 = actor, a1 = sub-action, a2 = mode. The target point
// (9, 10), with the travel distance (1) and the 1800-call timer (2); mode byte 0; change to set 1.
KIT_ENTRIES(resident_f5_prepare_set1);
KIT_BODY(resident_f5_prepare_set1) {
  KIT_BEGIN(resident_f5_prepare_set1);
  KIT_FRAME_OPEN(rf5_prepare_frame(16));
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  if (low16(reg(R_S1)) == 9 || low16(reg(R_S1)) == 10) {
    KIT_CALL_NOADDR_WITH(1, actor_copy_slots_1290_to_1284, reg(R_S2), reg(R_S2) + GAME_ACTOR_TARGET_POINT);
  } else if (low16(reg(R_S1)) == 1 || low16(reg(R_S1)) == 2) {
    if (low16(reg(R_S1)) == 2) psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER, 1800);
    KIT_CALL_NOADDR_WITH(2, actor_copy_slots_1290_to_1284, reg(R_S2), reg(R_S2) + GAME_ACTOR_TARGET_POINT);
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 2;
    guest_regs.f[12] = 1000.0f;
    guest_regs.f[13] = 25.0f;
    KIT_CALL_NOADDR(3, actor_turn_rate_update);
  }
  psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 0);
  KIT_CALL_NOADDR_WITH(4, actor_change_action, reg(R_S2), 1, reg(R_S1), reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5cfa8 resident_f5_prepare_set2: a0 = actor, a1 = sub-action, a2 = mode. The target point
// (1, 2), for 2 with the steer flag and the distance to it; change to set 2.
KIT_ENTRIES(resident_f5_prepare_set2);
KIT_BODY(resident_f5_prepare_set2) {
  KIT_BEGIN(resident_f5_prepare_set2);
  KIT_FRAME_OPEN(rf5_prepare_frame(64));
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  if (low16(reg(R_S1)) == 2) {
    KIT_CALL_NOADDR_WITH(1, actor_copy_slots_1290_to_1284, reg(R_S2), reg(R_S2) + GAME_ACTOR_TARGET_POINT);
    psp_store_u8(reg(R_S2) + GAME_ACTOR_APPROACH, 1);
    psp_store_float(reg(R_S2) + GAME_ACTOR_APPROACH_LEFT, horizontal_distance(reg(R_S2)));
  } else if (low16(reg(R_S1)) == 1) {
    KIT_CALL_NOADDR_WITH(2, actor_copy_slots_1290_to_1284, reg(R_S2), reg(R_S2) + GAME_ACTOR_TARGET_POINT);
  }
  KIT_CALL_NOADDR_WITH(3, actor_change_action, reg(R_S2), 2, reg(R_S1), reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5d088 resident_f5_prepare_set3: a0 = actor, a1 = sub-action, a2 = mode. Sub-actions 0 to
// 2: the target point, the travel distance 300 beyond it when a player is targeted, the timer 90
// (30 for 2); mode byte 0; change to set 3.
KIT_ENTRIES(resident_f5_prepare_set3);
KIT_BODY(resident_f5_prepare_set3) {
  KIT_BEGIN(resident_f5_prepare_set3);
  KIT_FRAME_OPEN(rf5_prepare_frame(64));
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  if (low16(reg(R_S1)) <= 2) {
    KIT_CALL_NOADDR_WITH(1, actor_copy_slots_1290_to_1284, reg(R_S2), reg(R_S2) + GAME_ACTOR_TARGET_POINT);
    if (psp_load_u8(reg(R_S2) + GAME_ACTOR_TARGET_PLAYER) == NO_PLAYER) {
      psp_store_u8(reg(R_S2) + GAME_ACTOR_APPROACH, 0);
    } else {
      psp_store_u8(reg(R_S2) + GAME_ACTOR_APPROACH, 1);
      psp_store_float(reg(R_S2) + GAME_ACTOR_APPROACH_LEFT, 300.0f + horizontal_distance(reg(R_S2)));
    }
    psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER, 90);
    if (low16(reg(R_S1)) == 2) psp_store_u32(reg(R_S2) + GAME_ACTOR_STEP_TIMER, 30);
  }
  psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 0);
  KIT_CALL_NOADDR_WITH(2, actor_change_action, reg(R_S2), 3, reg(R_S1), reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5d1a8 resident_f5_prepare_set4: a0 = actor, a1 = sub-action, a2 = mode. The gauge the
// reaction ends (3, 4) or dispatches (5), +1410 cleared for 1; change to set 4.
KIT_ENTRIES(resident_f5_prepare_set4);
KIT_BODY(resident_f5_prepare_set4) {
  KIT_BEGIN(resident_f5_prepare_set4);
  KIT_FRAME_OPEN(rf5_prepare_frame(16));
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  reg(R_A0) = reg(R_S2);
  if (low16(reg(R_S1)) == 5) {
    KIT_CALL_NOADDR(1, actor_gauge_dispatch);
  } else if (low16(reg(R_S1)) == 4) {
    KIT_CALL_NOADDR(2, actor_gauge3_end);
  } else if (low16(reg(R_S1)) == 3) {
    KIT_CALL_NOADDR(3, actor_gauge2_end);
  } else if (low16(reg(R_S1)) == 1) {
    psp_store_u8(reg(R_S2) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, 0);
  }
  KIT_CALL_NOADDR_WITH(4, actor_change_action, reg(R_S2), 4, reg(R_S1), reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5d258 resident_f5_request_action: a0 = actor, a1 = action set, a2 = sub-action, a3 = mode.
// Modes 3 and 4 (low byte) are dropped unless +1755 allows them; then motion speed 1.0 and the
// set's case through the game's table (s3 actor, s2 set, s1 sub-action, s0 mode).
constexpr kit::frame_layout RESIDENT_F5_REQUEST_ACTION_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(resident_f5_request_action, inner(0x09b5d2e0), inner(0x09b5d2f8), inner(0x09b5d310), inner(0x09b5d328),
            inner(0x09b5d340), inner(0x09b5d358), inner(0x09b5d3a4), inner(0x09b5d3a8), inner(0x09b5d3b8),
            inner(0x09b5d3bc));
KIT_BODY(resident_f5_request_action) {
  KIT_BEGIN(resident_f5_request_action);
  KIT_FRAME_OPEN(RESIDENT_F5_REQUEST_ACTION_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S0) = reg(R_A3);
  if (psp_load_u8(reg(R_S3) + GAME_ACTOR_CONTROLLED) != 0) {
    reg(R_A0) = reg(R_S3);
    KIT_CALL_NOADDR(1, actor_pick_initial_target);
  } else if (kit::sub(reg(R_S0) & 0xFF, 3) < 2) {
    KIT_FRAME_RELOAD_RA();
    goto release;  // dropped: nothing changes
  }
  psp_store_float(reg(R_S3) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  if (low16(reg(R_S2)) < SET_COUNT) KIT_JUMP(psp_load_u32(RESIDENT_F5_REQUEST_SET_CASES + 4 * low16(reg(R_S2))));
  reg(R_A0) = reg(R_S3);
  goto change;

#define RF5_SET_CASE(ADDRESS, N, PREPARER) \
  KIT_LABEL(ADDRESS);                      \
  reg(R_A0) = reg(R_S3);                   \
  reg(R_A1) = reg(R_S1);                   \
  reg(R_A2) = reg(R_S0);                   \
  KIT_CALL_NOADDR(N, PREPARER);            \
  goto request_return
  RF5_SET_CASE(0x09b5d2e0, 2, fam5_start_action_with_gauge_step);
  RF5_SET_CASE(0x09b5d2f8, 3, resident_f5_prepare_set1);
  RF5_SET_CASE(0x09b5d310, 4, resident_f5_prepare_set2);
  RF5_SET_CASE(0x09b5d328, 5, resident_f5_prepare_set3);
  RF5_SET_CASE(0x09b5d340, 6, resident_f5_prepare_set4);
#undef RF5_SET_CASE

  KIT_LABEL(0x09b5d358);  // resident_f5_request_set5_case: the return to the area table's place
  if (low16(reg(R_S1)) == 2) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(7, eboot::record_mode46_value);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S3);
      KIT_CALL_NOADDR(8, actor_place_from_area_table);
    }
  }
  // runs on into the change

  // 0x09b5d3a4 resident_f5_request_change: actor_change_action(s3, set, sub-action, mode) as
  // received, then the request's return (0x09b5d3b8, 0x09b5d3bc).
  KIT_LABEL(0x09b5d3a4);
  reg(R_A0) = reg(R_S3);
  KIT_LABEL(0x09b5d3a8);
change:
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL(0x09b5d3b0, actor_change_action);  // returns into resident_f5_request_return
request_return:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b5d3bc);
release:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b5d5d8 resident_f5_spawn_setup: a0 = actor. The kind's first motion, hit points from the
// kind, the step bytes, the home point where the actor stands, then the class's method +244.
constexpr kit::frame_layout RESIDENT_F5_SPAWN_SETUP_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(resident_f5_spawn_setup);
KIT_BODY(resident_f5_spawn_setup) {
  KIT_BEGIN(resident_f5_spawn_setup);
  KIT_FRAME_OPEN(RESIDENT_F5_SPAWN_SETUP_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A0) + FAMILY5_TURNER_HOME_POINT;
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, actor_set_motion_from_kind_table);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S1) + GAME_ACTOR_SIZE_VARIANT));
  KIT_CALL_NOADDR(2, kind_value_scaled);
  psp_store_u16(reg(R_S1) + GAME_ACTOR_HIT_POINTS, reg(R_V0));
  psp_store_u16(reg(R_S1) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0));
  psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GAUGE_EVENT, 0);
  psp_store_u16(reg(R_S1) + FAMILY5_TURNER_HALF_1964, 0);
  psp_store_u16(reg(R_S1) + FAMILY5_TURNER_HALF_1966, 0);
  psp_store_float(reg(R_S0), psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION));
  psp_store_u32(reg(R_S0) + 4, 0);
  psp_store_float(reg(R_S0) + 8, psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Z));
  reg(R_A0) = reg(R_S1);
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S1) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_OPERATION));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5d668 resident_f5_spawn_setup_enter_0_1: a0 = actor. The set-up, then the request of the
// idle action (0, 1, 0). The actor lives in s0 (saved at sp+8) across the set-up.
constexpr kit::frame_layout RESIDENT_F5_SPAWN_SETUP_ENTER_0_1_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(resident_f5_spawn_setup_enter_0_1);
KIT_BODY(resident_f5_spawn_setup_enter_0_1) {
  KIT_BEGIN(resident_f5_spawn_setup_enter_0_1);
  KIT_FRAME_OPEN(RESIDENT_F5_SPAWN_SETUP_ENTER_0_1_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, resident_f5_spawn_setup);
  FAMILY5_REQUEST(2, reg(R_S0), 0, 1, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5d6a8 resident_f5_spawn_setup_jump: the set-up's second entry, a jump with every register
// as received.
KIT_BODY(resident_f5_spawn_setup_jump) {
  KIT_ENTER(resident_f5_spawn_setup_jump);
  KIT_TAIL(resident_f5_spawn_setup);
}

// 0x09b5d3d8 resident_f5_launch_from_heading: a0 = actor. The velocity is the launch vector turned
// to the direction opposite the heading +864 (its fourth word copied), the acceleration the launch
// acceleration as it stands; mode byte 2.
KIT_BODY(resident_f5_launch_from_heading) {
  KIT_ENTER(resident_f5_launch_from_heading);
  const u32 actor = reg(R_A0);
  const f32 theta =
      static_cast<f32>(kit::add(psp_load_u16(actor + GAME_ACTOR_THROW_ANGLE), 0x8000) & 0xFFFF) * ANGLE_UNIT;
  psp_vfpu_vcst(0, TWO_OVER_PI, 1);
  const f32 quarter_turns = theta * std::bit_cast<f32>(psp_vfpu_read_reg(0));
  const f32 s = actor_angle::unary(VSIN, quarter_turns);
  const f32 c = actor_angle::unary(VCOS, quarter_turns);
  const f32 v0 = psp_load_float(RESIDENT_F5_REQUEST_LAUNCH_VECTOR);
  const f32 v2 = psp_load_float(RESIDENT_F5_REQUEST_LAUNCH_VECTOR + 8);
  psp_store_float(actor + GAME_ACTOR_VELOCITY, v0 * c + v2 * s);
  psp_store_u32(actor + GAME_ACTOR_LIFT_A, psp_load_u32(RESIDENT_F5_REQUEST_LAUNCH_VECTOR + 4));
  psp_store_float(actor + GAME_ACTOR_FORWARD_SPEED, v2 * c - v0 * s);
  psp_store_u32(actor + GAME_ACTOR_VELOCITY_W, psp_load_u32(RESIDENT_F5_REQUEST_LAUNCH_VECTOR + 12));
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(actor + GAME_ACTOR_ACCELERATION + i, psp_load_u32(LAUNCH_ACCELERATION + i));
  }
  psp_store_u8(actor + GAME_ACTOR_GROUND, 2);
  KIT_RETURN();
}

}  // namespace game::game_task
