// The family-4 residents' per-frame state: the ramp counter that follows the condition flag, the
// tint colour walked toward its target by kind and condition, the state queries of the frame
// update and the periodic effect cue of some actions. Main thread only, while the task overlay
// is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/resident_family_4/family4_action_kit.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/vec4.h"

namespace game::game_task {
namespace {

using namespace family4;


constexpr u32 CONDITION = 0x20;  // in GAME_ACTOR_MOTION_FLAGS: drives the ramp, the alarm colour and the pulse
constexpr u32 RAMP_IDLE = 0, RAMP_RISING = 1, RAMP_HELD = 2;
constexpr u32 RAMP_EFFECT = 24;  // class-0x1c sub-kind of kinds 53/89 when the ramp starts
constexpr u32 HELD_STATE = 1;    // GAME_ACTOR_BYTE_1555 of the held state
constexpr u32 FADE_SET = 2;
constexpr f32 EFFECT_SCALE = 1.6f;
constexpr f32 FADE_START = 2000.0f;
constexpr f32 FADE_LENGTH = 1500.0f;
constexpr u32 MOTION_1057 = 1057;

bool condition(u32 actor) { return (psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & CONDITION) != 0; }
u32 ramp_limit(u32 actor) {
  if (kind_52_85(actor)) return condition(actor) ? 60 : 150;
  return 15;
}
u32 ramp(u32 actor) { return kit::sext16(psp_load_u16(actor + FAMILY4_ACTOR_RAMP_COUNTER)); }
// One channel of the tint one step toward its target.
u32 tint_step(u32 current, u32 target, u32 step) {
  const u32 d = kit::sub(target, current);
  const f32 fd = static_cast<f32>(kit::as_signed(d));
  if (vec::fabs(fd) <= static_cast<f32>(kit::as_signed(step))) return target;
  return kit::as_signed(d) < 0 ? kit::sub(current, step) : kit::add(current, step);
}

// The tint update's 48 bytes: ra at +12, s2 = actor at +8, s1 = channel at +4, s0 = actor + 1936
// at +0, the target colour at +44..+46. The ramp's and the queries' 16: ra at +12, s0 = actor at
// +8. The effect cue's 32: ra at +12, the offset vector at +16.
constexpr u32 TINT_FRAME = 48, TINT_RA = 12, TINT_S2 = 8, TINT_S1 = 4, TINT_S0 = 0, TINT_TARGET = 44;
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8;
constexpr u32 CUE_FRAME = 32, CUE_RA = 12, CUE_VECTOR = 16;

u32 target_slot(u32 i) { return kit::add(reg(R_SP), TINT_TARGET + i); }
void set_target(u32 r, u32 g, u32 b) {
  psp_store_u8(target_slot(0), r);
  psp_store_u8(target_slot(1), g);
  psp_store_u8(target_slot(2), b);
}
u32 tint_at(u32 i) { return kit::add(kit::add(reg(R_S0), FAMILY4_ACTOR_TINT - FAMILY4_ACTOR_FAMILY_BLOCK), i); }

}  // namespace

// 0x09b320e0 family4_ramp_update: a0 = actor. The ramp climbs one a frame to the kind's limit
// while the condition flag is set (kinds 53/89 cue their effect as it starts) and falls one a
// frame to 0 while it is clear.
constexpr kit::frame_layout FAMILY4_RAMP_UPDATE_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(family4_ramp_update) {
  KIT_BEGIN(family4_ramp_update);
  KIT_FRAME_OPEN(FAMILY4_RAMP_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (!condition(reg(R_S0))) {
    psp_store_u8(reg(R_S0) + FAMILY4_ACTOR_RAMP_STATE, RAMP_IDLE);
    const u32 next = kit::sub(ramp(reg(R_S0)), 1);
    psp_store_u16(reg(R_S0) + FAMILY4_ACTOR_RAMP_COUNTER, kit::as_signed(next) < 0 ? 0 : next);
    goto done;
  }
  {
    const u32 state = psp_load_u8(reg(R_S0) + FAMILY4_ACTOR_RAMP_STATE);
    if (state == RAMP_HELD) {
      psp_store_u16(reg(R_S0) + FAMILY4_ACTOR_RAMP_COUNTER, ramp_limit(reg(R_S0)));
      goto done;
    }
    if (state == RAMP_RISING) goto rise;
    if (state != RAMP_IDLE) goto done;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, family4_kind_is_53_89);
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = RAMP_EFFECT;
    freg(12) = 1.0f;
    KIT_CALL_NOADDR(2, game_sub::psp_func_09C9BAF0);
  }
  psp_store_u8(reg(R_S0) + FAMILY4_ACTOR_RAMP_STATE, RAMP_RISING);
rise:
  {
    const u32 next = kit::add(ramp(reg(R_S0)), 1);
    psp_store_u16(reg(R_S0) + FAMILY4_ACTOR_RAMP_COUNTER, next);
    if (kit::as_signed(ramp_limit(reg(R_S0))) < kit::as_signed(kit::sext16(next))) {
      psp_store_u16(reg(R_S0) + FAMILY4_ACTOR_RAMP_COUNTER, ramp_limit(reg(R_S0)));
      psp_store_u8(reg(R_S0) + FAMILY4_ACTOR_RAMP_STATE, RAMP_HELD);
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b32788 family4_ramp_at_limit: a0 = actor; v0 = 1 when the ramp counter is at the kind's
// limit.
KIT_BODY(family4_ramp_at_limit) {
  KIT_ENTER(family4_ramp_at_limit);
  reg(R_V0) = ramp(reg(R_A0)) == ramp_limit(reg(R_A0)) ? 1 : 0;
  KIT_RETURN();
}

// 0x09b322f8 family4_tint_update: a0 = actor. The tint walks toward the colour of the kind's
// condition: 12 a frame and channel for kinds 51/61/84; for kinds 52/85 12 (pulsing with the
// flag) or 6, copied outright while the ramp is at its limit. Other kinds keep theirs.
constexpr kit::frame_layout FAMILY4_TINT_UPDATE_FRAME{
    TINT_FRAME, {{R_RA, TINT_RA}, {R_S2, TINT_S2}, {R_S1, TINT_S1}, {R_S0, TINT_S0}}};
KIT_ENTRIES(family4_tint_update, inner(0x09b32430), inner(0x09b32650), inner(0x09b32770));
KIT_BODY(family4_tint_update) {
  KIT_BEGIN(family4_tint_update);
  KIT_FRAME_OPEN(FAMILY4_TINT_UPDATE_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), FAMILY4_ACTOR_FAMILY_BLOCK);
  if (kind_51_84(reg(R_S2)) || kind_of(reg(R_S2)) == 61) {
    if (condition(reg(R_S2))) {
      set_target(255, 100, 90);
    } else if (kind_of(reg(R_S2)) == 61) {
      set_target(205, 145, 195);
    } else {
      reg(R_A0) = reg(R_S2);
      KIT_CALL_NOADDR(1, actor_kind_hp_fraction);
      const f32 reference =
          static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S2) + GAME_ACTOR_HIT_POINTS_MAX))));
      const u32 threshold = kit::sext16(kit::trunc_w(reference * freg(0)));
      const u32 health = kit::sext16(psp_load_u16(reg(R_S2) + GAME_ACTOR_HIT_POINTS));
      if (kit::as_signed(threshold) < kit::as_signed(health)) {
        set_target(115, 235, 255);
      } else {
        set_target(205, 145, 195);
      }
    }
    reg(R_A0) = kit::add(reg(R_SP), 40);
    reg(R_A1) = kit::add(reg(R_SP), 36);
    freg(1) = 12.0f;
    reg(R_V1) = 0;
    reg(R_T1) = 0;
    goto fixed;
  }
  if (!kind_52_85(reg(R_S2))) goto done;
  if (condition(reg(R_S2))) {
    const u32 v = frame_counter();
    const f32 angle = 6.2831855f * (static_cast<f32>(kit::as_signed(kit::mul(v, 1024))) * 360.0f / 65536.0f / 360.0f);
    const f32 s = (vec::vsin(angle) + 1.0f) * 0.5f;
    set_target(kit::trunc_w(255.0f - 100.0f * s), kit::trunc_w(40.0f + 10.0f * s), kit::trunc_w(10.0f + 5.0f * s));
  } else {
    set_target(153, 128, 115);
  }
  reg(R_S1) = 0;
  goto ramped;

  KIT_LABEL(0x09b32430);  // family4_tint_step_fixed: channel v1 (= t1) by 12
