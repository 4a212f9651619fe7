// The em40 group-2 actions: the take-off, the leap and the two hops on the velocity curves with
// their landings, the high descent and the hovering turn with their own velocity rules, and the
// waypoint cruise. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game/em40/monster/em40_forms.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em40/em40_monster.h"
#include "game_records/em40/globals.h"

namespace game::em40 {

using kit::reg;
using forms::step_of;
using forms::set_step;

namespace {

constexpr u32 LANDING_COUNTDOWN = 150;
constexpr f32 LEAP_DESCENT_HEIGHT = 800.0f;
constexpr f32 DESCENT_FALLBACK = -10.0f;
constexpr f32 APPROACH_CALLS = 30.0f;
constexpr f32 HOVER_HEIGHT = 1000.0f, SLOWING = 0.75f, FASTEST = -200.0f, SLOW_DESCENT = -10.0f;
constexpr f32 LOW_HEIGHT = 630.0f;
constexpr u32 APPROACH_TIMER = 30;
constexpr u32 HOVER_HANDOVER = 300;
constexpr u32 HALF_TURN_RATE = 256;
constexpr f32 CRUISE_SPEED = 50.0f, ARRIVAL = 3000.0f;
constexpr u32 STEER_OPTIONS = 225;

f32 height(u32 actor) { return psp_load_float(actor + GAME_ACTOR_POSITION_Y); }
f32 ground(u32 actor) { return psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT); }
f32 vy(u32 actor) { return psp_load_float(actor + GAME_ACTOR_LIFT_A); }
void set_vy(u32 actor, f32 v) { psp_store_float(actor + GAME_ACTOR_LIFT_A, v); }
// The velocity y of a straight approach to the ground in 30 calls; -10.0 when the actor is at or
// below the ground already.
f32 approach_speed(u32 actor) {
  const f32 v = (ground(actor) - height(actor)) / APPROACH_CALLS;
  return v < 0.0f ? v : DESCENT_FALLBACK;
}
// The move angles (PITCH, yaw, 0).
void set_move_angles(u32 actor, u32 pitch) {
  psp_store_u32(actor + EM40_MONSTER_MOVE_ANGLES, pitch);
  psp_store_u32(actor + EM40_MONSTER_MOVE_ANGLES + 4, psp_load_u32(actor + GAME_ACTOR_YAW));
  psp_store_u32(actor + EM40_MONSTER_MOVE_ANGLES + 8, 0);
}
// The horizontal distance from the position to the target point.
f32 horizontal_distance(u32 actor) {
  game_task::vec::Vec3 p = game_task::vec::load3(actor + GAME_ACTOR_POSITION);
  game_task::vec::Vec3 t = game_task::vec::load3(actor + GAME_ACTOR_TARGET_POINT);
  p.y = t.y = 0.0f;
  return game_task::vec::distance(p, t);
}

}  // namespace

// animation_frame_window_test(s0 + 128, layer 0, FRAME).
#define EM40_FRAME_WINDOW(N, FRAME)                               \
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);           \
  reg(R_A1) = 0;                                                  \
  guest_regs.f[12] = (FRAME);                                     \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test)

// The landing: on the ground at the ground height, and the camera request of KIND.
#define EM40_LAND(N, KIND)                                                  \
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                           \
  psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, ground(reg(R_S0)));    \
  reg(R_A0) = psp_load_u32(CAMERA_PTR);                                     \
  reg(R_A1) = (KIND);                                                       \
  reg(R_A2) = reg(R_S0);                                                    \
  KIT_CALL_NOADDR(N, eboot::camera_shake_from_actor)

