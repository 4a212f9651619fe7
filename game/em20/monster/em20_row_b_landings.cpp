// The em20 landings and short flights of group 2: the leap on pattern 12 that lands with an
// effect, the take-off on pattern 2 with its controlled descent and touch-down, the settle on
// motion 12, the hover turn on lift curve 1, the straight flight at the target point and the
// rise above it. Each ends every call with the floor clamp. Main thread only, while em20 holds
// the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"

#include "game/em20/monster/em20_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"

namespace game::em20 {

using kit::reg;
using forms::set_step;
using forms::step_of;

namespace {

constexpr u32 AIRBORNE = 2;
constexpr u32 LANDING_REQUEST = 2;
constexpr u32 REST_AFTER = 150;
constexpr u32 TURN_STEP = 256;
constexpr u32 HOVER_TIME = 150;
constexpr f32 DESCENT_ABOVE = 800.0f, DROP_FRAMES = 30.0f, SLOW_DROP = -10.0f;
constexpr f32 RISE_SPEED = 20.0f, RISE_ABOVE = 1000.0f, FRAMES_AHEAD = 10.0f;
// The straight flight and the rise: 32-byte frames, s0 (the actor) +0, ra +12.
constexpr u32 WIDE_FRAME = 32, WIDE_S0 = 0, WIDE_RA = 12;

inline u32 actor() { return kit::reg(R_S0); }
// The 32-byte frame: ra and s0 (the actor).
constexpr kit::frame_layout WIDE_LAYOUT{WIDE_FRAME, {{R_RA, WIDE_RA}, {R_S0, WIDE_S0}}};
void take_actor() {
  kit::reg(R_S0) = kit::reg(R_A0);
}
void begin_flight() {
  set_step(actor(), 1);
  forms::clear_flag_bit_1(actor());
  psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
}
// The distance in space from the position to the target point.
f32 distance() {
  return game_task::vec::distance(game_task::vec::load3(actor() + GAME_ACTOR_POSITION),
                                  game_task::vec::load3(actor() + GAME_ACTOR_TARGET_POINT));
}

}  // namespace

// 0x09d219c8 em20_leap_land_effect_b: a0 the actor. Motion 84 on pattern 12 from frame 36; the
// pattern's end at or below the floor lands it on the spot with the effect object, and the end
// of motion 84 finishes.
KIT_BODY(em20_leap_land_effect_b) {
  KIT_BEGIN(em20_leap_land_effect_b);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 84, 0, 0);
    KIT_CALL_NOADDR_WITH(2, em20_pattern_start, ::kit::reg(R_S0), 12);
    psp_store_u8(actor() + EM20_MONSTER_SURVIVAL_HOLD, 0);
  } else if (step_of(actor()) == 1) {
    EM20_FRAME_TEST(3, animation_frame_reached_test, 0, 36.0f);
    if (reg(R_V0) != 0) {
      psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
      KIT_CALL_NOADDR_WITH(4, em20_pattern_update, ::kit::reg(R_S0));
      if ((reg(R_V0) & 0xFF) != 0 && forms::height(actor()) <= forms::floor_height(actor())) {
        set_step(actor(), 2);
        psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
        psp_store_float(actor() + GAME_ACTOR_POSITION_Y, forms::floor_height(actor()));
        KIT_CALL_NOADDR_WITH(5, em20_spawn_class14_point11, ::kit::reg(R_S0));
        KIT_CALL_NOADDR_WITH(6, ::game::eboot::camera_shake_from_actor, psp_load_u32(CAMERA_PTR), LANDING_REQUEST, ::kit::reg(R_S0));
      }
    }
  } else if (step_of(actor()) == 2 && forms::layer_ended(actor(), 0)) {
    set_step(actor(), 3);
    KIT_CALL_NOADDR_WITH(7, em20_finish_action, ::kit::reg(R_S0));
  }
  forms::floor_clamp(actor());
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d21dd0 em20_takeoff_descend: a0 the actor. Take-off 18 on pattern 2, the pattern flown until
// it ends within 800 x the size of the floor, a 30-frame descent on motion 11, the touch-down on
// motion 19 and the finish at its end.
KIT_BODY(em20_takeoff_descend) {
  KIT_BEGIN(em20_takeoff_descend);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_REACTION_CLASS, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 18;
    reg(R_A2) = 10;
    reg(R_A3) = 30;
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    KIT_CALL_NOADDR_WITH(2, em20_pattern_start, ::kit::reg(R_S0), 2);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
    psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, 0);
    psp_store_u8(actor() + GAME_ACTOR_REACTION_1521, 0);
    psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 1);
  } else if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(3, em20_pattern_update, ::kit::reg(R_S0));
    if (forms::layer_ended(actor(), 0)) set_step(actor(), 2);
  } else if (step_of(actor()) == 2) {
    KIT_CALL_NOADDR_WITH(4, em20_pattern_update, ::kit::reg(R_S0));
    if ((reg(R_V0) & 0xFF) != 0 &&
        forms::height(actor()) <= forms::floor_height(actor()) + DESCENT_ABOVE * psp_load_float(actor() + GAME_ACTOR_SIZE + 4)) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 11, 0, 0);
      KIT_CALL_NOADDR_WITH(6, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
      forms::floor_clamp(actor());
      const f32 v = (forms::floor_height(actor()) - forms::height(actor())) / DROP_FRAMES;
      psp_store_float(actor() + GAME_ACTOR_LIFT_A, v < 0.0f ? v : SLOW_DROP);
    }
  } else if (step_of(actor()) == 3) {
    EM20_MOVE(7, 0, psp_load_u32(actor() + GAME_ACTOR_YAW), 0);
    if (forms::height(actor()) <= forms::floor_height(actor())) {
      set_step(actor(), 4);
      KIT_CALL_NOADDR_WITH(8, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 19, 0, 0);
      psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
      psp_store_float(actor() + GAME_ACTOR_POSITION_Y, forms::floor_height(actor()));
      KIT_CALL_NOADDR_WITH(9, ::game::eboot::camera_shake_from_actor, psp_load_u32(CAMERA_PTR), LANDING_REQUEST, ::kit::reg(R_S0));
    }
  } else if (step_of(actor()) == 4 && forms::layer_ended(actor(), 0)) {
    psp_store_u16(actor() + EM20_MONSTER_COUNTDOWN, REST_AFTER);
    set_step(actor(), 5);
    KIT_CALL_NOADDR_WITH(10, em20_finish_action, ::kit::reg(R_S0));
  }
  forms::floor_clamp(actor());
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d21108 em20_motion12_then_end_select: a0 the actor. Sideways and vertical speed stopped,
// motion 12 to its end, then (2, 15).
KIT_BODY(em20_motion12_then_end_select) {
  KIT_BEGIN(em20_motion12_then_end_select);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    begin_flight();
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 12, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_acceleration, ::kit::reg(R_S0));
    psp_store_float(actor() + GAME_ACTOR_LIFT_A, 0.0f);
    psp_store_float(actor() + GAME_ACTOR_VELOCITY, 0.0f);
    psp_store_u8(actor() + EM20_MONSTER_SURVIVAL_HOLD, 1);
  } else if (step_of(actor()) == 1 && forms::layer_ended(actor(), 0)) {
    set_step(actor(), 2);
    KIT_CALL_NOADDR_WITH(3, ::game::em20::em20_enter_action_2_14_or_15, ::kit::reg(R_S0), 1);
  }
  forms::floor_clamp(actor());
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d211d8 em20_hover_turn_to_point: a0 the actor. Motion 15 on lift curve 1 turning toward
// the target point; facing it, or after 150 frames, (2, 14).
KIT_BODY(em20_hover_turn_to_point) {
  KIT_BEGIN(em20_hover_turn_to_point);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    begin_flight();
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    psp_store_u32(actor() + EM20_MONSTER_TURN_STEP, TURN_STEP);
    EM20_HEADING(2);
    psp_store_u16(actor() + GAME_ACTOR_TURN_TARGET,
                  kit::sub(psp_load_u16(actor() + GAME_ACTOR_TURN_TARGET), psp_load_u32(actor() + GAME_ACTOR_YAW)) & 0xFFFF);
    psp_store_u8(actor() + EM20_MONSTER_SURVIVAL_HOLD, 0);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, HOVER_TIME);
  } else if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(3, em20_curve_step, ::kit::reg(R_S0), 1);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(actor() + EM20_MONSTER_TURN_STEP);
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(4, game_task::actor_turn_toward_target);
    const u32 facing = reg(R_V0);
    if (!(kit::as_signed(forms::timer_down(actor())) > 0 && facing == 0)) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(5, ::game::em20::em20_enter_action_2_14_or_15, ::kit::reg(R_S0), 0);
    }
  }
  forms::floor_clamp(actor());
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d21b28 em20_fly_straight_to_point: a0 the actor. Motion 15 aimed straight at the target
// point every frame on the velocity the start left; within ten frames of flight (in space) or
// when the timer runs out, stopped and (2, 14).
KIT_BODY(em20_fly_straight_to_point) {
  KIT_BEGIN(em20_fly_straight_to_point);
  KIT_FRAME_OPEN(WIDE_LAYOUT);
  take_actor();
  if (step_of(actor()) == 0) {
    begin_flight();
    psp_store_u32(actor() + EM20_MONSTER_TURN_STEP, TURN_STEP);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    psp_store_u8(actor() + EM20_MONSTER_SURVIVAL_HOLD, 0);
  } else if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(2, game_task::yaw_between_points, reg(R_S0), kit::add(reg(R_S0), GAME_ACTOR_POSITION), kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT));
    psp_store_u32(actor() + EM20_MONSTER_MOVE_ANGLES + 4, reg(R_V0) & 0xFFFF);
    psp_store_u32(actor() + EM20_MONSTER_MOVE_ANGLES + 8, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), EM20_MONSTER_MOVE_ANGLES);
    guest_regs.f[12] = 0.0f;
    guest_regs.f[13] = 0.0f;
    KIT_CALL_NOADDR(3, game_task::actor_angle_to_point);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_move_by_velocity, ::kit::reg(R_S0), kit::add(reg(R_S0), EM20_MONSTER_MOVE_ANGLES));
    const f32 d = distance();
    if (!(kit::as_signed(forms::timer_down(actor())) > 0 &&
          d > FRAMES_AHEAD * psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED))) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
      KIT_CALL_NOADDR_WITH(6, ::game::em20::em20_enter_action_2_14_or_15, ::kit::reg(R_S0), 0);
    }
  }
  forms::floor_clamp(actor());
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22018 em20_rise_above_point: a0 the actor. Motion 15 climbing at 20 a frame; more than
// 1000 above the target point's height, or when the timer runs out, stopped and (2, 14).
KIT_BODY(em20_rise_above_point) {
  KIT_BEGIN(em20_rise_above_point);
  KIT_FRAME_OPEN(WIDE_LAYOUT);
  take_actor();
  if (step_of(actor()) == 0) {
    begin_flight();
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    psp_store_u8(actor() + EM20_MONSTER_SURVIVAL_HOLD, 0);
    psp_store_u32(actor() + EM20_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(actor() + EM20_MONSTER_MOVE_ANGLES + 8, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
    psp_store_float(actor() + GAME_ACTOR_LIFT_A, RISE_SPEED);
  } else if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(3, game_task::yaw_between_points, reg(R_S0), kit::add(reg(R_S0), GAME_ACTOR_POSITION), kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT));
    psp_store_u32(actor() + EM20_MONSTER_MOVE_ANGLES + 4, reg(R_V0) & 0xFFFF);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_move_by_velocity, ::kit::reg(R_S0), kit::add(reg(R_S0), EM20_MONSTER_MOVE_ANGLES));
    if (!(kit::as_signed(forms::timer_down(actor())) > 0 &&
          forms::height(actor()) <= psp_load_float(actor() + GAME_ACTOR_TARGET_POINT + 4) + RISE_ABOVE)) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
      KIT_CALL_NOADDR_WITH(6, ::game::em20::em20_enter_action_2_14_or_15, ::kit::reg(R_S0), 0);
    }
  }
  forms::floor_clamp(actor());
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em20
