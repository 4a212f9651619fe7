// What the em20 action handlers share: the step byte and layer tests of the actor, the handler
// frame (16 bytes, s0 the actor +0, ra +12, as every handler of this family opens it), the entry
// work of an action and the calls most handlers make. Main thread only, while em20 holds the
// monster slot.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/game_actor.h"

namespace game::em20::forms {

constexpr u32 HANDLER_FRAME = 16, HANDLER_S0 = 0, HANDLER_RA = 12;
constexpr u32 LAYER_RUNNING = 1;  // bit 0 of a layer's flags: its motion has not ended
constexpr u32 FLAG_BIT_1 = 2;     // in GAME_ACTOR_COLLISION_FLAGS, cleared when most actions begin

inline u32 step_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 actor, u32 step) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, step); }
inline void next_step(u32 actor) { set_step(actor, kit::add(step_of(actor), 1) & 0xFF); }
inline bool layer_ended(u32 actor, u32 layer) {
  return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS + GAME_ACTOR_LAYER_STRIDE * layer) & LAYER_RUNNING) == 0;
}
inline bool blending(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_ANIMATION_GATE) != 0; }
inline bool controlled(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_CONTROLLED) != 0; }
inline void clear_flag_bit_1(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & ~FLAG_BIT_1);
}
// Step 1 and movement mode 0; CLEAR also clears bit 1 of the flag word.
inline void begin_action(u32 actor, bool clear = true) {
  set_step(actor, 1);
  psp_store_u8(actor + GAME_ACTOR_GROUND, 0);
  if (clear) clear_flag_bit_1(actor);
}
inline void open_handler() {
  kit::frame_open(HANDLER_FRAME);
  kit::save(R_RA, HANDLER_RA);
  kit::save(R_S0, HANDLER_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
}
inline void close_handler() {
  kit::restore(R_S0, HANDLER_S0);
  kit::restore(R_RA, HANDLER_RA);
  kit::frame_close(HANDLER_FRAME);
}
// The counter lowered by one: true once it has run out (0 or less).
inline bool count_down(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER), 1));
  return kit::as_signed(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER)) <= 0;
}
// A share of the maximum hit points, truncated: trunc(float(max) x share).
inline u32 hp_share(u32 actor, f32 share) {
  return kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(actor + GAME_ACTOR_HIT_POINTS_MAX)))) *
                      share);
}

}  // namespace game::em20::forms

// A call of ROUTINE with a0 = s0 (the actor), numbered N.
#define EM20_ACTOR_CALL(N, ROUTINE)    \
  ::kit::reg(R_A0) = ::kit::reg(R_S0); \
  KIT_CALL_NOADDR(N, ROUTINE)

// ROUTINE(s0, A1), numbered N.
#define EM20_ACTOR_CALL1(N, ROUTINE, A1) \
  ::kit::reg(R_A0) = ::kit::reg(R_S0);   \
  ::kit::reg(R_A1) = (A1);               \
  KIT_CALL_NOADDR(N, ROUTINE)

// actor_set_motion(s0, MOTION, 0, 0), numbered N.
#define EM20_SET_MOTION(N, MOTION)     \
  ::kit::reg(R_A0) = ::kit::reg(R_S0); \
  ::kit::reg(R_A1) = (MOTION);         \
  ::kit::reg(R_A2) = 0;                \
  ::kit::reg(R_A3) = 0;                \
  KIT_CALL_NOADDR(N, ::game::game_task::actor_set_motion)

// actor_set_layer_motion(s0, MOTION, blend 10, 0, LAYER), numbered N.
#define EM20_SET_LAYER_MOTION(N, MOTION, LAYER) \
  ::kit::reg(R_A0) = ::kit::reg(R_S0);          \
  ::kit::reg(R_A1) = (MOTION);                  \
  ::kit::reg(R_A2) = 10;                        \
  ::kit::reg(R_A3) = 0;                         \
  ::kit::reg(R_T0) = (LAYER);                   \
  KIT_CALL_NOADDR(N, ::game::game_task::actor_set_layer_motion)

// The start-action operation (s0, GROUP, SUB, MODE), numbered N.
#define EM20_REQUEST(N, GROUP, SUB, MODE)                                                              \
  ::kit::reg(R_A0) = ::kit::reg(R_S0);                                                                 \
  ::kit::reg(R_A1) = (GROUP);                                                                          \
  ::kit::reg(R_A2) = (SUB);                                                                            \
  ::kit::reg(R_A3) = (MODE);                                                                           \
  KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(::kit::reg(R_S0) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE))

// The kind's parameter row ROW both ways: actor_set_1604_from_kind, then actor_load_kind_params;
// numbered N0 and N1.
#define EM20_KIND_ROW(N, ROW)                                                      \
  EM20_ACTOR_CALL1(N##0, ::game::game_task::actor_set_1604_from_kind, (ROW));      \
  EM20_ACTOR_CALL1(N##1, ::game::game_task::actor_load_kind_params, (ROW))

// animation_frame_window_test / animation_frame_reached_test(s0 + 128, LAYER, f12 = FRAME),
// numbered N: v0 = 1 when the frame is crossed (reached).
#define EM20_FRAME_TEST(N, TEST, LAYER, FRAME)                            \
  ::kit::reg(R_A0) = ::kit::add(::kit::reg(R_S0), GAME_ACTOR_ANIMATOR);   \
  ::kit::reg(R_A1) = (LAYER);                                             \
  ::guest_regs.f[12] = (FRAME);                                           \
  KIT_CALL_NOADDR(N, ::game::eboot::TEST)

// actor_joint_sound(s0, SOUND, JOINT, 0), numbered N.
#define EM20_JOINT_SOUND(N, SOUND, JOINT) \
  ::kit::reg(R_A0) = ::kit::reg(R_S0);    \
  ::kit::reg(R_A1) = (SOUND);             \
  ::kit::reg(R_A2) = (JOINT);             \
  ::kit::reg(R_A3) = 0;                   \
  KIT_CALL_NOADDR(N, ::game::game_task::actor_joint_sound)
