// The em40 airborne handlers of group 2 that hold the monster in the air and steer it: the flight
// to the target point, the area exit with its step entries and the shared floor-clamp tail, the
// approach to a point, the target cycle, and the short height-curve, coasting, curving and rising
// flights. They keep a 16-byte frame (s0 = the em40 block +4, s1 = the actor +8, ra +12), which
// the floor-clamp tail releases. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game/em40/monster/em40_forms.h"
#include "game/game_task/actor_core/actor_target.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em40/em40_monster.h"
#include "game_records/em40/globals.h"

namespace game::em40 {

using kit::reg;
using forms::step_of;
using forms::set_step;

namespace {

constexpr u32 FRAME = 16, S0_SLOT = 4, S1_SLOT = 8, RA_SLOT = 12;
constexpr u32 HALF_TURN_RATE = 256;
constexpr u32 STEPS = 6;
constexpr u32 REPEAT_TIMER = 600;
constexpr u32 NO_AREA = 0xFFFF;
constexpr u32 TARGET_KIND_AREA = 3;
constexpr u32 EXIT_STEER = 1249, CROSS_STEER = 229, LEAVE_STEER = 225, CYCLE_STEER = 801;
constexpr f32 CLIMB_SPEED = 20.0f, CLIMB_START = 500.0f, CLIMB_LIMIT = 100.0f, CLIMB_GAIN = 0.75f;
constexpr f32 EXIT_SPEED = 50.0f, APPROACH_SPEED = 80.0f, CRUISE_SPEED = 50.0f;
constexpr f32 NEAR = 1000.0f, RISE_HEIGHT = 1000.0f;

u32 actor() { return reg(R_S1); }
f32 height(u32 a) { return psp_load_float(a + GAME_ACTOR_POSITION_Y); }
void clear_collision_bit(u32 a) {
  psp_store_u32(a + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(a + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
}
using forms::horizontal_distance;
// The step timer counted down: its new value, signed.
s32 timer_after_tick(u32 a) {
  psp_store_u32(a + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(a + GAME_ACTOR_STEP_TIMER), 1));
  return kit::as_signed(psp_load_u32(a + GAME_ACTOR_STEP_TIMER));
}
// The handlers' frame, opened here and closed by close_frame in the handler or in the shared
// tail it runs on into.
constexpr kit::frame_layout FLIGHT_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
void open_frame() {
  kit::frame<FLIGHT_FRAME>::open();
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM40_MONSTER_OWN_BLOCK);
}
void close_frame() { kit::frame<FLIGHT_FRAME>::close(); }
// The end test of an approach: within 1000 horizontally, or the timer (counted down on every
// call) below 0.
bool approach_ended(u32 a) {
  const f32 d = horizontal_distance(a);
  const s32 t = timer_after_tick(a);
  return d <= NEAR || t < 0;
}
// The flight set-up of the approaches: movement mode 2, turn rate 256, motion 15 and speed 80.
void flight_flags(u32 a) {
  set_step(a, 1);
  psp_store_u8(a + GAME_ACTOR_GROUND, forms::AIRBORNE);
  clear_collision_bit(a);
  psp_store_u32(a + EM40_MONSTER_TURN_RATE, HALF_TURN_RATE);
}

}  // namespace

// v0 = yaw_between_points(the position, the target point).
#define EM40_YAW_TO_TARGET(N)                                    \
  reg(R_A1) = kit::add(actor(), GAME_ACTOR_POSITION);            \
  reg(R_A2) = kit::add(actor(), GAME_ACTOR_TARGET_POINT);        \
  KIT_CALL_NOADDR(N, game_task::yaw_between_points)
// The steered move: the heading relative to the yaw into +1898, the flight steering with OPTIONS
// and PARAMS, then the move with the angles (x angle, yaw, 0). Calls N0 to N2.
#define EM40_STEERED_MOVE(N0, N1, N2, OPTIONS, PARAMS)                                                   \
  EM40_YAW_TO_TARGET(N0);                                                                               \
  psp_store_u16(actor() + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);                                  \
  psp_store_u16(actor() + GAME_ACTOR_TURN_TARGET,                                                       \
                kit::sub(psp_load_u16(actor() + GAME_ACTOR_TURN_TARGET), psp_load_u32(actor() + GAME_ACTOR_YAW)) & 0xFFFF); \
  reg(R_A0) = actor();                                                                                  \
  reg(R_A1) = (OPTIONS);                                                                                \
  reg(R_A2) = (PARAMS);                                                                                 \
  KIT_CALL_NOADDR(N1, game_task::actor_flight_update);                                                  \
  psp_store_u32(actor() + EM40_MONSTER_MOVE_ANGLES, psp_load_u32(actor() + GAME_ACTOR_PITCH));          \
  psp_store_u32(actor() + EM40_MONSTER_MOVE_ANGLES + 4, psp_load_u32(actor() + GAME_ACTOR_YAW));        \
  psp_store_u32(actor() + EM40_MONSTER_MOVE_ANGLES + 8, 0);                                             \
  KIT_CALL_NOADDR_WITH(N2, game_task::actor_move_by_velocity, actor(),                                  \
                       kit::add(actor(), EM40_MONSTER_MOVE_ANGLES))

// The hand-over after the area is left: into the next area, then (2, 9) when it is where the
// actor was heading (or it heads nowhere), else (2, 13) with the destination taken over while
// +1755 is set. Calls N0 to N4.
#define EM40_REPLACEMENT(N0, N1, N2, N3, N4)                                                    \
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, REPEAT_TIMER);                                 \
  KIT_CALL_NOADDR_WITH(N0, game_task::actor_enter_area_at_edge, actor());                       \
  if (psp_load_u16(actor() + GAME_ACTOR_ROUTE_TARGET_AREA) == psp_load_u16(actor() + GAME_ACTOR_DESTINATION_AREA) || \
      psp_load_u16(actor() + GAME_ACTOR_ROUTE_TARGET_AREA) == NO_AREA) {                          \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                                 \
    reg(R_A1) = actor();                                                                        \
    KIT_CALL_NOADDR(N1, eboot::monster_map_ping_start);                                         \
    MONSTER_CHANGE_ACTION_NOADDR(N2, actor(), 2, 9, 1);                                         \
  } else {                                                                                      \
    if (forms::controlled(actor())) {                                                           \
      psp_store_u16(actor() + GAME_ACTOR_DESTINATION_AREA, psp_load_u16(actor() + GAME_ACTOR_ROUTE_TARGET_AREA)); \
      psp_store_u16(actor() + GAME_ACTOR_REQUEST_INDEX, psp_load_u16(actor() + GAME_ACTOR_ROUTE_TARGET_AREA)); \
      psp_store_u16(actor() + GAME_ACTOR_REQUEST_MODE, TARGET_KIND_AREA);                       \
      KIT_CALL_NOADDR_WITH(N3, game_task::actor_target_choice_switch, actor(),                  \
                           kit::add(actor(), GAME_ACTOR_TARGET_POINT));                         \
    }                                                                                           \
    MONSTER_CHANGE_ACTION_NOADDR(N4, actor(), 2, 13, 1);                                        \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                                 \
    reg(R_A1) = actor();                                                                        \
    KIT_CALL_NOADDR(N4##0, eboot::monster_map_ping_start);                                      \
  }

// 0x09d1fca8 em40_exit_area_action: a0 the actor. Rises to the exit point's height, steers toward
// it until outside the area's rectangle, is placed into the next area and hands over; the steps
// are the entries 0x09d1fce8 .. 0x09d1ff40 of the overlay's step table, run in this frame with
// a2 = the step read on entry, and end in the floor clamp, this routine's tail.
KIT_ENTRIES(em40_exit_area_action, inner(0x09d1fce8), inner(0x09d1fd48), inner(0x09d1fdfc), inner(0x09d1fe78),
            inner(0x09d1fe84), inner(0x09d1ff40), inner(0x09d1ff54), inner(0x09d1ff58));
KIT_BODY(em40_exit_area_action) {
  KIT_BEGIN(em40_exit_area_action);
  open_frame();
  reg(R_A2) = step_of(actor());
  if (reg(R_A2) >= STEPS) goto floor_clamp;
  KIT_JUMP(psp_load_u32(EM40_EXIT_AREA_STEPS + 4 * reg(R_A2)));

  KIT_LABEL(0x09d1fce8);  // step 0: motion 15, rising at 20.0, the exit point
  set_step(actor(), kit::add(reg(R_A2), 1) & 0xFF);
  clear_collision_bit(actor());
  psp_store_u8(actor() + GAME_ACTOR_GROUND, forms::AIRBORNE);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, actor(), 15, 0, 0);
  psp_store_u8(actor() + EM40_MONSTER_FLAG_BYTE, 0);
  psp_store_u32(actor() + EM40_MONSTER_MOVE_ANGLES, 0);
  psp_store_u32(actor() + EM40_MONSTER_MOVE_ANGLES + 8, 0);
  KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, actor());
  psp_store_float(actor() + GAME_ACTOR_LIFT_A, CLIMB_SPEED);
  KIT_CALL_NOADDR_WITH(3, game_task::actor_area_edge_point, actor(),
                       kit::add(actor(), GAME_ACTOR_TARGET_POINT));
  guest_regs.f[1] = psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT);
  goto floor_clamp_return;

  KIT_LABEL(0x09d1fd48);  // step 1: the climb to the exit point's height
  KIT_CALL_NOADDR_WITH(4, game_task::actor_move_by_velocity, actor(),
                       kit::add(actor(), GAME_ACTOR_PITCH));
  if (height(actor()) > psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT) + CLIMB_START &&
      psp_load_float(actor() + GAME_ACTOR_LIFT_A) < CLIMB_LIMIT) {
    psp_store_float(actor() + GAME_ACTOR_LIFT_A, psp_load_float(actor() + GAME_ACTOR_LIFT_A) + CLIMB_GAIN);
  }
  if (!(height(actor()) < psp_load_float(actor() + GAME_ACTOR_TARGET_Y))) {
    set_step(actor(), kit::add(step_of(actor()), 1) & 0xFF);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, forms::AIRBORNE);
    KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, actor());
    psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, EXIT_SPEED);
    KIT_CALL_NOADDR_WITH(6, game_task::actor_set_motion, actor(), 12, 0, 0);
    psp_store_u8(actor() + EM40_MONSTER_FLAG_BYTE, 1);
  }
  goto floor_clamp;

  KIT_LABEL(0x09d1fdfc);  // step 2: steered out of the area
  EM40_STEERED_MOVE(7, 8, 9, EXIT_STEER, EM40_FLIGHT_PARAM_A);
  reg(R_A0) = psp_load_u16(actor() + GAME_ACTOR_AREA);
  reg(R_A1) = kit::add(actor(), GAME_ACTOR_POSITION);
  KIT_CALL_NOADDR(10, game_sub::point_in_table_rect);
  if (reg(R_V0) == 0) set_step(actor(), kit::add(step_of(actor()), 1) & 0xFF);
  goto floor_clamp;

  KIT_LABEL(0x09d1fe78);  // step 3: straight on to step 4
  set_step(actor(), kit::add(reg(R_A2), 1) & 0xFF);
  goto floor_clamp;

  KIT_LABEL(0x09d1fe84);  // step 4: into the next area and the hand-over
  set_step(actor(), kit::add(reg(R_A2), 1) & 0xFF);
  EM40_REPLACEMENT(11, 12, 13, 14, 15);
  goto floor_clamp;

  KIT_LABEL(0x09d1ff40);  // step 5: the hand-over again while +1755 is set
  if (forms::controlled(actor())) set_step(actor(), 4);
  goto floor_clamp;
  
