// The em17 turn and single-motion actions: one motion to its end (36, 109, 112, 36 with flag bit
// 1 set), some after the stepwise turn to the target, and the spin of two runs of motion 42/43 on
// layer 1. Each runs once per update from the action run with the monster in a0. Main thread only,
// while the em17 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game/em17/monster/em17_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em17 {
namespace {

using kit::reg;
using namespace steps;

void set_flag_bit1(u32 m) {
  psp_store_u32(m + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(m + GAME_ACTOR_COLLISION_FLAGS) | MOTION_STARTING);
}
void monster_arg(u32 m) { reg(R_A0) = m; }

}  // namespace

// The end of the action: the step raised by one, then the ground action.
#define EM17_END_OF_ACTION(N)  \
  next_step(reg(R_S0));        \
  monster_arg(reg(R_S0));      \
  KIT_CALL_NOADDR(N, em17_end_action)

// 0x09d22788 em17_action_turn_then_motion_36: a0 the monster. The turn, then motion 36 to its end.
KIT_BODY(em17_action_turn_then_motion_36) {
  KIT_BEGIN(em17_action_turn_then_motion_36);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    target_turn_args(reg(R_S0));
    KIT_CALL_NOADDR(1, game_task::actor_turn_to_target_step);
    if (reg(R_V0) != 0) {
      set_step(reg(R_S0), 1);
      set_stance(reg(R_S0), 0);
      clear_motion_starting(reg(R_S0));
      motion_args(reg(R_S0), 36);
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 1) {
    if (layer_ended(reg(R_S0))) {
      EM17_END_OF_ACTION(3);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d23518 em17_action_turn_then_motion_109: a0 the monster. The turn from the first update on,
// then motion 109 to its end.
KIT_BODY(em17_action_turn_then_motion_109) {
  KIT_BEGIN(em17_action_turn_then_motion_109);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_stance(reg(R_S0), 0);
  }
  if (step_of(reg(R_S0)) == 1) {
    target_turn_args(reg(R_S0));
    KIT_CALL_NOADDR(1, game_task::actor_turn_to_target_step);
    if (reg(R_V0) != 0) {
      set_step(reg(R_S0), 2);
      clear_motion_starting(reg(R_S0));
      motion_args(reg(R_S0), 109);
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (layer_ended(reg(R_S0))) {
      clear_motion_starting(reg(R_S0));
      EM17_END_OF_ACTION(3);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// One motion with flag bit 1 set (SET_BIT) or cleared while it plays, then the end; bit 1 is
// cleared once the motion has ended.
#define EM17_SINGLE_MOTION(F, MOTION, SET_BIT)                \
  KIT_BODY(F) {                                               \
    KIT_BEGIN(F);                                             \
    KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);          \
    kit::reg(R_S0) = kit::reg(R_A0);                          \
    if (step_of(reg(R_S0)) == 0) {                            \
      set_step(reg(R_S0), 1);                                 \
      set_stance(reg(R_S0), 0);                               \
      if (SET_BIT) {                                          \
        set_flag_bit1(reg(R_S0));                             \
      } else {                                                \
        clear_motion_starting(reg(R_S0));                     \
      }                                                       \
      motion_args(reg(R_S0), (MOTION));                       \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);        \
    } else if (step_of(reg(R_S0)) == 1) {                     \
      if (layer_ended(reg(R_S0))) {                           \
        clear_motion_starting(reg(R_S0));                     \
        EM17_END_OF_ACTION(2);                                \
      }                                                       \
    }                                                         \
    KIT_FRAME_RETURN();                                       \
    KIT_END();                                                \
  }

// 0x09d22b70 em17_action_motion_36_flagged: a0 the monster. Motion 36 with flag bit 1 set.
EM17_SINGLE_MOTION(em17_action_motion_36_flagged, 36, true)

// 0x09d235f8 em17_action_motion_112: a0 the monster. Motion 112.
EM17_SINGLE_MOTION(em17_action_motion_112, 112, false)

// 0x09d23398 em17_action_spin_42_43: a0 the monster. Two runs of motion 42 (kind 22) or 43 on
// layer 1 while the yaw word moves 512 per update.
KIT_BODY(em17_action_spin_42_43) {
  KIT_BEGIN(em17_action_spin_42_43);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_stance(reg(R_S0), 0);
    clear_motion_starting(reg(R_S0));
    motion_args(reg(R_S0), spin_motion(reg(R_S0)));
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    monster_arg(reg(R_S0));
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, eboot::actor_layer_motion_timer_update);
  } else if (step_of(reg(R_S0)) == 1) {
    spin_yaw(reg(R_S0));
    if (layer_ended(reg(R_S0), 1)) {
      set_step(reg(R_S0), 2);
      motion_args(reg(R_S0), spin_motion(reg(R_S0)));
      KIT_CALL_NOADDR(3, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    spin_yaw(reg(R_S0));
    if (layer_ended(reg(R_S0), 1)) {
      EM17_END_OF_ACTION(4);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
