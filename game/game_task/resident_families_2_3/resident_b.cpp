// ResidentActorB: its destructor, set-up from the per-variant record, per-frame update with the
// vitals reactions, action dispatch, set handlers, the wait and the burst actions, and the small
// methods that only forward or return. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/resident_forms.h"
#include "game_records/game_task/resident_actor_b.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/resident_variant_b.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

// The hit points of a variant record whose own are below 1.
constexpr u32 DEFAULT_HIT_POINTS = 4000;
constexpr u32 FLAG_COUNT = 5;
constexpr u32 LEVEL_VARIANT = 7;
constexpr u32 SCRIPT_HOLD = 5;
constexpr u32 GAUGE_MARK = 2;
constexpr u32 LOCKOUT = 10;

constexpr u32 REACTION_COUNT = 19;
constexpr u32 SET_COUNT = 8;
constexpr u32 UPDATE_STATUS_BYTE = 4;
constexpr u32 WAIT_FRAMES = 10;

constexpr u32 BURST_HOLD = 10;
constexpr u32 BURST_TIME = 60;
constexpr u32 BURST_EFFECT_VARIANT = 4;
constexpr u32 SHOWN = 0x8000;

u32 variant_record(u32 actor) {
  return kit::add(RESIDENT_B_VARIANTS, kit::mul(RESIDENT_VARIANT_B_SIZE, kit::sext16(psp_load_u16(actor + GAME_ACTOR_SIZE_VARIANT))));
}

}  // namespace

// 0x09b1cad8 resident_b_destructor
RESIDENT_DESTROY(resident_b_destructor, RESIDENT_B_VTABLE)

// 0x09b1cb38 resident_b_setup: a0 = actor (s0), s1 = the variant record.
constexpr kit::frame_layout RESIDENT_B_SETUP_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(resident_b_setup) {
  KIT_ENTER(resident_b_setup);
  KIT_FRAME_OPEN(RESIDENT_B_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = variant_record(reg(R_S0));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, GAUGE_MARK);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, SCRIPT_HOLD);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~1u);
  KIT_CALL_NOADDR(1, actor_set_flag_1755);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, actor_set_motion_from_kind_table);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 2);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(3, actor_change_action_seeded);
  {
    const u32 given = kit::sext16(psp_load_u16(reg(R_S1) + RESIDENT_VARIANT_B_HIT_POINTS));
    const bool none = kit::as_signed(given) < 1;
    psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_B_DEFAULT_HIT_POINTS, none ? 1 : 0);
    const u32 hp = none ? DEFAULT_HIT_POINTS : given;
    psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, hp);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX, hp);
    const u32 scale = psp_load_u32(reg(R_S1) + RESIDENT_VARIANT_B_SCALE);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_SIZE + 8, scale);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_SIZE + 4, scale);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_SIZE, scale);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_BASE_SCALE, scale);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, actor_apply_size_percent);
  for (u32 i = 0; i < FLAG_COUNT; ++i) psp_store_u8(reg(R_S0) + GAME_ACTOR_PART_DRAWN + i, 0);
  psp_store_u8(kit::add(reg(R_S0) + GAME_ACTOR_PART_DRAWN, kit::sext16(psp_load_u16(reg(R_S1) + RESIDENT_VARIANT_B_FLAG))), 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_PART_LEVEL_FLAG,
               kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT)) == LEVEL_VARIANT ? 1 : 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_OPERATION));
  KIT_FRAME_RETURN();
}

// 0x09b1cc70 resident_b_update: a0 = actor (s0). The vitals reaction blocks run in this frame and
// go on into the tail, which decides, clears the frame bytes and dispatches (twice after a change).
constexpr kit::frame_layout RESIDENT_B_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(resident_b_update, inner(0x09b1ccd0), inner(0x09b1cce8), inner(0x09b1cd0c), inner(0x09b1cd14),
            inner(0x09b1cd18));
KIT_BODY(resident_b_update) {
  KIT_BEGIN(resident_b_update);
  KIT_FRAME_OPEN(RESIDENT_B_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, GAUGE_MARK);
  if (psp_load_u16(reg(R_S0) + RESIDENT_ACTOR_B_DEFAULT_HIT_POINTS) != 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_HIT_LOCKOUT, LOCKOUT);
  }
  reg(R_A1) = kit::add(reg(R_SP), UPDATE_STATUS_BYTE);
  KIT_CALL_NOADDR(1, actor_update_vitals);
  if ((reg(R_V0) & 0xFF) >= REACTION_COUNT) goto tail;
  KIT_JUMP(psp_load_u32(RESIDENT_B_REACTIONS + 4 * (reg(R_V0) & 0xFF)));

  KIT_LABEL(0x09b1ccd0);  // resident_b_vitals_enter_5_0
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 5;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, actor_change_action_seeded);
  goto tail;

  KIT_LABEL(0x09b1cce8);  // resident_b_vitals_enter_4_0
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 4;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(3, actor_change_action_seeded);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, actor_set_1408_from_kind);
  goto tail;

  KIT_LABEL(0x09b1cd0c);  // resident_b_vitals_raise_gauge3
  reg(R_A0) = reg(R_S0);
  // Resumes at 0x09b1cd14, resident_b_vitals_none, the block that goes straight on to the tail.
  KIT_CALL(0x09b1cd0c, actor_gauge3_raise_threshold);
  reg(R_A0) = reg(R_S0);

