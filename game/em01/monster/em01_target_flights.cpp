// The em01 flights to the target point: the waypoint run, the two steered flights on motions 12 and 14 that end
// within 1000 of it (one moving on to the next route point), the straight flight aimed in three
// dimensions, and the turn toward the point on motion 15. Every frame ends with the height clamp.
// Main thread only, while em01 holds the monster slot.
#include "game/kit/prelude.h"

#include <cmath>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/em01/monster/em01_flight.h"
#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace game::em01 {
namespace {

using namespace steps;
using flight::AIRBORNE;

constexpr f32 LEAST_SPEED = 50.0f, NEAR = 1000.0f, NEAR_FRAMES = 10.0f;
constexpr f32 ROUTE_TIME_FACTOR = 1.5f, ROUTE_TIME_SPEED = 50.0f;
constexpr u32 ROUTE_TIME_BASE = 150;
constexpr u32 ROUTE_POINTS_MASK = 3;
constexpr u32 OPENING_CODE = 1012, CRUISE_CODE = 1014;
constexpr u32 STRAIGHT_TURN_RATE = 256, POINT_TURN_RATE = 384, POINT_TURN_FRAMES = 150;
constexpr f32 WAYPOINT_NEAR = 3000.0f;
constexpr u32 WAYPOINT_OPTIONS = 225;

inline f32 distance_3d(u32 m) {
  const f32 dx = psp_load_float(m + GAME_ACTOR_POSITION) - psp_load_float(m + GAME_ACTOR_TARGET_POINT);
  const f32 dy = psp_load_float(m + GAME_ACTOR_POSITION_Y) - psp_load_float(m + GAME_ACTOR_TARGET_Y);
  const f32 dz = psp_load_float(m + GAME_ACTOR_POSITION_Z) - psp_load_float(m + GAME_ACTOR_TARGET_POINT + 8);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

inline u32 opening_done(u32 m) { return psp_load_u8(m + GAME_ACTOR_LAYER_NUMBER); }
inline void set_opening_done(u32 m, u32 v) { psp_store_u8(m + GAME_ACTOR_LAYER_NUMBER, v); }

}  // namespace
}  // namespace game::em01

// The yaw toward the target point less the yaw into +1898. N numbers the call.
#define EM01_RELATIVE_YAW(N)                                                             \
  do {                                                                                   \
    reg(R_A0) = actor();                                                                 \
    reg(R_A1) = kit::add(actor(), GAME_ACTOR_POSITION);                                  \
    reg(R_A2) = kit::add(actor(), GAME_ACTOR_TARGET_POINT);                              \
    KIT_CALL_NOADDR(N, game_task::yaw_between_points);                                   \
    psp_store_u16(actor() + GAME_ACTOR_TURN_TARGET,                                      \
                  kit::sub(reg(R_V0), psp_load_u32(actor() + GAME_ACTOR_YAW)) & 0xFFFF); \
  } while (0)

// A steered flight with the options FLAGS and the second steering record: motion 12 (speed at
// least 50), then 14 once it has ended; ARRIVAL runs within 1000 of the target point or when the
// countdown runs out, and the steering step runs in that frame too.
#define EM01_STEERED_FLIGHT(F, FLAGS, ARRIVAL)                                                      \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    KIT_FRAME_OPEN(::game::em01::flight::FLIGHT_FRAME);                                             \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                            \
    ::kit::reg(R_S1) = ::kit::add(::kit::reg(R_A0), EM01_MONSTER_OWN_BLOCK);                        \
    if (step_of(actor()) == 0) {                                                                    \
      flight::begin_airborne(actor());                                                              \
      psp_store_u32(actor() + GAME_ACTOR_VELOCITY, 0);                                              \
      psp_store_u32(actor() + GAME_ACTOR_LIFT_A, 0);                                                \
      KIT_CALL_NOADDR_WITH(1, eboot::actor_clear_acceleration, ::kit::reg(R_S0));                   \
      if (psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED) < LEAST_SPEED) {                       \
        set_opening_done(actor(), 0);                                                               \
        psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, LEAST_SPEED);                           \
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 12, 0, 0);   \
      } else {                                                                                      \
        set_opening_done(actor(), 1);                                                               \
        if (layer_code(actor(), 0) != OPENING_CODE && layer_code(actor(), 0) != CRUISE_CODE) {      \
          KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 12, 0, 0); \
        }                                                                                           \
      }                                                                                             \
      psp_store_u8(actor() + EM01_MONSTER_MOVE_FLAG, 1);                                            \
    } else if (step_of(actor()) == 1) {                                                             \
      if (opening_done(actor()) == 0 && !layer_running(actor(), 0)) {                               \
        set_opening_done(actor(), 1);                                                               \
        KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 14, 0, 0);   \
      }                                                                                             \
      if (flight::xz_distance(actor()) > NEAR && !count_ran_out(actor())) goto steer;               \
      ARRIVAL                                                                                       \
    steer:                                                                                          \
      EM01_STEER_AND_MOVE_WITH(6, FLAGS, EM01_STEER_RECORD_B);                                      \
    }                                                                                               \
    EM01_FLIGHT_CLOSE(, );                                                                          \
    KIT_END();                                                                                      \
  }

