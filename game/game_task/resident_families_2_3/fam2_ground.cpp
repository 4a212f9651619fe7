// Family 2's ground groups and its airborne switch: group 0 (nothing, the idle, a single motion,
// lying knocked down and getting up), group 1 (walking toward the target or home, turning on the
// spot toward the target) and the switch of group 2, whose handlers fly. Every handler runs one
// frame of its action per call and ends through fam2_enter_action_0_1. Main thread only, while
// the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {


constexpr u32 LAYER_RUNNING = 1;
constexpr u32 MOTION_BASE = 1000;
constexpr u32 DOWN_MARK = 2;  // GAME_ACTOR_GAUGE_EVENT while down and getting up
constexpr u32 KIND_80 = 80, KIND_FAST = 24;
constexpr u32 DOWN_SOUND = 43;
constexpr u32 DOWN_SOUND_PERIOD = 135;
constexpr u32 HOLD_TARGET_FLAG = 0x20000;  // in GAME_ACTOR_FLAG_SET_LOW while turning on the spot
constexpr u32 TURN_RATE = 1820;
constexpr u32 GROUP2_COUNT = 17;

bool layer_ended(u32 actor) { return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS) & LAYER_RUNNING) == 0; }
u32 step_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_STATE_BYTES); }
void set_step(u32 actor, u32 step) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, step); }
// Decrements the action timer; true once it is 0 or less.
bool timer_ran_out(u32 actor) {
  const u32 left = kit::sub(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, left);
  return kit::as_signed(left) <= 0;
}
u32 setter(u32 actor) { return psp_load_u32(psp_load_u32(actor) + GAME_ACTOR_VT_ACTION_CHANGE); }

// Frames: ra at +12, s0 = actor at +8; the down handler's 48 bytes add the joint position at +16
// and the effect vector at +32.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8;
constexpr u32 DOWN_FRAME = 48, JOINT_POSITION = 16, EFFECT_VECTOR = 32;

}  // namespace

consteval kit::frame_layout fam2_frame(u32 size) { return {size, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}}; }

// Motion RECORD unless layer 0 already plays it.
#define FAM2_KEEP_MOTION(N, RECORD)                                               \
  if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != MOTION_BASE + (RECORD)) { \
    KIT_CALL_NOADDR_WITH(N, actor_set_motion, reg(R_S0), RECORD, 0, 0);           \
  }

