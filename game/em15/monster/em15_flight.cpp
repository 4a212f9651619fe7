// The em15 group-2 flights: area travel (to the border, or first to the centre, then into the
// next area with the request for the next leg), the approaches that ask for (2, 1), the family
// of flights that hand over to (2, 14), the empty actions, and the rise to flight height and the
// landing under sub-state 12. The object lives in s0 across the calls. Main thread only, while
// em15 is switched in.
#include <cmath>

#include "game/kit/prelude.h"

#include "kit_gen/em15.h"

#include "game/em15/monster/em15_action_kit.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/area_rect.h"
#include "game_records/em15/em15_monster.h"
#include "game_records/game_task/globals.h"

namespace game::em15 {
namespace {

using namespace action;

constexpr u32 IN_THE_AIR = 2;
constexpr f32 CRUISE_SPEED = 40.0f;
constexpr u32 TURN_STEP = 256;
constexpr u32 ARRIVAL_WAIT = 600;
constexpr u32 FOLLOW_INTERVAL = 300;
// Marks a missing route target: the arrival ends the journey on it, and the flight to a point
// stores it.
constexpr u32 NO_AREA = 0xFFFF;
constexpr u32 AREA_SLOT_MODE = 3;
constexpr f32 ARRIVAL_DISTANCE = 500.0f;
constexpr f32 NEAR_DISTANCE = 1000.0f;
// Measured in frames of travel at the present speed, so the stopping distance shrinks with speed:
// 400 at 40 a frame, 100 at 10.
constexpr f32 END_DISTANCE_FRAMES = 10.0f;
constexpr f32 CLIMB_SPEED = 20.0f;
constexpr f32 CLIMB_ABOVE = 3000.0f;
constexpr f32 RISE_START_SPEED = 10.0f;
// Added once per frame during the rise: from 10 it takes 120 additions to reach the top speed of
// 100.
constexpr f32 RISE_GAIN = 0.75f;
constexpr f32 RISE_TOP_SPEED = 100.0f;
constexpr f32 RISE_GAIN_ABOVE = 500.0f;
constexpr u32 IN_AIR_TURN_BUDGET = 300;
constexpr f32 LANDING_FRAME = 44.0f;
constexpr u32 LANDING_KIND = 2;  // the camera record's landing kind

f32 height(u32 object) { return psp_load_float(object + GAME_ACTOR_POSITION_Y); }
f32 ground(u32 object) { return psp_load_float(object + GAME_ACTOR_GROUND_HEIGHT); }

// Raises a monster that has sunk below the ground and leaves one at or above it alone; the actions
// that use it do so last, after the frame's movement.
void ground_clamp(u32 object) {
  if (height(object) < ground(object)) psp_store_float(object + GAME_ACTOR_POSITION_Y, ground(object));
}

// The distance to the target point over the four words of both, the second taken as 0 when
// `level`.
f32 target_distance(u32 object, bool level) {
  // The fourth words count too, so they must be equal in both vectors for a true distance. With
  // level set, differences of 300 and 400 in x and z then give 500 whatever the heights.
  f32 sum = 0.0f;
  for (u32 i = 0; i < 4; ++i) {
    const f32 d = (level && i == 1) ? 0.0f - 0.0f
                                    : psp_load_float(object + GAME_ACTOR_POSITION + 4 * i) -
                                          psp_load_float(object + GAME_ACTOR_TARGET_POINT + 4 * i);
    sum = i == 0 ? d * d : sum + d * d;
  }
  return std::sqrt(sum);
}

// Counts the budget down: answers whether the new value is negative.
bool budget_below_zero(u32 object) {
  // The subtraction wraps and the sign is tested afterwards: a budget of 1 becomes 0 and goes on,
  // 0 becomes -1 and ends. The new value is stored in both cases.
  const u32 left = kit::sub(psp_load_u32(object + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(object + GAME_ACTOR_STEP_TIMER, left);
  return kit::as_signed(left) < 0;
}

void begin_flight(u32 object) {
  set_step(object, 1);
  psp_store_u8(object + GAME_ACTOR_GROUND, IN_THE_AIR);
  clear_collision_bit_2(object);
}

void turn_args(u32 object, u32 flags) {
  reg(R_A0) = object;
  // WORD_1988 must hold the turn step before this; an action that does not set it turns by
  // whatever is there.
  reg(R_A1) = psp_load_u16(object + EM15_MONSTER_WORD_1988);
  reg(R_A2) = flags;
}

// The angle triple of the flight: the pitch and the yaw of the monster, no roll.
void flight_angles(u32 object) {
  // Run this after the turn call, so the move follows the new yaw and not the one of the frame
  // before.
  psp_store_u32(object + EM15_MONSTER_ROTATION, psp_load_u32(object + GAME_ACTOR_PITCH));
  psp_store_u32(object + EM15_MONSTER_ROTATION + 4, psp_load_u32(object + GAME_ACTOR_YAW));
  psp_store_u32(object + EM15_MONSTER_ROTATION + 8, 0);
}

// angles is an offset in the object, not an address: either the separate flight triple or the
// monster's own angles, starting at the pitch.
void move_args(u32 object, u32 angles) {
  reg(R_A0) = object;
  reg(R_A1) = kit::add(object, angles);
}

void yaw_to_target_args(u32 object) {
  reg(R_A0) = object;
  reg(R_A1) = kit::add(object, GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(object, GAME_ACTOR_TARGET_POINT);
}

// Faces the direction the yaw routine answered at once, keeping it as the target yaw.
void face(u32 object, u32 yaw) {
  // Both fields get the same low 16 bits, so the turn that follows starts with no difference to
  // the target.
  psp_store_u16(object + EM15_MONSTER_ANGLE_1956, yaw & 0xFFFF);
  psp_store_u32(object + GAME_ACTOR_YAW, yaw & 0xFFFF);
}

// The callers write the yaw and roll words of the triple beforehand and leave the first word
// alone.
void pitch_args(u32 object) {
  reg(R_A0) = object;
  reg(R_A1) = kit::add(object, EM15_MONSTER_ROTATION);
  guest_regs.f[12] = 0.0f;
  guest_regs.f[13] = 0.0f;
}

void speed_limit(u32 object) {
  // Lowers a speed above 40 and leaves a slower one as it is; it does not speed the monster up.
  if (psp_load_float(object + GAME_ACTOR_FORWARD_SPEED) > CRUISE_SPEED) {
    psp_store_float(object + GAME_ACTOR_FORWARD_SPEED, CRUISE_SPEED);
  }
}

bool within_end_distance(u32 object, bool level) {
  // Needs the speed still in place, so it is asked before the ending clears the velocity: with
  // speed 0 just the exact point would be near enough.
  return target_distance(object, level) <= END_DISTANCE_FRAMES * psp_load_float(object + GAME_ACTOR_FORWARD_SPEED);
}

}  // namespace

// The border leg of the area travel: turn, fly, and one step on once out of the area's rectangle.
#define EM15_BORDER_LEG(N)                                                       \
  turn_args(reg(R_S0), 0);                                                       \
  KIT_CALL_NOADDR(N##1, game_task::actor_turn_toward_target);                    \
  flight_angles(reg(R_S0));                                                      \
  move_args(reg(R_S0), EM15_MONSTER_ROTATION);                                   \
  KIT_CALL_NOADDR(N##2, game_task::actor_move_by_velocity);                      \
  reg(R_A0) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);                         \
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);                          \
  KIT_CALL_NOADDR(N##3, game_sub::point_in_table_rect);                          \
  if (reg(R_V0) == 0) next_step(reg(R_S0))

// The arrival in the next area and the request for the next leg (2, 13) or the end (2, 9); then
// the wait of 600 counted frames before the arrival is made again.
#define EM15_ARRIVAL_AND_WAIT(N)                                                                     \
  if (step_of(reg(R_S0)) == 3) {                                                                     \
    set_step(reg(R_S0), 4);                                                                          \
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, ARRIVAL_WAIT);                                  \
    reg(R_A0) = reg(R_S0);                                                                           \
    KIT_CALL_NOADDR(N##1, game_task::actor_enter_area_at_edge);                                      \
    if (psp_load_u16(reg(R_S0) + GAME_ACTOR_ROUTE_TARGET_AREA) != psp_load_u16(reg(R_S0) + GAME_ACTOR_DESTINATION_AREA) && \
        psp_load_u16(reg(R_S0) + GAME_ACTOR_ROUTE_TARGET_AREA) != NO_AREA) {                           \
      if (controlled(reg(R_S0))) {                                                                   \
        psp_store_u16(reg(R_S0) + GAME_ACTOR_DESTINATION_AREA, psp_load_u16(reg(R_S0) + GAME_ACTOR_ROUTE_TARGET_AREA)); \
        psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_INDEX, psp_load_u16(reg(R_S0) + GAME_ACTOR_ROUTE_TARGET_AREA));  \
        psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_MODE, AREA_SLOT_MODE);                          \
        reg(R_A0) = reg(R_S0);                                                                       \
        reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);                                    \
        KIT_CALL_NOADDR(N##2, game_task::actor_target_choice_switch);                                \
      }                                                                                              \
      KIT_CALL_TO_NOADDR(N##3, request(reg(R_S0), 2, 13, 1));                                        \
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                                    \
      reg(R_A1) = reg(R_S0);                                                                         \
      KIT_CALL_NOADDR(N##4, eboot::monster_map_ping_start);                                          \
    } else {                                                                                         \
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                                    \
      reg(R_A1) = reg(R_S0);                                                                         \
      KIT_CALL_NOADDR(N##5, eboot::monster_map_ping_start);                                          \
      KIT_CALL_TO_NOADDR(N##6, request(reg(R_S0), 2, 9, 1));                                         \
    }                                                                                                \
  } else if (step_of(reg(R_S0)) == 4 && controlled(reg(R_S0))) {                                     \
    if (!timer_running(reg(R_S0))) set_step(reg(R_S0), 3);                                           \
  }

// 0x09d21880 em15_action_fly_to_next_area
KIT_BODY(em15_action_fly_to_next_area) {
  // Step 0 finds the border point, 1 flies out of the area, 2 passes a frame, 3 arrives and asks
  // for the next action, 4 waits. The turn of step 1 uses whatever WORD_1988 already holds, as
  // this action does not set it.
  KIT_BEGIN(em15_action_fly_to_next_area);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    begin_flight(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, eboot::actor_clear_velocity_acceleration);
    // Set after the clearing call, so the speed stands whatever that call resets.
    psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, CRUISE_SPEED);
    motion_args(reg(R_S0), 15);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, game_task::actor_area_route_search);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(4, game_task::actor_area_edge_point);
  } else if (step_of(reg(R_S0)) == 1) {
    // The macro pastes its number before each call's own digit, giving calls 11 to 13 here and 21
    // to 26 in the arrival, clear of 1 to 4 above.
    EM15_BORDER_LEG(1);
  } else if (step_of(reg(R_S0)) == 2) {
    set_step(reg(R_S0), 3);
  } else EM15_ARRIVAL_AND_WAIT(2)
  ground_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22000 em15_action_fly_via_centre_to_next_area
KIT_BODY(em15_action_fly_via_centre_to_next_area) {
  // The journey of the flight above with the area's centre put in front: step 1 flies to the
  // centre, 2 to the border, 3 and 4 arrive and wait. The budget in STEP_TIMER is not set here, so
  // whoever starts the action has to provide it.
  KIT_BEGIN(em15_action_fly_via_centre_to_next_area);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    begin_flight(reg(R_S0));
    psp_store_u32(reg(R_S0) + EM15_MONSTER_WORD_1988, TURN_STEP);
    motion_args(reg(R_S0), 15);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, CRUISE_SPEED);
    {
      const u32 rect = kit::add(AREA_RECTS, kit::mul(psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA), AREA_RECT_SIZE));
      // Half of each extent serves directly as a coordinate, so the area is taken to start at 0:
      // extents of 20000 and 16000 aim at (10000, 8000), at the area's base height.
      psp_store_float(reg(R_S0) + GAME_ACTOR_TARGET_POINT, psp_load_float(rect + AREA_RECT_EXTENT_X) / 2.0f);
      psp_store_float(reg(R_S0) + GAME_ACTOR_TARGET_Y, psp_load_float(rect + AREA_RECT_BASE));
      psp_store_float(reg(R_S0) + GAME_ACTOR_TARGET_POINT + 8, psp_load_float(rect + AREA_RECT_EXTENT_Z) / 2.0f);
    }
    yaw_to_target_args(reg(R_S0));
    KIT_CALL_NOADDR(3, game_task::yaw_between_points);
    face(reg(R_S0), reg(R_V0));
  } else if (step_of(reg(R_S0)) == 1) {
    turn_args(reg(R_S0), 0);
    KIT_CALL_NOADDR(4, game_task::actor_turn_toward_target);
    flight_angles(reg(R_S0));
    move_args(reg(R_S0), EM15_MONSTER_ROTATION);
    KIT_CALL_NOADDR(5, game_task::actor_move_by_velocity);
    {
      // Measured after the move, with heights left out, so that the monster can arrive at any
      // altitude.
      const f32 d = target_distance(reg(R_S0), true);
      // Counted in a statement of its own: placed inside the || below, it would be skipped on a
      // frame where the distance already suffices.
      const bool out = budget_below_zero(reg(R_S0));
      if (d <= ARRIVAL_DISTANCE || out) set_step(reg(R_S0), 2);
    }
    // Tested again rather than as another branch, so the border point is asked for on the arrival
    // frame itself and step 2 does not start out with the centre as target.
    if (step_of(reg(R_S0)) == 2) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(6, game_task::actor_area_route_search);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
      KIT_CALL_NOADDR(7, game_task::actor_area_edge_point);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    EM15_BORDER_LEG(8);
  } else EM15_ARRIVAL_AND_WAIT(9)
  ground_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21a90 em15_action_face_and_fly_to_point
// Faces the point at once and flies there; then asks for (2, 9) every 600 controlled frames.
KIT_BODY(em15_action_face_and_fly_to_point) {
  // The target point and STEP_TIMER must be set before the action starts: step 0 faces the point
  // and step 1 counts the timer down as its budget, and neither fills them in first.
  KIT_BEGIN(em15_action_face_and_fly_to_point);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    begin_flight(reg(R_S0));
    psp_store_u32(reg(R_S0) + EM15_MONSTER_WORD_1988, TURN_STEP);
    motion_args(reg(R_S0), 15);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, CRUISE_SPEED);
    yaw_to_target_args(reg(R_S0));
    KIT_CALL_NOADDR(3, game_task::yaw_between_points);
    face(reg(R_S0), reg(R_V0));
    // No onward area: the value the arrival of the area travel reads as the end of the route.
    psp_store_u16(reg(R_S0) + GAME_ACTOR_ROUTE_TARGET_AREA, NO_AREA);
  } else if (step_of(reg(R_S0)) == 1) {
    turn_args(reg(R_S0), 0);
    KIT_CALL_NOADDR(4, game_task::actor_turn_toward_target);
    flight_angles(reg(R_S0));
    move_args(reg(R_S0), EM15_MONSTER_ROTATION);
    KIT_CALL_NOADDR(5, game_task::actor_move_by_velocity);
    {
      const f32 d = target_distance(reg(R_S0), true);
      const bool out = budget_below_zero(reg(R_S0));
      if (d <= ARRIVAL_DISTANCE || out) {
        set_step(reg(R_S0), 2);
        // The timer served as the flight's budget until now and is reused for the wait of step 2.
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, ARRIVAL_WAIT);
      }
    }
    // Asked for on the frame of arrival, with or without control; step 2 makes its requests only
    // while controlled.
    if (step_of(reg(R_S0)) == 2) KIT_CALL_TO_NOADDR(6, request(reg(R_S0), 2, 1, 1));
  } else if (step_of(reg(R_S0)) == 2 && controlled(reg(R_S0)) && !timer_running(reg(R_S0))) {
    // The timer test comes last in the condition, so the count stands still while the monster is
    // not controlled.
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, ARRIVAL_WAIT);
    KIT_CALL_TO_NOADDR(7, request(reg(R_S0), 2, 9, 1));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21c58 em15_action_approach_point
// Flies toward the point, stopping short within 1000; then follows it, asking for (2, 1)
// every 300 frames while controlled.
KIT_BODY(em15_action_approach_point) {
  // Unlike the flights above, the start does not clear the velocity and merely caps the forward
  // speed, so a monster already in flight keeps its slower speed. The count for step 1 has to be
  // in the timer beforehand.
  KIT_BEGIN(em15_action_approach_point);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    begin_flight(reg(R_S0));
    motion_args(reg(R_S0), 15);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    speed_limit(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    if (target_distance(reg(R_S0), true) <= NEAR_DISTANCE) {
      speed_limit(reg(R_S0));
      set_step(reg(R_S0), 2);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, FOLLOW_INTERVAL);
      KIT_CALL_TO_NOADDR(2, request(reg(R_S0), 2, 1, 1));
    } else {
      turn_args(reg(R_S0), 0);
      KIT_CALL_NOADDR(3, game_task::actor_turn_toward_target);
      flight_angles(reg(R_S0));
      move_args(reg(R_S0), EM15_MONSTER_ROTATION);
      KIT_CALL_NOADDR(4, game_task::actor_move_by_velocity);
      // Still far away: the count running out ends the approach too, so a point out of reach
      // cannot hold the monster in step 1.
      if (!timer_running(reg(R_S0))) {
        set_step(reg(R_S0), 2);
        KIT_CALL_TO_NOADDR(5, request(reg(R_S0), 2, 1, 1));
      }
    }
  } else if (step_of(reg(R_S0)) == 2) {
    turn_args(reg(R_S0), 0);
    KIT_CALL_NOADDR(6, game_task::actor_turn_toward_target);
    flight_angles(reg(R_S0));
    move_args(reg(R_S0), EM15_MONSTER_ROTATION);
    KIT_CALL_NOADDR(7, game_task::actor_move_by_velocity);
    if (!timer_running(reg(R_S0))) {
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, FOLLOW_INTERVAL);
      // The interval is reloaded before control is checked, so one that ends without control
      // passes without a request and the next chance comes 300 frames later.
      if (controlled(reg(R_S0))) KIT_CALL_TO_NOADDR(8, request(reg(R_S0), 2, 1, 1));
    }
  }
  ground_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// The flight family's ending: step 2, optionally the velocity cleared, then (2, 14).
