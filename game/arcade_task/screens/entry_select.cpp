// The entry-select screen's cases after the slot choice: the restart after a fade, the local
// Yes/No confirmation, the hand-over of the entry, the wait for its characters, the network
// waits, and the common part every frame runs (loading step, drawing, return). They run in the
// 128-byte frame of the screen function (+0 the sound requests' ninth argument, +32 a camera
// triple, s0 +16, s1 +20 the task, s2 +24, ra +28). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game/arcade_task/screens/screen_forms.h"
#include "game_records/eboot/net_session.h"
#include "game_records/arcade_task/arcade_loadout.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/globals.h"

namespace game::arcade_task {

using kit::reg;

namespace {

u32 task(u32 field) { return kit::add(reg(R_S1), field); }
u32 field_s8(u32 field) { return kit::sext8(psp_load_u8(task(field))); }
u32 session() { return psp_load_u32(LOBBY_SESSION_PTR); }
u32 msg_id(u32 k) { return psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(k, 1))); }
u32 pressed() { return psp_load_u32(PAD_PRESSED_WORD); }
bool nothing_pending() { return psp_load_u32(kit::add(session(), NET_SESSION_REQUESTS)) == 0; }

constexpr u32 FRAME = 128;
constexpr u32 VECTOR = 32;  // the camera triple's place in the frame
constexpr u32 BUTTON_RIGHT = 0x0020, BUTTON_LEFT = 0x0080, BUTTON_CIRCLE = 0x2000, BUTTON_CROSS = 0x4000;
constexpr u32 STATE_CHOOSE = 1, STATE_RESTART = 2, STATE_CONFIRM = 3, STATE_HAND_OVER = 4, STATE_LOADING = 5;
constexpr u32 STATE_REPORTED = 7;
constexpr u32 SOUND_PAIR = 16;
constexpr u32 REQUEST_ARM = 0, REQUEST_TEXT_LINE = 2;  // state_word_168712_set kinds
constexpr u32 STRING_NAME = 0;
constexpr u32 BACKDROP_PICTURE = 1;
constexpr u32 MSG_QUESTION = 22, MSG_NET_LINE = 87, MSG_TITLE = 324;

}  // namespace

// 0x09a65810 arcade_entry_select_state2: after a fade to black. The preview keeps its yaw while
// the fade and the file read finish; then the fade in and the restart with the camera of the
// kind of play (the other members of a session go on to the confirmation's wait).
KIT_BODY(arcade_entry_select_state2) {
  KIT_ENTER(arcade_entry_select_state2);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = field_s8(ARCADE_TASK_CHAR_SLOT);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  if (reg(R_V0) != 0) psp_store_u32(kit::add(reg(R_V0), PLAYER_CHARACTER_YAW), psp_load_u32(task(ARCADE_TASK_PREVIEW_ANGLE)));
  if (screen_fade_running()) goto tail;
  SCREEN_READ_STATUS(2);
  if (reg(R_V0) != 0) goto tail;
  SCREEN_FADE(3, 0);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(4, arcade_char_preview_end);
  if (!screen_network_play()) {
    SCREEN_CAMERA(5, R_S1, ARCADE_ENTRY_SELECT_LOCAL_VECTOR, VECTOR);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), 0);
    psp_store_u32(task(ARCADE_TASK_LOCAL_RESTART), 0);
  } else if (psp_load_u8(task(ARCADE_TASK_STARTER)) != 0) {
    SCREEN_CAMERA(6, R_S1, ARCADE_ENTRY_SELECT_STARTER_VECTOR, VECTOR);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), 0);
  } else {
    SCREEN_CAMERA(7, R_S1, ARCADE_ENTRY_SELECT_MEMBER_VECTOR, VECTOR);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_CONFIRM);
  }
tail:
  KIT_TAIL(arcade_entry_select_tail);
}

