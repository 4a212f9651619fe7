// The top menu's last states and its pouch drawing: the leave flag once the chosen entry's
// characters are built (state 6), the fade back in and the menu's restart after its last entry
// (state 7), and the item-pouch state's draw case. They run in the top menu's frame. Game
// thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::arcade_task {

using kit::reg;

namespace {

u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 task(u32 field) { return kit::add(reg(R_S0), field); }

constexpr u32 FADE_STATE = 28;                 // the ScreenFade's state word: 0 or 3 when idle
constexpr u32 FADE_IDLE = 0, FADE_HELD = 3, FADE_FRAMES = 16;
constexpr u32 ENTRY_HANDED_OVER = 0x100;       // in GAME_STATE_FLAGS
constexpr u32 LAUNCH_VECTOR = 40, WAY_BACK_VECTOR = 52;  // the camera triples' places in the frame
constexpr u32 MSG_POUCH_TITLE = 18;

bool fade_running() {
  const u32 state = psp_load_u32(kit::add(psp_load_u32(SCREEN_FADE_PTR), FADE_STATE));
  return state != FADE_IDLE && state != FADE_HELD;
}

}  // namespace

// A camera triple of the overlay into the frame at AT and, when any of its words is not 0, into
// the task's camera vector.
#define LOAD_CAMERA_TRIPLE(N, FROM, AT)                                                            \
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(stack((AT) + i), psp_load_u32(kit::add((FROM), i))); \
  reg(R_A0) = stack(AT);                                                                           \
  KIT_CALL_NOADDR(N, eboot::member_pointer_is_set);                                                \
  if (reg(R_V0) != 0) {                                                                            \
    for (u32 i = 0; i < 12; i += 4)                                                                \
      psp_store_u32(task(ARCADE_TASK_CAMERA_VECTOR + i), psp_load_u32(stack((AT) + i)));           \
  }

// 0x09a68764 arcade_top_menu_state6: once the chosen entry's characters are built, the leave
// flag, the hand-over flag and the launch camera, every frame until the task moves on.
KIT_BODY(arcade_top_menu_state6) {
  KIT_ENTER(arcade_top_menu_state6);
  if (psp_load_u8(task(ARCADE_TASK_LOAD_DONE)) != 0) {
    psp_store_u8(task(ARCADE_TASK_LEAVE), 1);
    reg(R_V1) = kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_FLAGS);
    psp_store_u32(reg(R_V1), psp_load_u32(reg(R_V1)) | ENTRY_HANDED_OVER);
    LOAD_CAMERA_TRIPLE(1, ARCADE_LAUNCH_CAMERA_VECTOR, LAUNCH_VECTOR);
  }
  reg(R_V1) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));
  KIT_TAIL(arcade_top_menu_common);
}

// 0x09a68200 arcade_top_menu_state7: after the fade to black of the menu's last entry, the fade
// back in, the way-back camera and the menu's restart at state 0.
KIT_BODY(arcade_top_menu_state7) {
  KIT_ENTER(arcade_top_menu_state7);
  if (!fade_running()) {
    reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
    reg(R_A1) = FADE_FRAMES;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(1, eboot::screen_fade_start_black);
    LOAD_CAMERA_TRIPLE(2, ARCADE_WAY_BACK_CAMERA_VECTOR, WAY_BACK_VECTOR);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), 0);
  }
  reg(R_V1) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));
  KIT_TAIL(arcade_top_menu_common);
}

// 0x09a690ac arcade_top_menu_draw_pouch: the title and the saved-pouch panel; the top menu's
// shared return follows.
KIT_BODY(arcade_top_menu_draw_pouch) {
  KIT_ENTER(arcade_top_menu_draw_pouch);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u16(kit::add(ARCADE_MSG_IDS, 2 * MSG_POUCH_TITLE));
  KIT_CALL_NOADDR(1, arcade_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, arcade_screen_title_draw);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, arcade_pouch_panel_draw);
  KIT_TAIL(arcade_top_menu_return);
}

}  // namespace game::arcade_task