#define EM15_FLIGHT_END(N, CLEAR)                                   \
  set_step(reg(R_S0), 2);                                           \
  if (CLEAR) {                                                      \
    reg(R_A0) = reg(R_S0);                                          \
    KIT_CALL_NOADDR(N##1, eboot::actor_clear_velocity_acceleration); \
  }                                                                  \
  reg(R_A0) = reg(R_S0);                                             \
  KIT_CALL_NOADDR(N##2, em15_action_end_to_2_14)

// The family's start: step 1, in the air, collision bit 2 cleared, motion 15.
#define EM15_FLIGHT_START(N)                         \
  begin_flight(reg(R_S0));                           \
  motion_args(reg(R_S0), 15);                        \
  KIT_CALL_NOADDR(N, game_task::actor_set_motion)

// 0x09d215b8 em15_action_fly_level_to_point
KIT_BODY(em15_action_fly_level_to_point) {
  // Moves by the monster's own angles instead of the flight triple, so the path follows where it
  // faces.
  KIT_BEGIN(em15_action_fly_level_to_point);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    psp_store_u32(reg(R_S0) + EM15_MONSTER_WORD_1988, TURN_STEP);
    EM15_FLIGHT_START(1);
    // Done before the first move, because a tilt left in those angles would enter the flight
    // direction.
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em15_clear_tilt);
  } else if (step_of(reg(R_S0)) == 1) {
    turn_args(reg(R_S0), 1);
    KIT_CALL_NOADDR(3, game_task::actor_turn_toward_target);
    move_args(reg(R_S0), GAME_ACTOR_PITCH);
    KIT_CALL_NOADDR(4, game_task::actor_move_by_velocity);
    // The timer is tested first and so is counted on each flying frame; the distance leaves out
    // height and at speed 40 ends the flight within 400.
    if (!timer_running(reg(R_S0)) || within_end_distance(reg(R_S0), true)) {
      // The ending stores step 2, which has no branch here, before its calls, so it runs once.
      EM15_FLIGHT_END(5, true);
    }
  }
  ground_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21708 em15_action_fly_pitched_to_point
KIT_BODY(em15_action_fly_pitched_to_point) {
  KIT_BEGIN(em15_action_fly_pitched_to_point);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    psp_store_u32(reg(R_S0) + EM15_MONSTER_WORD_1988, TURN_STEP);
    EM15_FLIGHT_START(1);
  } else if (step_of(reg(R_S0)) == 1) {
    turn_args(reg(R_S0), 1);
    KIT_CALL_NOADDR(2, game_task::actor_turn_toward_target);
    psp_store_u32(reg(R_S0) + EM15_MONSTER_ROTATION + 4, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
    psp_store_u32(reg(R_S0) + EM15_MONSTER_ROTATION + 8, 0);
    pitch_args(reg(R_S0));
    KIT_CALL_NOADDR(3, game_task::actor_angle_to_point);
    move_args(reg(R_S0), EM15_MONSTER_ROTATION);
    KIT_CALL_NOADDR(4, game_task::actor_move_by_velocity);
    args2(reg(R_S0), 1);
    KIT_CALL_NOADDR(5, em15_frame_curve_move);
    // Height is left out even though the path is pitched: passing over or under the point ends the
    // flight as well.
    if (!timer_running(reg(R_S0)) || within_end_distance(reg(R_S0), true)) {
      EM15_FLIGHT_END(6, true);
    }
  }
  ground_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22778 em15_action_fly_straight_to_point
KIT_BODY(em15_action_fly_straight_to_point) {
  KIT_BEGIN(em15_action_fly_straight_to_point);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    psp_store_u32(reg(R_S0) + EM15_MONSTER_WORD_1988, TURN_STEP);
    EM15_FLIGHT_START(1);
  } else if (step_of(reg(R_S0)) == 1) {
    // The direction is asked afresh on each flying frame and goes into the flight triple alone, so
    // the monster heads for the point without its facing being changed here.
    yaw_to_target_args(reg(R_S0));
    KIT_CALL_NOADDR(2, game_task::yaw_between_points);
    psp_store_u32(reg(R_S0) + EM15_MONSTER_ROTATION + 4, reg(R_V0) & 0xFFFF);
    psp_store_u32(reg(R_S0) + EM15_MONSTER_ROTATION + 8, 0);
    pitch_args(reg(R_S0));
    KIT_CALL_NOADDR(3, game_task::actor_angle_to_point);
    move_args(reg(R_S0), EM15_MONSTER_ROTATION);
    KIT_CALL_NOADDR(4, game_task::actor_move_by_velocity);
    // With level off the height difference counts: 300 across and 400 above is 500, outside the
    // 400 allowed at speed 40.
    if (!timer_running(reg(R_S0)) || within_end_distance(reg(R_S0), false)) {
      EM15_FLIGHT_END(5, true);
    }
  }
  ground_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d223d8 em15_action_climb_above_point
// Rises straight up at 20 a frame until 3000 above the target point.
KIT_BODY(em15_action_climb_above_point) {
  KIT_BEGIN(em15_action_climb_above_point);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    EM15_FLIGHT_START(1);
    psp_store_u32(reg(R_S0) + EM15_MONSTER_ROTATION, 0);
    psp_store_u32(reg(R_S0) + EM15_MONSTER_ROTATION + 8, 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    // The climb rests on this lift alone, so the old velocity is cleared before it is stored.
    psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, CLIMB_SPEED);
  } else if (step_of(reg(R_S0)) == 1) {
    yaw_to_target_args(reg(R_S0));
    KIT_CALL_NOADDR(3, game_task::yaw_between_points);
    psp_store_u32(reg(R_S0) + EM15_MONSTER_ROTATION + 4, reg(R_V0) & 0xFFFF);
    move_args(reg(R_S0), EM15_MONSTER_ROTATION);
    KIT_CALL_NOADDR(4, game_task::actor_move_by_velocity);
    // Strictly above: starting level with the target, 150 frames at 20 give exactly 3000 and the
    // climb goes on, and frame 151 ends it unless the timer has done so first.
    if (!timer_running(reg(R_S0)) ||
        height(reg(R_S0)) > psp_load_float(reg(R_S0) + GAME_ACTOR_TARGET_Y) + CLIMB_ABOVE) {
      EM15_FLIGHT_END(5, true);
    }
  }
  ground_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d224f8 em15_action_turn_to_point_in_air
// Hovers on curve 1 turning toward the point for at most 300 frames.
KIT_BODY(em15_action_turn_to_point_in_air) {
  KIT_BEGIN(em15_action_turn_to_point_in_air);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    EM15_FLIGHT_START(1);
    psp_store_u32(reg(R_S0) + EM15_MONSTER_WORD_1988, TURN_STEP);
    yaw_to_target_args(reg(R_S0));
    KIT_CALL_NOADDR(2, game_task::yaw_between_points);
    // Holds the difference here, not the absolute yaw that face stores. The mask handles the wrap:
    // a yaw to the point of 0x1000 seen from 0xF000 gives 0x2000.
    psp_store_u16(reg(R_S0) + EM15_MONSTER_ANGLE_1956,
                  kit::sub(reg(R_V0), psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)) & 0xFFFF);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, IN_AIR_TURN_BUDGET);
  } else if (step_of(reg(R_S0)) == 1) {
    // The hover comes before the turn because the end test reads the turn's answer from v0; a call
    // placed between the turn and the test could overwrite it.
    args2(reg(R_S0), 1);
    KIT_CALL_NOADDR(3, em15_frame_curve_move);
    turn_args(reg(R_S0), 1);
    KIT_CALL_NOADDR(4, game_task::actor_turn_toward_target);
    if (!timer_running(reg(R_S0)) || reg(R_V0) != 0) {
      EM15_FLIGHT_END(5, false);
    }
  }
  ground_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22318 em15_action_hover_until_motion_end
