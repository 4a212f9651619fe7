// The em75 single-motion actions with their own start writes, the hold of motion 56 before
// motion 58, and the plain entry into the side leap. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em75.h"

#include "game/em75/monster/step_forms.h"
#include "game_records/eboot/game_actor.h"

namespace game::em75 {

using kit::reg;
using steps::set_step;
using steps::step_of;

namespace {

constexpr u32 KIND_76 = 76;
constexpr u32 HOLD_56 = 300;


}  // namespace

// One motion: step 1 and START (the handler's own writes), MOTION, then at its end END (the step
// write, or none) and the finish.
#define EM75_OWN_START_MOTION(F, START, MOTION, END)                                                \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    steps::open_handler();                                                                          \
    if (step_of(reg(R_S0)) == 0) {                                                                  \
      set_step(reg(R_S0), 1);                                                                       \
      START;                                                                                        \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), MOTION, 0, 0); \
    } else if (step_of(reg(R_S0)) == 1 && steps::played_out(reg(R_S0))) {                           \
      END;                                                                                          \
      KIT_CALL_NOADDR_WITH(3, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);                               \
    }                                                                                               \
    steps::close_handler();                                                                         \
    KIT_RETURN();                                                                                   \
    KIT_END();                                                                                      \
  }

#define EM75_BEGIN_ACTION KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, ::kit::reg(R_S0))

// 0x09d30508 em75_action_play_motion_83: a0 the actor; motion 83, begun, posture and flags
// untouched; the finish from step 1 on every call while layer 0 is played out.
EM75_OWN_START_MOTION(em75_action_play_motion_83, EM75_BEGIN_ACTION, 83, (void)0)
// 0x09d30f78 em75_action_play_motion_89: a0 the actor; motion 89 on the ground, not begun.
EM75_OWN_START_MOTION(em75_action_play_motion_89, steps::ground(reg(R_S0)), 89, set_step(reg(R_S0), 2))
// 0x09d310e8 em75_action_play_motion_89_b: a0 the actor; motion 89 on the ground, begun.
EM75_OWN_START_MOTION(em75_action_play_motion_89_b, steps::ground(reg(R_S0)); EM75_BEGIN_ACTION, 89,
                      set_step(reg(R_S0), 2))
// 0x09d31188 em75_action_play_motion_61_c: a0 the actor; motion 61 after the standard start,
// begun.
EM75_OWN_START_MOTION(em75_action_play_motion_61_c, steps::start_fields(reg(R_S0)); EM75_BEGIN_ACTION, 61,
                      set_step(reg(R_S0), 2))

// 0x09d30588 em75_action_hold_56_then_58: a0 the actor. Motion 56 held 300 updates (kind 76
// emits an object and a sound at the start), then motion 58 to its end and the finish.
KIT_BODY(em75_action_hold_56_then_58) {
  KIT_BEGIN(em75_action_hold_56_then_58);
  steps::open_handler();
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    EM75_BEGIN_ACTION;
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 56, 0, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, HOLD_56);
    if (steps::kind_of(reg(R_S0)) == KIND_76) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(3, game_task::actor_emit_object_and_sound);
    }
  } else if (step_of(reg(R_S0)) == 1) {
    if (steps::count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 58, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2 && steps::played_out(reg(R_S0))) {
    set_step(reg(R_S0), 3);
    KIT_CALL_NOADDR_WITH(5, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
  }
  steps::close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d31178 em75_action_block_d_plain: a0 the actor; the side leap with a1 = 0 and a2 = 0,
// entered by a jump.
KIT_BODY(em75_action_block_d_plain) {
  KIT_ENTER(em75_action_block_d_plain);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_TAIL(em75_side_leap_action);
}

}  // namespace game::em75
