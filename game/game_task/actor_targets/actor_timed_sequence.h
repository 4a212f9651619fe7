// The terms of the timed sequences 3 and 4 of action group 6: fixed choreographies in which each
// step waits a count of passes in +1044, then places the actor, starts motions on its three
// animation layers, hides or shows it and loads the next step's count.
#pragma once

#include "game/game_task/actor_targets/actor_steps.h"
#include "game_records/eboot/game_actor.h"

constexpr u32 SEQUENCE_PASS_MARK = 5;  // +1204, +862 and +698 on every pass of a sequence
constexpr f32 HALF_SPEED = std::bit_cast<f32>(0x3F000000u);
constexpr f32 SPEED_ONE = std::bit_cast<f32>(0x3F800000u);

namespace game::game_task::timed_sequence {

// The stores of every pass, before the step is read.
inline void mark_pass(u32 actor) {
  psp_store_u8(actor + GAME_ACTOR_AREA_POINT_BLOCK, SEQUENCE_PASS_MARK);
  psp_store_u16(actor + GAME_ACTOR_SCAN_HOLD, SEQUENCE_PASS_MARK);
  psp_store_u16(actor + GAME_ACTOR_COUNTDOWN_698_, SEQUENCE_PASS_MARK);
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS,
                psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_LINK_PENDING);
}
inline void place(u32 actor, f32 x, f32 y, f32 z, u32 yaw) {
  psp_store_float(actor + GAME_ACTOR_POSITION, x);
  psp_store_float(actor + GAME_ACTOR_POSITION_Y, y);
  psp_store_float(actor + GAME_ACTOR_POSITION_Z, z);
  psp_store_u32(actor + GAME_ACTOR_YAW, yaw);
}
inline void hide(u32 actor) {
  action_step::leave_view(actor);
  psp_store_u32(actor + GAME_ACTOR_FLAGS, psp_load_u32(actor + GAME_ACTOR_FLAGS) | GAME_ACTOR_HIDE);
}
inline void show(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) | GAME_ACTOR_SHOWN);
  psp_store_u32(actor + GAME_ACTOR_FLAGS, psp_load_u32(actor + GAME_ACTOR_FLAGS) & ~GAME_ACTOR_HIDE);
}
inline void set_count(u32 actor, u32 passes) { psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, passes); }
inline void set_speed(u32 actor, f32 speed) { psp_store_float(actor + GAME_ACTOR_MOTION_SPEED, speed); }
inline void add_yaw(u32 actor, u32 amount) {
  psp_store_u32(actor + GAME_ACTOR_YAW, kit::add(psp_load_u32(actor + GAME_ACTOR_YAW), amount));
}
// The wait test on the count a step has stored: true while it is above 0.
inline bool still_waiting(u32 actor) { return kit::as_signed(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER)) > 0; }
// The end of a step that stored its count first: true once the count has run out, and the step
// byte then moves on (the byte read again plus one).
inline bool wait_over(u32 actor) {
  if (still_waiting(actor)) return false;
  action_step::advance_step(actor);
  return true;
}
// The plain wait: the count less one, stored and tested.
inline bool waited(u32 actor) {
  action_step::count_down(actor);
  return wait_over(actor);
}
// A turning step's count: the count less one, stored, and TURN more yaw (on the whole word) while
// the stored count is FROM or more.
inline void count_and_turn(u32 actor, u32 turn, u32 from) {
  action_step::count_down(actor);
  if (kit::as_signed(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER)) >= kit::as_signed(from)) add_yaw(actor, turn);
}

}  // namespace game::game_task::timed_sequence

// Motion k on layers 0, 1 and 2 (codes 1000 + k, 1200 + k, 1400 + k) with blend frames b and
// start frame f, for the actor in register ACTOR; the calls take the numbers N1, N2 and N3.
#define SEQUENCE_MOTIONS(N, ACTOR, k, b, f)                                                     \
  do {                                                                                          \
    KIT_CALL_NOADDR_WITH(N##1, actor_set_layer_motion, kit::reg(ACTOR), (1000) + (k), b, f, 0); \
    KIT_CALL_NOADDR_WITH(N##2, actor_set_layer_motion, kit::reg(ACTOR), (1200) + (k), b, f, 1); \
    KIT_CALL_NOADDR_WITH(N##3, actor_set_layer_motion, kit::reg(ACTOR), (1400) + (k), b, f, 2); \
  } while (0)

