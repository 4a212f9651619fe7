// The em54 group C flights that leave and come back: the flight out of the area through its step
// table, the flight at the target point and the curve flight with levelling (the levelling itself
// left out), the flight to the area's point and out, the curve start with the steering flight,
// one leg of the flight circuit, and the climb to a goal height. Every call ends with the
// landing-height clamp. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em54.h"

#include "game/em54/monster/em54_action_steps.h"
#include "game/game_task/actor_core/actor_target.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game/kit/untranslatable.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_monster.h"
#include "game_records/em54/globals.h"
#include "game_records/game_task/globals.h"

namespace game::em54 {

using kit::reg;
using steps::clamp_to_landing_height;
using steps::layer_ended;
using steps::set_air_state;
using steps::set_step;
using steps::step_of;

namespace {

constexpr u32 AIRBORNE = 2;
constexpr f32 FLIGHT_SPEED = 80.0f;
constexpr u32 REQUEST_MODE = 1;
constexpr u32 REPEAT_COUNTDOWN = 600;
constexpr u32 NO_POINT = 0xFFFF;
constexpr u32 SLOT_MODE_POINT = 3;
constexpr u32 LEAVE_STEERING = 0x4E1, AIM_STEERING = 0xE5, OUT_STEERING = 0xE1, CURVE_STEERING = 0x121;
constexpr u32 LEAVE_STEPS = 6;
constexpr u32 AREA_COUNTDOWN = 900;
constexpr f32 NEAR = 1000.0f, LEG_NEAR = 3000.0f;
constexpr u32 TURN_STEP = 256;
constexpr f32 CLIMB_START = 10.0f, CLIMB_GAIN = 0.75f, CLIMB_LIMIT = 100.0f, CLIMB_ABOVE = 500.0f;
constexpr u32 LOW_CEILING_AREA = 176;
constexpr f32 LOW_CEILING = 2200.0f, HIGH_CEILING = 4500.0f;

inline void count_down(u32 a) {
  psp_store_u32(a + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(a + GAME_ACTOR_STEP_TIMER), 1));
}
inline s32 countdown(u32 a) { return kit::as_signed(psp_load_u32(a + GAME_ACTOR_STEP_TIMER)); }
inline void set_speed(u32 a, f32 forward) { psp_store_float(a + GAME_ACTOR_FORWARD_SPEED, forward); }
inline bool pending_point(u32 a) {
  const u32 mark = psp_load_u16(a + GAME_ACTOR_ROUTE_TARGET_AREA);
  return mark != psp_load_u16(a + GAME_ACTOR_DESTINATION_AREA) && mark != NO_POINT;
}
// The area id mapped to its counterpart where the side table names one.
inline u32 mapped_area(u32 area) {
  if (area == 0xFFFF || psp_load_u16(AREA_SIDE_TABLE + 2 * area) == 0) return area;
  const u32 other = psp_load_u16(AREA_COUNTERPART_TABLE + 2 * area);
  return other == 0xFFFF ? area : other;
}

// The levelling step of the curve flights, which brings the tilt angles +496 and +504 back by
// the step words +1984 and +1992: nothing gives its order, its sign or what it does at 0, so it
// is left out and said once per handler.
constexpr u32 LEVELLING = 0;
inline void levelling_not_given(u32 handler, const char* name) {
  kit::not_given(handler, LEVELLING, name,
                 "its levelling step (the tilt angles +496 and +504 brought back by the step words +1984 and "
                 "+1992) is not given");
}

}  // namespace

