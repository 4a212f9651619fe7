// The family-4 residents' action routines of tables A and B: the rest with sound cues that asks
// for a set-4 follow-up, the single-motion actions and the wait for a partner of kind 53 or 89. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_4/family4_action_forms.h"
#include "game_records/eboot/task_actor_slots.h"

namespace game::game_task {
namespace {

using namespace family4;

constexpr u32 CUE_CYCLE = 135;
constexpr u32 CUE_JOINT = 19;
constexpr u32 PARTNER_FLAG = 342;
constexpr u32 PARTNER_WAIT = 18000;
constexpr u32 PARTNER_ENTRIES = 20;

// The follow-up action of the rest with cues, by variant (set 4, mode 3); 0 none.
u32 follow_up(u32 variant) {
  if (variant == 0) return 11;
  if (variant == 1) return 19;
  if (variant == 2) return 32;
  if (variant == 3) return 33;
  return 0;
}
// Whether a listed actor shows the partner's state: set 5, or set 6 numbers 0 and 1.
bool partner_answers(u32 p) {
  const u32 set = psp_load_u8(p + GAME_ACTOR_ACTION_SET), n = psp_load_u8(p + GAME_ACTOR_ACTION_NUMBER);
  return set == 5 || (set == 6 && n <= 1);
}

}  // namespace

// 0x09b34db8 family4_action_rest_with_cues: a0 = actor, a1 = variant. Motion 22 (kinds 51/84,
// unless a rest motion already plays) to frame 14, then motion 75 while the timer runs, with
// sound cues 81 and 82 on a 135-frame cycle and the periodic effect; then the variant's set-4
// action, asked again while it is dropped.
KIT_BODY(family4_action_rest_with_cues) {
  KIT_BEGIN(family4_action_rest_with_cues);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  KIT_CALL_NOADDR_WITH(1, actor_set_byte_975, kit::reg(R_S0), 2);
  put8(GAME_ACTOR_SPECIAL_DOWN, 5);
  put8(GAME_ACTOR_GAUGE_EVENT, 2);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    if (kind_51_84(reg(R_S0))) {
      const u32 m = psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID);
      if (m != 1022 && m != 1073 && m != 1074 && m != 1075) {
        KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 22, 0, 0);
        put8(GAME_ACTOR_BYTE_1555, 1);
        psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, 5);
        goto begin;
      }
    }
    step_to(kit::add(step(), 1));
    KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 75, 0, 0);
  begin:
    put8(GAME_ACTOR_TURNING, 0);
    KIT_CALL_NOADDR_WITH(4, actor_begin_action, kit::reg(R_S0));
    goto done;
  }
  if (step() == 1) {
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ANIMATION_GATE) != 0) {
      put8(GAME_ACTOR_BYTE_1555, 1);
      psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, 5);
    }
    guest_regs.f[12] = (14.0f); KIT_CALL_NOADDR_WITH(5, eboot::animation_frame_reached_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) == 0) goto done;
    step_to(2);
    KIT_CALL_NOADDR_WITH(6, actor_set_motion, kit::reg(R_S0), 75, 0, 0);
    goto done;
  }
  if (step() == 2) {
    kit::div(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), CUE_CYCLE);
    if (guest_regs.hi == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 81;
      reg(R_A2) = CUE_JOINT;
      KIT_CALL_NOADDR(7, family4_sound_at_joint);
    }
    kit::div(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), CUE_CYCLE);
    if (guest_regs.hi == 68) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 82;
      reg(R_A2) = CUE_JOINT;
      KIT_CALL_NOADDR(8, family4_sound_at_joint);
    }
    KIT_CALL_NOADDR_WITH(9, family4_emit_periodic_effect, kit::reg(R_S0), kind_52_85(reg(R_S0)) ? 1 : 0);
    if (count_down(GAME_ACTOR_STEP_TIMER)) goto done;
    step_to(3);
    goto request;
  }
  if (step() != 3) goto done;
  KIT_CALL_NOADDR_WITH(10, family4_emit_periodic_effect, kit::reg(R_S0), kind_52_85(reg(R_S0)) ? 1 : 0);
  if (get8(GAME_ACTOR_CONTROLLED) == 0) goto done;
