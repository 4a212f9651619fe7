// The em40 group-1 actions: the turning actions (a motion with the smoothed turn or the step
// timer, or the actor core's turn with motions), the turn-and-motion actions and the leap on the
// velocity curves. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game/em40/monster/em40_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em40/globals.h"

namespace game::em40 {

using kit::reg;
using forms::step_of;
using forms::set_step;

namespace {

constexpr u32 TURNING_FLAG = 0x20000;
constexpr u32 FACE_STEP = 512;
constexpr f32 LEAP_CURVE_FRAME = 94.0f;
constexpr f32 FALL_HEIGHT = 372.0f;
constexpr u32 LANDING_CAMERA_KIND = 2;

f32 height(u32 actor) { return psp_load_float(actor + GAME_ACTOR_POSITION_Y); }
f32 ground(u32 actor) { return psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT); }

}  // namespace

// Turn or wait: MOTION, then the smoothed turn while the turn flag is set, else the step timer,
// until one of them is done; then the finish.
#define EM40_TURN_WAIT_ACTION(F, MOTION)                                                            \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);                                            \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                            \
    if (step_of(reg(R_S0)) == 0) {                                                                  \
      forms::begin_action(reg(R_S0));                                                               \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), MOTION, 0, 0); \
    } else if (step_of(reg(R_S0)) == 1) {                                                           \
      if (forms::turn_flag(reg(R_S0))) {                                                            \
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_approach_step, ::kit::reg(R_S0), 64, 1);   \
        if ((reg(R_V0) & 0xFF) == 1) {                                                              \
          set_step(reg(R_S0), 2);                                                                   \
          KIT_CALL_NOADDR_WITH(3, em40_action_finish_a, ::kit::reg(R_S0));                          \
        }                                                                                           \
      } else if (forms::count_down(reg(R_S0))) {                                                    \
        set_step(reg(R_S0), 2);                                                                     \
        KIT_CALL_NOADDR_WITH(4, em40_action_finish_a, ::kit::reg(R_S0));                            \
      }                                                                                             \
    }                                                                                               \
    KIT_FRAME_CLOSE();                                                                              \
    KIT_RETURN();                                                                                   \
    KIT_END();                                                                                      \
  }

// 0x09d1e3d8 em40_turn_wait_action_a: a0 the actor; motion 3.
EM40_TURN_WAIT_ACTION(em40_turn_wait_action_a, 3)
// 0x09d1e4a0 em40_turn_wait_action_b: a0 the actor; motion 110.
EM40_TURN_WAIT_ACTION(em40_turn_wait_action_b, 110)
// 0x09d1e610 em40_turn_wait_action_c: a0 the actor; motion 17.
EM40_TURN_WAIT_ACTION(em40_turn_wait_action_c, 17)
// 0x09d1e780 em40_turn_wait_action_d: a0 the actor; motion 10.
EM40_TURN_WAIT_ACTION(em40_turn_wait_action_d, 10)

// Turn with motion: the actor core's turn toward the target point by the turning record RECORD,
// then the turning flag cleared and the finish.
#define EM40_TURN_MOTION_ACTION(F, RECORD)                               \
  KIT_BODY(F) {                                                          \
    KIT_BEGIN(F);                                                        \
    KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);                 \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                 \
    if (step_of(reg(R_S0)) == 0) {                                       \
      forms::begin_action(reg(R_S0));                                    \
      reg(R_A0) = reg(R_S0);                                             \
      reg(R_A1) = (RECORD);                                              \
      KIT_CALL_NOADDR(1, game_task::actor_turn_motion_start_toward);     \
    } else if (step_of(reg(R_S0)) == 1) {                                \
      reg(R_A0) = reg(R_S0);                                             \
      reg(R_A1) = (RECORD);                                              \
      KIT_CALL_NOADDR(2, game_task::actor_turn_with_motion);             \
      if ((reg(R_V0) & 0xFF) == 1) {                                     \
        set_step(reg(R_S0), 2);                                          \
        reg(R_A0) = reg(R_S0);                                           \
        reg(R_A1) = TURNING_FLAG;                                        \
        KIT_CALL_NOADDR(3, eboot::actor_flags_clear);                    \
        KIT_CALL_NOADDR_WITH(4, em40_action_finish_a, ::kit::reg(R_S0)); \
      }                                                                  \
    }                                                                    \
    KIT_FRAME_CLOSE();                                                   \
    KIT_RETURN();                                                        \
    KIT_END();                                                           \
  }

// 0x09d1e568 em40_turn_motion_action_a: a0 the actor; the first turning record.
EM40_TURN_MOTION_ACTION(em40_turn_motion_action_a, EM40_TURN_RECORD_A)
// 0x09d1e6d8 em40_turn_motion_action_b: a0 the actor; the second turning record.
EM40_TURN_MOTION_ACTION(em40_turn_motion_action_b, EM40_TURN_RECORD_B)

