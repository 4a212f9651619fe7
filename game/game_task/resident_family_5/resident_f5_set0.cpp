// The turners' action set 0: the idle motion, motions that play once and return to idle, the
// repeated motion 14 turning toward the target, the long hold of motion 70 with its periodic effect
// (and a slow regain of hit points in one variant), motion 73 after it and the half turn of motion
// 72. Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_5/family5_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

using family5::layer0_ended;
using family5::step_of;

constexpr u32 HOLD_EFFECT_BYTE = 11;
constexpr u32 HOLD_VARIANT_REGAIN = 2;
constexpr u32 HOLD_REGAIN_CALLS = 5400;
constexpr u32 TIMED_MOTION_END = 240;
constexpr u32 HAND_OVER = 4;

void set_step(u32 actor, u32 step) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, step); }
bool controlled(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_CONTROLLED) != 0; }
// The sub-action the hold hands over to: motion 73 in its variant's entry of the set-0 table.
u32 hold_successor(u32 variant) { return variant == 0 ? 12 : variant == 1 ? 15 : 19; }

}  // namespace

constexpr kit::frame_layout RF5_FRAME{16, {{R_RA, 12}}};
constexpr kit::frame_layout RF5_S0_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// Step 0 of a motion played once: step 1, mode byte 0, the motion (a0 = the actor).
#define RF5_START(N, M, B)                        \
  set_step(reg(R_A0), 1);                         \
  psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, 0); \
  KIT_CALL_NOADDR_WITH(N, actor_set_motion, reg(R_A0), M, B, 0)
// A routine that plays motion M (blend B) once and returns to idle at its end.
#define RF5_PLAY_ONCE(F, M, B)                                       \
  KIT_ENTRIES(F);                                                    \
  KIT_BODY(F) {                                                      \
    KIT_BEGIN(F);                                                    \
    KIT_FRAME_OPEN(RF5_FRAME);                                       \
    if (step_of(reg(R_A0)) == 0) {                                   \
      RF5_START(1, M, B);                                            \
    } else if (step_of(reg(R_A0)) == 1 && layer0_ended(reg(R_A0))) { \
      KIT_CALL_NOADDR(2, entity_enter_action_0_1);                   \
    }                                                                \
    KIT_FRAME_RETURN();                                              \
    KIT_END();                                                       \
  }

// 0x09b5d6f8 resident_f5_empty_sub_action (also 0x09b5d768, 0x09b5d888): set-0 sub-actions 0, 2
// and 5 keep the actor as it is.
FAMILY5_EMPTY(resident_f5_empty_sub_action)
FAMILY5_EMPTY(psp_func_09B5D768)
FAMILY5_EMPTY(psp_func_09B5D888)

// 0x09b5d700 resident_f5_idle_sub_action: a0 = actor. The idle motion 1; its end requests the
// idle again, so each pass is a fresh action.
RF5_PLAY_ONCE(resident_f5_idle_sub_action, 1, 10)
// 0x09b5d890 resident_f5_motion17_sub_action: a0 = actor. Motion 17 once.
RF5_PLAY_ONCE(resident_f5_motion17_sub_action, 17, 6)
// 0x09b5d900 resident_f5_motion11_sub_action: a0 = actor. Motion 11 once.
RF5_PLAY_ONCE(resident_f5_motion11_sub_action, 11, 0)