request:
  if (follow_up(reg(R_S1)) != 0) {
    F4_REQUEST(11, 4, follow_up(reg(R_S1)), 3);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b35168 family4_action_motion59_or_52: a0 = actor. Motion 59 for kinds 51/84, else 52; the
// finish with the step left at 1.
KIT_BODY(family4_action_motion59_or_52) {
  KIT_BEGIN(family4_action_motion59_or_52);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    put8(GAME_ACTOR_TURNING, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), kind_51_84(reg(R_S0)) ? 59 : 52, 0, 0);
  } else if (step() == 1 && ended()) {
    KIT_CALL_NOADDR_WITH(2, family4_finish_action, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The single-motion actions of tables A and B: MOTION (OTHER for a non-zero variant) from step 0,
// clearing byte +1527 too when CLEARS_1527, the finish once it has run out.
#define F4_MOTION_ACTION(F, MOTION, OTHER, CLEARS_1527)                                                          \
  KIT_BODY(F) {                                                                                                  \
    KIT_BEGIN(F);                                                                                                \
    KIT_FRAME_OPEN(family4::ACTION_FRAME);                                                                       \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                             \
    kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;                                                                      \
    if (step() == 0) {                                                                                           \
      step_to(1);                                                                                                \
      put8(GAME_ACTOR_GROUND, 0);                                                                                \
      if (CLEARS_1527) put8(GAME_ACTOR_TURNING, 0);                                                              \
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), kit::reg(R_A1) == 0 ? (MOTION) : (OTHER), 0, 0); \
    } else if (step() == 1 && ended()) {                                                                         \
      step_to(2);                                                                                                \
      KIT_CALL_NOADDR_WITH(2, family4_finish_action, kit::reg(R_S0));                                            \
    }                                                                                                            \
    KIT_FRAME_RETURN();                                                                                          \
    KIT_END();                                                                                                   \
  }

// 0x09b35210 family4_action_motion89: a0 = actor.
F4_MOTION_ACTION(family4_action_motion89, 89, 89, true)
// 0x09b35c20 family4_action_motion12_or_15: a0 = actor, a1 = variant (a word): 12 for 0, else 15.
F4_MOTION_ACTION(family4_action_motion12_or_15, 12, 15, false)
// 0x09b35cb8 family4_action_motion14_or_13: a0 = actor, a1 = variant (a word): 14 for 0, else 13.
F4_MOTION_ACTION(family4_action_motion14_or_13, 14, 13, false)
// 0x09b35d50 family4_action_motion16: a0 = actor.
F4_MOTION_ACTION(family4_action_motion16, 16, 16, false)
// 0x09b35dc8 family4_action_motion10: a0 = actor.
F4_MOTION_ACTION(family4_action_motion10, 10, 10, false)

// 0x09b35290 family4_action_hold_kind_motion4: a0 = actor. The kind's motion 4, held; the held
// state's bytes written on every call; never ends by itself.
KIT_BODY(family4_action_hold_kind_motion4) {
  KIT_BEGIN(family4_action_hold_kind_motion4);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  put8(GAME_ACTOR_AREA_POINT_BLOCK, 5);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, 5);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, 5);
  put8(GAME_ACTOR_BYTE_1555, 1);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_TURNING, 0);
    put8(GAME_ACTOR_GROUND, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 4;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, actor_set_motion_from_kind_table);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b352f8 family4_action_motion86_emit: a0 = actor. Motion 86, the kind's object and sound at