floor_clamp:
  // 0x09d1ff54 em40_action_floor_clamp: the tail of the steps, which other handlers that keep the
  // same 16-byte frame share: f1 = the ground height, then (0x09d1ff58, entered with f1 loaded) the
  // height raised to f1 when it is below, and the frame released.
  KIT_LABEL(0x09d1ff54);
  guest_regs.f[1] = psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT);
floor_clamp_return:
  KIT_LABEL(0x09d1ff58);  // f1 = the floor
  if (height(actor()) < guest_regs.f[1]) psp_store_float(actor() + GAME_ACTOR_POSITION_Y, guest_regs.f[1]);
  close_frame();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1fb28 em40_fly_to_point: a0 the actor. Motion 15 in the air; each call turns toward the
// target point, moves along the pitch toward it and on height curve 1, until the step timer runs
// out or the point is within 10 times the forward speed; then the group-2 action 14.
KIT_BODY(em40_fly_to_point) {
  KIT_BEGIN(em40_fly_to_point);
  open_frame();
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, forms::AIRBORNE);
    clear_collision_bit(actor());
    psp_store_u32(actor() + EM40_MONSTER_TURN_RATE, HALF_TURN_RATE);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, actor(), 15, 0, 0);
    psp_store_u8(actor() + EM40_MONSTER_FLAG_BYTE, 0);
  } else if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(2, game_task::actor_turn_toward_target, actor(),
                         psp_load_u32(actor() + EM40_MONSTER_TURN_RATE) & 0xFFFF, 1);
    psp_store_u32(actor() + EM40_MONSTER_MOVE_ANGLES + 4, psp_load_u32(actor() + GAME_ACTOR_YAW));
    psp_store_u32(actor() + EM40_MONSTER_MOVE_ANGLES + 8, 0);
    reg(R_A0) = actor();
    reg(R_A1) = kit::add(actor(), EM40_MONSTER_MOVE_ANGLES);
    guest_regs.f[12] = 0.0f;
    guest_regs.f[13] = 0.0f;
    KIT_CALL_NOADDR(3, game_task::actor_angle_to_point);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_move_by_velocity, actor(),
                         kit::add(actor(), EM40_MONSTER_MOVE_ANGLES));
    KIT_CALL_NOADDR_WITH(5, em40_frame_curve_move, actor(), 1);
    {
      const f32 d = horizontal_distance(actor());
      const s32 t = timer_after_tick(actor());
      if (t <= 0 || d <= 10.0f * psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED)) {
        set_step(actor(), 2);
        KIT_CALL_NOADDR_WITH(6, eboot::actor_clear_velocity_acceleration, actor());
        KIT_CALL_NOADDR_WITH(7, em40_enter_group2_action, actor(), 0);
      }
    }
  }
  KIT_TAIL(em40_action_floor_clamp);
  KIT_END();
}

