// The em75 hand-over actions after one or two motions: two counted loops of motion 96, motion 98
// at two entries, four timed holds (one with a class-0x18 object, one with the sound level, one
// with the kind's behaviour call, one switching motions at frame 52) and a timed loop of motion
// 70, each ending in one fixed follow-up request that the last step repeats while +1755 is set.
// Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em75.h"

#include "game/em75/monster/step_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em75 {

using kit::reg;
using steps::set_step;
using steps::step_of;

namespace {

constexpr u32 PLAYING_MARK = 2;  // +1206 while motion 98 plays
constexpr u32 HOLD_88 = 300;
constexpr u32 OPENING_FLAG = 0x20000;
constexpr u32 SWITCH_BLEND = 12;

}  // namespace

// spawn_class18(s0, 1, 35, n, 150.0, 3.0) with n = end frame / 2 + the action timer, truncated.
#define EM75_CLASS18_FOR_THE_HOLD(N)                                                              \
  reg(R_A0) = reg(R_S0);                                                                          \
  reg(R_A1) = 1;                                                                                  \
  reg(R_A2) = 35;                                                                                 \
  reg(R_A3) = kit::trunc_w(psp_load_float(reg(R_S0) + GAME_ACTOR_LAYER0_END) / 2.0f +             \
                           static_cast<f32>(kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)))); \
  guest_regs.f[12] = 150.0f;                                                                      \
  guest_regs.f[13] = 3.0f;                                                                        \
  KIT_CALL_NOADDR(N, game_sub::spawn_class18)

// 0x09d30678 em75_action_counted_motion_loop_b: a0 the actor; restarts motion 96 also in step 2.
EM75_COUNTED_LOOP_96(em75_action_counted_motion_loop_b, true)
// 0x09d30c48 em75_action_counted_motion_loop_c: a0 the actor; step 2 only repeats the request.
EM75_COUNTED_LOOP_96(em75_action_counted_motion_loop_c, false)

// Motion 98 to its end with +1206 at 2 meanwhile, then the slot triple, +1206 cleared and (4,
// 13) in mode 3.
#define EM75_HAND_OVER_AFTER_98(F)                                                              \
  KIT_BODY(F) {                                                                                 \
    KIT_BEGIN(F);                                                                               \
    steps::open_handler();                                                                      \
    steps::mark_special(reg(R_S0));                                                             \
    if (step_of(reg(R_S0)) == 0) {                                                              \
      steps::start_fields(reg(R_S0));                                                           \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 98, 0, 0); \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, PLAYING_MARK);                           \
    } else if (step_of(reg(R_S0)) == 1) {                                                       \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, PLAYING_MARK);                           \
      if (steps::played_out(reg(R_S0))) {                                                       \
        set_step(reg(R_S0), 2);                                                                 \
        KIT_CALL_NOADDR_WITH(2, game_task::actor_set_slot_triple, ::kit::reg(R_S0));            \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);                                    \
        EM75_REQUEST(3, 4, 13, 3);                                                              \
      }                                                                                         \
    } else {                                                                                    \
      EM75_HANDOVER_REPEAT(4, 4, 13, 3);                                                        \
    }                                                                                           \
    steps::close_handler();                                                                     \
    KIT_RETURN();                                                                               \
    KIT_END();                                                                                  \
  }

// 0x09d307a0 em75_action_hand_over_after_motion_98: a0 the actor.
EM75_HAND_OVER_AFTER_98(em75_action_hand_over_after_motion_98)
// 0x09d30898 em75_action_hand_over_after_motion_98_b: a0 the actor; the same steps.
EM75_HAND_OVER_AFTER_98(em75_action_hand_over_after_motion_98_b)

// 0x09d30b20 em75_action_timed_hold_c: a0 the actor. Motion 97 (begun after it) with a
// class-0x18 object, held for the action timer, then the slot triple and (4, 22) in mode 3.
KIT_BODY(em75_action_timed_hold_c) {
  KIT_BEGIN(em75_action_timed_hold_c);
  steps::open_handler();
  steps::mark_special(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    steps::ground(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 97, 0, 0);
    KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, ::kit::reg(R_S0));
    steps::mark_frame(reg(R_S0));
    EM75_CLASS18_FOR_THE_HOLD(3);
  } else if (step_of(reg(R_S0)) == 1) {
    if (steps::count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(4, game_task::actor_set_slot_triple, ::kit::reg(R_S0));
      EM75_REQUEST(5, 4, 22, 3);
    }
  } else {
    EM75_HANDOVER_REPEAT(6, 4, 22, 3);
  }
  steps::close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d30e98 em75_action_timed_hold_d: a0 the actor. Motion 88 (begun before it) held 300