fixed:
  psp_store_u8(tint_at(reg(R_V1)), tint_step(psp_load_u8(tint_at(reg(R_V1))),
                                             psp_load_u8(target_slot(reg(R_V1))), 12));
  reg(R_V1) = kit::add(reg(R_V1), 1);
  reg(R_T1) = reg(R_V1);
  if (reg(R_V1) < 3) goto fixed;
  goto done;

  KIT_LABEL(0x09b32650);  // family4_tint_step_ramped: channel s1
ramped:
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(2, family4_ramp_at_limit);
  if (reg(R_V0) == 1) {
    psp_store_u8(tint_at(reg(R_S1)), psp_load_u8(target_slot(reg(R_S1))));
  } else {
    psp_store_u8(tint_at(reg(R_S1)), tint_step(psp_load_u8(tint_at(reg(R_S1))), psp_load_u8(target_slot(reg(R_S1))),
                                               condition(reg(R_S2)) ? 12 : 6));
  }
  reg(R_S1) = kit::add(reg(R_S1), 1);
  if (reg(R_S1) < 3) goto ramped;
done:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b32770);  // family4_tint_update_return
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b327f0 family4_emit_periodic_effect: a0 = actor, a1 = variant (byte). Effect 1 at
// (0, -30, 100) for variant 1, else effect 18 at (0, -55, 50), on the counter phases the phase
// call keeps; the vector's fourth word is left as the stack holds it.
constexpr kit::frame_layout FAMILY4_EMIT_PERIODIC_EFFECT_FRAME{CUE_FRAME, {{R_RA, CUE_RA}}};
KIT_BODY(family4_emit_periodic_effect) {
  KIT_BEGIN(family4_emit_periodic_effect);
  KIT_FRAME_OPEN(FAMILY4_EMIT_PERIODIC_EFFECT_FRAME);
  {
    const bool first = (reg(R_A1) & 0xFF) == 1;
    const u32 v = kit::add(reg(R_SP), CUE_VECTOR);
    psp_store_float(v, 0.0f);
    psp_store_float(v + VEC4_Y, first ? -30.0f : -55.0f);
    psp_store_float(v + VEC4_Z, first ? 100.0f : 50.0f);
    reg(R_A1) = first ? 1 : 18;
    reg(R_A2) = v;
    freg(12) = EFFECT_SCALE;
  }
  KIT_CALL_NOADDR(1, behaviour_call_by_state_phase);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b31d60 family4_action_in_hold_list: a0 = actor; v0 = 1 in the held state or in an action
// that nothing interrupts.
KIT_BODY(family4_action_in_hold_list) {
  KIT_ENTER(family4_action_in_hold_list);
  {
    const u32 a = reg(R_A0);
    const u32 set = psp_load_u8(a + GAME_ACTOR_ACTION_SET), n = psp_load_u8(a + GAME_ACTOR_ACTION_NUMBER);
    bool held = psp_load_u8(a + GAME_ACTOR_BYTE_1555) == HELD_STATE;
    if (set == 0) held = held || n == 19 || n == 36 || n == 44 || n == 45;
    if (set == 4) {
      held = held || n == 5 || n == 6 || n == 9 || n == 10 || n == 11 || n == 14 || n == 15 || (n >= 25 && n <= 33);
    }
    reg(R_V0) = held ? 1 : 0;
  }
  KIT_RETURN();
}

// 0x09b31fb0 family4_flag_1555_is_set: a0 = actor; v0 = 1 when byte +1555 is non-zero.
KIT_BODY(family4_flag_1555_is_set) {
  KIT_ENTER(family4_flag_1555_is_set);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_BYTE_1555) != 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x09b31fc0 family4_faded_alpha: a0 = actor; v0 = its opacity, faded out over the heights 2000 to
// 3500 above the ground in actions (2, 8) and (2, 9), 0 in (2, 11).
KIT_BODY(family4_faded_alpha) {
  KIT_ENTER(family4_faded_alpha);
  {
    const u32 a = reg(R_A0);
    f32 factor = 1.0f;
    if (psp_load_u8(a + GAME_ACTOR_ACTION_SET) == FADE_SET) {
      const u32 n = psp_load_u8(a + GAME_ACTOR_ACTION_NUMBER);
      if (n == 11) {
        factor = 0.0f;
      } else if (n == 8 || n == 9) {
        const f32 d = psp_load_float(a + GAME_ACTOR_POSITION_Y) - psp_load_float(a + GAME_ACTOR_GROUND_HEIGHT);
        if (d < FADE_START) {
          factor = 1.0f;
        } else if (d < FADE_START + FADE_LENGTH) {
          factor = 1.0f - kit::div_s(d - FADE_START, FADE_LENGTH);
        } else {
          factor = 0.0f;
        }
      }
    }
    reg(R_V0) = kit::trunc_w(static_cast<f32>(psp_load_u8(a + GAME_ACTOR_FADE_LEVEL)) * factor);
  }
  KIT_RETURN();
}

// 0x09b32228 family4_motion_1057_window: a0 = actor; v0 = the part-colour case: in action (6, 2)
// 1 or 2 by byte +2030, else 1 while motion 1057 is between its frames 36 and 382, else 0.
constexpr kit::frame_layout FAMILY4_MOTION_1057_WINDOW_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(family4_motion_1057_window) {
  KIT_BEGIN(family4_motion_1057_window);
  {
    const u32 a = reg(R_A0);
    if (psp_load_u8(a + GAME_ACTOR_ACTION_SET) == 6 && psp_load_u8(a + GAME_ACTOR_ACTION_NUMBER) == 2) {
      reg(R_V0) = psp_load_u8(a + FAMILY4_ACTOR_WINDOW_MARK) != 0 ? 1 : 2;
      KIT_RETURN();
    }
    if (psp_load_u16(a + GAME_ACTOR_MOTION_ID) != MOTION_1057) {
      reg(R_V0) = 0;
      KIT_RETURN();
    }
  }
  KIT_FRAME_OPEN(FAMILY4_MOTION_1057_WINDOW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  freg(12) = 36.0f;
  KIT_CALL_NOADDR(1, eboot::animation_frame_reached_test);
  if (reg(R_V0) != 1) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  freg(12) = 382.0f;
  KIT_CALL_NOADDR(2, eboot::animation_frame_reached_test);
  reg(R_V0) = reg(R_V0) == 0 ? 1 : 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b32860 family4_held_state_can_end: a0 = actor; v0 = 1 when the actor is in the played area,
// in the held state, and its state test (slot +220 with 1) answers 0.
constexpr kit::frame_layout FAMILY4_HELD_STATE_CAN_END_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(family4_held_state_can_end) {
  KIT_BEGIN(family4_held_state_can_end);
  KIT_FRAME_OPEN(FAMILY4_HELD_STATE_CAN_END_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if (reg(R_V0) == 0 || psp_load_u8(reg(R_S0) + GAME_ACTOR_BYTE_1555) != HELD_STATE) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  KIT_CALL_TO_NOADDR(2, virtual_of(reg(R_S0), GAME_ACTOR_VT_STATE_TEST));
  reg(R_V0) = (reg(R_V0) & 0xFF) == 0 ? 1 : 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
