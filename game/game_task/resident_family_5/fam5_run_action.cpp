// The hoverers' frame: the per-frame update with its reactions to the frame's hits, the action
// update over the eight actions, and the routines of actions 4 (its dispatcher and timed hold with
// effect), 5 (fade-out, reappear check, descent), 6 and 7. Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_5/family5_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

using family5::layer0_ended;
using family5::step_of;

constexpr u32 REACTION_COUNT = 19;
constexpr u32 ACTION_COUNT = 8;
constexpr u32 ACTION4_COUNT = 6;
constexpr u32 AIRBORNE = 2;
constexpr u32 FADING = 3;
constexpr u32 FADE_CALLS = 150;

void set_step(u32 actor, u32 step) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, step); }
u32 mode_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_GROUND); }
// In action 4 with sub-action 1 or 4 (descending to land): the hit reactions leave it alone.
bool landing(u32 actor) {
  const u32 sub = psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER);
  return psp_load_u8(actor + GAME_ACTOR_ACTION_SET) == 4 && (sub == 1 || sub == 4);
}
bool controlled(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_CONTROLLED) != 0; }
void clear_collision_bits(u32 actor, u32 bits) {
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & ~bits);
}

}  // namespace

constexpr kit::frame_layout FAM5_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x09b5aa80 fam5_frame_update: a0 = actor. Motion speed 1.0, the status tick, the frame's hits
// and their reaction (through the game's table of 19 entries), then the tail runs the action once,
// or twice when a change set +1207.
constexpr kit::frame_layout FAM5_FRAME_UPDATE_FRAME{32, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(fam5_frame_update, inner(0x09b5aad4), inner(0x09b5ab24), inner(0x09b5ab80), inner(0x09b5abe8),
            inner(0x09b5ac18), inner(0x09b5ac48), inner(0x09b5ac58), inner(0x09b5ac80), inner(0x09b5ac84));
KIT_BODY(fam5_frame_update) {
  KIT_BEGIN(fam5_frame_update);
  KIT_FRAME_OPEN(FAM5_FRAME_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, actor_status_tick);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + 28;
  KIT_CALL_NOADDR(2, actor_update_vitals);
  if ((reg(R_V0) & 0xFF) < REACTION_COUNT) KIT_JUMP(psp_load_u32(REACTION_CASES + 4 * (reg(R_V0) & 0xFF)));
  goto reacted;

  KIT_LABEL(0x09b5aad4);  // hit hard: into action 5, by descent when airborne
  FAMILY5_REQUEST(3, reg(R_S0), 5, mode_of(reg(R_S0)) == AIRBORNE ? 2 : 0, 2);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  goto reacted;

  KIT_LABEL(0x09b5ab24);
  if (!landing(reg(R_S0))) {
    FAMILY5_REQUEST(4, reg(R_S0), 4, 1, 2);
  }
  goto reacted;

  KIT_LABEL(0x09b5ab80);
  if (!landing(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, actor_reset_step_timer_a);
    FAMILY5_REQUEST(6, reg(R_S0), 4, 3, 2);
  }
  goto reacted;

  KIT_LABEL(0x09b5abe8);
  if (mode_of(reg(R_S0)) == AIRBORNE) {
    FAMILY5_REQUEST(7, reg(R_S0), 4, 1, 2);
  }
  goto reacted;

  KIT_LABEL(0x09b5ac18);
  if (mode_of(reg(R_S0)) == AIRBORNE) {
    FAMILY5_REQUEST(8, reg(R_S0), 4, 0, 2);
  }
  goto reacted;

  KIT_LABEL(0x09b5ac48);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9, actor_gauge3_raise_threshold);
  goto reacted;

  KIT_LABEL(0x09b5ac58);
  if (mode_of(reg(R_S0)) == AIRBORNE) {
    FAMILY5_REQUEST(10, reg(R_S0), 4, 4, 2);
  }

reacted:
  KIT_LABEL(0x09b5ac80);
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09b5ac84);  // fam5_frame_update_tail
  KIT_CALL_NOADDR(11, actor_init_counter_1912);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(12, actor_set_byte_1555);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(13, fam5_run_action);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_CHANGED) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(14, fam5_run_action);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5acc8 fam5_run_action: a0 = actor. The action's routine through the game's table of eight;
