// The em20 actions of group 2 that leave the area: the take-off that rises to the exit point's
// height and flies out (a step dispatcher over its own step blocks), the flight out by way of
// the area's middle, and the one-line hand-over to (2, 15). Once outside the area's inner
// rectangle the monster is moved into its destination area and the next action requested,
// again every 600 frames while the actor-core switch is set. The handlers run in the handler
// frame (16 bytes, s0 the actor) and end every call with the floor clamp. Main thread only,
// while em20 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em20/monster/em20_forms.h"
#include "game/game_task/actor_core/actor_target.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/globals.h"

namespace game::em20 {

using kit::reg;
using forms::set_step;
using forms::step_of;
using namespace game_task;

namespace {

constexpr u32 AIRBORNE = 2;
constexpr u32 LEAVE_STEPS = 6;
constexpr u32 OUT_FLAGS = 1249, DIRECT_FLAGS = 229, PATROL_FLAGS = 225;
constexpr f32 RISE_SPEED = 20.0f, RISE_GAIN = 0.75f, RISE_LIMIT = 100.0f, RISE_GAIN_ABOVE = 500.0f;
constexpr f32 OUT_SPEED = 50.0f, FLY_OUT_SPEED = 80.0f, MIDDLE_REACHED = 1000.0f;
constexpr u32 REPEAT = 600;
constexpr u32 NO_AREA = 0xFFFF;
constexpr u32 AREA_TARGET_MODE = 3;
constexpr u32 TURN_STEP = 256;

inline u32 actor() { return kit::reg(R_S0); }
u32 area_rect() { return kit::add(AREA_RECTS, kit::mul(AREA_RECT_SIZE, psp_load_u16(actor() + GAME_ACTOR_AREA))); }

}  // namespace

// The change-area step: NEXT as the step, the repeat timer, the move into the destination area,
// then (2, 9) when no onward area follows, else the onward area as the next destination (while
// the actor-core switch is set) and (2, 13). Numbered N0 .. N5.
#define EM20_CHANGE_AREA(N, NEXT)                                                                                             \
  set_step(actor(), NEXT);                                                                                                    \
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, REPEAT);                                                                     \
  KIT_CALL_NOADDR_WITH(N##0, actor_enter_area_at_edge, ::kit::reg(R_S0));                                                     \
  if (psp_load_u16(actor() + GAME_ACTOR_ROUTE_TARGET_AREA) == psp_load_u16(actor() + GAME_ACTOR_DESTINATION_AREA) ||          \
      psp_load_u16(actor() + GAME_ACTOR_ROUTE_TARGET_AREA) == NO_AREA) {                                                      \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                                                               \
    reg(R_A1) = reg(R_S0);                                                                                                    \
    KIT_CALL_NOADDR(N##1, eboot::monster_map_ping_start);                                                                     \
    MONSTER_CHANGE_ACTION_NOADDR(N##2, ::kit::reg(R_S0), 2, 9, 1);                                                            \
  } else {                                                                                                                    \
    if (forms::controlled(actor())) {                                                                                         \
      psp_store_u16(actor() + GAME_ACTOR_DESTINATION_AREA, psp_load_u16(actor() + GAME_ACTOR_ROUTE_TARGET_AREA));             \
      psp_store_u16(actor() + GAME_ACTOR_REQUEST_INDEX, psp_load_u16(actor() + GAME_ACTOR_ROUTE_TARGET_AREA));                \
      psp_store_u16(actor() + GAME_ACTOR_REQUEST_MODE, AREA_TARGET_MODE);                                                     \
      KIT_CALL_NOADDR_WITH(N##3, actor_target_choice_switch, ::kit::reg(R_S0), kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT)); \
    }                                                                                                                         \
    MONSTER_CHANGE_ACTION_NOADDR(N##4, ::kit::reg(R_S0), 2, 13, 1);                                                           \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                                                               \
    reg(R_A1) = reg(R_S0);                                                                                                    \
    KIT_CALL_NOADDR(N##5, eboot::monster_map_ping_start);                                                                     \
  }

// The wait step: while the actor-core switch is set, the change-area step BACK again when the
// repeat timer runs out.
#define EM20_WAIT_AREA(BACK)                                                           \
  if (forms::controlled(actor()) && kit::as_signed(forms::timer_down(actor())) <= 0) { \
    set_step(actor(), BACK);                                                           \
  }

// point_in_table_rect(the area, the position) == 0: out of the area's inner rectangle; N.
#define EM20_OUT_OF_AREA(N)                                               \
  reg(R_A0) = psp_load_u16(actor() + GAME_ACTOR_AREA);                    \
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);                   \
  KIT_CALL_NOADDR(N, game_sub::point_in_table_rect);                      \
  if ((reg(R_V0) & 0xFF) == 0)

// 0x09d20378 em20_take_off_and_leave: a0 the actor. Steps 0 to 5 through the overlay's table of
// step blocks: start 0x09d203b8, rise 0x09d20418, fly-out 0x09d204dc, pass 0x09d20558, change of
// area 0x09d20564, wait 0x09d20620; each ends in 0x09d20644 (the height in f0 for the clamp at
// 0x09d20648) and the return.
KIT_ENTRIES(em20_take_off_and_leave, inner(0x09d203b8), inner(0x09d20418), inner(0x09d204dc), inner(0x09d20558),
            inner(0x09d20564), inner(0x09d20620), inner(0x09d20644), inner(0x09d20648));
KIT_BODY(em20_take_off_and_leave) {
  KIT_BEGIN(em20_take_off_and_leave);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) >= LEAVE_STEPS) goto clamp;
  KIT_JUMP(psp_load_u32(EM20_LEAVE_STEPS + 4 * step_of(actor())));

  KIT_LABEL(0x09d203b8);  // start: rising toward the exit point
  set_step(actor(), 1);
  forms::clear_flag_bit_1(actor());
  psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
  psp_store_u8(actor() + EM20_MONSTER_SURVIVAL_HOLD, 0);
  psp_store_u32(actor() + EM20_MONSTER_MOVE_ANGLES, 0);
  psp_store_u32(actor() + EM20_MONSTER_MOVE_ANGLES + 8, 0);
  KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
  psp_store_float(actor() + GAME_ACTOR_LIFT_A, RISE_SPEED);
  KIT_CALL_NOADDR_WITH(3, actor_area_edge_point, ::kit::reg(R_S0), kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT));
  goto clamp;

  KIT_LABEL(0x09d20418);  // rise by the monster's own rotation
  KIT_CALL_NOADDR_WITH(4, actor_move_by_velocity, ::kit::reg(R_S0), kit::add(reg(R_S0), GAME_ACTOR_PITCH));
  if (forms::height(actor()) > forms::floor_height(actor()) + RISE_GAIN_ABOVE &&
      psp_load_float(actor() + GAME_ACTOR_LIFT_A) < RISE_LIMIT) {
    psp_store_float(actor() + GAME_ACTOR_LIFT_A, psp_load_float(actor() + GAME_ACTOR_LIFT_A) + RISE_GAIN);
  }
  if (forms::height(actor()) >= psp_load_float(actor() + GAME_ACTOR_TARGET_POINT + 4)) {
    set_step(actor(), 2);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
    forms::clear_flag_bit_1(actor());
    KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
    psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, OUT_SPEED);
    KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 12, 0, 0);
    psp_store_u8(actor() + EM20_MONSTER_SURVIVAL_HOLD, 1);
  }
  goto clamp;

  KIT_LABEL(0x09d204dc);  // fly out of the inner rectangle
  EM20_STEER(7, OUT_FLAGS);
  EM20_OUT_OF_AREA(8) { set_step(actor(), 3); }
  goto clamp;

  KIT_LABEL(0x09d20558);  // one frame out of the rectangle
  set_step(actor(), 4);
  goto clamp;

  KIT_LABEL(0x09d20564);
  EM20_CHANGE_AREA(9, 5);
  goto clamp;

  KIT_LABEL(0x09d20620);
  EM20_WAIT_AREA(4);

clamp:
  KIT_LABEL(0x09d20644);
  guest_regs.f[0] = forms::height(actor());
  KIT_LABEL(0x09d20648);
  if (guest_regs.f[0] < forms::floor_height(actor())) {
    psp_store_float(actor() + GAME_ACTOR_POSITION_Y, forms::floor_height(actor()));
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d20870 em20_end_select_one: a0 the actor. Straight on into the hand-over to (2, 15).
KIT_BODY(em20_end_select_one) {
  KIT_BEGIN(em20_end_select_one);
  reg(R_A1) = 1;
  KIT_TAIL(em20_enter_action_2_14_or_15);
  KIT_END();
}

// 0x09d20c80 em20_fly_out_of_area: a0 the actor. Airborne at 80 toward the area's middle (or the
// kind's point for the area) at its reference height, then out past the exit point, the change
// of area (step 3) and the wait (step 4).
KIT_BODY(em20_fly_out_of_area) {
  KIT_BEGIN(em20_fly_out_of_area);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
    forms::clear_flag_bit_1(actor());
    psp_store_u32(actor() + EM20_MONSTER_TURN_STEP, TURN_STEP);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
    psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, FLY_OUT_SPEED);
    psp_store_u32(actor() + GAME_ACTOR_TARGET_POINT + 4, psp_load_u32(area_rect() + AREA_RECT_BASE));
    {
      const u32 kind = kit::add(ACTOR_KIND_PARAMS, kit::mul(psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE), ACTOR_KIND_PARAMS_SIZE));
      KIT_CALL_NOADDR_WITH(3, actor_id_switch, ::kit::reg(R_S0), psp_load_u32(psp_load_u32(kind + ACTOR_KIND_PARAMS_TABLE_SET)));
    }
    if (reg(R_V0) == 0) {
      psp_store_float(actor() + GAME_ACTOR_TARGET_POINT, psp_load_float(area_rect() + AREA_RECT_EXTENT_X) * 0.5f);
      psp_store_float(actor() + GAME_ACTOR_TARGET_POINT + 8, psp_load_float(area_rect() + AREA_RECT_EXTENT_Z) / 2.0f);
    } else {
      psp_store_u32(actor() + GAME_ACTOR_TARGET_POINT, psp_load_u32(reg(R_V0)));
      psp_store_u32(actor() + GAME_ACTOR_TARGET_POINT + 8, psp_load_u32(reg(R_V0) + 8));
    }
    EM20_HEADING(4);
    psp_store_u32(actor() + GAME_ACTOR_YAW, psp_load_u16(actor() + GAME_ACTOR_TURN_TARGET));
    psp_store_u8(actor() + EM20_MONSTER_SURVIVAL_HOLD, 1);
  } else if (step_of(actor()) == 1) {
    EM20_STEER(5, DIRECT_FLAGS);
    const bool near = forms::flat_distance(actor()) <= MIDDLE_REACHED;
    if (kit::as_signed(forms::timer_down(actor())) < 0 || near) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(6, actor_area_edge_point, ::kit::reg(R_S0), kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT));
    }
  } else if (step_of(actor()) == 2) {
    EM20_STEER(7, PATROL_FLAGS);
    EM20_OUT_OF_AREA(8) { set_step(actor(), 3); }
  } else if (step_of(actor()) == 3) {
    EM20_CHANGE_AREA(9, 4);
  } else if (step_of(actor()) == 4) {
    EM20_WAIT_AREA(3);
  }
  forms::floor_clamp(actor());
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em20