// 0x09d1ff88 em40_approach_point_action: a0 the actor. Facing the target point, the steered flight
// toward it until within 1000 (or the step timer below 0), then (2, 1) in mode 1, asked again
// every 600 calls while +1755 is set. The height is not clamped.
KIT_BODY(em40_approach_point_action) {
  KIT_BEGIN(em40_approach_point_action);
  open_frame();
  if (step_of(actor()) == 0) {
    flight_flags(actor());
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, actor(), 15, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, actor());
    psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, APPROACH_SPEED);
    EM40_YAW_TO_TARGET(3);
    psp_store_u16(actor() + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
    psp_store_u32(actor() + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
    psp_store_u16(actor() + GAME_ACTOR_ROUTE_TARGET_AREA, NO_AREA);
    psp_store_u8(actor() + EM40_MONSTER_FLAG_BYTE, 1);
  } else if (step_of(actor()) == 1) {
    EM40_STEERED_MOVE(4, 5, 6, CROSS_STEER, EM40_FLIGHT_PARAM_A);
    if (approach_ended(actor())) {
      set_step(actor(), kit::add(step_of(actor()), 1) & 0xFF);
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, REPEAT_TIMER);
      MONSTER_CHANGE_ACTION_NOADDR(7, actor(), 2, 1, 1);
    }
  } else if (step_of(actor()) == 2 && forms::controlled(actor())) {
    if (timer_after_tick(actor()) <= 0) {
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, REPEAT_TIMER);
      MONSTER_CHANGE_ACTION_NOADDR(8, actor(), 2, 1, 1);
    }
  }
  close_frame();
  KIT_RETURN();
  KIT_END();
}