// the case entries run in this frame and leave through its return (fam5_run_action_return_ra).
constexpr kit::frame_layout FAM5_RUN_ACTION_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(fam5_run_action, inner(0x09b5acfc), inner(0x09b5ad0c), inner(0x09b5ad1c), inner(0x09b5ad2c),
            inner(0x09b5ad3c), inner(0x09b5ad4c), inner(0x09b5ad5c), inner(0x09b5ad6c), resume(0x09b5ad74),
            inner(0x09b5ad78));
KIT_BODY(fam5_run_action) {
  KIT_BEGIN(fam5_run_action);
  KIT_FRAME_OPEN(FAM5_RUN_ACTION_FRAME);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET) < ACTION_COUNT) {
    KIT_JUMP(psp_load_u32(FAM5_RUN_ACTION_ACTION_CASES + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET)));
  }
  KIT_FRAME_RELOAD_RA();
  goto release;
  KIT_LABEL(0x09b5acfc);
  KIT_CALL_NOADDR(1, fam5_action0_dispatch);
  goto return_ra;
  KIT_LABEL(0x09b5ad0c);
  KIT_CALL_NOADDR(2, fam5_action1_return_to_idle);
  goto return_ra;
  KIT_LABEL(0x09b5ad1c);
  KIT_CALL_NOADDR(3, fam5_action2_dispatch);
  goto return_ra;
  KIT_LABEL(0x09b5ad2c);
  KIT_CALL_NOADDR(4, fam5_action3_dispatch);
  goto return_ra;
  KIT_LABEL(0x09b5ad3c);
  KIT_CALL_NOADDR(5, fam5_action4_dispatch);
  goto return_ra;
  KIT_LABEL(0x09b5ad4c);
  KIT_CALL_NOADDR(6, fam5_action5_dispatch);
  goto return_ra;
  KIT_LABEL(0x09b5ad5c);
  KIT_CALL_NOADDR(7, fam5_action6_routine);
  goto return_ra;
  KIT_LABEL(0x09b5ad6c);
  KIT_CALL(0x09b5ad6c, fam5_action7_routine);  // runs on into the return, 0x09b5ad74
return_ra:
  // 0x09b5ad74 fam5_run_action_return_ra: ra from sp+12; its second entry 0x09b5ad78
  // (fam5_run_action_return) releases the 16 bytes and returns.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b5ad78);
release:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b5a990 fam5_act6_0_set_fields: a0 = actor. +1204 = 5, +862 = 5.
KIT_BODY(fam5_act6_0_set_fields) {
  KIT_ENTER(fam5_act6_0_set_fields);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_AREA_POINT_BLOCK, 5);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_SCAN_HOLD, 5);
  KIT_RETURN();
}

