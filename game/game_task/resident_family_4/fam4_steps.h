// What family 4's action routines share: the step byte, the layer-0 tests and the actor's
// change-action operation. Only with the CPU token, while the task overlay is loaded.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task::fam4 {

constexpr u32 LAYER_RUNNING = 1;  // bit 0 of layer 0's flags: clear once its motion has stopped

inline u32 step_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 actor, u32 step) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, step); }
inline void next_step(u32 actor) { set_step(actor, kit::add(step_of(actor), 1)); }
inline bool layer_stopped(u32 actor) { return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS) & LAYER_RUNNING) == 0; }
inline u32 kind_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_KIND_BYTE); }
inline bool kind_52_85(u32 actor) { return kind_of(actor) == 52 || kind_of(actor) == 85; }
inline bool kind_51_84(u32 actor) { return kind_of(actor) == 51 || kind_of(actor) == 84; }
// Kinds 51 and 84 open a down or wait with motion 22 unless layer 0 already plays one of their
// down motions (codes 1022, 1073, 1074, 1075).
inline bool opens_with_motion_22(u32 actor) {
  if (!kind_51_84(actor)) return false;
  const u32 code = psp_load_u16(actor + GAME_ACTOR_MOTION_ID);
  return code != 1022 && code != 1073 && code != 1074 && code != 1075;
}
// The fade level for t of the 150 fade frames left: t / 150 * 255, truncated, low byte.
inline u32 fade_level(u32 t) {
  return kit::trunc_w(static_cast<f32>(kit::as_signed(t)) / 150.0f * 255.0f) & 0xFF;
}
inline bool handed_over(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_CONTROLLED) != 0; }
// The change-action operation: slot +136 of the actor's virtual table (a1 group, a2 sub-action,
// a3 mode).
inline u32 change_action_of(u32 actor) { return psp_load_u32(psp_load_u32(actor) + GAME_ACTOR_VT_ACTION_CHANGE); }
// The step routines' 16-byte frame: ra +12, s0 (the actor) +8, and s1 (the variant) +4 where the
// routine keeps one.
constexpr u32 STEP_FRAME = 16, STEP_RA = 12, STEP_S0 = 8, STEP_S1 = 4;
inline constexpr kit::frame_layout FAM4_STEP_FRAME{STEP_FRAME, {{R_RA, STEP_RA}, {R_S0, STEP_S0}}};
inline constexpr kit::frame_layout FAM4_STEP_VARIANT_FRAME{
    STEP_FRAME, {{R_RA, STEP_RA}, {R_S0, STEP_S0}, {R_S1, STEP_S1}}};
inline void open_step_frame() {
  kit::frame<FAM4_STEP_FRAME>::open();
  kit::reg(R_S0) = kit::reg(R_A0);
}
inline void close_step_frame() { kit::frame<FAM4_STEP_FRAME>::close(); }
inline void open_step_frame_with_variant() {
  kit::frame<FAM4_STEP_VARIANT_FRAME>::open();
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
}
inline void close_step_frame_with_variant() { kit::frame<FAM4_STEP_VARIANT_FRAME>::close(); }
// The signed word countdown +1044 after one more frame.
inline u32 count_down_1044(u32 actor) {
  const u32 t = kit::sub(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, t);
  return t;
}

}  // namespace game::game_task::fam4