KIT_BODY(em15_action_hover_until_motion_end) {
  KIT_BEGIN(em15_action_hover_until_motion_end);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    EM15_FLIGHT_START(1);
  } else if (step_of(reg(R_S0)) == 1) {
    args2(reg(R_S0), 1);
    KIT_CALL_NOADDR(2, em15_frame_curve_move);
    // The end of the motion is the one way out; this action counts no timer and measures no
    // distance.
    if (layer0_ended(reg(R_S0))) {
      EM15_FLIGHT_END(3, false);
    }
  }
  ground_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// The empty group-2 actions: the action stays current and does nothing.
// 0x09d22608 psp_func_09D22608
KIT_BODY(psp_func_09D22608) {
  // This body and the three like it read no arguments and change no step, so the action has to be
  // replaced from outside.
  KIT_ENTER(psp_func_09D22608);
  KIT_RETURN();
}

// 0x09d22610 psp_func_09D22610
KIT_BODY(psp_func_09D22610) {
  KIT_ENTER(psp_func_09D22610);
  KIT_RETURN();
}

// 0x09d22618 psp_func_09D22618
KIT_BODY(psp_func_09D22618) {
  KIT_ENTER(psp_func_09D22618);
  KIT_RETURN();
}

// 0x09d228c8 psp_func_09D228C8
KIT_BODY(psp_func_09D228C8) {
  KIT_ENTER(psp_func_09D228C8);
  KIT_RETURN();
}

