// What the em40 routines share: the action pair and step bytes of the actor, the layer tests,
// and the call of the actor's virtual action change with (group, number, mode).
// Guest code: runs only with the CPU token, like every game body.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/actor_core/actor_vectors.h"

#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/game_actor.h"

namespace game::em40::forms {

constexpr u32 AIRBORNE = 2;       // movement mode +640 of the airborne actions

inline u32 action_group(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_ACTION_SET); }
inline u32 action_number(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER); }
inline u32 movement_mode(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_GROUND); }
inline u32 step_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 actor, u32 step) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, step); }
// Layer n's motion has ended (bit 0 of its flags clear).
inline bool layer_ended(u32 actor, u32 layer) {
  return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS + GAME_ACTOR_LAYER_STRIDE * layer) & ANIM_LAYER_FLAG_ADVANCED) == 0;
}

}  // namespace game::em40::forms

namespace game::em40::forms {

// The one frame the em40 action handlers open: 16 bytes, s0 (the actor) +0, ra +12.
constexpr u32 HANDLER_FRAME = 16, HANDLER_S0 = 0, HANDLER_RA = 12;

// The handler frame as a layout (s0 = a0 at each site).
inline constexpr kit::frame_layout HANDLER_LAYOUT{HANDLER_FRAME, {{R_RA, HANDLER_RA}, {R_S0, HANDLER_S0}}};
// The begin of most actions: step 1, movement mode 0 and bit 1 of the flag word +1040 cleared.
inline void begin_action(u32 actor) {
  set_step(actor, 1);
  psp_store_u8(actor + GAME_ACTOR_GROUND, 0);
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
}
// The distance from the position to the target point in the horizontal plane (both heights
// taken as 0).
inline f32 horizontal_distance(u32 actor) {
  game_task::vec::Vec3 p = game_task::vec::load3(actor + GAME_ACTOR_POSITION);
  game_task::vec::Vec3 t = game_task::vec::load3(actor + GAME_ACTOR_TARGET_POINT);
  p.y = t.y = 0.0f;
  return game_task::vec::distance(p, t);
}
inline bool blending(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_ANIMATION_GATE) != 0; }
// The permission byte +1755 of the changes of modes 3 and 4.
inline bool controlled(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_CONTROLLED) != 0; }

}  // namespace game::em40::forms

// animation_frame_reached_test(s0 + 128, layer 0, FRAME): v0 = 1 once layer 0 has reached it.
#define EM40_FRAME_REACHED(N, FRAME)                                      \
  ::kit::reg(R_A0) = ::kit::add(::kit::reg(R_S0), GAME_ACTOR_ANIMATOR);   \
  ::kit::reg(R_A1) = 0;                                                   \
  ::guest_regs.f[12] = (FRAME);                                           \
  KIT_CALL_NOADDR(N, ::game::eboot::animation_frame_reached_test)

namespace game::em40::forms {

// The step timer counted down by one: true when it has run out (0 or less).
inline bool count_down(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER), 1));
  return kit::as_signed(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER)) <= 0;
}
inline bool turn_flag(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_APPROACH) != 0; }
// The height kept at or above the ground height.
inline void floor_clamp(u32 actor) {
  const f32 ground = psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT);
  if (psp_load_float(actor + GAME_ACTOR_POSITION_Y) < ground) psp_store_float(actor + GAME_ACTOR_POSITION_Y, ground);
}

}  // namespace game::em40::forms
