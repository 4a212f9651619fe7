// The em40 group-3 actions that move before or around their main motion: the turning approach
// before motion 91 with the overlay's task object, the jump of motion 41 on the velocity curves,
// and motion 111 with the class-0x40 object at frame 28. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game/em40/monster/em40_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em40 {

using kit::reg;
using forms::step_of;
using forms::set_step;

namespace {

constexpr f32 NEAR_ENOUGH = 500.0f;
constexpr u32 TASK_PARAMETER = 36;
constexpr f32 FALL_HEIGHT = 372.0f;

f32 height(u32 a) { return psp_load_float(a + GAME_ACTOR_POSITION_Y); }
f32 ground(u32 a) { return psp_load_float(a + GAME_ACTOR_GROUND_HEIGHT); }

}  // namespace

// 0x09d214a0 em40_approach_motion_91: a0 the actor. Motion 17 with the smoothed turn (ending early
// within 500 of the target) while the step timer runs down, then motion 91 with the overlay's task
// object, and the finish at its end.
KIT_BODY(em40_approach_motion_91) {
  KIT_BEGIN(em40_approach_motion_91);
  KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    forms::begin_action(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 17, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    if (forms::turn_flag(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_approach_step, ::kit::reg(R_S0), 64, 1);
      if (psp_load_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT) <= NEAR_ENOUGH) {
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 1);
      }
    }
    if (forms::count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 91, 0, 0);
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = TASK_PARAMETER;
      KIT_CALL_NOADDR(4, game_task::spawn_task_object_em40);
    }
  } else if (step_of(reg(R_S0)) == 2 && forms::layer_ended(reg(R_S0), 0)) {
    set_step(reg(R_S0), 3);
    KIT_CALL_NOADDR_WITH(5, em40_action_finish_a, ::kit::reg(R_S0));
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d223c0 em40_jump_action_41: a0 the actor. Motion 41 on curve state 10 from frame 94, the fall
// (motion 45, curve state 11) once a curve has ended within 372 of the ground, the landing (motion
// 87, the landing effect and camera request 2) and the finish; every call keeps the height at or
// above the ground.
KIT_BODY(em40_jump_action_41) {
  KIT_BEGIN(em40_jump_action_41);
  KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    forms::begin_action(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 41, 0, 0);
    KIT_CALL_NOADDR_WITH(2, em40_curve_state_set, reg(R_S0), 10);
  } else if (step_of(reg(R_S0)) == 1) {
    EM40_FRAME_REACHED(3, 94.0f);
    if (reg(R_V0) != 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, forms::AIRBORNE);
      KIT_CALL_NOADDR_WITH(4, em40_velocity_curves_step, ::kit::reg(R_S0));
      if ((reg(R_V0) & 0xFF) != 0 && height(reg(R_S0)) <= ground(reg(R_S0)) + FALL_HEIGHT) {
        set_step(reg(R_S0), 2);
        KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 45, 0, 0);
        KIT_CALL_NOADDR_WITH(6, em40_curve_state_set, reg(R_S0), 11);
      }
    }
  } else if (step_of(reg(R_S0)) == 2) {
    KIT_CALL_NOADDR_WITH(7, em40_velocity_curves_step, ::kit::reg(R_S0));
    if (height(reg(R_S0)) <= ground(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(8, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 87, 0, 0);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, ground(reg(R_S0)));
      KIT_CALL_NOADDR_WITH(9, em40_landing_effect, ::kit::reg(R_S0));
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = 2;
      reg(R_A2) = reg(R_S0);
      KIT_CALL_NOADDR(10, eboot::camera_shake_from_actor);
    }
  } else if (step_of(reg(R_S0)) == 3 && forms::layer_ended(reg(R_S0), 0)) {
    set_step(reg(R_S0), 4);
    KIT_CALL_NOADDR_WITH(11, em40_action_finish_a, ::kit::reg(R_S0));
  }
  forms::floor_clamp(reg(R_S0));
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d23a58 em40_motion111_spawn_20: a0 the actor. Motion 111 where the actor stands, the
// class-0x40 object as frame 28 is crossed, and the finish at its end.
KIT_BODY(em40_motion111_spawn_20) {
  KIT_BEGIN(em40_motion111_spawn_20);
  KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    forms::begin_action(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 111, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = 28.0f;
    KIT_CALL_NOADDR(2, eboot::animation_frame_window_test);
    if (reg(R_V0) == 1) {
      KIT_CALL_NOADDR_WITH(3, em40_spawn_managed_object, ::kit::reg(R_S0));
    }
    if (forms::layer_ended(reg(R_S0), 0)) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(4, em40_action_finish_a, ::kit::reg(R_S0));
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em40