// The rectangle record of the actor's area.
u32 area_rect(u32 a) { return kit::add(AREA_RECTS, AREA_RECT_SIZE * psp_load_u16(a + GAME_ACTOR_AREA)); }

// 0x09d202e8 em40_cross_area_action: a0 the actor. The steered flight to the kind's point for
// the area (the area's centre when it has none) at the area's height, on to the exit point
// until outside the area's rectangle, then into the next area and the hand-over, made again
// every 600 calls while +1755 is set. Every call ends in the floor clamp.
KIT_BODY(em40_cross_area_action) {
  KIT_BEGIN(em40_cross_area_action);
  open_frame();
  if (step_of(actor()) == 0) {
    flight_flags(actor());
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, actor(), 15, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, actor());
    psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, APPROACH_SPEED);
    psp_store_u32(actor() + GAME_ACTOR_TARGET_Y, psp_load_u32(area_rect(actor()) + AREA_RECT_BASE));
    KIT_CALL_NOADDR_WITH(3, game_task::actor_id_switch, actor(),
                         psp_load_u32(psp_load_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE) +
                                             ACTOR_KIND_PARAMS_TABLE_SET)));
    if (reg(R_V0) == 0) {
      psp_store_float(actor() + GAME_ACTOR_TARGET_POINT,
                      psp_load_float(area_rect(actor()) + AREA_RECT_EXTENT_X) * 0.5f);
      psp_store_float(actor() + GAME_ACTOR_TARGET_POINT + 8,
                      psp_load_float(area_rect(actor()) + AREA_RECT_EXTENT_Z) / 2.0f);
    } else {
      psp_store_u32(actor() + GAME_ACTOR_TARGET_POINT, psp_load_u32(reg(R_V0)));
      psp_store_u32(actor() + GAME_ACTOR_TARGET_POINT + 8, psp_load_u32(reg(R_V0) + 8));
    }
    EM40_YAW_TO_TARGET(4);
    psp_store_u16(actor() + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
    psp_store_u32(actor() + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
    psp_store_u8(actor() + EM40_MONSTER_FLAG_BYTE, 1);
  } else if (step_of(actor()) == 1) {
    EM40_STEERED_MOVE(5, 6, 7, CROSS_STEER, EM40_FLIGHT_PARAM_A);
    if (approach_ended(actor())) {
      set_step(actor(), kit::add(step_of(actor()), 1) & 0xFF);
      KIT_CALL_NOADDR_WITH(8, game_task::actor_area_edge_point, actor(),
                           kit::add(actor(), GAME_ACTOR_TARGET_POINT));
    }
  } else if (step_of(actor()) == 2) {
    EM40_STEERED_MOVE(9, 10, 11, LEAVE_STEER, EM40_FLIGHT_PARAM_A);
    reg(R_A0) = psp_load_u16(actor() + GAME_ACTOR_AREA);
    reg(R_A1) = kit::add(actor(), GAME_ACTOR_POSITION);
    KIT_CALL_NOADDR(12, game_sub::point_in_table_rect);
    if (reg(R_V0) == 0) set_step(actor(), kit::add(step_of(actor()), 1) & 0xFF);
  } else if (step_of(actor()) == 3) {
    set_step(actor(), kit::add(step_of(actor()), 1) & 0xFF);
    EM40_REPLACEMENT(13, 14, 15, 16, 17);
  } else if (step_of(actor()) == 4 && forms::controlled(actor())) {
    if (timer_after_tick(actor()) <= 0) set_step(actor(), 3);
  }
  KIT_TAIL(em40_action_floor_clamp);
  KIT_END();
}

