// The em01 area departure flights: the climb toward the border point on the side of the
// destination area, the flight out of the area's rectangle and the move into the destination,
// as the stepped leave-area action (its step blocks reached through the overlay's table) and as
// the lift-off that switches the area id between 15 and 19. Main thread only, while em01 holds
// the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em01/monster/em01_flight.h"
#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace game::em01 {
namespace {

using namespace steps;
using flight::AIRBORNE;
using flight::floor_of;
using flight::height;

constexpr u32 FLY_OUT_OPTIONS = 1249;
constexpr f32 CLIMB_SPEED = 20.0f, CLIMB_BOOST_ABOVE = 500.0f, CLIMB_BOOST = 0.75f, CLIMB_BOOST_LIMIT = 100.0f;
constexpr f32 FLY_OUT_SPEED = 50.0f, LIFT_OFF_RISE = 100.0f;
constexpr u32 STEP_COUNT = 6;
constexpr u32 ARRIVAL_COUNT = 600;
constexpr u32 NO_AREA = 0xFFFF;
constexpr u32 ROUTE_TO_AREA = 3;
constexpr u32 FLIGHT_TURN_RATE = 256;
constexpr u32 AREA_A = 15, AREA_B = 19;

inline f32 fall(u32 m) { return psp_load_float(m + GAME_ACTOR_LIFT_A); }
inline f32 target_height(u32 m) { return psp_load_float(m + GAME_ACTOR_TARGET_Y); }

// The flight out: group 2, the flag bit, no velocities, forward speed 50, motion 12, moving flag.
inline void fly_out_speed(u32 m) { psp_store_float(m + GAME_ACTOR_FORWARD_SPEED, FLY_OUT_SPEED); }

}  // namespace
}  // namespace game::em01

namespace game::em01 {

// 0x09d1ddc8 em01_act_leave_area: steps 0 to 5 through the overlay's table of step blocks, with
// the actor in s0, its block in s1 and the step in v1 (the blocks read the step byte again):
// 0x09d1de08 the start (motion 15, climbing at 20.0 toward the border point), 0x09d1de68 the
// climb, 0x09d1df2c the flight out, 0x09d1dfa8 a frame's pause, 0x09d1dfb4 the move into the
// destination with the request, 0x09d1e070 the wait that repeats the move while +1755 is set;
// 0x09d1e084 the clamp (the floor into f0) running into 0x09d1e088.
KIT_ENTRIES(em01_act_leave_area, inner(0x09d1de08), inner(0x09d1de68), inner(0x09d1df2c), inner(0x09d1dfa8),
            inner(0x09d1dfb4), inner(0x09d1e070), inner(0x09d1e084), inner(0x09d1e088));
KIT_BODY(em01_act_leave_area) {
  KIT_BEGIN(em01_act_leave_area);
  KIT_FRAME_OPEN(::game::em01::flight::FLIGHT_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  ::kit::reg(R_S1) = ::kit::add(::kit::reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  reg(R_V1) = step_of(actor());
  if (reg(R_V1) < STEP_COUNT) KIT_JUMP(psp_load_u32(EM01_LEAVE_AREA_STEPS + 4 * reg(R_V1)));
  goto tail;

  KIT_LABEL(0x09d1de08);
  advance(actor());
  clear_start_bit(actor());
  psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
  psp_store_u8(actor() + EM01_MONSTER_MOVE_FLAG, 0);
  psp_store_u32(actor() + EM01_MONSTER_MOVE_ANGLES, 0);
  psp_store_u32(actor() + EM01_MONSTER_MOVE_ANGLES + 8, 0);
  KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
  psp_store_float(actor() + GAME_ACTOR_LIFT_A, CLIMB_SPEED);
  KIT_CALL_NOADDR_WITH(3, game_task::actor_border_point_toward_area, actor(), kit::add(actor(), GAME_ACTOR_TARGET_POINT));
  goto tail;

  KIT_LABEL(0x09d1de68);
  reg(R_A0) = actor();
  reg(R_A1) = kit::add(actor(), GAME_ACTOR_PITCH);
  KIT_CALL_NOADDR(4, game_task::actor_move_by_velocity);
  if (height(actor()) > floor_of(actor()) + CLIMB_BOOST_ABOVE && fall(actor()) < CLIMB_BOOST_LIMIT) {
    psp_store_float(actor() + GAME_ACTOR_LIFT_A, fall(actor()) + CLIMB_BOOST);
  }
  if (height(actor()) >= target_height(actor())) {
    advance(actor());
    psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
    clear_start_bit(actor());
    KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
    fly_out_speed(actor());
    KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 12, 0, 0);
    psp_store_u8(actor() + EM01_MONSTER_MOVE_FLAG, 1);
  }
  goto tail;

  KIT_LABEL(0x09d1df2c);
  EM01_STEER_AND_MOVE(7, FLY_OUT_OPTIONS);
  KIT_CALL_NOADDR_WITH(8, game_sub::point_in_table_rect, psp_load_u16(actor() + GAME_ACTOR_AREA), kit::add(actor(), GAME_ACTOR_POSITION));
  if (reg(R_V0) == 0) advance(actor());
  goto tail;

  KIT_LABEL(0x09d1dfa8);
  advance(actor());
  goto tail;

  KIT_LABEL(0x09d1dfb4);
  advance(actor());
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, ARRIVAL_COUNT);
  KIT_CALL_NOADDR_WITH(9, game_task::actor_move_to_destination_area, ::kit::reg(R_S0));
  if (psp_load_u16(actor() + GAME_ACTOR_ROUTE_TARGET_AREA) != psp_load_u16(actor() + GAME_ACTOR_DESTINATION_AREA) &&
      psp_load_u16(actor() + GAME_ACTOR_ROUTE_TARGET_AREA) != NO_AREA) {
    if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0) {
      const u32 d = psp_load_u16(actor() + GAME_ACTOR_ROUTE_TARGET_AREA);
      psp_store_u16(actor() + GAME_ACTOR_DESTINATION_AREA, d);
      psp_store_u16(actor() + GAME_ACTOR_REQUEST_INDEX, d);
      psp_store_u16(actor() + GAME_ACTOR_REQUEST_MODE, ROUTE_TO_AREA);
      reg(R_A0) = actor();
      reg(R_A1) = kit::add(actor(), GAME_ACTOR_TARGET_POINT);
      KIT_CALL_NOADDR(10, game_task::actor_copy_slots_1284_to_1290);
    }
    MONSTER_CHANGE_ACTION_NOADDR(11, ::kit::reg(R_S0), 2, 13, 1);
    KIT_CALL_NOADDR_WITH(12, eboot::menu_context_byte_1399_update, psp_load_u32(MENU_CONTEXT_PTR), actor());
  } else {
    KIT_CALL_NOADDR_WITH(13, eboot::menu_context_byte_1399_update, psp_load_u32(MENU_CONTEXT_PTR), actor());
    MONSTER_CHANGE_ACTION_NOADDR(14, ::kit::reg(R_S0), 2, 9, 1);
  }
  goto tail;