tail:
  KIT_LABEL(0x09b1cd18);  // resident_b_update_tail
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, actor_decision_countdown);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, actor_clear_bytes_975_1555);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(8, resident_b_action_dispatch);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_CHANGED) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(9, resident_b_action_dispatch);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b1cd58 resident_b_action_dispatch: a0 = actor; the set's block calls its handler and leaves
// through 0x09b1ce04 (ra reloaded) and 0x09b1ce08.
constexpr kit::frame_layout RESIDENT_B_ACTION_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(resident_b_action_dispatch, inner(0x09b1cd8c), inner(0x09b1cd9c), inner(0x09b1cdac), inner(0x09b1cdbc),
            inner(0x09b1cdcc), inner(0x09b1cddc), inner(0x09b1cdec), inner(0x09b1cdfc), inner(0x09b1ce04),
            inner(0x09b1ce08));
KIT_BODY(resident_b_action_dispatch) {
  KIT_BEGIN(resident_b_action_dispatch);
  KIT_FRAME_OPEN(RESIDENT_B_ACTION_DISPATCH_FRAME);
  {
    const u32 set = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET);
    if (set >= SET_COUNT) goto out;
    KIT_JUMP(psp_load_u32(RESIDENT_B_SET_BLOCKS + 4 * set));
  }
  KIT_LABEL(0x09b1cd8c);
  KIT_CALL_NOADDR(1, resident_b_set_idle);
  goto leave;
  KIT_LABEL(0x09b1cd9c);
  KIT_CALL_NOADDR(2, resident_b_set_yield_a);
  goto leave;
  KIT_LABEL(0x09b1cdac);
  KIT_CALL_NOADDR(3, resident_b_set_idle);
  goto leave;
  KIT_LABEL(0x09b1cdbc);
  KIT_CALL_NOADDR(4, resident_b_set_yield_b);
  goto leave;
  KIT_LABEL(0x09b1cdcc);
  KIT_CALL_NOADDR(5, resident_b_set_wait);
  goto leave;
  KIT_LABEL(0x09b1cddc);
  KIT_CALL_NOADDR(6, resident_b_burst);
  goto leave;
  KIT_LABEL(0x09b1cdec);
  KIT_CALL_NOADDR(7, resident_b_set_wait);
  goto leave;
  KIT_LABEL(0x09b1cdfc);
  KIT_CALL(0x09b1cdfc, resident_b_set_wait);  // runs on into the exit
leave:
  KIT_FRAME_RELOAD_RA();

out:
  KIT_LABEL(0x09b1ce08);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b1ce10 resident_b_set_idle: a0 = actor. 0x09b1ce50 forwards to the request of a decision.
constexpr kit::frame_layout RESIDENT_B_SET_IDLE_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(resident_b_set_idle, inner(0x09b1ce50));
KIT_BODY(resident_b_set_idle) {
  KIT_BEGIN(resident_b_set_idle);
  KIT_FRAME_OPEN(RESIDENT_B_SET_IDLE_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == 0) KIT_CALL_NOADDR(1, psp_func_09B1CF08);
  KIT_FRAME_RETURN();

  KIT_LABEL(0x09b1ce50);
  KIT_TAIL(resident_b_request_action_choice);
  KIT_END();
}

// A set whose action 0 asks for the actor core's choice of the next action.
constexpr kit::frame_layout RESB_SET_YIELD_FRAME{16, {{R_RA, 12}}};
#define RESB_SET_YIELD(F)                                               \
  KIT_BODY(F) {                                                         \
    KIT_ENTER(F);                                                       \
    KIT_FRAME_OPEN(RESB_SET_YIELD_FRAME);                               \
    if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == 0) {       \
      KIT_CALL_NOADDR(1, resident_b_request_action_choice);             \
    }                                                                   \
    KIT_FRAME_RETURN();                                                 \
  }

// 0x09b1ce58 resident_b_set_yield_a
RESB_SET_YIELD(resident_b_set_yield_a)
// 0x09b1ce88 resident_b_set_yield_b
RESB_SET_YIELD(resident_b_set_yield_b)