// 0x09d20960 em40_cycle_target_action: a0 the actor. Motion 12 (then 14) at a forward speed of at
// least 50, steered toward the target point; within 1000 (or when the step timer runs out) the
// next of the four points, a new timer and the action (2, 17).
KIT_BODY(em40_cycle_target_action) {
  KIT_BEGIN(em40_cycle_target_action);
  open_frame();
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    clear_collision_bit(actor());
    psp_store_u8(actor() + GAME_ACTOR_GROUND, forms::AIRBORNE);
    psp_store_float(actor() + GAME_ACTOR_VELOCITY, 0.0f);
    psp_store_float(actor() + GAME_ACTOR_LIFT_A, 0.0f);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_clear_acceleration, actor());
    if (psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED) < CRUISE_SPEED) {
      psp_store_u8(actor() + GAME_ACTOR_LAYER_NUMBER, 0);
      psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, CRUISE_SPEED);
      KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, actor(), 12, 0, 0);
    } else {
      psp_store_u8(actor() + GAME_ACTOR_LAYER_NUMBER, 1);
      const u32 motion = psp_load_u16(actor() + GAME_ACTOR_MOTION_ID);
      if (motion != 1012 && motion != 1014) {
        KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion, actor(), 12, 0, 0);
      }
    }
    psp_store_u8(actor() + EM40_MONSTER_FLAG_BYTE, 1);
  } else if (step_of(actor()) == 1) {
    if (psp_load_u8(actor() + GAME_ACTOR_LAYER_NUMBER) == 0 && forms::layer_ended(actor(), 0)) {
      psp_store_u8(actor() + GAME_ACTOR_LAYER_NUMBER, 1);
      KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, actor(), 14, 0, 0);
    }
    if (!(horizontal_distance(actor()) > NEAR) || timer_after_tick(actor()) <= 0) {
      psp_store_u16(actor() + GAME_ACTOR_CURRENT_INDEX, kit::add(psp_load_u16(actor() + GAME_ACTOR_CURRENT_INDEX), 1) & 3);
      KIT_CALL_NOADDR_WITH(5, game_task::actor_resolve_target_point, actor(),
                           kit::add(actor(), GAME_ACTOR_TARGET_POINT));
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER,
                    kit::add(kit::trunc_w(horizontal_distance(actor()) * 1.5f / CRUISE_SPEED), 150));
      set_step(actor(), kit::add(step_of(actor()), 1) & 0xFF);
      reg(R_A0) = actor();
      reg(R_A1) = 2;
      reg(R_A2) = 17;
      KIT_CALL_NOADDR(6, game_task::actor_change_action_seeded);
    }
    EM40_STEERED_MOVE(7, 8, 9, CYCLE_STEER, EM40_FLIGHT_PARAM_B);
  }
  KIT_TAIL(em40_action_floor_clamp);
  KIT_END();
}

