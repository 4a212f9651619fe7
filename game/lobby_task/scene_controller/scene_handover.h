// What the lobby's scene handlers share: the fade test and the hand-over of the controller to the
// next handler. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/eboot/screen_fade.h"

namespace game::lobby_task::scene {

// The ScreenFade's state word: 1 and 2 while a fade runs, 0 clear, 3 finished and covering.

inline bool fade_idle() {
  const u32 state = psp_load_u32(psp_load_u32(SCREEN_FADE_PTR) + SCREEN_FADE_STATE);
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

// The reduced frame's common part: the characters, the heap, the own input, the camera, the
// managed objects and the area's objects. N numbers the calls N##0 .. N##8.
#define SCENE_REDUCED_FRAME_COMMON(N)                                                  \
  ::kit::reg(R_A0) = psp_load_u32(LOBBY_CHARACTER_LIST_PTR);                           \
  KIT_CALL_NOADDR(N##0, pmf_invoke_if_set);                                            \
  KIT_CALL_NOADDR(N##1, heap_slot7_op);                                                \
  ::kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                                   \
  KIT_CALL_NOADDR(N##2, own_player_input);                                             \
  ::kit::reg(R_A0) = psp_load_u32(CAMERA_PTR);                                         \
  KIT_CALL_NOADDR(N##3, eboot::camera_mode_update);                                    \
  ::kit::reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);                                      \
  KIT_CALL_NOADDR(N##4, eboot::model_camera_matrix_copy);                              \
  ::kit::reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);                                 \
  KIT_CALL_NOADDR(N##5, game_sub::managed_objects_update);                             \
  ::kit::reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);                                 \
  KIT_CALL_NOADDR(N##6, game_sub::managed_objects_draw);                               \
  ::kit::reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);                                   \
  KIT_CALL_NOADDR(N##7, eboot::area_objects_update);                                   \
  ::kit::reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);                                   \
  KIT_CALL_NOADDR(N##8, eboot::area_objects_call16)

// The reduced frame of the scripted sequences, where the lobby scene frame does not run: the
// common part and the area's record and render calls, without menus. N numbers the calls N##0
// .. N##9 and N.
#define SCENE_REDUCED_FRAME(N)                                                         \
  SCENE_REDUCED_FRAME_COMMON(N);                                                       \
  ::kit::reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);                                   \
  KIT_CALL_NOADDR(N##9, eboot::area_record_vcall);                                     \
  ::kit::reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);                                   \
  KIT_CALL_NOADDR(N, eboot::render_object_query)
