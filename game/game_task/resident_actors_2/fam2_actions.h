// What the family-2 action routines share: the mode byte's values, the flag they clear when an
// action starts, the hand-over to another set-0 action and the frame of the routines that keep a
// second value (a variant or a layer number) in s1 beside the actor in s0.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/actor_targets/actor_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task::fam2 {

constexpr u32 SURFACE_MODE = 0;     // in GAME_ACTOR_GROUND: goes with action (0,1)
constexpr u32 UNDERWATER_MODE = 4;  // goes with action (2,0)
constexpr u32 FLAGS_BIT_1 = 0x2;    // in GAME_ACTOR_COLLISION_FLAGS: cleared when an action starts
constexpr u32 HANDOVER_MODE = 4;    // a change made in network play only while the actor is controlled

inline void clear_flags_bit_1(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & ~FLAGS_BIT_1);
}
inline bool controlled(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_CONTROLLED) != 0; }
// True when animation layer LAYER's motion has ended.
inline bool layer_over(u32 actor, u32 layer) {
  return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS + GAME_ACTOR_LAYER_STRIDE * layer) & LAYER0_PLAYING) == 0;
}
// Step 0 of an action under the surface: step 1, bit 1 cleared, mode 4.
inline void underwater_start(u32 actor) {
  action_step::set_step(actor, 1);
  clear_flags_bit_1(actor);
  psp_store_u8(actor + GAME_ACTOR_GROUND, UNDERWATER_MODE);
}

}  // namespace game::game_task::fam2

// 16 bytes: ra at +12, s1 at +4, s0 (the actor) at +0.
inline constexpr kit::frame_layout FAM2_S1_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};

// The hand-over to set-0 action NUMBER in mode 4, actor in s0.
#define FAM2_HAND_OVER(n, NUMBER) MONSTER_CHANGE_ACTION_NOADDR(n, kit::reg(R_S0), 0, NUMBER, ::game::game_task::fam2::HANDOVER_MODE)