// 0x09d206a8 em40_height_curve_action: a0 the actor. Motion 15 on height curve 1, then the
// group-2 action 14 when it ends.
KIT_BODY(em40_height_curve_action) {
  KIT_BEGIN(em40_height_curve_action);
  open_frame();
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    clear_collision_bit(actor());
    psp_store_u8(actor() + GAME_ACTOR_GROUND, forms::AIRBORNE);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, actor(), 15, 0, 0);
    psp_store_u8(actor() + EM40_MONSTER_FLAG_BYTE, 0);
  } else if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(2, em40_frame_curve_move, actor(), 1);
    if (forms::layer_ended(actor(), 0)) {
      set_step(actor(), kit::add(step_of(actor()), 1) & 0xFF);
      KIT_CALL_NOADDR_WITH(3, em40_enter_group2_action, actor(), 0);
    }
  }
  KIT_TAIL(em40_action_floor_clamp);
  KIT_END();
}

// 0x09d20778 em40_coast_action: a0 the actor. Motion 12 with only the forward speed kept, then the
// group-2 action 15 when it ends.
KIT_BODY(em40_coast_action) {
  KIT_BEGIN(em40_coast_action);
  open_frame();
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    clear_collision_bit(actor());
    psp_store_u8(actor() + GAME_ACTOR_GROUND, forms::AIRBORNE);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, actor(), 12, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_acceleration, actor());
    psp_store_float(actor() + GAME_ACTOR_LIFT_A, 0.0f);
    psp_store_float(actor() + GAME_ACTOR_VELOCITY, 0.0f);
    psp_store_u8(actor() + EM40_MONSTER_FLAG_BYTE, 1);
  } else if (step_of(actor()) == 1 && forms::layer_ended(actor(), 0)) {
    set_step(actor(), 2);
    KIT_CALL_NOADDR_WITH(3, em40_enter_group2_action, actor(), 1);
  }
  KIT_TAIL(em40_action_floor_clamp);
  KIT_END();
}