// 0x09b0ff60 fam2_group0_run_action: a0 = actor. Keeps the pair as the last one, then runs action
// 4, 3, 2, 1 or 0.
constexpr kit::frame_layout FAM2_GROUP0_RUN_ACTION_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(fam2_group0_run_action) {
  KIT_BEGIN(fam2_group0_run_action);
  KIT_FRAME_OPEN(FAM2_GROUP0_RUN_ACTION_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (action == 4) {
      KIT_CALL_NOADDR(1, fam2_ground_get_up);
    } else if (action == 3) {
      KIT_CALL_NOADDR(2, fam2_ground_down);
    } else if (action == 2) {
      KIT_CALL_NOADDR(3, fam2_ground_play_motion19);
    } else if (action == 1) {
      KIT_CALL_NOADDR(4, fam2_ground_idle);
    } else if (action == 0) {
      KIT_CALL_NOADDR(5, fam2_ground_noop);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b10010 fam2_ground_noop: a0 = actor.
KIT_BODY(fam2_ground_noop) {
  KIT_ENTER(fam2_ground_noop);
  KIT_RETURN();
}

// 0x09b10018 fam2_ground_idle: a0 = actor. Motion 5 for 30, 60, 90 or 120 frames (by the action's
// random value), then the idle again with a decision request.
KIT_BODY(fam2_ground_idle) {
  KIT_BEGIN(fam2_ground_idle);
  KIT_FRAME_OPEN(fam2_frame(FRAME));
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER,
                  kit::mul(30, (psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 3) + 1));
    FAM2_KEEP_MOTION(1, 5);
  } else if (step_of(reg(R_S0)) == 1 && timer_ran_out(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(2, fam2_enter_action_0_1, reg(R_S0));
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09b100b0 fam2_ground_play_motion19: a0 = actor. Motion 19 to its end.
KIT_BODY(fam2_ground_play_motion19) {
  KIT_BEGIN(fam2_ground_play_motion19);
  KIT_FRAME_OPEN(fam2_frame(FRAME));
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    set_step(reg(R_S0), 1);
    FAM2_KEEP_MOTION(1, 19);
  } else if (step_of(reg(R_S0)) == 1 && layer_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(2, fam2_enter_action_0_1, reg(R_S0));
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09b10130 fam2_ground_down: a0 = actor. Knocked down: motion 21 (skipped when motion 14 shows)
// then 16 lying until the timer the reaction set runs out, with effects and, for kind 80, a sound
// every 135 frames; then getting up, asked for until the actor is controlled.
KIT_BODY(fam2_ground_down) {
  KIT_BEGIN(fam2_ground_down);
  KIT_FRAME_OPEN(fam2_frame(DOWN_FRAME));
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(1, actor_set_byte_975);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, DOWN_MARK);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) == MOTION_BASE + 14) {
        KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 16, 0, 0);
        set_step(reg(R_S0), 2);
      } else {
        KIT_CALL_NOADDR_WITH(3, actor_set_motion, reg(R_S0), 21, 0, 0);
        set_step(reg(R_S0), 1);
      }
    } else if (step == 1) {
      if (layer_ended(reg(R_S0))) {
        set_step(reg(R_S0), 2);
        KIT_CALL_NOADDR_WITH(4, actor_set_motion, reg(R_S0), 16, 0, 0);
      }
    } else if (step == 2) {
      const u32 vector = kit::add(reg(R_SP), EFFECT_VECTOR);
      psp_store_float(vector, 0.0f);
      psp_store_float(vector + VEC4_Y, 0.0f);
      psp_store_float(vector + VEC4_Z, 20.0f);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 8;
      reg(R_A2) = vector;
      freg(12) = 0.6f;
      KIT_CALL_NOADDR(5, behaviour_call_by_state_phase);
      if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_80) {
        kit::div(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), DOWN_SOUND_PERIOD);
        if (guest_regs.hi == 0) {
          reg(R_A0) = reg(R_S0);
          reg(R_A1) = kit::add(reg(R_SP), JOINT_POSITION);
          reg(R_A2) = 0;
          KIT_CALL_NOADDR(6, eboot::model_joint_position_get);
          reg(R_A0) = reg(R_S0);
          KIT_CALL_NOADDR(7, eboot::object_sound_flags);
          reg(R_A3) = reg(R_V0);
          {
            const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
            reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + kind));
            reg(R_T0) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_FALLOFFS + kind));
          }
          reg(R_A0) = reg(R_S0);
          reg(R_A1) = DOWN_SOUND;
          reg(R_T1) = 0;
          reg(R_T2) = kit::add(reg(R_SP), JOINT_POSITION);
          KIT_CALL_NOADDR(8, actor_request_sound);
        }
      }
      if (timer_ran_out(reg(R_S0))) {
        set_step(reg(R_S0), 3);
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = 0;
        reg(R_A2) = 4;
        reg(R_A3) = 4;
        KIT_CALL_TO_NOADDR(9, setter(reg(R_S0)));
      }
    } else if (step == 3 && psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      reg(R_A2) = 4;
      reg(R_A3) = 4;
      KIT_CALL_TO_NOADDR(10, setter(reg(R_S0)));
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09b10320 fam2_ground_get_up: a0 = actor. Motion 22 to its end, still marked down, then idle.
KIT_BODY(fam2_ground_get_up) {
  KIT_BEGIN(fam2_ground_get_up);
  KIT_FRAME_OPEN(fam2_frame(FRAME));
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, DOWN_MARK);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 22, 0, 0);
    set_step(reg(R_S0), 1);
  } else if (step_of(reg(R_S0)) == 1) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, DOWN_MARK);
    if (layer_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
      KIT_CALL_NOADDR_WITH(2, fam2_enter_action_0_1, reg(R_S0));
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09b103b8 fam2_group1_run_action: a0 = actor. Actions 2, 1 and 0.
constexpr kit::frame_layout FAM2_GROUP1_RUN_ACTION_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(fam2_group1_run_action) {
  KIT_BEGIN(fam2_group1_run_action);
  KIT_FRAME_OPEN(FAM2_GROUP1_RUN_ACTION_FRAME);
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (action == 2) {
      KIT_CALL_NOADDR(1, fam2_turn_to_target_motions_6_7);
    } else if (action == 1) {
      KIT_CALL_NOADDR(2, fam2_approach_motion9);
    } else if (action == 0) {
      KIT_CALL_NOADDR(3, fam2_approach_motion8);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A walk toward the target with motion RECORD: while the aim flag is set until the travel budget
// is used up, otherwise until the fallback timer runs out. Kind 24 walks at 1.2 in action 0.
#define FAM2_APPROACH(F, RECORD, FAST)                                          \
  KIT_BODY(F) {                                                                 \
    KIT_BEGIN(F);                                                               \
    KIT_FRAME_OPEN(fam2_frame(FRAME));                                          \
    reg(R_S0) = reg(R_A0);                                                      \
    if ((FAST) && psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_FAST) { \
      psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 1.2f);               \
    }                                                                           \
    if (step_of(reg(R_S0)) == 0) {                                              \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                           \
      set_step(reg(R_S0), 1);                                                   \
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), RECORD, 0, 0);       \
    } else if (step_of(reg(R_S0)) == 1) {                                       \
      if (psp_load_u8(reg(R_S0) + GAME_ACTOR_APPROACH) != 0) {                  \
        reg(R_A0) = reg(R_S0);                                                  \
        reg(R_A1) = 64;                                                         \
        reg(R_A2) = 1;                                                          \
        KIT_CALL_NOADDR(2, actor_approach_step);                                \
        if ((reg(R_V0) & 0xFF) == 1) {                                          \
          KIT_CALL_NOADDR_WITH(3, fam2_enter_action_0_1, reg(R_S0));            \
        }                                                                       \
      } else if (timer_ran_out(reg(R_S0))) {                                    \
        KIT_CALL_NOADDR_WITH(4, fam2_enter_action_0_1, reg(R_S0));              \
      }                                                                         \
    }                                                                           \
    KIT_FRAME_CLOSE();                                                          \
    KIT_RETURN();                                                               \
    KIT_END();                                                                  \
  }