// 0x09b5a9a0 fam5_action6_routine: a0 = actor. Sub-action 0 writes its fields; others do nothing.
constexpr kit::frame_layout FAM5_ACTION6_ROUTINE_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(fam5_action6_routine);
KIT_BODY(fam5_action6_routine) {
  KIT_BEGIN(fam5_action6_routine);
  KIT_FRAME_OPEN(FAM5_ACTION6_ROUTINE_FRAME);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == 0) {
    KIT_CALL_NOADDR(1, fam5_act6_0_set_fields);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5a9d0 fam5_act7_0_motion1_then_2_0: a0 = actor. Motion 1, and at its end action (2, 0).
constexpr kit::frame_layout FAM5_ACT7_0_MOTION1_THEN_2_0_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(fam5_act7_0_motion1_then_2_0);
KIT_BODY(fam5_act7_0_motion1_then_2_0) {
  KIT_BEGIN(fam5_act7_0_motion1_then_2_0);
  KIT_FRAME_OPEN(FAM5_ACT7_0_MOTION1_THEN_2_0_FRAME);
  if (step_of(reg(R_A0)) == 0) {
    set_step(reg(R_A0), 1);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_A0), 1, 0, 0);
  } else if (step_of(reg(R_A0)) == 1 && layer0_ended(reg(R_A0))) {
    set_step(reg(R_A0), 2);
    KIT_CALL_NOADDR(2, fam5_enter_action_2_0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5aa38 fam5_action7_routine: a0 = actor. +862 = 10, +698 = 10, +1204 = 5 on every run;
// sub-action 0 plays motion 1.
constexpr kit::frame_layout FAM5_ACTION7_ROUTINE_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(fam5_action7_routine);
KIT_BODY(fam5_action7_routine) {
  KIT_BEGIN(fam5_action7_routine);
  KIT_FRAME_OPEN(FAM5_ACTION7_ROUTINE_FRAME);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_SCAN_HOLD, 10);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_COUNTDOWN_698_, 10);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_AREA_POINT_BLOCK, 5);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == 0) {
    KIT_CALL_NOADDR(1, fam5_act7_0_motion1_then_2_0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5a4e0 fam5_action4_dispatch: a0 = actor. The sub-action's routine through the game's table
// of six; every case leaves through 0x09b5a56c (fam5_action4_return).
constexpr kit::frame_layout FAM5_ACTION4_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(fam5_action4_dispatch, inner(0x09b5a514), inner(0x09b5a524), inner(0x09b5a534), inner(0x09b5a544),
            inner(0x09b5a554), inner(0x09b5a564), inner(0x09b5a56c));
KIT_BODY(fam5_action4_dispatch) {
  KIT_BEGIN(fam5_action4_dispatch);
  KIT_FRAME_OPEN(FAM5_ACTION4_DISPATCH_FRAME);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) < ACTION4_COUNT) {
    KIT_JUMP(psp_load_u32(FAM5_RUN_ACTION_ACTION4_CASES + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER)));
  }
  goto leave;
  KIT_LABEL(0x09b5a514);
  KIT_CALL_NOADDR(1, fam5_act4_0_begin_motion);
  goto leave;
  KIT_LABEL(0x09b5a524);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, fam5_act4_descend_land);
  goto leave;
  KIT_LABEL(0x09b5a534);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, fam5_act4_timed_hold);
  goto leave;
  KIT_LABEL(0x09b5a544);
  KIT_CALL_NOADDR(4, fam5_act4_3_timed_hold_with_effect);
  goto leave;
  KIT_LABEL(0x09b5a554);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(5, fam5_act4_descend_land);
  goto leave;
  KIT_LABEL(0x09b5a564);
  reg(R_A1) = 1;
  KIT_CALL(0x09b5a564, fam5_act4_timed_hold);  // runs on into fam5_action4_return
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5a3a0 fam5_act4_3_timed_hold_with_effect: a0 = actor. +975 = 4 on every call; motion 11,
// at its frame 90 motion 22 with the kind's effect while the step timer runs out, then (2, 14)
// in mode 4, asked again while +1755 allows it.
KIT_ENTRIES(fam5_act4_3_timed_hold_with_effect);
KIT_BODY(fam5_act4_3_timed_hold_with_effect) {
  KIT_BEGIN(fam5_act4_3_timed_hold_with_effect);
  KIT_FRAME_OPEN(FAM5_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(1, actor_set_byte_975);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 11, 0, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, actor_begin_action);
  } else if (step_of(reg(R_S0)) == 1) {
    guest_regs.f[12] = (90.0f); KIT_CALL_NOADDR_WITH(4, eboot::animation_frame_reached_test, (reg(R_S0)) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(5, actor_set_motion, reg(R_S0), 22, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(6, kind_scaled_behaviour_call);
    if (family5::count_down(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      FAMILY5_REQUEST(7, reg(R_S0), 2, 14, 4);
    }
  } else if (step_of(reg(R_S0)) == 3 && controlled(reg(R_S0))) {
    FAMILY5_REQUEST(8, reg(R_S0), 2, 14, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5a918 fam5_action5_dispatch: a0 = actor. +862 = 10 and +698 = 10, then sub-action 0, 1 or 2.
constexpr kit::frame_layout FAM5_ACTION5_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(fam5_action5_dispatch);
KIT_BODY(fam5_action5_dispatch) {
  KIT_BEGIN(fam5_action5_dispatch);
  KIT_FRAME_OPEN(FAM5_ACTION5_DISPATCH_FRAME);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_SCAN_HOLD, 10);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_COUNTDOWN_698_, 10);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == 0) {
    KIT_CALL_NOADDR(1, fam5_act5_0_fade_out);
  } else if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == 1) {
    KIT_CALL_NOADDR(2, fam5_act5_1_reappear_check);
  } else if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == 2) {
    KIT_CALL_NOADDR(3, fam5_act5_2_descend);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5a578 fam5_act5_0_fade_out: a0 = actor. Status cleared on every call; motion 25 reported
// to the game's record, the linked object from its frame 158 until 300 calls after its end, then
// a fade of 150 calls and (5, 1) in mode 4 while +1755 allows it.
KIT_ENTRIES(fam5_act5_0_fade_out);
KIT_BODY(fam5_act5_0_fade_out) {
  KIT_BEGIN(fam5_act5_0_fade_out);
  KIT_FRAME_OPEN(FAM5_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, 5);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, actor_set_status);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 25, 0, 0);
    clear_collision_bits(reg(R_S0), 2);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, FADING);
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(3, eboot::record_sequence_step);
  } else if (step_of(reg(R_S0)) == 1) {
    guest_regs.f[12] = (158.0f); KIT_CALL_NOADDR_WITH(4, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0 && psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP) == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, 1);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(5, actor_create_linked_object);
    }
    if (layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 300);
      clear_collision_bits(reg(R_S0), 1);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, actor_update_linked_object);
    if (family5::count_down(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, FADE_CALLS);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(7, actor_release_linked_object);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    const u32 timer = psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER);
    if (kit::as_signed(timer) > 0) psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::sub(timer, 1));
    const u32 left = psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER);
    if (kit::as_signed(left) >= 1) {
      const f32 share = static_cast<f32>(kit::as_signed(left)) / static_cast<f32>(FADE_CALLS);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, kit::trunc_w(share * 255.0f));
    } else if (controlled(reg(R_S0))) {
      FAMILY5_REQUEST(8, reg(R_S0), 5, 1, 4);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5a780 fam5_act5_1_reappear_check: a0 = actor. At step 0 only: while the game's record keeps
// the actor, the kind's first motion and (7, 0); otherwise the state byte +468 = 2.
KIT_ENTRIES(fam5_act5_1_reappear_check);
KIT_BODY(fam5_act5_1_reappear_check) {
  KIT_BEGIN(fam5_act5_1_reappear_check);
  KIT_FRAME_OPEN(FAM5_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, eboot::record_mode46_value);
    if (reg(R_V0) == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, 2);
    } else {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 1;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(2, actor_set_motion_from_kind_table);
      FAMILY5_REQUEST(3, reg(R_S0), 7, 0, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5a808 fam5_act5_2_descend: a0 = actor. Motion 19 sinking 10.0 a call (40.0 from its frame
// 66) down to the ground height, the landing motion 20, then (5, 0) in mode 2.
KIT_ENTRIES(fam5_act5_2_descend);
KIT_BODY(fam5_act5_2_descend) {
  KIT_BEGIN(fam5_act5_2_descend);
  KIT_FRAME_OPEN(FAM5_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, AIRBORNE);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 19, 0, 0);
    psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, 10.0f);
  } else if (step_of(reg(R_S0)) == 1) {
    guest_regs.f[12] = (66.0f); KIT_CALL_NOADDR_WITH(2, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, 40.0f);
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y,
                    psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) - psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A));
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <= psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, reg(R_S0), 20, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2 && layer0_ended(reg(R_S0))) {
    FAMILY5_REQUEST(4, reg(R_S0), 5, 0, 2);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
