// The turning step routines of action group 1: a turn at a fixed rate toward the point +1488,
// and the smoothed turns toward the actor's target with motions 9, 10 and 11 (the last one
// spawning a task object for actors of kind 69).
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_targets/actor_turn_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

using action_step::advance_step;
using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;

constexpr u32 TURN_STEP_MAX = 256;    // yaw units per call of the fixed-rate turn
constexpr u32 MOTION_TURN = 9;
constexpr u32 MOTION_TURN_CLOSING_A = 10;
constexpr u32 MOTION_TURN_CLOSING_B = 11;

// One call of the fixed-rate turn toward the yaw +1124: at most 256 units the shorter way round,
// added to the whole yaw word (not wrapped to 16 bits). True when the step taken was below 256.
bool turn_step(u32 actor) {
  const u32 yaw = psp_load_u32(actor + GAME_ACTOR_YAW);
  const u32 d = kit::sub(psp_load_u32(actor + GAME_ACTOR_TURN_GOAL), yaw) & 0xFFFF;
  const u32 m = d < HALF_TURN ? d : kit::neg(d) & 0xFFFF;
  const u32 r = m < TURN_STEP_MAX ? m : TURN_STEP_MAX;
  psp_store_u32(actor + GAME_ACTOR_YAW, d < HALF_TURN ? kit::add(yaw, r) : kit::sub(yaw, r));
  return r < TURN_STEP_MAX;
}

}  // namespace

// The frame of these routines (the guest gives none) is the step frame: 16 bytes, ra at +12, s0
// (the actor) at +0.

// 0x09adc050 actor_subaction_turn_to_point: a0 = actor. Step 0 takes the yaw toward the point
// +1488 as the goal and starts motion 9; step 1 turns toward it until the turn is done.
KIT_BODY(actor_subaction_turn_to_point) {
  KIT_BEGIN(actor_subaction_turn_to_point);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S0) + GAME_ACTOR_POSITION;
    reg(R_A2) = reg(R_S0) + GAME_ACTOR_TARGET_POINT;
    KIT_CALL_NOADDR(1, yaw_between_points);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_TURN_GOAL, reg(R_V0) & 0xFFFF);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion_with_layer1, kit::reg(R_S0), MOTION_TURN, 0, 0);
  } else if (step_of(reg(R_S0)) == 1 && turn_step(reg(R_S0))) {
    advance_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, actor_enter_action_0_1, kit::reg(R_S0));
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09adc150 actor_subaction_turn_motion9: a0 = actor. Motion 9 while the smoothed turn runs;
// back to action (0, 1) when it is over.
KIT_BODY(actor_subaction_turn_motion9) {
  KIT_BEGIN(actor_subaction_turn_motion9);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion_with_layer1, kit::reg(R_S0), MOTION_TURN, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    KIT_CALL_NOADDR_WITH(2, actor_approach_step, kit::reg(R_S0), SMOOTH_TURN_MAX, 0);
    if ((reg(R_V0) & 0xFF) == 1) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(3, actor_enter_action_0_1, kit::reg(R_S0));
    }
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09adc1d8 actor_subaction_turn_motion10: a0 = actor.
TURN_WITH_CLOSING_BODY(actor_subaction_turn_motion10, MOTION_TURN_CLOSING_A, false, false)
// 0x09adc2b0 actor_subaction_turn_motion11: a0 = actor.
TURN_WITH_CLOSING_BODY(actor_subaction_turn_motion11, MOTION_TURN_CLOSING_B, true, false)

}  // namespace game::game_task