// 0x09d1edb0 em40_takeoff_action: a0 the actor. Motion 18 with curve state 2; from frame 38 the
// curves carry the actor until one ends, then the group-2 action 14.
KIT_BODY(em40_takeoff_action) {
  KIT_BEGIN(em40_takeoff_action);
  KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    forms::begin_action(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 18, 0, 0);
    KIT_CALL_NOADDR_WITH(2, em40_curve_state_set, reg(R_S0), 2);
    psp_store_u8(reg(R_S0) + EM40_MONSTER_FLAG_BYTE, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    EM40_FRAME_WINDOW(3, 38.0f);
    if (reg(R_V0) != 0) {
      set_step(reg(R_S0), 2);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, forms::AIRBORNE);
      KIT_CALL_NOADDR_WITH(4, em40_velocity_curves_step, ::kit::reg(R_S0));
    }
  } else if (step_of(reg(R_S0)) == 2) {
    KIT_CALL_NOADDR_WITH(5, em40_velocity_curves_step, ::kit::reg(R_S0));
    if ((reg(R_V0) & 0xFF) != 0) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(6, em40_enter_group2_action, reg(R_S0), 0);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1f2d8 em40_leap_land_action: a0 the actor. Motion 18 with curve state 2, the turn between
// frames 50 and 114, the curves from frame 30; after the motion a curve end within 800 of the
// ground starts the straight descent (motion 11), then the landing (motion 19) and the finish.
KIT_BODY(em40_leap_land_action) {
  KIT_BEGIN(em40_leap_land_action);
  KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    forms::begin_action(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 18, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, em40_curve_state_set, reg(R_S0), 2);
    psp_store_u8(reg(R_S0) + EM40_MONSTER_FLAG_BYTE, 0);
    psp_store_u32(reg(R_S0) + EM40_MONSTER_TURN_RATE, HALF_TURN_RATE);
  } else if (step_of(reg(R_S0)) == 1) {
    EM40_FRAME_REACHED(4, 50.0f);
    if (reg(R_V0) != 0) {
      EM40_FRAME_REACHED(5, 114.0f);
      if (reg(R_V0) == 0) {
        KIT_CALL_NOADDR_WITH(6, game_task::actor_turn_toward_target, reg(R_S0),
                             psp_load_u32(reg(R_S0) + EM40_MONSTER_TURN_RATE) & 0xFFFF, 1);
      }
    }
    EM40_FRAME_REACHED(7, 30.0f);
    if (reg(R_V0) != 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, forms::AIRBORNE);
      KIT_CALL_NOADDR_WITH(8, em40_velocity_curves_step, ::kit::reg(R_S0));
    }
    if (forms::layer_ended(reg(R_S0), 0)) set_step(reg(R_S0), 2);
  } else if (step_of(reg(R_S0)) == 2) {
    KIT_CALL_NOADDR_WITH(9, em40_velocity_curves_step, ::kit::reg(R_S0));
    if ((reg(R_V0) & 0xFF) != 0 && height(reg(R_S0)) <= ground(reg(R_S0)) + LEAP_DESCENT_HEIGHT) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(10, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 11, 0, 0);
      KIT_CALL_NOADDR_WITH(11, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
      set_vy(reg(R_S0), approach_speed(reg(R_S0)));
    }
  } else if (step_of(reg(R_S0)) == 3) {
    set_move_angles(reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(12, game_task::actor_move_by_velocity, reg(R_S0),
                         kit::add(reg(R_S0), EM40_MONSTER_MOVE_ANGLES));
    if (height(reg(R_S0)) <= ground(reg(R_S0))) {
      set_step(reg(R_S0), 4);
      KIT_CALL_NOADDR_WITH(13, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 19, 0, 0);
      EM40_LAND(14, 2);
    }
  } else if (step_of(reg(R_S0)) == 4 && forms::layer_ended(reg(R_S0), 0)) {
    psp_store_u16(reg(R_S0) + EM40_MONSTER_COUNTDOWN, LANDING_COUNTDOWN);
    set_step(reg(R_S0), 5);
    KIT_CALL_NOADDR_WITH(15, em40_action_finish_a, ::kit::reg(R_S0));
  }
  forms::floor_clamp(reg(R_S0));
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// A hop: motion 18 with curve state 3 and velocity z SPEED; the curves from frame 30 until one has
// ended at or below the ground, then the landing (motion 19) and the finish.
#define EM40_HOP_ACTION(F, SPEED)                                                                   \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);                                            \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                            \
    if (step_of(reg(R_S0)) == 0) {                                                                  \
      forms::begin_action(reg(R_S0));                                                               \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 18, 0, 0);     \
      KIT_CALL_NOADDR_WITH(2, em40_curve_state_set, reg(R_S0), 3);                                  \
      psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, (SPEED));                               \
      psp_store_u8(reg(R_S0) + EM40_MONSTER_FLAG_BYTE, 0);                                          \
    } else if (step_of(reg(R_S0)) == 1) {                                                           \
      EM40_FRAME_REACHED(3, 30.0f);                                                                 \
      if (reg(R_V0) != 0) {                                                                         \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, forms::AIRBORNE);                               \
        KIT_CALL_NOADDR_WITH(4, em40_velocity_curves_step, ::kit::reg(R_S0));                       \
        if ((reg(R_V0) & 0xFF) != 0 && height(reg(R_S0)) <= ground(reg(R_S0))) {                    \
          KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 19, 0, 0); \
          set_step(reg(R_S0), 2);                                                                   \
          EM40_LAND(6, 2);                                                                          \
        }                                                                                           \
      }                                                                                             \
    } else if (step_of(reg(R_S0)) == 2 && forms::layer_ended(reg(R_S0), 0)) {                       \
      psp_store_u16(reg(R_S0) + EM40_MONSTER_COUNTDOWN, LANDING_COUNTDOWN);                         \
      set_step(reg(R_S0), 3);                                                                       \
      KIT_CALL_NOADDR_WITH(7, em40_action_finish_a, ::kit::reg(R_S0));                              \
    }                                                                                               \
    forms::floor_clamp(reg(R_S0));                                                                  \
    KIT_FRAME_CLOSE();                                                                              \
    KIT_RETURN();                                                                                   \
    KIT_END();                                                                                      \
  }