// updates with the sound manager's level byte cleared at the start, then (4, 25) in mode 4.
KIT_BODY(em75_action_timed_hold_d) {
  KIT_BEGIN(em75_action_timed_hold_d);
  steps::open_handler();
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 88, 0, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, HOLD_88);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    KIT_CALL_NOADDR(3, eboot::sound_param_curve_flag_clear);
  } else if (step_of(reg(R_S0)) == 1) {
    if (steps::count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      EM75_REQUEST(4, 4, 25, 4);
    }
  } else {
    EM75_HANDOVER_REPEAT(5, 4, 25, 4);
  }
  steps::close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d30ff0 em75_action_timed_hold_e: a0 the actor. Motion 88 (begun, bit 1 of +1040 cleared,
// posture untouched) held for the action timer, then (4, 27) in mode 4; +975 marked 4 first and
// the kind's behaviour call last on every call.
KIT_BODY(em75_action_timed_hold_e) {
  KIT_BEGIN(em75_action_timed_hold_e);
  steps::open_handler();
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_byte_975, ::kit::reg(R_S0), 4);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, ::kit::reg(R_S0));
    steps::clear_flag_bit_1(reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 88, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    if (steps::count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      EM75_REQUEST(4, 4, 27, 4);
    }
  } else {
    EM75_HANDOVER_REPEAT(5, 4, 27, 4);
  }
  KIT_CALL_NOADDR_WITH(6, ::game::game_task::kind_scaled_behaviour_call, ::kit::reg(R_S0), 2);
  steps::close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d30990 em75_action_timed_loop_c: a0 the actor. Motion 69 with a class-0x18 object, motion
// 70 held for the action timer, motion 71 to its end, then (0, 23) in mode 4.
KIT_BODY(em75_action_timed_loop_c) {
  KIT_BEGIN(em75_action_timed_loop_c);
  steps::open_handler();
  if (step_of(reg(R_S0)) == 0) {
    EM75_BEGUN_START(1, 69);
    EM75_CLASS18_FOR_THE_HOLD(2);
  } else if (step_of(reg(R_S0)) == 1) {
    if (steps::played_out(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 70, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (steps::count_down(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 71, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (steps::played_out(reg(R_S0))) {
      set_step(reg(R_S0), 4);
      EM75_REQUEST(5, 0, 23, 4);
    }
  } else if (step_of(reg(R_S0)) == 4 && steps::handing_over(reg(R_S0))) {
    EM75_REQUEST(6, 0, 23, 4);
  }
  steps::close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d30d48 em75_action_timed_hold_f: a0 the actor. Motion 60 with flag 0x20000 set until
// frame 52, then motion 76 (blend 12) held for the action timer, then (0, 24) in mode 4; +1522
// := 5 first on every call.
KIT_BODY(em75_action_timed_hold_f) {
  KIT_BEGIN(em75_action_timed_hold_f);
  steps::open_handler();
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_1522_to_5, ::kit::reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    EM75_BEGUN_START(2, 60);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = OPENING_FLAG;
    KIT_CALL_NOADDR(3, eboot::actor_flags_set);
  } else if (step_of(reg(R_S0)) == 1) {
    EM75_FRAME_REACHED(4, 52.0f);
    if (reg(R_V0) != 0) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 76,
                           SWITCH_BLEND, 0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = OPENING_FLAG;
      KIT_CALL_NOADDR(6, eboot::actor_flags_clear);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (steps::count_down(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      EM75_REQUEST(7, 0, 24, 4);
    }
  } else if (step_of(reg(R_S0)) == 3 && steps::handing_over(reg(R_S0))) {
    EM75_REQUEST(8, 0, 24, 4);
  }
  steps::close_handler();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em75
