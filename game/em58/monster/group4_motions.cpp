// The em58 monster's group-4 single-motion actions: one motion from start to end, then the
// hand-over to group 2 or group 0, or a fixed next action requested with mode 4.
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"

#include "kit_gen/em58.h"
#include "kit_gen/game_task.h"

#include "game/em58/monster/em58_action_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em58 {

using kit::reg;
using namespace steps;

// Step 0 of every member: advance, clear the collision bit, the stance, the motion, then
// actor_begin_action; RESTANCE sets the stance again between the motion and the begin.
#define EM58_G4_START(STANCE, MOTION, RESTANCE)        \
  set_step(reg(R_S0), 1);                              \
  clear_collision_bit(reg(R_S0));                      \
  set_stance(reg(R_S0), STANCE);                       \
  motion_args(reg(R_S0), MOTION);                      \
  KIT_CALL_NOADDR(1, game_task::actor_set_motion);     \
  RESTANCE;                                            \
  reg(R_A0) = reg(R_S0);                               \
  KIT_CALL_NOADDR(2, game_task::actor_begin_action);

// The hand-over by a1 (s1): (2, 0) when it is 0, (0, 1) otherwise.
#define EM58_G4_END_BY_ARG()                    \
  reg(R_A0) = reg(R_S0);                        \
  if (reg(R_S1) == 0) {                         \
    KIT_CALL_NOADDR(3, em58_enter_action_2_0);  \
  } else {                                      \
    KIT_CALL_NOADDR(4, em58_enter_action_0_1);  \
  }

// Members taking a1: frame s0 = monster, s1 = a1. ADVANCE raises the step at the end.
#define EM58_G4_BY_ARG(F, MOTION, PRE_STANCE, RESTANCE, ADVANCE)                 \
  KIT_BODY(F) {                                                                  \
    KIT_BEGIN(F);                                                                \
    KIT_FRAME_OPEN(::game::em58::steps::STEP_FRAME);                             \
    kit::reg(R_S0) = kit::reg(R_A0);                                             \
    kit::reg(R_S1) = kit::reg(R_A1);                                             \
    if (step_of(reg(R_S0)) == 0) {                                               \
      EM58_G4_START(PRE_STANCE, MOTION, RESTANCE)                                \
    } else if (step_of(reg(R_S0)) == 1 && motion_played_out(reg(R_S0))) {        \
      if (ADVANCE) set_step(reg(R_S0), 2);                                       \
      EM58_G4_END_BY_ARG()                                                       \
    }                                                                            \
    KIT_FRAME_RETURN();                                                          \
    KIT_END();                                                                   \
  }

#define EM58_STANCE_BY_ARG (reg(R_S1) == 0 ? STANCE_AIRBORNE : 0)
#define EM58_RESTANCE_BY_ARG set_stance(reg(R_S0), EM58_STANCE_BY_ARG)

// 0x09d1eb70 em58_action_motion60: a0 = monster, a1 = 0 (airborne, then (2, 0)) or else
// (on the ground, then (0, 1)); group-4 actions 2, 9 and 15.
EM58_G4_BY_ARG(em58_action_motion60, 60, EM58_STANCE_BY_ARG, (void)0, true)
// 0x09d1ec30 em58_action_motion61: a0 = monster, a1 as motion 60; hands over on every frame
// after the motion until the action changes. Group-4 actions 3 and 10.
EM58_G4_BY_ARG(em58_action_motion61, 61, STANCE_AIRBORNE, EM58_RESTANCE_BY_ARG, false)
// 0x09d1ecf8 em58_action_motion67: as motion 61 with motion 67; group-4 actions 4, 5, 11, 12.
EM58_G4_BY_ARG(em58_action_motion67, 67, STANCE_AIRBORNE, EM58_RESTANCE_BY_ARG, false)
#undef EM58_G4_BY_ARG
#undef EM58_STANCE_BY_ARG
#undef EM58_RESTANCE_BY_ARG
#undef EM58_G4_END_BY_ARG

// Members without an argument that end by (2, 0): frame s0 = monster.
#define EM58_G4_TO_2_0(F, MOTION)                                             \
  KIT_BODY(F) {                                                               \
    KIT_BEGIN(F);                                                             \
    KIT_FRAME_OPEN(::game::em58::steps::STEP_FRAME);                          \
    kit::reg(R_S0) = kit::reg(R_A0);                                          \
    kit::reg(R_S1) = kit::reg(R_A1);                                          \
    if (step_of(reg(R_S0)) == 0) {                                            \
      EM58_G4_START(STANCE_AIRBORNE, MOTION, (void)0)                         \
    } else if (step_of(reg(R_S0)) == 1 && motion_played_out(reg(R_S0))) {     \
      set_step(reg(R_S0), 2);                                                 \
      reg(R_A0) = reg(R_S0);                                                  \
      KIT_CALL_NOADDR(3, em58_enter_action_2_0);                              \
    }                                                                         \
    KIT_FRAME_RETURN();                                                       \
    KIT_END();                                                                \
  }

// 0x09d1edc0 em58_action_motion64: a0 = monster; group-4 action 6.
EM58_G4_TO_2_0(em58_action_motion64, 64)
// 0x09d1ee58 em58_action_motion64_b: a0 = monster; group-4 action 7.
EM58_G4_TO_2_0(em58_action_motion64_b, 64)
#undef EM58_G4_TO_2_0

// Members that request a fixed next action with mode 4, again each frame of step 2 while the
// monster is controlled here (the request waits for that): frame s0 = monster.
#define EM58_G4_REQUEST(F, STANCE, MOTION, GROUP, ID)                              \
  KIT_BODY(F) {                                                                    \
    KIT_BEGIN(F);                                                                  \
    KIT_FRAME_OPEN(::game::em58::steps::STEP_FRAME);                               \
    kit::reg(R_S0) = kit::reg(R_A0);                                               \
    kit::reg(R_S1) = kit::reg(R_A1);                                               \
    if (step_of(reg(R_S0)) == 0) {                                                 \
      EM58_G4_START(STANCE, MOTION, (void)0)                                       \
    } else if (step_of(reg(R_S0)) == 1) {                                          \
      if (motion_played_out(reg(R_S0))) {                                          \
        set_step(reg(R_S0), 2);                                                    \
        set_change_args(reg(R_S0), GROUP, ID, REPEATED_MODE);                      \
        KIT_CALL_TO_NOADDR(3, change_request_of(reg(R_S0)));                       \
      }                                                                            \
    } else if (step_of(reg(R_S0)) == 2 && controlled(reg(R_S0))) {                 \
      set_change_args(reg(R_S0), GROUP, ID, REPEATED_MODE);                        \
      KIT_CALL_TO_NOADDR(4, change_request_of(reg(R_S0)));                         \
    }                                                                              \
    KIT_FRAME_RETURN();                                                            \
    KIT_END();                                                                     \
  }

// 0x09d1eef0 em58_action_motion62: a0 = monster; on the ground, then (0, 2); group-4 action 8.
EM58_G4_REQUEST(em58_action_motion62, 0, 62, 0, 2)
// 0x09d1efc8 em58_action_motion66: a0 = monster; then (2, 1); group-4 action 13.
EM58_G4_REQUEST(em58_action_motion66, STANCE_AIRBORNE, 66, 2, 1)
#undef EM58_G4_REQUEST
#undef EM58_G4_START

}  // namespace game::em58