// 0x09d20848 em40_curve_turn_action: a0 the actor. Motion 15 on height curve 1 with the turn
// toward the target point, for at most 150 calls, then the group-2 action 14.
KIT_BODY(em40_curve_turn_action) {
  KIT_BEGIN(em40_curve_turn_action);
  open_frame();
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    clear_collision_bit(actor());
    psp_store_u8(actor() + GAME_ACTOR_GROUND, forms::AIRBORNE);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, actor(), 15, 0, 0);
    psp_store_u32(actor() + EM40_MONSTER_TURN_RATE, HALF_TURN_RATE);
    EM40_YAW_TO_TARGET(2);
    psp_store_u16(actor() + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
    psp_store_u16(actor() + GAME_ACTOR_TURN_TARGET,
                  kit::sub(psp_load_u16(actor() + GAME_ACTOR_TURN_TARGET), psp_load_u32(actor() + GAME_ACTOR_YAW)) & 0xFFFF);
    psp_store_u8(actor() + EM40_MONSTER_FLAG_BYTE, 0);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 150);
  } else if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(3, em40_frame_curve_move, actor(), 1);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_turn_toward_target, actor(),
                         psp_load_u32(actor() + EM40_MONSTER_TURN_RATE) & 0xFFFF, 1);
    reg(R_V1) = reg(R_V0);  // the turn's answer, across the timer
    if (timer_after_tick(actor()) <= 0 || reg(R_V1) != 0) {
      set_step(actor(), kit::add(step_of(actor()), 1) & 0xFF);
      KIT_CALL_NOADDR_WITH(5, em40_enter_group2_action, actor(), 0);
    }
  }
  KIT_TAIL(em40_action_floor_clamp);
  KIT_END();
}

// 0x09d21048 em40_rise_action: a0 the actor. Motion 15 rising at 20.0 until more than 1000 above
// the target point's height (or the step timer runs out), then the group-2 action 14. The move's
// yaw is the actor's own: the velocity is vertical, so a yaw does not change the move.
KIT_BODY(em40_rise_action) {
  KIT_BEGIN(em40_rise_action);
  open_frame();
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    clear_collision_bit(actor());
    psp_store_u8(actor() + GAME_ACTOR_GROUND, forms::AIRBORNE);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, actor(), 15, 0, 0);
    psp_store_u8(actor() + EM40_MONSTER_FLAG_BYTE, 0);
    psp_store_u32(actor() + EM40_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(actor() + EM40_MONSTER_MOVE_ANGLES + 8, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, actor());
    psp_store_float(actor() + GAME_ACTOR_LIFT_A, CLIMB_SPEED);
  } else if (step_of(actor()) == 1) {
    psp_store_u32(actor() + EM40_MONSTER_MOVE_ANGLES + 4, psp_load_u32(actor() + GAME_ACTOR_YAW) & 0xFFFF);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_move_by_velocity, actor(),
                         kit::add(actor(), EM40_MONSTER_MOVE_ANGLES));
    if (timer_after_tick(actor()) <= 0 ||
        height(actor()) > psp_load_float(actor() + GAME_ACTOR_TARGET_Y) + RISE_HEIGHT) {
      set_step(actor(), kit::add(step_of(actor()), 1) & 0xFF);
      KIT_CALL_NOADDR_WITH(4, eboot::actor_clear_velocity_acceleration, actor());
      KIT_CALL_NOADDR_WITH(5, em40_enter_group2_action, actor(), 0);
    }
  }
  KIT_TAIL(em40_action_floor_clamp);
  KIT_END();
}

}  // namespace game::em40
