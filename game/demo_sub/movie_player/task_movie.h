// The form of a task's movie handler with skip (the continue task's closing movie, the movie
// task's movie): load the modules and open the movie, update the player once per frame, let
// SELECT start a 16-frame fade of the sound and then ask the player's threads to stop, and take
// the task's own end action once the player's state byte is back to 0. Main thread only.
#pragma once

#include "game/kit/prelude.h"

#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"

#include "game_records/demo_sub/globals.h"
#include "game_records/demo_sub/movie_player_state.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::task_movie {

constexpr u32 SKIP_BUTTON = 0x0001;  // SELECT
constexpr u32 FADE_STEPS = 16;
constexpr u32 RA = 12, S0 = 8;
// A handler's frame of SIZE bytes: ra and s0 kept at RA and S0.
consteval kit::frame_layout frame(u32 size) { return {size, {{R_RA, RA}, {R_S0, S0}}}; }

inline u32 player() { return psp_load_u32(MOVIE_PLAYER); }
inline bool player_idle() { return psp_load_u8(player() + MOVIE_PLAYER_STATE_STATE) == 0; }

// One fade step: the countdown down by one; from 15 to 0 the volume is that many sixteenths of
// the full one. Gives the new countdown.
inline u32 fade_step(u32 countdown_word) {
  const u32 t = kit::sub(psp_load_u32(countdown_word), 1);
  psp_store_u32(countdown_word, t);
  if (kit::as_signed(t) >= 0) {
    const u32 p = player();
    psp_store_u32(p + MOVIE_PLAYER_STATE_VOLUME, kit::srl(kit::mul(psp_load_u32(p + MOVIE_PLAYER_STATE_FULL_VOLUME), t), 4));
    psp_store_u32(p + MOVIE_PLAYER_STATE_FADE_COUNTER, t);
  }
  return t;
}

}  // namespace game::task_movie

// F's body in a FRAME-byte frame (ra +12, s0 +8, s0 the task object, PHASE its phase word).
// MOVIE is the movie number (an expression), COUNTDOWN the overlay's countdown word. END(seen)
// is the task's end action, a macro run with the movie player idle and ra and s0 still saved;
// `seen` is 1 for an end seen while playing, 2 for one seen after a skip began; it returns.
#define TASK_MOVIE_HANDLER(F, FRAME, PHASE, MOVIE, COUNTDOWN, END)                           \
  KIT_ENTRIES(F);                                                                             \
  KIT_BODY(F) {                                                                               \
    KIT_BEGIN(F);                                                                             \
    KIT_FRAME_OPEN(game::task_movie::frame(FRAME));                                           \
    kit::reg(R_S0) = kit::reg(R_A0);                                                          \
    if (psp_load_u32(kit::reg(R_S0) + (PHASE)) == 0) {                                        \
      kit::reg(R_A0) = game::task_movie::player();                                            \
      kit::reg(R_A1) = kit::sext8(psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SOUND_LEVEL)); \
      KIT_CALL_NOADDR(1, demo_sub::movie_load_modules);                                       \
      kit::reg(R_A0) = game::task_movie::player();                                            \
      kit::reg(R_A1) = (MOVIE);                                                               \
      KIT_CALL_NOADDR(2, demo_sub::movie_open);                                               \
      psp_store_u32(kit::reg(R_S0) + (PHASE), 1);                                             \
    } else if (psp_load_u32(kit::reg(R_S0) + (PHASE)) == 1) {                                 \
      if (game::task_movie::player_idle()) {                                                  \
        END(1);                                                                               \
      }                                                                                       \
      if ((psp_load_u32(PAD_PRESSED_WORD) & game::task_movie::SKIP_BUTTON) != 0) {            \
        psp_store_u32(kit::reg(R_S0) + (PHASE), 2);                                           \
        psp_store_u32(COUNTDOWN, game::task_movie::FADE_STEPS);                               \
      }                                                                                       \
    } else if (psp_load_u32(kit::reg(R_S0) + (PHASE)) == 2 ||                                 \
               psp_load_u32(kit::reg(R_S0) + (PHASE)) == 3) {                                 \
      if (psp_load_u32(kit::reg(R_S0) + (PHASE)) == 2 &&                                      \
          kit::as_signed(game::task_movie::fade_step(COUNTDOWN)) < 0) {                       \
        psp_store_u32(kit::reg(R_S0) + (PHASE), 3);                                           \
        if (!game::task_movie::player_idle()) {                                               \
          kit::reg(R_A0) = psp_load_u32(game::task_movie::player() + MOVIE_PLAYER_STATE_EVENT_FLAG); \
          kit::reg(R_A1) = MOVIE_PLAYER_STATE_EVENT_STOP;                                     \
          KIT_IMPORT_NOADDR(3, sceKernelSetEventFlag);                                        \
        }                                                                                     \
      }                                                                                       \
      if (game::task_movie::player_idle()) {                                                  \
        END(2);                                                                               \
      }                                                                                       \
    }                                                                                         \
    kit::reg(R_A0) = game::task_movie::player();                                              \
    KIT_CALL_NOADDR(4, demo_sub::movie_update);                                               \
    KIT_FRAME_RETURN();                                                                       \
    KIT_END();                                                                                \
  }
