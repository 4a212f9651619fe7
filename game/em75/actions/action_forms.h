// What the em75 action handlers of groups 0 to 3 share: the step byte, the standard start, the
// played-out test, the layer-0 frame tests, the common finishes and the action request through
// the monster's virtual table, with the 16-byte frame (s0 the monster, s1 the variant) that the
// handlers keep. Guest code: only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em75::actions {


// The handlers' frame: 16 bytes, s0 (the monster) +0, s1 (the variant) +4, ra +12.
constexpr u32 FRAME = 16, S0_SLOT = 0, S1_SLOT = 4, RA_SLOT = 12;

inline u32 monster() { return kit::reg(R_S0); }
inline u32 step_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 actor, u32 step) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, step); }
inline u32 kind_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_KIND_BYTE); }
inline bool layer_running(u32 actor, u32 layer) {
  return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS + ANIM_LAYER_STRIDE * layer) & ANIM_LAYER_FLAG_ADVANCED) != 0;
}
inline bool played_out(u32 actor) { return !layer_running(actor, 0); }
inline bool animation_gated(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_ANIMATION_GATE) != 0; }
inline bool change_gate(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_CONTROLLED) != 0; }
inline u32 action_change_of(u32 actor) { return psp_load_u32(psp_load_u32(actor) + GAME_ACTOR_VT_ACTION_CHANGE); }
inline void clear_start_bit(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
}
inline s32 timer_of(u32 actor) { return kit::as_signed(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER)); }
inline void set_timer(u32 actor, u32 value) { psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, value); }
// The action timer lowered by one: true when it has run out (0 or less).
inline bool count_down(u32 actor) {
  set_timer(actor, kit::sub(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER), 1));
  return timer_of(actor) <= 0;
}
// The start: step 1, the mode byte 0, bit 1 of +1040 cleared.
inline void start_fields(u32 actor) {
  set_step(actor, 1);
  psp_store_u8(actor + GAME_ACTOR_GROUND, 0);
  clear_start_bit(actor);
}

// The handler's frame; the open (with s0 = a0, s1 = a1) and the close are functions over it.
inline constexpr kit::frame_layout HANDLER_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
inline void open_handler() {
  kit::frame<HANDLER_FRAME>::open();
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
}
inline void close_handler() { kit::frame<HANDLER_FRAME>::close(); }

}  // namespace game::em75::actions

// The layer-0 frame tests on the monster's animator: v0 = 1 when layer 0 crosses FRAME in this
// update (WINDOW) or has reached it (REACHED).
#define EM75_FRAME_TEST(N, TEST, FRAME)                                 \
  ::kit::reg(R_A0) = ::kit::add(::kit::reg(R_S0), GAME_ACTOR_ANIMATOR); \
  ::kit::reg(R_A1) = 0;                                                 \
  ::guest_regs.f[12] = (FRAME);                                         \
  KIT_CALL_NOADDR(N, TEST)
#define EM75_FRAME_WINDOW(N, FRAME) EM75_FRAME_TEST(N, ::game::eboot::animation_frame_window_test, FRAME)
#define EM75_FRAME_REACHED(N, FRAME) EM75_FRAME_TEST(N, ::game::eboot::animation_frame_reached_test, FRAME)