// 0x09a659c8 arcade_entry_select_state3: the Yes/No confirmation; the first button in the order
// Left, Right, Cross, Circle counts, even when it changes nothing.
KIT_BODY(arcade_entry_select_state3) {
  KIT_ENTER(arcade_entry_select_state3);
  if ((pressed() & BUTTON_LEFT) != 0) {
    if (psp_load_u8(task(ARCADE_TASK_YES_NO)) == 0) {
      psp_store_u8(task(ARCADE_TASK_YES_NO), 1);
      SCREEN_SOUND(1, 0, 23);
    }
  } else if ((pressed() & BUTTON_RIGHT) != 0) {
    if (psp_load_u8(task(ARCADE_TASK_YES_NO)) != 0) {
      psp_store_u8(task(ARCADE_TASK_YES_NO), 0);
      SCREEN_SOUND(2, 0, 23);
    }
  } else if ((pressed() & BUTTON_CROSS) != 0 && psp_load_u8(task(ARCADE_TASK_YES_NO)) != 0) {
    SCREEN_FADE(3, 1);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = SOUND_PAIR;
    KIT_CALL_NOADDR(4, eboot::music_fade_out_both);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_HAND_OVER);
    SCREEN_SOUND(5, 0, 19);
  } else if ((pressed() & (BUTTON_CROSS | BUTTON_CIRCLE)) != 0) {
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_CHOOSE);
    SCREEN_SOUND(6, 0, 20);
  }
  KIT_TAIL(arcade_entry_select_tail);
}

// 0x09a65b40 arcade_entry_select_state4: after the fade, the chosen entry's id and name into the
// GameState, the scene request with its text line and a one-frame fade.
KIT_BODY(arcade_entry_select_state4) {
  KIT_ENTER(arcade_entry_select_state4);
  if (!screen_fade_running()) {
    reg(R_V1) = psp_load_u32(GAME_STATE_PTR);
    psp_store_u16(kit::add(reg(R_V1), GAME_STATE_PLAY_DATA), psp_load_u16(task(ARCADE_TASK_ENTRY_ID)));
    psp_store_u32(kit::add(reg(R_V1), GAME_STATE_WORD_1148), 0);
    reg(R_A0) = reg(R_S1);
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
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_LOADING);
  }
  KIT_TAIL(arcade_entry_select_tail);
}

// 0x09a65c14 arcade_entry_select_state5: once the entry's characters are loaded, the leave flag
// and the leave camera, every frame until the task moves on.
KIT_BODY(arcade_entry_select_state5) {
  KIT_ENTER(arcade_entry_select_state5);
  if (psp_load_u8(task(ARCADE_TASK_LOAD_DONE)) != 0) {
    psp_store_u8(task(ARCADE_TASK_LEAVE), 1);
    SCREEN_CAMERA(1, R_S1, ARCADE_ENTRY_SELECT_LEAVE_VECTOR, VECTOR);
  }
  KIT_TAIL(arcade_entry_select_tail);
}

// 0x09a65c9c arcade_entry_select_state9: once the session is left, the restart camera, the
// set-up state and the panel cleared.
KIT_BODY(arcade_entry_select_state9) {
  KIT_ENTER(arcade_entry_select_state9);
  if (nothing_pending()) {
    SCREEN_CAMERA(1, R_S1, ARCADE_ENTRY_SELECT_RESTART_VECTOR, VECTOR);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), 0);
    reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
    KIT_CALL_NOADDR(2, game_sub::text_panel_clear);
    SCREEN_SOUND(3, 3, 30);
  }
  KIT_TAIL(arcade_entry_select_tail);
}

// 0x09a65790 arcade_entry_select_op_wait: once nothing is pending, the fade to black, the peer
// address cleared and the restart.
KIT_BODY(arcade_entry_select_op_wait) {
  KIT_ENTER(arcade_entry_select_op_wait);
  if (nothing_pending()) {
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_RESTART);
    SCREEN_FADE(1, 1);
    reg(R_A0) = kit::add(session(), NET_SESSION_JOINED_HOST_KEY);
    reg(R_A1) = 0;
    reg(R_A2) = 8;
    KIT_CALL_NOADDR(2, eboot::memset);
    SCREEN_SOUND(3, 3, 29);
  }
  KIT_TAIL(arcade_entry_select_tail);
}

// 0x09a65c78 arcade_entry_select_load_wait: once the characters are loaded, the session's 0x800
// operation reports it.
KIT_BODY(arcade_entry_select_load_wait) {
  KIT_ENTER(arcade_entry_select_load_wait);
  if (psp_load_u8(task(ARCADE_TASK_LOAD_DONE)) != 0) {
    reg(R_A0) = session();
    KIT_CALL_NOADDR(1, eboot::session_mode_on_request);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_REPORTED);
  }
  KIT_TAIL(arcade_entry_select_tail);
}

// 0x09a65d44 arcade_entry_select_cross_wait: on Cross the panel goes, the fade to black, the
// loading is cancelled with its characters and file reads, and the restart.
KIT_BODY(arcade_entry_select_cross_wait) {
  KIT_ENTER(arcade_entry_select_cross_wait);
  if ((pressed() & BUTTON_CROSS) != 0) {
    reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
    KIT_CALL_NOADDR(1, game_sub::text_panel_clear);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_RESTART);
    SCREEN_FADE(2, 1);
    SCREEN_LOAD_CANCEL(3, R_S1);
    SCREEN_SOUND(5, 0, 19);
  }
  KIT_TAIL(arcade_entry_select_tail);
}

