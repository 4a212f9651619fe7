// What the lobby's scene handlers share: the fade test and the hand-over of the controller to the
// next handler. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/scene_request_controller.h"

namespace game::lobby_task::scene {

// The ScreenFade's state word: 1 and 2 while a fade runs, 0 clear, 3 finished and covering.
constexpr u32 FADE_STATE_WORD = 28;

inline bool fade_idle() {
  const u32 state = psp_load_u32(psp_load_u32(SCREEN_FADE_PTR) + FADE_STATE_WORD);
  return state == 0 || state == 3;
}

}  // namespace game::lobby_task::scene

// Installs the 12-byte member pointer constant at CONSTANT as the handler of the controller in
// register THIS when the member pointer test finds one of its words set: the words go through a
// copy on the frame at sp + AT. A null constant leaves the current handler installed. N numbers
// the call.
#define SCENE_INSTALL(N, THIS, CONSTANT, AT)                                                         \
  for (u32 w = 0; w < 3; ++w) psp_store_u32(::kit::reg(R_SP) + (AT) + 4 * w, psp_load_u32((CONSTANT) + 4 * w)); \
  ::kit::reg(R_A0) = ::kit::reg(R_SP) + (AT);                                                        \
  KIT_CALL_NOADDR(N, eboot::member_pointer_is_set);                                                 \
  if ((::kit::reg(R_V0) & 0xFF) != 0) {                                                              \
    for (u32 w = 0; w < 3; ++w)                                                                      \
      psp_store_u32(::kit::reg(THIS) + SCENE_REQUEST_CONTROLLER_HANDLER + 4 * w,                     \
                    psp_load_u32(::kit::reg(R_SP) + (AT) + 4 * w));                                  \
  }

// Hands the controller in register THIS over to the next handler: its step word = STEP, then the
// constant at CONSTANT is installed as SCENE_INSTALL does.
#define SCENE_HANDOVER(N, THIS, STEP, CONSTANT, AT)                        \
  psp_store_u32(::kit::reg(THIS) + SCENE_REQUEST_CONTROLLER_STEP, (STEP)); \
  SCENE_INSTALL(N, THIS, CONSTANT, AT)