// 0x09b1ceb8 resident_b_set_wait: a0 = actor; action 0 waits, action 1 asks for the choice. The
// class's forwarding methods follow: 0x09b1cf08 returns, 0x09b1cf10 forwards to the seeded action
// change, 0x09b1cf18 to the request of a decision.
constexpr kit::frame_layout RESIDENT_B_SET_WAIT_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(resident_b_set_wait, inner(0x09b1cf08), inner(0x09b1cf10), inner(0x09b1cf18));
KIT_BODY(resident_b_set_wait) {
  KIT_BEGIN(resident_b_set_wait);
  KIT_FRAME_OPEN(RESIDENT_B_SET_WAIT_FRAME);
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (action == 1) {
      KIT_CALL_NOADDR(1, resident_b_request_action_choice);
    } else if (action == 0) {
      KIT_CALL_NOADDR(2, resident_b_wait_10);
    }
  }
  KIT_FRAME_RETURN();

  KIT_LABEL(0x09b1cf08);
  KIT_RETURN();

  KIT_LABEL(0x09b1cf10);
  KIT_TAIL(actor_change_action_seeded);

  KIT_LABEL(0x09b1cf18);
  KIT_TAIL(resident_b_request_action_choice);
  KIT_END();
}

// 0x09b1cf20 resident_b_wait_10: a0 = actor (s0). Ten frames, then the request on every frame
// while the action stays. 0x09b1cf78 forwards to the request.
constexpr kit::frame_layout RESIDENT_B_WAIT_10_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(resident_b_wait_10, inner(0x09b1cf78));
KIT_BODY(resident_b_wait_10) {
  KIT_BEGIN(resident_b_wait_10);
  KIT_FRAME_OPEN(RESIDENT_B_WAIT_10_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, WAIT_FRAMES);
    } else if (step == 1) {
      const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
      if (kit::as_signed(left) <= 0) KIT_CALL_NOADDR(1, resident_b_request_action_choice);
    }
  }
  KIT_FRAME_RETURN();

  KIT_LABEL(0x09b1cf78);
  KIT_TAIL(resident_b_request_action_choice);
  KIT_END();
}

// 0x09b1cf80 resident_b_burst: a0 = actor (s0), s1 = the variant record. The sound, two groups of
// effects, for variant 4 in the current area one more, and the task object on the first frame;
// afterwards only the frame count and the hidden model.
constexpr kit::frame_layout RESIDENT_B_BURST_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(resident_b_burst) {
  KIT_ENTER(resident_b_burst);
  KIT_FRAME_OPEN(RESIDENT_B_BURST_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, BURST_HOLD);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, BURST_HOLD);
  reg(R_S1) = variant_record(reg(R_S0));
  {
    const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);
    if (step == 1) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, kit::add(psp_load_u8(reg(R_S0) + GAME_ACTOR_MODE), 1));
      psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & ~SHOWN);
      goto done;
    }
    if (step != 0) goto done;
  }
  psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, BURST_TIME);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::model_draw_flags);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u32(reg(R_S1) + RESIDENT_VARIANT_B_SOUND);
  reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE)));
  reg(R_T0) = 0;
  reg(R_T1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
  reg(R_T2) = 1;
  KIT_CALL_NOADDR(2, actor_request_sound);
  for (u32 group = 0; group < 2; ++group) {
    for (u32 a3 = 0; a3 < 2; ++a3) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      reg(R_A2) = 9;
      reg(R_A3) = a3;
      reg(R_T0) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
      guest_regs.f[12] = psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE);
      KIT_CALL_NOADDR(3, game_sub::spawn_class02_on_entity);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = 34;
    guest_regs.f[12] = psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE) * 5.0f;
    KIT_CALL_NOADDR(4, game_sub::spawn_class0d_at_entity_matched);
  }
  if (kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT)) == BURST_EFFECT_VARIANT &&
      psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA) == psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID)) {
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A1) = 0;
    guest_regs.f[12] = 3.0f;
    KIT_CALL_NOADDR(5, game_sub::spawn_class0e_at_position);
  }
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
  reg(R_A2) = 16;
  reg(R_A3) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(6, spawn_task_object_11);
done:
  KIT_FRAME_RETURN();
}

// 0x09b1d168 resident_b_request_action_choice: a0 = actor; the next update's decision runs the
// actor core's common choice. 0x09b1d178 is a method that returns at once.
KIT_ENTRIES(resident_b_request_action_choice, inner(0x09b1d178));
KIT_BODY(resident_b_request_action_choice) {
  KIT_BEGIN(resident_b_request_action_choice);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  KIT_RETURN();

  KIT_LABEL(0x09b1d178);
  KIT_RETURN();
  KIT_END();
}

// 0x09b1d180 resident_b_mark_state_1936: a0 = actor; the state byte from 0 to 1. 0x09b1d1b0,
// 0x09b1d1b8 and 0x09b1d1c0 are methods that return at once.
KIT_ENTRIES(resident_b_mark_state_1936, inner(0x09b1d1b0), inner(0x09b1d1b8), inner(0x09b1d1c0));
KIT_BODY(resident_b_mark_state_1936) {
  KIT_BEGIN(resident_b_mark_state_1936);
  if (psp_load_u8(reg(R_A0) + RESIDENT_ACTOR_B_STATE) == 0) psp_store_u8(reg(R_A0) + RESIDENT_ACTOR_B_STATE, 1);
  KIT_RETURN();

  KIT_LABEL(0x09b1d1b0);
  KIT_RETURN();

  KIT_LABEL(0x09b1d1b8);
  KIT_RETURN();

  KIT_LABEL(0x09b1d1c0);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
