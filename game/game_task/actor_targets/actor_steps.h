// The step routines of the sub-action switches: the GameActor fields they share and the few
// helpers every one of them uses. A step routine is a state machine on the action step byte,
// which every change of action resets to 0; it stores its next step before the call that
// follows in the same step, so that a change of action made inside that call stands.
#pragma once

#include "game/kit/prelude.h"

#include <bit>

#include "game/game_task/actor_core/actor_target.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"

constexpr u32 LAYER0_PLAYING = 0x1;             // in GAME_ACTOR_LAYER_FLAGS
constexpr u32 HALF_TURN = 0x8000;

namespace game::game_task::action_step {

inline u32 step_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 actor, u32 step) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, step); }
// The step byte read again plus one.
inline void advance_step(u32 actor) { set_step(actor, step_of(actor) + 1); }
inline bool motion_over(u32 actor) { return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS) & LAYER0_PLAYING) == 0; }
// The actor's change-action method, slot +136 of its virtual table: (actor, group, sub-action, mode).
inline u32 change_action_method(u32 actor) {
  return psp_load_u32(psp_load_u32(actor + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE);
}
// The step countdown +1044 less one, stored; true while the stored value is above 0.
inline bool count_down(u32 actor) {
  const u32 left = kit::sub(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, left);
  return kit::as_signed(left) > 0;
}
// One pass of the fade-out: the level as a float less 4.25, truncated, its low 8 bits stored
// (so a level below 4.25 wraps past 0: 3 becomes 255); true when the stored level is 0.
inline bool fade_step(u32 actor) {
  constexpr f32 FADE_STEP = std::bit_cast<f32>(0x40880000u);  // 4.25
  const f32 level = static_cast<f32>(psp_load_u8(actor + GAME_ACTOR_FADE_LEVEL));
  psp_store_u8(actor + GAME_ACTOR_FADE_LEVEL, kit::trunc_w(level - FADE_STEP) & 0xFF);
  return static_cast<f32>(psp_load_u8(actor + GAME_ACTOR_FADE_LEVEL)) <= 0.0f;
}
// The braking rule of the throws: once velocity z and acceleration z no longer have opposite
// signs, acceleration z is cleared.
inline void stop_braking_z(u32 actor) {
  const f32 vz = psp_load_float(actor + GAME_ACTOR_FORWARD_SPEED);
  const f32 az = psp_load_float(actor + GAME_ACTOR_ACCELERATION_Z);
  if (!(vz * az < 0.0f)) psp_store_float(actor + GAME_ACTOR_ACCELERATION_Z, 0.0f);
}
// Out of view: the shown bit of the motion flags cleared.
inline void leave_view(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & ~GAME_ACTOR_SHOWN);
}
// The throw's start, after its velocity and acceleration are cleared: velocity (0, up, along)
// in the actor's own frame, acceleration y and z, and the actor in the air.
inline void throw_start(u32 actor, f32 up, f32 along, f32 gravity, f32 push) {
  psp_store_float(actor + GAME_ACTOR_VELOCITY, 0.0f);
  psp_store_float(actor + GAME_ACTOR_LIFT_A, up);
  psp_store_float(actor + GAME_ACTOR_FORWARD_SPEED, along);
  psp_store_float(actor + GAME_ACTOR_ACCELERATION_Y, gravity);
  psp_store_float(actor + GAME_ACTOR_ACCELERATION_Z, push);
  psp_store_u8(actor + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);
}
// The x and z angles of the moves cleared (the yaw is set on each move).
inline void level_move_angles(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_MOVE_ANGLES, 0);
  psp_store_u32(actor + GAME_ACTOR_MOVE_ROLL, 0);
}
inline bool landed(u32 actor) {
  return psp_load_float(actor + GAME_ACTOR_POSITION_Y) <= psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT);
}

}  // namespace game::game_task::action_step

// The frame of the step routines that keep only the actor (the guest gives none): 16 bytes, ra
// at +12, s0 (the actor) at +0.
inline constexpr kit::frame_layout STEP_FRAME_LAYOUT{16, {{R_RA, 12}, {R_S0, 0}}};

// One move of a throw for the actor in register ACTOR, ANGLES the address of its move angles:
// along the current yaw, then the braking rule.
#define STEP_THROW_MOVE(n, ACTOR, ANGLES)                                                                 \
  do {                                                                                                    \
    psp_store_u32(kit::reg(ACTOR) + GAME_ACTOR_MOVE_YAW, psp_load_u32(kit::reg(ACTOR) + GAME_ACTOR_YAW)); \
    kit::reg(R_A0) = kit::reg(ACTOR);                                                                     \
    kit::reg(R_A1) = (ANGLES);                                                                            \
    KIT_CALL_NOADDR(n, actor_move_and_accelerate);                                                        \
    ::game::game_task::action_step::stop_braking_z(kit::reg(ACTOR));                                      \
  } while (0)