// The place-and-request step: the step advanced, the countdown 600, the placement in the next
// area, then (2, 10) for a pending point (taken over while +1755 is set) or (2, 9).
#define EM54_PLACE_AND_REQUEST(N)                                                                 \
  set_step(EM54_ACTOR(), step_of(EM54_ACTOR()) + 1);                                               \
  psp_store_u32(EM54_ACTOR() + GAME_ACTOR_STEP_TIMER, REPEAT_COUNTDOWN);                           \
  KIT_CALL_NOADDR_WITH(N##0, game_task::actor_enter_area_at_edge, EM54_ACTOR());                   \
  if (pending_point(EM54_ACTOR())) {                                                               \
    if (psp_load_u8(EM54_ACTOR() + GAME_ACTOR_CONTROLLED) != 0) {                                  \
      psp_store_u16(EM54_ACTOR() + GAME_ACTOR_DESTINATION_AREA, psp_load_u16(EM54_ACTOR() + GAME_ACTOR_ROUTE_TARGET_AREA)); \
      psp_store_u16(EM54_ACTOR() + GAME_ACTOR_REQUEST_INDEX, psp_load_u16(EM54_ACTOR() + GAME_ACTOR_ROUTE_TARGET_AREA)); \
      psp_store_u16(EM54_ACTOR() + GAME_ACTOR_REQUEST_MODE, SLOT_MODE_POINT);                      \
      KIT_CALL_NOADDR_WITH(N##1, game_task::actor_target_choice_switch, EM54_ACTOR(),              \
                           kit::add(EM54_ACTOR(), GAME_ACTOR_TARGET_POINT));                       \
    }                                                                                              \
    MONSTER_CHANGE_ACTION_NOADDR(N##2, EM54_ACTOR(), 2, 10, REQUEST_MODE);                         \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                                    \
    reg(R_A1) = EM54_ACTOR();                                                                      \
    KIT_CALL_NOADDR(N##3, eboot::monster_map_ping_start);                                          \
  } else {                                                                                         \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                                    \
    reg(R_A1) = EM54_ACTOR();                                                                      \
    KIT_CALL_NOADDR(N##4, eboot::monster_map_ping_start);                                          \
    MONSTER_CHANGE_ACTION_NOADDR(N##5, EM54_ACTOR(), 2, 9, REQUEST_MODE);                          \
  }

#undef EM54_ACTOR
#define EM54_ACTOR() ::kit::reg(R_S1)

// 0x09d24b10 em54_act_c08: a0 the actor. The flight out of the area, through the step arm of the
// step table for steps 0 to 5: lift-off on curve set 1 toward the next area's point, motion 12 at
// 80.0 once motion 13 ends, steering until out of the area's rectangle, the placement in the next
// area and the request (2, 10) or (2, 9), repeated while +1755 is set. The arms find the actor in
// s1, actor + 1936 in s0 and the step in a2; they end at the finish 0x09d24d54, which loads the
// landing height into f0 for the clamp at 0x09d24d58.
KIT_ENTRIES(em54_act_c08, inner(0x09d24b50), inner(0x09d24bac), inner(0x09d24bfc), inner(0x09d24c78),
            inner(0x09d24c84), inner(0x09d24d40), inner(0x09d24d54), inner(0x09d24d58));
KIT_BODY(em54_act_c08) {
  KIT_BEGIN(em54_act_c08);
  EM54_TABLE_HEAD((void)0, EM54_LEAVE_AREA_STEPS, LEAVE_STEPS, leave_finish);

  KIT_LABEL(0x09d24b50);  // lift-off
  set_step(EM54_ACTOR(), kit::add(reg(R_A2), 1));
  steps::set_selector(EM54_ACTOR(), AIRBORNE);
  steps::clear_starting_bit(EM54_ACTOR());
  KIT_CALL_NOADDR_WITH(1, eboot::actor_clear_velocity_acceleration, EM54_ACTOR());
  KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM54_ACTOR(), 13, 0, 0);
  KIT_CALL_NOADDR_WITH(3, em54_move_curves_start, EM54_ACTOR(), 1);
  KIT_CALL_NOADDR_WITH(4, game_task::actor_area_edge_point, EM54_ACTOR(),
                       kit::add(EM54_ACTOR(), GAME_ACTOR_TARGET_POINT));
  set_air_state(EM54_ACTOR(), 1);
  goto leave_finish;

  KIT_LABEL(0x09d24bac);  // the climb to the end of motion 13
  KIT_CALL_NOADDR_WITH(5, em54_move_curves_step, EM54_ACTOR());
  if (layer_ended(EM54_ACTOR(), 0)) {
    set_step(EM54_ACTOR(), step_of(EM54_ACTOR()) + 1);
    KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, EM54_ACTOR(), 12, 0, 0);
    KIT_CALL_NOADDR_WITH(7, eboot::actor_clear_velocity_acceleration, EM54_ACTOR());
    set_speed(EM54_ACTOR(), FLIGHT_SPEED);
  }
  guest_regs.f[0] = psp_load_float(EM54_ACTOR() + GAME_ACTOR_GROUND_HEIGHT);
  goto leave_clamp;

  KIT_LABEL(0x09d24bfc);  // steering until out of the area
  EM54_STEER(8, LEAVE_STEERING, EM54_STEERING_TABLE);
  KIT_CALL_NOADDR_WITH(9, game_sub::point_in_table_rect,
                       psp_load_u16(EM54_ACTOR() + GAME_ACTOR_AREA),
                       kit::add(EM54_ACTOR(), GAME_ACTOR_POSITION));
  if (reg(R_V0) == 0) set_step(EM54_ACTOR(), step_of(EM54_ACTOR()) + 1);
  goto leave_finish;

  KIT_LABEL(0x09d24c78);
  set_step(EM54_ACTOR(), kit::add(reg(R_A2), 1));
  goto leave_finish;

  KIT_LABEL(0x09d24c84);  // the placement and the request
  EM54_PLACE_AND_REQUEST(1);
  goto leave_finish;

  KIT_LABEL(0x09d24d40);  // the request repeated while +1755 is set
  if (psp_load_u8(EM54_ACTOR() + GAME_ACTOR_CONTROLLED) != 0) set_step(EM54_ACTOR(), 4);

  EM54_TABLE_CLAMP_TAIL(leave_finish, 0x09d24d54, leave_clamp, 0x09d24d58);
  KIT_END();
}

#undef EM54_ACTOR
#define EM54_ACTOR() ::game::em54::steps::actor()

using steps::actor;

// 0x09d24d88 em54_act_c09: a0 the actor. Faces the target point at once and flies at it at 80.0
// until within 1000.0 or until the countdown (the value the action was entered with) has gone
// below 0, then motion 14 on curve set 2 until it ends, and the request (2, 1), repeated while
// +1755 is set. The levelling of the tilt angles in the curve flight is left out (said once).
KIT_BODY(em54_act_c09) {
  KIT_BEGIN(em54_act_c09);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    steps::start(actor(), AIRBORNE);
    psp_store_u32(actor() + EM54_MONSTER_TURN_STEP, TURN_STEP);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 12, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, EM54_ACTOR());
    set_speed(actor(), FLIGHT_SPEED);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::yaw_between_points, EM54_ACTOR(),
                         ::kit::add(EM54_ACTOR(), GAME_ACTOR_POSITION),
                         ::kit::add(EM54_ACTOR(), GAME_ACTOR_TARGET_POINT));
    psp_store_u16(actor() + GAME_ACTOR_TURN_TARGET, reg(R_V0));
    psp_store_u32(actor() + GAME_ACTOR_YAW, psp_load_u16(actor() + GAME_ACTOR_TURN_TARGET));
    psp_store_u16(actor() + GAME_ACTOR_ROUTE_TARGET_AREA, NO_POINT);
    set_air_state(actor(), 1);
  } else if (step_of(actor()) == 1) {
    EM54_STEER(4, AIM_STEERING, EM54_STEERING_TABLE);
    count_down(actor());
    if (steps::horizontal_distance(actor()) <= NEAR || countdown(actor()) < 0) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, EM54_ACTOR(), 14, 0, 0);
      KIT_CALL_NOADDR_WITH(6, em54_move_curves_start, EM54_ACTOR(), 2);
    }
  } else if (step_of(actor()) == 2) {
    KIT_CALL_NOADDR_WITH(7, em54_move_curves_step, EM54_ACTOR());
    levelling_not_given(em54_act_c09::address, "em54_act_c09");
    if (layer_ended(actor(), 0)) {
      set_step(actor(), 3);
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, REPEAT_COUNTDOWN);
      MONSTER_CHANGE_ACTION_NOADDR(8, EM54_ACTOR(), 2, 1, REQUEST_MODE);
    }
  } else if (step_of(actor()) == 3) {
    if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0) {
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, REPEAT_COUNTDOWN);
      MONSTER_CHANGE_ACTION_NOADDR(9, EM54_ACTOR(), 2, 1, REQUEST_MODE);
    }
  }
  clamp_to_landing_height(actor());
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d25068 em54_act_c10: a0 the actor. The flight to the area's point (the kind's point for
// the area, or the centre of its rectangle at the record's height) until within 1000.0 or 900
// calls, then toward the next area's point until out of the rectangle or 900 calls, the placement
// and the request (2, 10) or (2, 9), repeated while +1755 is set. s1 keeps the area record.
KIT_BODY(em54_act_c10) {
  KIT_BEGIN(em54_act_c10);
  KIT_FRAME_OPEN(::game::em54::steps::VARIANT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  reg(R_S1) = kit::add(AREA_RECTS, kit::mul(AREA_RECT_SIZE, psp_load_u16(actor() + GAME_ACTOR_AREA)));
  if (step_of(actor()) == 0) {
    steps::start(actor(), AIRBORNE);
    psp_store_u32(actor() + EM54_MONSTER_TURN_STEP, TURN_STEP);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 12, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, EM54_ACTOR());
    set_speed(actor(), FLIGHT_SPEED);
    psp_store_float(actor() + GAME_ACTOR_TARGET_Y, psp_load_float(reg(R_S1) + AREA_RECT_BASE));
    reg(R_A0) = actor();
    reg(R_A1) = psp_load_u32(psp_load_u32(kit::add(ACTOR_KIND_PARAMS,
                                                   kit::mul(ACTOR_KIND_PARAMS_SIZE, psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE))) +
                                          ACTOR_KIND_PARAMS_TABLE_SET));
    KIT_CALL_NOADDR(3, game_task::actor_id_switch);
    if (reg(R_V0) == 0) {
      psp_store_float(actor() + GAME_ACTOR_TARGET_POINT, psp_load_float(reg(R_S1) + AREA_RECT_EXTENT_X) * 0.5f);
      psp_store_float(actor() + GAME_ACTOR_TARGET_POINT + 8,
                      psp_load_float(reg(R_S1) + AREA_RECT_EXTENT_Z) / 2.0f);
    } else {
      psp_store_float(actor() + GAME_ACTOR_TARGET_POINT, psp_load_float(reg(R_V0)));
      psp_store_float(actor() + GAME_ACTOR_TARGET_POINT + 8,
                      psp_load_float(reg(R_V0) + 8));
    }
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::yaw_between_points, EM54_ACTOR(),
                         ::kit::add(EM54_ACTOR(), GAME_ACTOR_POSITION),
                         ::kit::add(EM54_ACTOR(), GAME_ACTOR_TARGET_POINT));
    psp_store_u16(actor() + GAME_ACTOR_TURN_TARGET, reg(R_V0));
    psp_store_u32(actor() + GAME_ACTOR_YAW, psp_load_u16(actor() + GAME_ACTOR_TURN_TARGET));
    set_air_state(actor(), 1);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, AREA_COUNTDOWN);
  } else if (step_of(actor()) == 1) {
    EM54_STEER(5, AIM_STEERING, EM54_STEERING_TABLE);
    if (!(steps::horizontal_distance(actor()) <= NEAR)) {
      count_down(actor());
      if (countdown(actor()) > 0) goto area_done;
    }
    set_step(actor(), 2);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, AREA_COUNTDOWN);
    KIT_CALL_NOADDR_WITH(6, game_task::actor_area_edge_point, EM54_ACTOR(),
                         kit::add(EM54_ACTOR(), GAME_ACTOR_TARGET_POINT));
  } else if (step_of(actor()) == 2) {
    EM54_STEER(7, OUT_STEERING, EM54_STEERING_TABLE);
    KIT_CALL_NOADDR_WITH(8, game_sub::point_in_table_rect,
                         psp_load_u16(EM54_ACTOR() + GAME_ACTOR_AREA),
                         kit::add(EM54_ACTOR(), GAME_ACTOR_POSITION));
    if (reg(R_V0) != 0) {
      count_down(actor());
      if (countdown(actor()) > 0) goto area_done;
    }
    set_step(actor(), 3);
  } else if (step_of(actor()) == 3) {
    EM54_PLACE_AND_REQUEST(9);
  } else if (step_of(actor()) == 4) {
    if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0) set_step(actor(), 3);
  }
