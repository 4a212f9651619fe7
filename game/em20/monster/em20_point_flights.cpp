// The em20 flights of group 2 toward the target point: the waypoint patrol, the glide that
// pitches toward the point, the two flights that request (2, 1) on arrival and then wait, and
// the hover on vertical curve 1. The steered flights turn through the actor core's flight step
// on the overlay's steering record. Each runs in the handler frame (16 bytes, s0 the actor).
// Main thread only, while em20 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em20/monster/em20_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em20/em20_monster.h"

namespace game::em20 {

using kit::reg;
using forms::set_step;
using forms::step_of;

namespace {

constexpr u32 AIRBORNE = 2;
constexpr u32 PATROL_FLAGS = 225, DIRECT_FLAGS = 229;
constexpr u32 TURN_STEP = 256;
constexpr f32 PATROL_SPEED = 50.0f, DIRECT_SPEED = 80.0f, CRUISE_LIMIT = 100.0f, ARRIVAL_SPEED = 50.0f;
constexpr f32 WAYPOINT_REACHED = 3000.0f, POINT_REACHED = 1000.0f, GLIDE_FRAMES_AHEAD = 10.0f;
constexpr f32 LEG_SCALE = 1.5f, LEG_STEP = 50.0f;
constexpr u32 WAIT_DIRECT = 600, WAIT_CRUISE = 300;
constexpr u32 NO_AREA = 0xFFFF;

inline u32 actor() { return kit::reg(R_S0); }
f32 forward_speed() { return psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED); }
void set_forward_speed(f32 v) { psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, v); }
u32 timer_down() { return forms::timer_down(actor()); }
void begin_flight() {
  set_step(actor(), 1);
  psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
  forms::clear_flag_bit_1(actor());
}

}  // namespace

