// What the em40 routines share: the action pair and step bytes of the actor, the layer tests,
// and the call of the actor's virtual action change with (group, number, mode).
// Guest code: runs only with the CPU token, like every game body.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/game_actor.h"

namespace game::em40::forms {

constexpr u32 LAYER_RUNNING = 1;  // bit 0 of a layer's flags: its motion has not ended
constexpr u32 AIRBORNE = 2;       // movement mode +640 of the airborne actions

inline u32 action_group(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_ACTION_SET); }
inline u32 action_number(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER); }
inline u32 movement_mode(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_GROUND); }
inline u32 step_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 actor, u32 step) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, step); }
// Layer n's motion has ended (bit 0 of its flags clear).
inline bool layer_ended(u32 actor, u32 layer) {
  return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS + GAME_ACTOR_LAYER_STRIDE * layer) & LAYER_RUNNING) == 0;
}
inline u32 action_change_of(u32 actor) { return psp_load_u32(psp_load_u32(actor) + GAME_ACTOR_VT_ACTION_CHANGE); }

}  // namespace game::em40::forms

// The actor's virtual action change (a0 = ACTOR, a1 = GROUP, a2 = NUMBER, a3 = MODE), a call
// without a site numbered N.
#define EM40_ACTION_CHANGE(N, ACTOR, GROUP, NUMBER, MODE)                   \
  ::kit::reg(R_A0) = (ACTOR);                                              \
  ::kit::reg(R_A1) = (GROUP);                                              \
  ::kit::reg(R_A2) = (NUMBER);                                             \
  ::kit::reg(R_A3) = (MODE);                                               \
  KIT_CALL_TO_NOADDR(N, ::game::em40::forms::action_change_of(::kit::reg(R_A0)))
