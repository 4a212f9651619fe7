// Steps the arcade task's screens share: the menu sound with its stacked ninth argument, the
// 16-frame fades, the camera triple that a screen leaves behind and the test of a running fade.
// The macros run inside a body (they make calls); N is the caller's unique call number. Game
// thread only.
#pragma once

#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game_records/arcade_task/arcade_task.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/screen_fade.h"

namespace game::arcade_task {

constexpr u32 FADE_FRAME_COUNT = 16;

// The fade neither idle (0) nor held black (3).
inline bool screen_fade_running() {
  const u32 state = psp_load_u32(kit::add(psp_load_u32(SCREEN_FADE_PTR), SCREEN_FADE_STATE));
  return state != 0 && state != 3;
}

}  // namespace game::arcade_task

// sound_effect_request(SoundManager, BANK, ID, 0, 0, 0, 0, 0, stack word 0 = 0).
#define SCREEN_SOUND(N, BANK, ID)                                 \
  psp_store_u32(kit::reg(R_SP), 0);                               \
  kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);               \
  kit::reg(R_A1) = (BANK);                                        \
  kit::reg(R_A2) = (ID);                                          \
  kit::reg(R_A3) = 0;                                             \
  kit::reg(R_T0) = 0;                                             \
  kit::reg(R_T1) = 0;                                             \
  kit::reg(R_T2) = 0;                                             \
  kit::reg(R_T3) = 0;                                             \
  KIT_CALL_NOADDR(N, eboot::sound_effect_request)

// The 16-frame fade: HOLD 1 to black, 0 back in.
#define SCREEN_FADE(N, HOLD)                                      \
  kit::reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);                 \
  kit::reg(R_A1) = FADE_FRAME_COUNT;                            \
  kit::reg(R_A2) = (HOLD);                                        \
  KIT_CALL_NOADDR(N, eboot::screen_fade_start_black)

// The camera triple at FROM into the frame at AT and, when any of its words is not 0, into the
// camera vector of the task in register TASK.
#define SCREEN_CAMERA(N, TASK, FROM, AT)                                                                       \
  for (u32 i = 0; i < 12; i += 4)                                                                              \
    psp_store_u32(kit::add(kit::reg(R_SP), (AT) + i), psp_load_u32(kit::add((FROM), i)));                      \
  kit::reg(R_A0) = kit::add(kit::reg(R_SP), (AT));                                                             \
  KIT_CALL_NOADDR(N, eboot::member_pointer_is_set);                                                            \
  if (kit::reg(R_V0) != 0) {                                                                                   \
    for (u32 i = 0; i < 12; i += 4)                                                                            \
      psp_store_u32(kit::add(kit::reg(TASK), ARCADE_TASK_CAMERA_VECTOR + i),                                   \
                    psp_load_u32(kit::add(kit::reg(R_SP), (AT) + i)));                                         \
  }
