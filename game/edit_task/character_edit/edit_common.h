// What the character-creation task's phases share: the task in s0, the fade test, the menu
// buttons, the sound request and the phase request, which copies a request constant of the
// overlay's data into the task's handler record. Main thread only.
#pragma once

#include "game_records/edit_task/edit_task.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/screen_fade.h"

namespace game::edit_task {

// The ScreenFade's state word: 0 and 3 when no fade runs.
constexpr u32 FADE_FRAMES = 16, FADE_CLOSE = 1;
constexpr u32 BUTTON_UP = 0x10, BUTTON_RIGHT = 0x20, BUTTON_DOWN = 0x40, BUTTON_LEFT = 0x80,
              BUTTON_CIRCLE = 0x2000, BUTTON_CROSS = 0x4000;
constexpr u32 SOUND_CONFIRM = 19, SOUND_BACK = 20, SOUND_MOVE = 23;

inline u32 fade_object() { return psp_load_u32(SCREEN_FADE_PTR); }
inline bool fade_idle() {
  const u32 state = psp_load_u32(fade_object() + SCREEN_FADE_STATE);
  return state == 0 || state == 3;
}
inline u32 pressed() { return psp_load_u32(PAD_PRESSED_WORD); }

inline u32 task_word(u32 offset) { return psp_load_u32(kit::reg(R_S0) + offset); }
inline void set_task_word(u32 offset, u32 v) { psp_store_u32(kit::reg(R_S0) + offset, v); }
inline u32 task_byte(u32 offset) { return psp_load_u8(kit::reg(R_S0) + offset); }
inline void set_task_byte(u32 offset, u32 v) { psp_store_u8(kit::reg(R_S0) + offset, v); }
inline u32 step() { return task_word(EDIT_TASK_STEP); }
inline void set_step(u32 v) { set_task_word(EDIT_TASK_STEP, v); }

// sound_effect_request's arguments: the sound id, every further parameter 0, also the stack word
// at sp + arg8.
inline void sound_args(u32 id, u32 arg8) {
  psp_store_u32(kit::reg(R_SP) + arg8, 0);
  kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = id;
  kit::reg(R_A3) = 0;
  kit::reg(R_T0) = 0;
  kit::reg(R_T1) = 0;
  kit::reg(R_T2) = 0;
  kit::reg(R_T3) = 0;
}

inline void request_copy(u32 local, u32 request) {
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(local + i, psp_load_u32(request + i));
}

}  // namespace game::edit_task

// The phase request: the constant copied to the frame local at sp + LOCAL and, when
// vec3_bits_nonzero finds a word set, into the handler record of the task in TASK_REG.
#define EDIT_REQUEST(N, TASK_REG, LOCAL, REQUEST)                                                     \
  do {                                                                                      \
    ::game::edit_task::request_copy(::kit::reg(R_SP) + (LOCAL), (REQUEST));                 \
    ::kit::reg(R_A0) = ::kit::reg(R_SP) + (LOCAL);                                          \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                                           \
    if (::kit::reg(R_V0) != 0) {                                                            \
      for (u32 kit_i = 0; kit_i < 12; kit_i += 4)                                           \
        psp_store_u32(::kit::reg(TASK_REG) + GAME_PROCESS_HANDLER + kit_i,                      \
                      psp_load_u32(::kit::reg(R_SP) + (LOCAL) + kit_i));                    \
    }                                                                                       \
  } while (0)

// A sound request with every further parameter 0; the ninth at sp + ARG8.
#define EDIT_SOUND(N, ID, ARG8)                        \
  do {                                                 \
    ::game::edit_task::sound_args((ID), (ARG8));       \
    KIT_CALL_NOADDR(N, eboot::sound_effect_request);   \
  } while (0)
