// What the start-up front end's scenes share: the fade test, the confirm-button test and the
// scene end, which hands a request constant of the overlay's data to the task's handler record.
// Main thread only, one scene call per frame.
#pragma once

#include "game_records/eboot/game_process.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/screen_fade.h"

namespace game::demo {

// The ScreenFade's state word (0 clear, 1 and 2 fading, 3 dark) and the word in which the
// loading scenes park a running fade's state.
constexpr u32 FADE_FRAMES = 16;
constexpr u32 FADE_OPEN = 0, FADE_CLOSE = 1;
constexpr u32 CONFIRM_BUTTONS = 0x4008;  // CROSS or START
constexpr u32 BUTTON_UP = 0x0010, BUTTON_DOWN = 0x0040, BUTTON_CIRCLE = 0x2000;

inline u32 fade_object() { return psp_load_u32(SCREEN_FADE_PTR); }

// A fade has finished when it ended clear (0) or dark (3).
inline bool fade_finished() {
  const u32 state = psp_load_u32(fade_object() + SCREEN_FADE_STATE);
  return state == 0 || state == 3;
}

inline bool confirm_pressed() { return (psp_load_u32(PAD_PRESSED_WORD) & CONFIRM_BUTTONS) != 0; }

// The three words of a request constant, copied to a frame local for vec3_bits_nonzero.
inline void request_copy(u32 local, u32 request) {
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(local + i, psp_load_u32(request + i));
}

}  // namespace game::demo

// Scene end: step = 0, the request constant copied to the frame local at sp + LOCAL and, when
// vec3_bits_nonzero finds a word set, into the task's handler record. s0 holds the task.
#define DEMO_SCENE_END(N, STEP_FIELD, LOCAL, REQUEST)                                       \
  do {                                                                                      \
    psp_store_u32(::kit::reg(R_S0) + (STEP_FIELD), 0);                                      \
    ::game::demo::request_copy(::kit::reg(R_SP) + (LOCAL), (REQUEST));                      \
    ::kit::reg(R_A0) = ::kit::reg(R_SP) + (LOCAL);                                          \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                                           \
    if (::kit::reg(R_V0) != 0) {                                                            \
      for (u32 kit_i = 0; kit_i < 12; kit_i += 4)                                           \
        psp_store_u32(::kit::reg(R_S0) + GAME_PROCESS_HANDLER + kit_i,                      \
                      psp_load_u32(::kit::reg(R_SP) + (LOCAL) + kit_i));                    \
    }                                                                                       \
  } while (0)
