// What the em15 action handlers share: the step byte, the action start up to its motion call,
// the layer tests, the timer countdown, the argument set-up of the calls they make and their
// common frame (16 bytes, ra at +12, the object in s0 at +8). Main thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/game_actor.h"

namespace game::em15::action {

constexpr u32 COLLISION_BIT_2_KEPT = 0xFFFFFFFD;
constexpr u32 PLAYING = 1;  // bit 0 of a layer's flags: the layer still plays its motion
constexpr u32 LAYER1_FLAGS = GAME_ACTOR_LAYER_FLAGS + GAME_ACTOR_LAYER_STRIDE;
constexpr u32 DEFAULT_BLEND = 10;

inline u32 step_of(u32 object) { return psp_load_u8(object + GAME_ACTOR_STATE_BYTES); }

inline void set_step(u32 object, u32 step) { psp_store_u8(object + GAME_ACTOR_STATE_BYTES, step); }

// Raises the step by one from what the step byte holds now.
inline void next_step(u32 object) { set_step(object, (step_of(object) + 1) & 0xFF); }

inline bool layer_plays(u32 object, u32 flags_offset) {
  return (psp_load_u16(object + flags_offset) & PLAYING) != 0;
}

inline bool layer0_ended(u32 object) { return !layer_plays(object, GAME_ACTOR_LAYER_FLAGS); }

inline void clear_collision_bit_2(u32 object) {
  psp_store_u32(object + GAME_ACTOR_COLLISION_FLAGS,
                psp_load_u32(object + GAME_ACTOR_COLLISION_FLAGS) & COLLISION_BIT_2_KEPT);
}

inline bool controlled(u32 object) { return psp_load_u8(object + GAME_ACTOR_CONTROLLED) != 0; }

// a0..a3 for actor_set_motion(object, record, 0, 0): blend and start frame from the record.
inline void motion_args(u32 object, u32 record) {
  reg(R_A0) = object;
  reg(R_A1) = record;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
}

// The action start most handlers share, up to the motion call: step 1, on the ground, collision
// bit 2 cleared, and the motion's arguments.
inline void begin_action(u32 object, u32 record) {
  set_step(object, 1);
  psp_store_u8(object + GAME_ACTOR_GROUND, 0);
  clear_collision_bit_2(object);
  motion_args(object, record);
}

// Counts the action timer down by one and answers whether it is still above 0.
inline bool timer_running(u32 object) {
  const u32 left = kit::sub(psp_load_u32(object + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(object + GAME_ACTOR_STEP_TIMER, left);
  return kit::as_signed(left) > 0;
}

// a0..a3, t0 for actor_set_layer_motion(object, motion, 10, 0, layer).
inline void layer_motion_args(u32 object, u32 motion, u32 layer) {
  reg(R_A0) = object;
  reg(R_A1) = motion;
  reg(R_A2) = DEFAULT_BLEND;
  reg(R_A3) = 0;
  reg(R_T0) = layer;
}

// Two arguments: a0 = the object, a1 = the value (kind rows, byte setters, amounts).
inline void args2(u32 object, u32 value) {
  reg(R_A0) = object;
  reg(R_A1) = value;
}

// Sets a0..a3 for the request and answers the request-action operation of the object.
inline u32 request(u32 object, u32 group, u32 index, u32 argument) {
  reg(R_A0) = object;
  reg(R_A1) = group;
  reg(R_A2) = index;
  reg(R_A3) = argument;
  return psp_load_u32(psp_load_u32(object) + GAME_ACTOR_VT_ACTION_CHANGE);
}

// The given fraction of the maximum hit points, truncated toward zero.
inline u32 hp_fraction(u32 object, f32 fraction) {
  const f32 max = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(object + GAME_ACTOR_HIT_POINTS_MAX))));
  return kit::trunc_w(max * fraction);
}

// The handlers' common frame: 16 bytes, ra at +12, s0 at +8 holding the object.
inline constexpr kit::frame_layout ACTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// The same frame for an action that keeps s1 too.
inline constexpr kit::frame_layout ACTION_S1_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};

}  // namespace game::em15::action