// 0x09b10420 fam2_approach_motion8: a0 = actor.
FAM2_APPROACH(fam2_approach_motion8, 8, true)
// 0x09b104f0 fam2_approach_motion9: a0 = actor.
FAM2_APPROACH(fam2_approach_motion9, 9, false)

// 0x09b10598 fam2_turn_to_target_motions_6_7: a0 = actor. Turns toward the target point through
// motion 6 up to its frame 16 and the whole of motion 7, holding the target flag meanwhile.
KIT_BODY(fam2_turn_to_target_motions_6_7) {
  KIT_BEGIN(fam2_turn_to_target_motions_6_7);
  KIT_FRAME_OPEN(fam2_frame(FRAME));
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      set_step(reg(R_S0), 1);
      reg(R_A1) = HOLD_TARGET_FLAG;
      KIT_CALL_NOADDR(1, eboot::actor_flags_set);
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 6, 0, 0);
    } else if (step == 1) {
      KIT_CALL_NOADDR_WITH(3, actor_turn_toward_target, reg(R_S0), TURN_RATE, 0);
      reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
      reg(R_A1) = 0;
      freg(12) = 16.0f;
      KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
      if (reg(R_V0) == 1) {
        set_step(reg(R_S0), 2);
        KIT_CALL_NOADDR_WITH(5, actor_set_motion, reg(R_S0), 7, 10, 0);
      }
    } else if (step == 2) {
      KIT_CALL_NOADDR_WITH(6, actor_turn_toward_target, reg(R_S0), TURN_RATE, 0);
      if (layer_ended(reg(R_S0))) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = HOLD_TARGET_FLAG;
        KIT_CALL_NOADDR(7, eboot::actor_flags_clear);
        set_step(reg(R_S0), 3);
        KIT_CALL_NOADDR_WITH(8, fam2_enter_action_0_1, reg(R_S0));
      }
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09b106a0 fam2_group2_run_action: a0 = actor. The game's table picks the case entry for the
// action (a1 = the table's address); each case calls its handler, some with a variant in a1, and
// returns through 0x09b107dc.
constexpr kit::frame_layout FAM2_GROUP2_RUN_ACTION_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_ENTRIES(fam2_group2_run_action, inner(0x09b106d4), inner(0x09b106e4), inner(0x09b106f4), inner(0x09b10704),
            inner(0x09b10714), inner(0x09b10724), inner(0x09b10734), inner(0x09b10744), inner(0x09b10754),
            inner(0x09b10764), inner(0x09b10774), inner(0x09b10784), inner(0x09b10794), inner(0x09b107a4),
            inner(0x09b107b4), inner(0x09b107c4), inner(0x09b107d4), inner(0x09b107dc), inner(0x09b107e0));