area_done:
  clamp_to_landing_height(actor());
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d25430 em54_act_c11: a0 the actor. Motion 13 on curve set 1 (not again while it plays),
// then motion 12 at 80.0 steering toward the target point; within 1000.0 or at the countdown's
// end the request (2, 12), repeated while +1755 is set.
KIT_BODY(em54_act_c11) {
  KIT_BEGIN(em54_act_c11);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    steps::start(actor(), AIRBORNE);
    if (steps::motion_is(actor(), 13)) {
      set_step(actor(), 2);
    } else {
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 13, 0, 0);
      KIT_CALL_NOADDR_WITH(2, em54_move_curves_start, EM54_ACTOR(), 1);
    }
    set_air_state(actor(), 1);
  } else if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(3, em54_move_curves_step, EM54_ACTOR());
    if (layer_ended(actor(), 0)) {
      set_step(actor(), 2);
      psp_store_u32(actor() + GAME_ACTOR_VELOCITY, 0);
      psp_store_u32(actor() + GAME_ACTOR_LIFT_A, 0);
      KIT_CALL_NOADDR_WITH(4, eboot::actor_clear_acceleration, EM54_ACTOR());
      set_speed(actor(), FLIGHT_SPEED);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, EM54_ACTOR(), 12, 0, 0);
    }
  } else if (step_of(actor()) == 2) {
    if (!(steps::horizontal_distance(actor()) <= NEAR)) {
      count_down(actor());
      if (countdown(actor()) > 0) goto curve_steer;
    }
    set_step(actor(), 3);
    MONSTER_CHANGE_ACTION_NOADDR(6, EM54_ACTOR(), 2, 12, REQUEST_MODE);
  curve_steer:
    EM54_STEER(7, CURVE_STEERING, EM54_STEERING_TABLE_B);
  } else if (step_of(actor()) == 3) {
    if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0) {
      MONSTER_CHANGE_ACTION_NOADDR(8, EM54_ACTOR(), 2, 12, REQUEST_MODE);
    }
  }
  clamp_to_landing_height(actor());
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d25688 em54_act_c12: a0 the actor. Motion 14 on curve set 2 until it ends, then the
// follow-up (2, 2). The levelling of the tilt angles in the curve flight is left out (said once).
KIT_BODY(em54_act_c12) {
  KIT_BEGIN(em54_act_c12);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    steps::start(actor(), AIRBORNE);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 14, 0, 0);
    set_air_state(actor(), 1);
    KIT_CALL_NOADDR_WITH(2, em54_move_curves_start, EM54_ACTOR(), 2);
  } else if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(3, em54_move_curves_step, EM54_ACTOR());
    levelling_not_given(em54_act_c12::address, "em54_act_c12");
    if (layer_ended(actor(), 0)) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(4, ::game::em54::em54_change_action_2, EM54_ACTOR(), 0);
    }
  }
  clamp_to_landing_height(actor());
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

