// The steps the lobby actor's set-7 and set-8 motion handlers share: the step byte, the end of
// layer 0's motion, motion codes, frame cues, the way back to the default motion and the
// empty-spot notice. The macros work on the actor in s0 and number their calls N0, N1, ...
// Main thread only, while the lobby overlay is loaded.
#pragma once

#include "game/kit/prelude.h"
#include "host/core/game_hooks.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/lobby_context.h"

namespace game::lobby_task::motion_steps {

inline u32 step_of(u32 actor) { return psp_load_u8(actor + PLAYER_CHARACTER_ACTION_STEP); }
inline void set_step(u32 actor, u32 step) { psp_store_u8(actor + PLAYER_CHARACTER_ACTION_STEP, step); }
// The step byte re-read and stored plus 1, after the calls of the step.
inline void step_advance(u32 actor) { set_step(actor, step_of(actor) + 1); }
inline bool layer0_running(u32 actor) {
  return (psp_load_u16(actor + PLAYER_CHARACTER_LAYER0_FLAGS) & PLAYER_CHARACTER_LAYER0_RUNNING) != 0;
}
// Both layer steps, 1.1 at 60 frames per second and 2.2 otherwise: the take-item speeds.
inline void take_item_speed(u32 actor) {
  const f32 step = fps60_enabled() ? 1.1f : 2.2f;
  psp_store_float(actor + PLAYER_CHARACTER_LAYER0_STEP, step);
  psp_store_float(actor + PLAYER_CHARACTER_LAYER1_STEP, step);
}
inline u32 lobby_context() { return psp_load_u32(LOBBY_OBJECT_PTR); }
inline void lobby_mode_clear() { psp_store_u32(lobby_context() + LOBBY_CONTEXT_MODE, 0); }

// The 16-byte frame of the motion steps: ra at +12, s0 (the actor, from a0) at +8; the second
// keeps s1 at +4 as well.
inline constexpr kit::frame_layout ACTOR_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
inline constexpr kit::frame_layout ACTOR_FRAME_S1{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};

}  // namespace game::lobby_task::motion_steps

// animation_frame_window_test (animator, layer 0, FRAME): v0 = 1 in the frame layer 0 passes it.
#define MS_CUE_TEST(N, FRAME)                                              \
  kit::reg(R_A0) = kit::add(kit::reg(R_S0), PLAYER_CHARACTER_ANIMATOR);    \
  kit::reg(R_A1) = 0;                                                      \
  guest_regs.f[12] = (FRAME);                                              \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test)
// The empty-spot notice: sound 6393 and the message record whose game-data table-0 index is
// the halfword at INDEX_AT pushed on the MenuContext's request ring.
#define MS_EMPTY_SPOT(N, INDEX_AT)                                                          \
  KIT_CALL_NOADDR_WITH(N##0, eboot::sound_obj_start, psp_load_u32(SOUND_OBJECT_PTR), 6393); \
  kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                            \
  kit::reg(R_A1) = psp_load_u16(INDEX_AT);                                                  \
  KIT_CALL_NOADDR(N##1, eboot::game_data_table0_record);                                    \
  kit::reg(R_A1) = kit::reg(R_V0);                                                          \
  kit::reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                          \
  KIT_CALL_NOADDR(N##2, eboot::ui_request_push_word)