KIT_BODY(fam2_group2_run_action) {
  KIT_BEGIN(fam2_group2_run_action);
  KIT_FRAME_OPEN(FAM2_GROUP2_RUN_ACTION_FRAME);
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (action >= GROUP2_COUNT) {
      KIT_FRAME_RELOAD_RA();
      goto out;
    }
    reg(R_A1) = GROUP2_CASES;
    KIT_JUMP(psp_load_u32(GROUP2_CASES + 4 * action));
  }
#define FAM2_CASE(CASE, N, HANDLER) \
  KIT_LABEL(CASE);                  \
  KIT_CALL_NOADDR(N, HANDLER);      \
  goto done
#define FAM2_CASE_WITH(CASE, N, HANDLER, VARIANT) \
  KIT_LABEL(CASE);                                \
  reg(R_A1) = (VARIANT);                          \
  KIT_CALL_NOADDR(N, HANDLER);                    \
  goto done
  FAM2_CASE_WITH(0x09b106d4, 1, fam2_curve_flight_motion2, 0);
  FAM2_CASE_WITH(0x09b106e4, 2, fam2_curve_flight_motion3, 0);
  FAM2_CASE_WITH(0x09b106f4, 3, fam2_take_off_and_land, 0);
  FAM2_CASE(0x09b10704, 4, fam2_hover);
  FAM2_CASE(0x09b10714, 5, fam2_take_off_to_hover);
  FAM2_CASE(0x09b10724, 6, fam2_fly_to_target_point);
  FAM2_CASE(0x09b10734, 7, fam2_descend_and_land);
  FAM2_CASE_WITH(0x09b10744, 8, fam2_curve_flight_motion3, 1);
  FAM2_CASE(0x09b10754, 9, fam2_act_dash_once);
  FAM2_CASE(0x09b10764, 10, fam2_act_drift_turning);
  FAM2_CASE(0x09b10774, 11, fam2_act_dash_repeat);
  FAM2_CASE(0x09b10784, 12, fam2_fly_to_target_point);
  FAM2_CASE(0x09b10794, 13, fam2_act_turn_to_point);
  FAM2_CASE_WITH(0x09b107a4, 14, fam2_act_match_height, 0);
  FAM2_CASE(0x09b107b4, 15, fam2_act_wait_tally);
  FAM2_CASE(0x09b107c4, 16, fam2_act_descend_fade_in);
#undef FAM2_CASE
#undef FAM2_CASE_WITH
  KIT_LABEL(0x09b107d4);
  reg(R_A1) = 1;
  KIT_CALL(0x09b107d4, fam2_act_match_height);  // returns into 0x09b107dc
done:
  KIT_FRAME_RELOAD_RA();
out:
  KIT_LABEL(0x09b107e0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