namespace {

constexpr f32 LEG_TIME_FACTOR = 1.5f, LEG_SPEED = 50.0f;

}  // namespace

// 0x09d257e0 em54_act_c13: a0 the actor. One leg of the flight circuit: motion 12, then 14,
// steering toward the target point at 80.0 or more; at the leg's end (within 3000.0 or the
// countdown out) the leg counter +2003 counts down: at 0 the follow-up (2, 3), else the next
// point, its countdown and the action (2, 13) again.
KIT_BODY(em54_act_c13) {
  KIT_BEGIN(em54_act_c13);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    steps::set_selector(actor(), AIRBORNE);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 12, 0, 0);
    set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_LAYER_NUMBER, 0);
    steps::clear_starting_bit(actor());
    psp_store_u32(actor() + GAME_ACTOR_VELOCITY, 0);
    psp_store_u32(actor() + GAME_ACTOR_LIFT_A, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_acceleration, EM54_ACTOR());
    if (psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED) <= FLIGHT_SPEED) set_speed(actor(), FLIGHT_SPEED);
    set_air_state(actor(), 1);
  } else if (step_of(actor()) == 1) {
    if (psp_load_u8(actor() + GAME_ACTOR_LAYER_NUMBER) == 0 && layer_ended(actor(), 0)) {
      psp_store_u8(actor() + GAME_ACTOR_LAYER_NUMBER, 1);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, EM54_ACTOR(), 14, 0, 0);
    }
    if (!(steps::horizontal_distance(actor()) <= LEG_NEAR)) {
      count_down(actor());
      if (countdown(actor()) > 0) goto leg_steer;
    }
    psp_store_u8(actor() + EM54_MONSTER_APPROACH, kit::sub(psp_load_u8(actor() + EM54_MONSTER_APPROACH), 1));
    if (psp_load_u8(actor() + EM54_MONSTER_APPROACH) == 0) {
      KIT_CALL_NOADDR_WITH(4, ::game::em54::em54_change_action_2, EM54_ACTOR(), 1);
      goto leg_steer;
    }
    psp_store_u16(actor() + GAME_ACTOR_CURRENT_INDEX, kit::add(psp_load_u16(actor() + GAME_ACTOR_CURRENT_INDEX), 1) & 3);
    KIT_CALL_NOADDR_WITH(5, game_task::actor_target_choice_switch, EM54_ACTOR(),
                         kit::add(actor(), GAME_ACTOR_TARGET_POINT));
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER,
                  kit::trunc_w(steps::horizontal_distance(actor()) * LEG_TIME_FACTOR / LEG_SPEED));
    reg(R_A0) = actor();
    reg(R_A1) = 2;
    reg(R_A2) = 13;
    KIT_CALL_NOADDR(6, game_task::actor_change_action_seeded);
  leg_steer:
    EM54_STEER(7, OUT_STEERING, EM54_STEERING_TABLE);
  }
  clamp_to_landing_height(actor());
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d25a88 em54_act_c15: a0 the actor, a1 the variant. The climb with motion 11, the upward
// speed growing by 0.75 a call up to 100.0 while above the landing height + 500.0, to the goal
// of the variant (0: the area's height, 1: 2200.0 in area 176 else 4500.0, 2: the target's
// height); then the follow-up (2, 2) once the motion has played out.
KIT_BODY(em54_act_c15) {
  KIT_BEGIN(em54_act_c15);
  KIT_FRAME_OPEN(::game::em54::steps::VARIANT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(actor()) == 0) {
    steps::start(actor(), AIRBORNE);
    psp_store_u32(actor() + EM54_MONSTER_TURN_STEP, TURN_STEP);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 11, 0, 0);
    set_air_state(actor(), 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, EM54_ACTOR());
    psp_store_float(actor() + GAME_ACTOR_LIFT_A, CLIMB_START);
  } else if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(3, game_task::actor_move_by_velocity, EM54_ACTOR(),
                         kit::add(actor(), GAME_ACTOR_PITCH));
    if (psp_load_float(actor() + GAME_ACTOR_POSITION_Y) > psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT) + CLIMB_ABOVE &&
        psp_load_float(actor() + GAME_ACTOR_LIFT_A) < CLIMB_LIMIT) {
      psp_store_float(actor() + GAME_ACTOR_LIFT_A, psp_load_float(actor() + GAME_ACTOR_LIFT_A) + CLIMB_GAIN);
    }
    const u32 area = psp_load_u16(actor() + GAME_ACTOR_AREA);
    bool reached = false;
    const f32 height = psp_load_float(actor() + GAME_ACTOR_POSITION_Y);
    if (steps::variant() == 0) {
      reached = height >= psp_load_float(AREA_HEIGHTS + 4 * area);
    } else if (steps::variant() == 1) {
      reached = height >= (mapped_area(area) == LOW_CEILING_AREA ? LOW_CEILING : HIGH_CEILING);
    } else if (steps::variant() == 2) {
      reached = height >= psp_load_float(actor() + GAME_ACTOR_TARGET_Y);
    }
    if (reached) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(4, eboot::actor_clear_velocity_acceleration, EM54_ACTOR());
    }
  } else if (step_of(actor()) == 2) {
    if (layer_ended(actor(), 0)) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(5, ::game::em54::em54_change_action_2, EM54_ACTOR(), 0);
    }
  }
  clamp_to_landing_height(actor());
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em54