// 0x09d1f580 em40_hop_land_action_a: a0 the actor; the hop forward (velocity z +20.0).
EM40_HOP_ACTION(em40_hop_land_action_a, 20.0f)
// 0x09d1f700 em40_hop_land_action_b: a0 the actor; the hop backward (velocity z -20.0).
EM40_HOP_ACTION(em40_hop_land_action_b, -20.0f)

// 0x09d1eea8 em40_high_descent_action: a0 the actor. Motion 15 with a start velocity y chosen
// from the height above ground + 1000 (the loop 0x09d1ef78 of step 0), slowed to -10.0; below ground + 630 at frame 10, 86 or 160 the 30-call approach (motion 11),
// then the landing (motion 19, camera request 1) and the finish.
KIT_ENTRIES(em40_high_descent_action, inner(0x09d1ef78));
KIT_BODY(em40_high_descent_action) {
  KIT_BEGIN(em40_high_descent_action);
  KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, forms::AIRBORNE);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS,
                  psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_PITCH, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_ROLL, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
    set_vy(reg(R_S0), SLOW_DESCENT);
    // f0 = the excess over ground + 1000, f1 = the velocity y, both live across the loop head.
    guest_regs.f[0] = height(reg(R_S0)) - (ground(reg(R_S0)) + HOVER_HEIGHT);
    guest_regs.f[1] = SLOW_DESCENT;
    if (guest_regs.f[0] > 0.0f) {
    start_speed:
      KIT_LABEL(0x09d1ef78);  // f0 = the excess, f1 = the velocity y
      guest_regs.f[1] = guest_regs.f[1] - SLOWING;
      guest_regs.f[0] = guest_regs.f[0] + guest_regs.f[1];
      set_vy(reg(R_S0), guest_regs.f[1]);
      if (!(guest_regs.f[0] <= 0.0f) && !(guest_regs.f[1] < FASTEST)) goto start_speed;
    }
    psp_store_u8(reg(R_S0) + EM40_MONSTER_FLAG_BYTE, 0);
    psp_store_u32(reg(R_S0) + EM40_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(reg(R_S0) + EM40_MONSTER_MOVE_ANGLES + 8, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    set_move_angles(reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_move_by_velocity, reg(R_S0),
                         kit::add(reg(R_S0), EM40_MONSTER_MOVE_ANGLES));
    if (vy(reg(R_S0)) < SLOW_DESCENT) set_vy(reg(R_S0), vy(reg(R_S0)) + SLOWING);
    if (!(height(reg(R_S0)) >= ground(reg(R_S0)) + LOW_HEIGHT)) {
      EM40_FRAME_WINDOW(4, 10.0f);
      if (reg(R_V0) == 0) {
        EM40_FRAME_WINDOW(5, 86.0f);
        if (reg(R_V0) == 0) {
          EM40_FRAME_WINDOW(6, 160.0f);
        }
      }
      if (reg(R_V0) != 0) {
        set_step(reg(R_S0), 2);
        KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 11, 0, 0);
        set_vy(reg(R_S0), approach_speed(reg(R_S0)));
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, APPROACH_TIMER);
      }
    }
  } else if (step_of(reg(R_S0)) == 2) {
    set_move_angles(reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(8, game_task::actor_move_by_velocity, reg(R_S0),
                         kit::add(reg(R_S0), EM40_MONSTER_MOVE_ANGLES));
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1));
    if (kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) < 0) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(9, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 19, 0, 0);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_PITCH, 0);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_ROLL, 0);
      EM40_LAND(10, 1);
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