// 0x09b5d770 resident_f5_timed_motion7_sub_action: a0 = actor. Motion 7 with the motion timer
// restarted; idle once the timer has counted up to 240.
KIT_ENTRIES(resident_f5_timed_motion7_sub_action);
KIT_BODY(resident_f5_timed_motion7_sub_action) {
  KIT_BEGIN(resident_f5_timed_motion7_sub_action);
  KIT_FRAME_OPEN(RF5_S0_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    RF5_START(1, 7, 6);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, eboot::actor_layer_motion_timer_update);
  } else if (step_of(reg(R_S0)) == 1 &&
             kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_TIMER)) >= static_cast<s32>(TIMED_MOTION_END)) {
    KIT_CALL_NOADDR(3, entity_enter_action_0_1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5d7f0 resident_f5_repeat_motion14_sub_action: a0 = actor, a1 = count. Motion 14 passes
// counted on the step timer while the actor turns toward its target; idle after the last.
KIT_ENTRIES(resident_f5_repeat_motion14_sub_action);
KIT_BODY(resident_f5_repeat_motion14_sub_action) {
  KIT_BEGIN(resident_f5_repeat_motion14_sub_action);
  KIT_FRAME_OPEN(RF5_S0_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, reg(R_A1));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 14, 6, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 512;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(2, actor_turn_toward_target);
    if (layer0_ended(reg(R_S0)) && family5::count_down(reg(R_S0))) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, entity_enter_action_0_1);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5d970 resident_f5_motion70_hold_sub_action: a0 = actor, a1 = variant 0-2. Motion 70 with
// the periodic effect while the step timer runs (variant 2 sets it to 5400 and regains hit points
// up to 60 % of the maximum), then motion 73 in the variant's entry, asked in mode 4.
constexpr kit::frame_layout RESIDENT_F5_MOTION70_HOLD_SUB_ACTION_FRAME{32, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(resident_f5_motion70_hold_sub_action);
KIT_BODY(resident_f5_motion70_hold_sub_action) {
  KIT_BEGIN(resident_f5_motion70_hold_sub_action);
  KIT_FRAME_OPEN(RESIDENT_F5_MOTION70_HOLD_SUB_ACTION_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(reg(R_SP) + 16 + i, psp_load_u32(HOLD_EFFECT_VECTOR + i));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(1, actor_set_byte_975);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GAUGE_EVENT, 2);
  if (step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S1), 70, 0, 0);
    if (reg(R_S0) == HOLD_VARIANT_REGAIN) psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, HOLD_REGAIN_CALLS);
  } else if (step_of(reg(R_S1)) == 1) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = HOLD_EFFECT_BYTE;
    reg(R_A2) = reg(R_SP) + 16;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(3, behaviour_call_by_state_phase);
    if (reg(R_S0) == HOLD_VARIANT_REGAIN) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 1;
      reg(R_A2) = kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + GAME_ACTOR_HIT_POINTS_MAX)))) *
                               0.6f);
      reg(R_A3) = 10;
      KIT_CALL_NOADDR(4, actor_adjust_hp_by_mode);
    }
    if (!family5::count_down(reg(R_S1))) goto leave;
    set_step(reg(R_S1), 2);
    if (reg(R_S0) == HOLD_VARIANT_REGAIN) {
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(5, actor_clear_byte_1350);
    }
    FAMILY5_REQUEST(6, reg(R_S1), 0, hold_successor(reg(R_S0)), HAND_OVER);
  } else if (step_of(reg(R_S1)) == 2 && controlled(reg(R_S1))) {
    FAMILY5_REQUEST(7, reg(R_S1), 0, hold_successor(reg(R_S0)), HAND_OVER);
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5dbd0 resident_f5_motion73_sub_action: a0 = actor (a1 is scratch, left 2). Motion 73 with
// +1206 = 2 while it plays, then (0, 9) in mode 4, asked again while +1755 allows it.
KIT_ENTRIES(resident_f5_motion73_sub_action);
KIT_BODY(resident_f5_motion73_sub_action) {
  KIT_BEGIN(resident_f5_motion73_sub_action);
  KIT_FRAME_OPEN(RF5_FRAME);
  reg(R_A1) = 2;
  if (step_of(reg(R_A0)) == 0) {
    set_step(reg(R_A0), 1);
    psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, 0);
    psp_store_u8(reg(R_A0) + GAME_ACTOR_GAUGE_EVENT, reg(R_A1));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_A0), 73, 0, 0);
  } else if (step_of(reg(R_A0)) == 1) {
    psp_store_u8(reg(R_A0) + GAME_ACTOR_GAUGE_EVENT, reg(R_A1));
    if (layer0_ended(reg(R_A0))) {
      set_step(reg(R_A0), 2);
      psp_store_u8(reg(R_A0) + GAME_ACTOR_GAUGE_EVENT, 0);
      FAMILY5_REQUEST(2, reg(R_A0), 0, 9, HAND_OVER);
    }
  } else if (step_of(reg(R_A0)) == 2 && controlled(reg(R_A0))) {
    FAMILY5_REQUEST(3, reg(R_A0), 0, 9, HAND_OVER);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5dc98 resident_f5_motion72_turnabout_sub_action: a0 = actor. +1216 = 2 on every call;
// motion 72 with a half turn added to the whole yaw word, idle at its end.
KIT_ENTRIES(resident_f5_motion72_turnabout_sub_action);
KIT_BODY(resident_f5_motion72_turnabout_sub_action) {
  KIT_BEGIN(resident_f5_motion72_turnabout_sub_action);
  KIT_FRAME_OPEN(RF5_S0_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_HIT_LOCKOUT, 2);
  if (step_of(reg(R_S0)) == 0) {
    RF5_START(1, 72, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), 0x8000));
  } else if (step_of(reg(R_S0)) == 1 && layer0_ended(reg(R_S0))) {
    set_step(reg(R_S0), 2);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, entity_enter_action_0_1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
