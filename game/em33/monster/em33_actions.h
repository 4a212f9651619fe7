// Forms shared by the em33 action dispatchers and handlers: a dispatcher's call block and the
// play-one-motion handler. Main thread only, while the em33 overlay is loaded.
#pragma once

#include "game/kit/prelude.h"

// A dispatcher's call block at guest P: the handler with a0 = the actor, then the dispatcher's
// shared return (the C label block_return of the enclosing body).
#define EM33_CALL_BLOCK(P, N, HANDLER) \
  KIT_LABEL(P);                        \
  KIT_CALL_NOADDR(N, HANDLER);         \
  goto block_return

// A call block with a variant: a1 = V, then the handler and the shared return.
#define EM33_VARIANT_BLOCK(P, N, V, HANDLER) \
  KIT_LABEL(P);                              \
  kit::reg(R_A1) = (V);                      \
  KIT_CALL_NOADDR(N, HANDLER);               \
  goto block_return

// A handler that plays motion record R once and finishes: step 0 starts it (step 1), step 1
// waits for bit 0 of the layer-0 flags to clear (step 2) and ends the action.
constexpr kit::frame_layout EM33_PLAY_ONE_MOTION_FRAME{16, {{R_RA, 12}}};
#define EM33_PLAY_ONE_MOTION(F, R)                                                \
  KIT_BODY(F) {                                                                   \
    KIT_BEGIN(F);                                                                 \
    KIT_FRAME_OPEN(EM33_PLAY_ONE_MOTION_FRAME);                                   \
    if (psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_STATE_BYTES) == 0) {              \
      psp_store_u8(kit::reg(R_A0) + GAME_ACTOR_STATE_BYTES, 1);                   \
      kit::reg(R_A1) = (R);                                                       \
      kit::reg(R_A2) = 0;                                                         \
      kit::reg(R_A3) = 0;                                                         \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                            \
    } else if (psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_STATE_BYTES) == 1 &&       \
               (psp_load_u16(kit::reg(R_A0) + GAME_ACTOR_LAYER_FLAGS) & 1) == 0) { \
      psp_store_u8(kit::reg(R_A0) + GAME_ACTOR_STATE_BYTES, 2);                   \
      KIT_CALL_NOADDR(2, em33_return_to_rest);                                    \
    }                                                                             \
    KIT_FRAME_RETURN();                                                           \
    KIT_END();                                                                    \
  }

// A handler's 16-byte frame: ra at +12, s0 (the actor for the whole call) at +8.
inline constexpr kit::frame_layout EM33_HANDLER_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