// 0x09d1ff50 em20_patrol_flight: a0 the actor. Motion 12, then 14, at 50 or more; on arrival
// within 3000 (or when the leg's timer runs out) the next of four waypoints, until the legs
// +1989 run out and (2, 15) ends it.
KIT_BODY(em20_patrol_flight) {
  KIT_BEGIN(em20_patrol_flight);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 12, 0, 0);
    set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_LAYER_NUMBER, 0);
    forms::clear_flag_bit_1(actor());
    psp_store_float(actor() + GAME_ACTOR_VELOCITY, 0.0f);
    psp_store_float(actor() + GAME_ACTOR_LIFT_A, 0.0f);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_acceleration, ::kit::reg(R_S0));
    if (forward_speed() <= PATROL_SPEED) set_forward_speed(PATROL_SPEED);
    psp_store_u8(actor() + EM20_MONSTER_SURVIVAL_HOLD, 1);
  } else if (step_of(actor()) == 1) {
    if (psp_load_u8(actor() + GAME_ACTOR_LAYER_NUMBER) == 0 && forms::layer_ended(actor(), 0)) {
      psp_store_u8(actor() + GAME_ACTOR_LAYER_NUMBER, 1);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 14, 0, 0);
    }
    if (forms::flat_distance(actor()) > WAYPOINT_REACHED && kit::as_signed(timer_down()) > 0) goto steer;
    psp_store_u8(actor() + EM20_MONSTER_GROUP2_MARK, kit::sub(psp_load_u8(actor() + EM20_MONSTER_GROUP2_MARK), 1) & 0xFF);
    if (psp_load_u8(actor() + EM20_MONSTER_GROUP2_MARK) == 0) {
      KIT_CALL_NOADDR_WITH(4, ::game::em20::em20_enter_action_2_14_or_15, ::kit::reg(R_S0), 1);
      goto steer;
    }
    psp_store_u16(actor() + GAME_ACTOR_CURRENT_INDEX, kit::add(psp_load_u16(actor() + GAME_ACTOR_CURRENT_INDEX), 1) & 3);
    KIT_CALL_NOADDR_WITH(5, game_task::actor_resolve_target_point, ::kit::reg(R_S0), kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT));
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, kit::trunc_w(forms::flat_distance(actor()) * LEG_SCALE / LEG_STEP));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 2;
    reg(R_A2) = 6;
    KIT_CALL_NOADDR(6, game_task::actor_change_action_seeded);
  steer:
    EM20_STEER(7, PATROL_FLAGS);
  }
  forms::floor_clamp(actor());
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d201f8 em20_glide_to_point: a0 the actor. Motion 15 turning and pitching toward the point
// on vertical curve 1, for the timer and speed the start left; ended by (2, 14) within ten
// frames of the point or when the timer runs out.
KIT_BODY(em20_glide_to_point) {
  KIT_BEGIN(em20_glide_to_point);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    begin_flight();
    psp_store_u32(actor() + EM20_MONSTER_TURN_STEP, TURN_STEP);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    psp_store_u8(actor() + EM20_MONSTER_SURVIVAL_HOLD, 0);
  } else if (step_of(actor()) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(actor() + EM20_MONSTER_TURN_STEP);
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(2, game_task::actor_turn_toward_target);
    psp_store_u32(actor() + EM20_MONSTER_MOVE_ANGLES + 4, psp_load_u32(actor() + GAME_ACTOR_YAW));
    psp_store_u32(actor() + EM20_MONSTER_MOVE_ANGLES + 8, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), EM20_MONSTER_MOVE_ANGLES);
    guest_regs.f[12] = 0.0f;
    guest_regs.f[13] = 0.0f;
    KIT_CALL_NOADDR(3, game_task::actor_angle_to_point);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_move_by_velocity, ::kit::reg(R_S0), kit::add(reg(R_S0), EM20_MONSTER_MOVE_ANGLES));
    KIT_CALL_NOADDR_WITH(5, em20_curve_step, ::kit::reg(R_S0), 1);
    if (kit::as_signed(timer_down()) <= 0 ||
        forms::flat_distance(actor()) <= GLIDE_FRAMES_AHEAD * forward_speed()) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(6, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
      KIT_CALL_NOADDR_WITH(7, ::game::em20::em20_enter_action_2_14_or_15, ::kit::reg(R_S0), 0);
    }
  }
  forms::floor_clamp(actor());
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d20678 em20_fly_to_point_and_wait: a0 the actor. Motion 15 at 80, facing the point at
// once; within 1000 (or past the timer) (2, 1) in mode 1, then again every 600 frames while the
// actor-core switch is set. No floor clamp.
KIT_BODY(em20_fly_to_point_and_wait) {
  KIT_BEGIN(em20_fly_to_point_and_wait);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    begin_flight();
    psp_store_u32(actor() + EM20_MONSTER_TURN_STEP, TURN_STEP);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
    set_forward_speed(DIRECT_SPEED);
    EM20_HEADING(3);
    psp_store_u32(actor() + GAME_ACTOR_YAW, psp_load_u16(actor() + GAME_ACTOR_TURN_TARGET));
    psp_store_u16(actor() + GAME_ACTOR_ROUTE_TARGET_AREA, NO_AREA);
    psp_store_u8(actor() + EM20_MONSTER_SURVIVAL_HOLD, 1);
  } else if (step_of(actor()) == 1) {
    EM20_STEER(4, DIRECT_FLAGS);
    const bool near = forms::flat_distance(actor()) <= POINT_REACHED;
    if (kit::as_signed(timer_down()) < 0 || near) {
      set_step(actor(), 2);
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, WAIT_DIRECT);
      MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 2, 1, 1);
    }
  } else if (step_of(actor()) == 2 && forms::controlled(actor())) {
    if (kit::as_signed(timer_down()) <= 0) {
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, WAIT_DIRECT);
      MONSTER_CHANGE_ACTION_NOADDR(6, ::kit::reg(R_S0), 2, 1, 1);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d20878 em20_cruise_to_point: a0 the actor. Motion 12 at 100 or less, steered toward the
// point; within 1000 at 50 or less (2, 1) in mode 1; after it, or when the timer runs out, the
// request again every 300 frames while the actor-core switch is set.
KIT_BODY(em20_cruise_to_point) {
  KIT_BEGIN(em20_cruise_to_point);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    begin_flight();
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 12, 0, 0);
    if (forward_speed() > CRUISE_LIMIT) set_forward_speed(CRUISE_LIMIT);
    psp_store_u8(actor() + EM20_MONSTER_SURVIVAL_HOLD, 1);
  } else if (step_of(actor()) == 1) {
    if (forms::flat_distance(actor()) <= POINT_REACHED) {
      if (forward_speed() > ARRIVAL_SPEED) set_forward_speed(ARRIVAL_SPEED);
      set_step(actor(), 2);
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, WAIT_CRUISE);
      MONSTER_CHANGE_ACTION_NOADDR(2, ::kit::reg(R_S0), 2, 1, 1);
    } else {
      EM20_STEER(3, PATROL_FLAGS);
      if (kit::as_signed(timer_down()) <= 0) {
        set_step(actor(), 2);
        MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 2, 1, 1);
      }
    }
  } else if (step_of(actor()) == 2) {
    EM20_STEER(5, PATROL_FLAGS);
    if (kit::as_signed(timer_down()) <= 0) {
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, WAIT_CRUISE);
      if (forms::controlled(actor())) {
        MONSTER_CHANGE_ACTION_NOADDR(6, ::kit::reg(R_S0), 2, 1, 1);
      }
    }
  }
  forms::floor_clamp(actor());
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d21038 em20_hover_on_curve: a0 the actor. Motion 15 on vertical curve 1; its end hands
// over to (2, 14).
KIT_BODY(em20_hover_on_curve) {
  KIT_BEGIN(em20_hover_on_curve);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    forms::clear_flag_bit_1(actor());
    psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    psp_store_u8(actor() + EM20_MONSTER_SURVIVAL_HOLD, 0);
  } else if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(2, em20_curve_step, ::kit::reg(R_S0), 1);
    if (forms::layer_ended(actor(), 0)) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::em20::em20_enter_action_2_14_or_15, ::kit::reg(R_S0), 0);
    }
  }
  forms::floor_clamp(actor());
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em20