// 0x09d1e848 em40_face_point_action: a0 the actor. Motion 54 aimed at the target point: 512 units
// of turn per call (the goal snapped to within 512) until frame 60 of layer 0, then the end of
// layer 1 finishes.
KIT_BODY(em40_face_point_action) {
  KIT_BEGIN(em40_face_point_action);
  KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    forms::begin_action(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 54, 0, 0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(2, game_task::yaw_between_points);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
  } else if (step_of(reg(R_S0)) == 1) {
    {
      const u32 goal = psp_load_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET);
      const u32 yaw = psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW);
      const u32 d = kit::sub(goal, yaw) & 0xFFFF;
      if ((kit::add(d, FACE_STEP) & 0xFFFF) < 2 * FACE_STEP) {
        psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, goal);
      } else if (d < 0x8000) {
        psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::add(yaw, FACE_STEP) & 0xFFFF);
      } else {
        psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::sub(yaw, FACE_STEP) & 0xFFFF);
      }
    }
    EM40_FRAME_REACHED(3, 60.0f);
    if (reg(R_V0) != 0) set_step(reg(R_S0), 2);
  } else if (step_of(reg(R_S0)) == 2 && forms::layer_ended(reg(R_S0), 1)) {
    set_step(reg(R_S0), 3);
    KIT_CALL_NOADDR_WITH(4, em40_action_finish_a, ::kit::reg(R_S0));
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1e970 em40_turn_wait_motion_action: a0 the actor. Motion 104 with the smoothed turn (or the
// step timer while the turn flag is clear), then motion 101 to its end and the finish.
KIT_BODY(em40_turn_wait_motion_action) {
  KIT_BEGIN(em40_turn_wait_motion_action);
  KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    forms::begin_action(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 104, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    if (forms::turn_flag(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_approach_step, ::kit::reg(R_S0), 64, 1);
      if ((reg(R_V0) & 0xFF) == 1) {
        set_step(reg(R_S0), 2);
        KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 101, 0, 0);
      }
    } else if (forms::count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 101, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2 && forms::layer_ended(reg(R_S0), 0)) {
    set_step(reg(R_S0), 3);
    KIT_CALL_NOADDR_WITH(5, em40_action_finish_a, ::kit::reg(R_S0));
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1eca0 em40_turn_motion_spawn_action: a0 the actor. Motion 110 with the smoothed turn, then
// motion 111 with the owned object spawned as layer 0 passes frame 28, and the finish at its end.
KIT_BODY(em40_turn_motion_spawn_action) {
  KIT_BEGIN(em40_turn_motion_spawn_action);
  KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    forms::begin_action(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 110, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_approach_step, ::kit::reg(R_S0), 64, 1);
    if ((reg(R_V0) & 0xFF) == 1) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 111, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = 28.0f;
    KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);
    if (reg(R_V0) == 1) {
      KIT_CALL_NOADDR_WITH(5, em40_spawn_managed_object, ::kit::reg(R_S0));
    }
    if (forms::layer_ended(reg(R_S0), 0)) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(6, em40_action_finish_a, ::kit::reg(R_S0));
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1ea80 em40_leap_action: a0 the actor. Motion 110 with the smoothed turn, the take-off
// (motion 41 from frame 84, curve state 10), the rise and fall on the curves from frame 94, the
// fall (motion 45, curve state 11) once a curve has ended within 372 of the ground, the landing
// (motion 87, the landing effect and camera request 2) and the finish at the end of the landing
// motion; every call keeps the height at or above the ground.
KIT_BODY(em40_leap_action) {
  KIT_BEGIN(em40_leap_action);
  KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    forms::begin_action(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 110, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_approach_step, ::kit::reg(R_S0), 64, 1);
    if ((reg(R_V0) & 0xFF) == 1) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 41, 4, 84);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 10;
      KIT_CALL_NOADDR(4, em40_curve_state_set);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    EM40_FRAME_REACHED(5, LEAP_CURVE_FRAME);
    if (reg(R_V0) != 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, forms::AIRBORNE);
      KIT_CALL_NOADDR_WITH(6, em40_velocity_curves_step, ::kit::reg(R_S0));
      if ((reg(R_V0) & 0xFF) != 0 && height(reg(R_S0)) <= ground(reg(R_S0)) + FALL_HEIGHT) {
        set_step(reg(R_S0), 3);
        KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 45, 0, 0);
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = 11;
        KIT_CALL_NOADDR(8, em40_curve_state_set);
      }
    }
  } else if (step_of(reg(R_S0)) == 3) {
    KIT_CALL_NOADDR_WITH(9, em40_velocity_curves_step, ::kit::reg(R_S0));
    if (height(reg(R_S0)) <= ground(reg(R_S0))) {
      set_step(reg(R_S0), 4);
      KIT_CALL_NOADDR_WITH(10, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 87, 0, 0);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, ground(reg(R_S0)));
      KIT_CALL_NOADDR_WITH(11, em40_landing_effect, ::kit::reg(R_S0));
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = LANDING_CAMERA_KIND;
      reg(R_A2) = reg(R_S0);
      KIT_CALL_NOADDR(12, eboot::camera_shake_from_actor);
    }
  } else if (step_of(reg(R_S0)) == 4 && forms::layer_ended(reg(R_S0), 0)) {
    set_step(reg(R_S0), 5);
    KIT_CALL_NOADDR_WITH(13, em40_action_finish_a, ::kit::reg(R_S0));
  }
  forms::floor_clamp(reg(R_S0));
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em40