  KIT_LABEL(0x09d1e070);
  if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0) set_step(actor(), 4);

tail:
  EM01_FLIGHT_CLOSE(KIT_LABEL(0x09d1e084);, KIT_LABEL(0x09d1e088););
  KIT_END();
}

// 0x09d1e2c0 em01_act_lift_off_leave: motion 15 turning toward the border point and rising on
// vertical speed table 1 plus 100 a frame, motion 12 out of the area, the move into the
// destination with the area id switched between 15 and 19, and action (2, 15).
KIT_BODY(em01_act_lift_off_leave) {
  KIT_BEGIN(em01_act_lift_off_leave);
  KIT_FRAME_OPEN(::game::em01::flight::FLIGHT_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  ::kit::reg(R_S1) = ::kit::add(::kit::reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    clear_start_bit(actor());
    psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
    psp_store_u32(actor() + EM01_MONSTER_YAW_STEP, FLIGHT_TURN_RATE);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, game_task::actor_border_point_toward_area, actor(), kit::add(actor(), GAME_ACTOR_TARGET_POINT));
    psp_store_u8(actor() + EM01_MONSTER_MOVE_FLAG, 1);
  } else if (step_of(actor()) == 1) {
    reg(R_A0) = actor();
    reg(R_A1) = psp_load_u16(actor() + EM01_MONSTER_YAW_STEP);
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(4, game_task::actor_turn_toward_target);
    KIT_CALL_NOADDR_WITH(5, em01_table_step, ::kit::reg(R_S0), 1);
    psp_store_float(actor() + GAME_ACTOR_POSITION_Y, height(actor()) + LIFT_OFF_RISE);
    if (height(actor()) >= target_height(actor())) set_step(actor(), 2);
  } else if (step_of(actor()) == 2 || step_of(actor()) == 3) {
    if (step_of(actor()) == 2) {
      set_step(actor(), 3);
      fly_out_speed(actor());
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 12, 0, 0);
    }
    EM01_STEER_AND_MOVE(7, FLY_OUT_OPTIONS);
    KIT_CALL_NOADDR_WITH(8, game_sub::point_in_table_rect, psp_load_u16(actor() + GAME_ACTOR_AREA), kit::add(actor(), GAME_ACTOR_POSITION));
    if (reg(R_V0) == 0) advance(actor());
  } else if (step_of(actor()) == 4) {
    set_step(actor(), 5);
    KIT_CALL_NOADDR_WITH(9, game_task::actor_move_to_destination_area, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(10, eboot::menu_context_byte_1399_update, psp_load_u32(MENU_CONTEXT_PTR), actor());
    psp_store_u16(actor() + GAME_ACTOR_AREA, psp_load_u16(actor() + GAME_ACTOR_AREA) == AREA_A ? AREA_B : AREA_A);
    KIT_CALL_NOADDR_WITH(11, em01_enter_action_2_14_or_15, ::kit::reg(R_S0), 1);
  }
  EM01_FLIGHT_CLOSE(, );
  KIT_END();
}

}  // namespace game::em01
