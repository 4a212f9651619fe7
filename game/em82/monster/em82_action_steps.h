// Steps every em82 action source shares: the monster in s0, the step byte, the layers' ended
// tests, the standard start of an action and the calls that recur (motions, layer motions, frame
// tests, the virtual action change). The action functions keep a 16-byte frame: s0 (the monster)
// +8, ra +12 (the frame is this translation's choice where the description gives none). Main
// thread only, while em82 holds the monster slot.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/game_actor.h"

namespace game::em82::steps {

constexpr u32 FRAME = 16, S0_SLOT = 8, RA_SLOT = 12;
// The action functions' frame, the monster in s0.
inline constexpr kit::frame_layout ACTION_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
constexpr u32 IDLE_LAYER0 = 1001, IDLE_LAYER1 = 1201, IDLE_LAYER2 = 1401;
constexpr u32 IDLE_BLEND = 10;

inline u32 monster() { return kit::reg(R_S0); }
inline u32 step() { return psp_load_u8(monster() + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 s) { psp_store_u8(monster() + GAME_ACTOR_STATE_BYTES, s & 0xFF); }
inline bool layer_ended(u32 layer) {
  return (psp_load_u16(monster() + GAME_ACTOR_LAYER_FLAGS + ANIM_LAYER_STRIDE * layer) & ANIM_LAYER_FLAG_ADVANCED) == 0;
}
inline void clear_flag_bit_1() {
  psp_store_u32(monster() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(monster() + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
}
// The first part of a standard start: step 1, posture 0, bit 1 of the flag word cleared.
inline void start_step() {
  set_step(1);
  psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
  clear_flag_bit_1();
}

}  // namespace game::em82::steps

// A standard start with motion record RECORD.
#define EM82_STANDARD_START(N, RECORD)                                                    \
  do {                                                                                    \
    ::game::em82::steps::start_step();                                                    \
    KIT_CALL_NOADDR_WITH(N, game_task::actor_set_motion, ::kit::reg(R_S0), RECORD, 0, 0); \
  } while (0)
// The end: the step past the current one, then em82_end_action.
#define EM82_END(N)                                                    \
  do {                                                                 \
    ::game::em82::steps::set_step(::game::em82::steps::step() + 1);    \
    ::kit::reg(R_A0) = ::kit::reg(R_S0);                               \
    KIT_CALL_NOADDR(N, em82_end_action);                               \
  } while (0)
// A frame test of layer LAYER at FRAME on the monster's animator: CALLEE is
// eboot::animation_frame_window_test (crossed) or eboot::animation_frame_reached_test; v0 = 0/1.
#define EM82_FRAME_TEST(N, CALLEE, LAYER, FRAME)                               \
  do {                                                                         \
    ::kit::reg(R_A0) = kit::add(::kit::reg(R_S0), GAME_ACTOR_ANIMATOR);        \
    ::kit::reg(R_A1) = (LAYER);                                                \
    guest_regs.f[12] = (FRAME);                                                \
    KIT_CALL_NOADDR(N, CALLEE);                                                \
  } while (0)