// frame 184, the finish at its end.
KIT_BODY(family4_action_motion86_emit) {
  KIT_BEGIN(family4_action_motion86_emit);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 86, 0, 0);
  } else if (step() == 1) {
    guest_regs.f[12] = (184.0f); KIT_CALL_NOADDR_WITH(2, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) == 1) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(3, actor_emit_object_and_sound);
    }
    if (ended()) {
      step_to(2);
      KIT_CALL_NOADDR_WITH(4, family4_finish_action, kit::reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b353b0 family4_action_reload_kind_params: a0 = actor. The kind's parameter rows reloaded;
// the finish when the motion already playing ends.
KIT_BODY(family4_action_reload_kind_params) {
  KIT_BEGIN(family4_action_reload_kind_params);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_1604_from_kind, kit::reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(2, actor_load_kind_params, kit::reg(R_S0), 0);
  } else if (step() == 1 && ended()) {
    step_to(2);
    KIT_CALL_NOADDR_WITH(3, family4_finish_action, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b35438 family4_action_wait_for_partner: a0 = actor, a1 = variant. After progress flag 342
// (variant 0 only), waits up to 18000 calls for the first other listed actor of kind 53/89 to
// show the partner's state; then the damage gauge, the kind's speed entry and the finish. Here
// s0 = the variant and s1 = the actor; the search loop keeps its state in a1-a3 and t0-t3.
constexpr kit::frame_layout FAMILY4_ACTION_WAIT_FOR_PARTNER_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_ENTRIES(family4_action_wait_for_partner, inner(0x09b35510), inner(0x09b3562c));
KIT_BODY(family4_action_wait_for_partner) {
  KIT_BEGIN(family4_action_wait_for_partner);
  KIT_FRAME_OPEN(FAMILY4_ACTION_WAIT_FOR_PARTNER_FRAME);
  reg(R_S0) = reg(R_A1) & 0xFF;
  reg(R_S1) = reg(R_A0);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_AREA_POINT_BLOCK, 5);
  psp_store_u16(reg(R_S1) + GAME_ACTOR_SCAN_HOLD, 5);
  if (step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_FRAME_MARK, 1);
    goto done;
  }
  if (step_of(reg(R_S1)) == 1) {
    reg(R_A0) = game_state();
    reg(R_A1) = PARTNER_FLAG;
    KIT_CALL_NOADDR(1, eboot::progress_flag_test);
    if (reg(R_V0) == 1 || reg(R_S0) != 0) {
      set_step(reg(R_S1), 2);
      psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, PARTNER_WAIT);
    }
    goto done;
  }
  if (step_of(reg(R_S1)) != 2) goto done;
  if (kit::as_signed(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER)) > 0) {
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER), 1));
  }
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_CONTROLLED) == 0) goto done;
  reg(R_A1) = 89;
  reg(R_A2) = 53;
  reg(R_A3) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
  reg(R_T0) = 0;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
  KIT_LABEL(0x09b35510);  // family4_action_wait_for_partner_search
search:
  if (reg(R_T2) < PARTNER_ENTRIES) {
    const u32 p = psp_load_u32(kit::add(kit::add(reg(R_A3), TASK_ACTOR_SLOTS_ACTORS), reg(R_T0)));
    const bool passed = p == 0 || (psp_load_u32(p + GAME_ACTOR_FLAGS) & 1) == 0 ||
                        (kind_of(p) != reg(R_A1) && kind_of(p) != reg(R_A2)) ||
                        psp_load_u16(p + GAME_ACTOR_SIZE_VARIANT) == psp_load_u16(reg(R_S1) + GAME_ACTOR_SIZE_VARIANT);
    if (passed) {
      reg(R_T0) = kit::add(reg(R_T0), 4);
      reg(R_T2) = kit::add(reg(R_T2), 1);
      goto search;
    }
    reg(R_T3) = partner_answers(p) ? 1 : 0;
  }
  if (kit::as_signed(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER)) > 0 && reg(R_T3) == 0) goto done;
  set_step(reg(R_S1), 3);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_FRAME_MARK, 0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S1) + GAME_ACTOR_HP_BRACKET));
  KIT_CALL_NOADDR(2, actor_add_damage_points);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(3, actor_start_kind_speed_entry);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(4, family4_finish_action);
done:
  KIT_LABEL(0x09b3562c);  // family4_action_wait_for_partner_return
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