// 0x09d1f1a0 em40_hover_turn_action: a0 the actor. Motion 15 on height curve 1 with the turn toward
// the target; the step timer's end asks for (2, 1) in mode 1, and the timer value 300 hands the
// actor to the group-2 action 14.
KIT_BODY(em40_hover_turn_action) {
  KIT_BEGIN(em40_hover_turn_action);
  KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS,
                  psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, forms::AIRBORNE);
    psp_store_u32(reg(R_S0) + EM40_MONSTER_TURN_RATE, HALF_TURN_RATE);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    psp_store_u8(reg(R_S0) + EM40_MONSTER_FLAG_BYTE, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    KIT_CALL_NOADDR_WITH(2, em40_frame_curve_move, reg(R_S0), 1);
    if (forms::count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      MONSTER_CHANGE_ACTION_NOADDR(3, reg(R_S0), 2, 1, 1);
    }
    KIT_CALL_NOADDR_WITH(4, game_task::actor_turn_toward_target, reg(R_S0),
                         psp_load_u32(reg(R_S0) + EM40_MONSTER_TURN_RATE) & 0xFFFF, 1);
    if (psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER) == HOVER_HANDOVER) {
      KIT_CALL_NOADDR_WITH(5, em40_enter_group2_action, reg(R_S0), 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    KIT_CALL_NOADDR_WITH(6, em40_frame_curve_move, reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(7, game_task::actor_turn_toward_target, reg(R_S0),
                         psp_load_u32(reg(R_S0) + EM40_MONSTER_TURN_RATE) & 0xFFFF, 1);
  }
  forms::floor_clamp(reg(R_S0));
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1f880 em40_waypoint_cruise: a0 the actor. Motion 12 (then 14) at a forward speed of at
// least 50, steered toward the target point; an arrival (within 3000 horizontally, or the step
// timer's end) takes the next of the four points and restarts as (2, 6), or after the last leg
// hands over to the group-2 action 15.
KIT_BODY(em40_waypoint_cruise) {
  KIT_BEGIN(em40_waypoint_cruise);
  KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, forms::AIRBORNE);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 12, 0, 0);
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_LAYER_NUMBER, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS,
                  psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
    psp_store_float(reg(R_S0) + GAME_ACTOR_VELOCITY, 0.0f);
    set_vy(reg(R_S0), 0.0f);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_acceleration, ::kit::reg(R_S0));
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED) <= CRUISE_SPEED) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, CRUISE_SPEED);
    }
    psp_store_u8(reg(R_S0) + EM40_MONSTER_FLAG_BYTE, 1);
  } else if (step_of(reg(R_S0)) == 1) {
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_LAYER_NUMBER) == 0 && forms::layer_ended(reg(R_S0), 0)) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_LAYER_NUMBER, 1);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 14, 0, 0);
    }
    if (horizontal_distance(reg(R_S0)) <= ARRIVAL || forms::count_down(reg(R_S0))) {
      psp_store_u8(reg(R_S0) + EM40_MONSTER_LEG_COUNTER,
                   kit::sub(psp_load_u8(reg(R_S0) + EM40_MONSTER_LEG_COUNTER), 1) & 0xFF);
      if (psp_load_u8(reg(R_S0) + EM40_MONSTER_LEG_COUNTER) == 0) {
        KIT_CALL_NOADDR_WITH(4, em40_enter_group2_action, reg(R_S0), 1);
      } else {
        psp_store_u16(reg(R_S0) + GAME_ACTOR_CURRENT_INDEX,
                      kit::add(psp_load_u16(reg(R_S0) + GAME_ACTOR_CURRENT_INDEX), 1) & 3);
        KIT_CALL_NOADDR_WITH(5, game_task::actor_resolve_target_point, reg(R_S0),
                             kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT));
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER,
                      kit::trunc_w(horizontal_distance(reg(R_S0)) * 1.5f / CRUISE_SPEED));
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = 2;
        reg(R_A2) = 6;
        KIT_CALL_NOADDR(6, game_task::actor_change_action_seeded);
      }
    }
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(7, game_task::yaw_between_points);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET,
                  kit::sub(psp_load_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET), psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)) &
                      0xFFFF);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = STEER_OPTIONS;
    reg(R_A2) = EM40_FLIGHT_PARAM_A;
    KIT_CALL_NOADDR(8, game_task::actor_flight_update);
    set_move_angles(reg(R_S0), psp_load_u32(reg(R_S0) + GAME_ACTOR_PITCH));
    KIT_CALL_NOADDR_WITH(9, game_task::actor_move_by_velocity, reg(R_S0),
                         kit::add(reg(R_S0), EM40_MONSTER_MOVE_ANGLES));
  }
  forms::floor_clamp(reg(R_S0));
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em40