namespace game::em01 {

// 0x09d1d908 em01_act_waypoint_run: motion 12 then 14 steered toward the current waypoint; within
// 3000 of it or when its countdown runs out, the lap count falls and either action (2, 15) ends
// the circuit or the next waypoint starts the action again as (2, 6), seeded.
KIT_BODY(em01_act_waypoint_run) {
  KIT_BEGIN(em01_act_waypoint_run);
  KIT_FRAME_OPEN(::game::em01::flight::FLIGHT_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  ::kit::reg(R_S1) = ::kit::add(::kit::reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  if (step_of(actor()) == 0) {
    psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 12, 0, 0);
    set_step(actor(), 1);
    set_opening_done(actor(), 0);
    clear_start_bit(actor());
    psp_store_u32(actor() + GAME_ACTOR_VELOCITY, 0);
    psp_store_u32(actor() + GAME_ACTOR_LIFT_A, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_acceleration, ::kit::reg(R_S0));
    if (psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED) <= LEAST_SPEED) {
      psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, LEAST_SPEED);
    }
    psp_store_u8(actor() + EM01_MONSTER_MOVE_FLAG, 1);
  } else if (step_of(actor()) == 1) {
    if (opening_done(actor()) == 0 && !layer_running(actor(), 0)) {
      set_opening_done(actor(), 1);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 14, 0, 0);
    }
    if (flight::xz_distance(actor()) > WAYPOINT_NEAR && !count_ran_out(actor())) goto steer;
    psp_store_u8(actor() + EM01_MONSTER_LAP_COUNT, kit::sub(psp_load_u8(actor() + EM01_MONSTER_LAP_COUNT), 1) & 0xFF);
    if (psp_load_u8(actor() + EM01_MONSTER_LAP_COUNT) == 0) {
      KIT_CALL_NOADDR_WITH(4, em01_enter_action_2_14_or_15, ::kit::reg(R_S0), 1);
      goto steer;
    }
    psp_store_u16(actor() + GAME_ACTOR_CURRENT_INDEX,
                  kit::add(psp_load_u16(actor() + GAME_ACTOR_CURRENT_INDEX), 1) & ROUTE_POINTS_MASK);
    reg(R_A0) = actor();
    reg(R_A1) = kit::add(actor(), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(5, game_task::actor_copy_slots_1290_to_1284);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER,
                  kit::trunc_w(flight::xz_distance(actor()) * ROUTE_TIME_FACTOR / ROUTE_TIME_SPEED));
    reg(R_A0) = actor();
    reg(R_A1) = 2;
    reg(R_A2) = 6;
    KIT_CALL_NOADDR(6, game_task::actor_change_action_seeded);
  steer:
    EM01_STEER_AND_MOVE(7, WAYPOINT_OPTIONS);
  }
  EM01_FLIGHT_CLOSE(, );
  KIT_END();
}

// 0x09d1ef50 em01_act_fly_to_target_then_2_17: the steered flight (options 801); on arrival the
// next of the four route points, a countdown from the distance to it, and action (2, 17) seeded.
EM01_STEERED_FLIGHT(
    em01_act_fly_to_target_then_2_17, 801,
    psp_store_u16(actor() + GAME_ACTOR_CURRENT_INDEX,
                  kit::add(psp_load_u16(actor() + GAME_ACTOR_CURRENT_INDEX), 1) & ROUTE_POINTS_MASK);
    reg(R_A0) = actor(); reg(R_A1) = kit::add(actor(), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(50, game_task::actor_copy_slots_1290_to_1284);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER,
                  kit::add(kit::trunc_w(flight::xz_distance(actor()) * ROUTE_TIME_FACTOR / ROUTE_TIME_SPEED), ROUTE_TIME_BASE));
    set_step(actor(), 2);
    reg(R_A0) = actor(); reg(R_A1) = 2; reg(R_A2) = 17;
    KIT_CALL_NOADDR(51, game_task::actor_change_action_seeded);)