// 0x09a65fcc arcade_entry_select_draw: v0 = the load request. The loading step, then (not while
// the screen hands over or waits for the characters) the preview, backdrop, window, title, the
// chosen slot's loadout, the button guide and the window's line; the text panel always.
// 0x09a66200 arcade_entry_select_return frees the screen function's frame.
KIT_ENTRIES(arcade_entry_select_draw, inner(0x09a66200));
KIT_BODY(arcade_entry_select_draw) {
  KIT_BEGIN(arcade_entry_select_draw);
  if (reg(R_V0) != 0) {
    SCREEN_LOAD_STEP(20, R_S1);
  }
  if (field_s8(ARCADE_TASK_STATE) == STATE_LOADING || field_s8(ARCADE_TASK_NEXT_STATE) == STATE_LOADING) goto panel;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(2, arcade_char_preview_update);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = BACKDROP_PICTURE;
  KIT_CALL_NOADDR(3, arcade_backdrop_draw);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(4, arcade_msg_window_draw);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = msg_id(MSG_TITLE);
  KIT_CALL_NOADDR(5, arcade_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(6, arcade_screen_title_draw);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = field_s8(ARCADE_TASK_LIST_CURSOR);
  reg(R_A2) = field_s8(ARCADE_TASK_CHAR_SLOT);
  KIT_CALL_NOADDR(7, arcade_loadout_equip_draw);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = field_s8(ARCADE_TASK_LIST_CURSOR);
  reg(R_A2) = field_s8(ARCADE_TASK_CHAR_SLOT);
  KIT_CALL_NOADDR(8, arcade_loadout_items_draw);
  if (screen_network_play()) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = field_s8(ARCADE_TASK_CHAR_SLOT);
    KIT_CALL_NOADDR(9, arcade_slot_guide_draw);
  } else {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = field_s8(ARCADE_TASK_LIST_CURSOR);
    reg(R_A2) = field_s8(ARCADE_TASK_CHAR_SLOT);
    KIT_CALL_NOADDR(10, arcade_entry_guide_draw);
  }
  reg(R_V0) = field_s8(ARCADE_TASK_STATE);
  if (reg(R_V0) == STATE_CONFIRM || reg(R_V0) == STATE_HAND_OVER) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = msg_id(MSG_QUESTION);
    KIT_CALL_NOADDR(11, arcade_msg_text);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = reg(R_S1);
    reg(R_A2) = psp_load_u8(task(ARCADE_TASK_YES_NO));
    KIT_CALL_NOADDR(12, arcade_choice_prompt_draw);
    goto panel;
  }
  // The line's format lives in s0 across the entry's lookup.
  if (screen_network_play()) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = msg_id(MSG_NET_LINE);
    KIT_CALL_NOADDR(13, arcade_msg_text);
  } else {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = psp_load_u16(kit::add(psp_load_u32(task(ARCADE_TASK_SHOWN_LIST)), kit::sll(field_s8(ARCADE_TASK_LIST_CURSOR), 1)));
    reg(R_A2) = field_s8(ARCADE_TASK_CHAR_SLOT);
    KIT_CALL_NOADDR(14, arcade_msg_by_key_column);
  }
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u16(task(ARCADE_TASK_ENTRY_ID));
  KIT_CALL_NOADDR(15, arcade_entry_data);
  reg(R_A2) = psp_load_u8(kit::add(kit::add(reg(R_V0), kit::mul(ARCADE_LOADOUT_SIZE, field_s8(ARCADE_TASK_CHAR_SLOT))),
                                   ARCADE_LOADOUT_NUMBER));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(16, arcade_msg_window_printf_u8);
panel:
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
  KIT_CALL_NOADDR(17, game_sub::text_panel_draw);
  kit::restore(R_RA, 28);
  KIT_LABEL(0x09a66200);  // arcade_entry_select_return
  kit::restore(R_S2, 24);
  kit::restore(R_S1, 20);
  kit::restore(R_S0, 16);
  kit::frame_close(FRAME);
  (void)kit_sp_entry;  // the frame released is the screen function's
  ::kit::guest_return(kit_self::address, 0);
  return;
  KIT_END();
}

}  // namespace game::arcade_task
