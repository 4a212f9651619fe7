// The top menu's last states and its pouch drawing: the fade to black once the own character
// may be left (state 4), the hand-over of the chosen entry to the game (state 5), the leave flag
// once its characters are built (state 6), the fade back in and the menu's restart after its
// last entry (state 7), and the item-pouch state's draw case. They run in the top menu's
// frame. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/arcade_msg_ids.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/screen_fade.h"

namespace game::arcade_task {

using kit::reg;

namespace {

u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 task(u32 field) { return kit::add(reg(R_S0), field); }

constexpr u32 FADE_IDLE = 0, FADE_HELD = 3, FADE_FRAMES = 16;
constexpr u32 ENTRY_HANDED_OVER = 0x100;       // in GAME_STATE_FLAGS
constexpr u32 LAUNCH_VECTOR = 40, WAY_BACK_VECTOR = 52;  // the camera triples' places in the frame
constexpr u32 OWN_SLOT = 5, MOTION_HELD_BIT = 1;  // in PLAYER_CHARACTER_LAYER0_FLAGS
constexpr u32 STATE_HAND_OVER = 5, STATE_LAUNCH = 6;
constexpr u32 REQUEST_ARM = 0, REQUEST_TEXT_LINE = 2;  // state_word_168712_set kinds
constexpr u32 STRING_NAME = 0;

bool fade_running() {
  const u32 state = psp_load_u32(kit::add(psp_load_u32(SCREEN_FADE_PTR), SCREEN_FADE_STATE));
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

// 0x09a68638 arcade_top_menu_state4: once the own character's motion may be replaced, the fade
// to black with the sound levels ramping down alongside, then the hand-over.
KIT_BODY(arcade_top_menu_state4) {
  KIT_ENTER(arcade_top_menu_state4);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = OWN_SLOT;
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  // The own character is there whenever the menu runs; without it nothing holds the motion.
  if (reg(R_V0) == 0 || (psp_load_u16(kit::add(reg(R_V0), PLAYER_CHARACTER_LAYER0_FLAGS)) & MOTION_HELD_BIT) == 0) {
    reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
    reg(R_A1) = FADE_FRAMES;
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(2, eboot::screen_fade_start_black);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = FADE_FRAMES;
    KIT_CALL_NOADDR(3, eboot::music_fade_out_both);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_HAND_OVER);
  }
  reg(R_V1) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));
  KIT_TAIL(arcade_top_menu_common);
}

// 0x09a6868c arcade_top_menu_state5: after the fade, the chosen entry into the GameState (its
// id and its name in the system language), the loading screen's request with its text line, a
// one-frame fade, character slot 0 and the launch state.
KIT_BODY(arcade_top_menu_state5) {
  KIT_ENTER(arcade_top_menu_state5);
  if (!fade_running()) {
    reg(R_V1) = psp_load_u32(GAME_STATE_PTR);
    psp_store_u16(kit::add(reg(R_V1), GAME_STATE_PLAY_DATA), psp_load_u16(task(ARCADE_TASK_ENTRY_ID)));
    psp_store_u32(kit::add(reg(R_V1), GAME_STATE_WORD_1148), 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(task(ARCADE_TASK_ENTRY_ID));
    reg(R_A2) = STRING_NAME;
    KIT_CALL_NOADDR(1, arcade_entry_string);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_POSTED_RECORD);
    KIT_CALL_NOADDR(2, eboot::strcpy);
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    reg(R_A1) = REQUEST_ARM;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(3, eboot::state_word_168712_set);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(START_RECORD_INDEX);
    KIT_CALL_NOADDR(4, eboot::game_data_table0_record);
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    reg(R_A1) = REQUEST_TEXT_LINE;
    KIT_CALL_NOADDR(5, eboot::state_word_168712_set);
    reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(6, eboot::screen_fade_start);
    psp_store_u8(task(ARCADE_TASK_CHAR_SLOT), 0);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_LAUNCH);
  }
  reg(R_V1) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));
  KIT_TAIL(arcade_top_menu_common);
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
  reg(R_A1) = psp_load_u16(kit::add(ARCADE_MSG_IDS, 2 * ARCADE_MSG_IDS_POUCH_TITLE));
  KIT_CALL_NOADDR(1, arcade_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, arcade_screen_title_draw);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, arcade_pouch_panel_draw);
  KIT_TAIL(arcade_top_menu_return);
}

}  // namespace game::arcade_task