// 0x09d21ea0 em15_action_rise_to_flight_height
// Lifts off at 10 a frame, faster above 500, and stops at the area's flight height.
KIT_BODY(em15_action_rise_to_flight_height) {
  // Step 1 climbs, step 2 waits for motion 11 to end without moving the monster, and step 3 has no
  // branch.
  KIT_BEGIN(em15_action_rise_to_flight_height);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    begin_flight(reg(R_S0));
    motion_args(reg(R_S0), 11);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, RISE_START_SPEED);
  } else if (step_of(reg(R_S0)) == 1) {
    move_args(reg(R_S0), GAME_ACTOR_PITCH);
    KIT_CALL_NOADDR(3, game_task::actor_move_by_velocity);
    // The speed grows while more than 500 above the ground, after the move, so a gain shows on the
    // next frame. 99.25 becomes exactly 100 and growth stops.
    if (height(reg(R_S0)) > ground(reg(R_S0)) + RISE_GAIN_ABOVE &&
        psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) < RISE_TOP_SPEED) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) + RISE_GAIN);
    }
    // Reaching the height exactly is enough. The table is read by the actor's area number, four
    // bytes an entry.
    if (!(height(reg(R_S0)) < psp_load_float(AREA_HEIGHTS + 4 * psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)))) {
      set_step(reg(R_S0), 2);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, eboot::actor_clear_velocity_acceleration);
    }
  } else if (step_of(reg(R_S0)) == 2 && layer0_ended(reg(R_S0))) {
    set_step(reg(R_S0), 3);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, em15_action_end_to_2_14);
  }
  ground_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22620 em15_action_descend_with_substate_and_land