// 0x09d1f3f8 em01_act_fly_to_target_then_2_15: the steered flight (options 289); on arrival
// action (2, 15).
EM01_STEERED_FLIGHT(em01_act_fly_to_target_then_2_15, 289, set_step(actor(), 2);
                    KIT_CALL_NOADDR_WITH(50, em01_enter_action_2_14_or_15, ::kit::reg(R_S0), 1);)

// 0x09d1f630 em01_act_fly_straight_to_target: motion 15 moving straight at the target point in
// three dimensions until within ten frames' travel or the countdown runs out; then the actor
// stopped and action (2, 14).
KIT_BODY(em01_act_fly_straight_to_target) {
  KIT_BEGIN(em01_act_fly_straight_to_target);
  KIT_FRAME_OPEN(::game::em01::flight::FLIGHT_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  ::kit::reg(R_S1) = ::kit::add(::kit::reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  if (step_of(actor()) == 0) {
    flight::begin_airborne(actor());
    psp_store_u32(actor() + EM01_MONSTER_YAW_STEP, STRAIGHT_TURN_RATE);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    psp_store_u8(actor() + EM01_MONSTER_MOVE_FLAG, 0);
  } else if (step_of(actor()) == 1) {
    reg(R_A0) = actor();
    reg(R_A1) = kit::add(actor(), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(actor(), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(2, game_task::yaw_between_points);
    psp_store_u32(actor() + EM01_MONSTER_MOVE_ANGLES + 4, reg(R_V0) & 0xFFFF);
    psp_store_u32(actor() + EM01_MONSTER_MOVE_ANGLES + 8, 0);
    EM01_AIM_PITCH(3);
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_move_by_velocity, ::kit::reg(R_S0), ::kit::add(::kit::reg(R_S0), EM01_MONSTER_MOVE_ANGLES));
    const f32 d = distance_3d(actor());
    const u32 t = kit::sub(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, t);
    if (!(kit::as_signed(t) > 0 && d > NEAR_FRAMES * psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED))) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
      KIT_CALL_NOADDR_WITH(6, em01_enter_action_2_14_or_15, ::kit::reg(R_S0), 0);
    }
  }
  EM01_FLIGHT_CLOSE(, );
  KIT_END();
}

// 0x09d1ee38 em01_act_turn_to_target_point: motion 15 turning toward the target point at 384 a
// frame on table step 1 for at most 150 frames, then action (2, 14). 0x09d1ee84 runs step 0 on
// from the group's store (its value in v0), 0x09d1ef20 is the clamp (the floor into f0), and
// 0x09d1ef44 the restores of the return.
KIT_ENTRIES(em01_act_turn_to_target_point, inner(0x09d1ee84), inner(0x09d1ef20), inner(0x09d1ef44));
KIT_BODY(em01_act_turn_to_target_point) {
  KIT_BEGIN(em01_act_turn_to_target_point);
  KIT_FRAME_OPEN(::game::em01::flight::FLIGHT_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  ::kit::reg(R_S1) = ::kit::add(::kit::reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    clear_start_bit(actor());
    reg(R_V0) = AIRBORNE;
    KIT_LABEL(0x09d1ee84);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, reg(R_V0) & 0xFF);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    psp_store_u32(actor() + EM01_MONSTER_YAW_STEP, POINT_TURN_RATE);
    EM01_RELATIVE_YAW(2);
    psp_store_u8(actor() + EM01_MONSTER_MOVE_FLAG, 0);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, POINT_TURN_FRAMES);
  } else if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(3, em01_table_step, ::kit::reg(R_S0), 1);
    reg(R_A0) = actor();
    reg(R_A1) = psp_load_u16(actor() + EM01_MONSTER_YAW_STEP);
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(4, game_task::actor_turn_toward_target);
    if (!count_ran_out(actor()) && (reg(R_V0) & 0xFF) == 0) goto tail;
    set_step(actor(), 2);
    KIT_CALL_NOADDR_WITH(5, em01_enter_action_2_14_or_15, ::kit::reg(R_S0), 0);
  }
tail:
  EM01_FLIGHT_CLOSE_AT(KIT_LABEL(0x09d1ef20);, , KIT_LABEL(0x09d1ef44););
  KIT_END();
}

}  // namespace game::em01
