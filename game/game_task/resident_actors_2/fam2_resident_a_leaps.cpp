// ResidentActorA's moves through the air: the plain drop to the floor (2,0), the leap after a
// crouch (3,0) and the leap without it (3,2), which land on the floor height and end in (0,1) or
// (0,3). Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_targets/actor_steps.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;

constexpr u32 AIRBORNE = 2;
constexpr f32 TAKE_OFF_UP = 30.0f, TAKE_OFF_FORWARD = 5.0f, LEAP_GRAVITY = -3.0f, SOFT_GRAVITY = -0.5f;
constexpr f32 LANDING_HEIGHT = 50.0f;
constexpr u32 SPAWN_SUB_KIND = 1;
constexpr u32 CLOSING_NUMBER = 3;  // of set 0, in mode 4, when the landing was not marked

f32 y_of(u32 actor) { return psp_load_float(actor + GAME_ACTOR_POSITION_Y); }
f32 floor_of(u32 actor) { return psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT); }
void on_floor(u32 actor) {
  psp_store_float(actor + GAME_ACTOR_POSITION_Y, floor_of(actor));
  psp_store_u8(actor + GAME_ACTOR_GROUND, 0);
}
// The take-off: (0, 30, 5) turned about the vertical by the yaw, the fourth word kept, and a
// gravity of 3.
void take_off(u32 actor) {
  const f32 a = static_cast<f32>(kit::as_signed(psp_load_u32(actor + GAME_ACTOR_YAW))) * 360.0f * (1.0f / 65536.0f) /
                360.0f * 6.2831855f;
  const f32 s = vec::vsin(a), c = vec::vcos(a);
  const f32 x = 0.0f, z = TAKE_OFF_FORWARD;
  psp_store_float(actor + GAME_ACTOR_VELOCITY, x * c + z * s);
  psp_store_float(actor + GAME_ACTOR_LIFT_A, TAKE_OFF_UP);
  psp_store_float(actor + GAME_ACTOR_FORWARD_SPEED, z * c - x * s);
  psp_store_float(actor + GAME_ACTOR_ACCELERATION, 0.0f);
  psp_store_float(actor + GAME_ACTOR_ACCELERATION_Y, LEAP_GRAVITY);
  psp_store_float(actor + GAME_ACTOR_ACCELERATION_Z, 0.0f);
}

}  // namespace

// The take-off step: airborne, the velocity, motion 22 and task object 5 (calls N0, N1).
#define RESAL_TAKE_OFF(N)                                                   \
  do {                                                                      \
    psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_GROUND, AIRBORNE);             \
    take_off(kit::reg(R_S0));                                               \
    KIT_CALL_NOADDR_WITH(N##0, actor_set_motion, kit::reg(R_S0), 22, 0, 0); \
    kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                 \
    kit::reg(R_A1) = kit::reg(R_S0);                                        \
    kit::reg(R_A2) = SPAWN_SUB_KIND;                                        \
    KIT_CALL_NOADDR(N##1, spawn_task_object_05);                            \
    psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, 0);            \
  } while (0)

// The flight step: the move, then, once the take-off motion has ended within 50 of the floor,
// the landing motion (MARKED when byte +829 is set, else 24 with a soft fall) (calls N0, N1).
#define RESAL_FLIGHT(N, MARKED)                                                                                         \
  do {                                                                                                                  \
    KIT_CALL_NOADDR_WITH(N##0, eboot::actor_motion_integrate, kit::reg(R_S0));                                          \
    if (motion_over(kit::reg(R_S0)) && y_of(kit::reg(R_S0)) - LANDING_HEIGHT <= floor_of(kit::reg(R_S0))) {             \
      action_step::advance_step(kit::reg(R_S0));                                                                        \
      if (psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_LANDING_SELECTOR) != 0) {                                             \
        KIT_CALL_NOADDR_WITH(N##1, actor_set_motion, kit::reg(R_S0), MARKED, 0, 0);                                     \
        psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_LAYER_NUMBER, 1);                                                      \
      } else {                                                                                                          \
        KIT_CALL_NOADDR_WITH(N##2, actor_set_motion, kit::reg(R_S0), 24, 0, 0);                                         \
        psp_store_float(kit::reg(R_S0) + GAME_ACTOR_LIFT_A, psp_load_float(kit::reg(R_S0) + GAME_ACTOR_LIFT_A) * 0.5f); \
        psp_store_float(kit::reg(R_S0) + GAME_ACTOR_ACCELERATION_Y, SOFT_GRAVITY);                                      \
        psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_LAYER_NUMBER, 0);                                                      \
      }                                                                                                                 \
    }                                                                                                                   \
  } while (0)

// The landing step: falling on while airborne and above the floor, then on the floor once the
// motion ends and (0,1) through the common end when marked, else (0,3) in mode 4 (calls N0..N2).
#define RESAL_LANDING(N)                                                           \
  do {                                                                             \
    if (psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_GROUND) != 0) {                    \
      if (y_of(kit::reg(R_S0)) <= floor_of(kit::reg(R_S0))) {                      \
        on_floor(kit::reg(R_S0));                                                  \
      } else {                                                                     \
        KIT_CALL_NOADDR_WITH(N##0, eboot::actor_motion_integrate, kit::reg(R_S0)); \
      }                                                                            \
    }                                                                              \
    if (motion_over(kit::reg(R_S0))) {                                             \
      on_floor(kit::reg(R_S0));                                                    \
      if (psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_LAYER_NUMBER) != 0) {            \
        psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_LAYER_NUMBER, 0);                 \
        KIT_CALL_NOADDR_WITH(N##1, resident_a_end_action, kit::reg(R_S0));         \
      } else {                                                                     \
        MONSTER_CHANGE_ACTION_NOADDR(N##2, kit::reg(R_S0), 0, CLOSING_NUMBER, 4);  \
      }                                                                            \
    }                                                                              \
  } while (0)

// 0x09af6328 resident_a_crouch_and_leap: a0 = actor. Action (3,0): motion 21, the leap, the landing.
KIT_BODY(resident_a_crouch_and_leap) {
  KIT_BEGIN(resident_a_crouch_and_leap);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 21, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    if (motion_over(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      RESAL_TAKE_OFF(2);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    RESAL_FLIGHT(3, 23);
  } else if (step_of(reg(R_S0)) == 3) {
    RESAL_LANDING(4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af6878 resident_a_leap: a0 = actor. Action (3,2): the leap at once, motion 24 for both landings.
KIT_BODY(resident_a_leap) {
  KIT_BEGIN(resident_a_leap);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    RESAL_TAKE_OFF(1);
  } else if (step_of(reg(R_S0)) == 1) {
    RESAL_FLIGHT(2, 24);
  } else if (step_of(reg(R_S0)) == 2) {
    RESAL_LANDING(3);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af6260 resident_a_drop_to_floor: a0 = actor. Action (2,0): motion 13, a soft fall with the
// horizontal velocity kept, then the common end on the floor.
KIT_BODY(resident_a_drop_to_floor) {
  KIT_BEGIN(resident_a_drop_to_floor);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 13, 0, 0);
    psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, 0.0f);
    psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Y, SOFT_GRAVITY);
  } else if (step_of(reg(R_S0)) == 1) {
    KIT_CALL_NOADDR_WITH(2, eboot::actor_motion_integrate, kit::reg(R_S0));
    if (y_of(reg(R_S0)) <= floor_of(reg(R_S0))) {
      on_floor(reg(R_S0));
      KIT_CALL_NOADDR_WITH(3, resident_a_end_action, kit::reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
