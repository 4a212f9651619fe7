// The em75 single-motion and timed-loop actions of group routine 0x09D34F08: one motion to its
// end and the common finish, or an opening motion, a loop motion held for a number of updates
// and a closing motion. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em75.h"

#include "game/em75/monster/step_forms.h"
#include "game_records/eboot/game_actor.h"

namespace game::em75 {

using kit::reg;
using steps::set_step;
using steps::step_of;

namespace {

constexpr u32 KIND_88 = 88;
constexpr u32 HOLD = 120, HOLD_88 = 240, HOLD_EMITTING = 180;
constexpr u32 EMITTING_VARIANT = 1;

}  // namespace

// A single motion: MOTION to its end, then the finish.
#define EM75_SINGLE_MOTION(F, MOTION)                                       \
  KIT_BODY(F) {                                                             \
    KIT_BEGIN(F);                                                           \
    steps::open_handler();                                                  \
    if (step_of(reg(R_S0)) == 0) {                                          \
      EM75_BEGUN_START(1, MOTION);                                          \
    } else if (step_of(reg(R_S0)) == 1 && steps::played_out(reg(R_S0))) {   \
      set_step(reg(R_S0), 2);                                               \
      KIT_CALL_NOADDR_WITH(2, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);                               \
    }                                                                       \
    steps::close_handler();                                                 \
    KIT_RETURN();                                                           \
    KIT_END();                                                              \
  }

// 0x09d2f5c8 em75_action_play_motion_60: a0 the actor; motion 60.
EM75_SINGLE_MOTION(em75_action_play_motion_60, 60)
// 0x09d2f668 em75_action_play_motion_61: a0 the actor; motion 61.
EM75_SINGLE_MOTION(em75_action_play_motion_61, 61)
// 0x09d2f708 em75_action_play_motion_63: a0 the actor; motion 63.
EM75_SINGLE_MOTION(em75_action_play_motion_63, 63)
// 0x09d2f7a8 em75_action_play_motion_64: a0 the actor; motion 64.
EM75_SINGLE_MOTION(em75_action_play_motion_64, 64)
// 0x09d2fd38 em75_action_play_motion_66: a0 the actor; motion 66.
EM75_SINGLE_MOTION(em75_action_play_motion_66, 66)
// 0x09d30010 em75_action_play_motion_61_b: a0 the actor; motion 61 (a second entry alike).
EM75_SINGLE_MOTION(em75_action_play_motion_61_b, 61)

// A timed loop: OPEN to its end, LOOP held 120 updates (240 for kind 88; VARIANT_HOLD: variant 1
// in s1 emits an object and sound and holds 180), CLOSE to its end, the finish, and the action
// pair noted as the last one.
#define EM75_TIMED_LOOP(F, OPEN, LOOP, CLOSE, VARIANT_HOLD)                                        \
  KIT_BODY(F) {                                                                                    \
    KIT_BEGIN(F);                                                                                  \
    steps::open_handler(VARIANT_HOLD);                                                             \
    if (step_of(reg(R_S0)) == 0) {                                                                 \
      EM75_BEGUN_START(1, OPEN);                                                                   \
    } else if (step_of(reg(R_S0)) == 1) {                                                          \
      if (steps::played_out(reg(R_S0))) {                                                          \
        set_step(reg(R_S0), 2);                                                                    \
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER,                                           \
                      steps::kind_of(reg(R_S0)) == KIND_88 ? HOLD_88 : HOLD);                      \
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), LOOP, 0, 0); \
        if (VARIANT_HOLD && reg(R_S1) == EMITTING_VARIANT) {                                       \
          reg(R_A0) = reg(R_S0);                                                                   \
          reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);                                    \
          reg(R_A2) = 0;                                                                           \
          KIT_CALL_NOADDR(3, game_task::actor_emit_object_and_sound);                              \
          psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, HOLD_EMITTING);                         \
        }                                                                                          \
      }                                                                                            \
    } else if (step_of(reg(R_S0)) == 2) {                                                          \
      if (steps::count_down(reg(R_S0))) {                                                          \
        set_step(reg(R_S0), 3);                                                                    \
        KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), CLOSE, 0,   \
                             0);                                                                   \
      }                                                                                            \
    } else if (step_of(reg(R_S0)) == 3 && steps::played_out(reg(R_S0))) {                          \
      set_step(reg(R_S0), 4);                                                                      \
      KIT_CALL_NOADDR_WITH(5, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);                               \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET));     \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER)); \
    }                                                                                              \
    steps::close_handler(VARIANT_HOLD);                                                            \
    KIT_RETURN();                                                                                  \
    KIT_END();                                                                                     \
  }

// 0x09d2fa78 em75_action_timed_loop_a: a0 the actor, a1 the variant (kept in s1); motions 69,
// 70 and 71.
EM75_TIMED_LOOP(em75_action_timed_loop_a, 69, 70, 71, true)
// 0x09d2fbf0 em75_action_timed_loop_b: a0 the actor; motions 74, 75 and 72.
EM75_TIMED_LOOP(em75_action_timed_loop_b, 74, 75, 72, false)

}  // namespace game::em75