// Comes down under sub-state 12 from layer-0 frame 44 on and lands with an effect and the camera.
KIT_BODY(em15_action_descend_with_substate_and_land) {
  KIT_BEGIN(em15_action_descend_with_substate_and_land);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    // Unlike the flights, this start does not use begin_flight: the airborne state is first stored
    // in step 1, from frame 44 on.
    begin_action(reg(R_S0), 84);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    args2(reg(R_S0), 12);
    KIT_CALL_NOADDR(2, em15_substate_set);
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = LANDING_FRAME;
    KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, IN_THE_AIR);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, em15_substate_update);
      // Both are needed: a finished curve still above the ground goes on, and so does a monster at
      // the ground whose sub-state has not answered. v0 must be read before any further call.
      if (reg(R_V0) != 0 && height(reg(R_S0)) <= ground(reg(R_S0))) {
        set_step(reg(R_S0), 2);
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
        // Set to the exact ground height before the effect is spawned, since the effect and the
        // camera call are both given the object and can read its position.
        psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, ground(reg(R_S0)));
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(5, em15_spawn_point11_effect);
        reg(R_A0) = psp_load_u32(CAMERA_PTR);
        reg(R_A1) = LANDING_KIND;
        reg(R_A2) = reg(R_S0);
        KIT_CALL_NOADDR(6, eboot::camera_shake_from_actor);
      }
    }
  } else if (step_of(reg(R_S0)) == 2 && layer0_ended(reg(R_S0))) {
    set_step(reg(R_S0), 3);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(7, em15_action_end_idle);
  }
  // Also catches frames where the curve dips below the ground before the sub-state has finished.
  ground_clamp(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em15
